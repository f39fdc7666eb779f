// The statements as the demo installation offers them: the journal of all
// queries lists the statement requests among its types, and a statement
// without a plug-in is typed into the journal's parameter form and stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "journal/childframe.h"
#include "journal/querydoc.h"
#include "journal/queryview.h"
#include "journal/resource.h"
#include "mainframe.h"
#include "resource.h"
#include "session.h"
#include "testing/installation.h"
#include "testing/journal/journal.h"
#include "testing/scripted_ui.h"
#include "testing/firstlogon.h"
#include "tests/mainwindow.h"

// A namespace of its own: the session tests build as one unit.
namespace host_statements {

void Pump() {
    hosttest::PumpLoaders();
}

CListCtrl* TypeList(test::Dialog& d) {
    return static_cast<CListCtrl*>(CWnd::FromHandle(d.item(1012)));
}

// The item of that text chosen, as a click on it chooses it.
void Choose(test::Dialog& d, const CString& text) {
    CListCtrl* list = TypeList(d);
    bool found = false;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        const bool it = list->GetItemText(i, 0) == text;
        found |= it;
        list->SetItemState(i, it ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
    EXPECT_TRUE(found) << text.GetString();
}

TEST(HostStatements, TheJournalOffersTheStatementRequestsAndTheirForms) {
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
    CQueryChildFrame* journal = hosttest::OpenJournalFromMenu(*frame, ui, Pump);
    ASSERT_NE(nullptr, journal);

    // The type list holds the requests of the plug-ins and the statements the
    // journal's own form serves.
    std::vector<CString> items;
    const char* const wanted[] = {"3 - Выписка по рублевому счету за день",
                                  "4 - Выписка по рублевому счету за период",
                                  "5 - Выписка по валютному счету за день",
                                  "6 - Выписка по валютному счету за период",
                                  "80 - Текущая выписка по рублевому счету за период",
                                  "81 - Итоговая выписка по рублевому счету за день",
                                  "82 - Текущая выписка по мультивалютному счету за период",
                                  "83 - Итоговая выписка по мультивалютному счету за день",
                                  "400 - Запрос выписки",
                                  "600 - Запрос выписки",
                                  "601 - Запрос выписки",
                                  "800 - Документы полученные из картотеки",
                                  "900 - Запрос состояния картотеки"};
    // A period statement of the demo's rouble account through the parameter form.
    ui.onDialog("Добавление нового запроса", [&](test::Dialog& d) {
        for (int i = 0; i < TypeList(d)->GetItemCount(); ++i)
            items.push_back(TypeList(d)->GetItemText(i, 0));
        Choose(d, "4 - Выписка по рублевому счету за период");
        EXPECT_TRUE(d.isEnabled(IDOK));
        d.click(IDOK);
    });
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) {
        EXPECT_EQ(CString("Выписка по рублевому счету за период - добавление"), d.caption());
        d.keys("01032026");
        d.press(VK_TAB);
        d.keys("05032026");
        d.click(IDOK);
    });
    journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    Pump();
    for (const char* w : wanted)
        EXPECT_NE(items.end(), std::find(items.begin(), items.end(), CString(w))) << w;
    const test::StoredQuery made = test::lastQuery();
    EXPECT_EQ(4, made.type());
    EXPECT_EQ("01.03.2026", made.param("Date1"));
    EXPECT_EQ("05.03.2026", made.param("Date2"));
    // A day statement asks for its one date.
    ui.onDialog("Добавление нового запроса", [&](test::Dialog& d) {
        Choose(d, "3 - Выписка по рублевому счету за день");
        d.click(IDOK);
    });
    ui.onDialog(IDD_PARAM_FORM, [](test::Dialog& d) {
        EXPECT_EQ(CString("Выписка по рублевому счету за день - добавление"), d.caption());
        d.keys("02032026");
        d.click(IDOK);
    });
    journal->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    Pump();
    const test::StoredQuery day = test::lastQuery();
    EXPECT_EQ(3, day.type());
    EXPECT_EQ("02.03.2026", day.param("Date"));
    for (const auto& m : ui.messages())
        ADD_FAILURE() << m.text.GetString();

    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    Pump();
}

} // namespace host_statements
