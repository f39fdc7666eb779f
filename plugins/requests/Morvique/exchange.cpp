#include "exchange.h"

#include "cards.h"
#include "core/ostrevan/showerror.h"
#include "dictionaries/pardoval/firm.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/answerstore.h"
#include "pluginlib/classloader.h"

namespace morvique {

IMPLEMENT_DYNCREATE(CApplExchange, CIClMsgExchange)

namespace {

long Lang(MarvoSql* sql, const char* text) {
    sql->SetLangCmd(text);
    return sql->ExecProc();
}

// The answer's transaction: rolled back unless committed, an exception included.
struct AnswerTransaction {
    MarvoSql* sql;
    bool open = false;
    long Begin() {
        const long rc = Lang(sql, "begin transaction MORVIQUE_ANSWER");
        open = rc == 1;
        return rc;
    }
    long Commit() {
        open = false;
        return Lang(sql, "commit transaction MORVIQUE_ANSWER");
    }
    ~AnswerTransaction() {
        if (open) Lang(sql, "rollback transaction MORVIQUE_ANSWER");
    }
};

} // namespace

CString CApplExchange::GetErrorText(long code) {
    return code == -1 ? CString() : ExchErrorText(code);
}

EXCH_RETURN CApplExchange::Process(CLIENT_SQUERY::sQuery* query, sQueryType* type, LPCSTR) {
    if (!query) return EXCH_ERROR;
    const long entryId = query->ID;
    EXCH_RETURN rc = Guarded("CApplExchange::Process", [&]() -> EXCH_RETURN {
        orn::plug::AnswerStoreOptions options;
        options.requestParamLimit = 250;
        orn::plug::CAnswerStore store(m_Connection, options);
        EXCH_RETURN r = store.ReadMessage(*query, type);
        if (r == EXCH_OK && query->ID <= 0) r = store.ReadRequestBlock(*query);
        if (r != EXCH_OK) {
            m_LastError = store.LastError();
            return r;
        }
        const std::vector<CString> lines = orn::plug::CAnswerStore::SplitLines(store.AnswerText());
        const std::vector<sCardInfo> cards = ReadCards(lines);
        // The dictionary is reached before anything is stored: an answer whose
        // cards cannot be mirrored is refused whole and comes again.
        CClassLoader loader;
        if (loader.LoadClass("CDtConstFirm", FirmModule()) != 1 || !loader.Get<CIDtFirm>()) {
            const CString reason = loader.GetErrorText().IsEmpty()
                                       ? CString("Не возможно создать класс CDtConstFirm.")
                                       : loader.GetErrorText();
            m_LastError.Format(ExchErrorText(EXCH_ERROR), reason.GetString());
            return EXCH_ERROR;
        }
        CIDtFirm* firms = loader.Get<CIDtFirm>();
        firms->SetConnect(m_Connection);
        AnswerTransaction transaction{m_Connection};
        if (long t = transaction.Begin(); t != 1) {
            char text[kExErrorTextSize] = {};
            GetExErrorMessage(t, text, *m_Connection);
            m_LastError.Format(ExchErrorText(EXCH_ERROR), text);
            return EXCH_ERROR;
        }
        r = store.Store(*query, lines);
        long mirrored = 1;
        if (r == EXCH_OK) mirrored = MirrorCards(*firms, cards);
        if (r != EXCH_OK || mirrored != 1) {
            if (r != EXCH_OK) {
                m_LastError = store.LastError();
            } else {
                char text[kExErrorTextSize] = {};
                GetExErrorMessage(mirrored, text, *m_Connection);
                CString reason;
                reason.Format("карточки не записаны в справочник (%s)", text);
                m_LastError.Format(ExchErrorText(EXCH_ERROR), reason.GetString());
            }
            return EXCH_ERROR;
        }
        if (long t = transaction.Commit(); t != 1) {
            char text[kExErrorTextSize] = {};
            GetExErrorMessage(t, text, *m_Connection);
            m_LastError.Format(ExchErrorText(EXCH_ERROR), text);
            return EXCH_ERROR;
        }
        return EXCH_OK;
    });
    if (rc != EXCH_OK) {
        // Nothing of the answer is kept: a request made from it is gone too.
        if (entryId <= 0) query->ID = entryId;
        query->Err.Status = 21;
        query->Err.ErrorText = m_LastError;
    }
    return rc;
}

} // namespace morvique
