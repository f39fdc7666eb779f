// The currency payment order check as CheckQuery and the form's OK run it:
// refusals with their messages and controls, values cleaned and completed in
// place.
#include <vector>

#include "check.h"
#include "core/tevrand/checkmsgbox.h"
#include "orderfixture.h"
#include "passport.h"
#include "platform/win/clock.h"

using namespace mordavine_test;

namespace {

class CurrencyCheck : public OrderFixture {
protected:
    long Check(int flag = 1) {
        control = flag == 1 ? 0 : -1;
        page = 0;
        return mordavine::CheckCurrencyOrder(&q, nullptr, &control, &page, flag);
    }
    int control = 0, page = 0;
};

TEST_F(CurrencyCheck, AValidOrderPassesAndCarriesTheInstructionTexts) {
    Set({{"005", "1500.50"},
         {"PltDetail", "old"},
         {"PCurr", "840"},
         {"PCC", "5"},
         {"CBU", "7"},
         {"M05", "x"}});
    EXPECT_EQ(1, Check()) << LastMessage();
    EXPECT_TRUE(ui.messages().empty()) << LastMessage();
    EXPECT_EQ(-1, page);
    EXPECT_EQ("ПЛАТЕЖНОЕ ПОРУЧЕНИЕ", Param("NPI"));
    EXPECT_EQ("0401600031", Param("CPI"));
    EXPECT_EQ("4", Param("Version"));
    EXPECT_EQ("USD", Param("I32"));
    EXPECT_EQ("USD", Param("026I"));
    EXPECT_EQ("1500.50", Param("M05"));
    EXPECT_EQ("", Param("CBU"));
    // The amount in words, upper-cased.
    EXPECT_NE(std::string::npos, Param("Info32").find("ОДНА ТЫСЯЧА ПЯТЬСОТ"))
        << Cp1251ToUtf8(Param("Info32"));
    // The payment details tail; the entry point keeps what the order held before it.
    EXPECT_EQ("oldx-840-x-x-005", Param("PltDetail"));
    // A check of the form starts the details afresh.
    Set({{"PltDetail", "old"}});
    EXPECT_EQ(1, Check(0)) << LastMessage();
    EXPECT_EQ("x-840-x-x-005", Param("PltDetail"));
    EXPECT_EQ("OUROUR ", Param("OUROURSz"));
    EXPECT_EQ("", Param("OPOROSz"));
}

struct Refusal {
    const char* what;
    std::vector<std::pair<const char*, const char*>> set;
    const char* message; // the start of the box's text
    int control;
};

TEST_F(CurrencyCheck, RefusalsNameTheFieldAtFault) {
    // The cases hold the texts, which must outlive the table.
    const std::string in11Days = DaysFromToday(11), yesterday = DaysFromToday(-1);
    const Refusal cases[] = {
        {"no number", {{"Number", "  "}}, "Параметр \"Номер документа\" (Number) не задан", 21015},
        {"no amount", {{"005", "0.00"}}, "Параметр \"Сумма\" (005) не задан", 1009},
        // A negative amount is never a payment: refused as the zero one is.
        {"a negative amount", {{"005", "-100.00"}}, "Параметр \"Сумма\" (005) не задан", 1009},
        {"a negative amount with conversion",
         {{"Conv", "1"}, {"005", "-5.00"}, {"CurrConv", "978"}},
         "Параметр \"Сумма\" (005) не задан",
         1009},
        {"a negative conversion amount",
         {{"Conv", "1"}, {"005", "0"}, {"AmConv", "-5.00"}, {"CurrConv", "978"}},
         "Параметр \"Сумма конверсии\" (AmConv) не задан",
         1013},
        {"no currency", {{"026", "0"}}, "Параметр \"Код валюты\" (026) не задан", 21002},
        {"both conversion amounts",
         {{"Conv", "1"}, {"AmConv", "100.00"}, {"CurrConv", "978"}},
         "При конверсии должна быть заполнена только одна сумма.",
         1009},
        {"neither conversion amount",
         {{"Conv", "1"}, {"005", ""}, {"AmConv", ""}, {"CurrConv", "978"}},
         "Параметр \"Сумма\" (005) не задан",
         1009},
        // A date that is given but is no date is refused, not checked as undated.
        {"an impossible date",
         {{"Date", "31.02.2017"}},
         "Параметр \"Дата документа\" (Date) не задан",
         21016},
        {"no beneficiary account", {{"AccRec", ""}}, "Параметр \"Счет получателя\" (AccRec) не задан", 21005},
        {"execution 11 days on",
         {{"SrokPlt", in11Days.c_str()}},
         "Дата в параметре \"Дата исполнения\" (SrokPlt) не должна превосходить 10 дней",
         1017},
        {"execution before the date",
         {{"SrokPlt", yesterday.c_str()}},
         "Дата в параметре \"Дата исполнения\" (SrokPlt) не должна быть меньше",
         1017},
        {"a third party UNP of zeros",
         {{"UNN2", "000000000"}},
         "Параметр \"УНП третьего лица\" (UNN2) содержит",
         1021},
        {"a commission account that is no IBAN",
         {{"AccComm", "BY00DEMO30120012345678900840"}},
         "Счет списания комиссии задан неверно",
         0},
    };
    const std::vector<sInputParam> valid = q.InputParams;
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        q.InputParams = valid;
        SetAll(c.set);
        ui.clearMessages();
        EXPECT_EQ(-11, Check());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << LastMessage();
        EXPECT_EQ(c.control, control);
    }
}

