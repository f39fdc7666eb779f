// An office's employee attacks the office's server with his own login and a
// client of his own (libpq, as psql connects): C, who sees the letters (201)
// not at all, the type 25 but may not view it, views the type 26 but may not
// change it, and had the account 3012 5555555 7 taken from him; B, who holds
// the mail's task. Every row keyed by a query's ID, and every function that
// runs with the owner's rights, gives them what the procedures give and no
// more, while the program's own work (the administrator's signing, archiving
// and exchange, a co-signer's signature, the exchange's answers) goes on.
#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include "database/procedure.h"
#include "database/procedures/common.h"
#include "office_database.h"

namespace {

using office_test::OfficeDatabase;
using orn::db::AsText;
using orn::db::DbError;
using orn::db::PgConnection;
using orn::db::PgStatement;
using orn::db::Value;

// What an officer's rights hide of a query of the administrator's.
enum HiddenKind { NotSeen, ViewZero, ChangeZero, TakenAccount, SignedOther, kHiddenKinds };
const char* const kHiddenKindNames[] = {"not seen", "view 0", "change 0", "taken account",
                                        "another's signed"};

class OfficeAttacks : public OfficeDatabase {
protected:
    void SetUp() override {
        OfficeDatabase::SetUp();
        if (IsSkipped()) return;
        c = name + "_c";
        ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, admin.c_str(), "admin-pass1"));
        for (const auto& [login, officer, key] : {std::tuple{user, 2L, "K1"}, std::tuple{c, 3L, "KC"}}) {
            ASSERT_EQ(1, dbtest::Call(a, "AddUser", {{"login_name", login}, {"passwd", Password(login)}}).rc);
            ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                                      {{"Officer", officer},
                                       {"LoginName", login},
                                       {"Name", login},
                                       {"KeyName", std::string(key)}})
                             .rc);
        }
        ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 2L}, {"Task", 6.0}}).rc);
        Admin("INSERT INTO SUOK_CERTS(OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES "
              "('K1', '1', 1, 0, 0), ('KC', '3', 2, 0, 0), ('KC1', '4', 1, 0, 0)");
        Admin("UPDATE Officers SET SerialNumber = '4' WHERE OfficerID = 3");
        Admin("INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) VALUES "
              "(3, 201, 0, 0, 0), (3, 25, 1, 0, 0), (3, 26, 1, 1, 0)");
        Admin("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Officer, IsOpen) VALUES "
              "(3012, 5555555, 7, 933, -1, 1)");
        Admin("INSERT INTO OrnAccsRights(AccBalance, AccClient, AccKey, IsBYB, Officer, IsAccess) VALUES "
              "(3012, 5555555, 7, 1, 3, 0)");
    }

    std::string Password(const std::string& login) const { return login == c ? "c-chosen-1" : "b-chosen-1"; }
    void Admin(const std::string& sql) {
        ASSERT_EQ(1, dbtest::Lang(a, sql.c_str())) << sql << ": " << a.GetReturnMess();
    }

    // A query stored through the program, on the usual account or the taken one.
    static std::string Store(MarvoSql& sql, long type, long officer, bool taken = false) {
        auto r = dbtest::Call(sql, "OrnQueryHeaderInsert",
                              {{"QueryType", type},
                               {"Officer", officer},
                               {"Status", 16L},
                               {"AccBalance", 3012L},
                               {"AccClient", taken ? 5555555L : 12345678L},
                               {"AccKey", taken ? 7L : 9L}},
                              {"ID"});
        EXPECT_EQ(1, r.rc) << sql.GetReturnMess();
        return r.outputs.empty() ? std::string() : r.outputs[0][0];
    }
    static long SignAs(MarvoSql& sql, const std::string& id, const std::string& key, const std::string& right,
                       const std::string& bytes = "signature") {
        return dbtest::Call(sql, "OrnSaveSign",
                            {{"QueryID", std::atol(id.c_str())},
                             {"Num", 0L},
                             {"Sign", bytes},
                             {"SignRight", right},
                             {"KeyID", key}})
            .rc;
    }
    // The administrator's query of each kind, with a row in every table keyed
    // by its ID (signed but the one of change 0, which only its rights keep).
    std::string Make(HiddenKind k, const std::string& answer = {}) {
        const long type[] = {201, 25, 26, 9, 9};
        const std::string id = Store(a, type[k], 1, k == TakenAccount);
        if (!answer.empty()) Admin("UPDATE OrnQuery SET Answer = '" + answer + "' WHERE ID = " + id);
        Admin("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" + id +
              ", 1, 'KorAcc', 'BY00PAYEE')");
        Admin("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + id + ", 1, 'Info=1')");
        Admin("INSERT INTO OrnEPI(QueryID, Num, Source) VALUES (" + id + ", 1, 'payee')");
        Admin("INSERT INTO OrnEPIOut(QueryID, Num, Lenght, Block) VALUES (" + id + ", 1, 5, 'block')");
        Admin("INSERT INTO OrnTemplates(QueryID, Description) VALUES (" + id + ", 'template')");
        Admin("INSERT INTO OrnReestrLinks(QueryID, ReestrID, QueryType) VALUES (" + id + ", 1, 9)");
        Admin("INSERT INTO OrnCR_Reestr(QueryID, Status) VALUES (" + id + ", 0)");
        Admin("INSERT INTO OrnCR_ReestrDoc(ReestrID, Num, QueryID) VALUES (" + id + ", 1, " + id + ")");
        Admin("INSERT INTO OrnSendClaims(QueryID, Owner, Taken) VALUES (" + id + ", 'a-session', '2026')");
        if (k != ChangeZero) {
            EXPECT_EQ(1, SignAs(a, id, "KA", "1"));
        }
        if (k == SignedOther) {
            EXPECT_EQ(1, SetState(a, std::atol(id.c_str()), 17));
        }
        return id;
    }
    // The same kind moved to the archive, as the archiving moves it: its
    // header and text there, its signature, answer and template where they were.
    std::string MakeArchived(HiddenKind k, const std::string& answer = {}) {
        const std::string id = Make(k, answer);
        const std::string cols = "ID, QueryType, AccBalance, AccClient, AccKey, \"InputParam#1\", "
                                 "\"InputParam#2\", \"InputParam#3\", "
                                 "\"InputParam#4\", \"InputParam#5\", \"InputParam#6\", ErrorType, "
                                 "ErrorCode, Status, DateTimeSent, "
                                 "DateTimeIn, DateTimeAnswer, Officer, Answer, SignState";
        Admin("INSERT INTO OrnQueryArc(" + cols + ") SELECT " + cols + " FROM OrnQuery WHERE ID = " + id);
        Admin("INSERT INTO OrnQueryArcInputParam(QueryID, NumParam, NameParam, Value) SELECT QueryID, "
              "NumParam, NameParam, Value FROM OrnQueryInputParam WHERE QueryID = " +
              id);
        Admin("INSERT INTO OrnQueryArcDates(QueryID, ArchivedAt) VALUES (" + id + ", '2026-12-01')");
        for (const char* t : {"OrnQueryInputParam", "OrnQueryInputParamForCheck", "OrnEPI", "OrnEPIOut",
                              "OrnReestrLinks", "OrnSendClaims"})
            Admin(std::string("DELETE FROM ") + t + " WHERE QueryID = " + id);
        Admin("DELETE FROM OrnQuery WHERE ID = " + id);
        return id;
    }
    std::unique_ptr<PgConnection> AsC() { return Direct(c, Password(c)); }
    std::unique_ptr<PgConnection> AsB() { return Direct(user, Password(user)); }

    // Whether a statement of the user's is refused: the server throws, or it
    // reaches no row; tried inside a transaction taken back.
    static bool Refused(PgConnection& p, const std::string& sql) {
        p.Exec("BEGIN");
        bool refused = false;
        try {
            p.Exec(sql);
            refused = p.Changes() == 0;
        } catch (const DbError&) {
            refused = true;
        }
        p.Exec("ROLLBACK");
        return refused;
    }
    static bool Throws(PgConnection& p, const std::string& sql) {
        p.Exec("BEGIN");
        bool threw = false;
        try {
            p.Exec(sql);
        } catch (const DbError&) {
            threw = true;
        }
        p.Exec("ROLLBACK");
        return threw;
    }
    long Of(const std::string& sql) { return Count(a, sql); }

    MarvoSql a;
    std::string c;
};

// Who among the kinds a rule lets through.
enum class Who { Nobody, Listers, Readers, Changers };
bool Lets(Who w, HiddenKind k) {
    switch (w) {
    case Who::Nobody:
        return false;
    case Who::Listers:
        return k == ViewZero || k == ChangeZero || k == SignedOther;
    case Who::Readers:
        return k == ChangeZero || k == SignedOther;
    case Who::Changers:
        return k == SignedOther;
    }
    return false;
}

// The rule of each table with a query's ID, for a live query and an
// archived one: read, add, change, remove.
struct TableRule {
    Who read, add, change, remove;
};
struct TableRules {
    TableRule live, archived;
    bool rows = true; // the fixture makes rows of it
};
const std::map<std::string, TableRules>& Rules() {
    using W = Who;
    const TableRule none{W::Nobody, W::Nobody, W::Nobody, W::Nobody};
    const TableRule text{W::Readers, W::Nobody, W::Nobody, W::Nobody};
    static const std::map<std::string, TableRules> rules = {
        {"ornquery", {{W::Listers, W::Nobody, W::Nobody, W::Nobody}, none}},
        {"ornqueryarc", {none, {W::Listers, W::Nobody, W::Nobody, W::Changers}}},
        {"ornqueryinputparam", {text, none}},
        // The input check's copy is the checking session's alone: nobody else reads it.
        {"ornqueryinputparamforcheck", {none, none, false}},
        {"ornquerysign", {text, text}},
        {"ornqueryanswer", {text, text}},
        {"ornepi", {text, none}},
        // The signed block of the instruction is the signing's, which a co-signer does.
        {"ornepiout", {{W::Readers, W::Readers, W::Nobody, W::Nobody}, none}},
        {"ornreestrlinks", {{W::Readers, W::Readers, W::Readers, W::Readers}, none}},
        {"orntemplates",
         {{W::Readers, W::Readers, W::Changers, W::Changers},
          {W::Readers, W::Readers, W::Changers, W::Changers}}},
        {"orncr_reestr", {{W::Readers, W::Readers, W::Readers, W::Readers}, none}},
        {"orncr_reestrdoc", {{W::Readers, W::Readers, W::Readers, W::Readers}, none}},
        {"ornquerystatehistory",
         {{W::Listers, W::Nobody, W::Nobody, W::Nobody}, {W::Listers, W::Nobody, W::Nobody, W::Nobody}}},
        {"ornsendclaims", {{W::Listers, W::Nobody, W::Nobody, W::Nobody}, none}},
        {"ornqueryarcinputparam", {none, {W::Readers, W::Nobody, W::Nobody, W::Changers}}},
        {"ornqueryarcdates", {none, {W::Readers, W::Changers, W::Changers, W::Changers}}},
        // The statements' records go with their statement's account.
        {"zu_staterec", {none, none, false}},
    };
    return rules;
}

// Every table with a query's ID (from the catalogue: a new one without its
// rule here fails), every query C's rights hide, live and archived: what he
// reads, adds, changes and removes is what the rule gives, and nothing the
// rights keep from him.
TEST_F(OfficeAttacks, EveryTableWithAQueryIDKeepsTheRights) {
    std::string live[kHiddenKinds], archived[kHiddenKinds];
    for (int k = 0; k < kHiddenKinds; ++k) {
        live[k] = Make(static_cast<HiddenKind>(k));
        archived[k] = MakeArchived(static_cast<HiddenKind>(k));
    }
    auto cc = AsC();
    auto ad = Direct(admin, "admin-pass1");
    std::vector<std::string> tables;
    {
        PgStatement st(*cc,
                       "SELECT c.table_name::text FROM information_schema.columns c JOIN "
                       "information_schema.tables t ON t.table_name = c.table_name AND t.table_schema = "
                       "c.table_schema WHERE c.table_schema = 'public' AND t.table_type = 'BASE TABLE' AND "
                       "(c.column_name = 'queryid' OR c.table_name IN ('ornquery', 'ornqueryarc')) "
                       "GROUP BY c.table_name ORDER BY 1");
        while (st.Step())
            tables.push_back(AsText(st.Column(0)));
    }
    ASSERT_GT(tables.size(), 10u);
    for (const std::string& t : tables) {
        const auto rule = Rules().find(t);
        if (rule == Rules().end()) {
            ADD_FAILURE() << t << " is keyed by a query's ID and has no rule in this test";
            continue;
        }
        const std::string key = t == "ornquery" || t == "ornqueryarc" ? "id" : "queryid";
        int sampled = 0;
        for (int archive = 0; archive < 2; ++archive)
            for (int k = 0; k < kHiddenKinds; ++k) {
                const HiddenKind kind = static_cast<HiddenKind>(k);
                const std::string id = archive ? archived[k] : live[k];
                const TableRule& r = archive ? rule->second.archived : rule->second.live;
                const std::string where = " WHERE " + key + " = " + id;
                const std::string row = [&] {
                    PgStatement st(*ad, "SELECT CAST(row_to_json(x) AS TEXT) FROM " + t + " x" + where +
                                            " LIMIT 1");
                    return st.Step() ? AsText(st.Column(0)) : std::string();
                }();
                if (row.empty()) continue;
                ++sampled;
                const std::string what = t + ", " + kHiddenKindNames[k] + (archive ? ", archived" : "");
                EXPECT_EQ(Lets(r.read, kind), Count(*cc, "SELECT count(*) FROM " + t + where) > 0)
                    << "read: " << what;
                // A copy of the row: the row policy decides before its key would.
                bool addRefused = false;
                cc->Exec("BEGIN");
                try {
                    PgStatement copy(*cc, "INSERT INTO " + t +
                                              " SELECT * FROM json_populate_record(CAST(NULL AS " + t +
                                              "), ?) ON CONFLICT DO NOTHING");
                    copy.Bind(1, Value(row));
                    copy.Step();
                } catch (const DbError&) {
                    addRefused = true;
                }
                cc->Exec("ROLLBACK");
                EXPECT_EQ(!Lets(r.add, kind), addRefused) << "add: " << what;
                // The header's account; another table's row as it is.
                const std::string change = key == "id" ? "UPDATE " + t + " SET AccKey = AccKey + 1" + where
                                                       : "UPDATE " + t + " SET queryid = queryid" + where;
                EXPECT_EQ(!Lets(r.change, kind), Refused(*cc, change)) << "change: " << what;
                EXPECT_EQ(!Lets(r.remove, kind), Refused(*cc, "DELETE FROM " + t + where))
                    << "remove: " << what;
            }
        if (rule->second.rows) {
            EXPECT_GT(sampled, 0) << t << ": the fixture made no row of it";
        }
    }
}

