// Query types and their parameter definitions.
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// Columns in the order sQueryType binds them. @ForMail selects nothing of its
// own here: the mail engine reads the same record.
long TypesList(Call& c) {
    // With the default 0 the WHERE clause holds for every row, so a call without a type lists them
    // all; 110 lists the row of type 110 alone. The numbered ?1 stands in both places, so one Bind
    // serves both.
    int64_t type = c.Long("QueryType", 0);
    c.Long("ForMail", 0);
    Statement st(
        c.Db(),
        "SELECT QueryType, Name, Mode, Text3, Text4, Text5, Text6, Text7, Text8, PrintForm, MailCode, "
        "ShortText3, Option1, Option2, Option3, ExchangeClass, Module, AccountKind, Option0 "
        "FROM OrnQueryTypes WHERE ?1 = 0 OR QueryType = ?1 ORDER BY QueryType");
    st.Bind(1, type);
    c.AddRows(st);
    return kOk;
}

// Direction falls back to 0 here, while the writes below read it without a default. IdParam breaks
// ties between equal OrderID values, which keeps the order steady.
long TypeParamSelect(Call& c) {
    Statement st(c.Db(),
                 "SELECT QueryType, Direction, NameParam, Type, IdParam, OrderID FROM OrnQueryTypesParam "
                 "WHERE QueryType = ? AND Direction = ? ORDER BY OrderID, IdParam");
    st.Bind(1, c.Long("QueryType")).Bind(2, c.Long("Direction", 0));
    c.AddRows(st);
    return kOk;
}

long TypeParamInsert(Call& c) {
    Statement st(c.Db(),
                 "INSERT INTO OrnQueryTypesParam(QueryType, Direction, NameParam, Type, IdParam, OrderID) "
                 "VALUES (?, ?, ?, ?, ?, ?)");
    // The three values that Update and Delete find a row by are read without a default; the others
    // may be left out.
    st.Bind(1, c.Long("QueryType"))
        .Bind(2, c.Long("Direction"))
        .Bind(3, c.Text("NameParam", ""))
        .Bind(4, c.Text("Type", ""))
        .Bind(5, c.Text("IdParam"))
        .Bind(6, c.Long("OrderID", 0))
        .Run();
    return kOk;
}

// Replaces all three values at once: a NameParam or Type left out of the call is stored as empty
// text, an OrderID left out as 0.
long TypeParamUpdate(Call& c) {
    Statement st(c.Db(), "UPDATE OrnQueryTypesParam SET NameParam = ?, Type = ?, OrderID = ? "
                         "WHERE QueryType = ? AND Direction = ? AND IdParam = ?");
    // Binding follows the placeholders, so the new values come before the key.
    st.Bind(1, c.Text("NameParam", ""))
        .Bind(2, c.Text("Type", ""))
        .Bind(3, c.Long("OrderID", 0))
        .Bind(4, c.Long("QueryType"))
        .Bind(5, c.Long("Direction"))
        .Bind(6, c.Text("IdParam"));
    return st.Run() > 0 ? kOk : kNotFound;
}

long TypeParamDelete(Call& c) {
    Statement st(c.Db(),
                 "DELETE FROM OrnQueryTypesParam WHERE QueryType = ? AND Direction = ? AND IdParam = ?");
    st.Bind(1, c.Long("QueryType")).Bind(2, c.Long("Direction")).Bind(3, c.Text("IdParam"));
    // No row matched means kNotFound, so deleting the same parameter twice reports it the second
    // time.
    return st.Run() > 0 ? kOk : kNotFound;
}

} // namespace

// The handlers check no rights themselves; the rule given here is what keeps the writes to
// administrators.
void RegisterQueryTypeProcedures(Catalogue& c) {
    c.Register("OrnQueryTypesList", TypesList, Access::Read, rights::Everyone());
    c.Register("OrnQueryTypesParamSelect", TypeParamSelect, Access::Read, rights::Everyone());
    c.Register("OrnQueryTypesParamInsert", TypeParamInsert, Access::Write, rights::Administrators());
    c.Register("OrnQueryTypesParamUpdate", TypeParamUpdate, Access::Write, rights::Administrators());
    c.Register("OrnQueryTypesParamDelete", TypeParamDelete, Access::Write, rights::Administrators());
}

} // namespace orn::db
