/*
 * Checks a combo box whose drop-down is a tree: filling it from database rows or by hand, choosing
 * items by code, key, mouse and typed text, and reporting the choice. A test registers a script
 * for the dialog first and then calls DoModal, which fills the tree, loads the code and runs the
 * script. Leaving by OK writes the chosen key back into the code variable, which is checked after
 * the dialog has closed.
 */
#include "treecombo.h"

#include <gtest/gtest.h>

#include "controls/mirandel/tests/stdres_testform.h"
#include "combo_testkit.h"
#include "installation_db.h"
#include "xcontrols_text.h"

using namespace i2test;

namespace {

// Regions of type 88: a child listed before its parent lands at the root.
class TreeField : public ::testing::Test {
protected:
    // The rows go in before any form opens, since the form reads them while it initialises. Row 5
    // names 6 as its parent but stands before it, so both end up as root items.
    void SetUp() override {
        test::database(inst);
        Sql("DELETE FROM AnalyticCodes WHERE AnalyticType = 88");
        Sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, \"RelationAnCode#1\", AnalyticName) "
            "VALUES "
            "(0, 88, 1, 0, ?), (0, 88, 2, 1, ?), (0, 88, 3, 0, ?), (0, 88, 5, 6, ?), (0, 88, 6, 0, ?)",
            {"Минская", "Борисов", "Гомельская", "Пинск", "Брестская"});
        form.watched = WM_TREECOMBO_SELECTED;
    }
    // The texts of the tree, depth-first, children indented by two blanks.
    CString Outline(HTREEITEM item, int depth = 0) {
        // A null item gives an empty text, which ends the recursion at the leaves. Siblings are
        // walked by the loop, so only the depth of the tree nests calls.
        CString out;
        CTreeCtrl& tree = field.getTreeCtrl();
        for (; item; item = tree.GetNextSiblingItem(item)) {
            out += CString(' ', depth * 2) + tree.GetItemText(item) + "\n";
            out += Outline(tree.GetChildItem(item), depth + 1);
        }
        return out;
    }
    test::Installation inst;
    test::ScriptedUi ui;
    CTreeCtrlComboFix field;
    long code = 2;
    // Declared after field and code because its initialisers refer to both.
    Form form{kTreeComboForm, field, [this](CDataExchange* pDX) { DDX_TreeComboCode(pDX, kField, code); },
              [this](Form&) {
                  field.AddEmptyValue("(нет)", 0, -1, -1);
                  field.Init(0, 0);
                  // A failed assertion leaves just this lambda, so the code would then not be
                  // loaded into the field.
                  ASSERT_EQ(1, field.CreateTreeFromAnalytic(88));
                  form.UpdateData(FALSE);
              }};
};

TEST_F(TreeField, AnalyticCodesAsATreeWithTheCodeExchanged) {
    ui.onDialog(kTreeComboForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("(нет)\n1 - Минская\n  2 - Борисов\n3 - Гомельская\n5 - Пинск\n6 - Брестская\n"),
                  Outline(field.getTreeCtrl().GetRootItem()));
        EXPECT_EQ(2, field.GetItemData());
        field.SetFlagCanSelectParentItem(0);
        field.SetSelData(1); // a parent cannot be chosen now
        EXPECT_EQ(2, field.GetItemData());
        // Key 6 can be chosen although parents are barred: row 5 landed at the root, so item 6 has
        // no children.
        field.SetSelData(6);
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(6, code);
}

