// The standing order recall as a user works with it from the journal: New
// opens the plug-in by name, the account is chosen, the picker lists the
// account's standing orders and the one picked is stored as the recall's,
// found in the journal's grid under its state's name and printed from there.
#include <fstream>
#include <iterator>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "sessionstart.h"

namespace jt {
namespace quistral_flow {

// Dialog numbers of the recall's form and of the picker it opens.
constexpr UINT kForm = 129, kPicker = 135;
constexpr const char* kAccount = "BY71DEMO30120012345678900933";
constexpr const char* kPayee = "BY50DEMO30120012345679100840";

class StandingRecallJournal : public JournalWindow {
protected:
    // The base class goes first, as this replaces its SetUp and nothing else would call it. The
    // print form is written before a test opens the journal.
    void SetUp() override {
        JournalWindow::SetUp();
        InstallIbanSetup();
        CBankDict::InitDictionary(MainConnection);
        CCurrencyDictionary::InitDictionary(MainConnection);
        // The installation's print form of the recall.
        session.installation().writeIni("forms\\forms.ini", "forms", "132", "recall.txt");
        // Each name in angle brackets is replaced by that parameter of the recall when printing;
        // for the order picked below, the Amount field becomes 70.00. The names must therefore be
        // those of the recall, such as ReceiverName, and not those of the order, such as KorName.
        session.installation().writeFile("forms/recall.txt",
                                         "ОТЗЫВ ПОРУЧЕНИЯ N <N_plt   > ОТ <DatePlt   > НА <Amount       > "
                                         "ID <PP_ID     > ПОЛУЧАТЕЛЬ <ReceiverName          >\r\n");
    }
    // Stores a standing order with status 16 under officer 1. The time of entry sets its place in
    // the picker.
    long StoreStanding(const char* number, const char* amount, const char* entered) {
        return Store(130,
                     {{"N_plt", number},
                      {"DatePlt", "10.01.2021"},
                      {"Acc", kAccount},
                      {"004", amount},
                      {"KorName", "ООО АРЕНДОДАТЕЛЬ"},
                      {"KorAcc", kPayee},
                      {"MFO2", "DEMOBY2X"},
                      {"Bank2", "ОАО \"Демобанк\""},
                      {"026", "933"}},
                     16, 1, entered);
    }
    // Must repeat the form's own line for the account letter by letter, since the account is
    // chosen by this text.
    static std::string AccountLine() {
        char printable[IBAN::PrintSize] = {};
        IBAN(kAccount).Get(printable, sizeof printable, IBAN_PRINTABLE);
        return std::string(printable) + " (" + CCurrencyDictionary::GetISO(933) + ")";
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

TEST_F(StandingRecallJournal, TheStandingOrderPickedIsRecalledFoundAndPrinted) {
    StoreStanding("P1", "80", "2021-01-10 10:00:00.000");
    const long picked = StoreStanding("P2", "70", "2021-01-11 10:00:00.000");
    Open(132);
    // Two orders of type 130 are already stored, so the empty grid shows that the journal lists
    // the opened type alone. The row found later must then be the new recall.
    ASSERT_EQ(0u, view()->GetRowCount());

    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(kPicker, [&](test::Dialog& d) {
        auto& grid = *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1004)));
        ASSERT_EQ(3u, grid.GetRowCount()); // the second title row and the two orders
        // Rows 2 and 3 are the orders, oldest first, so row 3 is P2. Taking the second one shows
        // that the choice counts and not simply the first row.
        gx::input::Click(grid, 3, 1);
        d.click(IDOK);
    });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        d.choose(1014, AccountLine().c_str());
        d.click(1013);
        EXPECT_EQ(CString("P2"), d.text(1015));
        // The form shows the ID of the picked order, which is later stored as PP_ID.
        EXPECT_EQ(CString(std::to_string(picked).c_str()), d.text(1017));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // Sent only after the handlers are in place: the account dialog, the form and the picker all
    // run before SendMessage returns.
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    // The grid may be read only when the journal has finished loading; the row checks below depend
    // on it.
    WaitLoaded();
    EXPECT_TRUE(ui.messages().empty()) << Messages();

    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(132, stored.type());
    // 16 is the same status the orders were stored with; the grid below shows it by its name.
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(std::to_string(picked), stored.param("PP_ID"));
    EXPECT_EQ("P2", stored.param("N_plt"));
    EXPECT_EQ("70.00", stored.param("Amount"));
    EXPECT_EQ(kPayee, stored.param("ReceiverAcc"));

    // Found in the journal, its state by name.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    EXPECT_EQ("Подготовлен", Cell(1, ColumnOf(9)));

    // Printed from the journal into its print file.
    ui.clearMessages();
    // Replaces the handler that answered OK: a message shown during printing is now declined, and
    // the print file has to be written all the same.
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view()->SetCurrentCell(1, 1);
    // The list print takes its queries from the selection, so the recall's whole row is selected
    // before the command is sent.
    view()->SelectRange(CGXRange().SetRows(1));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    // Opened as binary so that the bytes reach the code page conversion unchanged.
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    // The print file is in code page 866 and the expected texts are in 1251, so without the
    // conversion no Cyrillic text would match.
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    // Most of the values end in a space, so that a longer one cannot pass for them: "N P2 " is not
    // found in "N P21". They are checked with EXPECT, so each missing value is reported.
    for (const std::string& value :
         {std::string("ОТЗЫВ ПОРУЧЕНИЯ N P2 "), std::string("ОТ 10.01.2021 "), std::string("НА 70.00 "),
          "ID " + std::to_string(picked) + " ", std::string("ПОЛУЧАТЕЛЬ ООО АРЕНДОДАТЕЛЬ")})
        EXPECT_NE(std::string::npos, printed.find(value)) << Cp1251ToUtf8(value) << "\n"
                                                          << Cp1251ToUtf8(printed);
}

} // namespace quistral_flow
} // namespace jt
