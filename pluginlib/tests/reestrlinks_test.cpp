// The link rows of a register of payment requests: rewritten from its list,
// one register per request, and never half written.
#include <gtest/gtest.h>

#include "namedtrans.h"
#include "querytype.h"
#include "plugtest.h"
#include "reqlist.h"

namespace {

struct ReestrLinks : plugtest::Db {
    std::vector<sReqListItem> List(std::initializer_list<long> ids) {
        std::vector<sReqListItem> list;
        for (long id : ids) {
            sReqListItem item;
            item.ID = id;
            list.push_back(item);
        }
        return list;
    }
    // The requests a register lists, in order.
    std::vector<std::string> Members(long reestr) {
        return Column("SELECT QueryID FROM OrnReestrLinks WHERE ReestrID = @ID ORDER BY QueryID", reestr);
    }
    plugtest::RecordingUi ui;
};

TEST_F(ReestrLinks, TheListIsWrittenAgainWithoutItemsThatHaveNoId) {
    ASSERT_EQ(1, SaveReestrLinks(*sql, 30, 100, List({5, 0, 7})));
    EXPECT_EQ((std::vector<std::string>{"5", "7"}), Members(100));
    EXPECT_EQ(30, Count("SELECT QueryType FROM OrnReestrLinks WHERE QueryID = 5"));
    ASSERT_EQ(1, SaveReestrLinks(*sql, 30, 100, List({7, 9, 9})));
    EXPECT_EQ((std::vector<std::string>{"7", "9"}), Members(100));
    ASSERT_EQ(1, SaveReestrLinks(*sql, 30, 100, {}));
    EXPECT_TRUE(Members(100).empty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ReestrLinks, ARequestOfAnotherRegisterIsRefusedAndTheOldRowsStay) {
    ASSERT_EQ(1, SaveReestrLinks(*sql, 30, 200, List({9})));
    ASSERT_EQ(1, SaveReestrLinks(*sql, 30, 100, List({5, 7})));
    EXPECT_NE(1, SaveReestrLinks(*sql, 30, 100, List({11, 9})));
    EXPECT_EQ((std::vector<std::string>{"5", "7"}), Members(100));
    EXPECT_EQ((std::vector<std::string>{"9"}), Members(200));
    EXPECT_EQ(1u, ui.boxes.size());

    // Inside the caller's transaction: its rollback takes the new rows back too.
    {
        CNamedTransaction save(*sql, "SAVE_REESTR");
        ASSERT_TRUE(save.IsOpen());
        ASSERT_EQ(1, SaveReestrLinks(*sql, 30, 100, List({12})));
        EXPECT_EQ((std::vector<std::string>{"12"}), Members(100));
    }
    EXPECT_EQ((std::vector<std::string>{"5", "7"}), Members(100));
}

// The requests and registers come with the parameters their forms write.
TEST_F(ReestrLinks, TheRequestAndRegisterTypesHaveTheirParameters) {
    const struct {
        long type;
        std::vector<const char*> names;
    } cases[] = {
        {29, {"N_plt", "DatePlt", "004", "KorAcc", "Acc", "IDReestr", "NReestr", "DateReestr", "CodeR", "AddMemo"}},
        {229, {"N_plt", "A04", "Conv", "AmConv", "CurrConv", "026", "IDReestr", "DateReestr"}},
        {30, {"N_plt", "DatePlt", "MFO1", "Name", "Acc", "UNN", "ListReq", "CountReq"}},
        {230, {"N_plt", "DatePlt", "MFO1", "ListReq", "CountReq"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        sQueryType type;
        type.QueryType = c.type;
        ASSERT_EQ(1, type.LoadParams(0, sql, 1));
        for (const char* name : c.names) {
            bool found = false;
            for (const auto& p : type.Params)
                found |= CString(p.IdParam) == name;
            EXPECT_TRUE(found) << name;
        }
    }
    EXPECT_EQ(0, Count("SELECT count(*) FROM OrnQueryTypesParam WHERE QueryType = 229 AND IdParam = 'CodeR'"));
}

} // namespace
