// What the questionnaires' form tests share: a tab page chosen, a list item
// chosen by a part of its text, the address dialog answered, as a user does.
#pragma once
#include <gtest/gtest.h>

#include <cstring>

#include "platform/grid/core.h"
#include "platform/win/codepage.h"
#include "testing/scripted_ui.h"

namespace quest_test {

// The page of that template inside the dialog, its tab (of the tab control
// `tabsId`) clicked as a user does.
inline test::Dialog Page(test::Dialog& d, int tabsId, int tab, UINT templateId) {
    HWND tabs = d.item(tabsId);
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

// Chooses the item of the list whose text holds the part, as a user does.
inline void ChooseWith(test::Dialog& d, int id, const char* part) {
    HWND list = d.item(id);
    const int count = static_cast<int>(::SendMessage(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char text[512] = {};
        ::SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        if (std::strstr(text, part)) {
            d.choose(id, text);
            return;
        }
    }
    ADD_FAILURE() << "no item with " << Cp1251ToUtf8(part) << " in " << id;
}

// The address dialog answered as a user fills it: Минск from the
// territories, its street and house.
inline void AnswerAddress(test::ScriptedUi& ui) {
    ui.onDialog(10288, [](test::Dialog& filter) {
        ChooseWith(filter, 1543, "город");
        filter.type(10119, "Мин");
        filter.click(IDOK);
    });
    ui.onDialog(10290, [](test::Dialog& list) {
        // The first territory, under the list's two title rows.
        dynamic_cast<CGXGridCore*>(CWnd::FromHandle(list.item(10151)))->SetCurrentCell(2, 2);
        list.click(IDOK);
    });
    ui.onDialog(162, [](test::Dialog& address) {
        address.click(1537);
        ChooseWith(address, 1543, "улица");
        address.type(1552, "Независимости");
        address.type(1545, "1");
        address.click(IDOK);
        EXPECT_TRUE(address.ended());
        if (!address.ended()) address.click(IDCANCEL);
    });
}

} // namespace quest_test
