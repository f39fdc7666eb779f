#include "recallaccounts.h"

#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/win/afx.h"

namespace recall {

void AccountList::Clear() {
    for (CAccountEntry* entry : items)
        delete entry;
    items.clear();
}

long LoadAccountsList(AccountList& list, bool national) {
    std::vector<sAccountItem*> all;
    const long rc = ::LoadAccountsList(all, 0, false);
    for (sAccountItem* item : all) {
        // Rouble recalls keep what is not a currency account, currency recalls
        // what is not a national one.
        const bool keep = national ? item->IsRub != 0 : item->IsRub != 1;
        if (keep)
            list.items.push_back(item);
        else
            delete item;
    }
    return rc;
}

void FillAccountCombo(CComboBox& combo, const AccountList& list) {
    combo.ResetContent();
    const bool iban = GetGlobalData()->IbanMode == 1;
    for (size_t i = 0; i < list.items.size(); ++i) {
        char printable[IBAN::PrintSize] = {};
        list.items[i]->Iban.Get(printable, sizeof printable, IBAN_PRINTABLE);
        CString line = printable;
        if (iban) {
            const char* iso = CCurrencyDictionary::GetISO(list.items[i]->Curr);
            line.AppendFormat(" (%s)", iso ? iso : "");
        }
        const int at = combo.AddString(line);
        if (at >= 0) combo.SetItemData(at, static_cast<DWORD_PTR>(i));
    }
}

void SelectAccount(CComboBox& combo, const AccountList& list, const IBAN& account, long national,
                   long currency) {
    int first = -1;
    for (int line = 0; line < combo.GetCount(); ++line) {
        const size_t i = static_cast<size_t>(combo.GetItemData(line));
        if (i >= list.items.size() || !(list.items[i]->Iban == account) || list.items[i]->IsRub != national)
            continue;
        if (currency <= 0 || list.items[i]->Curr == currency) {
            combo.SetCurSel(line);
            return;
        }
        if (first < 0) first = line;
    }
    combo.SetCurSel(first);
}

const CAccountEntry* SelectedAccount(CComboBox& combo, const AccountList& list) {
    const int line = combo.GetCurSel();
    if (line < 0) return nullptr;
    const size_t i = static_cast<size_t>(combo.GetItemData(line));
    return i < list.items.size() ? list.items[i] : nullptr;
}

} // namespace recall

bool FindAccountEntry(const IBAN& account, long national, const std::vector<CAccountEntry*>& list) {
    for (const CAccountEntry* entry : list)
        if (entry && entry->Iban == account && entry->IsRub == national) return true;
    return false;
}

bool FindAccountEntryByCurrency(const IBAN& account, long national, long currency,
                                const std::vector<CAccountEntry*>& list) {
    const bool iban = GetGlobalData()->IbanMode == 1;
    for (const CAccountEntry* entry : list)
        if (entry && entry->Iban == account && entry->IsRub == national && (!iban || entry->Curr == currency))
            return true;
    return false;
}
