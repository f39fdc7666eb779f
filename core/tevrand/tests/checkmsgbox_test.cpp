// Message boxes with a check box, answered as a user would through the
// scripted UI: buttons, the cancel key and the close box, the check box read
// back, the time-out, help, the extra button and links in the text.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "checkmsgbox.h"
#include "hyperlink.h"
#include "testing/scripted_ui.h"
#include "testing/tempdir.h"
#include "platform/win/path.h"

namespace {

// The scripted UI that also records help calls.
class BoxUi : public test::ScriptedUi {
public:
    // Files passed to Help, in call order, so a test can check both how often help was asked for
    // and with which path.
    std::vector<CString> helpFiles;
    void Help(const CString& file, UINT command, DWORD_PTR data) override { helpFiles.push_back(file); }
};

// The identifiers of the push buttons that the box shows.
std::vector<UINT> ShownButtons(test::Dialog& d) {
    std::vector<UINT> ids;
    // The order of this list, not the order on screen, sets the order of the result. Expected
    // lists must follow it: Yes, No, Cancel is written IDCANCEL, IDYES, IDNO. A button counts only
    // if it exists and is visible.
    for (UINT id :
         {IDOK, IDCANCEL, IDRETRY, IDYES, IDNO, IDC_CHECKMESSAGEBOX_HELP, IDC_CHECKMESSAGEBOX_EXTRA})
        if (d.item(static_cast<int>(id)) && d.isVisible(static_cast<int>(id))) ids.push_back(id);
    return ids;
}

// Each style runs twice, ended once by Escape and once by the close box, because both must give
// the same answer. Where there is no Cancel button the answer is another one: IDNO for MB_YESNO,
// IDOK for MB_OK.
TEST(CheckMessageBox, ButtonSetsAndTheirCancelAnswer) {
    struct Case {
        UINT style;
        std::vector<UINT> buttons;
        int cancelAnswer; // Escape and the close box
    } cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_YESNOCANCEL, {IDCANCEL, IDYES, IDNO}, IDCANCEL},
        {MB_YESNO, {IDYES, IDNO}, IDNO},
        {MB_RETRYCANCEL, {IDCANCEL, IDRETRY}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {IDOK}, IDOK}, // any other set shows OK alone
        {MB_YESNO | MB_HELP, {IDYES, IDNO, IDC_CHECKMESSAGEBOX_HELP}, IDNO},
    };
    for (const Case& c : cases) {
        for (bool closeBox : {false, true}) {
            test::ScriptedUi ui;
            std::vector<UINT> shown;
            ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
                // The buttons must be read while the box is open; once StdCheckMessageBox has
                // returned there is no window left to ask.
                shown = ShownButtons(d);
                if (closeBox) {
                    ::SendMessage(d.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
                    d.pump();
                } else {
                    d.press(VK_ESCAPE);
                }
            });
            int answer = StdCheckMessageBox(nullptr, "Удалить сообщение?", "Предупреждение", c.style, nullptr,
                                            nullptr, -1);
            EXPECT_EQ(c.buttons, shown) << "style " << c.style;
            EXPECT_EQ(c.cancelAnswer, answer) << "style " << c.style << (closeBox ? " close box" : " Escape");
        }
    }
}

// The answer is the identifier of the clicked button itself. IDNO is tried both with and without a
// Cancel button beside it.
TEST(CheckMessageBox, EachButtonAnswersItsCode) {
    struct Case {
        UINT style;
        int button;
    } cases[] = {{MB_OK, IDOK},          {MB_OKCANCEL, IDCANCEL},   {MB_YESNOCANCEL, IDYES},
                 {MB_YESNOCANCEL, IDNO}, {MB_RETRYCANCEL, IDRETRY}, {MB_YESNO, IDNO}};
    for (const Case& c : cases) {
        test::ScriptedUi ui;
        ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) { d.click(c.button); });
        EXPECT_EQ(c.button, StdCheckMessageBox(nullptr, "Текст", "Заголовок", c.style, nullptr, nullptr, -1));
    }
}

