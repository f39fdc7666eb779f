// The page base of the questionnaire forms, driven from the keyboard inside a
// main dialog as a user does.
#include "formview.h"

#include <gtest/gtest.h>

#include "scripted_ui.h"
#include "testing/installation.h"

namespace {

// Puts a scrolling form page into the tab control of a main dialog and checks where keys take the
// focus. MainDialog creates the Page while it initialises and is also its CStdFormOwner, so the
// page's form type and flag come from it. A test sets a script for kMain and calls DoModal, which
// runs it. The page object goes with its window, so dlg.page may be used only inside the script.
// Page counts the calls of its hooks to show what the base class did.
constexpr UINT kMain = 9140;
constexpr UINT kPage = 9141;
// kTabs and kAfter belong to the main dialog and stand before and behind the page in the tab
// order; the ids from kFirst to kFar are the page's own controls.
enum { kTabs = 1145, kAfter = 300, kFirst = 201, kSecond = 202, kRadioA = 203, kRadioB = 204, kFar = 205 };

const orn::res::Table& ViewForms() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate main;
        main.id = kMain;
        main.caption = "Анкета";
        main.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        main.cx = 260;
        main.cy = 160;
        main.items = {
            {kTabs, "SysTabControl32", "", WS_VISIBLE | WS_TABSTOP, 5, 5, 200, 100},
            {kAfter, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 5, 110, 80, 12},
            {IDOK, "Button", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 100, 130, 50, 14},
            {IDCANCEL, "Button", "Отмена", WS_VISIBLE | WS_TABSTOP, 160, 130, 50, 14},
        };
        t.dialogs.push_back(main);
        orn::res::DialogTemplate page;
        page.id = kPage;
        page.style = WS_CHILD;
        page.cx = 190;
        // The page is 420 units high but the tab control that holds it only 100, so kFar, at 400,
        // comes into view only by scrolling.
        page.cy = 420;
        const DWORD edit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
        // WS_GROUP on kRadioA opens the radio group and WS_GROUP on kFar ends it. Only kRadioA has
        // a tab stop, so Tab treats the two buttons as one place.
        page.items = {
            {kFirst, "Edit", "", edit, 5, 5, 80, 12},
            {kSecond, "Edit", "", edit, 5, 20, 80, 12},
            {kRadioA, "Button", "Да", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 5, 35, 40, 10},
            {kRadioB, "Button", "Нет", WS_VISIBLE | BS_AUTORADIOBUTTON, 50, 35, 40, 10},
            {kFar, "Edit", "", edit | WS_GROUP, 5, 400, 80, 12},
        };
        t.dialogs.push_back(page);
        return t;
    }();
    return table;
}
const orn::res::Registrar g_viewForms(ViewForms());

class Page : public CStdFormView {
public:
    explicit Page(CStdFormOwner* owner) : CStdFormView(kPage, owner) {}
    void SaveToParams() override {}
    void LoadFromParams() override {}
    void UpdateControls() override { ++updates; }
    // Gives out a pointer into order, so the vector must not change while the base class may still
    // read it. An empty list gives null and a count of 0.
    const UINT* GetTabOrder(int& count) override {
        count = static_cast<int>(order.size());
        return order.empty() ? nullptr : order.data();
    }
    int updates = 0;
    int clicks = 0;
    // Starts at -1, which is no button state, so a handler that never ran can be told from one
    // that found the button unchecked.
    int checkedWhenClicked = -1;
    std::vector<UINT> order;

protected:
    // Records the button's state at the moment the handler runs, which shows whether Ctrl+R clears
    // the button before or after calling it.
    afx_msg void OnRadioA() {
        ++clicks;
        checkedWhenClicked = static_cast<int>(IsDlgButtonChecked(kRadioA));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Page, CStdFormView)
ON_BN_CLICKED(kRadioA, OnRadioA)
END_MESSAGE_MAP()

class MainDialog : public CDialog, public CStdFormOwner {
public:
    MainDialog() : CDialog(kMain) {}
    int GetFormType() const override { return formType; }
    int GetFormFlag() const override { return 2; }

    int formType = -1;
    Page* page = nullptr; // deletes itself with its window
    std::vector<UINT> order;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        page = new Page(this);
        // Set before Create, so the list is in place whenever the page asks for it, during
        // creation or later.
        page->order = order;
        CWnd* tabs = GetDlgItem(kTabs);
        // The area is in client coordinates of the tab control, which is also the parent passed to
        // Create, so it needs no conversion.
        CRect area;
        tabs->GetClientRect(&area);
        EXPECT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, area, tabs, kPage, nullptr));
        page->LoadFromParams();
        // TRUE lets Windows put the first focus on a control of the main dialog; the scripts then
        // set the focus they need.
        return TRUE;
    }
};

// The id of the control with the focus, inside the page too.
int Focused() {
    return ::GetDlgCtrlID(::GetFocus());
}

class PageKeys : public ::testing::Test {
protected:
    test::Installation inst;
    test::ScriptedUi ui;
    MainDialog dlg;
};

