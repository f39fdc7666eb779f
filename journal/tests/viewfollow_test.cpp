// A plain user's journal on an office's server, where he logs on as himself,
// follows what another program of his stores (his agent, another
// workstation): the change mark is read through what his login may read.
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "journal_window_fixture.h"
#include "platform/win/codepage.h"
#include "testing/installation.h"

namespace jt {
namespace {

TEST_F(JournalWindow, APlainUsersJournalOnTheServerFollowsAnotherProgramsStore) {
    const test::Installation& inst = *test::Installation::current();
    if (!test::OnDatabaseServer() || !inst.plainUser())
        GTEST_SKIP() << "a plain user's own login on an office's server";
    Store(201, {{"Subject", "один"}});
    Open(201);
    ASSERT_EQ(1u, view()->GetRowCount());
    MarvoSql agent;
    ASSERT_TRUE(agent.CreateConnect(nullptr, nullptr, inst.login().c_str(), inst.password().c_str()));
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 201;
    q.Err.Status = 16;
    q.Officer = inst.officer();
    q.AddParam(sInputParam(0, 0, "Subject", "от агента"));
    ASSERT_EQ(1, q.Insert(&agent, 1));
    // The program's messages handled until the journal shows what it must, or a minute.
    const auto follow = [&](const std::function<bool()>& shown) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        const auto read = [&] { return !doc()->IsLoading() && !doc()->QuietLoad() && shown(); };
        MSG msg;
        while (!read() && std::chrono::steady_clock::now() < deadline) {
            while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            if (!read()) ::WaitMessage();
        }
        return read();
    };
    EXPECT_TRUE(follow([&] { return view()->GetRowCount() == 2u; }))
        << "the journal did not take the query another program stored";
    // The other program changes its query's text: the journal shows it.
    q.InputParams.clear();
    q.AddParam(sInputParam(q.ID, 0, "Subject", "исправлено агентом"));
    ASSERT_EQ(1, q.Update(1, &agent, 0)) << Cp1251ToUtf8(agent.GetReturnMess());
    const auto subject = [&] {
        for (const sJournalRow* row : doc()->m_Rows)
            if (row->ID == q.ID) {
                CLIENT_SQUERY::sQuery shown;
                row->ToQuery(shown);
                for (const auto& p : shown.InputParams)
                    if (!std::strcmp(p.Name, "Subject"))
                        return std::string(static_cast<const char*>(p.Value));
            }
        return std::string();
    };
    EXPECT_TRUE(follow([&] { return subject() == "исправлено агентом"; }))
        << "the journal did not take the change another program made";
    EXPECT_TRUE(ui.messages().empty());
}

// A mark that cannot be read is no sign that nothing changed: the journal
// says it does not follow, and the next mark read takes the change it missed.
// The journals' own connection to the embedded file stands for a failing read.
TEST_F(JournalWindow, AChangesMarkNotReadIsToldAndTheNextOneReadTakesTheChange) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "the journals' own connection is the embedded file's";
    Store(201, {{"Subject", "один"}});
    Open(201);
    ASSERT_EQ(1u, view()->GetRowCount());
    ASSERT_NE(nullptr, view()->MarkConnection());
    const std::shared_ptr<MarvoSql> kept = view()->m_MarkConnection;
    view()->m_MarkConnection = std::make_shared<MarvoSql>(); // never connected
    Store(201, {{"Subject", "два"}});
    view()->FollowChanges();
    const std::string told = static_cast<const char*>(frame->GetStatusText());
    EXPECT_EQ(0u, told.find("Журнал не следит за изменениями других программ")) << told;
    EXPECT_FALSE(doc()->QuietLoad());
    EXPECT_EQ(1u, view()->GetRowCount());
    view()->m_MarkConnection = kept;
    // The follow's turns as its timer would give them, a read it started let end.
    view()->FollowChanges();
    WaitLoaded();
    view()->FollowChanges();
    WaitLoaded();
    EXPECT_EQ(2u, view()->GetRowCount());
}

// After a quiet load the follow rests as many times as long as the load
// took: a change committed meanwhile is taken once the rest is over, not
// missed, and a journal whose reads are slow reads less often.
TEST_F(JournalWindow, AfterAFollowedLoadTheJournalRestsBeforeReadingAgain) {
    Store(201, {{"Subject", "один"}});
    Open(201);
    ASSERT_EQ(1u, view()->GetRowCount());
    Store(201, {{"Subject", "два"}});
    view()->FollowChanges();
    WaitLoaded();
    view()->FollowChanges();
    ASSERT_EQ(2u, view()->GetRowCount());
    // A rest far longer than any test: the next change waits for it.
    CQueryDocument::FollowRest() = 1000000;
    Store(201, {{"Subject", "три"}});
    view()->FollowChanges();
    EXPECT_FALSE(doc()->IsLoading() || doc()->QuietLoad()) << "read again during the rest";
    EXPECT_EQ(2u, view()->GetRowCount());
    // The rest over, the change it held back is read.
    CQueryDocument::FollowRest() = 0;
    view()->FollowChanges();
    WaitLoaded();
    view()->FollowChanges();
    EXPECT_EQ(3u, view()->GetRowCount());
}

} // namespace
} // namespace jt
