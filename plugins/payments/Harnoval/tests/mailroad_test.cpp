// Registers with their requests on the way to the bank: rouble requests (29)
// and currency requests with a conversion (229) typed in their forms, a
// register of each kind (30, 230) filled from the base, all moved to
// sending; one mail session takes them to the loopback bank signed and
// encrypted, the bank opens and verifies each, and the next session stores
// its answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "../resource.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "mail/container.h"
#include "outside/tollivane/mailmessage.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/collections.h"
#include "platform/win/profile.h"
#include "plugins/payments/Abernyx/tests/orderworld.h"
#include "squery.h"
#include "testing/bank/loopback_bank.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"
#include "testing/testpki.h"
#include "testing/mailsession.h"

namespace {

using CLIENT_SQUERY::sQuery;

// The mail codes of the four types and the codes of the bank's answers.
const struct {
    // Three places read this table: the constructor writes the codes into OrnQueryTypes, the
    // bank's handler finds the answer for a received code, and the test builds the set of
    // documents it expects. A type added here is set up and answered by the bank without further
    // code.
    long type;
    const char* send;
    const char* answer;
} kCodes[] = {{29, "TREBSEND", "TREBANS"}, {30, "REESTRSEND", "REESTRANS"},
              {229, "VTREBSEND", "VTREBANS"}, {230, "VREESTRSEND", "VREESTRANS"}};

// The members depend on their order: inst refers into session, and officer and bank are built from
// inst, so session must stay first. The constructor prepares the client and the bank's handler.
// The typing helpers then store documents through the journal, and the test runs the mail
// sessions.
struct ReestrMail : ::testing::Test {
    test::JournalSession session;
    test::Installation& inst = session.installation();
    test::ScriptedUi ui;
    test::TestAuthority& ca = test::TestAuthority::instance();
    test::CryptoUser officer{inst, "officer"};
    test::LoopbackBank bank{inst.dir().native()};
    abernyx_test::HostAccountFormats ibans;
    const Account account{3012, 12345678, 9};
    // Guards opened and texts, which the bank's handler fills and the test reads. Both are
    // appended under one lock, so the entries at the same index belong to the same document.
    std::mutex lock;
    std::vector<std::string> opened; // "code id" of each document the bank opened and verified
    std::vector<std::string> texts;  // their texts