TEST_F(CurrencyCheck, ConversionAndExecutionDateEdgesPass) {
    const std::string in10Days = DaysFromToday(10);
    const std::vector<sInputParam> valid = q.InputParams;
    const std::vector<std::vector<std::pair<const char*, const char*>>> cases = {
        {{"Conv", "1"}, {"AmConv", ""}, {"CurrConv", "978"}, {"Course", "1.5"}},
        {{"SrokPlt", in10Days.c_str()}},
        {{"UNN2", "0"}},
    };
    for (const auto& set : cases) {
        q.InputParams = valid;
        SetAll(set);
        ui.clearMessages();
        EXPECT_EQ(1, Check()) << LastMessage();
    }
    // With conversion the instruction carries the conversion and rate texts,
    // and no letter code or amount of its own.
    q.InputParams = valid;
    Set({{"Conv", "1"}, {"AmConv", ""}, {"CurrConv", "978"}, {"Course", "1.5"}, {"I32", "USD"}});
    EXPECT_EQ(1, Check());
    EXPECT_EQ("", Param("I32"));
    EXPECT_EQ("", Param("M05"));
    EXPECT_EQ("EUR", Param("CurrConvI"));
    EXPECT_EQ("С КОНВЕРСИЕЙ В", Param("N_O"));
    EXPECT_EQ("КУРС КОНВЕРСИИ  1.50", Param("EX_RULE"));
    const std::string info = Param("Info32");
    EXPECT_EQ(0u, info.find("100.00 USD (")) << Cp1251ToUtf8(info);
    EXPECT_NE(std::string::npos, info.find(")  С КОНВЕРСИЕЙ В ЕВРО. ")) << Cp1251ToUtf8(info);
    EXPECT_NE(std::string::npos, info.find(". КУРС КОНВЕРСИИ 1.50")) << Cp1251ToUtf8(info);
}

