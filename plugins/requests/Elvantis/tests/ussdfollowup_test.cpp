// The follow-up applications about the USSD-bank service: the employee's
// checks each module shares (names, phones normalised, the mobile operator),
// the block's term of Elvantis, the termination without an employee, and the
// block application as a user makes it.
#include <cstring>
#include <string>
#include <vector>

#include "core/ostrevan/bankdict.h"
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

// The modules are named test by test, since one set of cases runs against several of them; the
// fixture holds only what they share.
class UssdFollowUp : public requests::PluginWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        // The bank dictionary is loaded on the fixture's connection before a module is called, so
        // each test starts with it ready.
        CBankDict::InitDictionary(MainConnection);
    }
    // One set of values serves the four employee modules. The work phone comes without a plus and
    // the mobile one with it, which covers both accepted beginnings. "BlockDate" is left out
    // because a "TypeBlock" of 0 needs none, and "MFO1" is stale so that its replacement shows.
    static sQuery Valid(long type) {
        return Make(type, {{"003", "15.03.2024"},
                           {"FaceSerName", "Иванов"},
                           {"FaceName", "Иван"},
                           {"FaceSecName", "Иванович"},
                           {"Post", "Бухгалтер"},
                           {"PhoneWorkNum", "375171234567"},
                           {"PhoneMobileNum", "+375291234567"},
                           {"TypeBlock", "0"},
                           {"MFO1", "старый"}});
    }
};

TEST_F(UssdFollowUp, TheEmployeesChecksOfEachModule) {
    // Each row spoils one value of a passing query. The number 80171234567 fails for its
    // beginning, while 375171234567 begins correctly and is refused only as a mobile number; the
    // same digits pass as the work phone.
    const struct {
        const char* name;
        const char* value;
        const char* shown;
    } cases[] = {
        {"FaceSerName", "", "(FaceSerName)"},
        {"FaceName", "", "(FaceName)"},
        {"FaceSecName", "", "(FaceSecName)"},
        {"Post", "", "(Post)"},
        {"PhoneWorkNum", "", "(PhoneWorkNum)"},
        {"PhoneWorkNum", "80171234567",
         "(PhoneWorkNum) не задан либо выбрано некорректное значение.\r\nДокумент № "
         "отсутствует.\r\n\r\nНомер телефона должен начинаться на +375 либо 375"},
        {"PhoneMobileNum", "", "(PhoneMobileNum)"},
        // An operator the service does not work with (the further number 1).
        {"PhoneMobileNum", "375251234567", "должно содержать номер телефона оператора связи Velcom или MTC"},
        // A valid number of no mobile operator.
        {"PhoneMobileNum", "375171234567", "должно содержать номер телефона оператора связи Velcom или MTC"},
    };
    // The four modules are builds of one source that differ in the query type, so the same cases
    // must give the same answers in each.
    const struct {
        const char* module;
        long type;
    } modules[] = {{"Elvantis", 704}, {"Glimmora", 703}, {"Ivorel", 705}, {"Hestrin", 708}};
    for (const auto& m : modules) {
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        sQuery q = Valid(m.type);
        ui.clearMessages();
        ASSERT_EQ(1, Check(m.module, q)) << m.module << Messages();
        // Both spellings end in one form, a plus, the country code, a blank and nine digits:
        // 375171234567 becomes +375 171234567.
        EXPECT_EQ("+375 171234567", Param(q, "PhoneWorkNum"));
        EXPECT_EQ("+375 291234567", Param(q, "PhoneMobileNum"));
        EXPECT_EQ("DEMOBY2X", Param(q, "MFO1"));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(m.module) + " " + c.name + " " + c.value);
            ui.clearMessages();
            // The check writes normalised phones and the bank's code into the query, so each case
            // starts from new values.
            q = Valid(m.type);
            SetValue(q, c.name, c.value);
            EXPECT_EQ(-11, Check(m.module, q));
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_NE(-1, ui.messages()[0].text.Find(c.shown)) << Messages();
        }
    }
}

