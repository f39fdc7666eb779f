// Print forms as the document finds and loads them, composite RTF forms, and
// the RTF viewer dialogs around the engine.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/textexchange.h"
#include "docview/docshowdlg.h"
#include "docview/feldrin.h"
#include "docview/rtfforms.h"
#include "docview/rtfshow.h"
#include "docview/showdocument.h"
#include "feldrin_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"

namespace {

// Forms, forms.ini, the global data and the profile are the input here, and the lines, title, part
// codes and message boxes are what the tests compare. CShowDocument loads its form while it is
// constructed, so settings, files and queued answers must be in place before that. Dialog tests
// register a handler first, read the controls inside it and close the dialog, which lets the show
// call return. ui records the messages and supplies the answers, so a test that expects a box
// queues its answer beforehand.
class FormsTest : public FeldrinTest {
protected:
    // The base SetUp runs first; the forms are written on top of what it prepares, and tests may
    // then overwrite them.
    void SetUp() override {
        FeldrinTest::SetUp();
        writeForms();
    }
    static std::string program() { return S(orn::path::ProgramFolder()); }
    // Puts "|" after each line, so an expected string also fixes where lines break: "TOP 17|END|"
    // is two lines. A document without lines gives an empty string.
    static std::string lines(const CShowDocument& doc) {
        std::string all;
        for (INT_PTR i = 0; i < doc.arrLines.GetSize(); ++i)
            all += S(doc.arrLines[i]) + "|";
        return all;
    }
    // Joins every recorded box as "caption: text" and a newline, so one comparison covers wording,
    // number and order, and an empty result means that nothing was said.
    std::string messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += S(m.caption) + ": " + S(m.text) + "\n";
        return all;
    }
};

// ---- which form a document loads ----

