// The rate writer: its text, and its refusals through the parameter's checks.
#include "paramdouble.h"

#include <gtest/gtest.h>

namespace {

TEST(CheckParamDouble, WritesTheShortestTextWithOneDecimalOrRefuses) {
    struct Case {
        const char* name;
        double value;
        int rc;
        const char* text; // the parameter's value afterwards
    };
    const Case cases[] = {
        {"Course", 2.5, 0, "2.5"},
        {"Course", 3, 0, "3.0"},
        {"Course", 0, 0, "0.0"},
        {"Course", 1234.0005, 0, "1234.0005"},
        {"Course", -0.25, 0, "-0.25"},
        {"Course", 1e-7, 0, "0.0"},          // "%lf" keeps six decimals
        {"Short", 12.5, 1, "7"},             // longer than its N(3)
        {"Missing", 1.5, 1, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<CParam> params = {{"Курс", "g.Course", "N(15,6)", "9"}, {"Короткое", "Short", "N(3)", "7"}};
        CString error;
        EXPECT_EQ(c.rc, CheckParamDouble(params, c.name, c.value, error)) << c.value;
        EXPECT_EQ(c.rc != 0, !error.IsEmpty()) << c.value;
        if (!c.text) continue;
        const CParam& p = std::string(c.name) == "Short" ? params[1] : params[0];
        EXPECT_EQ(CString(c.text), p.Value) << c.value;
    }
}

} // namespace
