// The overdraft application answers one document of a register the bank
// sent; the document carries the terms of the bank's campaign: the last
// valid day and the limits of the amount.
#pragma once
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/cstring.h"

class CTextExchange;
class CWnd;
class MarvoSql;

namespace faldoric {

constexpr long kQueryType = 508;

// A limit as the first page shows it: "не определена" or the amount in
// whole roubles.
CString LimitText(const Money& amount);

// Reads the register document's parameters into *out (cleared first), one
// text field a parameter. The procedure's answer: 1 on success. A null
// connection is the main one.
long LoadRegisterDocParams(long reestrId, long numDoc, CString* unused, CTextExchange* out, CWnd* unusedWnd,
                           MarvoSql* sql);

// 1 when the register document can be selected, else 0.
int LoadApplicantKind(long reestrId, long numDoc);

struct Campaign {
    Date validTill{0L};
    Money minAmount{0.0};
    Money maxAmount{0.0};
    double divisor = 0;
};

// The campaign terms of the fields read; a missing field keeps its value.
void ReadCampaign(CTextExchange& text, Campaign& c);

// True when today is later than the last valid day (an empty one counts as
// long past).
bool CampaignExpired(const Date& validTill);

// The last valid day as the messages show it.
CString ValidTillText(const Date& validTill);

// A limit as the first page shows it: "не определена" or the amount in
// whole roubles.
CString LimitText(const Money& amount);

// Reads the register document's campaign terms; a failure is shown (owner
// may be null) and leaves the terms as they were.
void LoadCampaign(long reestrId, long numDoc, Campaign& c, HWND owner);

} // namespace faldoric
