// The task menu of the installation: every task of the seeded task table
// names a module and an export that are there, and the shell calls each
// calling form with its argument.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "mainframe.h"
#include "resource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "testing/firstlogon.h"

namespace {

// The fields carry meaning that the column names don't show: entry is read from ModulePath and
// holds the export's name, and call is read from Value1 and holds the calling form that is
// compared with MainFrame's kCall constants.
struct TaskRow {
    std::string module, caption, entry;
    long call = 0;
    double code = 0;
};

// The task table as the database holds it (every row, with or without an export).
std::vector<TaskRow> TaskTable(MarvoSql& sql) {
    std::vector<TaskRow> rows;
    sql.SetLangCmd("SELECT ModuleName, Caption, ModulePath, Value1, FuncCode FROM DLLFunc ORDER BY FuncNo");
    // One set of buffers serves every row. Each array is one byte longer than the length bound to
    // it below, and starts zeroed.
    char module[128] = {}, caption[128] = {}, entry[256] = {};
    long call = 0;
    double code = 0;
    // When the query cannot be sent, the function returns an empty vector, so a caller has to
    // check for emptiness before it trusts a loop over the rows.
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            // Bind takes the columns by position, so these calls must keep the order of the SELECT
            // list: module, caption, entry, call, code.
            sql.Bind(module, 127), sql.Bind(caption, 127), sql.Bind(entry, 255), sql.Bind(&call),
                sql.Bind(&code);
            // Each Fetch overwrites the bound buffers; push_back copies the texts into the strings
            // of a new TaskRow before the next one.
            while (sql.Fetch())
                rows.push_back({module, caption, entry, call, code});
        }
    return rows;
}

// The administrator, who holds every task, logged on.
void LogOnAdministrator(Session& session) {
    // The stream supplies the same password on two lines. ASSERT_TRUE needs a function returning
    // void, and a failure ends this helper only, not the test that called it.
    std::istringstream password("Пароль-2026\nПароль-2026\n");
    ASSERT_TRUE(session.LogOn("admin", password));
}

TEST(HostTasks, EverySeededTaskNamesAModuleAndAnExportThatAreThere) {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    Session session;
    ASSERT_TRUE(session.Open());
    LogOnAdministrator(session);
    const std::vector<TaskRow> rows = TaskTable(*session.Connection());
    // Without this check an empty table would skip the loop and leave its expectations untested.
    ASSERT_FALSE(rows.empty());
    int mail = 0;
    for (const TaskRow& t : rows) {
        SCOPED_TRACE(Cp1251ToUtf8(t.caption) + " (" + t.module + " " + t.entry + ")");
        EXPECT_FALSE(t.entry.empty());
        EXPECT_TRUE(t.call == MainFrame::kCallPlain || t.call == MainFrame::kCallWithWindow ||
                    t.call == MainFrame::kCallWithCode);
        // A file name, found in the program's folder or its "Res", as the shell loads it.
        EXPECT_EQ(std::string::npos, t.module.find_first_of("\\/:"));
        // The bare name is tried first and the "Res" folder second, so a module present in both is
        // taken from the first.
        HMODULE module = LoadLibrary(t.module.c_str());
        if (!module) module = LoadLibrary(("Res\\" + t.module).c_str());
        // This is an ASSERT because GetProcAddress on the next line needs a loaded module.
        ASSERT_NE(nullptr, module) << orn::module::LastLoadError().GetString();
        EXPECT_NE(nullptr, GetProcAddress(module, t.entry.c_str()));
        FreeLibrary(module);
        // The journal knows the mail module by function code 6.
        if (t.code == 6.0) mail += t.module == "BRENNOX.DLL" && t.entry == "Brennox";
    }
    // The counter rises only for a row with code 6 whose module and entry both match. 0 means the
    // row is absent or names something else, 2 means it is there twice.
    EXPECT_EQ(1, mail);
    // The shell's menu offers every one of them.
    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ(rows.size(), frame->Tasks().size());
    frame->DestroyWindow();
}

