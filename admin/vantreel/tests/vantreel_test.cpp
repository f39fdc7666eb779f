// The administrator as a person works with it: "Vantreel" loaded by name from
// the host's task, the tree's commands, and the list windows of error texts,
// tasks and the task menu with their dialogs.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "database/pgsql.h"
#include "database/serverrights.h"
#include "installation.h"
#include "installation_db.h"
#include "platform/grid/gridinput.h"
#include "platform/grid/gridwnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "scripted_ui.h"

namespace vantreel_test {

constexpr UINT kAdd = 2776, kEdit = 2777, kDelete = 2771, kFilter = 2778;
constexpr UINT kErrorDialog = 132, kTaskDialog = 4151, kMenuDialog = 2159;

class Administrator : public ::testing::Test {
protected:
    void SetUp() override {
        MainConnection = &test::database(inst);
        // The administrator is logged on: the task table is his to change.
        MainConnection->SetUser("admin");
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
        // As the host loads a task's module: by its name in the task table.
        library = ::LoadLibrary("Vantreel.dll");
        ASSERT_NE(nullptr, library);
    }
    void TearDown() override {
        for (HWND w : windows)
            if (::IsWindow(w)) ::DestroyWindow(w);
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        if (library) ::FreeLibrary(library);
        MainConnection = nullptr;
    }
    static void Sql(const std::string& text) {
        MainConnection->SetLangCmd(text.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
    }
    // The first column of every row of a query, as texts.
    static std::vector<CString> Column(const char* text) {
        std::vector<CString> values;
        char value[512] = {};
        MainConnection->SetLangCmd(text);
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                MainConnection->Bind(value, 500);
                while (MainConnection->Fetch())
                    values.push_back(value);
            }
        return values;
    }
    CBaseChildFrame* OpenAdministrator() {
        auto entry = reinterpret_cast<void* (*)()>(::GetProcAddress(library, "Vantreel"));
        EXPECT_NE(nullptr, entry);
        auto* frame = entry ? static_cast<CBaseChildFrame*>(entry()) : nullptr;
        if (frame) windows.push_back(frame->GetSafeHwnd());
        return frame;
    }
    static CTreeCtrl& Tree(CBaseChildFrame* admin) {
        return *static_cast<CTreeCtrl*>(admin->GetActiveView()->GetDlgItem(1007));
    }
    // The item with the text anywhere in the tree, or null.
    static HTREEITEM Find(CTreeCtrl& tree, HTREEITEM from, const char* text) {
        for (HTREEITEM i = from; i; i = tree.GetNextSiblingItem(i)) {
            if (tree.GetItemText(i) == text) return i;
            if (HTREEITEM found = Find(tree, tree.GetChildItem(i), text)) return found;
        }
        return nullptr;
    }
    // Selects the item and presses Enter on the tree, as the user chooses it.
    CBaseChildFrame* Choose(CBaseChildFrame* admin, const char* text) {
        CTreeCtrl& tree = Tree(admin);
        HTREEITEM item = Find(tree, tree.GetRootItem(), text);
        EXPECT_NE(nullptr, item) << text;
        tree.SelectItem(item);
        tree.SetFocus();
        gx::input::Press(VK_RETURN);
        auto* frame = dynamic_cast<CBaseChildFrame*>(main->MDIGetActive());
        if (frame && frame != admin) {
            windows.push_back(frame->GetSafeHwnd());
            WaitLoaded(frame);
        }
        return frame;
    }
    // Why the sessions' list is empty, on the embedded database and on a server.
    static constexpr const char* kNoSessionsHere =
        "Сеансы пользователей ведет сервер базы данных офиса; у этой базы их нет";
    static constexpr const char* kNoSessionsHolding =
        "Нет сеансов, которые держат транзакцию или то, чего ждут другие";
    // Read: the status says the list is done ("Готово!", or why it is empty).
    static void WaitLoaded(CBaseChildFrame* frame) {
        test::Dialog(frame->GetSafeHwnd()).pumpUntil([&] {
            const CString status = frame->GetStatusText();
            return status == "Готово!" || status == kNoSessionsHere || status == kNoSessionsHolding;
        });
    }
    static CGXGridView& Grid(CBaseChildFrame* frame) {
        return *dynamic_cast<CGXGridView*>(frame->GetActiveView());
    }
    static CString Cell(CGXGridView& grid, ROWCOL row, ROWCOL col) {
        CGXStyle style;
        grid.GetStyleRowCol(row, col, style);
        return style.GetValue();
    }
    static std::vector<CString> Shown(CGXGridView& grid, ROWCOL col) {
        std::vector<CString> cells;
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            cells.push_back(Cell(grid, r, col));
        return cells;
    }
    static ROWCOL RowOf(CGXGridView& grid, ROWCOL col, const char* text) {
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
            if (Cell(grid, r, col) == text) return r;
        return 0;
    }
    // A command of the window's menu, then the reload it may start.
    static void Command(CBaseChildFrame* frame, UINT id) {
        frame->GetActiveView()->SendMessage(WM_COMMAND, id, 0);
        WaitLoaded(frame);
    }

    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    HMODULE library = nullptr;
    std::vector<HWND> windows;
};

TEST_F(Administrator, TheHostTaskOpensTheTreeAndAListWindowOnlyOnce) {
    // The seed lists the administrator as a task of the host.
    EXPECT_EQ((std::vector<CString>{"Vantreel", "ExecGenKeys", "ExecDBBackup"}),
              Column("SELECT ModulePath FROM DLLFunc WHERE ModuleName = 'VANTREEL.DLL' ORDER BY FuncCode"));
    CBaseChildFrame* admin = OpenAdministrator();
    ASSERT_NE(nullptr, admin);
    CString title;
    admin->GetWindowText(title);
    EXPECT_EQ(CString("Администратор"), title);

    // Enter on a branch only opens or closes it.
    CTreeCtrl& tree = Tree(admin);
    HTREEITEM service = Find(tree, tree.GetRootItem(), "Сервис");
    ASSERT_NE(nullptr, service);
    const UINT before = tree.GetItemState(service, TVIS_EXPANDED) & TVIS_EXPANDED;
    EXPECT_EQ(admin, Choose(admin, "Сервис"));
    EXPECT_NE(before, tree.GetItemState(service, TVIS_EXPANDED) & TVIS_EXPANDED);

    CBaseChildFrame* errors = Choose(admin, "Ошибки");
    ASSERT_NE(nullptr, errors);
    ASSERT_NE(admin, errors);
    // Chosen again while open, the same window comes forward.
    main->MDIActivate(admin);
    EXPECT_EQ(errors, Choose(admin, "Ошибки"));
    // Closed, it opens anew.
    errors->SendMessage(WM_CLOSE);
    ASSERT_FALSE(::IsWindow(windows.back()));
    main->MDIActivate(admin);
    CBaseChildFrame* again = Choose(admin, "Ошибки");
    ASSERT_NE(nullptr, again);
    // By handle: the closed window deletes itself.
    const HWND againWnd = again->GetSafeHwnd();
    EXPECT_TRUE(::IsWindow(againWnd));

    // Closing the administrator closes the windows it opened first.
    admin->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(againWnd));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(Administrator, AnErrorTextIsTypedStoredSortedFilteredAndDeleted) {
    Sql("DELETE FROM Errors WHERE ErrNo BETWEEN -999 AND -901");
    Sql("INSERT INTO Errors(ErrNo, Text) VALUES (-910, 'яяб'), (-920, 'яяа'), (-930, 'яяб')");
    CBaseChildFrame* admin = OpenAdministrator();
    ASSERT_NE(nullptr, admin);
    CBaseChildFrame* errors = Choose(admin, "Ошибки");
    ASSERT_NE(nullptr, errors);
    CGXGridView& grid = Grid(errors);

    // A comment of 250 characters leaves one in its second part.
    const std::string comment = std::string(249, 'x') + "y";
    ui.onDialog(kErrorDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление ошибки"), d.caption());
        d.retype(1002, "-901");
        d.type(1000, "Гамма");
        d.type(1001, comment.c_str());
        d.click(IDOK);
    });
    Command(errors, kAdd);
    EXPECT_EQ(std::vector<CString>{"Гамма"}, Column("SELECT Text FROM Errors WHERE ErrNo = -901"));
    EXPECT_EQ(std::vector<CString>{std::string(249, 'x').c_str()},
              Column("SELECT \"Contents#1\" FROM Errors WHERE ErrNo = -901"));
    EXPECT_EQ(std::vector<CString>{"y"}, Column("SELECT \"Contents#2\" FROM Errors WHERE ErrNo = -901"));

