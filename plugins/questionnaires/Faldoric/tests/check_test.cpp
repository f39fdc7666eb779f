// The campaign's rules without a window: the amount limits' text, the last
// valid day and the limits shown on the first page.
#include <gtest/gtest.h>

#include "../campaign.h"
#include "../check.h"
#include "core/tevrand/textexchange.h"
#include "platform/win/codepage.h"

namespace {

TEST(FaldoricCampaign, TheAmountRuleListsEveryLimitSetWhenOneIsBroken) {
    const struct {
        double amount, min, max, divisor;
        const char* fault;
    } cases[] = {
        {15000, 10000, 50000, 1000, ""},
        {15500, 10000, 50000, 1000,
         "Сумма должна быть кратна 1,000 бел. руб., не менее 10,000 бел. руб. и не более 50,000 бел. руб."},
        {9000, 10000, 0, 0, "Сумма должна быть не менее 10,000 бел. руб. "},
        {60000, 0, 50000, 0, "Сумма должна быть не более 50,000 бел. руб."},
        {50000, 10000, 50000, 0, ""},
        {1700.75, 0, 0, 500, "Сумма должна быть кратна 500 бел. руб., "},
        {1500.75, 0, 0, 500.9, ""}, // whole roubles are compared
        {1000.5, 0, 0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CString(c.fault),
                  faldoric::AmountLimitsFault(Money(c.amount), Money(c.min), Money(c.max), c.divisor))
            << c.amount;
}

TEST(FaldoricCampaign, TheLastValidDayIsStillValid) {
    Date today;
    today.ResetZeroTime();
    EXPECT_FALSE(faldoric::CampaignExpired(today));
    EXPECT_FALSE(faldoric::CampaignExpired(Date(today.ToLong() + 1)));
    EXPECT_TRUE(faldoric::CampaignExpired(Date(today.ToLong() - 1)));
    EXPECT_TRUE(faldoric::CampaignExpired(Date(0L))) << "a campaign without its day has expired";
}

TEST(FaldoricCampaign, MissingTermsKeepTheirValues) {
    CTextExchange text;
    text.AddField("MaxAmount", "50000.75");
    text.AddField("ValidTill", "31.12.2026");
    faldoric::Campaign c;
    c.minAmount = 5;
    faldoric::ReadCampaign(text, c);
    EXPECT_EQ(0, c.minAmount.CompareFromStr(5));
    EXPECT_EQ(0, c.maxAmount.CompareFromStr(50000.75));
    EXPECT_EQ(0, c.divisor);
    EXPECT_EQ(CString("31.12.2026"), faldoric::ValidTillText(c.validTill));
    // The first page shows the limits in whole roubles.
    EXPECT_EQ(CString("50,000 бел. руб."), faldoric::LimitText(c.maxAmount));
    EXPECT_EQ(CString("не определена"), faldoric::LimitText(Money(0.004)));
}

} // namespace
