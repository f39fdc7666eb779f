// The deal print class as the journal uses it: created by name from the
// module, it offers what there is to see and shows the bank's answer archive
// as one RTF document with the bank's signature paragraph.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "../dealprint.h"
#include "deal_fixture.h"
#include "docview/docshowarray.h"
#include "platform/win/codepage.h"
#include "pluginlib/classloader.h"

namespace yaldrune_test {
namespace {

using CLIENT_SQUERY::sQuery;

// Both viewer dialogs get the same handler, so the tests do not depend on which of the two opens.
constexpr UINT kViewer = 5030, kViewerRtf = 5034;

// Each text is offered the paragraph with a count of 2. In the first case it lands between the
// lines "two" and "three" and gets a line break of its own. The last three texts must come back
// unchanged.
TEST(DealSignLine, TheParagraphGoesAfterTheSecondPardLineOnlyWhenThatLineEndsAParagraph) {
    const std::string p = "\\pard\\fs20 SIGN\\par";
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"{\\rtf1\n\\pard\\a one\\par\n\\pard\\b two\\par\n\\pard\\c three\\par\n}",
         "{\\rtf1\n\\pard\\a one\\par\n\\pard\\b two\\par\n\\pard\\fs20 SIGN\\par\n\\pard\\c three\\par\n}"},
        // Two "\pard\" on one line count once: the next search starts after the line.
        {"\\pard\\a \\pard\\b\\par\n\\pard\\c\\par\n", "\\pard\\a \\pard\\b\\par\n\\pard\\c\\par\n\\pard\\fs20 SIGN\\par\n"},
        {"{\\rtf1\n\\pard\\a one\\par\n}", "{\\rtf1\n\\pard\\a one\\par\n}"},          // fewer than two
        {"\\pard\\a\\par\n\\pard\\b no end\n", "\\pard\\a\\par\n\\pard\\b no end\n"}, // not a paragraph's end
        {"\\pard\\a\\par\n\\pard\\b\\par", "\\pard\\a\\par\n\\pard\\b\\par"},         // no line break after it
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, yaldrune::InsertSignLine(2, p, c.text)) << c.text;
}

// The first argument selects the wording: 153001 names both the key and the second text, while
// 153001583 gives another sentence with the key alone and leaves A1 out.
TEST(DealSignLine, TheBanksTextIsInTheDosCodePage) {
    EXPECT_EQ("\\pard\\fs20 " + Cp1251ToCp866("Документ подписан ключом ID=K1; A1") + "\\par",
              yaldrune::MakeSignLine(153001, "K1", "A1"));
    EXPECT_EQ("\\pard\\fs20 " + Cp1251ToCp866("Электронная цифровая подпись банка: K1") + "\\par",
              yaldrune::MakeSignLine(153001583, "K1", "A1"));
}

struct DealPrint : DealWorld {
    std::string tmp;
    CClassLoader loader;
    // Stays null when the class did not load. A constructor cannot use ASSERT, so each test
    // asserts this pointer before it prints.
    CIQueryPrint* print = nullptr;
    std::string shown;   // the joined file as the viewer got it
    int viewerRuns = 0;

    DealPrint() {
        tmp = std::string(inst.path("tmp").GetString());
        // The print class unpacks under TMP, so the variable has to name this installation's
        // folder before anything is printed; the viewer handler and TmpEntries look in the same
        // place.
        setenv("TMP", tmp.c_str(), 1);
        std::filesystem::create_directories(std::string(inst.path("Docs").GetString()));
        EXPECT_EQ(1, loader.LoadClass("CQueryPrint", "RES\\Yaldrune.dll")) << loader.GetErrorText().GetString();
        print = loader.Get<CIQueryPrint>();
        // The joined file has to be read while the dialog is open: by the time PrintQuery returns
        // its folder is gone, as the TmpEntries checks require.
        auto viewer = [this](test::Dialog& d) {
            ++viewerRuns;
            for (const auto& e : std::filesystem::recursive_directory_iterator(tmp))
                if (e.path().filename() == "tmpPrnFile.txt") {
                    // A folder of this user's alone.
                    EXPECT_EQ(std::filesystem::perms::owner_all,
                              std::filesystem::status(e.path().parent_path()).permissions() &
                                  std::filesystem::perms::all);
                    shown = ReadFile(e.path().string());
                }
            d.close();
        };
        ui.onDialog(kViewer, viewer);
        ui.onDialog(kViewerRtf, viewer);
    }
    // The environment belongs to the whole process, so a leftover value would send later tests to
    // this fixture's folder.
    ~DealPrint() override { unsetenv("TMP"); }

