// The row dialogs of the pledges, sureties, debts, dependants, cars,
// partners, receipts and real estate tables as a user works them: what each
// refuses, what it shows and hides as the user chooses, and the row it writes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "plugins/questionnaires/common/borrowedfunds.h"
#include "plugins/questionnaires/common/household.h"
#include "plugins/questionnaires/common/obligations.h"
#include "plugins/questionnaires/common/partners.h"
#include "plugins/questionnaires/common/realty.h"
#include "plugins/questionnaires/common/tables.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "kit_ui.h"

namespace {

// Gives each test its own installation and scripted user interface. The row dialogs are modal: an
// Edit call returns only after its dialog has closed. So a test registers the handler that plays
// the user with ui.onDialog first and calls Edit afterwards, and a handler whose OK was refused
// ends with Cancel so that the call can return.
struct TableDialogs : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    void SetUp() override {
        // MainConnection is a global pointer, so every test points it at its own installation's
        // database. This has to come first, as the bank dictionary and the insert below both go
        // through it.
        MainConnection = &test::database(inst);
        CBankDict::InitDictionary(MainConnection);
        // The two countries are here for the partner dialog: its test needs a country list of more
        // than one item and takes the second.
        MainConnection->SetLangCmd(
            "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
            "VALUES (0, 18, 112, 1, 'БЕЛАРУСЬ'), (0, 18, 643, 1, 'РОССИЯ')");
        // The 1 is a success result and not a row count, since the statement inserts two rows.
        ASSERT_EQ(1, MainConnection->ExecProc());
    }
};

using kit_test::DaysFromToday;
using kit_test::Enabled;
using kit_test::Typed;
using kit_test::Visible;

// A repayment is scheduled for today at the latest; the actual one comes
// after it and not after today, or is not given.
TEST_F(TableDialogs, ADebtsDatesAreRefusedOutsideTheirRange) {
    // The cases sit on the edges of both ranges. Scheduled: today passes, tomorrow and an empty
    // date do not. Actual, against a schedule five days ago: the same day is refused because it
    // must be strictly later, tomorrow is refused as future, today passes.
    const struct {
        long scheduled, actual; // days from today; 1000 for an empty date
        const char* message;    // nullptr: accepted
    } cases[] = {
        {0, 1000, nullptr},
        {1, 1000, "Введите корректную дату погашения по графику"},
        {1000, 1000, "Введите корректную дату погашения по графику"},
        {-5, -5,
         "Введите корректную дату фактического погашения: должна быть больше даты погашения по графику, "
         "и не больше текущей даты"},
        {-5, 1,
         "Введите корректную дату фактического погашения: должна быть больше даты погашения по графику, "
         "и не больше текущей даты"},
        {-5, 0, nullptr},
    };
    for (const auto& c : cases) {
        // Packs both offsets into one number for the failure trace: {-5, 1} shows as -49999, {-5,
        // -5} as -50005, {0, 1000} as 1000.
        SCOPED_TRACE(c.scheduled * 10000 + c.actual);
        ui.clearMessages();
        // A fresh row for each case, filled with a valid bank, amount and currency, so that only
        // the dates can be the cause of a refusal. Its own dates start empty, which the check
        // after a refusal relies on.
        quest::sDebtRow row;
        row.BankCode = 795;
        std::strcpy(row.BankName, "ОАО \"Демобанк\"");
        row.Amount = 10;
        row.CurrCode = 933;
        std::strcpy(row.Currency, "BYN");
        ui.onDialog(quest::kDebtDialog, [&](test::Dialog& d) {
            d.retype(1246, c.scheduled == 1000 ? "" : Typed(DaysFromToday(c.scheduled)).c_str());
            d.retype(1247, c.actual == 1000 ? "" : Typed(DaysFromToday(c.actual)).c_str());
            // The reply to the message box has to be queued before the click, because the box is
            // modal and opens inside it. It is queued only where a message is expected.
            if (c.message) ui.answer(IDOK);
            d.click(IDOK);
            // A null message means the case is accepted, so !c.message reads as "OK closes the
            // dialog" here and "the edit stored the row" below.
            EXPECT_EQ(!c.message, d.ended());
            if (!d.ended()) d.click(IDCANCEL);
        });
        EXPECT_EQ(!c.message, quest::EditDebt(row, 1, nullptr));
        if (c.message) {
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString(c.message), ui.messages()[0].text);
            EXPECT_EQ(0, row.Date1.ToLong()); // nothing written on a refusal
        } else {
            EXPECT_TRUE(ui.messages().empty());
            // The row started without a date, so this shows that OK carried the typed one over.
            EXPECT_EQ(DaysFromToday(c.scheduled), row.Date1);
        }
    }
}

