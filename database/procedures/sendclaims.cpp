// The claims of the orders a mail session sends (OrnSendClaims): taken
// atomically before an order is prepared, released with its sent mark or
// when the session ends without sending it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>

#include "../errors.h"
#include "common.h"
#include "exchange.h"
#include "rights.h"
#include "../visibility.h"

namespace orn::db {

namespace {

// A stored time "YYYY-MM-DD HH:MM:SS" moved by seconds; empty when it cannot be read.
std::string ShiftTime(const std::string& at, int64_t seconds) {
    std::tm t{};
    if (std::sscanf(at.c_str(), "%d-%d-%d %d:%d:%d", &t.tm_year, &t.tm_mon, &t.tm_mday, &t.tm_hour, &t.tm_min,
                    &t.tm_sec) != 6)
        return {};
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    // Worked out as universal time: the text has no zone, and no daylight-saving step may move it.
    const time_t moved = timegm(&t) + static_cast<time_t>(seconds);
    std::tm out{};
    if (!gmtime_r(&moved, &out)) return {};
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &out);
    return text;
}

// The officer to whose own queries the caller's claims are kept: none (0)
// for the exchange (a holder of the mail's task), the administrators and a
// connection of none of the users; anyone else claims, renews and lets go
// the claims of his own queries alone, as the office's server keeps them.
int64_t ClaimsKeptTo(Call& c) {
    const int64_t officer = RightsOfficer(c);
    return officer == 0 || HoldsTask(c, kMailTask) == TaskHold::Held ? 0 : officer;
}

// The condition of a claim's query (its ID as `id`) kept to the officer `k`.
#define CLAIM_KEPT(id, k)                                                                                    \
    " AND (" k " = 0 OR EXISTS (SELECT 1 FROM OrnQuery kq WHERE kq.ID = " id " AND kq.Officer = " k "))"

// Whether a claim's holder is the name a claim of an order that went is kept
// under ("/sent"): it holds the order from a second sending until the bank's
// answer, and only the exchange or an administrator lets it go.
bool Went(const std::string& holder) {
    static constexpr std::string_view kWent = "/sent";
    return holder.size() > kWent.size() && holder.compare(holder.size() - kWent.size(), kWent.size(), kWent) == 0;
}

// A list of placeholders "(?), (?), ..." for n values, n rounded up to a
// power of two (the rest bound to 0, which names no query and is never read
// or written: the exchange's function gives its whole list for 0), so that
// a few statement texts serve every batch.
size_t ListSize(size_t n) {
    size_t size = 1;
    while (size < n)
        size *= 2;
    return size;
}

std::string Placeholders(size_t n) {
    std::string list;
    for (size_t i = 0; i < n; ++i)
        list += i ? ", (?)" : "(?)";
    return list;
}

// Binds the IDs from the placeholder first, padded with 0 to the list's size.
void BindIds(Statement& st, int first, const std::vector<int64_t>& ids, size_t size) {
    for (size_t i = 0; i < size; ++i)
        st.Bind(first + static_cast<int>(i), i < ids.size() ? ids[i] : int64_t{0});
}

// What the claim procedure answers of one query.
struct Claimed {
    int64_t id = 0;
    std::string holder;  // who holds its claim now (empty: nobody)
    std::string taken;   // when, as the database's clock wrote it
    int64_t status = -1; // its state (-1 when it is gone or out of reach)
};

// The claims of the queries ids: their holders, when taken and the queries'
// states, read in one statement. The state of another officer's order,
// hidden from the user, that the exchange of every officer sends, comes
// through the owner's function (exchange.h).
std::vector<Claimed> ReadClaims(Call& c, const std::vector<int64_t>& ids) {
    const size_t size = ListSize(ids.size());
    const std::string status =
        ExchangeOnServer(c.Db())
            ? "coalesce((SELECT q.Status FROM OrnQuery q WHERE q.ID = v.column1), (SELECT e.Status FROM "
              "orn_exchange_queries(v.column1) e), -1)"
            : "coalesce((SELECT q.Status FROM OrnQuery q WHERE q.ID = v.column1), -1)";
    Statement st(c.Db(), "SELECT v.column1, coalesce(k.Owner, ''), coalesce(k.Taken, ''), " + status +
                             " FROM (VALUES " + Placeholders(size) +
                             ") v LEFT JOIN OrnSendClaims k ON k.QueryID = v.column1 WHERE v.column1 <> 0");
    BindIds(st, 1, ids, size);
    std::vector<Claimed> out;
    while (st.Step())
        if (st.Long(0) != 0) out.push_back({st.Long(0), st.Text(1), st.Text(2), st.Long(3)});
    std::sort(out.begin(), out.end(), [](const Claimed& a, const Claimed& b) { return a.id < b.id; });
    return out;
}

// The states the mail sends.
#define SEND_STATES "(8, 9, 14, 17)"

// The orders of a batch a session may claim as new on a server: those in
// the states the mail sends that no claim holds, of the officer kept (0:
// any), each with the claims' lock of its ID for the rest of the
// transaction, taken where no other transaction holds it. An order another
// session is claiming this moment holds that lock and is passed over, never
// waited for: the insert of its claim would wait for that session's
// transaction to end. Nor is an order whose row a user's open transaction
// holds (he changes it): it is passed over for the next session, its row
// shared for the claim's moment where nothing holds it. Where the user's row policies hide
// another officer's order (an office's server whose users log on as
// themselves), the owner's function orn_send_claimable reads and locks it,
// for a holder of the mail's task (schema_sendclaims.cpp). Bound as ?3, the
// list of IDs separated by commas; as ?4, the officer kept.
std::string ServerFreshClaims(Call& c) {
    if (ExchangeOnServer(c.Db()))
        return "SELECT f.id FROM orn_send_claimable(CAST(?3 AS TEXT), CAST(?4 AS BIGINT)) f(id)";
    static const std::string direct =
        "WITH free AS MATERIALIZED (SELECT q.ID FROM OrnQuery q WHERE q.ID = ANY (CAST(string_to_array(CAST(?3 "
        "AS TEXT), ',') AS BIGINT[])) AND q.Status IN " SEND_STATES
        " AND (?4 = 0 OR q.Officer = ?4) AND NOT EXISTS (SELECT 1 FROM OrnSendClaims k WHERE k.QueryID = "
        "q.ID) FOR SHARE OF q SKIP LOCKED) SELECT f.ID AS id FROM free f WHERE " +
        SendClaimLockSql("f.ID");
    return direct;
}

// Writes owner's claims: of the queries fresh (none claimed when read) as
// new rows, of those over (claims it may take) as taken over, where each is
// still as it was read; each list ascending. On a server a batch of the
// orders to send (toSend) waits for no other session's claim: a new one
// skips the orders another transaction is claiming, a take-over the claims
// another transaction holds locked (a holder letting its claim go, another
// session taking it over). The embedded database has one writer at a time.
void WriteClaims(Call& c, const std::vector<int64_t>& fresh, const std::vector<int64_t>& over,
                 const std::string& owner, const std::string& now, const std::string& before,
                 const std::string& takeOver, bool toSend, int64_t kept) {
    // A user kept to his own orders on an office's server claims as ever:
    // the owner's function and the lock functions are the exchange's.
    const bool server = toSend && c.Db().IsServer() && (kept == 0 || !ExchangeOnServer(c.Db()));
    if (!fresh.empty() && server) {
        std::string list;
        for (const int64_t id : fresh)
            list += (list.empty() ? "" : ",") + std::to_string(id);
        Statement take(c.Db(), "INSERT INTO OrnSendClaims (QueryID, Owner, Taken) SELECT f.id, ?1, ?2 FROM (" +
                                   ServerFreshClaims(c) + ") f ON CONFLICT (QueryID) DO NOTHING");
        take.Bind(1, owner).Bind(2, now).Bind(3, list).Bind(4, kept);
        take.Run();
    } else if (!fresh.empty()) {
        const size_t size = ListSize(fresh.size());
        Statement take(c.Db(),
                       "INSERT INTO OrnSendClaims (QueryID, Owner, Taken) SELECT v.column1, ?, ? FROM "
                       "(VALUES " +
                           Placeholders(size) + ") v WHERE v.column1 <> 0 ON CONFLICT (QueryID) DO NOTHING");
        take.Bind(1, owner).Bind(2, now);
        BindIds(take, 3, fresh, size);
        take.Run();
    }
    if (!over.empty()) {
        const size_t size = ListSize(over.size());
        // The list last: a bare placeholder takes the number after the highest before it.
        const std::string mayTake = "(Owner = ?1 OR (Taken < ?3 AND Owner NOT LIKE '%/sent') OR Owner = ?4)";
        const std::string list = "(SELECT w.column1 FROM (VALUES " + Placeholders(size) + ") w)";
        Statement take(c.Db(), "UPDATE OrnSendClaims SET Owner = ?1, Taken = ?2 WHERE " +
                                   (server ? "QueryID IN (SELECT s.QueryID FROM OrnSendClaims s WHERE " +
                                                 mayTake + " AND s.QueryID IN " + list +
                                                 " ORDER BY s.QueryID FOR UPDATE OF s SKIP LOCKED)"
                                           : mayTake + " AND QueryID IN " + list));
        take.Bind(1, owner).Bind(2, now).Bind(3, before).Bind(4, takeOver.empty() ? owner : takeOver);
        BindIds(take, 5, over, size);
        take.Run();
    }
}

// Whether a stale claim of holder may be taken over. Not that of an order
// that went, or may have gone ("/sent"): it waits for the bank's answer or a
// person's word. Only one of a session that marks its claim so before its
// order's content goes ("<computer>/<process>:<start>/<folder>/<n>.<token>"):
// unmarked, its order never went, whichever computer reads it, and the
// session, were it still there, finds its claim gone as it marks it and
// sends nothing. An older program's session marked nothing: whether its
// order went nothing in the database tells, and its session's computer
// reads it from the order's file, or it waits for a person.
bool MayGoStale(const std::string& holder) {
    return !Went(holder) && std::count(holder.begin(), holder.end(), '/') == 3;
}

// Claims the queries ids for owner, taking over a claim older than before
// or held by takeOver; with toSendOnly, only those in the states the mail
// sends (8, 9, 14, 17). A claim another session holds is only read, never
// locked or waited for: a lock taken on it (as an upsert's takes on the row
// it finds, even where it changes nothing) would hold that session's sent
// mark, which lets the claim go, until this transaction ends. The claims are
// read first, and only those this session may take (none, its own, a stale
// one, the gone holder's) are written, in the order of their IDs, so that
// two sessions claiming at once wait for each other at most for a claim
// both write as new, and never in a circle; on a server a batch waits for
// none (WriteClaims). A claim let go between the read
// and the write is asked again once. Answers each query's holder and its
// state read once the claims are settled, so that an order another session
// sent in the meantime is known.
std::vector<Claimed> TakeClaims(Call& c, std::vector<int64_t> ids, const std::string& owner,
                                const std::string& now, const std::string& before,
                                const std::string& takeOver, bool toSendOnly, int64_t kept) {
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    auto wanted = [&](const Claimed& k) {
        return !toSendOnly || k.status == 8 || k.status == 9 || k.status == 14 || k.status == 17;
    };
    std::vector<Claimed> claims = ReadClaims(c, ids);
    for (int round = 0; round < 2; ++round) {
        std::vector<int64_t> fresh, over;
        for (const Claimed& k : claims) {
            if (!wanted(k)) continue;
            if (k.holder.empty())
                fresh.push_back(k.id);
            else if (round == 0 && (k.holder == owner || (!takeOver.empty() && k.holder == takeOver) ||
                                    (k.taken < before && MayGoStale(k.holder))))
                over.push_back(k.id);
        }
        if (fresh.empty() && over.empty()) break;
        WriteClaims(c, fresh, over, owner, now, before, takeOver, toSendOnly, kept);
        claims = ReadClaims(c, ids);
        if (std::none_of(claims.begin(), claims.end(),
                         [&](const Claimed& k) { return k.holder.empty() && wanted(k); }))
            break;
    }
    return claims;
}

// Claims @QueryID for @Owner. Outputs: @Taken 1 when @Owner holds the claim
// now (taken here or held already), else 0; @Holder, who holds it; @Status,
// the query's state read once the claim is settled (-1 when the query is
// gone), so that an order another session sent in the meantime is known.
// A claim older than @StaleSeconds (600 when not given), or held by
// @TakeOver (a holder the caller knows to be gone), is taken over. The times
// are the database's own, so that workstations whose clocks differ agree.
//
// With @QueryIDs (IDs separated by commas, at most 1024) in place of
// @QueryID, the claims of a batch in one call: only the orders in the
// states the mail sends are claimed, and a row for each ID answers
// QueryID, Taken, Holder and Status as above, and Stale: 1 when a claim is
// there, taken longer ago than @StaleSeconds. On a server such a call
// waits for no other session: an order another session is claiming this
// moment is answered unclaimed and left to it.
long SendClaimTake(Call& c) {
    const bool batch = c.Has("QueryIDs");
    std::vector<int64_t> ids;
    if (batch) {
        const std::string list = c.Text("QueryIDs");
        for (size_t at = 0; at < list.size();) {
            char* end = nullptr;
            const long long id = std::strtoll(list.c_str() + at, &end, 10);
            if (end == list.c_str() + at || id <= 0) return kBadValue;
            ids.push_back(id);
            at = static_cast<size_t>(end - list.c_str());
            if (at < list.size() && list[at++] != ',') return kBadValue;
        }
        if (ids.empty() || ids.size() > 1024) return kBadValue;
    } else {
        ids.push_back(c.Long("QueryID"));
        if (ids[0] == 0) return kBadValue;
    }
    const std::string owner = c.Text("Owner");
    const int64_t stale = c.Long("StaleSeconds", 600);
    const std::string takeOver = c.Text("TakeOver", "");
    if (owner.empty()) return kBadValue;
    const int64_t kept = ClaimsKeptTo(c);
    if (kept != 0) {
        // His own queries alone; a batch answers nothing of the others.
        const size_t size = ListSize(ids.size());
        // Nor the claim kept for one that went, stale or named to take over.
        Statement mine(c.Db(), "SELECT v.column1 FROM (VALUES " + Placeholders(size) +
                                   ") v JOIN OrnQuery q ON q.ID = v.column1 WHERE q.Officer = ? AND NOT EXISTS "
                                   "(SELECT 1 FROM OrnSendClaims k WHERE k.QueryID = q.ID AND k.Owner LIKE "
                                   "'%/sent')");
        BindIds(mine, 1, ids, size);
        mine.Bind(static_cast<int>(size) + 1, kept);
        std::vector<int64_t> own;
        while (mine.Step())
            own.push_back(mine.Long(0));
        if (!batch && own.empty()) return kQueryNotAllowed;
        ids.swap(own);
    }
    Statement clock(c.Db(), "SELECT strftime('%Y-%m-%d %H:%M:%S', 'now')");
    const std::string now = clock.Step() ? clock.Text(0) : std::string();
    const std::string before = ShiftTime(now, -(stale > 0 ? stale : 0));
    if (before.empty()) return kBadValue;
    const std::vector<Claimed> claims =
        ids.empty() ? std::vector<Claimed>()
                    : TakeClaims(c, ids, owner, now, before, takeOver, batch, kept);
    if (!batch) {
        const Claimed k = claims.empty() ? Claimed{} : claims.front();
        c.SetOutput("Taken", L(k.holder == owner ? 1 : 0));
        c.SetOutput("Holder", Value(k.holder));
        c.SetOutput("Status", L(k.status));
        return kOk;
    }
    ResultSet& rs = c.NewResult();
    for (const Claimed& k : claims)
        rs.rows.push_back({L(k.id), L(k.holder == owner ? 1 : 0), Value(k.holder), L(k.status),
                           L(!k.holder.empty() && k.taken < before ? 1 : 0)});
    return kOk;
}

// Releases @Owner's claim of @QueryID, or every claim of @Owner when
// @QueryID is 0 or not given; with @QueryID, also the claim @Owner marked as
// that of an order that may have gone ("/sent") once the order has its sent
// date (its sent mark, stored in the caller's transaction). With @KeepAs,
// those claims are handed to that name instead, taken anew (a session's
// claims of orders that went, or may go now), and @Kept tells how many.
// With @Settled 1, the claims of @QueryID kept so (their names end with
// "/sent") go, whoever's: the bank's answer to the order is stored.
long SendClaimRelease(Call& c) {
    const int64_t id = c.Long("QueryID", 0);
    const int64_t kept = ClaimsKeptTo(c);
    if (c.Long("Settled", 0) != 0) {
        if (id == 0) return kBadValue;
        // By the exchange or an administrator alone: a user's would have
        // the next session send the order again.
        if (kept != 0) return kQueryNotAllowed;
        Statement settled(
            c.Db(),
            "DELETE FROM OrnSendClaims WHERE QueryID = ?1 AND Owner LIKE '%/sent'" CLAIM_KEPT("?1", "?2"));
        settled.Bind(1, id).Bind(2, kept);
        settled.Run();
        return kOk;
    }
    const std::string owner = c.Text("Owner");
    const std::string keepAs = c.Text("KeepAs", "");
    if (owner.empty()) return kBadValue;
    // Nor is the claim kept for an order that went let go by its name.
    if (kept != 0 && Went(owner)) return kQueryNotAllowed;
    if (!keepAs.empty()) {
        // With @QueryID, that query's claim alone (an ended session's order
        // that may have gone, or the one a session's order goes under), found
        // by its key: a session hands one on at every order it sends.
#define KEEP_CLAIMS(where)                                                                                   \
    "UPDATE OrnSendClaims SET Owner = ?1, Taken = strftime('%Y-%m-%d %H:%M:%S', 'now') WHERE " where          \
        CLAIM_KEPT("OrnSendClaims.QueryID", "?3")
        static constexpr FixedSql one(KEEP_CLAIMS("QueryID = ?4 AND Owner = ?2")),
            every(KEEP_CLAIMS("Owner = ?2 AND ?4 = 0"));
#undef KEEP_CLAIMS
        Statement keep(c.Db(), id != 0 ? one : every);
        keep.Bind(1, keepAs);
        keep.Bind(2, owner);
        keep.Bind(3, kept);
        keep.Bind(4, id);
        keep.Run();
        c.SetOutput("Kept", L(c.Db().Changes()));
        return kOk;
    }
    if (id == 0) {
        Statement all(c.Db(),
                      "DELETE FROM OrnSendClaims WHERE Owner = ?1" CLAIM_KEPT("OrnSendClaims.QueryID", "?2"));
        all.Bind(1, owner).Bind(2, kept);
        all.Run();
    } else {
        // Another officer's order, hidden from the user, that the exchange
        // of every officer sends: through the owner's function (exchange.h).
        const std::string sentDate =
            ExchangeOnServer(c.Db())
                ? "EXISTS (SELECT 1 FROM orn_exchange_queries(?1) e WHERE e.DateTimeSent IS NOT NULL)"
                : "EXISTS (SELECT 1 FROM OrnQuery sq WHERE sq.ID = ?1 AND sq.DateTimeSent IS NOT NULL)";
        Statement one(c.Db(), "DELETE FROM OrnSendClaims WHERE QueryID = ?1 AND (Owner = ?2 OR (Owner = ?4 AND " +
                                  sentDate + "))" CLAIM_KEPT("?1", "?3"));
        one.Bind(1, id);
        one.Bind(2, owner);
        one.Bind(3, kept);
        one.Bind(4, owner + "/sent");
        one.Run();
    }
    return kOk;
}

// The query's state, whether it has its sent date and whether a session
// holds its claim, read in one statement: the sent mark stores the state and
// lets the claim go in one transaction, and one snapshot of both never finds
// an order on its way as one that did not go. Outputs @Status, @Sent,
// @Claimed, @Went (its claim kept as that of an order that went, or may
// have gone: it waits for the bank's answer) (1 or 0); kQueryNotFound when the query is not there (or, on a
// server, neither the user's rights nor the exchange reach it).
long SendClaimState(Call& c) {
    const int64_t id = c.Long("QueryID");
    static const std::string claimed = ", EXISTS (SELECT 1 FROM OrnSendClaims k WHERE k.QueryID = ?1), EXISTS "
                                       "(SELECT 1 FROM OrnSendClaims k WHERE k.QueryID = ?1 AND k.Owner LIKE "
                                       "'%/sent')";
    static const std::string own =
        "SELECT q.Status, q.DateTimeSent IS NOT NULL" + claimed + " FROM OrnQuery q WHERE q.ID = ?1";
    // Another officer's order, hidden from the user, that the exchange of
    // every officer sends: through the owner's function (exchange.h).
    static const std::string exchange =
        "SELECT e.Status, e.DateTimeSent IS NOT NULL" + claimed + " FROM orn_exchange_queries(?1) e";
    Statement st(c.Db(), own);
    st.Bind(1, id);
    bool found = st.Step();
    std::optional<Statement> ex;
    if (!found && ExchangeOnServer(c.Db())) {
        ex.emplace(c.Db(), exchange);
        ex->Bind(1, id);
        found = ex->Step();
    }
    if (!found) return kQueryNotFound;
    // The state of a query his lists give him, or the exchange works on.
    if (!QueryListedTo(c, id) && !QueryOpenedBy(c, id, false)) return kQueryNotFound;
    const Statement& row = ex ? *ex : st;
    c.SetOutput("Status", L(row.Long(0)));
    c.SetOutput("Sent", L(row.Long(1) != 0 ? 1 : 0));
    c.SetOutput("Claimed", L(row.Long(2) != 0 ? 1 : 0));
    c.SetOutput("Went", L(row.Long(3) != 0 ? 1 : 0));
    return kOk;
}

// Whether the connection's user may store a sending session's sent marks,
// so that a session sends nothing it could not mark: on an office's server
// whose users log on as themselves the guard of the states (orn_guard_steps)
// leaves the exchange's steps to the administrators and to those who hold
// the mail's task; on the embedded database a session marks what it lists.
long SentMarkRight(Call& c) {
    if (!ExchangeOnServer(c.Db())) return kOk;
    Statement right(c.Db(), "SELECT CASE WHEN orn_is_administrator() OR orn_exchange_right() OR NOT "
                            "orn_is_login(session_user) THEN 1 ELSE 0 END");
    return right.Step() && right.Long(0) != 0 ? kOk : kTaskNotGranted;
}

// Holds the order's row for the rest of the caller's transaction, in which
// a mail session checks that the order is still unsent and writes what its
// sending made of it (a receiving session's store of the bank's answer then
// waits for that write). Outputs @Locked: 1 when the row is held, 0 when it
// is not there or not the caller's to hold. Where the user's row policies
// hide another officer's order that his exchange sends (an office's server
// whose users log on as themselves), through the owner's function
// orn_send_outcome_lock (schema_sendclaims.cpp); on the embedded database
// the caller's transaction holds the write lock of the whole file.
long SendOutcomeLock(Call& c) {
    Database& db = c.Db();
    Statement st(db, ExchangeOnServer(db) ? "SELECT CASE WHEN orn_send_outcome_lock(?1) THEN 1 ELSE 0 END"
                     : db.IsServer()      ? "SELECT 1 FROM OrnQuery WHERE ID = ?1 FOR UPDATE"
                                          : "SELECT 1 FROM OrnQuery WHERE ID = ?1");
    st.Bind(1, c.Long("QueryID"));
    c.SetOutput("Locked", L(st.Step() && st.Long(0) != 0 ? 1 : 0));
    return kOk;
}

struct SendClaimsRegistrar {
    SendClaimsRegistrar() {
        Catalogue::Instance().Register("OrnSentMarkRight", SentMarkRight, Access::Read, rights::Everyone());
        Catalogue::Instance().Register("OrnSendClaimState", SendClaimState, Access::Read, rights::Everyone());
        Catalogue::Instance().Register("OrnSendOutcomeLock", SendOutcomeLock, Access::Write,
                                       rights::Everyone());
        Catalogue::Instance().Register("OrnSendClaimTake", SendClaimTake, Access::Write, rights::Everyone());
        Catalogue::Instance().Register("OrnSendClaimRelease", SendClaimRelease, Access::SingleWrite,
                                       rights::Everyone());
    }
} g_sendClaimsRegistrar;

} // namespace

} // namespace orn::db
