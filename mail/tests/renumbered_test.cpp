// A mailbox shared with other sessions, read over a POP3 connection that is
// made again in the middle of a session (a message cut off at its bound): the
// messages the listing numbered may be under other numbers now. What the
// session downloads or deletes by number is the message it listed, or
// nothing; the user's "Да" to deleting the unusable messages never deletes
// one the session did not read, and he is told which it could not find.
#include <gtest/gtest.h>

#include <string>

#include "hostile_pop3.h"
#include "mailworld.h"
#include "platform/win/codepage.h"

using namespace mailtest;

namespace {

struct SharedMailbox : MailWorld {
    std::string Answer(long id, long state, const std::string& text) {
        char subject[96];
        std::snprintf(subject, sizeof subject, "DOCANS %ld %ld 0 0", id, state);
        return test::MakeBankMessage("bank@bank.example", "client@demo.example", subject, "",
                                     {{"a.cod", BankSeal(test::Bound(text, id, state), "BANKKEY")}});
    }
    std::string Log() { return Cp1251ToUtf8(inst.dir().read("mail.log")); }
};

TEST_F(SharedMailbox, AfterAReconnectionOnlyTheMessagesListedAreTakenOrDeleted) {
    using Send = HostilePop3::Send;
    const std::string text = "^Time=16.12.2026 10:00:00^Result=Принято^";
    const long taken = NewOrder(18), unread = NewOrder(18);
    const std::string late = Answer(unread, 1, text);
    HostilePop3 pop3;
    // 1: an answer another session takes while this one downloads the third;
    // 2: an answer to a query this database does not have, offered for deletion;
    // 3: a message longer than announced, cut off: the connection is made again.
    // Meanwhile the answer to the second order comes, numbered 3 now.
    pop3.Add({Answer(taken, 1, text), Send::Honest, 0});
    pop3.Add({Answer(987654, 1, text), Send::Honest, 0});
    pop3.Add({test::MakeBankMessage("bank@bank.example", "client@demo.example", "ATTENTION",
                                    std::string(3 * 1024 * 1024, 'x')),
              Send::Longer, 300});
    pop3.Meanwhile([&, once = true](long number, std::vector<HostilePop3::Message>& box) mutable {
        if (number != 3 || !once) return;
        once = false;
        box.erase(box.begin());
        box.push_back({late, Send::Honest, 0});
    });
    orn::profile::WriteInt(section, "MaxMessageSize", 100 * 1024);
    orn::profile::WriteInt(section, "POP3Port", pop3.Port());
    orn::profile::WriteInt(section, "PlainLogon", 1);
    int asked = 0;
    ui.onMessage([&](const test::MessageRecord& m) {
        boxes.push_back(m);
        if (m.text.Find("Удалить необработанные") >= 0) {
            ++asked;
            return IDOK;
        }
        return m.buttons() == MB_YESNO ? IDNO : IDOK;
    });
    RunSession(0, 1);
    EXPECT_EQ(1, asked);
    EXPECT_EQ(1, Load(taken).Err.Status);
    // Nothing was deleted under a number that is another message's now: the
    // answer the session never read is there for the next one.
    ASSERT_EQ(3u, pop3.Count());
    EXPECT_EQ(18, Load(unread).Err.Status);
    bool told = false;
    for (const auto& b : boxes)
        if (b.text.Find("под прежними номерами не найдены") >= 0 && b.text.Find("ATTENTION") >= 0 &&
            b.text.Find("987654") >= 0)
            told = true;
    EXPECT_TRUE(told) << Log();
    // The next session lists afresh: the answer is taken, the others go as the user says.
    const size_t said = Log().size();
    RunSession(0, 1);
    EXPECT_EQ(1, Load(unread).Err.Status);
    EXPECT_EQ(0u, pop3.Count()) << Log().substr(said);
}

} // namespace
