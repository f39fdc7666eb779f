#include "gridext.h"

#include <cstdio>
#include <cstring>

#include "globaldata.h"
#include "platform/grid/stylesheet.h"
#include "gridbtn.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/profile.h"

namespace {

// The type-ahead search is one for the process: its text, the grid class that
// typed it and the time of the last match.
struct TypeAhead {
    CString text;
    CString className;
    DWORD lastMatch = 0;
} g_typeAhead;

} // namespace

IMPLEMENT_DYNCREATE(CBaseGridWndExt, CGXGridWnd)

BEGIN_MESSAGE_MAP(CBaseGridWndExt, CGXGridWnd)
ON_WM_MOUSEMOVE()
ON_WM_DESTROY()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_COMMAND(ID_GRIDEXT_FORMAT_CELLS, OnFormatCells)
ON_COMMAND(ID_GRIDEXT_FORMAT_RESIZECOLS, OnFormatResizecols)
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_COMMAND(ID_GRIDEXT_REFRESH, OnRefresh)
END_MESSAGE_MAP()

CBaseGridWndExt::CBaseGridWndExt() = default;
CBaseGridWndExt::~CBaseGridWndExt() = default;

CString CBaseGridWndExt::GetClassNameA() {
    return "CBaseGridWndExt";
}
char* CBaseGridWndExt::GetTitleWnd(char* buffer) {
    return buffer;
}

BOOL CBaseGridWndExt::IsLayoutRestoreAllowed() {
    return GetClassNameA() != "BaseGridWnd" && GetGlobalData()->DefaultWindow == 0;
}

void CBaseGridWndExt::OnInitialUpdate() {
    if (!IsInitialized()) Initialize();
    CString section = quintarel::LayoutSection(GetClassNameA());
    quintarel::ApplyStandardStyle(*this, section);

    // Print headers: the date, the bank, the grid's title; the page number below.
    CGXProperties* props = GetParam()->GetProperties();
    CGXData& header = props->GetDataHeader();
    header.StoreRowCount(4);
    header.StoreColCount(4);
    header.StoreStyleRowCol(1, 1, &CGXStyle().SetValue("$D"));
    header.StoreStyleRowCol(2, 2, &CGXStyle().SetValue(GetGlobalData()->BankName));
    char title[1024] = {};
    GetTitleWnd(title);
    title[sizeof title - 1] = 0;
    header.StoreStyleRowCol(3, 2,
                            &CGXStyle().SetValue(title).SetFont(CGXFont().SetWeight(FW_BOLD).SetSize(12)));
    CGXData& footer = props->GetDataFooter();
    footer.StoreRowCount(1);
    footer.StoreColCount(3);
    footer.StoreStyleRowCol(1, 3, &CGXStyle().SetValue("$P"));
    props->SetMargins(70, 0, 70, 0);
    props->SetDistances(0, 0);

    if (IsLayoutRestoreAllowed()) quintarel::RestoreRowHeights(*this, section, m_bDoubleTitle);
    if (GetGlobalData()->DefaultWindow == 0)
        SetZoom(static_cast<int>(orn::profile::GetInt(section, "Zoom value", 100)));
    // Every push-button cell draws a "#BMP(n)" value as a bitmap.
    RegisterControl(GX_IDS_CTRL_PUSHBTN, new CGXBitmapButtonT(this, nullptr, 0));
}

char* CBaseGridWndExt::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle&) {
    if (!IsTitle(row, col)) buffer[0] = 0;
    return buffer;
}

char* CBaseGridWndExt::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle&) {
    if (col == 0 && row != 0)
        std::snprintf(buffer, 1024, "%ld", static_cast<long>(row) - (m_bDoubleTitle ? 1 : 0));
    return buffer;
}

BOOL CBaseGridWndExt::IsButtonRow(ROWCOL row) {
    if (m_arButtons.empty()) return FALSE;
    return row > GetRowCount() - static_cast<ROWCOL>(m_arButtons.size());
}

BOOL CBaseGridWndExt::IsTitle(ROWCOL row, ROWCOL col) {
    return row == 0 || col == 0 || (m_bDoubleTitle && row == 1) || IsButtonRow(row);
}

ROWCOL CBaseGridWndExt::GetRowCount() {
    return static_cast<ROWCOL>(m_arButtons.size()) + (m_bDoubleTitle ? 1 : 0);
}
ROWCOL CBaseGridWndExt::GetColCount() {
    return m_nColCount;
}

