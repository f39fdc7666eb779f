// The account use certificate: its table texts read and written, its check
// rule by rule with the control it names and the values it writes; then the
// certificate as a user works with it from the journal: chosen in New,
// typed with both account tables filled through their dialog, refused and
// mended, stored, found, opened again with the same rows, and copied.
#include <algorithm>
#include <cstring>
#include <tuple>
#include <string>
#include <vector>

#include "../certcheck.h"
#include "../useaccounts.h"
#include "controls/plovent/dictcombo.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "entrypoints.h"
#include "journal/toolresource.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "plugins/requests/tests/querytesthelp.h"
#include "sessionstart.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using quorvan::sUseAccountRow;
using quorvan::UseAccountRows;

// An IBAN of the country "BY" with its check digits: bank (4 letters) and the
// rest (20 characters, the balance account first).
std::string Iban(const std::string& bank, const std::string& rest) {
    // The check digits follow the mod 97 rule of IBAN: the country and "00" go behind the account,
    // and letters count as numbers from A = 10 to Z = 35, so "BY00" becomes 113400.
    const std::string moved = bank + rest + "BY00";
    int mod = 0;
    for (char c : moved) {
        const std::string part =
            std::isdigit(static_cast<unsigned char>(c)) ? std::string(1, c) : std::to_string(c - 'A' + 10);
        // The remainder is carried from digit to digit, because the whole number has far more
        // digits than an integer type holds.
        for (char d : part)
            mod = (mod * 10 + (d - '0')) % 97;
    }
    char check[12];
    // The remainder lies between 0 and 96, so the result lies between 98 and 2 and needs the
    // leading zero of %02d. For kOtherCurrent the remainder is 59, which gives the check digits 39
    // and an account that begins with BY39OTHR.
    std::snprintf(check, sizeof check, "%02d", 98 - mod);
    return "BY" + std::string(check) + bank + rest;
}

// The commands of a table's context menu.
constexpr UINT kCmdDelete = 32772, kCmdCopy = 57634, kCmdPaste = 57637;

// Current accounts in another bank and a deposit account in ours.
const std::string kOtherCurrent = Iban("OTHR", "30120000000000000840");
// The first four digits, 3012 and 3022, put both accounts into the groups 301x and 302x that table
// 1 accepts.
const std::string kOtherCurrent2 = Iban("OTHR", "30220000000000000978");
// Group 3404 suits table 2, which refuses 301x and 302x because transfers to those belong in item
// 4.
const std::string kOwnDeposit = Iban("DEMO", "34040000000000000933");

// A parameter that is absent and one that is empty both give "", so a comparison with "" does not
// tell them apart.
std::string Param(const sQuery& q, const char* name) {
    for (const sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) return p.Value.GetString();
    return "";
}

// Changes only a parameter that is already in the list; an unknown name is passed over without a
// sign. The list must therefore be filled before values are set.
void SetValue(sQuery& q, const char* name, const std::string& value) {
    for (sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) p.Value = value.c_str();
}

// Spells out one row of a table text as the module writes it: key=value cells that each end in
// "~", with the table number at the end of every key. The code and the currency name come
// separately and as text, so that a test can also write a row without a currency, with "0" and "".
std::string Row(int table, const std::string& account, const char* code, const char* iso, const char* bank,
                const char* bic) {
    const std::string n = std::to_string(table);
    return "tAccount" + n + "=" + account + "~tCurrCode" + n + "=" + code + "~tCurrName" + n + "=" + iso +
           "~tBankName" + n + "=" + bank + "~tBIK" + n + "=" + bic + "~";
}

