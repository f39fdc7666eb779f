// The applications to suspend and resume the accumulation: the three
// modules' checks with the print values and normalised parameters each
// writes, and the forms as the journal opens them: a new suspension
// (second version) stored, a resumption edited with its kind of funds reset.
#include <cstring>
#include <string>
#include <vector>

#include "entrypoints.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "plugins/shared/appframe/tests/pluginwindow.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

// Runs the three modules by name, first through their checks alone and then through the forms. The
// check tests start from the query that Valid builds, change a value or two and look at the
// returned code and the rewritten parameters. The last test calls the exported NewEditQuery, plays
// the user in a dialog handler and reads back what was stored. Message and dialog handlers are
// shared through ui, so they have to be set before the call that triggers them, and old messages
// cleared before new ones are counted.
class Accumulation : public requests::PluginWindow {
protected:
    // Fills the four values that the checks refuse when empty, so a case can spoil one of them and
    // know which refusal to expect.
    static sQuery Valid(long type) {
        return Make(type, {{"003", "15.03.2024"},
                           {"BankAppFace1", "Управляющий"},
                           {"BankFace1", "Петров П.П."},
                           {"DateFr", "01.04.2024"}});
    }
};

TEST_F(Accumulation, EachModuleWritesItsPrintValues) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // The input kind is "1" in three of the cases, yet only type 76 keeps it: 176 and 74 turn it
    // into "0". The empty input shows the default of type 76, which prints the texts of kind 0.
    const struct {
        const char* module;
        long type;
        const char* typeAccum;
        std::vector<std::pair<const char*, const char*>> expected;
    } cases[] = {
        {"Jasperol",
         76,
         "1",
         {{"TypeAccum", "1"},
          {"TypeAccumPr", "заработную плату в пределах установленного минимума"},
          {"TypeAccumPr2", "на заработную плату в пределах установленного минимума"}}},
        {"Jasperol",
         76,
         "",
         {{"TypeAccum", "0"},
          {"TypeAccumPr", "неотложные нужды"},
          {"TypeAccumPr2", "в счет неотложных нужд"}}},
        {"Jasperol176",
         176,
         "1",
         {{"TypeAccum", "0"},
          {"TypeAccumPr", ""},
          {"TypeAccumPr2", ""},
          {"Amount", ""},
          {"strAmount", ""},
          {"Version", "2"}}},
        {"Kalvenit", 74, "1", {{"TypeAccum", "0"}, {"TypeAccumPr", "неотложные нужды"}, {"Version", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + c.typeAccum);
        sQuery q = Valid(c.type);
        SetValue(q, "TypeAccum", c.typeAccum);
        // This sum and the stale text below are planted so that a check that left them alone would
        // fail: 176 has to empty both, while 74 and 76 have to replace the text.
        SetValue(q, "Amount", "10.00");
        SetValue(q, "TypeAccumPr", "старое");
        // 1 is the code of a passed check; the messages are printed if it was refused.
        ASSERT_EQ(1, Check(c.module, q)) << Messages();
        for (const auto& [name, value] : c.expected)
            EXPECT_EQ(value, Param(q, name)) << name;
    }
}

TEST_F(Accumulation, TheChecksRefuseEmptyValuesAndTheSecondVersionIsNormalisedAllTheSame) {
    const struct {
        const char* name;
        const char* value;
    } cases[] = {{"003", ""}, {"BankAppFace1", ""}, {"BankFace1", ""}, {"DateFr", ""}};
    for (const char* module : {"Jasperol", "Jasperol176", "Kalvenit"}) {
        // The type has to match the module, since it decides how the query is made and whether the
        // Amount is expected to be emptied below.
        const long type = !std::strcmp(module, "Jasperol") ? 76 : !std::strcmp(module, "Kalvenit") ? 74 : 176;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(module) + " " + c.name);
            // Messages of the previous case would otherwise add to the count, which has to be
            // exactly one.
            ui.clearMessages();
            ui.onMessage([](const test::MessageRecord&) { return IDOK; });
            // Made anew for each case because the check rewrites the query it is given.
            sQuery q = Valid(type);
            SetValue(q, c.name, c.value);
            SetValue(q, "Amount", "10.00");
            // -11 is the code of a refusal.
            EXPECT_EQ(-11, Check(module, q));
            ASSERT_EQ(1u, ui.messages().size());
            // The message names the refused parameter in brackets, for example "(DateFr)"; Find
            // gives -1 when the text is not there.
            EXPECT_NE(-1, ui.messages()[0].text.Find(CString("(") + c.name + ")")) << Messages();
            // The sum is emptied in the loop over the parameters, before the first refusal, so
            // even a refused query comes back without it.
            if (type == 176) {
                EXPECT_EQ("", Param(q, "Amount"));
            }
        }
    }
    // Jasperol writes no version.
    sQuery q = Valid(76);
    // A value other than the "2" that the other two modules write, so a rewrite would show.
    q.InputParams.emplace_back(0, 0, "Version", CString("7"));
    ASSERT_EQ(1, Check("Jasperol", q));
    EXPECT_EQ("7", Param(q, "Version"));
}

