// The demo bank's statements through the statement model and the Statements
// XML: its day statement of a rouble account and of a currency account keep
// every currency's balances, turnovers and documents.
#include <algorithm>

#include "demobank/answers.h"
#include "demobank/ledger.h"
#include "export_world.h"
#include "exports.h"
#include "statement.h"
#include "testing/tempdir.h"

namespace umbervane_test {
namespace {

// Books one debit for a rouble account and one for the dollar part of a two-currency account, then
// carries the bank's own statement figures through the whole chain. The ledger's parts become
// answer lines, Query stores them in the database, CStatement loads and cuts them, and
// ExportStatementsXml writes the files that are read back. The ledger's parts stay at hand as the
// expected values, so the XML is checked against its source and not against a fixture. The queries
// must be stored before the model or the export runs.
class DemoStatements : public ExportWorld {};

// The answer lines of a statement text ("name=value^...").
Lines AnswerLines(const std::string& items) {
    Lines lines;
    // The last piece has no '^' after it: end is npos, substr takes the rest, and at moves to the
    // size to end the loop. A closing '^' adds no empty line, but two in a row do.
    for (size_t at = 0; at < items.size();) {
        const size_t end = items.find('^', at);
        lines.push_back(items.substr(at, end - at));
        at = end == std::string::npos ? items.size() : end + 1;
    }
    return lines;
}

// The text of the first element of the name from the position on ("?" when none).
std::string Element(const std::string& xml, const std::string& name, size_t from = 0) {
    const std::string open = "<" + name + ">";
    const size_t at = xml.find(open, from), empty = xml.find("<" + name + "/>", from);
    // npos is the largest size_t, so this holds when the empty form comes first or stands alone.
    // With neither form present both are npos and the next test gives "?". A from of npos, for a
    // block that was not found, also ends in "?".
    if (empty < at) return "";
    if (at == std::string::npos) return "?";
    const size_t end = xml.find("</" + name + ">", at);
    return xml.substr(at + open.size(), end - at - open.size());
}

TEST_F(DemoStatements, EveryCurrencyKeepsItsBalancesTurnoversAndDocuments) {
    test::TempDir books("orn-demostatement");
    const std::string rouble = "BY71DEMO30120012345678900933", multi = "BY26DEMO30120000876543210001";
    // Read once, so that the ledger, the queries and the expected dates share one day even if the
    // test runs over midnight.
    const long today = demobank::Today();
    demobank::Ledger ledger(books.native(), {{rouble, 933, 2500000}, {multi, 840, 500000}, {multi, 978, 300000}},
                            today - 3);
    // A negative amount is a debit in minor units: -150000 is 1500.00 roubles and -10025 is 100.25
    // dollars. The 978 part gets no booking, which gives the case of a section without debits.
    for (auto [iban, currency, amount] : {std::tuple{rouble, 933L, -150000LL}, {multi, 840L, -10025LL}}) {
        demobank::Entry e;
        e.day = today;
        e.iban = iban;
        e.currency = currency;
        e.amountMinor = amount;
        e.number = "12";
        e.korAcc = "BY95MARV30120000000000000001";
        e.korName = "ООО ПОЛУЧАТЕЛЬ";
        e.purpose = "оплата";
        ASSERT_TRUE(ledger.Book(e));
    }
    const auto day = ledger.Statement(rouble, today, today), currencies = ledger.Statement(multi, today, today);
    ASSERT_EQ(1u, day.size());
    ASSERT_EQ(2u, currencies.size());
    Query(201, 3, 12, {{"Date", demobank::DayText(today)}, {"Acc", rouble}},
          AnswerLines("Time=" + demobank::DayText(today) + " 10:00:00^" +
                      demobank::StatementItems(day, false, today, today)));
    Query(202, 5, 12, {{"Date", demobank::DayText(today)}, {"Acc", multi}},
          AnswerLines("Time=" + demobank::DayText(today) + " 10:00:00^" +
                      demobank::StatementItems(currencies, true, today, today)));

    struct Case {
        long id, type;
        std::vector<long> keys;
    } cases[] = {{201, 3, {0}}, {202, 5, {840, 978}}};
    // Type 3 puts its whole statement under the key 0, while type 5 has one key for each currency
    // code.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CStatement s;
        ASSERT_EQ(1, s.Load(c.id));
        ASSERT_EQ(1, s.BuildStatements());
        EXPECT_EQ(c.keys, s.GetKeys());
    }