TEST_F(UssdFollowUp, TheBlocksTermAndTheTerminationWithoutAnEmployee) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // The query has no end date here; with a "TypeBlock" of 0 the check does not ask for one.
    sQuery q = Valid(704);
    ASSERT_EQ(1, Check("Elvantis", q)) << Messages();
    EXPECT_EQ("на неопределённый срок", Param(q, "TypeBlockPr"));
    // The same query is checked a second time, already filled. The normalised phones must pass
    // again, and the printed term must be replaced, not added to.
    SetValue(q, "TypeBlock", "1");
    SetValue(q, "BlockDate", "30.04.2024");
    ASSERT_EQ(1, Check("Elvantis", q)) << Messages();
    EXPECT_EQ("до даты: 30.04.2024", Param(q, "TypeBlockPr"));
    // A value outside 0 and 1 is refused by itself; 1 is allowed but then needs the end date.
    const struct {
        const char* typeBlock;
        const char* blockDate;
        const char* shown;
    } refused[] = {{"2", "", "(TypeBlock)"}, {"1", "", "(BlockDate)"}};
    for (const auto& c : refused) {
        ui.clearMessages();
        q = Valid(704);
        SetValue(q, "TypeBlock", c.typeBlock);
        SetValue(q, "BlockDate", c.blockDate);
        EXPECT_EQ(-11, Check("Elvantis", q));
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.shown)) << Messages();
    }
    // Without "TypeBlock" or without a date the block application is refused; the others pass without a date.
    ui.clearMessages();
    q = Valid(704);
    q.InputParams.erase(q.InputParams.begin());
    EXPECT_EQ(-11, Check("Elvantis", q));
    // The same removal passes here because this type does not read the block's parameters, and its
    // date starts at the current day when "003" is absent.
    q = Valid(703);
    q.InputParams.erase(q.InputParams.begin());
    EXPECT_EQ(1, Check("Glimmora", q));
    // The termination: a date alone; its check fills only the bank's code.
    sQuery end;
    // The type's parameter list is set before the date, so "MFO1" exists for the check to fill.
    end.QueryType = 706;
    end.SetParams(requests::TypeParams(706));
    SetValue(end, "003", "15.03.2024");
    ui.clearMessages();
    ASSERT_EQ(1, Check("Nebrill", end)) << Messages();
    EXPECT_EQ("DEMOBY2X", Param(end, "MFO1"));
    // An absent date and an empty one differ: the check starts this type from the current day, but
    // a "003" that is present and empty replaces that with no date.
    SetValue(end, "003", "");
    EXPECT_EQ(-11, Check("Nebrill", end));
}

TEST_F(UssdFollowUp, ABlockApplicationIsTypedAndStored) {
    auto addEdit = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(Module("Elvantis"), "AddEditQuery"));
    ASSERT_NE(nullptr, addEdit);
    // The module must offer AddEditQuery alone, without the other entry name.
    EXPECT_EQ(nullptr, GetProcAddress(Module("Elvantis"), "NewEditQuery"));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    std::vector<CParam> params = requests::TypeParams(704);
    ui.onDialog(132, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявление на блокировку доступа к системе \"ZORI-Dedo\" : Добавление"),
                  d.caption());
        EXPECT_EQ(CString("190000020"), d.text(1037));
        EXPECT_EQ(1, d.checked(1050));
        // The end date is locked from the start because the term opens on 1050, indefinitely.
        EXPECT_FALSE(d.isEnabled(1052));
        d.type(1045, "Иванов");
        d.type(1046, "Иван");
        d.type(1047, "Иванович");
        d.type(1039, "Бухгалтер");
        // Only the nine digits are typed; the stored number is expected with +375 and a blank
        // before them.
        d.type(1022, "171234567");
        d.type(1023, "441234567");
        // A date until which, then back to indefinitely: the date goes.
        d.click(1051);
        EXPECT_TRUE(d.isEnabled(1052));
        // The date is typed on purpose and then given up. If going back to 1050 did not clear it,
        // the stored "BlockDate" would be 30.04.2024 instead of empty.
        d.type(1052, "30042024");
        d.click(1050);
        EXPECT_FALSE(d.isEnabled(1052));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // Id and status go in by value here, so the result is read from the last stored query.
    ASSERT_EQ(IDOK, addEdit(0, &params, nullptr, 0, 0, main));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(704, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("0", stored.param("TypeBlock"));
    EXPECT_EQ("", stored.param("BlockDate"));
    EXPECT_EQ("на неопределённый срок", stored.param("TypeBlockPr"));
    EXPECT_EQ("+375 441234567", stored.param("PhoneMobileNum"));
    EXPECT_EQ("DEMOBY2X", stored.param("MFO1"));
}

