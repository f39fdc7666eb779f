// The application to buy currency on the over-the-counter market: a new one
// through the plug-in's entry point with its settlement date from the
// working-day calendar, stored; and its check on the record, from the form
// and from CheckQuery.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "../buyincheck.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "platform/marvosql/marvosql.h"
#include "sessionstart.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;

// A valid account in Belarusian roubles; the refusal case further down changes only its check
// digits, from 71 to 72.
const char* const kBynAcc = "BY71DEMO30120012345678900933";
const char* const kUsdAcc = "BY50DEMO30120012345679100840";
// Must equal the combo's entry text exactly, leading space included, since the tests choose
// entries by their text.
const char* const kDemoBank = " 795 (DEMOBY2X) ОАО \"Демобанк\"";

// Gives each test its own journal session and a scripted user interface, so forms and message
// boxes are answered by the test and nothing waits for a person.
class BuyIn : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;

    void SetUp() override {
        // The dictionaries are read from the session's database, so they are filled here before
        // any form or check looks up a bank or a currency.
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // Adds the analytics the tests choose from: types 1 and 2 of 955, one position of 810 for
        // the default face, and one target of 566 whose first part "20.1" is what the Target
        // parameter stores.
        for (const char* sql :
             {"INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES (0, 955, 1, 1, "
              "'Сегодня'), (0, 955, 2, 1, 'Завтра'), (0, 810, 1, 1, 'Директор')",
              "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, \"Contents#1\", AnalyticName) "
              "VALUES (0, 566, 1, 1, '20.1', 'Оплата импорта товаров')"}) {
            MainConnection->SetLangCmd(sql);
            // ASSERT stops the set-up at the first failed insert; later failures would otherwise
            // look like faults of the form.
            ASSERT_EQ(1, MainConnection->ExecProc());
        }
    }
    // Joins the shown messages, one per line, for use in failure texts: a refused form then tells
    // why.
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    static std::string Param(const sQuery& q, const char* name) {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
};

