// The export dialog: the statement date, the kind of accounts, the accounts
// themselves (a grid of check marks) and the folder; OK selects the statements
// and writes both files under a small progress window.
#pragma once
#include <memory>
#include <vector>

#include "controls/plovent/dateedit.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/mfc/dialog.h"
#include "vpskdbf.h"

namespace fennick {

enum : UINT { IDD_FENNICK = 129, IDD_PROGRESS = 102, IDI_FENNICK = 130 };
enum : UINT {
    IDC_DATE = 1000,
    IDC_GRID = 1004,
    IDC_ALL = 1006,
    IDC_ROUBLE = 1007,
    IDC_CURRENCY = 1008,
    IDC_BROWSE = 1009,
    IDC_FOLDER = 1010,
    IDC_BAR = 1012,
    IDC_STAGE = 1013,
    IDC_MARK_ALL = 1015,
    IDC_MARK_NONE = 1016,
};

HINSTANCE Instance();

// One grid row: the include mark and the account it stands for.
struct sExportAccRow {
    long Mark = 0;
    CString Text; // "%s (%d)": the IBAN and the currency
    long Rouble = 0;
    const sExportAccount* Account = nullptr;
};

// The client's open accounts, roubles first, then by IBAN and currency.
void LoadExportAccounts(std::vector<sExportAccount>& list);
bool CompareExportAccounts(const sExportAccount& a, const sExportAccount& b);
// The rows of a kind (0 all, 1 rouble, 2 currency), every mark cleared.
void FillExportRows(const std::vector<sExportAccount>& accounts, int kind, std::vector<sExportAccRow>& rows);
// The working day before today.
Date PreviousWorkingDay(const Date& today);

class CFennickDlg;

class CAccountWnd : public CBaseGridWnd {
public:
    void Attach(CFennickDlg* dlg);
    CString GetClassNameA() override { return "CAccountWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;

private:
    CFennickDlg* m_dlg = nullptr;
};

class CFennickDlg : public CDialog {
public:
    CFennickDlg();
    ~CFennickDlg() override;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    std::vector<sExportAccRow> m_rows;
    int m_bankNo = 0;

private:
    afx_msg void OnKind();
    afx_msg void OnBrowse();
    afx_msg void OnMarkAll();
    afx_msg void OnMarkNone();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

    Date m_date{0L};
    int m_kind = 0;
    CString m_folder;
    std::vector<sExportAccount> m_accounts;
    std::vector<sVpskDbfHeader> m_headers;
    std::vector<sVpskDbfEntry> m_entries;
    CString m_markSection;
    DateEdit m_dateEdit;
    CAccountWnd m_grid;
    int m_width = 0, m_height = 0;
    int m_lastCx = 0, m_lastCy = 0;
};

} // namespace fennick
