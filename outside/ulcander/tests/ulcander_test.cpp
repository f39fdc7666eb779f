// The engine's tables: a table field filled as RTF table rows under header
// rows, read back as its lines, and printed on pages that each begin with the
// header rows where the table goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "outside/ulcander/ulcander.h"
#include "platform/win/codepage.h"
#include "tempdir.h"

namespace {

using orn::rtf::Fields;
using orn::rtf::Table;

// A table of three head lines, rows of one line and, every third, of two, and a total line.
Table Sample(int rows) {
    Table t;
    t.heads = {"+----+", "| Имя |", "+----+"};
    for (int i = 1; i <= rows; ++i) {
        const std::string n = std::to_string(i);
        if (i % 3 == 0)
            t.rows.push_back({"| r" + n + "a |", "| r" + n + "b |"});
        else
            t.rows.push_back({"| r" + n + " |"});
    }
    t.tail = {"| Итого |"};
    return t;
}

Fields TableFields(const Table& t) {
    Fields f;
    f.emplace_back("001", "17");
    orn::rtf::AddTable(f, "#T", t);
    return f;
}

// The rows of the filled RTF: whether each is a header row and kept with the next.
std::vector<std::pair<bool, bool>> RowFlags(const std::string& rtf) {
    std::vector<std::pair<bool, bool>> flags;
    for (size_t at = rtf.find("\\trowd"); at != std::string::npos; at = rtf.find("\\trowd", at + 1)) {
        const std::string row = rtf.substr(at, rtf.find("\\row\r\n", at) - at);
        flags.emplace_back(row.find("\\trhdr") != std::string::npos,
                           row.find("\\trkeepfollow") != std::string::npos);
    }
    return flags;
}

const char* const kForm = "{\\rtf1\\ansi\\paperw11906\\margl1134\\margr567 N <001>\\par\r\n"
                          "<#T>\\par\r\n"
                          "Конец\\par\r\n}";

TEST(UlcanderTables, ATableFieldBecomesRowsUnderHeaderRowsAndReadsAsItsLines) {
    const Table t = Sample(3);
    const Fields fields = TableFields(t);
    const std::string rtf = orn::rtf::Fill(kForm, fields);
    // Heads: header rows kept with the next; a row's lines kept together; the total alone.
    const std::vector<std::pair<bool, bool>> expected = {{true, true},   {true, true},   {true, true},
                                                         {false, false}, {false, false}, {false, true},
                                                         {false, false}, {false, false}};
    EXPECT_EQ(expected, RowFlags(rtf)) << rtf;
    // One cell between the margins; the paragraph after the table is a plain one.
    EXPECT_NE(std::string::npos, rtf.find("\\cellx10205\\pard\\intbl | r1 |\\cell\\row")) << rtf;
    EXPECT_NE(std::string::npos, rtf.find("\\row\r\n\\pard \\par")) << rtf;
    EXPECT_NE(std::string::npos,
              orn::rtf::Fill("{\\rtf1 <#T>}", fields).find("\\cellx8640")); // RTF's defaults
    // Its text is the table's lines, as the plain field reads.
    const std::string text = "N 17\r\n" + std::string(fields[1].second.GetString()) + "\r\nКонец\r\n";
    EXPECT_EQ(text, orn::rtf::PlainText(rtf)) << Cp1251ToUtf8(orn::rtf::PlainText(rtf));

    // A value that no longer matches its shape stays plain paragraphs.
    Fields changed = fields;
    changed[1].second += "| лишняя |\r\n";
    const std::string plain = orn::rtf::Fill(kForm, changed);
    EXPECT_EQ(std::string::npos, plain.find("\\trowd"));
    EXPECT_NE(std::string::npos, plain.find(orn::rtf::Escape("| лишняя |\r\n")));
}

TEST(UlcanderTables, EachPrintedPageTheTableGoesOnToBeginsWithItsHeadRows) {
    const Table t = Sample(20);
    std::vector<std::string> body; // every line of the rows and the total, in order
    for (const auto& r : t.rows)
        body.insert(body.end(), r.begin(), r.end());
    body.push_back(t.tail[0]);
    // The table begun at each line of the page, and a page of the form's own after it.
    for (int before = 0; before < 10; ++before) {
        SCOPED_TRACE("lines before the table: " + std::to_string(before));
        std::string form = "{\\rtf1 ";
        for (int i = 0; i < before; ++i)
            form += "Текст " + std::to_string(i) + "\\par\r\n";
        form += "<#T>\\par\r\nКонец\\page Вторая часть\\par}";
        const auto pages = orn::rtf::PrintPages(orn::rtf::Fill(form, TableFields(t)), 10);
        std::vector<std::string> rows;
        bool afterTable = false;
        for (size_t p = 0; p < pages.size(); ++p) {
            const auto& page = pages[p];
            ASSERT_LE(page.size(), 10u) << p;
            // A row's line on the page stands under the heads on that page.
            const auto heads = std::search(page.begin(), page.end(), t.heads.begin(), t.heads.end());
            for (auto l = page.begin(); l != page.end(); ++l) {
                if (std::find(body.begin(), body.end(), *l) == body.end()) continue;
                EXPECT_TRUE(heads != page.end() && heads < l) << p << ": " << Cp1251ToUtf8(*l);
                rows.push_back(*l);
                // A row of two lines is not split between pages.
                const size_t second = l->find("b |");
                if (second != std::string::npos) {
                    EXPECT_TRUE(l != page.begin() && *(l - 1) == l->substr(0, second) + "a |") << p;
                }
            }
            if (std::find(page.begin(), page.end(), "Конец") != page.end()) afterTable = true;
            // The form's page break: its next part begins a page of its own, without heads.
            if (afterTable && std::find(page.begin(), page.end(), "Вторая часть") != page.end()) {
                EXPECT_EQ("Вторая часть", page.front()) << p;
            }
        }
        EXPECT_EQ(body, rows);
        EXPECT_TRUE(afterTable);
        // Too little room for the heads and the first row: the table begins on the next page.
        if (before >= 7) {
            EXPECT_EQ(t.heads[0], pages[1].front());
        }
    }
}

TEST(UlcanderTables, APrintToAPdfFileHoldsThePagesOfTheTable) {
    test::TempDir dir("ulcander");
    CRTFCore core;
    const Fields fields = TableFields(Sample(90));
    ASSERT_EQ(1, core.ParseRtfStr(kForm, &fields, nullptr));
    const std::vector<std::vector<std::string>> pages = orn::rtf::PrintPages(core.Result());
    ASSERT_EQ(3u, pages.size());
    // The count a form spells and limits by is that of the pages printed.
    EXPECT_EQ(3, core.GetPageCount(1, nullptr));
    EXPECT_EQ("+----+", pages[1].front());
    ASSERT_EQ(1, core.OnFilePrint(0, dir.path("doc.pdf")));
    const std::string pdf = dir.read("doc.pdf");
    EXPECT_EQ(0u, pdf.rfind("%PDF", 0));
    size_t drawn = 0; // the file's page objects
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        drawn += pdf.compare(at, 12, "/Type /Pages") != 0;
    EXPECT_EQ(pages.size(), drawn);
}

} // namespace

