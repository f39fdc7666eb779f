// The card contract application: its check rule by rule with the print
// cells; a new application is of type 253; and an older one (241) orders its
// linked limits from the form through the journal's query manager: the
// individual limits open the limits application's form, the standard limits
// the journal's parameter form, each stored and shown in the journal, and
// the limits choice is then left disabled.
#include <cstring>
#include <map>
#include <string>

#include "../contractcheck.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "plugins/cards/tests/cardtesthelp.h"
#include "platform/win/codepage.h"

namespace jt {
namespace {

using CLIENT_SQUERY::sQuery;

constexpr const char* kCardAcc = "BY71DEMO30120012345678900933";

const std::map<std::string, std::string> kValues = {
    {"CardAcc", kCardAcc},         {"CardVal", "1"},           {"ClientShortName", "ООО \"ДЕМО\""},
    {"ClientShortNameLat", "DEMO"}, {"Rezident", "0"},          {"ShemaZach", "0"},
    {"Val", "2"},                  {"CardType", "2"},          {"UrAddress", "г. Минск"},
    {"FaceSerName", "Иванов"},     {"FaceName", "Иван"},       {"FaceSecName", "Иванович"},
    {"PhoneWorkNum", "375291234567"}, {"FaxNum", "375171234567"}, {"Email", "a@b.by"},
    {"DogNum", "7"},               {"DogDate", "01.02.2020"},  {"003", "01.03.2024"}};

class Istrane : public JournalWindow {
protected:
    void SetUp() override {
        JournalWindow::SetUp();
        cardtest::IbanSession();
    }
    static sQuery Valid(long type) { return cardtest::TypeQuery(type, kValues); }
};

TEST_F(Istrane, TheCheckRefusesEachFaultAndWritesThePrintCells) {
    cardtest::ExpectRefusals(
        ui, istrane::CheckQueryInternal, [] { return Valid(253); },
        {{{{"CardVal", ""}}, 1002, "Параметр \"Рублевый счет\" (CardVal) не задан"},
         {{{"PhoneWorkNum", ""}, {"PhoneMobile", ""}}, 1022,
          "Не задан ни один из контактных номеров телефонов (рабочий, мобильный)."},
         {{{"CardVal", "0"}}, 1002, "Параметр \"CardAcc\" (Счет) не соответствует маске"},
         {{{"ClientShortNameLat", "Demo"}}, 1028,
          "Параметр \"Наименование клиента латинскими буквами\" (ClientShortNameLat) содержит недопустимый символ"},
         {{{"Email", "ab.by"}}, 1048, "Параметр \"E-mail\" (Email) должен иметь формат"}});
    cardtest::ExpectRefusals(ui, istrane::CheckQueryInternal, [] { return Valid(241); },
                             {{{{"CardType", "0"}}, 1036,
                               "Параметр \"Вид карты\" (CardType) должен содержать значения: 2 - Visa Gold"}});
    sQuery q = Valid(241);
    int control = 0, spare = 0;
    ASSERT_EQ(1, istrane::CheckQueryInternal(&q, nullptr, &control, &spare, 0, nullptr));
    EXPECT_EQ("+375 291234567/+375 171234567", cardtest::Param(q, "TelFaxPr"));
    EXPECT_EQ("4", cardtest::Param(q, "Version"));
    const std::string cells = cardtest::Param(q, "_Table");
    EXPECT_EQ(0u, cells.find("P1=О~P2=О~P3=О~P4= ~P5=\"~")) << Cp1251ToUtf8(cells);
    EXPECT_NE(std::string::npos, cells.find("P33=D~P34=E~P35=M~P36=O~P37=~")) << cells;
    EXPECT_NE(std::string::npos, cells.find("P53=X~P54=~P55=X~P56=~P57=~P58=~P59=X~P60=~P61=~P62=~P63=X~")) << cells;
    EXPECT_EQ(cells.size() - std::string("P67=BYN~").size(), cells.rfind("P67=BYN~")) << cells;
}

TEST_F(Istrane, AnOlderApplicationOrdersItsLinkedLimitsThroughTheJournal) {
    sQuery old = Valid(241);
    old.Err.Status = 16;
    ASSERT_EQ(1, old.Insert(&sql, 1));
    Open(241);
    ASSERT_EQ(1u, view()->GetRowCount());
    ui.onMessage([](const test::MessageRecord& m) {
        ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
        return IDOK;
    });
    bool limitsShown = false, standardShown = false;
    ui.onDialog(130, [&](test::Dialog& d) {
        // The older type is named after what it is, the card contract application.
        EXPECT_EQ(CString("Заявление на заключение договора о корпоративных карточках (прежняя форма) - "
                          "редактирование"),
                  d.caption());
        EXPECT_EQ(0, d.selection(1002));
        EXPECT_TRUE(d.checked(1038)) << "Visa Gold";
        // The individual limits: the limits application's own form.
        d.click(1043);
        ui.onDialog(130, [&](test::Dialog& k) {
            limitsShown = true;
            EXPECT_EQ(
                CString("Заявление на установление индивидуальных лимитов по корпоративной карточке - добавление"),
                k.caption());
            k.choose(1002, (std::string(kCardAcc) + " (BYN)").c_str());
            const std::pair<int, const char*> typed[] = {{1050, "5"}, {1052, "100"}, {1051, "20"}, {1053, "500"},
                                                         {1054, "2"}, {1056, "50"},  {1055, "7"},  {1057, "200"}};
            for (const auto& [id, text] : typed)
                k.retype(id, text);
            k.click(IDOK);
            EXPECT_TRUE(k.ended());
            if (!k.ended()) k.click(IDCANCEL);
        });
        d.click(1050);
        EXPECT_TRUE(limitsShown);
        EXPECT_FALSE(d.isEnabled(1042));
        EXPECT_FALSE(d.isEnabled(1043));
        EXPECT_FALSE(d.isEnabled(1050));
        d.click(IDCANCEL);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    const test::StoredQuery limits = test::lastQuery();
    ASSERT_TRUE(limits.exists());
    EXPECT_EQ(243, limits.type());
    EXPECT_EQ(16, limits.status());
    EXPECT_EQ("933", limits.param("Val"));
    Open(243);
    EXPECT_EQ(1u, view()->GetRowCount()) << "the linked query is in its journal";

    // The standard limits: the journal's parameter form of type 249.
    Open(241);
    ui.onDialog(130, [&](test::Dialog& d) {
        EXPECT_TRUE(d.checked(1042));
        ui.onDialog(IDD_PARAM_FORM, [&](test::Dialog& p) {
            standardShown = true;
            p.keys("900-C-12345");
            p.press(VK_TAB);
            p.keys("Иванов Иван");
            p.click(IDOK);
        });
        d.click(1050);
        EXPECT_TRUE(standardShown);
        EXPECT_FALSE(d.isEnabled(1050));
        d.click(IDCANCEL);
    });
    view()->SetCurrentCell(1, 1);
    frame->SendMessage(WM_COMMAND, ID_Q_EDIT, 0);
    WaitLoaded();
    const test::StoredQuery standard = test::lastQuery();
    ASSERT_TRUE(standard.exists());
    EXPECT_EQ(249, standard.type());
    EXPECT_EQ("900-C-12345", standard.param("ContractNumFull"));
    EXPECT_EQ("Иванов Иван", standard.param("FIOOwner"));
    EXPECT_EQ("1", standard.param("LimitKind"));
}

} // namespace
} // namespace jt
