// The SWIFT transfers of both editions: the check of a stored record as
// CheckQuery runs it (bad values refused by name, never an exception, never a
// wait without a user), the lines of field 59, and the editors opened through
// the journal's New as a user does: typed, a bank chosen from the SWIFT
// directory, stored with status 16 and their parameters.
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/carbonel/date.h"
#include "core/ostrevan/bankdict.h"
#include "dictionaries/pardoval/userdictselect.h"
#include "dictionaries/pardoval/firm.h"
#include "dictionaries/wolvane/extparamdb.h"
#include "platform/grid/gridinput.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/gdi/recording.h"
#include "platform/win/mfc/app.h"
#include "platform/win/mfc/menu.h"
#include "platform/win/mfc/tooltip.h"
#include "core/tevrand/checkmsgbox.h"
#include "platform/win/clock.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/ui/driver.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "outside/korrimond/korrimond.h"
#include "plugins/payments/common/swiftcheck.h"
#include "plugins/payments/common/swiftdopoper.h"
#include "plugins/payments/common/swiftcheckparts.h"
#include "pluginlib/classloader.h"
#include "pluginlib/querymng.h"
#include "squery.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"
#include "testing/installation_db.h"

namespace {

using swift::Edition;

constexpr UINT kCindravelFrame = 4018, kDunstavalFrame = 7018, kSwiftChoice = 21500;

std::string Today() {
    char text[Date::StrSize];
    Date now;
    now.ToStr(text, DATE_DDMMYYYY);
    return text;
}

class Transfer : public testing::Test {
protected:
    Transfer() {
        CBankDict::InitDictionary(MainConnection);
        q.QueryType = 48;
        q.Account = account;
        Set({{"Number", "7"},
             {"Date", Today().c_str()},
             {"IsQuick", "0"},
             {"005", "100.00"},
             {"026", "933"},
             {"DateVal", Today().c_str()},
             {"Conv", "0"},
             {"AmConv", "0.00"},
             {"CurrConv", "0"},
             {"Course", "0.0"},
             {"OPORO", "0"},
             {"OUROUR", "1"},
             {"BEN", "[ ]"},
             {"OUR", "[X]"},
             {"SHA", "[ ]"},
             {"X", ""},
             {"Y", ""},
             {"Z", ""},
             {"E", ""},
             {"Acc", abernyx_test::kPayerAcc},
             {"Sender", "ООО ДЕМО"},
             {"MFO1", ""},
             {"Option57", "D"},
             {"BIC57", ""},
             {"Name57", "COMMERZBANK AG"},
             {"Receiver", "ACME LTD"},
             {"Option59", "Z"},
             {"OrderOfPayment", "PAYMENT FOR GOODS"},
             {"NCode", ""},
             {"SrokPlt", ""},
             {"IsFiz", "0"},
             {"PassDate", ""},
             {"Version", ""},
             {"CBU2", "7"},
             {"RefJolvaneID", "12"}});
    }
    void Set(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            bool found = false;
            for (sInputParam& p : q.InputParams)
                if (!std::strcmp(p.Name, name)) p.Value = value, found = true;
            if (!found) q.InputParams.emplace_back(0, 0, name, CString(value));
        }
    }
    std::string Param(const char* name) const {
        CString v;
        q.GetParam(name, v);
        return v.GetString();
    }
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }

    const Account account{3012, 12345678, 9};
    abernyx_test::HostAccountFormats ibans;
    test::JournalSession session;
    test::ScriptedUi ui;
    CLIENT_SQUERY::sQuery q;
};

TEST_F(Transfer, AValidTransferIsAcceptedAndNormalised) {
    int focus = -5;
    ASSERT_EQ(1, swift::CheckQueryInternal(Edition::Cindravel, &q, nullptr, &focus, 1)) << Messages();
    EXPECT_EQ(0, focus);
    EXPECT_TRUE(ui.messages().empty());
    // The sender's bank code is filled in; the charges give their letters;
    // what the check always rewrites is rewritten.
    EXPECT_EQ(abernyx_test::kBic, Param("MFO1"));
    EXPECT_EQ("OUR", Param("E"));
    EXPECT_EQ("X", Param("X"));
    EXPECT_EQ("", Param("Y"));
    EXPECT_EQ("1", Param("OUROUR"));
    EXPECT_EQ("4", Param("Version"));
    EXPECT_EQ("", Param("CBU2"));
    // CheckQuery empties the link to a text message; the form's check keeps it.
    EXPECT_EQ("", Param("RefJolvaneID"));
}

// Each bad value refuses with its field named, never with an exception.
TEST_F(Transfer, BadValuesAreRefusedByName) {
    const struct {
        std::initializer_list<std::pair<const char*, const char*>> values;
        const char* message;
        int focus;
    } cases[] = {
        // A date that cannot be read is not taken as no date.
        {{{"Date", "5.3.2021"}}, "(Date)", 22001},
        {{{"PassDate", "32.01.2020"}}, "(PassDate)", 1138},
        {{{"SrokPlt", "31.02.2021"}}, "(SrokPlt)", 1013},
        {{{"DateVal", "00.00.0000"}}, "Введите дату валютирования!", 3200},
        {{{"Number", "   "}}, "(Number)", 22000},
        {{{"005", "-1"}}, "Неверный формат суммы: -1", 20300},
        {{{"005", "1.005"}}, "Неверный формат суммы: 1.005", 20300},
        {{{"026", "0"}}, "Введите валюту!", 20303},
        // A rate that is there but no number is refused, not read as 0.
        {{{"Conv", "1"}, {"CurrConv", "840"}, {"005", "0.00"}, {"AmConv", "50.00"}, {"Course", "abc"}},
         "Неверный формат курса конверсии: abc",
         20312},
        {{{"Conv", "1"}, {"CurrConv", "840"}, {"AmConv", "50.00"}}, "ИЛИ сумму, ИЛИ сумму конверсии", 20300},
        {{{"OUR", "[ ]"}}, "Укажите, кто будет нести расходы по переводу!", 7100},
        {{{"SHA", "x"}}, "SHA=x", 7100},
        {{{"Acc", "BY71DEMO30120012345678900934"}}, "не совпадает с рабочим счетом", -1},
        // A budget code of six digits would be checked by the wrong digits.
        {{{"NCode", "123456"}}, "(NCode)", 1010},
        {{{"Receiver", ""}},
         "Поле 59: если выбрана опция \"Наименование, адрес\" (обозначается \"Z\")",
         5904},
        {{{"Option59", ""}},
         "Поле 59 обязательно: введите его и укажите одну из опций (A, или \"Наименование, адрес\" "
         "(обозначается "
         "\"Z\") )!",
         5901},
        {{{"Option57", "A"}}, "Поле 57: если выбрана опция A, то необходимо ввести BIC-код!", 5704},
        {{{"Option57", "A"}, {"BIC57", "cobadeff"}}, "недопустимый символ для кода SWIFT", 5704},
        {{{"CorrAcc56", "12345"}}, "Поле 56: если Вы указали счет", 5601},
        {{{"UNNRec", "123"}}, "Неверный \"УНП получателя\" (UNNRec).", 1009},
        {{{"OrderOfPayment", "   "}}, "Назначение платежа должно быть", 7000},
    };
    for (const auto& c : cases) {
        Transfer::SetUp();
        CLIENT_SQUERY::sQuery saved = q;
        Set(c.values);
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        int focus = 0;
        EXPECT_EQ(swift::kRefused, swift::CheckQueryInternal(Edition::Cindravel, &q, nullptr, &focus, 1))
            << c.message;
        ASSERT_EQ(1u, ui.messages().size()) << c.message << "\n" << Messages();
        EXPECT_NE(std::string::npos, Messages().find(Cp1251ToUtf8(c.message))) << Messages();
        EXPECT_EQ(c.focus, focus) << c.message;
        q = saved;
    }
}

// A stored transfer checked as the journal, the import and the agent check
// it: the type's plug-in loaded by its module name. A date that is none is
// refused with its field named, never thrown; without a user the same
// answer comes at once.
TEST_F(Transfer, AStoredTransferWithABadDateIsRefusedByTheLoadedPlugIn) {
    session.installation().writeIni("Kestlewin.ini", "Options", "IsKestlewin", "0");
    constexpr const char* kBadN7 =
        "/N10/NS/N4/18210101011011000110\r\n/N5/45286560000/N6/TR/N7/31.02.2010\r\n/N8/77/N9/15.03.2005";
    const struct {
        long type;
        std::initializer_list<std::pair<const char*, const char*>> values;
        long result;
        const char* message;
    } cases[] = {
        {48, {}, 1, nullptr},
        {48, {{"Date", "5.3.2021"}}, swift::kRefused, "(Date)"},
        {48, {{"PassDate", "32.01.2020"}}, swift::kRefused, "(PassDate)"},
        {48, {{"SrokPlt", "31.02.2021"}}, swift::kRefused, "(SrokPlt)"},
        {49, {}, 1, nullptr},
        {49, {{"Date", "5.3.2021"}}, swift::kRefused, "(Date)"},
        {49, {{"IsFiz", "1"}, {"PassDate", "32.01.2020"}}, swift::kRefused, "(PassDate)"},
        {49,
         {{"CodeTypeOper26T", "S01"}, {"Field77B", kBadN7}},
         -1,
         "в налоговом периоде (в поле 77B): 31.02.2010"},
    };
    const CLIENT_SQUERY::sQuery base = q;
    for (const auto& c : cases) {
        q = base;
        q.QueryType = c.type;
        // Dunstaval: roubles of Russia bought from the Belarusian account.
        if (c.type == 49)
            Set({{"Conv", "1"},
                 {"CurrConv", "643"},
                 {"005", "0.00"},
                 {"AmConv", "100.00"},
                 {"Course", "0.03"},
                 {"BicRus57", "044525225"},
                 {"Name57", "ПАО СБЕРБАНК"},
                 {"KPP", "0"}});
        Set(c.values);
        CLIENT_SQUERY::sQuery stored = q;
        stored.Err.Status = 16;
        ASSERT_EQ(1, stored.Insert(nullptr, 1));
        const std::string label = std::to_string(c.type) + " " + (c.message ? c.message : "valid");
        for (const bool attended : {true, false}) {
            CLIENT_SQUERY::sQuery record = test::StoredQuery(stored.ID).record();
            ui.clearMessages();
            ui.onMessage([](const test::MessageRecord&) { return IDOK; });
            orn::ui::Driver* scripted = attended ? nullptr : orn::ui::SetDriver(nullptr);
            const long rc = record.Check(nullptr, 0);
            if (!attended) orn::ui::SetDriver(scripted);
            EXPECT_EQ(c.result, rc) << label << (attended ? "" : " unattended") << "\n" << Messages();
            EXPECT_TRUE(record.Err.ErrorText.IsEmpty()) << Cp1251ToUtf8(record.Err.ErrorText.GetString());
            if (attended && c.message) {
                EXPECT_NE(std::string::npos, Messages().find(Cp1251ToUtf8(c.message))) << label << "\n"
                                                                                       << Messages();
            }
        }
    }
}

