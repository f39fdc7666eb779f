#include "paygrid.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "analyticchoice.h"
#include "controls/mirandel/gridcells.h"
#include "listpage.h"
#include "platform/win/window/messages.h"

namespace abernyx {

namespace {

const char* const kRegisterTitles[] = {"Сумма",
                                       "Клиент",
                                       "Адрес",
                                       "Доп. информация",
                                       "Оператор/подразделение",
                                       "Дата платежа",
                                       "Время платежа",
                                       "Номер платежа",
                                       "Документ",
                                       "Дата выдачи",
                                       "Кем выдан",
                                       "Серия, номер",
                                       "Личный номер",
                                       "Счет",
                                       "УНП"};
const char* const kListTitles[] = {"ФИО", "Номер счета", "Сумма к выдаче"};

// The money cell control of the list's amount column.
constexpr WORD kPayGridAmountCell = 2020;
constexpr ROWCOL kPayGridAmountCol = 3;

void PayGridDate(const Date& d, char* buffer) {
    if (d.ToLong() == 0) return;
    std::snprintf(buffer, 1024, "%02d.%02d.%04ld", d.GetDay(), d.GetMonth(), d.GetYear());
}

void PayGridTime(const Date& d, char* buffer) {
    if (d.ToLong() == 0 && d.TimeToLong() == 0) return;
    std::snprintf(buffer, 1024, "%02ld:%02ld:%02ld", d.GetHour(), d.GetMinute(), d.GetSecond());
}

void PayGridText(const CString& text, char* buffer) {
    std::snprintf(buffer, 1024, "%s", text.GetString());
}

// What one column of the register shows of a row.
using RegisterCell = void (*)(const sPayItem& r, const CPlatReestr& page, char* buffer);

template <CString sPayItem::*Field>
void TextCell(const sPayItem& r, const CPlatReestr&, char* buffer) {
    PayGridText(r.*Field, buffer);
}

template <Date sPayItem::*Field>
void DateCell(const sPayItem& r, const CPlatReestr&, char* buffer) {
    PayGridDate(r.*Field, buffer);
}

void AmountCell(const sPayItem& r, const CPlatReestr&, char* buffer) {
    char amount[64] = {};
    std::snprintf(buffer, 1024, "%s", r.Amount.ToStr(amount));
}

void PayTimeCell(const sPayItem& r, const CPlatReestr&, char* buffer) {
    PayGridTime(r.PayTime, buffer);
}

void DocTypeCell(const sPayItem& r, const CPlatReestr& page, char* buffer) {
    char name[512] = {};
    GetAnalyticNameByCode(page.DocTypes(), r.DocType, name);
    std::snprintf(buffer, 1024, "%s", name);
}

void AccountCell(const sPayItem& r, const CPlatReestr&, char* buffer) {
    if (r.Account == ::Account()) return;
    char acc[Account::StrSize] = {};
    std::snprintf(buffer, 1024, "%s", r.Account.ToStr(acc, 0));
}

void UnnCell(const sPayItem& r, const CPlatReestr&, char* buffer) {
    if (r.UNN != "0") PayGridText(r.UNN, buffer);
}

// The register's columns, in the order of kRegisterTitles.
const RegisterCell kRegisterCells[] = {
    AmountCell,
    TextCell<&sPayItem::Client>,
    TextCell<&sPayItem::Address>,
    TextCell<&sPayItem::AddInfo>,
    TextCell<&sPayItem::Operator>,
    DateCell<&sPayItem::PayDate>,
    PayTimeCell,
    TextCell<&sPayItem::PayNum>,
    DocTypeCell,
    DateCell<&sPayItem::DocDate>,
    TextCell<&sPayItem::DocOrg>,
    TextCell<&sPayItem::DocSeries>,
    TextCell<&sPayItem::DocNumber>,
    AccountCell,
    UnnCell,
};
static_assert(std::size(kRegisterCells) == std::size(kRegisterTitles));

} // namespace

CPaymentGrid::CPaymentGrid() {
    SetIdMenu(IDR_LIST_MENU);
}

CPaymentGrid::~CPaymentGrid() = default;

void CPaymentGrid::Init(CPlatReestr* page, int layout, UINT id) {
    m_page = page;
    m_layout = layout;
    m_sortKeys.clear();
    if (!m_hWnd) Create(page, id);
    if (!GetRegisteredControl(kPayGridAmountCell))
        RegisterControl(kPayGridAmountCell, new CGXMoneyEdit(this, kPayGridAmountCell));
    m_nColCount = layout == LIST_REGISTER ? 15 : layout == LIST_SALARY ? 3 : 1;
    OnInitialUpdate();
    SetWidthColumn(0, 5);
    if (layout == LIST_REGISTER) {
        SetWidthColumn(1, 5);
        for (ROWCOL c = 2; c <= 15; ++c)
            SetWidthColumn(c, 25);
    } else if (layout == LIST_SALARY) {
        SetWidthColumn(1, 25);
        SetWidthColumn(2, 34); // an account in its printed IBAN form, whole
        SetWidthColumn(3, 20);
    } else
        SetWidthColumn(1, 25);
    Invalidate(FALSE);
}

CString CPaymentGrid::GetClassNameA() {
    return m_layout == LIST_REGISTER ? "CPaymentGridReestr"
           : m_layout == LIST_SALARY ? "CPaymentGridSpisok"
                                     : "CPaymentGridDefault";
}

char* CPaymentGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Платежи");
    return buffer;
}

