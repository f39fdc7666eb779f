// The signatures list with signing groups: one group line before the rights of
// a group, which is signed when any of them has signed.
#include "../querydoc.h"
#include "../queryview.h"
#include "../resource.h"
#include "../viewtools.h"
#include "journal_window_fixture.h"
#include "platform/win/codepage.h"

namespace jt {
namespace {

class SignGroups : public JournalWindow {
protected:
    void Rule(long right, const char* caption, long group = 0) {
        ASSERT_EQ(1, Exec("INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (201, " +
                          std::to_string(right) + ", '" + caption + "')"));
        if (group) {
            ASSERT_EQ(1, Exec("INSERT INTO OrnSignGroupRights(GroupNo, SignRight) VALUES (" +
                              std::to_string(group) + ", " + std::to_string(right) + ")"));
        }
    }
    // The signatures list of the journal's first row, as the user opens it.
    SignLines Listed() {
        view()->SetCurrentCell(1, 1);
        SignLines shown;
        ui.onDialog(IDD_SHOW_LIST_SIGN, [&](test::Dialog& d) {
            shown = ReadSignList(d);
            d.click(IDOK);
        });
        frame->SendMessage(WM_COMMAND, ID_Q_SIGNS, 0);
        return shown;
    }
    void Signed(long id, long right) {
        ASSERT_EQ(1, Exec("INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) VALUES (" +
                          std::to_string(id) + ", 0, '" + std::to_string(right) + "', 0, x'01')"));
    }
};

TEST_F(SignGroups, AGroupIsSignedByAnyOfItsRightsAndListedTogetherInItsPlace) {
    ASSERT_EQ(1, Exec("INSERT INTO OrnSignGroups(GroupNo, QueryType, Name) VALUES (1, 201, 'Бухгалтеры'), "
                      "(2, 0, 'Директора'), (3, 202, 'Чужая группа')"));
    // Right 1 (the seeded one for every type) signs alone; 2 and 5 are accountants,
    // 3 and 4 directors; a group of another type changes nothing.
    Rule(2, "Главный бухгалтер", 1);
    Rule(3, "Директор", 2);
    Rule(4, "Заместитель", 2);
    Rule(5, "Бухгалтер", 1);
    Rule(6, "Кассир");
    ASSERT_EQ(1, Exec("INSERT INTO OrnSignGroupRights(GroupNo, SignRight) VALUES (3, 6)"));
    const long id = Store(201, {{"Subject", "в группах"}}, 16);
    Signed(id, 5);
    Open(201);
    const SignLines shown = Listed();
    const COLORREF green = RGB(0, 150, 0), red = RGB(255, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"Первая подпись|1|требуется", "Бухгалтеры|2|ИМЕЕТСЯ",
                                        "        Главный бухгалтер||", "        Бухгалтер||ИМЕЕТСЯ",
                                        "Директора|3|требуется", "        Директор||",
                                        "        Заместитель||", "Кассир|4|требуется"}),
              shown.text);
    EXPECT_EQ((std::vector<COLORREF>{red, green, green, green, red, red, red, red}), shown.colours);
}

// The user and the controller sign the order; once the user's write of its
// text leaves the controller's signature as of an earlier text (which the
// signing rules' tests follow on every engine and login), the list tells it
// as such, red, and the user's as before. On an office's server with the
// users' own logins the user reads the list with his, and the signatures
// are stored through the administrator's.
TEST_F(SignGroups, ASignatureOfAnEarlierTextIsListedAsSuch) {
    const test::Installation& inst = *test::Installation::current();
    MarvoSql adminSql;
    MarvoSql* admin = &sql;
    if (test::OnDatabaseServer() && inst.plainUser()) {
        ASSERT_TRUE(
            adminSql.CreateConnect(nullptr, nullptr, inst.adminLogin().c_str(), inst.adminPassword().c_str()));
        admin = &adminSql;
    }
    const auto asAdmin = [&](const std::string& text) {
        admin->SetLangCmd(text.c_str());
        ASSERT_EQ(1, admin->ExecProc()) << text << ": " << Cp1251ToUtf8(admin->GetReturnMess());
    };
    asAdmin("INSERT INTO Officers(OfficerID, Name) VALUES (7, 'Контролер')");
    asAdmin("INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (7, 0, 201, 2)");
    const long id = Store(201, {{"Subject", "к подписи"}}, 16);
    const long me = GetGlobalData()->CurrOfficer;
    asAdmin("INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign, Officer) VALUES (" +
            std::to_string(id) + ", 0, '1', 0, x'01', " + std::to_string(me) + ")");
    asAdmin("INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign, Officer) VALUES (" +
            std::to_string(id) + ", 0, '', 0, x'02', 7)");
    Open(201);
    const COLORREF green = RGB(0, 150, 0), red = RGB(255, 0, 0);
    SignLines shown = Listed();
    EXPECT_EQ((std::vector<std::string>{"Первая подпись|1|ИМЕЕТСЯ", "Контролер|2|ИМЕЕТСЯ"}), shown.text);
    EXPECT_EQ((std::vector<COLORREF>{green, green}), shown.colours);

    asAdmin("UPDATE OrnQuerySign SET Earlier = 1 WHERE QueryID = " + std::to_string(id) + " AND Officer = 7");
    shown = Listed();
    EXPECT_EQ((std::vector<std::string>{"Первая подпись|1|ИМЕЕТСЯ", "Контролер|2|подпись прежнего текста"}),
              shown.text);
    EXPECT_EQ((std::vector<COLORREF>{green, red}), shown.colours);
}

} // namespace
} // namespace jt
