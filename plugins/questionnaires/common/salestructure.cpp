/*
 * Shows a fixed table of sales by market for two periods, edits one market at a time and moves the
 * rows to and from named parameters. The constructor makes the rows; loading merges stored values
 * into them by name, and saving finds them by name again. An edit goes from OnEdit through EditRow
 * to the dialog, and CalcTotals then refreshes the total, the shares and the currencies. The total
 * row carries the currency of each period from the dialog to the markets, and the month count has
 * to be positive before an edit.
 */
#include "salestructure.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "pagelayout.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"
#include "rowdlg.h"
#include "trade.h"
#include "pluginlib/formtemplate.h"

namespace quest {

const SaleRowParams kSaleRows[4] = {{"Объем продаж всего", "AllSale"},
                                    {"Внутренний рынок", "InSale"},
                                    {"Ближнее зарубежье", "NearSale"},
                                    {"Дальнее зарубежье", "FarSale"}};

namespace salestable {

// The order fixes the row indexes: 0 is the total, 1 the caption and 2 to 4 the markets. Apart
// from the caption, the names must equal those in kSaleRows, because loading and saving match them
// with strcmp and pass over a name that differs.
const char* const kNames[5] = {"Объем продаж всего", "В т.ч.", "Внутренний рынок", "Ближнее зарубежье",
                               "Дальнее зарубежье"};

CString SaleMoney(double value) {
    if (value == 0) return CString();
    char text[64] = {};
    return Money(value).ToStr(text);
}

enum { kSaleMarket = 1246, kCur1 = 1486, kSum1 = 1145, kCur2 = 1487, kMonthsLabel = 1150, kSum2 = 1148 };

int SaleCode(CRowDlg& d, int id) {
    // The answer is the code stored with the selected item, not its position. No selection gives
    // -1, the same value a row holds for no currency.
    const LRESULT i = d.SendDlgItemMessage(id, CB_GETCURSEL, 0, 0);
    return i == CB_ERR ? -1 : static_cast<int>(d.SendDlgItemMessage(id, CB_GETITEMDATA, i, 0));
}

} // namespace salestable

CStructureSaleWnd::CStructureSaleWnd()
    : CTableWndBase("CStructureSaleWnd", "Структура продаж",
                    {{"Рынок сбыта", 25, true},
                     {"Тыс. руб.", 10},
                     {"Валюта", 10},
                     {"Уд. Вес, %", 10},
                     {"Тыс. руб.", 10},
                     {"Валюта", 10},
                     {"Уд. Вес, %", 10}},
                    false) {
    sStructureSaleRow fresh;
    for (const char* name : salestable::kNames) {
        auto row = std::make_unique<sStructureSaleRow>(fresh);
        std::snprintf(row->Name, sizeof row->Name, "%s", name);
        m_rows.push_back(std::move(row));
    }
}

BOOL CStructureSaleWnd::CreateWithTitle(CWnd* page, UINT id, int denomination) {
    if (!CTableWndBase::Create(page, id)) return FALSE;
    m_denomination = denomination;
    SetDoubleTitleCol(2, 4, TRUE);
    SetDoubleTitleCol(5, 7, TRUE);
    return TRUE;
}

// The title takes two grid rows: row 0 names the period over columns 2 to 4 and 5 to 7, row 1 the
// columns themselves. The base fills the buffer first, so that its text stands wherever no case
// here applies.
char* CStructureSaleWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CTableWndBase::GetTitle(row, col, buffer, style);
    // The markets' column is titled too, so that no column goes without.
    if (row == 0 && col == 1) std::strcpy(buffer, "Рынок сбыта");
    if (row == 0 && col >= 2 && col <= 4) std::strcpy(buffer, "Предыдущий год");
    if (row == 0 && col >= 5 && col <= 7) {
        // Text that is not a number counts as 0 and shows the blank form. A count below ten gets a
        // leading zero: 6 shows as 06, 12 stays 12.
        const long n = std::atol(m_months);
        if (m_months.IsEmpty() || n <= 0)
            std::strcpy(buffer, "За __ мес. текущего года");
        else
            std::snprintf(buffer, 1024, n < 10 ? "За 0%ld мес. текущего года" : "За %ld мес. текущего года",
                          n);
    }
    if (row == 1 && col >= 1 && col <= 7) {
        static const char* const second[] = {"",           "",          "Тыс. руб.", "Валюта",
                                             "Уд. Вес, %", "Тыс. руб.", "Валюта",    "Уд. Вес, %"};
        std::strcpy(buffer, second[col]);
    }
    return buffer;
}

