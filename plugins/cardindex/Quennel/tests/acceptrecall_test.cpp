// The acceptance recalls as a user works with them from the journal: New
// opens the plug-in by name, the recalled application's number, date and
// account are typed and chosen, the recall is stored, found and reopened; and
// the check as the journal runs it through CheckQuery, its refusals in order.
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "sessionstart.h"

namespace jt {
namespace accept_recall {

using CLIENT_SQUERY::sQuery;

constexpr UINT kForm = 129;
constexpr const char* kAccount = "BY71DEMO30120012345678900933";
constexpr const char* kUsdAccount = "BY50DEMO30120012345679100840";

class AcceptRecall : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
             "DivisionCode, DivisionAddress, IsOpen) VALUES (3012, 12345679, 1, 840, '" +
             std::string(kUsdAccount) + "', 1, 1, 'ООО Демо', '795', '', 1)");
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
    }
    void IbanMode(long mode) {
        GetGlobalData()->IbanMode = mode;
        InstallIbanSetup();
    }
    // The boxes shown, in the code page of the program (Cp1251ToUtf8 prints them).
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    // The first line of the account combo that begins with the account.
    static std::string LineOf(test::Dialog& d, const char* account) {
        auto* combo = dynamic_cast<CComboBox*>(CWnd::FromHandle(d.item(1007)));
        for (int i = 0; combo && i < combo->GetCount(); ++i) {
            CString line;
            combo->GetLBText(i, line);
            if (line.Find(account) == 0) return line.GetString();
        }
        return {};
    }
    long Check(long type, std::vector<std::pair<const char*, const char*>> params) {
        CPluginModule plugin(
            session.installation().path(type == 118 ? "Res/Quennel.so" : "Res/Quenmoril.so").GetString());
        auto check = plugin.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
        EXPECT_NE(nullptr, check);
        if (!check) return 0;
        sQuery q;
        q.QueryType = type;
        for (auto& [name, value] : params)
            q.AddParam(sInputParam(0, 0, name, value));
        checked = q;
        const long rc = check(&checked, nullptr);
        return rc;
    }
    sQuery checked;
};

// The chosen account is taken whether or not accounts are told with their
// currency: outside that mode the recall could never be saved.
TEST_F(AcceptRecall, RoubleRecallTypedStoredFoundAndReopenedInBothAccountModes) {
    for (const long mode : {0L, 1L}) {
        SCOPED_TRACE(mode);
        IbanMode(mode);
        Exec("DELETE FROM OrnQuery WHERE QueryType = 118");
        Open(118);
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
        std::string title, line;
        ui.onDialog(kForm, [&](test::Dialog& d) {
            title = d.caption().GetString();
            EXPECT_EQ(CString(GetPassport()->NameFirma), d.text(1001));
            // Only the rouble account is offered.
            EXPECT_TRUE(LineOf(d, kUsdAccount).empty());
            line = LineOf(d, kAccount);
            d.type(1003, "15");
            d.type(1004, "04032024");
            d.choose(1007, line.c_str());
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        });
        frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        WaitLoaded();
        EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
        EXPECT_EQ("Отзыв заявления на акцепт (рубли) : Добавление", title);
        EXPECT_EQ(mode ? std::string(kAccount) + " (BYN)" : std::string(kAccount) + " рубли", line);

        const test::StoredQuery stored = test::lastQuery();
        ASSERT_EQ(118, stored.type());
        EXPECT_EQ(16, stored.status());
        EXPECT_EQ("15", stored.param("AcceptNum"));
        EXPECT_EQ("04.03.2024", stored.param("AcceptDate"));
        EXPECT_EQ(kAccount, stored.param("Acc"));
        EXPECT_FALSE(stored.param("003").empty());
        ASSERT_EQ(1u, view()->GetRowCount());

        // Reopened: the values come back; a changed number is stored.
        ui.onDialog(kForm, [&](test::Dialog& d) {
            EXPECT_EQ(CString("15"), d.text(1003));
            EXPECT_EQ(CString(line.c_str()), d.text(1007));
            d.retype(1003, "16");
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
        });
        view()->SetCurrentCell(1, 1);
        frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
        WaitLoaded();
        EXPECT_EQ("16", test::StoredQuery(stored.id()).param("AcceptNum"));
        EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
        frame->DestroyWindow();
        frame = nullptr;
    }
}

