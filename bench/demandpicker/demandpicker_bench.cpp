// The payment-demand picker against the database alone: a temporary
// installation holds 100,000 queries, 20,000 of them payment demands of one
// account in March 2024 in a state the bank answered, the rest demands of
// another account, of February, of a state not listed, and payment orders.
// The picker is opened as a user opens it (the operational day, 31 March),
// switched to "За период" and given 1 March to 31 March; then the same rows
// are read with the bare SELECT. Prints both times and their ratio, and the
// line "RESULT demandpicker <queries> <picker s> <bare s> <ratio>":
//   build/bin/demandpicker_bench [queries]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../stopwatch.h"
#include "core/carbonel/account.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/cardindex/common/demandpicker.h"
#include "plugins/cardindex/common/resources.h"
#include "pluginlib/namedtrans.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

namespace {

long Exec(MarvoSql& sql, const std::string& text) {
    sql.SetLangCmd(text.c_str());
    return sql.ExecProc();
}

// Every fifth query is a listed demand; the others are what the SELECT must pass by.
bool Fill(MarvoSql& sql, long count) {
    CNamedTransaction fill(sql, "BENCH_FILL");
    const std::string numbers = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                std::to_string(count) + ") ";
    if (Exec(sql, numbers + "INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Status, "
                            "DateTimeIn, Officer) "
                            "SELECT i, CASE WHEN i % 5 = 2 THEN 9 ELSE 29 END, 0, CASE WHEN i % 5 = 1 THEN 2 "
                            "ELSE 1 END, 933, "
                            "CASE WHEN i % 5 = 4 THEN 16 ELSE 4 + 2 * (i % 2) END, "
                            "CASE WHEN i % 5 = 3 THEN '2024-02-' ELSE '2024-03-' END || substr('0' || (1 + i "
                            "% 28), -2) || "
                            "' 10:' || substr('0' || (i % 60), -2) || ':00.000', 1 FROM n") != 1)
        return false;
    const char* params[][2] = {{"MFO2", "'DEMOBY2X'"},
                               {"KorAcc", "'BY50DEMO30120012345679100840'"},
                               {"KorName", "'ООО \"Плательщик\"'"},
                               {"N_plt", "CAST(ID AS TEXT)"},
                               {"DatePlt", "'01.03.2024'"},
                               {"004", "CAST(100 + ID % 1000 AS TEXT) || '.25'"}};
    long num = 0;
    for (auto& p : params)
        if (Exec(sql, "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) SELECT ID, " +
                          std::to_string(num++) + ", '" + p[0] + "', " + p[1] + " FROM OrnQuery") != 1)
            return false;
    return fill.Commit() != 0;
}

// The same statement with its rows only read: no row made of them.
long BareSelect(MarvoSql& sql, const Date& from, const Date& to, const Account& account) {
    char start[40], end[40];
    std::snprintf(start, sizeof start, "%04ld-%02d-%02d 00:00:00", from.GetYear(), int(from.GetMonth()),
                  int(from.GetDay()));
    std::snprintf(end, sizeof end, "%04ld-%02d-%02d 23:59:59.999", to.GetYear(), int(to.GetMonth()),
                  int(to.GetDay()));
    long balance = account.GetBalance(), client = account.GetClient(), key = account.GetKey();
    long officer = -1; // the report mode: every officer's demands
    sql.SetLangCmd(cardindex::DemandListStatement());
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@DateFrom", start);
    sql.SetParam("@DateTo", end);
    sql.SetParam("@AccBalance", &balance);
    sql.SetParam("@AccClient", &client);
    sql.SetParam("@AccKey", &key);
    long rows = 0;
    char text[7][256] = {}, name[256] = {};
    long state = 0;
    if (!sql.Send()) return -1;
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        sql.Flush();
        for (auto& t : text)
            sql.Bind(t, 255);
        sql.Bind(&state);
        sql.Bind(name, 255);
        while (sql.Fetch())
            ++rows;
    }
    return rows;
}

} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::atol(argv[1]) : 100000;
    test::JournalSession session;
    test::ScriptedUi ui;
    ui.onMessage([](const test::MessageRecord& m) {
        std::fprintf(stderr, "box: %s\n", m.text.GetString());
        return IDOK;
    });
    MarvoSql& sql = test::database();
    Date::SetFormat(DATE_DDMMYYYY);
    Date::SetSeparator('.');
    GetGlobalData()->OperDate = Date(31, 3, 2024);
    // The picker's template, registered for this program (a table of the program's own data).
    static const orn::res::Table resources = cardindex::AppResources(cardindex::Layout::Tamborel);
    const orn::res::Registrar registrar(resources, orn::res::Kind::Extension);

    orn::bench::Stopwatch fillWatch;
    if (!Fill(sql, count)) {
        std::fprintf(stderr, "filling the database failed\n");
        return 1;
    }
    const orn::bench::Span filled = fillWatch.Stop();

    // The picker as a user opens it and asks for March.
    const Account account(0, 1, 933);
    size_t listed = 0;
    ui.onDialog(CSelectEstravonDlg::IDD, [&](test::Dialog& d) {
        d.click(CSelectEstravonDlg::IDC_PERIOD);
        ::SetWindowText(d.item(CSelectEstravonDlg::IDC_DATE_FROM), "01.03.2024");
        listed = static_cast<size_t>(
            dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(CSelectEstravonDlg::IDC_GRID)))
                ->GetRowCount());
        d.click(IDOK);
    });
    orn::bench::Stopwatch pickerWatch;
    cardindex::CDemandPickerDlg picker(&account, nullptr);
    const INT_PTR modal = picker.DoModal();
    if (modal != IDOK) std::fprintf(stderr, "the picker ended with %ld\n", static_cast<long>(modal));
    const orn::bench::Span opened = pickerWatch.Stop();

    orn::bench::Stopwatch bareWatch;
    const long bare = BareSelect(sql, Date(1, 3, 2024), Date(31, 3, 2024), account);
    const orn::bench::Span selected = bareWatch.Stop();

    std::printf("queries stored:            %ld (filled in %.2f s)\n", count, filled.wall);
    std::printf("picker for March:          %zu demands listed in %.3f s wall, %.3f s processor "
                "(the operational day loaded first)\n",
                listed, opened.wall, opened.cpu);
    std::printf("bare SELECT of the rows:   %ld rows in %.3f s wall, %.3f s processor\n", bare, selected.wall,
                selected.cpu);
    if (selected.wall > 0) std::printf("picker / bare SELECT:      %.2f\n", opened.wall / selected.wall);
    // The line scripts/bench gathers: count, the picker's time, the bare time, their ratio.
    std::printf("RESULT demandpicker %ld %.6f %.6f %.2f\n", count, opened.wall, selected.wall,
                selected.wall > 0 ? opened.wall / selected.wall : 0.0);
    return listed == static_cast<size_t>(bare) ? 0 : 1;
}
