#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "iban.h"

namespace {

// Made up as BY, check digits 13, bank NBRB and the 20 characters 3600900000002Z00AB00, 28 in all.
// Many expected texts and numbers below are cut from it, so a change here has to be carried
// through to them.
const char* const kValid = "BY13NBRB3600900000002Z00AB00";

// Only the address matters: it is not null, and the two look-up functions below ignore their
// connection argument. Nothing may read through this pointer, as there is just an int behind it.
MarvoSql* FakeConnection() {
    static int dummy;
    return reinterpret_cast<MarvoSql*>(&dummy);
}

// Written by FakeNative before it checks anything, so a failed look-up changes it too.
long g_lastNumber = 0;

// Knows exactly one number, in exact case and with an empty mode. For anything else it returns 0
// and leaves native as it was.
int FakeNative(const char* iban, const char* mode, long number, sIBANNative& native, MarvoSql*) {
    g_lastNumber = number;
    if (std::strcmp(iban, kValid) != 0 || std::strcmp(mode, "") != 0) return 0;
    native.lCurrency = 933;
    // Client 12345678 and key 9 differ from the 90000000 and 13 that the number's own text yields,
    // so a result shows whether it came from the look-up or from the text.
    native.lAccClient = 12345678;
    native.lAccKey = 9;
    // Thirteen digits and the terminator: szAccount needs room for 14 characters.
    std::strcpy(native.szAccount, "3600123456789");
    return 1;
}

// Knows id 42 only. The answer in out is second + 1, so passing 7 gives 8 and proves that the
// argument arrived.
int FakeByID(long id, long second, MarvoSql*, char* buffer, unsigned size, long& out) {
    if (id != 42) return 0;
    // A buffer that is too small gets a shortened text, still terminated, and the function reports
    // success all the same.
    std::snprintf(buffer, size, "%s", kValid);
    out = second + 1;
    return 1;
}

// The SETUP_IBANS object dies when this function returns, but what its constructor installed stays
// in force; the tests rely on that. A print argument replaces the print mask of BY alone.
void Install(fpIBANNative native = FakeNative, fpIBANByID byId = FakeByID, const char* print = nullptr) {
    // Each format gives country, mask, field template and print mask. In the mask 0 takes a digit,
    // A a digit or a letter, and Z a letter. In the template k marks the check digits, b the bank
    // and a the account; blanks take up no position, so the BY bank is characters 5 to 8 of the
    // number.
    std::vector<sIBANFormat> formats = {
        sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA", "BYkk bbbb aaaa aaaa aaaa aaaa aaaa",
                    print ? print : "XXXX XXXX XXXX XXXX XXXX XXXX XXXX"),
        sIBANFormat("DE", "ZZ00 0000 0000 0000 0000 00", "DEkk bbbb bbbb aaaa aaaa aa",
                    "XXXX XXXX XXXX XXXX XXXX XX"),
    };
    // The second format is the one for national account numbers: four digits, eight digits and one
    // key digit, 13 together.
    SETUP_IBANS setup(formats, sIBANOptions(2, "BY", "NBRB"),
                      sIBANFormat("BY", "0000 00000000 0", "aaaa aaaaaaaa a", "XXXX XXXXXXXX X"), native,
                      byId);
}

class IbanTest : public ::testing::Test {
protected:
    void SetUp() override { Install(); }
};

// A failure comes back as text, for example "error " and the code, so that a failed comparison in
// a test prints the reason.
std::string Get(IBAN& iban, int printable) {
    char buf[IBAN::PrintSize];
    if (!iban.Get(buf, printable)) return "error " + std::to_string(iban.ErrorCode());
    return buf;
}

