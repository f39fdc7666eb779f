#include "bankquery.h"

namespace orn::plug {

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
    if (text.SpanIncluding("0") == text) return account == 0 ? kBankQueryOk : kNotClientAccount;
    // The block names an account whole: its 13 digits and nothing after them
    // (an account text read as any other would leave a tail unread), and it is
    // the account stored (or the document is stored on none).
    constexpr int kAccountDigits = 13;
    if (text.GetLength() != kAccountDigits || text.SpanIncluding("0123456789") != text)
        return kNotClientAccount;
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
