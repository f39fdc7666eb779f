// The card reissue application: its check rule by rule with the controls and
// its print values, and the dialog: a card picked from the card register
// fills the contract, RBS number and holder, the SMS notices follow their
// box, and the application is stored with the director's title added.
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "../reissuecheck.h"
#include "../resource.h"
#include "entrypoints.h"
#include "plugins/cards/tests/cardtesthelp.h"
#include "journal/tests/journal_fixture.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"

namespace jt {
namespace {

using CLIENT_SQUERY::sQuery;

// Ends in 933, the same value as Cur in the register record that the dialog test adds.
constexpr const char* kCardAcc = "BY71DEMO30120012345678900933";
// 31 characters long, which fixes the print cells below: starting at P16, the last character lands
// in P46.
constexpr const char* kRbs = "12KVOM1234567890ABC000093312345";

// Tests that need a plain application start from Valid and change only the fields they are about.
class Calvenor : public JournalTest {
protected:
    void SetUp() override { cardtest::IbanSession(); }
    // An application the check accepts. The patronymic is "-" because an empty one is refused, and
    // OwnNum is absent, which passes with Rezident "1". The query is returned by value, so changes
    // made to one copy don't reach the next.
    static sQuery Valid() {
        return cardtest::TypeQuery(
            calvenor::kQueryType,
            {{"CardAcc", kCardAcc},         {"ContractNum1", "900"},     {"ContractNum2", "-C-"},
             {"ContractNum3", "12345"},     {"RBSNum", kRbs},            {"FaceSerName", "Иванов"},
             {"FaceName", "Иван"},          {"FaceSecName", "-"},        {"Reason", "4"},
             {"CardSrok", "2"},             {"PIN", "1"},                {"Nationality", "РБ"},
             {"Rezident", "1"},             {"NameSurnameLat", "IVAN IVANOV"}, {"PassportSerNum", "MP1234567"},
             {"PassportDate", "10.05.2015"}, {"PassportWhome", "РУВД"}, {"BirthDate", "15.03.1985"},
             {"PhoneWorkNum", "375291234567"}, {"DogNum", "7"},          {"DogDate", "01.02.2020"},
             {"SendSMS", "0"},              {"SMSInOut", "2"}});
    }
};

// The hint buttons show a picture of their own, not an empty square.
TEST(CalvenorResources, TheHintButtonsBitmapIsAPicture) {
    // 14 is the side of the bitmap as declared in the resource table; the two have to change
    // together.
    cardtest::ExpectPicture(calvenor::ResourceModule(), IDB_CALVENOR_HINT, 14);
}

TEST_F(Calvenor, TheCheckRefusesEachFaultAndWritesThePrintValues) {
    // Each case lists the fields changed from Valid, the control the check must point at and the
    // expected text. The surname case hides a Latin "a" among Cyrillic letters, which looks the
    // same on screen. For a bad choice in a radio set the first button is named, as 1051 for
    // CardSrok "3". The account mask case expects -1 in place of a control number.
    cardtest::ExpectRefusals(
        ui, calvenor::CheckQueryInternal, Valid,
        {{{{"FaceSecName", ""}}, 1028, "Параметр \"Отчество\" (FaceSecName) не задан"},
         {{{"FaceSerName", "Ивaнов"}}, 1007, "В значении параметра \"Фамилия\"(FaceSerName) найден латинский символ."},
         {{{"CardSrok", "3"}}, 1051, "Параметр \"Срок выпуска\" (CardSrok) не задан"},
         {{{"Rezident", "0"}, {"OwnNum", "3150385A0011B1"}}, 1020, "Неверный формат параметра Идентификационный номер"},
         {{{"PhoneWorkNum", "80291234567"}}, 1022, "Параметр \"Телефон рабочий\" (PhoneWorkNum) не задан"},
         {{{"SendSMS", "1"}, {"SMSTel", "375291234567"}, {"SMSInOut", ""}}, 1039, "Не заданы параметры"},
         {{{"ContractNum1", "516"}}, 1003, "Номер контракта в белорусских рублях должен начинаться на 900"},
         {{{"CardAcc", "BY71DEMO34040012345678900933"}}, -1, "Маска счета не соответвует 300x xxxxxxxx x"},
         {{{"CardAcc", "BY71DEMO30120012345678900000"}},
          1002,
          "Карт-счет BY71DEMO30120012345678900000 отсутствует в списке счетов клиента."},
         {{{"ContractNum2", "~C-"}},
          1004,
          "Параметр \"Номер контракта (середина)\" (ContractNum2) содержит недопустимый символ '~'."}});
    // Kept in a variable because the check writes the print values into the query it is given, and
    // the lines below read them back.
    sQuery q = Valid();
    int control = 0, spare = 0;
    ASSERT_EQ(1, calvenor::CheckQueryInternal(&q, nullptr, &control, &spare, 0, nullptr));
    // Valid sends SMSInOut "2" with SendSMS "0", so the check has to overwrite a kind that was
    // given, not just fill in a missing one.
    EXPECT_EQ("-1", cardtest::Param(q, "SMSInOut")) << "no SMS, no SMS kind";
    EXPECT_EQ("Иванов Иван -", cardtest::Param(q, "FIOOwner"));
    EXPECT_EQ("мая", cardtest::Param(q, "PassportDateMonth"));
    EXPECT_EQ("9", cardtest::Param(q, "Version"));
    // 11 contract cells and 4 empty ones, the RBS number from cell 16, then the marks.
    const std::string cells = cardtest::Param(q, "_Table");
    // "900", "-C-" and "12345" join into 11 characters, so P11 holds the final 5. P12 to P15 stay
    // empty and the RBS number starts with 1 and 2 in P16 and P17.
    EXPECT_NE(std::string::npos, cells.find("P11=5~P12=~P13=~P14=~P15=~P16=1~P17=2~")) << cells;
    // P46 is the last RBS digit. Reason 4 marks the fourth of P47 to P50, term 2 the second of P51
    // and P52, and PIN 1 the first of P53 and P54. P55 takes the "I" of IVAN.
    EXPECT_NE(std::string::npos, cells.find("P46=5~P47=~P48=~P49=~P50=X~P51=~P52=X~P53=X~P54=~P55=I~")) << cells;
    // 24 name cells, 14 identification cells, then no SMS wanted, no kind, "no SMS" marked, not urgent.
    EXPECT_EQ(cells.size() - std::string("P93=~P94=~P95=~P96=~P97=X~P98=~").size(),
              cells.rfind("P93=~P94=~P95=~P96=~P97=X~P98=~"))
        << cells;
}

// Without the firm dictionaries' data class the RBS list stays empty and the
// loader's text is shown once.
TEST_F(Calvenor, TheDialogTellsOnceThatTheCardRegisterCannotBeLoaded) {
    // Has to happen before the form opens, so that the data class is already gone when the dialog
    // tries to load it.
    std::filesystem::remove(session.installation().path("Pardoval.so").GetString());
    CPluginModule module(session.installation().path("Res/Calvenor.so").GetString());
    std::vector<CParam> list = cardtest::TypeParams(calvenor::kQueryType);
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    size_t boxes = 0;
    ui.onDialog(129, [&](test::Dialog& d) {
        // Counts the messages shown by the time the form is open; the check after the dialog
        // closes is given this number.
        boxes = ui.messages().size();
        EXPECT_EQ(0, static_cast<int>(::SendMessage(d.item(1006), CB_GETCOUNT, 0, 0)));
        // The form is modal, so the handler has to end it or the entry point would not return.
        d.click(IDCANCEL);
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account;
    EXPECT_EQ(IDCANCEL, add(0, &list, &account, 0, 0, nullptr));
    cardtest::ExpectLoaderBox(ui, boxes);
}

TEST_F(Calvenor, ACardPickedFromTheRegisterFillsTheApplication) {
    // The name has four words on purpose, to show what happens to the one beyond surname, name and
    // patronymic.
    cardtest::AddCardRecord(sql, "Карта",
                            {{"FIO", "Петров Петр Петрович Младший"},
                             {"RBSNum", kRbs},
                             {"ContractNum", "900-C-12345"},
                             {"Cur", "933"}});
    // No message is expected in this scenario, so any box fails the test. Its text is converted
    // from code page 1251 to make the failure readable.
    ui.onMessage([](const test::MessageRecord& m) {
        ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
        return IDOK;
    });
    // The module outlives the list: the entry it appends was made by the module's code.
    CPluginModule module(session.installation().path("Res/Calvenor.so").GetString());
    std::vector<CParam> list = cardtest::TypeParams(calvenor::kQueryType);
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявление на перевыпуск корпоративной карточки - добавление"), d.caption());
        EXPECT_EQ(0, d.selection(1002)) << "the one card account";
        // Prepared before the click, because the click on 1021 is what opens the choice of a
        // record.
        cardtest::ChooseRecord(ui);
        d.click(1021);
        EXPECT_EQ(CString("12345"), d.text(1005));
        EXPECT_FALSE(d.isEnabled(1006));
        EXPECT_EQ(CString("Петрович"), d.text(1028)) << "the fourth word is dropped";
        // The SMS notices open with their box and close empty.
        EXPECT_FALSE(d.isEnabled(1034));
        // Ticks the box, enters a number and a kind, then clears the box again. Both entries must
        // vanish, and the stored SMSInOut of "-1" below confirms that the kind didn't survive.
        d.click(1033);
        d.type(1034, "291234567");
        d.click(1040);
        d.click(1033);
        EXPECT_EQ(CString(""), d.text(1034));
        EXPECT_FALSE(d.checked(1040));
        // The stored value is the button's place in its set counted from 1: 1050 is the fourth
        // reason and gives "4", 1052 the second term and gives "2".
        d.click(1050);
        d.click(1052);
        d.click(1053);
        d.click(1030);
        d.type(1024, "РБ");
        d.type(1016, "PETR PETROV");
        d.type(1017, "MP1234567");
        // Dates are typed as bare digits, without the dots that stored dates carry.
        d.type(1018, "10052015");
        d.type(1019, "РУВД");
        d.type(1032, "15031985");
        d.type(1022, "291234567");
        d.type(1025, "7");
        d.type(1026, "01022020");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        // If the application was refused, the form is still open. Cancelling lets the entry point
        // return, so the test fails on its expectations and doesn't hang.
        if (!d.ended()) d.click(IDCANCEL);
    });
    auto add = module.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY);
    ASSERT_NE(nullptr, add);
    Account account;
    ASSERT_EQ(IDOK, add(0, &list, &account, 0, 0, nullptr));
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists());
    EXPECT_EQ(16, stored.status());
    // The three contract fields are joined with nothing between them; the hyphens belong to the
    // middle part, "-C-".
    EXPECT_EQ("900-C-12345", stored.param("ContractNumFull"));
    EXPECT_EQ("4", stored.param("Reason"));
    EXPECT_EQ("2", stored.param("CardSrok"));
    EXPECT_EQ("-1", stored.param("SMSInOut"));
    EXPECT_EQ("Директор", stored.param("_AppFace1"));
}

} // namespace
} // namespace jt
