#include "request.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <strings.h>

#include <cstring>
#include <ctime>
#include <memory>

#include "avcryptmail.h"
#include "ossl.h"
#include "store.h"
#include "storelayout.h"
#include "platform/win/afx.h"
#include "platform/win/codepage.h"
#include "platform/win/controls/controls.h"
#include "platform/win/mfc/dialog.h"
#include "platform/win/resources/resources.h"

// The handle table lives in provider.cpp; requests join it through these.
namespace avcm {
AVCM_HANDLE AddRequest(const std::string& der, const std::string& keyId);
bool RequestData(AVCM_HANDLE h, std::string& der, std::string& keyId);
bool SessionStore(AVCM_HANDLE session, Store& store);
} // namespace avcm

namespace avcm {

namespace {

void* g_owner = nullptr;

enum : UINT {
    kNewKeyDialog = 30501,
    kCommonName = 1001,
    kClientId = 1002,
    kOrganisation = 1003,
    kPassword = 1004,
    kConfirm = 1005,
    kRight1 = 1006,
    kRight2 = 1007,
};

const orn::res::Table& Table() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::DialogTemplate d;
        d.id = kNewKeyDialog;
        d.caption = "AvCryptMail: новый ключ";
        d.style = DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
        d.cx = 240;
        d.cy = 150;
        const DWORD edit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
        d.items = {
            {0xFFFF, "Static", "Владелец ключа:", WS_VISIBLE, 6, 8, 80, 8},
            {kCommonName, "Edit", "", edit, 90, 6, 144, 12},
            {0xFFFF, "Static", "Идентификатор клиента:", WS_VISIBLE, 6, 24, 80, 8},
            {kClientId, "Edit", "", edit, 90, 22, 144, 12},
            {0xFFFF, "Static", "Организация:", WS_VISIBLE, 6, 40, 80, 8},
            {kOrganisation, "Edit", "", edit, 90, 38, 144, 12},
            {0xFFFF, "Static", "Пароль ключа:", WS_VISIBLE, 6, 56, 80, 8},
            {kPassword, "Edit", "", edit | ES_PASSWORD, 90, 54, 144, 12},
            {0xFFFF, "Static", "Подтверждение:", WS_VISIBLE, 6, 72, 80, 8},
            {kConfirm, "Edit", "", edit | ES_PASSWORD, 90, 70, 144, 12},
            {kRight1, "Button", "Право первой подписи", WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 6, 90, 110,
             12},
            {kRight2, "Button", "Право второй подписи", WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP, 120, 90,
             110, 12},
            {IDOK, "Button", "OK", WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 128, 128, 50, 14},
            {IDCANCEL, "Button", "Отмена", WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP, 184, 128, 50, 14},
        };
        t.dialogs.push_back(d);
        return t;
    }();
    return table;
}
const orn::res::Registrar g_registrar(Table(), orn::res::Kind::Regular);

class NewKeyDialog : public CDialog {
public:
    NewKeyDialog(RequestForm& form, CWnd* parent) : CDialog(kNewKeyDialog, parent), m_form(form) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDlgItemText(kCommonName, m_form.commonName.c_str());
        SetDlgItemText(kClientId, m_form.clientId.c_str());
        SetDlgItemText(kOrganisation, m_form.organisation.c_str());
        CheckDlgButton(kRight1, m_form.right1 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kRight2, m_form.right2 ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }

protected:
    void OnOK() override {
        CString cn, client, org, password, confirm;
        GetDlgItemText(kCommonName, cn);
        GetDlgItemText(kClientId, client);
        GetDlgItemText(kOrganisation, org);
        GetDlgItemText(kPassword, password);
        GetDlgItemText(kConfirm, confirm);
        const char* problem = nullptr;
        int focus = 0;
        if (cn.Trim().IsEmpty())
            problem = "Укажите владельца ключа.", focus = kCommonName;
        else if (password.GetLength() < 6)
            problem = "Пароль ключа должен быть не короче 6 символов.", focus = kPassword;
        else if (password != confirm)
            problem = "Пароль и подтверждение не совпадают.", focus = kConfirm;
        if (problem) {
            MessageBox(problem, "AvCryptMail", MB_OK | MB_ICONWARNING);
            if (CWnd* w = GetDlgItem(focus)) GotoDlgCtrl(w);
            return;
        }
        m_form.commonName = cn.GetString();
        m_form.clientId = client.Trim().GetString();
        m_form.organisation = org.Trim().GetString();
        m_form.password = password.GetString();
        m_form.right1 = IsDlgButtonChecked(kRight1) == BST_CHECKED;
        m_form.right2 = IsDlgButtonChecked(kRight2) == BST_CHECKED;
        CDialog::OnOK();
    }

private:
    RequestForm& m_form;
};

