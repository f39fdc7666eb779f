// Case, amounts in words, bank and currency texts, task rights, tokenizers.
#include "textfuncs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "charset.h"
#include "database/errors.h"
#include "plugtest.h"

namespace {

class TextFunctions : public plugtest::Db {
protected:
    void SetUp() override {
        Db::SetUp();
        ASSERT_EQ(
            1, Exec("INSERT INTO CurrencyNames(Code, DocType, Main1, Minor1, Main2, Minor2, Main5, Minor5, "
                    "MainGender, MinorGender) VALUES (999, 0, 'Рубль', 'копейка', 'рубля', 'копейки', "
                    "'рублей', 'копеек', 'М', 'Ж')"));
    }
    std::string Words(double amount, const char* iso = nullptr, int showZero = 0, int minorWords = 0) {
        char buffer[kSumInWordsSize];
        EXPECT_EQ(0, SumInWords(Money(amount), buffer, 999, iso, 0, nullptr, showZero, minorWords, ","));
        return buffer;
    }
};

TEST_F(TextFunctions, AmountsInWords) {
    EXPECT_EQ("Двадцать один рубль, 05", Words(21.05));
    EXPECT_EQ("Две тысячи один рубль", Words(2001.00));
    EXPECT_EQ("Ноль рублей, 50", Words(0.50));
    EXPECT_EQ("Одиннадцать тысяч рублей", Words(11000));
    EXPECT_EQ("Один миллион рублей", Words(1000000));
    EXPECT_EQ("Сто двенадцать рублей, 11", Words(112.11));
    EXPECT_EQ("Три рубля, 00 копеек", Words(3.00, "BYN", 1, 1));
    EXPECT_EQ("Три рубля", Words(3.00, "BYR", 1, 1));
    EXPECT_EQ("Три рубля", Words(3.00, " ", 1, 1));
    EXPECT_EQ("Два рубля, 21 копейка", Words(2.21, "BYN", 0, 1));

    // An unknown currency answers the procedure's code and leaves nothing.
    char buffer[kSumInWordsSize] = "x";
    EXPECT_NE(0, SumInWords(Money(1.0), buffer, 555, nullptr, 0, nullptr, 0, 0, ","));
    EXPECT_STREQ("", buffer);

    // Every currency the seed names has its words.
    const struct {
        long code;
        double amount;
        const char* words;
    } seeded[] = {
        {156, 15000, "Пятнадцать тысяч китайских юаней"},
        {985, 2.00, "Два польских злотых"},
        {980, 2.00, "Две украинские гривны"},
        {826, 21.00, "Двадцать один фунт стерлингов"},
        {392, 5.00, "Пять японских иен"},
    };
    for (const auto& c : seeded) {
        SCOPED_TRACE(c.code);
        char words[kSumInWordsSize];
        EXPECT_EQ(0, SumInWords(Money(c.amount), words, c.code, nullptr, 0, nullptr, 0, 0, ","));
        EXPECT_EQ(c.words, std::string(words));
    }

    char triplet[kTripletWordsSize];
    TripletToWords(112, triplet, 'М');
    EXPECT_STREQ("сто двенадцать ", triplet);
    TripletToWords(110, triplet, 'М');
    EXPECT_STREQ("сто десять ", triplet);
    TripletToWords(2, triplet, 'Ж');
    EXPECT_STREQ("две ", triplet);
    TripletToWords(0, triplet, 'М');
    EXPECT_STREQ("", triplet);
}

TEST_F(TextFunctions, BankAndCurrencyTexts) {
    char text[1024];
    EXPECT_EQ(1, GetCityName(795, text, nullptr));
    EXPECT_STREQ("Минск", text);
    EXPECT_EQ(1, GetBankName(795, text, nullptr));
    EXPECT_STREQ("ОАО \"Демобанк\"", text);
    EXPECT_EQ(1, GetBankName(0, text, nullptr));
    EXPECT_STREQ("", text);

    sCurrISOCode c;
    EXPECT_EQ(1, c.Select(933));
    EXPECT_STREQ("BYN", c.ISO);
    std::vector<sCurrISOCode> list;
    EXPECT_EQ(1, LoadCurrISOCodes(840, list));
    ASSERT_EQ(1u, list.size());
    EXPECT_STREQ("USD", list[0].ISO);
}

TEST_F(TextFunctions, TaskRightsFailClosed) {
    plugtest::RecordingUi ui;
    ASSERT_EQ(1, Exec("INSERT INTO TaskRights(Task, IsCheck) VALUES (5, 1), (6, 0)"));
    EXPECT_EQ(1, CheckTaskRights(5, nullptr, 0));
    EXPECT_EQ(0, CheckTaskRights(6, nullptr, 0));
    EXPECT_EQ(0, CheckTaskRights(7, nullptr, 0));
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(0, CheckTaskRights(6, nullptr, 1));
    EXPECT_EQ(1u, ui.boxes.size());

    // The database cannot answer: the rights stay on.
    ASSERT_EQ(1, Exec("DROP TABLE TaskRights"));
    EXPECT_EQ(1, CheckTaskRights(6, nullptr, 0));
    EXPECT_EQ(1, CheckTaskRights(6, nullptr, 1));
    EXPECT_EQ(2u, ui.boxes.size());
    MainConnection = nullptr;
    EXPECT_EQ(1, CheckTaskRights(6, nullptr, 0));
}

} // namespace

