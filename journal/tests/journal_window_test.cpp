// A journal window as the user works with it: opened through the module's
// exports, loaded by its worker, sorted, filtered, and its commands.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>

#include "testing/heldstep.h"
#include "../childframe.h"
#include "../querydoc.h"
#include "../queryview.h"
#include "../resource.h"
#include "core/ostrevan/globaldata.h"
#include "allocfault.h"
#include "journal_window_fixture.h"
#include "testing/installation.h"
#include "titlewidth.h"
#include "passport.h"
#include "platform/win/docworker.h"
#include "platform/win/module.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"
#include "platform/win/thread.h"

using CLIENT_SQUERY::sQuery;

namespace jt {
namespace {

TEST_F(JournalWindow, OpensWithItsTypesQueriesAndSortsByTwoTitles) {
    Store(201, {{"Subject", "Бета"}, {"Summa", "10.00"}}, 16, 1, "2026-01-05 10:00:00.000");
    Store(201, {{"Subject", "Альфа"}, {"Summa", "-2.50"}}, 17, 1, "2026-01-06 10:00:00.000");
    Store(201, {{"Subject", "Альфа"}, {"Summa", "3.00"}}, 16, 1, "2026-01-07 10:00:00.000");
    Store(9, {{"Summa", "1.00"}});
    Open(201);
    EXPECT_EQ(3u, view()->GetRowCount());
    EXPECT_EQ(CString("Готово!"), frame->GetStatusText());
    EXPECT_NE(-1, CString(frame->GetTitle()).Find("Письмо в банк"));
    // The single-type journal hides the type column and shows the parameters.
    EXPECT_TRUE(view()->IsColHidden(ColumnOf(3)));
    const ROWCOL subject = ColumnOf(11);
    EXPECT_EQ(CString("Тема"), [&] {
        CGXStyle style;
        char buffer[1024] = {};
        return CString(view()->GetTitle(0, subject, buffer, style));
    }());
    // Titles "Тема" then "Состояние": by subject, then by state.
    view()->OnLButtonClickedRowCol(0, subject, 0, CPoint());
    view()->OnLButtonClickedRowCol(0, ColumnOf(9), 0, CPoint());
    EXPECT_EQ((std::vector<std::string>{"Альфа", "Альфа", "Бета"}), Column(11));
    EXPECT_EQ((std::vector<std::string>{"Подготовлен", "Готов к отправке", "Подготовлен"}), Column(9));
    // Amounts sort as amounts, negative ones first.
    view()->OnLButtonClickedRowCol(1, 1, 0, CPoint());
    view()->OnLButtonClickedRowCol(0, ColumnOf(14), 0, CPoint());
    EXPECT_EQ((std::vector<std::string>{"-2.50", "3.00", "10.00"}), Column(14));
}

TEST_F(JournalWindow, ALoadThatFailsMidwaySaysTheListIsNotWhole) {
    // A subject long enough that the size of a query's block is the journal's own.
    const std::string subject(300, 'x');
    std::vector<long> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(Store(201, {{"Subject", subject.c_str()}}, 30));
    // The journal keeps each query in one block of this size (the three are alike).
    sQuery stored;
    stored.ID = ids[0];
    ASSERT_EQ(1, stored.Load());
    const size_t rowBlock = sJournalRow::PackedSize(stored);
    for (bool awaiting : {false, true}) {
        SCOPED_TRACE(awaiting ? "the journal of queries awaiting processing" : "a journal of one type");
        ui.clearMessages();
        ui.answer(IDOK);
        // The second query the loader keeps cannot be had.
        FailAllocationOfSize(rowBlock, 1);
        if (awaiting) {
            using PFN_BUILD = CFrameWnd* (*)(CWnd*);
            auto build = reinterpret_cast<PFN_BUILD>(GetProcAddress(module, "MainRunBuildQuery"));
            ASSERT_NE(nullptr, build);
            frame = dynamic_cast<CQueryChildFrame*>(build(main));
            ASSERT_NE(nullptr, frame);
            WaitLoaded();
        } else {
            Open(201);
        }
        FailAllocationOfSize(0, -1);
        EXPECT_EQ(CString("Список прочитан не полностью!"), frame->GetStatusText());
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("не полностью"))
            << Cp1251ToUtf8(ui.messages()[0].text.str());
        // The list event was given back: the rows can be read.
        doc()->Lock();
        EXPECT_EQ(1u, doc()->m_AllRows.size());
        doc()->Unlock();
    }
}

TEST_F(JournalWindow, AFilterOnAParameterNeedsNoReloadAndTheStateFilterHidesRows) {
    Store(201, {{"Subject", "Счёт на оплату"}}, 16);
    Store(201, {{"Subject", "Акт сверки"}}, 17);
    Open(201);
    ui.onDialog("Фильтр", [](test::Dialog& d) {
        d.choose(IDC_F_STATE, " 17 - Готов к отправке");
        d.click(IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_FILTER, 0);
    WaitLoaded();
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ("Акт сверки", Cell(1, ColumnOf(11)));
    doc()->m_FilterState = -5;
    doc()->m_Lists.Conds[0].Compare = "=";
    doc()->m_Lists.Conds[0].Value = "счёт";
    doc()->Remove();
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ("Счёт на оплату", Cell(1, ColumnOf(11)));
}

TEST_F(JournalWindow, DeletingAskedRowsLeavesLockedOnesAndReports) {
    const long drafted = Store(201, {{"Subject", "черновик"}}, 16);
    Store(201, {{"Subject", "готов"}}, 17);
    // Type 201 locks its ready queries (its first option is set).
    Open(201);
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 2));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    frame->SendMessage(WM_COMMAND, ID_Q_DEL, 0);
    WaitLoaded();
    ASSERT_GE(ui.messages().size(), 3u);
    EXPECT_EQ(CString("Вы действительно хотите удалить 2 выделенных запросов?"), ui.messages()[0].text);
    EXPECT_NE(-1, ui.messages()[1].text.Find("Готов к отправке"));
    EXPECT_EQ(CString("Удалено запросов: 1 из 1"), ui.messages()[2].text);
    EXPECT_FALSE(test::StoredQuery(drafted).exists());
    EXPECT_EQ(1u, view()->GetRowCount());
}

TEST_F(JournalWindow, ClosingWhileTheLoaderRunsIsRefused) {
    Store(201, {{"Subject", "x"}});
    Open(201);
    doc()->m_Loading = 1;
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Не могу закрыть окно, пока выполняется запрос к базе данных !"),
              ui.messages()[0].text);
    EXPECT_TRUE(::IsWindow(frame->m_hWnd));
    doc()->m_Loading = 0;
}

} // namespace
} // namespace jt

