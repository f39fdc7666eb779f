// The currency payment order's form through the journal's manager: its
// defaults, the reactions of its fields, what it writes, the additional
// parameters, a copy and an edit, and the regular clients.
#include <filesystem>
#include <string>

#include "dictionaries/pardoval/clientdict.h"
#include "passport.h"
#include "platform/win/profile.h"
#include "plugins/payments/common/ippassportdlg.h"
#include "plugins/payments/common/regularclients.h"
#include "orderfixture.h"

using namespace mordavine_test;

namespace {

constexpr UINT kHost = 140, kDop = 3714;

class CurrencyForm : public OrderFixture {
protected:
    // The order's beneficiary at a SWIFT bank, typed.
    static void TypeBeneficiary(test::Dialog& d) {
        d.choose(21049, "SW  (международный)");
        d.type(21028, "DEUTDEFFXXX");
        d.type(21004, "DEUTSCHE BANK AG");
        d.type(21005, kForeignAcc);
        d.type(21024, "MUSTER GMBH");
        d.type(21009, "PAYMENT FOR CONTRACT 7");
    }
    std::string Messages() const {
        std::string all;
        for (const auto& m : ui.messages())
            all += U8(m.text) + "\n";
        return all;
    }
};

TEST_F(CurrencyForm, ANewOrderStartsWithItsDefaultsAndItsFieldsFollowEachOther) {
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_EQ(CString("1"), d.text(21015));
        EXPECT_EQ(CString(" USD  ( 840 )  - долл. США"), d.text(21002));
        EXPECT_FALSE(d.isEnabled(21002));
        EXPECT_EQ(CString("Полностью за счет плательщика (OUR)"), d.text(21034));
        EXPECT_EQ(CString("Несрочный"), d.text(21019));
        EXPECT_EQ(CString("0"), d.text(1021));
        EXPECT_EQ(CString("УНП:"), d.text(21029));
        EXPECT_EQ(CString("BY60 DEMO 3012 0012 3456 7890 0840"), d.text(21046));
        // The choice buttons show the magnifying glass.
        for (int id : {21048, 21050, 21013, 21026, 21014})
            EXPECT_NE(0, ::SendMessage(d.item(id), BM_GETIMAGE, IMAGE_BITMAP, 0)) << id;
        // The amount in words follows the amount.
        d.type(1009, "100");
        d.focus(21009);
        EXPECT_EQ(0, d.text(21001).Find("СТО ДОЛЛАРОВ США")) << U8(d.text(21001));
        // A conversion into Russian roubles asks for an INN; switched off it
        // forgets its amount, currency and rate.
        d.check(21021);
        d.choose(21020, " RUB  ( 643 )  - рос. руб.");
        d.focus(1014);
        EXPECT_EQ(CString("ИНН:"), d.text(21029));
        // The rate edit has the digits of the rate's format N(12,4): seven and four.
        d.type(1014, "123456789,123456");
        EXPECT_EQ(CString("1234567.1234"), d.text(1014));
        d.retype(1014, "30");
        d.focus(21009);
        EXPECT_EQ(CString("30.0000"), d.text(1014));
        EXPECT_NE(-1, d.text(21001).Find("КУРС КОНВЕРСИИ 30.00")) << U8(d.text(21001));
        d.check(21021, false);
        EXPECT_EQ(CString(""), d.text(1014));
        EXPECT_EQ(-1, d.selection(21020));
        EXPECT_FALSE(d.isEnabled(1013));
        // The urgency's caption follows its state.
        d.click(21019);
        EXPECT_EQ(CString("Срочный"), d.text(21019));
        // No charges, a budget code padded; the date edit takes no date that
        // cannot be, and shows today in its place.
        TypeBeneficiary(d);
        d.choose(21034, "Нет");
        d.type(1031, "7");
        d.retype(21016, "31022017");
        ASSERT_EQ(1u, ui.messages().size()) << Messages();
        EXPECT_EQ(CString("Неверное значение даты!"), ui.messages()[0].text);
        EXPECT_EQ(CString(Today().c_str()), d.text(21016));
        ui.clearMessages();
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().newQuery(18, account));
    const test::StoredQuery q = test::lastQuery();
    EXPECT_EQ(16, q.status());
    EXPECT_EQ("100.00", q.param("005"));
    EXPECT_EQ("840", q.param("026"));
    EXPECT_EQ(Today(), q.param("Date"));
    EXPECT_EQ("", q.param("X"));
    EXPECT_EQ("", q.param("Y"));
    EXPECT_EQ("", q.param("Z"));
    EXPECT_EQ("", q.param("E"));
    EXPECT_EQ("00007", q.param("NCode"));
    EXPECT_EQ("1", q.param("IsQuick"));
    EXPECT_EQ("0", q.param("Conv"));
    EXPECT_EQ("USD", q.param("I32"));
    EXPECT_EQ("100.00", q.param("M05"));
    EXPECT_EQ("", q.param("UNN2"));
    EXPECT_EQ("3", q.param("TypeBank"));
    EXPECT_EQ("", q.param("TypeBankCorr"));
}

