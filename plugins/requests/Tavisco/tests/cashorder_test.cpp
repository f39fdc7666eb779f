// The cash order: its check on the record alone, rule by rule with the
// control it names, and the values it fills for print and for the bank; then
// the order as a user works with it from the journal: typed, refused and
// mended, stored, found, printed, opened again and copied.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../ordercheck.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "plugins/requests/tests/querytesthelp.h"
#include "sessionstart.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

// Today is read afresh on each call; DayText(1) is tomorrow, the date a new order gets.
CString DayText(long offset) {
    char text[32] = {};
    (Date() + offset).ToStr(text, sizeof text, Date::Format);
    return text;
}

// Journal window with the dictionaries, IBAN setup and service centre the order needs. Valid gives
// each test its own passing record, in which it then spoils or changes single values.
class CashOrder : public JournalWindow {
protected:
    void SetUp() override {
        // The base goes first, since the dictionaries are then loaded over MainConnection.
        JournalWindow::SetUp();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        InstallIbanSetup();
        // The bank tells the client's service centre in its setting 3.
        ASSERT_EQ(1, Exec("INSERT OR REPLACE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, "
                          "AnalyticName) "
                          "VALUES (0, 810, 3, 1, '1')"));
    }
    // 500 roubles at the desk of the client's own service centre, for wages.
    sQuery Valid() {
        // The type's own parameters come first and the values are set over them. The name in 016
        // is not the client's: the check replaces it, as the passing test expects.
        sQuery q;
        q.QueryType = tavisco::kQueryType;
        q.SetParams(requests::TypeParams(tavisco::kQueryType));
        const struct {
            const char* name;
            CString value;
        } values[] = {{"002", "7"},           {"003", DayText(1)}, {"004", "500.00"},    {"Val", "933"},
                      {"ClientAimCode", "1"}, {"CashID", "1"},     {"016", "Другое имя"}};
        for (const auto& v : values)
            SetValue(q, v.name, v.value);
        return q;
    }
    // The boxes hold code page 1251 text, turned into UTF-8 here so that a failure prints
    // readably.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

TEST_F(CashOrder, TheCheckRefusesRuleByRuleAndNamesTheControl) {
    // Goal 3 stays in the analytic but is closed, so the case with ClientAimCode 3 is refused like
    // a code that does not exist.
    Exec("UPDATE AnalyticCodes SET IsOpen = 0 WHERE AnalyticType = 479 AND AnalyticCode = 3");
    // Each case spoils one value of a valid order, so only that rule can refuse it. The amount
    // 0.004 is 0.00 at two decimals and counts as none. The document number in the text is the
    // order's own: 0 where 002 itself is spoilt, else the 7 set by Valid.
    const struct {
        const char* name;
        const char* value;
        const char* message; // the refusal's beginning
        int control;
    } cases[] = {
        {"002", "0", "Параметр \"Номер\" (002) не задан либо выбрано некорректное значение.\r\nДокумент № 0.",
         1004},
        {"003", "", "Параметр \"Дата\" (003) не задан либо выбрано некорректное значение.\r\nДокумент № 7.",
         1005},
        {"004", "0.004", "Параметр \"Сумма\" (004) не задан либо выбрано некорректное значение.", 1006},
        // An order for a negative amount is refused as one for none.
        {"004", "-500.00", "Параметр \"Сумма\" (004) не задан либо выбрано некорректное значение.", 1006},
        {"Val", "974", "Параметр \"Валюта\" (Val) не задан либо выбран код отличный от 933, 840, 978, 643",
         1023},
        {"Val", "", "Параметр \"Валюта\" (Val) не задан либо выбран код отличный от 933", 1023},
        {"ClientAimCode", "", "Параметр \"Цель расхода\" (ClientAimCode) не задан", 1028},
        {"CashID", "", "Параметр \"Касса получения наличных\" (CashID) не задан", 1027},
        {"ClientAimCode", "3",
         "Для параметра \"Цель расхода\" (ClientAimCode) задан код, которого нет в аналитике "
         "479.\r\nДокумент № 7.",
         1028},
        {"CashID", "9",
         "Для параметра \"Касса получения наличных\" (CashID) задан код, которого нет в аналитике 549.",
         1027},
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const auto& c : cases) {
        // A fresh record for each case, so neither the last spoilt value nor anything the check
        // wrote carries over.
        sQuery q = Valid();
        SetValue(q, c.name, c.value);
        ui.clearMessages();
        int control = -1;
        EXPECT_EQ(tavisco::kRefused, tavisco::CheckQueryInternal(&q, nullptr, &control)) << c.message;
        // Must stop the test on a miss, as the next lines index the first message. One box also
        // shows that the check ends at its first refusal.
        ASSERT_EQ(1u, ui.messages().size()) << c.message << "\n" << Messages();
        // Position 0 means the text begins with the expected part; what follows is not compared.
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << Messages();
        EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
        EXPECT_EQ(c.control, control) << c.message;
    }
    // A query without a number names none.
    sQuery q = Valid();
    // The parameter is taken out altogether, unlike the case above where it is present with the
    // value 0.
    q.InputParams.erase(std::remove_if(q.InputParams.begin(), q.InputParams.end(),
                                       [](const sInputParam& p) { return !std::strcmp(p.Name, "002"); }),
                        q.InputParams.end());
    ui.clearMessages();
    int control = -1;
    EXPECT_EQ(tavisco::kRefused, tavisco::CheckQueryInternal(&q, nullptr, &control));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Документ № отсутствует.")) << Messages();
}

// Runs the check twice on one record. The second run has to replace what the first one filled, so
// a value kept from the first run would show up here.
TEST_F(CashOrder, APassingCheckFillsThePrintValues) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    sQuery q = Valid();
    int control = -1;
    ASSERT_EQ(1, tavisco::CheckQueryInternal(&q, nullptr, &control)) << Messages();
    EXPECT_EQ("2", Param(q, "Version"));
    EXPECT_EQ("ООО \"Демо\"", Param(q, "016"));
    EXPECT_EQ("DEMOBY2X", Param(q, "012"));
    EXPECT_EQ("Заработная плата", Param(q, "ClientAimUse"));
    EXPECT_EQ("Касса ЦБУ № 1", Param(q, "MyClientRecMoney"));
    EXPECT_EQ("1", Param(q, "MyClientCashCBU"));
    EXPECT_EQ("1", Param(q, "CashCBU"));
    EXPECT_EQ("пр. Независимости, 1", Param(q, "CashAdres"));
    EXPECT_EQ("BYN", Param(q, "Curval"));
    EXPECT_EQ("500.00", Param(q, "M04"));
    // Only the beginning of the words is compared, hence position 0.
    EXPECT_EQ(0u, Param(q, "SymByWords").find("Пятьсот белорусских рублей")) << Param(q, "SymByWords");

