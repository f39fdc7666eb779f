// Functions of the embedded engine that statements read and the database
// server lacks, made on the server under the same names.
#include "database.h"
#include "schema.h"

namespace orn::db {

namespace {
// hex() of the embedded engine: the bytes of a blob, or of a text's UTF-8, as
// upper-case hex digits.
const char* const kServerFunctions = R"SQL(
CREATE FUNCTION hex(bytea) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT upper(encode($1, 'hex')) $$;
CREATE FUNCTION hex(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT upper(encode(convert_to($1, 'UTF8'), 'hex')) $$;
)SQL";
} // namespace

void CreateServerFunctions(Database& db) {
    if (db.IsServer()) db.Exec(kServerFunctions);
}

} // namespace orn::db
