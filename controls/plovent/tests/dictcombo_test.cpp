/*
 * Checks the dictionary list fields against rows inserted into the installation's database: item
 * texts, their order, the data behind them, the selection and the value a form gets back. A test
 * inserts its rows first, then opens the list either in a modal form, where a scripted handler
 * plays the user, or in a bare window that it reloads itself. The bank cache, the officers' list
 * and the form information are shared beyond a single list, so the tests that use them set them up
 * explicitly.
 */
#include "dictcombo.h"

#include <gtest/gtest.h>

#include "controls/mirandel/tests/stdres_testform.h"
#include "combo_testkit.h"
#include "installation_db.h"

using namespace i2test;

namespace {

// Parallel to Items: the entry at an index belongs to the text at the same index. The cast to long
// brings back negative data such as -2, which the control returns as an unsigned value.
std::vector<long> Data(CComboBox& combo) {
    std::vector<long> data;
    for (int i = 0; i < combo.GetCount(); ++i)
        data.push_back(static_cast<long>(combo.GetItemData(i)));
    return data;
}

// A list window of its own, outside any dialog, for the object's life here.
class Standalone {
public:
    // Subclassing routes the window's messages through the list object. Only a reference is kept,
    // so the list must be declared before this object; it is then still alive when the destructor
    // destroys the window.
    Standalone(CWnd& wnd, DWORD style = CBS_DROPDOWNLIST) : m_wnd(wnd) {
        HWND h = CreateWindowEx(0, "ComboBox", "", WS_POPUP | WS_VSCROLL | style, 0, 0, 200, 100, nullptr,
                                nullptr, nullptr, nullptr);
        m_wnd.SubclassWindow(h);
    }
    ~Standalone() {
        if (m_wnd.GetSafeHwnd()) m_wnd.DestroyWindow();
    }

private:
    CWnd& m_wnd;
};

class DictionaryLists : public ::testing::Test {
protected:
    // Rows already there would break the exact comparisons of whole lists, so the accounts and the
    // analytic types used below are emptied before each test.
    void SetUp() override {
        MainConnection = &test::database(inst);
        Sql("DELETE FROM OrnAccounts");
        Sql("DELETE FROM AnalyticCodes WHERE AnalyticType IN (3, 4, 77)");
    }
    // The fixture's members are destroyed after this call, so the global pointer is cleared while
    // the installation still exists.
    void TearDown() override { MainConnection = nullptr; }

