// The exit check as the user meets it: closing the host with queries that
// wait for processing lists them by type and lets him open their journal
// instead; without such queries the host closes at once.
#include <gtest/gtest.h>

#include <string>

#include "core/ostrevan/globaldata.h"
#include "journal/queryview.h"
#include "mainframe.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"
#include "tools/ulmaris/ulmaris.h"
#include "tools/ulmaris/ulmarisres.h"
#include "testing/firstlogon.h"

namespace {

void Pump() {
    test::WaitJournalLoaders();
}

class ExitCheck : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.Open());
        sql = session.Connection();
        test::ScriptLogon(ui, inst);
        ASSERT_TRUE(session.LogOn());
        ASSERT_TRUE(session.Start());
        main = MainFrame::Open([this] { main = nullptr; });
        ASSERT_NE(nullptr, main);
        app.m_pMainWnd = main;
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        if (main) main->DestroyWindow();
        Pump();
    }
    // Queries of the workstation's user by type and state, numbered from
    // first: the bank's states come with the exchange, put in here as its
    // owner would.
    void Store(long first, long type, long status, int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(1, test::OwnerSql(
                             "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) VALUES (" +
                             std::to_string(first + i) + ", " + std::to_string(type) + ", " +
                             std::to_string(status) + ", " + std::to_string(inst.officer()) +
                             ", '2026-12-01 10:00:00.000')"));
    }
    void CloseHost() {
        main->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        Pump();
    }

    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app{"Клиент-банк"};
    Session session;
    MarvoSql* sql = nullptr;
    MainFrame* main = nullptr;
};

TEST_F(ExitCheck, WaitingQueriesAreListedByTypeAndTheUserMayOpenTheirJournalInstead) {
    Store(1, 9, 30, 2);
    Store(3, 18, 71, 1);
    Store(4, 9, 72, 1);
    Store(5, 9, 16, 1); // not waiting
    CString listed;
    int shown = 0;
    ui.onDialog(IDD_UNPROCESSED, [&](test::Dialog& d) {
        ++shown;
        listed = d.text(IDC_UNPROCESSED_LIST);
        EXPECT_EQ(CString("Проверка"), d.caption());
        EXPECT_EQ(CString("Выход"), d.text(IDCANCEL));
        d.click(shown == 1 ? IDOK : IDCANCEL);
    });
    CloseHost();
    ASSERT_EQ(1, shown);
    EXPECT_EQ(CString("N 9 - Платежное поручение (3);\r\nN 18 - Платежное поручение в валюте (1)."), listed)
        << Cp1251ToUtf8(listed.GetString());
    // The host stays, with the journal of the waiting queries open.
    ASSERT_NE(nullptr, main);
    CMDIChildWnd* journal = main->MDIGetActive();
    ASSERT_NE(nullptr, journal);
    CString title;
    journal->GetWindowText(title);
    EXPECT_NE(-1, title.Find("ожидающие обработки")) << Cp1251ToUtf8(title.GetString());
    // Asked again, the user leaves: the host closes.
    CloseHost();
    EXPECT_EQ(2, shown);
    EXPECT_EQ(nullptr, main);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ExitCheck, WithoutWaitingQueriesTheHostClosesAtOnce) {
    Store(1, 9, 16, 1);
    CloseHost(); // a dialog would fail the test: none is expected
    EXPECT_EQ(nullptr, main);
}

TEST_F(ExitCheck, AnUpgradesCloseIsNotHeldUp) {
    Store(1, 9, 30, 1);
    GetGlobalData()->CloseCode = 42;
    CloseHost();
    GetGlobalData()->CloseCode = 0;
    EXPECT_EQ(nullptr, main);
}

// The states the caller names, and the leaving button's text by the mode.
TEST_F(ExitCheck, TheCallersStatesAreLookedForAndModeZeroOffersToGoOn) {
    Store(1, 9, 30, 1);
    Store(2, 18, 71, 2);
    HMODULE module = LoadLibrary("Ulmaris.dll");
    ASSERT_NE(nullptr, module);
    auto check = reinterpret_cast<PFN_CheckUnprocessedDocs>(GetProcAddress(module, "CheckUnprocessedDocs"));
    ASSERT_NE(nullptr, check);
    CString listed, button;
    ui.onDialog(IDD_UNPROCESSED, [&](test::Dialog& d) {
        listed = d.text(IDC_UNPROCESSED_LIST);
        button = d.text(IDCANCEL);
        d.click(IDCANCEL);
    });
    sModuleWindow window;
    EXPECT_EQ(2, check(0, &window, "71,"));
    EXPECT_EQ(CString("N 18 - Платежное поручение в валюте (2)."), listed)
        << Cp1251ToUtf8(listed.GetString());
    EXPECT_EQ(CString("Продолжить"), button);
    EXPECT_EQ(nullptr, window.hWnd);
    // No query in the states named: no dialog.
    EXPECT_EQ(2, check(1, &window, "72,"));
    FreeLibrary(module);
}

} // namespace
