/*
 * Checks conversion between CP1251 and UTF-8, CString operations on CP1251 text, and the creation
 * of objects by class name. Plain literals are CP1251, so a Cyrillic letter is one char and
 * positions and lengths count letters. The runtime-class test works on a small CObject family
 * declared just above it, whose macros supply the records that the lookup by name and the base
 * checks read.
 */
#include "testing/u8.h"
#include <gtest/gtest.h>

#include "platform/win/cstring.h"
#include "platform/win/object.h"

#include <cstring>
#include <memory>
#include <vector>

TEST(CodePage, RoundTripsEveryByteAndMarksForeignCharacters) {
    std::string all;
    // The counter is an int because a char could never reach 256 and the loop would not end.
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    EXPECT_EQ(all, Utf8ToCp1251(Cp1251ToUtf8(all)));
    // u8 literals stay UTF-8 while plain literals become CP1251.
    EXPECT_EQ(U8(u8"Платёж №1"), Cp1251ToUtf8(CString("Платёж №1")));
    EXPECT_EQ(CString("Платёж №1"), CString(Utf8ToCp1251(U8(u8"Платёж №1"))));
    // The literal is split because a hex escape takes every hex digit after it: written together,
    // \xADb would be one escape.
    EXPECT_EQ("a?b", Utf8ToCp1251("a\xE4\xB8\xAD"
                                  "b"));  // a CJK character has no CP1251 byte
    EXPECT_EQ("?", Utf8ToCp1251("\xD0")); // a sequence cut short
}

TEST(CStringCase, FoldsCyrillicIndependentOfLocale) {
    struct Case {
        const char* in;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"ёлка Ўзор", "ЁЛКА ЎЗОР", "ёлка ўзор"},
        {"Іван, Ґанок, Єва, Їжак", "ІВАН, ҐАНОК, ЄВА, ЇЖАК", "іван, ґанок, єва, їжак"},
        {"Счёт 3012 abc", "СЧЁТ 3012 ABC", "счёт 3012 abc"},
        {"№ «»", "№ «»", "№ «»"},
    };
    for (const auto& c : cases) {
        CString s(c.in);
        // MakeUpper and MakeLower change the string in place, so each works on a copy and s stays
        // as typed.
        EXPECT_EQ(CString(c.upper), CString(s).MakeUpper()) << c.in;
        EXPECT_EQ(CString(c.lower), CString(s).MakeLower()) << c.in;
        EXPECT_EQ(0, CString(c.upper).CompareNoCase(c.lower));
    }
    EXPECT_LT(CString("а").Compare("б"), 0);
    // In CP1251 я is 0xFF; as a signed char it would be -1 and sort before z (0x7A).
    EXPECT_GT(CString("я").Compare("z"), 0); // bytes compare unsigned: Cyrillic after Latin
}

TEST(CStringEdit, ExtractsAndEditsByPosition) {
    CString s("Плательщик: ООО \"Ромашка\"");
    // Positions in s: the colon is at 10, ООО at 12 to 14, the quotes at 16 and 24, and the length
    // is 25.
    EXPECT_EQ(CString("Плательщик"), s.Left(10));
    EXPECT_EQ(CString("\"Ромашка\""), s.Right(9));
    EXPECT_EQ(CString("ООО"), s.Mid(12, 3));
    EXPECT_EQ(CString(""), s.Mid(100));
    EXPECT_EQ(s, s.Left(1000));
    EXPECT_EQ(CString(""), s.Mid(5, -1));
    EXPECT_EQ(10, s.Find(':'));
    EXPECT_EQ(12, s.Find("ООО"));
    EXPECT_EQ(-1, s.Find("ООО", 13));
    EXPECT_EQ(-1, s.Find('x', 1000));
    EXPECT_EQ(24, s.ReverseFind('"'));
    EXPECT_EQ(10, s.FindOneOf(":\""));

    CString t("a-b-c");
    // Inserted text is not searched again, so two hyphens become four and the count is still 2.
    EXPECT_EQ(2, t.Replace("-", "--"));
    EXPECT_EQ(CString("a--b--c"), t);
    EXPECT_EQ(4, t.Remove('-'));
    EXPECT_EQ(4, t.Insert(1, 'Ж'));
    EXPECT_EQ(CString("aЖbc"), t);
    t.Insert(100, "!");
    EXPECT_EQ(CString("aЖbc!"), t);
    t.Delete(1, 100);
    EXPECT_EQ(CString("a"), t);
    t.Delete(5);
    EXPECT_EQ(CString("a"), t);

    CString u("  \tсумма \r\n");
    EXPECT_EQ(CString("сумма"), CString(u).Trim());
    EXPECT_EQ(CString("сумма \r\n"), CString(u).TrimLeft());
    EXPECT_EQ(CString("12"), CString("0012").TrimLeft('0'));
    // The argument is a set of characters, not a suffix: 10.00 would lose its own zero too and
    // leave 1.
    EXPECT_EQ(CString("12"), CString("12.00").TrimRight("0."));
}