// A transfer deleted from the journal takes its text message along: the
// message would otherwise stay, naming a transfer that is gone.
TEST_F(Transfer, DeletingATransferDeletesItsTextMessage) {
    CLIENT_SQUERY::sQuery message;
    message.QueryType = 191;
    message.Account = account;
    message.Err.Status = 16;
    message.InputParams.emplace_back(0, 0, "PPNum", "7");
    ASSERT_EQ(1, message.Insert(nullptr, 1));
    Set({{"RefJolvaneID", std::to_string(message.ID).c_str()}});
    CLIENT_SQUERY::sQuery stored = q;
    stored.Err.Status = 16;
    ASSERT_EQ(1, stored.Insert(nullptr, 1));
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CQueryMng", "Raventhal.dll")) << loader.GetErrorText().GetString();
    CIQueryMng* mng = AsQueryMng(loader.GetObject());
    ASSERT_NE(nullptr, mng);
    CLIENT_SQUERY::sQuery record = test::StoredQuery(stored.ID).record();
    EXPECT_EQ(1, mng->Delete(&record, 0)) << Messages();
    const std::string left = "SELECT count(*) FROM OrnQuery WHERE ID IN (" + std::to_string(stored.ID) +
                             ", " + std::to_string(message.ID) + ")";
    EXPECT_EQ(0, test::CountRows(left.c_str())) << Messages();
    EXPECT_TRUE(ui.messages().empty()) << Messages();
}

TEST_F(Transfer, SharedChargesClearTheGuaranteedPaymentMark) {
    Set({{"OUR", "[ ]"}, {"SHA", "[X]"}});
    ASSERT_EQ(1, swift::CheckQueryInternal(Edition::Cindravel, &q, nullptr, nullptr, 0)) << Messages();
    EXPECT_EQ("SHA", Param("E"));
    EXPECT_EQ("X", Param("Z"));
    EXPECT_EQ("", Param("X"));
    EXPECT_EQ("", Param("OUROUR"));
    EXPECT_EQ("12", Param("RefJolvaneID"));
}

// Without a user (imports, the agent) the check answers with the default
// answers at once: a text with a character SWIFT cannot carry is blanked.
TEST_F(Transfer, WithoutAUserTheCheckNeverWaits) {
    Set({{"Receiver", "ACME_LTD"}, {"Date", "5.3.2021"}});
    orn::ui::Driver* scripted = orn::ui::SetDriver(nullptr);
    const long rc = swift::CheckQueryInternal(Edition::Cindravel, &q, nullptr, nullptr, 1);
    orn::ui::SetDriver(scripted);
    EXPECT_EQ(swift::kRefused, rc);
    EXPECT_EQ("ACME LTD", Param("Receiver"));
    EXPECT_EQ("5.3.2021", Param("Date"));
}

TEST_F(Transfer, AnInvalidCharacterIsBlankedOnlyWithTheUsersConsent) {
    Set({{"Name57", "BANK_1"}, {"Receiver", "ACME#LTD"}});
    ui.onDialog(IDD_CHECKMESSAGEBOX, [](test::Dialog& d) { d.click(IDNO); });
    EXPECT_EQ(swift::kRefused, swift::CheckQueryInternal(Edition::Cindravel, &q, nullptr, nullptr, 0));
    EXPECT_EQ("BANK_1", Param("Name57"));
    // Yes at the first, and the second value asks again.
    for (int i = 0; i < 2; ++i)
        ui.onDialog(IDD_CHECKMESSAGEBOX, [](test::Dialog& d) { d.click(IDYES); });
    EXPECT_EQ(1, swift::CheckQueryInternal(Edition::Cindravel, &q, nullptr, nullptr, 0)) << Messages();
    EXPECT_EQ("BANK 1", Param("Name57"));
    EXPECT_EQ("ACME LTD", Param("Receiver"));
}

TEST_F(Transfer, DunstavalKeepsToRoublesAndOurCharges) {
    q.QueryType = 49;
    Set({{"BicRus57", "044525225"}, {"Name57", "ПАО СБЕРБАНК"}, {"026", "643"}});
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(swift::kRefused, swift::CheckQueryInternal(Edition::Dunstaval, &q, nullptr, nullptr, 1));
    EXPECT_NE(std::string::npos, Messages().find(Cp1251ToUtf8("не соответствует коду валюты счета списания")))
        << Messages();
    // A month and day the other way round are read on the second try.
    ui.clearMessages();
    Set({{"026", "933"}, {"Date", "12.31.2020"}});
    swift::CheckQueryInternal(Edition::Dunstaval, &q, nullptr, nullptr, 1);
    EXPECT_EQ("31.12.2020", Param("Date"));
}

// Dunstaval's rules on the Russian bank and the beneficiary.
TEST_F(Transfer, DunstavalRefusesWhatARussianPaymentCannotCarry) {
    const struct {
        std::initializer_list<std::pair<const char*, const char*>> values;
        const char* message;
        int focus;
    } cases[] = {
        {{{"Acc57", "301018104000"}, {"Name57", ""}}, "Поле 57: если Вы указали счет", 5706},
        {{{"Acc57", "301018104000"}}, "Поле 57: длина счета банка получателя должна быть равна 20!", 5700},
        {{{"BicRus57", "04452522A"}}, "Поле 57 : параметр \"БИК\" должен быть числом!", 5701},
        {{{"KPP", "77A"}}, "Поле 50 : параметр \"КПП\" должен быть числом!", 5005},
        {{{"AccRec", "4070281090000001234"}}, "Поле 59: длина счета получателя должна быть равна 20!", 5900},
        {{{"Receiver", " "}}, "Поле 59 обязательно: необходимо ввести наименование!", 5904},
        {{{"CodeTypeOper26T", "S01"}}, "обязательно введите поле 77B", 7701},
    };
    for (const auto& c : cases) {
        Transfer::SetUp();
        CLIENT_SQUERY::sQuery saved = q;
        q.QueryType = 49;
        // Roubles of Russia bought from the Belarusian account.
        Set({{"026", "933"},
             {"Conv", "1"},
             {"CurrConv", "643"},
             {"005", "0.00"},
             {"AmConv", "100.00"},
             {"Course", "0.03"},
             {"BicRus57", "044525225"},
             {"Name57", "ПАО СБЕРБАНК"},
             {"KPP", "0"}});
        Set(c.values);
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        int focus = 0;
        EXPECT_EQ(swift::kRefused, swift::CheckQueryInternal(Edition::Dunstaval, &q, nullptr, &focus, 1))
            << c.message;
        EXPECT_NE(std::string::npos, Messages().find(Cp1251ToUtf8(c.message))) << Messages();
        EXPECT_EQ(c.focus, focus) << c.message;
        q = saved;
    }
}

TEST(SwiftLines, Field59IsTransliteratedAndCutInto35CharacterLines) {
    const std::string longText(36 * 3, 'A');
    const char* kLong = longText.c_str();
    const struct {
        Edition edition;
        const char* text;
        const char* lines;
        int fits;
    } cases[] = {
        {Edition::Cindravel, "ООО РОМАШКА", "OOO ROMAQKA", 1},
        {Edition::Cindravel, "12345678901234567890123456789012345", "12345678901234567890123456789012345", 1},
        {Edition::Cindravel, "123456789012345678901234567890123456",
         "12345678901234567890123456789012345\r\n6", 1},
        {Edition::Cindravel, "AAAA BBBB CCCC DDDD EEEE FFFF GGGG HHHH",
         "AAAA BBBB CCCC DDDD EEEE FFFF GGGG \r\nHHHH", 1},
        {Edition::Cindravel, "-:LEAD", "LEAD", 1},
        {Edition::Dunstaval, kLong, nullptr, 0},
    };
    for (const auto& c : cases) {
        CString lines, warning;
        EXPECT_EQ(c.fits, swift::CheckSwiftSplit(c.edition, ":59", c.text, &lines, &warning)) << c.text;
        if (c.lines) {
            EXPECT_EQ(CString(c.lines), lines) << c.text;
        }
        EXPECT_EQ(c.fits == 1, warning.IsEmpty());
    }
    CString untouched = "x";
    EXPECT_EQ(1, swift::CheckSwiftSplit(Edition::Cindravel, ":50", "anything", &untouched, nullptr));
    EXPECT_EQ(CString("x"), untouched);
}

// The editor as a user meets it: New in the journal, the beneficiary typed in
// Cyrillic, the bank of field 57 chosen from the SWIFT directory, OUR.
class TransferForm : public Transfer {
protected:
    // The demo account is the organisation's own (no client owns it).
    TransferForm() {
        // The accounts are the administrator's to set up.
        test::AdminSql("UPDATE OrnAccounts SET ClientCode = 0 WHERE AccBalance = 3012 AND "
                       "AccClient = 12345678 AND AccKey = 9");
    }
    void SetBankNo(long mfo) { GetPassport()->MFO = mfo; }
    // A rouble account of the organisation, for the transfers to Russia.
    static constexpr const char* kRubAcc = "BY75DEMO30120087654321000643";
    static Account AddRoubleAccount() {
        EXPECT_EQ(1, test::AdminSql(
                         "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, "
                         "ClientCode, Name) "
                         "VALUES (3012, 87654321, 0, 643, 'BY75DEMO30120087654321000643', 1, 1, 'Demo')"));
        return Account{3012, 87654321, 0};
    }
    // What every transfer needs: an amount, the beneficiary and its bank by
    // name, OUR, a purpose.
    static void TypeATransfer(test::Dialog& d) {
        d.retype(20300, "20");
        d.type(5904, "ACME LTD");
        d.check(5902);
        d.check(5703);
        d.type(5706, "COMMERZBANK AG");
        d.check(7101);
        d.type(7000, "PAYMENT");
    }
};