    // Loads the stored application afresh and passes the two values that the signature paragraph
    // is built from. With viewer at 0 the class shows nothing itself and its result is 0.
    int Print(long id, int viewer = 1) {
        sQuery q;
        q.ID = id;
        EXPECT_EQ(1, q.Load(&test::database()));
        auto* values = new CDocShowArray;
        values->Add("BKeySign", "KEY-7");
        values->Add("BAppSign", "APP-3");
        return print->PrintQuery(&q, values, nullptr, 1, const_cast<char*>(""), 1, viewer, &test::database(), nullptr);
    }
    // Counts the top level only, so an unpacking folder left behind adds one whatever it holds.
    // The .keep file is part of the set-up and is left out.
    size_t TmpEntries() {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(tmp))
            n += e.path().filename() != ".keep";
        return n;
    }
};

TEST_F(DealPrint, WithNothingButTheApplicationItsPrintFormIsShownAtOnce) {
    ASSERT_NE(nullptr, print);
    const long id = NewApplication(16);
    EXPECT_EQ(0, Print(id, 0)); // the journal prints it itself
    EXPECT_TRUE(ui.messages().empty());
    // The viewer looks for the print form the values name (none in this
    // installation) and says so: it was asked without a choice first.
    std::vector<CString> told;
    ui.onMessage([&](const test::MessageRecord& m) {
        told.push_back(m.text);
        return IDOK;
    });
    // The result is 1 even though the form was not found: the message is how the user learns of
    // it.
    EXPECT_EQ(1, Print(id));
    ASSERT_EQ(1u, told.size());
    EXPECT_NE(-1, told[0].Find("forms.ini"));
    // Dialog 135 is the choice that the other tests answer; with one thing to show it must not
    // appear.
    for (const auto& d : ui.dialogs())
        EXPECT_NE(135u, d.first);
}