// Blanks and hyphens are dropped on the way in, and 34 characters is the most a number holds.
TEST_F(IbanTest, SetKeepsLettersAndDigits) {
    IBAN a("by13 nbrb-3600 9000 0000 2Z00 AB00");
    EXPECT_EQ(0, a.ErrorCode());
    EXPECT_EQ("by13nbrb3600900000002Z00AB00", Get(a, IBAN_STORED)); // case as typed
    // One character over the limit: the text is refused as a whole, not cut to 34, and the object
    // ends up empty.
    EXPECT_EQ(0, a.Set(std::string(35, '1').c_str()));
    EXPECT_EQ(IBAN::IBAN_TOO_LONG, a.ErrorCode());
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(1, a.Set(std::string(34, '1').c_str()));
    // A null text has an error code of its own, apart from the one for an empty number.
    EXPECT_EQ(0, a.Set(nullptr));
    EXPECT_EQ(IBAN::IBAN_NULL, a.ErrorCode());
    a = kValid;
    a = 5L; // assigning any number clears
    EXPECT_TRUE(a.IsEmty());
}

// The form is tested before the check digits, so IBAN_CHECK is reported only for a text that
// already fits its mask. Example for the check: DE89370400440532013000 becomes
// 370400440532013000131489 with the first four characters moved to the end and D, E written as 13,
// 14. That leaves 1 when divided by 97. With 88 for 89 it leaves 0 and is refused.
TEST_F(IbanTest, ValidatesCheckDigitsAndMasks) {
    struct Case {
        const char* text;
        // Handed to IsValid: 1 tests the check digits as well, 0 tests the form alone.
        int check;
        int valid;
        int error;
    } cases[] = {
        {kValid, 1, 1, 0},
        {"BY13nbrb3600900000002z00ab00", 1, 1, 0}, // letters count alike in either case
        {"BY13NBRB3600900000002Z00AB01", 1, 0, IBAN::IBAN_CHECK},
        {"BY13NBRB3600900000002Z00AB01", 0, 1, 0},                     // without the check the form is enough
        {"by13NBRB3600900000002Z00AB00", 1, 0, IBAN::IBAN_WRONG_FORM}, // no format found: the built-in 32
        {"BY13NBRB360090000000", 1, 0, IBAN::IBAN_WRONG_FORM},         // too short for the mask
        {"BY13NBRBX600900000002Z00AB00", 1, 0,
         IBAN::IBAN_WRONG_FORM}, // a letter where the mask wants a digit
        {"B113NBRB3600900000002Z00AB00", 1, 0, IBAN::IBAN_WRONG_FORM},
        {"DE89370400440532013000", 1, 1, 0},
        {"DE88370400440532013000", 1, 0, IBAN::IBAN_CHECK},
        {"GB82WEST12345698765432", 1, 0, IBAN::IBAN_WRONG_FORM}, // built-in format: 32 characters
        {"", 1, 0, IBAN::IBAN_EMPTY},
        {"BY13", 0, 0, IBAN::IBAN_WRONG_FORM},
    };
    for (const Case& c : cases) {
        IBAN iban(c.text);
        // IsValid has to run before ErrorCode is read, since the expected code is the one it sets,
        // 0 on success.
        EXPECT_EQ(c.valid, iban.IsValid(c.check)) << c.text;
        EXPECT_EQ(c.error, iban.ErrorCode()) << c.text;
    }
}

TEST_F(IbanTest, BuiltInAndCatchAllFormats) {
    // A 32-character number of a country without a format passes the built-in format.
    IBAN any("XX00ABCDABCDABCDABCDABCDABCDABCD");
    // The check digits 00 are not looked at here, because the argument is 0.
    EXPECT_EQ(1, any.IsValid(0));
    EXPECT_EQ(32, any.MaxLength());
    // Puts computed check digits in place of 00, which the full validation after it depends on;
    // hence ASSERT.
    ASSERT_EQ(1, any.Recalc());
    EXPECT_EQ(1, any.IsValid(1));
    // A format with an empty country serves every country without its own.
    SETUP_IBANS setup({sIBANFormat("", "ZZ00 0000 0000 0000 0000 00", "XXkk aaaa aaaa aaaa aaaa aa", "")},
                      sIBANOptions(), sIBANFormat(), nullptr, nullptr);
    // The set-up above replaced the formats of the fixture, so DE has no format of its own now and
    // falls to the catch-all.
    IBAN gb("DE89370400440532013000");
    EXPECT_EQ(1, gb.IsValid(1));
    EXPECT_EQ(22, gb.MaxLength());
    // The two country letters are enough to find a format. The answer is 22 and not 28, because
    // the BY format is gone as well.
    EXPECT_EQ(22, IBAN("BY").MaxLength());
    EXPECT_EQ(0, IBAN("B").MaxLength()); // too short to have a country: an empty format
}