TEST(TextFunctionsPlain, CaseOfBothAlphabets) {
    char text[] = "ёлка Tree-1";
    ConvertCaseCyr(text, 1, -1);
    EXPECT_STREQ("ЁЛКА TREE-1", text);
    ConvertCaseCyr(text, 0, 3);
    EXPECT_STREQ("ёлкА TREE-1", text);
}

TEST(TextFunctionsPlain, Tokenizers) {
    EXPECT_STREQ("a", NextToken("a//b", "/"));
    EXPECT_STREQ("", NextToken(nullptr, "/"));
    EXPECT_STREQ("b", NextToken(nullptr, "/"));
    EXPECT_STREQ("", NextToken(nullptr, "/"));
    EXPECT_STREQ("", NextToken(nullptr, "/"));

    EXPECT_STREQ("x", NextTokenOrNull("/x;y", "/;"));
    EXPECT_STREQ("y", NextTokenOrNull(nullptr, "/;"));
    EXPECT_EQ(nullptr, NextTokenOrNull(nullptr, "/;"));

    // A token longer than the buffer is cut, never written beyond it.
    std::string longText(5000, 'z');
    EXPECT_EQ(1023u, std::string(NextToken(longText.c_str(), "/")).size());

    char field[32];
    GetSlashField(field, "Минск/ул. Ленина/BIC", 1);
    EXPECT_STREQ("ул. Ленина", field);
    GetSlashField(field, "a/b", 5);
    EXPECT_STREQ("", field);
    char path[] = "C:\\a\\b";
    BackslashToSlash(path);
    EXPECT_STREQ("C:/a/b", path);
}

TEST(Charset, TheFirstForbiddenCharacterOrEachReplacedByASpace) {
    struct Case {
        const char* text;
        bool replace;
        char answer;
        const char* after;
    } cases[] = {
        {"", false, 0, ""},
        {"abc", false, 0, "abc"},
        {"a-b+c", false, '-', "a-b+c"},
        {"a-b+c", true, '+', "a b c"},
        {"abc", true, 0, "abc"},
    };
    for (const Case& c : cases) {
        char text[16];
        std::snprintf(text, sizeof text, "%s", c.text);
        EXPECT_EQ(c.answer, FindCharNotInSet(text, "abc", c.replace)) << c.text;
        EXPECT_STREQ(c.after, text) << c.text;
    }
}
