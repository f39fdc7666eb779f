// The register of documents as a user opens it from the host's task menu:
// the period dialog first, then the window lists the stored currency orders
// of the period and the states chosen, sorts them by title clicks, keeps the
// sort over a reload from F7's period dialog; a failed list is said once,
// from the window.
#include <string>

#include "core/ostrevan/globaldata.h"
#include "plugins/requests/tests/budgetflow.h"
#include "platform/grid/gridinput.h"
#include "reestr.h"

namespace belvorant_test {

using budget_test::HostSession;

const char* const kRegister = "Реестр документов";
constexpr int kPeriodDialog = 129;

class ReestrFlow : public HostSession {
protected:
    long Store(long type, long state, std::vector<std::pair<const char*, const char*>> params,
               const char* created) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = type;
        q.Err.Status = state;
        q.Officer = GetGlobalData()->CurrOfficer;
        q.Account = Account(3012, 12345678, 9); // the demo client's first account
        for (auto& [name, value] : params)
            q.AddParam(sInputParam(0, 0, name, value));
        EXPECT_EQ(1, q.Insert(nullptr, 1));
        Column("UPDATE OrnQuery SET DateTimeIn = '" + std::string(created) +
               "' WHERE ID = " + std::to_string(q.ID));
        return q.ID;
    }
    // "YYYY-MM-DD hh:mm:ss.000" of a day of the current month.
    static std::string ThisMonth(int day, const char* time) {
        const Date today;
        char text[40];
        std::snprintf(text, sizeof text, "%04ld-%02d-%02d %s.000", today.GetYear(), today.GetMonth(), day,
                      time);
        return text;
    }
    // The period dialog as the user fills it: the type, and the states
    // ticked in the list (none: the single-state choice, all states).
    void OnPeriod(const char* type, std::vector<long> ticked) {
        ui.onDialog(kPeriodDialog, [type, ticked](test::Dialog& d) {
            d.choose(1022, type);
            if (!ticked.empty()) {
                d.click(1018);
                auto* states = static_cast<CCheckListBox*>(CWnd::FromHandlePermanent(d.item(1019)));
                ASSERT_NE(nullptr, states);
                for (int i = 0; i < states->GetCount(); ++i) {
                    const long code = std::atol(CString(ItemText(*states, i)).GetString());
                    states->SetCheck(i, std::find(ticked.begin(), ticked.end(), code) != ticked.end());
                }
            }
            d.click(IDOK);
        });
    }
    static CString ItemText(CListBox& list, int i) {
        CString text;
        list.GetText(i, text);
        return text;
    }
    static std::vector<std::string> Col(CGXGridCore& grid, ROWCOL col) {
        std::vector<std::string> cells;
        for (ROWCOL r = 2; r <= grid.GetRowCount(); ++r)
            cells.push_back(Cell(grid, r, col).GetString());
        return cells;
    }
    CReestrDoc* Doc(CBaseChildFrame* frame) { return static_cast<CReestrDoc*>(frame->GetActiveDocument()); }
};

