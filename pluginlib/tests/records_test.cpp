// Request lists, card-index rows, table rows, account lists and the small
// records and tests of the library.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sys/stat.h>

#include "cardstate.h"
#include "core/ostrevan/globaldata.h"
#include "filefuncs.h"
#include "plugrows.h"
#include "plugtest.h"
#include "purpose.h"
#include "reqlist.h"
#include "tablerows.h"

namespace {

struct DateLayout : ::testing::Test {
    void SetUp() override {
        Date::SetFormat(DATE_DDMMYYYY);
        Date::SetSeparator('.');
    }
};

using RequestList = DateLayout;

TEST_F(RequestList, ReadsItemsAndSaysWhenOneIsUnreadable) {
    test::Installation inst; // the unreadable amount is logged in its own program folder
    sReqListItem item;
    ASSERT_EQ(1, GetOneReqFromStr(item, " ~12~45~01.02.2017~150.25 BYN~за услуги~05.02.2017~ "));
    EXPECT_EQ(12, item.ID);
    EXPECT_EQ(CString("45"), item.Number);
    EXPECT_EQ(Date(1, 2, 2017), item.DateReq);
    EXPECT_EQ(Money(150.25), item.Amount);
    EXPECT_STREQ("BYN", item.Curr);
    EXPECT_STREQ("за услуги", item.Text);
    EXPECT_EQ(Date(5, 2, 2017), item.Date2);

    ASSERT_EQ(1, GetOneReqFromStr(item, "~1~2~01.01.2017~150.25~t~~"));
    EXPECT_STREQ("", item.Curr);
    ASSERT_EQ(1, GetOneReqFromStr(item, "~1~2~01.01.2017~15x BYN~t~~"));
    EXPECT_EQ(Money(0.0), item.Amount);
    EXPECT_STREQ("BYN", item.Curr);
    EXPECT_NE(std::string::npos, inst.dir().read("error.log").find("GetOneReqFromStr"));
    EXPECT_EQ(0, GetOneReqFromStr(item, "~1~2~3~4~5~"));
    EXPECT_EQ(0, GetOneReqFromStr(item, "~1~2~99.99.2017~1 BYN~t~~"));

    std::vector<sReqListItem> list;
    EXPECT_EQ(0, GetReqListFromStr("~1~2~01.01.2017~1.00 BYN~a~~| ~1~2~3~4~5~", list));
    EXPECT_EQ(1u, list.size());
    EXPECT_EQ(1, GetReqListFromStr("", list));
    EXPECT_TRUE(list.empty());
}

TEST_F(RequestList, WritesWholeAmountsOnlyForTheOldNationalCurrency) {
    GlobalData saved = *GetGlobalData();
    sReqListItem item;
    item.ID = 3, item.Number = "7", item.Amount = 150.0;
    std::strcpy(item.Curr, "BYR");
    CString text;
    std::strcpy(GetGlobalData()->NatCurrencyISO, "BYR");
    FormatReqList({item, item}, text);
    EXPECT_EQ(CString("~3~7~~150 BYR~~~|~3~7~~150 BYR~~~"), text);
    std::strcpy(GetGlobalData()->NatCurrencyISO, "BYN");
    std::strcpy(item.Curr, "BYN");
    FormatReqList({item}, text);
    EXPECT_EQ(CString("~3~7~~150.00 BYN~~~"), text);
    std::vector<sReqListItem> back;
    EXPECT_EQ(1, GetReqListFromStr(text, back));
    ASSERT_EQ(1u, back.size());
    EXPECT_EQ(Money(150.0), back[0].Amount);
    *GetGlobalData() = saved;
}

TEST(CardStateRow, SortsByTheKeysInOrder) {
    sCardStateRow a, b;
    a.SetField("DocDate", "01.01.2020", 0);
    b.SetField("DateDoc", "01.01.2020", 0);
    a.SetField("StartAmount", "10", 0);
    b.SetField("StartAmount", "20", 0);
    EXPECT_EQ(1, b.Compare(a, {1, 8}));
    EXPECT_EQ(-1, a.Compare(b, {1, 8}));
    EXPECT_EQ(0, a.Compare(b, {1, 2, 42}));
    // The account key always decides.
    EXPECT_EQ(1, a.Compare(b, {6}));
    a.SetField("AmountQ", "5", 7);
    EXPECT_EQ(5.0, a.Amount);
    a.SetField("AmountQ", "6", 0); // only edition 7 reads the Q fields
    EXPECT_EQ(5.0, a.Amount);
}

TEST(PurposeText, DashColonAndSlash) {
    int found = -1;
    CheckDashOrColonAt("-abc", 0, found);
    EXPECT_EQ(0, found);
    found = 5;
    CheckDashOrColonAt("-abc", 0, found);
    EXPECT_EQ(5, found);
    found = -1;
    CheckDashOrColonAt("a-b", 0, found);
    EXPECT_EQ(-1, found);
    CheckDashOrColonAt("a-b", 3, found);
    CheckDashOrColonAt("", 0, found);
    EXPECT_EQ(-1, found);
    CheckDashOrColonAt("a-b", 1, found);
    EXPECT_EQ(1, found);

    EXPECT_EQ(1, FindFirstSlash("ab/c/d", found));
    EXPECT_EQ(2, found);
    EXPECT_EQ(0, FindFirstSlash("abc", found));
    EXPECT_EQ(-1, found);
    found = 7;
    EXPECT_EQ(0, FindFirstSlash("", found));
    EXPECT_EQ(7, found);
}

TEST(TableRows, DefaultsAndCopies) {
    sTradeRow trade;
    EXPECT_EQ(-1, trade.TradeCur1);
    EXPECT_EQ(-1, trade.TradeCur2);
    sOtherOrganizRow other;
    EXPECT_EQ(-1, other.TypeLocalityOrg);
    EXPECT_EQ(0, other.CountryOrg);
    sActivityRow a;
    EXPECT_EQ(-1, a.Kind);
    a.Kind = 411, a.Sum1 = 5.0;
    sActivityRow b;
    b = a;
    EXPECT_EQ(411, b.Kind);
    EXPECT_EQ(Money(5.0), b.Sum1);
    std::memset(trade.TradeProduct, 'x', 70);
    sTradeRow copy(trade);
    EXPECT_EQ(70u, std::strlen(copy.TradeProduct));

    sDocRow doc;
    doc.NameDoc = "Счёт";
    sDocRow docCopy(doc);
    docCopy.NameDoc = "Акт";
    EXPECT_EQ(CString("Счёт"), doc.NameDoc);
    EXPECT_EQ(Date(0L), doc.DateDoc);
}

TEST(PluginRows, KeyDigitIbanRowsAndAttachmentHeaders) {
    long key = -1;
    EXPECT_EQ(1, CheckAccountKey(123, 3012, 12345678, 0, &key));
    EXPECT_EQ(0, key);
    CheckAccountKey(0, 0, 1, 0, &key);
    EXPECT_EQ(3, key);
    CheckAccountKey(100, 0, 0, 0, &key);
    EXPECT_EQ(1, key);
    EXPECT_EQ(1, CheckAccountKey(5123, 3012, 12345678, 0));

    sAccIBANRow empty, filled;
    filled.AccBalance = 3012, filled.AccClient = 1, filled.AccKey = 5;
    char text[16];
    EXPECT_STREQ("", empty.GetAccountText(text, 0));
    EXPECT_STREQ("3012 00000001 5", filled.GetAccountText(text, 1));
    EXPECT_LT(empty.Compare(filled, {1}), 0);
    sAccIBANRow x = filled, y = filled;
    std::strcpy(x.Iban, "B"), std::strcpy(y.Iban, "A");
    EXPECT_GT(x.Compare(y, {4, 2}), 0);

    const unsigned char arch[12] = {'A', 'R', 'C', 'H', 12, 0, 1, 0, 0x10, 0x27, 0, 0};
    sAttachHeader h;
    ASSERT_EQ(1, h.Parse(arch));
    EXPECT_EQ(1, h.Kind);
    EXPECT_EQ(12, h.Offset);
    EXPECT_EQ(10000u, h.Size);
    const unsigned char bad[12] = {'a', 'r', 'c', 'h', 1, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(0, h.Parse(bad));
    EXPECT_EQ(1, h.Kind);
    EXPECT_EQ(10000u, h.Size);

    sDocRowWords row;
    row.DocName = "   ";
    row.DocNum = "1";
    row.DocDate = Date(1, 1, 2020);
    row.DocSum = -0.01;
    EXPECT_EQ(0, row.IsFilled());
    EXPECT_TRUE(row.DocName.IsEmpty());
    row.DocName = "Счёт";
    EXPECT_EQ(1, row.IsFilled());
    row.DocSum = 0.0;
    EXPECT_EQ(0, row.IsFilled());

    CParamPairs five, two;
    for (int i = 0; i < 5; ++i)
        five.Pairs.push_back({i, i});
    two.Pairs = {{7, 8}, {9, 10}};
    five = two;
    ASSERT_EQ(2u, five.Pairs.size());
    EXPECT_EQ(7, five.Pairs[0].first);
}

class AccountList : public plugtest::Db {};

TEST_F(AccountList, CurrentAccountsSortedNationalFirst) {
    GlobalData saved = *GetGlobalData();
    ASSERT_EQ(
        1,
        Exec("INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, ClientCode, Name) "
             "VALUES (3012, 12345678, 9, 840, 'BY20DEMO30120012345678900840', 2, 1, 'x'), "
             "(3012, 12345678, 9, 392, 'BY20DEMO30120012345678900392', 3, 1, 'x'), "
             "(3819, 1, 1, 933, 'BY20DEMO38190000000100000933', 4, 1, 'x'), "
             "(3012, 1, 1, 643, 'BY20DEMO30120000000100000643', 5, 1, 'x')"));
    std::vector<sAccountItem*> list;
    GetGlobalData()->IbanMode = 1;
    ASSERT_EQ(1, LoadAccountsList(list));
    ASSERT_EQ(3u, list.size()); // not 392, not 3819
    EXPECT_EQ(933, list[0]->Curr);
    EXPECT_EQ(1, GetIbanAccountKind(list[0]->Iban, list));
    EXPECT_EQ(2, GetIbanAccountKind(IBAN("BY20DEMO30120012345678900840"), list));
    EXPECT_EQ(0, GetIbanAccountKind(IBAN("BY20DEMO30120012345678900392"), list));

    std::vector<sAccountItem*> for241;
    ASSERT_EQ(1, LoadAccountsList(for241, 241));
    EXPECT_EQ(2u, for241.size());
    // A second load appends.
    ASSERT_EQ(1, LoadAccountsList(list));
    EXPECT_EQ(6u, list.size());
    for (auto* p : list)
        delete p;
    for (auto* p : for241)
        delete p;
    *GetGlobalData() = saved;
}

TEST(FileFunctions, FoldersAndSafeCopies) {
    test::TempDir dir;
    std::string base(dir.path().GetString());
    dir.write("src.txt", "данные");
    char path[] = "C:\\dir\\file.txt";
    EXPECT_STREQ("C:\\dir", StripFileName(path));
    char bare[] = "file.txt";
    EXPECT_STREQ("file.txt", StripFileName(bare));

    std::string src = base + "/src.txt";
    std::string same = "  " + base + "/SRC.TXT ";
    EXPECT_EQ(1, CopyFileSafe(src.c_str(), same.c_str(), TRUE));

    std::string deep = base + "/a/b/copy.txt";
    EXPECT_NE(0, CopyFileSafe(src.c_str(), deep.c_str(), FALSE));
    EXPECT_EQ("данные", dir.read("a/b/copy.txt"));

    chmod(deep.c_str(), 0444);
    dir.write("src.txt", "новые");
    EXPECT_EQ(0, CopyFileSafe(src.c_str(), deep.c_str(), TRUE));
    EXPECT_NE(0, CopyFileSafe(src.c_str(), deep.c_str(), FALSE));
    EXPECT_EQ("новые", dir.read("a/b/copy.txt"));

    EXPECT_EQ(1, MakeDirPath((base + "\\x\\y\\").c_str()));
    struct stat st {};
    EXPECT_EQ(0, stat((base + "/x/y").c_str(), &st));
    EXPECT_EQ(0, MakeDirPath("   "));
    // Through a file no folder can be made: a failure, not 1.
    dir.write("plain.txt", "текст");
    EXPECT_EQ(0, MakeDirPath((base + "\\plain.txt\\a\\b").c_str()));
    EXPECT_EQ(0, MakeDirPath((base + "\\plain.txt").c_str()));
}

// Two files whose names differ only in case are two files here: the copy is
// made, not answered as done.
TEST(FileFunctions, NamesDifferingOnlyInCaseAreCopied) {
    test::TempDir dir;
    const std::string base(dir.path().GetString());
    dir.write("Doc.txt", "новое");
    dir.write("DOC.TXT", "старое");
    EXPECT_NE(0, CopyFileSafe((base + "/Doc.txt").c_str(), (base + "/DOC.TXT").c_str(), FALSE));
    EXPECT_EQ("новое", dir.read("DOC.TXT"));
    EXPECT_EQ("новое", dir.read("Doc.txt"));
    // One file under two spellings is still left alone.
    dir.write("Single.txt", "одно");
    EXPECT_EQ(1, CopyFileSafe((base + "/Single.txt").c_str(), (" " + base + "/SINGLE.TXT").c_str(), TRUE));
    EXPECT_FALSE(dir.exists("SINGLE.TXT"));
    EXPECT_EQ("одно", dir.read("Single.txt"));
}

// A relative path is made from its first folder on, in the current folder.
TEST(FileFunctions, RelativePathIsMadeFromItsFirstFolder) {
    test::TempDir dir;
    char before[4096];
    ASSERT_NE(nullptr, getcwd(before, sizeof before));
    ASSERT_EQ(0, chdir(dir.native().c_str()));
    const int made = MakeDirPath("Export\\March\\");
    ASSERT_EQ(0, chdir(before));
    EXPECT_EQ(1, made);
    struct stat st {};
    EXPECT_EQ(0, stat(dir.native("Export/March").c_str(), &st));
}

} // namespace