TEST_F(FormsTest, TheFormIsChosenByKeyReportModeFallbackAndEdition) {
    // MISS stands in both sections: formsfine names a file that does not exist, forms names a good
    // text form. That lets the rows with the double file off and on end differently.
    inst.writeIni("forms\\forms.ini", "formsfine", "MISS", "missing.rtf");
    inst.writeIni("forms\\forms.ini", "forms", "MISS", "plat.txt");
    // BRACE is listed as a text form but its content begins with an RTF header. The row expects
    // bRtf 1, so the content decides the kind here, not the section or the extension.
    inst.writeIni("forms\\forms.ini", "forms", "BRACE", "brace.txt");
    inst.writeFile("forms/brace.txt", "{\\rtf1 BRACE <001>}\r\n");
    // The entry is in mixed case while the variant files are in lower case. Variants exist for
    // edition 4 alone, so edition 3 has to fall back to the base file.
    inst.writeIni("forms\\forms.ini", "formsfine", "ORD", "Order.RTF");
    inst.writeFile("forms/rtf/Order.RTF", "{\\rtf1 ORDER BASE}");
    inst.writeFile("forms/rtf/order_4.rtf", "{\\rtf1 ORDER 4}");
    inst.writeFile("forms/rtf/order_4_.rtf", "{\\rtf1 ORDER 4 OWN BANK}");
    // The list never supplies ZZZ, so the middle line of this form must vanish instead of printing
    // blank: three lines in the file, two in the document.
    inst.writeIni("forms\\forms.ini", "forms", "DROP", "drop.txt");
    inst.writeFile("forms/drop.txt", "TOP <001>\r\n<!ZZZ  >\r\nEND\r\n");
    inst.writeFile("forms/rtf/plat_4.rtf", "{\\rtf1 PLAT 4}"); // a direct path tries no variant
    // The two edition 4 rows for ORD share this MFO and the same payee field 017. They differ in
    // field 007, "1" against "2", and that moves the choice from order_4.rtf to order_4_.rtf.
    GetGlobalData()->MFO = 153764;
    // The table rows hold c_str() pointers into these two strings, so both must outlive the table
    // and stay unchanged.
    const std::string direct = S(inst.path("forms/rtf/plat.rtf"));
    const std::string directText = S(inst.path("forms/plat.txt"));
    // The messages name the files by their real paths.
    const std::string ini = program() + "/forms/forms.ini";
    const std::string missing = program() + "/forms/RTF/missing.rtf";

    const struct {
        const char* what;
        // With a nonzero directCode this holds a full path instead of a key of forms.ini.
        const char* key;
        long directCode; // 0: the key names the form
        int fine, doubleFile;
        const char* edition;
        const char* kind;  // field 007
        const char* payee; // field 017
        int rtf;
        const char* title;
        std::string holds; // in the lines; empty: no lines
        // The complete text expected from messages(). A nonempty value also makes the loop queue
        // an answer for the box.
        std::string message;
    } cases[] = {
        {"RTF form", "PLAT", 0, 1, 0, "0", nullptr, nullptr, 1, "plat.rtf", "Поручение N <001>", ""},
        {"report mode off: the RTF entry is not read", "PLAT", 0, 0, 0, "0", nullptr, nullptr, 0, "plat.txt",
         "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N 17", ""},
        {"RTF file missing", "MISS", 0, 1, 0, "0", nullptr, nullptr, 0, "", "",
         "Ошибка!: Файл " + missing + " не существует!\n"},
        {"RTF file missing, double file on: the text form", "MISS", 0, 1, 1, "0", nullptr, nullptr, 0,
         "plat.txt", "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N 17", ""},
        {"a text entry that is RTF", "BRACE", 0, 0, 0, "0", nullptr, nullptr, 1, "brace.txt",
         "{\\rtf1 BRACE <001>}\r\n", ""},
        {"key in neither section", "NOKEY", 0, 1, 0, "0", nullptr, nullptr, 0, "", "",
         "Ошибка!: Не нахожу строку NOKEY в " + ini + "!\n"},
        {"a direct RTF path", direct.c_str(), -33, 0, 0, "4", nullptr, nullptr, 1, "", "Поручение N <001>",
         ""},
        {"a direct text path", directText.c_str(), -22, 1, 0, "0", nullptr, nullptr, 0, "",
         "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N 17", ""},
        {"edition without its variant: the base, lower-cased", "ORD", 0, 1, 0, "3", nullptr, nullptr, 1,
         "Order.RTF", "ORDER BASE", ""},
        {"edition with its variant", "ORD", 0, 1, 0, "4", "1", "288764", 1, "Order.RTF", "ORDER 4}", ""},
        {"edition 4, a payment to the own bank", "ORD", 0, 1, 0, "4", "2", "288764", 1, "Order.RTF",
         "ORDER 4 OWN BANK", ""},
        {"a repeated line without values goes", "DROP", 0, 0, 0, "0", nullptr, nullptr, 0, "drop.txt",
         "TOP 17|END|", ""},
    };
    // Each pass sets the report mode, the edition and the double file switch anew, so no row
    // depends on what an earlier one left behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clearMessages();
        GetGlobalData()->FineReport = c.fine;
        std::snprintf(GetGlobalData()->BankNoText, sizeof GetGlobalData()->BankNoText, "%s", c.edition);
        orn::profile::WriteInt("Windows\\DocShow", "isDoubleFile", c.doubleFile);
        auto* list = new CDocShowArray;
        list->Add(sItemDocShow(c.directCode ? c.directCode : 0, "-01", c.key));
        list->Add("001", "17");
        if (c.kind) list->Add("007", c.kind);
        if (c.payee) list->Add("017", c.payee);
        // Queued before the document is built, because the box appears during construction.
        if (!c.message.empty()) ui.answer(IDOK);
        CShowDocument doc(nullptr, nullptr, list, 1, 0);
        EXPECT_EQ(c.rtf, doc.bRtf);
        EXPECT_EQ(std::string(c.title), S(doc.strTitle));
        // Searching for an empty string succeeds in any text, so a row that expects nothing has to
        // check the line count instead.
        if (c.holds.empty())
            EXPECT_EQ(0, doc.arrLines.GetSize());
        else
            EXPECT_NE(std::string::npos, lines(doc).find(c.holds)) << Cp1251ToUtf8(lines(doc));
        // Compared even when no message is expected, so an unexpected box fails the row.
        EXPECT_EQ(c.message, messages()) << Cp1251ToUtf8(messages());
    }
}

