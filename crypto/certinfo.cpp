// Certificate information and the certificate lists of the working object.
#include <cstring>

#include "core/carbonel/date.h"
#include "qnavest.h"
#include "vespiran.h"

namespace {

// The value that starts at `at` in a subject text, as the user reads it: a
// quoted value (the subject text quotes one holding a comma, a quote or the
// like, and doubles its quotes) without its quoting, up to its closing quote;
// another up to the next ", ".
std::string ValueAt(const std::string& subject, size_t at) {
    if (at < subject.size() && subject[at] == '"') {
        std::string out;
        for (size_t i = at + 1; i < subject.size(); ++i) {
            if (subject[i] != '"') {
                out += subject[i];
            } else if (i + 1 < subject.size() && subject[i + 1] == '"') {
                out += '"';
                ++i;
            } else {
                return out;
            }
        }
        return out;
    }
    size_t end = subject.find(", ", at);
    return subject.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The value after a label, empty without the label.
std::string Field(const std::string& subject, const char* label) {
    size_t at = subject.find(label);
    if (at == std::string::npos) return std::string();
    return ValueAt(subject, at + std::strlen(label));
}

// "O=" of a subject without the organisation OID: the quotes of the name taken off.
std::string Organisation(const std::string& subject) {
    size_t at = subject.find("O=");
    // "O=" must begin a pair (not the end of "OID.x.O=").
    while (at != std::string::npos && at > 0 && subject.compare(at - 2, 2, ", ") != 0)
        at = subject.find("O=", at + 1);
    if (at == std::string::npos) return std::string();
    std::string value = subject.substr(at + 2);
    size_t cut = value.find(", STREET=");
    if (cut == std::string::npos) cut = value.find(", L=");
    if (cut != std::string::npos) value.resize(cut);
    if (!value.empty() && value.front() == '"') value.erase(0, 1);
    if (!value.empty() && value.back() == '"') value.pop_back();
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        out += value[i];
        if (value[i] == '"' && i + 1 < value.size() && value[i + 1] == '"') ++i;
    }
    return out;
}

} // namespace

// The certificate's subject as text, asked of the provider once for the
// several kinds of one call that read it.
struct SubjectText {
    bool asked = false;
    uint32_t code = 0;
    std::string text;
};

