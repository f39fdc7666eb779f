// The filter sheet "Фильтр" as the user meets it: the service page offers
// the types, accounts, officers and state names to choose from, refuses an
// end date before its start, and reloads only for what the load selects.
#include <algorithm>
#include <functional>

#include "../resource.h"
#include "controls/plovent/dictcombo.h"
#include "journal_window_fixture.h"

namespace jt {
namespace {

using FrameOpener = CFrameWnd* (*)(CWnd*, BOOL);

class FilterSheet : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        // The sheet's own dictionary of states, in place of the seeded one.
        Exec("DELETE FROM AnalyticCodes WHERE AnalyticType = 550");
        ASSERT_EQ(1, Exec("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, AnalyticName) VALUES "
                          "(0, 550, 16, 'Подготовлен'), (0, 550, 17, 'Готов к отправке')"));
    }
    // Runs the filter command; the handler acts on the sheet's first page.
    void Filter(std::function<void(test::Dialog&)> user) {
        ui.onDialog("Фильтр", user);
        frame->SendMessage(WM_COMMAND, ID_Q_FILTER, 0);
        WaitLoaded();
    }
    static std::vector<std::string> Items(test::Dialog& d, int id) {
        std::vector<std::string> out;
        auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(d.item(id)));
        for (int i = 0; i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            out.push_back(text.GetString());
        }
        return out;
    }
    static bool Offers(const std::vector<std::string>& items, const std::string& item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    }
};

TEST_F(FilterSheet, TheServicePageOffersNamesAndReloadsOnlyForWhatTheLoadSelects) {
    Store(201, {{"Subject", "черновик"}}, 16);
    Store(201, {{"Subject", "готов"}}, 17);
    Open(201);
    // Stored after the load: only a new database read shows it.
    Store(201, {{"Subject", "поздний"}}, 17);
    CString type;
    type.Format(" 201 - %s", doc()->m_QueryType.Name);
    const long officer = doc()->m_FilterOfficer;
    Filter([&](test::Dialog& d) {
        const auto types = Items(d, IDC_F_TYPE);
        ASSERT_FALSE(types.empty());
        EXPECT_EQ(" --- нет --- ", types[0]);
        EXPECT_TRUE(Offers(types, type.GetString()));
        // A journal of one type without account flags lists no account.
        EXPECT_EQ((std::vector<std::string>{" --- нет --- "}), Items(d, IDC_F_ACCOUNT));
        const auto officers = Items(d, IDC_F_OFFICER);
        ASSERT_FALSE(officers.empty());
        EXPECT_EQ("  --- все ---", officers[0]);
        EXPECT_TRUE(Offers(officers, " 1 - Администратор"));
        EXPECT_EQ((std::vector<std::string>{" --- нет --- ", " 16 - Подготовлен", " 17 - Готов к отправке"}),
                  Items(d, IDC_F_STATE));
        EXPECT_EQ(CString(" --- нет --- "), d.text(IDC_F_STATE));
        d.choose(IDC_F_STATE, " 17 - Готов к отправке");
        d.choose(IDC_F_TYPE, type);
        d.click(IDOK);
    });
    EXPECT_EQ(17, doc()->m_FilterState);
    EXPECT_EQ(201, doc()->m_FilterType);
    EXPECT_EQ((std::vector<std::string>{"готов"}), Column(11));
    // The sheet opens on the record's choices; none of them again shows both loaded rows.
    Filter([&](test::Dialog& d) {
        EXPECT_EQ(CString(" 17 - Готов к отправке"), d.text(IDC_F_STATE));
        EXPECT_EQ(type, d.text(IDC_F_TYPE));
        d.choose(IDC_F_STATE, " --- нет --- ");
        d.choose(IDC_F_TYPE, " --- нет --- ");
        d.click(IDOK);
    });
    EXPECT_EQ(-5, doc()->m_FilterState);
    EXPECT_EQ(2u, view()->GetRowCount());
    // Another officer is a matter of the load: the database is read again.
    Filter([&](test::Dialog& d) {
        d.choose(IDC_F_OFFICER, officer == 0 ? " 1 - Администратор" : "  --- все ---");
        d.click(IDOK);
    });
    EXPECT_EQ(officer == 0 ? 1 : 0, doc()->m_LoadOfficer);
    EXPECT_EQ(3u, view()->GetRowCount());
}

