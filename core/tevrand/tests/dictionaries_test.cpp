// The bank and currency dictionaries, loaded from the real database.
#include <cstring>
#include <string>

#include "bankdict.h"
#include "currencydict.h"
#include "dbtest.h"
#include "globaldata.h"

namespace {

using dbtest::DbTest;
using dbtest::Sql;

// Checks the bank and currency lookups against a small set of rows written by SetUp. Load copies
// those rows into the static dictionaries, so a test calls it before any dictionary lookup and
// again after changing the table. Selecting a single bank goes to the database directly and needs
// no Load. The IBAN mode belongs to the whole process, so it is saved before a test and put back
// after it.
class DictionaryTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        m_savedMode = GetGlobalData()->IbanMode;
        // Only the banks and currencies of the test.
        Sql(db, "DELETE FROM AnalyticCodes WHERE AnalyticType IN (3, 4)");
        // Counting from the first slash, item 1 is the city, item 2 the street, items 3 to 6 are
        // empty and item 7 is the BIC.
        Bank(749, "/Минск/ул. Мясникова, 32/////BELBBY2X/", "", "Банк \\Беларусь\\", 123);
        Bank(795, "/Минск/пр. Независимости, 1/", "/////DEMOBY2XXXX/", "Демобанк", 0);
        Bank(800, "//////", "", "Без БИК", 0);
        Bank(801, "/Гомель", "", "Закрытый банк", 0, 0);
        Currency(933, "BYN", 1);
        Currency(840, "USD", 1);
        Currency(392, "JPY", 100);
        Currency(974, "BYR", 1);
        // A currency without letters: it is loaded and counted like the others, but its ISO text
        // is empty.
        Currency(975, "", 1);
    }
    void TearDown() override {
        GetGlobalData()->IbanMode = m_savedMode;
        DbTest::TearDown();
    }
    // Type 3 marks a bank. The values are bound by position, so their order must match the column
    // list: code and open first, relation2 last.
    void Bank(long code, const std::string& contents1, const std::string& contents2, const std::string& name,
              long relation2, long open = 1) {
        Sql(db,
            "INSERT INTO AnalyticCodes (Task, AnalyticType, AnalyticCode, IsOpen, \"Contents#1\", "
            "\"Contents#2\", "
            "AnalyticName, \"RelationAnCode#2\") VALUES (0, 3, ?, ?, ?, ?, ?, ?)",
            {code, open, contents1, contents2, name, relation2});
    }
    // Type 4 marks a currency; its letters are stored in the Measure column.
    void Currency(long code, const std::string& iso, double quantity) {
        Sql(db,
            "INSERT INTO AnalyticCodes (Task, AnalyticType, AnalyticCode, Measure, Quantity, IsOpen, "
            "AnalyticName) "
            "VALUES (0, 4, ?, ?, ?, 1, ?)",
            {code, iso, quantity, "Валюта " + iso});
    }
    void Load() {
        ASSERT_EQ(1, CCurrencyDictionary::InitDictionary(&db));
        ASSERT_EQ(1, CBankDict::InitDictionary(&db));
    }

private:
    LONG m_savedMode = 0;
};

TEST_F(DictionaryTest, BanksAreFoundByCodeAndByTheSeventhContentItem) {
    Load();
    // Four banks are inserted and 801 is closed, which leaves three.
    EXPECT_EQ(3u, CBankDict::m_BankDictCode.size()); // the closed bank stays out
    ASSERT_NE(nullptr, CBankDict::GetBICbyCode(749));
    EXPECT_STREQ("BELBBY2X", CBankDict::GetBICbyCode(749));
    // The pieces are joined before the content is split.
    EXPECT_STREQ("DEMOBY2XXXX", CBankDict::GetBICbyCode(795));
    EXPECT_EQ(nullptr, CBankDict::GetBICbyCode(801));
    EXPECT_EQ(nullptr, CBankDict::GetAnalytic(12345L));
    ASSERT_NE(nullptr, CBankDict::GetAnalytic("DEMOBY2XXXX"));
    EXPECT_EQ(795, CBankDict::GetAnalytic("DEMOBY2XXXX")->AnalyticCode);
}

