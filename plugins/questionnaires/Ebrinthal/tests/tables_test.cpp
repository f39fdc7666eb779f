// The guarantor questionnaire's tables as its pages hold them: each table's
// text written and read back under its own keys, what the readers refuse, the
// row dialogs' refusals in the guarantor's words, and the reporting period
// asked before the first product.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/codepage.h"
#include "plugins/questionnaires/common/addressdlg.h"
#include "plugins/questionnaires/common/tests/kit_ui.h"
#include "pluginlib/smallcontrols.h"
#include "plugins/questionnaires/Ebrinthal/resource.h"
#include "plugins/questionnaires/Ebrinthal/tables/tables.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

// The template below is registered under this number, and OnPage uses it both to open the page and
// to recognise it. It must not meet the number of a dialog that a test opens on top of the page.
constexpr UINT kTablePage = 9101;
// The control of the page template that a table's Create attaches to; the template and OnPage must
// name the same one.
constexpr int kFrame = 1264;

// A page that holds one table in its frame, as the questionnaire's pages do.
const orn::res::Table& PageTemplates() {
    // The table is built once, on the first call, which the registrar below makes during static
    // initialisation. Being a function's static, it is ready by then and the reference stays valid
    // until the program ends.
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate page{kTablePage, "Таблица", WS_POPUP | WS_CAPTION, "MS Sans Serif", 8, 0, 0,
                                      400,        200};
        // The frame is the place of the grid. The Cancel button is needed as well, because OnPage
        // closes the page by clicking it.
        page.items = {{kFrame, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 5, 390, 170},
                      {IDCANCEL, "Button", "Закрыть", WS_TABSTOP, 170, 180, 55, 14}};
        t.dialogs.push_back(page);
        return t;
    }();
    return table;
}
const orn::res::Registrar g_pageTemplates(PageTemplates());

// The dialogs and tables hold Windows-1251 text. Comparisons pass both sides through this
// conversion, so a failure prints readable Russian.
std::string Utf8(const CString& text) {
    return Cp1251ToUtf8(text.GetString());
}

// The user's driver, which also keeps the topics of the help pop-ups shown.
class TablesUi : public test::ScriptedUi {
public:
    // A call without data is kept as topic 0 instead of being skipped, so the number of topics
    // still equals the number of help calls.
    void Help(const CString&, UINT, DWORD_PTR data) override {
        topics.push_back(data ? reinterpret_cast<HH_POPUP*>(data)->idString : 0u);
    }
    std::vector<UINT> topics;
};

struct EbrinthalTables : ::testing::Test {
    test::Installation inst;
    TablesUi ui;
    CModuleResourceManage resources{ebrinthal::ResourceModule()};

    void SetUp() override {
        MainConnection = &test::database(inst);
        // The dictionary is read through the connection, so the connection has to be set first.
        // Rows that name bank 795, by code or through the bank's chooser, depend on it.
        CBankDict::InitDictionary(MainConnection);
        GetGlobalData()->NatCurrency = 933;
        // The real estate tests use this kind of property twice: by its code 977 in the round
        // trip, and by its name "Склад" in the row dialog.
        MainConnection->SetLangCmd(
            "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
            "VALUES (0, 453, 977, 1, 'Склад')");
        ASSERT_EQ(1, MainConnection->ExecProc()) << Cp1251ToUtf8(MainConnection->GetReturnMess());
    }

    // The table on its page while the work runs; the page then closes.
    void OnPage(quest::CTableWndBase& table, const std::function<void(test::Dialog&)>& work) {
        // The handler is registered before DoModal, which does not return until the page closes.
        // The work therefore runs inside the page's modal loop, while the grid has a live window.
        // The rows belong to the table and not to the window, so tests go on reading them after
        // OnPage has returned.
        ui.onDialog(kTablePage, [&](test::Dialog& d) {
            ASSERT_TRUE(table.Create(CWnd::FromHandle(d.hwnd()), kFrame));
            work(d);
            d.click(IDCANCEL);
        });
        CDialog page(kTablePage);
        page.DoModal();
    }
    // Insert on the table, as the user adds a row.
    static void Insert(quest::CTableWndBase& table, test::Dialog& page) {
        // The key goes to the window with the focus, so the grid must have it first. The row
        // dialog opens and closes while the key is being handled: its handler has to be registered
        // before this call, and the row is already added or refused when the call returns.
        table.SetFocus();
        page.press(VK_INSERT);
    }
};

// Writes the rows, reads the text back with the same reader and writes
// again: the text must come back unchanged and open with the table's own key.
template <class Row>
void ExpectRoundTrip(const quest::TableSpec<Row>& spec, Row row, const char* name, const char* firstKey) {
    SCOPED_TRACE(name);
    quest::Rows<Row> rows;
    // Two equal rows make the reader find the border between rows as well as the end of the text;
    // with one row, a reader that never starts a second would pass.
    rows.push_back(std::make_unique<Row>(row));
    rows.push_back(std::make_unique<Row>(row));
    CString text, again, error;
    ASSERT_TRUE(quest::WriteTable(spec, rows, text));
    // Position 0 means the text begins with the key. The "=" makes the match whole: "NameRealty="
    // is not found at the start of a text that opens with "NameRealtyJ=".
    EXPECT_EQ(0, text.Find(CString(firstKey) + "=")) << Utf8(text);
    quest::Rows<Row> back;
    ASSERT_TRUE(quest::ReadTable(spec, back, text, {name, ""}, error)) << Utf8(error);
    ASSERT_EQ(2u, back.size());
    ASSERT_TRUE(quest::WriteTable(spec, back, again));
    // The texts are compared instead of the rows, so the row types need no equality operator. Two
    // equal texts show that reader and writer agree on the keys, their order and the form of the
    // values.
    EXPECT_EQ(Utf8(text), Utf8(again));
}

Date Day(const char* text) {
    return Date(text, DATE_DDMMYYYY);
}

