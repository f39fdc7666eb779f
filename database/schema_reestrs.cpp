// The registers of payment requests: which requests each register lists.
#include "database.h"
#include "schema.h"

namespace orn::db {

void CreateReestrLinks(Database& db) {
    // A request belongs to one register at most; the register's type says
    // which kind (30 the rouble requests, 230 the currency ones).
    db.Exec("CREATE TABLE OrnReestrLinks (\n"
            "  QueryID INTEGER PRIMARY KEY,\n"
            "  ReestrID INTEGER NOT NULL,\n"
            "  QueryType INTEGER NOT NULL);\n"
            "CREATE INDEX OrnReestrLinksReestr ON OrnReestrLinks (ReestrID);");
}

} // namespace orn::db
