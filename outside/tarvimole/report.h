// Tarvimole: the report structure CReport that RTF prints are filled from: a
// list of named values, the same shape as the RTF engine's fields.
#pragma once
#include "outside/ulcander/ulcander.h"

class CReport {
public:
    // Sets a value (replacing one of the same name).
    void SetValue(const CString& name, const CString& value);
    CString GetValue(const CString& name) const;
    void Clear() { m_fields.clear(); }
    const orn::rtf::Fields& Fields() const { return m_fields; }
    // Fills the engine's form from the report.
    int Fill(CRTFCore& engine, const char* rtf) const { return engine.ParseRtfStr(rtf, &m_fields, nullptr); }

private:
    orn::rtf::Fields m_fields;
};
