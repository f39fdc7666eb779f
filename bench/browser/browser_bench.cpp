// Stores 100,000 queries in a fresh installation (letters to the bank, type
// 201, and payment orders, type 9, on the installation's accounts, four
// parameters each, spread over the last ten days, every seventh awaiting
// processing in state 30), then in one run:
// - opens the document browser through its entry point as the task menu does
//   and times its first refresh until the tree is filled and counted (the
//   day's queries by type and account, the awaiting count), against one plain
//   SQLite read of the same rows (the day's queries with their
//   parameters) and count;
// - opens the ribbon journal of all queries under a main window that carries
//   the command bars, timed to its first screen and to its whole list,
//   against the raw select of the same rows.
//
//   browser_bench [queries]
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/journalrows.h"
#include "bench/stopwatch.h"
#include "core/ostrevan/globaldata.h"
#include "passport.h"
#include "platform/commandbars/commandbars.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"
#include "testing/installation.h"

namespace {

using orn::bench::Lang;

// The main window as the ribbon edition's: it hands its command bars and
// ribbon to the ribbon journal's windows that ask.
class RibbonMain : public CMDIFrameWnd {
public:
    std::unique_ptr<CXTPCommandBars> bars;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == 0x0722 && wParam) {
            *reinterpret_cast<CXTPCommandBars**>(wParam) = bars.get();
            return 0;
        }
        if (message == 0x0723 && wParam) {
            *reinterpret_cast<CXTPRibbonBar**>(wParam) = bars ? bars->GetRibbonBar() : nullptr;
            return 0;
        }
        return CMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Delivers the window messages until done() holds.
template <class Done> void PumpUntil(Done done) {
    for (;;) {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (done()) return;
        ::WaitMessage();
    }
}

sqlite3* Open(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    return db;
}

// Runs text and reads every column of every row; answers the rows and the
// sum of the first column.
std::pair<long, long> Rows(sqlite3* db, const char* text) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, text, -1, &st, nullptr);
    long rows = 0, sum = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
        ++rows;
        sum += sqlite3_column_int(st, 0);
    }
    sqlite3_finalize(st);
    return {rows, sum};
}

struct Counted {
    long today = 0;    // the day's queries
    long awaiting = 0; // in state 30 or 71
};

// What the browser reads, bare: the day's queries with their parameters, as
// its list of the day reads them, and the count of the queries awaiting
// processing.
Counted BareCount(const std::string& file) {
    sqlite3* db = Open(file);
    Counted c;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       ORN_BENCH_JOURNAL_ROWS
                       "WHERE q.DateTimeIn >= strftime('%Y-%m-%d', 'now', 'localtime') "
                       "ORDER BY q.ID, p.NumParam",
                       -1, &st, nullptr);
    long last = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int col = 0; col < sqlite3_column_count(st); ++col)
            sqlite3_column_text(st, col);
        if (const long id = sqlite3_column_int(st, 0); id != last) ++c.today, last = id;
    }
    sqlite3_finalize(st);
    c.awaiting = Rows(db, "SELECT count(*) FROM OrnQuery WHERE Status IN (30, 71)").second;
    sqlite3_close(db);
    return c;
}

// The rows as the journal of all queries reads them: headers and parameters in ID order.
long RawSelect(const std::string& file) {
    sqlite3* db = Open(file);
    const long rows = Rows(db, ORN_BENCH_JOURNAL_ROWS "ORDER BY q.ID, p.NumParam").first;
    sqlite3_close(db);
    return rows;
}

// The count a top-level node of the browser's tree shows after its text, -1 without the node.
long NodeCount(CFrameWnd* browser, const char* text) {
    HWND view = ::GetDlgItem(browser->GetSafeHwnd(), AFX_IDW_PANE_FIRST);
    auto* tree = static_cast<CTreeCtrl*>(CWnd::FromHandle(::GetDlgItem(view, 1001)));
    const std::string head = std::string(text) + " (";
    for (HTREEITEM i = tree->GetRootItem(); i; i = tree->GetNextSiblingItem(i)) {
        const std::string item = tree->GetItemText(i).GetString();
        if (item == text) return 0;
        if (item.rfind(head, 0) == 0) return std::atol(item.c_str() + head.size());
    }
    return -1;
}

