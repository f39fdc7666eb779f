// The questionnaire on its road: the bank's register comes through the mail
// engine, the user opens it, Enter on its line opens the questionnaire, which
// is typed and stored linked to the line, let go with "+" (signed), sent to
// the bank and answered.
#include <cstdio>
#include <cstring>

#include "../resource.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "pages_ui.h"
#include "plugins/questionnaires/common/tests/quest_road.h"
#include "journal/tests/journal_window_fixture.h"
#include "outside/tollivane/mailmessage.h"
#include "platform/grid/core.h"
#include "platform/win/codepage.h"
#include "plugins/requests/Lastova/resource.h"
#include "pluginlib/passport.h"
#include "testing/bank/loopback_bank.h"
#include "testing/mailsession.h"
#include "testing/testpki.h"

namespace jt {
namespace {

const char* const kRegisterXml =
    "<REESTR ID=\"77\" Category=\"1\" ValidTo=\"31.12.2099\">"
    "<DOC NUM=\"1\" TYPE=\"505\" SUBTYPE=\"1\"><Примечание>анкета</Примечание></DOC>"
    "</REESTR>";

class QuestionnaireRoad : public QuestRoad {
protected:
    QuestionnaireRoad() : QuestRoad(505, "ANKETA") {}
    long Status(long id) { return test::CountRows("SELECT Status FROM OrnQuery WHERE ID = @QueryID", &id); }
};

TEST_F(QuestionnaireRoad, TheRegistersLineIsAnsweredThroughTheMailEngine) {
    // The register's dialog and the questionnaire's share their template's
    // number: the questionnaire is known by its caption.
    ui.onDialog("Анкета-заявка для получения финансирования: Добавление", [&](test::Dialog& d) {
        d.choose(IDC_FORMTYPE, "Анкета-заявка для получения финансирования в \"Марвобанк\" ОАО");
        d.retype(1006, "5000,00");
        d.choose(1007, " BYN  ( 933 )  - бел. руб.");
        d.retype(1008, "3");
        d.click(1009);
        d.click(1017);
        cordavi_test::TypeOrganisation(d, ui, cordavi_test::Opened::ForLine);
        test::Dialog contacts = cordavi_test::Page(d, 3, IDD_CONTACTFACES);
        contacts.click(1074);
        contacts.type(1480, "Петров");
        contacts.type(1481, "Петр");
        contacts.type(1123, "Экономист");
        contacts.type(1126, "291234567");
        contacts.click(1131);
        contacts.click(1132);
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    const long made = AnswerFirstDocument(kRegisterXml);
    ASSERT_GT(made, 0);
    const test::StoredQuery questionnaire(made);
    EXPECT_EQ(505, questionnaire.type());
    EXPECT_EQ("77", questionnaire.param("ReestrID"));
    EXPECT_EQ("5000.00", questionnaire.param("AmountRequested"));
    EXPECT_EQ(17, Status(made));

    ExpectSentAndAnswered(made);
}

} // namespace
} // namespace jt
