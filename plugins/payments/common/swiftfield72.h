// The texts of a transfer that the form and the check share. Field
// 72 of a transfer of bank number 13: an urgent transfer of US dollars with
// the sender paying every charge carries the code "/OUROUR/" at the start of
// field 72. Bank number 1 sends field 70, field 72 and the English purpose
// joined in one text that must fit the lengths of the first two.
#pragma once
#include "platform/win/cstring.h"

class sQueryType;

namespace swift {

// Puts the code in or takes it out of field72 as the transfer asks. A text
// that the code makes longer than the length defined for SenderInfo72 is
// cut to it after the user agrees; answers 0 (the text unchanged) when the
// user refuses, else 1.
int ApplyOurOurCode(long currency, long convCurrency, bool conv, bool urgent, bool our, CString& field72);

// 1 when the joined purpose (first, third, second) fits the lengths defined
// for OrderOfPayment and SenderInfo72 together; else 0 with the message
// naming the parts; 1 when either length is not defined. No type given: 0
// with an empty message.
int CheckPurposeJoinLength(sQueryType* types, const CString& first, const CString& second, const CString& third,
                           CString* message);

// The beneficiary's country of registration (analytic type 18) at the end of
// field 59: ", " and the country's name, in place of the one appended before
// (lastAppended, which the call updates). A name that does not fit the limit
// (0: none) is not appended; a country not found changes nothing.
void AppendCountryName(long country, CString* lastAppended, CString* receiver, int limit);

} // namespace swift