// Three clicks on an unticked box run through 1, 0, 1, so the final state is 1. The answer No does
// not undo it: the check box and the closing button are independent.
TEST(CheckMessageBox, CheckStateIsWrittenAtEachClick) {
    test::ScriptedUi ui;
    int state = 0;
    // Starts at a value that is neither ticked nor unticked, so a handler that never ran cannot
    // pass.
    int seenAfterFirstClick = -1;
    CString checkText;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
        checkText = d.text(IDC_CHECKMESSAGEBOX_CHECK);
        EXPECT_EQ(0, d.checked(IDC_CHECKMESSAGEBOX_CHECK));
        d.click(IDC_CHECKMESSAGEBOX_CHECK);
        // Sampled while the box is still open; a state written only at the end would still be 0
        // here.
        seenAfterFirstClick = state;
        d.click(IDC_CHECKMESSAGEBOX_CHECK);
        d.click(IDC_CHECKMESSAGEBOX_CHECK);
        d.click(IDNO);
    });
    int answer =
        StdCheckMessageBox(nullptr, "Заменить недопустимые символы?", "Предупреждение",
                           MB_YESNO | MB_ICONWARNING, "Применить выбор для всех документов", &state, -1);
    EXPECT_EQ(IDNO, answer);
    EXPECT_EQ(1, seenAfterFirstClick);
    EXPECT_EQ(1, state);
    EXPECT_EQ("Применить выбор для всех документов", checkText);

    // A state above 0 shows the box ticked; unticking it stands whatever button ends the box.
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
        EXPECT_EQ(1, d.checked(IDC_CHECKMESSAGEBOX_CHECK));
        d.click(IDC_CHECKMESSAGEBOX_CHECK);
        d.press(VK_ESCAPE);
    });
    // Any value above 0 counts as ticked, so 5 shows a tick. One click clears it and 0 replaces
    // the 5, although Escape then ends the box with IDCANCEL.
    state = 5;
    EXPECT_EQ(IDCANCEL,
              StdCheckMessageBox(nullptr, "Текст", "Заголовок", MB_YESNOCANCEL, "Флаг", &state, -1));
    EXPECT_EQ(0, state);
}

// The check text alone decides whether there is a check box. The first half gives a text without a
// state pointer, the second a state pointer without a text.
TEST(CheckMessageBox, CheckBoxWithoutStatePointerRecordsNothing) {
    test::ScriptedUi ui;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
        EXPECT_TRUE(d.isVisible(IDC_CHECKMESSAGEBOX_CHECK));
        d.click(IDC_CHECKMESSAGEBOX_CHECK);
        d.click(IDYES);
    });
    EXPECT_EQ(IDYES, StdCheckMessageBox(nullptr, "Текст", nullptr, MB_YESNO, "Флаг", nullptr, -1));

    // No check box text: no check box.
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
        // Without a text the control does not exist at all, rather than being hidden, so code that
        // looks it up must expect null.
        EXPECT_EQ(nullptr, d.item(IDC_CHECKMESSAGEBOX_CHECK));
        d.click(IDOK);
    });
    int state = 0;
    EXPECT_EQ(IDOK, StdCheckMessageBox(nullptr, "Текст", nullptr, MB_OK, nullptr, &state, -1));
}

// The default button is counted in the order of the style's name: the third of Yes, No, Cancel is
// Cancel. A time-out answers that button, or 0 when the count goes past the buttons of the box.
TEST(CheckMessageBox, TimeOutAnswersTheDefaultButton) {
    struct Case {
        UINT style;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_OK | MB_DEFBUTTON2, 0}, // a default button the box lacks
    };
    // On the test clock time moves only through Advance, so a time-out of three seconds is checked
    // to the millisecond without waiting.
    orn::clock::UseTestClock(1700000000);
    for (const Case& c : cases) {
        test::ScriptedUi ui;
        // Starts as true so that the check after the box fails if the handler never ran.
        bool endedEarly = true;
        ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
            // 2999 of the 3000 milliseconds have passed and the box must still be open. The one
            // millisecond added below reaches the limit and must end it. Each step needs its own
            // pump, because the due timer is handled there.
            orn::clock::Advance(2999);
            d.pump();
            endedEarly = d.ended();
            orn::clock::Advance(1);
            d.pump();
        });
        EXPECT_EQ(c.answer, StdCheckMessageBox(nullptr, "Ждём", "Заголовок", c.style, nullptr, nullptr, 3000))
            << "style " << c.style;
        EXPECT_FALSE(endedEarly);
    }
    // The clock is shared by the process, so later tests need the real one back. The checks in the
    // loop are EXPECT, which do not leave the test, so a failed check still gets here.
    orn::clock::UseRealClock();
}