// Every table of the questionnaire, its parameter's keys chosen by the page it
// stands on (the legal entity's real estate ends in J, the director's work
// in D, the customers' keys in C).
TEST_F(EbrinthalTables, EachTableReadsBackWhatItWrote) {
    quest::sAssetsCompanyRow asset;
    std::strcpy(asset.Asset, "прочее");
    std::strcpy(asset.Character, "склад");
    // The owner has to be given: the reader refuses this field when it is empty or 3, as
    // ReadersRefuseWhatTheyCannotRead shows, so a row without a proper value would not come back.
    asset.AssetCode = 4, asset.Whose = 1, asset.MarketValue = 1500;
    ExpectRoundTrip(ebrinthal::AssetsSpec(), asset, ebrinthal::kTableAssets, "Asset");

    quest::sAutoRow car;
    std::strcpy(car.Brand, "Volvo");
    car.Year = 2015;
    ExpectRoundTrip(ebrinthal::AutoSpec(), car, ebrinthal::kTableAuto, "BrandAuto");

    quest::sBankDetailsRow account;
    account.BankCode = 795;
    // The name is asked of the dictionary that SetUp filled, so it agrees with the code 795
    // whatever the installation calls that bank.
    std::strcpy(account.BankName, CBankDict::GetNameByCode(795, 0).c_str());
    account.Account.Set("BY20MARV30120000000000000000");
    account.CurrCode = 933, account.Overturn = 100;
    ExpectRoundTrip(ebrinthal::BankDetailsSpec(), account, ebrinthal::kTableBankDetails, "MFOBank");

    quest::sBondRow pledge;
    std::strcpy(pledge.WhomGranted, "ООО \"Заемщик\"");
    std::strcpy(pledge.Name, "ОАО \"Банк\"");
    std::strcpy(pledge.KindAssets, "оборудование");
    pledge.Expiration = Day("01.02.2030");
    ExpectRoundTrip(ebrinthal::BondSpec(), pledge, ebrinthal::kTableBond, "WhomGrantedBond");

    quest::sDebtRow debt;
    debt.BankCode = 795;
    std::strcpy(debt.BankName, "ОАО \"Демобанк\"");
    debt.Amount = 10, debt.CurrCode = 933;
    std::strcpy(debt.Currency, "BYN");
    debt.Date1 = Day("01.02.2020");
    ExpectRoundTrip(ebrinthal::DebtSpec(), debt, ebrinthal::kTableDebt, "CodeBankDebt");

    sMainKindActivitiesRow activity;
    std::strcpy(activity.MKAActivity, "торговля");
    activity.MKAWeight = 100;
    ExpectRoundTrip(ebrinthal::MainKindActivitiesSpec(), activity, ebrinthal::kTableMKA, "MKAActivity");

    sOrganizationRow work;
    std::strcpy(work.Name, "ООО \"Другое\"");
    std::strcpy(work.BusinessType, "торговля");
    std::strcpy(work.Position, "директор");
    // The same row goes through both forms of the spec: true gives the keys ending in D, false
    // those ending in B. Only the keys and the parameter's name differ between the two calls.
    ExpectRoundTrip(ebrinthal::OrganizationSpec(true), work, ebrinthal::kTableOrganizD, "NameOrganizationD");
    ExpectRoundTrip(ebrinthal::OrganizationSpec(false), work, ebrinthal::kTableOrganizB, "NameOrganizationB");

    sOtherOrganizRow share;
    std::strcpy(share.OtherOrg, "ООО \"Дочернее\"");
    std::strcpy(share.ActivityOrg, "торговля");
    share.PercentOrg = 33.3, share.CountryOrg = 112;
    ExpectRoundTrip(ebrinthal::OtherOrganizSpec(), share, ebrinthal::kTableOtherOrganiz, "OtherOrg");

    quest::sRealtyRow place;
    std::strcpy(place.TypeName, "Склад");
    // The type 977 is the row that SetUp adds to the analytic codes under the name "Склад", so
    // code and name agree here.
    place.TypeCode = 977, place.Own = 1, place.Square = 120.5, place.Cost = 50000, place.Country = 112;
    ExpectRoundTrip(ebrinthal::RealtySpec(true), place, ebrinthal::kTableRealtyJuridic, "NameRealtyJ");
    ExpectRoundTrip(ebrinthal::RealtySpec(false), place, ebrinthal::kTableRealty, "NameRealty");

    quest::sSponsorShipRow surety;
    std::strcpy(surety.NameCreditor, "ООО \"Кредитор\"");
    surety.Type = 1, surety.Amount = 1500, surety.CurrCode = 974;
    std::strcpy(surety.Currency, "BYR");
    std::strcpy(surety.Name, "ООО \"Заемщик\"");
    surety.Period = Day("01.02.2030");
    ExpectRoundTrip(ebrinthal::SponsorShipSpec(), surety, ebrinthal::kTableSponsorship, "NameCrSponsorship");

    quest::sSupplierCustomerRow partner;
    std::strcpy(partner.KindProduct, "зерно");
    std::strcpy(partner.Company, "ООО \"Поставщик\"");
    std::strcpy(partner.Country, "БЕЛАРУСЬ");
    partner.CodeCountry = 112, partner.Percent = 40, partner.Order = 1, partner.Delay = 30;
    // The two flags change together here: both true give the keys ending in S, both false those
    // ending in C. The mixed pairs are met below, where tests build the window itself.
    ExpectRoundTrip(ebrinthal::SupplierCustomerSpec(true, true), partner, ebrinthal::kTableSupplier,
                    "KindProductS");
    ExpectRoundTrip(ebrinthal::SupplierCustomerSpec(false, false), partner, ebrinthal::kTableCustomer,
                    "KindProductC");

    quest::sTakingRow receipt;
    receipt.BankCode = 795;
    std::strcpy(receipt.BankName, "ОАО \"Демобанк\"");
    receipt.CurrCode = 933;
    std::strcpy(receipt.Currency, "BYN");
    // One sum out of the row's array is enough; the others keep their initial value and must
    // survive the round trip as well.
    receipt.Sum[2] = 700;
    ExpectRoundTrip(ebrinthal::TakingSpec(), receipt, ebrinthal::kTableTaking, "BankCodeTaking");

    quest::sBorrowedFundsRow loan;
    std::strcpy(loan.Kind, "Займ");
    std::strcpy(loan.Creditor, "Петров П.П.");
    loan.ContractDate = Day("01.02.2020");
    std::strcpy(loan.Target, "оборотные средства");
    loan.SumContract = 5000, loan.CurrContrCode = 933;
    std::strcpy(loan.CurrContr, "BYN");
    // The two surety fields are assigned directly because, unlike the character arrays around
    // them, they are string objects; strcpy would not compile for them.
    loan.KindSurety = "Без обеспечения";
    loan.KindSuretyTab = "10";
    loan.QuitTance = Day("01.02.2031");
    ExpectRoundTrip(ebrinthal::BorrowedFundsSpec(0), loan, ebrinthal::kTableBorrowedFunds, "KindBorr");
    ExpectRoundTrip(ebrinthal::BorrowedFundsSpec(1), loan, ebrinthal::kTableGuarantFunds, "KindGuarant");
}