TEST_F(TransferForm, ANewTransferIsTypedChosenAndStored) {
    for (long mfo : {795L, 117L}) {
        SetBankNo(mfo);
        const long before = test::queryCount();
        ui.onDialog(kSwiftChoice, [](test::Dialog& d) {
            d.type(1001, "COBADEFF");
            d.pump();
            d.choose(1002, "COBADEFFXXX  COMMERZBANK AG, FRANKFURT AM MAIN");
            d.click(IDOK);
        });
        ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
            EXPECT_EQ(CString(abernyx_test::kPayerAcc), d.text(21100));
            d.retype(20300, "1500,5");
            d.focus(5904);
            d.keys("ООО РОМАШКА ИНТЕРНЕШНЛ ТРЕЙДИНГ КОМПАНИ ЛИМИТЕД");
            d.check(5902);
            if (mfo == 117) d.type(1009, "190000020");
            EXPECT_EQ(CString("OOO ROMAQKA INTERNEQNL TREiDING \r\nKOMPANI LIMITED"), d.text(1039));
            EXPECT_TRUE(d.text(1025).IsEmpty());
            d.check(mfo == 117 ? 1048 : 5701);
            d.click(1032);
            EXPECT_EQ(CString("COBADEFF"), d.text(5704));
            d.type(5900, "DE89370400440532013000");
            d.check(7101);
            d.type(7000, "PAYMENT FOR GOODS");
            d.click(IDOK);
        });
        ASSERT_EQ(1, session.journal().newQuery(48, account)) << Messages();
        EXPECT_EQ(before + 1, test::queryCount());
        const test::StoredQuery s = test::lastQuery();
        EXPECT_EQ(48, s.type());
        EXPECT_EQ(16, s.status());
        EXPECT_EQ("1500.50", s.param("005"));
        EXPECT_EQ("933", s.param("026"));
        EXPECT_EQ("[X]", s.param("OUR"));
        EXPECT_EQ("OUR", s.param("E"));
        EXPECT_EQ("A", s.param("Option57"));
        EXPECT_EQ("COBADEFF", s.param("BIC57"));
        EXPECT_EQ(abernyx_test::kBic, s.param("MFO1"));
        EXPECT_EQ("PAYMENT FOR GOODS", s.param("OrderOfPayment"));
        EXPECT_EQ(Cp1251ToUtf8("ООО РОМАШКА ИНТЕРНЕШНЛ ТРЕЙДИНГ КОМПАНИ ЛИМИТЕД"),
                  Cp1251ToUtf8(s.param("Receiver").c_str()));
        EXPECT_EQ(Today(), s.param("Date"));
    }
}

// Bank 7 attaches a text message (type 191) through the journal: it learns
// its transfer after the save; a cancelled new transfer takes it away.
TEST_F(TransferForm, TheLinkedTextMessageFollowsItsTransfer) {
    SetBankNo(175);
    constexpr UINT kParamForm = 1536;
    long messageId = 0, stored = 0;
    for (bool store : {true, false}) {
        ui.onDialog(kParamForm, [](test::Dialog& d) {
            d.keys("УТОЧНЕНИЕ К ПЕРЕВОДУ");
            d.click(IDOK);
        });
        ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
            EXPECT_TRUE(d.isVisible(1125));
            d.retype(20300, "20");
            d.type(5904, "ACME LTD");
            d.check(5902);
            d.check(5703);
            d.type(5706, "COMMERZBANK AG");
            // A bank in Belarus: no currency-control details are due.
            d.choose(21708, " 795 (DEMOBY2X) ОАО \"Демобанк\"");
            // The dictionary's quotes are no SWIFT characters: blanked on asking.
            ui.onDialog(IDD_CHECKMESSAGEBOX, [](test::Dialog& q) { q.click(IDYES); });
            d.check(7101);
            d.type(7000, "PAYMENT");
            d.click(1125);
            messageId = test::lastQuery().id();
            EXPECT_EQ(191, test::lastQuery().type());
            d.click(store ? IDOK : IDCANCEL);
        });
        const int rc = session.journal().newQuery(48, account);
        ASSERT_EQ(store ? 1 : 2, rc) << Messages();
        const test::StoredQuery message(messageId);
        if (store) {
            const test::StoredQuery transfer = test::lastQuery();
            ASSERT_EQ(48, transfer.type());
            stored = transfer.id();
            EXPECT_EQ(std::to_string(messageId), transfer.param("RefJolvaneID"));
            ASSERT_TRUE(message.exists());
            EXPECT_EQ(std::to_string(transfer.id()), message.param("PPID"));
            EXPECT_EQ(transfer.param("Number"), message.param("PPNum"));
            EXPECT_EQ(Today(), message.param("PPDate"));
            EXPECT_EQ(Cp1251ToUtf8(("№ " + transfer.param("Number") + " от " + Today()).c_str()),
                      Cp1251ToUtf8(message.param("PP_Info").c_str()));
        } else {
            EXPECT_FALSE(message.exists());
        }
    }

    // A message made while a stored transfer is edited goes on Cancel too;
    // the transfer's own message stays.
    ASSERT_NE(0, stored);
    const std::string own = test::StoredQuery(stored).param("RefJolvaneID");
    ASSERT_NE("", own);
    // The transfer's message unlinked: editing it makes a new one.
    MainConnection->SetLangCmd(("DELETE FROM OrnQueryInputParam WHERE QueryID = " + std::to_string(stored) +
                                " AND NameParam = 'RefJolvaneID'")
                                   .c_str());
    ASSERT_EQ(1, MainConnection->ExecProc());
    ui.onDialog(kParamForm, [](test::Dialog& d) {
        d.keys("УТОЧНЕНИЕ К ПЕРЕВОДУ");
        d.click(IDOK);
    });
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        d.click(1125);
        messageId = test::lastQuery().id();
        EXPECT_EQ(191, test::lastQuery().type());
        d.click(IDCANCEL);
    });
    session.journal().editQuery(stored);
    EXPECT_FALSE(test::StoredQuery(messageId).exists()) << Messages();
    EXPECT_TRUE(test::StoredQuery(std::atol(own.c_str())).exists());
}

// An entrepreneur's issue date in the settings that is no date is reported
// with its value; the form opens all the same, the date left empty.
TEST_F(TransferForm, AnImpossibleIssueDateInTheSettingsIsReportedAndTheFormOpens) {
    SetBankSetting(9, "1", MainConnection);
    SetBankSetting(16, "1", MainConnection);
    SetBankSetting(17, "MP1234567", MainConnection);
    SetBankSetting(18, "32.01.2020", MainConnection);
    SetBankSetting(11, "Московским РУВД", MainConnection);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        // The date, then the document left incomplete by it.
        ASSERT_EQ(2u, ui.messages().size()) << Messages();
        EXPECT_NE(std::string::npos, Cp1251ToUtf8(ui.messages()[0].text.GetString()).find("32.01.2020"));
        EXPECT_NE(std::string::npos,
                  Cp1251ToUtf8(ui.messages()[1].text.GetString())
                      .find(Cp1251ToUtf8("Не заданы все или некоторые реквизиты документа")));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(48, account));
}

// An entrepreneur's transfer: the document follows the payer's name in the
// form, the dialog changes it without repeating it, and the name is stored
// without it; a "DOC" inside the name stays.
TEST_F(TransferForm, TheEntrepreneursDocumentFollowsThePayerAndIsStoredApart) {
    SetBankSetting(9, "1", MainConnection);
    SetBankSetting(16, "1", MainConnection);
    SetBankSetting(17, "MP1234567", MainConnection);
    SetBankSetting(18, "01.02.2005", MainConnection);
    SetBankSetting(11, "РУВД", MainConnection);
    SetBankSetting(19, "3010101A001PB1", MainConnection);
    std::snprintf(GetPassport()->NameFirma, sizeof GetPassport()->NameFirma, "ИП DOCENKO");
    std::snprintf(GetPassport()->Adress, sizeof GetPassport()->Adress, "г. Минск, ул. Тихая, 1");
    ui.onDialog(145, [](test::Dialog& d) {
        d.retype(1136, "MP7654321");
        d.click(IDOK);
    });
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        EXPECT_TRUE(d.isVisible(1136));
        EXPECT_EQ(CString("MP1234567"), d.text(1136));
        EXPECT_EQ(CString("ИП DOCENKO DOC 01 MP1234567 3010101A001PB1 01.02.2005 РУВД"), d.text(5006));
        d.click(1178);
        EXPECT_EQ(CString("ИП DOCENKO DOC 01 MP7654321 3010101A001PB1 01.02.2005 РУВД"), d.text(5006));
        TypeATransfer(d);
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(48, account)) << Messages();
    const test::StoredQuery s = test::lastQuery();
    EXPECT_EQ("ИП DOCENKO", s.param("Sender"));
    EXPECT_EQ("1", s.param("IsFiz"));
    EXPECT_EQ("01", s.param("PassT"));
    EXPECT_EQ("MP7654321", s.param("PassN"));
    EXPECT_EQ("01.02.2005", s.param("PassDate"));
    EXPECT_EQ("Г. МИНСК, УЛ. ТИХАЯ, 1", s.param("NameAdr"));
}

// An organisation whose own name holds " DOC" and a word with a digit is stored whole as the sender.
TEST_F(TransferForm, ASenderNameHoldingDocIsStoredWhole) {
    std::snprintf(GetPassport()->NameFirma, sizeof GetPassport()->NameFirma, "ООО DOC 24");
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        EXPECT_EQ(CString("ООО DOC 24"), d.text(5006));
        TypeATransfer(d);
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(48, account)) << Messages();
    EXPECT_EQ("ООО DOC 24", test::lastQuery().param("Sender"));
}

// Option D for a euro transfer: a warning that closes by itself after five
// seconds of the layer's clock.
TEST_F(TransferForm, OptionDOfAEuroTransferWarnsForFiveSeconds) {
    orn::clock::UseTestClock(1700000000);
    bool endedEarly = true, ended = false;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
        orn::clock::Advance(4999);
        d.pump();
        endedEarly = d.ended();
        orn::clock::Advance(1);
        d.pump();
        ended = d.ended();
    });
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        d.check(4567);
        d.choose(3201, "978 EUR");
        d.check(5703);
        d.click(IDCANCEL);
    });
    session.journal().newQuery(48, account);
    orn::clock::UseRealClock();
    EXPECT_FALSE(endedEarly);
    EXPECT_TRUE(ended);
}

// Bank 9 writes its additional information in a dialog of its own, kept in
// the transfer; Cancel leaves it as it was.
TEST_F(TransferForm, Bank9KeepsItsAdditionalInformationInTheTransfer) {
    SetBankNo(964);
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        EXPECT_TRUE(d.isVisible(1125));
        ui.onDialog(129, [](test::Dialog& a) {
            EXPECT_FALSE(a.text(1002).IsEmpty());
            a.type(1000, "ДОПОЛНИТЕЛЬНО");
            a.click(IDOK);
        });
        d.click(1125);
        ui.onDialog(129, [](test::Dialog& a) {
            EXPECT_EQ(CString("ДОПОЛНИТЕЛЬНО"), a.text(1000));
            a.type(1000, " ЕЩЕ");
            a.click(IDCANCEL);
        });
        d.click(1125);
        TypeATransfer(d);
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(48, account)) << Messages();
    const test::StoredQuery s = test::lastQuery();
    EXPECT_EQ("ДОПОЛНИТЕЛЬНО", s.param("AddInfo"));
    EXPECT_EQ("", s.param("RefJolvaneID"));
}

