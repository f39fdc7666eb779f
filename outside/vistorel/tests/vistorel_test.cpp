// The last parameter check reads each value by the kind its query type gives it.
#include <gtest/gtest.h>

#include "core/carbonel/iban.h"
#include "outside/vistorel/vistorel.h"
#include "squery.h"
#include "testing/scripted_ui.h"

namespace {

// The account formats, as the host sets them after logon.
struct Formats : IBAN {
    using IBAN::SetupFormats;
};

constexpr const char* kAccount = "BY71DEMO30120012345678900933";

CLIENT_SQUERY::sQuery QueryOf(long type, const char* name, const char* value) {
    CLIENT_SQUERY::sQuery q;
    q.QueryType = type;
    q.InputParams.emplace_back(0, 0, name, CString(value));
    return q;
}

TEST(Vistorel, ReadsTheValuesOfEachQueryTypeByTheirKind) {
    Formats::SetupFormats({sIBANFormat("BY", "ZZ00 AAAA 0000 AAAA AAAA AAAA AAAA",
                                       "XXkk bbbb aaaa aaaa aaaa aaaa aaaa", "XXXX XXXX XXXX XXXX XXXX XXXX XXXX")});
    struct Case {
        long type;
        const char* name;
        const char* value;
        long result;
    };
    const Case cases[] = {
        // The currency payment order.
        {18, "005", "100.50", 1},
        {18, "005", "сто", 0},
        {18, "Date", "28.02.2017", 1},
        {18, "Date", "31.02.2017", 0},
        {18, "Acc", kAccount, 1},
        {18, "Acc", "BY00XXXX", 0},
        {18, "Course", "2.5", 1},
        {18, "Course", "2,5", 0},
        {18, "PSPDate", "150617", 1},
        {18, "PSPDate", "310217", 0},
        {18, "PCC", "-1", 1},
        {18, "026", "USD", 0},
        {18, "NCode", "01234", 1},
        {18, "KorAcc", "ACC-123", 1}, // not a parameter of its own there
        // The conversion payment order.
        {62, "004", "1000.00", 1},
        {62, "AmConv", "x", 0},
        {62, "KursDate", "01.13.2020", 0},
        {62, "Course", "1e3", 0},
        {62, "CurrConv", "978", 1},
        {62, "VO", "2A", 0},
        {62, "KorAcc", "GB29NWBK60161331926819", 1}, // a foreign account is text
        {62, "PassDate", "01.02.2010", 1},
        // The SWIFT transfers.
        {48, "DateVal", "05.03.2021", 1},
        {48, "DateVal", "31.02.2021", 0},
        {49, "PassDate", "32.01.2020", 0},
        {48, "Course", "abc", 0},
        {49, "KPP", "77010100", 1},
        {48, "Acc", kAccount, 1},
        {48, "AccRec", "GB29NWBK60161331926819", 1}, // a foreign account is text
        // The payment order keeps its own set, and an empty value is left alone.
        {9, "KorAcc", "ACC-123", 0},
        {9, "005", "сто", 1},
        {62, "004", "", 1},
    };
    for (const Case& c : cases) {
        test::ScriptedUi ui;
        if (c.result == 0) ui.answer(IDOK);
        CLIENT_SQUERY::sQuery q = QueryOf(c.type, c.name, c.value);
        EXPECT_EQ(c.result, Vistorel(&q, nullptr, nullptr)) << c.type << " " << c.name << " " << c.value;
        ASSERT_EQ(c.result == 0 ? 1u : 0u, ui.messages().size()) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(UINT(MB_ICONERROR), ui.messages()[0].icon());
            EXPECT_NE(-1, ui.messages()[0].text.Find(c.name));
        }
    }
    Formats::SetupFormats({});
}

} // namespace
