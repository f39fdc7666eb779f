#include "fieldmaps.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "importrun.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/entrypoints.h"

namespace {

const char* Section(long type) {
    return type == 9 ? "IMPORT_9" : type == 29 ? "IMPORT_29" : nullptr;
}

typedef int (*PFN_CORRECTFIELDS)(long queryType, std::vector<sInputParam>& params);

} // namespace

std::vector<CString> SplitFieldList(const char* text) {
    std::vector<CString> items;
    CString rest = text ? text : "";
    if (const int semi = rest.Find(';'); semi >= 0) rest = rest.Left(semi);
    while (!rest.IsEmpty()) {
        const int comma = rest.Find(',');
        CString item = comma >= 0 ? rest.Left(comma) : rest;
        rest = comma >= 0 ? rest.Mid(comma + 1) : CString();
        item.Trim(' ');
        items.push_back(item);
        if (comma < 0) break;
    }
    return items;
}

CImportFieldMaps::CImportFieldMaps() {
    Load();
}

void CImportFieldMaps::Load() {
    // The settings lie beside the library, which lies in the program folder.
    m_ini = orn::path::ProgramFolder() + "\\Pemberlay.ini";
    const char* keys[3] = {"TO_REMOVE", "TO_REMOVE_IF_EMPTY", "MFO_FIELDS"};
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 3; ++k) {
            char value[500] = {};
            GetPrivateProfileString(s == 0 ? "IMPORT_9" : "IMPORT_29", keys[k], "", value, 499, m_ini);
            m_lists[s][k] = SplitFieldList(value);
        }
    m_banks.clear();
    LoadAnalyticNames(m_banks, 3, MainConnection, 1);
}

const std::vector<CString>* CImportFieldMaps::List(int which, long type) const {
    if (type == 9) return &m_lists[0][which];
    if (type == 29) return &m_lists[1][which];
    return nullptr;
}

bool CImportFieldMaps::IsToRemove(const char* name, long type) const {
    if (const auto* l = List(0, type))
        for (const auto& n : *l)
            if (n == name) return true;
    return false;
}

bool CImportFieldMaps::IsToRemoveIfEmpty(const char* name, long type) const {
    if (const auto* l = List(1, type))
        for (const auto& n : *l)
            if (n == name) return true;
    return false;
}

const sAnalytic* CImportFieldMaps::Bank(long code) const {
    for (const auto& b : m_banks)
        if (b.AnalyticCode == code) return &b;
    return nullptr;
}

void CImportFieldMaps::ConvertParam(CParam& param, long type) const {
    if (type != 9 && type != 29) return;
    const CString name = param.ShortName();
    if (const auto* l = List(2, type))
        for (const auto& n : *l)
            if (n == name) {
                const long code = std::atol(param.Value);
                if (code >= 1 && code <= 999)
                    if (const sAnalytic* b = Bank(code); b && b->Values[1] != 0)
                        param.Value.Format("%ld", static_cast<long>(b->Values[1]));
            }
    if (name == "ISO") param.Value.Format("%ld", static_cast<long>(GetGlobalData()->NatCurrency));
    if (name == "E" && !param.Value.IsEmpty()) {
        const long v = std::atol(param.Value);
        param.Value = v == 2 ? "BEN" : v == 3 ? "SHA" : "OUR";
    }
}

void CImportFieldMaps::ApplyConstFields(std::vector<CParam>& params, long type, IImportUi& ui) const {
    const char* section = Section(type);
    if (!section) return;
    char fields[500] = {}, values[500] = {};
    GetPrivateProfileString(section, "CONST_FIELDS", "", fields, 499, m_ini);
    GetPrivateProfileString(section, "CONST_VALUES", "", values, 499, m_ini);
    const auto names = SplitFieldList(fields), consts = SplitFieldList(values);
    if (names.size() != consts.size()) {
        CString text;
        text.Format("Файл %s имеет неверный формат.", m_ini.GetString());
        ui.Box(text, "Ошибка при импорте", MB_OK | MB_ICONERROR);
    }
    for (size_t i = 0; i < names.size() && i < consts.size(); ++i) {
        CParam* found = nullptr;
        for (auto& p : params)
            if (p.ShortName() == names[i]) found = &p;
        if (!found) {
            CString text;
            text.Format("В файле %s, секция [%s] - неизвестное поле %s", m_ini.GetString(), section,
                        names[i].GetString());
            ui.Box(text, "Ошибка при импорте", MB_OK | MB_ICONERROR);
            return;
        }
        if (found->Value == "???") found->Value = consts[i];
    }
}

void CImportFieldMaps::AddConverterDefaults(CLIENT_SQUERY::sQuery& q) const {
    auto find = [&](const char* name) -> sInputParam* {
        for (auto& p : q.InputParams)
            if (strcasecmp(p.Name, name) == 0) return &p;
        return nullptr;
    };
    if (!find("Version")) q.AddParam(sInputParam(0, 0, "Version", "1"));
    for (auto [bank, mfo] : {std::pair{"Bank1", "MFO1"}, std::pair{"Bank2", "MFO2"}}) {
        if (find(bank)) continue;
        const sInputParam* code = find(mfo);
        if (!code) continue;
        if (const sAnalytic* b = Bank(std::atol(code->Value) % 1000))
            q.AddParam(sInputParam(0, 0, bank, b->Name));
    }
}

int CImportFieldMaps::RunCorrectFields(CLIENT_SQUERY::sQuery& q, IImportUi& ui) const {
    const CString path = orn::path::ProgramFolder() + "\\Pemberlay.dll";
    CPluginModule module;
    CString text;
    if (!module.Load(path)) {
        text.Format("Не удалось загрузить модуль %s", path.GetString());
        ui.Box(text, "Ошибка", MB_OK | MB_ICONERROR);
        return 1;
    }
    auto correct = module.Entry<PFN_CORRECTFIELDS>("CorrectFields");
    if (!correct) {
        module.Free();
        text.Format(
            "В модуле %s не найдена функция CorrectFields.Запрос будет добавлен/изменен без проверки, для "
            "проведения тестов!",
            path.GetString());
        ui.Box(text, "Ошибка", MB_OK | MB_ICONERROR);
        return 1;
    }
    AddConverterDefaults(q);
    int rc = 1;
    try {
        rc = correct(q.QueryType, q.InputParams);
    } catch (...) {
    }
    return rc;
}

long CheckOldField(const CString& value, bool zerosAllowed, bool optional, bool digits, int minLength,
                   int maxLength) {
    if (value.IsEmpty()) return optional ? 1 : -16;
    if (minLength && value.GetLength() < minLength) return -17;
    if (maxLength && value.GetLength() > maxLength) return -18;
    if (!zerosAllowed) {
        bool blanks = true, zeros = true;
        for (int i = 0; i < value.GetLength(); ++i) {
            if (value[i] != ' ') blanks = false;
            if (value[i] != '0') zeros = false;
        }
        if (blanks || zeros) return -19;
    }
    if (digits)
        for (int i = 0; i < value.GetLength(); ++i) {
            const char c = value[i];
            if (!((c >= '0' && c <= '9') || c == ' ' || c == ',' || c == '.')) return -10;
        }
    return 1;
}
