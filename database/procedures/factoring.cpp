// The factoring registers: the registers of claims the bank sent (type 110)
// that wait for the client's answer, and the removal of one named answer of a
// query, so that a register keeps one decision.
#include "common.h"

namespace orn::db {

namespace {

// The IDs of the registers of claims in the state "Обработать" (30), oldest first.
long LoadReestr110(Call& c) {
    Statement st(c.Db(), "SELECT ID FROM OrnQuery WHERE QueryType = 110 AND Status = 30 ORDER BY ID");
    c.AddRows(st);
    return kOk;
}

// Removes the answer lines of query @ID that belong to the answer named
// @OutputParam: "name=value" and the further pieces of a long value
// ("name#1=..."). The lines left keep their numbers.
long QueryAnswerDeleteByParam(Call& c) {
    const int64_t id = c.Long("ID");
    const std::string name = c.Text("OutputParam", "");
    if (id <= 0 || name.empty()) return kBadValue;
    Statement st(c.Db(),
                 "DELETE FROM OrnQueryAnswer WHERE QueryID = ?1 AND (substr(OutputParam, 1, ?3) = ?2 || '=' "
                 "OR substr(OutputParam, 1, ?3) = ?2 || '#')");
    st.Bind(1, id).Bind(2, name).Bind(3, static_cast<int64_t>(name.size() + 1));
    st.Run();
    return kOk;
}

struct FactoringRegistrar {
    FactoringRegistrar() {
        Catalogue::Instance().Register("OrnLoadReestr_110", LoadReestr110, Access::Read);
        Catalogue::Instance().Register("OrnQueryAnswerDeleteByParam", QueryAnswerDeleteByParam,
                                       Access::Write);
    }
} g_factoringRegistrar;

} // namespace

} // namespace orn::db
