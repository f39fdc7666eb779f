/*
 * Turns the bank's reply to an account request into stored rows. Process reads the message through
 * CAnswerStore, splits it into lines and lets ReadIbanLines collect the account records. Then,
 * inside one named transaction, StoreIbanAccounts swaps the old rows for the new ones before the
 * answer lines are stored. Commit comes last, so a failure on the way leaves both the
 * correspondence and the answer as they were.
 */
#include "exchange.h"

#include <cstdlib>
#include <cstring>

#include "core/carbonel/account.h"
#include "core/ostrevan/globaldata.h"
#include "pluginlib/answerstore.h"
#include "pluginlib/namedtrans.h"
#include "platform/marvosql/marvosql.h"

using CLIENT_SQUERY::sQuery;

namespace nestoral {

IMPLEMENT_DYNCREATE(CApplExchange, CIClMsgExchange)

std::vector<sAccIBANRow> ReadIbanLines(const std::vector<CString>& lines, long nationalCurrency,
                                       bool& listed) {
    std::vector<sAccIBANRow> rows;
    sAccIBANRow current;
    int counter = 0;
    listed = false;
    for (const CString& line : lines) {
        const int eq = line.Find('=');
        const CString name = eq < 0 ? CString() : line.Left(eq);
        const CString value = eq < 0 ? CString() : line.Mid(eq + 1);
        if (name == "AccSepl") listed = true;
        if (!listed) continue;
        if (name == "CurCode1") {
            current.currency = std::atol(value);
            current.isBYB = current.currency == nationalCurrency ? 1 : 0;
            // Set, not added: a full record is pushed at IBAN1 (2 + 1 + 1 = 4), the IsOpen1 after
            // it leaves 1 behind, and the next CurCode1 has to start from 2 whatever was left.
            counter = 2;
        } else if (name == "OldInit1") {
            Account old(value.GetString());
            current.oldBalance = old.GetBalance(), current.oldClient = old.GetClient(),
            current.oldKey = old.GetKey();
            ++counter;
        } else if (name == "IBAN1") {
            current.newAccount = value.Left(50);
            ++counter;
        } else if (name == "IsOpen1") {
            ++counter;
        }
        // If IBAN1 is missing, OldInit1 and IsOpen1 still bring the count to 4, so a row with an
        // empty newAccount can come out. A record cut off below 4 at the end of the lines is
        // dropped.
        if (counter == 4) {
            rows.push_back(current);
            current = sAccIBANRow();
            counter = 0;
        }
    }
    return rows;
}

namespace {

// Replaces the stored correspondence by the received one, unless the move to
// IBANs is complete. 1, or the failing procedure's answer.
long StoreIbanAccounts(MarvoSql& sql, const std::vector<sAccIBANRow>& rows) {
    long check = 0;
    sql.SetProcCmd("OrnCheckMigrationToIBAN");
    sql.SetParam("@CheckType", &check);
    if (sql.ExecProc() == 1) return 1;
    // Needs the caller's open transaction: a refused insert returns after the old rows are already
    // deleted. An empty rows vector simply clears the table.
    sql.SetProcCmd("OrnAccIBANDelete");
    long rc = sql.ExecProc();
    if (rc != 1) return rc;
    for (const sAccIBANRow& r : rows) {
        if (r.newAccount.IsEmpty()) continue;
        long bal = r.oldBalance, cl = r.oldClient, key = r.oldKey, curr = r.currency, byb = r.isBYB;
        sql.SetProcCmd("OrnAccIBANInsert");
        sql.SetParam("@IBAN", r.newAccount.GetString());
        sql.SetParam("@Acc13Balance", &bal);
        sql.SetParam("@Acc13Client", &cl);
        sql.SetParam("@Acc13Key", &key);
        sql.SetParam("@Currency", &curr);
        sql.SetParam("@IsBYB", &byb);
        if ((rc = sql.ExecProc()) != 1) return rc;
    }
    return 1;
}

} // namespace

EXCH_RETURN CApplExchange::InitLibrary(MarvoSql* connection) {
    return Guarded("CApplExchange::InitLibrary", [&]() -> EXCH_RETURN {
        m_Connection = connection;
        return EXCH_OK;
    });
}

CString CApplExchange::GetErrorText(long code) {
    // Process returns -1 when the transaction, the replacement or the commit fails; that code has
    // no text of its own.
    return code == -1 ? CString() : ExchErrorText(code);
}

EXCH_RETURN CApplExchange::Process(sQuery* query, sQueryType* type, LPCSTR) {
    EXCH_RETURN rc = Guarded("CApplExchange::Process", [&]() -> EXCH_RETURN {
        if (!query) return EXCH_ERROR;
        // A connection given to InitLibrary wins over the global one.
        MarvoSql* sql = m_Connection ? m_Connection : MainConnection;
        orn::plug::AnswerStoreOptions options;
        options.addClientInfo = true;
        orn::plug::CAnswerStore store(sql, options);
        EXCH_RETURN r = store.ReadMessage(*query, type);
        // A record without a positive ID after the message is read gets its request block read
        // too, before anything is stored.
        if (r == EXCH_OK && query->ID <= 0) r = store.ReadRequestBlock(*query);
        if (r != EXCH_OK) {
            m_LastError = store.LastError();
            return r;
        }
        const std::vector<CString> lines = orn::plug::CAnswerStore::SplitLines(store.AnswerText());
        bool listed = false;
        const std::vector<sAccIBANRow> rows = ReadIbanLines(lines, GetGlobalData()->NatCurrency, listed);
        // The answer and the correspondence it brings are stored together.
        CNamedTransaction trans(*sql, "InsertIBANInfo");
        if (!trans.IsOpen()) return -1;
        // An answer without its account list leaves the correspondence alone.
        if (listed && StoreIbanAccounts(*sql, rows) != 1) return -1;
        r = store.Store(*query, lines);
        if (r != EXCH_OK) {
            m_LastError = store.LastError();
            return r;
        }
        if (trans.Commit() != 1) return -1;
        return EXCH_OK;
    });
    // The null check is needed again because the lambda rejects a null query by returning
    // EXCH_ERROR, which still arrives here.
    if (rc != EXCH_OK && query) {
        query->Err.Status = 21;
        query->Err.ErrorText = m_LastError;
    }
    return rc;
}

} // namespace nestoral
