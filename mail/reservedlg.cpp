/*
 * Lets the user edit pairs of reserve SMTP and POP3 servers with a priority level from 1 to 5. The
 * grid has no data of its own: it works through a pointer on the dialog's list, where row n shows
 * element n-1, and writes each finished edit straight into it. Changing a level or clearing a row
 * sorts the list again, so rows move while the dialog is open. Nothing is saved until OK, which
 * first commits the open cell, then checks the pairs, hands out the unused levels and saves each
 * pair.
 */
#include "reservedlg.h"

#include <algorithm>
#include <cstring>

#include "platform/grid/control.h"
#include "platform/win/mfc/menu.h"

namespace {

// OnEndEditing reads the number back from behind the blank, so the wording may change but the
// blank before the number must stay the first one.
CString ReserveLevelText(long level) {
    CString text;
    text.Format("Уровень %d", static_cast<int>(level));
    return text;
}

} // namespace

// ---------------------------------------------------------------- the grid

char* CServersGrid::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Резервные сервера");
    return buffer;
}

char* CServersGrid::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    static const char* const titles[] = {"", "Сервер SMTP", "Сервер POP3", "Приоритет"};
    if (row == 0 && col >= 1 && col <= 3) std::strcpy(buffer, titles[col]);
    return buffer;
}

// Gives null for the title row, for rows past the end and before the list is attached; the other
// methods rely on this as their row check. The pointer names a position, so after a sort it may
// show another pair.
sReserveServer* CServersGrid::Pair(ROWCOL row) {
    if (!m_pList || row < 1 || row > m_pList->size()) return nullptr;
    return &(*m_pList)[row - 1];
}

// Callers must supply at least 1024 bytes; longer text is cut to fit.
char* CServersGrid::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    if (sReserveServer* p = Pair(row)) {
        const CString& text = col == 1 ? p->SMTP : col == 2 ? p->POP3 : p->LevelText;
        std::snprintf(buffer, 1024, "%s", text.GetString());
    }
    return buffer;
}

BOOL CServersGrid::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    BOOL done = CBaseGridWnd::GetStyleRowCol(row, col, style, mt, type);
    // Titles and rows without a pair keep the base class's style and get no editor.
    if (type == -1 || IsTitle(row, col) || !Pair(row)) return done;
    if (col == 3) {
        CString choices;
        for (long level = 1; level <= 5; ++level)
            choices += ReserveLevelText(level) + "\r\n";
        // Offers the same five texts that are stored in LevelText, so the current value is found
        // among the choices. The control itself is registered in Create.
        style.SetControl(GX_IDS_CTRL_CBS_DROPDOWNLIST).SetChoiceList(choices);
    } else {
        style.SetControl(GX_IDS_CTRL_EDIT);
    }
    if (CGXControl* control = GetRegisteredControl(style.GetControl())) control->LoadStyle(row, col, &style);
    return TRUE;
}

// Refuses cells without a pair and remembers the control, from which OnEndEditing takes the typed
// text.
BOOL CServersGrid::OnStartEditing(ROWCOL row, ROWCOL col) {
    if (!Pair(row) || col < 1 || col > 3) return FALSE;
    m_pActive = GetControl(row, col);
    return TRUE;
}

BOOL CServersGrid::OnEndEditing(ROWCOL row, ROWCOL col) {
    sReserveServer* p = Pair(row);
    if (m_pActive && p) {
        CString text;
        m_pActive->GetValue(text);
        text.Trim();
        if (col == 1) {
            p->SMTP = text;
        } else if (col == 2) {
            p->POP3 = text;
        } else if (col == 3) {
            p->LevelText = text;
            int blank = text.Find(' ');
            // "Уровень 3" gives 3; a text without a blank gives 0, which means no level.
            p->Level = blank >= 0 ? std::atol(text.Mid(blank + 1)) : 0;
            // Both level fields must be set before this sort, and p must not be used after it, as
            // the edited pair may have moved. The whole grid is redrawn for the same reason.
            SortReserveServers(*m_pList);
            Redraw();
        }
        RedrawRowCol(row, col, row, col);
    }
    m_pActive = nullptr;
    return TRUE;
}

BOOL CServersGrid::OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint point) {
    if (IsTitle(row, col)) return TRUE;
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowRowMenu(row, screen);
    return TRUE;
}

void CServersGrid::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_TAB) {
        HWND parent = ::GetParent(m_hWnd);
        // Tab leaves the grid for the next control of the dialog, or the previous one with Shift,
        // instead of moving between cells.
        HWND next =
            parent ? ::GetNextDlgTabItem(parent, m_hWnd, GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE) : nullptr;
        if (next && next != m_hWnd) ::SetFocus(next);
        return;
    }
    if (key == VK_APPS) {
        ROWCOL row = 0, col = 0;
        CPoint corner(0, 0);
        ClientToScreen(&corner);
        // Without a current cell row 0 is passed, which has no pair, so the menu opens with its
        // delete item grayed.
        ShowRowMenu(GetCurrentCell(row, col) ? row : 0, corner);
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

void CServersGrid::ShowRowMenu(ROWCOL row, CPoint screen) {
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(IDR_RESERVE_MENU), RT_MENU);
    HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(IDR_RESERVE_MENU));
    if (!menu) return;
    sReserveServer* p = Pair(row);
    const bool filled = p && (p->Level > 0 || !p->SMTP.IsEmpty() || !p->POP3.IsEmpty());
    UINT chosen = 0;
    if (HMENU popup = ::GetSubMenu(menu, 0)) {
        ::EnableMenuItem(popup, ID_RESERVE_DELETEROW, MF_BYCOMMAND | (filled ? MF_ENABLED : MF_GRAYED));
        // With TPM_RETURNCMD the choice comes back as the result instead of a WM_COMMAND message,
        // and is 0 when the menu is dismissed.
        chosen = static_cast<UINT>(
            ::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, 0, m_hWnd, nullptr));
    }
    ::DestroyMenu(menu);
    if (chosen != ID_RESERVE_DELETEROW || !filled) return;
    *p = sReserveServer();
    // Deleting blanks the pair but keeps its row, so the list's length never changes here; the
    // sort moves the blank behind the pairs with levels.
    SortReserveServers(*m_pList);
    Redraw();
}