    // A code that is taken already is refused by the table and the dialog stays.
    int tries = 0;
    ui.onDialog(kErrorDialog, [&](test::Dialog& d) {
        d.retype(1002, "-910");
        d.type(1000, "Дубль");
        d.click(IDOK);
        tries += d.ended() ? 0 : 1;
        d.click(IDCANCEL);
    });
    ui.answer(IDOK);
    Command(errors, kAdd);
    EXPECT_EQ(1, tries);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(std::vector<CString>{"яяб"}, Column("SELECT Text FROM Errors WHERE ErrNo = -910"));
    ui.clearMessages();

    // The filter shows the matching rows at once, in load order.
    ui.onDialog(kErrorDialog, [](test::Dialog& d) {
        EXPECT_EQ(CString("Фильтр"), d.caption());
        d.type(1000, "яяб");
        d.click(IDOK);
    });
    Command(errors, kFilter);
    EXPECT_EQ((std::vector<CString>{"-930", "-910"}), Shown(grid, 1));

    // Titles clicked: by description (the test's texts sort last), codes breaking ties; a click into the
    // data and then on "Код" sorts by code alone.
    ui.onDialog(kErrorDialog, [](test::Dialog& d) {
        d.focus(1000);
        d.press(VK_HOME);
        d.press(VK_END, test::Shift);
        d.press(VK_DELETE);
        d.click(IDOK);
    });
    Command(errors, kFilter);
    gx::input::Click(grid, 0, 2);
    gx::input::Click(grid, 0, 1);
    const ROWCOL alpha = RowOf(grid, 1, "-920");
    ASSERT_NE(0u, alpha);
    EXPECT_EQ(CString("-930"), Cell(grid, alpha + 1, 1));
    EXPECT_EQ(CString("-910"), Cell(grid, alpha + 2, 1));
    gx::input::Click(grid, 1, 2);
    gx::input::Click(grid, 0, 1);
    EXPECT_LT(RowOf(grid, 1, "-930"), RowOf(grid, 1, "-920"));
    EXPECT_LT(RowOf(grid, 1, "-920"), RowOf(grid, 1, "-910"));

