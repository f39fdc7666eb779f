// The signatures the administrator asks of a user in the signature order and
// amount rules windows decide what an order needs: a second signature asked
// from an amount keeps the order from going until its user signs, on every
// engine (on the office's server each signer with his own login).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "core/ostrevan/globaldata.h"
#include "database/tests/db_helpers.h"
#include "host/logins.h"
#include "jorrinth_fixture.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "signers.h"
#include "signwindows.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "wistromel.h"
#include "wistromelres.h"

namespace {

CString CellOf(CGXGridCore& grid, ROWCOL row, ROWCOL col) {
    CGXStyle style;
    grid.GetStyleRowCol(row, col, style);
    return style.GetValue();
}

ROWCOL RowOf(CGXGridCore& grid, const char* type) {
    for (ROWCOL r = 1; r <= grid.GetRowCount(); ++r)
        if (CellOf(grid, r, 1) == type) return r;
    return 0;
}

void WaitReady(CBaseChildFrame* frame) {
    test::Dialog(frame->GetSafeHwnd()).pumpUntil([&] { return frame->GetStatusText() == "Готово!"; });
}

TEST(SigningRules, ASecondSignatureAskedFromAnAmountKeepsTheOrderUntilItsUserSigns) {
    test::Installation inst(test::Installation::Logins::Own);
    test::ScriptedUi ui;
    MarvoSql& admin = test::database(inst);
    ASSERT_NO_FATAL_FAILURE(signers::LogOnAdministrator(inst, admin));
    GetGlobalData()->NatCurrency = 933; // as the session's start gives it after the denomination
    CWinApp app{"Клиент-банк"};
    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(
        main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
    app.m_pMainWnd = main;
    signers::TestCrypto crypto(inst);
    // Two users, each with his key registered: the first signature's right
    // for B, the second's for C, which no rule of rights asks of an order.
    const std::string suffix = std::to_string(getpid());
    const signers::Signer b{"ruleb" + suffix, 26, "KEY-B26", "Первая подпись"};
    const signers::Signer c{"rulec" + suffix, 27, "KEY-C27", "Вторая подпись"};
    for (const signers::Signer* s : {&b, &c})
        ASSERT_NO_FATAL_FAILURE(signers::Add(ui, *s));

    // "Подписываемые запросы" for C: his signature the second on rouble
    // orders, from 1,000.00 with no upper bound.
    auto* signing = static_cast<CBaseChildFrame*>(OpenSignOrderWindow(nullptr, c.code, 'u', c.login, 2));
    ASSERT_NE(nullptr, signing);
    WaitReady(signing);
    auto* order = dynamic_cast<CQueryTypeSignView*>(signing->GetActiveView());
    ASSERT_NE(nullptr, order);
    order->SetCurrentCell(RowOf(*order, "9"), 1);
    order->SendMessage(WM_COMMAND, ID_ORDER_NONE + 2, 0);
    WaitReady(signing);
    const ROWCOL row9 = RowOf(*order, "9");
    EXPECT_EQ(CString("2-я подпись"), CellOf(*order, row9, 3));
    order->SetCurrentCell(row9, 4);
    order->SendMessage(WM_COMMAND, ID_ITEM_EDIT, 0);
    auto* rules = dynamic_cast<CBaseChildFrame*>(main->MDIGetActive());
    ASSERT_NE(nullptr, rules);
    ASSERT_NE(signing, rules);
    WaitReady(rules);
    auto* sums = dynamic_cast<CQueryTypeSumSignView*>(rules->GetActiveView());
    ASSERT_NE(nullptr, sums);
    ui.onDialog(IDD_SUM_RULE, [](test::Dialog& d) {
        d.retype(IDC_RULE_MIN, "1000");
        d.click(IDC_RULE_MAXBUTTON);
        d.click(IDOK);
    });
    ui.clearMessages();
    sums->SendMessage(WM_COMMAND, ID_ITEM_ADD, 0);
    WaitReady(rules);
    for (const auto& m : ui.messages())
        ADD_FAILURE() << "the rule's dialog said: " << Cp1251ToUtf8(m.text.GetString());
    EXPECT_EQ("1", dbtest::Scalar(admin, ("SELECT count(*) FROM OrnSumSignRules WHERE QueryType = 9 AND "
                                          "OfficerID = " +
                                          std::to_string(c.code) +
                                          " AND IsGroup = 0 AND CurrCode = 933 AND "
                                          "MinSum = 1000 AND MaxSum = 0")
                                             .c_str()));
    signing->SendMessage(WM_CLOSE);
    orn::wnd::PumpPending();

    HMODULE jorrinth = LoadLibrary("Jorrinth.dll");
    ASSERT_NE(nullptr, jorrinth);
    using CreateSign = long (*)(CLIENT_SQUERY::sQuery*, BYTE**, LONG*, char*, char*, LONG);
    auto createSign = reinterpret_cast<CreateSign>(GetProcAddress(jorrinth, "CreateSignQuery"));
    ASSERT_NE(nullptr, createSign);
    // Signs the order as the signer, with his own login, as the journal's
    // "+" does, and stores the state the signing gives: the step reached, or
    // 0 where the state was refused.
    const auto sign = [&](const signers::Signer& s, long& id, const char* amount) -> long {
        MarvoSql own;
        EXPECT_TRUE(
            own.CreateConnect(nullptr, nullptr, s.login.c_str(), inst.ownLogins() ? "Parol-2026" : nullptr));
        MainConnection = &own;
        GetGlobalData()->CurrOfficer = s.code;
        CLIENT_SQUERY::sQuery q;
        if (!id) {
            q.QueryType = 9;
            q.Officer = s.code;
            q.Err.Status = 16;
            q.InputParams = jtest::OrderParams(4);
            for (auto& p : q.InputParams)
                if (std::strcmp(p.Name, "004") == 0) p.Value = amount;
            EXPECT_EQ(1, q.Insert(nullptr, 1));
            id = q.ID;
        }
        q.ID = id;
        EXPECT_EQ(1, q.Load());
        q.Err.Status = 16;
        BYTE* signature = nullptr;
        LONG length = 0;
        char message[1024] = {}, right[3] = {};
        EXPECT_EQ(1, createSign(&q, &signature, &length, message, right, sizeof right))
            << Cp1251ToUtf8(std::string(message));
        EXPECT_TRUE(signature && length > 0) << s.login << " signed nothing";
        std::free(signature);
        const long step = q.Err.Status == 28 ? 28 : 17;
        q.Err.Status = step;
        const long stored = q.Update(0, nullptr, 0);
        own.ShutConnection();
        MainConnection = &admin;
        return stored == 1 ? step : 0;
    };
    const auto status = [&](long id) {
        return dbtest::Scalar(admin,
                              ("SELECT Status FROM OrnQuery WHERE ID = " + std::to_string(id)).c_str());
    };
    // The signatures list of "Подписи ЭЦП": the rule's line and C's, signed or not.
    const auto listed = [&](long id) {
        std::string lines;
        for (const auto& row : dbtest::Call(admin, "OrnShowListSign", {{"QueryID", id}}).rows)
            lines += row.at(1) + "|" + row.at(2) + "|" + (std::atol(row.at(3).c_str()) > 0 ? "+" : "-") + ";";
        return lines;
    };

    // 5,000.00: B's signature leaves it short of C's.
    long large = 0;
    EXPECT_EQ(28, sign(b, large, "5000.00"));
    EXPECT_EQ("28", status(large));
    EXPECT_EQ("Первая подпись|1|+;" + c.login + "|2|-;", listed(large));
    if (inst.ownLogins()) {
        // The server refuses B the ready state himself.
        MarvoSql own;
        ASSERT_TRUE(own.CreateConnect(nullptr, nullptr, b.login.c_str(), "Parol-2026"));
        own.SetLangCmd(("UPDATE OrnQuery SET Status = 17 WHERE ID = " + std::to_string(large)).c_str());
        EXPECT_NE(1, own.ExecProc()) << "ready to send with C's signature missing";
        own.ShutConnection();
        EXPECT_EQ("28", status(large));
    }
    EXPECT_EQ(17, sign(c, large, nullptr));
    EXPECT_EQ("17", status(large));
    EXPECT_EQ("Первая подпись|1|+;" + c.login + "|2|+;", listed(large));
    // 999.99 lies below the range: B's signature is all it needs.
    long small = 0;
    EXPECT_EQ(17, sign(b, small, "999.99"));
    EXPECT_EQ("Первая подпись|1|+;", listed(small));
    FreeLibrary(jorrinth);
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
    orn::wnd::PumpPending();
    MainConnection = nullptr;
}

} // namespace