// The key digit depends on the bank as well as on the twelve digits before it: 301200000001 takes
// key 1 with bank 0 and key 4 with bank 153. The same text can therefore be valid for one bank and
// wrong for another.
TEST_F(IbanTest, NationalNumbersAndTheKeyDigit) {
    struct Case {
        const char* text;
        long bank;
        int valid;
        int error;
    } cases[] = {
        {"3012000000011", 0, 1, 0},
        {"3012 00000001 1", 0, 1, 0},
        {"3012000000015", 0, 0, IBAN::IBAN_CHECK},
        {"3012000000014", 153, 1, 0},
        {"3012000000014", 1153, 1, 0}, // only the last three digits of the bank count
        {"3012345678909", 153, 1, 0},
        {"3012345678904", 288, 1, 0},
        {"3012345678909", 0, 0, IBAN::IBAN_CHECK},
    };
    for (const Case& c : cases) {
        IBAN iban(c.text);
        // Must come before IsValid, which takes the bank into the key.
        iban.SetNativeBank(c.bank);
        // Goes by the form only; the rows with a wrong key count as national numbers too.
        EXPECT_TRUE(iban.IsNative()) << c.text;
        EXPECT_EQ(c.valid, iban.IsValid(1)) << c.text << " bank " << c.bank;
        EXPECT_EQ(c.error, iban.ErrorCode()) << c.text;
        // Without the check a wrong key passes, so every row is valid here.
        EXPECT_EQ(1, iban.IsValid(0)) << c.text;
        EXPECT_EQ(1, iban.IsValid(0, nullptr)) << c.text; // the bank test is for IBANs only
    }
    // Twelve digits, one short of the national form.
    EXPECT_FALSE(IBAN("301200000001").IsNative());
    EXPECT_FALSE(IBAN("").IsNative());
    IBAN native("3012000000011");
    // The digits split as 3012, 00000001 and 1: balance, client and key.
    EXPECT_EQ(3012, native.GetBalance());
    EXPECT_EQ(1, native.GetClient());
    EXPECT_EQ(1, native.GetKey());
    // Eight digits and the terminator. The text form keeps the leading zeros that the number 1
    // loses.
    char client[9];
    EXPECT_EQ(1, native.GetClient(client, sizeof client));
    EXPECT_STREQ("00000001", client);
    EXPECT_EQ("3012 00000001 1", Get(native, IBAN_PRINTABLE));
    // A national number has no country and no check digits to write, so Recalc and SetCountry both
    // refuse it.
    EXPECT_EQ(0, native.Recalc());
    EXPECT_EQ(IBAN::IBAN_WRONG_FORM, native.ErrorCode());
    EXPECT_EQ(0, native.SetCountry("BY"));
    EXPECT_EQ(IBAN::IBAN_WRONG_FORM, native.ErrorCode());
}

// The four characters of the bank field are compared with the start of the given code: NBRB
// matches NBRBBY2X. A code shorter than the field, such as NBR, does not match even though its
// letters agree.
TEST_F(IbanTest, BankOfTheIban) {
    IBAN iban(kValid);
    EXPECT_EQ(1, iban.IsValid(1, "NBRBBY2X"));
    EXPECT_EQ(0, iban.IsValid(1, "AKBBBY2X"));
    EXPECT_EQ(IBAN::IBAN_OTHER_BANK, iban.ErrorCode());
    EXPECT_EQ(0, iban.IsValid(1, "NBR"));
    EXPECT_EQ(IBAN::IBAN_OTHER_BANK, iban.ErrorCode());
    EXPECT_EQ(0, iban.IsValid(1, "nbrbby2x")); // case counts
}

