#include <gtest/gtest.h>

#include <string>

#include "markup.h"
#include "platform/win/codepage.h"

TEST(Markup, BuildsExportDocument) {
    CMarkup xml;
    ASSERT_TRUE(xml.SetDoc("<?xml version = '1.0' encoding = 'windows-1251'?>\r\n"));
    xml.AddElem("ROOT");
    xml.IntoElem();
    xml.AddElem("QUERY");
    xml.SetAttrib("TYPE", 3);
    xml.x_SetAttrib(xml.GetMainPos(), "NAME", "Выписка \"A&B\"");
    xml.IntoElem();
    xml.AddElem("INPUT");
    xml.IntoElem();
    xml.AddElem("Acc", "3012<x>");
    xml.AddElem("Empty");
    xml.OutOfElem();
    xml.x_AddElem("Note", "n", false, true); // a child of INPUT, which stays the main element
    EXPECT_EQ(CString("INPUT"), xml.GetTagName());
    xml.x_AddElem("First", nullptr, true, false); // before INPUT
    xml.OutOfElem();
    xml.OutOfElem();
    EXPECT_TRUE(xml.IsWellFormed());
    EXPECT_EQ(CString("<?xml version = '1.0' encoding = 'windows-1251'?>\r\n"
                      "<ROOT>\r\n"
                      "<QUERY TYPE=\"3\" NAME=\"Выписка &quot;A&amp;B&quot;\">\r\n"
                      "<First/>\r\n"
                      "<INPUT>\r\n"
                      "<Acc>3012&lt;x&gt;</Acc>\r\n"
                      "<Empty/>\r\n"
                      "<Note>n</Note>\r\n"
                      "</INPUT>\r\n"
                      "</QUERY>\r\n"
                      "</ROOT>\r\n"),
              xml.GetDoc());

    // The text we wrote reads back the same.
    CMarkup back;
    ASSERT_TRUE(back.SetDoc(xml.GetDoc()));
    EXPECT_EQ(xml.GetDoc(), back.GetDoc());
}

