// The payment order form as it opens: the execution date and a copy's values
// by edition and owner bank, the edits limited by their parameters, what an
// edition locks, hides or asks, the tax certificate's controls, the choosers
// and the help, and the host's pages and status line.
#include <filesystem>
#include <functional>
#include <string>

#include "entrypoints.h"
#include "core/tevrand/checkmsgbox.h"
#include "form.h"
#include "orderfixture.h"
#include "passport.h"
#include "querytype.h"
#include "resources.h"
#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "testing/installation_db.h"

using namespace abernyx_test;

namespace {

class OrderFormSetUp : public OrderFixture {
protected:
    OrderFormSetUp() { InstallTestCheckModule(); }

    void OwnerBank(int kind) {
        CString ini;
        ini.Format("[Owner]\r\nBank=%d\r\n", kind);
        session.installation().writeFile("OrnClient.ini", ini.GetString());
    }
    static void Sql(const char* text) {
        MainConnection->SetLangCmd(text);
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
    }
    static CString Today() {
        char today[Date::StrSize];
        Date().ToStr(today, DATE_DDMMYYYY);
        return today;
    }
    // Copies the stored order through the plug-in's entry point, as the
    // journal hands it the order's parameters: 1 when the copy was stored.
    int CopyOrder(long id) {
        CPluginModule module(session.installation().path("Res/Abernyx.so").GetString());
        auto open = module.Entry<PFN_NEWEDITQUERY>(ENTRY_NEWEDITQUERY);
        if (!open) return 0;
        sQueryType type;
        type.QueryType = 9;
        type.LoadParams(0);
        test::StoredQuery stored(id);
        std::vector<CParam> params;
        for (const sQueryTypeParam& p : type.Params)
            params.emplace_back(p.NameParam, p.IdParam, p.Type, CString(stored.param(p.IdParam).c_str()));
        Account acc = account;
        long newId = 0, status = 0;
        return open(QUERY_MODE_COPY, &params, &acc, &newId, &status, nullptr);
    }
};

// The bank sets the execution date: a copy never keeps the old one (OK would
// refuse it), owner bank kind 2 and edition 3 take the order's date and lock
// it, editions 12 and 15 show none, a copy to a budget payee pays on its date.
TEST_F(OrderFormSetUp, TheExecutionDateIsTheBanksToSet) {
    const struct {
        const char* what;
        int edition, ownerKind;
        bool copy;
        const char* payee;
        bool today, visible, enabled;
    } cases[] = {
        {"a copy", 0, 1, true, kPayeeAcc, false, true, true},
        {"owner bank kind 2", 0, 2, false, kPayeeAcc, true, true, false},
        {"edition 3", 3, 1, false, kPayeeAcc, true, true, false},
        {"edition 12", 12, 1, false, kPayeeAcc, false, false, true},
        {"edition 15", 15, 1, false, kPayeeAcc, false, false, true},
        {"a copy to a treasury payee", 0, 1, true, kTreasuryAcc, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetEdition(c.edition);
        OwnerBank(c.ownerKind);
        Set({{"SrokPlt", "01.01.2030"}, {"KorAcc", c.payee}, {"DatePlt", "01.02.2020"}});
        const long id = c.copy ? StoreOrder() : 0;
        bool stored = false;
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            EXPECT_EQ(c.today ? Today() : CString(), d.text(1015));
            EXPECT_EQ(c.visible, d.isVisible(1015));
            EXPECT_EQ(c.enabled, d.isEnabled(1015));
            if (c.copy && !c.today) {
                d.click(IDOK);
                stored = d.ended();
            }
            if (!d.ended()) d.click(IDCANCEL);
        });
        if (c.copy)
            CopyOrder(id);
        else
            session.journal().newQuery(9, account);
        if (c.copy && !c.today) {
            EXPECT_TRUE(stored) << Cp1251ToUtf8(LastMessage());
            EXPECT_EQ("", test::lastQuery().param("SrokPlt"));
        }
    }
}

