/*
 * Takes a process from an open database connection to a usable session. StartSession makes the
 * connection MainConnection, settles the officer, has FillSessionRecords fill the passport,
 * GlobalData and the dictionaries, and ends with InstallIbanSetup. The order matters: the print
 * mask is read through MainConnection, and the IBAN options depend on the IbanMode that
 * FillSessionRecords stores. The two account look-ups are handed to the IBAN set-up as callbacks.
 */
#include "sessionstart.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "controls/plovent/ibanedit.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/profile.h"

namespace {

// The text goes through atol, def included, so a value that does not start with a number reads as
// 0.
long SessionProfileNumber(const char* name, const char* def) {
    return std::atol(orn::profile::GetString("Param", name, def));
}

// The print mask of IBANs kept in the bank-wide settings (type 810, code 30);
// empty when there is none.
CString IbanPrintMask() {
    // No connection gives the same empty text as a missing code, so InstallIbanSetup falls back to
    // its built-in mask.
    if (!MainConnection) return "";
    sChoiceAnalytic code;
    code.AnalyticType = 810;
    code.AnalyticCode = 30;
    bool found = false;
    const long rc = code.Select(0, MainConnection, &found);
    // A missing code is no error: the default mask serves (the database says
    // "not found" with -204, an older server with -1997).
    if (rc != 1) {
        if (rc != -204 && rc != -1997) ShowError(rc);
        return "";
    }
    if (!found) return "";
    return CString(code.AnalyticName);
}

} // namespace

long FillSessionRecords(MarvoSql* sql, long* dictionaries) {
    // Set before the early returns, so the caller's variable holds a defined value even when the
    // call fails before the dictionaries are tried.
    if (dictionaries) *dictionaries = 1;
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
            // Binding goes by column position: officer, program name, IBAN mode. Each Fetch
            // overwrites the three variables, so if several rows came, the last one would stay in
            // GlobalData.
            sql->Bind(&officer), sql->Bind(name, 81), sql->Bind(&iban);
            while (sql->Fetch()) {
                g->CurrOfficer = officer;
                std::snprintf(g->ProgName, sizeof g->ProgName, "%s", name);
                g->IbanMode = iban;
            }
        }
    rc = sql->GetReturnValue();
    if (rc != 1) {
        ShowError(*sql, rc);
        return rc;
    }
    const Passport* p = GetPassport();
    // Only an answer of 1 selects BYN; every other answer selects BYR. Number and letters are set
    // together so that they agree.
    if (IsDenomination(sql) == 1) {
        g->NatCurrency = 933;
        std::snprintf(g->NatCurrencyISO, sizeof g->NatCurrencyISO, "BYN");
    } else {
        g->NatCurrency = 974;
        std::snprintf(g->NatCurrencyISO, sizeof g->NatCurrencyISO, "BYR");
    }
    // The passport's date has to be stored before CatchUpOperDate runs; stored after it, it would
    // undo the move to today.
    g->OperDate = p->CurrDate;
    p->CurrDate.ToStr(g->OperDateStr, sizeof g->OperDateStr, Date::Format);
    // A passport's date left behind the calendar (the set-up writes it once)
    // is no day to date documents on: the session starts on today.
    CatchUpOperDate();
    g->MFO = p->MFO;
    std::snprintf(g->BankName, sizeof g->BankName, "%s", p->BankName);
    g->DefaultWindow = SessionProfileNumber("DefaultWindow", "0");
    // The report mode lists every officer's queries and accounts: the
    // administrator's report. Anyone else's profile switch is not taken, so
    // that his lists stay what his rights give him.
    g->ModeReport = SessionProfileNumber("ModeReport", "0");
    // The right is asked for only when the profile turns the mode on. Any answer but 1, a failure
    // code included, turns it off again.
    if (g->ModeReport != 0) {
        sql->SetProcCmd("IsDBA");
        if (sql->ExecProc() != 1) g->ModeReport = 0;
    }
    g->ShowBrowser = SessionProfileNumber("ShowBrowser", "1");
    g->FineReport = SessionProfileNumber("FineReport", "");
    g->NotShowInputFilter = SessionProfileNumber("NotShowInputFilter", "0");
    const long interval = SessionProfileNumber("IntervalDay", "0");
    // The interval counts only while the input filter is not shown: IntervalDay 7 gives 7 with
    // NotShowInputFilter 1, and 0 with NotShowInputFilter 0.
    g->IntervalDay = g->NotShowInputFilter ? interval : 0;
    g->Options = SessionProfileNumber("Option6", "0");
    if (SessionProfileNumber("PopupTimeEnable", "1") != 0) g->Options |= kOptionPopupTime;
    long loaded = 1;
    // Both dictionaries are tried even if the first fails, and loaded keeps the first failure. If
    // the currencies answer -3 and the banks -7, both are shown, dictionaries receives -3 and the
    // call still returns 1.
    if ((rc = CCurrencyDictionary::InitDictionary(sql)) != 1) {
        ShowError(*sql, rc);
        loaded = rc;
    }
    if ((rc = CBankDict::InitDictionary(sql)) != 1) {
        ShowError(*sql, rc);
        if (loaded == 1) loaded = rc;
    }
    if (dictionaries) *dictionaries = loaded;
    return 1;
}

