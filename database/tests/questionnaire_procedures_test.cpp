// What the financing questionnaire reads of the database: whether its
// register line is still there, and the territory dictionary its addresses
// take their localities from.
#include <gtest/gtest.h>

#include "db_helpers.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

using dbtest::Call;

class QuestionnaireProcedures : public ::testing::Test {
protected:
    long Lang(const char* text) { return Call(sql, text, {}, {}, true).rc; }
    std::vector<std::string> Names(long type, const std::string& name) {
        dbtest::Answer a = Call(sql, "TerritoryList1",
                                {{"@ParentID", -1L},
                                 {"@AreaType", type},
                                 {"@AreaTypeFrom", 0L},
                                 {"@AreaTypeTo", 0L},
                                 {"@Name", name},
                                 {"@RMode", 1L},
                                 {"@Status", -1L},
                                 {"@Country", -1L}});
        EXPECT_EQ(1, a.rc);
        std::vector<std::string> names;
        for (const auto& row : a.rows)
            names.push_back(row[4] + "/" + row[9] + "/" + row[10]);
        return names;
    }

    test::Installation inst;
    MarvoSql& sql = test::database();
};

TEST_F(QuestionnaireProcedures, ARegisterLineExistsForItsNumberAndType) {
    ASSERT_EQ(1, Call(sql, "OrnCR_ReestrInsert", {{"@ID", 7L}, {"@Status", 30L}, {"@QueryID", 0L}}).rc);
    ASSERT_EQ(1,
              Call(sql, "OrnCR_ReestrDocInsert", {{"@ReestrID", 7L}, {"@DocType", 505L}, {"@Num", 2L}}).rc);
    struct Case {
        long reestr, num, type, rc;
    };
    for (const Case& c :
         {Case{7, 2, 505, 1}, Case{7, 3, 505, -204}, Case{7, 2, 506, -204}, Case{8, 2, 505, -204}})
        EXPECT_EQ(c.rc, Call(sql, "OrnCR_ReestrDocExists",
                             {{"@ReestrID", c.reestr}, {"@Num", c.num}, {"@DocType", c.type}})
                            .rc)
            << c.reestr << "/" << c.num << "/" << c.type;
}

TEST_F(QuestionnaireProcedures, TerritoriesByTypeAndTheStartOfTheName) {
    ASSERT_EQ(1, Lang("INSERT INTO Territory(ID, AreaType, Name, Area, Region) VALUES "
                      "(1, 700, 'Минск', '', ''), (2, 703, 'Минойты', 'Гродненская', 'Лидский'), "
                      "(3, 700, 'Гомель', 'Гомельская', ''), (4, 700, '%инск', '', '')"));
    EXPECT_EQ((std::vector<std::string>{"Минойты/Гродненская/Лидский", "Минск//"}), Names(0, "Мин"));
    EXPECT_EQ((std::vector<std::string>{"Минск//"}), Names(700, "Мин"));
    EXPECT_EQ(4u, Names(0, "").size());
    // The name is compared as text: no character of it is a pattern.
    EXPECT_EQ((std::vector<std::string>{"%инск//"}), Names(0, "%"));
}

// The start of the name is found in small or capital letters alike, Cyrillic
// and Latin, the letters beyond the Russian alphabet among them.
TEST_F(QuestionnaireProcedures, TheStartOfATerritorysNameIsFoundWithoutLetterCase) {
    ASSERT_EQ(1, Lang("INSERT INTO Territory(ID, AreaType, Name, Area, Region) VALUES "
                      "(1, 700, 'Минск', '', ''), (2, 703, 'Ёлкино', '', ''), (3, 703, 'Ўзда', '', ''), "
                      "(4, 703, 'Іванава', '', ''), (5, 703, 'Riga', '', ''), (6, 703, 'Мядель', '', '')"));
    const struct {
        const char* typed;
        const char* found;
    } cases[] = {
        {"мин", "Минск//"},  {"МИН", "Минск//"}, {"мИн", "Минск//"},   {"ёл", "Ёлкино//"},
        {"ЁЛК", "Ёлкино//"}, {"ўз", "Ўзда//"},   {"іва", "Іванава//"}, {"rI", "Riga//"},
    };
    for (const auto& c : cases)
        EXPECT_EQ((std::vector<std::string>{c.found}), Names(0, c.typed)) << c.typed;
    // "е" is no "ё", nor is "у" "ў".
    EXPECT_TRUE(Names(0, "ел").empty());
    EXPECT_TRUE(Names(0, "уз").empty());
}

} // namespace