// Edition 2's copy starts its purpose after what the salary list put in, a
// stored queue of one character comes empty, and the copy carries no list
// parameter.
TEST_F(OrderFormSetUp, ACopyStartsAfreshFromTheStoredOrder) {
    SetEdition(2);
    Set({{"OchPlat", "5"}, {"DopParam", "LIST=9"}, {"NaznText", "ЗАРПЛАТА ОПЛАТА ПО ДОГОВОРУ 1"}});
    const long id = StoreOrder();
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_EQ(CString(), d.text(1030));
        EXPECT_EQ(CString("ОПЛАТА ПО ДОГОВОРУ 1"), d.text(1023));
        // Edition 2's form has the service-centre button and the choosers too.
        EXPECT_TRUE(d.isVisible(1103));
        EXPECT_NE(nullptr, d.item(1069));
        d.type(1030, "22");
        d.click(IDOK);
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_EQ(1, CopyOrder(id)) << Cp1251ToUtf8(LastMessage());
    test::StoredQuery copy = test::lastQuery();
    EXPECT_NE(id, copy.id());
    EXPECT_EQ("ОПЛАТА ПО ДОГОВОРУ 1", copy.param("NaznText"));
    EXPECT_EQ("", copy.param("DopParam"));
}

// What the form cannot read of a stored order is named once as it opens.
TEST_F(OrderFormSetUp, ParametersTheFormCannotReadAreNamed) {
    Set({{"DatePlt", "31.02.2020"}, {"004", "сто"}});
    const long id = StoreOrder();
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) { d.click(IDCANCEL); });
    session.journal().editQuery(id);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ("Ошибка при инициализации параметра(ов):DatePlt 004 ", ui.messages().front().text.str());
    EXPECT_EQ(CString("Предупреждение"), ui.messages().front().caption);
}

// Each edit takes no more than its parameter's format holds; the purpose
// holds its two parameters.
TEST_F(OrderFormSetUp, EditsTakeNoMoreThanTheirParametersHold) {
    const struct {
        int id;
        const char* typed;
        const char* kept;
    } cases[] = {
        {1008, "123456789012", "1234567890"}, {1030, "221", "22"}, {1018, "1900000021", "190000002"}};
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        for (const auto& c : cases) {
            d.retype(c.id, c.typed);
            EXPECT_EQ(CString(c.kept), d.text(c.id)) << c.id;
        }
        EXPECT_EQ(140 + 96, ::SendMessage(d.item(1023), EM_GETLIMITTEXT, 0, 0));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
}

// A new order's payer is the owner of its account: name, UNP and IBAN; its
// bank is named in capitals.
TEST_F(OrderFormSetUp, ANewOrdersPayerIsTheOwnerOfItsAccount) {
    Sql("INSERT INTO Clients(ClientCode, Name, UNN, Address) VALUES (2, 'ООО \"Филиал\"', '190000046', "
        "'г. Брест')");
    test::AdminSql(
        "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
        "VALUES "
        "(3012, 12345678, 1, 933, 'BY72DEMO30120000000000000933', 2, 2, 'x')");
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_EQ(CString("ООО \"ФИЛИАЛ\""), d.text(1002));
        EXPECT_EQ(CString("190000046"), d.text(1003));
        EXPECT_EQ(CString("BY72DEMO30120000000000000933"), d.text(1006));
        EXPECT_EQ(CString("ОАО \"ДЕМОБАНК\""), d.text(1004));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, Account(3012, 12345678, 1));
    EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
}

// The individual recipient and the text message are edition 7's; edition 1
// shows its 24/7 box in bold.
TEST_F(OrderFormSetUp, WhatAnEditionOffers) {
    for (int edition : {0, 7, 1}) {
        SCOPED_TRACE(edition);
        SetEdition(edition);
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            EXPECT_EQ(edition == 7, d.isEnabled(1117));
            EXPECT_FALSE(d.isEnabled(1119)); // until the type says one individual
            EXPECT_EQ(edition == 7, d.isVisible(1126));
            LOGFONT font{};
            ::GetObject(reinterpret_cast<HFONT>(::SendMessage(d.item(1207), WM_GETFONT, 0, 0)), sizeof font,
                        &font);
            EXPECT_EQ(edition == 1, font.lfWeight >= FW_BOLD);
            d.click(IDCANCEL);
        });
        session.journal().newQuery(9, account);
    }
}

