// A plain user's journal on an office's server, where he logs on as himself,
// follows what another program of his stores (his agent, another
// workstation): the change mark is read through what his login may read.
#include <chrono>

#include "journal_window_fixture.h"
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto shown = [&] { return !doc()->IsLoading() && !doc()->QuietLoad() && view()->GetRowCount() == 2u; };
    MSG msg;
    while (!shown() && std::chrono::steady_clock::now() < deadline) {
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (!shown()) ::WaitMessage();
    }
    EXPECT_TRUE(shown()) << "the journal did not take the query another program stored";
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
} // namespace jt