// Reads one information kind of the certificate: 0, a provider code, or -10 for an invalid certificate.
static int ReadInfo(CQNAvestCrypto& self, AVCM_HANDLE cert, const std::string& kind, std::string& value,
                    bool byStruct, SubjectText& kept) {
    value.clear();
    auto subject = [&](std::string& s) {
        if (!kept.asked) {
            kept.code = self.TextAttr(cert, AVCM_SUBJECT, nullptr, kept.text, 10000);
            kept.asked = true;
        }
        s = kept.text;
        return kept.code;
    };
    if (kind == "FIOSign") {
        std::string s;
        if (uint32_t c = subject(s)) return static_cast<int>(c);
        if (s.find("OID.2.5.4.4=") != std::string::npos) {
            value = Field(s, "OID.2.5.4.4=");
            if (s.find("OID.2.5.4.41=") != std::string::npos) value += " " + Field(s, "OID.2.5.4.41=");
            if (value.size() > 255) value.resize(255);
        } else {
            value = Field(s, "CN=");
        }
    } else if (kind == "AppSign" || kind == "FirmSign") {
        std::string s;
        if (uint32_t c = subject(s)) return static_cast<int>(c);
        const char* label = kind == "AppSign" ? "OID.2.5.4.12=" : "OID.2.5.4.10=";
        if (s.find(label) != std::string::npos)
            value = Field(s, label);
        else if (byStruct && kind == "FirmSign")
            value = Organisation(s);
    } else if (kind == "KeySign") {
        if (uint32_t c = self.TextAttr(cert, AVCM_PUB_KEY_ID, nullptr, value, 250))
            return static_cast<int>(c);
    } else if (kind == "Validity") {
        uint32_t status = 0, size = 4;
        if (uint32_t c = self.m_session.f.GetCertAttr(cert, AVCM_STATUS, nullptr, &status, &size, 0))
            return static_cast<int>(c);
        if (status == 0) {
            value = "Сертификат действителен";
            return 0;
        }
        if (!self.m_session.f.GetErrorInfo) {
            value = byStruct ? "Ошибка получения информации об ошибке: не загружен модуль AvCryptMail.dll"
                             : "Ошибка получения информации об ошибке - не загружен модуль AvCryptMail.dll";
            return -10;
        }
        char text[1024] = {};
        uint32_t textSize = sizeof text - 1;
        uint32_t c = self.m_session.f.GetErrorInfo(0, status, 2, text, &textSize, 8);
        if (c) {
            char fallback[80];
            std::snprintf(fallback, sizeof fallback, "Ошибка получения информации об ошибке - 0x%x", c);
            value = fallback;
        } else {
            value = text;
        }
        return -10;
    } else if (kind == "CertIssue" || kind == "CertIssueFull" || kind == "CertExp" || kind == "CertExpFull" ||
               kind == "KeyExpireDate") {
        Date date;
        bool issue = kind.compare(0, 9, "CertIssue") == 0;
        if (uint32_t c = self.DateAttr(cert, issue ? AVCM_NOT_BEFORE : AVCM_NOT_AFTER, date))
            return static_cast<int>(c);
        char text[64] = {};
        bool full = kind == "CertIssueFull" || kind == "CertExpFull";
        date.ToStr(text, sizeof text, full ? DATE_DDMMYYYY_HHMMSS : DATE_DDMMYYYY);
        value = text;
    } else if (kind == "Right1_2") {
        std::string ignored;
        if (self.TextAttr(cert, AVCM_RIGHT, AVCM_OID_RIGHT_1, ignored, 1023) == 0) value += "1";
        if (self.TextAttr(cert, AVCM_RIGHT, AVCM_OID_RIGHT_2, ignored, 1023) == 0) value += "2";
    }
    return 0;
}

namespace {

// Opens the enumeration and takes the certificate named by a client identifier or a key id.
int FindCertificate(CQNAvestCrypto& self, const char* certificate, AVCM_HANDLE& enumeration,
                    AVCM_HANDLE& cert) {
    const char* place = "CQNAvestCrypto::GetStringInfo";
    static const uint32_t kKind = AVCM_KIND_PUBLIC;
    const char* id = certificate ? certificate : "";
    AvCmTerm terms[2] = {{AVCM_KIND, nullptr, &kKind}, {}};
    if (std::strlen(id) < 11)
        terms[1] = {AVCM_EXTENSION, AVCM_OID_CLIENT_ID, id};
    else
        terms[1] = {AVCM_PUB_KEY_ID, nullptr, id};
    uint32_t code = self.m_session.f.OpenCertEnum(self.m_session.m_session, 2, terms, &enumeration, 0x8000);
    if (code) return self.Fail(code, place, "AvCmOpenCertEnum");
    {
        ProviderLock lock;
        code = self.m_session.f.EnumGet(enumeration, &cert, AVCMF_FIRST);
        if (code) self.Fail(code, place, "AvCmEnumGet");
    }
    if (code) {
        self.Close(enumeration);
        return -2;
    }
    return 0;
}

} // namespace

int CQNAvestCrypto::GetStringInfo(const char* certificate, const char* kind, char* out, int outSize) {
    m_lastError.Empty();
    if (int rc = Open(0)) return rc;
    AVCM_HANDLE enumeration = 0, cert = 0;
    if (int rc = FindCertificate(*this, certificate, enumeration, cert)) return rc;
    std::string value;
    SubjectText subject;
    int rc = ReadInfo(*this, cert, kind ? kind : "", value, false, subject);
    if (rc > 0 || rc < -10 || (rc < 0 && rc != -10)) {
        Fail(static_cast<uint32_t>(rc), "CQNAvestCrypto::GetStringInfo", "AvCmGetCertAttr");
        Close(cert);
        Close(enumeration);
        return -2;
    }
    CopyOut(out, outSize, value.c_str());
    Close(cert);
    Close(enumeration);
    return rc == -10 ? -10 : 1;
}

