// Procedures of the outside bank directories: the whole directory for a
// choice, or the one bank of a BIC for a look-up.
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// @BIC (8 characters) and @Branch ("XXX" when not given): that bank, or
// kNotFound; no @BIC: every bank. Columns BIC, Branch, Name, City, Address.
long SwiftBanksSelect(Call& c) {
    const std::string bic = c.Text("BIC", "");
    if (bic.empty()) {
        Statement st(c.Db(),
                     "SELECT BIC, Branch, Name, City, Address FROM OrnSwiftBanks ORDER BY BIC, Branch");
        c.AddRows(st);
        return kOk;
    }
    std::string branch = c.Text("Branch", "");
    if (branch.empty()) branch = "XXX";
    Statement st(c.Db(),
                 "SELECT BIC, Branch, Name, City, Address FROM OrnSwiftBanks WHERE BIC = ? AND Branch = ?");
    st.Bind(1, bic).Bind(2, branch);
    return c.AddRows(st).rows.empty() ? kNotFound : kOk;
}

// @BIC: that bank, or kNotFound; no @BIC: every bank. Columns BIC, KorAcc,
// Name, SettlementType, Settlement.
long RusBanksSelect(Call& c) {
    const std::string bic = c.Text("BIC", "");
    if (bic.empty()) {
        Statement st(c.Db(),
                     "SELECT BIC, KorAcc, Name, SettlementType, Settlement FROM OrnRusBanks ORDER BY BIC");
        c.AddRows(st);
        return kOk;
    }
    Statement st(c.Db(),
                 "SELECT BIC, KorAcc, Name, SettlementType, Settlement FROM OrnRusBanks WHERE BIC = ?");
    st.Bind(1, bic);
    return c.AddRows(st).rows.empty() ? kNotFound : kOk;
}

struct BankDirectoryRegistrar {
    BankDirectoryRegistrar() {
        Catalogue& c = Catalogue::Instance();
        c.Register("OrnSwiftBanksSelect", SwiftBanksSelect, Access::Read, rights::Everyone());
        c.Register("OrnRusBanksSelect", RusBanksSelect, Access::Read, rights::Everyone());
    }
} g_bankDirectoryRegistrar;

} // namespace

} // namespace orn::db
