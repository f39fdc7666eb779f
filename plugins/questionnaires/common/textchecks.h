// Small texts and checks of the questionnaire pages: numbers without needless
// zeros, the short text of a locality type, the e-mail and web-site checks and
// the legal form's resolution against its dictionary.
#pragma once
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/win/cstring.h"

class Date;
class MarvoSql;

// The value with "%lf", trailing zeros taken off; empty for 0 unless keepZero;
// at least minDecimals decimals (a trailing "." removed when it is 0).
void FormatNumber(double value, int minDecimals, int keepZero, CString* out);

// The short text of a locality or street type (analytic type 89) and ".";
// empty when the code is not there. The types are read once a process.
void GetLocalityText(CString* out, long code);
// The same over a list given (the look-up itself).
CString LocalityText(const std::vector<sChoiceAnalytic>& types, long code);

// 1 when the address is acceptable; else 0 with the reason in *message.
int CheckEMail(CString address, CString* message);
int CheckWebAddress(CString address, CString* message);
// The refusal of report date k (0 the first, 1 the second) of the table
// "Сведения об имуществе": a date given is the first of a month not after
// today. Empty when it is.
CString ReportDateFault(const Date& date, int k);

// Resolves a legal form between its code and its text against the legal
// forms (analytic type 487): a known code gives its name, else the trimmed
// text is looked up by name; not found gives code -1 and other 1.
void GetAnalytic487Name(CString* name, int* code, int* other);
// The same over the list of codes and names given.
void ResolveLegalForm(const std::vector<sAnalytic>& forms, CString* name, int* code, int* other);