// Turns the reader's answer into one string: empty when the text was read, the reader's message
// when it was refused. The rows read are thrown away, so this serves only for refusals, and a
// caller must check that the result is not empty before looking into it.
template <class Row>
CString ReadError(const quest::TableSpec<Row>& spec, const char* name, const char* text) {
    quest::Rows<Row> rows;
    CString error;
    return quest::ReadTable(spec, rows, text, {name, "Таблица"}, error) ? CString() : error;
}

// What the readers refuse: a value out of its range names its field, a form
// out of order (or a row left open at the end) is the table's format message.
TEST_F(EbrinthalTables, ReadersRefuseWhatTheyCannotRead) {
    // Both asset cases must end in this same message: Whose=3 is outside the range and Whose= has
    // no value, and the reader tells the two alike, naming the field by its title and its key.
    const CString owner = "Параметр \"Таблица\" (_TableAssets)\r\nсодержит незаполненное значение параметра "
                          "\"Кому принадлежит имущество\" (Whose).";
    const struct {
        CString error;
        CString expected; // the whole message, or the parameter's name in a format message
    } cases[] = {
        {ReadError(ebrinthal::AssetsSpec(), "_TableAssets",
                   "Asset=прочее~Character=~AssetCode=4~WhosePrint=~Whose=3~MarketValue=~BookValue=~"),
         owner},
        {ReadError(ebrinthal::AssetsSpec(), "_TableAssets",
                   "Asset=прочее~Character=~AssetCode=4~WhosePrint=~Whose=~MarketValue=~BookValue=~"),
         owner},
        {ReadError(ebrinthal::AutoSpec(), "_TableAuto", "YearAuto=2015~BrandAuto=Volvo~YearAuto=2015~"),
         "(_TableAuto) - содержит неверную форматную строку."},
        {ReadError(ebrinthal::BankDetailsSpec(), "_TableBankDetails", "NameBank=Банк~MFOBank=795~"),
         "(_TableBankDetails) - содержит неверную форматную строку."},
        {ReadError(ebrinthal::BondSpec(), "_TableBond", "NameBond=ОАО Банк~"),
         "(_TableBond) - содержит неверную форматную строку."},
        {ReadError(ebrinthal::MainKindActivitiesSpec(), "_TableMKA", "MKAWeight=100~MKAActivity=торговля~"),
         "(_TableMKA) - содержит неверную форматную строку."},
        // A row whose last key never came is told, not dropped.
        {ReadError(ebrinthal::RealtySpec(false), "_TableRealty",
                   "NameRealty=Склад~TypeRealty=977~OwnRealty=1~SquareRealty=10~"),
         "(_TableRealty) - содержит неверную форматную строку."},
        {ReadError(ebrinthal::BorrowedFundsSpec(0), "_TableBorrowedFunds", "KindBorr=Займ~CodeKindBorr=-1~"),
         "(_TableBorrowedFunds) - содержит неверную форматную строку."},
    };
    // The message about the owner is compared whole. A format message goes on with the form of the
    // table's keys, so for the others only the part with the parameter's name is looked for;
    // AFormatMessageShowsTheTablesOwnKeys checks the rest.
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.expected));
        ASSERT_FALSE(c.error.IsEmpty());
        if (c.expected == owner)
            EXPECT_EQ(Utf8(c.expected), Utf8(c.error));
        else
            EXPECT_NE(-1, c.error.Find(c.expected)) << Utf8(c.error);
    }
}

// The company's shares in other enterprises make at most 100 together.
TEST_F(EbrinthalTables, SharesInOtherEnterprisesMakeAtMostAHundred) {
    // The border itself is allowed: 60 and 40 make exactly 100 and pass, 70 and 40 make 110 and
    // are refused. Two zero shares pass too, so the total has an upper limit but no lower one.
    for (const auto& [first, second, passes] :
         {std::tuple{60.0, 40.0, true}, {70.0, 40.0, false}, {0.0, 0.0, true}}) {
        quest::Rows<sOtherOrganizRow> rows;
        for (double percent : {first, second}) {
            rows.push_back(std::make_unique<sOtherOrganizRow>());
            rows.back()->PercentOrg = percent;
        }
        CString error;
        EXPECT_EQ(passes ? 1 : 0, ebrinthal::CheckOtherSharesTotal(rows, error)) << first << " " << second;
        // The error text is checked on success as well: it must stay empty when the shares pass.
        EXPECT_EQ(passes ? CString() : CString("Сумма долей не должна превышать 100%"), error);
    }
}

using kit_test::DaysFromToday;
using kit_test::Enabled;
using kit_test::Typed;
using kit_test::Visible;

