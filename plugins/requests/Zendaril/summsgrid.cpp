/*
 * Shows and edits a handful of sums with their currencies directly in vectors that the form owns.
 * Attach binds a grid to a control and a vector, after which the grid asks GetString for each
 * cell's text and look and hands finished edits to StoreCell. Both go through Row, which turns a
 * grid row into an element of the vector, and the kind decides whether the first three currencies
 * are fixed.
 */
#include "summsgrid.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/mirandel/gridcells.h"
#include "platform/grid/gxdefs.h"
#include "platform/marvosql/marvosql.h"

namespace {

constexpr WORD kMoneyCell = 52540;
constexpr WORD kCurrencyCell = 4;

} // namespace

CSummsGrid::CSummsGrid(int kind, const char* suffix) : m_nKind(kind), m_suffix(suffix) {}

CSummsGrid::~CSummsGrid() = default;

// The rows are not copied, so the vector must outlive the grid's use of it. The pointer is set
// before OnInitialUpdate because GetRowCount adds the size of the vector.
void CSummsGrid::Attach(CWnd* form, UINT id, std::vector<zendaril::sSummRow>* rows) {
    m_form = form;
    m_rows = rows;
    if (!m_hWnd) Create(form, id);
    if (!GetRegisteredControl(kMoneyCell)) RegisterControl(kMoneyCell, new CGXMoneyEdit(this, kMoneyCell));
    m_nColCount = 2;
    OnInitialUpdate();
    SetWidthColumn(0, 3);
    SetWidthColumn(1, 13);
    SetWidthColumn(2, 30);
    for (ROWCOL r = 1; r <= Rows(); ++r)
        SetRowHeight(r, r, 18);
    // The currency list: for a currency grid the other currency first.
    LoadChoiceAnalytics(m_currencies, 4, MainConnection, 1);
    m_choices.Empty();
    if (m_nKind == 0) m_choices += CString(zendaril::kOtherCurrency) + "\r\n";
    // Each line reads like "840 (USD) Доллар США". SplitCurrencyText later takes the code from the
    // brackets, so the format has to stay in step with it.
    for (const sChoiceAnalytic& c : m_currencies) {
        CString line;
        line.Format("%ld (%s) %s\r\n", static_cast<long>(c.AnalyticCode), c.Measure, c.AnalyticName);
        m_choices += line;
    }
    if (!GetRegisteredControl(kCurrencyCell))
        RegisterControl(kCurrencyCell,
                        new GXComboBoxWnd(this, kCurrencyCell, CBS_DROPDOWNLIST | WS_VSCROLL));
    Invalidate(FALSE);
}

CString CSummsGrid::GetClassNameA() {
    return "Zendaril\\SummsGrid" + m_suffix;
}

char* CSummsGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Суммы");
    return buffer;
}

char* CSummsGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CStdGridWnd::GetTitle(row, col, buffer, style);
    // The first letter of the sum's title is the Latin C.
    if (row == 0 && col == 1) std::strcpy(buffer, "Cумма");
    if (row == 0 && col == 2) std::strcpy(buffer, "Валюта");
    return buffer;
}

ROWCOL CSummsGrid::GetRowCount() {
    return CStdGridWnd::GetRowCount() + (m_rows ? static_cast<ROWCOL>(m_rows->size()) : 0);
}

// Null for the heading row, before Attach, and whenever the vector's size is not the 4 or 3 this
// kind expects. Callers must test the result.
zendaril::sSummRow* CSummsGrid::Row(ROWCOL row) {
    if (!m_rows || m_rows->size() != Rows()) return nullptr;
    const int i = GetValidDataIndexForRow(row);
    return i >= 0 && i < static_cast<int>(m_rows->size()) ? &(*m_rows)[i] : nullptr;
}

char* CSummsGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    zendaril::sSummRow* r = Row(row);
    if (!r) return buffer;
    if (col == 1) {
        std::snprintf(buffer, 1024, "%lf", r->Sum.ToDouble());
        style.SetControl(kMoneyCell)
            .SetUserAttribute(51023, "11 1")
            .SetUserAttribute(51045, ",.")
            .SetUserAttribute(51049, "12")
            .SetUserAttribute(51050, "2");
        style.SetValue(r->Sum.ToDouble());
    } else if (col == 2) {
        std::snprintf(buffer, 1024, "%s", r->Text.GetString());
        style.SetControl(kCurrencyCell).SetChoiceList(m_choices);
        // Data indexes start at 0, so below 3 means the first three rows, and the fourth keeps its
        // open list. CanEditCell repeats the condition, and the two must agree.
        if (m_nKind == 0 && GetValidDataIndexForRow(row) < 3)
            style.SetReadOnly(TRUE).SetInterior(RGB(200, 200, 200));
    }
    return buffer;
}

BOOL CSummsGrid::CanEditCell(ROWCOL row, ROWCOL col) {
    if (!Row(row) || col < 1 || col > 2) return FALSE;
    // The fixed currencies of a currency grid are not changed.
    return !(col == 2 && m_nKind == 0 && GetValidDataIndexForRow(row) < 3);
}

void CSummsGrid::StoreCell(ROWCOL row, ROWCOL col, const CString& text) {
    if (!CanEditCell(row, col)) return;
    zendaril::sSummRow* r = Row(row);
    if (col == 2) {
        r->Text = text;
    } else if (!text.IsEmpty()) {
        // Spaces and commas can only be group separators here: "1,500.00" becomes "1500.00" before
        // strtod, which would otherwise stop at the comma and return 1.
        CString plain = text;
        plain.Remove(' ');
        plain.Remove(',');
        r->Sum = Money(std::strtod(plain.GetString(), nullptr));
    }
    RedrawRowCol(row, col, row, col);
}

// Tab leaves the grid instead of moving between cells. The message goes to the form's parent,
// where two zeros ask for the next control in tab order.
void CSummsGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_TAB) {
        if (m_form) m_form->GetParent()->SendMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    }
    CStdGridWnd::OnKeyDown(key, repeat, flags);
}
