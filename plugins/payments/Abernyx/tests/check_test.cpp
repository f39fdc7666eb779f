// The payment order check as CheckQuery and the form's OK run it: refusals
// with their messages, values normalised in place, and the switch that turns
// checking off.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "core/carbonel/iban.h"
#include "core/tevrand/checkmsgbox.h"
#include "orderfixture.h"
#include "passport.h"
#include "paycheck_order.h"

using namespace abernyx_test;

namespace {

// Puts the check behind one call and keeps the control and page it reports, so that tests can look
// at the result, the messages, the changed parameters and the focus after it.
class OrderCheck : public OrderFixture {
protected:
    // The defaults make the call an import or export one. The test of the salary list link passes
    // 9 and 0 instead, to check as the form does.
    long Check(long formQueryType = 0, long fromExport = 1) {
        // Both are reset because several tests check more than once, and a value left by an
        // earlier call could satisfy a later assertion. Page -1 differs from page 0, which one of
        // the tests expects.
        focusControl = 0;
        focusPage = -1;
        return abernyx::CheckQueryInternal(&q, nullptr, focusControl, focusPage, formQueryType, fromExport);
    }
    long focusControl = 0, focusPage = -1;
};

// The fixture's order has to pass as it stands, because the refusals below are made by changing a
// few of its parameters. If this test fails, the results of the others say little.
TEST_F(OrderCheck, AValidOrderPassesAndIsCompleted) {
    // The two account constants are validated on their own first. A wrong check number in them
    // stops the test here instead of looking like a refusal of the order.
    IBAN payer(kPayerAcc);
    ASSERT_TRUE(payer.IsValid(1)) << payer.ErrorCode();
    ASSERT_TRUE(IBAN(kPayeeAcc).IsValid(1));
    EXPECT_EQ(1, Check()) << LastMessage();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ("933", Param("ISO"));
    EXPECT_EQ("ПЛАТЕЖНОЕ ПОРУЧЕНИЕ", Param("NPI"));
    EXPECT_EQ("0401600036", Param("CPI"));
    EXPECT_EQ("БЕЛОРУССКИЙ РУБЛЬ", Param("ISON"));
    EXPECT_EQ("1", Param("Version"));
}

// One refusal: the edition to run in, the parameters to change in the fixture's order, and the
// message that must follow.
struct Case {
    const char* what;
    int edition;
    std::vector<std::pair<const char*, const char*>> set;
    // Removing a parameter is not the same as setting it to an empty text. The cases for ISO and
    // OchPlat need the parameter to be absent.
    std::vector<const char*> remove;
    // Only the beginning of the expected message. A case may stop where the text goes on with a
    // list or with the order's number, as the one for the charges stops after the colon.
    const char* message;
    // The control expected to take the focus. 0 means that the case makes no statement about it,
    // not that the check must report 0.
    long focus;
};

// A new row should break just the rule it names, since the message of the last box is what gets
// compared. Limits are worth a row on the refused side: a term of 12.03 for an order of 01.03 is
// 11 days on, one more than allowed, and its accepted neighbour of 11.03 has a test further down.
const Case kCases[] = {
    {"a point in the number",
     0,
     {{"N_plt", "12.3"}},
     {},
     "Параметр \"Номер платежного поручения\" (N_plt) содержит недопустимый символ '.' (позиция 3)",
     1008},
    {"a number of zeros",
     0,
     {{"N_plt", "000 "}},
     {},
     "Номер платежной инструкции не может состоять целиком из символов 0!",
     0},
    {"an empty urgent flag",
     0,
     {{"IsQuick", ""}},
     {},
     "Значение параметра 'IsQuick' (Срочно) должно содержать одно из значений: 0 или 1.\r\n\r\nПлатежное "
     "поручение № 12",
     0},
    {"no payer account", 0, {{"Acc", ""}}, {}, "Не заполнен счет по дебету (отправителя)!", 0},
    {"a payer account with a wrong check",
     0,
     {{"Acc", "BY72DEMO30120012345678900933"}},
     {},
     "Счет по дебету (отправителя) задан неверно",
     0},
    {"a payee account of another bank",
     0,
     {{"KorAcc", "BY50OTHR30120000000000000933"}},
     {},
     "Счет по кредиту (получателя) не соответствует выбранному банку!",
     0},
    {"no currency parameter", 0, {}, {"ISO"}, "Значение параметра 'ISO' (Код валюты) должно быть 933.", 0},
    {"a negative amount", 0, {{"004", "-100.00"}}, {}, "Необходимо заполнить поле Сумма.", 1009},
    {"a zero amount", 0, {{"004", "0.00"}}, {}, "Необходимо заполнить поле Сумма.", 1009},
    {"an amount that cannot be read", 0, {{"004", "сто"}}, {}, "Необходимо заполнить поле Сумма.", 1009},
    {"a purpose of signs only",
     0,
     {{"NaznText", "###"}},
     {},
     "Назначение платежа должно быть и недолжно состоять из одних пробелов!",
     0},
    {"a payee name of blanks", 0, {{"KorName", "   "}}, {}, "Не заполнено наименование получателя!", 0},
    {"edition 1: budget payee without UNP",
     1,
     {{"KorAcc", kTreasuryAcc}, {"UNNRec", "0"}, {"Plat1", "101"}},
     {},
     "При данном балансовом счете по кредиту необходимо обязательно ввести УНП получателя (UNNRec).",
     0},
    {"edition 7: budget payee without UNP",
     7,
     {{"KorAcc", kTreasuryAcc}, {"UNNRec", ""}},
     {},
     "При данном балансовом счете по кредиту необходимо обязательно ввести УНП получателя (UNNRec).",
     1018},
    {"edition 8: a current account without UNP",
     8,
     {{"UNNRec", ""}},
     {},
     "При данном балансовом счете по кредиту необходимо обязательно ввести УНП получателя.",
     0},
    {"an unknown payer bank",
     0,
     {{"MFO1", "NONEBY2X"}},
     {},
     "Счет по дебету (отправителя) не соответствует выбранному банку!",
     0},
    {"a sequence of one digit not in the dictionary",
     0,
     {{"OchPlat", "40"}},
     {},
     "Параметр \"Очередность платежа\" (OchPlat) заполнен неверно.\r\nУказанное значение не найдено в "
     "справочнике 900.",
     0},
    {"a sequence with a letter",
     0,
     {{"OchPlat", "0A"}},
     {},
     "Параметр \"Очередность платежа\" (OchPlat) не содержит 2 цифровых символа.",
     0},
    {"no sequence",
     0,
     {},
     {"OchPlat"},
     "Длина значения параметра \"Очередность платежа\" (OchPlat) не соответствует ограничению в 2 символа.",
     0},
    {"a budget payment without a code",
     0,
     {{"KorAcc", kTreasuryAcc}, {"Plat1", "0"}},
     {},
     "В налоговом платеже не указан код платежа в бюджет.",
     0},
    {"an unknown budget code",
     0,
     {{"KorAcc", kLocalBudgetAcc}, {"Plat1", "19999"}},
     {},
     "Неверный КОД ПЛАТЕЖА В БЮДЖЕТ!",
     0},
    {"lower-case charges",
     0,
     {{"E", "sha"}, {"X", ""}, {"Y", ""}, {"Z", ""}, {"RAS_PER", ""}},
     {},
     "Значение параметра \"Расходы по переводу\" (E) должно быть:",
     0},
    {"a payment term before the date",
     0,
     {{"DatePlt", "01.03.2017"}, {"SrokPlt", "28.02.2017"}},
     {},
     "Дата в параметре \"Дата исполнения\" (SrokPlt) не должна быть меньше, чем в параметре \"Дата "
     "платежного поручения\" (DatePlt).",
     0},
    {"a payment term 11 days on",
     0,
     {{"DatePlt", "01.03.2017"}, {"SrokPlt", "12.03.2017"}},
     {},
     "Дата в параметре \"Дата исполнения\" (SrokPlt) не должна превосходить 10 дней от даты платежа.",
     0},
    {"a non-resident without bank code",
     0,
     {{"KorAcc", kNonResidentAcc}},
     {},
     "В платежах на нерезидента необходимо заполнить поле 'Код банка получателя'!",
     0},
    {"an unknown identity document type",
     0,
     {{"PassT", "77"}},
     {},
     "Параметр \"Тип документа, удостоверяющего личность\" (PassT) заполнен неверно.",
     0},
    {"edition 15 without overdraft",
     15,
     {},
     {},
     "Параметр \"OverDraft\" (В счет овердрафта) не задан либо выбрано некорректное значение. Платежное "
     "поручение № 12.",
     0},
    {"a commission account with a wrong check",
     0,
     {{"AccComm", "BY72DEMO30120012345678900933"}},
     {},
     "Счет списания комиссии задан неверно",
     0},
};

// GoogleTest finds this overload by the argument's namespace and prints the case by its
// description. Without it a failing parameter would be shown as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// Joins the fixture with a table row, so that every row runs as a test of its own on a newly
// constructed fixture object.
class OrderCheckCases : public OrderCheck, public testing::WithParamInterface<Case> {};

TEST_P(OrderCheckCases, IsRefusedWithItsMessage) {
    const Case& c = GetParam();
    SetEdition(c.edition);
    for (const auto& [name, value] : c.set)
        Set({{name, value}});
    for (const char* name : c.remove)
        Remove(name);
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check()) << c.what;
    // Stops the case when nothing was shown, because the comparison below needs a last message to
    // be meaningful.
    ASSERT_FALSE(ui.messages().empty()) << c.what;
    // rfind with position 0 can match only at the very start, which makes it a test for a prefix.
    EXPECT_EQ(0u, LastMessage().rfind(c.message, 0)) << c.what << "\n" << Cp1251ToUtf8(LastMessage());
    if (c.focus) {
        EXPECT_EQ(c.focus, focusControl) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, OrderCheckCases, testing::ValuesIn(kCases));

// A budget code the directory cannot be asked about is not taken as known.
TEST_F(OrderCheck, ABudgetCodeThatCannotBeCheckedIsRefused) {
    // The table above refuses the same account and code as unknown. Here the directory's table is
    // dropped, so the look-up itself fails and the outcome must still be a refusal.
    Set({{"KorAcc", kLocalBudgetAcc}, {"Plat1", "19999"}});
    MainConnection->SetLangCmd("DROP TABLE BudgetPayCodes");
    ASSERT_EQ(1, MainConnection->ExecProc());
    // Answers OK to however many boxes come up, so that their number can be counted after the
    // check.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check());
    EXPECT_EQ(1u, ui.messages().size()) << "the failure is shown once";
}

TEST_F(OrderCheck, MessagesNameTheOrderOnlyAfterItsNumberWasRead) {
    // "N_plt" comes after the refused value: no number line yet.
    Remove("N_plt");
    // The bad value goes to the front of the list, ahead of N_plt, so the check meets it before it
    // knows the order's number.
    q.InputParams.insert(q.InputParams.begin(), sInputParam(0, 0, "IsQuick", "2"));
    Set({{"N_plt", "77"}});
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check());
    EXPECT_EQ(std::string::npos, LastMessage().find("Платежное поручение №"));
    // After it: the number line ends the message.
    ui.clearMessages();
    Set({{"IsQuick", "0"}, {"Acc", ""}});
    // The entry put in front has served its purpose and is taken out. What gets refused now is the
    // empty Acc, and by then the number has been read.
    q.InputParams.erase(q.InputParams.begin());
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check());
    EXPECT_NE(std::string::npos, LastMessage().find("\r\n\r\nПлатежное поручение № 77"));
}

