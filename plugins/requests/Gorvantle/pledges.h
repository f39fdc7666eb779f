// The records of the pledged-goods statement (query type 111) and what works
// on them without a window: the bank's answer to query 113 (its currency
// rates and pledge contracts), the contract rows of the statement's two
// tables with their parameter texts "_Table1" and "_Table2", and the
// pledged value of a table in national currency at the bank's rates.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"
#include "squery.h"

// One currency rate of the bank's answer: Course national units for Q units.
struct sCurrencyRate {
    long Code = 0;
    CString ISO;
    CString NameVal;
    double Q = 0;
    double Course = 0;
    Date Setup{0L};
};

// One pledge contract of the bank's answer.
struct sBankContract {
    long ContractID = 0;
    CString Number;
    Date DateDog{0L};
    double Value = 0;
    CString Currency; // ISO letters
};

// One row of the statement's tables (and of the correction dialog).
struct sContractRow {
    long ContractID = 0;
    CString Number;
    Date DateDog{0L};
    CString Pledgee;
    Money BaseValue{0.0};
    CString Currency; // "%d (%s) %s": code, letters, name
    CString Spell;    // the value on the report date in words
    Money ReportValue{0.0};
};

namespace gorvantle {

// The currency letters of a row's currency text: the three characters after
// its first "(", the first three characters when it has none.
CString IsoOf(const CString& currencyText);
// "%d (%s) %s" of the currency dictionary's currency of those letters; the
// empty text when the dictionary has none.
CString CurrencyText(const CString& iso);
// The amount in words in the currency of those letters.
CString SpellIn(const Money& amount, const CString& iso);
// The first rate of those letters, or null.
const sCurrencyRate* RateOf(const std::vector<sCurrencyRate>& rates, const CString& iso);

// Walks the items of a table text, each cut at "~" and then at its first
// "=" into key and value, up to the first item without "=".
void ForEachItem(const CString& text,
                 const std::function<void(const CString& key, const CString& value)>& each);
// Whether an item of a table text has an empty value.
bool HasEmptyValue(const CString& text);

// The table texts: kind 0 "_Table1" (the bank's contracts), kind 1 "_Table2"
// (the other creditors'). With denominated set, "BYR" is written as "BYN".
CString WriteTable(const std::vector<sContractRow>& rows, int kind, bool denominated);
// Appends the rows of a table text; a row is closed by its "PriceSpell" key.
// A value that does not read (a date, an amount) throws; a text that ends
// inside a row leaves that row out and answers false.
bool ReadTable(const CString& text, int kind, std::vector<sContractRow>& rows);

// The rows of the bank's contracts: value on the report date = the value,
// its words in the contract's currency.
std::vector<sContractRow> RowsOfContracts(const std::vector<sBankContract>& contracts);

// The value of a table's rows on the report date in national currency,
// value x Course / Q of each row's currency. A row whose currency has no
// rate names itself in missing (its number) and adds nothing.
Money PledgedValue(const std::vector<sContractRow>& rows, const std::vector<sCurrencyRate>& rates,
                   CString* missing);
// Whole units, halves upwards (floor(x + 0.5)).
Money WholeUnits(const Money& amount);

// The answer lines of query 113 read into rates and contracts (key "="
// value, leading blanks of the value dropped), each entry on its own: a rate
// closed by "Setup" without "Q" or "Course" is left out; a contract closed by
// "CurrDogovor" without "CostDogovor" refuses the answer (false, refused
// names the contract). A date or number that does not read throws.
bool ReadPledgeAnswer(const std::vector<std::string>& lines, std::vector<sCurrencyRate>& rates,
                      std::vector<sBankContract>& contracts, CString* refused);
// Of the answered queries 113, the one whose "Date01" is the report date
// with the latest answer date (the first of equal ones); null when none.
const CLIENT_SQUERY::sQuery* PickAnswered(const std::vector<CLIENT_SQUERY::sQuery>& queries,
                                          const Date& reportDate);

// Finds the answered query 113 of the report date and reads its answer;
// without one, offers a new query 113 through the journal's parameter form.
// False when the statement cannot open (the user was told why).
bool LoadPledgeContracts(std::vector<sCurrencyRate>& rates, std::vector<sBankContract>& contracts,
                         const Date& reportDate);

} // namespace gorvantle
