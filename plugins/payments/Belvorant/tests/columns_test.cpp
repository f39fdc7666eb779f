// The register's column tables and column descriptions without a window:
// which columns and groups a query type has, the cell texts of the
// pseudo-parameters and fallbacks, the dates written as six digits, the
// order of two queries, and the period selection kept in the profile.
#include <gtest/gtest.h>

#include <functional>

#include "core/carbonel/date.h"
#include "platform/win/profile.h"
#include "reestr.h"
#include "testing/installation.h"

namespace {

using CLIENT_SQUERY::sQuery;

// The query exists only in memory and its state stays at the default, which the filter cases below
// rely on when they expect state 17 to match.
sQuery Query(long type, std::vector<std::pair<const char*, const char*>> params) {
    sQuery q;
    q.QueryType = type;
    for (auto& [name, value] : params)
        q.AddParam(sInputParam(0, 0, name, value));
    return q;
}

CString Text(long kind, long type, const char* param, const sQuery& q) {
    // The ordinary edition is always used, and the table pointer is not checked, so kind and type
    // must form a pair that has a table.
    for (const sReestrColDesc& e : *ReestrColumnTable(kind, false, type))
        if (!e.IsGroup && e.Param == param) {
            std::unique_ptr<CReestrColumnBase> column;
            // The class number from the description picks the column type, so a test sees the same
            // text rules as the table asks for.
            if (e.ColClass == 1)
                column = std::make_unique<CCollumnDateType>();
            else
                column = std::make_unique<CCollumnStringType>();
            column->Init(e, nullptr);
            return column->GetText(&q);
        }
    // ADD_FAILURE records the error but does not leave the function, hence the empty return value.
    ADD_FAILURE() << "no column " << param;
    return "";
}

TEST(ReestrTables, EachTypeHasItsColumnsAndGroupsInItsKindsSet) {
    struct Case {
        int kind;
        bool bank;
        long type;
        size_t columns;
        std::vector<std::pair<int, int>> groups; // position, span
    };
    // The column counts leave out the group entries. For type 9 the table holds 11 entries: 10
    // columns and one group at position 4 with span 4.
    const Case cases[] = {
        {0, false, 9, 10, {{4, 4}}},
        {0, false, 18, 10, {{5, 3}, {8, 2}}},
        {1, false, 53, 13, {{8, 4}}},
        {2, false, 54, 12, {}},
        {3, false, 25, 5, {}},
        {4, false, 52, 7, {}},
        {0, true, 62, 9, {{4, 3}, {7, 2}}},
        {0, false, 62, 10, {{5, 3}, {8, 2}}},
        {0, false, 49, 9, {{4, 3}, {7, 2}}},
        {0, false, 63, 10, {{5, 3}, {8, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto* table = ReestrColumnTable(c.kind, c.bank, c.type);
        // ASSERT stops the test here, since the loop below dereferences the pointer.
        ASSERT_NE(nullptr, table);
        size_t columns = 0;
        std::vector<std::pair<int, int>> groups;
        // Both branches of the conditional must have the same type; push_back returns void, so the
        // increment is cast to void.
        for (const sReestrColDesc& e : *table)
            e.IsGroup ? groups.push_back({e.Position, e.Span}) : void(++columns);
        EXPECT_EQ(c.columns, columns);
        EXPECT_EQ(c.groups, groups);
    }
    // A type outside its kind's set has no table; kind 0 offers nine types, or
    // five for bank edition 9.
    EXPECT_EQ(nullptr, ReestrColumnTable(3, false, 9));
    // The extra parentheses keep the macro from splitting the list at its commas. Types 53 and 54
    // are in the main set but are not offered here.
    EXPECT_EQ((std::vector<long>{9, 17, 18, 20, 29, 48, 49, 62, 63}), ReestrKindTypes(0, false));
    EXPECT_EQ((std::vector<long>{9, 29, 48, 49, 62}), ReestrKindTypes(0, true));
    // The bank edition's 62 shows the rouble names and no account column.
    const sQuery q62 =
        Query(62, {{"Bank2", "Банк"}, {"MFO2", "153001"}, {"KorName", "Кто"}, {"004", "5.00"}});
    // Text looks in the ordinary table, so these lines check the fallbacks of k62: the query has
    // no "Receiver", "KredBankBIC" or "005", and the cells show "KorName", "MFO2" and "004"
    // instead.
    EXPECT_EQ(CString("Кто"), Text(0, 62, "Receiver", q62));
    EXPECT_EQ(CString("153001"), Text(0, 62, "KredBankBIC", q62));
    EXPECT_EQ(CString("5.00"), Text(0, 62, "005", q62));
}

TEST(ReestrColumns, CellTextsOfParametersAndPseudoParameters) {
    const sQuery pp = Query(
        9,
        {{"NaznText", "За "}, {"NaznText1", "товар "}, {"NaznText2", "по счету"}, {"Acc", "3012123456789"}});
    EXPECT_EQ(CString("За товар по счету"), Text(0, 9, "NaznText", pp));
    const sQuery other = Query(42, {{"NaznText", "За "}, {"NaznText1", "товар"}});
    // Built by hand, because the table of type 42 has no purpose column. For this type only the
    // first part is shown, while type 9 above joins all three.
    CCollumnStringType purpose;
    purpose.Init(sReestrColDesc(0, 1, "NaznText", "", 0, 0, 0), nullptr);
    EXPECT_EQ(CString("За "), purpose.GetText(&other));
    // A query without a national account shows its "Acc" in the account column.
    EXPECT_EQ(CString("3012123456789"), Text(0, 17, "@@Acc", Query(17, {{"Acc", "3012123456789"}})));
    // "KredBankBIC" tries "BankCode" for every type.
    EXPECT_EQ(CString("DEUTDEFF"), Text(0, 18, "KredBankBIC", Query(18, {{"BankCode", "DEUTDEFF"}})));
    // Deal passports: the registration date before the first "/"; the country
    // code stays as typed when it is no code.
    EXPECT_EQ(CString("15.03.2017"), Text(1, 53, "@@DateRegPS", Query(53, {{"PSPNum", "170315/0001/1234"}})));
    // Without a "/" the whole number is taken, and five digits are not read as a date.
    EXPECT_EQ(CString("12345"), Text(1, 53, "@@DateRegPS", Query(53, {{"PSPNum", "12345"}})));
    // A number whose first part is no date shows as typed, in either column.
    EXPECT_EQ(CString("171315"), Text(1, 53, "@@DateRegPS", Query(53, {{"PSPNum", "171315/0001/1234"}})));
    // Read as year, month and day, 171315 would have month 13. ShortDateToText throws for this
    // text, as the next test shows, but the cell must still give the typed text.
    EXPECT_EQ(CString("171315"), Text(1, 53, "VneshDate", Query(53, {{"VneshDate", "171315"}})));
    EXPECT_EQ(CString("abc"), Text(1, 53, "@@ContrCtry", Query(53, {{"ContrCtry", "abc"}})));
    EXPECT_EQ(CString("0"), Text(1, 53, "@@ContrCtry", Query(53, {{"ContrCtry", "0"}})));
}

TEST(ReestrColumns, SixDigitDatesAreReadWithTheirCentury) {
    struct Case {
        const char* text;
        const char* shown;
    };
    // The six digits are year, month, day: 170315 is 15.03.2017. The two 29 February cases need
    // the right century, as 2000 was a leap year and 1900 was not. Text of any other form comes
    // back unchanged.
    const Case cases[] = {{"170315", "15.03.2017"}, {"280229", "29.02.2028"}, {"000229", "29.02.2000"},
                          {"17.03.15", "17.03.15"}, {"1703", "1703"},         {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.shown), ShortDateToText(c.text)) << c.text;
    // Two-digit years reach fifty years ahead of today and no further.
    const long last = Date().GetYear() + 50;
    CString latest, next, latestShown, nextShown;
    latest.Format("%02ld1231", last % 100);
    next.Format("%02ld1231", (last + 1) % 100);
    latestShown.Format("31.12.%ld", last);
    nextShown.Format("31.12.%ld", last + 1 - 100);
    EXPECT_EQ(latestShown, ShortDateToText(latest));
    EXPECT_EQ(nextShown, ShortDateToText(next));
    // Six digits that form no date throw, unlike the shorter texts above, so callers have to catch
    // DateError.
    EXPECT_THROW(ShortDateToText("171315"), DateError);
}

TEST(ReestrColumns, StringsSortByBytesAndBadDatesAsTheEmptyDate) {
    CCollumnStringType text;
    text.Init(sReestrColDesc(0, 1, "Name", "", 0, 0, 0), nullptr);
    const sQuery latin = Query(9, {{"Name", "Zeta"}}), cyr = Query(9, {{"Name", "Альфа"}}),
                 small = Query(9, {{"Name", "альфа"}});
    // The bytes must be compared as unsigned: Latin letters lie below Cyrillic ones, and a capital
    // "А" below a small "а". With signed bytes Cyrillic would come first.
    EXPECT_EQ(-1, text.Compare(&latin, &cyr));
    EXPECT_EQ(-1, text.Compare(&cyr, &small));
    EXPECT_EQ(0, text.Compare(&cyr, &cyr));
    CCollumnDateType date;
    date.Init(sReestrColDesc(1, 1, "Day", "", 1, 0, 0), nullptr);
    const sQuery bad1 = Query(9, {{"Day", "никогда"}}), bad2 = Query(9, {{"Day", "31.02.2026"}}),
                 good = Query(9, {{"Day", "01.01.2020"}});
    // A word and a day that does not exist both count as the empty date, so they are equal to each
    // other and sort before a real date.
    EXPECT_EQ(0, date.Compare(&bad1, &bad2));
    EXPECT_EQ(-1, date.Compare(&bad1, &good));
    EXPECT_EQ(1, date.Compare(&good, &bad2));
}

TEST(ReestrPeriodSel, TheLastSelectionIsKeptOnlyWhenTheSettingsSaySo) {
    test::Installation inst;
    const CString section = ReestrProfileSection();
    sPeriodSel sel;
    sel.Mode = 1;
    sel.States = {6, 37};
    sel.QueryType = 18;
    sel.SavePeriodSelToRegistry();
    // "StoreLastParam" is not yet set, so the first save must leave no state list behind.
    EXPECT_EQ(CString(""), orn::profile::GetString(section, "StatusList", ""));

    orn::profile::WriteInt(section, "StoreLastParam", 1);
    sel.SavePeriodSelToRegistry();
    EXPECT_EQ(CString("6,37"), orn::profile::GetString(section, "StatusList", ""));
    // An empty piece is dropped, while one that is no number becomes 0, so "6,,37,x" is read as 6,
    // 37, 0.
    orn::profile::WriteString(section, "StatusList", "6,,37,x");
    orn::profile::WriteString(section, "DateFrom", "31.02.2026");
    sPeriodSel read;
    // Taken before the profile is read, to compare with afterwards.
    const Date start = read.From;
    read.InitPeriodSelFromRegistry();
    EXPECT_EQ((std::vector<long>{6, 37, 0}), read.States);
    // Type and mode still come from the save above, since only the state list and the start date
    // were overwritten.
    EXPECT_EQ(18, read.QueryType);
    EXPECT_EQ(1, read.Mode);
    EXPECT_EQ(start, read.From); // a day that does not exist keeps the start
}

} // namespace

namespace {

TEST(ReestrFilters, PaymentOrdersPassByPurposeStateNumberAmountAndCurrency) {
    // The purpose is searched without regard to case in the first two parts joined together: "ПО
    // ДОГОВОРУ" spans their border, while "сверх" stands only in the third part and is not found.
    const sQuery pp = Query(9, {{"NaznText", "Оплата по "},
                                {"NaznText1", "договору"},
                                {"NaznText2", "сверх"},
                                {"DatePlt", "05.12.2026"},
                                {"N_plt", "12"},
                                {"004", "150.00"},
                                {"KorName", "ООО Альфа"}});
    // The order has no number, amount, name or date, and filters on these are expected to let it
    // through. Purpose, state and currency can still reject it.
    const sQuery order = Query(18, {{"026", "840"}});
    struct Case {
        const char* what;
        std::function<void(sReestrFilter&)> set;
        int pp, order;
    };
    const Case cases[] = {
        {"cleared", [](sReestrFilter&) {}, 1, 1},
        {"purpose across both parts", [](sReestrFilter& f) { f.Purpose = "ПО ДОГОВОРУ"; }, 1, 0},
        {"purpose not in its third part", [](sReestrFilter& f) { f.Purpose = "сверх"; }, 0, 0},
        {"another state", [](sReestrFilter& f) { f.State = 16; }, 0, 0},
        {"their state", [](sReestrFilter& f) { f.State = 17; }, 1, 1},
        {"number", [](sReestrFilter& f) { f.DocNum = 12; }, 1, 1},
        {"other number", [](sReestrFilter& f) { f.DocNum = 13; }, 0, 1},
        {"amount from above", [](sReestrFilter& f) { f.AmountFrom = 150.01; }, 0, 1},
        {"amount to at it", [](sReestrFilter& f) { f.AmountTo = 150; }, 1, 1},
        {"client name", [](sReestrFilter& f) { f.ClientName = "альфа"; }, 1, 1},
        {"dates around",
         [](sReestrFilter& f) {
             // The casts select the constructor taking day, month and year. 6 December is one day
             // after the payment's date, so the payment is rejected.
             f.DateFrom = Date(static_cast<unsigned char>(6), static_cast<unsigned char>(12), 2026L);
         },
         0, 1},
        {"currency", [](sReestrFilter& f) { f.DocCurr = 978; }, 1, 0},
        {"the order's currency", [](sReestrFilter& f) { f.DocCurr = 840; }, 1, 1},
    };
    for (const Case& c : cases) {
        // A new filter for each case keeps the settings from adding up.
        sReestrFilter f;
        c.set(f);
        EXPECT_EQ(c.pp, f.MatchPayment(pp)) << c.what;
        EXPECT_EQ(c.order, f.MatchPayment(order)) << c.what;
    }
    // An order date that is no date passes everything after the state.
    sReestrFilter f;
    // Number 99 would reject a payment with a readable date, so the match below shows that the
    // check ends at the bad date.
    f.DocNum = 99;
    EXPECT_EQ(1, f.MatchPayment(Query(9, {{"DatePlt", "вчера"}})));
    f.Clear();
    EXPECT_EQ(0, f.DocNum);
    // The unset value differs by field: 0 for the document number, -1 for the country.
    EXPECT_EQ(-1, f.Country);
}

TEST(ReestrFilters, DealPassportApplicationsMatchEitherNumberOfTheirPair) {
    sReestrPSFilter f;
    f.PSOrContract = "456";
    EXPECT_EQ(1, f.MatchPSVO(Query(54, {{"PSPNumPr", "123, 456"}})));
    f.PSOrContract = "123";
    EXPECT_EQ(1, f.MatchPSVO(Query(54, {{"PSPNumPr", "123, 456"}})));
    // The blank before the comma matters: "123 ,456" is not matched by "123", whereas the blank
    // after the comma above does no harm to "456".
    EXPECT_EQ(0, f.MatchPSVO(Query(54, {{"PSPNumPr", "123 ,456"}})));
    // The filter is reused, so the earlier number must be cleared first. A contract number of "0"
    // then counts as not set, and "A-1" passes.
    f.Clear();
    f.ContrNum = "0";
    EXPECT_EQ(1, f.MatchPS(Query(53, {{"VneshNum", "A-1"}})));
}

} // namespace
