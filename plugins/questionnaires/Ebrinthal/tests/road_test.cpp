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
    const long made = AnswerFirstDocument(kRegisterXml);
    ASSERT_GT(made, 0);
    const test::StoredQuery questionnaire(made);
    EXPECT_EQ(506, questionnaire.type());
    EXPECT_EQ("77", questionnaire.param("ReestrID"));
    EXPECT_EQ("1", questionnaire.param("NumDoc"));
    EXPECT_EQ(17, Status(made));
    ExpectSentAndAnswered(made);
}

} // namespace
} // namespace jt
