// A query stored ready to send whose type is handled online: the journal puts
// it into the online state, and refuses to close only while it stands there.
// A store the database refuses is shown, the query stays ready to send, and
// the window closes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "journal_window_fixture.h"
#include "pluginlib/passport.h"
#include "platform/win/profile.h"

namespace jt {
namespace {

class OnlineStep : public JournalWindow {
protected:
    const CString section = CString("Settings\\") + GetPassport()->ID + "\\Online";

    void SetUp() override {
        JournalWindow::SetUp();
        // Type 7101 is online; its plug-in's form stores what it edits ready to send.
        std::filesystem::copy_file(RAVENTHAL_COPIER_MODULE,
                                   std::string(session.installation().path("Res/Copier.so")));
        ASSERT_EQ(1, Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, Option1, AccountKind) VALUES "
                          "(7101, 'Онлайн', 'Copier.dll', 0, 0)"));
        ASSERT_EQ(1, Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, "
                          "\"RelationAnCode#1\", \"RelationAnCode#5\", AnalyticName) VALUES (0, 590, 1, 1, "
                          "7101, 1, 'онлайн')"));
        orn::profile::WriteInt(section, "UseOnline", 1);
    }
    void TearDown() override {
        orn::profile::WriteInt(section, "UseOnline", 0);
        JournalWindow::TearDown();
    }

    // Edits the journal's first query through its form.
    void Edit() {
        view()->SetCurrentCell(1, 1);
        frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
        WaitLoaded();
    }
    // Asks the journal to close; answers whether it closed.
    bool Close() {
        const HWND hwnd = frame->GetSafeHwnd();
        frame->SendMessage(WM_CLOSE);
        WaitLoaded();
        const bool closed = !::IsWindow(hwnd);
        if (closed) frame = nullptr;
        return closed;
    }
};

TEST_F(OnlineStep, TheJournalClosesOnceItsOnlineQueryHasLeftTheOnlineState) {
    const long id = Store(7101, {{"Subject", "онлайн"}}, 17);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    Open(7101);
    Edit();
    EXPECT_EQ(50, test::StoredQuery(id).status());
    EXPECT_EQ(1, doc()->m_OnlineRunning);
    ui.clearMessages();
    EXPECT_FALSE(Close());
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Не могу закрыть окно, пока выполняется онлайн запрос !"), ui.messages()[0].text);
    // Whatever processed it has moved it on: nothing runs any more.
    ASSERT_EQ(1, Exec("UPDATE OrnQuery SET Status = 1 WHERE ID = " + std::to_string(id)));
    ui.clearMessages();
    EXPECT_TRUE(Close());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(OnlineStep, ARefusedStoreIsShownAndTheJournalCloses) {
    const long id = Store(7101, {{"Subject", "онлайн"}}, 17);
    ASSERT_EQ(1, Exec("CREATE TRIGGER RefuseOnline BEFORE UPDATE ON OrnQuery WHEN NEW.Status = 50 "
                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    Open(7101);
    ui.clearMessages();
    Edit();
    EXPECT_EQ(17, test::StoredQuery(id).status());
    EXPECT_EQ(0, doc()->m_OnlineRunning);
    EXPECT_EQ(1u, ui.messages().size()); // the database's refusal
    ui.clearMessages();
    EXPECT_TRUE(Close());
    EXPECT_TRUE(ui.messages().empty());
    Exec("DROP TRIGGER RefuseOnline");
}

} // namespace
} // namespace jt