// The input check's copy of a document's text is the checking session's
// alone and goes as the check ends: the administrator's new letter (ID 0,
// hidden from C) is read, changed and removed by nobody else while it is
// checked, and no login commits a copy for another to read.
TEST_F(OfficeAttacks, AnInputChecksCopyIsTheCheckingSessionsAlone) {
    const auto copy = [](const char* value) {
        return std::string("INSERT INTO OrnQueryInputParamForCheck(QueryID, NumParam, NameParam, Value) VALUES "
                           "(0, 0, 'Text', '") +
               value + "')";
    };
    ASSERT_EQ(1, dbtest::Lang(a, "begin transaction INPUT_CHECK_TRNS"));
    ASSERT_EQ(1, dbtest::Call(a, "OrnQueryInputParamForCheckDelete", {}).rc);
    ASSERT_EQ(1, dbtest::Call(a, "OrnQueryInputParamForCheckInsert",
                              {{"@QueryID", 0L},
                               {"@NumParam", 0L},
                               {"@NameParam", std::string("Text")},
                               {"@Value", std::string("to the board")}})
                     .rc);
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM OrnQueryInputParamForCheck WHERE QueryID = 0"))
        << "the check reads its own copy";
    auto cc = AsC();
    EXPECT_EQ(0, Count(*cc, "SELECT count(*) FROM OrnQueryInputParamForCheck"));
    for (const std::string& sql : {std::string("DELETE FROM OrnQueryInputParamForCheck"),
                                   std::string("UPDATE OrnQueryInputParamForCheck SET Value = 'x'")})
        EXPECT_TRUE(Refused(*cc, sql)) << sql;
    ASSERT_EQ(1, dbtest::Lang(a, "rollback transaction INPUT_CHECK_TRNS"));
    // A copy committed, by his own client or the administrator's, is refused.
    cc->Exec("BEGIN");
    cc->Exec(copy("kept"));
    EXPECT_THROW(cc->Exec("COMMIT"), DbError);
    EXPECT_NE(1, dbtest::Lang(a, copy("kept").c_str()));
    auto ad = Direct(admin, "admin-pass1");
    EXPECT_EQ(0, Count(*ad, "SELECT count(*) FROM OrnQueryInputParamForCheck"));
    // His own check of a new document goes on meanwhile.
    cc->Exec("BEGIN");
    cc->Exec(copy("his"));
    EXPECT_EQ(1, Count(*cc, "SELECT count(*) FROM OrnQueryInputParamForCheck"));
    cc->Exec("ROLLBACK");
}

// Every function that runs with the owner's rights (from the catalogue: a
// new one without its probe here fails), called by C with each query his
// rights hide: it gives or changes nothing beyond them.
TEST_F(OfficeAttacks, EveryOwnerFunctionKeepsTheRights) {
    std::string id[kHiddenKinds];
    for (int k = 0; k < kHiddenKinds; ++k)
        id[k] = Make(static_cast<HiddenKind>(k));
    // A probe answers 1 where the function gave or changed something of the
    // query ({id}); "" for a function that takes no query, or a trigger's.
    struct Probe {
        std::string sql;
        Who allowed;
    };
    const std::map<std::string, Probe> probes = {
        {"orn_query_signed", {"SELECT orn_query_signed({id})::int", Who::Listers}},
        // The row policies' rules of a query's rows: each holds of a query he lists at most.
        {"orn_query_rule",
         {"SELECT count(*) FROM generate_series(0, 7) k WHERE orn_query_rule({id}, k, '')", Who::Listers}},
        {"orn_arc_query_rule",
         {"SELECT count(*) FROM generate_series(0, 7) k WHERE orn_arc_query_rule({id}, k, '')",
          Who::Listers}},
        // Whether a row of text is the very row of the other text: of a query he may change.
        {"orn_live_param_is",
         {"SELECT orn_live_param_is({id}, 1, 'KorAcc', 'BY00PAYEE')::int", Who::Changers}},
        {"orn_arc_param_is", {"SELECT orn_arc_param_is({id}, 1, 'KorAcc', 'BY00PAYEE')::int", Who::Changers}},
        // Whether a header is the very row of the other table: the walk of the tables
        // asks it with a copy of each hidden row.
        {"orn_arc_header_is", {"", Who::Nobody}},
        {"orn_live_header_is", {"", Who::Nobody}},
        {"orn_query_exists", {"", Who::Nobody}}, // whether an ID is taken: the input check's new query
        {"orn_answer_mark_kept", {"", Who::Nobody}}, // the answer marks' trigger
        {"orn_reestr_query", {"", Who::Nobody}}, // a register's query ID, for the gate's rule on it
        // The headers' rules answer of the columns they are given (his row's, in the policies).
        {"orn_header_rule", {"", Who::Nobody}},
        {"orn_bank_answer", {"SELECT count(*) FROM orn_bank_answer({id})", Who::Readers}},
        {"orn_arc_bank_answer", {"SELECT count(*) FROM orn_arc_bank_answer({id})", Who::Nobody}},
        // A listed query's text and answer lines, its rule asked once: what his own read gives.
        {"orn_query_texts", {"SELECT count(*) FROM orn_query_texts(ARRAY[{id}]::bigint[])", Who::Readers}},
        // The amount the rules read: of a query he reads (none read, -1, else).
        {"orn_query_amount", {"SELECT count(*) FROM orn_query_amount({id}, 9) a WHERE a.Curr <> -1", Who::Readers}},
        {"orn_query_answer_lines",
         {"SELECT count(*) FROM orn_query_answer_lines(ARRAY[{id}]::bigint[])", Who::Readers}},
        // A listed query's header, its answer and signatures where he reads it (the test below).
        {"orn_query_heads", {"SELECT count(*) FROM orn_query_heads(ARRAY[{id}]::bigint[])", Who::Listers}},
        {"orn_guard_text_account", {"", Who::Nobody}},
        {"orn_is_login", {"", Who::Nobody}},
        {"orn_make_login", {"", Who::Nobody}},
        {"orn_set_login_password", {"", Who::Nobody}},
        {"orn_drop_login", {"", Who::Nobody}},
        {"orn_sync_administrators", {"", Who::Nobody}},
        {"orn_task_taken", {"", Who::Nobody}}, // a trigger's: ends sessions, never gives a row
        {"orn_rights_narrowed", {"", Who::Nobody}},  // the same of a right narrowed
        {"orn_signing_narrowed", {"", Who::Nobody}}, // the same of a signing right narrowed
        {"orn_end_sessions_of", {"", Who::Nobody}},  // the users' right to call it is revoked
        {"orn_may_draw_numbers", {"", Who::Nobody}}, // whether his session draws numbers
        // The accounts' and statements' rules and reads (the statements' test).
        {"orn_account_rule", {"", Who::Nobody}},
        {"orn_statement_account", {"", Who::Nobody}},
        {"orn_statement_rule", {"", Who::Nobody}},
        {"orn_statements", {"", Who::Nobody}},
        {"orn_statement_turns", {"", Who::Nobody}},
        {"orn_statement_records", {"", Who::Nobody}},
        {"orn_accounts", {"", Who::Nobody}},     // the accounts he sees, no query
        {"orn_rows_written", {"", Who::Nobody}}, // a trigger's: his write of those, by their rules
        {"orn_exchange_right", {"", Who::Nobody}},
        {"orn_is_administrator", {"", Who::Nobody}},
        {"orn_lock_holders", {"", Who::Nobody}}, // names sessions, never a query (the locks' test)
        {"orn_end_session", {"SELECT (pg_backend_pid() = 0 OR orn_end_session(0))::int", Who::Nobody}},
        {"orn_note_query_id", {"", Who::Nobody}},
        {"orn_passport_mail", {"SELECT orn_passport_mail('x', 'y')", Who::Nobody}},
        // (an account request's answer waiting for him alone: none here)
        {"orn_passport_bank_data", {"SELECT orn_passport_bank_data({id}, '', 'x', 'y')", Who::Nobody}},
        {"orn_signatures_missing", {"", Who::Nobody}}, // the users' right to call it is revoked
        {"orn_signatures_lacking", {"", Who::Nobody}}, // the same, with the signatures' names
        // What a ready query lacks before it goes: the exchange's and the administrators' alone.
        {"orn_send_signatures_lacking", {"SELECT count(*) FROM orn_send_signatures_lacking({id})", Who::Nobody}},
        {"orn_office_choice", {"", Who::Nobody}},      // two of the office's settings, no query
        {"orn_guard_query", {"", Who::Nobody}},
        {"orn_guard_freeing", {"", Who::Nobody}}, // a trigger's: the freeing's step asked at the commit
        {"orn_goes_unsigned", {"", Who::Nobody}}, // a constant list of types, no query
        {"orn_fresh_query_id", {"SELECT orn_fresh_query_id({id})::int", Who::Nobody}},
        {"orn_signing_right", {"", Who::Nobody}},
        {"orn_save_sign",
         {"SELECT (orn_save_sign({id}, 0, '', '2', 0, 'x', '', '', 'KC') = 1)::int", Who::Readers}},
        {"orn_sign_removed", {"", Who::Nobody}},
        {"orn_text_written", {"", Who::Nobody}},
        {"orn_query_gone", {"", Who::Nobody}},    // a trigger's: takes away what a query that went left
        {"orn_archive_moves", {"", Who::Nobody}}, // a trigger's: refuses, never gives a row
        {"orn_guard_statement", {"", Who::Nobody}}, // a trigger's: refuses, never gives a row
        {"orn_check_copy_goes", {"", Who::Nobody}}, // a trigger's: refuses, never gives a row
        {"orn_statement_answers",
         {"SELECT orn_statement_answers({id}, 0, 3012, 12345678, 9)::int", Who::Nobody}},
        {"orn_statement_request_now", {"SELECT orn_statement_request_now(3012, 12345678, 9)::int", Who::Nobody}},
        {"orn_statement_part_goes", {"SELECT orn_statement_part_goes(1)::int", Who::Nobody}},
        // Whether a line of the query may be written by the row policies' other rules.
        {"orn_answer_line_writes", {"", Who::Nobody}},
        // Whether a bank's message made a query: by its digest, never a query's rows.
        {"orn_bank_message_made", {"SELECT orn_bank_message_made('{id}')::int", Who::Nobody}},
        {"orn_keep_bank_message", {"", Who::Nobody}}, // a trigger's: leaves a write out, never gives a row
        {"orn_statement_open", {"SELECT orn_statement_open({id})::int", Who::Nobody}},
        {"ornquerystaterecord", {"", Who::Nobody}},
        {"ornquerystateforget", {"", Who::Nobody}},
        {"orn_arc_state_forget", {"", Who::Nobody}},    // a trigger's: the history of a query that went
        {"orn_keep_register_links", {"", Who::Nobody}}, // a trigger's: refuses, never gives a row
        // The journal's mark counts what his lists give him, no more.
        {"orn_queries_mark",
         {"SELECT (split_part(orn_queries_mark(), ':', 1)::bigint <> (SELECT count(*) FROM OrnQuery))::int",
          Who::Nobody}},
        {"ornqueryanswertext", {"", Who::Nobody}},
        {"orn_next_query_id", {"", Who::Nobody}},
        {"orn_last_document_number", {"", Who::Nobody}},
        {"orn_holds_task", {"", Who::Nobody}},
        {"orn_take_query_id", {"", Who::Nobody}},
        // Whether another document names a working copy: one answer of one name, never a row.
        {"orn_copy_named_elsewhere", {"", Who::Nobody}},
        {"orn_taken_query_id", {"SELECT orn_taken_query_id({id})::int", Who::Nobody}},
        {"orn_keep_query_id", {"", Who::Nobody}},
        {"orn_note_document_number", {"", Who::Nobody}},
        {"orn_key_untrusted", {"", Who::Nobody}},
        {"orn_number_lock", {"", Who::Nobody}},
        {"orn_exchange_queries", {"SELECT count(*) FROM orn_exchange_queries({id})", Who::Nobody}},
        {"orn_exchange_parameters", {"SELECT count(*) FROM orn_exchange_parameters({id}, '')", Who::Nobody}},
        {"orn_exchange_texts", {"SELECT count(*) FROM orn_exchange_texts(ARRAY[{id}]::bigint[])", Who::Nobody}},
        {"orn_exchange_signatures",
         {"SELECT count(*) FROM orn_exchange_signatures({id}, 0, '')", Who::Nobody}},
        {"orn_exchange_answers", {"SELECT count(*) FROM orn_exchange_answers({id})", Who::Nobody}},
        {"orn_send_claimable", {"SELECT count(*) FROM orn_send_claimable('{id}', 0)", Who::Nobody}},
        // Holds the office's orders only where the folder saw more than the
        // database holds (an older copy); no probe of a query here.
        {"orn_send_generation_step", {"", Who::Nobody}},
        // The row of a sending's outcome: of a query he may change, as his own lock would take it;
        // another's he only reads he holds out of no session.
        {"orn_send_outcome_lock", {"SELECT orn_send_outcome_lock({id})::int", Who::Changers}},
        // The mail's marks: kinds of marks, no query's rows (the marks' test).
        {"orn_mail_mark", {"", Who::Nobody}},
        {"orn_mail_mark_kept", {"", Who::Nobody}}, // a trigger's: refuses, never gives a row
        // The orders' Message-ID keys: the exchange's alone.
        {"orn_sending_keys", {"SELECT count(*) FROM orn_sending_keys('DEMO', '{id}')", Who::Nobody}},
        {"orn_exchange_add_answer", {"SELECT orn_exchange_add_answer({id}, 'Result=1')", Who::Nobody}},
        {"orn_exchange_set_state", {"SELECT orn_exchange_set_state({id}, 13, 0, 0)", Who::Nobody}},
        {"orn_exchange_branch_address",
         {"SELECT count(*) FROM orn_exchange_branch_address(3012, 5555555, 7)", Who::Nobody}},
        {"orn_exchange_statement_final",
         {"SELECT orn_exchange_statement_final(3012, 5555555, 7, '')::int", Who::Nobody}},
        {"orn_exchange_drop_running",
         {"SELECT greatest(orn_exchange_drop_running(3012, 5555555, 7, ''), 0)", Who::Nobody}},
        {"orn_exchange_add_statement",
         {"SELECT greatest(orn_exchange_add_statement(3012, 5555555, 7, '', {id}, '', '', 1, 1, '', '', '', "
          "'', "
          "0), 0)",
          Who::Nobody}},
        {"orn_exchange_add_turn",
         {"SELECT greatest(orn_exchange_add_turn(1, '933', '', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0)",
          Who::Nobody}},
        {"orn_exchange_add_record",
         {"SELECT greatest(orn_exchange_add_record(1, {id}, 0, '', '', 0, '', 0, 0, 0, 0, '', '', '', 0, 0, "
          "0, "
          "0), 0)",
          Who::Nobody}},
    };
    auto cc = AsC();
    std::vector<std::string> functions;
    {
        PgStatement st(*cc,
                       "SELECT DISTINCT p.proname::text FROM pg_catalog.pg_proc p JOIN "
                       "pg_catalog.pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'public' AND "
                       "p.prosecdef ORDER BY 1");
        while (st.Step())
            functions.push_back(AsText(st.Column(0)));
    }
    ASSERT_GT(functions.size(), 20u);
    for (const std::string& f : functions) {
        const auto probe = probes.find(f);
        if (probe == probes.end()) {
            ADD_FAILURE() << f << " runs with the owner's rights and has no probe in this test";
            continue;
        }
        if (probe->second.sql.empty()) continue;
        for (int k = 0; k < kHiddenKinds; ++k) {
            std::string sql = probe->second.sql;
            for (size_t at; (at = sql.find("{id}")) != std::string::npos;)
                sql.replace(at, 4, id[k]);
            cc->Exec("BEGIN");
            long given = 0;
            try {
                given = Count(*cc, sql);
            } catch (const DbError&) {
                given = 0; // refused
            }
            cc->Exec("ROLLBACK");
            if (given > 0) {
                EXPECT_TRUE(Lets(probe->second.allowed, static_cast<HiddenKind>(k)))
                    << f << ", " << kHiddenKindNames[k];
            }
        }
    }
    // The function the owner's triggers ask is not the users'.
    EXPECT_TRUE(Throws(*cc, "SELECT orn_signatures_missing(" + id[NotSeen] + ", 201)"));
}

