/*
 * Turns the bank's card-index answer into stored answer lines. InitLibrary has to run before
 * Process, because it keeps the connection and the account flag that Process hands to its answer
 * store. A failure text is gathered in m_LastError and copied from there into the query.
 */
#include "nbdocex.h"

#include <cstring>

#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/stdlog.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/answerstore.h"

using CLIENT_SQUERY::sQuery;

namespace kembrin {

// Lets an object be created from the runtime class that ClassInfo hands out.
IMPLEMENT_DYNCREATE(CNBDocEx, CIClMsgExchange)

EXCH_RETURN CNBDocEx::InitLibrary(MarvoSql* connection) {
    return Guarded("CNBDocEx::InitLibrary", [&]() -> EXCH_RETURN {
        m_Connection = connection;
        // The bank-wide setting 31 tells how an account is told in IBAN mode:
        // "2" with its currency, anything else without.
        sChoiceAnalytic setting;
        setting.AnalyticType = 810;
        setting.AnalyticCode = 31;
        bool found = false;
        // The flag is 0 for "2" and 1 for other values; a setting that is missing or not open
        // leaves it unchanged.
        if (setting.Select(3810, connection, &found) == 1 && found && setting.IsOpen)
            m_currencyFlag = std::strcmp(setting.AnalyticName, "2") == 0 ? 0 : 1;
        return EXCH_OK;
    });
}

CString CNBDocEx::GetErrorText(long code) {
    return code == -1 ? CString() : ExchErrorText(code);
}

EXCH_RETURN CNBDocEx::Process(sQuery* query, sQueryType* type, LPCSTR) {
    static const char* const kPlace = "CNBDocEx::Process";
    EXCH_RETURN rc = Guarded(kPlace, [&]() -> EXCH_RETURN {
        if (!query) return EXCH_ERROR;
        // The mail worker may run unattended: a failure goes into the record
        // and the shared log, never into a box.
        try {
            orn::plug::AnswerStoreOptions options;
            options.textNameLength = 16;
            options.accountCurrency = m_currencyFlag == 0;
            options.logPlace = kPlace;
            orn::plug::CAnswerStore store(m_Connection, options);
            EXCH_RETURN r = store.ReadMessage(*query, type);
            // The request block is read only while the query still has no positive ID. Each step
            // runs only if the one before it succeeded.
            if (r == EXCH_OK && query->ID <= 0) r = store.ReadRequestBlock(*query);
            if (r == EXCH_OK)
                r = store.Store(*query, orn::plug::CAnswerStore::SplitLines(store.AnswerText()));
            // The text is copied now because the store is destroyed on leaving this block.
            if (r != EXCH_OK) m_LastError = store.LastError();
            return r;
        } catch (CException* e) {
            char text[1024] = {};
            e->GetErrorMessage(text, sizeof text);
            // MFC exceptions caught by pointer are released with Delete, after the message has
            // been read.
            e->Delete();
            m_LastError = text;
        } catch (...) {
            m_LastError.Format("Неизвестное исключение в %s", kPlace);
        }
        // Only the exception paths get here; an ordinary failure code has already returned above.
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), kPlace, m_LastError);
        return EXCH_ERROR;
    });
    // The null test is needed because a null query also ends in EXCH_ERROR.
    if (rc != EXCH_OK && query) {
        query->Err.Status = 21;
        query->Err.ErrorText = m_LastError;
    }
    return rc;
}

} // namespace kembrin