TEST_F(IbanTest, RecalcAndCreateMakeValidNumbers) {
    // Recalc takes no account of the old check digits: 99 turns into 13.
    IBAN iban("BY99NBRB3600900000002Z00AB00");
    ASSERT_EQ(1, iban.Recalc());
    EXPECT_EQ(kValid, Get(iban, IBAN_STORED));
    for (const char* text :
         {"BY00AKBB36029110100040000000", "BY55UNBS30121234567890000000", "DE00370400440532013000"}) {
        IBAN x(text);
        ASSERT_EQ(1, x.Recalc()) << text;
        EXPECT_EQ(1, x.IsValid(1)) << text;
    }
    IBAN empty;
    EXPECT_EQ(0, empty.Recalc());
    EXPECT_EQ(IBAN::IBAN_EMPTY, empty.ErrorCode());

    IBAN created;
    // The lower-case bank is stored in capitals, the blanks in the account are dropped, and null
    // and empty arguments are both accepted for the parts that are left out. The check digits are
    // computed, which gives kValid.
    ASSERT_EQ(1, created.Create("BY", "nbrb", nullptr, "3600 9000 0000 2Z00 AB00", nullptr, ""));
    EXPECT_EQ(kValid, Get(created, IBAN_STORED));
    // The BY template has 20 account positions. Four characters, thirty characters and no account
    // at all are refused, as is a country of one letter.
    EXPECT_EQ(0, created.Create("BY", "NBRB", "", "3600", "", nullptr));
    EXPECT_EQ(0, created.Create("B", "NBRB", "", "3600", "", ""));
    EXPECT_EQ(0, created.Create("BY", "NBRB", "", std::string(30, '1').c_str(), "", ""));
    EXPECT_EQ(0, created.Create("BY", "NBRB"));
}

TEST_F(IbanTest, ReadsAndSetsFields) {
    IBAN iban(kValid);
    char buf[40];
    // Four characters need a buffer of five; with four the call fails and does not hand out a
    // shortened bank.
    EXPECT_EQ(1, iban.GetBank(buf, 5));
    EXPECT_STREQ("NBRB", buf);
    EXPECT_EQ(0, iban.GetBank(buf, 4));
    EXPECT_EQ(IBAN::IBAN_TOO_LONG, iban.ErrorCode());
    EXPECT_EQ(1, iban.GetCheck(buf, sizeof buf));
    EXPECT_STREQ("13", buf);
    EXPECT_EQ(1, iban.GetAccount(buf, sizeof buf));
    EXPECT_STREQ("3600900000002Z00AB00", buf);
    // The BY template has no position for a branch, so reading or setting one is an error of form,
    // not an empty result.
    EXPECT_EQ(0, iban.GetBranch(buf, sizeof buf));
    EXPECT_EQ(IBAN::IBAN_WRONG_FORM, iban.ErrorCode());
    // BY has no currency field either, yet the code is IBAN_NULL: the null buffer is noticed
    // first.
    EXPECT_EQ(0, iban.GetCurrency(nullptr, 10));
    EXPECT_EQ(IBAN::IBAN_NULL, iban.ErrorCode());
    EXPECT_EQ(1, iban.GetCountry(buf, 3));
    EXPECT_STREQ("BY", buf);
    EXPECT_EQ(0, iban.GetCountry(buf, 2));

    // Setting a field does not recompute the check digits. The text still starts with BY13 after
    // the bank and the account have changed, so a caller who wants a valid number has to call
    // Recalc afterwards.
    EXPECT_EQ(1, iban.SetBank("AKBB"));
    EXPECT_EQ(1, iban.SetAccount("1234567890123456789012345"));
    EXPECT_EQ("BY13AKBB12345678901234567890", Get(iban, IBAN_STORED)); // only the field's width is written
    // A short value overwrites just the first positions of the field: 1234... becomes 9934... and
    // the rest stays.
    EXPECT_EQ(1, iban.SetAccount("99"));
    EXPECT_EQ("BY13AKBB99345678901234567890", Get(iban, IBAN_STORED));
    EXPECT_EQ(0, iban.SetAccount(""));
    EXPECT_EQ(IBAN::IBAN_EMPTY, iban.ErrorCode());
    EXPECT_EQ(0, iban.SetBranch("1"));
    EXPECT_EQ(IBAN::IBAN_WRONG_FORM, iban.ErrorCode());
    // More than the 34 characters of a whole number is refused outright, while the 25 characters
    // given to the 20-character account above were cut to fit.
    EXPECT_EQ(0, iban.SetCheck(std::string(35, '1').c_str()));
    EXPECT_EQ(IBAN::IBAN_TOO_LONG, iban.ErrorCode());
    EXPECT_EQ(0, IBAN().SetBank("AKBB"));
    // Only the two letters are replaced; nothing checks that the rest fits the DE format. The text
    // at the end also shows that the refused DEU changed nothing.
    EXPECT_EQ(1, iban.SetCountry("DE"));
    EXPECT_EQ(0, iban.SetCountry("DEU"));
    EXPECT_EQ(IBAN::IBAN_TOO_LONG, iban.ErrorCode());
    EXPECT_EQ("DE13AKBB99345678901234567890", Get(iban, IBAN_STORED));
}

