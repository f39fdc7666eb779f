// Procedures of the query import: the duplicate check of a query just stored
// and the removal for good of a query the import or the export gives up.
#include <string>
#include <utility>
#include <vector>

#include "../errors.h"
#include "../schema.h"
#include "common.h"
#include "rights.h"

namespace orn::db {

namespace {

// A query of the same type, account and parameters stored the same day.
constexpr long kDuplicateFound = -15005;
// Holders of one parameter row few enough to compare one by one.
constexpr size_t kFewHolders = 32;

void RemoveImportedQuery(Database& db, int64_t id) {
    for (const char* sql :
         {"DELETE FROM OrnQueryInputParam WHERE QueryID = ?", "DELETE FROM OrnQueryAnswer WHERE QueryID = ?",
          "DELETE FROM OrnQuerySign WHERE QueryID = ?", "DELETE FROM OrnReestrLinks WHERE QueryID = ?",
          "DELETE FROM OrnQuery WHERE ID = ?"}) {
        Statement st(db, sql);
        st.Bind(1, id).Run();
    }
}

bool ImportedQueryExists(Database& db, int64_t id) {
    Statement st(db, "SELECT 1 FROM OrnQuery WHERE ID = ?");
    st.Bind(1, id);
    return st.Step();
}

// "@ID": the query, its parameters, answers, signatures and register link go,
// as OrnQueryDelete's rule lets the user delete it; a query that is not there
// (gone already) leaves nothing to do.
long OrnQueryDeletePerm(Call& c) {
    const int64_t id = c.Long("ID");
    RemoveImportedQuery(c.Db(), id);
    return kOk;
}

// "@ID", "@DeleteIfFound". With 0: -15005 when another query of the same type
// and account was stored the same day with exactly the same parameters, else
// 1. With 1: the query of "@ID" is removed for good when it exists (the
// record import's removal of a query it refused), 1.
long OrnQueryDuplicateCheck(Call& c) {
    Database& db = c.Db();
    const int64_t id = c.Long("ID");
    if (c.Long("DeleteIfFound", 0) != 0) {
        if (const long refused = QueryDeleteRefused(c, id); refused != kOk) return refused;
        if (ImportedQueryExists(db, id)) RemoveImportedQuery(db, id);
        return kOk;
    }
    if (const long refused = QueryReadRefused(c, id); refused != kOk) return refused;
    if (!ImportedQueryExists(db, id)) return kQueryNotFound;
    // The other queries holding one of this query's leading rows (same
    // position, name and value; the rows the index OrnQueryInputParamLead
    // holds: the first and the document's number) are few for most
    // rows: when a row is held by no other query there is no duplicate, else
    // only the holders of the rarest row are compared. Only when every leading
    // row is common are all the queries of the day compared. The document's
    // number is looked at first: it is the row least often held by others
    // (the first row is often a date or a kind that many queries share).
    std::vector<int64_t> candidates;
    bool bounded = false;
    {
        Statement rows(db, "SELECT NumParam, NameParam, Value FROM OrnQueryInputParam WHERE QueryID = ?1 "
                           "AND " ORN_LEAD_PARAM_ROWS " AND coalesce(Value, '') <> '' ORDER BY NumParam = 0");
        rows.Bind(1, id);
        // The name and position are given cast: a bare value would be carried
        // into the index's condition, and the engine would then prepare the
        // statement again for every new value bound.
        Statement holders(db, "SELECT QueryID FROM OrnQueryInputParam WHERE NameParam = CAST(?1 AS TEXT) AND "
                              "Value = ?2 AND NumParam = CAST(?3 AS INTEGER) AND " ORN_LEAD_PARAM_ROWS
                              " AND QueryID <> ?4 LIMIT ?5");
        while (rows.Step()) {
            holders.Reset();
            holders.Bind(1, rows.Text(1)).Bind(2, rows.Text(2)).Bind(3, rows.Long(0)).Bind(4, id);
            holders.Bind(5, static_cast<int64_t>(kFewHolders + 1));
            std::vector<int64_t> found;
            while (holders.Step())
                found.push_back(holders.Long(0));
            if (found.empty()) return kOk;
            if (found.size() <= kFewHolders && (!bounded || found.size() < candidates.size())) {
                candidates = std::move(found);
                bounded = true;
            }
        }
    }
    // The parameters of a query are stored in the order of its type's
    // definitions, so two queries with the same parameters have them at the
    // same positions: each of this query's rows is looked up by its position
    // in the other (its key), the first difference ends the comparison, and
    // the counts agree.
    Statement st(db,
                 "SELECT 1 FROM OrnQuery q JOIN OrnQuery o ON o.ID <> q.ID AND o.QueryType = q.QueryType "
                 "AND o.AccBalance = q.AccBalance AND o.AccClient = q.AccClient AND o.AccKey = q.AccKey "
                 "AND substr(o.DateTimeIn, 1, 10) = substr(q.DateTimeIn, 1, 10) "
                 "WHERE q.ID = ?1 AND (?2 = 0 OR o.ID = ?2) "
                 "AND NOT EXISTS (SELECT 1 FROM OrnQueryInputParam p WHERE p.QueryID = q.ID AND NOT EXISTS "
                 "(SELECT 1 FROM OrnQueryInputParam x WHERE x.QueryID = o.ID AND x.NumParam = p.NumParam "
                 "AND x.NameParam = p.NameParam AND coalesce(x.Value, '') = coalesce(p.Value, ''))) "
                 "AND (SELECT count(*) FROM OrnQueryInputParam p WHERE p.QueryID = o.ID) = "
                 "(SELECT count(*) FROM OrnQueryInputParam p WHERE p.QueryID = q.ID) LIMIT 1");
    if (!bounded) {
        st.Bind(1, id).Bind(2, static_cast<int64_t>(0));
        return st.Step() ? kDuplicateFound : kOk;
    }
    for (int64_t other : candidates) {
        st.Reset();
        st.Bind(1, id).Bind(2, other);
        if (st.Step()) return kDuplicateFound;
    }
    return kOk;
}

struct ImportRegistrar {
    ImportRegistrar() {
        Catalogue& c = Catalogue::Instance();
        c.Register("OrnQueryDeletePerm", OrnQueryDeletePerm, Access::Write,
                   rights::Query(Right::Rule::Removed, "ID"));
        c.Register("OrnQueryDuplicateCheck", OrnQueryDuplicateCheck, Access::Write, rights::Everyone());
    }
} g_importRegistrar;

} // namespace

} // namespace orn::db
