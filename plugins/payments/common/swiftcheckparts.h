// The SWIFT transfers: the routines that the transfer form and the check of
// a transfer share, window-free apart from the boxes the entrepreneur checks
// show over the window they are given: the joined purpose of bank 1, the
// country appended to the beneficiary, the loan term code, the deal passport
// texts and payment details the bank receives, and the entrepreneur's
// identity document and address.
#pragma once
#include "platform/win/cstring.h"
#include "swiftcheck.h"

class CWnd;
class Date;
struct sInputParam;

namespace swift {

// A bank-wide setting's text (analytic type 810), empty when there is none.
CString BankSettingText(long code);

// Bank 1: field 70, the English purpose and field 72 are joined (70, 72,
// English) and must fit in the declared lengths of OrderOfPayment and
// SenderInfo72 together. 1 fits, else 0 with the message. A declared length
// of 0 sets no limit, so the joined text then always fits.
int CheckPurposeJoinLength(Edition edition, const CString& first, const CString& second, const CString& third,
                           CString* message);

// Bank 13's "/OUROUR/" at the head of field 72: an urgent transfer in US
// dollars (or converted into them) whose charges the sender bears carries it,
// any other loses it. When the marked text is longer than field 72 may be,
// the user is asked to cut it; No answers 0 and leaves the text. Else 1.
int ApplyOurOurCode(long currency, long convCurrency, int conv, int urgent, bool our, CString& text72);

// ", " and the name of country (analytic type 18, part 2 of its contents) is
// appended to the receiver when the whole fits the limit; the text appended
// before (lastAppended) is taken out first. lastAppended always takes the new
// text. 1 when the country was found, else 0 and nothing changes.
int AppendCountryName(long country, CString* lastAppended, CString* receiver, int limit);

// The term code of a loan (analytic type 1004): -1 when a date is missing or
// the start is after the end, else 1 to 4 by the length of the term.
long GetOperTimeCode(const Date& start, const Date& end);

// The list of further deal passports ("DatePP=..~NumPP1=..~..") as the text
// the bank receives. 1 built; 0 with the message for a date or an amount the
// list cannot hold.
int BuildDealPassportList(const CString& table, CString& text, CString& message);
// The deal passport text from its number parts, date ("ddmmyy") and list
// text; badDate is set when the date is no calendar date (it is then left
// out). The text of "registration not required" when noReg is "1".
CString BuildDealPassportText(const CString& pn1, const CString& pn2, const CString& regNumber,
                              const CString& pspDate, const CString& list, const CString& noReg,
                              bool* badDate);
// The payment details: "CO-PCurr-PDC-PTC-PCC" (x for each one missing) and
// the further details after "; "; empty when none is given.
CString BuildPaymentDetails(const CString& co, const CString& pcurr, const CString& pdc, const CString& ptc,
                            const CString& pcc, const CString& further);

// The entrepreneur's identity document in the transfer's parameters (any may
// be null). 1 complete; -1 the user declined to fill it from the passport;
// -2 still incomplete (at once when ask is 0). error gets the missing lines
// on -1 and -2. A date of issue that is no calendar date counts as missing.
int CheckIPPassport(Edition edition, CWnd* parent, CString* error, sInputParam* passT, sInputParam* passN,
                    sInputParam* passDate, sInputParam* passDep, sInputParam* passIdent, int ask);
// The payer's address (NameAdr, null passes): not empty, at most 35
// characters. With ask the user may take the passport's address. 1 acceptable,
// -1 not.
int CheckPayerAddress(CWnd* parent, sInputParam* nameAdr, int ask);

} // namespace swift
