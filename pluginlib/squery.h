// The query record: header, status block and named text parameters, with its
// storage in the database (one transaction "QUERY_TRNS" per store).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "cparam.h"
#include "platform/win/cstring.h"

class MarvoSql;
class CWnd;
class CCheckModules;

namespace CLIENT_SQUERY {
struct LoadedState; // squery.cpp; read through pluginlib/loadedmark.h
}

// One named parameter of a query.
struct sInputParam {
    long QueryID = 0;  // the query's ID when read from the database or a text; 0 from a form
    long NumParam = 0; // running number of its (first) row in the database
    char Name[256] = {};
    CString Value; // the whole value, of any length
    // Bytes that travel with the parameter (a received attachment): shared by
    // every copy of the parameter and freed with the last one.
    std::shared_ptr<const std::vector<unsigned char>> Data;

    sInputParam() = default;
    sInputParam(long queryId, long numParam, const char* name, CString value);
    sInputParam(const sInputParam&) = default;
    sInputParam(sInputParam&&) noexcept = default;
    sInputParam& operator=(const sInputParam&) = default;
    sInputParam& operator=(sInputParam&&) noexcept = default;
    void SetName(const char* name); // cut to the field, never beyond it
};

// The parameters as one text, with two numbers of the caller's ahead (a
// kind, a mode): the names, values and numbers in their order. Equal texts
// come from equal parameters, so it keys what was worked out from them.
std::string ParamsKey(long first, long second, const std::vector<sInputParam>& params);

// The status block of a query.
class COrnError {
public:
    COrnError() = default;
    COrnError(const COrnError&) = default;
    COrnError& operator=(const COrnError&) = default;
    virtual ~COrnError() = default;

    long Status = 0;
    long ErrorType = 0;
    long Error = 0;
    CString ErrorText; // a plug-in that refuses an action puts its reason here
};

namespace CLIENT_SQUERY {

// Limits of the database rows of a parameter.
constexpr int kParamPieceLength = 248; // characters of a value per row
constexpr int kParamNameLength = 30;   // characters of a row name, with its "#n" suffix

class sQuery {
public:
    sQuery();
    sQuery(const sQuery&) = default;
    sQuery& operator=(const sQuery&) = default;
    virtual ~sQuery();

    long ID = 0;
    long QueryType = 0;
    char TypeName[256] = {};
    ::Account Account;
    std::vector<sInputParam> InputParams;
    COrnError Err;
    Date DateCreate{0L};
    Date DateSend{0L};
    Date DateAnswer{0L};
    long Officer = 0;
    char AnswerText[256] = {};
    long SignState = 0;
    ::IBAN IBAN;
    long Curr = 0;

    void Clear();
    void ClearParams();

    // Storage. A null connection means MainConnection. Each answers 1 or the
    // code of the step that failed; inside a transaction (inTrans set) a
    // failure rolls everything back and the record keeps the ID and row
    // numbers it had before the call.
    // A store whose commit's answer was lost and could not be read on a new
    // connection (orn::db::kCommitUnknown) keeps the ID it took, and the same
    // form stored again (a new record of that type and officer) stores into
    // that query when the database holds it, never a second query beside it.
    long Insert(MarvoSql* sql, int inTrans);
    // The caller's own transaction that held this record's Insert ended
    // with orn::db::kCommitUnknown: its next Insert is guarded as above.
    void CommitUnknown() const;
    long Update(int withParams, MarvoSql* sql, int inTrans);
    // The sending session's sent mark, the header as the send left it: stored
    // only over a state of sending (8, 9, 14, 17), so that the bank's answer
    // stored meanwhile keeps its state.
    long StoreSentMark(MarvoSql* sql) const;
    long Load(MarvoSql* sql = nullptr, int current = 1, int loadHeader = 1, int clearParams = 1,
              const char* paramName = nullptr);
    // Stores the parameters in place of those stored; a query just inserted
    // has none (replace 0), and nothing is deleted or checked for it first.
    long SaveParams(long queryId, MarvoSql* sql, int replace = 1);
    long InsertParam(long queryId, long& counter, sInputParam& param, const char* procName, MarvoSql* sql);

    // The transaction commands, sent only when inTrans is set. Each answers 1
    // or the code of a command that failed.
    long BeginTrans(MarvoSql* sql, int inTrans);
    long CommitTrans(MarvoSql* sql, int inTrans);
    long RollbackTrans(MarvoSql* sql, int inTrans);

    // Names a parameter may be stored under: not empty, no "#" (it marks the
    // continuation rows) and short enough for the database with the largest
    // "#n" suffix the value needs. Answers 1, or 0 with the reason in text.
    static int CheckParamName(const char* name, int valueLength, CString* reason = nullptr);

    int SetParams(const std::vector<CParam>& params);
    int SetParamsFromText(char* text);
    int SetParamsFromText(const CString& text);
    void AddParam(const sInputParam& param);
    void AddParam(sInputParam&& param);
    // The same for a row read from the database, made where it stays.
    void AddParam(long queryId, long numParam, const char* name, const char* value);
    void GetParam(const char* name, CString& value) const;

    // The check before a query is stored: the type's parameter-check module,
    // then the type's plug-in (its CheckQuery). 1 accepted, -11 the plug-in
    // cannot be loaded, else the refusing step's result. With modules the
    // check modules are taken from (and kept in) it, else loaded for this
    // call only.
    long Check(CWnd* parent, long mode, CCheckModules* modules = nullptr);
    // The program-wide parameter-check module ("Kestlewin.dll").
    long RunParamCheckModule(long mode, CWnd* parent, CCheckModules* modules = nullptr);
    // The server check of the parameters (payment check templates).
    long CheckOnServer();

private:
    // What the last whole load read the record under (LoadedMark): shared by
    // the record's copies, so that copying one costs nothing more.
    std::shared_ptr<const LoadedState> m_loaded;
    friend class LoadedStateAccess;
};

} // namespace CLIENT_SQUERY
