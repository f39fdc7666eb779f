// The standing order's check, edition by edition: what it refuses and how it
// says so, and what it completes in an order it accepts.
#include "plugrows.h"
#include "standing.h"
#include "standingworld.h"

using namespace standing_test;

namespace {

// Runs the check and its helper rules directly, without a form, and compares answers, message
// texts and the completed record. The tests of the whole check follow one path: MakeOrder fills
// the shared record q, Set changes some parameters, Check selects the edition and runs
// CheckStandingOrder on q, and Param and Messages read what came out. The check writes into q, so
// an order is made anew before each run. The remaining tests call the account, bank code, state
// and budget code rules with their own small inputs.
class StandingCheck : public StandingWorld {
protected:
    // The edition is state of the whole module, so it is set on each call; rouble must agree with
    // the one given to MakeOrder. Clearing the messages first lets a test count the boxes of this
    // run alone.
    long Check(bool rouble, int* control = nullptr) {
        standing::SetEdition(rouble ? standing::kRoubleEdition : standing::kCurrencyEdition);
        ui.clearMessages();
        // -1 is no control id, so a caller can tell an untouched controlId from the 1008 of a
        // faulty number.
        int id = -1;
        const long rc = standing::CheckStandingOrder(q, nullptr, &id);
        if (control) *control = id;
        return rc;
    }
};

TEST_F(StandingCheck, RulesRefuseWithTheirMessage) {
    // Reckoned from today so that the row stays in the past on any day. The table keeps just the
    // c_str() pointer, so this string has to outlive cases.
    const std::string yesterday = DateText(Today() + (-1));
    // Each row lists what differs from the order MakeOrder builds. The amount "abc" is refused
    // even with a text in ABW, while a zero amount with a text is accepted further down. Accounts
    // beginning BY00 fail on their form, as 00 is not a possible IBAN check number; BY08 gets past
    // that and is refused as not the client's.
    const struct Case {
        bool rouble;
        std::initializer_list<std::pair<const char*, const char*>> change;
        long result;
        const char* message; // found in the one box shown
    } cases[] = {
        {false, {{"N_plt", "0"}}, -11, "не задан либо выбрано некорректное значение"},
        {false, {{"004", "-150.25"}}, -1, "(параметр 004) должна быть больше нуля"},
        {true, {{"004", "-100"}}, -1, "(параметр 004) должна быть больше нуля"},
        {false,
         {{"004", "0"}},
         -1,
         " - Не задана сумма (параметр 004) либо произвольное условие (параметр ABW)"},
        {false, {{"004", "abc"}, {"ABW", "СТО"}}, -1, "Не задана сумма"},
        {false, {{"DatePlt", "31.02.2017"}}, -1, "(параметр DatePlt)\n"},
        {false, {{"TermPlat", yesterday.c_str()}}, -1, "(параметр TermPlat) должен быть больше,чем значение"},
        {false, {{"TermPlat", ""}}, -1, "(параметр TermPlat)\n"},
        {false, {{"IsQuick", "2"}}, -1, "(параметр IsQuick)"},
        {false, {{"026", "933"}}, -1, "(параметр 026) (значение должно быть отлично от 933)"},
        {true, {{"026", "840"}}, -1, "(параметр 026) (значение должно быть 933)"},
        {true, {{"Acc", "BY00DEMO30120012345678900933"}}, -1, "(параметр Acc) неверный формат счета"},
        {false,
         {{"Acc", abernyx_test::kPayerAcc}},
         -11,
         "у клиента не заведен данный счет в указанной валюте"},
        {false, {{"Acc", "BY08DEMO30120098765432100840"}}, -11, "в указанной валюте"},
        {true,
         {{"Acc", kDollarAcc}},
         -11,
         "у клиента не заведен данный счет либо неверный признак  рубли/валюта"},
        {false, {{"MFO1", "NOSUCHBK"}}, -11, "задан код, которого нет в аналитике 3"},
        {true, {{"MFO2", "NOSUCHBK"}}, -11, "задан код, которого нет в аналитике 3"},
        {true, {{"KorAcc", "BY00DEMO30129876543210000933"}}, -11, "Номер счета бенефициара задан неверно"},
        {true, {{"UNNRec", "000000000"}}, -11, "Неверное значение либо контрольный разряд '000000000'"},
        {false,
         {{"AccComm", "BY00DEMO30120012345678900933"}},
         -11,
         "Номер счета списания комиссии задан неверно"},
        {false, {{"Plat1", "99999"}}, -1, "(параметр Plat1) значение отсутствует в справочнике"},
    };
    for (const Case& c : cases) {
        // Without a new order the change of the row before would still be in q and could cause the
        // refusal.
        MakeOrder(c.rouble);
        Set(c.change);
        int control = -1;
        // Labels a failure with the query type and the first change, such as "130 026=840".
        const std::string what = std::string(c.rouble ? "130 " : "131 ") + c.change.begin()->first + "=" +
                                 c.change.begin()->second;
        EXPECT_EQ(c.result, Check(c.rouble, &control)) << what << "\n" << Messages();
        // Exactly one box is expected per refusal. A different count ends the whole test, so the
        // rows after it are not run.
        ASSERT_EQ(1u, ui.messages().size()) << what << "\n" << Messages();
        EXPECT_NE(std::string::npos, Messages().find(c.message)) << what << "\n" << Messages();
        // The name is wrapped in std::string because comparing two char pointers would compare
        // addresses, not text.
        EXPECT_EQ(std::string(c.change.begin()->first) == "N_plt" ? 1008 : -1, control) << what;
    }
}

TEST_F(StandingCheck, AnAcceptedOrderIsCompleted) {
    MakeOrder(false);
    ASSERT_EQ(1, Check(false)) << Messages();
    EXPECT_TRUE(ui.messages().empty()) << Messages();
    EXPECT_EQ("150.25", Param("M04"));
    // 0 stands for an amount given as a number; the order with a text alone gets 1 below.
    EXPECT_EQ("0", Param("AmountMode"));
    EXPECT_FALSE(Param("ABW").empty());
    EXPECT_EQ("USD", Param("ISO"));
    EXPECT_EQ("", Param("X"));
    EXPECT_EQ("", Param("Y"));
    EXPECT_EQ("X", Param("Z"));
    // The urgency marks exclude each other: C1 is set here, and IsQuick = 1 moves the X to C2 in
    // the next order.
    EXPECT_EQ("X", Param("C1"));
    EXPECT_EQ("", Param("C2"));
    EXPECT_EQ(abernyx_test::kBic, Param("MFO1"));
    EXPECT_EQ("ОАО \"Демобанк\"", Param("Bank1"));

    // In roubles the beneficiary's bank is completed too; urgency marks C2.
    MakeOrder(true);
    // A wrong name is put in beforehand to show that the check replaces Bank2 from the bank's code
    // instead of filling it just when empty.
    Set({{"IsQuick", "1"}, {"Bank2", "СТАРОЕ"}});
    ASSERT_EQ(1, Check(true)) << Messages();
    EXPECT_EQ("ОАО \"Демобанк\"", Param("Bank2"));
    EXPECT_EQ("", Param("C1"));
    EXPECT_EQ("X", Param("C2"));

    // An amount given as a text alone.
    MakeOrder(false);
    Set({{"004", "0"}, {"ABW", "СТО ДОЛЛАРОВ США"}});
    ASSERT_EQ(1, Check(false)) << Messages();
    EXPECT_EQ("1", Param("AmountMode"));
    EXPECT_EQ("СТО ДОЛЛАРОВ США", Param("ABW"));
}

TEST_F(StandingCheck, UnknownChargesAreReportedButDoNotRefuse) {
    MakeOrder(false);
    // X starts as "1", a value that differs from both a set and a cleared mark, so finding it
    // unchanged proves that unknown charges leave the mark alone.
    Set({{"E", "XYZ"}, {"X", "1"}});
    EXPECT_EQ(1, Check(false));
    ASSERT_EQ(1u, ui.messages().size());
    // Position 0 means the box begins with this text, a stricter test than finding it somewhere.
    EXPECT_EQ(0u, Messages().find("Значение параметра \"Расходы по переводу\" (E) должно быть:"));
    EXPECT_EQ("1", Param("X"));
}

TEST_F(StandingCheck, ClientAccountsCompareTheCurrencyOnlyWhenAsked) {
    IBAN dollars(kDollarAcc);
    sAccountItem item;
    item.Iban = dollars;
    item.IsRub = 0;
    item.Curr = 840;
    const std::vector<sAccountItem*> list{&item};
    // The spaces between the groups do not matter: this is kDollarAcc written in fours.
    EXPECT_TRUE(standing::FindClientAccount(IBAN("BY60 DEMO 3012 0012 3456 7890 0840"), 0, 840, list, true));
    // Asked for 978 while the item holds 840: refused when currencies are compared, found when
    // they are not. The last call asks for a rouble account and misses because the item has IsRub
    // 0.
    EXPECT_FALSE(standing::FindClientAccount(dollars, 0, 978, list, true));
    EXPECT_TRUE(standing::FindClientAccount(dollars, 0, 978, list, false));
    EXPECT_FALSE(standing::FindClientAccount(dollars, 1, 840, list, false));
}

TEST_F(StandingCheck, NationalBankCodes) {
    // Starts as true so that the false expected after "795" shows the function clears the flag
    // itself.
    bool russian = true;
    EXPECT_EQ(0, standing::IsNationalBankCode("", &russian));
    EXPECT_EQ(0, standing::IsNationalBankCode("795", &russian));
    EXPECT_FALSE(russian);
    EXPECT_EQ(1, standing::IsNationalBankCode("DEUTDEFF", &russian));
    EXPECT_FALSE(russian);
    // Nine digits are also the length of a full national code; this one is not national and begins
    // "04", which sets the flag.
    EXPECT_EQ(1, standing::IsNationalBankCode("044525225", &russian));
    EXPECT_TRUE(russian);
    EXPECT_EQ(1, standing::IsNationalBankCode("796", &russian));
}

} // namespace

