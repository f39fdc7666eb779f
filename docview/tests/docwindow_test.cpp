// The document window inside the host's main window, as the journal opens it
// and the user works in it: copies kept per form, placement, printing through
// the printer chooser, the find dialog, the clipboard keys and the RTF view.
#include <gtest/gtest.h>

#include "core/tevrand/textexchange.h"
#include "docview/docshowdlg.h"
#include "docview/docshowframe.h"
#include "docview/rtfshow.h"
#include "docview/showdocument.h"
#include "feldrin_fixture.h"
#include "testing/u8.h"
#include "outside/ulcander/ulcander.h"
#include "platform/win/mfc/finddialog.h"
#include "platform/win/profile.h"

namespace {

// The number is known only at run time. Windows gives every caller that registers the same string
// the same number, so this matches a message another module posts under "WASPRINTED".
const UINT g_docWindowPrintedMessage = RegisterWindowMessage("WASPRINTED");

// The journal's window: counts what the document windows tell it.
class JournalStandIn : public CWnd {
public:
    // Handles in the order the windows closed. The windows are gone by the time a test looks, so
    // the handles are only compared, never used to reach a window.
    std::vector<HWND> closedFrames;
    // A running total over one test: an expectation after a second print counts the first print
    // too.
    int printed = 0;

protected:
    LRESULT OnViewClosed(WPARAM frame, LPARAM) {
        closedFrames.push_back(reinterpret_cast<HWND>(frame));
        return 0;
    }
    LRESULT OnPrinted(WPARAM, LPARAM) {
        ++printed;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// The closing message has a constant number and goes by ON_MESSAGE. The printed message needs
// ON_REGISTERED_MESSAGE, which takes the variable holding the number.
BEGIN_MESSAGE_MAP(JournalStandIn, CWnd)
ON_MESSAGE(WM_DOCSHOW_VIEWCLOSED, OnViewClosed)
ON_REGISTERED_MESSAGE(g_docWindowPrintedMessage, OnPrinted)
END_MESSAGE_MAP()

class DocWindowTest : public FeldrinTest {
protected:
    // Constructing a CWinApp makes it the one AfxGetApp() returns, and SetUp and TearDown set
    // their main window pointer through it.
    CWinApp app{"Тест"};
    // Made with new and never deleted here: an MFC frame window deletes itself when its window is
    // destroyed. The journal is a plain member and is only destroyed as a window.
    CMDIFrameWnd* main = nullptr;
    JournalStandIn journal;

    // The base fixture comes first and the forms are written before any window exists, so each
    // test can open a document at once.
    void SetUp() override {
        FeldrinTest::SetUp();
        writeForms();
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        AfxGetApp()->m_pMainWnd = main;
        ASSERT_TRUE(journal.CreateEx(0, nullptr, "Журнал", WS_OVERLAPPED, CRect(0, 0, 10, 10), nullptr, 0));
    }
    // The application's pointer is cleared before the main window is destroyed, because the frame
    // deletes itself there and the pointer would be left dangling. The base fixture goes last,
    // mirroring SetUp.
    void TearDown() override {
        journal.DestroyWindow();
        AfxGetApp()->m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        FeldrinTest::TearDown();
    }

    // Without a list a fresh payment order is shown. The result is null when DocShow returns no
    // window or one that is not a CDocShowFrame, so tests assert it before use.
    CDocShowFrame* open(int copies, CDocShowArray* list = nullptr) {
        CWnd* w = DocShow(list ? list : paymentOrder(), &journal, copies);
        return dynamic_cast<CDocShowFrame*>(w);
    }
    // Null when the active view is of another class, such as the RTF view. The frame itself must
    // not be null.
    static CDocShowView* textView(CDocShowFrame* frame) {
        return dynamic_cast<CDocShowView*>(frame->GetActiveView());
    }
    // Handles the messages still waiting in the queue. Tests call it after a close or a print,
    // before they look at what the journal was told.
    void pump() { orn::wnd::PumpPending(nullptr); }
    // The user closes the window with its close box.
    void closeByUser(CDocShowFrame* frame) { test::Dialog(frame->m_hWnd).close(); }
    static CString caption(CWnd* w) {
        CString s;
        w->GetWindowText(s);
        return s;
    }
};

// The count passed by the caller loses to the saved one both times: 2 gives way to the form's 1,
// then 7 gives way to the 3 typed before the first window closed.
TEST_F(DocWindowTest, CopiesComeFromTheFormAndTheOpenerLearnsOfEachClosedFrameOnce) {
    CDocShowFrame* first = open(2);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(CString("Документ - plat.txt"), caption(first));
    CDocShowView* view = textView(first);
    ASSERT_NE(nullptr, view);
    test::Dialog d(view->m_hWnd);
    EXPECT_NE(std::string::npos, S(d.text(IDC_DS_TEXT)).find("ОПЛАТА ПО ДОГОВОРУ 5"));
    EXPECT_EQ(CString("1"), d.text(IDC_DS_COPIES)); // the form's saved count, not the caller's 2
    d.retype(IDC_DS_COPIES, "3");
    // Taken before the close, since the frame object may not be touched afterwards.
    const HWND firstHandle = first->m_hWnd;
    closeByUser(first);
    pump();
    EXPECT_FALSE(::IsWindow(firstHandle));
    ASSERT_EQ(1u, journal.closedFrames.size());
    EXPECT_EQ(firstHandle, journal.closedFrames[0]);

    CDocShowFrame* second = open(7);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(CString("3"), test::Dialog(textView(second)->m_hWnd).text(IDC_DS_COPIES));
    const HWND secondHandle = second->m_hWnd;
    closeByUser(second);
    pump();
    EXPECT_EQ((std::vector<HWND>{firstHandle, secondHandle}), journal.closedFrames);
    EXPECT_TRUE(ui.messages().empty());
}

// Coordinates are left, top, right, bottom inside the MDI client area, so "10, 20, 310, 220" is a
// window 300 wide and 200 high.
TEST_F(DocWindowTest, FrameComesBackWhereItWasLeftAndMaximisedOnlyWithAWholePlace) {
    GetGlobalData()->DefaultWindow = 0;
    const char* section = "DialogParameters\\CDocShow\\Position";
    // The place expected when the saved coordinates are incomplete: the whole MDI client area.
    CRect client;
    ::GetClientRect(main->m_hWndMDIClient, &client);
    struct Case {
        const char* state;
        const char* coords;
        bool zoomed;
        CRect place;
    } cases[] = {
        {"1", "10, 20, 310, 220", false, CRect(10, 20, 310, 220)},
        {"3", "10, 20, 310, 220", true, CRect(10, 20, 310, 220)},
        {"3", "10, 20", false, client}, // two numbers: the default place, not maximised
    };
    // Both values are written anew in each round, because closing the frame saves its own place
    // and would otherwise carry over into the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " / " + c.coords);
        orn::profile::WriteString(section, "State Window", c.state);
        orn::profile::WriteString(section, "Coordinates", c.coords);
        CDocShowFrame* frame = open(1);
        ASSERT_NE(nullptr, frame);
        EXPECT_EQ(c.zoomed, frame->IsZoomed() != FALSE);
        CRect r;
        frame->GetWindowRect(&r);
        main->ScreenToClient(&r);
        // The expected place is relative to the MDI client and the measured one was on the screen.
        // Both are brought to the main window's client coordinates; the 2 maps the rectangle's two
        // corner points.
        CRect expected = c.place;
        ::MapWindowPoints(main->m_hWndMDIClient, main->m_hWnd, reinterpret_cast<LPPOINT>(&expected), 2);
        // A maximised frame does not stand at its saved place, so for it only the zoomed state is
        // checked.
        if (!c.zoomed) {
            EXPECT_EQ(expected, r);
        }
        closeByUser(frame);
    }
    // Closing writes the place back in the same layout.
    orn::profile::WriteString(section, "State Window", "1");
    // A window of 400 by 300, closed without being moved, so the same four numbers must be read
    // back.
    orn::profile::WriteString(section, "Coordinates", "15, 25, 415, 325");
    CDocShowFrame* frame = open(1);
    ASSERT_NE(nullptr, frame);
    closeByUser(frame);
    EXPECT_EQ(CString("1"), orn::profile::GetString(section, "State Window", ""));
    EXPECT_EQ(CString("15, 25, 415, 325"), orn::profile::GetString(section, "Coordinates", ""));
}

// The journal's count goes 1 after the quick print, 2 after the Windows print, and stays 2 after
// the cancelled one.
TEST_F(DocWindowTest, PrintingTellsTheOpenerOnlyAfterAPrintAndTheChooserNamesThePrinter) {
    CDocShowFrame* frame = open(1);
    ASSERT_NE(nullptr, frame);
    test::Dialog d(textView(frame)->m_hWnd);

    d.choose(IDC_DS_WAY, "Быстрая печать");
    EXPECT_FALSE(d.isVisible(IDC_DS_PARAMS));
    d.click(IDC_DS_PRINT);
    pump();
    EXPECT_EQ(1, journal.printed);
    // The default 9 is neither way's value, so a setting that was never written cannot pass for
    // the expected 1.
    EXPECT_EQ(1u, orn::profile::GetInt("DialogParameters\\CDocShow", "QuickPrint", 9)); // written at once
    EXPECT_NE(std::string::npos, inst.dir().read("lp.log").find("[-d] [TestQueue] [-t]"));

    // Windows printing: the picture of a page on "Параметры"; printing to a file: a folder.
    d.choose(IDC_DS_WAY, "Windows-печать");
    HWND params = d.item(IDC_DS_PARAMS);
    // The button keeps its bitmaps: the test compares the handles and does not delete them.
    auto page = reinterpret_cast<HBITMAP>(::SendMessage(params, BM_GETIMAGE, IMAGE_BITMAP, 0));
    d.choose(IDC_DS_WAY, "Печать в файл");
    auto folder = reinterpret_cast<HBITMAP>(::SendMessage(params, BM_GETIMAGE, IMAGE_BITMAP, 0));
    ASSERT_NE(nullptr, page);
    ASSERT_NE(nullptr, folder);
    EXPECT_NE(page, folder);
    BITMAP bm{};
    // By now the button shows the folder, yet the page's bitmap must still exist; GetObject
    // returns 0 for a handle that is no longer valid.
    ASSERT_NE(0, ::GetObject(page, sizeof bm, &bm));
    EXPECT_EQ(16, bm.bmWidth);
    EXPECT_EQ(16, bm.bmHeight);

    d.choose(IDC_DS_WAY, "Windows-печать");
    std::vector<CString> offered;
    // Set before the click that brings up the chooser. It fills a local list by reference, which
    // is emptied first so that only the latest chooser's printers are compared.
    ui.onDialog(IDD_PRINTER_CHOICE, [&](test::Dialog& p) {
        offered.clear();
        for (int i = 0; i < 2; ++i) {
            // CB_GETLBTEXT takes no buffer size, so a printer's name must stay under 64 bytes.
            // Zeroed, so a missing entry reads as an empty name and fails the comparison.
            char name[64] = {};
            ::SendMessage(p.item(IDC_PRINTER_LIST), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(name));
            offered.push_back(name);
        }
        EXPECT_EQ(CString("TestQueue"), p.text(IDC_PRINTER_LIST)); // the default comes chosen
        p.choose(IDC_PRINTER_LIST, "Second");
        p.click(IDOK);
    });
    d.click(IDC_DS_PRINT);
    pump();
    EXPECT_EQ((std::vector<CString>{"TestQueue", "Second"}), offered);
    // Kept whole: after the cancelled print the log must equal this copy, which shows that no
    // further job was sent.
    std::string log = inst.dir().read("lp.log");
    EXPECT_NE(std::string::npos, log.find("[-d] [Second]"));
    EXPECT_NE(std::string::npos, log.find("[document-format=application/pdf]"));
    EXPECT_EQ(2, journal.printed);

    // A cancelled set-up prints nothing and tells nobody.
    ui.onDialog(IDD_PRINTER_CHOICE, [](test::Dialog& p) { p.click(IDCANCEL); });
    d.click(IDC_DS_PRINT);
    pump();
    EXPECT_EQ(log, inst.dir().read("lp.log"));
    EXPECT_EQ(2, journal.printed);
    closeByUser(frame);
    EXPECT_TRUE(ui.messages().empty());
}

// One window serves all the cases, so the printing program named in the ini file has to be taken
// up at each print and not only when the window opens.
TEST_F(DocWindowTest, AFailedPrintJobIsSaidAndTheOpenerIsNotTold) {
    const struct {
        const char* what;
        CString program;
        const char* way;
    } cases[] = {
        {"printing program missing, quick printing", inst.path("no-such-lp"), "Быстрая печать"},
        {"printing program refuses, quick printing", "/bin/false", "Быстрая печать"},
        {"printing program refuses, Windows printing", "/bin/false", "Windows-печать"},
    };
    CDocShowFrame* frame = open(1);
    ASSERT_NE(nullptr, frame);
    test::Dialog d(textView(frame)->m_hWnd);
    // Needed by the Windows printing case, where the chooser comes up and is accepted as it
    // stands.
    ui.onDialog(IDD_PRINTER_CHOICE, [](test::Dialog& p) { p.click(IDOK); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        inst.writeIni("OrnClient.ini", "Print", "Program", c.program);
        // Old messages are dropped so that the count of one belongs to this case, and the answer
        // is set up before the click that raises the message.
        ui.clearMessages();
        ui.answer(IDOK);
        d.choose(IDC_DS_WAY, c.way);
        d.click(IDC_DS_PRINT);
        pump();
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(-1, ui.messages()[0].text.Find("не напечатан"))
            << Cp1251ToUtf8(ui.messages()[0].text.str());
        EXPECT_EQ(0, journal.printed);
    }
    closeByUser(frame);
}

// An RTF print without a viewer: a job the printing program refuses is said,
// and the exported print tells its caller "IsPrinted" 0.
TEST_F(DocWindowTest, AnRtfPrintCountsAsPrintedOnlyWhenTheJobWasTaken) {
    GetGlobalData()->FineReport = 1;
    for (bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "taken");
        inst.writeIni("OrnClient.ini", "Print", "Program",
                      refused ? CString("/bin/false") : FELDRIN_RECORD_LP);
        ui.clearMessages();
        if (refused) ui.answer(IDOK);
        CTextExchange ex;
        ex.AddField("MaxColPages", 0u);
        CString exchange = ex.GetDataBuffer();
        // The exchange text works both ways: it carries the request in, and "IsPrinted" is read
        // back from the same string.
        PrePrintListExp(paymentOrder(), &journal, 1, nullptr, 0, 0, exchange);
        CString printed;
        CTextExchange(exchange).GetNeedField("IsPrinted", printed);
        EXPECT_EQ(CString(refused ? "0" : "1"), printed);
        EXPECT_EQ(refused ? 1u : 0u, ui.messages().size());
    }
    // Printed at once, without a viewer: the refusal is said too.
    ui.clearMessages();
    ui.answer(IDOK);
    // The last round of the loop left /bin/false as the printing program, so this print is refused
    // as well. Reordering the rounds would break it.
    EXPECT_EQ(0, DocShowDialog(paymentOrder(), &journal, -1));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1, ui.messages()[0].text.Find("не напечатан"));
}

TEST_F(DocWindowTest, FindDialogProposesTheSelectionWrapsOnceThenBeeps) {
    CDocShowFrame* frame = open(1);
    ASSERT_NE(nullptr, frame);
    CDocShowView* view = textView(frame);
    test::Dialog d(view->m_hWnd);
    CDocShowEdit& text = view->m_panel.m_text;
    const std::string all = S(d.text(IDC_DS_TEXT));
    // Offsets in the string serve as positions in the edit control too, at one byte a character;
    // that is why the six letters of the word are selected by word + 6.
    const int word = static_cast<int>(all.find("ОПЛАТА"));
    const int first17 = static_cast<int>(all.find("17"));
    const int last17 = static_cast<int>(all.rfind("17"));
    ASSERT_LT(first17, word);
    ASSERT_GT(last17, word);

    d.focus(IDC_DS_TEXT);
    text.SetSel(word, word + 6);
    d.press('F', test::Ctrl);
    CFindReplaceDialog* find = text.FindDialog();
    ASSERT_NE(nullptr, find);
    test::Dialog f(find->m_hWnd);
    EXPECT_EQ(CString("ОПЛАТА"), f.text(IDC_FIND_WHAT));
    d.focus(IDC_DS_TEXT);
    d.press('F', test::Ctrl); // only brings the open one to the front
    EXPECT_EQ(find, text.FindDialog());
    text.SetSel(word, word + 6); // the click moved the caret: the word again

    // The start of the selection is enough to tell which of the two occurrences was found.
    auto selection = [&] {
        int s = 0, e = 0;
        text.GetSel(s, e);
        return s;
    };
    // The form's text must hold "17" once before the word and once after it. The search goes from
    // the word to the later one, wraps to the earlier one, then finds nothing more before its
    // starting point and beeps.
    f.retype(IDC_FIND_WHAT, "17");
    f.click(IDOK);
    EXPECT_EQ(last17, selection()); // forward from the selection
    f.click(IDOK);
    EXPECT_EQ(first17, selection()); // wrapped to the text start
    EXPECT_EQ(0, ui.beeps());
    f.click(IDOK);
    EXPECT_EQ(1, ui.beeps()); // the pass ends where it began
    f.click(IDOK);
    EXPECT_EQ(last17, selection()); // a new pass
    f.click(IDCANCEL);
    EXPECT_EQ(nullptr, text.FindDialog());
    closeByUser(frame);
}

TEST_F(DocWindowTest, ClipboardKeysCopyAlwaysAndPasteOnlyWhenEditingIsOn) {
    CDocShowFrame* frame = open(1);
    ASSERT_NE(nullptr, frame);
    CDocShowView* view = textView(frame);
    test::Dialog d(view->m_hWnd);
    CDocShowEdit& text = view->m_panel.m_text;
    d.focus(IDC_DS_TEXT);
    // The text begins with the nine letters expected on the clipboard.
    text.SetSel(0, 9);
    d.press(VK_INSERT, test::Ctrl);
    EXPECT_EQ(CString("ПЛАТЕЖНОЕ"), ui.GetClipboardText());

    // Replaces the word just copied, so that a paste can be told from the document's own text.
    ui.SetClipboardText("XY");
    const CString before = d.text(IDC_DS_TEXT);
    text.SetSel(0, 0);
    d.press(VK_INSERT, test::Shift);
    EXPECT_EQ(before, d.text(IDC_DS_TEXT)); // read-only: nothing pasted
    d.click(IDC_DS_ENABLE);
    // The button now offers to forbid editing, which shows that editing is on.
    EXPECT_EQ(CString("Запретить редакт."), d.text(IDC_DS_ENABLE));
    // The click moved the focus to the button; the paste key has to reach the text again, with the
    // caret at its start.
    d.focus(IDC_DS_TEXT);
    text.SetSel(0, 0);
    d.press(VK_INSERT, test::Shift);
    EXPECT_EQ(CString("XY") + before, d.text(IDC_DS_TEXT));
    closeByUser(frame);
}

TEST_F(DocWindowTest, RtfDocumentOpensInItsViewAndEditsOnlyWithTheRight) {
    GetGlobalData()->FineReport = 1;
    // The denial is stored before the document opens, so it is in force whenever the view asks for
    // the right.
    MainConnection->SetLangCmd("INSERT INTO TaskRightsDenied (Task) VALUES (117.1)");
    MainConnection->ExecProc();
    CDocShowFrame* frame = open(1);
    ASSERT_NE(nullptr, frame);
    auto* view = dynamic_cast<CRTFViewShow*>(frame->GetActiveView());
    ASSERT_NE(nullptr, view);
    // Find gives 0 when the caption begins with these words; the file name after them is left
    // open.
    EXPECT_EQ(0, CString(caption(frame)).Find("Документ - "));
    CRTFCore* core = view->GetCore();
    EXPECT_NE(-1, core->GetPlainText().Find("Назначение: ОПЛАТА ПО ДОГОВОРУ 5"));
    EXPECT_EQ(0, core->IsEditEnabled());
    core->EnableEdit(1); // the user lacks the edit right
    EXPECT_EQ(0, core->IsEditEnabled());
    const HWND handle = frame->m_hWnd;
    closeByUser(frame);
    pump();
    EXPECT_EQ(std::vector<HWND>{handle}, journal.closedFrames);
}

// A composite form: each part with a block is filled from its block alone,
// the others from the fields outside every block.
TEST_F(DocWindowTest, CompositeFormFillsEachPartFromItsBlockOrTheGeneralFields) {
    GetGlobalData()->FineReport = 1;
    inst.writeIni("forms\\forms.ini", "formsfine", "A", "a.rtf");
    inst.writeIni("forms\\forms.ini", "formsfine", "B", "b.rtf");
    inst.writeIni("forms\\forms.ini", "formsfine", "C", "c.rtf");
    inst.writeFile("forms/rtf/a.rtf", "{\\rtf1 A:<NA>,<NB>,<NC>.}\r\n");
    inst.writeFile("forms/rtf/b.rtf", "{\\rtf1{\\fonttbl}\\paperw100 B:<NA>,<NB>,<NC>.}");
    inst.writeFile("forms/rtf/c.rtf", "{\\rtf1\\paperw100 C:<NA>,<NB>,<NC>.}");
    // Handed over to DocShow through open; the test does not delete it.
    auto* list = new CDocShowArray;
    list->Add("__AddForms", "A;B;C;");
    list->Add("NA", "g1");
    list->Add("NC", "g3");
    // An entry "<A>" opens part A's block and "/<A>" closes it. The same field name may therefore
    // stand in the list several times, with a value for each block and one outside.
    list->Add("<A>", "");
    list->Add("NA", "a1");
    list->Add("NB", "a2");
    list->Add("/<A>", "");
    list->Add("<C>", "");
    list->Add("NB", "c2");
    list->Add("/<C>", "");
    CDocShowFrame* frame = open(1, list);
    ASSERT_NE(nullptr, frame);
    auto* view = dynamic_cast<CRTFViewShow*>(frame->GetActiveView());
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(CString("Документ - a.rtf b.rtf c.rtf "), caption(frame));
    const std::string rtf = view->GetCore()->Result();
    EXPECT_EQ(3, orn::rtf::CountPages(rtf));
    // A's block has no NC, so it prints empty and not the general g3. B has no block and takes g1
    // and g3, with NB empty as no general field gives it. C shows only its own c2.
    EXPECT_EQ("A:a1,a2,.\f\r\nB:g1,,g3.\f\r\nC:,c2,.", orn::rtf::PlainText(rtf)) << rtf;
    // Checked while the window is still open: the temporary file must be gone once the document is
    // loaded, not only after closing.
    EXPECT_TRUE(filesIn("tmp").empty()) << "the parts' file is gone";
    closeByUser(frame);
    EXPECT_TRUE(ui.messages().empty());
}

// A copy count of -1 asks for printing at once. DocShow then returns null and the main window has
// no active child.
TEST_F(DocWindowTest, PrintingAtOnceOpensNoWindow) {
    EXPECT_EQ(nullptr, DocShow(paymentOrder(), &journal, -1));
    EXPECT_EQ(nullptr, main->MDIGetActive());
    EXPECT_NE(std::string::npos, inst.dir().read("lp.log").find("[-d] [TestQueue]"));
    // Windows printing at once goes to the default printer without asking.
    orn::profile::WriteInt("DialogParameters\\CDocShow", "QuickPrint", 0);
    EXPECT_EQ(0, DocShowDialog(paymentOrder(), &journal, -1));
    EXPECT_NE(std::string::npos, inst.dir().read("lp.log").find("[document-format=application/pdf]"));
    // Covers both prints: neither the quick one nor the Windows one may bring up the printer
    // chooser.
    EXPECT_TRUE(ui.dialogs().empty());
}

} // namespace
