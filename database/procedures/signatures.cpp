// Signatures of queries: the key to sign with, the signature pieces of the
// text, the attached file and the files of the attached-file table, the
// rights a query still lacks, the stored signatures for the send file; the
// state PKI certificates; the signed instruction blocks.
#include <sqlite3.h>

#include <time.h>

#include <cstdio>
#include <optional>

#include "../errors.h"
#include "../keyright.h"
#include "../pgsql.h"
#include "../signlines.h"
#include "../signrules.h"
#include "common.h"
#include "exchange.h"
#include "fixedrecord.h"
#include "rights.h"
#include "signedby.h"

namespace orn::db {

ResultSet& AddSignPieces(Call& c, Statement& st) {
    ResultSet& rs = c.NewResult();
    // The whole length of each signature, by its file and right: the pieces
    // of one signature follow each other, so its group is mostly the last.
    struct Group {
        std::string file, right;
        int64_t length = 0;
        std::vector<size_t> rows;
    };
    std::vector<Group> groups;
    // A text column's value taken out of the row read.
    auto take = [](Value& v) {
        if (auto* text = std::get_if<std::string>(&v)) return std::move(*text);
        return AsText(v);
    };
    while (st.Step()) {
        // The row read at once; its first four columns stay the result's row.
        std::vector<Value> row;
        st.AppendRow(row);
        std::string file = take(row[4]), right = take(row[5]);
        Group* g = nullptr;
        for (auto it = groups.rbegin(); it != groups.rend() && !g; ++it)
            if (it->file == file && it->right == right) g = &*it;
        if (!g) g = &groups.emplace_back(Group{std::move(file), std::move(right), 0, {}});
        g->length += AsLong(row[2]);
        g->rows.push_back(rs.rows.size());
        row.resize(4);
        row[2] = Value();
        rs.rows.push_back(std::move(row));
    }
    for (const Group& g : groups)
        for (size_t row : g.rows)
            rs.rows[row][2] = Value(g.length);
    return rs;
}

namespace {

constexpr size_t kTextColumn = 250;
constexpr size_t kPieceBytes = 250;

enum SignKind { kTextSign = 0, kAttachSign = 1, kTableSign = 2 };

int64_t QueryStatus(Database& db, int64_t id, bool& found) {
    Statement st(db, "SELECT Status FROM OrnQuery WHERE ID = ?");
    st.Bind(1, id);
    found = st.Step();
    return found ? st.Long(0) : 0;
}

// The key an officer signs with: his own, else the installation's first key
// (empty when there is none). Two look-ups by the officers' key rather than
// one ordered by an expression: that one sorts in a temporary table, made and
// dropped at every call (each order of a mail session makes one).
#define KEY_OF_OFFICER(o)                                                                                    \
    "coalesce((SELECT KeyName FROM Officers WHERE OfficerID = " o " AND KeyName <> ''), (SELECT KeyName "    \
    "FROM Officers WHERE KeyName <> '' ORDER BY OfficerID LIMIT 1), '')"

// The text of a query the user is not given (or that is not there): the
// callers show it.
const char* const kNoQueryText = "Запрос не найден";

// A key asked of a query the user is not given: its row names the error.
void KeyNameRefused(Call& c, long) {
    c.NewResult().rows.push_back({Value(std::string()), Value(std::string(kNoQueryText))});
}

// The key the query is signed with: with @ByOficer 1 the key of the query's
// officer (the send file's), else the signing user's own (a second officer
// signs with his key); the installation's first key where the officer has
// none. Rows: key name, error text.
long GetKeyName(Call& c) {
    const int64_t id = c.Long("QueryID");
    const int64_t signer = c.Long("ByOficer", 0) == 1 ? 0 : ConnectionOfficer(c);
    static constexpr FixedSql kKeySql{
        "SELECT " KEY_OF_OFFICER("CASE WHEN CAST(?2 AS BIGINT) <> 0 THEN CAST(?2 AS BIGINT) ELSE q.Officer "
                                 "END") " FROM OrnQuery q WHERE q.ID = ?1"};
    Statement key(c.Db(), kKeySql);
    key.Bind(1, id).Bind(2, signer);
    // The officer of a query the exchange sends for another officer, hidden
    // from the user, through the owner's function (exchange.h).
    std::optional<Statement> exchange;
    bool found = key.Step();
    if (!found && ExchangeOnServer(c.Db())) {
        exchange.emplace(c.Db(),
                         "SELECT " KEY_OF_OFFICER("CASE WHEN CAST(?2 AS BIGINT) <> 0 THEN CAST(?2 AS BIGINT) "
                                                  "ELSE q.Officer END") " FROM orn_exchange_queries(?1) q");
        exchange->Bind(1, id).Bind(2, signer);
        found = exchange->Step();
    }
    if (!found) {
        KeyNameRefused(c, kQueryNotFound);
        return kQueryNotFound;
    }
    const std::string name = exchange ? exchange->Text(0) : key.Text(0);
    c.NewResult().rows.push_back({Value(Utf8Left(name, kTextColumn)), Value(std::string())});
    return kOk;
}

// The query a piece is stored for, when it may be signed: its ID, else null
// (a query not there or in a state that takes no signature). The states are
// compared one by one: a list "NOT IN (...)" builds a temporary table at
// every run.
#define SIGNABLE_QUERY                                                                                       \
    "(SELECT ID FROM OrnQuery WHERE ID = ?1 AND Status <> 4 AND Status <> 6 AND Status <> 13 AND "           \
    "Status <> 18)"

// A piece of a signature for the query `query` names, stored with the time
// given and the officer of the signing session (`officer`, the parameter
// after the time's).
#define INSERT_PIECE(query, time, officer)                                                                   \
    "INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, AppSign, FIOSign, KeyID, "      \
    "DateSign, Officer) VALUES (" query ", ?2, ?3, ?4, ?5, CAST(?6 AS BLOB), ?7, ?8, ?9, " time ", " officer \
    ")"

// The local time now as NOW_SQL writes it, "YYYY-MM-DD HH:MM:SS.SSS" (the
// milliseconds cut, not rounded). The pieces of a signature come within a
// second or two: the local time of a second is worked out once.
std::string LocalNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const time_t secs = ts.tv_sec;
    thread_local time_t lastSecs = -1;
    thread_local char second[40]; // "YYYY-MM-DD HH:MM:SS" of lastSecs
    thread_local int secondLength = 0;
    if (secs != lastSecs) {
        tm local{};
        localtime_r(&secs, &local);
        secondLength =
            std::snprintf(second, sizeof second, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                          local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        lastSecs = secs;
    }
    const int ms = static_cast<int>(ts.tv_nsec / 1000000);
    std::string text(second, static_cast<size_t>(secondLength));
    const char fraction[4] = {'.', static_cast<char>('0' + ms / 100), static_cast<char>('0' + ms / 10 % 10),
                              static_cast<char>('0' + ms % 10)};
    text.append(fraction, sizeof fraction);
    return text;
}

// Why a piece was refused for its query: not there, or not to be signed.
long RefusedQuery(Database& db, int64_t id) {
    bool found = false;
    QueryStatus(db, id, found);
    return found ? kNotSignable : kQueryNotFound;
}

// The right a user's signature carries: the one an administrator trusted
// for the key (of his own certificate, by his personal number, or of his
// officer's key that no other officer's number holds), as the office's
// server gives it (orn_signing_right); none for a key he has no trust for.
// An empty key is any key of his: what he signs with now.
std::optional<std::string> SigningRight(Call& c, int64_t officer, std::string_view key) {
    static constexpr FixedSql kRightSql{ORN_KEY_RIGHT("?1", "?2")};
    Statement st(c.Db(), kRightSql);
    st.Bind(1, officer).BindTextInPlace(2, key);
    if (!st.Step()) return std::nullopt;
    return st.Text(0);
}

// Pieces of one signature from `first` on, each of at most kPieceBytes of
// `bytes`, with the values of the call. Piece 0 starts the signature of that
// right anew, so a signature is never mixed from two signings. All are
// stored or none: a refusal comes before anything is written, a failure
// after it rolls back what was written (the call's own transaction or
// savepoint; `scoped`: the catalogue gives the call one, else a delete and an
// insert take a savepoint of their own).
long SavePieces(Call& c, SignKind kind, int64_t first, std::string_view bytes, bool scoped) {
    Database& db = c.Db();
    const int64_t id = c.Long("QueryID");
    if (FixedRecordRefused(c, id) != kOk) return kNotSignable;
    std::string rightKeep;
    std::string_view right = c.TextView("SignRight", "", rightKeep);
    const std::string file = kind == kTableSign ? c.Text("FileName") : std::string();
    // The texts are bound where they lie, cut to their columns.
    std::string appKeep, fioKeep, keyKeep;
    const std::string_view appSign = Utf8LeftView(c.TextView("AppSign", "", appKeep), kTextColumn);
    const std::string_view fioSign = Utf8LeftView(c.TextView("FIOSign", "", fioKeep), kTextColumn);
    const std::string_view keyId = Utf8LeftView(c.TextView("KeyID", "", keyKeep), kTextColumn);
    const size_t count = (bytes.size() + kPieceBytes - 1) / kPieceBytes;
    // A piece's values, ?1 to ?9, as the statements below take them.
    auto bindPiece = [&](Statement& st, size_t n) {
        st.Bind(1, id)
            .Bind(2, static_cast<int64_t>(kind))
            .Bind(3, file)
            .BindTextInPlace(4, right)
            .Bind(5, first + static_cast<int64_t>(n))
            .BindTextInPlace(6, bytes.substr(n * kPieceBytes, kPieceBytes))
            .BindTextInPlace(7, appSign)
            .BindTextInPlace(8, fioSign)
            .BindTextInPlace(9, keyId);
    };
    // An office's server takes a signature only from its owner's function,
    // which checks the query, the key and gives the right (serverrights.cpp),
    // a piece a call. Elsewhere the signer signs only what his rights let him
    // read.
    if (HasServerLogins(db)) {
        std::optional<AtomicScope> all;
        if (count > 1) all.emplace(db, true);
        Statement st(db, "SELECT orn_save_sign(?1, ?2, ?3, ?4, ?5, CAST(?6 AS BLOB), ?7, ?8, ?9)");
        for (size_t n = 0; n < count; ++n) {
            if (n) st.Reset();
            bindPiece(st, n);
            const long rc = st.Step() ? st.Long(0) : kDatabaseError;
            if (rc != kOk) return rc;
        }
        if (all) all->Commit();
        return kOk;
    }
    // Elsewhere a user's signature carries the right trusted for his key,
    // whatever right the call names, and never takes the place of another
    // key's signature of that right; the administrators sign as they ask.
    const int64_t officer = RightsOfficer(c);
    std::string trusted;
    if (officer != 0) {
        const std::optional<std::string> granted =
            keyId.empty() ? std::nullopt : SigningRight(c, officer, keyId);
        if (!granted) return kKeyNotTrusted;
        trusted = *granted;
        right = trusted;
        if (first == 0) {
            static constexpr FixedSql kOtherKeySql{
                "SELECT 1 FROM OrnQuerySign WHERE QueryID = ? AND Kind = ? AND FileName = ? AND SignRight = ? "
                "AND KeyID <> ?"};
            Statement other(db, kOtherKeySql);
            other.Bind(1, id).Bind(2, static_cast<int64_t>(kind)).Bind(3, file).BindTextInPlace(4, right);
            other.BindTextInPlace(5, keyId);
            if (other.Step()) return kNotSignable;
        } else {
            // A later piece continues his own first piece of that right:
            // a signature is never mixed from two keys' signings.
            static constexpr FixedSql kContinuesSql{
                "SELECT 1 FROM OrnQuerySign WHERE QueryID = ?1 AND Kind = ?2 AND FileName = ?3 AND "
                "SignRight = ?4 AND Num = 0 AND KeyID = ?5 AND NOT EXISTS (SELECT 1 FROM OrnQuerySign o WHERE "
                "o.QueryID = ?1 AND o.Kind = ?2 AND o.FileName = ?3 AND o.SignRight = ?4 AND o.KeyID <> ?5)"};
            Statement own(db, kContinuesSql);
            own.Bind(1, id).Bind(2, static_cast<int64_t>(kind)).Bind(3, file).BindTextInPlace(4, right);
            own.BindTextInPlace(5, keyId);
            if (!own.Step()) return kNotSignable;
        }
    }
    if (db.IsServer()) {
        bool found = false;
        const int64_t status = QueryStatus(db, id, found);
        if (!found) return kQueryNotFound;
        if (status == 4 || status == 6 || status == 13 || status == 18) return kNotSignable;
    }
    // The query's state is read by the statements themselves: a query that
    // may not be signed has nothing deleted, and its first piece is refused
    // by the key's column before anything is written. The later pieces follow
    // under the same write lock.
    // The time of the pieces: on the embedded engine worked out here, as the
    // engine's own NOW_SQL gives it; a server gives its own.
    const std::string now = db.IsServer() ? std::string() : LocalNow();
    // Whose signature it is: the signing session's officer (an
    // administrator's too), whatever key names he shares.
    const int64_t signer = ConnectionOfficer(c);
    auto insert = [&]() -> long {
        static constexpr FixedSql kInsertSql{INSERT_PIECE(SIGNABLE_QUERY, "?10", "?11")},
            kServerInsertSql{INSERT_PIECE(SIGNABLE_QUERY, NOW_SQL, "?10")},
            kLaterSql{INSERT_PIECE("?1", "?10", "?11")};
        Statement ins(db, db.IsServer() ? kServerInsertSql : kInsertSql);
        // On the embedded engine the first piece found the query signable,
        // and the write lock keeps it so for the later ones.
        std::optional<Statement> later;
        for (size_t n = 0; n < count; ++n) {
            Statement* piece = &ins;
            if (n > 0 && !db.IsServer()) {
                if (later)
                    later->Reset();
                else
                    later.emplace(db, kLaterSql);
                piece = &*later;
            } else if (n > 0) {
                ins.Reset();
            }
            if (!db.IsServer()) piece->BindTextInPlace(10, now);
            bindPiece(*piece, n);
            piece->Bind(db.IsServer() ? 10 : 11, signer);
            try {
                piece->Run();
            } catch (const DbError& e) {
                // Only the first piece can meet the query's state; a later
                // refusal throws on, and what was written goes with it.
                if (n == 0 && e.SqliteCode() == SQLITE_CONSTRAINT_NOTNULL) return RefusedQuery(db, id);
                throw;
            }
        }
        return kOk;
    };
    if (first != 0) return insert();
    // The first piece takes the place of an earlier signature of the right:
    // both go, or neither. A server's call has its savepoint.
    std::optional<AtomicScope> scope;
    if (!db.IsServer() && !scoped) {
        static constexpr FixedSql kEarlierSql{
            "SELECT 1 FROM OrnQuerySign WHERE QueryID = ? AND Kind = ? AND FileName = ? AND SignRight = ?"};
        Statement earlier(db, kEarlierSql);
        earlier.Bind(1, id).Bind(2, static_cast<int64_t>(kind)).Bind(3, file).BindTextInPlace(4, right);
        if (!earlier.Step() && count == 1) return insert();
        scope.emplace(db, true);
    }
    Statement del(db, "DELETE FROM OrnQuerySign WHERE QueryID = ?1 AND Kind = ?2 AND FileName = ?3 AND "
                      "SignRight = ?4 AND EXISTS " SIGNABLE_QUERY);
    const int64_t replaced =
        del.Bind(1, id).Bind(2, static_cast<int64_t>(kind)).Bind(3, file).BindTextInPlace(4, right).Run();
    const long rc = insert();
    // A user's signature replaced takes a ready query back: it goes ready
    // again through the signing rules.
    if (rc == kOk && replaced > 0 && officer != 0) TakeBackFromSending(db, id);
    if (rc == kOk && scope) scope->Commit();
    return rc;
}

// One piece of a signature, by its number; the caller stores all the pieces
// of one signature in one transaction.
long SavePiece(Call& c, SignKind kind) {
    const int64_t num = c.Long("Num");
    std::string pieceKeep;
    const std::string_view piece = c.TextView("Sign", pieceKeep);
    if (num < 0 || piece.size() > kPieceBytes || piece.empty()) return kBadValue;
    return SavePieces(c, kind, num, piece, false);
}

long SaveSign(Call& c) {
    return SavePiece(c, kTextSign);
}
long SaveAttachSign(Call& c) {
    return SavePiece(c, kAttachSign);
}
long SaveFTableSign(Call& c) {
    return SavePiece(c, kTableSign);
}

// A signature whole, in one call: @Kind 0 of the query's text, 1 of its
// attached file, 2 of the file @FileName of its attached-file table; @Sign
// its bytes, stored in pieces of 250 from piece 0 on, in place of an earlier
// signature of the right, with the checks of the pieces' procedures. All the
// pieces or none. Asked for, @OtherSigns tells, as the call's own
// transaction leaves them, whether signatures of other rights stand beside
// it (1) or it is the only one of its text or file (0): a signer that knows
// its own need not read them back for the send file.
long SaveWholeSign(Call& c) {
    const int64_t kind = c.Long("Kind");
    std::string signKeep;
    const std::string_view sign = c.TextView("Sign", signKeep);
    if (kind < kTextSign || kind > kTableSign || sign.empty()) return kBadValue;
    const long rc = SavePieces(c, static_cast<SignKind>(kind), 0, sign, true);
    if (rc != kOk || !c.Has("OtherSigns")) return rc;
    static constexpr FixedSql kOthersSql{"SELECT EXISTS (SELECT 1 FROM OrnQuerySign WHERE QueryID = ? AND "
                                         "Kind = ? AND FileName = ? AND SignRight <> ?)"};
    Statement others(c.Db(), kOthersSql);
    std::string rightKeep;
    others.Bind(1, c.Long("QueryID"))
        .Bind(2, kind)
        .Bind(3, kind == kTableSign ? c.Text("FileName") : std::string())
        .BindTextInPlace(4, c.TextView("SignRight", "", rightKeep));
    c.SetOutput("OtherSigns", Value(int64_t{others.Step() && others.Long(0) != 0 ? 1 : 0}));
    return rc;
}

// The signatures of a query's text that carry a right (the rule's `r`); one
// of an earlier text (Earlier 1) carries none.
#define TEXT_SIGNS_OF_RIGHT(q)                                                                               \
    "(SELECT count(*) FROM OrnQuerySign s WHERE s.QueryID = " q " AND s.Kind = 0 AND s.Num = 0 "             \
    "AND s.Earlier = 0 AND instr(s.SignRight, CAST(r.SignRight AS TEXT)) > 0)"

// The rights the query needs: right, caption, 1, and how many signatures of
// the query's text carry that right (0: still missing); then the users and
// groups the administrator made required for its type: "u" or "g" with the
// officer's or the group's number, the name, 1, and 1 once signed. A rule
// outside its amount range is met: the list of a type is the same for every
// query of it only where no such rule is set. The rules of every type and
// those of the query's own type are read apart, each in the order of the
// rules' key, and merged: a list "IN (0, type)" with a column in it would
// build a temporary index at every call.
// On a server (`server`) the amount is its owner's function's (ORN_SERVER_AMOUNT).
std::string SignListSql(bool server) {
    const std::string lines =
        server ? ORN_USER_SIGN_LINES_OF("?1", "?2", ORN_SERVER_AMOUNT("?1", "?2")) : ORN_USER_SIGN_LINES("?1", "?2");
    return
        "SELECT CAST(r.SignRight AS TEXT), r.Caption, 1, " TEXT_SIGNS_OF_RIGHT(
            "?1") " FROM OrnSignRules r "
                  "WHERE r.QueryType = 0 AND EXISTS (SELECT 1 FROM OrnQuery q WHERE q.ID = ?1) "
                  "UNION ALL "
                  "SELECT CAST(r.SignRight AS TEXT), r.Caption, 1, " TEXT_SIGNS_OF_RIGHT(
                      "q.ID") " FROM OrnQuery q "
                              "JOIN OrnSignRules r ON r.QueryType = q.QueryType WHERE q.ID = ?1 AND "
                              "q.QueryType <> 0 "
                              "UNION ALL SELECT CASE WHEN u.GroupID = 0 THEN 'u' || u.Officer ELSE 'g' || "
                              "u.GroupID END, u.Caption, 1, CASE WHEN u.Applies = 0 THEN 1 ELSE u.Present END "
                              "FROM (" +
        lines + ") u ORDER BY 1";
}
} // namespace

std::string SignListFunction() {
    const std::string list = TranslateForPostgres(SignListSql(true)).at(0).text;
    return R"SQL(
-- The rights and the users' and groups' lines of a query's signing rule as
-- the caller reads them (OrnGetListSign), its plan kept for the session:
-- the amount is read by its own function (orn_query_amount).
CREATE OR REPLACE FUNCTION orn_sign_list(p_id bigint, p_type bigint)
RETURNS TABLE(o_right text, o_caption text, o_kind integer, o_signs bigint) LANGUAGE plpgsql STABLE
SECURITY INVOKER SET search_path = public, pg_temp SET jit = off AS $$
BEGIN
  RETURN QUERY SELECT CAST(l.c1 AS text), CAST(l.c2 AS text), CAST(l.c3 AS integer), CAST(l.c4 AS bigint)
    FROM ()SQL" + list + R"SQL() AS l(c1, c2, c3, c4) ORDER BY 1;
END $$;
)SQL";
}