// A text or a value with a character XML 1.0 cannot carry is written with
// it replaced: the document stays one, whatever else it holds.
TEST(Markup, CharactersXmlCannotCarryAreReplacedInTextsAndValues) {
    const struct {
        const char* what;
        std::string given, written;
    } cases[] = {
        {"SOH", "ООО \x01Ромашка", "ООО ?Ромашка"},
        {"BEL and ESC", "a\x07z\x1B[0m", "a?z?[0m"},
        {"vertical tab, form feed, unit separator", "\x0B\x0C\x1F", "???"},
        {"tab and line ends stay", "a\tb", "a\tb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CMarkup xml;
        xml.AddElem("Payer", c.given.c_str());
        xml.SetAttrib("Name", c.given.c_str());
        const std::string doc = xml.GetDoc().str();
        for (unsigned char ch : doc)
            EXPECT_TRUE(ch >= 0x20 || ch == '\t' || ch == '\r' || ch == '\n') << static_cast<int>(ch);
        CMarkup back;
        ASSERT_TRUE(back.SetDoc(doc.c_str()));
        ASSERT_TRUE(back.FindElem("Payer"));
        EXPECT_EQ(c.written, back.GetData().str());
        EXPECT_EQ(c.written, back.GetAttrib("Name").str());
    }
    // Parsed from a reference, U+FFFF is no character either.
    CMarkup parsed;
    ASSERT_TRUE(parsed.SetDoc("<R>a&#xFFFF;b</R>"));
    EXPECT_NE(std::string::npos, parsed.GetDoc().str().find("<R>a?b</R>")) << parsed.GetDoc().str();
}

TEST(Markup, IllFormedDocumentsAreReported) {
    CMarkup noRoot;
    noRoot.SetDoc("<?xml version=\"1.0\"?>\r\n");
    EXPECT_FALSE(noRoot.IsWellFormed());

    CMarkup badName;
    badName.AddElem("ROOT");
    badName.IntoElem();
    badName.AddElem("Код банка", "1");
    EXPECT_FALSE(badName.IsWellFormed());

    CMarkup twoRoots;
    twoRoots.AddElem("A");
    twoRoots.AddElem("B");
    EXPECT_FALSE(twoRoots.IsWellFormed());

    CMarkup broken;
    EXPECT_FALSE(broken.SetDoc("<A><B></A>"));
    EXPECT_FALSE(broken.IsWellFormed());
}

namespace {
// The register a financing message carries, as bytes in the given encoding.
std::string Register(const char* encoding) {
    return std::string("<?xml version=\"1.0\" encoding=\"") + encoding +
           "\"?>\r\n<REESTR ID=\"12\" Category=\"3\" ValidTo=\"01.02.2024\">\r\n"
           "  <DOC NUM=\"1\" TYPE=\"503\" SUBTYPE=\"0\"><Примечание>Досье &amp; справка</Примечание>"
           "<Parameters>DocDosieName=Досье</Parameters></DOC>\r\n"
           "  <DOC NUM=\"2\" TYPE=\"9\" SUBTYPE=\"1\"/>\r\n</REESTR>\r\n";
}
} // namespace

TEST(Markup, ReadsInTheDeclaredEncoding) {
    const std::string cp1251 = Register("windows-1251"); // literals are CP1251 already
    const std::string utf8 = Cp1251ToUtf8(Register("UTF-8"));
    for (const std::string& doc : {cp1251, utf8}) {
        CMarkup xml;
        ASSERT_TRUE(xml.SetDoc(doc.c_str()));
        ASSERT_TRUE(xml.FindElem("REESTR"));
        EXPECT_EQ(CString("12"), xml.GetAttrib("ID"));
        xml.IntoElem();
        ASSERT_TRUE(xml.FindElem("DOC"));
        EXPECT_EQ(CString("503"), xml.GetAttrib("TYPE"));
        xml.IntoElem();
        ASSERT_TRUE(xml.FindElem("Примечание"));
        EXPECT_EQ(CString("Досье & справка"), xml.GetData());
        ASSERT_TRUE(xml.FindElem("Parameters"));
        EXPECT_EQ(CString("DocDosieName=Досье"), xml.GetData());
        EXPECT_FALSE(xml.FindElem("Parameters"));
        xml.OutOfElem();
        ASSERT_TRUE(xml.FindElem("DOC"));
        EXPECT_EQ(CString("2"), xml.GetAttrib("NUM"));
        EXPECT_FALSE(xml.FindElem("DOC"));
        EXPECT_EQ(CString(""), xml.GetAttrib("absent"));
        xml.ResetMainPos();
        EXPECT_TRUE(xml.FindElem("DOC"));
        EXPECT_EQ(CString("1"), xml.GetAttrib("NUM"));
    }
    CMarkup oem;
    ASSERT_TRUE(oem.SetDoc("<?xml version=\"1.0\" encoding=\"cp866\"?>\r\n<A>\x84\xAE\xE1\xEC\xA5</A>"));
    ASSERT_TRUE(oem.FindElem("A"));
    EXPECT_EQ(CString("Досье"), oem.GetData());

    // A declared code page we cannot read is refused, not misread.
    CMarkup xml;
    EXPECT_FALSE(xml.SetDoc("<?xml version=\"1.0\" encoding=\"no-such-code\"?><A/>"));
}

TEST(Markup, CopyKeepsDocumentAndPositions) {
    CMarkup a;
    a.AddElem("R");
    a.IntoElem();
    a.AddElem("X", "1");
    a.AddElem("Y", "2");
    CMarkup b(a);
    b.SetAttrib("k", "v"); // on Y in the copy only
    EXPECT_EQ(CString("Y"), b.GetTagName());
    EXPECT_EQ(CString("<R>\r\n<X>1</X>\r\n<Y k=\"v\">2</Y>\r\n</R>\r\n"), b.GetDoc());
    EXPECT_EQ(CString("<R>\r\n<X>1</X>\r\n<Y>2</Y>\r\n</R>\r\n"), a.GetDoc());
}
