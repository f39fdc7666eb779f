/*
 * Implements two grids over contract rows and the dialog that hosts the second one. CTMCGrid shows
 * a contract list in one of two modes: kind 0 leaves just the report-date value editable, while
 * kind 1 lets rows be added, deleted and edited in full. Both grids are virtual: GetString builds
 * cell text from the row vector on request, and OnEndEditing writes the typed text back to it.
 * CCorrectSumDlg owns the rows and totals that CCorrectSumGrid reads, converts them to roubles
 * through the rate table, and accepts OK once the total on the report date no longer exceeds the
 * available sum. Init must run on a grid before use, since it attaches the window and registers
 * the cell controls that the styles refer to by id.
 */
#include "grids.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appcheck.h"
#include "controls/mirandel/gridcells.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "waitcursor.h"

namespace gorvantle {

using orn::appframe::CAppGrid;
using namespace orn::appframe;

namespace {

constexpr COLORREF kReadOnlyBack = RGB(207, 208, 218);
constexpr UINT kAddCommand = 32771, kDeleteCommand = 32772;
// These texts are compared with a row's Currency as whole strings. They follow the "code (ISO)
// name" layout in which CTMCGrid::Init builds its currency list, so a change to that layout or to
// the dictionary name breaks the match.
constexpr const char* kOldRouble = "974 (BYR) Белорусский рубль";
constexpr const char* kNewRouble = "933 (BYN) Белорусский рубль";

// The buffer must hold at least 1024 bytes. Longer text is cut to 1023 characters plus the
// terminator, and a null pointer gives an empty string.
char* Put(char* buffer, const char* text) {
    std::snprintf(buffer, 1024, "%s", text ? text : "");
    return buffer;
}

CString MoneyShown(const Money& m) {
    char text[Money::StrSize] = {};
    return m.ToStr(text);
}

// A zero date means "not entered" and is shown as an empty cell.
CString DateShown(const Date& d) {
    if (d.ToLong() == 0) return CString();
    char text[Date::StrSize] = {};
    return d.ToStr(text, sizeof text, Date::GetFormat());
}

// Spaces and commas count as digit grouping and are dropped, so "1 234,567.50" becomes 1234567.5.
// The fraction must therefore follow a point. Text with no leading number gives 0.
double NumberOf(const CString& text) {
    CString number = text;
    number.Remove(' ');
    number.Remove(',');
    return std::atof(number);
}

// The date control of the other creditors' contracts: a date before the
// statement's report date, in the default layout.
class CContractDateEdit : public CGXDateEdit {
public:
    // The grid goes to the base class and is also kept under its own type, because the check needs
    // ReportDate. The pointer is not owned.
    CContractDateEdit(CTMCGrid* grid, UINT id) : CGXDateEdit(grid, id), m_owner(grid) {}
    // Two refusals, each with its own message: text that does not parse as a date, and a date that
    // is not earlier than the report date. The comparison is strict: with a report date of
    // 01.04.2021, 31.03.2021 passes and 01.04.2021 is refused.
    BOOL OnValidate() override {
        CString text;
        CGXMaskControl::GetValue(text);
        ConvertControlTextToValue(text);
        Date date(0L);
        try {
            date = Date(text.GetString(), Date::Format);
        } catch (const DateError&) {
            m_owner->MessageBox("Введена неверная дата. Повторите ввод в формате ДД.ММ.ГГГГ.",
                                "Предупреждение", MB_OK | MB_ICONWARNING);
            return FALSE;
        }
        if (!(date < m_owner->ReportDate())) {
            m_owner->MessageBox(
                "Введена неверная дата. Необходимо ввести информацию по договорам, заключенным с "
                "иными кредиторами/банками\nи действующим на 01 число текущего месяца.",
                "Предупреждение", MB_OK | MB_ICONWARNING);
            return FALSE;
        }
        return TRUE;
    }

private:
    CTMCGrid* m_owner;
};

// The pledgee: a bank of the dictionary chosen from the list, or any
// creditor's name typed into the edit box. Backspace, Space and Delete edit
// the typed text rather than search or clear the list.
class CPledgeeComboWnd : public GXComboBoxWnd {
public:
    CPledgeeComboWnd(CGXGridCore* grid, UINT id)
        : GXComboBoxWnd(grid, id, WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL) {}
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override {
        // The call names CGXComboBoxWnd to step over the key handling of GXComboBoxWnd, the direct
        // base.
        if (key == VK_BACK || key == VK_SPACE || key == VK_DELETE)
            return CGXComboBoxWnd::OnKeyDown(key, repeat, flags);
        return GXComboBoxWnd::OnKeyDown(key, repeat, flags);
    }
};

// The header rows of the contract tables: row 0 the titles, the column of
// the values on the report date naming that date; row 1 the column numbers.
char* HeaderText(ROWCOL row, ROWCOL col, const std::vector<const char*>& titles, ROWCOL reportCol,
                 const Date& reportDate, int number, char* buffer) {
    if (col == 0) return buffer;
    if (row == 0) {
        if (col == reportCol) {
            std::snprintf(buffer, 1024, "Балансовая стоимость на %s", DateShown(reportDate).GetString());
            return buffer;
        }
        return Put(buffer, col <= titles.size() ? titles[col - 1] : "");
    }
    if (row == 1) std::snprintf(buffer, 1024, "%d", number);
    return buffer;
}

} // namespace

CString ReportDateText(const Date& date) {
    return DateShown(date);
}

// ---------------------------------------------------------------- CTMCGrid

CTMCGrid::CTMCGrid() {
    SetIdMenu(134);
}

// The view is stored before anything else, since the report date and the read-only state depend on
// what the caller supplies here. The choice lists are emptied and rebuilt on each call.
void CTMCGrid::Init(CWnd* dialog, UINT controlId, int kind, const StatementView& view) {
    m_kind = kind;
    m_view = view;
    AttachTo(dialog, controlId, 6);
    // The text control stands for the whole set: if it is already registered, a repeated Init does
    // not create the controls again.
    if (!GetRegisteredControl(kGridTextControl)) {
        RegisterControl(kGridTextControl, new CGXStrEdit(this, kGridTextControl));
        RegisterControl(kGridDateControl, new CContractDateEdit(this, kGridDateControl));
        RegisterControl(kGridMoneyControl, new CGXMoneyEdit(this, kGridMoneyControl));
        // This list has an edit box for free text; the currency list below is a CBS_DROPDOWNLIST,
        // so a currency can only be picked from the dictionary.
        RegisterControl(kGridTypedListControl, new CPledgeeComboWnd(this, kGridTypedListControl));
        RegisterControl(kGridListControl,
                        new GXComboBoxWnd(this, kGridListControl, WS_VSCROLL | CBS_DROPDOWNLIST));
    }
    LoadChoiceAnalytics(m_banks, 3, MainConnection, 1);
    LoadChoiceAnalytics(m_currencies, 4, MainConnection, 1);
    m_bankChoice.Empty();
    m_currencyChoice.Empty();
    // The mode decides how a bank is identified in the list: by its BIC or by its numeric code.
    // The chosen line is stored in the row as text.
    const bool iban = GetGlobalData()->IbanMode == 1;
    for (const sChoiceAnalytic& b : m_banks) {
        CString line;
        if (iban)
            line.Format("%s - %s", CBankDict::GetBICByDate(b.AnalyticCode).c_str(), b.AnalyticName);
        else
            line.Format("%d - %s", static_cast<int>(b.AnalyticCode), b.AnalyticName);
        // Each choice ends with a line break, which is what separates the entries of a grid choice
        // list.
        m_bankChoice += line + "\r\n";
    }
    for (const sChoiceAnalytic& c : m_currencies) {
        CString line;
        line.Format("%d (%s) %s", static_cast<int>(c.AnalyticCode), c.Measure, c.AnalyticName);
        m_currencyChoice += line + "\r\n";
    }
    const int widths[] = {15, 10, 20, 20, 20, 25};
    for (ROWCOL c = 1; c <= 6; ++c)
        SetWidthColumn(c, widths[c - 1]);
    SetDoubleTitleCol(1, 6, FALSE);
    SetRowHeight(0, 0, 35);
    HideCols(0, 0);
    if (m_kind == 0) HideCols(3, 3);
    // Row 2 is the first contract; with no contracts the last existing row is header row 1.
    SetCurrentCell(m_rows.empty() ? 1 : 2, 1);
    Redraw();
}

CString CTMCGrid::GetClassNameA() {
    return CString("CGorvantle\\TMCGrid") + LayoutSuffix(m_controlId);
}

char* CTMCGrid::GetTitleWnd(char* buffer) {
    return Put(buffer, "Список ТМЦ");
}

char* CTMCGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    // The bank's table skips its hidden pledgee column in the numbers.
    const int number = m_kind == 0 && col > 3 ? static_cast<int>(col) - 1 : static_cast<int>(col);
    return HeaderText(row, col,
                      {"№ договора", "Дата договора", "Наименование залогодержателя",
                       "Балансовая (базовая) стоимость по договору", "", "Валюта"},
                      5, ReportDate(), number, buffer);
}

char* CTMCGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    // Grid row 2 is m_rows[0]. The row < 2 test must come first, because row is unsigned and row -
    // 2 would wrap round for the header rows.
    if (row < 2 || row - 2 >= m_rows.size()) return buffer;
    const sContractRow& r = m_rows[row - 2];
    switch (col) {
    case 1:
        return Put(buffer, r.Number);
    case 2:
        // Kind 1 edits this cell in the date control, so the text is bare digits: 5 March 2021
        // gives "05032021". An empty date falls through to the common branch and yields an empty
        // string.
        if (m_kind == 1 && r.DateDog.ToLong() != 0) {
            std::snprintf(buffer, 1024, "%02d%02d%4ld", r.DateDog.GetDay(), r.DateDog.GetMonth(),
                          r.DateDog.GetYear());
            return buffer;
        }
        return Put(buffer, DateShown(r.DateDog));
    case 3:
        return Put(buffer, r.Pledgee);
    case 4:
        // Read-only amounts are shown as formatted text, editable ones as a plain number for the
        // money cell. The choice has to agree with the money test in GetStyleRowCol.
        if (m_kind == 0) return Put(buffer, MoneyShown(r.BaseValue));
        std::snprintf(buffer, 1024, "%lf", r.BaseValue.ToDouble());
        return buffer;
    case 5:
        std::snprintf(buffer, 1024, "%lf", r.ReportValue.ToDouble());
        return buffer;
    case 6:
        return Put(buffer, r.Currency);
    default:
        return buffer;
    }
    (void)style;
}

