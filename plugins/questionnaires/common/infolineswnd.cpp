/*
 * Shows the fixed lines of the assets or income table in a grid, takes amounts through a dialog
 * and keeps the totals in step. Amounts stay as text in m_lines: Load fills them, CellText formats
 * them for display, EditRow passes a line to EditInfoLine and then recomputes the totals, and Save
 * turns them back into one text. The assets and income tables meet through CInfoHost, which holds
 * the shared "no data" flag and lets one table reach the other. A date typed over the assets
 * columns is copied to the income table, and a click on the check box clears second amounts in
 * both.
 */
#include "infolineswnd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pagelayout.h"
#include "pluginlib/smallcontrols.h"
#include "rowcells.h"
#include "rowdlg.h"
#include "pluginlib/formtemplate.h"

namespace quest {

namespace infowindow {

const COLORREF kGrey = RGB(192, 192, 192);

// The last two columns are the amounts in each list, whatever the number of columns before them.
// IsDateColumn, CheckColumn and the alignment in GetStyleRowCol count from the end and depend on
// this. Their titles are empty because GetTitle puts the dates there.
std::vector<CTableWndBase::Column> Columns(InfoTable table, int variant) {
    if (table == InfoTable::Assets && variant == 0)
        return {{"Строка балансовой отчетности согласно Постановлению Минфина РБ №111 от 31.10.2011. "
                 "Приложение №1",
                 24, true},
                {"Наименование показателей", 32, true},
                {"", 12},
                {"", 12}};
    if (table == InfoTable::Income && variant == 0)
        return {{"Наименование показателей", 34, true},
                {"№ строки", 24},
                {"Строка балансовой отчетности согласно Постановлению Минфина РБ №111 от 31.10.2011. "
                 "Приложение №2.",
                 24},
                {"", 12},
                {"", 12}};
    return {{"№ строки", 10, true}, {"Наименование показателей", 46, true}, {"", 12}, {"", 12}};
}

// The first of the month.
Date MonthStart(long year, int month) {
    return Date(1, static_cast<unsigned char>(month), year);
}

// A zero date means "not set" and gives an empty text, so no made-up date reaches a title or
// label.
CString InfoDateText(const Date& d) {
    char text[Date::StrSize] = {};
    return d.ToLong() == 0 ? CString() : CString(d.ToStr(text, DATE_DDMMYYYY));
}

// An empty sum stays an empty cell instead of becoming zero. Otherwise the stored "1234567.500" is
// shown as "1,234,567.500"; the separators are for display alone and never go back into the line.
CString AmountCell(const char* sum) {
    if (!sum[0]) return CString();
    char text[64] = {};
    FormatAmount(std::atof(sum), 3, text, sizeof text);
    return text;
}

// Line "013" of the entrepreneur's income holds a percentage, not money. EditInfoLine uses this to
// choose the number of decimals, the unit and the range check.
bool IsShare(const CInfoLinesWnd& t, const sInfoRow& line) {
    return t.Table() == InfoTable::Income && t.Variant() == 1 && std::strcmp(line.NumRow, "013") == 0;
}

} // namespace infowindow

CDmrGXDate::CDmrGXDate(CGXGridCore* grid, UINT id, int value) : CGXEditControl(grid, id), m_value(value) {}

// The date is built only to see whether the constructor throws, and is then dropped. OnEndEditing
// parses the text again to store it.
BOOL CDmrGXDate::OnValidate() {
    CString text;
    GetCurrentText(text);
    try {
        Date checked(text.GetString(), DATE_DDMMYYYY);
    } catch (const DateError&) {
        m_pGrid->SetWarningText("Введена неверная дата. Повторите ввод в формате ДД.ММ.ГГГГ");
        return FALSE;
    }
    return TRUE;
}

CInfoLinesWnd::CInfoLinesWnd(InfoTable table, int variant, CInfoHost* host)
    : CTableWndBase(table == InfoTable::Assets ? "CInfoAssetsWnd" : "CInfoIncomeWnd",
                    table == InfoTable::Assets ? "Сведения об имуществе" : "Сведения о доходах",
                    infowindow::Columns(table, variant), false, variant == 0 ? 57 : 30),
      m_table(table), m_variant(variant), m_host(host) {
    MakeInfoLines(table, variant, m_lines);
    // The default dates depend on the current month. On 10 May 2024 they are 1 January 2024 and 1
    // May 2024. On 15 March 2024 they are 1 July 2023 and 1 March 2024, except that the
    // entrepreneur's income takes 1 January 2024 as its second date.
    const Date today;
    const long year = today.GetYear();
    const int month = today.GetMonth();
    const bool late = month >= 4;
    m_date1 = late ? infowindow::MonthStart(year, 1) : infowindow::MonthStart(year - 1, 7);
    m_date2 = table == InfoTable::Income && variant == 1 && !late ? infowindow::MonthStart(year, 1)
                                                                  : infowindow::MonthStart(year, month);
    // There are two title rows: row 0 carries the dates and row 1 the check box. Data therefore
    // starts at row 2, which is why the styles use row - 2 as the line index.
    m_bDoubleTitle = 1;
}

BOOL CInfoLinesWnd::Create(CWnd* page, UINT id) {
    if (!CTableWndBase::Create(page, id)) return FALSE;
    SetFrozenRows(1, 1);
    RegisterControl(kDateCellControl, new CDmrGXDate(this, kDateCellControl, 1));
    // The count comes from the assets table's report date when the host already has that table,
    // otherwise from today's month. OnEndEditing refreshes it when the assets dates change.
    if (m_table == InfoTable::Income && m_variant == 1) UpdateMonthCount();
    return TRUE;
}

bool CInfoLinesWnd::IsDateColumn(ROWCOL col) const {
    // With four columns this accepts 3 and 4, with five it accepts 4 and 5. Adding to col rather
    // than subtracting from size() avoids unsigned wrap-around.
    return col + 1 >= m_columns.size() && col <= m_columns.size();
}

char* CInfoLinesWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CTableWndBase::GetTitle(row, col, buffer, style);
    if (row == 0 && IsDateColumn(col)) {
        // The last column belongs to the second date and the one before it to the first. A date
        // that is not set leaves the title made by the base class.
        const Date& d = col == CheckColumn() ? m_date2 : m_date1;
        if (d.ToLong() != 0) std::snprintf(buffer, 1024, "%s", infowindow::InfoDateText(d).GetString());
    }
    if (row == 1) {
        buffer[0] = 0;
        // The cell's text is the flag itself, 0 or 1, matching the check box value set in
        // GetStyleRowCol.
        if (col == CheckColumn()) std::snprintf(buffer, 1024, "%d", GetNoDataFlag());
    }
    return buffer;
}

