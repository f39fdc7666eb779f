// The open accounts list as the account choosers of the forms read it from
// the procedure OrnAccountsList (every client's open accounts of an officer).
#pragma once
#include <functional>

#include "platform/win/cstring.h"

class MarvoSql;

namespace orn::plug {

// One row: the rouble mark, the account's name, its IBAN text and currency.
struct OpenAccountRow {
    long rouble;
    const char* name;
    const char* iban;
    long currency;
};

// Sends the procedure for the officer (-1: every officer's accounts) and
// hands each row to take, in the order they come; the procedure's return
// value.
long ReadOpenAccounts(MarvoSql& sql, long officer, const std::function<void(const OpenAccountRow&)>& take);

} // namespace orn::plug

namespace orn::plug {

// The organisation's own account where a print names one and its document
// has none (the public key card, a letter): the bank's setting for it (code
// 2 of the bank settings) when it is open, else the first open rouble
// account on 3012, then 3013, then 3014, else the first of them; empty with
// none. A setting that is no account is logged under place and gives none.
CString OrganisationAccount(const char* place);

} // namespace orn::plug
