// The subscription as a user works with it from the journal: New opens the
// plug-in by name, the subscribed type is chosen, a parameter of it is marked
// and typed on the panel, the subscription is stored, reopened and turned
// into a removal; the intraday period's refusals; a value its parameter
// refuses keeps the form open; and the "DopParam" text read into and built
// from the parameter rows.
#include <string>

#include "core/ostrevan/currencydict.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "platform/grid/gridinput.h"
#include "platform/win/codepage.h"
#include "plugins/cardindex/Ovalent/inparams.h"

namespace jt {
namespace ovalent_flow {

constexpr UINT kForm = 129;

class Subscription : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        CCurrencyDictionary::InitDictionary(MainConnection);
        ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    }
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += std::string(m.text.GetString()) + "\n";
        return all;
    }
    std::string Shown() { return Cp1251ToUtf8(Messages().c_str()); }
    static CGXGridCore& Grid(test::Dialog& d) {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(1008)));
    }
    // The grid row of a parameter, by its name in column 2.
    static ROWCOL RowOf(CGXGridCore& grid, const char* name) {
        for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r) {
            CGXStyle style;
            grid.GetStyleRowCol(r, 2, style);
            if (style.GetValue() == name) return r;
        }
        return 0;
    }
    static std::string TypeLine(test::Dialog& d, long type) {
        auto* combo = dynamic_cast<CComboBox*>(CWnd::FromHandle(d.item(1000)));
        for (int i = 0; combo && i < combo->GetCount(); ++i)
            if (static_cast<long>(combo->GetItemData(i)) == type) {
                CString line;
                combo->GetLBText(i, line);
                return line.GetString();
            }
        return {};
    }
};

TEST_F(Subscription, SubscriptionTypedStoredReopenedAndTurnedIntoARemoval) {
    Open(10);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Периодическая подписка  -  добавление"), d.caption());
        // Nothing can be stored before a type is chosen.
        EXPECT_FALSE(d.isEnabled(IDOK));
        d.choose(1000, TypeLine(d, 900).c_str());
        EXPECT_TRUE(d.isEnabled(IDOK));
        EXPECT_TRUE(d.isVisible(1004));
        EXPECT_EQ(CString("-- Все --"), d.text(1004));
        d.click(1007);
        EXPECT_EQ(CString("Вход.параметры <<"), d.text(1007));
        // The account of the card index is marked used and typed.
        const ROWCOL row = RowOf(Grid(d), "NBAcc");
        ASSERT_NE(0u, row);
        gx::input::Click(Grid(d), row, 5);
        gx::input::Click(Grid(d), row, 4);
        gx::input::Keys("3012");
        gx::input::Press(VK_RETURN);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Shown();
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    EXPECT_TRUE(ui.messages().empty()) << Shown();
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_EQ(10, stored.type());
    EXPECT_EQ(16, stored.status()) << stored.param("IsAdd");
    EXPECT_EQ("900", stored.param("QueryType"));
    sQueryType t900;
    t900.QueryType = 900;
    t900.Load();
    EXPECT_EQ(std::string(t900.Name), stored.param("QueryName"));
    EXPECT_EQ("2", stored.param("PeriodSend"));
    EXPECT_EQ("1", stored.param("IsAdd"));
    EXPECT_EQ("", stored.param("Acc"));
    EXPECT_EQ("*NBAcc=3012", stored.param("DopParam"));
    EXPECT_EQ(16u, stored.param("TimeToSend").size()) << stored.param("TimeToSend");
    EXPECT_EQ("", stored.param("TimeToSendEnd"));
    ASSERT_EQ(1u, view()->GetRowCount());

    ui.onDialog(kForm, [&](test::Dialog& d) {
        EXPECT_EQ(CString(TypeLine(d, 900).c_str()), d.text(1000));
        d.click(1003);
        EXPECT_FALSE(d.isEnabled(1001));
        EXPECT_FALSE(d.isEnabled(1007));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Shown();
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    const test::StoredQuery edited(stored.id());
    EXPECT_EQ("0", edited.param("IsAdd"));
    // The removal still carries the parameters of the subscription.
    EXPECT_EQ("*NBAcc=3012", edited.param("DopParam"));
}

TEST_F(Subscription, IntradayPeriodWantsItsEndAfterItsStartAndAnInterval) {
    Open(10);
    std::vector<std::string> seen;
    ui.onMessage([&](const test::MessageRecord& m) {
        seen.push_back(m.text.GetString());
        return IDOK;
    });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        d.choose(1000, TypeLine(d, 900).c_str());
        d.choose(1001, " 10 - В течение дня");
        EXPECT_TRUE(d.isEnabled(1010));
        // Above 180 minutes, or no number, is no interval.
        d.type(1014, "181");
        EXPECT_EQ(CString("0"), d.text(1014));
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.retype(1006, "1000");
        d.retype(1010, "0900");
        d.retype(1014, "30");
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(1010, d.focusId());
        d.retype(1010, "1800");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Shown();
    });
    const int before = test::queryCount();
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(2u, seen.size()) << Shown();
    EXPECT_EQ("Не все поля заполнены!", seen[0]);
    EXPECT_EQ("Время окончания рассылки должно быть больше времени начала рассылки!", seen[1]);
    EXPECT_EQ(before + 1, test::queryCount());
    const test::StoredQuery stored = test::lastQuery();
    EXPECT_EQ("10", stored.param("PeriodSend"));
    EXPECT_EQ("30", stored.param("TimePeriod"));
    EXPECT_EQ("10:00", stored.param("TimeToSend").substr(11));
    EXPECT_EQ("18:00", stored.param("TimeToSendEnd").substr(11));
}

