/*
 * Holds the key and column logic of a stored order: Compare and GetData work by key,
 * CompareByColumns and ColumnText by grid column. TextOfKey turns a key into the item's own string
 * for the current form, and the column methods reach it with column - 1 in the beneficiary form.
 * The currency form has its own column switches, because its currency column has no key. The
 * amount never comes from TextOfKey, so each method handles it before asking for a text.
 */
#include "acclist.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/carbonel/date.h"
#include "platform/grid/style.h"
#include "sortchain.h"

IMPLEMENT_DYNAMIC(CAccList, CICompareClass)

namespace {

// Amounts at two decimals, as their "%030.2f" texts compare.
int CompareAmounts(const Money& a, const Money& b) {
    // Rounding to whole hundredths first makes 1.231 and 1.234 equal (both 123), so amounts that
    // look the same sort as the same.
    const long long x = std::llround(a.ToDouble() * 100), y = std::llround(b.ToDouble() * 100);
    return x < y ? -1 : x > y ? 1 : 0;
}

Date ReadDate(const std::string& text) {
    try {
        return Date(text.c_str(), DATE_DDMMYYYY);
    } catch (...) {
        // A text the Date constructor throws on becomes day 0 instead of ending the sort with an
        // exception.
        return Date(0L);
    }
}

// The time decides only between two values of the same day.
int CompareDates(const std::string& a, const std::string& b) {
    const Date x = ReadDate(a), y = ReadDate(b);
    if (x.ToLong() != y.ToLong()) return x.ToLong() < y.ToLong() ? -1 : 1;
    if (x.TimeToLong() != y.TimeToLong()) return x.TimeToLong() < y.TimeToLong() ? -1 : 1;
    return 0;
}

std::string AmountText(const Money& amount) {
    char buffer[64] = {};
    amount.ToStr(buffer);
    return buffer;
}

} // namespace

// Points into this item, so the result is valid only while the item lives and its string is
// unchanged. Null means the key has no text in this form: key 2 in both forms, keys from 5 up in
// the currency form.
const std::string* CAccList::TextOfKey(int key) const {
    switch (key) {
    case 0:
        return &Number;
    case 1:
        return &Account;
    case 3:
        return &DateText;
    default:
        break;
    }
    if (m_form == kCurrencyForm) return key == 4 ? &Status : nullptr;
    switch (key) {
    case 4:
        return &ReceiverName;
    case 5:
        return &ReceiverAcc;
    case 6:
        return &ReceiverBank;
    case 7:
        return &ReceiverBankName;
    case 8:
        return &Status;
    default:
        return nullptr;
    }
}

int CAccList::Compare(int key, CICompareClass* other) {
    if (!other) return 0;
    if (key == 2) {
        Money amount;
        // The other item is read through its virtual GetData, so it need not be a CAccList.
        other->GetData(2, &amount);
        return CompareAmounts(Amount, amount);
    }
    const std::string* own = TextOfKey(key);
    if (!own) return 0;
    std::vector<char> buffer(65536);
    other->GetData(key, buffer.data(), static_cast<int>(buffer.size()));
    return CompareBytes(own->c_str(), buffer.data());
}

int CAccList::GetData(int key, char* buffer, int size) {
    if (!buffer || size <= 0) return 1;
    const std::string* text = TextOfKey(key);
    std::snprintf(buffer, static_cast<size_t>(size), "%s", text ? text->c_str() : "");
    return 1;
}

int CAccList::GetData(int key, Money* value) {
    if (value) *value = key == 2 ? Amount : Money();
    return 1;
}

// The columns are sort keys in order of priority: with {4, 3} in the beneficiary form dates decide
// and amounts break ties. A column unknown to the form leaves rc at 0 and the next one is tried.
// Both items must have the same form, as only this item's is looked at.
int CAccList::CompareByColumns(const CAccList& other, const std::vector<int>& columns) const {
    for (int column : columns) {
        int rc = 0;
        if (m_form == kCurrencyForm) {
            switch (column) {
            case 1:
                rc = CompareBytes(Number.c_str(), other.Number.c_str());
                break;
            case 2:
                rc = CompareBytes(Account.c_str(), other.Account.c_str());
                break;
            case 3:
                rc = CompareAmounts(Amount, other.Amount);
                break;
            case 4: {
                // Compared as numbers, 98 comes before 643; byte order would put 643 first.
                const long a = std::atol(Currency.c_str()), b = std::atol(other.Currency.c_str());
                rc = a < b ? -1 : a > b ? 1 : 0;
                break;
            }
            case 5:
                rc = CompareDates(DateText, other.DateText);
                break;
            case 6:
                rc = CompareBytes(Status.c_str(), other.Status.c_str());
                break;
            default:
                break;
            }
        } else if (column == 3) {
            rc = CompareAmounts(Amount, other.Amount);
        } else if (column == 4) {
            rc = CompareDates(DateText, other.DateText);
        } else if (column >= 1 && column <= 9) {
            // Column 3 was taken above, so key 2 can't arrive here and TextOfKey gives a string
            // for each remaining column of this form.
            rc = CompareBytes(TextOfKey(column - 1)->c_str(), other.TextOfKey(column - 1)->c_str());
        }
        if (rc != 0) return rc;
    }
    return 0;
}

std::string CAccList::ColumnText(int column) const {
    if (column == 3) return AmountText(Amount);
    if (m_form == kCurrencyForm) {
        switch (column) {
        case 1:
            return Number;
        case 2:
            return Account;
        case 4:
            return Currency;
        case 5:
            return DateText;
        case 6:
            return Status;
        default:
            return {};
        }
    }
    if (column == 4) return DateText;
    // Column 5 gives key 4, the beneficiary name; a column outside 1 to 9 must not reach TextOfKey
    // and ends as an empty text.
    const std::string* text = column >= 1 && column <= 9 ? TextOfKey(column - 1) : nullptr;
    return text ? *text : std::string();
}

// Title cells return early, so their read-only state is left as the caller had it.
void StyleAccListCell(CGXStyle& style, bool title, unsigned align) {
    if (title) {
        style.SetHorizontalAlignment(DT_CENTER);
        style.SetFont(CGXFont().SetBold(FALSE));
        return;
    }
    style.SetReadOnly(TRUE);
    style.SetHorizontalAlignment(align ? align : DT_RIGHT);
}
