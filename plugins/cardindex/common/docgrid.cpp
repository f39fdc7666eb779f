#include "docgrid.h"

#include <cstdio>
#include <cstring>

#include "pluginlib/acclist.h"

namespace cardindex {

namespace {

struct DocColumn {
    const char* title;
    int width;
    unsigned align;
};

const DocColumn kSelvaricColumns[] = {
    {"Наименование документа", 20, DT_LEFT},  {"Номер документа", 16, DT_LEFT},
    {"Дата документа", 10, DT_CENTER},        {"Валюта документа", 7, DT_CENTER},
    {"Полная сумма документа", 18, DT_RIGHT}, {"Сумма остатка к платежу", 18, DT_RIGHT}};
const DocColumn kTamborelColumns[] = {{"Наименование документа", 20, DT_LEFT},
                                      {"Номер документа", 16, DT_LEFT},
                                      {"Дата документа", 10, DT_CENTER},
                                      {"Сумма документа", 18, DT_RIGHT}};

const DocColumn* DocColumns(Layout layout, size_t& count) {
    if (layout == Layout::Selvaric) {
        count = std::size(kSelvaricColumns);
        return kSelvaricColumns;
    }
    count = std::size(kTamborelColumns);
    return kTamborelColumns;
}

} // namespace

CNotPaidDocGrid::CNotPaidDocGrid(Layout layout, IDocListOwner& owner) : m_layout(layout), m_owner(owner) {
    size_t count = 0;
    DocColumns(layout, count);
    m_nColCount = static_cast<ROWCOL>(count);
    SetIdMenu(129);
}

CString CNotPaidDocGrid::GetClassNameA() {
    return m_layout == Layout::Selvaric ? "CNotPaidDocValWnd" : "CNotPaidDocWnd";
}

char* CNotPaidDocGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список расчетных документов");
    return buffer;
}

void CNotPaidDocGrid::Attach(CWnd* form, UINT controlId) {
    if (!GetSafeHwnd()) SubclassDlgItem(controlId, form);
    Initialize();
    OnInitialUpdate();
    size_t count = 0;
    const DocColumn* columns = DocColumns(m_layout, count);
    for (size_t c = 0; c < count; ++c)
        SetWidthColumn(static_cast<ROWCOL>(c + 1), columns[c].width);
    if (m_layout == Layout::Selvaric) {
        const ROWCOL rows = GetRowCount();
        if (rows > 0) SetCurrentCell(rows < 2 ? rows : 2, 1);
    }
    Redraw();
}

char* CNotPaidDocGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    size_t count = 0;
    const DocColumn* columns = DocColumns(m_layout, count);
    if (row == 0 && col >= 1 && col <= count) {
        std::snprintf(buffer, 1024, "%s", columns[col - 1].title);
        StyleAccListCell(style, true);
        // A disabled payment-demand grid shows its titles greyed.
        if (m_layout == Layout::Tamborel && GetSafeHwnd() && !IsWindowEnabled())
            style.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
        return buffer;
    }
    if (row == 0 && col == 0) {
        std::strcpy(buffer, "№");
        StyleAccListCell(style, true);
        return buffer;
    }
    return CBaseGridWnd::GetTitle(row, col, buffer, style);
}

char* CNotPaidDocGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = '\0';
    const DocRows& rows = m_owner.DocList();
    size_t count = 0;
    const DocColumn* columns = DocColumns(m_layout, count);
    if (row < 1 || row > rows.size() || col < 1 || col > count) return buffer;
    const sDocRow& r = rows[row - 1];
    char text[64] = {};
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%s", r.Name.GetString());
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", r.Number.GetString());
        break;
    case 3:
        r.DocDate.ToStr(text, sizeof text, Date::GetFormat());
        std::snprintf(buffer, 1024, "%s", text);
        break;
    case 4:
        if (m_layout == Layout::Selvaric)
            std::snprintf(buffer, 1024, "%s", r.Currency);
        else
            std::snprintf(buffer, 1024, "%.2f", r.Sum.ToDouble());
        break;
    case 5:
        std::snprintf(buffer, 1024, "%.2f", r.Sum.ToDouble());
        break;
    case 6:
        std::snprintf(buffer, 1024, "%.2f", r.Rest.ToDouble());
        break;
    }
    StyleAccListCell(style, false, columns[col - 1].align == DT_RIGHT ? 0 : columns[col - 1].align);
    return buffer;
}

ROWCOL CNotPaidDocGrid::GetRowCount() {
    return static_cast<ROWCOL>(m_owner.DocList().size());
}

bool CNotPaidDocGrid::CurrentRow(int& index) {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < 1) return false;
    index = static_cast<int>(row) - 1;
    return index >= 0 && static_cast<size_t>(index) < m_owner.DocList().size();
}

bool CNotPaidDocGrid::SelectedRows(std::vector<int>& indexes) {
    indexes.clear();
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < 1) return false;
    CRowColArray selected;
    GetSelectedRows(selected);
    for (INT_PTR i = 0; i < selected.GetSize(); ++i) {
        const ROWCOL r = selected[i];
        if (r >= 1 && r <= m_owner.DocList().size()) indexes.push_back(static_cast<int>(r) - 1);
    }
    return true;
}

void CNotPaidDocGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_RETURN:
        m_owner.OnEditDoc();
        return;
    case VK_INSERT:
        m_owner.OnAddDoc();
        return;
    case VK_DELETE:
        m_owner.OnDeleteDoc();
        return;
    default:
        CBaseGridWnd::OnKeyDown(key, repeat, flags);
    }
}

BOOL CNotPaidDocGrid::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    m_owner.OnEditDoc();
    return TRUE;
}

BOOL CNotPaidDocGrid::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    if (CWnd* form = m_owner.OwnerWnd())
        form->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                          MAKELPARAM(screen.x, screen.y));
    return TRUE;
}

} // namespace cardindex
