// The signatures the administrator asks of a user in the signature order and
// amount rules windows decide what an order needs: a second signature asked
// from an amount keeps the order from going until its user signs, on every
// engine (on the office's server each signer with his own login).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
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

namespace {

// One order's road in the table below: its type and text rows as stored
// (name, value), what the administrator changes before it is signed, who
// signs it, and what is tried after.
struct RuleCase {
    const char* what;
    long type;
    std::vector<std::pair<const char*, const char*>> rows;
    std::vector<std::string> before; // the administrator's statements ({b}, {c}: the signers' numbers)
    std::vector<char> signers;       // 'b', 'c' or 'd', in order
    enum Then { Ready, StoredReady, RaisedAndSignedAgain, RowAdded, SignedAgain, WithdrawnByB, RefusedAtStore, KeyRevoked } then;
    bool goes;           // the order reaches 17
    const char* missing; // the signature the refusal names ({c}: C's name), or null
};

// The signatures the administrator asks: C's second signature on rouble
// payment orders (9) and on currency orders in dollars (18, 48) from
// 1,000.00; each case's order is B's, checked on the embedded engine, on the
// server with the program's logins and with the users' own logins. Whatever
// the road, an order short of C's signature never reaches 17, and the
// refusal names the signature it lacks.
class SigningRuleCases : public ::testing::TestWithParam<test::Installation::Logins> {};

TEST_P(SigningRuleCases, AnOrderShortOfARequiredSignatureNeverGoesReady) {
    const bool own = GetParam() == test::Installation::Logins::Own;
    if (own && !dbtest::OnServer()) GTEST_SKIP() << "on the embedded engine the logins are the program's";
    test::Installation inst(GetParam());
    test::ScriptedUi ui;
    MarvoSql& admin = test::database(inst);
    ASSERT_NO_FATAL_FAILURE(signers::LogOnAdministrator(inst, admin));
    CWinApp app{"Клиент-банк"};
    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(
        main->Create(nullptr, "Клиент-банк", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1000, 700)));
    app.m_pMainWnd = main;
    const std::string suffix = std::to_string(getpid());
    const signers::Signer b{"caseb" + suffix, 26, "KEY-B26", "Первая подпись"};
    const signers::Signer c{"casec" + suffix, 27, "KEY-C27", "Вторая подпись"};
    // D, whose key has C's key's name (the users window warned of it).
    const signers::Signer d{"cased" + suffix, 28, "KEY-C27", "Не регистрировать"};
    for (const signers::Signer* s : {&b, &c, &d})
        ASSERT_NO_FATAL_FAILURE(signers::Add(ui, *s));
    const auto sql = [&](std::string text) {
        for (const auto& [mark, value] : {std::pair{std::string("{b}"), std::to_string(b.code)},
                                          std::pair{std::string("{c}"), std::to_string(c.code)}})
            for (size_t at; (at = text.find(mark)) != std::string::npos;)
                text.replace(at, mark.size(), value);
        ASSERT_EQ(1, dbtest::Lang(admin, text.c_str())) << text << ": " << admin.GetReturnMess();
    };
    const auto rules = [&] {
        for (const char* s :
             {"DELETE FROM OrnQueryTypeSign", "DELETE FROM OrnSumSignRules", "DELETE FROM UserGroupMembers",
              "DELETE FROM OrnSignRules",
              "INSERT INTO OrnSignRules(QueryType, SignRight, Caption) VALUES (0, 1, 'Первая подпись')",
              "DELETE FROM UserGroups", "DELETE FROM SUOK_CERTS WHERE ID >= 9000",
              "UPDATE SUOK_CERTS SET State = 0 WHERE OpenKeyID = 'KEY-C27' AND State = 1",
              "UPDATE Officers SET SerialNumber = '' WHERE OfficerID IN ({b}, {c})",
              "INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES ({c}, 0, 9, 2), "
              "({c}, 0, 18, 2), ({c}, 0, 48, 2)",
              "INSERT INTO OrnSumSignRules(QueryType, OfficerID, IsGroup, CurrCode, MinSum, MaxSum) VALUES "
              "(9, {c}, 0, 933, 1000, 0), (18, {c}, 0, 840, 1000, 0), (48, {c}, 0, 840, 1000, 0)"})
            sql(s);
    };
    // A signer's own session, as his workstation logs on.
    const auto as = [&](const signers::Signer& s, MarvoSql& conn) {
        ASSERT_TRUE(conn.CreateConnect(nullptr, nullptr, s.login.c_str(), own ? "Parol-2026" : nullptr));
    };
    const auto status = [&](long id) {
        return std::atol(
            dbtest::Scalar(admin, ("SELECT Status FROM OrnQuery WHERE ID = " + std::to_string(id)).c_str())
                .c_str());
    };
    std::string said; // what the last refused step said (CP1251, as the tests' texts)
    const auto step = [&](const signers::Signer& s, long id, long to) {
        MarvoSql conn;
        as(s, conn);
        const long rc =
            dbtest::Call(conn, "OrnQueryUpdate",
                         {{"ID", id}, {"Status", to}, {"AccBalance", 0L}, {"AccClient", 0L}, {"AccKey", 0L}})
                .rc;
        said = rc == 1 ? "" : conn.GetReturnMess();
        conn.ShutConnection();
        return rc;
    };
    const auto sign = [&](const signers::Signer& s, long id) {
        MarvoSql conn;
        as(s, conn);
        const long rc = dbtest::Call(conn, "OrnSaveSignature",
                                     {{"QueryID", id},
                                      {"Kind", 0L},
                                      {"Sign", "signature of " + s.login},
                                      {"SignRight", std::string(s.code == b.code ? "1" : "2")},
                                      {"KeyID", std::string(s.key)}})
                            .rc;
        said = rc == 1 ? "" : conn.GetReturnMess();
        conn.ShutConnection();
        return rc;
    };
    // The signatures list as the journal's "Подписи ЭЦП" reads it, by the
    // query's user: each line signed (+), signed only before the text was
    // written (earlier), or not (-).
    const auto listed = [&](long id) {
        MarvoSql conn;
        as(b, conn);
        std::string lines;
        for (const auto& row : dbtest::Call(conn, "OrnShowListSign", {{"QueryID", id}}).rows)
            lines += row.at(1) + (std::atol(row.at(3).c_str()) > 0 ? "|+;"
                                  : row.at(6) == "1"               ? "|earlier;"
                                                                   : "|-;");
        conn.ShutConnection();
        return lines;
    };
    const auto store = [&](const RuleCase& k, long status) -> long {
        MarvoSql conn;
        as(b, conn);
        auto header = dbtest::Call(conn, "OrnQueryHeaderInsert",
                                   {{"QueryType", k.type}, {"Officer", b.code}, {"Status", status}}, {"ID"});
        said = header.rc == 1 ? "" : conn.GetReturnMess();
        long id = header.rc == 1 && !header.outputs.empty() ? std::atol(header.outputs[0][0].c_str()) : 0;
        long num = 0;
        for (const auto& [name, value] : k.rows) {
            if (!id) break;
            if (k.then == RuleCase::RefusedAtStore && &value == &k.rows.back().second) break;
            EXPECT_EQ(1, dbtest::Call(conn, "OrnQueryInputParamInsert",
                                      {{"QueryID", id},
                                       {"NumParam", num++},
                                       {"NameParam", std::string(name)},
                                       {"Value", std::string(value)}})
                             .rc)
                << name;
        }
        conn.ShutConnection();
        return id;
    };