    Bank("ОАО СЛАВИЯ", Date(10, 3, 2026)); // bank 17 exports the Statements layout
    CDWordArray ids;
    ids.Add(201);
    ids.Add(202);
    inst.writeFile("out/.keep", "");
    ASSERT_EQ(1, ExportStatementsXml(inst.path("out"), &ids))
        << (ui.messages().empty() ? "" : Cp1251ToUtf8(ui.messages()[0].text.GetString()));
    std::vector<std::string> sections;
    // A directory is listed in no fixed order, so the outer loop over the names puts the rouble
    // section first, as expected[] needs. The .keep file matches neither name.
    for (const char* name : {"_201.xml", "_202.xml"})
        for (const auto& entry : std::filesystem::directory_iterator(inst.dir().native("out")))
            if (entry.path().filename().string().find(name) != std::string::npos) {
                const std::string xml = ReadBytes(entry.path().string());
                // The closing bracket in the search text keeps the root's longer name from
                // matching. Cutting before "</Statement>" stops Element from finding a value in
                // the next currency's section.
                for (size_t at = xml.find("<Statement>"); at != std::string::npos;
                     at = xml.find("<Statement>", at + 1))
                    sections.push_back(xml.substr(at, xml.find("</Statement>", at) - at));
            }
    ASSERT_EQ(3u, sections.size());
    const std::string date = demobank::DayText(today);
    struct Expected {
        // Refers into day and currencies, which must stay alive and unchanged while the table is
        // used.
        const demobank::StatementPart& part;
        const char* code;
        long rate; // roubles for a hundred units
        size_t debits, credits;
    } expected[] = {{day[0], "933", 100, 1, 1}, {currencies[0], "840", 320, 1, 1}, {currencies[1], "978", 350, 0, 1}};
    for (size_t i = 0; i < 3; ++i) {
        const Expected& e = expected[i];
        const std::string& xml = sections[i];
        SCOPED_TRACE(e.code);
        const bool currency = i > 0;
        // Whole minor units with the fraction cut off: 10025 at the rate 320 is 3208000 / 100 =
        // 32080, or 320.80 roubles. The rouble rate of 100 leaves an amount as it is.
        auto national = [&](long long minor) { return demobank::MinorText(minor * e.rate / 100); };
        EXPECT_EQ(e.code, Element(xml, "CurrCode"));
        EXPECT_EQ(date, Element(xml, "DatePrevious"));
        EXPECT_EQ(date, Element(xml, "DateClosing"));
        // The rouble section must have this element but leave it empty; a missing one would give
        // "?" and fail.
        EXPECT_EQ(currency ? demobank::MinorText(e.part.openingMinor) : "", Element(xml, "OpeningBalance"));
        EXPECT_EQ(national(e.part.openingMinor), Element(xml, "OpeningBalanceNat"));
        EXPECT_EQ(currency ? demobank::MinorText(e.part.closingMinor) : "", Element(xml, "ClosingBalance"));
        EXPECT_EQ(national(e.part.closingMinor), Element(xml, "ClosingBalanceNat"));
        // Both blocks use the name DocumentsNet, so the search has to start at the right block.
        // From the section's start it would find the first of them for both checks.
        const size_t debits = xml.find("<DebetDocuments>"), credits = xml.find("<CreditDocuments>");
        EXPECT_EQ(std::to_string(e.debits), Element(xml, "DocumentsNet", debits));
        EXPECT_EQ(std::to_string(e.credits), Element(xml, "DocumentsNet", credits));
        EXPECT_EQ(national(e.part.debitsMinor), Element(xml, "DebetTurnoverNat", debits));
        EXPECT_EQ(national(e.part.creditsMinor), Element(xml, "CreditTurnoverNat", credits));
        if (currency) {
            EXPECT_EQ(demobank::MinorText(e.part.debitsMinor), Element(xml, "Turnover", debits));
        }
        // Just the debits were booked here with the number 12; the credits counted above come from
        // the ledger itself.
        if (e.debits) {
            EXPECT_EQ("12", Element(xml, "DocumentNumber", debits));
        }
    }
}

} // namespace
} // namespace umbervane_test
