// An application to buy currency on the exchange as a user works with it from
// the journal: opened through the journal's New with the plug-in loaded by
// name, typed key by key, refused for an amount that is no multiple of 1000
// and mended, given its documents through the grid's menu and its goods code
// through the check's question, stored, found in the journal's grid, printed
// to a file, and given the same verdict by CheckQuery without the form.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "entrypoints.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "platform/win/mfc/menu.h"
#include "sessionstart.h"

namespace jt {

namespace {

constexpr UINT kBuyOutDialog = 1008;
constexpr const char* kUsdAccount = "BY50DEMO30120012345679100840";
constexpr const char* kBynAccount = "BY71DEMO30120012345678900933";
constexpr const char* kDemoBank = " 795 (DEMOBY2X) ОАО \"Демобанк\"";

class BuyOutJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        // The client's currency account, the head's position, a purpose of
        // the purchase and a goods code.
        ASSERT_EQ(1, Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name, "
             "DivisionCode, DivisionAddress, IsOpen) VALUES (3012, 12345679, 1, 840, '" +
             std::string(kUsdAccount) + "', 2, 1, 'ООО Демо', '795', '', 1)"));
        Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
             "VALUES (0, 810, 1, 1, 'Директор')");
        Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, \"Contents#1\", AnalyticName) "
             "VALUES (0, 566, 1, 1, '20.1', 'Оплата импорта товаров')");
        Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
             "VALUES (0, 75, 8471, 1, 'Машины вычислительные')");
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // The account formats as the host sets them up at logon.
        InstallIbanSetup();
        session.installation().writeIni("forms\\forms.ini", "forms", "314", "buy.txt");
        session.installation().writeFile("forms/buy.txt",
                                          "ЗАЯВКА N <Num > НА <Amount     > <ValISO> КУРС <Rate      > "
                                          "ЭКВИВАЛЕНТ <Amount2    >\r\n");
    }
    // The journal of the type over one account in IBAN form (client 2, any
    // currency), as the host opens it from the accounts' list.
    void OpenCurrencyJournal(long type) {
        using RunByAccount = CFrameWnd* (*)(sQueryType, CWnd*, Account, BOOL, BOOL, BOOL, BOOL);
        auto run = reinterpret_cast<RunByAccount>(GetProcAddress(module, "RunQueryByAccount"));
        ASSERT_NE(nullptr, run);
        sQueryType t;
        t.QueryType = type;
        t.Load(&sql);
        GetGlobalData()->IntervalDay = 20000;
        frame = dynamic_cast<CQueryChildFrame*>(run(t, main, Account(0, 2, 0), FALSE, FALSE, FALSE, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    // The amount an edit shows, its group separators left out.
    static double Amount(test::Dialog& d, int id) {
        CString text = d.text(id);
        text.Remove(',');
        return std::atof(text);
    }
    static CGXGridCore& Grid(test::Dialog& d) {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1038)));
    }
    ROWCOL ColumnTitled(const char* title) {
        for (ROWCOL c = 1; c <= view()->GetColCount(); ++c) {
            CGXStyle style;
            char buffer[1024] = {};
            if (std::string(view()->GetTitle(0, c, buffer, style)) == title) return c;
        }
        return 0;
    }
};

