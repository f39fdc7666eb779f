#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "strtokex.h"
#include "tempdir.h"
#include "textexchange.h"
#include "platform/win/path.h"

TEST(TextExchange, FieldRoundTripAndWireForm) {
    CTextExchange te;
    long acc = 3012;
    te.AddField("Acc", acc);
    EXPECT_EQ(CString("Acc\r\n4\r\n3012\r\n"), te.GetDataBuffer());
    long back = 0;
    EXPECT_EQ(0, te.GetNeedField("Acc", back));
    EXPECT_EQ(3012, back);

    CTextExchange empty;
    empty.AddField("E", "");
    EXPECT_STREQ("E\r\n0\r\n\r\n", empty);

    // Unsigned values travel as signed text and come back whole.
    CTextExchange u;
    u.AddField("U", 4294967295u);
    EXPECT_STREQ("U\r\n2\r\n-1\r\n", u);
    unsigned ub = 0;
    EXPECT_EQ(0, u.GetNeedField("U", ub));
    EXPECT_EQ(4294967295u, ub);

    CTextExchange d;
    double rate = 2.5;
    d.AddField("Rate", rate);
    EXPECT_STREQ("Rate\r\n8\r\n2.500000\r\n", d);
    double rb = 0;
    EXPECT_EQ(0, d.GetNeedField("Rate", rb));
    EXPECT_DOUBLE_EQ(2.5, rb);
}

TEST(TextExchange, MissingAndBrokenFields) {
    CTextExchange te;
    te.AddField("A", "1");
    long l = 77;
    CString s = "old";
    EXPECT_EQ(-2, te.GetNeedField("B", l));
    EXPECT_EQ(77, l);
    EXPECT_EQ(-2, te.GetNeedField("B", s));
    EXPECT_TRUE(s.IsEmpty());

    CTextExchange broken("Name\r\nx\r\nvalue\r\n");
    int i = 5;
    EXPECT_EQ(-1, broken.GetNeedField("Name", i));
    EXPECT_EQ(5, i);

    // A length line longer than the text gives the shorter value.
    CTextExchange shortText("A\r\n10\r\nabc");
    EXPECT_EQ(0, shortText.GetNeedField("A", s));
    EXPECT_EQ(CString("abc"), s);
}

// Values come from the bank: a value holding another field's name, separator
// and length must never be read as that field.
TEST(TextExchange, ValueIsNeverTakenForAField) {
    CTextExchange te;
    te.AddField("Nazn", "Sum\r\n3\r\n999\r\n");
    te.AddField("Sum", "100");
    CString v;
    ASSERT_EQ(0, te.GetNeedField("Sum", v));
    EXPECT_EQ(CString("100"), v);

    CTextExchange onlyInValue;
    onlyInValue.AddField("Nazn", "Sum\r\n3\r\n999\r\n");
    long l = -5;
    EXPECT_EQ(-2, onlyInValue.GetNeedField("Sum", l));
    EXPECT_EQ(-5, l);

    // The tail of a longer name is not the name.
    CTextExchange tail;
    tail.AddField("AccBal", "1");
    tail.AddField("Bal", "2");
    ASSERT_EQ(0, tail.GetNeedField("Bal", v));
    EXPECT_EQ(CString("2"), v);

    // Optional fields are matched by their bracketed name only.
    CTextExchange opt;
    opt.AddField("X", "[Key]\r\n1\r\nz\r\n");
    opt.AddOptField("Key", "real");
    ASSERT_EQ(0, opt.GetOptField("Key", v));
    EXPECT_EQ(CString("real"), v);
    EXPECT_EQ(-2, opt.GetNeedField("Key", v));
}

// A broken field does not hide the fields after it: the walk resumes at the
// next whole field, never inside a value, and the skipped bytes are logged.
TEST(TextExchange, BrokenFieldDoesNotHideTheFieldsAfterIt) {
    test::TempDir dir{"tevrand-text"};
    orn::path::SetProgramFolder(dir.path());
    CTextExchange tail;
    tail.AddField("Nazn", "Sum\r\n3\r\n999\r\n"); // a value that looks like a field
    tail.AddField("Sum", "100");
    struct Case {
        const char* what;
        std::string before;
    } cases[] = {
        {"length too long", "A\r\n10\r\nabc\r\n"},
        {"length too short", "A\r\n2\r\nabc\r\n"},
        {"no length", "A\r\nxx\r\nabc\r\n"},
        {"bytes before the first field", "garbage\r\n"},
        {"length past the end of the text", "A\r\n9999\r\nabc\r\n"},
    };
    for (const Case& c : cases) {
        CTextExchange te((c.before + tail.GetDataBuffer().GetString()).c_str());
        CString v;
        EXPECT_EQ(0, te.GetNeedField("Sum", v)) << c.what;
        EXPECT_EQ(CString("100"), v) << c.what;
        EXPECT_EQ(0, te.GetNeedField("Nazn", v)) << c.what;
        EXPECT_EQ(CString("Sum\r\n3\r\n999\r\n"), v) << c.what;
        CTextExchange block;
        EXPECT_EQ(1, te.FindFirstBlock("Sum", block)) << c.what;
        EXPECT_EQ(CString("100"), block.GetDataBuffer()) << c.what;
    }
    const std::string log = dir.read("error.log");
    EXPECT_NE(std::string::npos, log.find("пропущено 9 байт с позиции 0")) << log;
    EXPECT_NE(std::string::npos, log.find("garbage")) << log;
    orn::path::SetProgramFolder(CString());
}