    // Deleting three where the second fails: its error once, "Продолжить?",
    // and Cancel leaves the list as it was, the first deleted in the table.
    Sql("DELETE FROM Errors WHERE ErrNo = -920");
    const ROWCOL first = RowOf(grid, 1, "-930");
    grid.SelectRange(CGXRange().SetRows(first, first + 2));
    ui.answer(IDOK);     // the question
    ui.answer(IDOK);     // the error
    ui.answer(IDCANCEL); // "Продолжить?"
    Command(errors, kDelete);
    ASSERT_EQ(3u, ui.messages().size());
    EXPECT_EQ(CString("Вы действительно хотите удалить 3 ошибок ?"), ui.messages()[0].text);
    EXPECT_EQ(CString("Продолжить?"), ui.messages()[2].text);
    EXPECT_TRUE(Column("SELECT Text FROM Errors WHERE ErrNo = -930").empty());
    EXPECT_EQ(std::vector<CString>{"яяб"}, Column("SELECT Text FROM Errors WHERE ErrNo = -910"));
    EXPECT_NE(0u, RowOf(grid, 1, "-930"));
}

// On an office's database server a user's session that keeps a table
// locked is listed with his login and program in "Сеансы пользователей", and
// the administrator ends it there.
TEST_F(Administrator, TheUsersSessionsWindowEndsTheSessionThatHoldsALock) {
    if (!test::OnDatabaseServer()) GTEST_SKIP() << "the users' sessions are an office server's";
    orn::db::ServerSettings maker;
    maker.host = std::getenv("ORN_TEST_PG_HOST");
    maker.port = std::atoi(std::getenv("ORN_TEST_PG_PORT"));
    if (const char* login = std::getenv("ORN_TEST_PG_USER")) maker.user = login;
    maker.database = "postgres";
    maker.sslmode = "disable";
    const std::string name = "orn_sessions_" + std::to_string(getpid()), adm = name + "_adm", c = name + "_c";
    orn::db::MakeOfficeDatabase(maker, name, adm, "admin-pass1");
    struct Dropped {
        orn::db::ServerSettings maker;
        std::string name;
        ~Dropped() {
            try {
                orn::db::DropServerDatabase(maker, name);
                orn::db::DropOfficeRoles(maker, name);
            } catch (const std::exception&) {
            }
        }
    } dropped{maker, name};
    inst.writeFile("Setup.ini", "[Database]\nKind=PostgreSQL\nHost=" + maker.host + "\nPort=" +
                                    std::to_string(maker.port) + "\nName=" + name + "\nSSLMode=disable\n");
    MarvoSql administrator;
    ASSERT_TRUE(administrator.CreateConnect(nullptr, nullptr, adm.c_str(), "admin-pass1"));
    MainConnection = &administrator;
    // The user made as the users' window makes him.
    char login[128], password[] = "c-chosen-1", officerName[] = "Ковалев";
    std::snprintf(login, sizeof login, "%s", c.c_str());
    long officer = 3;
    MainConnection->SetProcCmd("AddUser");
    MainConnection->SetParam("@login_name", login);
    MainConnection->SetParam("@passwd", password);
    ASSERT_EQ(1, MainConnection->ExecProc()) << MainConnection->GetReturnMess();
    MainConnection->SetProcCmd("OfficersInsert");
    MainConnection->SetParam("@Officer", &officer);
    MainConnection->SetParam("@LoginName", login);
    MainConnection->SetParam("@Name", officerName);
    ASSERT_EQ(1, MainConnection->ExecProc()) << MainConnection->GetReturnMess();
    orn::db::ServerSettings own = maker;
    own.database = name;
    own.user = c;
    own.password = "c-chosen-1";
    orn::db::PgConnection session(own);
    session.Exec("SET application_name = 'psql'");
    session.Exec("BEGIN");
    session.Exec("LOCK TABLE OrnQuery IN ACCESS EXCLUSIVE MODE");

    CBaseChildFrame* admin = OpenAdministrator();
    ASSERT_NE(nullptr, admin);
    CBaseChildFrame* sessions = Choose(admin, "Сеансы пользователей");
    ASSERT_NE(nullptr, sessions);
    CGXGridView& grid = Grid(sessions);
    const ROWCOL row = RowOf(grid, 1, c.c_str());
    ASSERT_NE(0u, row);
    EXPECT_EQ(CString("Ковалев"), Cell(grid, row, 2));
    EXPECT_EQ(CString("psql"), Cell(grid, row, 3));
    grid.SelectRange(CGXRange().SetRows(row, row));
    ui.answer(IDOK);
    Command(sessions, kDelete);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_NE(-1,
              ui.messages()[0].text.Find(("Завершить сеанс пользователя " + c + " (программа psql").c_str()));
    EXPECT_THROW(session.Exec("SELECT 1"), orn::db::DbError);
    EXPECT_EQ(0u, RowOf(grid, 1, c.c_str())) << "read again without it";
    for (HWND w : windows)
        if (::IsWindow(w)) ::DestroyWindow(w);
    windows.clear();
    administrator.ShutConnection();
    MainConnection = nullptr;
}

