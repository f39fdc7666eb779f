/*
 * Shows and edits a single date, amount and currency as one grid row. SetRow or Create supplies
 * the row held in m_row, GetString turns its fields into cell text and style, and StoreCell parses
 * text back into the same fields. CanEditCell is the common gate for starting an edit and for
 * storing one. PreTranslateMessage moves Enter along the columns and hands Tab to the page's other
 * controls.
 */
#include "balancetable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/mirandel/gridcells.h"
#include "core/ostrevan/globaldata.h"
#include "incometable.h"
#include "pluginlib/checkmsg.h"
#include "platform/grid/gxdefs.h"

namespace faldoric {

namespace {

// The cells' own controls, registered under the names' string numbers.
constexpr WORD kMoneyCell = 27;
constexpr WORD kCurrencyCell = 32;
constexpr UINT kGridControl = 1592;

} // namespace

// Takes eight characters as DDMMYYYY without separators: "05032021" gives day 5, month 3, year
// 2021. Any other length, a year below 1900 or a DateError from Date yields 1 January 1900, so
// "05.03.2021" with its dots falls back too.
Date BalanceDate(const CString& digits) {
    if (digits.GetLength() == 8) {
        const int day = std::atoi(digits.Left(2)), month = std::atoi(digits.Mid(2, 2)),
                  year = std::atoi(digits.Mid(4));
        if (year >= 1900) {
            try {
                return Date(static_cast<unsigned char>(day), static_cast<unsigned char>(month), year);
            } catch (const DateError&) {
            }
        }
    }
    return Date(1, 1, 1900);
}

CBalanceWnd::CBalanceWnd() {
    // The titles, CellText, CanEditCell and the wrap on Enter all assume these three columns:
    // date, amount, currency.
    m_nColCount = 3;
    SetIdMenu(0);
}

CBalanceWnd::~CBalanceWnd() = default;

BOOL CBalanceWnd::Create(CWnd* page, UINT, int currencyChoosable) {
    m_currencyChoosable = currencyChoosable;
    m_page = page;
    if (!CStdGridWnd::Create(page, kGridControl)) return FALSE;
    // Registered only when the number is still free, so an existing control is not replaced.
    if (!GetRegisteredControl(kMoneyCell)) RegisterControl(kMoneyCell, new CGXMoneyEdit(this, kMoneyCell));
    if (!GetRegisteredControl(kCurrencyCell))
        RegisterControl(kCurrencyCell, new GXComboBoxWnd(this, kCurrencyCell, CBS_DROPDOWNLIST | WS_VSCROLL));
    m_choices = CurrencyText(974) + "\r\n" + CurrencyText(933) + "\r\n";
    SetWidthColumn(1, 15);
    SetWidthColumn(2, 45);
    SetWidthColumn(3, 25);
    // A row given through SetRow before the window existed is kept; only a missing one is made
    // here, in the national currency.
    if (!m_row) {
        m_row = std::make_unique<sBalanceRow>();
        m_row->currency = GetGlobalData()->NatCurrency;
    }
    return TRUE;
}

// Replaces the whole row object, so pointers into the old one become invalid. May be called before
// Create, in which case nothing is redrawn.
void CBalanceWnd::SetRow(const Money& amount, const Date& date, int currency) {
    m_row = std::make_unique<sBalanceRow>();
    m_row->amount = amount;
    m_row->date = date;
    m_row->currency = currency;
    if (GetSafeHwnd()) Redraw();
}

char* CBalanceWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Основные виды деятельности");
    return buffer;
}

char* CBalanceWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CStdGridWnd::GetTitle(row, col, buffer, style);
    static const char* const titles[] = {
        "№", "Дата", "Балансовая стоимость активов / стоимость активов (в бел. рублях)", "Валюта"};
    // The bound on col keeps the index inside the four titles; column 0 is the number column.
    if (row == 0 && col <= 3) std::strcpy(buffer, titles[col]);
    return buffer;
}

ROWCOL CBalanceWnd::GetRowCount() {
    return CStdGridWnd::GetRowCount() + (m_row ? 1 : 0);
}

char* CBalanceWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // CellText relies on this: for a zero date it writes nothing and then reads the buffer back.
    buffer[0] = 0;
    if (!m_row || IsTitle(row, col)) return buffer;
    // A cell whose text cannot be made is logged and shown empty.
    if (!orn::checkmsg::Guard("CBalanceWnd::GetString", 0, [&] { return CellText(col, buffer, style); }))
        buffer[0] = 0;
    return buffer;
}

