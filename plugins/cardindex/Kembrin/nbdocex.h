// The bank's card-index documents (query type 900): a message answering a
// state request adds its lines to that query, one the bank sends on its own
// (periodic sending) becomes a new query first; the document files go into
// the "Docs" folder. Nothing is sent from here.
#pragma once
#include "pluginlib/exchange.h"

namespace kembrin {

class CNBDocEx : public CIClMsgExchange {
    DECLARE_DYNCREATE(CNBDocEx)
public:
    EXCH_RETURN InitLibrary(MarvoSql* connection) override;
    EXCH_RETURN Process(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR settings) override;
    CString GetErrorText(long code) override;

    // 1: the currency a periodic message gives with its account is ignored.
    long CurrencyFlag() const { return m_currencyFlag; }

private:
    long m_currencyFlag = 0;
};

} // namespace kembrin