// Journal window with a second bank in the dictionary and IBAN mode switched on, since table 1
// needs accounts of a bank other than ours.
class Quorvan : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        // Another bank beside the demo bank.
        ASSERT_EQ(1, Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, Measure, IsOpen, "
                          "\"Contents#1\", AnalyticName) VALUES (0, 3, 600, '', 1, '/Минск//////OTHRBY2X/', "
                          "'ОАО Другой банк')"));
        // The dictionaries and the bank list are loaded after the insert so that bank 600 is among
        // their entries.
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        BankComboBox::ForceLoad(1, 0);
        // A test that needs the other mode changes it in its own body, after this has run.
        GetGlobalData()->IbanMode = 1;
        InstallIbanSetup();
    }
    // A certificate that passes: the last full month, one account in each table.
    sQuery Valid() {
        // The period from 01.01.2024 to 30.06.2024 is exactly six months, the longest that the
        // strict check lets through, so moving Date2 to 31.07.2024 is enough to break that rule.
        // Each call returns a fresh query that the caller may alter.
        sQuery q;
        q.QueryType = quorvan::kQueryType;
        // Creates the named parameters that SetValue fills below; without them every value would
        // be dropped.
        q.SetParams(requests::TypeParams(quorvan::kQueryType));
        const struct {
            const char* name;
            std::string value;
        } values[] = {{"003", "15.03.2024"},
                      {"Date1", "01.01.2024"},
                      {"Date2", "30.06.2024"},
                      {"_Table", Row(1, kOtherCurrent, "840", "USD", "ОАО Другой банк", "OTHRBY2X")},
                      {"Summ1", "1500.00"},
                      {"Summ2", "0.00"},
                      {"Summ3", "0"},
                      {"Summ4", "0"},
                      {"Summ5", "20.50"},
                      {"_Table2", Row(2, kOwnDeposit, "933", "BYN", "ОАО Демобанк", "DEMOBY2X")}};
        for (const auto& v : values)
            SetValue(q, v.name, v.value);
        return q;
    }
    // Joins the texts recorded since the last clear and turns them from code page 1251 into UTF-8,
    // so that a failed expectation prints readable Russian.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    static std::string Text(test::Dialog& d, int id) { return d.text(id).GetString(); }
    // Adds an account through the table's button and the account dialog.
    void AddAccount(test::Dialog& form, int button, const std::string& account, const char* currency,
                    const char* bank) {
        ui.onDialog(132, [&](test::Dialog& d) {
            d.type(1034, account.c_str());
            d.choose(21002, currency);
            if (bank) d.choose(1035, bank);
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
        });
        form.click(button);
    }
    // The id must be that of a table, 1054 or 1055: the result of the cast is dereferenced without
    // a test.
    static CGXGridCore& Grid(test::Dialog& d, int id) {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(id)));
    }
    // Data rows and columns count from 1. The four cells of a row are the account, the currency,
    // the bank name and the BIC, each followed by "|", so a row ends like "USD|ОАО Другой
    // банк|OTHRBY2X|".
    static std::vector<std::string> Rows(CGXGridCore& grid) {
        std::vector<std::string> rows;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r) {
            std::string row;
            for (ROWCOL c = 1; c <= 4; ++c)
                row += std::string(grid.GetValueRowCol(r, c)) + "|";
            rows.push_back(row);
        }
        return rows;
    }
};

TEST(QuorvanTables, TextsReadAsTheyWereWritten) {
    test::JournalSession session;
    // These tests run without the Quorvan fixture, so the mode is set here.
    GetGlobalData()->IbanMode = 1;
    UseAccountRows rows(2);
    rows[0].Account.Set(kOtherCurrent.c_str());
    rows[0].CurrCode = 840, rows[0].CurrISO = "USD", rows[0].BankName = "ОАО Другой банк",
    rows[0].BIC = "OTHRBY2X";
    rows[1].Account.Set(kOtherCurrent2.c_str());
    // The "=" inside the bank name checks that a cell is split at its first "=" only; the name has
    // to come back whole.
    rows[1].CurrCode = 978, rows[1].CurrISO = "EUR", rows[1].BankName = "Банк = два",
    rows[1].BIC = "OTHRBY2X";
    CString text;
    ASSERT_EQ(1, quorvan::UseAccountsToText(rows, 2, text));
    EXPECT_EQ(Row(2, kOtherCurrent, "840", "USD", "ОАО Другой банк", "OTHRBY2X") +
                  Row(2, kOtherCurrent2, "978", "EUR", "Банк = два", "OTHRBY2X"),
              std::string(text));
    UseAccountRows back;
    CString error;
    // The last argument turns old roubles into new ones when it is true; here the currencies stay
    // as written.
    ASSERT_EQ(1, quorvan::TextToUseAccounts(text, 2, back, error, false));
    ASSERT_EQ(2u, back.size());
    EXPECT_TRUE(back[1].Account == rows[1].Account);
    EXPECT_EQ(CString("Банк = два"), back[1].BankName);
    // A value that holds the cell end is not written.
    rows[0].BankName = "Банк~";
    // One bad value in the first row refuses the whole text, although the second row could be
    // written.
    EXPECT_EQ(0, quorvan::UseAccountsToText(rows, 1, text));
}