BOOL CTMCGrid::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL rc = CAppGrid::GetStyleRowCol(row, col, style, mt, type);
    // For type -1 the base answer is returned untouched and no cell styling is added.
    if (type == -1) return rc;
    if (IsTitle(row, col)) {
        style.SetHorizontalAlignment(DT_CENTER).SetFont(CGXFont().SetWeight(400));
        return TRUE;
    }
    if (row < 2) return TRUE;
    // Column 4 is an editable amount just for kind 1. With kind 0 it takes the grey read-only look
    // in the next branch, in step with IsEditable.
    const bool money = col == 5 || (col == 4 && m_kind == 1);
    if (money) {
        MoneyCell(style);
    } else if (m_kind == 0) {
        style.SetInterior(kReadOnlyBack)
            .SetHorizontalAlignment(col == 2   ? DT_CENTER
                                    : col == 4 ? DT_RIGHT
                                               : DT_LEFT);
    } else if (col == 1) {
        style.SetControl(kGridTextControl).SetMaxLength(40);
    } else if (col == 2) {
        style.SetControl(kGridDateControl);
    } else if (col == 3) {
        style.SetControl(kGridTypedListControl).SetChoiceList(m_bankChoice).SetHorizontalAlignment(DT_LEFT);
    } else if (col == 6) {
        style.SetControl(kGridListControl)
            .SetChoiceList(m_currencyChoice)
            .SetHorizontalAlignment(DT_LEFT)
            .SetVerticalAlignment(DT_VCENTER);
    }
    if (m_kind == 1 && (col == 1 || col == 2))
        style.SetFont(CGXFont().SetFaceName("MS Sans Serif").SetSize(8).SetWeight(400))
            .SetVerticalAlignment(DT_VCENTER);
    return TRUE;
}

// Returns the index of the last row, not the number of contracts: three contracts occupy rows 2 to
// 4, so the result is 4.
ROWCOL CTMCGrid::GetRowCount() {
    return static_cast<ROWCOL>(m_rows.size()) + 1;
}

