// The payment orders prepared ahead of the send loop: each order is handed
// what was made for it and nothing else; what the loop passes over is dropped
// (its file removed), and the orders queued after the one taken stay queued.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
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

// Two orders are made at once: the first order's job finishes only after the
// second's has, yet each is handed its own result in the loop's order, and
// the second's failure stays with the second.
TEST(SendAhead, TwoOrdersAreMadeAtOnceAndHandedOverInTheirOrder) {
    std::mutex lock;
    std::condition_variable changed;
    bool secondDone = false;
    brennox::SendAhead ahead;
    COrnError status;
    ahead.Start(1, status, [&](brennox::PreparedPayment& made) {
        std::unique_lock<std::mutex> hold(lock);
        // Not a pause: the second order's job ends this wait at once when it runs beside this one.
        const bool together = changed.wait_for(hold, std::chrono::seconds(20), [&] { return secondDone; });
        made.rc = together ? 10 : -10;
    });
    ahead.Start(2, status, [&](brennox::PreparedPayment&) {
        {
            std::lock_guard<std::mutex> hold(lock);
            secondDone = true;
        }
        changed.notify_all();
        throw std::runtime_error("the crypto call failed");
    });
    brennox::PreparedPayment first, second;
    ASSERT_TRUE(ahead.Take(1, first));
    EXPECT_EQ(1, first.queryId);
    EXPECT_EQ(10, first.rc); // made beside the second
    ASSERT_TRUE(ahead.Take(2, second));
    EXPECT_EQ(2, second.queryId);
    EXPECT_EQ(-1, second.rc);
}

} // namespace