double Ratio(double a, double b) {
    return b > 0 ? a / b : 0.0;
}

} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 100000;
    test::Installation inst;
    const std::string file = inst.dir().native() + "/data/client.db";
    CWinApp app("browser_bench");
    app.m_pszExeName = "OrnClientRB";
    MarvoSql sql;
    if (!sql.CreateConnect()) {
        std::fprintf(stderr, "browser_bench: no database\n");
        return 1;
    }
    MainConnection = &sql;
    LoadPassport(GetPassport(), &sql);
    GlobalData* global = GetGlobalData();
    global->CurrOfficer = 1;
    global->OperDate = Date();
    global->OperDate.ResetTime(0);
    global->IntervalDay = 3650;
    global->NotShowInputFilter = 1;
    global->DefaultWindow = 1;

    std::printf("storing %ld queries...\n", count);
    Lang(sql, "BEGIN");
    // Odd IDs are letters, even ones payment orders on the accounts in turn.
    sql.SetLangCmd(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < @Count), "
        "a AS (SELECT row_number() OVER (ORDER BY AccBalance, AccClient, AccKey) - 1 AS k, AccBalance, "
        "AccClient, AccKey FROM OrnAccounts WHERE Curr = 933), m AS (SELECT count(*) AS c FROM a) "
        "INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Status, Officer, DateTimeIn) "
        "SELECT i, CASE i % 2 WHEN 1 THEN 201 ELSE 9 END, CASE i % 2 WHEN 1 THEN 0 ELSE a.AccBalance END, "
        "CASE i % 2 WHEN 1 THEN 0 ELSE a.AccClient END, CASE i % 2 WHEN 1 THEN 0 ELSE a.AccKey END, "
        "CASE WHEN i % 7 = 0 THEN 30 ELSE 16 + i % 2 END, 1, "
        "strftime('%Y-%m-%d 12:00:00.000', 'now', 'localtime', '-' || (i % 10) || ' days') "
        "FROM n, m JOIN a ON a.k = (i / 2) % max(m.c, 1)");
    long total = count;
    sql.SetParam("@Count", &total);
    if (sql.ExecProc() < 0) {
        std::fprintf(stderr, "browser_bench: the queries cannot be stored\n");
        return 1;
    }
    orn::bench::StoreFourParams(sql);
    // The workplace opens the browser's first three nodes to a connection without a user.
    Lang(sql, "INSERT OR REPLACE INTO TaskRights(Task, IsCheck) VALUES (10.0, 1), (10.1, 1), (10.2, 1)");
    Lang(sql, "COMMIT");

    auto* main = new RibbonMain;
    main->Create(nullptr, "browser_bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 800));
    main->bars = std::make_unique<CXTPCommandBars>(main);
    main->bars->AddRibbonBar("Ribbon");
    app.m_pMainWnd = main;

    // The browser: its first refresh, from its entry point to the tree filled and counted.
    HMODULE caldomir = LoadLibrary("Caldomir.dll");
    auto browse =
        caldomir ? reinterpret_cast<CBaseChildFrame* (*)()>(GetProcAddress(caldomir, "Caldomir")) : nullptr;
    if (!browse) {
        std::fprintf(stderr, "browser_bench: the browser module cannot be loaded\n");
        return 1;
    }
    const orn::bench::Stopwatch browserWatch;
    CBaseChildFrame* browser = browse();
    if (!browser) {
        std::fprintf(stderr, "browser_bench: the browser did not open\n");
        return 1;
    }
    PumpUntil([&] { return browser->GetStatusText() == "Готово!"; });
    browser->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double browserTime = browserWatch.Stop().wall;
    // What the tree shows, held against the bare count below.
    const long shownToday = NodeCount(browser, "ЗАПРОСЫ ЗА СЕГОДНЯ");
    const long shownAwaiting = NodeCount(browser, "Запросы ожидающие обработки");
    const orn::bench::Stopwatch countWatch;
    const Counted counted = BareCount(file);
    const double countTime = countWatch.Stop().wall;

    // The ribbon journal of all queries, to its first screen and its whole list.
    HMODULE journal = LoadLibrary("Soltrevin.dll");
    using PFN_RUNALL = CFrameWnd* (*)(CWnd*, BOOL);
    auto run = journal ? reinterpret_cast<PFN_RUNALL>(GetProcAddress(journal, "MainRunAllQuery")) : nullptr;
    if (!run) {
        std::fprintf(stderr, "browser_bench: the ribbon journal module cannot be loaded\n");
        return 1;
    }
    const orn::bench::Stopwatch journalWatch;
    CFrameWnd* window = run(main, FALSE);
    double firstTime = -1;
    PumpUntil([&] {
        if (!window) return true;
        const CString status = window->GetMessageText();
        if (firstTime < 0 && status.Find("Найдено") == 0) {
            window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            firstTime = journalWatch.Stop().wall;
        }
        return status == "Готово!";
    });
    if (window) window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const double wholeTime = journalWatch.Stop().wall;
    if (firstTime < 0) firstTime = wholeTime;
    const orn::bench::Stopwatch rawWatch;
    const long rows = RawSelect(file);
    const double rawTime = rawWatch.Stop().wall;
    const long listed = rows / 4;

    std::printf("browser's first refresh over %ld queries (%ld of the day, %ld awaiting): %.3f s\n", count,
                counted.today, counted.awaiting, browserTime);
    std::printf("bare read of the same rows:                   %.3f s\n", countTime);
    std::printf("ratio refresh / bare read:                    %.2f\n", Ratio(browserTime, countTime));
    std::printf("ribbon journal of %ld queries to its first screen: %.3f s\n", listed, firstTime);
    std::printf("ribbon journal of %ld queries to its whole list:   %.3f s\n", listed, wholeTime);
    std::printf("raw select of the same %ld rows:                   %.3f s\n", rows, rawTime);
    std::printf("ratio whole list / raw select:                     %.2f\n", Ratio(wholeTime, rawTime));
    std::printf("RESULT browser_refresh %ld %.3f %.3f %.2f\n", count, browserTime, countTime,
                Ratio(browserTime, countTime));
    std::printf("RESULT ribbon_journal %ld %.3f %.3f %.2f\n", listed, wholeTime, rawTime,
                Ratio(wholeTime, rawTime));
    std::printf("RESULT ribbon_journal_first_screen %ld %.3f - -\n", listed, firstTime);

    if (window) window->DestroyWindow();
    browser->DestroyWindow();
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
    sql.ShutConnection();
    MainConnection = nullptr;
    if (shownToday != counted.today || shownAwaiting != counted.awaiting) {
        std::fprintf(stderr,
                     "browser_bench: the tree shows %ld of the day and %ld awaiting, the count %ld and %ld\n",
                     shownToday, shownAwaiting, counted.today, counted.awaiting);
        return 1;
    }
    if (listed != count) {
        std::fprintf(stderr, "browser_bench: %ld queries stored, %ld found\n", count, listed);
        return 1;
    }
    return 0;
}
