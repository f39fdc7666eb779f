// The SWIFT customer transfers: what the transfer in the payer's currency
// (Cindravel, 48) and the transfer to Russia (Dunstaval, 49) share without a
// window: the character sets of SWIFT texts, the dates of the parameters, the
// lines of field 59, the Belarusian bank code test, the budget code look-up
// and the check of a transfer record that serves both the form's OK and
// CheckQuery. The edition switches where the two differ.
#pragma once
#include "platform/win/cstring.h"

class Account;
class CWnd;
class Date;
class MarvoSql;
class sQueryType;
namespace CLIENT_SQUERY {
class sQuery;
}

namespace swift {

enum class Edition { Cindravel, Dunstaval };

constexpr long kRefused = -11;

long QueryTypeOf(Edition edition);
// The module's query-type record of the edition's type, its input
// definitions loaded when it has none.
sQueryType& TransferType(Edition edition);
// The caption of a parameter of the edition's type, empty when not defined.
CString ParamCaption(Edition edition, const char* name);
// The length in parentheses of a parameter's format, 0 when none.
int DeclaredLength(Edition edition, const char* name);
// The bank number of the organisation: by the passport's bank code (MFO)
// modulo 1000; Dunstaval's form takes it by the passport's bank name.
int BankNoByCode();
int BankNoOfForm(Edition edition);

// The IBAN of the journal's account and its currency: the host's look-up,
// else the IBAN the database keeps for the account. Empty when neither has it.
CString AccountIbanOf(const ::Account& account, long& currency);

// The character sets (constant texts of code page 1251).
const char* PaymentTextChars();
const char* LatinUpperDigits();
const char* SwiftLatinChars();
const char* SwiftCyrillicChars();

// A character of the text outside the set (0 when none); with replace every
// such character becomes a blank and the last one found is answered.
char FindInvalidChar(CString& text, const char* set, int replace);

// "DD.MM.YYYY" read by position (day 1-2, month 4-5, year 7-10); all zero
// gives the empty date; an impossible one throws DateError. Dunstaval reads a
// text that fails or is empty a second time with day and month exchanged.
Date ParamTextToDate(Edition edition, const char* text);
// "DD.MM.YYYY", the empty date as an empty text.
CString DateToParamText(const Date& date);

// Field 59 cut into SWIFT lines of 35 characters after transliteration (4
// lines in Cindravel, 3 in Dunstaval): 1 when the whole text fits, else 0
// with the warning. Only the tag ":59" is cut; any other answers 1.
int CheckSwiftSplit(Edition edition, const char* tag, const CString& text, CString* lines, CString* warning);
// Cyrillic capitals in the Latin letters the bank sends them as.
CString TransliterateSwift(const CString& text);

// 1 when the code is not that of a Belarusian bank the database knows (an
// empty code is not foreign); russian is set for a nine-character code
// beginning "04" that is not Belarusian.
int IsForeignBankCode(const char* code, int* russian);
// The budget payment code of a transfer (NCode) in the directory: 1 valid or
// empty, 0 not a code of at most five digits, -10 not in the directory.
long CheckTransferPayCode(const CString& code);

// Cindravel's state change rule: no sending to a non-resident bank without
// the purpose in English. 1 allowed, 0 refused with the reason in the error.
int PrefStateTransfer(CLIENT_SQUERY::sQuery& query, long newStatus);

// The check of a transfer record: 1 accepted, -11 (or -1) refused after its
// message; focus gets the form control to go to. withoutForm 1 for
// CheckQuery. The record keeps what the check normalised.
long CheckQueryInternal(Edition edition, CLIENT_SQUERY::sQuery* query, CWnd* parent, int* focus, int withoutForm);

} // namespace swift
