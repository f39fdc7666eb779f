// The recent texts of "TXT\CacheData.ini" and the "key=value~" cells that
// table parameters are kept in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cachedata.h"
#include "tabletext.h"
#include "testing/installation.h"

namespace {

// The list has 300 texts, and the size check also shows that the default passed to Load is not
// added to a list that exists.
TEST(CacheData, AListLongerThanAnyBufferIsReadBackWhole) {
    test::Installation inst;
    std::vector<CString> texts;
    for (int i = 0; i < 300; ++i)
        texts.push_back(CString(("Текст номер " + std::to_string(i)).c_str()));
    orn::cachedata::Save("QueryBVFB", "DopInfo", texts);
    const std::vector<CString> back = orn::cachedata::Load("QueryBVFB", "DopInfo", "В счет неотложных нужд");
    ASSERT_EQ(texts.size(), back.size());
    EXPECT_EQ(texts.back(), back.back());
}

TEST(CacheData, AMissingListGivesTheDefaultAndANewTextIsAddedOnce) {
    // The test above saves under the same two names, so this one relies on its own Installation
    // starting without that list.
    test::Installation inst;
    std::vector<CString> texts = orn::cachedata::Load("QueryBVFB", "DopInfo", "В счет неотложных нужд");
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(CString("В счет неотложных нужд"), texts[0]);
    // The cases run in order on one list, and the second is refused only because the first was
    // added. One default and two additions make the final 3.
    const struct {
        const char* text;
        bool added;
    } cases[] = {
        {"  Оплата контракта", true}, // leading blanks cut
        {"Оплата контракта", false},  // already there
        {"оплата контракта", true},   // another case is another text
        {"   ", false},               // nothing to keep
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.added, orn::cachedata::Add(texts, c.text)) << c.text;
    EXPECT_EQ(CString("Оплата контракта"), texts[1]);
    EXPECT_EQ(3u, texts.size());
}

// Stored as "DocNum=12~3~", the value would come back from Walk as "12", and the piece "3", last
// and without "=", would be ignored with the result Done. The loss would go unnoticed, so the
// writer has to refuse it.
TEST(TableText, AValueHoldingTheSeparatorIsRefusedNotCut) {
    CString text;
    EXPECT_TRUE(orn::tabletext::AppendCell(text, "DocName", "Контракт"));
    EXPECT_FALSE(orn::tabletext::AppendCell(text, "DocNum", "12~3"));
    EXPECT_EQ(CString("DocName=Контракт~"), text);
    std::vector<std::string> seen;
    EXPECT_EQ(orn::tabletext::WalkResult::Done, orn::tabletext::Walk(
                                                    "A= 1~B=2~", [&](const std::string& k, const std::string& v) {
                                                        seen.push_back(k + ":" + v);
                                                        return true;
                                                    },
                                                    true));
    EXPECT_EQ((std::vector<std::string>{"A:1", "B:2"}), seen);
    // The last piece has "=" but no "~", which marks a cut text; "A" has already reached the
    // callback by then.
    EXPECT_EQ(orn::tabletext::WalkResult::BadFormat,
              orn::tabletext::Walk("A=1~B=2", [](const std::string&, const std::string&) { return true; }));
}

} // namespace
