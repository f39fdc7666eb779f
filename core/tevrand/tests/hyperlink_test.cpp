// The hyperlink static as a form uses it: anchors in its text become
// underlined links that the mouse and the keyboard activate; the owner hears
// of it by a command and opens the target with the desktop's opener.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "hyperlink.h"
#include "testing/scripted_ui.h"
#include "testing/tempdir.h"
#include "platform/win/afx.h"
#include "platform/win/gdi/recording.h"
#include "platform/win/sync.h"

namespace {

// Started as the desktop's opener, this test program writes its arguments,
// one a line, to the file that ORN_TEST_OPENER_RECORD names and ends.
const bool g_openerRecorder = [] {
    const char* record = std::getenv("ORN_TEST_OPENER_RECORD");
    if (!record || !*record) return false;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(record, std::ios::binary);
    size_t at = all.find('\0'); // past the program's own name
    while (at != std::string::npos && at + 1 < all.size()) {
        size_t end = all.find('\0', at + 1);
        out << all.substr(at + 1, end - at - 1) << '\n';
        at = end;
    }
    out.close();
    _exit(0);
}();

constexpr UINT kLinkId = 1060;

// A window that records the commands it receives.
class OwnerWnd : public CWnd {
public:
    std::vector<std::pair<UINT, HWND>> commands;
    OwnerWnd() {
        CreateEx(0, AfxRegisterWndClass(0), "Форма", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                 nullptr, nullptr);
        m_font.CreatePointFont(80, "MS Sans Serif");
    }
    ~OwnerWnd() override {
        if (GetSafeHwnd()) DestroyWindow();
    }
    CFont m_font;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.emplace_back(LOWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    }
};

CPoint Middle(const CRect& r) {
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

TEST(LinkStatic, AnchorsBecomeLinksInTheDisplayedText) {
    struct Link {
        long start;
        const char* text;
        const char* target;
    };
    struct Case {
        const char* text;
        const char* display;
        std::vector<Link> links;
    } cases[] = {
        {"Visit <a href=\"http://bank.by/help\">here</a> now",
         "Visit here now",
         {{6, "here", "http://bank.by/help"}}},
        {"Visit <A HREF=\"x\">Here</A>", "Visit Here", {{6, "Here", "x"}}},
        {"<a href=\"1\">один</a>, <a href=\"2\">два</a>", "один, два", {{0, "один", "1"}, {6, "два", "2"}}},
        // An anchor without its end tag stays as it is.
        {"Visit <a href=\"x\">here now", "Visit <a href=\"x\">here now", {}},
        {"No links & no tags", "No links & no tags", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CLinkStatic::CLink>> links;
        EXPECT_EQ(c.display, CLinkStatic::ParseLinks(c.text, &links)) << c.text;
        ASSERT_EQ(c.links.size(), links.size()) << c.text;
        for (size_t i = 0; i < links.size(); ++i) {
            EXPECT_EQ(c.links[i].start, links[i]->m_nStart) << c.text;
            EXPECT_EQ(static_cast<long>(i), links[i]->m_nIndex);
            EXPECT_EQ(c.links[i].text, links[i]->m_strText) << c.text;
            EXPECT_EQ(c.links[i].target, links[i]->m_strTarget) << c.text;
        }
    }
}

TEST(LinkStatic, CreateLinkTextRefusesWhatItCannotShow) {
    test::ScriptedUi ui;
    OwnerWnd owner;
    CRect rect(10, 10, 400, 60);
    int windows = orn::wnd::LiveWindowCount();

    CString empty, plain = "Без ссылок", linked = "См. <a href=\"http://bank.by\">сайт</a>";
    CLinkStatic a, b, c;
    EXPECT_EQ(0, a.CreateLinkText(rect, empty, &owner.m_font, &owner, kLinkId));
    EXPECT_EQ(0, b.CreateLinkText(rect, plain, &owner.m_font, &owner, kLinkId));
    EXPECT_EQ(0, c.CreateLinkText(rect, linked, nullptr, &owner, kLinkId));
    EXPECT_EQ(windows, orn::wnd::LiveWindowCount());
    EXPECT_EQ("Без ссылок", plain);

    CLinkStatic d;
    ASSERT_EQ(1, d.CreateLinkText(rect, linked, &owner.m_font, &owner, kLinkId));
    EXPECT_EQ("См. сайт", linked);
    EXPECT_EQ(1, d.GetLinkCount());
    CString shown;
    d.GetWindowText(shown);
    EXPECT_EQ("См. сайт", shown);

    // Setting the text again parses it again and answers the displayed length.
    LRESULT length =
        d.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("<a href=\"a\">x</a> и <a href=\"b\">y</a>"));
    EXPECT_EQ(5, length);
    EXPECT_EQ(2, d.GetLinkCount());
    EXPECT_EQ("x и y", d.GetDisplayText());
}

TEST(LinkStatic, MouseActivatesOnlyTheLinkUnderIt) {
    test::ScriptedUi ui;
    OwnerWnd owner;
    CString text = "Visit <a href=\"http://bank.by/help\">here</a> now";
    CLinkStatic link;
    ASSERT_EQ(1, link.CreateLinkText(CRect(10, 10, 400, 60), text, &owner.m_font, &owner, kLinkId));
    link.UpdateWindow();

    // Drawn: the link's word underlined in the link colour, the rest plain.
    orn::gdi::Recording picture = orn::gdi::Picture(link.GetSafeHwnd());
    const orn::gdi::Operation* here = picture.FindTextContaining("here");
    ASSERT_NE(nullptr, here) << picture.Describe();
    EXPECT_EQ(RGB(0x00, 0x66, 0xCC), here->textColor);
    EXPECT_TRUE(here->font.lfUnderline);
    const orn::gdi::Operation* visit = picture.FindTextContaining("Visit");
    ASSERT_NE(nullptr, visit);
    EXPECT_FALSE(visit->font.lfUnderline);

    const CLinkStatic::CLink* first = link.GetLink(0);
    ASSERT_NE(nullptr, first);
    ASSERT_FALSE(first->m_Rects.empty());
    CPoint onLink = Middle(first->m_Rects.front());
    CPoint offLink(2, 2);

    // Over the link the control takes the mouse; elsewhere it lets it through.
    CPoint screen = onLink;
    link.ClientToScreen(&screen);
    EXPECT_EQ(HTCLIENT, link.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
    screen = offLink;
    link.ClientToScreen(&screen);
    EXPECT_EQ(HTTRANSPARENT, link.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));

    orn::wnd::Click(link.GetSafeHwnd(), offLink);
    orn::wnd::PumpPending();
    EXPECT_TRUE(owner.commands.empty());
    EXPECT_EQ(nullptr, link.GetFocusedLink());

    orn::wnd::Click(link.GetSafeHwnd(), onLink);
    orn::wnd::PumpPending();
    ASSERT_EQ(1u, owner.commands.size());
    EXPECT_EQ(kLinkId, owner.commands[0].first);
    EXPECT_EQ(link.GetSafeHwnd(), owner.commands[0].second);
    ASSERT_NE(nullptr, link.GetFocusedLink());
    EXPECT_EQ("http://bank.by/help", link.GetFocusedLink()->m_strTarget);
}

// Words wrap at the control's width; a line feed always starts a new line;
// a link's words each have their rectangle for the mouse.
TEST(LinkStatic, WordsOfALinkWrapOntoTheNextLine) {
    test::ScriptedUi ui;
    OwnerWnd owner;
    CString text = "Откройте <a href=\"http://bank.by\">страницу помощи банка</a>\nили позвоните";
    CLinkStatic link;
    ASSERT_EQ(1, link.CreateLinkText(CRect(0, 0, 110, 100), text, &owner.m_font, &owner, kLinkId));
    link.UpdateWindow();
    const CLinkStatic::CLink* l = link.GetLink(0);
    ASSERT_NE(nullptr, l);
    ASSERT_EQ(3u, l->m_Rects.size()); // one rectangle a word
    CRect client;
    link.GetClientRect(&client);
    int lines = 0, lastTop = -1;
    for (const CRect& r : l->m_Rects) {
        EXPECT_LE(r.right, client.right);
        if (r.top != lastTop) ++lines, lastTop = r.top;
    }
    EXPECT_GE(lines, 2);
    // The text after the line feed starts a line of its own, at the left edge.
    orn::gdi::Recording picture = orn::gdi::Picture(link.GetSafeHwnd());
    const orn::gdi::Operation* after = picture.FindTextContaining("или");
    ASSERT_NE(nullptr, after) << picture.Describe();
    EXPECT_EQ(0, after->origin.x);
    EXPECT_GT(after->origin.y, l->m_Rects.back().top);
}

// A control of a dialog template: its anchors are read when it is subclassed;
// Tab walks its links and leaves it after the last; Enter activates.
class LinkDialog : public CDialog {
public:
    CLinkStatic m_link;
    std::vector<UINT> commands;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_link.SubclassDlgItem(kLinkId, this);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kLinkId) {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

TEST(LinkStatic, KeyboardWalksTheLinksOfATemplateControl) {
    test::ScriptedUi ui;
    orn::res::DialogTemplate tpl;
    tpl.id = 0;
    tpl.caption = "Ссылки";
    tpl.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
    tpl.cx = 200;
    tpl.cy = 80;
    tpl.items = {
        {kLinkId, "Static", "<a href=\"http://a.by\">один</a> и <a href=\"http://b.by\">два</a>",
         WS_VISIBLE | WS_TABSTOP, 7, 7, 180, 20},
        {IDOK, "Button", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 50, 50, 14},
    };
    LinkDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(&tpl, nullptr));
    EXPECT_EQ(2, dlg.m_link.GetLinkCount());
    EXPECT_EQ("один и два", dlg.m_link.GetDisplayText());

    // The first tab stop: getting the focus focuses the first link.
    test::Dialog d(dlg.GetSafeHwnd());
    EXPECT_EQ(kLinkId, static_cast<UINT>(d.focusId()));
    ASSERT_NE(nullptr, dlg.m_link.GetFocusedLink());
    EXPECT_EQ(0, dlg.m_link.GetFocusedLink()->m_nIndex);

    d.press(VK_TAB);
    EXPECT_EQ(kLinkId, static_cast<UINT>(d.focusId()));
    ASSERT_NE(nullptr, dlg.m_link.GetFocusedLink());
    EXPECT_EQ(1, dlg.m_link.GetFocusedLink()->m_nIndex);

    d.press(VK_RETURN);
    ASSERT_EQ(1u, dlg.commands.size());

    d.press(VK_TAB, test::Shift);
    ASSERT_NE(nullptr, dlg.m_link.GetFocusedLink());
    EXPECT_EQ(0, dlg.m_link.GetFocusedLink()->m_nIndex);
    d.press(VK_TAB);
    d.press(VK_TAB); // past the last link: the dialog moves on
    EXPECT_EQ(IDOK, d.focusId());
    EXPECT_EQ(nullptr, dlg.m_link.GetFocusedLink());

    // Enter with no focused link does nothing.
    dlg.m_link.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(1u, dlg.commands.size());
    dlg.DestroyWindow();
}

TEST(LinkTarget, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* target;
        bool opened;
    } cases[] = {
        {"http://bank.by/help?a=1&b=2", true},
        {"HTTPS://BANK.BY", true},
        {"ftp://files.bank.by/a", true},
        {"mailto:support@bank.by", true},
        {"www.bank.by", true},
        {"calc.exe", false},
        {"/usr/bin/touch", false},
        {"C:\\Windows\\notepad.exe", false},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"http://", false},
        {"http://a b", false},
        {"", false},
        {"javascript:alert(1)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.opened, IsOpenableLinkTarget(c.target)) << c.target;
}

// The target reaches the desktop's opener as one argument, with no shell between.
TEST(LinkTarget, OpenerGetsTheTargetAsOneArgument) {
    test::TempDir dir;
    char self[4096] = "";
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    std::string record = dir.native("opened.txt");
    setenv("ORN_OPENER", (std::string("\"") + self + "\"").c_str(), 1);
    setenv("ORN_TEST_OPENER_RECORD", record.c_str(), 1);

    HANDLE process = nullptr;
    BOOL opened = OpenLinkTarget("http://bank.by/a?b=1&c=$(reboot);`id`|x>y", &process);
    unsetenv("ORN_OPENER");
    unsetenv("ORN_TEST_OPENER_RECORD");
    ASSERT_TRUE(opened);
    ASSERT_NE(nullptr, process);
    WaitForSingleObject(process, INFINITE);
    CloseHandle(process);
    std::string content = dir.read("opened.txt");
    EXPECT_EQ("http://bank.by/a?b=1&c=$(reboot);`id`|x>y\n", content);

    EXPECT_FALSE(OpenLinkTarget("/bin/sh", &process));
    EXPECT_EQ(nullptr, process);
}

} // namespace
