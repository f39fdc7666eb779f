// Stores 100,000 letters to the bank (type 201, four parameters each) in a
// fresh installation, then opens their journal through the journal module's
// export as the task menu does, timing it until its first screen is drawn
// and until the whole list is read and drawn; then reads the same rows with
// one plain SQLite select. Prints the times, the ratio of the whole list to
// the select, and the peak memory of the run with its share a query (the
// stored letters and the open journal together).
//
//   journal_bench [queries] [signed]
//
// With "signed" every letter's text is signed with the right the rules ask
// and the administrator asks a user's signature of the type besides, which
// none gave: the journal's "Подписи" then looks up the users' signatures of
// every row it draws (and of those alone). Its results are named
// "journal_signed...", and it prints how many rows were looked up.
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/journalrows.h"
#include "bench/stopwatch.h"
#include "core/ostrevan/globaldata.h"
#include "journal/childframe.h"
#include "journal/querydoc.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "querytype.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "testing/installation.h"

namespace {

using orn::bench::Clock;
using orn::bench::Lang;
using orn::bench::Seconds;

struct Read {
    long rows = 0;
    long queries = 0;
};

// The rows as the journal reads them: headers and parameters in ID order.
Read RawSelect(const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, ORN_BENCH_JOURNAL_ROWS "WHERE q.QueryType = 201 ORDER BY q.ID, p.NumParam", -1,
                       &st, nullptr);
    Read read;
    long last = -1;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
        ++read.rows;
        if (const long id = sqlite3_column_int(st, 0); id != last) {
            ++read.queries;
            last = id;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return read;
}

} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 100000;
    const bool signedRows = argc > 2 && std::string(argv[2]) == "signed";
    const char* name = signedRows ? "journal_signed" : "journal";
    // An installation of its own: the build's modules and a fresh database,
    // so that the journal holds exactly the letters stored here.
    test::Installation inst;
    const std::string dir = inst.dir().native();
    CWinApp app("journal_bench");
    MarvoSql sql;
    if (!sql.CreateConnect()) {
        std::fprintf(stderr, "journal_bench: no database\n");
        return 1;
    }
    MainConnection = &sql;
    LoadPassport(GetPassport(), &sql);
    GetGlobalData()->CurrOfficer = 1;
    GetGlobalData()->OperDate = Date();
    GetGlobalData()->IntervalDay = 3650;

    std::printf("storing %ld queries...\n", count);
    Lang(sql, "BEGIN");
    sql.SetLangCmd(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < @Count) "
        "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) SELECT i, 201, 16 + i % 2, 1, "
        "strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime', '-' || (i % 300) || ' days') FROM n");
    long total = count;
    sql.SetParam("@Count", &total);
    sql.ExecProc();
    orn::bench::StoreFourParams(sql);
    if (signedRows) {
        Lang(sql, "INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) SELECT ID, 0, '1', 0, x'01' "
                  "FROM OrnQuery");
        Lang(sql, "INSERT INTO Officers(OfficerID, Name) VALUES (7, 'Контролер')");
        Lang(sql, "INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (7, 0, 201, 1)");
    }
    Lang(sql, "COMMIT");

    CMDIFrameWnd* main = new CMDIFrameWnd;
    main->Create(nullptr, "journal_bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 800));
    app.m_pMainWnd = main;
    HMODULE journal = LoadLibrary("Raventhal.dll");
    using PFN_RUNQUERY = CFrameWnd* (*)(sQueryType, CWnd*, BOOL, BOOL);
    auto run = journal ? reinterpret_cast<PFN_RUNQUERY>(GetProcAddress(journal, "RunQuery")) : nullptr;
    if (!run) {
        std::fprintf(stderr, "journal_bench: the journal module cannot be loaded\n");
        return 1;
    }
    sQueryType type;
    type.QueryType = 201;
    type.Load(&sql);

    // The first screen: the view painted with the first rows while the worker
    // reads on (the status line counts what is found); the whole list: the
    // worker done, the list in its order and painted again.
    const auto start = Clock::now();
    CFrameWnd* window = run(type, main, FALSE, FALSE);
    double firstTime = -1;
    auto paint = [&] {
        if (window) window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    };
    for (;;) {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (!window) break;
        const CString status = window->GetMessageText();
        if (status == "Готово!") break;
        if (firstTime < 0 && status.Find("Найдено") == 0) {
            paint();
            firstTime = Seconds(start);
        }
        ::WaitMessage();
    }
    paint();
    const double wholeTime = Seconds(start);
    if (firstTime < 0) firstTime = wholeTime;
    // The peak while the journal is open with the whole list, before the raw select runs.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;

    const auto rawStart = Clock::now();
    const Read read = RawSelect(dir + "/data/client.db");
    const double rawTime = Seconds(rawStart);

    // The count the database holds, which is what the journal showed.
    std::printf("journal of %ld queries to its first screen: %.3f s\n", read.queries, firstTime);
    std::printf("journal of %ld queries to its whole list:   %.3f s\n", read.queries, wholeTime);
    std::printf("raw select of the same %ld rows:             %.3f s\n", read.rows, rawTime);
    std::printf("ratio whole list / raw select:                %.2f\n",
                rawTime > 0 ? wholeTime / rawTime : 0.0);
    std::printf("peak memory with the whole list open:        %.1f MB, %.0f bytes a query\n",
                peakBytes / (1024.0 * 1024.0), read.queries > 0 ? peakBytes / read.queries : 0.0);
    if (signedRows) {
        // The rows whose users' signatures were looked up: those drawn.
        size_t looked = 0;
        // The window the journal's export opens is its child frame.
        if (CQueryDocument* doc = window ? static_cast<CQueryChildFrame*>(window)->m_pDocument : nullptr)
            looked = doc->m_UsersLacking.size();
        std::printf("rows whose users' signatures were looked up:  %zu\n", looked);
    }
    // For scripts/bench: the whole list against the select, and the first screen alone.
    std::printf("RESULT %s %ld %.3f %.3f %.2f\n", name, read.queries, wholeTime, rawTime,
                rawTime > 0 ? wholeTime / rawTime : 0.0);
    std::printf("RESULT %s_first_screen %ld %.3f - -\n", name, read.queries, firstTime);
    std::printf("RESULT %s_memory %ld %.0f - -\n", name, read.queries,
                read.queries > 0 ? peakBytes / read.queries : 0.0);
    if (window) window->DestroyWindow();
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
    sql.ShutConnection();
    MainConnection = nullptr;
    if (read.queries != count) {
        std::fprintf(stderr, "journal_bench: %ld letters stored, %ld found\n", count, read.queries);
        return 1;
    }
    return 0;
}
