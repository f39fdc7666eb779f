// The IBAN account request list without its form: the check of a list, the
// three import layouts and the exports of the bank's answer.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>

#include "../requestlist.h"
#include "docview/docshowarray.h"
#include "paramio.h"
#include "platform/win/codepage.h"
#include "platform/win/path.h"
#include "querytype.h"
#include "testing/installation.h"
#include "testing/journal/journal.h"
#include "testing/propcheck.h"
#include "testing/scripted_ui.h"

namespace {

using CLIENT_SQUERY::sQuery;

// Version goes in beside the date and the table, so a test can read back afterwards what the check
// has stored in it.
sQuery List(const CString& date, const CString& table) {
    sQuery q;
    q.QueryType = amberlin::kQueryType;
    q.InputParams.emplace_back(0, 1, "Date", date);
    q.InputParams.emplace_back(0, 2, "_Table", table);
    q.InputParams.emplace_back(0, 3, "Version", "");
    return q;
}

// The offset is counted in days through the date's long value, so Today(1) is tomorrow. Taking the
// day from the clock keeps the case of a date in the future valid whenever the tests run.
CString Today(long days = 0) {
    Date d;
    d = Date(d.ToLong() + days);
    char text[32] = {};
    d.ToStr(text, sizeof text, DATE_DDMMYYYY);
    return text;
}

// Each test gets its own session and scripted UI, because the framework builds a new fixture
// object for every TEST_F. The session is declared first, so it is up before the UI and goes down
// after it.
class RequestList : public ::testing::Test {
protected:
    test::JournalSession session;
    test::ScriptedUi ui;
    void SetUp() override {
        // A refusal shows a message box. Answering each with IDOK lets the check return, and the
        // recorded text can then be examined through ui.messages().
        ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    }
};

TEST_F(RequestList, TheCheckRefusesWithTheControlRowAndColumnAndRewritesTheTable) {
    // One complete row as the table parameter holds it: name=value fields, each closed by a tilde.
    // The empty sum and account type are accepted. Cases that append a second row to it put the
    // mistake in row 2, which shows that rows are counted.
    const CString good = "Npp1=1~Name1=Иванов иван~Nch1=3012000000001~Sum1=~TypeAccount=~";
    const struct {
        CString date, table;
        const char* message;
        // Control 1000 goes with the date and 1004 with the table. Rows count from 1, and column 1
        // is the name, column 2 the account; 0 and 0 mean that no single cell is at fault. For
        // example, a second row with an empty Nch1 gives 1004, 2, 2.
        int control, row, column;
    } cases[] = {
        {"", good, "Параметр \"Дата списка\" (Date) не задан либо выбрано некорректное значение.", 1000, 0, 0},
        {Today(1), good, "Дата списка не должна превышать значение текущей даты.", 1000, 0, 0},
        {Today(), "", "Параметр \"Список сотрудников\" (_Table) не задан", 1004, 0, 0},
        {Today(), good + "Npp1=2~Name1=Петров~Nch1=~",
         "В параметре \"Список сотрудников\" (_Table) не заполнено значение поля \"Номер счета\" (Nch1).", 1004, 2, 2},
        {Today(), "Npp1=1~Name1=~Nch1=1~", "В параметре \"Список сотрудников\" (_Table) не заполнено значение поля \"ФИО\"",
         1004, 1, 1},
        {"32.13.2020", good, "Неизвестное исключение в CSalaryDlg::CheckQueryInternal", 0, 0, 0},
    };
    for (const auto& c : cases) {
        sQuery q = List(c.date, c.table);
        // Without this the count of one message below would include the boxes of the cases before.
        ui.clearMessages();
        // None of the cases expects -1, so a value the check fails to set shows up as a mismatch,
        // even where 0 is expected.
        int control = -1, row = -1, column = -1;
        EXPECT_EQ(amberlin::kRefused, amberlin::CheckQueryInternal(&q, nullptr, &control, &row, &column)) << c.message;
        ASSERT_EQ(1u, ui.messages().size()) << c.message;
        // Position 0 makes this a prefix match: the expected text may stop early, as the one for
        // the empty name does after the field's title.
        EXPECT_EQ(0, ui.messages()[0].text.Find(c.message)) << Cp1251ToUtf8(ui.messages()[0].text.GetString());
        EXPECT_EQ(c.control, control) << c.message;
        EXPECT_EQ(c.row, row) << c.message;
        EXPECT_EQ(c.column, column) << c.message;
    }
    // The second row carries number 7 on purpose: the check numbers the rows afresh, and it comes
    // back as 2.
    sQuery q = List(Today(), good + "Npp1=7~Name1=Петров п.~Nch1=3012000000002~Sum1=~TypeAccount=~");
    int control = 0, row = 0, column = 0;
    ui.clearMessages();
    ASSERT_EQ(1, amberlin::CheckQueryInternal(&q, nullptr, &control, &row, &column));
    EXPECT_TRUE(ui.messages().empty());
    CString table, version;
    q.GetParam("_Table", table);
    q.GetParam("Version", version);
    EXPECT_EQ(CString("1"), version);
    // The check rewrites the caller's query: names go to upper case, an empty sum becomes 0.00,
    // and the empty account type stays as it was.
    EXPECT_EQ(CString("Npp1=1~Name1=ИВАНОВ ИВАН~Nch1=3012000000001~Sum1=0.00~TypeAccount=~"
                      "Npp1=2~Name1=ПЕТРОВ П.~Nch1=3012000000002~Sum1=0.00~TypeAccount=~"),
              table);
}

TEST(RequestListImport, TheOwnLayoutTakesTheDateAndTheRows) {
    // Only part of this file counts: the date from the input section, and the rows between
    // [OUT_PARAM] and the line of hashes. The heading, the N_sp field and the line after the
    // hashes must leave no trace in the result.
    const std::string file = "***** ^Type=61^\r\nheading\r\n[IN_PARAM]\r\n^N_sp=5\r\n^Date=05.03.2024\r\n[OUT_PARAM]\r\n"
                             "3012000000001 Петров  П.П. 150.00\r\n3012000000002 Сидоров С 7x\r\n########\r\nignored 1 2\r\n";
    const amberlin::ImportResult r = amberlin::ImportOwnLayout(file, "a.txt");
    EXPECT_TRUE(r.error.IsEmpty());
    ASSERT_EQ(2u, r.rows.size());
    EXPECT_EQ(CString("3012000000001"), r.rows[0].Account);
    // Points turn into blanks and runs of blanks shrink to one, so "Петров  П.П." is read as
    // "Петров П П".
    EXPECT_EQ(CString("Петров П П"), r.rows[0].Name);
    EXPECT_DOUBLE_EQ(150.0, r.rows[0].Sum.ToDouble());
    EXPECT_EQ(CString("Сидоров С"), r.rows[1].Name);
    // "7x" is not an amount. The row is still taken, with a sum of zero, and the odd word does not
    // slip into the name.
    EXPECT_DOUBLE_EQ(0.0, r.rows[1].Sum.ToDouble());
    char date[16] = {};
    r.date.ToStr(date, sizeof date, DATE_DDMMYYYY);
    EXPECT_STREQ("05.03.2024", date);

    // Type 9 in the first line is refused where 61 above was accepted; the error names the file as
    // the caller passed it.
    const amberlin::ImportResult bad = amberlin::ImportOwnLayout("***** ^Type=9^\r\n", "b.txt");
    EXPECT_EQ(CString("Файл b.txt не является импортируемым."), bad.error);
    EXPECT_TRUE(bad.rows.empty());
}

TEST(RequestListImport, FsznLinesKeepTheirTextAndPadTheAccount) {
    // The first account has 12 digits and is filled to 13 with a leading zero. The name is
    // whatever follows the fourth field, without the blanks at its end.
    const std::string file = "301200000001 100.00 01 2024 Иванов Иван Иванович  \r\n"
                             "3012000000002 50.00 01 2024 Петров Петр\r\n";
    amberlin::ImportResult r = amberlin::ImportFszn(file, "f.txt");
    EXPECT_TRUE(r.error.IsEmpty());
    ASSERT_EQ(2u, r.rows.size());
    EXPECT_EQ(CString("0301200000001"), r.rows[0].Account);
    EXPECT_EQ(CString("Иванов Иван Иванович"), r.rows[0].Name);
    EXPECT_EQ(CString("Петров Петр"), r.rows[1].Name);
    // The source lines are kept as they came, with the short account and the trailing blanks, each
    // wrapped as Row=...~. AnswerFszn takes lines in this same form when it adds the IBANs.
    EXPECT_EQ(CString("Row=301200000001 100.00 01 2024 Иванов Иван Иванович  ~Row=3012000000002 50.00 01 2024 "
                      "Петров Петр~"),
              r.fsznLines);

    // A bad line sets the error but does not empty the result: the good row before it stays, and
    // the bad line is kept among the source lines too. Callers therefore have to look at the
    // error, not at the number of rows.
    r = amberlin::ImportFszn("3012000000002 50.00 01 2024 Петров Петр\r\n1 abc 2 Х\r\n", "f.txt");
    EXPECT_EQ(CString("Файл f.txt не является импортируемым ФСЗН."), r.error);
    EXPECT_EQ(1u, r.rows.size());
    EXPECT_NE(-1, r.fsznLines.Find("Row=1 abc 2 Х~"));
}

TEST(RequestListImport, ModisLinesMatchThePatternAndTheFileEndsWithALineEnd) {
    // The layout arrives in code page 866, while the names in the result compare equal to 1251
    // text, so the import converts them.
    const std::string heading = Cp1251ToCp866("Ведомость\r\n");
    const std::string row = Cp1251ToCp866("01 150.00 x 3012000000001 Петров Петр\r\n");
    amberlin::ImportResult r = amberlin::ImportModis(heading + row, "m.txt");
    EXPECT_TRUE(r.error.IsEmpty()) << Cp1251ToUtf8(r.error.GetString());
    ASSERT_EQ(1u, r.rows.size());
    EXPECT_EQ(CString("3012000000001"), r.rows[0].Account);
    EXPECT_EQ(CString("Петров Петр"), r.rows[0].Name);
    EXPECT_DOUBLE_EQ(150.0, r.rows[0].Sum.ToDouble());

    r = amberlin::ImportModis(heading + row + Cp1251ToCp866("01 1.00 x 1234567 Сидоров\r\n"), "m.txt");
    EXPECT_EQ(0, r.error.Find("Файл m.txt не является импортируемым Модис-М.\r\n\r\nНевозможно импортировать строку № 3 :"));
    EXPECT_TRUE(r.rows.empty());

    // The last line has no line end, so it is not consumed and the imported size falls short of
    // the file's. That too leaves no rows.
    r = amberlin::ImportModis(heading + row + "01 1.00 x 3012000000002 Last", "m.txt");
    EXPECT_NE(-1, r.error.Find("Размер проимпортированных данных не совпадает"));
    EXPECT_TRUE(r.rows.empty());
}

// The fields as the pattern takes them: the widest first field, then the widest third; a line
// the pattern does not take, or whose amount does not read, is refused by its number.
TEST(RequestListImport, ModisFieldsAreThoseOfThePatternWhateverTheLineLength) {
    struct Case {
        const char* line;
        const char* account; // nullptr: refused
        const char* name;
        double sum;
    } cases[] = {
        {"Иванов 1.50 табель 12 Иванов И.И.\r\n", "12", "Иванов И.И.", 1.5},
        // the first field reaches as far as a match allows: the last amount that has the rest after it
        {"a 1.00 b 2.00 c 123456 d e\r\n", "123456", "d e", 2.0},
        {"a 1.00 b 7 c 8 name\r\n", "8", "name", 1.0},
        {"a\t5.25\tb\t42\tname\r\n", "42", "name", 5.25},
        {"a 1.005 b 1 c\r\n", nullptr, nullptr, 0}, // three decimals
        {"a 1.00 b 1 \r\n", nullptr, nullptr, 0},   // no name
        {"a 100 b 1 c\r\n", nullptr, nullptr, 0},   // no point in the amount
        {"1.00 b 1 c\r\n", nullptr, nullptr, 0},    // no first field
        {"a 1.00 b\n1 c\r\n", "1", "c", 1.0},       // a line feed is a blank between fields
        {"a 1.00 b 1 c\nd\r\n", nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto r = amberlin::ImportModis(std::string("heading\r\n") + Cp1251ToCp866(c.line), "m.txt");
        if (!c.account) {
            EXPECT_NE(-1, r.error.Find("Невозможно импортировать строку № 2")) << c.line;
            // A refused case has null for account and name, which the comparisons below could not
            // take.
            continue;
        }
        ASSERT_EQ(1u, r.rows.size()) << c.line << Cp1251ToUtf8(r.error.GetString());
        EXPECT_EQ(CString(c.account), r.rows[0].Account) << c.line;
        EXPECT_EQ(CString(c.name), r.rows[0].Name) << c.line;
        EXPECT_DOUBLE_EQ(c.sum, r.rows[0].Sum.ToDouble()) << c.line;
    }
    // Long lines, read or refused, never end the program.
    const std::string longName(50000, 'x');
    // The name must come back at its full 50000 characters, neither cut nor refused.
    auto r = amberlin::ImportModis("heading\r\na 1.00 b 3012000000001 " + longName + "\r\n", "m.txt");
    ASSERT_EQ(1u, r.rows.size());
    EXPECT_EQ(50000, r.rows[0].Name.GetLength());
    r = amberlin::ImportModis("heading\r\n" + std::string(50000, '1') + "\r\n", "m.txt");
    EXPECT_NE(-1, r.error.Find("Невозможно импортировать строку № 2"));
    // 800 repeats offer many blanks and whole numbers, hence many places where a match might
    // begin, but no amount with a point. The line has to be refused after all those attempts.
    std::string unmatched;
    for (int i = 0; i < 800; ++i)
        unmatched += "a 1 ";
    r = amberlin::ImportModis("heading\r\n" + unmatched + "\r\n", "m.txt");
    EXPECT_NE(-1, r.error.Find("Невозможно импортировать строку № 2"));
}

// Generated lines short enough for a backtracking search: the fields read are those it finds.
TEST(RequestListImport, ModisLinesAreReadAsThePatternFindsThem) {
    orn::prop::Check([] {
        // The small alphabet of digits, points, blanks and line characters makes lines that match,
        // or nearly match, far likelier than arbitrary text would.
        const std::string body =
            *rc::gen::container<std::string>(rc::gen::elementOf(std::string("ab1.  2\t\n\r9")));
        // A line end inside the body would make the import see two lines where the expression
        // below is given one.
        RC_PRE(body.find("\r\n") == std::string::npos && (body.empty() || body.back() != '\r'));
        const std::string line = body + "\r\n";
        // The reference for the import: group 2 is the amount, 4 the account, 5 the name. In "1
        // 1.1 a 2 b" these are 1.1, 2 and b. Being static, it is compiled once for all generated
        // lines.
        static const std::regex pattern(R"((.+)\s(\d+\.\d+)\s(.+)\s(\d+)\s([^\r\n]+)\r\n)");
        std::smatch m;
        const bool found = std::regex_search(line, m, pattern);
        Money sum;
        // A match alone is not enough: the account needs at most six digits or exactly 13, and the
        // amount must read as money. The amount is read last, so sum is filled only for lines that
        // pass the other tests.
        const bool taken =
            found && (m[4].length() <= 6 || m[4].length() == 13) && ReadOutsideMoney(m[2].str().c_str(), sum);
        const auto r = amberlin::ImportModis("heading\r\n" + line, "m.txt");
        RC_ASSERT(r.rows.size() == (taken ? 1u : 0u));
        if (!taken) return;
        RC_ASSERT(std::string(r.rows[0].Account.GetString()) == m[4].str());
        RC_ASSERT(std::string(r.rows[0].Name.GetString()) == m[5].str());
        RC_ASSERT(r.rows[0].Sum == sum);
    });
}

// The answer's fields as the print class gets them, in order.
void AddAnswer(CDocShowArray& fields, std::initializer_list<std::pair<const char*, const char*>> answer) {
    // The codes repeat for each row of the answer, so the order of the fields is what tells one
    // row from the next.
    for (const auto& [code, value] : answer)
        fields.Add(sItemDocShow(0, code, value));
}

TEST(RequestListAnswer, TheAnswerIsExportedAsCsvAndIntoTheFsznLines) {
    CDocShowArray fields;
    // The semicolon in "a;b" is the column separator; the export drops it from the value and
    // writes "ab".
    AddAnswer(fields, {{"Npp2", "1"},          {"Nch2", "0301200000001"}, {"Name2", "ИВАНОВ ИВАН ИВАНОВИЧ"},
                               {"IBAN2", "BY11DEMO30120301200000001000"}, {"Reason", "a;b"},
                               {"Npp2", "2"},          {"Nch2", "3012000000009"}, {"Name2", "Никто"},
                               {"IBAN2", "BY22DEMO30123012000000009000"}, {"Reason", ""}});
    EXPECT_EQ(";Номер счета;ФИО;Номер счета(IBAN);Причина;\r\n"
              "1;0301200000001;ИВАНОВ ИВАН ИВАНОВИЧ;BY11DEMO30120301200000001000;ab;\r\n"
              "2;3012000000009;Никто;BY22DEMO30123012000000009000;;\r\n",
              amberlin::AnswerCsv(fields));
    // Lines are paired with answers by account, not by position: 301200000001 finds 0301200000001
    // once padded and gains its IBAN. The second line's account is not in the answer, so it stays
    // unchanged, as does the line without blanks.
    EXPECT_EQ("301200000001 100.00 01 2024 Иванов Иван Иванович BY11DEMO30120301200000001000\r\n"
              "3012000000002 50.00 01 2024 Петров Петр\r\nnoblank\r\n",
              amberlin::AnswerFszn("Row=301200000001 100.00 01 2024 Иванов Иван Иванович~Row=3012000000002 50.00 01 "
                                   "2024 Петров Петр~Row=noblank~",
                                   fields));
}

// The staff-list answer is the bank's text: no value of it runs as a
// formula where the accountant opens the file, a number-like one included.
TEST(RequestListAnswer, NoValueOfTheBankBecomesAFormulaInTheCsv) {
    CDocShowArray fields;
    // A value that opens with =, +, -, @, a tab or a carriage return gets an apostrophe in front,
    // even the plain number -100.00. The same signs further inside, as in "Иванов-Петров" or
    // "a=b", are left alone. Values with line breaks or quotes are put in quotes, with inner
    // quotes doubled.
    AddAnswer(fields, {{"Npp2", "-1"},
                       {"Nch2", "+3012000000009"},
                       {"Name2", "=cmd|' /C calc'!A0"},
                       {"IBAN2", "@SUM(A1)"},
                       {"Reason", "\tx"},
                       {"Npp2", "2"},
                       {"Nch2", "\r=1"},
                       {"Name2", "Иванов-Петров"},
                       {"IBAN2", "-100.00"},
                       {"Reason", "a=b"},
                       {"Npp2", "3"},
                       {"Nch2", "x\r\n=1+1"},
                       {"Name2", "\"Рога\"\n@A1"},
                       {"IBAN2", "BY"},
                       {"Reason", "\n-2"}});
    // A line break stays inside its quoted cell: no row opens with the bank's formula.
    EXPECT_EQ(";Номер счета;ФИО;Номер счета(IBAN);Причина;\r\n"
              "'-1;'+3012000000009;'=cmd|' /C calc'!A0;'@SUM(A1);'\tx;\r\n"
              "2;\"'\r=1\";Иванов-Петров;'-100.00;a=b;\r\n"
              "3;\"x\r\n=1+1\";\"\"\"Рога\"\"\n@A1\";BY;\"\n-2\";\r\n",
              amberlin::AnswerCsv(fields));
}

} // namespace