    test::Installation inst;
    test::ScriptedUi ui;
};

// Two rows are in currency 933 and one in 840. Mode 0 shows the first two and mode 1 the third.
// Modes 2 and 9 both leave only the first row, one by its AccType of 2, the other by its
// FullAccess of 1; the third row has full access too but is in the other currency.
TEST_F(DictionaryLists, CashAccountsByModeWithRowNumbersAndTheirExchange) {
    Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, AccType, FullAccess) VALUES "
        "(3012, 11111111, 1, 933, 2, 1), (3012, 22222222, 2, 933, 0, 0), (3012, 33333333, 3, 840, 0, 1)");
    AccComboBox list;
    Account account(3012, 22222222, 2);
    Form form(kListComboForm, list, [&](CDataExchange* pDX) { DDX_AccCash(pDX, kField, account); });
    ui.onDialog(kListComboForm, [&](test::Dialog& d) {
        EXPECT_EQ((std::vector<CString>{"3012 11111111 1", "3012 22222222 2"}), Items(list));
        EXPECT_EQ((std::vector<long>{0, 1}), Data(list));
        // The account passed in is the second row, hence index 1.
        EXPECT_EQ(1, list.GetCurSel());
        list.Reset(1);
        EXPECT_EQ((std::vector<CString>{"3012 33333333 3"}), Items(list));
        list.Reset(2); // national, allowed type 2
        EXPECT_EQ((std::vector<CString>{"3012 11111111 1"}), Items(list));
        list.Reset(9); // national, full access only
        EXPECT_EQ((std::vector<CString>{"3012 11111111 1"}), Items(list));
        list.Reset(5); // a mode without a procedure
        EXPECT_TRUE(Items(list).empty());
        // Brings back the mode 0 rows, because the account chosen next must be in the list when OK
        // reads the selection.
        list.Reset(0);
        d.choose(kField, "3012 11111111 1");
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(Account(3012, 11111111, 1), account);

    AccComboBox fresh; // mode 6 at first: nothing is read until the mode changes
    // The mode is set before the window exists, so the dialog opens with it already in force.
    fresh.SetMode(6);
    Account none;
    Form second(kListComboForm, fresh, [&](CDataExchange* pDX) { DDX_AccCash(pDX, kField, none); });
    ui.onDialog(kListComboForm, [&](test::Dialog& d) {
        EXPECT_TRUE(Items(fresh).empty());
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, second.DoModal());
    // With nothing to select the exchange still succeeds and the account is zero.
    EXPECT_TRUE(none == 0L);
}

// Codes are ordered as numbers, 2 before 10, although as text "10" would come first. The extra
// first entry has data 0 and shifts the others down, so code 10 is selected at index 2.
TEST_F(DictionaryLists, AnalyticCodesWithTheFirstItemAndTheirCodeExchange) {
    Sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, AnalyticName) VALUES "
        "(0, 77, 2, ?), (0, 77, 10, ?)",
        {"Склад", "Офис"});
    AnalyticComboBox list(77);
    list.m_nFirstItem = 1;
    long code = 10;
    Form form(kListComboForm, list, [&](CDataExchange* pDX) { DDX_AnalyticCode(pDX, kField, code); });
    ui.onDialog(kListComboForm, [&](test::Dialog& d) {
        EXPECT_EQ((std::vector<CString>{"  --- Нет ---", " 2 - Склад", " 10 - Офис"}), Items(list));
        EXPECT_EQ((std::vector<long>{0, 2, 10}), Data(list));
        EXPECT_EQ(2, list.GetCurSel());
        d.choose(kField, " 2 - Склад");
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(2, code);

    AnalyticComboBoxEx all;
    Standalone window(all);
    all.SetAnalyticType(77);
    all.m_nFirstItem = 1;
    all.Reload();
    // The same first-item setting gives another text and data -2 in this class. The comparison is
    // exact, down to the trailing blank.
    EXPECT_EQ(CString("  --- Bce --- "), Items(all).at(0));
    EXPECT_EQ(-2, Data(all).at(0));
    EXPECT_EQ(3u, Items(all).size());

    // Tuning needs the outside analytic library; without it only the first item stays.
    AnTuneComboBox tuned;
    Standalone tunedWindow(tuned);
    tuned.SetAnalyticType(77);
    tuned.m_nFirstItem = 2;
    tuned.Reload();
    // The first entry and both codes: the untuned list is complete, which makes the loss after
    // tuning visible.
    EXPECT_EQ(3, tuned.GetCount());
    tuned.SetTuneRelation("Склад", 5);
    EXPECT_EQ((std::vector<CString>{"  --- Все ---"}), Items(tuned));
}

TEST_F(DictionaryLists, BanksFromTheProcessCacheWithTheBicOfTheirContents) {
    Sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, \"Contents#1\", AnalyticName) "
        "VALUES "
        "(0, 3, 100, 1, ?, ?), (0, 3, 200, 0, ?, ?)",
        {"/Минск/ул. Первая, 1/////ALFABY2X/", "Альфа", "/Гомель/ул. Вторая, 2/////BETABY2X/", "Бета"});
    // Must follow the insert, since the lists take their banks from what is loaded here. With a
    // first argument of 0 the cache also holds bank 200, whose IsOpen is 0.
    BankComboBox::ForceLoad(0, 0); // the closed bank too
    BankComboBox list(1, 0);
    list.m_nFirstItem = 1;
    // Lower case on purpose: it has to find the entry shown as BETABY2X.
    CString bic = "betaby2x";
    long code = 200;
    // Two exchanges work on one field. On the way in both name bank 200, so they agree on the
    // selection; on the way out both values come from the same chosen entry.
    Form form(kListComboForm, list, [&](CDataExchange* pDX) {
        DDX_BankBic(pDX, kField, bic);
        DDX_BankCode(pDX, kField, code);
    });
    ui.onDialog(kListComboForm, [&](test::Dialog& d) {
        EXPECT_EQ((std::vector<CString>{"  --- Нет ---", " 100 (ALFABY2X) Альфа", " 200 (BETABY2X) Бета"}),
                  Items(list));
        EXPECT_EQ(CString(" 200 (BETABY2X) Бета"), d.text(kField));
        EXPECT_TRUE(list.SetBankCode(0)); // the "none" entry has code 0
        EXPECT_EQ(0, list.GetCurSel());
        // Unlike code 0, an empty BIC or name does not find the "none" entry: the call fails and
        // the selection is cleared to -1.
        EXPECT_FALSE(list.SetBankBic(""));
        EXPECT_FALSE(list.SetBankName(""));
        EXPECT_EQ(-1, list.GetCurSel());
        // The name is found regardless of case, and this selection is what OK turns into ALFABY2X
        // and 100.
        EXPECT_TRUE(list.SetBankName("АЛЬФА"));
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(CString("ALFABY2X"), bic);
    EXPECT_EQ(100, code);

    BankComboBox openOnly(1, 0); // the cache decides, not this list's property
    Standalone window(openOnly);
    openOnly.Reload();
    EXPECT_EQ(2, openOnly.GetCount());
    // Reloading the cache with 1 drops the closed bank, and the list shows that after its own
    // Reload.
    BankComboBox::ForceLoad(1, 0);
    openOnly.Reload();
    EXPECT_EQ(1, openOnly.GetCount());
}

// The first account has currencies 933 and 840, shown in order of code and not of insertion. The
// text in each item comes from the Contents#1 column, not from AnalyticName.
TEST_F(DictionaryLists, CurrenciesOfAnAccountReloadOnlyWhenTheAccountChanges) {
    Sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, Measure, \"Contents#1\", AnalyticName) "
        "VALUES "
        "(0, 4, 933, 'BYN', ?, ?), (0, 4, 840, 'USD', ?, ?), (0, 4, 978, 'EUR', ?, ?)",
        {"бел. руб.", "Белорусский рубль", "долл. США", "Доллар США", "евро", "Евро"});
    Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr) VALUES "
        "(3012, 11111111, 1, 933), (3012, 11111111, 1, 840), (3012, 22222222, 2, 978)");
    CurrFilterComboBox list;
    // The account is given before the dialog opens, so the first exchange already finds its
    // currencies and can select 840.
    list.SetAccount(Account(3012, 11111111, 1));
    long code = 840;
    Form form(kListComboForm, list, [&](CDataExchange* pDX) { DDX_CurrFilterCode(pDX, kField, code); });
    ui.onDialog(kListComboForm, [&](test::Dialog& d) {
        EXPECT_EQ((std::vector<CString>{" USD  ( 840 )  - долл. США", " BYN  ( 933 )  - бел. руб."}),
                  Items(list));
        EXPECT_EQ(CString(" USD  ( 840 )  - долл. США"), d.text(kField));
        // A third currency for the account on show: a list that read again would now count 3.
        Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr) VALUES (3012, 11111111, 1, 978)");
        form.UpdateData(FALSE); // the same account: the list stays as read
        EXPECT_EQ(2, list.GetCount());
        list.SetAccount(Account(3012, 22222222, 2));
        // The code changes along with the account, because the exchange selects by it and 840 is
        // not among the second account's currencies.
        code = 978;
        form.UpdateData(FALSE);
        EXPECT_EQ((std::vector<CString>{" EUR  ( 978 )  - евро"}), Items(list));
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    EXPECT_EQ(978, code);

    CurrComboBox every;
    Standalone window(every);
    every.m_nFirstItem = 2;
    every.Reload();
    // Without an account filter all three currencies appear, behind a first entry with data 0.
    EXPECT_EQ((std::vector<long>{0, 840, 933, 978}), Data(every));
}

TEST_F(DictionaryLists, DocumentTypesTunedForAnOperationKeepTheirSelection) {
    // The fixture does not empty this table, so the test does it itself.
    Sql("DELETE FROM DocTypes");
    Sql("INSERT INTO DocTypes(ID, Name, DocType, ShortCode) VALUES (1, ?, 101, 'ПП'), (2, ?, 102, 'ПТ'), "
        "(3, ?, 103, 'ПО')",
        {"Платежное поручение", "Платежное требование", "Поручение на обмен"});
    DocTypeComboBox list;
    long type = 102;
    Form form(kListComboForm, list, [&](CDataExchange* pDX) { DDX_DocType(pDX, kField, type); });
    ui.onDialog(kListComboForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString(" ( ПТ )  Платежное требование"), d.text(kField));
        // Names the document types operation 5 allows; the tuning below reads them.
        orn::outside::SetFormInfo(5, {102, 103});
        list.TuneForOperType(5);
        EXPECT_EQ((std::vector<long>{102, 103}), Data(list));
        EXPECT_EQ(102, list.GetSelectionData());
        orn::outside::SetFormInfo(6, {101});
        list.TuneForOperType(6);
        // Type 101 was dropped by the tuning for operation 5 and is back here, so each tuning
        // starts from all types and not from what the last one left.
        EXPECT_EQ((std::vector<long>{101}), Data(list));
        // The selected 102 is not allowed for operation 6, so the selection is lost, and OK then
        // hands -1 to the form as the type.
        EXPECT_EQ(-1, list.GetCurSel());
        d.click(IDOK);
    });
    ASSERT_EQ(IDOK, form.DoModal());
    // The form information outlives the dialog and would otherwise tune lists in later tests.
    orn::outside::ClearFormInfo();
    EXPECT_EQ(-1, type);
}

