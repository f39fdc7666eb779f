// The query record and its storage through the real database.
#include "squery.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/errors.h"
#include "loadedmark.h"
#include "plugtest.h"

using CLIENT_SQUERY::sQuery;

namespace {

// A Cyrillic text of n characters.
CString Cyr(int n) {
    // One char is appended per step, so the letters have to be single bytes in the compiled text.
    // There are 66 of them, so a piece starting at letter 248 begins at another letter (248 % 66 =
    // 50) than the first, and pieces lost or swapped on storing show up in a comparison.
    const char alphabet[] = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя";
    std::string s;
    for (int i = 0; i < n; ++i)
        s += alphabet[i % (sizeof alphabet - 1)];
    return CString(s);
}

// Parameters of every kind a form writes, as text.
std::vector<CParam> FormParams() {
    // Each entry is a caption, "group.name", a type and the value. The tests below reach entries
    // by position (0 Poluch, 1 Summa, 5 NaznText, 6 Exact), so a new one belongs at the end, and
    // the row count of the round trip changes with it.
    return {
        {"Получатель", "Plt.Poluch", "C(256)", "ООО \"Ромашка\" — «кавычки»"},
        {"Сумма", "Plt.Summa", "N(25,2)", "1500.50"},
        {"Дата", "Plt.DatePlt", "D", "16.12.2026"},
        {"Счёт", "Plt.Acc", "N13", "3012123456789"},
        {"IBAN", "Plt.IBAN", "C(34)", "BY20DEMO30120012345678900933"},
        {"Назначение", "Plt.NaznText", "C(2000)", Cyr(600)},
        {"Ровно кусок", "Plt.Exact", "C(248)", Cyr(248)},
        {"Пусто", "Plt.Empty", "C(10)", ""},
        {"Без группы", "NoGroup", "C(5)", "ёЁ"},
    };
}

// Compares names and values, not row numbers or query IDs. The size check has to stop the helper,
// since the loop indexes both lists by the length of the first; it ends this helper and not the
// test that called it.
void ExpectSameParams(const sQuery& a, const sQuery& b) {
    ASSERT_EQ(a.InputParams.size(), b.InputParams.size());
    for (size_t i = 0; i < a.InputParams.size(); ++i) {
        EXPECT_STREQ(a.InputParams[i].Name, b.InputParams[i].Name);
        EXPECT_EQ(a.InputParams[i].Value, b.InputParams[i].Value) << a.InputParams[i].Name;
    }
}

class QueryStorage : public plugtest::Db {};

// One record goes through insert, load, edit, a load of one parameter and the archive, each step
// working on what the one before left in the tables, so the steps can't be reordered.
TEST_F(QueryStorage, CyrillicParametersRoundTripThroughInsertUpdateAndLoad) {
    sQuery q;
    q.QueryType = 9;
    q.Account.Reset(3012, 12345678, 9);
    q.Officer = 1;
    q.Err.Status = 16;
    q.SetParams(FormParams());
    // A null connection leaves the store to MainConnection. The second argument asks Insert for a
    // transaction of its own; what happens without one is shown by the failed-row test below.
    ASSERT_EQ(1, q.Insert(nullptr, 1));
    ASSERT_GT(q.ID, 0);

    // 600 characters are three rows under the name, "#1" and "#2".
    auto names =
        Column("SELECT NameParam FROM OrnQueryInputParam WHERE QueryID = @ID ORDER BY NumParam", q.ID);
    // Nine parameters give eleven rows: NaznText takes three (248 + 248 + 104 letters), while
    // Exact with its 248 fills one row and needs no "#1". The empty value has a row as well.
    EXPECT_EQ(11u, names.size());
    EXPECT_EQ("NaznText", names[5]);
    EXPECT_EQ("NaznText#1", names[6]);
    EXPECT_EQ("NaznText#2", names[7]);
    EXPECT_EQ("Exact", names[8]);
    // Insert writes the row numbers back into the record. They count rows from 0, not parameters:
    // Exact is parameter 6, but two continuation rows come before it, so its number is 8.
    EXPECT_EQ(8, q.InputParams[6].NumParam);

    sQuery back;
    back.ID = q.ID;
    ASSERT_EQ(1, back.Load());
    EXPECT_EQ(9, back.QueryType);
    EXPECT_EQ(16, back.Err.Status);
    EXPECT_EQ(q.Account, back.Account);
    EXPECT_EQ(1, back.Officer);
    ExpectSameParams(q, back);
    // The parameter rows that follow the header keep the account's IBAN.
    auto iban = Column("SELECT IBAN FROM OrnAccounts WHERE AccBalance = 3012 AND AccClient = 12345678 AND "
                       "AccKey = 9 ORDER BY Curr LIMIT 1");
    ASSERT_EQ(1u, iban.size()) << "the fixture's account has an IBAN";
    char loaded[64] = {};
    // The column holds the stored form of the IBAN, so the record is asked for that form before
    // the two are compared.
    back.IBAN.Get(loaded, sizeof loaded, IBAN_STORED);
    EXPECT_EQ(iban[0], std::string(loaded));

    // Edited values come back as edited.
    auto edited = FormParams();
    edited[0].Value = "ИП Сидоров";
    // One letter more than a row holds: the text shrinks from three rows to two (248 + 1). If the
    // update left the old "NaznText#2" behind, the load would join it to the new value.
    edited[5].Value = Cyr(249);
    back.SetParams(edited);
    back.Err.Status = 20;
    // The first argument 1 has the parameters stored along with the header; with 0 the header
    // alone is written.
    ASSERT_EQ(1, back.Update(1, nullptr, 1));
    sQuery again;
    again.ID = q.ID;
    ASSERT_EQ(1, again.Load());
    EXPECT_EQ(20, again.Err.Status);
    ExpectSameParams(back, again);
    CString value;
    again.GetParam("Poluch", value);
    EXPECT_EQ(CString("ИП Сидоров"), value);

    // One parameter alone, and the same query from the archive.
    sQuery one;
    one.ID = q.ID;
    one.IBAN.Set("BY20DEMO30120012345678900933"); // what the record held before
    // The third argument 0 leaves the header out and the last one picks the parameter. Its two
    // rows still come back as one entry of 249 letters.
    ASSERT_EQ(1, one.Load(nullptr, 1, 0, 1, "NaznText"));
    ASSERT_EQ(1u, one.InputParams.size());
    EXPECT_EQ(Cyr(249), one.InputParams[0].Value);
    EXPECT_TRUE(one.IBAN.IsEmpty()) << "rows without the header empty the IBAN";
    // The copies have to come before the deletes, as they read the very rows being removed.
    // Afterwards the query exists in the archive tables alone.
    ASSERT_EQ(1,
              Exec("INSERT INTO OrnQueryArc SELECT * FROM OrnQuery WHERE ID = @ID; "
                   "INSERT INTO OrnQueryArcInputParam SELECT * FROM OrnQueryInputParam WHERE QueryID = @ID; "
                   "DELETE FROM OrnQueryInputParam WHERE QueryID = @ID; DELETE FROM OrnQuery WHERE ID = @ID",
                   q.ID));
    sQuery archived;
    archived.ID = q.ID;
    // The second argument chooses the tables: 1 the current ones, where the query is gone, and 0
    // the archive.
    EXPECT_NE(1, archived.Load(nullptr, 1));
    ASSERT_EQ(1, archived.Load(nullptr, 0));
    ExpectSameParams(again, archived);
}

TEST_F(QueryStorage, HeaderOnlyUpdateTouchesNoParameterAndNoTransaction) {
    sQuery q;
    q.QueryType = 25;
    q.SetParams({{"А", "g.A", "C(5)", "один"}});
    ASSERT_EQ(1, q.Insert(nullptr, 1));
    q.Err.Status = 30;
    // Changed in memory and left out of the update, so the load at the end must still find the
    // first text.
    q.InputParams[0].Value = "два";
    // No transaction is open, so a closing command would fail the update.
    ASSERT_EQ(1, q.Update(0, nullptr, 1));
    // And no transaction was opened either: there is none to roll back.
    EXPECT_EQ(orn::db::kTransactionNotOpen, Exec("rollback transaction QUERY_TRNS"));
    sQuery back;
    back.ID = q.ID;
    ASSERT_EQ(1, back.Load());
    EXPECT_EQ(30, back.Err.Status);
    EXPECT_EQ(CString("один"), back.InputParams[0].Value);
}

// A whole load notes what the embedded database had committed as it read,
// for a caller that keeps the record in place of reading it again: only
// while the record holds what the load gave it; never a load of one
// parameter, of the archive or through another connection, nor on a server.
TEST_F(QueryStorage, AWholeLoadNotesTheStateItReadUnderWhileTheRecordIsAsLoaded) {
    sQuery stored;
    stored.QueryType = 25;
    stored.SetParams(FormParams());
    ASSERT_EQ(1, stored.Insert(nullptr, 1));
    MarvoSql other;
    ASSERT_TRUE(other.CreateConnect());
    // The expected marks depend on it: on a database server even a plain whole load gives none.
    const bool server = test::OnDatabaseServer();
    const struct {
        const char* what;
        // An ASSERT that fails in one of these ends the lambda and not the test, so the mark is
        // still checked after it.
        std::function<void(sQuery&)> load; // loads, then does what the case says
        bool marked;
    } cases[] = {
        {"loaded whole", [](sQuery& q) { ASSERT_EQ(1, q.Load()); }, true},
        {"a copy of the loaded record",
         [](sQuery& q) {
             ASSERT_EQ(1, q.Load());
             // Goes through a copy and an assignment back, so both have to carry the mark along.
             q = sQuery(q);
         },
         true},
        {"its state changed in memory",
         [](sQuery& q) {
             ASSERT_EQ(1, q.Load());
             // The state doesn't count as a change of what was loaded, unlike a parameter or the
             // account in the cases below.
             q.Err.Status = 17;
         },
         true},
        {"a value changed in memory",
         [](sQuery& q) {
             ASSERT_EQ(1, q.Load());
             q.InputParams[1].Value = "1500.51";
         },
         false},
        {"a parameter added in memory",
         [](sQuery& q) {
             ASSERT_EQ(1, q.Load());
             q.AddParam(sInputParam(q.ID, 99, "Ещё", "1"));
         },
         false},
        {"its account changed in memory",
         [](sQuery& q) {
             ASSERT_EQ(1, q.Load());
             q.Account.Reset(3012, 1, 2);
         },
         false},
        {"cleared",
         [](sQuery& q) {
             ASSERT_EQ(1, q.Load());
             q.Clear();
         },
         false},
        {"one parameter loaded", [](sQuery& q) { ASSERT_EQ(1, q.Load(nullptr, 1, 1, 1, "Summa")); }, false},
        {"loaded through another connection", [&other](sQuery& q) { ASSERT_EQ(1, q.Load(&other)); }, false},
        {"loaded in a transaction",
         [this](sQuery& q) {
             // The mark is asked for after the commit, yet none is expected: what matters is that
             // the transaction was open while the load read.
             ASSERT_EQ(1, Exec("begin transaction QUERY_TRNS"));
             ASSERT_EQ(1, q.Load());
             ASSERT_EQ(1, Exec("commit transaction QUERY_TRNS"));
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        sQuery q;
        q.ID = stored.ID;
        c.load(q);
        const MarvoSql::DataMark mark = CLIENT_SQUERY::LoadedMark(q, MainConnection);
        EXPECT_EQ(c.marked && !server, static_cast<bool>(mark));
        // An empty mark says nothing about the database, so Unchanged is asked just where one was
        // given.
        if (mark) {
            EXPECT_TRUE(MainConnection->Unchanged(mark));
        }
    }
    // Another workstation's commit leaves the mark as it was, and not the database's now.
    sQuery q;
    q.ID = stored.ID;
    ASSERT_EQ(1, q.Load());
    other.SetLangCmd("UPDATE OrnQuery SET Status = 17 WHERE ID = @ID");
    long id = stored.ID;
    other.SetParam("@ID", &id);
    ASSERT_EQ(1, other.ExecProc());
    // The record itself wasn't touched, so its mark is still given; comparing it with the database
    // is what reveals the other connection's commit. On a server the mark is empty, and Unchanged
    // must answer false for that too.
    const MarvoSql::DataMark mark = CLIENT_SQUERY::LoadedMark(q, MainConnection);
    EXPECT_EQ(!server, static_cast<bool>(mark));
    EXPECT_FALSE(MainConnection->Unchanged(mark));
    other.ShutConnection();
}

TEST_F(QueryStorage, FailedParameterRowRollsBackAndTheRecordKeepsItsOldId) {
    // Refuses a single parameter name, so the header and the first parameter are already written
    // when the insert fails. In SQLite, RAISE(ABORT) undoes the failing statement alone; the
    // earlier rows go away only with a rollback of the transaction.
    ASSERT_EQ(
        1, Exec("CREATE TRIGGER RefuseBoom BEFORE INSERT ON OrnQueryInputParam WHEN NEW.NameParam = 'Boom' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    long before = Count("SELECT count(*) FROM OrnQuery");
    sQuery q;
    q.QueryType = 9;
    q.SetParams({{"А", "g.A", "C(5)", "да"}, {"Б", "g.Boom", "C(5)", "нет"}});
    long rc = q.Insert(nullptr, 1);
    EXPECT_EQ(orn::db::kDatabaseError, rc);
    EXPECT_EQ(0, q.ID) << "the record must not keep the ID of a rolled-back query";
    EXPECT_EQ(0, q.InputParams[0].NumParam);
    EXPECT_EQ(before, Count("SELECT count(*) FROM OrnQuery"));
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryInputParam"));

    // Outside a transaction the header stays, and the record says so.
    rc = q.Insert(nullptr, 0);
    EXPECT_EQ(orn::db::kDatabaseError, rc);
    EXPECT_GT(q.ID, 0);
    EXPECT_EQ(1, Count("SELECT count(*) FROM OrnQuery WHERE ID = @ID", q.ID));
}

TEST_F(QueryStorage, FailedCommitIsAFailureAndLeavesNothing) {
    // A deferred constraint that only the commit checks.
    ASSERT_EQ(
        1, Exec("CREATE TABLE Parent(id INTEGER PRIMARY KEY); "
                "CREATE TABLE Child(pid INTEGER REFERENCES Parent(id) DEFERRABLE INITIALLY DEFERRED); "
                "CREATE TRIGGER OrphanOnInsert AFTER INSERT ON OrnQuery BEGIN INSERT INTO Child VALUES (-1); "
                "END"));
    sQuery q;
    q.QueryType = 9;
    q.SetParams({{"А", "g.A", "C(5)", "да"}});
    // The trigger adds a child row pointing at parent -1, which doesn't exist. Being deferred, the
    // constraint lets each statement through, and the error first appears at the commit; Insert
    // must report that and take its new ID back.
    long rc = q.Insert(nullptr, 1);
    EXPECT_EQ(orn::db::kCommitFailed, rc);
    EXPECT_EQ(0, q.ID);
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQuery"));
}

TEST_F(QueryStorage, FailedUpdateRollsBackTheParameters) {
    sQuery q;
    q.QueryType = 9;
    q.SetParams({{"А", "g.A", "C(5)", "старое"}});
    ASSERT_EQ(1, q.Insert(nullptr, 1));
    ASSERT_EQ(
        1, Exec("CREATE TRIGGER RefuseBoom BEFORE INSERT ON OrnQueryInputParam WHEN NEW.NameParam = 'Boom' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // SetParams replaces the whole list. The new "А" is accepted before "Boom" is refused, so the
    // old text can be found again only if the replaced rows are rolled back too.
    q.SetParams({{"А", "g.A", "C(5)", "новое"}, {"Б", "g.Boom", "C(5)", "x"}});
    EXPECT_EQ(orn::db::kDatabaseError, q.Update(1, nullptr, 1));
    sQuery back;
    back.ID = q.ID;
    ASSERT_EQ(1, back.Load());
    // A single entry shows that the old row came back and that nothing of the failed update stayed
    // beside it.
    ASSERT_EQ(1u, back.InputParams.size());
    EXPECT_EQ(CString("старое"), back.InputParams[0].Value);
}

TEST_F(QueryStorage, NamesTheDatabaseCannotHoldAreRefusedBeforeAnythingIsStored) {
    struct Case {
        const char* name;
        int length;
        bool ok;
    } cases[] = {
        {"X#1", 1, false},                            // would merge into X on load
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", 10, true}, // 30 characters
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ12345", 10, false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ12", 600, true},   // with "#2": 30
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ123", 600, false}, // with "#2": 31
        {"", 1, false},
    };
    for (const auto& c : cases) {
        sQuery q;
        q.QueryType = 25;
        // Added to the list directly, because SetParams would cut the name at its first point.
        // Insert itself has to refuse it.
        q.InputParams.emplace_back(0, 0, c.name, CString('x', c.length));
        long rc = q.Insert(nullptr, 1);
        if (c.ok) {
            EXPECT_EQ(1, rc) << c.name;
            continue;
        }
        EXPECT_EQ(orn::db::kBadValue, rc) << c.name;
        EXPECT_EQ(0, q.ID);
        EXPECT_FALSE(q.Err.ErrorText.IsEmpty()) << c.name;
    }
    // The two names accepted above have a header each; a refused name must not leave one.
    EXPECT_EQ(2, Count("SELECT count(*) FROM OrnQuery"));
}

TEST_F(QueryStorage, AfterCreateAndAfterEditRunForTheListedTypesOnly) {
    // Storing the parameter takes the header away again: the after-create and
    // after-edit procedures then fail, which shows whether they ran.
    ASSERT_EQ(1,
              Exec("CREATE TRIGGER DropHeader AFTER INSERT ON OrnQueryInputParam WHEN NEW.NameParam = 'Drop' "
                   "BEGIN DELETE FROM OrnQuery WHERE ID = NEW.QueryID; END"));
    // Returns the result of the step that stores "Drop". For an update the record is first
    // inserted with "Keep", which doesn't fire the trigger, so that insert succeeds whether or not
    // a procedure follows it.
    auto store = [&](long type, bool update) {
        sQuery q;
        q.QueryType = type;
        q.SetParams({{"", "g.Keep", "", "1"}});
        if (!update) {
            q.SetParams({{"", "g.Drop", "", "1"}});
            return q.Insert(nullptr, 1);
        }
        EXPECT_EQ(1, q.Insert(nullptr, 1));
        q.SetParams({{"", "g.Drop", "", "1"}});
        return q.Update(1, nullptr, 1);
    };
    // A procedure that runs looks for the header just deleted and answers kQueryNotFound; a result
    // of 1 means none ran.
    EXPECT_EQ(orn::db::kQueryNotFound, store(148, false)); // after-create runs for 148
    EXPECT_EQ(1, store(148, true));                        // after-edit does not
    EXPECT_EQ(orn::db::kQueryNotFound, store(9, true));    // but it does for 9
    EXPECT_EQ(1, store(25, false));                        // nothing runs for 25
}

} // namespace

TEST(QueryRecord, ClearAndParameterTexts) {
    sQuery q;
    // A new record starts in state 17, and Clear returns to that value rather than to zero.
    EXPECT_EQ(17, q.Err.Status);
    q.ID = 5, q.Err.Status = 20, q.SignState = -1;
    q.Clear();
    EXPECT_EQ(0, q.ID);
    EXPECT_EQ(17, q.Err.Status);
    EXPECT_EQ(0, q.SignState);

    // SetParams drops the group, up to the first point only.
    q.SetParams({{"", "grp.name", "", "1"}, {"", "plain", "", "2"}, {"", "a.b.c", "", "3"}});
    EXPECT_STREQ("name", q.InputParams[0].Name);
    EXPECT_STREQ("plain", q.InputParams[1].Name);
    EXPECT_STREQ("b.c", q.InputParams[2].Name);

    struct Case {
        const char* text;
        int rc;
        size_t count;
    } cases[] = {
        {"A=1^B=два", 1, 2},
        {"A=1^", 1, 1},
        {"A1", -1, 0},
        {"A=1^ ", -1, 1},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ12345=1", -2, 0},
    };
    // The list is emptied before each parse: "A1" ends with no entries although the case before it
    // left one. Entries read before an error stay, so "A=1^ " fails on the blank after the
    // separator and still keeps A. The long name has 31 letters, one over the limit, and gets a
    // code of its own.
    for (const auto& c : cases) {
        q.ID = 7;
        EXPECT_EQ(c.rc, q.SetParamsFromText(CString(c.text))) << c.text;
        EXPECT_EQ(c.count, q.InputParams.size()) << c.text;
    }
    // The last case left the list empty, so the first text is parsed again. Each entry takes the
    // record's ID, 7.
    q.SetParamsFromText(CString("A=1^B=два"));
    EXPECT_EQ(7, q.InputParams[1].QueryID);
    CString v;
    q.GetParam("B", v);
    EXPECT_EQ(CString("два"), v);
    // Names are matched by case, and a miss empties the output: v still held the value of "B"
    // before this call.
    q.GetParam("b", v);
    EXPECT_TRUE(v.IsEmpty());

    // Continuation rows join the entry right before them.
    q.ClearParams();
    q.AddParam(sInputParam(1, 0, "X", "ab"));
    q.AddParam(sInputParam(1, 1, "X#1", "cd"));
    // Begins with the same letter but has no "#", so it must become an entry of its own instead of
    // joining "X".
    q.AddParam(sInputParam(1, 2, "XY", "ef"));
    ASSERT_EQ(2u, q.InputParams.size());
    EXPECT_EQ(CString("abcd"), q.InputParams[0].Value);

    // A copy is deep.
    sQuery copy = q;
    copy.InputParams[0].Value = "zz";
    EXPECT_EQ(CString("abcd"), q.InputParams[0].Value);
}

// What is worked out of parameters is kept by their key: parameters that
// differ in anything the key covers never share one, however the bytes fall.
TEST(QueryRecord, ParametersThatDifferInAnythingHaveKeysOfTheirOwn) {
    using List = std::vector<sInputParam>;
    const List base = {sInputParam(0, 1, "A", "bc"), sInputParam(0, 2, "D", "")};
    const std::string key = ParamsKey(9, 1, base);
    // An equal list in other memory must give the same key, so the key depends on the contents and
    // not on addresses.
    EXPECT_EQ(key, ParamsKey(9, 1, List(base)));
    List zero = base; // a value holding a zero byte, as a CString can
    // The length is passed because the text would otherwise end at the zero byte.
    zero[1].Value = CString("x\0y", 3);
    // Several of these differ from the base just in where one text ends and the next begins.
    // Joined value first with no boundaries, the base and the "bcA" list would both read "bcAD";
    // with all names before all values, the base and the moved value would both read "ADbc".
    struct Case {
        const char* what;
        long first, second;
        List params;
    } cases[] = {
        {"another kind", 29, 1, base},
        {"another mode", 9, 2, base},
        {"another number", 9, 1, {sInputParam(0, 3, "A", "bc"), sInputParam(0, 2, "D", "")}},
        {"the value made the name's beginning",
         9,
         1,
         {sInputParam(0, 1, "bcA", ""), sInputParam(0, 2, "D", "")}},
        {"the value moved to the next one", 9, 1, {sInputParam(0, 1, "A", ""), sInputParam(0, 2, "D", "bc")}},
        {"one parameter fewer", 9, 1, {sInputParam(0, 1, "A", "bc")}},
        {"a value with a zero in it", 9, 1, zero},
    };
    for (const auto& c : cases)
        EXPECT_NE(key, ParamsKey(c.first, c.second, c.params)) << c.what;
    EXPECT_NE(ParamsKey(9, 1, zero), ParamsKey(9, 1, {base[0], sInputParam(0, 2, "D", "x")}))
        << "cut at the zero";
}

TEST(QueryStorageAdo, LoadReadsTheOtherKindsLayout) {
    test::Installation inst;
    // Written before the database is set up from this installation, so that the connection is made
    // as the other kind.
    inst.writeIni("Setup.ini", "Database", "Kind", "ADO");
    MarvoSql& sql = test::database(inst);
    // Without this check the test could pass on the usual layout and prove nothing about this one.
    ASSERT_EQ(1, sql.IsADO());
    // This test has no fixture to set it, and the null connections passed to Insert and Load below
    // rely on it.
    MainConnection = &sql;
    sQuery q;
    q.QueryType = 9;
    q.Err.Status = 16;
    q.SetParams({{"", "g.A", "", Cyr(300)}, {"", "g.B", "", "второй"}});
    ASSERT_EQ(1, q.Insert(nullptr, 1));
    sQuery back;
    back.ID = q.ID;
    // The header is read whatever the caller asks on this kind.
    ASSERT_EQ(1, back.Load(nullptr, 1, 0, 1, nullptr));
    EXPECT_EQ(9, back.QueryType);
    EXPECT_EQ(16, back.Err.Status);
    ExpectSameParams(q, back);
    // The connection belongs to this test's installation, so the pointer must not stay set for the
    // tests that follow.
    MainConnection = nullptr;
}
