// The program on the screen for the screen tests: a test installation, the
// first logon and the start-up the program makes, its main window shown by
// the Qt presenter, and the message pump that lets the journal's loaders end.
#pragma once
#include <gtest/gtest.h>
#include <QApplication>

#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "journal/queryview.h"
#include "mainframe.h"
#include "platform/qt/presenter.h"
#include "pluginlib/squery.h"
#include "session.h"
#include "testing/firstlogon.h"
#include "testing/installation.h"
#include "testing/scripted_ui.h"
#include "tests/mainwindow.h"

namespace screentest {

// Handles the waiting messages until the journal's loaders have ended.
inline void PumpAll() {
    test::WaitJournalLoaders();
}

// A payment order of the demo account to sign, of the current officer, with
// its number (N_plt 101): a test adds the parameters it needs and stores it.
inline CLIENT_SQUERY::sQuery DemoOrder() {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = 9;
    q.Err.Status = 16;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.IBAN = IBAN("BY71DEMO30120012345678900933");
    q.AddParam(sInputParam(0, 0, "N_plt", "101"));
    return q;
}

// Ui: the scripted user interface the test answers the program's dialogs with.
template <class Ui> class ProgramOnScreenWith : public ::testing::Test {
protected:
    test::Installation inst;
    Ui ui;
    CWinApp app{"Клиент-банк"};
    orn::qt::Presenter presenter;
    Session session;
    MainFrame* frame = nullptr;

    // The first logon and the start-up, as the program makes them.
    void LogOn() {
        ASSERT_NE(nullptr, QApplication::instance());
        ASSERT_TRUE(session.Open());
        test::ScriptFirstLogon(ui);
        ASSERT_TRUE(session.LogOn());
        ASSERT_TRUE(session.Start());
    }
    // The main window, shown on the screen.
    void OpenMainWindow() {
        frame = MainFrame::Open(nullptr);
        ASSERT_NE(nullptr, frame);
        app.m_pMainWnd = frame;
        presenter.PumpModel();
    }
    // The journal of every query from the task menu, as its user opens it.
    CQueryChildFrame* OpenJournal() { return hosttest::OpenJournalFromMenu(*frame, ui, PumpAll); }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        if (frame) frame->DestroyWindow();
        PumpAll();
    }
};
using ProgramOnScreen = ProgramOnScreenWith<test::ScriptedUi>;

} // namespace screentest
