// Stores 10,000 rouble payment orders in a fresh database, then loads them all
// (header and parameters) and, in a second pass, loads each and checks it
// through the CheckQuery export of the payment order's plug-in, loaded by the
// name its query type gives as the journal loads it. Prints both times and
// their ratio. Each way runs over all the orders three times in its timed
// phase (a load of 10,000 orders alone is a fifth of a second, which the
// machine's other work moves a lot); the times printed are those of one pass.
//
//   payorder_bench [orders] [passes]
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/stopwatch.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "entrypoints.h"
#include "passport.h"
#include "querytype.h"
#include "squery.h"
#include "platform/win/path.h"
#include "testing/installation.h"

namespace {

constexpr long kPaymentOrder = 9;

long Lang(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    return sql.ExecProc();
}

CLIENT_SQUERY::sQuery Order(int n) {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = kPaymentOrder;
    q.Account = Account(3012, 12345678, 9);
    q.Err.Status = 16;
    const std::string number = std::to_string(n + 1);
    const std::pair<const char*, std::string> params[] = {
        {"N_plt", number},
        {"DatePlt", "01.03.2017"},
        {"Acc", "BY71DEMO30120012345678900933"},
        {"MFO1", "DEMOBY2X"},
        {"UNN", "190000020"},
        {"Name", "ООО ДЕМО"},
        {"CPI", ""},
        {"NPI", ""},
        {"ISO", "933"},
        {"ISON", ""},
        {"MFO2", "DEMOBY2X"},
        {"KorName", "ООО ПОЛУЧАТЕЛЬ " + number},
        {"KorAcc", "BY10DEMO30129876543210000933"},
        {"UNNRec", "190000033"},
        {"004", std::to_string(100 + n) + ".00"},
        {"NaznText", "ОПЛАТА ПО ДОГОВОРУ " + number},
        {"NaznText1", ""},
        {"OchPlat", "22"},
        {"IsQuick", "0"},
        {"SrokPlt", "05.03.2017"},
        {"Plat1", ""},
    };
    for (const auto& [name, value] : params)
        q.InputParams.emplace_back(0, 0, name, CString(value.c_str()));
    return q;
}

} // namespace

int main(int argc, char** argv) {
    const int orders = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int passes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // An installation of its own: the build's plug-ins and a fresh database.
    test::Installation inst;
    const std::string dir = inst.dir().native();
    MarvoSql sql;
    if (!sql.CreateConnect()) {
        std::fprintf(stderr, "cannot open the database in %s\n", dir.c_str());
        return 1;
    }
    MainConnection = &sql;
    LoadPassport(GetPassport(), &sql);
    GetGlobalData()->NatCurrency = 933;
    GetGlobalData()->IbanMode = 1;
    SETUP_IBANS ibans(
        {sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                     "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")},
        sIBANOptions(), sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"), nullptr,
        nullptr);
    CBankDict::InitDictionary(&sql);

    sQueryType type;
    type.QueryType = kPaymentOrder;
    type.Load(&sql);
    CPluginModule plugin;
    CString error;
    if (!LoadQueryPlugin(plugin, type.Module, kPaymentOrder, error)) {
        std::fprintf(stderr, "the plug-in of query type 9 cannot be loaded: %s\n", error.GetString());
        return 1;
    }
    const auto check = plugin.Entry<PFN_CHECKQUERY>(ENTRY_CHECKQUERY);

    std::vector<long> ids;
    Lang(sql, "begin transaction BENCH_FILL");
    for (int i = 0; i < orders; ++i) {
        CLIENT_SQUERY::sQuery q = Order(i);
        if (q.Insert(&sql, 0) != 1) {
            std::fprintf(stderr, "order %d was not stored\n", i);
            return 1;
        }
        ids.push_back(q.ID);
    }
    Lang(sql, "commit transaction BENCH_FILL");

    orn::bench::Stopwatch loadWatch;
    for (int pass = 0; pass < passes; ++pass)
        for (long id : ids) {
            CLIENT_SQUERY::sQuery q;
            q.ID = id;
            q.Load(nullptr, 1, 1, 1, nullptr);
        }
    const double load = loadWatch.Stop().wall / passes;

    orn::bench::Stopwatch checkWatch;
    int accepted = 0;
    for (int pass = 0; pass < passes; ++pass)
        for (long id : ids) {
            CLIENT_SQUERY::sQuery q;
            q.ID = id;
            q.Load(nullptr, 1, 1, 1, nullptr);
            if (check(&q, nullptr) == 1) ++accepted;
        }
    const double checked = checkWatch.Stop().wall / passes;
    plugin.Free();
    MainConnection = nullptr;
    sql.ShutConnection();

    if (accepted != orders * passes) {
        std::fprintf(stderr, "the check accepted %d of %d orders\n", accepted, orders * passes);
        return 1;
    }
    std::printf("orders:           %d\n", orders);
    std::printf("load alone:       %.3f s\n", load);
    std::printf("load + check:     %.3f s\n", checked);
    std::printf("ratio:            %.2f\n", load > 0 ? checked / load : 0.0);
    std::printf("RESULT payorder %d %.6f %.6f %.2f\n", orders, checked, load,
                load > 0 ? checked / load : 0.0);
    return 0;
}
