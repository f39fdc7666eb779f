// The tables "Сведения об имуществе" and "Сведения о доходах" on their page:
// the fixed lines of the balance and the income, only the input lines edited
// in their dialog, the totals computed. The two dates head the amount columns
// and are typed in place; the box "Нет данных" in the second title row
// switches the page's flag that there are no data for this year, which
// empties the second amounts of both tables (and the page's trade table).
#pragma once
#include "infolines.h"
#include "platform/grid/control.h"
#include "platform/win/resources/resources.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kInfoAssetsDialog = 147, kInfoIncomeDialog = 148;
// The date cell of the tables' titles.
constexpr WORD kDateCellControl = 25;

class CInfoLinesWnd;

// What the line tables reach of their page.
class CInfoHost {
public:
    virtual ~CInfoHost() = default;
    // 1 while there are no data for this year.
    virtual int& NoCurrentYearData() = 0;
    virtual CInfoLinesWnd* InfoAssets() = 0;
    virtual CInfoLinesWnd* InfoIncome() = 0;
    // The trade table of an organisation's page: whether it holds this
    // year's values, and its mode set with the flag.
    virtual bool TradeHasCurrentYear() { return false; }
    virtual void SetTradeMode(int /*noData*/) {}
    virtual bool HasTrade() { return false; }
};

// A date typed into a cell: one that is no date keeps the user in the cell.
class CDmrGXDate : public CGXEditControl {
public:
    CDmrGXDate(CGXGridCore* grid, UINT id, int value);
    BOOL OnValidate() override;

private:
    int m_value;
};

class CInfoLinesWnd : public CTableWndBase {
public:
    CInfoLinesWnd(InfoTable table, int variant, CInfoHost* host);

    BOOL Create(CWnd* page, UINT id) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    // Only the input lines carry the edit button.
    BOOL IsValidPosForButton(ROWCOL row, ROWCOL col) override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    void OnAdd() override {}
    void OnDel() override {}

    size_t RowCount() const override { return m_lines.size(); }
    void DeleteAllRows() override { ClearInfoSums(m_lines); }
    Rows<sInfoRow>& Lines() { return m_lines; }
    InfoTable Table() const { return m_table; }
    int Variant() const { return m_variant; }

    // 1 millions, 2 thousands of roubles: shown in the line dialog.
    void SetUnits(int units) { m_units = units; }
    int Units() const { return m_units; }
    Date& FirstDate() { return m_date1; }
    Date& SecondDate() { return m_date2; }
    Date GetReportDate() const { return m_date2; }
    // The entrepreneur's income: the months of this year the second amount covers.
    int MonthCount() const { return m_months; }
    void SetMonthCount(int months) { m_months = months; }
    void UpdateMonthCount();
    int GetNoDataFlag();
    // With 1 the second amounts go and the totals follow; repainted.
    void ApplyNoData(int flag);
    // No line has a second amount (the income: "0..." counts as none).
    bool IsEmpty() const;
    void CalcTotals();

    // The text read into the lines (the full list) in place of their amounts.
    bool Load(const char* text, const TableParam& param, CString& error);
    void Save(CString& text);

protected:
    CString CellText(size_t index, ROWCOL col) override;
    bool AddRow() override { return false; }
    bool EditRow(size_t index) override;
    void RemoveRows(std::vector<size_t>) override {}
    bool IsDateColumn(ROWCOL col) const;
    ROWCOL CheckColumn() const { return static_cast<ROWCOL>(m_columns.size()); }

    InfoTable m_table;
    int m_variant;
    CInfoHost* m_host;
    Rows<sInfoRow> m_lines;
    Date m_date1{0L}, m_date2{0L};
    int m_units = 1;
    int m_months = 0;
};

// Before there are no data for this year: the blocks that hold this year's
// values are named and the user asked whether they go; true to go on.
bool ConfirmNoCurrentYear(CWnd& grid, CInfoHost& host, bool tradeHasCurrentYear);

// The dialog of a line: its two amounts; true when OK changed them.
bool EditInfoLine(sInfoRow& line, CInfoLinesWnd& table);
orn::res::DialogTemplate InfoAssetsDialogTemplate();
orn::res::DialogTemplate InfoIncomeDialogTemplate();

} // namespace quest