// A row counts as read once its BIC cell has ended. After a fault the result is 0, but the rows
// completed before it stay in the list: a full row followed by "tCurrCode1=840~" gives 0 and one
// row.
TEST(QuorvanTables, MalformedTextsKeepTheRowsBeforeTheFault) {
    test::JournalSession session;
    const std::string a = Row(1, kOtherCurrent, "840", "USD", "Банк", "OTHRBY2X");
    // The last field goes to the reader as its conversion switch. It is false in every case here;
    // the conversion has its own check below the loop.
    const struct {
        std::string text;
        int result;
        size_t rows;
        bool convert;
    } cases[] = {
        {"", 1, 0, false},
        {a + a, 1, 2, false},
        // An unknown key between the known ones is skipped.
        {"tAccount1=" + kOtherCurrent + "~tNote=x~tCurrCode1=840~tCurrName1=USD~tBankName1=Б~tBIK1=OTHRBY2X~",
         1, 1, false},
        // A last word without "=" and "~" ends the text.
        {a + "конец", 1, 1, false},
        // Two accounts before the first BIC.
        {"tAccount1=" + kOtherCurrent + "~" + a, 0, 0, false},
        {a + "tCurrCode1=840~", 0, 1, false},
        // The last BIC without its "~".
        {a + a.substr(0, a.size() - 1), 0, 1, false},
        // A row begun and never ended would be lost when written back.
        {a + "tAccount1=" + kOtherCurrent + "~tCurrCode1=840~", 0, 1, false},
        {"tAccount1=" + kOtherCurrent + "~tBIK1=OTHRBY2X~", 0, 0, false},
    };
    for (const auto& c : cases) {
        // A new list for each case, so that the count holds only the rows of this text.
        UseAccountRows rows;
        CString error;
        EXPECT_EQ(c.result, quorvan::TextToUseAccounts(c.text.c_str(), 1, rows, error, c.convert)) << c.text;
        EXPECT_EQ(c.rows, rows.size()) << c.text;
        // A position of 0 means that the message begins with this text; the rest of it is left
        // open.
        if (c.result == 0) {
            EXPECT_EQ(
                0,
                error.Find("Параметр \"Текущие счета в иных банках\" (_Table) - содержит неверную форматную"))
                << Cp1251ToUtf8(error.GetString());
        }
    }
    // After the denomination the old roubles are read as new ones.
    UseAccountRows rows;
    CString error;
    // Both halves of the currency have to change, 974 to 933 and BYR to BYN. The bank "Б" and the
    // BIC "X" pass, so the reader does not judge these values.
    ASSERT_EQ(1, quorvan::TextToUseAccounts(Row(1, kOtherCurrent, "974", "BYR", "Б", "X").c_str(), 1, rows,
                                            error, true));
    EXPECT_EQ(933, rows[0].CurrCode);
    EXPECT_EQ(CString("BYN"), rows[0].CurrISO);
}

// Each case breaks one rule of a query that otherwise passes, and expects a single message and the
// id of the control that the form should focus.
TEST_F(Quorvan, TheCheckRefusesRuleByRuleAndNamesTheControl) {
    // An account in the old notation, used to show that item 1 asks for an IBAN.
    const std::string native = "3012 12345678 9";
    const struct {
        // A list, because some rules join two parameters: an empty table is refused only beside an
        // amount, so the amount is set in the same case.
        std::vector<std::pair<const char*, std::string>> change;
        // The value 174 switches the six month rule on and 0 leaves it out. The case ending on
        // 31.07.2024 is refused only because it passes 174.
        long strict;
        // Only the beginning of the message is compared, so a case may stop before the variable
        // part.
        const char* message;
        // The ids are those of the form: 1038 and 1040 are the month lists of the period, 1049 is
        // the date, 1054 and 1055 are the tables, 1032 and 1034 are amounts.
        int control;
    } cases[] = {
        {{{"Date1", ""}}, 174, "Параметр \"Начало отчетного периода\" (Date1) не задан", 1038},
        {{{"Date2", "31.02"}}, 174, "Параметр \"Окончание отчетного периода\" (Date2) не задан", 1040},
        {{{"003", ""}}, 0, "Параметр \"Дата справки\" (003) не задан", 1049},
        {{{"Date2", "31.12.2023"}}, 0, "Отчетный период задан некорректно", 1040},
        {{{"Date2", "31.07.2024"}}, 174, "Отчетный период не должен превышать 6 месяцев.", 1040},
        {{{"_Table", Row(1, kOtherCurrent, "0", "", "Б", "OTHRBY2X")}},
         0,
         "Не задана валюта счета (счетов) в п.1.",
         1054},
        {{{"_Table", Row(1, native, "840", "USD", "Б", "OTHRBY2X")}},
         0,
         "Счет 3012 12345678 9 должен быть указан в формате IBAN",
         1054},
        {{{"_Table", Row(1, Iban("OTHR", "38190000000000000840"), "840", "USD", "Б", "OTHRBY2X")}},
         0,
         "Требуется указывать только ТЕКУЩИЕ счета в иных банках (301х; 302х).",
         1054},
        {{{"_Table", "tNote1=x~"}}, 0, "Не задана валюта счета (счетов) в п.1.", 1054},
        {{{"_Table", ""}, {"Summ1", "10.00"}}, 0, "В п.1 не указано ни одного счета.", 1054},
        {{{"_Table2", Row(2, kOwnDeposit, "0", "", "Б", "DEMOBY2X")}},
         0,
         "Не задана валюта счета (счетов) в п.5.",
         1055},
        {{{"_Table2", Row(2, Iban("DEMO", "30120000000000000933"), "933", "BYN", "Б", "DEMOBY2X")}},
         0,
         "Поступления на счета 301х; 302х указываются в предыдущем пункте 4.",
         1055},
        {{{"_Table2", ""}, {"Summ5", "1"}}, 0, "В п.5 не указано ни одного счета.", 1055},
        // A table that does not read whole is not written back without its rest.
        {{{"_Table2", Row(2, kOwnDeposit, "933", "BYN", "Б", "DEMOBY2X") + "tAccount2=" + kOwnDeposit + "~"}},
         0,
         "Параметр \"Текущие счета в иных банках\" (_Table) - содержит неверную форматную строку.",
         1055},
        {{{"Summ3", "12a"}}, 0, "Параметр \"Средства, поступившие со своих счетов", 1034},
        {{{"Summ3", "-12"}}, 0, "Параметр \"Средства, поступившие со своих счетов", 1034},
        {{{"Summ1", "-0.01"}}, 0, "Параметр \"", 1032},
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const auto& c : cases) {
        // The query is built anew each time, because the check writes into the one it is given and
        // the changes of one case must not reach the next.
        sQuery q = Valid();
        for (const auto& [name, value] : c.change)
            SetValue(q, name, value);
        ui.clearMessages();
        // The spare result starts at 0, so the -1 expected below must have been written by the
        // check.
        int control = 0, spare = 0;
        EXPECT_EQ(quorvan::kRefused, quorvan::CheckQueryInternal(&q, nullptr, &control, &spare, c.strict))
            << c.message;
        // Exactly one message shows that the check stops at the first broken rule.
        ASSERT_EQ(1u, ui.messages().size()) << c.message << "\n" << Messages();
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << Messages();
        EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
        EXPECT_EQ(c.control, control) << c.message;
        EXPECT_EQ(-1, spare);
    }
}