// The currency-control details: the deal passport must be whole or absent;
// what OK takes goes into the parameters in their stored forms.
TEST_F(TransferForm, TheDealPassportIsEnteredWholeOrNotAtAll) {
    MainConnection->SetLangCmd(
        "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
        "VALUES (0, 18, 276, 1, 'ГЕРМАНИЯ')");
    ASSERT_EQ(1, MainConnection->ExecProc());
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        ui.onDialog(3714, [&](test::Dialog& a) {
            // Enter in a field moves on; it does not close the dialog.
            a.focus(1082);
            a.press(VK_RETURN);
            EXPECT_FALSE(a.ended());
            EXPECT_NE(1082, a.focusId());
            a.type(1073, "123");
            a.type(1074, "456789");
            a.type(1072, "07.03.2005");
            a.click(IDOK);
            EXPECT_FALSE(a.ended());
            EXPECT_NE(std::string::npos,
                      Messages().find(Cp1251ToUtf8("Не заполнен 1 номер паспорта сделки.")));
            a.retype(1073, "1234");
            // The sum belongs to a payment of more than one passport.
            EXPECT_FALSE(a.isEnabled(1027));
            a.choose(1081, " 276 - ГЕРМАНИЯ");
            a.click(IDOK);
        });
        d.click(1012);
        TypeATransfer(d);
        ui.clearMessages();
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(48, account)) << Messages();
    const test::StoredQuery s = test::lastQuery();
    EXPECT_EQ("1234", s.param("PN1"));
    EXPECT_EQ("456789", s.param("PN2"));
    EXPECT_EQ("070305", s.param("PSPDate"));
    EXPECT_EQ("", s.param("PS_Sum"));
    EXPECT_EQ("276", s.param("PCC"));
    EXPECT_EQ("", s.param("PCurr"));
    EXPECT_EQ("0", s.param("PSPNoReg"));
}

// A payment of more than one deal passport lists the further ones: each
// added in a dialog of its own, the same one not twice; they are stored as
// the table and its readable line, and come back when the transfer reopens.
TEST_F(TransferForm, FurtherDealPassportsAreListedForAPaymentOfMoreThanOne) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    auto addPassport = [&](test::Dialog& a) {
        ui.onDialog(4023, [](test::Dialog& p) {
            p.type(1017, "01.02.2005");
            p.type(1018, "1111");
            p.type(1019, "222222");
            p.type(1027, "10,00");
            p.click(IDOK);
        });
        a.click(1016);
    };
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        ui.onDialog(3714, [&](test::Dialog& a) {
            EXPECT_FALSE(a.isEnabled(21035));
            a.type(1073, "1234");
            a.type(1074, "456789");
            a.type(1072, "07.03.2005");
            EXPECT_TRUE(a.isEnabled(21035));
            EXPECT_FALSE(a.isEnabled(1016));
            a.check(21035);
            EXPECT_TRUE(a.isEnabled(1016));
            addPassport(a);
            ui.clearMessages();
            addPassport(a);
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString("Данные параметры уже добавлены в список доп. параметров."),
                      ui.messages()[0].text);
            a.click(IDOK);
            EXPECT_TRUE(a.ended());
        });
        d.click(1012);
        TypeATransfer(d);
        ui.clearMessages();
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(48, account)) << Messages();
    const test::StoredQuery s = test::lastQuery();
    EXPECT_EQ("DatePP=01.02.2005~NumPP1=1111~NumPP2=222222~NumPP3=~SumPP=10.00~", s.param("_Table"));
    EXPECT_EQ("01.02.2005 N 1111/222222", s.param("PSPField2"));

    // Reopened: the list is there; a deal that needs no registration has none.
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        ui.onDialog(3714, [&](test::Dialog& a) {
            EXPECT_EQ(BST_CHECKED, a.checked(21035));
            auto* grid = dynamic_cast<CBaseGridWnd*>(CWnd::FromHandlePermanent(a.item(1015)));
            ASSERT_NE(nullptr, grid);
            EXPECT_EQ(ROWCOL(1), grid->GetRowCount());
            // Its menu deletes only on a passport's row ("Удалить" greyed on the titles).
            UINT deleteState = 0;
            orn::menu::PopupChooser before = orn::menu::SetPopupChooser([&](HMENU menu, HWND, POINT, UINT) {
                deleteState = ::GetMenuState(menu, 32771, MF_BYCOMMAND);
                return 32771u;
            });
            gx::input::RightClick(*grid, 0, 1);
            a.pump();
            EXPECT_NE(0u, deleteState & MF_GRAYED);
            EXPECT_EQ(ROWCOL(1), grid->GetRowCount());
            gx::input::RightClick(*grid, 1, 1);
            a.pump();
            EXPECT_EQ(0u, deleteState & MF_GRAYED);
            EXPECT_EQ(ROWCOL(0), grid->GetRowCount());
            orn::menu::SetPopupChooser(before);
            // Deleted, the same passport may be added again.
            addPassport(a);
            EXPECT_EQ(ROWCOL(1), grid->GetRowCount());
            a.check(1124);
            EXPECT_EQ(ROWCOL(0), grid->GetRowCount());
            a.click(IDOK);
        });
        d.click(1012);
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().editQuery(s.id())) << Messages();
    const test::StoredQuery edited(s.id());
    EXPECT_EQ("", edited.param("_Table"));
    EXPECT_EQ("", edited.param("PSPField2"));
    EXPECT_EQ("1", edited.param("PSPNoReg"));
}

// A copy takes the transfer's details but not its number, date or link; a
// deal passport number that is no number is dropped with a message.
TEST_F(TransferForm, ACopyTakesTheDetailsAndDropsABadDealPassportNumber) {
    Set({{"PSPNum3", "12/34"}, {"BIC57", "COBADEFF"}, {"Option57", "A"}, {"Number", "77"}});
    CLIENT_SQUERY::sQuery stored = q;
    stored.Err.Status = 16;
    ASSERT_EQ(1, stored.Insert(nullptr, 1));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ(UINT(MB_ICONWARNING), ui.messages()[0].icon());
        EXPECT_EQ(CString("Ошибка в структуре параметров"), ui.messages()[0].caption);
        EXPECT_EQ(
            0, ui.messages()[0].text.Find("Параметр \"Номер паспорта сделки (новый формат)\" (PSPNum3):\r\n"))
            << Messages();
        EXPECT_EQ(CString("COBADEFF"), d.text(5704));
        EXPECT_EQ(CString("ACME LTD"), d.text(5904));
        EXPECT_NE(CString("77"), d.text(22000));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().copyQuery(stored.ID));
}

// A stored transfer that cannot be read whole opens with what could be
// read: a deal passport number and date that are none open empty, a value
// longer than its definition is cut, and the user is told in one box at the
// end (the date's ddmmyy message in Cindravel only; the log has it in both).
TEST_F(TransferForm, ReopeningTellsWhatCouldNotBeReadAndOpensWithTheRest) {
    const std::string longName(150, 'B');
    for (const long type : {48L, 49L}) {
        const bool cin = type == 48;
        q.QueryType = type;
        Set({{"Number", "77"}, {"PSPNum3", "12/34"}, {"PSPDate", "310220"}, {"Name57", longName.c_str()}});
        CLIENT_SQUERY::sQuery stored = q;
        stored.Err.Status = 16;
        ASSERT_EQ(1, stored.Insert(nullptr, 1));
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        ui.onDialog(cin ? kCindravelFrame : kDunstavalFrame, [&](test::Dialog& d) {
            ASSERT_EQ(2u, ui.messages().size()) << Messages();
            const test::MessageRecord& number = ui.messages()[0];
            EXPECT_EQ(CString("Ошибка в структуре параметров"), number.caption);
            EXPECT_EQ(0,
                      number.text.Find("Параметр \"Номер паспорта сделки (новый формат)\" (PSPNum3):\r\n"));
            const test::MessageRecord& summary = ui.messages()[1];
            EXPECT_EQ(CString("Ошибка в структуре параметров"), summary.caption);
            EXPECT_EQ(UINT(MB_ICONERROR), summary.icon());
            EXPECT_NE(-1, summary.text.Find("\"57: Наименование и адрес банка бенефициара\" усечено"));
            EXPECT_EQ(cin, summary.text.Find(
                               "Неверное значение параметра \"Дата паспорта сделки\" (PSPDate). Данное "
                               "значение должно быть в формате: ddmmyy.\r\nЗаявка № 77.\r\n") >= 0)
                << type << "\n"
                << Messages();
            EXPECT_EQ(CString(longName.substr(0, 140).c_str()), d.text(5706));
            // The deal passport opens without number or date.
            ui.onDialog(3714, [&](test::Dialog& a) {
                EXPECT_EQ(CString(), a.text(21044));
                EXPECT_EQ(CString(), a.text(1072));
                a.click(IDCANCEL);
            });
            d.click(1012);
            d.click(IDCANCEL);
        });
        EXPECT_EQ(2, session.journal().editQuery(stored.ID));
        const std::string log = session.installation().dir().read("error.log");
        EXPECT_NE(std::string::npos,
                  log.find(cin ? "CCINDRAVELView::LoadAllQueryParam" : "CDUNSTAVALView::LoadAllQueryParam"));
        EXPECT_NE(std::string::npos, log.find("Ошибка при преобразовании параметра в тип Date"));
    }
}

// A value the definitions refuse is told on saving and keeps the editor
// open with everything typed.
TEST_F(TransferForm, ASaveTheDefinitionsRefuseIsToldAndTheEditorStaysOpen) {
    Set({{"KodTNVED", "12^3"}});
    CLIENT_SQUERY::sQuery stored = q;
    stored.Err.Status = 16;
    ASSERT_EQ(1, stored.Insert(nullptr, 1));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        ui.clearMessages();
        d.retype(20300, "55");
        d.click(IDOK);
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ(CString("Сохранение параметров"), ui.messages()[0].caption);
        EXPECT_EQ(0, ui.messages()[0].text.Find("Ошибки в структуре параметров:\r\n"));
        EXPECT_NE(-1, ui.messages()[0].text.Find("(KodTNVED) содержит недопустимый символ '^' в позиции 3"))
            << Messages();
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(CString("55.00"), d.text(20300).Left(5));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().editQuery(stored.ID));
    EXPECT_EQ("100.00", test::StoredQuery(stored.ID).param("005"));
}