// Needs a buffer of at least 1024 bytes, empty on entry. Returns 1 for every column, since
// GetString takes zero as failure.
int CBalanceWnd::CellText(ROWCOL col, char* buffer, CGXStyle& style) {
    if (col == 1) {
        if (m_row->date.ToLong() != 0) m_row->date.ToStr(buffer, DATE_DDMMYYYY);
        // The mask's places hold the digits alone.
        CString digits = buffer;
        // "05.03.2021" becomes "05032021", the same form BalanceDate reads back.
        digits.Remove('.');
        std::snprintf(buffer, 1024, "%s", digits.GetString());
        style.SetControl(GX_IDS_CTRL_MASKEDIT)
            .SetUserAttribute(GX_IDS_UA_INPUTMASK, "##.##.####")
            .SetUserAttribute(GX_IDS_UA_INPUTPROMPT, "  .  .    ")
            .SetHorizontalAlignment(DT_LEFT);
    } else if (col == 2) {
        std::snprintf(buffer, 1024, "%.2lf", m_row->amount.ToDouble());
        style.SetControl(kMoneyCell)
            .SetUserAttribute(51023, "14 1")
            .SetUserAttribute(51045, ",.")
            .SetUserAttribute(51049, "15")
            .SetUserAttribute(51050, "2")
            .SetHorizontalAlignment(DT_RIGHT);
    } else if (col == 3) {
        std::snprintf(buffer, 1024, "%s", CurrencyText(m_row->currency).GetString());
        if (m_currencyChoosable)
            style.SetControl(kCurrencyCell).SetChoiceList(m_choices);
        else
            style.SetTextColor(::GetSysColor(COLOR_GRAYTEXT)).SetReadOnly(TRUE);
    }
    return 1;
}

BOOL CBalanceWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL result = CStdGridWnd::GetStyleRowCol(row, col, style, mt, type);
    // Done after the base call so that grey overrides the colour it set, when the whole window is
    // disabled.
    if (type != -1 && GetSafeHwnd() && !IsWindowEnabled()) style.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    return result;
}

BOOL CBalanceWnd::SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags) {
    // Read before the base call, which can change whether a cell is being edited.
    const bool editing = IsActiveCurrentCell() != FALSE;
    if (!CStdGridWnd::SetCurrentCell(row, col, flags)) return FALSE;
    // A cell made current is typed into at once, its text selected, so that
    // what is typed takes its place.
    if (!editing && !IsActiveCurrentCell() && CanEditCell(row, col) && ::GetFocus() == GetSafeHwnd() &&
        StartEditing())
        if (CGXControl* control = GetCurrentCellControl())
            if (HWND edit = control->GetHwnd()) ::SendMessage(edit, EM_SETSEL, 0, -1);
    return TRUE;
}

BOOL CBalanceWnd::OnStartEditing(ROWCOL row, ROWCOL col) {
    return CanEditCell(row, col);
}

BOOL CBalanceWnd::CanEditCell(ROWCOL row, ROWCOL col) {
    return m_row && !IsTitle(row, col) && col >= 1 && col <= 3 && !CurrencyLocked(col);
}

// The CanEditCell test also guarantees that m_row exists before it is dereferenced. Spaces and
// commas in an amount count as grouping and are dropped, so "1,234.50" is stored as 1234.50, and
// text without a number as 0. Currency text under eight characters leaves the old code in place.
void CBalanceWnd::StoreCell(ROWCOL row, ROWCOL col, const CString& text) {
    if (!CanEditCell(row, col)) return;
    if (col == 1) {
        m_row->date = BalanceDate(text);
    } else if (col == 2) {
        CString plain = text;
        plain.Remove(' ');
        plain.Remove(',');
        m_row->amount = Money(std::strtod(plain.GetString(), nullptr));
    } else if (col == 3 && text.GetLength() >= 8) {
        // "BYN (933) - ...": the code from the sixth character.
        m_row->currency = std::atoi(text.Mid(5, 3));
    }
    RedrawRowCol(row, col, row, col);
}

BOOL CBalanceWnd::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && (::GetKeyState(VK_CONTROL) & 0x8000) == 0) {
        ROWCOL row = GX_INVALID, col = GX_INVALID;
        if (GetCurrentCell(row, col) && !IsTitle(row, col)) {
            // Enter keeps the cell's text and goes on to the next column.
            if (!TransferCurrentCell(TRUE)) return TRUE;
            // Wraps within the same row: 1 to 2, 2 to 3, 3 back to 1.
            const ROWCOL next = col >= 3 ? 1 : col + 1;
            // Focus must be back on the grid first, because SetCurrentCell starts editing only
            // when the grid itself has it.
            if (::GetFocus() != GetSafeHwnd()) SetFocus();
            SetCurrentCell(row, next);
            return TRUE;
        }
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_TAB && (::GetKeyState(VK_CONTROL) & 0x8000) == 0) {
        // Tab keeps the cell's text and leaves the row for the page's next
        // field (Shift+Tab the one before), not for the next cell.
        if (!TransferCurrentCell(TRUE)) return TRUE;
        const BOOL back = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        // Without a stored page, the window's parent serves as the dialog whose tab order is
        // searched.
        HWND page = m_page ? m_page->GetSafeHwnd() : ::GetParent(GetSafeHwnd());
        HWND next = page ? ::GetNextDlgTabItem(page, GetSafeHwnd(), back) : nullptr;
        // The search can come back to the grid itself when no other control takes Tab; focus then
        // stays put, and the key is still consumed.
        if (next && next != GetSafeHwnd()) ::SetFocus(next);
        return TRUE;
    }
    return CStdGridWnd::PreTranslateMessage(msg);
}

} // namespace faldoric
