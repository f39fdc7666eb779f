// Helpers the dictionaries and the card index share: ordering by key codes,
// the character check of names, and writing contents parts.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "contentsfield.h"
#include "platform/win/afx.h"
#include "core/ostrevan/choiceanalytic.h"
#include "invalidchars.h"
#include "plugtest.h"
#include "recordkeys.h"

namespace {

TEST(CompareRecordsByKeys, KeysDecideInOrderAndUnknownKeysAreSkipped) {
    sRecordKeys a{1, 20, "Acc", "Счет"}, b{2, 10, "Acc", "счет"};
    struct Case {
        std::vector<int> keys;
        int expected;
    } cases[] = {
        {{1}, -1},       {{2}, 1},    {{3}, 0}, {{3, 2}, 1}, {{4}, -1}, // "С" (0xD1) before "с" (0xF1)
        {{5, 6, 1}, -1}, {{5, 6}, 0}, {{}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, CompareRecordsByKeys(a, b, c.keys));
        EXPECT_EQ(-c.expected, CompareRecordsByKeys(b, a, c.keys));
    }
}

TEST(ReplaceInvalidChars, SmallLettersBecomeCapitalsSilentlyOthersBlanksWithAWarning) {
    plugtest::RecordingUi ui;
    CWnd owner;
    char clean[] = "ООО \"РОМАШКА\" 12-3";
    EXPECT_EQ(1, ReplaceInvalidChars(clean, &owner));
    EXPECT_TRUE(ui.boxes.empty());

    char text[] = "ооо ёлка\tw№";
    EXPECT_EQ(0, ReplaceInvalidChars(text, &owner));
    EXPECT_STREQ("ООО ЁЛКА W ", text);
    ASSERT_EQ(2u, ui.boxes.size());
    EXPECT_STREQ("Введен недопустимый символ '0x09'(табуляция)! Он будет заменен на пробел!",
                 ui.boxes[0].text);
    EXPECT_STREQ("Контроль", ui.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), ui.boxes[0].type & MB_ICONMASK);
    EXPECT_STREQ("Введен недопустимый символ №! Он будет заменен на пробел!", ui.boxes[1].text);

    // Without a window nothing is shown; the character still becomes a blank.
    char quiet[] = "A\rB";
    EXPECT_EQ(0, ReplaceInvalidChars(quiet, nullptr));
    EXPECT_STREQ("A B", quiet);
    EXPECT_EQ(2u, ui.boxes.size());
}

TEST(SetContentsField, PartsAreReadBackAsWrittenAcrossTheThreeFields) {
    sChoiceAnalytic a;
    SetContentsField(a, 3, "ЦБУ 1");
    SetContentsField(a, 1, "BY20/DEMO");
    char part[sChoiceAnalytic::kContentsPartSize];
    EXPECT_STREQ("/BY20~DEMO//ЦБУ 1/", a.Contents1);
    EXPECT_STREQ("BY20/DEMO", a.GetContentsPart(1, part));
    EXPECT_STREQ("", a.GetContentsPart(2, part));
    EXPECT_STREQ("ЦБУ 1", a.GetContentsPart(3, part));

    // Long parts spill over into the second and third fields and come back whole.
    std::string longPart(300, 'x'), other(200, 'y');
    SetContentsField(a, 2, longPart.c_str());
    SetContentsField(a, 4, other.c_str());
    EXPECT_EQ(longPart, a.GetContentsPart(2, part));
    EXPECT_EQ(other, a.GetContentsPart(4, part));
    EXPECT_STREQ("ЦБУ 1", a.GetContentsPart(3, part));
    EXPECT_STREQ("BY20/DEMO", a.GetContentsPart(1, part));
}

TEST(SetContentsField, BlanksWhereAPartIsSplitAcrossFieldsAreKept) {
    // The first field takes the leading "/" and 250 characters of the part:
    // blanks that would close it are not cut off when the fields are read.
    struct Case {
        const char* what;
        size_t blankAt, blanks;
    } cases[] = {
        {"one blank closing the first field", 249, 1},
        {"three blanks closing the first field", 247, 3},
        {"a blank opening the second field", 250, 1},
        {"a blank closing the second field", 249 + 251, 1},
    };
    for (const auto& c : cases) {
        std::string text(560, 'A');
        text.replace(c.blankAt, c.blanks, c.blanks, ' ');
        sChoiceAnalytic a;
        SetContentsField(a, 1, text.c_str());
        char part[sChoiceAnalytic::kContentsPartSize];
        EXPECT_EQ(text, a.GetContentsPart(1, part)) << c.what;
    }
}

TEST(SetContentsField, AllPartsAtOnceAsEachInTurn) {
    // Byte for byte what setting each part in turn gives, also where parts
    // spill into the next field, blanks meet a split, or the fields are too short.
    const std::string spill(300, 'x'), split = std::string(248, 'A') + "   B", tooLong(500, 'z');
    const std::vector<std::vector<std::string>> cases = {
        {"BY20/DEMO", "190000020", "12"},
        {"", "", ""},
        {"a", "", "c  "},
        {spill, "y", spill},
        {split, "b"},
        {tooLong, tooLong, "tail"},
        {"1", "2", "3", "4", "5", "6", "7", "8"},
    };
    for (const auto& values : cases) {
        std::vector<const char*> v;
        for (const auto& s : values)
            v.push_back(s.c_str());
        while (v.size() < 8)
            v.push_back(nullptr);
        sChoiceAnalytic each, once;
        for (size_t n = 0; n < values.size(); ++n)
            SetContentsField(each, static_cast<int>(n + 1), v[n]);
        if (values.size() == 2) SetContentsFields(once, {v[0], v[1]});
        else if (values.size() == 3) SetContentsFields(once, {v[0], v[1], v[2]});
        else SetContentsFields(once, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
        const std::string what = values[0].substr(0, 12) + " (" + std::to_string(values.size()) + " parts)";
        EXPECT_STREQ(each.Contents1, once.Contents1) << what;
        EXPECT_STREQ(each.Contents2, once.Contents2) << what;
        EXPECT_STREQ(each.Contents3, once.Contents3) << what;
    }
}

} // namespace