// Dunstaval: the marks the check puts before the purpose of a transfer to a
// non-resident bank are not shown again on reopening; without that bank the
// beneficiary's name and account are dropped and the purpose shown as stored.
TEST_F(TransferForm, ADunstavalPurposeReopensWithoutTheNonResidentMarks) {
    const struct {
        const char* nonResident;
        const char* purpose;
        const char* shown;
        const char* name;
    } cases[] = {
        {"1", " ДЛЯ ACME LTD  СЧЕТ 12345 PAYMENT FOR GOODS", "PAYMENT FOR GOODS", "ACME LTD"},
        {"1", " ДЛЯ ACME LTD PAYMENT", "PAYMENT", "ACME LTD"},
        {"1", "PAYMENT FOR ACME LTD", "PAYMENT FOR ACME LTD", "ACME LTD"},
        {"0", " ДЛЯ ACME LTD  СЧЕТ 12345 PAYMENT", " ДЛЯ ACME LTD  СЧЕТ 12345 PAYMENT", ""},
    };
    for (const auto& c : cases) {
        q.QueryType = 49;
        Set({{"IsBankBenNR", c.nonResident},
             {"ReceiverNR", "ACME LTD"},
             {"AccRecNR", "12345"},
             {"OrderOfPayment", c.purpose},
             {"SenderInfo72", ""}});
        CLIENT_SQUERY::sQuery stored = q;
        stored.Err.Status = 16;
        ASSERT_EQ(1, stored.Insert(nullptr, 1));
        ui.onDialog(kDunstavalFrame, [&](test::Dialog& d) {
            EXPECT_EQ(CString(c.shown), d.text(7000)) << c.purpose;
            EXPECT_EQ(CString(c.name), d.text(1008)) << c.purpose;
            EXPECT_EQ(CString(*c.name ? "12345" : ""), d.text(1009)) << c.purpose;
            d.click(IDCANCEL);
        });
        EXPECT_EQ(2, session.journal().editQuery(stored.ID));
    }
}

// Dunstaval's beneficiary name shows a hint while it is empty; the hint is
// never taken for a name.
TEST_F(TransferForm, DunstavalsBeneficiaryNameHintsWhileEmptyAndIsNeverStored) {
    const CString hint = "ПОЛЕ ДОЛЖНО СОДЕРЖАТЬ ТОЛЬКО НАИМЕНОВАНИЕ";
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kDunstavalFrame, [&](test::Dialog& d) {
        EXPECT_EQ(hint, d.text(5904));
        EXPECT_EQ(CString(), d.text(1039));
        d.focus(5904);
        EXPECT_EQ(CString(), d.text(5904));
        d.keys("ООО ВЕКТОР");
        d.press(VK_TAB);
        EXPECT_EQ(CString("ООО ВЕКТОР"), d.text(5904));
        d.focus(5904);
        d.press(VK_HOME);
        d.press(VK_END, test::Shift);
        d.press(VK_DELETE);
        d.press(VK_TAB);
        EXPECT_EQ(hint, d.text(5904));
        EXPECT_EQ(CString(), d.text(1039));
        d.retype(20300, "10");
        d.type(5701, "044525225");
        d.type(5706, "ПАО СБЕРБАНК");
        d.type(7000, "ОПЛАТА");
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_NE(std::string::npos, Messages().find(Cp1251ToUtf8("необходимо ввести наименование")))
            << Messages();
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(49, AddRoubleAccount()));
}

// The account of field 59 takes only Latin capitals and digits; a field 59
// text that does not fit its four lines is warned of in red.
TEST_F(TransferForm, FieldsKeepToTheirCharactersAndTheLostTextIsWarnedInRed) {
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        d.focus(5900);
        d.keys("de89 3704_0044-0532013000ж");
        EXPECT_EQ(CString("DE89370400440532013000"), d.text(5900));
        // The amount takes two decimals, the payment code digits.
        d.focus(20300);
        d.keys("12a3,456");
        EXPECT_EQ(CString("123.45"), d.text(20300));
        d.focus(1010);
        d.keys("1x2");
        EXPECT_EQ(CString("12"), d.text(1010));
        d.focus(5904);
        // Words of 20 letters fill a line of 35 with one word each.
        std::string words;
        for (int i = 0; i < 6; ++i)
            words += std::string(20, 'A') + " ";
        d.keys(words.c_str());
        const CString warning = d.text(1025);
        EXPECT_EQ(CString("Часть текста поля не будет отправлено через SWIFT!"), warning);
        HWND h = d.item(1025);
        InvalidateRect(h, nullptr, TRUE);
        UpdateWindow(h);
        const orn::gdi::Recording pic = orn::gdi::Picture(h);
        const orn::gdi::Operation* text = pic.FindText(warning);
        ASSERT_NE(nullptr, text) << pic.Describe();
        EXPECT_EQ(RGB(255, 0, 0), text->textColor);
        d.click(IDCANCEL);
    });
    session.journal().newQuery(48, account);
}

// The keys of the form: Ctrl+R clears an option; Enter in a long text moves
// on; Enter in a single-line field stores the transfer as OK does.
TEST_F(TransferForm, EnterStoresFromAFieldAndCtrlRClearsAnOption) {
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        d.check(5901);
        EXPECT_TRUE(d.isVisible(5903));
        d.focus(5901);
        d.press('R', test::Ctrl);
        d.pump();
        EXPECT_EQ(BST_UNCHECKED, d.checked(5901));
        EXPECT_FALSE(d.isVisible(5903));
        d.type(5904, "ACME LTD");
        d.check(5902);
        d.check(5703);
        d.type(5706, "COMMERZBANK AG");
        d.check(7101);
        d.type(7000, "PAYMENT");
        d.focus(7000);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        EXPECT_NE(7000, d.focusId());
        d.focus(20300);
        d.keys("20");
        d.press(VK_RETURN);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().newQuery(48, account)) << Messages();
    EXPECT_EQ("20.00", test::lastQuery().param("005"));
}

// The owner of the account: a client's transfer carries the account's IBAN
// (never its old national number) in the payer's name, the organisation on the second line with the BIC of its
// correspondent account in the transfer currency (analytic type 558).
TEST_F(TransferForm, AClientsTransferNamesTheOrganisationAndItsCorrespondentAccount) {
    for (const char* sql :
         {"INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
          "VALUES (3012, 77777, 1, 933, 'BY83DEMO30120000777771000933', 7, 7, 'Client')",
          "INSERT INTO Clients(ClientCode, Name, UNN, Address) VALUES (7, 'ООО КЛИЕНТ', '190000033', "
          "'МИНСК')",
          "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
          "\"RelationAnCode#1\", "
          "\"RelationAnCode#2\") VALUES (0, 558, 1, 1, 'BY94DEMO30130000000001000933', 933, 795)"}) {
        ASSERT_EQ(1, test::AdminSql(sql)) << sql;
    }
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        EXPECT_EQ(CString("ООО КЛИЕНТ счет BY83DEMO30120000777771000933"), d.text(5006));
        EXPECT_TRUE(d.isVisible(5007));
        EXPECT_EQ(CString("ООО \"Демо\", БИК: DEMOBY2X"), d.text(5007));
        TypeATransfer(d);
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(48, Account(3012, 77777, 1))) << Messages();
    const test::StoredQuery s = test::lastQuery();
    EXPECT_EQ("ООО КЛИЕНТ счет BY83DEMO30120000777771000933", s.param("Sender"));
    EXPECT_EQ("ООО \"Демо\", БИК: DEMOBY2X", s.param("FilialName"));
    EXPECT_EQ("BY94DEMO30130000000001000933", s.param("AccKorr"));
}

// Field 57 by the code of a bank of Belarus: the code and name typed give
// way to the dictionary's name, the CBU opens; no code opens them again.
TEST_F(TransferForm, ABankOfBelarusIsChosenByItsCodeAndNamedFromTheDictionary) {
    const char* const kDemobank = " 795 (DEMOBY2X) ОАО \"Демобанк\"";
    auto readOnly = [](test::Dialog& d, int id) {
        return (::GetWindowLong(d.item(id), GWL_STYLE) & ES_READONLY) != 0;
    };
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        EXPECT_TRUE(readOnly(d, 1030));
        d.type(5704, "COBADEFF");
        d.type(5706, "COMMERZBANK AG");
        d.choose(21708, kDemobank);
        EXPECT_EQ(CString(""), d.text(5704));
        EXPECT_EQ(CString("ОАО \"ДЕМОБАНК\", ПР. НЕЗАВИСИМОСТИ, 1"), d.text(5706));
        EXPECT_TRUE(readOnly(d, 5704));
        EXPECT_TRUE(readOnly(d, 5706));
        EXPECT_FALSE(readOnly(d, 1030));
        EXPECT_EQ(BST_CHECKED, d.checked(5703));
        d.type(1030, "7");
        d.choose(21708, "  --- Нет ---");
        EXPECT_FALSE(readOnly(d, 5704));
        EXPECT_FALSE(readOnly(d, 5706));
        EXPECT_TRUE(readOnly(d, 1030));
        EXPECT_EQ(CString(""), d.text(1030));
        d.choose(21708, kDemobank);
        d.type(1030, "7");
        d.type(1009, "190000020");
        // The dictionary's quotes are no SWIFT characters: blanked on asking.
        ui.onDialog(IDD_CHECKMESSAGEBOX, [](test::Dialog& q) { q.click(IDYES); });
        d.retype(20300, "20");
        d.type(5904, "ACME LTD");
        d.check(5902);
        d.check(7101);
        d.type(7000, "PAYMENT");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(48, account)) << Messages();
    const test::StoredQuery s = test::lastQuery();
    EXPECT_EQ("795", s.param("BankBY57"));
    EXPECT_EQ("D", s.param("Option57"));
    EXPECT_EQ("", s.param("BIC57"));
    EXPECT_EQ("ОАО  ДЕМОБАНК , ПР. НЕЗАВИСИМОСТИ, 1", s.param("Name57"));
}

// Bank 13 in the form: the code comes with OUR and goes with SHA; field 70
// is written in English for a foreign bank and in Russian for a Russian one.
TEST_F(TransferForm, Bank13KeepsField72CodeAndTheLanguageOfField70) {
    SetBankNo(117);
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isVisible(20301));
        EXPECT_EQ(BST_CHECKED, d.checked(1048));
        d.click(1042);
        d.check(4567);
        d.choose(3201, "840 USD");
        d.type(1035, "ОПЛАТА");
        d.check(7101);
        EXPECT_EQ(CString("/OUROUR/ ОПЛАТА"), d.text(1035));
        d.check(7102);
        EXPECT_EQ(CString("ОПЛАТА"), d.text(1035));
        d.type(5704, "COBADEFF");
        EXPECT_EQ(1, d.selection(1053));
        EXPECT_EQ(CString("72: Назначение платежа на русском:"), d.text(1037));
        d.focus(7000);
        d.keys("ОПЛАТАPAY");
        EXPECT_EQ(CString("PAY"), d.text(7000));
        d.retype(5704, "044525225");
        EXPECT_EQ(0, d.selection(1053));
        EXPECT_EQ(CString("72: Назначение платежа на русском (продолжение):"), d.text(1037));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(48, account);
}

