#include "childframe.h"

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
        // The first rows shown size the columns, until the user leaves widths of his own.
        if (!m_columnsFitted && view->GetRowCount() > view->GetHeaderRows()) {
            if (!quintarel::HasSavedWidths(quintarel::LayoutSection(view->GetClassNameA())))
                quintarel::FitColumns(*view, 0, 200);
            m_columnsFitted = true;
        }
        // Every load: a type it brings is shown whole.
        view->FitTypeColumn();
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

CString CQueryChildFrame::GetMenuCaption() const {
    char name[64] = {};
    if (m_hMenuDefault && ::GetMenuString(m_hMenuDefault, 0, name, sizeof name, MF_BYPOSITION) > 0 && name[0])
        return CString(name);
    return CBaseChildFrame::GetMenuCaption();
}
