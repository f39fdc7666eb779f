// The conversion order's check without its form: what it accepts and
// completes, what it refuses with which message and control, the texts it
// derives for the bank, and the parameter-check library it will not do without.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../check.h"
#include "core/tevrand/checkmsgbox.h"
#include "../conversion.h"
#include "lindovalworld.h"
#include "platform/win/path.h"

namespace lindoval_test {
namespace {

// GoogleTest builds a new fixture for each test, so a changed order, scripted answer or removed
// library does not carry over into the next one through these members.
class ConversionCheck : public testing::Test {
protected:
    // The members already exist when this body runs, so the session's installation can be filled
    // first and the order made afterwards. Message boxes are answered with OK unless a test
    // installs its own handler.
    ConversionCheck() {
        SetUpWorld(session.installation());
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        q = MakeSale();
    }
    // Messages and control are reset first, so what a test reads afterwards comes from this call
    // alone. The order is not reset: the check writes its results into q, and a second Run in the
    // same test starts from the completed order.
    long Run(int entry = 1) {
        ui.clearMessages();
        control = 0;
        return lindoval::CheckConversionOrder(q, nullptr, &control, entry);
    }
    std::string Param(const char* name) const { return ParamOf(q, name); }
    // With no message it returns an empty text. A search for an expected beginning then yields
    // npos and not 0, so a refusal that stays silent fails the test too.
    std::string LastMessage() const {
        return ui.messages().empty() ? "" : ui.messages().back().text.GetString();
    }

