// The check of an application to buy currency on the exchange on its record,
// as the form's OK and CheckQuery run it, and the values it completes.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../buyoutcheck.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "sessionstart.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;

// The check digits after BY have to be right, since the unchanged record must pass: the last
// refusal case changes just BY71 to BY72 and expects the account to be refused.
const char* const kBuyerAcc = "BY71DEMO30120012345678900933";
const char* const kUsdAcc = "BY50DEMO30120012345679100840";

// Starts each test from a record that passes the check. A test changes entries of values, builds a
// query with Record and runs the check on it, so a refusal can be traced to the changed entries
// alone.
class BuyOutCheck : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;
    // Some entries are there to be replaced: Amount2, AmountCom and AmountTotal are 0 and get
    // calculated, the print values are empty and get filled, and MFOS, BasisNum and BasisDate hold
    // values that must come back empty.
    std::map<std::string, std::string> values = {
        {"Version", ""},         {"003", "01.03.2024"},   {"Num", "7"},          {"AppFace1", "Директор"},
        {"Face1", "Иванов"},     {"Face2", "Петрова"},    {"AccBuyer", kBuyerAcc}, {"MFOB", "795"},
        {"BankBuyer", ""},       {"AccSpec", kUsdAcc},    {"MFOSP", "795"},       {"BankSpec", ""},
        {"FaceBuyer", "Сидоров"}, {"Tel", "+375 29 1234567"}, {"Val", "840"},     {"ValISO", ""},
        {"IsStockRate", "0"},    {"Rate", "3.2"},         {"RateSpell", ""},      {"Amount", "15000.00"},
        {"AmountSpell", ""},     {"Amount2", "0"},        {"Perc", "0.5"},        {"AmountCom", "0"},
        {"AmountTotal", "0"},    {"AccBackSale", kBuyerAcc}, {"MFOBK", "795"},    {"BankBackSale", ""},
        {"PBk", "0.00"},         {"Target", "20.1"},      {"MFOS", "1"},          {"BankSeller", "x"},
        {"BasisNum", "x"},       {"BasisDate", "01.03.2024"}, {"BasisBuyer", "x"},
        {"_Table", "DocName=Контракт~DocNum=12~DocDate=01.02.2024~DocSumm=15000.00~"},
        {"KodTNVED", "8471"},    {"KodTNVEDName", "Компьютеры"}, {"DopInfo", "Срочно"}, {"DopInfoPr", ""},
        {"OchPlat", "05"},       {"Session", "1"},        {"SessionPr", ""},
    };

    // The check looks codes up in the dictionaries and in AnalyticCodes, so these are prepared
    // first. Goods code 8471 is inserted under type 75; 1234 is not, which the refusal case for an
    // unknown code depends on.
    void SetUp() override {
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        MainConnection->SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, "
                                   "AnalyticName) VALUES (0, 75, 8471, 1, 'Машины вычислительные')");
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
    // Builds a new query on each call, because the check writes its completed values into the one
    // it is given.
    sQuery Record() const {
        sQuery q;
        q.QueryType = 314;
        for (const auto& [name, value] : values)
            q.AddParam(sInputParam(0, 0, name.c_str(), value.c_str()));
        return q;
    }
    // Runs the check; the message shown ("" when none) and the control.
    int Run(sQuery& q, std::string& message, int& control, const cassivel::GoodsDialogs& goods = {}) {
        // Old messages are removed so that the last one found below belongs to this run.
        ui.clearMessages();
        // A Yes/No question is answered No, so by default the offer to choose a goods code is
        // declined; other messages get OK.
        ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
        const int rc = cassivel::CheckBuyOut(q, nullptr, control, goods);
        message = ui.messages().empty() ? "" : ui.messages().back().text.GetString();
        return rc;
    }
    static std::string Param(const sQuery& q, const char* name) {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
};