std::string Trim(std::string s) {
    size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool AddEntry(X509_NAME* name, const char* oid, const std::string& value) {
    if (value.empty()) return true;
    std::unique_ptr<ASN1_OBJECT, OsslFree> obj(OBJ_txt2obj(oid, 1));
    std::string utf8 = Cp1251ToUtf8(value);
    return obj &&
           X509_NAME_add_entry_by_OBJ(name, obj.get(), MBSTRING_UTF8,
                                      reinterpret_cast<const unsigned char*>(utf8.c_str()), -1, -1, 0) == 1;
}

X509_EXTENSION* ClientIdExtension(const std::string& clientId) {
    std::string utf8 = Cp1251ToUtf8(clientId);
    ASN1_UTF8STRING* s = ASN1_UTF8STRING_new();
    ASN1_STRING_set(s, utf8.data(), static_cast<int>(utf8.size()));
    unsigned char* der = nullptr;
    int n = i2d_ASN1_UTF8STRING(s, &der);
    ASN1_UTF8STRING_free(s);
    ASN1_OCTET_STRING* oct = ASN1_OCTET_STRING_new();
    ASN1_OCTET_STRING_set(oct, der, n);
    OPENSSL_free(der);
    std::unique_ptr<ASN1_OBJECT, OsslFree> obj(OBJ_txt2obj(AVCM_OID_CLIENT_ID, 1));
    X509_EXTENSION* ext = X509_EXTENSION_create_by_OBJ(nullptr, obj.get(), 0, oct);
    ASN1_OCTET_STRING_free(oct);
    return ext;
}

// Makes the key pair, stores the key under its password and answers the request (DER).
AVCM_RESULT MakeRequest(const Store& store, const RequestForm& form, std::string& der, std::string& keyId) {
    PkeyPtr key(EVP_EC_gen("P-256"));
    ReqPtr req(X509_REQ_new());
    if (!key || !req) return AVCM_E_INTERNAL;
    X509_REQ_set_version(req.get(), 0);
    X509_NAME* name = X509_REQ_get_subject_name(req.get());
    bool ok = AddEntry(name, "2.5.4.3", form.commonName) && AddEntry(name, "2.5.4.10", form.organisation) &&
              AddEntry(name, "2.5.4.12", form.position);
    ok = ok && X509_REQ_set_pubkey(req.get(), key.get()) == 1;

    std::unique_ptr<STACK_OF(X509_EXTENSION), OsslFree> exts(sk_X509_EXTENSION_new_null());
    EXTENDED_KEY_USAGE* eku = sk_ASN1_OBJECT_new_null();
    for (const char* oid :
         {AVCM_OID_USAGE_SIGN, form.encryption ? AVCM_OID_USAGE_ENCRYPT : nullptr,
          form.right1 ? AVCM_OID_RIGHT_1 : nullptr, form.right2 ? AVCM_OID_RIGHT_2 : nullptr})
        if (oid) sk_ASN1_OBJECT_push(eku, OBJ_txt2obj(oid, 1));
    sk_X509_EXTENSION_push(exts.get(), X509V3_EXT_i2d(NID_ext_key_usage, 0, eku));
    EXTENDED_KEY_USAGE_free(eku);
    if (!form.clientId.empty()) sk_X509_EXTENSION_push(exts.get(), ClientIdExtension(form.clientId));
    // The period the key may be used in, read back by the request-date reader.
    PKEY_USAGE_PERIOD* period = PKEY_USAGE_PERIOD_new();
    time_t now = time(nullptr);
    period->notBefore = ASN1_GENERALIZEDTIME_set(nullptr, now);
    // Two years by the calendar (a leap day's key ends on the 1st of March).
    struct tm until {};
    gmtime_r(&now, &until);
    until.tm_year += 2;
    period->notAfter = ASN1_GENERALIZEDTIME_set(nullptr, timegm(&until));
    sk_X509_EXTENSION_push(exts.get(), X509V3_EXT_i2d(NID_private_key_usage_period, 0, period));
    PKEY_USAGE_PERIOD_free(period);
    ok = ok && X509_REQ_add_extensions(req.get(), exts.get()) == 1;
    ok = ok && X509_REQ_sign(req.get(), key.get(), EVP_sha256()) > 0;
    ERR_clear_error();
    if (!ok) return AVCM_E_INTERNAL;
    if (!store.saveKey(key.get(), form.password)) return AVCM_E_FILE;
    unsigned char* bytes = nullptr;
    int n = i2d_X509_REQ(req.get(), &bytes);
    if (n <= 0) return AVCM_E_INTERNAL;
    der.assign(reinterpret_cast<char*>(bytes), static_cast<size_t>(n));
    OPENSSL_free(bytes);
    keyId = KeyIdOf(key.get());
    if (!WriteFileAtomic(store.folder(layout::kRequests) + "/" + keyId + layout::kRequestExtension, der))
        return AVCM_E_FILE;
    return 0;
}

} // namespace

