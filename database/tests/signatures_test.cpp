// The procedures of signatures, certificates and instruction blocks, called
// through the access class as the signing library calls them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "db_helpers.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

using dbtest::Answer;
using dbtest::Call;
using dbtest::Lang;

class Signatures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(1, Lang(sql, "INSERT INTO OrnQuery(ID, QueryType, Status, Officer) VALUES (5, 9, 16, 2)"));
    }
    long Save(const char* proc, long num, const std::string& bytes, const char* right,
              const char* file = nullptr) {
        long id = 5;
        sql.SetProcCmd(proc);
        sql.SetParam("@QueryID", &id);
        sql.SetParam("@Num", &num);
        if (file) sql.SetParam("@FileName", file);
        sql.SetParamBytes("@Sign", reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<int>(bytes.size()));
        sql.SetParam("@SignRight", right);
        sql.SetParam("@KeyID", "KEY-OF-OFFICER-2");
        return sql.ExecProc();
    }
    // A signature whole through the signing's one call.
    long SaveWhole(long kind, const std::string& bytes, const char* right, const char* file = nullptr) {
        long id = 5;
        sql.SetProcCmd("OrnSaveSignature");
        sql.SetParam("@QueryID", &id);
        sql.SetParam("@Kind", &kind);
        if (file) sql.SetParam("@FileName", file);
        sql.SetParamBytes("@Sign", reinterpret_cast<const BYTE*>(bytes.data()),
                          static_cast<int>(bytes.size()));
        sql.SetParam("@SignRight", right);
        sql.SetParam("@FIOSign", "Иванов И.И.");
        sql.SetParam("@KeyID", "KEY-OF-OFFICER-2");
        return sql.ExecProc();
    }
    struct Piece {
        std::string key;
        long a = 0, b = 0;
        std::string bytes;
    };
    std::vector<Piece> Stored(long& rc, const char* file = nullptr) {
        long id = 5;
        sql.SetProcCmd("OrnGetCountSign");
        sql.SetParam("@QueryID", &id);
        if (file) sql.SetParam("@FileName", file);
        std::vector<Piece> out;
        if (sql.Send())
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                Piece p;
                char key[251];
                BYTE bytes[250];
                long n = 0;
                sql.Flush();
                sql.Bind(key, 250);
                sql.Bind(&p.a);
                sql.Bind(&p.b);
                sql.BindBytes(bytes, sizeof bytes, &n);
                while (sql.Fetch()) {
                    p.key = key;
                    p.bytes.assign(reinterpret_cast<char*>(bytes), static_cast<size_t>(n));
                    out.push_back(p);
                }
            }
        rc = sql.GetReturnValue();
        return out;
    }

    test::Installation inst;
    MarvoSql& sql = test::database();
};

TEST_F(Signatures, PiecesAreStoredAsBytesAndReadBackForTheSendFile) {
    long rc = 0;
    EXPECT_TRUE(Stored(rc).empty());
    EXPECT_EQ(-181, rc);

    // Bytes of every value, zeros and CP1251 letters included, come back unchanged.
    std::string first(250, '\0'), second;
    for (int i = 0; i < 250; ++i)
        first[i] = static_cast<char>(i);
    second = std::string("\xC0\x00\xFF", 3);
    ASSERT_EQ(1, Save("OrnSaveSign", 0, first, "1"));
    ASSERT_EQ(1, Save("OrnSaveSign", 1, second, "1"));
    auto pieces = Stored(rc);
    ASSERT_EQ(1, rc);
    ASSERT_EQ(2u, pieces.size());
    EXPECT_EQ("KEY-OF-OFFICER-2", pieces[0].key);
    EXPECT_EQ(0, pieces[0].a);
    EXPECT_EQ(253, pieces[0].b);
    EXPECT_EQ(first, pieces[0].bytes);
    EXPECT_EQ(1, pieces[1].a);
    EXPECT_EQ(second, pieces[1].bytes);

    // A new signature of the same right replaces the old one from its first piece on.
    ASSERT_EQ(1, Save("OrnSaveSign", 0, "new", "1"));
    pieces = Stored(rc);
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ("new", pieces[0].bytes);

    // Files of the table are kept apart, by name.
    ASSERT_EQ(1, Save("OrnSaveFTableSign", 0, "file-sign", "1", "a b.txt"));
    ASSERT_EQ(1, Save("OrnSaveAttachSign", 0, "attach-sign", "1"));
    EXPECT_EQ(1u, Stored(rc).size());
    pieces = Stored(rc, "a b.txt");
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ("file-sign", pieces[0].bytes);

    // Withdrawn by right.
    Answer del = Call(sql, "OrnDeleteSign", {{"@ID", 5L}, {"@SignRight", std::string("1")}});
    EXPECT_EQ(1, del.rc);
    EXPECT_TRUE(Stored(rc).empty());
    EXPECT_EQ(-181, rc);
}