CString CInfoLinesWnd::CellText(size_t index, ROWCOL col) {
    const sInfoRow& r = *m_lines[index];
    // In the organisation's assets list a line without a number is a section heading, so its
    // amount cells stay blank whatever the sums hold.
    const bool section = m_table == InfoTable::Assets && m_variant == 0 && !r.NumRow[0];
    if (m_table == InfoTable::Income && m_variant == 0) {
        switch (col) {
        case 1:
            return r.Caption;
        case 2:
            return r.NumRow;
        case 3:
            return r.Bal;
        case 4:
            return infowindow::AmountCell(r.Sum1);
        case 5:
            return infowindow::AmountCell(r.Sum2);
        default:
            return CString();
        }
    }
    switch (col) {
    case 1:
        // The first column identifies the line by its balance code for an organisation and by its
        // line number for an entrepreneur. EditInfoLine makes the same choice for its code field.
        return m_variant == 0 ? r.Bal : r.NumRow;
    case 2:
        return r.Caption;
    case 3:
        return section ? CString() : infowindow::AmountCell(r.Sum1);
    case 4:
        return section ? CString() : infowindow::AmountCell(r.Sum2);
    default:
        return CString();
    }
}

BOOL CInfoLinesWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL got = CTableWndBase::GetStyleRowCol(row, col, style, mt, type);
    // For type -1 the base's answer is passed on and none of the formatting below is applied.
    if (type == -1) return got;
    if (row == 0 && IsDateColumn(col)) {
        style.SetControl(kDateCellControl);
        style.SetFont(CGXFont().SetWeight(FW_BOLD));
        style.SetReadOnly(FALSE);
    } else if (row == 1 && col == CheckColumn()) {
        style.SetControl(GX_IDS_CTRL_CHECKBOX);
        style.SetChoiceList("Нет данных");
        // The box is drawn from the host's flag and keeps no state of its own, so a redraw is
        // enough to bring it back in line with the flag.
        style.SetValue(GetNoDataFlag() == 1 ? "1" : "0");
        style.SetInterior(RGB(255, 255, 255));
    } else if (row >= 2 && col >= 1 && col <= m_columns.size()) {
        const size_t i = row - 2;
        if (IsInfoLineShaded(m_table, m_variant, i)) style.SetInterior(infowindow::kGrey);
        if (IsInfoLineBold(m_table, m_variant, i)) style.SetFont(CGXFont().SetWeight(FW_BOLD));
        // These are positions in the organisation's assets list. If lines are inserted before them
        // or reordered, the italic moves to other captions unless the numbers change too.
        if (m_table == InfoTable::Assets && m_variant == 0 && (i == 35 || i == 36) && col == 2)
            style.SetFont(CGXFont().SetItalic(TRUE));
        const bool amount = col + 1 >= m_columns.size();
        if (amount) style.SetHorizontalAlignment(DT_RIGHT);
        if (m_table == InfoTable::Income && m_variant == 0 && (col == 2 || col == 3))
            style.SetHorizontalAlignment(DT_CENTER);
    }
    if (row >= 2 && !IsWindowEnabled()) style.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    return TRUE;
}

