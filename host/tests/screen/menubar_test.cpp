// The main window's menu bar on the screen follows the active window: the
// journal's commands under "Запрос" while it is active, a directory's under
// its own name when the user switches to it through "Окно", which lists the
// open windows; a command chosen on the screen reaches the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#ifdef ORN_HAVE_QTTEST
#include <QTest>
#endif

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/tests/screen/programscreen.h"
#include "journal/childframe.h"
#include "journal/resource.h"
#include "platform/quintarel/basechildframe.h"
#include "mainframe.h"
#include "platform/qt/presenter.h"
#include "platform/qt/screen_driver.h"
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
    // Waits until a task window's own load has ended: closed before, it says it is busy.
    void Ready(HWND window) {
        auto* f = dynamic_cast<CBaseChildFrame*>(CWnd::FromHandlePermanent(window));
        ASSERT_NE(nullptr, f);
        test::Dialog(window).pumpUntil([f] { return f->GetStatusText() == "Готово!"; });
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

// "Выход" clicked in "Задачи" while the bank's register waits: the exit
// check's dialog, run as the program runs it (Qt's own loop), takes its
// "Перейти к обработке" and opens the waiting queries' journal. The command
// runs once the menu has done with its click: the journal builds the bar,
// and the menu in it, anew.
TEST_F(MenuBarScreen, TheExitCheckChosenFromTheMenuOpensTheWaitingQueriesJournal) {
    const std::string waiting =
        "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) VALUES (1, 500, 30, " +
        std::to_string(GetGlobalData()->CurrOfficer) + ", '2026-12-01 10:00:00.000')";
    MainConnection->SetLangCmd(waiting.c_str());
    ASSERT_EQ(1, MainConnection->ExecProc());

    orn::qt::ScreenDriver driver(presenter);
    bool inClick = false, checkedInClick = false;
    QString listed;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowTitle() != Q("Проверка")) continue;
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->text() == Q("Перейти к обработке")) {
                    watch.stop();
                    checkedInClick = inClick;
                    for (QLabel* l : w->findChildren<QLabel*>())
                        if (l->text().startsWith("N ")) listed = l->text();
                    const QPoint mid = b->rect().center();
                    QMouseEvent press(QEvent::MouseButtonPress, mid, b->mapToGlobal(mid), Qt::LeftButton,
                                      Qt::LeftButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(b, &press);
                    QMouseEvent release(QEvent::MouseButtonRelease, mid, b->mapToGlobal(mid), Qt::LeftButton,
                                        Qt::NoButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(b, &release);
                    return;
                }
        }
    });
    watch.start(5);

    QMenu* tasks = nullptr;
    if (QMenuBar* bar = Bar())
        for (QAction* a : bar->actions())
            if (a->text() == Q("&Задачи")) tasks = a->menu();
    ASSERT_NE(nullptr, tasks);
    tasks->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    QAction* exit = Item(tasks, "В&ыход");
    ASSERT_NE(nullptr, exit);
    const QPoint at = tasks->actionGeometry(exit).center();
    QMouseEvent down(QEvent::MouseButtonPress, at, tasks->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(tasks, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, tasks->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    inClick = true;
    QCoreApplication::sendEvent(tasks, &up);
    inClick = false;
    for (int i = 0; i < 200 && watch.isActive(); ++i) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        PumpAll();
    }
    EXPECT_FALSE(watch.isActive()) << "the exit check was not shown";
    EXPECT_FALSE(checkedInClick) << "the exit check ran inside the menu's click";
    EXPECT_EQ(Cp1251ToUtf8("N 500 - Реестр документов для финансирования (1)."), listed.toStdString());
    PumpAll();
    Look();
    ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd())) << "the program closed";
    CMDIChildWnd* journal = frame->MDIGetActive();
    ASSERT_NE(nullptr, journal) << "the waiting queries' journal is not open";
    CString title;
    journal->GetWindowText(title);
    EXPECT_EQ(CString("Запросы ожидающие обработки (все)"), title) << Cp1251ToUtf8(title.GetString());
    const std::vector<std::string> titles = Titles();
    EXPECT_NE(titles.end(), std::find(titles.begin(), titles.end(), Cp1251ToUtf8("Запрос")))
        << "the bar does not hold the journal's menu";
}

