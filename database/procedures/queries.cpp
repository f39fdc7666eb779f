// Queries: header, input parameters (stored in pieces), loading, the scratch
// parameters of the input check.
#include <sqlite3.h>

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "../errors.h"
#include "../pgsql.h"
#include "../procedure.h"
#include "../serverrights.h"
#include "../signrules.h"
#include "common.h"
#include "exchange.h"
#include "fixedrecord.h"
#include "rights.h"
#include "../visibility.h"
#include "../shared.h"
#include "../serverrights_answers.h"
#include "../states.h"

namespace orn::db {

namespace {

constexpr size_t kMaxParamName = 30; // with its piece suffix
constexpr size_t kMaxParamPiece = 255;

bool QueryExists(Database& db, int64_t id, bool archive = false) {
    Statement st(db,
                 archive ? "SELECT 1 FROM OrnQueryArc WHERE ID = ?" : "SELECT 1 FROM OrnQuery WHERE ID = ?");
    st.Bind(1, id);
    return st.Step();
}

// Whether an account is one the connection's user's rights took from him:
// he stores no query on it. No account (all zero) is nobody's.
bool AccountTaken(Call& c, int64_t officer, int64_t bal, int64_t cli, int64_t key) {
    if (officer == 0 || (bal == 0 && cli == 0 && key == 0)) return false;
    // The view answers whatever the server lets him see of OrnAccounts.
    static constexpr FixedSql sql{
        "SELECT 1 FROM OrnTakenAccounts WHERE AccBalance = ?1 AND AccClient = ?2 AND "
        "AccKey = ?3 AND Officer = ?4"};
    Statement st(c.Db(), sql);
    st.Bind(1, bal).Bind(2, cli).Bind(3, key).Bind(4, officer);
    return st.Step();
}

// Whether the answer now being stored to the query follows its sending (the
// bank's refusal may come of it), read where the states' table asks it.
// With `marked` (the write marks the refusal after acceptance), whether it
// follows the bank's acceptance of the query instead.
bool QueriesAnswerFollowsSending(Database& db, int64_t id, int64_t from, bool marked = false) {
    if (!states::AsksFollows(from)) return false;
    Statement st(db, "SELECT " + (marked ? states::FollowsAnswerSql("?") : states::FollowsSendingSql("?")));
    st.Bind(1, id);
    return st.Step() && st.Long(0) != 0;
}

// Whether a state's change is a step the states' table gives the user: his
// own (of a query he reads; `own` when it is his own query), or the
// exchange's when he holds the mail's task.
bool QueriesClientStep(Call& c, int64_t id, int64_t from, int64_t to, bool sent, bool own, bool banks,
                       bool reads) {
    const bool marked = c.Long("ErrorType", 0) == states::kRefusedAfterAnswer;
    const states::Facts f{sent, banks, own, QueriesAnswerFollowsSending(c.Db(), id, from),
                          marked && QueriesAnswerFollowsSending(c.Db(), id, from, true)};
    if (reads && states::StepAllowed(states::Writer::User, from, to, f)) return true;
    return HoldsTask(c, kMailTask) != TaskHold::NotHeld &&
           states::StepAllowed(states::Writer::Exchange, from, to, f);
}

// A user's step into a state the exchange sends from (8, 9, 14, 17), or his
// query stored in one, asks the signing rules: a query that lacks a signature
// they ask is refused, with the names of those it lacks (but the requests
// that go unsigned). On an office's server with the users' own logins its
// guard on the queries asks them of every login.
long SendingRefused(Call& c, int64_t id, int64_t type, int64_t to) {
    if (to != 8 && to != 9 && to != 14 && to != 17) return kOk;
    if (GoesUnsigned(type) || HasServerLogins(c.Db())) return kOk;
    const std::string lacking = LackingSignatures(c.Db(), id, type);
    if (lacking.empty()) return kOk;
    c.SetMessage("E#" + std::to_string(kSignaturesMissing) + "#Не хватает подписей: " + lacking);
    return kSignaturesMissing;
}

// A user's write of a query's text leaves the other officers' signatures of
// it as of an earlier text, and in a state the exchange sends from takes it
// back (TextWrittenBy); on an office's server with the users' own logins
// the server's own rules keep what goes out signed.
void TextWritten(Call& c, int64_t id) {
    if (RightsOfficer(c) != 0 && !HasServerLogins(c.Db())) TextWrittenBy(c.Db(), id, ConnectionOfficer(c));
}

long HeaderInsert(Call& c) {
    Database& db = c.Db();
    // As on an office's server: a user stores his own queries (never
    // everyone's, -1, which no user's removal reaches), the bank's (0) only
    // as the exchange of the mail's task does, and none on an account taken
    // from him.
    const int64_t officer = RightsOfficer(c);
    if (officer != 0) {
        const int64_t owner = c.Long("Officer", 0);
        if (owner != officer && (owner != 0 || HoldsTask(c, kMailTask) != TaskHold::Held))
            return kQueryNotAllowed;
        // Stored in a state the states' table gives the store.
        if (!QueriesClientStep(c, 0, states::kStored, c.Long("Status", 0), false, owner == officer,
                               owner == 0, true))
            return kQueryNotAllowed;
        if (AccountTaken(c, officer, c.Long("AccBalance", 0), c.Long("AccClient", 0), c.Long("AccKey", 0)))
            return kAccountNotAllowed;
        // A query stored ready carries no signature yet.
        if (long rc = SendingRefused(c, -1, c.Long("QueryType"), c.Long("Status", 0)); rc != kOk) return rc;
    }
    // Drawn over every officer's queries, also those the user does not see.
    static constexpr FixedSql kNextServer{shared::kTakeQueryIdServer}, kNext{shared::kNextQueryId};
    Statement next(db, db.IsServer() ? kNextServer : kNext);
    next.Step();
    int64_t id = next.Long(0);
    static constexpr FixedSql kInsert{
        "INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Officer, ErrorType, ErrorCode, "
        "Status, DateTimeIn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, " NOW_SQL ")"};
    Statement ins(db, kInsert);
    ins.Bind(1, id)
        .Bind(2, c.Long("QueryType"))
        .Bind(3, c.Long("AccBalance", 0))
        .Bind(4, c.Long("AccClient", 0))
        .Bind(5, c.Long("AccKey", 0))
        .Bind(6, c.Long("Officer", 0))
        .Bind(7, c.Long("ErrorType", 0))
        .Bind(8, c.Long("Error", 0))
        .Bind(9, c.Long("Status", 0));
    ins.Run();
    // The counter of IDs given out is not written by a store on either
    // engine: the embedded one moves it when a query goes (schema.cpp), the
    // server's sequence never gives an ID twice.
    // The ID this connection gave out last, for PassportGetQueryID; the
    // procedure's savepoint takes it back with the query.
    db.SetLastStoredQuery(id);
    db.NoteQueryThere(id);
    // On a server the query's rows follow by a run of calls (ParamInsert):
    // the query this connection has just written is its own for them.
    if (PgConnection* pg = db.Server(); pg && !pg->Idle() && !pg->InError())
        pg->Kept() = {c.User(), officer, pg->Sends(), true, id};
    c.SetOutput("ID", Value(id));
    return kOk;
}

// What the program keeps of the rights on a query's change (the server's row
// policies and triggers keep the same): the state of a query his lists give
// him; its account only of his own query, or of another officer's that his
// rights let him change while nobody has signed it, and never to an account
// taken from him. A query his lists do not give him is changed by the
// exchange of a user who holds the mail's task alone, in its state.
// A query takes a new state as QueriesClientStep says, his own as another's.
// The bank's errors (ErrorType and ErrorCode, in `errors`, given as the
// call's) are the exchange's: a user's change keeps those stored, but the
// errors a corrected order's own step lets go to 0, and the exchange's step
// of a holder of the mail's task, who writes them, as the server keeps them.
long UpdateRefused(Call& c, int64_t (&errors)[2]) {
    const int64_t officer = RightsOfficer(c);
    if (officer == 0) return kOk;
    const int64_t id = c.Long("ID");
    static const std::string sql =
        "SELECT q.Officer, q.AccBalance, q.AccClient, q.AccKey, " + QueryListedBy("q", "?2") + ", " +
        QueryChangedBy("q", "?2") + ", EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = q.ID), " +
        ExchangeReach("q") + ", q.Status, q.DateTimeSent IS NOT NULL, " + QueryReadBy("q", "?2") +
        ", q.ErrorType, q.ErrorCode, q.QueryType FROM OrnQuery q WHERE q.ID = ?1";
    Statement st(c.Db(), sql);
    st.Bind(1, id).Bind(2, officer);
    if (!st.Step()) return kOk; // not there (or, on a server, hidden): the update says so
    const int64_t bal = c.Long("AccBalance", 0), cli = c.Long("AccClient", 0), key = c.Long("AccKey", 0);
    const bool sameAccount = st.Long(1) == bal && st.Long(2) == cli && st.Long(3) == key;
    const int64_t from = st.Long(8), to = c.Long("Status");
    const bool exchange = HoldsTask(c, kMailTask) == TaskHold::Held;
    const states::Facts facts{st.Long(9) != 0, st.Long(0) == 0, false, true};
    const bool exchangeStep = exchange && states::StepAllowed(states::Writer::Exchange, from, to, facts);
    const bool reset = states::ResetsErrors(from, to);
    for (int i = 0; i < 2; ++i)
        if (!exchangeStep && !(reset && errors[i] == 0)) errors[i] = st.Long(11 + i);
    // What went to the bank keeps the account it went with: the journal,
    // the registers and the account filters read it.
    if (!sameAccount && st.Long(0) != 0 && states::Fixed(from, st.Long(9) != 0)) return kQueryNotAllowed;
    // A query he may not read he changes only as the exchange does, whatever
    // the call changes.
    if (st.Long(4) != 0 && st.Long(10) == 0 && (!exchange || st.Long(7) == 0)) return kQueryNotAllowed;
    if (st.Long(4) == 0) {
        if (!sameAccount || st.Long(7) == 0 || HoldsTask(c, kMailTask) != TaskHold::Held)
            return kQueryNotFound;
        if (!QueriesClientStep(c, id, st.Long(8), c.Long("Status"), st.Long(9) != 0, false, st.Long(0) == 0,
                               false))
            return kQueryNotAllowed;
        return from != to ? SendingRefused(c, id, st.Long(13), to) : kOk;
    }
    // A query takes the client's steps from those who may read it (a
    // co-signer lets another's go); the bank's and the exchange's states,
    // of his own query too, only from the mail's task.
    if (st.Long(8) != to && !QueriesClientStep(c, id, st.Long(8), to, st.Long(9) != 0, st.Long(0) == officer,
                                               st.Long(0) == 0, st.Long(10) != 0))
        return kQueryNotAllowed;
    if (from != to)
        if (long rc = SendingRefused(c, id, st.Long(13), to); rc != kOk) return rc;
    if (sameAccount) return kOk;
    if (st.Long(0) != officer && (st.Long(5) == 0 || st.Long(6) != 0)) return kQueryNotAllowed;
    return AccountTaken(c, officer, bal, cli, key) ? kAccountNotAllowed : kOk;
}

// On an office's server the bank's errors are the exchange's: a client's
// step keeps them, whatever its save passes (the server refuses their change).
#define QUERY_ERRORS_WRITTEN                                                                                 \
    "orn_exchange_writes(CAST(Status AS BIGINT), CAST(?6 AS BIGINT), CAST(DateTimeSent AS TEXT), "           \
    "CAST(Officer AS BIGINT))"
#define QUERY_UPDATE_HEAD(errors)                                                                            \
    "UPDATE OrnQuery SET AccBalance = ?1, AccClient = ?2, AccKey = ?3, " errors STATE_AND_DATES(             \
        "?6") " WHERE ID = ?7"
#define QUERY_MARK_HEAD(errors)                                                                              \
    "UPDATE OrnQuery SET AccBalance = ?1, AccClient = ?2, AccKey = ?3, " errors STATE_AND_DATES_MARKED(      \
        "?6", "true") " WHERE ID = ?7 AND " HELD_FOR_SENDING("Status")
#define QUERY_ERRORS_EMBEDDED "ErrorType = ?4, ErrorCode = ?5, "
// A corrected order's old errors go to 0 by the client's own step.
#define QUERY_ERRORS_RESET(v)                                                                                \
    " OR (CAST(" v " AS BIGINT) = 0 AND orn_errors_reset(CAST(Status AS BIGINT), CAST(?6 AS BIGINT)))"
#define QUERY_ERRORS_SERVER                                                                                  \
    "ErrorType = CASE WHEN " QUERY_ERRORS_WRITTEN QUERY_ERRORS_RESET(                                        \
        "?4") " THEN ?4 ELSE ErrorType END, ErrorCode = CASE WHEN " QUERY_ERRORS_WRITTEN                     \
        QUERY_ERRORS_RESET("?5") " THEN ?5 ELSE ErrorCode END, "

// Every state change of a query comes here, so the header keeps its dates
// here too: the send date when the query is handed to the bank (13 accepted
// by the transport, 18 delivered; a resend after a failure dates it anew),
// the answer date when the bank's answer is stored (7 while its lines are
// written, 1 when they are; a later answer dates it anew). A query the bank
// created was never sent and keeps no send date.
// A sending session's mark (@SentMark 1) moves a query to its sent state only
// from a state of sending: the mark is stored after the order went, and the
// bank's answer, stored meanwhile by another session, is never overwritten.
// A query found in another state keeps it, and the mark is done.
// Whether the query q (a table's name or alias) may be at the bank
// (states::MayHaveGoneStep).
static std::string MayHaveGoneSql(const std::string& q) {
    return states::MayHaveGoneSql(q + ".Status", "EXISTS (SELECT 1 FROM OrnSendClaims k WHERE k.QueryID = " +
                                                     q + ".ID AND k.Owner LIKE '%/sent')");
}

long QueryUpdate(Call& c) {
    int64_t errors[2] = {c.Long("ErrorType", 0), c.Long("Error", 0)};
    if (const long refused = UpdateRefused(c, errors); refused != kOk) return refused;
    const bool mark = c.Long("SentMark", 0) != 0;
    static constexpr const char* update[2][2] = {
        {QUERY_UPDATE_HEAD(QUERY_ERRORS_EMBEDDED), QUERY_MARK_HEAD(QUERY_ERRORS_EMBEDDED)},
        {QUERY_UPDATE_HEAD(QUERY_ERRORS_SERVER), QUERY_MARK_HEAD(QUERY_ERRORS_SERVER)}};
    // An order that may be at the bank keeps its account and takes only its
    // steps, on every engine and for every connection: the update asks it.
    static const std::string kept = " AND NOT (" + MayHaveGoneSql("OrnQuery") + " AND (NOT " +
                                    states::MayHaveGoneStepSql("Status", "CAST(?6 AS BIGINT)") +
                                    " OR AccBalance <> ?1 OR AccClient <> ?2 OR AccKey <> ?3))";
    // A sent mark steps the order to the state it leaves.
    static const std::string keptMarked = " AND NOT (" + MayHaveGoneSql("OrnQuery") + " AND (NOT " +
                                          states::MayHaveGoneStepSql("Status", MARKED_STATUS("?6", "true")) +
                                          " OR AccBalance <> ?1 OR AccClient <> ?2 OR AccKey <> ?3))";
    static const std::string texts[2][2] = {{update[0][0] + kept, update[0][1] + keptMarked},
                                            {update[1][0] + kept, update[1][1] + keptMarked}};
    static const FixedSql keptTexts[2][2] = {{FixedSql::Kept(texts[0][0]), FixedSql::Kept(texts[0][1])},
                                             {FixedSql::Kept(texts[1][0]), FixedSql::Kept(texts[1][1])}};
    Statement st(c.Db(), keptTexts[c.Db().IsServer()][mark]);
    st.Bind(1, c.Long("AccBalance", 0))
        .Bind(2, c.Long("AccClient", 0))
        .Bind(3, c.Long("AccKey", 0))
        .Bind(4, errors[0])
        .Bind(5, errors[1])
        .Bind(6, c.Long("Status"))
        .Bind(7, c.Long("ID"));
    if (st.Run() > 0) return kOk;
    if (mark && QueryExists(c.Db(), c.Long("ID"))) return kOk;
    if (MayBeAtBank(c.Db(), c.Long("ID"))) return kQueryNotAllowed;
    // The exchange gives another officer's query, hidden from the user, its
    // state (never its account): through the owner's function.
    if (!ExchangeOnServer(c.Db())) return kQueryNotFound;
    Statement ex(c.Db(), "SELECT orn_exchange_set_state(?, ?, ?, ?, ?)");
    ex.Bind(1, c.Long("ID"))
        .Bind(2, c.Long("Status"))
        .Bind(3, c.Long("ErrorType", 0))
        .Bind(4, c.Long("Error", 0))
        .Bind(5, mark ? 1 : 0);
    return ex.Step() && ex.Long(0) > 0 ? kOk : kQueryNotFound;
}

// The steps after create and edit have nothing of their own to do in the
// embedded database; they confirm that the query is there.
long AfterQuery(Call& c) {
    return QueryExists(c.Db(), c.Long("ID")) ? kOk : kQueryNotFound;
}

long ParamDelete(Call& c) {
    const int64_t id = c.Long("QueryID");
    if (long rc = FixedRecordRefused(c, id); rc != kOk) return rc;
    Statement st(c.Db(), "DELETE FROM OrnQueryInputParam WHERE QueryID = ?");
    st.Bind(1, id).Run();
    TextWritten(c, id);
    return kOk;
}

// Whether a UTF-8 text holds more characters than max: one of no more bytes
// than that holds no more characters either, and is not counted.
bool LongerThan(std::string_view text, size_t max) {
    return text.size() > max && Utf8Length(text) > max;
}

long CheckPiece(std::string_view name, std::string_view value) {
    if (name.empty() || LongerThan(name, kMaxParamName) || LongerThan(value, kMaxParamPiece))
        return kBadValue;
    return kOk;
}

// Whether the query of a parameter row is the one the run of calls before
// it wrote. A query's rows are stored by a run of calls inside the caller's
// transaction: on a server the query whose text the run's first call was
// let write (the gate read its rights once for its rows) is kept by the next
// as long as nothing was sent between them (the call's own savepoint and
// the last call's release go with its statement), the transaction the same.
bool ParamRunWrote(Call& c, PgConnection* pg, int64_t id) {
    if (pg->Idle() || pg->InError()) return false;
    PgConnection::KeptOfficer& kept = pg->Kept();
    if (kept.kept && pg->Sends() == kept.sends && kept.login == c.User()) return kept.query == id;
    kept.kept = false;
    kept.query = 0;
    kept.login = c.User();
    return false;
}

// Marks the officer found by a parameter row's call as kept for the next.
void KeepParamRightsOfficer(PgConnection* pg) {
    if (!pg || pg->Idle() || pg->InError()) return;
    pg->Kept().kept = true;
    pg->Kept().sends = pg->Sends();
}

// The digests of the query's rows of the bank's message (one row, or all
// of them where num is -1) on the embedded database (serverrights_answers.h).
void NoteBankMessageDigests(Database& db, int64_t id, int64_t num) {
    Statement note(db, BankMessageDigestsNoted("p.QueryID = ?1 AND (?2 < 0 OR p.NumParam = ?2)"));
    note.Bind(1, id).Bind(2, num).Run();
}

// A piece of a long value ("name#n", n from 1) is stored right after the row
// it continues (NumParam one less): the value's own row for the first piece,
// the piece before for the next. The program reads a value as its row and
// the rows that follow it in order, the signing rules and the bank read the
// same text, and only a text stored so reads one way: a piece stored twice,
// out of its order or away from its value is refused, naming the field.
long PieceRefused(Call& c, int64_t id, int64_t num, std::string_view name) {
    const size_t mark = name.find('#');
    if (mark == std::string_view::npos) return kOk;
    const std::string_view value = name.substr(0, mark), number = name.substr(mark + 1);
    std::string before;
    int64_t n = 0;
    bool read = !value.empty() && !number.empty() && number.size() <= 3 && number[0] != '0';
    for (char ch : number)
        if (ch < '0' || ch > '9')
            read = false;
        else
            n = n * 10 + (ch - '0');
    if (read) {
        before = n == 1 ? std::string(value) : std::string(value) + "#" + std::to_string(n - 1);
        Statement st(c.Db(), "SELECT NameParam FROM OrnQueryInputParam WHERE QueryID = ? AND NumParam = ?");
        st.Bind(1, id).Bind(2, num - 1);
        read = st.Step() && st.Text(0) == before;
    }
    if (read) return kOk;
    c.SetMessage("E#" + std::to_string(kBadValue) + "#Поле \"" + std::string(value) + "\": часть \"" +
                 std::string(name) + "\" записана не вслед за " +
                 (before.empty() ? std::string("своим значением") : "\"" + before + "\"") +
                 ", текст документа читается неоднозначно");
    return kBadValue;
}

long ParamInsert(Call& c) {
    int64_t id = c.Long("QueryID");
    std::string nameKeep, valueKeep;
    const std::string_view name = c.TextView("NameParam", nameKeep);
    const std::string_view value = c.TextView("Value", "", valueKeep);
    if (long rc = CheckPiece(name, value); rc != kOk) return rc;
    Database& db = c.Db();
    const int64_t num = c.Long("NumParam");
    if (long rc = PieceRefused(c, id, num, name); rc != kOk) return rc;
    if (PgConnection* pg = db.Server()) {
        const bool written = ParamRunWrote(c, pg, id);
        // A run's first row asks whether the query's record is fixed; the
        // rows after it follow under the same transaction.
        if (!written)
            if (long rc = FixedRecordRefused(c, id); rc != kOk) return rc;
        // The query is looked up by the insert itself, as the user sees it: a
        // query not there (or hidden from him) gets no row. The one this
        // connection has just written is there (the row policy still asks).
        Statement st(db, written ? "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) "
                                   "VALUES (?1, ?2, CAST(?3 AS TEXT), CAST(?4 AS TEXT))"
                                 : "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) "
                                   "SELECT ?1, ?2, CAST(?3 AS TEXT), CAST(?4 AS TEXT) "
                                   "WHERE EXISTS (SELECT 1 FROM OrnQuery WHERE ID = ?1)");
        if (st.Bind(1, id).Bind(2, num).BindText(3, name).BindText(4, value).Run() == 0)
            return kQueryNotFound;
        if (!written) TextWritten(c, id);
        KeepParamRightsOfficer(pg);
        pg->Kept().query = id;
        return kOk;
    }
    // One row of values, whose query ID is looked up by the insert itself: a
    // query that is not there leaves it empty, which its column refuses before
    // anything is written. (An INSERT ... SELECT would copy every page it
    // touches into a statement journal inside the caller's transaction.) A
    // row of the query the connection has just written in its open
    // transaction needs no look-up. Its checks all come before the row is
    // written and nothing after can fail but the disk or the memory, which
    // end the whole transaction: OR FAIL, unlike the default, keeps no statement journal
    // of the pages the row changes to undo the row by itself.
    static constexpr FixedSql kKnown{"INSERT OR FAIL INTO OrnQueryInputParam(QueryID, NumParam, NameParam, "
                                     "Value) VALUES (?1, ?2, ?3, ?4)"};
    static constexpr FixedSql kLookedUp{
        "INSERT OR FAIL INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) "
        "VALUES ((SELECT ID FROM OrnQuery WHERE ID = ?1), ?2, ?3, ?4)"};
    // The query the connection has just stored is in a state of its user's.
    const bool known = db.QueryKnownThere(id);
    if (!known)
        if (long rc = FixedRecordRefused(c, id); rc != kOk) return rc;
    Statement st(db, known ? kKnown : kLookedUp);
    try {
        // The texts outlive the statement's run: bound where they stand.
        st.Bind(1, id).Bind(2, num).BindTextInPlace(3, name).BindTextInPlace(4, value).Run();
    } catch (const DbError& e) {
        if (e.SqliteCode() == SQLITE_CONSTRAINT_NOTNULL) return kQueryNotFound;
        throw;
    }
    if (name == kBankMessageParam) NoteBankMessageDigests(db, id, num);
    if (!known) TextWritten(c, id);
    db.NoteQueryThere(id);
    return kOk;
}

// A parameter whose value lies in one row gets a new value in place, every
// row of that name of the query (a register's link parameters of its
// members): the query's other rows stay as they are stored.
long ParamSet(Call& c) {
    int64_t id = c.Long("QueryID");
    std::string name = c.Text("NameParam");
    std::string value = c.Text("Value", "");
    if (long rc = CheckPiece(name, value); rc != kOk) return rc;
    if (long rc = FixedRecordRefused(c, id); rc != kOk) return rc;
    // The name is compared as a value made of the bound one: a bare bound
    // name could be the name the partial indexes of the bank's messages are
    // kept for, and SQLite would prepare the statement again whenever the
    // name bound changes (a register's members take three names each).
    Statement st(c.Db(), "UPDATE OrnQueryInputParam SET Value = ?3 WHERE QueryID = ?1 AND NameParam = "
                         "CAST(?2 AS TEXT) AND EXISTS (SELECT 1 FROM OrnQuery WHERE ID = ?1)");
    if (st.Bind(1, id).Bind(2, name).Bind(3, value).Run() == 0) return kQueryNotFound;
    if (name == kBankMessageParam && !c.Db().IsServer()) NoteBankMessageDigests(c.Db(), id, -1);
    TextWritten(c, id);
    return kOk;
}

long ForCheckDelete(Call& c) {
    c.Db().Exec("DELETE FROM OrnQueryInputParamForCheck");
    return kOk;
}

long ForCheckInsert(Call& c) {
    std::string name = c.Text("NameParam");
    std::string value = c.Text("Value", "");
    if (long rc = CheckPiece(name, value); rc != kOk) return rc;
    Statement st(
        c.Db(),
        "INSERT INTO OrnQueryInputParamForCheck(QueryID, NumParam, NameParam, Value) VALUES (?, ?, ?, ?)");
    st.Bind(1, c.Long("QueryID", 0)).Bind(2, c.Long("NumParam")).Bind(3, name).Bind(4, value).Run();
    return kOk;
}

// The parameters to check are judged acceptable when the debit account, if
// one is given, is one of the client's accounts.
long CheckInputParam(Call& c) {
    int64_t bal = c.Long("DebetAccBalance", 0), cli = c.Long("DebetAccClient", 0),
            key = c.Long("DebetAccKey", 0);
    c.Long("QueryType");
    if (bal == 0 && cli == 0 && key == 0) return kOk;
    Statement st(c.Db(), "SELECT 1 FROM OrnAccounts WHERE AccBalance = ? AND AccClient = ? AND AccKey = ?");
    st.Bind(1, bal).Bind(2, cli).Bind(3, key);
    return st.Step() ? kOk : kNotFound;
}

long CheckPlt(Call& c) {
    return QueryExists(c.Db(), c.Long("ID")) ? kOk : kQueryNotFound;
}

// The parameter rows of one query (or of one parameter with its pieces), in
// storage order so that the pieces of a value follow each other.
#define PARAM_WHERE                                                                                          \
    " WHERE QueryID = ?1 AND (NameParam = ?2 OR substr(NameParam, 1, length(?2) + 1) = ?2 || '#')"
#define PARAM_COLUMNS "SELECT NumParam, NameParam, coalesce(Value, '') FROM "

std::vector<Value> RowOf(const Statement& st) {
    std::vector<Value> row;
    st.AppendRow(row);
    return row;
}

// The load's texts, found by where they lie (FixedSql).
constexpr FixedSql kHeaderSql{"SELECT " HEADER_COLUMNS("q") " FROM OrnQuery q WHERE q.ID = ?"};
// The same columns on the embedded database, each looked up once: the bank's
// answer is the query's own column there (its view is the table as it is),
// and the account's IBAN and currency come from the one row of OrnAccounts
// that both look-ups of HEADER_ACCOUNT_COLUMNS find, found once.
constexpr FixedSql kEmbeddedHeaderSql{"SELECT " HEADER_COLUMNS_ANSWERED(
    "q", SIGN_STATE("q"),
    "q.Answer") ", coalesce(a.IBAN, ''), "
                "coalesce(a.Curr, 0) FROM OrnQuery q LEFT JOIN OrnAccounts a ON a.rowid = " ACCOUNT_COLUMN_OF(
                    "rowid", "b", "q") " WHERE q.ID = ?"};
constexpr FixedSql kArcHeaderSql{"SELECT " ARC_HEADER_COLUMNS("q") " FROM OrnQueryArc q WHERE q.ID = ?"};
constexpr FixedSql kThereSql{"SELECT 1 FROM OrnQuery WHERE ID = ?"};
constexpr FixedSql kArcThereSql{"SELECT 1 FROM OrnQueryArc WHERE ID = ?"};
constexpr FixedSql kExchangeParamSql{
    "SELECT NumParam, NameParam, Value FROM orn_exchange_parameters(?1, ?2)"};
constexpr FixedSql kArcParamSql{PARAM_COLUMNS "OrnQueryArcInputParam WHERE QueryID = ?1 ORDER BY NumParam"};
constexpr FixedSql kArcNamedParamSql{PARAM_COLUMNS "OrnQueryArcInputParam" PARAM_WHERE " ORDER BY NumParam"};
constexpr FixedSql kParamSql{PARAM_COLUMNS "OrnQueryInputParam WHERE QueryID = ?1 ORDER BY NumParam"};
// On an office's server the query's row rule asked once, not for each row (orn_query_texts):
// the name's condition of a read of one parameter would ask it of every row of the query.
constexpr FixedSql kOfficeParamSql{
    "SELECT NumParam, NameParam, Value FROM orn_query_texts(ARRAY[CAST(?1 AS bigint)])"};
constexpr FixedSql kOfficeNamedParamSql{
    "SELECT NumParam, NameParam, Value FROM orn_query_texts(ARRAY[CAST(?1 AS "
    "bigint)]) WHERE NameParam = ?2 OR substr(NameParam, 1, length(?2) + "
    "1) = ?2 || '#' ORDER BY NumParam"};
constexpr FixedSql kNamedParamSql{PARAM_COLUMNS "OrnQueryInputParam" PARAM_WHERE " ORDER BY NumParam"};

bool OpenedBy(Call& c, int64_t id, bool archive, int* shown);

long Select(Call& c, bool archive) {
    Database& db = c.Db();
    int64_t id = c.Long("ID");
    bool header = c.Long("LoadHeader", 1) != 0;
    std::string name = c.Text("NameParam", "");
    // The header row, read first: it tells whether the query is there. A
    // live query the user's rights hide comes, to the exchange of every
    // officer, from the owner's functions (exchange.h). The first statement
    // stays open until the parameter rows are read, so that on the embedded
    // engine the rights' check and both reads see one state of the database
    // without a transaction of their own: nothing read goes out before the
    // check has let the user see the query.
    const bool wantsHeader = header || c.IsADO();
    std::optional<Statement> h;
    bool exchange = false;
    // On an office's server the header's read says too whether his own
    // rights let him read the query (QueryShown), in a last column of its own.
    const bool office = !archive && ExchangeOnServer(db);
    static const std::string shownColumn =
        "CASE WHEN " + QueryReadBy("q", "orn_rights_officer()") + " THEN 1 ELSE 0 END";
    // Its header through the owner's function that asks the query's rules once (orn_query_heads).
    static const std::string officeHeaderSql =
        "SELECT " OFFICE_HEADER_COLUMNS("h") ", h.Shown FROM orn_query_heads(ARRAY[CAST(?1 AS bigint)]) h";
    static const std::string officeThereSql = "SELECT " + shownColumn + " FROM OrnQuery q WHERE q.ID = ?";
    if (office)
        h.emplace(db, wantsHeader ? officeHeaderSql : officeThereSql);
    else if (wantsHeader)
        h.emplace(db, archive ? kArcHeaderSql : db.IsServer() ? kHeaderSql : kEmbeddedHeaderSql);
    else
        h.emplace(db, archive ? kArcThereSql : kThereSql);
    h->Bind(1, id);
    const bool there = h->Step();
    const bool shown = !office || (there && h->Long(h->ColumnCount() - 1) != 0);
    // The header's columns, without the office's column of the rights.
    const auto headerRow = [&] {
        std::vector<Value> row = RowOf(*h);
        if (office) row.pop_back();
        return row;
    };
    // A header his lists give him of a query he may not read is the exchange's.
    if (!there || !shown) {
        if (archive || !ExchangeReaches(db, id)) return kQueryNotFound;
        exchange = true;
        if (wantsHeader) {
            h.emplace(db, "SELECT * FROM orn_exchange_queries(?)");
            h->Bind(1, id);
            if (c.IsADO()) h->Step();
        }
    }
    const FixedSql& paramSql = exchange       ? kExchangeParamSql
                               : archive      ? (name.empty() ? kArcParamSql : kArcNamedParamSql)
                               : name.empty() ? (office ? kOfficeParamSql : kParamSql)
                               : office       ? kOfficeNamedParamSql
                                              : kNamedParamSql;
    Statement p(db, paramSql);
    p.Bind(1, id);
    if (exchange || !name.empty()) p.Bind(2, name);
    if (!c.IsADO()) {
        // One result for the header row, one for the parameter rows: the
        // loaders bind each result's columns once.
        if (header && exchange)
            c.AddRows(*h);
        else if (header)
            c.NewResult().rows.push_back(headerRow());
        c.AddRows(p);
        return kOk;
    }
    // The ADO kind: every row carries the header columns, then the parameter
    // columns; the first row is the header row.
    const std::vector<Value> head = exchange ? RowOf(*h) : headerRow();
    ResultSet& rs = c.NewResult();
    std::vector<Value> first = head;
    first.insert(first.end(), {Value(int64_t{0}), Value(std::string()), Value(std::string())});
    rs.rows.push_back(std::move(first));
    while (p.Step()) {
        std::vector<Value> row = head;
        for (int i = 0; i < 3; ++i)
            row.push_back(p.Column(i));
        rs.rows.push_back(std::move(row));
    }
    return kOk;
}

long QuerySelect(Call& c) {
    return Select(c, false);
}
long QueryArcSelect(Call& c) {
    return Select(c, true);
}

// Whether a query of the ID is in the active table, whoever's it is: the
// recovery asks before it stores the bank's copy.
long QuerySelectCopy(Call& c) {
    const int64_t id = c.Long("ID");
    Statement st(c.Db(), "SELECT ID, QueryType FROM OrnQuery WHERE ID = ?");
    st.Bind(1, id);
    c.AddRows(st);
    return kOk;
}

} // namespace

namespace {
// QueryOpenedBy; with `shown`, on an office's server, whether the user's own
// rights let him read the live query (QueryShown) is read in the same
// look-up: 1 or 0, left -1 where it was not read.
bool OpenedBy(Call& c, int64_t id, bool archive, int* shown) {
    if (c.User().empty()) return true;
    // The connection's officer (ConnectionOfficer) and whether his rights
    // hide the query from him, in one look-up.
    static const std::string unread[3] = {
        "SELECT l.Officer, EXISTS (SELECT 1 FROM OrnQuery q WHERE q.ID = ?1 AND NOT " +
            QueryReadBy("q", "l.Officer") + ") FROM OrnLogins l WHERE l.LoginName = ?2",
        "SELECT l.Officer, EXISTS (SELECT 1 FROM OrnQueryArc q WHERE q.ID = ?1 AND NOT " +
            QueryReadBy("q", "l.Officer") + ") FROM OrnLogins l WHERE l.LoginName = ?2",
        "SELECT l.Officer, EXISTS (SELECT 1 FROM OrnQuery q WHERE q.ID = ?1 AND NOT " +
            QueryReadBy("q", "l.Officer") + "), EXISTS (SELECT 1 FROM OrnQuery q WHERE q.ID = ?1 AND " +
            QueryReadBy("q", "orn_rights_officer()") + ") FROM OrnLogins l WHERE l.LoginName = ?2"};
    const bool withShown = shown && !archive && ExchangeOnServer(c.Db());
    // On an office's server the row policies hide what his rights hide: a
    // hidden query is not there for this read, and the exchange's functions
    // decide on it.
    Statement hidden(c.Db(), unread[withShown ? 2 : archive ? 1 : 0]);
    hidden.Bind(1, id).Bind(2, c.User());
    const bool found = hidden.Step();
    if (found && withShown) *shown = hidden.Long(2) != 0 ? 1 : 0;
    if (!found || hidden.Long(0) == 0 || hidden.Long(1) == 0 || IsAdministrator(c)) return true;
    if (archive || HoldsTask(c, kMailTask) == TaskHold::NotHeld) return false;
    static const std::string reach = "SELECT 1 FROM OrnQuery q WHERE q.ID = ? AND " + ExchangeReach("q");
    Statement reached(c.Db(), reach);
    reached.Bind(1, id);
    return reached.Step();
}
} // namespace

bool QueryOpenedBy(Call& c, int64_t id, bool archive) {
    return OpenedBy(c, id, archive, nullptr);
}

bool QueryTextWrittenBy(Call& c, int64_t id) {
    return QueryTextWrittenBy(c, id, RightsOfficer(c));
}

bool QueryTextWrittenBy(Call& c, int64_t id, int64_t officer) {
    if (officer == 0) return true;
    static const std::string sql = "SELECT 1 FROM OrnQuery q WHERE q.ID = ?1 AND q.Officer <> ?2 AND NOT (" +
                                   QueryChangedBy("q", "?2") +
                                   " AND NOT EXISTS (SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = q.ID))";
    Statement st(c.Db(), sql);
    st.Bind(1, id).Bind(2, officer);
    return !st.Step();
}

long FixedRecordRefused(Call& c, int64_t id) {
    // What may be at the bank is fixed whoever writes, the program's own
    // connection too.
    static const std::string sql = "SELECT q.Officer, q.Status, q.DateTimeSent IS NOT NULL, " +
                                   MayHaveGoneSql("q") + " FROM OrnQuery q WHERE q.ID = ?";
    Statement st(c.Db(), FixedSql::Kept(sql));
    st.Bind(1, id);
    if (!st.Step()) return kOk;
    if (st.Long(3) != 0) return kQueryNotAllowed;
    if (st.Long(0) == 0 || RightsOfficer(c) == 0) return kOk;
    return states::Fixed(st.Long(1), st.Long(2) != 0) ? kQueryNotAllowed : kOk;
}

long QueryReadRefused(Call& c, int64_t id) {
    return QueryOpenedBy(c, id, false) && QueryOpenedBy(c, id, true) ? kOk : kQueryNotFound;
}

bool QuerySignedBy(Call& c, int64_t id, int* hidden) {
    static const RuleRefusingSql sql("SELECT 1 FROM OrnQuery q WHERE q.ID = ?1 AND NOT " +
                                     QueryReadBy("q", "me.o"));
    return !RuleRefusesUser(c, id, sql, hidden);
}

bool QueryListedTo(Call& c, int64_t id, int* hidden) {
    static const RuleRefusingSql sql(
        "SELECT 1 FROM OrnQuery q WHERE q.ID = ?1 AND NOT " + QueryListedBy("q", "me.o") +
        " UNION ALL SELECT 1 FROM OrnQueryArc q WHERE q.ID = ?1 AND NOT " + QueryListedBy("q", "me.o"));
    return !RuleRefusesUser(c, id, sql, hidden);
}

bool MayBeAtBank(Database& db, int64_t id) {
    static const std::string sql = "SELECT 1 FROM OrnQuery q WHERE q.ID = ? AND " + MayHaveGoneSql("q");
    Statement held(db, FixedSql::Kept(sql));
    held.Bind(1, id);
    return held.Step();
}

long QueryDeleteRefused(Call& c, int64_t id) {
    // What may be at the bank keeps its record, whoever removes it.
    if (MayBeAtBank(c.Db(), id)) return kQueryNotAllowed;
    const int64_t officer = RightsOfficer(c);
    if (officer == 0) return kOk;
    static const std::string sql =
        "SELECT q.Officer, " + QueryListedBy("q", "?2") + " FROM OrnQuery q WHERE q.ID = ?1";
    Statement whose(c.Db(), sql);
    whose.Bind(1, id).Bind(2, officer);
    if (!whose.Step()) return kOk;
    if (whose.Long(1) == 0) return kQueryNotFound;
    return whose.Long(0) == officer ? kOk : kQueryNotAllowed;
}

ListOfficers ListOfficersOf(Call& c, int64_t named) {
    ListOfficers who;
    const int64_t caller = RightsOfficer(c);
    if (caller == 0) {
        // An administrator (or a connection of none of the users) lists as
        // the officer named, every officer's for -1.
        if (named != -1) who.officers.push_back(named), who.viewer = named;
        return who;
    }
    who.officers.push_back(caller);
    who.viewer = caller;
    if (named != -1 && named != caller) who.officers.push_back(named);
    return who;
}

void RegisterQueryProcedures(Catalogue& c) {
    c.Register("OrnQueryHeaderInsert", HeaderInsert, Access::Write, rights::Everyone());
    c.Register("OrnQueryUpdate", QueryUpdate, Access::Write,
               rights::ExchangeOn("ID") | rights::Query(Right::Rule::Listed, "ID"));
    c.Register("OrnAfterQueryCreate", AfterQuery, Access::Write, rights::Query(Right::Rule::Listed, "ID"));
    c.Register("OrnAfterQueryEdit", AfterQuery, Access::Write, rights::Query(Right::Rule::Listed, "ID"));
    c.Register("OrnQueryInputParamDelete", ParamDelete, Access::Write,
               rights::Query(Right::Rule::TextWritten, "QueryID"));
    c.Register("OrnQueryInputParamInsert", ParamInsert, Access::SingleWrite,
               rights::Query(Right::Rule::TextWritten, "QueryID"));
    c.Register("OrnQueryInputParamSet", ParamSet, Access::SingleWrite,
               rights::Query(Right::Rule::TextWritten, "QueryID"));
    c.Register("OrnQueryInputParamForCheckDelete", ForCheckDelete, Access::Write, rights::Everyone());
    c.Register("OrnQueryInputParamForCheckInsert", ForCheckInsert, Access::Write, rights::Everyone());
    c.Register("CheckInputParam", CheckInputParam, Access::Read, rights::Everyone());
    c.Register("CheckPlt", CheckPlt, Access::Read, rights::Query(Right::Rule::Listed, "ID"));
    c.Register("OrnQuerySelect", QuerySelect, Access::SingleRead,
               rights::ExchangeOn("ID") | rights::Query(Right::Rule::ReadLive, "ID"));
    c.Register("OrnQueryArcSelect", QueryArcSelect, Access::SingleRead,
               rights::Query(Right::Rule::ReadArchived, "ID"));
    c.Register("OrnQuerySelect_copy", QuerySelectCopy, Access::Read,
               rights::ExchangeOn("ID") | rights::Query(Right::Rule::Read, "ID"));
}

} // namespace orn::db