TEST_F(DealPrint, TheAnswerArchiveIsShownAsOneRtfWithTheSignatureAndNothingLeavesItsFolder) {
    ASSERT_NE(nullptr, print);
    // The bank code picks the signature's wording, so it must match the one given to MakeSignLine
    // below.
    GetGlobalData()->MFO = 153001749;
    const long id = NewApplication(1);
    const std::string first = "{\\rtf1\\sectd\\pard first\\par}";
    const std::string second = "{\\rtf1\\sectd\\sbknone\\pard second\\par}";
    // One name holds a backslash folder and the other climbs upwards, so the test covers both
    // kinds of path along with the joining.
    inst.writeFile(("Docs/" + std::to_string(id) + ".zip").c_str(),
                   Zip({{"docs\\first.rtf", first}, {"a/../../x.rtf", second}}));
    ui.onDialog(135, [](test::Dialog& d) {
        EXPECT_TRUE(d.isEnabled(1066));
        EXPECT_FALSE(d.isEnabled(1031)); // no attached file
        EXPECT_TRUE(d.isEnabled(1046));
        // 1066 is selected when the dialog opens, so the archive is shown only because the handler
        // clicks 1046 before IDOK.
        EXPECT_EQ(1, d.checked(1066));
        d.click(1046);
        d.click(IDOK);
    });
    // Set to a known value so that the check after printing notices a flag left changed.
    GetGlobalData()->FineReport = 0;
    EXPECT_EQ(1, Print(id));
    EXPECT_EQ(1, viewerRuns);
    const std::string sign = yaldrune::MakeSignLine(153001749, "KEY-7", "APP-3");
    // The first document is kept whole. The second loses \sbknone, gains \sect before \sectd and
    // \page after \pard, and so starts a new section on a new page. The signature follows each
    // document, not just the last.
    EXPECT_EQ(first + sign + "{\\rtf1\\sect\\sectd\\pard\\page second\\par}" + sign, shown);
    EXPECT_EQ(0, GetGlobalData()->FineReport);
    // Nothing was written beside the folders, and nothing is left in them.
    EXPECT_FALSE(std::filesystem::exists(std::string(inst.path("x.rtf").GetString())));
    EXPECT_FALSE(std::filesystem::exists(tmp + "/x.rtf"));
    EXPECT_EQ(0u, TmpEntries());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(DealPrint, ADamagedArchiveIsToldAndItsReadPartShown) {
    ASSERT_NE(nullptr, print);
    const long id = NewApplication(1);
    std::string zip = Zip({{"one.rtf", "{\\rtf1 one}"}, {"two.rtf", std::string(4000, 'z')}});
    // The second item's packed bytes spoilt: its entry reads, its data does not.
    const size_t second = zip.find("two.rtf");
    ASSERT_NE(std::string::npos, second);
    // In a ZIP local header the name starts 30 bytes in, and the first match of the name is the
    // one in that header, ahead of the central directory.
    const size_t header = second - 30;
    // The data follows the 7 characters of the name and the extra field, whose length is the
    // little-endian pair at 28 and 29. With an extra field of 0 bytes the data starts at second +
    // 7; with bytes 4 and 1 it starts 260 further on.
    const size_t data = second + 7 + (static_cast<unsigned char>(zip[header + 28]) |
                                      static_cast<unsigned char>(zip[header + 29]) << 8);
    // Inverting changes every one of these bytes for certain and keeps the archive's length, so
    // the offsets in its directory still hold.
    for (size_t i = data; i < data + 6; ++i)
        zip[i] = static_cast<char>(~zip[i]);
    inst.writeFile(("Docs/" + std::to_string(id) + ".zip").c_str(), zip);
    std::vector<CString> told;
    ui.onMessage([&](const test::MessageRecord& m) {
        told.push_back(m.text);
        return IDOK;
    });
    ui.onDialog(135, [](test::Dialog& d) {
        d.click(1046);
        d.click(IDOK);
    });
    EXPECT_EQ(1, Print(id));
    ASSERT_EQ(1u, told.size());
    EXPECT_NE(-1, told[0].Find("поврежден"));
    EXPECT_EQ(1, viewerRuns);
    // Position 0 means the intact document opens the shown text; what comes after it is left open.
    EXPECT_EQ(0u, shown.find("{\\rtf1 one}")) << shown;
    EXPECT_EQ(0u, TmpEntries());

    // An archive that does not open at all: told, nothing shown.
    inst.writeFile(("Docs/" + std::to_string(id) + ".zip").c_str(), "not a zip");
    // The message and dialog handlers stay in place for the second print, so the messages are
    // cleared and the viewer's runs compared with the count so far.
    told.clear();
    const int runs = viewerRuns;
    EXPECT_EQ(1, Print(id));
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(runs, viewerRuns);
    EXPECT_EQ(0u, TmpEntries());
}

TEST_F(DealPrint, TheAttachedFileGoesToTheOpenerAsItsOneArgument) {
    ASSERT_NE(nullptr, print);
    // The spaces, the semicolon and the $( ) would split the path or be expanded if it went
    // through a shell unquoted.
    const std::string pdf = std::string(inst.path("dir; rm -rf x").GetString()) + "/$(deal).pdf";
    inst.writeFile("dir; rm -rf x/$(deal).pdf", "%PDF");
    const long id = NewApplication(16, pdf.c_str());
    const std::string args = std::string(inst.path("opener args").GetString());
    // The path of the output file holds a space too, hence the quotes around it inside the
    // command.
    const std::string opener = std::string(ORN_TEST_FIXTURES_DIR) + "/orn_testhelper args \"" + args + "\"";
    setenv("ORN_OPENER", opener.c_str(), 1);
    ui.onDialog(135, [](test::Dialog& d) {
        EXPECT_TRUE(d.isEnabled(1031));
        EXPECT_FALSE(d.isEnabled(1046)); // no answer archive
        d.click(1031);
        d.click(IDOK);
    });
    EXPECT_EQ(1, Print(id));
    unsetenv("ORN_OPENER");
    std::string given;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // The opener may still be running when Print returns. The file is read again until it ends in
    // a zero byte, so a half-written path is not compared, and the minute's limit keeps a failed
    // start from hanging the test.
    while ((given.empty() || given.back() != '\0') && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
        given = ReadFile(args);
    }
    // One path and one closing zero: a path split at its spaces would not match.
    EXPECT_EQ(pdf + std::string(1, '\0'), given);
    EXPECT_EQ(0, viewerRuns);
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
} // namespace yaldrune_test