TEST_F(FilterSheet, AQueryIdReloadsAndANonNumberKeepsThePageOpen) {
    const long wanted = Store(201, {{"Subject", "нужный"}});
    Store(201, {{"Subject", "другой"}});
    Open(201);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // A new placement period is read from the database.
    Filter([&](test::Dialog& d) {
        d.retype(IDC_F_DATEIN1, "01012020");
        d.click(IDOK);
    });
    EXPECT_EQ(Date(1, 1, 2020), doc()->m_DateFrom);
    Filter([&](test::Dialog& d) {
        d.retype(IDC_F_ID, "12a");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.retype(IDC_F_ID, std::to_string(wanted).c_str());
        d.click(IDOK);
    });
    EXPECT_EQ(1u, ui.messages().size());
    EXPECT_EQ(wanted, doc()->m_LoadQueryID);
    EXPECT_EQ((std::vector<std::string>{"нужный"}), Column(11));
}

TEST_F(FilterSheet, AnEndDateBeforeItsStartIsRefusedAndKeepsTheFocus) {
    Open(201);
    // A date field taken into focus has its caret at the start, its date whole.
    doc()->m_SendFrom = Date(5, 3, 2026);
    Filter([&](test::Dialog& d) {
        d.focus(IDC_F_DATESEND1);
        d.pump();
        DWORD from = 0, to = 0;
        ::SendMessage(d.item(IDC_F_DATESEND1), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                      reinterpret_cast<LPARAM>(&to));
        EXPECT_EQ(0u, from);
        EXPECT_EQ(0u, to);
        EXPECT_EQ(CString("05.03.2026"), d.text(IDC_F_DATESEND1));
        d.click(IDCANCEL);
    });
    doc()->m_SendFrom = Date(0L);
    struct Case {
        int from, to;
        const char *start, *end;
        bool refused;
    } cases[] = {
        {IDC_F_DATEIN1, IDC_F_DATEIN2, "10032026", "09032026", true},
        {IDC_F_DATESEND1, IDC_F_DATESEND2, "10032026", "09032026", true},
        {IDC_F_DATEANS1, IDC_F_DATEANS2, "10032026", "09032026", true},
        {IDC_F_DATEANS1, IDC_F_DATEANS2, "10032026", "10032026", false}, // the same day is no contradiction
        {IDC_F_DATESEND1, IDC_F_DATESEND2, "10032026", "", false},       // an open end never lies before
        {IDC_F_DATEIN1, IDC_F_DATEIN2, "", "09032026", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        ui.clearMessages();
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
        int focused = 0;
        Filter([&](test::Dialog& d) {
            d.retype(c.from, c.start);
            d.retype(c.to, c.end);
            focused = ::GetDlgCtrlID(::GetFocus());
            d.click(IDCANCEL);
        });
        if (c.refused) {
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString("Первая дата не может быть больше второй!"), ui.messages()[0].text);
            EXPECT_EQ(CString("Ошибка"), ui.messages()[0].caption);
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), ui.messages()[0].icon());
            EXPECT_EQ(c.to, focused);
        } else {
            EXPECT_TRUE(ui.messages().empty());
            EXPECT_NE(c.to, focused);
        }
    }
}

