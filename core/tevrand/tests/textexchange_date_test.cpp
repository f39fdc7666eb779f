/*
 * Checks that a date survives the trip through a text field, both when added and when replaced,
 * and that unreadable text is refused.
 */
#include <gtest/gtest.h>

#include "core/carbonel/date.h"
#include "textexchange.h"

TEST(TextExchangeDate, WrittenAndReadInLayout46) {
    DateLayoutScope layout(DATE_DDMMYYYY, '.', ':');
    Date d;
    d.Reset(5, 3, 2024, 14, 7, 9);
    CTextExchange te;
    te.AddField("When", d);
    // The length 19 is ten characters of date, one blank and eight of time.
    EXPECT_STREQ("When\r\n19\r\n05.03.2024 14:07:09\r\n", te);

    Date back(1L);
    ASSERT_EQ(0, te.GetNeedField("When", back));
    EXPECT_TRUE(back == d);

    Date later = d;
    later += 1;
    te.AddField("Tail", "t");
    te.ReplaceField("When", later);
    ASSERT_EQ(0, te.GetNeedField("When", back));
    EXPECT_TRUE(back == later);

    // A value that is no date leaves the date as it was.
    CTextExchange bad;
    bad.AddField("When", "31.02.2024 xx");
    Date kept = d;
    EXPECT_EQ(-1, bad.GetNeedField("When", kept));
    EXPECT_TRUE(kept == d);
}
