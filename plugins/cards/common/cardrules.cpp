/*
 * Turns account data, currency codes and card kinds into what the card forms show and what the
 * checks accept. The currency choice val (0 to 3) ties the tables together: ValOfCurrency derives
 * it from a numeric code, and the card-kind, contract and ISO functions branch on it. CardAccounts
 * must be loaded before it can be searched or put in a combo box. The account filter, the item
 * texts and the national currency depend on the session's global data, so their results follow the
 * session.
 */
#include "cardrules.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"

namespace orn::cards {

// ---- card accounts

long CardAccounts::Load(CurrencyFilter filter, long queryType) {
    Clear();
    std::vector<sAccountItem*> all;
    const long rc = LoadAccountsList(all, queryType, false);
    const bool iban = GetGlobalData()->IbanMode == 1;
    // Each loaded item ends in one place: m_items, which then owns it, or delete. With rc other
    // than 1 all are deleted, so the list stays empty even if some items arrived.
    for (sAccountItem* item : all) {
        const long c = item->Curr;
        // Integer division tests the whole range at once: balance account 3014 gives 30 and stays,
        // 3100 gives 31 and goes.
        bool keep = item->Iban.GetBalance() / 100 == 30;
        // Currencies are tested in IBAN mode alone; in the other mode the filter has no effect.
        if (keep && iban && filter != CurrencyFilter::Any)
            keep = c == 840 || c == 933 || c == 978 || (c == 643 && filter == CurrencyFilter::CardCurrencies);
        if (keep && rc == 1)
            m_items.push_back(item);
        else
            delete item;
    }
    return rc;
}

void CardAccounts::Clear() {
    for (sAccountItem* item : m_items)
        delete item;
    m_items.clear();
}

int CardAccounts::Find(const IBAN& account) const {
    // Leaves before the search, so an empty account cannot match an entry whose Iban is empty too.
    if (account.IsEmpty()) return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->Iban == account) return static_cast<int>(i);
    return -1;
}

CString PlainAccount(const IBAN& account) {
    char text[64] = {};
    account.Get(text, sizeof text, 0);
    return text;
}

CString AccountItemText(const sAccountItem& item) {
    CString text;
    if (GetGlobalData()->IbanMode == 1) {
        const char* iso = CCurrencyDictionary::GetISO(item.Curr);
        text.Format("%s (%s)", PlainAccount(item.Iban).GetString(), iso ? iso : "");
    } else {
        text.Format("%s%s", PlainAccount(item.Iban).GetString(), item.IsRub == 1 ? " - рубли" : " - валюта");
    }
    return text;
}

void FillAccountCombo(CComboBox& combo, const CardAccounts& accounts) {
    combo.ResetContent();
    // The index is stored at the position AddString returns, so even a sorted box leads back to
    // the right entry. The indexes hold until accounts is loaded again or cleared.
    for (size_t i = 0; i < accounts.size(); ++i)
        combo.SetItemData(combo.AddString(AccountItemText(accounts[i])), static_cast<DWORD_PTR>(i));
}

// ---- currencies

long NationalCurrency() {
    // A session code of 0 counts as not set and falls back to 933, as NationalIso falls back to
    // BYN.
    const long code = GetGlobalData()->NatCurrency;
    return code ? code : 933;
}

CString NationalIso() {
    const char* iso = GetGlobalData()->NatCurrencyISO;
    return *iso ? CString(iso) : CString("BYN");
}

long CurrencyOfVal(long val) {
    switch (val) {
    case 1:
        return 840;
    case 2:
        return NationalCurrency();
    case 3:
        return 643;
    default:
        return 978;
    }
}

int ValOfCurrency(long code) {
    switch (code) {
    case 643:
        return 3;
    case 840:
        return 1;
    // Both codes lead to choice 2, but CurrencyOfVal(2) returns the session's code: with 933 in
    // the session, 974 becomes 2 and then 933.
    case 933:
    case 974:
        return 2;
    case 978:
        return 0;
    default:
        return -1;
    }
}

