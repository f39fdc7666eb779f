// IBAN look-ups in the database and the amount conversion.
#include "ibanfunc.h"

#include <cstring>
#include <string>

#include "dbtest.h"
#include "globaldata.h"

namespace {

using dbtest::DbTest;
using dbtest::Sql;

TEST(IBANFunc, KindOfABankIdentifier) {
    struct Case {
        const char* text;
        eKindBankBic kind;
    } cases[] = {
        {"749", KIND_BANK_CODE},        {"153001749", KIND_BANK_CODE9},   {"AKBBBY2X", KIND_BANK_BIC},
        {"AKBBBY2X123", KIND_BANK_BIC}, {"12345678", KIND_BANK_BIC},      {"", KIND_BANK_UNKNOWN},
        {"74A", KIND_BANK_UNKNOWN},     {"15300174A", KIND_BANK_UNKNOWN}, {"AKBBBY2", KIND_BANK_UNKNOWN},
        {"7490", KIND_BANK_UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.kind, CIBANFunc::GetKindBankBIC(c.text)) << c.text;
}

class IBANFuncTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Account(3012, 11111111, 5, 933, "BY86AKBB30120111111110000933", 77);
        Account(3012, 11111111, 5, 840, "BY75AKBB30120111111110000840", 77);
        Account(3012, 22222222, 1, 933, "", 78);
    }
    void Account(long balance, long client, long key, long currency, const std::string& iban, long clientId) {
        Sql(db,
            "INSERT INTO OrnAccounts (AccBalance, AccClient, AccKey, Curr, IBAN, ClientID) VALUES (?, ?, ?, "
            "?, ?, ?)",
            {balance, client, key, currency, iban, clientId});
    }
};

TEST_F(IBANFuncTest, SelectIBANByIDTakesTheLastRowOfTheAccount) {
    char buf[IBAN::TextSize];
    long number = 0;
    EXPECT_EQ(1, CIBANFunc::SelectIBANByID(77, buf, sizeof(buf), number, &db, 0));
    EXPECT_STREQ("BY86AKBB30120111111110000933", buf); // rows come by currency
    EXPECT_EQ(933, number);
    EXPECT_EQ(1, CIBANFunc::SelectIBANByID(77, buf, sizeof(buf), number, &db, 840));
    EXPECT_STREQ("BY75AKBB30120111111110000840", buf);
    EXPECT_EQ(840, number);
}

TEST_F(IBANFuncTest, SelectIBANByIDAnswersZeroWithoutAskingOrFinding) {
    char buf[IBAN::TextSize] = "old";
    long number = 5;
    // The connection's last answer is a known failure: a look-up that asked
    // the database would replace it.
    db.SetProcCmd("NoSuchProcedure");
    db.ExecProc();
    const long marker = db.GetReturnValue();
    ASSERT_NE(1, marker);
    EXPECT_EQ(0, CIBANFunc::SelectIBANByID(0, buf, sizeof(buf), number, &db, 0));
    EXPECT_EQ(0, CIBANFunc::SelectIBANByID(-3, buf, sizeof(buf), number, &db, 0));
    EXPECT_EQ(marker, db.GetReturnValue()) << "the database was asked";
    EXPECT_EQ(0, CIBANFunc::SelectIBANByID(77, buf, sizeof(buf), number, nullptr, 0));
    EXPECT_EQ(0, CIBANFunc::SelectIBANByID(4242, buf, sizeof(buf), number, &db, 0));
    EXPECT_STREQ("", buf);
    EXPECT_EQ(5, number);
}

TEST_F(IBANFuncTest, SelectIBANByIDCutsToTheCallersSize) {
    struct {
        char text[10];
        char guard[8];
    } buf;
    memset(&buf, '#', sizeof(buf));
    long number = 0;
    EXPECT_EQ(1, CIBANFunc::SelectIBANByID(77, buf.text, sizeof(buf.text), number, &db, 0));
    EXPECT_STREQ("BY86AKBB3", buf.text);
    EXPECT_EQ(std::string(8, '#'), std::string(buf.guard, 8));
}

// The look-up has the form that the IBAN formats install for IBAN::SelectIBAN.
TEST_F(IBANFuncTest, ServesAsTheInstalledIBANByIDLookUp) {
    SETUP_IBANS setup({}, sIBANOptions(), sIBANFormat(), nullptr,
                      [](long id, long second, MarvoSql* c, char* buffer, unsigned size, long& out) {
                          return CIBANFunc::SelectIBANByID(id, buffer, size, out, c, second);
                      });
    IBAN iban;
    long currency = 0;
    EXPECT_EQ(1, IBAN::SelectIBAN(77, iban, currency, &db, 840));
    char text[IBAN::TextSize] = {};
    iban.Get(text, sizeof(text), IBAN_STORED);
    EXPECT_STREQ("BY75AKBB30120111111110000840", text);
    EXPECT_EQ(840, currency);
}

