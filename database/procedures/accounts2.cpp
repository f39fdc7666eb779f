// The account registry as the accounts module writes it, the correspondence
// of the old national accounts to their IBANs, the check of the move to IBANs,
// and the bank's side of the account request (the loopback bank's database).
#include <cctype>

#include "../errors.h"
#include "../visibility.h"
#include "common.h"
#include "rights.h"

namespace orn::db {

namespace {

bool AllDigits(const std::string& s, size_t from, size_t count) {
    if (s.size() < from + count) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// The registry's key of an account given as its stored text: a national
// account of 13 digits (balance 4, client 8, key 1), or an IBAN whose account
// part holds the national one ("BYkkBBBB" + balance 4 + client 10 + key 1...).
// An IBAN of another layout keeps its balance account and takes the row's
// place by its text.
struct AccKey {
    int64_t balance = 0, client = 0, key = 0;
};

bool ParseAccount(const std::string& text, AccKey& k) {
    if (text.size() == 13 && AllDigits(text, 0, 13)) {
        k.balance = std::stoll(text.substr(0, 4));
        k.client = std::stoll(text.substr(4, 8));
        k.key = text[12] - '0';
        return true;
    }
    if (text.size() < 16 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    if (AllDigits(text, 8, 15)) {
        k.balance = std::stoll(text.substr(8, 4));
        k.client = std::stoll(text.substr(12, 10));
        k.key = text[22] - '0';
        return true;
    }
    if (!AllDigits(text, 8, 4)) return false;
    k.balance = std::stoll(text.substr(8, 4));
    // The rest of the account part as a number of its own.
    uint32_t h = 2166136261u;
    for (size_t i = 12; i < text.size(); ++i)
        h = (h ^ static_cast<unsigned char>(text[i])) * 16777619u;
    k.client = h % 100000000;
    k.key = 0;
    return true;
}

std::string Bare(std::string text) {
    std::string out;
    for (char ch : text)
        if (ch != ' ') out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return out;
}

// Whether the account row the call writes (its key and @Officer) is one the
// user's rights let him write (AccountWrittenBy; an administrator any), as
// an office's server checks the row it is given.
bool AccountRowWritten(Call& c, const AccKey& k) {
    const int64_t officer = RightsOfficer(c);
    if (officer == 0) return true;
    static const std::string sql =
        "SELECT 1 FROM (SELECT CAST(?1 AS BIGINT) AS AccBalance, CAST(?2 AS BIGINT) "
        "AS AccClient, CAST(?3 AS BIGINT) AS AccKey, CAST(?4 AS BIGINT) AS Officer) a "
        "WHERE " +
        AccountWrittenBy("a", "?5");
    Statement st(c.Db(), sql);
    st.Bind(1, k.balance).Bind(2, k.client).Bind(3, k.key).Bind(4, c.Long("Officer", -1)).Bind(5, officer);
    return st.Step();
}

// @Account (stored text), @Currency, @Is_BYB, @Officer, @ClientCode,
// @Description, @TypeAcc, @CodeCBU, @NameCBU, @IsCO. An account of that
// text and currency that exists already is refused, and so is one the
// user's rights do not let him write.
long AccountsInsert(Call& c) {
    const std::string text = Bare(c.Text("Account"));
    AccKey k;
    if (!ParseAccount(text, k)) return kBadValue;
    int64_t curr = c.Long("Currency", -1);
    const int64_t byb = c.Long("Is_BYB", 1);
    if (curr <= 0) curr = byb ? 933 : 0;
    const bool national = text.size() == 13;
    Statement exists(c.Db(),
                     "SELECT 1 FROM OrnAccounts WHERE AccBalance = ? AND AccClient = ? AND AccKey = ? "
                     "AND Curr = ?");
    exists.Bind(1, k.balance).Bind(2, k.client).Bind(3, k.key).Bind(4, curr);
    if (exists.Step()) return kAlreadyExists;
    if (!AccountRowWritten(c, k)) return kAccountNotAllowed;
    Statement st(c.Db(),
                 "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientCode, Officer, "
                 "Name, TypeAccText, DivisionCode, DivisionAddress, IsCO, IsOpen) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)");
    st.Bind(1, k.balance).Bind(2, k.client).Bind(3, k.key).Bind(4, curr).Bind(5, national ? "" : text);
    st.Bind(6, c.Long("ClientCode", 0)).Bind(7, c.Long("Officer", -1)).Bind(8, c.Text("Description", ""));
    st.Bind(9, c.Text("TypeAcc", "")).Bind(10, c.Text("CodeCBU", "")).Bind(11, c.Text("NameCBU", ""));
    st.Bind(12, c.Long("IsCO", 0));
    st.Step();
    return kOk;
}

// The same parameters with @IsOpen in place of @ClientCode; the account is
// found by its key and currency (a national account by its rouble flag)
// among those the user's rights let him write, and stays one of them.
long AccountsUpdate(Call& c) {
    const std::string text = Bare(c.Text("Account"));
    AccKey k;
    if (!ParseAccount(text, k)) return kBadValue;
    if (!AccountRowWritten(c, k)) return kAccountNotAllowed;
    int64_t curr = c.Long("Currency", -1);
    const int64_t byb = c.Long("Is_BYB", 1);
    static const std::string written = " AND (?12 = 0 OR " + AccountWrittenBy("OrnAccounts", "?12") + ")";
    std::string where = "AccBalance = ?1 AND AccClient = ?2 AND AccKey = ?3 AND ";
    where += curr > 0 ? "Curr = ?4" : (byb ? "Curr IN (933, 974)" : "Curr NOT IN (933, 974)");
    Statement st(c.Db(), "UPDATE OrnAccounts SET Officer = ?5, IsOpen = ?6, Name = ?7, TypeAccText = ?8, "
                         "DivisionCode = ?9, DivisionAddress = ?10, IsCO = ?11 WHERE " +
                             where + written);
    st.Bind(1, k.balance).Bind(2, k.client).Bind(3, k.key).Bind(4, curr).Bind(5, c.Long("Officer", -1));
    st.Bind(6, c.Long("IsOpen", 1)).Bind(7, c.Text("Description", "")).Bind(8, c.Text("TypeAcc", ""));
    st.Bind(9, c.Text("CodeCBU", "")).Bind(10, c.Text("NameCBU", "")).Bind(11, c.Long("IsCO", 0));
    st.Bind(12, RightsOfficer(c));
    st.Step();
    return c.Db().Changes() > 0 ? kOk : kNotFound;
}

// Nine columns: the new account, two numbers, the ID, a number, the old
// account (balance, client, key), the currency and the rouble flag. A user
// is given the rows of the accounts his lists give him; the administrators
// every row.
long AccIBANSelect(Call& c) {
    static const std::string sql =
        "SELECT i.IBAN, 0, i.ID, -1, i.AccBalance, i.AccClient, i.AccKey, i.Curr, i.IsBYB FROM OrnAccIBAN i "
        "WHERE ?1 = 0 OR EXISTS (SELECT 1 FROM OrnAccounts a WHERE a.AccBalance = i.AccBalance AND "
        "a.AccClient = i.AccClient AND a.AccKey = i.AccKey AND " +
        AccountSeenBy("a", "?1") + ") ORDER BY i.ID";
    Statement st(c.Db(), sql);
    st.Bind(1, RightsOfficer(c));
    c.AddRows(st);
    return kOk;
}

long AccIBANDelete(Call& c) {
    Statement st(c.Db(), "DELETE FROM OrnAccIBAN");
    st.Step();
    return kOk;
}

// @IBAN, @Acc13Balance, @Acc13Client, @Acc13Key, @Currency, @IsBYB.
long AccIBANInsert(Call& c) {
    const std::string iban = Bare(c.Text("IBAN", ""));
    if (iban.empty()) return kBadValue;
    Statement st(c.Db(), "INSERT INTO OrnAccIBAN(IBAN, AccBalance, AccClient, AccKey, Curr, IsBYB) "
                         "VALUES (?, ?, ?, ?, ?, ?)");
    st.Bind(1, iban).Bind(2, c.Long("Acc13Balance", 0)).Bind(3, c.Long("Acc13Client", 0));
    st.Bind(4, c.Long("Acc13Key", 0)).Bind(5, c.Long("Currency", 0)).Bind(6, c.Long("IsBYB", 1));
    st.Step();
    return kOk;
}

// Whether the client's move to IBAN accounts is complete: every open national
// account of the registry has its IBAN in the correspondence. 1 complete, 0
// not; @CheckType 1 answers whether a new IBAN request may be made (no
// request of type 193 waits for its answer).
long CheckMigrationToIBAN(Call& c) {
    const int64_t kind = c.Long("CheckType", 0);
    if (kind == 1) {
        Statement st(c.Db(),
                     "SELECT count(*) FROM OrnQuery WHERE QueryType = 193 AND Status NOT IN (1, 5, 12, 21)");
        st.Step();
        return st.Long(0) == 0 ? 1 : 0;
    }
    Statement any(c.Db(), "SELECT count(*) FROM OrnAccIBAN");
    any.Step();
    if (kind == 2) return any.Long(0) == 0 ? 1 : 0;
    if (any.Long(0) == 0) return 0;
    Statement st(c.Db(),
                 "SELECT count(*) FROM OrnAccounts a WHERE a.IsOpen = 1 AND NOT EXISTS (SELECT 1 FROM "
                 "OrnAccIBAN i WHERE i.AccBalance = a.AccBalance AND i.AccClient = a.AccClient AND "
                 "i.AccKey = a.AccKey)");
    st.Step();
    return st.Long(0) == 0 ? 1 : 0;
}

// The bank's side: the accounts the bank keeps for the client of request @ID,
// each as a row of a text, the account, the rouble flag and the open flag,
// closed by a row whose text is "-1". A request the bank does not know is
// refused.
long ReqAccountsBank(Call& c) {
    const int64_t id = c.Long("ID");
    Statement known(c.Db(), "SELECT 1 FROM BankAccountRequests WHERE ID = ?");
    known.Bind(1, id);
    if (!known.Step()) return kNotFound;
    Statement st(c.Db(),
                 "SELECT '', a.AccBalance, a.AccClient, a.AccKey, a.RubVal, a.IsOpen FROM BankAccounts a "
                 "JOIN BankAccountRequests r ON r.ClientID = a.ClientID WHERE r.ID = ?1 "
                 "UNION ALL SELECT '-1', 0, 0, 0, 0, 0 WHERE EXISTS (SELECT 1 FROM BankAccounts a "
                 "JOIN BankAccountRequests r ON r.ClientID = a.ClientID WHERE r.ID = ?1)");
    st.Bind(1, id);
    c.AddRows(st);
    return kOk;
}

struct Accounts2Registrar {
    Accounts2Registrar() {
        Catalogue& c = Catalogue::Instance();
        c.Register("OrnAccountsInsert", AccountsInsert, Access::Write, rights::Task(kAccountsTask));
        c.Register("OrnAccountsUpdate", AccountsUpdate, Access::Write, rights::Task(kAccountsTask));
        c.Register("OrnAccIBANSelect", AccIBANSelect, Access::Read, rights::Everyone());
        c.Register("OrnAccIBANDelete", AccIBANDelete, Access::Write,
                   rights::Exchange() | rights::Administrators());
        c.Register("OrnAccIBANInsert", AccIBANInsert, Access::Write,
                   rights::Exchange() | rights::Administrators());
        c.Register("OrnCheckMigrationToIBAN", CheckMigrationToIBAN, Access::Read, rights::Everyone());
        c.Register("OrnReqAccountsBank", ReqAccountsBank, Access::Read, rights::Everyone());
    }
} g_accounts2Registrar;

} // namespace

} // namespace orn::db
