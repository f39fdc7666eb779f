// The card limits change application: its check with the variant, the card,
// the period and the print cells; and the application made through
// NewEditQuery: the card picked from the register sets the contract and the
// currency, the variant switches the fields, and the new query's ID and
// status come back to the caller.
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "../changecheck.h"
#include "entrypoints.h"
#include "plugins/cards/tests/cardtesthelp.h"
#include "journal/tests/journal_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace jt {
namespace {

using CLIENT_SQUERY::sQuery;

// The same account serves the check test, as CardAcc in Valid(), and the dialog test, where the
// list entry is this number followed by " (BYN)".
constexpr const char* kCardAcc = "BY71DEMO30120012345678900933";
// It has 31 characters. The format refusal below uses the same number without its last digit, 30
// characters. The dialog test puts it in the register record and expects it back in the stored
// query.
constexpr const char* kRbs = "12KVOM1234567890ABC000093312345";

// Valid() builds an application by card (TypeSetLimit 0) that the check accepts, so a test needs
// to change just the parameters it is about.
class Halvode : public JournalTest {
protected:
    void SetUp() override { cardtest::IbanSession(); }
    static sQuery Valid() {
        // ContractNum11 and TypePeriod 1 do not fit the variant by card. They are filled on
        // purpose: the check has to empty the first and reset the second to 0.
        return cardtest::TypeQuery(
            halvode::kQueryType,
            {{"CardAcc", kCardAcc},      {"ContractNum1", "900"},       {"ContractNum2", "-C-"},
             {"ContractNum3", "123"},    {"Val", "933"},                {"TypeSetLimit", "0"},
             {"RBSNum", kRbs},           {"FIOOwner", "Иванов"},        {"ContractNum11", "900"},
             {"TypePeriod", "1"},        {"PeriodFrom", "01.03.2024"},  {"PeriodTo", "31.03.2024"},
             {"BNalOper1", "5"},         {"BNalOper7", "20"},           {"BNalSum1", "100.00"},
             {"BNalSum7", "500.00"},     {"NalOper1", "2"},             {"NalOper7", "7"},
             {"NalSum1", "50.00"},       {"NalSum7", "200.00"},         {"003", "01.03.2024"}});
    }
    static long Check(sQuery& q) {
        int control = 0, spare = 0;
        // The parent window and the row pointer are null, and what is written to control and spare
        // is dropped; the tests use the result and the changed query.
        return halvode::CheckQueryInternal(&q, nullptr, &control, &spare, 0, nullptr);
    }
};

TEST_F(Halvode, TheCheckHoldsTheVariantThePeriodAndTheContractHead) {
    // Each case changes a few parameters of Valid() and names the expected number and text. The
    // start 01.04.2024 is refused because Valid() ends the period on 31.03.2024, and the contract
    // head 516 because the currency 933 demands 900.
    cardtest::ExpectRefusals(
        ui, halvode::CheckQueryInternal, Valid,
        {{{{"TypeSetLimit", ""}}, 1006, "Параметр \"Вариант установления лимитов\" (TypeSetLimit) не задан"},
         {{{"RBSNum", ""}}, 1008, "Параметр \"Номер RBS\" (RBSNum) не задан"},
         {{{"TypeSetLimit", "1"}, {"ContractNum12", "-C-"}}, 1012,
          "Параметр \"Номер контракта для всех карточек (окончание)\" (ContractNum13)"},
         {{{"PeriodTo", ""}}, 1016, "Параметр \"Дата окончания периода\" (PeriodTo) не задан"},
         {{{"PeriodFrom", "01.04.2024"}}, 1015,
          "Дата начала периода (01.04.2024) не может быть больше даты окончания периода (31.03.2024)"},
         {{{"ContractNum1", "516"}}, 1003, "Номер контракта в белорусских рублях должен начинаться на 900"},
         {{{"RBSNum", "12KVOM1234567890ABC00009331234"}}, -1, "Неверный формат номера RBS."},
         {{{"ContractNum2", "-~-"}},
          1004,
          "Параметр \"Номер контракта (середина)\" (ContractNum2) содержит недопустимый символ '~'."},
         {{{"TypeSetLimit", "1"}, {"ContractNum12", "~"}, {"ContractNum13", "123"}},
          1011,
          "Параметр \"Номер контракта для всех карточек (середина)\" (ContractNum12) содержит недопустимый "
          "символ"}},
        [](const sQuery& q) { EXPECT_EQ("3", cardtest::Param(q, "Version")); });
    // By card: the second contract emptied, the period spelled, the cells
    // 9 + 6 empty up to 15, a mark, 31, an empty mark, 15 empty, the marks of the period.
    sQuery q = Valid();
    // The check writes its derived values into q itself, so the lines below read them from the
    // same query; without a result of 1 they would mean nothing.
    ASSERT_EQ(1, Check(q));
    EXPECT_EQ("", cardtest::Param(q, "ContractNum11"));
    EXPECT_EQ("0", cardtest::Param(q, "TypePeriod"));
    EXPECT_EQ("900-C-123", cardtest::Param(q, "ContractNumFull"));
    // The day loses its leading zero and gains quotes: 01.03.2024 is spelled as "1", then the
    // month in the genitive, then the year with its suffix.
    EXPECT_EQ("\"1\"", cardtest::Param(q, "PeriodFromDay"));
    EXPECT_EQ("марта", cardtest::Param(q, "PeriodFromMonth"));
    EXPECT_EQ("2024 г.", cardtest::Param(q, "PeriodToYear"));
    EXPECT_EQ("BYN", cardtest::Param(q, "ValISO"));
    const std::string cells = cardtest::Param(q, "_Table");
    // The nine characters of 900-C-123 take P1 to P9, and P10 to P15 stay empty. Comparing the
    // position with 0 ties the match to the start of the text.
    EXPECT_EQ(0u, cells.find("P1=9~P2=0~P3=0~P4=-~P5=C~P6=-~P7=1~P8=2~P9=3~P10=~")) << cells;
    // P16 is the mark for the variant by card. The 31 characters of the RBS number begin at P17
    // and so end at P47, whose 5 is checked next.
    EXPECT_NE(std::string::npos, cells.find("P15=~P16=X~P17=1~P18=2~P19=K~")) << cells;
    EXPECT_NE(std::string::npos, cells.find("P47=5~P48=~P49=~")) << cells;
    // An ends-with test: the last match must begin exactly its own length before the end, so an
    // additional cell after P65 would fail it.
    EXPECT_EQ(cells.size() - std::string("P63=~P64=X~P65=~").size(), cells.rfind("P63=~P64=X~P65=~")) << cells;
    // By contract: the card emptied, the period kind 1 and its values empty.
    q = Valid();
    // The other variant also needs the middle and the ending of the second contract; its head,
    // 900, is already in Valid().
    cardtest::Set(q, "TypeSetLimit", "1");
    cardtest::Set(q, "ContractNum12", "-C-");
    cardtest::Set(q, "ContractNum13", "123");
    ASSERT_EQ(1, Check(q));
    EXPECT_EQ("", cardtest::Param(q, "RBSNum"));
    EXPECT_EQ("1", cardtest::Param(q, "TypePeriod"));
    EXPECT_EQ("", cardtest::Param(q, "PeriodFrom"));
    EXPECT_EQ("900-C-123", cardtest::Param(q, "ContractNumFull1"));
}

// Without the firm dictionaries' data class the RBS list stays empty and the
// loader's text is shown once.
TEST_F(Halvode, TheFormTellsOnceThatTheCardRegisterCannotBeLoaded) {
    // The library goes before the module is loaded and the form opened, so the card register is
    // already unavailable when the form asks for it.
    std::filesystem::remove(session.installation().path("Pardoval.so").GetString());
    CPluginModule module(session.installation().path("Res/Halvode.so").GetString());
    std::vector<CParam> list = cardtest::TypeParams(halvode::kQueryType);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    size_t boxes = 0;
    ui.onDialog(130, [&](test::Dialog& d) {
        // Counted while the form is open, so the number covers the boxes shown up to this point
        // and not one that cancelling might bring.
        boxes = ui.messages().size();
        EXPECT_EQ(0, static_cast<int>(::SendMessage(d.item(1008), CB_GETCOUNT, 0, 0)));
        d.click(IDCANCEL);
    });
    auto entry = module.Entry<PFN_NEWEDITQUERY>(ENTRY_NEWEDITQUERY);
    ASSERT_NE(nullptr, entry);
    Account account;
    long id = 0, status = 0;
    EXPECT_EQ(IDCANCEL, entry(0, &list, &account, &id, &status, nullptr));
    cardtest::ExpectLoaderBox(ui, boxes);
}

TEST_F(Halvode, NewEditQueryStoresAChangeForAPickedCardAndHandsBackItsIdAndStatus) {
    // The contract number is stored whole; picking the card must split it into 900, -C- and 12345
    // for the three fields.
    cardtest::AddCardRecord(sql, "Карта",
                            {{"FIO", "Петров Петр"}, {"RBSNum", kRbs}, {"ContractNum", "900-C-12345"}, {"Cur", "933"}});
    // No message is expected in this test. A box is recorded as a failure with its text, yet
    // answered with OK so that the dialog can go on.
    ui.onMessage([](const test::MessageRecord& m) {
        ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
        return IDOK;
    });
    std::vector<CParam> list = cardtest::TypeParams(halvode::kQueryType);
    // The handler is only registered here; it runs when the entry call further down opens dialog
    // 130.
    ui.onDialog(130, [&](test::Dialog& d) {
        EXPECT_EQ(-1, d.selection(1002)) << "a new form chooses no account";
        EXPECT_TRUE(d.checked(1006));
        EXPECT_FALSE(d.isEnabled(1022));
        EXPECT_EQ(CString("-C-"), d.text(1004));
        d.choose(1002, (std::string(kCardAcc) + " (BYN)").c_str());
        EXPECT_TRUE(d.checked(1025));
        EXPECT_FALSE(d.isEnabled(1025)) << "the currency follows the account";
        // The answer to the register's dialog has to be prepared before the click on 1021 that
        // opens it.
        cardtest::ChooseRecord(ui);
        d.click(1021);
        EXPECT_EQ(CString("900"), d.text(1003));
        EXPECT_EQ(CString("12345"), d.text(1005));
        EXPECT_EQ(CString("Петров Петр"), d.text(1009));
        // By contract the card goes and the first contract is copied; back by card it goes again.
        d.click(1007);
        // Switching to the contract variant clears the card's owner, copies the ending 12345 to
        // the second contract and locks the start of the period.
        EXPECT_EQ(CString(""), d.text(1009));
        EXPECT_EQ(CString("12345"), d.text(1012));
        EXPECT_FALSE(d.isEnabled(1015));
        d.click(1006);
        // The way back clears the copied contract but does not restore the card, hence the second
        // click on 1021.
        EXPECT_EQ(CString(""), d.text(1012));
        d.click(1021);
        d.type(1015, "01032024");
        d.type(1016, "31032024");
        const std::pair<int, const char*> typed[] = {{1050, "5"}, {1052, "100"}, {1051, "20"}, {1053, "500"},
                                                     {1054, "2"}, {1056, "50"},  {1055, "7"},  {1057, "200"}};
        // These are the same eight limits that Valid() holds, typed over whatever the fields
        // contain.
        for (const auto& [id, text] : typed)
            d.retype(id, text);
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        // If OK was refused the dialog is still open; cancelling it lets the entry call return, so
        // the test fails instead of waiting.
        if (!d.ended()) d.click(IDCANCEL);
    });
    CPluginModule module(session.installation().path("Res/Halvode.so").GetString());
    auto entry = module.Entry<PFN_NEWEDITQUERY>(ENTRY_NEWEDITQUERY);
    ASSERT_NE(nullptr, entry);
    Account account;
    long id = 0, status = 0;
    ASSERT_EQ(IDOK, entry(0, &list, &account, &id, &status, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    // The ID handed back to the caller must be that of the query really stored, not just some
    // nonzero number.
    EXPECT_EQ(stored.id(), id);
    EXPECT_EQ(16, status);
    EXPECT_EQ(244, stored.type());
    EXPECT_EQ(kRbs, stored.param("RBSNum"));
    EXPECT_EQ("933", stored.param("Val"));
    EXPECT_EQ("900-C-12345", stored.param("ContractNumFull"));
    EXPECT_EQ("3", stored.param("Version"));
}

} // namespace
} // namespace jt