// Alt+З and F10 open "Задачи" whatever task window is active, or was:
// the keys given to the widget that has the keyboard, or to the main window
// itself when none of it has, as after a task window closed.
TEST_F(MenuBarScreen, TheTaskMenusLetterAndF10OpenItWhateverTaskWindowIsOrWasActive) {
    const auto opened = [&](QWidget* to, int key, Qt::KeyboardModifiers mods, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(to, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods, text);
        QCoreApplication::sendEvent(to, &up);
        Look();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QString title = menu ? menu->title() : QString();
        if (menu) menu->close();
        Look();
        return title.toStdString();
    };
    const std::string tasks = Cp1251ToUtf8("&Задачи");
    const int ze = QChar(0x0417).unicode(); // the Cyrillic capital letter ZE
    RunTask("MainUsersEdit");
    ASSERT_NE(nullptr, frame->MDIGetActive()) << "the users' window did not open";
    ASSERT_NO_FATAL_FAILURE(Ready(frame->MDIGetActive()->m_hWnd));
    for (const char* where : {"the users' window active", "the users' window closed"}) {
        SCOPED_TRACE(where);
        QWidget* keys = presenter.WidgetOf(::GetFocus());
        if (!keys) keys = presenter.WidgetOf(frame->m_hWnd)->window();
        EXPECT_EQ(tasks, opened(keys, ze, Qt::AltModifier, QString(QChar(0x0437))));
        EXPECT_EQ(tasks, opened(keys, Qt::Key_F10, Qt::NoModifier, QString()));
        EXPECT_EQ(tasks, opened(presenter.WidgetOf(frame->m_hWnd)->window(), ze, Qt::AltModifier,
                                QString(QChar(0x0437))));
        if (CMDIChildWnd* users = frame->MDIGetActive()) users->SendMessage(WM_CLOSE);
        PumpAll();
        Look();
    }
    EXPECT_EQ(nullptr, frame->MDIGetActive());
}

