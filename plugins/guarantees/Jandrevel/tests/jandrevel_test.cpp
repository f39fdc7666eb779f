// The general guarantee amendment: its check rule by rule through the
// module's CheckQuery with the print values it derives, the application as a
// user makes it in the journal, the bank's edited version the client opens
// and saves as a new query, and the bank's side editing a client's text.
#include <cstring>
#include <string>
#include <vector>

#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/textexchange.h"
#include "entrypoints.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "journal/toolresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "plugins/guarantees/tests/amendwindow.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

using AddEdit = int (*)(int, std::vector<CParam>*, Account*, long, long, CWnd*);
using AddEditBank = int (*)(int, CTextExchange*, Account*, long, long, CWnd*);

// Tests reach the module in three ways. Run puts a parameter list through its check,
// NewFromJournal drives the dialog from the journal window, and the exported AddEditQuery or
// AddEditQueryBank is called directly through GetProcAddress. Valid() supplies the starting
// values, so a test changes just what it is about.
class Jandrevel : public guarantees::AmendWindow {
protected:
    void SetUp() override { SetUpModule("Jandrevel"); }
    // An amendment that passes: a new validity, the old amount in figures and
    // the new one as an equivalent, delivery by SWIFT, commissions of the
    // principal in Belarus and of the beneficiary abroad.
    static sQuery Valid() {
        // The amount kinds decide which other values count: AmountTOld 1 goes with CurrOldCode and
        // AmountOld, AmountTNew 2 with Curr2NewCode, CurrEqualNew, AmountEqualNew and CourseNew. A
        // mark is "X" when set and three blanks when not. Changing a value here moves the starting
        // point of the refusal table, whose rows rely on the rest of the amendment passing.
        return Make(167, {{"IsDraft", "0"},
                          {"PrincipalName", "ООО \"Демо\""},
                          {"PrincipalAddress", "г. Минск, ул. Первая, 1"},
                          {"BenefName", "ЗАО \"Получатель\""},
                          {"BenefAddress", "г. Москва, ул. Вторая, 2"},
                          {"BenefCountry", "643"},
                          {"BankBenefName", "ПАО \"Банк\", Москва"},
                          {"BankBenefSwift", "BANKRUMM"},
                          {"NumGuaranty", "G-15"},
                          {"BankGarant", "\"Марвобанк\" ОАО"},
                          {"DateGuaranty", "15.03.2024"},
                          {"CurrCode", "840"},
                          {"AmountCifr", "1234.05"},
                          {"Doc", "Договор № 7"},
                          {"Exp", "0"},
                          {"ExpDateOld", "01.06.2024"},
                          {"ExpDateNew", "01.12.2024"},
                          {"NoChangeAmount", "0"},
                          {"AmountTOld", "1"},
                          {"CurrOldCode", "840"},
                          {"AmountOld", "1234.05"},
                          {"AmountTNew", "2"},
                          {"Curr2NewCode", "978"},
                          {"CurrEqualNew", "933"},
                          {"AmountEqualNew", "5000.00"},
                          {"CourseNew", "Национального банка Республики Беларусь"},
                          {"TermNew", "1"},
                          {"D1", "   "},
                          {"D2", "   "},
                          {"D3", "X"},
                          {"ModeTransfer", "0"},
                          {"CommisPrncpl1", "X"},
                          {"CommisBenef2", "X"},
                          {"Comments", "для банка"}});
    }
};