// The second button of Yes, No, Cancel is No, so Enter alone, with no other key or click before
// it, must answer IDNO.
TEST(CheckMessageBox, EnterPressesTheDefaultButton) {
    test::ScriptedUi ui;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) { d.press(VK_RETURN); });
    EXPECT_EQ(IDNO, StdCheckMessageBox(nullptr, "Текст", "Заголовок", MB_YESNOCANCEL | MB_DEFBUTTON2, nullptr,
                                       nullptr, -1));
}

TEST(CheckMessageBox, ExtraButtonHelpAndCaption) {
    BoxUi ui;
    CString extraText, caption;
    bool stayedAfterHelp = false;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
        extraText = d.text(IDC_CHECKMESSAGEBOX_EXTRA);
        caption = d.caption();
        // Help must not end the box. The next click relies on that: the extra button can only be
        // pressed in a dialog that is still open, and that click is what gives the answer.
        d.click(IDC_CHECKMESSAGEBOX_HELP);
        stayedAfterHelp = !d.ended();
        d.click(IDC_CHECKMESSAGEBOX_EXTRA);
    });
    int answer = StdCheckMessageBox3(nullptr, "Срок действия сертификата истёк.", nullptr, 16432, nullptr,
                                     "Обновить сертификат", nullptr, -1, "GenerationKeys.chm");
    EXPECT_EQ(IDEXTRABUTTON, answer);
    EXPECT_EQ("Обновить сертификат", extraText);
    EXPECT_EQ(orn::ui::AppTitle(), caption); // a null caption is the application's name
    EXPECT_TRUE(stayedAfterHelp);
    // Stops the test here if the list is empty, since the next check reads its first entry.
    ASSERT_EQ(1u, ui.helpFiles.size());
    // The caller gives a bare file name; the box completes it with the program's folder.
    EXPECT_EQ(orn::path::ProgramFolder() + "\\GenerationKeys.chm", ui.helpFiles[0]);
}

TEST(CheckMessageBox, AmpersandIsShownAsItStands) {
    test::ScriptedUi ui;
    CString text;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
        // This is the window text as stored, not as painted, so the doubled sign is visible to the
        // test: one "&" goes in and two come back. With a single one the static would take it as a
        // mnemonic mark and not show it.
        text = d.text(IDC_CHECKMESSAGEBOX_TEXT);
        d.click(IDOK);
    });
    StdCheckMessageBox(nullptr, "ООО \"Рога & Копыта\"", "Заголовок", MB_OK, nullptr, nullptr, -1);
    // A plain static shows "&&" as one "&" and takes no mnemonic from it.
    EXPECT_EQ("ООО \"Рога && Копыта\"", text);
}

