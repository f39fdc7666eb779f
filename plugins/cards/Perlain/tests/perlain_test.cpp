// The card issue application: its check rule by rule with the control each
// refusal names and the values it derives, the print cells among them; the
// form's rules between currency, card kind, term and SMS notices; and the
// application as a user makes it: the card register filled through the firm
// dictionaries' record form, "Все запросы", New, type 254, typed, refused,
// mended, stored, found, printed, and carried by the mail to the bank and back.
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../issuecheck.h"
#include "../resource.h"
#include "cardrules.h"
#include "testing/installation_db.h"
#include "classloader.h"
#include "core/ostrevan/globaldata.h"
#include "dictionaries/wolvane/extparamform.h"
#include "dictionaries/pardoval/forms.h"
#include "journal/resource.h"
#include "journal/tests/journal_window_fixture.h"
#include "journal/toolresource.h"
#include "plugins/cards/tests/cardtesthelp.h"
#include "pluginlib/hintwnd.h"
#include "platform/win/codepage.h"
#include "platform/win/module.h"
#include "entrypoints.h"
#include "testing/bank/bank_crypto.h"
#include "testing/bank/loopback_bank.h"
#include "testing/mailsession.h"

namespace jt {
namespace {

using CLIENT_SQUERY::sQuery;

// Characters 9 to 12 hold the balance account (3012 here, 3014 below) and the last three digits
// the currency number, 933 or 840. The dollar row that SetUp inserts repeats its 3014 and 840 in
// columns of their own.
constexpr const char* kRoubleCardAcc = "BY71DEMO30120012345678900933";
constexpr const char* kUsdCardAcc = "BY39DEMO30140000000000000840";

using cardtest::Param;
using cardtest::Set;

// Runs over the journal window's installation, with a second card account added, so that the
// choice between accounts and currencies can be tested. Check() calls the rule check directly,
// while the longer tests drive the same check through the dialogs.
class Perlain : public JournalWindow {
protected:
    // The base comes first: it prepares the database that the insert below writes to.
    void SetUp() override {
        JournalWindow::SetUp();
        // A dollar card account beside the demo's rouble one (the administrator's to set up).
        ASSERT_EQ(1, test::AdminSql(
                         std::string(
                             "INSERT INTO OrnAccounts(AccBalance, AccClient, AccKey, Curr, IBAN, ClientID, "
                             "ClientCode, Name, DivisionCode, DivisionAddress) VALUES (3014, 0, 0, 840, '") +
                         kUsdCardAcc + "', 1, 1, 'ООО Демо', '795', 'г. Минск')"));
        cardtest::IbanSession();
    }
    // An application that passes, on the dollar card account.
    static sQuery Valid() {
        // Returned by value, so a test may spoil its copy freely. The fields agree with one
        // another: a dollar account goes with Val 1 and a contract starting with 516, Rezident 0
        // with a 14-character OwnNum. The names are in small letters on purpose, so that the
        // change to capitals shows.
        return cardtest::TypeQuery(perlain::kQueryType, {{"CardAcc", kUsdCardAcc},
                                                         {"ContractNum1", "516"},
                                                         {"ContractNum2", "-C-"},
                                                         {"ContractNum3", "12345"},
                                                         {"IsQuick", "0"},
                                                         {"Val", "1"},
                                                         {"CardType", "6"},
                                                         {"SrokNew", "1"},
                                                         {"FaceSerName", "иванов"},
                                                         {"FaceName", "иван"},
                                                         {"FaceSecName", "-"},
                                                         {"BirthDate", "15.03.1985"},
                                                         {"NameSurnameLat", "IVAN IVANOV"},
                                                         {"PassportSerNum", "MP1234567"},
                                                         {"PassportDate", "10.05.2015"},
                                                         {"PassportWhome", "РУВД"},
                                                         {"OwnNum", "3150385A001PB1"},
                                                         {"PhoneWorkNum", "375291234567"},
                                                         {"MotherSurname", "Петрова"},
                                                         {"DogNum", "12/3"},
                                                         {"DogDate", "01.02.2020"},
                                                         {"003", "01.03.2024"},
                                                         {"Rezident", "0"},
                                                         {"SendSMS", "0"}});
    }
    // Returns 1 for an application that passes. The query is changed in place: the check writes
    // its derived parameters into q, which is where the tests read them.
    long Check(sQuery& q, int& control) {
        int spare = 0;
        return perlain::CheckQueryInternal(&q, nullptr, &control, &spare, perlain::kQueryType, nullptr);
    }
    // Joins the texts of the boxes shown so far for the failure output. The program's texts are in
    // code page 1251 and are turned into UTF-8 for the log.
    std::string Messages() {
        std::string all;
        for (const auto& m : ui.messages())
            all += Cp1251ToUtf8(m.text.GetString()) + "\n";
        return all;
    }
};

// The hint buttons show a picture of their own, not an empty square.
TEST(PerlainResources, TheHintButtonsBitmapIsAPicture) {
    // The 16 must agree with the size given to HintPicture in the resource table.
    cardtest::ExpectPicture(perlain::ResourceModule(), IDB_PERLAIN_HINT, 16);
}

// Each row gives the parameters to change in a valid application, the control the refusal must
// name and a piece of its message. The rows on the Latin name and the mother's surname carry -1 in
// place of a control number.
TEST_F(Perlain, TheCheckRefusesEachFaultWithItsControl) {
    // A row changes as little as its rule needs. CardType 7, for example, is refused at 1015
    // because Valid() keeps SrokNew at 1, while CardType 8 is refused at 1036 for the currency.
    // For a choice among radio buttons the control named is the first button of the row.
    cardtest::ExpectRefusals(
        ui, perlain::CheckQueryInternal, Valid,
        {{{{"CardAcc", ""}}, 1002, "Параметр \"Карт-счет\" (CardAcc) не задан"},
         {{{"ContractNum1", "0"}}, 1003, "Параметр \"Номер контракта (начало)\" (ContractNum1) не задан"},
         {{{"ContractNum2", "-~-"}},
          1004,
          "Параметр \"Номер контракта (середина)\" (ContractNum2) содержит недопустимый символ '~'."},
         {{{"FaceSecName", ""}}, 1008, "Параметр \"Отчество\" (FaceSecName) не задан"},
         {{{"Rezident", "0"}, {"OwnNum", "3150385A001P"}},
          1012,
          "Параметр Идентификационный номер (OwnNum) должен иметь длину 14 символов"},
         {{{"OwnNum", "3150385a001PB1"}},
          1012,
          "Неверный формат параметра Идентификационный номер (OwnNum)."},
         {{{"PhoneWorkNum", "80291234567"}}, 1022, "Параметр \"Телефон рабочий\" (PhoneWorkNum) не задан"},
         {{{"PhoneWorkNum", ""}}, 1022, "Параметр \"Телефон (рабочий или мобильный)\" (Phone) не задан"},
         {{{"ContractNum1", "900"}}, 1003, "Номер контракта в валюте EUR или USD должен начинаться на 516"},
         {{{"CardAcc", kRoubleCardAcc}}, 1002, "Параметр \"CardAcc\" (Карт-счет) не соответствует маске"},
         {{{"CardType", "8"}}, 1036, "Для валюты USD указан неверный тип карточки."},
         {{{"CardType", "7"}}, 1015, "Для вида карты Visa Business Gold указан неверный срок действия."},
         {{{"PassportSerNum", "MP 1234567"}}, 1013, "Неверный формат параметра Серия, номер паспорта"},
         {{{"SendSMS", "1"}, {"SMSTel", "375291234567"}},
          1044,
          "Не заданы параметры \"SMS об операциях в пределах"},
         {{{"SMSTel", "375291234567"}},
          1028,
          "Параметр \"Телефон для SMS-сообщений\" (SMSTel) не может быть задан"},
         {{{"IsAll", "1"}}, 1044, "Параметры \"SMS об операциях в пределах"},
         {{{"NameSurnameLat", "IVANIVANOV"}},
          -1,
          "Параметр Имя и Фамилия латинскими буквами (NameSurnameLat) должен содержать имя и фамилию"},
         {{{"NameSurnameLat", "IVAN  IVANOV"}}, -1, "Параметр Имя и Фамилия латинскими буквами"},
         {{{"NameSurnameLat", "IVAN IVANOV2"}}, -1, "В параметре Имя и Фамилия латинскими буквами"},
         {{{"MotherSurname", "Petrova"}},
          -1,
          "Неверный формат параметра Девичья фамилия матери (MotherSurname)."}});
    // A non-resident needs no identification number; the dash note of an empty patronymic.
    sQuery q = Valid();
    // Rezident 1 is the non-resident. The same check turns down a 12-character number under
    // Rezident 0, so the empty one passes thanks to this line.
    Set(q, "Rezident", "1");
    Set(q, "OwnNum", "");
    int control = 0;
    EXPECT_EQ(1, Check(q, control)) << Messages();
}

// Goes through what a passed check adds to the query: the normalised card kind, the joined
// contract number, the split names and dates, and the numbered cells for printing.
TEST_F(Perlain, APassedApplicationCarriesItsDerivedValuesAndPrintCells) {
    sQuery q = Valid();
    Set(q, "CardType", "2"); // an older kind is Visa Business
    // Sets the mark expected in cell P16 below.
    Set(q, "IsQuick", "1");
    int control = 0;
    ASSERT_EQ(1, Check(q, control)) << Messages();
    EXPECT_EQ("6", Param(q, "CardType"));
    // The middle part brings its own dashes, so the three parts are simply joined: "516" + "-C-" +
    // "12345".
    EXPECT_EQ("516-C-12345", Param(q, "ContractNumFull"));
    EXPECT_EQ("ИВАНОВ", Param(q, "FaceSerName")) << "capitals on a dollar card";
    // The Latin field is split at its single blank, name first and surname second, which is why a
    // value with no blank or with two is refused.
    EXPECT_EQ("IVAN", Param(q, "NameLat"));
    EXPECT_EQ("IVANOV", Param(q, "SurnameLat"));
    EXPECT_EQ("15", Param(q, "BirthDateDay"));
    // Months are written out in the genitive, as in a Russian date: 03 becomes "марта" and 05
    // "мая".
    EXPECT_EQ("марта", Param(q, "BirthDateMonth"));
    EXPECT_EQ("1985", Param(q, "BirthDateYear"));
    EXPECT_EQ("мая", Param(q, "PassportDateMonth"));
    // The digits 375291234567 come back formatted, so the value after the check differs from the
    // one that was set.
    EXPECT_EQ(0u, Param(q, "PhoneWorkNum").find("+375 ")) << Param(q, "PhoneWorkNum");
    EXPECT_EQ("8", Param(q, "Version"));
    // The contract's 11 characters and 4 empty cells up to 15, the urgent mark,
    // the kinds, the currencies, the terms; 24 name cells, 14 identification
    // cells, the footnote, four SMS marks and the national currency.
    const std::string cells = Param(q, "_Table");
    // One character goes into each cell, dashes included: 516-C-12345 fills P1 to P11.
    EXPECT_EQ(0u, cells.find("P1=5~P2=1~P3=6~P4=-~P5=C~P6=-~P7=1~")) << cells;
    // P11 is the last digit of the contract and P12 to P15 pad it to 15. The X in P27 marks the
    // second of the three terms, P26 to P28, for SrokNew 1. P29 opens the Latin name.
    EXPECT_NE(std::string::npos,
              cells.find(
                  "P11=5~P12=~P13=~P14=~P15=~P16=X~P17=~P18=X~P19=~P20=~P21=~P22=X~P23=~P24=~P25=~P26=~P27=X~"
                  "P28=~P29=I~P30=V~"))
        << cells;
    // The 24 name cells take P29 to P52, so the identification number starts at 29 + 24 = 53 and
    // its 14 characters end at P66.
    EXPECT_NE(std::string::npos, cells.find("P53=3~")) << cells;
    // P66 is the final 1 of 3150385A001PB1. The SMS cells are empty because SendSMS is 0.
    EXPECT_NE(std::string::npos, cells.find("P66=1~P67=~P68=~P69=~P70=~P71=~P72=BYN~")) << cells;
    // The table must end at P72. The cells are numbered in one run, so a cell added anywhere
    // shifts all those after it.
    EXPECT_EQ(std::string::npos, cells.find("P73=")) << cells;

    // A national card: a capital and small letters.
    q = Valid();
    // Account, contract prefix and Val change together: a rouble account alone fails the mask
    // check while Val is still 1.
    Set(q, "CardAcc", kRoubleCardAcc);
    Set(q, "ContractNum1", "900");
    Set(q, "Val", "2");
    // Typed in capitals this time, to show that the letters after the first are made small.
    Set(q, "FaceSerName", "ИВАНОВ");
    ASSERT_EQ(1, Check(q, control)) << Messages();
    EXPECT_EQ("Иванов", Param(q, "FaceSerName"));
}

// The application as the user makes it from the journal of every type.
TEST_F(Perlain, AnApplicationIsTypedRefusedMendedStoredPrintedAndAnsweredByTheBank) {
    // Message boxes are answered with OK, so that a refusal does not stop the run; their texts
    // stay recorded for the checks below.
    ui.onMessage([](const test::MessageRecord&) { return IDOK; });
    // The card register: a contract in dollars, made through the record form.
    const std::map<std::string, std::function<void(test::Dialog&)>> typing = {
        {"FIO", [](test::Dialog& d) { d.retype(30250, "Иванов Иван"); }},
        {"ContractNum", [](test::Dialog& d) { d.retype(30250, "516-C-12345"); }},
        {"Cur", [](test::Dialog& d) { d.choose(30252, " 840 - Доллар США"); }},
    };
    // Opens once for each parameter edited in the grid. Field 30245 shows which parameter it is;
    // one that has no entry in the map is confirmed as it stands.
    ui.onDialog(30202, [&](test::Dialog& d) {
        const CString id = d.text(30245);
        if (auto it = typing.find(id.str()); it != typing.end()) it->second(d);
        d.click(IDOK);
    });
    ui.onDialog("Создание: Карты", [&](test::Dialog& d) {
        d.type(1006, "Контракт в долларах");
        auto* grid = dynamic_cast<CConstFirmExtParamGrid*>(CWnd::FromHandlePermanent(d.item(1004)));
        ASSERT_NE(nullptr, grid);
        // Grid rows count from 1 and the parameter vector from 0, hence row - 1.
        for (ROWCOL row = 1; row <= grid->GetRowCount(); ++row) {
            if ((*grid->GetExtParams())[row - 1].ParamType == 8) continue;
            // The edit command works on the current cell, so the cell is set before the command is
            // sent. The command opens dialog 30202, which the handler above answers.
            grid->SetCurrentCell(row, 1);
            grid->SendMessage(WM_COMMAND, ID_EXTPARAM_EDIT, 0);
        }
        d.click(IDOK);
    });
    {
        CClassLoader forms;
        ASSERT_EQ(1, forms.LoadClass("CStdFirmForms", "Pardoval.dll"));
        sFirm record;
        record.DictType = 7;
        long result = 0;
        // The record form opens inside this call, so its handlers have to be registered before it.
        ASSERT_EQ(1, forms.Get<CIStdFirmForms>()->NewFirm(&record, &result, nullptr));
    }
    // A second card of that contract and a rouble one: the dollar account's
    // chooser lists the dollar contract once.
    cardtest::AddCardRecord(sql, "Вторая карта", {{"ContractNum", "516-C-12345"}, {"Cur", "840"}});
    // This contract must not be offered for the dollar account, whatever its place in the
    // register.
    cardtest::AddCardRecord(sql, "Рублевая карта", {{"ContractNum", "900-C-00001"}, {"Cur", "933"}});

    // The test leaves the fixture's own journal and works in the frame that MainRunAllQuery opens;
    // the pointer is cleared so that it cannot keep the old one if that fails.
    frame = nullptr;
    using PFN_RUNALL = CFrameWnd* (*)(CWnd*, BOOL);
    // The entry is looked up by name, so the compiler cannot compare its signature with
    // PFN_RUNALL; the two must be kept in step by hand.
    auto runAll = reinterpret_cast<PFN_RUNALL>(GetProcAddress(module, "MainRunAllQuery"));
    ASSERT_NE(nullptr, runAll);
    // Set before the journal is opened, so that its first load already uses the wide interval.
    GetGlobalData()->IntervalDay = 20000;
    frame = dynamic_cast<CQueryChildFrame*>(runAll(main, FALSE));
    ASSERT_NE(nullptr, frame);
    WaitLoaded();
    // The handlers from here on are only registered; they run during the ID_Q_ADD command further
    // down, in the order account, application type, form.
    ui.onDialog(IDD_ACCOUNT, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(IDD_NEW_QUERY, [](test::Dialog& d) {
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(d.item(IDC_NEWQ_LIST)));
        // The type is found by its text, not by its row, so other types in the list do not disturb
        // the test. If it is absent, the index stays -1 and the next check reports it.
        int found = -1;
        for (int i = 0; i < list->GetItemCount(); ++i)
            if (list->GetItemText(i, 0) == "254 - Заявление на выпуск корпоративной карточки") found = i;
        ASSERT_NE(-1, found);
        list->SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        d.click(IDOK);
    });
    // Kept outside the handler so that it can be checked after the form closes. A count of one
    // also proves that the form was opened at all.
    std::vector<std::string> refusals;
    // 129 is IDD_PERLAIN_HOST; the numbers used inside are those of the form template.
    ui.onDialog(129, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Заявление на выпуск корпоративной карточки - добавление"), d.caption());
        EXPECT_EQ(CString("ООО \"Демо\""), d.text(1000));
        EXPECT_EQ(CString("-C-"), d.text(1004));
        // Two card accounts: none chosen; the national currency's button is named by the session.
        EXPECT_EQ(-1, d.selection(1002));
        EXPECT_EQ(CString("BYN"), d.text(1035));
        // The dollar account: only USD, and MasterCard is not offered for it.
        d.choose(1002, (std::string(kUsdCardAcc) + " (USD)").c_str());
        // Choosing the account is enough: the form checks the USD button itself and closes the
        // other currencies.
        EXPECT_TRUE(d.checked(1034));
        EXPECT_FALSE(d.isEnabled(1033));
        EXPECT_FALSE(d.isEnabled(1035));
        EXPECT_FALSE(d.isEnabled(1039));
        EXPECT_TRUE(d.checked(1024)) << "Visa Business, the kind EUR left";
        // Visa Business Gold is issued for three years.
        d.click(1048);
        // Gold moves the term to three years and closes the one-year button; going back to Visa
        // Business has to open it again.
        EXPECT_TRUE(d.checked(1030));
        EXPECT_FALSE(d.isEnabled(1015));
        d.click(1024);
        EXPECT_TRUE(d.isEnabled(1015));
        // Picks one year explicitly, which is the SrokNew 0 expected in the stored application.
        d.click(1015);
        // The contract from the card register.
        cardtest::ChooseRecord(ui, nullptr, 1, true);
        d.click(1021);
        // The record's 516-C-12345 is split over the boxes: 516 in 1003, 12345 in 1005, with the
        // fixed -C- between them in 1004.
        EXPECT_EQ(CString("516"), d.text(1003));
        EXPECT_EQ(CString("12345"), d.text(1005));
        EXPECT_FALSE(d.isEnabled(1003));
        // The holder, key by key. A Latin letter in a name is dropped, and
        // the form says what the field takes; a Russian one is taken unsaid.
        // The hint that says so stands until the field takes a letter.
        auto shownHint = []() -> CHintWnd* {
            // The hint is looked for among top-level windows. Each name field owns a hint of its
            // own, so hidden ones are passed over and the first visible one is taken.
            for (HWND h = ::FindWindowEx(nullptr, nullptr, CHintWnd::ClassName(), nullptr); h;
                 h = ::FindWindowEx(nullptr, h, CHintWnd::ClassName(), nullptr))
                if (::IsWindowVisible(h)) return dynamic_cast<CHintWnd*>(CWnd::FromHandlePermanent(h));
            return nullptr;
        };
        // Makes sure that the hint found below comes from the refused letter and not from an
        // earlier step.
        ASSERT_EQ(nullptr, shownHint());
        ::SetFocus(d.item(1006));
        d.keys("Q");
        EXPECT_EQ(CString(""), d.text(1006));
        CHintWnd* hint = shownHint();
        ASSERT_NE(nullptr, hint) << "the dropped letter went unsaid";
        EXPECT_NE(-1, hint->Text().Find("вводятся русскими буквами")) << hint->Text().GetString();
        d.keys("И");
        // The accepted letter must hide the hint by itself, with the focus still in the field.
        EXPECT_EQ(nullptr, shownHint());
        // Replaces the single letter left by the hint test.
        d.retype(1006, "Иванов");
        d.type(1007, "Иван");
        d.type(1008, "Иванович");
        // Left without a blank on purpose: this is the value the first OK must refuse.
        d.type(1010, "IVANIVANOV");
        // Digits are enough for a date field: 15031985 is stored as 15.03.1985.
        d.type(1009, "15031985");
        d.type(1013, "MP1234567");
        d.type(1018, "10052015");
        d.type(1019, "Московским РУВД г. Минска");
        d.type(1012, "3150385A001PB1");
        d.type(1022, "291234567");
        d.type(1014, "Петрова");
        d.type(1025, "12/3");
        d.type(1026, "01022020");
        // The SMS notices: their fields open with the box and empty when it is cleared.
        EXPECT_FALSE(d.isEnabled(1029));
        d.click(1028);
        EXPECT_TRUE(d.isEnabled(1029));
        // Fills the notice fields so that clearing the box has something to empty. A number left
        // behind would be refused, since the check does not allow SMSTel while SendSMS is 0.
        d.type(1029, "291234567");
        d.click(1053);
        d.click(1028);
        EXPECT_EQ(CString(""), d.text(1029));
        EXPECT_FALSE(d.checked(1053));
        // The Latin name without its blank is refused; mended, the application is stored.
        d.click(IDOK);
        // A refused OK must keep the form open with everything typed, so that one field can be
        // mended.
        ASSERT_FALSE(d.ended());
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        refusals.push_back(ui.messages()[0].text.GetString());
        // Cleared so that a failure of the second OK shows its own messages and not the expected
        // refusal.
        ui.clearMessages();
        d.retype(1010, "IVAN IVANOV");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
        // Ends the modal form if the application was refused again; otherwise the command that
        // opened it would not return.
        if (!d.ended()) d.click(IDCANCEL);
    });
    // Returns after the dialogs above have closed, so the stored row can be read from here on.
    frame->SendMessage(WM_COMMAND, ID_Q_ADD, 0);
    WaitLoaded();
    ASSERT_EQ(1u, refusals.size()) << Messages();
    EXPECT_EQ(0u,
              refusals[0].find("Параметр Имя и Фамилия латинскими буквами (NameSurnameLat) должен содержать"))
        << Cp1251ToUtf8(refusals[0]);

