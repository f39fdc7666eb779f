// The world of a maintenance tool's test: the installation's database as the
// main connection, its user the administrator, the host's main window, and
// the tool's module loaded by name. The tool may close the window itself.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/module.h"
#include "pluginlib/passport.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace test {

struct AdminHost : ::testing::Test {
    Installation inst;
    ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    CMDIFrameWnd* main = nullptr;
    HWND mainWindow = nullptr;
    HMODULE module = nullptr;

    // The module file the test opens ("Aldervane.dll").
    void Open(const char* moduleFile) {
        MainConnection = &database(inst);
        // The connection's user is the administrator (officer 1 holds the
        // role), but on a plain user's installation, where he stays himself.
        if (!inst.plainUser()) {
            const std::string user = MarvoSql::GetMainUserName();
            Exec("DELETE FROM OrnLogins WHERE LoginName = '" + user + "'");
            ASSERT_EQ(1, Exec("INSERT INTO OrnLogins(LoginName, Officer) VALUES ('" + user + "', 1)"));
        }
        LoadPassport(GetPassport(), MainConnection);
        GetGlobalData()->CurrOfficer = inst.officer();
        GetGlobalData()->CloseCode = 0;
        main = new CMDIFrameWnd;
        ASSERT_TRUE(
            main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
        app.m_pMainWnd = main;
        mainWindow = main->GetSafeHwnd();
        module = LoadLibrary(moduleFile);
        ASSERT_NE(nullptr, module);
    }
    template <class F> F Entry(const char* name) { return reinterpret_cast<F>(GetProcAddress(module, name)); }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        if (::IsWindow(mainWindow)) main->DestroyWindow(); // a hand-over closes it, and it is gone
        if (module) FreeLibrary(module);
        MainConnection = nullptr;
        GetGlobalData()->CloseCode = 0;
    }
    long Exec(const std::string& sql) {
        MainConnection->SetLangCmd(sql.c_str());
        return MainConnection->ExecProc();
    }
    long Count(const char* sql) { return CountRows(sql); }
};

} // namespace test