    // Members are constructed in the order of declaration and destroyed in reverse, so this object
    // exists before the session opens and outlives it.
    abernyx_test::HostAccountFormats ibans;
    test::JournalSession session;
    test::ScriptedUi ui;
    CLIENT_SQUERY::sQuery q;
    int control = 0;
};

TEST_F(ConversionCheck, ASaleIsAcceptedAndCompletedForTheBank) {
    ASSERT_EQ(1, Run()) << Messages(ui);
    EXPECT_TRUE(ui.messages().empty()) << Messages(ui);
    EXPECT_EQ("ПЛАТЕЖНОЕ ПОРУЧЕНИЕ", Param("NPI"));
    EXPECT_EQ("0401600031", Param("CPI"));
    EXPECT_EQ("4", Param("Version"));
    EXPECT_EQ("3", Param("K_O"));
    EXPECT_EQ("USD", Param("ISO"));
    EXPECT_EQ("ДОЛЛАР США", Param("ISON"));
    EXPECT_EQ("БЕЛОРУССКИЙ РУБЛЬ", Param("CurrConvN"));
    EXPECT_EQ("С ПРОДАЖЕЙ", Param("N_O"));
    EXPECT_EQ("ПО КУРСУ БИРЖИ.", Param("EX_RULE"));
    // A result of 0 from find means the amount in words starts with this text; what follows it is
    // left open.
    EXPECT_EQ(0u, Param("040").find("ОДНА ТЫСЯЧА")) << Param("040");
    // Built when the order came without it, byte for byte as the form builds it.
    SetParam(q, "ABW", "");
    // The stock rate order has no numeric rate. It passed above because it brought its own ABW
    // text; once that is emptied, the missing rate is refused with -1.
    ASSERT_EQ(-1, Run()) << "a rate of 0 needs the wording of its basis";
    // With the stock basis switched off and a rate given, the sentence can be built. The rate 2.95
    // appears in it padded to four decimals, as 2.9500.
    SetParam(q, "IsStockRate", "0");
    SetParam(q, "Course", "2.95");
    ASSERT_EQ(1, Run()) << Messages(ui);
    EXPECT_EQ(
        "1000.00 USD (ОДНА ТЫСЯЧА ДОЛЛАРОВ США, 00 ЦЕНТОВ) ПРОДАЖА ЗА БЕЛОРУССКИЙ РУБЛЬ. КУРС ПРОДАЖИ ЗА 1 "
        "ЕДИНИЦ(У) 2.9500",
        Param("ABW"));
    EXPECT_EQ("X", Param("X"));
    EXPECT_EQ("", Param("Y"));
    EXPECT_EQ("1", Param("RAS_PER"));
    EXPECT_EQ("X", Param("C1"));
    EXPECT_EQ("", Param("C2"));
    EXPECT_EQ("1", Param("IsMFO2"));
    // Stays empty because this sale has none of the operation details; the test of deal passports
    // below sets them and gets a filled value.
    EXPECT_EQ("", Param("PltDetail"));
    EXPECT_EQ("", Param("OPlt"));
}

// Two kinds of refusal are told apart. A result of -1 goes with the collected list under the
// heading about fields not filled in, and -11 with a message about one parameter. Positions in
// messages count from one: in "7.1" the point is at 2, in "1234.56" at 5. An amount of 0.004 is
// less than half a kopeck and counts as not filled, and CurrConv 840 makes both currencies the
// dollar.
TEST_F(ConversionCheck, RefusalsNameTheFaultAndItsControl) {
    const struct {
        const char* name;
        const char* value;
        long result;
        int control;
        const char* message; // the start of the last message shown
    } cases[] = {
        {"N_plt", "", -11, 1008, "Параметр \"Номер платежного поручения\" (N_plt) не задан"},
        {"N_plt", "0", -11, 1008, "Параметр \"Номер платежного поручения\" (N_plt) не задан"},
        {"N_plt", "7.1", -11, 1008,
         "Параметр \"Номер платежного поручения\" (N_plt) содержит недопустимый символ '.' (позиция 2)"},
        {"MFO1", "NONEBY2X", -11, 0,
         "Значение параметра \"Код банка плательщика\"(MFO1) NONEBY2X не найдено"},
        {"Acc", "", -11, 0, "Не заполнен счет по дебету (отправителя)!"},
        {"Acc", "BY12DEMO30120012345678910840", -11, 0, "Счет по дебету (отправителя) задан неверно"},
        // A negative amount is no payment: refused, not only a zero one.
        {"004", "-5.00", -1, 0,
         "Не заполнены или неверно заполнены следующие поля: \r\n\r\n - Сумма не может быть отрицательной "
         "(параметр 004)"},
        {"004", "0.004", -1, 0,
         "Не заполнены или неверно заполнены следующие поля: \r\n\r\n - Не заполнена ни одна из сумм"},
        {"AmConv", "10.00", -1, 0,
         "Не заполнены или неверно заполнены следующие поля: \r\n\r\n - Необходимо заполнить только одну "
         "сумму"},
        {"CurrConv", "840", -1, 0,
         "Не заполнены или неверно заполнены следующие поля: \r\n\r\n - Неверно заданы валюты"},
        {"KorName", "", -1, 0,
         "Не заполнены или неверно заполнены следующие поля: \r\n\r\n - Бенефициар (параметр KorName)"},
        {"ABW", "", -1, 0,
         "Не заполнены или неверно заполнены следующие поля: \r\n\r\n - Курс конверсии (параметр Course)"},
        {"026", "999", -11, 0,
         "Для параметра \"Код валюты\" (026) задан код валюты 999, которого нет в аналитике 4."},
        {"KodTNVED", "1234.56", -11, -1,
         "Параметр \"Коды ТН ВЭД\" (KodTNVED) содержит недопустимый символ '.' (позиция 5)"},
        {"AccComm", "BY00DEMO0000", -11, 0, "Счет списания комиссии задан неверно"},
        {"_Table", "DatePP=31.02.2017~NumPP1=1~NumPP2=2~NumPP3=~SumPP=1.00~", -11, 0,
         "Неверный формат даты в списке дат и номеров паспорта сделки (_Table)"},
        {"_Table", "DatePP=01.02.2017~NumPP1=1~NumPP2=2~NumPP3=~SumPP=-5~", -11, 0,
         "Неверный формат суммы в списке дат и номеров паспорта сделки (_Table): -5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        // Each case needs a new order, as the previous one left its faulty value in q and the
        // check may have completed other parameters.
        q = MakeSale();
        SetParam(q, c.name, c.value);
        EXPECT_EQ(c.result, Run());
        // Run sets the control to 0 beforehand, so a 0 in the table stands for a refusal that
        // points at no control of the form.
        EXPECT_EQ(c.control, control);
        // Only the beginning is compared, so the rest of a long message may change without
        // touching the table.
        EXPECT_EQ(0u, LastMessage().find(c.message)) << Cp1251ToUtf8(LastMessage());
    }
}

TEST_F(ConversionCheck, TheExecutionDateLiesWithinTenDaysOfTheDocument) {
    // The offsets are counted from Today(), so the expected results hold only while MakeSale dates
    // its order the same day.
    const Date today(Today().c_str(), DATE_DDMMYYYY);
    const struct {
        long days;
        long result;
    } cases[] = {{0, 1}, {10, 1}, {11, -11}, {-1, -11}};
    // Both ends of the period are allowed: the day itself and the tenth day pass, the eleventh day
    // and the day before are refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.days);
        q = MakeSale();
        char text[Date::StrSize];
        (today + c.days).ToStr(text, DATE_DDMMYYYY);
        SetParam(q, "SrokPlt", text);
        EXPECT_EQ(c.result, Run()) << Messages(ui);
        // The control is compared only on refusal; an accepted order has none to point at.
        if (c.result != 1) {
            EXPECT_EQ(1015, control);
        }
    }
}

TEST_F(ConversionCheck, ABeneficiaryAccountWithForbiddenCharactersIsCleanedOnlyWhenTheUserAgrees) {
    // Three unwanted characters are put before a good account: two small Latin letters and a
    // blank. The question names the first of them, 'a', and one agreement removes all three.
    SetParam(q, "KorAcc", std::string("ab ").append(kPayerAcc).c_str());
    std::vector<std::string> asked;
    // The handler captures this variable by reference, so assigning to it later changes the answer
    // to the next question without installing a new handler.
    int answer = IDNO;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
        asked.push_back(d.text(IDC_CHECKMESSAGEBOX_TEXT).GetString());
        d.click(answer);
    });
    // After No the order is refused and the account left as it was, which is why the second Run
    // has to ask again. The count of two over both runs shows that a single question is asked per
    // run.
    EXPECT_EQ(-11, Run());
    ASSERT_EQ(1u, asked.size());
    EXPECT_NE(std::string::npos, asked[0].find("содержит недопустимый символ 'a'")) << Cp1251ToUtf8(asked[0]);
    answer = IDYES;
    EXPECT_EQ(1, Run()) << Messages(ui);
    EXPECT_EQ(2u, asked.size());
    EXPECT_EQ(kPayerAcc, Param("KorAcc"));
}

