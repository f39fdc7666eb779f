// The cash balance limit application: its check on the record alone, rule by
// rule with the control it names, and the values it derives for print; then
// the application as a user works with it from the journal: opened through
// New with the plug-in loaded by name, typed key by key, refused and mended,
// stored, found in the journal's grid and printed to a file.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../cashlimitcheck.h"
#include "core/ostrevan/bankdict.h"
#include "entrypoints.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "plugins/requests/tests/datekeystest.h"
#include "plugins/requests/tests/querytesthelp.h"
#include "sessionstart.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;

// Computed at run time because the check refuses a period that is not current, so a fixed year
// would break the tests at the next New Year.
CString ThisYear() {
    CString s;
    s.Format("%ld", Date().GetYear());
    return s;
}

// A missing parameter gives an empty string, just as an empty one does, so a comparison with ""
// does not prove that the parameter exists.
std::string Param(const sQuery& q, const char* name) {
    std::string value;
    for (const sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) value = p.Value.GetString();
    return value;
}

// Changes only parameters already in the record. A name that is not there is passed over silently,
// so a misspelt one in a table below would leave the valid value in place.
void SetValue(sQuery& q, const char* name, const char* value) {
    for (sInputParam& p : q.InputParams)
        if (!std::strcmp(p.Name, name)) p.Value = value;
}

class CashLimit : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        // The check looks bank codes up in this dictionary, and the tests rely on both a hit (795)
        // and a miss (NOSUCHBIC). The base SetUp runs first because the loading uses the main
        // connection.
        CBankDict::InitDictionary(MainConnection);
        InstallIbanSetup();
    }
    // An application that passes: delivered to the bank's desk at 10:00,
    // a limit of 1000 dollars, two balance accounts.
    sQuery Valid() {
        sQuery q;
        q.QueryType = zendaril::kQueryType;
        // Creates the parameter list of this application type. It has to come before the values,
        // since SetValue adds no names.
        q.SetParams(requests::TypeParams(zendaril::kQueryType));
        // A record with just enough filled in to pass, so that a test can spoil one thing and know
        // what caused the refusal. The permit number matters more than it seems: once it is
        // emptied, the check asks for a document date, which is not given here.
        const struct {
            const char* name;
            CString value;
        } values[] = {{"PeriodRequest", ThisYear()},    {"OrganizationName", "ООО Демо"},
                      {"WorkTimeBeginH", "08"},          {"WorkTimeBeginM", "05"},
                      {"WorkTimeEndH", "18"},            {"WorkTimeEndM", "00"},
                      {"ColWorkDays", "22"},             {"PhoneNumber", "+ 375 172000000"},
                      {"PassGain5", "1"},                {"PassGain4", "0"},
                      {"TimeGainH5", "10"},              {"TimeGainM5", "00"},
                      {"PermitNumber", "12"},            {"BalAcc", "1010, 1020"},
                      {"LimitSum1", "1000.00"},          {"LimitSumISO1", "USD"},
                      {"LimitSumValName1", "доллар США"}, {"OrderGain", "в кассу банка"}};
        for (const auto& v : values)
            SetValue(q, v.name, v.value);
        return q;
    }
    // The messages are held in code page 1251 and converted so that a failed test prints readable
    // text.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

