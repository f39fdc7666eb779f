// The IBAN configuration of the process: the formats, the look-ups of the
// national account behind an IBAN and back, and the defaults of the IBAN fields
// of the modules the agent loads.
#include <cstring>
#include <vector>

#include "application.h"
#include "controls/plovent/ibanedit.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"

namespace {

// The print mask of IBANs kept in the analytic dictionary (type 810, code 30).
CString PrintMask() {
    // Without a connection the mask stays empty, and InstallIbanSetup then puts its built-in one
    // in its place.
    if (!MainConnection) return "";
    MarvoSql& sql = *MainConnection;
    sql.SetLangCmd("SELECT AnalyticName FROM AnalyticCodes WHERE AnalyticType = 810 AND AnalyticCode = 30 "
                   "AND Task = 0");
    char mask[72] = {};
    if (sql.Send())
        while (sql.Exec())
            if (sql.ResType == CS_ROW_RESULT) {
                sql.Flush();
                sql.Bind(mask, 71);
                // The body is empty because each fetch fills the bound buffer itself. With several
                // rows the last one stays, and with none the zeroed buffer gives an empty string.
                while (sql.Fetch()) {
                }
            }
    return mask;
}

} // namespace

// Answers 1 when at least one row came. With no row, out is left as the caller passed it, so the
// answer must be checked before out is read.
int SelectNativeByIban(const char* iban, const char* mode, long currency, sIBANNative& out,
                       MarvoSql* connection) {
    if (!iban || !mode) return 0;
    MarvoSql* sql = connection ? connection : MainConnection;
    if (!sql) return 0;
    // The zeroed buffer is one byte longer than the copy, so an IBAN over 250 characters is cut
    // there and still ends in a null.
    char ibanText[251] = {};
    std::strncpy(ibanText, iban, sizeof ibanText - 1);
    // Anything below 1 goes to the procedure as 0: -1 becomes 0, while 933 stays 933.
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
                // Binds follow the column order, and an index in n is the column's zero-based
                // position: nine numbers fill n[0] to n[8], three texts take 9 to 11, the account
                // takes 13. Dropping a bind that looks idle would shift all later columns.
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
                    std::strncpy(out.szAccount, account, sizeof out.szAccount - 1);
                    out.lBalance = n[14];
                    out.lClient = n[15];
                    out.lKey = n[16];
                }
            }
    // The return value only decides whether an error is shown. The answer rests on the row count,
    // so a fetched row with a code other than 1 still gives 1.
    long rc = sql->GetReturnValue();
    if (rc != 1) ShowError(*sql, rc);
    return rows > 0;
}

// Unlike SelectNativeByIban, this has no fallback to MainConnection: a null connection or a first
// of 0 or less answers 0 before the buffer is touched. Past that check the buffer is emptied, so
// no row leaves an empty string and an unchanged out.
int SelectIbanById(long first, long second, MarvoSql* connection, char* buffer, unsigned length, long& out) {
    if (first <= 0 || !connection) return 0;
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
                // Only the IBAN and cur are used below; the other binds hold their columns'
                // places.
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
                    if (buffer && length) {
                        std::strncpy(buffer, iban, length - 1);
                        // strncpy adds no null when the text fills the space: with a length of 29,
                        // 28 characters are copied and the null goes into the last byte.
                        buffer[length - 1] = 0;
                    }
                    out = cur;
                }
            }
    return rows > 0;
}

// The global data must exist before this runs, and MainConnection must be open for the stored
// print mask to be found.
void InstallIbanSetup() {
    long kind = GetGlobalData()->IbanMode;
    CString mask = PrintMask();
    if (mask.IsEmpty()) mask = "XXXX XXXX XXXX XXXX XXXX XXXX XXXX";
    std::vector<sIBANFormat> formats{
        sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa", mask)};
    sIBANFormat native("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X");
    // The same kind picks both this option and the flags below: 0 gives 2 and 32, any other value
    // gives 0 and 16.
    sIBANOptions options(kind == 0 ? 2 : 0, "BY", "");
    SETUP_IBANS setup(formats, options, native, SelectNativeByIban, SelectIbanById);
    WORD flags = kind ? 16 : 32;
    IbanEdit::Setup("BY", "", nullptr, "XX00", flags);
    IbanMaskEdit::Setup("BY", "", nullptr, "XX00", flags);
}
