// The main window's menu bar on the screen follows the active window: the
// journal's commands under "Запрос" while it is active, a directory's under
// its own name when the user switches to it through "Окно", which lists the
// open windows; a command chosen on the screen reaches the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

#include "host/tests/screen/programscreen.h"
#include "journal/childframe.h"
#include "journal/resource.h"
#include "mainframe.h"
#include "platform/qt/presenter.h"
#include "platform/win/codepage.h"
#include "session.h"
#include "testing/firstlogon.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"

// A namespace of its own: the screen tests are compiled as one unit.
namespace menubar_screen {

using screentest::PumpAll;

QString Q(const char* cp1251) {
    return QString::fromStdString(Cp1251ToUtf8(cp1251));
}

class MenuBarScreen : public screentest::ProgramOnScreen {
protected:

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LogOn());
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
        Look();
    }
    void Look() {
        presenter.PumpModel();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void RunTask(const char* entry) {
        const size_t task = hosttest::TaskOf(*frame, entry);
        if (task >= frame->Tasks().size()) return;
        frame->RunTask(task);
        PumpAll();
        Look();
    }
    // The menu bar the main window shows.
    QMenuBar* Bar() {
        QWidget* client = presenter.WidgetOf(frame->m_hWnd);
        if (!client) return nullptr;
        for (QMenuBar* bar : client->window()->findChildren<QMenuBar*>())
            if (bar->isVisible()) return bar;
        return nullptr;
    }
    std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        if (QMenuBar* bar = Bar())
            for (QAction* a : bar->actions())
                titles.push_back(a->text().toStdString());
        return titles;
    }
    // The bar's menu of that title, its items brought up to date as when it opens.
    QMenu* Open(const char* title) {
        QMenuBar* bar = Bar();
        if (!bar) return nullptr;
        for (QAction* a : bar->actions())
            if (a->text() == Q(title) && a->menu()) {
                emit a->menu()->aboutToShow();
                return a->menu();
            }
        return nullptr;
    }
    static QAction* Item(QMenu* menu, const char* label) {
        for (QAction* a : menu->actions())
            if (a->text() == Q(label)) return a;
        return nullptr;
    }
    static std::vector<std::string> Items(QMenu* menu) {
        std::vector<std::string> items;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) items.push_back(a->text().toStdString());
        return items;
    }
};

TEST_F(MenuBarScreen, TheActiveWindowsMenuStandsInTheBarAndItsCommandsReachIt) {
    const std::vector<std::string> own = Titles();
    ASSERT_FALSE(own.empty()) << "no menu bar on the screen";
    ui.onDialog(IDD_PERIOD, [](test::Dialog& d) { d.click(IDOK); });
    RunTask("CodesPaiment");
    RunTask("RunAllQuery");
    ASSERT_NE(nullptr, dynamic_cast<CQueryChildFrame*>(frame->MDIGetActive()));

    std::vector<std::string> expected = own;
    expected.push_back(Cp1251ToUtf8("Запрос"));
    EXPECT_EQ(expected, Titles());
    QMenu* journal = Open("Запрос");
    ASSERT_NE(nullptr, journal);
    QAction* add = Item(journal, "Новый запрос\tIns");
    ASSERT_NE(nullptr, add);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_NE(nullptr, Item(journal, "Входные/выходные параметры"));

    // "Новый запрос" chosen on the screen: the journal asks for the new query's type.
    std::vector<std::string> asked;
    ui.onAnyDialog([&](test::Dialog& d) {
        asked.push_back(Cp1251ToUtf8(d.caption().GetString()));
        d.click(IDCANCEL);
    });
    add->trigger();
    PumpAll();
    ui.onAnyDialog(nullptr);
    EXPECT_EQ(1u, asked.size());

    // "Окно" lists both windows, the journal checked; the first chosen
    // becomes the active window and its menu the bar's.
    QMenu* windows = Open("&Окно");
    ASSERT_NE(nullptr, windows);
    const std::vector<std::string> listed = Items(windows);
    ASSERT_GE(listed.size(), 2u);
    EXPECT_EQ(Cp1251ToUtf8("&1 Коды платежей в бюджет"), listed[listed.size() - 2]);
    EXPECT_EQ(Cp1251ToUtf8("&2 Все запросы (все)"), listed.back());
    QAction* second = Item(windows, "&2 Все запросы (все)");
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(second->isChecked());
    QAction* first = Item(windows, "&1 Коды платежей в бюджет");
    ASSERT_NE(nullptr, first);
    first->trigger();
    PumpAll();
    Look();
    expected.back() = Cp1251ToUtf8("Операции");
    EXPECT_EQ(expected, Titles());

    // With every window closed the bar is the main window's own again.
    while (CMDIChildWnd* child = frame->MDIGetActive()) {
        child->DestroyWindow();
        PumpAll();
    }
    Look();
    EXPECT_EQ(own, Titles());
}

} // namespace menubar_screen
