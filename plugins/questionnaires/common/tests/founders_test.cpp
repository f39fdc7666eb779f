/*
 * Exercises a table of founders kept as one string of key=value~ pairs. ReadTable turns the string
 * into rows or refuses it with a message, WriteTable makes the string again, and
 * CheckFundSharesTotal and CheckFundMainJob judge the rows together once they are read. Two shared
 * row beginnings supply the common keys, so a test adds the keys that matter to it. The check of
 * shares and work builds its rows in memory, without the parser.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "plugins/questionnaires/common/founders.h"

using namespace quest;

namespace {

const TableParam kFund{"_TableFund", "Учредители"};

// Both texts stop before the row is complete: a row ends with its PercentFund value, so a test
// must append the remaining keys up to that one.
const char* const kLegal =
    "TypeFund=0~TypeFiz=-1~LegalNameFund=ООО~NameFund=Вега~FirstFund=~SecondFund=~"
    "PatronymicFund=~IndexFund=~AreaFund=~RegionFund=~TypeLocalityFund=-1~LocalityFund=~"
    "TypeStreetFund=-1~StreetFund=~HouseFund=~HousingFund=~TypeFlatFund=0~FlatFund=~"
    "CountryFund=112~AddressFund=г. Минск~UNNFund=190000020~TypeDocFund=-1~SeriesFund=~"
    "IssuedFund=~DateGiveFund=~PersonalFund=~";
const char* const kPerson =
    "TypeFund=1~TypeFiz=0~LegalNameFund=~NameFund=~FirstFund=Иванов~SecondFund=Иван~"
    "PatronymicFund=~IndexFund=~AreaFund=~RegionFund=~TypeLocalityFund=-1~LocalityFund=~"
    "TypeStreetFund=-1~StreetFund=~HouseFund=~HousingFund=~TypeFlatFund=0~FlatFund=~"
    "CountryFund=112~AddressFund=~UNNFund=~TypeDocFund=1~SeriesFund=MP1234567~"
    "IssuedFund=РУВД~DateGiveFund=10.05.2015~PersonalFund=~";

} // namespace

// A legal person and a natural person read back as written, their print
// keys made from the row.
TEST(Founders, RowsRoundTripWithTheirPrintTexts) {
    // Rows follow each other with no separator: PercentFund closes the first and the next TypeFund
    // opens the second. The legal person's PspFund repeats UNNFund, while the natural person's
    // joins SeriesFund, IssuedFund and DateGiveFund.
    const std::string text =
        std::string(kLegal) +
        "PspFund=190000020~FundPrint=ООО \"Вега\"; г. Минск; "
        "190000020~ResidentFund=резидент~WorkPlaceFund=-1~"
        "WorkPlaceOtherFund=~WorkPlacePrint=~PercentFund=60.0000~" +
        kPerson +
        "PspFund=MP1234567 выдан РУВД 10.05.2015~FundPrint=Иванов Иван; MP1234567 выдан РУВД 10.05.2015~"
        "ResidentFund=резидент~WorkPlaceFund=0~WorkPlaceOtherFund=~WorkPlacePrint=данное "
        "предприятие~PercentFund=40.0000~";
    Rows<sFundRow> rows;
    CString error;
    ASSERT_TRUE(ReadTable(FundSpec(), rows, text.c_str(), kFund, error)) << error.GetString();
    ASSERT_EQ(2u, rows.size());
    CString back;
    ASSERT_TRUE(WriteTable(FundSpec(), rows, back));
    // The comparison is exact, so key order, empty values and the four decimals of PercentFund are
    // all part of the format.
    EXPECT_EQ(text, back.GetString());
    EXPECT_TRUE(CheckFundSharesTotal(rows, error));
    EXPECT_TRUE(CheckFundMainJob(rows, kFund, error));
}

// A name already in single quotes is left as it is, whereas the bare Вега of the round trip gains
// double quotes.
TEST(Founders, PrintNameQuotesALegalNameOnce) {
    sFundRow r;
    r.TypeFund = 0;
    std::strcpy(r.LegalNameFund, "ООО");
    std::strcpy(r.NameFund, "'Вега'");
    EXPECT_EQ(CString("ООО 'Вега'"), FundPrintName(r));
    r.NameFund[0] = 0;
    // With no name the quotes are dropped too, but the space after the legal form stays.
    EXPECT_EQ(CString("ООО "), FundPrintName(r));
    // The row still holds ООО in LegalNameFund, so this also shows that TypeFund alone selects
    // which names are printed.
    r.TypeFund = 1;
    std::strcpy(r.FirstFund, "Иванов");
    std::strcpy(r.SecondFund, "Иван");
    std::strcpy(r.PatronymicFund, "Иванович");
    EXPECT_EQ(CString("Иванов Иван Иванович"), FundPrintName(r));
}

// What the reader refuses, and the message that names it.
TEST(Founders, TheReaderRefusesWhatTheFounderLacks) {
    const std::string person(kPerson);
    // Each text is wrong in one place, and `named` is the part of the message that must point to
    // it. A repeated key and a row without its closing PercentFund both count as a malformed
    // string.
    const struct {
        std::string text;
        const char* named;
    } cases[] = {
        {"TypeFund=~", "Тип учредителя"},
        {"TypeFund=3~", "Тип учредителя"},
        {"TypeFund=0~TypeFund=1~", "неверную форматную строку"},
        {"TypeFund=0~LegalNameFund=ООО~NameFund=~", "(NameFund)"},
        {"TypeFund=1~TypeFiz=0~FirstFund=~", "(FirstFund)"},
        {person + "ResidentFund=да~", "Резидент/нерезидент"},
        {person + "ResidentFund=резидент~WorkPlaceFund=~", "Основное место работы"},
        {person + "ResidentFund=резидент~WorkPlaceFund=1~WorkPlaceOtherFund=~",
         "Наименование иного предприятия"},
        {person + "ResidentFund=резидент~WorkPlaceFund=0~PercentFund=~", "Доля в уставном фонде"},
        {person + "ResidentFund=резидент~WorkPlaceFund=0~", "неверную форматную строку"}, // a row left open
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Rows<sFundRow> rows;
        CString error;
        EXPECT_FALSE(ReadTable(FundSpec(), rows, c.text.c_str(), kFund, error));
        EXPECT_NE(-1, error.Find(c.named)) << error.GetString();
    }
    // A head chosen from the key persons needs no names of his own.
    Rows<sFundRow> rows;
    CString error;
    // TypeFiz=1 makes the difference: with TypeFiz=0 an empty FirstFund is refused above. Keys
    // left out altogether, such as NameFund, do not stop the reading either.
    EXPECT_TRUE(ReadTable(FundSpec(), rows,
                          "TypeFund=1~TypeFiz=1~FirstFund=~SecondFund=~TypeDocFund=1~SeriesFund=~IssuedFund=~"
                          "ResidentFund=резидент~WorkPlaceFund=0~PercentFund=100~",
                          kFund, error))
        << error.GetString();
}

TEST(Founders, SharesMake100AndEachPersonHasHisWork) {
    auto row = [](int type, double share, int work) {
        auto r = std::make_unique<sFundRow>();
        r->TypeFund = type;
        r->PercentFund = share;
        r->WorkPlaceFund = work;
        return r;
    };
    Rows<sFundRow> rows;
    CString message;
    EXPECT_TRUE(CheckFundSharesTotal(rows, message)) << "an empty table";
    rows.push_back(row(0, 60, -1));
    // The total of 100.0000001 must pass, so the check allows for rounding; 60 + 39 = 99 below
    // must not.
    rows.push_back(row(1, 40.0000001, 0));
    EXPECT_TRUE(CheckFundSharesTotal(rows, message));
    rows[1]->PercentFund = 39;
    EXPECT_FALSE(CheckFundSharesTotal(rows, message));
    EXPECT_EQ(CString("Сумма долей в уставном фонде должна составлять 100%."), message);
    // The shares still make 99 here: the two checks are independent, and the legal person's
    // WorkPlaceFund of -1 is accepted.
    EXPECT_TRUE(CheckFundMainJob(rows, kFund, message));
    rows[1]->WorkPlaceFund = 1; // another enterprise, not named
    EXPECT_FALSE(CheckFundMainJob(rows, kFund, message));
    EXPECT_NE(-1, message.Find("основное место работы для всех учредителей-физических лиц"));
}
