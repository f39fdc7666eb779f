// The table parameters as the print forms lay them out: rows and columns
// under the heads, cells wrapped in their columns, amounts to the right with
// their total, an empty table's word, and a long table going on to the next
// page under its heads again; in a text form and in the RTF form's fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/ostrevan/currencydict.h"
#include "docview/feldrin.h"
#include "docview/showdocument.h"
#include "docview/tablelayout.h"
#include "docview/textprint.h"
#include "feldrin_fixture.h"
#include "outside/ulcander/ulcander.h"
#include "platform/win/codepage.h"

namespace orn::docview {
orn::rtf::Fields EngineFields(CDocShowArray* list);
}

namespace {

using orn::docview::LayoutTable;
using orn::docview::ParseTableDefinition;
using orn::docview::PlaceTable;
using orn::docview::TableDefinition;

const char* const kIni = "[208 _Table]\r\n"
                         "Npp1=3,№\r\n"
                         "Name1=16,Фамилия\r\n"
                         "Sum1=10$+,Сумма\r\n"
                         "Hidden=0,Не печатается\r\n"
                         "[9 _Table1]\r\n"
                         "@none=реестра нет\r\n"
                         "Acc=10,Счет\r\n";

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

std::vector<std::string> Lines(const orn::docview::TableBlock& b) {
    return PlaceTable(b, 0, 0);
}

// Where each text stands in the print, in the order given; npos when one is missing or out of order.
bool InOrder(const std::string& text, std::initializer_list<const char*> parts) {
    size_t at = 0;
    for (const char* p : parts) {
        at = text.find(p, at);
        if (at == std::string::npos) return false;
        at += std::string(p).size();
    }
    return true;
}

TEST(TableLayout, RowsGoUnderTheHeadsInTheDefinitionsOrderWithAmountsRightAndTheirTotal) {
    const TableDefinition def = ParseTableDefinition(kIni, "208 _Table");
    // The keys come in another order, one the definition leaves out, one it does not know.
    const auto block = LayoutTable("Name1=Иванов И.И.~Npp1=1~Sum1=100.50~Hidden=x~Extra=доп~"
                                   "Name1=Петров П.П.~Npp1=2~Sum1=20~Hidden=y~Extra=еще~"
                                   // The list's end mark ends it.
                                   "EndPay~Name1=после конца~",
                                   def);
    const std::string all = Joined(Lines(block));
    EXPECT_TRUE(InOrder(all, {"№", "Фамилия", "Сумма", "Extra", "1", "Иванов И.И.", "100.50", "доп", "2",
                              "Петров П.П.", "20", "еще", "Итого", "120.50"}))
        << Cp1251ToUtf8(all);
    EXPECT_EQ(std::string::npos, all.find("Не печатается"));
    EXPECT_EQ(std::string::npos, all.find("после конца"));
    EXPECT_EQ(std::string::npos, all.find("EndPay"));
    EXPECT_EQ(2u, block.rows.size());
    // The amount ends at its column's right edge, its head stands at the left.
    EXPECT_NE(std::string::npos, all.find("|     100.50 |")) << Cp1251ToUtf8(all);
    EXPECT_NE(std::string::npos, all.find("| Сумма      |")) << Cp1251ToUtf8(all);
    EXPECT_NE(std::string::npos, all.find("| Итого                  |     120.50 |")) << Cp1251ToUtf8(all);
    // Every line of the block is as wide as its frame.
    const auto lines = Lines(block);
    for (const std::string& l : lines)
        EXPECT_EQ(lines[0].size(), l.size()) << Cp1251ToUtf8(l);
}

TEST(TableLayout, ACellWiderThanItsColumnWrapsAtItsWordsAndLosesNothing) {
    const TableDefinition def = ParseTableDefinition(kIni, "208 _Table");
    const auto block = LayoutTable(
        "Npp1=1~Name1=Константинопольский-Задунайский Александр Сергеевич Великолепный~Sum1=5~", def);
    ASSERT_EQ(1u, block.rows.size());
    const auto& row = block.rows[0];
    EXPECT_GE(row.size(), 2u);
    // The name's column holds its longest word: each word whole on a line of the row.
    const std::string all = Joined(row);
    for (const char* word : {"Константинопольский-Задунайский", "Александр", "Сергеевич", "Великолепный"})
        EXPECT_NE(std::string::npos, all.find(word)) << word << "\n" << Cp1251ToUtf8(all);
    for (const std::string& l : row)
        EXPECT_EQ(block.heads[0].size(), l.size()) << Cp1251ToUtf8(l);
    // The number and the amount are on the row's first line.
    EXPECT_NE(std::string::npos, row[0].find("| 1   |")) << Cp1251ToUtf8(row[0]);
    EXPECT_NE(std::string::npos, row[0].find("5 |")) << Cp1251ToUtf8(row[0]);
}

// Where a table's every line must be whole: whether each figure of it stands
// on one line of the print, none longer than the line.
void ExpectWholeOnALine(const std::vector<std::string>& lines, const std::vector<std::string>& figures) {
    for (const std::string& l : lines)
        EXPECT_LE(l.size(), orn::docview::kTableWidth) << Cp1251ToUtf8(l);
    for (const std::string& f : figures) {
        const bool found = std::any_of(lines.begin(), lines.end(),
                                       [&](const std::string& l) { return l.find(f) != std::string::npos; });
        EXPECT_TRUE(found) << "no whole " << Cp1251ToUtf8(f) << "\n" << Cp1251ToUtf8(Joined(lines));
    }
}

// An amount, an account, a number, a date, a UNP and a card's number are
// never cut: their columns widen to their longest value and total, text
// columns give way at their words, and a row the line still cannot hold as a
// table prints as a record with its totals; a figure with blanks between its
// thousands in a text is one word. 30 rows of the largest amount
// total to the kopeck.
TEST(TableLayout, FiguresAreNeverCutTextsGiveWayAndATooWideRowPrintsAsARecord) {
    const std::string ini = "[189 _Table]\r\n"
                            "Npp=2,№\r\n"
                            "NameDoc=12,Наименование документа\r\n"
                            "NumDoc=9,Номер документа\r\n"
                            "DateDoc=10,Дата документа\r\n"
                            "SumDoc=9$+,Полная сумма документа\r\n"
                            "SumDocRes=7$+,Сумма остатка к платежу\r\n"
                            "[207 _Table]\r\n"
                            "tPP=3,№\r\n"
                            "tBANK=18,Банк\r\n"
                            "tIBAN=26,Счет (IBAN)\r\n"
                            "tISO=6,Валюта\r\n"
                            "[210 _Table]\r\n"
                            "tPP=2,№\r\n"
                            "tNAME=12,Наименование должника\r\n"
                            "tUNP=7,УНП должника\r\n"
                            "tCNUM=8,Номер договора\r\n"
                            "tCDATE=8,Дата договора\r\n"
                            "tINUM=8,Номер документа\r\n"
                            "tIDATE=8,Дата документа\r\n"
                            "tISUM=12$+,Сумма\r\n";
    const std::string bank = "Открытое акционерное общество \"Белорусский народный банк\"";
    const struct Case {
        const char* section;
        std::string row; // one row's cells
        int rows;
        std::vector<std::string> figures; // whole on a line of the print
        bool record;
    } cases[] = {
        {"189 _Table",
         "Npp=1~NameDoc=Счет-фактура~NumDoc=123~DateDoc=01.03.2024~SumDoc=12345.67~SumDocRes=12345.67~",
         1,
         {"12345.67", "01.03.2024"},
         false},
        // A text cell's figure with blanks between its thousands is one
        // word: a row whose columns cannot hold it whole prints as a record.
        {"189 _Table",
         "Npp=1~NameDoc=Счет на 999 999 999 999.99~NumDoc=НДС 166 666 666 666.67~DateDoc=01.03.2024~"
         "SumDoc=12.00~SumDocRes=1.00~",
         1,
         {"999 999 999 999.99", "166 666 666 666.67"},
         true},
        {"189 _Table",
         "Npp=30~NameDoc=Товарно-транспортная накладная~NumDoc=ТТН-2024/000123~DateDoc=31.12.2026~"
         "SumDoc=999999999999.99~SumDocRes=999999999999.99~",
         30,
         {"999999999999.99", "29999999999999.70", "ТТН-2024/000123", "31.12.2026"},
         true},
        {"207 _Table",
         "tPP=1~tBANK=" + bank + "~tIBAN=BY13PJCB30120012345678900933~tISO=BYN~",
         3,
         {"BY13PJCB30120012345678900933"},
         false},
        {"210 _Table",
         "tPP=1~tNAME=ООО \"Ромашка\"~tUNP=190123401~tCNUM=15/2026-П~tCDATE=11.01.2026~tINUM=77~"
         "tIDATE=12.01.2026~tISUM=402266.58~",
         1,
         {"190123401", "15/2026-П", "11.01.2026", "12.01.2026", "402266.58"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + std::to_string(c.rows));
        std::string text;
        for (int r = 0; r < c.rows; ++r)
            text += c.row;
        const auto block = LayoutTable(text.c_str(), ParseTableDefinition(ini, c.section));
        const auto lines = Lines(block);
        ExpectWholeOnALine(lines, c.figures);
        // A record prints each cell after its head; a table keeps every line to its frame.
        const std::string all = Joined(lines);
        EXPECT_EQ(c.record, all.find("Наименование документа: ") != std::string::npos) << Cp1251ToUtf8(all);
        if (!c.record) {
            for (const std::string& l : lines)
                EXPECT_EQ(lines[0].size(), l.size()) << Cp1251ToUtf8(l);
        }
        EXPECT_EQ(std::string::npos, all.find("Констан")); // no word of another case
    }
    // A bank's long name wraps at its words in the table, each word whole.
    const auto b = Lines(LayoutTable(("tPP=1~tBANK=" + bank + "~tIBAN=BY13~tISO=BYN~").c_str(),
                                     ParseTableDefinition(ini, "207 _Table")));
    ExpectWholeOnALine(b, {"\"Белорусский", "акционерное"});
}

// A tab in a cell of a row printed as a record reads as one blank: every
// line stays within its frame, as in texts and in the table's cells.
TEST(TableLayout, ATabInARecordsCellReadsAsOneBlank) {
    const std::string ini = "[189 _Table]\r\n"
                            "Npp=2,№\r\n"
                            "NameDoc=12,Наименование документа\r\n"
                            "NumDoc=9,Номер документа\r\n"
                            "DateDoc=10,Дата документа\r\n"
                            "SumDoc=9$+,Полная сумма документа\r\n"
                            "SumDocRes=7$+,Сумма остатка к платежу\r\n";
    const auto lines =
        Lines(LayoutTable("Npp=1~NameDoc=Счет\tна 999 999 999 999.99~NumDoc=НДС\t166 666 666 666.67~"
                          "DateDoc=01.03.2024\t~SumDoc=12.00~SumDocRes=\t1.00~",
                          ParseTableDefinition(ini, "189 _Table")));
    const std::string all = Joined(lines);
    ASSERT_NE(std::string::npos, all.find("Наименование документа: ")) << Cp1251ToUtf8(all);
    EXPECT_EQ(std::string::npos, all.find('\t'));
    EXPECT_NE(std::string::npos, all.find("Счет на 999 999 999 999.99")) << Cp1251ToUtf8(all);
    for (const std::string& l : lines) {
        EXPECT_EQ(lines[0].size(), l.size()) << Cp1251ToUtf8(l);
        EXPECT_LE(l.size(), 80u);
    }
}

// Rows of two currencies total each currency apart, in a table and in the
// records of a row too wide for the line; never one sum across them.
TEST(TableLayout, RowsOfTwoCurrenciesTotalEachCurrencyApart) {
    const std::string ini = "[245 _Table]\r\n"
                            "tPP=3,№\r\n"
                            "tFIO1=12,ФИО держателя карты списания\r\n"
                            "tSUM=15$+,Сумма\r\n"
                            "tISO=6c,Валюта\r\n";
    const std::string name = "Королёв Пётр Семёнович";
    const struct Case {
        std::string holder;
        bool record;
    } cases[] = {{name, false}, {name + " " + std::string(120, 'ж'), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record ? "record" : "table");
        std::string text;
        for (const auto& [sum, iso] : {std::pair{"1000.00", "BYN"}, {"1.00", "USD"}, {"2000.00", "BYN"}})
            text += "tPP=1~tFIO1=" + c.holder + "~tSUM=" + sum + "~tISO=" + iso + "~";
        const auto lines = Lines(LayoutTable(text.c_str(), ParseTableDefinition(ini, "245 _Table")));
        const std::string all = Joined(lines);
        EXPECT_EQ(c.record, all.find("Сумма: 1000.00") != std::string::npos) << Cp1251ToUtf8(all);
        std::vector<std::string> totals;
        for (const std::string& l : lines)
            if (l.find("Итого") != std::string::npos) totals.push_back(l);
        ASSERT_EQ(2u, totals.size()) << Cp1251ToUtf8(all);
        for (const auto& [line, total, iso] : {std::tuple{0, "3000.00", "BYN"}, {1, "1.00", "USD"}}) {
            EXPECT_NE(std::string::npos, totals[line].find(total)) << Cp1251ToUtf8(totals[line]);
            EXPECT_NE(std::string::npos, totals[line].find(iso)) << Cp1251ToUtf8(totals[line]);
        }
        EXPECT_EQ(std::string::npos, all.find("3001.00")) << Cp1251ToUtf8(all);
    }
}

TEST(TableLayout, ARowOfMoreColumnsThanALineHoldsPrintsAsItsCellsOneUnderAnother) {
    std::string text;
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 14; ++c)
            text +=
                "Col" + std::to_string(c) + "=Значение " + std::to_string(r) + "." + std::to_string(c) + "~";
    const auto block = LayoutTable(text.c_str(), TableDefinition());
    ASSERT_EQ(2u, block.rows.size());
    const std::string all = Joined(Lines(block));
    EXPECT_TRUE(InOrder(
        all, {"Col1: Значение 1.1", "Col14: Значение 1.14", "Col1: Значение 2.1", "Col14: Значение 2.14"}))
        << Cp1251ToUtf8(all);
    for (const std::string& l : Lines(block))
        EXPECT_EQ(orn::docview::kTableWidth, l.size()) << Cp1251ToUtf8(l);
    // Defined columns no row fills give way first: the rest fits as a table.
    TableDefinition wide;
    for (int c = 1; c <= 14; ++c)
        wide.columns.push_back({"Col" + std::to_string(c), "Графа " + std::to_string(c), 8, false, false});
    const auto few = LayoutTable("Col2=два~Col5=пять~Col2=два-2~Col5=пять-2~", wide);
    const std::string table = Joined(Lines(few));
    EXPECT_TRUE(InOrder(table, {"Графа 2", "Графа 5", "два", "пять", "два-2", "пять-2"}))
        << Cp1251ToUtf8(table);
    EXPECT_EQ(std::string::npos, table.find("Графа 1 ")) << Cp1251ToUtf8(table);
}

// A salary list whose sums cannot be typed stores them empty: it prints no
// sum column and no total of 0.00.
TEST(TableLayout, AColumnNoRowFillsPrintsNeitherItsHeadNorATotal) {
    const TableDefinition def = ParseTableDefinition(kIni, "208 _Table");
    const std::string all =
        Joined(Lines(LayoutTable("Npp1=1~Name1=Иванов И.И.~Sum1=~Npp1=2~Name1=Петров П.П.~Sum1=~", def)));
    EXPECT_TRUE(InOrder(all, {"Фамилия", "Иванов И.И.", "Петров П.П."})) << Cp1251ToUtf8(all);
    EXPECT_EQ(std::string::npos, all.find("Сумма")) << Cp1251ToUtf8(all);
    EXPECT_EQ(std::string::npos, all.find("Итого")) << Cp1251ToUtf8(all);
    EXPECT_EQ(std::string::npos, all.find("0.00")) << Cp1251ToUtf8(all);
}

TEST(TableLayout, AnEmptyTablePrintsItsHeadsAndItsWord) {
    const struct {
        const char* section;
        const char* text;
        const char* word;
        const char* head;
    } cases[] = {
        {"208 _Table", "", "нет", "Фамилия"},
        {"208 _Table", "~", "нет", "Фамилия"},
        {"9 _Table1", "", "реестра нет", "Счет"},
        {"no such section", nullptr, "нет", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        const auto block = LayoutTable(c.text, ParseTableDefinition(kIni, c.section));
        const std::string all = Joined(Lines(block));
        EXPECT_TRUE(InOrder(all, {c.head, c.word})) << Cp1251ToUtf8(all);
        EXPECT_EQ(std::string::npos, all.find("Итого"));
        EXPECT_EQ(std::string::npos, all.find("\f"));
    }
}

// A cell's code prints as its option's name (a currency's code as its
// letters), and a key the table's section does not name goes under the head
// the shared captions give it; a code of no option stays as it is.
TEST(TableLayout, CodedCellsReadByTheirOptionsNamesAndKeysOfNoColumnByTheSharedCaptions) {
    const std::string ini = "[245 _Table]\r\n"
                            "tPP=3,№\r\n"
                            "tISO=6,Валюта\r\n"
                            "Rashod=12,Расходы\r\n"
                            "[options 245 _Table tISO]\r\n"
                            "@currency=\r\n"
                            "[options 245 _Table Rashod]\r\n"
                            "1=за счет плательщика\r\n"
                            "[options 245 SortType]\r\n"
                            "0=по ФИО\r\n"
                            "[captions]\r\n"
                            "KindBorr=Вид привлеченных средств\r\n";
    std::vector<sChoiceAnalytic> kept = CCurrencyDictionary::m_CurrencyDictionary;
    sChoiceAnalytic byn;
    byn.AnalyticType = 4, byn.AnalyticCode = 933;
    std::strcpy(byn.Measure, "BYN");
    CCurrencyDictionary::m_CurrencyDictionary = {byn};
    TableDefinition def = ParseTableDefinition(ini, "245 _Table");
    def.captions = orn::docview::ParseTableCaptions(ini);
    for (auto& [name, options] : orn::docview::ParseOptions(ini, "245"))
        if (name.rfind("_Table ", 0) == 0) def.options.emplace(name.substr(7), options);
    const std::string all =
        Joined(Lines(LayoutTable("tPP=1~tISO=933~Rashod=1~KindBorr=кредит~tPP=2~tISO=999~Rashod=7~", def)));
    CCurrencyDictionary::m_CurrencyDictionary = kept;
    EXPECT_TRUE(InOrder(all, {"| 1 ", "| BYN ", "| за счет", "| кредит", "| 2 ", "| 999 ", "| 7 "})) << all;
    EXPECT_NE(std::string::npos, all.find("| Вид")) << all;
    EXPECT_EQ(std::string::npos, all.find("KindBorr")) << all;
    EXPECT_EQ(std::string::npos, all.find("933")) << all;
    // A field's options are the form key's sections without a table.
    const auto options = orn::docview::ParseOptions(ini, "245");
    ASSERT_EQ(1u, options.count("SortType"));
    EXPECT_EQ("по ФИО", options.at("SortType").NameOf("0"));
    EXPECT_EQ("5", options.at("SortType").NameOf("5"));
    // Nothing chosen prints nothing.
    EXPECT_EQ("", options.at("SortType").NameOf("-1"));
}

TEST(TableLayout, ALongTableGoesOnToTheNextPageUnderItsHeadsAgain) {
    const TableDefinition def = ParseTableDefinition(kIni, "208 _Table");
    std::string text;
    for (int i = 1; i <= 30; ++i)
        text += "Npp1=" + std::to_string(i) + "~Name1=Сотрудник " + std::to_string(i) + "~Sum1=1~";
    const auto block = LayoutTable(text.c_str(), def);
    ASSERT_EQ(3u, block.heads.size());
    // 20 lines a page, the table begun on the page's sixth line.
    const auto lines = PlaceTable(block, 5, 20);
    int row = 5, pages = 1;
    std::vector<std::string> page;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "\f") {
            // The page before ends with the frame's bottom line, a new page begins with the heads.
            ASSERT_GT(i, 0u);
            EXPECT_EQ(block.heads.front(), lines[i - 1]) << "page " << pages;
            ASSERT_LT(i + 3, lines.size());
            EXPECT_EQ(block.heads, std::vector<std::string>(lines.begin() + i + 1, lines.begin() + i + 4));
            row = 0, ++pages;
            continue;
        }
        ++row;
        EXPECT_LE(row, 20) << "page " << pages;
    }
    EXPECT_EQ(3, pages);
    // Each row once, in order.
    const std::string all = Joined(lines);
    for (int i = 1; i <= 30; ++i) {
        const std::string name = "Сотрудник " + std::to_string(i) + " ";
        EXPECT_EQ(all.find(name), all.rfind(name)) << i;
    }
    EXPECT_TRUE(InOrder(all, {"Сотрудник 1 ", "Сотрудник 15 ", "Сотрудник 30 ", "Итого", "30.00"}));
    // Too little room for the heads and a row: the table begins on the next page.
    const auto late = PlaceTable(block, 18, 20);
    EXPECT_EQ("\f", late.front());
}

