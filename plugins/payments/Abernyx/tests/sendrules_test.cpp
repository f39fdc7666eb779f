// Rules that decide how an order goes to the bank: the purpose code by the
// payee bank's part in the urgent payment system, the salary month chosen in
// the analytic codes dictionary, and edition 2's salary accounts that need
// the order attached to its list.
#include <filesystem>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "entrypoints.h"
#include "orderfixture.h"
#include "paycheck_order.h"

using namespace abernyx_test;

namespace {

// Runs the order's checks two ways: directly through CheckQueryInternal on the fixture's q, and
// through the state-change entry of the built module. The tests are tables of cases sharing one q,
// one database and one installation folder, so each pass of a loop first sets again whatever the
// pass before it may have changed. A case then compares the return value, the order's parameters,
// the messages shown or the error text with its row. Settings outside q, such as the ini file and
// the dictionary rows, have to be in place before the check is called.
class SendRules : public OrderFixture {
protected:
    // The focus outputs are dropped, since the tests judge only the return value, q's parameters
    // and the messages. fromExport also picks the argument before it: 1 passes 0, and 0 passes 9.
    long Check(long fromExport = 1) {
        long focusControl = 0, focusPage = -1;
        return abernyx::CheckQueryInternal(&q, nullptr, focusControl, focusPage, fromExport ? 0 : 9,
                                           fromExport);
    }
    // The result is a success code and not a row count: the two-row INSERT further down also
    // expects 1.
    static long Sql(const std::string& text) {
        MainConnection->SetLangCmd(text.c_str());
        return MainConnection->ExecProc();
    }
    void SetOwnerBankKind(int kind) {
        session.installation().writeFile("OrnClient.ini", "[Owner]\r\nBank=" + std::to_string(kind) + "\r\n");
    }
    std::filesystem::path ChooserPath() {
        return std::filesystem::path(session.installation().path("_yrvolin.so").GetString());
    }
};

TEST_F(SendRules, ThePurposeCodeFollowsTheAmountThePayeeAndItsBanksPartInBis) {
    // The limit is changed through GetPassport() and not in q, so the old value is kept here for
    // the end of the test. With 1000 set, 5000.00 is a large payment and 100.00 is not.
    const double keptLimit = GetPassport()->ExtrBISLimit;
    GetPassport()->ExtrBISLimit = 1000;
    const struct {
        const char* what;
        int ownerKind;
        bool bankInBis;
        const char* amount;
        const char* payee;
        const char* code;
    } cases[] = {
        {"a large payment to a bank outside BIS", 1, false, "5000.00", kPayeeAcc, ""},
        {"a large payment to a bank in BIS", 1, true, "5000.00", kPayeeAcc, "509"},
        {"a large budget payment to a bank in BIS", 1, true, "5000.00", kTreasuryAcc, "503"},
        {"a payment below the large-payment sum", 1, true, "100.00", kPayeeAcc, ""},
        {"owner bank kind 2, whatever the bank", 2, false, "100.00", kPayeeAcc, "509"},
        {"owner bank kind 2, a budget payee", 2, false, "100.00", kLocalBudgetAcc, "503"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetOwnerBankKind(c.ownerKind);
        // The row keeps its value between cases, so the flag is written each time, 0 as well as 1.
        ASSERT_EQ(1, Sql(std::string("UPDATE AnalyticCodes SET \"RelationAnCode#1\" = ") +
                         (c.bankInBis ? "1" : "0") + " WHERE AnalyticType = 3 AND AnalyticCode = 795"));
        // The 999 is planted so that a result can be told from an untouched field: "" proves that
        // the check cleared the code, and 509 or 503 that it replaced it. In the second case
        // 5000.00 is over 1000 and the flag is 1, giving 509; the treasury payee turns that into
        // 503.
        Set({{"004", c.amount}, {"KorAcc", c.payee}, {"NaznCode", "999"}});
        Check();
        EXPECT_EQ(c.code, Param("NaznCode"));
    }
    GetPassport()->ExtrBISLimit = keptLimit;
}

// Edition 7, sequence "04" without a month: CheckQuery asks and lets the user
// choose the month in the analytic codes dictionary.
TEST_F(SendRules, CheckQueryOffersTheSalaryMonthFromTheDictionary) {
    SetEdition(7);
    Set({{"OchPlat", "04"}, {"MonthZP", ""}});
    const struct {
        const char* what;
        int answer;
        bool chooser;
        long chosen;
        long fromExport;
        long result;
        const char* month;
        const char* lastMessage;
    } cases[] = {
        {"from the form nothing is asked", IDYES, true, 5, 0, 1, "", nullptr},
        {"No goes on", IDNO, true, 5, 1, 1, "", "Параметр \"Месяц выплаты з/п для оч.платежа 04\""},
        {"Yes and a month chosen", IDYES, true, 5, 1, 1, "5", "Параметр \"Месяц выплаты з/п"},
        {"Yes and the choice closed", IDYES, true, 0, 1, 1, "", "Параметр \"Месяц выплаты з/п"},
        {"Yes without the dictionary refuses", IDYES, false, 5, 1, -11, "", "Не возможно загрузить модуль"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The third case leaves "5" here. Without emptying it, the next case would start with a
        // month already chosen.
        Set({{"MonthZP", ""}});
        // copy_file throws when its target exists, so the old copy goes first. The case without
        // the dictionary also needs the file absent. Removing a file that is not there is no
        // error.
        std::filesystem::remove(ChooserPath());
        CPluginModule chooser;
        if (c.chooser) {
            std::filesystem::copy_file(ABERNYX_YRVOLIN_MODULE, ChooserPath());
            ASSERT_TRUE(chooser.Load(ChooserPath().c_str()));
            // Set before the check runs, because the dictionary answers from inside it. A chosen
            // value of 0 plays the user closing the choice, which leaves the month empty yet still
            // returns 1.
            chooser.Entry<void (*)(long)>("SetTestAnswer")(c.chosen);
        }
        ui.clearMessages();
        // Only the Yes/No question gets the case's answer. Any other box gets OK, such as the load
        // error that follows Yes in the last case.
        ui.onMessage([&](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? c.answer : IDOK; });
        EXPECT_EQ(c.result, Check(c.fromExport)) << Cp1251ToUtf8(LastMessage());
        EXPECT_EQ(c.month, Param("MonthZP"));
        // A null text means that no message may appear at all, so the checks on the last message
        // are skipped.
        if (!c.lastMessage) {
            EXPECT_TRUE(ui.messages().empty()) << Cp1251ToUtf8(LastMessage());
            continue;
        }
        // Position 0 means that the message begins with the text. In the last case the latest
        // message is the load error and no longer the question.
        EXPECT_EQ(0u, LastMessage().find(c.lastMessage)) << Cp1251ToUtf8(LastMessage());
        EXPECT_EQ(CString("Сообщение"), ui.messages().back().caption);
        // The module can have been asked only after Yes and with its file present. The closed
        // choice counts too, since the dictionary was still opened.
        if (c.answer == IDYES && c.chooser) {
            EXPECT_EQ(920, chooser.Entry<long (*)()>("LastAskedType")());
        }
    }
}

// Edition 2: an order to one of bank 742's salary accounts (analytic type 594)
// is sent only when attached to its list.
TEST_F(SendRules, EditionTwoSendsAnOrderToASalaryAccountOnlyWithItsList) {
    // The second row has no account, so the search also has to cope with an empty entry while it
    // looks for the payee.
    ASSERT_EQ(1, Sql(std::string("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, "
                                 "\"Contents#1\", AnalyticName) VALUES (0, 594, 1, 1, '") +
                     kPayeeAcc + "', 'salary'), (0, 594, 2, 1, '', 'no account')"));
    CPluginModule module(session.installation().path("Res/Abernyx.so").GetString());
    auto prefState = module.Entry<PFN_PREFSTATEQUERY>(ENTRY_PREFSTATEQUERY);
    ASSERT_NE(nullptr, prefState);
    q.QueryType = 9;
    q.ID = 500;
    // The first two rows are refused; the later ones each change one condition of the first and
    // are let through. Bank "742" counts the same as "153001742", which ends in those digits, and
    // a list of "0" counts as no list, like "".
    const struct {
        const char* what;
        int edition;
        int newState;
        const char* bank;
        const char* payee;
        const char* list;
        int allowed;
    } cases[] = {
        {"to a salary account without its list", 2, 17, "153001742", kPayeeAcc, "", 0},
        {"the bank given by its three digits", 2, 17, "742", kPayeeAcc, "0", 0},
        {"attached to its list", 2, 17, "153001742", kPayeeAcc, "77", 1},
        {"to another account", 2, 17, "153001742", kPayerAcc, "", 1},
        {"to another bank", 2, 17, kBic, kPayeeAcc, "", 1},
        {"into another state", 2, 16, "153001742", kPayeeAcc, "", 1},
        {"in another edition", 0, 17, "153001742", kPayeeAcc, "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetEdition(c.edition);
        Set({{"MFO2", c.bank}, {"KorAcc", c.payee}, {"RefSalaryID", c.list}});
        // A refusal leaves its text in q, and the allowed cases expect an empty one.
        q.Err.ErrorText.Empty();
        EXPECT_EQ(c.allowed, prefState(0, &q, c.newState, nullptr));
        EXPECT_EQ(c.allowed ? ""
                            : "Для отправки в банк платежное поручение (Тип 9, ID: 500) необходимо "
                              "прикрепить к ведомости начисленных выплат.",
                  std::string(q.Err.ErrorText.GetString()));
    }
}

} // namespace
