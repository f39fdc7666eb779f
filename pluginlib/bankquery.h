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

// Whether the bank's block may be stored: kBankQueryOk; kOtherType when it
// names another type than the one whose answer code the message came under
// (messageType); kNotClientAccount for an account the client does not hold.
// The account is the client's when it came from the IBAN look-up
// (ibanLookedUp), which finds the client's own accounts only; else, where
// the block's account text is given (named), when that text is the account
// whole, in either layout an account text is read in ("3012 12345678 9",
// "3012123456789"), nothing after it, and one of his; else when its parts
// are one of his accounts'. A named text of zeros only names no account: the
// document is the client's as a whole.
enum BankQueryFault { kBankQueryOk = 0, kOtherType = 1, kNotClientAccount = 2 };
BankQueryFault CheckBankQuery(long blockType, long messageType, const Account& account, MarvoSql& sql,
                              const CString& named = CString(), bool ibanLookedUp = false);
// The same, as the reason the engine and the answer store give (empty when it may be stored).
CString RefuseBankQuery(long blockType, long messageType, const Account& account, MarvoSql& sql,
                        const CString& named = CString(), bool ibanLookedUp = false);

} // namespace orn::plug
