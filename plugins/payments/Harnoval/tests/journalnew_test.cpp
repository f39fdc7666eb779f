// The register from the journal window of all types, as a user opens it:
// New, the type chosen from the list, the form's fill commands available at
// the journal's depth, "Добавить списком", OK, and the register found in the
// journal's rows.
#include <string>

#include "../resource.h"
#include "core/ostrevan/bankdict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "journal/toolresource.h"
#include "platform/win/codepage.h"

namespace jt {

namespace {

class ReestrJournal : public JournalWindow {
protected:
    // The journal of all queries, as the task menu opens it.
    void OpenAllQueries() {
        using FrameOpener = CFrameWnd* (*)(CWnd*, BOOL);
        auto open = reinterpret_cast<FrameOpener>(GetProcAddress(module, "MainRunAllQuery"));
        ASSERT_NE(nullptr, open);
        GetGlobalData()->IntervalDay = 20000;
        frame = dynamic_cast<CQueryChildFrame*>(open(main, FALSE));
        if (frame) WaitLoaded();
    }
    // A request of the company's account, the one the journal gives a new document.
    long Request(const char* number, const char* amount) {
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 29;
        q.Err.Status = 16;
        q.Officer = 1;
        q.Account = Account("3012123456789");
        for (auto [name, value] : {std::pair<const char*, const char*>{"N_plt", number},
                                   {"DatePlt", "01.03.2017"}, {"004", amount}, {"ISO", "933"}})
            q.AddParam(sInputParam(0, 0, name, value));
        EXPECT_EQ(1, q.Insert(&sql, 1));
        return q.ID;
    }
};

TEST_F(ReestrJournal, NewInTheJournalOffersBothRegistersAndStoresOneFilledFromTheBase) {
    Date::SetFormat(static_cast<sDateFormat>(3));
    ASSERT_EQ(1, CBankDict::InitDictionary(&sql));
    const long a = Request("51", "5.00"), b = Request("52", "6.00");
    Store(29, {{"N_plt", "53"}, {"DatePlt", "01.03.2017"}, {"004", "7.00"}, {"ISO", "933"}}); // another account
    OpenAllQueries();
    ASSERT_NE(nullptr, frame);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });

    for (const char* name : {"30 - Реестр платежных требований", "230 - Реестр платежных требований (валюта)"}) {
        bool offered = false;
        ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
            auto* types = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
            for (int i = 0; i < types->GetItemCount(); ++i)
                if (types->GetItemText(i, 0) == name) {
                    types->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                    offered = true;
                }
            d.click(offered ? IDOK : IDCANCEL);
        });
        ui.onDialog(IDD_REESTR_PERIOD, [](test::Dialog& p) { p.click(IDOK); });
        bool opened = false;
        auto form = [&](test::Dialog& d) {
            opened = true;
            // Opened from the journal the form is not read-only.
            EXPECT_TRUE(d.isEnabled(IDC_R_FILL));
            EXPECT_TRUE(d.isEnabled(IDC_R_ADD));
            if (std::string(name).find("230") == 0) {
                d.click(IDCANCEL);
                return;
            }
            d.click(IDC_R_FILL);
            d.click(IDOK);
        };
        ui.onDialog(IDD_REESTR_FRAME, form);
        ui.onDialog(IDD_REESTR_FORM, form);
        frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
        WaitLoaded();
        EXPECT_TRUE(offered) << Cp1251ToUtf8(name);
        EXPECT_TRUE(opened) << Cp1251ToUtf8(name);
    }
    test::StoredQuery reg = test::lastQuery();
    ASSERT_EQ(30, reg.type());
    EXPECT_EQ(Account("3012123456789").GetClient(), reg.account().GetClient());
    EXPECT_EQ("2", reg.param("CountReq"));
    EXPECT_EQ(std::to_string(reg.id()), test::StoredQuery(a).param("IDReestr"));
    EXPECT_EQ(std::to_string(reg.id()), test::StoredQuery(b).param("IDReestr"));
    // Found among the journal's rows.
    frame->SendMessage(WM_COMMAND, ID_Q_REFRESH, 0);
    WaitLoaded();
    bool found = false;
    for (ROWCOL r = 1; r <= view()->GetRowCount(); ++r)
        if (Cell(r, ColumnOf(1)) == std::to_string(reg.id())) found = true;
    EXPECT_TRUE(found);
}

// An installation whose passport names no operational day: "Добавить
// списком" asks for a period without a start and gathers every request.
TEST_F(ReestrJournal, WithoutAnOperationalDayThePeriodHasNoStart) {
    Date::SetFormat(static_cast<sDateFormat>(3));
    ASSERT_EQ(1, CBankDict::InitDictionary(&sql));
    const long a = Request("61", "5.00");
    OpenAllQueries();
    ASSERT_NE(nullptr, frame);
    const Date operational = GetGlobalData()->OperDate;
    GetGlobalData()->OperDate = Date(0L);
    ui.onDialog(IDD_NEW_QUERY, [&](test::Dialog& d) {
        auto* types = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        for (int i = 0; i < types->GetItemCount(); ++i)
            if (types->GetItemText(i, 0) == "30 - Реестр платежных требований")
                types->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        d.click(IDOK);
    });
    CString start = "unseen";
    ui.onDialog(IDD_REESTR_PERIOD, [&](test::Dialog& p) {
        start = p.text(IDC_RP_FROM);
        p.click(IDOK);
    });
    auto form = [&](test::Dialog& d) {
        d.click(IDC_R_FILL);
        d.click(IDOK);
    };
    ui.onDialog(IDD_REESTR_FRAME, form);
    ui.onDialog(IDD_REESTR_FORM, form);
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    GetGlobalData()->OperDate = operational;
    EXPECT_EQ(CString(), start);
    for (const auto& m : ui.messages())
        ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
    test::StoredQuery reg = test::lastQuery();
    ASSERT_EQ(30, reg.type());
    EXPECT_EQ(std::to_string(reg.id()), test::StoredQuery(a).param("IDReestr"));
}

} // namespace
} // namespace jt