void SetRequestOwner(void* window) {
    g_owner = window;
}

RequestForm ParseRequestName(const std::string& name) {
    RequestForm form;
    std::string part;
    bool quoted = false;
    auto take = [&form](std::string item) {
        size_t eq = item.find('=');
        if (eq == std::string::npos) return;
        std::string label = Trim(item.substr(0, eq)), value = Trim(item.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            std::string inner;
            for (size_t i = 1; i + 1 < value.size(); ++i) {
                inner += value[i];
                if (value[i] == '"' && value[i + 1] == '"') ++i;
            }
            value = inner;
        }
        const char* l = label.c_str();
        if (!strcasecmp(l, "CN"))
            form.commonName = value;
        else if (!strcasecmp(l, "O"))
            form.organisation = value;
        else if (!strcasecmp(l, "OID.2.5.4.12") || !strcasecmp(l, "T"))
            form.position = value;
        else if (!strcasecmp(l, "CLIENT") || !strcasecmp(l, "OID." AVCM_OID_CLIENT_ID))
            form.clientId = value;
        else if (!strcasecmp(l, "RIGHTS")) {
            form.right1 = value.find('1') != std::string::npos;
            form.right2 = value.find('2') != std::string::npos;
        } else if (!strcasecmp(l, "USAGE"))
            form.encryption = value.find('3') != std::string::npos;
    };
    for (char c : name) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            take(part);
            part.clear();
        } else {
            part += c;
        }
    }
    take(part);
    return form;
}

} // namespace avcm

using namespace avcm;

