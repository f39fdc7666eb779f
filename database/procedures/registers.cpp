// The registers of stored documents: the queries of one type created in a
// period, in the chosen states, of the officer and the account chosen.
#include <algorithm>
#include <cctype>
#include <map>
#include <tuple>
#include <utility>

#include "../errors.h"
#include "common.h"
#include "exchange.h"
#include "rights.h"
#include "../visibility.h"

namespace orn::db {

namespace {

// The states of "#6,#37," (each "#" and its number, "," after it); "-1" or
// an empty text means every state. Pieces without a number are skipped.
std::vector<int64_t> ParseStates(const std::string& text) {
    std::vector<int64_t> states;
    if (text == "-1") return states;
    size_t i = 0;
    while ((i = text.find('#', i)) != std::string::npos) {
        ++i;
        bool negative = i < text.size() && text[i] == '-';
        size_t j = negative ? i + 1 : i;
        int64_t n = 0;
        const size_t start = j;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            n = n * 10 + (text[j++] - '0');
        if (j > start) states.push_back(negative ? -n : n);
        i = j;
    }
    return states;
}

// The period counts whole days of creation.
// One row per query: its ID and the IBAN of its account (empty when the
// account is not among the client's). A task whose rights the workplace
// does not hold lists nothing.
long ReestrPlt(Call& c) {
    Statement denied(c.Db(), "SELECT 1 FROM TaskRightsDenied WHERE Task = ?");
    denied.Bind(1, c.Double("Task", 0));
    if (denied.Step()) return kTaskNotGranted;

    std::string where = " WHERE q.QueryType = ?";
    std::vector<Value> values{Value(c.Long("QueryType", -1))};
    if (const Value* from = c.Find("Date1"); from && !IsNull(*from) && !AsText(*from).empty()) {
        // The creation time compared whole as well (what the day's bound
        // implies): the index of the times finds the period, and on a server
        // the row policies are asked of its queries alone, not of the type's
        // years before it (a condition of substr() waits for them).
        where += " AND substr(q.DateTimeIn, 1, 10) >= substr(?, 1, 10) AND q.DateTimeIn >= substr(?, 1, 10)";
        values.push_back(*from);
        values.push_back(*from);
    }
    if (const Value* to = c.Find("Date2"); to && !IsNull(*to) && !AsText(*to).empty()) {
        where += " AND substr(q.DateTimeIn, 1, 10) <= substr(?, 1, 10)";
        values.push_back(*to);
    }
    const std::vector<int64_t> states = ParseStates(c.Text("Status", "-1"));
    if (!states.empty()) {
        where += " AND q.Status IN (";
        for (size_t i = 0; i < states.size(); ++i) {
            where += i ? ", ?" : "?";
            values.push_back(Value(states[i]));
        }
        where += ")";
    }
    // An officer sees his own queries and those of the types his rights let
    // him see; the officer named narrows the register, never past the
    // caller's rights, and -1 (the report mode) is the administrators'
    // (ListOfficersOf). On an office's server the row policies keep the
    // register to what they show him, and no owner's function reaches past
    // them (a register reports what its user may see; only the exchange must
    // handle what he may not).
    const ListOfficers who = ListOfficersOf(c, c.Long("Officer", -1));
    for (const int64_t officer : who.officers) {
        const ListedCondition& listed = ListedByCondition(c, officer);
        where += " AND " + listed.sql;
        values.insert(values.end(), listed.uses, Value(officer));
    }
    const int64_t bal = c.Long("AccBalance", 0), cli = c.Long("AccClient", 0), key = c.Long("AccKey", 0);
    if (bal || cli || key) {
        where += " AND q.AccBalance = ? AND q.AccClient = ? AND q.AccKey = ?";
        values.push_back(Value(bal));
        values.push_back(Value(cli));
        values.push_back(Value(key));
    }
    // The viewer is bound twice: after the conditions where only the texts
    // he may view are read, before them where he is given the answer texts
    // of those alone.
    enum class Viewer { None, After, Before };
    auto rows = [&](const std::string& sql, Viewer viewer = Viewer::None, const RowFill& fill = {}) {
        Statement st(c.Db(), sql);
        int n = 1;
        const bool viewed = viewer != Viewer::None && who.viewer != 0;
        if (viewed && viewer == Viewer::Before) st.Bind(n, who.viewer).Bind(n + 1, who.viewer), n += 2;
        for (const Value& v : values)
            st.Bind(n++, v);
        if (viewed && viewer == Viewer::After) st.Bind(n, who.viewer).Bind(n + 1, who.viewer);
        c.ListRows(st, fill);
    };
    // Of the listed queries, those whose text the viewer may view: another
    // officer's of a type his rights let him not view comes with its header
    // alone, without its answer text.
    const std::string viewed = who.viewer != 0 ? " AND " + QueryRightOf("q", "?", "CanView") : std::string();
    // With @WithContents each listed query comes whole, read in the same
    // transaction: a header row as OrnQuerySelect gives it (its ID first, its
    // IBAN further on) in place of the list's row, then the parameter rows
    // (QueryID, NumParam, NameParam, Value) and the answer lines (QueryID,
    // OutputParam) of all of them. Every result goes in the order of creation
    // (then of the IDs), the order of the type's index, so that none of them
    // is sorted afresh: the lists of one call go in the same order.
    if (c.Long("WithContents", 0) == 0) {
        rows("SELECT q.ID, coalesce(" ACCOUNT_COLUMN_OF("IBAN", "a", "q") ", '') FROM OrnQuery q" + where +
             " ORDER BY q.ID");
        return kOk;
    }
    const std::string order = " ORDER BY q.DateTimeIn, q.ID";
    // The account columns are looked up once for each account the queries
    // name (a register lists the queries of few accounts), not for each row,
    // and written into the two the header leaves for them as it is read.
    static const char* const kAccountColumns = "SELECT " HEADER_ACCOUNT_COLUMNS(
        "q") " FROM (SELECT CAST(? AS BIGINT) AS AccBalance, CAST(? AS BIGINT) "
             "AS AccClient, CAST(? AS BIGINT) AS AccKey) q";
    Statement account(c.Db(), kAccountColumns);
    std::map<std::tuple<int64_t, int64_t, int64_t>, std::pair<Value, Value>> accounts;
    // On an office's server the user's own read picks the IDs and the
    // owner's function gives their header rows, each query's rules asked
    // once (orn_query_heads), rather than for every signature row read.
    const bool office = ExchangeOnServer(c.Db());
    const std::string h = office ? "h" : "q";
    const std::string bankAnswer = office ? std::string("h.Answer") : std::string(BANK_ANSWER("q"));
    const std::string answer =
        who.viewer != 0 ? "CASE WHEN " + QueryRightOf(h, "?", "CanView") + " THEN " + bankAnswer + " END"
                        : bankAnswer;
    rows(office ? "SELECT " HEADER_COLUMNS_BEFORE_ANSWER("h") "coalesce(" + answer +
                      ", ''), h.SignState, '', 0 FROM orn_query_heads(ARRAY(SELECT q.ID FROM OrnQuery q" + where +
                      order + ")) h ORDER BY h.DateTimeIn, h.ID"
                : "SELECT " HEADER_COLUMNS_BEFORE_ANSWER("q") "coalesce(" + answer +
                      ", ''), " SIGN_STATE("q") ", '', 0 FROM OrnQuery q" + where + order,
         Viewer::Before, [&](std::vector<Value>& row) {
             const std::tuple<int64_t, int64_t, int64_t> key{AsLong(row[2]), AsLong(row[3]), AsLong(row[4])};
             auto it = accounts.find(key);
             if (it == accounts.end()) {
                 account.Reset();
                 account.Bind(1, Value(std::get<0>(key)));
                 account.Bind(2, Value(std::get<1>(key)));
                 account.Bind(3, Value(std::get<2>(key)));
                 std::pair<Value, Value> columns{Value(std::string()), Value(int64_t{0})};
                 if (account.Step()) columns = {account.Column(0), account.Column(1)};
                 it = accounts.emplace(key, std::move(columns)).first;
             }
             row[row.size() - 2] = it->second.first;
             row[row.size() - 1] = it->second.second;
         });
    // On an office's server the row policies ask their rule of every row of
    // a query's text and answer read; the owner's functions ask it once for
    // each listed query and give the same rows (orn_query_texts).
    if (office) {
        const std::string listed = "(ARRAY(SELECT q.ID FROM OrnQuery q" + where + viewed + order + "))";
        rows("SELECT t.QueryID, t.NumParam, t.NameParam, t.Value FROM orn_query_texts" + listed + " t",
             Viewer::After);
        rows("SELECT t.QueryID, t.OutputParam FROM orn_query_answer_lines" + listed + " t", Viewer::After);
        return kOk;
    }
    rows("SELECT p.QueryID, p.NumParam, p.NameParam, coalesce(p.Value, '') FROM OrnQuery q JOIN "
         "OrnQueryInputParam p ON p.QueryID = q.ID" +
             where + viewed + order + ", p.NumParam",
         Viewer::After);
    rows("SELECT ans.QueryID, ans.OutputParam FROM OrnQuery q JOIN OrnQueryAnswer ans ON ans.QueryID = q.ID" +
             where + viewed + order + ", ans.NumLine",
         Viewer::After);
    return kOk;
}

struct RegisterRegistrar {
    RegisterRegistrar() {
        Catalogue::Instance().Register("OrnReestrPlt", ReestrPlt, Access::Read, rights::Everyone());
    }
} g_registerRegistrar;

} // namespace

} // namespace orn::db
