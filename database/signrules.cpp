// The users' and groups' signing rules, written once for every engine: the
// text is the embedded engine's SQL, which the server's translation reads.
#include "signrules.h"

#include "database.h"
#include "pgsql.h"
#include "signlines.h"

namespace orn::db {

bool GoesUnsigned(int64_t type) {
    return type == 401 || type == 601;
}

std::string LackingSignatures(Database& db, int64_t id, int64_t type) {
    static constexpr FixedSql kLackingSql{ORN_SIGNATURES_LACKING("?1", "?2")};
    Statement st(db, kLackingSql);
    st.Bind(1, id).Bind(2, type);
    std::string names;
    while (st.Step())
        names += (names.empty() ? "" : ", ") + st.Text(0);
    return names;
}

bool TakeBackFromSending(Database& db, int64_t id) {
    Statement st(db, "SELECT QueryType FROM OrnQuery WHERE ID = ? AND Status IN (8, 9, 14, 17)");
    st.Bind(1, id);
    if (!st.Step() || GoesUnsigned(st.Long(0))) return false;
    const int64_t type = st.Long(0);
    const int64_t back = LackingSignatures(db, id, type).empty() ? 16 : 28;
    Statement up(db, "UPDATE OrnQuery SET Status = ? WHERE ID = ? AND Status IN (8, 9, 14, 17)");
    up.Bind(1, back).Bind(2, id);
    return up.Run() > 0;
}

std::string SignaturesMissingFunction() {
    const std::string lacking = TranslateForPostgres(ORN_SIGNATURES_LACKING("p_id", "p_type")).at(0).text;
    return R"SQL(
-- What a query lacks of the signatures its type's rules (and those of every
-- type) ask for: a rule's right with no signature of the query's text that
-- carries it, as the program's signing counts them; or a user or group the
-- administrator made required for the type (within its amount range) that
-- has not signed it. Their names, or whether there is any.
CREATE OR REPLACE FUNCTION orn_signatures_lacking(p_id bigint, p_type bigint) RETURNS text LANGUAGE plpgsql
STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ BEGIN
  RETURN (SELECT string_agg(l.Caption, ', ') FROM ()SQL" +
           lacking + R"SQL() l);
END $$;
CREATE OR REPLACE FUNCTION orn_signatures_missing(p_id bigint, p_type bigint) RETURNS boolean LANGUAGE plpgsql
STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$ BEGIN
  RETURN EXISTS ()SQL" +
           lacking + R"SQL();
END $$;
)SQL";
}

} // namespace orn::db