TEST_F(IbanTest, FieldsNeverWriteBeyondTheNumber) {
    // A template wider than the 34 characters a number holds.
    SETUP_IBANS setup({sIBANFormat("XY", "", ("XYkk" + std::string(66, 'a')).c_str(), "")}, sIBANOptions(),
                      sIBANFormat(), nullptr, nullptr);
    // Exactly 34 characters, a full number: 4 in front and 30 of account.
    const std::string text = "XY12" + std::string(30, 'A');
    IBAN iban(text.c_str());
    // The template promises 66 account positions, but only 30 are left after XY12. Writing all 34
    // letters from there would end at 38, four beyond the number.
    EXPECT_EQ(1, iban.SetAccount(std::string(34, 'B').c_str()));
    EXPECT_EQ(std::string("XY12") + std::string(30, 'B'), Get(iban, IBAN_STORED));
    // A length of 34 shows that the terminator is still in its place.
    EXPECT_EQ(34u, std::strlen(P_IBAN::GetBuffer(&iban)));
    EXPECT_EQ(nullptr, P_IBAN::GetBuffer(nullptr));
}

TEST_F(IbanTest, PrintForms) {
    IBAN iban(kValid);
    EXPECT_EQ("BY13 NBRB 3600 9000 0000 2Z00 AB00", Get(iban, IBAN_PRINTABLE));
    EXPECT_EQ(kValid, Get(iban, IBAN_STORED));
    char buf[IBAN::PrintSize];
    // An X in the mask takes the next character of the number, and other characters are copied as
    // they are.
    EXPECT_EQ(1, iban.Get(buf, "XX XX XXXX XXXX XXXXXXXXXXXXX XXX"));
    EXPECT_STREQ("BY 13 NBRB 3600 900000002Z00A B00", buf);
    EXPECT_EQ(1, iban.Get(buf, sizeof buf, "XXXX-XXXX"));
    EXPECT_STREQ("BY13-NBRB", buf); // the text beyond the mask is dropped
    IBAN part("BY13NB");
    EXPECT_EQ(1, part.Get(buf, sizeof buf, "XXXX XXXX XXXX"));
    EXPECT_STREQ("BY13 NB", buf); // reads no further than the text
    // The printed form has 28 characters and 6 blanks, so it needs 35 bytes with the terminator.
    EXPECT_EQ(0, iban.Get(buf, 20u, IBAN_PRINTABLE));
    EXPECT_EQ(IBAN::IBAN_TOO_LONG, iban.ErrorCode());
    // The stored form needs 29 bytes: 28 fails and 29 is just enough.
    EXPECT_EQ(0, iban.Get(buf, 28u, IBAN_STORED));
    EXPECT_EQ(1, iban.Get(buf, 29u, IBAN_STORED));
    EXPECT_EQ(0, iban.Get(buf, sizeof buf, 2));
    EXPECT_EQ(IBAN::IBAN_WRONG_FORM, iban.ErrorCode());
    EXPECT_EQ(0, iban.Get(nullptr, IBAN_STORED));
    EXPECT_EQ(IBAN::IBAN_NULL, iban.ErrorCode());

    // The object was made before this installation and still prints with the new mask: the format
    // is looked up at each print, not kept in the object.
    Install(FakeNative, FakeByID, "XX XX XXXX XXXX XXXXXXXXXXXXX XXX");
    EXPECT_EQ("BY 13 NBRB 3600 900000002Z00A B00", Get(iban, IBAN_PRINTABLE));
}

