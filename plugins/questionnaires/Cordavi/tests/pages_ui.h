// What the questionnaire's form tests share: a tab page chosen as a user does.
#pragma once
#include <gtest/gtest.h>

#include "../resource.h"
#include "testing/scripted_ui.h"

namespace cordavi_test {

// The page of that template inside the dialog, its tab clicked as a user does.
inline test::Dialog Page(test::Dialog& d, int tab, UINT templateId) {
    HWND tabs = d.item(IDC_PAGES);
    RECT r{};
    ::SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    ::SendMessage(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessage(tabs, WM_LBUTTONUP, 0, at);
    d.pump();
    EXPECT_EQ(tab, static_cast<int>(::SendMessage(tabs, TCM_GETCURSEL, 0, 0)));
    test::Dialog page(d.item(static_cast<int>(templateId)));
    EXPECT_TRUE(::IsWindowVisible(page.hwnd()));
    return page;
}

} // namespace cordavi_test