TEST_F(Quorvan, APassingCheckWritesAmountsWordsAndTables) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // Half a year passes from the form, seven months only from CheckQuery.
    for (const auto& [from, to, strict] :
         std::vector<std::tuple<const char*, const char*, long>>{{"01.01.2024", "30.06.2024", 174},
                                                                 {"01.07.2024", "31.12.2024", 174},
                                                                 {"01.01.2024", "31.07.2024", 0}}) {
        // The two half years have 182 and 184 days, and both must fit the limit. The third period
        // has seven months and passes because its strict value is 0.
        sQuery q = Valid();
        SetValue(q, "Date1", from);
        SetValue(q, "Date2", to);
        int control = 0, spare = 0;
        EXPECT_EQ(1, quorvan::CheckQueryInternal(&q, nullptr, &control, &spare, strict))
            << from << Messages();
    }
    sQuery q = Valid();
    // Words left from an earlier amount must be replaced and not kept or added to.
    SetValue(q, "Summ1Pr", "старое");
    // The old roubles of an earlier table become new ones after the denomination.
    SetValue(q, "_Table2", Row(2, kOwnDeposit, "974", "BYR", "ОАО Демобанк", "DEMOBY2X"));
    // A query may come without the words of an amount. Summ3 is zero, so the check has to pass
    // without this parameter as well.
    q.InputParams.erase(std::remove_if(q.InputParams.begin(), q.InputParams.end(),
                                       [](const sInputParam& p) { return !std::strcmp(p.Name, "Summ3Pr"); }),
                        q.InputParams.end());
    int control = 0, spare = 0;
    ASSERT_EQ(1, quorvan::CheckQueryInternal(&q, nullptr, &control, &spare, 174)) << Messages();
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    // The amount is written back with a comma between thousands, so 1500.00 becomes 1,500.00.
    EXPECT_EQ("1,500.00", Param(q, "Summ1"));
    EXPECT_EQ("20.50", Param(q, "Summ5"));
    // The start and the closing ";" are compared separately, which leaves the wording of the
    // kopecks open.
    EXPECT_EQ(0u, Param(q, "Summ1Pr").find("Одна тысяча пятьсот белорусских рублей"))
        << Cp1251ToUtf8(Param(q, "Summ1Pr"));
    EXPECT_EQ(';', Param(q, "Summ1Pr").back());
    EXPECT_EQ(0u, Param(q, "Summ5Pr").find("Двадцать белорусских рублей 50"))
        << Cp1251ToUtf8(Param(q, "Summ5Pr"));
    EXPECT_EQ("", Param(q, "Summ3Pr"));
    // The converted currency must reach the query itself, while the account, the bank and the BIC
    // stay as they were.
    EXPECT_EQ(Row(2, kOwnDeposit, "933", "BYN", "ОАО Демобанк", "DEMOBY2X"), Param(q, "_Table2"));
    EXPECT_EQ(Row(1, kOtherCurrent, "840", "USD", "ОАО Другой банк", "OTHRBY2X"), Param(q, "_Table"));
}

