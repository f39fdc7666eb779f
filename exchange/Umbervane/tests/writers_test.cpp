// The writers behind the agent's exports: turnover rows, their order and
// line layout, the counter file, the statement model and the query type
// list of the agent's settings.
#include <algorithm>
#include <random>

#include "docview/docshowarray.h"
#include "export_world.h"
#include "exports.h"
#include "statement.h"
#include "turnovers.h"

namespace umbervane_test {
namespace {

// Checks the steps of the turnover export one at a time, then the statement model on its own.
// Answer lines become items, BuildTurnovers makes rows of them, SortTurnovers orders the rows and
// TurnoverLine lays one out as text. The counter file and the query type list are checked through
// files in the test installation, where what one step writes is what the next one reads. The
// model's tests feed CStatement by hand, except for the loading test, which needs the database.
CDocShowArray Items(const Lines& lines) {
    CDocShowArray items;
    items.SetSize(0);
    for (const std::string& line : lines) {
        // The first '=' parts name and value, so a value may hold more of them. A line without one
        // would become both name and value, since npos + 1 is 0.
        const size_t eq = line.find('=');
        items.Add(sItemDocShow(0, line.substr(0, eq).c_str(), line.substr(eq + 1).c_str()));
    }
    return items;
}

// The base sets the passport's date to 10.03.2026, which the counter file test expects on its
// first read.
class Turnovers : public ExportWorld {};

TEST_F(Turnovers, RowsOfBothLayouts) {
    TurnoverRows rows;
    // The second Num replaces the first and keeps its last six digits, 234567. In the purpose the
    // line break is dropped and the backslash becomes a slash. The name is cut to 250 characters
    // with its prefix: 13 for the prefix and 237 of the 300 x.
    ASSERT_EQ(1, BuildTurnovers(Items({"Num=1", "DocDate=10.03.2026", "Num=1234567", "Opr=1",
                                       "Nazn=строка\r\nвторая\\третья", "Db=100.50", "Credit=0",
                                       "KorName=" + std::string(300, 'x')}),
                                rows, IBAN("BY71DEMO30120012345678900933")));
    ASSERT_EQ(1u, rows.size());
    const CString line = TurnoverLine(*rows[0]);
    EXPECT_NE(-1, line.Find("|234567| 1|бенефициара :" + CString('x', 237) + "|строка" + "вторая/третья"));
    // Amounts are set to the right in 18 characters, and a zero credit is left blank instead of
    // being printed as 0.00.
    EXPECT_NE(-1, line.Find("|            100.50|                  |BYN|933|"));
    EXPECT_EQ("|\r\n", line.Right(3));
    // The fields in order of kind: date 10, two empty ones, IBAN 28, two amounts, two currency
    // codes, number 6, operation 2, name and purpose padded to 250. With 12 bars and the line end
    // this makes 602.
    EXPECT_EQ(10 + 0 + 0 + 28 + 18 * 2 + 3 * 2 + 6 + 2 + 250 * 2 + 12 + 2, line.GetLength());

    // Per currency: the code from digits or from ISO letters; letters and
    // digits mixed end the statement.
    struct Case {
        const char* i2;
        int result;
        long code;
    } cases[] = {{"840", 1, 840}, {"USD", 1, 840}, {"US1", 0, 0}};
    // A malformed code such as US1 is reported by the result 0, while QQQ below, well formed but
    // unknown, throws a CString. A caller has to deal with both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.i2);
        TurnoverRows own;
        const int result = BuildTurnovers(Items({"I1=" + std::string(c.i2), "DocDate=10.03.2026", "Num=5",
                                                 "I2=" + std::string(c.i2), "CreQ=50.00", "Cre=160.00"}),
                                          own, IBAN());
        EXPECT_EQ(c.result, result);
        if (c.result) {
            ASSERT_EQ(1u, own.size());
            EXPECT_EQ(c.code, own[0]->currencyCode);
            // The credit row gets the payer's prefix even though the answer has no KorName.
            EXPECT_EQ(0, std::string(own[0]->corrName).find("плательщика :"));
        }
    }
    TurnoverRows unknown;
    EXPECT_THROW(BuildTurnovers(Items({"I1=QQQ", "DocDate=10.03.2026", "I2=QQQ"}), unknown, IBAN()), CString);
}

TEST_F(Turnovers, SortGivesDebitsThenCreditsByAmountPerCurrencyInOrderOfAppearance) {
    struct Spec {
        long currency;
        double debit, credit;
    };
    // The two debits of 10 and the two credits of 70 in currency 840 show that rows with equal
    // amounts are all kept.
    const Spec specs[] = {{840, 0, 70}, {933, 5, 0}, {840, 30, 0}, {933, 0, 12}, {840, 10, 0},
                          {840, 0, 20}, {933, 0, 3}, {840, 0, 70}, {933, 8, 0},  {840, 10, 0}};
    TurnoverRows rows;
    for (const Spec& s : specs) {
        rows.push_back(std::make_unique<sTurnoverRow>());
        rows.back()->currencyCode = s.currency;
        // The amount and its national counterpart are set alike, so the expected order does not
        // depend on which of them is compared.
        rows.back()->debit = rows.back()->debitNat = s.debit;
        rows.back()->credit = rows.back()->creditNat = s.credit;
    }
    // Any order of the same rows gives the same result within each currency.
    std::mt19937 random(42);
    // The first round sorts the rows as listed; the later ones start from the shuffle at the end
    // of the round before.
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        SortTurnovers(rows);
        std::vector<std::string> got;
        for (const auto& r : rows)
            got.push_back(std::to_string(r->currencyCode) + ":" + std::to_string(int(r->debit.ToDouble())) +
                          "/" + std::to_string(int(r->credit.ToDouble())));
        // After a shuffle either currency may appear first, so the expected list is put together
        // from the group that leads the result.
        const long first = rows[0]->currencyCode;
        const std::vector<std::string> usd = {"840:10/0", "840:10/0", "840:30/0",
                                              "840:0/20", "840:0/70", "840:0/70"};
        const std::vector<std::string> byn = {"933:5/0", "933:8/0", "933:0/3", "933:0/12"};
        std::vector<std::string> expected = first == 840 ? usd : byn;
        const auto& second = first == 840 ? byn : usd;
        expected.insert(expected.end(), second.begin(), second.end());
        EXPECT_EQ(expected, got);
        std::shuffle(rows.begin(), rows.end(), random);
    }
}