ROWCOL CPaymentGrid::GetRowCount() {
    const ROWCOL base = CStdGridWnd::GetRowCount();
    if (!m_page || (m_layout != LIST_REGISTER && m_layout != LIST_SALARY)) return base;
    return base + static_cast<ROWCOL>(m_page->Rows().size());
}

char* CPaymentGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CStdGridWnd::GetTitle(row, col, buffer, style);
    if (row != 0 || col == 0) return buffer;
    if (m_layout == LIST_REGISTER && col <= 15)
        std::strcpy(buffer, kRegisterTitles[col - 1]);
    else if (m_layout == LIST_SALARY && col <= 3)
        std::strcpy(buffer, kListTitles[col - 1]);
    else if (col == 1)
        std::strcpy(buffer, m_layout == LIST_NONE
                                ? "Опция прикрепления вложенного списка/реестра выключена."
                                : "Ошибка. Неверное значение переменной \"ReestrSign\"(Тип приложения).");
    return buffer;
}

char* CPaymentGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const int i = GetValidDataIndexForRow(row);
    if (!m_page || i < 0 || i >= static_cast<int>(m_page->Rows().size())) return buffer;
    // Every other line is shaded, so that long lines are followed by eye.
    if (row % 2 == 1) style.SetInterior(RGB(220, 220, 220));
    const sPayItem& r = *m_page->Rows()[i];
    char amount[64] = {};
    if (m_layout == LIST_SALARY) {
        switch (col) {
        case 1:
            PayGridText(r.Client, buffer);
            break;
        case 2:
            PayGridText(r.FaceAcc, buffer);
            break;
        case kPayGridAmountCol:
            std::snprintf(buffer, 1024, "%s", r.Amount.ToStr(amount));
            style.SetControl(kPayGridAmountCell)
                .SetFont(CGXFont().SetFaceName("MS Sans Serif").SetSize(8).SetWeight(FW_NORMAL))
                .SetUserAttribute(51023, "14 1")
                .SetUserAttribute(51045, ",.")
                .SetUserAttribute(51049, "15")
                .SetUserAttribute(51050, "2");
            break;
        }
        return buffer;
    }
    if (m_layout == LIST_REGISTER && col >= 1 && col <= std::size(kRegisterCells))
        kRegisterCells[col - 1](r, *m_page, buffer);
    return buffer;
}

int CPaymentGrid::CurrentIndex() {
    ROWCOL row = 0, col = 0;
    if (!m_page || !GetCurrentCell(row, col) || IsTitle(row, 1)) return -1;
    const int i = GetValidDataIndexForRow(row);
    return i >= 0 && i < static_cast<int>(m_page->Rows().size()) ? i : -1;
}

