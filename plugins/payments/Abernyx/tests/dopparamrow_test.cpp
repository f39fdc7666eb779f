// The further deal passports: rows, their equality and their table text.
#include <gtest/gtest.h>

#include "plugins/payments/common/dopparamrow.h"

namespace {

// A day of 0 leaves DatePP as the constructor made it, which gives a row without a date. Other
// days fall in February 2017, so Row(3, ...) is dated 03.02.2017. State is not set here; a test
// that needs a deleted row changes it afterwards.
sDopParamRow Row(int day, const char* n1, const char* n2, const char* n3, double sum) {
    sDopParamRow r;
    if (day) r.DatePP = Date(static_cast<unsigned char>(day), 2, 2017);
    r.NumPP1 = n1, r.NumPP2 = n2, r.NumPP3 = n3;
    r.SumPP = sum;
    return r;
}

// The date format and separator are static settings of Date, shared by the whole process. They are
// fixed here because the expected texts spell dates as 01.02.2017, and put back afterwards so that
// tests run later see what they had before.
class DopParamRows : public ::testing::Test {
protected:
    void SetUp() override {
        savedFormat = Date::GetFormat();
        savedSeparator = Date::GetSeparator();
        Date::SetFormat(DATE_DDMMYYYY);
        Date::SetSeparator('.');
    }
    void TearDown() override {
        Date::SetFormat(savedFormat);
        Date::SetSeparator(savedSeparator);
    }
    sDateFormat savedFormat{};
    char savedSeparator = '.';
};

TEST_F(DopParamRows, ANewRowIsEmptyAndACopyTakesEveryField) {
    sDopParamRow fresh;
    EXPECT_EQ(0, fresh.DatePP.ToLong());
    EXPECT_EQ(0, fresh.DatePP.TimeToLong());
    EXPECT_EQ("", fresh.NumPP1 + fresh.NumPP2 + fresh.NumPP3);
    EXPECT_TRUE(fresh.SumPP == 0.0);
    EXPECT_EQ(sDopParamRow::Shown, fresh.State);

    sDopParamRow row = Row(1, "123", "45", "N3", 100.5);
    row.State = sDopParamRow::Deleted;
    const sDopParamRow copy(row);
    EXPECT_TRUE(copy == row);
    // Equality leaves State out, so the comparison above would pass even if the copy had lost it;
    // hence the check of its own.
    EXPECT_EQ(sDopParamRow::Deleted, copy.State);
}

TEST_F(DopParamRows, EqualOnlyWhenDateNumbersAndSumAtTwoDecimalsAgree) {
    const sDopParamRow base = Row(1, "123", "45", "N3", 100.0);
    struct Case {
        const char* what;
        sDopParamRow other;
        bool equal;
    };
    sDopParamRow timed = base;
    // The day stays 01.02.2017 and only the time part changes, so this case shows that the time
    // counts in equality.
    timed.DatePP.ResetTime(300);
    sDopParamRow deleted = base;
    deleted.State = sDopParamRow::Deleted;
    const Case cases[] = {
        {"the same", base, true},
        {"deleted, otherwise the same", deleted, true},
        {"a third of a cent more", Row(1, "123", "45", "N3", 100.003), true},
        {"a cent more", Row(1, "123", "45", "N3", 100.01), false},
        {"another day", Row(2, "123", "45", "N3", 100.0), false},
        {"another time of day", timed, false},
        {"first number", Row(1, "124", "45", "N3", 100.0), false},
        {"second number, trailing blank", Row(1, "123", "45 ", "N3", 100.0), false},
        {"new-format number case", Row(1, "123", "45", "n3", 100.0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sums are compared as rounded to cents: 100.003 becomes 100.00 and equals the base,
        // 100.01 does not. Both orders are tried because equality must be symmetric.
        EXPECT_EQ(c.equal, base == c.other);
        EXPECT_EQ(c.equal, c.other == base);
    }
}

TEST_F(DopParamRows, TheTableTextKeepsTheShownRowsAndReadsBack) {
    sDopParamRow gone = Row(3, "9", "9", "", 1);
    gone.State = sDopParamRow::Deleted;
    // The deleted row stands between two shown ones, so the writer must skip it and go on; rows[2]
    // therefore comes back as back[1].
    const std::vector<sDopParamRow> rows = {Row(1, "123", "45", "", 100), gone, Row(0, "", "", "НОВ-1", 1234567.5)};
    CString text, error;
    ASSERT_TRUE(dopparam::WriteTable(rows, text, error));
    EXPECT_EQ("DatePP=01.02.2017~NumPP1=123~NumPP2=45~NumPP3=~SumPP=100.00~"
              "DatePP=~NumPP1=~NumPP2=~NumPP3=НОВ-1~SumPP=1,234,567.50~",
              std::string(text.GetString()));
    // The second entry has neither a date nor the first two numbers, so only " N /" is left of it
    // after the "; " separator. NumPP3 and the sum do not appear in this list.
    EXPECT_EQ("01.02.2017 N 123/45;  N /", std::string(dopparam::ReadableList(rows).GetString()));

    std::vector<sDopParamRow> back;
    ASSERT_TRUE(dopparam::ReadTable(text, back, error)) << error.GetString();
    ASSERT_EQ(2u, back.size());
    EXPECT_TRUE(back[0] == rows[0]);
    EXPECT_TRUE(back[1] == rows[2]);

    // Line breaks a text editor put in are dropped; unknown keys are passed over.
    ASSERT_TRUE(dopparam::ReadTable("DatePP=28/02/2016~\r\nX=1~NumPP1=7~Num\nPP2=8~SumPP=1.5~", back, error));
    ASSERT_EQ(1u, back.size());
    sDopParamRow leap = Row(0, "7", "8", "", 1.5);
    // Row makes dates in 2017 only, so the year 2016 is set by hand. The text spelled this date
    // with slashes, and it reads the same although the separator set is a dot.
    leap.DatePP = Date(28, 2, 2016);
    EXPECT_TRUE(back[0] == leap);
}

TEST_F(DopParamRows, ATildeInANumberIsNotWritten) {
    CString text = "kept", error;
    EXPECT_FALSE(dopparam::WriteTable({Row(1, "12~3", "4", "", 1)}, text, error));
    // A tilde ends each field of the table text, so one inside a number would cut the value short
    // on reading. The refusal leaves the caller's text as it was.
    EXPECT_EQ("kept", std::string(text.GetString()));
    EXPECT_NE(-1, error.Find("~"));
}

TEST_F(DopParamRows, ATextThatDoesNotReadLeavesNoRows) {
    struct Case {
        const char* text;
        bool ok;
        size_t rows;
        const char* error; // part of the message
    };
    // SumPP closes a row: text that stops before it reads without error but yields no row. The
    // sixth case has a good row before the bad one, and even that row is not kept.
    const Case cases[] = {
        {"", true, 0, ""},
        {"DatePP=01.02.2017~NumPP1=1~", true, 0, ""}, // a row not finished by its sum
        {"DatePP=31.02.2017~NumPP1=1~SumPP=1~", false, 0, "формат даты"},
        {"DatePP=1.2.2017~SumPP=1~", false, 0, "формат даты"},
        {"DatePP=01.02.17~SumPP=1~", false, 0, "формат даты"},
        {"DatePP=01.02.2017~SumPP=1~DatePP=01.13.2017~SumPP=1~", false, 0, "формат даты"},
        {"DatePP=01.02.2017~SumPP=сто~", false, 0, "формат суммы в списке дат и номеров паспорта сделки (_Table): сто"},
        {"DatePP=01.02.2017~SumPP=~", false, 0, "формат суммы"},
        {"DatePP=01.02.2017~SumPP=1", false, 0, "формат списка"},
        {"DatePP=01.02.2017~junk~SumPP=1~", false, 0, "формат списка"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting with three rows shows that ReadTable empties the vector itself, on success as
        // well as on failure.
        std::vector<sDopParamRow> rows(3);
        CString error;
        EXPECT_EQ(c.ok, dopparam::ReadTable(c.text, rows, error));
        EXPECT_EQ(c.rows, rows.size());
        EXPECT_NE(-1, error.Find(c.error)) << error.GetString();
    }
}

} // namespace
