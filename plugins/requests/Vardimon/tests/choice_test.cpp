// The budget code choice as the payment plug-ins call it: Vardimon loaded by
// name, "CCustomSelectVal" taken through its ClassInfo, the codes offered for
// the payee's account, bank and parameter text, and the code returned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/carbonel/iban.h"
#include "core/tevrand/textexchange.h"
#include "platform/grid/gridinput.h"
#include "platform/grid/gridwnd.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "pluginlib/classloader.h"
#include "pluginlib/customselect.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

constexpr UINT kChoice = 135, kGrid = 1043, kKinds = 1028;

// The account formats the host sets up at logon.
struct AccountFormats : SETUP_IBANS {
    AccountFormats()
        : SETUP_IBANS(
              {sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                           "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")},
              sIBANOptions(), sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"),
              nullptr, nullptr) {}
};

class Choice : public ::testing::Test {
protected:
    void SetUp() override {
        MainConnection = &test::database(inst);
        Sql("DELETE FROM BudgetPayCodes");
        // Codes of one kind each, and one that no kind offers.
        Sql("INSERT INTO BudgetPayCodes(Chapter, Article, Name, IsInspectPay) VALUES (3, 5, "
            "'Республиканский', 1)");
        Sql("INSERT INTO BudgetPayCodes(Chapter, Article, Name, IsFinancialPay) VALUES (4, 1, 'Местный', 1)");
        Sql("INSERT INTO BudgetPayCodes(Chapter, Article, Name, IsFSZN) VALUES (12, 0, 'ФСЗН', 1)");
        Sql("INSERT INTO BudgetPayCodes(Chapter, Article, Name, IsCustomPay) VALUES (20, 2, 'Таможня', 1)");
        Sql("INSERT INTO BudgetPayCodes(Chapter, Article, Name) VALUES (30, 3, 'Без вида')");
        ASSERT_EQ(1, loader.LoadClass("CCustomSelectVal", "Vardimon.dll"))
            << loader.GetErrorText().GetString();
        chooser = loader.Get<CICustomSelectVal2>();
        ASSERT_NE(nullptr, chooser);
    }
    void TearDown() override { MainConnection = nullptr; }
    static void Sql(const std::string& text) {
        MainConnection->SetLangCmd(text.c_str());
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
    }
    static CGXGridCore& Grid(test::Dialog& d) {
        return *dynamic_cast<CGXGridCore*>(CWnd::FromHandle(d.item(kGrid)));
    }
    static CString Cell(test::Dialog& d, ROWCOL row, ROWCOL col) {
        CGXStyle style;
        Grid(d).GetStyleRowCol(row, col, style);
        return style.GetValue();
    }
    // The names the dialog offers, in order.
    static std::string Offered(test::Dialog& d) {
        std::string names;
        for (ROWCOL r = 1; r <= Grid(d).GetRowCount(); ++r)
            names += std::string(Cell(d, r, 2).GetString()) + ";";
        return names;
    }

    test::Installation inst;
    test::ScriptedUi ui;
    AccountFormats formats;
    CClassLoader loader;
    CICustomSelectVal2* chooser = nullptr;
};

