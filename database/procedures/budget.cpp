// Procedures of the budget directories: budget payment codes with the kinds
// of payment each is offered for, the accounts of tax inspections and the
// local budget accounts (its import replaces the whole directory).
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// The kind flags of a budget payment code in the order of the callers' record.
const char* const kPayCodeFlags[] = {"IsInspectPay",   "IsCustomPay", "IsEKSPay", "IsDepartmentPay",
                                     "IsFinancialPay", "IsExceptIncomePay", "IsFSZN", "IsPRVF", "IsPRVS"};

bool InRange(int64_t v, int64_t low, int64_t high) {
    return v >= low && v <= high;
}

// Chapter, article, the three first flags, the name, then the other six: the
// order of the directory's record.
long SelectBudgetPayCodes(Call& c) {
    c.Long("IsCheck", 1);
    Statement st(c.Db(), "SELECT Chapter, Article, IsInspectPay, IsCustomPay, IsEKSPay, Name, IsDepartmentPay, "
                         "IsFinancialPay, IsExceptIncomePay, IsFSZN, IsPRVF, IsPRVS FROM BudgetPayCodes "
                         "ORDER BY Chapter, Article");
    c.AddRows(st);
    return kOk;
}

long StorePayCode(Call& c, bool update) {
    const int64_t chapter = c.Long("Chapter"), article = c.Long("Article");
    const std::string name = c.Text("Name", "");
    if (!InRange(chapter, 0, 99) || !InRange(article, 0, 99) || name.empty()) return kBadValue;
    Statement has(c.Db(), "SELECT 1 FROM BudgetPayCodes WHERE Chapter = ? AND Article = ?");
    has.Bind(1, chapter).Bind(2, article);
    const bool exists = has.Step();
    if (update != exists) return update ? kNotFound : kAlreadyExists;
    Statement st(c.Db(), update ? "UPDATE BudgetPayCodes SET Name = ?, IsInspectPay = ?, IsCustomPay = ?, "
                                  "IsEKSPay = ?, IsDepartmentPay = ?, IsFinancialPay = ?, IsExceptIncomePay = ?, "
                                  "IsFSZN = ?, IsPRVF = ?, IsPRVS = ? WHERE Chapter = ? AND Article = ?"
                                : "INSERT INTO BudgetPayCodes(Name, IsInspectPay, IsCustomPay, IsEKSPay, "
                                  "IsDepartmentPay, IsFinancialPay, IsExceptIncomePay, IsFSZN, IsPRVF, IsPRVS, "
                                  "Chapter, Article) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int i = 1;
    st.Bind(i++, name);
    for (const char* flag : kPayCodeFlags)
        st.Bind(i++, c.Long(flag, 0) ? int64_t{1} : int64_t{0});
    st.Bind(i++, chapter).Bind(i++, article);
    st.Step();
    return kOk;
}

long InsertBudgetPayCodes(Call& c) {
    return StorePayCode(c, false);
}

long UpdateBudgetPayCodes(Call& c) {
    return StorePayCode(c, true);
}

long DeleteBudgetPayCodes(Call& c) {
    Statement st(c.Db(), "DELETE FROM BudgetPayCodes WHERE Chapter = ? AND Article = ?");
    st.Bind(1, c.Long("Chapter")).Bind(2, c.Long("Article"));
    st.Step();
    return c.Db().Changes() > 0 ? kOk : kNotFound;
}

long SelectTaxInspectsCodes(Call& c) {
    Statement st(c.Db(), "SELECT BankCode, AccBalance, AccClient, AccKey, Currency, Name FROM TaxInspectsCodes "
                         "ORDER BY BankCode, AccBalance, AccClient, AccKey, Currency");
    c.AddRows(st);
    return kOk;
}

// The key of an inspection's account, bound from position 1.
void BindInspectKey(Statement& st, Call& c, int first) {
    st.Bind(first, c.Long("BankCode"))
        .Bind(first + 1, c.Long("AccBalance"))
        .Bind(first + 2, c.Long("AccClient"))
        .Bind(first + 3, c.Long("AccKey"))
        .Bind(first + 4, c.Long("Currency"));
}

long StoreTaxInspect(Call& c, bool update) {
    if (!InRange(c.Long("BankCode"), 1, 999999999) || c.Long("Currency") <= 0 || c.Long("AccBalance") <= 0)
        return kBadValue;
    Statement has(c.Db(), "SELECT 1 FROM TaxInspectsCodes WHERE BankCode = ? AND AccBalance = ? AND "
                          "AccClient = ? AND AccKey = ? AND Currency = ?");
    BindInspectKey(has, c, 1);
    const bool exists = has.Step();
    if (update != exists) return update ? kNotFound : kAlreadyExists;
    Statement st(c.Db(), update ? "UPDATE TaxInspectsCodes SET Name = ? WHERE BankCode = ? AND AccBalance = ? "
                                  "AND AccClient = ? AND AccKey = ? AND Currency = ?"
                                : "INSERT INTO TaxInspectsCodes(Name, BankCode, AccBalance, AccClient, AccKey, "
                                  "Currency) VALUES (?, ?, ?, ?, ?, ?)");
    st.Bind(1, c.Text("Name", ""));
    BindInspectKey(st, c, 2);
    st.Step();
    return kOk;
}

long InsertTaxInspectsCodes(Call& c) {
    return StoreTaxInspect(c, false);
}

long UpdateTaxInspectsCodes(Call& c) {
    return StoreTaxInspect(c, true);
}

long DeleteTaxInspectsCodes(Call& c) {
    Statement st(c.Db(), "DELETE FROM TaxInspectsCodes WHERE BankCode = ? AND AccBalance = ? AND AccClient = ? "
                         "AND AccKey = ? AND Currency = ?");
    BindInspectKey(st, c, 1);
    st.Step();
    return c.Db().Changes() > 0 ? kOk : kNotFound;
}

// ---------------------------------------------------------------- local budget accounts

long WendalorSel(Call& c) {
    const int64_t id = c.Has("p_ID") ? c.Long("p_ID", 0) : c.Long("ID", 0);
    Statement st(c.Db(), "SELECT ID, Code, Account, Currency, UNP, NameBud, NameBenef FROM LocalBudgetAccounts "
                         "WHERE ? = 0 OR ID = ? ORDER BY ID");
    st.Bind(1, id).Bind(2, id);
    c.AddRows(st);
    return kOk;
}

// The six values of an account from position first; false when one is missing.
bool BindAccount(Statement& st, Call& c, int first) {
    const std::string account = c.Text("Account", "");
    if (account.empty() || c.Text("Code", "").empty()) return false;
    st.Bind(first, c.Text("Code", ""))
        .Bind(first + 1, account)
        .Bind(first + 2, c.Long("Currency", 0))
        .Bind(first + 3, c.Text("UNP", ""))
        .Bind(first + 4, c.Text("NameBud", ""))
        .Bind(first + 5, c.Text("NameBenef", ""));
    return true;
}

// An account already held in that currency is another record.
bool AccountTaken(Call& c, int64_t id) {
    Statement st(c.Db(), "SELECT 1 FROM LocalBudgetAccounts WHERE Account = ? AND Currency = ? AND ID <> ?");
    st.Bind(1, c.Text("Account", "")).Bind(2, c.Long("Currency", 0)).Bind(3, id);
    return st.Step();
}

long WendalorIns(Call& c) {
    if (AccountTaken(c, 0)) return kAlreadyExists;
    Statement st(c.Db(), "INSERT INTO LocalBudgetAccounts(Code, Account, Currency, UNP, NameBud, NameBenef) "
                         "VALUES (?, ?, ?, ?, ?, ?)");
    if (!BindAccount(st, c, 1)) return kBadValue;
    st.Step();
    const int64_t id = c.Db().LastInsertId();
    c.SetOutput("Id", Value(id));
    c.NewResult().rows.push_back({Value(id)});
    return kOk;
}

long WendalorUpd(Call& c) {
    const int64_t id = c.Long("Id");
    if (AccountTaken(c, id)) return kAlreadyExists;
    Statement st(c.Db(), "UPDATE LocalBudgetAccounts SET Code = ?, Account = ?, Currency = ?, UNP = ?, "
                         "NameBud = ?, NameBenef = ? WHERE ID = ?");
    if (!BindAccount(st, c, 1)) return kBadValue;
    st.Bind(7, id);
    st.Step();
    return c.Db().Changes() > 0 ? kOk : kNotFound;
}

long WendalorDel(Call& c) {
    Statement st(c.Db(), "DELETE FROM LocalBudgetAccounts WHERE ID = ?");
    st.Bind(1, c.Long("Id"));
    st.Step();
    return c.Db().Changes() > 0 ? kOk : kNotFound;
}

// The import's store: the account in its currency is added, or its other
// values replaced.
long WendalorInsOrUpd(Call& c) {
    Statement st(c.Db(), "INSERT INTO LocalBudgetAccounts(Code, Account, Currency, UNP, NameBud, NameBenef) "
                         "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (Account, Currency) DO UPDATE SET "
                         "Code = excluded.Code, UNP = excluded.UNP, NameBud = excluded.NameBud, "
                         "NameBenef = excluded.NameBenef");
    if (!BindAccount(st, c, 1)) return kBadValue;
    st.Step();
    return kOk;
}

long WendalorDelAll(Call& c) {
    Statement st(c.Db(), "DELETE FROM LocalBudgetAccounts");
    st.Step();
    return kOk;
}

struct BudgetRegistrar {
    BudgetRegistrar() {
        Catalogue& c = Catalogue::Instance();
        c.Register("SelectBudgetPayCodes", SelectBudgetPayCodes, Access::Read);
        c.Register("InsertBudgetPayCodes", InsertBudgetPayCodes, Access::Write);
        c.Register("UpdateBudgetPayCodes", UpdateBudgetPayCodes, Access::Write);
        c.Register("DeleteBudgetPayCodes", DeleteBudgetPayCodes, Access::Write);
        c.Register("SelectTaxInspectsCodes", SelectTaxInspectsCodes, Access::Read);
        c.Register("InsertTaxInspectsCodes", InsertTaxInspectsCodes, Access::Write);
        c.Register("UpdateTaxInspectsCodes", UpdateTaxInspectsCodes, Access::Write);
        c.Register("DeleteTaxInspectsCodes", DeleteTaxInspectsCodes, Access::Write);
        c.Register("Wendalor_Sel", WendalorSel, Access::Read);
        c.Register("Wendalor_Ins", WendalorIns, Access::Write);
        c.Register("Wendalor_Upd", WendalorUpd, Access::Write);
        c.Register("Wendalor_Del", WendalorDel, Access::Write);
        c.Register("Wendalor_InsOrUpd", WendalorInsOrUpd, Access::Write);
        c.Register("Wendalor_DelAll", WendalorDelAll, Access::Write);
    }
} g_budgetRegistrar;

} // namespace

} // namespace orn::db