// Each case starts from a fresh valid record, applies its changes and expects exactly one message,
// its opening words, its caption and the control to be focused. One message per case also shows
// that the check stops at the first broken rule instead of collecting them.
TEST_F(CashLimit, TheCheckRefusesRuleByRuleAndNamesTheControl) {
    const CString lastYear = [] {
        CString s;
        s.Format("%ld", Date().GetYear() - 1);
        return s;
    }();
    // Values not listed in a case come from Valid: the minutes 61 are reported as 18:61 because
    // the hour 18 is still there. Some cases also pin the order of the rules. With delivery by
    // PassGain4, no bank code and no balance accounts, the refusal names 1014; with the accounts
    // left in, the same record is refused at 1050. So the accounts are checked before the bank
    // code.
    const struct {
        std::vector<std::pair<const char*, CString>> change;
        const char* message; // the refusal's beginning
        int control;
    } cases[] = {
        {{{"PeriodRequest", "  "}}, "Не указан параметр \"Период заявки\" (PeriodRequest)", 1005},
        {{{"PeriodRequest", "20a7"}}, "Неверный формат периода заявки (PeriodRequest).", 1005},
        {{{"PeriodRequest", lastYear}}, "Неверное значение периода заявки", 1005},
        {{{"PassGain4", "1"}, {"PassGain5", "0"}, {"TimeGainH4", "09"}, {"BalAcc", ""}},
         "Не указан параметр \"Номера балансовых счетов\" (BalAcc).\nПри ручном вводе",
         1014},
        {{{"InkasBankCode", "NOSUCHBIC"}}, "Код банка осуществляющего инкассацию не найден в справочнике.", 1050},
        {{{"PassGain4", "1"}, {"PassGain5", "0"}, {"TimeGainH4", "09"}}, "Не указан параметр \"Код банка", 1050},
        {{{"WorkTimeEndM", "61"}}, "Неверный формат времени окончания рабочего дня (WorkTimeEndH, WorkTimeEndM): 18:61",
         1017},
        {{{"PhoneNumber", "+ 375 "}}, "Не указан параметр \"Контактный телефон\"", 1015},
        {{{"PhoneNumber", "+375 172000000"}}, "Неверный формат контактного телефона (PhoneNumber). Номер должен", 1015},
        {{{"PhoneNumber", "+ 375 17 2000000"}}, "Неверный формат контактного телефона (PhoneNumber).", 1015},
        {{{"SrokGain", "ежедневно"}, {"SrokGainDays", "3"}}, "В блоке Сроки сдачи выручки может быть", 1021},
        {{{"TimeGainH5", "00"}, {"TimeGainM5", "00"}}, "Не указан параметр \"Время сдачи выручки в кассу банка (часы)\"",
         1018},
        {{{"PassGain4", "1"}, {"InkasBankCode", "DEMOBY2X"}},
         "Не указан параметр \"Время сдачи выручки инкассаторам (часы)\" (TimeGainH4),\n\"Время сдачи выручки "
         "инкассаторам (минуты)\" (TimeGainM4)",
         1018},
        {{{"PermitNumber", ""}, {"DocDate", "32.13.2020"}}, "Неверный формат даты документа (DocDate): 32.13.2020",
         1030},
        {{{"PermitNumber", ""}}, "Не указан параметр \"Дата документа\"", 1030},
        {{{"GainFactOtherISO", "GBP"}}, "В блоке сумм наличной фактической выручки\nне указанна сумма", 1000},
        {{{"PayGainPerDayOther", "5"}}, "В блоке сумм среднедневной выданной наличной иностранной вылюты\nуказанна",
         1004},
        {{{"GainPerDayOther", "5"}, {"GainPerDayOtherISO", "usd"}},
         "В справочнике валют не найдена валюта с сокращенным названием \"usd\"", 1001},
        {{{"GainPerHourOther", "5"}, {"GainPerHourOtherISO", "EUR"}},
         "Валюта выбранная в блоке сумм не должна быть Долларом США (USD), Евро (EUR) или Российским рублем "
         "(RUB).\nПараметр GainPerHourOtherISO.",
         1002},
        {{{"LimitSum2", "-5"}, {"LimitSumISO2", "EUR"}}, "Неверный формат суммы (LimitSum2): -5", 1029},
        {{{"LimitSum3", "12a"}}, "Неверный формат суммы (LimitSum3): 12a", 1029},
        {{{"LimitSumISO2", "EUR"}}, "В блоке испрашиваеммых сумм лимита остатка кассы\nне указанна сумма валюты (LimitSum2)",
         1029},
        {{{"ValExchangeSum1", "10"}}, "В блоке разменной иностранной валюты\nуказанна сумма валюты (ValExchangeSum1), но",
         1033},
        {{{"BalAcc", "1010, 1010"}}, "В списке балансовых счетов найдены счета не входящие в справочник.", 1014},
    };
    // Answers every message box with OK, so that the check runs on without a user. The boxes are
    // still recorded for the comparisons.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const auto& c : cases) {
        sQuery q = Valid();
        for (const auto& [name, value] : c.change)
            SetValue(q, name, value);
        // The record of messages grows from case to case, so without this the count of one would
        // fail from the second case on.
        ui.clearMessages();
        // No control has the id -1, so a check that refuses without naming a control shows up as a
        // mismatch.
        int control = -1;
        EXPECT_EQ(zendaril::kRefused, zendaril::CheckQueryInternal(&q, nullptr, &control)) << c.message;
        // An assertion rather than an expectation, because the next lines read the first message
        // and must not run on an empty list.
        ASSERT_EQ(1u, ui.messages().size()) << c.message << "\n" << Messages();
        // A position of 0 means that the message begins with the expected words; the rest of it is
        // left open.
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << Messages();
        EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
        EXPECT_EQ(c.control, control) << c.message;
    }
}

