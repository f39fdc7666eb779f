// "Добавление нового запроса": the type of a new query and, when the type is
// kept per account, its account.
#include <algorithm>

#include "../dialogs.h"
#include "../querymngimpl.h"
#include "../toolresource.h"
#include "pluginlib/typelists.h"
#include "core/tevrand/moduleresource.h"
#include "journal_fixture.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"

namespace jt {
namespace {

// Runs the modal new-query dialog and checks what it hands back. Each test registers a callback
// with ui.onDialog before DoModal; the callback works the controls while the dialog is up, and
// m_Type and m_Account are read after DoModal returns. The dialogs get the shared list types by
// pointer, and SetUp fills it from the database once its two extra types are inserted. A type
// inserted later is seen only after the list is loaded again.
class NewQuery : public JournalTest {
protected:
    CWinApp app{"Клиент-банк"}; // the profile the dialog keeps its choice in
    CModuleResourceManage resources{JournalModule()};
    std::vector<sQueryType> types;
    void SetUp() override {
        ASSERT_EQ(
            1,
            Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, AccountKind) VALUES (7201, 'Справка', "
                 "'Letter.rc', 1)"));
        // Mode 'ReadOnly' is what keeps this type out of the choice: the first test expects no row
        // for 7202.
        ASSERT_EQ(1,
                  Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Mode, Module, AccountKind) VALUES (7202, "
                       "'Только чтение', 'ReadOnly', 'Letter.rc', 0)"));
        LoadQueryTypeList(types, &sql);
    }
    static CListCtrl* List(test::Dialog& d) {
        return static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
    }
    // Compares the whole text of the first column, number and name. A text that matches no row
    // changes no selection, so the checks after the call have to notice it.
    static void Pick(test::Dialog& d, const char* text) {
        CListCtrl* list = List(d);
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == text)
                list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
};

TEST_F(NewQuery, ATypeWithoutAccountHidesTheAccountAndTheChoiceComesBack) {
    std::vector<CString> rows;
    ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
        for (int i = 0; i < List(d)->GetItemCount(); ++i)
            rows.push_back(List(d)->GetItemText(i, 0));
        // The type with an account goes first, so that the account field is seen shown before the
        // next pick has to hide it.
        Pick(d, "7201 - Справка");
        EXPECT_TRUE(d.isVisible(IDC_NEWQ_ACCOUNT));
        EXPECT_FALSE(d.isVisible(IDC_NEWQ_NO_ACCOUNTS));
        EXPECT_TRUE(d.isEnabled(IDOK));
        Pick(d, "201 - Письмо в банк");
        EXPECT_FALSE(d.isVisible(IDC_NEWQ_ACCOUNT));
        EXPECT_FALSE(d.isVisible(IDC_NEWQ_ACCOUNT_LABEL));
        d.click(IDOK);
    });
    CNewQueryDialog first(&types, 'a');
    ASSERT_EQ(IDOK, first.DoModal());
    EXPECT_EQ(201, first.m_Type);
    // The account offered for 7201 must not stay behind: a type without one gives a default
    // Account.
    EXPECT_EQ(Account(), first.m_Account);
    EXPECT_NE(rows.end(), std::find(rows.begin(), rows.end(), CString("7201 - Справка")));
    EXPECT_EQ(rows.end(), std::find(rows.begin(), rows.end(), CString("7202 - Только чтение")));
    // The row chosen last time is selected again; a rouble type gets its account.
    ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
        // Turns the place of the text in the first dialog's rows into a list index, so both
        // dialogs must list the types in the same order.
        EXPECT_EQ(LVIS_SELECTED, List(d)->GetItemState(static_cast<int>(std::find(rows.begin(), rows.end(),
                                                                                  "201 - Письмо в банк") -
                                                                        rows.begin()),
                                                       LVIS_SELECTED));
        Pick(d, "7201 - Справка");
        EXPECT_NE(-1, d.text(IDC_NEWQ_ACCOUNT).Find("Демо"));
        d.click(IDOK);
    });
    CNewQueryDialog second(&types, 'a');
    ASSERT_EQ(IDOK, second.DoModal());
    EXPECT_EQ(7201, second.m_Type);
    // Nothing here picks an account; the dialog has to come up with this one chosen.
    EXPECT_EQ(Account(3012, 12345678, 9), second.m_Account);
}

TEST_F(NewQuery, ACurrencyKindWithoutAccountsLeavesOkDisabledAndSaysWhy) {
    ASSERT_EQ(
        1, Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, AccountKind) VALUES (7203, 'Валютная', "
                "'Letter.rc', 2)"));
    // SetUp read the list before 7203 existed.
    types.clear();
    LoadQueryTypeList(types, &sql);
    ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
        // Only the types kept per currency account: this one and the seeded
        // currency statements.
        ASSERT_LT(0, List(d)->GetItemCount());
        for (int i = 0; i < List(d)->GetItemCount(); ++i) {
            const long type = static_cast<long>(List(d)->GetItemData(i));
            auto t =
                std::find_if(types.begin(), types.end(), [type](auto& x) { return x.QueryType == type; });
            ASSERT_NE(types.end(), t);
            EXPECT_EQ(2, t->AccountKind) << type;
        }
        Pick(d, "7203 - Валютная");
        EXPECT_FALSE(d.isEnabled(IDOK));
        // Why: said where the account would be chosen.
        EXPECT_TRUE(d.isVisible(IDC_NEWQ_NO_ACCOUNTS));
        EXPECT_FALSE(d.isVisible(IDC_NEWQ_ACCOUNT));
        EXPECT_NE(-1, d.text(IDC_NEWQ_NO_ACCOUNTS).Find("Нет валютных счетов"));
        d.click(IDCANCEL);
    });
    CNewQueryDialog dialog(&types, 'v');
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
}

} // namespace
} // namespace jt

namespace jt {
namespace {

// The number of a type typed in the list chooses it: "20" then "1" is 201,
// a pause starts a new number.
TEST_F(NewQuery, ATypedNumberChoosesItsType) {
    ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
        auto selected = [&] {
            for (int i = 0; i < List(d)->GetItemCount(); ++i)
                if (List(d)->GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) return List(d)->GetItemText(i, 0);
            return CString();
        };
        d.focus(IDC_NEWQ_LIST);
        d.keys("201");
        EXPECT_EQ(CString("201 - Письмо в банк"), selected());
        // Moves the test clock on instead of sleeping. Without the pause the 9 would continue the
        // number as 2019.
        orn::clock::Advance(1500);
        d.keys("9");
        // Position 0 means that the row's number is 9 itself: in a row of type 29 the text "9 - "
        // would stand at 1. With nothing selected Find gives -1.
        EXPECT_EQ(0, selected().Find("9 - ")) << Cp1251ToUtf8(selected().GetString());
        d.click(IDOK);
    });
    orn::clock::UseTestClock(1767225600);
    CNewQueryDialog dialog(&types, 'a');
    // The result is kept so that the real clock is back before ASSERT_EQ, which leaves the test at
    // once when it fails.
    const INT_PTR rc = dialog.DoModal();
    orn::clock::UseRealClock();
    ASSERT_EQ(IDOK, rc);
    EXPECT_EQ(9, dialog.m_Type);
}

} // namespace
} // namespace jt
