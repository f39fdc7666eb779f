// The questionnaire's tables as the bank reads their texts and as the user
// meets their grids and row dialogs: the hint of each table's keys, the
// founders read for a check, the surety's currency found again, whole
// numbers typed into the activity dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "../activity.h"
#include "../activitygrids.h"
#include "../tables.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"
#include "pages_ui.h"

namespace {

// Builds the opening that a refused table text's message is expected to have, with the title in
// quotes first and the table's name in brackets after it. The test below adds the hint and a last
// line break and compares the whole message, so a change to this wording, its blank line or its
// line ends breaks every case there.
CString FormatHead(const char* title, const char* name) {
    CString head;
    head.Format(
        "Параметр \"%s\" (%s) - содержит неверную форматную строку.\r\n\r\nФормат значения должен быть:\r\n",
        title, name);
    return head;
}

// A refused text names the keys the table expects, in the bank's own words.
TEST(TressalTables, EachRefusedTextShowsTheHintOfItsOwnKeys) {
    using Read = std::function<bool(const char* text, const quest::TableParam&, CString& error)>;
    // The readers fill rows of different types, so each case wraps its own in a function of one
    // shape. Each text breaks its table's key order in its own way: the first begins a second
    // Funder before any share is given, the second and the last lack their leading key, the third
    // stops after its first key.
    const struct {
        const char* name;
        Read read;
        const char* text;
        const char* hint;
    } cases[] = {
        {"_TableFund",
         [](const char* text, const quest::TableParam& p, CString& e) {
             quest::Rows<tressal::sFundRow> rows;
             return quest::ReadTable(tressal::FundSpec(), rows, text, p, e);
         },
         "Funder=ООО Альфа~Funder=ООО Бета~",
         "Funder=учредитель~TypeFund=0-юр.лицо/1-физ.лицо~FirstFund=фамилия~SecondFund=имя~PatronymicFund="
         "отчество~CountryCode=код страны~CountryVal=наименование страны~UNNFund=УНП~PersonalFund=личный "
         "номер~Percent=процент~..."},
        {"_TableOrganizD",
         [](const char* text, const quest::TableParam& p, CString& e) {
             // The argument of OrganizSpec picks the set of keys: 0 expects names that end in D, 1
             // names that end in R. The second table's own name ends in B, so its keys can't be
             // told from it.
             quest::Rows<sOrganizRow> rows;
             return quest::ReadTable(tressal::OrganizSpec(0), rows, text, p, e);
         },
         "BusinessTypeOrganizationD=Торговля~",
         "NameOrganizationD=наименование организации~BusinessTypeOrganizationD=вид деятельности~"
         "PositionOrganizationD=должность~..."},
        {"_TableOrganizB",
         [](const char* text, const quest::TableParam& p, CString& e) {
             quest::Rows<sOrganizRow> rows;
             return quest::ReadTable(tressal::OrganizSpec(1), rows, text, p, e);
         },
         "NameOrganizationR=ООО~",
         "NameOrganizationR=наименование организации~BusinessTypeOrganizationR=вид деятельности~"
         "PositionOrganizationR=должность~..."},
        {"_TableLicense",
         [](const char* text, const quest::TableParam& p, CString& e) {
             quest::Rows<sLicenseRow> rows;
             return quest::ReadTable(tressal::LicenseSpec(), rows, text, p, e);
         },
         "IssuedBy=Минторг~", "NumLicense=номер лицензии~IssuedBy=кем выдана~PositionR=должность~..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString error;
        // The table parameter takes the name and then the title, the reverse of FormatHead's
        // order.
        EXPECT_FALSE(c.read(c.text, {c.name, "Таблица"}, error));
        // The raw texts are compared; the conversion to UTF-8 serves only the line printed when
        // they differ.
        EXPECT_EQ(FormatHead("Таблица", c.name) + c.hint + "\r\n", error) << Cp1251ToUtf8(error.GetString());
    }
}

// Loading takes a founder's inner fields in any order and any of them
// missing; the check wants them all before the share and a known type. A key
// of no field changes nothing in either.
TEST(TressalTables, TheCheckReadsTheFoundersStricterThanTheLoad) {
    // A founder with all ten keys in the order of the hint. Only the type is left open, as text,
    // so that a case can also put in a type that is not known.
    const char* whole = "Funder=ООО Альфа~TypeFund=%s~FirstFund=~SecondFund=~PatronymicFund=~CountryCode=112~"
                        "CountryVal=БЕЛАРУСЬ~UNNFund=190000005~PersonalFund=~Percent=60.00~";
    auto row = [&](const char* type) {
        CString text;
        text.Format(whole, type);
        return text;
    };
    // The first flag is the result expected of the load (mode 0), the second that of the check
    // (mode 1). "Funder " with a blank before the equals sign counts as a key of no field, so the
    // complete founder after it still reads. In the last case the first founder is complete, yet
    // the second one's country code 0 makes the whole text fail in both modes.
    const struct {
        CString text;
        bool loads, checks;
        const char* refusal; // the check's message holds it
    } cases[] = {
        {row("0"), true, true, ""},
        {"Funder=ООО Альфа~CountryCode=112~CountryVal=БЕЛАРУСЬ~Percent=60.00~", true, false,
         "неверную форматную строку"},
        {row("5"), true, false, "\"Тип учредителя\" (TypeFund)"},
        {"Note=из реестра~" + row("0"), true, true, ""},
        {"Funder =ООО Бета~" + row("1"), true, true, ""},
        {row("0") + "Funder=ООО Бета~CountryCode=0~Percent=40.00~", false, false,
         "\"Код страны\" (CountryCode)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Cp1251ToUtf8(c.text.GetString()));
        // The rows and the error are new for each mode, so nothing from the load can help or spoil
        // the check of the same text.
        for (int mode : {0, 1}) {
            quest::Rows<tressal::sFundRow> rows;
            CString error;
            const bool read =
                quest::ReadTable(tressal::FundSpec(mode), rows, c.text, {"_TableFund", "Учредители"}, error);
            EXPECT_EQ(mode == 0 ? c.loads : c.checks, read) << mode << " " << Cp1251ToUtf8(error.GetString());
            // The table states a message only for the check. When the load refuses, its text is
            // not compared, and a case that passes the check leaves its refusal empty.
            if (mode == 1 && !c.checks) {
                EXPECT_NE(-1, error.Find(c.refusal)) << Cp1251ToUtf8(error.GetString());
            }
        }
    }
    // A name's trailing blanks are not written.
    quest::Rows<tressal::sFundRow> rows;
    rows.push_back(std::make_unique<tressal::sFundRow>());
    rows[0]->TypeFund = 0;
    rows[0]->Funder = "ООО Альфа  ";
    CString text;
    ASSERT_TRUE(quest::WriteTable(tressal::FundSpec(), rows, text));
    // Position 0 means the text starts with the name and that the separator follows it directly.
    // Had the two blanks been written, the search would give -1.
    EXPECT_EQ(0, text.Find("Funder=ООО Альфа~")) << Cp1251ToUtf8(text.GetString());
}

// gtest builds this fixture anew for each test, so each has its own installation and its own
// script of dialogs and answers. SetUp points the global connection at that installation's
// database before the test's body runs, because the dialogs are opened without being handed a
// connection.
struct TressalRows : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;
    void SetUp() override { MainConnection = &test::database(inst); }
};

// Gives the text of the item chosen in a combo box, or an empty string when none is chosen, so a
// search in the result then simply finds nothing. The control must be a combo box, and its items
// must fit the buffer with their closing null, since CB_GETLBTEXT is told no size.
CString SelectedText(test::Dialog& d, int id) {
    HWND list = d.item(id);
    const LRESULT i = ::SendMessage(list, CB_GETCURSEL, 0, 0);
    if (i < 0) return CString();
    char text[512] = {};
    ::SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
}

// A surety opened again shows its currency, found by the letter code it
// keeps; a currency the dictionary no longer has is asked for.
TEST_F(TressalRows, ASuretyOpensWithTheCurrencyOfItsLetterCode) {
    // The letter code is found whatever its case; an unknown or empty one gives -1, not an error.
    EXPECT_EQ(840, tressal::SponsorCurrencyCode("usd", MainConnection));
    EXPECT_EQ(-1, tressal::SponsorCurrencyCode("XYZ", MainConnection));
    EXPECT_EQ(-1, tressal::SponsorCurrencyCode("", MainConnection));
    // The two rounds differ only in the letter code, so whatever differs in the outcome comes from
    // the currency.
    for (const char* letters : {"USD", "XYZ"}) {
        SCOPED_TRACE(letters);
        tressal::sSponsorShipRow row;
        std::strcpy(row.NameBank, "Демобанк");
        row.AmountSponsorship = Money(1500.5);
        std::strcpy(row.NameSponsorship, "ООО Бета");
        row.PeriodYear = 3;
        std::strcpy(row.Currency, letters);
        const bool known = std::strcmp(letters, "USD") == 0;
        ui.clearMessages();
        // The script has to be set before EditSponsorShip is called: that call opens the dialog,
        // and the script runs inside it.
        ui.onDialog(tressal::kSponsorShipDialog, [&](test::Dialog& d) {
            EXPECT_EQ(CString("Редактирование"), d.caption());
            EXPECT_EQ(known, SelectedText(d, 1270).Find("USD") >= 0) << Cp1251ToUtf8(SelectedText(d, 1270));
            // An answer is prepared only for the round in which OK brings up a message; with USD
            // the dialog should close without one.
            if (!known) ui.answer(IDOK);
            d.click(IDOK);
            EXPECT_EQ(known, d.ended());
            // Closes a dialog that stayed open, so that the edit call can return. With XYZ this is
            // the expected way out; with USD it is reached only after the check above has failed.
            if (!d.ended()) d.click(IDCANCEL);
        });
        // The call's result follows the way the dialog was closed: true after an accepted OK,
        // false after Cancel. The 1 opens the row for editing, as the caption shows; the tests
        // that add a row pass 0.
        EXPECT_EQ(known, tressal::EditSponsorShip(row, 1, nullptr));
        EXPECT_STREQ(letters, row.Currency);
        // Stops the test when the count is wrong, so that the first message is not read from an
        // empty list.
        ASSERT_EQ(known ? 0u : 1u, ui.messages().size());
        if (!known) {
            EXPECT_EQ(CString("Введите валюту суммы поручительства."), ui.messages()[0].text);
        }
    }
}

// The grids of the obligations show their rows alone (no add row, no
// buttons), the amounts with the user's delimiters.
TEST_F(TressalRows, TheSuretiesGridShowsItsRowsAloneWithTheirAmounts) {
    // The grid is asked for its texts without a window ever being created for it; filling its rows
    // is enough.
    tressal::CSponsorShipWnd grid;
    EXPECT_EQ(tressal::kGridMenu, grid.GetIdMenu());
    for (const char* currency : {"USD", "BYR"}) {
        auto row = std::make_unique<tressal::sSponsorShipRow>();
        row->AmountSponsorship = Money(1500.5);
        std::strcpy(row->Currency, currency);
        grid.GetRows().push_back(std::move(row));
    }
    // Two rows put in and two counted: an add row would make it three.
    EXPECT_EQ(2u, grid.GetRowCount());
    EXPECT_EQ(4u, grid.GetColCount());
    char cell[1024] = {};
    CGXStyle style;
    // Rows and columns of the data count from 1, row 0 being the titles. The same 1500.5 is shown
    // with two decimals for USD and without a fraction for BYR.
    EXPECT_STREQ("1,500.50 USD", grid.GetString(1, 2, cell, style));
    EXPECT_STREQ("1,500 BYR", grid.GetString(2, 2, cell, style));
}

// A resident legal person needs a UNP that is one: a wrong number is the UNP
// edit's own refusal, an empty one the dialog's.
TEST_F(TressalRows, AResidentFounderNeedsARightUnp) {
    MarvoSql& sql = test::database(inst);
    // Adds the country the script chooses from the list further down. Its code, 112, is what the
    // founder's row must hold at the end.
    sql.SetLangCmd("INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) VALUES "
                   "(0, 18, 112, 1, 'БЕЛАРУСЬ')");
    ASSERT_EQ(1, sql.ExecProc());
    tressal::sFundRow row;
    ui.onDialog(tressal::kFundDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление акционера/участника"), d.caption());
        // No type yet: neither a person's names nor a UNP.
        EXPECT_FALSE(::IsWindowVisible(d.item(1276)));
        EXPECT_FALSE(::IsWindowVisible(d.item(1285)));
        // Choosing this type shows the UNP field, and it is the type the row keeps as 0.
        d.click(1274);
        EXPECT_TRUE(::IsWindowVisible(d.item(1285)));
        d.type(1022, "ООО Альфа");
        tressal_test::ChooseWith(d, 1023, "БЕЛАРУСЬ");
        // The x is dropped as it is typed, so the field holds 60 and the row ends with a share of
        // 60.0.
        d.type(1024, "6x0"); // the share takes digits only
        // With the country chosen and the UNP still empty, OK brings the dialog's own message; its
        // answer must be waiting before the click.
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended()) << "no UNP";
        // This message comes from leaving the field, not from OK, so the answer is prepared before
        // the number is typed.
        ui.answer(IDOK);
        d.retype(1285, "190000001"); // a wrong check digit; Tab leaves the field
        EXPECT_EQ(::GetDlgItem(d.hwnd(), 1285), ::GetFocus()) << "a wrong UNP keeps the focus";
        d.retype(1285, "190000005");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    // The script runs during this call, and the values below are what the accepted dialog wrote
    // into the row. Exactly two messages are expected, in the order they came up: the empty UNP,
    // then the wrong one.
    ASSERT_TRUE(tressal::EditFund(row, 0, nullptr));
    EXPECT_EQ(0, row.TypeFund);
    EXPECT_EQ(CString("190000005"), row.UNNFund);
    EXPECT_EQ(112, row.CountryCode);
    EXPECT_EQ(60.0, row.Percent);
    ASSERT_EQ(2u, ui.messages().size());
    EXPECT_EQ(CString("Введите УНП."), ui.messages()[0].text);
    EXPECT_EQ(CString("Неверный УНП!"), ui.messages()[1].text);
}

// The first month typed into the receipts' title: a date sets the six months
// back from it, a later year among them; no date is told and changes nothing.
TEST_F(TressalRows, TheReceiptsFirstMonthIsAnyDateTypedAsMonthAndYear) {
    auto grid = tressal::MakeTakingWnd();
    char title[1024] = {};
    CGXStyle style;
    EXPECT_STREQ("Код банка", grid->GetTitle(0, 2, title, style));
    char date[Date::StrSize] = {};
    // The text is two digits of month and four of year. Month(0) is the typed month and a higher
    // index lies further back, so Month(5) of February 2024 is September 2023, across the turn of
    // the year.
    ASSERT_TRUE(grid->TypeFirstMonth("022024"));
    EXPECT_STREQ("01.02.2024", grid->Month(0).ToStr(date, DATE_DDMMYYYY));
    EXPECT_STREQ("01.09.2023", grid->Month(5).ToStr(date, DATE_DDMMYYYY));
    ui.answer(IDOK);
    // There is no month 13, so the text is refused with one message, and the month set before
    // stays.
    EXPECT_FALSE(grid->TypeFirstMonth("132024"));
    EXPECT_STREQ("01.02.2024", grid->Month(0).ToStr(date, DATE_DDMMYYYY));
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Введите корректную дату."), ui.messages()[0].text);
    EXPECT_EQ(CString("Сообщение"), ui.messages()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui.messages()[0].icon());
    // A year far ahead is taken like any other: five months back from June 2099 is January 2099.
    ASSERT_TRUE(grid->TypeFirstMonth("062099"));
    EXPECT_STREQ("01.01.2099", grid->Month(5).ToStr(date, DATE_DDMMYYYY));
}

// Editing the head's contact row takes his data from the page; what the
// page leaves empty keeps the row's own value.
TEST_F(TressalRows, TheHeadsContactRowKeepsWhatThePageLeavesEmpty) {
    tressal::CContactFaceWnd grid;
    // Stands in for the page that normally supplies the head's data. It gives a name and a
    // position, but empty telephones and -1, no choice, for each operator; FillContactPhones must
    // then leave the row's own telephones and operators as they were.
    grid.fillFromPerson = [](int, tressal::sContactFaceRow& row) {
        std::strcpy(row.FioCF, "Иванов Иван Иванович");
        std::strcpy(row.PositionCF, "Директор");
        const CString tels[3];
        const int opers[3] = {-1, -1, -1};
        tressal::FillContactPhones(row, tels, opers);
    };
    // Type 0 marks the head, whose data come from the callback. The row starts with another name,
    // so that the test can tell what was replaced from what was kept.
    tressal::sContactFaceRow row;
    row.TypeCF = 0;
    std::strcpy(row.FioCF, "Петров Петр");
    std::strcpy(row.Tel1CF, "+375 172123456");
    std::strcpy(row.MobTel1CF, "+375 291234567");
    row.MobOp1CF = 1;
    // The name shown is the callback's, while the telephones and the operator are the row's. The
    // telephone field is disabled, as the head's data are not typed here.
    ui.onDialog(tressal::kContactFaceDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Иванов Иван Иванович"), d.text(1203));
        EXPECT_EQ(CString("+375 172123456"), d.text(1206));
        EXPECT_EQ(CString("+375 291234567"), d.text(1208));
        EXPECT_EQ(1, ::SendMessage(d.item(1210), CB_GETCURSEL, 0, 0));
        EXPECT_FALSE(::IsWindowEnabled(d.item(1206)));
        d.click(IDCANCEL);
    });
    // Cancel leaves the row as it was: the name the dialog showed from the callback has not
    // replaced the old one.
    EXPECT_FALSE(tressal::EditContactFace(row, 1, &grid));
    EXPECT_STREQ("Петров Петр", row.FioCF);
    // Another person's mobile number, typed, picks its operator when the field is left.
    tressal::sContactFaceRow other;
    ui.onDialog(tressal::kContactFaceDialog, [&](test::Dialog& d) {
        d.type(1203, "Сидоров Сидор");
        d.type(1204, "Менеджер");
        // Nine digits are typed and the field shows them with the country's prefix. The operator's
        // list moves to index 1 without being touched, and both reach the row after OK.
        d.type(1208, "291234567");
        EXPECT_EQ(CString("+375 291234567"), d.text(1208));
        EXPECT_EQ(1, ::SendMessage(d.item(1210), CB_GETCURSEL, 0, 0)) << "Velcom";
        d.click(IDOK);
        EXPECT_TRUE(d.ended()) << Cp1251ToUtf8(ui.messages().empty() ? ""
                                                                     : ui.messages()[0].text.GetString());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(tressal::EditContactFace(other, 0, &grid));
    EXPECT_STREQ("+375 291234567", other.MobTel1CF);
    EXPECT_EQ(1, other.MobOp1CF);
}

// A page of two table frames, for the grids' own tests.
constexpr UINT kTwoTablesPage = 9301;
// The table is built on the first call and lives to the program's end. Because it is a static
// inside a function, the registrar below can ask for it while globals are still being set up,
// whatever their order.
const orn::res::Table& TestTemplates() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate page{
            kTwoTablesPage, "Таблицы", WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, 0, 0, 400, 200};
        // The two frames carry the numbers under which the test attaches its grids, and the Cancel
        // button is there for the script to close the page with.
        page.items = {{1264, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 5, 390, 80},
                      {1265, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 90, 390, 80},
                      {IDCANCEL, "Button", "Закрыть", WS_TABSTOP, 170, 180, 55, 14}};
        t.dialogs.push_back(page);
        return t;
    }();
    return table;
}
// Registers the page before main runs, so a test can open it by its number like a dialog of the
// plug-in.
const orn::res::Registrar g_testTemplates(TestTemplates());

// A switched-off licence table draws all its text grey, the sureties' their titles only.
TEST_F(TressalRows, ASwitchedOffLicenceTableIsGreyThroughout) {
    // Both grids get their rows before they have a window, and they are declared outside the
    // script so that they outlive the page shown at the end of the test.
    tressal::CLicenseWnd licences;
    licences.GetRows().push_back(std::make_unique<sLicenseRow>());
    tressal::CSponsorShipWnd sureties;
    sureties.GetRows().push_back(std::make_unique<tressal::sSponsorShipRow>());
    const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
    ui.onDialog(kTwoTablesPage, [&](test::Dialog& d) {
        // A grid needs the dialog's window as its parent, so it can be created only inside the
        // script, once the page is open.
        ASSERT_TRUE(licences.Create(CWnd::FromHandle(d.hwnd()), 1264));
        ASSERT_TRUE(sureties.Create(CWnd::FromHandle(d.hwnd()), 1265));
        EXPECT_EQ(1u, licences.GetRowCount()) << "no add row";
        // The flag says whether the data cells must turn grey as well; the title must in both
        // grids.
        for (auto [grid, greyData] : {std::pair<CBaseGridWnd*, bool>{&licences, true}, {&sureties, false}}) {
            grid->EnableWindow(FALSE);
            CGXStyle title, data;
            grid->GetStyleRowCol(0, 1, title);
            grid->GetStyleRowCol(1, 1, data);
            EXPECT_EQ(grey, title.GetTextColor());
            // A style may carry no text colour at all, so that is asked before the colour is
            // compared. For the sureties either no colour of its own or one other than grey will
            // do.
            EXPECT_EQ(greyData, data.GetIncludeTextColor() && data.GetTextColor() == grey);
        }
        d.click(IDCANCEL);
    });
    CDialog page(kTwoTablesPage);
    // The script above, with all its checks, runs only during this call.
    page.DoModal();
}

// Shares are whole numbers a minus sign may start; above 100 they are refused.
TEST_F(TressalRows, ASupplierShareMayBeNegativeButNotAbove100) {
    tressal::sSupplierBuyerRow row;
    ui.onDialog(tressal::kPartnerDialog, [&](test::Dialog& d) {
        EXPECT_EQ(CString("Добавление"), d.caption());
        d.type(1002, "ООО Гамма");
        d.type(1160, "Сталь");
        // The minus sign is kept and the share reaches the row as -5, so only the upper limit is
        // enforced here.
        d.retype(1161, "-5");
        d.retype(1162, "101");
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        // The limit itself is accepted: 101 was refused, 100 passes. The refused dialog stays open
        // with its other fields as typed, so only this one is entered again.
        d.retype(1162, "100");
        d.click(IDOK);
        EXPECT_TRUE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    ASSERT_TRUE(tressal::EditSupplierBuyer(row, 0, nullptr));
    EXPECT_EQ(-5, row.PrevYear);
    EXPECT_EQ(100, row.CurYear);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Доля в общем объеме не должна превышать 100%."), ui.messages()[0].text);
}

// An amount left empty in the sales dialog is the class library's refusal; the row keeps its values.
TEST_F(TressalRows, AnEmptySalesValueIsRefusedAsNoWholeNumber) {
    tressal::sStructureSaleRow row;
    std::strcpy(row.Name, "Внутренний рынок");
    row.Sum1 = 10;
    row.Weight1 = 40;
    ui.onDialog(tressal::kStructureSaleDialog, [&](test::Dialog& d) {
        // Empties the field as a user would: to its start, select to its end, delete.
        d.focus(1054);
        d.press(VK_HOME);
        d.press(VK_END, test::Shift);
        d.press(VK_DELETE);
        // A second value is changed too, to show that a refused dialog hands over nothing: after
        // Cancel the row still has 10 and 40, and 55 is in neither.
        d.retype(1248, "55");
        ui.answer(IDOK);
        d.click(IDOK);
        EXPECT_FALSE(d.ended());
        if (!d.ended()) d.click(IDCANCEL);
    });
    EXPECT_FALSE(tressal::EditStructureSale(row, nullptr));
    EXPECT_EQ(10, row.Sum1);
    EXPECT_EQ(40, row.Weight1);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString("Введите целое число."), ui.messages()[0].text);
}

} // namespace

namespace {

// An amount at or below zero, as a stored or pasted row brings it: the row
// dialog refuses it on OK and the table text holding it does not read.
TEST_F(TressalRows, AnAmountAtOrBelowZeroIsRefusedByTheDialogAndTheReader) {
    // Each case pairs a row dialog with the reader of the same table, and both are given the same
    // amount. The amount is put between the head and the tail, which hold the row's other keys.
    const struct {
        const char* table;
        UINT dialog;
        const char* message;
        std::function<bool(double)> edit;
        std::function<bool(const std::string&, CString&)> read;
        const char *head, *tail; // the text around the amount
    } cases[] = {
        {"overdue debt", tressal::kOverdraftDialog, "Введите сумму задолженности.",
         [](double amount) {
             // The other fields hold acceptable values, so the amount is the only reason left for
             // a refusal.
             sOverdraftRow row;
             std::strcpy(row.NameOverdraft, "Кредит");
             row.AmountOverdraft = Money(amount);
             row.CountDayOverdraft = 5;
             return tressal::EditOverdraft(row, 1, nullptr);
         },
         [](const std::string& t, CString& e) {
             quest::Rows<sOverdraftRow> rows;
             return quest::ReadTable(tressal::OverdraftSpec(), rows, t.c_str(), {"_TableOverdraft", ""}, e);
         },
         "NameOverdraft=Кредит~AmountOverdraft=", "~CountDayOverdraft=5~"},
        {"surety", tressal::kSponsorShipDialog, "Введите сумму поручительства.",
         [](double amount) {
             // The dialog takes the currency as a field of its own, while in the table's text it
             // follows the amount after a blank; that is why this case's tail starts with one.
             tressal::sSponsorShipRow row;
             std::strcpy(row.NameBank, "Демобанк");
             row.AmountSponsorship = Money(amount);
             std::strcpy(row.NameSponsorship, "ООО Бета");
             row.PeriodYear = 3;
             std::strcpy(row.Currency, "USD");
             return tressal::EditSponsorShip(row, 1, nullptr);
         },
         [](const std::string& t, CString& e) {
             quest::Rows<tressal::sSponsorShipRow> rows;
             return quest::ReadTable(tressal::SponsorShipSpec(), rows, t.c_str(), {"_TableSponsorship", ""},
                                     e);
         },
         "NameBank=Демобанк~AmountSponsorship=", " USD~NameSponsorship=ООО Бета~PeriodYear=3 года (лет)~"},
        {"card index", tressal::kCardIndexDialog, "Введите сумму картотеки.",
         [](double amount) {
             // Only the bank and the total are set. The two partial amounts stay at their defaults
             // here and are 0 with empty dates in the text, which reads once the total is
             // positive.
             tressal::sCardIndexRow row;
             std::strcpy(row.NameBankCard, "Демобанк");
             row.AmountAllCard = Money(amount);
             return tressal::EditCardIndex(row, 1, nullptr);
         },
         [](const std::string& t, CString& e) {
             quest::Rows<tressal::sCardIndexRow> rows;
             return quest::ReadTable(tressal::CardIndexSpec(), rows, t.c_str(), {"_TableCardIndex", ""}, e);
         },
         "NameBankCard=Демобанк~AmountAllCard=", "~Amount1Card=0~Date1Card=~Amount2Card=0~Date2Card=~"},
    };
    for (const auto& c : cases)
        for (const double amount : {-1500.0, 0.0}) {
            SCOPED_TRACE(std::string(c.table) + " " + std::to_string(amount));
            // The messages add up over the rounds, and each round expects exactly one of its own.
            ui.clearMessages();
            ui.onDialog(c.dialog, [&](test::Dialog& d) {
                ui.answer(IDOK);
                d.click(IDOK);
                EXPECT_FALSE(d.ended());
                if (!d.ended()) d.click(IDCANCEL);
            });
            // The script has tried OK and then cancelled, so the edit must report that nothing was
            // accepted.
            EXPECT_FALSE(c.edit(amount));
            ASSERT_EQ(1u, ui.messages().size());
            EXPECT_EQ(CString(c.message), ui.messages()[0].text);
            CString error;
            // The amount is cut to a whole number before it becomes text: -1500.0 is written as
            // -1500, not with the six decimals std::to_string gives a double.
            EXPECT_FALSE(c.read(c.head + std::to_string(static_cast<long>(amount)) + c.tail, error));
            EXPECT_NE(-1, error.Find("незаполненное значение")) << Cp1251ToUtf8(error.GetString());
            // The same string is used for the next read, so the refusal's text is cleared first
            // and can't show up in that check's output.
            error.Empty();
            // The counterpart: the same text with 1500 reads, which proves that the refusal above
            // came from the amount and not from the keys around it.
            EXPECT_TRUE(c.read(std::string(c.head) + "1500" + c.tail, error))
                << Cp1251ToUtf8(error.GetString());
        }
}

} // namespace