TEST_F(TreeField, ArrowsWalkTheVisibleItemsAndTellTheForm) {
    // Must be set before DoModal, because the form loads it on opening. Code 0 starts the walk on
    // the empty value, the first item.
    code = 0;
    ui.onDialog(kTreeComboForm, [&](test::Dialog& d) {
        d.focus(kField); // the click opens the tree; Escape closes it
        EXPECT_TRUE(field.GetDroppedState());
        d.press(VK_ESCAPE);
        EXPECT_FALSE(field.GetDroppedState());
        field.SetFocus();
        d.press(VK_UP); // on the first item: nothing
        EXPECT_EQ(0, form.watchedCount);
        d.press(VK_DOWN);
        d.press(VK_DOWN); // Борисов is hidden under its collapsed parent
        // One message for each real move: from the empty value to 1, then to 3. The Up key on the
        // first item added none.
        EXPECT_EQ(2, form.watchedCount);
        EXPECT_EQ(3, reinterpret_cast<CTreeItemCombo*>(form.watchedParam)->m_lKey);
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(3, code);
}

TEST_F(TreeField, ClickingAnItemInTheOpenTreeChoosesIt) {
    ui.onDialog(kTreeComboForm, [&](test::Dialog& d) {
        d.click(kField);
        ASSERT_TRUE(field.GetDroppedState());
        CTreeCtrl& tree = field.getTreeCtrl();
        // The root items are the empty value, 1, 3, 5 and 6, so four steps from the first reach 6.
        HTREEITEM brest = tree.GetNextSiblingItem(
            tree.GetNextSiblingItem(tree.GetNextSiblingItem(tree.GetNextSiblingItem(tree.GetRootItem()))));
        CRect r;
        // TRUE asks for the rectangle of the text alone, so a point two pixels inside it hits the
        // label and not the expand button.
        tree.GetItemRect(brest, &r, TRUE);
        orn::wnd::Click(tree.GetSafeHwnd(), POINT{r.left + 2, r.top + 2});
        d.pump();
        EXPECT_FALSE(field.GetDroppedState());
        EXPECT_EQ(1, form.watchedCount);
        EXPECT_EQ(kField, d.focusId());
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(6, code);
}

TEST_F(TreeField, TypedTextFindsAnItemOrClearsTheChoice) {
    orn::clock::UseTestClock(1700000000);
    ui.onDialog(kTreeComboForm, [&](test::Dialog& d) {
        SetFocus(d.item(kField));
        d.keys("Гом");
        UpdateWindow(d.item(kField));
        // The match may lie inside the text: the item reads "3 - Гомельская", so the typed letters
        // begin at offset 4.
        EXPECT_EQ(3, field.GetItemData());
        orn::clock::Advance(3000);
        d.keys("Минск");      // no item holds it
        field.SetSelData(99); // an unknown key stays until the field is drawn
        EXPECT_EQ(99, field.GetItemData());
        InvalidateRect(d.item(kField), nullptr, TRUE);
        // Painting is what replaces the unknown key 99 by -1, so the redraw has to come before the
        // check.
        UpdateWindow(d.item(kField));
        EXPECT_EQ(-1, field.GetItemData());
        field.Fix(1);
        UpdateWindow(d.item(kField));
        RECT rc;
        GetClientRect(d.item(kField), &rc);
        EXPECT_TRUE(
            orn::gdi::Picture(d.item(kField)).HasFrame(RECT{0, 0, rc.right, rc.bottom}, RGB(255, 0, 0)));
        d.click(IDCANCEL);
    });
    form.DoModal();
    orn::clock::UseRealClock();
}

TEST(TreeFieldImages, ExpandingShowsTheExpandedImageAndAParentOnlyOpens) {
    test::ScriptedUi ui;
    CTreeComboBox field;
    long code = -1;
    HTREEITEM region = nullptr;
    Form form(
        kTreeComboForm, field, [&](CDataExchange* pDX) { DDX_TreeComboCode(pDX, kField, code); },
        [&](Form&) {
            // The bitmap is 32 by 16, which gives two pictures 16 wide; indexes 0 and 1 below
            // refer to them.
            field.AddBitmap(CreateBitmap(32, 16, 1, 24, nullptr)); // two pictures: closed and open
            field.Init(200, 120);
            region = field.AddTreeItem("Минская", 1, TVI_ROOT, 0, 1, 1);
            field.AddTreeItem("Борисов", 2, region, 0, 1, 0);
            field.SetFlagCanSelectParentItem(0);
        });
    form.watched = WM_TREECOMBO_SELECTED;
    ui.onDialog(kTreeComboForm, [&](test::Dialog& d) {
        d.click(kField);
        CTreeCtrl& tree = field.getTreeCtrl();
        ASSERT_TRUE(field.GetDroppedState());
        CRect row;
        tree.GetItemRect(region, &row, FALSE);
        // The rectangle is that of the whole row here, so the click goes 40 pixels in to get past
        // the button and the picture.
        orn::wnd::Click(tree.GetSafeHwnd(), POINT{row.left + 40, row.top + 2}); // on the parent's text
        d.pump();
        EXPECT_TRUE(field.GetDroppedState());
        EXPECT_EQ(0, form.watchedCount);
        int image = -1, selected = -1;
        tree.GetItemImage(region, image, selected);
        // The parent was added with picture 0 and shows 1 once it is open.
        EXPECT_EQ(1, image);
        EXPECT_EQ(1, selected);
        HTREEITEM town = tree.GetChildItem(region);
        ASSERT_NE(nullptr, town);
        // A tree gives a rectangle only for an item that is visible, so this relies on the earlier
        // click having opened the parent.
        tree.GetItemRect(town, &row, FALSE);
        orn::wnd::Click(tree.GetSafeHwnd(), POINT{row.left + 60, row.top + 2});
        d.pump();
        EXPECT_FALSE(field.GetDroppedState());
        EXPECT_EQ(1, form.watchedCount);
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(2, code);
}

} // namespace
