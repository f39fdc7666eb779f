// The claims of the orders a mail session sends (OrnSendClaims): taken
// atomically before an order is prepared, released with its sent mark or
// when the session ends without sending it.
#include <cstdio>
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

// Claims @QueryID for @Owner. Outputs: @Taken 1 when @Owner holds the claim
// now (taken here or held already), else 0; @Holder, who holds it; @Status,
// the query's state read once the claim is settled (-1 when the query is
// gone), so that an order another session sent in the meantime is known.
// A claim older than @StaleSeconds (600 when not given), or held by
// @TakeOver (a holder the caller knows to be gone), is taken over. The times
// are the database's own, so that workstations whose clocks differ agree.
long SendClaimTake(Call& c) {
    const int64_t id = c.Long("QueryID");
    const std::string owner = c.Text("Owner");
    const int64_t stale = c.Long("StaleSeconds", 600);
    const std::string takeOver = c.Text("TakeOver", "");
    if (owner.empty() || id == 0) return kBadValue;
    if (const int64_t kept = ClaimsKeptTo(c); kept != 0) {
        Statement own(c.Db(), "SELECT 1 FROM OrnQuery WHERE ID = ? AND Officer = ?");
        own.Bind(1, id).Bind(2, kept);
        if (!own.Step()) return kQueryNotAllowed;
    }
    Statement clock(c.Db(), "SELECT strftime('%Y-%m-%d %H:%M:%S', 'now')");
    const std::string now = clock.Step() ? clock.Text(0) : std::string();
    const std::string before = ShiftTime(now, -(stale > 0 ? stale : 0));
    if (before.empty()) return kBadValue;
    // A claim another session holds is only read, never locked: a lock taken
    // on it (as an upsert's takes on the row it finds, even where it changes
    // nothing) would hold that session's sent mark, which lets the claim go,
    // until this transaction ends. Only a claim this one may take (its own,
    // a stale one, the gone holder's) is written. A claim let go between the
    // two statements is asked again.
    std::string held;
    for (int round = 0; round < 2 && held.empty(); ++round) {
        Statement take(c.Db(), "INSERT INTO OrnSendClaims (QueryID, Owner, Taken) VALUES (?, ?, ?) "
                               "ON CONFLICT (QueryID) DO NOTHING");
        take.Bind(1, id).Bind(2, owner).Bind(3, now);
        if (take.Run() > 0) {
            held = owner;
            break;
        }
        Statement over(c.Db(), "UPDATE OrnSendClaims SET Owner = ?1, Taken = ?2 WHERE QueryID = ?3 AND "
                               "(Owner = ?1 OR Taken < ?4 OR Owner = ?5)");
        over.Bind(1, owner).Bind(2, now).Bind(3, id).Bind(4, before).Bind(5, takeOver.empty() ? owner
                                                                                              : takeOver);
        if (over.Run() > 0) {
            held = owner;
            break;
        }
        Statement holder(c.Db(), "SELECT Owner FROM OrnSendClaims WHERE QueryID = ?");
        holder.Bind(1, id);
        if (holder.Step()) held = holder.Text(0);
    }
    Statement state(c.Db(), "SELECT Status FROM OrnQuery WHERE ID = ?");
    state.Bind(1, id);
    int64_t status = state.Step() ? state.Long(0) : -1;
    // Another officer's order, hidden from the user, that the exchange of
    // every officer sends: its state through the owner's function (exchange.h).
    if (status == -1 && ExchangeOnServer(c.Db())) {
        Statement ex(c.Db(), "SELECT Status FROM orn_exchange_queries(?)");
        ex.Bind(1, id);
        if (ex.Step()) status = ex.Long(0);
    }
    c.SetOutput("Taken", L(held == owner ? 1 : 0));
    c.SetOutput("Holder", Value(held));
    c.SetOutput("Status", L(status));
    return kOk;
}

// Releases @Owner's claim of @QueryID, or every claim of @Owner when
// @QueryID is 0 or not given. With @KeepAs, every claim of @Owner is handed
// to that name instead, taken anew (a session's claims of orders that went).
// With @Settled 1, the claims of @QueryID kept so (their names end with
// "/sent") go, whoever's: the bank's answer to the order is stored.
long SendClaimRelease(Call& c) {
    const int64_t id = c.Long("QueryID", 0);
    const int64_t kept = ClaimsKeptTo(c);
    if (c.Long("Settled", 0) != 0) {
        if (id == 0) return kBadValue;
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
    if (!keepAs.empty()) {
        Statement keep(c.Db(),
                       "UPDATE OrnSendClaims SET Owner = ?1, Taken = strftime('%Y-%m-%d %H:%M:%S', 'now') "
                       "WHERE Owner = ?2" CLAIM_KEPT("OrnSendClaims.QueryID", "?3"));
        keep.Bind(1, keepAs);
        keep.Bind(2, owner);
        keep.Bind(3, kept);
        keep.Run();
        return kOk;
    }
    if (id == 0) {
        Statement all(c.Db(),
                      "DELETE FROM OrnSendClaims WHERE Owner = ?1" CLAIM_KEPT("OrnSendClaims.QueryID", "?2"));
        all.Bind(1, owner).Bind(2, kept);
        all.Run();
    } else {
        Statement one(c.Db(),
                      "DELETE FROM OrnSendClaims WHERE QueryID = ?1 AND Owner = ?2" CLAIM_KEPT("?1", "?3"));
        one.Bind(1, id);
        one.Bind(2, owner);
        one.Bind(3, kept);
        one.Run();
    }
    return kOk;
}

// The query's state, whether it has its sent date and whether a session
// holds its claim, read in one statement: the sent mark stores the state and
// lets the claim go in one transaction, and one snapshot of both never finds
// an order on its way as one that did not go. Outputs @Status, @Sent,
// @Claimed (1 or 0); kQueryNotFound when the query is not there (or, on a
// server, neither the user's rights nor the exchange reach it).
long SendClaimState(Call& c) {
    const int64_t id = c.Long("QueryID");
    static const std::string claimed = ", EXISTS (SELECT 1 FROM OrnSendClaims k WHERE k.QueryID = ?1)";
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
    const Statement& row = ex ? *ex : st;
    c.SetOutput("Status", L(row.Long(0)));
    c.SetOutput("Sent", L(row.Long(1) != 0 ? 1 : 0));
    c.SetOutput("Claimed", L(row.Long(2) != 0 ? 1 : 0));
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

struct SendClaimsRegistrar {
    SendClaimsRegistrar() {
        Catalogue::Instance().Register("OrnSentMarkRight", SentMarkRight, Access::Read, rights::Everyone());
        Catalogue::Instance().Register("OrnSendClaimState", SendClaimState, Access::Read, rights::Everyone());
        Catalogue::Instance().Register("OrnSendClaimTake", SendClaimTake, Access::Write, rights::Everyone());
        Catalogue::Instance().Register("OrnSendClaimRelease", SendClaimRelease, Access::SingleWrite,
                                       rights::Everyone());
    }
} g_sendClaimsRegistrar;

} // namespace

} // namespace orn::db
