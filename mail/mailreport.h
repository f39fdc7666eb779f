// The extended exchange report: what an exchange sent and received and the
// files the bank sent, in four groups that open and close in a grid, with the
// question whether to leave the mail module.
#pragma once
#include <memory>
#include <vector>

#include "platform/grid/control.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"

namespace CLIENT_SQUERY {
class sQuery;
}

#define IDD_MAILREPORT 8468
#define IDC_REPORT_GRID 1070
#define IDC_REPORT_QUESTION 1075
#define IDC_REPORT_CLOSED 8516 // the cell control of a closed group
#define IDC_REPORT_OPENED 8517 // of an open group
#define IDB_REPORT_PLUS 8472
#define IDB_REPORT_MINUS 8473

// One line of the report.
class sExpReport {
public:
    virtual ~sExpReport() = default;

    enum { SentQueries = 1, ReceivedQueries = 2, BankFiles = 3, BankDocuments = 4 };
    enum { Title = 1, Header = 2, Data = 3 };

    long Kind = 0;
    long Level = 0;
    long RowCount = 0; // titles: the header and data rows under it
    long Expanded = 0; // titles: the rows under it are shown
    CString Text;
    CString FilePath, FileName; // received files
    long QueryID = 0;           // queries
    CString TypeText, AccountText;
};

using ReportEntries = std::vector<std::unique_ptr<sExpReport>>;

// A data row of a sent (1) or received (2) query.
std::unique_ptr<sExpReport> ReportEntryFromQuery(const CLIENT_SQUERY::sQuery& query, const char* typeName,
                                                 long kind);
// A data row of a received file (3) or a document a handler took (4).
std::unique_ptr<sExpReport> ReportEntryFromFile(const CString& path, long kind);
// Adds a title for each kind, with a header row for the kinds that have rows.
void BuildReportGroups(ReportEntries& entries);
// By kind, then title, header and data rows; data rows in the order they came.
void SortReportEntries(ReportEntries& entries);

// A picture button drawn in a cell, left of its text.
class CGXDIBitmapButtonChildMy : public CGXChild {
public:
    CGXDIBitmapButtonChildMy(CGXControl* composite, UINT bitmapId);
    void Draw(CDC* dc, BOOL active) override;
    UINT m_nBitmap;
};

class CMailReport2GridCtrl;

// An edit cell with a bitmap button at its left that opens or closes the group.
class CBitmapBtnEdit : public CGXEditControl {
public:
    static constexpr int kButtonSize = 14;
    static constexpr int kGap = 3;
    CBitmapBtnEdit(CMailReport2GridCtrl* grid, UINT id, UINT bitmapId);
    void OnInitChildren(ROWCOL row, ROWCOL col, const CRect& rect) override;
    CRect GetCellRect(ROWCOL row, ROWCOL col, LPRECT rectItem = nullptr,
                      const CGXStyle* style = nullptr) override;
    CSize AddBorders(CSize size, const CGXStyle& style) override;
    void OnClickedButton(CGXChild* child) override;
    // The cell is read, never typed into.
    BOOL CanActivate() override { return FALSE; }
    CGXDIBitmapButtonChildMy* Button() const { return m_pButton; }

private:
    CMailReport2GridCtrl* m_pReportGrid;
    CGXDIBitmapButtonChildMy* m_pButton;
};

class CMailReport2GridCtrl : public CBaseGridWnd {
public:
    CMailReport2GridCtrl() { m_nColCount = 3; }
    CString GetRegistryName() { return "Brennox\\CMailReport2GridCtrl"; }
    CString GetClassNameA() override { return GetRegistryName(); }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL IsTitle(ROWCOL row, ROWCOL col) override { return row == 0 || col == 0; }
    ROWCOL GetRowCount() override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;
    BOOL Create(UINT id, CDialog* dialog);
    // Opens or closes the group of the current row.
    void ToggleGroup();
    // Column 1 keeps its width; the rest is shared two to one.
    void FitColumns();
    sExpReport* Entry(ROWCOL row) const;
    void OpenFile(ROWCOL row);

    ReportEntries* m_pEntries = nullptr;
};

class CMailReportDlg : public CDialog {
public:
    static constexpr const char* kSection = "DialogParameters\\Brennox\\CMailReportDlg";
    CMailReportDlg(ReportEntries& entries, CWnd* parent);
    ~CMailReportDlg() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSize(UINT type, int cx, int cy);

    CMailReport2GridCtrl m_Grid;
    CSize m_LastClient{0, 0}, m_LastOuter{0, 0};

    DECLARE_MESSAGE_MAP()
};