TEST(HostTasks, EachCallingFormGetsItsArgumentAndAWrongTaskIsTold) {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    std::filesystem::copy_file(HOST_TASKS_MODULE, inst.dir().native("HostTasks.so"));
    // "Sub" has to exist for "Sub/../HOSTTASKS.DLL" to lead to the copied module. The refusal
    // expected below then comes from the path in the name, not from a file that isn't there.
    std::filesystem::create_directory(inst.dir().native("Sub"));
    Session session;
    ASSERT_TRUE(session.Open());
    LogOnAdministrator(session);
    MarvoSql& sql = *session.Connection();
    struct Case {
        const char* module;
        const char* entry;
        long call;
        double code;
        bool told;          // refused with a message box, nothing called
        const char* result; // LastTaskCall, or the start of the message
    };
    // Codes must differ between the cases, since a task is found again by its code alone. For a
    // refused case the result is the beginning of the message, so the last one can stop before the
    // path, which depends on the build.
    const Case cases[] = {
        {"HOSTTASKS.DLL", "TaskPlain", 0, 90.01, false, "plain"},
        {"HOSTTASKS.DLL", "TaskWithWindow", 1, 90.02, false, "window"},
        {"HOSTTASKS.DLL", "TaskWithCode", 2, 90.03, false, "code 90.03"},
        {"HOSTTASKS.DLL", "TaskWithCode", 2, 1234.5, false, "code 1234.50"},
        {"HOSTTASKS.DLL", "TaskPlain", 3, 90.05, true, "Задача \"Задача 90.05\": неизвестный способ вызова"},
        {"HOSTTASKS.DLL", "NoSuchTask", 0, 90.06, true,
         "В модуле HOSTTASKS.DLL не найдена функция NoSuchTask"},
        {"NOSUCHMODULE.DLL", "TaskPlain", 0, 90.07, true, "Не могу загрузить модуль NOSUCHMODULE.DLL"},
        // The table names a file of the program's folder, never a path.
        {"Sub\\..\\HOSTTASKS.DLL", "TaskPlain", 0, 90.08, true, "Не могу загрузить модуль Sub\\..\\HOSTTASKS.DLL"},
        {"Sub/../HOSTTASKS.DLL", "TaskPlain", 0, 90.09, true, "Не могу загрузить модуль Sub/../HOSTTASKS.DLL"},
        {HOST_TASKS_MODULE, "TaskPlain", 0, 90.10, true, "Не могу загрузить модуль"},
    };
    for (const Case& c : cases) {
        char caption[32];
        // The caption is derived from the code: 90.05 gives "Задача 90.05", the text that the
        // message about an unknown calling form quotes.
        std::snprintf(caption, sizeof caption, "Задача %.2f", c.code);
        sql.SetLangCmd("INSERT INTO DLLFunc(ModuleName, Caption, ModulePath, Value1, FuncCode) VALUES "
                       "(@Module, @Caption, @Entry, @Call, @Code)");
        sql.SetParam("@Module", const_cast<char*>(c.module));
        sql.SetParam("@Caption", caption);
        sql.SetParam("@Entry", const_cast<char*>(c.entry));
        // SetParam gets the addresses of these two, so they are non-const copies that live until
        // ExecProc has run.
        long call = c.call;
        double code = c.code;
        sql.SetParam("@Call", &call);
        sql.SetParam("@Code", &code);
        ASSERT_EQ(1, sql.ExecProc());
    }
    // The frame is opened after the inserts because the loop below looks for the new rows in its
    // task list.
    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    // The test holds its own handle through the whole loop, so the module and its record of the
    // last call stay loaded between tasks, whatever the shell does with its handle.
    HMODULE tasks = LoadLibrary("HostTasks.dll");
    ASSERT_NE(nullptr, tasks);
    auto lastCall = reinterpret_cast<const char* (*)()>(GetProcAddress(tasks, "LastTaskCall"));
    ASSERT_NE(nullptr, lastCall);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The list's size stands for "not found", and the ASSERT after the search stops the test
        // before RunTask could get an index out of range.
        size_t index = frame->Tasks().size();
        for (size_t i = 0; i < frame->Tasks().size(); ++i)
            if (frame->Tasks()[i].code == c.code) index = i;
        ASSERT_LT(index, frame->Tasks().size());
        const size_t boxes = ui.messages().size();
        // Copied into a string, since the next call may change the text behind the returned
        // pointer.
        const std::string before = lastCall();
        frame->RunTask(index);
        if (c.told) {
            ASSERT_EQ(boxes + 1, ui.messages().size());
            // Find returning 0 means that the message starts with the expected text; what follows
            // it is left open.
            EXPECT_EQ(0, ui.messages().back().text.Find(c.result)) << Cp1251ToUtf8(ui.messages().back().text);
            EXPECT_EQ(before, lastCall());
            continue;
        }
        EXPECT_EQ(boxes, ui.messages().size());
        std::string expected = c.result;
        // The frame's address is known only at run time, so the expected text is built here. The
        // cast goes through CWnd* first, because a base class pointer may differ from the
        // MainFrame pointer once both are void*.
        if (expected == "window") {
            char text[64];
            std::snprintf(text, sizeof text, "window %p", static_cast<void*>(static_cast<CWnd*>(frame)));
            expected = text;
        }
        EXPECT_EQ(expected, lastCall());
    }
    // Released only after the last use of lastCall, which points into this module.
    FreeLibrary(tasks);
    frame->DestroyWindow();
}

