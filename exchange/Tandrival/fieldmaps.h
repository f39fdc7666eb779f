// The older forms of the payment order (9) and payment request (29): the
// field maps of "Pemberlay.ini" (names to drop, names dropped when empty,
// old three-digit bank codes, constants) and the outside converter module
// "Pemberlay.dll".
#pragma once
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "pluginlib/cparam.h"
#include "pluginlib/squery.h"
#include "platform/win/cstring.h"

class IImportUi;

// A key's list: everything from the first ";" ignored, items split at commas and trimmed.
std::vector<CString> SplitFieldList(const char* text);

class CImportFieldMaps {
public:
    CImportFieldMaps(); // reads the lists and the bank list
    void Load();
    bool IsToRemove(const char* name, long type) const;
    bool IsToRemoveIfEmpty(const char* name, long type) const;
    void ConvertParam(CParam& param, long type) const;
    void ApplyConstFields(std::vector<CParam>& params, long type, IImportUi& ui) const;
    void AddConverterDefaults(CLIENT_SQUERY::sQuery& query) const;
    // The module's result, or 1 when it or its export is missing (after a message).
    int RunCorrectFields(CLIENT_SQUERY::sQuery& query, IImportUi& ui) const;
    const CString& IniPath() const { return m_ini; }

private:
    const std::vector<CString>* List(int which, long type) const;
    const sAnalytic* Bank(long code) const;
    CString m_ini;
    std::vector<CString> m_lists[2][3]; // [9, 29][TO_REMOVE, TO_REMOVE_IF_EMPTY, MFO_FIELDS]
    std::vector<sAnalytic> m_banks;
};

// The check of one record field: 1, or the negative result code.
long CheckOldField(const CString& value, bool zerosAllowed, bool optional, bool digits, int minLength,
                   int maxLength);
