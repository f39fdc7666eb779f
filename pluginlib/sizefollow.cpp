/*
 * Shifts and stretches child controls by their share of each client size change, measured from the
 * size the previous call stored.
 */
#include "sizefollow.h"

#include <algorithm>

void CSizeFollower::Start(CWnd* wnd) {
    CRect client;
    wnd->GetClientRect(&client);
    m_last = CSize(client.Width(), client.Height());
    m_started = true;
}

void CSizeFollower::Follow(CWnd* wnd, UINT type, int cx, int cy, std::initializer_list<SizeShare> shares) {
    if (!m_started || type == SIZE_MINIMIZED) return;
    const int dx = cx - m_last.cx, dy = cy - m_last.cy;
    m_last = CSize(cx, cy);
    if (dx == 0 && dy == 0) return;
    for (const SizeShare& s : shares) {
        CWnd* child = wnd->GetDlgItem(s.id);
        if (!child) continue;
        CRect r;
        child->GetWindowRect(&r);
        wnd->ScreenToClient(&r);
        // Shares count in halves: with dx 10, moveX 1 shifts the child by 5 and growX 2 widens it
        // by 10.
        child->MoveWindow(r.left + dx * s.moveX / 2, r.top + dy * s.moveY / 2,
                          std::max(0, r.Width() + dx * s.growX / 2), std::max(0, r.Height() + dy * s.growY / 2));
    }
    wnd->Invalidate();
}