TEST_F(Turnovers, FileNameAndCounterFile) {
    EXPECT_EQ(CString("BY71DEMO30120012345678900933_100326.v2"),
              MakeTurnoverFileName(IBAN("BY71DEMO30120012345678900933"), Date(10, 3, 2026)));
    // A zero date leaves the date part empty but keeps the underscore.
    EXPECT_EQ(CString("BY71DEMO30120012345678900933_.v2"),
              MakeTurnoverFileName(IBAN("BY71DEMO30120012345678900933"), Date(0L)));

    // A first run creates the file; the operational date and 1 are taken.
    Date date(0L);
    int counter = 0;
    {
        CExportCounterFile file;
        ASSERT_EQ(1, file.Read(date, counter));
        EXPECT_EQ(Date(10, 3, 2026), date);
        EXPECT_EQ(1, counter);
        file.Write(Date(10, 3, 2026), 42);
    }
    EXPECT_EQ("[NumImport]\r\nLastDateImport=10.03.2026\r\nLastNumImport=42", File("Umbervane.ini"));
    // A setting of the user's: his alone, even where an older program made it open to others.
    const std::string ini = inst.dir().native("Umbervane.ini");
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
              std::filesystem::status(ini).permissions());
    // Opens the file to others on purpose, so that the next Write has to take that right away
    // again.
    std::filesystem::permissions(ini,
                                 std::filesystem::perms::owner_all | std::filesystem::perms::others_read);
    // A later read keeps a counter of the same day; a shorter text leaves no tail.
    {
        CExportCounterFile file;
        ASSERT_EQ(1, file.Read(date, counter));
        EXPECT_EQ(42, counter);
        file.Write(date, 7);
    }
    // The 7 is followed by a space where the second digit of 42 stood, so the old digit cannot be
    // read as part of the number.
    EXPECT_EQ(0u, File("Umbervane.ini").find("[NumImport]\r\nLastDateImport=10.03.2026\r\nLastNumImport=7 "));
    EXPECT_EQ(std::filesystem::perms::none,
              std::filesystem::status(ini).permissions() & std::filesystem::perms::others_all);
    // A date older than the operational date starts again at 1.
    Bank("ОАО \"Демобанк\"", Date(11, 3, 2026));
    // The file holds 10.03.2026 and 7, and counter still holds 42 from the last read. Read must
    // replace both variables with the new day and 1.
    CExportCounterFile file;
    ASSERT_EQ(1, file.Read(date, counter));
    EXPECT_EQ(Date(11, 3, 2026), date);
    EXPECT_EQ(1, counter);
}