BOOL CBaseGridWndExt::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType, int type) {
    if (type == -1) return FALSE;
    char buffer[1024] = {};
    if (IsButtonRow(row)) {
        if (col != 0) {
            style.SetInterior(GetSysColor(COLOR_BTNFACE));
            for (int side = 0; side < gxBorderCount; ++side)
                style.SetBorders(static_cast<GXBorderType>(side), CGXPen(PS_NULL, 0, 0));
            return TRUE;
        }
        size_t index = row - (GetRowCount() - m_arButtons.size()) - 1;
        const GridButton& button = m_arButtons.at(index);
        CString value;
        value.Format("#BMP(%d)", static_cast<int>(button.bitmapId));
        style.SetControl(GX_IDS_CTRL_PUSHBTN)
            .SetHorizontalAlignment(DT_CENTER)
            .SetVerticalAlignment(DT_VCENTER)
            .SetValue(value)
            .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, button.text);
        return TRUE;
    }
    if (IsTitle(row, col)) {
        GetTitle(row, col, buffer, style);
        if (row == 0 && col == 0 && m_bActiveGrid && buffer[0] == 0) std::strcpy(buffer, "x");
        style.SetHorizontalAlignment(DT_CENTER);
        if (row == 0 || (m_bDoubleTitle && row == 1))
            style.SetFont(CGXFont().SetWeight(m_bActiveGrid ? FW_BOLD : FW_NORMAL));
    } else {
        style.SetHorizontalAlignment(DT_LEFT);
        GetString(row, col, buffer, style);
    }
    buffer[sizeof buffer - 1] = 0;
    style.SetValue(buffer);
    auto& tips = GetParam()->m_tipCells;
    if (tips.count(static_cast<DWORD>(row * 256 + col % 256)))
        style.SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, buffer);
    return TRUE;
}

BOOL CBaseGridWndExt::AddGridButton(HINSTANCE module, UINT bitmapId, UINT commandId, LPCTSTR text) {
    m_arButtons.push_back({module, bitmapId, commandId, CString(text ? text : "")});
    return TRUE;
}

void CBaseGridWndExt::SetWidthColumn(ROWCOL col, int chars) {
    bool restore = IsLayoutRestoreAllowed();
    quintarel::SetWidthColumn(*this, quintarel::LayoutSection(GetClassNameA()), restore, col, chars);
}

BOOL CBaseGridWndExt::SetDoubleTitleCol(ROWCOL first, ROWCOL last, BOOL coverAll) {
    m_bDoubleTitle = 1;
    return quintarel::SetDoubleTitleCol(*this, first, last, coverAll);
}

void CBaseGridWndExt::StoreParam() {
    if (!GetParam()) return;
    ROWCOL row = 2;
    while (row <= GetRowCount() && IsTitle(row, 1))
        ++row;
    quintarel::StoreLayout(*this, quintarel::LayoutSection(GetClassNameA()), row);
}

void CBaseGridWndExt::OnDestroy() {
    StoreParam();
    CGXGridWnd::OnDestroy();
}

void CBaseGridWndExt::BeginWait1() {
    m_nWaitCursor = GRIDEXT_WAIT_CURSOR;
    SetGridCursor(GRIDEXT_WAIT_CURSOR);
}

void CBaseGridWndExt::EndWait1() {
    m_nWaitCursor = 0;
    SetGridCursor(0);
}

BOOL CBaseGridWndExt::OnClickedButtonRowCol(ROWCOL row, ROWCOL col) {
    if (!IsButtonRow(row)) return CGXGridWnd::OnClickedButtonRowCol(row, col);
    size_t index = row - (GetRowCount() - m_arButtons.size()) - 1;
    UINT command = m_arButtons.at(index).commandId;
    ClearSelection();
    SendMessage(WM_COMMAND, command, 0);
    return TRUE;
}

BOOL CBaseGridWndExt::CanSelectCurrentCell(BOOL select, ROWCOL row, ROWCOL col, ROWCOL oldRow,
                                           ROWCOL oldCol) {
    if (select && IsButtonRow(row)) return FALSE;
    return CGXGridWnd::CanSelectCurrentCell(select, row, col, oldRow, oldCol);
}

BOOL CBaseGridWndExt::CanChangeSelection(CGXRange* range, BOOL dragging, BOOL key) {
    if (range) {
        CGXRange r = *range;
        r.ExpandRange(0, 0, GetRowCount(), GetColCount());
        if (IsButtonRow(r.bottom)) return FALSE;
    }
    return CGXGridWnd::CanChangeSelection(range, dragging, key);
}

void CBaseGridWndExt::OnMouseMove(UINT flags, CPoint point) {
    if ((flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != MK_LBUTTON) {
        ROWCOL row = GX_INVALID, col = GX_INVALID;
        ROWCOL firstButtonRow = GetRowCount() - static_cast<ROWCOL>(m_arButtons.size()) + 1;
        if (!m_arButtons.empty() && HitTest(point, &row, &col) != GX_NOHIT && col == 0 &&
            row >= firstButtonRow) {
            // The button's tip is the cell's; the grid keeps its own cursor here.
            SetGridCursor(0);
            return;
        }
    }
    CGXGridWnd::OnMouseMove(flags, point);
}

void CBaseGridWndExt::OnActivateGrid(BOOL active) {
    m_bActiveGrid = active;
    RedrawRowCol(0, 0, 0, GetColCount());
    CGXGridWnd::OnActivateGrid(active);
}

BOOL CBaseGridWndExt::SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags) {
    return CGXGridWnd::SetCurrentCell(row, col, flags);
}

