// The first logon box of a fresh workstation on the screen: no window of the
// program is there yet to lie over, and it lies in the middle of the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

#include "host/tests/screen/programscreen.h"
#include "resource.h"
#include "testing/firstlogon.h"

// A namespace of its own: the screen tests are compiled as one unit.
namespace logon_screen {
namespace {

using LogonScreen = screentest::ProgramOnScreen;

TEST_F(LogonScreen, TheFirstLogonBoxLiesMidScreen) {
    ASSERT_TRUE(session.Open());
    test::ScriptFirstLogon(ui);
    bool seen = false;
    ui.onDialog(IDD_LOGON, [&](test::Dialog& d) {
        seen = true;
        presenter.PumpModel();
        QCoreApplication::processEvents();
        presenter.Sync();
        // Where the program put it, and where the screen shows it.
        RECT r{}, work{};
        ::GetWindowRect(d.hwnd(), &r);
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
        EXPECT_LE(std::abs((r.left + r.right) / 2 - (work.left + work.right) / 2), 1);
        EXPECT_LE(std::abs((r.top + r.bottom) / 2 - (work.top + work.bottom) / 2), 1);
        QWidget* box = presenter.WidgetOf(d.hwnd());
        if (box) box = box->window();
        EXPECT_TRUE(box && box->isVisible());
        if (box) {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            const QPoint off = box->frameGeometry().center() - screen.center();
            EXPECT_LE(std::abs(off.x()), 2) << off.x();
            EXPECT_LE(std::abs(off.y()), 2) << off.y();
        }
        d.type(IDC_LOGON_USER, "admin");
        d.click(IDOK);
    });
    ASSERT_TRUE(session.LogOn());
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace logon_screen
