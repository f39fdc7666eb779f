// The statements the statement mail module loads from the bank's answers:
// the header, a turnover a currency and the records. A running statement of
// a day gives way to the next one of that day and to the day's final one.
#include "common.h"

namespace orn::db {

namespace {

Value Optional(Call& c, std::string_view name) {
    const Value* v = c.Find(name);
    return v ? *v : Value();
}

// The day's statements of the account that are not final, with their
// turnovers and records.
void DeleteRunning(Call& c, int64_t bal, int64_t client, int64_t key, const Value& day) {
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
}

long StatementIsItogExists(Call& c) {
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
    const Value day = Optional(c, "DateRequest");
    int64_t old = 0;
    if (total == 0) {
        Statement had(c.Db(), "SELECT count(*) FROM Zu_Statement WHERE AccBalance = ? AND AccClient = ? AND "
                              "AccKey = ? AND IsTotal = 0 AND coalesce(DateRequest, '') = coalesce(?, '')");
        had.Bind(1, bal).Bind(2, client).Bind(3, key).Bind(4, day);
        if (had.Step() && had.Long(0) > 0) old = 1;
        DeleteRunning(c, bal, client, key, day);
    }
    Statement st(c.Db(),
                 "INSERT INTO Zu_Statement(AccBalance, AccClient, AccKey, FullQueryID, DateIn, DateOut, "
                 "DateRequest, IsTotal, Officer, H3, H4, H5, BankTime, DocCount) "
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
    st.Run();
    c.SetOutput("ID", Value(static_cast<double>(c.Db().LastInsertId())));
    c.SetOutput("OldOper", Value(old));
    return kOk;
}

long StatementDelOperByItog(Call& c) {
    DeleteRunning(c, c.Long("Bal"), c.Long("Client"), c.Long("Key"), Optional(c, "DateRequest"));
    return kOk;
}

long TurnIns(Call& c) {
    Statement st(c.Db(), "INSERT INTO Zu_Turn(StatID, CurrCode, InRate, OutRate, TurnDeb, TurnDebEq, TurnCr, "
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
    st.Run();
    c.SetOutput("ID", Value(static_cast<double>(c.Db().LastInsertId())));
    return kOk;
}

long StateRecIns(Call& c) {
    Statement st(c.Db(),
                 "INSERT INTO Zu_StateRec(StatID, QueryID, DocID, DocNum, DocDate, Opr, ISO, Deb, DebEq, "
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
    st.Run();
    c.SetOutput("ID", Value(static_cast<double>(c.Db().LastInsertId())));
    return kOk;
}

struct ZuStatementProcRegistrar {
    ZuStatementProcRegistrar() {
        Catalogue& c = Catalogue::Instance();
        c.Register("Zu_StatementIsItogExists", StatementIsItogExists, Access::Read);
        c.Register("Zu_StatementIns", StatementIns, Access::Write);
        c.Register("Zu_StatementDelOperByItog", StatementDelOperByItog, Access::Write);
        c.Register("Zu_TurnIns", TurnIns, Access::SingleWrite);
        c.Register("Zu_StateRecIns", StateRecIns, Access::SingleWrite);
    }
} g_zuStatementProcRegistrar;

} // namespace

} // namespace orn::db
