// The statement journal window: a child frame split into the filter form on
// the left and the statement sheet's grid on the right, over the sheet
// document; the exports Dovrane and DovranePelvor open it.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/xcontrols.h"
#include "plugins/statements/common/loader.h"
#include "plugins/statements/common/splitterframe.h"
#include "pluginlib/querytype.h"
#include "platform/quintarel/basegridview.h"
#include "platform/win/mfc/document.h"
#include "platform/win/mfc/view.h"
#include "sheet.h"

namespace dovrane {

enum : UINT { IDD_SHEET_FORM = 129, IDR_SHEET_MENU = 130, IDR_SHEET_ACCEL = 131 };
enum : UINT {
    IDC_BEGIN = 1002,
    IDC_END = 1003,
    IDC_BUILD = 1012,
    IDC_MONTH_KIND = 1013,
    IDC_OTHER_KIND = 1014,
    IDC_MONTH = 1015,
    IDC_ACCOUNT = 1018,
    IDC_CURRENCY = 1019,
    IDC_HIDE_ZERO = 1020,
};
enum : UINT { ID_STATEMENT_VIEW = 32771, ID_STATEMENT_PRINT = 32772 };

HINSTANCE Instance();
// What an empty sheet tells: none received for the period, or those received
// all left out by the choice of account, currency or turnovers.
CString EmptySheetText(const sVpskSheetFilter& filter, bool filteredOut);

class CVpskViewPelvor;
class CVpskFormViewPelvor;

class CVpskDocPelvor : public CDocument {
public:
    CVpskDocPelvor(CBaseChildFrame* frame, sVpskSheetFilter* filter);
    ~CVpskDocPelvor() override;
    BOOL CanCloseFrame(CFrameWnd* frame) override;
    CString GetPrintFormName(long queryType) const;

    CVpskSheet m_sheet;
    CBaseChildFrame* m_frame;
    sVpskSheetFilter* m_filter;
    std::vector<sQueryType> m_types;
    long m_sortAppend = 0;
    // The load on its worker: it reads into a sheet of its own, which the
    // view takes over on its thread when it hears of the end.
    CStatementLoader m_loader;
    sVpskSheetFilter m_loadFilter;
    std::unique_ptr<CVpskSheet> m_loaded;
};

class CVpskChildFrame : public CStatementSplitFrame {
public:
    CVpskChildFrame(UINT menuId);

    sVpskSheetFilter m_filter;
    CVpskDocPelvor* m_doc = nullptr;
    CVpskFormViewPelvor* m_form = nullptr;
    CVpskViewPelvor* m_grid = nullptr;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
};

struct sVpskSheetAccount {
    Account Acc;
    IBAN Iban;
    long Rouble = 1;
    long Currency = 0;
};

class CVpskFormViewPelvor : public CFormView {
    DECLARE_DYNCREATE(CVpskFormViewPelvor)
public:
    CVpskFormViewPelvor();
    void DoDataExchange(CDataExchange* dx) override;
    void OnInitialUpdate() override;
    long FillAccounts();
    void EnablePeriodControls();
    void UpdateCurrencyChoice();

    sVpskSheetFilter* m_filter = nullptr;
    CVpskViewPelvor* m_grid = nullptr;
    std::map<long, sVpskSheetAccount> m_accounts;
    long m_accountNo = 0, m_currency = 0, m_month = 0;
    Date m_begin{0L}, m_end{0L};
    int m_periodKind = 0, m_hideZero = 0;

protected:
    afx_msg void OnBuild();
    afx_msg void OnPeriodKind();
    afx_msg void OnAccountChange();
    afx_msg void OnShowZeroChange();
    DECLARE_MESSAGE_MAP()

    DateEdit m_beginEdit, m_endEdit;
    AnalyticComboBox m_monthList{920};
    AnalyticComboBox m_currencyList{4};
    XComboBox m_accountList;
};

class CVpskViewPelvor : public CBaseGridView {
    DECLARE_DYNCREATE(CVpskViewPelvor)
public:
    CVpskViewPelvor();
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "CVpskViewPelvor"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void Refresh() override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    CVpskDocPelvor* Doc() const { return static_cast<CVpskDocPelvor*>(m_pDocument); }
    // The shown row of a grid row, or null for a title row.
    sVpskSheetRow* RowOf(ROWCOL row) const;
    bool CanShowStatement();
    // False when the statement was not shown or printed (gone, or not read).
    bool ShowStatement(ROWCOL row, int show, char* file);

protected:
    afx_msg void OnViewStatement();
    afx_msg void OnPrintStatements();
    afx_msg void OnUpdateStatementCommand(CCmdUI* ui);
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // The rows' accounts and amounts whole, and within the window where it allows.
    void FitColumnsToRows();

    ROWCOL m_keptRow = 0, m_keptCol = 0;
    // The private folder of the last print command's file, removed by the next one.
    CString m_printFolder;
    void RemovePrintFolder();
};

} // namespace dovrane
