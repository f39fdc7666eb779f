// The list module's readers: the social fund (FSZN) file with its optional
// list line, and a saved staff list; whatever fails adds nothing.
#include <gtest/gtest.h>

#include "salaryfiles.h"
#include "platform/win/codepage.h"

namespace {

// Runs the two readers on short texts and checks the return value, the rows, the header and the
// message together. Files that must fail sit in a table that one loop walks with fresh rows,
// header and message for each case. The accepted files have their own tests, which look at
// separate fields of the rows. A reader is also called on rows that already hold something, to
// show that it appends and, on failure, leaves them as they were.
struct FsznCase {
    const char* what;
    const char* text;
    const char* message; // the start of the message; null: accepted
};

// The kopecks case has a good first line, so it shows that a row already read is dropped when a
// later line fails.
const FsznCase kFsznFiles[] = {
    {"two fields", "11;ИВАНОВ\r\n", "Ошибка в строке 1 файла. Ожидаются три поля"},
    {"an amount of letters", "11;ИВАНОВ;сто\r\n", "Ошибка в строке 1 файла. Сумма указана неверно."},
    {"kopecks after a good line", "22;ПЕТРОВ;5\r\n11;ИВАНОВ;10.50\r\n",
     "Ошибка в строке 2 файла. Поле \"Сумма\" должно быть без дробной части!"},
    {"a negative amount", "11;ИВАНОВ;-10\r\n", "Ошибка в строке 1 файла. Поле \"Сумма\" незаполнено"},
    {"the stored list's separator", "11;ИВА~НОВ;10\r\n",
     "Ошибка в строке 1 файла. Поле \"Наименование/ФИО клиента\""},
    {"no personal account", ";ИВАНОВ;10\r\n", "Ошибка в строке 1 файла. Не указаны ФИО или лицевой счет."},
    {"a bad list date", "СПИСОК;1;31.02.2026;;;\r\n11;ИВАНОВ;10\r\n", "Ошибка в строке 1 файла. Дата списка"},
};

TEST(SalaryFiles, AFsznFileThatFailsAddsNothingAndNamesTheLine) {
    for (const FsznCase& c : kFsznFiles) {
        abernyx::PayItems rows;
        abernyx::sListHeader header;
        CString message;
        EXPECT_EQ(0, salary::ReadFsznText(c.text, rows, header, message)) << c.what;
        EXPECT_TRUE(rows.empty()) << c.what;
        // Find gives 0 only when the expected text opens the message, so the line number in it is
        // compared too.
        EXPECT_EQ(0, message.Find(c.message)) << c.what << ": " << Cp1251ToUtf8(message.GetString());
    }
}

TEST(SalaryFiles, AFsznFileGivesItsRowsAndTheListLine) {
    abernyx::PayItems rows;
    // One row is there beforehand: 1 + 2 payments = 3, so the file's own rows stand at indexes 1
    // and 2.
    rows.push_back(std::make_unique<abernyx::sPayItem>());
    abernyx::sListHeader header;
    CString message;
    ASSERT_EQ(1, salary::ReadFsznText("СПИСОК;;;Мае;;\r\n11; ИВАНОВ И.И. ;100\r\n\r\n22;ПЕТРОВ П.П.;250",
                                      rows, header, message))
        << Cp1251ToUtf8(message.GetString());
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("ИВАНОВ И.И.", std::string(rows[1]->Client.GetString()));
    EXPECT_EQ("22", std::string(rows[2]->FaceAcc.GetString()));
    EXPECT_EQ(250.0, rows[2]->Amount.ToDouble());
    // Only the month was given.
    EXPECT_EQ("Мае", std::string(header.Month.GetString()));
    EXPECT_TRUE(header.Number.IsEmpty());
    // A part left empty in the list line keeps its empty value, which for the date is day number
    // 0.
    EXPECT_EQ(0, header.ListDate.ToLong());
}

TEST(SalaryFiles, ASavedStaffListGivesRowsWithoutAmounts) {
    abernyx::PayItems rows;
    CString message;
    ASSERT_EQ(1, salary::ReadStaffListText("11; ИВАНОВ\r\n22; ПЕТРОВ\r\n", rows, message))
        << Cp1251ToUtf8(message.GetString());
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("ПЕТРОВ", std::string(rows[1]->Client.GetString()));
    EXPECT_EQ("22", std::string(rows[1]->FaceAcc.GetString()));
    EXPECT_EQ(0.0, rows[1]->Amount.ToDouble());
    EXPECT_EQ(0, salary::ReadStaffListText("11; ИВАНОВ\r\n22; ПЕТ~РОВ\r\n", rows, message));
    EXPECT_EQ(2u, rows.size());
    EXPECT_NE(-1, message.Find("строке 2"));
}

} // namespace