TEST_F(CurrencyCheck, BadCharactersAreReplacedOrDeletedAfterAQuestion) {
    std::vector<std::pair<int, bool>> answers = {{IDYES, false}, {IDYES, true}};
    size_t asked = 0;
    std::vector<std::string> questions;
    // The question waits for its answer however long the user takes: the clock
    // is moved on a minute before each answer.
    orn::clock::UseTestClock(orn::clock::WallSeconds());
    struct RealClock {
        ~RealClock() { orn::clock::UseRealClock(); }
    } realClock;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& box) {
        questions.push_back(box.text(IDC_CHECKMESSAGEBOX_TEXT).GetString());
        orn::clock::Advance(60000);
        box.pump();
        ASSERT_FALSE(box.ended()) << "the question answered itself";
        ASSERT_LT(asked, answers.size());
        const auto [button, tick] = answers[asked++];
        if (tick) box.check(IDC_CHECKMESSAGEBOX_CHECK);
        box.click(button);
    });
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDYES : IDOK; });
    Set({{"BankCode", "ab1"},
         {"CorrBankCode", "x"},
         {"UNNRec", "12#4"},
         {"AccRec", "DE89-3704 0044 0532 0130 00"}});
    // The SWIFT directory does not know "  1"; edition 0 does not look.
    EXPECT_EQ(1, Check()) << LastMessage();
    EXPECT_EQ("  1", Param("BankCode"));
    EXPECT_EQ("", Param("CorrBankCode"));
    // The box was ticked: the UNP is mended without a question.
    EXPECT_EQ("12 4", Param("UNNRec"));
    EXPECT_EQ(kForeignAcc, Param("AccRec"));
    ASSERT_EQ(2u, questions.size());
    EXPECT_NE(std::string::npos, questions[0].find("недопустимый символ 'a'")) << Cp1251ToUtf8(questions[0]);
    // The account's characters are deleted after a question of their own.
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_NE(-1, ui.messages()[0].text.Find("Удалить все недопустимые символы"));

    // No to a question refuses the order at once.
    answers = {{IDNO, false}};
    asked = 0;
    Set({{"BankCode", "ab1"}});
    ui.clearMessages();
    EXPECT_EQ(-11, Check());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CurrencyCheck, TheEntryPointEmptiesTheSalaryListLinksTheFormKeeps) {
    Set({{"RefSalaryID", "5"}, {"DopParam", "LEN=10"}});
    EXPECT_EQ(1, Check(0)) << LastMessage();
    EXPECT_EQ("5", Param("RefSalaryID"));
    EXPECT_EQ(1, Check(1)) << LastMessage();
    EXPECT_EQ("", Param("RefSalaryID"));
    EXPECT_EQ("", Param("DopParam"));
}

TEST_F(CurrencyCheck, DealPassportField) {
    const struct {
        std::vector<std::pair<const char*, const char*>> set;
        const char* field;
    } cases[] = {
        {{{"PN1", "12"},
          {"PN2", "345"},
          {"PSPDate", "150617"},
          {"PS_Sum", "100.5"},
          {"PSPCurr", "840"},
          {"PSPField2", "ABC"}},
         "15.06.2017 N 12/345 - 100.50 USD; ABC"},
        {{{"PSPNum3", "1234"}}, "1234"},
        {{{"PSPNum3", "1234"}, {"PSPNoReg", "1"}}, "Регистрация сделки не требуется"},
        // An impossible date leaves the number alone.
        {{{"PSPNum3", "1234"}, {"PSPDate", "310217"}}, "1234"},
    };
    const std::vector<sInputParam> valid = q.InputParams;
    for (const auto& c : cases) {
        q.InputParams = valid;
        SetAll(c.set);
        // Vistorel reads a short date; an impossible one is its to refuse.
        Check(0);
        EXPECT_EQ(c.field, Param("PSPField"));
    }
}

