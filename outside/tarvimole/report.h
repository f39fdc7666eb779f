// Tarvimole: the report structure CReport that RTF prints are filled from.
// Two shapes: a list of named values (SetValue, the same shape as the RTF
// engine's fields), and a report of named modules in order, each holding its
// gap values in order, that fills a report form's repeated blocks
// (CleanReportData, BeginReportModule, AddGapValue; see ulcander.h).
#pragma once
#include "outside/selwardin/selwardin.h"
#include "outside/ulcander/ulcander.h"

class CReport {
public:
    CReport() = default;
    // The constructor of the statement forms: the texts and numbers are the
    // print job's description; only the name is kept (an empty report's name).
    CReport(const CQNString& title, const CQNString& file, int, const CQNString& name, int, int, int, int,
            int);

    // Sets a value (replacing one of the same name).
    void SetValue(const CString& name, const CString& value);
    CString GetValue(const CString& name) const;
    void Clear() { m_fields.clear(); }
    const orn::rtf::Fields& Fields() const { return m_fields; }
    // Fills the engine's form from the report.
    int Fill(CRTFCore& engine, const char* rtf) const { return engine.ParseRtfStr(rtf, &m_fields, nullptr); }

    // Empties the modules.
    void CleanReportData() { m_modules.clear(); }
    // Starts a module; every following gap value belongs to it.
    void BeginReportModule(const CQNString& name);
    // Appends a value under the gap name in the open module (a module without
    // a name when none is open); several values under one name stay in order.
    void AddGapValue(const CQNString& gap, const CQNString& value);
    const orn::rtf::Modules& Modules() const { return m_modules; }
    const CString& Name() const { return m_name; }

private:
    orn::rtf::Fields m_fields;
    orn::rtf::Modules m_modules;
    CString m_name;
};