// The steps follow the template order kFirst, kSecond, kRadioA, and past either end of the page
// the focus goes to the neighbouring control of the main dialog.
TEST_F(PageKeys, TabAndEnterWalkThePageAndLeaveItAtItsEnds) {
    ui.onDialog(kMain, [&](test::Dialog& d) {
        d.focus(kFirst);
        EXPECT_EQ(kFirst, Focused());
        d.press(VK_RETURN);
        EXPECT_EQ(kSecond, Focused()) << "Enter in an edit moves on";
        EXPECT_FALSE(d.ended());
        d.press(VK_TAB);
        EXPECT_EQ(kRadioA, Focused());
        d.press(VK_TAB, test::Shift);
        EXPECT_EQ(kSecond, Focused());
        d.press(VK_TAB, test::Shift);
        EXPECT_EQ(kFirst, Focused());
        d.press(VK_TAB, test::Shift);
        EXPECT_EQ(kTabs, Focused()) << "back from the first control goes to the tabs";

        d.focus(kFar);
        d.press(VK_TAB);
        EXPECT_EQ(kAfter, Focused()) << "on from the last control leaves the page";
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
}

// The script clicks neither button, so only the key itself can have ended the dialog with IDOK.
TEST_F(PageKeys, CtrlEnterPressesOkOfTheMainDialog) {
    ui.onDialog(kMain, [&](test::Dialog& d) {
        d.focus(kSecond);
        d.press(VK_RETURN, test::Ctrl);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
}

TEST_F(PageKeys, CtrlRClearsARadioButtonAndRunsItsHandler) {
    ui.onDialog(kMain, [&](test::Dialog& d) {
        d.click(kRadioA);
        ASSERT_EQ(BST_CHECKED, d.checked(kRadioA));
        // Counted after the click, since the click has already run OnRadioA once; the checks below
        // look for exactly one more call.
        const int clicks = dlg.page->clicks;
        const int updates = dlg.page->updates;
        d.press('R', test::Ctrl);
        EXPECT_EQ(BST_UNCHECKED, d.checked(kRadioA));
        EXPECT_EQ(BST_UNCHECKED, d.checked(kRadioB));
        EXPECT_EQ(updates + 1, dlg.page->updates);
        EXPECT_EQ(clicks + 1, dlg.page->clicks);
        // The button was already unchecked when the handler ran, so a handler that reads the state
        // sees the new one.
        EXPECT_EQ(BST_UNCHECKED, dlg.page->checkedWhenClicked);

        d.focus(kFirst);
        d.keys("+-");
        d.press('R', test::Ctrl);
        EXPECT_EQ(CString("+-"), d.text(kFirst))
            << "plus and minus reach the edit; Ctrl+R does nothing there";
        EXPECT_EQ(updates + 1, dlg.page->updates);
        d.click(IDCANCEL);
    });
    dlg.DoModal();
}

TEST_F(PageKeys, AControlThatGetsTheFocusIsScrolledIntoView) {
    ui.onDialog(kMain, [&](test::Dialog& d) {
        EXPECT_EQ(0, dlg.page->GetScrollPosition().y);
        d.focus(kSecond);
        EXPECT_EQ(0, dlg.page->GetScrollPosition().y) << "a visible control causes no scrolling";
        d.focus(kFar);
        const int y = dlg.page->GetScrollPosition().y;
        EXPECT_GT(y, 0);
        // GetWindowRect gives screen coordinates and GetClientRect the page's own. Subtracting
        // page.top turns the edges of the control into distances from the top of the page, which
        // can be compared with client.bottom.
        CRect client, page, far;
        dlg.page->GetClientRect(&client);
        dlg.page->GetWindowRect(&page);
        ::GetWindowRect(d.item(kFar), &far);
        EXPECT_GE(far.top - page.top, 0);
        EXPECT_LE(far.bottom - page.top, client.bottom) << "the control is in view";
        d.click(IDCANCEL);
    });
    dlg.DoModal();
}

TEST_F(PageKeys, OwnerSettingsAndTabOrder) {
    // 999 is no control of the page. It stands at index 1, and the message expected at the end
    // names it as №=1, counting from 0.
    dlg.order = {kSecond, 999, kFirst};
    // Readies the answer to the one box about the unknown id, which would otherwise have none.
    ui.answer(IDOK);
    ui.onDialog(kMain, [&](test::Dialog& d) {
        EXPECT_EQ(-1, dlg.page->GetFormType());
        dlg.formType = 1;
        EXPECT_EQ(1, dlg.page->GetFormType()) << "read at every call";
        EXPECT_EQ(2, dlg.page->GetFormFlag());
        // The listed controls come first in the tab order.
        EXPECT_EQ(kSecond, dlg.page->GetNextDlgTabItem(nullptr)->GetDlgCtrlID());
        d.click(IDCANCEL);
    });
    dlg.DoModal();
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(
        CString("CStdFormView : В последовательности TABORDER присутствует удаленный элмент управления, "
                "ID=999, №=1"),
        ui.messages()[0].text);
}

} // namespace