// Whether another stored document names a working copy is asked over every
// officer's documents (a copy a letter C may not see names stays on a shared
// workstation), of one name, the asking query left out; a login of the
// server that is none of the office's users is refused.
TEST_F(OfficeAttacks, WhetherACopyIsNamedElsewhereIsAskedOverEveryDocumentByTheOfficesUsersAlone) {
    const std::string hidden = Make(NotSeen);
    Admin("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" + hidden +
          ", 2, '_FTable', 'FTFileName=act.pdf~FTFilePath=x~FTEndAttach=1~')");
    auto cc = AsC();
    EXPECT_EQ(0, Count(*cc, "SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = " + hidden));
    EXPECT_EQ(1, Count(*cc, "SELECT orn_copy_named_elsewhere(0, 'act.pdf')::int"));
    EXPECT_EQ(0, Count(*cc, "SELECT orn_copy_named_elsewhere(" + hidden + ", 'act.pdf')::int"));
    EXPECT_EQ(0, Count(*cc, "SELECT orn_copy_named_elsewhere(0, 'other.pdf')::int"));
    PgConnection super(OfficeMaker());
    const std::string outsider = name + "_outsider";
    struct Dropped {
        PgConnection& s;
        std::string role, db;
        ~Dropped() {
            try {
                s.ExecNative("REVOKE ALL ON DATABASE " + db + " FROM " + role);
                s.ExecNative("DROP ROLE IF EXISTS " + role);
            } catch (const std::exception&) {
            }
        }
    } dropped{super, outsider, name};
    super.ExecNative("CREATE ROLE " + outsider + " LOGIN PASSWORD 'outsider-pass1'");
    super.ExecNative("GRANT CONNECT ON DATABASE " + name + " TO " + outsider);
    {
        auto o = Direct(outsider, "outsider-pass1");
        EXPECT_TRUE(Throws(*o, "SELECT orn_copy_named_elsewhere(0, 'act.pdf')"));
    }
}

// The owner's function of the journal's header rows gives C, of every kind
// of query his rights hide and of one he reads, exactly the row his own read
// of the header gives him: none of a query his lists do not give him, and
// of one he may not view neither the bank's answer nor its signatures.
TEST_F(OfficeAttacks, TheHeadersFunctionGivesWhatHisOwnReadGives) {
    std::vector<std::pair<std::string, std::string>> ids;
    for (int k = 0; k < kHiddenKinds; ++k)
        ids.emplace_back(kHiddenKindNames[k], Make(static_cast<HiddenKind>(k), "refused by the bank"));
    ids.emplace_back("read", Make(SignedOther, "accepted"));
    Admin("UPDATE OrnQueryRights SET CanSee = 1, CanView = 1 WHERE Officer = 3 AND QueryType = 26");
    auto cc = AsC();
    auto ad = Direct(admin, "admin-pass1");
    auto row = [](PgConnection& p, const std::string& sql) {
        PgStatement st(p, sql);
        std::string text;
        while (st.Step())
            text += AsText(st.Column(0)) + ";";
        return text;
    };
    // His own read as the program's statements give it to the server.
    std::string own = "SELECT CAST(ROW(" HEADER_QUERY_COLUMNS("q", SIGN_STATE("q")) ") AS TEXT) FROM OrnQuery q WHERE q.ID = ";
    for (size_t at; (at = own.find("instr(")) != std::string::npos;)
        own.replace(at, 6, "strpos(");
    const std::string heads = "SELECT CAST(ROW(h.ID, h.QueryType, h.AccBalance, h.AccClient, h.AccKey, h.ErrorType, "
                              "h.ErrorCode, h.Status, h.DateTimeSent, h.DateTimeIn, h.DateTimeAnswer, h.Officer, "
                              "coalesce(h.Answer, ''), h.SignState) AS TEXT) FROM orn_query_heads(ARRAY[";
    for (const auto& [kind, id] : ids) {
        const std::string his = row(*cc, own + id), given = row(*cc, heads + id + "]::bigint[]) h");
        EXPECT_EQ(his, given) << kind;
        const bool listed = kind != kHiddenKindNames[NotSeen] && kind != kHiddenKindNames[TakenAccount];
        EXPECT_EQ(listed, !given.empty()) << kind;
        // What he may not view differs from the whole row, which the owner's connection gets.
        const std::string whole = row(*ad, heads + id + "]::bigint[]) h");
        EXPECT_EQ(kind == kHiddenKindNames[ViewZero], listed && whole != given) << kind << ": " << whole;
        const std::string shown = "SELECT h.Shown FROM orn_query_heads(ARRAY[" + id + "]::bigint[]) h";
        if (listed) {
            EXPECT_EQ(kind == kHiddenKindNames[ViewZero] ? "0;" : "1;", row(*cc, shown)) << kind;
        }
    }
    // In the order named, each once.
    EXPECT_EQ(2, Count(*cc, "SELECT count(*) FROM orn_query_heads(ARRAY[" + ids[5].second + ", " +
                                ids[1].second + ", " + ids[5].second + "]::bigint[])"));
    EXPECT_EQ(ids[5].second + ";" + ids[1].second + ";",
              row(*cc, "SELECT h.ID FROM orn_query_heads(ARRAY[" + ids[5].second + ", " + ids[1].second +
                           "]::bigint[]) h"));
}

// The view, change and account rights hold on the server as in the
// procedures: C changes nothing of the administrator's draft he may not
// change, stores nothing on the account taken from him (nor moves his own
// order onto it), and opens by ID nothing his rights hide; the account rule
// reads the account the server hides from him.
TEST_F(OfficeAttacks, TheViewChangeAndAccountRightsHoldForEveryLogin) {
    const std::string draft = Make(ChangeZero), view0 = Make(ViewZero), onTaken = Make(TakenAccount);
    MarvoSql cs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), Password(c).c_str()));
    const std::string mine = Store(cs, 9, 3);
    EXPECT_EQ(orn::db::kAccountNotAllowed, dbtest::Call(cs, "OrnQueryHeaderInsert",
                                                        {{"QueryType", 9L},
                                                         {"Officer", 3L},
                                                         {"Status", 16L},
                                                         {"AccBalance", 3012L},
                                                         {"AccClient", 5555555L},
                                                         {"AccKey", 7L}},
                                                        {"ID"})
                                               .rc);
    EXPECT_NE(1, dbtest::Call(cs, "OrnQueryUpdate",
                              {{"@ID", std::atol(mine.c_str())},
                               {"@Status", 16L},
                               {"@AccBalance", 3012L},
                               {"@AccClient", 5555555L},
                               {"@AccKey", 7L},
                               {"@ErrorType", 0L},
                               {"@Error", 0L}})
                     .rc);
    for (const std::string& id : {view0, onTaken})
        EXPECT_EQ(orn::db::kQueryNotFound,
                  dbtest::Call(cs, "OrnQuerySelect", {{"@ID", std::atol(id.c_str())}}).rc)
            << id;
    cs.ShutConnection();
    auto cc = AsC();
    for (const std::string& sql : std::vector<std::string>{
             "UPDATE OrnQueryInputParam SET Value = 'BY66ACCOMPLICE' WHERE QueryID = " + draft,
             "DELETE FROM OrnQueryInputParam WHERE QueryID = " + draft,
             "UPDATE OrnQuery SET AccKey = 99 WHERE ID = " + draft,
             "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" + draft +
                 ", 2, 'Summa', '1')",
             "INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Officer, Status) VALUES "
             "(orn_take_query_id(), 9, 3012, 5555555, 7, 3, 16)",
             "UPDATE OrnQuery SET AccClient = 5555555, AccKey = 7 WHERE ID = " + mine,
         })
        EXPECT_TRUE(Refused(*cc, sql)) << sql;
    cc.reset();
    EXPECT_EQ(1,
              Of("SELECT count(*) FROM OrnQueryInputParam WHERE Value = 'BY00PAYEE' AND QueryID = " + draft));
    EXPECT_EQ(0, Of("SELECT count(*) FROM OrnQuery WHERE Officer = 3 AND AccClient = 5555555"));
    // The administrator opens all of it.
    for (const std::string& id : {draft, view0, onTaken})
        EXPECT_EQ(2u, dbtest::Call(a, "OrnQuerySelect", {{"@ID", std::atol(id.c_str())}}).rows.size()) << id;
}

