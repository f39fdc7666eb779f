// The conversion order as a user works with it from the journal of all
// queries: New, type 62 chosen from the type list, Lindoval loaded by name, a
// sale of dollars typed key by key and stored, its conversion text as the
// bank reads it and passing the parameter-check library with version 4; and
// a regular client of the conversions added, changed and chosen back from the form.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "journal/toolresource.h"
#include "entrypoints.h"
#include "lindovalworld.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "core/ostrevan/choiceanalytic.h"
#include "plugins/payments/common/foreignclient.h"
#include "plugins/payments/common/regularclients.h"

namespace jt {

namespace {

using namespace lindoval_test;

constexpr UINT kHost = 140;

class ConversionJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        SetUpWorld(session.installation());
        GetGlobalData()->IntervalDay = 20000;
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
    void OpenAll() {
        using PFN_RUNALL = CFrameWnd* (*)(CWnd*, BOOL);
        auto run = reinterpret_cast<PFN_RUNALL>(GetProcAddress(module, "MainRunAllQuery"));
        ASSERT_NE(nullptr, run);
        frame = dynamic_cast<CQueryChildFrame*>(run(main, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    static void PickType(test::Dialog& d, long type) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        const CString prefix = CString(std::to_string(type).c_str()) + " - ";
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0).Find(prefix) == 0)
                list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    void NewOrder(std::function<void(test::Dialog&)> type) {
        ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
            PickType(d, 62);
            d.click(IDOK);
        });
        ui.onDialog(kHost, type);
        frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        WaitLoaded();
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    abernyx_test::HostAccountFormats accountFormats;
};

TEST_F(ConversionJournal, ASaleTypedInTheFormIsStoredWithItsConversionTextAndPassesTheCheckLibrary) {
    OpenAll();
    NewOrder([&](test::Dialog& d) {
        d.choose(21026, (std::string(kUsdAcc) + " (USD)").c_str());
        // A sale: the dollars of the account for the national currency.
        EXPECT_FALSE(d.isEnabled(21002));
        EXPECT_FALSE(d.isEnabled(21031));
        d.type(1006, "1000");
        d.click(21030);
        EXPECT_FALSE(d.isEnabled(1014));
        d.type(1012, "ОАО ДЕМОБАНК");
        d.type(21032, kBic);
        d.type(1104, "ООО \"ДЕМО\"");
        d.type(1016, kPayerAcc);
        d.type(1018, "190000020");
        d.type(1023, "ОБЯЗАТЕЛЬНАЯ ПРОДАЖА ВАЛЮТНОЙ ВЫРУЧКИ");
        // Enter in a field moves on; it does not store.
        d.focus(1023);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        // F1 opens the order's help.
        d.focus(1006);
        d.press(VK_F1);
        ASSERT_FALSE(ui.helpCalls().empty());
        EXPECT_NE(-1, ui.helpCalls().back().file.Find("062ALL.chm"));
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages(ui);
    });
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages(ui);
    EXPECT_EQ(62, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("1000.00", stored.param("004"));
    EXPECT_EQ("840", stored.param("026"));
    EXPECT_EQ("933", stored.param("CurrConv"));
    EXPECT_EQ("USD", stored.param("ISO"));
    EXPECT_EQ(kUsdAcc, stored.param("Acc"));
    EXPECT_EQ("4", stored.param("Version"));
    EXPECT_EQ("1", stored.param("IsStockRate"));
    EXPECT_EQ("3", stored.param("K_O"));
    EXPECT_EQ("ПЛАТЕЖНОЕ ПОРУЧЕНИЕ", stored.param("NPI"));
    EXPECT_EQ("X", stored.param("C1"));
    // The conversion text, byte for byte as the bank reads it.
    const std::string expected = ReadFile(std::string(LINDOVAL_FIXTURES) + "/sale_abw.txt");
    EXPECT_EQ(expected, stored.param("ABW")) << Cp1251ToUtf8(stored.param("ABW"));

    // The parameter-check library of the program folder passes it with version 4.
    CPluginModule library((orn::path::ProgramFolder() + "\\Kestlewin.dll").GetString());
    ASSERT_TRUE(library);
    auto check = library.Entry<PFN_KESTLEWIN>("Kestlewin");
    ASSERT_NE(nullptr, check);
    std::vector<sInputParam> params = stored.record().InputParams;
    char message[1024] = {};
    EXPECT_EQ(1, check(62, &params, 1, message)) << Cp1251ToUtf8(message);
    // It does look at version 4: without its amount the order is refused.
    for (sInputParam& p : params)
        if (!std::strcmp(p.Name, "004")) p.SetName("005");
    EXPECT_NE(1, check(62, &params, 1, message));
}

// A conversion between two foreign currencies takes its beneficiary from the
// regular clients of the conversions: one added, changed and chosen back with
// every field the form shows, and the form's beneficiary added to the list.
TEST_F(ConversionJournal, ARegularClientIsAddedChangedAndChosenBackFromTheForm) {
    OpenAll();
    sForeignClient client;
    client.Account = "DE89370400440532013000";
    client.Name = "COMMERZ TRADING GMBH";
    client.UNP = "190000005";
    client.INN = "7701234567";
    client.Bank = "COMMERZBANK FRANKFURT";
    client.Correspondent = "JPMORGAN CHASE NEW YORK";
    int edits = 0;
    ui.onDialog(IDD_FOREIGN_CLIENT, [&](test::Dialog& d) {
        if (++edits == 1) {
            d.type(IDC_FC_ACCOUNT, client.Account);
            d.type(IDC_FC_NAME, "COMMERZ");
            d.type(IDC_FC_UNP, client.UNP);
            d.type(IDC_FC_INN, client.INN);
            d.type(IDC_FC_BANK, client.Bank);
            d.type(IDC_FC_CORRESPONDENT, client.Correspondent);
            d.click(IDOK);
            return;
        }
        EXPECT_EQ(CString("COMMERZ"), d.text(IDC_FC_NAME));
        EXPECT_EQ(client.Bank, d.text(IDC_FC_BANK));
        d.retype(IDC_FC_NAME, client.Name);
        d.click(IDOK);
    });
    ui.onDialog(IDD_REGULAR_CLIENTS, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CClientsWnd*>(CWnd::FromHandlePermanent(d.item(IDC_RC_GRID)));
        ASSERT_NE(nullptr, grid);
        d.click(IDC_RC_ADD);
        ASSERT_EQ(1u, grid->GetRowCount());
        grid->SetCurrentCell(1, 1);
        d.click(IDC_RC_CHANGE);
        d.click(IDOK);
    });
    NewOrder([&](test::Dialog& d) {
        d.choose(21026, (std::string(kEurAcc) + " (EUR)").c_str());
        EXPECT_TRUE(d.isEnabled(21020));
        d.choose(21020, " USD  ( 840 )  - долл. США");
        EXPECT_TRUE(d.isEnabled(21013));
        EXPECT_NE(-1, d.text(21001).Find("КОНВЕРСИЕЙ")) << Cp1251ToUtf8(d.text(21001).GetString());
        d.click(21013);
        EXPECT_EQ(2, edits);
        EXPECT_EQ(client.Account, d.text(1016));
        EXPECT_EQ(client.Name, d.text(1104));
        EXPECT_EQ(client.UNP, d.text(1018));
        EXPECT_EQ(client.Bank, d.text(1012));
        EXPECT_EQ(client.Correspondent, d.text(21018));
        // The form's beneficiary, with another account, goes to the list too.
        d.retype(1016, "DE44500105175407324931");
        ui.clearMessages();
        d.click(1105);
        ASSERT_EQ(2u, ui.messages().size()) << Messages(ui);
        EXPECT_NE(-1, ui.messages()[0].text.Find("добавить в список постоянных клиентов получателя"));
        EXPECT_NE(-1, ui.messages()[1].text.Find("успешно добавлен"));
        // And the conversion is stored.
        d.type(1006, "500");
        d.type(1014, "1,08");
        d.type(21032, "COBADEFFXXX");
        d.type(1023, "PAYMENT FOR GOODS");
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages(ui);
    });
    std::vector<sChoiceAnalytic> clients;
    LoadChoiceAnalytics(clients, 801, MainConnection, 1);
    ASSERT_EQ(2u, clients.size());
    for (const sChoiceAnalytic& c : clients) {
        const sForeignClient read = ReadForeignClient(c, eClientLayout::Conversion);
        EXPECT_EQ(client.Name, read.Name);
        EXPECT_EQ(client.UNP, read.UNP);
        EXPECT_EQ(client.Bank, read.Bank);
        EXPECT_EQ(client.Correspondent, read.Correspondent);
    }
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ("DE44500105175407324931", stored.param("KorAcc"));
    EXPECT_EQ(client.Name.GetString(), stored.param("KorName"));
    EXPECT_EQ("978", stored.param("026"));
    EXPECT_EQ("840", stored.param("CurrConv"));
    EXPECT_EQ("1", stored.param("K_O"));
    EXPECT_EQ("1.08", stored.param("Course"));
    EXPECT_EQ("0", stored.param("IsMFO2"));
}

// A beneficiary too long for the record of the conversions' regular clients
// is refused with the field named and the focus on it; nothing is stored.
TEST_F(ConversionJournal, AQuickAddThatDoesNotFitNamesTheFieldAndStoresNothing) {
    // An installation whose beneficiary name is wider than the record's text.
    ASSERT_EQ(
        1,
        RunSql("UPDATE OrnQueryTypesParam SET Type = 'C(300)' WHERE QueryType = 62 AND IdParam = 'KorName'"));
    OpenAll();
    const std::string longName(260, 'N');
    NewOrder([&](test::Dialog& d) {
        d.choose(21026, (std::string(kEurAcc) + " (EUR)").c_str());
        d.choose(21020, " USD  ( 840 )  - долл. США");
        d.type(1016, "DE89370400440532013000");
        d.type(1104, longName.c_str());
        ASSERT_EQ(CString(longName.c_str()), d.text(1104));
        ui.clearMessages();
        d.click(1105);
        ASSERT_EQ(2u, ui.messages().size()) << Messages(ui);
        EXPECT_EQ(CString("Ошибка"), ui.messages()[1].caption);
        EXPECT_EQ(0,
                  ui.messages()[1].text.Find("Не помещается в запись постоянного клиента: \"Наименование\"."))
            << Messages(ui);
        EXPECT_EQ(d.item(1104), ::GetFocus());
        d.click(IDCANCEL);
    });
    std::vector<sChoiceAnalytic> clients;
    LoadChoiceAnalytics(clients, 801, MainConnection, 1);
    EXPECT_TRUE(clients.empty());
}

} // namespace

} // namespace jt
