/*
 * Turns the codes of an address into names and joins its parts into the one-line form. MakeText
 * runs ResolveNames before ComposeText, because the line takes the short type forms and the
 * premises type from the resolved fields. Two lists shared by the whole process back the type
 * lookups: LookupTypeShort searches one for names with short forms, GetTypeName searches the other
 * by code.
 */
#include "address.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/analyticchoice.h"

void sAddress::Clear() {
    LocalityID = 0;
    Country = TypeLocality = TypeStreet = TypeFlat = 0;
    for (CString* text : {&Index, &Area, &Region, &Locality, &Street, &House, &Housing, &Flat, &CountryName,
                          &TypeLocalityName, &TypeLocalityShort, &TypeStreetShort, &TypeFlatName, &Address})
        text->Empty();
}

void sAddress::SetLocality(const sLocalityRow& row) {
    LocalityID = row.ID;
    TypeLocality = row.AreaType;
    Locality = row.Name;
    Area = row.Area;
    Region = row.Region;
}

void sAddress::ResolveNames(MarvoSql* sql) {
    CountryName.Empty();
    if (Country > 0) {
        sChoiceAnalytic country;
        country.AnalyticType = 18;
        country.AnalyticCode = Country;
        bool found = false;
        country.Select(0, sql, &found);
        if (found) CountryName = country.AnalyticName;
    }
    // Emptied before the test, because a code of 0 skips the lookup and would otherwise leave an
    // earlier short form in the line.
    TypeLocalityShort.Empty();
    if (TypeLocality > 0) LookupTypeShort(TypeLocality, TypeLocalityName, TypeLocalityShort, sql);
    TypeStreetShort.Empty();
    if (TypeStreet > 0) {
        CString name;
        LookupTypeShort(TypeStreet, name, TypeStreetShort, sql);
    }
    TypeFlatName = TypeFlat > 0 ? PremisesTypeName(TypeFlat, sql) : CString();
}

CString TerritoryOverflow(const sAddress& a, int width) {
    const struct {
        const CString& name;
        const char* what;
    } parts[] = {{a.Area, "области"}, {a.Region, "района"}, {a.Locality, "населенного пункта"}};
    // The order region, district, locality decides which message wins when several names are too
    // long. A name of exactly `width` characters fits: with width 20, length 20 passes and 21 is
    // reported.
    for (const auto& p : parts)
        if (p.name.GetLength() > width) {
            CString text;
            text.Format("Наименование %s \"%s\" длиннее %d символов и не помещается в таблицу.", p.what,
                        static_cast<const char*>(p.name), width);
            return text;
        }
    return CString();
}

CString PremisesTypeName(int code, MarvoSql* sql) {
    sChoiceAnalytic flat;
    flat.AnalyticType = 452;
    flat.AnalyticCode = code;
    bool found = false;
    flat.Select(0, sql, &found);
    if (!found) return CString();
    char part[sChoiceAnalytic::kContentsPartSize] = {};
    flat.GetContentsPart(1, part);
    CString name = CString(part).Left(sAddress::kTypeFlatNameWidth);
    name.Replace('\\', '/');
    return name;
}

void sAddress::MakeText(MarvoSql* sql) {
    ResolveNames(sql);
    ComposeText();
}

void sAddress::ComposeText() {
    // Tested before the line is emptied, so the typed line of a non-resident stays as it is.
    if (Country != kResident) return;
    Address.Empty();
    // The separator goes in front of a part once the line has text, so skipped parts leave no
    // stray commas: house 5 and building 2 alone give "д. 5, крп. 2".
    auto add = [this](const CString& part) {
        if (!Address.IsEmpty()) Address += ", ";
        Address += part;
    };
    if (!Index.IsEmpty()) add(Index);
    if (!Area.IsEmpty()) add(Area + " обл.");
    if (!Region.IsEmpty()) add(Region + " р-н");
    if (!Locality.IsEmpty()) add(TypeLocalityShort + " " + Locality);
    if (!Street.IsEmpty()) add(TypeStreetShort + " " + Street);
    if (!House.IsEmpty()) add("д. " + House);
    if (!Housing.IsEmpty()) add("крп. " + Housing);
    // The premises part is at most the type's 15 characters and the number's 10.
    if (!Flat.IsEmpty()) add(TypeFlatName.Left(kTypeFlatNameWidth) + " " + Flat.Left(kFlatWidth));
}

namespace {

std::vector<sChoiceAnalytic>& ShortForms() {
    static std::vector<sChoiceAnalytic> list;
    return list;
}

std::vector<std::pair<int, CString>>& TypeNames() {
    static std::vector<std::pair<int, CString>> list;
    return list;
}

} // namespace

void LookupTypeShort(int code, CString& name, CString& shortForm, MarvoSql* sql) {
    std::vector<sChoiceAnalytic>& list = ShortForms();
    // An empty list counts as not yet read, so a load that brought nothing is tried again at the
    // next call.
    if (list.empty()) LoadChoiceAnalytics(list, 89, sql, 1);
    for (const sChoiceAnalytic& t : list)
        if (t.AnalyticCode == code) {
            name = t.AnalyticName;
            shortForm = CString(t.Measure) + ".";
            return;
        }
    name.Empty();
    shortForm.Empty();
}

void LoadTypeNames() {
    auto& list = TypeNames();
    if (!list.empty()) return;
    std::vector<sAnalytic> names;
    const long result = LoadAnalyticNames(names, 89, nullptr, 1);
    for (const sAnalytic& n : names)
        list.emplace_back(static_cast<int>(n.AnalyticCode), CString(n.Name));
    if (result == 1)
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

const char* GetTypeName(int code) {
    LoadTypeNames();
    const auto& list = TypeNames();
    // The search stops at the first code not below the wanted one, so equality is still tested:
    // with codes 701 and 705, asking for 703 stops at 705 and gives an empty text. The returned
    // pointer belongs to the static list, which is not changed once it has entries.
    const auto it = std::lower_bound(list.begin(), list.end(), code,
                                     [](const auto& pair, int c) { return pair.first < c; });
    return it != list.end() && it->first == code ? it->second.GetString() : "";
}
