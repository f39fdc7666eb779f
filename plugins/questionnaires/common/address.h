// A postal address in parts (country, index, region, district, locality and
// street with their types, house, building, premises) and as one line, with
// the type dictionary of localities and streets (analytic type 89) the
// address entry reads.
#pragma once
#include "platform/win/cstring.h"

class MarvoSql;

// One row of the territory list ("TerritoryList1").
struct sLocalityRow {
    sLocalityRow() = default;
    sLocalityRow(const sLocalityRow&) = default;
    sLocalityRow& operator=(const sLocalityRow&) = default;
    virtual ~sLocalityRow() = default;
    int ID = 0;
    int Column2 = 0;
    char Column3[256] = {};
    int AreaType = 0; // the locality type (analytic type 89)
    char Name[256] = {};
    char Note[256] = {};
    char Area[256] = {};   // the region (column 10)
    char Region[256] = {}; // the district (column 11)
    int Column7 = 0, Column8 = 0, Column9 = 0;
};

struct sAddress {
    // The widths the address dialog keeps to.
    static constexpr int kIndexWidth = 6, kStreetWidth = 60, kHouseWidth = 4, kHousingWidth = 10,
                         kFlatWidth = 10, kAddressWidth = 200, kTypeFlatNameWidth = 15;
    // The country of a resident address, whose line is built from its parts.
    static constexpr int kResident = 112;

    double LocalityID = 0;
    int Country = 0;
    CString Index, Area, Region;
    int TypeLocality = 0;
    CString Locality;
    int TypeStreet = 0;
    CString Street, House, Housing;
    int TypeFlat = 0;
    CString Flat;
    // Resolved from the codes, never stored.
    CString CountryName, TypeLocalityName, TypeLocalityShort, TypeStreetShort, TypeFlatName;
    CString Address;

    sAddress() { Clear(); }
    void Clear();
    // Takes the locality with its type, region and district from a territory row.
    void SetLocality(const sLocalityRow& row);
    // Fills the resolved names from the codes; a code not found leaves its name empty.
    void ResolveNames(MarvoSql* sql);
    // Resolves the names, then builds the line of a resident address.
    void MakeText(MarvoSql* sql);
    // Builds the line of a resident address from the parts and resolved names.
    void ComposeText();
};

// A table row keeps the territory names of an address (region, district,
// locality) in cells of `width` characters: the message for the first that
// does not fit, or an empty text. Such a name is refused, never cut.
CString TerritoryOverflow(const sAddress& a, int width);

// The short text of a premises type (analytic type 452): the first part of
// its contents, "\\" turned into "/", at most 15 characters; empty when the
// code is not there.
CString PremisesTypeName(int code, MarvoSql* sql);

// Name and short form ("г.") of a type code of analytic type 89; both empty
// when the code is not there. The list is read once a process.
void LookupTypeShort(int code, CString& name, CString& shortForm, MarvoSql* sql);
// The full name of a type code, read once a process; empty when not there.
const char* GetTypeName(int code);
void LoadTypeNames();

// The parameters an address is kept in: its country and line, then its parts
// (index, region, district, locality type, locality, street type, street,
// house, building, premises type, premises number).
struct AddressParams {
    const char* country;
    const char* address;
    const char* index;
    const char* area;
    const char* region;
    const char* typeLocality;
    const char* locality;
    const char* typeStreet;
    const char* street;
    const char* house;
    const char* housing;
    const char* typeFlat;
    const char* flat;
};

namespace quest {

// The address its parameters hold, its line as stored: `text(name)` gives a
// parameter's text and `code(name)` the number of the country and of the
// kinds of locality, street and premises.
template <class Text, class Code> sAddress AddressFromParams(const AddressParams& n, Text text, Code code) {
    sAddress a;
    a.Country = static_cast<int>(code(n.country));
    a.Index = text(n.index);
    a.Area = text(n.area);
    a.Region = text(n.region);
    a.TypeLocality = static_cast<int>(code(n.typeLocality));
    a.Locality = text(n.locality);
    a.TypeStreet = static_cast<int>(code(n.typeStreet));
    a.Street = text(n.street);
    a.House = text(n.house);
    a.Housing = text(n.housing);
    a.TypeFlat = static_cast<int>(code(n.typeFlat));
    a.Flat = text(n.flat);
    a.Address = text(n.address);
    return a;
}

} // namespace quest
