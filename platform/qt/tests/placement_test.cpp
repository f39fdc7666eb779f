// Top-level windows on the desktop: dialogs over the middle of their owners
// with a caption the user can take them by, inside the screen's work area and
// at most as large as it (a larger one scrolls inside), as wide as their
// caption; a maximized window fills the work area.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "presenter.h"

namespace {

using orn::qt::PlaceWindow;

TEST(WindowPlace, CentredOverTheOwnerThenIntoTheWorkArea) {
    const QRect screen(0, 0, 800, 600), underPanel(0, 30, 800, 570);
    struct Case {
        const char* name;
        QRect frame, over, available, expected;
    } cases[] = {
        {"over the owner's middle", {0, 0, 200, 100}, {100, 100, 400, 300}, screen, {200, 200, 200, 100}},
        {"owner at the bottom right", {0, 0, 200, 100}, {700, 500, 200, 200}, screen, {600, 500, 200, 100}},
        {"owner above and left of the screen",
         {0, 0, 200, 100},
         {-300, -200, 200, 100},
         screen,
         {0, 0, 200, 100}},
        {"no owner: the model's place, moved in", {-3, -22, 200, 100}, {}, screen, {0, 0, 200, 100}},
        {"no owner, inside: stays", {50, 60, 200, 100}, {}, screen, {50, 60, 200, 100}},
        {"below a panel at the top", {10, 0, 200, 100}, {}, underPanel, {10, 30, 200, 100}},
        {"larger than the screen: its caption stays on it",
         {0, 0, 1000, 700},
         {100, 100, 400, 300},
         screen,
         {0, 0, 1000, 700}},
        {"wider only: the height still fits",
         {0, 0, 1000, 100},
         {0, 500, 100, 200},
         screen,
         {0, 500, 1000, 100}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, PlaceWindow(c.frame, c.over, c.available)) << c.name;
}

class Desktop : public ::testing::Test {
protected:
    orn::qt::Presenter presenter;

    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    QWidget* Shell(HWND hwnd) {
        QWidget* client = presenter.WidgetOf(hwnd);
        return client ? client->window() : nullptr;
    }
    static HWND Make(DWORD style, int x, int y, int cx, int cy, HWND owner = nullptr) {
        return ::CreateWindowEx(0, WC_DIALOG, "Окно", style, x, y, cx, cy, owner, nullptr, nullptr, nullptr);
    }
};

const DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

TEST_F(Desktop, ADialogOpensOverTheMiddleOfItsOwnerWhereverTheDesktopPutTheOwner) {
    const HWND owner = Make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    presenter.Sync();
    QWidget* ownerShell = Shell(owner);
    ASSERT_TRUE(ownerShell && ownerShell->isVisible());
    struct Case {
        const char* name;
        QPoint ownerAt;
    } cases[] = {
        {"owner in the middle", {150, 120}},
        {"owner at the bottom right, partly off the screen",
         {Available().right() - 100, Available().bottom() - 80}},
        {"owner above and left of the screen", {-250, -200}},
    };
    for (const auto& c : cases) {
        ownerShell->move(c.ownerAt);
        // The model put the dialog at the screen's corner, less its caption (a template's 0, 0).
        const HWND dialog = Make(kDialog, -3, -22, 200, 120, owner);
        ::ShowWindow(dialog, SW_SHOW);
        presenter.Sync();
        QWidget* shell = Shell(dialog);
        ASSERT_TRUE(shell && shell->isVisible()) << c.name;
        const QRect frame = shell->frameGeometry();
        EXPECT_TRUE(Available().contains(frame)) << c.name << ": " << frame.x() << "," << frame.y();
        const QPoint middle = ownerShell->frameGeometry().center();
        if (Available().contains(middle)) {
            EXPECT_LE((frame.center() - middle).manhattanLength(), 1) << c.name;
        }
        ::DestroyWindow(dialog);
        presenter.Sync();
    }
    ::DestroyWindow(owner);
}

// A program's first box, shown without an owner, as the logon box is. While
// the desktop frames and maps it, it reports places of its own (on X the
// frame's corner of the screen before the frame goes to the window's place):
// neither the window's place nor the user's move, they leave the model's
// place alone. Once the box is on the screen, the user's move is kept.
TEST_F(Desktop, AFirstBoxStaysMidScreenWhileTheDesktopMapsItAndKeepsTheUsersMove) {
    const HWND box = Make(kDialog, 0, 0, 300, 140);
    ::ShowWindow(box, SW_SHOW);
    presenter.Sync();
    QWidget* shell = Shell(box);
    ASSERT_TRUE(shell && shell->isVisible() && shell->windowHandle());
    const auto modelPlace = [box] {
        RECT r{};
        ::GetWindowRect(box, &r);
        return QPoint(r.left, r.top);
    };
    const QPoint mid = Available().center(), placed = shell->frameGeometry().topLeft();
    EXPECT_LE((shell->frameGeometry().center() - mid).manhattanLength(), 2);
    const QPoint model = modelPlace();
    if (!shell->windowHandle()->isExposed()) {
        shell->move(Available().topLeft()); // the desktop's own step, before the box is shown
        EXPECT_EQ(model, modelPlace()) << "a place reported while the desktop maps the box";
        shell->move(placed);
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shell->windowHandle()));
    EXPECT_EQ(model, modelPlace());
    EXPECT_LE((shell->frameGeometry().center() - mid).manhattanLength(), 2);
    const QPoint moved = placed + QPoint(40, 30);
    shell->move(moved); // the user's move on the screen
    EXPECT_EQ(shell->frameGeometry().topLeft(), modelPlace());
    ::DestroyWindow(box);
    presenter.Sync();
}

TEST_F(Desktop, ACaptionWithTheButtonsTheStyleNamesAndNoFrameForAPopupWithoutOne) {
    struct Case {
        const char* name;
        DWORD style;
        bool frameless, close, minimise, maximise;
    } cases[] = {
        {"dialog", kDialog, false, true, false, false},
        {"main window", WS_OVERLAPPEDWINDOW, false, true, true, true},
        {"overlapped without caption bits", WS_OVERLAPPED, false, false, false, false},
        {"sizable dialog with a maximise box", kDialog | WS_THICKFRAME | WS_MAXIMIZEBOX, false, true, false,
         true},
        {"drop-down list", WS_POPUP | WS_BORDER, true, false, false, false},
    };
    for (const auto& c : cases) {
        const HWND w = Make(c.style, 10, 10, 100, 80);
        presenter.Sync();
        QWidget* shell = Shell(w);
        ASSERT_TRUE(shell) << c.name;
        const Qt::WindowFlags f = shell->windowFlags();
        EXPECT_EQ(c.frameless, f.testFlag(Qt::FramelessWindowHint)) << c.name;
        EXPECT_EQ(!c.frameless, f.testFlag(Qt::WindowTitleHint)) << c.name;
        EXPECT_EQ(c.close, f.testFlag(Qt::WindowCloseButtonHint)) << c.name;
        EXPECT_EQ(c.minimise, f.testFlag(Qt::WindowMinimizeButtonHint)) << c.name;
        EXPECT_EQ(c.maximise, f.testFlag(Qt::WindowMaximizeButtonHint)) << c.name;
        ::DestroyWindow(w);
        presenter.Sync();
    }
}

TEST_F(Desktop, AFormOpensAtItsOwnSizeAndOneLargerThanTheScreenScrollsInsideTheWorkArea) {
    const QRect area = Available();
    // A form that fits opens at the size its code gave it.
    const HWND fits = Make(kDialog | WS_THICKFRAME | WS_VISIBLE, 0, 0, 300, 200);
    presenter.Sync();
    RECT client{};
    ::GetClientRect(fits, &client);
    ASSERT_TRUE(Shell(fits));
    EXPECT_EQ(QSize(client.right, client.bottom), Shell(fits)->size());
    ::DestroyWindow(fits);
    // A form taller and wider than the screen opens as large as the work area
    // and keeps its layout: its client area scrolls inside, every control
    // within reach of the scroll bars.
    for (DWORD sizing : {DWORD{0}, DWORD{WS_THICKFRAME}}) {
        SCOPED_TRACE(sizing ? "sizable" : "fixed");
        const HWND tall = Make(kDialog | sizing, 0, 0, area.width() + 300, area.height() + 400);
        RECT before{};
        ::GetClientRect(tall, &before);
        ::ShowWindow(tall, SW_SHOW);
        presenter.Sync();
        QWidget* shell = Shell(tall);
        ASSERT_TRUE(shell && shell->isVisible());
        const QRect g = shell->frameGeometry();
        EXPECT_TRUE(area.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height()
                                      << " in " << area.width() << "x" << area.height();
        ::GetClientRect(tall, &client);
        EXPECT_EQ(before.right, client.right) << "the layout stays";
        EXPECT_EQ(before.bottom, client.bottom) << "the layout stays";
        auto* scroller = shell->findChild<QScrollArea*>();
        ASSERT_TRUE(scroller);
        QCoreApplication::processEvents(); // the bars are laid out once Qt's loop runs
        EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
        EXPECT_TRUE(scroller->horizontalScrollBar()->isVisible());
        EXPECT_EQ(presenter.WidgetOf(tall)->parentWidget(), scroller->viewport());
        ::DestroyWindow(tall);
        presenter.Sync();
    }
}

// A dialog taller than the screen keeps its row of buttons below the
// scrolling form, in sight, with a status text that stands in the row (the
// payment order's); the wheel over the form scrolls it.
TEST_F(Desktop, ATallDialogKeepsItsRowOfButtonsBelowTheScrollingFormAndTheWheelScrollsIt) {
    const QRect area = Available();
    for (const bool status : {false, true}) {
        SCOPED_TRACE(status ? "a status text beside OK" : "the buttons alone");
        const int height = area.height() + 400;
        const HWND tall = Make(kDialog, 0, 0, 500, height);
        RECT c{};
        ::GetClientRect(tall, &c);
        auto child = [&](const char* cls, const char* text, DWORD style, int id, RECT r) {
            return ::CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                    r.right - r.left, r.bottom - r.top, tall,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        };
        // The form's page above the row, as a form's host holds it: one that
        // may scroll by itself, with nothing to scroll in the room it has.
        const HWND page = child(WC_DIALOG, "", WS_VSCROLL, 1000, {4, 4, c.right - 4, c.bottom - 40});
        const HWND label = ::CreateWindowEx(0, "Static", "Сумма", WS_CHILD | WS_VISIBLE, 10, 10, 80, 16, page,
                                            reinterpret_cast<HMENU>(1001), nullptr, nullptr);
        const HWND ok =
            child("Button", "OK", BS_DEFPUSHBUTTON, IDOK, {200, c.bottom - 32, 280, c.bottom - 8});
        child("Button", "Отмена", BS_PUSHBUTTON, IDCANCEL, {290, c.bottom - 32, 370, c.bottom - 8});
        const HWND text =
            status ? child("Static", "Подготовлен", 0, 1010, {8, c.bottom - 28, 190, c.bottom - 12})
                   : nullptr;
        ::ShowWindow(tall, SW_SHOW);
        presenter.Sync();
        QCoreApplication::processEvents();
        QWidget* shell = Shell(tall);
        ASSERT_TRUE(shell && shell->isVisible());
        auto* scroller = shell->findChild<QScrollArea*>();
        ASSERT_TRUE(scroller);
        QScrollBar* bar = scroller->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        for (const HWND kept : {ok, text}) {
            if (!kept) continue;
            QWidget* w = presenter.WidgetOf(kept);
            ASSERT_TRUE(w);
            EXPECT_FALSE(scroller->isAncestorOf(w)) << ::GetDlgCtrlID(kept) << " scrolls with the form";
            const QRect shown(w->mapTo(shell, QPoint(0, 0)), w->size());
            EXPECT_TRUE(w->isVisible() && shell->rect().contains(shown))
                << ::GetDlgCtrlID(kept) << " at " << shown.y() << " in a window " << shell->height()
                << " high";
        }
        // Over the page, and over a label on it.
        for (const HWND under : {page, label}) {
            bar->setValue(0);
            QWidget* over = presenter.WidgetOf(under);
            ASSERT_TRUE(over);
            const QPoint at(5, 5);
            QWheelEvent wheel(at, over->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(over, &wheel);
            QCoreApplication::processEvents();
            EXPECT_GT(bar->value(), 0)
                << "the wheel over " << ::GetDlgCtrlID(under) << " does not scroll the form";
        }
        // Scrolled to its end, the form's page ends right above the row, 8 px
        // from OK as the form lays them out: no room kept where the row was.
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
        QWidget* pageShown = presenter.WidgetOf(page);
        QWidget* okShown = presenter.WidgetOf(ok);
        ASSERT_TRUE(pageShown && okShown);
        const int pageBottom = pageShown->mapTo(shell, QPoint(0, pageShown->height())).y();
        const int below =
            scroller->horizontalScrollBar()->isVisible() ? scroller->horizontalScrollBar()->height() : 0;
        EXPECT_EQ(8 + below, okShown->mapTo(shell, QPoint(0, 0)).y() - pageBottom)
            << "the room between the form's end and OK";
        ::DestroyWindow(tall);
        presenter.Sync();
    }
}

TEST_F(Desktop, ADialogIsAtLeastAsWideAsItsCaption) {
    const HWND narrow = ::CreateWindowEx(0, WC_DIALOG, "Выписка по рублевому счету за период - добавление",
                                         kDialog, 0, 0, 120, 80, nullptr, nullptr, nullptr, nullptr);
    ::ShowWindow(narrow, SW_SHOW);
    presenter.Sync();
    QWidget* shell = Shell(narrow);
    ASSERT_TRUE(shell && shell->isVisible());
    EXPECT_GE(shell->width(), orn::qt::CaptionWidth(shell->windowTitle()));
    RECT client{};
    ::GetClientRect(narrow, &client);
    EXPECT_EQ(shell->width(), client.right) << "the model takes the width shown";
    ::DestroyWindow(narrow);
}

TEST_F(Desktop, AMaximizedWindowFillsTheWorkAreaAndRestoresToItsPlace) {
    const HWND main = Make(WS_OVERLAPPEDWINDOW, 20, 30, 400, 300);
    ::ShowWindow(main, SW_MAXIMIZE);
    presenter.Sync();
    QWidget* shell = Shell(main);
    ASSERT_TRUE(shell && shell->isVisible());
    EXPECT_TRUE(shell->isMaximized());
    RECT r{};
    ::GetWindowRect(main, &r);
    EXPECT_EQ(Available(), QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    ::ShowWindow(main, SW_RESTORE);
    ::GetWindowRect(main, &r);
    EXPECT_EQ(QRect(20, 30, 400, 300), QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    ::DestroyWindow(main);
}

} // namespace