// Read without a session, the window says why its list is empty: the
// embedded database keeps no sessions of users, a server has none to show.
TEST_F(Administrator, TheUsersSessionsWindowSaysWhyItListsNone) {
    if (test::OnDatabaseServer()) GTEST_SKIP() << "a server's sessions are listed above";
    CBaseChildFrame* admin = OpenAdministrator();
    ASSERT_NE(nullptr, admin);
    CBaseChildFrame* sessions = Choose(admin, "Сеансы пользователей");
    ASSERT_NE(nullptr, sessions);
    EXPECT_EQ(0u, Grid(sessions).GetRowCount());
    EXPECT_EQ(CString(kNoSessionsHere), sessions->GetStatusText());
    // Every title whole, the last ("Ждут его") too.
    CGXGridView& grid = Grid(sessions);
    for (ROWCOL col = 1; col <= grid.GetColCount(); ++col)
        EXPECT_GE(grid.GetColWidth(col), quintarel::TitleWidth(grid, 0, col))
            << "the title " << Cp1251ToUtf8(grid.GetValueRowCol(0, col)) << " is cut";
}

TEST_F(Administrator, TasksAreListedByNumberAddedAndRenamed) {
    Sql("INSERT INTO Tasks(Task, Name) VALUES (30.5, 'Платежи'), (3.25, 'Выписки')");
    CBaseChildFrame* admin = OpenAdministrator();
    ASSERT_NE(nullptr, admin);
    CBaseChildFrame* tasks = Choose(admin, "Задачи");
    ASSERT_NE(nullptr, tasks);
    CGXGridView& grid = Grid(tasks);
    EXPECT_EQ((std::vector<CString>{"3.25", "24.00", "30.50"}), Shown(grid, 2));

    // A number beyond 9999.99 is refused by the dialog; nothing is stored.
    ui.onDialog(kTaskDialog, [](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление новой задачи"), d.caption());
        d.retype(1003, "10000");
        d.type(1004, "Лишняя");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.retype(1003, "12.5");
        d.click(IDOK);
    });
    ui.answer(IDOK);
    Command(tasks, kAdd);
    EXPECT_EQ(std::vector<CString>{"Лишняя"}, Column("SELECT Name FROM Tasks WHERE Task = 12.5"));
    EXPECT_TRUE(Column("SELECT Name FROM Tasks WHERE Task = 10000").empty());
    EXPECT_EQ((std::vector<CString>{"3.25", "12.50", "24.00", "30.50"}), Shown(grid, 2));

    // Renaming with Enter on the row keeps the number, which cannot be typed.
    gx::input::Click(grid, RowOf(grid, 2, "30.50"), 1);
    ui.onDialog(kTaskDialog, [](test::Dialog& d) {
        EXPECT_EQ(CString("Изменение названия задачи"), d.caption());
        EXPECT_TRUE(::GetWindowLong(d.item(1003), GWL_STYLE) & ES_READONLY);
        d.retype(1004, "Платежные поручения");
        d.click(IDOK);
    });
    gx::input::Press(VK_RETURN);
    WaitLoaded(tasks);
    EXPECT_EQ(std::vector<CString>{"Платежные поручения"},
              Column("SELECT Name FROM Tasks WHERE Task = 30.5"));
    EXPECT_EQ(CString("Платежные поручения"), Cell(grid, RowOf(grid, 2, "30.50"), 1));
}

