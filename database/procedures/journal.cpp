// The document journal: lists of queries with their parameters, their count,
// deletion, the bank's answers, the officers' rights per query type,
// templates and the print forms of query versions.
#include <algorithm>
#include <iterator>
#include <sstream>

#include "../errors.h"
#include "../serverrights.h"
#include "common.h"
#include "exchange.h"
#include "rights.h"
#include "../visibility.h"

namespace orn::db {

namespace {

// The selection of the journal lists, as bound values of one WHERE clause.
struct ListFilter {
    std::string where;
    std::vector<Value> values;
    // The states whose queries come with their parameters; empty: every state.
    std::vector<int64_t> paramStates;
    // At most this many queries (0: all), for a reader that shows the first ones early.
    int64_t rows = 0;
    // Whether the header rows carry the signature state (the lists of one
    // status leave it out: their readers bind fifteen columns).
    bool signColumn = true;
    // The exchange of every officer on an office's server: the queries come
    // from the owner's functions, whoever's they are (exchange.h).
    bool exchange = false;
    // The officer whose list it is (0: every officer's), and the types of
    // other officers' queries whose text his rights do not let him view:
    // those come with their header alone.
    int64_t viewer = 0;
    std::vector<int64_t> unviewedTypes;

    void Add(const std::string& condition, std::initializer_list<Value> vals = {}) {
        where += where.empty() ? " WHERE " : " AND ";
        where += condition;
        values.insert(values.end(), vals);
    }
    void BindTo(Statement& st) const {
        int i = 1;
        for (const auto& v : values)
            st.Bind(i++, v);
    }
};

// An officer sees his own queries, and other officers' queries of a type
// unless his rights say he may not, less those on an account his rights took
// from him. The officer a call names narrows the list to what that officer
// sees, never past the caller's own rights (ListOfficersOf); -1 (every
// officer's queries) is the administrator's report, and the exchange's list
// for a user who holds the mail's task.
void AddOfficer(ListFilter& f, Call& c) {
    const int64_t named = c.Long("Officer", -1);
    if (named == -1 && c.Long("ForMail", 0) != 0 && HoldsTask(c, kMailTask) != TaskHold::NotHeld) return;
    const ListOfficers who = ListOfficersOf(c, named);
    for (const int64_t officer : who.officers) {
        const ListedCondition& listed = ListedByCondition(c, officer);
        f.Add(listed.sql);
        f.values.insert(f.values.end(), listed.uses, Value(officer));
    }
    f.viewer = who.viewer;
    if (who.viewer == 0) return;
    Statement unviewed(c.Db(), "SELECT QueryType FROM OrnQueryRights WHERE Officer = ? AND CanView = 0");
    unviewed.Bind(1, who.viewer);
    while (unviewed.Step())
        f.unviewedTypes.push_back(unviewed.Long(0));
}

// What the mail exchange may still send or has to watch; it needs the
// parameters only of those it sends. The index of states finds them among
// years of queries.
const char* const kMailStates = "q.Status IN (8, 9, 14, 16, 17, 28)";
const int64_t kMailSendStates[] = {8, 9, 14, 17};

ListFilter ListSelection(Call& c) {
    ListFilter f;
    f.rows = std::max<int64_t>(c.Long("Rows", 0), 0);
    AddOfficer(f, c);
    // A list read in pieces walks the queries in ID order from the last one
    // read and stops at the piece's count: the index of types and dates
    // would make each piece sort the whole rest of the selection first (the
    // "+" keeps the planner off it).
    if (int64_t type = c.Long("QueryType", -1); type != -1)
        f.Add(f.rows > 0 ? "+q.QueryType = ?" : "q.QueryType = ?", {Value(type)});
    const int64_t bal = c.Long("AccBalance", 0), cli = c.Long("AccClient", 0), key = c.Long("AccKey", 0);
    if (bal || cli || key)
        f.Add("q.AccBalance = ? AND q.AccClient = ? AND q.AccKey = ?", {Value(bal), Value(cli), Value(key)});
    if (const Value* from = c.Find("DateIn1"); from && !IsNull(*from) && !AsText(*from).empty())
        f.Add("q.DateTimeIn >= ?", {*from});
    if (const Value* to = c.Find("DateIn2"); to && !IsNull(*to) && !AsText(*to).empty())
        f.Add("q.DateTimeIn <= ?", {*to});
    if (c.Long("ForMail", 0) != 0) {
        // The exchange in its all-officers mode sends every officer's
        // documents and stores the bank's answers to them, whatever the
        // user's rights on their types: on an office's server, where those
        // rights hide rows, a user holding the mail's task lists them
        // through the owner's functions (exchange.h); without the task he
        // sends what his rights show him.
        if (c.Long("Officer", -1) == -1 && ExchangeOnServer(c.Db())) {
            Statement right(c.Db(), "SELECT orn_exchange_right()");
            f.exchange = right.Step() && right.Long(0) != 0;
        }
        f.Add(kMailStates);
        f.paramStates.assign(std::begin(kMailSendStates), std::end(kMailSendStates));
    }
    // The load officer and query ID (some callers name them @P_OFFC and @P_QUERY_ID).
    const int64_t offc = c.Has("Offc") ? c.Long("Offc", 0) : c.Long("P_OFFC", 0);
    if (offc != 0) f.Add("q.Officer = ?", {Value(offc)});
    const int64_t id = c.Has("QueryID") ? c.Long("QueryID", 0) : c.Long("P_QUERY_ID", 0);
    if (id != 0) {
        f.Add("q.ID = ?", {Value(id)});
    }
    // A list read in pieces: the queries after the last one read, and how many.
    if (const int64_t after = c.Long("AfterID", 0); after > 0) f.Add("q.ID > ?", {Value(after)});
    return f;
}

// Per query a header row, its parameter rows and a closing row numbered -1.
// The first kind gives each in a result of its own (header, then the
// parameters with the closing row); the ADO kind gives one result whose
// rows carry the header columns and then the parameter columns.
long WriteQueryRows(Call& c, const ListFilter& f) {
    Database& db = c.Db();
    // A piece of the list takes its IDs first, so that the columns are made
    // only for the queries of the piece and not for every one after it.
    const std::string from = f.exchange ? " FROM orn_exchange_queries(0) q" : " FROM OrnQuery q";
    const std::string limit = f.rows > 0 ? " ORDER BY q.ID LIMIT ?" : "";
    const std::string selection =
        f.rows > 0 ? " WHERE q.ID IN (SELECT q.ID" + from + f.where + limit + ")" : f.where;
    // On an office's server the row policies ask their rule of every row
    // the header's sub-selects read (its signatures, its answer): the user's
    // own read picks the IDs, and the owner's function gives their header
    // rows with each rule asked once for each query (orn_query_heads).
    const bool office = !f.exchange && ExchangeOnServer(db);
    Statement heads(db, f.exchange ? "SELECT q.*" + from + selection + " ORDER BY q.ID"
                        : office   ? "SELECT " OFFICE_HEADER_COLUMNS("h") " FROM orn_query_heads(ARRAY(SELECT q.ID" +
                                       from + f.where + (limit.empty() ? " ORDER BY q.ID" : limit) +
                                       ")) h ORDER BY h.ID"
                                   : "SELECT " HEADER_COLUMNS("q") + from + selection + " ORDER BY q.ID");
    f.BindTo(heads);
    if (f.rows > 0) heads.Bind(static_cast<int>(f.values.size()) + 1, f.rows);
    const int headCols = heads.ColumnCount();
    constexpr int kSignColumn = 13; // of the header columns
    std::vector<std::vector<Value>> headRows;
    constexpr int kType = 1, kStatus = 7, kOfficer = 11, kAnswer = 12; // of the header columns
    auto viewed = [&](const std::vector<Value>& head) {
        return f.exchange || f.unviewedTypes.empty() || AsLong(head[kOfficer]) == f.viewer ||
               std::find(f.unviewedTypes.begin(), f.unviewedTypes.end(), AsLong(head[kType])) ==
                   f.unviewedTypes.end();
    };
    while (heads.Step()) {
        std::vector<Value> head;
        head.reserve(headCols + 3);
        for (int i = 0; i < headCols; ++i)
            head.push_back(heads.Column(i));
        // A query whose text the viewer may not view comes without the
        // bank's answer text too.
        if (!viewed(head)) head[kAnswer] = Value(std::string());
        if (!f.signColumn) head.erase(head.begin() + kSignColumn);
        headRows.push_back(std::move(head));
    }
    // The queries whose parameters go with them: those of the states asked
    // for (a query whose header shows another state is not looked up: of years
    // of queries the mail exchange lists many it only watches, and sends the
    // parameters of a few), or all.
    auto wanted = [&](const std::vector<Value>& head) {
        return viewed(head) &&
               (f.paramStates.empty() || std::find(f.paramStates.begin(), f.paramStates.end(),
                                                   AsLong(head[kStatus])) != f.paramStates.end());
    };
    int64_t firstId = 0, lastId = 0, count = 0;
    for (const auto& head : headRows)
        if (wanted(head)) {
            lastId = AsLong(head[0]);
            if (count++ == 0) firstId = lastId;
        }
    // The parameters come in ID order, as the headers. Where the queries whose
    // parameters go stand close together among all (a journal of one type over
    // its period, the orders a session sends) the parameters between the first
    // and the last are walked by their key and those of other queries skipped:
    // neither a join nor a sort. A few queries among many, or queries
    // scattered among others, look up each one's parameters by its key.
    constexpr int64_t kWalkSpread = 4;
    const bool walk = !f.exchange && count > 0 && lastId - firstId < kWalkSpread * count;
    // On an office's server the row policies ask their rule of every
    // parameter row read: the queries wanted have theirs read alone, their
    // rule asked once for each query, in one call however they stand among
    // the others (orn_query_texts): a day's journal among years of others
    // would otherwise look each one's up apart.
    const bool byQuery = !f.exchange && count > 0 && ExchangeOnServer(db);
    // The exchange's list reads the texts of all the queries it sends in one
    // call of the owner's function, in the headers' order of IDs.
    const bool inOrder = walk || byQuery || f.exchange;
    std::string wantedIds;
    if (byQuery || f.exchange)
        for (const auto& head : headRows)
            if (wanted(head)) wantedIds += (wantedIds.empty() ? "{" : ",") + std::to_string(AsLong(head[0]));
    if (byQuery || f.exchange) wantedIds += wantedIds.empty() ? "{}" : "}";
    std::string states;
    for (const int64_t state : f.paramStates)
        states += (states.empty() ? "" : ", ") + std::to_string(state);
    Statement params(
        db, f.exchange ? std::string("SELECT p.QueryID, p.NumParam, p.NameParam, p.Value FROM "
                                     "orn_exchange_texts(CAST(?1 AS bigint[])) p")
            : byQuery  ? std::string("SELECT p.QueryID, p.NumParam, p.NameParam, p.Value FROM "
                                         "orn_query_texts(CAST(?1 AS bigint[])) p")
            : walk     ? std::string("SELECT p.QueryID, p.NumParam, p.NameParam, coalesce(p.Value, '') FROM "
                                         "OrnQueryInputParam p WHERE p.QueryID BETWEEN ?1 AND ?2 ORDER BY p.QueryID, "
                                         "p.NumParam")
                       : "SELECT p.QueryID, p.NumParam, p.NameParam, coalesce(p.Value, '') FROM "
                         "OrnQueryInputParam p WHERE p.QueryID = ?1" +
                         (states.empty() ? std::string()
                                         : " AND EXISTS (SELECT 1 FROM OrnQuery q WHERE q.ID = ?1 "
                                           "AND q.Status IN (" +
                                               states + "))") +
                         " ORDER BY p.NumParam");
    bool moreParams = false;
    if (byQuery || (f.exchange && count > 0)) {
        params.Bind(1, wantedIds);
        moreParams = params.Step();
    } else if (walk) {
        params.Bind(1, firstId).Bind(2, lastId);
        moreParams = params.Step();
    }
    ResultSet* ado = c.IsADO() ? &c.NewResult() : nullptr;
    for (auto& head : headRows) {
        const int64_t id = AsLong(head[0]);
        std::vector<std::vector<Value>> rows;
        const bool wants = wanted(head);
        if (!inOrder) {
            moreParams = false;
            if (wants) {
                params.Reset();
                params.Bind(1, id);
                moreParams = params.Step();
            }
        }
        while (moreParams && params.Long(0) < id)
            moreParams = params.Step();
        while (moreParams && params.Long(0) == id) {
            if (wants) rows.push_back({params.Column(1), params.Column(2), params.Column(3)});
            moreParams = params.Step();
        }
        rows.push_back({Value(int64_t{-1}), Value(std::string()), Value(std::string())});
        if (ado) {
            std::vector<Value> first = head;
            first.insert(first.end(), {Value(int64_t{0}), Value(std::string()), Value(std::string())});
            ado->rows.push_back(std::move(first));
            for (auto& r : rows) {
                std::vector<Value> row = head;
                row.insert(row.end(), r.begin(), r.end());
                ado->rows.push_back(std::move(row));
            }
        } else {
            c.NewResult().rows.push_back(std::move(head));
            c.NewResult().rows = std::move(rows);
        }
    }
    return kOk;
}

long QueryList(Call& c) {
    return WriteQueryRows(c, ListSelection(c));
}

long QueryListCount(Call& c) {
    ListFilter f = ListSelection(c);
    Statement st(c.Db(), "SELECT count(*) FROM OrnQuery q" + f.where);
    f.BindTo(st);
    c.AddRows(st);
    return kOk;
}

// The states come as a text "30,71,72,"; answer dates limit the answer date
// when they are set.
// The selection of the queries in the states of "@StatusChar" (numbers
// separated by commas), answered between "@DateAnswer1" and "@DateAnswer2"
// when given; kBadValue for a list without a state or with a non-number.
long StatusMultiSelection(Call& c, ListFilter& f) {
    AddOfficer(f, c);
    if (int64_t type = c.Long("QueryType", -1); type != -1) f.Add("q.QueryType = ?", {Value(type)});
    std::string states;
    std::stringstream in(c.Text("StatusChar", ""));
    std::string item;
    while (std::getline(in, item, ',')) {
        const size_t a = item.find_first_not_of(' '), b = item.find_last_not_of(' ');
        if (a == std::string::npos) continue;
        item = item.substr(a, b - a + 1);
        if (item.find_first_not_of("-0123456789") != std::string::npos) return kBadValue;
        if (!states.empty()) states += ", ";
        states += std::to_string(std::stol(item)); // a number, never the caller's text
    }
    if (states.empty()) return kBadValue;
    f.Add("q.Status IN (" + states + ")");
    if (const Value* from = c.Find("DateAnswer1"); from && !IsNull(*from) && !AsText(*from).empty())
        f.Add("q.DateTimeAnswer >= ?", {*from});
    if (const Value* to = c.Find("DateAnswer2"); to && !IsNull(*to) && !AsText(*to).empty())
        f.Add("q.DateTimeAnswer <= ?", {*to});
    return kOk;
}

long QueryListStatusMulti(Call& c) {
    ListFilter f;
    if (long rc = StatusMultiSelection(c, f); rc != kOk) return rc;
    return WriteQueryRows(c, f);
}

// How many queries the list of the states above holds: one row, one column.
long QueryListStatusCountMulti(Call& c) {
    ListFilter f;
    if (long rc = StatusMultiSelection(c, f); rc != kOk) return rc;
    Statement st(c.Db(), "SELECT count(*) FROM OrnQuery q" + f.where);
    f.BindTo(st);
    c.AddRows(st);
    return kOk;
}

// The queries of one type and status with their parameters; answer dates
// limit the answer date when they are set. Its header rows have no
// signature state.
long QueryListStatus(Call& c) {
    ListFilter f;
    f.signColumn = false;
    AddOfficer(f, c);
    if (int64_t type = c.Long("QueryType", -1); type != -1) f.Add("q.QueryType = ?", {Value(type)});
    if (int64_t status = c.Long("Status", -1); status != -1) f.Add("q.Status = ?", {Value(status)});
    if (const Value* from = c.Find("DateAnswer1"); from && !IsNull(*from) && !AsText(*from).empty())
        f.Add("q.DateTimeAnswer >= ?", {*from});
    if (const Value* to = c.Find("DateAnswer2"); to && !IsNull(*to) && !AsText(*to).empty())
        f.Add("q.DateTimeAnswer <= ?", {*to});
    return WriteQueryRows(c, f);
}

// A user deletes his own queries (an administrator any): another officer's
// query is refused, one his lists do not give him is not found. Its text,
// signatures, signed blocks and answers go with it (on an office's server its
// owner's trigger takes what the user's rights leave), so that nothing of it
// waits for another query to take over.
long QueryDelete(Call& c) {
    const int64_t id = c.Long("ID");
    Statement del(c.Db(), "DELETE FROM OrnQuery WHERE ID = ?");
    if (del.Bind(1, id).Run() == 0) return kQueryNotFound;
    for (const char* table :
         {"OrnQueryInputParam", "OrnQueryAnswer", "OrnTemplates", "OrnQuerySign", "OrnEPIOut", "OrnEPI"}) {
        if (!c.Db().HasTable(table)) continue;
        Statement st(c.Db(), std::string("DELETE FROM ") + table + " WHERE QueryID = ?");
        st.Bind(1, id).Run();
    }
    return kOk;
}

// The bank's answer of a query the user may read by its ID, live or archived.
long QueryAnswerList(Call& c) {
    const int64_t id = c.Long("ID");
    Statement st(c.Db(), "SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = ? ORDER BY NumLine");
    st.Bind(1, id);
    if (!c.AddRows(st).rows.empty() || !c.Db().IsServer() || QueryShown(c.Db(), id) ||
        !ExchangeOnServer(c.Db()))
        return kOk;
    // Another officer's query, hidden from the user, whose answer the
    // exchange takes: its lines through the owner's function (exchange.h).
    c.Results().pop_back();
    Statement ex(c.Db(), "SELECT OutputParam FROM orn_exchange_answers(?)");
    ex.Bind(1, id);
    c.AddRows(ex);
    return kOk;
}

// Query type, its name, and the rights of the officer on other officers'
// queries of the type (may see, may view, may change); every type is listed,
// one without a row of rights with all three 1.
long SelectQueryRight(Call& c) {
    const int64_t officer = c.Has("Officer") ? c.Long("Officer") : c.Long("UserID");
    const int64_t type = c.Has("Type") ? c.Long("Type", 0) : c.Long("QueryType", 0);
    Statement st(c.Db(), "SELECT t.QueryType, t.Name, coalesce(r.CanSee, 1), coalesce(r.CanView, 1), "
                         "coalesce(r.CanChange, 1) FROM OrnQueryTypes t LEFT JOIN OrnQueryRights r ON "
                         "r.QueryType = t.QueryType AND r.Officer = ?1 WHERE ?2 = 0 OR t.QueryType = ?2 "
                         "ORDER BY t.QueryType");
    st.Bind(1, officer).Bind(2, type);
    c.AddRows(st);
    return kOk;
}

// A template of a query the user may read.
long TemplateInsert(Call& c) {
    const int64_t id = c.Long("ID");
    Statement q(c.Db(),
                "SELECT 1 FROM OrnQuery WHERE ID = ? UNION ALL SELECT 1 FROM OrnQueryArc WHERE ID = ?");
    q.Bind(1, id).Bind(2, id);
    if (!q.Step()) return kQueryNotFound;
    std::string text = Utf8Left(c.Text("Description", ""), 250);
    Statement st(c.Db(), "INSERT INTO OrnTemplates(QueryID, Description) VALUES (?, ?)");
    st.Bind(1, id).Bind(2, text).Run();
    return kOk;
}

// Template ID, the query's ID, description, the query's account, 2 when the
// query lives in the archive, then the bank, the recipient's account, the
// amount and the sender's IBAN as the query's parameters give them. A user
// who is not an administrator gets the templates of the queries he may read.
long TemplateList(Call& c) {
    const int64_t type = c.Long("QueryType", 0);
    static const std::string read = " AND (?2 = 0 OR (q.ID IS NOT NULL AND " + QueryReadBy("q", "?2") +
                                    ") OR (a.ID IS NOT NULL AND " + QueryReadBy("a", "?2") + "))";
    auto param = [](const char* name) {
        return std::string("coalesce((SELECT p.Value FROM OrnQueryInputParam p WHERE p.QueryID = t.QueryID "
                           "AND p.NameParam = '") +
               name + "' ORDER BY p.NumParam LIMIT 1), '')";
    };
    Statement st(
        c.Db(),
        "SELECT t.ID, t.QueryID, t.Description, coalesce(q.AccBalance, a.AccBalance, 0), "
        "coalesce(q.AccClient, a.AccClient, 0), coalesce(q.AccKey, a.AccKey, 0), "
        "CASE WHEN q.ID IS NULL THEN 2 ELSE 1 END, " +
            param("BankName") + ", " + param("AccCredit") + ", " + param("Summa") +
            ", coalesce(" ACCOUNT_COLUMN_OF(
                "IBAN", "o",
                "q") ", '') "
                     "FROM OrnTemplates t LEFT JOIN OrnQuery q ON q.ID = t.QueryID "
                     "LEFT JOIN OrnQueryArc a ON a.ID = t.QueryID "
                     "WHERE (q.ID IS NOT NULL OR a.ID IS NOT NULL) AND (?1 = 0 OR coalesce(q.QueryType, "
                     "a.QueryType) = ?1)" +
            read + " ORDER BY t.ID");
    st.Bind(1, type).Bind(2, RightsOfficer(c));
    c.AddRows(st);
    return kOk;
}

long TemplateUpdate(Call& c) {
    Statement st(c.Db(), "UPDATE OrnTemplates SET Description = ? WHERE ID = ?");
    st.Bind(1, Utf8Left(c.Text("Description", ""), 250)).Bind(2, c.Long("ID"));
    return st.Run() > 0 ? kOk : kNotFound;
}

long TemplateDel(Call& c) {
    Statement st(c.Db(), "DELETE FROM OrnTemplates WHERE ID = ?");
    st.Bind(1, c.Long("ID"));
    return st.Run() > 0 ? kOk : kNotFound;
}

long PrintFormQuerySelect(Call& c) {
    Statement st(c.Db(),
                 "SELECT Task, QueryType, QueryVersion, FormName FROM OrnPrintForms WHERE Task = ? AND "
                 "QueryType = ? AND QueryVersion = ?");
    st.Bind(1, c.Long("Task", 0)).Bind(2, c.Long("QueryType")).Bind(3, c.Long("QueryVersion", 0));
    c.AddRows(st);
    return kOk;
}

// A mark of the queries that changes with every commit that adds, removes or
// rewrites one, cheap enough for an open journal to ask it every few seconds:
// the embedded file's count of commits by other connections (the journal
// reloads itself after its own); on the server the queries the user sees,
// their count and the transactions that wrote them last (each rewrite gives
// its row a newer one). A user's own login reads the rows' transactions
// through the owner's function, which gives the mark alone.
// A journal of one type over a period ("@QueryType", "@DateIn1") asks the
// mark of the queries of its type from its period's start alone, read along
// the index of types and dates: a change it would not list moves no mark,
// and the years before its period are not counted at every turn.
long QueriesMark(Call& c) {
    static constexpr FixedSql kServer{
        "SELECT count(*) || ':' || coalesce(sum(xmin::text::bigint), 0) || ':' || coalesce(max(ID), 0) "
        "FROM OrnQuery"},
        kServerPeriod{"SELECT count(*) || ':' || coalesce(sum(xmin::text::bigint), 0) || ':' || "
                      "coalesce(max(ID), 0) FROM OrnQuery WHERE QueryType = ? AND DateTimeIn >= ?"},
        kOffice{"SELECT orn_queries_mark()"},
        kOfficePeriod{"SELECT orn_queries_mark(CAST(? AS bigint), CAST(? AS text))"},
        kFile{"SELECT CAST(data_version AS TEXT) FROM pragma_data_version"};
    const int64_t type = c.Long("QueryType", -1);
    const Value* from = c.Find("DateIn1");
    const bool period = type != -1 && from && !IsNull(*from) && !AsText(*from).empty();
    const bool office = c.Db().IsServer() && HasServerLogins(c.Db());
    Statement st(c.Db(), !c.Db().IsServer() ? kFile
                         : office           ? (period ? kOfficePeriod : kOffice)
                                            : (period ? kServerPeriod : kServer));
    if (period && c.Db().IsServer()) st.Bind(1, type).Bind(2, *from);
    c.AddRows(st);
    return kOk;
}

} // namespace

void RegisterJournalProcedures(Catalogue& c) {
    c.Register("OrnQueryList", QueryList, Access::Read, rights::Everyone());
    c.Register("OrnQueriesMark", QueriesMark, Access::Read, rights::Everyone());
    c.Register("OrnQueryListCount", QueryListCount, Access::Read, rights::Everyone());
    c.Register("OrnQueryListStatusMulti", QueryListStatusMulti, Access::Read, rights::Everyone());
    c.Register("OrnQueryListStatusCountMulti", QueryListStatusCountMulti, Access::Read, rights::Everyone());
    c.Register("OrnQueryListStatus", QueryListStatus, Access::Read, rights::Everyone());
    c.Register("OrnQueryDelete", QueryDelete, Access::Write, rights::Query(Right::Rule::Removed, "ID"));
    c.Register("OrnQueryAnswerList", QueryAnswerList, Access::Read,
               rights::ExchangeOn("ID") | rights::Query(Right::Rule::Read, "ID"));
    c.Register("OrnSelectQueryRight", SelectQueryRight, Access::Read, rights::Everyone());
    c.Register("OrnTemplateInsert", TemplateInsert, Access::Write,
               rights::ExchangeOn("ID") | rights::Query(Right::Rule::Read, "ID"));
    c.Register("OrnTemplateList", TemplateList, Access::Read, rights::Everyone());
    c.Register("OrnTemplateUpdate", TemplateUpdate, Access::Write,
               rights::TemplateQuery(Right::Rule::Changed, "ID"));
    c.Register("OrnTemplateDel", TemplateDel, Access::Write,
               rights::TemplateQuery(Right::Rule::Changed, "ID"));
    c.Register("OrnPrintFormQuerySelect", PrintFormQuerySelect, Access::Read, rights::Everyone());
}

} // namespace orn::db
