// The card-index credit message (Mistrane) with its account-of-the-bank rule
// and its bank codes, and the USSD-bank service application (Lorvadel) that
// cannot be stored without the consent to the bank's terms.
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

class CreditMessage : public requests::PluginWindow {
protected:
    // The base set-up runs before the dictionary load, which reads through MainConnection.
    // IbanMode is 1 because the accounts under test are IBANs.
    void SetUp() override {
        JournalWindow::SetUp();
        CBankDict::InitDictionary(MainConnection);
        GetGlobalData()->IbanMode = 1;
        InstallIbanSetup();
    }
};

TEST_F(CreditMessage, TheCardIndexMessageHoldsTheAccountToItsBank) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const std::vector<std::pair<const char*, const char*>> valid = {
        {"Date", "15.03.2024"}, {"Acc", "BY71DEMO30120012345678900933"}, {"Val", "933"}, {"MFO", "DEMOBY2X"}};
    // MFO1 isn't among the valid values, yet it is expected below. The check writes that parameter
    // only when the record already has it, so the query made here must carry an MFO1 entry.
    sQuery q = Make(102, valid);
    ASSERT_EQ(1, Check("Mistrane", q)) << Messages();
    EXPECT_EQ("DEMOBY2X", Param(q, "MFO"));
    EXPECT_EQ("DEMOBY2X", Param(q, "MFO1"));
    // One row breaks one field of the valid message. A currency of "0" fails because the check
    // wants a code above zero. The last account is well formed and fails only against the bank in
    // MFO, so it gets the longer text.
    const struct {
        const char* name;
        const char* value;
        const char* shown;
    } cases[] = {
        {"Date", "", "(Date)"},
        {"Acc", "", "(Acc)"},
        {"Val", "0", "(Val)"},
        {"MFO", "", "(MFO)"},
        // A valid IBAN of another bank.
        {"Acc", "BY86OTHR30120012345678900933",
         "Счет для параметра \"Номер счета\" (Acc) в банке \"Код банка\" (MFO)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearMessages();
        // A fresh query per case keeps the previous broken value out, as well as the values the
        // check itself writes back.
        q = Make(102, valid);
        SetValue(q, c.name, c.value);
        EXPECT_EQ(-11, Check("Mistrane", q));
        // The check stops at its first refusal, so exactly one box is expected.
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find(c.shown)) << Messages();
    }
}

TEST_F(CreditMessage, TheServiceApplicationNeedsTheConsent) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // The entry point is looked up by its exported name in the loaded module, the way a plugin
    // host reaches it.
    auto addEdit = reinterpret_cast<PFN_ADDEDITQUERY>(GetProcAddress(Module("Lorvadel"), "AddEditQuery"));
    ASSERT_NE(nullptr, addEdit);
    std::vector<CParam> params = requests::TypeParams(701);
    // The handler is registered before the call because the dialog is modal and runs inside
    // addEdit.
    ui.onDialog(132, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявление на обслуживание в системе \"ZORI-Dedo\" : Добавление"), d.caption());
        EXPECT_EQ(1016, d.focusId());
        EXPECT_EQ(0, d.checked(1035));
        d.type(1016, "ООО \"Демо\"");
        d.type(1030, "Петров Петр Петрович");
        d.type(1031, "Устава");
        d.click(IDOK);
        // OK without the consent must leave the dialog open with the focus on the consent box,
        // 1035. The second OK, after the box is clicked, has to end it.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(CString("Для сохранения запроса необходимо установить согласие с условиями договора либо "
                          "отказаться от создания запроса."),
                  ui.messages()[0].text);
        EXPECT_EQ(1035, d.focusId());
        ui.clearMessages();
        d.click(1035);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(IDOK, addEdit(0, &params, nullptr, 0, 0, main));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(701, stored.type());
    EXPECT_EQ("1", stored.param("AgreeLic"));
    EXPECT_EQ("ознакомлен и согласен", stored.param("AgreeLicWord"));
    EXPECT_EQ("DEMOBY2X", stored.param("MFO1"));
    EXPECT_EQ("2", stored.param("Version"));

    // A consent of 2 passes without the words; no date passes, an empty one does not.
    sQuery q = Make(701, {{"003", "15.03.2024"},
                          {"Client", "ООО"},
                          {"Face1", "Петров"},
                          {"Action", "Устава"},
                          {"AgreeLic", "2"}});
    ASSERT_EQ(1, Check("Lorvadel", q)) << Messages();
    EXPECT_EQ("", Param(q, "AgreeLicWord"));
    SetValue(q, "003", "");
    EXPECT_EQ(-11, Check("Lorvadel", q));
    // This removes "003", which stands first in the list given to Make. Changing the order of that
    // list would remove another parameter.
    q.InputParams.erase(q.InputParams.begin());
    EXPECT_EQ(1, Check("Lorvadel", q));
}

} // namespace
} // namespace jt