// Covers the order of the checks as well as their texts. The case with both an empty AccBackSale
// and the unknown bank 999 expects the message about the account, so missing values are reported
// before codes are looked up.
TEST_F(BuyOutCheck, EachRefusalNamesItsMessageAndControlInOrder) {
    // Amounts go in steps of 1000, or 10000 for RUB: 15500 is 15.5 steps and 25000 RUB is 2.5, so
    // both are refused. Documents for 14000.00 do not cover the 15000.00 applied for, and a table
    // without its closing "~" is refused as a whole.
    const struct {
        // Replaces these entries in the valid record; the others keep their values.
        std::map<std::string, std::string> change;
        const char* message; // the start of it
        // The number of the form's control to which the refusal points, as set in the dialog
        // template.
        int control;
    } cases[] = {
        {{{"003", ""}}, "Параметр \"Дата заявки\" (003) не задан", 3},
        {{{"Num", "0"}}, "Параметр \"Номер заявки\" (Num) не задан", 1010},
        {{{"MFOB", "-1"}}, "Параметр \"Банк покупателя\" (MFOB)", 1003},
        {{{"Val", "0"}}, "Параметр \"Валюта\" (Val)", 1016},
        {{{"Amount", "0"}, {"Amount2", "0"}}, "Параметр \"Сумма покупки ин. валюты\" (Amount)", 1017},
        {{{"Amount", "15500.00"}}, "Сумма валюты должна быть кратна 1000.", 1017},
        {{{"Val", "643"}, {"Amount", "25000.00"}}, "Сумма валюты (RUB) должна быть кратна 10000.", 1017},
        // Negative amounts and rates are no application.
        {{{"Amount", "-15000.00"}}, "Параметр \"Сумма покупки ин. валюты\" (Amount)", 1017},
        {{{"Amount", "0"}, {"Amount2", "-48000.00"}}, "Параметр \"Эквивалент для покупки\" (Amount2)", 1019},
        {{{"Rate", "-3.2"}}, "Параметр \"Макс. курс покупки\" (Rate)", 1018},
        {{{"Perc", "-0.5"}}, "Параметр \"Размер комиссионного", 1009},
        {{{"Rate", "0"}}, "Параметр \"Макс. курс покупки\" (Rate)", 1018},
        {{{"IsStockRate", "1"}}, "Необходимо указать максимальный курс покупки.", 1039},
        {{{"AccBackSale", ""}, {"MFOB", "999"}}, "Параметр \"Счет для обратной продажи\"", 1025},
        {{{"Target", ""}}, "Параметр \"Целевое направление\" (Target)", 1029},
        {{{"_Table", ""}}, "Список документов (параметр _Table) не заполнен", 1038},
        {{{"_Table", "DocName=Контракт~DocNum=12~DocDate=01.02.2024~DocSumm=15000.00"}},
         "Список документов (параметр _Table)", 1038},
        {{{"_Table", "DocName=К~DocNum=1~DocDate=01.02.2024~DocSumm=14000.00~"}},
         "Сумма покупаемой иностранной валюты не совпадает", 1038},
        {{{"KodTNVEDName", ""}}, "Параметр \"Название товара\" (KodTNVEDName)", 1030},
        {{{"MFOB", "999"}}, "Для параметра \"Банк покупателя\" (MFOB) задан код, которого нет в аналитике 3", 1003},
        {{{"Val", "999"}}, "Для параметра \"Валюта\" (Val) задан код, которого нет в аналитике 4", 1016},
        {{{"KodTNVED", "1234"}}, "Для параметра \"Код ТНВЭД\" (KodTNVED) задан код, которого нет в аналитике 75", 1080},
        {{{"AccBuyer", "BY72DEMO30120012345678900933"}}, "Счет для параметра \"Счет покупателя\" (AccBuyer)", 1011},
    };
    for (const auto& c : cases) {
        // The changes are undone after the case, otherwise they would add up and a later case
        // could be refused for an earlier one's reason.
        auto saved = values;
        for (const auto& [name, value] : c.change)
            values[name] = value;
        sQuery q = Record();
        std::string message;
        int control = 0;
        EXPECT_EQ(cassivel::kRefused, Run(q, message, control)) << c.message;
        // Position 0 means that the message begins with the expected text; what follows it is not
        // compared.
        EXPECT_EQ(0u, message.find(c.message)) << c.message << "\n" << message;
        EXPECT_EQ(c.control, control) << c.message;
        values = saved;
    }
}

