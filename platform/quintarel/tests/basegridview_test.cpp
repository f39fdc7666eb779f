// The grid view base inside its child frame: long lists scrolled by the
// thumb, the refresh command, the status line written from a worker.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "basegridview.h"
#include "viewinframe.h"
#include "platform/win/thread.h"

namespace {

class LongView : public CBaseGridView {
    DECLARE_DYNCREATE(LongView)
public:
    LongView() { m_nColCount = 2; }
    ROWCOL rows = 100000;
    int refreshed = 0;
    CString GetClassNameA() override { return "CTestLongView"; }
    char* GetTitleWnd(char* buffer) override {
        std::strcpy(buffer, "Длинный список");
        return buffer;
    }
    ROWCOL GetRowCount() override { return rows; }
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle&) override {
        std::snprintf(buffer, 1024, "%u", static_cast<unsigned>(row));
        return buffer;
    }
    void Refresh() override { ++refreshed; }
};
IMPLEMENT_DYNCREATE(LongView, CBaseGridView)

using ViewInFrame = ViewInFrameOf<LongView, RUNTIME_CLASS(LongView)>;

TEST_F(ViewInFrame, TheThumbReachesTheLastRowsOfAHundredThousand) {
    // The user drags the thumb near the end: the message holds only 16 bits of the place.
    SCROLLINFO si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(view->m_hWnd, SB_VERT, &si));
    ASSERT_GE(si.nMax, 99990);
    const int place = 99000;
    SCROLLINFO track;
    track.fMask = SIF_TRACKPOS;
    track.nTrackPos = place;
    ::SetScrollInfo(view->m_hWnd, SB_VERT, &track, FALSE);
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(place)), 0);
    EXPECT_GT(view->GetTopRow(), 98000u);
    // A thumb message without the bar's tracking place still uses its own 16 bits.
    view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 100), 0);
    EXPECT_LT(view->GetTopRow(), 200u);
}

TEST_F(ViewInFrame, RefreshCommandReachesTheViewAndAWorkerWritesTheStatusLine) {
    frame->SendMessage(WM_COMMAND, ID_BASEGRID_REFRESH, 0);
    EXPECT_EQ(1, view->refreshed);
    HANDLE worker = orn::thread::Start([this] {
        frame->SetStatusText("Найдено 10 записей...");
        return DWORD{0};
    });
    ::WaitForSingleObject(worker, INFINITE);
    ::CloseHandle(worker);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    EXPECT_EQ(CString("Найдено 10 записей..."), frame->GetStatusText());
}

TEST_F(ViewInFrame, AWorkerEndsTheWaitOnTheViewsOwnThread) {
    view->BeginWait1();
    ASSERT_TRUE(view->IsWaiting());
    HANDLE worker = orn::thread::Start([this] {
        view->EndWait1();
        return DWORD{0};
    });
    ::WaitForSingleObject(worker, INFINITE);
    ::CloseHandle(worker);
    // The worker only asked: the cursor changes when the view's thread takes the request.
    EXPECT_TRUE(view->IsWaiting());
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
    EXPECT_FALSE(view->IsWaiting());
}

} // namespace
