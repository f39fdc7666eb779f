// An order that may be at the bank (it waits for the bank's answer in 8, or
// a claim kept for a sending that went holds it) has its record fixed like
// a sent one's, on either engine and for every login: the program's, the
// administrator's own and a plain user's. Neither the program's procedures
// nor the user's own SQL on the office's server take it back among the
// client's states or rewrite its text; only the freeing ("allow sending",
// then 14) lets it go, and then it is the user's again.
#include <gtest/gtest.h>

#include <string>

#include "mail/sendclaims.h"
#include "mailworld.h"

using namespace mailtest;

namespace {

struct HeldOrders : MailWorld {
    explicit HeldOrders(test::Installation::Logins logins = test::Installation::Logins::Program)
        : MailWorld(logins) {}

    std::string Summa(long id) {
        MarvoSql& sql = test::adminDatabase();
        sql.SetLangCmd("SELECT Value FROM OrnQueryInputParam WHERE QueryID = ? AND NameParam = 'Summa'");
        sql.SetParam("@QueryID", &id);
        std::string value;
        if (sql.Send())
            while (sql.Exec())
                if (sql.ResType == CS_ROW_RESULT) {
                    char text[64] = {};
                    sql.Flush();
                    sql.Bind(text, 63);
                    while (sql.Fetch())
                        value = text;
                }
        return value;
    }
    long SetSumma(long id, const char* value) {
        MarvoSql& sql = test::database();
        sql.SetProcCmd("OrnQueryInputParamSet");
        sql.SetParam("@QueryID", &id);
        sql.SetParam("@NameParam", "Summa");
        sql.SetParam("@Value", value);
        return sql.ExecProc();
    }
    long Step(long id, long status) {
        sQuery q = Load(id);
        q.Err.Status = status;
        return q.Update(0, &test::database(), 0);
    }
    // The user's own SQL, on the office's server (the embedded file is his
    // own, and the program's logins' database keeps no row rules).
    void OwnSql(const std::string& text, long id) {
        MarvoSql& sql = test::database();
        sql.SetLangCmd(text.c_str());
        sql.SetParam("@QueryID", &id);
        sql.ExecProc();
    }

    void WritesAreRefusedUntilTheFreeing() {
        struct Case {
            const char* what;
            long status;
            bool wentClaim;
            long order = 0;
        } cases[] = {
            {"waiting for the bank's answer", 8, true},
            {"waiting, its claim let go", 8, false},
            {"ready, held by the claim of a sending that went", 17, true},
        };
        for (Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Ready, then held as the exchange holds it.
            c.order = NewOrder(17, "300.00");
            if (c.status != 17) {
                MarvoSql& admin = test::adminDatabase();
                admin.SetLangCmd("UPDATE OrnQuery SET Status = 8, ErrorType = 4 WHERE ID = ?");
                admin.SetParam("@QueryID", &c.order);
                ASSERT_EQ(1, admin.ExecProc());
            }
            if (c.wentClaim) {
                MarvoSql& admin = test::adminDatabase();
                admin.SetLangCmd(
                    "INSERT INTO OrnSendClaims (QueryID, Owner, Taken) VALUES (?, 'elsewhere/4/d/sent', "
                    "strftime('%Y-%m-%d %H:%M:%S', 'now'))");
                admin.SetParam("@QueryID", &c.order);
                ASSERT_EQ(1, admin.ExecProc());
            }
            for (long to : {16L, 17L, 9L, 28L, 0L})
                EXPECT_TRUE(to == c.status || Step(c.order, to) != 1) << "taken to " << to;
            EXPECT_NE(1, SetSumma(c.order, "3000.00"));
            sQuery q = Load(c.order);
            for (auto& p : q.InputParams)
                if (p.Name == CString("Summa")) p.Value = "3000.00";
            EXPECT_NE(1, q.Update(1, &test::database(), 1));
            if (test::OnDatabaseServer() && inst.ownLogins()) {
                OwnSql("UPDATE OrnQuery SET Status = 16 WHERE ID = @QueryID", c.order);
                OwnSql("UPDATE OrnQueryInputParam SET Value = '3000.00' WHERE QueryID = @QueryID AND "
                       "NameParam = "
                       "'Summa'",
                       c.order);
                OwnSql("DELETE FROM OrnQueryInputParam WHERE QueryID = @QueryID", c.order);
            }
            EXPECT_EQ(c.status, Load(c.order).Err.Status);
            EXPECT_EQ("300.00", Summa(c.order));
        }
        // The freeing (the exchange's, or an administrator's) lets the one
        // waiting go: it is the user's again.
        const long waiting = cases[0].order;
        ASSERT_EQ(1, brennox::SendClaims::Free(test::adminDatabase(), waiting));
        sQuery freed = Load(waiting);
        freed.Err.Status = 14;
        EXPECT_EQ(1, freed.Update(0, &test::adminDatabase(), 0));
        EXPECT_EQ(1, Step(waiting, 16));
        EXPECT_EQ(16, Load(waiting).Err.Status);
    }
};

struct HeldOrdersOwnLogin : HeldOrders {
    HeldOrdersOwnLogin() : HeldOrders(test::Installation::Logins::Own) {}
};
struct HeldOrdersPlainUser : HeldOrders {
    HeldOrdersPlainUser() : HeldOrders(test::Installation::Logins::Plain) {}
};

TEST_F(HeldOrders, TheProgramsLoginWritesNothingOfAnOrderThatMayBeAtTheBank) {
    WritesAreRefusedUntilTheFreeing();
}

TEST_F(HeldOrdersOwnLogin, TheAdministratorsOwnLoginWritesNothingOfAnOrderThatMayBeAtTheBank) {
    WritesAreRefusedUntilTheFreeing();
}

TEST_F(HeldOrdersPlainUser, APlainUsersLoginWritesNothingOfAnOrderThatMayBeAtTheBank) {
    WritesAreRefusedUntilTheFreeing();
}

} // namespace