TEST(UlcanderPrint, AParagraphWiderThanThePrintedLineGoesOnInTheNextLines) {
    std::string words;
    for (int i = 0; words.size() < 200; ++i)
        words += (i ? " " : "") + std::string("слово") + std::to_string(i);
    const std::string unbroken(100, 'x');
    const auto pages = orn::rtf::PrintPages("{\\rtf1 " + words + "\\par " + unbroken + "\\par}", 60);
    ASSERT_EQ(1u, pages.size());
    std::string joined, xs;
    for (const std::string& line : pages[0]) {
        EXPECT_LE(line.size(), 80u) << Cp1251ToUtf8(line);
        if (line[0] == 'x')
            xs += line;
        else
            joined += line;
    }
    EXPECT_LT(2u, pages[0].size());
    // Broken after its blanks, nothing lost; a word longer than the line is broken where the line ends.
    EXPECT_EQ(words, joined);
    EXPECT_EQ(unbroken, xs);
}

namespace {

bool Balanced(const std::string& rtf) {
    int depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\')
            ++i;
        else if (rtf[i] == '{')
            ++depth;
        else if (rtf[i] == '}' && --depth < 0)
            return false;
    }
    return depth == 0;
}

} // namespace

// A field's optional group goes where none of its places holds anything (an
// amount's zero is none), its lines with it; a figure outside the groups, a
// turnover of 0.00, prints as it is; the groups stay balanced and no mark is
// left in the filled text, so that a second fill (the composite forms') reads
// it as plain text.
TEST(UlcanderOptional, AFieldsGroupIsLeftOutWhereItsPlacesHoldNothing) {
    const std::string form = "{\\rtf1 Письмо\\par\r\n"
                             "{<?>Сумма\\par\r\n  <$Summa> <Cur> {\\b \\}}\\par\r\n}\r\n"
                             "{<?>Листов: <Sheets>\\par\r\n}"
                             "Обороты: <$DB>\\par}";
    const struct {
        const char* summa; // nullptr: not in the list
        const char* cur;
        const char* sheets;
        bool amount, sheetsLine;
        const char* printed; // the amount as its place writes it
    } cases[] = {
        {"0.00", "", "", false, false, ""},           {nullptr, nullptr, nullptr, false, false, ""},
        {" 0 \r\n", " ", "\r\n", false, false, ""},   {"0.00", "USD", "0", true, true, "   0.00"},
        {"1500.50", "", "3", true, true, "1,500.50"}, {"-0.01", "", "", true, false, "  -0.01"},
        {"нет", "", "", true, false, "   0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.summa ? std::string("'") + c.summa + "'" : "none");
        Fields fields{{"DB", "0.00"}};
        if (c.summa) fields.insert(fields.end(), {{"Summa", c.summa}, {"Cur", c.cur}, {"Sheets", c.sheets}});
        const std::string rtf = orn::rtf::Fill(form, fields);
        const std::string text = orn::rtf::PlainText(rtf);
        EXPECT_TRUE(Balanced(rtf)) << rtf;
        EXPECT_EQ(std::string::npos, rtf.find("<?>")) << rtf;
        EXPECT_EQ(c.amount, text.find("Сумма\r\n  ") != std::string::npos) << Cp1251ToUtf8(text);
        if (c.amount) {
            EXPECT_NE(std::string::npos, text.find(std::string(c.printed) + " " + c.cur + " }\r\n"))
                << Cp1251ToUtf8(text);
        }
        EXPECT_EQ(c.sheetsLine, text.find("Листов: ") != std::string::npos) << Cp1251ToUtf8(text);
        EXPECT_NE(std::string::npos, text.find("Письмо\r\n")) << Cp1251ToUtf8(text);
        EXPECT_NE(std::string::npos, text.find("Обороты: 0.00\r\n")) << Cp1251ToUtf8(text);
        EXPECT_EQ(text, orn::rtf::PlainText(orn::rtf::Fill(rtf, Fields{})));
    }
}

// In a report form the group goes by the values of its gaps in the module
// being written: one document's zero amount leaves its line out, the next
// one's amount prints.
TEST(UlcanderOptional, AReportsModuleLeavesOutItsOwnEmptyGroups) {
    const std::string form = "{\\rtf1 <Title>\\par\r\n"
                             "<@Doc>N <Num>\\par\r\n{<?>Комиссия: <$Fee>\\par\r\n}<@/Doc>"
                             "{<?>Примечание: <Note>\\par\r\n}}";
    const orn::rtf::Modules report = {{"Doc", {{"Title", "Выписка"}, {"Num", "1"}, {"Fee", "0.00"}}},
                                      {"Doc", {{"Num", "2"}, {"Fee", "5.00"}}}};
    const std::string rtf = orn::rtf::Fill(form, report);
    EXPECT_TRUE(Balanced(rtf)) << rtf;
    EXPECT_EQ("Выписка\r\nN 1\r\nN 2\r\nКомиссия:  5.00\r\n", orn::rtf::PlainText(rtf))
        << Cp1251ToUtf8(orn::rtf::PlainText(rtf));
}

// An amount's place writes the value as the text print writes an amount: in
// figures with its thousands apart and two decimals, right-aligned to the
// place's width up to its ">", blanks and line ends around the stored text
// gone, an empty value nothing, a value that is no amount 0.00; in a field
// list and in a report's modules alike (inside a block and outside the
// blocks), a text's place as it is.
TEST(UlcanderAmounts, AnAmountsPlaceWritesTheAmountAsTheTextPrintDoes) {
    const struct {
        const char* stored;
        const char* printed; // within "|...|" of a place of 12 characters
    } cases[] = {
        {"7", "        7.00"},
        {"1500.5", "    1,500.50"},
        {" 1500.50\r\n", "    1,500.50"},
        {"-0.01", "       -0.01"},
        {"0", "        0.00"},
        {"99999999999.99", "99,999,999,999.99"}, // wider than its place: whole
        {"", ""},
        {"  ", ""},
        {"нет", "        0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.stored + "'");
        const std::string expected = std::string("Сумма |") + c.printed + "| N 7\r\n";
        const Fields fields{{"Summa", c.stored}, {"Num", "7"}};
        EXPECT_EQ(expected,
                  orn::rtf::PlainText(orn::rtf::Fill("{\\rtf1 Сумма |<$Summa     >| N <Num>\\par}", fields)));
        const orn::rtf::Modules report = {{"Doc", fields}};
        EXPECT_EQ(expected + expected,
                  orn::rtf::PlainText(orn::rtf::Fill("{\\rtf1 Сумма |<$Summa     >| N <Num>\\par\r\n"
                                                     "<@Doc>Сумма |<$Summa     >| N <Num>\\par\r\n<@/Doc>}",
                                                     report)));
    }
}

// A table the document holds no row of says its word on its caption's line
// where the paragraph before it ends with ":", its own paragraph ending that
// line; elsewhere, or with rows, it is written as its lines.
TEST(UlcanderTables, ATableOfNoRowSaysItsWordOnItsCaptionsLine) {
    Table empty;
    empty.heads = {"+------+", "| Файл |", "+------+"};
    empty.rows = {{"| файлов нет |"}};
    empty.tail = {"+------+"};
    empty.none = "файлов нет";
    Table rows = Sample(1);
    const struct {
        const char* form;
        const Table* table;
        const char* text;
    } cases[] = {
        {"{\\rtf1 Файлы:\\par\r\n<#T>\\par\r\nКонец\\par}", &empty, "Файлы: файлов нет\r\nКонец\r\n"},
        {"{\\rtf1 Файлы:  \\par <#T>\\par\r\nКонец\\par}", &empty, "Файлы: файлов нет\r\nКонец\r\n"},
        {"{\\rtf1 Файлы\\par\r\n<#T>\\par\r\nКонец\\par}", &empty,
         "Файлы\r\n+------+\r\n| Файл |\r\n+------+\r\n| файлов нет |\r\n+------+\r\n\r\nКонец\r\n"},
        {"{\\rtf1 <#T>\\par\r\nКонец\\par}", &empty,
         "+------+\r\n| Файл |\r\n+------+\r\n| файлов нет |\r\n+------+\r\n\r\nКонец\r\n"},
        {"{\\rtf1 Файлы:\\par\r\n<#T>\\par\r\nКонец\\par}", &rows,
         "Файлы:\r\n+----+\r\n| Имя |\r\n+----+\r\n| r1 |\r\n| Итого |\r\n\r\nКонец\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        Fields fields;
        orn::rtf::AddTable(fields, "#T", *c.table);
        const std::string rtf = orn::rtf::Fill(c.form, fields);
        EXPECT_TRUE(Balanced(rtf)) << rtf;
        EXPECT_EQ(c.text, orn::rtf::PlainText(rtf)) << Cp1251ToUtf8(orn::rtf::PlainText(rtf));
    }
}
