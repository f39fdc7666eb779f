/*
 * Drives a combo box with checkable items inside a test dialog and checks its closed text, its
 * saved item data and its open list. A test first calls fill, which only stores a filler in
 * m_init; makeForm hands that filler and the control to the form, and DoModal runs the dialog
 * while the callback given to ui.onDialog clicks and checks. The callback must be registered
 * before DoModal, and it ends the dialog with IDOK, which the last assertion of each test expects.
 */
#include "checkcombo.h"

#include <gtest/gtest.h>

#include "stdres_testform.h"

using namespace i2test;

namespace {

class CheckList : public ::testing::Test {
protected:
    // The lambda takes allItems by value because it runs after fill has returned. The all-items
    // entry is switched on first, so it holds index 0 and the towns move to 1, 2 and 3; without it
    // they are 0, 1 and 2 with data 10, 11 and 12.
    void fill(bool allItems) {
        m_init = [this, allItems](Form&) {
            if (allItems) list.SetAllCheckOp(1);
            for (const char* town : {"Минск", "Гомель", "Брест"}) {
                const int i = list.AddString(town);
                list.SetItemData(i, 10 + i);
            }
        };
    }
    // Opens the list with a click and clicks the items, as a user does.
    void clickItems(test::Dialog& d, std::initializer_list<int> items) {
        if (!list.GetDroppedState()) d.click(kField);
        for (int i : items) {
            // The message is posted, so the pump lets one toggle finish before the next index goes
            // out.
            PostMessage(d.item(kField), orn::controls::kComboListClick, static_cast<WPARAM>(i), 0);
            d.pump();
        }
    }
    test::ScriptedUi ui;
    CCheckComboBox list;
    std::function<void(Form&)> m_init;
    std::unique_ptr<Form> form;
    Form& makeForm() {
        // Without an earlier fill, m_init is empty and no towns are added.
        form = std::make_unique<Form>(kCheckComboForm, list, std::function<void(CDataExchange*)>{}, m_init);
        return *form;
    }
};

TEST_F(CheckList, ClosedFieldShowsTheCheckedItemsJoined) {
    fill(false);
    ui.onDialog(kCheckComboForm, [&](test::Dialog& d) {
        clickItems(d, {1, 2});
        EXPECT_TRUE(list.GetDroppedState()); // the list stays open while checking
        d.press(VK_ESCAPE);
        EXPECT_EQ(CString("Гомель; Брест"), d.text(kField));
        // One change per clicked item; closing with Escape adds none.
        EXPECT_EQ(2, form->selChanges);
        HWND h = d.item(kField);
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
        EXPECT_NE(nullptr, orn::gdi::Picture(h).FindTextContaining("Гомель; Брест"))
            << orn::gdi::Picture(h).Describe();
        CDWordArray data;
        list.SaveToArray(data);
        ASSERT_EQ(2, data.GetSize());
        // The second town has index 1, hence 10 + 1.
        EXPECT_EQ(11u, data[0]);
        EXPECT_EQ(12u, data[1]);
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, makeForm().DoModal());
}

TEST_F(CheckList, AllItemsItemFollowsTheOthers) {
    fill(true);
    ui.onDialog(kCheckComboForm, [&](test::Dialog& d) {
        clickItems(d, {1, 2, 3});
        EXPECT_EQ(1, list.GetCheck(0));
        EXPECT_EQ(CString("-- Все --"), d.text(kField));
        CDWordArray data;
        list.SaveToArray(data);
        ASSERT_EQ(1, data.GetSize());
        // A full check is saved as the single value -1, not as the data of three towns.
        EXPECT_EQ(static_cast<DWORD>(-1), data[0]);
        clickItems(d, {2});
        // Unchecking one town clears the all-items check too.
        EXPECT_EQ(0, list.GetCheck(0));
        EXPECT_EQ(CString("Минск; Брест"), d.text(kField));
        clickItems(d, {0}); // the all-items item checks every item
        EXPECT_EQ(CString("-- Все --"), d.text(kField));
        SendMessage(d.item(kField), WM_RBUTTONDOWN, 0, 0); // on a fully checked list: none
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(0, list.GetCheck(i)) << i;
        EXPECT_EQ(CString(""), d.text(kField));
        d.press(VK_ESCAPE);
        list.SetAllCheckOp(0);
        EXPECT_EQ(3, list.GetCount());
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, makeForm().DoModal());
}

// The open list is a window of its own: a click on its item toggles the check
// through the list procedure and the list stays open.
TEST_F(CheckList, AClickOnAnItemOfTheOpenListWindowTogglesIt) {
    fill(false);
    ui.onDialog(kCheckComboForm, [&](test::Dialog& d) {
        d.click(kField);
        ASSERT_TRUE(list.GetDroppedState());
        HWND listWnd = ::FindWindowEx(d.item(kField), nullptr, "ComboLBox", nullptr);
        ASSERT_TRUE(listWnd);
        EXPECT_TRUE(::IsWindowVisible(listWnd));
        EXPECT_EQ(reinterpret_cast<LONG_PTR>(&ComboBoxListBoxProc),
                  ::GetWindowLongPtr(listWnd, GWLP_WNDPROC));
        RECT r{};
        ::SendMessage(listWnd, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
        // The rectangle is in the list's client coordinates, and the click goes to the middle of
        // item 2.
        orn::wnd::Click(listWnd, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        d.pump();
        EXPECT_EQ(1, list.GetCheck(2));
        EXPECT_EQ(0, list.GetCheck(1));
        EXPECT_TRUE(list.GetDroppedState());
        EXPECT_EQ(1, form->selChanges);
        d.press(VK_ESCAPE);
        EXPECT_FALSE(::IsWindowVisible(listWnd));
        EXPECT_EQ(CString("Брест"), d.text(kField));
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, makeForm().DoModal());
}

} // namespace
