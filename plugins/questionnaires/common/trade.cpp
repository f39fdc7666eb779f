/*
 * Keeps a turnover table of products with the previous year's sums and those of the current year's
 * first months, and turns it into one parameter string and back. The last row of a filled table is
 * the total, which the code recalculates after each add, edit or removal and shields from editing.
 * Adding the first product asks for the reporting period first; the month count and the no-data
 * flag then go to the host, which shares the flag with two other tables. The row dialog holds one
 * pair of currencies for the whole table. Saving writes the month count apart from the rows.
 */
#include "trade.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "controls/plovent/stredit.h"
#include "pluginlib/paramio.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "digitedit.h"
#include "pagelayout.h"
#include "pluginlib/smallcontrols.h"
#include "rowdlg.h"
#include "pluginlib/formtemplate.h"

namespace quest {

namespace tradetable {

// Passed to FormatError when the text breaks the expected order of keys; parsing itself does not
// read it.
const char* const kTradeKeyList =
    "TradeProduct=вид продукции~TradeSum1=сумма за предыдущий год~TradeCur1=валюта за предыдущий "
    "год~TradeWeight1=уд. вес за предыдущий год~TradeSum2=сумма за опред. число месяцев тек. "
    "года~TradeCur2=валюта за опред. число месяцев тек. года~TradeWeight2=уд. вес за опред. число месяцев "
    "тек. года~...";
// The guarantor's list leaves out the two currency keys, though the parser takes the same keys for
// both flavours.
const char* const kGuarantorTradeKeyList =
    "TradeProduct=вид продукции~TradeSum1=сумма за предыдущий год~TradeWeight1=уд. вес за предыдущий "
    "год~TradeSum2=сумма за опред. число месяцев тек. года~TradeWeight2=уд. вес за опред. число месяцев "
    "тек. года~...";

// Only an exact 100 loses its decimal: 100 gives "100%", 33.333 gives "33.3%". A lone product
// reaches exactly 100, because its sum is divided by itself.
CString TradeShareText(double share) {
    CString text;
    text.Format(share == 100 ? "%.0f%%" : "%.1f%%", share);
    return text;
}

CString TradeNumber(const char* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

CString TradeMoneyText(double value) {
    char text[64] = {};
    return Money(value).ToStr(text);
}

// The month count as the title shows it: "05", "11", or nothing.
CString MonthTitle(const CString& months) {
    // The leading zero fills both places of the "##" mask in the title: "5" becomes "05", "11"
    // stays. Empty, zero and non-numeric counts give an empty text.
    const long n = std::atol(months);
    CString text;
    if (months.IsEmpty() || n <= 0) return text;
    text.Format(n > 9 ? "%ld" : "0%ld", n);
    return text;
}

// Control ids shared by the dialog templates at the end and the code that fills and reads those
// dialogs; both sides must use the same ones.
enum { kProduct = 1144, kCur1 = 1486, kSum1 = 1145, kCur2 = 1487, kMonthsLabel = 1150, kSum2 = 1148 };
enum { kMonths = 1442, kNoData = 1483 };

// Returns the currency code kept as the item's data, not its position in the list; -1 means
// nothing is chosen.
int ChosenCode(CRowDlg& d, int id) {
    const LRESULT i = d.SendDlgItemMessage(id, CB_GETCURSEL, 0, 0);
    return i == CB_ERR ? -1 : static_cast<int>(d.SendDlgItemMessage(id, CB_GETITEMDATA, i, 0));
}

void ChooseCode(CRowDlg& d, int id, int code) {
    const LRESULT n = d.SendDlgItemMessage(id, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i)
        if (static_cast<int>(d.SendDlgItemMessage(id, CB_GETITEMDATA, i, 0)) == code) {
            d.SendDlgItemMessage(id, CB_SETCURSEL, i, 0);
            return;
        }
    // A code that is not in the list clears the selection. EditTrade relies on this to show an
    // empty current-year currency by passing -1.
    d.SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

} // namespace tradetable

// The printed form drops the numeric code. Any code but 974 and 933, such as the -1 of a row
// without current-year data, gives an empty text.
CString CurrencyText(int code, bool print) {
    if (code == 974) return print ? "BYR - до деноминации" : "BYR (974) - до деноминации";
    if (code == 933) return print ? "BYN - после деноминации" : "BYN (933) - после деноминации";
    return CString();
}

// Counts full months only: in March (3) it gives 2. January gives 1 rather than 0, so one month
// can still be entered.
int MonthsPassed() {
    const int month = Date().GetMonth();
    return month > 1 ? month - 1 : 1;
}

// Writes every row in order, the total included, so the reader gets the total back as the last
// row. The keys with "Pr" hold ready display text beside the plain values; on reading they only
// move the cell counter.
void MakeStrFromTradeVector(const Rows<sTradeRow>& rows, int noData, CString& text) {
    text.Empty();
    for (const auto& r : rows) {
        text += CString("TradeProduct=") + r->TradeProduct + "~";
        text += "TradeSum1=" + tradetable::TradeNumber("%.02f", r->TradeSum1) + "~";
        text += "TradeCur1=" + tradetable::TradeNumber("%.0f", r->TradeCur1) + "~";
        text += "TradeCurPr1=" + CurrencyText(r->TradeCur1, true) + "~";
        text += "TradeWeightPr1=" + tradetable::TradeShareText(r->TradeWeight1) + "~";
        text += "TradeWeight1=" + tradetable::TradeNumber("%.1f", r->TradeWeight1) + "~";
        // With no current-year data the sum and the displayed share become "-", while the plain
        // share stays a number. The reader turns the "-" sum back into 0.
        text += "TradeSum2=" + (noData == 1 ? CString("-") : tradetable::TradeNumber("%.02f", r->TradeSum2)) +
                "~";
        text += "TradeCur2=" + tradetable::TradeNumber("%.0f", r->TradeCur2) + "~";
        text += "TradeCurPr2=" + CurrencyText(r->TradeCur2, true) + "~";
        text +=
            "TradeWeightPr2=" + (noData == 1 ? CString("-") : tradetable::TradeShareText(r->TradeWeight2)) +
            "~";
        text += "TradeWeight2=" + tradetable::TradeNumber("%.1f", r->TradeWeight2) + "~";
    }
}

// Reads the cells in sequence and appends a row each time TradeWeight2 arrives. The counter is 0
// between rows and above 0 inside one, which is how a misplaced product or a cut-off last row is
// noticed. Rows finished before an error stay in the vector, so the caller must heed the result.
bool MakeVectorFromTradeStr(Rows<sTradeRow>& rows, const char* text, int noData, const TableParam& param,
                            CString& error, TableFlavour flavour) {
    const char* const keyList =
        flavour == TableFlavour::Guarantor ? tradetable::kGuarantorTradeKeyList : tradetable::kTradeKeyList;
    sTradeRow work;
    int count = 0;
    bool failed = false;
    // Keeps the specific message and marks the failure, so that the general format check after the
    // walk does not replace it.
    auto refuse = [&](CString message) {
        error = message;
        failed = true;
        return false;
    };
    const int walked = WalkCells(text, [&](const std::string& key, const std::string& value) {
        if (key == "TradeProduct") {
            // A product may only open a row; meeting one while the counter is not 0 means the row
            // before was never closed.
            if (count != 0) return refuse(FormatError(param, keyList));
            if (value.empty()) return refuse(EmptyValueError(param, "Вид продукции", "TradeProduct"));
            // Measured in bytes with room left for the terminating zero, so the copy below cannot
            // cut the name.
            if (value.size() > sizeof work.TradeProduct - 1)
                return refuse(
                    TooLongError(param, "Вид продукции", "TradeProduct", sizeof work.TradeProduct - 1));
            std::snprintf(work.TradeProduct, sizeof work.TradeProduct, "%s", value.c_str());
            count = 1;
        } else if (key == "TradeSum1") {
            // The first sum must follow the product. A currency cell does not move the counter and
            // may stand between them.
            if (count != 1) return refuse(FormatError(param, keyList));
            if (value.empty()) return refuse(EmptyValueError(param, "Тыс. руб.", "TradeSum1"));
            work.TradeSum1 = std::atof(value.c_str());
            count = 2;
        } else if (key == "TradeCur1") {
            work.TradeCur1 = static_cast<int>(std::atol(value.c_str()));
        } else if (key == "TradeWeight1") {
            if (value.empty()) return refuse(EmptyValueError(param, "Уд. вес", "TradeWeight1"));
            work.TradeWeight1 = std::atof(value.c_str());
            ++count;
        } else if (key == "TradeSum2") {
            if (value.empty()) return refuse(EmptyValueError(param, "Тыс. руб.", "TradeSum2"));
            work.TradeSum2 = value == "-" ? 0 : std::atof(value.c_str());
            ++count;
        } else if (key == "TradeCur2") {
            work.TradeCur2 = static_cast<int>(std::atol(value.c_str()));
        } else if (key == "TradeWeight2") {
            // This cell closes the row, so it has to be the last one written for a product; a
            // further cell would leave the counter at 1 and spoil the next product.
            if (value.empty()) return refuse(EmptyValueError(param, "Уд. вес", "TradeWeight2"));
            work.TradeWeight2 = std::atof(value.c_str());
            // Currencies that are absent or not positive fall back to 974. The current-year one
            // does so only when noData is 0: a stored -1 then comes back as 974, otherwise it
            // stays -1.
            if (work.TradeCur1 <= 0) work.TradeCur1 = 974;
            if (noData == 0 && work.TradeCur2 <= 0) work.TradeCur2 = 974;
            rows.push_back(std::make_unique<sTradeRow>(work));
            count = 0;
        } else {
            // Unknown keys are accepted and counted, which lets the display-only cells through.
            ++count;
        }
        return true;
    });
    if (failed) return false;
    // A row whose closing share never came is a format error.
    if (walked != 1 || count != 0) {
        error = FormatError(param, keyList);
        return false;
    }
    return true;
}

// The fifth column has no caption here because its two title cells hold live controls: the month
// count above and the no-data checkbox below.
CTradeWnd::CTradeWnd(CTradeHost* host, TableFlavour flavour)
    : CTableWndBase("CTradeWnd", "Структура товарооборота",
                    {{"Вид продукции", 38, true},
                     {"Тыс. руб.", 12},
                     {"Валюта", 10},
                     {"Уд. Вес, %", 10},
                     {"", 12},
                     {"Валюта", 10},
                     {"Уд. Вес, %", 10}},
                    true),
      m_host(host), m_flavour(flavour) {}

BOOL CTradeWnd::CreateWithTitle(CWnd* page, UINT id, int denomination) {
    if (!CTableWndBase::Create(page, id)) return FALSE;
    m_denomination = denomination;
    // OnStartEditing lets the month title be edited only while this is set.
    m_titleEditing = true;
    SetDoubleTitleCol(2, 4, TRUE);
    SetDoubleTitleCol(5, 7, TRUE);
    return TRUE;
}

// Overrides the base titles in the two header rows. The caller's buffer must hold 1024 bytes, the
// limit given to snprintf.
char* CTradeWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CTableWndBase::GetTitle(row, col, buffer, style);
    if (row == 0 && col >= 2 && col <= 4) std::strcpy(buffer, "Предыдущий год");
    if (row == 0 && col >= 5 && col <= 7)
        std::snprintf(buffer, 1024, "%s", tradetable::MonthTitle(m_months).GetString());
    if (row == 1 && col >= 1 && col <= 7) {
        // Indexed by the grid column, so entry 0 is only a filler and the captions start at 1.
        static const char* const second[] = {"",           "", "Тыс. руб.", "Валюта",
                                             "Уд. Вес, %", "", "Валюта",    "Уд. Вес, %"};
        std::strcpy(buffer, second[col]);
        // The title text of this cell is the checkbox state, 0 or 1, not a caption.
        if (col == 5) std::snprintf(buffer, 1024, "%d", m_host ? m_host->NoCurrentYearData() : 0);
    }
    return buffer;
}

CString CTradeWnd::CellText(size_t index, ROWCOL col) {
    const sTradeRow& r = *m_rows[index];
    switch (col) {
    case 1:
        return r.TradeProduct;
    case 2:
        return tradetable::TradeMoneyText(r.TradeSum1);
    case 3:
        return CurrencyText(r.TradeCur1);
    case 4:
        return tradetable::TradeShareText(r.TradeWeight1);
    case 5:
        return tradetable::TradeMoneyText(r.TradeSum2);
    case 6:
        return CurrencyText(r.TradeCur2);
    case 7:
        return tradetable::TradeShareText(r.TradeWeight2);
    default:
        return CString();
    }
}

// Gives the two live header cells their controls and paints the total row grey. Data rows start at
// grid row 2, after both header rows; they turn grey-texted while the window is disabled.
BOOL CTradeWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL got = CTableWndBase::GetStyleRowCol(row, col, style, mt, type);
    if (type == -1) return got;
    if (row == 0 && col == 5) {
        style.SetControl(GX_IDS_CTRL_MASKEDIT)
            .SetUserAttribute(GX_IDS_UA_INPUTMASK, "За ## мес. текущего года")
            .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "_")
            .SetFont(CGXFont().SetWeight(FW_BOLD));
    } else if (row == 1 && col == 5) {
        style.SetControl(GX_IDS_CTRL_CHECKBOX)
            .SetChoiceList("Нет данных/Тыс.руб.")
            .SetValue(m_host && m_host->NoCurrentYearData() == 1 ? "1" : "0")
            .SetInterior(RGB(255, 255, 255))
            .SetFont(CGXFont().SetWeight(FW_BOLD));
    } else if (row >= 2 && col >= 1 && col <= 7 && IsTotalRow(RowIndex(row))) {
        style.SetInterior(RGB(192, 192, 192)).SetFont(CGXFont().SetWeight(FW_BOLD));
    }
    if (row >= 2 && !IsWindowEnabled()) style.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    return TRUE;
}

