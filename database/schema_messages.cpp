// The bank's own messages on guarantees and letters of credit (types 136,
// 170, 177, 178): each is received through its plug-in's exchange class, and
// the journal shows them under their names. The bank's free-text messages,
// kept by the message viewer, and the viewer's task.
#include "database.h"
#include "schema.h"
#include "seeding.h"

namespace orn::db {

void CreateBankMessageSeed(Database& db) {
    db.Exec(R"(
CREATE TABLE IF NOT EXISTS OrnBankMsg (
  MsgID INTEGER PRIMARY KEY,
  DateMsg TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS OrnBankMsgText (
  MsgID INTEGER NOT NULL,
  ID INTEGER NOT NULL,
  Str TEXT NOT NULL DEFAULT '',
  PRIMARY KEY (MsgID, ID));
)");
    SeedRow(
        db,
        "INSERT INTO DLLFunc(ModuleName, Caption, ModulePath, Value1, FuncCode) SELECT 'XANDELOR.DLL', ?, "
        "'OrnMsg', 0, 37.01 WHERE NOT EXISTS (SELECT 1 FROM DLLFunc WHERE ModulePath = 'OrnMsg')",
        {SeedText("Сообщения из банка")});
    db.Exec(
        "UPDATE OrnQueryTypes SET ExchangeClass = 'CApplExchange' WHERE QueryType IN (136, 170, 177, 178)");
    const struct {
        long type;
        const char* name;
    } names[] = {{136, "Сообщение банка по аккредитиву"},
                 {170, "Сообщение банка по банковской гарантии"},
                 {177, "Условия аккредитива"},
                 {178, "Условия банковской гарантии"}};
    for (const auto& n : names)
        SeedRow(db, "UPDATE OrnQueryTypes SET Name = ? WHERE QueryType = ? AND Name LIKE 'Запрос типа %'",
                {SeedText(n.name), SeedNumber(n.type)});
}

} // namespace orn::db
