// The standing orders as a user works with them: New in the journal for each
// edition, the plug-in loaded by name, the order typed key by key, refused
// and mended, stored prepared (16), found, reopened with every field as
// typed, and given the same verdict by CheckQuery without the form.
#include <string>
#include <utility>
#include <vector>

#include "entrypoints.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"
#include "standingworld.h"

using namespace standing_test;

namespace {

// Drives the real form through the journal and then reads the stored order back. Each test first
// registers a handler for a dialog's template number and then calls newQuery, editQuery or
// copyQuery; the handler types and clicks while that call runs, and the results are checked after
// it returns. Both editions use host 140, so the query type decides which form the handler meets.
// An ASSERT inside a handler leaves just the handler, not the test, so the checks after the
// journal call must notice an order that was not stored.
constexpr UINT kHost = 140;

class StandingForm : public StandingWorld {
protected:
    // Chooses the first item of a list whose text holds the part.
    static void ChooseContaining(test::Dialog& d, int id, const char* part) {
        // Reads the items from the list window itself, so a test can name a stable part, such as
        // the end of an account, and pass the full text on to choose(). The first match wins. A
        // failed CB_GETCOUNT gives -1, which skips the loop and ends in the failure below.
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
        // Records the failure but does not stop the handler, which goes on with nothing chosen.
        ADD_FAILURE() << "no item with " << part << " in " << id;
    }
    std::string Shown(test::Dialog& d, int id) { return d.text(id).GetString(); }
    long CheckStored(const char* module, const test::StoredQuery& stored) {
        // Loading the module by its path also selects the edition, so the path must fit the
        // order's type. plugin has to stay in scope until check has returned, as the function
        // lives in that module.
        CPluginModule plugin(session.installation().path(module).GetString());
        auto check = plugin.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
        // 0 is none of the check's answers (1, -1, -11), so a missing entry cannot pass for a
        // verdict.
        if (!check) return 0;
        CLIENT_SQUERY::sQuery q = stored.record();
        ui.clearMessages();
        return check(&q, nullptr);
    }
};

TEST_F(StandingForm, ACurrencyOrderIsTypedRefusedMendedStoredAndReopened) {
    const std::string term = DateText(Today() + 60);
    // Counts the OK presses passed. If an ASSERT leaves the handler early, the count stays below 2
    // and the test sees it after newQuery.
    int presses = 0;
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_EQ("1", Shown(d, 1008));
        EXPECT_EQ(DateText(GetGlobalData()->OperDate), Shown(d, 1011));
        // 21028 occupies the same place as the bank name and code fields typed into below, so it
        // has to be hidden here.
        EXPECT_FALSE(d.isVisible(21028)); // the rouble edition's bank list
        d.type(1015, DateKeys(term).c_str());
        // "0840" is the last group of kDollarAcc. Choosing the account also settles the currency:
        // 026 is stored as 840 though the currency list is not touched.
        ChooseContaining(d, 21026, "0840");
        // The amount edit takes no minus; a zero amount is refused on OK.
        d.retype(1006, "-150,25");
        EXPECT_EQ("150.25", Shown(d, 1006));
        d.retype(1006, "0");
        d.type(21032, "DEUTDEFF");
        d.type(1012, "DEUTSCHE BANK");
        d.type(21027, "CHASUS33");
        d.type(21007, "0011223344");
        d.type(21018, "JPMORGAN CHASE");
        d.type(1104, "ACME LTD");
        d.type(1016, kForeignAcc);
        // From a currency account the beneficiary's UNP is a UNP edit: no wrong UNP leaves it.
        d.type(1018, "12345678");
        EXPECT_EQ("Неверный УНП!\n", Messages());
        // The refused UNP is replaced by 0, and the order can still be stored with that value,
        // since the field is not typed into again.
        EXPECT_EQ("0", Shown(d, 1018));
        ui.clearMessages();
        d.type(1023, "ОПЛАТА АРЕНДЫ ЗА МАРТ");
        // The charges and the commission account: a wrong account is refused
        // there, with the focus on it.
        ui.onDialog(3714, [&](test::Dialog& extra) {
            EXPECT_EQ(0, extra.selection(1064)); // the form's OUR
            ChooseContaining(extra, 1064, "(SHA)");
            // Has the shape of an account, but 00 is not a valid IBAN check number, so OK must
            // leave the dialog open.
            extra.type(1082, "BY00DEMO30120012345678900840");
            extra.click(IDOK);
            ASSERT_FALSE(extra.ended());
            EXPECT_EQ("Номер счета списания комиссии задан неверно\n", Messages());
            EXPECT_EQ(extra.item(1082), ::GetFocus());
            ui.clearMessages();
            extra.retype(1082, kDollarAcc);
            extra.click(IDOK);
            EXPECT_TRUE(extra.ended());
        });
        // Control 3 is the "Дополнительно" button. What is entered behind it shows up in the
        // stored order as E and AccComm.
        d.click(3);
        d.click(IDOK);
        ++presses;
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        // Messages() adds a line break after each box and this text ends in one of its own, so the
        // last character is cut off before comparing. The count asserted above guarantees that
        // there is a character to cut.
        EXPECT_EQ("Не заполнены поля:\n- Сумма платежа\n", Messages().substr(0, Messages().size() - 1));
        ui.clearMessages();
        d.retype(1006, "150,25");
        d.click(IDOK);
        ++presses;
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().newQuery(131, account))
        << session.journal().error().GetString() << Messages();
    // Both presses were reached: the refused one and the one that stored the order.
    EXPECT_EQ(2, presses);
    const test::StoredQuery q = test::lastQuery();
    ASSERT_TRUE(q.exists());
    EXPECT_EQ(131, q.type());
    EXPECT_EQ(16, q.status());
    EXPECT_EQ("150.25", q.param("004"));
    EXPECT_EQ("840", q.param("026"));
    // Not typed anywhere: the check derives USD from currency 840, and likewise the X in Z from
    // the charges SHA.
    EXPECT_EQ("USD", q.param("ISO"));
    EXPECT_EQ(kDollarAcc, q.param("Acc"));
    EXPECT_EQ("DEUTDEFF", q.param("MFO2"));
    EXPECT_EQ(term, q.param("TermPlat"));
    EXPECT_EQ("ОПЛАТА АРЕНДЫ ЗА МАРТ", q.param("NaznText"));
    EXPECT_EQ("SHA", q.param("E"));
    EXPECT_EQ("X", q.param("Z"));
    EXPECT_EQ("ООО \"ДЕМО\"", q.param("Name")); // the account's client, in capitals
    EXPECT_EQ("190000020", q.param("UNN"));
    EXPECT_EQ(kDollarAcc, q.param("AccComm"));