TEST_F(CurrencyCheck, EditionsOwnRules) {
    const std::vector<sInputParam> valid = q.InputParams;
    // Edition 7: no "/" in the number; edition 13: no ".".
    SetEdition(7);
    Set({{"Number", "12/3"}, {"UNNSend", "190000020"}});
    EXPECT_EQ(-11, Check());
    EXPECT_EQ(0, ui.messages().back().text.Find(
                     "Параметр \"Номер документа\" (Number) содержит недопустимый символ "
                     "'/' (позиция 3)"))
        << LastMessage();
    EXPECT_EQ(21015, control);
    SetEdition(13);
    q.InputParams = valid;
    Set({{"Number", "12/3"}});
    EXPECT_EQ(1, Check()) << LastMessage();
    Set({{"Number", "12.3"}});
    EXPECT_EQ(-11, Check());

    // Edition 8, entry point: an unknown bank code is taken as a free one,
    // which needs a bank name.
    SetEdition(8);
    q.InputParams = valid;
    Set({{"BankCode", "NOSUCHBANK"}, {"TypeBank", ""}, {"BankName", ""}});
    ui.clearMessages();
    EXPECT_EQ(-11, Check());
    EXPECT_EQ("4", Param("TypeBank"));
    EXPECT_EQ(0, ui.messages().back().text.Find("Параметр \"Банк получателя\" (BankName) не задан"))
        << LastMessage();
    EXPECT_EQ(21004, control);
    // A SWIFT code typed as a Belarusian one is not found there.
    q.InputParams = valid;
    Set({{"TypeBank", "1"}});
    EXPECT_EQ(-11, Check());
    EXPECT_EQ(0, ui.messages().back().text.Find(
                     "Код банка получателя (BankCode) не найден в справочнике \"Банки\"."))
        << LastMessage();
    q.InputParams = valid;
    EXPECT_EQ(1, Check()) << LastMessage();
}

TEST_F(CurrencyCheck, EditionSeventeensCommissionCurrencyAndBankType) {
    SetEdition(17);
    const std::vector<sInputParam> valid = q.InputParams;
    // The form asks for the commission account's currency.
    Set({{"AccComm", kUsdAcc}, {"AccCommCurr", "0"}, {"TypeBank", ""}});
    EXPECT_EQ(-11, Check(0));
    EXPECT_EQ(CString("Пожалуйста введите код валюты счета для списания комиссии!"),
              ui.messages().back().text);
    EXPECT_EQ(1016, control);
    Set({{"AccCommCurr", "840"}});
    EXPECT_EQ(1, Check(0)) << LastMessage();
    EXPECT_EQ("(840)", Param("AccCommCurrSz"));
    // The bank type follows the bank code's directory.
    EXPECT_EQ("3", Param("TypeBank"));
    // Without the account its currency goes too.
    q.InputParams = valid;
    Set({{"AccCommCurr", "840"}});
    EXPECT_EQ(1, Check(0)) << LastMessage();
    EXPECT_EQ("", Param("AccCommCurr"));
    // An unknown bank without a type is refused.
    q.InputParams = valid;
    Set({{"BankCode", "NOSUCHBANK"}, {"TypeBank", ""}});
    EXPECT_EQ(-11, Check());
    EXPECT_EQ(0, ui.messages().back().text.Find("Параметр \"Тип банка получателя\" (TypeBank) не задан"));
    EXPECT_EQ(21049, control);
    // Other editions keep no commission currency.
    SetEdition(0);
    q.InputParams = valid;
    Set({{"AccComm", kUsdAcc}, {"AccCommCurr", "840"}});
    EXPECT_EQ(1, Check(0)) << LastMessage();
    EXPECT_EQ("", Param("AccCommCurr"));
}

TEST_F(CurrencyCheck, EditionTwoTakesTheGuaranteeOffAnOrderThatCannotHaveIt) {
    SetEdition(2);
    Set({{"026", "978"}, {"GarantPlt", "1"}, {"OrderOfPayment", "(гарантированный платеж) payment 7"}});
    EXPECT_EQ(1, Check()) << LastMessage();
    EXPECT_EQ("0", Param("GarantPlt"));
    EXPECT_EQ("PAYMENT 7", Param("OrderOfPayment"));
    // The form's check leaves it to the form.
    Set({{"GarantPlt", "1"}, {"OrderOfPayment", "(ГАРАНТИРОВАННЫЙ ПЛАТЕЖ) PAYMENT 7"}});
    EXPECT_EQ(1, Check(0)) << LastMessage();
    EXPECT_EQ("1", Param("GarantPlt"));
}