TEST_F(CurrencyForm, TheAdditionalParametersAreCheckedKeptAndStored) {
    ui.onMessage([](const test::MessageRecord& m) { return m.buttons() == MB_YESNO ? IDNO : IDOK; });
    int opened = 0;
    ui.onDialog(kDop, [&](test::Dialog& d) {
        ++opened;
        if (opened == 1) {
            // Without a registration the list of several is off and locked.
            EXPECT_FALSE(d.isEnabled(21035));
            // A first number shorter than its format's is no number.
            d.type(1072, "15062017");
            d.type(1073, "12");
            d.type(1074, "345678");
            ui.clearMessages();
            d.click(IDOK);
            ASSERT_FALSE(d.ended());
            EXPECT_EQ(0, ui.messages().back().text.Find("Не заполнен 1 номер паспорта сделки."))
                << Messages();
            EXPECT_EQ(d.item(1073), ::GetFocus());
            d.retype(1073, "1234");
            d.focus(1081);
            EXPECT_TRUE(d.isEnabled(21035));
            d.check(21035);
            d.type(21036, "16.06.2017 N 1/2");
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
        } else {
            // Opened again, the values are where they were left.
            EXPECT_EQ(CString("15.06.2017"), d.text(1072));
            EXPECT_EQ(CString("1234"), d.text(1073));
            EXPECT_EQ(1, d.checked(21035));
            // An operation code that wants a registration asks first; with
            // "no registration" it does not.
            d.click(1124);
            EXPECT_FALSE(d.isEnabled(1073));
            EXPECT_EQ(CString(""), d.text(1073));
            d.click(IDOK);
            EXPECT_TRUE(d.ended()) << Messages();
        }
    });
    ui.onDialog(kHost, [&](test::Dialog& d) {
        d.type(1009, "250");
        TypeBeneficiary(d);
        d.click(1016);
        d.click(1016);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().newQuery(18, account));
    EXPECT_EQ(2, opened);
    const test::StoredQuery q = test::lastQuery();
    EXPECT_EQ("1", q.param("PSPNoReg"));
    EXPECT_EQ("", q.param("PN1"));
    EXPECT_EQ("", q.param("PSPDate"));
    EXPECT_EQ("Регистрация сделки не требуется", q.param("PSPField"));
    EXPECT_EQ("16.06.2017 N 1/2", q.param("PSPField2"));

    // The dated registration kept, the check builds the deal passport field.
    ui.onDialog(kDop, [&](test::Dialog& d) {
        d.click(1105);
        d.type(1072, "15062017");
        d.type(1073, "1234");
        d.type(1074, "567890");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_EQ(CString("250.00"), d.text(1009));
        d.click(1016);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().editQuery(q.id()));
    const test::StoredQuery edited(q.id());
    EXPECT_EQ("150617", edited.param("PSPDate"));
    // Opened without a registration, the dialog let the further ones go.
    EXPECT_EQ("15.06.2017 N 1234/567890", edited.param("PSPField"));
    EXPECT_EQ("", edited.param("PSPField2"));
}

TEST_F(CurrencyForm, TheHostOpensWithItsKeptSizeAndKeepsTheLastOne) {
    GetGlobalData()->DefaultWindow = 0;
    orn::profile::WriteInt("DialogParameters\\Mordavine\\CStdFormDlg", "XSize", 900);
    orn::profile::WriteInt("DialogParameters\\Mordavine\\CStdFormDlg", "YSize", 600);
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Платежное поручение в валюте - добавление"), d.caption());
        RECT r{};
        ::GetWindowRect(d.hwnd(), &r);
        EXPECT_EQ(900, r.right - r.left);
        EXPECT_EQ(600, r.bottom - r.top);
        // The buttons stand side by side below the form, in the middle.
        RECT client{}, ok{}, cancel{};
        ::GetClientRect(d.hwnd(), &client);
        ::GetWindowRect(d.item(IDOK), &ok);
        ::GetWindowRect(d.item(IDCANCEL), &cancel);
        EXPECT_EQ(75, ok.right - ok.left);
        EXPECT_EQ(80 + 5, cancel.left - ok.left);
        ::SetWindowPos(d.hwnd(), nullptr, 0, 0, 1000, 650, SWP_NOMOVE | SWP_NOZORDER);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(18, account));
    EXPECT_EQ(1000u, orn::profile::GetInt("DialogParameters\\Mordavine\\CStdFormDlg", "XSize", 0));
    EXPECT_EQ(650u, orn::profile::GetInt("DialogParameters\\Mordavine\\CStdFormDlg", "YSize", 0));
    GetGlobalData()->DefaultWindow = 1;
}

TEST_F(CurrencyForm, ABankChosenFromTheRussianDirectoryIsNamedWithItsPlace) {
    const struct {
        const char* line;
        const char* code;
        const char* name;
    } cases[] = {
        {"044525225  ПАО СБЕРБАНК, Г.МОСКВА", "044525225", "ПАО СБЕРБАНК, Г.МОСКВА, РФ"},
        {"046015602  ЮГО-ЗАПАДНЫЙ БАНК ПАО СБЕРБАНК, СТ-ЦА.ЕГОРЛЫКСКАЯ", "046015602",
         "ЮГО-ЗАПАДНЫЙ БАНК ПАО СБЕРБАНК, СТ-ЦА ЕГОРЛЫКСКАЯ, РФ"},
    };
    for (const auto& c : cases) {
        ui.onDialog(21501, [&](test::Dialog& d) {
            d.choose(1002, c.line);
            d.click(IDOK);
        });
        ui.onDialog(kHost, [&](test::Dialog& d) {
            d.choose(21047, "RU  (российский)");
            d.click(21048);
            EXPECT_EQ(CString(c.code), d.text(21027));
            EXPECT_EQ(CString(c.name), d.text(21018)) << U8(d.text(21018));
            // "нет" forgets the correspondent.
            d.choose(21047, "нет");
            EXPECT_EQ(CString(""), d.text(21027));
            EXPECT_EQ(CString(""), d.text(21018));
            d.click(IDCANCEL);
        });
        EXPECT_EQ(2, session.journal().newQuery(18, account));
    }
}

TEST_F(CurrencyForm, EditionTwoRegistersTheDealByItsNewNumberWithAnAmount) {
    SetEdition(2);
    ui.onDialog(kDop, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isVisible(1105));
        EXPECT_FALSE(d.isVisible(1072));
        EXPECT_TRUE(d.isEnabled(21044));
        EXPECT_FALSE(d.isEnabled(21035));
        d.type(21044, "1234567890");
        // Leaving the operation code looks at the registration again.
        d.focus(1076);
        d.focus(21044);
        EXPECT_TRUE(d.isEnabled(21035));
        d.check(21035);
        EXPECT_TRUE(d.isVisible(1075));
        // The amount without its currency is refused.
        d.type(1075, "500");
        ui.clearMessages();
        d.click(IDOK);
        ASSERT_FALSE(d.ended());
        EXPECT_EQ(0, ui.messages().back().text.Find("Не заполнена валюта паспорта сделки.")) << Messages();
        d.choose(1085, " USD  ( 840 )  - долл. США");
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isVisible(1017));
        d.type(1009, "10");
        TypeBeneficiary(d);
        d.click(1016);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().newQuery(18, account));
    const test::StoredQuery q = test::lastQuery();
    EXPECT_EQ("1234567890", q.param("PSPNum3"));
    EXPECT_EQ("500.00", q.param("PS_Sum"));
    EXPECT_EQ("840", q.param("PSPCurr"));
    EXPECT_EQ("1234567890 - 500.00 USD", q.param("PSPField"));
}