// Covers many independent rewrites with a single passing check. The check changes the order in
// place, so the results are read back from the same parameters that were set.
TEST_F(OrderCheck, NormalisesWhatItReads) {
    Set({{"OchPlat", "5"},
         {"BankNR", "ab-CD 12"},
         {"KorName", "ООО «РОМАШКА»"},
         {"CBU", "X"},
         {"DOC", "Y"},
         {"E", "SHA"},
         {"X", "X"},
         {"Y", "X"},
         {"Z", ""},
         {"RAS_PER", ""},
         {"PSPField", "old"},
         {"PN1", "12"},
         {"PN2", "345"},
         {"PSPDate", "050617"},
         {"PltDetail", "old"},
         {"CO", "21"},
         {"PDC", "7"}});
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    // A single digit is padded with a zero on the left, from "5" to "05", rather than refused for
    // its length.
    EXPECT_EQ("05", Param("OchPlat"));
    // Lower-case letters are dropped, not turned into capitals: of "ab-CD 12" the "ab", the hyphen
    // and the space go, and "CD12" remains.
    EXPECT_EQ("CD12", Param("BankNR"));
    // Each angle quote becomes a space instead of vanishing, hence the two spaces in the middle
    // and the one at the end.
    EXPECT_EQ("ООО  РОМАШКА ", Param("KorName"));
    EXPECT_EQ("", Param("CBU"));
    EXPECT_EQ("", Param("DOC"));
    // The order came with E at SHA but with marks in both X and Y and none in Z. After the check
    // the marks agree with SHA: X and Y are empty, Z is marked and RAS_PER is 3.
    EXPECT_EQ("", Param("X"));
    EXPECT_EQ("", Param("Y"));
    EXPECT_EQ("X", Param("Z"));
    EXPECT_EQ("3", Param("RAS_PER"));
    // The expected date is written in the program's current format, so the test does not depend on
    // one layout. The six digits 050617 are read as 5 June 2017, and the previous text of PSPField
    // is replaced.
    char june5[Date::StrSize];
    Date(5, 6, 2017).ToStr(june5, Date::GetFormat());
    EXPECT_EQ(std::string("N 12/345 ") + june5, Param("PSPField"));
    // Built anew over the old text: 21 comes from CO, and the 7 of PDC is padded to three digits.
    // The remaining places hold X.
    EXPECT_EQ("21-X-007-X-X", Param("PltDetail"));
    // The number depends on what the order holds: the unchanged order in the first test gets
    // 0401600036.
    EXPECT_EQ("0401600031", Param("CPI"));
}

