// The currency payment order as a user works with it from the journal of all
// queries: New, type 18 chosen from the type list, Mordavine loaded by name,
// an order with a conversion typed key by key, the beneficiary's bank picked
// from the SWIFT directory, stored, found in the grid and printed to a file;
// reopened with every field as typed; and the stored order given the form's
// verdict by CheckQuery.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "entrypoints.h"
#include "journal/resource.h"
#include "journal/selectdlg.h"
#include "journal/tests/journal_window_fixture.h"
#include "journal/toolresource.h"
#include "outside/iverwold/bankchoice.h"
#include "core/ostrevan/bankdict.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"

namespace jt {

namespace {

// Dialog ids under which the handlers are registered: 140 is the order's form, 21500 the bank
// choice that its button 21050 opens.
constexpr UINT kHost = 140, kSwiftChoice = 21500;

// Drives the journal window by the commands a user would give. A dialog runs inside the
// SendMessage that opens it, so its handler has to be registered before the command is sent.
class CurrencyJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        CBankDict::InitDictionary(MainConnection);
        GetGlobalData()->FineReport = 0;
        // The key is the query type, 18, and the value names the template written next. Each name
        // in angle brackets there is a parameter of the order, which printing replaces with its
        // value.
        session.installation().writeIni("forms\\forms.ini", "forms", "18", "val.txt");
        session.installation().writeFile(
            "forms/val.txt",
            "ПОРУЧЕНИЕ N <Number> НА <005         > В <I32> ПОЛУЧАТЕЛЬ <Receiver            > "
            "БАНК <BankCode   >\r\n");
    }
    // Returns void because ASSERT_NE leaves the function with a plain return.
    void OpenAll() {
        using PFN_RUNALL = CFrameWnd* (*)(CWnd*, BOOL);
        auto run = reinterpret_cast<PFN_RUNALL>(GetProcAddress(module, "MainRunAllQuery"));
        ASSERT_NE(nullptr, run);
        GetGlobalData()->IntervalDay = 20000;
        // The cast gives null both for no window and for a window of another class, so the one
        // assertion below covers both.
        frame = dynamic_cast<CQueryChildFrame*>(run(main, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
    }
    // Selects the row whose first column equals the text in full. Without a match nothing is
    // selected and nothing fails here; it shows later, when the form does not open and no order is
    // stored.
    static void PickType(test::Dialog& d, const char* text) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == text)
                list->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // The boxes hold code page 1251; the texts are converted to UTF-8, one to a line, to be
    // readable in the test's output.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }

    // Nothing calls it by name; as a member it lives as long as the fixture does.
    abernyx_test::HostAccountFormats accountFormats;
};

// What the user types and what each field shows afterwards.
struct Typed {
    int id;
    const char* shown;
};

TEST_F(CurrencyJournal, AnOrderWithAConversionIsTypedStoredFoundPrintedReopenedAndCheckedAlike) {
    OpenAll();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
        PickType(d, "18 - Платежное поручение в валюте");
        d.click(IDOK);
    });
    // A handler that never runs fails nothing by itself, so the flag proves after the command that
    // the bank choice was really opened.
    bool picked = false;
    ui.onDialog(kSwiftChoice, [&](test::Dialog& d) {
        d.type(bankdir::IDC_FILTER, "deutdeff");
        d.choose(bankdir::IDC_BANKS, "DEUTDEFFXXX  DEUTSCHE BANK AG, FRANKFURT AM MAIN");
        d.click(IDOK);
        picked = true;
    });
    std::string amountText;
    ui.onDialog(kHost, [&](test::Dialog& d) {
        // The payer and the number come with the form.
        EXPECT_EQ(CString("1"), d.text(21015));
        EXPECT_EQ(CString("BY71 DEMO 3012 0012 3456 7890 0933"), d.text(21046));
        EXPECT_FALSE(d.isEnabled(1013));
        // Typed with a decimal comma and one digit; it is stored as 1000.50, with a point and two
        // digits.
        d.type(1009, "1000,5");
        d.check(21021);
        EXPECT_TRUE(d.isEnabled(1013));
        d.choose(21020, " USD  ( 840 )  - долл. США");
        d.focus(1014);
        d.type(1014, "2,9");
        d.focus(21049);
        d.choose(21049, "SW  (международный)");
        // The bank's kind is chosen before this click, which opens the SWIFT directory. The bank's
        // code and name are never typed in this form: both must come from the line picked there.
        d.click(21050);
        d.type(21005, "DE89370400440532013000");
        d.type(21024, "MUSTER GMBH");
        d.type(21009, "PAYMENT FOR CONTRACT 7");
        // Enter in a field moves on; it does not store.
        d.focus(21024);
        d.press(VK_RETURN);
        EXPECT_FALSE(d.ended());
        // Read while the form is still open, since its controls are gone once OK has closed it.
        amountText = d.text(21001).GetString();
        // Drops earlier boxes, so that a failure to close prints only what OK itself brought up.
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // The whole entry happens inside this call: the type list, the form and, from within the form,
    // the bank choice. When it returns, the order is stored or has been refused.
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_TRUE(picked);
    EXPECT_NE(std::string::npos, amountText.find("С КОНВЕРСИЕЙ В")) << Cp1251ToUtf8(amountText);
    const test::StoredQuery stored = test::lastQuery();
    // Fatal, because everything after this reads the stored order; the boxes printed with it tell
    // why the form refused.
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(18, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("1", stored.param("Number"));
    EXPECT_EQ("1000.50", stored.param("005"));
    EXPECT_EQ("933", stored.param("026"));
    EXPECT_EQ("1", stored.param("Conv"));
    EXPECT_EQ("840", stored.param("CurrConv"));
    EXPECT_EQ("2.90", stored.param("Course"));
    EXPECT_EQ("DEUTDEFFXXX", stored.param("BankCode"));
    // The street is not in the line picked from the directory, so the name was put together from
    // the bank's record and not copied from the list.
    EXPECT_EQ("DEUTSCHE BANK AG, FRANKFURT AM MAIN, TAUNUSANLAGE 12", stored.param("BankName"));
    EXPECT_EQ("3", stored.param("TypeBank"));
    EXPECT_EQ("DE89370400440532013000", stored.param("AccRec"));
    EXPECT_EQ("MUSTER GMBH", stored.param("Receiver"));
    EXPECT_EQ("PAYMENT FOR CONTRACT 7", stored.param("OrderOfPayment"));
    EXPECT_EQ("X", stored.param("X"));
    EXPECT_EQ("OUR", stored.param("E"));
    // Stored without the blanks that the form shows between the groups of four.
    EXPECT_EQ("BY71DEMO30120012345678900933", stored.param("Acc"));
    EXPECT_EQ("DEMOBY2X", stored.param("MFO1"));
    // The letter code is completed from the numeric 840; the user chose only the currency.
    EXPECT_EQ("USD", stored.param("CurrConvI"));
    EXPECT_EQ("4", stored.param("Version"));

    // Found in the journal.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, 1));

    // Printed into the journal's print file.
    ui.clearMessages();
    // Cancels the box that reports the prepared documents; the test needs only the file behind
    // `m_PrintListPath`.
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view()->SetCurrentCell(1, 1);
    // One selected row, to match the count of 1 in the message checked below.
    view()->SelectRange(CGXRange().SetRows(1));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Подготовлено к печати 1 документов")) << Messages();
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    // The print file is in code page 866, while the texts compared with it are in 1251, so it is
    // converted first. Binary mode above keeps its bytes as written.
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    // The blank that ends a value proves it was printed to its end: "N 1 " would not match a
    // number 18, nor "1000.50 " a longer amount.
    for (const char* value : {"ПОРУЧЕНИЕ N 1 ", "НА 1000.50 ", "ПОЛУЧАТЕЛЬ MUSTER GMBH ", "БАНК DEUTDEFFXXX"})
        EXPECT_NE(std::string::npos, printed.find(value)) << Cp1251ToUtf8(value) << "\n"
                                                          << Cp1251ToUtf8(printed);

    // Reopened: every field shows what was typed; stored again unchanged.
    const Typed shown[] = {
        {21015, "1"},
        {1009, "1000.50"},
        {21002, " BYN  ( 933 )  - бел. руб."},
        {21020, " USD  ( 840 )  - долл. США"},
        {1014, "2.90"},
        {21049, "SW  (международный)"},
        {21028, "DEUTDEFFXXX"},
        {21004, "DEUTSCHE BANK AG, FRANKFURT AM MAIN, TAUNUSANLAGE 12"},
        {21005, "DE89370400440532013000"},
        {21024, "MUSTER GMBH"},
        {21009, "PAYMENT FOR CONTRACT 7"},
        {21034, "Полностью за счет плательщика (OUR)"},
        {21046, "BY71 DEMO 3012 0012 3456 7890 0933"},
    };
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // Takes the place of the handler that typed the order. It compares the fields before OK, so it
    // sees what was loaded and not what storing might change.
    ui.onDialog(kHost, [&](test::Dialog& d) {
        for (const Typed& t : shown)
            EXPECT_EQ(std::string(t.shown), std::string(d.text(t.id).GetString())) << t.id;
        EXPECT_EQ(1, d.checked(21021));
        // The conversion amount is locked in a new form until conversion is ticked, so loading the
        // tick must also have unlocked it.
        EXPECT_TRUE(d.isEnabled(1013));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    const test::StoredQuery again(stored.id());
    // Still one order: the edit wrote to the same ID and did not add a second.
    EXPECT_EQ(1, test::queryCount());
    for (const char* name :
         {"005", "CurrConv", "Course", "BankCode", "BankName", "AccRec", "Receiver", "OrderOfPayment"})
        EXPECT_EQ(stored.param(name), again.param(name)) << name;

    // The plug-in's CheckQuery, loaded by name, gives the stored order the
    // form's verdict; a negative amount the form would refuse is refused.
    CPluginModule plugin(session.installation().path("Res/Mordavine.so").GetString());
    auto check = plugin.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
    ASSERT_NE(nullptr, check);
    // A record in memory for the check to work on; the amount is changed below in this record, not
    // through the form.
    CLIENT_SQUERY::sQuery order = again.record();
    ui.clearMessages();
    EXPECT_EQ(1, check(&order, nullptr)) << Messages();
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    for (sInputParam& p : order.InputParams)
        if (!std::strcmp(p.Name, "005")) p.Value = "-1000.50";
    EXPECT_EQ(-11, check(&order, nullptr));
    // The boxes were empty after the first check, so this one belongs to the refusal.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Параметр \"Сумма\" (005) не задан")) << Messages();
}

} // namespace
} // namespace jt