TEST_F(DictionaryLists, OfficersAreReadOnceByTheFirstListThatNeedsThem) {
    Sql("INSERT INTO Officers(OfficerID, Name, Prizn) VALUES (7, ?, 5)", {"Кассир"});
    // The list is static, so officers read by an earlier list would keep this one from reading its
    // own.
    COfficerComboBox::GOfficersList.clear();
    COfficerComboBox first, second;
    Standalone w1(first), w2(second);
    first.m_nPrizn = 5;
    first.m_nFirstItem = 1;
    // Fills the shared list with officers whose Prizn is 5. The second list's Reload finds it
    // filled and shows the same officer, without the extra entry because its own first-item
    // setting was not changed.
    first.Reload();
    second.Reload(); // kind 3, yet the shared list stays
    EXPECT_EQ((std::vector<CString>{"  --- все ---", " 7 - Кассир"}), Items(first));
    EXPECT_EQ((std::vector<CString>{" 7 - Кассир"}), Items(second));
    // Unlike Reload, this reads again for the second list's own kind and replaces the shared
    // content, so the cashier is gone from it.
    EXPECT_EQ(1, second.InitOfficersList());
    EXPECT_EQ(1u, COfficerComboBox::GOfficersList.size()); // kind 3: the administrator of the seed
}

