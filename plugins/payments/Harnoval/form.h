// The register form: the request list in its grid, filled from the database
// or a request at a time, and the save that checks and stores the register
// with its membership. Harnoval shows it inside its editor frame; Ilvastre
// runs it as a modal dialog of its own.
#pragma once
#include <memory>
#include <vector>

#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"
#include "pluginlib/cparam.h"
#include "pluginlib/formdlg.h"
#include "reestr.h"

class Account;
class CReestrForm;

class CListReqWnd : public CBaseGridWnd {
public:
    void Attach(CReestrForm* form);
    CString GetClassNameA() override { return "CListReqWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // Quick print: the text as a raw job to the default printer.
    bool PrintText(const CString& title, const CString& text) override;

private:
    CReestrForm* m_form = nullptr;
};

class CReestrForm : public CDialog {
public:
    CReestrForm(const reestr::Kind& kind, int mode, std::vector<CParam>* params, Account* account, long* id,
                long* status, CWnd* parent);
    ~CReestrForm() override;

    // 1 when the register and its membership were stored.
    int SaveReestr();
    std::vector<sReqListItem>& List() { return m_list; }
    const reestr::Kind& GetKind() const { return m_kind; }
    bool IsReadOnly() const { return m_readOnly; }
    // The commands (menu 130 and the buttons).
    void OnFill();
    void OnAdd();
    void OnEdit();
    void OnDelete();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg BOOL OnHelpInfo(HELPINFO* info);

    void LoadReestrParams();
    void LoadControls();
    void ReadControls();
    bool SaveReestrParams();
    // Keeps the first item of each request; true when some were dropped.
    bool RemoveDuplicateReqs();
    void WarnDuplicates();

    const reestr::Kind& m_kind;
    int m_mode;
    std::vector<CParam>* m_pParams;
    Account* m_pAccount;
    long* m_pID;
    long* m_pStatus;
    CListReqWnd m_grid;
    std::vector<sReqListItem> m_list;
    bool m_readOnly = false;
    bool m_partlyRead = false;
    CString m_acc, m_name, m_unn, m_bic;
    long m_bankCode = 0;
    long m_number = 0;
    Date m_date{0L};

    DECLARE_MESSAGE_MAP()
};

// Harnoval's editor frame: hosts the form, keeps its size, saves on OK.
class CHarnovalFrame : public CStdFormDlg {
public:
    CHarnovalFrame(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                   CWnd* parent);
    ~CHarnovalFrame() override;
    CReestrForm* Form() { return m_form.get(); }

protected:
    long GetQueryType() const override { return reestr::kRouble.type; }
    CString GetLayoutKey() const override { return "DialogParameters\\ALL\\Q30\\CStdFormDlg"; }
    void CreateForm() override;
    int SaveForm() override { return 1; }
    void OnOK() override;
    afx_msg void OnSize(UINT type, int cx, int cy);

    std::unique_ptr<CReestrForm> m_form;
    CSize m_client{0, 0};
    DECLARE_MESSAGE_MAP()
};

// One row of the list; picks a stored request through the journal.
class CEditReqDialog : public CDialog {
public:
    CEditReqDialog(const reestr::Kind& kind, sReqListItem& row, int mode, const Account& account, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSelectReqBut();
    void Show();

    const reestr::Kind& m_kind;
    sReqListItem& m_row;
    sReqListItem m_value;
    int m_mode;
    Account m_account;
};

class CReqPeriodDialog : public CDialog {
public:
    explicit CReqPeriodDialog(CWnd* parent);
    Date m_from{0L}, m_to{0L};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};