// A form and the list of forms are kept between documents while their files
// stay as they are: a form rewritten in place (same size), one replaced by
// another file with the old time, and a list naming another file are each
// what the next document prints.
TEST_F(FormsTest, AKeptFormFollowsItsFile) {
    namespace fs = std::filesystem;
    // An hour back, so that a file written during the test gets a visibly different time even
    // where file times are coarse.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Gives whatever it is called on the same old time, which makes two different files
    // indistinguishable by time.
    auto settle = [&](const char* relative) { fs::last_write_time(orn::path::NativeString(inst.path(relative)), old); };
    // Builds a new document on each call, so a text reused between calls can come only from
    // something that outlives the document.
    auto printed = [] {
        auto* l = new CDocShowArray;
        l->Add("-01", "KEPT");
        l->Add("001", "7");
        CShowDocument doc(nullptr, nullptr, l, 1, 0);
        return lines(doc);
    };
    inst.writeIni("forms\\forms.ini", "forms", "KEPT", "kept.txt");
    settle("forms/forms.ini");
    inst.writeFile("forms/kept.txt", "FIRST <001>\r\n");
    settle("forms/kept.txt");
    ASSERT_EQ("FIRST 7|", printed());
    ASSERT_EQ("FIRST 7|", printed()); // now from the kept text

    // As long as the first text to the byte, so the size gives no hint; the write time does,
    // having moved from an hour ago to now.
    inst.writeFile("forms/kept.txt", "OTHER <001>\r\n");
    EXPECT_EQ("OTHER 7|", printed());

    // Time and size are now exactly those the FIRST text had, yet FIRST must not come back.
    settle("forms/kept.txt");
    EXPECT_EQ("OTHER 7|", printed());
    inst.writeFile("forms/new.txt", "THIRD <001>\r\n");
    settle("forms/new.txt");
    // The new file takes the name with the same size and the same time as the one it replaces, so
    // neither is enough to notice the change.
    fs::rename(orn::path::NativeString(inst.path("forms/new.txt")), orn::path::NativeString(inst.path("forms/kept.txt")));
    EXPECT_EQ("THIRD 7|", printed());

    inst.writeFile("forms/last.txt", "FOURTH <001>\r\n");
    // The new name is as long as the old one. The list had been settled to the old time, so this
    // write changes its time.
    inst.writeIni("forms\\forms.ini", "forms", "KEPT", "last.txt");
    EXPECT_EQ("FOURTH 7|", printed());

    // A form not there yet, in a folder long unchanged, is printed once it comes.
    inst.writeIni("forms\\forms.ini", "forms", "KEPT", "late.txt");
    settle("forms/forms.ini");
    // Creating a file changes its folder's time. Setting the folder back makes the later arrival
    // of late.txt stand out against it.
    settle("forms");
    for (int i = 0; i < 2; ++i) { // the second time from its absence kept
        ui.answer(IDOK);
        EXPECT_EQ("", printed());
    }
    inst.writeFile("forms/late.txt", "FIFTH <001>\r\n");
    // The newcomer itself looks an hour old, so its own time does not reveal that it has just
    // appeared.
    settle("forms/late.txt");
    EXPECT_EQ("FIFTH 7|", printed());
}

// The forms' folder replaced whole (the old one moved away, a new one put in
// its place): a form kept from a folder below it is read from the new one.
TEST_F(FormsTest, AKeptFormFollowsItsFolderReplaced) {
    namespace fs = std::filesystem;
    // Makes the key come from formsfine, whose form lies in the RTF folder, one level below the
    // folder that gets replaced.
    GetGlobalData()->FineReport = 1;
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const auto native = [&](const char* relative) {
        return fs::path(orn::path::NativeString(inst.path(relative)));
    };
    // Within this test the name hides the writeForms that SetUp calls.
    const auto writeForms = [&](const char* text) {
        inst.writeIni("forms\\forms.ini", "formsfine", "KEPT", "kept.rtf");
        inst.writeFile("forms/RTF/kept.rtf", text);
        // Files come before folders: writing into a folder renews its time, so the folders are set
        // back once everything is in them. Both generations thus carry equal times on equal paths.
        for (const char* settled : {"forms/RTF/kept.rtf", "forms/forms.ini", "forms/RTF", "forms"})
            fs::last_write_time(native(settled), old);
    };
    auto printed = [] {
        auto* l = new CDocShowArray;
        l->Add("-01", "KEPT");
        CShowDocument doc(nullptr, nullptr, l, 1, 0);
        return lines(doc);
    };
    writeForms("{\\rtf1 FIRST}");
    ASSERT_EQ("{\\rtf1 FIRST}|", printed());
    ASSERT_EQ("{\\rtf1 FIRST}|", printed()); // now from the kept text
    // The rename carries RTF and its file along untouched; what changes is which folder the path
    // leads to.
    fs::rename(native("forms"), native("forms.old"));
    fs::create_directories(native("forms/RTF"));
    writeForms("{\\rtf1 SECOND}");
    EXPECT_EQ("{\\rtf1 SECOND}|", printed());
}