TEST_F(OrderCheck, TermAtTenDaysPassesAndEditionsThatDropTheTermEmptyIt) {
    // From 01.03 to 11.03 is exactly 10 days, the longest term that still passes.
    Set({{"DatePlt", "01.03.2017"}, {"SrokPlt", "11.03.2017"}});
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    SetEdition(12);
    // This term lies before the order's date, which edition 0 refuses. Edition 12 empties the
    // parameter and accepts the order.
    Set({{"SrokPlt", "28.02.2017"}});
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ("", Param("SrokPlt"));
}

// Edition 7 asks before it keeps a payment term; ticking "for all documents"
// repeats the answer from then on without asking.
TEST_F(OrderCheck, EditionSevenAsksAboutAPaymentTermAndCanRememberTheAnswer) {
    SetEdition(7);
    Set({{"DatePlt", "01.03.2017"}, {"SrokPlt", "05.03.2017"}});
    // The answers in the order of the checks below: Cancel refuses the order and keeps the term,
    // Yes keeps it and passes, No empties it and passes. The tick comes with the No, so that is
    // the answer to be repeated.
    const std::pair<int, bool> answers[] = {{IDCANCEL, false}, {IDYES, false}, {IDNO, true}};
    size_t asked = 0;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& box) {
        // A fourth question would read past the array. The assertion fails the test and leaves the
        // handler before that happens.
        ASSERT_LT(asked, std::size(answers));
        EXPECT_NE(std::string::npos,
                  std::string(box.text(IDC_CHECKMESSAGEBOX_TEXT).GetString()).find("'05.03.2017'"));
        const auto [button, tick] = answers[asked++];
        if (tick) box.check(IDC_CHECKMESSAGEBOX_CHECK);
        box.click(button);
    });
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check());
    EXPECT_EQ("05.03.2017", Param("SrokPlt"));
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ("05.03.2017", Param("SrokPlt"));
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ("", Param("SrokPlt"));
    // The remembered No has emptied the term, so it is put back for one more check. It is emptied
    // again with no dialog, and the count stays at 3.
    Set({{"SrokPlt", "05.03.2017"}});
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ("", Param("SrokPlt"));
    EXPECT_EQ(3u, asked);
}