BOOL CInfoLinesWnd::IsValidPosForButton(ROWCOL row, ROWCOL col) {
    if (!CTableWndBase::IsValidPosForButton(row, col)) return FALSE;
    const int i = GetValidDataIndexForRow(row);
    // The index can be negative for a row without data, so it is tested before the cast to an
    // unsigned type.
    return i >= 0 && IsInfoLineEditable(m_table, m_variant, static_cast<size_t>(i));
}

BOOL CInfoLinesWnd::OnStartEditing(ROWCOL row, ROWCOL col) {
    // Only the dates of the titles are typed in place.
    if (row == 0 && IsDateColumn(col)) {
        // OnEndEditing reads the typed text from this control, and without one it leaves the dates
        // alone.
        m_pActiveControl = GetControl(row, col);
        return TRUE;
    }
    return FALSE;
}

BOOL CInfoLinesWnd::OnEndEditing(ROWCOL row, ROWCOL col) {
    // Taken before the base call, so the text can still be read whatever the base does with
    // m_pActiveControl.
    CGXControl* control = m_pActiveControl;
    CTableWndBase::OnEndEditing(row, col);
    if (!control || row != 0 || !IsDateColumn(col)) return TRUE;
    CString text;
    control->GetCurrentText(text);
    try {
        (col == CheckColumn() ? m_date2 : m_date1) = Date(text.GetString(), DATE_DDMMYYYY);
    } catch (const DateError&) {
        return TRUE; // the cell's validation kept it
    }
    // The income lines cover the same dates.
    if (m_table == InfoTable::Assets && m_host) {
        // The copy goes one way: dates typed in the income table stay there, until the next date
        // edit in the assets table overwrites them. The month count is derived from the report
        // date, so it is refreshed before the repaint.
        if (CInfoLinesWnd* income = m_host->InfoIncome()) {
            income->m_date1 = m_date1;
            income->m_date2 = m_date2;
            if (income->m_variant == 1) income->UpdateMonthCount();
            income->Redraw();
        }
    }
    Redraw();
    return TRUE;
}

// The months before the property lines' report date (today without them);
// in January that is still 1, never an empty count.
void CInfoLinesWnd::UpdateMonthCount() {
    const int month =
        m_host && m_host->InfoAssets() ? m_host->InfoAssets()->GetReportDate().GetMonth() : Date().GetMonth();
    // The report date is the first day after the period, so its own month is not counted: 1
    // October gives 9 and 1 May gives 4.
    m_months = month == 1 ? 1 : month - 1;
}

int CInfoLinesWnd::GetNoDataFlag() {
    // The flag belongs to the page, so both tables see the same value. A table without a host
    // behaves as if there were data.
    return m_host ? m_host->NoCurrentYearData() : 0;
}

void CInfoLinesWnd::ApplyNoData(int flag) {
    // The totals are recomputed because the amounts they were summed from are gone. Going back to
    // 0 only repaints: the cleared amounts are not restored and have to be entered again.
    if (flag == 1) {
        ClearSecondSums(m_lines);
        CalcTotals();
    }
    Redraw();
}

