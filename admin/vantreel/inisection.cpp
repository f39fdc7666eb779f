/*
 * Reads and writes keys of one ini file through the Windows profile functions, and gives the
 * program folder without its trailing separators. The path is fixed at construction, while the
 * section is state shared by the calls: the forms that name a section select it and then pass on
 * to the short forms.
 */
#include "inisection.h"

#include "platform/win/ini.h"
#include "platform/win/path.h"

CIniSection::CIniSection(const char* folder, const char* file) {
    m_path = CString(folder ? folder : "") + "\\" + (file ? file : "");
}

CString CIniSection::Read(const char* key, const char* defaultValue) {
    char buffer[260] = {};
    ::GetPrivateProfileString(m_section, key, defaultValue ? defaultValue : "", buffer, sizeof buffer,
                              m_path);
    return buffer;
}

CString CIniSection::Read(const char* section, const char* key, const char* defaultValue) {
    SetSection(section);
    return Read(key, defaultValue);
}

void CIniSection::Write(const char* key, const char* value) {
    ::WritePrivateProfileString(m_section, key, value, m_path);
}

void CIniSection::Write(const char* section, const char* key, const char* value) {
    SetSection(section);
    Write(key, value);
}

int CIniSection::WriteDefault(const char* key, const char* value) {
    // A key present with an empty value counts as holding nothing.
    if (!Read(key, "").IsEmpty()) return 0;
    Write(key, value);
    return 1;
}

CString AdminProgramFolder() {
    CString folder = orn::path::ProgramFolder();
    // The length check keeps a root folder "/" from becoming empty.
    while (folder.GetLength() > 1 && (folder.Right(1) == "/" || folder.Right(1) == "\\"))
        folder = folder.Left(folder.GetLength() - 1);
    return folder;
}
