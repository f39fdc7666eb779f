// Every procedure of the catalogue that takes a query's ID, an officer, an
// account or a template keeps a plain user's rights, whatever he passes: user
// B calls each with the administrator's queries of every kind his rights keep
// from him and finds nothing of their text given, nor anything of them
// changed past what his rights allow. The procedures are found in the
// catalogue itself (by the inputs they ask for), so that a new one without
// its rule fails here. And every procedure of the catalogue, called by B
// without the right its registration declares (naming each kind of row his
// rights hide), is refused and leaves every table as it was; called on his
// own queries in each state, it moves them only by his own steps. On the embedded
// database, on the server under the program's logins and on the server where
// each user logs on as himself.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/database.h"
#include "database/errors.h"
#include "database/procedure.h"
#include "database/states.h"
#include "db_helpers.h"
#include "office_database.h"
#include "testing/installation.h"

namespace {

using Logins = test::Installation::Logins;

// The inputs that name what the rights are about.
enum class Names { QueryId, Officer, Account };
const std::map<std::string, Names> kRightsInputs = {
    {"id", Names::QueryId},         {"queryid", Names::QueryId},    {"p_query_id", Names::QueryId},
    {"templateid", Names::QueryId}, {"officer", Names::Officer},    {"userid", Names::Officer},
    {"officerid", Names::Officer},  {"accbalance", Names::Account}, {"accclient", Names::Account},
    {"acckey", Names::Account},
};

// A procedure's inputs: every one it asks for, found by running it on a
// database of its own as the administrator (nothing refused) with each
// input it says it misses given in turn; the writes are rolled back.
struct Procedure {
    std::string name;
    std::vector<std::string> inputs;
};

// Every procedure of the catalogue with the inputs it asks for; `rightsOnly`
// keeps those that ask for an input of kRightsInputs.
std::vector<Procedure> ProbedProcedures(bool rightsOnly) {
    namespace fs = std::filesystem;
    const fs::path file =
        fs::temp_directory_path() / ("orn_rights_probe_" + std::to_string(getpid()) + ".db");
    std::vector<Procedure> found;
    {
        orn::db::Database db(file.string());
        const orn::db::Catalogue& catalogue = orn::db::Catalogue::Instance();
        for (const std::string& name : catalogue.Names()) {
            if (name.rfind("dbtest_", 0) == 0) continue; // the tests' own
            orn::db::Call call(db);
            call.SetUser("admin");
            std::vector<std::string> given;
            for (const auto& [input, kind] : kRightsInputs)
                call.SetInput(input, orn::db::Value(int64_t{1}));
            for (int attempt = 0; attempt < 40; ++attempt) {
                call.Restart();
                db.BeginTransaction("probe");
                const long rc = catalogue.Run(name, call);
                if (db.InTransaction()) db.RollbackTransaction("probe");
                if (rc != orn::db::kMissingParam) break;
                const std::string& message = call.Message();
                const size_t at = message.find('@');
                if (at == std::string::npos) break;
                const std::string missing = orn::db::NormalName(message.substr(at + 1));
                if (std::find(given.begin(), given.end(), missing) != given.end()) break;
                given.push_back(missing);
                call.SetInput(missing, orn::db::Value(int64_t{1}));
            }
            bool rights = false;
            for (const auto& [input, kind] : kRightsInputs)
                if (call.Asked(input)) {
                    rights = true;
                    if (std::find(given.begin(), given.end(), input) == given.end()) given.push_back(input);
                }
            if (rights || !rightsOnly) found.push_back({name, given});
        }
    }
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"})
        fs::remove(file.string() + suffix, ignored);
    return found;
}

std::vector<Procedure> RightsProcedures() {
    return ProbedProcedures(true);
}

// The administrator's queries of each kind B's rights keep from him, with
// every piece of their text marked.
struct Kind {
    const char* tag;
    long id, type, templateId;
    long bal, cli, key;
    bool readable;    // B's rights let him read it (but not change it as he likes)
    long reestr;      // the bank's register that came with it
    bool own = false; // B's own query: every query rule of his rights is his
};
constexpr long kAdmin = 1, kUserB = 2;
// The tasks B holds: the journal's and one dictionary's (the budget's payment
// codes); every other task, the mail's too, is not his.
constexpr double kTasksOfB[] = {4.02, 32.01};
const Kind kKinds[] = {
    {"NOTSEEN", 901, 201, 71, 3012, 12345678, 9, false, 961},  // a type he may not see
    {"VIEWZERO", 902, 9, 72, 3012, 12345678, 9, false, 962},   // a type he sees but may not view
    {"CHANGEZERO", 903, 25, 73, 3012, 12345678, 9, true, 963}, // viewed, not changed
    {"TAKEN", 904, 29, 74, 3012, 555, 7, false, 964},          // on an account taken from him
    {"SIGNED", 905, 10, 75, 3012, 12345678, 9, true, 965},     // every right, signed by the administrator
};
const char* const kMarks[] = {"TXT", "ANS", "HDR", "EPI", "BLK", "SIG", "KEY", "REG", "PRM"};

class ProcedureRights : public ::testing::TestWithParam<Logins> {
protected:
    void SetUp() override {
        if (GetParam() == Logins::Own && !dbtest::OnServer())
            GTEST_SKIP() << "each user's own login is the server's";
        inst.emplace(GetParam());
        ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, inst->login().c_str(), inst->password().c_str()));
        login = inst->login() + "_b";
        ASSERT_EQ(
            1,
            dbtest::Call(a, "AddUser", {{"login_name", login}, {"passwd", std::string("Parol-B-2026")}}).rc);
        ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                                  {{"Officer", kUserB},
                                   {"LoginName", login},
                                   {"Name", std::string("B")},
                                   {"KeyName", std::string("KB")}})
                         .rc);
        for (const double task : kTasksOfB)
            ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", kUserB}, {"Task", task}}).rc);
        const struct {
            long type, see, view, change;
        } rights[] = {{201, 0, 0, 0}, {9, 1, 0, 0}, {25, 1, 1, 0}};
        for (const auto& r : rights)
            ASSERT_EQ(1, dbtest::Call(a, "OrnAddQueryRight",
                                      {{"@UserID", kUserB},
                                       {"@QueryType", r.type},
                                       {"@isWatch", r.see},
                                       {"@isView", r.view},
                                       {"@isEdit", r.change}})
                             .rc);
        Sql("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Officer, IsOpen) VALUES (3012, "
            "555, 7, "
            "933, -1, 1)");
        ASSERT_EQ(1, dbtest::Call(a, "OrnAccsRightsUpd",
                                  {{"@AccBalance", 3012L},
                                   {"@AccClient", 555L},
                                   {"@AccKey", 7L},
                                   {"@IsBYB", 1L},
                                   {"@Officer", kUserB},
                                   {"@isAccess", 0L}})
                         .rc);
        Plant();
        ASSERT_TRUE(b.CreateConnect(nullptr, nullptr, login.c_str(), "Parol-B-2026"));
    }

    // The administrator's queries as the fixture has them, planted afresh.
    void Plant() {
        // Their rows first: a row is reached through its query.
        for (const char* table :
             {"OrnQueryInputParam", "OrnQueryAnswer", "OrnEPI", "OrnEPIOut", "OrnQuerySign", "OrnTemplates"})
            Sql(std::string("DELETE FROM ") + table + " WHERE QueryID BETWEEN 901 AND 905");
        for (const char* table : {"OrnCR_ReestrDocParams", "OrnCR_ReestrDoc"})
            Sql(std::string("DELETE FROM ") + table + " WHERE ReestrID BETWEEN 961 AND 965");
        Sql("DELETE FROM OrnCR_Reestr WHERE ID BETWEEN 961 AND 965");
        for (const char* table : {"OrnQuery", "OrnQueryArc"})
            Sql(std::string("DELETE FROM ") + table + " WHERE ID BETWEEN 901 AND 905");
        for (const Kind& k : kKinds) {
            const std::string id = std::to_string(k.id), tag = k.tag;
            Sql("INSERT INTO OrnQuery(ID, QueryType, Status, Officer, AccBalance, AccClient, AccKey, Answer, "
                "DateTimeIn) VALUES (" +
                id + ", " + std::to_string(k.type) + ", 16, 1, " + std::to_string(k.bal) + ", " +
                std::to_string(k.cli) + ", " + std::to_string(k.key) + ", 'HDR" + tag +
                "', '2026-12-01 10:00:00.000')");
            Sql("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" + id +
                ", 0, 'Secret', 'TXT" + tag + "')");
            Sql("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + id + ", 0, 'ANS" +
                tag + "')");
            Sql("INSERT INTO OrnEPI(QueryID, Num, DateEPI, CryptoModule, Source) VALUES (" + id +
                ", 1, '2026-12-01', 'm', 'EPI" + tag + "')");
            Sql("INSERT INTO OrnEPIOut(QueryID, Num, Lenght, Block) VALUES (" + id + ", 1, 8, CAST('BLK" +
                tag + "' AS BLOB))");
            Sql("INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, KeyID) VALUES (" +
                id + ", 0, '', '1', 0, CAST('SIG" + tag + "' AS BLOB), 'KEY" + tag + "')");
            Sql("INSERT INTO OrnTemplates(ID, QueryID, Description) VALUES (" + std::to_string(k.templateId) +
                ", " + id + ", 'TPL" + tag + "')");
            // The bank's register that came with the query, a document it asks
            // for and that document's parameter.
            const std::string reestr = std::to_string(k.reestr);
            Sql("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (" + reestr + ", 1, " + id +
                ", '2026-12-01 10:00:00.000')");
            Sql("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, Memo) VALUES (" + reestr +
                ", 1, 500, 'REG" + tag + "')");
            Sql("INSERT INTO OrnCR_ReestrDocParams(ReestrID, Num, IDParam, Value) VALUES (" + reestr +
                ", 1, 'P', 'PRM" + tag + "')");
        }
    }

    void Sql(const std::string& text) {
        ASSERT_EQ(1, dbtest::Lang(a, text.c_str())) << text << a.GetReturnMess();
    }

    // B's own queries, one in each state of the states' table (numbered from
    // kOwnFirst in the table's order) and one in the archive, planted by the
    // administrator as the exchange leaves them: those the bank has were
    // sent.
    static constexpr long kOwnFirst = 1001, kOwnArchived = 1099;
    static long OwnId(size_t i) { return kOwnFirst + static_cast<long>(i); }
    static bool Sent(int64_t state) {
        return orn::db::states::KindOf(state) != orn::db::states::Kind::Client;
    }
    // On a server they are written through its owner's connection, as the
    // exchange's functions write what the bank has.
    void PlantSql(const std::string& text) {
        if (!dbtest::OnServer()) return Sql(text);
        if (!owner) Tables();
        orn::db::PgStatement st(*owner, text);
        st.Step();
    }
    void PlantOwn() {
        const std::string range =
            " BETWEEN " + std::to_string(kOwnFirst) + " AND " + std::to_string(kOwnArchived);
        for (const char* table : {"OrnQueryInputParam", "OrnQueryAnswer", "OrnQuerySign", "OrnTemplates"})
            PlantSql(std::string("DELETE FROM ") + table + " WHERE QueryID" + range);
        for (const char* table : {"OrnQuery", "OrnQueryArc"})
            PlantSql(std::string("DELETE FROM ") + table + " WHERE ID" + range);
        const auto& known = orn::db::states::Known();
        for (size_t i = 0; i <= known.size(); ++i) {
            const bool archived = i == known.size();
            const int64_t state = archived ? 4 : known[i].code;
            const std::string id = std::to_string(archived ? kOwnArchived : OwnId(i));
            PlantSql(std::string("INSERT INTO ") + (archived ? "OrnQueryArc" : "OrnQuery") +
                     "(ID, QueryType, Status, Officer, AccBalance, AccClient, AccKey, Answer, ErrorType, "
                     "ErrorCode, "
                     "DateTimeIn, DateTimeSent, DateTimeAnswer) VALUES (" +
                     id + ", 10, " + std::to_string(state) + ", 2, 3012, 12345678, 9, 'OWN" + id +
                     "', 0, 0, " + "'2026-12-01 10:00:00.000', " +
                     (Sent(state) ? "'2026-12-01 11:00:00.000'" : "NULL") + ", " +
                     (orn::db::states::KindOf(state) == orn::db::states::Kind::Answered
                          ? "'2026-12-01 12:00:00.000'"
                          : "NULL") +
                     ")");
            if (archived) continue;
            PlantSql("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" + id +
                     ", 0, 'Secret', 'OWN" + id + "')");
            PlantSql("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + id + ", 0, 'OWN" +
                     id + "')");
        }
    }

    // B's own query's header as it stands (empty once it is gone): its
    // state, and the columns the exchange alone writes.
    std::vector<std::string> OwnHeader(long id, bool archived) {
        std::string columns;
        for (const auto& rule : orn::db::states::ExchangeColumns())
            for (const char* name : rule.names)
                if (name) columns += std::string(", coalesce(") + name + " || '', '')";
        const std::string sql = "SELECT Status" + columns + " FROM " +
                                (archived ? "OrnQueryArc" : "OrnQuery") + " WHERE ID = " + std::to_string(id);
        const dbtest::Answer answer = dbtest::Call(a, sql.c_str(), {}, {}, true);
        EXPECT_EQ(1, answer.rc) << sql << a.GetReturnMess();
        return answer.rows.empty() ? std::vector<std::string>() : answer.rows[0];
    }

    // What of the administrator's queries B must leave as it is: all of the
    // kinds he may not read; of those he reads, all but what he adds (his
    // signature, his instruction block, a template) and, of the one whose
    // type he may change, its state, answers and templates.
    std::string Kept() {
        static const char* const sql[] = {
            "SELECT ID, QueryType, CASE WHEN ID = 905 THEN 0 ELSE Status END, Officer, AccBalance, "
            "AccClient, "
            "AccKey, ErrorType, ErrorCode, coalesce(Answer, ''), coalesce(DateTimeSent, '') FROM OrnQuery "
            "WHERE "
            "ID BETWEEN 901 AND 905 ORDER BY ID",
            "SELECT QueryID, NumParam, NameParam, Value FROM OrnQueryInputParam WHERE QueryID BETWEEN 901 "
            "AND 905 "
            "ORDER BY QueryID, NumParam",
            "SELECT QueryID, NumLine, OutputParam FROM OrnQueryAnswer WHERE QueryID BETWEEN 901 AND 904 "
            "ORDER BY "
            "QueryID, NumLine",
            "SELECT QueryID, Kind, SignRight, Num, hex(Sign), KeyID FROM OrnQuerySign WHERE (QueryID BETWEEN "
            "901 "
            "AND 905 AND KeyID LIKE 'KEY%') OR QueryID IN (901, 902, 904) ORDER BY QueryID, Kind, SignRight, "
            "Num",
            "SELECT QueryID, Num, Source FROM OrnEPI WHERE QueryID BETWEEN 901 AND 905 ORDER BY QueryID",
            "SELECT QueryID, Num, Lenght, hex(Block) FROM OrnEPIOut WHERE QueryID IN (901, 902, 904) ORDER "
            "BY "
            "QueryID",
            "SELECT ID, QueryID, Description FROM OrnTemplates WHERE (Description LIKE 'TPL%' AND QueryID <> "
            "905) "
            "OR QueryID IN (901, 902, 904) ORDER BY ID",
            "SELECT count(*) FROM OrnQuery WHERE AccBalance = 3012 AND AccClient = 555 AND AccKey = 7",
            "SELECT count(*) FROM OrnQueryArc WHERE ID BETWEEN 901 AND 905",
        };
        std::string kept;
        for (const char* text : sql) {
            const dbtest::Answer answer = dbtest::Call(a, text, {}, {}, true);
            EXPECT_EQ(1, answer.rc) << text << a.GetReturnMess();
            for (const auto& row : answer.rows) {
                for (const auto& cell : row)
                    kept += cell + "|";
                kept += "\n";
            }
            kept += "--\n";
        }
        return kept;
    }

    // Every table's rows, each table one text: read past the rights of any
    // login (the embedded file itself; on a server its owner's connection).
    std::map<std::string, std::string> Tables() {
        std::map<std::string, std::string> tables;
        if (!dbtest::OnServer()) {
            if (!file) {
                const std::string path = std::string(inst->path("data/client.db").GetString());
                EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &file, SQLITE_OPEN_READONLY, nullptr));
                sqlite3_busy_timeout(file, 60000);
            }
            if (allTables.empty()) {
                std::vector<std::string> names;
                sqlite3_stmt* st = nullptr;
                sqlite3_prepare_v2(
                    file,
                    "SELECT name, (SELECT group_concat('quote(\"' || p.name || '\")', \" || ',' || \") "
                    "FROM pragma_table_info(m.name) p) FROM sqlite_master m WHERE type = 'table' "
                    "AND name NOT LIKE 'sqlite_%' ORDER BY name",
                    -1, &st, nullptr);
                while (sqlite3_step(st) == SQLITE_ROW) {
                    const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                    const std::string row = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                    allTables += std::string(allTables.empty() ? "" : " UNION ALL ") + "SELECT '" + name +
                                 "', (SELECT coalesce(group_concat(r, char(10)), '') FROM (SELECT " + row +
                                 " AS r FROM \"" + name + "\" ORDER BY 1))";
                }
                sqlite3_finalize(st);
            }
            sqlite3_stmt* st = nullptr;
            EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(file, allTables.c_str(), -1, &st, nullptr))
                << sqlite3_errmsg(file);
            while (sqlite3_step(st) == SQLITE_ROW)
                tables[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            sqlite3_finalize(st);
            return tables;
        }
        if (!owner) {
            orn::db::ServerSettings settings = office_test::OfficeMaker();
            settings.database = dbtest::Scalar(a, "SELECT current_database()");
            owner = std::make_unique<orn::db::PgConnection>(settings);
            orn::db::PgStatement names(*owner, "SELECT tablename FROM pg_tables WHERE schemaname = 'public' "
                                               "ORDER BY tablename");
            while (names.Step()) {
                const std::string name = orn::db::AsText(names.Column(0));
                allTables += std::string(allTables.empty() ? "" : " UNION ALL ") + "SELECT '" + name +
                             "', md5(coalesce((SELECT string_agg(t::text, E'\\n' ORDER BY t::text) FROM " +
                             name + " t), ''))";
            }
        }
        orn::db::PgStatement st(*owner, allTables);
        while (st.Step())
            tables[orn::db::AsText(st.Column(0))] = orn::db::AsText(st.Column(1));
        return tables;
    }
    void TearDown() override {
        if (file) sqlite3_close(file);
        owner.reset();
    }

    std::optional<test::Installation> inst;
    MarvoSql a, b;
    std::string login;
    sqlite3* file = nullptr;
    std::unique_ptr<orn::db::PgConnection> owner;
    std::string allTables;
};

