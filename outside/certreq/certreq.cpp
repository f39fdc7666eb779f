// The certificate request plug-in of query type 128: the crypto module the
// passport names makes a certificate request for a key into the program's
// "TXT" folder, and a query of type 128 that sends it is stored.
#include <cstdio>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/file.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "pluginlib/cparam.h"
#include "pluginlib/squery.h"

namespace {

using PFN_CreateCertRequest = int (*)(const char*, const char*);

CString ValueOf(const CParamVector& list, const char* name) {
    for (const auto& p : list)
        if (p.ShortName() == name) return p.Value;
    return CString();
}

void SetValue(CParamVector& list, const char* name, const CString& value) {
    for (auto& p : list)
        if (p.ShortName() == name) {
            p.Value = value;
            return;
        }
    list.emplace_back(name, name, "C(260)", value);
}

// A key name is a file name part of the "TXT" folder: letters, digits, "_" and "-" only.
bool IsPlainKeyName(const CString& name) {
    if (name.IsEmpty() || name.GetLength() > 20) return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!(c >= '0' && c <= '9') && !(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z') && c != '_' &&
            c != '-')
            return false;
    }
    return true;
}

int MakeRequest(CParamVector* list, long officer) {
    Passport* passport = GetPassport();
    CString key = ValueOf(*list, "Cert").Trim();
    if (key.IsEmpty()) key = CString(passport->ID).Trim();
    if (!IsPlainKeyName(key)) {
        ::MessageBox(nullptr, "Недопустимое имя ключа: " + key, "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    CString module = passport->CryptDLL;
    module = module.Mid(std::max(module.ReverseFind('\\'), module.ReverseFind('/')) + 1);
    HMODULE crypto = ::LoadLibrary(orn::path::ProgramFolder() + "\\" + module);
    if (!crypto) {
        ::MessageBox(nullptr, "Не могу загрузить динамическую библиотеку " + module, "Ошибка",
                     MB_OK | MB_ICONERROR);
        return 0;
    }
    auto create = reinterpret_cast<PFN_CreateCertRequest>(::GetProcAddress(crypto, "CreateCertRequest"));
    const CString file = key + ".req";
    const CString path = orn::path::ProgramFolder() + "\\TXT\\" + file;
    // The subject: the key's owner, the organisation and the client's key name.
    auto part = [](const char* text) {
        CString value = CString(text).Trim();
        value.Replace(',', ' ');
        value.Replace('=', ' ');
        return value;
    };
    CString subject;
    subject.Format("CN=%s, O=%s, CLIENT=%s", part(passport->FirstFace).GetString(),
                   part(passport->NameFirma).GetString(), key.GetString());
    const int made = create ? create(subject, path) : -1;
    ::FreeLibrary(crypto);
    if (made != 0) {
        CString text;
        text.Format("Запрос на сертификат %s не создан (код %d).", key.GetString(), made);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        return 0;
    }
    SetValue(*list, "Cert", key);
    SetValue(*list, "CertFileName", file);
    if (ValueOf(*list, "IsOld").IsEmpty()) SetValue(*list, "IsOld", "0");
    CLIENT_SQUERY::sQuery query;
    query.QueryType = 128;
    query.Officer = officer ? officer : GetGlobalData()->CurrOfficer;
    query.Err.Status = 17;
    query.SetParams(*list);
    const long rc = query.Insert(MainConnection, 1);
    if (rc != 1) {
        ShowError(rc);
        ::DeleteFile(path);
        return 0;
    }
    return 1;
}

} // namespace

// Builds a certificate request from the parameter list ("Cert": the key name,
// the organisation's system name when empty) for the officer (0: the current
// one). 1 when the request was made and its query stored.
extern "C" __attribute__((visibility("default"))) int RunGenCertReq(CParamVector* list, long officer) {
    try {
        if (!list || !MainConnection) return 0;
        return MakeRequest(list, officer);
    } catch (...) {
        return 0;
    }
}
