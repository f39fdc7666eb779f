/*
 * Runs the stored procedure TerritoryList1 and appends each row it returns to the caller's list as
 * a record of its own.
 */
#include "territories.h"

#include <cstdio>

#include "platform/marvosql/marvosql.h"

long LoadTerritories(MarvoSql& sql, long type, const char* name,
                     std::vector<std::unique_ptr<sLocalityRow>>& rows) {
    long parent = -1, from = 0, to = 0, mode = 1, status = -1, country = -1;
    // A null name becomes an empty filter; a long one is cut to 150 characters and the terminator.
    char filter[151] = {};
    std::snprintf(filter, sizeof filter, "%s", name ? name : "");
    sql.SetProcCmd("TerritoryList1");
    sql.SetParam("@ParentID", &parent);
    sql.SetParam("@AreaType", &type);
    sql.SetParam("@AreaTypeFrom", &from);
    sql.SetParam("@AreaTypeTo", &to);
    sql.SetParam("@Name", filter);
    sql.SetParam("@RMode", &mode);
    sql.SetParam("@Status", &status);
    sql.SetParam("@Country", &country);
    if (!sql.Send()) return sql.GetReturnValue();
    while (sql.Exec()) {
        if (sql.ResType != CS_ROW_RESULT) continue;
        auto bind = [&sql](sLocalityRow& r) {
            sql.Flush();
            // Columns are bound by position, so this order must match the procedure's result.
            sql.Bind(&r.ID);
            sql.Bind(&r.Column2);
            sql.Bind(r.Column3, sizeof r.Column3 - 1);
            sql.Bind(&r.AreaType);
            sql.Bind(r.Name, sizeof r.Name - 1);
            sql.Bind(r.Note, sizeof r.Note - 1);
            sql.Bind(&r.Column7);
            sql.Bind(&r.Column8);
            sql.Bind(&r.Column9);
            sql.Bind(r.Area, sizeof r.Area - 1);
            sql.Bind(r.Region, sizeof r.Region - 1);
        };
        auto row = std::make_unique<sLocalityRow>();
        bind(*row);
        // Fetch fills the record bound before it, so once a record moves into the list a new one
        // is allocated and bound at once. The one left when Fetch ends is dropped.
        while (sql.Fetch()) {
            rows.push_back(std::move(row));
            row = std::make_unique<sLocalityRow>();
            bind(*row);
        }
    }
    return sql.GetReturnValue();
}
