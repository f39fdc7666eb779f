// The type dictionary of localities and streets as the address entry reads it
// from a fresh installation's database.
#include <gtest/gtest.h>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "plugins/questionnaires/common/address.h"
#include "plugins/questionnaires/common/tables.h"
#include "plugins/questionnaires/common/territories.h"
#include "plugins/questionnaires/common/textchecks.h"
#include "plugins/questionnaires/common/typelist.h"
#include "testing/installation.h"
#include "testing/installation_db.h"
#include "testing/scripted_ui.h"

namespace {

// Each test gets an installation of its own, with the types below added to its database. The code
// under test reads the global MainConnection, so a test has to run between SetUp and TearDown.
struct TypeDictionary : ::testing::Test {
    test::Installation inst;
    test::ScriptedUi ui;

    void SetUp() override {
        MainConnection = &test::database(inst);
        // The hundreds of a code tell its list: 705 is a locality (7), 905 a street (9), and 800
        // falls in neither, which the combo test relies on.
        for (const auto& [code, name, measure] :
             {std::tuple{705L, "город", "г"}, std::tuple{800L, "другое", "др"},
              std::tuple{905L, "улица", "ул"}}) {
            sChoiceAnalytic type;
            type.AnalyticType = 89;
            type.AnalyticCode = code;
            std::snprintf(type.AnalyticName, sizeof type.AnalyticName, "%s", name);
            std::snprintf(type.Measure, sizeof type.Measure, "%s", measure);
            // A type that was not added stops the set-up here, before a test can fail for want of
            // it.
            ASSERT_EQ(1, type.Add(0, MainConnection));
        }
    }
    // The connection belongs to this test's installation, which is destroyed with the fixture; the
    // global must not keep pointing to it.
    void TearDown() override { MainConnection = nullptr; }
};

TEST_F(TypeDictionary, ListsOfEachModeAndTheirExchange) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "Адрес", WS_OVERLAPPED, 0, 0, 300, 200, nullptr, nullptr));
    CTypeLocalityCombo streets;
    ASSERT_TRUE(streets.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 200, 100), &host, 1001));
    streets.SetMode(CTypeLocalityCombo::kStreets);

    int code = 905;
    // FALSE carries the code into the control, TRUE further down reads it back from the control.
    CDataExchange load(&host, FALSE);
    DDX_TypeCode(&load, 1001, code);
    // Only street types, each shown with its code; the type of the code selected.
    bool has905 = false;
    // The combo keeps the type's code as item data, so both the filter and the selection can be
    // checked by number. The flag is needed because an empty list would pass this loop without a
    // single check.
    for (int i = 0; i < streets.GetCount(); ++i) {
        const int data = static_cast<int>(streets.GetItemData(i));
        EXPECT_EQ(9, data / 100) << data;
        if (data == 905) {
            has905 = true;
            CString item;
            streets.GetLBText(i, item);
            EXPECT_STREQ("(905) - улица", item);
            EXPECT_EQ(i, streets.GetCurSel());
        }
    }
    EXPECT_TRUE(has905);

    code = 800; // in neither list
    DDX_TypeCode(&load, 1001, code);
    CDataExchange save(&host, TRUE);
    // Loading 800 found no item to select, so saving replaces it with -1: a code outside the
    // current list does not survive the exchange.
    DDX_TypeCode(&save, 1001, code);
    EXPECT_EQ(-1, code);

    streets.SetMode(CTypeLocalityCombo::kLocalities);
    streets.Reload();
    // Guards the loop below, which would pass on an empty list.
    ASSERT_GT(streets.GetCount(), 0);
    for (int i = 0; i < streets.GetCount(); ++i)
        EXPECT_EQ(7, static_cast<int>(streets.GetItemData(i)) / 100);
    // Destroys the combo's window too, as a child of this one, while both objects still exist.
    host.DestroyWindow();
}

// Compares the two forms of a type: the short one with its full stop, used inside the address
// line, and the full name. GetLocalityText keeps the first list it fills for the whole process;
// the tests can share it in whatever order they run because SetUp adds the same types each time.
TEST_F(TypeDictionary, ShortFormsAndTheResolvedAddressLine) {
    CString text;
    GetLocalityText(&text, 705);
    EXPECT_STREQ("г.", text);
    // 706 lies in the range of localities but is not in the dictionary, so the range alone gives
    // no text.
    GetLocalityText(&text, 706);
    EXPECT_STREQ("", text);
    EXPECT_STREQ("улица", GetTypeName(905));
    EXPECT_STREQ("", GetTypeName(906));

    sAddress a;
    a.Country = sAddress::kResident;
    a.TypeLocality = 705;
    a.Locality = "Минск";
    a.TypeStreet = 905;
    a.Street = "Ленина";
    // Puts the short forms before the names and also fills TypeLocalityName from the code, which
    // was not set above.
    a.MakeText(MainConnection);
    EXPECT_STREQ("г. Минск, ул. Ленина", a.Address);
    EXPECT_STREQ("город", a.TypeLocalityName);
}