TEST_F(CurrencyForm, ACopyGetsANewNumberAndAnEditedOrderOfStatus20Becomes16) {
    ui.onDialog(kHost, [&](test::Dialog& d) {
        d.type(1009, "75,5");
        TypeBeneficiary(d);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().newQuery(18, account));
    const long first = test::lastQuery().id();
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_EQ(CString("2"), d.text(21015));
        EXPECT_EQ(CString("75.50"), d.text(1009));
        EXPECT_EQ(CString("MUSTER GMBH"), d.text(21024));
        // Enter with Ctrl held stores from a field.
        d.focus(21024);
        d.press(VK_RETURN, test::Ctrl);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // The account has IBAN rows in several currencies: the copy asks which
    // one (the account kind asks for another currency), and the user takes
    // the dollar account, shown by its code.
    ui.onDialog(129u, [](test::Dialog& d) {
        d.choose(1003, "BY60 DEMO 3012 0012 3456 7890 0840 (840)");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().copyQuery(first));
    const test::StoredQuery copy = test::lastQuery();
    EXPECT_NE(first, copy.id());
    EXPECT_EQ("2", copy.param("Number"));
    EXPECT_EQ("75.50", copy.param("005"));

    ASSERT_EQ(1, Sql(("UPDATE OrnQuery SET Status = 20 WHERE ID = " + std::to_string(first)).c_str()));
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_EQ(CString("1"), d.text(21015));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().editQuery(first));
    EXPECT_EQ(16, test::StoredQuery(first).status());
}

TEST_F(CurrencyForm, ABeneficiaryIsAddedToTheRegularClientsAndChosenBack) {
    ui.onDialog(kHost, [&](test::Dialog& d) {
        d.type(1009, "10");
        TypeBeneficiary(d);
        d.type(1015, "12345");
        d.type(21027, "CHASUS33");
        d.type(21007, "400123");
        d.type(21018, "JPMORGAN CHASE BANK");
        ui.clearMessages();
        d.click(21014);
        ASSERT_EQ(2u, ui.messages().size()) << Messages();
        EXPECT_EQ(
            0, ui.messages()[0].text.Find("Вы действительно хотите добавить в список постоянных клиентов"));
        EXPECT_EQ(0, ui.messages()[1].text.Find("Новый получатель успешно добавлен в список"));
        EXPECT_FALSE(d.isEnabled(21014));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(18, account));

    ui.onDialog(3713, [](test::Dialog& d) { d.click(IDOK); });
    ui.onDialog(kHost, [&](test::Dialog& d) {
        d.click(21013);
        EXPECT_EQ(CString(kForeignAcc), d.text(21005));
        EXPECT_EQ(CString("MUSTER GMBH"), d.text(21024));
        EXPECT_EQ(CString("12345"), d.text(1015));
        EXPECT_EQ(CString("DEUTDEFFXXX"), d.text(21028));
        EXPECT_EQ(CString("DEUTSCHE BANK AG"), d.text(21004));
        EXPECT_EQ(CString("CHASUS33"), d.text(21027));
        EXPECT_EQ(CString("400123"), d.text(21007));
        EXPECT_EQ(CString("JPMORGAN CHASE BANK"), d.text(21018));
        EXPECT_EQ(CString("PAYMENT FOR CONTRACT 7"), d.text(21009));
        EXPECT_FALSE(d.isEnabled(21014));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(18, account));
}

// Without the firm dictionaries the plug-in's own list of regular clients
// (type 801 in the currency layout) serves.
TEST_F(CurrencyForm, WithoutTheFirmDictionariesTheOwnListServes) {
    std::filesystem::remove(session.installation().path("Pardoval.so").GetString());
    ui.onDialog(kHost, [&](test::Dialog& d) {
        TypeBeneficiary(d);
        d.type(1015, "12345");
        d.type(21027, "CHASUS33");
        d.type(21007, "400123");
        ui.clearMessages();
        d.click(21014);
        ASSERT_EQ(2u, ui.messages().size()) << Messages();
        EXPECT_EQ(CString("Новый получатель успешно добавлен в список !"), ui.messages()[1].text);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(18, account));
    ui.onDialog(IDD_REGULAR_CLIENTS, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CClientsWnd*>(CWnd::FromHandlePermanent(d.item(IDC_RC_GRID)));
        ASSERT_NE(nullptr, grid);
        ASSERT_EQ(1u, grid->GetRowCount());
        grid->SetCurrentCell(1, 1);
        d.click(IDOK);
    });
    ui.onDialog(kHost, [&](test::Dialog& d) {
        d.click(21013);
        EXPECT_EQ(CString(kForeignAcc), d.text(21005));
        EXPECT_EQ(CString("MUSTER GMBH"), d.text(21024));
        EXPECT_EQ(CString("12345"), d.text(1015));
        EXPECT_EQ(CString("DEUTDEFFXXX"), d.text(21028));
        EXPECT_EQ(CString("DEUTSCHE BANK AG"), d.text(21004));
        EXPECT_EQ(CString("CHASUS33"), d.text(21027));
        EXPECT_EQ(CString("400123"), d.text(21007));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(18, account));
}

// A beneficiary too long for the record of the own list is refused with the
// fields named; nothing is stored cut, and a shorter one then goes in.
TEST_F(CurrencyForm, AQuickAddThatDoesNotFitTheOwnListNamesTheFieldsAndStoresNothing) {
    std::filesystem::remove(session.installation().path("Pardoval.so").GetString());
    // An installation whose beneficiary name is wider than the list's record.
    ASSERT_EQ(
        1,
        Sql("UPDATE OrnQueryTypesParam SET Type = 'C(800)' WHERE QueryType = 18 AND IdParam = 'Receiver'"));
    const std::string longName(760, 'N');
    ui.onDialog(kHost, [&](test::Dialog& d) {
        TypeBeneficiary(d);
        d.retype(21024, longName.c_str());
        ASSERT_EQ(CString(longName.c_str()), d.text(21024));
        ui.clearMessages();
        d.click(21014);
        ASSERT_EQ(2u, ui.messages().size()) << Messages();
        EXPECT_EQ(CString("Ошибка"), ui.messages()[1].caption);
        EXPECT_EQ(0,
                  ui.messages()[1].text.Find("Не помещается в запись постоянного клиента: \"Наименование\", "
                                             "\"Банк получателя\", \"Код банка\"."))
            << Messages();
        EXPECT_EQ(d.item(21024), ::GetFocus());
        EXPECT_TRUE(d.isEnabled(21014));
        d.retype(21024, "MUSTER GMBH");
        ui.clearMessages();
        d.click(21014);
        ASSERT_EQ(2u, ui.messages().size()) << Messages();
        EXPECT_EQ(CString("Новый получатель успешно добавлен в список !"), ui.messages()[1].text);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(18, account));
    ui.onDialog(IDD_REGULAR_CLIENTS, [&](test::Dialog& d) {
        auto* grid = dynamic_cast<CClientsWnd*>(CWnd::FromHandlePermanent(d.item(IDC_RC_GRID)));
        ASSERT_NE(nullptr, grid);
        EXPECT_EQ(1u, grid->GetRowCount());
        d.click(IDCANCEL);
    });
    ui.onDialog(kHost, [&](test::Dialog& d) {
        d.click(21013);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(18, account));
}

// Bank 7's contracts button appends its text to the purpose: after a blank
// when the purpose has text, with none when it is empty.
TEST_F(CurrencyForm, TheContractsButtonOfBankSevenAppendsItsTextToThePurpose) {
    const CString contracts("ПО ДОГОВОРАМ, ЗАКЛЮЧЕННЫМ ЗА ПРЕДЕЛАМИ РЕСПУБЛИКИ БЕЛАРУСЬ.");
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isVisible(21060));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(18, account));

    SetEdition(7);
    ui.onDialog(kHost, [&](test::Dialog& d) {
        ASSERT_TRUE(d.isVisible(21060));
        ASSERT_EQ(CString(), d.text(21009));
        d.click(21060);
        EXPECT_EQ(contracts, d.text(21009)) << U8(d.text(21009));
        d.click(21060);
        EXPECT_EQ(contracts + " " + contracts, d.text(21009)) << U8(d.text(21009));
        d.retype(21009, "ОПЛАТА");
        d.click(21060);
        EXPECT_EQ("ОПЛАТА " + contracts, d.text(21009)) << U8(d.text(21009));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(2, session.journal().newQuery(18, account));
}

TEST_F(CurrencyForm, AnOrderOfASalaryListKeepsWhatTheListGaveIt) {
    SetEdition(17);
    // The order as the list stored it, edited: the list's fields are locked
    // and the purpose's head stays.
    Set({{"RefSalaryID", "77"}, {"DopParam", "LEN=12"}, {"OrderOfPayment", "ЗАРПЛАТА 01 ЗА ЯНВАРЬ"}});
    CLIENT_SQUERY::sQuery stored = q;
    stored.Err.Status = 16;
    ASSERT_EQ(1, stored.Insert(nullptr, 1));
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_FALSE(d.isEnabled(1009));
        EXPECT_FALSE(d.isEnabled(21005));
        EXPECT_FALSE(d.isEnabled(21015));
        EXPECT_TRUE(d.isEnabled(21009));
        // Typing over the whole purpose: the first key would take the head
        // and is undone; the keys after it go on at the end.
        d.retype(21009, "X И ПРЕМИЯ");
        EXPECT_EQ(CString("ЗАРПЛАТА 01 ЗА ЯНВАРЬ И ПРЕМИЯ"), d.text(21009)) << U8(d.text(21009));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().editQuery(stored.ID));
    const test::StoredQuery edited(stored.ID);
    EXPECT_EQ(0u, edited.param("OrderOfPayment").find("ЗАРПЛАТА 01 "))
        << U8(edited.param("OrderOfPayment").c_str());
    EXPECT_EQ("77", edited.param("RefSalaryID"));
    // A copy is a free order.
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_TRUE(d.isEnabled(1009));
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    // The account has IBAN rows in several currencies: the copy asks which
    // one (the account kind asks for another currency), and the user takes
    // the dollar account, shown by its code.
    ui.onDialog(129u, [](test::Dialog& d) {
        d.choose(1003, "BY60 DEMO 3012 0012 3456 7890 0840 (840)");
        d.click(IDOK);
    });
    ASSERT_EQ(1, session.journal().copyQuery(stored.ID));
    EXPECT_EQ("", test::lastQuery().param("RefSalaryID"));
}

// An organisation whose own name holds " DOC" and a word with a digit is stored whole as the sender.
TEST_F(CurrencyForm, ASenderNameHoldingDocIsStoredWhole) {
    ASSERT_EQ(1, Sql("UPDATE Clients SET Name = 'ООО DOC 24' WHERE ClientCode = 1"));
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_EQ(CString("ООО DOC 24"), d.text(21003));
        d.type(1009, "10");
        TypeBeneficiary(d);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().newQuery(18, account));
    EXPECT_EQ("ООО DOC 24", test::lastQuery().param("Sender"));
}

TEST_F(CurrencyForm, AnEntrepreneursDocumentFollowsTheSenderAndIsStoredApart) {
    SetBankSetting(9, "1", MainConnection);
    SetBankSetting(16, "1", MainConnection);
    SetBankSetting(17, "MP1234567", MainConnection);
    SetBankSetting(18, "01.02.2015", MainConnection);
    SetBankSetting(11, "Первомайский РОВД", MainConnection);
    SetBankSetting(19, "3010101A001PB1", MainConnection);
    ASSERT_EQ(1, Sql("UPDATE Clients SET Name = 'ИП DOCENKO' WHERE ClientCode = 1"));
    ui.onDialog(IDD_IP_PASSPORT, [&](test::Dialog& d) {
        EXPECT_EQ(CString("MP1234567"), d.text(IDC_IPP_NUMBER));
        d.retype(IDC_IPP_NUMBER, "MP7654321");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
    });
    ui.onDialog(kHost, [&](test::Dialog& d) {
        EXPECT_TRUE(d.isVisible(21053));
        EXPECT_EQ(CString(":50 Отправитель ИП (физ.лицо)"), d.text(21054));
        EXPECT_EQ(CString("Г. МИНСК, УЛ. ПРИМЕРНАЯ, 10"), d.text(1132));
        EXPECT_EQ(CString("ИП DOCENKO DOC 01 MP1234567 3010101A001PB1 01.02.2015 ПЕРВОМАЙСКИЙ РОВД"),
                  d.text(21003));
        d.click(21053);
        EXPECT_EQ(CString("ИП DOCENKO DOC 01 MP7654321 3010101A001PB1 01.02.2015 ПЕРВОМАЙСКИЙ РОВД"),
                  d.text(21003));
        d.type(1009, "10");
        TypeBeneficiary(d);
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Messages();
    });
    ASSERT_EQ(1, session.journal().newQuery(18, account));
    const test::StoredQuery q = test::lastQuery();
    // The name keeps its "DOC" inside a word; only the appended block goes.
    EXPECT_EQ("ИП DOCENKO", q.param("Sender"));
    EXPECT_EQ("1", q.param("IsFiz"));
    EXPECT_EQ("01", q.param("PassT"));
    EXPECT_EQ("MP7654321", q.param("PassN"));
    EXPECT_EQ("01.02.2015", q.param("PassDate"));
    EXPECT_EQ("ПЕРВОМАЙСКИЙ РОВД", q.param("PassDep"));
    EXPECT_EQ("3010101A001PB1", q.param("PassIdent"));
    EXPECT_EQ("Г. МИНСК, УЛ. ПРИМЕРНАЯ, 10", q.param("NameAdr"));
    EXPECT_EQ("DOC", q.param("DOC"));
}

} // namespace