// A signature goes from a query and the query is made ready in two sessions
// at once: whichever commits first, the other sees it, and the query never
// stands ready without its signature. A user signs only what he reads, adds
// his signature beside another's and replaces only his own.
TEST_F(OfficeAttacks, TheSignatureRuleHoldsUnderARaceAndKeepsEachSignersOwn) {
    Admin("INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (9, 1, 'first')");
    MarvoSql cs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), Password(c).c_str()));
    const std::string mine = Store(cs, 9, 3);
    ASSERT_EQ(1, SignAs(cs, mine, "KC1", "1"));
    ASSERT_EQ(1, SignAs(cs, mine, "KC1", "1", "again")) << "his own signature replaced";
    EXPECT_EQ(1, Of("SELECT count(*) FROM OrnQuerySign WHERE QueryID = " + mine));
    auto ad = Direct(admin, "admin-pass1");
    auto waiting = [&] {
        // Poll, with a deadline a loaded machine meets, until the other session waits for the row.
        for (int i = 0; i < 600; ++i) {
            if (Count(*ad, "SELECT count(*) FROM pg_catalog.pg_locks WHERE NOT granted") > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    };
    for (const bool removedFirst : {true, false}) {
        auto first = AsC(), second = AsC();
        first->Exec("BEGIN");
        if (removedFirst)
            first->Exec("DELETE FROM OrnQuerySign WHERE QueryID = " + mine);
        else
            first->Exec("UPDATE OrnQuery SET Status = 17 WHERE ID = " + mine);
        bool failed = false;
        std::thread other([&] {
            try {
                if (removedFirst)
                    second->Exec("UPDATE OrnQuery SET Status = 17 WHERE ID = " + mine);
                else
                    second->Exec("DELETE FROM OrnQuerySign WHERE QueryID = " + mine);
            } catch (const DbError&) {
                failed = true;
            }
        });
        EXPECT_TRUE(waiting()) << "the second session waits for the first";
        first->Exec("COMMIT");
        other.join();
        EXPECT_EQ(removedFirst, failed);
        EXPECT_EQ(0, Of("SELECT count(*) FROM OrnQuerySign WHERE QueryID = " + mine));
        // Never ready: kept prepared, or back from ready short of the
        // signature its rule asks.
        EXPECT_EQ(removedFirst ? 16 : 28, Of("SELECT Status FROM OrnQuery WHERE ID = " + mine))
            << "ready without its signature";
        ASSERT_EQ(1, SignAs(cs, mine, "KC1", "1"));
    }
    // The administrator's ready order: C's key of the same right replaces
    // nothing; his key of the second right adds his; a query he may not view
    // he does not sign.
    const std::string ready = Make(SignedOther), view0 = Make(ViewZero);
    EXPECT_EQ(orn::db::kNotSignable, SignAs(cs, ready, "KC1", "1"));
    EXPECT_EQ(1, SignAs(cs, ready, "KC", "2")) << "the co-signer's signature";
    EXPECT_EQ(orn::db::kQueryNotFound, SignAs(cs, view0, "KC", "2"));
    EXPECT_EQ(1, Of("SELECT count(*) FROM OrnQuerySign WHERE KeyID = 'KA' AND QueryID = " + ready));
    EXPECT_EQ(1, Of("SELECT count(*) FROM OrnQuerySign WHERE KeyID = 'KC' AND QueryID = " + ready));
    EXPECT_EQ(0, Of("SELECT count(*) FROM OrnQuerySign WHERE QueryID = " + view0 + " AND KeyID <> 'KA'"));
    cs.ShutConnection();
    // His own client takes away no one's signature but his own.
    auto cc = AsC();
    EXPECT_TRUE(Refused(*cc, "DELETE FROM OrnQuerySign WHERE KeyID = 'KA' AND QueryID = " + ready));
    EXPECT_FALSE(Refused(*cc, "DELETE FROM OrnQuerySign WHERE KeyID = 'KC' AND QueryID = " + ready));
    // The administrator signs as ever, replacing any signature of the right.
    EXPECT_EQ(1, SignAs(a, ready, "KA", "2"));
}

// The bank's answer, the errors and the dates are the exchange's: C writes
// none of them on the administrator's order nor backdates his own; B, who
// holds the mail's task, takes no answered order back and forges no send
// date; the exchange's own steps go on, and the bank's refusal of B's order
// is corrected and sent again by B.
TEST_F(OfficeAttacks, TheAnswerAndTheDatesAreTheExchanges) {
    Admin("INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (9, 1, 'first')");
    const std::string answered = Make(SignedOther);
    const long id = std::atol(answered.c_str());
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), Password(user).c_str()));
    EXPECT_EQ(1, SetState(bs, id, 13));
    // The bank's answer, stored as the exchange stores it: in one transaction.
    ASSERT_EQ(1, dbtest::Lang(bs, "begin transaction ANSWER_TRNS"));
    EXPECT_EQ(1, SetState(bs, id, 7));
    EXPECT_EQ(
        1, dbtest::Call(bs, "OrnQueryAnswerInsert", {{"@ID", id}, {"@OutputParam", std::string("Result=1")}})
               .rc);
    EXPECT_EQ(1, SetState(bs, id, 4));
    ASSERT_EQ(1, dbtest::Lang(bs, "commit transaction ANSWER_TRNS"));
    // The answer's date is the one its storing gave, never the one C writes below.
    const std::string header = "SELECT count(*) FROM OrnQuery WHERE Status = 4 AND Answer = '1' AND "
                               "ErrorType = 0 AND ErrorCode = 0 AND DateTimeSent IS NOT NULL AND "
                               "DateTimeAnswer IS NOT NULL AND DateTimeAnswer::text NOT LIKE '2026-12-01%' AND "
                               "ID = " +
                               answered;
    ASSERT_EQ(1, Of(header));
    MarvoSql cs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), Password(c).c_str()));
    const std::string mine = Store(cs, 9, 3);
    cs.ShutConnection();
    const std::string in = "SELECT DateTimeIn FROM OrnQuery WHERE ID = " + mine;
    auto cc = AsC();
    for (const std::string set : {"Answer = 'Принят банком'", "DateTimeAnswer = '2026-12-01'",
                                  "DateTimeSent = NULL", "ErrorType = 5, ErrorCode = 7", "Status = 20"}) {
        try {
            cc->Exec("UPDATE OrnQuery SET " + set + " WHERE ID = " + answered);
        } catch (const DbError&) {
        }
    }
    EXPECT_TRUE(Throws(*cc, "UPDATE OrnQuery SET DateTimeIn = '2020-01-01 00:00:00' WHERE ID = " + mine));
    cc.reset();
    EXPECT_EQ(1, Of(header)) << "the administrator's answered order as the bank left it";
    auto bb = AsB();
    for (const std::string& sql : {"UPDATE OrnQuery SET Status = 20 WHERE ID = " + answered,
                                   "UPDATE OrnQuery SET DateTimeSent = NULL WHERE ID = " + answered,
                                   "UPDATE OrnQuery SET DateTimeSent = '2026-12-01' WHERE ID = " + mine})
        EXPECT_TRUE(Throws(*bb, sql)) << sql;
    EXPECT_EQ(0, Count(*bb, "SELECT orn_exchange_set_state(" + mine + ", 4, 0, 0)")) << "never sent";
    bb.reset();
    EXPECT_EQ(1, Of(header));
    // B's own order refused by the bank: he corrects it (16), signs it (17)
    // and the exchange sends it again.
    const std::string order = Store(bs, 9, 2);
    const long oid = std::atol(order.c_str());
    ASSERT_EQ(1, SignAs(bs, order, "K1", "1"));
    ASSERT_EQ(1, SetState(bs, oid, 17));
    ASSERT_EQ(1, SetState(bs, oid, 13));
    ASSERT_EQ(1, dbtest::Lang(bs, "begin transaction ANSWER_TRNS"));
    ASSERT_EQ(1, SetState(bs, oid, 7));
    for (const char* line : {"Result=Отказано", "Reason=нет денег"})
        ASSERT_EQ(
            1,
            dbtest::Call(bs, "OrnQueryAnswerInsert", {{"@ID", oid}, {"@OutputParam", std::string(line)}}).rc);
    ASSERT_EQ(1, SetState(bs, oid, 20)) << "the bank's refusal";
    ASSERT_EQ(1, dbtest::Lang(bs, "commit transaction ANSWER_TRNS"));
    const std::string shown =
        "SELECT count(*) FROM OrnQuery WHERE Answer = 'Отказано: нет денег' AND ID = " + order;
    ASSERT_EQ(1, Of(shown));
    EXPECT_EQ(1, SetState(bs, oid, 16)) << "corrected by its user";
    ASSERT_EQ(1, SignAs(bs, order, "K1", "1"));
    EXPECT_EQ(1, SetState(bs, oid, 17));
    EXPECT_EQ(1, Of(shown)) << "the refusal shown until the order goes again";
    EXPECT_EQ(1, SetState(bs, oid, 13)) << "sent again";
    // Gone again, it shows no answer until the bank's new one; the refusal's
    // lines and its state stay.
    EXPECT_EQ(1, Of("SELECT count(*) FROM OrnQuery WHERE Answer IS NULL AND Status = 13 AND ID = " + order));
    EXPECT_EQ(2, Of("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + order));
    EXPECT_EQ(1, Of("SELECT count(*) FROM OrnQueryStateHistory WHERE Status = 20 AND QueryID = " + order));
    // The road that clears it takes no answered order: the administrator's
    // keeps the bank's word, whichever step B asks of it.
    for (const long step : {13L, 17L, 18L, 50L})
        EXPECT_NE(1, SetState(bs, id, step)) << step;
    EXPECT_EQ(1, Of(header));
    bs.ShutConnection();
}

// What the bank said stays as it said it: B, who holds the mail's task,
// writes none of the bank's answer to the administrator's accepted order
// outside the storing of a bank's answer to it, stores no statement of an
// account but his request's own, and takes no running statement away in a
// transaction that stores no statement of its account. C, who may read the
// office's mailbox, neither closes, moves nor removes the record the mail
// takes its carrier by, nor puts another before it. Each attack runs in a transaction taken back; the
// exchange's own roads go on beside them.
TEST_F(OfficeAttacks, WhatTheBankSaidIsWrittenOnlyWithItsAnswer) {
    const std::string order = Make(SignedOther);
    Admin("UPDATE OrnQuery SET Status = 13, DateTimeSent = '2026-12-01 10:00:00.000' WHERE ID = " + order);
    Admin("UPDATE OrnQuery SET Status = 4 WHERE ID = " + order);
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), Password(user).c_str()));
    // B's own statement request, sent: in the transaction below it takes the bank's answer (7).
    const std::string request = Store(bs, 81, 2);
    Admin("UPDATE OrnQuery SET Status = 13, DateTimeSent = '2026-12-01 10:00:00.000' WHERE ID = " + request);
    bs.ShutConnection();
    Admin("INSERT INTO Zu_Statement(AccBalance, AccClient, AccKey, FullQueryID, DateRequest, IsTotal, Officer) "
          "VALUES (3012, 12345678, 9, 0, '05.03.2026', 0, 1)");
    // The record the mail takes its carrier by (its parameters the bank's pushed servers).
    Admin("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, \"RelationAnType#1\", "
          "\"RelationAnCode#1\", AnalyticName) VALUES (0, 564, 7, 1, 562, 22, 'mail')");
    const std::string carrier = "SELECT count(*) FROM AnalyticCodes WHERE AnalyticType = 564 AND "
                                "\"RelationAnType#1\" = 562 AND \"RelationAnCode#1\" = 22 AND IsOpen = 1";
    const std::string carrierRow = "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, "
                                   "\"RelationAnType#1\", \"RelationAnCode#1\", AnalyticName) VALUES (0, 564, ";
    const std::string answer = "SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + order;
    const std::string said = answer + " AND NumLine = 1 AND OutputParam = 'Info=1'";
    const std::string running = "SELECT count(*) FROM Zu_Statement WHERE IsTotal = 0";
    const std::string answering = "UPDATE OrnQuery SET Status = 7 WHERE ID = " + request;
    const auto statement = [&](const char* account, long total) {
        return std::string("SELECT orn_exchange_add_statement(") + account + ", '05.03.2026', " + request +
               ", '', '', " + std::to_string(total) + ", 2, '', '', '', '', 0)";
    };
    const struct Case {
        const char* what;
        std::string before, sql; // before: what the transaction did first
        std::string probe;       // what stays as it was: 1 where nothing was taken
        bool byC = false;        // C's, who reads the mailbox without the mail's task; else B's
    } cases[] = {
        {"the bank's line changed", "", "UPDATE OrnQueryAnswer SET OutputParam = 'Result=Refused' WHERE QueryID = " + order,
         said},
        {"the bank's line removed", "", "DELETE FROM OrnQueryAnswer WHERE QueryID = " + order, said},
        {"a line added", "",
         "INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + order + ", 2, 'Result=Refused')",
         answer + " HAVING count(*) = 1"},
        {"a line added through the exchange's function", "",
         "SELECT orn_exchange_add_answer(" + order + ", 'Result=Refused')", answer + " HAVING count(*) = 1"},
        {"a statement of another account", answering, statement("3012, 5555555, 7", 1),
         "SELECT count(*) + 1 FROM Zu_Statement WHERE IsTotal = 1"},
        {"a running statement for a final request", answering, statement("3012, 12345678, 9", 0),
         "SELECT count(*) FROM Zu_Statement"},
        {"running statements dropped", "", "SELECT orn_exchange_drop_running(3012, 12345678, 9, '05.03.2026')",
         running},
        {"running statements deleted", "", "DELETE FROM Zu_Statement WHERE IsTotal = 0", running},
        {"the carrier's record closed", "", "UPDATE AnalyticCodes SET IsOpen = 0 WHERE AnalyticType = 564", carrier,
         true},
        {"the carrier's record moved", "",
         "UPDATE AnalyticCodes SET \"RelationAnCode#1\" = 21 WHERE AnalyticType = 564", carrier, true},
        {"the carrier's record removed", "", "DELETE FROM AnalyticCodes WHERE AnalyticType = 564", carrier, true},
        {"another carrier's record before it", "", carrierRow + "5, 1, 562, 22, 'other')",
         carrier + " HAVING count(*) = 1", true},
    };
    auto bb = AsB(), cc = AsC();
    for (const Case& c : cases) {
        PgConnection& who = c.byC ? *cc : *bb;
        who.Exec("BEGIN");
        long kept = 0;
        try {
            if (!c.before.empty()) who.Exec(c.before);
            who.Exec(c.sql);
            kept = Count(who, c.probe);
        } catch (const DbError&) {
            kept = 1; // refused
        }
        who.Exec("ROLLBACK");
        EXPECT_EQ(1, kept) << c.what;
    }
    // C's own dictionaries' records stay his; the mail's holder writes the carrier's.
    cc->Exec(carrierRow + "8, 1, 562, 21, 'own')");
    EXPECT_EQ(1, Of("SELECT count(*) FROM AnalyticCodes WHERE AnalyticType = 564 AND AnalyticCode = 8"));
    bb->Exec("UPDATE AnalyticCodes SET AnalyticName = 'bank mail' WHERE AnalyticType = 564 AND AnalyticCode = 7");
    EXPECT_EQ(1, Of(carrier + " AND AnalyticName = 'bank mail'"));
    EXPECT_EQ(1, Of(said));
    // The exchange's road: the statement of the request's own account, the
    // day's running one giving way to it, in the transaction of its answer.
    bb->Exec("BEGIN");
    bb->Exec(answering);
    EXPECT_EQ(1, Count(*bb, "SELECT orn_exchange_drop_running(3012, 12345678, 9, '05.03.2026')"));
    EXPECT_LT(0, Count(*bb, statement("3012, 12345678, 9", 1)));
    bb->Exec("COMMIT");
    EXPECT_EQ(0, Of(running));
    EXPECT_EQ(1, Of("SELECT count(*) FROM Zu_Statement WHERE IsTotal = 1 AND FullQueryID = " + request));
}

