// Procedures of the mail module: the officers with their key names, and the
// registration of files received from the bank.
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// Officer code, name, kind, login and key name; one officer or, with -1, all.
long OfficersSelect(Call& c) {
    Statement st(c.Db(), "SELECT OfficerID, Name, Prizn, LoginName, KeyName FROM Officers "
                         "WHERE ?1 = -1 OR OfficerID = ?1 ORDER BY OfficerID");
    st.Bind(1, c.Long("Officer", -1));
    c.AddRows(st);
    return kOk;
}

// A file received from the bank: when it came and where it was saved.
long FileInsert(Call& c) {
    std::string path = c.Text("Path");
    if (path.empty() || Utf8Length(path) > 256) return kBadValue;
    std::string date = c.Text("DateIn", "");
    Statement st(c.Db(), date.empty() ? "INSERT INTO OrnFiles(DateIn, Path) VALUES (" NOW_SQL ", ?2)"
                                      : "INSERT INTO OrnFiles(DateIn, Path) VALUES (?1, ?2)");
    if (!date.empty()) st.Bind(1, date);
    st.Bind(2, path);
    st.Run();
    return kOk;
}

struct Registrar {
    Registrar() {
        Catalogue::Instance().Register("OfficersSelect", OfficersSelect, Access::Read);
        Catalogue::Instance().Register("OrnFileInsert", FileInsert, Access::Write);
    }
} g_registrar;

} // namespace

} // namespace orn::db
