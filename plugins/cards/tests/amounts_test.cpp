// The amounts of the card requests, over every check that carries one: the
// limits (243, 244), a transfer row (245) and the disputed and returned sums
// (246) must be above zero. Zero, a negative amount and one that is zero to
// the cent are refused with the "not set" text and the field's control, as a
// record imported or a row pasted reaches the check without the form.
#include <string>
#include <vector>

#include "plugins/cards/Firmoth/transfercheck.h"
#include "plugins/cards/Firmoth/transfers.h"
#include "plugins/cards/Gastrel/cancelcheck.h"
#include "plugins/cards/Gastrel/documents.h"
#include "plugins/cards/Halvode/changecheck.h"
#include "plugins/cards/Kestrum/limitscheck.h"
#include "plugins/cards/tests/cardtesthelp.h"
#include "journal/tests/journal_fixture.h"
#include "platform/win/codepage.h"

namespace jt {
namespace {

using CLIENT_SQUERY::sQuery;

// Balance accounts 3012 and 3014 both lie in the 30xx range that CardAccounts::Load keeps.
constexpr const char* kCardAcc = "BY71DEMO30120012345678900933";
constexpr const char* kUsdCardAcc = "BY39DEMO30140000000000000840";
// Both numbers fit the RBS format and carry 933 as currency; they differ so that a transfer has
// two distinct cards.
constexpr const char* kRbsA = "12KVOM1234567890ABC000093312345";
constexpr const char* kRbsB = "12KVOM1234567890ABD000093312346";

// Every count and amount here is above zero, so a test can spoil one field and leave the rest
// valid.
const cardtest::Values kLimits = {{"BNalOper1", "5"},     {"BNalOper7", "20"},   {"BNalSum1", "100.00"},
                                  {"BNalSum7", "500.00"}, {"NalOper1", "2"},     {"NalOper7", "7"},
                                  {"NalSum1", "50.00"},   {"NalSum7", "200.00"}, {"003", "01.03.2024"}};

// Works on its own copy, so kLimits stays unchanged; a name present in both takes the value from
// more.
cardtest::Values With(cardtest::Values values, const cardtest::Values& more) {
    for (const auto& [name, value] : more)
        values[name] = value;
    return values;
}

// Builds a register of one row in which the sum is the part that varies: "0.01" gives
// "~tSUM=0.01~". Each cell ends with "~", the last one too.
std::string TransferRow(const char* sum) {
    return std::string("tPP=1~tFIO1=Иванов~tRBS1=") + kRbsA + "~tFIO2=Петров~tRBS2=" + kRbsB +
           "~tSUM=" + sum + "~tSUMSP=~tISO=933~";
}

class CardAmounts : public JournalTest {
protected:
    void SetUp() override {
        // Adds the 840 account that the 243 cases name. The assertion ends the setup if the insert
        // does not return 1, since later failures would then say little about amounts.
        ASSERT_EQ(1, Exec(std::string(
                              "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, "
                              "ClientCode, Name, DivisionCode, DivisionAddress) VALUES (3014, 0, 0, 840, '") +
                          kUsdCardAcc + "', 1, 1, 'ООО Демо', '795', 'г. Минск')"));
        cardtest::IbanSession();
    }
};

// Seven fields times five amounts make 35 pairs; one is skipped, which leaves 27 refusals and 7
// accepted cents.
TEST_F(CardAmounts, EveryAmountAtOrBelowZeroIsRefusedWithItsControl) {
    // Each entry pairs a filled-in record with the one field to spoil, and with the control and
    // the opening of the message that the refusal must give.
    struct Field {
        long type;
        cardtest::CheckFn check;
        cardtest::Values valid;
        const char* name; // the parameter, or "_Table" for the transfer row's amount
        int control;
        const char* message;
    };
    // Val 840 agrees with the currency of the account inserted in SetUp; the two have to change
    // together.
    const cardtest::Values limits243 = With(kLimits, {{"CardAcc", kUsdCardAcc}, {"Val", "840"}});
    const cardtest::Values limits244 =
        With(kLimits, {{"CardAcc", kCardAcc}, {"ContractNum1", "900"}, {"ContractNum2", "-C-"},
                       {"ContractNum3", "123"}, {"Val", "933"}, {"TypeSetLimit", "0"}, {"RBSNum", kRbsA},
                       {"FIOOwner", "Иванов"}, {"PeriodFrom", "01.03.2024"}, {"PeriodTo", "31.03.2024"}});
    const cardtest::Values transfer245 = {{"CardAcc", kCardAcc},     {"ContractNum1", "900"},
                                          {"ContractNum2", "-C-"},   {"ContractNum3", "12345"},
                                          {"003", "01.03.2024"}};
    const cardtest::Values cancel246 = {
        {"CardAcc", kCardAcc},       {"ContractNum1", "900"},   {"ContractNum2", "-C-"},
        {"ContractNum3", "1234567"}, {"003", "01.03.2024"},     {"FIOOwner", "Иванов"},
        {"RBSNum", kRbsA},           {"Amount", "10.50"},       {"ISO", "BYN"},
        {"OperDate", "28.02.2024"},  {"OperPlace", "Минск"},    {"DescSituation", "Двойное списание"},
        {"BackAmount", "10.50"},     {"BackISO", "BYN"},        {"_Table", "tNDoc=1~tTextDoc=Чек~"}};
    // The 243 and 244 entries share the four limit amounts between them, two each, so every amount
    // control from 1052 to 1057 in kSumControls is covered once. The 245 text stops after the
    // first name, so the test does not depend on what follows it.
    const Field fields[] = {
        {243, kestrum::CheckQueryInternal, limits243, "BNalSum1", 1052,
         "Параметр \"Безналичная оплата: сумма операций в течение 1 дня\" (BNalSum1) не задан"},
        {243, kestrum::CheckQueryInternal, limits243, "NalSum7", 1057,
         "Параметр \"Получение наличных: сумма операций в течение 7 дней\" (NalSum7) не задан"},
        {244, halvode::CheckQueryInternal, limits244, "BNalSum7", 1053,
         "Параметр \"Безналичная оплата: сумма операций в течение 7 дней\" (BNalSum7) не задан"},
        {244, halvode::CheckQueryInternal, limits244, "NalSum1", 1056,
         "Параметр \"Получение наличных: сумма операций в течение 1 дня\" (NalSum1) не задан"},
        {245, firmoth::CheckQueryInternal, transfer245, "_Table", 1054,
         "Параметр \"Реестр перечислений\" (_Table) не задан либо выбрано некорректное значение.\r\nЗапись: ФИО и "
         "RBS-номер перечесляющего средства-(Иванов, "},
        {246, gastrel::CheckQueryInternal, cancel246, "Amount", 1092,
         "Параметр \"Сумма авторизации\" (Amount) не задан"},
        {246, gastrel::CheckQueryInternal, cancel246, "BackAmount", 1009,
         "Параметр \"Сумма возмещения\" (BackAmount) не задан"},
    };
    // Every message box is answered with OK, so a refusal does not hold up the loop.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    for (const Field& f : fields) {
        // The values surround the limit: zero, two negatives, 0.004, which is zero to the cent,
        // and 0.01 as the smallest amount that counts.
        for (const char* amount : {"0.00", "-100.00", "-0.01", "0.004", "0.01"}) {
            SCOPED_TRACE(std::to_string(f.type) + " " + f.name + " " + amount);
            const bool row = std::string(f.name) == "_Table";
            if (row && std::string(amount) == "0.004")
                continue; // a register's sum has two decimals or no reading
            // A new query for each pass keeps the previous amount out, and clearing the messages
            // lets the count below apply to this check alone.
            sQuery q = cardtest::TypeQuery(f.type, f.valid);
            cardtest::Set(q, f.name, row ? TransferRow(amount).c_str() : amount);
            ui.clearMessages();
            int control = 0, spare = 0, rowOut = -1;
            const long rc = f.check(&q, nullptr, &control, &spare, 0, &rowOut);
            // Here rc is left untested, because the check may object to something else; what must
            // not appear is a message that begins with this field's text.
            if (std::string(amount) == "0.01") {
                // A cent is an amount: whatever else the check says, not this.
                for (const auto& m : ui.messages())
                    EXPECT_NE(0, m.text.Find(f.message)) << Cp1251ToUtf8(m.text.GetString());
                continue;
            }
            EXPECT_EQ(-11, rc);
            // The control starts at 0, so a match shows that the check itself set it.
            EXPECT_EQ(f.control, control);
            EXPECT_EQ(1u, ui.messages().size());
            // The next line reads the first message, so a wrong count moves on to the next amount
            // instead of indexing an empty list.
            if (ui.messages().size() != 1) continue;
            // Find returning 0 means the message starts with the expected text; anything may
            // follow it. The conversion to UTF-8 serves the failure output.
            EXPECT_EQ(0, ui.messages()[0].text.Find(f.message))
                << Cp1251ToUtf8(ui.messages()[0].text.GetString());
            if (row) {
                // The output starts at -1, so 1 proves that the check reported the register's
                // single row.
                EXPECT_EQ(1, rowOut) << "the row named";
            }
        }
    }
}

} // namespace
} // namespace jt
