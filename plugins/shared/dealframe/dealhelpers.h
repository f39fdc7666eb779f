// What the currency-deal applications share without a window: the next
// application number, the settlement date, decimal and bank texts, amount
// comparisons and multiples, account validity.
#pragma once
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "platform/win/cstring.h"

namespace currency {

// The last number used for the type ("GetNPlt") plus 1, written "%.0lf"; a
// failure is shown and numbering goes on from 0.
CString GetNextNumber(long queryType);

// The working day that lies the given number of working days after the date
// ("CalendarGetWorkDay"); 1 with the day in next, else the procedure's result
// (shown) and next unchanged.
long GetWorkDay(const Date& date, long days, Date& next);

// The number "%lf" without trailing zeros, then zeros appended up to the
// minimum count of decimals: 2.15 with 4 gives "2.1500".
CString FormatMinDecimals(double value, int decimals);

// "%s, БИК %s" in IBAN mode, else "%s, код %s": the bank's name and its BIC
// valid today; empty when the bank is not in the dictionary.
CString BankText(long bankCode);

// Amounts compare as their "%030.2f" texts.
CString AmountKey(double amount);
bool SameAmount(double a, double b);
bool IsZeroAmount(double a);
// The amount in kopecks (cut to a whole number) is a multiple of the step.
bool IsKopeckMultiple(double amount, long long step);

// The account is valid for the bank of that code.
bool IsAccountOfBank(const char* account, long bankCode);

// Print texts: the amount "%.2f (words)"; the rate "%s BYN за %d %s" (BYR
// before the denomination) with the rate at four decimals at least; the
// additional information followed by the payment sequence when it is above 0.
CString AmountInWords(double amount);
CString RateInWords(double rate, long currency, bool denominated);
// "%s белорусских рублей за %d %s": the rate, the currency's unit scale and
// its measure (the over-the-counter applications).
CString RateInRoubles(double rate, long currency);
CString AdditionalInfoText(const CString& info, const CString& sequence);

// The currency's unit scale (quantity of its analytic code, at least 1).
double CurrencyScale(long currency);

} // namespace currency
