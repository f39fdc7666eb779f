// The capital currency operation notice: its checks with the notice's
// number in the message, the amount above zero, the currency's letters and,
// for the one bank edition that asks for it, the account held to the
// client's list; the form hides that edition's fields elsewhere and opens
// its help topic.
#include <cstring>
#include <string>
#include <vector>

#include "core/ostrevan/globaldata.h"
#include "entrypoints.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "plugins/shared/appframe/tests/pluginwindow.h"
#include "sessionstart.h"

namespace jt {

namespace {

using CLIENT_SQUERY::sQuery;
using requests::Param;
using requests::SetValue;

// Drives the plugin through its exported functions, once as a bare check on a query and once as a
// dialog. The check tests start from one valid query, spoil a single value at a time and look at
// the return code and the message shown. A plain 1 means accepted and -11 refused. The passport's
// name is global and one test overwrites it, so the fixture saves it before each test and puts it
// back afterwards.
class Yarrowel : public requests::PluginWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        check = CheckOf("Yarrowel");
        ASSERT_NE(nullptr, check);
        std::strcpy(savedName, GetPassport()->NameFirma);
    }
    void TearDown() override {
        std::strcpy(GetPassport()->NameFirma, savedName);
        PluginWindow::TearDown();
    }
    // Returns a fresh query on each call, because the check writes into it. ValISO starts empty so
    // that a test can see it being filled.
    static sQuery Valid() {
        return Make(51, {{"003", "15.03.2024"},
                         {"Num", "7"},
                         {"Acc", "BY71DEMO30120012345678900933"},
                         {"Ispol", "Иванов"},
                         {"Tel", "2001234"},
                         {"DateReg", "01.02.2010"},
                         {"TypePlt", "кредит"},
                         {"DateZach", "14.03.2024"},
                         {"SumZach", "1000.00"},
                         {"ValZach", "840"},
                         {"NumPassport", "договор 1 от 01.03.2024"},
                         {"FactName", "Foreign Ltd"},
                         {"CodeCountry", "276"},
                         {"CityContr", "Berlin"},
                         {"FactBank", "DE89370400440532013000"},
                         {"ValISO", ""}});
    }
    PFN_CHECKQUERY check = nullptr;
    char savedName[256] = {};
};

TEST_F(Yarrowel, TheNoticesChecksNameItsNumber) {
    // Answers each message box, so the check can go on without a user.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    sQuery q = Valid();
    // The unspoiled query must pass first; otherwise the refusals below could come from something
    // other than the changed value.
    ASSERT_EQ(1, check(&q, nullptr)) << Messages();
    // The letters are derived by the check: ValZach 840 gives USD.
    EXPECT_EQ("USD", Param(q, "ValISO"));
    // The first row compares a longer stretch of the message, including the 7 taken from Num. The
    // others look only for the parameter's name in brackets.
    const struct {
        const char* name;
        const char* value;
        const char* shown;
    } cases[] = {
        {"Ispol", "",
         "\"Исполнитель\" (Ispol) не задан либо выбрано некорректное значение.\r\nДокумент № 7."},
        {"DateReg", "", "(DateReg)"},
        {"SumZach", "0", "(SumZach)"},
        // An amount below zero is refused too.
        {"SumZach", "-100.00", "(SumZach)"},
        {"ValZach", "-1", "(ValZach)"},
        {"CodeCountry", "0", "(CodeCountry)"},
        {"FactBank", "", "(FactBank)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        // Messages gathered so far are dropped, so the count of one below belongs to this case
        // alone.
        ui.clearMessages();
        q = Valid();
        SetValue(q, c.name, c.value);
        EXPECT_EQ(-11, check(&q, nullptr));
        // ASSERT stops the test here when no message came, before the first element is read.
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.shown)) << Messages();
    }
}

TEST_F(Yarrowel, TheNumberedEditionHoldsTheAccountToTheClientsList) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // The mode, the account setup and the name are all in place before the first check, since this
    // edition is recognised from global state and not from the query.
    GetGlobalData()->IbanMode = 1;
    InstallIbanSetup();
    std::strcpy(GetPassport()->NameFirma, "ООО \"Клиент ЖЕМЧУГБАНК\"");
    sQuery q = Valid();
    ASSERT_EQ(1, check(&q, nullptr)) << Messages();
    // The last row has a filled account that differs from the valid one, so it must fail by the
    // comparison with the list and not by the test for an empty value.
    const struct {
        const char* name;
        const char* value;
        const char* shown;
    } cases[] = {
        {"Num", "", "(Num)"},
        {"Acc", "", "(Acc)"},
        {"Acc", "BY20DEMO30120099999999900933", "Несоответствие значения параметра \"Acc\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.value);
        ui.clearMessages();
        q = Valid();
        SetValue(q, c.name, c.value);
        EXPECT_EQ(-11, check(&q, nullptr));
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.shown)) << Messages();
    }
}

TEST_F(Yarrowel, ANewNoticeHidesTheEditionsFieldsAndOpensItsHelp) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    auto addEdit = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(Module("Yarrowel"), "AddEditQuery"));
    ASSERT_NE(nullptr, addEdit);
    // The module must not export this second entry; AddEditQuery is the one used to open the form.
    EXPECT_EQ(nullptr, GetProcAddress(Module("Yarrowel"), "NewEditQuery"));
    std::vector<CParam> params = requests::TypeParams(51);
    // The handler is registered before addEdit is called, because the dialog runs inside that
    // call.
    ui.onDialog(1000, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Уведомление о проведении валютной операции - добавление"), d.caption());
        EXPECT_FALSE(d.isVisible(1046));
        EXPECT_FALSE(d.isVisible(1034));
        // The field is hidden but still holds "1".
        EXPECT_EQ(CString("1"), d.text(1046));
        d.focus(1005);
        d.press(VK_F1);
        // Lets the queued key press be handled before the test goes on; the help call it causes is
        // checked after the dialog closes.
        d.pump();
        // A new notice has no Ispol, so OK is refused: the dialog stays open, one message names
        // the parameter and the focus is on 1005.
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("(Ispol)")) << Messages();
        EXPECT_EQ(1005, d.focusId());
        // Cancel ends the dialog, so addEdit returns, and with IDCANCEL.
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, addEdit(0, &params, nullptr, 0, 0, main));
    ASSERT_EQ(1u, ui.helpCalls().size());
    EXPECT_EQ(static_cast<UINT>(HH_HELP_CONTEXT), ui.helpCalls()[0].command);
    EXPECT_EQ(35051u, ui.helpCalls()[0].data);
}

} // namespace
} // namespace jt