TEST_F(ConversionCheck, DealPassportsAndPaymentDetailsAreWrittenForThePrint) {
    // Rows are separated by a line break and fields by a tilde. The first row, with both halves of
    // the number, becomes "01.02.2017 N 123/45".
    SetParam(q, "_Table",
             "DatePP=01.02.2017~NumPP1=123~NumPP2=45~NumPP3=~SumPP=100.00~\r\n"
             "DatePP=03.04.2018~NumPP1=~NumPP2=~NumPP3=77~SumPP=5.00~");
    SetParam(q, "PN1", "12");
    SetParam(q, "PN2", "34");
    // The order's own passport date comes as six digits, so 150317 is written as 15.03.2017.
    // PSPField puts this passport first and then the rows of the table, joined by "; ", whereas
    // PSPField2 holds the table rows alone.
    SetParam(q, "PSPDate", "150317");
    SetParam(q, "CO", "2101");
    SetParam(q, "PCurr", "840");
    // The two-digit country code is padded to three digits in PltDetail, 76 to 076. The positions
    // whose parameters are not set are written as X, so the number of parts stays the same.
    SetParam(q, "PCC", "76");
    ASSERT_EQ(1, Run()) << Messages(ui);
    EXPECT_EQ("01.02.2017 N 123/45; 03.04.201877", Param("PSPField2"));
    EXPECT_EQ("15.03.2017 N 12/34; 01.02.2017 N 123/45; 03.04.201877", Param("PSPField"));
    EXPECT_EQ("2101-840-X-X-076", Param("PltDetail"));
    // The passports are still in the order at this point. The mark takes precedence, and the fixed
    // sentence replaces their list in PSPField.
    SetParam(q, "PSPNoReg", "1");
    ASSERT_EQ(1, Run());
    EXPECT_EQ("РЕГИСТРАЦИЯ СДЕЛКИ НЕ ТРЕБУЕТСЯ", Param("PSPField"));
}