// Bank 1 sends field 70, field 72 and the English purpose joined: with a
// length defined for field 72 a character the join has no room for is
// refused; without one nothing limits the join.
TEST_F(TransferForm, Bank1RefusesAnEnglishPurposeTheJoinedTextHasNoRoomFor) {
    SetBankNo(288);
    for (const char* format : {"C", "C(10)"}) {
        MainConnection->SetLangCmd((std::string("UPDATE OrnQueryTypesParam SET Type = '") + format +
                                    "' WHERE QueryType = 48 AND IdParam LIKE '%SenderInfo72'")
                                       .c_str());
        ASSERT_EQ(1, MainConnection->ExecProc());
        const bool limited = std::strcmp(format, "C") != 0;
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
            d.focus(7000);
            d.keys(std::string(145, 'A').c_str());
            d.focus(1034);
            d.keys("BCDEFG");
            EXPECT_EQ(CString(limited ? "BCDEF" : "BCDEFG"), d.text(1034)) << format;
            if (limited) {
                ASSERT_EQ(1u, ui.messages().size());
                EXPECT_NE(-1, ui.messages()[0].text.Find("Текущая длина 151 символов.")) << Messages();
            } else {
                EXPECT_TRUE(ui.messages().empty()) << Messages();
            }
            d.click(IDCANCEL);
        });
        session.journal().newQuery(48, account);
    }
}

// Bank 7 takes the purpose, the English one and the kind of goods from a
// template of the purpose directory.
TEST_F(TransferForm, Bank7TakesThePurposeAndGoodsFromATemplate) {
    SetBankNo(175);
    sNaznTemplate goods;
    goods.Kind = 6;
    goods.Name = "Товары";
    // The check keeps a goods kind that the purpose names.
    goods.Text = "ОПЛАТА ЗА ТОВАРЫ";
    goods.TextLat = "PAYMENT FOR GOODS";
    goods.VidTovara = "3";
    ASSERT_EQ(1, StoreNaznTemplate(goods));
    MainConnection->SetLangCmd(
        "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
        "VALUES (0, 807, 3, 1, 'ТОВАРЫ'), (0, 18, 276, 1, 'ГЕРМАНИЯ'), (0, 212, 9100, 1, 'НЕЙТРАЛЬНАЯ')");
    ASSERT_EQ(1, MainConnection->ExecProc());
    ui.onDialog(31910, [](test::Dialog& t) { t.click(IDOK); });
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(1034));
        d.click(1040);
        EXPECT_EQ(CString("ОПЛАТА ЗА ТОВАРЫ"), d.text(7000));
        EXPECT_TRUE(d.isEnabled(1034));
        EXPECT_EQ(CString("PAYMENT FOR GOODS"), d.text(1034));
        d.retype(20300, "20");
        d.type(5904, "ACME LTD");
        d.check(5902);
        d.check(5703);
        d.type(5706, "COMMERZBANK AG");
        d.check(7101);
        // Bank 7 wants the beneficiary's country and the operation's details.
        d.choose(1031, " 276 - ГЕРМАНИЯ");
        ui.onDialog(4028, [](test::Dialog& a) {
            a.type(1082, abernyx_test::kPayerAcc);
            a.check(1067);
            a.choose(1068, "9100 - НЕЙТРАЛЬНАЯ");
            a.click(IDOK);
        });
        d.click(1012);
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(48, account)) << Messages();
    const test::StoredQuery s = test::lastQuery();
    EXPECT_EQ("ОПЛАТА ЗА ТОВАРЫ", s.param("OrderOfPayment"));
    EXPECT_EQ("PAYMENT FOR GOODS", s.param("NaznTextLat"));
    EXPECT_EQ("ТОВАРЫ", s.param("Vid_tovara"));
}

// Dunstaval: a bank outside the Russian Federation makes field 57 the
// correspondent bank, opens the beneficiary's own name and account and fixes
// the operation code; back to a resident bank they are emptied.
TEST_F(TransferForm, ANonResidentBankOfDunstavalOpensTheBeneficiaryAndFixesTheCode) {
    ui.onDialog(kDunstavalFrame, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(1008));
        EXPECT_EQ(CString("Корсчет в ЦБ РФ:"), d.text(1015));
        d.check(1007);
        EXPECT_TRUE(d.isEnabled(1008));
        EXPECT_EQ(CString("Корсчет банка-корреспондента в ЦБ РФ:"), d.text(1015));
        EXPECT_EQ(CString("59: Банк-бенефициар"), d.text(1018));
        EXPECT_EQ(CString("60086"), d.text(7001));
        EXPECT_FALSE(d.isEnabled(7001));
        d.type(1008, "ACME LTD");
        d.type(1009, "12345");
        d.check(1002);
        EXPECT_EQ(CString(""), d.text(1008));
        EXPECT_EQ(CString(""), d.text(1009));
        EXPECT_FALSE(d.isEnabled(1009));
        EXPECT_TRUE(d.isEnabled(7001));
        EXPECT_EQ(CString("Наименование:"), d.text(1020));
        // It converts into roubles alone.
        d.check(4567);
        EXPECT_EQ(0, d.text(3201).Find("643")) << Cp1251ToUtf8(d.text(3201).GetString());
        EXPECT_FALSE(d.isEnabled(3201));
        EXPECT_TRUE(d.isEnabled(20312));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(49, account);
}

// Bank 1: an organisation with an account of balance 3013 must be marked as
// an individual entrepreneur before it makes a new transfer of either kind;
// without such an account, or with the mark, the editor opens.
TEST_F(TransferForm, Bank1OpensNoNewTransferForAnUnmarkedEntrepreneursAccount) {
    SetBankNo(288);
    ASSERT_EQ(
        1,
        test::AdminSql(
            "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
            "VALUES (3013, 11112222, 0, 933, 'BY10DEMO30130011112222000933', 1, 1, 'IP')"));
    const struct {
        long type;
        const char* mark;
        bool opens;
    } cases[] = {{48, "0", false}, {49, "0", false}, {48, "1", true}, {49, "1", true}};
    for (const auto& c : cases) {
        SetBankSetting(9, c.mark, MainConnection);
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        bool shown = false;
        ui.onDialog(c.type == 48 ? kCindravelFrame : kDunstavalFrame, [&](test::Dialog& d) {
            shown = !d.ended();
            if (shown) d.click(IDCANCEL);
        });
        EXPECT_EQ(2, session.journal().newQuery(c.type, account));
        EXPECT_EQ(c.opens, shown) << c.type << " " << c.mark;
        const bool told = !ui.messages().empty() && ui.messages()[0].caption == CString("Предупреждение") &&
                          ui.messages()[0].text.Find("Создание платежа невозможно") == 0;
        EXPECT_EQ(!c.opens, told) << c.type << " " << c.mark << "\n" << Messages();
    }
}

// Dunstaval's beneficiary bank from the Russian bank directory: its BIC, its
// account with the Bank of Russia and its name with its place.
TEST_F(TransferForm, DunstavalTakesTheBankFromTheRussianDirectory) {
    ui.onDialog(21501, [](test::Dialog& d) {
        d.type(1001, "егорлык");
        d.choose(1002, "046015602  ЮГО-ЗАПАДНЫЙ БАНК ПАО СБЕРБАНК, СТ-ЦА.ЕГОРЛЫКСКАЯ");
        d.click(IDOK);
    });
    ui.onDialog(kDunstavalFrame, [&](test::Dialog& d) {
        d.click(1023);
        EXPECT_EQ(CString("046015602"), d.text(5701));
        EXPECT_EQ(CString("30101810600000000602"), d.text(5700));
        EXPECT_EQ(CString("ЮГО-ЗАПАДНЫЙ БАНК ПАО СБЕРБАНК СТ-ЦА ЕГОРЛЫКСКАЯ"), d.text(5706));
        // Cancelled, the directory changes nothing.
        ui.onDialog(21501, [](test::Dialog& c) { c.click(IDCANCEL); });
        d.click(1023);
        EXPECT_EQ(CString("046015602"), d.text(5701));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(49, account);
}

// The editor's Help command opens the transfer's topic of the application's
// help file; the directory buttons have their tool tips.
TEST_F(TransferForm, TheHelpCommandAndToolTipsTellTheUser) {
    std::unique_ptr<CWinApp> own;
    if (!AfxGetApp()) own = std::make_unique<CWinApp>(nullptr);
    CWinApp* app = AfxGetApp();
    const LPCTSTR before = app->m_pszHelpFilePath;
    app->m_pszHelpFilePath = "OrnClient.chm";
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        // The SWIFT directory buttons tell what they are for.
        for (const auto& [id, tip] : {std::pair<int, const char*>{1032, "Выбор кода SWIFT"},
                                      {1133, "Выбор кода SWIFT"},
                                      {1006, ""}}) {
            NMTTDISPINFO need;
            need.hdr.hwndFrom = d.item(id);
            need.hdr.idFrom = reinterpret_cast<UINT_PTR>(d.item(id));
            need.hdr.code = TTN_NEEDTEXT;
            need.uFlags = TTF_IDISHWND;
            ::SendMessage(::GetParent(d.item(id)), WM_NOTIFY, need.hdr.idFrom,
                          reinterpret_cast<LPARAM>(&need));
            EXPECT_EQ(CString(tip), CString(need.szText)) << id;
        }
        EXPECT_EQ(reinterpret_cast<HICON>(4019), CWnd::FromHandle(d.hwnd())->GetIcon(FALSE));
        ::SendMessage(d.hwnd(), WM_COMMAND, 57670, 0);
        ASSERT_EQ(1u, ui.helpCalls().size());
        EXPECT_EQ(CString("OrnClient.chm"), ui.helpCalls()[0].file);
        EXPECT_EQ(UINT(HH_HELP_CONTEXT), ui.helpCalls()[0].command);
        EXPECT_EQ(DWORD_PTR(35048), ui.helpCalls()[0].data);
        d.click(IDCANCEL);
    });
    session.journal().newQuery(48, account);
    app->m_pszHelpFilePath = before;
}

// The term of a loan from its dates (analytic type 1004).
TEST(OperTimeCode, IsTheTermBetweenTheLoansDates) {
    const struct {
        const char* start;
        const char* end;
        long code;
    } cases[] = {
        {"15.01.2020", "14.02.2020", 1}, {"15.01.2020", "15.02.2020", 2}, {"15.01.2020", "15.01.2020", 1},
        {"10.12.2020", "05.01.2021", 1}, {"05.12.2020", "10.01.2021", 2}, {"15.03.2020", "14.03.2021", 2},
        {"15.03.2020", "15.03.2021", 3}, {"15.03.2020", "01.01.2022", 3}, {"15.03.2020", "14.03.2023", 3},
        {"15.03.2020", "15.03.2023", 4}, {"15.03.2020", "01.01.2030", 4}, {"15.03.2020", "14.03.2020", -1},
        {"", "14.03.2020", -1},
    };
    for (const auto& c : cases) {
        const Date start = swift::ParamTextToDate(Edition::Cindravel, c.start);
        const Date end = swift::ParamTextToDate(Edition::Cindravel, c.end);
        EXPECT_EQ(c.code, swift::GetOperTimeCode(start, end)) << c.start << " - " << c.end;
    }
}