// Edition 1: an order of a salary list says so as it opens, and what the list
// decided cannot be changed.
TEST_F(OrderFormSetUp, AnOrderOfASalaryListKeepsWhatTheListDecided) {
    SetEdition(1);
    Set({{"RefSalaryID", "5"}});
    const long id = StoreOrder();
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        for (int locked : {1008, 1011, 1009, 1016})
            EXPECT_FALSE(d.isEnabled(locked)) << locked;
        EXPECT_TRUE(d.isEnabled(1013));
        d.click(IDCANCEL);
    });
    session.journal().editQuery(id);
    ASSERT_EQ(1u, ui.messages().size()) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ(0u, LastMessage().find("Внимание! Изменение некоторых параметров платежа будет не доступно"));
    EXPECT_EQ(CString("Предупреждение"), ui.messages().back().caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui.messages().back().icon());
}

// A payer UNP the database refuses is told once; the form still opens.
TEST_F(OrderFormSetUp, AWrongPayerUnpIsToldAsTheFormOpens) {
    Set({{"UNN", "000000000"}});
    const long id = StoreOrder();
    bool opened = false;
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        opened = true;
        d.click(IDCANCEL);
    });
    session.journal().editQuery(id);
    EXPECT_TRUE(opened);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ("В паспорте организации неверное значение УНП!", LastMessage());
    EXPECT_EQ(CString("Ошибка"), ui.messages().back().caption);
}

// Edition 7: the payer UNP of a settlement account (3121 to 3125) is the
// bank's setting 24; without a usable one the user types it.
TEST_F(OrderFormSetUp, EditionSevenTakesTheUnpOfSettlementAccountsFromTheBank) {
    SetEdition(7);
    test::AdminSql(
        "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
        "VALUES "
        "(3121, 12345678, 1, 933, 'BY05DEMO31210012345678100933', 1, 1, 'x')");
    const struct {
        const char* setting;
        const char* shown;
        bool typed;
    } cases[] = {{"190000059", "190000059", false}, {"1234", "", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        SetBankSetting(24, c.setting, MainConnection);
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            EXPECT_EQ(CString(c.shown), d.text(1003));
            if (c.typed) {
                d.type(1003, "190000020");
                EXPECT_EQ(CString("190000020"), d.text(1003));
            }
            d.click(IDCANCEL);
        });
        session.journal().newQuery(9, Account(3121, 12345678, 1));
    }
}

// The tax payment certificate is edition 7's, for a resident payee on balance
// account 3812 or 3819.
TEST_F(OrderFormSetUp, TheTaxCertificateIsOfferedWhereItBelongs) {
    const struct {
        int edition;
        const char* payee;
        bool shown;
    } cases[] = {{7, "BY54DEMO38120000000000000933", true},
                 {7, "BY73DEMO38190000000000000933", true},
                 {7, kPayeeAcc, false},
                 {7, kNonResidentAcc, false},
                 {0, "BY54DEMO38120000000000000933", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payee);
        SetEdition(c.edition);
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            d.type(1016, c.payee);
            for (int id : {1108, 1109, 1110, 1111})
                EXPECT_EQ(c.shown, d.isVisible(id)) << id;
            EXPECT_EQ(CString("Справка об уплате налогов (ID):"), d.text(1108));
            d.click(IDCANCEL);
        });
        session.journal().newQuery(9, account);
    }
}