// An impossible date and then OK or Ctrl+Enter: the date's leave tells it,
// and the row dialog stays open on that field with the row as it was.
TEST_F(TableDialogs, AnImpossibleDateStopsTheRowDialogsOk) {
    // Ctrl+Enter confirms from the keyboard while the caret is still in the date field, the button
    // by a click. Both must run into the date's own check before the row's.
    for (const bool ctrlEnter : {false, true}) {
        SCOPED_TRACE(ctrlEnter ? "Ctrl+Enter" : "OK");
        ui.clearMessages();
        quest::sDebtRow row;
        row.BankCode = 795;
        row.Amount = 10;
        row.CurrCode = 933;
        ui.onDialog(quest::kDebtDialog, [&](test::Dialog& d) {
            d.focus(1246);
            // The digits of 31.02.2020, a day that does not exist. They are keyed into the focused
            // field so that the field is still being edited when OK comes.
            d.keys("31022020");
            ui.answer(IDOK);
            if (ctrlEnter)
                d.press(VK_RETURN, test::Ctrl);
            else
                d.click(IDOK);
            EXPECT_FALSE(d.ended());
            // Exactly one message: the field's complaint must stop the OK, so the row's own
            // message about the scheduled date does not follow it.
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString("Неверное значение даты!"), ui.messages()[0].text);
            EXPECT_EQ(d.item(1246), ::GetFocus());
            if (!d.ended()) d.click(IDCANCEL);
        });
        EXPECT_FALSE(quest::EditDebt(row, 1, nullptr));
        EXPECT_EQ(0, row.Date1.ToLong());
    }
}