int CQNAvestCrypto::GetStringInfoByStruct(const char* certificate, void* items, int count) {
    m_lastError.Empty();
    if (int rc = Open(0)) return rc;
    AVCM_HANDLE enumeration = 0, cert = 0;
    if (int rc = FindCertificate(*this, certificate, enumeration, cert)) return rc;
    unsigned char* base = static_cast<unsigned char*>(items);
    int32_t step = count > 0 && base ? reinterpret_cast<sStringInfoItem*>(base)->size : 0;
    if (count > 0 && (!base || step < static_cast<int32_t>(sizeof(sStringInfoItem)))) {
        Close(cert);
        Close(enumeration);
        return Fail(AVCM_E_BAD_PARAM, "CQNAvestCrypto::GetStringInfo", "GetStringInfoByStruct");
    }
    SubjectText subject;
    for (int i = 0; i < count; ++i) {
        auto* item =
            reinterpret_cast<sStringInfoItem*>(base + static_cast<size_t>(i) * static_cast<size_t>(step));
        char kind[22] = {};
        std::memcpy(kind, item->kind, sizeof item->kind);
        std::string value;
        int rc = ReadInfo(*this, cert, kind, value, true, subject);
        if (rc != 0 && rc != -10) {
            Fail(static_cast<uint32_t>(rc), "CQNAvestCrypto::GetStringInfo", "AvCmGetCertAttr");
            Close(cert);
            Close(enumeration);
            return -2;
        }
        CopyOut(item->value, sizeof item->value, value.c_str());
    }
    Close(cert);
    Close(enumeration);
    return 1;
}

int CQNAvestCrypto::LoadKey(sKeyInfo* row) {
    const char* place = "CQNAvestCrypto::LoadKey";
    m_lastError.Empty();
    if (int rc = Open(0)) return rc;
    AVCM_HANDLE own = 0;
    uint32_t size = 4;
    uint32_t code = m_session.f.GetObjectInfo(m_session.m_session, AVCM_OBJ_OWN_CERT, &own, &size, 0);
    if (code) return Fail(code, place, "AvCmGetObjectInfo");
    // The validity from and to: the key card prints both.
    Date start, end;
    code = DateAttr(own, AVCM_NOT_BEFORE, start);
    if (!code) code = DateAttr(own, AVCM_NOT_AFTER, end);
    if (code) {
        Fail(code, place, "AvCmGetCertAttr");
        Close(own);
        return -2;
    }
    if (row) row->firstDate = start, row->validTo = end;
    Close(own);
    return 1;
}

int CQNAvestCrypto::GetCurrentPublicKey(void* out, int outCapacity, int* outLength) {
    const char* place = "CQNAvestCrypto::GetCurrentPublicKey";
    m_lastError.Empty();
    if (outLength) *outLength = 0;
    if (!out || outCapacity <= 0 || !outLength) return Fail(AVCM_E_BAD_PARAM, place, "GetCurrentPublicKey");
    if (int rc = Open(0)) return rc;
    AVCM_HANDLE own = 0;
    uint32_t size = 4;
    uint32_t code = m_session.f.GetObjectInfo(m_session.m_session, AVCM_OBJ_OWN_CERT, &own, &size, 0);
    if (code) return Fail(code, place, "AvCmGetObjectInfo");
    size = static_cast<uint32_t>(outCapacity);
    code = m_session.f.GetCertAttr(own, AVCM_PUB_KEY, nullptr, out, &size, 0);
    Close(own);
    if (code) return Fail(code, place, "AvCmGetCertAttr");
    *outLength = static_cast<int>(size);
    return 0;
}

// ------------------------------------------------------------------ lists

namespace {

bool StillValid(const Date& end) {
    Date now;
    return end >= now;
}

} // namespace