// The check also writes into the record it is given, so the expectations below read the same
// record again. A passing check returns 1.
TEST_F(CashLimit, APassingCheckDerivesThePrintValues) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    sQuery q = Valid();
    // The code is padded with blanks on purpose: the check has to find the bank all the same and
    // replace the short code by its BIC, DEMOBY2X.
    SetValue(q, "InkasBankCode", "  795");
    SetValue(q, "PermitDate", "01.02.2020");
    // With both delivery options at 0, the text that Valid puts into OrderGain has to come back
    // empty.
    SetValue(q, "PassGain5", "0");
    SetValue(q, "SrokGainDays", "3");
    SetValue(q, "SrokGainDayNames", "понедельник");
    SetValue(q, "LimitSumISO2", "EUR"); // a code without a sum in a row is refused only with sums given
    SetValue(q, "LimitSumISO2", "");
    int control = -1;
    ASSERT_EQ(1, zendaril::CheckQueryInternal(&q, nullptr, &control)) << Messages();
    EXPECT_EQ("2", Param(q, "Version"));
    EXPECT_EQ("N 12, 01.02.2020", Param(q, "PermitPrint"));
    EXPECT_EQ("DEMOBY2X", Param(q, "InkasBankCode"));
    // Not delivered to the desk: its time of 10:00 stays, a time of 00:00 is emptied.
    EXPECT_EQ("другая иностранная валюта", Param(q, "GainFactOtherName"));
    EXPECT_EQ("другая иностранная валюта", Param(q, "PayGainPerDayOtherNa"));
    EXPECT_EQ("", Param(q, "LimitSumEmpty"));
    EXPECT_EQ("доллар США (USD)", Param(q, "LimitSumPrint1"));
    // The sum in words is read from the record and not spelled out here, so the test pins how the
    // printed line is put together, not the wording itself.
    const std::string words = Param(q, "LimitSumName1");
    EXPECT_FALSE(words.empty());
    EXPECT_EQ("1000.00 (" + words + ")", Param(q, "LimitSumPrint11"));
    EXPECT_EQ("", Param(q, "LimitSumPrint2"));
    EXPECT_EQ("", Param(q, "OrderGain"));

    // No limit sum at all: the limit is not set, a lone code is no fault.
    sQuery none = Valid();
    SetValue(none, "LimitSum1", "");
    // The same lone EUR is refused in the first test, where LimitSum1 holds 1000.00. Here the only
    // sum has been removed, and that alone makes the code acceptable.
    SetValue(none, "LimitSumISO2", "EUR");
    // Midnight counts as "not given". With PassGain5 at 1 the same 00:00 is refused, as the first
    // test shows; with the option off it is emptied, so that no meaningless time is printed.
    SetValue(none, "TimeGainH5", "00");
    SetValue(none, "TimeGainM5", "00");
    SetValue(none, "PassGain5", "0");
    ASSERT_EQ(1, zendaril::CheckQueryInternal(&none, nullptr, &control)) << Messages();
    EXPECT_EQ("Сумма лимита не устанавливается", Param(none, "LimitSumEmpty"));
    EXPECT_EQ("", Param(none, "LimitSumPrint1"));
    EXPECT_EQ("", Param(none, "TimeGainH5"));
    EXPECT_EQ("", Param(none, "TimeGainM5"));
    EXPECT_TRUE(ui.messages().empty()) << Messages();
}

