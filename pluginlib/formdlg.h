// CStdFormDlg: the host dialog of a plug-in's form, opened by the form entry
// points (AddEditQuery, NewEditQuery). It carries the form, keeps its size in
// the profile, and on OK has the form write the journal's parameter list,
// checks the query built from it and stores it: a new or copied query with
// status 16, an edited one keeping its status except that 20 becomes 16. The
// new ID and status go back to the caller through the addresses it gave.
//
// A plug-in derives its own host from it and gives its query type, its
// profile key, the form's save step and its check.
#pragma once
#include <utility>
#include <vector>

#include "cparam.h"
#include "squery.h"
#include "platform/win/afx.h"

class Account;

class CStdFormDlg : public CDialog {
public:
    CStdFormDlg(UINT templateId, int mode, std::vector<CParam>* params, Account* account, long* id,
                long* status, CWnd* parent);
    ~CStdFormDlg() override;

    // The caption for a query type's name: " - добавление", " - редактирование"
    // or " - копия" by the mode (nothing for another mode).
    static CString MakeCaption(const char* typeName, int mode);

    // The plug-in's check of a query record: 1 accepted; otherwise the check
    // has shown why, and controlId (and page) name where the fault is.
    virtual long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page);

    int m_nMode;
    std::vector<CParam>* m_pParams;
    Account* m_pAccount;
    long* m_pID;
    long* m_pStatus;

protected:
    // The plug-in's query type.
    virtual long GetQueryType() const = 0;
    // The profile section of the sizes ("DialogParameters\<plug-in>\CStdFormDlg"); empty
    // for a dialog that keeps no size.
    virtual CString GetLayoutKey() const = 0;
    // Makes the form inside the dialog (called by OnInitDialog); none by default.
    virtual void CreateForm() {}
    // The form's fields into the parameter list: 1 to go on; otherwise the
    // form has told the user why.
    virtual int SaveForm() = 0;
    // After the query was stored, before the dialog closes: what goes with
    // it (a linked message told its document). Nothing by default.
    virtual void AfterStore(const CLIENT_SQUERY::sQuery& query) { (void)query; }
    // The status an edited query is stored with: 20 becomes 16, any other stays.
    virtual long EditedStatus(long status) const { return status == 20 ? 16 : status; }
    // Puts the focus on the control a failed check named (page: the form's
    // page, -1 none), when it exists, is enabled and visible.
    virtual void FocusControl(int controlId, int page);
    // The stored size, read when the dialog opens; the minimum tracking size
    // is the size the dialog opened with.
    virtual void LoadWindowSize();
    void SaveWindowSize();
    // After the dialog took its size: where the controls (as they lay, in
    // client coordinates, with the client area before) were not moved by
    // the dialog's own layout, the form grows by as much as the client area
    // and the controls under it go down with its foot.
    void FollowSize(const CRect& before, const std::vector<std::pair<CWnd*, CRect>>& children);

    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();

    CSize m_sizeMin{0, 0};
    CSize m_sizeLast{0, 0};

    DECLARE_MESSAGE_MAP()
};