// A form's "<#code>" line through the document, the text and the RTF form.
class TableFormTest : public FeldrinTest {
protected:
    void SetUp() override {
        FeldrinTest::SetUp();
        inst.writeIni("forms\\forms.ini", "forms", "208", "gen208.txt");
        inst.writeFile("forms/gen208.txt", "ЗАРПЛАТНАЯ ВЕДОМОСТЬ N <001  >\r\n"
                                           "Список сотрудников:\r\n"
                                           "<#_Table>\r\n"
                                           "Руководитель ____\r\n");
        inst.writeFile("forms/tables.ini", kIni);
    }
    CDocShowArray* list(const std::string& table) {
        auto* l = new CDocShowArray;
        l->Add(sItemDocShow(0, "-01", "208"));
        l->Add("001", "17");
        l->Add("_Table", table.c_str());
        return l;
    }
};

TEST_F(TableFormTest, TheFormsTableLineBecomesTheTableAndGoesOnToTheNextPages) {
    std::string table;
    const int rows = TextRowsPerPage(nullptr) + 20;
    for (int i = 1; i <= rows; ++i)
        table += "Npp1=" + std::to_string(i) + "~Name1=Сотрудник " + std::to_string(i) + "~Sum1=10,5~";
    CShowDocument doc(nullptr, nullptr, list(table), 1, 0);
    std::string all;
    int breaks = 0;
    for (INT_PTR i = 0; i < doc.arrLines.GetSize(); ++i) {
        all += S(doc.arrLines[i]) + "\n";
        breaks += doc.arrLines[i] == "\f";
    }
    EXPECT_EQ(1, breaks);
    EXPECT_TRUE(InOrder(all, {"ЗАРПЛАТНАЯ ВЕДОМОСТЬ N 17", "Список сотрудников:", "Фамилия", "Сотрудник 1 ",
                              "\f\n", "Фамилия", ("Сотрудник " + std::to_string(rows) + " ").c_str(), "Итого",
                              "Руководитель"}))
        << Cp1251ToUtf8(all);
    // The print to a file: the page break and every row.
    const CString path = inst.path("print.txt");
    ASSERT_EQ(1, doc.Print(path, 2));
    std::string printed;
    ASSERT_TRUE(orn::docview::ReadWholeFile(path, printed));
    printed = Cp866ToCp1251(printed);
    EXPECT_NE(std::string::npos, printed.find("\f\r\n")) << Cp1251ToUtf8(printed.substr(0, 500));
    EXPECT_NE(std::string::npos, printed.find("Сотрудник " + std::to_string(rows) + " "));

    // The RTF form's fields hold the same table as one text.
    std::unique_ptr<CDocShowArray> rtf(list("Npp1=1~Name1=Иванов~Sum1=7~"));
    const orn::rtf::Fields fields = orn::docview::EngineFields(rtf.get());
    const auto f =
        std::find_if(fields.begin(), fields.end(), [](const auto& p) { return p.first == "#_Table"; });
    ASSERT_NE(fields.end(), f);
    EXPECT_TRUE(InOrder(S(f->second), {"Фамилия", "\r\n", "Иванов", "7", "Итого"}))
        << Cp1251ToUtf8(S(f->second));
}

