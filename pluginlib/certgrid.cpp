/*
 * Shows a derived class's rows in a grid and turns keys, mouse clicks and menu commands into the
 * same few handlers. The derived class owns the data and reports its size through RowCount; the
 * grid works with row numbers from 1 and passes indexes from 0 to the hooks. Attach must run
 * first, since it binds the control and sets the form and menu id used later. Handlers change the
 * data through the hooks and then redraw, so the cells are read again through GetString.
 */
#include "certgrid.h"

#include <algorithm>
#include <cstdio>

#include "core/tevrand/moduleresource.h"
#include "platform/win/controls/controls.h"

namespace orn::accountcert {

// The items sit inside one popup because ShowMenu displays submenu 0 of the loaded menu.
orn::res::MenuTemplate TableMenu(UINT id) {
    return {id,
            {{0,
              "Таблица",
              MF_POPUP,
              {{kCmdAdd, "Добавить\tINS"},
               {kCmdEdit, "Изменить"},
               {kCmdDelete, "Удалить\tDEL"},
               {0, "", MF_SEPARATOR},
               {kCmdCopy, "Копировать"},
               {kCmdPaste, "Вставить"}}}}};
}

void CCertTableGrid::Attach(CWnd* form, UINT controlId, const std::vector<int>& widths, UINT menuId) {
    m_pForm = form;
    SetIdMenu(menuId);
    SubclassDlgItem(controlId, form);
    m_nColCount = static_cast<ROWCOL>(widths.size());
    OnInitialUpdate();
    // Column 0 holds the row numbers, so widths[0] belongs to column 1.
    SetWidthColumn(0, 3);
    for (size_t c = 0; c < widths.size(); ++c)
        SetWidthColumn(static_cast<ROWCOL>(c + 1), widths[c]);
    SetCurrentCell(1, 1);
    Redraw();
}

// The base class's own count comes on top of the data rows, so range checks elsewhere use
// RowCount, not this sum.
ROWCOL CCertTableGrid::GetRowCount() {
    return CBaseGridWnd::GetRowCount() + static_cast<ROWCOL>(RowCount());
}

// The caller's buffer must hold 1024 characters; longer cell text is cut. Rows outside the data
// give an empty string.
char* CCertTableGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    if (row < 1 || row > RowCount()) return buffer;
    if (col == 0) {
        std::snprintf(buffer, 1024, "%u", static_cast<unsigned>(row));
        return buffer;
    }
    std::snprintf(buffer, 1024, "%s", CellText(row - 1, col).GetString());
    style.SetHorizontalAlignment(DT_LEFT);
    return buffer;
}

int CCertTableGrid::CurrentIndex() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < 1 || row > RowCount()) return -1;
    return static_cast<int>(row - 1);
}

void CCertTableGrid::OnAdd() {
    CModuleResourceManage resources(Resources());
    if (!AddRow()) return;
    // AddRow appends, so the new row's number equals the new RowCount.
    SetCurrentCell(static_cast<ROWCOL>(RowCount()), 1);
    Redraw();
}

void CCertTableGrid::OnEdit() {
    const int index = CurrentIndex();
    if (index < 0) return;
    CModuleResourceManage resources(Resources());
    if (EditRow(static_cast<size_t>(index))) Redraw();
}

void CCertTableGrid::OnDelete() {
    if (RowCount() == 0) return;
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, TRUE);
    std::vector<size_t> indexes;
    for (int i = 0; i < selected.GetSize(); ++i) {
        const ROWCOL row = selected[i];
        if (row >= 1 && row <= RowCount()) indexes.push_back(row - 1);
    }
    // Sorting and removing repeats lets each row be erased once, and makes the first index the
    // topmost deleted row.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    if (indexes.empty()) return;
    CString question;
    if (indexes.size() == 1)
        question = DeleteQuestion(indexes[0]);
    else
        question.Format("Вы действительно хотите удалить %d строк(и) из списка?",
                        static_cast<int>(indexes.size()));
    if (MessageBox(question, "Подтверждение", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO) return;
    BeginWait1();
    // Erasing runs from the highest index down so that the remaining indexes stay valid. With
    // indexes 1 and 3, erasing 1 first would move the other row to 2.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        EraseRow(*it);
    EndWait1();
    ClearSelection();
    // The cursor goes to the row that moved into the first gap, or to the last row if the end was
    // deleted. Deleting indexes 3 and 4 of five rows gives min(4, 3), row 3.
    if (KeepsPlaceOnDelete() && RowCount() > 0)
        SetCurrentCell(static_cast<ROWCOL>(std::min(indexes.front() + 1, RowCount())), 1);
    Redraw();
}

void CCertTableGrid::OnCopy() {
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, TRUE);
    std::vector<size_t> indexes;
    for (int i = 0; i < selected.GetSize(); ++i)
        if (selected[i] >= 1 && selected[i] <= RowCount()) indexes.push_back(selected[i] - 1);
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    CString text;
    // The clipboard keeps its old content when no data row is selected or the rows cannot be
    // written as text.
    if (indexes.empty() || !RowsToText(indexes, text)) return;
    orn::controls::SetClipboardText(text);
}

void CCertTableGrid::OnPaste() {
    if (AppendText(orn::controls::ClipboardText())) Redraw();
}

void CCertTableGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0,
               shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (key) {
    case VK_TAB:
        // With a zero lParam, WM_NEXTDLGCTL moves the focus to the next control, or to the
        // previous one when wParam is nonzero.
        if (m_pForm) m_pForm->SendMessage(WM_NEXTDLGCTL, shift ? 1 : 0, 0);
        return;
    case VK_INSERT:
        // Insert with Ctrl or Shift is left to the base class; only the plain key adds a row.
        if (!ctrl && !shift) {
            OnAdd();
            return;
        }
        break;
    case VK_DELETE:
        OnDelete();
        return;
    case VK_APPS: {
        CRect rect;
        GetWindowRect(&rect);
        ShowMenu(rect.TopLeft());
        return;
    }
    default:
        break;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CCertTableGrid::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CBaseGridWnd::OnLButtonDblClkRowCol(row, col, flags, point);
    if (row >= 1 && row <= RowCount()) {
        // OnEdit works on the current cell, so the clicked row is made current first. A click on
        // the number column selects column 1.
        SetCurrentCell(row, col > 0 ? col : 1);
        OnEdit();
    }
    return TRUE;
}

BOOL CCertTableGrid::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowMenu(screen);
    return TRUE;
}

void CCertTableGrid::ShowMenu(CPoint screen) {
    CModuleResourceManage resources(Resources());
    HMENU menu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(GetIdMenu()));
    if (!menu) return;
    if (HMENU popup = ::GetSubMenu(menu, 0)) {
        // Add and paste need no current row, so they are not greyed with the other three.
        const bool on = MenuAlwaysEnabled() || CurrentIndex() >= 0;
        for (UINT id : {kCmdEdit, kCmdDelete, kCmdCopy})
            ::EnableMenuItem(popup, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
    }
    ::DestroyMenu(menu);
}

BOOL CCertTableGrid::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case kCmdAdd:
        OnAdd();
        return TRUE;
    case kCmdEdit:
        OnEdit();
        return TRUE;
    case kCmdDelete:
        OnDelete();
        return TRUE;
    case kCmdCopy:
        OnCopy();
        return TRUE;
    case kCmdPaste:
        OnPaste();
        return TRUE;
    default:
        break;
    }
    return CBaseGridWnd::OnCommand(wParam, lParam);
}

} // namespace orn::accountcert