CString CStructureSaleWnd::CellText(size_t index, ROWCOL col) {
    const sStructureSaleRow& r = *m_rows[index];
    if (index == 1) return col == 1 ? CString(r.Name) : CString();
    switch (col) {
    case 1: {
        // The indent belongs to the display alone: Name stays as it is, since rows are found by
        // it.
        if (!IsMarket(static_cast<int>(index))) return r.Name;
        CString text;
        text.Format("    %s", r.Name);
        return text;
    }
    case 2:
        return salestable::SaleMoney(r.Sum1);
    case 3:
        return CurrencyText(r.Cur1);
    case 4:
        return r.WeightText1;
    case 5:
        return salestable::SaleMoney(r.Sum2);
    case 6:
        return CurrencyText(r.Cur2);
    case 7:
        return r.WeightText2;
    default:
        return CString();
    }
}

BOOL CStructureSaleWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL got = CTableWndBase::GetStyleRowCol(row, col, style, mt, type);
    if (type == -1) return got;
    // Two title rows come first, so grid row 2 is table row 0.
    const int i = row >= 2 ? static_cast<int>(row) - 2 : -1;
    if ((i == 0 || i == 1) && col >= 1 && col <= 7) {
        style.SetInterior(RGB(192, 192, 192));
        if (i == 0) style.SetFont(CGXFont().SetWeight(FW_BOLD));
    }
    if (row >= 2 && !IsWindowEnabled()) style.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    return TRUE;
}

BOOL CStructureSaleWnd::IsValidPosForButton(ROWCOL row, ROWCOL col) {
    return CTableWndBase::IsValidPosForButton(row, col) && IsMarket(RowIndex(row));
}

void CStructureSaleWnd::OnContextMenu(CWnd* wnd, CPoint point) {
    ROWCOL row = GX_INVALID, col = GX_INVALID;
    GetCurrentCell(row, col);
    ShowRowMenu(wnd, point, false, IsMarket(RowIndex(row)), false);
}

