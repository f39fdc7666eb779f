// The bank's free-text messages as the message viewer keeps them: a message
// is a number and the time it came, its text in pieces of 250 characters.
#include "common.h"

namespace orn::db {

namespace {

long MsgInsert(Call& c) {
    Statement st(c.Db(), "INSERT INTO OrnBankMsg(DateMsg) VALUES (" NOW_SQL ")");
    st.Run();
    const int64_t id = c.Db().LastInsertId();
    // One number, as a row (the connection of the other kind reads it so)
    // and as the output parameter.
    if (!c.IsADO()) c.SetOutput("MsgID", Value(id));
    c.NewResult().rows.push_back({Value(id)});
    return kOk;
}

long MsgInsertRows(Call& c) {
    const int64_t msg = c.Long("MsgID"), piece = c.Long("ID");
    if (msg <= 0 || piece < 0) return kBadValue;
    Statement st(c.Db(), "INSERT INTO OrnBankMsgText(MsgID, ID, Str) VALUES (?, ?, ?)");
    st.Bind(1, msg).Bind(2, piece).Bind(3, Utf8Left(c.Text("Str", ""), 250));
    st.Run();
    return kOk;
}

// Every message, the newest first: its number, its time and the beginning
// of its text.
long MsgList(Call& c) {
    Statement st(c.Db(),
                 "SELECT m.MsgID, m.DateMsg, coalesce(a.Str, ''), coalesce(b.Str, '') FROM OrnBankMsg m "
                 "LEFT JOIN OrnBankMsgText a ON a.MsgID = m.MsgID AND a.ID = 0 "
                 "LEFT JOIN OrnBankMsgText b ON b.MsgID = m.MsgID AND b.ID = 1 "
                 "ORDER BY m.DateMsg DESC, m.MsgID DESC");
    ResultSet& rs = c.NewResult();
    while (st.Step())
        rs.rows.push_back({st.Column(0), st.Column(1), Value(Utf8Left(st.Text(2) + st.Text(3), 298))});
    return kOk;
}

long MsgGet(Call& c) {
    Statement st(c.Db(), "SELECT Str FROM OrnBankMsgText WHERE MsgID = ? ORDER BY ID");
    st.Bind(1, c.Long("MsgID"));
    c.AddRows(st);
    return kOk;
}

struct BankMessageProcRegistrar {
    BankMessageProcRegistrar() {
        Catalogue& c = Catalogue::Instance();
        c.Register("MsgInsert", MsgInsert, Access::SingleWrite,
                   rights::Exchange() | rights::Administrators());
        c.Register("MsgInsertRows", MsgInsertRows, Access::SingleWrite,
                   rights::Exchange() | rights::Administrators());
        c.Register("MsgList", MsgList, Access::Read, rights::Everyone());
        c.Register("MsgGet", MsgGet, Access::Read, rights::Everyone());
    }
} g_bankMessageProcRegistrar;

} // namespace

} // namespace orn::db
