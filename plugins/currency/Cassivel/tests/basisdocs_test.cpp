// The documents table ("_Table") read and written without the form.
#include <gtest/gtest.h>

#include <string>

#include "../basisdocs.h"

namespace {

const char kRow[] = "DocName=Контракт~DocNum=12~DocDate=01.02.2024~DocSumm=15000.00~";

TEST(BasisDocs, TablesAreReadOrRefusedAsAWhole) {
    const std::string name31(31, 'N'), num70(70, 'N');
    const struct {
        std::string text;
        int result;
        size_t rows;
        const char* error;
    } cases[] = {
        {"", 1, 0, ""},
        {kRow, 1, 1, ""},
        {std::string(kRow) + kRow, 1, 2, ""},
        {"DocName=Контракт~DocNum=12~DocDate=01.02.2024~DocSumm=15000.00", 0, 0, "неправильный формат"},
        {"DocName=" + name31 + "~DocNum=1~DocDate=01.02.2024~DocSumm=1.00~", 0, 0, "не верные параметры"},
        {"DocName=Н~DocNum=" + num70 + "~DocDate=01.02.2024~DocSumm=1.00~", 1, 1, ""},
        {"DocName=~DocNum=~DocDate=~DocSumm=0~", 1, 1, ""},            // an empty row is a row
        {"DocName=Контракт~DocNum=12~", 1, 0, ""},                     // an unfinished row is dropped
        {"DocName=Контракт~X=12~DocDate=01.02.2024~DocSumm=1.00~", 0, 0, "не верные параметры"},
        {"DocNum=12~", 0, 0, "неправильный формат"},
        {"DocName=К~DocNum=1~DocDate=31.02.2024~DocSumm=1.00~", 0, 0, "DocDate"},
        // A date with no digits is a date in the wrong format, not one left unfilled.
        {"DocName=К~DocNum=1~DocDate=нет~DocSumm=1.00~", 0, 0, "DocDate"},
        {"DocName=К~DocNum=1~DocDate=ab.cd.efgh~DocSumm=1.00~", 0, 0, "DocDate"},
        {"DocName=К~DocNum=1~DocDate=  .  .    ~DocSumm=1.00~", 0, 0, "не верные параметры"}, // the grid's blank
        {"DocName=К~DocNum=1~DocDate=01.02.2024~DocSumm=много~", 0, 0, "DocSumm"},
    };
    for (const auto& c : cases) {
        std::vector<sBasisDocRow> rows;
        CString error;
        EXPECT_EQ(c.result, ParseBasisDocTable(c.text.c_str(), rows, error)) << c.text;
        EXPECT_EQ(c.rows, rows.size()) << c.text;
        EXPECT_NE(-1, error.Find(c.error)) << c.text << " / " << error.GetString();
    }
}

TEST(BasisDocs, EmptyRowsAreNotWrittenAndASeparatorInAValueIsRefused) {
    std::vector<sBasisDocRow> rows;
    CString error;
    ASSERT_EQ(1, ParseBasisDocTable(kRow, rows, error));
    rows.emplace_back();
    CString text;
    ASSERT_EQ(1, FormatBasisDocTable(rows, text));
    EXPECT_EQ(CString(kRow), text);
    EXPECT_EQ(15000.0, SumBasisDocs(rows).ToDouble());
    // A "~" typed into a value would cut the table when it is read back.
    rows[0].Name = "Контракт~2";
    EXPECT_EQ(0, FormatBasisDocTable(rows, text, &error));
    EXPECT_FALSE(error.IsEmpty());
}

} // namespace
