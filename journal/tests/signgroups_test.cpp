// The signatures list with signing groups: one group line before the rights of
// a group, which is signed when any of them has signed.
#include "../querydoc.h"
#include "../queryview.h"
#include "../resource.h"
#include "../viewtools.h"
#include "journal_window_fixture.h"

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
    view()->SetCurrentCell(1, 1);
    SignLines shown;
    ui.onDialog(IDD_SHOW_LIST_SIGN, [&](test::Dialog& d) {
        shown = ReadSignList(d);
        d.click(IDOK);
    });
    frame->SendMessage(WM_COMMAND, ID_Q_SIGNS, 0);
    const COLORREF green = RGB(0, 150, 0), red = RGB(255, 0, 0);
    EXPECT_EQ((std::vector<std::string>{"Первая подпись|1|требуется", "Бухгалтеры|2|ИМЕЕТСЯ",
                                        "        Главный бухгалтер||", "        Бухгалтер||ИМЕЕТСЯ",
                                        "Директора|3|требуется", "        Директор||",
                                        "        Заместитель||", "Кассир|4|требуется"}),
              shown.text);
    EXPECT_EQ((std::vector<COLORREF>{red, green, green, green, red, red, red, red}), shown.colours);
}

} // namespace
} // namespace jt