// Looks only at the second amounts, the ones ApplyNoData clears. A table filled in for the first
// date alone therefore counts as empty and is not named in the confirmation.
bool CInfoLinesWnd::IsEmpty() const {
    for (const auto& l : m_lines)
        if (l->Sum2[0] && !(m_table == InfoTable::Income && l->Sum2[0] == '0')) return false;
    return true;
}

void CInfoLinesWnd::CalcTotals() {
    if (m_table == InfoTable::Assets)
        CalcInfoTotals(m_lines, m_variant);
    else
        CalcIncomeTotals(m_lines, m_variant);
}

bool CInfoLinesWnd::Load(const char* text, const TableParam& param, CString& error) {
    // The list is rebuilt first so that no amount from an earlier load survives, and so that the
    // reader finds the full list and fills it in place.
    MakeInfoLines(m_table, m_variant, m_lines);
    return MakeVectorFromInfoStr(m_table, m_variant, m_lines, text, param, error);
}

void CInfoLinesWnd::Save(CString& text) {
    MakeStrFromInfoVector(m_lines, GetNoDataFlag(), text);
}

bool CInfoLinesWnd::EditRow(size_t index) {
    // Sections and totals never reach the dialog. A total typed by hand would be lost at the next
    // CalcTotals anyway.
    if (!IsInfoLineEditable(m_table, m_variant, index)) return false;
    EditInfoLine(*m_lines[index], *this);
    CalcTotals();
    return true;
}

BOOL CInfoLinesWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (row != 1 || col != CheckColumn() || !m_host)
        return CTableWndBase::OnLButtonClickedRowCol(row, col, flags, point);
    CInfoLinesWnd* assets = m_host->InfoAssets();
    CInfoLinesWnd* income = m_host->InfoIncome();
    // A reference into the page, so the assignment below changes the flag for both tables.
    int& flag = m_host->NoCurrentYearData();
    // Only the step from 0 to 1 asks, because only it deletes values. HasTrade is tested first, so
    // the trade table is queried only where there is one.
    if (flag == 0 &&
        !ConfirmNoCurrentYear(*this, *m_host, m_host->HasTrade() && m_host->TradeHasCurrentYear())) {
        // The user declined: the flag is unchanged, and the repaint makes the box show that again.
        Redraw();
        return CTableWndBase::OnLButtonClickedRowCol(row, col, flags, point);
    }
    // The flag is switched before the tables are told, because their repaint reads it back through
    // GetNoDataFlag.
    flag = flag == 1 ? 0 : 1;
    if (assets) assets->ApplyNoData(flag);
    if (m_host->HasTrade()) m_host->SetTradeMode(flag);
    if (income) income->ApplyNoData(flag);
    return CTableWndBase::OnLButtonClickedRowCol(row, col, flags, point);
}

bool ConfirmNoCurrentYear(CWnd& grid, CInfoHost& host, bool tradeHasCurrentYear) {
    CString blocks = "Блок(и):\r\n";
    bool named = false;
    if (tradeHasCurrentYear)
        blocks += "\"Структура товарооборота/Виды производимой продукции\"\r\n", named = true;
    if (host.InfoAssets() && !host.InfoAssets()->IsEmpty())
        blocks += "\"Сведения об имуществе\"\r\n", named = true;
    if (host.InfoIncome() && !host.InfoIncome()->IsEmpty())
        blocks += "\"Сведения о доходах\"\r\n", named = true;
    // With nothing to lose there is no question, and the caller goes on at once.
    if (!named) return true;
    blocks += "содержит(ат) данные за текущий год.\r\n\r\nУдалить информацию по текущему году?";
    // "No" is the default button, so pressing Enter without reading keeps the data.
    return grid.MessageBox(blocks, "Подтверждение", MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) == IDYES;
}

void CInfoLinesWnd::OnContextMenu(CWnd* wnd, CPoint point) {
    ROWCOL row = GX_INVALID, col = GX_INVALID;
    GetCurrentCell(row, col);
    const int i = RowIndex(row);
    // The lines are fixed: none is added or deleted, only the input lines edited.
    ShowRowMenu(wnd, point, false, i >= 0 && IsInfoLineEditable(m_table, m_variant, static_cast<size_t>(i)),
                false);
}

