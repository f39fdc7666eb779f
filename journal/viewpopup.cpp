// The journal view's state-history pop-up: when the mouse rests two seconds
// on a signature cell, the query's history of states shows beside it.
#include "querydoc.h"
#include "queryview.h"

namespace {
constexpr UINT_PTR kViewPopupTimer = 1;
constexpr UINT kViewPopupDelayMs = 2000;

// Type 801 of bank 9 awaiting the bank gets the extended history.
bool ViewPopupExtended(long bankNo, const CLIENT_SQUERY::sQuery& q) {
    if (bankNo != 9 || q.QueryType != 801 || q.DateCreate != Date(0L)) return false;
    const long s = q.Err.Status;
    return (s >= 1 && s <= 7) || s == 12 || s == 15 || s == 30;
}
} // namespace

int CQueryView::get_rowcol(CPoint point, long* row, long* col) {
    ROWCOL r = 0, c = 0;
    if (HitTest(point, &r, &c) == GX_NOHIT) return 0;
    // Data rows and columns from 0; title rows come out negative.
    *row = static_cast<long>(r) - 1 - (m_bDoubleTitle ? 1 : 0);
    *col = static_cast<long>(c) - 1;
    return 1;
}

int CQueryView::have_tooltip(long row, long col) {
    CQueryDocument* doc = GetDoc();
    CLIENT_SQUERY::sQuery q;
    if (!doc || col < 0 || col >= static_cast<long>(m_IDs.size()) || !doc->GetQuery(row, &q)) return 0;
    return m_IDs[col] == "@ECP" ? 1 : 0;
}

int CQueryView::get_tooltipstr(long row, long col, CString& text) {
    CQueryDocument* doc = GetDoc();
    CLIENT_SQUERY::sQuery q;
    if (!doc || row < 0 || !doc->GetQuery(row, &q)) return 0;
    if (col >= 0 && col < static_cast<long>(m_IDs.size()) && m_IDs[col] == "@ECP")
        get_StateChangedHistoryStr(static_cast<double>(q.ID), text,
                                   ViewPopupExtended(doc->m_BankNo, q) ? 1 : 0);
    return 1;
}

void CQueryView::OnMouseMove(UINT flags, CPoint point) {
    CBaseGridView::OnMouseMove(flags, point);
    long row = -1, col = -1;
    if (get_rowcol(point, &row, &col)) {
        if (!have_tooltip(row, col)) {
            m_Popup.OnMoveMouse(CPoint(0, 0));
            m_PopupShown = 0;
            KillTimer(kViewPopupTimer);
            m_TimerRunning = 0;
        } else if (row != m_PopupRow || !m_PopupShown) {
            m_Popup.OnMoveMouse(CPoint(0, 0));
            m_PopupShown = 0;
            // A move to another row while waiting keeps the running wait.
            if (!m_TimerRunning) {
                SetTimer(kViewPopupTimer, kViewPopupDelayMs);
                m_TimerRunning = 1;
            }
            m_PopupRow = row;
        }
    } else if (m_PopupShown) {
        m_Popup.OnMoveMouse(CPoint(0, 0));
        m_PopupShown = 0;
    }
    m_LastMouse = point;
}

void CQueryView::OnTimer(UINT_PTR id) {
    if (id == kViewFollowTimer) {
        FollowChanges();
        return;
    }
    if (id != kViewPopupTimer) return;
    m_Popup.OnMoveMouse(m_LastMouse);
    KillTimer(kViewPopupTimer);
    m_TimerRunning = 0;
    m_PopupShown = 1;
}
