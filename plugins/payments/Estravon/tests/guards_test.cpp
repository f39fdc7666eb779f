// The register guards of a payment request: deletion and state changes by
// bank, upgrade version and the register's state; the ten-day rule on the
// test clock; and a deletion taking the request out of its register's list,
// count and links together, or not at all when the database fails midway.
#include <ctime>
#include <string>

#include "../check.h"
#include "platform/win/clock.h"
#include "reqlist.h"
#include "requestworld.h"

namespace estravon_test {
namespace {

class RequestGuards : public RequestFixture {
protected:
    void TearDown() override { orn::clock::UseRealClock(); }

    // A register listing two stored requests (the fixture's and a second),
    // with its link rows; q becomes the first request as stored.
    long MakeRegister(long status = 16) {
        const long first = StoreRequest();
        const long second = StoreRequest();
        const std::string list = "~" + std::to_string(first) + "~12~" + Today() + "~100.00 BYN~~~|~" +
                                 std::to_string(second) + "~13~" + Today() + "~50.00 BYN~~~";
        const long reestr = StoreReestr(list.c_str(), "2", status);
        Link(reestr, first);
        Link(reestr, second);
        Set({{"IDReestr", std::to_string(reestr).c_str()}});
        q.ID = first;
        m_second = second;
        return reestr;
    }
    long m_second = 0;
};

TEST_F(RequestGuards, DeletionWaitsForASentRegisterWhereTheGuardsAct) {
    const long reestr = MakeRegister(17);
    const struct {
        const char* bank;
        long version;
        int allowed;
    } cases[] = {
        {"ОАО \"Демобанк\"", 59, 0},
        {"ОАО \"Демобанк\"", 58, 1},
        {"ОАО СЛАВИЯ", 59, 1},     // bank 17
        {"ОАО ПРИОРТРАСТ", 59, 1}, // bank 15
    };
    for (const auto& c : cases) {
        SetBank(c.bank);
        GetPassport()->UpgradeVersion = c.version;
        q.Err.ErrorText.Empty();
        EXPECT_EQ(c.allowed, estravon::PrefDelRequest(q)) << c.bank << " " << c.version;
        if (!c.allowed) {
            EXPECT_EQ(0, q.Err.ErrorText.Find("Удаление данного платежного требования не возможно"));
        }
    }
    // A register in 16 lets it go.
    GetPassport()->UpgradeVersion = 59;
    SetBank("ОАО \"Демобанк\"");
    Set({{"IDReestr", std::to_string(StoreReestr("", "0", 16)).c_str()}});
    EXPECT_EQ(1, estravon::PrefDelRequest(q));
    (void)reestr;
}

TEST_F(RequestGuards, ARequestGoesToTheBankOnlyInARegisterAndWithinTenDays) {
    // 1 March 2026, 12:00 local.
    std::tm tm{};
    tm.tm_year = 126, tm.tm_mon = 2, tm.tm_mday = 1, tm.tm_hour = 12, tm.tm_isdst = -1;
    orn::clock::UseTestClock(static_cast<long long>(std::mktime(&tm)));
    Set({{"DatePlt", "01.03.2026"}});
    EXPECT_EQ(0, estravon::PrefStateRequest(q, 17));
    EXPECT_EQ(0, q.Err.ErrorText.Find("Данное платежное требование не помещено ни в один реестр"));

    MakeRegister();
    Set({{"DatePlt", "01.03.2026"}});
    q.Err.ErrorText.Empty();
    EXPECT_EQ(1, estravon::PrefStateRequest(q, 17)) << q.Err.ErrorText.GetString();
    // Up to 00:00 on 12 March it may go; a second later it may not.
    orn::clock::Advance((10ull * 24 + 12) * 3600 * 1000);
    EXPECT_EQ(1, estravon::PrefStateRequest(q, 17)) << q.Err.ErrorText.GetString();
    orn::clock::Advance(1000);
    EXPECT_EQ(0, estravon::PrefStateRequest(q, 17));
    EXPECT_NE(-1, q.Err.ErrorText.Find("дата документа '01.03.2026' превышает срок отправки"))
        << q.Err.ErrorText.GetString();

    // Bank 17 keeps only the date rule: no register needed.
    SetBank("ОАО СЛАВИЯ");
    Set({{"IDReestr", "0"}, {"DatePlt", "10.03.2026"}});
    EXPECT_EQ(1, estravon::PrefStateRequest(q, 17));
}

TEST_F(RequestGuards, BackTo16WaitsForTheRegisterAndNamesAMissingOne) {
    MakeRegister(18);
    EXPECT_EQ(0, estravon::PrefStateRequest(q, 16));
    EXPECT_EQ(0, q.Err.ErrorText.Find("Смена состояния данного платежного требования на \"Подготовлен\""));
    Set({{"IDReestr", "4242"}});
    EXPECT_EQ(1, estravon::PrefStateRequest(q, 16));
    EXPECT_EQ(CString("Ошибка загрузки запроса с ID - 4242."), q.Err.ErrorText);
}

TEST_F(RequestGuards, ADeletedRequestLeavesItsRegistersListCountAndLinks) {
    const long reestr = MakeRegister();
    EXPECT_EQ(1, estravon::PostDelRequest(q, nullptr));
    const test::StoredQuery r(reestr);
    std::vector<sReqListItem> items;
    ASSERT_EQ(1, GetReqListFromStr(r.param("ListReq").c_str(), items));
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(m_second, items[0].ID);
    EXPECT_EQ("1", r.param("CountReq"));
    EXPECT_EQ(std::vector<long>{m_second}, Links(reestr));

    // The last one leaves an empty list and "0".
    q.ID = m_second;
    EXPECT_EQ(1, estravon::PostDelRequest(q, nullptr));
    const test::StoredQuery empty(reestr);
    EXPECT_EQ("", empty.param("ListReq"));
    EXPECT_EQ("0", empty.param("CountReq"));
    EXPECT_TRUE(Links(reestr).empty());
}

TEST_F(RequestGuards, ADeletionThatFailsMidwayLeavesTheRegisterAsItWas) {
    const long reestr = MakeRegister();
    const test::StoredQuery before(reestr);
    // The list is written, then the link rows fail.
    ASSERT_EQ(1, Sql("CREATE TRIGGER RefuseLinks BEFORE INSERT ON OrnReestrLinks "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ui.clearMessages();
    EXPECT_NE(1, estravon::PostDelRequest(q, nullptr));
    EXPECT_EQ(1u, ui.messages().size()) << LastMessage();
    const test::StoredQuery after(reestr);
    EXPECT_EQ(before.param("ListReq"), after.param("ListReq"));
    EXPECT_EQ("2", after.param("CountReq"));
    EXPECT_EQ((std::vector<long>{q.ID, m_second}), Links(reestr));
}

TEST_F(RequestGuards, BelowVersion59TheRegisterIsNotTouched) {
    const long reestr = MakeRegister();
    GetPassport()->UpgradeVersion = 58;
    EXPECT_EQ(1, estravon::PostDelRequest(q, nullptr));
    EXPECT_EQ("2", test::StoredQuery(reestr).param("CountReq"));
    EXPECT_EQ(1, estravon::PrefStateRequest(q, 17));
}

} // namespace
} // namespace estravon_test