TEST_F(OrderCheck, SwitchedOffItOnlyNormalises) {
    session.installation().writeIni("Kestlewin.ini", "Options", "Run", "0");
    // Either of these values is refused while checking is on. Here they pass without a box, yet
    // ISO and NPI are still filled in.
    Set({{"004", "-5"}, {"Acc", ""}});
    EXPECT_EQ(1, Check());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ("933", Param("ISO"));
    EXPECT_EQ("ПЛАТЕЖНОЕ ПОРУЧЕНИЕ", Param("NPI"));
}

TEST_F(OrderCheck, KeepsTheIdentificationNumbersTyped) {
    SetEdition(17);
    Set({{"PayerIDNumber", "1234567A001PB1"}, {"BenIDNumber", "7654321B002PB2"}});
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ("1234567A001PB1", Param("PayerIDNumber"));
    EXPECT_EQ("7654321B002PB2", Param("BenIDNumber"));
}

TEST_F(OrderCheck, ImportedOrdersLoseTheirSalaryListLinkButTheFormKeepsIt) {
    Set({{"RefSalaryID", "42"}});
    EXPECT_EQ(1, Check(0, 1));
    EXPECT_EQ("", Param("RefSalaryID"));
    // The first check has emptied the link, so it must be set again before the form's way of
    // checking is tried.
    Set({{"RefSalaryID", "42"}});
    EXPECT_EQ(1, Check(9, 0));
    EXPECT_EQ("42", Param("RefSalaryID"));
}

