// The query manager and the journal's stored procedures, as other modules use them.
#include <cstring>

#include "../querymngimpl.h"
#include "../queryview.h"
#include "../resource.h"
#include "core/tevrand/classbroker.h"
#include "journal_fixture.h"
#include "platform/win/module.h"

namespace jt {

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Every row result of a procedure as texts, one vector per result.
std::vector<Rows> Results(MarvoSql& sql, const char* proc, std::vector<std::pair<const char*, long>> longs,
                          std::vector<std::pair<const char*, const char*>> texts = {}, long* rc = nullptr) {
    sql.SetProcCmd(proc);
    std::vector<long> values;
    // SetParam gets the address of an element, so the vector must not grow by reallocation:
    // without the reserve a later push_back would leave the earlier addresses dangling.
    values.reserve(longs.size());
    for (auto& [name, v] : longs) {
        values.push_back(v);
        sql.SetParam(name, &values.back());
    }
    for (auto& [name, v] : texts)
        sql.SetParam(name, v);
    std::vector<Rows> out;
    // Each row comes out as 20 strings whatever the procedure returns, so callers index just the
    // columns they know or compare a leading slice.
    char cols[20][300];
    if (sql.Send())
        while (sql.Exec()) {
            // Results that carry no rows are passed over, so an index into the returned vector
            // counts row results alone.
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            for (auto& c : cols)
                sql.Bind(c, 299);
            Rows rows;
            while (sql.Fetch()) {
                std::vector<std::string> row;
                for (auto& c : cols)
                    row.push_back(c);
                rows.push_back(row);
            }
            // A result without rows is still added, as an empty entry; the delete test relies on
            // this when it looks at [0] after the answers are gone.
            out.push_back(rows);
        }
    // Read after the loop has gone through the results, and also when Send failed; in that case
    // the returned vector is empty.
    if (rc) *rc = sql.GetReturnValue();
    return out;
}

TEST_F(JournalTest, ListGivesEachQueryAsHeaderThenParametersThenClosingRow) {
    const long a = Store(201, {{"Subject", "Один"}, {"Text", "Раз"}});
    const long b = Store(201, {{"Subject", "Два"}});
    Store(9, {{"Summa", "1.00"}});
    long rc = 0;
    // The type 9 order stored above must stay out of this list, which asks for type 201.
    auto sets = Results(sql, "OrnQueryList",
                        {{"@Officer", 1},
                         {"@QueryType", 201},
                         {"@AccBalance", 0},
                         {"@AccClient", 0},
                         {"@AccKey", 0},
                         {"@ForMail", 0},
                         {"@ReestrType", 0},
                         {"@Offc", 0},
                         {"@QueryID", 0}},
                        {}, &rc);
    EXPECT_EQ(1, rc);
    // Two letters, each giving a header result and a parameter result: 2 x 2 = 4, with the letters
    // at 0 and 2 and their parameters at 1 and 3.
    ASSERT_EQ(4u, sets.size());
    EXPECT_EQ(std::to_string(a), sets[0][0][0]);
    EXPECT_EQ("201", sets[0][0][1]);
    // Two parameters and the closing row, marked by -1 in its first column. The second letter has
    // one parameter, so its closing row is at index 1.
    ASSERT_EQ(3u, sets[1].size());
    EXPECT_EQ("Subject", sets[1][0][1]);
    EXPECT_EQ("Один", sets[1][0][2]);
    EXPECT_EQ("-1", sets[1][2][0]);
    EXPECT_EQ(std::to_string(b), sets[2][0][0]);
    EXPECT_EQ("-1", sets[3][1][0]);
    // With -1 for officer and type nothing is filtered out: two letters and one order make 3.
    auto count = Results(sql, "OrnQueryListCount", {{"@Officer", -1}, {"@QueryType", -1}});
    EXPECT_EQ("3", count.back().back()[0]);
}

TEST_F(JournalTest, AnOfficerDoesNotSeeOtherOfficersQueriesOfATypeHisRightsHide) {
    Store(201, {{"Subject", "свой"}}, 16, 1);
    Store(201, {{"Subject", "чужой"}}, 16, 2);
    auto count = [&](long officer) {
        return Results(sql, "OrnQueryListCount", {{"@Officer", officer}, {"@QueryType", 201}})
            .back()
            .back()[0];
    };
    // Without a rights row for the type, officer 1 counts both letters, his own and the one of
    // officer 2.
    EXPECT_EQ("2", count(1));
    ASSERT_EQ(
        1,
        Exec("INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) VALUES (1, 201, 0, "
             "0, 0)"));
    // CanSee = 0 takes away the other officer's letter but leaves his own; the count for officer
    // -1 below is not narrowed by the rights row.
    EXPECT_EQ("1", count(1));
    EXPECT_EQ("2", count(-1));
    auto rights = Results(sql, "OrnSelectQueryRight", {{"@Officer", 1}, {"@Type", 201}});
    ASSERT_EQ(1u, rights.back().size());
    // Just the first five columns are compared, because Results pads each row to 20 strings.
    EXPECT_EQ((std::vector<std::string>{"201", "Письмо в банк", "0", "0", "0"}),
              std::vector<std::string>(rights.back()[0].begin(), rights.back()[0].begin() + 5));
}

TEST_F(JournalTest, StatesOfTheAwaitingListAreNumbersNeverSqlText) {
    Store(201, {}, 30);
    Store(201, {}, 16);
    long rc = 0;
    auto sets = Results(sql, "OrnQueryListStatusMulti", {{"@Officer", -1}, {"@QueryType", -1}},
                        {{"@StatusChar", "30,71,72,"}}, &rc);
    EXPECT_EQ(1, rc);
    // Of the stored states 30 and 16 the list names 30 alone, so one query comes back. It has no
    // parameters, yet still gives its header and its second result, hence 2. The comma at the end
    // of the list is accepted.
    EXPECT_EQ(2u, sets.size());
    // A list holding anything but numbers and commas must be refused through the return value, not
    // run as part of the condition.
    Results(sql, "OrnQueryListStatusMulti", {{"@Officer", -1}, {"@QueryType", -1}},
            {{"@StatusChar", "30) OR (1=1"}}, &rc);
    EXPECT_NE(1, rc);
    // The count of the same list (the browser's awaiting node) takes the same states.
    auto count = Results(sql, "OrnQueryListStatusCountMulti", {{"@Officer", -1}, {"@QueryType", -1}},
                         {{"@StatusChar", "30,71,"}}, &rc);
    EXPECT_EQ(1, rc);
    ASSERT_EQ(1u, count.back().size());
    // The state 16 query is not in the list "30,71,", so the count is 1, matching the single query
    // listed above.
    EXPECT_EQ("1", count.back().back()[0]);
    Results(sql, "OrnQueryListStatusCountMulti", {{"@Officer", -1}, {"@QueryType", -1}},
            {{"@StatusChar", "30) OR (1=1"}}, &rc);
    EXPECT_NE(1, rc);
}

TEST_F(JournalTest, DeletingAQueryTakesItsParametersAndAnswersWithIt) {
    const long id = Store(201, {{"Subject", "x"}});
    AddAnswer(id, "A=1");
    // The answers are read once before the delete, so that the empty result afterwards proves a
    // removal and not a list that never had a row.
    auto answers = Results(sql, "OrnQueryAnswerList", {{"ID", id}});
    ASSERT_EQ(1u, answers.size());
    EXPECT_EQ("A=1", answers[0][0][0]);
    EXPECT_EQ(1, session.journal().deleteQuery(id));
    EXPECT_FALSE(test::StoredQuery(id).exists());
    EXPECT_TRUE(Results(sql, "OrnQueryAnswerList", {{"ID", id}})[0].empty());
    EXPECT_EQ(0, test::queryCount());
}

// ---------------------------------------------------------------- the manager

TEST_F(JournalTest, ManagerIsOfferedByNameOnlyInItsExactSpelling) {
    HMODULE module = LoadLibrary("Raventhal.dll");
    ASSERT_NE(nullptr, module);
    CRuntimeClass* cls = nullptr;
    // The wrong spelling is tried first, while cls is still null; after a successful lookup the
    // null check would say nothing about this call.
    CClassBroker().GetClass("cqueryMng", module, cls);
    EXPECT_EQ(nullptr, cls);
    CClassBroker().GetClass("CQueryMng", module, cls);
    ASSERT_NE(nullptr, cls);
    EXPECT_STREQ("CQueryMng", cls->m_lpszClassName);
    // Freed after the last read of cls, whose class name belongs to the loaded module.
    FreeLibrary(module);
}

TEST_F(JournalTest, AnUnknownTypeFailsToCreateButItsQueriesMayBeDeleted) {
    CIQueryMng* mng = session.journal().manager();
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 999;
    // New reports the missing description by returning 2 and setting the error text; no message
    // box appears, as the last check confirms.
    EXPECT_EQ(2, mng->New(&q, 0));
    EXPECT_STREQ("Описание запроса № 999 отсутствует.", mng->GetErrorText());
    EXPECT_EQ(1, mng->IsDelQuery(0, &q, 0));
    // The successful IsDelQuery must also clear the text left by the failed New, or a caller would
    // read an old error.
    EXPECT_STREQ("", mng->GetErrorText());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(JournalTest, APlugInIsLoadedOnceAndAnsweredThroughItsEntryPoints) {
    ASSERT_EQ(
        1, Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module) VALUES (7001, 'Образец', 'Sample.DLL')"));
    session.installation().writeIni("Kestlewin.ini", "Options", "IsKestlewin", "0");
    auto* mng = static_cast<CQueryMng*>(session.journal().manager());
    ASSERT_NE(nullptr, mng->_GetInquiry(7001)) << mng->GetErrorText();
    ASSERT_NE(nullptr, mng->_GetInquiry(7001));
    // Two requests for type 7001 leave one cached entry, so the second was served from the first
    // load.
    EXPECT_EQ(1u, mng->CachedTypes());
    const long id = Store(7001, {{"Text", "образец"}}, 17);
    CLIENT_SQUERY::sQuery q = test::StoredQuery(id).record();
    // The sample refuses to delete a query that left the client's hands.
    q.Err.Status = 12;
    EXPECT_EQ(0, mng->Delete(&q, 0));
    EXPECT_STREQ("Запрос в состоянии 12 удалить нельзя", mng->GetErrorText());
    EXPECT_TRUE(test::StoredQuery(id).exists());
    q.Err.Status = 17;
    EXPECT_EQ(1, mng->Delete(&q, 0));
    EXPECT_FALSE(test::StoredQuery(id).exists());
}

TEST_F(JournalTest, AModuleWithoutAnEntryPointIsNotKept) {
    // A module whose file exists but has none of the entry points.
    ASSERT_EQ(1, Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module) VALUES (7002, 'Без входов', "
                      "'Ostrevan.dll')"));
    auto* mng = static_cast<CQueryMng*>(session.journal().manager());
    EXPECT_EQ(nullptr, mng->_GetInquiry(7002));
    EXPECT_STREQ("Не найдена экспортируемая функция NewEditQuery для запроса № 7002.", mng->GetErrorText());
    // A type whose module failed to load takes no place in the cache, so a later request cannot be
    // given a half-filled entry.
    EXPECT_EQ(0u, mng->CachedTypes());
    ASSERT_EQ(
        1,
        Exec("INSERT INTO OrnQueryTypes(QueryType, Name, Module) VALUES (7003, 'Нет файла', 'Nowhere.dll')"));
    // A missing file has its own message, distinct from the one for a module that loads but lacks
    // an entry point.
    EXPECT_EQ(nullptr, mng->_GetInquiry(7003));
    EXPECT_STREQ(
        "Невозможно загрузить модуль Nowhere.dll.\r\nПроверьте его наличие в каталоге Res рабочей папки "
        "Ортана.",
        mng->GetErrorText());
}

// A type's module is a plain file name of the program folder or its "Res":
// a path in the setting loads nothing, even when it leads to a module that
// would answer, and the error names the setting.
TEST_F(JournalTest, ATypeModuleNamedByAPathIsRefused) {
    auto* mng = static_cast<CQueryMng*>(session.journal().manager());
    // Kept outside the loop because its address is bound as a parameter; it grows by one each
    // pass, so the four spellings are stored as types 7010 to 7013 and none meets the row of
    // another.
    long type = 7010;
    for (const char* module : {"../Res/Sample.DLL", "Res/Sample.DLL", "Res\\Sample.DLL", "/tmp/Sample.DLL"}) {
        sql.SetLangCmd("INSERT INTO OrnQueryTypes(QueryType, Name, Module) VALUES (@Type, 'Путь', @Module)");
        sql.SetParam("@Type", &type);
        sql.SetParam("@Module", module);
        ASSERT_EQ(1, sql.ExecProc());
        EXPECT_EQ(nullptr, mng->_GetInquiry(type)) << module;
        const CString error = mng->GetErrorText();
        EXPECT_NE(-1, error.Find("OrnQueryTypes.Module")) << module;
        // The text must also quote the refused value, so the user can find the wrong row in the
        // table.
        EXPECT_NE(-1, error.Find(module)) << module;
        ++type;
    }
    EXPECT_EQ(0u, mng->CachedTypes());
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
} // namespace jt
