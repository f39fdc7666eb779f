#include "docnumber.h"

#include <cstdio>
#include <cstdlib>

#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"

std::string NextDocNumber(MarvoSql* sql, long queryType) {
    double last = 0;
    if (sql) {
        LONG type = queryType;
        sql->SetProcCmd("GetNPlt");
        sql->SetParam("@QueryType", &type, CS_INPUTVALUE);
        if (sql->Send())
            while (sql->Exec())
                if (sql->ResType == CS_ROW_RESULT) {
                    char text[257] = {};
                    sql->Flush();
                    sql->Bind(text, 256);
                    while (sql->Fetch())
                        last = std::atof(text);
                }
        const long rc = sql->GetReturnValue();
        if (rc != 1) {
            ShowError(rc);
            last = 0;
        }
    }
    char number[64];
    std::snprintf(number, sizeof number, "%.0lf", last + 1);
    return number;
}