TEST_F(OrderCheck, TheLastCheckRefusesWhatItCannotRead) {
    // 31 February has the right layout but is no date. The refusal has to name the parameter, so
    // that the user can find it.
    Set({{"DatePlt", "31.02.2017"}});
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check());
    EXPECT_NE(std::string::npos, LastMessage().find("DatePlt")) << Cp1251ToUtf8(LastMessage());
}

TEST_F(OrderCheck, AnEntrepreneursLargePaymentCarriesTheIdentityDocument) {
    SetEdition(8);
    // In edition 8 the organisation's entrepreneur mark decides, not the order's.
    SetBankSetting(9, "1", MainConnection);
    // The amount is the lowest one the rule covers, 100 times 42.00. The document's texts are
    // given in small letters to show that the check turns them into capitals.
    Set({{"IsFiz", "0"},
         {"004", "4200.00"}, // 100 base values of 42.00
         {"PassT", "1"},
         {"PassN", "mp1234567"},
         {"PassDate", "01.02.2010"},
         {"PassDep", "РОВД"},
         {"PassIdent", "1234567a001pb1"},
         {"NameAdr", "Г. МИНСК"},
         {"DOC", ""}});
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ("DOC", Param("DOC"));
    EXPECT_EQ("MP1234567", Param("PassN"));
    EXPECT_EQ("", Param("NameAdr"));

    // A missing issuing body: the user declines to take it from the passport.
    Set({{"PassDep", " "}});
    ui.answer(IDNO);
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check());
    EXPECT_EQ(1178, focusControl);
    // A real page number, not the -1 that Check puts there beforehand.
    EXPECT_EQ(0, focusPage);
    EXPECT_NE(std::string::npos, LastMessage().find("- Орган, выдавший документ (PassDep)"));

    // Accepting fills it from the organisation's settings, capitals and cut to 28.
    SetBankSetting(11, "первомайский рувд г. минска, отдел 1", MainConnection);
    // Settings 16 to 19 repeat the type, number, date and personal number the order already holds.
    // Both places then describe the same document, and only the issuing body is missing from the
    // order.
    SetBankSetting(16, "1", MainConnection);
    SetBankSetting(17, "MP1234567", MainConnection);
    SetBankSetting(18, "01.02.2010", MainConnection);
    SetBankSetting(19, "1234567A001PB1", MainConnection);
    Set({{"PassDep", ""}});
    ui.answer(IDYES);
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    // The comma is the 28th character, so the department's number after it is lost.
    EXPECT_EQ("ПЕРВОМАЙСКИЙ РУВД Г. МИНСКА,", Param("PassDep"));

    // Below 100 base values nothing is asked.
    Set({{"004", "4199.99"}, {"PassDep", ""}});
    // The earlier boxes are dropped, so the empty list proves that one hundredth below the limit
    // even a missing issuing body raises no question.
    ui.clearMessages();
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    EXPECT_TRUE(ui.messages().empty());
}

