// The frame of the plug-ins whose form is one scrolling form view inside the
// host dialog (the account certificates of the requests, the corporate card
// requests). Each describes itself once in a CertPlugin (its query type,
// templates, form and check); the host dialog that carries the form and
// stores the query, and the entry points AddEditQuery, NewEditQuery and
// CheckQuery, follow from that description.
#pragma once
#include <vector>

#include "cparam.h"
#include "entrypoints.h"
#include "formdlg.h"
#include "platform/win/afx.h"
#include "squery.h"

class Account;

namespace orn::accountcert {

class CCertHost;

// The form a host carries: a scrolling form view made from the plug-in's
// template, a child of the host with the template's number as its id.
// Enter on one of the form's buttons clicks it; elsewhere the dialog
// keyboard handles it, and the OK command it makes goes to the host.
class CCertForm : public CFormView {
public:
    CCertForm(UINT templateId, CCertHost* host);
    // Creates the window in rect of the host and sets it up (InitForm) with
    // the plug-in's resources.
    BOOL CreateIn(CWnd* parent, const RECT& rect);
    // The form's values into the host's parameter list: 1, or 0 after the
    // user was told why.
    virtual int SaveToParams() = 0;
    // After a refusal that names a table: its current cell to the row.
    virtual void ShowRefusedRow(int control, int row) {}
    CCertHost* Host() const { return m_pHost; }

protected:
    virtual void InitForm() = 0;
    // Whether Enter on the control clicks it.
    virtual bool ClicksOnEnter(int id) const = 0;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CCertHost* m_pHost;
    // Ctrl+R on a focused radio button clears it and sends its click.
    bool m_bCtrlRClearsRadio = false;
};

// A plug-in's check of a query record: 1 passed, -11 refused (shown). control
// receives the form's control to focus (-1 none), spare -1; queryType is the
// type when the host's OK asks and 0 from CheckQuery; row, when given, the
// table row of a refused row (0 when none).
using CertCheck = long (*)(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* spare,
                           long queryType, int* row);

struct CertPlugin {
    long queryType;
    UINT hostTemplate;
    UINT formTemplate;
    UINT icon;
    int buttonBand;        // pixels under the form for OK and "Отмена"
    const char* layoutKey; // "DialogParameters\<plug-in>\CStdFormDlg"
    int firstControl;      // the form's control focused at opening, 0 for the form itself
    HINSTANCE (*resources)();
    CCertForm* (*makeForm)(CCertHost* host);
    CertCheck check;
};

class CCertHost : public CStdFormDlg {
public:
    CCertHost(const CertPlugin& plugin, int mode, std::vector<CParam>* params, Account* account, long id,
              long status, CWnd* parent);
    // The caller's own ID and status: a stored new query's ID and status reach it.
    CCertHost(const CertPlugin& plugin, int mode, std::vector<CParam>* params, Account* account, long* id,
              long* status, CWnd* parent);
    ~CCertHost() override;
    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;
    CCertForm* Form() const { return m_pForm; }
    const CertPlugin& Plugin() const { return m_plugin; }

protected:
    long GetQueryType() const override { return m_plugin.queryType; }
    CString GetLayoutKey() const override { return m_plugin.layoutKey; }
    void CreateForm() override;
    int SaveForm() override;
    void FocusControl(int controlId, int page) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);

    const CertPlugin& m_plugin;
    long m_id, m_status;
    int m_refusedRow = 0;
    CCertForm* m_pForm = nullptr;
    CSize m_client{0, 0}; // the client size of the last layout
    DECLARE_MESSAGE_MAP()
};

// The plug-in's entry points, each guarded: nothing escapes them.
int AddEditQuery(const CertPlugin& plugin, int mode, std::vector<CParam>* params, Account* account, long id,
                 long status, CWnd* parent);
// As AddEditQuery, with the caller's ID and status, which a stored new or
// copied query writes.
int NewEditQuery(const CertPlugin& plugin, int mode, std::vector<CParam>* params, Account* account, long* id,
                 long* status, CWnd* parent);
long CheckQuery(const CertPlugin& plugin, CLIENT_SQUERY::sQuery* query, CWnd* parent);

// The makeForm of a plug-in whose form is Form on the host.
template <class Form>
CCertForm* MakeFormOf(CCertHost* host) {
    return new Form(host);
}

} // namespace orn::accountcert

// AddEditQuery and CheckQuery of a plug-in described by one CertPlugin.
#define ORN_CERT_ENTRY_POINTS(plugin)                                                                          \
    ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,       \
                                       long status, CWnd* parent) {                                            \
        return orn::accountcert::AddEditQuery(plugin, mode, params, account, id, status, parent);             \
    }                                                                                                          \
    ORN_PLUGIN_EXPORT long CheckQuery(CLIENT_SQUERY::sQuery* query, CWnd* parent) {                            \
        return orn::accountcert::CheckQuery(plugin, query, parent);                                            \
    }