// The answer rests on the rows fetched, not on the procedure's return value: an error is shown,
// but a row already read still counts as found. When no row comes, out is left untouched; when
// several come, the last one wins.
int SelectNativeByIban(const char* iban, const char* mode, long currency, sIBANNative& out,
                       MarvoSql* connection) {
    if (!iban || !mode) return 0;
    MarvoSql* sql = connection ? connection : MainConnection;
    if (!sql) return 0;
    char ibanText[251] = {};
    // At most 250 characters are copied; the zeroed array supplies the end that strncpy leaves out
    // for longer text.
    std::strncpy(ibanText, iban, sizeof ibanText - 1);
    long cur = currency < 1 ? 0 : currency;
    sql->SetProcCmd("OrnAccountSelectByIBAN");
    sql->SetParam("@IBAN", ibanText);
    sql->SetParam("@Currency", &cur);
    long n[17] = {};
    char t10[51] = {}, t11[51] = {}, t12[251] = {}, account[29] = {};
    int rows = 0;
    if (sql->Send())
        while (sql->Exec())
            if (sql->ResType == CS_ROW_RESULT) {
                sql->Flush();
                // The binds must follow the order of the 17 columns. The index in n is the
                // column's position from 0, so n[9] to n[11] and n[13] stay unused where text
                // columns stand. Columns whose values are not needed are bound too, to keep the
                // later ones in place.
                for (int i = 0; i < 9; ++i)
                    sql->Bind(&n[i]);
                sql->Bind(t10, 50);
                sql->Bind(t11, 50);
                sql->Bind(t12, 250);
                sql->Bind(&n[12]);
                sql->Bind(account, 28);
                sql->Bind(&n[14]);
                sql->Bind(&n[15]);
                sql->Bind(&n[16]);
                while (sql->Fetch()) {
                    ++rows;
                    out.lAccBalance = n[0];
                    out.lAccClient = n[1];
                    out.lAccKey = n[2];
                    out.lCurrency = n[4];
                    std::snprintf(out.szAccount, sizeof out.szAccount, "%s", account);
                    out.lBalance = n[14];
                    out.lClient = n[15];
                    out.lKey = n[16];
                }
            }
    long rc = sql->GetReturnValue();
    if (rc != 1) ShowError(*sql, rc);
    return rows > 0;
}