// Each table titles no column of row buttons; its row dialog refuses in the
// guarantor's words and with its icon; a refused row is not added.
TEST_F(EbrinthalTables, RowDialogsRefuseInTheGuarantorsWords) {
    using Fill = std::function<void(test::Dialog&)>;
    const Fill nothing = [](test::Dialog&) {};
    const struct {
        // A factory instead of a finished table: the debt and the receipts tables stand in the
        // list twice, and each case must start with an empty table of its own.
        std::function<std::unique_ptr<quest::CTableWndBase>()> make;
        UINT dialog;
        Fill fill;
        const char* message;
        UINT icon;
    } cases[] = {
        {[] { return ebrinthal::NewAssetsWnd(); }, quest::kAssetsDialog, nothing, "Выберите имущество.",
         MB_ICONINFORMATION},
        {[] { return ebrinthal::NewBondWnd(); }, quest::kBondDialog, nothing,
         "Введите наименование за кого предоставлен залог", MB_ICONEXCLAMATION},
        {[] { return ebrinthal::NewDebtWnd(); }, quest::kDebtDialog, nothing, "Выберите банк.",
         MB_ICONINFORMATION},
        {[] { return ebrinthal::NewDebtWnd(); }, quest::kDebtDialog,
         [](test::Dialog& d) {
             // The dialog tells only the first thing that is missing. With the bank and the amount
             // given, the same dialog that asked for the bank in the case above gets as far as the
             // currency.
             kit_test::ChooseWith(d, 1061, "Демобанк");
             d.retype(1244, "10");
         },
         "Выберите валюту.", MB_ICONINFORMATION},
        {[] { return ebrinthal::NewOtherOrganizWnd(); }, quest::kOtherOrganizDialog,
         [](test::Dialog& d) { d.type(1056, "ООО \"Дочернее\""); }, "Введите деятельность предприятия",
         MB_ICONEXCLAMATION},
        {[] { return ebrinthal::NewSupplierCustomerWnd(false, true); }, quest::kSupplierCustomerDialog,
         [](test::Dialog& d) {
             // Product and company are filled so that the missing country is the first thing to
             // refuse; the compact layout tested further down accepts a row without it.
             d.type(1160, "зерно");
             d.type(1185, "ООО \"Поставщик\"");
         },
         "Выберите страну", MB_ICONEXCLAMATION},
        {[] { return ebrinthal::NewTakingWnd(); }, quest::kTakingDialog, nothing, "Выберите банк",
         MB_ICONINFORMATION},
        {[] { return ebrinthal::NewTakingWnd(); }, quest::kTakingDialog,
         [](test::Dialog& d) {
             // With bank and currency chosen, the sums are all that is missing, and the check that
             // wants at least one of them is reached.
             kit_test::ChooseWith(d, 1061, "Демобанк");
             kit_test::ChooseWith(d, 1053, "BYN");
         },
         "Введите хотя бы одну сумму за последние шесть месяцев", MB_ICONINFORMATION},
        {[] { return ebrinthal::NewBorrowedFundsWnd(0); }, quest::kBorrowedFundsDialog,
         [](test::Dialog& d) {
             // Everything asked before the purpose is given. The contract's date is counted back
             // from today, so it stays in the past whenever the test runs.
             d.choose(1217, "Овердрафт");
             kit_test::ChooseWith(d, 1061, "Демобанк");
             d.type(1220, Typed(DaysFromToday(-100)).c_str());
         },
         "Введите целевое назначение", MB_ICONINFORMATION},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // One driver serves all the cases, and its messages would pile up: without this the check
        // for exactly one message would fail from the second case on.
        ui.clearMessages();
        std::unique_ptr<quest::CTableWndBase> table = c.make();
        OnPage(*table, [&](test::Dialog& page) {
            // In an empty table the add row is the last one, so the row before it is the last
            // title row: 0 for a table with a single title row, 1 for one with two, such as the
            // receipts. The test thus needs no list of which table has which.
            const ROWCOL lastTitle = table->GetRowCount() - 1; // the add row follows it
            EXPECT_EQ(CString(""), table->GetValueRowCol(lastTitle, table->GetColCount()))
                << "the row buttons' column has no title";
            ui.onDialog(c.dialog, [&](test::Dialog& d) {
                c.fill(d);
                // The message box opens inside the click on OK and blocks it, so its answer has to
                // be ready beforehand.
                ui.answer(IDOK);
                d.click(IDOK);
                EXPECT_FALSE(d.ended());
                // A refused dialog stays open and would hold the modal loop, so it is cancelled.
                // Cancelling must add no message of its own: exactly one is expected below.
                d.click(IDCANCEL);
            });
            Insert(*table, page);
        });
        ASSERT_EQ(1u, ui.messages().size());
        EXPECT_EQ(Utf8(c.message), Utf8(ui.messages()[0].text));
        EXPECT_EQ(CString("Предупреждение"), ui.messages()[0].caption);
        EXPECT_EQ(c.icon, ui.messages()[0].icon());
        EXPECT_EQ(0u, table->RowCount());
    }
}

// The entrepreneur's partners stand in the compact layout, which asks for no country.
TEST_F(EbrinthalTables, TheEntrepreneursPartnersNeedNoCountry) {
    auto table = ebrinthal::NewSupplierCustomerWnd(true, false);
    OnPage(*table, [&](test::Dialog& page) {
        ui.onDialog(quest::kSupplierCustomerDialog, [](test::Dialog& d) {
            d.type(1160, "хлеб");
            d.type(1185, "ООО \"Покупатель\"");
            d.retype(1024, "40");
            d.click(IDOK);
            // Should OK be refused, the dialog is cancelled so that the page can close; the test
            // then fails on the checks below instead of waiting in the modal loop.
            if (!d.ended()) d.click(IDCANCEL);
        });
        Insert(*table, page);
    });
    EXPECT_TRUE(ui.messages().empty());
    ASSERT_EQ(1u, table->RowCount());
    CString text;
    ASSERT_TRUE(table->Save(text));
    // Without a country the name stays empty and its code is 0, and the joint field of company and
    // country holds the company alone, with no separator left over. The share 40 is written with
    // one decimal.
    EXPECT_EQ(0, text.Find("KindProductC=хлеб~CompanyC=ООО \"Покупатель\"~CountryC=~ComCountryC=ООО "
                           "\"Покупатель\"~CodeCountryC=0~PercentC=40.0~OrderC=0~"))
        << Utf8(text);
}

// A surety for another creditor is named by hand behind the radio 1446, in
// old roubles unless another currency is chosen; no bank is written as -1.
TEST_F(EbrinthalTables, ASuretyForAnotherCreditorIsNamedByHand) {
    auto table = ebrinthal::NewSponsorShipWnd();
    OnPage(*table, [&](test::Dialog& page) {
        ui.onDialog(quest::kSponsorShipDialog, [](test::Dialog& d) {
            char currency[64] = {};
            ::GetWindowText(d.item(1208), currency, sizeof currency);
            // The list's text begins with a blank before the currency's letters. Only four
            // characters are compared, so whatever follows them in the item is left open.
            EXPECT_EQ(0, std::strncmp(currency, " BYR", 4)) << Cp1251ToUtf8(currency);
            EXPECT_TRUE(Visible(d, 1061));
            // The radio exchanges two controls: the bank's chooser 1061 disappears and the field
            // 1179 for a typed name takes its place. The click must come before the typing, since
            // the field is not shown until then.
            d.click(1446);
            EXPECT_FALSE(Visible(d, 1061));
            EXPECT_TRUE(Visible(d, 1179));
            d.type(1179, "ООО \"Кредитор\"");
            d.retype(1180, "1500");
            d.type(1002, "ООО \"Заемщик\"");
            d.type(1182, Typed(DaysFromToday(30)).c_str());
            d.click(IDOK);
            if (!d.ended()) d.click(IDCANCEL);
        });
        Insert(*table, page);
    });
    EXPECT_TRUE(ui.messages().empty());
    ASSERT_EQ(1u, table->RowCount());
    // The row is looked at apart from its text: the creditor's kind is 1, the bank is -1 because
    // none was chosen, and the currency's code and letters are the default the dialog opened with,
    // as the test never touched it.
    const quest::sSponsorShipRow& row = *table->GetRows()[0];
    EXPECT_EQ(1, row.Type);
    EXPECT_EQ(-1, row.BankCode);
    EXPECT_EQ(974, row.CurrCode);
    EXPECT_STREQ("BYR", row.Currency);
    CString text;
    ASSERT_TRUE(table->Save(text));
    // The tildes at both ends pin whole fields and their order, so 1500 has to be written with
    // exactly two decimals.
    EXPECT_NE(-1, text.Find("~TypeSponsorship=1~BankSponsorship=-1~AmountSponsorship=1500.00~"))
        << Utf8(text);
}