TEST_F(FormsTest, AddFormsOpensBlockPartsUpToTheLastSemicolon) {
    GetGlobalData()->FineReport = 1;
    inst.writeIni("forms\\forms.ini", "formsfine", "A", "a.rtf");
    inst.writeIni("forms\\forms.ini", "formsfine", "B", "b.rtf");
    inst.writeFile("forms/rtf/a.rtf", "{\\rtf1 PART A <001>}\r\n");
    // The header before \paperw stays in the result here, whereas CRTFFormList cuts it when it
    // joins parts.
    inst.writeFile("forms/rtf/b.rtf", "{\\rtf1{\\fonttbl}\\paperw100 PART B}");
    auto* list = new CDocShowArray;
    // C follows the last semicolon, so it is not opened as a part. It has no entry in forms.ini
    // either, and the absence of messages shows that it was not looked up.
    list->Add("__AddForms", "A;B;C");
    list->Add("<A>", "");
    list->Add("001", "in A");
    list->Add("/<A>", "");
    // A block for C does not make it a part: the count stays at two.
    list->Add("<C>", "");
    list->Add("/<C>", "");
    CShowDocument doc(nullptr, nullptr, list, 1, 0);
    EXPECT_EQ(1, doc.bRtf);
    ASSERT_EQ(2, doc.arrPartCodes.GetSize());
    EXPECT_EQ(CString("<A>"), doc.arrPartCodes[0]);
    // The list has no block for B, so its part is there with an empty code.
    EXPECT_EQ(CString(), doc.arrPartCodes[1]);
    // Parts with blocks are kept whole, to be filled one by one.
    EXPECT_EQ("{\\rtf1 PART A <001>}\r\n|{\\rtf1{\\fonttbl}\\paperw100 PART B}|", lines(doc));
    EXPECT_EQ(CString("a.rtf b.rtf "), doc.strTitle);
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(messages());
}

// ---- composite forms ----

