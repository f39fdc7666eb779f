// The rouble payment order as a user works with it from its journal: a new
// order opened by the journal's manager through the plug-in loaded by name,
// typed key by key, refused and mended, stored, found in the journal's grid,
// printed to a file, changed, and given the same verdict by the plug-in's
// CheckQuery without the form.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../childframe.h"
#include "../querydoc.h"
#include "../queryview.h"
#include "../resource.h"
#include "core/ostrevan/bankdict.h"
#include "entrypoints.h"
#include "journal_window_fixture.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"

namespace jt {
namespace {

// The payment order's form in its host dialog, as the plug-in numbers them.
constexpr UINT kFlowOrderDialog = 140;
constexpr int kFlowAmountField = 1009;

class OrderJournal : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        CBankDict::InitDictionary(MainConnection);
        GetGlobalData()->FineReport = 0;
        // A text form of the order: number, amount, payee and purpose.
        session.installation().writeIni("forms\\forms.ini", "forms", "9", "plat.txt");
        session.installation().writeFile(
            "forms/plat.txt", "ПОРУЧЕНИЕ N <N_plt> НА <004         > ПОЛУЧАТЕЛЬ <KorName             > "
                              "ЗА <NaznText                     >\r\n");
    }
    // The grid column whose title is the text (0 when none).
    ROWCOL ColumnTitled(const char* title) {
        for (ROWCOL c = 1; c <= view()->GetColCount(); ++c) {
            CGXStyle style;
            char buffer[1024] = {};
            if (std::string(view()->GetTitle(0, c, buffer, style)) == title) return c;
        }
        return 0;
    }
    // The message boxes shown, as text, for a failure to report.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }

    abernyx_test::HostAccountFormats accountFormats;
};

TEST_F(OrderJournal, AnOrderIsTypedMendedStoredFoundPrintedChangedAndCheckedAlike) {
    Open(9);
    ASSERT_EQ(0u, view()->GetRowCount());

    // New: the account, then the form, typed; each wrong field is refused
    // with its message and the focus on it, and mended; then it is stored.
    const struct {
        int field;
        const char* wrong;
        const char* message;
        const char* mended;
    } wrongFields[] = {
        {kFlowAmountField, "-15,5", "Необходимо заполнить поле Сумма.", "1500,5"},
        {1018, "12345", "Неверный УНП получателя", "190000033"},
    };
    std::vector<std::string> refusals;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(kFlowOrderDialog, [&](test::Dialog& d) {
        abernyx_test::TypeOrder(d, "1500,5");
        for (const auto& w : wrongFields) {
            ui.clearMessages();
            d.retype(w.field, w.wrong);
            d.click(IDOK);
            ASSERT_FALSE(d.ended()) << w.wrong;
            ASSERT_EQ(1u, ui.messages().size()) << Messages();
            refusals.push_back(ui.messages().back().text.GetString());
            EXPECT_EQ(0u, refusals.back().find(w.message)) << Messages();
            EXPECT_EQ(d.item(w.field), ::GetFocus()) << w.wrong;
            d.retype(w.field, w.mended);
        }
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(2u, refusals.size());
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(9, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("1500.50", stored.param("004"));
    EXPECT_EQ("1", stored.param("N_plt"));

    // Found in the journal: its row.
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    EXPECT_EQ("Подготовлен", Cell(1, ColumnOf(9)));
    EXPECT_EQ("1500.50", Cell(1, ColumnTitled("Сумма")));
    EXPECT_EQ("ООО ПОЛУЧАТЕЛЬ", Cell(1, ColumnTitled("Получатель")));

    // Printed from the journal into its print file, not sent to the printer.
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Подготовлено к печати 1 документов")) << Messages();
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    for (const char* value :
         {"ПОРУЧЕНИЕ N 1 ", "НА 1500.50 ", "ПОЛУЧАТЕЛЬ ООО ПОЛУЧАТЕЛЬ ", "ЗА ОПЛАТА ПО ДОГОВОРУ 7"})
        EXPECT_NE(std::string::npos, printed.find(value)) << Cp1251ToUtf8(value) << "\n"
                                                          << Cp1251ToUtf8(printed);

    // Changed from the journal: the form opens on the stored values and the
    // order is stored again, still one, still prepared; the signature made
    // over its old text goes with it, and the row says signatures are needed.
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, KeyID) VALUES (" +
                   std::to_string(stored.id()) + ", 0, '', '1', 0, 'old-text-signature', 'DEMO')"));
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    const std::string signedState = Cell(1, ColumnOf(2));
    ui.clearMessages();
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kFlowOrderDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("1500.50"), d.text(kFlowAmountField));
        d.retype(kFlowAmountField, "200");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    const test::StoredQuery changed(stored.id());
    EXPECT_EQ("200.00", changed.param("004"));
    EXPECT_EQ(16, changed.status());
    EXPECT_EQ(1, test::queryCount());
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ("200.00", Cell(1, ColumnTitled("Сумма")));
    long changedId = changed.id();
    EXPECT_EQ(0, test::CountRows("SELECT count(*) FROM OrnQuerySign WHERE QueryID = @QueryID", &changedId))
        << "the old text's signature stays";
    EXPECT_NE(signedState, Cell(1, ColumnOf(2))) << "the row still shows the old text's signature";

    // The plug-in's CheckQuery, loaded by name, gives the stored order the
    // form's verdict: accepted as it is, refused for the amount it refused.
    CPluginModule module(session.installation().path("Res/Abernyx.so").GetString());
    auto check = module.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);
    ASSERT_NE(nullptr, check);
    CLIENT_SQUERY::sQuery order = changed.record();
    ui.clearMessages();
    EXPECT_EQ(1, check(&order, nullptr)) << Messages();
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    for (sInputParam& p : order.InputParams)
        if (!std::strcmp(p.Name, "004")) p.Value = "-15.50";
    EXPECT_EQ(-11, check(&order, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find(refusals[0].c_str())) << Messages();
}

} // namespace
} // namespace jt