namespace {

// Walks an open enumeration: each certificate's row is read by the reader
// (a provider code), the certificate closed; the enumeration is closed at the
// end. Stops at the first failure with -2, the rows before it kept.
template <class Reader>
int EachCertificate(CQNAvestCrypto& self, AVCM_HANDLE enumeration, const char* place, Reader read) {
    for (bool first = true;; first = false) {
        AVCM_HANDLE cert = 0;
        uint32_t code;
        {
            ProviderLock lock;
            code = self.m_session.f.EnumGet(enumeration, &cert, first ? AVCMF_FIRST : AVCMF_NEXT);
            if (code && code != AVCM_E_NOT_FOUND) self.Fail(code, place, "AvCmEnumGet");
        }
        if (code == AVCM_E_NOT_FOUND) break;
        if (code) {
            self.Close(enumeration);
            return -2;
        }
        code = read(cert);
        self.Close(cert);
        if (code) {
            self.Fail(code, place, "AvCmGetCertAttr");
            self.Close(enumeration);
            return -2;
        }
    }
    self.Close(enumeration);
    return 0;
}

sKeyInfo Row(const std::string& clientId, const std::string& keyId, const Date& end) {
    sKeyInfo row;
    CopyOut(row.clientId, sizeof row.clientId, clientId.c_str());
    CopyOut(row.pubKeyId, sizeof row.pubKeyId, keyId.c_str());
    row.validTo = end;
    return row;
}

} // namespace

int CQNAvestCrypto::GetListCert(std::vector<sKeyInfo>& list) {
    const char* place = "CQNAvestCrypto::GetListKeys";
    if (int rc = Open(0)) return rc;
    static const uint32_t kKind = AVCM_KIND_PUBLIC;
    AVCM_HANDLE enumeration = 0;
    uint32_t code = 0;
    if (!list.empty()) {
        std::string client = list.front().clientId;
        list.clear();
        AvCmTerm terms[3];
        ClientTerms(client.c_str(), terms);
        code = m_session.f.OpenCertEnum(m_session.m_session, 3, terms, &enumeration, 0);
    } else {
        AvCmTerm terms[2] = {{AVCM_KIND, nullptr, &kKind}, {AVCM_USAGE, nullptr, AVCM_OID_USAGE_SIGN}};
        code = m_session.f.OpenCertEnum(m_session.m_session, 2, terms, &enumeration, 0);
    }
    if (code == AVCM_E_NOT_FOUND) return 0;
    if (code) return Fail(code, place, "AvCmOpenCertEnum");
    return EachCertificate(*this, enumeration, place, [&](AVCM_HANDLE cert) {
        std::string keyId, id;
        Date end;
        uint32_t c = TextAttr(cert, AVCM_PUB_KEY_ID, nullptr, keyId, 250);
        // Without the client extension the common name stands for the client.
        if (!c && TextAttr(cert, AVCM_EXTENSION, AVCM_OID_CLIENT_ID, id) != 0) {
            std::string subject;
            c = TextAttr(cert, AVCM_SUBJECT, nullptr, subject, 2048);
            id = CommonNameOf(subject, ",");
        }
        if (!c) c = DateAttr(cert, AVCM_NOT_AFTER, end);
        if (!c && StillValid(end)) list.push_back(Row(id, keyId, end));
        return c;
    });
}

int CQNAvestCrypto::GetListCertAllCurrKey(std::vector<sKeyInfo>& list) {
    const char* place = "CQNAvestCrypto::GetListKeys";
    if (int rc = Open(0)) return rc;
    char name[256], keyId[256];
    if (int rc = GetCurrentKeyName(name, sizeof name, keyId, sizeof keyId)) return rc;
    static const uint32_t kKind = AVCM_KIND_PUBLIC;
    AvCmTerm terms[2] = {{AVCM_KIND, nullptr, &kKind}, {AVCM_USAGE, nullptr, AVCM_OID_USAGE_SIGN}};
    AVCM_HANDLE enumeration = 0;
    uint32_t code = m_session.f.OpenCertEnum(m_session.m_session, 2, terms, &enumeration, 0x8000);
    if (code == AVCM_E_NOT_FOUND) return 0;
    if (code) return Fail(code, place, "AvCmOpenCertEnum");
    return EachCertificate(*this, enumeration, place, [&](AVCM_HANDLE cert) {
        std::string id, pub;
        Date end;
        uint32_t c = TextAttr(cert, AVCM_PUB_KEY_ID, nullptr, pub, 250);
        if (!c) c = TextAttr(cert, AVCM_EXTENSION, AVCM_OID_CLIENT_ID, id);
        if (!c) c = DateAttr(cert, AVCM_NOT_AFTER, end);
        if (!c) list.push_back(Row(id, pub, end));
        return c;
    });
}

