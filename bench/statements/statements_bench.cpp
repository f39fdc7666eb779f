// Stores a rouble statement answer of 50,000 lines (5,000 documents of ten
// lines) in a fresh installation, opens its window through Castrelle's
// export as the journal does and times it until its first screen shows the
// documents; then reads the same lines bare with OrnQueryAnswerList. Prints
// both times in one run. With "year" the count is of documents, 200 a day
// over the working days of a year (250 days for 50,000), each of ten lines,
// in a statement for the year; the window is timed until its load has ended.
// The window and the bare read take turns, 25 turns of five each for the
// first screen and five of one for the year; the best of each is shown.
//
//   statements_bench [lines]
//   statements_bench [documents] year
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>
#include <string>

#include "bench/answerlines.h"
#include "bench/stopwatch.h"
#include "core/ostrevan/globaldata.h"
#include "platform/grid/gridwnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/passport.h"
#include "pluginlib/squery.h"
#include "testing/installation.h"

namespace {

long Lang(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    return sql.ExecProc();
}

CGXGridCore* GridOf(CFrameWnd* frame) {
    HWND splitter = ::GetDlgItem(frame->m_hWnd, AFX_IDW_PANE_FIRST);
    HWND grid = splitter ? ::GetDlgItem(splitter, AFX_IDW_PANE_FIRST + 1) : nullptr;
    return dynamic_cast<CGXGridView*>(CWnd::FromHandlePermanent(grid));
}

} // namespace