// The host loads the module a menu row names from the program folder and
// calls it: the editor keeps a plain module file name only.
TEST_F(Administrator, TheMenuEditorStoresOnlyAPlainModuleName) {
    CBaseChildFrame* admin = OpenAdministrator();
    ASSERT_NE(nullptr, admin);
    CBaseChildFrame* menu = Choose(admin, "Меню");
    ASSERT_NE(nullptr, menu);
    const char* const refused[] = {"..\\Evil.dll", "../Evil.dll",  "Res\\Evil.dll",
                                   "C:Evil.dll",   "/tmp/Evil.so", "Evil..dll"};
    for (const char* module : refused) {
        ui.clearMessages();
        bool stayed = false;
        ui.onDialog(kMenuDialog, [&](test::Dialog& d) {
            d.retype(1006, "77");
            d.type(1007, module);
            d.type(1009, "Run");
            d.type(1008, "Чужой модуль");
            d.click(IDOK);
            stayed = !d.ended();
            d.click(IDCANCEL);
        });
        ui.answer(IDOK);
        Command(menu, kAdd);
        EXPECT_TRUE(stayed) << module;
        ASSERT_EQ(1u, ui.messages().size()) << module;
        EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
        EXPECT_TRUE(Column("SELECT ModuleName FROM DLLFunc WHERE FuncCode = 77").empty()) << module;
    }

    ui.clearMessages();
    ui.onDialog(kMenuDialog, [](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление пункта меню"), d.caption());
        d.retype(1006, "77");
        d.type(1007, "Wistromel.dll");
        d.type(1009, "MainUsersEdit");
        d.type(1008, "Пользователи");
        d.retype(1010, "3");
        d.check(1005);
        d.click(IDOK);
    });
    Command(menu, kAdd);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(std::vector<CString>{"Wistromel.dll"},
              Column("SELECT ModuleName FROM DLLFunc WHERE FuncCode = 77 AND ModulePath = 'MainUsersEdit' "
                     "AND IsMulti = 1 AND GroupNo = 3"));
    CGXGridView& grid = Grid(menu);
    const ROWCOL row = RowOf(grid, 1, "77.00");
    ASSERT_NE(0u, row);
    EXPECT_EQ(CString("Да"), Cell(grid, row, 5));

    // Changing the row to a path is refused as well; the stored name stays.
    // The new row may lie below the visible rows: the user scrolls to it first.
    grid.ScrollCellInView(row, 2);
    gx::input::Click(grid, row, 2);
    ui.onDialog(kMenuDialog, [](test::Dialog& d) {
        d.retype(1007, "..\\Wistromel.dll");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    ui.answer(IDOK);
    gx::input::Press(VK_RETURN);
    EXPECT_EQ(std::vector<CString>{"Wistromel.dll"},
              Column("SELECT ModuleName FROM DLLFunc WHERE FuncCode = 77"));
}

TEST_F(Administrator, ArchiveClearingRemovesThePeriodAndKeepsTemplates) {
    Sql("INSERT INTO OrnQueryArc(ID, QueryType, DateTimeIn) VALUES (801, 9, '2024-03-01 10:00:00.000'), "
        "(802, 9, '2024-03-15 10:00:00.000'), (803, 9, '2024-03-20 23:00:00.000'), "
        "(804, 9, '2024-05-01 10:00:00.000')");
    Sql("INSERT INTO OrnQueryArcInputParam(QueryID, NumParam, NameParam, Value) VALUES (802, 1, 'Summa', "
        "'1')");
    // What the archived query kept of itself: its answer, signature and history.
    Sql("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (802, 1, 'Исполнен')");
    Sql("INSERT INTO OrnQuerySign(QueryID, Kind, SignRight, Num, Sign) VALUES (802, 0, '1', 0, x'01')");
    Sql("INSERT INTO OrnQueryStateHistory(QueryID, Num, ChangeTime, Status) VALUES (802, 1, '2024-03-15 "
        "10:00:00.000', 30)");
    Sql("INSERT INTO OrnTemplates(QueryID, Description) VALUES (803, 'Аренда')");
    CBaseChildFrame* admin = OpenAdministrator();
    ASSERT_NE(nullptr, admin);
    auto clear = [&](const char* from, const char* to) {
        ui.onDialog(161u, [&, from, to](test::Dialog& d) {
            EXPECT_EQ(CString(""), d.text(1012));
            d.type(1012, from);
            d.retype(1006, to);
            d.click(IDOK);
        });
        Choose(admin, "Очистка архива запросов");
    };
    // A day the month does not have is told, and nothing is removed.
    ui.onDialog(161u, [&](test::Dialog& d) {
        d.type(1012, "31.02.2024");
        d.retype(1006, "20.03.2024");
        d.click(IDOK);
        d.click(IDCANCEL);
    });
    ui.answer(IDOK);
    Choose(admin, "Очистка архива запросов");
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Неверная дата."), ui.messages()[0].text);
    EXPECT_EQ(4u, Column("SELECT ID FROM OrnQueryArc").size());
    ui.clearMessages();

    ui.answer(IDOK);
    clear("01.03.2024", "20.03.2024");
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(
        CString("Внимание !!!\n   Очистка архива запросов выполнена не полностью!\n\nУдалено запросов: 2.\n\n"
                "Не смогли удалить запросов: 1\nЭти запросы являются ШАБЛОНАМИ, и сначала необходимо удалить "
                "их из таблицы ШАБЛОНОВ\n( Пункт меню\"Копия из шаблона\\Удаление\" в таблице просмотра "
                "запросов )!"),
        ui.messages()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), ui.messages()[0].icon());
    EXPECT_EQ((std::vector<CString>{"803", "804"}), Column("SELECT ID FROM OrnQueryArc ORDER BY ID"));
    EXPECT_TRUE(Column("SELECT QueryID FROM OrnQueryArcInputParam WHERE QueryID = 802").empty());
    for (const char* table : {"OrnQueryAnswer", "OrnQuerySign", "OrnQueryStateHistory"})
        EXPECT_TRUE(
            Column((std::string("SELECT QueryID FROM ") + table + " WHERE QueryID = 802").c_str()).empty())
            << table;

    // Nothing left in the period: the archive is empty there.
    ui.clearMessages();
    ui.answer(IDOK);
    clear("01.03.2024", "10.03.2024");
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("В данном интервале дат архив пустой - нет записей для удаления!"),
              ui.messages()[0].text);

    // The whole archive up to a date: every query removed, none refused once
    // the template is gone.
    Sql("DELETE FROM OrnTemplates");
    ui.clearMessages();
    ui.answer(IDOK);
    clear("", "01.05.2024");
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Очистка архива запросов завершилась успешно!\n\nУдалено запросов: 2."),
              ui.messages()[0].text);
    EXPECT_TRUE(Column("SELECT ID FROM OrnQueryArc").empty());
}