int CQNAvestCrypto::CheckCertificate(const char* client) {
    const char* place = "CQNAvestCrypto::CheckCertificate";
    if (Open(1)) return -1;
    static const uint32_t kKind = AVCM_KIND_PUBLIC;
    const char* id = client ? client : "";
    AvCmTerm terms[3] = {{AVCM_KIND, nullptr, &kKind}, {AVCM_USAGE, nullptr, AVCM_OID_USAGE_SIGN}, {}};
    if (Kind() == ProviderKind::Avest2)
        terms[2] = {AVCM_SUBJECT_ATTR, AVCM_OID_COMMON_NAME, id};
    else
        terms[2] = {AVCM_EXTENSION, AVCM_OID_CLIENT_ID, id};
    AVCM_HANDLE enumeration = 0, cert = 0;
    uint32_t code = m_session.f.OpenCertEnum(m_session.m_session, 3, terms, &enumeration, 0);
    if (code == AVCM_E_NOT_FOUND) return 0;
    if (code) return Fail(code, place, "AvCmOpenCertEnum");
    {
        ProviderLock lock;
        code = m_session.f.EnumGet(enumeration, &cert, AVCMF_NEXT);
        if (code && code != AVCM_E_NOT_FOUND) Fail(code, place, "AvCmEnumGet");
    }
    if (code) {
        Close(enumeration);
        return code == AVCM_E_NOT_FOUND ? 0 : -2;
    }
    Date end;
    code = DateAttr(cert, AVCM_NOT_AFTER, end);
    Close(cert);
    Close(enumeration);
    if (code) return Fail(code, place, "AvCmGetCertAttr");
    return StillValid(end) ? 1 : -222;
}

int CQNAvestCrypto::GetCurrentKeyName(char* name, int nameSize, char* keyId, int keyIdSize) {
    const char* place = "CQNAvestCrypto::GetCurrentKeyName";
    m_lastError.Empty();
    if (int rc = Open(0)) return rc;
    AVCM_HANDLE own = 0;
    uint32_t size = 4;
    uint32_t code = m_session.f.GetObjectInfo(m_session.m_session, AVCM_OBJ_OWN_CERT, &own, &size, 0);
    if (code) return Fail(code, place, "AvCmGetObjectInfo");
    std::string id;
    code = ClientIdOf(own, id);
    if (code) {
        Fail(code, place, "AvCmGetCertAttr - получение идентификатора клиента в ОРТ");
        Close(own);
        return -2;
    }
    if (m_session.m_currentKeyId[0]) {
        CopyOut(keyId, keyIdSize, m_session.m_currentKeyId);
    } else if (keyId && keyIdSize > 0) {
        std::string pub;
        code = TextAttr(own, AVCM_PUB_KEY_ID, nullptr, pub, static_cast<uint32_t>(keyIdSize));
        if (code) {
            Fail(code, place, "AvCmGetCertAttr - получение AVCM_PUB_KEY_ID");
            Close(own);
            return -2;
        }
        CopyOut(keyId, keyIdSize, pub.c_str());
    }
    CopyOut(name, nameSize, id.c_str());
    Close(own);
    return 0;
}