// The codes are compared with case: "our" is not taken for "OUR", gets no mark and an empty
// RAS_PER, and causes a message. The result is still 1, so a caller cannot learn of the unknown
// code from the return value.
TEST_F(ConversionCheck, ChargesOtherThanTheThreeCodesAreToldButDoNotRefuse) {
    const struct {
        const char* e;
        const char* x;
        const char* y;
        const char* z;
        const char* code;
        bool told;
    } cases[] = {{"OUR", "X", "", "", "1", false},
                 {"BEN", "", "X", "", "2", false},
                 {"SHA", "", "", "X", "3", false},
                 {"our", "", "", "", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e);
        q = MakeSale();
        SetParam(q, "E", c.e);
        EXPECT_EQ(1, Run());
        EXPECT_EQ(c.x, Param("X"));
        EXPECT_EQ(c.y, Param("Y"));
        EXPECT_EQ(c.z, Param("Z"));
        EXPECT_EQ(c.code, Param("RAS_PER"));
        // Compares in both directions: the unknown code must cause a message, and the three known
        // ones must cause none.
        EXPECT_EQ(c.told, !ui.messages().empty());
    }
}

TEST_F(ConversionCheck, NothingIsAcceptedWithoutTheCheckLibraryOrItsCheck) {
    // The test replaces this file while it runs and expects a different outcome after each change,
    // so the external check must look at the file anew on every call and not keep a library loaded
    // earlier.
    const std::string library = orn::path::NativeString(session.installation().path("Kestlewin.so"));
    {
        // The library's own check: version 4 is checked and passes.
        auto sale = MakeSale();
        // The order is completed first and then handed to the external check in the same variable.
        // It is a separate one, so q remains as the constructor made it. The entry argument is 0
        // here, unlike the default of Run.
        int c = 0;
        ASSERT_EQ(1, lindoval::CheckConversionOrder(sale, nullptr, &c, 0));
        EXPECT_EQ(1, lindoval::CheckQueryExternal(sale, nullptr)) << Messages(ui);
    }
    // A library without its check.
    std::filesystem::remove(library);
    // A module of the program folder's kind that has no check (a plug-in of
    // Res would look for its libraries above the folder, and is refused).
    std::filesystem::copy_file(std::string(std::getenv("ORN_TEST_BIN")) + "/../testfixtures/OrnTestModule.so",
                               library);
    ui.clearMessages();
    EXPECT_NE(1, lindoval::CheckQueryExternal(q, nullptr));
    // One message has to carry both facts, the function that was not found and the consequence for
    // the document.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(std::string::npos, LastMessage().find("не найдена функция Kestlewin"))
        << Cp1251ToUtf8(LastMessage());
    EXPECT_NE(std::string::npos, LastMessage().find("не может быть сохранен без проверки"))
        << Cp1251ToUtf8(LastMessage());
    // No library at all.
    std::filesystem::remove(library);
    ui.clearMessages();
    EXPECT_NE(1, lindoval::CheckQueryExternal(q, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(std::string::npos, LastMessage().find("Не могу загрузить модуль проверки параметров"))
        << Cp1251ToUtf8(LastMessage());
}

TEST_F(ConversionCheck, EditionOneSendsToANonResidentBankOnlyWithTheEnglishPurpose) {
    // The edition is recognised from the bank name in the passport, so the name must be set before
    // the loop.
    std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "ОАО %s",
                  abernyx_test::EditionName(1));
    // The first case alone is refused: a foreign BIC, with US as its country letters, no English
    // purpose and state 17. Each of the others changes one of these conditions, and that is enough
    // to let the order through.
    const struct {
        const char* mfo2;
        const char* latin;
        int state;
        int allowed;
    } cases[] = {{"CHASUS33", "", 17, 0},
                 {"044525225", "", 17, 1},
                 {"CHASUS33", "PAYMENT", 17, 1},
                 {"CHASUS33", "", 16, 1},
                 {kBic, "", 17, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mfo2) + "/" + c.latin);
        q = MakeSale();
        SetParam(q, "MFO2", c.mfo2);
        SetParam(q, "NaznTextLat", c.latin);
        q.Err.ErrorText.Empty();
        EXPECT_EQ(c.allowed, lindoval::PrefStateConversion(q, c.state));
        // The text must name the non-resident bank when the order is refused and must not when it
        // is allowed. Emptying ErrorText before the call keeps an older text from counting.
        EXPECT_EQ(c.allowed == 0, q.Err.ErrorText.Find("банк-нерезидент") >= 0);
    }
}