// Query deletion as the administrator runs it: the states outside the
// archivable set come unticked and greyed, the chosen pairs go to the archive.
class Deletion : public Administrator {
protected:
    void SetUp() override {
        Administrator::SetUp();
        // The test's own dictionary of states, in place of the seeded one.
        Sql("DELETE FROM AnalyticCodes WHERE AnalyticType = 550");
        Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (550, 16, 'Принят'), "
            "(550, 17, 'Новый'), (550, 30, 'Исполнен')");
        type =
            Column("SELECT min(QueryType) FROM OrnQueryTypes WHERE QueryType NOT IN (3, 4, 5, 6, 7, 9, 18)")
                .front();
        const std::string t = static_cast<const char*>(type);
        Sql("INSERT INTO OrnQuery(ID, QueryType, Status, DateTimeIn) VALUES "
            "(901, " +
            t + ", 16, '2024-03-05 10:00:00.000'), (902, " + t +
            ", 17, '2024-03-06 10:00:00.000'), "
            "(903, " +
            t + ", 17, '2024-04-06 10:00:00.000'), (904, " + t + ", 30, '2024-03-06 10:00:00.000')");
        Sql("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (902, 1, 'Summa', "
            "'5')");
        Sql("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (902, 1, 'Принят банком')");
        admin = OpenAdministrator();
        ASSERT_NE(nullptr, admin);
    }
    // Runs the deletion of March 2024 and waits for the worker's end.
    void Run(const std::function<void(test::Dialog&)>& check = nullptr) {
        ui.onDialog(165u, [&](test::Dialog& d) {
            d.type(1015, "01.03.2024");
            d.retype(1016, "31.03.2024");
            d.click(1021);
            EXPECT_FALSE(d.isEnabled(1021));
            d.pumpUntil([&] { return d.isEnabled(1021); });
            text = d.text(1022);
            if (check) check(d);
            d.click(IDOK);
        });
        Choose(admin, "Удаление запросов");
    }
    CBaseChildFrame* admin = nullptr;
    CString type, text;
};