TEST_F(Signatures, RefusedPiecesAndTheRightsStillMissing) {
    EXPECT_EQ(-206, Save("OrnSaveSign", 0, std::string(251, 'x'), "1"));
    EXPECT_EQ(-206, Save("OrnSaveSign", 0, "", "1"));
    Answer list = Call(sql, "OrnGetListSign", {{"@QueryID", 5L}});
    ASSERT_EQ(1u, list.rows.size());
    EXPECT_EQ("1", list.rows[0][0]);
    EXPECT_EQ("0", list.rows[0][3]);
    // A key of right 12 signs for right 1 as well.
    ASSERT_EQ(1, Save("OrnSaveSign", 0, "sig", "12"));
    list = Call(sql, "OrnGetListSign", {{"@QueryID", 5L}});
    EXPECT_EQ("1", list.rows[0][3]);
    // A query that went to the bank takes no further signature.
    ASSERT_EQ(1, Lang(sql, "UPDATE OrnQuery SET Status = 13 WHERE ID = 5"));
    EXPECT_EQ(-185, Save("OrnSaveSign", 0, "sig", "2"));
}

// A piece refused for its query's state or absence changes nothing stored:
// the signature of that right from before stays whole, whichever piece was
// refused.
TEST_F(Signatures, ARefusedPieceLeavesTheEarlierSignatureWhole) {
    ASSERT_EQ(1, Save("OrnSaveSign", 0, "old-0", "2"));
    ASSERT_EQ(1, Save("OrnSaveSign", 1, "old-1", "2"));
    const struct {
        long status;
        long num;
        long rc;
    } cases[] = {{13, 0, -185}, {18, 1, -185}, {4, 0, -185}, {6, 2, -185}};
    for (const auto& c : cases) {
        ASSERT_EQ(
            1, Lang(sql,
                    ("UPDATE OrnQuery SET Status = " + std::to_string(c.status) + " WHERE ID = 5").c_str()));
        EXPECT_EQ(c.rc, Save("OrnSaveSign", c.num, "new", "2")) << c.status << " " << c.num;
        long rc = 0;
        auto pieces = Stored(rc);
        ASSERT_EQ(2u, pieces.size()) << c.status;
        EXPECT_EQ("old-0", pieces[0].bytes);
        EXPECT_EQ("old-1", pieces[1].bytes);
    }
    ASSERT_EQ(1, Lang(sql, "DELETE FROM OrnQuery WHERE ID = 5"));
    EXPECT_EQ(-220, Save("OrnSaveSign", 0, "new", "2"));
    EXPECT_EQ(-220, Save("OrnSaveSign", 1, "new", "2"));
}

