// The windows a window opened and keeps in a list (null for one that has
// closed since), as the users window and the signature-order window do.
#pragma once
#include <vector>

#include "platform/win/afx.h"

using ChildWindowList = std::vector<CFrameWnd*>;

// Sends the message to the window of every entry still open, one after the
// other; an entry that closes meanwhile is passed over.
inline void SendToChildWindows(const ChildWindowList& list, UINT message) {
    for (CFrameWnd* w : ChildWindowList(list))
        if (w && ::IsWindow(w->GetSafeHwnd())) w->SendMessage(message);
}

// 1 when every entry has closed.
inline int AllChildWindowsClosed(const ChildWindowList& list) {
    for (const CFrameWnd* w : list)
        if (w) return 0;
    return 1;
}

// The entry of a window that closes becomes null.
inline void ForgetChildWindow(ChildWindowList& list, HWND closing) {
    for (CFrameWnd*& w : list)
        if (w && w->GetSafeHwnd() == closing) w = nullptr;
}

inline void FreeChildWindowList(ChildWindowList& list) {
    ChildWindowList().swap(list);
}