TEST_F(IBANFuncTest, IbansOfANationalAccountAsAList) {
    std::vector<CIBANFunc::sIBANAcc> list(1); // appended to
    EXPECT_EQ(1, CIBANFunc::GetIbanAccBy13Acc(::Account(3012, 11111111, 5), list, &db));
    ASSERT_EQ(3u, list.size());
    EXPECT_STREQ("BY75AKBB30120111111110000840", list[1].IBAN); // rows come by currency
    EXPECT_EQ(840, list[1].Value);
    EXPECT_EQ(11111111, list[1].Client);
    EXPECT_EQ(5, list[1].Key);
    EXPECT_STREQ("BY86AKBB30120111111110000933", list[2].IBAN);
    EXPECT_EQ(933, list[2].Value);

    std::vector<CIBANFunc::sIBANAcc> none;
    EXPECT_EQ(1, CIBANFunc::GetIbanAccBy13Acc(::Account(3012, 22222222, 1), none, &db)); // no IBAN there
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(-1, CIBANFunc::GetIbanAccBy13Acc(::Account(3012, 11111111, 5), none, nullptr));
}

TEST_F(IBANFuncTest, IbanOfANationalAccountBySelector) {
    IBAN iban("BY00XXXX00000000000000000000");
    iban.SetNativeBank(795);
    EXPECT_EQ(1, CIBANFunc::GetIbanAccBy13Acc(::Account(3012, 11111111, 5), 840, iban, &db));
    char text[IBAN::TextSize] = {};
    iban.Get(text, sizeof(text), IBAN_STORED);
    EXPECT_STREQ("BY75AKBB30120111111110000840", text);
    EXPECT_EQ(0, iban.GetNativeBank()); // built fresh
    EXPECT_EQ(1, CIBANFunc::GetIbanAccBy13Acc(::Account(3012, 11111111, 5), 978, iban, &db));
    EXPECT_TRUE(iban.IsEmpty()); // cleared, and no row matched
    EXPECT_EQ(-1, CIBANFunc::GetIbanAccBy13Acc(::Account(3012, 11111111, 5), 840, iban, nullptr));
    EXPECT_TRUE(ui.boxes.empty());
}

class CheckIbanTest : public ::testing::Test {
protected:
    SETUP_IBANS setup{
        {sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                     "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")},
        sIBANOptions(),
        sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"),
        nullptr,
        nullptr};
    LONG savedMode = GetGlobalData()->IbanMode;
    void TearDown() override { GetGlobalData()->IbanMode = savedMode; }

    static IBAN ValidIban() {
        IBAN iban("BY00AKBB30120111111110000933");
        iban.Recalc();
        return iban;
    }
    // The national number of the account with the key digit that the bank gives it.
    static std::string ValidNative(long bank = 795, const char* number = "301212345678") {
        for (char key = '0'; key <= '9'; ++key) {
            std::string text = std::string(number) + key;
            IBAN n(text.c_str());
            n.SetNativeBank(bank);
            if (n.IsValid(1)) return text;
        }
        return "";
    }
};

TEST_F(CheckIbanTest, InBICModeOnlyValidIbansCount) {
    GetGlobalData()->IbanMode = 1;
    IBAN valid = ValidIban();
    ASSERT_EQ(1, valid.IsValid(1));
    EXPECT_EQ(1, CIBANFunc::CheckIbanAccByDate(valid, 795));
    // The same account with other check digits: a change of ten in them never
    // keeps the remainder of 97.
    char text[IBAN::TextSize] = {};
    valid.Get(text, sizeof text, 0);
    text[2] = text[2] == '9' ? '0' : static_cast<char>(text[2] + 1);
    IBAN wrong(text);
    ASSERT_EQ(0, wrong.IsValid(1)) << text;
    EXPECT_EQ(0, CIBANFunc::CheckIbanAccByDate(wrong, 795));
    IBAN native(ValidNative().c_str());
    EXPECT_EQ(0, CIBANFunc::CheckIbanAccByDate(native, 795));
}

