// What the office's benchmarks share: the few statements they give their
// database themselves, their quantiles and their list of workstations.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/marvosql/marvosql.h"

namespace orn::bench {

inline long Lang(MarvoSql& sql, const char* text) {
    sql.SetLangCmd(text);
    return sql.ExecProc();
}

// The one number a query answers; -1 when it answered none.
inline long Count(MarvoSql& sql, const std::string& text) {
    sql.SetLangCmd(text.c_str());
    long n = -1;
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(&n);
                while (sql.Fetch()) {
                }
            }
    return n;
}

// The next document number of the payment orders, as GetNPlt gives it to a
// form; empty when the database did not answer.
inline std::string NextNumber(MarvoSql& sql) {
    long type = 9;
    char last[257] = {};
    sql.SetProcCmd("GetNPlt");
    sql.SetParam("@QueryType", &type);
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(last, 256);
                while (sql.Fetch()) {
                }
            }
    if (sql.GetReturnValue() != 1) return {};
    return std::to_string(std::atoll(last) + 1);
}

inline double Quantile(std::vector<double> waits, double q) {
    if (waits.empty()) return 0;
    std::sort(waits.begin(), waits.end());
    const size_t i = std::min(waits.size() - 1, static_cast<size_t>(q * static_cast<double>(waits.size())));
    return waits[i];
}

// The counts of workstations a run measures, as "1,2,5,10,20"; one at least.
inline std::vector<int> Workstations(const char* list) {
    std::vector<int> ws;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
        if (std::atoi(item.c_str()) > 0) ws.push_back(std::atoi(item.c_str()));
    if (ws.empty()) ws = {1};
    return ws;
}

} // namespace orn::bench
