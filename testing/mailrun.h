// One mail session (send and receive) as the journal starts it, run until it
// reports its end to its parent window; for the tests and the benchmarks that
// drive the mail module in their own process.
#pragma once
#include <atomic>

#include "mail/maildialog.h"
#include "mail/mailmodule.h"
#include "platform/win/afx.h"
#include "platform/win/collections.h"

namespace test {

namespace mailsession_detail {

inline std::atomic<int> g_sessionEnds{0};

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
    if (msg == WM_MAIL_SESSION_END) ++g_sessionEnds;
    return DefWindowProc(hwnd, msg, w, l);
}

} // namespace mailsession_detail

// Whether the session's dialog started; `ended`, whether it reported its end
// (rather than the loop being told to quit). `arrived` is the journal's word
// of what came that the session left for the user.
inline bool RunOneMailSession(long* arrived = nullptr, bool* ended = nullptr) {
    using namespace mailsession_detail;
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "TestMailSessionParent";
        RegisterClass(&wc);
        return true;
    }();
    (void)registered;
    HWND parent = CreateWindowEx(0, "TestMailSessionParent", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    CDWordArray ids;
    const int before = g_sessionEnds;
    CMailDialog* dlg = KaldrinFunc2(1, 1, &ids, CWnd::FromHandle(parent), arrived);
    if (!dlg) {
        DestroyWindow(parent);
        return false;
    }
    MSG msg;
    while (g_sessionEnds == before && GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    if (ended) *ended = g_sessionEnds != before;
    dlg->DestroyWindow();
    delete dlg;
    DestroyWindow(parent);
    return true;
}

} // namespace test
