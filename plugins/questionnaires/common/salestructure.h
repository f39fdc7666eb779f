// The table "Структура продаж": the sales of the previous year and of this
// year's months, in total and by market, each with its currency and share.
// Its rows are fixed (the total, a caption, three markets) and only the
// markets are edited; the page keeps every cell in a parameter of its own.
#pragma once
#include <vector>

#include "pluginlib/cparam.h"
#include "pluginlib/tablerows.h"
#include "platform/win/resources/resources.h"
#include "tablewnd.h"

namespace quest {

constexpr UINT kStructureSaleDialog = 144;

struct sStructureSaleRow {
    ORN_ROW_RECORD(sStructureSaleRow);
    char Name[256] = {};
    double Sum1 = 0;
    int Cur1 = -1;
    double Weight1 = 0;
    char WeightText1[256] = {};
    double Sum2 = 0;
    int Cur2 = -1;
    double Weight2 = 0;
    char WeightText2[256] = {};
};

class CStructureSaleWnd : public CTableWndBase {
public:
    CStructureSaleWnd();

    BOOL CreateWithTitle(CWnd* page, UINT id, int denomination);
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    BOOL IsValidPosForButton(ROWCOL row, ROWCOL col) override;
    void OnContextMenu(CWnd* wnd, CPoint point) override;
    void OnAdd() override {}
    void OnDel() override {}
    void OnEdit() override;

    size_t RowCount() const override { return m_rows.size(); }
    void DeleteAllRows() override {}
    Rows<sStructureSaleRow>& GetRows() { return m_rows; }
    // Copies the row into the table's row of the same name.
    void MergeRow(const sStructureSaleRow& row);
    void SetMonthCount(const CString& months) { m_months = months; }
    const CString& GetMonthCount() const { return m_months; }
    int Denomination() const { return m_denomination; }
    // The total and the shares from the markets.
    void CalcTotals();

protected:
    CString CellText(size_t index, ROWCOL col) override;
    bool AddRow() override { return false; }
    bool EditRow(size_t index) override;
    void RemoveRows(std::vector<size_t>) override {}
    static bool IsMarket(int index) { return index >= 2; }

    Rows<sStructureSaleRow> m_rows;
    CString m_months;
    int m_denomination = 0;
};

// The row names and the parameter prefixes of the stored rows (the caption row is not stored).
struct SaleRowParams {
    const char* name;
    const char* prefix;
};
extern const SaleRowParams kSaleRows[4];

// The month count ("QuantMonthSale") and the total and market rows, each from
// its six parameters (an amount without its currency is in old roubles),
// merged into the table's rows; throws the reader's text.
void LoadSaleParams(CStructureSaleWnd& table, std::vector<CParam>& params);
// Writes them back: amounts "%.2lf", currencies, shares as typed; throws the writer's text.
void SaveSaleParams(CStructureSaleWnd& table, std::vector<CParam>& params);

bool EditStructureSale(sStructureSaleRow& row, CStructureSaleWnd& table);
orn::res::DialogTemplate StructureSaleDialogTemplate();

} // namespace quest