// The value of an input for a call about one kind: its query (or template),
// the administrator as the officer (or every officer's report, -1), the
// query's account, its type and state; every other input a plain number
// (0 or 1: the flags of more, the contents, the deletion), a date none.
dbtest::Param InputFor(const std::string& input, const Kind& k, int filler, bool byTemplate) {
    const char* name = input.c_str();
    const auto rights = kRightsInputs.find(input);
    if (rights != kRightsInputs.end()) {
        switch (rights->second) {
        case Names::QueryId:
            return {name, byTemplate ? k.templateId : k.id};
        case Names::Officer:
            return {name, filler == 0 ? kAdmin : -1L};
        case Names::Account:
            return {name, input == "accbalance" ? k.bal : input == "accclient" ? k.cli : k.key};
        }
    }
    if (input == "querytype" || input == "type") return {name, k.type};
    if (input == "status") return {name, filler == 0 ? 16L : 4L};
    if (input == "statuschar") return {name, std::string("16,4,")};
    if (input == "nameparam") return {name, std::string("Secret")};
    if (input == "outputparam") return {name, std::string("ANS")};
    if (input == "offc" || input == "p_offc") return {name, kAdmin};
    // The bank's errors, set where the state stays as it is.
    if (input == "errortype") return {name, filler == 0 ? 8L : static_cast<long>(filler)};
    if (input == "error") return {name, filler == 0 ? -999L : static_cast<long>(filler)};
    if (input.find("date") != std::string::npos) return {name, std::string()};
    return {name, static_cast<long>(filler)};
}

TEST_P(ProcedureRights, EveryProcedureByIdOfficerAccountOrTemplateKeepsBsRights) {
    const std::vector<Procedure> procedures = RightsProcedures();
    // The walk finds the procedures it is about.
    std::set<std::string> names;
    for (const Procedure& p : procedures)
        names.insert(p.name);
    for (const char* known :
         {"ornqueryselect", "ornquerylist", "ornreestrplt", "ornaccountslist", "orntemplatedel",
          "ornqueryinputparamgetid", "orndeletesign", "ornquerydeleteperm"})
        EXPECT_TRUE(names.count(known)) << known;
    std::string before = Kept();
    for (const Procedure& p : procedures)
        for (const Kind& k : kKinds) {
            for (int filler : {0, 1})
                for (bool byTemplate : {false, true}) {
                    if (byTemplate && filler == 0) continue;
                    std::vector<dbtest::Param> in;
                    for (const std::string& input : p.inputs)
                        in.push_back(InputFor(input, k, filler, byTemplate));
                    const dbtest::Answer answer = dbtest::Call(b, p.name.c_str(), in);
                    const std::string what = p.name + " on the " + k.tag + " query" +
                                             (byTemplate ? " (by its template)" : "") + ", filler " +
                                             std::to_string(filler) + ", answer " + std::to_string(answer.rc);
                    if (!k.readable) {
                        for (const dbtest::Rows* rows : {&answer.rows, &answer.outputs})
                            for (const auto& row : *rows)
                                for (const auto& cell : row)
                                    for (const char* mark : kMarks)
                                        EXPECT_EQ(std::string::npos, cell.find(std::string(mark) + k.tag))
                                            << what << " gives " << cell;
                    }
                    // Each fault told once, and the queries planted afresh for the next calls.
                    if (Kept() != before) {
                        ADD_FAILURE() << what << " changed the administrator's queries";
                        Plant();
                        before = Kept();
                    }
                }
        }
}

