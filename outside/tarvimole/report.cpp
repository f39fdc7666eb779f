/*
 * Keeps two separate stores, single fields and modules with their gap values, both in the order of
 * the calls; setting a field again keeps its place.
 */
#include "outside/tarvimole/report.h"

void CReport::SetValue(const CString& name, const CString& value) {
    for (auto& f : m_fields)
        if (f.first == name) {
            f.second = value;
            return;
        }
    m_fields.emplace_back(name, value);
}

CString CReport::GetValue(const CString& name) const {
    for (const auto& f : m_fields)
        if (f.first == name) return f.second;
    // An unset name and a field holding empty text look the same to the caller.
    return CString();
}

CReport::CReport(const CQNString&, const CQNString&, int, const CQNString& name, int, int, int, int, int)
    : m_name(name) {}

void CReport::BeginReportModule(const CQNString& name) {
    m_modules.push_back({name, {}});
}

void CReport::AddGapValue(const CQNString& gap, const CQNString& value) {
    if (m_modules.empty()) m_modules.push_back({CString(), {}});
    m_modules.back().gaps.emplace_back(gap, value);
}
