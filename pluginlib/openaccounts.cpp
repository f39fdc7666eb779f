/*
 * Reads account rows from a stored procedure and chooses one account from them. ReadOpenAccounts
 * binds the result columns to local buffers and calls back once per fetched row;
 * OrganisationAccount asks it for the list only when the bank setting gives no value.
 */
#include "openaccounts.h"

#include <vector>

#include "core/carbonel/iban.h"
#include "core/tevrand/stdlog.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"

namespace orn::plug {

long ReadOpenAccounts(MarvoSql& sql, long officer, const std::function<void(const OpenAccountRow&)>& take) {
    long client = 0, open = 1;
    sql.SetProcCmd("OrnAccountsList");
    sql.SetParam("@Officer", &officer);
    sql.SetParam("@ClientCode", &client);
    sql.SetParam("@IsOpen", &open);
    long n[9] = {}, rouble = 0, currency = 0;
    char name[51] = {}, text[4][256] = {}, iban[250] = {};
    if (sql.Send()) {
        while (sql.Exec()) {
            // Results of other kinds are passed over, since only a row result has columns to bind.
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            // Binding goes by column position, so the values nobody uses still need their slots in
            // n and text to keep the later columns aligned.
            sql.Bind(&n[0]);
            sql.Bind(&n[1]);
            sql.Bind(&n[2]);
            sql.Bind(&rouble);
            sql.Bind(&n[3]);
            sql.Bind(&n[4]);
            sql.Bind(&n[5]);
            sql.Bind(name, sizeof name - 1);
            sql.Bind(text[0], sizeof text[0] - 1);
            sql.Bind(text[1], sizeof text[1] - 1);
            sql.Bind(text[2], sizeof text[2] - 1);
            sql.Bind(&n[6]);
            sql.Bind(iban, sizeof iban - 1);
            sql.Bind(&currency);
            sql.Bind(text[3], sizeof text[3] - 1);
            // The row's name and iban point into buffers the next fetch overwrites, so take must
            // copy what it keeps.
            while (sql.Fetch())
                take({rouble, name, iban, currency});
        }
    }
    return sql.GetReturnValue();
}

} // namespace orn::plug

namespace orn::plug {

CString OrganisationAccount(const char* place) {
    char setting[260] = {};
    if (GetBankSetting(2, setting, MainConnection) == 1) {
        IBAN iban;
        char text[64] = {};
        if (iban.Set(setting) != 1 || iban.Get(text, sizeof text, 0) <= 0) {
            CStdLog::WriteToLog(1, MarvoSql::GetMainUserName(), place,
                                "Ошибка при преобразовании параметра в тип Account");
            return CString();
        }
        return text;
    }
    std::vector<CString> kept;
    LookupConnection sql;
    if (sql.get())
        ReadOpenAccounts(*sql.get(), -1, [&](const OpenAccountRow& row) {
            if (row.rouble == 1) kept.push_back(CString(row.iban).Trim());
        });
    // The balance order outranks the list order: with a 3014 account listed before a 3012 one, the
    // 3012 account is returned.
    for (long balance : {3012L, 3013L, 3014L})
        for (const auto& iban : kept)
            if (IBAN(iban).GetBalance() == balance) return iban;
    return kept.empty() ? CString() : kept.front();
}

} // namespace orn::plug
