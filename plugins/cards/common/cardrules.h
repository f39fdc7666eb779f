// The rules every corporate card request applies: which accounts may carry a
// card and how they are shown, the currency that follows the account, the
// card kinds a currency allows, the contract head a currency needs, the
// bank's RBS card numbers, the print cells of the paper forms and the
// parameter definitions' captions and lengths.
#pragma once
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "platform/win/cstring.h"
#include "plugrows.h"
#include "querytype.h"

class CComboBox;

namespace orn::cards {

// Which currencies an account list keeps in IBAN mode.
enum class CurrencyFilter {
    CardCurrencies, // 643, 840, 933, 978
    NoRouble,       // 840, 933, 978
    Any,            // every currency, in every mode
};

// The client's open card accounts (balance accounts 3000-3099), national
// accounts first, then by account, then by currency.
class CardAccounts {
public:
    CardAccounts() = default;
    CardAccounts(const CardAccounts&) = delete;
    CardAccounts& operator=(const CardAccounts&) = delete;
    ~CardAccounts() { Clear(); }

    // OrnAccountsList's result; the list is kept only when it is 1.
    long Load(CurrencyFilter filter = CurrencyFilter::CardCurrencies, long queryType = 0);
    void Clear();
    // The first entry of the account (without regard to case), or -1.
    int Find(const IBAN& account) const;
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const sAccountItem& operator[](size_t i) const { return *m_items[i]; }

private:
    std::vector<sAccountItem*> m_items; // owned
};

// An entry as the account combo box shows it: "%s (%s)" with the currency's
// ISO code in IBAN mode, else the account and " - рубли" or " - валюта".
CString AccountItemText(const sAccountItem& item);
// Fills the combo box, each item carrying the entry's index.
void FillAccountCombo(CComboBox& combo, const CardAccounts& accounts);
// The account's plain letters and digits.
CString PlainAccount(const IBAN& account);

// ---- currencies: the choice Val 0 EUR, 1 USD, 2 the national currency, 3 RUB

// The currency's numeric code (978 for any other choice).
long CurrencyOfVal(long val);
// The choice of a numeric code; -1 for a code with no choice.
int ValOfCurrency(long code);
// "EUR", "USD", the session's national ISO code or "RUB"; empty otherwise.
CString ValIso(long val);
// The session's national currency code and its ISO letters.
long NationalCurrency();
CString NationalIso();

// ---- card kinds: positions 0-3 of the four buttons, codes 0, 6, 7, 8

int CardKindCode(int position);
// The button of a stored code: 1, 2 (older kinds) and 6 are Visa Business; -1 for another.
int CardKindPosition(long code);
// Which of the four kinds the currency offers, and the position a selection
// moves to (rule of the form).
struct KindsOffered {
    bool enabled[4];
    int position;
};
KindsOffered CardKindsForCurrency(long val, int position);
// Whether the currency allows the kind; on false the message names the currency.
bool CardKindAllowed(long val, long code, CString& message);

// ---- contract numbers

// The contract head's rule by currency choice: an empty text passes; else the message.
CString ContractHeadError(long val, const CString& head);

// ---- RBS numbers

extern const char* const kRbsFormatMessage;
// A well-formed 31-character RBS number; with accepted ISO codes given, the
// currency of characters 24-26 must be one of them (an empty list tests the
// structure only).
bool IsValidRbs(const char* text, std::initializer_list<const char*> acceptedIso);

// ---- texts

// Whether every character of the text is one of the allowed.
bool OnlyChars(const char* text, const char* allowed);
extern const char* const kRussianLetters;
// The identification number's layout NNNNNNNCNNNCCN (digits N, capital Latin
// letters C); characters beyond a shorter text are not tested.
bool OwnNumLayout(const char* text);
// The month's name as the date's spelled layout gives it ("января").
CString MonthWord(const Date& date);

// ---- the query type's parameter definitions

// The caption of a definition, empty when there is none.
CString Caption(const sQueryType& type, const char* name);
// The maximum length of a definition (between the first "(" and ")"), -1 when none.
int MaxLength(const sQueryType& type, const char* name);
// The module's query-type record of the type, with its definitions loaded
// when they are still empty.
sQueryType& TypeRecord(long queryType);

// ---- table texts

// False when text follows the last "~" of a table text: a cell that never ended.
bool CellsEndWhole(const char* text);

// ---- print cells "P%d=%s~", numbered from 1 without gaps

class PrintCells {
public:
    void Add(const char* value);
    void Mark(bool marked) { Add(marked ? "X" : ""); }
    // One cell per character.
    void Chars(const CString& text);
    // Exactly count cells: the text's characters, empty past its end.
    void Fixed(const CString& text, int count);
    // Empty cells until written cells of a block of the given length reach it
    // (nothing for a length below 0).
    void FillTo(int length, int written);
    const CString& Text() const { return m_text; }
    int Count() const { return m_count; }

private:
    CString m_text;
    int m_count = 0;
};

} // namespace orn::cards