    // Reopened: every field shows what was typed; stored again unchanged.
    ui.onDialog(kHost, [&](test::Dialog& d) {
        // Editing keeps the order's number; copying, in the rouble test, takes the next one.
        EXPECT_EQ("1", Shown(d, 1008));
        EXPECT_EQ(term, Shown(d, 1015));
        EXPECT_EQ("150.25", Shown(d, 1006));
        EXPECT_NE(std::string::npos, Shown(d, 21026).find("0840"));
        EXPECT_NE(std::string::npos, Shown(d, 21002).find("840"));
        EXPECT_EQ("DEUTDEFF", Shown(d, 21032));
        EXPECT_EQ("DEUTSCHE BANK", Shown(d, 1012));
        EXPECT_EQ("CHASUS33", Shown(d, 21027));
        EXPECT_EQ("0011223344", Shown(d, 21007));
        EXPECT_EQ("JPMORGAN CHASE", Shown(d, 21018));
        EXPECT_EQ("ACME LTD", Shown(d, 1104));
        EXPECT_EQ(kForeignAcc, Shown(d, 1016));
        EXPECT_EQ("ОПЛАТА АРЕНДЫ ЗА МАРТ", Shown(d, 1023));
        EXPECT_FALSE(Shown(d, 21001).empty()); // the amount in words
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().editQuery(q.id())) << Messages();
    // Still one order, so editing replaced the stored one instead of adding another.
    EXPECT_EQ(1, test::queryCount());
    EXPECT_EQ(16, test::StoredQuery(q.id()).status());
    // Runs the plug-in's own check on the stored record without a window, so an order the form
    // lets through must also pass there.
    EXPECT_EQ(1, CheckStored("Res/Nerrowind.so", test::StoredQuery(q.id()))) << Messages();
    EXPECT_TRUE(ui.messages().empty()) << Messages();
}

TEST_F(StandingForm, ARoubleOrderIsTypedStoredAndReopened) {
    const std::string term = DateText(Today() + 30);
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isVisible(21032)); // the currency edition's bank code
        d.type(1015, DateKeys(term).c_str());
        ChooseContaining(d, 21026, "0933");
        d.retype(1006, "1200");
        // In roubles the bank is chosen from a list by its code; the single choice yields both
        // MFO2 and Bank2 in the stored order.
        ChooseContaining(d, 21028, abernyx_test::kBic);
        d.type(1104, "ООО ПОЛУЧАТЕЛЬ");
        d.type(1016, abernyx_test::kPayeeAcc);
        d.type(1018, "190000033");
        d.type(1023, "ОПЛАТА УСЛУГ СВЯЗИ");
        // The order of payment: two characters, a code of the directory.
        const struct {
            const char* typed;
            const char* line;
        } wrong[] = {
            {"5", "- Длина значения параметра \"Очередность платежа\" не соответствует ограничению в 2 "
                  "символа.\n"},
            {"98", "- \"Очередность платежа\", указанное Вами значение не найдено в справочнике 900\n"},
        };
        for (const auto& w : wrong) {
            // find() searches all boxes since the last clearing, so an earlier row's text must be
            // gone.
            ui.clearMessages();
            d.retype(1030, w.typed);
            d.click(IDOK);
            ASSERT_FALSE(d.ended()) << w.typed;
            EXPECT_NE(std::string::npos, Messages().find(w.line)) << Messages();
        }
        ui.clearMessages();
        d.retype(1030, "22");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().newQuery(130, account))
        << session.journal().error().GetString() << Messages();
    const test::StoredQuery q = test::lastQuery();
    ASSERT_TRUE(q.exists());
    EXPECT_EQ(130, q.type());
    EXPECT_EQ(16, q.status());
    // The amount typed as 1200 is stored with two decimals.
    EXPECT_EQ("1200.00", q.param("004"));
    EXPECT_EQ(abernyx_test::kPayerAcc, q.param("Acc"));
    EXPECT_EQ(abernyx_test::kPayeeAcc, q.param("KorAcc"));
    EXPECT_EQ(abernyx_test::kBic, q.param("MFO2"));
    EXPECT_EQ("ОАО \"Демобанк\"", q.param("Bank2"));
    EXPECT_EQ("190000033", q.param("UNNRec"));
    EXPECT_EQ("22", q.param("OPlt"));

    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_EQ(term, Shown(d, 1015));
        EXPECT_EQ("1200.00", Shown(d, 1006));
        EXPECT_NE(std::string::npos, Shown(d, 21026).find("0933"));
        EXPECT_NE(std::string::npos, Shown(d, 21028).find(abernyx_test::kBic));
        EXPECT_EQ("ООО ПОЛУЧАТЕЛЬ", Shown(d, 1104));
        EXPECT_EQ(abernyx_test::kPayeeAcc, Shown(d, 1016));
        EXPECT_EQ("190000033", Shown(d, 1018));
        EXPECT_EQ("22", Shown(d, 1030));
        EXPECT_EQ("ОПЛАТА УСЛУГ СВЯЗИ", Shown(d, 1023));
        // Cancel closes the form without storing, so q still describes the stored order for the
        // check and the copy below.
        d.click(IDCANCEL);
    });
    session.journal().editQuery(q.id());
    EXPECT_EQ(1, CheckStored("Res/Orvantis.so", q)) << Messages();

    // Copied: a new number and the payer of the account, all else kept.
    ui.onDialog(kHost, [&](test::Dialog& d) {
        // The journal already holds order 1, so the copy is offered number 2.
        EXPECT_EQ("2", Shown(d, 1008));
        EXPECT_EQ("ООО ПОЛУЧАТЕЛЬ", Shown(d, 1104));
        EXPECT_EQ(term, Shown(d, 1015));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().copyQuery(q.id())) << Messages();
    const test::StoredQuery copy = test::lastQuery();
    EXPECT_NE(q.id(), copy.id());
    EXPECT_EQ("2", copy.param("N_plt"));
    EXPECT_EQ(16, copy.status());
    EXPECT_EQ("1200.00", copy.param("004"));
    EXPECT_EQ("ОПЛАТА УСЛУГ СВЯЗИ", copy.param("NaznText"));
}

} // namespace