// Walks through both kinds of creditor on one new row: a bank is chosen, then dropped for a named
// creditor, and the stored row must hold no trace of the bank.
TEST_F(TableDialogs, ASuretyGoesToABankOrToACreditorNamedByHand) {
    quest::sSponsorShipRow row;
    GetGlobalData()->NatCurrency = 933; // as the start-up after logon sets it
    ui.onDialog(quest::kSponsorShipDialog, [&](test::Dialog& d) {
        EXPECT_TRUE(Visible(d, 1061));
        EXPECT_FALSE(Visible(d, 1179));
        char currency[64] = {};
        ::GetWindowText(d.item(1208), currency, sizeof currency);
        // Only the first four characters are compared, the leading space included, as the item's
        // text may go on after the code. The national currency set above is what the new row's
        // dialog preselects.
        EXPECT_EQ(0, std::strncmp(currency, " BYN", 4)) << Cp1251ToUtf8(currency);
        // A bank is chosen only to be dropped by the next click; without it the -1 expected in
        // BankCode would not show that the switch clears the choice.
        kit_test::ChooseWith(d, 1061, "Демобанк");
        d.click(1065); // "Другой кредитор": the bank is forgotten
        EXPECT_FALSE(Visible(d, 1061));
        EXPECT_TRUE(Visible(d, 1179));
        // OK with neither a bank nor a name. The bank chosen before the switch must not count as
        // the creditor.
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.type(1179, "ООО \"Кредитор\"");
        d.retype(1180, "1500");
        d.type(1002, "ООО \"Заемщик\"");
        d.type(1182, Typed(DaysFromToday(30)).c_str());
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(quest::EditSponsorShip(row, 0, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Введите наименование банка/кредитора"), ui.messages()[0].text);
    EXPECT_EQ(1, row.Type);
    // -1 stands for no bank, and the table text further down writes it out as it is.
    EXPECT_EQ(-1, row.BankCode);
    EXPECT_EQ(CString("ООО \"Кредитор\""), CString(row.NameCreditor));
    EXPECT_EQ(1500.0, row.Amount);
    // No currency was chosen in the dialog, so both the code and the name come from the
    // preselected national one.
    EXPECT_EQ(933, row.CurrCode);
    EXPECT_EQ(CString("BYN"), CString(row.Currency));
    quest::Rows<quest::sSponsorShipRow> rows;
    rows.push_back(std::make_unique<quest::sSponsorShipRow>(row));
    CString text;
    ASSERT_TRUE(quest::WriteTable(quest::SponsorShipSpec(), rows, text));
    // The searched piece starts and ends with the cell separator, so it matches two whole
    // neighbouring cells. It also fixes the format of an amount: 1500 is written as 1500.00.
    EXPECT_NE(-1, text.Find("~BankSponsorship=-1~AmountSponsorship=1500.00~")) << Cp1251ToUtf8(text);
}

// The simplified taxation form shows no balance cost; an edited row keeps its own.
TEST_F(TableDialogs, APledgeOfTheSimplifiedFormKeepsItsBalanceCost) {
    // Everything the dialog checks is filled in except the contract's term, so the first OK can be
    // refused for that alone.
    quest::sBondRow row;
    std::strcpy(row.WhomGranted, "ООО \"Друг\"");
    std::strcpy(row.Name, "ОАО \"Банк\"");
    std::strcpy(row.KindAssets, "оборудование");
    // The user never sees this value, as its field is hidden. An OK that wrote the hidden field
    // back into the row would lose it, which the 700 expected after the edit would reveal.
    row.BalanceCost = 700;
    ui.onDialog(quest::kBondDialog, [&](test::Dialog& d) {
        EXPECT_FALSE(Visible(d, 1213));
        EXPECT_FALSE(Visible(d, 1215));
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.type(1214, Typed(DaysFromToday(100)).c_str());
        d.click(IDOK);
        if (!d.ended()) d.click(IDCANCEL);
    });
    // The last argument, 1, asks for the simplified form; the 1 after the row opens it for editing
    // and not as a new one.
    ASSERT_TRUE(quest::EditBond(row, 1, nullptr, 1));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Введите срок договора."), ui.messages()[0].text);
    EXPECT_EQ(700.0, row.BalanceCost);
    EXPECT_EQ(DaysFromToday(100), row.Expiration);
}

TEST_F(TableDialogs, YearsOfBirthAndOfMakeAreRefusedOutsideTheirRange) {
    // The limits move with the calendar, so the cases are counted from the current year and not
    // written as fixed numbers.
    const long now = Date().GetYear();
    // A child may be at most 18 by year of birth: in 2024 that would accept 2006 and refuse 2005.
    // The year refused for a child is accepted for another dependant, so the limit belongs to the
    // children's table alone. For cars 1901 is the first year accepted, and next year is refused
    // for cars and dependants alike.
    const struct {
        int table; // 0 children, 1 other dependants, 2 cars
        long year;
        bool accepted;
    } cases[] = {
        {0, now - 18, true}, {0, now - 19, false}, {1, now - 19, true}, {1, 1900, false},
        {1, now + 1, false}, {2, 1901, true},      {2, 1900, false},    {2, now + 1, false},
    };
    for (const auto& c : cases) {
        // Table and year in one number for the trace: a car of 1901 shows as 21901.
        SCOPED_TRACE(c.table * 10000 + c.year);
        ui.clearMessages();
        CString year;
        year.Format("%ld", c.year);
        // Children and other dependants share one dialog; the table number given to EditCare
        // decides which age rule it applies.
        const UINT dialog = c.table == 2 ? quest::kAutoDialog : quest::kCareDialog;
        ui.onDialog(dialog, [&](test::Dialog& d) {
            d.type(c.table == 2 ? 1358 : 1336, "Иванов Иван");
            d.type(1337, year);
            if (!c.accepted) ui.answer(IDOK);
            d.click(IDOK);
            EXPECT_EQ(c.accepted, d.ended());
            if (!d.ended()) d.click(IDCANCEL);
        });
        // Both rows are made anew in each case, though only the one that belongs to the case's
        // table is edited.
        quest::sCareRow care;
        quest::sAutoRow car;
        const bool stored =
            c.table == 2 ? quest::EditAuto(car, 0, nullptr) : quest::EditCare(care, 0, nullptr, c.table);
        EXPECT_EQ(c.accepted, stored);
        if (!c.accepted) {
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString(c.table == 2 ? "Введите год выпуска автомобиля."
                                           : "Год рождения не задан либо задан некорректно."),
                      ui.messages()[0].text);
        } else {
            EXPECT_EQ(c.year, c.table == 2 ? car.Year : care.YearBirth);
        }
    }
}

// A legal entity's partner names its country; days are given for a deferral only.
TEST_F(TableDialogs, APartnersSettlementAndCountry) {
    quest::sSupplierCustomerRow row;
    char country[256] = {};
    ui.onDialog(quest::kSupplierCustomerDialog, [&](test::Dialog& d) {
        EXPECT_FALSE(Enabled(d, 1184));
        d.type(1160, "Сырье");
        d.type(1185, "ООО \"Поставщик\"");
        d.retype(1024, "40");
        d.click(1065); // deferral
        EXPECT_TRUE(Enabled(d, 1184));
        d.type(1184, "30");
        // Leaving the deferral has to drop the 30 typed above, not merely lock the field. Going
        // back to the deferral on the next click and storing Delay as 0 shows that it did.
        d.click(1074); // mixed: the days go
        EXPECT_FALSE(Enabled(d, 1184));
        d.click(1065);
        // This OK is refused for the country alone. It is required because EditSupplierCustomer is
        // called with true, for a legal entity; the deferral without days is let through.
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        // The second item is read as it stands and not searched for by name; the row is compared
        // later with whatever it said. The check guards that read against a list that is too
        // short.
        ASSERT_GT(::SendMessage(d.item(1035), CB_GETCOUNT, 0, 0), 1);
        ::SendMessage(d.item(1035), CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(country));
        d.choose(1035, country);
        d.click(IDOK);
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(quest::EditSupplierCustomer(row, 0, nullptr, true));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Выберите страну."), ui.messages()[0].text);
    EXPECT_EQ(1, row.Order);
    EXPECT_EQ(0, row.Delay);
    const char* name = std::strstr(country, " - "); // the list shows " code - name"
    ASSERT_TRUE(name);
    // Skips the three characters of " - ", so that an item such as " 112 - БЕЛАРУСЬ" leaves
    // БЕЛАРУСЬ. The row keeps the bare name, with the code in its own field.
    EXPECT_EQ(CString(name + 3), CString(row.Country));
    EXPECT_LT(0, row.CodeCountry);
    // With no days the text is the bare word for a deferral, without a number.
    EXPECT_EQ(CString("Отсрочка"), quest::SettlementText(row.Order, row.Delay));
    quest::Rows<quest::sSupplierCustomerRow> rows;
    rows.push_back(std::make_unique<quest::sSupplierCustomerRow>(row));
    rows.push_back(std::make_unique<quest::sSupplierCustomerRow>(row));
    CString error;
    EXPECT_EQ(1, quest::CheckSharesTotal(rows, error)); // 40 + 40
    // 40 + 60.1 = 100.1, just above the limit. CheckSharesTotal returns 0 with the error text
    // filled in, and 1 when the total is acceptable.
    rows[1]->Percent = 60.1;
    EXPECT_EQ(0, quest::CheckSharesTotal(rows, error));
    EXPECT_EQ(CString("Сумма долей не должна превышать 100%"), error);
}

TEST_F(TableDialogs, AReceiptsSumsAreLabelledWithTheTablesMonths) {
    quest::CTakingWnd table;
    // Month 1 typed into its title: the others are the five before it; a
    // later year than this one is refused and the months stay.
    ASSERT_TRUE(table.TypeFirstMonth("03.2017"));
    // Columns run backwards from index 0: March 2017 is Month(0), February Month(1), and October
    // 2016 Month(5), across the turn of the year.
    EXPECT_EQ(Date("01.10.2016", DATE_DDMMYYYY), table.Month(5));
    ui.answer(IDOK);
    CString later;
    later.Format("01.%ld", Date().GetYear() + 1);
    EXPECT_FALSE(table.TypeFirstMonth(later));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Введите корректную дату"), ui.messages()[0].text);
    // Drops the title's message, so that the single one expected after the dialog can only be the
    // dialog's own.
    ui.clearMessages();
    EXPECT_EQ(Date("01.03.2017", DATE_DDMMYYYY), table.Month(0));
    // The dialog takes the months as a plain array. A copy lets the test blank one of them without
    // touching the table, whose months are saved further down.
    Date months[6];
    for (int i = 0; i < 6; ++i)
        months[i] = table.Month(i);
    // A zero date is a column without a month. Its label must fall back to "Сумма:" with no name
    // after it, while the first one reads "Сумма за март:".
    months[5] = Date(0L);
    quest::sTakingRow row;
    ui.onDialog(quest::kTakingDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление поступлений"), d.caption());
        char label[64] = {};
        ::GetWindowText(d.item(1217), label, sizeof label);
        EXPECT_EQ(CString("Сумма за март:"), CString(label));
        ::GetWindowText(d.item(1222), label, sizeof label);
        EXPECT_EQ(CString("Сумма:"), CString(label));
        EXPECT_FALSE(Enabled(d, 1059));
        kit_test::ChooseWith(d, 1061, "Демобанк");
        kit_test::ChooseWith(d, 1053, "BYN");
        // Bank and currency are chosen but all six amounts are empty. One amount is enough to
        // pass, as the 250 typed next shows.
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.retype(1148, "250");
        d.click(IDOK);
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(quest::EditTaking(row, 0, nullptr, months));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Введите хотя бы одну сумму за последние шесть месяцев."), ui.messages()[0].text);
    // Field 1148 belongs to the second month, so its amount lands at index 1.
    EXPECT_EQ(250.0, row.Sum[1]);
    EXPECT_EQ(CString("BYN"), CString(row.Currency));
    // The months go to their parameters and come back, but for a copy.
    std::vector<CParam> params;
    // The parameters are numbered from 1 and the months from 0: MonthTaking1 holds Month(0). The
    // test puts the named parameters into the vector beforehand, and saving fills in their values.
    for (int i = 1; i <= 6; ++i) {
        CParam p;
        p.Name.Format("Query.MonthTaking%d", i);
        params.push_back(p);
    }
    CString error;
    ASSERT_EQ(1, table.SaveMonthParams(params, error)) << Cp1251ToUtf8(error);
    EXPECT_EQ(CString("03.2017"), params[0].Value);
    quest::CTakingWnd loaded;
    ASSERT_EQ(1, loaded.LoadMonthParams(params, 1, error)) << Cp1251ToUtf8(error);
    EXPECT_EQ(table.Month(3), loaded.Month(3));
    // Mode 2 is the copy. The same object still holds the months of the load before it, and must
    // end up with those of a newly made table in spite of the stored parameters.
    ASSERT_EQ(1, loaded.LoadMonthParams(params, 2, error));
    EXPECT_EQ(quest::CTakingWnd().Month(0), loaded.Month(0));
}

// An owned property has its market value, a rented one its lease; a switch
// of the two clears what the other does not have.
TEST_F(TableDialogs, ARealEstatesOwnershipDecidesWhatItAsksFor) {
    quest::sRealtyRow row;
    ui.onDialog(quest::kRealtyDialog, [&](test::Dialog& d) {
        // A new property starts as an owned one: the lease term is locked and the market value
        // open.
        EXPECT_FALSE(Enabled(d, 1155));
        EXPECT_TRUE(Enabled(d, 1367));
        ASSERT_GT(::SendMessage(d.item(1479), CB_GETCOUNT, 0, 0), 0);
        char first[256] = {};
        ::SendMessage(d.item(1479), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
        d.choose(1479, first);
        // Typed while the property is still owned, so that the zero cost expected in the row shows
        // that switching to a rented one clears it.
        d.retype(1367, "50000");
        // A comma is taken as the decimal separator: "75,5" is stored as 75.5.
        d.retype(1477, "75,5");
        d.click(1500); // rented: the market value goes
        EXPECT_TRUE(Enabled(d, 1155));
        EXPECT_FALSE(Enabled(d, 1367));
        // The lease term became mandatory with the switch and has not been given yet.
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        d.type(1155, Typed(DaysFromToday(365)).c_str());
        d.type(1156, "12/A");
        d.type(1157, Typed(DaysFromToday(-30)).c_str());
        d.click(IDOK);
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(quest::EditRealty(row, 0, nullptr));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Введите срок аренды"), ui.messages()[0].text);
    EXPECT_EQ(2, row.Own);
    EXPECT_EQ(0.0, row.Cost);
    EXPECT_EQ(75.5, row.Square);
    EXPECT_EQ(CString("12/A"), CString(row.ContractNum));
    EXPECT_NE('\0', row.TypeName[0]);
}

// A bank's kind asks for a bank, a loan for its lender's name; the security
// is ticked in its list; the dates follow one another.
TEST_F(TableDialogs, ABorrowedFundsCreditorSecurityAndDates) {
    quest::CBorrowedFundsWnd table(0);
    // The dialog labels its yearly amounts with the table's column years, so they are collected
    // here and handed over with the row. Index 1 of this array is the year named in label 1229 and
    // the place of the amount from field 1148.
    Date years[6];
    for (int i = 0; i < 6; ++i)
        years[i] = table.Year(i);
    quest::sBorrowedFundsRow row;
    ui.onDialog(quest::kBorrowedFundsDialog, [&](test::Dialog& d) {
        char label[64] = {};
        ::GetWindowText(d.item(1229), label, sizeof label);
        CString expected;
        expected.Format("За %ld год", years[1].GetYear());
        EXPECT_EQ(expected, CString(label));
        // An overdraft is a bank's kind, so the bank list shows and the lender's name is hidden.
        d.choose(1217, "Овердрафт");
        EXPECT_TRUE(Visible(d, 1061));
        EXPECT_FALSE(Visible(d, 1219));
        // The kind is typed over and not picked from the list; the switch from bank to lender must
        // work for that too.
        d.retype(1217, "Займ"); // typed: the lender is named
        EXPECT_FALSE(Visible(d, 1061));
        EXPECT_TRUE(Visible(d, 1219));
        d.type(1219, "Петров П.П.");
        d.type(1220, Typed(DaysFromToday(-100)).c_str());
        d.type(1221, "пополнение оборотных средств");
        d.retype(1222, "5000");
        kit_test::ChooseWith(d, 1223, "BYN");
        // The debt's currency is filled in when the focus leaves the contract's currency, so this
        // move is a needed step: the test never chooses the debt's currency itself.
        d.focus(1225); // leaving the contract's currency: the debt's follows
        d.retype(1148, "2500");
        ui.answer(IDOK);
        d.click(IDOK); // no security ticked
        EXPECT_FALSE(d.ended());
        ::SendMessage(d.item(1049), LB_SETCURSEL, 1, 0);
        // LB_SETCURSEL only moves the selection and notifies nobody. The tick itself is made by
        // the space key, as a user would, and the key needs the list to have the focus.
        d.focus(1049);
        d.press(VK_SPACE);
        // Two hundred days ago lies before the contract's date of a hundred days ago, so the
        // second OK is refused for the order of the dates.
        d.type(1242, Typed(DaysFromToday(-200)).c_str());
        ui.answer(IDOK);
        d.click(IDOK); // repaid before the contract
        EXPECT_FALSE(d.ended());
        d.retype(1242, Typed(DaysFromToday(300)).c_str());
        d.click(IDOK);
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(quest::EditBorrowedFunds(row, 0, nullptr, 0, years));
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Введите вид обеспечения"), ui.messages()[0].text);
    EXPECT_EQ(CString("Дата окончания погашения должна быть больше либо равна дате договора"),
              ui.messages()[1].text);
    // 13 is the code of "Займ", found from the typed text; Borrowed() below writes the same pair.
    EXPECT_EQ(13, row.KindCode);
    EXPECT_EQ(-1, row.BankCode);
    EXPECT_EQ(CString("Петров П.П."), CString(row.Creditor));
    EXPECT_EQ(CString("BYN"), CString(row.CurrDebt));
    EXPECT_EQ(row.CurrContrCode, row.CurrDebtCode);
    EXPECT_EQ(2500.0, row.Sum[1]);
    EXPECT_EQ(CString("Залог товаров в обороте"), row.KindSurety);
    // The ticked kinds are stored by number counted from 1: the item at index 1 becomes "2".
    EXPECT_EQ(CString("2"), row.KindSuretyTab);
    // The year of a column is typed as its digits; letters only clear it.
    EXPECT_TRUE(table.TypeYear(0, "2030"));
    // "20a0" mixes digits and a letter and is refused with the year kept, while a text of letters
    // alone counts as success and empties the year to a zero date.
    EXPECT_EQ(2030, table.Year(0).GetYear());
    EXPECT_FALSE(table.TypeYear(0, "20a0"));
    EXPECT_EQ(2030, table.Year(0).GetYear());
    EXPECT_TRUE(table.TypeYear(0, "гггг"));
    EXPECT_EQ(0, table.Year(0).ToLong());
}

// A borrowed funds row of a loan with the contract sum given.
std::string Borrowed(const char* sum) {
    // Only the contract sum varies. The debt, the six yearly sums and the security's sum are zero
    // on purpose: they may be zero, so a failed read can be put down to the contract sum.
    std::string t = std::string("KindBorr=Займ~CodeKindBorr=13~CodeBankBorr=~NameCreditorBorr=Петров~"
                                "DateContractBorr=01.02.2024~TargetBorr=оборот~SumContractBorr=") +
                    sum +
                    "~CodeCurrContrBorr=933~CurrencyContrBorr=BYN~EndDateBorr=~SumDebtBorr=0.00~"
                    "CodeCurrDebtBorr=933~CurrencyDebtBorr=BYN~";
    for (int i = 1; i <= 6; ++i)
        t += "Sum" + std::to_string(i) + "Borr=0.00~";
    return t + "KindSuretyBorr=Без обеспечения~KindSuretyTabBorr=10~SumSuretyBorr=0.00~CodeCurrSuretyBorr=-1~"
               "CurrencySuretyBorr=~QuitTanceBorr=01.02.2026~";
}

// The amounts that must be above zero: a row dialog refuses zero and below as
// the user types them, and a table text that holds one (imported or pasted,
// never through the dialog) does not read, so the type's check holds it.
TEST_F(TableDialogs, AnAmountAtOrBelowZeroIsRefusedWhereTypedAndWhereRead) {
    GetGlobalData()->NatCurrency = 933;
    // Each table has its own row type and column spec, so an entry hides them behind functions,
    // and one loop can run the same steps on all three. To cover another table, add an entry whose
    // `before` fills every field checked ahead of the amount.
    const struct {
        const char* table;
        UINT dialog;
        int field;
        const char* message;
        // The fields typed before the amount, as a user fills a new row.
        std::function<void(test::Dialog&)> before;
        // Opens the dialog on a new, empty row and tells whether it was stored.
        std::function<bool()> edit;
        // The table text with the amount in it, and the reader's key.
        std::function<bool(const std::string&, CString&)> read;
        std::function<std::string(const char*)> text;
        const char* key;
    } tables[] = {
        {"surety", quest::kSponsorShipDialog, 1180, "Введите сумму поручительства",
         [](test::Dialog& d) {
             d.click(1065);
             d.type(1179, "ООО \"Кредитор\"");
         },
         [] {
             quest::sSponsorShipRow row;
             return quest::EditSponsorShip(row, 0, nullptr);
         },
         [](const std::string& t, CString& e) {
             quest::Rows<quest::sSponsorShipRow> rows;
             return quest::ReadTable(quest::SponsorShipSpec(), rows, t.c_str(), {"_TableSponsorship", ""}, e);
         },
         [](const char* sum) {
             // The date is split over two adjacent literals, which the compiler joins to
             // 01.01.2030.
             return std::string(
                        "NameCrSponsorship=Б~TypeSponsorship=1~BankSponsorship=-1~AmountSponsorship=") +
                    sum +
                    "~NameSponsorship=В~CurrCodeSponsorship=933~CurrencySponsorship=BYN~PeriodSponsorship=01."
                    "01.2030~";
         },
         "AmountSponsorship"},
        {"overdue debt", quest::kDebtDialog, 1244, "Введите сумму",
         [](test::Dialog& d) { kit_test::ChooseWith(d, 1061, "Демобанк"); },
         [] {
             quest::sDebtRow row;
             return quest::EditDebt(row, 0, nullptr);
         },
         [](const std::string& t, CString& e) {
             quest::Rows<quest::sDebtRow> rows;
             return quest::ReadTable(quest::DebtSpec(), rows, t.c_str(), {"_TableDebt", ""}, e);
         },
         [](const char* sum) {
             // The second date is left empty, which is allowed: a debt need not be repaid yet.
             return std::string("CodeBankDebt=795~BankDebt=Банк~SumDebt=") + sum +
                    "~CurrCodeDebt=933~CurrencyDebt=BYN~Date1Debt=01.03.2024~Date2Debt=~";
         },
         "SumDebt"},
        {"borrowed funds' contract", quest::kBorrowedFundsDialog, 1222, "Введите сумму по договору",
         [](test::Dialog& d) {
             d.retype(1217, "Займ");
             d.type(1219, "Петров П.П.");
             d.type(1220, Typed(DaysFromToday(-100)).c_str());
             d.type(1221, "пополнение оборотных средств");
         },
         [] {
             quest::sBorrowedFundsRow row;
             // The table is made only for its column years, which the dialog needs.
             quest::CBorrowedFundsWnd table(0);
             Date years[6];
             for (int i = 0; i < 6; ++i)
                 years[i] = table.Year(i);
             return quest::EditBorrowedFunds(row, 0, nullptr, 0, years);
         },
         [](const std::string& t, CString& e) {
             quest::Rows<quest::sBorrowedFundsRow> rows;
             return quest::ReadTable(quest::BorrowedFundsSpec(0), rows, t.c_str(),
                                     {"_TableBorrowedFunds", ""}, e);
         },
         [](const char* sum) { return Borrowed(sum); }, "SumContractBorr"},
    };
    for (const auto& t : tables)
        for (const char* amount : {"-1500", "0"}) {
            SCOPED_TRACE(std::string(t.table) + " " + amount);
            ui.clearMessages();
            ui.onDialog(t.dialog, [&](test::Dialog& d) {
                // Has to run before the amount is typed: a field still missing ahead of it would
                // be refused first, with another message and the focus elsewhere.
                t.before(d);
                d.retype(t.field, amount);
                ui.answer(IDOK);
                d.click(IDOK);
                EXPECT_FALSE(d.ended());
                // The focus on the amount shows which field was refused and puts the user where
                // the correction is due.
                EXPECT_EQ(d.item(t.field), ::GetFocus());
                if (!d.ended()) d.click(IDCANCEL);
            });
            EXPECT_FALSE(t.edit());
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString(t.message), ui.messages()[0].text);
            // The same amount in a stored text: the empty-value message, naming the key.
            CString error;
            // The dialog is not involved here: the text goes straight to the table's reader, which
            // has to refuse the same amount by itself.
            EXPECT_FALSE(t.read(t.text(amount), error));
            EXPECT_NE(-1, error.Find(t.key)) << Cp1251ToUtf8(error);
            // Above zero it reads.
            error.Empty();
            // The counter-check: the same text with only the amount changed is read, so the
            // refusal above was due to the amount and not to another cell.
            EXPECT_TRUE(t.read(t.text("1500.00"), error)) << Cp1251ToUtf8(error);
        }
}

} // namespace