CString ValIso(long val) {
    switch (val) {
    case 0:
        return "EUR";
    case 1:
        return "USD";
    case 2:
        return NationalIso();
    case 3:
        return "RUB";
    default:
        return "";
    }
}

// ---- card kinds

int CardKindCode(int position) {
    static const int codes[4] = {0, 6, 7, 8};
    return position >= 0 && position < 4 ? codes[position] : -1;
}

int CardKindPosition(long code) {
    switch (code) {
    case 0:
        return 0;
    // CardKindCode(1) gives 6, so a stored 2 that passes through its position comes back as 6.
    case 1:
    case 2:
    case 6:
        return 1;
    case 7:
        return 2;
    case 8:
        return 3;
    default:
        return -1;
    }
}

// A position whose kind is switched off moves to an enabled one; other values, -1 included, stay.
// For val 3, position 3 becomes 1 (code 6); for val 1 it becomes 0.
KindsOffered CardKindsForCurrency(long val, int position) {
    KindsOffered k{{true, true, true, true}, position};
    switch (val) {
    case 0:
    case 2:
        k.enabled[0] = false;
        if (position == 0) k.position = 1;
        break;
    case 1:
        k.enabled[3] = false;
        if (position == 3) k.position = 0;
        break;
    case 3:
        k.enabled[0] = k.enabled[3] = false;
        if (position == 0 || position == 3) k.position = 1;
        break;
    default:
        break;
    }
    return k;
}

// Lists the codes behind the positions that CardKindsForCurrency leaves enabled, so the two must
// change together: for val 3, positions 1 and 2 are codes 6 and 7.
bool CardKindAllowed(long val, long code, CString& message) {
    bool allowed = true;
    switch (val) {
    case 0:
    case 2:
        allowed = code == 6 || code == 7 || code == 8;
        break;
    case 1:
        allowed = code == 0 || code == 6 || code == 7;
        break;
    case 3:
        allowed = code == 6 || code == 7;
        break;
    default:
        break;
    }
    if (!allowed) message.Format("Для валюты %s указан неверный тип карточки.", ValIso(val).GetString());
    return allowed;
}

// ---- contracts

CString ContractHeadError(long val, const CString& head) {
    // Val 3 and unknown choices have no rule, while an empty head is refused for 0, 1 and 2.
    if ((val == 0 || val == 1) && head != "516")
        return "Номер контракта в валюте EUR или USD должен начинаться на 516";
    if (val == 2 && head != "900") return "Номер контракта в белорусских рублях должен начинаться на 900";
    return "";
}

// ---- RBS numbers

const char* const kRbsFormatMessage =
    "Неверный формат номера RBS.\r\nДлина номера RBS должна быть 31 знак.\r\nСостоять из прописных латинских "
    "символов [A-Z] и цифр [0-9].\r\nФормат: 00KVOMAAAAAAAAAAAAA0000AAA00000";

namespace {

bool Digit(char c) {
    return c >= '0' && c <= '9';
}
bool DigitOrCapital(char c) {
    return Digit(c) || (c >= 'A' && c <= 'Z');
}

} // namespace

bool IsValidRbs(const char* text, std::initializer_list<const char*> acceptedIso) {
    const std::string s = text ? text : "";
    // The length comes first because the later tests index up to 30, and compare throws for a
    // start beyond the end.
    if (s.size() != 31 || s.compare(2, 4, "KVOM") != 0 || s.compare(19, 4, "0000") != 0) return false;
    for (size_t i : {0, 1, 26, 27, 28, 29, 30})
        if (!Digit(s[i])) return false;
    for (size_t i = 6; i < 20; ++i)
        if (!DigitOrCapital(s[i])) return false;
    for (size_t i = 23; i < 26; ++i)
        if (!DigitOrCapital(s[i])) return false;
    if (acceptedIso.size() == 0) return true;
    // Indexes 23 to 25 hold the currency: 12KVOM1234567890ABC000093312345 gives 933. Letters are
    // legal there, and atol turns "ABC" into 0.
    const char* iso = CCurrencyDictionary::GetISO(std::atol(s.substr(23, 3).c_str()));
    if (!iso || !*iso) return false;
    for (const char* accepted : acceptedIso)
        if (!std::strcmp(iso, accepted)) return true;
    return false;
}

