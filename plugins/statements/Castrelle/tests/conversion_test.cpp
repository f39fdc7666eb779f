// The conversion text of a currency attachment document.
#include <gtest/gtest.h>

#include "platform/win/codepage.h"
#include "printfields.h"
#include "testing/journal/journal.h"

namespace {

TEST(ConversionText, ByTheDocumentsConversionFields) {
    test::JournalSession session;
    struct Case {
        std::vector<std::pair<const char*, const char*>> fields;
        const char* info; // the start of "Info32"
        const char* rest; // a part of it further on ("" none)
    };
    const Case cases[] = {
        {{{"Conv", "1"},
          {"005", "0.00"},
          {"026", "доллары"},
          {"AmConv", "0"},
          {"CurrConv", "евро"},
          {"Course", "2.5"}},
         "доллары с конверсией в евро. Курс конверсии 2.5",
         ""},
        {{{"Conv", "Да"}, {"005", "0"}, {"026", "USD"}, {"CurrConv", "EUR"}},
         "USD с конверсией в EUR. Согласны на проведение конверсии по курсу, складывающемуся на валютном "
         "рынке",
         ""},
        {{{"Conv", "1"}, {"005", "0"}, {"Course", "3"}}, " с конверсией в . Курс конверсии 3.", ""},
        {{{"Conv", "1"}, {"005", "10.50"}, {"026ms", "USD"}, {"Course", "0"}},
         "10.50 USD ()  с конверсией в",
         ""},
    };
    for (const Case& c : cases) {
        CDocShowArray list;
        for (auto& [code, value] : c.fields)
            list.Add(CString(code), CString(value));
        list.Add(CString("I32"), CString("x"));
        AddConversionText(&list, nullptr);
        sItemDocShow* info = list.GetItemByCodeStr("Info32", 0);
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(0, info->strValue.Find(c.info)) << Cp1251ToUtf8(info->strValue.GetString());
        EXPECT_TRUE(list.GetItemByCodeStr("I32", 0)->strValue.IsEmpty());
    }
    // "да" in lower case is no conversion: the amount in words, "I32" and "M05" kept or made.
    CDocShowArray plain;
    plain.Add(CString("Conv"), CString("да"));
    plain.Add(CString("005"), CString("10.00"));
    plain.Add(CString("026ms"), CString("USD"));
    AddConversionText(&plain, nullptr);
    ASSERT_NE(nullptr, plain.GetItemByCodeStr("Info32", 0));
    EXPECT_TRUE(plain.GetItemByCodeStr("Info32", 0)->strValue.IsEmpty()); // no "026cd": no words
    EXPECT_EQ(CString("USD"), plain.GetItemByCodeStr("I32", 0)->strValue);
    EXPECT_EQ(CString("10.00"), plain.GetItemByCodeStr("M05", 0)->strValue);
}

} // namespace
