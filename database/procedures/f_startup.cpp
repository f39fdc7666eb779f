// The program record read at start-up by the journal and the agent.
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// The current officer, the program name and the BIC mode. The embedded
// database has no logons of its own: the officer is the installation's first.
long ProcProgSelect(Call& c) {
    Statement st(c.Db(), "SELECT (SELECT coalesce(min(OfficerID), 0) FROM Officers), ProgramName, BICMode "
                         "FROM ProgramSettings WHERE SettingsNo = 1");
    ResultSet& rs = c.AddRows(st);
    return rs.rows.empty() ? kNotFound : kOk;
}

struct Registrar {
    Registrar() { Catalogue::Instance().Register("ProcProgSelect", ProcProgSelect, Access::Read); }
} g_registrar;

} // namespace

} // namespace orn::db
