// Query types and their parameter definitions through the database.
#include "querytype.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "plugtest.h"

namespace {

class QueryTypes : public plugtest::Db {
protected:
    static sQueryTypeParam Def(long direction, const char* caption, const char* format, const char* id,
                               long order) {
        sQueryTypeParam d;
        d.QueryType = 63, d.Direction = direction, d.OrderID = order;
        std::snprintf(d.NameParam, sizeof d.NameParam, "%s", caption);
        std::snprintf(d.Type, sizeof d.Type, "%s", format);
        std::snprintf(d.IdParam, sizeof d.IdParam, "%s", id);
        return d;
    }
};

TEST_F(QueryTypes, LoadAndDefinitions) {
    sQueryType unknown;
    unknown.QueryType = 424242;
    EXPECT_EQ(1, unknown.Load());
    EXPECT_EQ(0, unknown.QueryType);
    EXPECT_STREQ("", unknown.Name);

    // Type 63 holds only the definitions made here.
    ASSERT_EQ(1, Exec("DELETE FROM OrnQueryTypesParam WHERE QueryType = 63"));
    ASSERT_EQ(1, sQueryType::InsertParam(Def(0, "Текст", "C(100)", "g.Text", 2)));
    ASSERT_EQ(1, sQueryType::InsertParam(Def(0, "Сумма", "N(25,2)", "g.Summa", 1)));
    ASSERT_EQ(1, sQueryType::InsertParam(Def(1, "Ответ", "C(255)", "g.Text", 1)));
    ASSERT_EQ(1, sQueryType::UpdateParam(Def(0, "Текст документа", "C(200)", "g.Text", 2)));

    sQueryType type;
    type.QueryType = 63;
    ASSERT_EQ(1, type.Load());
    EXPECT_EQ(63, type.QueryType);
    EXPECT_STREQ("Платежное поручение с покупкой", type.Name);
    ASSERT_EQ(1, type.LoadParams(0, nullptr, 1));
    ASSERT_EQ(2u, type.Params.size());
    ASSERT_EQ(1, type.LoadParams(1, nullptr, 0));
    ASSERT_EQ(3u, type.Params.size());
    sQueryTypeParam* text = type.FindParam("g.Text", 0);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("Текст документа", text->NameParam);
    EXPECT_STREQ("Ответ", type.FindParam("g.Text", 1)->NameParam);
    EXPECT_EQ(nullptr, type.FindParam("g.Summa", 1));

    // Positions first, then captions.
    auto defs = type.Params;
    std::sort(defs.begin(), defs.end(), [](const auto& a, const auto& b) {
        return CompareQueryTypeParams(a, b, {4, 1}) < 0;
    });
    EXPECT_STREQ("Ответ", defs[0].NameParam);
    EXPECT_STREQ("Сумма", defs[1].NameParam);
    EXPECT_STREQ("Текст документа", defs[2].NameParam);

    ASSERT_EQ(1, sQueryType::DeleteParam(Def(1, "", "", "g.Text", 0)));
    ASSERT_EQ(1, type.LoadParams(1, nullptr, 1));
    EXPECT_TRUE(type.Params.empty());
}

TEST_F(QueryTypes, ListOfAllTypes) {
    std::vector<sQueryType> list;
    LoadQueryTypesList(list, nullptr);
    size_t count = list.size();
    ASSERT_GT(count, 10u);
    LoadQueryTypesList(list, nullptr);
    EXPECT_EQ(count, list.size());
    auto nine = std::find_if(list.begin(), list.end(), [](const sQueryType& t) { return t.QueryType == 9; });
    ASSERT_NE(list.end(), nine);
    EXPECT_STREQ("Abernyx.dll", nine->Module);

    ASSERT_EQ(1, Exec("DELETE FROM OrnQueryTypes"));
    LoadQueryTypesList(list, nullptr);
    EXPECT_TRUE(list.empty());
}

} // namespace
