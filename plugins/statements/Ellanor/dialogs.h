// The windows of the turnover selection: the two filter dialogs, the choice
// dialog and its table of turnovers.
#pragma once
#include <memory>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/money.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/mfc/dialog.h"
#include "turnovers.h"

namespace ellanor {

enum : UINT { IDD_AUTOFILL = 132, IDD_PERIOD_FILTER = 133, IDD_ACC_PERIOD_FILTER = 134 };
enum : UINT {
    IDC_LABEL_ACC = 1000,
    IDC_LABEL_SUM = 1001,
    IDC_LABEL_DATE = 1002,
    IDC_LABEL_CURR = 1003,
    IDC_GROUP = 1004,
    IDC_BEGIN = 1009,
    IDC_END = 1010,
    IDC_LIMIT = 1011,
    IDC_SHOW_ALL = 1012,
    IDC_TABLE = 1013,
    IDC_FILTER = 1014,
    IDC_ACC_COMBO = 1015,
    IDC_FILTER_CURR = 1018,
    IDC_DETAIL_DATE = 1018,
    IDC_ACC = 1048,
    IDC_SUM = 1049,
    IDC_DETAIL_CURR = 1050,
};

HINSTANCE Instance();

// The longest period of a search, in days.
constexpr int kMaxDays = 10;
// The refusal of a period, or "" when it may be searched.
CString CheckPeriod(const Date& begin, const Date& end);

class CPeriodFilterDlg : public CDialog {
public:
    CPeriodFilterDlg(const IBAN& acc, long readOnlyAcc, long currency, long readOnlyCurr, const Date& begin,
                     const Date& end, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void StoreFilter(sTurnoverFilter& filter) const;

private:
    IBAN m_acc;
    long m_readOnlyAcc, m_currency, m_readOnlyCurr;
    Date m_begin, m_end;
    IbanEdit m_accEdit;
    CurrComboBox m_currList;
    DateEdit m_beginEdit, m_endEdit;
    CFont m_bold;
};

class CAccPeriodFilterDlg : public CDialog {
public:
    CAccPeriodFilterDlg(const IBAN& acc, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void StoreFilter(sTurnoverFilter& filter) const;

private:
    AccountList m_accounts;
    const sAccListRec* m_chosen = nullptr;
    Date m_begin, m_end;
    DateEdit m_beginEdit, m_endEdit;
};

class CAutoFillDlg;

// The table of turnovers; bank editions 15 and 9 have their own columns and
// rules (edition 9 chooses several rows at once).
class CNotPaidDocTableWnd : public CBaseGridWnd {
public:
    CNotPaidDocTableWnd(CAutoFillDlg* dlg, int edition);
    void Attach();
    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    // Starts the load on a worker; its rows come back to this window's thread.
    void StartLoad();
    // Edition 9: the selected rows, when they share account, date and currency.
    int CollectSelection();

    CTurnoverTable m_table;

protected:
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    afx_msg LRESULT OnCaption(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    CAutoFillDlg* m_dlg;
};

class CAutoFillDlg : public CDialog {
public:
    explicit CAutoFillDlg(CWnd* parent);
    ~CAutoFillDlg() override;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void ShowRowDetails(const CTurnoverRow& row);
    void SetChosenRows(const std::vector<CTurnoverRow*>& rows);
    bool IsAnyTableLoading();
    std::vector<CTurnoverRow*> m_chosenRows;

    sTurnoverFilter m_filter;
    // The values of the chosen turnover.
    IBAN m_acc;
    Money m_sum;
    Date m_date{0L};
    long m_currency = -1;
    CString m_purpose, m_correspondent, m_number;
    Date m_orderDate{0L};
    int m_chosen = 0;
    int m_bankNo = 0;

protected:
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnClose();
    afx_msg void OnShowAll();
    afx_msg void OnFilter();
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CNotPaidDocTableWnd> m_table;
    int m_showAll = 0;
    IbanEdit m_accEdit;
    MoneyEdit m_sumEdit;
    DateEdit m_dateEdit;
    AnalyticComboBox m_currList{4};
    int m_width = 0, m_height = 0, m_lastCx = 0, m_lastCy = 0;
};

} // namespace ellanor