TEST_F(CurrencyCheck, EditionSeventeenHoldsTheEntrepreneursDocumentNumberToItsFormat) {
    SetEdition(17);
    Set({{"IsFiz", "1"},
         {"NameAdr", "Г. МИНСК"},
         {"PassDate", "01.02.2015"},
         {"PassDep", "РОВД"},
         {"PassIdent", "3010101A001PB1"}});
    const struct {
        const char* type;
        const char* number;
        bool passes;
    } cases[] = {
        {"3", "AB1234567", true}, {"3", "ab1234567", false}, {"3", "A11234567", false},
        {"3", "AB123456", false}, {"6", "AB12345XY", false}, {"1", "AB-12 34", true},
        {"1", "AB:12", false},    {"1", "АВ1234567", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        Set({{"PassT", c.type}, {"PassN", c.number}});
        ui.clearMessages();
        EXPECT_EQ(c.passes ? 1 : -11, Check(0)) << LastMessage();
        if (!c.passes) {
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString("Проверка"), ui.messages()[0].caption);
        }
    }
    // Types 3 and 6 need the personal number.
    Set({{"PassT", "3"}, {"PassN", "AB1234567"}, {"PassIdent", ""}});
    EXPECT_EQ(-11, Check(0));
    EXPECT_EQ(0, ui.messages().back().text.Find("Параметр \"Идентификационный номер\" (PassIdent) не задан"));
}

TEST_F(CurrencyCheck, AnEntrepreneurIsOfferedTheOrganisationsDocument) {
    Set({{"IsFiz", "1"}});
    // The form refuses at the first gap.
    EXPECT_EQ(-11, Check(0));
    EXPECT_EQ(0, ui.messages().back().text.Find("Параметр \"Адрес плательщика\" (NameAdr) не задан"))
        << LastMessage();
    EXPECT_EQ(1132, control);
    // The entry point lists them and fills them from the settings on Yes.
    SetBankSetting(16, "1", MainConnection);
    SetBankSetting(17, "MP1234567", MainConnection);
    SetBankSetting(18, "01.02.2015", MainConnection);
    SetBankSetting(11, "Первомайский РОВД г. Минска и области дальше", MainConnection);
    SetBankSetting(19, "3010101A001PB1", MainConnection);
    std::string question;
    ui.onMessage([&](const test::MessageRecord& m) {
        if (m.buttons() == MB_YESNO) question = m.text.GetString();
        return m.buttons() == MB_YESNO ? IDYES : IDOK;
    });
    ui.clearMessages();
    EXPECT_EQ(1, Check()) << LastMessage();
    EXPECT_NE(std::string::npos, question.find(" - Адрес плательщика (NameAdr)\n")) << Cp1251ToUtf8(question);
    EXPECT_NE(std::string::npos, question.find("(PassDep)")) << Cp1251ToUtf8(question);
    EXPECT_EQ("Г. МИНСК, УЛ. ПРИМЕРНАЯ, 10", Param("NameAdr"));
    EXPECT_EQ("MP1234567", Param("PassN"));
    // Cut to the declared length of 28.
    EXPECT_EQ("ПЕРВОМАЙСКИЙ РОВД Г. МИНСКА ", Param("PassDep"));
    EXPECT_EQ("DOC", Param("DOC"));
    EXPECT_EQ("", Param("Address"));
    // A type outside dictionary 480 is refused.
    Set({{"PassT", "99"}});
    ui.clearMessages();
    EXPECT_EQ(-11, Check());
    EXPECT_NE(-1, ui.messages().back().text.Find("не найдено в справочнике 480"));
}

} // namespace