TEST_F(IbanTest, Comparisons) {
    IBAN a(kValid), lower("by13nbrb3600900000002z00ab00"), b("BY99NBRB3600900000002Z00AB01");
    EXPECT_TRUE(a == lower);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(a <= lower);
    EXPECT_TRUE(a >= lower);
    // Country and check digits are skipped.
    IBAN c("DE00NBRB3600900000002Z00AB00");
    EXPECT_EQ(0, a.CompareAlpha(c));
    EXPECT_LT(a.CompareAlpha(b), 0);
    EXPECT_GT(b.CompareAlpha(&a), 0);
    // Null sorts after any number here: the result is -1, as for a smaller left side.
    EXPECT_EQ(-1, a.CompareAlpha(nullptr));
    IBAN native("3012000000011");
    // These differ in their first two digits only. If a national number had its first four
    // characters skipped like an IBAN, they would compare equal.
    EXPECT_NE(0, native.CompareAlpha(IBAN("9912000000011")));
    EXPECT_LT(native.CompareAlpha(a), 0); // whole texts: '3' before 'B'
    // Shorter than the four characters that are otherwise skipped, so the whole text is compared,
    // with case ignored.
    EXPECT_EQ(0, IBAN("BY1").CompareAlpha(IBAN("by1")));

    struct Like {
        const char* text;
        const char* pattern;
        // 0 means the pattern matches and 1 that it does not. The pattern has to cover the whole
        // text: % stands for any run, also an empty one, and _ for exactly one character.
        int result;
    } likes[] = {
        {kValid, "BY%", 0},
        {"BY12", "BY__", 0},
        {kValid, "BY__", 1},
        {kValid, "by%", 1}, // case counts
        {kValid, "%AB00", 0},
        {kValid, "%Z00%", 0},
        {kValid, "BY1_N%", 0},
        {kValid, "%X%", 1},
        {"", "%", 0},
        {"", "_", 1},
        {kValid, "%%%%%%%%%%%%%%%%%%%%%%%%%%%%%Q", 1},
    };
    // The last row holds a long run of % before a letter that the number lacks. A matcher that
    // tried every way of sharing out the text among them would take far too long.
    for (const Like& l : likes)
        EXPECT_EQ(l.result, IBAN(l.text).CompareLike(l.pattern)) << l.text << " " << l.pattern;
    EXPECT_EQ(1, a.CompareLike(nullptr));
    EXPECT_EQ(1, a.CompareRegexp(".*"));
    EXPECT_EQ(-1, a.CompareRegexp(nullptr));
}

TEST_F(IbanTest, PartsOfTheNationalAccount) {
    IBAN iban(kValid);
    // The account splits as 3600, 90000000 and 2Z00AB00. The key of an IBAN is its check digits,
    // 13, where a national number gives its last digit.
    EXPECT_EQ(3600, iban.GetBalance());
    EXPECT_EQ(90000000, iban.GetClient());
    EXPECT_EQ(13, iban.GetKey());
    char buf[16];
    EXPECT_EQ(1, iban.GetClient(buf, sizeof buf));
    EXPECT_STREQ("90000000", buf);
    // Eight digits need nine bytes. On failure the buffer is emptied, so the client read before
    // does not linger in it.
    EXPECT_EQ(0, iban.GetClient(buf, 8));
    EXPECT_STREQ("", buf);
    // Letters in the balance part make the client 0 too, although its own eight characters are all
    // digits.
    IBAN letters("BY13NBRBAB00900000002Z00AB00");
    EXPECT_EQ(0, letters.GetBalance());
    EXPECT_EQ(0, letters.GetClient());
}

