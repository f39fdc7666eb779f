// The journal's packed row gives back the query record it was made of.
#include <gtest/gtest.h>

#include <string>

#include "../journalrow.h"

using CLIENT_SQUERY::sQuery;

namespace {

// Packs a filled record into a row, reads the row directly, unpacks it over a used record and
// packs that again. Fields of the same kind get different values (2, -179 and 28 in Err, three
// separate dates), so a field dropped or swapped with its neighbour fails a comparison.
TEST(JournalRow, GivesBackEveryFieldOfTheRecord) {
    sQuery q;
    q.ID = 4711;
    q.QueryType = 9;
    q.Account = Account(3012, 123456, 7);
    q.Err.ErrorType = 2, q.Err.Error = -179, q.Err.Status = 28;
    q.Err.ErrorText = "Нет подписи";
    q.DateCreate = Date(1, 2, 2026), q.DateSend = Date(2, 2, 2026), q.DateAnswer = Date(3, 2, 2026);
    q.Officer = 5, q.SignState = 3, q.Curr = 933;
    std::snprintf(q.AnswerText, sizeof q.AnswerText, "%s", "Принят банком");
    q.IBAN.Set("BY71DEMO30120012345678900933");
    const std::string longValue(700, 'z'); // stored in three rows, kept as one value
    // The length is given because without it the text would end at the zero byte, leaving "a" and
    // losing the "b".
    const CString withZero("a\0b", 3);
    // NumParam jumps from 1 to 4 and one QueryID is 0, so the row has to carry both numbers and
    // cannot rebuild them from the position or from q.ID.
    q.InputParams = {sInputParam(4711, 0, "Summa", "10.50"), sInputParam(4711, 1, "Nazn", longValue.c_str()),
                     sInputParam(0, 4, "Empty", ""), sInputParam(4711, 5, "Bytes", withZero)};
    const sJournalRow row(q, "Платежное поручение");

    EXPECT_EQ(4u, row.ParamCount());
    EXPECT_STREQ("Nazn", row.ParamName(1));
    EXPECT_EQ(longValue, std::string(row.ParamValue(1)));
    EXPECT_EQ(std::string("a\0b", 3), std::string(row.ParamValue(3)));
    EXPECT_STREQ("Принят банком", row.AnswerText());

    sQuery back;
    back.AddParam(sInputParam(1, 1, "Stale", "x")); // whatever the record held goes
    row.ToQuery(back);
    EXPECT_EQ(q.ID, back.ID);
    EXPECT_EQ(q.QueryType, back.QueryType);
    EXPECT_STREQ("Платежное поручение", back.TypeName);
    EXPECT_TRUE(q.Account == back.Account);
    EXPECT_EQ(q.Err.ErrorType, back.Err.ErrorType);
    EXPECT_EQ(q.Err.Error, back.Err.Error);
    EXPECT_EQ(q.Err.Status, back.Err.Status);
    EXPECT_EQ(q.Err.ErrorText, back.Err.ErrorText);
    EXPECT_TRUE(q.DateCreate == back.DateCreate);
    EXPECT_TRUE(q.DateSend == back.DateSend);
    EXPECT_TRUE(q.DateAnswer == back.DateAnswer);
    EXPECT_EQ(q.Officer, back.Officer);
    EXPECT_EQ(q.SignState, back.SignState);
    EXPECT_EQ(q.Curr, back.Curr);
    EXPECT_STREQ(q.AnswerText, back.AnswerText);
    EXPECT_EQ(0, q.IBAN.CompareAlpha(back.IBAN));
    // Stops the test on a mismatch, since the loop indexes both lists by q's size; a kept "Stale"
    // parameter would make five here.
    ASSERT_EQ(q.InputParams.size(), back.InputParams.size());
    for (size_t i = 0; i < q.InputParams.size(); ++i) {
        EXPECT_EQ(q.InputParams[i].QueryID, back.InputParams[i].QueryID) << i;
        EXPECT_EQ(q.InputParams[i].NumParam, back.InputParams[i].NumParam) << i;
        EXPECT_STREQ(q.InputParams[i].Name, back.InputParams[i].Name) << i;
        EXPECT_EQ(q.InputParams[i].Value, back.InputParams[i].Value) << i;
    }

    // Packed again from a changed record, the row holds the change only.
    back.Err.Status = 17;
    back.InputParams.pop_back();
    // "Bytes" was the last parameter and is gone, so three of the four remain and "Summa" is still
    // at index 0.
    const sJournalRow changed(back, back.TypeName);
    EXPECT_EQ(17, changed.Status);
    EXPECT_EQ(3u, changed.ParamCount());
    EXPECT_EQ("10.50", std::string(changed.ParamValue(0)));
}

} // namespace