namespace {

TEST_F(StandingForm, TheHostKeepsItsHeightAndFollowsTheFormsWidth) {
    const char* key = "DialogParameters\\Nerrowind\\CStdFormDlg";
    long firstWidth = 0;
    // The first run has no size set by the test: it records the width the form gives and expects a
    // height of 400.
    ui.onDialog(kHost, [&](test::Dialog& d) {
        CRect r;
        ::GetWindowRect(d.hwnd(), &r);
        EXPECT_EQ(400, r.Height());
        firstWidth = r.Width();
        d.click(IDCANCEL);
    });
    session.journal().newQuery(131, account);
    // The default is 0, so reading 400 shows that the height was saved although the form was
    // cancelled.
    EXPECT_EQ(400, orn::profile::GetInt(key, "YSize", 0));

    orn::profile::WriteInt(key, "YSize", 520);
    // A width the form cannot want: the second run must take the saved height of 520 but come out
    // at firstWidth, not 300 wider.
    orn::profile::WriteInt(key, "XSize", firstWidth + 300);
    ui.onDialog(kHost, [&](test::Dialog& d) {
        CRect r;
        ::GetWindowRect(d.hwnd(), &r);
        EXPECT_EQ(520, r.Height());
        EXPECT_EQ(firstWidth, r.Width());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(131, account);
    EXPECT_EQ(0, test::queryCount());
}

} // namespace

namespace {

// The regular clients of type 801 the store holds: account and first contents.
std::vector<std::pair<std::string, std::string>> StoredClients() {
    std::vector<std::pair<std::string, std::string>> out;
    MainConnection->SetLangCmd(
        "SELECT AnalyticName, \"Contents#1\" FROM AnalyticCodes WHERE AnalyticType = 801 "
        "ORDER BY AnalyticCode");
    // A query that cannot be sent gives an empty list, which the caller's count of clients then
    // catches.
    if (!MainConnection->Send()) return out;
    while (MainConnection->Exec()) {
        // One command may return several results; those that are not rows have no columns to bind.
        if (MainConnection->ResType != CS_ROW_RESULT) continue;
        char name[256] = {}, contents[256] = {};
        MainConnection->Flush();
        // The binds follow the order of the SELECT's columns and must come before Fetch, which
        // fills these buffers anew for each row. Binding 255 of the 256 zeroed bytes leaves room
        // for the terminator.
        MainConnection->Bind(name, 255);
        MainConnection->Bind(contents, 255);
        while (MainConnection->Fetch())
            out.emplace_back(name, contents);
    }
    return out;
}

TEST_F(StandingForm, ABeneficiaryWithoutAnAccountChosenBecomesARegularClient) {
    // Without the IBAN mode a currency can be chosen before any account.
    GetGlobalData()->IbanMode = 0;
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(1105)); // no currency, no account yet
        ChooseContaining(d, 21002, "840");
        d.type(1104, "ACME LTD");
        d.type(1016, kForeignAcc);
        // No payer's account is chosen here, and a UNP with letters is taken without a message;
        // from a currency account the first test sees eight digits refused.
        d.type(1018, "UNP123456");
        d.type(1012, "DEUTSCHE BANK");
        ASSERT_TRUE(d.isEnabled(1105));
        d.click(1105);
        // Two boxes come up on the way, and the second one reports success.
        ASSERT_EQ(2u, ui.messages().size()) << Messages();
        EXPECT_EQ("Новый получатель успешно добавлен в список!",
                  std::string(ui.messages()[1].text.GetString()));
        // The order is dropped, yet the client stays in the store: button 1105 saves it on its
        // own.
        d.click(IDCANCEL);
    });
    session.journal().newQuery(131, account);
    GetGlobalData()->IbanMode = 1;
    const auto clients = StoredClients();
    ASSERT_EQ(1u, clients.size());
    EXPECT_EQ(kForeignAcc, clients[0].first);
    // The name and the UNP stand between slashes; the bank's name typed above is not part of this
    // field.
    EXPECT_EQ("/ACME LTD/UNP123456//", clients[0].second);
}

} // namespace

