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

class ApplicationRoad : public JournalWindow {
protected:
    test::CryptoUser officer{session.installation(), "officer"};
    test::LoopbackBank bank{session.installation().dir().native()};
    std::vector<long> sent;

    void SetUp() override {
        JournalWindow::SetUp();
        test::Installation& inst = session.installation();
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        test::UseOfficer(inst, officer);
        test::SetClientPassport(sql, "Vespiran.dll");
        test::PointClientAt(bank);
        ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET ShortText3 = 'REESTR', Option1 = 1, Option2 = 0 WHERE "
                          "QueryType = 500"));
        ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET MailCode = 'OVERDRAFT', ShortText3 = 'OVERDRAFTANS', "
                          "Option1 = 1, Option2 = 0 WHERE QueryType = 508"));
        ASSERT_EQ(1, Exec("UPDATE Officers SET KeyName = 'DEMO'"));
        ASSERT_EQ(
            1,
            Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
                 "(0, 18, 112, 1, 'БЕЛАРУСЬ')"));
        ASSERT_EQ(
            1, Exec("INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES (1, 700, 'Минск', "
                    "'', 'Минская', 'Минский')"));
        CBankDict::InitDictionary(&sql);
        CCurrencyDictionary::InitDictionary(&sql);
        ui.onMessage([](const test::MessageRecord& m) {
            if (m.caption != "Brennox") ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
            return m.buttons() == MB_YESNO ? IDNO : IDOK;
        });
        bank.OnReceive([this](const std::string& raw) {
            CMailMessage m;
            if (!m.Parse(raw)) return;
            long id = 0;
            char code[32] = {};
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2 ||
                std::strcmp(code, "OVERDRAFT"))
                return;
            sent.push_back(id);
            char subject[64];
            std::snprintf(subject, sizeof subject, "OVERDRAFTANS %ld 1 0 0", id);
            bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                               {{"answer.txt", "Итог=Принята к рассмотрению^"}}));
        });
    }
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
    ui.onDialog("Запрос типа 508: Добавление", [&](test::Dialog& d) {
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