// Editions 12 and 13: a large payment from an entrepreneur's account names
// the entrepreneur at the head of its purpose, taken from the organisation's
// settings when the user agrees.
TEST_F(OrderCheck, ALargeEntrepreneursPaymentNamesThePayerInItsPurpose) {
    const char* const entrepreneurAcc = "BY46DEMO30130012345678900933";
    // The rows run one after another on the same order and the same database, so the loop has to
    // set or clear everything that a row relies on.
    const struct {
        const char* what;
        int edition;
        std::vector<std::pair<int, const char*>> settings;
        const char* purpose;
        // With a base value of 42.00 the limit is 4200.00. Edition 12 asks only above it, from
        // 4200.01, whereas edition 8 in the test before acts at 4200.00 itself.
        const char* amount;
        int answer; // 0: no question expected
        long result;
        const char* message; // the start of the last box, "" none
        // In edition 12 settings 10 and 11 are put in capitals, joined by a space and enclosed in
        // DOC marks: "mp1234567" and "рувд" give "DOCMP1234567 РУВДDOC", then a space and the old
        // purpose. Edition 13 puts setting 19 in front without marks. A purpose that already
        // begins this way is left alone, and a refused order keeps its purpose.
        const char* stored;  // NaznText after the check
    } cases[] = {
        {"edition 12, no block, no passport texts",
         12,
         {},
         "ОПЛАТА",
         "4200.01",
         IDYES,
         abernyx::CHECK_REFUSED,
         "ВНИМАНИЕ! В случае платежа",
         "ОПЛАТА"},
        {"edition 12, the block taken from the settings",
         12,
         {{10, "mp1234567"}, {11, "рувд"}},
         "ОПЛАТА",
         "4200.01",
         IDYES,
         1,
         "",
         "DOCMP1234567 РУВДDOC ОПЛАТА"},
        {"edition 12, declined",
         12,
         {{10, "MP1"}},
         "ОПЛАТА",
         "4200.01",
         IDNO,
         abernyx::CHECK_REFUSED,
         "",
         "ОПЛАТА"},
        {"edition 12, a block already there",
         12,
         {},
         "DOCMP1DOC ОПЛАТА",
         "4200.01",
         0,
         1,
         "",
         "DOCMP1DOC ОПЛАТА"},
        {"edition 12, 100 base values exactly", 12, {}, "ОПЛАТА", "4200.00", 0, 1, "", "ОПЛАТА"},
        {"edition 13, the personal number put first",
         13,
         {{16, "3"}, {19, "1234567A001PB1"}},
         "ОПЛАТА",
         "5000.00",
         IDYES,
         1,
         "",
         "1234567A001PB1 ОПЛАТА"},
        {"edition 13, the number already first",
         13,
         {{16, "3"}, {19, "1234567A001PB1"}},
         "1234567A001PB1 ОПЛАТА",
         "5000.00",
         0,
         1,
         "",
         "1234567A001PB1 ОПЛАТА"},
    };
    for (const auto& c : cases) {
        // Names the row in any failure, since all rows share one test.
        SCOPED_TRACE(c.what);
        SetEdition(c.edition);
        // Settings written for an earlier row stay in the database. These four codes are the ones
        // the rows use, so they are emptied before the row's own values go in.
        for (int code : {10, 11, 16, 19})
            SetBankSetting(code, "", MainConnection);
        for (const auto& [code, text] : c.settings)
            SetBankSetting(code, text, MainConnection);
        Set({{"Acc", entrepreneurAcc}, {"NaznText", c.purpose}, {"NaznText1", ""}, {"004", c.amount}});
        ui.clearMessages();
        if (c.answer) ui.answer(c.answer);
        EXPECT_EQ(c.result, Check()) << Cp1251ToUtf8(LastMessage());
        EXPECT_EQ(0u, LastMessage().find(c.message)) << Cp1251ToUtf8(LastMessage());
        EXPECT_EQ(c.stored, Param("NaznText"));
    }
}