bool CTMCGrid::IsEditable(ROWCOL row, ROWCOL col) {
    if (row < 2 || row - 2 >= m_rows.size()) return false;
    return m_kind == 0 ? col == 5 : col >= 1 && col <= 6;
}

// The typed text is stored in the row before the base class finishes the edit. While DeleteRows
// runs, nothing is stored, because the cell being closed may belong to a row about to go.
BOOL CTMCGrid::OnEndEditing(ROWCOL row, ROWCOL col) {
    // A date its control refused leaves the row as it was.
    if (TakeRefused() || m_deleting || row < 2 || row - 2 >= m_rows.size() || (m_kind == 0 && col != 5))
        return CBaseGridWnd::OnEndEditing(row, col);
    const CString text = ActiveText(row, col);
    sContractRow& r = m_rows[row - 2];
    bool amounts = false;
    switch (col) {
    case 1:
        r.Number = text;
        break;
    case 2:
        // If the text does not parse, the assignment never happens and the row keeps its former
        // date; the failure is logged and shown.
        try {
            r.DateDog = Date(text.GetString(), Date::Format);
        } catch (const DateError&) {
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), "CTMCGrid::OnEndEditing",
                                "Ошибка при преобразовании параметра в тип Date");
            MessageBox("Введена неверная дата.", "Ошибка", MB_OK | MB_ICONERROR);
        }
        break;
    case 3:
        r.Pledgee = text;
        break;
    case 4:
        // Entering the contract value also overwrites the value on the report date. Column 5 can
        // then be changed on its own without touching column 4.
        r.BaseValue = r.ReportValue = Money(NumberOf(text));
        amounts = true;
        break;
    case 5:
        r.ReportValue = Money(NumberOf(text));
        amounts = true;
        break;
    case 6:
        r.Currency = text;
        amounts = true;
        break;
    default:
        break;
    }
    if (amounts) {
        // The spelled-out sum depends on both amount and currency, so a change of either rebuilds
        // it. Without a recognised currency the old text stays; once one is chosen in column 6, it
        // is built from the report value.
        const CString iso = IsoOf(r.Currency);
        if (!iso.IsEmpty()) r.Spell = SpellIn(col == 4 ? r.BaseValue : r.ReportValue, iso);
    }
    const BOOL rc = CBaseGridWnd::OnEndEditing(row, col);
    // The whole row is repainted because an edit in column 4 also changes column 5.
    RedrawRowCol(CGXRange(row, 1, row, 6));
    return rc;
}

void CTMCGrid::AddRow() {
    if (m_kind != 1 || IsReadOnly()) return;
    // The open cell is stored first, so that the check below sees what the user has just typed.
    if (IsActiveCurrentCell()) TransferCurrentCell();
    // One incomplete contract anywhere in the list blocks a new one. Amounts are not part of the
    // check, just number, date, pledgee and currency.
    for (const sContractRow& r : m_rows)
        if (r.Number.IsEmpty() || r.DateDog.ToLong() == 0 || r.Pledgee.IsEmpty() || r.Currency.IsEmpty()) {
            MessageBox("Невозможно добавить новый договор, т.к. не завершено редактирование предыдущего",
                       "Предупреждение", MB_OK | MB_ICONWARNING);
            return;
        }
    m_rows.emplace_back();
    Redraw();
}

