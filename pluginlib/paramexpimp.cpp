/*
 * Moves the export and import settings between the struct and the user's profile. Load and Save
 * both walk the fields through Each, so one table fixes the stored names and types for the two
 * directions. The duplicate check has a second home in an ini file, which wins on reading and is
 * updated on saving.
 */
#include "paramexpimp.h"

#include "core/ostrevan/globaldata.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"

namespace {

// Calls f with a stored name and exactly one non-null pointer, to a number or to a text. The
// strings are the profile's value names, so changing one loses what users have saved under it.
template <class F> void Each(sParamExpImp& p, F f) {
    f("m_ExpInParam", &p.m_ExpInParam, nullptr);
    f("m_ExpOutParam", &p.m_ExpOutParam, nullptr);
    f("m_ExpLimutSymbol", nullptr, &p.m_ExpLimutSymbol);
    f("m_ExpCharset", &p.m_ExpCharset, nullptr);
    f("m_ExpConv", nullptr, &p.m_ExpConv);
    f("m_ExpGenNewName", &p.m_ExpGenNewName, nullptr);
    f("m_ImpLimitSymbol", nullptr, &p.m_ImpLimitSymbol);
    f("m_ImpOnlyCode", &p.m_ImpOnlyCode, nullptr);
    f("m_ImpPercent", &p.m_ImpPercent, nullptr);
    f("m_ImpCharset", &p.m_ImpCharset, nullptr);
    f("m_ImpConv", nullptr, &p.m_ImpConv);
    f("m_ImpDelFile", &p.m_ImpDelFile, nullptr);
    f("m_bConvertToUpperCase", &p.m_bConvertToUpperCase, nullptr);
    f("m_bSupportOldFormatFor929", &p.m_bSupportOldFormatFor929, nullptr);
    f("m_bCheckDoubling", &p.m_bCheckDoubling, nullptr);
    f("m_ExpInParamEmpty", &p.m_ExpInParamEmpty, nullptr);
    f("m_ImpAllFilesInFolder", &p.m_ImpAllFilesInFolder, nullptr);
    f("m_ImpFolder", nullptr, &p.m_ImpFolder);
    f("m_ImportNoPassport", &p.m_ImportNoPassport, nullptr);
}

CString OrnClientIni() {
    return orn::path::ProgramFolder() + "/OrnClient.ini";
}

} // namespace

CString sParamExpImp::Section(bool withClient) {
    CString s = "DialogParameters\\ParamExpImp";
    if (withClient) s += CString("\\") + GetPassport()->ID;
    return s;
}

void sParamExpImp::Load(int) {
    // The program's own key and the application's profile are one store here.
    // The client's own section when its key exists (whatever kinds of values it holds).
    CString section = Section(true);
    // The key is opened only to learn whether it exists. One section then serves the whole load: a
    // value missing from the client's section is not looked for in the common one.
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, orn::profile::ApplicationKey() + "\\" + section, 0, KEY_READ, &key) ==
        ERROR_SUCCESS)
        RegCloseKey(key);
    else
        section = Section(false);
    // The field's current value is passed as the default, which is how a missing entry leaves it
    // unchanged.
    Each(*this, [&](const char* name, long* number, CString* text) {
        if (number)
            *number = static_cast<long>(orn::profile::GetInt(section, name, static_cast<int>(*number)));
        else
            *text = orn::profile::GetString(section, name, *text);
    });
    // Here -1 stands for an absent entry. With 1 in the profile and 0 in the file,
    // m_bCheckDoubling ends as 0.
    const int full = static_cast<int>(GetPrivateProfileInt("Import", "IsFullCheck", -1, OrnClientIni()));
    if (full != -1) m_bCheckDoubling = full;
}

void sParamExpImp::Save() const {
    const CString section = Section(true);
    // Each takes a non-const reference, so this const method walks a copy.
    sParamExpImp copy = *this;
    Each(copy, [&](const char* name, long* number, CString* text) {
        if (number)
            orn::profile::WriteInt(section, name, static_cast<int>(*number));
        else
            orn::profile::WriteString(section, name, *text);
    });
    if (static_cast<int>(GetPrivateProfileInt("Import", "IsFullCheck", -1, OrnClientIni())) != -1) {
        CString v;
        v.Format("%ld", m_bCheckDoubling);
        WritePrivateProfileString("Import", "IsFullCheck", v, OrnClientIni());
    }
}