    ReestrMail() {
        Date::SetFormat(static_cast<sDateFormat>(3));
        Date::SetSeparator('.');
        CBankDict::InitDictionary(MainConnection);
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        std::filesystem::create_directories(inst.path("INI").GetString());
        inst.writeIni("INI\\Fenwarrow.ini", "OPTIONS", "Version", "4");
        // Yes/No questions get No and every other box OK. The boxes stay recorded, and Messages()
        // adds them to the failure texts.
        ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
        test::UseOfficer(inst, officer);
        test::SetClientPassport(*MainConnection, "Vespiran.dll");
        test::PointClientAt(bank);
        Sql("UPDATE Officers SET KeyName = 'DEMO'");
        for (const auto& c : kCodes)
            Sql("UPDATE OrnQueryTypes SET MailCode = '" + std::string(c.send) + "', ShortText3 = '" + c.answer +
                "', Option1 = 1, Option2 = 1 WHERE QueryType = " + std::to_string(c.type));
        // The bank opens each document with its key, checks the officer's
        // signature over it and accepts it.
        bank.OnReceive([this](const std::string& raw) {
            // Each early return below drops the document without a word: it gets no entry in
            // opened and no answer. The test sees it as an entry absent from the expected set and
            // as a document whose status does not change.
            CMailMessage m;
            if (!m.Parse(raw) || m.m_Attachments.empty()) return;
            long id = 0;
            char code[32] = {};
            // The subject starts with the mail code and the document's ID, as in "TREBSEND 17".
            // The width 31 leaves room for the terminating zero in code[32], and both values must
            // be read.
            if (std::sscanf(m.m_sSubject.GetString(), "%31s %ld", code, &id) != 2) return;
            const auto& d = m.m_Attachments[0].Data;
            brennox::Container c;
            if (!brennox::ReadContainer(std::string(d.begin(), d.end()), c)) return;
            // The signature covers the plain text, so the envelope has to be opened before the
            // signature can be checked. The container's own length must match the opened text as
            // well.
            const std::string plain = test::peer::OpenEnvelope(c.encrypted, ca.bank());
            if (plain.empty() || plain.size() != c.plainLength) return;
            if (!test::peer::VerifyDetached(plain, c.signature, ca.officer(1).certPem, ca.certPem())) return;
            const char* answerCode = nullptr;
            for (const auto& k : kCodes)
                if (std::string(code) == k.send) answerCode = k.answer;
            if (!answerCode) return;
            {
                // Held only for the two appends and released before the answer is built and
                // delivered.
                std::lock_guard<std::mutex> guard(lock);
                opened.push_back(std::string(code) + " " + std::to_string(id));
                texts.push_back(plain);
            }
            const std::string answer = test::Bound("^Time=16.12.2026 10:00:00^Result=Принято^", id, 1);
            // The answer mirrors what the handler has just checked: encrypted for the officer's
            // certificate, signed by the bank over the plain text, and stored with the length of
            // the plain text, not that of the envelope.
            const std::string envelope =
                test::peer::MakeEnvelope(answer, ca.officer(1).certPem, test::kBankClient, test::kDemoClient);
            const std::string sealed = brennox::WriteContainer(envelope, static_cast<uint32_t>(answer.size()),
                                                               test::peer::SignDetached(answer, ca.bank()));
            char subject[64];
            // For document 17 of type 29 the subject reads "TREBANS 17 1 0 0".
            std::snprintf(subject, sizeof subject, "%s %ld 1 0 0", answerCode, id);
            bank.Deliver(test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                               {{"a.cod", sealed}}));
        });
    }