// Picks the item of a list that begins with the text, as a user does.
void ChooseStarting(test::Dialog& d, int id, const char* prefix) {
    const LRESULT at =
        ::SendMessage(d.item(id), CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(prefix));
    ASSERT_NE(CB_ERR, at) << prefix;
    char text[512] = {};
    ::SendMessage(d.item(id), CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text));
    d.choose(id, text);
}

// Bank 7 classifies the payment by its currency operation: a loan's code asks
// for the payment details, the status and the loan's dates, whose term is
// found by itself; a neutral operation asks for nothing more.
TEST_F(TransferForm, Bank7ClassifiesThePaymentByItsCurrencyOperation) {
    SetBankNo(175);
    for (const char* sql :
         {"INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
          "\"RelationAnCode#3\") "
          "VALUES (0, 212, 6700, 1, 'ЗАЙМ', 0), (0, 212, 110, 1, 'ПРЕДОПЛАТА ЗА ТОВАР', 1), "
          "(0, 212, 9100, 1, 'НЕЙТРАЛЬНАЯ', 0)",
          "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
          "(0, 18, 112, 1, 'БЕЛАРУСЬ'), (0, 18, 276, 1, 'ГЕРМАНИЯ'), (0, 1004, 1, 1, 'ДО 1 МЕСЯЦА'), "
          "(0, 1004, 2, 1, 'ДО 1 ГОДА')"}) {
        MainConnection->SetLangCmd(sql);
        ASSERT_EQ(1, MainConnection->ExecProc()) << sql;
    }
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    auto refusedWith = [&](test::Dialog& a, const char* text) {
        ui.clearMessages();
        a.click(IDOK);
        EXPECT_FALSE(a.ended()) << text;
        ASSERT_EQ(1u, ui.messages().size()) << text;
        EXPECT_EQ(CString(text), ui.messages()[0].text);
    };
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        ui.onDialog(4028, [&](test::Dialog& a) {
            refusedWith(a, "Не задан счет списания комиссии");
            a.type(1082, abernyx_test::kPayerAcc);
            refusedWith(a, "Не выбран тип операции");
            a.check(1061);
            ChooseStarting(a, 1068, "6700");
            EXPECT_TRUE(a.isEnabled(1045));
            EXPECT_TRUE(a.isEnabled(1070));
            EXPECT_EQ(CString(" 112 - БЕЛАРУСЬ"), a.text(1079));
            refusedWith(a, "Не выбран код валюты оценки договора");
            ChooseStarting(a, 1078, " USD");
            ChooseStarting(a, 1080, " 276");
            refusedWith(a, "Не выбран статус проведения валютной операции");
            a.choose(1070, "2 - с разрешения НБРБ");
            refusedWith(a, "Не задана дата получения суммы займа, кредита");
            a.type(1045, "15.01.2020");
            a.type(1071, "14.02.2020");
            EXPECT_EQ(CString(" 1 - ДО 1 МЕСЯЦА"), a.text(1075));
            a.click(IDOK);
            EXPECT_TRUE(a.ended());
        });
        d.click(1012);
        TypeATransfer(d);
        d.choose(1031, " 276 - ГЕРМАНИЯ");
        ui.clearMessages();
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(48, account)) << Messages();
    const test::StoredQuery s = test::lastQuery();
    EXPECT_EQ("3", s.param("TypeOper"));
    EXPECT_EQ("6700", s.param("CO"));
    EXPECT_EQ("840", s.param("PCurr"));
    EXPECT_EQ("112", s.param("PDC"));
    EXPECT_EQ("276", s.param("PTC"));
    EXPECT_EQ("2", s.param("StatusOper"));
    EXPECT_EQ("15.01.2020", s.param("ZaimBeg"));
    EXPECT_EQ("14.02.2020", s.param("ZaimEnd"));
    EXPECT_EQ("1", s.param("OperTimeCode"));
    EXPECT_EQ("1", s.param("PriznakPlt"));
    EXPECT_EQ(abernyx_test::kPayerAcc, s.param("AccComm"));

    // A neutral operation: every group closed, nothing more asked.
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        ui.onDialog(4028, [&](test::Dialog& a) {
            a.type(1082, abernyx_test::kPayerAcc);
            a.check(1067);
            ChooseStarting(a, 1068, "9100");
            for (int id : {1078, 1079, 1080, 1070, 1045, 21044, 1076})
                EXPECT_FALSE(a.isEnabled(id)) << id;
            a.click(IDOK);
            EXPECT_TRUE(a.ended());
        });
        d.click(1012);
        d.click(IDCANCEL);
    });
    session.journal().newQuery(48, account);
}

// The beneficiary's country of registration follows field 59 by its name,
// another country taking the place of the one chosen before.
TEST_F(TransferForm, TheCountryOfRegistrationFollowsTheBeneficiary) {
    MainConnection->SetLangCmd(
        "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
        "\"Contents#1\") VALUES (0, 18, 276, 1, 'ГЕРМАНИЯ', '/ГЕРМАНИЯ/GERMANY/'), "
        "(0, 18, 840, 1, 'США', '/США/USA/')");
    ASSERT_EQ(1, MainConnection->ExecProc());
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        d.type(5904, "ACME LTD");
        d.choose(1031, " 840 - США");
        EXPECT_EQ(CString("ACME LTD, USA"), d.text(5904));
        d.choose(1031, " 276 - ГЕРМАНИЯ");
        EXPECT_EQ(CString("ACME LTD, GERMANY"), d.text(5904));
        EXPECT_EQ(CString("ACME LTD, GERMANY"), d.text(1039));
        d.retype(20300, "20");
        d.check(5902);
        d.check(5703);
        d.type(5706, "COMMERZBANK AG");
        d.check(7101);
        d.type(7000, "PAYMENT");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(48, account)) << Messages();
    const test::StoredQuery s = test::lastQuery();
    EXPECT_EQ("ACME LTD, GERMANY", s.param("Receiver"));
    EXPECT_EQ("276", s.param("KredCountryReg"));
    EXPECT_EQ(", GERMANY", s.param("KredCountryRegT"));
}

// The payment code from the directory of budget payment codes: only the
// republican and local budgets are offered.
TEST_F(TransferForm, ThePaymentCodeIsChosenFromTheBudgetCodes) {
    for (const char* sql :
         {"INSERT INTO BudgetPayCodes(Chapter, Article, Name, IsInspectPay) VALUES (3, 5, "
          "'Республиканский', 1)",
          "INSERT INTO BudgetPayCodes(Chapter, Article, Name, IsFinancialPay) VALUES (4, 1, "
          "'Местный', 1)",
          "INSERT INTO BudgetPayCodes(Chapter, Article, Name, IsFSZN) VALUES (12, 0, 'ФСЗН', 1)"}) {
        MainConnection->SetLangCmd(sql);
        ASSERT_EQ(1, MainConnection->ExecProc()) << sql;
    }
    CString offered, first;
    ui.onDialog(135, [&](test::Dialog& c) {
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(c.item(1043)));
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r) {
            CGXStyle style;
            grid.GetStyleRowCol(r, 2, style);
            offered += style.GetValue() + ";";
        }
        CGXStyle style;
        grid.GetStyleRowCol(1, 1, style);
        first = style.GetValue();
        gx::input::DoubleClick(grid, 1, 2);
        c.pump();
    });
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        d.click(1011);
        EXPECT_NE(-1, offered.Find("Республиканский;")) << Cp1251ToUtf8(offered.GetString());
        EXPECT_NE(-1, offered.Find("Местный;"));
        EXPECT_EQ(-1, offered.Find("ФСЗН;"));
        EXPECT_EQ(CString("0") + first, d.text(1010));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(48, account);
}

TEST_F(TransferForm, ADunstavalTransferCarriesItsBudgetDetails) {
    const Account rub = AddRoubleAccount();
    const int year = static_cast<int>(GetGlobalData()->OperDate.GetYear());
    char yearItem[32];
    std::snprintf(yearItem, sizeof yearItem, "%d - год", year);
    ui.onDialog(kDunstavalFrame, [&](test::Dialog& d) {
        EXPECT_EQ(CString(kRubAcc), d.text(21100));
        // Roubles have nothing to convert into.
        EXPECT_FALSE(d.isEnabled(4567));
        // Without a payer status the budget fields stay closed.
        EXPECT_FALSE(d.isEnabled(7703));
        d.retype(20300, "10");
        d.type(5701, "044525225");
        d.type(5706, "ПАО СБЕРБАНК");
        d.type(5904, "ООО ВЕКТОР");
        d.type(7000, "ОПЛАТА НАЛОГА");
        d.choose(2600, "S01 - Налогоплательщик");
        EXPECT_TRUE(d.isEnabled(7703));
        d.choose(7701, "NS - уплата налога или сборов");
        d.type(7703, "18210101011011000110");
        d.type(7705, "45286560000");
        d.choose(7707, "TP - платежи текущего года");
        EXPECT_TRUE(d.isVisible(7709));
        EXPECT_FALSE(d.isVisible(7712));
        d.choose(7709, "MS - месячные платежи");
        d.choose(7710, "03 - Март");
        d.choose(7711, yearItem);
        d.type(7715, "77");
        // A date field takes the digits; its separators are its own.
        d.type(7717, "15032005");
        d.check(7101);
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().newQuery(49, rub)) << Messages();
    const test::StoredQuery s = test::lastQuery();
    EXPECT_EQ(49, s.type());
    EXPECT_EQ(16, s.status());
    EXPECT_EQ("S01", s.param("CodeTypeOper26T"));
    char fixture[160];
    std::snprintf(
        fixture, sizeof fixture,
        "/N10/NS/N4/18210101011011000110\r\n/N5/45286560000/N6/TP/N7/MS.03.%04d\r\n/N8/77/N9/15.03.2005",
        year);
    EXPECT_EQ(std::string(fixture), s.param("Field77B"));
    EXPECT_EQ("643", s.param("026"));
    EXPECT_EQ("044525225", s.param("BicRus57"));
    // Reopened, the form shows the same choices.
    ui.onDialog(kDunstavalFrame, [&](test::Dialog& d) {
        EXPECT_EQ(CString("S01 - Налогоплательщик"), d.text(2600));
        EXPECT_EQ(CString("NS - уплата налога или сборов"), d.text(7701));
        EXPECT_EQ(CString("TP - платежи текущего года"), d.text(7707));
        EXPECT_EQ(CString("MS - месячные платежи"), d.text(7709));
        EXPECT_EQ(CString("03 - Март"), d.text(7710));
        EXPECT_EQ(CString(yearItem), d.text(7711));
        EXPECT_EQ(CString("77"), d.text(7715));
        EXPECT_EQ(CString(s.param("Field77B").c_str()), d.text(7700));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().editQuery(s.id()));
}

// [Cindravel] IsEdit50 opens Dunstaval's payer account and name for editing;
// the value date is not edited there.
TEST_F(TransferForm, IsEdit50OpensThePayerOfDunstaval) {
    for (const char* value : {"0", "yes"}) {
        session.installation().writeIni("OrnClient.ini", "Cindravel", "IsEdit50", value);
        const bool on = std::string(value) == "yes";
        ui.onDialog(kDunstavalFrame, [&](test::Dialog& d) {
            EXPECT_EQ(on, (::GetWindowLong(d.item(5006), GWL_STYLE) & ES_READONLY) == 0) << value;
            EXPECT_FALSE(d.isEnabled(3200));
            d.click(IDCANCEL);
        });
        session.journal().newQuery(49, account);
    }
}

TEST_F(TransferForm, ADunstavalTransferFromABelarusianRoubleAccountIsRefused) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kDunstavalFrame, [&](test::Dialog& d) {
        d.retype(20300, "10");
        d.type(5701, "044525225");
        d.type(5706, "ПАО СБЕРБАНК");
        d.type(5904, "ООО ВЕКТОР");
        d.type(7000, "ОПЛАТА");
        d.click(IDOK);
        EXPECT_NE(std::string::npos, Messages().find("643")) << Messages();
        d.click(IDCANCEL);
    });
    EXPECT_NE(1, session.journal().newQuery(49, account));
}

} // namespace

