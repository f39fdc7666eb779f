// Typed readers and writers of form parameters, and the table parameters.
#include "paramio.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ftable.h"
#include "core/ostrevan/globaldata.h"
#include "plugtest.h"
#include "querytype.h"

namespace {

// Checks the typed readers and writers of form parameters and the attached-file tables on one
// small parameter list, built anew by each test that uses it so that changes do not carry over.
// The Get and Set functions for parameters answer 0 when done and 1 when refused, while
// ParseFTable and GetFTableFileList answer 1 for a table they accept. Explanations go into error,
// which the tests empty where an exact text follows. The Date layout and ProgName are shared by
// the whole process, so the tests that change them set them again at their end.
std::vector<CParam> List() {
    return {
        {"Наименование", "g.Name", "C(5)", "Длинное имя"},
        {"Сумма", "g.Summa", "N(25,2)", "1234.50"},
        {"Дата", "g.Date", "D", "01.02.2017"},
        {"Число", "Num", "N(5)", "12x"},
        {"Счёт", "g.Acc", "N13", "3012123456789"},
        {"Файлы", "g._FTable", "T", "FTFilePath=C:\\a.txt~FTEndAttach=1~"},
    };
}

TEST(ParamReaders, ReadAndCutToTheFormat) {
    auto params = List();
    CString value, error;
    // A cut value still counts as read: the result is 0 although error is not empty, so text in
    // error alone does not mean failure. C(5) keeps the first five characters, "Длинн".
    EXPECT_EQ(0, GetParamValue(params, "Name", value, error));
    EXPECT_EQ(CString("Длинн"), value);
    EXPECT_EQ(CString("Значение параметра \"Наименование\" усечено до заданного предела\n"), error);

    // The note about the cut is still in error and would spoil the exact comparison below.
    error.Empty();
    EXPECT_EQ(1, GetParamValue(params, "name", value, error)); // case counts
    EXPECT_EQ(CString("Не найден параметр \"name\"\n"), error);
    EXPECT_TRUE(value.IsEmpty());

    error.Empty();
    int n = -1;
    // "12x" gives 12: the number is read up to the first character that does not belong to it,
    // without a refusal.
    EXPECT_EQ(0, GetParamInt(params, "Num", n, error));
    EXPECT_EQ(12, n);
    Money m;
    EXPECT_EQ(0, GetParamMoney(params, "Summa", m, error));
    EXPECT_EQ(Money(1234.5), m);
    // The 13 digits of 3012123456789 split into 4, 8 and 1: 3012, 12345678 and 9.
    Account acc;
    EXPECT_EQ(0, GetParamAccount(params, "Acc", acc, error));
    EXPECT_EQ(Account(3012, 12345678, 9), acc);
    // Five characters of one byte each and the closing zero fill the buffer exactly.
    char buffer[6];
    EXPECT_EQ(0, GetParamString(params, "Name", buffer, sizeof buffer, error));
    EXPECT_STREQ("Длинн", buffer);
}

TEST(ParamReaders, DatesKeepTheProcessLayout) {
    // A layout unlike the DD.MM.YYYY of the parameter texts: the reader and the writer must work
    // in their own layout and still leave this one in force.
    Date::SetFormat(DATE_YYYYMMDD);
    Date::SetSeparator('-');
    auto params = List();
    CString error;
    Date d(0L);
    EXPECT_EQ(0, GetParamDate(params, "Date", d, error));
    EXPECT_EQ(Date(1, 2, 2017), d);
    // The text has the right shape, but February has no 31st day, so it is refused. The layout
    // must survive this path too, as the checks below show.
    params[2].Value = "31.02.2017";
    EXPECT_EQ(1, GetParamDate(params, "Date", d, error));
    EXPECT_EQ(CString("Неверный формат даты в параметре \"Date\"\n"), error);
    EXPECT_EQ(DATE_YYYYMMDD, Date::GetFormat());
    EXPECT_EQ('-', Date::GetSeparator());

    error.Empty();
    // The writer gives 05.03.2024 although the process layout is still year first with a dash.
    EXPECT_EQ(0, SetParamDate(params, "Date", Date(5, 3, 2024), error));
    EXPECT_EQ(CString("05.03.2024"), params[2].Value);
    EXPECT_EQ(DATE_YYYYMMDD, Date::GetFormat());
    // Later tests in the same process would otherwise read and write dates in the layout set
    // above.
    Date::SetFormat(DATE_DDMMYYYY);
    Date::SetSeparator('.');
}

TEST(ParamWriters, ChecksInOrderAndKeepTheOldValueOnRefusal) {
    auto params = List();
    // Positions in the messages count from 1: in "ab^cd" the '^' is at 3. A text of six characters
    // is too long for C(5). For a number only the characters are checked, not their arrangement:
    // "12 34" fails on its blank, while "-1,5.0" passes. A parameter of type D takes any text
    // here.
    struct Case {
        const char* name;
        const char* value;
        int rc;
        const char* message;
    } cases[] = {
        {"Name", "ab^cd", 1,
         " - параметр \"Наименование\" (Name) содержит недопустимый символ '^' в позиции 3.\r\n"},
        {"Name", "a\x96z", 1,
         " - параметр \"Наименование\" (Name) содержит недопустимый символ '\x96' в позиции 2.\r\n"},
        {"Name", "«a»", 1,
         " - параметр \"Наименование\" (Name) содержит недопустимый символ '«' в позиции 1.\r\n"},
        {"Name", "123456", 1, " - параметр \"Наименование\" ( \"Name\" ) имеет длину больше допустимой.\n"},
        {"Summa", "12 34", 1,
         " - параметр \"Сумма\" (Summa) содержит недопустимой символ в значении '12 34'. Формат параметра "
         "N(25,2).\r\n"},
        {"Missing", "x", 1, " - не найден параметр \"Missing\"\n"},
        {"Date", "любой длины текст без ограничения", 0, ""},
        {"Summa", "-1,5.0", 0, ""},
    };
    for (const auto& c : cases) {
        CString before = params[0].Value, error;
        EXPECT_EQ(c.rc, SetParamValue(params, c.name, c.value, error)) << c.value;
        EXPECT_EQ(CString(c.message), error) << c.value;
        if (c.rc) {
            EXPECT_EQ(before, params[0].Value);
        }
    }

    CString error;
    EXPECT_EQ(0, SetParamMoney(params, "Summa", Money(1234.5), error));
    EXPECT_EQ(CString("1234.50"), params[1].Value);
    // Trailing zeros are dropped but one decimal stays, so 3 becomes "3.0" and 0.125 keeps all
    // three. The values go into the date parameter, whose type D sets no limit on the text.
    struct DoubleCase {
        double v;
        const char* text;
    } doubles[] = {{2.5, "2.5"}, {3, "3.0"}, {0.125, "0.125"}};
    for (const auto& d : doubles) {
        EXPECT_EQ(0, SetParamDouble(params, "Date", d.v, error));
        EXPECT_EQ(CString(d.text), params[2].Value);
    }
    // An empty account is written as an empty text, not as zeros.
    EXPECT_EQ(0, SetParamAccount(params, "Acc", Account(), error));
    EXPECT_TRUE(params[4].Value.IsEmpty());
    // Filled again so that the empty IBAN written next has something to clear.
    EXPECT_EQ(0, SetParamAccount(params, "Acc", Account(3012, 12345678, 9), error));
    EXPECT_EQ(CString("3012123456789"), params[4].Value);
    EXPECT_EQ(0, SetParamIBAN(params, "Acc", IBAN(), error));
    EXPECT_TRUE(params[4].Value.IsEmpty());
    // Nothing has emptied error since it was declared, so this one check covers all the writers
    // from SetParamMoney on.
    EXPECT_TRUE(error.IsEmpty());
}

TEST(ParamTables, AttachedFilesAsAListOfPaths) {
    auto params = List();
    std::vector<CString> paths;
    CString error;
    // The last argument picks the table structure: 1 is the list of attached files, and 2 is
    // refused below as undefined.
    EXPECT_EQ(0, GetParamTable(params, "_FTable", paths, error, 1));
    ASSERT_EQ(1u, paths.size());
    EXPECT_EQ(CString("C:\\a.txt"), paths[0]);
    EXPECT_EQ(1, GetParamTable(params, "_FTable", paths, error, 2));
    EXPECT_EQ(CString("Параметр \"Файлы\" (_FTable) - Не определена структура параметра.\r\n"), error);
    error.Empty();
    // The field is there but its path is empty, which is refused with a message naming the field.
    params[5].Value = "FTFilePath=~";
    EXPECT_EQ(1, GetParamTable(params, "_FTable", paths, error, 1));
    EXPECT_NE(-1, error.Find("Путь к вложенному файлу"));

    sQueryType type;
    sQueryTypeParam def;
    std::snprintf(def.IdParam, sizeof def.IdParam, "g._FTable");
    std::snprintf(def.NameParam, sizeof def.NameParam, "Файлы");
    type.Params.push_back(def);
    CString caption;
    // The caption is looked up by the full id: "g._FTable" finds it, while the bare "_FTable",
    // which the readers above accept, does not. A failed lookup also empties caption, so the
    // earlier text does not remain.
    GetParamCaption(caption, "g._FTable", type);
    EXPECT_EQ(CString("Файлы"), caption);
    GetParamCaption(caption, "_FTable", type);
    EXPECT_TRUE(caption.IsEmpty());
}

TEST(ParamTables, WritingAListOfFilesCopiesThemIntoTxt) {
    test::Installation inst;
    inst.writeFile("in/отчёт.txt", "содержимое");
    // Set before the write because the program name becomes the FTUser field of the stored row.
    std::strcpy(GetGlobalData()->ProgName, "OrnClient");
    auto params = List();
    CString error;
    CString path = inst.path("in/отчёт.txt");
    ASSERT_EQ(0, SetParamTable(params, "_FTable", {path}, error, 1)) << error.GetString();
    EXPECT_EQ("FTFileName=отчёт.txt~FTFilePath=" + path + "~FTUser=OrnClient~FTEndAttach=1~",
              params[5].Value);
    // The path in the parameter still points to the source file; the copy in TXT is made besides
    // it under the same file name.
    EXPECT_EQ("содержимое", inst.dir().read("TXT/отчёт.txt"));

    // The same file again is no failure; another file of that name, from
    // another folder, never replaces it.
    ASSERT_EQ(0, SetParamTable(params, "_FTable", {path}, error, 1)) << error.GetString();
    inst.writeFile("other/отчёт.txt", "другое содержимое");
    // Kept to show that a refused write leaves the parameter as the last successful one set it.
    CString before = params[5].Value;
    EXPECT_EQ(1, SetParamTable(params, "_FTable", {inst.path("other/отчёт.txt")}, error, 1));
    // error has not been emptied since the start of the test, so the exact match also shows that
    // the two successful writes left no text in it.
    EXPECT_EQ(CString(" - в каталоге TXT уже есть другой файл с именем отчёт.txt, файл не скопирован!\r\n"),
              error);
    EXPECT_EQ("содержимое", inst.dir().read("TXT/отчёт.txt"));
    EXPECT_EQ(before, params[5].Value);

    error.Empty();
    EXPECT_EQ(1, SetParamTable(params, "_FTable", {inst.path("in/нет.txt")}, error, 1));
    EXPECT_NE(-1, error.Find("Нет доступа к файлу"));
    EXPECT_EQ(before, params[5].Value);
    GetGlobalData()->ProgName[0] = '\0';
}

TEST(AttachedFileTable, ReadersAcceptAndRefuseAsTheFormatSays) {
    // The two readers differ in strictness: the row with X and Y is refused by the list reader but
    // accepted by ParseFTable. The closing '~' matters: "FTEndAttach=1" at the very end is refused
    // by both, yet with "~tail" behind it both accept the value and the list has one file. An
    // empty value is a valid table without files. The count is that of the list reader.
    struct Case {
        const char* value;
        int listRc;
        int rowsRc;
        size_t count;
        const char* error; // part of the list reader's text
    } cases[] = {
        {"", 1, 1, 0, ""},
        {"FTFileName=a.txt~FTFilePath=C:\\a.txt~FTUser=user1~FTEndAttach=~", 1, 1, 1, ""},
        {"FTFilePath=C:\\a.txt~FTEndAttach=~", 1, 1, 1, ""},
        {"FTFileName=a~FTFilePath=b~X=1~Y=2~FTUser=u~", 0, 1, 0, "неверный формат"},
        {"FTFileName= a.txt~", 0, 0, 0, "не может начинаться с пробела"},
        {"FTFileName=~", 0, 0, 0, "незаполненное  значение параметра \"Имя файла\""},
        {"FTFilePath=a~FTEndAttach=1", 0, 0, 0, "неверный формат"},
        {"FTFilePath=a~FTEndAttach=1~tail", 1, 1, 1, ""},
        {"FTFilePath=a~FTUser=u~", 1, 1, 0, ""}, // a row without its end is dropped
    };
    for (const auto& c : cases) {
        std::vector<CString> list;
        std::vector<sFTableRow> rows;
        CString error;
        EXPECT_EQ(c.listRc, GetFTableFileList(c.value, "_FTable", "Файлы", list, error, 1)) << c.value;
        EXPECT_EQ(c.count, list.size()) << c.value;
        // The text is checked before ParseFTable is called, because that call is given the same
        // error variable.
        if (*c.error)
            EXPECT_NE(-1, error.Find(c.error)) << c.value;
        else
            EXPECT_TRUE(error.IsEmpty()) << c.value << ": " << error.GetString();
        EXPECT_EQ(c.rowsRc, ParseFTable(c.value, "_FTable", "Файлы", rows, error)) << c.value;
    }
    std::vector<sFTableRow> rows;
    CString error;
    ASSERT_EQ(1, ParseFTable(
                     "FTFileName=a.txt~FTFilePath=C:\\a.txt~FTUser=user1~RealTXTPath=D:\\t.txt~FTEndAttach=~"
                     "FTFilePath=C:\\b.txt~FTEndAttach=~",
                     "_FTable", "Файлы", rows, error));
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(CString("C:\\a.txt"), rows[0].Path);
    CString user;
    // GetField answers 1 when the row has the field and 0 when it has not; the second row carries
    // no FTUser.
    EXPECT_EQ(1, rows[0].GetField("FTUser", user));
    EXPECT_EQ(CString("user1"), user);
    EXPECT_EQ(0, rows[1].GetField("FTUser", user));
    std::vector<CString> paths;
    // With 1 only the row that has a RealTXTPath counts, and it gives that path, D:\t.txt, instead
    // of its FTFilePath. With 0 the result below is two entries, although paths still held the one
    // from this call.
    CollectFTablePaths(paths, rows, 1);
    ASSERT_EQ(1u, paths.size());
    EXPECT_EQ(CString("D:\\t.txt"), paths[0]);
    CollectFTablePaths(paths, rows, 0);
    EXPECT_EQ(2u, paths.size());
}

} // namespace