namespace {

long GetListSign(Call& c) {
    const int64_t id = c.Long("QueryID");
    Statement type(c.Db(), "SELECT QueryType FROM OrnQuery WHERE ID = ?");
    type.Bind(1, id);
    const int64_t queryType = type.Step() ? type.Long(0) : -1;
    // On the server the session's plan of the rule, made for every type,
    // costs tens of milliseconds only to start.
    static constexpr FixedSql kServerSql{"SELECT * FROM orn_sign_list(?, ?)"};
    static const std::string kEmbeddedSql = SignListSql(false);
    Statement st(c.Db(), c.Db().IsServer() ? kServerSql : FixedSql::Kept(kEmbeddedSql));
    st.Bind(1, id).Bind(2, queryType);
    c.AddRows(st);
    return kOk;
}

// The stored signatures of the query's text (or, with @FileName, of that file
// of its table): per piece the key, the piece number, the signature's length
// and the bytes. -181 when there is none.
long GetCountSign(Call& c) {
    const int64_t id = c.Long("QueryID");
    const bool byFile = c.Has("FileName") && !c.Text("FileName", "").empty();
    static constexpr FixedSql kPiecesSql{"SELECT " SIGN_PIECE_COLUMNS
                                         " FROM OrnQuerySign s WHERE s.QueryID = ? AND s.Kind = ? "
                                         "AND s.FileName = ? ORDER BY s.SignRight, s.Num"};
    Statement st(c.Db(), kPiecesSql);
    const int64_t kind = byFile ? kTableSign : kTextSign;
    const std::string file = byFile ? c.Text("FileName") : std::string();
    st.Bind(1, id).Bind(2, kind).Bind(3, file);
    if (!AddSignPieces(c, st).rows.empty()) return kOk;
    // The exchange sends another officer's signed query, hidden from the
    // user, with its signatures: through the owner's function (exchange.h).
    if (c.Db().IsServer() && !QueryShown(c.Db(), id) && ExchangeOnServer(c.Db())) {
        c.Results().pop_back();
        Statement ex(c.Db(), "SELECT KeyID, Num, Length, Sign FROM orn_exchange_signatures(?, ?, ?)");
        ex.Bind(1, id).Bind(2, kind).Bind(3, file);
        if (!c.AddRows(ex).rows.empty()) return kOk;
    }
    return kNoSigns;
}

// Withdraws the signatures of a right (all of them for an empty right): a
// user his own, made with his key (on his own query also those of a key no
// other officer holds), an administrator any. Another's signature stays,
// and the refusal is answered.
long DeleteSign(Call& c) {
    const int64_t id = c.Has("ID") ? c.Long("ID") : c.Long("QueryID");
    const std::string right = c.Text("SignRight", "");
    const int64_t officer = RightsOfficer(c);
    if (MayBeAtBank(c.Db(), id)) return kQueryNotAllowed;
    if (officer == 0) {
        Statement st(c.Db(), "DELETE FROM OrnQuerySign WHERE QueryID = ? AND (? = '' OR SignRight = ?)");
        st.Bind(1, id).Bind(2, right).Bind(3, right).Run();
        return kOk;
    }
    if (long rc = FixedRecordRefused(c, id); rc != kOk) return rc;
    // His key's, or on his own query one of a key no other officer holds.
    static constexpr FixedSql kOwn{
        "DELETE FROM OrnQuerySign WHERE QueryID = ?1 AND (?2 = '' OR SignRight = ?2) AND "
        "(" SIGNED_WITH_KEY_OF("OrnQuerySign", "?3",
                               "=") " OR (EXISTS (SELECT 1 FROM OrnQuery q WHERE q.ID = ?1 AND q.Officer = "
                                    "?3) AND NOT " SIGNED_WITH_KEY_OF("OrnQuerySign", "?3", "<>") "))"};
    Statement del(c.Db(), kOwn);
    const int64_t removed = del.Bind(1, id).Bind(2, right).Bind(3, officer).Run();
    // A signature taken from a ready query takes the query back (on an
    // office's server with the users' own logins its trigger does).
    if (removed > 0 && !HasServerLogins(c.Db())) TakeBackFromSending(c.Db(), id);
    Statement left(c.Db(), "SELECT 1 FROM OrnQuerySign WHERE QueryID = ?1 AND (?2 = '' OR SignRight = ?2)");
    left.Bind(1, id).Bind(2, right);
    if (left.Step()) return kQueryNotAllowed;
    // On an office's server his row policies hide the signatures of a query
    // he may not read: a removal of nothing from a query that carries one
    // is refused as the embedded database refuses it.
    if (removed == 0 && IsPlainServerUser(c.Db())) {
        Statement signedQuery(c.Db(), "SELECT CASE WHEN orn_query_signed(?) THEN 1 ELSE 0 END");
        signedQuery.Bind(1, id);
        if (signedQuery.Step() && signedQuery.Long(0) == 1) return kQueryNotAllowed;
    }
    return kOk;
}

long CertsSelectByKey(Call& c) {
    // Only what an administrator trusts (State 0): a row a user registered
    // waits (2), a revoked one (1) gives nothing. The signing takes the
    // right of the last row: a certificate of the connection's officer's own
    // personal number comes last, where the key's name has several.
    Statement st(c.Db(), "SELECT ID, OpenKeyID, Owner1, Owner2, SerialNumber, SignRight FROM SUOK_CERTS "
                         "WHERE OpenKeyID = ?1 AND IsBank = 0 AND State = 0 ORDER BY EXISTS (SELECT 1 FROM "
                         "Officers o WHERE o.OfficerID = ?2 AND o.SerialNumber <> '' AND o.SerialNumber = "
                         "SUOK_CERTS.SerialNumber), ID");
    st.Bind(1, c.Text("OPENKEYID")).Bind(2, ConnectionOfficer(c));
    c.AddRows(st);
    return kOk;
}

long CertsListBankKey(Call& c) {
    Statement st(c.Db(), "SELECT ID, OpenKeyID FROM SUOK_CERTS WHERE IsBank = 1 ORDER BY ID");
    c.AddRows(st);
    return kOk;
}

// A parameter asked of a query the user is not given: its outputs name the
// error.
void InputParamRefused(Call& c, long) {
    c.SetOutput("ErrorText", Value(std::string(kNoQueryText)));
    c.SetOutput("OutValue", Value(std::string()));
}

// One parameter of a stored query, its pieces joined; outputs @ErrorText and
// @OutValue, also given as one row.
long InputParamGetID(Call& c) {
    const int64_t id = c.Long("ID");
    const std::string name = c.Text("NameParam");
    Statement st(c.Db(), "SELECT NameParam, Value FROM OrnQueryInputParam WHERE QueryID = ? AND "
                         "(NameParam = ? OR NameParam LIKE ? ESCAPE '\\') ORDER BY NumParam");
    std::string pattern;
    for (char ch : name) {
        if (ch == '%' || ch == '_' || ch == '\\') pattern += '\\';
        pattern += ch;
    }
    st.Bind(1, id).Bind(2, name).Bind(3, pattern + "#%");
    std::string value, error;
    bool found = false;
    while (st.Step()) {
        found = true;
        value += st.Text(1);
    }
    if (!found) error = "Не найден параметр " + name;
    c.SetOutput("ErrorText", Value(Utf8Left(error, kTextColumn)));
    c.SetOutput("OutValue", Value(value));
    c.NewResult().rows.push_back({Value(Utf8Left(error, kTextColumn)), Value(value)});
    return found ? kOk : kNotFound;
}

long EPISelect(Call& c) {
    Statement st(c.Db(), "SELECT Num, DateEPI, CryptoModule, length(Source), Source FROM OrnEPI "
                         "WHERE QueryID = ?");
    st.Bind(1, c.Long("QueryID"));
    c.AddRows(st);
    return kOk;
}

// The signed block of an instruction goes with a signing: stored by one
// whose signature the query takes now (in a state that takes one, with a
// key an administrator trusted for him, of a right no other key's signature
// of the query holds), the administrators as they ask. A block stored
// already is replaced by one who may change the query, as on the server.
long EPIOutInsert(Call& c) {
    const int64_t length = c.Long("Lenght");
    if (length < 0) return kBadValue;
    const int64_t id = c.Long("QueryID");
    if (long rc = FixedRecordRefused(c, id); rc != kOk) return rc;
    if (const int64_t officer = RightsOfficer(c); officer != 0) {
        bool found = false;
        const int64_t status = QueryStatus(c.Db(), id, found);
        if (!found) return kQueryNotFound;
        if (status == 4 || status == 6 || status == 13 || status == 18) return kNotSignable;
        const std::optional<std::string> right = SigningRight(c, officer, "");
        if (!right) return kKeyNotTrusted;
        static constexpr FixedSql kTakenSql{
            "SELECT 1 FROM OrnQuerySign s WHERE s.QueryID = ?1 AND s.Kind = 0 AND s.FileName = '' AND "
            "s.SignRight = ?2 AND NOT " SIGNED_WITH_KEY_OF("s", "?3", "=")};
        Statement taken(c.Db(), kTakenSql);
        taken.Bind(1, id).Bind(2, *right).Bind(3, officer);
        if (taken.Step()) return kNotSignable;
        Statement stored(c.Db(), "SELECT 1 FROM OrnEPIOut WHERE QueryID = ?");
        stored.Bind(1, id);
        if (stored.Step() && !QueryTextWrittenBy(c, id, officer)) return kQueryNotAllowed;
    }
    Statement st(c.Db(), "INSERT OR REPLACE INTO OrnEPIOut(QueryID, Num, Lenght, Block) VALUES (?, "
                         "coalesce((SELECT Num FROM OrnEPI WHERE QueryID = ?), 0), ?, CAST(? AS BLOB))");
    st.Bind(1, id).Bind(2, id).Bind(3, length).Bind(4, c.Text("Block", ""));
    st.Run();
    return kOk;
}

long EPIOutSelect(Call& c) {
    Statement st(c.Db(), "SELECT Num, Lenght, Block FROM OrnEPIOut WHERE QueryID = ?");
    st.Bind(1, c.Long("QueryID"));
    c.AddRows(st);
    return kOk;
}

struct SignProcRegistrar {
    SignProcRegistrar() {
        Catalogue& cat = Catalogue::Instance();
        cat.Register("OrnGetKeyName", GetKeyName, Access::SingleRead,
                     rights::ExchangeOn("QueryID") | rights::Query(Right::Rule::Read, "QueryID"),
                     KeyNameRefused);
        cat.Register("OrnSaveSign", SaveSign, Access::SingleWrite,
                     rights::Query(Right::Rule::ReadLive, "QueryID"));
        cat.Register("OrnSaveAttachSign", SaveAttachSign, Access::SingleWrite,
                     rights::Query(Right::Rule::ReadLive, "QueryID"));
        cat.Register("OrnSaveFTableSign", SaveFTableSign, Access::SingleWrite,
                     rights::Query(Right::Rule::ReadLive, "QueryID"));
        cat.Register("OrnSaveSignature", SaveWholeSign, Access::Write,
                     rights::Query(Right::Rule::ReadLive, "QueryID"));
        cat.Register("OrnGetListSign", GetListSign, Access::SingleRead,
                     rights::ExchangeOn("QueryID") | rights::Query(Right::Rule::Read, "QueryID"));
        cat.Register("OrnGetCountSign", GetCountSign, Access::SingleRead,
                     rights::ExchangeOn("QueryID") | rights::Query(Right::Rule::Read, "QueryID"));
        cat.Register("OrnDeleteSign", DeleteSign, Access::Write,
                     rights::Query(Right::Rule::Listed, "ID/QueryID"));
        cat.Register("OrnSUOK_CERTS_SELECTBYKEY", CertsSelectByKey, Access::Read, rights::Everyone());
        cat.Register("OrnSUOK_CERTS_LIST_BANK_KEY", CertsListBankKey, Access::Read, rights::Everyone());
        cat.Register("OrnQueryInputParamGetID", InputParamGetID, Access::Read,
                     rights::ExchangeOn("ID") | rights::Query(Right::Rule::Read, "ID"), InputParamRefused);
        cat.Register("OrnEPISelect", EPISelect, Access::Read,
                     rights::ExchangeOn("QueryID") | rights::Query(Right::Rule::Read, "QueryID"));
        cat.Register("OrnEPIOutInsert", EPIOutInsert, Access::Write,
                     rights::Query(Right::Rule::ReadLive, "QueryID"));
        cat.Register("OrnEPIOutSelect", EPIOutSelect, Access::Read,
                     rights::ExchangeOn("QueryID") | rights::Query(Right::Rule::Read, "QueryID"));
    }
} g_signProcRegistrar;

} // namespace

} // namespace orn::db