namespace {

class BankCodes : public Transfer {
protected:
    void SetUp() override {
        MainConnection->SetLangCmd("UPDATE AnalyticCodes SET \"RelationAnCode#2\" = 153001795 WHERE "
                                   "AnalyticType = 3 AND AnalyticCode = 795");
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
};

TEST_F(BankCodes, ABelarusianCodeIsToldFromForeignAndRussianOnes) {
    const struct {
        const char* code;
        int foreign;
        int russian;
    } cases[] = {
        {"", 0, 0},         {"153001795", 0, 0}, {"153001796", 1, 0}, {"044525225", 1, 1},
        {"COBADEFF", 1, 0}, {"04452522X", 1, 1}, {"79A", 1, 0},
    };
    for (const auto& c : cases) {
        int russian = -1;
        EXPECT_EQ(c.foreign, swift::IsForeignBankCode(c.code, &russian)) << c.code;
        EXPECT_EQ(c.russian, russian) << c.code;
    }
}

// Sending to a non-resident bank needs the purpose in English (bank 1 only).
TEST_F(BankCodes, ATransferToANonResidentBankIsNotSentWithoutItsEnglishPurpose) {
    const struct {
        long mfo;
        long status;
        const char* bankCode;
        const char* lat;
        int allowed;
    } cases[] = {
        {288, 17, "COBADEFF", "", 0},  {288, 17, "COBADEFF", "PAYMENT", 1}, {288, 17, "044525225", "", 1},
        {288, 17, "153001795", "", 1}, {288, 16, "COBADEFF", "", 1},        {795, 17, "COBADEFF", "", 1},
    };
    for (const auto& c : cases) {
        GetPassport()->MFO = c.mfo;
        CLIENT_SQUERY::sQuery record;
        record.InputParams.emplace_back(0, 0, "BankCode", CString(c.bankCode));
        record.InputParams.emplace_back(0, 0, "NaznTextLat", CString(c.lat));
        EXPECT_EQ(c.allowed, swift::PrefStateTransfer(record, c.status)) << c.bankCode << " " << c.status;
        EXPECT_EQ(c.allowed == 1, record.Err.ErrorText.IsEmpty());
    }
}

} // namespace

namespace {

// The beneficiary taken from the firm dictionary: its name and address with
// the option without a letter, its account and country of registration.
class FirmChoice : public Transfer {
protected:
    void SetUp() override {
        firms.SetConnect(MainConnection);
        params.SetConnect(nullptr, MainConnection);
    }
    long Add(long dict, const char* name, const std::map<std::string, std::string>& values) {
        sFirm f;
        f.DictType = dict;
        f.Name = name;
        params.GetSetupList1(f.ExtParams, dict);
        for (auto& p : f.ExtParams) {
            auto it = values.find(p.ParamID.str());
            if (it != values.end()) p.Value = it->second.c_str();
        }
        EXPECT_EQ(1, firms.Insert(&f));
        return f.ID;
    }
    CDtConstFirm firms;
    CDtExtParam params;
};

TEST_F(FirmChoice, TheBeneficiaryComesFromTheFirmDictionary) {
    MainConnection->SetLangCmd(
        "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName, "
        "\"Contents#1\") VALUES (0, 18, 276, 1, 'ГЕРМАНИЯ', '/ГЕРМАНИЯ/GERMANY/')");
    ASSERT_EQ(1, MainConnection->ExecProc());
    Add(3, "ACME",
        {{"Name", "Acme Ltd"},
         {"City", "Berlin"},
         {"Address", "Hauptstr. 1"},
         {"Acc", "DE89370400440532013000"},
         {"CountryReg", "276"}});
    ui.onDialog(3712, [&](test::Dialog& d) {
        d.pumpUntil([&] {
            auto* dlg = dynamic_cast<CClientSelectDialog*>(CWnd::FromHandlePermanent(d.hwnd()));
            return dlg && !dlg->Loading() && !dlg->m_shown.empty();
        });
        auto* grid = dynamic_cast<CClientsWnd*>(CWnd::FromHandlePermanent(d.item(1043)));
        ASSERT_NE(nullptr, grid);
        gx::input::DoubleClick(*grid, 4, 1);
    });
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        d.click(1004);
        EXPECT_EQ(CString("ACME LTD, BERLIN, HAUPTSTR. 1"), d.text(5904));
        EXPECT_EQ(CString("DE89370400440532013000"), d.text(5900));
        EXPECT_EQ(CString(" 276 - ГЕРМАНИЯ"), d.text(1031));
        EXPECT_EQ(BST_CHECKED, d.checked(5902));
        EXPECT_EQ(CString("ACME LTD, BERLIN, HAUPTSTR. 1"), d.text(1039));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(48, account);
}

// What the user typed is saved to the firm dictionaries under the names the
// choice reads back: the beneficiary (kind 3) and the bank of field 57 (kind 4).
TEST_F(FirmChoice, TheBeneficiaryAndTheBankAreSavedToTheFirmDictionary) {
    const struct {
        long type;
        int button;
        long kind;
        std::vector<std::pair<int, const char*>> typed;
        std::map<std::string, std::string> saved;
    } cases[] = {
        {48,
         1003,
         3,
         {{5904, "ACME LTD"}, {5900, "DE89370400440532013000"}},
         {{"Name", "ACME LTD"}, {"Acc", "DE89370400440532013000"}, {"MFO", ""}}},
        {48,
         1005,
         4,
         {{5701, nullptr}, {5704, "COBADEFF"}, {5706, "COMMERZBANK AG"}},
         {{"BankName", "COMMERZBANK AG"}, {"SWIFT", "COBADEFF"}}},
        {49,
         1003,
         3,
         {{5904, "ООО ВЕКТОР"}, {5906, "МОСКВА"}, {5900, "40702810900000001234"}, {5905, "770101001"}},
         {{"Name", "ООО ВЕКТОР"},
          {"Address", "МОСКВА"},
          {"Acc", "40702810900000001234"},
          {"KPP", "770101001"}}},
        {49,
         1005,
         4,
         {{5701, "044525225"}, {5700, "30101810400000000225"}, {5706, "ПАО СБЕРБАНК"}},
         {{"BankName", "ПАО СБЕРБАНК"}, {"BIC", "044525225"}, {"KorAccCBRF", "30101810400000000225"}}},
    };
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.type) + "/" + std::to_string(c.button);
        ui.onDialog(c.kind == 3 ? "Создание: Получатели" : "Создание: Банки", [](test::Dialog& s) {
            s.type(1006, "SAVED");
            s.click(IDOK);
        });
        ui.onDialog(c.type == 48 ? kCindravelFrame : kDunstavalFrame, [&](test::Dialog& d) {
            // A text to type, or none for a button to check.
            for (const auto& [id, text] : c.typed)
                text ? d.type(id, text) : d.check(id);
            d.click(c.button);
            d.click(IDCANCEL);
        });
        session.journal().newQuery(c.type, account);
        std::vector<sFirm> list;
        firms.GetList(list, c.kind, 1);
        ASSERT_FALSE(list.empty()) << label;
        sFirm& stored = list.back();
        EXPECT_EQ(CString("SAVED"), stored.Name) << label;
        for (const auto& [name, value] : c.saved) {
            const sExtParam* p = stored.GetExtParamByID(name.c_str());
            ASSERT_NE(nullptr, p) << label << " " << name;
            EXPECT_EQ(value, p->Value.str()) << label << " " << name;
        }
        ASSERT_EQ(1, firms.Delete(&stored));
    }
}

// The short mode fixes the options (A for 56, D for 57, no letter for 59)
// and the value date; a bank from the dictionary keeps the option and brings
// its long BIC without asking.
TEST_F(FirmChoice, TheShortModeKeepsItsOptionsWhenABankIsChosen) {
    session.installation().writeIni("OrnClient.ini", "Cindravel", "IsShort", "1");
    Add(4, "COMMERZ",
        {{"BankName", "Commerzbank AG"},
         {"City", "Frankfurt"},
         {"BIC", "COBADEFFXXX"},
         {"SWIFT", "COBA DEFF"}});
    ui.onDialog(3712, [&](test::Dialog& d) {
        d.pumpUntil([&] {
            auto* dlg = dynamic_cast<CClientSelectDialog*>(CWnd::FromHandlePermanent(d.hwnd()));
            return dlg && !dlg->Loading() && !dlg->m_shown.empty();
        });
        auto* grid = dynamic_cast<CClientsWnd*>(CWnd::FromHandlePermanent(d.item(1043)));
        ASSERT_NE(nullptr, grid);
        gx::input::DoubleClick(*grid, 4, 1);
    });
    ui.onDialog(kCindravelFrame, [&](test::Dialog& d) {
        for (int id : {5601, 5602, 5701, 5703, 5901, 5902, 3200})
            EXPECT_FALSE(d.isEnabled(id)) << id;
        EXPECT_EQ(BST_CHECKED, d.checked(5703));
        EXPECT_EQ(BST_CHECKED, d.checked(5902));
        EXPECT_EQ(d.text(22001), d.text(3200));
        d.click(1006);
        EXPECT_TRUE(ui.messages().empty()) << Messages();
        EXPECT_EQ(CString("COBADEFFXXX"), d.text(5704));
        EXPECT_EQ(CString("COMMERZBANK AG, FRANKFURT"), d.text(5706));
        EXPECT_EQ(BST_CHECKED, d.checked(5703));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(48, account);
}

} // namespace