// The dialog gives the kind its text only: a row it adds keeps the kind code
// of none, which the reader takes back.
TEST_F(EbrinthalTables, ABorrowedFundsRowFromTheDialogKeepsTheKindCodeOfNone) {
    auto table = ebrinthal::NewBorrowedFundsWnd(0);
    OnPage(*table, [&](test::Dialog& page) {
        ui.onDialog(quest::kBorrowedFundsDialog, [](test::Dialog& d) {
            d.choose(1217, "Овердрафт");
            kit_test::ChooseWith(d, 1061, "Демобанк");
            d.type(1220, Typed(DaysFromToday(-100)).c_str());
            d.type(1221, "пополнение оборотных средств");
            d.retype(1222, "5000");
            kit_test::ChooseWith(d, 1223, "BYN");
            // The list 1049 is used through the field 1225, so that field takes the focus first.
            // LB_SETCURSEL counts from zero, so 9 is the tenth item, and it sends the dialog no
            // notification: the space key, pressed with the focus on the list, is what makes the
            // choice known.
            d.focus(1225);
            ::SendMessage(d.item(1049), LB_SETCURSEL, 9, 0);
            d.focus(1049);
            d.press(VK_SPACE);
            d.type(1242, Typed(DaysFromToday(300)).c_str());
            d.click(IDOK);
            if (!d.ended()) d.click(IDCANCEL);
        });
        Insert(*table, page);
    });
    EXPECT_TRUE(ui.messages().empty());
    ASSERT_EQ(1u, table->RowCount());
    // The kind stands in the row as text, while its code keeps -1. Code that needs the kind of
    // such a row cannot go by the code.
    EXPECT_EQ(-1, table->GetRows()[0]->KindCode);
    EXPECT_STREQ("Овердрафт", table->GetRows()[0]->Kind);
    CString text, error;
    ASSERT_TRUE(table->Save(text));
    EXPECT_NE(-1, text.Find("KindBorr=Овердрафт~CodeKindBorr=-1~")) << Utf8(text);
    quest::Rows<quest::sBorrowedFundsRow> back;
    // The same text is given to the reader, because a code of -1 has to count as a value: if the
    // reader refused it, a row made in the dialog could be saved but not opened again.
    ASSERT_TRUE(
        quest::ReadTable(ebrinthal::BorrowedFundsSpec(0), back, text, {"_TableBorrowedFunds", ""}, error))
        << Utf8(error);
    EXPECT_EQ(-1, back[0]->KindCode);
}

// What the trade table's page is to it: the month count and the flag kept.
struct TradePage : quest::CTradeHost {
    // Handed out by reference below, so a table changes the page's own flag and a test sees the
    // change here at once.
    int noData = 0;
    CString months;
    int& NoCurrentYearData() override { return noData; }
    // This page has no property or income table. A table working with this host has to manage when
    // it is given null for either of them.
    quest::CInfoLinesWnd* InfoAssets() override { return nullptr; }
    quest::CInfoLinesWnd* InfoIncome() override { return nullptr; }
    void SetMonthCount(const CString& m) override { months = m; }
};

// Before the first product the table asks for the months of this year's
// period: 6 at first, no more than 12; with no data for the period its month
// count is locked until the dialog opens again.
TEST_F(EbrinthalTables, TheFirstProductAsksForTheReportingPeriod) {
    // Declared before the table, which keeps working with it, so that it is destroyed after the
    // table.
    TradePage host;
    auto table = ebrinthal::NewTradeWnd(&host);
    int products = 0;
    // The product dialog is reached only when the period is accepted. Cancelling it adds no row,
    // so the next Insert is again one before the first product; the counter shows that the dialog
    // opened once in two attempts.
    ui.onDialog(quest::kTradeDialog, [&](test::Dialog& d) {
        ++products;
        d.click(IDCANCEL);
    });
    OnPage(*table, [&](test::Dialog& page) {
        ui.onDialog(quest::kReportPeriodDialog, [&](test::Dialog& d) {
            EXPECT_EQ(Utf8("Подтвердите количество месяцев отчетного периода"), Utf8(d.caption()));
            EXPECT_EQ(CString("6"), d.text(1442));
            EXPECT_TRUE(Enabled(d, 1442));
            // 13 lies just over the limit and is refused with a message, leaving the dialog open;
            // 12, the limit itself, goes through.
            d.retype(1442, "13");
            ui.answer(IDOK);
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            d.retype(1442, "12");
            d.click(1483);
            d.click(IDOK);
            EXPECT_TRUE(d.ended());
            if (!d.ended()) d.click(IDCANCEL);
        });
        Insert(*table, page);
        // The period is kept although the product was cancelled afterwards: the months are 12 and
        // the mode is 1, the sign that the box 1483 was ticked.
        EXPECT_EQ(CString("12"), table->GetMonthCount());
        EXPECT_EQ(1, table->GetMode());
        // The product was cancelled: the period is asked again, its month count locked.
        ui.onDialog(quest::kReportPeriodDialog, [&](test::Dialog& d) {
            EXPECT_EQ(CString("12"), d.text(1442));
            EXPECT_FALSE(Enabled(d, 1442));
            // Clearing the box does not open the month count in the same dialog. The dialog is
            // then cancelled, so the cleared box is dropped and the mode is still 1 at the end.
            d.click(1483);
            EXPECT_FALSE(Enabled(d, 1442));
            d.click(IDCANCEL);
        });
        Insert(*table, page);
    });
    // The single message belongs to the 13; neither the accepted 12 nor the two cancelled dialogs
    // may add another.
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(Utf8("Введите корректное количество месяцев"), Utf8(ui.messages()[0].text));
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), ui.messages()[0].icon());
    EXPECT_EQ(1, products);
    EXPECT_EQ(0u, table->RowCount());
    EXPECT_EQ(1, table->GetMode()) << "a cancelled period changes nothing";
}

