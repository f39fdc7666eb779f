/*
 * Binds one query to the guarantor parameter table so that values can be read and written by name.
 * The constructor matches each parameter to its table entry once; a reader then goes from name to
 * entry, and by the entry's index to the slot in m_refs. The slots point into the query's own
 * InputParams, so the query must outlive the Values and its list must not change meanwhile. Writes
 * land in the query at once, and later reads see them.
 */
#include "catalogue.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace ebrinthal {

namespace {

// Built on the first call. The keys are views of the table's own names, and emplace keeps the
// first entry if a name is repeated.
const std::unordered_map<std::string_view, size_t>& CatalogueIndex() {
    static const std::unordered_map<std::string_view, size_t> index = [] {
        std::unordered_map<std::string_view, size_t> m;
        for (size_t i = 0; i < std::size(orn::db::kGuarantorParams); ++i)
            m.emplace(orn::db::kGuarantorParams[i].name, i);
        return m;
    }();
    return index;
}

} // namespace

const CatalogueEntry* FindInCatalogue(const char* name) {
    const auto& index = CatalogueIndex();
    const auto it = index.find(name);
    return it == index.end() ? nullptr : &orn::db::kGuarantorParams[it->second];
}

Values::Values(CLIENT_SQUERY::sQuery& query) : m_refs(std::size(orn::db::kGuarantorParams), nullptr) {
    for (sInputParam& p : query.InputParams) {
        const CatalogueEntry* e = FindInCatalogue(p.Name);
        if (!e) continue;
        m_refs[static_cast<size_t>(e - orn::db::kGuarantorParams)] = &p;
        if (e->forms & kE) p.Value.Empty();
        // A charter fund's currency left empty is the old rouble's.
        if (p.Value.IsEmpty() &&
            (std::strcmp(p.Name, "FundCur1") == 0 || std::strcmp(p.Name, "FundCur2") == 0))
            p.Value = "974";
        // The date is built only so that a malformed text throws here, before a rule or a print
        // text reads it; an empty one passes.
        if ((e->forms & kD) && !p.Value.IsEmpty()) Date(p.Value.GetString(), DATE_DDMMYYYY);
    }
}

const CatalogueEntry& Values::Entry(const char* name) const {
    const CatalogueEntry* e = FindInCatalogue(name);
    if (!e) throw std::logic_error(std::string("no parameter of the questionnaire is named ") + name);
    return *e;
}

sInputParam* Values::Ref(const char* name) const {
    return m_refs[static_cast<size_t>(&Entry(name) - orn::db::kGuarantorParams)];
}

CString Values::Text(const char* name) const {
    const sInputParam* p = Ref(name);
    return p ? p->Value : CString();
}

long Values::Number(const char* name) const {
    const CatalogueEntry& e = Entry(name);
    const sInputParam* p = m_refs[static_cast<size_t>(&e - orn::db::kGuarantorParams)];
    // The legal form typed by hand unless its choice says otherwise.
    if (std::strcmp(name, "LegalClientNameOth") == 0 && (!p || p->Value.IsEmpty())) return 1;
    // An empty text gives -1 for a kN1 name and 0 for another. A missing parameter gives the
    // entry's own default, or the same value as an empty text when that default is kFormDefault.
    const long ofEmpty = (e.forms & kN1) ? -1 : 0;
    if (!p) return e.missing != kFormDefault ? e.missing : ofEmpty;
    if (p->Value.IsEmpty()) return ofEmpty;
    return std::atol(p->Value);
}

double Values::Amount(const char* name) const {
    const sInputParam* p = Ref(name);
    return p ? std::atof(p->Value) : 0.0;
}

Date Values::DateOf(const char* name) const {
    const sInputParam* p = Ref(name);
    if (!p || p->Value.IsEmpty()) return Date(0L);
    return Date(p->Value.GetString(), DATE_DDMMYYYY);
}

// A parameter the query lacks is passed over silently, but a name outside the table still throws
// through Entry.
void Values::Set(const char* name, const CString& value) {
    if (sInputParam* p = Ref(name)) p->Value = value;
}

void Values::SetLong(const char* name, long value) {
    CString text;
    text.Format("%ld", value);
    Set(name, text);
}

sAddress AddressOf(const Values& v, const AddressParams& n) {
    return quest::AddressFromParams(
        n, [&v](const char* name) { return v.Text(name); },
        [&v](const char* name) { return v.Number(name); });
}

} // namespace ebrinthal
