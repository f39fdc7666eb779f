// What the budget directories' user tests share: the host started and logged
// on, its task menu, the grid of a directory window and the database.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mainframe.h"
#include "platform/grid/gridwnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/quintarel/basegridview.h"
#include "platform/win/codepage.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "testing/firstlogon.h"

namespace budget_test {

// Gives each test a logged-on host with its main window open, and helpers to drive it as a user
// would. RunTask opens a directory and waits for its list; Cell and Command then read and operate
// that frame, while Column reads the database directly for comparison. Members are destroyed in
// reverse order, so the session goes before the installation it was declared after.
class HostSession : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Open());
        // The answers must be scripted before LogOn, which would otherwise meet its dialogs
        // without them.
        test::ScriptFirstLogon(ui);
        ASSERT_TRUE(session.LogOn());
        ASSERT_TRUE(session.Start());
        main = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, main);
        app.m_pMainWnd = main;
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        // TearDown also runs after a failed assertion in SetUp, when main can still be null.
        if (main) main->DestroyWindow();
    }
    // Runs the task of the menu by its caption; the directory window it
    // opened, once its list is read.
    CBaseChildFrame* RunTask(const char* caption, const char* loaded) {
        // The command id follows the position in the list: the third task is ID_TASK_FIRST + 2.
        // The first matching caption wins.
        for (size_t i = 0; i < main->Tasks().size(); ++i)
            if (main->Tasks()[i].caption == caption) {
                main->SendMessage(WM_COMMAND, ID_TASK_FIRST + static_cast<UINT>(i), 0);
                auto* frame = dynamic_cast<CBaseChildFrame*>(main->MDIGetActive());
                // When the active window is not a CBaseChildFrame nothing is waited for and null
                // is returned, so callers should assert the result.
                if (frame) WaitFor(frame, loaded);
                return frame;
            }
        ADD_FAILURE() << "no task " << Cp1251ToUtf8(caption);
        return nullptr;
    }
    // Pumps until the frame's status reads the text and its view waits no more.
    static void WaitFor(CBaseChildFrame* frame, const char* status) {
        test::Dialog(frame->GetSafeHwnd()).pumpUntil([&] {
            auto* view = dynamic_cast<CBaseGridView*>(frame->GetActiveView());
            // The status must equal the text exactly, record count included, so the caller has to
            // know how many rows to expect.
            return frame->GetStatusText() == status && view && !view->IsWaiting();
        });
    }
    static CGXGridView& Grid(CBaseChildFrame* frame) {
        return *dynamic_cast<CGXGridView*>(frame->GetActiveView());
    }
    static CString Cell(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
        CGXStyle style;
        // Asks the grid for the cell's style, so the text includes what its overrides supply.
        grid.GetStyleRowCol(row, col, style);
        return style.GetValue();
    }
    static void Command(CBaseChildFrame* frame, UINT id) {
        frame->GetActiveView()->SendMessage(WM_COMMAND, id, 0);
    }
    // Returns the first column of each row as text; a failed Send gives an empty list, the same as
    // no rows.
    std::vector<std::string> Column(const std::string& text) {
        MarvoSql& sql = *session.Connection();
        std::vector<std::string> values;
        char value[512] = {};
        sql.SetLangCmd(text.c_str());
        if (sql.Send())
            while (sql.Exec()) {
                // Results other than rows are passed over.
                if (sql.ResType != CS_ROW_RESULT) continue;
                sql.Flush();
                // Bound once per result; each Fetch overwrites the buffer, and push_back copies it
                // in time.
                sql.Bind(value, 500);
                while (sql.Fetch())
                    values.push_back(value);
            }
        return values;
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text) + "\n";
        return all;
    }

    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    Session session;
    MainFrame* main = nullptr;
};

} // namespace budget_test