// A purpose longer than its two parameters hold is cut, with a warning.
TEST_F(OrderCheck, AnEntrepreneursPurposeTooLongIsCutToItsParameters) {
    SetEdition(12);
    // The first parameter is exactly full: 10 characters of block and space plus 130 letters make
    // 140. The second has 160, of which 96 remain, so 236 are kept in all.
    Set({{"Acc", "BY46DEMO30130012345678900933"},
         {"NaznText", ("DOCMP1DOC " + std::string(130, 'А')).c_str()},
         {"NaznText1", std::string(160, 'Б').c_str()},
         {"004", "5000.00"}});
    // Cutting is a warning, not a refusal, so the result is still 1.
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ(0u, LastMessage().find("Длина назначения платежа превышает допустимую")) << LastMessage();
    EXPECT_EQ(140u, Param("NaznText").size());
    EXPECT_EQ(std::string(96, 'Б'), Param("NaznText1"));
}

// Runs one statement on the main connection. A failed assertion returns from this function only:
// the test is marked as failed but its next lines still run.
void Sql(const char* text) {
    MainConnection->SetLangCmd(text);
    ASSERT_EQ(1, MainConnection->ExecProc()) << text;
}

// Switch 3 (code 571/3) open leaves the sequence unchecked; setting 27, the
// denomination date (01.07.2016 in the seed), refuses a term on or after it
// for an order dated before it, and closed it refuses nothing.
TEST_F(OrderCheck, SwitchThreeAndTheDenominationDate) {
    // 40 is not in the dictionary, so the result shows whether the sequence was looked up at all.
    Set({{"OchPlat", "40"}});
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check());
    Sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES (0, 571, "
        "3, "
        "1, 'x')");
    ui.clearMessages();
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    // Closing the switch keeps its row and clears IsOpen, which must count the same as having no
    // row.
    Sql("UPDATE AnalyticCodes SET IsOpen = 0 WHERE Task = 0 AND AnalyticType = 571 AND AnalyticCode = 3");
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check());
    EXPECT_NE(std::string::npos, LastMessage().find("справочнике 900."));

    // The term is three days after the order's date, well within the ten allowed, so the
    // denomination date is the one reason left to refuse it.
    Set({{"OchPlat", "22"}, {"DatePlt", "28.06.2016"}, {"SrokPlt", "01.07.2016"}});
    ui.clearMessages();
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check());
    EXPECT_NE(std::string::npos, LastMessage().find("превосходить дату проведения деноминации 01.07.2016."))
        << Cp1251ToUtf8(LastMessage());
    Set({{"SrokPlt", "30.06.2016"}});
    ui.clearMessages();
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    Sql("UPDATE AnalyticCodes SET IsOpen = 0 WHERE Task = 0 AND AnalyticType = 810 AND AnalyticCode = 27");
    Set({{"SrokPlt", "01.07.2016"}});
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
}

