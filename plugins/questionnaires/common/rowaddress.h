// The address a table row holds under its own member names (a founder's, a
// property's, another enterprise's): read into an sAddress and written back by
// one piece for every kind of row, from the row's table of members; the same
// table gives the address's keys in the row's table text.
#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "address.h"
#include "platform/marvosql/marvosql.h"
#include "rowcells.h"
#include "tabletexts.h"

namespace quest {

// A text member of a row, read whole and written cut to its width.
template <class Row> struct RowText {
    template <size_t N>
    RowText(char (Row::*member)[N])
        : read([member](const Row& r) { return CString(r.*member); }),
          write([member](Row& r, const CString& text) { PutText(r.*member, text); }), width(N - 1) {}
    std::function<CString(const Row&)> read;
    std::function<void(Row&, const CString&)> write;
    size_t width; // the characters the member holds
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

// The address's keys in the row's table text, in the order every table writes
// them: each part's name with the row's ending ("Fund": IndexFund, AreaFund,
// ...). A text longer than its member is refused, never cut.
template <class Row>
std::vector<TableField<Row>> RowAddressFields(const RowAddressMembers<Row>& m, const std::string& ending) {
    const auto text = [&ending](const char* part, const RowText<Row>& t) {
        TableField<Row> f{StoredKey(part + ending), "", t.width, t.read, {}};
        f.Read = [write = t.write, width = t.width](Row& r, const std::string& v) {
            if (v.size() > width) return ValueRead::TooLong;
            write(r, CString(v.c_str()));
            return ValueRead::Stored;
        };
        return f;
    };
    const auto number = [&ending](const char* part, int Row::*member) {
        return IntField(StoredKey(part + ending), member);
    };
    return {text("Index", m.index),       text("Area", m.area),
            text("Region", m.region),     number("TypeLocality", m.typeLocality),
            text("Locality", m.locality), number("TypeStreet", m.typeStreet),
            text("Street", m.street),     text("House", m.house),
            text("Housing", m.housing),   number("TypeFlat", m.typeFlat),
            text("Flat", m.flat),         number("Country", m.country),
            text("Address", m.address)};
}

// The address's keys put in the table's fields before the field of key next.
template <class Row>
void PlaceRowAddressFields(std::vector<TableField<Row>>& fields, const char* next,
                           const RowAddressMembers<Row>& m, const std::string& ending) {
    auto at = fields.begin();
    while (at != fields.end() && std::strcmp(at->Key, next) != 0)
        ++at;
    const std::vector<TableField<Row>> address = RowAddressFields(m, ending);
    fields.insert(at, address.begin(), address.end());
}

} // namespace quest
