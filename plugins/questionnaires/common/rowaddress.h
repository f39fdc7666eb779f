// The address a table row holds under its own member names (a founder's, a
// property's, another enterprise's): read into an sAddress and written back by
// one piece for every kind of row, from the row's table of members.
#pragma once
#include <cstddef>
#include <functional>

#include "address.h"
#include "platform/marvosql/marvosql.h"
#include "rowcells.h"

namespace quest {

// A text member of a row, read whole and written cut to its width.
template <class Row> struct RowText {
    template <size_t N>
    RowText(char (Row::*member)[N])
        : read([member](const Row& r) { return CString(r.*member); }),
          write([member](Row& r, const CString& text) { PutText(r.*member, text); }) {}
    std::function<CString(const Row&)> read;
    std::function<void(Row&, const CString&)> write;
};

// Where a kind of row holds each part of the address.
template <class Row> struct RowAddressMembers {
    int Row::*country;
    RowText<Row> index, area, region;
    int Row::*typeLocality;
    RowText<Row> locality;
    int Row::*typeStreet;
    RowText<Row> street, house, housing;
    int Row::*typeFlat;
    RowText<Row> flat, address;
    // The premises type's name, resolved from its code and never stored.
    RowText<Row> typeFlatName;
};

// The row's parts and line into the address; what the row does not hold (the
// resolved names) stays as it was.
template <class Row> void ReadRowAddress(const Row& r, sAddress& a, const RowAddressMembers<Row>& m) {
    a.Country = r.*m.country;
    a.Index = m.index.read(r);
    a.Area = m.area.read(r);
    a.Region = m.region.read(r);
    a.TypeLocality = r.*m.typeLocality;
    a.Locality = m.locality.read(r);
    a.TypeStreet = r.*m.typeStreet;
    a.Street = m.street.read(r);
    a.House = m.house.read(r);
    a.Housing = m.housing.read(r);
    a.TypeFlat = r.*m.typeFlat;
    a.Flat = m.flat.read(r);
    a.Address = m.address.read(r);
}

// The address's parts into the row with line as its address line, and the
// name of the premises type looked up for a type that is set.
template <class Row>
void WriteRowAddress(Row& r, const sAddress& a, const CString& line, const RowAddressMembers<Row>& m) {
    r.*m.country = a.Country;
    m.index.write(r, a.Index);
    m.area.write(r, a.Area);
    m.region.write(r, a.Region);
    r.*m.typeLocality = a.TypeLocality;
    m.locality.write(r, a.Locality);
    r.*m.typeStreet = a.TypeStreet;
    m.street.write(r, a.Street);
    m.house.write(r, a.House);
    m.housing.write(r, a.Housing);
    r.*m.typeFlat = a.TypeFlat;
    m.typeFlatName.write(r, a.TypeFlat > 0 ? PremisesTypeName(a.TypeFlat, MainConnection) : CString());
    m.flat.write(r, a.Flat);
    m.address.write(r, line);
}

} // namespace quest