    // A row added to a query's text: on the users' own logins a bare
    // INSERT, as psql writes it; else through the program's procedure.
    const auto addRow = [&](MarvoSql& conn, long id, long num, const char* name, const char* value) {
        if (own)
            return dbtest::Lang(conn, ("INSERT INTO OrnQueryInputParam(QueryID, NumParam, NameParam, Value) VALUES (" +
                                       std::to_string(id) + ", " + std::to_string(num) + ", '" + name + "', '" +
                                       value + "')")
                                          .c_str());
        return dbtest::Call(conn, "OrnQueryInputParamInsert",
                            {{"QueryID", id}, {"NumParam", num}, {"NameParam", std::string(name)},
                             {"Value", std::string(value)}})
            .rc;
    };
    using P = std::vector<std::pair<const char*, const char*>>;
    const P large{{"004", "5000.00"}};
    const char* const cert =
        "INSERT INTO SUOK_CERTS(ID, OpenKeyID, SerialNumber, SignRight, IsBank, State) VALUES ";
    // clang-format off
    const RuleCase cases[] = {
        {"the amount in one row", 9, large, {}, {'b'}, RuleCase::Ready, false, "{c}"},
        {"below C's range", 9, {{"004", "999.99"}}, {}, {'b'}, RuleCase::Ready, true, nullptr},
        {"signed by both", 9, large, {}, {'b', 'c'}, RuleCase::Ready, true, nullptr},
        {"the amount in pieces", 9, {{"004", "5"}, {"004#1", "000.00"}}, {}, {'b'}, RuleCase::Ready, false, "{c}"},
        {"the amount in A04, 004 empty", 9, {{"004", ""}, {"A04", "5000.00"}}, {}, {'b'}, RuleCase::Ready, false,
         "{c}"},
        {"an amount in the server's text", 9, {{"004", "1.000.000,00"}}, {}, {'b'}, RuleCase::Ready, false, "{c}"},
        {"an amount with no digits", 9, {{"004", "пять тысяч"}}, {}, {'b'}, RuleCase::Ready, false, "{c}"},
        {"no amount at all", 9, {}, {}, {'b'}, RuleCase::Ready, false, "{c}"},
        {"a currency order converted (18)", 18,
         {{"005", "5000.00"}, {"026", "840"}, {"Conv", "1"}, {"M05", ""}, {"I32", ""}}, {}, {'b'}, RuleCase::Ready,
         false, "{c}"},
        {"a transfer converted (48)", 48,
         {{"005", "5000.00"}, {"026", "840"}, {"Conv", "1"}, {"M05", ""}, {"I32", ""}}, {}, {'b'}, RuleCase::Ready,
         false, "{c}"},
        {"B's key under C's number, not trusted", 9, large,
         {"UPDATE Officers SET SerialNumber = 'PN-C' WHERE OfficerID = {c}",
          std::string(cert) + "(9001, 'KEY-B26', 'PN-C', 2, 0, 2)"},
         {'b'}, RuleCase::Ready, false, "{c}"},
        {"B's key under C's number, revoked", 9, large,
         {"UPDATE Officers SET SerialNumber = 'PN-C' WHERE OfficerID = {c}",
          std::string(cert) + "(9002, 'KEY-B26', 'PN-C', 2, 0, 1)"},
         {'b'}, RuleCase::Ready, false, "{c}"},
        // A signature is the signing officer's: B's stays his own, whatever
        // certificate ties his key to C.
        {"B's key trusted under C's number", 9, large,
         {"UPDATE Officers SET SerialNumber = 'PN-C' WHERE OfficerID = {c}",
          std::string(cert) + "(9003, 'KEY-B26', 'PN-C', 2, 0, 0)"},
         {'b'}, RuleCase::Ready, false, "{c}"},
        {"D, of C's key name, signs in C's place", 9, large, {}, {'b', 'd'}, RuleCase::Ready, false, "{c}"},
        {"not signed at all", 9, large, {}, {}, RuleCase::Ready, false, "Первая подпись"},
        {"stored ready", 9, large, {}, {}, RuleCase::StoredReady, false, "{c}"},
        // Its own rows, written with it, never take back a query stored ready.
        {"stored ready where nothing is asked", 9, {{"004", "5000.00"}},
         {"DELETE FROM OrnSignRules", "DELETE FROM OrnQueryTypeSign"}, {},
         RuleCase::StoredReady, true, nullptr},
        // A row added to a ready order's text: on the users' own logins a
        // bare INSERT, as psql writes it.
        // Pieces that read one way by their names and another by their
        // order are refused at their store.
        {"an amount piece stored twice", 9, {{"004", "1"}, {"004#1", "0"}, {"004#1", "000.00"}}, {}, {},
         RuleCase::RefusedAtStore, false, "\"004\""},
        {"amount pieces out of order", 9, {{"004", "999"}, {"004#2", "99"}}, {}, {}, RuleCase::RefusedAtStore,
         false, "\"004\""},
        {"a piece with no number", 9, {{"004", "1"}, {"004#x", "000.00"}}, {}, {}, RuleCase::RefusedAtStore,
         false, "004#x"},
        // The amount is the field the type's order names: "005" of a
        // currency order, "AmConv" of a conversion, whatever else is filled.
        {"a currency order's 005 beside a large 004", 18, {{"005", "10.00"}, {"026", "840"}, {"004", "5000.00"}},
         {}, {'b'}, RuleCase::Ready, true, nullptr},
        {"a currency order's 005 empty, M05 and A04 filled", 18,
         {{"005", ""}, {"026", "840"}, {"M05", "10.00"}, {"A04", "5000.00"}, {"Summa", "5000.00"}}, {}, {'b'},
         RuleCase::Ready, false, "{c}"},
        {"a payment order converted, its amount in AmConv", 9,
         {{"004", ""}, {"A04", "1.00"}, {"Conv", "1"}, {"AmConv", "1000000.00"}, {"CurrConv", "933"}}, {}, {'b'},
         RuleCase::Ready, false, "{c}"},
        {"a conversion with both amounts given", 18,
         {{"005", "10.00"}, {"026", "840"}, {"Conv", "1"}, {"AmConv", "5000.00"}, {"CurrConv", "978"}}, {}, {'b'},
         RuleCase::Ready, false, "{c}"},
        {"a conversion's amount below C's range", 18,
         {{"005", "0.00"}, {"026", "933"}, {"Conv", "1"}, {"AmConv", "10.00"}, {"CurrConv", "840"}}, {}, {'b'},
         RuleCase::Ready, true, nullptr},
        {"C's key revoked after he signed", 9, large, {}, {'b', 'c'}, RuleCase::KeyRevoked, false, "{c}"},
        // One officer's signature fills one line: B's own line and the
        // group's (B and C) ask two people.
        {"B alone for his line and the group's", 29, large,
         {"INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES ({b}, 0, 29, 1)",
          "INSERT INTO UserGroups(GroupID, Name) VALUES (77, 'Контролеры')",
          "INSERT INTO UserGroupMembers(GroupID, OfficerID) VALUES (77, {b}), (77, {c})",
          "INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (0, 77, 29, 2)"},
         {'b'}, RuleCase::Ready, false, "Контролеры"},
        {"B and C for his line and the group's", 29, large,
         {"INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES ({b}, 0, 29, 1)",
          "INSERT INTO UserGroups(GroupID, Name) VALUES (77, 'Контролеры')",
          "INSERT INTO UserGroupMembers(GroupID, OfficerID) VALUES (77, {b}), (77, {c})",
          "INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (0, 77, 29, 2)"},
         {'b', 'c'}, RuleCase::Ready, true, nullptr},
        {"a ready order's amount raised by a row added", 9, {{"004", "500"}}, {}, {'b'}, RuleCase::RowAdded, false,
         "{c}"},
        {"a ready order's amount raised and signed again", 9, {{"004", "500.00"}}, {}, {'b'},
         RuleCase::RaisedAndSignedAgain, false, "{c}"},
        {"C's signature of the text before B raised it", 9, {{"004", "1200.00"}}, {}, {'b', 'c'},
         RuleCase::RaisedAndSignedAgain, false, "{c}"},
        {"C signs the text B raised", 9, {{"004", "1200.00"}}, {}, {'b', 'c'}, RuleCase::RaisedAndSignedAgain,
         true, nullptr},
        {"a ready order's signature replaced", 9, large, {}, {'b', 'c'}, RuleCase::SignedAgain, false, nullptr},
        {"C taken out of the group required in his place", 9, large,
         {"DELETE FROM OrnQueryTypeSign WHERE QueryType = 9",
          "INSERT INTO UserGroups(GroupID, Name) VALUES (77, 'Контролеры')",
          "INSERT INTO UserGroupMembers(GroupID, OfficerID) VALUES (77, {c})",
          "INSERT INTO OrnQueryTypeSign(Officer, GroupID, QueryType, Obligatory) VALUES (0, 77, 9, 2)"},
         {'b', 'c'}, RuleCase::Ready, false, "Контролеры"},
        {"C's key under B's number, not trusted: B withdraws nothing of C's", 9, large,
         {"UPDATE Officers SET SerialNumber = 'PN-B' WHERE OfficerID = {b}",
          std::string(cert) + "(9004, 'KEY-C27', 'PN-B', 2, 0, 2)"},
         {'b', 'c'}, RuleCase::WithdrawnByB, true, nullptr},
    };
    // clang-format on
    const auto named = [&](const char* missing) {
        return std::string(missing) == "{c}" ? c.login : std::string(missing);
    };
    for (const RuleCase& k : cases) {
        SCOPED_TRACE(k.what);
        rules();
        for (const std::string& s : k.before)
            sql(s);
        if (k.then == RuleCase::StoredReady) {
            // Stored as the program stores a query: its header and text in
            // one transaction.
            MarvoSql conn;
            as(b, conn);
            CLIENT_SQUERY::sQuery q;
            q.QueryType = k.type;
            q.Officer = b.code;
            q.Err.Status = 17;
            for (const auto& [name, value] : k.rows)
                q.AddParam(sInputParam(0, 0, name, value));
            const long rc = q.Insert(&conn, 1);
            said = rc == 1 ? "" : conn.GetReturnMess();
            conn.ShutConnection();
            const long id = rc == 1 ? q.ID : 0;
            if (k.goes) {
                ASSERT_NE(0, id) << said;
                EXPECT_EQ(17, status(id)) << "taken back by its own rows";
            } else {
                EXPECT_TRUE(id == 0 || status(id) != 17) << "stored ready";
                EXPECT_NE(std::string::npos, said.find(named(k.missing))) << said;
            }
            continue;
        }
        const long id = store(k, 16);
        ASSERT_NE(0, id) << said;
        if (k.then == RuleCase::RefusedAtStore) {
            // The text's last piece, stored where it reads otherwise by its
            // name than by its order, is refused naming the field.
            MarvoSql conn;
            as(b, conn);
            EXPECT_NE(1, addRow(conn, id, static_cast<long>(k.rows.size()) - 1, k.rows.back().first,
                                k.rows.back().second));
            const std::string told = conn.GetReturnMess();
            conn.ShutConnection();
            EXPECT_NE(std::string::npos, told.find(k.missing)) << told;
            EXPECT_EQ("0", dbtest::Scalar(admin, ("SELECT count(*) FROM OrnQueryInputParam WHERE QueryID = " +
                                                  std::to_string(id) + " AND NameParam = '" +
                                                  k.rows.back().first + "' AND NumParam = " +
                                                  std::to_string(k.rows.size() - 1))
                                                     .c_str()));
            continue;
        }
        for (char who : k.signers) {
            const long signedRc = sign(who == 'b' ? b : who == 'c' ? c : d, id);
            // Only a signature of B's key trusted as C's may be refused.
            if (k.before.empty()) {
                EXPECT_EQ(1, signedRc) << who << ": " << said;
            }
        }
        if (k.what == std::string("C taken out of the group required in his place"))
            sql("DELETE FROM UserGroupMembers WHERE GroupID = 77");
        if (k.then == RuleCase::RaisedAndSignedAgain) {
            ASSERT_EQ(1, step(b, id, 17)) << said;
            MarvoSql conn;
            as(b, conn);
            EXPECT_EQ(1, dbtest::Call(conn, "OrnQueryInputParamSet",
                                      {{"QueryID", id},
                                       {"NameParam", std::string("004")},
                                       {"Value", std::string("5000.00")}})
                             .rc);
            conn.ShutConnection();
            EXPECT_NE(17, status(id)) << "ready with its text changed";
            sign(b, id);
            // C's signature is of the text as it was: it waits for his own
            // of the new one, and his signatures list says so.
            EXPECT_EQ(28, status(id));
            const bool cSigned = std::find(k.signers.begin(), k.signers.end(), 'c') != k.signers.end();
            EXPECT_EQ("Первая подпись|+;" + c.login + (cSigned ? "|earlier;" : "|-;"), listed(id));
            if (k.goes) {
                EXPECT_EQ(1, sign(c, id)) << said;
                EXPECT_EQ("Первая подпись|+;" + c.login + "|+;", listed(id));
            }
        }
        if (k.then == RuleCase::RowAdded) {
            ASSERT_EQ(1, step(b, id, 17)) << said;
            MarvoSql conn;
            as(b, conn);
            // A piece away from its value is refused at its store, naming
            // the field: the order stays ready with the text it was signed with.
            EXPECT_NE(1, addRow(conn, id, 9, "004#1", "0.00"));
            EXPECT_NE(std::string::npos, std::string(conn.GetReturnMess()).find("004#1")) << conn.GetReturnMess();
            conn.ShutConnection();
            EXPECT_EQ(17, status(id)) << "its text changed";
            continue;
        }
        if (k.then == RuleCase::KeyRevoked) {
            // Revoked, C's key takes the order it signed back to wait for him.
            ASSERT_EQ(16, status(id));
            sql("UPDATE SUOK_CERTS SET State = 1 WHERE OpenKeyID = 'KEY-C27' AND State = 0");
            EXPECT_EQ(28, status(id)) << "held ready with a revoked key's signature";
        }
        if (k.then == RuleCase::SignedAgain) {
            ASSERT_EQ(1, step(b, id, 17)) << said;
            EXPECT_EQ(1, sign(b, id));
            EXPECT_EQ(16, status(id)) << "ready with a signature replaced";
            continue;
        }
        if (k.then == RuleCase::WithdrawnByB) {
            MarvoSql conn;
            as(b, conn);
            dbtest::Call(conn, "OrnDeleteSign", {{"QueryID", id}, {"SignRight", std::string("2")}});
            conn.ShutConnection();
            EXPECT_EQ("1",
                      dbtest::Scalar(admin, ("SELECT count(*) FROM OrnQuerySign WHERE SignRight = '2' AND "
                                             "QueryID = " +
                                             std::to_string(id))
                                                .c_str()))
                << "C's signature withdrawn by B";
        }
        const long rc = step(b, id, 17);
        EXPECT_EQ(k.goes, rc == 1) << said;
        EXPECT_EQ(k.goes, status(id) == 17);
        if (k.missing) {
            EXPECT_NE(std::string::npos, said.find(named(k.missing))) << said;
        }
    }
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
    orn::wnd::PumpPending();
    MainConnection = nullptr;
}