// The report dates the balance and income lines start with: from April the
// year's start and this month (the company's income: July), before April
// July of last year and the year's start.
TEST_F(EbrinthalTables, TheBalanceLinesStartWithTheGuarantorsReportDates) {
    const Date today;
    const long year = today.GetYear();
    // In May the first date is 1 January and the second 1 May, or 1 July for the company's income.
    // In February the first is 1 July of last year and the second 1 January of this year. The
    // expected dates follow today's, so each run checks only the half of the rule in force on that
    // day.
    const bool late = today.GetMonth() >= 4;
    const Date first = late ? Date(1, 1, year) : Date(1, 7, year - 1);
    const Date thisMonth(1, static_cast<unsigned char>(today.GetMonth()), year);
    const struct {
        // The tables are held by unique_ptr and cannot be copied, so the loop below takes the
        // cases by reference.
        std::unique_ptr<quest::CInfoLinesWnd> table;
        Date second;
    } cases[] = {
        {ebrinthal::NewInfoAssetsWnd(0, nullptr), late ? thisMonth : Date(1, 1, year)},
        {ebrinthal::NewInfoAssetsWnd(1, nullptr), late ? thisMonth : Date(1, 1, year)},
        {ebrinthal::NewInfoIncomeWnd(0, nullptr), late ? Date(1, 7, year) : Date(1, 1, year)},
        {ebrinthal::NewInfoIncomeWnd(1, nullptr), late ? thisMonth : Date(1, 1, year)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table->GetClassNameA().GetString() + std::to_string(c.table->Variant()));
        // The first date is the same for all four tables; only the second one depends on the table
        // and its variant.
        EXPECT_EQ(first, c.table->FirstDate());
        EXPECT_EQ(c.second, c.table->SecondDate());
    }
}

// The flag that there are no data for this year is switched by the property
// table's box; the income table's box only shows it.
TEST_F(EbrinthalTables, OnlyThePropertyTablesBoxSwitchesTheNoDataFlag) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        TradePage host;
        auto income = ebrinthal::NewInfoIncomeWnd(mode, &host);
        auto assets = ebrinthal::NewInfoAssetsWnd(mode, &host);
        // The box's column differs: in the income table it is 5 for mode 0 and 4 for mode 1, in
        // the property table 4 for both. A click on a wrong column could leave the flag at 0 and
        // make the income check pass for nothing.
        const ROWCOL incomeBox = mode == 0 ? 5 : 4, assetsBox = 4;
        OnPage(*income,
               [&](test::Dialog&) { income->OnLButtonClickedRowCol(1, incomeBox, 0, CPoint(0, 0)); });
        // The flag is shared by both tables, so it is checked between the two clicks. Checked only
        // at the end, it would not tell which box had switched it.
        EXPECT_EQ(0, host.noData);
        OnPage(*assets,
               [&](test::Dialog&) { assets->OnLButtonClickedRowCol(1, assetsBox, 0, CPoint(0, 0)); });
        EXPECT_EQ(1, host.noData);
    }
}

// Asks the table directly for a title's text, in the grid's own coordinates, where row 0 is the
// top title row. The buffer starts zeroed, so a title the table does not write reads as empty; the
// style is only there for the call.
std::string Title(quest::CTableWndBase& table, ROWCOL row, ROWCOL col) {
    char buffer[1024] = {};
    CGXStyle style;
    table.GetTitle(row, col, buffer, style);
    return Cp1251ToUtf8(buffer);
}

// The counterpart for data cells. Rows are counted from the top of the grid with the titles
// included, so under two title rows the first data row is 2.
std::string Cell(quest::CTableWndBase& table, ROWCOL row, ROWCOL col) {
    char buffer[1024] = {};
    CGXStyle style;
    table.GetString(row, col, buffer, style);
    return Cp1251ToUtf8(buffer);
}

// The guarantor's column titles; the licence's columns under their heading
// in a second title row, the rows below it.
TEST_F(EbrinthalTables, TheGridsCarryTheGuarantorsTitles) {
    // Set before the tables are made, so that their titles speak of the BIC. It is global data,
    // which is why it is put back to 0 once those titles are checked.
    GetGlobalData()->IbanMode = 1; // banks by BIC
    auto activities = ebrinthal::NewMainKindActivitiesWnd();
    OnPage(*activities, [&](test::Dialog& page) {
        ui.onDialog(quest::kMainActivityDialog, [](test::Dialog& d) {
            d.type(1138, "торговля");
            d.retype(1139, "100");
            d.click(IDOK);
            if (!d.ended()) d.click(IDCANCEL);
        });
        Insert(*activities, page);
        // The heading stands in row 0 at column 3, and the columns it covers have their own titles
        // in row 1, such as 3 and 5. The first activity is therefore in row 2.
        EXPECT_EQ(Utf8("Если вид деятельности подлежит лицензированию указать:"), Title(*activities, 0, 3));
        EXPECT_EQ(Utf8("№ лицензи"), Title(*activities, 1, 3));
        EXPECT_EQ(Utf8("Дата окончания срока действия"), Title(*activities, 1, 5));
        EXPECT_EQ(Utf8("торговля"), Cell(*activities, 2, 1));
        EXPECT_EQ(std::string("100"), Cell(*activities, 2, 2));
    });
    EXPECT_EQ(1u, activities->RowCount());
    const struct {
        std::unique_ptr<quest::CTableWndBase> table;
        ROWCOL col;
        const char* title;
    } cases[] = {
        {ebrinthal::NewBankDetailsWnd(0), 1, "БИК банка"},
        {ebrinthal::NewTakingWnd(), 2, "БИК банка"},
        {ebrinthal::NewSupplierCustomerWnd(false, false), 2, "Наименование предприятия"},
        {ebrinthal::NewBorrowedFundsWnd(0), 8, "График погашения в"},
        {ebrinthal::NewBorrowedFundsWnd(0), 16, "Дата окончательного погашения"},
        {ebrinthal::NewInfoAssetsWnd(0, nullptr), 1,
         "Строка балансовой отчетности согласно Постановлению Минфина РБ №111 от 31.10.2011 Приложение №1."},
    };
    for (const auto& c : cases)
        OnPage(*c.table, [&](test::Dialog&) { EXPECT_EQ(Utf8(c.title), Title(*c.table, 0, c.col)); });
    GetGlobalData()->IbanMode = 0;
    // A month of the receipts left empty shows its point alone.
    auto receipts = ebrinthal::NewTakingWnd();
    // Month index 2 is shown in column 6. With an empty date its title is left with the point
    // alone, while column 7 beside it still has the seven characters of a month and a year.
    receipts->SetMonth(2, Date(0L));
    OnPage(*receipts, [&](test::Dialog&) {
        EXPECT_EQ(std::string("."), Title(*receipts, 1, 6));
        EXPECT_EQ(7u, Title(*receipts, 1, 7).size()) << Title(*receipts, 1, 7); // "MM.YYYY"
    });
}