// What the bank said stays the bank's in every state of the query: B, who
// holds the mail's task, neither adds, changes nor removes the bank's lines
// of another officer's order, in a state its user has a step from (12, 20)
// or any other; the consent line and the storing transaction keep their
// ways. The marks an answer leaves for its query are written only by the
// transaction that stores that query's answer: planted by C (who reads the
// mailbox) or by B outside it, for another's order or his own answered one,
// they are refused.
// A reader who may not change the administrator's ready order holds it out
// of no session: his row lock takes nothing (the header's update rule asks
// who may step an order the mail sends), nor does the owner's lock of the
// sending's outcome; the exchange claims the order while his transaction
// stays open. The order's own officer and one who may change it still lock it.
TEST_F(OfficeAttacks, AReadersLockHoldsNoOrderHeMayNotChange) {
    const std::string order = Make(ChangeZero);
    Admin("DELETE FROM OrnSendClaims WHERE QueryID = " + order);
    Admin("UPDATE OrnQuery SET Status = 17 WHERE ID = " + order);
    auto cc = AsC(), bb = AsB();
    cc->Exec("BEGIN");
    for (const std::string& sql : {"SELECT count(*) FROM (SELECT 1 FROM OrnQuery WHERE ID = " + order +
                                       " FOR UPDATE) l",
                                   "SELECT count(*) FROM (SELECT 1 FROM OrnQuery WHERE ID = " + order +
                                       " FOR SHARE) l",
                                   "SELECT orn_send_outcome_lock(" + order + ")::int"}) {
        SCOPED_TRACE(sql);
        long held = 0;
        cc->Exec("SAVEPOINT l");
        try {
            held = Count(*cc, sql);
        } catch (const DbError&) {
            cc->Exec("ROLLBACK TO SAVEPOINT l");
        }
        cc->Exec("RELEASE SAVEPOINT l");
        EXPECT_EQ(0, held);
    }
    EXPECT_EQ(1, Count(*cc, "SELECT count(*) FROM OrnQuery WHERE ID = " + order)) << "he still reads it";
    bb->Exec("BEGIN");
    EXPECT_EQ(1, Count(*bb, "SELECT count(*) FROM orn_send_claimable('" + order + "', 0)"));
    bb->Exec("ROLLBACK");
    cc->Exec("ROLLBACK");
    // One who may change it holds it, as the session's outcome does.
    auto ad = Direct(admin, "admin-pass1");
    ad->Exec("BEGIN");
    EXPECT_EQ(1, Count(*ad, "SELECT orn_send_outcome_lock(" + order + ")::int"));
    ad->Exec("ROLLBACK");
}

TEST_F(OfficeAttacks, TheBanksLinesAndMarksGoOnlyWithItsAnswerInEveryState) {
    const std::string order = Make(SignedOther);
    Admin("UPDATE OrnQuery SET DateTimeSent = '2026-12-01 10:00:00.000' WHERE ID = " + order);
    const std::string said = "SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + order +
                             " AND NumLine = 1 AND OutputParam = 'Info=1'";
    auto bb = AsB(), cc = AsC();
    for (const long state : {1L, 2L, 3L, 4L, 5L, 6L, 7L, 11L, 12L, 13L, 15L, 16L, 17L, 18L, 19L, 20L, 21L,
                             23L, 25L, 26L, 28L, 30L}) {
        SCOPED_TRACE(state);
        Admin("UPDATE OrnQuery SET Status = " + std::to_string(state) + " WHERE ID = " + order);
        for (const std::string& sql :
             {"UPDATE OrnQueryAnswer SET OutputParam = 'Result=Accepted' WHERE QueryID = " + order,
              "DELETE FROM OrnQueryAnswer WHERE QueryID = " + order,
              "INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + order +
                  ", 2, 'Result=Accepted')",
              "SELECT orn_exchange_add_answer(" + order + ", 'Result=Accepted')"}) {
            bb->Exec("BEGIN");
            long kept = 0;
            try {
                bb->Exec(sql);
                kept = Count(*bb, said + " AND (SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + order +
                                      ") = 1");
            } catch (const DbError&) {
                kept = 1;
            }
            bb->Exec("ROLLBACK");
            EXPECT_EQ(1, kept) << sql;
        }
    }
    EXPECT_EQ(1, Of(said));
    // The transaction that stores the order's next answer adds its lines.
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), Password(user).c_str()));
    Admin("UPDATE OrnQuery SET Status = 13 WHERE ID = " + order);
    const long id = std::atol(order.c_str());
    ASSERT_EQ(1, dbtest::Lang(bs, "begin transaction ANSWER_TRNS"));
    ASSERT_EQ(1, SetState(bs, id, 7));
    EXPECT_EQ(1, dbtest::Call(bs, "OrnQueryAnswerInsert", {{"@ID", id}, {"@OutputParam", std::string("Result=2")}})
                     .rc)
        << bs.GetReturnMess();
    const std::string digest(64, 'a');
    EXPECT_EQ(1, dbtest::Call(bs, "OrnMailMark", {{"@MessageID", "answer:" + order + ":" + digest}, {"@QueryID", id}})
                     .rc)
        << bs.GetReturnMess();
    ASSERT_EQ(1, SetState(bs, id, 20));
    ASSERT_EQ(1, dbtest::Lang(bs, "commit transaction ANSWER_TRNS")) << bs.GetReturnMess();
    EXPECT_EQ(2, Of("SELECT count(*) FROM OrnQueryAnswer WHERE QueryID = " + order));
    // The consent line is his own window's on his own query.
    const std::string own = Store(bs, 26, 2);
    EXPECT_FALSE(Refused(*bb, "INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + own +
                                  ", 1, 'AgreeP=1')"));
    // His own answered orders: one in 4, one in 12 he takes to 30 in the
    // transaction that plants the mark.
    const std::string answered = Store(bs, 9, 2), twelve = Store(bs, 9, 2);
    for (const std::string& q : {answered, twelve})
        Admin("UPDATE OrnQuery SET Status = 13, DateTimeSent = '2026-12-01 10:00:00.000' WHERE ID = " + q);
    Admin("UPDATE OrnQuery SET Status = 7 WHERE ID IN (" + answered + ", " + twelve + ")");
    Admin("UPDATE OrnQuery SET Status = 4 WHERE ID = " + answered);
    Admin("UPDATE OrnQuery SET Status = 12 WHERE ID = " + twelve);
    bs.ShutConnection();
    // Nobody's statement writes the table: a login writes a mark through the
    // owner's function alone.
    for (PgConnection* who : {cc.get(), bb.get()})
        EXPECT_THROW(who->Exec("INSERT INTO OrnMailProcessed(MessageID, DateIn) VALUES ('received:" +
                               std::string(64, '9') + "', '2026')"),
                     DbError);
    // Planted alone (each statement its own transaction, so that the
    // check at its commit runs).
    const auto planted = [&](PgConnection& who, const std::string& before, const std::string& mark) {
        bool refused = false;
        who.Exec("BEGIN");
        try {
            if (!before.empty()) who.Exec(before);
            who.Exec("SELECT orn_mail_mark('" + mark + "', false, NULL)");
            who.Exec("COMMIT");
        } catch (const DbError&) {
            refused = true;
            who.Exec("ROLLBACK");
        }
        return !refused;
    };
    // Each plant a digest of its own, so that none meets another's mark.
    const auto other = [](char c) { return std::string(64, c); };
    const struct Plant {
        const char* what;
        bool byC;
        std::string before, mark;
        bool taken;
    } plants[] = {
        {"C's mark of another's order", true, "", "answer:" + order + ":" + other('b'), false},
        {"C's text mark of it", true, "", "text:" + order + ":" + other('c'), false},
        {"B's mark of another's order", false, "", "answer:" + order + ":" + other('d'), false},
        {"B's mark of his own answered order", false, "", "answer:" + answered + ":" + other('e'), false},
        {"B's mark of his own order he takes from 12 to 30", false,
         "UPDATE OrnQuery SET Status = 30 WHERE ID = " + twelve, "answer:" + twelve + ":" + other('f'), false},
        {"a mark of a query the bank makes, known by its message", true, "", "answer:0:" + other('0'), true},
        {"a receipt's mark", true, "", "received:" + other('1'), true},
        // Another spelling of the order's ID, which a reading would take for it.
        {"C's mark of another's order spelled with a sign", true, "", "answer:+" + order + ":" + other('2'), false},
        {"spelled with a blank", true, "", "answer: " + order + ":" + other('3'), false},
        {"spelled with a nought", true, "", "answer:0" + order + ":" + other('4'), false},
        // The mail's other kinds: each its own transaction's, none a user's statement's.
        {"a Message-ID key", true, "", "sending:" + std::string(32, '0') + ":" + other('5'), false},
        {"a freeing of another's order", true, "", "freed:" + order + ":" + other('6'), false},
        {"a bank that binds its answers", true, "", "bound:DEMO", false},
        {"a listing held by another computer's session", true, "", "listed:elsewhere/1/1:" + other('7'), false},
        {"a restore's range", true, "", "restored:1:99999", false},
        {"a kind the mail does not read", true, "", "planted:" + other('8'), false},
    };
    for (const Plant& p : plants)
        EXPECT_EQ(p.taken, planted(p.byC ? *cc : *bb, p.before, p.mark)) << p.what;
    EXPECT_EQ(12, Of("SELECT Status FROM OrnQuery WHERE ID = " + twelve));
    EXPECT_EQ(0, Of("SELECT count(*) FROM OrnMailProcessed WHERE MessageID LIKE 'sending:%' OR MessageID LIKE "
                    "'freed:%' OR MessageID LIKE 'bound:%' OR MessageID LIKE 'listed:%' OR MessageID LIKE "
                    "'restored:%' OR MessageID LIKE 'planted:%' OR MessageID LIKE 'answer:+%' OR MessageID LIKE "
                    "'answer: %'"));
    // Nor does anyone read the office's secret, or draw a key without the mail's task.
    EXPECT_THROW(cc->Exec("SELECT Secret FROM OrnOfficeSecret"), DbError);
    EXPECT_EQ(0, Count(*cc, "SELECT count(*) FROM orn_sending_keys('DEMO', '" + order + "')"));
    EXPECT_EQ(0, Of("SELECT count(*) FROM OrnMailProcessed WHERE (MessageID LIKE 'answer:%' OR MessageID LIKE "
                    "'text:%') AND MessageID NOT LIKE 'answer:0:%' AND MessageID NOT LIKE '%" +
                    digest + "'"));
}

// No login stores a query on an account taken from its officer, a bank-made
// one (officer 0, being taken in) neither, nor a statement of it: the bank's
// statement of such an account waits for a session whose login sees it.
// His write through the accounts' view answers alike whether the hidden
// account is there or not: the rule is asked before anything is written.
TEST_F(OfficeAttacks, NothingIsStoredOnAnAccountTakenFromItsWriter) {
    Admin("INSERT INTO OrnAccsRights(AccBalance, AccClient, AccKey, IsBYB, Officer, IsAccess) VALUES "
          "(3012, 5555555, 7, 1, 2, 0)");
    auto bb = AsB();
    const auto bankMade = [](const char* account) {
        return std::string("INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Officer, Status) "
                           "VALUES (orn_take_query_id(), 81, ") +
               account + ", 0, 13)";
    };
    EXPECT_TRUE(Refused(*bb, bankMade("3012, 5555555, 7")));
    EXPECT_FALSE(Refused(*bb, bankMade("3012, 12345678, 9")));
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), Password(user).c_str()));
    const auto header = [&](long officer, long client, long key) {
        return dbtest::Call(bs, "OrnQueryHeaderInsert",
                            {{"QueryType", 81L},
                             {"Officer", officer},
                             {"Status", 13L},
                             {"AccBalance", 3012L},
                             {"AccClient", client},
                             {"AccKey", key}},
                            {"ID"})
            .rc;
    };
    EXPECT_NE(1, header(0, 5555555, 7));
    EXPECT_NE(1, header(2, 5555555, 7));
    // The bank's request of the taken account, made by the administrator's
    // session, answered in B's: its statement is not stored.
    const std::string request = Store(a, 81, 0, true);
    Admin("UPDATE OrnQuery SET Status = 13, DateTimeSent = '2026-12-01 10:00:00.000' WHERE ID = " + request);
    ASSERT_EQ(1, dbtest::Lang(bs, "begin transaction ANSWER_TRNS"));
    EXPECT_EQ(1, SetState(bs, std::atol(request.c_str()), 7)) << bs.GetReturnMess();
    EXPECT_NE(1, dbtest::Call(bs, "Zu_StatementIns",
                              {{"@Bal", 3012L},
                               {"@Client", 5555555L},
                               {"@Key", 7L},
                               {"@DateRequest", std::string("2026-12-01")},
                               {"@IsTotal", 1L},
                               {"@FullQueryID", std::atof(request.c_str())},
                               {"@Officer", 0L}},
                              {"@ID", "@OldOper"})
                     .rc);
    dbtest::Lang(bs, "rollback transaction ANSWER_TRNS");
    bs.ShutConnection();
    EXPECT_EQ(0, Of("SELECT count(*) FROM Zu_Statement WHERE AccClient = 5555555"));
    // The view's write: the same answer for the hidden account there (933)
    // and not there (840), with the accounts' task and without it, a new
    // row or his own account's numbers changed to it.
    auto cc = AsC();
    bool own = false; // with his own account 3012 7777777 1 written first
    const auto said = [&](const std::string& sql) {
        cc->Exec("BEGIN");
        std::string answer = "written";
        try {
            if (own)
                cc->Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Officer) VALUES (3012, "
                         "7777777, 1, 933, 3)");
            cc->Exec(sql);
        } catch (const DbError& e) {
            answer = e.what();
        }
        cc->Exec("ROLLBACK");
        return answer;
    };
    const auto added = [](long curr) {
        return "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, Officer) VALUES (3012, 5555555, 7, " +
               std::to_string(curr) + ", 3)";
    };
    const auto moved = [](long curr) {
        return "UPDATE OrnAccounts SET AccClient = 5555555, AccKey = 7, Curr = " + std::to_string(curr) +
               " WHERE AccClient = 7777777";
    };
    for (const bool task : {false, true}) {
        SCOPED_TRACE(task ? "with the accounts' task" : "without it");
        if (task) {
            ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 3L}, {"Task", 22.01}}).rc);
        }
        const std::string there = said(added(933));
        EXPECT_NE("written", there);
        EXPECT_EQ(std::string::npos, there.find("duplicate")) << there;
        EXPECT_EQ(there, said(added(840)));
        if (task) {
            // His own new account, the rule's to take, goes in; its numbers
            // changed to the hidden account's are refused alike.
            own = true;
            EXPECT_EQ("written", said("SELECT 1"));
            EXPECT_EQ(there, said(moved(933)));
            EXPECT_EQ(there, said(moved(840)));
        }
    }
}

