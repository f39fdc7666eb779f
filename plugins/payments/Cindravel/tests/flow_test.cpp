// The SWIFT transfer as a user works with it from the journal of all
// queries: New, type 48 chosen from the type list, Cindravel loaded by name,
// for the banks of two layouts; the beneficiary typed key by key in Cyrillic
// and shown as SWIFT lines, the bank picked from the SWIFT directory, OUR;
// stored with status 16, found in the grid and printed to a file.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/ostrevan/bankdict.h"
#include "journal/resource.h"
#include "journal/selectdlg.h"
#include "journal/tests/journal_window_fixture.h"
#include "journal/toolresource.h"
#include "platform/win/codepage.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"

namespace jt {

namespace {

constexpr UINT kTransferFrame = 4018, kSwiftChoice = 21500;

class TransferJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        CBankDict::InitDictionary(MainConnection);
        session.installation().writeIni("forms\\forms.ini", "forms", "48", "swift.txt");
        session.installation().writeFile("forms/swift.txt",
                                         "ПЕРЕВОД N <Number  > НА <005         > <I32> БЕНЕФИЦИАР <Receiver"
                                         "                          > БАНК <BIC57     >\r\n");
    }
    void OpenAll() {
        using PFN_RUNALL = CFrameWnd* (*)(CWnd*, BOOL);
        auto run = reinterpret_cast<PFN_RUNALL>(GetProcAddress(module, "MainRunAllQuery"));
        ASSERT_NE(nullptr, run);
        GetGlobalData()->IntervalDay = 20000;
        frame = dynamic_cast<CQueryChildFrame*>(run(main, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    static void PickType(test::Dialog& d, const char* text) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == text)
                list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    abernyx_test::HostAccountFormats accountFormats;
};

TEST_F(TransferJournal, TransfersOfTwoLayoutsAreTypedStoredFoundAndPrinted) {
    OpenAll();
    const struct {
        long mfo;     // the organisation's bank: numbers 1 and 13
        int purpose;  // the purpose edit of the layout
        int layoutOnly; // a control only that layout has
        const char* beneficiary;
        const char* lines;
    } transfers[] = {
        {288, 7000, 1034, "ООО ЛЮБАВА ИНТЕРНЕШНЛ ТРЕЙДИНГ КОМПАНИ",
         "OOO LuBAVA INTERNEQNL TREiDING \r\nKOMPANI"},
        {117, 7000, 1053, "ЗАО СЕВЕРНЫЙ ВЕТЕР", "ZAO SEVERNYi VETER"},
    };
    std::vector<long> ids;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const auto& t : transfers) {
        GetPassport()->MFO = t.mfo;
        ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
            PickType(d, "48 - Клиентский перевод Cindravel");
            d.click(IDOK);
        });
        ui.onDialog(kSwiftChoice, [](test::Dialog& d) {
            d.type(1001, "commerz");
            d.choose(1002, "COBADEFFXXX  COMMERZBANK AG, FRANKFURT AM MAIN");
            d.click(IDOK);
        });
        ui.onDialog(kTransferFrame, [&](test::Dialog& d) {
            EXPECT_NE(nullptr, d.item(t.layoutOnly)) << t.mfo;
            d.retype(20300, "250,5");
            d.focus(5904);
            d.keys(t.beneficiary);
            d.check(5902);
            // Bank 13 wants the payee's UNP.
            if (t.mfo == 117) d.type(1009, "190000020");
            EXPECT_EQ(CString(t.lines), d.text(1039));
            d.type(5900, "DE89370400440532013000");
            // Bank 13 takes field 57 by a BIC with a button of its own.
            d.check(t.mfo == 117 ? 1048 : 5701);
            d.click(1032);
            EXPECT_EQ(CString("COBADEFF"), d.text(5704));
            d.check(7101);
            d.type(t.purpose, "PAYMENT FOR SERVICES");
            // Bank 1 sends to a bank abroad only with the purpose in English.
            if (t.mfo == 288) d.type(1034, "PAYMENT FOR SERVICES");
            // F1 opens the transfer's help.
            d.focus(5900);
            d.press(VK_F1);
            ASSERT_FALSE(ui.helpCalls().empty());
            EXPECT_NE(-1, ui.helpCalls().back().file.Find("048MARVO.chm"));
            ui.clearMessages();
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
        });
        frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        WaitLoaded();
        const test::StoredQuery stored = test::lastQuery();
        ASSERT_TRUE(stored.exists()) << Messages();
        EXPECT_EQ(48, stored.type());
        EXPECT_EQ(16, stored.status());
        EXPECT_EQ("250.50", stored.param("005"));
        EXPECT_EQ("[X]", stored.param("OUR"));
        EXPECT_EQ("[ ]", stored.param("BEN"));
        EXPECT_EQ("OUR", stored.param("E"));
        EXPECT_EQ("X", stored.param("X"));
        EXPECT_EQ("COBADEFF", stored.param("BIC57"));
        EXPECT_EQ("A", stored.param("Option57"));
        EXPECT_EQ("DE89370400440532013000", stored.param("AccRec"));
        EXPECT_EQ(t.beneficiary, stored.param("Receiver"));
        EXPECT_EQ(abernyx_test::kPayerAcc, stored.param("Acc"));
        EXPECT_EQ("4", stored.param("Version"));
        // A foreign bank's transfer goes in English under bank 13.
        EXPECT_EQ(t.mfo == 117 ? "1" : "", stored.param("LangOrderOfPayment"));
        ids.push_back(stored.id());
    }

    // Found in the journal.
    ASSERT_EQ(2u, view()->GetRowCount());
    const std::vector<std::string> shown = Column(1);
    for (long id : ids)
        EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), std::to_string(id)));

    // Printed into the journal's print file.
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 2));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Подготовлено к печати 2 документов")) << Messages();
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    for (const char* value : {"НА 250.50 ", "БЕНЕФИЦИАР ЗАО СЕВЕРНЫЙ ВЕТЕР", "БАНК COBADEFF"})
        EXPECT_NE(std::string::npos, printed.find(value)) << Cp1251ToUtf8(value) << "\n" << Cp1251ToUtf8(printed);
}

