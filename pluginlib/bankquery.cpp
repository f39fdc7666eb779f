#include "bankquery.h"

#include "core/carbonel/asciichars.h"

namespace orn::plug {

namespace {

// Where the reading of an account text ends, as an account text is read:
// three numbers apart ("%lu %lu %lu") where they are an account, else the
// widths 4, 8 and 1 ("%4lu%8lu%1lu"), blanks before each number skipped;
// -1 where neither reads an account.
int AccountTextEnd(const char* text) {
    static constexpr int kApart[3] = {0, 0, 0}, kFixed[3] = {4, 8, 1};
    static constexpr unsigned long long kLimit[3] = {9999, 99999999, 9};
    for (const int* widths : {kApart, kFixed}) {
        const char* p = text;
        bool account = true;
        for (int i = 0; i < 3 && account; ++i) {
            while (orn::ascii::IsSpace(*p))
                ++p;
            unsigned long long value = 0;
            account = orn::ascii::IsDigit(*p);
            for (int n = 0; orn::ascii::IsDigit(*p) && (widths[i] == 0 || n < widths[i]); ++p, ++n)
                if (value <= kLimit[i]) value = value * 10 + static_cast<unsigned>(*p - '0');
            account = account && value <= kLimit[i];
        }
        if (account) return static_cast<int>(p - text);
    }
    return -1;
}

} // namespace

bool IsClientAccount(MarvoSql& sql, const Account& account) {
    long balance = account.GetBalance(), client = account.GetClient(), key = account.GetKey();
    long isByb = balance == 0 ? -1 : 0;
    if (client <= 0) return false;
    sql.SetProcCmd("OrnAccountSelect");
    sql.SetParam("@AccBalance", &balance);
    sql.SetParam("@AccClient", &client);
    sql.SetParam("@AccKey", &key);
    sql.SetParam("@IsBYB", &isByb);
    bool found = false;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            long first = 0;
            sql.Flush();
            sql.Bind(&first);
            while (sql.Fetch())
                found = true;
        }
    return found;
}

BankQueryFault CheckBankQuery(long blockType, long messageType, const Account& account, MarvoSql& sql,
                              const CString& named, bool ibanLookedUp) {
    if (blockType != messageType) return kOtherType;
    // The look-up of the client's IBANs finds his own accounts only, by the whole text.
    if (ibanLookedUp) return kBankQueryOk;
    CString text = named;
    text.Trim();
    if (text.IsEmpty()) return IsClientAccount(sql, account) ? kBankQueryOk : kNotClientAccount;
    // Zeros only: the document is the client's as a whole, on no account.
    if (text.SpanIncluding("0 \t") == text) return account == 0 ? kBankQueryOk : kNotClientAccount;
    // The block names an account whole, in either layout an account text is
    // read in, and nothing after it (read as any other account text, a tail
    // would stay unread); and it is the account stored (or the document is
    // stored on none).
    if (AccountTextEnd(text.GetString()) != text.GetLength()) return kNotClientAccount;
    const Account whole(text.GetString());
    return whole != 0 && (whole == account || account == 0) && IsClientAccount(sql, whole)
               ? kBankQueryOk
               : kNotClientAccount;
}

CString RefuseBankQuery(long blockType, long messageType, const Account& account, MarvoSql& sql,
                        const CString& named, bool ibanLookedUp) {
    CString reason;
    switch (CheckBankQuery(blockType, messageType, account, sql, named, ibanLookedUp)) {
    case kOtherType:
        reason.Format("блок запроса банка называет тип %ld, а ответ пришел для типа %ld", blockType,
                      messageType);
        break;
    case kNotClientAccount:
        reason = "блок запроса банка называет счет, которого нет у клиента";
        break;
    case kBankQueryOk:
        break;
    }
    return reason;
}

} // namespace orn::plug