namespace jt {
namespace {

TEST_F(JournalWindow, ASigningThatStillWantsASignatureIsStoredSoNotReadyToSend) {
    // The payment-instruction module signs but another signature is required.
    std::filesystem::remove(std::string(session.installation().path("Jorrinth.so")));
    std::filesystem::copy_file(RAVENTHAL_SIGNER_MODULE,
                               std::string(session.installation().path("Jorrinth.so")));
    Exec("UPDATE OrnQueryTypes SET MailCode = 'LETTER' WHERE QueryType = 201"); // as the bank's set-up gives
                                                                                // it
    const long id = Store(201, {{"Subject", "на подпись"}}, 16);
    Open(201);
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_ENABLE_SEND, 0);
    WaitLoaded();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(28, test::StoredQuery(id).status());
    // "-" takes it back to prepared.
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_DISABLE_SEND, 0);
    EXPECT_EQ(16, test::StoredQuery(id).status());
}

} // namespace
} // namespace jt

namespace jt {
namespace {

TEST_F(JournalWindow, ACopyByAnOlderPlugInNeverPutsItsSourceOnline) {
    // Online processing is on for type 7101, whose plug-in has only AddEditQuery.
    std::filesystem::copy_file(RAVENTHAL_COPIER_MODULE,
                               std::string(session.installation().path("Res/Copier.so")));
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, Option1, AccountKind) VALUES (7101, "
                   "'Старый', 'Copier.dll', 0, 0)"));
    ASSERT_EQ(1, Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, "
                      "\"RelationAnCode#1\", \"RelationAnCode#5\", "
                      "AnalyticName) VALUES (0, 590, 1, 1, 7101, 1, 'онлайн')"));
    orn::profile::WriteInt(CString("Settings\\") + GetPassport()->ID + "\\Online", "UseOnline", 1);
    const long source = Store(7101, {{"Subject", "исходный"}}, 17);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    Open(7101);
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_COPY, 0);
    WaitLoaded();
    EXPECT_EQ(17, test::StoredQuery(source).status());
    EXPECT_EQ(2, test::queryCount());
    EXPECT_EQ(0, doc()->m_OnlineRunning);
}

} // namespace
} // namespace jt

namespace jt {
namespace {

// A new query through a plug-in of the older kind that adds an entry to the journal's
// list (as the currency forms add the head's position when it is missing): the journal
// unloads the module right after the form, and the list lives until the journal closes.
TEST_F(JournalWindow, ANewQueryByAnOlderPlugInLeavesTheJournalClosable) {
    std::filesystem::copy_file(RAVENTHAL_COPIER_MODULE,
                               std::string(session.installation().path("Res/Copier.so")));
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, Option1, AccountKind) VALUES (7101, "
                   "'Старый', 'Copier.dll', 0, 0)"));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    Open(7101);
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ(1, test::queryCount());
    ASSERT_NE(nullptr, doc()->FindParamFromID("_CopiedBy"));
    // The list goes with the journal; its entries must not need the unloaded module.
    frame->SendMessage(WM_CLOSE);
    WaitLoaded();
    frame = nullptr;
    EXPECT_EQ(1, test::queryCount());
}

// In IBAN mode a new query on a 13-digit account goes to its IBAN counterpart, whose
// account in IBAN form carries the currency as its key part.
TEST_F(JournalWindow, ANewQueryOnA13DigitAccountInIbanModeGoesToItsIbanAccount) {
    std::filesystem::copy_file(RAVENTHAL_COPIER_MODULE,
                               std::string(session.installation().path("Res/Copier.so")));
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, Option1, AccountKind) VALUES (7101, "
                   "'Старый', 'Copier.dll', 0, 1)"));
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, "
                   "Name) VALUES (3012, 22222222, 1, 933, 'BY20DEMO30120022222222100933', 7, 1, 'Второй')"));
    struct KeptIbanMode {
        long mode = GetGlobalData()->IbanMode;
        ~KeptIbanMode() { GetGlobalData()->IbanMode = mode; }
    } kept;
    GetGlobalData()->IbanMode = 1;
    std::vector<std::string> messages;
    ui.onMessage([&](const test::MessageRecord& m) {
        messages.push_back(std::string(m.text));
        return IDOK;
    });
    Open(7101);
    // The journal stands on the 13-digit account.
    doc()->m_QueryAccount = doc()->m_JournalAccount = Account(3012, 22222222, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_EQ(std::vector<std::string>{}, messages);
    ASSERT_EQ(1, test::queryCount());
    EXPECT_EQ(Account(0, 7, 933), test::lastQuery().account());
    EXPECT_EQ(933, test::lastQuery().account().GetKey());
}

