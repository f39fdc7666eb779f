// The bank's answer to the IBAN account request (query type 193): the answer
// lines are stored and the accounts they list replace the stored
// correspondence of the old national accounts to their IBANs.
#pragma once
#include <vector>

#include "pluginlib/exchange.h"

namespace nestoral {

struct sAccIBANRow {
    CString newAccount;
    long oldBalance = 0, oldClient = 0, oldKey = 0;
    long currency = 0, isBYB = -1;
};

// The accounts of the answer lines: read from the first "AccSepl" on, one
// record for each four of "CurCode1" (which counts two), "OldInit1", "IBAN1"
// and "IsOpen1". listed tells whether an "AccSepl" came at all.
std::vector<sAccIBANRow> ReadIbanLines(const std::vector<CString>& lines, long nationalCurrency,
                                       bool& listed);

class CApplExchange : public CIClMsgExchange {
    DECLARE_DYNCREATE(CApplExchange)
public:
    EXCH_RETURN InitLibrary(MarvoSql* connection) override;
    EXCH_RETURN Process(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR settings) override;
    CString GetErrorText(long code) override;
};

} // namespace nestoral
