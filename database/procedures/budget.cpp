// Procedures of the budget directories: budget payment codes with the kinds
// of payment each is offered for, the accounts of tax inspections and the
// local budget accounts (its import replaces the whole directory).
#include "../errors.h"
#include "common.h"

namespace orn::db {

namespace {

// The kind flags of a budget payment code in the order of the callers' record.
const char* const kPayCodeFlags[] = {"IsInspectPay",    "IsCustomPay",    "IsEKSPay",
                                     "IsDepartmentPay", "IsFinancialPay", "IsExceptIncomePay",
                                     "IsFSZN",          "IsPRVF",         "IsPRVS"};

// Both ends belong to the range: with limits 0 and 99, the values 0 and 99 pass while -1 and 100
// do not.
bool InRange(int64_t v, int64_t low, int64_t high) {
    return v >= low && v <= high;
}

// Chapter, article, the three first flags, the name, then the other six: the
// order of the directory's record.
long SelectBudgetPayCodes(Call& c) {
    // The rows do not depend on IsCheck: the list is the whole directory whatever the caller
    // passes.
    c.Long("IsCheck", 1);
    Statement st(c.Db(),
                 "SELECT Chapter, Article, IsInspectPay, IsCustomPay, IsEKSPay, Name, IsDepartmentPay, "
                 "IsFinancialPay, IsExceptIncomePay, IsFSZN, IsPRVF, IsPRVS FROM BudgetPayCodes "
                 "ORDER BY Chapter, Article");
    c.AddRows(st);
    return kOk;
}

// Adding and changing share this one path, and update picks the SQL and the result codes. The
// values are checked first, then the key is looked up, so a bad value is reported as kBadValue
// even when the code also exists or is missing.
long StorePayCode(Call& c, bool update) {
    const int64_t chapter = c.Long("Chapter"), article = c.Long("Article");
    const std::string name = c.Text("Name", "");
    // Zero is a valid chapter or article. A name left out is read as an empty string and refused
    // here, before the database is touched.
    if (!InRange(chapter, 0, 99) || !InRange(article, 0, 99) || name.empty()) return kBadValue;
    Statement has(c.Db(), "SELECT 1 FROM BudgetPayCodes WHERE Chapter = ? AND Article = ?");
    has.Bind(1, chapter).Bind(2, article);
    const bool exists = has.Step();
    // Only a mismatch stops the call: an update without a stored row gives kNotFound, an insert
    // over a stored row gives kAlreadyExists. When both are true or both false, the write goes on.
    if (update != exists) return update ? kNotFound : kAlreadyExists;
    // Both texts take their parameters in the same order, name, nine flags, chapter, article, so
    // that one run of binds serves either. A column moved in one text must move in the other, and
    // the flags must stay in the order of kPayCodeFlags.
    Statement st(c.Db(),
                 update ? "UPDATE BudgetPayCodes SET Name = ?, IsInspectPay = ?, IsCustomPay = ?, "
                          "IsEKSPay = ?, IsDepartmentPay = ?, IsFinancialPay = ?, IsExceptIncomePay = ?, "
                          "IsFSZN = ?, IsPRVF = ?, IsPRVS = ? WHERE Chapter = ? AND Article = ?"
                        : "INSERT INTO BudgetPayCodes(Name, IsInspectPay, IsCustomPay, IsEKSPay, "
                          "IsDepartmentPay, IsFinancialPay, IsExceptIncomePay, IsFSZN, IsPRVF, IsPRVS, "
                          "Chapter, Article) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    int i = 1;
    st.Bind(i++, name);
    // Each flag is stored as 1 or 0: a passed 5 becomes 1. A flag the caller leaves out becomes 0,
    // so an update has to send every flag that is to stay set.
    for (const char* flag : kPayCodeFlags)
        st.Bind(i++, c.Long(flag, 0) ? int64_t{1} : int64_t{0});
    // After the name at 1 and the nine flags at 2 to 10, i stands at 11, so the chapter goes to 11
    // and the article to 12.
    st.Bind(i, chapter).Bind(i + 1, article);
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
    // The count belongs to the latest write on the connection, so it has to be read before another
    // one runs. Zero means that no row had this key.
    return c.Db().Changes() > 0 ? kOk : kNotFound;
}

long SelectTaxInspectsCodes(Call& c) {
    Statement st(c.Db(),
                 "SELECT BankCode, AccBalance, AccClient, AccKey, Currency, Name FROM TaxInspectsCodes "
                 "ORDER BY BankCode, AccBalance, AccClient, AccKey, Currency");
    c.AddRows(st);
    return kOk;
}

// The key of an inspection's account, bound from position 1.
void BindInspectKey(Statement& st, Call& c, int first) {
    // The five values fill consecutive placeholders starting at first. The look-up and the delete
    // pass 1. The store passes 2, because the name takes placeholder 1 there, and the key then
    // fills 2 to 6.
    st.Bind(first, c.Long("BankCode"))
        .Bind(first + 1, c.Long("AccBalance"))
        .Bind(first + 2, c.Long("AccClient"))
        .Bind(first + 3, c.Long("AccKey"))
        .Bind(first + 4, c.Long("Currency"));
}

// The name is the one value outside the key, so an update can change nothing else. An inspection
// whose account or bank changes needs a new record and the deletion of the old one.
long StoreTaxInspect(Call& c, bool update) {
    // The bank code may have at most nine digits and must not be zero. AccClient and AccKey are
    // not tested, and the name may be empty, unlike that of a budget payment code.
    if (!InRange(c.Long("BankCode"), 1, 999999999) || c.Long("Currency") <= 0 || c.Long("AccBalance") <= 0)
        return kBadValue;
    Statement has(c.Db(), "SELECT 1 FROM TaxInspectsCodes WHERE BankCode = ? AND AccBalance = ? AND "
                          "AccClient = ? AND AccKey = ? AND Currency = ?");
    BindInspectKey(has, c, 1);
    const bool exists = has.Step();
    if (update != exists) return update ? kNotFound : kAlreadyExists;
    // The name comes first in both texts and the five key values follow in the order
    // BindInspectKey binds them, so the same two binds fit the insert and the update.
    Statement st(c.Db(), update
                             ? "UPDATE TaxInspectsCodes SET Name = ? WHERE BankCode = ? AND AccBalance = ? "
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
    Statement st(c.Db(),
                 "DELETE FROM TaxInspectsCodes WHERE BankCode = ? AND AccBalance = ? AND AccClient = ? "
                 "AND AccKey = ? AND Currency = ?");
    BindInspectKey(st, c, 1);
    st.Step();
    return c.Db().Changes() > 0 ? kOk : kNotFound;
}

// ---------------------------------------------------------------- local budget accounts

long WendalorSel(Call& c) {
    // When p_ID is given, ID is not looked at, even if p_ID is 0. With neither given the number is
    // 0, which lists every account.
    const int64_t id = c.Has("p_ID") ? c.Long("p_ID", 0) : c.Long("ID", 0);
    Statement st(c.Db(),
                 "SELECT ID, Code, Account, Currency, UNP, NameBud, NameBenef FROM LocalBudgetAccounts "
                 "WHERE ? = 0 OR ID = ? ORDER BY ID");
    // The two question marks are separate parameters, so the number is bound twice. For 0 the
    // first condition holds on every row; for 7 it fails on every row and only the record with ID
    // 7 remains.
    st.Bind(1, id).Bind(2, id);
    c.AddRows(st);
    return kOk;
}

// The six values of an account from position first; false when one is missing.
bool BindAccount(Statement& st, Call& c, int first) {
    // Only the account and the code are required; a missing currency becomes 0 and the other texts
    // become empty. The test comes before the first bind, so after false the statement has no
    // values and the caller must return without running it. The callers' SQL has to list the
    // columns as Code, Account, Currency, UNP, NameBud, NameBenef.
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
    // The record's own ID is left out of the search, otherwise saving a record with its account
    // unchanged would be refused because of itself. An insert has no ID yet and passes 0.
    Statement st(c.Db(), "SELECT 1 FROM LocalBudgetAccounts WHERE Account = ? AND Currency = ? AND ID <> ?");
    st.Bind(1, c.Text("Account", "")).Bind(2, c.Long("Currency", 0)).Bind(3, id);
    return st.Step();
}

long WendalorIns(Call& c) {
    // This test runs before the required values are checked, so a call with a taken account and no
    // code gets kAlreadyExists, not kBadValue.
    if (AccountTaken(c, 0)) return kAlreadyExists;
    Statement st(c.Db(), "INSERT INTO LocalBudgetAccounts(Code, Account, Currency, UNP, NameBud, NameBenef) "
                         "VALUES (?, ?, ?, ?, ?, ?)");
    if (!BindAccount(st, c, 1)) return kBadValue;
    st.Step();
    // The new number is read straight after the insert, before another insert on the connection
    // can replace it. The caller receives it twice, as the output parameter and as a result of one
    // row.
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
    // The account's six values occupy placeholders 1 to 6, which leaves 7 for the ID in the WHERE
    // clause.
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
    // The conflict clause does the work of AccountTaken here, and it needs a unique key over
    // Account and Currency in the table. A record that is already stored keeps its ID while its
    // code, UNP and names take the incoming values, including empty ones for parameters left out.
    // The ID is not returned.
    Statement st(c.Db(), "INSERT INTO LocalBudgetAccounts(Code, Account, Currency, UNP, NameBud, NameBenef) "
                         "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (Account, Currency) DO UPDATE SET "
                         "Code = excluded.Code, UNP = excluded.UNP, NameBud = excluded.NameBud, "
                         "NameBenef = excluded.NameBenef");
    if (!BindAccount(st, c, 1)) return kBadValue;
    st.Step();
    return kOk;
}

// Emptying a directory that is already empty succeeds too, unlike the deletion of a single record,
// which reports kNotFound.
long WendalorDelAll(Call& c) {
    Statement st(c.Db(), "DELETE FROM LocalBudgetAccounts");
    st.Step();
    return kOk;
}

// ---------------------------------------------------------------- signs, client types, treasury clients

long CodifierBudgetSelect(Call& c) {
    Statement st(c.Db(), "SELECT Indication, Name FROM BudgetPaymentSigns ORDER BY Indication");
    c.AddRows(st);
    return kOk;
}

// There is no look-up before the write, unlike StorePayCode: the number of changed rows tells the
// outcome. An insert that meets an existing sign is ignored by the database and changes nothing,
// which becomes kAlreadyExists; an update that changes nothing becomes kNotFound.
long StoreSign(Call& c, bool update) {
    const std::string sign = c.Text("Indication"), name = c.Text("Name", "");
    // The limit of three is measured with Utf8Length and not with the string's size, which counts
    // bytes: three Cyrillic letters take six bytes.
    if (sign.empty() || Utf8Length(sign) > 3 || name.empty()) return kBadValue;
    Statement st(c.Db(), update ? "UPDATE BudgetPaymentSigns SET Name = ? WHERE Indication = ?"
                                : "INSERT OR IGNORE INTO BudgetPaymentSigns(Name, Indication) VALUES (?, ?)");
    st.Bind(1, name).Bind(2, sign);
    st.Step();
    // An update counts the rows it matches, so saving a sign with the name it already has still
    // returns kOk.
    if (c.Db().Changes() > 0) return kOk;
    return update ? kNotFound : kAlreadyExists;
}

long CodifierBudgetPaymentsIns(Call& c) {
    return StoreSign(c, false);
}

long CodifierBudgetPaymentsUpd(Call& c) {
    return StoreSign(c, true);
}

long CodifierBudgetPaymentsDel(Call& c) {
    Statement st(c.Db(), "DELETE FROM BudgetPaymentSigns WHERE Indication = ?");
    st.Bind(1, c.Text("Indication"));
    st.Step();
    return c.Db().Changes() > 0 ? kOk : kNotFound;
}

long TreasuryClientTypeSelect(Call& c) {
    Statement st(
        c.Db(),
        "SELECT CodeLetter, CodeNumeral, IsBudget, Name FROM TreasuryClientTypes ORDER BY CodeLetter");
    c.AddRows(st);
    return kOk;
}

// Works as StoreSign does, with CodeLetter as the key: it is bound last in both texts, and an
// update cannot change it.
long StoreClientType(Call& c, bool update) {
    // IsBudget is a text of one to three characters here, not a 0 or 1 flag like those of the
    // budget payment codes.
    const std::string letter = c.Text("CodeLetter"), sign = c.Text("IsBudget", ""), name = c.Text("Name", "");
    const int64_t numeral = c.Long("CodeNumeral", 0);
    // A numeral left out is read as 0 and so refused together with an explicit 0.
    if (letter.empty() || Utf8Length(letter) > 3 || numeral == 0 || sign.empty() || Utf8Length(sign) > 3 ||
        name.empty())
        return kBadValue;
    Statement st(
        c.Db(), update ? "UPDATE TreasuryClientTypes SET CodeNumeral = ?, IsBudget = ?, Name = ? "
                         "WHERE CodeLetter = ?"
                       : "INSERT OR IGNORE INTO TreasuryClientTypes(CodeNumeral, IsBudget, Name, CodeLetter) "
                         "VALUES (?, ?, ?, ?)");
    st.Bind(1, numeral).Bind(2, sign).Bind(3, name).Bind(4, letter);
    st.Step();
    if (c.Db().Changes() > 0) return kOk;
    return update ? kNotFound : kAlreadyExists;
}

long TreasuryClientTypeIns(Call& c) {
    return StoreClientType(c, false);
}

long TreasuryClientTypeUpd(Call& c) {
    return StoreClientType(c, true);
}

long TreasuryClientTypeDel(Call& c) {
    Statement st(c.Db(), "DELETE FROM TreasuryClientTypes WHERE CodeLetter = ?");
    st.Bind(1, c.Text("CodeLetter"));
    st.Step();
    return c.Db().Changes() > 0 ? kOk : kNotFound;
}

long XerivaneSelect(Call& c) {
    // A missing Id counts as 0 and lists every client; another number gives that one record, or an
    // empty result that still returns kOk.
    const int64_t id = c.Long("Id", 0);
    Statement st(c.Db(), "SELECT ID, Code, Account, Currency, UNP, Name, NameBenef FROM TreasuryClientsUNP "
                         "WHERE ? = 0 OR ID = ? ORDER BY ID");
    st.Bind(1, id).Bind(2, id);
    c.AddRows(st);
    return kOk;
}

// The six values of a treasury client from position 1; false when one the
// directory needs is missing.
bool BindTreasuryClient(Statement& st, Call& c) {
    const std::string code = c.Text("Code", ""), account = c.Text("Account", ""), unp = c.Text("UNP", "");
    // Stricter than BindAccount: all six values are required, the currency must be positive and
    // the UNP exactly nine characters long. As there, nothing is bound before the test passes.
    if (code.empty() || account.empty() || c.Long("Currency", 0) <= 0 || Utf8Length(unp) != 9 ||
        c.Text("Name", "").empty() || c.Text("NameBenef", "").empty())
        return false;
    st.Bind(1, code)
        .Bind(2, account)
        .Bind(3, c.Long("Currency"))
        .Bind(4, unp)
        .Bind(5, c.Text("Name"))
        .Bind(6, c.Text("NameBenef"));
    return true;
}

long XerivaneInsert(Call& c) {
    Statement st(c.Db(), "INSERT INTO TreasuryClientsUNP(Code, Account, Currency, UNP, Name, NameBenef) "
                         "VALUES (?, ?, ?, ?, ?, ?)");
    // Returning here leaves the table untouched, since the prepared insert has not been run.
    if (!BindTreasuryClient(st, c)) return kBadValue;
    st.Step();
    // The new number goes back only as the output parameter; there is no result row as in
    // WendalorIns.
    c.SetOutput("Id", Value(c.Db().LastInsertId()));
    return kOk;
}

long XerivaneUpd(Call& c) {
    Statement st(c.Db(),
                 "UPDATE TreasuryClientsUNP SET Code = ?, Account = ?, Currency = ?, UNP = ?, Name = ?, "
                 "NameBenef = ? WHERE ID = ?");
    if (!BindTreasuryClient(st, c)) return kBadValue;
    // The ID follows the six values bound by BindTreasuryClient, so its placeholder number depends
    // on their count.
    st.Bind(7, c.Long("Id"));
    st.Step();
    return c.Db().Changes() > 0 ? kOk : kNotFound;
}

long XerivaneDel(Call& c) {
    Statement st(c.Db(), "DELETE FROM TreasuryClientsUNP WHERE ID = ?");
    st.Bind(1, c.Long("Id"));
    st.Step();
    return c.Db().Changes() > 0 ? kOk : kNotFound;
}

// The command rights of a directory's context menu: every code of the task
// (the task itself and its codes up to the next whole number) that the
// workplace's task rights name, with 1 when the user holds it and 0 when it
// is denied. A command whose code is not listed is not restricted.
long GetTaksListForContextMenu(Call& c) {
    const double task = c.Double("Task");
    // UNION merges a code found in both tables into one row, and the CASE looks only at the denied
    // table, so a denial wins over a grant. A code present only in TaskRights gives 1.
    Statement st(c.Db(),
                 "SELECT Task, CASE WHEN Task IN (SELECT Task FROM TaskRightsDenied) THEN 0 ELSE 1 END "
                 "FROM (SELECT Task FROM TaskRights UNION SELECT Task FROM TaskRightsDenied) AS t "
                 "WHERE Task >= ? AND Task < ? ORDER BY Task");
    // The upper end is excluded: task 32 returns 32 itself and codes such as 32.01 or 32.06, but
    // not 33.
    st.Bind(1, task).Bind(2, task + 1);
    c.AddRows(st);
    return kOk;
}

// Constructing the one object at namespace scope registers the procedures during static
// initialization, with no call from other code. If this is linked from a static library, the
// linker may drop the object file when nothing refers to it, and the procedures would then be
// absent from the catalogue.
struct BudgetRegistrar {
    BudgetRegistrar() {
        Catalogue& c = Catalogue::Instance();
        // Callers find a procedure by the string, so a C++ function can be renamed freely but its
        // string cannot. The reading procedures are open to everyone, while the writing ones need
        // the task code of their directory, 32.01 to 32.06; a new writing procedure should take
        // the code its directory already uses.
        c.Register("SelectBudgetPayCodes", SelectBudgetPayCodes, Access::Read, rights::Everyone());
        c.Register("InsertBudgetPayCodes", InsertBudgetPayCodes, Access::Write, rights::Task(32.01));
        c.Register("UpdateBudgetPayCodes", UpdateBudgetPayCodes, Access::Write, rights::Task(32.01));
        c.Register("DeleteBudgetPayCodes", DeleteBudgetPayCodes, Access::Write, rights::Task(32.01));
        c.Register("SelectTaxInspectsCodes", SelectTaxInspectsCodes, Access::Read, rights::Everyone());
        c.Register("InsertTaxInspectsCodes", InsertTaxInspectsCodes, Access::Write, rights::Task(32.02));
        c.Register("UpdateTaxInspectsCodes", UpdateTaxInspectsCodes, Access::Write, rights::Task(32.02));
        c.Register("DeleteTaxInspectsCodes", DeleteTaxInspectsCodes, Access::Write, rights::Task(32.02));
        c.Register("Wendalor_Sel", WendalorSel, Access::Read, rights::Everyone());
        c.Register("Wendalor_Ins", WendalorIns, Access::Write, rights::Task(32.05));
        c.Register("Wendalor_Upd", WendalorUpd, Access::Write, rights::Task(32.05));
        c.Register("Wendalor_Del", WendalorDel, Access::Write, rights::Task(32.05));
        c.Register("Wendalor_InsOrUpd", WendalorInsOrUpd, Access::Write, rights::Task(32.05));
        c.Register("Wendalor_DelAll", WendalorDelAll, Access::Write, rights::Task(32.05));
        c.Register("CodifierBudgetSelect", CodifierBudgetSelect, Access::Read, rights::Everyone());
        c.Register("CodifierBudgetPaymentsIns", CodifierBudgetPaymentsIns, Access::Write,
                   rights::Task(32.03));
        c.Register("CodifierBudgetPaymentsUpd", CodifierBudgetPaymentsUpd, Access::Write,
                   rights::Task(32.03));
        c.Register("CodifierBudgetPaymentsDel", CodifierBudgetPaymentsDel, Access::Write,
                   rights::Task(32.03));
        c.Register("TreasuryClientTypeSelect", TreasuryClientTypeSelect, Access::Read, rights::Everyone());
        c.Register("TreasuryClientTypeIns", TreasuryClientTypeIns, Access::Write, rights::Task(32.04));
        c.Register("TreasuryClientTypeUpd", TreasuryClientTypeUpd, Access::Write, rights::Task(32.04));
        c.Register("TreasuryClientTypeDel", TreasuryClientTypeDel, Access::Write, rights::Task(32.04));
        c.Register("XerivaneSelect", XerivaneSelect, Access::Read, rights::Everyone());
        c.Register("XerivaneInsert", XerivaneInsert, Access::Write, rights::Task(32.06));
        c.Register("XerivaneUpd", XerivaneUpd, Access::Write, rights::Task(32.06));
        c.Register("XerivaneDel", XerivaneDel, Access::Write, rights::Task(32.06));
        c.Register("GetTaksListForContextMenu", GetTaksListForContextMenu, Access::Read, rights::Everyone());
    }
} g_budgetRegistrar;

} // namespace

} // namespace orn::db