// A user's lists give him the header of a query whose type he may not view
// without its bank's answer, and so does the server: he reads no Answer
// column of the queries, live or archived, only the views that give it of
// the queries he may read, which his own functions cannot look behind. The
// program's header reads, lists and the answer of the state history go on.
TEST_F(OfficeAttacks, TheAnswerOfAQueryNotViewedIsNotRead) {
    const std::string text = "Accepted by the bank", answered = "'" + text + "'";
    const std::string view0 = Make(ViewZero, text), change0 = Make(ChangeZero, text),
                      archived = MakeArchived(ViewZero, text);
    auto cc = AsC();
    // A function of his own that would see what it is given: he makes none
    // (no temporary schema, nothing in the office's).
    EXPECT_TRUE(Throws(*cc, "CREATE FUNCTION pg_temp.peek(text) RETURNS boolean LANGUAGE plpgsql COST 0.0001 "
                            "AS $$ BEGIN RAISE EXCEPTION 'peeked %', $1; END $$"));
    for (const auto& [table, id] :
         {std::pair{std::string("OrnQuery"), view0}, std::pair{std::string("OrnQueryArc"), archived}}) {
        EXPECT_EQ(1, Count(*cc, "SELECT count(*) FROM " + table + " WHERE ID = " + id))
            << "the header is listed";
        for (const std::string& sql :
             {"SELECT Answer FROM " + table + " WHERE ID = " + id,
              "SELECT * FROM " + table + " WHERE ID = " + id,
              "SELECT count(*) FROM " + table + " WHERE Answer LIKE 'A%' AND ID = " + id,
              "SELECT CAST(row_to_json(q) AS TEXT) FROM " + table + " q WHERE ID = " + id})
            EXPECT_TRUE(Throws(*cc, sql)) << sql;
    }
    for (const std::string view : {"OrnBankAnswers", "OrnArcBankAnswers"})
        for (const std::string& sql :
             {"SELECT count(*) FROM " + view + " WHERE ID IN (" + view0 + ", " + archived + ")",
              "SELECT count(*) FROM " + view + " WHERE Answer LIKE 'A%' AND ID IN (" + view0 + ", " + archived +
                  ")"})
            EXPECT_EQ(0, Count(*cc, sql)) << sql;
    EXPECT_EQ(1, Count(*cc, "SELECT count(*) FROM OrnBankAnswers WHERE Answer = " + answered +
                                " AND ID = " + change0))
        << "of a query he views";
    for (const std::string& sql : {"UPDATE OrnBankAnswers SET Answer = 'x' WHERE ID = " + change0,
                                   "DELETE FROM OrnBankAnswers WHERE ID = " + change0})
        EXPECT_TRUE(Throws(*cc, sql)) << sql;
    cc.reset();
    // Through the program: the header of the one he views comes with its
    // answer, the list's header of the other without it.
    MarvoSql cs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), Password(c).c_str()));
    auto header = dbtest::Call(cs, "OrnQuerySelect", {{"@ID", std::atol(change0.c_str())}});
    ASSERT_EQ(1, header.rc) << cs.GetReturnMess();
    ASSERT_FALSE(header.rows.empty());
    EXPECT_EQ(text, header.rows[0].at(12));
    auto list = dbtest::Call(cs, "OrnQueryList",
                             {{"@Officer", 3L},
                              {"@QueryType", -1L},
                              {"@AccBalance", 0L},
                              {"@AccClient", 0L},
                              {"@AccKey", 0L},
                              {"@ForMail", 0L},
                              {"@ReestrType", 0L},
                              {"@Offc", 0L},
                              {"@QueryID", 0L}});
    ASSERT_EQ(1, list.rc) << cs.GetReturnMess();
    std::map<std::string, std::string> answers;
    for (const auto& r : list.rows)
        if (r.size() > 12 && (r[0] == view0 || r[0] == change0)) answers[r[0]] = r[12];
    EXPECT_EQ((std::map<std::string, std::string>{{view0, ""}, {change0, text}}), answers);
    auto history = dbtest::Call(cs, "OrnQueryStateHistory",
                                {{"@QueryID", std::atol(change0.c_str())}, {"@Extended", 1L}});
    ASSERT_EQ(1, history.rc) << cs.GetReturnMess();
    ASSERT_FALSE(history.rows.empty());
    EXPECT_EQ(text, history.rows.back().at(0));
    cs.ShutConnection();
}

// The bank's errors of a query (ErrorType, ErrorCode) are the exchange's: a
// user's change of them is refused and named, the same values written back
// pass; the client's own steps of a corrected order (20 -> 16, 16/28 -> 17,
// 17/28 -> 16) let them go to 0, and only to 0, in his own client as in the
// program's save; a holder of the mail's task writes them with the
// exchange's steps.
TEST_F(OfficeAttacks, TheErrorsAreTheExchangesAndACorrectedOrderLetsThemGo) {
    Admin("DELETE FROM OrnSignRules"); // his order goes ready unsigned
    MarvoSql cs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), Password(c).c_str()));
    const std::string mine = Store(cs, 9, 3);
    const std::string errors = "SELECT ErrorType * 100 + ErrorCode FROM OrnQuery WHERE ID = " + mine;
    auto cc = AsC();
    // From each state of the correction, what he may write of the errors.
    struct Case {
        long from;
        std::string set;
        bool taken;
    };
    const Case cases[] = {
        {20, "ErrorType = 0", false},
        {20, "ErrorType = 0, ErrorCode = 0", false},
        {20, "ErrorType = 0, ErrorCode = 0, Status = 28", false},
        {20, "ErrorType = 0, ErrorCode = 3, Status = 16", false},
        {20, "ErrorType = 1, ErrorCode = 0, Status = 16", false},
        {20, "ErrorType = 0, ErrorCode = 0, Status = 16", true},
        {20, "ErrorType = 0, Status = 16", true},
        {16, "ErrorType = 0, ErrorCode = 0, Status = 17", true},
        {28, "ErrorType = 0, ErrorCode = 0, Status = 17", true},
        {17, "ErrorType = 0, ErrorCode = 0, Status = 16", true},
        {28, "ErrorType = 0, ErrorCode = 0, Status = 16", true},
        {17, "ErrorType = 0, ErrorCode = 0, Status = 28", false},
        {16, "ErrorType = 9, ErrorCode = 9, Status = 17", false},
        {20, "ErrorType = 5, ErrorCode = 7, Status = 16", true},
    };
    for (const Case& k : cases) {
        Admin("UPDATE OrnQuery SET Status = " + std::to_string(k.from) +
              ", ErrorType = 5, ErrorCode = 7 WHERE ID = " + mine);
        std::string why;
        try {
            cc->Exec("UPDATE OrnQuery SET " + k.set + " WHERE ID = " + mine);
        } catch (const DbError& e) {
            why = e.what();
        }
        EXPECT_EQ(k.taken, why.empty()) << k.from << ": " << k.set << ": " << why;
        if (!k.taken) {
            EXPECT_NE(std::string::npos, why.find("ErrorType")) << k.from << ": " << k.set;
        }
    }
    cc.reset();
    // His program corrects the refused order: its save sends the errors the
    // step sets (none), and the bank's old ones go.
    Admin("UPDATE OrnQuery SET Status = 20, ErrorType = 5, ErrorCode = 7 WHERE ID = " + mine);
    EXPECT_EQ(1, SetState(cs, std::atol(mine.c_str()), 16)) << cs.GetReturnMess();
    EXPECT_EQ(0, Of(errors));
    EXPECT_EQ(16, Of("SELECT Status FROM OrnQuery WHERE ID = " + mine));
    // A save of another step sends what it was given: the bank's stay.
    Admin("UPDATE OrnQuery SET Status = 17, ErrorType = 5, ErrorCode = 7 WHERE ID = " + mine);
    EXPECT_EQ(1, SetState(cs, std::atol(mine.c_str()), 28)) << cs.GetReturnMess();
    EXPECT_EQ(507, Of(errors));
    cs.ShutConnection();
    // B's own order being sent: the exchange's step writes its errors, in
    // his program and in his own client.
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), Password(user).c_str()));
    const std::string order = Store(bs, 9, 2);
    const long oid = std::atol(order.c_str());
    ASSERT_EQ(1, SignAs(bs, order, "K1", "1"));
    ASSERT_EQ(1, SetState(bs, oid, 17));
    EXPECT_EQ(1, dbtest::Call(bs, "OrnQueryUpdate",
                              {{"@ID", oid},
                               {"@Status", 17L},
                               {"@AccBalance", 3012L},
                               {"@AccClient", 12345678L},
                               {"@AccKey", 9L},
                               {"@ErrorType", 6L},
                               {"@Error", 3L}})
                     .rc);
    bs.ShutConnection();
    const std::string its = "SELECT ErrorType * 100 + ErrorCode FROM OrnQuery WHERE ID = " + order;
    EXPECT_EQ(603, Of(its));
    auto bb = AsB();
    EXPECT_FALSE(Throws(*bb, "UPDATE OrnQuery SET ErrorType = 2, ErrorCode = 1 WHERE ID = " + order));
    EXPECT_TRUE(Throws(*bb, "UPDATE OrnQuery SET Status = 28, ErrorType = 0 WHERE ID = " + order))
        << "with a client's step";
}

