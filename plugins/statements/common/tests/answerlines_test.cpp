// The answer lines of a query: split at the first "=", read whole and in
// their order through a connection of the reader's own.
#include <gtest/gtest.h>

#include <string>

#include "answerlines.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

TEST(AnswerLines, SplitAtTheFirstEqualsSign) {
    struct Case {
        const char* line;
        const char* key;
        const char* value;
    };
    // Only the first sign splits, so "a=b=c" stays whole as a value; a line without a sign is all
    // key, and an empty line gives two empty strings.
    const Case cases[] = {
        {"DocDate=01.03.2017", "DocDate", "01.03.2017"},
        {"Nazn=a=b=c", "Nazn", "a=b=c"},
        {"KeySign=", "KeySign", ""},
        {"=value", "", "value"},
        {"NoEquals", "NoEquals", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        CString key, value;
        SplitAnswerLine(c.line, key, value);
        EXPECT_EQ(CString(c.key), key) << c.line;
        EXPECT_EQ(CString(c.value), value) << c.line;
    }
    // Trimming takes spaces and line breaks off the front but stops at the tab; the space at the
    // end stays too.
    CString value = " \r\n \tпо счету ";
    TrimAnswerValue(value);
    EXPECT_EQ(CString("\tпо счету "), value);
}

// A failed ASSERT leaves only this helper, so the calling test would still run on.
void StoreLine(MarvoSql& db, long id, long num, const std::string& text) {
    db.SetLangCmd("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (@Q, @N, @T)");
    db.SetParam("@Q", &id);
    db.SetParam("@N", &num);
    db.SetParam("@T", text.c_str());
    ASSERT_EQ(1, db.ExecProc()) << db.GetReturnMess();
}

TEST(AnswerLines, AWorkersConnectionReadsEveryLineWholeInItsOrder) {
    test::Installation inst;
    MarvoSql& db = test::database(inst);
    const std::string purpose = "Nazn= " + std::string(600, 'x') + "=end";
    StoreLine(db, 7, 2, purpose);
    StoreLine(db, 7, 1, "DocDate=\r\n01.03.2017");
    StoreLine(db, 8, 1, "DocDate=02.03.2017");

    MarvoSql own;
    ASSERT_TRUE(own.CreateConnect(nullptr, nullptr, nullptr, nullptr));
    std::vector<sAnswerItem> items;
    EXPECT_EQ(1, LoadAnswerLines(own, 7, items, true));
    ASSERT_EQ(2u, items.size());
    EXPECT_EQ(CString("DocDate"), items[0].Key);
    EXPECT_EQ(CString("01.03.2017"), items[0].Value);
    EXPECT_EQ(CString("Nazn"), items[1].Key);
    // The 600 letters and "=end" make 604: the space after the first sign is trimmed away and
    // nothing is cut off.
    EXPECT_EQ(604, items[1].Value.GetLength());
    EXPECT_EQ(CString("end"), items[1].Value.Right(3));

    std::vector<sAnswerItem> raw;
    EXPECT_EQ(1, LoadAnswerLines(own, 7, raw, false));
    ASSERT_EQ(2u, raw.size());
    EXPECT_EQ(CString("\r\n01.03.2017"), raw[0].Value);

    // A query without lines still returns 1, so callers tell it by the empty list.
    std::vector<sAnswerItem> none;
    EXPECT_EQ(1, LoadAnswerLines(own, 99, none, true));
    EXPECT_TRUE(none.empty());
}

} // namespace