// Needs neither journal nor database, since the three functions work on their arguments alone.
TEST(CashLimitTexts, CurrencyCellsAndTermsReadBack) {
    // The code counts only between two brackets: "826 ( GBP " has no closing one, so no code is
    // found and the whole trimmed text becomes the name. Empty text gives the stock name for
    // another currency only if the default is wanted.
    const struct {
        const char* text;
        bool wantDefault;
        const char *iso, *name;
    } cells[] = {
        {"840 (USD) Доллар США", true, "USD", "Доллар США"},
        {"", true, "", "другая иностранная валюта"},
        {"", false, "", ""},
        {"другая иностранная валюта", true, "", "другая иностранная валюта"},
        {"826 ( GBP ", true, "", "826 ( GBP"},
    };
    for (const auto& c : cells) {
        CString iso, name;
        zendaril::SplitCurrencyText(c.text, iso, name, c.wantDefault);
        EXPECT_EQ(CString(c.iso), iso) << c.text;
        EXPECT_EQ(CString(c.name), name) << c.text;
    }
    // The number of days carries the phrase: without it the result is empty even when a weekday is
    // given. The weekdays are added in brackets only if there are some.
    zendaril::TermOptions every;
    every.everyDays = true;
    EXPECT_EQ(CString("один раз в 2 дней (понедельник, среда)"),
              zendaril::TermText(every, "2", "понедельник, среда", ""));
    EXPECT_EQ(CString("один раз в 2 дней"), zendaril::TermText(every, "2", "", ""));
    EXPECT_EQ(CString(""), zendaril::TermText(every, "", "среда", ""));
    // The letter Ё is the case to watch: in code page 1251 it lies outside the run from А to Я, so
    // a conversion by range alone would miss it.
    CString text = "ДОЛЛАР США Ёж";
    zendaril::ChangeCaseRus(text, 0);
    EXPECT_EQ(CString("доллар сша ёж"), text);
}