extern "C" {

AVCM_RESULT AvCmGenerateRequest(AVCM_HANDLE session, uint32_t count, const AvCmParam* params,
                                AVCM_HANDLE* request, uint32_t flags) {
    try {
        Store store;
        if (!SessionStore(session, store)) return AVCM_E_BAD_HANDLE;
        if (!request || (count && !params)) return AVCM_E_BAD_PARAM;
        std::string name, password;
        for (uint32_t i = 0; i < count; ++i) {
            if (params[i].attr == AVCM_REQUEST_NAME && params[i].value)
                name = static_cast<const char*>(params[i].value);
            if (params[i].attr == AVCM_PASSWORD && params[i].value)
                password = static_cast<const char*>(params[i].value);
        }
        RequestForm form = ParseRequestName(name);
        if (password.empty()) {
            // The user completes the request and gives the new key's password.
            HINSTANCE previous = AfxGetResourceHandle();
            AfxSetResourceHandle(orn::res::ModuleOfTable(&Table()));
            NewKeyDialog dialog(form, g_owner ? CWnd::FromHandle(static_cast<HWND>(g_owner)) : nullptr);
            INT_PTR answer = dialog.DoModal();
            AfxSetResourceHandle(previous);
            if (answer != IDOK) return AVCM_E_CANCELLED;
        } else {
            form.password = password;
        }
        if (form.commonName.empty()) return AVCM_E_BAD_PARAM;
        std::string der, keyId;
        AVCM_RESULT rc = MakeRequest(store, form, der, keyId);
        OPENSSL_cleanse(form.password.data(), form.password.size());
        OPENSSL_cleanse(password.data(), password.size());
        if (rc) return rc;
        *request = AddRequest(der, keyId);
        return 0;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

AVCM_RESULT AvCmGetRequestAttr(AVCM_HANDLE request, uint32_t attr, void* out, uint32_t* size,
                               uint32_t flags) {
    std::string der, keyId;
    if (!RequestData(request, der, keyId)) return AVCM_E_BAD_HANDLE;
    if (!size) return AVCM_E_BAD_PARAM;
    if (attr == AVCM_PUB_KEY_ID) {
        if (!out || *size < keyId.size() + 1) {
            *size = static_cast<uint32_t>(keyId.size() + 1);
            return AVCM_E_BUFFER_TOO_SMALL;
        }
        std::memcpy(out, keyId.c_str(), keyId.size() + 1);
        *size = static_cast<uint32_t>(keyId.size());
        return 0;
    }
    if (attr != AVCM_REQUEST_DATA) return AVCM_E_BAD_PARAM;
    if (flags & AVCMF_ALLOC) {
        if (!out) return AVCM_E_BAD_PARAM;
        void* mem = std::malloc(der.size());
        if (!mem) return AVCM_E_NO_MEMORY;
        std::memcpy(mem, der.data(), der.size());
        *static_cast<void**>(out) = mem;
        *size = static_cast<uint32_t>(der.size());
        return 0;
    }
    if (!out || *size < der.size()) {
        *size = static_cast<uint32_t>(der.size());
        return AVCM_E_BUFFER_TOO_SMALL;
    }
    std::memcpy(out, der.data(), der.size());
    *size = static_cast<uint32_t>(der.size());
    return 0;
}

AVCM_RESULT AvCmFindRequest(AVCM_HANDLE session, uint32_t count, const AvCmParam* params,
                            AVCM_HANDLE* request, uint32_t flags) {
    Store store;
    if (!SessionStore(session, store)) return AVCM_E_BAD_HANDLE;
    if (!request || (count && !params)) return AVCM_E_BAD_PARAM;
    std::string keyId;
    for (uint32_t i = 0; i < count; ++i)
        if (params[i].attr == AVCM_PUB_KEY_ID && params[i].value)
            keyId = static_cast<const char*>(params[i].value);
    if (keyId.empty() || keyId.find_first_of("/\\.") != std::string::npos) return AVCM_E_NOT_FOUND;
    std::string der = ReadFile(store.folder(layout::kRequests) + "/" + keyId + layout::kRequestExtension);
    if (der.empty()) return AVCM_E_NOT_FOUND;
    *request = AddRequest(der, keyId);
    return 0;
}

AVCM_RESULT AvCmImport(AVCM_HANDLE session, uint32_t type, const void* data, uint32_t length,
                       uint32_t outCount, AvCmParam* outList, uint32_t flags) {
    try {
        Store store;
        if (!SessionStore(session, store)) return AVCM_E_BAD_HANDLE;
        if (type != AVCM_IMPORT_REQUEST || !data) return AVCM_E_BAD_PARAM;
        std::string bytes(static_cast<const char*>(data), length);
        // DER, or the PEM form of the same request.
        const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
        ReqPtr req(d2i_X509_REQ(nullptr, &p, static_cast<long>(bytes.size())));
        if (!req) {
            BioPtr bio(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
            req.reset(PEM_read_bio_X509_REQ(bio.get(), nullptr, nullptr, nullptr));
        }
        ERR_clear_error();
        if (!req) return AVCM_E_BAD_MESSAGE;
        EVP_PKEY* pub = X509_REQ_get0_pubkey(req.get());
        if (!pub || X509_REQ_verify(req.get(), pub) != 1) {
            ERR_clear_error();
            return AVCM_E_BAD_SIGNATURE;
        }
        unsigned char* der = nullptr;
        int n = i2d_X509_REQ(req.get(), &der);
        std::string encoded(reinterpret_cast<char*>(der), static_cast<size_t>(n));
        OPENSSL_free(der);
        std::string keyId = KeyIdOf(pub);
        if (!WriteFileAtomic(store.folder(layout::kRequests) + "/" + keyId + layout::kRequestExtension,
                             encoded))
            return AVCM_E_FILE;
        AVCM_HANDLE h = AddRequest(encoded, keyId);
        for (uint32_t i = 0; outList && i < outCount; ++i)
            if (outList[i].attr == AVCM_OUT_REQUEST && outList[i].value) {
                *static_cast<AVCM_HANDLE*>(const_cast<void*>(outList[i].value)) = h;
                h = 0;
            }
        if (h) AvCmCloseHandle(h, 0);
        return 0;
    } catch (...) {
        return AVCM_E_INTERNAL;
    }
}

} // extern "C"