// ---- texts

const char* const kRussianLetters =
    "АБВГДЕЁЖЗИКЛМНОПРСТУФХЦЧЩШЭЮЯЫЪЬЙйцукенгшщзхъфывапролджэячсмитьбюё-'";

bool OnlyChars(const char* text, const char* allowed) {
    for (const char* p = text ? text : ""; *p; ++p)
        if (!std::strchr(allowed, *p)) return false;
    return true;
}

bool OwnNumLayout(const char* text) {
    static const char layout[] = "NNNNNNNCNNNCCN";
    const std::string s = text ? text : "";
    // Tests stop at the shorter of text and layout, so length is the caller's matter: "1234567A"
    // passes, "12345678" fails at index 7.
    for (size_t i = 0; i < s.size() && i < 14; ++i)
        if (layout[i] == 'N' ? !Digit(s[i]) : !(s[i] >= 'A' && s[i] <= 'Z')) return false;
    return true;
}

CString MonthWord(const Date& date) {
    char text[64] = {};
    date.ToStr(text, sizeof text, DATE_SPELL);
    const std::string s = text;
    const size_t first = s.find(' ');
    if (first == std::string::npos) return "";
    const size_t second = s.find(' ', first + 1);
    // Takes the word between the first two spaces, or everything after the first when there is no
    // second.
    return s.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1).c_str();
}

// ---- definitions

CString Caption(const sQueryType& type, const char* name) {
    for (const sQueryTypeParam& p : type.Params)
        if (!std::strcmp(p.IdParam, name)) return p.NameParam;
    return "";
}

int MaxLength(const sQueryType& type, const char* name) {
    for (const sQueryTypeParam& p : type.Params) {
        // Definitions with another Direction are passed over even when the name matches. A Type
        // ending in "(10,2)" gives 10, as atoi stops at the comma.
        if (std::strcmp(p.IdParam, name) != 0 || p.Direction != 0) continue;
        const char* open = std::strchr(p.Type, '(');
        if (!open || !std::strchr(open, ')')) return -1;
        return std::atoi(open + 1);
    }
    return -1;
}

// One static record serves all callers: a call with another type overwrites what an earlier
// reference shows.
sQueryType& TypeRecord(long queryType) {
    static sQueryType record;
    if (record.QueryType != queryType) {
        record = sQueryType();
        record.QueryType = queryType;
    }
    // Empty Params trigger the load again, so a load that brought no definitions is repeated on
    // the next call.
    if (record.Params.empty()) {
        record.Load(MainConnection);
        record.LoadParams(0, MainConnection, 1);
    }
    return record;
}

// ---- table texts

bool CellsEndWhole(const char* text) {
    const std::string all = text ? text : "";
    const size_t last = all.rfind('~');
    // "a~b~" is whole and "a~b" is not; without any "~" just the empty text passes.
    return last == std::string::npos ? all.empty() : last + 1 == all.size();
}

// ---- print cells

void PrintCells::Add(const char* value) {
    CString cell;
    // The counter rises before it is printed, so the first cell "A" becomes "P1=A~". Null gives an
    // empty cell that still takes a number.
    cell.Format("P%d=%s~", ++m_count, value ? value : "");
    m_text += cell;
}

void PrintCells::Chars(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c[2] = {text[i], 0};
        Add(c);
    }
}

void PrintCells::Fixed(const CString& text, int count) {
    for (int i = 0; i < count; ++i) {
        // Past the end the character is 0, which Add sees as an empty text: "AB" with count 4
        // gives A, B and two empty cells. Longer text is cut.
        const char c[2] = {i < text.GetLength() ? text[i] : '\0', 0};
        Add(c);
    }
}

void PrintCells::FillTo(int length, int written) {
    for (int i = written; i < length; ++i)
        Add("");
}

} // namespace orn::cards
