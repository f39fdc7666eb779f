#include "squery.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "database/errors.h"
#include "database/serverrights_answers.h"
#include "loadedmark.h"
#include "platform/marvosql/marvosql.h"
#include "waitcursor.h"

namespace {

// Query types whose after-create / after-edit procedures run.
bool RunsAfterCreate(long type) {
    switch (type) {
    case 9:
    case 18:
    case 29:
    case 48:
    case 49:
    case 62:
    case 148:
    case 149:
        return true;
    default:
        return false;
    }
}
bool RunsAfterEdit(long type) {
    return RunsAfterCreate(type) && type != 148 && type != 149;
}

long LangCommand(MarvoSql* sql, const char* text) {
    if (!sql) return orn::db::kNotConnected;
    sql->SetLangCmd(text);
    return sql->ExecProc();
}

long ProcWithId(MarvoSql* sql, const char* proc, long id) {
    if (!sql) return orn::db::kNotConnected;
    sql->SetProcCmd(proc);
    sql->SetParam("@ID", &id);
    return sql->ExecProc();
}

} // namespace

// ---------------------------------------------------------------- sInputParam

sInputParam::sInputParam(long queryId, long numParam, const char* name, CString value)
    : QueryID(queryId), NumParam(numParam), Value(std::move(value)) {
    SetName(name);
}

void sInputParam::SetName(const char* name) {
    const size_t length = name ? strnlen(name, sizeof Name - 1) : 0;
    if (length) std::memcpy(Name, name, length);
    Name[length] = '\0';
}

std::string ParamsKey(long first, long second, const std::vector<sInputParam>& params) {
    // Sized first and written in place: built for each check and each text, so
    // appending piece by piece showed.
    constexpr size_t kNumber = sizeof(long);
    size_t total = 2 * kNumber;
    for (const auto& p : params)
        total += 2 * kNumber + static_cast<size_t>(p.Value.GetLength()) + std::strlen(p.Name) + 1;
    std::string key(total, '\0');
    char* out = key.data();
    auto number = [&out](long n) {
        std::memcpy(out, &n, kNumber);
        out += kNumber;
    };
    number(first);
    number(second);
    for (const auto& p : params) {
        const long length = p.Value.GetLength();
        number(p.NumParam);
        number(length);
        std::memcpy(out, p.Value.GetString(), static_cast<size_t>(length));
        out += length;
        const size_t name = std::strlen(p.Name); // up to its zero, which follows
        std::memcpy(out, p.Name, name + 1);
        out += name + 1;
    }
    return key;
}

