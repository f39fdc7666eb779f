// The payee side of the form as a user meets it: the individual recipient's
// prefix in the purpose, the salary list that locks what it decides, and the
// local budget directory that names the payee in editions 3 and 6.
#include <filesystem>

#include "dictionaries/pardoval/staff.h"
#include "dictionaries/pardoval/stafffile.h"
#include "form.h"
#include "platform/grid/gridinput.h"
#include "platform/grid/gridwnd.h"
#include "platform/marvosql/marvosql.h"
#include "orderfixture.h"
#include "recipientlinks.h"
#include "platform/win/codepage.h"

using namespace abernyx_test;

namespace {

class PayeeLinks : public OrderFixture {
protected:
    PayeeLinks() { InstallTestCheckModule(); }

    static void Sql(const char* text) {
        MainConnection->SetLangCmd(text);
        ASSERT_EQ(1, MainConnection->ExecProc()) << text;
    }

    // Types a character where the arrow keys put the caret on their way to a
    // position (a locked range is stepped over): whether the first length
    // characters stayed as they were.
    static bool KeptTyping(test::Dialog& d, int id, int position, int length) {
        const CString before = d.text(id);
        d.focus(id);
        d.press(VK_HOME, test::Ctrl);
        for (int i = 0; i < position; ++i)
            d.press(VK_RIGHT);
        d.keys("X");
        return d.text(id).Left(length) == before.Left(length);
    }
};

TEST_F(PayeeLinks, AnIndividualsAccountAndNameLeadThePurposeLocked) {
    SetEdition(7);
    Set({{"PaymentType", "0"}, {"NaznText", "ЗАРПЛАТА ЗА МАЙ"}});
    const long id = StoreOrder();
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(abernyx::IDC_FIO_FL));
        d.choose(abernyx::IDC_PAYMENT_TYPE, "Зачисление денежных средств одному физическому лицу");
        EXPECT_TRUE(d.isEnabled(abernyx::IDC_FIO_FL));
        // Nothing typed yet: the words and three blanks.
        EXPECT_EQ("НА СЧЕТ   ЗАРПЛАТА ЗА МАЙ", d.text(1023));
        d.type(abernyx::IDC_FIO_FL, "иванов и.и.");
        d.type(abernyx::IDC_ACC_FL, "3014000000001");
        EXPECT_EQ("НА СЧЕТ 3014000000001 ИВАНОВ И.И. ЗАРПЛАТА ЗА МАЙ", d.text(1023));
        EXPECT_TRUE(KeptTyping(d, 1023, 5, 34));
        d.retype(abernyx::IDC_ACC_FL, "3014000000002");
        EXPECT_EQ(0, d.text(1023).Find("НА СЧЕТ 3014000000002 ИВАНОВ И.И. "));
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().editQuery(id)) << Cp1251ToUtf8(LastMessage());
    test::StoredQuery stored(id);
    EXPECT_EQ("1", stored.param("PaymentType"));
    EXPECT_EQ("иванов и.и.", stored.param("FioFL"));
    EXPECT_EQ("3014000000002", stored.param("AccFL"));
    EXPECT_EQ(0u, stored.param("NaznText").find("НА СЧЕТ 3014000000002 ИВАНОВ И.И. "));

    // Opened again the prefix is still locked; back to an ordinary payment it
    // stays in the purpose, editable, and the individual is emptied.
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        EXPECT_TRUE(KeptTyping(d, 1023, 5, 34));
        d.choose(abernyx::IDC_PAYMENT_TYPE, "Рублевый платеж");
        EXPECT_FALSE(d.isEnabled(abernyx::IDC_ACC_FL));
        EXPECT_EQ("", d.text(abernyx::IDC_ACC_FL));
        EXPECT_FALSE(KeptTyping(d, 1023, 5, 34));
        d.click(IDCANCEL);
    });
    session.journal().editQuery(id);
}

