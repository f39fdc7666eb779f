// AvCryptMail: the crypto provider's C interface, as the crypto service loads it
// by name ("AvCryptMail.dll") and resolves its functions one by one. This is our
// own provider over OpenSSL 3:
//   - the key medium is a folder of private keys, one file per key, each EC
//     P-256 key PKCS#8-encrypted under its password ("<key id>.p8");
//   - the store is a folder holding the authority's certificates, its
//     revocation lists, the end-entity certificates and the certificate
//     requests (layout in storelayout.h);
//   - messages are CMS: signed data (detached or carrying the content, the
//     signer's certificate included or not) and enveloped data for named
//     recipients.
// A session logged in with its key's password can sign and decrypt; a session
// without authorisation serves the certificate and request operations only.
// Every function answers 0 or one of the AVCM_E_ codes below.
#pragma once
#include <cstdint>

typedef uint32_t AVCM_RESULT;
typedef uint32_t AVCM_HANDLE;

// One attribute of a log-in, request or import list.
struct AvCmParam {
    uint32_t attr;
    const void* value;
};
// One term of a certificate search: attribute, OID text or null, value.
struct AvCmTerm {
    uint32_t attr;
    const char* oid;
    const void* value;
};
// A date as the provider gives it (local time).
struct AvCmSystemTime {
    uint16_t wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

// Results.
#define AVCM_E_NO_MEMORY 0xE82A0101u
#define AVCM_E_BUFFER_TOO_SMALL 0xE82A010Cu
#define AVCM_E_BAD_FLAGS 0xE82A0121u
#define AVCM_E_INTERNAL 0xE82A0124u
#define AVCM_E_NOT_FOUND 0xE82A0125u
#define AVCM_E_BAD_PARAM 0xE82A0129u
#define AVCM_E_BAD_PASSWORD 0xE82A0130u
#define AVCM_E_NO_KEY 0xE82A0131u
#define AVCM_E_BAD_HANDLE 0xE82A0132u
#define AVCM_E_NOT_INITIALISED 0xE82A0133u
#define AVCM_E_FILE 0xE82A0134u
#define AVCM_E_CANCELLED 0xE82A0137u
#define AVCM_E_BAD_MESSAGE 0xE82A0140u
#define AVCM_E_BAD_SIGNATURE 0xE82A0141u
#define AVCM_E_UNKNOWN_CODE 0xE82A0143u
#define AVCM_E_UNTRUSTED 0xE82A0144u
#define AVCM_E_EXPIRED 0xE82A0145u
#define AVCM_E_REVOKED 0xE82A0146u
#define AVCM_E_NOT_RECIPIENT 0xE82A0147u
#define AVCM_E_NO_ATTRIBUTE 0xE82A0148u
#define AVCM_E_NOT_YET_VALID 0xE82A0149u
#define AVCM_E_KEY_LOCKED 0xE82A014Bu
#define AVCM_E_DENIED 0xE82A0151u

// AvCmInit.
#define AVCMF_STARTUP 1u
#define AVCMF_SHUTDOWN 2u
// AvCmLogin: 4 opens a session without authorisation (no private key).
#define AVCMF_NO_AUTH 4u
// Output the provider allocates (malloc; the caller frees it with free()).
#define AVCMF_ALLOC 0x1000000u
// AvCmOpenMsg: a new message over the content / an encoded message to read.
#define AVCMF_NEW_MSG 0x100u
#define AVCMF_DECODE_MSG 0x200u
// AvCmSign: a detached signature; the signer's certificate in the message.
#define AVCMF_DETACHED 0x2000u
#define AVCMF_ADD_CERT 0x100000u
// AvCmMsgSign, AvCmMsgAddCert: a message of certificates only, no signer.
#define AVCMF_CERTS_ONLY 0x80000u
// AvCmEnumGet.
#define AVCMF_FIRST 0x80u
#define AVCMF_NEXT 0x40u
// AvCmOpenCertEnum: 1 also looks at the requests (a refused one answers AVCM_E_DENIED).
#define AVCMF_REQUEST_STATE 1u
// Attribute values as text.
#define AVCMF_TEXT 0x800000u

// Attributes and parameters.
#define AVCM_NOT_BEFORE 0x1Au
#define AVCM_NOT_AFTER 0x1Bu
#define AVCM_KIND 0x25u
#define AVCM_STATUS 0x2Cu
#define AVCM_REQUEST_DATA 0x2Du
#define AVCM_REQUEST_NAME 0x2Fu
#define AVCM_PUB_KEY_ID 0x100Fu
// The certificate's public key itself: the bytes of its subjectPublicKey.
#define AVCM_PUB_KEY 0x1010u
#define AVCM_SUBJECT 0x101Cu
#define AVCM_SUBJECT_ATTR 0x101Du
#define AVCM_EXTENSION 0x1024u
#define AVCM_USAGE 0x1027u
#define AVCM_RIGHT 0x1028u
#define AVCM_PASSWORD 0x1030u
// AvCmGetObjectInfo: the certificate of the session's key.
#define AVCM_OBJ_OWN_CERT 8u
// AvCmGetMsgParam: the message type and the number of signatures.
#define AVCM_MSG_TYPE 10u
#define AVCM_MSG_SIGN_COUNT 0x107u
#define AVCM_MSGTYPE_DATA 0x101u
#define AVCM_MSGTYPE_ENVELOPED 0x103u
#define AVCM_MSGTYPE_SIGNED 0x105u
// AvCmImport: a certificate request; the output list entry for its handle.
#define AVCM_IMPORT_REQUEST 4u
#define AVCM_OUT_REQUEST 2u
// Certificate kinds (the kind term): certificates carrying signature rights, public key certificates.
#define AVCM_KIND_RIGHTS 1u
#define AVCM_KIND_PUBLIC 2u

// The OIDs of this system: client identifier extension, usages, rights.
#define AVCM_OID_CLIENT_ID "1.3.6.1.4.1.12656.101.2.1"
#define AVCM_OID_USAGE_SIGN "1.3.6.1.4.1.12656.101.1.2"
#define AVCM_OID_USAGE_ENCRYPT "1.3.6.1.4.1.12656.101.1.3"
#define AVCM_OID_RIGHT_1 "1.3.6.1.4.1.12656.101.1.1.1"
#define AVCM_OID_RIGHT_2 "1.3.6.1.4.1.12656.101.1.1.2"
#define AVCM_OID_COMMON_NAME "2.5.4.3"

#define AVCM_API __attribute__((visibility("default")))

extern "C" {
AVCM_API AVCM_RESULT AvCmInit(uint32_t flags);
AVCM_API AVCM_RESULT AvCmLogin(uint32_t count, const AvCmParam* params, AVCM_HANDLE* session, uint32_t flags);
AVCM_API AVCM_RESULT AvCmLogout(AVCM_HANDLE session, uint32_t flags);
AVCM_API AVCM_RESULT AvCmSetActiveWindow(void* window, uint32_t flags);
AVCM_API AVCM_RESULT AvCmGetObjectInfo(AVCM_HANDLE session, uint32_t what, void* out, uint32_t* size,
                                       uint32_t flags);
AVCM_API AVCM_RESULT AvCmGetErrorInfo(AVCM_HANDLE session, AVCM_RESULT code, uint32_t kind, char* buffer,
                                      uint32_t* size, uint32_t flags);
AVCM_API AVCM_RESULT AvCmCloseHandle(AVCM_HANDLE handle, uint32_t flags);

AVCM_API AVCM_RESULT AvCmOpenCertEnum(AVCM_HANDLE session, uint32_t count, const AvCmTerm* terms,
                                      AVCM_HANDLE* enumeration, uint32_t flags);
AVCM_API AVCM_RESULT AvCmEnumAddCerts(AVCM_HANDLE enumeration, uint32_t count, const AvCmTerm* terms,
                                      uint32_t flags);
AVCM_API AVCM_RESULT AvCmEnumGet(AVCM_HANDLE enumeration, AVCM_HANDLE* certificate, uint32_t flags);
// Text values come zero-terminated in code page 1251; *size is the capacity on
// entry and the length (without the zero) on return.
AVCM_API AVCM_RESULT AvCmGetCertAttr(AVCM_HANDLE certificate, uint32_t attr, const char* oid, void* buffer,
                                     uint32_t* size, uint32_t flags);

AVCM_API AVCM_RESULT AvCmOpenMsg(AVCM_HANDLE session, const void* data, uint32_t length, AVCM_HANDLE* message,
                                 uint32_t flags);
AVCM_API AVCM_RESULT AvCmGetMsgParam(AVCM_HANDLE message, uint32_t param, void* out, uint32_t* size,
                                     uint32_t flags);
AVCM_API AVCM_RESULT AvCmSetMsgContent(AVCM_HANDLE message, const void* content, uint32_t length,
                                       uint32_t flags);
AVCM_API AVCM_RESULT AvCmGetMsgContent(AVCM_HANDLE message, void* out, uint32_t* length, uint32_t flags);
AVCM_API AVCM_RESULT AvCmGetMsgSign(AVCM_HANDLE message, uint32_t index, AVCM_HANDLE* signature,
                                    uint32_t flags);
AVCM_API AVCM_RESULT AvCmFindCertBySign(AVCM_HANDLE signature, AVCM_HANDLE* certificate, uint32_t flags);
AVCM_API AVCM_RESULT AvCmMsgVerifySign(AVCM_HANDLE message, AVCM_HANDLE certificate, uint32_t flags);
AVCM_API AVCM_RESULT AvCmMsgEncrypt(AVCM_HANDLE message, uint32_t count, const AVCM_HANDLE* certificates,
                                    uint32_t flags);
AVCM_API AVCM_RESULT AvCmMsgAddCert(AVCM_HANDLE message, uint32_t count, const AVCM_HANDLE* certificates,
                                    uint32_t flags);
AVCM_API AVCM_RESULT AvCmMsgSign(AVCM_HANDLE message, uint32_t flags);
AVCM_API AVCM_RESULT AvCmMsgImportCerts(AVCM_HANDLE message, uint32_t flags);
// With AVCMF_ALLOC, out is a void** that receives a buffer the caller frees;
// otherwise out (null to learn the length) has *length bytes.
AVCM_API AVCM_RESULT AvCmGetMsg(AVCM_HANDLE message, void* out, uint32_t* length, uint32_t flags);

AVCM_API AVCM_RESULT AvCmSign(AVCM_HANDLE session, const void* data, uint32_t length, void* out,
                              uint32_t* outLength, uint32_t flags);
AVCM_API AVCM_RESULT AvCmEncrypt(AVCM_HANDLE session, const void* data, uint32_t length, uint32_t count,
                                 const AVCM_HANDLE* certificates, void* out, uint32_t* outLength,
                                 uint32_t flags);
AVCM_API AVCM_RESULT AvCmDecrypt(AVCM_HANDLE session, const void* data, uint32_t length, void* out,
                                 uint32_t* outLength, uint32_t flags);

AVCM_API AVCM_RESULT AvCmGenerateRequest(AVCM_HANDLE session, uint32_t count, const AvCmParam* params,
                                         AVCM_HANDLE* request, uint32_t flags);
AVCM_API AVCM_RESULT AvCmGetRequestAttr(AVCM_HANDLE request, uint32_t attr, void* out, uint32_t* size,
                                        uint32_t flags);
AVCM_API AVCM_RESULT AvCmFindRequest(AVCM_HANDLE session, uint32_t count, const AvCmParam* params,
                                     AVCM_HANDLE* request, uint32_t flags);
AVCM_API AVCM_RESULT AvCmImport(AVCM_HANDLE session, uint32_t type, const void* data, uint32_t length,
                                uint32_t outCount, AvCmParam* outList, uint32_t flags);
}