// The signing's one call stores a signature whole: its pieces of 250 bytes
// from 0 on, each with the signer's texts, in place of every piece of an
// earlier signature of its right; the attached file's and each table file's
// apart from the text's.
TEST_F(Signatures, AWholeSignatureIsStoredInItsPiecesInOneCall) {
    std::string whole(600, '\0');
    for (size_t i = 0; i < whole.size(); ++i)
        whole[i] = static_cast<char>(i * 7);
    ASSERT_EQ(1, SaveWhole(0, whole, "1"));
    long rc = 0;
    auto pieces = Stored(rc);
    ASSERT_EQ(3u, pieces.size());
    std::string joined;
    for (size_t n = 0; n < pieces.size(); ++n) {
        EXPECT_EQ(static_cast<long>(n), pieces[n].a);
        EXPECT_EQ(600, pieces[n].b);
        EXPECT_EQ("KEY-OF-OFFICER-2", pieces[n].key);
        joined += pieces[n].bytes;
    }
    EXPECT_EQ(250u, pieces[1].bytes.size());
    EXPECT_EQ(whole, joined);
    EXPECT_EQ("3", dbtest::Scalar(sql, "SELECT count(*) FROM OrnQuerySign WHERE QueryID = 5 AND FIOSign = "
                                       "'Иванов И.И.' AND DateSign IS NOT NULL"));

    // A shorter one of the same right leaves none of the longer one's pieces.
    ASSERT_EQ(1, SaveWhole(0, "short", "1"));
    pieces = Stored(rc);
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ("short", pieces[0].bytes);

    ASSERT_EQ(1, SaveWhole(1, std::string(251, 'a'), "1"));
    ASSERT_EQ(1, SaveWhole(2, "file-sign", "1", "a b.txt"));
    EXPECT_EQ(1u, Stored(rc).size());
    EXPECT_EQ("2", dbtest::Scalar(sql, "SELECT count(*) FROM OrnQuerySign WHERE QueryID = 5 AND Kind = 1"));
    pieces = Stored(rc, "a b.txt");
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ("file-sign", pieces[0].bytes);
}

// A signature refused, or failing after its first piece, leaves the earlier
// signature of its right whole and no piece of its own.
TEST_F(Signatures, AWholeSignatureRefusedOrFailingStoresNothing) {
    ASSERT_EQ(1, SaveWhole(0, std::string(300, 'o'), "2"));
    auto earlierWhole = [&](const char* what) {
        long rc = 0;
        const auto pieces = Stored(rc);
        ASSERT_EQ(2u, pieces.size()) << what;
        EXPECT_EQ(std::string(250, 'o'), pieces[0].bytes) << what;
        EXPECT_EQ(std::string(50, 'o'), pieces[1].bytes) << what;
    };
    const struct {
        const char* what;
        long kind;
        std::string bytes;
        long rc;
    } refused[] = {{"no such kind", 3, "new", -206}, {"no bytes", 0, "", -206}};
    for (const auto& c : refused) {
        EXPECT_EQ(c.rc, SaveWhole(c.kind, c.bytes, "2")) << c.what;
        earlierWhole(c.what);
    }
    ASSERT_EQ(1, Lang(sql, "UPDATE OrnQuery SET Status = 13 WHERE ID = 5"));
    EXPECT_EQ(-185, SaveWhole(0, std::string(400, 'n'), "2"));
    earlierWhole("a query sent");
    ASSERT_EQ(1, Lang(sql, "UPDATE OrnQuery SET Status = 16 WHERE ID = 5"));

    // The database refuses the second piece: the first goes with it.
    if (dbtest::OnServer()) {
        test::ServerOwnerSql(
            "CREATE FUNCTION refuse_second_piece() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF NEW.Num = "
            "1 "
            "THEN RAISE EXCEPTION 'piece refused'; END IF; RETURN NEW; END $$; CREATE TRIGGER "
            "refuse_second_piece "
            "BEFORE INSERT ON OrnQuerySign FOR EACH ROW EXECUTE FUNCTION refuse_second_piece()");
    } else {
        ASSERT_EQ(1,
                  Lang(sql, "CREATE TRIGGER RefuseSecondPiece BEFORE INSERT ON OrnQuerySign WHEN NEW.Num = 1 "
                            "BEGIN SELECT RAISE(ABORT, 'piece refused'); END"));
    }
    EXPECT_NE(1, SaveWhole(0, std::string(400, 'n'), "2"));
    earlierWhole("a failing second piece");
    EXPECT_EQ(1, SaveWhole(0, "one", "2")) << "a signature of one piece passes";

    ASSERT_EQ(1, Lang(sql, "DELETE FROM OrnQuery WHERE ID = 5"));
    EXPECT_EQ(-220, SaveWhole(0, "one", "2"));
}

