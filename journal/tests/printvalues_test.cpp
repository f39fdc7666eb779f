// Answers and parameters as the fields of a print form.
#include "../printvalues.h"
#include "docview/queryprint/specialtype.h"
#include "core/ostrevan/choiceanalytic.h"
#include "cparam.h"
#include "docview/docshowarray.h"
#include "journal_fixture.h"
#include "querytype.h"

namespace jt {
namespace {

// Copies codes and values in the order of the list, so that the tests can check positions and the
// number of fields, not only single values.
std::vector<std::pair<std::string, std::string>> PrintFieldsOf(CDocShowArray& list) {
    std::vector<std::pair<std::string, std::string>> out;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        out.emplace_back(list[i].strCode.GetString(), list[i].strValue.GetString());
    return out;
}

TEST_F(JournalTest, AnswersJoinTheirContinuationsAndDoubleTheSignatures) {
    const long id = Store(201, {{"Subject", "x"}});
    // Four lines give four fields: Note#1 is appended to Note, AppSign is repeated as BAppSign,
    // and "Formula=a=b" is split at the first "=" only. With the two fields put in front, that
    // makes six.
    for (const char* line : {"Note=x", "Note#1=y", "AppSign=Иванов", "Formula=a=b"})
        AddAnswer(id, line);
    // Only the ID is set; the answers are read from the database by it.
    CLIENT_SQUERY::sQuery q;
    q.ID = id;
    sQueryType type;
    type.QueryType = 201;
    type.Load(&sql);
    CDocShowArray list;
    FillDocShowAnswers(q, &list, 1, &type, nullptr);
    const auto fields = PrintFieldsOf(list);
    ASSERT_EQ(6u, fields.size());
    EXPECT_EQ("-01", fields[1].first);
    EXPECT_EQ((std::pair<std::string, std::string>{"Note", "xy"}), fields[2]);
    EXPECT_EQ((std::pair<std::string, std::string>{"AppSign", "Иванов"}), fields[3]);
    EXPECT_EQ((std::pair<std::string, std::string>{"BAppSign", "Иванов"}), fields[4]);
    EXPECT_EQ((std::pair<std::string, std::string>{"Formula", "a=b"}), fields[5]);
}

TEST_F(JournalTest, SpecialFormatsShowWordsAndNamesOfCodes) {
    std::vector<CParam> params = {CParam("Флаг", "Flag", "B", ""), CParam("Валюта", "Curr", "A(4)", "")};
    // The "B" format has words for 1 and 0 only, so any other value stays as it was, and so does a
    // code without a description. An unknown currency code is shown as one blank, not as the
    // number.
    const struct {
        const char* code;
        const char* value;
        const char* shown;
    } cases[] = {{"Flag", "1", "Да"}, {"Flag", "0", "Нет"}, {"Flag", "2", "2"},
                 {"Flag", "x", "x"},  {"Other", "1", "1"},  {"Curr", "999999", " "}};
    for (const auto& c : cases) {
        CDocShowArray list;
        sItemDocShow item(0, c.code, c.value);
        // The item's value is changed in place, while extra fields go into the list.
        CheckItemIsSpecialType(&item, 1, &list, &params, nullptr);
        EXPECT_EQ(std::string(c.shown), std::string(item.strValue)) << c.code << "=" << c.value;
    }
    // A currency code: its name, with the code and the measure beside it.
    sChoiceAnalytic rub;
    // The expected name and measure are read from the same dictionary, so the test does not repeat
    // its contents.
    rub.AnalyticType = 4;
    rub.AnalyticCode = 643;
    bool found = false;
    rub.Select(0, &sql, &found);
    ASSERT_TRUE(found);
    CDocShowArray list;
    sItemDocShow item(0, "Curr", "643");
    CheckItemIsSpecialType(&item, 1, &list, &params, nullptr);
    EXPECT_EQ(std::string(rub.AnalyticName), std::string(item.strValue));
    const auto fields = PrintFieldsOf(list);
    ASSERT_EQ(3u, fields.size());
    EXPECT_EQ((std::pair<std::string, std::string>{"Currcd", "643"}), fields[1]);
    EXPECT_EQ((std::pair<std::string, std::string>{"Currms", rub.Measure}), fields[2]);
}

} // namespace
} // namespace jt