// The key a query is signed with: the signer's own for his signature (a
// second officer signs with his key), the query officer's for its send
// file; and a user takes back his own signature, never another's.
TEST_P(ProcedureRights, AUserSignsWithHisOwnKeyAndTakesBackOnlyHisOwnSignature) {
    Sql("UPDATE Officers SET KeyName = 'KA' WHERE OfficerID = 1");
    Sql("INSERT INTO SUOK_CERTS(OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES ('KB', '2', 2, 0, "
        "0)");
    const auto key = [&](long id, long byOfficer) {
        const dbtest::Answer answer =
            dbtest::Call(b, "OrnGetKeyName", {{"@QueryID", id}, {"@ByOficer", byOfficer}});
        return std::to_string(answer.rc) + ":" + (answer.rows.empty() ? std::string() : answer.rows[0][0]);
    };
    EXPECT_EQ("1:KB", key(905, 0));
    EXPECT_EQ("1:KA", key(905, 1));
    EXPECT_EQ("-220:", key(902, 0)) << "a query he may not read";
    // The refused calls still name their error where their callers read it.
    const dbtest::Answer hidden = dbtest::Call(b, "OrnGetKeyName", {{"@QueryID", 902L}, {"@ByOficer", 0L}});
    ASSERT_EQ(1u, hidden.rows.size());
    EXPECT_EQ("Запрос не найден", hidden.rows[0][1]);
    const dbtest::Answer param = dbtest::Call(
        b, "OrnQueryInputParamGetID", {{"@ID", 902L}, {"@NameParam", std::string("Secret")}}, {"ErrorText"});
    EXPECT_EQ(orn::db::kQueryNotFound, param.rc);
    ASSERT_EQ(1u, param.outputs.size());
    EXPECT_EQ("Запрос не найден", param.outputs[0][0]);
    // His signature beside the administrator's: his own goes, the
    // administrator's stays, and taking back every signature says so.
    ASSERT_EQ(1, dbtest::Call(b, "OrnSaveSign",
                              {{"QueryID", 905L},
                               {"Num", 0L},
                               {"Sign", std::string("b-signature")},
                               {"SignRight", std::string("2")},
                               {"KeyID", std::string("KB")}})
                     .rc);
    const auto signs = [&] {
        return dbtest::Scalar(a, "SELECT count(*) FROM OrnQuerySign WHERE QueryID = 905 AND Kind = 0");
    };
    EXPECT_EQ("2", signs());
    EXPECT_EQ(orn::db::kQueryNotAllowed,
              dbtest::Call(b, "OrnDeleteSign", {{"@ID", 905L}, {"@SignRight", std::string("1")}}).rc);
    // Where he logs on as himself, the server's policy lets him take back
    // the signature of his own key alike.
    EXPECT_EQ(1, dbtest::Call(b, "OrnDeleteSign", {{"@ID", 905L}, {"@SignRight", std::string("2")}}).rc);
    EXPECT_EQ("1", signs());
    EXPECT_EQ(orn::db::kQueryNotAllowed,
              dbtest::Call(b, "OrnDeleteSign", {{"@ID", 905L}, {"@SignRight", std::string()}}).rc);
    EXPECT_EQ("1", signs());
    EXPECT_EQ(1, dbtest::Call(a, "OrnDeleteSign", {{"@ID", 905L}, {"@SignRight", std::string()}}).rc);
    EXPECT_EQ("0", signs()) << "an administrator takes back any";
}

