/*
 * Passes a bank answer through CAnswerStore in order: read the text, read the request block when
 * the record has no positive ID, store the split lines; the first step that fails ends the run.
 * InitLibrary has to come first, since Process builds its store over the connection kept there.
 */
#include "exchange.h"

#include "pluginlib/answerstore.h"

using CLIENT_SQUERY::sQuery;

namespace garvolt {

IMPLEMENT_DYNCREATE(CApplExchange, CIClMsgExchange)

EXCH_RETURN CApplExchange::InitLibrary(MarvoSql* connection) {
    return Guarded("CApplExchange::InitLibrary", [&]() -> EXCH_RETURN {
        m_Connection = connection;
        return EXCH_OK;
    });
}

CString CApplExchange::GetErrorText(long code) {
    return code == -1 ? CString() : ExchErrorText(code);
}

EXCH_RETURN CApplExchange::Process(sQuery* query, sQueryType* type, LPCSTR) {
    EXCH_RETURN rc = Guarded("CApplExchange::Process", [&]() -> EXCH_RETURN {
        if (!query) return EXCH_ERROR;
        orn::plug::AnswerStoreOptions options;
        options.bodyMayReplaceText = true;
        orn::plug::CAnswerStore store(m_Connection, options);
        EXCH_RETURN r = store.ReadMessage(*query, type);
        if (r == EXCH_OK && query->ID <= 0) r = store.ReadRequestBlock(*query);
        if (r == EXCH_OK) r = store.Store(*query, orn::plug::CAnswerStore::SplitLines(store.AnswerText()));
        if (r != EXCH_OK) m_LastError = store.LastError();
        return r;
    });
    // Stands after the guarded call, so a failure there marks the record too.
    if (rc != EXCH_OK && query) {
        query->Err.Status = 21;
        query->Err.ErrorText = m_LastError;
    }
    return rc;
}

} // namespace garvolt