// An imported order of an entrepreneur without the identity document: one
// question lists what is missing, "Yes" takes it from the organisation's
// settings, and the document's type must be one of the directory's.
TEST_F(ConversionCheck, AnImportedEntrepreneursOrderTakesTheDocumentFromTheSettings) {
    // The values can be followed into the order: setting 17 comes back as PassN, and setting 11,
    // stored in small letters, as PassDep in capitals.
    SetBankSetting(16, "9", MainConnection);
    SetBankSetting(17, "MP1234567", MainConnection);
    SetBankSetting(18, "01.02.2010", MainConnection);
    SetBankSetting(11, "ровд", MainConnection);
    SetBankSetting(19, "1234567A001PB1", MainConnection);
    SetParam(q, "IsFiz", "1");
    std::vector<std::string> asked;
    // Replaces the fixture's handler: questions with Yes and No buttons are agreed to and other
    // messages confirmed, and the texts are kept in the order shown.
    ui.onMessage([&](const test::MessageRecord& m) {
        asked.push_back(m.text.GetString());
        return m.buttons() == MB_YESNO ? IDYES : IDOK;
    });
    // Two boxes are expected from this call: the question with the list of missing parameters,
    // then the refusal because the document type is not in directory 480.
    EXPECT_EQ(-11, lindoval::CheckConversionOrder(q, nullptr, &control, 1));
    ASSERT_EQ(2u, asked.size());
    EXPECT_EQ(0u, asked[0].find("Не заданы следующие параметры для ИП:\n - Адрес плательщика (NameAdr)\n"))
        << Cp1251ToUtf8(asked[0]);
    EXPECT_NE(std::string::npos, asked[1].find("не найдено в справочнике 480")) << Cp1251ToUtf8(asked[1]);
    EXPECT_EQ(1129, control);
    // The values taken from the settings stay in the order although it was refused.
    EXPECT_EQ("MP1234567", Param("PassN"));
    EXPECT_EQ("РОВД", Param("PassDep"));
    EXPECT_EQ("Г. МИНСК, УЛ. ПРИМЕРНАЯ, 10", Param("NameAdr"));
    // With a type of the directory the order passes, marked as carrying the document.
    SetParam(q, "PassT", "3");
    asked.clear();
    EXPECT_EQ(1, Run()) << Messages(ui);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ("DOC", Param("DOC"));
}

} // namespace
} // namespace lindoval_test
