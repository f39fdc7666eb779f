// The default button of a dialog: its frame follows the focus among push buttons and
// returns to the dialog's default, and Enter clicks the button that has it.
#include <gtest/gtest.h>

#include <vector>

#include "testing/scripted_ui.h"
#include "platform/win/afx.h"

namespace {

constexpr int IDC_DEF_NAME = 2001, IDC_DEF_PRINT = 2002, IDC_DEF_SAVE = 2003;

std::vector<int>* g_clicks = nullptr;

INT_PTR CALLBACK Proc(HWND, UINT msg, WPARAM w, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg == WM_COMMAND && HIWORD(w) == BN_CLICKED && g_clicks) {
        g_clicks->push_back(LOWORD(w));
        return TRUE;
    }
    return FALSE;
}

class DialogDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_clicks = &clicks;
        orn::res::DialogTemplate d;
        d.caption = "Выписка";
        d.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        d.cx = 200;
        d.cy = 80;
        d.items = {
            {IDC_DEF_NAME, WC_EDIT, "", WS_BORDER | WS_TABSTOP | WS_VISIBLE, 5, 5, 100, 12},
            {IDC_DEF_PRINT, WC_BUTTON, "Печать", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 5, 40, 50, 14},
            {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 60, 40, 50, 14},
            {IDC_DEF_SAVE, WC_BUTTON, "Сохранить", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 115, 40, 50, 14},
        };
        dlg = orn::dlg::CreateFromTemplate(d, nullptr, nullptr, &Proc, 0);
        ASSERT_TRUE(dlg);
    }
    void TearDown() override {
        DestroyWindow(dlg);
        g_clicks = nullptr;
    }
    // The ids of the buttons that show the default frame.
    std::vector<int> Framed() const {
        std::vector<int> out;
        for (int id : {IDC_DEF_PRINT, IDOK, IDC_DEF_SAVE})
            if ((GetWindowLongPtr(GetDlgItem(dlg, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                out.push_back(id);
        return out;
    }
    test::ScriptedUi ui;
    HWND dlg = nullptr;
    std::vector<int> clicks;
};

TEST_F(DialogDefaultTest, TheFrameFollowsTheFocusAmongPushButtonsAndEnterClicksItsButton) {
    test::Dialog d(dlg);
    ASSERT_EQ(IDC_DEF_NAME, d.focusId());
    EXPECT_EQ(std::vector<int>{IDOK}, Framed());
    d.press(VK_TAB); // to "Печать"
    EXPECT_EQ(IDC_DEF_PRINT, d.focusId());
    EXPECT_EQ(std::vector<int>{IDC_DEF_PRINT}, Framed());
    d.press(VK_RETURN);
    d.press(VK_TAB); // to OK
    EXPECT_EQ(std::vector<int>{IDOK}, Framed());
    d.press(VK_TAB); // to "Сохранить"
    EXPECT_EQ(std::vector<int>{IDC_DEF_SAVE}, Framed());
    // The dialog's default stays what it was while the frame is lent.
    EXPECT_EQ(MAKELRESULT(IDOK, DC_HASDEFID), SendMessage(dlg, DM_GETDEFID, 0, 0));
    d.press(VK_TAB); // back to the edit: the frame returns to OK
    EXPECT_EQ(IDC_DEF_NAME, d.focusId());
    EXPECT_EQ(std::vector<int>{IDOK}, Framed());
    d.press(VK_RETURN);
    std::vector<int> expected = {IDC_DEF_PRINT, IDOK};
    EXPECT_EQ(expected, clicks);

    // A click on a push button lends it the frame too; a click into the edit gives it back.
    d.focus(IDC_DEF_SAVE);
    EXPECT_EQ(std::vector<int>{IDC_DEF_SAVE}, Framed());
    d.focus(IDC_DEF_NAME);
    EXPECT_EQ(std::vector<int>{IDOK}, Framed());
}

TEST_F(DialogDefaultTest, SettingTheDefaultMovesTheFrameAndEnterFollowsIt) {
    test::Dialog d(dlg);
    SendMessage(dlg, DM_SETDEFID, IDC_DEF_SAVE, 0);
    EXPECT_EQ(MAKELRESULT(IDC_DEF_SAVE, DC_HASDEFID), SendMessage(dlg, DM_GETDEFID, 0, 0));
    EXPECT_EQ(std::vector<int>{IDC_DEF_SAVE}, Framed());
    d.press(VK_RETURN); // from the edit
    EXPECT_EQ(std::vector<int>{IDC_DEF_SAVE}, clicks);
    // While a push button has the focus it keeps the frame; the new default takes it afterwards.
    d.press(VK_TAB);
    ASSERT_EQ(IDC_DEF_PRINT, d.focusId());
    SendMessage(dlg, DM_SETDEFID, IDOK, 0);
    EXPECT_EQ(std::vector<int>{IDC_DEF_PRINT}, Framed());
    d.focus(IDC_DEF_NAME);
    EXPECT_EQ(std::vector<int>{IDOK}, Framed());
}

} // namespace