// The signer's texts of a piece are kept to their columns' 250 characters,
// counted in letters, not bytes; shorter ones whole.
TEST_F(Signatures, APiecesSignerTextsAreCutToTheirColumns) {
    const std::string letters(300, '\xDF'); // "Я" in CP1251, two bytes stored
    const std::string key = std::string(249, 'k') + "\xDF\xDF";
    long id = 5, num = 0;
    sql.SetProcCmd("OrnSaveSign");
    sql.SetParam("@QueryID", &id);
    sql.SetParam("@Num", &num);
    sql.SetParamBytes("@Sign", reinterpret_cast<const BYTE*>("s"), 1);
    sql.SetParam("@SignRight", "1");
    sql.SetParam("@AppSign", letters.c_str());
    sql.SetParam("@FIOSign", "Иванов И.И.");
    sql.SetParam("@KeyID", key.c_str());
    ASSERT_EQ(1, sql.ExecProc());
    EXPECT_EQ("250 500 11 250",
              dbtest::Scalar(sql,
                             "SELECT length(AppSign) || ' ' || length(CAST(AppSign AS BLOB)) || ' ' || "
                             "length(FIOSign) || ' ' || length(KeyID) FROM OrnQuerySign WHERE QueryID = 5"));
    long rc = 0;
    const auto pieces = Stored(rc);
    ASSERT_EQ(1u, pieces.size());
    EXPECT_EQ(std::string(249, 'k') + "\xDF", pieces[0].key);
}

// A piece is dated with the local time it was stored, to the millisecond, as
// the engine itself writes that time.
TEST_F(Signatures, APieceIsDatedWithTheLocalTimeItWasStored) {
    if (dbtest::OnServer()) GTEST_SKIP() << "a server dates the piece itself";
    const char* now = "SELECT strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')";
    const std::string before = dbtest::Scalar(sql, now);
    ASSERT_EQ(1, Save("OrnSaveSign", 0, "sig", "1"));
    const std::string after = dbtest::Scalar(sql, now);
    const std::string dated = dbtest::Scalar(sql, "SELECT DateSign FROM OrnQuerySign WHERE QueryID = 5");
    ASSERT_EQ(before.size(), dated.size()) << dated;
    EXPECT_LE(before, dated);
    EXPECT_LE(dated, after);
}

// Each stored signature reports its own whole length, and the rights a query
// needs are those of every type and of its own type, in the order of the
// rights, each with the signatures that carry it.
TEST_F(Signatures, EachSignatureHasItsLengthAndEachRuleItsSignatures) {
    ASSERT_EQ(1, Save("OrnSaveSign", 0, std::string(250, 'a'), "1"));
    ASSERT_EQ(1, Save("OrnSaveSign", 1, "bb", "1"));
    ASSERT_EQ(1, Save("OrnSaveSign", 0, "ccc", "3"));
    long rc = 0;
    auto pieces = Stored(rc);
    ASSERT_EQ(3u, pieces.size());
    EXPECT_EQ(252, pieces[0].b);
    EXPECT_EQ(252, pieces[1].b);
    EXPECT_EQ(0, pieces[2].a);
    EXPECT_EQ(3, pieces[2].b);

    ASSERT_EQ(1, Lang(sql, "INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (9, 3, 'Третья'), "
                           "(9, 0, 'Нулевая'), (7, 2, 'Чужая')"));
    ASSERT_EQ(1, Lang(sql, "INSERT INTO OrnQuery(ID, QueryType, Status) VALUES (6, 0, 16)"));
    auto rights = [&](long id) {
        std::string out;
        for (const auto& row : Call(sql, "OrnGetListSign", {{"@QueryID", id}}).rows)
            out += row[0] + "=" + row[2] + "=" + row[3] + ";";
        return out;
    };
    EXPECT_EQ("0=1=0;1=1=1;3=1=1;", rights(5));
    EXPECT_EQ("1=1=0;", rights(6)); // a query of type 0 takes the rules of every type once
    EXPECT_EQ("", rights(99));
}

