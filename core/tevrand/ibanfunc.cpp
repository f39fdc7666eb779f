#include "ibanfunc.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "choiceanalytic.h"
#include "globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "showerror.h"

namespace {

void CopyBounded(char* dest, size_t size, const char* text) {
    if (!dest || size == 0) return;
    const size_t n = strnlen(text, size - 1);
    memcpy(dest, text, n);
    dest[n] = 0;
}

bool AllDigits(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// One row of OrnAccIBANSelectByAcc13.
struct AccIbanRow {
    char iban[51] = {};
    LONG balance = 0, client = 0, key = 0;
    LONG more1 = 0, more2 = 0, more3 = 0;
    LONG eighth = 0, ninth = 0;
};

// Runs the look-up and hands every row to the visitor; answers the return
// value after showing one other than 1.
template <typename Visit> long SelectByAcc13(const Account& account, MarvoSql* sql, Visit visit) {
    if (!sql) return -1;
    LONG balance = account.GetBalance();
    LONG client = account.GetClient();
    LONG key = account.GetKey();
    sql->SetProcCmd("OrnAccIBANSelectByAcc13");
    sql->SetParam("@AccBalance", &balance);
    sql->SetParam("@AccClient", &client);
    sql->SetParam("@AccKey", &key);
    if (sql->Send()) {
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            AccIbanRow row;
            sql->Flush();
            sql->Bind(row.iban, sizeof(row.iban) - 1);
            sql->Bind(&row.balance);
            sql->Bind(&row.client);
            sql->Bind(&row.key);
            sql->Bind(&row.more1);
            sql->Bind(&row.more2);
            sql->Bind(&row.more3);
            sql->Bind(&row.eighth);
            sql->Bind(&row.ninth);
            while (sql->Fetch())
                visit(row);
        }
    }
    const long rc = sql->GetReturnValue();
    if (rc != 1) ShowError(*sql, rc);
    return rc;
}

// The currency looked up last and its quantity; main thread only.
long g_lastCurrency = 0;
double g_lastQuantity = 1.0;

} // namespace

int CIBANFunc::SelectIBANByID(long id, char* buffer, unsigned size, long& number, MarvoSql* connection,
                              long second) {
    if (buffer && size > 0) buffer[0] = 0;
    if (id <= 0 || !connection) return 0;
    LONG balance = 0;
    LONG client = static_cast<LONG>(id);
    LONG key = static_cast<LONG>(second);
    LONG isBYB = -1;
    connection->SetProcCmd("OrnAccountSelect");
    connection->SetParam("@AccBalance", &balance);
    connection->SetParam("@AccClient", &client);
    connection->SetParam("@AccKey", &key);
    connection->SetParam("@IsBYB", &isBYB);
    if (!connection->Send()) return 0;
    int found = 0;
    while (connection->Exec()) {
        if (connection->ResType != CS_ROW_RESULT) continue;
        LONG unused[5] = {};
        char text50[3][51] = {};
        char text250[2][251] = {};
        char iban[251] = {};
        LONG out = 0;
        connection->Flush();
        for (int i = 0; i < 4; ++i)
            connection->Bind(&unused[i]);
        for (auto& t : text50)
            connection->Bind(t, 50);
        connection->Bind(text250[0], 250);
        connection->Bind(&unused[4]);
        connection->Bind(iban, 250);
        connection->Bind(&out);
        connection->Bind(text250[1], 250);
        while (connection->Fetch()) {
            found = 1;
            CopyBounded(buffer, size, iban);
            number = out;
        }
    }
    return found;
}

long CIBANFunc::GetIbanAccBy13Acc(const Account& account, std::vector<sIBANAcc>& list, MarvoSql* connection) {
    return SelectByAcc13(account, connection, [&](const AccIbanRow& row) {
        sIBANAcc acc;
        CopyBounded(acc.IBAN, sizeof(acc.IBAN), row.iban);
        acc.Value = row.eighth;
        acc.Client = row.client;
        acc.Key = row.key;
        list.push_back(acc);
    });
}

long CIBANFunc::GetIbanAccBy13Acc(const Account& account, long selector, IBAN& iban, MarvoSql* connection) {
    if (!connection) return -1;
    iban.Clear();
    return SelectByAcc13(account, connection, [&](const AccIbanRow& row) {
        if (row.eighth == selector) iban = IBAN(row.iban);
    });
}

eKindBankBic CIBANFunc::GetKindBankBIC(const CString& text) {
    const int length = text.GetLength();
    if (length == 3 && AllDigits(text)) return KIND_BANK_CODE;
    if (length == 9 && AllDigits(text)) return KIND_BANK_CODE9;
    if (length == 8 || length == 11) return KIND_BANK_BIC;
    return KIND_BANK_UNKNOWN;
}

int CIBANFunc::CheckIbanAccByDate(IBAN& iban, long bankCode) {
    if (GetGlobalData()->IbanMode == 1) {
        if (iban.IsNative()) return 0;
        return iban.IsValid(1) ? 1 : 0;
    }
    iban.SetNativeBank(bankCode % 1000);
    return iban.IsNative() && iban.IsValid(1) ? 1 : 0;
}

int Fin_CalculateQuantity(int currency, double x, double y, int resultCurrency, double& result,
                          MarvoSql* connection) {
    if (currency != g_lastCurrency) {
        sChoiceAnalytic analytic;
        analytic.AnalyticType = 4;
        analytic.AnalyticCode = currency;
        const long rc = analytic.Select(0, connection);
        if (rc != 1) return static_cast<int>(rc);
        g_lastQuantity = analytic.Quantity;
        g_lastCurrency = currency;
    }
    if (g_lastQuantity < 1.0) g_lastQuantity = 1.0;
    const double raw = y * x / g_lastQuantity;
    // Through "%f" and back, as the amounts have always been rounded here.
    char text[512];
    if (resultCurrency == 974) {
        snprintf(text, sizeof(text), "%f", raw + 0.5);
        result = floor(strtod(text, nullptr));
    } else {
        snprintf(text, sizeof(text), "%f", raw * 100 + 0.5);
        result = floor(strtod(text, nullptr)) * 0.01;
    }
    return 1;
}