namespace CLIENT_SQUERY {

sQuery::sQuery() {
    Clear();
}

sQuery::~sQuery() {
    ClearParams();
}

void sQuery::Clear() {
    ID = 0, QueryType = 0, Curr = 0;
    TypeName[0] = '\0';
    ClearParams();
    Err = COrnError();
    Err.Status = 17;
    DateCreate = 0L, DateSend = 0L, DateAnswer = 0L;
    Officer = 0;
    AnswerText[0] = '\0';
    SignState = 0;
    m_loaded.reset();
}

void sQuery::ClearParams() {
    InputParams.clear();
}

// ---------------------------------------------------------------- transactions

long sQuery::BeginTrans(MarvoSql* sql, int inTrans) {
    return inTrans ? LangCommand(OrMainConnection(sql), "begin transaction QUERY_TRNS") : 1;
}

long sQuery::CommitTrans(MarvoSql* sql, int inTrans) {
    return inTrans ? LangCommand(OrMainConnection(sql), "commit transaction QUERY_TRNS") : 1;
}

long sQuery::RollbackTrans(MarvoSql* sql, int inTrans) {
    return inTrans ? LangCommand(OrMainConnection(sql), "rollback transaction QUERY_TRNS") : 1;
}

// ---------------------------------------------------------------- names

int sQuery::CheckParamName(const char* name, int valueLength, CString* reason) {
    const char* n = name ? name : "";
    int pieces =
        valueLength <= kParamPieceLength ? 1 : (valueLength + kParamPieceLength - 1) / kParamPieceLength;
    // The longest row name: the name itself, or with "#" and the last piece's number.
    int longest = static_cast<int>(std::strlen(n));
    if (pieces > 1) longest += 1 + std::snprintf(nullptr, 0, "%d", pieces - 1);
    CString why;
    if (!*n)
        why = "Имя параметра не задано.";
    else if (std::strchr(n, '#'))
        why.Format("Имя параметра \"%s\" содержит недопустимый символ '#'.", n);
    else if (longest > kParamNameLength)
        why.Format("Имя параметра \"%s\" длиннее %d символов.", n, kParamNameLength);
    if (why.IsEmpty()) return 1;
    if (reason) *reason = why;
    return 0;
}

// ---------------------------------------------------------------- storing

long sQuery::InsertParam(long queryId, long& counter, sInputParam& param, const char* procName,
                         MarvoSql* sql) {
    sql = OrMainConnection(sql);
    if (!sql) return orn::db::kNotConnected;
    const char* proc = procName ? procName : "OrnQueryInputParamInsert";
    const CString& whole = param.Value;
    int offset = 0, piece = 0;
    for (;;) {
        CString value = whole.Mid(offset, kParamPieceLength);
        offset += value.GetLength();
        char name[64];
        if (piece == 0)
            std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof name) - 1, param.Name);
        else
            std::snprintf(name, sizeof name, "%.40s#%d", param.Name, piece);
        long qid = queryId, num = counter;
        sql->SetProcCmd(proc);
        sql->SetParam("@QueryID", &qid);
        sql->SetParam("@NumParam", &num);
        sql->SetParam("@NameParam", name);
        sql->SetParam("@Value", value.GetString());
        long rc = sql->ExecProc();
        param.NumParam = counter;
        ++counter;
        if (rc != 1) return rc;
        if (offset >= whole.GetLength()) return 1;
        ++piece;
    }
}

long sQuery::SaveParams(long queryId, MarvoSql* sql, int replace) {
    sql = OrMainConnection(sql);
    if (!sql) return orn::db::kNotConnected;
    long rc = 1;
    if (replace) {
        long qid = queryId;
        sql->SetProcCmd("OrnQueryInputParamDelete");
        sql->SetParam("@QueryID", &qid);
        rc = sql->ExecProc();
        if (rc != 1) return rc;
    }
    long counter = 0;
    for (auto& p : InputParams) {
        rc = InsertParam(queryId, counter, p, nullptr, sql);
        if (rc != 1) return rc;
    }
    return rc;
}

namespace {

// What a store changes in the record, so that a rolled-back store leaves the
// record as it found it.
struct Snapshot {
    long id;
    std::vector<long> nums;
    explicit Snapshot(const sQuery& q) : id(q.ID) {
        for (const auto& p : q.InputParams)
            nums.push_back(p.NumParam);
    }
    void Restore(sQuery& q) const {
        q.ID = id;
        for (size_t i = 0; i < nums.size() && i < q.InputParams.size(); ++i)
            q.InputParams[i].NumParam = nums[i];
    }
};

} // namespace

// Refuses names the database cannot hold before anything is sent; the reason
// goes to the status block's text.
static long CheckNames(sQuery& q) {
    for (const auto& p : q.InputParams) {
        CString reason;
        if (!sQuery::CheckParamName(p.Name, p.Value.GetLength(), &reason)) {
            q.Err.ErrorText = reason;
            return orn::db::kBadValue;
        }
    }
    return 1;
}

