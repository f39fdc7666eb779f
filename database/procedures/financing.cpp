// The registers of documents for financing (query type 500): the register the
// bank sends, the documents it asks for with their parameters, and the link
// of each document to the client's query made for it. Also the removal of a
// query's answers of one name, which a register's change of status replaces.
#include "../errors.h"
#include "../serverrights.h"
#include "../visibility.h"
#include "common.h"
#include "rights.h"

namespace orn::db {

namespace {

// The state names of the journal (analytic type 550).
constexpr int64_t kStateNames = 550;

// A register arrives once; a register the bank sends again under its number
// takes the new query, status, category and date.
// Only the exchange moves a register onto another query: anyone else's
// store keeps the query a register has.
long CrReestrInsert(Call& c) {
    const int64_t id = c.Long("ID");
    if (id <= 0) return kBadValue;
    if (RightsOfficer(c) != 0 && HoldsTask(c, kMailTask) != TaskHold::Held) {
        Statement held(c.Db(), "SELECT QueryID FROM OrnCR_Reestr WHERE ID = ?");
        held.Bind(1, id);
        if (held.Step() && held.Long(0) != 0 && held.Long(0) != c.Long("QueryID", 0)) return kQueryNotAllowed;
    }
    const Value* validTo = c.Find("ValidTo");
    const Value to = validTo ? *validTo : Value();
    Statement up(c.Db(), "UPDATE OrnCR_Reestr SET Status = ?, QueryID = ?, ReestrCategory = ?, ValidTo = ?, "
                         "DateIn = " NOW_SQL " WHERE ID = ?");
    up.Bind(1, c.Long("Status", 0)).Bind(2, c.Long("QueryID", 0)).Bind(3, c.Long("ReestrCategory", 0));
    up.Bind(4, to).Bind(5, id);
    if (up.Run() > 0) return kOk;
    Statement st(c.Db(), "INSERT INTO OrnCR_Reestr(ID, Status, QueryID, ReestrCategory, ValidTo, DateIn) "
                         "VALUES (?, ?, ?, ?, ?, " NOW_SQL ")");
    st.Bind(1, id).Bind(2, c.Long("Status", 0)).Bind(3, c.Long("QueryID", 0));
    st.Bind(4, c.Long("ReestrCategory", 0)).Bind(5, to);
    st.Run();
    return kOk;
}

// A stored register's new status; @QueryID gives back the register's query.
long ReestrUpdate(Call& c) {
    const int64_t id = c.Long("ID");
    Statement find(c.Db(), "SELECT QueryID FROM OrnCR_Reestr WHERE ID = ?");
    find.Bind(1, id);
    if (!find.Step()) return kNotFound;
    const int64_t queryId = find.Long(0);
    Statement st(c.Db(), "UPDATE OrnCR_Reestr SET Status = ? WHERE ID = ?");
    st.Bind(1, c.Long("Status", 0)).Bind(2, id);
    st.Run();
    c.SetOutput("QueryID", Value(queryId));
    return kOk;
}

// One requested document; sent again, it keeps the query already made for it.
long ReestrDocInsert(Call& c) {
    const int64_t reestr = c.Long("ReestrID"), num = c.Long("Num");
    const std::string memo = Utf8Left(c.Text("Memo", ""), 250);
    Statement up(c.Db(), "UPDATE OrnCR_ReestrDoc SET DocType = ?, DocSubType = ?, Memo = ? "
                         "WHERE ReestrID = ? AND Num = ?");
    up.Bind(1, c.Long("DocType", 0))
        .Bind(2, c.Long("DocSubType", 0))
        .Bind(3, memo)
        .Bind(4, reestr)
        .Bind(5, num);
    if (up.Run() > 0) return kOk;
    Statement st(c.Db(), "INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, DocSubType, Memo) "
                         "VALUES (?, ?, ?, ?, ?)");
    st.Bind(1, reestr)
        .Bind(2, num)
        .Bind(3, c.Long("DocType", 0))
        .Bind(4, c.Long("DocSubType", 0))
        .Bind(5, memo);
    st.Run();
    return kOk;
}

// The documents of registers: those of one register query, one register,
// the registers of a status, of a document type, or linked to a query; 0 is
// no condition. Columns: row ID, register, number, type, linked query, note,
// the type's name, the query's state (-1 without a query) and its name, the
// subtype, the date the documents are due and the date of receipt.
// Only those of registers whose query the user may read (a register of no
// query is nobody's to hide), as every read of a register keeps its query's
// rule.
long ReestrDocSelect(Call& c) {
    static const std::string readable =
        " AND (?7 = 0 OR NOT EXISTS (SELECT 1 FROM OrnQuery rq WHERE rq.ID = r.QueryID AND NOT " +
        QueryReadBy("rq", "?7") +
        ") AND NOT EXISTS (SELECT 1 FROM OrnQueryArc rq WHERE rq.ID = r.QueryID AND NOT " +
        QueryReadBy("rq", "?7") + "))";
    Statement st(
        c.Db(),
        "SELECT d.ID, d.ReestrID, d.Num, d.DocType, d.QueryID, d.Memo, coalesce(t.Name, ''), "
        "coalesce(q.Status, -1), coalesce((SELECT a.AnalyticName FROM AnalyticCodes a WHERE "
        "a.AnalyticType = ?1 AND a.AnalyticCode = q.Status ORDER BY a.Task LIMIT 1), ''), "
        "d.DocSubType, r.ValidTo, r.DateIn "
        "FROM OrnCR_ReestrDoc d JOIN OrnCR_Reestr r ON r.ID = d.ReestrID "
        "LEFT JOIN OrnQueryTypes t ON t.QueryType = d.DocType "
        "LEFT JOIN OrnQuery q ON q.ID = d.QueryID AND d.QueryID <> 0 AND (?7 = 0 OR " +
            QueryListedBy("q", "?7") + ") "
        "WHERE (?2 = 0 OR r.QueryID = ?2) AND (?3 = 0 OR d.ReestrID = ?3) AND (?4 = 0 OR r.Status = ?4) "
        "AND (?5 = 0 OR d.DocType = ?5) AND (?6 = 0 OR d.QueryID = ?6)" +
            readable + " ORDER BY d.ReestrID, d.Num");
    st.Bind(1, kStateNames).Bind(2, c.Long("QueryID", 0)).Bind(3, c.Long("ReestrID", 0));
    st.Bind(4, c.Long("ReestrStatus", 0))
        .Bind(5, c.Long("ReestrDocType", 0))
        .Bind(6, c.Long("DocumentID", 0))
        .Bind(7, RightsOfficer(c));
    c.AddRows(st);
    return kOk;
}

// The link of a register's document to the query made for it.
// The row of a register's document: by its own ID, or, with ID 0 (what the
// import and the questionnaires pass), by the register and the number.
// Whether the user may link a document to the query: one he may read (on an
// office's server, where a query his rights hide is not there for him, as its
// rule tells), or the exchange works on.
bool LinkedQueryRead(Call& c, int64_t query) {
    if (query == 0) return true;
    if (!QueryOpenedBy(c, query, false)) return false;
    if (!IsPlainServerUser(c.Db()) || HoldsTask(c, kMailTask) == TaskHold::Held) return true;
    Statement rule(c.Db(), "SELECT CASE WHEN orn_query_rule(?, 1, NULL) THEN 1 ELSE 0 END");
    rule.Bind(1, query);
    return rule.Step() && rule.Long(0) == 1;
}

long ReestrDocUpdate(Call& c) {
    // The link gives the query's state to the register's readers.
    if (!LinkedQueryRead(c, c.Long("QueryID", 0))) return kQueryNotFound;
    Statement st(
        c.Db(),
        "UPDATE OrnCR_ReestrDoc SET QueryID = ? WHERE (? = 0 OR ID = ?) AND ReestrID = ? AND Num = ?");
    const long id = c.Long("ID");
    st.Bind(1, c.Long("QueryID", 0))
        .Bind(2, id)
        .Bind(3, id)
        .Bind(4, c.Long("ReestrID"))
        .Bind(5, c.Long("Num"));
    return st.Run() > 0 ? kOk : kNotFound;
}

// Whether a register still asks for the document of that number and type, as
// a questionnaire bound to it checks before it is stored or sent.
long ReestrDocExists(Call& c) {
    Statement st(c.Db(), "SELECT 1 FROM OrnCR_ReestrDoc WHERE ReestrID = ? AND Num = ? AND DocType = ?");
    st.Bind(1, c.Long("ReestrID", 0)).Bind(2, c.Long("Num", 0)).Bind(3, c.Long("DocType", 0));
    return st.Step() ? kOk : kNotFound;
}

long ReestrDocParamsInsert(Call& c) {
    Statement st(c.Db(), "INSERT INTO OrnCR_ReestrDocParams(ReestrID, Num, IDParam, Value, OrderID) "
                         "VALUES (?, ?, ?, ?, ?)");
    st.Bind(1, c.Long("ReestrID")).Bind(2, c.Long("Num")).Bind(3, c.Text("IDParam", ""));
    st.Bind(4, c.Text("Value", "")).Bind(5, c.Long("OrderID", 1));
    st.Run();
    return kOk;
}

long ReestrDocParamsRemoveAll(Call& c) {
    Statement st(c.Db(), "DELETE FROM OrnCR_ReestrDocParams WHERE ReestrID = ?");
    st.Bind(1, c.Long("ReestrID"));
    st.Run();
    return kOk;
}

// Name, value and order of one document's parameter pieces, in the order
// they were stored, so that a value's pieces follow one another.
long ReestrDocParamsList(Call& c) {
    Statement st(c.Db(), "SELECT IDParam, Value, OrderID FROM OrnCR_ReestrDocParams WHERE ReestrID = ? AND "
                         "Num = ? ORDER BY RowID");
    st.Bind(1, c.Long("ReestrID")).Bind(2, c.Long("Num"));
    c.AddRows(st);
    return kOk;
}

// The answers of a query that begin with the given text ("name="); compared
// as text, so no character of the name acts as a pattern.
long QueryAnswerDeleteByParam(Call& c) {
    const int64_t id = c.Long("ID");
    const std::string head = c.Text("OutputParam", "");
    if (id <= 0 || head.empty()) return kBadValue;
    // A user's own window takes back its consent line alone (the rest of the
    // answer is the exchange's).
    const bool exchange = ExchangeWritesAnswers(c, id);
    if (!exchange && !IsConsentLine(head + "=") && !IsConsentLine(head)) return kQueryNotAllowed;
    Statement st(c.Db(),
                 exchange
                     ? "DELETE FROM OrnQueryAnswer WHERE QueryID = ?1 AND substr(OutputParam, 1, ?2) = ?3"
                     : "DELETE FROM OrnQueryAnswer WHERE QueryID = ?1 AND substr(OutputParam, 1, ?2) = ?3 "
                       "AND substr(OutputParam, 1, ?4) = ?5");
    st.Bind(1, id).Bind(2, static_cast<int64_t>(Utf8Length(head))).Bind(3, head);
    if (!exchange) st.Bind(4, static_cast<int64_t>(kConsentLine.size())).BindTextInPlace(5, kConsentLine);
    st.Run();
    return kOk;
}

struct FinancingProcRegistrar {
    FinancingProcRegistrar() {
        Catalogue& c = Catalogue::Instance();
        c.Register("OrnCR_ReestrInsert", CrReestrInsert, Access::Write,
                   (rights::Exchange() | rights::Query(Right::Rule::Changed, "QueryID")) &
                       (rights::Exchange() | rights::RegisterQuery(Right::Rule::Changed, "ID")));
        c.Register("OrnCR_ReestrUpdate", ReestrUpdate, Access::Write,
                   rights::Exchange() | rights::RegisterQuery(Right::Rule::Changed, "ID"));
        c.Register("OrnCR_ReestrDocInsert", ReestrDocInsert, Access::Write,
                   rights::Exchange() | rights::RegisterQuery(Right::Rule::Changed, "ReestrID"));
        c.Register("OrnCR_ReestrDocSelect", ReestrDocSelect, Access::Read, rights::Everyone());
        c.Register("OrnCR_ReestrDocUpdate", ReestrDocUpdate, Access::SingleWrite,
                   rights::Exchange() | rights::RegisterQuery(Right::Rule::Changed, "ReestrID"));
        c.Register("OrnCR_ReestrDocExists", ReestrDocExists, Access::Read,
                   rights::RegisterQuery(Right::Rule::Read, "ReestrID"));
        c.Register("OrnCR_ReestrDocParamsInsert", ReestrDocParamsInsert, Access::SingleWrite,
                   rights::Exchange() | rights::RegisterQuery(Right::Rule::Changed, "ReestrID"));
        c.Register("OrnCR_ReestrDocParamsRemoveAll", ReestrDocParamsRemoveAll, Access::SingleWrite,
                   rights::Exchange() | rights::RegisterQuery(Right::Rule::Changed, "ReestrID"));
        c.Register("OrnCR_ReestrDocParamsList", ReestrDocParamsList, Access::Read,
                   rights::RegisterQuery(Right::Rule::Read, "ReestrID"));
        c.Register("OrnQueryAnswerDeleteByParam", QueryAnswerDeleteByParam, Access::SingleWrite,
                   rights::ExchangeOn("ID") | rights::Query(Right::Rule::Changed, "ID"));
    }
} g_financingProcRegistrar;

} // namespace

} // namespace orn::db