TEST_F(BuyOutCheck, AValidApplicationGetsItsPrintValues) {
    sQuery q = Record();
    std::string message;
    int control = 0;
    ASSERT_EQ(1, Run(q, message, control)) << message;
    // A passed check leaves -1, so no control is marked.
    EXPECT_EQ(-1, control);
    // 15000.00 at 3.2 makes 48000.00, 0.5 % of that is 240.00, and together they make 48240.00.
    // The rate is padded to four decimals. Session goes in as 1 and is expected back as 0, and
    // DopInfoPr joins the additional information with the payment order 05.
    const std::map<std::string, std::string> expected = {
        {"Version", "5"},        {"MFOS", ""},           {"BasisNum", ""},         {"BasisDate", ""},
        {"Rate", "3.2000"},      {"ValISO", "USD"},      {"Amount2", "48000.00"},  {"AmountCom", "240.00"},
        {"AmountTotal", "48240.00"}, {"Session", "0"},   {"SessionPr", "основная"},
        {"DopInfoPr", "Срочно. Очередность платежа 05"},
    };
    for (const auto& [name, value] : expected)
        EXPECT_EQ(value, Param(q, name.c_str())) << name;
    // Just the figures at the start are compared, not the wording that follows them.
    EXPECT_EQ(0u, Param(q, "RateSpell").find("3.2000 BY")) << Param(q, "RateSpell");
    EXPECT_EQ(0u, Param(q, "AmountSpell").find("15000.00 (")) << Param(q, "AmountSpell");
    EXPECT_NE(std::string::npos, Param(q, "BankBuyer").find("DEMOBY2X")) << Param(q, "BankBuyer");
}

TEST_F(BuyOutCheck, TheEquivalentMayStandForTheAmountAndTheGoodsCodeIsAskedFor) {
    // The documents add up to the equivalent; the amount follows from it.
    values["Amount"] = "0";
    // 48000.00 divided by the rate 3.2 gives the amount of 15000.00 expected below. The document
    // sum is changed as well, because here it has to match the equivalent.
    values["Amount2"] = "48000.00";
    values["_Table"] = "DocName=Контракт~DocNum=12~DocDate=01.02.2024~DocSumm=48000.00~";
    // With the code empty the check asks whether to choose one, the question that Run answers No.
    values["KodTNVED"] = "";
    values["KodTNVEDName"] = "";
    sQuery q = Record();
    std::string message;
    int control = 0;
    // Answered No: accepted without a goods code.
    ASSERT_EQ(1, Run(q, message, control)) << message;
    EXPECT_EQ("15000.00", Param(q, "Amount"));
    EXPECT_EQ("", Param(q, "KodTNVED"));
    // Answered Yes: the code and the name chosen in the dialogs.
    sQuery again = Record();
    // The callbacks take the place of the two goods dialogs, so the Yes branch runs without
    // opening a window.
    cassivel::GoodsDialogs goods;
    goods.chooseCode = [](CWnd*, CString& code) {
        code = "8471";
        return true;
    };
    // Gets the code just chosen and the longest name allowed, 250 characters; building the name
    // from the code proves that the code was passed on.
    goods.enterName = [](CWnd*, const CString& code, int maxLength, CString& name) {
        EXPECT_EQ(250, maxLength);
        name = "Компьютеры " + code;
        return true;
    };
    ui.clearMessages();
    // Calls the check directly rather than through Run, whose own handler would answer No.
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    ASSERT_EQ(1, cassivel::CheckBuyOut(again, nullptr, control, goods));
    EXPECT_EQ("8471", Param(again, "KodTNVED"));
    EXPECT_EQ("Компьютеры 8471", Param(again, "KodTNVEDName"));
}

TEST(DealHelpers, DecimalsAreWrittenWithTheirMinimum) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{2.15, 4, "2.1500"}, {2.123456, 4, "2.123456"}, {3, 4, "3.0000"}, {0.5, 2, "0.50"}, {0, 2, "0.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.text), currency::FormatMinDecimals(c.value, c.decimals)) << c.text;
}

TEST(DealHelpers, TheSettlementDayComesBackThroughItsOutput) {
    test::JournalSession session;
    // Starts as the zero date, so the comparison below can hold only if the call has written its
    // output. One working day after Friday the 8th is Monday the 11th, past the weekend.
    Date next(0L);
    ASSERT_EQ(1, currency::GetWorkDay(Date(8, 3, 2024), 1, next)); // a Friday
    EXPECT_EQ(Date(11, 3, 2024).ToLong(), next.ToLong());
}

} // namespace