void CStructureSaleWnd::OnEdit() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || !IsMarket(RowIndex(row))) return;
    if (m_months.IsEmpty() || std::atol(m_months) <= 0) {
        MessageBox("Требуется задать кол-ов месяцев отчетного периода в таблице \"Структура "
                   "товарооборота/Виды производимой продукции\" (заголовок правой колонки)",
                   "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    EditRow(static_cast<size_t>(RowIndex(row)));
    Redraw();
}

// The totals are recalculated after Cancel too, and true tells that the row is a market, not that
// it changed. Shares loaded as text give way here to computed ones.
bool CStructureSaleWnd::EditRow(size_t index) {
    if (!IsMarket(static_cast<int>(index))) return false;
    EditStructureSale(*m_rows[index], *this);
    CalcTotals();
    return true;
}

// The whole record is copied over the existing one, weights and texts included. A name found
// nowhere changes nothing; no row is added.
void CStructureSaleWnd::MergeRow(const sStructureSaleRow& row) {
    for (auto& r : m_rows)
        if (std::strcmp(r->Name, row.Name) == 0) *r = row;
}

// Sums the markets, then derives their shares from those sums. Market amounts of 300, 100 and 0
// give a total of 400 at 100%, and shares of 75.0%, 25.0% and 0.0%. The total's currency must be
// set before the call, as the markets receive it from there.
void CStructureSaleWnd::CalcTotals() {
    sStructureSaleRow& total = *m_rows[0];
    double t1 = 0, t2 = 0;
    for (size_t i = 2; i < m_rows.size(); ++i)
        t1 += m_rows[i]->Sum1, t2 += m_rows[i]->Sum2;
    total.Sum1 = t1;
    total.Sum2 = t2;
    struct Year {
        double sale, sharesTotal;
        double& weight;
        char* text;
        int& cur;
    };
    auto setTotal = [](double sum, double& weight, char* text, int& cur) {
        // Without sales in the period the total loses its currency as well, so the next edit falls
        // back to the national one.
        if (sum == 0) {
            weight = 0, text[0] = 0, cur = -1;
        } else {
            weight = 100;
            std::snprintf(text, 256, "%.0f%%", 100.0);
        }
    };
    setTotal(t1, total.Weight1, total.WeightText1, total.Cur1);
    setTotal(t2, total.Weight2, total.WeightText2, total.Cur2);
    for (size_t i = 2; i < m_rows.size(); ++i) {
        sStructureSaleRow& r = *m_rows[i];
        auto share = [](double sum, double all, double& weight, char* text, int& cur, int totalCur) {
            weight = all != 0 ? sum / all * 100 : 0;
            if (all == 0)
                text[0] = 0;
            else
                std::snprintf(text, 256, weight == 100 ? "%.0f%%" : "%0.1f%%", weight);
            // Markets with an amount take the total's currency, which keeps one currency per
            // period across the table. The amounts themselves are not converted.
            cur = sum != 0 ? totalCur : -1;
        };
        share(r.Sum1, t1, r.Weight1, r.WeightText1, r.Cur1, total.Cur1);
        share(r.Sum2, t2, r.Weight2, r.WeightText2, r.Cur2, total.Cur2);
    }
}

// Fills the dialog from the row and writes back after OK; on Cancel the row stays as it was and
// the answer is false. The handlers capture locals by reference, which holds because DoModal
// returns before this function ends. CalcTotals has to follow, to spread the chosen currency and
// refresh the shares.
bool EditStructureSale(sStructureSaleRow& row, CStructureSaleWnd& table) {
    using namespace salestable;
    CRowDlg dlg(kStructureSaleDialog, 1, &table);
    dlg.icon = MB_ICONEXCLAMATION;
    dlg.AddField(kSaleMarket, FieldKind::Text);
    for (int id : {kSum1, kSum2}) {
        auto edit = std::make_unique<FloatEditM>();
        edit->SetDigits(9, 2);
        dlg.AddField(id, FieldKind::Number, std::move(edit));
    }
    dlg.Value(kSaleMarket).text = row.Name;
    dlg.Value(kSum1).real = row.Sum1;
    dlg.Value(kSum2).real = row.Sum2;
    const sStructureSaleRow& total = *table.GetRows()[0];
    const int national = static_cast<int>(GetGlobalData()->NatCurrency);
    // The first positive code wins: the row's own, then the total's, then the national currency. A
    // row at -1 under a total of 933 opens on 933.
    int cur1 = row.Cur1 > 0 ? row.Cur1 : total.Cur1 > 0 ? total.Cur1 : national;
    int cur2 = row.Cur2 > 0 ? row.Cur2 : total.Cur2 > 0 ? total.Cur2 : national;
    dlg.onShown = [&](CRowDlg& d) {
        if (CWnd* w = d.GetDlgItem(kSaleMarket)) w->EnableWindow(FALSE);
        for (int id : {kCur1, kCur2}) {
            // The list does not sort, so the order of adding gives 974 position 0 and 933 position
            // 1, which the selection below relies on. Another code selects nothing.
            for (int code : {974, 933}) {
                const LRESULT at = d.SendDlgItemMessage(
                    id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CurrencyText(code).GetString()));
                d.SendDlgItemMessage(id, CB_SETITEMDATA, static_cast<WPARAM>(at), code);
            }
            const int code = id == kCur1 ? cur1 : cur2;
            d.SendDlgItemMessage(id, CB_SETCURSEL,
                                 code == 974   ? 0
                                 : code == 933 ? 1
                                               : static_cast<WPARAM>(-1),
                                 0);
            if (CWnd* w = d.GetDlgItem(id)) w->EnableWindow(table.Denomination() != 0);
        }
        CString label;
        label.Format("За %d мес. текущего года (тыс. руб.):",
                     static_cast<int>(std::atol(table.GetMonthCount())));
        d.SetDlgItemText(kMonthsLabel, label);
    };
    dlg.check = [&](CRowDlg& d) -> CRowDlg::Refusal {
        // The lists are read while the window still exists; the codes stay in the captured locals
        // for use after DoModal.
        cur1 = SaleCode(d, kCur1);
        cur2 = SaleCode(d, kCur2);
        const double s1 = d.Value(kSum1).real, s2 = d.Value(kSum2).real;
        if (cur1 == -1 && s1 != 0) return {"Введите валюту учета для предыдущего года", kCur1};
        if (cur2 == -1 && s2 != 0) return {"Введите валюту учета для текущего года", kCur2};
        for (size_t i = 2; i < table.GetRows().size(); ++i) {
            const sStructureSaleRow& other = *table.GetRows()[i];
            // The edited row is skipped by address, or its old currency would be compared with the
            // new choice.
            if (&other == &row) continue;
            if ((other.Sum1 != 0 && s1 != 0 && other.Cur1 != cur1) ||
                (other.Sum2 != 0 && s2 != 0 && other.Cur2 != cur2)) {
                if (d.MessageBox(
                        "Выбранная валюта учета для предыдущего или текущего года не совпадает с валютой "
                        "других рынков.\r\n\r\nПрименить данный выбор для всех рынков?",
                        "Предупреждение", MB_YESNO | MB_ICONQUESTION) != IDYES)
                    return {"", kCur1, true};
                // One Yes covers the other markets too; CalcTotals later gives them this currency.
                break;
            }
        }
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    row.Sum1 = dlg.Value(kSum1).real;
    row.Sum2 = dlg.Value(kSum2).real;
    row.Cur1 = row.Sum1 != 0 ? cur1 : -1;
    row.Cur2 = row.Sum2 != 0 ? cur2 : -1;
    sStructureSaleRow& all = *table.GetRows()[0];
    if (row.Cur1 > 0) all.Cur1 = row.Cur1;
    if (row.Cur2 > 0) all.Cur2 = row.Cur2;
    return true;
}

orn::res::DialogTemplate StructureSaleDialogTemplate() {
    using namespace salestable;
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kStructureSaleDialog, "", 300, 130);
    const WORD no = PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    const DWORD list = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    // The ids must match those EditStructureSale uses. The height of 60 on the combo boxes
    // includes the dropped list.
    t.items = {
        {no, "Static", "Рынок сбыта:", 0, 7, 9, 140, 8},
        {kSaleMarket, "Edit", "", edit, 150, 7, 143, 12},
        {no, "Static", "Валюта учета для предыдущего года:", 0, 7, 27, 140, 8},
        {kCur1, "ComboBox", "", list, 150, 25, 143, 60},
        {no, "Static", "Сумма за предыдущий год (тыс. руб.):", 0, 7, 43, 140, 8},
        {kSum1, "Edit", "", edit | ES_RIGHT, 150, 41, 80, 12},
        {no, "Static", "Валюта учета для текущего года:", 0, 7, 61, 140, 8},
        {kCur2, "ComboBox", "", list, 150, 59, 143, 60},
        {kMonthsLabel, "Static", "", 0, 7, 77, 140, 8},
        {kSum2, "Edit", "", edit | ES_RIGHT, 150, 75, 80, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 85, 106, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 150, 106, 55, 14},
    };
    return t;
}