TEST_F(JournalWindow, EveryTitleFitsItsColumnUntilTheUserLeavesWidthsOfHisOwn) {
    Store(201, {{"Subject", "x"}});
    Open(201);
    int shown = 0;
    for (ROWCOL c = 1; c <= view()->GetColCount(); ++c) {
        if (view()->IsColHidden(c)) continue;
        ++shown;
        EXPECT_LT(TitleWidth(*view(), c), view()->GetColWidth(c))
            << Cp1251ToUtf8(view()->LookupStyleRowCol(0, c).GetValue());
    }
    EXPECT_GE(shown, 10); // the fixed columns and the letter's parameters
    // A width the user left stands, even where it cuts its title (but for a
    // date's column, which stays as wide as its dates).
    const ROWCOL placed = ColumnOf(8);
    ASSERT_NE(0u, placed);
    view()->SetColWidth(placed, placed, 30);
    const CString key = view()->GetClassNameA();
    frame->SendMessage(WM_CLOSE);
    WaitLoaded();
    ASSERT_TRUE(quintarel::HasSavedWidths(quintarel::LayoutSection(key)));
    Open(201);
    EXPECT_EQ(30, view()->GetColWidth(ColumnOf(8)));
}

// A journal opened empty: its titles whole at once, and the first rows a
// later load brings widen the columns to their texts (the user's own widths
// stand once he has left some).
TEST_F(JournalWindow, AJournalOpenedEmptyFitsItsTitlesThenTheRowsThatCome) {
    Open(201);
    ASSERT_EQ(0u, view()->GetRowCount());
    for (ROWCOL c = 1; c <= view()->GetColCount(); ++c) {
        if (view()->IsColHidden(c)) continue;
        EXPECT_LT(TitleWidth(*view(), c), view()->GetColWidth(c))
            << Cp1251ToUtf8(view()->LookupStyleRowCol(0, c).GetValue());
    }
    const ROWCOL subject = ColumnOf(11);
    const int before = view()->GetColWidth(subject);
    const char* text = "Письмо о продлении договора банковского счёта";
    Store(201, {{"Subject", text}});
    frame->SendMessage(WM_QUERY_REFRESH);
    WaitLoaded();
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_LT(before, view()->GetColWidth(subject));
    EXPECT_LE(TextWidth(*view(), 1, subject, text), view()->GetColWidth(subject));
    // Once fitted, a later load leaves the widths as they are.
    view()->SetColWidth(subject, subject, 40);
    Store(201, {{"Subject", "Ещё одно письмо с длинной темой, длиннее первой"}});
    frame->SendMessage(WM_QUERY_REFRESH);
    WaitLoaded();
    ASSERT_EQ(2u, view()->GetRowCount());
    EXPECT_EQ(40, view()->GetColWidth(subject));
}

// Rows that come to a journal opened empty by its follow (another program
// stored them) widen the columns as the rows of a load do.
TEST_F(JournalWindow, RowsTheFollowBringsToAnEmptyJournalWidenItsColumns) {
    Open(201);
    ASSERT_EQ(0u, view()->GetRowCount());
    const ROWCOL subject = ColumnOf(11);
    const int before = view()->GetColWidth(subject);
    const char* text = "Письмо о продлении договора банковского счёта";
    Store(201, {{"Subject", text}});
    view()->FollowChanges();
    WaitLoaded();
    view()->FollowChanges();
    WaitLoaded();
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_LT(before, view()->GetColWidth(subject));
    EXPECT_LE(TextWidth(*view(), 1, subject, text), view()->GetColWidth(subject));
}

TEST_F(JournalWindow, AJournalComesBackWithTheColumnOrderItWasClosedWith) {
    Store(201, {{"Subject", "x"}});
    Open(201);
    const CString key = view()->GetClassNameA();
    frame->SendMessage(WM_CLOSE);
    WaitLoaded();
    EXPECT_NE(-1,
              orn::profile::GetString(quintarel::LayoutSection(key), "ColumnsPosition", "").Find("@ID, "));
    // A stored order is read again (and a last identifier without its separator too).
    orn::profile::WriteString(quintarel::LayoutSection(key), "ColumnsPosition", "@STATE, @ID");
    GetGlobalData()->DefaultWindow = 0;
    Open(201);
    EXPECT_EQ(9, view()->GetColumnID(1));
    EXPECT_EQ(1, view()->GetColumnID(2));
}

} // namespace
} // namespace jt

