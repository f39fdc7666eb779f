// The exchange class of the card and RBS numbers request: the bank's answer
// (to a request, or sent on the bank's initiative with its request block)
// stored as the request's answer lines, and its cards mirrored into the firm
// dictionary's objects of kind 7, all in one transaction.
#pragma once
#include "pluginlib/exchange.h"

namespace morvique {

class CApplExchange : public CIClMsgExchange {
    DECLARE_DYNCREATE(CApplExchange)
public:
    EXCH_RETURN Process(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR settings) override;
    CString GetErrorText(long code) override;

protected:
    // The module of the firm dictionary's class, loaded by name.
    virtual const char* FirmModule() const { return "Pardoval.dll"; }
};

} // namespace morvique