TEST_F(IbanTest, LookUpsThroughTheInstalledFunctions) {
    IBAN iban(kValid);
    sIBANNative native;
    ASSERT_EQ(1, iban.GetNative(933, "", native, FakeConnection()));
    // The number given to GetNative reaches the installed function unchanged.
    EXPECT_EQ(933, g_lastNumber);
    EXPECT_STREQ("3600123456789", native.szAccount);
    char buf[20];
    ASSERT_EQ(1, iban.GetNative(0, buf, sizeof buf, FakeConnection()));
    EXPECT_STREQ("3600123456789", buf);
    // The 13 digits found need 14 bytes; a look-up that succeeds still fails when its result does
    // not fit.
    EXPECT_EQ(0, iban.GetNative(0, buf, 10, FakeConnection()));
    EXPECT_EQ(IBAN::IBAN_TOO_LONG, iban.ErrorCode());
    IBAN unknown("BY99NBRB3600900000002Z00AB00");
    EXPECT_EQ(0, unknown.GetNative(0, "", native, nullptr));
    EXPECT_EQ(IBAN::IBAN_NOT_POSSIBLE, unknown.ErrorCode());

    // Balance only, without a look-up.
    sIBANNative balance;
    // The mode is recognised in either case, and this way works without a connection.
    EXPECT_EQ(1, iban.GetNative(0, "balanceonly", balance, nullptr));
    EXPECT_EQ(3600, balance.lBalance);
    IBAN de("DE89370400440532013000");
    EXPECT_EQ(0, de.GetNative(0, "BalanceOnly", balance, nullptr));
    EXPECT_EQ(IBAN::IBAN_WRONG_FORM, de.ErrorCode());
    IBAN national("3012000000011");
    EXPECT_EQ(1, national.GetNative(0, "BalanceOnly", balance, nullptr));
    EXPECT_EQ(3012, balance.lBalance);
    sIBANNative own;
    // FakeNative would answer 0 for this number, so the result 1 shows that a national number is
    // filled in from its own digits.
    EXPECT_EQ(1, national.GetNative(0, "", own, nullptr));
    EXPECT_STREQ("3012000000011", own.szAccount);
    EXPECT_EQ(3012, own.lBalance);
    EXPECT_EQ(1, own.lClient);
    EXPECT_EQ(1, own.lKey);

    // The starting values differ from the expected ones, so each is seen to be overwritten.
    long currency = 1, client = 5, key = 5;
    EXPECT_EQ(1, IBAN::SelectIBAN(kValid, currency, client, key, FakeConnection()));
    EXPECT_EQ(933, currency);
    EXPECT_EQ(12345678, client);
    EXPECT_EQ(9, key);
    EXPECT_EQ(0, IBAN::SelectIBAN("BY00", currency, client, key, FakeConnection()));
    // A failed look-up sets the client to 0 and does not leave the 12345678 found before.
    EXPECT_EQ(0, client);

    long out = 0;
    char text[71];
    EXPECT_EQ(1, IBAN::SelectIBAN(42, text, sizeof text, out, FakeConnection(), 7));
    EXPECT_STREQ(kValid, text);
    EXPECT_EQ(8, out);
    EXPECT_EQ(0, IBAN::SelectIBAN(0, text, sizeof text, out, FakeConnection(), 7));
    // FakeByID would accept id 42 without a connection, so this refusal comes from SelectIBAN
    // itself.
    EXPECT_EQ(0, IBAN::SelectIBAN(42, text, sizeof text, out, nullptr, 7));
    IBAN found;
    EXPECT_EQ(1, IBAN::SelectIBAN(42, found, out, FakeConnection(), 0));
    EXPECT_TRUE(found == IBAN(kValid));

    // Nothing installed.
    Install(nullptr, nullptr);
    // The same object was looked up successfully above. It fails once the functions are null,
    // because they are fetched at the time of the call.
    EXPECT_EQ(0, iban.GetNative(0, "", native, FakeConnection()));
    EXPECT_EQ(IBAN::IBAN_NOT_POSSIBLE, iban.ErrorCode());
    EXPECT_EQ(0, national.GetNative(0, buf, sizeof buf, nullptr));
    EXPECT_EQ(IBAN::IBAN_NOT_POSSIBLE, national.ErrorCode());
    EXPECT_EQ(0, IBAN::SelectIBAN(42, text, sizeof text, out, FakeConnection(), 7));
    EXPECT_EQ(0, IBAN::SelectIBAN(kValid, currency, client, key, FakeConnection()));
}