TEST(CStringFormat, FormatsShortAndLongTextsAndBuffers) {
    CString s;
    s.Format("%s=%d~", "Сумма", 15);
    EXPECT_EQ(CString("Сумма=15~"), s);
    CString big(std::string(1000, 'Я'));
    s.Format("[%s]", (LPCTSTR)big);
    EXPECT_EQ(1002, s.GetLength());
    s.AppendFormat("%.2f", 1.5);
    EXPECT_EQ(CString("1.50"), s.Right(4));

    CString b;
    char* p = b.GetBuffer(10);
    std::strcpy(p, "абв");
    b.ReleaseBuffer();
    EXPECT_EQ(CString("абв"), b);
    // GetBuffer keeps the old text, so changing one char gives аЮв, and ReleaseBuffer(2) cuts it
    // to аЮ.
    p = b.GetBuffer(3);
    p[1] = 'Ю';
    b.ReleaseBuffer(2);
    EXPECT_EQ(CString("аЮ"), b);
}

TEST(CStringFormat, TokenizesAndPrintsReadably) {
    CString s("a=1~b=2~~c");
    int pos = 0;
    std::vector<CString> tokens;
    // The position turns negative only when no token is left, so the last token is still stored;
    // the empty piece between ~~ is skipped.
    for (CString t = s.Tokenize("~", pos); pos >= 0; t = s.Tokenize("~", pos))
        tokens.push_back(t);
    ASSERT_EQ(3u, tokens.size());
    EXPECT_EQ(CString("c"), tokens[2]);
    EXPECT_EQ(U8(u8"\"Привет\""), ::testing::PrintToString(CString("Привет")));
}

namespace {
class Animal : public CObject {
    DECLARE_DYNCREATE(Animal)
};
class Dog : public Animal {
    DECLARE_DYNCREATE(Dog)
};
class Abstract : public CObject {
    DECLARE_DYNAMIC(Abstract)
};
IMPLEMENT_DYNCREATE(Animal, CObject)
IMPLEMENT_DYNCREATE(Dog, Animal)
IMPLEMENT_DYNAMIC(Abstract, CObject)
} // namespace

TEST(RuntimeClass, CreatesByNameAndKnowsItsBases) {
    // CreateObject hands over a heap object, which the unique_ptr deletes; the downcast pointer
    // below only borrows it.
    std::unique_ptr<CObject> d(CRuntimeClass::CreateObject("Dog"));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->IsKindOf(RUNTIME_CLASS(Animal)));
    EXPECT_TRUE(d->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(d->IsKindOf(RUNTIME_CLASS(Abstract)));
    EXPECT_EQ(nullptr, RUNTIME_CLASS(Abstract)->CreateObject());
    // Made directly, a class that cannot be made by name still knows its class.
    const Abstract made{};
    EXPECT_TRUE(made.IsKindOf(RUNTIME_CLASS(Abstract)));
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("NoSuchClass"));
    Animal* a = DYNAMIC_DOWNCAST(Animal, d.get());
    EXPECT_NE(nullptr, a);
}