namespace {

// The insert whose commit's outcome is unknown, by its query's type and
// officer: the form's next store is checked against it. The module's own
// (every plug-in compiles its copy), as its forms store again.
struct UnsureInsert {
    long id = 0, type = 0, officer = 0;
};
std::mutex g_unsureLock;
UnsureInsert g_unsure;

// What the unsure insert proved to be before the record is inserted: 0 to
// insert it; 1 when that query is there with the record's account and
// values (the same form stored again: it is that query); else the code of
// the failed look-up.
long StoreIntoUnsure(sQuery& q, MarvoSql* sql) {
    UnsureInsert unsure;
    {
        std::lock_guard<std::mutex> hold(g_unsureLock);
        unsure = g_unsure;
    }
    if (unsure.id == 0 || unsure.type != q.QueryType || unsure.officer != q.Officer) return 0;
    sQuery there;
    there.ID = unsure.id;
    const long loaded = there.Load(sql);
    if (loaded != 1 && loaded != orn::db::kQueryNotFound) return loaded;
    auto settled = [&] {
        std::lock_guard<std::mutex> hold(g_unsureLock);
        if (g_unsure.id == unsure.id) g_unsure = UnsureInsert();
    };
    if (loaded != 1 || there.ID != unsure.id) { // not stored: stored now
        settled();
        return 0;
    }
    if (there.Account.GetBalance() != q.Account.GetBalance() ||
        there.Account.GetClient() != q.Account.GetClient() || there.Account.GetKey() != q.Account.GetKey())
        return 0;
    for (const sInputParam& p : q.InputParams) {
        CString value;
        there.GetParam(p.Name, value);
        if (value != p.Value) return 0; // another document
    }
    settled();
    q.ID = unsure.id;
    return 1;
}

} // namespace

void sQuery::CommitUnknown() const {
    if (ID == 0) return;
    std::lock_guard<std::mutex> hold(g_unsureLock);
    g_unsure = UnsureInsert{ID, QueryType, Officer};
}

// Ends a store: commits on success; on failure (or a failed commit) rolls back
// and, once the rollback is done, gives the record back what it had before.
// A commit whose outcome is unknown leaves the record its ID, to be looked for.
static long Finish(sQuery& q, MarvoSql* sql, int inTrans, long rc, const Snapshot& before) {
    if (rc == 1) {
        rc = q.CommitTrans(sql, inTrans);
        if (rc == 1) return 1;
        // A failed commit of the outermost transaction ended it.
        if (rc == orn::db::kCommitUnknown) return rc;
        if (rc == orn::db::kConnectionLost || rc == orn::db::kCommitFailed) {
            before.Restore(q);
            return rc;
        }
    }
    if (!inTrans) return rc;
    long rb = q.RollbackTrans(sql, inTrans);
    // A failed commit has already ended the transaction: nothing is left to undo.
    if (rb == 1 || rb == orn::db::kTransactionNotOpen) before.Restore(q);
    return rc;
}

long sQuery::Insert(MarvoSql* sql, int inTrans) {
    sql = OrMainConnection(sql);
    if (!sql) return orn::db::kNotConnected;
    // A query the bank makes of the message the mail is handing over keeps
    // the message's identity, stored with it, whichever module stores it.
    if (ID == 0 && Err.Status == 13)
        if (const std::vector<std::string>* rows = orn::db::BankMessageHanded::Current())
            for (const std::string& row : *rows) {
                const CString value(row.c_str());
                if (std::none_of(InputParams.begin(), InputParams.end(), [&](const sInputParam& p) {
                        return std::strcmp(p.Name, orn::db::kBankMessageParam) == 0 && p.Value == value;
                    }))
                    InputParams.emplace_back(0, 0, orn::db::kBankMessageParam, value);
            }
    if (long rc = CheckNames(*this); rc != 1) return rc;
    if (long rc = StoreIntoUnsure(*this, sql); rc != 0) return rc;
    Snapshot before(*this);
    long rc = BeginTrans(sql, inTrans);
    if (rc != 1) return rc;
    orn::plug::WaitCursor wait;
    long acc[3] = {Account.GetBalance(), Account.GetClient(), Account.GetKey()};
    long type = QueryType, officer = Officer, errType = Err.ErrorType, err = Err.Error, status = Err.Status;
    long newId = ID;
    sql->SetProcCmd("OrnQueryHeaderInsert");
    sql->SetParam("@QueryType", &type);
    sql->SetParam("@AccBalance", &acc[0]);
    sql->SetParam("@AccClient", &acc[1]);
    sql->SetParam("@AccKey", &acc[2]);
    sql->SetParam("@Officer", &officer);
    sql->SetParam("@ErrorType", &errType);
    sql->SetParam("@Error", &err);
    sql->SetParam("@Status", &status);
    sql->SetParam("@ID", &newId, CS_RETURN);
    if (sql->Send()) {
        while (sql->Exec()) {
            if (sql->ResType != CS_PARAM_RESULT) continue;
            sql->Flush();
            sql->Bind(&newId);
            while (sql->Fetch()) {
            }
        }
    }
    rc = sql->GetReturnValue();
    if (rc == 1) {
        ID = newId;
        rc = SaveParams(ID, sql, 0);
        if (rc == 1 && RunsAfterCreate(QueryType)) rc = ProcWithId(sql, "OrnAfterQueryCreate", ID);
    }
    rc = Finish(*this, sql, inTrans, rc, before);
    if (rc == orn::db::kCommitUnknown) CommitUnknown();
    return rc;
}

