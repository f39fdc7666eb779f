// A register of claims for factoring on its road through the mail: the bank
// sends it (110, sealed, its content in answer lines), the mail session
// stores it waiting for the client's answer (30), the user gives his consent
// (210) from the journal and allows it for sending, the next session takes the
// consent to the bank and the one after stores the bank's answer.
#include <fstream>
#include <iterator>
#include <string>

#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "testing/bank/bank_crypto.h"
#include "testing/bank/loopback_bank.h"
#include "testing/mailsession.h"

namespace jt {
namespace rastowe_road {

constexpr UINT kForm = 129;
constexpr UINT kAgree = 1012;

// The bank's own query: its type and account, no input parameters, then its
// answer lines (the register).
const char* const kRegister = "^PER_SEND=1^TYPE=110^ACC=0000000000000^INPARAM=^PER_SEND=0^003=05 марта "
                              "2017^Num=R-7^Count=1^FactDate=01.02.2017^FactNum=F-1^"
                              "KredName=ООО Кредитор^KredUNN=190000059^ItogSumm=150.00^"
                              "ItogSummPr=сто пятьдесят^ReestrID=77^KeySign=KEY^tPP=5^tNAME=ООО Должник^"
                              "tUNP=190000046^tCNUM=К-1^tCDATE=02.02.2017^tITYPE=ТН^tISER=АБ^tINUM=12^"
                              "tISUM=150.00^tIDATE=03.02.2017^tICOM=первая^";

class FactoringRoad : public JournalWindow {
protected:
    test::LoopbackBank bank{session.installation().dir().native()};
    std::string consentSent, consentSubject;
    std::vector<std::string> boxes;

    void SetUp() override {
        JournalWindow::SetUp();
        test::Installation& inst = session.installation();
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        // The instruction module that signs a query allowed for sending.
        std::ifstream signer(RASTOWE_SIGNER_MODULE, std::ios::binary);
        inst.writeFile("Jorrinth.so", std::string(std::istreambuf_iterator<char>(signer), {}));
        test::UseTestCrypto(inst, sql, bank);
        // The stand-in signer stores no signature: no rule asks the query for
        // one, so that the exchange signs it as it sends it.
        ASSERT_EQ(1, Exec("DELETE FROM OrnSignRules"));
        // The bank's register comes sealed; the consent goes sealed and signed.
        ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET ShortText3 = 'FACTREESTR', Option1 = 1, Option2 = 1 "
                          "WHERE QueryType = 110"));
        ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET MailCode = 'FACTAGREE', ShortText3 = 'FACTAGREEANS', "
                          "Option1 = 1, Option2 = 1 WHERE QueryType = 210"));
        ui.onMessage([this](const test::MessageRecord& m) {
            boxes.push_back(m.text.GetString());
            return m.buttons() == MB_YESNO ? IDYES : IDOK;
        });
        test::AnswerSealed(bank, "FACTAGREEANS", "^Итог=Согласие принято^", consentSent, &consentSubject);
    }
    long Status(long id) { return test::StoredQuery(id).status(); }
    long OfType(long type) {
        const std::string text = "SELECT max(ID) FROM OrnQuery WHERE QueryType = " + std::to_string(type);
        return test::CountRows(text.c_str());
    }
};

TEST_F(FactoringRoad, TheBanksRegisterIsAnsweredWithAConsentThatReachesTheBank) {
    bank.Deliver(
        test::MakeBankMessage("bank@bank.example", "client@demo.example", "FACTREESTR 0 30 0 0", "",
                              {{"r.cod", test::BankSeal(test::Bound(kRegister, 0, 30), "BANKKEY")}}));
    test::RunMailSession();
    EXPECT_TRUE(bank.Mailbox().empty()) << "the register is taken";
    long reg = OfType(110);
    ASSERT_GT(reg, 0) << Cp1251ToUtf8(session.installation().dir().read("mail.log"));
    EXPECT_EQ(30, Status(reg)) << "waiting for the client's answer";
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND "
                                 "OutputParam = 'KredName=ООО Кредитор'",
                                 &reg));

    // The user opens the register from its journal and consents.
    Open(110);
    ASSERT_EQ(1u, view()->GetRowCount());
    boxes.clear();
    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("R-7"), d.text(1002));
        EXPECT_EQ(CString("ООО Кредитор"), d.text(1006));
        d.click(kAgree);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(0u, boxes[0].find("Вами получен акцепт реестра по факторингу.")) << Cp1251ToUtf8(boxes[0]);
    EXPECT_EQ(0u, boxes[1].find("Установить согласие на факторинг по данному реестру?"))
        << Cp1251ToUtf8(boxes[1]);
    long consent = OfType(210);
    ASSERT_GT(consent, 0);
    EXPECT_EQ(16, Status(consent));
    EXPECT_EQ(12, Status(reg)) << "answered";

    // Allowed for sending in its own journal: signed, ready to go.
    Open(210);
    ASSERT_EQ(1u, view()->GetRowCount());
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_ENABLE_SEND, 0);
    WaitLoaded();
    EXPECT_EQ(17, Status(consent));

    test::RunMailSession(); // takes the consent to the bank
    EXPECT_EQ(0u, consentSubject.find("FACTAGREE " + std::to_string(consent) + " ")) << consentSubject;
    EXPECT_NE(std::string::npos, consentSent.find("^Agree=1^")) << Cp1251ToUtf8(consentSent);
    EXPECT_NE(std::string::npos, consentSent.find("^ReestrIDClient=" + std::to_string(reg) + "^"))
        << Cp1251ToUtf8(consentSent);
    EXPECT_NE(std::string::npos, consentSent.find("^ReestrID=77^")) << Cp1251ToUtf8(consentSent);
    test::RunMailSession(); // the bank's answer
    EXPECT_EQ(12, Status(consent));
    EXPECT_EQ(1, test::CountRows("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = @QueryID AND "
                                 "OutputParam = 'Итог=Согласие принято'",
                                 &consent));
    EXPECT_TRUE(bank.Mailbox().empty());
}

} // namespace rastowe_road
} // namespace jt
