// The edit limits a questionnaire takes from its parameters' formats: by the
// whole name or the name after the group's point, with a decimal part read
// or leaving the edit unlimited.
#include <gtest/gtest.h>

#include "platform/win/afx.h"
#include "plugins/questionnaires/common/questdlg.h"
#include "testing/scripted_ui.h"

namespace {

struct LimitedEdit : ::testing::Test {
    test::ScriptedUi ui;
    CWnd host;
    CEdit edit;

    void SetUp() override {
        ASSERT_TRUE(host.CreateEx(0, nullptr, "Форма", WS_OVERLAPPED, 0, 0, 300, 100, nullptr, nullptr));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &host, 1032));
    }
    void TearDown() override { host.DestroyWindow(); }
};

TEST_F(LimitedEdit, FollowsTheFormatByTheQuestionnairesRule) {
    struct Case {
        const char* name;
        const char* format;
        quest::LimitRule rule;
        int limit; // 0: left as it was
    };
    const UINT before = 777, largest = 0x7FFFFFFE;
    const quest::LimitRule whole{}, shortWhole{.shortNames = true, .wholeOnly = true};
    const Case cases[] = {
        {"ClientName", "C(40)", whole, 40},
        {"ClientName", "N(10)", whole, 10},
        {"ClientName", "N(15,2)", whole, 15},
        {"ClientName", "N13", whole, 0},
        {"ClientName", "D", whole, 0},
        {"ClientName", "C(12", whole, 12},
        {"Org.ClientName", "C(40)", whole, 0},
        {"ClientName", "C(40)", shortWhole, 40},
        {"Org.ClientName", "C(40)", shortWhole, 40},
        {"ClientName", "N(15,2)", shortWhole, 0},
        {"ClientName", "C(12", shortWhole, 0},
        {"ClientName", "N13", shortWhole, 0},
        {"ClientName", "C(5)", shortWhole, 5},
        // A whole rule sends a limit of 0 too, which lifts the edit's limit.
        {"ClientName", "C(0)", whole, 0},
        {"ClientName", "C(0)", shortWhole, static_cast<int>(largest)},
    };
    for (const Case& c : cases) {
        edit.SendMessage(EM_LIMITTEXT, before, 0);
        const std::vector<CParam> params = {CParam("Имя", c.name, c.format, "")};
        quest::LimitEdits(params, {{&host, {{"ClientName", 1032}}}, {nullptr, {{"ClientName", 1032}}}}, c.rule);
        EXPECT_EQ(c.limit ? static_cast<UINT>(c.limit) : before, edit.GetLimitText())
            << c.name << " " << c.format << " " << c.rule.shortNames;
    }
}

} // namespace