void CPaymentGrid::GoToAmount(int i) {
    if (m_layout != LIST_REGISTER && m_layout != LIST_SALARY) return;
    SetFocus();
    SetCurrentCell(static_cast<ROWCOL>(i) + LastHeaderRow() + 1,
                   m_layout == LIST_SALARY ? kPayGridAmountCol : 1);
}

std::vector<int> CPaymentGrid::SelectedIndexes() {
    std::vector<int> out;
    if (!m_page) return out;
    CRowColArray rows;
    GetSelectedRows(rows, FALSE, TRUE);
    for (INT_PTR n = 0; n < rows.GetSize(); ++n) {
        const ROWCOL row = rows[n];
        if (IsTitle(row, 1)) continue;
        const int i = GetValidDataIndexForRow(row);
        if (i >= 0 && i < static_cast<int>(m_page->Rows().size())) out.push_back(i);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

BOOL CPaymentGrid::CanEditCell(ROWCOL row, ROWCOL col) {
    if (!m_page || m_layout != LIST_SALARY || col != kPayGridAmountCol) return FALSE;
    const int i = GetValidDataIndexForRow(row);
    return i >= 0 && i < static_cast<int>(m_page->Rows().size());
}

void CPaymentGrid::StoreCell(ROWCOL row, ROWCOL col, const CString& text) {
    if (!CanEditCell(row, col)) return;
    // The money cell hands its amount as "1500.50", or an empty text for one
    // that is no amount, which gives 0.
    Money amount;
    char* end = nullptr;
    const double value = std::strtod(text.GetString(), &end);
    if (!text.IsEmpty() && end && *end == 0) amount = value;
    m_page->SetAmount(GetValidDataIndexForRow(row), amount);
    RedrawRowCol(row, col, row, col);
}

void CPaymentGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_F4) {
        OnEdit();
        return;
    }
    ROWCOL row = 0, col = 0;
    if (key == VK_TAB && GetKeyState(VK_SHIFT) >= 0 && GetCurrentCell(row, col)) {
        // Tab walks the cells line by line and from the last line back to the first.
        const ROWCOL firstRow = LastHeaderRow() + 1, rows = GetRowCount();
        if (col < GetColCount()) {
            ++col;
        } else {
            col = 1;
            row = row < rows ? row + 1 : firstRow;
        }
        SetCurrentCell(row, col);
        return;
    }
    CStdGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CPaymentGrid::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (row == 0 && col > 0 && m_page && (m_layout == LIST_REGISTER || m_layout == LIST_SALARY)) {
        // Titles clicked one after another sort by each in turn; any other click starts anew.
        if (!m_lastClickOnTitle) m_sortKeys.clear();
        if (std::find(m_sortKeys.begin(), m_sortKeys.end(), static_cast<int>(col)) == m_sortKeys.end())
            m_sortKeys.push_back(static_cast<int>(col));
        m_lastClickOnTitle = true;
        m_page->SetStatusText("Сортирую...");
        BeginWait1();
        m_page->SortRows(m_sortKeys, m_layout);
        EndWait1();
        Invalidate(FALSE);
        m_page->SetStatusText("");
    } else
        m_lastClickOnTitle = false;
    return CStdGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CPaymentGrid::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    if (!IsTitle(row, col)) OnEdit();
    return TRUE;
}

BOOL CPaymentGrid::OnRButtonClickedRowCol(ROWCOL, ROWCOL col, UINT, CPoint point) {
    m_nLastClickedCol = col;
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_page)
        m_page->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd), MAKELPARAM(screen.x, screen.y));
    return TRUE;
}

void CPaymentGrid::OnAdd() {
    if (m_page) m_page->OnAdd();
}

void CPaymentGrid::OnEdit() {
    if (m_page) m_page->OnEdit();
}

void CPaymentGrid::OnDel() {
    if (m_page) m_page->OnDelete();
}

} // namespace abernyx
