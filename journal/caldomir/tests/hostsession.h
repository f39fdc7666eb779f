// The host shell as its user starts it, for the tests of the browser and of
// the journals it opens: a fresh installation, the logon of "admin" (his
// first: the new password twice), the start-up after logon and the main
// window with its task menu; the task menu's entries run as their items do.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "mainframe.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/codepage.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "testing/firstlogon.h"

namespace hosttest {

inline long Exec(MarvoSql& sql, const std::string& text) {
    sql.SetLangCmd(text.c_str());
    return sql.ExecProc();
}

// The first item at or below from whose text begins with text.
inline HTREEITEM Find(CTreeCtrl& tree, HTREEITEM from, const std::string& text) {
    for (HTREEITEM i = from; i; i = tree.GetNextSiblingItem(i)) {
        if (std::string(tree.GetItemText(i).GetString()).rfind(text, 0) == 0) return i;
        if (HTREEITEM found = Find(tree, tree.GetChildItem(i), text)) return found;
    }
    return nullptr;
}

class HostSession : public ::testing::Test {
protected:
    // program: the host program's name as its application object gives it (none: the test's own).
    void StartHost(const char* program = nullptr) {
        if (program) app.m_pszExeName = program;
        ASSERT_TRUE(session.Open());
        sql = session.Connection();
        test::ScriptLogon(ui, inst);
        ASSERT_TRUE(session.LogOn());
        ASSERT_TRUE(session.Start());
        main = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, main);
        app.m_pMainWnd = main;
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        Pump();
    }
    // Delivers what waits, until the windows' loaders are done.
    virtual void Pump() = 0;
    // Runs the task of the menu with the caption; the active child window after it.
    CMDIChildWnd* RunTask(const char* caption) {
        for (size_t i = 0; i < main->Tasks().size(); ++i)
            if (main->Tasks()[i].caption == caption) {
                main->SendMessage(WM_COMMAND, ID_TASK_FIRST + static_cast<UINT>(i), 0);
                Pump();
                return main->MDIGetActive();
            }
        ADD_FAILURE() << "no task " << Cp1251ToUtf8(caption);
        return nullptr;
    }
    // The browser's tree once its refresh is done.
    CTreeCtrl& TreeOf(CFrameWnd* frame) {
        auto* base = dynamic_cast<CBaseChildFrame*>(frame);
        EXPECT_NE(nullptr, base);
        test::Dialog(frame->GetSafeHwnd()).pumpUntil([&] { return base->GetStatusText() == "Готово!"; });
        HWND view = ::GetDlgItem(frame->GetSafeHwnd(), AFX_IDW_PANE_FIRST);
        return *static_cast<CTreeCtrl*>(CWnd::FromHandle(::GetDlgItem(view, 1001)));
    }

    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    Session session;
    MarvoSql* sql = nullptr;
    MainFrame* main = nullptr;
};

} // namespace hosttest