// The switches a check has read count for the next check only while nothing
// has been committed to the database: another workstation's change is seen at
// once, and so is one of the check's own connection inside its transaction,
// until it is rolled back.
TEST_F(OrderCheck, SwitchThreeChangedElsewhereOrInsideATransactionIsSeenAtOnce) {
    Set({{"OchPlat", "40"}});
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check());
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check()); // read once more as it was
    // Another workstation, a process of its own, opens the switch.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child opens its own connection, because the one inherited through fork belongs to the
    // parent. The outcome is passed back as the exit status.
    if (child == 0) {
        MarvoSql own;
        bool ok = own.CreateConnect();
        if (ok) {
            own.SetLangCmd(
                "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
                "VALUES (0, 571, 3, 1, 'x')");
            ok = own.ExecProc() == 1;
        }
        // _exit skips the exit handlers and buffered output copied from the parent, and keeps the
        // child from running on into the rest of the test.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    // Waiting for the child ensures that its insert is finished before the next check. A status
    // other than 0 would mean that the switch was never opened.
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ui.clearMessages();
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());

    // From here the change is made on the check's own connection and not committed, so noticing
    // commits alone would miss it.
    Sql("begin transaction SWITCH");
    Sql("UPDATE AnalyticCodes SET IsOpen = 0 WHERE Task = 0 AND AnalyticType = 571 AND AnalyticCode = 3");
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check());
    Sql("rollback transaction SWITCH");
    ui.clearMessages();
    // The rollback brings back the open switch the other process stored, so the order passes
    // again.
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
}

TEST_F(OrderCheck, TheTreasuryDirectoryNamesThePayeeAndItsCodes) {
    Sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES (0, 571, "
        "18, 1, 'x')");
    // In this account 3602 and then 90 follow the bank's letters. The row added later to
    // BudgetPayCodeAccounts lists code 101 for just these two values.
    Sql("INSERT INTO BudgetPayees(Account, CurrCode, BankBIC, UNP, Name) VALUES "
        "('BY92DEMO36029000000000000933', 933, "
        "'DEMOBY2X', '190000033', 'TREASURY')");
    Set({{"KorAcc", kTreasuryAcc}, {"Plat1", "101"}});
    // Another name in the directory: the user takes it, then the code does not fit the account.
    ui.answer(IDOK);
    EXPECT_EQ(abernyx::CHECK_REFUSED, Check());
    // The name the user accepted stays in the order even though the check goes on to refuse it.
    // The next check therefore finds the names equal and has nothing to ask.
    EXPECT_EQ("TREASURY", Param("KorName"));
    EXPECT_EQ(1025, focusControl);
    EXPECT_NE(std::string::npos, LastMessage().find("типа клиента казначейства"));
    // With the code listed for the account the order passes.
    Sql("INSERT INTO BudgetPayCodeAccounts(Code, AccBalance, AccClient) VALUES ('101', 3602, '90')");
    ui.clearMessages();
    EXPECT_EQ(1, Check()) << Cp1251ToUtf8(LastMessage());
    EXPECT_TRUE(ui.messages().empty());
    // Declining the directory's name ends the check with -1.
    Set({{"KorName", "ДРУГОЙ"}});
    // Cancelling gives CHECK_DECLINED rather than CHECK_REFUSED, so a caller can tell the user's
    // own choice from a broken rule.
    ui.answer(IDCANCEL);
    EXPECT_EQ(abernyx::CHECK_DECLINED, Check());
    // An account the directory does not hold: a warning and -1.
    Set({{"KorAcc", kLocalBudgetAcc}});
    EXPECT_EQ(abernyx::CHECK_DECLINED, Check());
    EXPECT_NE(std::string::npos, LastMessage().find("местных бюджетов"));
}

} // namespace