// The tasks of the modules beside the journal open their windows after the
// logon: the settings dialogs (closed again here) and the dictionaries' frames.
TEST(HostTasks, TheModulesTasksOpenTheirWindowsAfterLogon) {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    Session session;
    ASSERT_TRUE(session.Open());
    test::ScriptFirstLogon(ui);
    ASSERT_TRUE(session.LogOn());
    ASSERT_TRUE(session.Start());
    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    app.m_pMainWnd = frame;
    struct Case {
        const char* task;   // the menu text
        const char* dialog; // the modal dialog it opens, or null
        const char* window; // the child window it opens, or null
    };
    const Case cases[] = {
        {"Параметры почты", "Настройка параметров почты", nullptr},
        {"Параметры криптозащиты", "Параметры криптозащиты", nullptr},
        {"Пользовательские справочники", nullptr, "Записи пользовательских справочников ОРТ"},
        {"Дополнительные параметры", nullptr, "Настройка дополнительных параметров"},
        {"Выписки из банка", nullptr, "Выписки из банка"},
        {"Выписки из банка (просмотр и печать)", nullptr, "Выписки из банка"},
        {"Экспорт выписок в DBF-файл", "Экспорт выписок в DBF-файл", nullptr},
        {"Сообщения из банка", "Список сообщений из банка", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Cp1251ToUtf8(c.task));
        size_t index = frame->Tasks().size();
        for (size_t i = 0; i < frame->Tasks().size(); ++i)
            if (frame->Tasks()[i].caption == c.task) index = i;
        ASSERT_LT(index, frame->Tasks().size());
        int opened = 0;
        // The handler is set before RunTask because the dialog is modal: it has to be answered
        // while that call is still running.
        if (c.dialog)
            ui.onDialog(c.dialog, [&opened](test::Dialog& d) {
                ++opened;
                d.click(IDCANCEL);
            });
        frame->RunTask(index);
        if (c.dialog) {
            EXPECT_EQ(1, opened);
        }
        if (c.window) {
            // The window is the shell's child (through its workspace or not).
            HWND found = nullptr;
            // A walk through the window tree with its own stack, starting at the frame. It reaches
            // windows at any depth and ends as soon as one matches.
            std::vector<HWND> pending{frame->m_hWnd};
            while (!pending.empty() && !found) {
                HWND parent = pending.back();
                pending.pop_back();
                for (HWND w = ::GetWindow(parent, GW_CHILD); w && !found; w = ::GetWindow(w, GW_HWNDNEXT)) {
                    char title[256] = {};
                    ::GetWindowText(w, title, sizeof title);
                    // Only the start of the title has to match, so a window may add more text
                    // after it.
                    if (CString(title).Find(c.window) == 0) found = w;
                    pending.push_back(w);
                }
            }
            // The window is destroyed after the check. Two tasks expect the title "Выписки из
            // банка", and a window left open by the first would satisfy the search for the second.
            ASSERT_NE(nullptr, found);
            ::DestroyWindow(found);
        }
    }
    // No task here should show a message box, so each recorded one becomes a failure that quotes
    // its text.
    for (const auto& m : ui.messages())
        ADD_FAILURE() << Cp1251ToUtf8(m.text);
    // Cleared before the frame is destroyed, so that the application doesn't keep a pointer to a
    // window that is gone.
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

} // namespace
