// The table "Структура товарооборота" (_TableTrade): the kinds of product
// with their turnover of the previous year and of this year's first months,
// the currency of each period and their shares, the total row last. Its title
// holds this year's month count, typed in place, and the box that there are
// no data for this year, shared with the page's balance and income lines.
#pragma once
#include "infolineswnd.h"
#include "platform/win/resources/resources.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kTradeDialog = 143, kReportPeriodDialog = 166;

class CTradeWnd;

// What the trade table reaches of the organisation's activity page.
class CTradeHost : public CInfoHost {
public:
    // This year's month count as the page keeps it.
    virtual void SetMonthCount(const CString& months) = 0;
    // The sales structure's month count follows the trade table's.
    virtual void SetSalesMonthCount(const CString& /*months*/) {}
};

// The text of the rows; with noData this year's sum and share are "-".
void MakeStrFromTradeVector(const Rows<sTradeRow>& rows, int noData, CString& text);
// Reads the rows; with noData clear a missing currency of this year stays
// none, else it is the old rouble's. False with the message in error (the
// guarantor's format message lists the keys without the currencies).
bool MakeVectorFromTradeStr(Rows<sTradeRow>& rows, const char* text, int noData, const TableParam& param,
                            CString& error, TableFlavour flavour = TableFlavour::Standard);
// "BYR (974) - до деноминации" (print: "BYR - до деноминации") and BYN's.
CString CurrencyText(int code, bool print = false);
// The months of this year that have passed: the current month less 1, at least 1.
int MonthsPassed();

class CTradeWnd : public CTableWndBase {
public:
    explicit CTradeWnd(CTradeHost* host, TableFlavour flavour = TableFlavour::Standard);
    TableFlavour Flavour() const { return m_flavour; }

    BOOL CreateWithTitle(CWnd* page, UINT id, int denomination);
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    BOOL IsValidPosForButton(ROWCOL row, ROWCOL col) override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnValidateCell(ROWCOL row, ROWCOL col) override;
    BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    void OnAdd() override;
    void OnDel() override;

    size_t RowCount() const override { return m_rows.size(); }
    void DeleteAllRows() override { m_rows.clear(); }
    Rows<sTradeRow>& GetRows() { return m_rows; }

    const CString& GetMonthCount() const { return m_months; }
    void SetMonthCount(const CString& months);
    int GetMode() const { return m_mode; }
    // 1: no data for this year, whose sums and currencies go.
    void SetMode(int mode);
    void ResetRows();
    bool IsCurYearEmpty() const;
    // how: 0 after an addition, 1 after an edit or a mode change, 2 after a deletion.
    void CalcTotals(int how);
    int Denomination() const { return m_denomination; }

    bool Load(const char* text, const TableParam& param, CString& error);
    void Save(CString& text) const { MakeStrFromTradeVector(m_rows, m_mode, text); }

protected:
    CString CellText(size_t index, ROWCOL col) override;
    bool AddRow() override;
    bool EditRow(size_t index) override;
    void RemoveRows(std::vector<size_t> indexes) override;
    bool IsTotalRow(int index) const { return index >= 0 && static_cast<size_t>(index) + 1 == m_rows.size(); }

    CTradeHost* m_host;
    Rows<sTradeRow> m_rows;
    CString m_months;
    int m_mode = 0;
    int m_denomination = 0;
    bool m_titleEditing = false;
    TableFlavour m_flavour;
};

// The row dialog: true when OK changed the row (and the other rows took its currencies).
// The guarantor's refusals come with the information icon.
bool EditTrade(sTradeRow& row, int mode, CTradeWnd& table);
// "Отчетный период": the month count and the mode of the table before its first row.
// The guarantor's dialog keeps its template's caption, takes the count as
// typed (its leading number at most 12) and refuses with the information icon.
bool AskReportPeriod(CTradeWnd& table);

// This year's month count of an opened questionnaire: the months passed on a
// new or copied one (modes 0 and 2), "QuantityMonth" on an edited one (1);
// one opened for a register's line (3) keeps the count it has, so the
// reporting period dialog offers its own. The reader's message is thrown.
void ReadTradeMonths(std::vector<CParam>& params, int mode, CString& months);
// The table's month count into "QuantityMonth" (and `months`), then its rows
// into "_TableTrade" unless their stored text was unreadable; the writer's
// message is thrown.
void SaveTrade(const CTradeWnd& table, bool unreadable, std::vector<CParam>& params, CString& months);
orn::res::DialogTemplate TradeDialogTemplate();
orn::res::DialogTemplate ReportPeriodDialogTemplate();

} // namespace quest
