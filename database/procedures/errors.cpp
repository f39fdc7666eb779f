// Error texts of the result codes.
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// One row with the text; a code without a text answers kNotFound, so that the
// caller shows its own "unknown code" text.
long ErrorsSelect(Call& c) {
    Statement st(c.Db(), "SELECT Text FROM Errors WHERE ErrNo = ?");
    st.Bind(1, c.Long("ErrNo"));
    ResultSet& rs = c.AddRows(st);
    return rs.rows.empty() ? kNotFound : kOk;
}

// The package form of the other database kind: the text comes back as an
// output parameter.
long PackageErrorsSelect(Call& c) {
    Statement st(c.Db(), "SELECT Text FROM Errors WHERE ErrNo = ?");
    st.Bind(1, c.Long("p_Error"));
    if (!st.Step()) return kNotFound;
    c.SetOutput("p_NameError", st.Column(0));
    return kOk;
}

// Forgets the messages the connection holds from the last failure.
long ErrorsClear(Call& c) {
    c.ClearMessages();
    return kOk;
}

} // namespace

void RegisterErrorProcedures(Catalogue& c) {
    c.Register("ErrorsSelect", ErrorsSelect, Access::Read, rights::Everyone());
    c.Register("OrnP_ERRORS.ErrorsSelect", PackageErrorsSelect, Access::Read, rights::Everyone());
    c.Register("ErrorsClear", ErrorsClear, Access::Read, rights::Everyone());
}

} // namespace orn::db