// The icon the style asks for: the static that shows it, or null.
HICON ShownIcon(HWND dialog) {
    // Looks through the direct children only. The style bits are not enough, because SS_ICON has
    // the same value as the button style BS_AUTOCHECKBOX; the class name tells the two apart,
    // whatever its letter case.
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if ((::GetWindowLong(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            char cls[32] = "";
            ::GetClassName(child, cls, sizeof cls);
            if (lstrcmpi(cls, "Static") == 0)
                return reinterpret_cast<HICON>(::SendMessage(child, STM_GETICON, 0, 0));
        }
    return nullptr;
}

TEST(CheckMessageBox, IconFollowsTheStyle) {
    struct Case {
        UINT style;
        UINT_PTR icon; // the system icon's identifier; 0 none
    } cases[] = {
        {MB_ICONERROR, 32513},
        {MB_ICONQUESTION, 32514},
        {MB_ICONWARNING, 32515},
        {MB_ICONINFORMATION, 32516},
        {0, 0},
    };
    for (const Case& c : cases) {
        test::ScriptedUi ui;
        // Starts as a value that no case expects. With null here, the last case, which wants no
        // icon, would pass even if the handler never ran.
        HICON icon = reinterpret_cast<HICON>(1);
        ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
            icon = ShownIcon(d.hwnd());
            d.click(IDOK);
        });
        StdCheckMessageBox(nullptr, "Текст", "Заголовок", MB_OK | c.style, nullptr, nullptr, -1);
        EXPECT_EQ(reinterpret_cast<HICON>(c.icon), icon) << "style " << c.style;
    }
}

// A long text wraps at half the work area; the buttons stay in one row under
// the text and the check box, centred, the extra button last.
TEST(CheckMessageBox, LayoutFollowsTheContent) {
    test::ScriptedUi ui;
    CRect work;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    // Filled inside the handler while the windows exist and compared after the box has ended.
    CRect text, check, yes, no, extra, client;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
        // GetWindowRect answers in screen coordinates. Mapping the two corners from the null
        // window, which stands for the screen, to the dialog makes them comparable with each other
        // and with the client rectangle.
        auto place = [&](int id, CRect& r) {
            ::GetWindowRect(d.item(id), &r);
            ::MapWindowPoints(nullptr, d.hwnd(), reinterpret_cast<POINT*>(&r), 2);
        };
        place(IDC_CHECKMESSAGEBOX_TEXT, text);
        place(IDC_CHECKMESSAGEBOX_CHECK, check);
        place(IDYES, yes);
        place(IDNO, no);
        place(IDC_CHECKMESSAGEBOX_EXTRA, extra);
        ::GetClientRect(d.hwnd(), &client);
        d.click(IDYES);
    });
    CString longText;
    // The sentence has 36 characters, so the text reaches 1440, far more than one line of half a
    // work area holds.
    for (int i = 0; i < 40; ++i)
        longText += "Очень длинный текст предупреждения. ";
    StdCheckMessageBox3(nullptr, longText, "Заголовок", MB_YESNO, "Больше не спрашивать", "Подробнее...",
                        nullptr, -1, nullptr);
    EXPECT_LE(text.Width(), work.Width() / 2);
    // The check box is one line high and serves as the measure for the text.
    EXPECT_GT(text.Height(), 2 * check.Height()); // several lines
    // From here the checks go down the box, text, check box, buttons, and then along the row: Yes,
    // No, extra button.
    EXPECT_GE(check.top, text.bottom);
    EXPECT_GE(yes.top, check.bottom);
    EXPECT_EQ(yes.top, no.top);
    EXPECT_EQ(yes.top, extra.top);
    EXPECT_EQ(yes.Width(), no.Width());
    EXPECT_LT(yes.right, no.left);
    EXPECT_LT(no.right, extra.left);
    EXPECT_LE(extra.right, client.right);
    // Equal margins on both sides, with one pixel allowed because an odd remainder cannot be
    // halved: 101 spare pixels split into 50 and 51.
    EXPECT_NEAR(yes.left - client.left, client.right - extra.right, 1); // the row is centred
}

