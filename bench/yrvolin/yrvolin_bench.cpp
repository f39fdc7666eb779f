// Opens the codes window of an analytic type with 100,000 codes as a user
// does (the types window through "_YRVOLIN", Enter on the type) and prints the
// time until its first screen is drawn, next to the bare read of the same
// list through S_GetListAnalytic1, in a fresh database.
//
//   yrvolin_bench [codes]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/tempfolder.h"
#include "core/ostrevan/choiceanalytic.h"
#include "entrypoints.h"
#include "platform/grid/gridwnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/afx.h"
#include "platform/win/path.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

long Lang(MarvoSql& sql, const std::string& text) {
    sql.SetLangCmd(text.c_str());
    return sql.ExecProc();
}

// Empties the whole queue before asking again, and sleeps only when the condition still fails.
// There is no time limit: the caller must wait for a state that the window does reach.
void PumpUntil(const std::function<bool()>& done) {
    MSG msg;
    while (!done()) {
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        if (!done()) ::WaitMessage();
    }
}

} // namespace

// The exit code tells the step that failed: 1 for the folder or the connection, 2 for the module,
// 3 for the types window and 4 for the codes window.
int main(int argc, char** argv) {
    const int codes = argc > 1 ? std::atoi(argv[1]) : 100000;
    const std::string dir = orn::bench::MakeTempFolder();
    if (dir.empty()) return 1;
    orn::path::SetProgramFolder(CString(dir.c_str()));
    MarvoSql sql;
    if (!sql.CreateConnect()) return 1;
    MainConnection = &sql;
    Lang(sql, "INSERT INTO AnalyticTypes(AnalyticType, Name) VALUES (7001, 'Большой справочник')");
    // The recursion starts from 1 and adds rows while i is below the count, so 3 gives the codes
    // 1, 2 and 3, and a count of 0 still gives one code. The column name is quoted because # is
    // not allowed in a plain SQL identifier.
    Lang(sql, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                  std::to_string(codes) +
                  ") INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName, \"Contents#1\") "
                  "SELECT 7001, i, 'Код номер ' || i, '/поле/' FROM n");

    // This span includes opening the second connection as well as sending the procedure and
    // fetching its rows.
    auto start = Clock::now();
    std::vector<sChoiceAnalytic> list;
    {
        MarvoSql reader;
        reader.CreateConnect();
        // The parameters are handed over by address, so these variables have to live until the
        // command is sent. The task number comes to 3000 + 7001 = 10001.
        LONG type = 7001, open = 1, check = 0;
        double task = 3000 + 7001;
        reader.SetProcCmd("S_GetListAnalytic1");
        reader.SetParam("@AnalyticType", &type);
        reader.SetParam("@IsOpen", &open);
        reader.SetParam("@Task", &task);
        reader.SetParam("@IsCheck", &check);
        sChoiceAnalytic r;
        if (reader.Send())
            while (reader.Exec()) {
                if (reader.ResType != CS_ROW_RESULT) continue;
                reader.Flush();
                // The bindings name no columns, so their order has to follow the order of the
                // result's columns. Every fetch overwrites r, and push_back keeps a copy of each
                // row.
                reader.Bind(&r.AnalyticType);
                reader.Bind(&r.AnalyticCode);
                reader.Bind(r.Measure, 11);
                while (reader.Fetch())
                    list.push_back(r);
            }
        reader.ShutConnection();
    }
    const double bare = Seconds(start);

    CWinApp app("Клиент-банк");
    auto* main = new CMDIFrameWnd;
    main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700));
    app.m_pMainWnd = main;
    CPluginModule module;
    if (!module.Load(YRVOLIN_MODULE)) return 2;
    // The entry point returns a bare void pointer, so the cast is right only if the module hands
    // out exactly a CBaseChildFrame pointer. MainConnection is already set when the module is
    // called.
    auto* types = static_cast<CBaseChildFrame*>(module.Entry<void* (*)(double)>("_YRVOLIN")(26));
    if (!types) return 3;
    PumpUntil([&] { return types->GetStatusText() == "Готово!"; });
    auto* grid = dynamic_cast<CGXGridView*>(types->GetActiveView());
    ROWCOL row = 1;
    // The grid's rows are numbered from 1 and GetRowCount is itself a valid row, hence the
    // inclusive bound. The type is found by the text in column 1 and made current before the clock
    // starts.
    for (; row <= grid->GetRowCount(); ++row) {
        CGXStyle style;
        grid->GetStyleRowCol(row, 1, style);
        if (style.GetValue() == "7001") break;
    }
    grid->SetCurrentCell(row, 2);

    start = Clock::now();
    types->GetActiveView()->SendMessage(WM_COMMAND, 12774, 0);
    // SendMessage returns only after the command's handler has run, so the new window should be
    // the active child by now. If the types window is still active, nothing was opened.
    auto* codesFrame = dynamic_cast<CBaseChildFrame*>(main->MDIGetActive());
    if (!codesFrame || codesFrame == types) return 4;
    PumpUntil([&] { return codesFrame->GetStatusText() == "Готово!"; });
    // UpdateWindow paints at once instead of leaving the paint message in the queue, so the time
    // covers the first drawing.
    codesFrame->GetActiveView()->UpdateWindow();
    const double window = Seconds(start);
    const ROWCOL rows = dynamic_cast<CGXGridView*>(codesFrame->GetActiveView())->GetRowCount();

    std::printf("codes: %d (window rows %u)\n", static_cast<int>(list.size()), static_cast<unsigned>(rows));
    std::printf("S_GetListAnalytic1 read:      %.3f s\n", bare);
    // A read of 0.5 s and a window of 1 s print as 2.00x; a read time of zero prints 0.00 instead
    // of dividing by it.
    std::printf("codes window to first screen: %.3f s (%.2fx the read)\n", window,
                bare > 0 ? window / bare : 0.0);
    // The child windows go before their main frame, and the application lets go of the frame
    // before it is destroyed. MainConnection is cleared before the connection it points to is
    // closed, and the folder is removed last.
    codesFrame->DestroyWindow();
    types->DestroyWindow();
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
    MainConnection = nullptr;
    sql.ShutConnection();
    std::filesystem::remove_all(dir);
    return 0;
}
