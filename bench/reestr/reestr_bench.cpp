// A register of payment requests against the database alone: the requests
// stored in a temporary installation are gathered with "Добавить списком"'s
// fill, checked and stored as one register with its link rows and every
// member's link parameters; then the same rows are read with one raw select
// and their link parameters and link rows written with raw statements.
// Prints both times and their ratio. Run by hand:
//   build/bin/reestr_bench [count]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../stopwatch.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/namedtrans.h"
#include "reestr.h"
#include "resource.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"

using CLIENT_SQUERY::sQuery;

// The logic timed here opens no menu.
HINSTANCE reestr::ResourceModule() {
    return nullptr;
}

namespace {

long Exec(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    return sql.ExecProc();
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
    test::JournalSession session;
    test::ScriptedUi ui;
    ui.onMessage([](const test::MessageRecord& m) {
        std::fprintf(stderr, "box: %s\n", m.text.GetString());
        return IDOK;
    });
    MarvoSql& sql = test::database();
    Date::SetFormat(static_cast<sDateFormat>(3));
    CBankDict::InitDictionary(&sql);
    std::snprintf(GetGlobalData()->NatCurrencyISO, sizeof GetGlobalData()->NatCurrencyISO, "BYN");

    // The requests, prepared and in no register.
    {
        CNamedTransaction fill(sql, "BENCH_FILL");
        for (int i = 0; i < count; ++i) {
            sQuery q;
            q.QueryType = 29;
            q.Err.Status = 16;
            q.Officer = 1;
            char number[16], amount[32];
            std::snprintf(number, sizeof number, "%d", i + 1);
            std::snprintf(amount, sizeof amount, "%d.%02d", 100 + i, i % 100);
            const char* params[][2] = {{"N_plt", number}, {"DatePlt", "01.03.2017"}, {"004", amount},
                                       {"ISO", "933"},    {"Name", "ООО \"РОМАШКА\""}, {"IDReestr", "0"},
                                       {"NReestr", "0"},  {"DateReestr", ""}};
            for (auto& p : params)
                q.AddParam(sInputParam(0, 0, p[0], p[1]));
            if (q.Insert(&sql, 1) != 1) {
                std::fprintf(stderr, "storing request %d failed\n", i);
                return 1;
            }
        }
        fill.Commit();
    }

    // The system's way: fill, check, store with the membership.
    orn::bench::Stopwatch watch;
    std::vector<sReqListItem> list;
    if (reestr::FillReqListFromBase(reestr::kRouble, Account(), Date(0L), Date(0L), 0, list) != 1 ||
        static_cast<int>(list.size()) != count) {
        std::fprintf(stderr, "the fill found %d requests\n", static_cast<int>(list.size()));
        return 1;
    }
    sQuery reg;
    reg.QueryType = 30;
    reg.Officer = 1;
    CString text, counted;
    FormatReqList(list, text);
    counted.Format("%d", count);
    for (auto [name, value] : {std::pair<const char*, CString>{"N_plt", "1"}, {"DatePlt", "17.03.2017"},
                               {"MFO1", ""}, {"ListReq", text}, {"CountReq", counted}})
        reg.AddParam(sInputParam(0, 0, name, value));
    if (reestr::CheckReestrQuery(reestr::kRouble, &reg, nullptr) != 1) return 1;
    long id = 0, status = 0;
    if (reestr::StoreReestr(reestr::kRouble, reg, 0, &id, &status, list, 1, Date(17, 3, 2017), nullptr) != 1) return 1;
    const double system = watch.Stop().wall;

    // The bare way: one select of the same rows, then the writes in one transaction.
    orn::bench::Stopwatch bareWatch;
    sql.SetLangCmd("SELECT p.QueryID, p.NameParam, p.Value FROM OrnQuery q JOIN OrnQueryInputParam p ON "
                   "p.QueryID = q.ID WHERE q.QueryType = 29 ORDER BY p.QueryID, p.NumParam");
    long rows = 0;
    if (sql.Send()) {
        long qid = 0;
        char name[32] = {}, value[257] = {};
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Bind(&qid), sql.Bind(name, 31), sql.Bind(value, 256);
            while (sql.Fetch())
                ++rows;
        }
    }
    {
        CNamedTransaction bare(sql, "BENCH_BARE");
        Exec(sql, "DELETE FROM OrnReestrLinks");
        for (const sReqListItem& item : list) {
            long qid = item.ID, reestr = id + 1;
            sql.SetLangCmd("UPDATE OrnQueryInputParam SET Value = @V WHERE QueryID = @Q AND NameParam IN "
                           "('IDReestr', 'NReestr', 'DateReestr')");
            sql.SetParam("@V", "2");
            sql.SetParam("@Q", &qid);
            sql.ExecProc();
            sql.SetLangCmd("INSERT INTO OrnReestrLinks(QueryID, ReestrID, QueryType) VALUES (@Q, @R, 30)");
            sql.SetParam("@Q", &qid);
            sql.SetParam("@R", &reestr);
            sql.ExecProc();
        }
        bare.Commit();
    }
    const double bare = bareWatch.Stop().wall;
    if (rows < count) {
        std::fprintf(stderr, "the raw select read %ld rows\n", rows);
        return 1;
    }

    std::printf("%d requests: register filled, checked and stored with its members %.3f s, raw select and "
                "updates of the same rows %.3f s, ratio %.2f\n",
                count, system, bare, bare > 0 ? system / bare : 0.0);
    std::printf("RESULT reestr %d %.6f %.6f %.2f\n", count, system, bare, bare > 0 ? system / bare : 0.0);
    return 0;
}
