// The card lock request: its check rule by rule and its print cells; the
// form's rules between the operation and its reason; and a request made
// through the form with the card picked from the card register.
#include <cstring>
#include <map>
#include <string>

#include "../lockcheck.h"
#include "entrypoints.h"
#include "plugins/cards/tests/cardtesthelp.h"
#include "journal/tests/journal_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace jt {
namespace {

using CLIENT_SQUERY::sQuery;

constexpr const char* kCardAcc = "BY71DEMO30120012345678900933";
constexpr const char* kRbs = "12KVOM1234567890ABC000084012345";

class Jorvale : public JournalTest {
protected:
    void SetUp() override { cardtest::IbanSession(); }
    static sQuery Valid() {
        return cardtest::TypeQuery(jorvale::kQueryType,
                                   {{"CardAcc", kCardAcc},   {"ContractNum1", "900"}, {"ContractNum2", "-C-"},
                                    {"ContractNum3", "12345"}, {"FIOOwner", "Иванов"},  {"RBSNum", kRbs},
                                    {"LockUnlock", "1"},     {"Reason", "2"},         {"ReasonOther", "было"},
                                    {"003", "01.03.2024"}});
    }
};

TEST_F(Jorvale, TheCheckRefusesEachFaultWithItsControl) {
    cardtest::ExpectRefusals(
        ui, jorvale::CheckQueryInternal, Valid,
        {{{{"FIOOwner", ""}}, 1017, "Параметр \"ФИО держателя карты\" (FIOOwner) не задан"},
         {{{"ContractNum2", "-~-"}},
          1004,
          "Параметр \"Номер контракта (середина)\" (ContractNum2) содержит недопустимый символ '~'."},
         {{{"LockUnlock", "2"}}, 1006, "Параметр \"Операция\" (LockUnlock) не задан"},
         {{{"LockUnlock", "0"}, {"Reason", "1"}}, 1008, "Параметр \"Причина блокировки/разблокировки\" (Reason)"},
         {{{"Reason", "3"}, {"ReasonOther", ""}}, 1012, "Параметр \"Иная причина\" (ReasonOther) не задан"},
         {{{"ContractNum1", "9000"}}, -1, "Длина параметра Номер контракта (начало) (ContractNum1) превышает"},
         {{{"CardAcc", "BY71DEMO30120012345678900000"}}, -1, "Параметр \"CardAcc\" (Карт-счет) не соответствует"},
         {{{"RBSNum", "12KVOM1234567890abc000084012345"}}, -1, "Неверный формат номера RBS."},
         {{{"RBSNum", "12KVOM1234567890ABC000039212345"}}, -1, "Неверный формат номера RBS."}});
}

TEST_F(Jorvale, AnUnblockForAReturnedCardPrintsItsCells) {
    sQuery q = Valid();
    int control = 0, spare = 0;
    ASSERT_EQ(1, jorvale::CheckQueryInternal(&q, nullptr, &control, &spare, 0, nullptr));
    EXPECT_EQ("900-C-12345", cardtest::Param(q, "ContractNumFull"));
    EXPECT_EQ("", cardtest::Param(q, "ReasonOther")) << "only the other reason keeps its text";
    EXPECT_EQ("2", cardtest::Param(q, "Version"));
    const std::string cells = cardtest::Param(q, "_Table");
    EXPECT_EQ(0u, cells.find("P1=9~P2=0~P3=0~P4=-~P5=C~P6=-~P7=1~")) << cells;
    EXPECT_NE(std::string::npos, cells.find("P11=5~P12=~P13=~P14=~P15=~P16=1~P17=2~P18=K~")) << cells;
    // The last six cells: unblock, then the third reason.
    const std::string tail = "P47=~P48=X~P49=~P50=~P51=X~P52=~";
    EXPECT_EQ(cells.size() - tail.size(), cells.rfind(tail)) << cells;
}

TEST_F(Jorvale, TheFormTiesTheReasonToTheOperationAndPicksTheCardFromTheRegister) {
    cardtest::AddCardRecord(sql, "Карта", {{"FIO", "Петров Петр"}, {"RBSNum", kRbs}});
    ui.onMessage([](const test::MessageRecord& m) {
        ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
        return IDOK;
    });
    std::vector<CParam> list = cardtest::TypeParams(jorvale::kQueryType);
    ui.onDialog(130, [&](test::Dialog& d) {
        EXPECT_EQ(0, d.selection(1002)) << "the one card account is chosen";
        EXPECT_EQ(CString("-C-"), d.text(1004));
        for (int id : {1008, 1009, 1010, 1011})
            EXPECT_TRUE(d.isEnabled(id));
        d.click(1006);
        d.click(1008);
        EXPECT_FALSE(d.isEnabled(1009));
        d.click(1007);
        EXPECT_FALSE(d.checked(1008)) << "the loss is no reason to unblock";
        EXPECT_FALSE(d.isEnabled(1008));
        d.click(1011);
        EXPECT_TRUE(d.isEnabled(1012));
        d.type(1012, "иное");
        d.click(1010);
        EXPECT_EQ(CString(""), d.text(1012));
        EXPECT_FALSE(d.isEnabled(1012));
        cardtest::ChooseRecord(ui);
        d.click(1019);
        EXPECT_EQ(CString("Петров Петр"), d.text(1017));
        EXPECT_EQ(CString(kRbs), d.text(1018));
        d.type(1003, "900");
        d.type(1005, "12345");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    CPluginModule module(session.installation().path("Res/Jorvale.so").GetString());
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account;
    ASSERT_EQ(IDOK, add(0, &list, &account, 0, 0, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ("1", stored.param("LockUnlock"));
    EXPECT_EQ("2", stored.param("Reason"));
    EXPECT_EQ("Петров Петр", stored.param("FIOOwner"));
    EXPECT_EQ("900-C-12345", stored.param("ContractNumFull"));
}

// An operation or a reason left unchosen: OK is refused by the check, which
// names the group as not set and puts the cursor on it; the form stays open.
TEST_F(Jorvale, AGroupLeftUnchosenIsNamedAsNotSet) {
    cardtest::AddCardRecord(sql, "Карта", {{"FIO", "Петров Петр"}, {"RBSNum", kRbs}});
    const struct {
        int chosen; // the one radio button clicked, 0 for none
        const char* told;
        int focus;
    } cases[] = {{0, "Параметр \"Операция\" (LockUnlock) не задан", 1006},
                 {1006, "Параметр \"Причина блокировки/разблокировки\" (Reason) не задан", 1008}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told);
        std::vector<std::string> told;
        ui.onMessage([&told](const test::MessageRecord& m) {
            told.emplace_back(m.text.GetString());
            return IDOK;
        });
        std::vector<CParam> list = cardtest::TypeParams(jorvale::kQueryType);
        bool open = false;
        HWND focus = nullptr, wanted = nullptr;
        ui.onDialog(130, [&](test::Dialog& d) {
            if (c.chosen) d.click(c.chosen);
            cardtest::ChooseRecord(ui);
            d.click(1019);
            d.type(1003, "900");
            d.type(1005, "12345");
            d.click(IDOK);
            open = !d.ended();
            focus = ::GetFocus();
            wanted = d.item(c.focus);
            if (!d.ended()) d.click(IDCANCEL);
        });
        CPluginModule module(session.installation().path("Res/Jorvale.so").GetString());
        auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
        ASSERT_NE(nullptr, add);
        Account account;
        add(0, &list, &account, 0, 0, nullptr);
        EXPECT_TRUE(open);
        ASSERT_EQ(1u, told.size());
        EXPECT_EQ(0u, told[0].find(c.told)) << Cp1251ToUtf8(told[0].c_str());
        EXPECT_EQ(wanted, focus);
        ui.clearMessages();
    }
}

} // namespace
} // namespace jt
