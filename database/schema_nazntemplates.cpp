// The payment purpose templates of the template directory module: a template
// has a kind (the caller's choice of list), a name, the purpose, its Latin
// text and the goods kind (a code of analytic type 807 as text, or empty).
#include "database.h"
#include "schema.h"

namespace orn::db {

void CreateNaznTemplateTables(Database& db) {
    db.Exec(R"SQL(
CREATE TABLE NaznTemplates (
    ID INTEGER PRIMARY KEY,
    Kind INTEGER NOT NULL,
    Name TEXT NOT NULL,
    Text TEXT NOT NULL DEFAULT '',
    TextLat TEXT NOT NULL DEFAULT '',
    VidTovara TEXT NOT NULL DEFAULT ''
);
CREATE INDEX NaznTemplatesKind ON NaznTemplates (Kind, Name);
)SQL");
}

} // namespace orn::db
