// What the payment plug-ins share: payment texts, budget accounts, format
// lengths, the entrepreneur account rule, amounts.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

#include "orderfixture.h"
#include "passport.h"
#include "core/ostrevan/choiceanalytic.h"
#include "plugins/payments/common/paycommon.h"
#include "plugins/payments/common/regularclient.h"
#include "plugins/payments/common/regularclients.h"

using namespace abernyx_test;

namespace {

// Calls the shared payment helpers directly and compares them with expected values, either written
// out in tables or, for amounts, worked out a second way from printed text. Tests on this fixture
// run inside the installation OrderFixture sets up, so they can read its account formats, change
// its database through MainConnection and count the scripted message boxes. The plain TEST cases
// use none of that. Steps within a test often build on each other: an inserted row, a changed
// setting or an updated string decides what the next call should return.
class PaymentCommon : public OrderFixture {};

TEST_F(PaymentCommon, PaymentTextsKeepTheirCapitalsAndLoseTheRest) {
    struct Case {
        const char* in;
        const char* out;
        // 1 when the text was already acceptable, 0 when anything changed; raising "abc" to
        // capitals alone gives 0, yet shows no box.
        int result;
        size_t boxes; // warnings shown over a window
    };
    const Case cases[] = {
        {"abc", "ABC", 0, 0},
        {"", "", 1, 0},
        {"ОПЛАТА № 5!", "ОПЛАТА   5 ", 0, 2},
        {"строка\r\nдве", "СТРОКА  ДВЕ", 0, 2},
        {"ёіў «x»", "ЁІЎ  X ", 0, 2},
        {"A-Z 0+9 (*) .,:;=?%/'\"", "A-Z 0+9 (*) .,:;=?%/'\"", 1, 0},
    };
    CWnd window;
    for (const Case& c : cases) {
        // Cleared before both calls, so the count also proves that the call without a window shows
        // nothing. With one, each replaced character costs a box: "№" and "!" make two.
        ui.clearMessages();
        // ValidateSymbols edits its argument in place, so each call needs its own copy of the
        // input.
        CString silent = c.in, shown = c.in;
        EXPECT_EQ(c.result, ValidateSymbols(silent)) << c.in;
        EXPECT_EQ(std::string(c.out), silent.GetString()) << c.in;
        ValidateSymbols(shown, &window);
        EXPECT_EQ(c.boxes, ui.messages().size()) << c.in;
    }
}

// The treasury and local budget accounts share balance account 3602 and differ in the client part,
// which starts with 9 for kind 1 and 1 for kind 2. The 13-digit national form splits 4-8-1, so
// 3602 90000000 1 is again kind 1, while 3641 gives kind 3 although its client part starts with 1.
TEST_F(PaymentCommon, BudgetKindsFollowTheBalanceAccountAndTheClientPart) {
    EXPECT_EQ(1, GetBudgetAccountKind(IBAN(kTreasuryAcc)));
    EXPECT_EQ(2, GetBudgetAccountKind(IBAN(kLocalBudgetAcc)));
    EXPECT_EQ(0, GetBudgetAccountKind(IBAN(kPayeeAcc)));
    IBAN national("3602900000001");
    EXPECT_EQ(1, GetBudgetAccountKind(national));
    EXPECT_EQ(3, GetBudgetAccountKind(IBAN("3641100000001")));
}

TEST_F(PaymentCommon, SmallRules) {
    EXPECT_EQ(70, GetParamMaxLength("C(70)"));
    EXPECT_EQ(15, GetParamMaxLength("N(15,2)"));
    // Without parentheses there is no length to read, and the answer is 0.
    EXPECT_EQ(0, GetParamMaxLength("N13"));
    EXPECT_EQ(0, IsNonZeroText("000  "));
    EXPECT_EQ(1, IsNonZeroText("0012"));
    EXPECT_EQ(0, IsNonZeroText("   "));
    EXPECT_FALSE(IsPayableAmount(-0.01));
    // 0.004 prints as 0.00, so it counts as nothing to pay.
    EXPECT_FALSE(IsPayableAmount(0.004));
    EXPECT_TRUE(IsPayableAmount(0.01));
    EXPECT_EQ(1, CompareAmounts(-1, -2));
    EXPECT_EQ(0, CompareAmounts(100, 100.001));
}

// Amounts compare as their "%030.2f" texts do, a negative zero below zero
// included, and an amount is payable when its "%.2f" text is above zero:
// whole kopecks, their neighbours and amounts between kopecks alike.
TEST(PaymentAmounts, CompareAsTheirPrintedTexts) {
    // Zero padding to 30 characters gives both texts equal length, so strcmp orders them as
    // numbers, and "-" sorts before "0". Two negatives come out reversed, hence the flip: -1
    // against -2 compares as less by text and becomes 1.
    auto byText = [](double a, double b) {
        char ta[64], tb[64];
        std::snprintf(ta, sizeof ta, "%030.2f", a);
        std::snprintf(tb, sizeof tb, "%030.2f", b);
        int c = std::strcmp(ta, tb);
        if (ta[0] == '-' && tb[0] == '-') c = -c;
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    };
    auto payable = [&](double v) {
        char t[64];
        std::snprintf(t, sizeof t, "%.2f", v);
        return t[0] != '-' && byText(v, 0.0) > 0;
    };
    // A fixed seed, so that a failing pair turns up again on the next run.
    std::mt19937_64 random(57);
    std::uniform_int_distribution<long long> cents(-99999999999999LL, 99999999999999LL), kind(0, 3),
        apart(-2, 2);
    // Turns a count of hundredths into one of four awkward values: the exact amount, the adjacent
    // double (upwards for odd k, downwards for even), a negative zero or a small amount from -4.48
    // to 1.48, or a value in steps of 0.00001 that falls between hundredths.
    auto near = [&](long long k) {
        const double v = static_cast<double>(k) / 100.0;
        switch (kind(random)) {
        case 0:
            return v;
        case 1:
            return std::nextafter(v, k % 2 ? 1e300 : -1e300);
        case 2:
            return k % 2 ? -0.0 : static_cast<double>(k % 300 - 150) / 100.0;
        default:
            return static_cast<double>(k) * 1e-5;
        }
    };
    for (int i = 0; i < 40000; ++i) {
        // Odd rounds draw from the whole range; even rounds sweep -200 to 199 again and again,
        // because sign and rounding matter most around zero.
        const long long k = i % 2 ? cents(random) : i / 2 % 400 - 200;
        // The second amount starts at most two hundredths away, so many pairs are equal or
        // adjacent once rounded.
        const double a = near(k), b = near(k + apart(random));
        ASSERT_EQ(byText(a, b), CompareAmounts(a, b)) << a << " " << b;
        ASSERT_EQ(byText(b, a), CompareAmounts(b, a)) << b << " " << a;
        ASSERT_EQ(payable(a), IsPayableAmount(a)) << a;
    }
}

// The block the form appended, and only that, is cut: a name that holds " DOC" of its own keeps it,
// whatever follows.
TEST_F(PaymentCommon, OnlyTheAppendedDocumentBlockIsCutFromAPayerName) {
    const Date issued("01.02.2010", DATE_DDMMYYYY);
    EXPECT_EQ(CString(" DOC 01 MP1 01.02.2010 РУВД"), PassportBlockText(1, "MP1", issued, "РУВД", ""));
    // A zero date and an empty issuer leave no gap in the block; kind -1 below yields no block at
    // all.
    EXPECT_EQ(CString(" DOC 03 KH7 1234567A001PB1"),
              PassportBlockText(3, "KH7", Date(0L), "", "1234567A001PB1"));
    EXPECT_EQ(CString(""), PassportBlockText(-1, "", Date(0L), "", ""));
    struct Case {
        const char* name;
        const char* appended;
        const char* stripped;
    };
    // The appended text is matched as a whole, not by its " DOC" start: "ООО DOC 24" stays intact
    // when " DOC 01 MP1" was appended, and a doubled " DOC 24" loses just the last one.
    const Case cases[] = {
        {"ИП ИВАНОВ DOC 01 MP1234567 01.02.2010 РУВД", " DOC 01 MP1234567 01.02.2010 РУВД", "ИП ИВАНОВ"},
        {"ООО DOC 24", "", "ООО DOC 24"},
        {"ООО DOC 24", " DOC 01 MP1", "ООО DOC 24"},
        {"ООО DOC 24 DOC 24", " DOC 24", "ООО DOC 24"},
        {"ООО DOC ЦЕНТР DOC 02 AB1", " DOC 02 AB1", "ООО DOC ЦЕНТР"},
        {"ООО \"DOCUMENT\" DOC 01 MP1234567", " DOC 01 MP1234567", "ООО \"DOCUMENT\""},
        {"ИП ИВАНОВ DOC 01.02.2010", " DOC 01.02.2010", "ИП ИВАНОВ"},
        {"ИП ИВАНОВ", " DOC 01 MP1", "ИП ИВАНОВ"}, // the user took the block away
        {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.stripped), StripDocBlock(c.name, c.appended)) << c.name;

    // A fresh block replaces the one the form appended, and only that one.
    CString appended = " DOC 02 OLD";
    // The call also rewrites appended to the block it has just added, and the next call relies on
    // that to know what to cut.
    EXPECT_EQ(CString("ООО PRODOC DOC 01 MP1 01.02.2010 РУВД"),
              AppendPassportBlock("ООО PRODOC DOC 02 OLD", appended, 1, "MP1", issued, "РУВД", ""));
    EXPECT_EQ(CString(" DOC 01 MP1 01.02.2010 РУВД"), appended);
    // Kind -1 removes the old block, adds none and empties appended. With nothing recorded, the
    // last call below leaves " DOC 24" alone as part of the name.
    EXPECT_EQ(CString("ООО PRODOC"), AppendPassportBlock("ООО PRODOC DOC 01 MP1 01.02.2010 РУВД", appended,
                                                         -1, "", Date(0L), "", ""));
    EXPECT_EQ(CString(""), appended);
    EXPECT_EQ(CString("ООО DOC 24 DOC 01 MP1"),
              AppendPassportBlock("ООО DOC 24", appended, 1, "MP1", Date(0L), "", ""));
}

TEST_F(PaymentCommon, AnEntrepreneursAccountNeedsTheEntrepreneurMark) {
    // The demo organisation has no account of balance account 3013.
    EXPECT_EQ(1, IsAccCheckOn());
    MarvoSql& sql = *MainConnection;
    // One account of balance account 3013 is enough to turn the check off.
    sql.SetLangCmd(
        "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN) VALUES (3013, 1, 1, 933, '')");
    ASSERT_EQ(1, sql.ExecProc());
    EXPECT_EQ(0, IsAccCheckOn());
    // Setting 9 turns the check back on while the 3013 account is still in the table.
    SetBankSetting(9, "1", MainConnection);
    EXPECT_EQ(1, IsAccCheckOn());
}

// Pieces in their own slashes are joined with nothing between them, so a space must be stored
// inside a piece, as in "/ОПЛАТА ЗА /". In the third layout a single pair of slashes spans two
// fields. "~" is read back as "/".
TEST(RegularClientPurpose, ReadsEveryStoredLayout) {
    struct Case {
        const char* what;
        const char *c1, *c2, *c3;
        const char* purpose;
    } cases[] = {
        {"pieces of this store, a \"/\" kept as \"~\"", "/ЗА 12~3/", "/ПО СЧЕТУ/", "//", "ЗА 12/3ПО СЧЕТУ"},
        {"pieces stored before \"/\" was kept", "/ОПЛАТА ЗА /", "/ТОВАР/", "//", "ОПЛАТА ЗА ТОВАР"},
        {"one part laid over the fields by the dictionaries", "/ПО ДОГ", "ОВОРУ 1~2/", "", "ПО ДОГОВОРУ 1/2"},
        {"nothing stored", "", "", "", ""},
    };
    for (const auto& c : cases) {
        sChoiceAnalytic a;
        std::snprintf(a.Contents1, sizeof a.Contents1, "%s", c.c1);
        std::snprintf(a.Contents2, sizeof a.Contents2, "%s", c.c2);
        std::snprintf(a.Contents3, sizeof a.Contents3, "%s", c.c3);
        EXPECT_EQ(std::string(c.purpose), RegularClientPurpose(a).GetString()) << c.what;
    }
}

TEST_F(PaymentCommon, ARegularClientIsStoredWithItsPurposeOrNotAtAll) {
    sRegularClient client;
    client.Name = "ООО ПОЛУЧАТЕЛЬ";
    client.BankCode = 795;
    client.Account = kPayeeAcc;
    client.UNN = "190000033";
    // Long enough to reach the third field: 94 characters are expected there, so the first two
    // carry the other 496 between them.
    client.Purpose = CString(std::string(590, 'A').c_str());
    ASSERT_EQ(1, StoreRegularClient(client, true));
    sChoiceAnalytic stored;
    stored.AnalyticType = 800;
    stored.AnalyticCode = client.Code;
    EXPECT_EQ(1, stored.Select(0, MainConnection));
    // The purpose is a separate row of type 803 under the same code as the client's row of type
    // 800.
    sChoiceAnalytic purpose;
    purpose.AnalyticType = 803;
    purpose.AnalyticCode = client.Code;
    ASSERT_EQ(1, purpose.Select(0, MainConnection));
    EXPECT_EQ(std::string("/") + std::string(94, 'A') + "/", purpose.Contents3);

    // The next client's purpose cannot be written (its code is taken): the client goes too.
    sChoiceAnalytic taken;
    taken.AnalyticType = 800;
    // Takes the code the next client will get and occupies it for type 803 only, so the client row
    // can be written but its purpose cannot. Storing another client in between would shift the
    // code and miss the collision.
    const long next = taken.GetAnCodeRet(MainConnection);
    taken.AnalyticType = 803;
    taken.AnalyticCode = next;
    ASSERT_EQ(1, taken.Add(3803, MainConnection));
    sRegularClient second = client;
    // The copy still carries the first client's code; it is reset so that the second is stored as
    // a new client.
    second.Code = 0;
    EXPECT_NE(1, StoreRegularClient(second, true));
    // After the failure the object holds no code, so it does not point at a client that was not
    // kept.
    EXPECT_EQ(0, second.Code);
    sChoiceAnalytic left;
    left.AnalyticType = 800;
    left.AnalyticCode = next;
    EXPECT_NE(1, left.Select(0, MainConnection));
}

} // namespace