#ifdef ORN_HAVE_QTTEST
// Alt+З and Alt+О through Qt's own delivery of a keyboard's keys (its
// shortcuts first, then the widget that has the keyboard), whatever task
// window is or was active: the users' window used, a journal of all queries
// opened afresh over it, and each closed.
TEST_F(MenuBarScreen, TheMenusLettersOpenThemThroughQtsKeysWhateverTaskWindowIsOrWasActive) {
    const auto opened = [&](int key, QChar letter) {
        QWidget* to = QApplication::focusWidget();
        if (!to) to = presenter.WidgetOf(frame->m_hWnd)->window();
        QTest::sendKeyEvent(QTest::Press, to, static_cast<Qt::Key>(key), QString(letter), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, to, static_cast<Qt::Key>(key), QString(letter), Qt::AltModifier);
        Look();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QString title = menu ? menu->title() : QString();
        if (menu) menu->close();
        Look();
        return title.toStdString();
    };
    const std::string tasks = Cp1251ToUtf8("&Задачи"), windows = Cp1251ToUtf8("&Окно");
    const int ze = QChar(0x0417).unicode(), o = QChar(0x041E).unicode();
    // The letter as a second layout gives it: with the key of the first
    // layout's letter at its place (З is on P, О on J).
    const auto openedAsTyped = [&](int key, QChar letter) {
        QWidget* to = QApplication::focusWidget();
        if (!to) to = presenter.WidgetOf(frame->m_hWnd)->window();
        QTest::sendKeyEvent(QTest::Press, to, static_cast<Qt::Key>(key), QString(letter), Qt::AltModifier);
        QTest::sendKeyEvent(QTest::Release, to, static_cast<Qt::Key>(key), QString(letter), Qt::AltModifier);
        Look();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QString title = menu ? menu->title() : QString();
        if (menu) menu->close();
        Look();
        return title.toStdString();
    };
    const auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(tasks, opened(ze, QChar(0x0437)));
        EXPECT_EQ(windows, opened(o, QChar(0x043E)));
        EXPECT_EQ(tasks, openedAsTyped(Qt::Key_P, QChar(0x0437)));
        EXPECT_EQ(windows, openedAsTyped(Qt::Key_J, QChar(0x043E)));
    };
    check("no window open");
    RunTask("MainUsersEdit");
    ASSERT_NE(nullptr, frame->MDIGetActive()) << "the users' window did not open";
    ASSERT_NO_FATAL_FAILURE(Ready(frame->MDIGetActive()->m_hWnd));
    check("the users' window active");
    // Used: a click into its tree, its add command's dialog opened and cancelled.
    const HWND users = frame->MDIGetActive()->m_hWnd;
    const auto clickInto = [&](HWND window, const char* kind) {
        QWidget* w = presenter.WidgetOf(window);
        ASSERT_NE(nullptr, w);
        for (QWidget* c : w->findChildren<QWidget*>())
            if (c->isVisible() && QString(c->metaObject()->className()).contains(kind)) {
                QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(20, 10));
                Look();
                return;
            }
    };
    clickInto(users, "Tree");
    check("the users' tree clicked");
    ui.onAnyDialog([](test::Dialog& d) { d.click(IDCANCEL); });
    frame->MDIGetActive()->SendMessage(WM_COMMAND, 2574, 0); // "Добавить"
    PumpAll();
    Look();
    ui.onAnyDialog(nullptr);
    check("the users' dialog closed");
    ui.onDialog(IDD_PERIOD, [](test::Dialog& d) { d.click(IDOK); });
    RunTask("RunAllQuery");
    ASSERT_NE(nullptr, dynamic_cast<CQueryChildFrame*>(frame->MDIGetActive()));
    check("all queries over the users' window");
    clickInto(frame->MDIGetActive()->m_hWnd, "View");
    check("all queries clicked into");
    while (CMDIChildWnd* active = frame->MDIGetActive()) {
        active->SendMessage(WM_CLOSE);
        PumpAll();
        Look();
        check("a window closed");
    }
}
#endif

// The window the user sees at a point of the workspace: the task window whose
// widget Qt shows there.
class WindowsOnScreen : public MenuBarScreen {
protected:
    QWidget* Workspace() { return presenter.WidgetOf(frame->m_hWndMDIClient); }
    HWND SeenAt(QPoint at) {
        QWidget* space = Workspace();
        if (!space) return nullptr;
        QWidget* w = space->childAt(at);
        while (w && w->parentWidget() != space)
            w = w->parentWidget();
        return w ? presenter.WindowOf(w) : nullptr;
    }
    HWND OnTop() {
        QWidget* space = Workspace();
        return space ? SeenAt(space->rect().center()) : nullptr;
    }
    // The point of a task window's widget, in the workspace's coordinates.
    QPoint In(HWND window, QPoint at) {
        QWidget* w = presenter.WidgetOf(window);
        return w ? w->mapTo(Workspace(), at) : QPoint();
    }
    void Press(HWND window, QPoint at, QEvent::Type type = QEvent::MouseButtonPress) {
        QWidget* w = presenter.WidgetOf(window);
        ASSERT_NE(nullptr, w);
        const QPoint global = w->mapToGlobal(at);
        QMouseEvent down(type, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &up);
        PumpAll();
        Look();
    }
    // A key pressed where the keyboard's focus is.
    void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* w = presenter.WidgetOf(::GetFocus());
        ASSERT_NE(nullptr, w);
        QKeyEvent down(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, key, mods);
        QCoreApplication::sendEvent(w, &up);
        PumpAll();
        Look();
    }
    // The caption's maximise button, as it is drawn: left of the close button
    // at the caption's right end.
    static QPoint MaximizeButton(HWND window) {
        RECT w{};
        ::GetWindowRect(window, &w);
        POINT origin{0, 0};
        ::ClientToScreen(window, &origin);
        const int frame = origin.x - w.left, caption = origin.y - w.top - frame;
        const int side = caption - 4;
        return QPoint(w.right - w.left - frame - 2 - side - 2 - side / 2, frame + 2 + side / 2);
    }
    HWND Active() {
        CMDIChildWnd* a = frame->MDIGetActive();
        return a ? a->m_hWnd : nullptr;
    }
};