    // It returns nothing because ASSERT_EQ needs a void function. The assertion leaves only this
    // helper, so the constructor, where it could not be used directly, goes on after a failed
    // statement.
    void Sql(const std::string& text) {
        MainConnection->SetLangCmd(text.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
    }
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
    // Fills the controls whose numbers are the same in the rouble form and the currency form.
    static void TypePayer(test::Dialog& d, const char* payer, const char* purpose) {
        d.type(1313, payer);
        d.choose(1312, "DEMOBY2X - ОАО \"Демобанк\"");
        d.type(1306, abernyx_test::kPayeeAcc);
        d.type(1323, purpose);
    }
    // A rouble request typed in its form; its ID.
    long RoubleRequest(const char* payer, const char* amount) {
        // Registered before newQuery, which opens the form and returns only after it has closed.
        ui.onDialog(1328, [&](test::Dialog& d) {
            TypePayer(d, payer, "ОПЛАТА ПО ДОГОВОРУ 3");
            d.retype(1309, amount);
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
            // A form that refuses OK stays open. Cancel closes it, so the failure is reported and
            // newQuery can return.
            if (!d.ended()) d.click(IDCANCEL);
        });
        EXPECT_EQ(1, session.journal().newQuery(29, account)) << Messages();
        return test::lastQuery().id();
    }
    // A currency request with a conversion typed in its form; its ID.
    long CurrencyRequest(const char* payer, const char* currency, const char* converted) {
        ui.onDialog(130, [&](test::Dialog& d) {
            TypePayer(d, payer, "ОПЛАТА ПО КОНТРАКТУ 4");
            d.click(1028);
            d.choose(21002, currency);
            // The amount typed here is stored as AmConv, which the test later looks for in the
            // text the bank opened.
            d.retype(1017, converted);
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
            if (!d.ended()) d.click(IDCANCEL);
        });
        EXPECT_EQ(1, session.journal().newQuery(229, account)) << Messages();
        return test::lastQuery().id();
    }
    // A register of the type filled from the base; its ID.
    long Register(long type) {
        // The fill command opens this period dialog, and the proposed period is accepted as it
        // stands.
        ui.onDialog(IDD_REESTR_PERIOD, [](test::Dialog& p) { p.click(IDOK); });
        auto form = [&](test::Dialog& d) {
            d.click(IDC_R_FILL);
            d.pump();
            d.click(IDOK);
        };
        // The register's type decides which form opens, the frame for 30 and the other for 230, so
        // one handler serves both.
        ui.onDialog(IDD_REESTR_FRAME, form);
        ui.onDialog(IDD_REESTR_FORM, form);
        EXPECT_EQ(1, session.journal().newQuery(type, account)) << Messages();
        return test::lastQuery().id();
    }
};

TEST_F(ReestrMail, RegistersAndTheirRequestsGoToTheBankTogetherAndTheirAnswersComeBack) {
    const long r1 = RoubleRequest("ООО ПЛАТЕЛЬЩИК", "150"), r2 = RoubleRequest("ЧУП ВТОРОЙ", "20,5");
    const long c1 = CurrencyRequest("ООО ПЛАТЕЛЬЩИК", "840 USD", "300"),
               c2 = CurrencyRequest("ЧУП ВТОРОЙ", "978 EUR", "40");
    // The requests must already be stored, because the fill gathers them from the base. Each
    // register takes only requests of its own kind, 29 for 30 and 229 for 230, so both count two
    // of the four.
    const long rouble = Register(30), currency = Register(230);
    for (auto [reg, members] : {std::pair{rouble, std::vector<long>{r1, r2}}, {currency, {c1, c2}}}) {
        // Stops the test before any mail is sent if a register did not gather its two requests.
        ASSERT_EQ("2", test::StoredQuery(reg).param("CountReq")) << reg << Messages();
        for (long id : members)
            EXPECT_EQ(std::to_string(reg), test::StoredQuery(id).param("IDReestr")) << id;
    }
    const std::vector<long> all{r1, r2, c1, c2, rouble, currency};
    // Each signed by its officer as the journal signs it, ready to send.
    for (long id : all)
        test::SignAsTheJournal(id, test::database());

    test::RunMailSession();
    // Compared as sets, since the order in which the bank receives the documents does not matter.
    // With four requests and two registers it holds six entries.
    std::set<std::string> expected;
    for (long id : all) {
        const long type = test::StoredQuery(id).type();
        for (const auto& k : kCodes)
            if (k.type == type) expected.insert(std::string(k.send) + " " + std::to_string(id));
        // After the first session a document is sent but its answer is not yet stored; the second
        // session moves it from 18 to 1.
        EXPECT_EQ(18, test::StoredQuery(id).status()) << id << " " << Messages();
    }
    {
        // The enclosing block releases the lock before the second session, because the bank's
        // handler takes the same one.
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(expected, std::set<std::string>(opened.begin(), opened.end()));
        // The currency requests carry their conversion, the registers their lists.
        bool conversion = false, list = false;
        for (const std::string& t : texts) {
            // One matching text among the six is enough. The 300 is the converted amount typed for
            // the first currency request.
            conversion = conversion || t.find("AmConv=300") != std::string::npos;
            list = list || t.find("ListReq=") != std::string::npos;
        }
        EXPECT_TRUE(conversion);
        EXPECT_TRUE(list);
    }

    test::RunMailSession();
    for (long id : all)
        EXPECT_EQ(1, test::StoredQuery(id).status()) << id;
    // Still six after two sessions, so the second sent nothing again. The sets above would not
    // show a repeated document.
    EXPECT_EQ(all.size(), bank.ReceivedCount());
    EXPECT_TRUE(bank.Mailbox().empty());
}

} // namespace