TEST_F(BuyOutJournal, AnApplicationIsTypedRefusedMendedStoredFoundPrintedAndCheckedAlike) {
    OpenCurrencyJournal(314);
    ASSERT_EQ(0u, view()->GetRowCount());

    std::string refusal;
    bool goodsAsked = false;
    ui.onMessage([&](const test::MessageRecord& m) {
        if (m.caption == "Предупреждение" && m.buttons() == MB_YESNO) {
            goodsAsked = true;
            return IDYES;
        }
        return IDOK;
    });
    ui.onDialog(2000, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(2001, [](test::Dialog& d) {
        EXPECT_EQ(CString("8471"), d.text(1085));
        d.type(1086, "Компьютеры");
        d.click(IDOK);
    });
    auto previous = orn::menu::SetPopupChooser(
        [](HMENU menu, HWND, POINT, UINT) { return orn::menu::CommandByText(menu, "Добавить строку"); });
    ui.onDialog(kBuyOutDialog, [&](test::Dialog& d) {
        // A new application: its number, the currency account of the journal's
        // account with its currency, the names of the organisation.
        EXPECT_EQ(CString("1"), d.text(1010));
        EXPECT_EQ(CString("Директор"), d.text(1076));
        EXPECT_EQ(CString("Иванов И. И."), d.text(1077));
        EXPECT_NE(-1, d.selection(1016)) << d.text(1006);
        d.type(1011, kBynAccount);
        d.choose(1003, kDemoBank);
        d.type(1014, "Сидоров С. С.");
        d.type(1056, "+375 29 1234567");
        d.retype(1018, "3.2");
        d.retype(1017, "15500");
        EXPECT_EQ(49600.0, Amount(d, 1019));
        d.retype(1009, "0.5");
        EXPECT_EQ(248.0, Amount(d, 1022));
        EXPECT_EQ(49848.0, Amount(d, 1024));
        d.type(1025, kBynAccount);
        d.choose(1026, kDemoBank);
        d.choose(1029, " 1 - Оплата импорта товаров");
        // A document through the grid's menu, typed cell by cell.
        CGXGridCore& grid = Grid(d);
        gx::input::RightClick(grid, 0, 1);
        gx::input::Click(grid, 1, 1);
        gx::input::Keys("Контракт");
        gx::input::Press(VK_RETURN);
        gx::input::Keys("12");
        gx::input::Press(VK_RETURN);
        gx::input::Keys("01.02.2024");
        gx::input::Press(VK_RETURN);
        gx::input::Keys("15000");
        gx::input::Press(VK_RETURN);
        EXPECT_EQ("Контракт", std::string(grid.GetValueRowCol(1, 1)));
        EXPECT_EQ("12", std::string(grid.GetValueRowCol(1, 2)));
        // The date cell keeps its layout: the dots typed are stepped over.
        EXPECT_EQ("01022024", std::string(grid.GetValueRowCol(1, 3)));
        EXPECT_EQ("15000.00", std::string(grid.GetValueRowCol(1, 4)));

        ui.clearMessages();
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        refusal = ui.messages()[0].text.GetString();
        EXPECT_EQ("Сумма валюты должна быть кратна 1000.", refusal);
        EXPECT_EQ(d.item(1017), ::GetFocus());

        d.retype(1017, "15000");
        EXPECT_EQ(48000.0, Amount(d, 1019));
        EXPECT_EQ(240.0, Amount(d, 1022));
        EXPECT_EQ(48240.0, Amount(d, 1024));
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    orn::menu::SetPopupChooser(previous);
    EXPECT_TRUE(goodsAsked);

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(314, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("15000.00", stored.param("Amount"));
    EXPECT_EQ("48000.00", stored.param("Amount2"));
    EXPECT_EQ("3.2000", stored.param("Rate"));
    EXPECT_EQ("8471", stored.param("KodTNVED"));
    EXPECT_EQ("Компьютеры", stored.param("KodTNVEDName"));
    EXPECT_EQ("USD", stored.param("ValISO"));
    EXPECT_EQ(kUsdAccount, stored.param("AccSpec"));
    EXPECT_EQ("20.1", stored.param("Target"));
    EXPECT_EQ("DocName=Контракт~DocNum=12~DocDate=01.02.2024~DocSumm=15000.00~", stored.param("_Table"));
    EXPECT_EQ("5", stored.param("Version"));
    EXPECT_EQ("основная", stored.param("SessionPr"));

    // Found in the journal's grid.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    EXPECT_EQ("Подготовлен", Cell(1, ColumnOf(9)));

    // Printed from the journal into its print file.
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    for (const char* value : {"ЗАЯВКА N 1 ", "НА 15000.00 ", "USD", "КУРС 3.2000", "ЭКВИВАЛЕНТ 48000.00"})
        EXPECT_NE(std::string::npos, printed.find(value)) << Cp1251ToUtf8(value) << "\n"
                                                          << Cp1251ToUtf8(printed);

    // CheckQuery, loaded by name, agrees with the form: the stored application
    // is accepted, and refused for the amount the form refused.
    CPluginModule module(session.installation().path("Res/Cassivel.so").GetString());
    auto check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
    ASSERT_NE(nullptr, check);
    CLIENT_SQUERY::sQuery application = stored.record();
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(1, check(&application, nullptr)) << Messages();
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    for (sInputParam& p : application.InputParams)
        if (!std::strcmp(p.Name, "Amount")) p.Value = "15500.00";
    EXPECT_EQ(-11, check(&application, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(refusal, std::string(ui.messages()[0].text.GetString()));
}

} // namespace
} // namespace jt
