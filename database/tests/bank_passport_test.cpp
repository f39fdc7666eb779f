// The bank's passport data of an account request's answer on an office's
// server, applied by plain users with their own logins: a user who may
// process that answer writes its name, address and UNP, as the exchange
// stored them with the answer (never what he passes), into the passport
// through the owner's function, and nothing else of it; one whose rights do
// not let him change the answer, or an answer not waiting to be processed,
// or another type's, is refused; his own client cannot write the passport.
#include "office_database.h"

namespace {

using office_test::OfficeDatabase;

class BankPassport : public OfficeDatabase {
protected:
    void SetUp() override {
        OfficeDatabase::SetUp();
        if (IsSkipped()) return;
        c = name + "_c";
        ASSERT_TRUE(a.CreateConnect(nullptr, nullptr, admin.c_str(), "admin-pass1"));
        for (const auto& [login, officer] : {std::pair{user, 2L}, std::pair{c, 3L}}) {
            ASSERT_EQ(1, dbtest::Call(a, "AddUser", {{"login_name", login}, {"passwd", Password(login)}}).rc);
            ASSERT_EQ(1, dbtest::Call(a, "OfficersInsert",
                                      {{"Officer", officer}, {"LoginName", login}, {"Name", login}})
                             .rc);
        }
        ASSERT_EQ(
            1, dbtest::Lang(a, "INSERT INTO OrnQueryRights(Officer, QueryType, CanSee, CanView, CanChange) "
                               "VALUES (3, 196, 1, 1, 0)"));
    }
    void TearDown() override {
        a.ShutConnection();
        OfficeDatabase::TearDown();
    }
    std::string Password(const std::string& login) const { return login == c ? "c-chosen-1" : "b-chosen-1"; }

    // The administrator's query of the type in the state.
    std::string Query(long type, long status) {
        const std::string id = NewQuery(a, type, 1);
        if (status != 16) {
            EXPECT_EQ(1, dbtest::Lang(a, ("UPDATE OrnQuery SET Status = " + std::to_string(status) +
                                          " WHERE ID = " + id)
                                             .c_str()));
        }
        return id;
    }
    // The answer's passport data as the exchange stores them, then the
    // apply of a caller who passes values of his own.
    long Apply(MarvoSql& sql, const std::string& id, const std::string& unp) {
        for (const std::string& line : {"PassportUNN=" + unp, "PassportNameFirm=ООО Новое " + unp,
                                        std::string("PassportAddressFirm=г. Минск, ул. Новая, 1")})
            EXPECT_EQ(1, dbtest::Call(a, "OrnQueryAnswerInsert",
                                      {{"@ID", std::atol(id.c_str())}, {"@OutputParam", line}})
                             .rc);
        return dbtest::Call(sql, "PassportBankDataApply",
                            {{"QueryID", std::atol(id.c_str())},
                             {"UNN", std::string("999999999")},
                             {"NameFirma", std::string("FORGED-FIRM")},
                             {"Adress", std::string("FORGED")}})
            .rc;
    }

    MarvoSql a;
    std::string c;
};

TEST_F(BankPassport, AUserWhoMayProcessTheAnswerAppliesItsNameAddressAndUnpAlone) {
    const struct {
        const char* what;
        bool asB; // B may change every query of the type; C may not change another's
        long type, status;
        long rc;
    } cases[] = {
        {"C, an answer he may not change", false, 196, 30, orn::db::kQueryNotAllowed},
        {"B, an answer processed already", true, 196, 12, orn::db::kQueryNotAllowed},
        {"B, another type's answer", true, 9, 30, orn::db::kQueryNotAllowed},
        {"B, an answer waiting for him", true, 196, 30, orn::db::kOk},
    };
    const std::string passport = "SELECT count(*) FROM Passport WHERE UNN = '190000020' AND NameFirma = "
                                 "'ООО \"Демо\"' AND ID = 'DEMO'";
    ASSERT_EQ(1, Count(a, passport));
    long unp = 190000010;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const std::string id = Query(k.type, k.status), number = std::to_string(++unp);
        MarvoSql own;
        const std::string login = k.asB ? user : c;
        ASSERT_TRUE(own.CreateConnect(nullptr, nullptr, login.c_str(), Password(login).c_str()));
        EXPECT_EQ(k.rc, Apply(own, id, number));
        own.ShutConnection();
        const std::string applied = "SELECT count(*) FROM Passport WHERE UNN = '" + number +
                                    "' AND NameFirma = 'ООО Новое " + number +
                                    "' AND Adress = 'г. Минск, ул. Новая, 1' AND ID = 'DEMO' AND MFO = 795";
        EXPECT_EQ(k.rc == orn::db::kOk ? 1 : 0, Count(a, applied));
        if (k.rc != orn::db::kOk) {
            EXPECT_EQ(1, Count(a, passport)) << "the passport as it was";
        }
    }
    // A blank UNP leaves the stored one.
    const std::string id = Query(196, 30);
    MarvoSql own;
    ASSERT_TRUE(own.CreateConnect(nullptr, nullptr, user.c_str(), Password(user).c_str()));
    EXPECT_EQ(orn::db::kOk, Apply(own, id, "   "));
    own.ShutConnection();
    EXPECT_EQ(1, Count(a, "SELECT count(*) FROM Passport WHERE UNN = '" + std::to_string(unp) + "'"));

    // His own client writes no passport field itself.
    auto b = Direct(user, "b-chosen-1");
    try {
        b->ExecNative("UPDATE Passport SET NameFirma = 'X', UNN = '1'");
    } catch (const orn::db::DbError&) {
        // refused outright, or no row his policies let him write
    }
    EXPECT_EQ(0, Count(*b, "SELECT count(*) FROM Passport WHERE NameFirma = 'X'"));
}

} // namespace
