/*
 * Checks how an address composes its text line from its parts and how it takes over a locality
 * from a territory row. Both tests start from the same resident address, which carries the type
 * abbreviations but no names or numbers, so a part shows up in the line only when a test fills it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "plugins/questionnaires/common/address.h"

namespace {

// A resident address with the names its codes resolve to.
sAddress Resident() {
    sAddress a;
    a.Country = sAddress::kResident;
    a.TypeLocalityShort = "г.";
    a.TypeStreetShort = "ул.";
    a.TypeFlatName = "кв.";
    return a;
}

} // namespace

TEST(KitAddress, ResidentLineFromItsParts) {
    struct Case {
        const char* name;
        void (*fill)(sAddress&);
        const char* line;
    };
    const Case cases[] = {
        {"every part",
         [](sAddress& a) {
             a.Index = "220030", a.Area = "Минская", a.Region = "Минский", a.Locality = "Заславль";
             a.Street = "Советская", a.House = "5", a.Housing = "2", a.Flat = "14";
         },
         "220030, Минская обл., Минский р-н, г. Заславль, ул. Советская, д. 5, крп. 2, кв. 14"},
        {"index only", [](sAddress& a) { a.Index = "220030"; }, "220030"},
        {"street first has no separator", [](sAddress& a) { a.Street = "Ленина"; }, "ул. Ленина"},
        {"premises without a type",
         [](sAddress& a) {
             // With no type the space before the number remains, so two spaces follow the comma.
             a.TypeFlatName.Empty();
             a.House = "1", a.Flat = "7";
         },
         "д. 1,  7"},
        {"locality of an unknown type",
         [](sAddress& a) {
             a.TypeLocalityShort.Empty();
             a.Locality = "Н";
         },
         " Н"},
        {"a long premises number is cut, never overrun",
         [](sAddress& a) {
             // The line keeps 15 characters of the type and 10 of the 12 digits.
             a.TypeFlatName = "помещение-офис-склад";
             a.Flat = "123456789012";
         },
         "помещение-офис- 1234567890"},
    };
    for (const Case& c : cases) {
        sAddress a = Resident();
        c.fill(a);
        // Stale text shows that composing replaces the line instead of adding to it.
        a.Address = "старое";
        a.ComposeText();
        EXPECT_STREQ(c.line, a.Address) << c.name;
    }
    // With a country other than kResident the typed line stays as it is, even though Index is
    // filled.
    sAddress foreign = Resident();
    foreign.Country = 643;
    foreign.Index = "101000";
    foreign.Address = "Москва, Тверская 1";
    foreign.ComposeText();
    EXPECT_STREQ("Москва, Тверская 1", foreign.Address);
}

TEST(KitAddress, LocalityTakenFromTheTerritoryRow) {
    sAddress a = Resident();
    a.Index = "220030";
    // The row leaves its Area empty, so this old value must give way to an empty one, while Index
    // stays.
    a.Area = "старая";
    sLocalityRow row;
    row.ID = 51;
    row.AreaType = 701;
    std::strcpy(row.Name, "Заславль");
    std::strcpy(row.Region, "Минский");
    a.SetLocality(row);
    EXPECT_EQ(51, a.LocalityID);
    EXPECT_EQ(701, a.TypeLocality);
    EXPECT_STREQ("Заславль", a.Locality);
    EXPECT_STREQ("", a.Area);
    EXPECT_STREQ("Минский", a.Region);
    EXPECT_EQ(sAddress::kResident, a.Country);
    EXPECT_STREQ("220030", a.Index);
}