TEST_F(TypeDictionary, TerritoriesGiveTheAddressItsLocality) {
    // The 1 stands for success and is not a count of rows, since two are inserted.
    ASSERT_EQ(1,
              test::AdminSql("INSERT INTO Territory(ID, AreaType, Name, Note, Area, Region) VALUES "
                             "(11, 705, 'Заславль', 'прим.', 'Минская', 'Минский'), (12, 800, 'Зубки', '', "
                             "'', '')"));
    std::vector<std::unique_ptr<sLocalityRow>> rows;
    // Asks for type 705 and names beginning with "За". The second territory differs in both, its
    // type being 800 and its name "Зубки", so one row comes back.
    ASSERT_EQ(1, LoadTerritories(*MainConnection, 705, "За", rows));
    ASSERT_EQ(1u, rows.size());
    EXPECT_STREQ("прим.", rows[0]->Note);
    sAddress a;
    a.Country = sAddress::kResident;
    // Takes over the territory's ID, area and region along with its name and type; MakeText then
    // adds "обл." and "р-н" to the area and region.
    a.SetLocality(*rows[0]);
    a.MakeText(MainConnection);
    EXPECT_STREQ("Минская обл., Минский р-н, г. Заславль", a.Address);
    EXPECT_EQ(11, a.LocalityID);
}

// A property's name is its type's, as the dictionary of property types has it.
TEST_F(TypeDictionary, RealEstateRoundTripsWithItsTypeNames) {
    // The installation's own property types are renamed for the case.
    MainConnection->SetLangCmd(
        "INSERT OR REPLACE INTO AnalyticCodes(Task, AnalyticType, AnalyticCode, IsOpen, "
        "AnalyticName) VALUES (0, 453, 2, 1, 'склад'), (0, 453, 3, 1, 'офис')");
    // Has to run before the table is read, as the names "склад" and "офис" in the text below
    // belong to types 2 and 3.
    ASSERT_EQ(1, MainConnection->ExecProc());
    // Two properties in one text, with no mark between them but the next NameRealtyJ. They differ
    // where the format does: OwnRealtyJ 1 or 2 moves the [X] between ORJ1 and ORJ2, the rent
    // fields are empty or filled, and a code that is not set is written as -1 while a missing text
    // stays empty.
    const std::string text =
        "NameRealtyJ=склад~NamePrRealtyJ=склад, 120.5 м.кв., г. Минск~TypeRealtyJ=2~OwnRealtyJ=1~ORJ1=[X]~"
        "ORJ2=[   ]~RentRealtyJ=~RemRentRealtyJ=~DogNumRealtyJ=~DogDateRealtyJ=~SquareRealtyJ=120.5~"
        "IndexRealtyJ=220030~AreaRealtyJ=~RegionRealtyJ=~TypeLocalityRealtyJ=700~LocalityRealtyJ=Минск~"
        "TypeStreetRealtyJ=-1~StreetRealtyJ=~HouseRealtyJ=~HousingRealtyJ=~TypeFlatRealtyJ=-1~FlatRealtyJ=~"
        "CountryRealtyJ=112~AddressRealtyJ=г. Минск~CostRealtyJ=50000.00~"
        "NameRealtyJ=офис~NamePrRealtyJ=офис, 40 м.кв., Москва~TypeRealtyJ=3~OwnRealtyJ=2~ORJ1=[   "
        "]~ORJ2=[X]~"
        "RentRealtyJ=31.12.2027~RemRentRealtyJ=с правом выкупа~DogNumRealtyJ=17-А~DogDateRealtyJ=01.01.2025~"
        "SquareRealtyJ=40~IndexRealtyJ=~AreaRealtyJ=~RegionRealtyJ=~TypeLocalityRealtyJ=-1~LocalityRealtyJ=~"
        "TypeStreetRealtyJ=-1~StreetRealtyJ=~HouseRealtyJ=~HousingRealtyJ=~TypeFlatRealtyJ=-1~FlatRealtyJ=~"
        "CountryRealtyJ=643~AddressRealtyJ=Москва~CostRealtyJ=0.00~";
    quest::Rows<quest::sRealtyRow> rows;
    CString error, back;
    ASSERT_TRUE(
        quest::ReadTable(quest::RealtySpec(1), rows, text.c_str(), {"_TableRealtyJuridic", ""}, error));
    ASSERT_TRUE(quest::WriteTable(quest::RealtySpec(1), rows, back));
    // Compares the whole text, so a change in the order of fields, in a number's decimals or in an
    // empty value fails here.
    EXPECT_EQ(text, back.GetString());
}

} // namespace
