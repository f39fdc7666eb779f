/*
 * Carries a structured address between its in-memory record and the list of named parameters. An
 * AddressParams value supplies the names, so the same two functions serve every address kept this
 * way. Both stop at the first parameter that fails and leave the error text to the caller, with
 * the steps before it already done.
 */
#include "addressparams.h"

#include <cstdlib>

#include "platform/marvosql/marvosql.h"
#include "pluginlib/paramio.h"

namespace quest {

bool ReadAddress(std::vector<CParam>& params, const AddressParams& n, sAddress& a, CString& error) {
    CString country, typeLocality, typeStreet, typeFlat;
    const struct {
        const char* name;
        CString* value;
    } texts[] = {{n.index, &a.Index},       {n.area, &a.Area},
                 {n.region, &a.Region},     {n.typeLocality, &typeLocality},
                 {n.locality, &a.Locality}, {n.typeStreet, &typeStreet},
                 {n.street, &a.Street},     {n.house, &a.House},
                 {n.housing, &a.Housing},   {n.typeFlat, &typeFlat},
                 {n.flat, &a.Flat},         {n.country, &country},
                 {n.address, &a.Address}};
    // The helper returns true on failure. The number codes pass through local strings first.
    for (const auto& t : texts)
        if (GetParamValue(params, t.name, *t.value, error)) return false;
    // An empty text gives code 0. The codes must be set before ResolveNames looks up their names.
    a.Country = std::atoi(country);
    a.TypeLocality = std::atoi(typeLocality);
    a.TypeStreet = std::atoi(typeStreet);
    a.TypeFlat = std::atoi(typeFlat);
    a.ResolveNames(MainConnection);
    return true;
}

bool WriteAddress(std::vector<CParam>& params, const AddressParams& n, const sAddress& a, CString& error) {
    if (SetParamInt(params, n.country, a.Country, error)) return false;
    // A country code of 0 or less writes no line either.
    if (a.Country > 0 && a.Country != sAddress::kResident &&
        SetParamValue(params, n.address, a.Address, error))
        return false;
    const struct {
        const char* name;
        CString value;
    } parts[] = {{n.index, a.Index},       {n.area, a.Area},
                 {n.region, a.Region},     {n.typeLocality, CString(std::to_string(a.TypeLocality).c_str())},
                 {n.locality, a.Locality}, {n.typeStreet, CString(std::to_string(a.TypeStreet).c_str())},
                 {n.street, a.Street},     {n.house, a.House},
                 {n.housing, a.Housing},   {n.typeFlat, CString(std::to_string(a.TypeFlat).c_str())},
                 {n.flat, a.Flat}};
    for (const auto& p : parts)
        if (SetParamValue(params, p.name, p.value, error)) return false;
    return true;
}

} // namespace quest
