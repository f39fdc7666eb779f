#include "globalinit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "platform/win/profile.h"

namespace {

long ProfileNumber(const char* name, const char* def) {
    return std::atol(orn::profile::GetString("Param", name, def));
}

} // namespace

long InitGlobalData() {
    MarvoSql* sql = MainConnection;
    if (!sql) return -1;
    long rc = LoadPassport(GetPassport(), sql);
    if (rc != 1) return rc; // the loader has shown it
    GlobalData* g = GetGlobalData();
    if (!g) return -1;
    long officer = 0, iban = 0;
    char name[83] = {};
    sql->SetProcCmd("ProcProgSelect");
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            sql->Bind(&officer), sql->Bind(name, 81), sql->Bind(&iban);
            while (sql->Fetch()) {
                g->CurrOfficer = officer;
                std::snprintf(g->ProgName, sizeof g->ProgName, "%s", name);
                g->IbanMode = iban;
            }
        }
    rc = sql->GetReturnValue();
    if (rc != 1) {
        ShowError(rc);
        return rc;
    }
    const Passport* p = GetPassport();
    if (IsDenomination(sql) == 1) {
        g->NatCurrency = 933;
        std::snprintf(g->NatCurrencyISO, sizeof g->NatCurrencyISO, "BYN");
    } else {
        g->NatCurrency = 974;
        std::snprintf(g->NatCurrencyISO, sizeof g->NatCurrencyISO, "BYR");
    }
    g->OperDate = p->CurrDate;
    p->CurrDate.ToStr(g->OperDateStr, sizeof g->OperDateStr, Date::Format);
    g->MFO = p->MFO;
    std::snprintf(g->BankName, sizeof g->BankName, "%s", p->BankName);
    g->DefaultWindow = ProfileNumber("DefaultWindow", "0");
    g->ModeReport = ProfileNumber("ModeReport", "0");
    g->ShowBrowser = ProfileNumber("ShowBrowser", "1");
    g->FineReport = ProfileNumber("FineReport", "");
    g->NotShowInputFilter = ProfileNumber("NotShowInputFilter", "0");
    const long interval = ProfileNumber("IntervalDay", "0");
    g->IntervalDay = g->NotShowInputFilter ? interval : 0;
    g->Options = ProfileNumber("Option6", "0");
    if (ProfileNumber("PopupTimeEnable", "1") != 0) g->Options |= kOptionPopupTime;
    if ((rc = CCurrencyDictionary::InitDictionary(sql)) != 1) ShowError(rc);
    if ((rc = CBankDict::InitDictionary(sql)) != 1) ShowError(rc);
    return 1;
}
