// Sample: the smallest complete document plug-in. It answers every entry point
// of the protocol (see pluginlib/entrypoints.h) for its query type. A real
// plug-in opens its form where NewEditQuery says so; everything else here is
// what every plug-in does: read and check the form parameters, store the query
// in one transaction, answer the journal's questions, never let an exception
// out of an entry point.
#include <exception>

#include "classloader.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/textexchange.h"
#include "entrypoints.h"
#include "exchange.h"
#include "interfaces.h"
#include "paramio.h"
#include "squery.h"

using CLIENT_SQUERY::sQuery;

namespace {

// The query type this module serves; the journal may tell it (SetQueryType).
long g_queryType = 7001;

// States in which a query is still the client's own and may be deleted.
bool IsDraft(long status) {
    return status == 16 || status == 17;
}

// The form's OK step: parameters into the record, then Insert or Update in the
// transaction. Answers 1 when stored; a failure is shown and answers 2.
int Store(int mode, std::vector<CParam>& params, Account* account, long& id, long& status) {
    CString error;
    CString text;
    if (GetParamValue(params, "Text", text, error) != 0 || text.IsEmpty()) {
        ErrorMsg(error.IsEmpty() ? CString("Не заполнен текст документа") : error);
        return 2;
    }
    sQuery q;
    q.SetParams(params);
    if (account) q.Account = *account;
    long rc;
    if (mode == QUERY_MODE_EDIT) {
        q.ID = id;
        sQuery old;
        old.ID = id;
        if ((rc = old.Load(nullptr, 1, 1, 1, nullptr)) != 1) {
            ShowError(rc);
            return 2;
        }
        q.QueryType = old.QueryType;
        q.Officer = old.Officer;
        q.Err.Status = old.Err.Status == 20 ? 16 : old.Err.Status;
        rc = q.Update(1, nullptr, 1);
    } else {
        q.QueryType = g_queryType;
        q.Err.Status = 16;
        rc = q.Insert(nullptr, 1);
    }
    if (rc != 1) {
        if (!q.Err.ErrorText.IsEmpty()) ErrorMsg(q.Err.ErrorText);
        ShowError(rc);
        return 2;
    }
    id = q.ID;
    status = q.Err.Status;
    return 1;
}

} // namespace

// ------------------------------------------------------------------ classes

// Declines to print: the caller prints the values the standard way.
class CQueryPrint : public CIQueryPrint {
    DECLARE_DYNCREATE(CQueryPrint)
public:
    int PrintQuery(sQuery*, CDocShowArray*, CWnd*, int, char*, int, int, MarvoSql*, const char*) override {
        return 0;
    }
};
IMPLEMENT_DYNCREATE(CQueryPrint, CIQueryPrint)

// The mail engine's object: nothing to send, every answer accepted.
class CSampleExchange : public CIClMsgExchange {
    DECLARE_DYNCREATE(CSampleExchange)
public:
    EXCH_RETURN Process(sQuery* query, sQueryType*, LPCSTR) override {
        m_LastError.Empty();
        return query ? EXCH_OK : EXCH_ERROR;
    }
};
IMPLEMENT_DYNCREATE(CSampleExchange, CIClMsgExchange)

// ------------------------------------------------------------------ entry points

ORN_PLUGIN_EXPORT void SetQueryType(long queryType) {
    g_queryType = queryType;
}

ORN_PLUGIN_EXPORT int NewEditQuery(int mode, std::vector<CParam>* params, Account* account, long* id,
                                   long* status, CWnd* parent) {
    try {
        if (!params || !id || !status) return 2;
        // A real plug-in runs its form here, modally, on the parameters.
        return Store(mode, *params, account, *id, *status);
    } catch (const std::exception& e) {
        ErrorMsg(e.what());
    } catch (...) {
        ErrorMsg("Неизвестное исключение в NewEditQuery");
    }
    return 2;
}

ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    // The caller's ID and status are not written back.
    return NewEditQuery(mode, params, account, &id, &status, parent);
}

ORN_PLUGIN_EXPORT long CheckQuery(sQuery* query, CWnd* parent) {
    try {
        if (!query) return 0;
        CString text;
        query->GetParam("Text", text);
        if (text.IsEmpty()) {
            query->Err.ErrorText = "Не заполнен текст документа";
            return 0;
        }
        return 1;
    } catch (...) {
        return 0;
    }
}

ORN_PLUGIN_EXPORT int PrefDelQuery(int mode, sQuery* query, CWnd* parent) {
    try {
        if (!query) return 0;
        if (IsDraft(query->Err.Status)) return 1;
        query->Err.ErrorText.Format("Запрос в состоянии %ld удалить нельзя", query->Err.Status);
    } catch (...) {
        // Refused all the same; the reason could not be written.
    }
    return 0;
}

ORN_PLUGIN_EXPORT void PostDelQuery(int mode, sQuery* query, CWnd* parent) {}

ORN_PLUGIN_EXPORT int PrefStateQuery(int mode, sQuery* query, int newState, CWnd* parent) {
    try {
        if (!query) return 0;
        // A query sent to the bank does not go back to a draft.
        if (!IsDraft(query->Err.Status) && IsDraft(newState)) {
            query->Err.ErrorText.Format("Запрос в состоянии %ld нельзя вернуть в состояние %d",
                                        query->Err.Status, newState);
            return 0;
        }
        return 1;
    } catch (...) {
        return 0; // when in doubt the state stays
    }
}

ORN_PLUGIN_EXPORT void PostStateQuery(int mode, sQuery* query, int state, CWnd* parent) {}

ORN_PLUGIN_EXPORT int AddEditQueryBank(int mode, CTextExchange* text, Account* account, long id, long status,
                                       CWnd* parent) {
    try {
        if (!text) return -1;
        CString value;
        text->GetNeedField("Text", value);
        if (value.IsEmpty()) return 2;
        // The bank's side confirms the text as it stands.
        text->AddField("Accepted", "1");
        return 1;
    } catch (...) {
        return -1;
    }
}

ORN_PLUGIN_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CQueryPrint") {
        runtimeClass = RUNTIME_CLASS(CQueryPrint);
        if (description) *description = "Класс просмотра запроса";
    } else if (className == "CSampleExchange") {
        runtimeClass = RUNTIME_CLASS(CSampleExchange);
        if (description) *description = "Класс обмена запросами";
    }
}