    // Read back from the database, so these checks cover the whole way from the typed fields
    // through the check to storage.
    const test::StoredQuery stored = test::lastQuery();
    ASSERT_TRUE(stored.exists()) << Messages();
    EXPECT_EQ(254, stored.type());
    EXPECT_EQ(16, stored.status());
    EXPECT_EQ(kUsdCardAcc, stored.param("CardAcc"));
    EXPECT_EQ("1", stored.param("Val"));
    EXPECT_EQ("6", stored.param("CardType"));
    EXPECT_EQ("0", stored.param("SrokNew"));
    EXPECT_EQ("516-C-12345", stored.param("ContractNumFull"));
    EXPECT_EQ("ИВАНОВ", stored.param("FaceSerName"));
    EXPECT_EQ("IVAN", stored.param("NameLat"));
    EXPECT_EQ("15.03.1985", stored.param("BirthDate"));
    // The number typed and then cleared must not reach the stored application.
    EXPECT_EQ("", stored.param("SMSTel"));
    EXPECT_EQ("8", stored.param("Version"));
    const std::string cells = stored.param("_Table");
    EXPECT_EQ(0u, cells.find("P1=5~P2=1~P3=6~")) << cells;
    EXPECT_NE(std::string::npos, cells.find("P72=BYN~")) << cells;

