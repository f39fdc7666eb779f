// The open accounts list as the account choosers of the forms read it from
// the procedure OrnAccountsList (every client's open accounts of an officer).
#pragma once
#include <functional>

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