// The budget code's chooser says which module it misses until the budget
// directory is installed, then offers the payee account's codes; the queue's
// does the same until the analytic codes dictionary is installed, then offers
// the queues; the number is typed from its start; F1 opens the form's help
// beside the profile.
TEST_F(OrderFormSetUp, ChoosersAndHelp) {
    const std::filesystem::path chooserPath(session.installation().path("_yrvolin.so").GetString());
    const std::filesystem::path budgetPath(session.installation().path("Vardimon.so").GetString());
    // The installation links the built dictionaries: this test starts without them.
    const std::filesystem::path budgetBuilt = std::filesystem::read_symlink(budgetPath);
    std::filesystem::remove(chooserPath);
    std::filesystem::remove(budgetPath);
    CPluginModule chooser;
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.type(1016, kTreasuryAcc);
        for (int id : {1063, 1069})
            EXPECT_NE(0, ::SendMessage(d.item(id), BM_GETIMAGE, IMAGE_BITMAP, 0)) << "the shared picture";
        d.click(1063);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_NE(std::string::npos, LastMessage().find("Vardimon")) << Cp1251ToUtf8(LastMessage());
        EXPECT_EQ(CString("Сообщение"), ui.messages().back().caption);
        d.click(1069);
        ASSERT_EQ(2u, ui.messages().size());
        EXPECT_NE(std::string::npos, LastMessage().find("_yrvolin")) << Cp1251ToUtf8(LastMessage());

        std::filesystem::copy_file(ABERNYX_YRVOLIN_MODULE, chooserPath);
        ASSERT_TRUE(chooser.Load(chooserPath.c_str()));
        chooser.Entry<void (*)(long)>("SetTestAnswer")(4);
        d.click(1069);
        EXPECT_EQ(900, chooser.Entry<long (*)()>("LastAskedType")());
        EXPECT_EQ(CString("04"), d.text(1030));
        EXPECT_TRUE(d.isVisible(1098)) << "the salary month comes with queue 04";
        EXPECT_EQ(2u, ui.messages().size()) << Cp1251ToUtf8(LastMessage());

        // The number takes the focus with the caret at its start, nothing selected.
        const CString number = d.text(1008);
        d.focus(1008); // the caret at the end
        d.focus(1013);
        ::SetFocus(d.item(1008));
        d.keys("7");
        EXPECT_EQ("7" + number, d.text(1008));

        d.focus(1013);
        d.press(VK_F1);
        ASSERT_EQ(1u, ui.helpCalls().size());
        EXPECT_EQ(orn::path::Normalize(session.installation().path("009MARVO.chm")),
                  orn::path::Normalize(ui.helpCalls().back().file));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);

    // With the budget directory installed the button offers the codes of the
    // payee's budget account (3602, treasury clients' kind 90) and writes the
    // chosen one into the field.
    std::filesystem::create_symlink(budgetBuilt, budgetPath);
    Sql("INSERT INTO BudgetPayCodes(Chapter, Article, Name, IsEKSPay) VALUES (7, 15, 'Казначейский', 1)");
    ui.clearMessages();
    ui.onDialog(135, [&](test::Dialog& choice) {
        EXPECT_NE(-1, choice.caption().Find("(платеж на счет:")) << Cp1251ToUtf8(choice.caption());
        choice.click(IDOK);
    });
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.choose(1012, "DEMOBY2X - ОАО \"Демобанк\"");
        d.type(1016, kTreasuryAcc);
        d.click(1063);
        EXPECT_EQ(CString("00715"), d.text(1025));
        EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
}

