// The exported show, print and export functions as other modules call them,
// and the raw printer job under quick printing.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/textexchange.h"
#include "docview/docshowdlg.h"
#include "docview/feldrin.h"
#include "docview/rtfshow.h"
#include "docview/textprint.h"
#include "outside/selwardin/selwardin.h"
#include "feldrin_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/profile.h"

namespace {

namespace fs = std::filesystem;

// Each test starts from the payment order forms that the fixture writes, calls one entry point,
// and then judges it by its traces: the recording client's lp.log, the files in "out" and "tmp",
// and the messages and dialogs the scripted UI kept. Several of the calls answer 0 or 1 whether or
// not something was printed, so a return value is checked together with one of these traces.
class EntriesTest : public FeldrinTest {
protected:
    void SetUp() override {
        FeldrinTest::SetUp();
        writeForms();
    }
    bool exists(const char* relative) { return fs::exists(orn::path::NativeString(inst.path(relative))); }
    std::string log() { return inst.dir().read("lp.log"); }
    // The count runs over the whole log, so it adds up through a test: a second print raises 1 to
    // 2 unless the log was removed in between.
    int jobs() {
        int n = 0;
        const std::string all = log();
        for (size_t at = all.find("JOB "); at != std::string::npos; at = all.find("JOB ", at + 4))
            ++n;
        return n;
    }
    // A form whose every line repeats the values of code 077: a lost or doubled field shows.
    CDocShowArray* repeatedList() {
        inst.writeIni("forms\\forms.ini", "forms", "REP", "rep.txt");
        // The mark "!" repeats the line for each field of code 077, so the values ONE and TWO come
        // out as two lines.
        inst.writeFile("forms/rep.txt", "<!077    >\r\n");
        // On the heap because the show call it is passed to takes the list over; the test keeps no
        // pointer to it.
        auto* l = new CDocShowArray;
        l->Add("-01", "REP");
        l->Add("077", "ONE");
        l->Add("077", "TWO");
        return l;
    }
    // An RTF form of three pages.
    void writeThreePageForm() {
        // This replaces the PLAT entry that SetUp wrote, and it counts only in report mode, where
        // the "formsfine" table is read. Two \page marks make the three pages.
        inst.writeIni("forms\\forms.ini", "formsfine", "PLAT", "three.rtf");
        inst.writeFile("forms/rtf/three.rtf", "{\\rtf1 N <001>\\page B\\page C}");
    }
};

// A printer counts as known when the lister names it, and the recording lister names TestQueue and
// Second. An unknown name, an empty one or a lister that cannot be run must all stop at StartDoc,
// before anything is handed over.
TEST_F(EntriesTest, RawJobOpensOnlyAPrinterThePrintingServiceKnows) {
    inst.writeFile("job.prn", "ABC");
    const std::string job = S(inst.path("job.prn"));
    const CString missingLister = inst.path("no-such-lpstat");
    const struct {
        const char* what;
        const char* printer;
        CString lister;
        bool known;
    } cases[] = {
        {"listed", "Second", FELDRIN_RECORD_LP, true},
        {"listed, the name in other letters", "testqueue", FELDRIN_RECORD_LP, true},
        {"not listed", "Gone", FELDRIN_RECORD_LP, false},
        {"no name", "", FELDRIN_RECORD_LP, false},
        {"no printing service", "TestQueue", missingLister, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written before the printer object is made, so that the case's own lister is in force by
        // the time StartDoc asks for it.
        inst.writeIni("OrnClient.ini", "Print", "Lister", c.lister);
        // The previous case's job must go, or the count of one job and the check for no log would
        // see it. Removing a file that is not there is no error, which the first case relies on.
        fs::remove(orn::path::NativeString(inst.path("lp.log")));
        CRawPrinter printer(c.printer);
        ASSERT_EQ(c.known ? 1 : 0, printer.StartDoc("Печать платежного документа"));
        if (c.known) {
            EXPECT_EQ(1, printer.SendFile(job.c_str()));
            EXPECT_EQ(1, printer.EndDoc());
            EXPECT_EQ(0, printer.EndDoc()) << "an ended document is not handed over twice";
            EXPECT_EQ(1, jobs());
            // The client gets the name as the caller spelled it: "testqueue" is matched to
            // TestQueue without regard to case but is passed on unchanged.
            EXPECT_NE(std::string::npos, log().find(std::string("[-d] [") + c.printer + "]"));
            EXPECT_NE(std::string::npos, log().find("BYTES 3\nABC\n"));
        } else {
            // StartDoc opened no job, so there is nothing to end and the answer is 0, the same as
            // for a job that has already ended.
            EXPECT_EQ(0, printer.EndDoc());
            EXPECT_FALSE(exists("lp.log"));
        }
        printer.Close();
        // SetUp points TMP at this folder, so a spool file that outlives its job would be found
        // here, in the refused cases as well.
        EXPECT_TRUE(filesIn("tmp").empty()) << "nothing of the job stays";
    }
}

TEST_F(EntriesTest, RawJobOfAnEmptyFileAndAFailedWrite) {
    inst.writeFile("empty.prn", "");
    {
        CRawPrinter printer("TestQueue");
        ASSERT_EQ(1, printer.StartDoc("1"));
        // Sending no bytes is still a success: the job is handed over with a length of 0 and is
        // not dropped.
        EXPECT_EQ(1, printer.SendFile(S(inst.path("empty.prn")).c_str()));
        EXPECT_EQ(1, printer.EndDoc());
        printer.Close();
        EXPECT_NE(std::string::npos, log().find("BYTES 0\n"));
    }
    // Without this the empty job's log would still be there, and the check below that nothing was
    // printed would fail.
    fs::remove(orn::path::NativeString(inst.path("lp.log")));
    {
        // The temporary folder is gone under the open job: the write fails and closes it.
        CRawPrinter printer("TestQueue");
        ASSERT_EQ(1, printer.StartDoc("1"));
        fs::remove_all(orn::path::NativeString(inst.path("tmp")));
        EXPECT_EQ(0, printer.Write("ABC", 3));
        // The failed write has already closed the job, so ending it answers 0 and no part of a
        // document reaches the client.
        EXPECT_EQ(0, printer.EndDoc());
        printer.Close();
        EXPECT_FALSE(exists("lp.log"));
    }
    // The next job spools into this folder again, so it must exist before StartDoc.
    fs::create_directories(orn::path::NativeString(inst.path("tmp")));
    // A print file that cannot be opened is the caller's file exception.
    CRawPrinter printer("TestQueue");
    ASSERT_EQ(1, printer.StartDoc("1"));
    bool thrown = false;
    try {
        printer.SendFile(S(inst.path("none.prn")).c_str());
    } catch (CFileException* e) {
        thrown = true;
        // MFC throws its exceptions as pointers, and whoever catches one without throwing it on
        // has to delete it.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST_F(EntriesTest, QuickPrintToADefaultPrinterTheServiceDoesNotKnowIsSaid) {
    // Replaces the TestQueue that SetUp chose with a name missing from the lister's printers.
    inst.writeIni("OrnClient.ini", "Print", "Printer", "Gone");
    orn::profile::WriteInt("DialogParameters\\CDocShow", "QuickPrint", 1);
    ui.answer(IDOK);
    // The answer is 0 here as it is after a successful print, so only the message and the missing
    // log show that nothing was printed.
    EXPECT_EQ(0, DocShowDialog(paymentOrder(), nullptr, -1));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("\"Gone\""));
    EXPECT_NE(-1, ui.messages()[0].text.Find("не напечатан"));
    EXPECT_FALSE(exists("lp.log"));
}

// Without a printer the user is told what is missing on this system and what
// to do: the printing service's client not installed, or no default printer.
TEST_F(EntriesTest, QuickPrintWithoutAPrinterSaysWhatToInstallOrChoose) {
    inst.writeIni("OrnClient.ini", "Print", "Printer", "");
    // No printer of the user's own: his lpoptions and $PRINTER out of the way.
    struct Environment {
        // The values are copied into strings because the text getenv points to may change with a
        // later setenv.
        std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
        std::string printer = std::getenv("PRINTER") ? std::getenv("PRINTER") : "";
        // A destructor does this because a failed ASSERT and GTEST_SKIP both return from the
        // middle of the test, and later tests in the process need the real HOME.
        ~Environment() {
            setenv("HOME", home.c_str(), 1);
            // A PRINTER that was unset or empty stays unset; setting it to an empty text would
            // leave a variable that was not there before.
            if (!printer.empty()) setenv("PRINTER", printer.c_str(), 1);
        }
    } kept;
    unsetenv("PRINTER");
    setenv("HOME", orn::path::NativeString(inst.path("")).c_str(), 1);
    orn::profile::WriteInt("DialogParameters\\CDocShow", "QuickPrint", 1);
    const struct {
        const char* what;
        CString program;
        std::vector<const char*> told;
    } cases[] = {
        {"no client program", inst.path("no-such-lp"), {"Установите CUPS", "lpoptions -d <принтер>"}},
        {"no default printer",
         FELDRIN_RECORD_LP,
         {"Не выбран принтер по умолчанию", "lpoptions -d <принтер>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inst.writeIni("OrnClient.ini", "Print", "Program", c.program);
        // Asked only after the case's program is set. A default set for the whole system is out of
        // the test's reach, and with one the message expected here would not come.
        if (!orn::print::DefaultPrinter().IsEmpty()) GTEST_SKIP() << "this system names a default printer";
        // Each case expects exactly one message, so the one from the case before must not be
        // counted.
        ui.clearMessages();
        ui.answer(IDOK);
        EXPECT_EQ(0, DocShowDialog(paymentOrder(), nullptr, -1));
        ASSERT_EQ(1u, ui.messages().size());
        for (const char* part : c.told)
            EXPECT_NE(-1, ui.messages()[0].text.Find(part))
                << Cp1251ToUtf8(ui.messages()[0].text.GetString());
        // "Пуск" is the Start button of Russian Windows, and advice that leads there is no use
        // where CUPS does the printing.
        EXPECT_EQ(-1, ui.messages()[0].text.Find("Пуск"));
        EXPECT_FALSE(exists("lp.log"));
    }
}

TEST_F(EntriesTest, PrintingAtOnceTakesTheCopiesAndTheSavedPrintWay) {
    orn::profile::WriteInt("DialogParameters\\CDocShow", "QuickPrint", 1);
    // A negative number of copies prints at once without the viewer, and its size is the count: -2
    // gives two copies.
    EXPECT_EQ(0, DocShowDialog(paymentOrder(), nullptr, -2));
    EXPECT_TRUE(ui.dialogs().empty());
    ASSERT_EQ(1, jobs());
    // The field <001  > is seven characters wide, but the blanks after 17 are cut at the line's
    // end, so the line break follows the number directly.
    const std::string page = Cp1251ToCp866("ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N 17\r\n");
    const std::string all = log();
    const size_t first = all.find(page);
    ASSERT_NE(std::string::npos, first);
    // The search goes on one byte past the first match, so a hit can only be a second copy;
    // together with the single job it shows that both copies went out as one.
    EXPECT_NE(std::string::npos, all.find(page, first + 1)) << "two copies in the one raw job";
    EXPECT_NE(std::string::npos, all.find("[-o] [raw]"));

    // The saved way "to a file" prints into the print-to-file folder instead.
    orn::profile::WriteString("DialogParameters\\CDocShow", "PrintToFilePath", inst.path("out"));
    orn::profile::WriteInt("DialogParameters\\CDocShow", "QuickPrint", 2);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    EXPECT_EQ(0, DocShowDialog(paymentOrder(), nullptr, -1));
    EXPECT_EQ(1u, filesIn("out").size());
    // Still the one job from above: the print to a file did not go through the printing client.
    EXPECT_EQ(1, jobs());
    EXPECT_EQ(filesIn("out"), toldPrinted(inst.path("out")));
    EXPECT_EQ(1u, ui.messages().size());
}

TEST_F(EntriesTest, ViewersAnswerAsTheirFunctionSays) {
    std::vector<CString> shown;
    // Each handler notes the text and closes the viewer, so the list holds one entry for each
    // viewer opened, in the order of the calls.
    ui.onDialog(IDD_DOCSHOW, [&](test::Dialog& d) {
        shown.push_back(d.text(IDC_DS_TEXT));
        d.close();
    });
    ui.onDialog(IDD_DOCSHOW_RTF, [&](test::Dialog& d) {
        CString text;
        // The RTF viewer's text is not in a control of the dialog itself but in child window 1 of
        // control 1000, so it is read through that window.
        CWnd::FromHandle(::GetDlgItem(d.item(1000), 1))->GetWindowText(text);
        shown.push_back(text);
        d.close();
    });
    char text[] = "ТЕКСТ\r\nВТОРАЯ";
    char rtf[] = "{\\rtf1 ПОКАЗАН}";
    // Only the modal form answers how the viewer was closed.
    EXPECT_EQ(nullptr, DocShowBuffer(text, 0, nullptr, 1));
    EXPECT_EQ(IDCANCEL, DocShowBufferModal(text, 0, nullptr, 1));
    EXPECT_EQ(nullptr, DocShowBufferExt2(rtf, 1, nullptr, 1, nullptr));
    EXPECT_EQ(IDCANCEL, DocShowBufferModal(rtf, 1, nullptr, 1));
    ASSERT_EQ(4u, shown.size());
    // The buffer has no line break after its last line; the viewer's text gets one.
    EXPECT_EQ(CString("ТЕКСТ\r\nВТОРАЯ\r\n"), shown[0]);
    EXPECT_NE(-1, shown[2].Find("ПОКАЗАН"));
    EXPECT_EQ(shown[2], shown[3]);

    // A file: a viewer opens whatever the sign of the copies, and the report mode picks the RTF one.
    inst.writeFile("doc.txt", Cp1251ToCp866("ИЗ ФАЙЛА\r\n"));
    const std::string path = S(inst.path("doc.txt"));
    EXPECT_EQ(IDCANCEL, FileDocShowDialogExt(path.c_str(), nullptr, -1, 0));
    EXPECT_EQ(UINT(IDD_DOCSHOW), ui.dialogs().back().first);
    EXPECT_NE(-1, shown.back().Find("ИЗ ФАЙЛА"));
    GetGlobalData()->FineReport = 1;
    EXPECT_EQ(IDCANCEL, FileDocShowDialogExt2(path.c_str(), nullptr, -1, 0, nullptr));
    EXPECT_EQ(UINT(IDD_DOCSHOW_RTF), ui.dialogs().back().first);
    // Four buffers and two files were shown, six viewers in all, so even a negative number of
    // copies printed nothing.
    EXPECT_EQ(6u, ui.dialogs().size());
    EXPECT_FALSE(exists("lp.log"));
    EXPECT_TRUE(ui.messages().empty());
}

// The viewer fails twice. After the first failure the message is answered OK and the viewer opens
// again, after the second it is answered Cancel and the call ends with 0. Hence two texts shown
// and two messages.
TEST_F(EntriesTest, AFailureWhileShowingIsAskedAgainWithTheListAsItWasCalled) {
    std::vector<std::string> shown;
    int attempts = 0;
    ui.onDialog(IDD_DOCSHOW, [&](test::Dialog& d) {
        shown.push_back(S(d.text(IDC_DS_TEXT)));
        // A third attempt would end normally through IDOK, so a wrong retry shows up as a third
        // text and does not fail without end.
        if (++attempts < 3) {
            d.close();
            AfxThrowFileException(CFileException::accessDenied, -1, "plat.txt");
        }
        d.click(IDOK);
    });
    int answers = 0;
    ui.onMessage([&](const test::MessageRecord& m) {
        EXPECT_EQ(CString("Внимание!"), m.caption);
        EXPECT_NE(-1, m.text.Find("Попытаться РАСПЕЧАТАТЬ еще раз?"));
        return ++answers == 1 ? IDOK : IDCANCEL;
    });
    // OK: shown again from the same fields; Cancel: 0.
    EXPECT_EQ(0, DocShowDialog(repeatedList(), nullptr, 1));
    ASSERT_EQ(2u, shown.size());
    // One line for each 077 field. A list filled up again on the retry would show four lines, and
    // one already used up would show none.
    EXPECT_EQ("ONE\r\nTWO\r\n", shown[0]);
    EXPECT_EQ(shown[0], shown[1]) << "no field lost or doubled by the retry";
    EXPECT_EQ(2u, ui.messages().size());
}

TEST_F(EntriesTest, PrePrintWritesTheDoubleFileOnlyInReportModeWithItsSetting) {
    const struct {
        const char* what;
        int fine, doubleFile;
        const char* written;
    } cases[] = {
        {"report mode and double file", 1, 1, "out/doc1.txt"},
        {"report mode only", 1, 0, "out/doc.txt"},
        {"double file only", 0, 1, "out/doc.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(orn::path::NativeString(inst.path("out")));
        // The folder is made anew for each case, since the check below compares its whole content
        // with the one file expected.
        fs::create_directories(orn::path::NativeString(inst.path("out")));
        GetGlobalData()->FineReport = c.fine;
        orn::profile::WriteInt("Windows\\DocShow", "isDoubleFile", c.doubleFile);
        // The form's text variant: its RTF one is left out of the table.
        inst.writeIni("forms\\forms.ini", "formsfine", "PLAT", "");
        // The function takes a writable char buffer, so every case passes a fresh string of its
        // own.
        std::string path = S(inst.path("out/doc.txt"));
        PrePrintList(paymentOrder(), nullptr, 1, path.data(), 0);
        // The double name puts "1" before the extension, doc.txt becoming doc1.txt. The comparison
        // is exact: the double file is written in place of the plain one, not beside it.
        EXPECT_EQ((std::vector<std::string>{fs::path(c.written).filename().string()}), filesIn("out"));
        EXPECT_NE(std::string::npos,
                  inst.dir().read(c.written).find(Cp1251ToCp866("ПЛАТЕЖНОЕ ПОРУЧЕНИЕ N 17")));
    }
    EXPECT_FALSE(exists("lp.log"));
    // No file given (as the journal prints): printed, in report mode with the double file too.
    GetGlobalData()->FineReport = 1;
    orn::profile::WriteInt("Windows\\DocShow", "isDoubleFile", 1);
    orn::profile::WriteInt("DialogParameters\\CDocShow", "QuickPrint", 1);
    char none[] = "";
    // With an empty file name the document goes to the printer. Adding "1" to that empty name
    // would give a file called just "1", which the two checks below look for.
    PrePrintList(paymentOrder(), nullptr, 1, none, 0);
    EXPECT_EQ(1, jobs());
    EXPECT_FALSE(fs::exists("1")) << "no file of the double name in the current folder";
    EXPECT_FALSE(exists("1"));
}

TEST_F(EntriesTest, PrintFilesInReportModePrintsTheFilesThatExist) {
    orn::profile::WriteInt("DialogParameters\\CDocShow", "QuickPrint", 1);
    orn::profile::WriteInt("Windows\\DocShow", "isDoubleFile", 1);
    GetGlobalData()->FineReport = 1;
    inst.writeFile("out/doc.txt", Cp1251ToCp866("ПЕРВЫЙ\r\n"));
    inst.writeFile("out/doc1.txt", Cp1251ToCp866("ДВОЙНОЙ\r\n"));
    inst.writeFile("out/only1.txt", Cp1251ToCp866("ТОЛЬКО ДВОЙНОЙ\r\n"));
    // "only.txt" is not written, just its double "only1.txt", so the second call has a single file
    // to print.
    std::string both = S(inst.path("out/doc.txt")), twinOnly = S(inst.path("out/only.txt"));
    PrintListGraphOrText(nullptr, both.data());
    EXPECT_EQ(2, jobs());
    PrintListGraphOrText(nullptr, twinOnly.data());
    // The count runs on from the two jobs above: one more for the double file, and no message
    // about the plain file that is missing.
    EXPECT_EQ(3, jobs());
    const std::string all = log();
    EXPECT_LT(all.find(Cp1251ToCp866("ПЕРВЫЙ")), all.find(Cp1251ToCp866("ДВОЙНОЙ")));
    EXPECT_NE(std::string::npos, all.find(Cp1251ToCp866("ТОЛЬКО ДВОЙНОЙ")));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(EntriesTest, ExportPrintsRtfOnlyWithinItsPageLimit) {
    GetGlobalData()->FineReport = 1;
    writeThreePageForm();
    const struct {
        long maxPages;
        const char* printed;
        // The log is kept between the cases, so these are running totals. The form has three
        // pages: a limit of 2 refuses it, 3 lets it through, and 0 means no limit.
        int jobs;
    } cases[] = {{2, "0", 0}, {3, "1", 1}, {0, "1", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxPages);
        CTextExchange ex;
        ex.AddField("MaxColPages", static_cast<unsigned>(c.maxPages));
        CString exchange = ex.GetDataBuffer();
        // The exchange text works both ways: the page limit goes in with it, and IsPrinted is read
        // from the same string after the call.
        PrePrintListExp(paymentOrder(), nullptr, 1, nullptr, 0, 0, exchange);
        CString printed;
        CTextExchange(exchange).GetNeedField("IsPrinted", printed);
        EXPECT_EQ(CString(c.printed), printed);
        EXPECT_EQ(c.jobs, jobs());
    }
    // The same document saved: all three pages, filled.
    std::string path = S(inst.path("out/saved.rtf"));
    PrePrintListExpInFile(paymentOrder(), nullptr, 1, path.data(), 0, 0);
    const std::string saved = inst.dir().read("out/saved.rtf");
    EXPECT_EQ(3, orn::rtf::CountPages(saved));
    EXPECT_NE(std::string::npos, saved.find("N 17"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(EntriesTest, PrintFileLeavesTheDeviceContextAloneInReportMode) {
    GetGlobalData()->FineReport = 1;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HDC given = dc;
    // In report mode the call answers 1 yet prints nothing and leaves the context to the caller,
    // which is why the test deletes it itself.
    EXPECT_EQ(1, PrintFile(dc, paymentOrder(), nullptr, 1, nullptr, 0));
    EXPECT_EQ(given, dc);
    EXPECT_FALSE(exists("lp.log"));
    ::DeleteDC(dc);
    // Without it the text is drawn for the device's printer and the context is deleted.
    GetGlobalData()->FineReport = 0;
    ui.onDialog(IDD_PRINTER_CHOICE, [](test::Dialog& p) { p.click(IDOK); });
    dc = PrinterSetupDialog(nullptr);
    ASSERT_NE(nullptr, dc);
    EXPECT_EQ(1, PrintFile(dc, paymentOrder(), nullptr, 1, nullptr, 0));
    // The handle is passed by reference and comes back null, so the caller must not delete the
    // context a second time.
    EXPECT_EQ(nullptr, dc);
    EXPECT_NE(std::string::npos, log().find("[document-format=application/pdf]"));
}

TEST_F(EntriesTest, ABufferPrintsWholeWithItsCutLineAndTheListHelpersLeaveTheList) {
    orn::profile::WriteInt("DialogParameters\\CDocShow", "QuickPrint", 2);
    orn::profile::WriteString("DialogParameters\\CDocShow", "PrintToFilePath", inst.path("out"));
    // The buffer is one line of the document, its line breaks inside it: it is
    // printed whole, each copy closed by the cut line.
    char text[] = "ВЕРХ\r\n*\r\nКОРЕШОК";
    std::string path = S(inst.path("out/buffer.txt"));
    PrePrintListBuffer(text, 0, nullptr, 2, path.data(), 1);
    // In a form a line with only "*" parts the document in two; here it stays plain text because
    // the buffer counts as one line. The cut line is 50 dots, and two copies give the whole
    // sequence twice.
    const std::string once = Cp1251ToCp866(text) + "\r\n" + std::string(50, '.') + "\r\n";
    EXPECT_EQ(once + once, inst.dir().read("out/buffer.txt"));

    // The list lives on the stack, so neither helper may take it over and delete it.
    CDocShowArray list;
    list.Add("001", "5");
    const INT_PTR fields = list.GetSize();
    EXPECT_EQ(1, MakeDocShowArray(0, &list, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(fields, list.GetSize());
    GetDocShowConstParams(&list);
    EXPECT_GT(list.GetSize(), fields) << "the constant fields are added to the caller's list";
    // A new list already holds one field of code -02 at index 0, so the added 001 is at index 1
    // and must keep its place and value when the constant fields come in.
    EXPECT_EQ(CString("5"), list[1].strValue);
}

// Printed at once, an RTF form is filled as the viewer fills it: the page
// count in words too. What the engine's window was given is what it printed.
TEST_F(EntriesTest, RtfPrintedAtOnceHasItsPageCountInWords) {
    GetGlobalData()->FineReport = 1;
    // Replaces the form from SetUp with one of two pages, so the count in words has to be "Два".
    inst.writeFile("forms/rtf/plat.rtf", "{\\rtf1 N <001>\\page Страниц: <CountPageSpell>.}");
    std::vector<std::string> texts;
    // Nothing is shown and the jobs hold no plain text to search, so the test listens to each text
    // given to a window and keeps it for the count below.
    auto previous = orn::wnd::SetObserver([&](HWND h, orn::wnd::Event e) {
        if (e != orn::wnd::Event::Text) return;
        char text[256] = {};
        ::GetWindowText(h, text, sizeof text);
        texts.push_back(text);
    });
    EXPECT_EQ(0, DocShowDialog(paymentOrder(), nullptr, -1));
    std::string path = S(inst.path("out/doc.pdf"));
    PrePrintList(paymentOrder(), nullptr, 1, path.data(), 0);
    // The observer holds references to this test's locals, so it has to be taken off before they
    // go.
    orn::wnd::SetObserver(previous);
    // Two matches, one for the print to the printer and one for the print into doc.pdf; the second
    // adds no job, so the log holds just one.
    EXPECT_EQ(2, std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
                  return t.find("Страниц: Два.") != std::string::npos;
              }));
    EXPECT_EQ(1, jobs());
    EXPECT_TRUE(exists("out/doc.pdf"));
    EXPECT_TRUE(ui.dialogs().empty()) << "nothing is shown";
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