int main(int argc, char** argv) {
    const bool year = argc > 2 && std::string(argv[2]) == "year";
    const long count = argc > 1 ? std::atol(argv[1]) : 50000;
    const long documents = year ? count : count / 10;
    // The n-th document's day: 200 a day, a working day taken as 365/250 calendar days.
    const std::string day = year ? "date('2017-01-02', '+' || ((i / 10) / 200 * 365 / 250) || ' days')"
                                 : "'2017-03-' || printf('%02d', 1 + (i / 10) % 28)";
    test::Installation inst;
    // The window's temporary folder lies in the installation too.
    const std::string tmp = inst.dir().native() + "/tmp";
    std::filesystem::create_directories(tmp);
    setenv("TMPDIR", tmp.c_str(), 1);
    CWinApp app("statements_bench");
    MarvoSql sql;
    if (!sql.CreateConnect()) {
        std::fprintf(stderr, "statements_bench: no database\n");
        return 1;
    }
    MainConnection = &sql;
    LoadPassport(GetPassport(), &sql);
    GetGlobalData()->CurrOfficer = 1;

    CLIENT_SQUERY::sQuery q;
    q.QueryType = 400;
    q.Err.Status = 4;
    q.Officer = 1;
    q.IBAN.Set("BY71DEMO30120012345678900933");
    q.AddParam(sInputParam(0, 0, "Date", year ? "01.01.2017" : "01.03.2017"));
    q.AddParam(sInputParam(0, 0, "Date2", year ? "31.12.2017" : "31.03.2017"));
    if (q.Insert(&sql, 1) != 1) {
        std::fprintf(stderr, "statements_bench: the query cannot be stored\n");
        return 1;
    }
    std::printf("storing %ld answer lines...\n", documents * 10);
    Lang(sql, "BEGIN");
    char text[4096];
    // Ten lines a document: its date, account, names, amounts, number, kind, purpose.
    std::snprintf(text, sizeof text,
                  "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %ld * 10 - 1) "
                  "INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) SELECT %ld, i + 1, CASE i %% 10 "
                  "WHEN 0 THEN 'DocDate=' || strftime('%%d.%%m.%%Y', %s) "
                  "WHEN 1 THEN 'Acc=BY20AKBB3012000000000000' || printf('%%04d', (i / 10) %% 97) "
                  "WHEN 2 THEN 'KorName=Корреспондент ' || (i / 10) "
                  "WHEN 3 THEN 'Db=' || ((i / 10) %% 1000) || '.25' WHEN 4 THEN 'Credit=0.00' "
                  "WHEN 5 THEN 'Num=' || (i / 10) WHEN 6 THEN 'DocSubType=' || (1 << ((i / 10) %% 6)) "
                  "WHEN 7 THEN 'DocID=' || (100000 + i / 10) WHEN 8 THEN 'IsRTF=1' "
                  "ELSE 'Nazn=Оплата по договору ' || (i / 10) END FROM n",
                  documents, q.ID, day.c_str());
    Lang(sql, text);
    Lang(sql, "COMMIT");

    CMDIFrameWnd* main = new CMDIFrameWnd;
    main->Create(nullptr, "statements_bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1200, 800));
    app.m_pMainWnd = main;
    HMODULE module = LoadLibrary("Castrelle.dll");
    using Entry = CWnd* (*)(CWnd*, CLIENT_SQUERY::sQuery*);
    auto open = module ? reinterpret_cast<Entry>(GetProcAddress(module, "OrnDocApplication")) : nullptr;
    if (!open) {
        std::fprintf(stderr, "statements_bench: Castrelle cannot be loaded\n");
        return 1;
    }
    CLIENT_SQUERY::sQuery stored;
    stored.ID = q.ID;
    stored.Load(&sql, 1, 1, 1, nullptr);

    // The window and the bare read take turns, and the best time of each is
    // shown: a window's load runs on threads of its own, which a busy machine
    // holds up more than one read on the main thread. A first screen takes
    // some 20 ms, and this machine runs a read at one of two speeds from one
    // moment to the next (16-21 ms or 27-34 ms, whatever ran beside it): a
    // turn of the first screen is five windows and five bare reads, one
    // after the other, and the quickest of each, so that both are taken at
    // the faster speed; 25 such turns. The year's whole load takes five turns
    // of one window and one read.
    const int kTurns = year ? 5 : 25;
    const int kTries = year ? 1 : 5;
    orn::bench::Span first, whole, raw;
    long shown = 0, read = 0;
    std::vector<double> ratios; // a turn's quickest first screen over its quickest bare read
    auto pump = [] {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    };
    for (int turn = 0; turn < kTurns; ++turn) {
        orn::bench::Span turnScreen, turnLines;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            // The first screen: the grid holds the documents and is painted.
            orn::bench::Stopwatch window;
            auto* frame = dynamic_cast<CFrameWnd*>(open(main, &stored));
            if (!frame) {
                std::fprintf(stderr, "statements_bench: no window\n");
                return 1;
            }
            CGXGridCore* grid = GridOf(frame);
            for (;;) {
                pump();
                shown = grid ? static_cast<long>(grid->GetRowCount()) : 0;
                if (shown > 0) break;
                ::WaitMessage();
            }
            frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
            const orn::bench::Span screen = window.Stop();
            // The load ends ("Готово!") before the window goes.
            while (frame->GetMessageText() != "Готово!") {
                pump();
                if (frame->GetMessageText() == "Готово!") break;
                ::WaitMessage();
            }
            const orn::bench::Span loaded = window.Stop();
            shown = grid ? static_cast<long>(grid->GetRowCount()) : 0;
            frame->DestroyWindow();
            if (shown != documents) {
                std::fprintf(stderr, "statements_bench: %ld documents stored, %ld shown\n", documents, shown);
                return 1;
            }

            orn::bench::Stopwatch bare;
            read = orn::bench::BareAnswerRead(q.ID);
            const orn::bench::Span lines = bare.Stop();
            if (attempt == 0 || screen.wall < turnScreen.wall) turnScreen = screen;
            if (attempt == 0 || lines.wall < turnLines.wall) turnLines = lines;
            if ((turn == 0 && attempt == 0) || loaded.wall < whole.wall) whole = loaded;
        }
        if (turnLines.wall > 0) ratios.push_back(turnScreen.wall / turnLines.wall);
        if (turn == 0 || turnScreen.wall < first.wall) first = turnScreen;
        if (turn == 0 || turnLines.wall < raw.wall) raw = turnLines;
    }

    std::printf("statement of %ld lines (%ld documents) to its first screen: %.3f s (cpu %.3f s)\n", read,
                shown, first.wall, first.cpu);
    std::printf("bare OrnQueryAnswerList read of the same %ld lines:        %.3f s (cpu %.3f s)\n", read,
                raw.wall, raw.cpu);
    std::printf("ratio first screen / bare read:                              %.2f\n",
                raw.wall > 0 ? first.wall / raw.wall : 0.0);
    if (year) {
        std::printf("the whole statement loaded:                                 %.3f s (cpu %.3f s)\n",
                    whole.wall, whole.cpu);
        std::printf("RESULT statement_year %ld %.6f %.6f %.2f\n", read, whole.wall, raw.wall,
                    raw.wall > 0 ? whole.wall / raw.wall : 0.0);
    } else {
        // The ratio of each turn's two, side by side in time, the middle one
        // of them: the machine's moments move both of a turn alike.
        std::sort(ratios.begin(), ratios.end());
        const double middle = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
        std::printf("the middle ratio of a turn's first screen to its bare read:  %.2f\n", middle);
        std::printf("RESULT statement_first_screen %ld %.6f %.6f %.2f\n", read, first.wall, raw.wall, middle);
    }
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
    FreeLibrary(module);
    sql.ShutConnection();
    MainConnection = nullptr;
    return 0;
}