    // Found in the journal and printed from the installed form.
    session.installation().installForms();
    ASSERT_EQ(1u, view()->GetRowCount());
    EXPECT_EQ(std::to_string(stored.id()), Cell(1, ColumnOf(1)));
    ui.clearMessages();
    // Replaces the OK handler: boxes that come up while printing are answered with Cancel.
    ui.onMessage([](const test::MessageRecord&) { return IDCANCEL; });
    // The row is made current and selected first, because the command prints from the list.
    view()->SetCurrentCell(1, 1);
    view()->SelectRange(CGXRange().SetRows(1, 1));
    frame->SendMessage(WM_COMMAND, ID_Q_PRINT_LIST, 0);
    std::ifstream in(orn::path::NativeString(view()->m_PrintListPath), std::ios::binary);
    // The printed file is in code page 866 and is converted before the search, or the Russian
    // surname would not be found.
    const std::string printed = Cp866ToCp1251(std::string(std::istreambuf_iterator<char>(in), {}));
    for (const char* value : {"516-C-12345", "ИВАНОВ", "IVAN IVANOV"})
        EXPECT_NE(std::string::npos, printed.find(value)) << Cp1251ToUtf8(value) << "\n"
                                                          << Cp1251ToUtf8(printed);
    // The row is read again after printing; the cells must be those the check made, not emptied or
    // rebuilt.
    EXPECT_EQ(cells, test::StoredQuery(stored.id()).param("_Table")) << "printing keeps the cells";
}

// The form's hidden limits command makes a linked application of the
// standard limits through the journal, in the journal's parameter form.
TEST_F(Perlain, TheHiddenLimitsCommandMakesALinkedStandardLimitsApplication) {
    // No message is expected on this path, so a box of any kind fails the test with its text.
    ui.onMessage([](const test::MessageRecord& m) {
        ADD_FAILURE() << Cp1251ToUtf8(m.text.GetString());
        return IDOK;
    });
    bool standard = false;
    ui.onDialog(129, [&](test::Dialog& d) {
        // The button cannot be clicked by a user, so its BN_CLICKED is sent straight to the form,
        // child 101 of the host. The handler for the parameter form has to be in place before
        // that.
        EXPECT_FALSE(::IsWindowVisible(d.item(1057)));
        ui.onDialog(IDD_PARAM_FORM, [&](test::Dialog& p) {
            standard = true;
            p.keys("516-C-12345");
            p.click(IDOK);
        });
        ::SendMessage(d.item(101), WM_COMMAND, MAKEWPARAM(1057, BN_CLICKED), 0);
        d.pump();
        // The card application itself is given up, yet the limits application must remain stored:
        // the two are kept independently.
        d.click(IDCANCEL);
    });
    // The plug-in is loaded and its entry called directly, without the journal window opening the
    // form.
    CPluginModule plugin(session.installation().path("Res/Perlain.so").GetString());
    std::vector<CParam> list = cardtest::TypeParams(perlain::kQueryType);
    Account account;
    EXPECT_EQ(IDCANCEL,
              plugin.Entry<PFN_ADDEDITQUERY>(ENTRY_ADDEDITQUERY)(0, &list, &account, 0, 0, nullptr));
    EXPECT_TRUE(standard);
    const test::StoredQuery limits = test::lastQuery();
    ASSERT_TRUE(limits.exists());
    // The last stored application must be the limits one of type 249, not the type 254 form that
    // was cancelled.
    EXPECT_EQ(249, limits.type());
    EXPECT_EQ("516-C-12345", limits.param("ContractNumFull"));
}

// Adds a loopback bank to the fixture. It keeps the text it receives in "sent" and holds a
// prepared answer, so a test can follow an application both ways.
class PerlainMail : public Perlain {
protected:
    test::LoopbackBank bank{session.installation().dir().native()};
    std::string sent;
    void SetUp() override {
        Perlain::SetUp();
        test::Installation& inst = session.installation();
        // Writing a file makes sure that the directory exists before the settings name it as
        // tmp_dir.
        inst.writeFile("tmp/.keep", "");
        inst.writeIni("kvmain.ini", "options", "tmp_dir", (std::string(inst.path("tmp")) + "/").c_str());
        // Yes/No questions get No and other boxes OK, so the mail sessions run without a user.
        ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
        test::UseTestCrypto(inst, sql, bank);
        // The officers sign with the client's key.
        ASSERT_EQ(1, test::AdminSql("UPDATE Officers SET KeyName = 'DEMO'"));
        ASSERT_EQ(1,
                  test::AdminSql("UPDATE OrnQueryTypes SET MailCode = 'CARD254', ShortText3 = 'CARD254ANS', "
                                 "Option1 = 1, Option2 = 1 WHERE QueryType = 254"));
        // The answer code must be the same as the ShortText3 set for type 254 above, which ties
        // the bank's reply to this type.
        test::AnswerSealed(bank, "CARD254ANS", "^Result=Карточка выпущена^", sent);
    }
};

TEST_F(PerlainMail, AnApplicationReadyToSendReachesTheBankAndItsAnswerIsStored) {
    sQuery q = Valid();
    int control = 0;
    // The check has to run before the insert: ContractNumFull and _Table are made by it, and both
    // are looked for in the text the bank receives.
    ASSERT_EQ(1, Check(q, control)) << Messages();
    q.Officer = GetGlobalData()->CurrOfficer;
    q.Err.Status = 16;
    ASSERT_EQ(1, q.Insert(&sql, 1));
    test::SignAsTheJournal(q, sql); // its officer signs it, ready to send
    test::RunMailSession();
    ASSERT_EQ(1u, bank.ReceivedCount());
    EXPECT_NE(std::string::npos, sent.find("ContractNumFull=516-C-12345")) << Cp1251ToUtf8(sent);
    EXPECT_NE(std::string::npos, sent.find("_Table=P1=5~")) << Cp1251ToUtf8(sent);
    // The first session delivers the application; this second one brings the answer back, and then
    // the status becomes 12.
    test::RunMailSession();
    EXPECT_EQ(12, test::StoredQuery(q.ID).status());
    // The carets around the bank's text are its frame and are not stored with the answer.
    EXPECT_EQ(1, test::CountRows(
                     "SELECT count(*) FROM OrnQueryAnswer WHERE OutputParam = 'Result=Карточка выпущена'"));
}

} // namespace
} // namespace jt