// Throws a CString on the first parameter that fails; rows merged before it keep their new values.
// The shares are taken as stored, without a call to CalcTotals.
void LoadSaleParams(CStructureSaleWnd& table, std::vector<CParam>& params) {
    CString error, text;
    if (GetParamValue(params, "QuantMonthSale", text, error)) throw error;
    table.SetMonthCount(text);
    for (const SaleRowParams& names : kSaleRows) {
        sStructureSaleRow row;
        std::snprintf(row.Name, sizeof row.Name, "%s", names.name);
        for (int period : {1, 2}) {
            CString sum, cur, share;
            // Prefix, part and period make the name, such as InSaleSum1 or FarSaleCur2.
            auto name = [&](const char* part) {
                CString n;
                n.Format("%s%s%d", names.prefix, part, period);
                return n;
            };
            if (GetParamValue(params, name("Sum"), sum, error) ||
                GetParamValue(params, name("Cur"), cur, error) ||
                GetParamValue(params, name("Weight"), share, error))
                throw error;
            double& s = period == 1 ? row.Sum1 : row.Sum2;
            int& c = period == 1 ? row.Cur1 : row.Cur2;
            s = std::atof(sum);
            c = static_cast<int>(std::atol(cur));
            if (s != 0 && c < 1) c = 974;
            // The text keeps its percent sign, while atof stops there: "75.0%" gives 75.
            std::snprintf(period == 1 ? row.WeightText1 : row.WeightText2, sizeof row.WeightText1, "%s",
                          share.GetString());
            (period == 1 ? row.Weight1 : row.Weight2) = std::atof(share);
        }
        table.MergeRow(row);
    }
    if (table.GetSafeHwnd()) table.Redraw();
}

void SaveSaleParams(CStructureSaleWnd& table, std::vector<CParam>& params) {
    CString error;
    if (SetParamValue(params, "QuantMonthSale", table.GetMonthCount(), error)) throw error;
    // The caption matches no stored name and so is not written. If a parameter fails, those set
    // before it stay changed.
    for (const SaleRowParams& names : kSaleRows)
        for (const auto& row : table.GetRows()) {
            if (std::strcmp(row->Name, names.name) != 0) continue;
            for (int period : {1, 2}) {
                CString n, value;
                auto put = [&](const char* part, const CString& text) {
                    n.Format("%s%s%d", names.prefix, part, period);
                    if (SetParamValue(params, n, text, error)) throw error;
                };
                value.Format("%.2lf", period == 1 ? row->Sum1 : row->Sum2);
                put("Sum", value);
                // A missing currency is written as -1; with a zero amount it is read back as -1.
                value.Format("%ld", static_cast<long>(period == 1 ? row->Cur1 : row->Cur2));
                put("Cur", value);
                put("Weight", period == 1 ? row->WeightText1 : row->WeightText2);
            }
        }
}

} // namespace quest
