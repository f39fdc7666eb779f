// The guarantor questionnaire's own help table: the topics it gives and
// those the financing questionnaire's table has and it has not.
#include <gtest/gtest.h>

#include "../help.h"

namespace {

TEST(GuarantorHelp, TopicsComeFromTheGuarantorsTable) {
    const struct {
        int dialog, control, topic;
    } cases[] = {
        {133, 1113, 1},  {133, 1117, 22}, {101, 1510, 21}, {137, 1515, 8},
        {131, 1529, 21}, {142, 1522, 3},  {162, 1565, 20}, // the last entry
        {131, 1522, 0},  {131, 1510, 0},                   // the entrepreneur's page has no such help here
        {155, 1513, 0},  {137, 1599, 0},  {1, 1113, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.topic, ebrinthal::HelpTopic(c.dialog, c.control)) << c.dialog << ":" << c.control;
}

} // namespace