BOOL CServersGrid::Create(UINT id, CDialog* dialog) {
    // A grid that already has a window is not attached again, only set up anew.
    if (!m_hWnd && !SubclassDlgItem(id, dialog)) return FALSE;
    Initialize();
    m_nColCount = 3;
    CBaseGridWnd::OnInitialUpdate();
    RegisterControl(GX_IDS_CTRL_CBS_DROPDOWNLIST,
                    new CGXComboBoxWnd(this, GX_IDS_CTRL_CBS_DROPDOWNLIST, CBS_DROPDOWNLIST | WS_VSCROLL));
    SetWidthColumn(1, 20);
    SetWidthColumn(2, 20);
    SetWidthColumn(3, 13);
    Redraw();
    return TRUE;
}

// ---------------------------------------------------------------- the rules

void SortReserveServers(std::vector<sReserveServer>& list) {
    std::stable_sort(list.begin(), list.end(), [](const sReserveServer& a, const sReserveServer& b) {
        if ((a.Level > 0) != (b.Level > 0)) return a.Level > 0;
        // Two pairs without a level compare as equal, so the stable sort keeps their order. Levels
        // 0, 3, 0, 1 become 1, 3, 0, 0.
        return a.Level > 0 && a.Level < b.Level;
    });
}

// Changes the list even when it returns false: leading blanks are trimmed, and pairs with no
// server lose their level. Stops at the first problem, whose text goes into error.
bool CheckReserveServers(std::vector<sReserveServer>& list, CString& error) {
    for (sReserveServer& p : list) {
        p.SMTP.TrimLeft();
        p.POP3.TrimLeft();
        if (p.SMTP.IsEmpty() && p.POP3.IsEmpty()) {
            // A level left on an empty pair would otherwise clash with the same level of a filled
            // one in the last check.
            p.Level = 0;
            p.LevelText.Empty();
        }
    }
    for (const sReserveServer& p : list) {
        if (!p.POP3.IsEmpty() && !p.SMTP.IsEmpty() && p.Level <= 0) {
            error = "Найдены строки, в которых указаны резервные сервера, но не выбран уровень "
                    "приоритета.\r\nУкажите "
                    "уровень приоритета или очистите наименование резервных серверов.";
            return false;
        }
        if (!p.POP3.IsEmpty() && p.SMTP.IsEmpty()) {
            error = "Найдены строки, в которых заполнен резервный POP3 сервер, но не заполнен резервный SMTP "
                    "сервер.\r\nУкажите SMTP сервер или очистите наименовние POP3 сервера.";
            return false;
        }
        if (p.POP3.IsEmpty() && !p.SMTP.IsEmpty()) {
            error = "Найдены строки, в которых заполнен резервный SMTP сервер, но не заполнен резервный POP3 "
                    "сервер.\r\nУкажите POP3 сервер или очистите наименовние SMTP сервера.";
            return false;
        }
    }
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = 0; j < list.size(); ++j)
            if (i != j && list[i].Level > 0 && list[i].Level == list[j].Level) {
                error.Format("Были найдены строки с пересекающимися уровнями приоритета (%s)",
                             list[i].LevelText.GetString());
                return false;
            }
    return true;
}

// ---------------------------------------------------------------- the dialog

CReserveServersDlg::CReserveServersDlg(const CString& bankSuffix, long useRas, CWnd* parent)
    : CDialog(IDD_RESERVESERVERS, parent), m_sBankSuffix(bankSuffix), m_nUseRas(useRas) {}

BOOL CReserveServersDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LoadReserveServers(m_List, m_sBankSuffix, m_nUseRas);
    // The list is attached before Create, which already draws the grid.
    m_Grid.m_pList = &m_List;
    m_Grid.Create(IDC_RESERVE_GRID, this);
    SortReserveServers(m_List);
    m_Grid.Redraw();
    return TRUE;
}

void CReserveServersDlg::OnOK() {
    // A cell still being edited has not reached the list yet; without this its text would be
    // missing from the check and the save.
    if (m_Grid.m_hWnd) m_Grid.TransferCurrentCell();
    CString error;
    if (!CheckReserveServers(m_List, error)) {
        ::MessageBox(m_hWnd, error, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    // Free levels go to the empty pairs, so that every level's values are written.
    bool used[6] = {};
    // After the check, each pair without a level is empty. With levels 1 and 3 taken, three empty
    // pairs get 2, 4 and 5; once all five are used, further ones keep 0.
    for (const sReserveServer& p : m_List)
        if (p.Level >= 1 && p.Level <= 5) used[p.Level] = true;
    for (sReserveServer& p : m_List)
        if (p.Level <= 0 && p.SMTP.IsEmpty() && p.POP3.IsEmpty())
            for (long level = 1; level <= 5; ++level)
                if (!used[level]) {
                    used[level] = true;
                    p.Level = level;
                    break;
                }
    for (const sReserveServer& p : m_List)
        p.Save(m_sBankSuffix, m_nUseRas);
    CDialog::OnOK();
}