int CQNAvestCrypto::GetCurrPubKeyID(char* keyId, int keyIdSize) {
    const char* place = "CQNAvestCrypto::GetCurrentKeyName";
    m_lastError.Empty();
    if (int rc = Open(0)) return rc;
    AVCM_HANDLE own = 0;
    uint32_t size = 4;
    uint32_t code = m_session.f.GetObjectInfo(m_session.m_session, AVCM_OBJ_OWN_CERT, &own, &size, 0);
    if (code) return Fail(code, place, "AvCmGetObjectInfo");
    if (m_session.m_currentKeyId[0]) {
        CopyOut(keyId, keyIdSize, m_session.m_currentKeyId);
    } else {
        std::string pub;
        code = TextAttr(own, AVCM_PUB_KEY_ID, nullptr, pub,
                        keyIdSize > 0 ? static_cast<uint32_t>(keyIdSize) : 250);
        if (code) {
            Fail(code, place, "AvCmGetCertAttr - получение AVCM_PUB_KEY_ID");
            Close(own);
            return -2;
        }
        CopyOut(keyId, keyIdSize, pub.c_str());
    }
    Close(own);
    return 0;
}

int CQNAvestCrypto::GetSubjectByPubKeyID(const char* keyId, char* subject, int* subjectSize) {
    const char* place = "CQNAvestCrypto::GetSubjectByPubKeyID";
    if (Open(1)) return -2;
    AvCmTerm term = {AVCM_PUB_KEY_ID, nullptr, keyId ? keyId : ""};
    AVCM_HANDLE enumeration = 0, cert = 0;
    uint32_t code = m_session.f.OpenCertEnum(m_session.m_session, 1, &term, &enumeration, 1);
    if (code) return Fail(code, place, "AvCmOpenCertEnum");
    {
        ProviderLock lock;
        code = m_session.f.EnumGet(enumeration, &cert, AVCMF_FIRST);
    }
    if (code) {
        Close(enumeration);
        return Fail(code, place, "AvCmEnumGet");
    }
    uint32_t size = subjectSize && *subjectSize > 0 ? static_cast<uint32_t>(*subjectSize) : 0;
    code = m_session.f.GetCertAttr(cert, AVCM_SUBJECT, nullptr, subject, &size, AVCMF_TEXT);
    Close(cert);
    Close(enumeration);
    if (code) return Fail(code, place, "AvCmGetCertAttr");
    if (subjectSize) *subjectSize = static_cast<int>(size);
    return 0;
}

int CQNAvestCrypto::CheckExistCertAttribut(const char* commonName, const char* kind, char* out, int outSize) {
    const char* place = "CQNAvestCrypto::CheckExistCertAttribut";
    if (!m_session.m_loggedIn || !m_session.f.OpenCertEnum) {
        // The session is used as it is; without one there is nothing to look in.
        return static_cast<int>(AVCM_E_NOT_INITIALISED);
    }
    static const uint32_t kKind = AVCM_KIND_RIGHTS;
    AvCmTerm terms[2] = {{AVCM_KIND, nullptr, &kKind},
                         {AVCM_SUBJECT_ATTR, AVCM_OID_COMMON_NAME, commonName ? commonName : ""}};
    AVCM_HANDLE enumeration = 0;
    uint32_t code = m_session.f.OpenCertEnum(m_session.m_session, 2, terms, &enumeration, 0x8000);
    if (code == AVCM_E_NOT_FOUND) return 0;
    if (code) {
        Fail(code, place, "AvCmOpenCertEnum");
        return static_cast<int>(code);
    }
    for (bool first = true;; first = false) {
        AVCM_HANDLE cert = 0;
        {
            ProviderLock lock;
            code = m_session.f.EnumGet(enumeration, &cert, first ? AVCMF_FIRST : AVCMF_NEXT);
            if (code && code != AVCM_E_NOT_FOUND) Fail(code, place, "AvCmEnumGet");
        }
        if (code) {
            Close(enumeration);
            return code == AVCM_E_NOT_FOUND ? 0 : static_cast<int>(code);
        }
        if (kind && std::strcmp(kind, "Right1_2") == 0) {
            std::string ignored;
            if (TextAttr(cert, AVCM_RIGHT, AVCM_OID_RIGHT_1, ignored, 255) != 0) {
                CopyOut(out, outSize, "0");
            } else if (TextAttr(cert, AVCM_RIGHT, AVCM_OID_RIGHT_2, ignored, 255) == 0) {
                CopyOut(out, outSize, "1");
                Close(cert);
                Close(enumeration);
                return 0;
            } else {
                CopyOut(out, outSize, "0");
            }
        }
        Close(cert);
    }
}