// A table its page switched off is drawn grey; the pledges, sureties and
// debts grey their titles only.
TEST_F(EbrinthalTables, ASwitchedOffTableIsDrawnGrey) {
    const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
    // A style need not carry a text colour, and then it has none to read; black is returned for
    // it, so that an ordinary cell counts as not grey.
    auto colourAt = [](quest::CTableWndBase& t, ROWCOL row, ROWCOL col) {
        CGXStyle style;
        t.GetStyleRowCol(row, col, style);
        return style.GetIncludeTextColor() ? style.GetTextColor() : RGB(0, 0, 0);
    };
    auto assets = ebrinthal::NewAssetsWnd();
    // An empty row is put straight into the table, without its dialog, because the test needs a
    // data cell at row 1 to compare with the title in row 0.
    assets->GetRows().push_back(std::make_unique<quest::sAssetsCompanyRow>());
    auto pledges = ebrinthal::NewBondWnd();
    pledges->GetRows().push_back(std::make_unique<quest::sBondRow>());
    const struct {
        quest::CTableWndBase* table;
        bool dataGrey;
    } cases[] = {{assets.get(), true}, {pledges.get(), false}};
    for (const auto& c : cases)
        OnPage(*c.table, [&](test::Dialog&) {
            SCOPED_TRACE(c.table->GetClassNameA().GetString());
            // The data cell is checked before switching off as well; otherwise a cell that is grey
            // all the time would pass for a table that turns grey.
            EXPECT_NE(grey, colourAt(*c.table, 1, 1));
            c.table->EnableWindow(FALSE);
            EXPECT_EQ(grey, colourAt(*c.table, 0, 1));
            // Compares two yes-or-no values: the data cell has to be grey for the assets and must
            // not be for the pledges, though the title is grey for both.
            EXPECT_EQ(c.dataGrey, grey == colourAt(*c.table, 1, 1));
        });
}

