// The demo bank's day statement printed as the journal prints it, with the
// program's forms: whole in the text print and in the fine (RTF) report, its
// opening balance, each document, the turnovers and the closing balance.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

#include "demobank/answers.h"
#include "demobank/ledger.h"
#include "docview/docshowarray.h"
#include "platform/win/codepage.h"
#include "platform/win/file.h"
#include "pluginlib/classloader.h"
#include "pluginlib/interfaces.h"
#include "statement_fixture.h"
#include "testing/tempdir.h"
#include "testing/rtftext.h"

namespace ct {
namespace {

// Books one outgoing order in a ledger, takes the day's statement and turns it into the item list
// the statement printer is given. The same list is printed twice by the printer class loaded by
// name, first as text and then as RTF. Each print is read back and searched for the expected
// values in the order of the form. The kind of print is chosen by the global FineReport, so it has
// to be set before each print and is put back to 0 when the test ends.
class DemoDayStatement : public StatementWindow {
protected:
    void TearDown() override {
        GetGlobalData()->FineReport = 0;
        StatementWindow::TearDown();
    }
};

TEST_F(DemoDayStatement, PrintsWholeInTheTextPrintAndInTheFineReport) {
    auto& inst = session.installation();
    inst.installForms();
    test::TempDir books("orn-demoday");
    const std::string iban = "BY71DEMO30120012345678900933";
    const long today = demobank::Today();
    demobank::Ledger ledger(books.native(), {{iban, 933, 2500000}}, today - 3);
    demobank::Entry e;
    e.day = today;
    e.iban = iban;
    e.amountMinor = -150000;
    e.number = "12";
    e.korAcc = "BY95MARV30120000000000000001";
    e.korName = "ООО ПОЛУЧАТЕЛЬ";
    e.purpose = "оплата по счету 5";
    ASSERT_TRUE(ledger.Book(e));
    const auto day = ledger.Statement(iban, today, today);
    ASSERT_EQ(1u, day.size());
    ASSERT_EQ(2u, day[0].entries.size()); // the order and the day's made-up credit
    const std::string items = demobank::StatementItems(day, false, today, today);

    std::snprintf(GetPassport()->BankName, sizeof GetPassport()->BankName, "%s", "ОАО \"Демобанк\"");
    const std::string date = demobank::DayText(today);
    const demobank::Entry& credit = day[0].entries[1];
    // What each print must show, money as the forms write it.
    auto money = [](long long minor) {
        // The sign is dropped, so a debit of -150000 is expected as 1,500.00.
        std::string text = demobank::MinorText(minor < 0 ? -minor : minor);
        // Commas go in from the dot leftwards while more than three digits remain: 1234567.89
        // becomes 1234,567.89, then 1,234,567.89, and 500.00 stays as it is. The text must have a
        // dot.
        for (size_t at = text.find('.'); at > 3; at -= 3)
            text.insert(at - 3, ",");
        return text;
    };
    // The order matters: each value is searched for from where the one before it was found.
    const std::vector<std::string> shown = {
        money(day[0].openingMinor), "12",           "1,500.00",         "ООО ПОЛУЧАТЕЛЬ",
        "оплата по счету 5",        money(credit.amountMinor), credit.korName, money(day[0].debitsMinor),
        money(day[0].creditsMinor), money(day[0].closingMinor)};
    for (int fine : {0, 1}) {
        SCOPED_TRACE(fine ? "the fine report" : "the text print");
        GetGlobalData()->FineReport = fine;
        // Both passes write to this one file; deleting it first keeps the second from reading the
        // first one's print.
        const std::string file = inst.path("ornpltdoc.txt").GetString();
        ::DeleteFile(file.c_str());
        // The list the journal gives the statement printer: the form, the request's and the answer's items.
        auto* list = new CDocShowArray;
        list->Add(sItemDocShow(-1, "-01", "3"));
        for (auto [code, value] : {std::pair<const char*, std::string>{"Name", "ООО \"Демо\""},
                                   {"UNN", "190000020"},
                                   {"_Bank", "ОАО \"Демобанк\""},
                                   {"MFO", "795"},
                                   {"Date", date},
                                   {"Acc", iban}})
            list->Add(CString(code), CString(value.c_str()));
        // Every item must end in '^', since the next one is looked for just after it. From
        // "A=1^B=2^" come A with 1, then B with 2; only the first '=' divides, so a value may hold
        // others.
        for (size_t at = 0; at < items.size();) {
            const size_t end = items.find('^', at), eq = items.find('=', at);
            list->Add(CString(items.substr(at, eq - at).c_str()), CString(items.substr(eq + 1, end - eq - 1).c_str()));
            at = end + 1;
        }
        CClassLoader loader;
        ASSERT_EQ(1, loader.LoadClass("CVpskPrint", "Castrelle.dll"));
        auto* print = loader.Get<CIQueryPrint>();
        ASSERT_NE(nullptr, print);
        CLIENT_SQUERY::sQuery q;
        q.QueryType = 3;
        std::string path = file;
        ASSERT_EQ(1, print->PrintQuery(&q, list, nullptr, 1, path.data(), 1, 0, &sql, "Vpsk"));
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string text = fine ? test::RtfText(bytes.str()) : bytes.str();
        if (fine) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // test of the prefix.
            EXPECT_EQ(0u, bytes.str().rfind("{\\rtf", 0)) << Cp1251ToUtf8(bytes.str().substr(0, 200));
        }
        size_t at = 0;
        for (const std::string& v : shown) {
            // A value that is not found leaves the position alone, so the ones after it are still
            // checked and one gap gives one failure.
            const size_t found = text.find(v, at);
            EXPECT_NE(std::string::npos, found) << Cp1251ToUtf8(v) << " after " << at << "\n" << Cp1251ToUtf8(text);
            if (found != std::string::npos) at = found;
        }
        EXPECT_TRUE(ui.messages().empty());
    }
}

} // namespace
} // namespace ct
