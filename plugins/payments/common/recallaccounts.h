// The client's accounts of a recall: the national ones for the rouble order
// recalls, the currency ones for the currency order recalls. An entry is the
// plug-in library's account item (account, national-currency flag, currency).
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/iban.h"
#include "pluginlib/plugrows.h"

class CComboBox;

using CAccountEntry = sAccountItem;

namespace recall {

// Owns its entries.
class AccountList {
public:
    AccountList() = default;
    AccountList(const AccountList&) = delete;
    AccountList& operator=(const AccountList&) = delete;
    ~AccountList() { Clear(); }
    void Clear();
    std::vector<CAccountEntry*> items;
};

// Every open account of the client (OrnAccountsList), of the national
// currency only (national) or of foreign currencies only, ordered national
// first, then by account, then by currency. Answers the procedure's result.
long LoadAccountsList(AccountList& list, bool national);

} // namespace recall

// An entry with the account and exactly that national-currency flag.
bool FindAccountEntry(const IBAN& account, long national, const std::vector<CAccountEntry*>& list);
// The same, and in IBAN mode also the currency (an IBAN is tied to one).
bool FindAccountEntryByCurrency(const IBAN& account, long national, long currency,
                                const std::vector<CAccountEntry*>& list);

namespace recall {

// The combo's lines: each account in its print form, in IBAN mode followed by
// " (ISO)"; a line's data is its index in the list.
void FillAccountCombo(CComboBox& combo, const AccountList& list);
// Selects the first line whose account is the given one with the flag;
// nothing when there is none.
// In IBAN mode one account has a line per currency: a currency above 0 selects its line, the
// account's first line when it has none of that currency.
void SelectAccount(CComboBox& combo, const AccountList& list, const IBAN& account, long national,
                   long currency = 0);
// The entry of the selected line, or null.
const CAccountEntry* SelectedAccount(CComboBox& combo, const AccountList& list);

} // namespace recall