// The length decides how the text is read. Three digits are the code itself, nine digits carry it
// at the end (100000749 gives 749), and 8 or 11 characters are looked up as a BIC. Digits alone
// are not enough: 748 is not loaded and gives 0.
TEST_F(DictionaryTest, GetCodebyBICByLength) {
    Load();
    struct Case {
        const char* text;
        long code;
    } cases[] = {
        {"749", 749}, {"100000749", 749}, {"BELBBY2X", 749}, {"DEMOBY2XXXX", 795},
        {"748", 0},   {"100000748", 0},   {"UNKNBY2X", 0},   {"", 0},
        {"74", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.code, CBankDict::GetCodebyBIC(c.text)) << c.text;
    EXPECT_EQ(0, CBankDict::GetCodebyBIC(nullptr));
    // A bank without a BIC is not the bank of an empty BIC.
    EXPECT_EQ(nullptr, CBankDict::GetAnalytic(""));
    ASSERT_NE(nullptr, CBankDict::GetAnalytic(800L));
    EXPECT_STREQ("", CBankDict::GetBICbyCode(800));
}

TEST_F(DictionaryTest, BICTextsFollowTheBICMode) {
    Load();
    GetGlobalData()->IbanMode = 0;
    EXPECT_EQ("749", CBankDict::GetBICByDate(749));
    EXPECT_EQ("12345", CBankDict::GetBICByDate(12345)); // loaded or not
    // In mode 0 the real BIC is the bank's related code filled with zeros to nine digits: 123
    // becomes 000000123.
    EXPECT_EQ("000000123", CBankDict::GetRealBICByDate(749));
    EXPECT_EQ("", CBankDict::GetRealBICByDate(12345));

    GetGlobalData()->IbanMode = 1;
    EXPECT_EQ("BELBBY2X", CBankDict::GetBICByDate(749));
    // Mode 1 has no number to fall back on, so a bank that is not loaded gives an empty text,
    // unlike mode 0 above.
    EXPECT_EQ("", CBankDict::GetBICByDate(12345));
    EXPECT_EQ("DEMOBY2XXXX", CBankDict::GetRealBICByDate(795));
    EXPECT_EQ("", CBankDict::GetRealBICByDate(12345));
}

TEST_F(DictionaryTest, NameWithAndWithoutTheSecondContentItem) {
    Load();
    // Backslashes in the stored name come back as slashes.
    EXPECT_EQ("Банк /Беларусь/", CBankDict::GetNameByCode(749, 0));
    // With 1 the street, item 2 of the contents, follows the name after a space; when that item is
    // empty no space is left behind.
    EXPECT_EQ("Банк /Беларусь/ ул. Мясникова, 32", CBankDict::GetNameByCode(749, 1));
    EXPECT_EQ("Без БИК", CBankDict::GetNameByCode(800, 1)); // second item empty
    EXPECT_EQ("", CBankDict::GetNameByCode(12345, 1));
    // Reading the name leaves the dictionary's record as it was loaded.
    EXPECT_STREQ("/Минск/ул. Мясникова, 32/////BELBBY2X/", CBankDict::GetAnalytic(749L)->Contents1);
}

TEST_F(DictionaryTest, ReloadStartsFromScratchAndNullConnectionKeepsTheDictionary) {
    Load();
    // A null connection answers -1 and must be noticed before anything is cleared, as the two
    // counts below show.
    EXPECT_EQ(-1, CBankDict::InitDictionary(nullptr));
    EXPECT_EQ(-1, CCurrencyDictionary::InitDictionary(nullptr));
    EXPECT_EQ(3u, CBankDict::m_BankDictCode.size());
    EXPECT_EQ(5u, CCurrencyDictionary::m_CurrencyDictionary.size());

    Sql(db, "DELETE FROM AnalyticCodes WHERE AnalyticType = 3 AND AnalyticCode = 749");
    Sql(db, "DELETE FROM AnalyticCodes WHERE AnalyticType = 4 AND AnalyticCode = 840");
    Load();
    EXPECT_EQ(nullptr, CBankDict::GetAnalytic(749L));
    // The lookup by BIC must forget the bank as well as the lookup by code, or it would still find
    // a record that is gone.
    EXPECT_EQ(nullptr, CBankDict::GetAnalytic("BELBBY2X"));
    EXPECT_EQ(0, CCurrencyDictionary::GetCodeByISO("USD"));
    // Four currencies remain, yet room for at least 70 is reserved.
    EXPECT_GE(CCurrencyDictionary::m_CurrencyDictionary.capacity(), 70u);
}

// One bank read by its code carries its BIC, as the dictionary's records do.
TEST_F(DictionaryTest, OneBankReadByCodeCarriesItsBIC) {
    sBankAnalytic bank;
    bank.AnalyticType = 3;
    bank.AnalyticCode = 749;
    // Selects by type and code straight from the table; the dictionaries are not loaded in this
    // test.
    ASSERT_EQ(1, bank.Select(0, &db));
    EXPECT_STREQ("BELBBY2X", bank.BIC);

    sBankAnalytic missing;
    missing.AnalyticType = 3;
    missing.AnalyticCode = 1;
    // A marker that shows whether a Select that finds no row touches the BIC.
    std::strcpy(missing.BIC, "KEPT");
    missing.Select(0, &db);
    EXPECT_STREQ("KEPT", missing.BIC);
}

// A reload whose procedure fails answers the procedure's code and keeps what
// was loaded before.
TEST_F(DictionaryTest, FailedReloadAnswersItsCodeAndKeepsTheDictionary) {
    Load();
    // Without its table the loading procedure fails. Both answers are collected before the table
    // gets its name back, and the checks come last.
    Sql(db, "ALTER TABLE AnalyticCodes RENAME TO AnalyticCodesAway");
    const long banks = CBankDict::InitDictionary(&db);
    const long currencies = CCurrencyDictionary::InitDictionary(&db);
    Sql(db, "ALTER TABLE AnalyticCodesAway RENAME TO AnalyticCodes");
    EXPECT_NE(1, banks);
    EXPECT_NE(1, currencies);
    EXPECT_EQ(3u, CBankDict::m_BankDictCode.size());
    EXPECT_NE(nullptr, CBankDict::GetAnalytic("BELBBY2X"));
    EXPECT_EQ(5u, CCurrencyDictionary::m_CurrencyDictionary.size());
    EXPECT_STREQ("USD", CCurrencyDictionary::GetISO(840));
}

TEST_F(DictionaryTest, CurrenciesByCodeAndLetters) {
    Load();
    EXPECT_STREQ("USD", CCurrencyDictionary::GetISO(840));
    // An unknown code gives an empty text and not null, so the result can be used as a string
    // without a test.
    ASSERT_NE(nullptr, CCurrencyDictionary::GetISO(1));
    EXPECT_STREQ("", CCurrencyDictionary::GetISO(1));
    EXPECT_EQ(840, CCurrencyDictionary::GetCodeByISO("USD"));
    EXPECT_EQ(0, CCurrencyDictionary::GetCodeByISO("usd")); // exact comparison
    EXPECT_EQ(0, CCurrencyDictionary::GetCodeByISO(nullptr));
    ASSERT_NE(nullptr, CCurrencyDictionary::GetCurrencyAnalytic(392));
    EXPECT_EQ(100.0, CCurrencyDictionary::GetCurrencyAnalytic(392)->Quantity);
    EXPECT_EQ(nullptr, CCurrencyDictionary::GetCurrencyAnalytic("XXX"));
    // The cast picks the overload that takes letters; a bare nullptr would not state which type is
    // meant.
    EXPECT_EQ(nullptr, CCurrencyDictionary::GetCurrencyAnalytic(static_cast<const char*>(nullptr)));
}

TEST_F(DictionaryTest, GetISOIntoABufferNeedsRoomForTheTerminator) {
    Load();
    // Three letters need four bytes. Size 3 gives an empty text rather than a cut "BY", and size 4
    // is the smallest that fits.
    struct Case {
        long code;
        unsigned size;
        const char* expected;
    } cases[] = {
        {933, 3, ""}, {933, 4, "BYN"}, {933, 10, "BYN"}, {975, 10, ""}, {1, 10, ""}, {933, 1, ""},
    };
    for (const Case& c : cases) {
        char buf[16];
        // The filler makes a write past the end visible: the byte at index size must still be '#'.
        // The largest size is 10, so that index stays inside the 16 bytes.
        memset(buf, '#', sizeof(buf));
        CCurrencyDictionary::GetISO(c.code, buf, c.size);
        EXPECT_STREQ(c.expected, buf) << c.code << " " << c.size;
        EXPECT_EQ('#', buf[c.size]) << "written past the buffer";
    }
    CCurrencyDictionary::GetISO(933, nullptr, 4); // nothing to write into
}

} // namespace
