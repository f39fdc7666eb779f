// The parameters of the addresses the financing and guarantor questionnaires
// share: for the pages that enter them, the checks that read them and the
// print that writes their lines.
#pragma once
#include "address.h"

namespace quest {

inline constexpr AddressParams kLegalAddress{
    "CountryLegal",   "AddressLegal",  "IndexLegal",      "AreaLegal",   "RegionLegal",
    "TypeLocalLegal", "LocalityLegal", "TypeStreetLegal", "StreetLegal", "HouseLegal",
    "HousingLegal",   "TypeFlatLegal", "FlatLegal"};
inline constexpr AddressParams kFactualAddress{
    "CountryFactual",   "AddressFactual",  "IndexFactual",   "AreaFactual",   "RegionFactual",
    "TypeLocalFactual", "LocalityFactual", "TypeStreetFact", "StreetFactual", "HouseFactual",
    "HousingFactual",   "TypeFlatFactual", "FlatFactual"};
// The key persons' registration and residence addresses: the director's, the chief accountant's.
inline constexpr AddressParams kPersonAddresses[4] = {
    {"CountryAdrD", "AddressD", "IndexD", "AreaD", "RegoinD", "TypeLocalityD", "LocalityD", "TypeStreetD",
     "StreetD", "HouseD", "HousingD", "TypeFlatD", "FlatD"},
    {"CountryAdrD2", "AddressD2", "IndexD2", "AreaD2", "RegionD2", "TypeLocalD2", "LocalityD2",
     "TypeStreetD2", "StreetD2", "HouseD2", "HousingD2", "TypeFlatD2", "FlatD2"},
    {"CountryAdrB", "AddressB", "IndexB", "AreaB", "RegoinB", "TypeLocalB", "LocalityB", "TypeStreetB",
     "StreetB", "HouseB", "HousingB", "TypeFlatB", "FlatB"},
    {"CountryAdrB2", "AddressB2", "IndexB2", "AreaB2", "RegionB2", "TypeLocalB2", "LocalityB2",
     "TypeStreetB2", "StreetB2", "HouseB2", "HousingB2", "TypeFlatB2", "FlatB2"}};
inline constexpr AddressParams kEntrepreneurAddresses[2] = {
    {"CountryAdrIP", "AddressIP", "IndexIP", "AreaIP", "RegoinIP", "TypeLocalityIP", "LocalityIP",
     "TypeStreetIP", "StreetIP", "HouseIP", "HousingIP", "TypeFlatIP", "FlatIP"},
    {"CountryAdrIP2", "AddressIP2", "IndexIP2", "AreaIP2", "RegionIP2", "TypeLocalityIP2", "LocalityIP2",
     "TypeStreetIP2", "StreetIP2", "HouseIP2", "HousingIP2", "TypeFlatIP2", "FlatIP2"}};

} // namespace quest
