// "Выручка от реализации продукции, товаров, работ, услуг": the sales revenue
// of the last two full years, a row a year, at most two rows. The activity
// page keeps its rows in parameters of their own, not as a table text.
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/money.h"
#include "platform/win/resources/resources.h"
#include "plugins/questionnaires/common/tablewnd.h"

namespace faldoric {

constexpr UINT kIncomeDialog = 163;

struct sProductIncomeRow {
    Money amount{0.0};
    int year = 0;
    int currency = 0;
};

class CProductIncomeWnd : public quest::CTableWndBase {
public:
    explicit CProductIncomeWnd(int currencyChoosable);
    void AppendRow(const Money& amount, int year, int currency);
    const sProductIncomeRow* RowAt(size_t index) const {
        return index < m_rows.size() ? m_rows[index].get() : nullptr;
    }
    size_t RowCount() const override { return m_rows.size(); }
    void DeleteAllRows() override { m_rows.clear(); }
    // The amount stands to the right.
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    // Grey: the add button once both years are there, and every cell of a
    // disabled table.
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;

protected:
    CString CellText(size_t index, ROWCOL col) override;
    bool AddRow() override;
    bool EditRow(size_t index) override;
    void RemoveRows(std::vector<size_t> indexes) override;

private:
    std::vector<std::unique_ptr<sProductIncomeRow>> m_rows;
    int m_currencyChoosable;
};

// The row dialog: OK writes the row only when the year, a non-zero amount
// and the currency are given.
bool EditProductIncome(sProductIncomeRow& row, int mode, int currencyChoosable, CWnd* parent);
orn::res::DialogTemplate ProductIncomeDialogTemplate();
// "BYR (974) - до деноминации", "BYN (933) - после деноминации", else empty.
CString CurrencyText(int code);

} // namespace faldoric
