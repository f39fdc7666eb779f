// The territory dictionary the questionnaires' addresses take their
// localities from.
#include "common.h"

namespace orn::db {

namespace {

// The territories of a type (0: every type; a range when @AreaTypeFrom and
// @AreaTypeTo are given) whose name starts with @Name, under a parent, of a
// status and of a country (-1: any), by name. The tenth column is the region
// and the eleventh the district, as an address takes them.
long TerritoryList1(Call& c) {
    const std::string name = c.Text("Name", "");
    Statement st(c.Db(),
                 "SELECT ID, ParentID, Code, AreaType, Name, Note, Status, Country, Level, Area, Region "
                 "FROM Territory WHERE (?1 < 0 OR ParentID = ?1) AND (?2 = 0 OR AreaType = ?2) "
                 "AND (?3 = 0 OR AreaType >= ?3) AND (?4 = 0 OR AreaType <= ?4) "
                 "AND substr(Name, 1, ?5) = ?6 AND (?7 < 0 OR Status = ?7) AND (?8 < 0 OR Country = ?8) "
                 "ORDER BY Name, ID");
    st.Bind(1, c.Long("ParentID", -1))
        .Bind(2, c.Long("AreaType", 0))
        .Bind(3, c.Long("AreaTypeFrom", 0))
        .Bind(4, c.Long("AreaTypeTo", 0))
        .Bind(5, static_cast<int64_t>(Utf8Length(name)))
        .Bind(6, name)
        .Bind(7, c.Long("Status", -1))
        .Bind(8, c.Long("Country", -1));
    c.AddRows(st);
    return kOk;
}

struct TerritoryProcRegistrar {
    TerritoryProcRegistrar() {
        Catalogue::Instance().Register("TerritoryList1", TerritoryList1, Access::Read);
    }
} g_territoryProcRegistrar;

} // namespace

} // namespace orn::db