TEST_F(Turnovers, QueryTypesOfTheAgentsSettings) {
    struct Case {
        const char* types; // null: no key
        const char* enable;
        int for4, for7, for9;
    } cases[] = {
        {nullptr, "1", -1, -1, -1}, {"7,9", "1", 0, 1, 1},     {"7,9", "0", 0, 0, 0},
        {"", "1", 0, 0, 0},         {"7,9", nullptr, 0, 0, 0},
    };
    // A missing QTypes key gives -1 with Enable=1, which a caller can tell from the 0 of an empty
    // list. With the key present, Enable=0 or no Enable gives 0 even for a listed type. The file
    // is rewritten for each case, so an answer remembered from an earlier one would fail.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types ? c.types : "(none)");
        std::string ini = "[Txt]\r\n";
        if (c.types) ini += std::string("QTypes=") + c.types + "\r\n";
        if (c.enable) ini += std::string("Enable=") + c.enable + "\r\n";
        inst.writeFile("Kaldrin.ini", ini);
        EXPECT_EQ(c.for4, IsTypeInTxtQTypes(4));
        EXPECT_EQ(c.for7, IsTypeInTxtQTypes(7));
        EXPECT_EQ(c.for9, IsTypeInTxtQTypes(9));
    }
}

// The statement model without the database: the answer as output parameters.
CStatement Statement(long type, const Lines& answers) {
    CStatement s;
    // The type must be set before BuildStatements, as it decides how the lines are cut: key 0 for
    // type 3, currency codes for type 5.
    s.SetQueryType(type);
    for (const std::string& line : answers) {
        const size_t eq = line.find('=');
        s.AddOutputParam(line.substr(0, eq).c_str(), line.substr(eq + 1).c_str());
    }
    s.BuildStatements();
    return s;
}

TEST(StatementModel, LinesAreCutByTheKeysOfTheType) {
    // This test has no ExportWorld behind it, so it sets the national currency itself.
    GetGlobalData()->NatCurrency = 933;
    const Lines day = {"UNN=1",        "DateIn=09.03.2026", "DebIn=0", "DocDate=10.03.2026", "Num=1",
                       "Db=3.00",      "DB=3.00",           "CR=0",    "DateOut=10.03.2026", "DebOut=3.00",
                       "MyBankMFO=795"};
    CStatement s = Statement(3, day);
    ASSERT_EQ(std::vector<long>{0}, s.GetKeys());
    CCurrencyStatement section = s.GetCurrencyStatement(0);
    // I1, I3 and I4 are not among the answer lines of type 3; the model has to fill them in.
    for (const char* field : {"I1", "DebIn", "DateIn", "DB", "CR", "I3", "DateOut", "DebOut", "I4"})
        EXPECT_FALSE(section.GetField(field).IsEmpty()) << field;
    EXPECT_EQ(1u, section.GetDebitLines().size());
    EXPECT_EQ(CString("1"), s.GetParam("UNN"));
    // Without its closing "MyBankMFO" the last line is lost.
    CStatement cut = Statement(3, Lines(day.begin(), day.end() - 1));
    EXPECT_TRUE(cut.GetCurrencyStatement(0).GetField("DebOut").IsEmpty());
    // The loss stops at the last line: DB stands earlier in the answer and is kept.
    EXPECT_FALSE(cut.GetCurrencyStatement(0).GetField("DB").IsEmpty());

    CStatement currency = Statement(5, {"OpLastDate=09.03.2026", "I1=840", "DocDate=10.03.2026", "I2=840",
                                        "Cre=5.00", "I3=840", "MyBankMFO=795"});
    // The key comes from the currency in the answer, and the Cre amount makes the document a
    // credit line.
    ASSERT_EQ(std::vector<long>{840}, currency.GetKeys());
    EXPECT_EQ(1u, currency.GetCurrencyStatement(840).GetCreditLines().size());
    EXPECT_TRUE(currency.GetCurrencyStatement(840).GetDebitLines().empty());
}

class StatementLoad : public ExportWorld {};

// Query 7 is stored but its type 6 is no statement; query 8 was never stored. The two failures
// have exception types of their own, so a caller can tell them apart.
TEST_F(StatementLoad, OnlyStatementQueriesLoad) {
    Query(7, 6, 1, {}, {"A=1"});
    CStatement s;
    EXPECT_THROW(s.Load(7), CStatement::not_statement);
    EXPECT_THROW(s.Load(8), CStatement::unselected_input_param);
}

} // namespace
} // namespace umbervane_test