// The users' signatures the rules ask of a screen of queries in one call:
// each query by its own type's rules (a type asking none answers 0, one
// asking a signature missing 2, signed 1), a query not there gives no row,
// and a list that is not of numbers is refused.
TEST_F(Signatures, AScreenOfQueriesIsAnsweredEachByItsOwnTypesRules) {
    ASSERT_EQ(1, Lang(sql, "INSERT INTO OrnQuery(ID, QueryType, Status, Officer) VALUES (6, 201, 16, 2), "
                           "(7, 9, 16, 2)"));
    ASSERT_EQ(1, Lang(sql, "INSERT INTO Officers(OfficerID, Name, SerialNumber) VALUES (7, 'Контролер', 'PN-7')"));
    ASSERT_EQ(1, Lang(sql, "INSERT INTO SUOK_CERTS(ID, OpenKeyID, SerialNumber, SignRight, IsBank, State) "
                           "VALUES (9701, 'KEY-7', 'PN-7', 2, 0, 0)"));
    ASSERT_EQ(1, Lang(sql, "INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) "
                           "VALUES (7, 0, 9, 1)"));
    auto asked = [&](const std::string& ids) {
        std::map<std::string, std::string> rows; // in the order of the IDs, whatever the engine's
        for (const auto& row : Call(sql, "OrnUsersSignsAsked", {{"@IDs", ids}}).rows)
            rows[row[0]] = row[1];
        std::string out;
        for (const auto& [id, state] : rows)
            out += id + "=" + state + ";";
        return out;
    };
    EXPECT_EQ("5=2;6=0;7=2;", asked("7,99,6,5"));
    ASSERT_EQ(1, Lang(sql, "INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign, Officer, KeyID) "
                           "VALUES (7, 0, '', 0, x'02', 7, 'KEY-7')"));
    EXPECT_EQ("5=2;6=0;7=1;", asked("5,6,7"));
    // His key revoked, his signature counts no more.
    ASSERT_EQ(1, Lang(sql, "UPDATE SUOK_CERTS SET State = 1 WHERE ID = 9701"));
    EXPECT_EQ("5=2;6=0;7=2;", asked("5,6,7"));
    EXPECT_EQ("", asked(""));
    EXPECT_NE(1, Call(sql, "OrnUsersSignsAsked", {{"@IDs", std::string("5,6 OR 1=1")}}).rc);
}

TEST_F(Signatures, KeysAndCertificates) {
    Answer key = Call(sql, "OrnGetKeyName", {{"@QueryID", 5L}, {"@ByOficer", 0L}});
    EXPECT_EQ(1, key.rc);
    ASSERT_EQ(1u, key.rows.size());
    EXPECT_EQ("", key.rows[0][0]); // no key: nothing to sign
    ASSERT_EQ(1, Lang(sql, "INSERT OR REPLACE INTO Officers(OfficerID, Name, KeyName) VALUES (1, 'А', 'K1'), "
                           "(2, 'Б', 'K2')"));
    key = Call(sql, "OrnGetKeyName", {{"@QueryID", 5L}, {"@ByOficer", 1L}});
    EXPECT_EQ("K2", key.rows[0][0]);
    // An officer without a key: the installation's first key.
    ASSERT_EQ(1, Lang(sql, "UPDATE Officers SET KeyName = '' WHERE OfficerID = 2"));
    key = Call(sql, "OrnGetKeyName", {{"@QueryID", 5L}, {"@ByOficer", 1L}});
    EXPECT_EQ("K1", key.rows[0][0]);
    ASSERT_EQ(1, Lang(sql, "UPDATE Officers SET KeyName = 'K2' WHERE OfficerID = 2"));
    key = Call(sql, "OrnGetKeyName", {{"@QueryID", 6L}, {"@ByOficer", 0L}});
    EXPECT_NE(1, key.rc);
    EXPECT_FALSE(key.rows[0][1].empty());

    ASSERT_EQ(1, Lang(sql, "INSERT INTO SUOK_CERTS(OpenKeyID, SignRight, IsBank) VALUES "
                           "('A', 3, 0), ('A', 12, 0), ('K1', 0, 1), ('', 0, 1), ('K2', 0, 1)"));
    Answer byKey = Call(sql, "OrnSUOK_CERTS_SELECTBYKEY", {{"@OPENKEYID", std::string("A")}});
    ASSERT_EQ(2u, byKey.rows.size());
    EXPECT_EQ("12", byKey.rows[1][5]);
    Answer bank = Call(sql, "OrnSUOK_CERTS_LIST_BANK_KEY", {});
    ASSERT_EQ(3u, bank.rows.size());
    EXPECT_EQ("K1", bank.rows[0][1]);
    EXPECT_EQ("", bank.rows[1][1]);

    ASSERT_EQ(1, Lang(sql, "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES "
                           "(5, 0, 'Version', '3'), (5, 1, '_KeysInfo', 'ab'), (5, 2, '_KeysInfo#1', 'cd')"));
    Answer param = Call(sql, "OrnQueryInputParamGetID",
                        {{"@ID", 5L}, {"@NameParam", std::string("_KeysInfo")}}, {"@ErrorText", "@OutValue"});
    EXPECT_EQ(1, param.rc);
    ASSERT_EQ(1u, param.outputs.size());
    EXPECT_EQ("abcd", param.outputs[0][1]);
}