int SelectIbanById(long first, long second, MarvoSql* connection, char* buffer, unsigned length, long& out) {
    // A null connection ends the call here; MainConnection is not put in its place as in
    // SelectNativeByIban.
    if (first <= 0 || !connection) return 0;
    // Emptied before the query, so an account that is not found leaves an empty text and not the
    // buffer's former content.
    if (buffer && length) buffer[0] = 0;
    long balance = 0, isByb = -1;
    connection->SetProcCmd("OrnAccountSelect");
    connection->SetParam("@AccBalance", &balance);
    connection->SetParam("@AccClient", &first);
    connection->SetParam("@AccKey", &second);
    connection->SetParam("@IsBYB", &isByb);
    long n[5] = {}, open = 0, cur = 0;
    char t[4][251] = {}, iban[251] = {}, name[251] = {};
    int rows = 0;
    if (connection->Send())
        while (connection->Exec())
            if (connection->ResType == CS_ROW_RESULT) {
                connection->Flush();
                for (int i = 0; i < 4; ++i)
                    connection->Bind(&n[i]);
                for (auto& text : t)
                    connection->Bind(text, 250);
                connection->Bind(&open);
                connection->Bind(iban, 250);
                connection->Bind(&cur);
                connection->Bind(name, 250);
                while (connection->Fetch()) {
                    ++rows;
                    // A length of 29 takes up to 28 characters and the end in byte 28. Without a
                    // buffer the currency is still delivered through out.
                    if (buffer && length) {
                        std::strncpy(buffer, iban, length - 1);
                        buffer[length - 1] = 0;
                    }
                    out = cur;
                }
            }
    return rows > 0;
}

void InstallIbanSetup() {
    // GlobalData must be filled by now. Mode 0 leads to the option value 2 and the edit flag 32,
    // any other mode to 0 and 16, so the options and both edits follow the same mode.
    const long kind = GetGlobalData()->IbanMode;
    CString mask = IbanPrintMask();
    if (mask.IsEmpty()) mask = "XXXX XXXX XXXX XXXX XXXX XXXX XXXX";
    std::vector<sIBANFormat> formats{
        sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa", mask)};
    sIBANFormat native("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X");
    sIBANOptions options(kind == 0 ? 2 : 0, "BY", "");
    SETUP_IBANS setup(formats, options, native, SelectNativeByIban, SelectIbanById);
    const WORD flags = kind ? 16 : 32;
    const char* bank = GetPassport() ? "" : nullptr;
    IbanEdit::Setup("BY", bank, nullptr, "XX00", flags);
    IbanMaskEdit::Setup("BY", bank, nullptr, "XX00", flags);
}

// The officer of the connection's login, and whether the login is one of
// the installation's users' (the set-up's own connections are none of
// theirs); false when the database could not say.
static bool LoginOfficer(MarvoSql& connection, long& officer, long& known) {
    // Zeroed first, so a result without rows reads as a login that is not known and has no
    // officer. The fetch loop below has no body because Fetch itself writes into the bound
    // variables.
    officer = 0, known = 0;
    connection.SetProcCmd("OrnLoginOfficer");
    if (connection.Send())
        while (connection.Exec()) {
            if (connection.ResType != CS_ROW_RESULT) continue;
            connection.Flush();
            connection.Bind(&officer);
            connection.Bind(&known);
            while (connection.Fetch()) {
            }
        }
    return connection.GetReturnValue() == 1;
}

bool StartSession(MarvoSql& connection, long officer, CString& error) {
    // Done first because later steps read through MainConnection. It stays set when a later step
    // fails, which is why the caller must end the session on false.
    MainConnection = &connection;
    // A login the administrator made and gave no officer is nobody's: it
    // does not log on as another officer.
    long loginOfficer = 0, known = 0;
    if (!LoginOfficer(connection, loginOfficer, known)) {
        error = "Не удалось определить пользователя входа.";
        return false;
    }
    if (known && loginOfficer <= 0) {
        error = "Администратор не сделал этот вход пользователем.";
        return false;
    }
    // An officer given by the caller wins: 5 stays 5, while 0 with a login of officer 12 becomes
    // 12. With a login that is not known, 0 stays 0 and the officer read by ProcProgSelect is
    // kept.
    if (officer <= 0 && known) officer = loginOfficer;
    long dictionaries = 1;
    const long rc = FillSessionRecords(&connection, &dictionaries);
    if (rc != 1) {
        error.Format("Не удалось прочитать паспорт организации и настройки программы (код %ld).", rc);
        return false;
    }
    if (dictionaries != 1) {
        error.Format("Не удалось загрузить справочники банков и валют (код %ld).", dictionaries);
        return false;
    }
    if (officer > 0) {
        // The officer is the one of the logon, not the first one set up.
        GlobalData data = *GetGlobalData();
        // This must follow FillSessionRecords, which writes the officer of the program settings
        // into the same field.
        data.CurrOfficer = officer;
        SetGlobalData(data);
    }
    InstallIbanSetup();
    return true;
}
