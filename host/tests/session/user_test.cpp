// The shell as a user meets it: the logon, the task menu, and the journal of
// letters with a few hundred stored queries, filtered, sorted, a letter
// typed into its form, one copied and one deleted, the journal following.
#include <gtest/gtest.h>

#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "journal/childframe.h"
#include "journal/querydoc.h"
#include "journal/queryview.h"
#include "journal/resource.h"
#include "mainframe.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"
#include "testing/firstlogon.h"
#include "tests/mainwindow.h"

namespace {

// The loaders ended, then what they left waiting.
void Pump() {
    hosttest::PumpLoaders();
    hosttest::DispatchWaiting();
}

long ExecSql(MarvoSql& sql, const std::string& text) {
    sql.SetLangCmd(text.c_str());
    return sql.ExecProc();
}

std::string Cell(CQueryView* view, ROWCOL row, long kind) {
    for (ROWCOL c = 1; c <= view->GetColCount(); ++c)
        if (view->GetColumnID(c) == kind) {
            CGXStyle style;
            char buffer[1024] = {};
            return view->GetString(row, c, buffer, style);
        }
    return {};
}

ROWCOL Column(CQueryView* view, long kind) {
    for (ROWCOL c = 1; c <= view->GetColCount(); ++c)
        if (view->GetColumnID(c) == kind) return c;
    return 0;
}

TEST(HostSession, AUserLogsOnAndWorksInTheJournalOfLetters) {
    test::Installation inst;
    test::ScriptedUi ui;
    CWinApp app("Клиент-банк");
    Session session;
    ASSERT_TRUE(session.Open());
    MarvoSql& sql = *session.Connection();
    // Three hundred letters: subjects "Письмо 1".."Письмо 300", every third one ready to send.
    ASSERT_EQ(1, ExecSql(sql, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                           "INSERT INTO OrnQuery(ID, QueryType, Status, Officer, DateTimeIn) SELECT i, 201, "
                           "CASE WHEN i % 3 = 0 THEN 17 ELSE 16 END, 1, strftime('%Y-%m-%d %H:%M:%f', 'now', "
                           "'localtime') FROM n"));
    ASSERT_EQ(1,
              ExecSql(sql, "INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) SELECT ID, 1, "
                        "'Subject', 'Письмо ' || ID FROM OrnQuery"));

    // The first logon: the demo user chooses the password.
    test::ScriptFirstLogon(ui);
    ASSERT_TRUE(session.LogOn());
    ASSERT_TRUE(session.Start());
    EXPECT_EQ(1, session.Officer());
    // The start-up filled the process records and the dictionaries the forms read.
    EXPECT_EQ(795, GetPassport()->MFO);
    EXPECT_EQ(795, GetGlobalData()->MFO);
    EXPECT_STREQ("BYN", CCurrencyDictionary::GetISO(933));
    EXPECT_NE(nullptr, CBankDict::GetAnalytic(795L));

    MainFrame* frame = MainFrame::Open(nullptr);
    ASSERT_NE(nullptr, frame);
    app.m_pMainWnd = frame;
    const size_t task = hosttest::TaskOf(*frame, "Raventhal");
    ASSERT_LT(task, frame->Tasks().size());

    // The task asks for the type (the letters, among the types without an account) and the period.
    ui.onDialog(IDD_TYPE_SELECT, [](test::Dialog& d) {
        auto* list = dynamic_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_TYPE_LIST)));
        ASSERT_NE(nullptr, list);
        for (int i = 0; i < list->GetItemCount(); ++i)
            list->SetItemState(i, list->GetItemText(i, 0) == "Письмо в банк" ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                               LVIS_SELECTED | LVIS_FOCUSED);
        d.click(IDOK);
    });
    ui.onDialog(IDD_PERIOD, [](test::Dialog& d) { d.click(IDOK); });
    frame->SendMessage(WM_COMMAND, ID_TASK_FIRST + static_cast<UINT>(task), 0);
    Pump();
    auto* journal = dynamic_cast<CQueryChildFrame*>(frame->MDIGetActive());
    ASSERT_NE(nullptr, journal);
    CQueryDocument* doc = journal->m_pDocument;
    CQueryView* view = doc->m_pView;
    ASSERT_EQ(300u, view->GetRowCount());

    // The filter: only the queries ready to send.
    ui.onDialog("Фильтр", [](test::Dialog& d) {
        d.choose(IDC_F_STATE, " 17 - Готов к отправке");
        d.click(IDOK);
    });
    journal->SendMessage(WM_COMMAND, ID_Q_FILTER, 0);
    Pump();
    EXPECT_EQ(100u, view->GetRowCount());
    ui.onDialog("Фильтр", [](test::Dialog& d) {
        d.choose(IDC_F_STATE, " --- нет --- ");
        d.click(IDOK);
    });
    journal->SendMessage(WM_COMMAND, ID_Q_FILTER, 0);
    Pump();
    ASSERT_EQ(300u, view->GetRowCount());

    // Sorted by the state, then by the subject.
    view->OnLButtonClickedRowCol(0, Column(view, 9), 0, CPoint());
    view->OnLButtonClickedRowCol(0, Column(view, 11), 0, CPoint());
    EXPECT_EQ("Подготовлен", Cell(view, 1, 9));
    EXPECT_EQ("Письмо 1", Cell(view, 1, 11));
    EXPECT_EQ("Письмо 10", Cell(view, 2, 11));
    EXPECT_EQ("Готов к отправке", Cell(view, 300, 9));

    // A new letter typed into its form.
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) {
        d.keys("Новое письмо");
        d.press(VK_TAB);
        d.keys("Текст");
        d.press(VK_TAB);
        d.click(IDOK);
    });
    journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    Pump();
    EXPECT_EQ(301u, view->GetRowCount());
    const test::StoredQuery made = test::lastQuery();
    EXPECT_EQ("Новое письмо", made.param("Subject"));
    EXPECT_EQ(1, made.officer());

    // A copy of the first letter, then that letter deleted.
    auto rowOf = [&](const char* subject) {
        for (ROWCOL r = 1; r <= view->GetRowCount(); ++r)
            if (Cell(view, r, 11) == subject) return r;
        return ROWCOL{0};
    };
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) { d.click(IDOK); });
    ASSERT_NE(0u, rowOf("Письмо 1"));
    view->SetCurrentCell(rowOf("Письмо 1"), 1);
    journal->SendMessage(WM_COMMAND, ID_Q_COPY, 0);
    Pump();
    EXPECT_EQ(302u, view->GetRowCount());
    EXPECT_EQ("Письмо 1", test::lastQuery().param("Subject"));
    EXPECT_EQ("1", test::lastQuery().param("_CopyID"));
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    view->SetCurrentCell(rowOf("Письмо 1"), 1);
    journal->SendMessage(WM_COMMAND, ID_Q_DEL, 0);
    Pump();
    EXPECT_EQ(301u, view->GetRowCount());
    EXPECT_FALSE(test::StoredQuery(1).exists());

    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    Pump();
}

} // namespace