TEST_F(WindowsOnScreen, TheWindowMadeActiveComesToTheFront) {
    ui.onDialog(IDD_PERIOD, [](test::Dialog& d) { d.click(IDOK); });
    RunTask("CodesPaiment");
    const HWND codes = Active();
    RunTask("RunAllQuery");
    const HWND journal = Active();
    ASSERT_TRUE(codes && journal && codes != journal);
    ASSERT_EQ(journal, OnTop());

    // Chosen in "Окно": the hidden one is shown over the other.
    QMenu* windows = Open("&Окно");
    ASSERT_NE(nullptr, windows);
    QAction* first = Item(windows, "&1 Коды платежей в бюджет");
    ASSERT_NE(nullptr, first);
    first->trigger();
    PumpAll();
    Look();
    EXPECT_EQ(codes, Active());
    EXPECT_EQ(codes, OnTop());

    // Ctrl+Tab goes to the other window and shows it.
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(journal, Active());
    EXPECT_EQ(journal, OnTop());

    // Cascaded, the active one stays in front; a click on the caption of the
    // one behind brings it forward.
    windows = Open("&Окно");
    ASSERT_NE(nullptr, windows);
    QAction* cascade = Item(windows, "&Каскадом");
    ASSERT_NE(nullptr, cascade);
    cascade->trigger();
    PumpAll();
    Look();
    EXPECT_EQ(journal, OnTop());
    EXPECT_EQ(journal, SeenAt(In(journal, QPoint(60, 60))));
    const QPoint codesCaption(40, 8);
    ASSERT_EQ(codes, SeenAt(In(codes, codesCaption))) << "the caption of the window behind is not seen";
    Press(codes, codesCaption);
    EXPECT_EQ(codes, Active());
    EXPECT_EQ(codes, SeenAt(In(journal, QPoint(60, 60))));

    // Each cascaded window keeps its maximise button: it fills the workspace
    // again, and a double click on its caption restores it.
    RECT cascaded{};
    ::GetWindowRect(codes, &cascaded);
    ASSERT_NE(0, ::GetWindowLong(codes, GWL_STYLE) & WS_MAXIMIZEBOX);
    Press(codes, MaximizeButton(codes));
    EXPECT_TRUE(::IsZoomed(codes));
    RECT space{}, now{};
    ::GetClientRect(frame->m_hWndMDIClient, &space);
    ::GetWindowRect(codes, &now);
    EXPECT_EQ(space.right, now.right - now.left);
    EXPECT_EQ(space.bottom, now.bottom - now.top);
    Press(codes, QPoint(40, 8), QEvent::MouseButtonDblClick);
    EXPECT_FALSE(::IsZoomed(codes));
    ::GetWindowRect(codes, &now);
    EXPECT_EQ(cascaded.right - cascaded.left, now.right - now.left);

    // Its border's corner sizes it while the button is held.
    QWidget* w = presenter.WidgetOf(codes);
    ASSERT_NE(nullptr, w);
    const QPoint corner(w->width() - 2, w->height() - 2);
    QMouseEvent down(QEvent::MouseButtonPress, corner, w->mapToGlobal(corner), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
    const QPoint further = corner + QPoint(30, 20);
    QMouseEvent move(QEvent::MouseMove, further, w->mapToGlobal(further), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(w, &move);
    QMouseEvent up(QEvent::MouseButtonRelease, further, w->mapToGlobal(further), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QCoreApplication::sendEvent(w, &up);
    PumpAll();
    ::GetWindowRect(codes, &now);
    EXPECT_EQ(cascaded.right - cascaded.left + 30, now.right - now.left);
    EXPECT_EQ(cascaded.bottom - cascaded.top + 20, now.bottom - now.top);

    // Escape closes the task windows one after the other, as Ctrl+F4 does.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(::IsWindow(codes));
    EXPECT_EQ(journal, Active());
    Press(Qt::Key_Escape);
    EXPECT_EQ(nullptr, Active());
}

// The users' and roles' windows side by side: a role made in "Роли" shows in
// "Пользователи" without its "Обновить", and the foot's "Добавить" says what
// it adds to the pane that has the focus.
TEST_F(WindowsOnScreen, ARoleMadeInRolesShowsInUsersAndTheFootsAddSaysWhatItAdds) {
    constexpr UINT kAdd = 2574, kRoleDialog = 190;
    constexpr int kRoleName = 1019;
    auto descendants = [](HWND window, const char* cls) {
        std::vector<HWND> found;
        std::function<void(HWND)> walk = [&](HWND h) {
            for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
                char name[64] = {};
                ::GetClassName(c, name, sizeof name);
                if (CString(name).CompareNoCase(cls) == 0) found.push_back(c);
                walk(c);
            }
        };
        walk(window);
        return found;
    };
    auto text = [](HWND h) {
        char t[128] = {};
        ::GetWindowText(h, t, sizeof t);
        return Cp1251ToUtf8(t);
    };
    auto addButton = [&](HWND window) {
        for (HWND b : descendants(window, "Button"))
            if (::GetDlgCtrlID(b) == static_cast<int>(kAdd)) return b;
        return HWND{};
    };
    auto listed = [](HWND window, const char* name) {
        auto* tree = dynamic_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(window));
        if (!tree) return false;
        std::function<bool(HTREEITEM)> find = [&](HTREEITEM i) {
            for (; i; i = tree->GetNextSiblingItem(i))
                if (tree->GetItemText(i).Find(name) >= 0 || find(tree->GetChildItem(i))) return true;
            return false;
        };
        return find(tree->GetRootItem());
    };

    RunTask("MainUsersEdit");
    const HWND users = Active();
    ASSERT_NE(nullptr, users);
    ASSERT_NO_FATAL_FAILURE(Ready(users));
    const std::vector<HWND> trees = descendants(users, WC_TREEVIEW);
    ASSERT_EQ(2u, trees.size());
    const HWND add = addButton(users);
    ASSERT_NE(nullptr, add);
    EXPECT_EQ(Cp1251ToUtf8("Добавить пользователя"), text(add));
    ::SetFocus(trees[1]);
    Look();
    EXPECT_EQ(Cp1251ToUtf8("Добавить роль"), text(add)) << "the roles' pane has the commands";
    ::SetFocus(trees[0]);
    Look();
    EXPECT_EQ(Cp1251ToUtf8("Добавить пользователя"), text(add));

    RunTask("MainRolesEdit");
    const HWND roles = Active();
    ASSERT_TRUE(roles && roles != users);
    ASSERT_NO_FATAL_FAILURE(Ready(roles));
    const HWND addRole = addButton(roles);
    ASSERT_NE(nullptr, addRole);
    EXPECT_EQ(Cp1251ToUtf8("Добавить роль"), text(addRole));
    ui.onDialog(kRoleDialog, [&](test::Dialog& d) {
        d.type(kRoleName, "Кассиры филиала");
        d.click(IDOK);
    });
    ::SendMessage(addRole, BM_CLICK, 0, 0);
    PumpAll();
    ASSERT_NO_FATAL_FAILURE(Ready(roles));
    EXPECT_TRUE(listed(descendants(roles, WC_TREEVIEW).front(), "Кассиры филиала"));
    // The users window reads its roles again by itself.
    ASSERT_TRUE(test::Dialog(users).pumpUntil([&] { return listed(trees[1], "Кассиры филиала"); }))
        << "the users window shows the new role only after \"Обновить\"";
}

} // namespace menubar_screen
