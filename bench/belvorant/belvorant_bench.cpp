// The register of documents over stored currency orders, opened from the
// host's task menu after its logon: the period dialog answered, then the worker loads every
// query of the period whole with its bank answer lines, filters and orders
// them until the window's list is shown. Printed next to the raw select of
// the same rows and their parameters, in one run:
//   belvorant_bench [count]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/stopwatch.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/quintarel/basegridview.h"
#include "pluginlib/namedtrans.h"
#include "pluginlib/squery.h"
#include "mainframe.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "testing/firstlogon.h"

using CLIENT_SQUERY::sQuery;

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    test::Installation inst;
    test::ScriptedUi ui;
    ui.onMessage([](const test::MessageRecord& m) {
        std::fprintf(stderr, "box: %s\n", m.text.GetString());
        return IDOK;
    });
    CWinApp app{"Клиент-банк"};
    Session session;
    test::ScriptFirstLogon(ui);
    MainFrame* main = nullptr;
    const bool opened = session.Open(), logged = opened && session.LogOn(), started = logged && session.Start();
    if (!started || !(main = MainFrame::Open(nullptr))) {
        std::fprintf(stderr, "the host did not start (opened %d, logged on %d, started %d)\n", opened, logged,
                     started);
        return 1;
    }
    app.m_pMainWnd = main;
    MarvoSql& sql = *session.Connection();

    // The orders of this month, each with the parameters its columns show.
    {
        CNamedTransaction fill(sql, "BENCH_FILL");
        for (int i = 0; i < count; ++i) {
            sQuery q;
            q.QueryType = 18;
            q.Err.Status = 16;
            q.Officer = GetGlobalData()->CurrOfficer;
            q.Account = Account(3012, 12345678, 9);
            char number[16], amount[32];
            std::snprintf(number, sizeof number, "%d", i + 1);
            std::snprintf(amount, sizeof amount, "%d.%02d", 100 + i, i % 100);
            const char* params[][2] = {{"Date", "01.12.2026"}, {"Number", number},   {"Receiver", "ACME Ltd"},
                                       {"AccRec", "DE89370400440532013000"},          {"005", amount},
                                       {"026", "840"},          {"KredBankBIC", "DEUTDEFF"}};
            for (auto& p : params)
                q.AddParam(sInputParam(0, 0, p[0], p[1]));
            if (q.Insert(&sql, 1) != 1) {
                std::fprintf(stderr, "storing order %d failed\n", i);
                return 1;
            }
        }
        fill.Commit();
    }

    ui.onDialog(129, [](test::Dialog& d) {
        d.choose(1022, "18 - Платежное поручение в валюте");
        d.click(IDOK);
    });
    UINT task = 0;
    for (size_t i = 0; i < main->Tasks().size(); ++i)
        if (main->Tasks()[i].caption == "Реестр документов") task = ID_TASK_FIRST + static_cast<UINT>(i);
    if (!task) {
        std::fprintf(stderr, "no register in the task menu\n");
        return 1;
    }

    // The system's way: the task menu's window to its shown list.
    orn::bench::Stopwatch watch;
    main->SendMessage(WM_COMMAND, task, 0);
    auto* frame = dynamic_cast<CBaseChildFrame*>(main->MDIGetActive());
    if (!frame) {
        std::fprintf(stderr, "no register window\n");
        return 1;
    }
    test::Dialog window(frame->GetSafeHwnd());
    CBaseGridView* view = nullptr;
    const auto deadline = orn::bench::Clock::now() + std::chrono::minutes(30);
    for (;;) {
        window.pump();
        view = dynamic_cast<CBaseGridView*>(frame->GetActiveView());
        if (frame->GetStatusText() == "Готово!" && view && !view->IsWaiting()) break;
        if (orn::bench::Clock::now() > deadline) {
            std::fprintf(stderr, "the register never loaded\n");
            return 1;
        }
        ::WaitMessage();
    }
    const double system = watch.Stop().wall;
    const long shown = view ? static_cast<long>(view->GetRowCount()) - 1 : 0;

    // The bare way: one select of the same queries and their parameters.
    orn::bench::Stopwatch bareWatch;
    sql.SetLangCmd("SELECT q.ID, p.NameParam, p.Value FROM OrnQuery q JOIN OrnQueryInputParam p ON "
                   "p.QueryID = q.ID WHERE q.QueryType = 18 ORDER BY q.ID, p.NumParam");
    long rows = 0;
    if (sql.Send()) {
        long id = 0;
        char name[32] = {}, value[257] = {};
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Bind(&id), sql.Bind(name, 31), sql.Bind(value, 256);
            while (sql.Fetch())
                ++rows;
        }
    }
    const double bare = bareWatch.Stop().wall;
    main->DestroyWindow();
    if (shown != count || rows < count) {
        std::fprintf(stderr, "the register shows %ld orders, the raw select read %ld rows\n", shown, rows);
        return 1;
    }
    std::printf("%d orders: register loaded to its shown list %.3f s, raw select of the same rows %.3f s, "
                "ratio %.1f\n",
                count, system, bare, bare > 0 ? system / bare : 0.0);
    std::printf("RESULT belvorant %d %.6f %.6f %.2f\n", count, system, bare, bare > 0 ? system / bare : 0.0);
    return 0;
}
