// What the amendment plug-ins' frame decides without a window: the bank's
// answers merged over the stored values, the controls framed for a changed
// option, and the validity dates derived from a period's end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "plugins/guarantees/common/amendframe.h"

namespace {

using guarantees::Field;
using guarantees::FieldSpec;

// Rows of one name are joined in the order of their numbers: "Doc=новый " with its trailing blank
// and "Doc#1=договор" give "новый договор". Number 2 is absent, so "Doc#3" is dropped, and "Other"
// names no entry of the list and changes nothing.
TEST(BankVersion, AnswersReplaceTheirEntriesWithTheirContinuationsUpToTheFirstGap) {
    std::vector<CParam> list = {{"", "Doc", "", "договор"},
                                {"", "Exp", "", "0"},
                                {"", "Note", "", "клиента"},
                                {"", "Course", "", ""}};
    std::vector<std::pair<CString, CString>> answers;
    for (const char* row : {"Doc=новый ", "Doc#1=договор", "Doc#3=лишнее", "Exp=1", "Course=a=b", "Other=x"})
        answers.push_back(guarantees::SplitAnswerRow(row));
    std::vector<std::string> marked;
    guarantees::MergeBankAnswers(list, answers, [&](const char* name, const char* bank, const char* client) {
        marked.push_back(std::string(name) + "|" + bank + "|" + client);
    });
    EXPECT_EQ(CString("новый договор"), list[0].Value);
    EXPECT_EQ(CString("1"), list[1].Value);
    // Without an answer the client's value stays and nothing is marked.
    EXPECT_EQ(CString("клиента"), list[2].Value);
    // Further equals signs belong to the value.
    EXPECT_EQ(CString("a=b"), list[3].Value);
    // The callback gets the bank's first row alone, so Doc reports "новый " while the list holds
    // the joined text. The last part is the client's value from before the merge, empty for
    // Course.
    EXPECT_EQ((std::vector<std::string>{"Doc|новый |договор", "Exp|1|0", "Course|a=b|"}), marked);
}

// A form of two radio groups (one stored as index + 1), a text, a
// two-control name and a field never framed.
class MarkForm : public guarantees::CAmendForm {
public:
    MarkForm() : CAmendForm(nullptr, 130) {}

protected:
    const std::vector<FieldSpec>& Fields() const override {
        // The accessor returns a reference, so the table is static and outlives the call.
        static const std::vector<FieldSpec> fields = {
            {"Exp", 1020, Field::Radio}, {"AmountTOld", 1070, Field::RadioPlus1}, {"Doc", 1019, Field::Text},
            {"IsDraft", 1000, Field::Check, false, true}};
        return fields;
    }
    const std::vector<guarantees::RadioMarks>& RadioGroups() const override {
        // Each group pairs a stored value with its button's id. The ids need not be adjacent:
        // AmountTOld's "2" leads to 1072, not 1071.
        static const std::vector<guarantees::RadioMarks> groups = {{"Exp", {{"0", 1020}, {"1", 1021}}},
                                                                   {"AmountTOld", {{"1", 1070}, {"2", 1072}}, true}};
        return groups;
    }
    // BankGarant is absent from Fields, so its two controls are framed through this override;
    // other names add nothing here.
    std::vector<int> ExtraMarks(const char* name) const override {
        return std::string(name) == "BankGarant" ? std::vector<int>{1013, 1015} : std::vector<int>{};
    }
    const std::vector<guarantees::LimitEntry>& Limits() const override {
        static const std::vector<guarantees::LimitEntry> none;
        return none;
    }
    const std::vector<std::pair<int, const char*>>& Hints() const override {
        static const std::vector<std::pair<int, const char*>> none;
        return none;
    }
    std::vector<int> MultiLineFields() const override { return {}; }
    std::vector<int> KeptRadios() const override { return {}; }
    const guarantees::TailIds& Ids() const override {
        static const guarantees::TailIds none{};
        return none;
    }
    void SaveOwn(orn::appframe::ParamWriter&) override {}
};

// A bank value that means no choice, -1 for Exp and 0 for the group stored as index + 1, falls
// back to the client's button: Exp -1 over 1 frames 1021. A value beyond the buttons, such as Exp
// 7 or AmountTOld 3, frames nothing and does not fall back.
TEST(BankVersion, AChangedOptionFramesTheButtonOfTheBanksOrElseTheClientsChoice) {
    const struct {
        const char *name, *bank, *client;
        std::vector<int> framed;
    } cases[] = {
        {"Exp", "1", "0", {1021}},
        {"Exp", "-1", "1", {1021}},
        {"Exp", "7", "1", {}},
        {"AmountTOld", "0", "2", {1072}},
        {"AmountTOld", "3", "1", {}},
        {"AmountTOld", "2", "1", {1072}},
        {"Doc", "a", "b", {1019}},
        {"BankGarant", "a", "b", {1013, 1015}},
        {"IsDraft", "1", "0", {}},
        {"Unknown", "1", "0", {}},
    };
    for (const auto& c : cases) {
        // A fresh form for each case keeps the marks of one case out of the next.
        MarkForm form;
        form.MarkBankChange(c.name, c.bank, c.client);
        std::vector<int> framed;
        for (const auto& [name, id] : form.Marks())
            framed.push_back(id);
        EXPECT_EQ(c.framed, framed) << c.name << " " << c.bank << " " << c.client;
    }
}

// The day is kept where the target month has it and is otherwise cut to that month's last day:
// 31.01.2010 plus 27 months gives 30.04.2012, and 30.11.2009 gives 29.02.2012, a leap year. Five
// years from 29.02.2016 end on 28.02.2021.
TEST(Validity, FollowsThePeriodsEnd) {
    const struct {
        Date (*rule)(const Date&);
        const char *end, *validity;
    } cases[] = {
        {guarantees::TwentySevenMonthsAfter, "13.01.2010", "13.04.2012"},
        {guarantees::TwentySevenMonthsAfter, "31.01.2010", "30.04.2012"},
        {guarantees::TwentySevenMonthsAfter, "30.11.2009", "29.02.2012"},
        {guarantees::TwentySevenMonthsAfter, "29.11.2010", "28.02.2013"},
        {guarantees::FiveYearsAfter, "29.02.2016", "28.02.2021"},
        {guarantees::FiveYearsAfter, "12.01.2013", "12.01.2018"},
    };
    for (const auto& c : cases) {
        char text[Date::StrSize];
        EXPECT_STREQ(c.validity, c.rule(Date(c.end, DATE_DDMMYYYY)).ToStr(text, DATE_DDMMYYYY)) << c.end;
    }
    // A zero date stays zero under both rules instead of moving 27 months or five years on.
    EXPECT_EQ(0, guarantees::FiveYearsAfter(Date(0L)).ToLong());
    EXPECT_EQ(0, guarantees::TwentySevenMonthsAfter(Date(0L)).ToLong());
}

// The figure 50 in the words becomes 50/100 with a comma set before it; the wording around it is
// unchanged.
TEST(AmountWords, TheMinorFigureBecomesAFractionWhereTheWordsHoldIt) {
    EXPECT_EQ(CString("сто долларов США, 50/100 центов"),
              guarantees::FractionWords("сто долларов США 50 центов", Money(100.5)));
    // No two-digit figure: the words stay as written.
    EXPECT_EQ(CString("сто рублей"), guarantees::FractionWords("сто рублей", Money(100.0)));
}

} // namespace