TEST_F(FilterSheet, TheJournalOfAllTypesListsEveryAccountAndSearchesAllParameters) {
    ASSERT_EQ(
        1, Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, "
                "Name) VALUES (3012, 33333333, 2, 840, 'BY20DEMO30120033333333200840', 1, 1, 'Валютный')"));
    Store(201, {{"Subject", "Акт сверки"}});
    Store(201, {{"Subject", "Счёт"}});
    auto open = reinterpret_cast<FrameOpener>(GetProcAddress(module, "MainRunAllQuery"));
    ASSERT_NE(nullptr, open);
    GetGlobalData()->IntervalDay = 20000;
    frame = dynamic_cast<CQueryChildFrame*>(open(main, FALSE));
    ASSERT_NE(nullptr, frame);
    WaitLoaded();
    ASSERT_EQ(2u, view()->GetRowCount());
    // An account the officer's list does not hold is no choice.
    doc()->m_FilterAccount = Account(3012, 99999999, 1);
    Filter([&](test::Dialog& d) {
        const auto accounts = Items(d, IDC_F_ACCOUNT);
        ASSERT_EQ(3u, accounts.size());
        EXPECT_EQ(" --- нет --- ", accounts[0]);
        // Rouble accounts first.
        EXPECT_NE(std::string::npos, accounts[1].find("Демо"));
        EXPECT_NE(std::string::npos, accounts[2].find("Валютный"));
        EXPECT_EQ(CString(" --- нет --- "), d.text(IDC_F_ACCOUNT));
        // The second page searches the text of all of a query's parameters.
        auto* sheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandle(d.hwnd()));
        ASSERT_NE(nullptr, sheet);
        ASSERT_EQ(2, sheet->GetPageCount());
        sheet->SetActivePage(1);
        auto* grid = dynamic_cast<CParamCondGrid*>(CWnd::FromHandle(d.item(IDC_F_COND_GRID)));
        ASSERT_NE(nullptr, grid);
        EXPECT_EQ(CString("Параметры"), grid->GetValueRowCol(1, 1));
        grid->SetCurrentCell(1, 3);
        grid->SetFocus();
        d.keys("сверк");
        grid->TransferCurrentCell();
        d.click(IDOK);
    });
    EXPECT_EQ(Account(), doc()->m_FilterAccount);
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_NE(std::string::npos, Cell(1, ColumnOf(11)).find("Subject=Акт сверки"));
}

// A journal of one type and account lists the accounts of its kind; with
// both kinds asked for, none.
TEST_F(FilterSheet, AJournalOnAccountsListsThoseOfItsKind) {
    ASSERT_EQ(
        1, Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, "
                "Name) VALUES (3012, 33333333, 2, 840, 'BY20DEMO30120033333333200840', 1, 1, 'Валютный')"));
    using PFN_BYACCOUNT = CFrameWnd* (*)(sQueryType, CWnd*, Account, BOOL, BOOL, BOOL, BOOL);
    auto open = reinterpret_cast<PFN_BYACCOUNT>(GetProcAddress(module, "RunQueryByAccount"));
    ASSERT_NE(nullptr, open);
    sQueryType t;
    t.QueryType = 201;
    t.Load(&sql);
    GetGlobalData()->IntervalDay = 20000;
    const struct {
        BOOL rub, cur;
        std::vector<const char*> names;
    } cases[] = {{TRUE, FALSE, {"Демо"}}, {FALSE, TRUE, {"Валютный"}}, {TRUE, TRUE, {}}};
    for (const auto& c : cases) {
        frame = dynamic_cast<CQueryChildFrame*>(open(t, main, Account(), FALSE, c.rub, c.cur, FALSE));
        ASSERT_NE(nullptr, frame);
        WaitLoaded();
        Filter([&](test::Dialog& d) {
            const auto accounts = Items(d, IDC_F_ACCOUNT);
            ASSERT_EQ(c.names.size() + 1, accounts.size()) << c.rub << c.cur;
            for (size_t i = 0; i < c.names.size(); ++i)
                EXPECT_NE(std::string::npos, accounts[i + 1].find(c.names[i])) << accounts[i + 1];
            d.click(IDCANCEL);
        });
        frame->SendMessage(WM_CLOSE);
        WaitLoaded();
    }
}

} // namespace
} // namespace jt