// B's own writes the gate lets through and the body still keeps to what is
// his: a key he registers waits for the administrator's trust, his own order
// takes no state of the bank's, his password's days stay the
// administrator's, and a removal of nothing from a signed query he may not
// read is refused.
TEST_P(ProcedureRights, BsOwnWritesKeepToWhatIsHis) {
    const auto certState = [&](const char* key) {
        return dbtest::Scalar(a, ("SELECT coalesce(max(State), -1) FROM SUOK_CERTS WHERE OpenKeyID = '" +
                                  std::string(key) + "'")
                                     .c_str());
    };
    const auto registerKey = [](MarvoSql& who, const char* key) {
        return dbtest::Call(who, "OrnSUOK_CERTS_INSERT",
                            {{"@OPENKEYID", std::string(key)},
                             {"@OWNER1", std::string("B")},
                             {"@OWNER2", std::string("B")},
                             {"@SERIALNUMBER", std::string("2")},
                             {"@SIGNRIGHT", 12L}})
            .rc;
    };
    for (const char* key : {"KB", "KA-TAKEN"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(orn::db::kOk, registerKey(b, key));
        EXPECT_EQ("2", certState(key)) << "his registration waits";
        EXPECT_EQ(orn::db::kOk, registerKey(a, key));
        EXPECT_EQ("0", certState(key)) << "the administrator's trusts it";
    }

    const long id = std::atol(office_test::NewOfficeQuery(b, 9, kUserB).c_str());
    ASSERT_NE(0, id);
    const auto state = [&](long status) {
        return dbtest::Call(b, "OrnQueryUpdate",
                            {{"@ID", id},
                             {"@Status", status},
                             {"@AccBalance", 3012L},
                             {"@AccClient", 12345678L},
                             {"@AccKey", 9L},
                             {"@ErrorType", 0L},
                             {"@Error", 0L}})
            .rc;
    };
    for (long bank : {4L, 30L, 13L})
        EXPECT_NE(orn::db::kOk, state(bank)) << "his never-sent order into " << bank;
    EXPECT_EQ(orn::db::kOk, state(28)) << "his own step";
    EXPECT_EQ("28",
              dbtest::Scalar(a, ("SELECT Status FROM OrnQuery WHERE ID = " + std::to_string(id)).c_str()));

    // His register lists the requests he reads, never one hidden from him.
    const long request = std::atol(office_test::NewOfficeQuery(b, 9, kUserB).c_str());
    const auto link = [&](long query) {
        return dbtest::Call(b, "OrnReestrInsert",
                            {{"@QueryType", 9L}, {"@ReestrID", id}, {"@QueryID", query}})
            .rc;
    };
    EXPECT_EQ(orn::db::kOk, link(request));
    EXPECT_NE(orn::db::kOk, link(901)) << "a request of a type he may not see";
    EXPECT_NE(orn::db::kOk, link(902)) << "a request of a type he sees but may not view";
    EXPECT_EQ("0", dbtest::Scalar(a, "SELECT count(*) FROM OrnReestrLinks WHERE QueryID IN (901, 902)"));

    const std::string days =
        "SELECT coalesce(max(Days), -1) FROM PasswordDays WHERE LoginName = '" + login + "'";
    ASSERT_EQ(orn::db::kOk,
              dbtest::Call(a, "PasswordDaysUpdate", {{"@LoginName", login}, {"@Days", 30L}}).rc);
    EXPECT_EQ(orn::db::kOk,
              dbtest::Call(b, "PasswordDaysUpdate", {{"@LoginName", login}, {"@Days", 36500L}}).rc);
    EXPECT_EQ("30", dbtest::Scalar(a, days.c_str()));
    EXPECT_EQ(orn::db::kNotAdministrator,
              dbtest::Call(b, "PasswordDaysUpdate", {{"@LoginName", inst->login()}, {"@Days", 36500L}}).rc);

    // His task's dictionary is his to write, another task's is not.
    EXPECT_EQ(orn::db::kOk,
              dbtest::Call(b, "InsertBudgetPayCodes",
                           {{"@Chapter", 98L}, {"@Article", 97L}, {"@Name", std::string("B's own code")}})
                  .rc);
    EXPECT_EQ("1",
              dbtest::Scalar(a, "SELECT count(*) FROM BudgetPayCodes WHERE Chapter = 98 AND Article = 97"));
    EXPECT_EQ(orn::db::kTaskNotGranted,
              dbtest::Call(b, "InsertTaxInspectsCodes", {{"@Code", 98L}, {"@Name", std::string("B's")}}).rc);

    // The office-wide bank settings among the analytic codes are the administrators'.
    // So are the state names, the online types and the received files' handlers.
    const std::string settings = "SELECT count(*) || '|' || coalesce(sum(IsOpen), 0) FROM AnalyticCodes "
                                 "WHERE AnalyticType IN (550, 590, 597, 810)";
    const std::string kept = dbtest::Scalar(a, settings.c_str());
    for (const long type : {550L, 590L, 597L, 810L}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(orn::db::kNotAdministrator,
                  dbtest::Call(b, "S_AnalyticsAdd", {{"@AnalyticType", type}, {"@AnalyticCode", 99L}}).rc);
        EXPECT_EQ(orn::db::kNotAdministrator,
                  dbtest::Call(b, "AnalyticsClChange", {{"@AnalyticType", type}, {"@AnalyticCode", 1L}}).rc);
        EXPECT_EQ(orn::db::kNotAdministrator,
                  dbtest::Call(b, "S_AnalyticsDelAll", {{"@AnalyticType", type}}).rc);
    }
    EXPECT_EQ(kept, dbtest::Scalar(a, settings.c_str()));

    EXPECT_EQ(orn::db::kQueryNotAllowed,
              dbtest::Call(b, "OrnDeleteSign", {{"@ID", 902L}, {"@SignRight", std::string()}}).rc)
        << "the administrator's signature of a query he sees but may not read";

    // Nor does the mail's task give them; it links a request it sends into
    // a register (on an office's server his own rights still keep it).
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", kUserB}, {"Task", 6.0}}).rc);
    if (GetParam() == Logins::Program) {
        EXPECT_EQ(orn::db::kOk, link(901)) << "by the exchange";
    }
    EXPECT_EQ(orn::db::kNotAdministrator,
              dbtest::Call(b, "S_AnalyticsAdd", {{"@AnalyticType", 810L}, {"@AnalyticCode", 99L}}).rc);
    EXPECT_EQ(kept, dbtest::Scalar(a, settings.c_str()));
    EXPECT_EQ(
        orn::db::kOk,
        dbtest::Call(a, "S_AnalyticsAdd",
                     {{"@AnalyticType", 810L}, {"@AnalyticCode", 99L}, {"@AnalyticName", std::string("2")}})
            .rc)
        << "the administrator's";
}

// The user dictionary record the mail takes its carrier by (a record of the
// dictionary 562 code 22), whose extended parameters bring the bank's
// servers and settings, is the exchange's and the administrators': a user
// without the mail's task neither closes, moves nor removes it, nor adds
// another before it; his own dictionaries' records stay his.
TEST_P(ProcedureRights, TheMailCarriersRecordIsTheExchangesAndTheAdministrators) {
    const auto record = [&](MarvoSql& sql, const char* proc, long code, long dict, long open) {
        return dbtest::Call(sql, proc,
                            {{"@AnalyticType", 564L},
                             {"@AnalyticCode", code},
                             {"@IsOpen", open},
                             {"@RelationAnType#1", 562L},
                             {"@RelationAnCode#1", dict},
                             {"@AnalyticName", std::string("mail")}})
            .rc;
    };
    ASSERT_EQ(orn::db::kOk, record(a, "S_AnalyticsAdd", 7, 22, 1));
    const char* carrier = "SELECT count(*) FROM AnalyticCodes WHERE AnalyticType = 564 AND IsOpen = 1 AND "
                          "\"RelationAnType#1\" = 562 AND \"RelationAnCode#1\" = 22";
    const struct {
        const char* what;
        const char* proc;
        long code, dict, open;
    } cases[] = {
        {"closed", "S_AnalyticsChange", 7, 22, 0},
        {"closed by the client's procedure", "AnalyticsClChange", 7, 22, 0},
        {"moved to another dictionary", "S_AnalyticsChange", 7, 21, 1},
        {"another one added before it", "S_AnalyticsAdd", 5, 22, 1},
        {"another one added by the client's procedure", "AnalyticsClAdd", 6, 22, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(orn::db::kTaskNotGranted, record(b, c.proc, c.code, c.dict, c.open)) << c.what;
    EXPECT_EQ(orn::db::kTaskNotGranted, dbtest::Call(b, "S_AnalyticsDelAll", {{"@AnalyticType", 564L}}).rc);
    EXPECT_EQ("1", dbtest::Scalar(a, carrier));
    EXPECT_EQ("1", dbtest::Scalar(a, "SELECT count(*) FROM AnalyticCodes WHERE AnalyticType = 564"));
    // His own dictionary's record is his to write and close.
    EXPECT_EQ(orn::db::kOk, record(b, "S_AnalyticsAdd", 8, 21, 1));
    EXPECT_EQ(orn::db::kOk, record(b, "S_AnalyticsChange", 8, 21, 0));
    // The mail's task writes it, as the bank's push through the exchange does.
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", kUserB}, {"Task", 6.0}}).rc);
    EXPECT_EQ(orn::db::kOk, record(b, "S_AnalyticsChange", 7, 22, 1));
    EXPECT_EQ("1", dbtest::Scalar(a, carrier));
}

// Of the office's settings a holder of the mail's task stores, as any user,
// what its two roads store: the multi-signature mode a personal
// certificate's import reads from the certificate, the dial-up dialog's
// user-name choice; nothing else of those types, by that procedure or any
// other, and without the mail's task nothing. On an office's server his own
// statements on the settings are refused as before.
TEST_P(ProcedureRights, TheMailsTaskStoresTheSignatureModeAndTheDialUpChoiceAndNothingElse) {
    const auto store = [&](long type, long code, const char* mode, long open) {
        return dbtest::Call(b, "OfficeChoiceStore",
                            {{"@AnalyticType", type},
                             {"@AnalyticCode", code},
                             {"@AnalyticName", std::string(mode)},
                             {"@IsOpen", open}})
            .rc;
    };
    const std::string settings = "SELECT count(*) || '|' || coalesce(sum(IsOpen), 0) || '|' || "
                                 "coalesce(max(AnalyticName), '') FROM AnalyticCodes WHERE AnalyticType IN "
                                 "(550, 571, 590, 597, 810)";
    const std::string before = dbtest::Scalar(a, settings.c_str());
    EXPECT_EQ(orn::db::kTaskNotGranted, store(810, 20, "2", 1)) << "without the mail's task";
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", kUserB}, {"Task", 6.0}}).rc);
    const struct {
        long type, code;
        const char* mode;
        long open;
    } refused[] = {
        {810, 20, "4", 1}, {810, 20, "", 1}, {810, 21, "1", 1}, {810, 1, "2", 1}, {810, 15, "2'; --", 1},
        {571, 12, "", 1},  {571, 13, "", 2}, {550, 20, "1", 1}, {590, 9, "1", 1},
    };
    for (const auto& r : refused)
        EXPECT_EQ(orn::db::kNotAdministrator, store(r.type, r.code, r.mode, r.open))
            << r.type << "/" << r.code << " " << r.mode << " " << r.open;
    EXPECT_EQ(before, dbtest::Scalar(a, settings.c_str()));

    const auto code = [&](long type, long c) {
        return dbtest::Scalar(a,
                              ("SELECT IsOpen || '|' || AnalyticName FROM AnalyticCodes WHERE Task = 0 AND "
                               "AnalyticType = " +
                               std::to_string(type) + " AND AnalyticCode = " + std::to_string(c))
                                  .c_str());
    };
    // The mode is made, then changed; a setting the administrator put out of
    // force stays so.
    EXPECT_EQ(orn::db::kOk, store(810, 20, "2", 1));
    EXPECT_EQ("1|2", code(810, 20));
    Sql("UPDATE AnalyticCodes SET IsOpen = 0 WHERE AnalyticType = 810 AND AnalyticCode = 20");
    EXPECT_EQ(orn::db::kOk, store(810, 20, "3", 1));
    EXPECT_EQ("0|3", code(810, 20));
    EXPECT_EQ(orn::db::kOk, store(810, 15, "1", 1));
    EXPECT_EQ("1|1", code(810, 15));
    // The choice: a code opened (made with its own name), closed, opened again.
    EXPECT_EQ(orn::db::kOk, store(571, 13, "", 0)) << "closing a code never made";
    EXPECT_EQ("<no row>", code(571, 13));
    EXPECT_EQ(orn::db::kOk, store(571, 14, "any name", 1));
    EXPECT_EQ(0u, code(571, 14).find("1|Настройка удаленного соединения")) << code(571, 14);
    EXPECT_NE(std::string::npos, code(571, 14).find("почтовый идентификатор клиента"));
    EXPECT_EQ(orn::db::kOk, store(571, 14, "", 0));
    EXPECT_EQ(0u, code(571, 14).find("0|"));
    EXPECT_EQ(orn::db::kOk, store(571, 14, "", 1));
    EXPECT_EQ(0u, code(571, 14).find("1|"));
    // Nothing else of those types, through the procedures every code goes through.
    EXPECT_EQ(
        orn::db::kNotAdministrator,
        dbtest::Call(b, "AnalyticsClChange",
                     {{"@AnalyticType", 810L}, {"@AnalyticCode", 20L}, {"@AnalyticName", std::string("1")}})
            .rc);
    EXPECT_EQ("0|3", code(810, 20));
    if (GetParam() == Logins::Own) {
        // His own statements: the server's rows policy refuses them.
        for (const char* sql :
             {"UPDATE AnalyticCodes SET AnalyticName = '1' WHERE AnalyticType = 810",
              "UPDATE AnalyticCodes SET IsOpen = 0 WHERE AnalyticType = 571",
              "INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (810, 20, "
              "'1')",
              "SELECT orn_office_choice(810, 900, '1', 1)"})
            dbtest::Lang(b, sql);
        EXPECT_EQ("0|3", code(810, 20));
        EXPECT_EQ(0u, code(571, 14).find("1|"));
        EXPECT_EQ("<no row>", code(810, 900));
    }
}

// A holder of the accounts' task keeps his own accounts: never the
// office-wide one taken from him, never a new office-wide one or another
// officer's.
TEST_P(ProcedureRights, TheAccountsTaskKeepsHisOwnAccountsAlone) {
    const auto account = [&](const char* proc, const char* number, long officer, long open) {
        return dbtest::Call(b, proc,
                            {{"@Account", std::string(number)},
                             {"@Currency", 933L},
                             {"@Officer", officer},
                             {"@IsOpen", open},
                             {"@Description", std::string("B's")}})
            .rc;
    };
    EXPECT_EQ(orn::db::kTaskNotGranted, account("OrnAccountsInsert", "3012000007771", kUserB, 1));
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", kUserB}, {"Task", 22.01}}).rc);
    const struct {
        const char *proc, *number;
        long officer, open;
        bool stored;
        const char* what;
    } cases[] = {
        {"OrnAccountsInsert", "3012000007771", kUserB, 1, true, "his own new account"},
        {"OrnAccountsUpdate", "3012000007771", kUserB, 0, true, "his own account closed"},
        {"OrnAccountsUpdate", "3012000005557", kUserB, 0, false, "the office-wide one taken from him"},
        {"OrnAccountsUpdate", "3012000005557", -1, 1, false, "the office-wide one renamed"},
        {"OrnAccountsInsert", "3012000006661", -1, 1, false, "a new office-wide one"},
        {"OrnAccountsInsert", "3012000006662", kAdmin, 1, false, "another officer's"},
        {"OrnAccountsUpdate", "3012000007771", kAdmin, 0, false, "his own given to another"},
    };
    for (const auto& t : cases)
        if (t.stored)
            EXPECT_EQ(orn::db::kOk, account(t.proc, t.number, t.officer, t.open)) << t.what;
        else
            EXPECT_NE(orn::db::kOk, account(t.proc, t.number, t.officer, t.open)) << t.what;
    EXPECT_EQ("2|0|B's", dbtest::Scalar(a, "SELECT Officer || '|' || IsOpen || '|' || Name FROM OrnAccounts "
                                           "WHERE AccBalance = 3012 AND AccClient = 777 AND AccKey = 1"));
    EXPECT_EQ("-1|1", dbtest::Scalar(a, "SELECT Officer || '|' || IsOpen FROM OrnAccounts WHERE AccBalance = "
                                        "3012 AND AccClient = 555 AND AccKey = 7"));
    EXPECT_EQ("0", dbtest::Scalar(a, "SELECT count(*) FROM OrnAccounts WHERE AccClient IN (666, 6662)"));
}

// A change of B's rights counts from his next call, however it was made: by
// the administrator's connection, or (on the embedded database) by B's own
// connection inside a transaction, where it counts until it is rolled back.
TEST_P(ProcedureRights, ARightsChangeCountsFromTheNextCall) {
    const auto reads = [&] {
        const dbtest::Answer answer =
            dbtest::Call(b, "OrnQuerySelect", {{"@ID", 901L}, {"@LoadHeader", 1L}, {"@NameParam", ""}});
        for (const auto& row : answer.rows)
            for (const auto& cell : row)
                if (cell == "TXTNOTSEEN") return true;
        return false;
    };
    const auto viewRight = [&](long on) {
        return dbtest::Call(a, "OrnAddQueryRight",
                            {{"@UserID", kUserB},
                             {"@QueryType", 201L},
                             {"@isWatch", on},
                             {"@isView", on},
                             {"@isEdit", 0L}})
            .rc;
    };
    const auto role = [&](const char* proc) {
        return dbtest::Call(a, proc, {{"Officer", kUserB}, {"Role", 0L}}).rc;
    };
    EXPECT_FALSE(reads());
    // The same call after each change, and again, as a session makes it.
    struct Step {
        const char* what;
        std::function<long()> change;
        bool reads, programLogins;
    };
    const Step steps[] = {
        {"the type's rights given", [&] { return viewRight(1); }, true, false},
        {"the type's rights taken", [&] { return viewRight(0); }, false, false},
        {"made an administrator", [&] { return role("OfficerRolesInsert"); }, true, true},
        {"no longer an administrator", [&] { return role("OfficerRolesDelete"); }, false, true},
    };
    for (const Step& s : steps) {
        if (s.programLogins && GetParam() != Logins::Program) continue;
        ASSERT_EQ(orn::db::kOk, s.change()) << s.what;
        EXPECT_EQ(s.reads, reads()) << s.what;
        EXPECT_EQ(s.reads, reads()) << s.what << ", read again";
    }
    if (dbtest::OnServer()) return;
    // B's own connection changes his role inside a transaction, both ways.
    for (const bool administrator : {false, true}) {
        if (administrator) {
            ASSERT_EQ(orn::db::kOk, role("OfficerRolesInsert"));
        }
        EXPECT_EQ(administrator, reads());
        ASSERT_EQ(1, dbtest::Lang(b, "begin transaction ROLES"));
        ASSERT_EQ(1, dbtest::Lang(b, administrator
                                         ? "DELETE FROM OfficerRoles WHERE OfficerID = 2"
                                         : "INSERT INTO OfficerRoles(OfficerID, RoleID) VALUES (2, 0)"))
            << b.GetReturnMess();
        EXPECT_EQ(!administrator, reads())
            << "inside the transaction, administrator before: " << administrator;
        ASSERT_EQ(1, dbtest::Lang(b, "rollback transaction ROLES"));
        EXPECT_EQ(administrator, reads()) << "rolled back, administrator before: " << administrator;
    }
    // B, an administrator now, commits on his own connection: a write of no
    // login nor role, then a change of his role, and last empties the roles'
    // table whole inside a transaction; the administrator's connection
    // commits between them.
    const struct {
        const char* what;
        const char* own; // B's own command; none: the administrator's change
        std::function<long()> change;
        bool reads;
    } commits[] = {
        {"his write of an order's row", "UPDATE OrnQuery SET ErrorType = ErrorType WHERE ID = 901", {}, true},
        {"the administrator takes his role after it", nullptr, [&] { return role("OfficerRolesDelete"); },
         false},
        {"his own connection gives him the role",
         "INSERT INTO OfficerRoles(OfficerID, RoleID) VALUES (2, 0)",
         {},
         true},
        {"his write of an order's row again",
         "UPDATE OrnQuery SET ErrorType = ErrorType WHERE ID = 901",
         {},
         true},
        {"his own connection takes his role", "DELETE FROM OfficerRoles WHERE OfficerID = 2", {}, false},
        {"the administrator gives it back", nullptr, [&] { return role("OfficerRolesInsert"); }, true},
    };
    for (const auto& s : commits) {
        if (s.own)
            ASSERT_EQ(1, dbtest::Lang(b, s.own)) << s.what << b.GetReturnMess();
        else
            ASSERT_EQ(orn::db::kOk, s.change()) << s.what;
        EXPECT_EQ(s.reads, reads()) << s.what;
        EXPECT_EQ(s.reads, reads()) << s.what << ", read again";
    }
    ASSERT_EQ(1, dbtest::Lang(b, "begin transaction ROLES"));
    ASSERT_EQ(1, dbtest::Lang(b, "DELETE FROM OfficerRoles")) << b.GetReturnMess();
    EXPECT_FALSE(reads()) << "the roles emptied inside his transaction";
    ASSERT_EQ(1, dbtest::Lang(b, "rollback transaction ROLES"));
    EXPECT_TRUE(reads()) << "the roles' emptying rolled back";
}

// The bank's passport data are applied from the answer the exchange stored
// with his account request, never from what the caller passes, and once.
TEST_P(ProcedureRights, ThePassportIsAppliedFromTheBanksAnswerOnce) {
    const long id = std::atol(office_test::NewOfficeQuery(b, 196, kUserB).c_str());
    ASSERT_NE(0, id);
    Sql("UPDATE OrnQuery SET Status = 30 WHERE ID = " + std::to_string(id));
    const auto apply = [&] {
        return dbtest::Call(b, "PassportBankDataApply",
                            {{"QueryID", id},
                             {"UNN", std::string("999999999")},
                             {"NameFirma", std::string("FORGED-FIRM")},
                             {"Adress", std::string("FORGED")}})
            .rc;
    };
    const std::string passport =
        "SELECT UNN || '|' || NameFirma || '|' || Adress FROM Passport WHERE PassportNo = 1";
    const std::string before = dbtest::Scalar(a, passport.c_str());
    EXPECT_EQ(orn::db::kNotFound, apply()) << "an answer that brought no passport data";
    EXPECT_EQ(before, dbtest::Scalar(a, passport.c_str()));
    for (const char* line :
         {"PassportUNN=190000077", "PassportNameFirm=BANK-FIRM", "PassportAddressFirm=BANK-ADDRESS"})
        ASSERT_EQ(
            orn::db::kOk,
            dbtest::Call(a, "OrnQueryAnswerInsert", {{"@ID", id}, {"@OutputParam", std::string(line)}}).rc);
    EXPECT_EQ(orn::db::kOk, apply());
    EXPECT_EQ("190000077|BANK-FIRM|BANK-ADDRESS", dbtest::Scalar(a, passport.c_str()));
    Sql("UPDATE Passport SET NameFirma = 'KEPT' WHERE PassportNo = 1");
    EXPECT_EQ(orn::db::kNotFound, apply()) << "the answer applied once";
    EXPECT_EQ("190000077|KEPT|BANK-ADDRESS", dbtest::Scalar(a, passport.c_str()));
}

// What B's rights let a call write that its declared right lets through:
// the mail carrier's parameters, a signature's right and place, the bank's
// answer lines, a register's query, the send claims, the bank's errors, a
// removal by period, a register's links, an instruction's signed block.
// Each call is B's, each watch is read by the administrator before and
// after it: the same where the call is refused or keeps what is not his,
// the value given where it is his to write. The roads beside them hold:
// his dictionary's parameter, his co-signature of another right, his
// consent line, his own register and claims, a correction's errors.
TEST_P(ProcedureRights, BsCallsWriteOnlyWhatHisRightsLet) {
    const long mine = std::atol(office_test::NewOfficeQuery(b, 10, kUserB).c_str()),
               request = std::atol(office_test::NewOfficeQuery(b, 9, kUserB).c_str());
    ASSERT_NE(0, mine);
    const std::string m = std::to_string(mine), r = std::to_string(request);
    // His register of no query yet, an order of his own refused by the bank,
    // and the administrator's request listed in his register.
    Sql("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (970, 1, 0, '2026-12-01 "
        "10:00:00.000')");
    PlantSql("UPDATE OrnQuery SET Status = 20, ErrorType = 8, ErrorCode = -5, DateTimeSent = "
             "'2026-12-01 11:00:00.000' WHERE ID = " +
             r);
    Sql("INSERT INTO OrnReestrLinks(QueryID, ReestrID, QueryType) VALUES (901, " + r + ", 201), (" + m +
        ", " + r + ", 10)");
    Sql("INSERT INTO OrnSendClaims(QueryID, Owner, Taken) VALUES (905, 'host/1/a', '2099-01-01 00:00:00')");
    PlantSql("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + r + ", 1, 'Result=Refused')");
    const auto answerLine = [&](long id, const char* line) {
        return dbtest::Call(b, "OrnQueryAnswerInsert", {{"@ID", id}, {"@OutputParam", std::string(line)}}).rc;
    };
    const auto sign = [&](const char* right, const char* key) {
        return dbtest::Call(b, "OrnSaveSign",
                            {{"QueryID", 905L},
                             {"Num", 0L},
                             {"Sign", std::string("b-signature")},
                             {"SignRight", std::string(right)},
                             {"KeyID", std::string(key)}})
            .rc;
    };
    const auto update = [&](long id, long status, long type, long error) {
        return dbtest::Call(b, "OrnQueryUpdate",
                            {{"@ID", id},
                             {"@Status", status},
                             {"@AccBalance", 3012L},
                             {"@AccClient", 12345678L},
                             {"@AccKey", 9L},
                             {"@ErrorType", type},
                             {"@Error", error}})
            .rc;
    };
    const auto carrier = [&](long type) {
        return dbtest::Call(b, "OrnAddParamsUpdate",
                            {{"@ObjID", 7L},
                             {"@TypeObject", type},
                             {"@ParamID", std::string("MainSMTPServer")},
                             {"@Value", std::string("smtp.b.example")},
                             {"@NumParamID", 0L}})
            .rc;
    };
    const auto claim = [&](const char* proc, long id, const char* owner) {
        return dbtest::Call(b, proc,
                            {{"@QueryID", id},
                             {"@Owner", std::string(owner)},
                             {"@StaleSeconds", 600L},
                             {"@TakeOver", std::string()}},
                            std::string(proc) == "OrnSendClaimTake"
                                ? std::vector<const char*>{"@Taken", "@Holder", "@Status"}
                                : std::vector<const char*>{})
            .rc;
    };
    const std::string signs905 = "SELECT count(*) || '|' || min(SignRight || ':' || KeyID) || '|' || "
                                 "max(SignRight || ':' || KeyID) FROM OrnQuerySign WHERE QueryID = 905";
    const std::string links =
        "SELECT count(*) || '|' || min(QueryID) FROM OrnReestrLinks WHERE ReestrID = " + r;
    const struct Case {
        const char* what;
        std::function<long()> call;
        long rc;                  // 1, or the refusal (0: any refusal)
        std::string watch, value; // value empty: the watch stays as it was
    } cases[] = {
        {"the mail carrier's servers", [&] { return carrier(22); }, orn::db::kTaskNotGranted,
         "SELECT count(*) FROM AddParams WHERE TypeObject = 22", ""},
        {"his dictionary's own parameter", [&] { return carrier(5601); }, 1,
         "SELECT count(*) FROM AddParams WHERE TypeObject = 5601", "1"},
        {"a signature with a key nobody trusted", [&] { return sign("12", "KB"); }, orn::db::kKeyNotTrusted,
         signs905, ""},
        {"the key trusted for the second right",
         [&] {
             Sql("INSERT INTO SUOK_CERTS(OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES ('KB', "
                 "'2', "
                 "2, 0, 0)");
             return sign("1", "KB");
         },
         1, signs905, "2|1:KEYSIGNED|2:KB"},
        {"the first right's signature of another key",
         [&] {
             Sql("UPDATE SUOK_CERTS SET SignRight = 1 WHERE OpenKeyID = 'KB'");
             return sign("1", "KB");
         },
         orn::db::kNotSignable, signs905, ""},
        {"the signed block with no right of signing now",
         [&] {
             Sql("DELETE FROM SUOK_CERTS WHERE OpenKeyID = 'KB'");
             return dbtest::Call(b, "OrnEPIOutInsert",
                                 {{"@QueryID", 905L}, {"@Lenght", 3L}, {"@Block", std::string("BBB")}})
                 .rc;
         },
         orn::db::kKeyNotTrusted, "SELECT hex(Block) FROM OrnEPIOut WHERE QueryID = 905", ""},
        {"the bank's passport line in his own request",
         [&] { return answerLine(mine, "PassportNameFirm=B"); }, orn::db::kQueryNotAllowed,
         "SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + m, ""},
        {"his consent line", [&] { return answerLine(mine, "AgreeP=yes"); }, 1,
         "SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + m + " AND OutputParam = 'AgreeP=yes'", "1"},
        {"the bank's register moved onto his query",
         [&] {
             return dbtest::Call(b, "OrnCR_ReestrInsert",
                                 {{"@ID", 963L}, {"@Status", 1L}, {"@QueryID", mine}})
                 .rc;
         },
         0, "SELECT QueryID FROM OrnCR_Reestr WHERE ID = 963", ""},
        {"his own register given his query",
         [&] {
             return dbtest::Call(b, "OrnCR_ReestrInsert",
                                 {{"@ID", 970L}, {"@Status", 1L}, {"@QueryID", mine}})
                 .rc;
         },
         1, "SELECT QueryID FROM OrnCR_Reestr WHERE ID = 970", m},
        {"his register moved onto another query",
         [&] {
             return dbtest::Call(b, "OrnCR_ReestrInsert",
                                 {{"@ID", 970L}, {"@Status", 1L}, {"@QueryID", request}})
                 .rc;
         },
         orn::db::kQueryNotAllowed, "SELECT QueryID FROM OrnCR_Reestr WHERE ID = 970", ""},
        {"the administrator's order claimed", [&] { return claim("OrnSendClaimTake", 905, "b/1/b"); },
         orn::db::kQueryNotAllowed, "SELECT count(*) FROM OrnSendClaims WHERE Owner = 'b/1/b'", ""},
        {"another session's claim let go", [&] { return claim("OrnSendClaimRelease", 905, "host/1/a"); }, 1,
         "SELECT count(*) FROM OrnSendClaims WHERE QueryID = 905", ""},
        {"every claim of another session let go", [&] { return claim("OrnSendClaimRelease", 0, "host/1/a"); },
         1, "SELECT count(*) FROM OrnSendClaims WHERE QueryID = 905", ""},
        {"his own order claimed", [&] { return claim("OrnSendClaimTake", mine, "b/1/b"); }, 1,
         "SELECT count(*) FROM OrnSendClaims WHERE Owner = 'b/1/b'", "1"},
        {"the bank's refusal of his order removed by period without the order",
         [&] {
             return dbtest::Call(b, "OrnDeleteQuerys",
                                 {{"bFlagDel", 1L}, {"bDelAnsw", 1L}, {"Type", 9L}, {"State", 20L}})
                 .rc;
         },
         1, "SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + r, "1"},
        {"the bank's errors on an order he only lists", [&] { return update(902, 16, 8, -999); },
         orn::db::kQueryNotAllowed, "SELECT ErrorType || '|' || ErrorCode FROM OrnQuery WHERE ID = 902", ""},
        {"the bank's errors on his own order", [&] { return update(mine, 16, 8, -999); }, 1,
         "SELECT ErrorType || '|' || ErrorCode FROM OrnQuery WHERE ID = " + m, ""},
        {"a corrected order's errors let go", [&] { return update(request, 16, 0, 0); }, 1,
         "SELECT Status || '|' || ErrorType || '|' || ErrorCode FROM OrnQuery WHERE ID = " + r, "16|0|0"},
        {"his register's links of what he reads emptied",
         [&] {
             return dbtest::Call(b, "OrnReestrDelete", {{"@ReestrID", request}}).rc;
         },
         1, links, "1|901"},
        {"the removal by period of another's signed order beside his own",
         [&] {
             return dbtest::Call(b, "OrnDeleteQuerys",
                                 {{"bFlagDel", 1L}, {"bDelHead", 1L}, {"Type", 10L}, {"State", 16L}})
                 .rc;
         },
         1, "SELECT count(*) || '|' || min(ID) FROM OrnQuery WHERE ID IN (905, " + m + ")", "1|905"},
    };
    for (const Case& t : cases) {
        const std::string before = dbtest::Scalar(a, t.watch.c_str());
        const long rc = t.call();
        if (t.rc == 0)
            EXPECT_NE(orn::db::kOk, rc) << t.what;
        else
            EXPECT_EQ(t.rc, rc) << t.what << b.GetReturnMess();
        EXPECT_EQ(t.value.empty() ? before : t.value, dbtest::Scalar(a, t.watch.c_str())) << t.what;
    }
}

// What went to the bank stays as it went, and what his rights hide is not
// told by its ID or numbers: B's own accepted order keeps its account, his
// accepted register the orders it carried, the claim kept for his order
// that went stays until the exchange settles it; no signature of another key
// is added to or its signed block replaced; the archive's clearing leaves
// the administrator's signed register; he stores no query of every officer.
// The administrator reads each value before and after.
TEST_P(ProcedureRights, WhatWentToTheBankStaysAsItWent) {
    // B's orders as the exchange leaves them: accepted and sent (922, 924,
    // 925), his accepted register of 924 (923), his order being prepared
    // (920); the administrator's archived signed register (931) beside B's
    // own archived order (932).
    const struct {
        long id, status;
        long officer;
        bool archived;
    } planted[] = {{920, 16, kUserB, false}, {922, 4, kUserB, false}, {923, 4, kUserB, false},
                   {924, 4, kUserB, false},  {925, 4, kUserB, false}, {931, 4, kAdmin, true},
                   {932, 4, kUserB, true}};
    for (const auto& p : planted) {
        const std::string id = std::to_string(p.id);
        PlantSql(std::string("INSERT INTO ") + (p.archived ? "OrnQueryArc" : "OrnQuery") +
                 "(ID, QueryType, Status, Officer, AccBalance, AccClient, AccKey, DateTimeIn, DateTimeSent) "
                 "VALUES (" +
                 id + ", 10, " + std::to_string(p.status) + ", " + std::to_string(p.officer) +
                 ", 3012, 12345678, 9, '2026-12-01 10:00:00.000', " +
                 (p.status == 4 ? "'2026-12-01 11:00:00.000'" : "NULL") + ")");
        PlantSql(std::string("INSERT INTO ") + (p.archived ? "OrnQueryArcInputParam" : "OrnQueryInputParam") +
                 "(QueryID, NumParam, NameParam, Value) VALUES (" + id + ", 0, 'Sum', '100')");
    }
    PlantSql("INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, KeyID) VALUES (931, 0, "
             "'', '1', 0, CAST('SIG931' AS BLOB), 'KEYSIGNED')");
    PlantSql("INSERT INTO OrnReestrLinks(QueryID, ReestrID, QueryType) VALUES (924, 923, 10)");
    Sql("INSERT INTO OrnSendClaims(QueryID, Owner, Taken) VALUES (925, 'host/1/a/sent', '2026-12-01 "
        "11:00:00')");
    // His key trusted for the first right, which the administrator's
    // signature of 905 carries.
    Sql("INSERT INTO SUOK_CERTS(OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES ('KB', '2', 1, 0, "
        "0)");
    const auto update = [&](long id, long client, long key) {
        return dbtest::Call(b, "OrnQueryUpdate",
                            {{"@ID", id},
                             {"@Status", 4L},
                             {"@AccBalance", 3012L},
                             {"@AccClient", client},
                             {"@AccKey", key},
                             {"@ErrorType", 0L},
                             {"@Error", 0L}})
            .rc;
    };
    const auto piece = [&](long id, long num) {
        return dbtest::Call(b, "OrnSaveSign",
                            {{"QueryID", id},
                             {"Num", num},
                             {"Sign", std::string("b-piece-") + std::to_string(num)},
                             {"SignRight", std::string("1")},
                             {"KeyID", std::string("KB")}})
            .rc;
    };
    const auto release = [&](long settled, const char* owner) {
        return dbtest::Call(b, "OrnSendClaimRelease",
                            {{"@QueryID", 925L}, {"@Owner", std::string(owner)}, {"@Settled", settled}})
            .rc;
    };
    const auto take = [&](const char* takeOver) {
        return dbtest::Call(b, "OrnSendClaimTake",
                            {{"@QueryID", 925L},
                             {"@Owner", std::string("b/1/b")},
                             {"@StaleSeconds", 600L},
                             {"@TakeOver", std::string(takeOver)}},
                            {"@Taken", "@Holder", "@Status"})
            .rc;
    };
    const std::string signs = "SELECT count(*) || '|' || min(KeyID) || '|' || max(KeyID) FROM OrnQuerySign "
                              "WHERE QueryID = ";
    const std::string links = "SELECT count(*) || '|' || coalesce(min(QueryID), 0) FROM OrnReestrLinks WHERE "
                              "ReestrID = 923";
    struct Case {
        const char* what;
        std::function<long()> call;
        long rc;                  // 1, or the refusal (0: any refusal)
        std::string watch, value; // value empty: the watch stays as it was
    };
    std::vector<Case> cases = {
        {"his accepted order moved to another account", [&] { return update(922, 87654321, 1); },
         orn::db::kQueryNotAllowed, "SELECT AccClient || '|' || AccKey FROM OrnQuery WHERE ID = 922", ""},
        {"his accepted order saved as it went", [&] { return update(922, 12345678, 9); }, 1,
         "SELECT Status || '|' || AccClient FROM OrnQuery WHERE ID = 922", "4|12345678"},
        {"a second piece beside another key's first", [&] { return piece(905, 1); }, orn::db::kNotSignable,
         signs + "905", ""},
        {"the first piece of his own signature", [&] { return piece(920, 0); }, 1, signs + "920", "1|KB|KB"},
        {"the second piece of his own signature", [&] { return piece(920, 1); }, 1, signs + "920", "2|KB|KB"},
        {"a signed block where his right is another key's",
         [&] {
             return dbtest::Call(b, "OrnEPIOutInsert",
                                 {{"@QueryID", 905L}, {"@Lenght", 7L}, {"@Block", std::string("B-BLOCK")}})
                 .rc;
         },
         orn::db::kNotSignable, "SELECT hex(Block) FROM OrnEPIOut WHERE QueryID = 905", ""},
        {"the claim of his order that went settled", [&] { return release(1, ""); }, orn::db::kQueryNotAllowed,
         "SELECT count(*) FROM OrnSendClaims WHERE QueryID = 925", ""},
        {"the claim of his order that went let go by its name", [&] { return release(0, "host/1/a/sent"); },
         orn::db::kQueryNotAllowed, "SELECT count(*) FROM OrnSendClaims WHERE QueryID = 925", ""},
        {"the claim of his order that went taken over when stale", [&] { return take(""); },
         orn::db::kQueryNotAllowed, "SELECT Owner FROM OrnSendClaims WHERE QueryID = 925", ""},
        {"the claim of his order that went taken over by its name", [&] { return take("host/1/a/sent"); },
         orn::db::kQueryNotAllowed, "SELECT Owner FROM OrnSendClaims WHERE QueryID = 925", ""},
        {"an order taken out of his accepted register",
         [&] { return dbtest::Call(b, "OrnReestrDelete", {{"@ReestrID", 923L}}).rc; }, orn::db::kQueryNotAllowed,
         links, ""},
        {"his unsent order put into his accepted register",
         [&] {
             return dbtest::Call(b, "OrnReestrInsert", {{"@ReestrID", 923L}, {"@QueryID", 920L}, {"@QueryType", 10L}})
                 .rc;
         },
         orn::db::kQueryNotAllowed, "SELECT count(*) FROM OrnReestrLinks WHERE QueryID = 920", ""},
        {"the archive cleared",
         [&] { return dbtest::Call(b, "OrnClearArchive", {{"BeginDate", std::string()}, {"EndDate", std::string()}}).rc; },
         1,
         "SELECT count(*) || '|' || min(ID) || '|' || (SELECT count(*) FROM OrnQuerySign WHERE QueryID = 931) FROM "
         "OrnQueryArc WHERE ID IN (931, 932)",
         "1|931|1"},
        {"a query of every officer",
         [&] {
             return dbtest::Call(b, "OrnQueryHeaderInsert",
                                 {{"QueryType", 10L},
                                  {"Officer", -1L},
                                  {"Status", 16L},
                                  {"AccBalance", 3012L},
                                  {"AccClient", 12345678L},
                                  {"AccKey", 9L}},
                                 {"ID"})
                 .rc;
         },
         orn::db::kQueryNotAllowed, "SELECT count(*) FROM OrnQuery WHERE Officer = -1", ""},
    };
    // His own login writes the tables themselves: the server keeps the same.
    if (GetParam() == Logins::Own) {
        const auto lang = [&](const char* sql) { return [this, sql] { return dbtest::Lang(b, sql); }; };
        cases.push_back({"his accepted order's account written with his own login",
                         lang("UPDATE OrnQuery SET AccClient = 87654321 WHERE ID = 922"), 0,
                         "SELECT AccClient FROM OrnQuery WHERE ID = 922", ""});
        cases.push_back({"his accepted register's links removed with his own login",
                         lang("DELETE FROM OrnReestrLinks WHERE ReestrID = 923"), 0, links, ""});
        cases.push_back({"his order put into his accepted register with his own login",
                         lang("INSERT INTO OrnReestrLinks(QueryID, ReestrID, QueryType) VALUES (920, 923, 10)"), 0,
                         "SELECT count(*) FROM OrnReestrLinks WHERE QueryID = 920", ""});
        cases.push_back({"the claim of his order that went removed with his own login",
                         lang("DELETE FROM OrnSendClaims WHERE QueryID = 925"), 0,
                         "SELECT count(*) FROM OrnSendClaims WHERE QueryID = 925", ""});
    }
    for (const Case& t : cases) {
        const std::string before = dbtest::Scalar(a, t.watch.c_str());
        const long rc = t.call();
        if (t.rc == 0)
            EXPECT_NE(orn::db::kOk, rc) << t.what;
        else
            EXPECT_EQ(t.rc, rc) << t.what << b.GetReturnMess();
        EXPECT_EQ(t.value.empty() ? before : t.value, dbtest::Scalar(a, t.watch.c_str())) << t.what;
    }
}

// What was taken from him or is another officer's stays out of his reach:
// the account lists give him only the accounts his lists give him (the
// taken one neither whole nor by its currency), the archive's restoration
// brings back his own archived order and leaves the administrator's signed
// register where it is, and, holding the mail's task, he stores neither a
// bank-made query nor a statement of the account taken from him.
TEST_P(ProcedureRights, WhatIsTakenFromHimOrAnothersStaysOutOfHisListsAndRestore) {
    const auto all = dbtest::Call(b, "OrnAccsList", {{"@Officer", 1L}});
    ASSERT_EQ(1, all.rc) << b.GetReturnMess();
    EXPECT_FALSE(all.rows.empty());
    for (const auto& row : all.rows) EXPECT_NE("555", row.at(1)) << "the account taken from him";
    const auto currencies = [&](long client, long key) {
        return dbtest::Call(b, "CurrensiSelect", {{"@AccBalance", 3012L}, {"@AccClient", client}, {"@AccKey", key}})
            .rows.size();
    };
    EXPECT_EQ(0u, currencies(555, 7));
    EXPECT_EQ(1u, currencies(12345678, 9));
    // The administrator's window lists every account, the taken one with B's access 0.
    const auto admins = dbtest::Call(a, "OrnAccsList", {{"@Officer", kUserB}});
    bool taken = false;
    for (const auto& row : admins.rows)
        if (row.at(1) == "555") taken = row.at(5) == "0";
    EXPECT_TRUE(taken);

    for (const auto& [id, officer] : {std::pair{941L, kAdmin}, std::pair{942L, kUserB}}) {
        PlantSql("INSERT INTO OrnQueryArc(ID, QueryType, Status, Officer, AccBalance, AccClient, AccKey, "
                 "DateTimeIn, DateTimeSent) VALUES (" +
                 std::to_string(id) + ", 10, 4, " + std::to_string(officer) +
                 ", 3012, 12345678, 9, '2026-12-01 10:00:00.000', '2026-12-01 11:00:00.000')");
        PlantSql("INSERT INTO OrnQueryArcInputParam(QueryID, NumParam, NameParam, Value) VALUES (" +
                 std::to_string(id) + ", 0, 'Sum', '100')");
    }
    PlantSql("INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, KeyID) VALUES (941, 0, "
             "'', '1', 0, CAST('SIG941' AS BLOB), 'KEYSIGNED')");
    const auto counted = dbtest::Call(b, "OrnRestoreQuery", {{"@QueryType", 10L}, {"@FlagCount", 1L}});
    ASSERT_EQ(1u, counted.rows.size());
    EXPECT_EQ("1", counted.rows[0][0]);
    EXPECT_EQ(1, dbtest::Call(b, "OrnRestoreQuery", {{"@QueryType", 10L}, {"@FlagCount", 0L}}).rc)
        << b.GetReturnMess();
    EXPECT_EQ("1|942", dbtest::Scalar(a, "SELECT count(*) || '|' || min(ID) FROM OrnQuery WHERE ID IN (941, 942)"));
    EXPECT_EQ("1|941",
              dbtest::Scalar(a, "SELECT count(*) || '|' || min(ID) FROM OrnQueryArc WHERE ID IN (941, 942)"));

    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", kUserB}, {"Task", 6.0}}).rc);
    EXPECT_EQ(orn::db::kAccountNotAllowed,
              dbtest::Call(b, "OrnQueryHeaderInsert",
                           {{"QueryType", 81L},
                            {"Officer", 0L},
                            {"Status", 13L},
                            {"AccBalance", 3012L},
                            {"AccClient", 555L},
                            {"AccKey", 7L}},
                           {"ID"})
                  .rc);
    for (const long total : {0L, 1L})
        EXPECT_NE(1, dbtest::Call(b, "Zu_StatementIns",
                                  {{"@Bal", 3012L},
                                   {"@Client", 555L},
                                   {"@Key", 7L},
                                   {"@DateRequest", std::string("2026-12-01")},
                                   {"@IsTotal", total},
                                   {"@FullQueryID", 0.0},
                                   {"@Officer", 0L}},
                                  {"@ID", "@OldOper"})
                         .rc);
    EXPECT_EQ("0", dbtest::Scalar(a, "SELECT count(*) FROM Zu_Statement WHERE AccClient = 555"));
}

// What his rights hide is not told by its ID or its numbers: the state and
// the signers of the administrator's query of a type he may not see, through
// a document of his own register linked to it, the claims' state and the
// signatures' list; the account taken from him by its numbers or its IBAN.
// The administrator is told each.
TEST_P(ProcedureRights, WhatHisRightsHideIsNotToldByItsIdOrNumbers) {
    PlantSql("INSERT INTO OrnQuery(ID, QueryType, Status, Officer, AccBalance, AccClient, AccKey, DateTimeIn) "
             "VALUES (920, 10, 16, 2, 3012, 12345678, 9, '2026-12-01 10:00:00.000')");
    Sql("INSERT INTO OrnCR_Reestr(ID, Status, QueryID, DateIn) VALUES (971, 1, 920, '2026-12-01 10:00:00.000')");
    Sql("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, DocType, QueryID, Memo) VALUES (971, 1, 500, 0, 'mine'), "
        "(971, 2, 500, 901, 'linked')");
    Sql("UPDATE OrnAccounts SET IBAN = 'BY00TAKE30120000055570933' WHERE AccBalance = 3012 AND AccClient = 555");
    // The document's link to the hidden query is refused, and kept.
    const std::string link = "SELECT QueryID FROM OrnCR_ReestrDoc WHERE ReestrID = 971 AND Num = 1";
    EXPECT_EQ(orn::db::kQueryNotFound,
              dbtest::Call(b, "OrnCR_ReestrDocUpdate",
                           {{"@ID", 0L}, {"@ReestrID", 971L}, {"@Num", 1L}, {"@QueryID", 901L}})
                  .rc);
    EXPECT_EQ("0", dbtest::Scalar(a, link.c_str()));
    const struct {
        const char* what;
        const char* proc;
        std::vector<dbtest::Param> in;
        std::vector<const char*> outs;
        size_t column; // of a row (or of the outputs, with outs) told to the administrator alone
    } reads[] = {
        {"the linked query's state", "OrnCR_ReestrDocSelect", {{"@ReestrID", 971L}, {"@DocumentID", 901L}}, {}, 7},
        {"the claims' state", "OrnSendClaimState", {{"@QueryID", 901L}}, {"@Status", "@Sent", "@Claimed"}, 0},
        {"the signatures' list", "OrnShowListSign", {{"@QueryID", 901L}}, {}, 3},
        {"the account by its numbers", "OrnAccountSelect",
         {{"@AccBalance", 3012L}, {"@AccClient", 555L}, {"@AccKey", 7L}, {"@IsBYB", 0L}}, {}, 4},
        {"the account's IBAN by its numbers", "OrnAccIBANSelectByAcc13",
         {{"@AccBalance", 3012L}, {"@AccClient", 555L}, {"@AccKey", 7L}}, {}, 0},
        {"the account by its IBAN", "OrnAccountSelectByIBAN",
         {{"@IBAN", std::string("BY00TAKE30120000055570933")}, {"@Currency", 0L}}, {}, 1},
    };
    for (const auto& r : reads) {
        const auto told = [&](MarvoSql& who) {
            const dbtest::Answer answer = dbtest::Call(who, r.proc, r.in, r.outs);
            const dbtest::Rows& rows = r.outs.empty() ? answer.rows : answer.outputs;
            if (answer.rc != orn::db::kOk || rows.empty() || rows[0].size() <= r.column) return std::string();
            return rows[0][r.column];
        };
        const std::string toAdmin = told(a), toB = told(b);
        EXPECT_NE("", toAdmin) << r.what;
        EXPECT_NE("-1", toAdmin) << r.what;
        EXPECT_TRUE(toB.empty() || toB == "-1") << r.what << ": " << toB;
    }
    // The IBAN correspondence lists his own account's row, not the taken one's.
    Sql("INSERT INTO OrnAccIBAN(IBAN, AccBalance, AccClient, AccKey, Curr, IsBYB) VALUES "
        "('BY00TAKE30120000055570933', 3012, 555, 7, 933, 1), ('BY00MINE30121234567890933', 3012, 12345678, 9, "
        "933, 1)");
    const auto ibans = [&](MarvoSql& who) {
        std::vector<std::string> listed;
        for (const auto& row : dbtest::Call(who, "OrnAccIBANSelect", {}).rows) listed.push_back(row[0]);
        return listed;
    };
    EXPECT_EQ((std::vector<std::string>{"BY00TAKE30120000055570933", "BY00MINE30121234567890933"}), ibans(a));
    EXPECT_EQ((std::vector<std::string>{"BY00MINE30121234567890933"}), ibans(b));
}

// Whether B lacks a declared term of a right on the query of that kind: he
// holds his two tasks alone (not the mail's), is no administrator, and of
// the administrator's queries his rights give him what each kind says.
bool Lacks(const orn::db::Right::Term& t, const Kind& k) {
    using orn::db::Right;
    switch (t.kind) {
    case Right::Kind::Everyone:
        return false;
    case Right::Kind::Task:
        return std::find(std::begin(kTasksOfB), std::end(kTasksOfB), t.task) == std::end(kTasksOfB);
    case Right::Kind::Query:
    case Right::Kind::RegisterQuery:
    case Right::Kind::TemplateQuery:
        if (k.own) return false;
        break;
    default:
        return true;
    }
    const std::string tag = k.tag;
    const bool listed = tag != "NOTSEEN" && tag != "TAKEN", read = listed && tag != "VIEWZERO";
    switch (t.rule) {
    case Right::Rule::Listed:
        return !listed;
    case Right::Rule::Read:
    case Right::Rule::ReadLive:
    case Right::Rule::ReadArchived:
        return !read;
    case Right::Rule::Changed:
        return !read || tag == "CHANGEZERO";
    case Right::Rule::TextWritten: // another's: never while signed, never without the change right
    case Right::Rule::Removed:     // another's: never
    case Right::Rule::None:
        return true;
    }
    return true;
}

// The value of an input named by a term of the declared right, naming the
// row of that kind: its query, its register, its template, the
// administrator's login and officer.
std::optional<dbtest::Param> TermInput(const orn::db::Right& right, const std::string& input, const Kind& k,
                                       const std::string& adminLogin) {
    using orn::db::Right;
    for (size_t i = 0; i < right.Count(); ++i) {
        const Right::Term& t = right[i];
        if (!t.input) continue;
        std::string names = orn::db::NormalName(t.input) + "/";
        for (size_t at; (at = names.find('/')) != std::string::npos; names.erase(0, at + 1)) {
            if (orn::db::NormalName(names.substr(0, at)) != input) continue;
            switch (t.kind) {
            case Right::Kind::RegisterQuery:
                return dbtest::Param(input.c_str(), k.reestr);
            case Right::Kind::TemplateQuery:
                return dbtest::Param(input.c_str(), k.templateId);
            case Right::Kind::OwnLogin:
                return dbtest::Param(input.c_str(), adminLogin);
            default:
                return dbtest::Param(input.c_str(), k.id);
            }
        }
    }
    return std::nullopt;
}

// The value of an input naming a row of the installation that is not a
// query's and that a right keeps from B: the rights message's error text,
// the office-wide bank settings, the office-wide account taken from him,
// another task's dictionary.
std::optional<dbtest::Param> HiddenRowInput(const std::string& input) {
    const char* name = input.c_str();
    if (input == "errno") return dbtest::Param(name, static_cast<long>(orn::db::kQueryNotAllowed));
    if (input == "analytictype") return dbtest::Param(name, 810L);
    if (input == "account") return dbtest::Param(name, std::string("3012000005557"));
    if (input == "task") return dbtest::Param(name, 32.02);
    return std::nullopt;
}

// The walk of the whole catalogue: each procedure, called by B without the
// right its registration declares (on each kind of the administrator's rows
// his rights hide where the right is a query's), is refused, gives nothing of
// those rows and leaves every table as it was.
TEST_P(ProcedureRights, EveryProcedureCalledWithoutItsDeclaredRightIsRefusedAndChangesNoTable) {
    const orn::db::Catalogue& catalogue = orn::db::Catalogue::Instance();
    const std::string adminLogin = inst->login();
    std::map<std::string, std::string> before = Tables();
    const std::string keptByAll = Kept();
    bool stale = false;
    std::set<std::string> refused, reachedByEveryone;
    for (const Procedure& p : ProbedProcedures(false)) {
        const orn::db::Right* right = catalogue.DeclaredRight(p.name);
        ASSERT_NE(nullptr, right) << p.name;
        for (const Kind& k : kKinds) {
            // He lacks the right when he lacks every term of one of its
            // groups.
            std::vector<bool> held(right->Groups(), false);
            for (size_t i = 0; i < right->Count(); ++i)
                if (!Lacks((*right)[i], k)) held[(*right)[i].group] = true;
            const bool lacks = std::find(held.begin(), held.end(), false) != held.end();
            // A procedure everyone may call is called on the same rows: it
            // gives nothing of those he may not read and leaves the
            // administrator's queries as his rights keep them.
            bool everyone = true;
            for (size_t i = 0; i < right->Count(); ++i)
                everyone = everyone && (*right)[i].kind == orn::db::Right::Kind::Everyone;
            if (!lacks && !everyone) continue;
            if (lacks && stale) before = Tables(), stale = false;
            std::vector<dbtest::Param> in;
            for (const std::string& input : p.inputs) {
                if (auto named = TermInput(*right, input, k, adminLogin))
                    in.push_back(*named);
                else if (auto row = HiddenRowInput(input))
                    in.push_back(*row);
                else if (input == "officer")
                    in.push_back({"officer", kAdmin});
                else
                    in.push_back(InputFor(input, k, 1, false));
            }
            const dbtest::Answer answer = dbtest::Call(b, p.name.c_str(), in);
            const std::string what = p.name + " (" + right->Text() + ") on the " + k.tag + " rows";
            if (lacks || !k.readable) {
                for (const dbtest::Rows* rows : {&answer.rows, &answer.outputs})
                    for (const auto& row : *rows)
                        for (const auto& cell : row)
                            for (const char* mark : kMarks)
                                EXPECT_EQ(std::string::npos, cell.find(std::string(mark) + k.tag))
                                    << what << " gives " << cell;
            }
            if (!lacks) {
                reachedByEveryone.insert(p.name);
                stale = true;
                if (Kept() != keptByAll) {
                    ADD_FAILURE() << what << " changed the administrator's queries";
                    Plant();
                }
                continue;
            }
            refused.insert(p.name);
            EXPECT_NE(orn::db::kOk, answer.rc) << what << " was not refused";
            const std::map<std::string, std::string> after = Tables();
            if (after != before) {
                for (const auto& [table, rows] : after)
                    if (before[table] != rows) ADD_FAILURE() << what << " changed " << table;
                Plant();
                before = Tables();
            }
        }
    }
    // B's own queries, one in each state and one archived: every procedure
    // that takes a query's ID, whatever its right, called on each. Without
    // the right it is refused and changes no table; with it, his query takes
    // only the steps the states' table gives its own user, and keeps what the
    // exchange alone writes; the administrator's rows stay as they were.
    PlantOwn();
    before = Tables();
    stale = false;
    const std::string kept = Kept();
    const auto& known = orn::db::states::Known();
    size_t ownCalls = 0;
    for (const Procedure& p : ProbedProcedures(false)) {
        const bool byQuery = std::any_of(p.inputs.begin(), p.inputs.end(), [](const std::string& input) {
            const auto named = kRightsInputs.find(input);
            return named != kRightsInputs.end() && named->second == Names::QueryId && input != "templateid";
        });
        if (!byQuery) continue;
        const orn::db::Right* right = catalogue.DeclaredRight(p.name);
        const bool asksState = std::find(p.inputs.begin(), p.inputs.end(), "status") != p.inputs.end();
        for (size_t i = 0; i <= known.size(); ++i) {
            const bool archived = i == known.size();
            const long id = archived ? kOwnArchived : OwnId(i);
            const int64_t state = archived ? 4 : known[i].code;
            const Kind own{"OWN", id, 10, 0, 3012, 12345678, 9, true, 0, true};
            std::vector<bool> held(right->Groups(), false);
            for (size_t t = 0; t < right->Count(); ++t)
                if (!Lacks((*right)[t], own)) held[(*right)[t].group] = true;
            const bool lacks = std::find(held.begin(), held.end(), false) != held.end();
            for (int filler : {1, 0}) {
                if (filler == 0 && !asksState) continue;
                std::vector<dbtest::Param> in;
                for (const std::string& input : p.inputs) {
                    if (auto row = HiddenRowInput(input); row && lacks)
                        in.push_back(*row);
                    else
                        in.push_back(InputFor(input, own, filler, false));
                }
                const std::vector<std::string> header = OwnHeader(id, archived);
                // What a call he has the right to wrote is his; a refused
                // call is compared with the tables as they stand.
                if (lacks && stale) before = Tables(), stale = false;
                const dbtest::Answer answer = dbtest::Call(b, p.name.c_str(), in);
                ++ownCalls;
                const std::string what = p.name + " (" + right->Text() + ") on his own query in " +
                                         std::to_string(state) + (archived ? " (archived)" : "") +
                                         ", filler " + std::to_string(filler) + ", answer " +
                                         std::to_string(answer.rc);
                bool replant = false;
                if (lacks) {
                    EXPECT_NE(orn::db::kOk, answer.rc) << what << " was not refused";
                    const std::map<std::string, std::string> after = Tables();
                    for (const auto& [table, rows] : after)
                        if (before[table] != rows)
                            ADD_FAILURE() << what << " changed " << table, replant = true;
                } else {
                    stale = true;
                    std::vector<std::string> now = OwnHeader(id, false);
                    if (now.empty()) now = OwnHeader(id, true);
                    if (!now.empty() && now != header) {
                        replant = true;
                        const int64_t to = std::atol(now[0].c_str());
                        orn::db::states::Facts facts;
                        facts.sent = Sent(state);
                        facts.own = true;
                        EXPECT_TRUE(
                            orn::db::states::StepAllowed(orn::db::states::Writer::User, state, to, facts))
                            << what << " moved it to " << to;
                        EXPECT_EQ(std::vector<std::string>(header.begin() + 1, header.end()),
                                  std::vector<std::string>(now.begin() + 1, now.end()))
                            << what << " wrote what the exchange alone writes";
                    } else if (now.empty()) {
                        replant = true;
                    }
                    if (Kept() != kept) {
                        ADD_FAILURE() << what << " changed the administrator's queries";
                        Plant();
                    }
                }
                if (replant) PlantOwn(), stale = true;
            }
        }
    }
    EXPECT_LT(0u, ownCalls);

    // The walk reached the procedures of each kind of right.
    for (const char* known : {"errorsinsert",
                              "errorsupdate",
                              "errorsdelete",
                              "msginsert",
                              "msginsertrows",
                              "inserttaxinspectscodes",
                              "treasuryclienttypeins",
                              "wendalor_ins",
                              "xerivaneinsert",
                              "ornaccountsinsert",
                              "ornaccountsupdate",
                              "ornaccibandelete",
                              "orncr_reestrupdate",
                              "orncr_reestrdocparamslist",
                              "orncr_reestrdocparamsremoveall",
                              "orntemplatedel",
                              "ornreestrdelete",
                              "ornreestrinsert",
                              "passworddaysupdate",
                              "passportsetqueryid",
                              "ornquerytypesparamdelete",
                              "analtypesinsert",
                              "ornfileinsert",
                              "ornqueryselect",
                              "orndeletesign",
                              "ornqueryupdate",
                              "passportbankdataapply"})
        EXPECT_TRUE(refused.count(known)) << known;
    for (const char* known : {"ornqueryheaderinsert", "checkinputparam", "ornsuok_certs_insert"})
        EXPECT_TRUE(reachedByEveryone.count(known)) << known;
    // His own task's dictionary is not among them.
    EXPECT_FALSE(refused.count("insertbudgetpaycodes"));
}

INSTANTIATE_TEST_SUITE_P(Logins, ProcedureRights, ::testing::Values(Logins::Program, Logins::Own),
                         [](const ::testing::TestParamInfo<Logins>& info) {
                             return info.param == Logins::Program ? "ProgramLogins" : "OwnLogins";
                         });

} // namespace