// The RTF form of the fine report: its table placeholder becomes the rows of
// an RTF table, the head rows marked as header rows, and the print's pages
// each begin with them where the table goes on.
TEST_F(TableFormTest, TheRtfFormsTableRepeatsItsHeadRowsAtTheTopOfEachPrintedPage) {
    GetGlobalData()->FineReport = 1;
    inst.writeIni("forms\\forms.ini", "formsfine", "208", "gen208.rtf");
    inst.writeFile("forms/rtf/gen208.rtf",
                   "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset204 Courier New;}}"
                   "\\paperw11906\\paperh16838\\margl1134\\margr567\\margt567\\margb567\\f0\\fs18\r\n"
                   "ЗАРПЛАТНАЯ ВЕДОМОСТЬ N <001>\\par\r\n"
                   "Список сотрудников:\\par\r\n"
                   "<#_Table>\\par\r\n"
                   "Руководитель ____\\par\r\n}\r\n");
    auto save = [&](const std::string& table) {
        std::string path = S(inst.path("out/saved.rtf"));
        std::remove(path.c_str());
        PrePrintListExpInFile(list(table), nullptr, 1, path.data(), 0, 0);
        return inst.dir().read("out/saved.rtf");
    };
    const TableDefinition def = ParseTableDefinition(kIni, "208 _Table");

    // A table of two printed pages, some of its rows of two lines.
    std::string table;
    for (int i = 1; i <= 70; ++i)
        table += "Npp1=" + std::to_string(i) + "~Name1=Сотрудник " + std::to_string(i) +
                 (i % 10 == 0 ? " Константинопольский-Задунайский" : "") + "~Sum1=1~";
    const auto block = LayoutTable(table.c_str(), def);
    const std::string rtf = save(table);
    ASSERT_EQ(0u, rtf.rfind("{\\rtf", 0)) << Cp1251ToUtf8(rtf.substr(0, 300));
    // Each row of the table a row of RTF, the head rows and only they header rows.
    size_t rows = 0, marked = 0;
    for (size_t at = rtf.find("\\trowd"); at != std::string::npos; at = rtf.find("\\trowd", at + 1), ++rows) {
        const std::string row = rtf.substr(at, rtf.find("\\row\r\n", at) - at);
        const bool header = row.find("\\trhdr") != std::string::npos;
        EXPECT_EQ(rows < block.heads.size(), header) << Cp1251ToUtf8(row);
        marked += header;
    }
    size_t lines = block.heads.size() + block.tail.size();
    for (const auto& r : block.rows)
        lines += r.size();
    EXPECT_EQ(lines, rows);
    EXPECT_EQ(3u, marked);
    // The printed pages: the second begins with the heads, and every row is printed once, in order.
    const auto pages = orn::rtf::PrintPages(rtf);
    ASSERT_EQ(2u, pages.size());
    ASSERT_GT(pages[1].size(), block.heads.size());
    EXPECT_EQ(block.heads, std::vector<std::string>(pages[1].begin(), pages[1].begin() + 3));
    std::string printed;
    for (const auto& page : pages)
        printed += Joined(page);
    for (int i = 1; i <= 70; ++i) {
        const std::string name = "Сотрудник " + std::to_string(i) + " ";
        EXPECT_EQ(printed.find(name), printed.rfind(name)) << i;
        EXPECT_NE(std::string::npos, printed.find(name)) << i;
    }
    EXPECT_TRUE(InOrder(printed, {"ЗАРПЛАТНАЯ ВЕДОМОСТЬ N 17", "Фамилия", "Сотрудник 1 ", "Фамилия",
                                  "Сотрудник 70 ", "Итого", "70.00", "Руководитель"}))
        << Cp1251ToUtf8(printed);

    // A short table reads as before: its lines between the form's lines, on one page.
    const std::string shortTable = "Npp1=1~Name1=Иванов~Sum1=7~";
    const std::string one = save(shortTable);
    EXPECT_EQ("ЗАРПЛАТНАЯ ВЕДОМОСТЬ N 17\r\nСписок сотрудников:\r\n" +
                  orn::docview::TableText(LayoutTable(shortTable.c_str(), def)) + "\r\nРуководитель ____\r\n",
              orn::rtf::PlainText(one))
        << Cp1251ToUtf8(one);
    EXPECT_EQ(1u, orn::rtf::PrintPages(one).size());
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