namespace jt {
namespace {

// After an exchange the mail module posts 0x2607 to every window of the MDI
// client: the journal reads its queries again, and a current row the reload
// left behind moves up to the last row.
TEST_F(JournalWindow, AnExchangeReloadsTheJournalAndKeepsTheCurrentRowInside) {
    const long first = Store(201, {{"Subject", "один"}});
    const long second = Store(201, {{"Subject", "два"}});
    Store(201, {{"Subject", "три"}});
    Open(201);
    ASSERT_EQ(3u, view()->GetRowCount());
    view()->SetCurrentCell(3, ColumnOf(11));
    // Meanwhile the exchange removed two queries and the bank made one.
    Exec("DELETE FROM OrnQuery WHERE ID IN (" + std::to_string(first) + ", " + std::to_string(second) + ")");
    Store(201, {{"Subject", "от банка"}});
    ASSERT_NE(nullptr, main->m_hWndMDIClient);
    for (HWND w = ::GetWindow(main->m_hWndMDIClient, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT))
        ::PostMessage(w, 0x2607, 0, 0);
    WaitLoaded();
    ASSERT_EQ(2u, view()->GetRowCount());
    auto subjects = Column(11);
    std::sort(subjects.begin(), subjects.end());
    EXPECT_EQ((std::vector<std::string>{"от банка", "три"}), subjects);
    // The query that was current stays current, wherever the new rows put it.
    ROWCOL row = 0, col = 0;
    ASSERT_TRUE(view()->GetCurrentCell(row, col));
    EXPECT_EQ("три", Cell(row, ColumnOf(11)));
    EXPECT_EQ(ColumnOf(11), col);
}

// What another program of the installation stored (the agent's answer) shows
// on F5, the journal's "Обновить": its key and menu command reload the rows,
// the current query staying current.
TEST_F(JournalWindow, FiveReloadsWhatOtherProgramsStored) {
    const long first = Store(201, {{"Subject", "один"}});
    Store(201, {{"Subject", "два"}});
    Open(201);
    ASSERT_EQ(2u, view()->GetRowCount());
    const ROWCOL subject = ColumnOf(11);
    for (ROWCOL r = 1; r <= 2; ++r)
        if (Cell(r, subject) == "два") view()->SetCurrentCell(r, subject);
    // The agent stores an answer: the bank accepted the first.
    Exec("UPDATE OrnQuery SET Status = 4 WHERE ID = " + std::to_string(first));
    Store(201, {{"Subject", "от банка"}});
    // F5 gives the command, and the menu "Запрос" offers it.
    HACCEL keys = frame->GetDefaultAccelerator();
    ASSERT_NE(nullptr, keys);
    ACCEL table[64] = {};
    const int count = CopyAcceleratorTable(keys, table, 64);
    bool f5 = false;
    for (int i = 0; i < count; ++i)
        f5 |= table[i].key == VK_F5 && (table[i].fVirt & (FCONTROL | FSHIFT | FALT)) == 0 &&
              table[i].cmd == ID_Q_REFRESH;
    EXPECT_TRUE(f5) << "F5 is not the journal's reload";
    bool item = false;
    for (HMENU m : {frame->GetMenuHandle(), frame->m_hMenuDefault})
        for (int i = 0; m && i < ::GetMenuItemCount(m); ++i)
            if (HMENU sub = ::GetSubMenu(m, i))
                for (int k = 0; k < ::GetMenuItemCount(sub); ++k)
                    item |= ::GetMenuItemID(sub, k) == ID_Q_REFRESH;
    EXPECT_TRUE(item) << "no menu command reloads the journal";
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    ASSERT_EQ(3u, view()->GetRowCount());
    ROWCOL row = 0, col = 0;
    ASSERT_TRUE(view()->GetCurrentCell(row, col));
    EXPECT_EQ("два", Cell(row, subject));
    const ROWCOL state = ColumnOf(9);
    for (ROWCOL r = 1; r <= 3; ++r) {
        if (Cell(r, subject) == "один") {
            EXPECT_EQ("Принят банком", Cell(r, state));
        }
    }
    // A questionnaire kept "В черновик" (60) shows its state's name.
    Store(201, {{"Subject", "черновик"}}, 60);
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    for (ROWCOL r = 1; r <= view()->GetRowCount(); ++r) {
        if (Cell(r, subject) == "черновик") {
            EXPECT_EQ("Черновик", Cell(r, state));
        }
    }
}

// Holds a load at its start while a test acts on the journal meanwhile.
std::atomic<int> g_followHeld{0};
std::mutex g_followMutex;
std::condition_variable g_followReleased;
bool g_followRelease = false;
void FollowRelease(bool release) {
    {
        std::lock_guard<std::mutex> lock(g_followMutex);
        g_followRelease = release;
    }
    g_followReleased.notify_all();
}
// The thread that waits for the hold, woken when a load is held.
std::atomic<DWORD> g_followWaiter{0};
void FollowHold(const CDocLoadWorker&) {
    ++g_followHeld;
    if (const DWORD waiter = g_followWaiter.load()) ::PostThreadMessage(waiter, WM_NULL, 0, 0);
    std::unique_lock<std::mutex> lock(g_followMutex);
    g_followReleased.wait_for(lock, std::chrono::seconds(60), [] { return g_followRelease; });
}

// While it stands, each journal load starting is held by FollowHold; once
// it goes, a held one goes on and none is held any more.
struct FollowHolding {
    FollowHolding() {
        g_followHeld = 0;
        g_followWaiter = ::GetCurrentThreadId();
        FollowRelease(false);
        CDocLoadWorker::SetStartHook(FollowHold);
    }
    ~FollowHolding() {
        FollowRelease(true);
        CDocLoadWorker::SetStartHook(nullptr);
        g_followWaiter = 0;
    }
    FollowHolding(const FollowHolding&) = delete;
    FollowHolding& operator=(const FollowHolding&) = delete;
};

// The queries' change mark as the journal asks it, on its own connection.
std::string FollowMark(MarvoSql& db) {
    char mark[128] = {};
    db.SetProcCmd("OrnQueriesMark");
    if (db.Send())
        while (db.Exec()) {
            if (db.ResType != CS_ROW_RESULT) continue;
            db.Flush();
            db.Bind(mark, sizeof mark - 1);
            while (db.Fetch()) {
            }
        }
    return mark;
}

// The open journal follows what another program of the installation commits
// (the agent's answer on its own connection): within a while, without F5.
// Its rows stay shown and usable while it reads, and the query the user
// moved to meanwhile stays current once the new rows go in.
TEST_F(JournalWindow, AnOpenJournalShowsWhatAnotherProgramCommits) {
    const long first = Store(201, {{"Subject", "один"}});
    Store(201, {{"Subject", "два"}});
    Open(201);
    ASSERT_EQ(2u, view()->GetRowCount());
    const ROWCOL subject = ColumnOf(11), state = ColumnOf(9);
    const auto rowOf = [&](const char* text) {
        for (ROWCOL r = 1; r <= view()->GetRowCount(); ++r)
            if (Cell(r, subject) == text) return r;
        return ROWCOL{0};
    };
    view()->SetCurrentCell(rowOf("два"), subject);
    // Messages handled as they come, until done: the journal's follow timer,
    // the load's own messages and the hold's wake-up each end a wait.
    const auto pumpUntil = [&](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        MSG msg;
        for (;;) {
            while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&msg);
                ::DispatchMessage(&msg);
            }
            if (done() || std::chrono::steady_clock::now() >= deadline) return done();
            ::WaitMessage();
        }
    };
    const FollowHolding holding;
    {
        MarvoSql agent;
        ASSERT_TRUE(agent.CreateConnect(nullptr, nullptr, nullptr, nullptr));
        agent.SetLangCmd(("UPDATE OrnQuery SET Status = 4 WHERE ID = " + std::to_string(first)).c_str());
        ASSERT_EQ(1, agent.ExecProc());
    }
    ASSERT_TRUE(pumpUntil([] { return g_followHeld.load() > 0; })) << "no reload followed the commit";
    // While it reads: the old rows, and the user moves to the other one.
    EXPECT_EQ(2u, view()->GetRowCount());
    view()->SetCurrentCell(rowOf("один"), subject);
    EXPECT_EQ(first, view()->CurrentQueryID());
    FollowRelease(true);
    const auto shown = [&] {
        const ROWCOL r = rowOf("один");
        return !doc()->IsLoading() && !doc()->QuietLoad() && r && Cell(r, state) == "Принят банком";
    };
    EXPECT_TRUE(pumpUntil(shown)) << "the journal still shows the state it was opened with";
    WaitLoaded();
    EXPECT_EQ(first, view()->CurrentQueryID());
    EXPECT_EQ(2u, view()->GetRowCount());
    EXPECT_TRUE(ui.messages().empty());
}

