// The agent's DBF export after a session that brought no statement, over a
// database holding two months' statements and over one holding a year's (twenty
// a day): the export's time must not grow with what the database holds.
// Prints both times and their ratio.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/stopwatch.h"
#include "core/carbonel/date.h"
#include "outside/delvoran/delvoran.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "testing/installation.h"

namespace {

bool Sql(MarvoSql& sql, const std::string& text) {
    sql.SetLangCmd(text.c_str());
    return sql.ExecProc();
}

// Statements of the days [fromDay, toDay) before today answered, twenty a
// day, in one transaction.
bool Answer(MarvoSql& sql, long fromDay, long toDay) {
    if (!Sql(sql, "BEGIN")) return false;
    for (long day = fromDay; day < toDay; ++day)
        for (long k = 0; k < 20; ++k) {
            const std::string n = std::to_string(100000 + day * 20 + k);
            if (!Sql(sql, "INSERT INTO OrnQuery (ID, QueryType, Status, DateTimeIn) VALUES (" + n +
                              ", 25, 12, strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime', '-" +
                              std::to_string(day) + " days'))"))
                return false;
            for (int line = 1; line <= 5; ++line)
                if (!Sql(sql, "INSERT INTO OrnQueryAnswer (QueryID, NumLine, OutputParam) VALUES (" + n +
                                  ", " + std::to_string(line) + ", 'Stmt=BY20DEMO30120012345678900933;" +
                                  std::to_string(line) + ";1" + std::to_string(line) +
                                  ",25;оплата по счету')"))
                    return false;
        }
    return Sql(sql, "COMMIT");
}

// The mean seconds of an export after `sessions` sessions without statements.
double Sessions(int sessions) {
    CString error;
    orn::bench::Clock::time_point start = orn::bench::Clock::now();
    for (int i = 0; i < sessions; ++i)
        if (!OnUnload(&error, Date(), "oper\\", 1, 0)) {
            std::fprintf(stderr, "dbf_sessions_bench: %s\n", error.GetString());
            std::exit(1);
        }
    return orn::bench::Seconds(start) / sessions;
}

} // namespace

int main(int argc, char** argv) {
    const long days = argc > 1 ? std::atol(argv[1]) : 365;
    const long month = 62; // past the days an export looks back on
    const int sessions = 50;
    test::Installation inst;
    CWinApp app("dbf_sessions_bench");
    MarvoSql sql;
    if (!sql.CreateConnect()) {
        std::fprintf(stderr, "dbf_sessions_bench: no database\n");
        return 1;
    }
    MainConnection = &sql;
    std::filesystem::create_directories(inst.dir().native("oper"));
    std::filesystem::permissions(inst.dir().native("oper"), std::filesystem::perms::owner_all);
    if (!Sql(sql, "UPDATE OrnQueryTypes SET Name = 'Запрос выписки' WHERE QueryType = 25") ||
        !Answer(sql, 0, month)) {
        std::fprintf(stderr, "dbf_sessions_bench: the statements cannot be stored\n");
        return 1;
    }
    Sessions(1); // the first export writes the day's
    const double small = Sessions(sessions);
    if (!Answer(sql, month, days)) {
        std::fprintf(stderr, "dbf_sessions_bench: the statements cannot be stored\n");
        return 1;
    }
    Sessions(1);
    const double large = Sessions(sessions);
    std::printf("export after a session without statements, %ld statements held: %.3f ms\n", month * 20,
                small * 1000);
    std::printf("export after a session without statements, %ld statements held: %.3f ms\n", days * 20,
                large * 1000);
    std::printf("ratio: %.2f\n", small > 0 ? large / small : 0.0);
    std::printf("RESULT dbf_sessions %ld %.6f %.6f %.2f\n", days * 20, large, small,
                small > 0 ? large / small : 0.0);
    MainConnection = nullptr;
    return 0;
}