namespace {
// The header's account, errors and state (header 1: the header alone); a
// sent mark (sentMark 1) only over a state of sending.
long StoreHeader(const sQuery& q, MarvoSql* sql, long header, long sentMark) {
    long id = q.ID, acc[3] = {q.Account.GetBalance(), q.Account.GetClient(), q.Account.GetKey()};
    long errType = q.Err.ErrorType, err = q.Err.Error, status = q.Err.Status;
    sql->SetProcCmd("OrnQueryUpdate");
    sql->SetParam("@ID", &id);
    sql->SetParam("@AccBalance", &acc[0]);
    sql->SetParam("@AccClient", &acc[1]);
    sql->SetParam("@AccKey", &acc[2]);
    sql->SetParam("@ErrorType", &errType);
    sql->SetParam("@Error", &err);
    sql->SetParam("@Status", &status);
    sql->SetParam("@UpdateHeader", &header);
    if (sentMark) sql->SetParam("@SentMark", &sentMark);
    return sql->ExecProc();
}
} // namespace

long sQuery::StoreSentMark(MarvoSql* sql) const {
    sql = OrMainConnection(sql);
    if (!sql) return orn::db::kNotConnected;
    return StoreHeader(*this, sql, 1, 1);
}

long sQuery::Update(int withParams, MarvoSql* sql, int inTrans) {
    sql = OrMainConnection(sql);
    if (!sql) return orn::db::kNotConnected;
    if (withParams)
        if (long rc = CheckNames(*this); rc != 1) return rc;
    // Only a store of the parameters is a transaction.
    int trans = withParams ? inTrans : 0;
    Snapshot before(*this);
    long rc = BeginTrans(sql, trans);
    if (rc != 1) return rc;
    orn::plug::WaitCursor wait;
    if (!withParams) {
        // The header's commit of its own (a state stored after a signing, one
        // order of a batch after another) holds nothing the signing keeps for
        // the batch: noted, it leaves those reads standing.
        const MarvoSql::DataMark from = sql->MarkData();
        rc = StoreHeader(*this, sql, 1, 0);
        if (rc == 1) sql->NoteOwnCommit(from);
        return rc;
    }
    rc = StoreHeader(*this, sql, 0, 0);
    if (rc == 1) {
        rc = SaveParams(ID, sql);
        if (rc == 1 && RunsAfterEdit(QueryType)) rc = ProcWithId(sql, "OrnAfterQueryEdit", ID);
    }
    return Finish(*this, sql, trans, rc, before);
}

// ---------------------------------------------------------------- loading

// What a whole load read: the data mark it read under, its connection, and a
// print of what it gave the record.
struct LoadedState {
    MarvoSql::DataMark mark;
    const MarvoSql* sql = nullptr;
    uint64_t print = 0;
};

class LoadedStateAccess {
public:
    static const std::shared_ptr<const LoadedState>& Of(const sQuery& q) { return q.m_loaded; }
    static std::shared_ptr<const LoadedState>& Of(sQuery& q) { return q.m_loaded; }
};