void CTMCGrid::DeleteRows() {
    if (m_kind != 1 || IsReadOnly() || m_rows.empty()) return;
    ROWCOL curRow = 0, curCol = 0;
    if (!GetCurrentCell(curRow, curCol)) return;
    CRowColArray selected;
    GetSelectedRows(selected);
    std::vector<ROWCOL> numbers;
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        const ROWCOL n = selected[i];
        // Header rows and rows outside the list are dropped from the selection, and the rest
        // become indexes into m_rows.
        if (n >= 2 && n - 2 < m_rows.size()) numbers.push_back(n - 2);
    }
    if (numbers.empty()) return;
    CString question;
    if (numbers.size() == 1)
        question.Format("Вы действительно хотите удалить из списка договор с номером %s ?",
                        m_rows[numbers[0]].Number.GetString());
    else
        question.Format("Вы действительно хотите удалить %d строк(и) из списка?",
                        static_cast<int>(numbers.size()));
    // "No" is the default button, so pressing Enter by habit deletes nothing.
    if (MessageBox(question, "Подтверждение", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) return;
    orn::plug::WaitCursor wait;
    // The flag must be set before the open cell is closed, since closing can call OnEndEditing,
    // and cleared only after the redraw.
    m_deleting = true;
    if (IsActiveCurrentCell()) TransferCurrentCell(FALSE);
    for (size_t i = 0; i < numbers.size(); ++i) {
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(numbers[i]));
        // Each erase moves the later rows up, so the pending indexes above it drop by one. For 1
        // and 3: after erasing 1, the 3 becomes 2, which is where that row now stands.
        for (size_t j = i + 1; j < numbers.size(); ++j)
            if (numbers[j] >= numbers[i]) --numbers[j];
    }
    ClearSelection();
    const ROWCOL last = static_cast<ROWCOL>(m_rows.size()) + 1;
    // If the cursor stood below the shortened list, it moves to the last remaining row, or to
    // header row 1 when the list is empty.
    if (curRow > last) curRow = last;
    SetCurrentCell(curRow, curCol);
    Redraw();
    m_deleting = false;
}

void CTMCGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (IsReadOnly()) return;
    if (key == VK_INSERT || key == VK_DELETE) {
        // Both keys are consumed for kind 0 as well, where they do nothing. In the read-only state
        // no key gets as far as the base class.
        if (m_kind == 1) key == VK_INSERT ? AddRow() : DeleteRows();
        return;
    }
    CAppGrid::OnKeyDown(key, repeat, flags);
}

BOOL CTMCGrid::OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    // Returning TRUE here without calling the base class treats the click as handled, so the add
    // and delete menu is not offered where rows cannot change.
    if (m_kind != 1 || IsReadOnly()) return TRUE;
    return CBaseGridWnd::OnRButtonClickedRowCol(row, col, flags, point);
}

BOOL CTMCGrid::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kAddCommand:
        AddRow();
        return TRUE;
    case kDeleteCommand:
        DeleteRows();
        return TRUE;
    default:
        return CAppGrid::OnCommand(wParam, lParam);
    }
}

// ---------------------------------------------------------------- correction

CCorrectSumDlg::CCorrectSumDlg(const std::vector<sContractRow>& rows, const Date& reportDate,
                               const Money& available, const StatementView& view, CWnd* parent)
    : CDialog(139, parent), m_rows(rows), m_reportDate(reportDate), m_available(available), m_view(view),
      m_grid(*this) {
    // Collects the distinct foreign currencies in order of first appearance. Roubles are left out
    // because the grid has a separate rouble row. Currencies cannot be edited in this dialog, so
    // collecting them once is enough.
    for (const sContractRow& r : m_rows)
        if (r.Currency != kOldRouble && r.Currency != kNewRouble &&
            std::find(m_currencies.begin(), m_currencies.end(), r.Currency) == m_currencies.end())
            m_currencies.push_back(r.Currency);
}

CString CCorrectSumDlg::RoubleText() const {
    return m_view.denominated ? kNewRouble : kOldRouble;
}

void CCorrectSumDlg::ComputeTotals() {
    m_totalBase = m_totalReport = Money(0.0);
    for (const sContractRow& r : m_rows) {
        const sCurrencyRate* rate = RateOf(*m_view.rates, IsoOf(r.Currency));
        if (!rate || rate->Q == 0) continue;
        m_totalBase += r.BaseValue * rate->Course / rate->Q;
        m_totalReport += r.ReportValue * rate->Course / rate->Q;
    }
    if (!m_view.denominated) {
        m_totalBase = WholeUnits(m_totalBase);
        m_totalReport = WholeUnits(m_totalReport);
    }
}

// Uses the stored report total, so ComputeTotals must run first. A negative result is the amount
// by which the contracts exceed the available sum.
Money CCorrectSumDlg::Remainder() const {
    const Money rest = m_available - m_totalReport;
    return m_view.denominated ? rest : WholeUnits(rest);
}