// The open journal follows what another window of the program stores on the
// program's own connection (a register's "В черновик"): within a while, without F5.
TEST_F(JournalWindow, AnOpenJournalShowsWhatAnotherWindowOfTheProgramStores) {
    const long id = Store(201, {{"Subject", "один"}});
    Open(201);
    ASSERT_EQ(1u, view()->GetRowCount());
    const ROWCOL state = ColumnOf(9);
    sql.SetLangCmd(("UPDATE OrnQuery SET Status = 4 WHERE ID = " + std::to_string(id)).c_str());
    ASSERT_EQ(1, sql.ExecProc());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto shown = [&] {
        return !doc()->IsLoading() && !doc()->QuietLoad() && Cell(1, state) == "Принят банком";
    };
    MSG msg;
    while (!shown() && std::chrono::steady_clock::now() < deadline) {
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (!shown()) ::WaitMessage();
    }
    EXPECT_TRUE(shown()) << "the journal still shows the state it was opened with";
    EXPECT_TRUE(ui.messages().empty());
}

// Under a box of the journal's own (the question before deleting the
// current query) the journal neither reads nor puts in what another window
// changes meanwhile, nor runs the reload the user asked (F5) while a follow
// read was under way: the command goes on with the rows it asked about, and
// deletes the query the user was on, not the one the new rows put at its row.
// Once it ends the journal shows what is stored.
TEST_F(JournalWindow, UnderItsDeleteQuestionTheJournalKeepsTheRowsItAsked) {
    for (const bool reloadAsked : {false, true}) {
        SCOPED_TRACE(reloadAsked ? "a reload asked during a follow read" : "the follow alone");
        ASSERT_EQ(1, Exec("DELETE FROM OrnQuery"));
        const long older = Store(201, {{"Subject", "старый"}});
        const long chosen = Store(201, {{"Subject", "выбранный"}});
        Open(201);
        ASSERT_EQ(2u, view()->GetRowCount());
        const ROWCOL subject = ColumnOf(11);
        ROWCOL row = 0;
        for (ROWCOL r = 1; r <= view()->GetRowCount(); ++r)
            if (Cell(r, subject) == "выбранный") row = r;
        ASSERT_NE(0u, row);
        view()->SetCurrentCell(row, subject);
        ASSERT_EQ(chosen, view()->CurrentQueryID());
        // A follow read held at its start, and F5 meanwhile kept for its end.
        std::optional<FollowHolding> holding;
        if (reloadAsked) {
            holding.emplace();
            Exec("UPDATE OrnQuery SET Status = 16 WHERE ID = " + std::to_string(older));
            view()->FollowChanges();
            ASSERT_TRUE(test::Dialog(frame->GetSafeHwnd()).pumpUntil([] { return g_followHeld.load() > 0; }));
            frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
        }
        long stored = 0;
        bool asked = false;
        ui.onMessage([&](const test::MessageRecord& m) {
            if (m.text != CString("Вы действительно хотите удалить выделенный запрос?")) return IDOK;
            asked = true;
            // The screen's box disables the main window while it is open.
            ::EnableWindow(main->m_hWnd, FALSE);
            // Another window takes the row above away and stores a new one: the
            // query asked about would come to stand a row higher, the new one at its row.
            Exec("DELETE FROM OrnQuery WHERE ID = " + std::to_string(older));
            stored = Store(201, {{"Subject", "новый"}});
            // The held read let end; the follow's turns as its timer would give them.
            holding.reset();
            WaitLoaded();
            view()->FollowChanges();
            WaitLoaded();
            view()->FollowChanges();
            WaitLoaded();
            EXPECT_EQ("выбранный", Cell(row, subject)) << "the rows changed under the question";
            ::EnableWindow(main->m_hWnd, TRUE);
            return IDOK;
        });
        frame->SendMessage(WM_COMMAND, ID_Q_DEL, 0);
        WaitLoaded();
        ASSERT_TRUE(asked);
        EXPECT_FALSE(test::StoredQuery(chosen).exists()) << "the query the user was on stays";
        EXPECT_TRUE(test::StoredQuery(stored).exists()) << "the query stored under the question went";
        EXPECT_TRUE(Lists(stored));
        EXPECT_EQ(1u, view()->GetRowCount());
        frame->SendMessage(WM_CLOSE);
        WaitLoaded();
        frame = nullptr;
    }
}