TEST(ChoiceClasses, OnlyTheirOwnNamesAreOffered) {
    test::Installation inst;
    CClassLoader loader;
    EXPECT_EQ(1, loader.LoadClass("CDtPayCodes", "Vardimon.dll"));
    EXPECT_NE(nullptr, loader.Get<CIDtPayCodes>());
    for (const char* other : {"ccustomselectval", "CDTPAYCODES", "CCustomSelect", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(0, loader.LoadClass(other, "Vardimon.dll"));
    }
}

// What is offered follows the payee's budget account and bank, else the
// kinds the parameter text names, else every code of some kind.
TEST_F(Choice, TheCodesOfferedFollowTheAccountOrTheParameterText) {
    struct Case {
        const char* account; // null: none
        long bank;
        std::vector<const char*> kinds; // fields set to 1; "extval" alone when {"extval"}
        const char* offered;
        const char* titleEnd;
    } cases[] = {
        {nullptr, 0, {}, "Республиканский;Местный;ФСЗН;Таможня;", " (все)"},
        {nullptr, 0, {"extinspectpay", "extfinancialpay"}, "Республиканский;Местный;", " (все)"},
        {nullptr, 0, {"extval"}, "", " (фильтр)"},
        {"BY20DEMO36009400000000000933", 123, {"extval"}, "ФСЗН;", "код 123)"},
        {"BY20DEMO36020500000000000933", 123, {"extval"}, "Местный;", "код 123)"},
        {"BY20DEMO36029200000000000933", 123, {"extval"}, "Таможня;", "код 123)"},
        {"BY20DEMO30120000000000000933", 123, {"extval"}, "", "код 123)"},
        // Without a bank the account tells nothing.
        {"BY20DEMO36009400000000000933", 0, {}, "Республиканский;Местный;ФСЗН;Таможня;", " (все)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account ? c.account : "-") + " " + std::to_string(c.bank));
        CTextExchange params;
        for (const char* k : c.kinds)
            params.AddField(k, std::string(k) == "extval" ? 933u : 1u);
        std::string offered;
        CString caption;
        ui.onDialog(kChoice, [&](test::Dialog& d) {
            offered = Offered(d);
            caption = d.caption();
            d.click(IDCANCEL);
        });
        IBAN account(c.account ? c.account : "");
        CString code = "old", name = "old";
        EXPECT_EQ(0, chooser->SelectValEx(&code, &name, nullptr, c.account ? &account : nullptr, c.bank,
                                          c.kinds.empty() ? nullptr : params.GetDataBuffer().GetString()));
        EXPECT_EQ(c.offered, offered);
        EXPECT_TRUE(caption.Find("Выбор кода платежа") == 0) << Cp1251ToUtf8(caption);
        EXPECT_EQ(caption.GetLength() - CString(c.titleEnd).GetLength(), caption.Find(c.titleEnd))
            << Cp1251ToUtf8(caption);
        EXPECT_EQ(CString("old"), code) << "a cancelled choice leaves the code";
    }
    EXPECT_TRUE(ui.messages().empty());
}

// The code is the kind chosen in the list, the chapter and the article; the
// grid shows chapter and article. Without kinds in the dictionary the code
// begins with 0.
TEST_F(Choice, TheChosenCodeJoinsTheKindToChapterAndArticle) {
    IBAN account("BY20DEMO36009400000000000933");
    CString code, name;
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(kKinds));
        EXPECT_EQ(CString("Код платежа"), Cell(d, 0, 1));
        EXPECT_EQ(CString("1200"), Cell(d, 1, 1));
        gx::input::DoubleClick(Grid(d), 1, 2);
        d.pump();
    });
    ASSERT_EQ(1, chooser->SelectValEx(&code, &name, nullptr, &account, 123, nullptr));
    EXPECT_EQ(CString("01200"), code);
    EXPECT_EQ(CString("ФСЗН"), name);

    Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (86, 1, 'Налоги')");
    Sql("INSERT INTO AnalyticCodes(AnalyticType, AnalyticCode, AnalyticName) VALUES (86, 3, 'Сборы')");
    CTextExchange params;
    params.AddField("extinspectpay", 1u);
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        EXPECT_TRUE(d.isEnabled(kKinds));
        EXPECT_EQ(CString("0305"), Cell(d, 1, 1));
        d.click(IDOK);
    });
    Account plain;
    ASSERT_EQ(1, chooser->SelectVal(&code, &name, nullptr, &plain, 0, params.GetDataBuffer()));
    EXPECT_EQ(CString("10305"), code);
    EXPECT_EQ(CString("Республиканский"), name);
}

// A text that names no kind offers nothing until the user ticks kinds in the
// filter; the next filter starts from them.
TEST_F(Choice, TheFilterChoosesTheKindsOffered) {
    CTextExchange params;
    params.AddField("extval", 933u);
    int filters = 0;
    ui.onDialog(136, [&](test::Dialog& f) {
        if (++filters == 1) {
            EXPECT_FALSE(f.checked(1023));
            EXPECT_FALSE(f.isEnabled(1024)) << "no account while it is not given";
            f.check(1022);
            f.click(IDOK);
            return;
        }
        EXPECT_TRUE(f.checked(1022));
        f.check(1022, false);
        f.check(1014);
        f.click(IDOK);
    });
    std::vector<std::string> offered;
    std::vector<CString> captions;
    ui.onDialog(kChoice, [&](test::Dialog& d) {
        offered.push_back(Offered(d));
        d.click(1022);
        offered.push_back(Offered(d));
        captions.push_back(d.caption());
        d.click(1022);
        offered.push_back(Offered(d));
        captions.push_back(d.caption());
        d.click(IDCANCEL);
    });
    CString code, name;
    chooser->SelectVal(&code, &name, nullptr, nullptr, 0, params.GetDataBuffer());
    EXPECT_EQ((std::vector<std::string>{"", "ФСЗН;", "Таможня;"}), offered);
    ASSERT_EQ(2u, captions.size());
    EXPECT_NE(-1, captions[0].Find(" (фильтр)"));
    EXPECT_NE(-1, captions[1].Find(" (фильтр)"));
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(ui.messages().front().text);
}

// The reading class on its own: every code whose kind the text asks for (an
// absent kind counts as asked, a kind given as 0 as not asked).
TEST(PayCodeReader, AKindGivenAs0IsNotAskedFor) {
    test::Installation inst;
    MainConnection = &test::database(inst);
    CClassLoader loader;
    ASSERT_EQ(1, loader.LoadClass("CDtPayCodes", "Vardimon.dll"));
    auto* reader = loader.Get<CIDtPayCodes>();
    std::vector<sBudgetPayCode> all, none;
    EXPECT_EQ(1, reader->SelectBudgetPayCodes(&all, nullptr));
    EXPECT_EQ(3u, all.size()) << "the seeded taxes";
    CTextExchange params;
    params.AddField("extinspectpay", 0u);
    params.AddField("extfinancialpay", 0u);
    EXPECT_EQ(1, reader->SelectBudgetPayCodes(&none, params.GetDataBuffer()));
    EXPECT_TRUE(none.empty());
    MainConnection = nullptr;
}

} // namespace
