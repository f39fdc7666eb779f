// The statements the statement mail module loads from the bank's answers:
// the header, a turnover a currency and the records. A running statement of
// a day gives way to the next one of that day and to the day's final one.
#include "../errors.h"
#include "common.h"
#include "exchange.h"
#include "rights.h"

namespace orn::db {

namespace {

Value Optional(Call& c, std::string_view name) {
    const Value* v = c.Find(name);
    return v ? *v : Value();
}

// On an office's server the exchange loads the statements of any officer's
// requests, also of an account the user's rights take from him: those go in
// through the owner's functions (exchange.h), which the row policies of the
// statements leave to the mail's task.
bool ExchangeStores(Call& c, int64_t bal, int64_t client, int64_t key) {
    if (!c.Db().IsServer()) return false;
    Statement shown(c.Db(),
                    "SELECT 1 FROM OrnAccounts WHERE AccBalance = ? AND AccClient = ? AND AccKey = ?");
    shown.Bind(1, bal).Bind(2, client).Bind(3, key);
    return !shown.Step() && ExchangeOnServer(c.Db());
}
bool ExchangeStoresIn(Call& c, int64_t statement) {
    if (!c.Db().IsServer()) return false;
    Statement shown(c.Db(), "SELECT 1 FROM Zu_Statement WHERE ID = ?");
    shown.Bind(1, statement);
    return !shown.Step() && ExchangeOnServer(c.Db());
}

// The answer of one of the exchange's functions: a count or an ID.
int64_t Answer(Statement& st) {
    return st.Step() ? st.Long(0) : -1;
}

// A row added, by the statement or the exchange's function: its ID.
long Inserted(Call& c, Statement& st, bool exchange) {
    const int64_t id = exchange ? Answer(st) : (st.Run(), c.Db().LastInsertId());
    if (id <= 0) return kTaskNotGranted;
    c.SetOutput("ID", Value(static_cast<double>(id)));
    return kOk;
}

// The day's statements of the account that are not final, with their
// turnovers and records; how many there were.
int64_t DeleteRunning(Call& c, int64_t bal, int64_t client, int64_t key, const Value& day) {
    if (ExchangeStores(c, bal, client, key)) {
        Statement ex(c.Db(), "SELECT orn_exchange_drop_running(?, ?, ?, ?)");
        ex.Bind(1, bal).Bind(2, client).Bind(3, key).Bind(4, day);
        return Answer(ex);
    }
    Statement had(c.Db(), "SELECT count(*) FROM Zu_Statement WHERE AccBalance = ? AND AccClient = ? AND "
                          "AccKey = ? AND IsTotal = 0 AND coalesce(DateRequest, '') = coalesce(?, '')");
    had.Bind(1, bal).Bind(2, client).Bind(3, key).Bind(4, day);
    const int64_t running = had.Step() ? had.Long(0) : 0;
    const char* where = "AccBalance = ? AND AccClient = ? AND AccKey = ? AND IsTotal = 0 AND "
                        "coalesce(DateRequest, '') = coalesce(?, '')";
    for (const char* table : {"Zu_StateRec", "Zu_Turn"}) {
        Statement st(c.Db(), std::string("DELETE FROM ") + table +
                                 " WHERE StatID IN (SELECT ID FROM Zu_Statement WHERE " + where + ")");
        st.Bind(1, bal).Bind(2, client).Bind(3, key).Bind(4, day);
        st.Run();
    }
    Statement st(c.Db(), std::string("DELETE FROM Zu_Statement WHERE ") + where);
    st.Bind(1, bal).Bind(2, client).Bind(3, key).Bind(4, day);
    st.Run();
    return running;
}

long StatementIsItogExists(Call& c) {
    if (ExchangeStores(c, c.Long("Bal"), c.Long("Client"), c.Long("Key"))) {
        Statement ex(c.Db(), "SELECT orn_exchange_statement_final(?, ?, ?, ?)");
        ex.Bind(1, c.Long("Bal"))
            .Bind(2, c.Long("Client"))
            .Bind(3, c.Long("Key"))
            .Bind(4, Optional(c, "DateRequest"));
        return Answer(ex) > 0 ? 1 : 0;
    }
    Statement st(c.Db(),
                 "SELECT 1 FROM Zu_Statement WHERE AccBalance = ? AND AccClient = ? AND AccKey = ? AND "
                 "IsTotal = 1 AND coalesce(DateRequest, '') = coalesce(?, '')");
    st.Bind(1, c.Long("Bal"))
        .Bind(2, c.Long("Client"))
        .Bind(3, c.Long("Key"))
        .Bind(4, Optional(c, "DateRequest"));
    return st.Step() ? 1 : 0;
}

// A running statement replaces the one of the same day before it (@OldOper
// 1 then, else 0).
long StatementIns(Call& c) {
    const int64_t bal = c.Long("Bal"), client = c.Long("Client"), key = c.Long("Key");
    const int64_t total = c.Long("IsTotal", 0);
    // The bank's statement of an account taken from the user waits for a
    // session whose login sees it (or an administrator's): nothing of it,
    // not even the running one's giving way, is his to write.
    if (const int64_t officer = RightsOfficer(c); officer != 0) {
        Statement taken(c.Db(), "SELECT 1 FROM OrnTakenAccounts WHERE AccBalance = ? AND AccClient = ? AND "
                                "AccKey = ? AND Officer = ?");
        taken.Bind(1, bal).Bind(2, client).Bind(3, key).Bind(4, officer);
        if (taken.Step()) return kAccountNotAllowed;
    }
    const Value day = Optional(c, "DateRequest");
    int64_t old = 0;
    if (total == 0 && DeleteRunning(c, bal, client, key, day) > 0) old = 1;
    const bool exchange = ExchangeStores(c, bal, client, key);
    Statement st(c.Db(), exchange
                             ? "SELECT orn_exchange_add_statement(?1, ?2, ?3, ?7, ?4, ?5, ?6, ?8, ?9, ?10, "
                               "?11, ?12, ?13, ?14)"
                             : "INSERT INTO Zu_Statement(AccBalance, AccClient, AccKey, FullQueryID, DateIn, "
                               "DateOut, DateRequest, IsTotal, Officer, H3, H4, H5, BankTime, DocCount) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.Bind(1, bal)
        .Bind(2, client)
        .Bind(3, key)
        .Bind(4, static_cast<int64_t>(c.Double("FullQueryID", 0)))
        .Bind(5, Optional(c, "DateIn"))
        .Bind(6, Optional(c, "DateOut"))
        .Bind(7, day)
        .Bind(8, total)
        .Bind(9, c.Long("Officer", 0))
        .Bind(10, c.Text("H3", ""))
        .Bind(11, c.Text("H4", ""))
        .Bind(12, c.Text("H5", ""))
        .Bind(13, Optional(c, "BankTime"))
        .Bind(14, c.Long("DocCount", 0));
    c.SetOutput("OldOper", Value(old));
    return Inserted(c, st, exchange);
}

long StatementDelOperByItog(Call& c) {
    DeleteRunning(c, c.Long("Bal"), c.Long("Client"), c.Long("Key"), Optional(c, "DateRequest"));
    return kOk;
}

long TurnIns(Call& c) {
    const bool exchange = ExchangeStoresIn(c, static_cast<int64_t>(c.Double("StatID")));
    Statement st(c.Db(),
                 exchange
                     ? "SELECT orn_exchange_add_turn(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                     : "INSERT INTO Zu_Turn(StatID, CurrCode, InRate, OutRate, TurnDeb, TurnDebEq, TurnCr, "
                       "TurnCrEq, CrIn, CrOut, CrInEq, CrOutEq, DebIn, DebOut, DebInEq, DebOutEq) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.Bind(1, static_cast<int64_t>(c.Double("StatID")))
        .Bind(2, c.Text("CurrCode", ""))
        .Bind(3, c.Text("InRate", ""))
        .Bind(4, c.Text("OutRate", ""));
    int at = 5;
    for (const char* name : {"TurnDeb", "TurnDebEq", "TurnCr", "TurnCrEq", "CrIn", "CrOut", "CrInEq",
                             "CrOutEq", "DebIn", "DebOut", "DebInEq", "DebOutEq"})
        st.Bind(at++, c.Double(name, 0));
    return Inserted(c, st, exchange);
}

long StateRecIns(Call& c) {
    const bool exchange = ExchangeStoresIn(c, static_cast<int64_t>(c.Double("StatID")));
    Statement st(
        c.Db(),
        exchange ? "SELECT orn_exchange_add_record(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                 : "INSERT INTO Zu_StateRec(StatID, QueryID, DocID, DocNum, DocDate, Opr, ISO, Deb, DebEq, "
                   "Cr, CrEq, Reason, CorrName, CorUnn, CorrMFOCode, AccBalance, AccClient, AccKey) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    st.Bind(1, static_cast<int64_t>(c.Double("StatID")))
        .Bind(2, static_cast<int64_t>(c.Double("QueryID", 0)))
        .Bind(3, c.Double("DocID", 0))
        .Bind(4, c.Text("DocNum", ""))
        .Bind(5, Optional(c, "DocDate"))
        .Bind(6, c.Long("Opr", 0))
        .Bind(7, c.Text("ISO", ""))
        .Bind(8, c.Double("Deb", 0))
        .Bind(9, c.Double("DebEq", 0))
        .Bind(10, c.Double("Cr", 0))
        .Bind(11, c.Double("CrEq", 0))
        .Bind(12, c.Text("Reason", ""))
        .Bind(13, c.Text("CorrName", ""))
        .Bind(14, c.Text("CorUnn", ""))
        .Bind(15, c.Long("CorrMFOCode", 0))
        .Bind(16, c.Long("AccBalance", 0))
        .Bind(17, c.Long("AccClient", 0))
        .Bind(18, c.Long("AccKey", 0));
    return Inserted(c, st, exchange);
}

struct ZuStatementProcRegistrar {
    ZuStatementProcRegistrar() {
        Catalogue& c = Catalogue::Instance();
        c.Register("Zu_StatementIsItogExists", StatementIsItogExists, Access::Read, rights::Everyone());
        c.Register("Zu_StatementIns", StatementIns, Access::Write, rights::Exchange());
        c.Register("Zu_StatementDelOperByItog", StatementDelOperByItog, Access::Write, rights::Exchange());
        c.Register("Zu_TurnIns", TurnIns, Access::SingleWrite, rights::Exchange());
        c.Register("Zu_StateRecIns", StateRecIns, Access::SingleWrite, rights::Exchange());
    }
} g_zuStatementProcRegistrar;

} // namespace

} // namespace orn::db