// The check stops at its first failing rule, so a row works as long as the rules ahead of the one
// it names still pass. That is why some rows set several values: the one for AmountEqualOld
// switches the old amount to kind 2 and fills both currencies, so that -5.00 is what is left to
// refuse.
TEST_F(Jandrevel, TheCheckRefusesTheFirstFailingRuleByNameOrGroup) {
    // The values are laid over Valid(): an empty string removes a value, three blanks clear a
    // mark. The row with 0.004 expects a refusal although the figure is above zero, since it is
    // less than one hundredth.
    const struct {
        std::vector<std::pair<const char*, const char*>> values;
        const char* shown; // a part of the message
    } cases[] = {
        {{{"PrincipalName", ""}}, "(PrincipalName)"},
        {{{"BenefCountry", "0"}}, "(BenefCountry)"},
        // The UNP "0" is no UNP: emptied, and a Belarusian beneficiary needs one.
        {{{"BenefCountry", "112"}, {"BenefUNP", "0"}}, "(BenefUNP)"},
        {{{"BankBenefSwift", ""}}, "(BankBenefSwift)"},
        {{{"BankGarant", "ОАО \"Другой\""}}, "(NumKontrGuaranty)"},
        {{{"AmountCifr", "0.004"}}, "(AmountCifr)"},
        // Every amount of the amendment must be above zero.
        {{{"AmountCifr", "-1234.05"}}, "(AmountCifr)"},
        {{{"AmountOld", "-1234.05"}}, "(AmountOld)"},
        {{{"AmountTOld", "2"}, {"Curr2OldCode", "978"}, {"CurrEqualOld", "933"}, {"AmountEqualOld", "-5.00"}},
         "(AmountEqualOld)"},
        {{{"AmountTNew", "1"}, {"CurrNewCode", "840"}, {"AmountNew", "-0.01"}}, "(AmountNew)"},
        {{{"AmountEqualNew", "-5000.00"}}, "(AmountEqualNew)"},
        {{{"Exp", "7"}}, "(Exp)"},
        {{{"ExpDateNew", ""}}, "(ExpDateNew)"},
        {{{"AmountTOld", ""}}, "(AmountTOld)"},
        {{{"CourseNew", ""}}, "(CourseNew)"},
        {{{"TermNew", "0"}}, "(TermNew)"},
        {{{"D1", ""}, {"D2", ""}, {"D3", ""}}, "Не выбран ни один вариант изменения других условий"},
        {{{"D1", "X"}}, "(ConditionOld)"},
        {{{"ModeTransfer", "4"}}, "(ModeTransferHandFio)"},
        {{{"CommisPrncpl7", "X"}}, "(CommisPrncplOther)"},
        {{{"CommisPrncpl1", "   "}}, "за счет Инструктирующей стороны (Принципала)."},
        {{{"CommisBenef2", "   "}}, "за счет Бенефициара."},
        {{{"CommisBenef2", "   "}, {"CommisBenef1", "X"}, {"CommisBenef3", "X"}},
         "Может быть выбрано не более одного значения из:\n - Комиссии за счет Бенефициара: на территории "
         "Республики Беларусь (CommisBenef1)\n - Комиссии за счет Бенефициара: на территории страны Бенефициара "
         "(CommisBenef3)"},
        {{{"CommisPrncpl1", "   "}, {"CommisPrncpl5", "X"}, {"CommisBenef2", "   "}, {"CommisBenef5", "X"}},
         "В обоих блоках комиссий"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // A fresh copy for each row, because Run writes into the query: a UNP of "0" is emptied
        // there, for example, and such a change would leak into the next row.
        sQuery q = Valid();
        for (const auto& [name, value] : c.values)
            SetValue(q, name, value);
        // A refusal gives -11; the passing runs in the next test give 1.
        EXPECT_EQ(-11, Run(q));
        // One message and no more: the check must not go on to report further rules. The assertion
        // also guards the index 0 used below.
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
        EXPECT_NE(std::string::npos, Raw().find(c.shown)) << Message();
    }
    // The message of one parameter names its caption.
    sQuery q = Valid();
    // The table above looks for parts of messages; here the whole wording is pinned, with the
    // caption in quotes and the parameter's name in brackets.
    SetValue(q, "NumGuaranty", "");
    EXPECT_EQ(-11, Run(q));
    EXPECT_EQ("Параметр \"Номер гарантии\" (NumGuaranty) не задан либо выбрано некорректное значение.", Raw());
    // NumGuaranty is still empty, so this run is refused in any case and its result is not looked
    // at. What counts is that the emptied UNP is written back to the query even when the check
    // refuses.
    SetValue(q, "BenefUNP", "0");
    SetValue(q, "BenefCountry", "112");
    Run(q);
    EXPECT_EQ("", Param(q, "BenefUNP"));
}

TEST_F(Jandrevel, APassingAmendmentGetsItsPrintValues) {
    sQuery q = Valid();
    // Run changes q in place, so the values below are read from the same query that went in.
    ASSERT_EQ(1, Run(q)) << Message();
    EXPECT_EQ("3", Param(q, "Version"));
    // An application that is no draft is stamped as a copy and loses the Comments filled by
    // Valid(); the draft at the end of the test gets another stamp and keeps its own.
    EXPECT_EQ("Копия", Param(q, "TypeOfDoc"));
    EXPECT_EQ("", Param(q, "Comments"));
    EXPECT_EQ("USD", Param(q, "CurrISO"));
    // The print form of 1234.05 has a dot between the thousands and a comma before the hundredths.
    EXPECT_EQ("1.234,05", Param(q, "AmountCifrStr"));
    EXPECT_EQ("1.234,05", Param(q, "AmountOldStr"));
    // The minor figure of the old amount's words becomes a fraction.
    const std::string spell = Param(q, "AmountSpellOld");
    // 1234.05 leaves 05 hundredths, which follow the words as ", 05/100". The next line makes sure
    // that AmountStr, the words of the same figure, does not get the fraction.
    EXPECT_NE(std::string::npos, spell.find(", 05/100")) << spell;
    EXPECT_EQ(std::string::npos, Param(q, "AmountStr").find("/100"));
    EXPECT_EQ("X", Param(q, "F1"));
    EXPECT_EQ("   ", Param(q, "F2"));
    EXPECT_EQ("X", Param(q, "H2"));
    EXPECT_EQ("X", Param(q, "I1"));
    EXPECT_EQ("EUR", Param(q, "Curr2NewISO"));
    EXPECT_EQ("5.000,00", Param(q, "AmountEqualStrNew"));
    // Valid() gives no CourseOld, and the print form gets dots in place of an empty value.
    EXPECT_EQ("...", Param(q, "CourseOld"));
    // J1 follows NoChangeAmount: three blanks for 0 here, "X" for 1 in the next run.
    EXPECT_EQ("   ", Param(q, "J1"));
    // The process-wide delimiters are the program's again.
    char text[Money::StrSize];
    // "1.234,05" needs other delimiters than the program's own, and these are shared by the
    // process. If the check left them switched, 1234.5 would no longer read "1,234.50" anywhere
    // else.
    EXPECT_STREQ("1,234.50", Money(1234.5).ToStr(text));

    // No change of amount skips the amount rules.
    q = Valid();
    // The table above shows an empty AmountTOld being refused; with this flag both amount kinds
    // may be empty.
    SetValue(q, "NoChangeAmount", "1");
    SetValue(q, "AmountTOld", "");
    SetValue(q, "AmountTNew", "");
    ASSERT_EQ(1, Run(q)) << Message();
    EXPECT_EQ("X", Param(q, "J1"));
    EXPECT_EQ("...", Param(q, "AmountSpellOld"));
    EXPECT_EQ("", Param(q, "AmountNewStr"));

    // A draft passes with everything empty and keeps its comments.
    q = Make(167, {{"IsDraft", "1"}, {"Comments", "проверьте"}, {"Amount", "5"}, {"B1", "X"}});
    ASSERT_EQ(1, Run(q)) << Message();
    EXPECT_EQ("ПРОЕКТ", Param(q, "TypeOfDoc"));
    EXPECT_EQ("проверьте", Param(q, "Comments"));
    EXPECT_EQ("3", Param(q, "Version"));
}

// Escape cancels the amendment from any field, its multi-line ones included.
TEST_F(Jandrevel, EscapeCancelsTheForm) {
    OpenJournal();
    for (int field : {1001, 1019}) {
        bool ended = false;
        NewFromJournal("167 - Заявление на изменение условий банковской гарантии", [&](test::Dialog& d) {
            d.focus(field);
            d.press(VK_ESCAPE);
            // The state is noted inside the callback, while the dialog can still be asked. The
            // click on Cancel then closes a form that ignored Escape, so a failure is reported
            // instead of the form staying open.
            ended = d.ended();
            if (!ended) d.click(IDCANCEL);
        });
        EXPECT_TRUE(ended) << field;
    }
}

// A typed amendment is not dropped by Escape without the question.
TEST_F(Jandrevel, EscapeOfATypedFormAsksFirst) {
    OpenJournal();
    bool kept = false, ended = false;
    NewFromJournal("167 - Заявление на изменение условий банковской гарантии", [&](test::Dialog& d) {
        // Typing is what makes the form count as changed; in the test above nothing is typed and
        // Escape closes it without a question.
        d.type(1001, "ООО \"Демо\"");
        d.focus(1019);
        // The answer is set before the key is pressed, because the question comes up while the
        // press is being handled.
        ui.answer(IDNO);
        d.press(VK_ESCAPE);
        // After No two things must hold: the form is still open and the typed text is still in it.
        kept = !d.ended() && d.text(1001) == CString("ООО \"Демо\"");
        ui.answer(IDYES);
        d.press(VK_ESCAPE);
        ended = d.ended();
        if (!ended) d.click(IDCANCEL);
    });
    EXPECT_TRUE(kept);
    EXPECT_TRUE(ended);
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Данные были изменены. Выйти без сохранения?"), ui.messages()[1].text);
}

TEST_F(Jandrevel, AnAmendmentIsMadeInTheJournalStoredAndPrinted) {
    OpenJournal();
    // The recorded messages are cleared halfway through the dialog, so the refusals are copied out
    // and judged after it has closed.
    std::vector<std::string> refusals;
    NewFromJournal("167 - Заявление на изменение условий банковской гарантии", [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявление на изменение условий банковской гарантии : Добавление"), d.caption());
        // A new amendment: the own bank chosen, the dependent fields locked.
        EXPECT_EQ(CString("\"Марвобанк\" ОАО"), d.text(1013));
        // These start locked and open by a choice: further down the click on 1020 opens 1022, and
        // the choice of another bank opens 1015.
        for (int id : {1015, 1017, 1037, 1039, 1074, 1022, 1023, 1026, 1033, 1068, 1046, 1047, 1049})
            EXPECT_FALSE(d.isEnabled(id)) << id;
        EXPECT_EQ(1, d.checked(1038));
        // 1156 switches between the two versions of a query the bank has edited. A new amendment
        // has just one, so the switch is hidden.
        EXPECT_FALSE(d.isVisible(1156));
        // Enter in a field moves on; in the multi-line basis it breaks the line.
        d.type(1001, "ООО \"Демо\"");
        d.type(1002, "г. Минск");
        d.type(1005, "ЗАО \"Получатель\"");
        d.type(1006, "г. Москва");
        d.choose(1085, " 643 - Россия");
        d.type(1008, "ПАО \"Банк\"");
        // Typed in small letters: the field itself has to turn the code into capitals.
        d.type(1009, "bankrumm");
        EXPECT_EQ(CString("BANKRUMM"), d.text(1009));
        d.type(1010, "G-15");
        // Dates are typed as bare digits in the order day, month, year: 15032024 stands for
        // 15.03.2024.
        d.type(1016, "15032024");
        d.choose(1030, " USD  ( 840 )  - долл. США");
        d.retype(1031, "1000");
        EXPECT_NE(-1, d.text(1032).Find("тысяча")) << Cp1251ToUtf8(d.text(1032).GetString());
        d.focus(1019);
        d.keys("Договор");
        d.press(VK_RETURN);
        d.keys("№ 7");
        EXPECT_EQ(CString("Договор\r\n№ 7"), d.text(1019));
        d.click(1020);
        EXPECT_TRUE(d.isEnabled(1022));
        d.type(1022, "01062024");
        d.type(1023, "01122024");
        // The new amount as an equivalent: a rouble pair fixes the national bank's rate.
        d.click(1079);
        EXPECT_TRUE(d.isEnabled(1082));
        EXPECT_FALSE(d.isEnabled(1027));
        d.choose(1080, " BYN  ( 933 )  - бел. руб.");
        // Moving the focus on and pumping lets the form work through what the currency choice set
        // off before the rate is read. The rate must then be both filled in and locked.
        d.focus(1029);
        d.pump();
        EXPECT_EQ(CString("Национального банка Республики Беларусь"), d.text(1082));
        EXPECT_FALSE(d.isEnabled(1082));
        // The equivalent's currency must be dropped, not just greyed: a BYN left selected in a
        // locked list could still be saved.
        d.click(1069);
        EXPECT_FALSE(d.isEnabled(1070));
        EXPECT_FALSE(d.isEnabled(1080));
        EXPECT_EQ(-1, d.selection(1080));
        d.click(1040);
        d.click(1052);
        d.click(1061);
        // The other bank's choice opens its fields; Delete empties the choice.
        d.choose(1013, "иной банк");
        EXPECT_TRUE(d.isEnabled(1015));
        d.focus(1013);
        d.press(VK_DELETE);
        d.pump();
        EXPECT_FALSE(d.isEnabled(1015));
        EXPECT_EQ(-1, d.selection(1013));
        // Without a guarantor bank the check refuses at its list.
        d.focus(1001);
        // The refusal must leave the form open. The assertion stops the callback otherwise, since
        // the steps after it work on the dialog's controls.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        for (const auto& m : ui.messages())
            refusals.push_back(m.text.GetString());
        // A refusal carries the control it concerns, and the focus has to land there so that the
        // user sees what to correct.
        EXPECT_EQ(d.item(1013), ::GetFocus());
        ui.clearMessages();
        d.choose(1013, "\"Марвобанк\" ОАО");
        // The same OK passes once the bank is chosen, so what was typed before the refusal must
        // have survived it.
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1u, refusals.size());
    EXPECT_NE(std::string::npos, refusals[0].find("(BankGarant)")) << Cp1251ToUtf8(refusals[0]);

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(167, stored.type());
    // 16 is the status of a query saved from the form; the query created from the bank's version
    // further down gets the same.
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("\"Марвобанк\" ОАО", stored.param("BankGarant"));
    // The amount is stored twice: 1000.00 as the value itself and 1.000,00 as the text for
    // printing.
    EXPECT_EQ("1000.00", stored.param("AmountCifr"));
    EXPECT_EQ("1.000,00", stored.param("AmountCifrStr"));
    EXPECT_EQ("USD", stored.param("CurrISO"));
    EXPECT_EQ("X", stored.param("A1"));
    EXPECT_EQ("", stored.param("AmountTOld"));
    EXPECT_EQ("...", stored.param("AmountSpellOld"));
    EXPECT_EQ("X", stored.param("E1"));
    EXPECT_EQ("X", stored.param("D3"));
    EXPECT_EQ("3", stored.param("Version"));

    // Found in the journal's grid and printed to a file.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    const std::string printed = PrintFirstRow();
    // The printout is in code page 866 while the program's strings are in 1251, so the name is
    // converted before it is looked for.
    EXPECT_NE(std::string::npos, printed.find(Cp1251ToCp866("ЗАО \"Получатель\""))) << Messages();
}

TEST_F(Jandrevel, TheBanksVersionIsShownFramedAndCreatedAsANewQuery) {
    // An edit is written as name=value, and a long value goes on in numbered pieces. Reading stops
    // at the first missing number: Doc and Doc#1 join to "Договор № 8, доп. соглашение", there is
    // no Doc#2, and so Doc#3 is left out.
    const long id = StoreBankEdited(Valid(), {"NumGuaranty=G-15/2", "Doc=Договор № 8, ", "Doc#1=доп. соглашение",
                                             "Doc#3=не берется", "Exp=1", "Comments=a=b"});
    ASSERT_NE(0, id);
    sQuery stored;
    stored.ID = id;
    ASSERT_EQ(1, stored.Load(MainConnection));
    // These are the client's own values, with NumGuaranty still G-15. The bank's edits are not
    // among them; the module finds those by the query's id.
    std::vector<CParam> params = ListOf(stored);
    // The cast alone sets the signature, and the compiler cannot compare it with the export.
    // AddEdit must be kept in step with the module's function by hand.
    auto addEdit = reinterpret_cast<AddEdit>(GetProcAddress(Module("Jandrevel"), "AddEditQuery"));
    ASSERT_NE(nullptr, addEdit);

    bool checked = false;
    ui.onDialog(129, [&](test::Dialog& d) {
        checked = true;
        EXPECT_EQ(CString("Создать"), d.text(IDOK));
        EXPECT_TRUE(d.isVisible(1156));
        EXPECT_EQ(CString("G-15/2"), d.text(1010));
        EXPECT_EQ(CString("Договор № 8, доп. соглашение"), d.text(1019));
        EXPECT_EQ(1, d.checked(1021));
        // The version before the bank's edit: for comparing only.
        d.click(1156);
        EXPECT_EQ(CString("G-15"), d.text(1010));
        // The earlier version may be looked at but not saved, so OK stays locked until the second
        // click brings the bank's version back.
        EXPECT_FALSE(d.isEnabled(IDOK));
        EXPECT_EQ(CString("После редактирования банком"), d.text(1156));
        d.click(1156);
        EXPECT_EQ(CString("G-15/2"), d.text(1010));
        EXPECT_TRUE(d.isEnabled(IDOK));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // The first argument picks the mode: 1 takes over the bank's version, 2 at the end of the test
    // makes a copy. 71 is the status the stored query has before the save.
    EXPECT_EQ(IDOK, addEdit(1, &params, nullptr, id, 71, main));
    // Without this flag a dialog that did not open would skip the expectations above unnoticed.
    EXPECT_TRUE(checked);
    // One save has two effects: the earlier query moves from 71 to 12, and a new one is stored
    // that points back to it through IDCopyDraft.
    EXPECT_EQ(12, test::StoredQuery(id).status());
    const test::StoredQuery created = test::lastQuery();
    ASSERT_NE(id, created.id());
    EXPECT_EQ(16, created.status());
    EXPECT_EQ(std::to_string(id), created.param("IDCopyDraft"));
    EXPECT_EQ("G-15/2", created.param("NumGuaranty"));
    EXPECT_EQ("X", created.param("A2"));
    // The bank changed Exp from 0 to 1, so the old date 01.06.2024 from Valid() must not reach the
    // new query.
    EXPECT_EQ("", created.param("ExpDateOld"));

    // A copy of the same query is an ordinary copy.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isVisible(1156));
        EXPECT_EQ(CString("G-15"), d.text(1010));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, addEdit(2, &params, nullptr, id, 71, main));
}

TEST_F(Jandrevel, AFailedSaveOfTheBanksVersionLeavesTheEarlierQueryAsItWas) {
    const long id = StoreBankEdited(Valid(), {"NumGuaranty=G-15/2"});
    ASSERT_NE(0, id);
    sQuery stored;
    stored.ID = id;
    ASSERT_EQ(1, stored.Load(MainConnection));
    std::vector<CParam> params = ListOf(stored);
    // A name the database cannot store makes the new query's insert fail.
    params.emplace_back(CString(), "Bad#1", CString(), "x");
    auto addEdit = reinterpret_cast<AddEdit>(GetProcAddress(Module("Jandrevel"), "AddEditQuery"));
    // Counted after the bank's version was stored, so a query left behind by the failed save would
    // show as one too many.
    const long before = test::queryCount();
    ui.onDialog(129, [&](test::Dialog& d) {
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_FALSE(ui.messages().empty());
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, addEdit(1, &params, nullptr, id, 71, main));
    // Still 71 and not 12: the earlier query's change of status must not outlive the failed
    // insert, or the client could no longer take over the bank's version.
    EXPECT_EQ(71, test::StoredQuery(id).status());
    EXPECT_EQ(before, test::queryCount());
}

TEST_F(Jandrevel, WithoutTheBanksAnswerNothingIsCreated) {
    sQuery valid = Valid();
    const long id = StoreBankEdited(valid, {});
    ASSERT_NE(0, id);
    std::vector<CParam> params = ListOf(valid);
    auto addEdit = reinterpret_cast<AddEdit>(GetProcAddress(Module("Jandrevel"), "AddEditQuery"));
    // The answers cannot be read: the procedure is made to fail.
    MainConnection->SetLangCmd("DROP TABLE OrnQueryAnswer");
    MainConnection->ExecProc();
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(IDOK));
        // OK is disabled, but Ctrl+Enter is a second way to accept the form that does not go
        // through the button. It has to be shut as well.
        d.press(VK_RETURN, test::Ctrl);
        d.pump();
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    // The dialog's steps above are so far just registered; they run inside addEdit, so the count
    // is still taken beforehand.
    const long before = test::queryCount();
    EXPECT_EQ(IDCANCEL, addEdit(1, &params, nullptr, id, 71, main));
    EXPECT_EQ(71, test::StoredQuery(id).status());
    EXPECT_EQ(before, test::queryCount());
}

TEST_F(Jandrevel, TheBanksSideEditsTheClientsTextAndGetsItBack) {
    // The client's amendment as the bank's side hands it over: every
    // parameter of the type in a block, a draft the bank completes.
    sQuery q = Valid();
    // A draft passes the check without its rules and gets the stamp "ПРОЕКТ", which is looked for
    // at the end.
    SetValue(q, "IsDraft", "1");
    SetValue(q, "NumGuaranty", "G-1");
    CTextExchange text;
    // The text has two levels: one Param field for each parameter of the type, and in it a block
    // with Name, ID, Type and Value. Parameters that Valid() leaves out go in too, as the result
    // is compared with the full list.
    for (const CParam& p : requests::TypeParams(167)) {
        CTextExchange block;
        block.AddField("Name", p.Caption);
        block.AddField("ID", p.Name);
        block.AddField("Type", p.Format);
        block.AddField("Value", CString(Param(q, p.Name).c_str()));
        text.AddField("Param", block.GetDataBuffer());
    }
    // A field outside the Param blocks. It is gone at the end, because the module writes the text
    // anew from the parameters.
    text.AddField("Other", "x");
    const CString before = text.GetDataBuffer();
    auto bank = reinterpret_cast<AddEditBank>(GetProcAddress(Module("Jandrevel"), "AddEditQueryBank"));
    ASSERT_NE(nullptr, bank);
    int answers = 0;
    // Each OK asks for confirmation. The first answer is No and the second Yes, so two clicks are
    // needed and two questions are counted.
    ui.onMessage([&](const test::MessageRecord& m) {
        ++answers;
        EXPECT_EQ(CString("Редактирование"), m.caption);
        return answers == 1 ? IDNO : IDYES;
    });
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Сохранить"), d.text(IDOK));
        EXPECT_FALSE(d.isEnabled(1000));
        d.retype(1010, "G-2");
        d.click(IDOK);
        // No keeps the dialog open and the text as it was.
        EXPECT_FALSE(d.ended());
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(CString(before), text.GetDataBuffer());
    // The text is input and output at once: the edited parameters come back in the same object, so
    // the blocks are read after this call.
    EXPECT_EQ(IDOK, bank(1, &text, nullptr, 5, 16, main));
    EXPECT_EQ(2, answers);
    // One block a parameter, in order; the check's rewrites came back too.
    CTextExchange block;
    std::vector<std::pair<CString, CString>> got;
    // The search returns 0 when no further block is found, which ends the loop. Each hit fills
    // block, and the two fields are read from that.
    for (int f = text.FindFirstBlock("Param", block); f; f = text.FindNextBlock(block)) {
        CString id, value;
        block.GetNeedField("ID", id);
        block.GetNeedField("Value", value);
        got.emplace_back(id, value);
    }
    const std::vector<CParam> defined = requests::TypeParams(167);
    // The sizes are asserted first because the loop below uses one index for both lists.
    ASSERT_EQ(defined.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(defined[i].Name, got[i].first);
    // A missing name gives "?", which keeps it apart from a parameter that is there but empty.
    auto value = [&](const char* name) {
        for (const auto& [n, v] : got)
            if (n == name) return v;
        return CString("?");
    };
    // G-2 was typed in the dialog, while the next two values were set by the check and have to
    // travel back with it.
    EXPECT_EQ(CString("G-2"), value("NumGuaranty"));
    EXPECT_EQ(CString("3"), value("Version"));
    EXPECT_EQ(CString("ПРОЕКТ"), value("TypeOfDoc"));
    CString other;
    text.GetNeedField("Other", other);
    EXPECT_TRUE(other.IsEmpty());
}

} // namespace
} // namespace jt