// ---------------------------------------------------------------- the line dialog

namespace infowindow {

enum {
    kCode = 1192,
    kCaption = 1193,
    kHelp = 1514,
    kFirst = 1145,
    kSecond = 1148,
    kFirstLabel = 1194,
    kSecondLabel = 1197,
    kFirstUnit = 1496,
    kSecondUnit = 1497,
    kNotes = 1591
};
// EditInfoLine hides these notes as a group; their ids must match the static items added in
// LineTemplate.
const int kNoteIds[] = {1591, 1593, 1594, 1595};
// Used in two units: EditInfoLine moves and shrinks windows by 140 pixels, while LineTemplate adds
// half of it, 70 dialog units.
constexpr int kNotesHeight = 140;

} // namespace infowindow

// The line's texts are turned into numbers for the dialog and written back only after OK, so
// cancelling leaves the line untouched.
bool EditInfoLine(sInfoRow& line, CInfoLinesWnd& table) {
    const bool income = table.Table() == InfoTable::Income;
    const bool share = infowindow::IsShare(table, line);
    CRowDlg dlg(income ? kInfoIncomeDialog : kInfoAssetsDialog, 1, &table);
    dlg.AddField(infowindow::kCode, FieldKind::Text);
    dlg.AddField(infowindow::kCaption, FieldKind::Text);
    for (int id : {infowindow::kFirst, infowindow::kSecond}) {
        auto edit = std::make_unique<FloatEditM>();
        // The decimals agree with those written at the end: 2 for the share, 3 for money.
        edit->SetDigits(share ? 3 : 9, share ? 2 : 3);
        dlg.AddField(id, FieldKind::Number, std::move(edit));
    }
    dlg.Value(infowindow::kCode).text = table.Variant() == 0 ? line.Bal : line.NumRow;
    dlg.Value(infowindow::kCaption).text = line.Caption;
    dlg.Value(infowindow::kFirst).real = std::atof(line.Sum1);
    dlg.Value(infowindow::kSecond).real = std::atof(line.Sum2);
    if (share) {
        dlg.refusalCaption = "Сообщение";
        dlg.icon = MB_ICONINFORMATION;
    }
    // Capturing by reference is sound here because DoModal runs, and the callback with it, while
    // these locals still exist.
    dlg.onShown = [&](CRowDlg& d) {
        CString first, second;
        if (income && table.Variant() == 1) {
            first = "За отчетный год:";
            second.Format("За %d месяцев:", table.MonthCount());
        } else {
            first.Format("На %sг.:", infowindow::InfoDateText(table.FirstDate()).GetString());
            second.Format("На %sг.:", infowindow::InfoDateText(table.SecondDate()).GetString());
        }
        d.SetDlgItemText(infowindow::kFirstLabel, first);
        d.SetDlgItemText(infowindow::kSecondLabel, second);
        const char* unit = share ? "%" : table.Units() == 2 ? "(тыс.рублей)" : "(млн.рублей)";
        d.SetDlgItemText(infowindow::kFirstUnit, unit);
        d.SetDlgItemText(infowindow::kSecondUnit, unit);
        // While the "no data" flag is set the second amount cannot be typed, in keeping with
        // ApplyNoData having cleared it.
        if (CWnd* w = d.GetDlgItem(infowindow::kSecond)) w->EnableWindow(table.GetNoDataFlag() != 1);
        // The deferred expenses' line has a help of its own.
        if (CWnd* w = d.GetDlgItem(infowindow::kHelp))
            w->EnableWindow(std::strcmp(line.Caption, "Расходы будущих периодов") == 0);
        // The income template is built with the notes, so for the other income lines they are
        // hidden, and the buttons and the bottom edge move up by the same height to close the gap.
        if (income && !(table.Variant() == 1 && std::strcmp(line.NumRow, "011") == 0)) {
            // The notes on filling in belong to the revenue line alone.
            for (int id : infowindow::kNoteIds)
                if (CWnd* w = d.GetDlgItem(id)) w->ShowWindow(SW_HIDE);
            for (int id : {IDOK, IDCANCEL})
                if (CWnd* w = d.GetDlgItem(id)) {
                    CRect r;
                    w->GetWindowRect(&r);
                    // MoveWindow places a child in its parent's client coordinates, while
                    // GetWindowRect returns screen coordinates. The dialog itself is moved below
                    // in screen coordinates and needs no conversion.
                    d.ScreenToClient(&r);
                    r.OffsetRect(0, -infowindow::kNotesHeight);
                    w->MoveWindow(&r);
                }
            CRect r;
            d.GetWindowRect(&r);
            d.MoveWindow(r.left, r.top, r.Width(), r.Height() - infowindow::kNotesHeight);
        }
    };
    dlg.onClick = [](CRowDlg& d, int id) {
        if (id == infowindow::kHelp) ShowFieldHelp(&d, kInfoAssetsDialog, id);
    };
    dlg.check = [share](CRowDlg& d) -> CRowDlg::Refusal {
        // Only the share has a range, with 0 and 100 both allowed. Other amounts are not checked
        // here.
        if (share)
            for (int id : {infowindow::kFirst, infowindow::kSecond}) {
                const double v = d.Value(id).real;
                if (v < 0 || v > 100)
                    return {"Введите корректное число процентов, не превышающее 100.00%", infowindow::kFirst};
            }
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    // Zero is stored as an empty text, the same as no value. An entry of 12.5 becomes "12.50" for
    // the share and "12.500" for money.
    SetInfoAmount(line.Sum1, dlg.Value(infowindow::kFirst).real, share ? 2 : 3);
    SetInfoAmount(line.Sum2, dlg.Value(infowindow::kSecond).real, share ? 2 : 3);
    return true;
}

namespace infowindow {

orn::res::DialogTemplate LineTemplate(UINT id, bool notes) {
    const short height = notes ? 110 + kNotesHeight / 2 : 110;
    orn::res::DialogTemplate t = orn::plugin::ModalTemplate(id, "", 300, height);
    const WORD no = PageLayout::kNoId;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    t.items = {
        {no, "Static", "Строка:", 0, 7, 9, 40, 8},
        {kCode, "Edit", "", edit | ES_READONLY, 50, 7, 60, 12},
        {kCaption, "Edit", "", WS_BORDER | ES_MULTILINE | ES_READONLY, 7, 23, 286, 24},
        {kFirstLabel, "Static", "", 0, 7, 55, 90, 8},
        {kFirst, "Edit", "", edit | ES_RIGHT, 100, 53, 90, 12},
        {kFirstUnit, "Static", "", 0, 195, 55, 60, 8},
        {kSecondLabel, "Static", "", 0, 7, 71, 90, 8},
        {kSecond, "Edit", "", edit | ES_RIGHT, 100, 69, 90, 12},
        {kSecondUnit, "Static", "", 0, 195, 71, 60, 8},
    };
    // The buttons sit at y, below whatever comes before them. Without notes that is 90 in a height
    // of 110; with notes y becomes 160 in a height of 180.
    short y = 90;
    if (notes) {
        t.items.push_back({kNotes, "Static", "Примечания по заполнению:", 0, 7, y, 286, 8});
        t.items.push_back({1593, "Static", "- выручка указывается за вычетом НДС;", 0, 7,
                           static_cast<short>(y + 12), 286, 8});
        t.items.push_back({1594, "Static", "- для ИП на упрощенной системе - за вычетом налога;", 0, 7,
                           static_cast<short>(y + 24), 286, 8});
        t.items.push_back(
            {1595, "Static", "- без учета прочих поступлений.", 0, 7, static_cast<short>(y + 36), 286, 8});
        y = static_cast<short>(y + kNotesHeight / 2);
    } else {
        // Created disabled; EditInfoLine enables it in onShown for the one caption that has a help
        // text.
        t.items.push_back({kHelp, "Button", "?", WS_TABSTOP | WS_DISABLED, 260, 53, 14, 12});
    }
    t.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 85, y, 55, 14});
    t.items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP, 150, y, 55, 14});
    return t;
}

} // namespace infowindow

orn::res::DialogTemplate InfoAssetsDialogTemplate() {
    return infowindow::LineTemplate(kInfoAssetsDialog, false);
}

orn::res::DialogTemplate InfoIncomeDialogTemplate() {
    return infowindow::LineTemplate(kInfoIncomeDialog, true);
}

} // namespace quest