namespace {

// A print of what a load gives the record, taken over the bytes where they
// lie a word at a time: equal records print alike, and a record changed in
// memory since its load tells so.
class LoadPrint {
public:
    void Word(uint64_t w) {
        m_h = (m_h ^ w) * 0x9E3779B97F4A7C15ull;
        m_h ^= m_h >> 29;
    }
    void Bytes(const char* p, size_t n) {
        Word(n);
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            Word(w);
        }
        if (n) {
            uint64_t w = 0;
            std::memcpy(&w, p, n);
            Word(w);
        }
    }
    uint64_t Value() const { return m_h; }

private:
    uint64_t m_h = 0x243F6A8885A308D3ull;
};

uint64_t PrintOf(const sQuery& q) {
    LoadPrint print;
    for (long n : {q.ID, q.QueryType, q.Account.GetBalance(), q.Account.GetClient(), q.Account.GetKey(),
                   q.SignState, static_cast<long>(q.InputParams.size())})
        print.Word(static_cast<uint64_t>(n));
    for (const sInputParam& p : q.InputParams) {
        print.Word(static_cast<uint64_t>(p.NumParam));
        print.Bytes(p.Name, strnlen(p.Name, sizeof p.Name));
        print.Bytes(p.Value.GetString(), static_cast<size_t>(p.Value.GetLength()));
    }
    return print.Value();
}

} // namespace

MarvoSql::DataMark LoadedMark(const sQuery& query, const MarvoSql* sql) {
    const std::shared_ptr<const LoadedState>& loaded = LoadedStateAccess::Of(query);
    if (!loaded || !sql || loaded->sql != sql || loaded->print != PrintOf(query)) return {};
    return loaded->mark;
}

namespace {
// A part "name#n" of the value of the parameter before it, read back from the database.
bool ContinuesLast(const std::vector<sInputParam>& params, const char* name) {
    if (params.empty()) return false;
    const sInputParam& last = params.back();
    const size_t n = std::strlen(last.Name);
    return std::strncmp(name, last.Name, n) == 0 && name[n] == '#';
}
} // namespace

long sQuery::Load(MarvoSql* sql, int current, int loadHeader, int clearParams, const char* paramName) {
    orn::plug::WaitCursor wait;
    sql = OrMainConnection(sql);
    if (clearParams) ClearParams();
    m_loaded.reset();
    if (!sql) return orn::db::kNotConnected;
    // A whole load of the current query notes what the database had
    // committed before it read (empty on a server and in a transaction).
    const bool whole = current && loadHeader && clearParams && !(paramName && *paramName);
    MarvoSql::DataMark mark = whole ? sql->MarkData() : MarvoSql::DataMark();
    bool ado = MainConnection ? MainConnection->IsADO() != 0 : sql->IsADO() != 0;
    long id = ID, header = (loadHeader || ado) ? 1 : 0;
    sql->SetProcCmd(current ? "OrnQuerySelect" : "OrnQueryArcSelect");
    sql->SetParam("@ID", &id);
    sql->SetParam("@LoadHeader", &header);
    sql->SetParam("@NameParam", paramName ? paramName : "");

    // Header columns.
    long hId = 0, hType = 0, bal = 0, cli = 0, key = 0, errType = 0, err = 0, status = 0, officer = 0,
         sign = 0, curr = 0;
    Date send(0L), create(0L), answer(0L);
    char answerText[256] = {}, ibanText[51] = {};
    // Parameter columns.
    long num = 0;
    char name[31] = {}, value[256] = {};

    bool awaitHeader = header != 0;
    if (sql->Send()) {
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            bool boundHeader = false;
            if (awaitHeader || ado) {
                sql->Bind(&hId), sql->Bind(&hType), sql->Bind(&bal), sql->Bind(&cli), sql->Bind(&key);
                sql->Bind(&errType), sql->Bind(&err), sql->Bind(&status);
                sql->Bind(&send), sql->Bind(&create), sql->Bind(&answer);
                sql->Bind(&officer), sql->Bind(answerText, 255), sql->Bind(&sign), sql->Bind(ibanText, 50);
                sql->Bind(&curr);
                boundHeader = true;
            }
            if (!awaitHeader || ado) {
                sql->Bind(&num), sql->Bind(name, 30), sql->Bind(value, 255);
                // Room for every row at once: a parameter is a record of over 256 bytes.
                InputParams.reserve(InputParams.size() + static_cast<size_t>(sql->RowCount()));
            }
            while (sql->Fetch()) {
                // The header row sets the IBAN; a parameter-only load holds
                // no account and empties it. The parameter rows that follow a
                // header keep its IBAN, as they do on the ADO kind, where
                // every row carries the header.
                if (boundHeader)
                    IBAN.Set(ibanText);
                else if (!header)
                    IBAN.Set("");
                if (awaitHeader) {
                    awaitHeader = false;
                    ID = hId, QueryType = hType;
                    Account.Reset(bal, cli, key);
                    Err.ErrorType = errType, Err.Error = err, Err.Status = status;
                    DateSend = send, DateCreate = create, DateAnswer = answer;
                    Officer = officer;
                    const size_t answerLength = strnlen(answerText, sizeof AnswerText - 1);
                    std::memcpy(AnswerText, answerText, answerLength);
                    AnswerText[answerLength] = '\0';
                    SignState = sign, Curr = curr;
                    continue;
                }
                AddParam(ID, num, name, value);
            }
        }
    }
    const long rc = sql->GetReturnValue();
    if (rc == 1 && mark && QueryType != 0 && !awaitHeader)
        m_loaded = std::make_shared<const LoadedState>(LoadedState{std::move(mark), sql, PrintOf(*this)});
    return rc;
}

