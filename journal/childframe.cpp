#include "childframe.h"

#include <vector>

#include "platform/quintarel/basegridwnd.h"

#include "querydoc.h"
#include "queryview.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CQueryChildFrame, CBaseChildFrame)

BEGIN_MESSAGE_MAP(CQueryChildFrame, CBaseChildFrame)
ON_MESSAGE(WM_QUERY_REFRESH, OnQueryRefresh)
ON_MESSAGE(WM_QUERY_ROWS_READ, OnRowsRead)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

// The command the accelerator table gives the key message, 0 when none.
UINT AcceleratedCommand(HACCEL table, const MSG& msg) {
    const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    const bool chars = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (!table || (!keyDown && !chars)) return 0;
    std::vector<ACCEL> entries(static_cast<size_t>(::CopyAcceleratorTable(table, nullptr, 0)));
    if (entries.empty()) return 0;
    ::CopyAcceleratorTable(table, entries.data(), static_cast<int>(entries.size()));
    const bool shift = ::GetKeyState(VK_SHIFT) < 0, ctrl = ::GetKeyState(VK_CONTROL) < 0,
               alt = ::GetKeyState(VK_MENU) < 0;
    for (const ACCEL& a : entries) {
        const bool match = (a.fVirt & FVIRTKEY)
                               ? keyDown && msg.wParam == a.key && shift == bool(a.fVirt & FSHIFT) &&
                                     ctrl == bool(a.fVirt & FCONTROL) && alt == bool(a.fVirt & FALT)
                               : chars && msg.wParam == a.key && alt == bool(a.fVirt & FALT);
        if (match) return a.cmd;
    }
    return 0;
}

} // namespace

BOOL CQueryChildFrame::PreTranslateMessage(MSG* msg) {
    // A key of a command the current row's rights disable (F4, Enter, "+")
    // says why instead of nothing.
    if (msg && m_pDocument && m_pDocument->m_pView && msg->hwnd == m_pDocument->m_pView->GetSafeHwnd())
        if (const UINT command = AcceleratedCommand(m_hAccelTable, *msg))
            if (m_pDocument->m_pView->TellRightsRefusal(command)) return TRUE;
    return CBaseChildFrame::PreTranslateMessage(msg);
}

LRESULT CQueryChildFrame::OnQueryRefresh(WPARAM, LPARAM) {
    SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    return 1;
}

// The first rows of a load: drawn while the loader reads the rest; the view
// keeps its wait state until the load ends. With 1, a quiet load ended: its
// rows go in.
LRESULT CQueryChildFrame::OnRowsRead(WPARAM quietEnded, LPARAM) {
    if (!m_pDocument || !m_pDocument->m_pView) return 0;
    if (quietEnded)
        m_pDocument->m_pView->TakeFollowed();
    else if (m_pDocument->IsLoading())
        m_pDocument->m_pView->Redraw();
    return 0;
}

void CQueryChildFrame::OnSetFocus(CWnd* oldWnd) {
    CFrameWnd::OnSetFocus(oldWnd);
    if (!m_pDocument || !m_pDocument->m_pView) return;
    CQueryView* view = m_pDocument->m_pView;
    // A reload asked for while this one read starts now; the view stays waiting.
    if (!m_pDocument->IsLoading() && !m_pDocument->QuietLoad() && view->m_RefreshAsked) {
        view->m_RefreshAsked = false;
        view->Refresh();
        return;
    }
    // A load that ended: the view leaves its wait state and shows the rows,
    // also when a quiet read of others' commits began before this was heard
    // (that read builds its rows aside and never ends the wait).
    const bool reading = m_pDocument->IsLoading() && !m_pDocument->QuietLoad();
    if (!reading && view->IsWaiting()) {
        view->EndWait1();
        FitColumnsToRows();
        Invalidate(TRUE);
        view->Redraw();
    }
    ROWCOL row = 0, col = 0;
    const bool current = view->GetCurrentCell(row, col) != FALSE;
    if (!m_pDocument->IsLoading() && m_pDocument->m_CurrentAfterLoad != 0) {
        // The query the load was for (the one stored, the one current before
        // a reload) is the current row wherever the order puts it now.
        if (const ROWCOL found =
                view->RowOfQuery(m_pDocument->m_CurrentAfterLoad, m_pDocument->m_CurrentAbove)) {
            view->SetCurrentCell(found, current && col > 0 ? col : 1, 10);
            m_pDocument->m_CurrentAfterLoad = 0;
            return;
        }
        m_pDocument->m_CurrentAfterLoad = 0;
    }
    if (!current) return;
    const ROWCOL rows = view->GetRowCount();
    if (row > rows) row = rows;
    view->SetCurrentCell(row, col, 10);
}

void CQueryChildFrame::FitColumnsToRows() {
    if (!m_pDocument || !m_pDocument->m_pView) return;
    CQueryView* view = m_pDocument->m_pView;
    bool fitted = false, kept = false;
    if (!m_columnsFitted && view->GetRowCount() > view->GetHeaderRows()) {
        fitted = !quintarel::HasSavedWidths(quintarel::LayoutSection(view->GetClassNameA()));
        kept = !fitted;
        if (fitted) {
            view->m_FittingWidths = true;
            quintarel::FitColumns(*view, 0, 200);
            view->m_FittingWidths = false;
        }
        m_columnsFitted = true;
    }
    view->FitTypeColumn(fitted);
    // Widths kept from a wider window give way as the rows first come.
    if (kept) view->KeepColumnsInSight();
}

CString CQueryChildFrame::GetMenuCaption() const {
    char name[64] = {};
    if (m_hMenuDefault && ::GetMenuString(m_hMenuDefault, 0, name, sizeof name, MF_BYPOSITION) > 0 && name[0])
        return CString(name);
    return CBaseChildFrame::GetMenuCaption();
}
