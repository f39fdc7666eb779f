// The general guarantee application: its check rule by rule with the print
// values it writes, and the form as a user works it: a draft typed in and
// stored, an application the bank returned taken over as a new one, and the
// bank's own edit of the application text.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "../allcheck.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/currencydict.h"
#include "core/tevrand/textexchange.h"
#include "pluginlib/paramio.h"
#include "entrypoints.h"
#include "journal/tests/journal_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi/recording.h"
#include "plugins/guarantees/tests/apptesthelp.h"
#include "querytype.h"

namespace jt {
namespace {

using apptest::Param;
using apptest::TypeParams;
using apptest::Values;
using CLIENT_SQUERY::sQuery;

sQuery TypeQuery(const Values& values) {
    return apptest::TypeQuery(helvaron::kQueryType, values);
}

// The base set that the check accepts, so a test can change one thing and know what caused the
// refusal. The optional parts agree with each other: AmountT 1 goes with AmountCifr, Exp 1 with
// ExpDays, and country 428 needs no УНП. Comments is filled although this is no draft, which lets
// a test see it emptied.
Values ValidValues() {
    return {{"IsDraft", "0"},
            {"PrincipalName", "ООО \"Демо\""},
            {"PrincipalAddress", "Минск"},
            {"BenefName", "ACME Ltd"},
            {"BenefAddress", "Riga"},
            {"BenefCountry", "428"},
            {"BankBenefName", "Bank"},
            {"BankBenefSwift", "BANKLV22"},
            {"AmountT", "1"},
            {"CurrCode", "840"},
            {"AmountCifr", "1234567.89"},
            {"Exp", "1"},
            {"ExpDays", "30"},
            {"Doc", "Контракт 1"},
            {"Obligat", "Поставка"},
            {"TypeByObl", "0"},
            {"Class", "6"},
            {"TypeBySide", "0"},
            {"IsTransfer", "0"},
            {"Lang", "0"},
            {"Text", "0"},
            {"ModeTransfer", "2"},
            {"CommisPrncpl1", "X"},
            {"CommisBenef5", "X"},
            {"Law", "0"},
            {"Comments", "примечание"},
            {"Version", "1"}};
}

// Changes replace values of the base set by name. An empty string leaves the parameter present but
// empty; it does not remove it.
sQuery Valid(const Values& changes = {}) {
    Values v = ValidValues();
    for (const auto& [k, val] : changes)
        v[k] = val;
    return TypeQuery(v);
}

// Gives the tests two ways in: Check calls the check linked into the test itself, while Module
// loads the built plugin, so that the form is reached through its exported entry points as the
// journal does it.
class Helvaron : public JournalTest {
protected:
    // The dictionaries the program's start-up loads.
    void SetUp() override {
        CCurrencyDictionary::InitDictionary(MainConnection);
        apptest::InsertCountries();
    }
    // The query is passed by reference because the check writes into it: print values, and
    // corrections such as an emptied Lang. A caller with no interest in the refused control gets a
    // local in its place, so the check has somewhere to write.
    long Check(sQuery& q, int* control = nullptr) {
        int own = 0;
        return helvaron::CheckQueryInternal(&q, nullptr, control ? control : &own, 1, 0);
    }
    CPluginModule Module() {
        return CPluginModule(session.installation().path("Res/Helvaron.so").GetString());
    }
};

TEST_F(Helvaron, TheCheckRefusesEachFaultAtItsControl) {
    // Each case lists the changes to the valid set, the control expected to be named, and a piece
    // of the message. In the AmountT 2 case the currencies and the sum are given, so the missing
    // rate alone is left to refuse. The "both blocks" case first clears the two valid ticks, which
    // leaves one tick in each block.
    const std::vector<apptest::Refusal> cases = {
        {{{"PrincipalName", ""}}, 1001, "(PrincipalName) не задан"},
        {{{"BenefCountry", "112"}, {"BenefUNP", "0"}}, 1086, "(BenefUNP) не задан"},
        {{{"AmountCifr", "0.00"}}, 1031, "(AmountCifr) не задан"},
        {{{"AmountCifr", "-5.00"}}, 1031, "(AmountCifr) не задан"},
        {{{"AmountT", "2"}, {"CurrCode2", "978"}, {"CurrEqual", "933"}, {"AmountEqual", "10"}},
         1082,
         "(Course) не задан"},
        {{{"Lang", "7"}}, 1036, "(Lang) не задан"},
        {{{"TypeByObl", "2"}}, 1088, "(Class) не задан"},
        {{{"Class", ""}}, 1088, "(Class) не задан"},
        {{{"Text", "1"}}, 1077, "(_FTable) не задан"},
        {{{"CommisPrncpl6", "X"}}, 1052, "Может быть выбрано не более одного значения из:\n - "},
        {{{"CommisPrncpl1", ""},
          {"CommisPrncpl5", "X"},
          {"CommisBenef5", ""},
          {"CommisBenef7", "X"},
          {"CommisBenefOther", "иные"}},
         1052,
         "В обоих блоках комиссий"},
        {{{"Law", "2"}}, 1073, "(LawOther) не задан"},
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    apptest::ExpectRefusals(
        ui, helvaron::kQueryType, ValidValues(), cases,
        [&](sQuery& q, int* control) { return Check(q, control); }, "4");
    // Rule 41 names exactly the items ticked, in their order.
    ui.clearMessages();
    // The valid set already ticks CommisPrncpl1, so adding the sixth makes two and trips the rule.
    sQuery q = Valid({{"CommisPrncpl6", "X"}});
    Check(q);
    ASSERT_EQ(1u, ui.messages().size());
    const std::string text = Cp1251ToUtf8(ui.messages()[0].text.GetString());
    EXPECT_NE(std::string::npos, text.find("(CommisPrncpl1)\n - "));
    // The message has to end with the sixth item: its last occurrence must start 16 characters,
    // the length of the searched text, before the end. An item listed after it would break the
    // equality.
    EXPECT_EQ(text.size() - std::strlen(" (CommisPrncpl6)"), text.rfind(" (CommisPrncpl6)")) << text;
    // The "Lang" out of range is emptied in the query itself.
    sQuery lang = Valid({{"Lang", "7"}});
    Check(lang);
    EXPECT_EQ("", Param(lang, "Lang"));
}

TEST_F(Helvaron, AnAcceptedApplicationGetsItsPrintValues) {
    sQuery q = Valid();
    ASSERT_EQ(1, Check(q));
    EXPECT_TRUE(ui.messages().empty());
    // 1234567.89 prints with points between thousands and a comma before the fraction; the words
    // below carry the same 89 as 89/100.
    EXPECT_EQ("1.234.567,89", Param(q, "AmountCifrStr"));
    EXPECT_NE(std::string::npos, Param(q, "AmountStr").find(", 89/100 "))
        << Cp1251ToUtf8(Param(q, "AmountStr").c_str());
    EXPECT_EQ("X", Param(q, "G1"));
    // An empty mark is three spaces, not an empty string, so the blanks matter in this comparison.
    EXPECT_EQ("   ", Param(q, "G2"));
    // No rate was given, and the check prints dots in its place.
    EXPECT_EQ("...", Param(q, "Course"));
    EXPECT_EQ("Копия", Param(q, "TypeOfDoc"));
    // The valid set had a comment, but comments belong to drafts, so the check clears it here and
    // keeps it in the draft below.
    EXPECT_EQ("", Param(q, "Comments"));
    EXPECT_EQ("", Param(q, "BenefUNPPr"));
    // The process-wide delimiters stay as they were.
    char text[Money::StrSize];
    // The check prints with other delimiters than the default, so this would show 1.234,50 if it
    // left them changed.
    Money(1234.5).ToStr(text);
    EXPECT_STREQ("1,234.50", text);

    // A draft skips every rule and keeps its comments.
    sQuery draft = TypeQuery({{"IsDraft", "1"}, {"Comments", "проверить"}});
    ASSERT_EQ(1, Check(draft));
    EXPECT_EQ("ПРОЕКТ", Param(draft, "TypeOfDoc"));
    EXPECT_EQ("проверить", Param(draft, "Comments"));
}

TEST_F(Helvaron, ADraftTypedIntoTheFormIsStored) {
    CPluginModule module = Module();
    sQuery empty = TypeQuery({});
    std::vector<CParam> list = TypeParams(empty);
    // The script is registered before the entry point is called, and runs while the modal dialog
    // is open. The local variables it captures by reference are therefore still alive.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_NE(-1, d.caption().Find(" : Добавление"));
        EXPECT_FALSE(d.isEnabled(1074)) << "comments are for a project";
        // Ticking the draft box unlocks the comments, so it has to come before anything is typed
        // into 1074.
        d.click(1000);
        EXPECT_TRUE(d.isEnabled(1074));
        d.type(1001, "ООО \"Демо\"");
        d.type(1074, "проверьте сумму");
        // The second way of giving the amount swaps the locks: the equivalent opens and the plain
        // amount closes.
        d.click(1079);
        EXPECT_TRUE(d.isEnabled(1081));
        EXPECT_FALSE(d.isEnabled(1031));
        // Two kinds are chosen in turn to show that the second replaces the first: below, the
        // value is 6, B7 is marked and B1 is blank.
        d.click(1017);
        d.click(1023);
        EXPECT_TRUE(d.isEnabled(1024));
        d.type(1024, "особая");
        // Ctrl+R takes the delivery option back: its bank's field is emptied and locked.
        d.click(1041);
        d.type(1046, "Bank");
        d.focus(1041);
        d.press('R', test::Ctrl);
        d.pump();
        EXPECT_FALSE(d.checked(1041));
        EXPECT_FALSE(d.isEnabled(1046));
        EXPECT_EQ(CString(""), d.text(1046));
        // Enter in a single-line field confirms as OK does.
        d.focus(1001);
        d.press(VK_RETURN);
        d.pump();
        EXPECT_TRUE(d.ended());
        // If an expectation failed and the dialog is still open, this closes it; otherwise the
        // modal call would not return and the test would hang.
        if (!d.ended()) d.click(IDCANCEL);
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account;
    ASSERT_EQ(IDOK, add(0, &list, &account, 0, 0, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(164, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("1", stored.param("IsDraft"));
    EXPECT_EQ("ООО \"Демо\"", stored.param("PrincipalName"));
    // AmountT counts from 1, so its second button stores 2, while TypeByObl counts from 0 and its
    // seventh stores 6.
    EXPECT_EQ("2", stored.param("AmountT"));
    EXPECT_EQ("6", stored.param("TypeByObl"));
    EXPECT_EQ("X", stored.param("B7"));
    EXPECT_EQ("   ", stored.param("B1"));
    // An option left unchosen is stored in two ways: Class as an empty string, Law and
    // ModeTransfer as -1. Code that reads them has to accept both.
    EXPECT_EQ("", stored.param("Class"));
    EXPECT_EQ("-1", stored.param("Law"));
    EXPECT_EQ("-1", stored.param("ModeTransfer"));
    EXPECT_EQ("", stored.param("ModeTransferSwift"));
    EXPECT_EQ("ПРОЕКТ", stored.param("TypeOfDoc"));
    EXPECT_EQ("проверьте сумму", stored.param("Comments"));
    // Empty because this draft was not made from an earlier application; one made anew from a
    // returned application holds that one's number here.
    EXPECT_EQ("", stored.param("IDCopyDraft"));
}

// Cancel of an untouched form closes it; of a typed one it asks first, and
// No keeps the form with what was typed.
TEST_F(Helvaron, CancelOfATypedFormAsksBeforeItsValuesAreLost) {
    CPluginModule module = Module();
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    sQuery empty = TypeQuery({});
    std::vector<CParam> list = TypeParams(empty);
    Account account;
    ui.onDialog(129, [&](test::Dialog& d) { d.click(IDCANCEL); });
    EXPECT_EQ(IDCANCEL, add(0, &list, &account, 0, 0, nullptr));
    EXPECT_TRUE(ui.messages().empty());

    ui.onDialog(129, [&](test::Dialog& d) {
        d.type(1001, "ООО \"Демо\"");
        // The answer is set before the click, since the question is asked and answered within it.
        ui.answer(IDNO);
        d.click(IDCANCEL);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(CString("ООО \"Демо\""), d.text(1001));
        d.focus(1015); // Escape from a multi-line box too
        ui.answer(IDYES);
        d.press(VK_ESCAPE);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, add(0, &list, &account, 0, 0, nullptr));
    // Two questions, one for the click and one for Escape; the untouched form before asked none.
    ASSERT_EQ(2u, ui.messages().size());
    for (const test::MessageRecord& m : ui.messages()) {
        EXPECT_EQ(CString("Данные были изменены. Выйти без сохранения?"), m.text);
        EXPECT_EQ(CString("Сохранение параметров"), m.caption);
        EXPECT_EQ(UINT(MB_YESNO), m.buttons());
        // No is the default button, so a hasty Enter on the question keeps the typed values.
        EXPECT_EQ(UINT(MB_DEFBUTTON2), m.defaultButton());
    }
    EXPECT_FALSE(test::lastQuery().exists());
}

// Enter in a multi-line box adds a line; Ctrl+Enter there stores the form, as
// it does from any field.
TEST_F(Helvaron, CtrlEnterInAMultiLineBoxStoresTheForm) {
    CPluginModule module = Module();
    sQuery empty = TypeQuery({});
    std::vector<CParam> list = TypeParams(empty);
    ui.onDialog(129, [&](test::Dialog& d) {
        // Without the draft tick the comments box stays locked and would take no keys.
        d.click(1000);
        d.type(1001, "ООО \"Демо\"");
        d.focus(1074);
        d.keys("первая");
        d.press(VK_RETURN);
        d.keys("вторая");
        d.press(VK_RETURN, test::Ctrl);
        d.pump();
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account;
    ASSERT_EQ(IDOK, add(0, &list, &account, 0, 0, nullptr));
    const std::string comments = test::lastQuery().param("Comments");
    EXPECT_NE(std::string::npos, comments.find("первая")) << comments;
    EXPECT_NE(std::string::npos, comments.find("вторая")) << comments;
    // The word has six letters of one byte each in the Windows-1251 text, so the first separator
    // must come right after them, at the word's start plus 6.
    EXPECT_EQ(comments.find("первая") + 6, comments.find_first_of("\r\n ")) << "the Enter's line between";
}

TEST_F(Helvaron, AnApplicationTheBankReturnedIsCreatedAnewFromItsVersion) {
    // Run through the check first, so that the stored application also carries its print values,
    // as an accepted one does.
    sQuery valid = Valid();
    ASSERT_EQ(1, Check(valid));
    const long old = Store(164, {}, 71);
    {
        // A copy takes the number and status, which keeps both out of the query that the parameter
        // list is made from. Store makes the row, and Update then fills it under the same number.
        sQuery q = valid;
        q.ID = old;
        q.Err.Status = 71;
        ASSERT_EQ(1, q.Update(1, MainConnection, 1));
    }
    ASSERT_EQ(1, AddAnswer(old, "PrincipalName=ОАО \"Новое\""));
    // The value starts after the first equals sign, so this one is "a=1". The #1 line continues it
    // with "b", which gives "a=1b" in field 1068. The name Unknown matches no parameter and must
    // do no harm.
    ASSERT_EQ(1, AddAnswer(old, "Instruction=a=1"));
    ASSERT_EQ(1, AddAnswer(old, "Instruction#1=b"));
    ASSERT_EQ(1, AddAnswer(old, "Unknown=x"));
    CPluginModule module = Module();
    std::vector<CParam> list = TypeParams(valid);
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Создать"), d.text(IDOK));
        EXPECT_EQ(CString("ОАО \"Новое\""), d.text(1001));
        EXPECT_EQ(CString("a=1b"), d.text(1068));
        // The bank's changes are framed in red, one pixel outside their controls,
        // where the form shows them.
        HWND form = d.item(130);
        // Redraws the form and searches the recorded drawing for the frame's top line. The
        // control's place is read anew on each call, so the test still holds after the form has
        // scrolled.
        auto framed = [&](int id) {
            ::InvalidateRect(form, nullptr, TRUE);
            ::UpdateWindow(form);
            const auto picture = orn::gdi::Picture(form);
            RECT r;
            ::GetWindowRect(::GetDlgItem(form, id), &r);
            POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
            ::ScreenToClient(form, &corners[0]);
            ::ScreenToClient(form, &corners[1]);
            // The frame lies one pixel outside the control. A control from (10,20) to (110,32)
            // gives 9, 19, 112, 34, and its top line must run from (9,19) to x = 111, since the
            // right edge itself is not drawn.
            const RECT frame{corners[0].x - 1, corners[0].y - 1, corners[1].x + 2, corners[1].y + 2};
            // The red outline around the control, begun at its top left corner.
            for (const auto* op : picture.OfKind(orn::gdi::OpKind::Line))
                if (op->pen.lopnColor == RGB(255, 0, 0) && op->points.size() >= 2 &&
                    op->points[0].x == frame.left && op->points[0].y == frame.top &&
                    op->points[1].x == frame.right - 1)
                    return true;
            return false;
        };
        EXPECT_TRUE(framed(1001));
        EXPECT_FALSE(framed(1005));
        d.focus(1068);
        EXPECT_TRUE(framed(1068)) << "scrolled into view, framed where it now stands";
        EXPECT_FALSE(framed(1073));
        EXPECT_TRUE(d.checked(1078));
        EXPECT_NE(-1, d.text(1032).Find(", 89/100 ")) << "the words of the amount";
        // The client's own version: shown, not to be confirmed.
        d.click(1156);
        EXPECT_EQ(CString("ООО \"Демо\""), d.text(1001));
        EXPECT_FALSE(d.isEnabled(IDOK));
        EXPECT_EQ(CString("После редактирования банком"), d.text(1156));
        d.click(1156);
        EXPECT_EQ(CString("ОАО \"Новое\""), d.text(1001));
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    Account account;
    ASSERT_EQ(IDOK, add(1, &list, &account, old, 71, nullptr));
    EXPECT_TRUE(ui.messages().empty());
    // The returned application changes its status, from 71 to 12, but not its parameters; the
    // bank's values go into a new application that points back to it through IDCopyDraft.
    EXPECT_EQ(12, test::StoredQuery(old).status());
    EXPECT_EQ("ООО \"Демо\"", test::StoredQuery(old).param("PrincipalName"))
        << "the returned one is kept as it was";
    const test::StoredQuery made = test::lastQuery();
    ASSERT_NE(old, made.id());
    EXPECT_EQ(16, made.status());
    EXPECT_EQ(std::to_string(old), made.param("IDCopyDraft"));
    EXPECT_EQ("ОАО \"Новое\"", made.param("PrincipalName"));
    EXPECT_EQ("a=1b", made.param("Instruction"));
    // The caller's list keeps the client's version.
    CString name, error;
    GetParamValue(list, "PrincipalName", name, error);
    EXPECT_EQ(CString("ООО \"Демо\""), name);
}

TEST_F(Helvaron, AReturnedApplicationWhoseAnswerCannotBeReadIsNotCreatedAnew) {
    sQuery valid = Valid();
    const long old = Store(164, {}, 71);
    valid.ID = old;
    valid.Err.Status = 71;
    ASSERT_EQ(1, valid.Update(1, MainConnection, 1));
    // With the table of answers gone, reading the bank's changes fails. The form must then refuse
    // to create an application that would silently lack them.
    ASSERT_EQ(1, Exec("DROP TABLE OrnQueryAnswer"));
    CPluginModule module = Module();
    std::vector<CParam> list = TypeParams(valid);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(129, [&](test::Dialog& d) {
        ASSERT_EQ(1u, ui.messages().size()) << "the reading's error is shown";
        EXPECT_FALSE(d.isEnabled(IDOK));
        // Two presses come back to the version shown at first. With readable answers that would
        // unlock OK, so the lock has to remember the failed reading.
        d.click(1156);
        d.click(1156);
        EXPECT_FALSE(d.isEnabled(IDOK)) << "nor after the switch";
        d.click(IDCANCEL);
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    Account account;
    EXPECT_EQ(IDCANCEL, add(1, &list, &account, old, 71, nullptr));
    EXPECT_EQ(71, test::StoredQuery(old).status());
    // Just the returned application is there, still with status 71: nothing was created.
    EXPECT_EQ(1, test::queryCount());
}

TEST_F(Helvaron, TheBanksEditRewritesTheApplicationTextOnlyWhenConfirmed) {
    sQuery valid = Valid();
    CTextExchange text;
    // Builds the application as the bank's side holds it, one Param block for each parameter. The
    // caption goes under Name and the parameter's own name under ID.
    for (const CParam& p : TypeParams(valid)) {
        CTextExchange block;
        block.AddField("Name", p.Caption);
        block.AddField("ID", p.Name);
        block.AddField("Type", p.Format);
        block.AddField("Value", p.Value);
        text.AddField("Param", block.GetDataBuffer());
    }
    // A copy, because the entry point may rewrite the exchange object that owns the buffer.
    const CString before = text.GetDataBuffer();
    CPluginModule module = Module();
    using BankEntry = int (*)(int, CTextExchange*, Account*, long, long, CWnd*);
    auto bank = module.Entry<BankEntry>(ENTRY_ADDEDITQUERYBANK);
    ASSERT_NE(nullptr, bank);
    ui.onDialog(129, [&](test::Dialog& d) {
        // The first run edits a field and then drops the edit; the text must come back identical
        // to the copy.
        d.retype(1001, "ООО \"Правка\"");
        ui.answer(IDYES); // drop the edit
        d.click(IDCANCEL);
    });
    ASSERT_EQ(IDCANCEL, bank(1, &text, nullptr, 5, 16, nullptr));
    EXPECT_EQ(before, CString(text.GetDataBuffer()));

    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Сохранить"), d.text(IDOK));
        EXPECT_FALSE(d.isEnabled(1000)) << "the client's draft choice is his";
        d.retype(1001, "ООО \"Правка\"");
        // Here OK asks too. No leaves the form open with the edit in it, and the second OK,
        // answered Yes, ends it.
        ui.answer(IDNO);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        ui.answer(IDYES);
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_EQ(IDOK, bank(1, &text, nullptr, 5, 16, nullptr));
    const std::string after = text.GetDataBuffer().GetString();
    EXPECT_NE(std::string::npos, after.find("ООО \"Правка\"")) << Cp1251ToUtf8(after.c_str());
    // The query was not put through the check beforehand, so this word can come only from the
    // check that ran on confirming.
    EXPECT_NE(std::string::npos, after.find("Копия")) << "the values the check wrote go back";
    EXPECT_EQ(std::string::npos, std::string(before.GetString()).find("Правка"));
    EXPECT_EQ(0, test::queryCount()) << "the bank edit stores nothing";
}

} // namespace
} // namespace jt