TEST_F(IbanTest, ProcessWideSetUpAndOptions) {
    EXPECT_STREQ("BY", SETUP_IBANS::GetDefaultCountry());
    EXPECT_STREQ("NBRB", SETUP_IBANS::GetDefaultBank());
    EXPECT_EQ(2, SETUP_IBANS::GetDefaultFlags());
    EXPECT_EQ(1, SETUP_IBANS::IsDefaultNativeOnly());
    EXPECT_EQ(2u, SETUP_IBANS::GetFormats().size());
    EXPECT_STREQ("0000 00000000 0", SETUP_IBANS::GetNativeFormat().szMask);
    EXPECT_STREQ("BY", IBAN(kValid).UseNativeFormat().szCountry);

    IBAN iban(kValid);
    EXPECT_EQ('B', iban.UseOptions().szCountry[0]); // own options all zero: the process-wide ones
    iban.Options(sIBANOptions(0, "DE", "ABCDEFG"));
    EXPECT_EQ('D', iban.UseOptions().szCountry[0]);
    // Compared with memcmp and a length, as the field is filled by its four characters and cannot
    // be taken to end in a terminator.
    EXPECT_EQ(0, std::memcmp(iban.UseOptions().szBank, "ABCD", 4)); // exactly four characters

    iban.SetNativeBank(153);
    // Copy construction and assignment differ: the copy starts with bank 0 and the process-wide
    // options, while assignment carries both over. Replacing one by the other can change whether a
    // national key is accepted.
    IBAN copy(iban);
    EXPECT_EQ(0, copy.GetNativeBank()); // the copy takes the number only
    EXPECT_EQ('B', copy.UseOptions().szCountry[0]);
    IBAN assigned;
    assigned = iban;
    EXPECT_EQ(153, assigned.GetNativeBank());
    EXPECT_EQ('D', assigned.UseOptions().szCountry[0]);
    // Clear drops the native bank together with the number.
    iban.Clear();
    EXPECT_EQ(0, iban.GetNativeBank());
    EXPECT_EQ('D', iban.UseOptions().szCountry[0]); // options stay
    // Case is ignored here, unlike in the search for a format, where "by" finds none.
    EXPECT_EQ(1, IBAN(kValid).IsCountry("by"));
    EXPECT_EQ(0, IBAN(kValid).IsCountry(nullptr));
    EXPECT_EQ(0, IBAN(kValid).IsCountry("DE"));

    // A copy of a SETUP_IBANS installs nothing.
    SETUP_IBANS setup({}, sIBANOptions(0, "DE", ""), sIBANFormat(), nullptr, nullptr);
    // Installs the usual set over the one just made. If copying installed anything, the default
    // country would turn to DE and the formats would be gone.
    Install();
    SETUP_IBANS copied(setup);
    EXPECT_STREQ("BY", SETUP_IBANS::GetDefaultCountry());
    EXPECT_EQ(2u, SETUP_IBANS::GetFormats().size());
}

// Every installation has the same content, so a validation that fails can only have met a set that
// was half replaced or already released.
TEST_F(IbanTest, ReinstallingWhileAnotherThreadValidates) {
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::thread checker([&] {
        while (!stop) {
            IBAN iban(kValid);
            // Failures are counted here and judged after the join, on the main thread.
            if (!iban.IsValid(1)) ++wrong;
        }
    });
    for (int i = 0; i < 2000; ++i)
        Install();
    // Has to precede join, or the loop in the other thread would never end.
    stop = true;
    checker.join();
    EXPECT_EQ(0, wrong);
}

} // namespace