TEST_F(Deletion, ThePeriodsQueriesOfTheTickedPairsGoToTheArchive) {
    Run([](test::Dialog& d) {
        auto* states = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(d.item(1024)));
        ASSERT_NE(nullptr, states);
        ASSERT_EQ(3, states->GetCount());
        EXPECT_EQ(1, states->GetCheck(0)); // 16
        EXPECT_EQ(1, states->GetCheck(1)); // 17
        EXPECT_EQ(0, states->GetCheck(2)); // 30 stays out of the archivable set
        EXPECT_FALSE(states->IsEnabled(2));
    });
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ((std::vector<CString>{"903", "904"}),
              Column("SELECT ID FROM OrnQuery WHERE ID > 900 ORDER BY ID"));
    EXPECT_EQ((std::vector<CString>{"901", "902"}),
              Column("SELECT ID FROM OrnQueryArc WHERE ID > 900 ORDER BY ID"));
    EXPECT_EQ(std::vector<CString>{"5"},
              Column("SELECT Value FROM OrnQueryArcInputParam WHERE QueryID = 902"));
    EXPECT_TRUE(Column("SELECT Value FROM OrnQueryInputParam WHERE QueryID = 902").empty());
    // The archive keeps the answer lines, also when answers without a query are cleared.
    EXPECT_EQ(std::vector<CString>{"Принят банком"},
              Column("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = 902"));
    long yes = 1;
    MainConnection->SetProcCmd("OrnDeleteQuerys");
    MainConnection->SetParam("bFlagDel", &yes);
    MainConnection->SetParam("bDelAnswW", &yes);
    ASSERT_EQ(1, MainConnection->ExecProc());
    EXPECT_EQ(std::vector<CString>{"Принят банком"},
              Column("SELECT OutputParam FROM OrnQueryAnswer WHERE QueryID = 902"));
}