BOOL CTradeWnd::IsValidPosForButton(ROWCOL row, ROWCOL col) {
    return CTableWndBase::IsValidPosForButton(row, col) && !IsTotalRow(RowIndex(row));
}

// The month title is the only cell edited in place; products go through the dialog. The control is
// remembered here because OnEndEditing reads the typed text from it.
BOOL CTradeWnd::OnStartEditing(ROWCOL row, ROWCOL col) {
    if (row == 0 && col == 5 && m_titleEditing) {
        m_pActiveControl = GetControl(row, col);
        return TRUE;
    }
    return FALSE;
}

// Checks the month count inside the masked title. The number runs from the first digit to a space
// or an unfilled "_": "За 5_ мес." gives "5". A title with no digits passes and later stores an
// empty count.
BOOL CTradeWnd::OnValidateCell(ROWCOL row, ROWCOL col) {
    if (row != 0 || col != 5) return CTableWndBase::OnValidateCell(row, col);
    CGXControl* control = GetCurrentCellControl();
    CString text;
    if (control) control->GetCurrentText(text);
    int first = 0;
    while (first < text.GetLength() && !std::isdigit(static_cast<unsigned char>(text[first])))
        ++first;
    if (first == text.GetLength()) return TRUE;
    int end = first;
    while (end < text.GetLength() && text[end] != ' ' && text[end] != '_')
        ++end;
    const CString number = text.Mid(first, end - first);
    for (int i = 0; i < number.GetLength(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(number[i]))) return FALSE;
    if (number.GetLength() > 3 || std::atol(number) > 12) return FALSE;
    // Counts up to 12 can still be too large for the date: in March two months have passed, so
    // "05" is refused with a message, whereas 13 is refused silently above.
    if (std::atol(number) > MonthsPassed()) {
        MessageBox(
            "Введенное количество месяцев не должно превышать количества прошедших месяцев в текущем году",
            "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

BOOL CTradeWnd::OnEndEditing(ROWCOL row, ROWCOL col) {
    // Taken before the base call, so the text can be read whatever the base does to the member.
    CGXControl* control = m_pActiveControl;
    CTableWndBase::OnEndEditing(row, col);
    if (!control || row != 0 || col != 5) return TRUE;
    CString text;
    control->GetCurrentText(text);
    int first = 0;
    while (first < text.GetLength() && !std::isdigit(static_cast<unsigned char>(text[first])))
        ++first;
    CString months;
    if (first < text.GetLength()) {
        int end = first;
        while (end < text.GetLength() && text[end] != ' ' && text[end] != '_')
            ++end;
        months = text.Mid(first, end - first);
    }
    // The host is told twice: SetMonthCount below passes on the sales month count itself, and the
    // host's own SetMonthCount must be called separately. The other places that change the count
    // pair the calls likewise.
    SetMonthCount(months);
    if (m_host) m_host->SetMonthCount(months);
    Redraw();
    return TRUE;
}

void CTradeWnd::SetMonthCount(const CString& months) {
    m_months = months;
    if (m_host) m_host->SetSalesMonthCount(months);
}

// Mode 1 means no current-year data and wipes those figures from the rows. Returning to 0 does not
// bring them back, so callers ask for consent beforehand where figures could be lost.
void CTradeWnd::SetMode(int mode) {
    m_mode = mode;
    if (mode == 1) {
        ResetRows();
        CalcTotals(1);
    }
    if (GetSafeHwnd()) Redraw();
}

void CTradeWnd::ResetRows() {
    for (auto& r : m_rows) {
        r->TradeSum2 = 0;
        // -1 is shown as an empty currency and lets EditTrade treat the row as having no
        // current-year choice yet.
        r->TradeCur2 = -1;
    }
}

// Looks only at the total row, so it is right only after CalcTotals or a load that brought the
// total.
bool CTradeWnd::IsCurYearEmpty() const {
    return m_rows.empty() || m_rows.back()->TradeSum2 == 0;
}

// The caller says what happened, since a single row is ambiguous: after an add (0) it is a product
// that still needs a total, after a removal (2) it is the total left alone and goes too. An edit
// (1) only recalculates.
void CTradeWnd::CalcTotals(int how) {
    if (m_rows.empty()) return;
    if (how == 0 && m_rows.size() == 1) {
        auto total = std::make_unique<sTradeRow>();
        std::strcpy(total->TradeProduct, "ИТОГО");
        total->TradeCur1 = m_rows[0]->TradeCur1;
        total->TradeCur2 = m_rows[0]->TradeCur2;
        m_rows.push_back(std::move(total));
    }
    if (how == 2 && m_rows.size() == 1) {
        m_rows.clear();
        return;
    }
    sTradeRow& total = *m_rows.back();
    // Sums all rows but the last, then derives the shares. Previous-year sums of 30 and 90 make
    // 120, with shares 25 and 75 and 100 in the total. When a year's sum is 0, all its shares are
    // 0, which avoids dividing by zero.
    double t1 = 0, t2 = 0;
    for (size_t i = 0; i + 1 < m_rows.size(); ++i)
        t1 += m_rows[i]->TradeSum1, t2 += m_rows[i]->TradeSum2;
    total.TradeSum1 = t1;
    total.TradeSum2 = t2;
    total.TradeWeight1 = t1 != 0 ? 100 : 0;
    total.TradeWeight2 = t2 != 0 ? 100 : 0;
    for (size_t i = 0; i + 1 < m_rows.size(); ++i) {
        sTradeRow& r = *m_rows[i];
        r.TradeWeight1 = t1 != 0 ? r.TradeSum1 / t1 * 100 : total.TradeWeight1;
        r.TradeWeight2 = t2 != 0 ? r.TradeSum2 / t2 * 100 : total.TradeWeight2;
    }
}

// The last row read serves as the total. Totals and shares stay as stored, rounded to one decimal,
// until the next change recalculates them.
bool CTradeWnd::Load(const char* text, const TableParam& param, CString& error) {
    m_rows.clear();
    return MakeVectorFromTradeStr(m_rows, text, 0, param, error, m_flavour);
}

void CTradeWnd::OnAdd() {
    AddRow();
    Redraw();
}

// Returns false when either dialog is cancelled. A period confirmed before cancelling the product
// dialog remains in force.
bool CTradeWnd::AddRow() {
    if (m_rows.empty()) {
        if (!AskReportPeriod(*this)) return false;
        Redraw();
        if (m_host) {
            // AskReportPeriod has set only the table's mode, so the host's flag and the two other
            // tables are brought into step here.
            m_host->NoCurrentYearData() = m_mode;
            m_host->SetMonthCount(m_months);
            if (CInfoLinesWnd* t = m_host->InfoAssets()) t->ApplyNoData(m_mode);
            if (CInfoLinesWnd* t = m_host->InfoIncome()) t->ApplyNoData(m_mode);
        }
    }
    auto row = std::make_unique<sTradeRow>();
    if (!m_rows.empty()) {
        // A new product starts with the currencies of the first row, since the table uses one pair
        // throughout.
        row->TradeCur1 = m_rows[0]->TradeCur1;
        row->TradeCur2 = m_rows[0]->TradeCur2;
    }
    if (!EditTrade(*row, 0, *this)) return false;
    // Products go in before the last row to keep the total at the end; the very first one has no
    // total yet, and CalcTotals(0) appends it.
    if (m_rows.empty())
        m_rows.push_back(std::move(row));
    else
        m_rows.insert(m_rows.end() - 1, std::move(row));
    CalcTotals(0);
    return true;
}

bool CTradeWnd::EditRow(size_t index) {
    if (IsTotalRow(static_cast<int>(index))) return false;
    if (!EditTrade(*m_rows[index], 1, *this)) return false;
    CalcTotals(1);
    return true;
}

// Indexes refer to the table before removal. Marking first and moving afterwards makes their order
// and duplicates harmless, and the total is skipped. Removing both products of a three-row table
// leaves only the total, which CalcTotals(2) then clears.
void CTradeWnd::RemoveRows(std::vector<size_t> indexes) {
    std::vector<bool> gone(m_rows.size(), false);
    for (size_t i : indexes)
        if (i < gone.size() && !IsTotalRow(static_cast<int>(i))) gone[i] = true;
    Rows<sTradeRow> kept;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (!gone[i]) kept.push_back(std::move(m_rows[i]));
    m_rows = std::move(kept);
    CalcTotals(2);
}

void CTradeWnd::OnDel() {
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, TRUE);
    std::vector<size_t> indexes;
    for (INT_PTR k = 0; k < selected.GetSize(); ++k) {
        const int i = RowIndex(static_cast<ROWCOL>(selected[k]));
        // Filtered before the question, so the number shown counts products only.
        if (i >= 0 && !IsTotalRow(i)) indexes.push_back(static_cast<size_t>(i));
    }
    if (indexes.empty()) return;
    CString question = "Вы действительно хотите удалить запись?";
    if (indexes.size() > 1)
        question.Format("Вы действительно хотите удалить %d записи(ей)?", static_cast<int>(indexes.size()));
    if (MessageBox(question, "Подтверждение", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    RemoveRows(indexes);
    Redraw();
}

// A click on the checkbox title switches the no-data mode for the table, the host and both
// information tables. Confirmation is asked only when switching on, with word of whether there are
// figures to lose; a refusal changes no state.
BOOL CTradeWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (row != 1 || col != 5 || !m_host) return CTableWndBase::OnLButtonClickedRowCol(row, col, flags, point);
    CInfoLinesWnd* assets = m_host->InfoAssets();
    CInfoLinesWnd* income = m_host->InfoIncome();
    if (m_mode == 0 && !ConfirmNoCurrentYear(*this, *m_host, !IsCurYearEmpty())) {
        Redraw();
        return CTableWndBase::OnLButtonClickedRowCol(row, col, flags, point);
    }
    SetMode(m_mode == 1 ? 0 : 1);
    int& flag = m_host->NoCurrentYearData();
    // The host's flag is flipped on its own, not copied from m_mode, so the two must agree before
    // the click.
    flag = flag == 1 ? 0 : 1;
    if (assets) assets->ApplyNoData(flag);
    if (income) income->ApplyNoData(flag);
    // m_mode already holds the new value here. Back in data mode, a count beyond the passed months
    // is lowered: "11" in June becomes "05".
    if (m_mode == 0 && MonthsPassed() < std::atol(m_months)) {
        CString months;
        months.Format("%02d", MonthsPassed());
        SetMonthCount(months);
        m_host->SetMonthCount(months);
    }
    Redraw();
    return CTableWndBase::OnLButtonClickedRowCol(row, col, flags, point);
}

void CTradeWnd::OnContextMenu(CWnd* wnd, CPoint point) {
    ROWCOL row = GX_INVALID, col = GX_INVALID;
    GetCurrentCell(row, col);
    const int i = RowIndex(row);
    // The total row is the table's own: neither edited nor deleted.
    const bool product = i >= 0 && !IsTotalRow(i);
    ShowRowMenu(wnd, point, true, product, product);
}

// ---------------------------------------------------------------- the dialogs

bool EditTrade(sTradeRow& row, int mode, CTradeWnd& table) {
    CRowDlg dlg(kTradeDialog, mode, &table);
    dlg.icon = table.Flavour() == TableFlavour::Guarantor ? MB_ICONINFORMATION : MB_ICONEXCLAMATION;
    dlg.AddField(tradetable::kProduct, FieldKind::Text);
    for (int id : {tradetable::kSum1, tradetable::kSum2}) {
        auto edit = std::make_unique<FloatEditM>();
        edit->SetDigits(9, 2);
        dlg.AddField(id, FieldKind::Number, std::move(edit));
    }
    // Used where the row has no positive currency code.
    const int national = static_cast<int>(GetGlobalData()->NatCurrency);
    int cur1 = row.TradeCur1 > 0 ? row.TradeCur1 : national,
        cur2 = row.TradeCur2 > 0 ? row.TradeCur2 : national;
    if (mode == 1) {
        dlg.Value(tradetable::kProduct).text = row.TradeProduct;
        dlg.Value(tradetable::kSum1).real = row.TradeSum1;
        dlg.Value(tradetable::kSum2).real = row.TradeSum2;
    }
    const bool noData = table.GetMode() == 1;
    if (noData) cur2 = -1;
    dlg.onShown = [&](CRowDlg& d) {
        d.SendDlgItemMessage(tradetable::kProduct, EM_LIMITTEXT, 70, 0);
        for (int id : {tradetable::kCur1, tradetable::kCur2}) {
            for (int code : {974, 933}) {
                const LRESULT at = d.SendDlgItemMessage(
                    id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(CurrencyText(code).GetString()));
                d.SendDlgItemMessage(id, CB_SETITEMDATA, static_cast<WPARAM>(at), code);
            }
            // Both lists can be changed only when the table was created with a non-zero
            // denomination.
            if (CWnd* w = d.GetDlgItem(id)) w->EnableWindow(table.Denomination() != 0);
        }
        tradetable::ChooseCode(d, tradetable::kCur1, cur1);
        tradetable::ChooseCode(d, tradetable::kCur2, cur2);
        CString label;
        label.Format("За %d мес. текущего года (тыс. руб.):",
                     static_cast<int>(std::atol(table.GetMonthCount())));
        d.SetDlgItemText(tradetable::kMonthsLabel, label);
        // Must follow the loop above, which may have enabled the current-year list again.
        if (noData)
            for (int id : {tradetable::kSum2, tradetable::kCur2})
                if (CWnd* w = d.GetDlgItem(id)) w->EnableWindow(FALSE);
    };
    dlg.check = [&](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(tradetable::kProduct).text.IsEmpty())
            return {"Введите вид продукции", tradetable::kProduct};
        // Read into the outer variables, so the code after the dialog uses the choice that passed
        // the check.
        cur1 = tradetable::ChosenCode(d, tradetable::kCur1);
        cur2 = noData ? -1 : tradetable::ChosenCode(d, tradetable::kCur2);
        if (cur1 == -1) return {"Введите валюту учета для предыдущего года", tradetable::kCur1};
        if (!noData && cur2 == -1) return {"Введите валюту учета для текущего года", tradetable::kCur2};
        for (const auto& other : table.GetRows()) {
            // The row being edited and the total do not count as other products.
            if (other.get() == &row || other.get() == table.GetRows().back().get()) continue;
            // A row with the same previous-year currency and no current-year one raises no
            // question; it simply takes the new choice. Otherwise any difference in the pair asks
            // once for the whole table, and "no" keeps the dialog from being accepted.
            if (other->TradeCur1 != cur1 || other->TradeCur2 > 0) {
                if (other->TradeCur1 == cur1 && other->TradeCur2 == cur2) continue;
                if (d.MessageBox(
                        "Выбранная валюта учета для предыдущего или текущего года не совпадает с валютой "
                        "других видов продукции.\r\n\r\nПрименить данный выбор для всех видов продукции?",
                        "Предупреждение", MB_YESNO | MB_ICONQUESTION) != IDYES)
                    return {"", tradetable::kCur1, true};
                break;
            }
        }
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    // Carries the chosen pair to every row, the total included, which keeps the table in one pair
    // of currencies.
    for (auto& other : table.GetRows())
        if (other->TradeCur1 != cur1 || other->TradeCur2 != cur2)
            other->TradeCur1 = cur1, other->TradeCur2 = cur2;
    std::snprintf(row.TradeProduct, sizeof row.TradeProduct, "%s",
                  dlg.Value(tradetable::kProduct).text.GetString());
    row.TradeCur1 = cur1;
    row.TradeCur2 = cur2;
    row.TradeSum1 = dlg.Value(tradetable::kSum1).real;
    // Without current-year data the disabled field is ignored and the sum stays 0.
    row.TradeSum2 = noData ? 0 : dlg.Value(tradetable::kSum2).real;
    return true;
}

// Sets the month count and mode on the table only after OK; on cancel both stay. The caller still
// has to inform the host, as AddRow does.
bool AskReportPeriod(CTradeWnd& table) {
    const bool guarantor = table.Flavour() == TableFlavour::Guarantor;
    CRowDlg dlg(kReportPeriodDialog, -1, &table);
    dlg.AddField(tradetable::kMonths, FieldKind::Text, guarantor ? nullptr : std::make_unique<CDigitEdit>());
    dlg.AddField(tradetable::kNoData, FieldKind::Check);
    dlg.icon = guarantor ? MB_ICONINFORMATION : MB_ICONEXCLAMATION;
    // Six months are offered when no count has been set yet.
    dlg.Value(tradetable::kMonths).text =
        table.GetMonthCount().IsEmpty() ? CString("6") : table.GetMonthCount();
    dlg.Value(tradetable::kNoData).number = table.GetMode();
    dlg.onShown = [&table, guarantor](CRowDlg& d) {
        if (guarantor)
            d.SetWindowText("Подтвердите количество месяцев отчетного периода");
        else
            d.SetWindowText("Отчетный период");
        if (table.GetMode() == 1)
            if (CWnd* w = d.GetDlgItem(tradetable::kMonths)) w->EnableWindow(FALSE);
    };
    dlg.check = [](CRowDlg& d) -> CRowDlg::Refusal {
        const CString& months = d.Value(tradetable::kMonths).text;
        if (months.IsEmpty() || std::atol(months) > 12)
            return {"Введите корректное количество месяцев", tradetable::kMonths};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    table.SetMonthCount(dlg.Value(tradetable::kMonths).text);
    // Ticking the box gives mode 1, which also clears any current-year figures already in the
    // table.
    table.SetMode(dlg.Value(tradetable::kNoData).number);
    return true;
}

// The months label is empty because EditTrade writes it with the current count when the dialog
// appears. The height of 60 for the lists includes their dropped part.
orn::res::DialogTemplate TradeDialogTemplate() {
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kTradeDialog, "", 300, 150);
    const WORD no = PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    const DWORD list = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
    t.items = {
        {no, "Static", "Вид продукции:", 0, 7, 7, 200, 8},
        {tradetable::kProduct, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL, 7, 17, 286,
         24},
        {no, "Static", "Валюта учета для предыдущего года:", 0, 7, 49, 140, 8},
        {tradetable::kCur1, "ComboBox", "", list, 150, 47, 143, 60},
        {no, "Static", "Сумма за предыдущий год (тыс. руб.):", 0, 7, 65, 140, 8},
        {tradetable::kSum1, "Edit", "", edit | ES_RIGHT, 150, 63, 80, 12},
        {no, "Static", "Валюта учета для текущего года:", 0, 7, 83, 140, 8},
        {tradetable::kCur2, "ComboBox", "", list, 150, 81, 143, 60},
        {tradetable::kMonthsLabel, "Static", "", 0, 7, 99, 140, 8},
        {tradetable::kSum2, "Edit", "", edit | ES_RIGHT, 150, 97, 80, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 85, 126, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 150, 126, 55, 14},
    };
    return t;
}

// The caption given here is replaced on showing, depending on the flavour.
orn::res::DialogTemplate ReportPeriodDialogTemplate() {
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(kReportPeriodDialog, "Отчетный период", 220, 80);
    const WORD no = PageLayout::kNoId;
    t.items = {
        {no, "Static", "Подтвердите количество месяцев отчетного периода:", 0, 7, 7, 206, 8},
        {no, "Static", "За", 0, 7, 23, 12, 8},
        {tradetable::kMonths, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER, 22, 21, 25,
         12},
        {no, "Static", "месяцев текущего года.", 0, 52, 23, 100, 8},
        {tradetable::kNoData, "Button", "За отчетный период нет данных", WS_TABSTOP | BS_AUTOCHECKBOX, 7, 39,
         200, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 50, 58, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP, 115, 58, 55, 14},
    };
    return t;
}

// Modes 0 and 2 propose the passed months as two digits, such as "05"; mode 1 reads the stored
// count and throws the error text as a CString on failure. Other modes leave months as it was.
void ReadTradeMonths(std::vector<CParam>& params, int mode, CString& months) {
    CString error;
    if (mode == 0 || mode == 2) {
        months.Format("%02d", MonthsPassed());
    } else if (mode == 1 && GetParamValue(params, "QuantityMonth", months, error)) {
        throw error;
    }
}

void SaveTrade(const CTradeWnd& table, bool unreadable, std::vector<CParam>& params, CString& months) {
    CString error, text;
    months = table.GetMonthCount();
    if (SetParamValue(params, "QuantityMonth", months, error)) throw error;
    // The month count is already written by now; only the table parameter is left untouched, so
    // its stored text is not overwritten by the rows held here.
    if (unreadable) return;
    table.Save(text);
    if (SetParamValue(params, "_TableTrade", text, error)) throw error;
}

} // namespace quest
