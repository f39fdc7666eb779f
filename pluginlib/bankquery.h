// The one rule for a query the bank makes in the client's database (a
// message whose subject names no query of the client's, opened by a request
// block): the mail engine, the answer store and the message plug-ins all ask
// it before they store anything of the block.
#pragma once
#include "core/carbonel/account.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/cstring.h"

namespace orn::plug {

// Whether the account is one of the client's (OrnAccountSelect finds it for
// the user): a national account by its three parts, one in IBAN form (no
// balance part) by its client number and key digit.
bool IsClientAccount(MarvoSql& sql, const Account& account);

// Whether one of the client's accounts has the IBAN (OrnAccountSelectByIBAN).
bool IsClientIban(MarvoSql& sql, const CString& iban);

// Whether the bank's block may be stored: kBankQueryOk; kOtherType when it
// names another type than the one whose answer code the message came under
// (messageType); kNotClientAccount for an account the client does not hold
// (by its parts, or by the IBAN the block named, when it named one).
enum BankQueryFault { kBankQueryOk = 0, kOtherType = 1, kNotClientAccount = 2 };
BankQueryFault CheckBankQuery(long blockType, long messageType, const Account& account, MarvoSql& sql,
                              const CString& iban = CString());
// The same, as the reason the engine and the answer store give (empty when it may be stored).
CString RefuseBankQuery(long blockType, long messageType, const Account& account, MarvoSql& sql,
                        const CString& iban = CString());

} // namespace orn::plug