// The journal of every type, as the host's "Все запросы" opens it.
CQueryChildFrame* OpenAllQueries(HMODULE module, CWnd* main) {
    using PFN_RUNALL = CFrameWnd* (*)(CWnd*, BOOL);
    // The entry point is found by its exported name, and its type must agree with the alias above,
    // since the cast checks nothing. A missing export gives a null frame, which the caller asserts
    // on.
    auto run = reinterpret_cast<PFN_RUNALL>(GetProcAddress(module, "MainRunAllQuery"));
    if (!run) return nullptr;
    GetGlobalData()->IntervalDay = 20000;
    // Gives null as well when the returned frame is of another class.
    return dynamic_cast<CQueryChildFrame*>(run(main, FALSE));
}

// Follows one certificate through New, Edit and Copy, comparing the stored record after each step.
// A dialog handler has to be set before the command that opens its dialog, because the command
// returns only after the dialog has closed.
TEST_F(Quorvan, ACertificateIsChosenInNewTypedStoredOpenedAndCopiedWithItsTables) {
    frame = OpenAllQueries(module, main);
    ASSERT_NE(nullptr, frame);
    WaitLoaded();
    // Spelled exactly as the lists show them, with the leading and the double spaces.
    const char* const usd = " USD  ( 840 )  - долл. США";
    const char* const bank = " 600 (OTHRBY2X) ОАО Другой банк";
    const Date today;
    // January wraps round to December. The lists count from 0, so in March this is 2 and the
    // expected selection is 1.
    const int lastMonth = today.GetMonth() == 1 ? 12 : today.GetMonth() - 1;

    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(IDD_NEW_QUERY, [](test::Dialog& d) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        int found = -1;
        // The type is looked up by its text, so the test does not depend on the order of the list.
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == "174 - Справка об использовании текущих счетов в иных банках")
                found = i;
        // A failed ASSERT leaves only the handler and not the test, so the body goes on after it.
        ASSERT_NE(-1, found);
        list->SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        d.click(IDOK);
    });
    // Collected inside the dialog and compared after it; the count also shows that the handler ran
    // as far as both refusals.
    std::vector<std::string> refusals;
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Справка об использовании текущих счетов в иных банках - добавление"), d.caption());
        // A new certificate: the last full month, today's date, the passport's client.
        EXPECT_EQ("ООО \"Демо\"", Text(d, 1000));
        EXPECT_EQ("190000020", Text(d, 1001));
        EXPECT_EQ(lastMonth - 1, d.selection(1038));
        EXPECT_EQ(lastMonth - 1, d.selection(1040));
        EXPECT_EQ(d.item(1038), ::GetFocus());
        char todayText[16];
        today.ToStr(todayText, sizeof todayText, Date::Format);
        EXPECT_EQ(std::string(todayText), Text(d, 1049));

        // A current account in the other bank; a savings account there is refused first.
        ui.onDialog(132, [&](test::Dialog& a) {
            // Table 1 lets the user choose the bank; for table 2 below the list is disabled.
            EXPECT_TRUE(a.isEnabled(1035));
            a.type(1034, Iban("OTHR", "38190000000000000840").c_str());
            a.choose(21002, usd);
            a.choose(1035, bank);
            a.click(IDOK);
            // A refusal keeps the dialog open with the focus on the account, so the currency and
            // the bank chosen before are still there for the second attempt.
            ASSERT_FALSE(a.ended());
            ASSERT_EQ(1u, ui.messages().size()) << Messages();
            refusals.push_back(ui.messages()[0].text.GetString());
            EXPECT_EQ(CString("Внимание"), ui.messages()[0].caption);
            EXPECT_EQ(a.item(1034), ::GetFocus());
            // The later count of one message relies on this clear.
            ui.clearMessages();
            a.retype(1034, kOtherCurrent.c_str());
            a.click(IDOK);
            EXPECT_TRUE(a.ended()) << Messages();
        });
        d.click(1093);
        ASSERT_EQ(1u, Rows(Grid(d, 1054)).size());
        d.retype(1032, "1500");
        // A decimal comma is accepted and shown as a point, with the amount filled up to two
        // places.
        d.retype(1036, "20,5");
        EXPECT_EQ("20.50", Text(d, 1036));
        // Item 5 without its account is refused and the focus is on its table.
        d.click(IDOK);
        // Item 5 now holds 20.50 with no account in its table, the pair that the check refuses.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        refusals.push_back(ui.messages()[0].text.GetString());
        EXPECT_EQ(d.item(1055), ::GetFocus());
        ui.clearMessages();
        // The account in our own bank: the bank is not chosen.
        ui.onDialog(132, [&](test::Dialog& a) {
            // No bank is chosen for table 2; the stored row below still names ours.
            EXPECT_FALSE(a.isEnabled(1035));
            a.type(1034, kOwnDeposit.c_str());
            a.choose(21002, " BYN  ( 933 )  - бел. руб.");
            a.click(IDOK);
            EXPECT_TRUE(a.ended()) << Messages();
        });
        d.click(1096);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    // Guards the indexes used in the next two lines.
    ASSERT_EQ(2u, refusals.size());
    EXPECT_EQ("Требуется указывать только ТЕКУЩИЕ счета в иных банках (301х; 302х).", refusals[0]);
    EXPECT_EQ("В п.5 не указано ни одного счета.", refusals[1]);

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(174, stored.type());
    EXPECT_EQ(16, stored.status());
    const std::string table1 = Row(1, kOtherCurrent, "840", "USD", "ОАО Другой банк", "OTHRBY2X");
    // The bank name with its quotation marks was never typed: the dialog supplied it for our own
    // bank.
    const std::string table2 = Row(2, kOwnDeposit, "933", "BYN", "ОАО \"Демобанк\"", "DEMOBY2X");
    EXPECT_EQ(table1, stored.param("_Table"));
    EXPECT_EQ(table2, stored.param("_Table2"));
    EXPECT_EQ("1,500.00", stored.param("Summ1"));
    // Nobody touched this amount, yet it is stored as a formatted zero.
    EXPECT_EQ("0.00", stored.param("Summ2"));
    EXPECT_EQ("20.50", stored.param("Summ5"));
    EXPECT_EQ("Двадцать белорусских рублей 50 копеек;", stored.param("Summ5Pr"))
        << Cp1251ToUtf8(stored.param("Summ5Pr"));
    // The form asks for months and years only, so the period has to start on the first day of its
    // month.
    EXPECT_EQ(0u, stored.param("Date1").find("01.")) << stored.param("Date1");

    // Found in the journal.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));

    // Opened again: the same rows; the account of item 1 changed to euros.
    std::vector<std::string> shown1, shown2;
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Справка об использовании текущих счетов в иных банках - редактирование"),
                  d.caption());
        // Both tables are read before anything is changed, so they show what was loaded from the
        // store.
        shown1 = Rows(Grid(d, 1054));
        shown2 = Rows(Grid(d, 1055));
        EXPECT_EQ("1,500.00", Text(d, 1032));
        ui.onDialog(132, [&](test::Dialog& a) {
            EXPECT_EQ(std::string(kOtherCurrent), [&] {
                // The field may show the IBAN in groups, so spaces are removed before the
                // comparison.
                std::string t = Text(a, 1034);
                t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
                return t;
            }());
            a.retype(1034, kOtherCurrent2.c_str());
            a.choose(21002, " EUR  ( 978 )  - евро");
            a.click(IDOK);
            EXPECT_TRUE(a.ended()) << Messages();
        });
        // The click makes row 1 current, and Change then works on that row.
        gx::input::Click(Grid(d, 1054), 1, 2);
        d.click(1094);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    ASSERT_EQ(1u, shown1.size());
    // The comparison starts behind "USD|", four characters, which leaves out the account and the
    // way it is displayed.
    EXPECT_EQ(std::string("ОАО Другой банк|OTHRBY2X|"), shown1[0].substr(shown1[0].find("USD|") + 4));
    ASSERT_EQ(1u, shown2.size());
    EXPECT_NE(std::string::npos, shown2[0].find("BYN|ОАО \"Демобанк\"|DEMOBY2X|"));
    const test::StoredQuery changed = test::lastQuery();
    // The same id shows that editing replaced the record and did not add another.
    EXPECT_EQ(stored.id(), changed.id());
    const std::string changedTable1 = Row(1, kOtherCurrent2, "978", "EUR", "ОАО Другой банк", "OTHRBY2X");
    EXPECT_EQ(changedTable1, changed.param("_Table"));
    // Table 2 was opened and saved without a change and must come back letter for letter.
    EXPECT_EQ(table2, changed.param("_Table2"));

    // Copied: both tables and the period come along, the date is today's.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(1u, Rows(Grid(d, 1054)).size());
        EXPECT_EQ(1u, Rows(Grid(d, 1055)).size());
        char todayText[16];
        today.ToStr(todayText, sizeof todayText, Date::Format);
        EXPECT_EQ(std::string(todayText), Text(d, 1049));
        // Enter in an amount saves as OK does.
        d.focus(1033);
        d.press(VK_RETURN);
        // Lets the messages caused by the key be handled before the end of the dialog is tested.
        d.pump();
        EXPECT_TRUE(d.ended()) << Messages();
    });
    WaitLoaded();
    // The row is made current after the reload, because Copy works on the current row.
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_COPY, 0);
    WaitLoaded();
    const test::StoredQuery copy = test::lastQuery();
    // The copy must be a record of its own, while its tables, period and amounts equal those of
    // the edited certificate.
    ASSERT_NE(stored.id(), copy.id());
    EXPECT_EQ(changedTable1, copy.param("_Table"));
    EXPECT_EQ(table2, copy.param("_Table2"));
    EXPECT_EQ(changed.param("Date1"), copy.param("Date1"));
    EXPECT_EQ(changed.param("Summ5"), copy.param("Summ5"));
}