// Outside edition 9 the form, with its own border, fills the dialog above the
// buttons' strip.
TEST_F(OrderFormSetUp, TheFormFillsTheDialogAboveItsButtons) {
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_TRUE(::GetWindowLong(d.item(abernyx::IDC_FORM_PAGE), GWL_STYLE) & WS_BORDER);
        CRect client;
        ::GetClientRect(d.hwnd(), &client);
        ::MapWindowPoints(d.hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
        const CRect form = WindowRect(d.item(abernyx::IDC_FORM_PAGE));
        EXPECT_EQ(client.left, form.left);
        EXPECT_EQ(client.top, form.top);
        EXPECT_EQ(client.right, form.right);
        EXPECT_EQ(client.bottom - 45, form.bottom);
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
}

// The form is higher than the dialog the user left: a field low on it comes
// into sight as it takes the focus.
TEST_F(OrderFormSetUp, AFieldTakingTheFocusComesIntoSight) {
    orn::profile::WriteInt("DialogParameters\\Abernyx\\CStdFormDlg", "YSize", 300);
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        HWND form = d.item(abernyx::IDC_FORM_PAGE);
        CRect visible;
        ::GetClientRect(form, &visible);
        ::MapWindowPoints(form, nullptr, reinterpret_cast<POINT*>(&visible), 2);
        ASSERT_GT(WindowRect(d.item(1068)).bottom, visible.bottom) << "below the dialog's edge as it opens";
        d.focus(1068);
        const CRect box = WindowRect(d.item(1068));
        EXPECT_GE(box.top, visible.top);
        EXPECT_LE(box.bottom, visible.bottom);
        d.focus(1008);
        EXPECT_GE(WindowRect(d.item(1008)).top, visible.top);
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
}

// Edition 9: the host says it is saving while the two pages are checked, and
// the pages, framed by the tabs and not by a border of their own, fill the
// tabs' display area as the dialog's size changes.
TEST_F(OrderFormSetUp, EditionNinesHostShowsItIsSavingAndFitsItsPages) {
    SetEdition(9);
    CString during;
    HWND status = nullptr;
    ui.onMessage([&](const test::MessageRecord&) {
        char text[64] = {};
        ::GetWindowText(status, text, sizeof text);
        during = text;
        return IDOK;
    });
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        status = d.item(abernyx::IDC_STATUS);
        EXPECT_FALSE(::GetWindowLong(d.item(abernyx::IDC_FORM_PAGE), GWL_STYLE) & WS_BORDER);
        const CRect tab = WindowRect(d.item(abernyx::IDC_TAB)),
                    form = WindowRect(d.item(abernyx::IDC_FORM_PAGE));
        EXPECT_GT(form.top, tab.top);
        EXPECT_GE(form.left, tab.left);
        EXPECT_LE(form.right, tab.right);
        EXPECT_LE(form.bottom, tab.bottom);
        const CRect window = WindowRect(d.hwnd());
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, window.Width() + 40, window.Height() + 50,
                       SWP_NOMOVE | SWP_NOZORDER);
        d.pump();
        EXPECT_EQ(form.Width() + 40, WindowRect(d.item(abernyx::IDC_FORM_PAGE)).Width());
        EXPECT_EQ(form.Height() + 50, WindowRect(d.item(abernyx::IDC_FORM_PAGE)).Height());
        d.click(IDOK); // nothing typed: refused
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(CString("Идёт сохранение..."), during);
        EXPECT_EQ(CString(), d.text(abernyx::IDC_STATUS));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
    EXPECT_FALSE(ui.messages().empty());
}

// Edition 17 takes the identification numbers of payer and payee on its
// form (unless the organisation's settings 9 or 12 say otherwise), and the
// order keeps them; other editions show none.
TEST_F(OrderFormSetUp, EditionSeventeenTakesTheIdentificationNumbers) {
    for (int edition : {17, 0}) {
        SCOPED_TRACE(edition);
        SetEdition(edition);
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            for (int id : {21060, 21061, 21062, 21064})
                EXPECT_EQ(edition == 17, d.isVisible(id)) << id;
            if (edition == 17) {
                d.type(21060, "3010101A001PB1");
                d.type(21062, "DE-4711");
                TypeOrder(d, "10");
                d.click(IDOK);
            }
            if (!d.ended()) d.click(IDCANCEL);
        });
        session.journal().newQuery(9, account);
    }
    ASSERT_EQ(1, test::queryCount()) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ("3010101A001PB1", test::lastQuery().param("PayerIDNumber"));
    EXPECT_EQ("DE-4711", test::lastQuery().param("BenIDNumber"));
}

// A new entrepreneur's order carries the identity document of the
// organisation's settings in the payer name, the name cut to leave it room.
TEST_F(OrderFormSetUp, ANewEntrepreneursOrderTakesTheDocumentFromTheSettings) {
    Sql("UPDATE Clients SET Name = 'ИП ИВАНОВ ИВАН ИВАНОВИЧ, ОКАЗАНИЕ УСЛУГ ПО РЕМОНТУ И ОБСЛУЖИВАНИЮ "
        "ОФИСНОЙ ТЕХНИКИ' WHERE ClientCode = 1");
    const std::pair<long, const char*> settings[] = {
        {9, "1"}, {16, "1"}, {17, "MP1234567"}, {18, "01.02.2010"}, {11, "рувд"}, {19, "1234567A001PB1"}};
    for (const auto& [code, text] : settings)
        SetBankSetting(code, text, MainConnection);
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Плательщик ИП (физ.лицо)"), d.text(1143));
        // 70 characters of the name, then the block.
        EXPECT_EQ(CString("ИП ИВАНОВ ИВАН ИВАНОВИЧ, ОКАЗАНИЕ УСЛУГ ПО РЕМОНТУ И ОБСЛУЖИВАНИЮ ОФИС "
                          "DOC 01 MP1234567 1234567A001PB1 01.02.2010 РУВД"),
                  d.text(1002));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
}