// The certificate manager registers one certificate for each personal
// number under a key's name (the same number twice is refused), and the
// signing, which takes the right of the last row of the key, finds the
// connection's officer's own number's last.
TEST_F(Signatures, EachPersonalNumberHasItsOwnCertificateUnderAKeysName) {
    auto registerKey = [&](const char* number, long right) {
        return Call(sql, "OrnSUOK_CERTS_INSERT",
                    {{"@OPENKEYID", std::string("CLIENT1")},
                     {"@OWNER1", std::string("O")},
                     {"@OWNER2", std::string("O")},
                     {"@SERIALNUMBER", std::string(number)},
                     {"@SIGNRIGHT", right}})
            .rc;
    };
    ASSERT_EQ(1, Lang(sql, "UPDATE Officers SET SerialNumber = 'N1'"));
    EXPECT_EQ(1, registerKey("N1", 12));
    EXPECT_EQ(-205, registerKey("N1", 1));
    EXPECT_EQ(1, registerKey("N2", 1));
    // The signer's own connection, his login's officer's number.
    MarvoSql me;
    ASSERT_TRUE(me.CreateConnect(nullptr, nullptr, inst.login().c_str(), inst.password().c_str()));
    auto lastRight = [&] {
        Answer byKey = Call(me, "OrnSUOK_CERTS_SELECTBYKEY", {{"@OPENKEYID", std::string("CLIENT1")}});
        EXPECT_EQ(2u, byKey.rows.size());
        return byKey.rows.empty() ? std::string() : byKey.rows.back()[5];
    };
    EXPECT_EQ("12", lastRight());
    ASSERT_EQ(1, Lang(sql, "UPDATE Officers SET SerialNumber = 'N2'"));
    EXPECT_EQ("1", lastRight());
    me.ShutConnection();
}

