// The payment purpose templates: the list of a kind, storing one (new or
// changed) and removing one.
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

bool AllDigits(const std::string& s) {
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// ID, name, purpose, Latin purpose and goods kind of every template of the
// kind, by name.
long NaznTemplList(Call& c) {
    Statement st(c.Db(), "SELECT ID, Name, Text, TextLat, VidTovara FROM NaznTemplates WHERE Kind = ? "
                         "ORDER BY Name, ID");
    st.Bind(1, c.Long("Kind"));
    c.AddRows(st);
    return kOk;
}

// @ID 0 adds a template (its number comes back in @NewID), another number
// changes that template. A template needs a name, and a goods kind is a
// number or nothing.
long NaznTemplSave(Call& c) {
    const int64_t id = c.Long("ID", 0);
    const std::string name = c.Text("Name", "");
    const std::string goods = c.Text("VidTovara", "");
    if (name.find_first_not_of(' ') == std::string::npos || !AllDigits(goods)) return kBadValue;
    if (id == 0) {
        Statement st(c.Db(), "INSERT INTO NaznTemplates(Kind, Name, Text, TextLat, VidTovara) "
                             "VALUES (?, ?, ?, ?, ?)");
        st.Bind(1, c.Long("Kind"))
            .Bind(2, name)
            .Bind(3, c.Text("Text", ""))
            .Bind(4, c.Text("TextLat", ""))
            .Bind(5, goods);
        st.Run();
        Statement last(c.Db(), "SELECT last_insert_rowid()");
        last.Step();
        c.SetOutput("NewID", last.Column(0));
        return kOk;
    }
    Statement has(c.Db(), "SELECT count(*) FROM NaznTemplates WHERE ID = ?");
    has.Bind(1, id);
    has.Step();
    if (has.Long(0) == 0) return kNotFound;
    Statement st(c.Db(),
                 "UPDATE NaznTemplates SET Name = ?, Text = ?, TextLat = ?, VidTovara = ? WHERE ID = ?");
    st.Bind(1, name).Bind(2, c.Text("Text", "")).Bind(3, c.Text("TextLat", "")).Bind(4, goods).Bind(5, id);
    st.Run();
    c.SetOutput("NewID", L(id));
    return kOk;
}

long NaznTemplDelete(Call& c) {
    const int64_t id = c.Long("ID");
    Statement has(c.Db(), "SELECT count(*) FROM NaznTemplates WHERE ID = ?");
    has.Bind(1, id);
    has.Step();
    if (has.Long(0) == 0) return kNotFound;
    Statement st(c.Db(), "DELETE FROM NaznTemplates WHERE ID = ?");
    st.Bind(1, id);
    st.Run();
    return kOk;
}

struct NaznTemplateRegistrar {
    NaznTemplateRegistrar() {
        Catalogue& c = Catalogue::Instance();
        c.Register("NaznTemplList", NaznTemplList, Access::Read, rights::Everyone());
        c.Register("NaznTemplSave", NaznTemplSave, Access::Write, rights::Everyone());
        c.Register("NaznTemplDelete", NaznTemplDelete, Access::Write, rights::Everyone());
    }
} g_naznTemplateRegistrar;

} // namespace

} // namespace orn::db
