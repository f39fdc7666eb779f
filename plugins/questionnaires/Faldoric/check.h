// The application's whole-document check, shared by the dialog's OK and the
// CheckQuery entry point: the register link, the campaign's terms and the
// pages' rules, then the derived values written into the query.
// 1 accepted, -11 refused after the reason was shown.
#pragma once
#include "core/carbonel/date.h"
#include "platform/win/cstring.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"

class CWnd;

namespace faldoric {

// The module's record of its query type and its parameter definitions.
sQueryType& QueryTypeRecord();
void LoadQueryType();

int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* window, int* ctrlId, int* page, int doChecks);

// "Срок предложения по данной кампании истек ..." for a save (opening the
// form) or for a sending.
CString ExpiredText(const Date& validTill, bool sending);

// Why an application whose register document cannot be read is neither
// opened nor stored.
CString UnknownApplicantText(long reestrId, long numDoc);

// The value of the last parameter of the name (null when there is none).
sInputParam* FindLast(CLIENT_SQUERY::sQuery& query, const char* name);

// The amount rule of the campaign: the text that lists every limit set, or
// empty when the amount keeps to them.
CString AmountLimitsFault(const Money& amount, const Money& minAmount, const Money& maxAmount,
                          double divisor);

} // namespace faldoric
