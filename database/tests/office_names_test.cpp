// The names a new office's database starts with: scripts/make-database's
// (OfficeNames::Own) names no demo organisation, bank, system or account, and
// keeps what the office wrote when it runs again after an upgrade; the tests'
// offices (OfficeNames::Demo) keep the seed's demo they rely on.
#include "office_database.h"

namespace {

using office_test::OfficeMaker;

TEST(OfficeNames, ANewOfficesDatabaseNamesNoDemoCompanyAndKeepsItsOwnNamesWhenMadeAgain) {
    if (!dbtest::OnServer()) GTEST_SKIP() << "an office's database is a server's";
    const std::string demoPassport =
        "SELECT count(*) FROM Passport WHERE ID = 'DEMO' AND MFO = 795 AND UNN = "
        "'190000020' AND NameFirma <> '' AND BankName <> '' AND Adress <> ''";
    const std::string blankPassport =
        "SELECT count(*) FROM Passport WHERE ID = '' AND MFO = 0 AND UNN = '' AND "
        "NameFirma = '' AND BankName = '' AND Adress = '' AND FirstFace = '' AND "
        "SecondFace = '' AND TaxNumber = 0 AND CryptDLL <> ''";
    const std::string demoAccount = "SELECT count(*) FROM OrnAccounts WHERE IBAN LIKE '%DEMO%'";
    const std::string demoClient = "SELECT count(*) FROM Clients WHERE Name <> '' OR UNN <> ''";
    int made = 0;
    for (const auto names : {orn::db::OfficeNames::Own, orn::db::OfficeNames::Demo}) {
        const bool own = names == orn::db::OfficeNames::Own;
        SCOPED_TRACE(own ? "make-database's" : "the tests'");
        const std::string name = "orn_names_" + std::to_string(getpid()) + "_" + std::to_string(++made);
        orn::db::MakeOfficeDatabase(OfficeMaker(), name, {}, {}, names);
        {
            orn::db::ServerSettings s = OfficeMaker();
            s.database = name;
            orn::db::PgConnection c(s);
            EXPECT_EQ(own ? 0 : 1, office_test::OfficeDatabaseCount(c, demoPassport));
            EXPECT_EQ(own ? 1 : 0, office_test::OfficeDatabaseCount(c, blankPassport));
            EXPECT_EQ(own ? 0 : 1, office_test::OfficeDatabaseCount(c, demoAccount));
            EXPECT_EQ(own ? 0 : 1, office_test::OfficeDatabaseCount(c, demoClient));
            if (own)
                c.ExecNative("UPDATE Passport SET NameFirma = 'Own Ltd', ID = 'OWN' WHERE PassportNo = 1");
        }
        if (own) {
            // Run again after an upgrade: the office's names stay.
            orn::db::MakeOfficeDatabase(OfficeMaker(), name, {}, {}, names);
            orn::db::ServerSettings s = OfficeMaker();
            s.database = name;
            orn::db::PgConnection c(s);
            EXPECT_EQ(1, office_test::OfficeDatabaseCount(
                             c, "SELECT count(*) FROM Passport WHERE NameFirma = 'Own Ltd' AND ID = 'OWN'"));
        }
        orn::db::DropServerDatabase(OfficeMaker(), name);
        orn::db::DropOfficeRoles(OfficeMaker(), name);
    }
}

} // namespace
