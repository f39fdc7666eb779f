#include "analyticchoice.h"

#include <cstdio>
#include <cstring>

#include "platform/marvosql/marvosql.h"

int FindChoiceAnalytic(const std::vector<sChoiceAnalytic>& list, sChoiceAnalytic& filter) {
    for (const sChoiceAnalytic& r : list)
        if (r.Match(filter)) {
            filter = r;
            return 1;
        }
    return 0;
}

sChoiceAnalytic GetChoiceAnalytic(long type, long code, double task, MarvoSql* connection) {
    sChoiceAnalytic r;
    r.AnalyticType = static_cast<LONG>(type);
    r.AnalyticCode = static_cast<LONG>(code);
    r.Select(task, connection);
    return r;
}

long LoadAnalyticNames(std::vector<sAnalytic>& list, long type, MarvoSql* connection, int clear) {
    if (clear) list.clear();
    MarvoSql* sql = connection ? connection : MainConnection;
    if (!sql) return -1;
    if (!ReadAnalyticNames(*sql, type, list)) return -1;
    return sql->GetReturnValue();
}

char* GetAnalyticNameByCode(const std::vector<sAnalytic>& list, long code, char* buffer) {
    if (!buffer) return buffer;
    buffer[0] = 0;
    for (const sAnalytic& r : list)
        if (r.AnalyticCode == code) {
            std::snprintf(buffer, sizeof r.Name, "%s", r.Name);
            break;
        }
    return buffer;
}

std::optional<sAnalytic> FindAnalytic(const std::vector<sAnalytic>& list, long code) {
    for (const sAnalytic& r : list)
        if (r.AnalyticCode == code) return r;
    return std::nullopt;
}

char* GetAnalyticTypeName(long type, char* buffer, MarvoSql* connection) {
    if (!buffer) return buffer;
    buffer[0] = 0;
    MarvoSql* sql = connection ? connection : MainConnection;
    if (!sql) return buffer;
    LONG analyticType = static_cast<LONG>(type);
    sql->SetProcCmd("ListAnalyticType");
    sql->SetParam("@AnalyticType", &analyticType);
    if (!sql->Send()) return buffer;
    // Fifteen columns; only the name (the eighth) is kept.
    LONG number = 0, longs[5] = {};
    BYTE flag1 = 0, flag2 = 0;
    char name[kAnalyticTypeNameSize] = {};
    char texts[6][kAnalyticTypeNameSize] = {};
    bool found = false;
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        sql->Flush();
        sql->Bind(&number);
        sql->Bind(&flag1);
        for (LONG& v : longs)
            sql->Bind(&v);
        sql->Bind(name, sizeof name - 1);
        sql->Bind(&flag2);
        for (auto& t : texts)
            sql->Bind(t, sizeof t - 1);
        while (sql->Fetch())
            found = true;
    }
    if (found) std::snprintf(buffer, kAnalyticTypeNameSize, "%s", name);
    return buffer;
}
