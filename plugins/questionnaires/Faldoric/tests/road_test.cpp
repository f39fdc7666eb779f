// The application on its road: the bank's register with a campaign comes
// through the mail engine, Enter on its document opens the application,
// which is typed and stored linked to the document, let go with "+" (signed),
// sent to the bank and answered.
#include <cstdio>
#include <cstring>

#include "../resource.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "journal/tests/journal_window_fixture.h"
#include "outside/tollivane/mailmessage.h"
#include "pages_ui.h"
#include "plugins/questionnaires/common/tests/quest_road.h"
#include "platform/grid/core.h"
#include "platform/win/codepage.h"
#include "pluginlib/passport.h"
#include "plugins/requests/Lastova/resource.h"
#include "testing/bank/loopback_bank.h"
#include "testing/mailsession.h"
#include "testing/testpki.h"

namespace jt {
namespace {

const char* const kRegisterXml =
    "<REESTR ID=\"77\" Category=\"1\" ValidTo=\"31.12.2099\">"
    "<DOC NUM=\"1\" TYPE=\"508\" SUBTYPE=\"1\"><Parameters>ValidTill=31.12.2099^MinAmount=1000^"
    "AmountDivisor=100^</Parameters></DOC>"
    "</REESTR>";

class ApplicationRoad : public QuestRoad {
protected:
    ApplicationRoad() : QuestRoad(508, "OVERDRAFT") {}
    long Status(long id) { return test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id); }
};

TEST_F(ApplicationRoad, TheRegistersDocumentIsAnsweredThroughTheMailEngine) {
    bank.Deliver(
        test::MakeBankMessage("bank@bank.example", "client@demo.example", "REESTR 0 30 0 0", "",
                              {{"answer.txt", "Итог=Реестр сформирован^"}, {"reestr.xml", kRegisterXml}}));
    test::RunMailSession();
    ASSERT_GT(test::CountRows("SELECT QueryID FROM OrnCR_Reestr WHERE ID = 77"), 0);

    Open(500);
    ASSERT_EQ(1u, view()->GetRowCount());
    long made = 0;
    // The register's dialog and the application's share their template's
    // number: the application is known by its caption.
    ui.onDialog("Заявка на овердрафт: Добавление", [&](test::Dialog& d) {
        test::Dialog s = faldoric_test::Page(d, 0, IDD_STATEMENT);
        EXPECT_EQ(CString("1,000 бел. руб."), s.text(1632)) << "the campaign came with the register";
        faldoric_test::TypeApplication(d, ui, "5000,00");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ui.onDialog("Реестр документов для финансирования № 77", [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_LASTOVA_GRID)));
        ASSERT_NE(nullptr, grid);
        grid->SetCurrentCell(1, 1);
        d.focus(IDC_LASTOVA_GRID);
        d.press(VK_RETURN); // the application of the document, through its plug-in
        made = test::CountRows("SELECT QueryID FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = 1");
        grid->SetCurrentCell(1, 1);
        d.pressChar('+'); // signed and ready to send
        d.click(IDCANCEL);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    ASSERT_GT(made, 0);
    const test::StoredQuery application(made);
    EXPECT_EQ(508, application.type());
    EXPECT_EQ("77", application.param("ReestrID"));
    EXPECT_EQ("5000.00", application.param("AmountRequested"));
    EXPECT_EQ(17, Status(made));

    test::RunMailSession(); // sends it
    EXPECT_EQ(std::vector<long>{made}, sent);
    test::RunMailSession(); // takes the bank's answer
    EXPECT_EQ(1, Status(made));
    EXPECT_EQ(
        1, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND OutputParam = "
                           "'Итог=Принята к рассмотрению'",
                           &made));
}

} // namespace
} // namespace jt
