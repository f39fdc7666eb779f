/*
 * Fills a client record from the database by the ID set beforehand; its first date starts as the
 * operating date.
 */
#include "clientinfo.h"

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/waitcursor.h"

sClientInfo::sClientInfo() : Date1(GetGlobalData()->OperDate) {}

long sClientInfo::Load() {
    CWaitCursor wait;
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    long id = ClientID;
    sql->SetProcCmd("OrnClientSelect");
    sql->SetParam("@ClientID", &id);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            // Each limit is one below its array's size: 255 of 256, 19 of 20.
            sql->Bind(Name, 255);
            sql->Bind(UNN, 19);
            sql->Bind(Address, 255);
            while (sql->Fetch()) {
            }
        }
    return sql->GetReturnValue();
}