// Under a query's form the journal takes what another program stores, on
// its timer, though the form disables it: the form holds none of its rows.
// The query the form stores then is listed and current.
TEST_F(JournalWindow, UnderANewQuerysFormTheJournalTakesWhatAnotherProgramStores) {
    Store(201, {{"Subject", "раньше"}});
    OpenAll();
    ASSERT_EQ(1u, view()->GetRowCount());
    ChooseNewType("201 - Письмо в банк");
    long other = 0;
    bool listed = false;
    ui.onDialog(IDD_PARAM_FORM, [&](test::Dialog& d) {
        d.keys("Справка о счёте");
        EXPECT_FALSE(::IsWindowEnabled(main->m_hWnd)) << "the form leaves the main window enabled";
        other = Store(201, {{"Subject", "от агента"}});
        listed = d.pumpUntil([&] { return Lists(other); });
        d.click(IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_TRUE(listed) << "the journal took nothing under the form";
    const test::StoredQuery made = test::lastQuery();
    ASSERT_NE(other, made.id());
    EXPECT_EQ(201, made.type());
    EXPECT_EQ("Справка о счёте", made.param("Subject"));
    EXPECT_EQ(3u, view()->GetRowCount());
    EXPECT_EQ(made.id(), view()->CurrentQueryID());
    EXPECT_TRUE(ui.messages().empty());
}

// A plug-in of the older kind works in the journal's own account while its
// window is open; the journal that takes new rows meanwhile reads what it
// listed before and leaves the account so: in the window of all queries
// (which lists every account) and in its type's journal, a copy made from a
// query of one account of two. The query is stored on the account it was
// given, and the journal lists every query it listed, and the new ones.
TEST_F(JournalWindow, UnderAnOlderPluginsWindowTheJournalTakesNewRowsAndLeavesItsAccount) {
    std::filesystem::copy_file(RAVENTHAL_COPIER_MODULE,
                               std::string(session.installation().path("Res/Copier.so")));
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, Option1, AccountKind) VALUES (7101, "
                   "'Старый', 'Copier.dll', 0, 1)"));
    // Two queries on two accounts in IBAN form: the demo client's and another's.
    const long first = Store(7101, {{"Subject", "первый"}});
    const long second = Store(7101, {{"Subject", "второй"}});
    Exec("UPDATE OrnQuery SET AccBalance = 0, AccClient = 1, AccKey = 933 WHERE ID = " +
         std::to_string(first));
    Exec("UPDATE OrnQuery SET AccBalance = 0, AccClient = 7, AccKey = 933 WHERE ID = " +
         std::to_string(second));
    setenv("RAVENTHAL_COPIER_ASK", "1", 1);
    struct Unask {
        ~Unask() { unsetenv("RAVENTHAL_COPIER_ASK"); }
    } unask;
    for (const bool allQueries : {true, false}) {
        SCOPED_TRACE(allQueries ? "all queries, a new one" : "its type's journal, a copy");
        if (allQueries) {
            OpenAll();
            ChooseNewType("7101 - Старый");
        } else {
            Open(7101);
            view()->SetCurrentCell(view()->RowOfQuery(first, 0), 1);
        }
        const ROWCOL before = view()->GetRowCount();
        long other = 0;
        bool listed = false;
        ROWCOL under = 0;
        ui.onMessage([&](const test::MessageRecord& m) {
            if (m.text != CString("Сохранить копию?")) return IDOK;
            // The screen's box disables the main window while it is open.
            ::EnableWindow(main->m_hWnd, FALSE);
            other = Store(7101, {{"Subject", "от агента"}});
            // The follow's turns as its timer would give them, a read it started let end.
            view()->FollowChanges();
            WaitLoaded();
            view()->FollowChanges();
            WaitLoaded();
            listed = Lists(other);
            under = view()->GetRowCount();
            ::EnableWindow(main->m_hWnd, TRUE);
            return IDOK;
        });
        frame->SendMessage(WM_COMMAND, allQueries ? ID_Q_ADD : ID_Q_COPY, 0);
        WaitLoaded();
        EXPECT_TRUE(listed) << "the journal took nothing under the window";
        EXPECT_EQ(before + 1, under) << "the journal lost rows under the window";
        const test::StoredQuery made = test::lastQuery();
        ASSERT_NE(other, made.id());
        EXPECT_EQ(7101, made.type());
        // The demo account in its IBAN form, as the journal gave it to the plug-in.
        EXPECT_EQ(Account(0, 1, 933), made.account());
        EXPECT_TRUE(Lists(made.id()));
        EXPECT_EQ(before + 2, view()->GetRowCount());
        frame->SendMessage(WM_CLOSE);
        WaitLoaded();
        frame = nullptr;
    }
}

// The embedded file's mark moves with another connection's commit, not with
// the journal's own connection's change, which reloads the journal itself.
TEST_F(JournalWindow, TheChangeMarkMovesWithOtherConnectionsCommits) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "the embedded file's mark";
    const long id = Store(201, {{"Subject", "один"}});
    const std::string before = FollowMark(sql);
    ASSERT_FALSE(before.empty());
    sql.SetLangCmd(("UPDATE OrnQuery SET Status = 16 WHERE ID = " + std::to_string(id)).c_str());
    ASSERT_EQ(1, sql.ExecProc());
    EXPECT_EQ(before, FollowMark(sql));
    MarvoSql agent;
    ASSERT_TRUE(agent.CreateConnect(nullptr, nullptr, nullptr, nullptr));
    agent.SetLangCmd(("UPDATE OrnQuery SET Status = 4 WHERE ID = " + std::to_string(id)).c_str());
    ASSERT_EQ(1, agent.ExecProc());
    EXPECT_NE(before, FollowMark(sql));
}