TEST_F(PayeeLinks, TheIndividualIsChosenFromTheStaffDictionary) {
    SetEdition(7);
    CCompareArray staff;
    StoreStaff(*MainConnection, 584, kStaffAddAll, {{"ИВАНОВ И.И.", "3014000000001"}}, staff, {});
    ui.onDialog(139, [&](test::Dialog& list) {
        auto* grid = dynamic_cast<CGXGridCore*>(CWnd::FromHandlePermanent(list.item(1004)));
        ASSERT_NE(nullptr, grid);
        list.pumpUntil([&] { return grid->GetRowCount() >= 1 && ::IsWindowEnabled(list.hwnd()); });
        gx::input::Click(*grid, 1, 1);
        list.click(IDOK); // "Загрузить"
    });
    ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
        d.choose(abernyx::IDC_PAYMENT_TYPE, "Зачисление денежных средств одному физическому лицу");
        d.click(abernyx::IDC_FL_CHOOSE);
        EXPECT_EQ("ИВАНОВ И.И.", d.text(abernyx::IDC_FIO_FL));
        EXPECT_EQ("3014000000001", d.text(abernyx::IDC_ACC_FL));
        EXPECT_EQ(0, d.text(1023).Find("НА СЧЕТ 3014000000001 ИВАНОВ И.И. "));
        d.click(IDCANCEL);
    });
    session.journal().newQuery(9, account);
}

TEST_F(PayeeLinks, AnOrderOfASalaryListLocksWhatTheListDecides) {
    for (int edition : {7, 2}) {
        SetEdition(edition);
        // 300 characters decided: the whole purpose part and 64 of the additional one.
        Set({{"RefSalaryID", "5"}, {"DopParam", "LEN=300"}, {"NaznText2", std::string(70, 'A').c_str()}});
        const long id = StoreOrder();
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            for (int control : {1008, 1011, 1009, 1012, 1013, 1016, 1018})
                EXPECT_FALSE(d.isEnabled(control)) << edition << " control " << control;
            if (edition == 7) {
                EXPECT_FALSE(d.isEnabled(abernyx::IDC_PAYMENT_TYPE));
            }
            EXPECT_TRUE(KeptTyping(d, 1023, 3, 20)) << edition;
            // The caret steps over exactly 64 characters.
            EXPECT_FALSE(KeptTyping(d, 1068, 0, 65)) << edition;
            EXPECT_TRUE(KeptTyping(d, 1068, 0, 64)) << edition;
            d.click(IDCANCEL);
        });
        session.journal().editQuery(id);
    }
}

TEST_F(PayeeLinks, TheLocalBudgetDirectoryNamesThePayeeInEditionsThreeAndSix) {
    Sql("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES (0, 571, "
        "18, 1, "
        "'x')");
    Sql("INSERT INTO BudgetPayees(Account, CurrCode, BankBIC, UNP, Name) VALUES "
        "('BY15DEMO36021000000000000933', 933, 'DEMOBY2X', '190000099', 'МЕСТНЫЙ БЮДЖЕТ')");
    for (int edition : {3, 0}) {
        SetEdition(edition);
        ui.clearMessages();
        ui.onDialog(abernyx::IDD_HOST, [&](test::Dialog& d) {
            d.type(1013, "ДРУГОЕ ИМЯ");
            d.type(1018, "190000033");
            // Leaving the account looks it up.
            d.retype(1016, kLocalBudgetAcc);
            if (edition == 3) {
                ASSERT_FALSE(ui.messages().empty());
                EXPECT_NE(-1, ui.messages().back().text.Find("справочнике счетов по учету средств местных "
                                                             "бюджетов. Значения полей \"УНП получателя\", "
                                                             "\"Наименование получателя\" будут обновлены"));
                EXPECT_EQ("МЕСТНЫЙ БЮДЖЕТ", d.text(1013));
                EXPECT_EQ("190000099", d.text(1018));
            } else {
                EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
                EXPECT_EQ("ДРУГОЕ ИМЯ", d.text(1013));
            }
            for (int control : {1012, 1013, 1018})
                EXPECT_EQ(edition != 3, d.isEnabled(control)) << edition << " control " << control;
            d.click(IDCANCEL);
        });
        session.journal().newQuery(9, account);
    }
}

} // namespace
