// The payment orders prepared ahead of the send loop: each order is handed
// what was made for it and nothing else; what the loop passes over is dropped
// (its file removed), and the orders queued after the one taken stay queued.
#include <gtest/gtest.h>

#include <vector>

#include "mail/sendahead.h"

namespace {

TEST(SendAhead, EachOrderGetsItsOwnAndWhatIsPassedOverIsDropped) {
    std::vector<long> dropped; // called on the loop's thread, under the queue's lock
    {
        brennox::SendAhead ahead([&](brennox::PreparedPayment& made) { dropped.push_back(made.queryId); });
        const auto job = [](brennox::PreparedPayment& made) { made.rc = made.queryId * 10; };
        COrnError status;
        status.Status = 17;
        for (long id : {1L, 2L, 3L, 2L}) // the second 2 is queued already
            ahead.Start(id, status, job);
        ahead.Wait();
        brennox::PreparedPayment out;
        ASSERT_TRUE(ahead.Take(2, out));
        EXPECT_EQ(2, out.queryId);
        EXPECT_EQ(20, out.rc);
        EXPECT_EQ(17, out.before.Status);
        EXPECT_EQ(std::vector<long>{1}, dropped); // passed over
        EXPECT_FALSE(ahead.Queued(2));            // handed over once
        ahead.KeepOnly(3);
        EXPECT_TRUE(ahead.Queued(3));
        ahead.Start(4, status, job);
        ahead.Wait();
        EXPECT_FALSE(ahead.Take(9, out)); // an order not made ahead: nothing of the others
        EXPECT_EQ((std::vector<long>{1, 3, 4}), dropped);
        ahead.Start(5, status, job);
        ahead.Wait();
    } // made and never taken
    EXPECT_EQ((std::vector<long>{1, 3, 4, 5}), dropped);
}

} // namespace