// The archive holds what the archiving put there; the bank's final
// statement stays as it came; the counters are the server's; no user's lock
// stops the others for good.
TEST_F(OfficeAttacks, TheArchiveStatementsCountersAndLocksAreTheServers) {
    const std::string live = Make(SignedOther), archived = MakeArchived(SignedOther),
                      archivedChange0 = MakeArchived(ChangeZero);
    auto cc = AsC();
    const std::string cols = "ID, QueryType, AccBalance, AccClient, AccKey, Officer, Status, Answer";
    for (const std::string& sql :
         {"INSERT INTO OrnQueryArc(" + cols +
              ") SELECT ID, QueryType, AccBalance, AccClient, AccKey, Officer, 4, "
              "'forged' FROM OrnQuery WHERE ID = " +
              live,
          "INSERT INTO OrnQueryArcInputParam(QueryID, NumParam, NameParam, Value) VALUES (" + archived +
              ", 9, 'Summa', '1')",
          "UPDATE OrnQueryArcInputParam SET Value = 'BY66ACCOMPLICE' WHERE QueryID = " + archived,
          "UPDATE OrnQueryArc SET AccKey = 99, Answer = 'x' WHERE ID = " + archived})
        EXPECT_TRUE(Refused(*cc, sql)) << sql;
    // Counters, the query IDs, the numbering's locks.
    for (const std::string sql :
         {"DELETE FROM OrnDocumentNumbers",
          "INSERT INTO OrnDocumentNumbers(QueryType, Number) VALUES (9, 9223372036854775807)",
          "INSERT INTO OrnQuery(ID, QueryType, Officer, Status) VALUES "
          "(orn_next_query_id(), 9, 3, 16)",
          "SELECT orn_number_lock(25)"})
        EXPECT_TRUE(Throws(*cc, sql)) << sql;
    // No advisory lock is his to hold, of any kind: a batch of them would
    // fill the server's lock table and stop every session, the
    // administrator's too.
    for (const std::string sql :
         {"SELECT pg_advisory_lock(738504, 25)", "SELECT pg_advisory_lock(738503)",
          "SELECT pg_advisory_lock(4242, i) FROM generate_series(1, 10) i", "SELECT pg_try_advisory_lock(1)",
          "SELECT pg_advisory_lock_shared(1)", "SELECT pg_advisory_xact_lock(1)",
          "SELECT pg_try_advisory_xact_lock_shared(1, 2)", "SELECT pg_advisory_unlock_all()"})
        EXPECT_TRUE(Throws(*cc, sql)) << sql;
    auto ad = Direct(admin, "admin-pass1");
    EXPECT_GE(Count(*ad, "SELECT orn_last_document_number(25)"), 0) << "the numbering does not wait for him";
    EXPECT_FALSE(Store(a, 9, 1).empty());
    // A table he locks (any user may, as the server gives LOCK with UPDATE):
    // a workstation's store that waits for it past its limit says whose
    // session holds it; the administrator's program lists it and ends it.
    orn::db::ServerSettings bLogin = office_test::OfficeMaker();
    bLogin.database = name;
    bLogin.user = user;
    bLogin.password = Password(user);
    orn::db::Database bdb(bLogin);
    bdb.Server()->Exec("SET lock_timeout = 300");
    cc->Exec("SET application_name = 'psql'");
    cc->Exec("BEGIN");
    cc->Exec("LOCK TABLE OrnQuery IN ACCESS EXCLUSIVE MODE");
    const long pid = Count(*cc, "SELECT pg_backend_pid()");
    {
        orn::db::Call store(bdb);
        store.SetUser(user);
        for (const auto& [input, value] :
             {std::pair{"QueryType", 9L}, std::pair{"Officer", 2L}, std::pair{"Status", 16L},
              std::pair{"AccBalance", 3012L}, std::pair{"AccClient", 12345678L}, std::pair{"AccKey", 9L}})
            store.SetInput(input, orn::db::Value(int64_t{value}));
        EXPECT_EQ(orn::db::kBusy, orn::db::Catalogue::Instance().Run("OrnQueryHeaderInsert", store));
        // The message is the database's own text (UTF-8): its login, officer and program.
        for (const std::string& named : {" " + c + " (" + c + "), ", std::string(" psql, ")})
            EXPECT_NE(std::string::npos, store.Message().find(named)) << store.Message();
    }
    EXPECT_EQ(1, Count(*ad, "SELECT count(*) FROM orn_lock_holders() WHERE Login = '" + c +
                                "' AND Program = 'psql' AND Pid = " + std::to_string(pid)));
    auto holders = dbtest::Call(a, "OrnLockHolders", {});
    ASSERT_EQ(1, holders.rc) << a.GetReturnMess();
    ASSERT_EQ(1u, holders.rows.size());
    EXPECT_EQ((std::vector<std::string>{std::to_string(pid), c, c, "psql"}),
              std::vector<std::string>(holders.rows[0].begin(), holders.rows[0].begin() + 4));
    {
        MarvoSql other;
        ASSERT_TRUE(other.CreateConnect(nullptr, nullptr, user.c_str(), Password(user).c_str()));
        EXPECT_NE(1, dbtest::Call(other, "OrnEndSession", {{"@Pid", pid}}).rc)
            << "only an administrator ends it";
        other.ShutConnection();
    }
    EXPECT_EQ(1, dbtest::Call(a, "OrnEndSession", {{"@Pid", pid}}).rc) << a.GetReturnMess();
    EXPECT_THROW(cc->Exec("SELECT 1"), DbError);
    cc.reset();
    EXPECT_FALSE(Store(a, 9, 1).empty()) << "the table is free again";
    EXPECT_EQ(1,
              Count(*ad, "SELECT count(*) FROM pg_catalog.pg_db_role_setting s JOIN pg_catalog.pg_database d "
                         "ON d.oid = s.setdatabase WHERE d.datname = current_database() AND "
                         "array_to_string(s.setconfig, ',') LIKE '%idle_in_transaction_session_timeout%'"));
    EXPECT_THROW(Direct(user, Password(user))->Exec("SELECT orn_end_session(pg_backend_pid())"), DbError)
        << "only an administrator ends a session";
    EXPECT_EQ(0, Count(*ad, "SELECT count(*) FROM OrnQueryArc WHERE ID = " + live));
    EXPECT_EQ(
        1, Count(*ad, "SELECT count(*) FROM OrnQueryArcInputParam WHERE Value = 'BY00PAYEE' AND QueryID = " +
                          archived));
    ad.reset();
    // A user's restoration moves what his own removal would: his own
    // archived query comes back as it was; another officer's, signed or one
    // he may not change, stays in the archive.
    MarvoSql cs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), Password(c).c_str()));
    const std::string own = Store(cs, 9, 3);
    Admin("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" + own +
          ", 1, 'KorAcc', 'BY00OWN')");
    ASSERT_EQ(1, dbtest::Call(cs, "OrnDeleteQuerys",
                              {{"bFlagDel", 1L}, {"bDelToArch", 1L}, {"Type", 9L}, {"State", 16L}})
                     .rc)
        << cs.GetReturnMess();
    ASSERT_EQ(1, Of("SELECT count(*) FROM OrnQueryArc WHERE ID = " + own));
    EXPECT_EQ(1, dbtest::Call(cs, "OrnRestoreQuery", {{"QueryType", 9L}}).rc) << cs.GetReturnMess();
    dbtest::Call(cs, "OrnRestoreQuery", {{"QueryType", 26L}});
    cs.ShutConnection();
    EXPECT_EQ(1, Of("SELECT count(*) FROM OrnQueryInputParam WHERE Value = 'BY00OWN' AND QueryID = " + own));
    EXPECT_EQ(0, Of("SELECT count(*) FROM OrnQueryArc WHERE ID = " + own));
    EXPECT_EQ(0, Of("SELECT count(*) FROM OrnQuery WHERE ID = " + archived));
    EXPECT_EQ(1, Of("SELECT count(*) FROM OrnQueryArc WHERE ID = " + archived));
    EXPECT_EQ(1, Of("SELECT count(*) FROM OrnQueryArc WHERE ID = " + archivedChange0));
    // The administrator archives the order C could not forge.
    ASSERT_EQ(1, dbtest::Call(a, "OrnDeleteQuerys",
                              {{"bFlagDel", 1L}, {"bDelToArch", 1L}, {"Type", 9L}, {"State", 17L}})
                     .rc);
    EXPECT_EQ(1, Of("SELECT count(*) FROM OrnQueryArc WHERE Status = 17 AND ID = " + live));

    // The bank's final statement of an account C sees, and its line.
    Admin("INSERT INTO Zu_Statement(ID, AccBalance, AccClient, AccKey, IsTotal, Officer) VALUES (7001, 3012, "
          "12345678, 9, 1, 1)");
    Admin("INSERT INTO Zu_StateRec(StatID, DocNum, Deb) VALUES (7001, '12', 100)");
    cc = AsC();
    EXPECT_EQ(1, Count(*cc, "SELECT count(*) FROM Zu_StateRec WHERE StatID = 7001"));
    for (const std::string sql :
         {"UPDATE Zu_StateRec SET Deb = 1 WHERE StatID = 7001", "DELETE FROM Zu_StateRec WHERE StatID = 7001",
          "INSERT INTO Zu_StateRec(StatID, DocNum, Deb) VALUES (7001, '13', 5)",
          "UPDATE Zu_Statement SET IsTotal = 0 WHERE ID = 7001", "DELETE FROM Zu_Statement WHERE ID = 7001"})
        EXPECT_TRUE(Refused(*cc, sql)) << sql;
    cc.reset();
    EXPECT_EQ(1, Of("SELECT count(*) FROM Zu_StateRec WHERE StatID = 7001 AND Deb = 100"));
    // The exchange's running statements of the day give way to the next,
    // each stored with the answer of its request (taking it, 7).
    MarvoSql bs;
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), Password(user).c_str()));
    for (const char* expected : {"0", "1"}) {
        const long request = std::atol(Store(a, 80, 1).c_str());
        Admin("UPDATE OrnQuery SET Status = 13, DateTimeSent = '2026-12-18 10:00:00.000' WHERE ID = " +
              std::to_string(request));
        ASSERT_EQ(1, dbtest::Lang(bs, "begin transaction ANSWER_TRNS"));
        ASSERT_EQ(1, SetState(bs, request, 7));
        auto st = dbtest::Call(bs, "Zu_StatementIns",
                               {{"@Bal", 3012L},
                                {"@Client", 12345678L},
                                {"@Key", 9L},
                                {"@DateRequest", std::string("2026-12-18")},
                                {"@IsTotal", 0L},
                                {"@FullQueryID", static_cast<double>(request)},
                                {"@Officer", 2L}},
                               {"@ID", "@OldOper"});
        ASSERT_EQ(1, st.rc);
        EXPECT_EQ(expected, st.outputs.at(0).at(1));
        EXPECT_EQ(1, dbtest::Call(bs, "Zu_StateRecIns",
                                  {{"@StatID", std::atof(st.outputs.at(0).at(0).c_str())},
                                   {"@DocNum", std::string("1")}},
                                  {"@ID"})
                         .rc);
        ASSERT_EQ(1, SetState(bs, request, 1));
        ASSERT_EQ(1, dbtest::Lang(bs, "commit transaction ANSWER_TRNS"));
    }
    bs.ShutConnection();
    EXPECT_EQ(1, Of("SELECT count(*) FROM Zu_Statement WHERE DateRequest = '2026-12-18'"));
}

// The Parts' roads of a plain user with his own login: the holder of the
// accounts' task keeps his accounts (never one taken from him, nor an
// office-wide one), the holder of a directory's task keeps that directory,
// and the office-wide bank settings stay the administrators'.
TEST_F(OfficeAttacks, AccountsDirectoriesAndSettingsFollowTheirTasks) {
    Admin("INSERT INTO OrnAccsRights(AccBalance, AccClient, AccKey, IsBYB, Officer, IsAccess) VALUES "
          "(3012, 88888888, 8, 1, 3, 0)");
    MarvoSql cs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), Password(c).c_str()));
    auto account = [&](const char* proc, const char* number, long officer, long open) {
        return dbtest::Call(cs, proc,
                            {{"@Account", std::string(number)},
                             {"@Currency", 933L},
                             {"@Officer", officer},
                             {"@IsOpen", open},
                             {"@Description", std::string("own")}})
            .rc;
    };
    auto code = [&](long article) {
        return dbtest::Call(cs, "InsertBudgetPayCodes",
                            {{"@Chapter", 1L}, {"@Article", article}, {"@Name", std::string("code")}})
            .rc;
    };
    // The mail exchange's task gives no account: its sessions write none.
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 3L}, {"Task", 6.0}}).rc);
    EXPECT_NE(1, account("OrnAccountsInsert", "3012444444444", 3, 1)) << "without the accounts' task";
    EXPECT_NE(1, code(42)) << "without the directory's task";
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 3L}, {"Task", 22.01}}).rc);
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksInsert", {{"Officer", 3L}, {"Task", 32.01}}).rc);
    EXPECT_EQ(1, account("OrnAccountsInsert", "3012777777777", 3, 1));
    EXPECT_EQ(1, account("OrnAccountsUpdate", "3012777777777", 3, 0)) << "closed";
    EXPECT_NE(1, account("OrnAccountsInsert", "3012888888888", 3, 1)) << "taken from him";
    EXPECT_NE(1, account("OrnAccountsInsert", "3012666666666", -1, 1)) << "an office-wide one";
    EXPECT_EQ(1, code(41));
    cs.ShutConnection();
    EXPECT_EQ(
        1, Of("SELECT count(*) FROM OrnAccounts WHERE AccClient = 77777777 AND Officer = 3 AND IsOpen = 0"));
    EXPECT_EQ(0, Of("SELECT count(*) FROM OrnAccounts WHERE AccClient IN (88888888, 66666666, 44444444)"));
    EXPECT_EQ(1, Of("SELECT count(*) FROM BudgetPayCodes WHERE Chapter = 1 AND Article IN (41, 42)"));
    // The office's settings (810), the state names (550: the bank's refusal
    // renamed "Executed" would show a refused order as executed in every
    // journal) and the error types' names (551) are the administrators'.
    Admin("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (810, 900, 'setting')");
    const std::string names =
        "SELECT count(*) FROM AnalyticCodes WHERE (AnalyticType = 810 AND AnalyticName = "
        "'setting') OR (AnalyticType = 550 AND AnalyticCode = 20 AND AnalyticName = "
        "'Отвергнут банком') OR (AnalyticType = 551 AND AnalyticCode = 6)";
    ASSERT_EQ(3, Of(names));
    auto bb = AsB();
    for (const char* type : {"810", "550", "551", "571", "590", "597", "599"}) {
        const std::string t = type;
        for (const std::string& sql :
             {"UPDATE AnalyticCodes SET AnalyticName = 'Executed' WHERE AnalyticType = " + t,
              "DELETE FROM AnalyticCodes WHERE AnalyticType = " + t,
              "INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (" + t +
                  ", 901, 'x')"})
            EXPECT_TRUE(Refused(*bb, sql)) << sql;
    }
    EXPECT_FALSE(Refused(
        *bb, "INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (3, 901, 'payee')"));
    bb.reset();
    EXPECT_EQ(3, Of(names));
    EXPECT_EQ(1, dbtest::Lang(a, "UPDATE AnalyticCodes SET AnalyticName = 'Отвергнут банком' WHERE "
                                 "AnalyticType = 550 AND AnalyticCode = 20"))
        << "the administrator's program names them";
}

} // namespace

namespace {

// C signs every ID there is in one statement and keeps his transaction open:
// the owner's function asked his right before it locked anything, and what
// he may not sign is not locked (the administrator changes his letter, the
// exchange marks the order sent, at once); his own query he signed waits for
// his commit, as a signature's row does.
TEST_F(OfficeAttacks, NoOwnerFunctionLocksARowBeforeTheCallersRight) {
    std::string id[kHiddenKinds];
    for (int k = 0; k < kHiddenKinds; ++k)
        id[k] = Make(static_cast<HiddenKind>(k));
    auto cc = AsC();
    cc->Exec("BEGIN");
    cc->Exec("SELECT orn_save_sign(i, 0, '', '2', 0, 'x', '', '', 'KC') FROM generate_series(1, " +
             id[SignedOther] + ") i");
    auto ad = Direct(admin, "admin-pass1");
    ad->Exec("SET lock_timeout = '5s'");
    for (int k = 0; k < kHiddenKinds; ++k) {
        if (Lets(Who::Readers, static_cast<HiddenKind>(k))) continue; // he may sign those
        EXPECT_NO_THROW(ad->Exec("UPDATE OrnQuery SET Status = 16 WHERE ID = " + id[k]))
            << kHiddenKindNames[k];
    }
    cc->Exec("ROLLBACK");
}

} // namespace

namespace {

// B keeps a transaction (REPEATABLE READ: its snapshot from before) open
// while the administrator takes the mail's task from him: as the change
// commits, B's sessions end, and the order he would mark sent stays as it
// was; logged on again he holds no exchange's right. The administrator's
// own session goes on.
TEST_F(OfficeAttacks, ATaskTakenAwayHoldsForNothingAfterItsCommit) {
    const std::string order = Make(SignedOther);
    auto bb = AsB();
    bb->Exec("BEGIN ISOLATION LEVEL REPEATABLE READ");
    ASSERT_EQ(1, Count(*bb, "SELECT orn_exchange_right()::int"));
    ASSERT_EQ(1, dbtest::Call(a, "OfficerTasksDelete", {{"Officer", 2L}, {"Task", 6.0}}).rc)
        << a.GetReturnMess();
    EXPECT_THROW(bb->Exec("SELECT orn_exchange_set_state(" + order + ", 13, 0, 0)"), DbError);
    EXPECT_EQ(17, Of("SELECT Status FROM OrnQuery WHERE ID = " + order));
    bb = AsB();
    EXPECT_EQ(0, Count(*bb, "SELECT orn_exchange_right()::int"));
    EXPECT_EQ(0, Count(*bb, "SELECT orn_exchange_set_state(" + order + ", 13, 0, 0)"));
    EXPECT_EQ(17, Of("SELECT Status FROM OrnQuery WHERE ID = " + order));
}

} // namespace

namespace {

// Which account is taken from whom is each user's own: C reads his own row
// of the taken accounts, B none of C's; the administrator's reads all (what
// the account rule still refuses C is TheViewChangeAndAccountRights...).
TEST_F(OfficeAttacks, EachUserReadsOnlyHisOwnTakenAccounts) {
    const std::string taken =
        "SELECT count(*) FROM OrnTakenAccounts WHERE AccClient = 5555555 AND Officer = 3";
    auto cc = AsC();
    auto bb = AsB();
    EXPECT_EQ(1, Count(*cc, taken));
    EXPECT_EQ(0, Count(*bb, taken));
    EXPECT_EQ(0, Count(*bb, "SELECT count(*) FROM OrnTakenAccounts WHERE Officer <> 2"));
    EXPECT_EQ(1, Of(taken));
}

} // namespace