// A value its parameter refuses was dropped and the old one stored: now it
// is told and the form stays open.
TEST_F(Subscription, RefusedValueIsToldAndNothingIsStored) {
    Exec("UPDATE OrnQueryTypesParam SET Type = 'C(5)' WHERE QueryType = 10 AND IdParam = 'QueryName'");
    Open(10);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    ui.onDialog(kForm, [&](test::Dialog& d) {
        d.choose(1000, TypeLine(d, 900).c_str());
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.click(IDCANCEL);
    });
    const int before = test::queryCount();
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(1u, ui.messages().size()) << Shown();
    EXPECT_EQ(CString("Предупреждение"), ui.messages()[0].caption);
    EXPECT_EQ(before, test::queryCount());
}

// A type taken without an account hides the account and offers no period of
// an account; a type with one brings both back.
TEST_F(Subscription, TypeWithoutAccountHidesTheAccountAndItsPeriod) {
    Exec("UPDATE OrnQueryTypes SET Option0 = 1, AccountKind = 0 WHERE QueryType = 63");
    Open(10);
    auto periods = [](test::Dialog& d) {
        auto* combo = dynamic_cast<CComboBox*>(CWnd::FromHandle(d.item(1001)));
        std::string codes;
        for (int i = 0; combo && i < combo->GetCount(); ++i)
            codes += std::to_string(combo->GetItemData(i)) + " ";
        return codes;
    };
    ui.onDialog(kForm, [&](test::Dialog& d) {
        d.choose(1000, TypeLine(d, 63).c_str());
        EXPECT_FALSE(d.isVisible(1004));
        EXPECT_FALSE(d.isVisible(1005));
        EXPECT_TRUE(d.isEnabled(IDOK));
        EXPECT_EQ("1 2 3 4 10 ", periods(d));
        d.choose(1000, TypeLine(d, 900).c_str());
        EXPECT_TRUE(d.isVisible(1004));
        EXPECT_EQ("1 2 3 4 5 10 ", periods(d));
        d.choose(1000, TypeLine(d, 63).c_str());
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    const test::StoredQuery stored = test::lastQuery();
    EXPECT_EQ("63", stored.param("QueryType"));
    EXPECT_EQ("", stored.param("Acc"));
}

TEST(SubscriptionParams, DopParamIsReadIntoTheRowsAndBuiltInRowOrder) {
    using ovalent::sInParamRow;
    std::vector<sInParamRow> rows(3);
    rows[0].Name = "B", rows[1].Name = "A", rows[2].Name = "C";
    rows[2].Value = "old";
    ovalent::ParseDopParam("*A=1*B=2", rows);
    EXPECT_EQ(1, rows[0].Used);
    EXPECT_EQ(CString("2"), rows[0].Value);
    EXPECT_EQ(1, rows[1].Used);
    EXPECT_EQ(CString("1"), rows[1].Value);
    EXPECT_EQ(0, rows[2].Used);
    EXPECT_EQ(CString(""), rows[2].Value);
    EXPECT_EQ(CString("*B=2*A=1"), ovalent::BuildDopParam(rows));
    // A value holding "*" is cut there when read back; a row made unused is left out.
    rows[1].Value = "x*y";
    rows[0].Used = 0;
    EXPECT_EQ(CString("*A=x*y"), ovalent::BuildDopParam(rows));
    ovalent::ParseDopParam(ovalent::BuildDopParam(rows), rows);
    EXPECT_EQ(CString("x"), rows[1].Value);
    EXPECT_EQ(0, rows[0].Used);
}

} // namespace ovalent_flow
} // namespace jt