TEST_F(Accumulation, ANewSuspensionIsStoredAndAResumptionEditedStartsFromTheFirstKind) {
    // Looks the entry up in the named module on each call; GetProcAddress returns an untyped
    // function pointer, hence the cast.
    auto addEdit = [&](const char* module) {
        return reinterpret_cast<PFN_NEWEDITQUERY>(GetProcAddress(Module(module), "NewEditQuery"));
    };
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // A new suspension of the second version: its sum stays locked, "дата с:" is asked.
    std::vector<CParam> params = requests::TypeParams(176);
    // Both start at 0 and are filled by the call: a non-zero id and status 16 are expected
    // afterwards.
    long id = 0, status = 0;
    // Registered before addEdit is called, as the handler runs while that call has the dialog
    // open.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявление на приостановление накопления денежных средств (версия 2) : Добавление"),
                  d.caption());
        // The form starts with kind 0, which locks the sum; 1028 is greyed because the type is not
        // 76.
        EXPECT_FALSE(d.isEnabled(1001));
        EXPECT_FALSE(d.isEnabled(1028));
        d.type(1017, "Управляющий");
        d.type(1018, "Петров П.П.");
        // Pressed with the start date still empty. The refusal names DateFr and not 003, which is
        // checked earlier, so the form already holds a date for 003.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("(DateFr)")) << Messages();
        // The refusal leaves the dialog open and moves the focus to the control passed to Refuse.
        EXPECT_EQ(1029, d.focusId());
        ui.clearMessages();
        // Typed as bare digits; the stored value has the dots, "01.04.2024".
        d.type(1029, "01042024");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // The first argument is 0 for a new query and 1 for an edited one, as the expected captions
    // show.
    ASSERT_EQ(IDOK, addEdit("Jasperol176")(0, &params, nullptr, &id, &status, main));
    EXPECT_NE(0, id);
    EXPECT_EQ(16, status);
    const test::StoredQuery stored = test::lastQuery();
    EXPECT_EQ(id, stored.id());
    EXPECT_EQ("01.04.2024", stored.param("DateFr"));
    EXPECT_EQ("", stored.param("strAmount"));
    EXPECT_EQ("2", stored.param("Version"));

    // A stored resumption with the second kind opens on the first; its status 20 becomes 16.
    sQuery q = Valid(74);
    // Check is not called before Insert here, as it would turn this "1" into "0" and leave the
    // form nothing to reset.
    SetValue(q, "TypeAccum", "1");
    q.Err.Status = 20;
    ASSERT_EQ(1, q.Insert(MainConnection, 1));
    params = requests::TypeParams(74);
    // Copies the stored values by name into the fresh parameter list, so the form opens with what
    // was inserted.
    for (CParam& p : params)
        for (const sInputParam& v : q.InputParams)
            if (p.Name == v.Name) p.Value = v.Value;
    // An edit needs the number and status of the existing query on entry, unlike the new one
    // above.
    id = q.ID;
    status = 20;
    ui.onDialog(132, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявление на возобновление накопления денежных средств : Редактирование"),
                  d.caption());
        // The first button is chosen although the parameters carry "1".
        EXPECT_EQ(1, d.checked(1027));
        EXPECT_EQ(CString("15.03.2024"), d.text(1014));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(IDOK, addEdit("Kalvenit")(1, &params, nullptr, &id, &status, main));
    const test::StoredQuery edited = test::lastQuery();
    // The same number shows that the existing query was changed and no second one added.
    EXPECT_EQ(q.ID, edited.id());
    EXPECT_EQ(16, edited.status());
    // Both values follow from the reset: kind 0 is written back, and the print text is that of the
    // first kind.
    EXPECT_EQ("0", edited.param("TypeAccum"));
    EXPECT_EQ("неотложные нужды", edited.param("TypeAccumPr"));
}

} // namespace
} // namespace jt