// Drives the form through the module's exported entry point, as the journal does, and then looks
// at the stored record. This covers the defaults, the recalculation while typing, the saving and
// the check in one pass.
TEST_F(BuyIn, ANewApplicationGetsItsSettlementDayAndIsStored) {
    sQueryType type;
    type.QueryType = 312;
    ASSERT_EQ(1, type.LoadParams(0, MainConnection, 1));
    // The module outlives the list: an entry it appends is its own object.
    CPluginModule module(session.installation().path("Res/Dravilon.so").GetString());
    std::vector<CParam> params;
    // The parameters start without values, in the order of the query type's own description.
    for (const auto& d : type.Params)
        params.emplace_back(d.NameParam, d.IdParam, d.Type);
    // Yes/no questions get No and plain messages get OK, so no question can fill in a value the
    // script did not type.
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
    ui.onDialog(1008, [&](test::Dialog& d) {
        // The defaults are read before anything is typed: the first number, the payment sequence
        // "22" and the director's position from analytic 810.
        EXPECT_EQ(CString("1"), d.text(1010));
        EXPECT_EQ(CString("22"), d.text(1094));
        EXPECT_EQ(CString("Директор"), d.text(1076));
        // Type 1: the settlement is on the application's working day (or the next).
        EXPECT_FALSE(d.text(1092).IsEmpty());
        // Changing the type makes the form compute the settlement date again; the choice is later
        // stored as the plain number "2".
        d.choose(1088, " 2 - Завтра");
        d.type(1011, kBynAcc);
        d.choose(1003, kDemoBank);
        d.type(1000, kBynAcc);
        d.choose(1064, kDemoBank);
        d.type(1006, kUsdAcc);
        d.choose(1007, kDemoBank);
        d.type(1015, "Сидоров С. С.");
        d.type(1056, "+375 29 1234567");
        d.choose(1016, " USD  ( 840 )  - долл. США");
        // Amount and rate go through the change handlers. 1000 at 2.5 gives 2500, which shows in
        // control 1019 before OK is pressed.
        d.retype(1017, "1000");
        d.retype(1018, "2.5");
        EXPECT_NE(-1, d.text(1019).Find("2")) << d.text(1019);
        d.type(1067, kBynAcc);
        d.choose(1068, kDemoBank);
        d.choose(1079, " 1 - Оплата импорта товаров");
        d.type(1021, "Контракт 12 от 01.02.2024");
        d.click(IDOK);
        // A refused check would leave the dialog open, so the refusal's text is attached to this
        // expectation.
        EXPECT_TRUE(d.ended()) << Messages();
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account(0, 2, 0);
    EXPECT_EQ(IDOK, add(0, &params, &account, 0, 0, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(312, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("2", stored.param("NaZavtra"));
    // The stored texts show the formatting: four decimals for the rate and two for the sum,
    // whatever was typed.
    EXPECT_EQ("2.5000", stored.param("Rate"));
    EXPECT_EQ("2500.00", stored.param("Amount2"));
    EXPECT_EQ("Очередность платежа 22", stored.param("DopInfoPr"));
    EXPECT_EQ("3", stored.param("Version"));
    EXPECT_FALSE(stored.param("CalcDate").empty());
}

// Starts from one valid record and spoils a single parameter at a time, so each refusal has one
// cause. The last part runs the check without the form and looks at the values it completes.
TEST_F(BuyIn, TheCheckRefusesInItsOrderAsksWhereItMayAndCompletesTheValues) {
    // The parameters to be completed are present but empty, and TypeZaiavka holds "x" to prove
    // that the check clears it.
    const std::map<std::string, std::string> valid = {
        {"Version", ""},         {"003", "07.03.2024"},  {"Num", "4"},          {"AppFace1", "Директор"},
        {"Face1", "Иванов"},     {"Face2", "Петрова"},   {"NaZavtra", "2"},     {"CalcDate", "11.03.2024"},
        {"AccBuyer", kBynAcc},   {"MFOB", "795"},        {"AccSeller", kBynAcc}, {"MFOS", "795"},
        {"AccSpec", kUsdAcc},    {"MFOSP", "795"},       {"FaceBuyer", "Сидоров"}, {"Tel", "1"},
        {"Val", "840"},          {"Amount", "1000.00"},  {"Rate", "2.5"},       {"AccBackSale", kBynAcc},
        {"MFOBK", "795"},        {"Target", "20.1"},     {"KodTNVED", ""},      {"KodTNVEDName", ""},
        {"BasisBuyer", "Контракт"}, {"OchPlat", "22"},   {"RateSpell", ""},     {"AmountSpell", ""},
        {"DopInfoPr", ""},       {"BankBuyer", ""},      {"ValISO", ""},        {"TypeZaiavka", "x"},
    };
    // Only names found in the valid set are replaced; a change to a name missing there would be
    // ignored without notice, so new cases need their name in the map.
    auto record = [&](const std::map<std::string, std::string>& change) {
        sQuery q;
        q.QueryType = 312;
        for (auto [name, value] : valid) {
            if (change.count(name)) value = change.at(name);
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        }
        return q;
    };
    // enterName stays unset. Calling an empty std::function throws std::bad_function_call, so a
    // check that opened the goods-name dialog here would fail the test.
    dravilon::CheckDialogs dialogs;
    int offered = 0;
    // Notes which analytic type was offered and always chooses code 1.
    dialogs.chooseCode = [&](CWnd*, long type, long& code) {
        offered = static_cast<int>(type);
        code = 1;
        return 1;
    };
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
    // The missing type and settlement date use form 312, because with 0 they would be asked for or
    // computed instead of refused.
    const struct {
        std::map<std::string, std::string> change;
        int form;
        const char* message;
        int control;
    } cases[] = {
        {{{"Num", "0"}}, 312, "Параметр \"Номер заявки\" (Num)", 1010},
        {{{"NaZavtra", ""}}, 312, "Параметр \"Тип заявки\" (NaZavtra)", 1088},
        {{{"CalcDate", ""}}, 312, "Параметр \"Дата расчетов\" (CalcDate)", 1092},
        {{{"Amount", "-1000.00"}}, 0, "Параметр \"Сумма покупки ин. валюты\" (Amount)", 1017},
        {{{"Rate", "-2.5"}}, 0, "Параметр \"Курс покупки\" (Rate)", 1018},
        {{{"MFOBK", "-1"}}, 0, "Параметр \"Банк для обратной продажи\" (MFOBK)", 1068},
        {{{"BasisBuyer", ""}}, 0, "Параметр \"Документы, подтверждающие", 1021},
        {{{"OchPlat", "42"}}, 0, "Для параметра \"Очередность платежа\" (OchPlat) задан код, которого нет в аналитике 900", 1094},
        {{{"AccBackSale", "BY72DEMO30120012345678900933"}}, 0, "Счет для параметра \"Счет для обратной продажи\"", 1067},
    };
    for (const auto& c : cases) {
        sQuery q = record(c.change);
        int control = 0;
        ui.clearMessages();
        EXPECT_EQ(dravilon::kRefused, dravilon::CheckBuyIn(q, nullptr, control, c.form, dialogs)) << c.message;
        ASSERT_FALSE(ui.messages().empty()) << c.message;
        // Looks at the last message only and wants the expected text at its very start, so wording
        // after it may vary.
        EXPECT_EQ(0, ui.messages().back().text.Find(c.message)) << c.message << "\n" << Messages();
        EXPECT_EQ(c.control, control) << c.message;
    }
    // Without the form a missing type is asked for and a missing settlement day computed.
    sQuery q = record({{"NaZavtra", ""}, {"CalcDate", ""}});
    int control = 0;
    ui.clearMessages();
    // Says Yes only to the question that names NaZavtra, which lets the check open the chooser.
    ui.onMessage([](const test::MessageRecord& m) {
        if (m.buttons() != MB_YESNO) return IDOK;
        return m.text.Find("NaZavtra") >= 0 ? IDYES : IDNO;
    });
    ASSERT_EQ(1, dravilon::CheckBuyIn(q, nullptr, control, 0, dialogs)) << Messages();
    // The type's analytic was the one offered, and the chosen code 1 went into the record.
    EXPECT_EQ(955, offered);
    EXPECT_EQ("1", Param(q, "NaZavtra"));
    EXPECT_EQ("07.03.2024", Param(q, "CalcDate")); // a Thursday: its own working day
    EXPECT_EQ("2.5000", Param(q, "Rate"));
    EXPECT_EQ(0u, Param(q, "RateSpell").find("2.5000 белорусских рублей за 1 ")) << Param(q, "RateSpell");
    EXPECT_EQ("USD", Param(q, "ValISO"));
    EXPECT_EQ("Очередность платежа 22", Param(q, "DopInfoPr"));
    EXPECT_EQ("", Param(q, "TypeZaiavka"));
    EXPECT_EQ("3", Param(q, "Version"));
    EXPECT_NE(std::string::npos, Param(q, "BankBuyer").find("DEMOBY2X"));
}

} // namespace
