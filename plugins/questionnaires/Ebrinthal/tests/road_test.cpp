// The guarantor's questionnaire on its road: the bank's register asking for
// an entrepreneur's comes through the mail engine, Enter on its document
// opens the questionnaire, which is typed and stored linked to the document,
// let go with "+" (signed), sent to the bank and answered.
#include <string>
#include <vector>

#include "../resource.h"
#include "guarantor_ui.h"
#include "platform/grid/core.h"
#include "platform/win/codepage.h"
#include "plugins/questionnaires/common/tests/quest_road.h"
#include "plugins/requests/Lastova/resource.h"

namespace jt {
namespace {

const char* const kRegisterXml = "<REESTR ID=\"77\" Category=\"1\" ValidTo=\"31.12.2099\">"
                                 "<DOC NUM=\"1\" TYPE=\"506\" SUBTYPE=\"2\"></DOC>"
                                 "</REESTR>";

class GuarantorRoad : public QuestRoad {
protected:
    GuarantorRoad() : QuestRoad(506, "GUARANTOR") {}
    long Status(long id) { return test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id); }
};

TEST_F(GuarantorRoad, TheRegistersDocumentIsAnsweredThroughTheMailEngine) {
    bank.Deliver(
        test::MakeBankMessage("bank@bank.example", "client@demo.example", "REESTR 0 30 0 0", "",
                              {{"answer.txt", "Итог=Реестр сформирован^"}, {"reestr.xml", kRegisterXml}}));
    test::RunMailSession();
    ASSERT_GT(test::CountRows("SELECT QueryID FROM OrnCR_Reestr WHERE ID = 77"), 0);

    Open(500);
    ASSERT_EQ(1u, view()->GetRowCount());
    long made = 0;
    // The register's dialog and the questionnaire's share their template's
    // number: the questionnaire is known by its caption.
    ui.onDialog("Анкета поручителя : Добавление", [&](test::Dialog& d) {
        EXPECT_FALSE(d.isVisible(IDC_FORMTYPE)) << "the document asks for an entrepreneur's";
        ebrinthal_test::TypeTitle(d, false);
        ebrinthal_test::TypeEntrepreneur(d, ui);
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ui.onDialog("Реестр документов для финансирования № 77", [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(IDC_LASTOVA_GRID)));
        ASSERT_NE(nullptr, grid);
        grid->SetCurrentCell(1, 1);
        d.focus(IDC_LASTOVA_GRID);
        d.press(VK_RETURN); // the questionnaire of the document, through its plug-in
        made = test::CountRows("SELECT QueryID FROM OrnCR_ReestrDoc WHERE ReestrID = 77 AND Num = 1");
        grid->SetCurrentCell(1, 1);
        d.pressChar('+'); // signed and ready to send
        d.click(IDCANCEL);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    ASSERT_GT(made, 0);
    const test::StoredQuery questionnaire(made);
    EXPECT_EQ(506, questionnaire.type());
    EXPECT_EQ("77", questionnaire.param("ReestrID"));
    EXPECT_EQ("1", questionnaire.param("NumDoc"));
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
