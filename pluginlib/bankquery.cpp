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

bool IsClientIban(MarvoSql& sql, const CString& iban) {
    CString text = iban;
    text.Trim();
    if (text.IsEmpty()) return false;
    long currency = 0;
    sql.SetProcCmd("OrnAccountSelectByIBAN");
    sql.SetParam("@IBAN", text.GetString());
    sql.SetParam("@Currency", &currency);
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
                              const CString& iban) {
    if (blockType != messageType) return kOtherType;
    return IsClientAccount(sql, account) || IsClientIban(sql, iban) ? kBankQueryOk : kNotClientAccount;
}

CString RefuseBankQuery(long blockType, long messageType, const Account& account, MarvoSql& sql,
                        const CString& iban) {
    CString reason;
    switch (CheckBankQuery(blockType, messageType, account, sql, iban)) {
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