// Calls the check through the module's exported function, as a host does, and not directly.
TEST_F(Quorvan, CheckQueryOfTheModuleSkipsTheSixMonthRule) {
    HMODULE plugin = LoadLibrary("Res\\Quorvan.dll");
    ASSERT_NE(nullptr, plugin);
    auto check = reinterpret_cast<PFN_CHECKQUERY>(GetProcAddress(plugin, "CheckQuery"));
    ASSERT_NE(nullptr, check);
    // The module must not offer this entry point.
    EXPECT_EQ(nullptr, GetProcAddress(plugin, "ClassInfo"));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    sQuery q = Valid();
    SetValue(q, "Date2", "31.07.2024");
    // Seven months pass here, while the same period is refused when the check is given 174.
    EXPECT_EQ(1, check(&q, nullptr)) << Messages();
    SetValue(q, "Date2", "31.12.2023");
    EXPECT_EQ(-11, check(&q, nullptr));
    // One message after two calls: the passing call showed none and the refused one showed exactly
    // one.
    EXPECT_EQ(1u, ui.messages().size());
    // The module is released last, because the function pointer is invalid from then on.
    FreeLibrary(plugin);
}

TEST_F(Quorvan, AnOldCertificateWaitsForAYearOfTheList) {
    // Stored without either table and with zero amounts, a combination that may be saved.
    const long id = Store(174, {{"003", "10.02.2020"},
                                {"Date1", "01.01.2020"},
                                {"Date2", "31.01.2020"},
                                {"Summ1", "0.00"},
                                {"Summ5", "0.00"}});
    Open(174);
    ASSERT_EQ(1u, view()->GetRowCount());
    std::vector<std::string> refusals;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(129, [&](test::Dialog& d) {
        // 2020 is not offered: the year stays unchosen and the save names it.
        EXPECT_EQ(0, d.selection(1038));
        // The month was restored, January at index 0, but the year has no entry to select, hence
        // -1.
        EXPECT_EQ(-1, d.selection(1039));
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        refusals.push_back(ui.messages()[0].text.GetString());
        EXPECT_EQ(CString("Предупреждение"), ui.messages()[0].caption);
        // The focus goes to the year, the part that is missing, and not to the month beside it.
        EXPECT_EQ(d.item(1039), ::GetFocus());
        ui.clearMessages();
        CString year;
        // January of last year lies in the past whatever the day of the run, so the test does not
        // depend on the date.
        year.Format("%ld", Date().GetYear() - 1);
        d.choose(1039, year);
        // Both years have to be chosen, as each end of the period is read from its own pair of
        // lists.
        d.choose(1041, year);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    ASSERT_EQ(1u, refusals.size());
    EXPECT_EQ("Параметр \"Начало отчетного периода\" (Date1) не задан либо выбрано некорректное значение.",
              refusals[0]);
    const test::StoredQuery changed = test::lastQuery();
    EXPECT_EQ(id, changed.id());
    EXPECT_EQ("01.01." + std::to_string(Date().GetYear() - 1), changed.param("Date1"));
    // Editing keeps the date of the certificate, while a copy takes today's.
    EXPECT_EQ("10.02.2020", changed.param("003"));
    // The empty tables are not stored.
    EXPECT_EQ(0u, [&] {
        // Counts parameters by name, because an empty value would look the same as an absent one
        // when read by Param.
        size_t n = 0;
        for (const sInputParam& p : changed.record().InputParams)
            n += !std::strcmp(p.Name, "_Table") || !std::strcmp(p.Name, "_Table2");
        return n;
    }());
}

TEST_F(Quorvan, OutsideIbanModeOnlyAnAccountOfTheServiceBankIsChecked) {
    // Set after the fixture has switched the mode on and before the journal opens the form.
    GetGlobalData()->IbanMode = 0;
    Open(174);
    // A current account of a third bank: wrong for either bank of the list.
    const std::string wrong = Iban("THRD", "30120000000000000840");
    std::vector<std::string> refusals;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(129, [&](test::Dialog& d) {
        ui.onDialog(132, [&](test::Dialog& a) {
            // The account names the bank THRD, so neither of the two choices below agrees with it;
            // what changes is only whether the dialog objects.
            a.type(1034, wrong.c_str());
            a.choose(21002, " USD  ( 840 )  - долл. США");
            // Bank 795 is our own, and with it the account is refused.
            a.choose(1035, " 795 (DEMOBY2X) ОАО \"Демобанк\"");
            a.click(IDOK);
            ASSERT_FALSE(a.ended());
            ASSERT_EQ(1u, ui.messages().size()) << Messages();
            refusals.push_back(ui.messages()[0].text.GetString());
            ui.clearMessages();
            a.choose(1035, " 600 (OTHRBY2X) ОАО Другой банк");
            // The same account goes through with bank 600, so outside IBAN mode the mismatch is
            // left alone for a foreign bank.
            a.click(IDOK);
            EXPECT_TRUE(a.ended()) << Messages();
        });
        d.click(1093);
        EXPECT_EQ(1u, Rows(Grid(d, 1054)).size());
        // Cancel drops the added row together with the certificate, which is why nothing is stored
        // at the end.
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(1u, refusals.size());
    EXPECT_EQ(0u, refusals[0].find("Счет BY")) << Cp1251ToUtf8(refusals[0]);
    EXPECT_NE(std::string::npos, refusals[0].find(" в банке 795 задан неверно")) << Cp1251ToUtf8(refusals[0]);
    EXPECT_FALSE(test::lastQuery().exists());
}

// The commands go straight to the window of the table, as its context menu would send them, and
// work on the current row.
TEST_F(Quorvan, TableRowsAreCopiedPastedAndDeletedInTheForm) {
    Open(174);
    // Answers the question before a deletion with yes; any other answer would have to keep the
    // row.
    ui.onMessage([](const test::MessageRecord&) { return IDYES; });
    ui.onDialog(129, [&](test::Dialog& d) {
        CGXGridCore& grid = Grid(d, 1054);
        const HWND table = d.item(1054);
        // Two rows pasted as table text; a text that does not read pastes nothing.
        ui.SetClipboardText((Row(1, kOtherCurrent, "840", "USD", "Б", "OTHRBY2X") +
                             Row(1, kOtherCurrent2, "978", "EUR", "Б", "OTHRBY2X"))
                                .c_str());
        ::SendMessage(table, WM_COMMAND, kCmdPaste, 0);
        ASSERT_EQ(2u, Rows(grid).size());
        // A second account before any BIC is a malformed text, so the two rows already there must
        // stay as they are.
        ui.SetClipboardText("tAccount1=x~tAccount1=y~");
        ::SendMessage(table, WM_COMMAND, kCmdPaste, 0);
        ASSERT_EQ(2u, Rows(grid).size());
        // The second row copied, then deleted after the question.
        grid.SetCurrentCell(2, 1);
        ::SendMessage(table, WM_COMMAND, kCmdCopy, 0);
        // The clipboard holds the same text form that is stored, so a copied row can be pasted
        // into a table again.
        EXPECT_EQ(CString(Row(1, kOtherCurrent2, "978", "EUR", "Б", "OTHRBY2X").c_str()),
                  ui.GetClipboardText());
        ui.clearMessages();
        ::SendMessage(table, WM_COMMAND, kCmdDelete, 0);
        // The only message is the question, since the earlier ones were cleared.
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Подтверждение"), ui.messages()[0].caption);
        EXPECT_EQ(
            0, ui.messages()[0].text.Find("Вы действительно хотите удалить строку из списка со счетом BY"));
        ASSERT_EQ(1u, Rows(grid).size());
        // Four characters are enough to tell the rows apart: the remaining account begins with
        // BY39 and the deleted one with BY40.
        EXPECT_EQ(0u, Rows(grid)[0].find(kOtherCurrent.substr(0, 4)));
        // The help of item 5, clicked and by Enter on its button.
        d.click(1037);
        ::SetFocus(d.item(1037));
        d.press(VK_RETURN);
        // One call comes from the click and one from Enter on the focused button, where Enter must
        // press that button and not save the form.
        ASSERT_EQ(2u, ui.helpCalls().size());
        EXPECT_EQ(static_cast<UINT>(HH_DISPLAY_TEXT_POPUP), ui.helpCalls()[1].command);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_FALSE(test::lastQuery().exists());
}

} // namespace
} // namespace jt