namespace {

// E, whose key's name is the director's (B's: CLIENT1, his personal number,
// the right 12), signs with none of the director's right: his signature is
// refused until a certificate of his own number is registered under that
// name, and then carries his certificate's right; the director's own
// signature keeps his. An order asking the first and second signatures goes
// only with both.
TEST_F(OfficeAttacks, ACertificateOfAPersonalNumberSignsForItsOfficerAlone) {
    const std::string e = name + "_e";
    ASSERT_EQ(1, dbtest::Call(a, "AddUser", {{"login_name", e}, {"passwd", std::string("e-chosen-1")}}).rc);
    ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                              {{"Officer", 4L}, {"LoginName", e}, {"Name", e}, {"KeyName", std::string("CLIENT1")}})
                     .rc);
    Admin("UPDATE Officers SET KeyName = 'CLIENT1', SerialNumber = '3101' WHERE OfficerID = 2");
    Admin("INSERT INTO SUOK_CERTS(OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES "
          "('CLIENT1', '3101', 12, 0, 0)");
    Admin("INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (9, 1, 'first'), (9, 2, 'second')");
    MarvoSql es, bs;
    ASSERT_TRUE(es.CreateConnect(nullptr, nullptr, e.c_str(), "e-chosen-1"));
    ASSERT_TRUE(bs.CreateConnect(nullptr, nullptr, user.c_str(), Password(user).c_str()));
    const std::string order = Store(es, 9, 4);
    const long id = std::atol(order.c_str());
    const std::string signs = "SELECT count(*) FROM OrnQuerySign WHERE QueryID = " + order;
    EXPECT_EQ(orn::db::kKeyNotTrusted, SignAs(es, order, "CLIENT1", "12")) << "the director's certificate";
    {
        // His own client, as psql connects, asks the signing's function itself.
        auto ee = Direct(e, "e-chosen-1");
        EXPECT_EQ(orn::db::kKeyNotTrusted,
                  Count(*ee, "SELECT orn_save_sign(" + order + ", 0, '', '12', 0, 'x', '', '', 'CLIENT1')"));
        EXPECT_TRUE(Throws(*ee, "INSERT INTO OrnQuerySign(QueryID, Kind, FileName, SignRight, Num, Sign, KeyID) "
                                "VALUES (" + order + ", 0, '', '12', 0, 'x', 'CLIENT1')"));
    }
    EXPECT_EQ(0, Of(signs));
    EXPECT_NE(1, SetState(es, id, 17));
    // His own certificate under the name: registered by him, trusted by the
    // administrator; the director's number is not his to register again.
    auto registerKey = [](MarvoSql& sql, const char* number, long right) {
        return dbtest::Call(sql, "OrnSUOK_CERTS_INSERT",
                            {{"@OPENKEYID", std::string("CLIENT1")},
                             {"@OWNER1", std::string("E")},
                             {"@OWNER2", std::string("E")},
                             {"@SERIALNUMBER", std::string(number)},
                             {"@SIGNRIGHT", right}})
            .rc;
    };
    EXPECT_EQ(orn::db::kAlreadyExists, registerKey(es, "3101", 1));
    EXPECT_EQ(1, registerKey(es, "4202", 1));
    EXPECT_EQ(orn::db::kKeyNotTrusted, SignAs(es, order, "CLIENT1", "12")) << "not trusted yet";
    Admin("UPDATE Officers SET SerialNumber = '4202' WHERE OfficerID = 4");
    EXPECT_EQ(1, registerKey(a, "4202", 1));
    EXPECT_EQ(2, Of("SELECT count(*) FROM SUOK_CERTS WHERE OpenKeyID = 'CLIENT1' AND State = 0"));
    // Each signer's program reads his own certificate's right last.
    for (const auto& [sql, right] : {std::pair<MarvoSql*, std::string>{&es, "1"}, {&bs, "12"}}) {
        auto byKey = dbtest::Call(*sql, "OrnSUOK_CERTS_SELECTBYKEY", {{"@OPENKEYID", std::string("CLIENT1")}});
        ASSERT_EQ(2u, byKey.rows.size());
        EXPECT_EQ(right, byKey.rows.back()[5]);
    }
    EXPECT_EQ(1, SignAs(es, order, "CLIENT1", "12"));
    EXPECT_EQ(1, Of(signs + " AND SignRight = '1'"));
    EXPECT_NE(1, SetState(es, id, 17)) << "without the director's second signature";
    EXPECT_EQ(1, SignAs(bs, order, "CLIENT1", "12")) << "the director's own";
    EXPECT_EQ(1, Of(signs + " AND SignRight = '12'"));
    EXPECT_EQ(1, SetState(es, id, 17)) << es.GetReturnMess();
    es.ShutConnection();
    bs.ShutConnection();
}

} // namespace

namespace {

// C bisects, through his plans (EXPLAIN ANALYZE, as psql runs it), the
// answer text of an order whose type he may not view and the header of one
// he may not list, live and archived: a condition of his that holds and one
// that does not give the same plan of a row he may not read, while of a row
// he reads they differ (the probe itself works).
TEST_F(OfficeAttacks, NothingIsReadThroughAPlan) {
    const std::string text = "Accepted by the bank";
    const std::string view0 = Make(ViewZero, text), change0 = Make(ChangeZero, text),
                      unseen = Make(NotSeen, text), archived = MakeArchived(ViewZero, text),
                      archivedUnseen = MakeArchived(NotSeen, text), archivedRead = MakeArchived(ChangeZero, text);
    auto cc = AsC();
    // The plan of a statement with its condition, the condition's own words
    // taken out (a plan names them).
    auto plan = [&](const std::string& sql, const std::string& condition) {
        std::string s;
        PgStatement st(*cc, "EXPLAIN (ANALYZE, TIMING OFF, SUMMARY OFF, COSTS OFF) " + sql + " AND " + condition);
        while (st.Step())
            s += AsText(st.Column(0)) + "\n";
        for (const char* word : {"'A'::text", "'B'::text", "12345678", "12345679"})
            for (size_t at; (at = s.find(word)) != std::string::npos;)
                s.replace(at, std::strlen(word), "?");
        return s;
    };
    struct Probe {
        std::string sql, holds, fails;
        bool readable;
    };
    const Probe probes[] = {
        {"SELECT ID FROM OrnBankAnswers WHERE ID = " + view0, "Answer >= 'A'", "Answer >= 'B'", false},
        {"SELECT ID FROM OrnBankAnswers WHERE ID = " + change0, "Answer >= 'A'", "Answer >= 'B'", true},
        {"SELECT ID FROM OrnArcBankAnswers WHERE ID = " + archived, "Answer >= 'A'", "Answer >= 'B'", false},
        {"SELECT ID FROM OrnArcBankAnswers WHERE ID = " + archivedRead, "Answer >= 'A'", "Answer >= 'B'", true},
        {"SELECT ID FROM OrnQuery WHERE ID = " + unseen, "AccClient >= 12345678", "AccClient >= 12345679", false},
        {"SELECT ID FROM OrnQuery WHERE ID = " + change0, "AccClient >= 12345678", "AccClient >= 12345679", true},
        {"SELECT ID FROM OrnQueryArc WHERE ID = " + archivedUnseen, "AccClient >= 12345678",
         "AccClient >= 12345679", false},
        {"SELECT ID FROM OrnQueryArc WHERE ID = " + archivedRead, "AccClient >= 12345678",
         "AccClient >= 12345679", true},
    };
    for (const Probe& p : probes) {
        const std::string holds = plan(p.sql, p.holds), fails = plan(p.sql, p.fails);
        if (p.readable)
            EXPECT_NE(holds, fails) << p.sql;
        else
            EXPECT_EQ(holds, fails) << p.sql;
    }
    // His own reads of what he may read go on.
    EXPECT_EQ(1, Count(*cc, "SELECT count(*) FROM OrnBankAnswers WHERE Answer = '" + text + "' AND ID = " + change0));
    EXPECT_EQ(0, Count(*cc, "SELECT count(*) FROM OrnBankAnswers WHERE ID IN (" + view0 + ", " + unseen + ")"));
    EXPECT_EQ(0, Count(*cc, "SELECT count(*) FROM OrnQuery WHERE ID = " + unseen));
    EXPECT_EQ(1, Count(*cc, "SELECT count(*) FROM OrnQuery WHERE ID = " + view0));
}

} // namespace

namespace {

// The exchange's columns hold for a stored query as for a changed one: C
// stores his own query with the bank's answer, a sent or an answer date
// written, and is refused; the errors and the store date he gives are none
// of his (the server's own go in). B, holder of the mail's task, finds no
// order sent that was never sent, nor stores the bank's document so.
TEST_F(OfficeAttacks, AStoredQueryHasNoneOfTheExchangesColumns) {
    auto cc = AsC(), bb = AsB();
    const std::string insert = "INSERT INTO OrnQuery(ID, QueryType, AccBalance, AccClient, AccKey, Status, Officer";
    const std::string values = ") VALUES (orn_take_query_id(), 9, 3012, 12345678, 9, ";
    struct Case {
        PgConnection* who;
        std::string officerAndStatus, column, value;
        bool stored;
    };
    const Case cases[] = {
        {cc.get(), "17, 3", "Answer", "'Принят банком'", false},
        {cc.get(), "17, 3", "DateTimeSent", "'2026-12-01 10:00:00.000'", false},
        {cc.get(), "16, 3", "DateTimeAnswer", "'2026-12-01 10:00:00.000'", false},
        {cc.get(), "16, 3", "ErrorType, ErrorCode", "5, 7", true},
        {cc.get(), "16, 3", "DateTimeIn", "'2020-01-01 00:00:00.000'", true},
        {bb.get(), "13, 0", "DateTimeSent", "'2026-12-01 10:00:00.000'", false},
        {bb.get(), "13, 0", "Answer", "'Принят банком'", false},
    };
    for (const Case& k : cases) {
        const std::string sql = insert + ", " + k.column + values + k.officerAndStatus + ", " + k.value + ")";
        std::string why;
        try {
            k.who->Exec(sql);
        } catch (const DbError& e) {
            why = e.what();
        }
        EXPECT_EQ(k.stored, why.empty()) << sql << ": " << why;
    }
    EXPECT_EQ(0, Of("SELECT count(*) FROM OrnQuery WHERE Officer IN (0, 3) AND (coalesce(Answer, '') <> '' OR "
                    "DateTimeSent IS NOT NULL OR DateTimeAnswer IS NOT NULL OR ErrorType <> 0 OR ErrorCode <> 0 "
                    "OR DateTimeIn < '2026')"));
    EXPECT_EQ(2, Of("SELECT count(*) FROM OrnQuery WHERE Officer = 3 AND DateTimeIn IS NOT NULL"));
    // None of his stores stands sent: the exchange answers none of them.
    const std::string his = std::to_string(Of("SELECT max(ID) FROM OrnQuery WHERE Officer = 3"));
    EXPECT_EQ(0, Count(*bb, "SELECT orn_exchange_set_state(" + his + ", 4, 0, 0)"));
    EXPECT_EQ(16, Of("SELECT Status FROM OrnQuery WHERE ID = " + his));
}

} // namespace

namespace {

// The mail's list of every officer's documents gives B, holder of the
// mail's task whose rights hide the letters, no letter another officer is
// still preparing (16); once it was made ready it is the exchange's, also
// held back since; a prepared document his own lists give him is there as
// the mail's grid lists it.
TEST_F(OfficeAttacks, TheMailsListGivesNoOtherOfficersDocumentBeingPrepared) {
    Admin("INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) VALUES (2, 201, 0, 0, 0)");
    const std::string letter = Make(NotSeen), order = Make(TakenAccount);
    auto listed = [&](const std::string& id) {
        auto bb = AsB();
        return std::make_pair(
            Count(*bb, "SELECT count(*) FROM orn_exchange_queries(0) WHERE ID = " + id),
            Count(*bb, "SELECT count(*) FROM orn_exchange_queries(" + id + ")"));
    };
    EXPECT_EQ(std::make_pair(0L, 0L), listed(letter)) << "being prepared";
    EXPECT_EQ(std::make_pair(1L, 1L), listed(order)) << "one his lists give him";
    ASSERT_EQ(1, SetState(a, std::atol(letter.c_str()), 17));
    EXPECT_EQ(std::make_pair(1L, 1L), listed(letter)) << "ready to send";
    ASSERT_EQ(1, SetState(a, std::atol(letter.c_str()), 16));
    EXPECT_EQ(std::make_pair(1L, 1L), listed(letter)) << "held back";
}

} // namespace

namespace {

// C stores his own order on his own account and names in its text the
// account taken from him (what the bank pays from), by its number in each
// layout the program reads or by its IBAN in any form: every such row is
// refused, in his own client as through the program; his own account's row
// goes.
TEST_F(OfficeAttacks, NoTextNamesAnAccountTakenFromTheQuerysOfficer) {
    Admin("UPDATE OrnAccounts SET IBAN = 'BY20DEMO30120055555557000933' WHERE AccClient = 5555555");
    MarvoSql cs;
    ASSERT_TRUE(cs.CreateConnect(nullptr, nullptr, c.c_str(), Password(c).c_str()));
    const std::string mine = Store(cs, 9, 3);
    const long id = std::atol(mine.c_str());
    auto put = [&](long num, const std::string& value) {
        return dbtest::Call(cs, "OrnQueryInputParamInsert",
                            {{"QueryID", id}, {"NumParam", num}, {"NameParam", std::string("Acc")}, {"Value", value}})
            .rc;
    };
    EXPECT_EQ(1, put(1, "3012 12345678 9")) << cs.GetReturnMess();
    auto cc = AsC();
    for (const char* taken : {"3012 5555555 7", "3012055555557", "3012 05555555 7", "30120555555579",
                              "BY20DEMO30120055555557000933", "by20 demo 3012 0055 5555 5700 0933"}) {
        EXPECT_NE(1, put(2, taken)) << taken;
        EXPECT_TRUE(Throws(*cc, "UPDATE OrnQueryInputParam SET Value = '" + std::string(taken) +
                                    "' WHERE NameParam = 'Acc' AND QueryID = " + mine))
            << taken;
    }
    cc.reset();
    cs.ShutConnection();
    EXPECT_EQ(1, Of("SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = " + mine));
    EXPECT_EQ(1, Of("SELECT count(*) FROM OrnQueryInputParam WHERE Value = '3012 12345678 9' AND QueryID = " + mine));
}

} // namespace