// The help buttons of the row dialogs show their topics; the balance line's
// only on the deferred expenses.
TEST_F(EbrinthalTables, TheRowDialogsHelpButtonsShowTheirTopics) {
    const struct {
        std::function<std::unique_ptr<quest::CTableWndBase>()> make;
        UINT dialog;
        int button;
        UINT topic;
    } cases[] = {
        {[] { return ebrinthal::NewBankDetailsWnd(0); }, quest::kBankDetailsDialog, 1506, 4},
        {[] { return ebrinthal::NewMainKindActivitiesWnd(); }, quest::kMainActivityDialog, 1522, 3},
        {[] { return ebrinthal::NewOrganizationWnd(true); }, quest::kOrganizationDialog, 1509, 3},
        {[] { return ebrinthal::NewOtherOrganizWnd(); }, quest::kOtherOrganizDialog, 1505, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The driver is shared by all the cases, so the topics of the case before are dropped;
        // each button must show exactly one.
        ui.topics.clear();
        std::unique_ptr<quest::CTableWndBase> table = c.make();
        OnPage(*table, [&](test::Dialog& page) {
            ui.onDialog(c.dialog, [&](test::Dialog& d) {
                d.click(c.button);
                // Help must leave the row dialog open, so the test closes it by itself afterwards.
                EXPECT_FALSE(d.ended());
                d.click(IDCANCEL);
            });
            Insert(*table, page);
        });
        ASSERT_EQ(1u, ui.topics.size());
        EXPECT_EQ(c.topic, ui.topics[0]);
    }
    // The balance table has its lines from the start, so a line can be edited here without a page
    // or a window of the table.
    auto lines = ebrinthal::NewInfoAssetsWnd(0, nullptr);
    // The lines are looked for by caption, and a caption that is not found would open no dialog
    // and check nothing. The count of 2 at the end proves that both were met.
    int opened = 0;
    for (const char* caption : {"Расходы будущих периодов", "Основные средства"}) {
        for (size_t i = 0; i < lines->RowCount(); ++i)
            if (std::strcmp(lines->Lines()[i]->Caption, caption) == 0) {
                ui.onDialog(quest::kInfoAssetsDialog, [&](test::Dialog& d) {
                    ++opened;
                    // The condition is true for the deferred expenses and false for the fixed
                    // assets, so the button 1514 has to be enabled on the first and disabled on
                    // the second.
                    EXPECT_EQ(std::strcmp(caption, "Основные средства") != 0, Enabled(d, 1514))
                        << Cp1251ToUtf8(caption);
                    d.click(IDCANCEL);
                });
                // False is the answer of an edit that was cancelled.
                EXPECT_FALSE(quest::EditInfoLine(*lines->Lines()[i], *lines));
            }
    }
    EXPECT_EQ(2, opened);
}

// A refused edit writes nothing: after a share out of its range and Cancel
// the row keeps its enterprise and activity.
TEST_F(EbrinthalTables, ACancelledEditKeepsTheRowAsItWas) {
    auto table = ebrinthal::NewOtherOrganizWnd();
    auto row = std::make_unique<sOtherOrganizRow>();
    std::strcpy(row->OtherOrg, "ООО \"Дочернее\"");
    std::strcpy(row->ActivityOrg, "торговля");
    row->PercentOrg = 30;
    table->GetRows().push_back(std::move(row));
    OnPage(*table, [&](test::Dialog& page) {
        ui.onDialog(quest::kOtherOrganizDialog, [&](test::Dialog& d) {
            // All three fields are changed and only the share is wrong: 150 is no proper
            // percentage. Had the dialog written the name or the activity into the row before
            // checking the share, the row would show it after Cancel.
            d.retype(1056, "ООО \"Другое\"");
            d.retype(1058, "производство");
            d.retype(1024, "150");
            ui.answer(IDOK);
            d.click(IDOK);
            EXPECT_FALSE(d.ended());
            d.click(IDCANCEL);
        });
        // Row 1 is the first data row under the single title row. Enter opens the current row for
        // editing, so the cell and the focus must both be set before the key is pressed.
        table->SetCurrentCell(1, 1);
        table->SetFocus();
        page.press(VK_RETURN);
    });
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(Utf8("Введите корректное значение доли в уставном фонде"), Utf8(ui.messages()[0].text));
    const sOtherOrganizRow& kept = *table->GetRows()[0];
    EXPECT_STREQ("ООО \"Дочернее\"", kept.OtherOrg);
    EXPECT_STREQ("торговля", kept.ActivityOrg);
    EXPECT_EQ(30, kept.PercentOrg);
}

// A "~" would cut the table's text: a row's address refuses it in its own
// dialog, and the row takes the address once it is mended.
TEST_F(EbrinthalTables, ARowsAddressRefusesTheCellSeparatorWhereItIsTyped) {
    // The address dialog finds the country by its name, so code 643 has to be in the dictionary.
    // The condition keeps the statement from adding the code a second time where it already
    // stands.
    MainConnection->SetLangCmd(
        "INSERT INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, AnalyticName) "
        "SELECT 0, 18, 643, 1, 'РОССИЯ' WHERE NOT EXISTS "
        "(SELECT 1 FROM AnalyticCodes WHERE AnalyticType = 18 AND AnalyticCode = 643)");
    ASSERT_EQ(1, MainConnection->ExecProc()) << Cp1251ToUtf8(MainConnection->GetReturnMess());
    auto table = ebrinthal::NewRealtyWnd(true);
    bool refusedThere = false;
    // Three dialogs are nested here: the page, the real estate dialog and the address dialog that
    // its button 1557 opens. The handler of the innermost is registered before the page is shown,
    // so it is in place when that button is clicked.
    ui.onDialog(quest::kAddressDialog, [&](test::Dialog& d) {
        d.click(1555); // a non-resident's address is typed whole
        kit_test::ChooseWith(d, 1536, "РОССИЯ");
        d.retype(1549, "Москва, ул. Тверская~1");
        ui.answer(IDOK);
        d.click(IDOK);
        // Noted right after the first OK, because the second one closes the dialog and the refusal
        // could no longer be seen from outside.
        refusedThere = !d.ended();
        d.retype(1549, "Москва, ул. Тверская, 1");
        d.click(IDOK);
        if (!d.ended()) d.click(IDCANCEL);
    });
    OnPage(*table, [&](test::Dialog& page) {
        ui.onDialog(quest::kRealtyDialog, [&](test::Dialog& d) {
            kit_test::ChooseWith(d, 1479, "Склад");
            d.retype(1367, "50000");
            d.retype(1477, "120");
            // The click comes back only when the address dialog has closed, so by the OK that
            // follows the real estate dialog has the mended address.
            d.click(1557);
            d.click(IDOK);
            if (!d.ended()) d.click(IDCANCEL);
        });
        Insert(*table, page);
    });
    EXPECT_TRUE(refusedThere);
    ASSERT_EQ(1u, ui.messages().size());
    EXPECT_EQ(CString(quest::SeparatorMessage()), ui.messages()[0].text);
    ASSERT_EQ(1u, table->RowCount());
    EXPECT_STREQ("Москва, ул. Тверская, 1", table->GetRows()[0]->Address);
    // The country comes along with the address: the test chose it only in the address dialog, and
    // the real estate row has it too.
    EXPECT_EQ(643, table->GetRows()[0]->Country);
    CString text;
    // Saving has to succeed now, which it could not be relied on to do with a "~" left inside a
    // value.
    EXPECT_TRUE(table->Save(text)) << Utf8(text);
}

// A text a table cannot read is told with the form of that table's keys; the
// borrowed funds' form names every key in the order they are written.
TEST_F(EbrinthalTables, AFormatMessageShowsTheTablesOwnKeys) {
    // The trade table is read here through its own Load, so its message is fetched separately. Its
    // text starts with the sum while the product, the first key of a row, is missing, and is
    // refused for that. No page stands behind the table, hence the null host.
    auto trade = ebrinthal::NewTradeWnd(nullptr);
    CString tradeError;
    EXPECT_FALSE(trade->Load("TradeSum1=1~", {ebrinthal::kTableTrade, "Таблица"}, tradeError));
    const struct {
        CString error;
        const char* keys;
    } cases[] = {
        {ReadError(ebrinthal::OrganizationSpec(true), ebrinthal::kTableOrganizD,
                   "PositionOrganizationD=директор~"),
         "NameOrganizationD=наименование организации~BusinessTypeOrganizationD=вид "
         "деятельности~PositionOrganizationD=должность~...\r\n"},
        {ReadError(ebrinthal::OrganizationSpec(false), ebrinthal::kTableOrganizB, "NameOrganizationB=ООО~"),
         "NameOrganizationB=наименование организации~BusinessTypeOrganizationB=вид "
         "деятельности~PositionOrganizationB=должность~...\r\n"},
        {ReadError(ebrinthal::OtherOrganizSpec(), ebrinthal::kTableOtherOrganiz, "OtherOrg=А~OtherOrg=Б~"),
         "OtherOrg=наименование предприятия~ActivityOrg=вид деятельности~PercentOrg=процент~...\r\n"},
        {tradeError,
         "TradeProduct=вид продукции~TradeSum1=сумма за предыдущий год~TradeWeight1=уд. вес за "
         "предыдущий год~TradeSum2=сумма за опред. число месяцев тек. года~TradeWeight2=уд. вес за "
         "опред. число месяцев тек. года~...\r\n"},
    };
    const CString head = "Формат значения должен быть:\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.keys));
        // The part before the heading is not looked at here. From the heading to the end the
        // message must match exactly, so nothing may follow the list of keys.
        const int at = c.error.Find(head);
        ASSERT_NE(-1, at) << Utf8(c.error);
        EXPECT_EQ(Utf8(head + c.keys), Utf8(c.error.Mid(at)));
    }
    for (int variant : {0, 1}) {
        // An empty row is written only to learn the keys and their order from the writer itself. A
        // key added to the spec later is thus checked without a change to this test.
        quest::Rows<quest::sBorrowedFundsRow> rows;
        rows.push_back(std::make_unique<quest::sBorrowedFundsRow>());
        CString text;
        ASSERT_TRUE(quest::WriteTable(ebrinthal::BorrowedFundsSpec(variant), rows, text));
        // The text starts with the second key, so the reader refuses it and its message carries
        // the form that is searched below.
        const CString error = ReadError(ebrinthal::BorrowedFundsSpec(variant), "_TableBorrowedFunds",
                                        variant == 0 ? "CodeKindBorr=1~" : "CodeKindGuarant=1~");
        int from = error.Find(head);
        ASSERT_NE(-1, from) << Utf8(error);
        // Walks the written text pair by pair. Each key is sought after the place of the one
        // before, which checks the order too: "KindBorr=" is found first, and "CodeKindBorr=" must
        // come later.
        for (int start = 0; start < text.GetLength();) {
            const int eq = text.Find('=', start);
            const CString key = text.Mid(start, eq - start) + "=";
            const int at = error.Find(key, from);
            EXPECT_NE(-1, at) << Utf8(key) << " in " << Utf8(error);
            // A key that is not found leaves the position where it was, so the keys after it are
            // still checked and each missing one is reported.
            if (at >= 0) from = at + key.GetLength();
            // The walk needs every value closed by "~": after the last one the start equals the
            // length of the text and the loop ends. Without that "~" Find would give -1 and the
            // walk would begin again from 0.
            start = text.Find('~', eq) + 1;
        }
    }
}

} // namespace