BOOL CBaseGridWndExt::OnStartEditing(ROWCOL row, ROWCOL col) {
    m_pActiveControl = GetControl(row, col);
    return m_bCanEdit;
}

BOOL CBaseGridWndExt::OnEndEditing(ROWCOL, ROWCOL) {
    m_pActiveControl = nullptr;
    return TRUE;
}

void CBaseGridWndExt::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == 'F' && GetKeyState(VK_CONTROL) < 0)
        OnShowFindReplaceDialog(TRUE);
    else if (key == VK_F5)
        Refresh();
    CGXGridWnd::OnKeyDown(key, repeat, flags);
}

void CBaseGridWndExt::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (GetKeyState(VK_CONTROL) < 0) {
        CGXGridWnd::OnChar(ch, repeat, flags);
        return;
    }
    DWORD now = GetTickCount();
    CString name = GetClassNameA();
    if (now - g_typeAhead.lastMatch > 1500 || g_typeAhead.className != name) {
        g_typeAhead.text.Empty();
        g_typeAhead.className = name;
        g_typeAhead.lastMatch = 0;
    }
    ROWCOL curRow = GX_INVALID, curCol = GX_INVALID;
    GetCurrentCell(curRow, curCol);
    if (curRow != GX_INVALID && OnStartEditing(curRow, curCol)) {
        m_pActiveControl = nullptr;
    } else if (ch >= 32) {
        if (g_typeAhead.text.GetLength() < 255) g_typeAhead.text += static_cast<char>(ch);
        ROWCOL first = curRow != GX_INVALID ? curRow : static_cast<ROWCOL>(m_bDoubleTitle ? 2 : 1);
        ROWCOL col = curCol != GX_INVALID ? curCol : 1;
        bool found = false;
        for (ROWCOL row = first; row <= GetRowCount() && !found; ++row) {
            if (IsButtonRow(row)) break;
            char buffer[1024] = {};
            CGXStyle style;
            GetString(row, col, buffer, style);
            buffer[sizeof buffer - 1] = 0;
            if (std::strncmp(buffer, g_typeAhead.text, g_typeAhead.text.GetLength()) == 0) {
                SetCurrentCell(row, col);
                ScrollCellInView(row, col);
                Redraw();
                g_typeAhead.lastMatch = now;
                found = true;
            }
        }
        if (!found) MessageBeep(MB_ICONHAND);
    }
    CGXGridWnd::OnChar(ch, repeat, flags);
}

BOOL CBaseGridWndExt::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    if (m_nIdMenu == 0 || m_nIdMenu == 17133) return TRUE;
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(m_nIdMenu), RT_MENU);
    HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(m_nIdMenu));
    if (!menu) return TRUE;
    CPoint screen = point;
    ClientToScreen(&screen);
    if (HMENU popup = ::GetSubMenu(menu, 0))
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    return TRUE;
}

ROWCOL CBaseGridWndExt::GetSelectedRows(CRowColArray& rows, BOOL rangeRowsOnly, BOOL canUseCurrentCell) {
    CRowColArray all;
    CGXGridWnd::GetSelectedRows(all, rangeRowsOnly, canUseCurrentCell);
    rows.RemoveAll();
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        ROWCOL row = all[i];
        if (IsTitle(row, 1)) {
            SelectRange(CGXRange().SetRows(row), FALSE, FALSE);
            continue;
        }
        rows.Add(m_bDoubleTitle ? row - 1 : row);
    }
    return static_cast<ROWCOL>(rows.GetSize());
}

void CBaseGridWndExt::OnFormatCells() {
    CGXRangeList ranges;
    if (!CopyRangeList(ranges, TRUE)) return;
    CGXStyle style = StandardStyle();
    if (!GXStyleSheet("Cells", style)) return;
    BeginTrans("Cells");
    for (const CGXRange& range : ranges) {
        if (!SetStyleRange(range, style)) {
            Rollback();
            return;
        }
    }
    style.WriteProfile(quintarel::LayoutSection(GetClassNameA()), "Standard");
    ChangeStandardStyle(style);
    CommitTrans();
}

void CBaseGridWndExt::OnFormatResizecols() {
    CGXRangeList ranges;
    if (!CopyRangeList(ranges, TRUE)) return;
    BeginTrans("Resize columns");
    for (const CGXRange& range : ranges) {
        if (!ResizeColWidthsToFit(range, TRUE, GX_NOREDRAW)) {
            Rollback();
            return;
        }
    }
    CommitTrans();
    Redraw();
}
