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
    return CString();
}
