// Procedures of the payment documents: document numbers, budget payment codes
// and the budget payee directory, the bank list of the forms, and whether the
// organisation holds an account of a balance account.
#include <algorithm>
#include <cctype>
#include <string>

#include "../errors.h"
#include "../pgsql.h"
#include "common.h"
#include "../shared.h"

namespace orn::db {

namespace {

// Result of a code that the directory does not hold.
constexpr long kUnknownBudgetCode = -10;

// The reader's transaction a call outside the caller's begins on a server,
// and the one the draw takes in its place.
constexpr const char* kReaderBegin = "BEGIN ISOLATION LEVEL REPEATABLE READ";
constexpr const char* kDrawBegin = "BEGIN ISOLATION LEVEL READ COMMITTED";

// The last document number of a query type, as text (one row, one column;
// "0" when none): over every officer's queries, also those the user does
// not see, read from the numbers stored by their index (shared.h). On a
// server the form's number is drawn for the session (orn_last_document_number
// holds it): the draw looks at the numbers stored each time with what was
// committed by then, never with a snapshot from before its lock, which would
// miss a number another workstation stored and let go meanwhile.
long GetNPlt(Call& c) {
    if (PgConnection* pg = c.Db().Server(); pg && pg->TakeBack(kReaderBegin)) pg->Later(kDrawBegin);
    Statement st(c.Db(),
                 c.Db().IsServer() ? shared::kLastDocumentNumberServer : shared::kDocumentNumberStored);
    st.Bind(1, c.Long("QueryType"));
    st.Step();
    ResultSet& rs = c.NewResult();
    rs.rows.push_back({Value(std::to_string(st.Long(0)))});
    return kOk;
}

long CheckBudgetPayCodes(Call& c) {
    Statement st(c.Db(), "SELECT 1 FROM BudgetPayCodes WHERE Chapter = ? AND Article = ?");
    st.Bind(1, c.Long("Chapter")).Bind(2, c.Long("Article"));
    return st.Step() ? kOk : kUnknownBudgetCode;
}

// A budget code fits a budget account when the directory names the code for
// its balance account and client kind.
long CheckIbanBudgetPayCodes(Call& c) {
    Statement st(c.Db(),
                 "SELECT 1 FROM BudgetPayCodeAccounts WHERE Code = ? AND AccBalance = ? AND AccClient = ?");
    st.Bind(1, c.Text("Vardimon")).Bind(2, c.Long("AccBalance")).Bind(3, c.Text("AccClient"));
    return st.Step() ? kOk : kUnknownBudgetCode;
}

// Bank, UNP and name of a budget payee (outputs); unknown accounts give
// empty outputs.
long GetBenefNameIBAN(Call& c) {
    Statement st(c.Db(), "SELECT BankBIC, UNP, Name FROM BudgetPayees WHERE Account = ? AND CurrCode = ?");
    st.Bind(1, c.Text("Account")).Bind(2, c.Long("CurrCode", 933));
    bool found = st.Step();
    c.SetOutput("BankBIC", Value(found ? st.Text(0) : std::string()));
    c.SetOutput("UNP", Value(found ? st.Text(1) : std::string()));
    c.SetOutput("BenefName", Value(found ? st.Text(2) : std::string()));
    return kOk;
}

// The treasury directory's rows for an account, bank and UNP: seven columns,
// the payee's name last. No row: not in the directory.
long GetTaxBenefNameIBAN(Call& c) {
    Statement st(c.Db(),
                 "SELECT 1, BankBIC, Account, CurrCode, UNP, '', Name FROM BudgetPayees "
                 "WHERE Account = ? AND CurrCode = ? AND (? = '' OR BankBIC = ?) AND (? = '' OR UNP = ?)");
    std::string bic = c.Text("BankCode", ""), unp = c.Text("UNP", "");
    st.Bind(1, c.Text("Acc"))
        .Bind(2, c.Long("CurrCode", 933))
        .Bind(3, bic)
        .Bind(4, bic)
        .Bind(5, unp)
        .Bind(6, unp);
    c.AddRows(st);
    return kOk;
}

// 1 when the organisation has an open account of the balance account.
long OrnCheckForAcc(Call& c) {
    Statement st(c.Db(), "SELECT 1 FROM OrnAccounts WHERE AccBalance = ? AND IsOpen = 1");
    st.Bind(1, c.Long("Balance"));
    return st.Step() ? kOk : kNotFound;
}

// The banks of the forms' lists: code, name, contents, and 0.
long OrnBanksSelect(Call& c) {
    Statement st(c.Db(), "SELECT AnalyticCode, AnalyticName, \"Contents#1\", 0 FROM AnalyticCodes "
                         "WHERE Task = 0 AND AnalyticType = 3 AND IsOpen = 1 ORDER BY AnalyticCode");
    c.AddRows(st);
    return kOk;
}

struct PaymentRegistrar {
    PaymentRegistrar() {
        Catalogue& c = Catalogue::Instance();
        c.Register("GetNPlt", GetNPlt, Access::Read, rights::Everyone());
        c.Register("CheckBudgetPayCodes", CheckBudgetPayCodes, Access::Read, rights::Everyone());
        c.Register("CheckIbanBudgetPayCodes", CheckIbanBudgetPayCodes, Access::Read, rights::Everyone());
        c.Register("GetBenefNameIBAN", GetBenefNameIBAN, Access::Read, rights::Everyone());
        c.Register("GetTaxBenefNameIBAN", GetTaxBenefNameIBAN, Access::Read, rights::Everyone());
        c.Register("OrnCheckForAcc", OrnCheckForAcc, Access::Read, rights::Everyone());
        c.Register("OrnBanksSelect", OrnBanksSelect, Access::Read, rights::Everyone());
    }
} g_paymentRegistrar;

} // namespace

} // namespace orn::db