// The access application (Telvane) shares the employee block and adds the
// accounts and tasks it covers.
TEST_F(UssdFollowUp, TheAccessApplicationWritesEveryAccountAndTaskWithItsTick) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    GetGlobalData()->IbanMode = 1;
    InstallIbanSetup();
    auto addEdit = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(Module("Telvane"), "AddEditQuery"));
    ASSERT_NE(nullptr, addEdit);
    std::vector<CParam> params = requests::TypeParams(702);
    // Fills only the employee's fields, under the same control numbers as in the block application
    // above.
    auto fill = [](test::Dialog& d) {
        d.type(1045, "Иванов");
        d.type(1046, "Иван");
        d.type(1047, "Иванович");
        d.type(1039, "Бухгалтер");
        d.type(1022, "171234567");
        d.type(1023, "291234567");
    };
    ui.onDialog(132, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(1043));
        EXPECT_FALSE(d.isEnabled(1049));
        fill(d);
        // Chosen accounts, none ticked, while the payments task stays: refused.
        d.click(1042);
        EXPECT_TRUE(d.isEnabled(1043));
        // FromHandlePermanent finds the object the dialog itself attached to the control. A
        // temporary wrapper would not be a CCheckListBox, and the cast would give null.
        auto* accounts = dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(d.item(1043)));
        ASSERT_NE(nullptr, accounts);
        // With an empty list the loop below would untick nothing and the refusal would prove
        // little.
        ASSERT_GT(accounts->GetCount(), 0);
        for (int i = 0; i < accounts->GetCount(); ++i)
            accounts->SetCheck(i, 0);
        d.click(IDOK);
        // A refusal has to leave the dialog open, since the same form is corrected and sent again
        // below.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(0, ui.messages()[0].text.Find(
                         "Не выбран ни один счет при выбранной задаче \"Платежи со счетов\"."))
            << Messages();
        ui.clearMessages();
        // Going back to 1041 drops the choice by hand: the account unticked above is expected in
        // the stored table with its tick, Y1=X.
        d.click(1041);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(IDOK, addEdit(0, &params, nullptr, 0, 0, main));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(702, stored.type());
    // A position of 0 means the table begins with this row; further accounts may follow it. The
    // account is written in groups of four.
    EXPECT_EQ(0u, stored.param("_Table").find("Y1=X~Acc1=BY71 DEMO 3012 0012 3456 7890 0933~IsBYR=1~"))
        << stored.param("_Table");
    EXPECT_EQ(
        "Y2=X~Task=Информация о счетах~TaskCode=1~Y2=X~Task=Платежи со счетов~TaskCode=2~Y2=X~Task=Курсы "
        "валют~TaskCode=3~",
        stored.param("_Table2"));
    EXPECT_EQ("+375 291234567", stored.param("PhoneMobileNum"));

    // Opened again with a table out of order: its message, both lists open.
    for (CParam& p : params) {
        p.Value = stored.param(p.Name.GetString()).c_str();
        // The stored row begins with Y1; here the account stands before it, which is enough for
        // the reader to reject the table.
        if (p.Name == "_Table") p.Value = "Acc1=BY71DEMO30120012345678900933~Y1=X~IsBYR=1~";
    }
    ui.onDialog(132, [&](test::Dialog& d) {
        EXPECT_TRUE(d.isEnabled(1043));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, addEdit(1, &params, nullptr, 0, 0, main));
    // The list was cleared inside the first dialog, so the one message counted here comes from the
    // reopening.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("(_Table) содержит неверную форматную строку")) << Messages();
}

} // namespace
} // namespace jt
