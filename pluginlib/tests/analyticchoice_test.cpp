// Analytic-code choices through the real database: reading, adding, changing,
// closing, listing and matching codes.
#include "analyticchoice.h"

#include <gtest/gtest.h>

#include "plugtest.h"

namespace {

// Fixture for the tests that need stored codes. They work on type 700 and count on it holding no
// codes when a test starts: the next free code is expected to be 1, and the row counts have no
// allowance for others.
class AnalyticChoice : public plugtest::Db {
protected:
    // A code of type 700 with contents and links, stored for the task.
    sChoiceAnalytic Town(long code, const char* name, double task = 0) {
        // The arguments go by position; 270 and 933 are the codes of the first two links, and 933
        // is read back below as RelationAnCode2.
        sChoiceAnalytic a(name, 700, code, "шт.", 2.5, 10, 1, 3, 270, 4, 933, 0, 0, 0, 0, 0, 0, "Минск/",
                          "/ул. Ленина", "", 7, 8);
        // EXPECT does not end the test, so after a failed Add the record is still returned and
        // later checks fail as well.
        EXPECT_EQ(1, a.Add(task, nullptr));
        return a;
    }
};

TEST(AnalyticRecord, InitialStates) {
    sChoiceAnalytic plain;
    EXPECT_EQ(1, plain.IsOpen);
    EXPECT_EQ(0, plain.RelationAnType1);
    // The flag presets the first four link types to 11 to 14 and leaves the fifth 0; the record is
    // otherwise open and without a type, like a plain one.
    sChoiceAnalytic linked(true);
    EXPECT_EQ(1, linked.IsOpen);
    EXPECT_EQ((std::vector<LONG>{11, 12, 13, 14, 0}),
              (std::vector<LONG>{linked.RelationAnType1, linked.RelationAnType2, linked.RelationAnType3,
                                 linked.RelationAnType4, linked.RelationAnType5}));
    EXPECT_EQ(0, linked.AnalyticType);
    // A name longer than the field is cut, never written beyond it.
    std::string longName(400, 'Я');
    // Both texts are too long on purpose: the name of 400 is cut to 250 characters, the measure of
    // 16 to 11. The fields checked after them show that the neighbours kept their own values.
    sChoiceAnalytic full(longName.c_str(), 1, 2, "килограммы-метры", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                         "a", "b", "c", 5, 6);
    EXPECT_EQ(250u, strlen(full.AnalyticName));
    EXPECT_EQ(11u, strlen(full.Measure));
    EXPECT_EQ(0, full.IsOpen);
    EXPECT_EQ(6, full.Reserved2);
    EXPECT_EQ(0, full.Field01[0]);
}

// Runs the whole life of a code twice, without a task and with task 3810. Each round has its own
// code, so the second Add does not meet the closed record of the first.
TEST_F(AnalyticChoice, AddedCodeIsReadChangedAndClosed) {
    // A task writes and reads the same dictionary as the client's own procedures.
    for (auto [task, code] : {std::pair<double, long>{0.0, 5}, {3810.0, 6}}) {
        SCOPED_TRACE(task);
        Town(code, "Минск", task);
        // Read with task 0 even when the code was added under 3810, which shows that both reach
        // the same record.
        sChoiceAnalytic read = GetChoiceAnalytic(700, code, 0, nullptr);
        EXPECT_STREQ("Минск", read.AnalyticName);
        EXPECT_STREQ("шт.", read.Measure);
        EXPECT_EQ(2.5, read.Price);
        EXPECT_EQ(933, read.RelationAnCode2);
        char part[sChoiceAnalytic::kContentsPartSize];
        EXPECT_STREQ("ул. Ленина", read.GetContentsPart(2, part));

        strcpy(read.AnalyticName, "Минск-1");
        EXPECT_EQ(1, read.Change(task, nullptr));
        EXPECT_STREQ("Минск-1", GetChoiceAnalytic(700, code, task, nullptr).AnalyticName);

        // Only the type and code are filled in, so the name found here after Close must have come
        // from the database.
        sChoiceAnalytic closing;
        closing.AnalyticType = 700;
        closing.AnalyticCode = code;
        EXPECT_EQ(1, closing.Close(task, nullptr));
        EXPECT_STREQ("Минск-1", closing.AnalyticName) << "closing keeps what was stored";
        EXPECT_EQ(0, GetChoiceAnalytic(700, code, 0, nullptr).IsOpen);
    }
    // Both codes were closed in the loop, so none of type 700 is left to list.
    std::vector<sChoiceAnalytic> open;
    LoadChoiceAnalytics(open, 700, nullptr, 1);
    EXPECT_TRUE(open.empty()) << "closed codes are not listed";
}

TEST_F(AnalyticChoice, ClosingAMissingCodeAnswersTheReadAndChangesNothing) {
    sChoiceAnalytic missing;
    missing.AnalyticType = 700;
    missing.AnalyticCode = 99;
    // The name and the default IsOpen of 1 act as markers: a Close that fails must leave both
    // alone, and the count shows that it added no row either.
    strcpy(missing.AnalyticName, "нет");
    long rc = missing.Close(0, nullptr);
    EXPECT_NE(1, rc);
    EXPECT_EQ(1, missing.IsOpen);
    EXPECT_STREQ("нет", missing.AnalyticName);
    EXPECT_EQ(0, Count("SELECT count(*) FROM AnalyticCodes WHERE AnalyticType = 700"));
}

TEST_F(AnalyticChoice, NextFreeCode) {
    sChoiceAnalytic a;
    a.AnalyticType = 700;
    EXPECT_EQ(1, a.GetAnCodeRet(nullptr));
    Town(41, "Гомель");
    // With only 41 stored the answer is 42, although 1 is free: the next code follows the highest
    // and gaps are not filled.
    EXPECT_EQ(42, a.GetAnCodeRet(nullptr));
}

// Each case sets one field in a fresh filter. Texts must agree as a whole but in any case of
// letters: "минск" matches "МИНСК", while "мин" and "минский" do not.
TEST(AnalyticRecord, MatchComparesOnlyWhatTheFilterSets) {
    sChoiceAnalytic city("МИНСК", 700, 5, "шт.", 2.5, 0, 1, 3, 270, 0, 0, 0, 0, 0, 0, 0, 0, "Центр", "", "",
                         0, 0);
    struct Case {
        const char* what;
        void (*set)(sChoiceAnalytic&);
        int expected;
    } cases[] = {
        {"empty filter", [](sChoiceAnalytic&) {}, 1},
        {"name in other case", [](sChoiceAnalytic& f) { strcpy(f.AnalyticName, "минск"); }, 1},
        {"longer name", [](sChoiceAnalytic& f) { strcpy(f.AnalyticName, "минский"); }, 0},
        {"shorter name", [](sChoiceAnalytic& f) { strcpy(f.AnalyticName, "мин"); }, 0},
        {"contents", [](sChoiceAnalytic& f) { strcpy(f.Contents1, "ЦЕНТР"); }, 1},
        {"code", [](sChoiceAnalytic& f) { f.AnalyticCode = 5; }, 1},
        {"other code", [](sChoiceAnalytic& f) { f.AnalyticCode = 6; }, 0},
        {"link", [](sChoiceAnalytic& f) { f.RelationAnCode1 = 270; }, 1},
        {"other link", [](sChoiceAnalytic& f) { f.RelationAnCode1 = 271; }, 0},
        {"price", [](sChoiceAnalytic& f) { f.Price = 2.5; }, 1},
        {"other quantity", [](sChoiceAnalytic& f) { f.Quantity = 1; }, 0},
        {"measure", [](sChoiceAnalytic& f) { strcpy(f.Measure, "ШТ."); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sChoiceAnalytic filter;
        // A new record has IsOpen 1, which is itself a condition; 0 lifts it, so that only the
        // field of the case decides.
        filter.IsOpen = 0;
        c.set(filter);
        EXPECT_EQ(c.expected, city.Match(filter));
    }
    sChoiceAnalytic closedOnly;
    // Whatever its name says, this filter asks for open records, and the closed copy must fail it.
    closedOnly.IsOpen = 1;
    sChoiceAnalytic closed = city;
    closed.IsOpen = 0;
    EXPECT_EQ(0, closed.Match(closedOnly));

    std::vector<sChoiceAnalytic> list{closed, city};
    sChoiceAnalytic filter;
    filter.IsOpen = 0;
    strcpy(filter.AnalyticName, "минск");
    filter.IsOpen = 1;
    ASSERT_EQ(1, FindChoiceAnalytic(list, filter));
    EXPECT_STREQ("МИНСК", filter.AnalyticName);
    EXPECT_STREQ("Центр", filter.Contents1) << "the found record is copied into the filter";
    // A miss answers 0 and leaves the filter as the caller filled it.
    sChoiceAnalytic none;
    none.AnalyticCode = 77;
    EXPECT_EQ(0, FindChoiceAnalytic(list, none));
    EXPECT_EQ(77, none.AnalyticCode);
}

TEST_F(AnalyticChoice, NameRecordsAndTypeNames) {
    Town(2, "Брест");
    Town(1, "Витебск");
    // Starts with one blank record to tell the two modes apart: the last argument 0 appends (1 + 2
    // = 3), 1 empties the list first (2).
    std::vector<sAnalytic> names(1);
    EXPECT_EQ(1, LoadAnalyticNames(names, 700, nullptr, 0));
    ASSERT_EQ(3u, names.size()) << "appended to what was there";
    EXPECT_EQ(1, LoadAnalyticNames(names, 700, nullptr, 1));
    ASSERT_EQ(2u, names.size());
    // Code 1 was stored second but comes first, so the list is ordered by code.
    EXPECT_EQ(1, names[0].AnalyticCode);

    // The old text shows that the buffer is really written; a code not found must blank it, not
    // leave the previous name standing.
    char buffer[512] = "старое";
    EXPECT_STREQ("Брест", GetAnalyticNameByCode(names, 2, buffer));
    EXPECT_STREQ("", GetAnalyticNameByCode(names, 3, buffer));
    ASSERT_TRUE(FindAnalytic(names, 1).has_value());
    EXPECT_STREQ("Витебск", FindAnalytic(names, 1)->Name);
    EXPECT_FALSE(FindAnalytic(names, 3).has_value());

    char type[kAnalyticTypeNameSize] = "старое";
    EXPECT_STREQ("Валюты", GetAnalyticTypeName(4, type, nullptr));
    EXPECT_STREQ("", GetAnalyticTypeName(12345, type, nullptr));
}

} // namespace
