// The attached list page of edition 9 (the host's second tab): the list's
// type, number, date, account sign, month, year and purpose, its rows in a
// grid, their text files and the outside list module. A form view: it scrolls
// when the host is smaller than the page. The rows, their text and
// their files are the window-free paylist code.
#pragma once
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "paylist.h"
#include "platform/win/mfc/view.h"

class CPluginModule;

namespace abernyx {

class CStdFormDlg;
class CPaymentGrid;
struct ListFileJob;

enum {
    IDD_LIST_PAGE = 142,
    IDC_LIST_TYPE = 1133,
    IDC_LIST_NUMBER = 1092,
    IDC_LIST_DATE = 1154,
    IDC_LIST_TOTAL = 1137,
    IDC_LIST_ACCSIGN = 1176,
    IDC_LIST_CURRENCY = 1090,
    IDC_LIST_YEAR = 1010,
    IDC_LIST_MONTH = 1009,
    IDC_LIST_FORWHAT = 1013,
    IDC_LIST_ROWS = 1151,
    IDC_LIST_ADD = 1034,
    IDC_LIST_EDIT = 1035,
    IDC_LIST_DELETE = 1153,
    IDC_LIST_IMPORT = 1148,
    IDC_LIST_EXPORT = 1149,
    IDC_LIST_STAFF = 1033,
    IDC_LIST_LISTS = 1036,
    IDC_LIST_HELP = 1160,
    IDC_LIST_GROUP = 1199,
    IDC_LIST_CAPTION = 1204,
    // Menus: the register's, the list's (and no type's), the list's import button.
    IDR_LIST_MENU = 6339,
    IDR_SALARY_MENU = 6340,
    IDR_SALARY_IMPORT_MENU = 133,
    ID_LIST_ADD = 3270,
    ID_LIST_EDIT = 3271,
    ID_LIST_DELETE = 3272,
    ID_LIST_EXPORT = 32774,
    ID_LIST_IMPORT = 32775,
    ID_LIST_IMPORT_FSZN = 32776,
    ID_LIST_IMPORT_THREAD = 32771,
};

// Recomputes the total and repaints the grid.
constexpr UINT WM_LIST_RECALC = 0x8001;

class CPlatReestr : public CFormView {
public:
    explicit CPlatReestr(CStdFormDlg* host);
    ~CPlatReestr() override;

    // Creates the page's window (as large as its template when no size is
    // given) and sets the page up.
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    void InitPage();
    // The stored list into the page; a list that cannot be read whole is
    // reported and marks the page, so that it is never stored shortened.
    int LoadFromParams();
    // The page into the parameters: 1 written, 0 refused (the user was told).
    int SaveToParams();
    int GetReestrSign() const { return m_type; }
    // "Признак счета": 1 the register's rows carry an account and UNP.
    int GetAccSign() const { return m_accSign; }
    // The rows belong to the page's thread; the file workers never touch them.
    const PayItems& Rows() const { return m_rows; }
    const std::vector<sAnalytic>& DocTypes() const { return m_docTypes; }
    void CalcSumm();
    // The amount typed into the grid for row i; the total follows.
    void SetAmount(int i, const Money& amount);
    void ClearList();
    void SortRows(const std::vector<int>& keys, int layout);
    void SetStatusText(const char* text);
    // Whether a file import or export is running.
    bool IsBusy() const { return m_busy; }

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnImport();
    void OnExport();
    // The outside list module, mode 1 to 4 (import file, FSZN file, staff, lists).
    void RunListModule(int mode);
    // The purpose box's first item: a new kind of income through the module.
    void AddIncomeKind();
    // Rows with the same client and personal account: the user removes repeats.
    void CheckDoubles();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // The host owns the page.
    void PostNcDestroy() override {}
    afx_msg void OnContextMenu(CWnd* wnd, CPoint point);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnRecalc(WPARAM, LPARAM);
    afx_msg LRESULT OnJobDone(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void ControlsToValues();
    // Ends the grid's cell edit, keeping what was typed.
    void EndGridEdit();
    void ValuesToControls();
    void FillCombos();
    void EnableControls();
    void SetListCaption();
    void LimitNumberLength();
    void RecreateGrid();
    void OnTypeChange();
    void OnNumberChange();
    void OnHelp();
    void RepaintGrid();
    // Starts the worker of a file import or export: only one at a time.
    bool StartJob(std::unique_ptr<ListFileJob> job);
    // The register import; first, when asked, whether the rows are replaced.
    void StartImport(bool askOverwrite);

    CStdFormDlg* m_host;
    std::unique_ptr<CPaymentGrid> m_grid;
    PayItems m_rows;
    std::vector<sAnalytic> m_incomes;
    std::vector<sAnalytic> m_docTypes;
    // The page values.
    int m_type = LIST_NONE;
    CString m_number;
    CString m_date;
    double m_total = 0;
    int m_accSign = 0;
    CString m_year, m_month, m_forWhat;
    int m_showReestr = 0;
    long m_budgetCode = 0;
    bool m_created = false;
    bool m_incomplete = false; // the stored list did not load whole
    bool m_settingText = false;
    // The file worker: its job, its thread and whether one runs.
    std::unique_ptr<ListFileJob> m_job;
    std::thread m_worker;
    std::atomic<bool> m_busy{false};
    // The outside list module, loaded on its first use and kept with the page.
    std::unique_ptr<CPluginModule> m_salary;
    bool LoadSalaryModule();
};

// The payment item dialog that adds or changes one row: IDOK when the row was
// filled. The dialog's own file registers it when the module loads.
using PayItemDialogFn = int (*)(CPlatReestr& page, sPayItem& row, bool edit);
void RegisterPayItemDialog(PayItemDialogFn fn);
int RunPayItemDialog(CPlatReestr& page, sPayItem& row, bool edit);

// The month as stored ("Январе") and as shown ("Январь"), matched by position
// in any case; a text in neither table gives an empty text.
CString MonthToNominative(const CString& month);

} // namespace abernyx