// A pair the database refuses is reported with its type and state and ends
// the run: the later pairs stay, and the dialog says the run failed.
TEST_F(Deletion, ARefusedPairIsReportedAndEndsTheRun) {
    Sql("CREATE TRIGGER RefuseDeletion BEFORE DELETE ON OrnQuery WHEN old.ID = 901 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ui.answer(IDOK);
    Run();
    ASSERT_EQ(1u, ui.messages().size());
    const CString expected = "Не удалось удалить запросы тип №" + type + " состояние №16.";
    EXPECT_EQ(0, ui.messages()[0].text.Find(expected)) << ui.messages()[0].text;
    EXPECT_NE(-1, ui.messages()[0].text.Find("Удаление запросов прервано."));
    EXPECT_EQ(CString("Удаление запросов завершилось с ошибкой."), text);
    // Nothing of the refused pair moved, and the next pair was not touched.
    EXPECT_EQ((std::vector<CString>{"901", "902", "903", "904"}),
              Column("SELECT ID FROM OrnQuery WHERE ID > 900 ORDER BY ID"));
    EXPECT_TRUE(Column("SELECT ID FROM OrnQueryArc WHERE ID > 900").empty());
}

// Restoration as the administrator runs it: the archived queries of the
// chosen types come back; a type the database refuses ends the run with a
// report naming it.
class Restoration : public Administrator {
protected:
    void SetUp() override {
        Administrator::SetUp();
        auto types = Column("SELECT QueryType FROM OrnQueryTypes ORDER BY QueryType LIMIT 2");
        ASSERT_EQ(2u, types.size());
        first = types[0];
        second = types[1];
        Sql("INSERT INTO OrnQueryArc(ID, QueryType, Status, DateTimeIn) VALUES "
            "(911, " +
            std::string(first) +
            ", 17, '2024-03-05 10:00:00.000'), "
            "(912, " +
            std::string(second) +
            ", 17, '2024-03-06 10:00:00.000'), "
            "(913, " +
            std::string(second) + ", 17, '2024-04-06 10:00:00.000')");
        Sql("INSERT INTO OrnQueryArcInputParam(QueryID, NumParam, NameParam, Value) VALUES (912, 1, 'Summa', "
            "'7')");
        admin = OpenAdministrator();
        ASSERT_NE(nullptr, admin);
    }
    void Run() {
        ui.onDialog(168u, [&](test::Dialog& d) {
            d.type(1042, "01.03.2024");
            d.retype(1043, "31.03.2024");
            d.click(1045);
            d.pumpUntil([&] { return d.isEnabled(1045); });
            d.click(IDOK);
        });
        Choose(admin, "Восстановление случайно удаленных запросов");
    }
    CBaseChildFrame* admin = nullptr;
    CString first, second;
};

TEST_F(Restoration, TheArchivedQueriesOfThePeriodComeBack) {
    Run();
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ((std::vector<CString>{"911", "912"}),
              Column("SELECT ID FROM OrnQuery WHERE ID > 910 ORDER BY ID"));
    EXPECT_EQ(std::vector<CString>{"913"}, Column("SELECT ID FROM OrnQueryArc WHERE ID > 910"));
    EXPECT_EQ(std::vector<CString>{"7"}, Column("SELECT Value FROM OrnQueryInputParam WHERE QueryID = 912"));
}

TEST_F(Restoration, ARefusedTypeIsReportedAndEndsTheRun) {
    // A query of the same ID was stored meanwhile: the first type cannot come back.
    Sql("INSERT INTO OrnQuery(ID, QueryType, Status) VALUES (911, " + std::string(first) + ", 17)");
    ui.answer(IDOK);
    Run();
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(0, ui.messages()[0].text.Find("Не удалось восстановить запросы тип №" + first + "."))
        << ui.messages()[0].text;
    EXPECT_NE(-1, ui.messages()[0].text.Find("Восстановление запросов прервано."));
    EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui.messages()[0].icon());
    // The later type was not touched.
    EXPECT_EQ((std::vector<CString>{"911", "912", "913"}),
              Column("SELECT ID FROM OrnQueryArc WHERE ID > 910 ORDER BY ID"));
}

} // namespace vantreel_test