TEST_F(CheckIbanTest, OutsideBICModeOnlyNativeNumbersOfTheBankCount) {
    GetGlobalData()->IbanMode = 0;
    const std::string text = ValidNative();
    ASSERT_FALSE(text.empty());
    IBAN native(text.c_str());
    EXPECT_EQ(1, CIBANFunc::CheckIbanAccByDate(native, 153001795)); // the last three digits count
    EXPECT_EQ(795, native.GetNativeBank());
    // A number whose key digit bank 795 gives and bank 796 does not.
    std::string for795;
    for (int client = 12345678; client < 12345778 && for795.empty(); ++client) {
        const std::string number = "3012" + std::to_string(client);
        const std::string a = ValidNative(795, number.c_str()), b = ValidNative(796, number.c_str());
        if (!a.empty() && a != b) for795 = a;
    }
    ASSERT_FALSE(for795.empty());
    IBAN other(for795.c_str());
    other.SetNativeBank(796);
    ASSERT_EQ(0, other.IsValid(1));
    EXPECT_EQ(0, CIBANFunc::CheckIbanAccByDate(other, 796));
    IBAN valid = ValidIban();
    EXPECT_EQ(0, CIBANFunc::CheckIbanAccByDate(valid, 795));
}

class QuantityTest : public DbTest {
protected:
    void Currency(long code, double quantity) {
        Sql(db, "DELETE FROM AnalyticCodes WHERE Task = 0 AND AnalyticType = 4 AND AnalyticCode = ?", {code});
        Sql(db,
            "INSERT INTO AnalyticCodes (Task, AnalyticType, AnalyticCode, Measure, Quantity, IsOpen) "
            "VALUES (0, 4, ?, 'TST', ?, 1)",
            {code, quantity});
    }
};

TEST_F(QuantityTest, ConvertsPerUnitOfTheCurrencyAndRounds) {
    Currency(501, 100);
    Currency(502, 0); // no quantity counts as one
    struct Case {
        int currency;
        double x, y;
        int resultCurrency;
        double expected;
    } cases[] = {
        {501, 1000, 2.5, 840, 25.00}, {501, 1000, 2.5, 974, 25},  {502, 1, 0.125, 840, 0.13},
        {502, 1, 12.5, 974, 13},      {502, 3, 0.335, 933, 1.01}, {502, 1, 12.49, 974, 12},
    };
    for (const Case& c : cases) {
        double result = -1;
        ASSERT_EQ(1, Fin_CalculateQuantity(c.currency, c.x, c.y, c.resultCurrency, result, &db))
            << c.currency;
        EXPECT_DOUBLE_EQ(c.expected, result) << c.currency << " " << c.x << " " << c.y;
    }
}

// The rounding goes through a text of the amount: the largest amounts must fit it.
TEST_F(QuantityTest, HugeAmountsStayInsideTheRoundingText) {
    Currency(507, 1);
    double result = 0;
    ASSERT_EQ(1, Fin_CalculateQuantity(507, 1e300, 1.5, 840, result, &db));
    EXPECT_NEAR(1.5e300, result, 1e286);
    ASSERT_EQ(1, Fin_CalculateQuantity(507, -1e300, 1.5, 974, result, &db));
    EXPECT_NEAR(-1.5e300, result, 1e286);
}

TEST_F(QuantityTest, TheSameCurrencyAgainIsNotReadAgain) {
    Currency(503, 100);
    double result = 0;
    ASSERT_EQ(1, Fin_CalculateQuantity(503, 1000, 2.5, 840, result, &db));
    Sql(db, "UPDATE AnalyticCodes SET Quantity = 10 WHERE AnalyticType = 4 AND AnalyticCode = 503");
    ASSERT_EQ(1, Fin_CalculateQuantity(503, 1000, 2.5, 840, result, &db));
    EXPECT_DOUBLE_EQ(25.0, result);
    Currency(504, 1);
    ASSERT_EQ(1, Fin_CalculateQuantity(504, 1, 1, 840, result, &db));
    ASSERT_EQ(1, Fin_CalculateQuantity(503, 1000, 2.5, 840, result, &db));
    EXPECT_DOUBLE_EQ(250.0, result);
}

TEST_F(QuantityTest, AMissingCurrencyAnswersTheLookUpsResultAndKeepsTheLastOne) {
    Currency(505, 100);
    double result = 0;
    ASSERT_EQ(1, Fin_CalculateQuantity(505, 100, 1, 840, result, &db));
    Sql(db, "DELETE FROM AnalyticCodes WHERE AnalyticType = 4 AND AnalyticCode = 505");
    result = -7;
    const int rc = Fin_CalculateQuantity(506, 100, 1, 840, result, &db);
    EXPECT_NE(1, rc);
    EXPECT_EQ(-7, result);
    // 505 is still the one remembered: no read, its quantity stands.
    ASSERT_EQ(1, Fin_CalculateQuantity(505, 100, 1, 840, result, &db));
    EXPECT_DOUBLE_EQ(1.0, result);
}

} // namespace