TEST_F(DictionaryLists, FindListMovesTheMatchesToTheTop) {
    CFindComboBox list;
    // The towns are added by the form's last callback, since AddString needs the list's window.
    Form form(kListComboForm, list, {}, [&](Form&) {
        for (const char* town : {"Минск", "Гомель", "Минская обл."})
            list.AddString(town);
    });
    ui.onDialog(kListComboForm, [&](test::Dialog& d) {
        d.focus(kField);
        // Ctrl+F starts the search, the typed text collects the pattern and Return ends it. "мин"
        // matches two towns regardless of case; they move up in their old order, ahead of
        // "Гомель", and the first is selected.
        d.press('F', test::Ctrl);
        ASSERT_TRUE(list.IsSearching());
        d.keys("мин");
        d.press(VK_RETURN);
        EXPECT_FALSE(list.IsSearching());
        EXPECT_EQ((std::vector<CString>{"Минск", "Минская обл.", "Гомель"}), Items(list));
        EXPECT_EQ(0, list.GetCurSel());
        EXPECT_EQ(kField, d.focusId());
        d.press(VK_ESCAPE);
        d.click(IDOK);
    });
    // IDOK also shows that neither the Return of the search nor the later Escape closed the
    // dialog.
    ASSERT_EQ(IDOK, form.DoModal());
}

} // namespace