namespace {

TEST_F(StandingCheck, TheFirstBanksNonResidentOrdersNeedAnEnglishPurposeToBeSent) {
    const long ownBank = GetPassport()->MFO;
    // The first row meets every condition of the refusal. Each later row changes one of them
    // (purpose, bank code, state, own bank or edition) and passes.
    const struct Case {
        bool rouble;
        long bank;
        const char* mfo2;
        const char* latin;
        long state;
        int result;
    } cases[] = {
        {false, 288, "DEUTDEFF", "", 17, 0},  {false, 288, "DEUTDEFF", "PAYMENT", 17, 1},
        {false, 288, "044525225", "", 17, 1}, {false, 288, "795", "", 17, 1},
        {false, 288, "DEUTDEFF", "", 16, 1},  {false, 795, "DEUTDEFF", "", 17, 1},
        {true, 288, "DEUTDEFF", "", 17, 1},
    };
    for (const Case& c : cases) {
        standing::SetEdition(c.rouble ? standing::kRoubleEdition : standing::kCurrencyEdition);
        GetPassport()->MFO = c.bank;
        // A new record per row keeps an earlier refusal's error text from showing up in a row that
        // passes.
        CLIENT_SQUERY::sQuery order;
        order.InputParams.emplace_back(0, 0, "MFO2", CString(c.mfo2));
        order.InputParams.emplace_back(0, 0, "NaznTextLat", CString(c.latin));
        EXPECT_EQ(c.result, standing::PrefState(order, c.state)) << c.mfo2 << " " << c.bank << " " << c.state;
        // Checks both directions: a refusal gives its reason, and a passing order does not carry
        // it.
        EXPECT_EQ(c.result == 0, std::string(order.Err.ErrorText.GetString())
                                     .starts_with("При платеже на банк-нерезидент должен быть заполнен"))
            << c.mfo2;
    }
    // The passport is shared, so the bank must be put back for later tests. The loop uses EXPECT,
    // which lets a failing row still reach this line.
    GetPassport()->MFO = ownBank;
}

} // namespace

namespace {

TEST_F(StandingCheck, BudgetCodesAreReadAsChapterAndArticle) {
    MainConnection->SetLangCmd(
        "INSERT INTO BudgetPayCodes(Chapter, Article, Name) VALUES (2, 3, 'A'), (12, 34, 'B')");
    ASSERT_EQ(1, MainConnection->ExecProc());
    // The last two digits are the article and the two before them the chapter: "10203" and "0203"
    // both give 2 and 3, "01234" gives 12 and 34. "0204" gives article 4, which was not inserted.
    const struct {
        const char* code;
        long result;
    } cases[] = {{"10203", 1}, {"0203", 1}, {"1234", 1}, {"01234", 1}, {"0204", -10}, {"99999", -10}};
    for (const auto& c : cases)
        EXPECT_EQ(c.result, standing::CheckBudgetCode(c.code)) << c.code;
    // An unknown code is reported by the answer -10 alone, without a box.
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
