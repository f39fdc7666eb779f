// A day with the journal of all queries: New, the type picked from the
// journal's list, the plug-in loaded by name; a standing order of each
// edition and a payment details query typed and stored, then found in the
// journal's grid.
#include <algorithm>
#include <string>
#include <vector>

#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "journal/toolresource.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "standingworld.h"

namespace jt {
namespace {

// Drives the journal window with scripts set up before the dialogs open. SetUp adds a dollar
// account, opens the window through its exported function and keeps it in frame. New registers the
// scripts of the dialogs, sends one Add command through frame and returns the newest query's id.
// The test collects three such ids, then compares them with what is stored and with what the grid
// shows, so the order of its calls to New has to match its list of types.
class AllQueries : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        GetGlobalData()->FineReport = 0;
        // The IBAN is the one in standing_test::kDollarAcc. Its last four characters, 0840, are
        // what the 131 form's script looks for in the account list, so that script finds nothing
        // without this row.
        ASSERT_EQ(1, Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, "
                          "ClientCode, Name, DivisionCode, DivisionAddress) VALUES (3012, 12345678, 8, 840, "
                          "'BY60DEMO30120012345678900840', 1, 1, 'ООО \"Демо\"', '795', '')"));
        // The cast switches off the compiler's check, so the signature written here has to agree
        // with the exported function's by hand.
        auto run = reinterpret_cast<CFrameWnd* (*)(CWnd*, BOOL)>(GetProcAddress(module, "MainRunAllQuery"));
        ASSERT_NE(nullptr, run);
        GetGlobalData()->IntervalDay = 20000;
        // A null result stands for two failures, no window at all or a frame of another class, and
        // the assertion below stops on both.
        frame = dynamic_cast<CQueryChildFrame*>(run(main, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    // Looks for the row whose first column equals the whole text. A miss is recorded but doesn't
    // end the dialog's script, so New goes on to click OK.
    static void PickType(test::Dialog& d, const char* text) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        bool found = false;
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == text) {
                // The last argument is the mask: just the selected and focused bits are set, the
                // row's other state bits stay as they were.
                list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                found = true;
            }
        EXPECT_TRUE(found) << text;
    }
    // The first item containing the part wins, so the part has to be specific enough for its list.
    // The item's full text is then handed to choose. A count of CB_ERR, which is -1, skips the
    // loop and ends in the failure below.
    static void ChooseContaining(test::Dialog& d, int id, const char* part) {
        const HWND list = d.item(id);
        const LRESULT n = ::SendMessage(list, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            char text[512] = {};
            ::SendMessage(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            if (std::string(text).find(part) != std::string::npos) {
                d.choose(id, text);
                return;
            }
        }
        ADD_FAILURE() << "no item with " << part << " in " << id;
    }
    // Streamed after an expectation, this is evaluated just when the expectation fails, and shows
    // what the plug-in told the user.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    // New from the journal: the type picked, then the form's script.
    long New(const char* type, const std::function<void(test::Dialog&)>& form, UINT formId) {
        // The scripts have to be in place before the command: SendMessage returns only once the
        // command has been handled.
        ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
            PickType(d, type);
            d.click(IDOK);
        });
        ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
        ui.onDialog(formId, form);
        frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        WaitLoaded();
        return test::lastQuery().id();
    }

    abernyx_test::HostAccountFormats accountFormats;
};

TEST_F(AllQueries, StandingOrdersAndPaymentDetailsAreTypedStoredAndFound) {
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    const std::string term = standing_test::DateText(standing_test::Today() + 90);
    std::vector<long> ids;
    ids.push_back(New(
        "131 - Постоянно действующее платежное поручение в валюте",
        [&](test::Dialog& d) {
            d.type(1015, standing_test::DateKeys(term).c_str());
            ChooseContaining(d, 21026, "0840");
            d.retype(1006, "75");
            d.type(21032, "DEUTDEFF");
            d.type(1012, "DEUTSCHE BANK");
            d.type(1104, "ACME LTD");
            d.type(1016, standing_test::kForeignAcc);
            d.type(1023, "RENT");
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
        },
        140));
    ids.push_back(New(
        "130 - Постоянно действующее платежное поручение",
        [&](test::Dialog& d) {
            d.type(1015, standing_test::DateKeys(term).c_str());
            ChooseContaining(d, 21026, "0933");
            d.retype(1006, "300");
            ChooseContaining(d, 21028, abernyx_test::kBic);
            d.type(1104, "ООО ПОЛУЧАТЕЛЬ");
            d.type(1016, abernyx_test::kPayeeAcc);
            d.type(1023, "АРЕНДА");
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
        },
        140));
    ids.push_back(New(
        "192 - Реквизиты",
        [&](test::Dialog& d) {
            ChooseContaining(d, 1003, abernyx_test::kPayerAcc);
            d.check(1001);
            d.type(1005, "1");
            d.type(1006, standing_test::DateKeys(standing_test::DateText(standing_test::Today())).c_str());
            d.type(1009, "300");
            d.type(1017, "УТОЧНЕНИЕ");
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
        },
        129));
    // Parallel to ids: types[i] is the type whose form produced ids[i]. Should a form store
    // nothing, the id New returned for it can't pass the type check.
    const long types[] = {131, 130, 192};
    for (size_t i = 0; i < 3; ++i) {
        const test::StoredQuery q(ids[i]);
        ASSERT_TRUE(q.exists()) << types[i] << Messages();
        EXPECT_EQ(types[i], q.type());
        EXPECT_EQ(16, q.status());
    }
    // Three in total shows that no form stored its query twice.
    EXPECT_EQ(3, test::queryCount());

    // Found in the journal's grid.
    ASSERT_EQ(3u, view()->GetRowCount());
    // The ids are compared as text and in whatever order the grid lists them.
    const std::vector<std::string> shown = Column(1);
    for (long id : ids)
        EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), std::to_string(id)));
}

} // namespace
} // namespace jt