// ---------------------------------------------------------------- parameters

void sQuery::AddParam(const sInputParam& param) {
    if (ContinuesLast(InputParams, param.Name))
        InputParams.back().Value += param.Value;
    else
        InputParams.push_back(param);
}

void sQuery::AddParam(sInputParam&& param) {
    if (ContinuesLast(InputParams, param.Name))
        InputParams.back().Value += param.Value;
    else
        InputParams.push_back(std::move(param));
}

void sQuery::AddParam(long queryId, long numParam, const char* name, const char* value) {
    // Made where it stays: a parameter is a record of over 256 bytes.
    if (ContinuesLast(InputParams, name))
        InputParams.back().Value += value;
    else
        InputParams.emplace_back(queryId, numParam, name, CString(value));
}

void sQuery::GetParam(const char* name, CString& value) const {
    value.Empty();
    for (const auto& p : InputParams)
        if (std::strcmp(p.Name, name ? name : "") == 0) {
            value = p.Value;
            return;
        }
}

int sQuery::SetParams(const std::vector<CParam>& params) {
    ClearParams();
    // Each parameter is a record of over 256 bytes: room for all at once.
    InputParams.reserve(InputParams.size() + params.size());
    for (const auto& p : params)
        InputParams.emplace_back(0, 0, p.ShortName(), p.Value);
    return 1;
}

int sQuery::SetParamsFromText(const CString& text) {
    std::vector<char> copy(text.GetString(), text.GetString() + text.GetLength() + 1);
    return SetParamsFromText(copy.data());
}

int sQuery::SetParamsFromText(char* text) {
    ClearParams();
    if (!text) return 1;
    char* p = text;
    while (*p) {
        while (*p == ' ' || *p == '^')
            ++p;
        char* eq = std::strchr(p, '=');
        if (!eq) return -1;
        *eq = '\0';
        if (std::strlen(p) > static_cast<size_t>(kParamNameLength)) return -2;
        char* value = eq + 1;
        char* caret = std::strchr(value, '^');
        if (caret) *caret = '\0';
        InputParams.emplace_back(ID, 0, p, CString(value));
        if (!caret) break;
        p = caret + 1;
    }
    return 1;
}

} // namespace CLIENT_SQUERY
