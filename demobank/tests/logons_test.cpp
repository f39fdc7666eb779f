// The bank's mail log-on: the costly check of a password against its stored
// hash is asked once for a user and a password that passed it; a password
// that does not pass is asked of it at every try and never passes.
#include <gtest/gtest.h>

#include <string>

#include "demobank/mailserver.h"

namespace {

TEST(RememberedLogons, OnlyAPasswordThatPassedIsKnownAgain) {
    int asked = 0;
    demobank::RememberedLogons logons([&asked](const std::string& user, const std::string& password) {
        ++asked;
        return (user == "client" && password == "right-pass") || (user == "other" && password == "other-pass");
    });
    const struct {
        const char *user, *password;
        bool passes;
        int askedAfter; // the costly checks asked so far
    } tries[] = {
        {"client", "right-pass", true, 1},
        {"client", "right-pass", true, 1},  // known again
        {"client", "wrong-pass", false, 2},
        {"client", "wrong-pass", false, 3}, // a refusal is never kept
        {"client", "right-pass", true, 3},
        {"other", "right-pass", false, 4},  // another user's log-on is his own
        {"other", "other-pass", true, 5},
        {"client", "right-pass", true, 5},  // his own passed password is kept beside the other's
        {"client", "right-pass\x01", false, 6},
        {"client", "", false, 7},
        {"", "right-pass", false, 8},
    };
    for (const auto& t : tries) {
        EXPECT_EQ(t.passes, logons(t.user, t.password)) << t.user << " " << t.password;
        EXPECT_EQ(t.askedAfter, asked) << t.user << " " << t.password;
    }
}

} // namespace