// The state the journal's "Подписи" column shows, as the query's own load and
// the journal's list give it: the rights of every type (0) and of the query's
// own type count once each, a right is signed by a text signature's first
// piece whose rights name it, and without any rule a query is signed or not.
TEST_F(Signatures, TheSignStateCountsTheRightsStillMissing) {
    ASSERT_EQ(1, Lang(sql, "INSERT INTO OrnQuery(ID, QueryType, Status, Officer) VALUES (6, 0, 16, 2), "
                           "(7, 10, 16, 2)"));
    struct Case {
        const char* what;
        const char* rules;      // rows of OrnSignRules (QueryType, SignRight), "" for none
        const char* signatures; // rows of OrnQuerySign (QueryID, Kind, SignRight, Num), "" for none
        const char* states;     // of queries 5 (type 9), 6 (type 0), 7 (type 10)
    };
    const Case cases[] = {
        {"the seeded right, unsigned", "(0, 1)", "", "-1 -1 -1"},
        {"the seeded right, signed", "(0, 1)", "(5, 0, '1', 0), (6, 0, '1', 0)", "1 1 -1"},
        {"a right of the type as well", "(0, 1), (9, 2)", "(5, 0, '1', 0)", "-1 -1 -1"},
        {"both rights, one key", "(0, 1), (9, 2)", "(5, 0, '12', 0)", "1 -1 -1"},
        {"both rights, a signature each", "(0, 1), (9, 2)", "(5, 0, '1', 0), (5, 0, '2', 0), (6, 0, '2', 0)",
         "1 -1 -1"},
        {"both rights, none signed", "(0, 1), (9, 2), (9, 3)", "", "-3 -1 -1"},
        {"a later piece or an attachment signs nothing", "(0, 1)", "(5, 0, '1', 1), (6, 1, '1', 0)",
         "-1 -1 -1"},
        {"rules of one type only", "(9, 2)", "(7, 0, '5', 0)", "-1 0 1"},
        {"no rules: signed at all", "", "(5, 0, '', 0), (6, 1, '1', 0)", "1 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(1, Lang(sql, "DELETE FROM OrnSignRules"));
        ASSERT_EQ(1, Lang(sql, "DELETE FROM OrnQuerySign"));
        if (*c.rules) {
            ASSERT_EQ(
                1, Lang(sql, (std::string("INSERT INTO OrnSignRules(QueryType, SignRight) VALUES ") + c.rules)
                                 .c_str()));
        }
        if (*c.signatures) {
            ASSERT_EQ(
                1,
                Lang(sql, (std::string(
                               "INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) "
                               "SELECT column1, column2, column3, column4, CAST('1' AS BLOB) FROM (VALUES ") +
                           c.signatures + ") AS v")
                              .c_str()));
        }
        std::string loaded, listed;
        for (long id : {5L, 6L, 7L}) {
            Answer one = Call(sql, "OrnQuerySelect",
                              {{"@ID", id}, {"@LoadHeader", 1L}, {"@NameParam", std::string()}});
            ASSERT_EQ(1, one.rc);
            loaded += (loaded.empty() ? "" : " ") + one.rows.at(0).at(13);
        }
        // Per query a header row and its closing row.
        Answer list = Call(sql, "OrnQueryList", {});
        ASSERT_EQ(1, list.rc);
        ASSERT_EQ(6u, list.rows.size());
        for (size_t i = 0; i < list.rows.size(); i += 2)
            listed += (listed.empty() ? "" : " ") + list.rows[i][13];
        EXPECT_EQ(c.states, loaded);
        EXPECT_EQ(c.states, listed);
    }
}

// A request its form stores ready to send unsigned (a statement request)
// wants no signature once let go; an order ready to send unsigned still shows
// the right it lacks, as does a request still prepared. What the bank made
// and sent (its payment demand, its register to process) wants none of the
// client's; an order of the client's answered by the bank still shows the
// right it went without.
TEST_F(Signatures, OnlyTheRequestsLetGoUnsignedAndTheBanksOwnWantNoSignature) {
    ASSERT_EQ(1, Lang(sql, "DELETE FROM OrnSignRules"));
    ASSERT_EQ(1, Lang(sql, "INSERT INTO OrnSignRules(QueryType, SignRight) VALUES (0, 1)"));
    ASSERT_EQ(1, Lang(sql, "INSERT INTO OrnQuery(ID, QueryType, Status, Officer) VALUES (20, 9, 17, 2), "
                           "(21, 400, 17, 2), (22, 400, 16, 2), (23, 600, 4, 2), (24, 29, 4, 2), "
                           "(25, 500, 30, 2), (26, 500, 71, 2), (27, 9, 28, 2)"));
    ASSERT_EQ(1, Lang(sql, "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeSent) VALUES "
                           "(28, 9, 4, 2, '2026-12-30 10:00:00'), (29, 500, 30, 2, '2026-12-30 10:00:00')"));
    const std::pair<long, const char*> cases[] = {{20, "-1"}, {21, "0"}, {22, "-1"}, {23, "0"},  {24, "0"},
                                                  {25, "0"},  {26, "0"}, {27, "-1"}, {28, "-1"}, {29, "-1"}};
    for (const auto& [id, state] : cases) {
        SCOPED_TRACE(id);
        Answer one =
            Call(sql, "OrnQuerySelect", {{"@ID", id}, {"@LoadHeader", 1L}, {"@NameParam", std::string()}});
        ASSERT_EQ(1, one.rc);
        EXPECT_EQ(state, one.rows.at(0).at(13));
    }
}

} // namespace