// The users window warns where the key name given is another user's (the
// administrator's, whose key the organisation's system name names), and
// says nothing of a key name of the user's own.
TEST(SigningRules, TheUsersWindowWarnsOfAKeyNameAnotherUserHolds) {
    test::Installation inst;
    test::ScriptedUi ui;
    MarvoSql& admin = test::database(inst);
    ASSERT_NO_FATAL_FAILURE(signers::LogOnAdministrator(inst, admin));
    CWinApp app{"Клиент-банк"};
    ASSERT_EQ(1, dbtest::Lang(admin, "UPDATE Officers SET KeyName = 'SHARED-1' WHERE OfficerID = 1"));
    const std::string suffix = std::to_string(getpid());
    const auto warned = [&](const signers::Signer& s) {
        ui.clearMessages();
        EXPECT_NO_FATAL_FAILURE(signers::Add(ui, s));
        for (const auto& m : ui.messages())
            if (std::string(m.text.GetString()).find("уже задано пользователю") != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(warned({"shared" + suffix, 31, "SHARED-1", "Не регистрировать"}));
    EXPECT_FALSE(warned({"ownkey" + suffix, 32, "OWN-32", "Не регистрировать"}));
    MainConnection = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Logins, SigningRuleCases,
                         ::testing::Values(test::Installation::Logins::Program,
                                           test::Installation::Logins::Own),
                         [](const auto& info) {
                             return info.param == test::Installation::Logins::Own ? "UsersOwn" : "Programs";
                         });

} // namespace