// A beneficiary typed without its option: OK names the options as the form
// does ("Наименование, адрес" is option Z's button), the form stays open.
TEST_F(TransferJournal, ABeneficiaryWithoutItsOptionIsRefusedNamingTheFormsOptions) {
    OpenAll();
    GetPassport()->MFO = 288;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
        PickType(d, "48 - Клиентский перевод Cindravel");
        d.click(IDOK);
    });
    ui.onDialog(kSwiftChoice, [](test::Dialog& d) {
        d.type(1001, "commerz");
        d.choose(1002, "COBADEFFXXX  COMMERZBANK AG, FRANKFURT AM MAIN");
        d.click(IDOK);
    });
    std::string told;
    ui.onDialog(kTransferFrame, [&](test::Dialog& d) {
        d.retype(20300, "250,5");
        d.focus(5904);
        d.keys("ООО ЛЮБАВА");
        d.type(5900, "DE89370400440532013000");
        d.check(5701);
        d.click(1032);
        d.check(7101);
        d.type(7000, "PAYMENT FOR SERVICES");
        d.type(1034, "PAYMENT FOR SERVICES");
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        if (!ui.messages().empty()) told = Cp1251ToUtf8(ui.messages()[0].text.GetString());
        if (!d.ended()) d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ(Cp1251ToUtf8("Поле 59 обязательно: введите его и укажите одну из опций (A, или \"Наименование, "
                           "адрес\" (обозначается \"Z\") )!"),
              told.substr(0, told.find("\r\n")));
    EXPECT_FALSE(test::lastQuery().exists());
}

TEST_F(TransferJournal, EscapeCancelsTheForm) {
    OpenAll();
    ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
        PickType(d, "48 - Клиентский перевод Cindravel");
        d.click(IDOK);
    });
    ui.onDialog(kSwiftChoice, [](test::Dialog& d) { d.click(IDCANCEL); });
    bool ended = false;
    ui.onDialog(kTransferFrame, [&](test::Dialog& d) {
        d.focus(5904);
        d.press(VK_ESCAPE);
        ended = d.ended();
        if (!ended) d.click(IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    EXPECT_TRUE(ended);
}

} // namespace
} // namespace jt