// The VAT phrases that would not fit the additional information are refused
// with their warning; the three phrase boxes come back as they were left.
TEST_F(OrderFormSetUp, VatPhrasesThatDoNotFitAreRefusedAndTheBoxesRemembered) {
    Sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES (0, 24, "
        "20, 1, "
        "'20%')");
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_EQ(1, d.checked(1095));
        d.retype(1009, "120");
        d.type(1068, std::string(120, 'A').c_str());
        d.choose(1091, "20%");
        d.click(1097);
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ("Вставка всех фраз НДС в назначение платежа не возможна, т.к. превышен допустимый размер "
                  "данного поля.",
                  LastMessage());
        EXPECT_EQ(CString("Предупреждение"), ui.messages().back().caption);
        // What fitted stays: the rate phrase.
        EXPECT_EQ(CString(std::string(120, 'A').c_str()) + " СТАВКА НДС 20%,", d.text(1068));
        d.check(1095, false);
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_EQ(1, d.checked(1094));
        EXPECT_EQ(0, d.checked(1095));
        EXPECT_EQ(1, d.checked(1096));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
}

// Edition 7: an answer about the payment term given "for all documents"
// lasts until the form is opened again, which asks anew.
TEST_F(OrderFormSetUp, TheAnswerForAllDocumentsLastsUntilTheFormOpensAgain) {
    SetEdition(7);
    const CString section = CString("DialogParameters\\") + GetPassport()->ID + "\\CRubPlatDialog";
    orn::profile::WriteInt(section, "IsNotAskSrokPlt", 1);
    orn::profile::WriteInt(section, "EmptyStokPlt", 1);
    char term[Date::StrSize];
    Date(Date().ToLong() + 2).ToStr(term, DATE_DDMMYYYY);
    Set({{"DatePlt", Today().GetString()}, {"SrokPlt", term}});
    const long id = StoreOrder();
    int asked = 0;
    ui.onDialog(IDD_CHECKMESSAGEBOX, [&](test::Dialog& box) {
        ++asked;
        box.click(IDYES);
    });
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) { d.click(IDOK); });
    ASSERT_EQ(1, session.journal().editQuery(id)) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ(1, asked);
    EXPECT_EQ(term, test::StoredQuery(id).param("SrokPlt"));
}

// "Код платежа" puts the budget code at the end of the purpose, unless there
// is none or it would not fit.
TEST_F(OrderFormSetUp, ThePaymentCodeGoesIntoThePurposeWhereItFits) {
    const std::string full(230, 'A');
    const struct {
        const char* code;
        std::string purpose, after;
        bool warned;
    } cases[] = {
        {"", "ОПЛАТА", "ОПЛАТА", false},
        {"12345", "ОПЛАТА", "ОПЛАТА КОД ПЛАТЕЖА 12345", false},
        {"12345", "", "КОД ПЛАТЕЖА 12345", false},
        {"12345", full, full, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.purpose.size());
        ui.clearMessages();
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            d.type(1016, kTreasuryAcc);
            d.retype(1025, c.code);
            d.retype(1023, c.purpose.c_str());
            d.click(1104);
            EXPECT_EQ(CString(c.after.c_str()), d.text(1023));
            EXPECT_EQ(c.warned, !ui.messages().empty());
            if (c.warned) {
                EXPECT_EQ("Поле \"Назначение платежа\" превышает допустимый размер. Текст не будет вставлен.",
                          LastMessage());
            }
            d.click(IDCANCEL);
        });
        session.journal().newQuery(9, account);
    }
}

// Edition 15 pays against the overdraft when the box says so; other editions
// show no box.
TEST_F(OrderFormSetUp, EditionFifteenPaysAgainstTheOverdraftWhenTold) {
    SetEdition(15);
    Set({{"OverDraft", "1"}, {"PCC", "112"}});
    const long id = StoreOrder();
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        ASSERT_TRUE(d.isVisible(1131));
        EXPECT_EQ(1, d.checked(1131));
        d.check(1131, false);
        d.click(IDOK);
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_EQ(1, session.journal().editQuery(id)) << Cp1251ToUtf8(LastMessage());
    EXPECT_EQ("0", test::StoredQuery(id).param("OverDraft"));
    SetEdition(0);
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isVisible(1131));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
}

} // namespace
