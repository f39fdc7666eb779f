// The cash withdrawal application's form: the host dialog that carries and
// stores it, the form view with its fields, the grid of spending goals and
// the dialog in which one goal row is added or changed.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/date.h"
#include "formdlg.h"
#include "goals.h"
#include "platform/win/afx.h"
#include "stdgridwnd_plugin.h"

class CMondrakView;
class CMondrakDlg;

class CGoalTableWnd : public orn::plug::CStdGridWnd {
public:
    CGoalTableWnd();
    // Takes over the form's control 1005 and shows the form's rows.
    void Attach(CMondrakView* view, mondrak::GoalRows* rows);

    CString GetClassNameA() override { return "GoalTableWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // Picture buttons: the add row's title adds a row, a row's last cell
    // deletes that row, the last column's title deletes every row.
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;
    // Menu 132; its edit and delete are greyed without a goal row.
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    void OnAdd() override;
    void OnEdit() override;
    void OnDel() override;

private:
    int CurrentIndex();
    // Asks, then removes the rows of the indexes (any order).
    void DeleteRows(std::vector<int> doomed, bool all);
    CMondrakView* m_view = nullptr;
    mondrak::GoalRows* m_rows = nullptr;
    DECLARE_MESSAGE_MAP()
};

class CGoalDlg : public CDialog {
public:
    CGoalDlg(int mode, mondrak::sGoalRow& row, bool denominated, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void OnGoalChanged();
    bool Warn(const char* text, int control);
    CString WageKind();

    int m_mode;
    mondrak::sGoalRow& m_row;
    bool m_denominated;
    mondrak::GoalRoles m_roles;
    Money m_baseValue;
    std::vector<sAnalytic> m_names;
    CString m_goalName;
    AnalyticComboBox m_goalCombo, m_monthCombo;
    XComboBox m_codeCombo, m_wageCombo, m_yearCombo;
    MoneyEdit m_amountEdit;
    StrEdit m_otherEdit;
    long m_goal = -1, m_code = -1, m_month = -1, m_year = -1;
    Money m_amount;
    CString m_other;
};

class CMondrakView : public CFormView {
public:
    explicit CMondrakView(CMondrakDlg* host);
    BOOL Create(CWnd* parent);
    // The form into the host's parameter list: 1 to go on, 0 after a warning.
    int SetInputParam();
    void ShowTotal();
    bool Denominated() const { return m_denominated; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    afx_msg void OnSize(UINT type, int cx, int cy);

private:
    void InitInputParam();
    void SetTextLimits();
    void ChooseSequence();

    CMondrakDlg* m_pHost;
    bool m_denominated = false;
    mondrak::GoalRows m_rows;
    CGoalTableWnd m_grid;
    DateEdit m_dateEdit, m_docDateEdit;
    CRestrStrEdit m_seriesEdit;
    CString m_num, m_account, m_sequence, m_add, m_sheet, m_fio, m_docType, m_docSeries, m_docNum, m_docIssue;
    CString m_total;
    Date m_date, m_docDate{0L};
    CSize m_lastSize{0, 0};
    DECLARE_MESSAGE_MAP()
};

class CMondrakDlg : public CStdFormDlg {
public:
    CMondrakDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);
    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;

protected:
    long GetQueryType() const override { return mondrak::kQueryType; }
    CString GetLayoutKey() const override { return "DialogParameters\\CMondrakDlg"; }
    BOOL OnInitDialog() override;
    void CreateForm() override;
    int SaveForm() override;
    afx_msg void OnSize(UINT type, int cx, int cy);

    long m_id, m_status;
    CMondrakView* m_pView = nullptr;
    DECLARE_MESSAGE_MAP()
};