TEST_F(FormsTest, CompositePartsJoinIntoOneRtfText) {
    // One part is found through its key, the other is given by path and needs no entry in
    // forms.ini.
    inst.writeIni("forms\\forms.ini", "formsfine", "A", "a.rtf");
    inst.writeFile("forms/rtf/a.rtf", "{\\rtf1\\ansi A-TEXT}\r\n");
    inst.writeFile("b.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw11906 B-TEXT}");
    const std::string b = S(inst.path("b.rtf"));
    CString text = ("A;" + b + ";tail").c_str();
    CRTFFormList list(text, 0, 0);
    EXPECT_EQ(CString("tail"), text) << "the list text keeps what followed the last \";\"";
    ASSERT_EQ(2, list.GetCount());
    // Joining drops the first part's closing brace and line break, cuts the second part's header
    // up to \paperw, wraps the rest in its own braces and closes the whole with one final brace.
    // Index -1 asks for the joined text.
    EXPECT_EQ(CString("{\\rtf1\\ansi A-TEXT{\\paperw11906 B-TEXT}}"), list.GetText(-1));
    EXPECT_EQ(CString("{\\paperw11906 B-TEXT}"), list.GetText(1));
    // An index past the last part gives an empty text.
    EXPECT_EQ(CString(), list.GetText(2));
    EXPECT_EQ(CString(("a.rtf " + b + " ").c_str()), list.GetNames());

    // With the last argument 1 the part is taken uncut, its own brace and line break included, and
    // the closing brace is still added after it. The list text needs a named variable because the
    // constructor changes it.
    CString whole = "A;";
    EXPECT_EQ(CString("{\\rtf1\\ansi A-TEXT}\r\n}"), CRTFFormList(whole, 0, 1).GetText(-1));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(FormsTest, CompositePartVariantsAndMissingParts) {
    inst.writeIni("forms\\forms.ini", "formsfine", "F", "form.rtf");
    inst.writeFile("forms/rtf/form.rtf", "{\\rtf1 BASE}");
    // The edition supplies the suffix, so form.rtf has form_4.rtf as its variant.
    std::strcpy(GetGlobalData()->BankNoText, "4");
    const struct {
        const char* what;
        bool variantFile;
        int variantSwitch;
        const char* text;
    } cases[] = {
        {"variant present", true, 1, "{\\rtf1 FOUR}"},
        {"variant present, not asked for", true, 0, "{\\rtf1 BASE}"},
        {"no variant", false, 1, "{\\rtf1 BASE}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is written or removed on each pass, because one left by an earlier row would
        // turn "no variant" into a different case.
        if (c.variantFile)
            inst.writeFile("forms/rtf/form_4.rtf", "{\\rtf1 FOUR}");
        else
            std::remove(orn::path::NativeString(inst.path("forms/rtf/form_4.rtf")).c_str());
        CString text = "F;";
        // The last argument 1 keeps the part uncut, so the expected text is the file's content
        // plus the added brace.
        EXPECT_EQ(CString(c.text) + "}", CRTFFormList(text, c.variantSwitch, 1).GetText(-1));
    }
    // A part whose file is missing is said and stays in the list, empty.
    ui.answer(IDOK);
    CString text = "F;NOFILE.rtf;";
    CRTFFormList list(text, 0, 0);
    EXPECT_EQ(2, list.GetCount());
    EXPECT_EQ(CString(), list.GetText(1));
    ASSERT_EQ(1u, ui.messages().size());
    // The message names the part as the list spelled it, not by its full path as CShowDocument
    // does.
    EXPECT_EQ(CString("Файл NOFILE.rtf не существует!"), ui.messages()[0].text);
    EXPECT_EQ(CString("Ошибка!"), ui.messages()[0].caption);
}

// Room is kept for two characters beyond the text. Eight and two fill the ten exactly; nine would
// need eleven, so the buffer grows to twice the new length, 2 * 9 = 18.
TEST(TextBuffer, GrowsToTwiceTheNeedAndKeepsItsTextOnAnEmptyAssign) {
    CTextBuffer buffer(10);
    buffer.Append("12345678");
    EXPECT_EQ(10u, buffer.GetCapacity()); // 8 and the two spare still fit
    buffer.Append("9");
    EXPECT_EQ(18u, buffer.GetCapacity());
    buffer.Assign("");
    EXPECT_EQ(std::string("123456789"), buffer.GetData());
    // Shortening keeps the beginning, "123", and the next Append continues from there.
    buffer.SetLength(3);
    buffer.Append(CString("X"));
    EXPECT_EQ(std::string("123X"), buffer.GetData());
    // A size of zero selects the default capacity.
    EXPECT_EQ(100000u, CTextBuffer(0).GetCapacity());
}

// ---- the RTF viewer dialogs ----

TEST_F(FormsTest, RtfViewerSpellsThePageCountWithoutTheCurrency) {
    GetGlobalData()->FineReport = 1;
    // Replaces the standard form with one that has a single \page, hence two pages, which the
    // placeholder must spell as a word.
    inst.writeFile("forms/rtf/plat.rtf", "{\\rtf1 N <001>\\page Страниц: <CountPageSpell>.}");
    // Filled inside the handler and checked after it, since the window no longer exists once the
    // dialog has closed.
    CString shown;
    ui.onDialog(IDD_DOCSHOW_RTF, [&](test::Dialog& d) {
        // The text is in a child window with id 1 inside control 1000, not in that control itself.
        CWnd::FromHandle(::GetDlgItem(d.item(1000), 1))->GetWindowText(shown);
        EXPECT_EQ(CString("Документ - plat.rtf"), d.caption());
        d.close();
    });
    EXPECT_EQ(IDCANCEL, DocShowDialog(paymentOrder(), nullptr, 1));
    // The form's own full stop directly after the number word shows that no currency name was put
    // between them.
    EXPECT_NE(-1, shown.Find("Страниц: Два.")) << Cp1251ToUtf8(S(shown));
}

TEST_F(FormsTest, RtfViewerPlacementAndOptions) {
    GetGlobalData()->DefaultWindow = 0;
    const char* section = "DialogParameters\\CDocShow_RTF\\PositionDialog";
    char rtf[] = "{\\rtf1 ТЕКСТ}";
    CRect placed;
    // Receives a copy of the dialog core's settings, because the dialog and its core are not there
    // to ask after closing.
    CRTFCore state;
    // This one handler serves every viewer opened in the test, overwriting placed and state each
    // time, so they describe the latest dialog.
    ui.onDialog(IDD_DOCSHOW_RTF, [&](test::Dialog& d) {
        ::GetWindowRect(d.hwnd(), &placed);
        // The permanent map yields the dialog object itself. FromHandle could hand back a
        // temporary plain CWnd, on which the cast would fail.
        auto* dlg = dynamic_cast<CDocShowRTFDlg*>(CWnd::FromHandlePermanent(d.hwnd()));
        ASSERT_NE(nullptr, dlg);
        state.EnableEdit(dlg->Core()->IsEditEnabled());
        state.SetFooter(dlg->Core()->GetFooter());
        state.SetEditCheckActive(dlg->Core()->IsEditCheckActive());
        d.close();
    });
    // No saved place: the template's.
    DocShowBufferModal(rtf, 1, nullptr, 1);
    const CRect templatePlace = placed;
    orn::profile::WriteString(section, "State Window", "1");
    // Left, top, right and bottom: a window 600 wide and 400 high.
    orn::profile::WriteString(section, "Coordinates", "10, 20, 610, 420");
    DocShowBufferModal(rtf, 1, nullptr, 1);
    EXPECT_EQ(CRect(10, 20, 610, 420), placed);
    // Guards the check above: had the template opened at the same place, a match would prove
    // nothing about the saved one.
    EXPECT_NE(templatePlace, placed);
    // Closing keeps the place in the same layout.
    EXPECT_EQ(CString("10, 20, 610, 420"), orn::profile::GetString(section, "Coordinates", ""));

    // The first row fixes the defaults: editing on, footer 0, check active. An empty value counts
    // as not set, and a negative footer size becomes 0.
    const struct {
        const char* option; // null: none
        const char* value;
        int edit, footer, checkActive;
    } cases[] = {
        {nullptr, nullptr, 1, 0, 1},
        {"TOOLBAR_EDITCHECK_READ_ONLY", "1", 0, 0, 1},
        {"TOOLBAR_EDITCHECK_READ_ONLY", "", 1, 0, 1},
        {"TOOLBAR_EDITCHECK_NO_ACTIVE", "1", 1, 0, 0},
        {"FOOTER_SIZE", "7", 1, 7, 1},
        {"FOOTER_SIZE", "0", 1, 0, 1},
        {"FOOTER_SIZE", "-3", 1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.option ? c.option : "none") + "=" + (c.value ? c.value : ""));
        CTextExchange options;
        if (c.option) options.AddField(c.option, c.value);
        DocShowBufferExt2(rtf, 1, nullptr, 1, options.GetDataBuffer());
        EXPECT_EQ(c.edit, state.IsEditEnabled());
        EXPECT_EQ(c.footer, state.GetFooter());
        EXPECT_EQ(c.checkActive, state.IsEditCheckActive());
    }
    EXPECT_TRUE(ui.messages().empty());
}

// A form is outside input: a broken hex escape is text the viewer passes over.
TEST_F(FormsTest, RtfViewerShowsAFormWithABrokenEscape) {
    // In the first row zz is not hexadecimal, so \' is dropped and the letters stay. In the second
    // the text ends after one digit, which stays too. The last is a valid escape: e0 is the
    // Cyrillic letter а in code page 1251.
    const struct {
        const char* rtf;
        const char* shown;
    } cases[] = {
        {"{\\rtf1 A\\'zzB}", "AzzB"},
        {"{\\rtf1 A\\'4", "A4"},
        {"{\\rtf1 A\\'e0B}", "AаB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rtf);
        CString shown;
        // Registered anew on each pass, because it captures that pass's own shown.
        ui.onDialog(IDD_DOCSHOW_RTF, [&](test::Dialog& d) {
            CWnd::FromHandle(::GetDlgItem(d.item(1000), 1))->GetWindowText(shown);
            d.close();
        });
        // The viewer is given a writable buffer, so the literal is copied first.
        std::string buffer = c.rtf;
        EXPECT_EQ(IDCANCEL, DocShowBufferModal(buffer.data(), 1, nullptr, 1));
        EXPECT_EQ(CString(c.shown), shown);
    }
}

} // namespace
