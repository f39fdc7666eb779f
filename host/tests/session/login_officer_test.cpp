// A login the administrator made and gave to no officer logs on as nobody:
// its session does not start (as the first officer, whom it would otherwise
// take), and says why; an officer's login starts as that officer.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"

namespace {

// Runs one stored procedure with text parameters and returns what ExecProc gives; an officer of 0
// means that "@Officer" is not sent at all.
long Call(MarvoSql& sql, const char* proc, std::initializer_list<std::pair<const char*, const char*>> texts,
          long officer = 0) {
    sql.SetProcCmd(proc);
    for (const auto& [name, value] : texts)
        sql.SetParam(name, value);
    // Declared outside the if, so the address handed to SetParam stays valid until ExecProc has
    // run.
    LONG number = officer;
    if (officer) sql.SetParam("@Officer", &number);
    return sql.ExecProc();
}

TEST(HostLogon, ALoginOfNoOfficerIsRefusedAtItsStartAndAnOfficersStartsAsHim) {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    {
        Session admin;
        ASSERT_TRUE(admin.Open());
        // The first logon reads the new password twice; the later logons below read one line.
        std::istringstream password("Admin-2026\nAdmin-2026\n");
        ASSERT_TRUE(admin.LogOn("admin", password));
        ASSERT_TRUE(admin.Start());
        MarvoSql& sql = *admin.Connection();
        for (const char* login : {"userz", "usery"})
            ASSERT_EQ(1, Call(sql, "AddUser", {{"@login_name", login}, {"@passwd", "Parol-Z-2026"}}));
        // Only "usery" gets an officer, number 5; the two logins are otherwise made alike, so the
        // different outcomes below come from this row.
        ASSERT_EQ(1, Call(sql, "OfficersInsert", {{"@LoginName", "usery"}, {"@Name", "Y"}}, 5));
    }
    std::vector<CString> told;
    ui.onMessage([&](const test::MessageRecord& m) {
        told.push_back(m.text);
        return IDOK;
    });
    {
        Session z;
        ASSERT_TRUE(z.Open());
        std::istringstream password("Parol-Z-2026\n");
        // The logon itself succeeds; it is Start that refuses a login without an officer.
        ASSERT_TRUE(z.LogOn("userz", password)) << "his password is right";
        EXPECT_FALSE(z.Start());
    }
    ASSERT_EQ(1u, told.size());
    // Find gives 0 only when the message begins with this sentence, so further text may follow it.
    EXPECT_EQ(0, told[0].Find("Администратор не сделал этот вход пользователем.")) << told[0].GetString();
    // Emptied so that the last check sees only messages from the officer's session.
    told.clear();
    Session y;
    ASSERT_TRUE(y.Open());
    std::istringstream password("Parol-Z-2026\n");
    ASSERT_TRUE(y.LogOn("usery", password));
    ASSERT_TRUE(y.Start());
    EXPECT_EQ(5, GetGlobalData()->CurrOfficer);
    EXPECT_TRUE(told.empty());
}

} // namespace