TEST_F(ReestrFlow, TheCurrencyOrdersOfTheMonthAreListedSortedAndKeptSortedOverAReload) {
    const long a = Store(18, 16,
                         {{"Date", "01.12.2026"},
                          {"Number", "3"},
                          {"Receiver", "Бета"},
                          {"AccRec", "DE01"},
                          {"005", "200.00"},
                          {"026", "840"},
                          {"BankCode", "DEUTDEFF"}},
                         ThisMonth(1, "10:00:00").c_str());
    const long b = Store(18, 17, {{"Number", "1"}, {"Receiver", "Альфа"}, {"005", "300.00"}},
                         ThisMonth(1, "09:00:00").c_str());
    Store(18, 6, {{"Number", "2"}, {"Receiver", "Альфа"}, {"005", "50.00"}},
          ThisMonth(1, "08:00:00").c_str());
    Store(18, 16, {{"Number", "4"}, {"Receiver", "Гамма"}}, "2001-01-01 10:00:00.000");
    Store(9, 16, {{"N_plt", "5"}}, ThisMonth(1, "11:00:00").c_str());
    const long c = Store(18, 17, {{"Number", "6"}, {"Receiver", "Альфа"}, {"005", "100.00"}},
                         ThisMonth(1, "12:00:00").c_str());
    Column("INSERT INTO OrnQueryAnswer(QueryID, NumLine, OutputParam) VALUES (" + std::to_string(a) +
           ", 1, 'BankRef=REF=1')");

    OnPeriod("18 - Платежное поручение в валюте", {16, 17});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    EXPECT_EQ("", Messages());

    sPeriodSel month;
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(CString("Реестр документов (тип 18) ") + ReestrPeriodTextLower(month.From, month.To), title);
    EXPECT_EQ(0, title.Find("Реестр документов (тип 18) за период c 01."));

    CGXGridView& grid = Grid(frame);
    ASSERT_EQ(10u, grid.GetColCount());
    // The groups over their columns in the first title row, the captions below.
    EXPECT_EQ(CString("Дата создания запроса"), Cell(grid, 0, 1));
    EXPECT_EQ(CString("Бенефициар"), Cell(grid, 0, 5));
    EXPECT_EQ(CString("Банк получателя"), Cell(grid, 1, 5));
    EXPECT_EQ(CString("Сумма и валюта поручения"), Cell(grid, 0, 8));
    EXPECT_EQ(CString("Сумма"), Cell(grid, 1, 8));
    // The states 16 and 17 of the month, by ID; an empty bank name takes "BankCode".
    ASSERT_EQ(4u, grid.GetRowCount());
    EXPECT_EQ((std::vector<std::string>{"3", "1", "6"}), Col(grid, 4));
    EXPECT_EQ((std::vector<std::string>{"DEUTDEFF", "", ""}), Col(grid, 5));
    EXPECT_EQ((std::vector<std::string>{"Новый", "Подписан", "Подписан"}), Col(grid, 10));
    EXPECT_EQ(ThisMonth(1, "10:00:00").substr(8, 2) + "." + ThisMonth(1, "").substr(5, 2) + "." +
                  ThisMonth(1, "").substr(0, 4) + " 10:00:00",
              Col(grid, 1)[0]);
    // The bank's answer lines came with the query.
    CString ref;
    Doc(frame)->m_shown[0]->GetParam("BankRef", ref);
    EXPECT_EQ(CString("REF=1"), ref);
    EXPECT_EQ(a, Doc(frame)->m_shown[0]->ID);

    // The receiver's title, then the number's: the number breaks the tie.
    gx::input::Click(grid, 0, 6);
    gx::input::Click(grid, 0, 4);
    EXPECT_EQ((std::vector<std::string>{"Альфа", "Альфа", "Бета"}), Col(grid, 6));
    EXPECT_EQ((std::vector<std::string>{"1", "6", "3"}), Col(grid, 4));
    EXPECT_EQ(b, Doc(frame)->m_shown[0]->ID);
    EXPECT_EQ(c, Doc(frame)->m_shown[1]->ID);
    // The number's title again changes nothing.
    gx::input::Click(grid, 0, 4);
    EXPECT_EQ((std::vector<std::string>{"1", "6", "3"}), Col(grid, 4));

    // A click into the rows keeps the chain; F7's period dialog reloads in that order.
    gx::input::Click(grid, 2, 2);
    OnPeriod("18 - Платежное поручение в валюте", {16, 17});
    Command(frame, 32772);
    WaitFor(frame, "Готово!");
    EXPECT_EQ((std::vector<std::string>{"1", "6", "3"}), Col(grid, 4));
    // Every load of the window sends the task code of its menu row.
    EXPECT_EQ(19.01, Doc(frame)->m_task);
    EXPECT_EQ("", Messages());
}

TEST_F(ReestrFlow, CancellingThePeriodDialogOpensNoWindow) {
    ui.onDialog(kPeriodDialog, [](test::Dialog& d) { d.click(IDCANCEL); });
    for (size_t i = 0; i < main->Tasks().size(); ++i)
        if (main->Tasks()[i].caption == kRegister) main->SendMessage(WM_COMMAND, ID_TASK_FIRST + i, 0);
    EXPECT_EQ(nullptr, main->MDIGetActive());
}

TEST_F(ReestrFlow, ATypeMustBeChosenBeforeTheRegisterOpens) {
    bool refused = false;
    ui.onDialog(kPeriodDialog, [&](test::Dialog& d) {
        d.click(IDOK);
        refused = !d.ended();
        d.click(IDCANCEL);
    });
    ui.answer(IDOK);
    for (size_t i = 0; i < main->Tasks().size(); ++i)
        if (main->Tasks()[i].caption == kRegister) main->SendMessage(WM_COMMAND, ID_TASK_FIRST + i, 0);
    EXPECT_TRUE(refused);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Необходимо выбрать тип документов для создания реестра."), ui.messages()[0].text);
    EXPECT_EQ(nullptr, main->MDIGetActive());
}

// The list the procedure could not give is said once, by the window on its
// own thread, and the window stays open with nothing listed.
TEST_F(ReestrFlow, AListTheDatabaseRefusesIsReportedByTheWindow) {
    Store(18, 16, {{"Number", "1"}}, ThisMonth(1, "10:00:00").c_str());
    Column("INSERT INTO TaskRightsDenied(Task) VALUES (19.01)");
    ui.answer(IDOK);
    OnPeriod("18 - Платежное поручение в валюте", {});
    CBaseChildFrame* frame = RunTask(kRegister, "Готово!");
    ASSERT_NE(nullptr, frame);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(1u, Grid(frame).GetRowCount());
    EXPECT_FALSE(Doc(frame)->IsBusy());
}

} // namespace belvorant_test
