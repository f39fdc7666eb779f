// The engine grid's state-history pop-up over the signatures column and its
// context menu.
#include "core/tevrand/moduleresource.h"
#include "maildialog.h"
#include "querywnd.h"
#include "resource.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/module.h"

namespace {
constexpr UINT_PTR kQueryPopupTimer = 1;
constexpr UINT kQueryPopupDelayMs = 2000;
constexpr long kSignaturesColumn = 3; // of the data columns, counted from 0
} // namespace

// Turns a point into data coordinates counted from 0. Under a single title line the grid's row 1
// is data row 0, under a double one row 2 is; a title cell gives a negative row, which
// have_tooltip refuses.
int CQueryWnd::get_rowcol(CPoint point, long* row, long* col) {
    ROWCOL r = 0, c = 0;
    if (HitTest(point, &r, &c) != GX_CELLHIT) return 0;
    *row = static_cast<long>(r) - 1 - (m_bDoubleTitle == 1 ? 1 : 0);
    *col = static_cast<long>(c) - 1;
    return 1;
}

int CQueryWnd::have_tooltip(long row, long col) {
    if (col != kSignaturesColumn || row < 0 || row >= static_cast<long>(m_Queries.size())) return 0;
    const long mark = m_Queries[row].SignState;
    // A pop-up is offered where signatures are still required (below 0) or complete (1); a mark of
    // 0 has none.
    return mark < 0 || mark == 1 ? 1 : 0;
}

int CQueryWnd::get_tooltipstr(long row, long, CString& text) {
    if (row < 0 || row >= static_cast<long>(m_Queries.size())) return 0;
    get_StateChangedHistoryStr(static_cast<double>(m_Queries[row].ID), text);
    return 1;
}

void CQueryWnd::OnMouseMove(UINT flags, CPoint point) {
    CBaseGridWnd::OnMouseMove(flags, point);
    long row = -1, col = -1;
    if (get_rowcol(point, &row, &col)) {
        if (!have_tooltip(row, col)) {
            // The point (0, 0) goes with clearing m_bPopupShown: it puts the pop-up away.
            m_Popup.OnMoveMouse(CPoint(0, 0));
            m_bPopupShown = false;
            KillTimer(kQueryPopupTimer);
            m_bTimerRunning = false;
        } else if (row != m_PopupRow || !m_bPopupShown) {
            m_Popup.OnMoveMouse(CPoint(0, 0));
            m_bPopupShown = false;
            // A move to another row while waiting keeps the running wait.
            if (!m_bTimerRunning) {
                SetTimer(kQueryPopupTimer, kQueryPopupDelayMs);
                m_bTimerRunning = true;
            }
            // The row is noted even when the wait was already running: entering row 2 and moving
            // to row 5 after 1500 ms shows the pop-up for row 5 some 500 ms later.
            m_PopupRow = row;
        }
    } else if (m_bPopupShown) {
        m_Popup.OnMoveMouse(CPoint(0, 0));
        m_bPopupShown = false;
    }
    m_LastMouse = point;
}

void CQueryWnd::OnTimer(UINT_PTR id) {
    if (id != kQueryPopupTimer) return;
    m_Popup.OnMoveMouse(m_LastMouse);
    // A window timer repeats until it is killed, and one showing is wanted for each wait.
    KillTimer(kQueryPopupTimer);
    m_bTimerRunning = false;
    m_bPopupShown = true;
}

void CQueryWnd::OnContextMenu(CWnd*, CPoint point) {
    CModuleResourceManage resources(orn::module::FromAddress(reinterpret_cast<const void*>(&ChooseFolder)));
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(GetIdMenu()), RT_MENU);
    HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(GetIdMenu()));
    if (!menu) return;
    // From the keyboard: at the window's top-left corner.
    if (point.x == -1 && point.y == -1) {
        CRect window;
        GetWindowRect(&window);
        point = window.TopLeft();
    }
    // The chosen command is sent to this window, where the message map passes it to its handler.
    if (HMENU popup = ::GetSubMenu(menu, 0))
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
}