// A large text with broken fields through its first half: the fields before the first and every
// field after the last are found, the walk resuming where the rest reads whole.
TEST(TextExchange, ManyBrokenFieldsInALargeTextHideNoFieldAfterThem) {
    test::TempDir dir{"tevrand-large"};
    orn::path::SetProgramFolder(dir.path());
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        CTextExchange field;
        const std::string name = "F" + std::to_string(i), value = "v" + std::to_string(i);
        field.AddField(name.c_str(), value.c_str());
        text += field.GetDataBuffer().GetString();
        if (i < 1500 && i % 100 == 50) text += "Broken\r\n2\r\nabc\r\n"; // a length short of its value
        if (i < 1500 && i % 100 == 75) text += "Lost\r\n";               // no length
    }
    CTextExchange te(text.c_str());
    for (int i : {0, 50, 1476, 2000, 2999}) {
        CString v;
        ASSERT_EQ(0, te.GetNeedField(("F" + std::to_string(i)).c_str(), v)) << i;
        EXPECT_EQ(CString(("v" + std::to_string(i)).c_str()), v) << i;
    }
    CString v;
    EXPECT_EQ(-2, te.GetNeedField("Missing", v));
    orn::path::SetProgramFolder(CString());
}

TEST(TextExchange, BlocksOneByOne) {
    CTextExchange te;
    te.AddField("Head", "Param\r\n1\r\nH\r\n"); // a value that looks like a block
    for (const char* v : {"a", "bb", "ccc"}) {
        CTextExchange inner;
        inner.AddField("V", v);
        te.AddField("Param", inner);
        te.AddField("Other", "o");
    }
    CTextExchange block;
    std::vector<std::string> seen;
    for (int r = te.FindFirstBlock("Param", block); r; r = te.FindNextBlock(block)) {
        CString v;
        ASSERT_EQ(0, block.GetNeedField("V", v));
        seen.push_back(v.str());
    }
    EXPECT_EQ((std::vector<std::string>{"a", "bb", "ccc"}), seen);
    EXPECT_EQ(0, te.FindNextBlock(block));

    CTextExchange fresh;
    EXPECT_EQ(0, fresh.FindNextBlock(block)); // no iteration started
}

TEST(TextExchange, ReplaceFieldKeepsNeighbours) {
    CTextExchange te;
    te.AddField("Note", "Sum\r\n1\r\n5\r\n");
    te.AddField("Sum", "1");
    te.AddField("Tail", "t");
    te.ReplaceField("Sum", "123456789012");
    CString v;
    EXPECT_EQ(0, te.GetNeedField("Sum", v));
    EXPECT_EQ(CString("123456789012"), v);
    EXPECT_EQ(0, te.GetNeedField("Note", v));
    EXPECT_EQ(CString("Sum\r\n1\r\n5\r\n"), v);
    EXPECT_EQ(0, te.GetNeedField("Tail", v));
    EXPECT_EQ(CString("t"), v);

    te.ReplaceField("New", 7u);
    unsigned n = 0;
    EXPECT_EQ(0, te.GetNeedField("New", n));
    EXPECT_EQ(7u, n);

    // A stored length with leading zeros is still replaced in place.
    CTextExchange zeros("A\r\n03\r\nabc\r\nB\r\n1\r\nb\r\n");
    zeros.ReplaceField("A", "x");
    EXPECT_STREQ("A\r\n1\r\nx\r\nB\r\n1\r\nb\r\n", zeros);
}

TEST(TextExchange, CopyAndSetData) {
    CTextExchange a;
    a.AddField("K", "v");
    CTextExchange b(a);
    a.SetDataBuffer("K\r\n1\r\nw\r\n");
    CString v;
    b.GetNeedField("K", v);
    EXPECT_EQ(CString("v"), v);
    a.Clear();
    EXPECT_STREQ("", a);
}

namespace {
template <class Tok> std::vector<std::string> Split(const char* dividers, const char* text) {
    std::string buf = text;
    Tok tok(dividers);
    std::vector<std::string> out;
    for (char* p = tok.GetFirstString(buf.data()); p; p = tok.GetNextString())
        out.emplace_back(p);
    EXPECT_EQ(std::string(text), std::string(buf.c_str())); // the text is whole again
    return out;
}
using V = std::vector<std::string>;
} // namespace

TEST(StrTokEx, SplitsAtDividerSets) {
    EXPECT_EQ((V{"a", "b"}), Split<CStrTokEx>(",", "a,,b"));
    EXPECT_EQ((V{"a", "b", "c"}), Split<CStrTokEx>(",;", "a;b,;c,"));
    EXPECT_EQ((V{",,a", "b"}), Split<CStrTokEx>(",", ",,a,b")); // leading dividers stay with the first token
    EXPECT_EQ((V{",,"}), Split<CStrTokEx>(",", ",,"));
    EXPECT_EQ(V{}, Split<CStrTokEx>(",", ""));
    CStrTokEx t(",");
    EXPECT_EQ(nullptr, t.GetFirstString(nullptr));
    EXPECT_EQ(nullptr, t.GetNextString());
}

TEST(StrTokEx2, SplitsAtOneSequence) {
    EXPECT_EQ((V{"a", "", "b"}), Split<CStrTokEx2>("~", "a~~b"));
    EXPECT_EQ((V{"a", "b"}), Split<CStrTokEx2>("~", "a~b~"));
    EXPECT_EQ((V{"k=1", "k=2"}), Split<CStrTokEx2>("\r\n", "k=1\r\nk=2"));
    EXPECT_EQ((V{"a~b"}), Split<CStrTokEx2>("", "a~b"));
}