// After a form stores a new query, the journal's current row is that query,
// so that F4 and "+" act on it: here by a plug-in that does not tell its ID.
TEST_F(JournalWindow, TheStoredQueryIsTheCurrentRow) {
    std::filesystem::copy_file(RAVENTHAL_COPIER_MODULE,
                               std::string(session.installation().path("Res/Copier.so")));
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, Option1, AccountKind) VALUES (7101, "
                   "'Старый', 'Copier.dll', 0, 0)"));
    Store(7101, {{"Subject", "раньше"}});
    Store(7101, {{"Subject", "ещё раньше"}});
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    Open(7101);
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(3, test::queryCount());
    EXPECT_EQ(test::lastQuery().id(), view()->CurrentQueryID());
}

} // namespace
} // namespace jt

namespace jt {
namespace {

// "Копия в иной счёт": the copy is made on the account the user picks among
// the open accounts of the type's kind; with one such account there is
// nothing to pick.
TEST_F(JournalWindow, ACopyOnAnotherAccountTakesTheAccountChosenInItsKind) {
    std::filesystem::copy_file(RAVENTHAL_COPIER_MODULE,
                               std::string(session.installation().path("Res/Copier.so")));
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module, Option1, AccountKind) VALUES (7101, "
                   "'Старый', 'Copier.dll', 0, 1)"));
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, "
                   "Name) VALUES (3012, 22222222, 1, 933, 'BY20DEMO30120022222222100933', 1, 1, 'Второй'), "
                   "(3012, 33333333, 2, 840, 'BY20DEMO30120033333333200840', 1, 1, 'Валютный')"));
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 7101;
    q.Err.Status = 16;
    q.Officer = 1;
    q.Account = Account(3012, 12345678, 9);
    q.AddParam(sInputParam(0, 0, "Subject", "исходный"));
    ASSERT_EQ(1, q.Insert(&sql, 1));
    // Accounts as the 13-digit numbers, without their IBAN counterparts.
    struct KeptIbanMode {
        long mode = GetGlobalData()->IbanMode;
        ~KeptIbanMode() { GetGlobalData()->IbanMode = mode; }
    } kept;
    GetGlobalData()->IbanMode = 0;
    Open(7101);
    const Account journalAccount = doc()->m_QueryAccount;
    std::vector<std::string> offered;
    int selected = -1;
    ui.onDialog(1554, [&](test::Dialog& d) {
        auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandle(d.item(1041)));
        ASSERT_NE(nullptr, list);
        for (int i = 0; i < list->GetItemCount(); ++i) {
            offered.push_back(std::string(list->GetItemText(i, 1)));
            if (list->GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) selected = i;
        }
        for (int i = 0; i < list->GetItemCount(); ++i)
            list->SetItemState(i, std::string(list->GetItemText(i, 1)) == "Второй" ? LVIS_SELECTED : 0,
                               LVIS_SELECTED);
        d.click(IDOK);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_COPY_ACC, 0);
    WaitLoaded();
    // The rouble accounts only, the query's own chosen at first.
    ASSERT_EQ(2u, offered.size());
    EXPECT_EQ("Второй", offered[1 - selected]);
    EXPECT_EQ(2, test::queryCount());
    EXPECT_EQ(Account(3012, 22222222, 1), test::lastQuery().account());
    EXPECT_EQ(journalAccount, doc()->m_QueryAccount);

    // A type on currency accounts has one: the copy goes there without a question.
    ASSERT_EQ(1, Exec("UPDATE OrnQueryTypes SET AccountKind = 2 WHERE QueryType = 7101"));
    frame->SendMessage(WM_CLOSE);
    WaitLoaded();
    ui.onDialog(1554, [&](test::Dialog&) { ADD_FAILURE() << "nothing to choose"; });
    Open(7101);
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_COPY_ACC, 0);
    WaitLoaded();
    EXPECT_EQ(3, test::queryCount());
    EXPECT_EQ(Account(3012, 33333333, 2), test::lastQuery().account());
}

} // namespace
} // namespace jt

