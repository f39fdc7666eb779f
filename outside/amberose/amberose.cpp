#include "outside/amberose/amberose.h"

#include <cstdio>

#include "core/carbonel/money.h"
#include "platform/marvosql/marvosql.h"

namespace {

long BankText(const char* proc, const char* outName, long bankCode, char* buffer, MarvoSql* sql,
              bool withCity) {
    if (!buffer) return 0;
    buffer[0] = '\0';
    if (!sql) sql = MainConnection;
    if (bankCode == 0 || !sql) return 0;
    char text[1024] = {};
    long code = bankCode, city = 0;
    sql->SetProcCmd(proc);
    sql->SetParam("@BankCode", &code);
    sql->SetParam(outName, text, CS_RETURN, sizeof text);
    if (withCity) sql->SetParam("@WithCity", &city);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_PARAM_RESULT) continue;
            sql->Flush();
            sql->Bind(text, sizeof text - 1);
            while (sql->Fetch()) {
            }
        }
    long rc = sql->GetReturnValue();
    if (rc == 1) std::snprintf(buffer, kAmberoseTextSize, "%s", text);
    return rc;
}

} // namespace

long MoneyToStr32(double amount, char* buffer, long, const char* currency, long, MarvoSql*) {
    if (!buffer) return 0;
    Money(amount).Spell(buffer, kAmberoseTextSize, currency && *currency ? currency : nullptr);
    return 1;
}

long GetBankName32(long bankCode, char* buffer, MarvoSql* sql) {
    return BankText("GetBankName", "@BankName", bankCode, buffer, sql, false);
}

long GetCityName32(long bankCode, char* buffer, MarvoSql* sql) {
    return BankText("GetCityName", "@CityName", bankCode, buffer, sql, false);
}