    // Another service centre's desk, in dollars.
    SetValue(q, "CashID", "2");
    SetValue(q, "Val", "840");
    SetValue(q, "004", "12.50");
    ASSERT_EQ(1, tavisco::CheckQueryInternal(&q, nullptr, &control)) << Messages();
    // Desk 2 belongs to centre 2 while the client's is 1, so the own-centre flag turns from 1 to
    // 0.
    EXPECT_EQ("0", Param(q, "MyClientCashCBU"));
    EXPECT_EQ("2", Param(q, "CashCBU"));
    EXPECT_EQ("USD", Param(q, "Curval"));
    EXPECT_EQ("12.50", Param(q, "M04"));
    // Covers both runs, since the messages are not cleared between them.
    EXPECT_TRUE(ui.messages().empty()) << Messages();
}

// Follows one order through add, print, edit and copy, each step working on what the last one
// stored. The handlers are set before the command that opens their window, because the command
// does not return until the dialog has closed.
TEST_F(CashOrder, AnOrderIsTypedRefusedMendedStoredFoundPrintedEditedAndCopied) {
    // The form is found by the query type, 25. Its fields name M04, Curval and MyClientRecMoney,
    // which the check fills, so the printout also proves that they were stored.
    session.installation().writeIni("forms\\forms.ini", "forms", "25", "order.txt");
    session.installation().writeFile("forms/order.txt",
                                     "ЗАКАЗ <M04      > <Curval> КАССА <MyClientRecMoney    >\r\n");
    Open(25);
    ASSERT_EQ(0u, view()->GetRowCount());
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // Adding asks for the account first; the order's form opens after it.
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    std::vector<std::string> refusals;
    // An ASSERT in this handler leaves only the handler, not the test; the count of refusals after
    // the command catches an early exit.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" - добавление"));
        EXPECT_EQ(CString("1"), d.text(1004));
        EXPECT_EQ(DayText(1), d.text(1005));
        EXPECT_EQ(CString("Ноль"), d.text(1014));
        EXPECT_EQ(CString("1"), d.text(1009));
        EXPECT_EQ(CString("BYN"), d.text(1023));
        EXPECT_EQ(1, d.checked(1016));
        // Only the desks of the client's service centre; all of them once the box is cleared.
        const auto desks = [&] { return static_cast<int>(::SendMessage(d.item(1027), CB_GETCOUNT, 0, 0)); };
        EXPECT_EQ(2, desks());
        // Two of the three desks belong to centre 1. Clearing and ticking the box again shows that
        // the list is rebuilt both ways.
        d.check(1016, false);
        EXPECT_EQ(3, desks());
        d.check(1016, true);
        EXPECT_EQ(2, desks());
        // A zero amount is refused with the goal and desk in order, and the dialog must stay open
        // with what was typed.
        d.retype(1006, "0");
        d.choose(1028, "Заработная плата");
        d.choose(1027, "Касса ЦБУ № 1");
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        refusals.push_back(ui.messages()[0].text.GetString());
        ui.clearMessages();
        // The words change before OK is pressed, since the form renews them when the amount loses
        // the focus.
        d.retype(1006, "300");
        EXPECT_EQ(0, d.text(1014).Find("Триста белорусских рублей"))
            << Cp1251ToUtf8(d.text(1014).GetString());
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(1u, refusals.size());
    EXPECT_EQ(0u, refusals[0].find("Параметр \"Сумма\" (004)")) << Cp1251ToUtf8(refusals[0]);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(25, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("1", stored.param("002"));
    // Typed as 300 and stored with two decimals.
    EXPECT_EQ("300.00", stored.param("004"));
    EXPECT_EQ("933", stored.param("Val"));
    EXPECT_EQ("1", stored.param("ClientAimCode"));
    EXPECT_EQ("1", stored.param("CashID"));
    // Not a field of the form: the check filled this and Curval before the order was stored.
    EXPECT_EQ("Касса ЦБУ № 1", stored.param("MyClientRecMoney"));
    EXPECT_EQ("BYN", stored.param("Curval"));

    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    // Boxes shown by the print command are answered with Cancel; the list file is read all the
    // same.
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    {
        // The file is in code page 866 and is brought to 1251, the page of the texts it is
        // searched for.
        std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
        const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
        EXPECT_NE(std::string::npos, printed.find("ЗАКАЗ 300.00")) << Cp1251ToUtf8(printed);
        EXPECT_NE(std::string::npos, printed.find("КАССА Касса ЦБУ № 1")) << Cp1251ToUtf8(printed);
    }

    // Opened again in status 20: what was stored, changed to dollars; the status stays.
    Exec("UPDATE OrnQuery SET Status = 20 WHERE ID = " + std::to_string(stored.id()));
    ui.clearMessages();
    // Puts back the OK answer that the printing step had changed to Cancel.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" - редактирование"));
        EXPECT_EQ(CString("1"), d.text(1004));
        EXPECT_EQ(CString("Заработная плата"), d.text(1028));
        EXPECT_EQ(CString("Касса ЦБУ № 1"), d.text(1027));
        d.choose(1023, "USD");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    const test::StoredQuery edited = test::lastQuery();
    // The same id shows that editing changed the stored order and did not add another.
    EXPECT_EQ(stored.id(), edited.id());
    EXPECT_EQ("840", edited.param("Val"));
    // The form's EditedStatus hands the status back as it was, so 20 is kept.
    EXPECT_EQ(20, edited.status());
    EXPECT_EQ("USD", edited.param("Curval"));

    // Copied: a new number and tomorrow, the rest kept.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" - копия"));
        // Number 1 is taken by the first order, so the copy gets 2.
        EXPECT_EQ(CString("2"), d.text(1004));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_COPY, 0);
    WaitLoaded();
    const test::StoredQuery copy = test::lastQuery();
    EXPECT_NE(stored.id(), copy.id());
    EXPECT_EQ("2", copy.param("002"));
    // The currency comes from the edited order, not from the roubles first typed.
    EXPECT_EQ("840", copy.param("Val"));
    EXPECT_EQ("1", copy.param("CashID"));
    EXPECT_EQ("", copy.param("Rem"));
}

} // namespace
} // namespace jt