namespace jt {
namespace {

// The loader holds here, once the first rows are shown, until the test lets it go.
// The window told when the loader holds, so that its wait for messages ends.
test::HeldStep g_loader;
void HoldLoader() {
    g_loader.Hold();
}
void LetLoaderGo() {
    g_loader.LetGo();
}
// While it lives, the journal's loader stops after its first rows until let go
// (and is let go when it ends, whatever failed); the held loader wakes window.
struct HeldLoader {
    explicit HeldLoader(HWND window) {
        g_loader.Arm(window);
        SetFirstRowsHook(HoldLoader);
    }
    ~HeldLoader() {
        LetLoaderGo();
        SetFirstRowsHook(nullptr);
    }
};
// 260 payment orders, more than the loader reads first: created a day apart,
// the later ID the earlier day; even IDs are drafts, odd ones ready.
const char* const kTwoHundredSixtyOrders =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 260) "
    "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) SELECT i, 9, "
    "16 + i % 2, 1, strftime('%Y-%m-%d 10:00:00.000', '2025-01-01', '+' || (300 - i) || "
    "' days') FROM n";

// The 260 orders; the amount of each is its ID and a half.
TEST_F(JournalWindow, TheFirstRowsShowWhileTheRestIsReadAndTheWholeListIsRightOnceRead) {
    ASSERT_EQ(1, Exec(kTwoHundredSixtyOrders));
    ASSERT_EQ(1, Exec("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) SELECT ID, 1, "
                      "'004', ID || '.50' FROM OrnQuery"));
    Open(9);
    ASSERT_EQ(260u, view()->GetRowCount());
    // Drafts only, by creation date: the later IDs first.
    doc()->m_FilterState = 16;
    view()->OnLButtonClickedRowCol(0, ColumnOf(4), 0, CPoint());
    HeldLoader held(frame->GetSafeHwnd());
    view()->Refresh();
    const CString found("Найдено 200 записей...");
    test::Dialog(frame->GetSafeHwnd()).pumpUntil([&] {
        return g_loader.held && frame->GetStatusText() == found;
    });
    // The first 200 read are there, the drafts among them shown, while the
    // status line and the wait cursor say the list is still being read.
    ASSERT_TRUE(g_loader.held);
    EXPECT_EQ(found, frame->GetStatusText());
    EXPECT_TRUE(doc()->IsLoading());
    EXPECT_TRUE(view()->IsWaiting());
    ASSERT_EQ(100u, view()->GetRowCount());
    EXPECT_FALSE(Cell(1, ColumnOf(1)).empty());
    LetLoaderGo();
    WaitLoaded();
    // Once read: every draft, in the order asked, the total of all of them.
    EXPECT_EQ(CString("Готово!"), frame->GetStatusText());
    EXPECT_FALSE(view()->IsWaiting());
    std::vector<std::string> ids;
    for (int id = 260; id >= 2; id -= 2)
        ids.push_back(std::to_string(id));
    EXPECT_EQ(ids, Column(1));
    view()->SetCurrentCell(1, 1);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    frame->SendMessage(WM_COMMAND, ID_Q_SUM_SELECTED, 0);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("По 130 рублевым платежным поручениям\nСумма = 17,095.00"), ui.messages()[0].text);
}

// A reload asked for while the list is read (here the ready ones chosen once
// the first rows of the drafts are in) is not lost: the list is read again
// once that read ends, and shows what was asked for alone.
TEST_F(JournalWindow, AReloadAskedWhileTheListIsReadReadsItAgainAfterwards) {
    ASSERT_EQ(1, Exec(kTwoHundredSixtyOrders));
    Open(9);
    ASSERT_EQ(260u, view()->GetRowCount());
    doc()->m_FilterState = 16;
    HeldLoader held(frame->GetSafeHwnd());
    view()->Refresh();
    test::Dialog(frame->GetSafeHwnd()).pumpUntil([&] { return g_loader.held.load(); });
    doc()->m_FilterState = 17;
    view()->Refresh();
    SetFirstRowsHook(nullptr);
    LetLoaderGo();
    WaitLoaded();
    EXPECT_EQ(CString("Готово!"), frame->GetStatusText());
    EXPECT_FALSE(view()->IsWaiting());
    std::vector<std::string> drafts;
    for (const std::string& id : Column(1))
        if (std::stol(id) % 2 == 0) drafts.push_back(id);
    EXPECT_EQ(130u, view()->GetRowCount());
    EXPECT_TRUE(drafts.empty()) << drafts.size() << " drafts listed";
}

} // namespace
} // namespace jt

namespace jt {
namespace {

// "+" on a query that cannot travel tells why, names the query, and leaves it
// prepared and unsigned; one that can travel is signed.
TEST_F(JournalWindow, LettingGoAQueryThatCannotTravelIsRefusedWithItsReason) {
    struct Case {
        const char* mailCode;
        const char* module;
        const char* reason; // "" when it travels
    };
    const Case cases[] = {
        {"", "Letter.rc", "для этого типа запросов не задан почтовый код обмена с банком"},
        {"LETTER", "Absent.dll", "нет модуля Absent.dll этого типа запросов"},
        {"LETTER", "Letter.rc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        Exec(std::string("UPDATE OrnQueryTypes SET MailCode = '") + c.mailCode + "', Module = '" + c.module +
             "' WHERE QueryType = 201");
        Exec("DELETE FROM OrnQuery");
        const long id = Store(201, {{"Subject", "в банк"}}, 16);
        Open(201);
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        view()->SetCurrentCell(1, 1);
        frame->SendMessage(WM_COMMAND, ID_Q_ENABLE_SEND, 0);
        WaitLoaded();
        if (*c.reason) {
            ASSERT_EQ(1u, ui.messages().size());
            const CString text = ui.messages()[0].text;
            EXPECT_EQ(0, text.Find(("Запрос № " + std::to_string(id) + " (201 - ").c_str()))
                << Cp1251ToUtf8(text.GetString());
            EXPECT_NE(-1,
                      text.Find((std::string(") не может быть отправлен в банк: ") + c.reason + ".").c_str()))
                << Cp1251ToUtf8(text.GetString());
            EXPECT_EQ(16, test::StoredQuery(id).status());
        } else {
            EXPECT_TRUE(ui.messages().empty());
            EXPECT_EQ(17, test::StoredQuery(id).status());
        }
        frame->DestroyWindow();
        frame = nullptr;
    }
}

} // namespace
} // namespace jt
