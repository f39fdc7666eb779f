// The import of local budget accounts without its dialog: the bank's file
// read whole and named line by line where it is broken, and the directory
// replaced only when every account is stored.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "importfile.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "testing/installation.h"
#include "testing/installation_db.h"

namespace {

// The eight header lines, the last announcing the count.
std::string Header(int announced) {
    std::string h;
    for (int i = 1; i < 8; ++i)
        h += "Справочник счетов, строка " + std::to_string(i) + "\r\n";
    return h + "Всего записей: " + std::to_string(announced) + "\r\n";
}

std::string Line(const std::string& account, const std::string& unp, const std::string& budget,
                 const std::string& benef = "Финансовое управление") {
    return "\"1\",\"153001795\",\"" + account + "\",\"933\",\"" + unp + "\",\"" + budget + "\",\"" + benef +
           "\"\r\n";
}

class Import : public ::testing::Test {
protected:
    void SetUp() override { MainConnection = &test::database(inst); }
    void TearDown() override { MainConnection = nullptr; }
    // Writes the text as the bank does, in code page 866.
    CString File(const std::string& text) {
        const CString path = inst.path("budget.txt");
        std::ofstream(orn::path::NativeString(path), std::ios::binary) << Cp1251ToCp866(text);
        return path;
    }
    std::vector<std::string> Accounts() {
        std::vector<std::string> values;
        char value[256] = {};
        MainConnection->SetLangCmd(
            "SELECT Account || '/' || UNP || '/' || NameBud FROM LocalBudgetAccounts ORDER BY ID");
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                MainConnection->Bind(value, 255);
                while (MainConnection->Fetch())
                    values.push_back(value);
            }
        return values;
    }
    test::Installation inst;
};

TEST(LocalBudgetLine, SevenQuotedFieldsMakeAnAccount) {
    struct Case {
        std::string line;
        bool valid;
        const char* account;
        long currency;
        const char* unp;
    } cases[] = {
        {"\"1\",\"153001795\",\"BY20DEMO36021000000000000933\",\"933\",\"600000001\",\"Бюджет\",\"ФУ\"", true,
         "BY20DEMO36021000000000000933", 933, "600000001"},
        // Blanks round the fields and the commas.
        {" \"1\" , \"153001795\" , \"A1\" , \"933\" , \"600000001\" , \"Бюджет\" , \"ФУ\" ", true, "A1", 933,
         "600000001"},
        {"\"1\",\"2\",\"A1\",\"x933\",\"6000000012345\",\"Б\",\"Ф\"", true, "A1", 0, "600000001"},
        {"\"1\",\"2\",\"A1\",\"933\",\"600000001\",\"Б\",\"Ф\",\"лишнее\"", false, "", 0, ""},
        {"\"1\",\"2\",\"A1\",\"933\",\"600000001\",\"Б\"", false, "", 0, ""},
        {"\"1\",\"2\",\"A1\",\"933\",\"600000001\",\"Б\",\"Ф", false, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Cp1251ToUtf8(c.line));
        sLocalBudgetAccount r;
        ASSERT_EQ(c.valid, ParseLocalBudgetLine(c.line, r));
        if (!c.valid) continue;
        EXPECT_STREQ(c.account, r.Account);
        EXPECT_EQ(c.currency, r.Currency);
        EXPECT_STREQ(c.unp, r.UNP);
    }
}

// A broken line is named by its number and the rest is read; a line far
// longer than 260 characters is read whole; the data end at the first line
// without quotes.
TEST_F(Import, ABrokenLineIsNamedAndTheRestIsRead) {
    const std::string longName(400, 'Ж');
    const CString path =
        File(Header(4) + Line("A1", "600000001", "Первый") + "\"1\",\"2\",\"A2\"\r\n" +
             Line("A3", "600000003", "Третий", longName) + Line("A4", "600000004", "Четвертый") +
             "Конец файла\r\n" + Line("A5", "600000005", "После конца"));
    size_t read = 0;
    const sLocalBudgetFile file = ReadLocalBudgetFile(path, [&](size_t n) { read = n; });
    ASSERT_TRUE(file.found);
    ASSERT_TRUE(file.header);
    EXPECT_EQ(4, file.announced);
    ASSERT_EQ(3u, file.records.size());
    EXPECT_EQ(3u, read);
    EXPECT_EQ(std::vector<int>{10}, file.skipped);
    EXPECT_EQ(longName.substr(0, 250), file.records[1].NameBenef);
    EXPECT_STREQ("Четвертый", file.records[2].NameBud);

    EXPECT_FALSE(ReadLocalBudgetFile(inst.path("none.txt")).found);
    EXPECT_FALSE(ReadLocalBudgetFile(inst.folder()).found) << "a folder is no file";
    EXPECT_FALSE(ReadLocalBudgetFile(File("Строка 1\r\nСтрока 2\r\n")).header);
    EXPECT_EQ("3, 7 и 12", LineList({3, 7, 12}));
}

// The directory is replaced when every account is stored; a store that fails
// midway leaves the old directory whole.
TEST_F(Import, TheDirectoryChangesOnlyWhenEveryAccountIsStored) {
    const sLocalBudgetFile first = ReadLocalBudgetFile(
        File(Header(2) + Line("A1", "600000001", "Старый") + Line("A2", "600000002", "Старый второй")));
    ASSERT_EQ(1, StoreLocalBudgetAccounts(*MainConnection, first.records));
    const std::vector<std::string> old = {"A1/600000001/Старый", "A2/600000002/Старый второй"};
    EXPECT_EQ(old, Accounts());

    // The third account has no account number: the database refuses it.
    const sLocalBudgetFile broken = ReadLocalBudgetFile(File(Header(3) + Line("B1", "600000011", "Новый") +
                                                             Line("B2", "600000012", "Новый второй") +
                                                             Line("", "600000013", "Без счета")));
    ASSERT_EQ(3u, broken.records.size());
    size_t stored = 0;
    EXPECT_NE(1, StoreLocalBudgetAccounts(*MainConnection, broken.records, [&](size_t n) { stored = n; }));
    EXPECT_EQ(2u, stored);
    EXPECT_EQ(old, Accounts());

    const sLocalBudgetFile next = ReadLocalBudgetFile(File(Header(1) + Line("C1", "600000021", "Новый")));
    ASSERT_EQ(1, StoreLocalBudgetAccounts(*MainConnection, next.records));
    EXPECT_EQ(std::vector<std::string>{"C1/600000021/Новый"}, Accounts());
}

} // namespace