// Clicks the first link of the box's text.
void ClickLink(test::Dialog& d) {
    // FromHandlePermanent finds only a window object already attached to the handle, and the cast
    // gives null for any other class. A non-null result therefore proves that the box shows its
    // text through CLinkStatic.
    auto* link = dynamic_cast<CLinkStatic*>(CWnd::FromHandlePermanent(d.item(IDC_CHECKMESSAGEBOX_TEXT)));
    // A failed ASSERT leaves only this function, so the calling handler goes on to click OK and
    // the box still ends.
    ASSERT_NE(nullptr, link);
    ASSERT_NE(nullptr, link->GetLink(0));
    // The link has no rectangles before its text has been laid out; UpdateWindow paints at once
    // instead of waiting for the queue. The check below must come before front(), which needs a
    // filled list.
    if (link->GetLink(0)->m_Rects.empty()) link->UpdateWindow();
    ASSERT_FALSE(link->GetLink(0)->m_Rects.empty());
    const CRect& r = link->GetLink(0)->m_Rects.front();
    // Aims at the middle of the rectangle: for left 10 and right 50 that is 30.
    orn::wnd::Click(link->GetSafeHwnd(), POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    d.pump();
}

TEST(CheckMessageBox, LinkInTheTextOpensItsWebAddress) {
    test::TempDir dir;
    std::string fifo = dir.native("opened");
    // A named pipe lets the test wait for another process without polling: the read side sleeps
    // until the opener has written.
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
    char self[4096] = "";
    // readlink does not terminate what it writes. One byte is held back, so n is at most 4095 and
    // the terminator set below stays inside the array.
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    // The opener is this test program itself, started again; the second variable tells it where to
    // record what it was given.
    setenv("ORN_OPENER", (std::string("\"") + self + "\"").c_str(), 1);
    setenv("ORN_TEST_OPENER_RECORD", fifo.c_str(), 1);

    test::ScriptedUi ui;
    CString shown;
    bool refused = true;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
        shown = d.text(IDC_CHECKMESSAGEBOX_TEXT);
        // Only the difference counts, so beeps from before the click do not matter.
        int beeps = ui.beeps();
        ClickLink(d);
        refused = ui.beeps() != beeps; // a refused or failed opening beeps
        d.click(IDOK);
    });
    int answer = StdCheckMessageBox(
        nullptr, "Порядок смены ключей: <a href=\"https://bank.by/keys?a=1&b=2\">инструкция</a>.",
        "Информация", MB_OK | MB_ICONINFORMATION, nullptr, nullptr, -1);
    // Cleared before the first ASSERT that could leave the test, so that later tests do not
    // inherit the opener.
    unsetenv("ORN_OPENER");
    unsetenv("ORN_TEST_OPENER_RECORD");
    EXPECT_EQ(IDOK, answer);
    // The markup is gone and only the link's caption remains in the sentence.
    EXPECT_EQ("Порядок смены ключей: инструкция.", shown);

    // The opener writes its arguments into the pipe; reading waits for it.
    ASSERT_FALSE(refused);
    // Opening a pipe for reading blocks until someone opens it for writing. If the link had been
    // refused nobody would, which is why that is asserted first.
    int fd = open(fifo.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    std::string got;
    char buffer[512];
    // One read may return only part of the text, so pieces are collected until 0, which means that
    // the writer has closed its end.
    for (ssize_t r; (r = read(fd, buffer, sizeof buffer)) > 0;)
        got.append(buffer, static_cast<size_t>(r));
    close(fd);
    // The "&" in the address arrives single: the doubling done for display must not reach the
    // opener.
    EXPECT_EQ("https://bank.by/keys?a=1&b=2\n", got);
}

// Exactly one beep marks the refusal, and the box stays open after it, since OK still has to be
// clicked.
TEST(CheckMessageBox, LinkToAProgramIsRefused) {
    setenv("ORN_OPENER", "/nonexistent/opener", 1);
    test::ScriptedUi ui;
    int beepsBefore = 0, beepsAfter = 0;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& d) {
        beepsBefore = ui.beeps();
        ClickLink(d);
        beepsAfter = ui.beeps();
        d.click(IDOK);
    });
    StdCheckMessageBox(nullptr, "Запустите <a href=\"C:\\Windows\\system32\\cmd.exe\">программу</a>",
                       "Заголовок", MB_OK, nullptr, nullptr, -1);
    unsetenv("ORN_OPENER");
    EXPECT_EQ(beepsBefore + 1, beepsAfter);
}

} // namespace