namespace {

TEST_F(StandingForm, EnterWalksTheFieldsAndCtrlEnterSaves) {
    const std::string term = DateText(Today() + 30);
    ui.onDialog(kHost, [&](test::Dialog& d) {
        d.type(1015, DateKeys(term).c_str());
        ChooseContaining(d, 21026, "0933");
        d.retype(1006, "50");
        ChooseContaining(d, 21028, abernyx_test::kBic);
        d.type(1104, "ООО ПОЛУЧАТЕЛЬ");
        d.type(1016, abernyx_test::kPayeeAcc);
        d.type(1023, "ВЗНОС");
        d.focus(1104);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        // Enter must move the focus on from the beneficiary's name, neither closing the form nor
        // storing anything.
        EXPECT_NE(1104, d.focusId());
        EXPECT_EQ(0, test::queryCount());
        // 1023 is a multi-line edit, where a plain Enter could belong to the text; Ctrl+Enter has
        // to save even from there.
        d.focus(1023);
        d.press(VK_RETURN, test::Ctrl);
        // The form may close some messages after the key press, so the queue is pumped until it
        // has ended.
        d.pumpUntil([&] { return d.ended(); });
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().newQuery(130, account)) << Messages();
    EXPECT_EQ("50.00", test::lastQuery().param("004"));
}

} // namespace
