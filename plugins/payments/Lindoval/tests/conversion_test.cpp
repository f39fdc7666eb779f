// The conversion sentence of an order by kind, bank edition and rate basis,
// and the small functions the form and the check share: the character sets,
// the order of the payer's accounts, the entrepreneur's blocks in the payer
// name and the purpose, and the "/OUROUR/" mark of an urgent purchase of dollars.
#include <algorithm>
#include <string>
#include <vector>

#include "../conversion.h"
#include "lindovalworld.h"

namespace lindoval_test {
namespace {

using namespace lindoval;

// The functions under test take their input as arguments, so the fixture holds no order, just the
// world they read settings from and the scripted answers.
class ConversionFunctions : public testing::Test {
protected:
    ConversionFunctions() {
        SetUpWorld(session.installation());
        // The handler captures the fixture and reads answer at the moment of the message, so a
        // test can switch between Yes and No by assigning to the member.
        ui.onMessage([this](const test::MessageRecord&) { return answer; });
    }
    test::JournalSession session;
    test::ScriptedUi ui;
    int answer = IDOK;
};

TEST_F(ConversionFunctions, TheSentenceFollowsTheKindTheEditionAndTheRateBasis) {
    const struct {
        long kind, bank, currency, convCurrency;
        double rate;
        bool nb, stock;
        const char* rateDate;
        const char* text;
        const char* phrase;
        long code;
    } cases[] = {
        {1, 5, 933, 840, 2.95, false, false, "",
         "БЕЛОРУССКИЙ РУБЛЬ С ПОКУПКОЙ ДОЛЛАР США. КУРС ПОКУПКИ ЗА 1 ЕДИНИЦ(У) 2.9500", "КУРС ПОКУПКИ 2.9500",
         2},
        // The rate's units are the bought currency's.
        {1, 5, 933, 643, 1.234567, false, false, "",
         "БЕЛОРУССКИЙ РУБЛЬ С ПОКУПКОЙ РОССИЙСКИЙ РУБЛЬ. КУРС ПОКУПКИ ЗА 100 ЕДИНИЦ(У) 1.234567",
         "КУРС ПОКУПКИ 1.234567", 2},
        // Without a payer account the kind is unknown: no consent, no rate words.
        {-1, 5, 840, 978, 0, true, false, "", "ДОЛЛАР США  С КОНВЕРСИЕЙ В ЕВРО. ", "", 1},
        {2, 5, 840, 978, 0, false, true, "",
         "ДОЛЛАР США  С КОНВЕРСИЕЙ В ЕВРО. СОГЛАСНЫ НА ПРОВЕДЕНИЕ КОНВЕРСИИ ПО КУРСУ, СКЛАДЫВАЮЩЕМУСЯ НА "
         "ВАЛЮТНОМ РЫНКЕ.",
         "СОГЛАСНЫ НА ПРОВЕДЕНИЕ КОНВЕРС", 1},
        {0, 7, 840, 933, 0, false, true, "",
         "ДОЛЛАР США ПРОДАЖА ЗА БЕЛОРУССКИЙ РУБЛЬ. ПО БАЗОВОМУ КУРСУ БАНКА. ", "ПО БАЗОВОМУ КУРСУ БАНКА.", 3},
        {0, 5, 840, 933, 0, true, false, "05.03.2026",
         "ДОЛЛАР США ПРОДАЖА ЗА БЕЛОРУССКИЙ РУБЛЬ. ПО КУРСУ НАЦБАНКА НА ДАТУ 05.03.2026.",
         "ПО КУРСУ НАЦБАНКА НА ДАТУ 05.0", 3},
        {0, 1, 840, 933, 0, false, true, "",
         "ДОЛЛАР США С ПРОДАЖЕЙ БЕЛОРУССКИЙ РУБЛЬ. СОГЛАСНЫ НА ПРОВЕДЕНИЕ ПРОДАЖИ ПО КУРСУ, СКЛАДЫВАЮЩЕМУСЯ "
         "НА ВАЛЮТНОМ "
         "РЫНКЕ.",
         "СОГЛАСНЫ НА ПРОВЕДЕНИЕ ПРОДАЖИ", 3},
        // Edition 4 puts the bought currency first and names the roubles in the plural.
        {1, 4, 933, 840, 3, false, false, "",
         "ДОЛЛАР США С ПОКУПКОЙ ЗА БЕЛОРУССКИЕ РУБЛИ. КУРС ПОКУПКИ ЗА 1 ЕДИНИЦ(У) 3.0000",
         "КУРС ПОКУПКИ 3.0000", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Cp1251ToUtf8(c.text));
        // Declared inside the loop so that no field of the previous case remains set.
        sConversionInput in;
        in.Kind = c.kind;
        in.BankNo = c.bank;
        in.Currency = c.currency;
        in.ConvCurrency = c.convCurrency;
        in.Rate = c.rate;
        in.NBRate = c.nb;
        in.StockRate = c.stock;
        // The date is set only when the case has one; otherwise RateDate keeps its default and the
        // sentence names no date.
        if (*c.rateDate) in.RateDate = Date(c.rateDate, DATE_DDMMYYYY);
        in.NationalCurrency = 933;
        sConversionText out;
        BuildConversionText(in, out);
        EXPECT_EQ(c.text, std::string(out.Text.GetString())) << Cp1251ToUtf8(out.Text.GetString());
        EXPECT_EQ(c.phrase, std::string(out.RatePhrase.GetString()))
            << Cp1251ToUtf8(out.RatePhrase.GetString());
        EXPECT_EQ(c.code, out.KindCode);
    }
}

TEST_F(ConversionFunctions, AmountsAreWrittenWithTheirCodeAndWords) {
    sConversionInput in;
    in.Kind = 1;
    in.BankNo = 5;
    in.Currency = 933;
    in.ConvCurrency = 840;
    // The amount is given in the paying currency alone, so that the two sides can be told apart in
    // the result.
    in.Amount = Money(150.75);
    in.Rate = 3;
    sConversionText out;
    BuildConversionText(in, out);
    // Before the denomination a purchase's amount has no decimals.
    EXPECT_EQ(0, out.Text.Find(GetGlobalData()->NatCurrency == 933 || IsDenomination(MainConnection)
                                   ? "150.75 BYN ("
                                   : "151 BYN ("))
        << Cp1251ToUtf8(out.Text.GetString());
    EXPECT_EQ("BYN", std::string(out.ISO.GetString()));
    EXPECT_EQ("USD", std::string(out.ConvISO.GetString()));
    EXPECT_FALSE(out.AmountWords.IsEmpty());
    // No converted amount was set, so there are no words for it, although its currency code is
    // still filled in.
    EXPECT_TRUE(out.ConvAmountWords.IsEmpty());
}

TEST_F(ConversionFunctions, CharacterSetsFindTheFirstOrEveryForbiddenCharacter) {
    // The Cyrillic literal has to be a single byte in the compiled program to equal the char that
    // is returned.
    EXPECT_EQ('А', FindInvalidSymbol(CString("АБВ"), GetLatinSymbolSet()));
    EXPECT_EQ(0, FindInvalidSymbol(CString("АБВ"), GetCyrSymbolSet()));
    EXPECT_EQ(0, FindInvalidSymbol(CString(""), GetLatinSymbolSet()));
    EXPECT_EQ('A', FindInvalidSymbol(CString("AB"), ""));
    // An array and not a pointer to a literal, because the call below writes into the text.
    char text[] = "AB%CD#E";
    // With the last argument true, the search goes on to the end and replaces each forbidden
    // character with a blank. It then returns the last one found, '#', and not the first, '%'.
    EXPECT_EQ('#', FindInvalidSymbol(text, GetLatinSymbolSet(), true));
    EXPECT_STREQ("AB CD E", text);
}

TEST_F(ConversionFunctions, TheNationalCurrencysAccountsComeFirstThenByIban) {
    std::vector<sPayerAccount> list(3);
    const char* ibans[] = {kEurAcc, kPayerAcc, kUsdAcc};
    // The national code is read from the program's data and not written as a number, so the
    // account takes first place whichever code is in force.
    const long currencies[] = {978, GetGlobalData()->NatCurrency, 840};
    for (int i = 0; i < 3; ++i) {
        list[i].Iban.Set(ibans[i]);
        // Text holds the same account as Iban, so the entries can be recognised after sorting.
        list[i].Text = ibans[i];
        list[i].Currency = currencies[i];
    }
    SortPayerAccounts(list);
    EXPECT_EQ(kPayerAcc, std::string(list[0].Text.GetString()));
    EXPECT_EQ(kUsdAcc, std::string(list[1].Text.GetString()));
    EXPECT_EQ(kEurAcc, std::string(list[2].Text.GetString()));
}

TEST_F(ConversionFunctions, TheEntrepreneursBlocks) {
    // The payer name loses only the block the form appended.
    EXPECT_EQ("ИП ИВАНОВ", std::string(CutDocBlock("ИП ИВАНОВ DOC 03 AB1234567", " DOC 03 AB1234567")));
    // A name that merely contains "DOC" must survive. The cut is made only for the exact block
    // handed in, and that block has to be the end of the name.
    EXPECT_EQ("ООО DOCUMENTS PLUS", std::string(CutDocBlock("ООО DOCUMENTS PLUS", "")));
    EXPECT_EQ("ООО DOC 24", std::string(CutDocBlock("ООО DOC 24", "")));
    EXPECT_EQ("ООО DOC 24", std::string(CutDocBlock("ООО DOC 24", " DOC 03 AB1")));
    // The purpose's block at its start.
    const struct {
        std::string text;
        int result, length;
    } cases[] = {{"DOCABCDOC ОПЛАТА", 1, 9},
                 {"DOCDOC ОПЛАТА", -1, 0},
                 {"DOC ОПЛАТА", -1, 0},
                 {"ОПЛАТА DOCABCDOC", -1, 0},
                 {"DOC" + std::string(65, 'X') + "DOC", -2, 71}};
    for (const auto& c : cases) {
        int start = -1, length = 0;
        EXPECT_EQ(c.result, FindNaznDocBlock(c.text.c_str(), 0, start, length)) << c.text;
        // The length is compared only when a block was recognised, be it acceptable or too long.
        if (c.result != -1) {
            EXPECT_EQ(c.length, length);
        }
    }
    // The old block and the blanks before it are removed even though there is nothing to insert;
    // -1 reports only that no new block was added.
    CString purpose = "  DOCOLDDOC ОПЛАТА", block;
    EXPECT_EQ(-1, InsertNaznDocBlock(purpose, block, 0, 9));
    EXPECT_EQ(" ОПЛАТА", std::string(purpose));
    // With a value to write, the block is built in capitals, placed before the purpose with one
    // blank and also returned by itself.
    SetBankSetting(10, "a", MainConnection);
    purpose = "ОПЛАТА";
    EXPECT_EQ(1, InsertNaznDocBlock(purpose, block, 0, 0));
    EXPECT_EQ("DOCADOC ОПЛАТА", std::string(purpose));
    EXPECT_EQ("DOCADOC", std::string(block));
}

TEST_F(ConversionFunctions, TheUrgencyMarkOfAPurchaseOfDollars) {
    CString cont = "ОПЛАТА";
    EXPECT_TRUE(ApplyOurOurMark(true, 933, 840, "CHASUS33", cont));
    EXPECT_EQ("/OUROUR/ ОПЛАТА", std::string(cont));
    EXPECT_TRUE(ApplyOurOurMark(true, 933, 840, "CHASUS33", cont));
    EXPECT_EQ("/OUROUR/ ОПЛАТА", std::string(cont)) << "the mark goes in once";
    // Withdrawing the urgency takes out the mark together with the blank after it, which restores
    // the original text.
    EXPECT_TRUE(ApplyOurOurMark(false, 933, 840, "CHASUS33", cont));
    EXPECT_EQ("ОПЛАТА", std::string(cont));
    // Not a purchase of dollars: nothing to add.
    EXPECT_TRUE(ApplyOurOurMark(true, 933, 978, "CHASUS33", cont));
    EXPECT_EQ("ОПЛАТА", std::string(cont));
    // A continuation as long as allowed: No keeps it, Yes cuts it.
    const CString full(std::string(96, 'X').c_str());
    cont = full;
    answer = IDNO;
    EXPECT_FALSE(ApplyOurOurMark(true, 933, 840, "CHASUS33", cont));
    EXPECT_EQ(full, cont);
    answer = IDYES;
    EXPECT_TRUE(ApplyOurOurMark(true, 933, 840, "CHASUS33", cont));
    EXPECT_EQ(96, cont.GetLength());
    EXPECT_EQ(0, cont.Find("/OUROUR/ X"));
}

} // namespace
} // namespace lindoval_test