// The inverse of the conversion in ComputeTotals: 7 roubles at 3.5 per 100 units give 7 * 100 /
// 3.5 = 200. With no rate or a zero course it returns false and leaves out unchanged.
bool CCorrectSumDlg::InCurrency(const Money& roubles, const CString& currencyText, Money& out) const {
    const sCurrencyRate* rate = RateOf(*m_view.rates, IsoOf(currencyText));
    if (!rate || rate->Course == 0) return false;
    out = roubles * rate->Q / rate->Course;
    return true;
}

void CCorrectSumDlg::UpdateState() {
    ComputeTotals();
    // A remainder of exactly zero is acceptable and keeps the button enabled.
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(CompareWithZero(Remainder().ToDouble()) >= 0);
}

BOOL CCorrectSumDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid.Init(this, 1058);
    UpdateState();
    return TRUE;
}

void CCorrectSumDlg::OnOK() {
    CWnd* focus = GetFocus();
    const bool modifier = (::GetKeyState(VK_CONTROL) < 0) || (::GetKeyState(VK_MENU) < 0);
    // Enter reaches OnOK from whichever control has the focus. Unless the focus is on the OK
    // button, or Ctrl or Alt is held, it just moves to the next control, so Enter in the middle of
    // editing does not close the dialog.
    if (!modifier && (!focus || focus->GetDlgCtrlID() != IDOK)) {
        NextDlgCtrl();
        return;
    }
    // The open cell is stored and the totals are recomputed before the final test, because the
    // button state may predate the last typed value. If the sum is still exceeded, the dialog
    // stays open.
    if (m_grid.IsActiveCurrentCell()) m_grid.TransferCurrentCell();
    ComputeTotals();
    if (CompareWithZero(Remainder().ToDouble()) < 0) return;
    EndDialog(IDOK);
}

void CCorrectSumGrid::Init(CWnd* dialog, UINT controlId) {
    AttachTo(dialog, controlId, 5);
    if (!GetRegisteredControl(kGridMoneyControl))
        RegisterControl(kGridMoneyControl, new CGXMoneyEdit(this, kGridMoneyControl));
    const int widths[] = {15, 10, 20, 20, 25};
    for (ROWCOL c = 1; c <= 5; ++c)
        SetWidthColumn(c, widths[c - 1]);
    SetDoubleTitleCol(1, 5, FALSE);
    SetRowHeight(0, 0, 35);
    HideCols(0, 0);
    // The layout below the contracts is fixed here once; it holds because neither the rows nor the
    // currencies change in number while the dialog is open. With three contracts, row 5 is the
    // total and rows from 6 on have their first three columns merged for the long labels.
    const ROWCOL n = static_cast<ROWCOL>(m_dialog.m_rows.size());
    SetCoveredCellsRowCol(n + 2, 1, n + 2, 2);
    SetRowHeight(n + 3, n + 3, 30);
    for (ROWCOL r = n + 3; r <= GetRowCount(); ++r)
        SetCoveredCellsRowCol(r, 1, r, 3);
    Redraw();
    SetCurrentCell(2, 1);
}

CString CCorrectSumGrid::GetClassNameA() {
    return CString("CGorvantle\\CCorrectSumGrid") + LayoutSuffix(m_controlId);
}

char* CCorrectSumGrid::GetTitleWnd(char* buffer) {
    return Put(buffer, "Корректировка сумм");
}

char* CCorrectSumGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    return HeaderText(
        row, col, {"№ договора", "Дата договора", "Балансовая (базовая) стоимость по договору", "", "Валюта"},
        4, m_dialog.m_reportDate, static_cast<int>(col), buffer);
}

// Index of the last row: two header rows, the contracts, the total, the rouble minimum and one row
// per foreign currency. Three contracts and two currencies give 3 + 2 + 3 = 8.
ROWCOL CCorrectSumGrid::GetRowCount() {
    return static_cast<ROWCOL>(m_dialog.m_rows.size() + m_dialog.m_currencies.size()) + 3;
}

bool CCorrectSumGrid::IsEditable(ROWCOL row, ROWCOL col) {
    return col == 4 && row >= 2 && row - 2 < m_dialog.m_rows.size();
}

char* CCorrectSumGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const size_t n = m_dialog.m_rows.size();
    if (row < 2) return buffer;
    const size_t index = row - 2;
    if (index < n) {
        const sContractRow& r = m_dialog.m_rows[index];
        switch (col) {
        case 1:
            return Put(buffer, r.Number);
        case 2:
            return Put(buffer, DateShown(r.DateDog));
        case 3:
            return Put(buffer, MoneyShown(r.BaseValue));
        case 4:
            std::snprintf(buffer, 1024, "%lf", r.ReportValue.ToDouble());
            return buffer;
        case 5:
            return Put(buffer, r.Currency);
        default:
            return buffer;
        }
    }
    if (index == n) { // the total row
        if (col == 1) return Put(buffer, "Итого:");
        if (col == 3 || col == 4) {
            m_dialog.ComputeTotals();
            return Put(buffer, MoneyShown(col == 3 ? m_dialog.m_totalBase : m_dialog.m_totalReport));
        }
        if (col == 5) return Put(buffer, m_dialog.RoubleText());
        return buffer;
    }
    const bool minimum = index == n + 1;
    // With three contracts, row 7 has index 5, and 5 - 3 - 2 = 0 selects the first foreign
    // currency.
    const CString currency = minimum ? m_dialog.RoubleText() : m_dialog.m_currencies[index - n - 2];
    if (col == 1)
        return Put(buffer,
                   minimum ? "Минимальная сумма, на которую следует выполнить корректировку в белорусских "
                             "рублях: "
                           : "Эквивалент в валюте: ");
    if (col == 5) return Put(buffer, currency);
    if (col != 4) return buffer;
    // Drawing this cell recomputes the totals and also sets the OK button, in the same way as
    // UpdateState.
    m_dialog.ComputeTotals();
    const Money rest = m_dialog.Remainder();
    const bool negative = CompareWithZero(rest.ToDouble()) < 0;
    if (CWnd* ok = m_dialog.GetDlgItem(IDOK)) ok->EnableWindow(!negative);
    if (!negative) return Put(buffer, "0.00");
    style.SetFont(CGXFont().SetWeight(700)).SetTextColor(RGB(255, 0, 0));
    // The same excess is restated in each currency, so these rows are alternatives and not parts
    // of a sum. With 1000 available and 1200 in contracts the rouble row shows -200, and a
    // currency at 2.5 per unit shows -80.
    Money shown(0.0);
    if (!m_dialog.InCurrency(rest, currency, shown)) return Put(buffer, "0.00");
    return Put(buffer, MoneyShown(shown));
}

BOOL CCorrectSumGrid::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL rc = CAppGrid::GetStyleRowCol(row, col, style, mt, type);
    if (type == -1) return rc;
    if (IsTitle(row, col)) {
        style.SetHorizontalAlignment(DT_CENTER).SetFont(CGXFont().SetWeight(400));
        return TRUE;
    }
    const size_t n = m_dialog.m_rows.size();
    if (row < 2) return TRUE;
    const size_t index = row - 2;
    if (index < n) {
        if (col == 4)
            MoneyCell(style);
        else
            style.SetInterior(kReadOnlyBack)
                .SetHorizontalAlignment(col == 2   ? DT_CENTER
                                        : col == 3 ? DT_RIGHT
                                                   : DT_LEFT);
    } else if (index == n) {
        style.SetInterior(RGB(200, 255, 255))
            .SetHorizontalAlignment(col == 3 || col == 4 ? DT_RIGHT : DT_LEFT);
    } else {
        // These rows hold the rouble minimum and its currency equivalents; labels and amounts are
        // set to the right, the currency name to the left.
        style.SetInterior(RGB(255, 220, 255)).SetHorizontalAlignment(col == 5 ? DT_LEFT : DT_RIGHT);
    }
    return TRUE;
}

BOOL CCorrectSumGrid::OnEndEditing(ROWCOL row, ROWCOL col) {
    // IsEditable also guards the index: the total and correction rows have no entry in m_rows.
    if (IsEditable(row, col)) m_dialog.m_rows[row - 2].ReportValue = Money(NumberOf(ActiveText(row, col)));
    const BOOL rc = CBaseGridWnd::OnEndEditing(row, col);
    m_dialog.UpdateState();
    // One changed amount affects the total and all the correction rows, so the whole grid is
    // repainted.
    Redraw();
    return rc;
}

} // namespace gorvantle