TEST_F(AcceptRecall, CurrencyRecallTakesTheAccountsCurrencyAndItsIso) {
    IbanMode(1);
    Open(119);
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_TRUE(LineOf(d, kAccount).empty());
        EXPECT_FALSE(d.isEnabled(1000));
        // The number's format allows 20 characters: a twenty-first is not taken.
        d.type(1003, "123456789012345678901");
        EXPECT_EQ(CString("12345678901234567890"), d.text(1003));
        d.type(1004, "01022024");
        d.choose(1007, LineOf(d, kUsdAccount).c_str());
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(Messages().c_str());
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(119, stored.type());
    EXPECT_EQ(kUsdAccount, stored.param("Acc"));
    EXPECT_EQ("12345678901234567890", stored.param("AcceptNum"));
    EXPECT_EQ("840", stored.param("026"));
    EXPECT_EQ("USD", stored.param("AcceptCurr"));
}

TEST_F(AcceptRecall, CheckRefusesInItsOrder) {
    IbanMode(1);
    struct Case {
        long type;
        std::vector<std::pair<const char*, const char*>> params;
        const char* expected; // a piece of the refusal
    };
    const Case cases[] = {
        // The number is tested before the recalled application's date.
        {118,
         {{"003", "05.03.2024"}, {"AcceptNum", ""}, {"AcceptDate", ""}, {"Acc", kAccount}},
         "(AcceptNum)"},
        {118,
         {{"003", "05.03.2024"}, {"AcceptNum", "1"}, {"AcceptDate", ""}, {"Acc", kAccount}},
         "(AcceptDate)"},
        {118,
         {{"003", "05.03.2024"}, {"AcceptNum", "1"}, {"AcceptDate", "01.03.2024"}, {"Acc", ""}},
         "(Acc)"},
        {119,
         {{"003", "05.03.2024"},
          {"AcceptNum", "1"},
          {"AcceptDate", "01.03.2024"},
          {"Acc", kUsdAccount},
          {"026", "0"}},
         "(026)"},
        // The client holds the account only in dollars.
        {119,
         {{"003", "05.03.2024"},
          {"AcceptNum", "1"},
          {"AcceptDate", "01.03.2024"},
          {"Acc", kUsdAccount},
          {"026", "978"},
          {"AcceptCurr", ""}},
         "в указанной валюте (EUR)"},
        // A date that is no date ends the check through its guard.
        {118,
         {{"003", "45.03.2024"}, {"AcceptNum", "1"}, {"AcceptDate", "01.03.2024"}, {"Acc", kAccount}},
         "Неизвестное исключение в CQuennelDlg::CheckQueryInternal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        EXPECT_EQ(-11, Check(c.type, c.params));
        ASSERT_EQ(1u, ui.messages().size()) << Cp1251ToUtf8(Messages().c_str());
        EXPECT_NE(std::string::npos, Messages().find(c.expected)) << Cp1251ToUtf8(Messages().c_str());
    }
    ui.clearMessages();
    EXPECT_EQ(1, Check(119, {{"003", "05.03.2024"},
                             {"AcceptNum", "1"},
                             {"AcceptDate", "01.03.2024"},
                             {"Acc", kUsdAccount},
                             {"026", "840"},
                             {"AcceptCurr", ""}}));
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(Messages().c_str());
    CString iso;
    checked.GetParam("AcceptCurr", iso);
    EXPECT_EQ(CString("USD"), iso);
}

} // namespace accept_recall
} // namespace jt