TEST_F(CashLimit, AnApplicationIsTypedRefusedMendedStoredFoundAndPrinted) {
    // The print form is registered under 86, the number of this application type, and is put in
    // place before the journal opens. Names in angle brackets are replaced by the record's
    // parameters when it is printed.
    session.installation().writeIni("forms\\forms.ini", "forms", "86", "limit.txt");
    session.installation().writeFile("forms/limit.txt",
                                     "ЛИМИТ НА <PeriodRequest> ОРГАНИЗАЦИЯ <OrganizationName    > "
                                     "ТЕЛЕФОН <PhoneNumber        >\r\n");
    Open(86);
    // The journal starts empty, so the single row counted later must be the application stored
    // here.
    ASSERT_EQ(0u, view()->GetRowCount());

    std::vector<std::string> refusals;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // The dialog handlers play the user and have to be set before the command is sent, because
    // SendMessage returns only after the dialogs have closed.
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(129, [&](test::Dialog& d) {
        // A new application: this year, the passport's organisation, no option.
        EXPECT_EQ(ThisYear(), d.text(1005));
        EXPECT_FALSE(d.isEnabled(1023));
        d.type(1011, "Магазин N 1");
        d.type(1016, "0805");
        d.type(1017, "1800");
        d.type(1013, "22");
        // Only the digits after the printed "+ 375" are typed. The stored number has the prefix,
        // and the form takes it off again when the application is reopened.
        d.type(1015, "172000000");
        // This option decides where the delivery time goes: 10:00 ends up in TimeGainH5, while
        // TimeGainH4 stays empty.
        d.click(1041);
        d.type(1018, "1000");
        d.type(1019, "12");
        d.click(1022);
        EXPECT_TRUE(d.isEnabled(1023));
        d.type(1023, "3");
        // The sums: dollars taken, and a limit of 1500 dollars.
        auto& takings = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1000)));
        EXPECT_EQ("Cумма", std::string(takings.GetValueRowCol(0, 1)));
        EXPECT_EQ("другая иностранная валюта", std::string(takings.GetValueRowCol(4, 2)));
        // Row 1 of a currency grid is the fixed dollar row, so only the sum is typed. Return
        // finishes the edit and hands the text to StoreCell; the value is later expected in
        // GainFactUSD.
        gx::input::Click(takings, 1, 1);
        gx::input::Keys("2500");
        gx::input::Press(VK_RETURN);
        auto& limit = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1029)));
        gx::input::Click(limit, 1, 1);
        gx::input::Keys("1500");
        gx::input::Press(VK_RETURN);
        // In a limit grid the currency has to be chosen as well. Typing 840 finds the entry
        // because the lines of the list begin with the numeric code.
        gx::input::Click(limit, 1, 2);
        gx::input::Keys("840");
        gx::input::Press(VK_RETURN);
        // Refused: last year; then the focus is on the period.
        d.retype(1005, "2001");
        d.click(IDOK);
        // A failed assertion leaves only this handler, not the test. The count of refusals after
        // the command therefore also shows that the handler got this far.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        refusals.push_back(ui.messages()[0].text.GetString());
        EXPECT_EQ(d.item(1005), ::GetFocus());
        ui.clearMessages();
        d.retype(1005, ThisYear());
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(1u, refusals.size());
    EXPECT_EQ(0u, refusals[0].find("Неверное значение периода заявки")) << Cp1251ToUtf8(refusals[0]);
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(86, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("08", stored.param("WorkTimeBeginH"));
    EXPECT_EQ("05", stored.param("WorkTimeBeginM"));
    EXPECT_EQ("10", stored.param("TimeGainH5"));
    EXPECT_EQ("", stored.param("TimeGainH4"));
    EXPECT_EQ("1", stored.param("PassGain5"));
    EXPECT_EQ("+ 375 172000000", stored.param("PhoneNumber"));
    EXPECT_EQ("один раз в 3 дней", stored.param("SrokGain1Str"));
    EXPECT_EQ("Магазин N 1", stored.param("PointName"));
    EXPECT_EQ("2", stored.param("Version"));
    // The typed 2500 is stored with two decimals, while an untouched row is stored as empty text
    // and not as 0.00.
    EXPECT_EQ("2500.00", stored.param("GainFactUSD"));
    EXPECT_EQ("", stored.param("GainFactEUR"));
    EXPECT_EQ("другая иностранная валюта", stored.param("GainFactOtherName"));
    EXPECT_EQ("1500.00", stored.param("LimitSum1"));
    EXPECT_EQ("USD", stored.param("LimitSumISO1"));
    EXPECT_EQ("", stored.param("LimitSumEmpty"));
    EXPECT_EQ("Доллар США (USD)", stored.param("LimitSumPrint1"));
    EXPECT_FALSE(stored.param("LimitSumName1").empty());

    // Found in the journal.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    EXPECT_EQ("Подготовлен", Cell(1, ColumnOf(9)));

    // Printed from the journal into its print file.
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    // Printing works on rows chosen in the journal, so the new application has to be selected
    // before the command.
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    // The print file is written in code page 866 and converted to 1251, so that it can be compared
    // with the test's own strings.
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    for (const std::string& value : {"ЛИМИТ НА " + std::string(ThisYear().GetString()), std::string("ТЕЛЕФОН + 375 172000000")})
        EXPECT_NE(std::string::npos, printed.find(value)) << Cp1251ToUtf8(value) << "\n" << Cp1251ToUtf8(printed);

    // Changed from the journal: the form shows what was stored; Enter in the
    // point's name saves as OK does.
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // A new handler for the same dialog number: this time the fields have to be filled from the
    // stored record, with hour and minute joined again as 08:05.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("172000000"), d.text(1015));
        EXPECT_EQ(CString("08:05"), d.text(1016));
        EXPECT_TRUE(d.isEnabled(1023));
        EXPECT_EQ(CString("3"), d.text(1023));
        auto& limit = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1029)));
        // Only the code in brackets is looked for, so the test does not depend on how the rest of
        // the currency's text is rebuilt.
        EXPECT_NE(-1, CString(limit.GetValueRowCol(1, 2)).Find("(USD)"));
        d.retype(1011, "Магазин N 2");
        gx::input::Press(VK_RETURN);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    const test::StoredQuery changed = test::lastQuery();
    // The same id shows that the edit changed the stored application and did not add a second one.
    // The values below were not touched in the dialog and have to survive loading and saving.
    EXPECT_EQ(stored.id(), changed.id());
    EXPECT_EQ("Магазин N 2", changed.param("PointName"));
    EXPECT_EQ("1500.00", changed.param("LimitSum1"));
    EXPECT_EQ("+ 375 172000000", changed.param("PhoneNumber"));
}


TEST_F(CashLimit, PlusAndMinusMoveTheDateAndEscapeCancels) {
    Open(86);
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(129, [&](test::Dialog& d) {
        requests::ExpectPlusAndMinusMoveTheDate(d, 1030);
        // Escape in the form is the host's: the dialog is cancelled.
        d.focus(1011);
        // The focus is in a field of the inner form, two windows below the frame, so the key has
        // to be passed up to the host to close it.
        d.press(VK_ESCAPE);
        EXPECT_TRUE(d.ended());
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    // Cancelling must leave nothing behind, although a new application had already been opened and
    // its date changed.
    EXPECT_FALSE(test::lastQuery().exists());
}

} // namespace
} // namespace jt
