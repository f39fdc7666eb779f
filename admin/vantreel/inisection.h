// One section of an ini file in the program folder, and the program folder
// itself, as the passport pages read their switches.
#pragma once
#include "platform/win/afx.h"

class CIniSection {
public:
    CIniSection(const char* folder, const char* file);
    CString Path() const { return m_path; }
    CString Section() const { return m_section; }
    void SetSection(const char* section) { m_section = section ? section : ""; }
    // The key's text, at most 259 characters; the section given becomes the current one.
    CString Read(const char* key, const char* defaultValue = "");
    CString Read(const char* section, const char* key, const char* defaultValue);
    void Write(const char* key, const char* value);
    void Write(const char* section, const char* key, const char* value);
    // Writes the value only when the key holds nothing; 0 when a value was there.
    int WriteDefault(const char* key, const char* value);

private:
    CString m_path;
    CString m_section;
};

// The program's folder without a trailing separator.
CString AdminProgramFolder();
