// The working object: what all operations share, encryption and decryption.
#include "qnavest.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include <openssl/crypto.h>

#include "core/carbonel/date.h"
#include "core/tevrand/stdlog.h"
#include "envelope.h"
#include "platform/marvosql/marvosql.h"
#include "vespiran.h"
#include "platform/win/afx.h"

namespace {

// Turns plain bytes into provider messages and back, and holds helpers that the request operations
// use too. An operation calls Open first, works through the function table in m_session.f, reports
// failed provider calls with Fail and gives handles back with Close. Both encrypting paths append
// the ten bytes of m_trailer to the text, and both decrypting paths demand and strip them. Coding
// and DeCoding put a header with identifiers and lengths before the message; the CurrKey pair
// exchanges the bare message. The mutex is shared by the whole process, while the session, last
// error and text buffer belong to one object.
std::recursive_mutex& ProviderMutex() {
    // Built on first use, which the language makes thread-safe. Being recursive, it lets a thread
    // that already holds it lock again without blocking on itself.
    static std::recursive_mutex m;
    return m;
}

// Kept as a signed int so that comparisons with the callers' int lengths stay signed; against an
// unsigned size a negative length would turn into a huge one and pass.
constexpr int kHeader = static_cast<int>(vespiran::kEnvelopeHeaderSize);
constexpr const unsigned char* kTrailer = vespiran::kTrailer;

// Stores the value low byte first whatever the machine's own order: 300 (0x12C) becomes 2C 01 00
// 00. GetInt reads the same order, so the two must change together.
void PutInt(unsigned char* at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint32_t GetInt(const unsigned char* at) {
    // The top byte is widened to unsigned before the shift, because a value of 0x80 or more
    // shifted by 24 would not fit a signed int.
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<uint32_t>(at[3]) << 24);
}

} // namespace

// Blocks until the mutex is free. The lock lasts as long as the object, so callers open a small
// scope around the provider call.
ProviderLock::ProviderLock() {
    ProviderMutex().lock();
}

ProviderLock::~ProviderLock() {
    ProviderMutex().unlock();
}

// Runs on early returns and exceptions alike. The memory is released with std::free, so data must
// come from a matching allocation, and length must still be the allocated length because it sets
// how much is wiped.
ProviderBuffer::~ProviderBuffer() {
    if (data) {
        std::memset(data, 0, length);
        std::free(data);
    }
}

void CopyOut(char* to, int size, const char* from) {
    if (!to || size <= 0) return;
    // The search for the terminator stops at size - 1, so a source without one is not read further
    // than that. With size 5, "ABCDEFG" gives "ABCD" and a zero; a null source gives an empty
    // text.
    const size_t length = from ? strnlen(from, static_cast<size_t>(size) - 1) : 0;
    if (length) std::memmove(to, from, length);
    to[length] = '\0';
}

// For "CN=Alpha, O=Beta" the name starts at 3 and the separator is found at 8, so five characters
// come back. Without a separator the rest of the subject is returned.
std::string CommonNameOf(const std::string& subject, const char* end) {
    size_t at = subject.find("CN=");
    if (at == std::string::npos) return std::string();
    at += 3;
    size_t stop = subject.find(end, at);
    return subject.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
}

CQNAvestCrypto::CQNAvestCrypto() {
    std::memcpy(m_trailer, kTrailer, vespiran::kTrailerSize);
}

CQNAvestCrypto::~CQNAvestCrypto() {
    // OPENSSL_cleanse is used because a plain memset just before the memory is released may be
    // optimised away. It runs before the string member itself is destroyed, while the storage is
    // still there.
    OPENSSL_cleanse(m_heldPassword.data(), m_heldPassword.size());
}

// The comparison is exact, including case. Other is a working answer and not an error: ClientIdOf
// then yields an empty identifier and ClientTerms searches by common name.
ProviderKind CQNAvestCrypto::Kind() const {
    if (std::strcmp(m_session.m_ca, "Avest") == 0) return ProviderKind::Avest;
    if (std::strcmp(m_session.m_ca, "Avest 2.0") == 0) return ProviderKind::Avest2;
    if (std::strcmp(m_session.m_ca, "MS") == 0) return ProviderKind::MS;
    return ProviderKind::Other;
}

int CQNAvestCrypto::Open(int mode) {
    // The held key decides for both arguments: without a key identifier the password is not passed
    // either, and with one an empty password goes as an empty string, not as null.
    const bool held = !m_heldKeyId.empty();
    return m_session.InitLocked(mode, m_lastError, held ? m_heldKeyId.c_str() : nullptr,
                                held ? m_heldPassword.c_str() : nullptr);
}

int CQNAvestCrypto::Fail(uint32_t code, const char* place, const char* function, const char* extra) {
    m_session.LogProviderError(code, place, function, extra, m_lastError);
    // The answer is the same for any code, so a caller can write "return Fail(...)". Where another
    // result is wanted, the call serves for the log alone and its value is dropped.
    return -2;
}

// Zeroing the caller's handle makes a second call do nothing. Cleanup code can therefore close
// handles that were never opened or were already closed on the normal path.
void CQNAvestCrypto::Close(AVCM_HANDLE& handle) {
    if (handle && m_session.f.CloseHandle) m_session.f.CloseHandle(handle, 0);
    handle = 0;
}

uint32_t CQNAvestCrypto::TextAttr(AVCM_HANDLE cert, uint32_t attr, const char* oid, std::string& out,
                                  uint32_t size) {
    // One buffer for every call: a subject asks for room of 10,000
    // characters, which would be zeroed each time. The text ends at its
    // terminator, within the room asked for and the length given back.
    std::vector<char>& buffer = m_attrText;
    // The buffer only grows, and has one byte more than the provider is told about, so the
    // terminator written at index size always fits.
    if (buffer.size() < size + 1) buffer.resize(size + 1);
    // Clears what an earlier call left, so that its text is not taken for this one's if the
    // provider writes nothing.
    buffer[0] = '\0';
    buffer[size] = '\0';
    uint32_t length = size;
    uint32_t code = m_session.f.GetCertAttr(cert, attr, oid, buffer.data(), &length, AVCMF_TEXT);
    // The smaller of the two lengths wins: if "ABC123" comes back with length 7, counting its
    // zero, six characters are kept. On failure out is left as it was.
    if (code == 0) out.assign(buffer.data(), std::min<size_t>(length, strnlen(buffer.data(), size)));
    return code;
}

uint32_t CQNAvestCrypto::DateAttr(AVCM_HANDLE cert, uint32_t attr, Date& out) {
    AvCmSystemTime st{};
    uint32_t size = sizeof st;
    uint32_t code = m_session.f.GetCertAttr(cert, attr, nullptr, &st, &size, 0);
    if (code) return code;
    // Date may reject the values by throwing; the exception becomes an error code, so callers have
    // one kind of failure to test. If a later setter throws, out may already hold the new day.
    try {
        out.Reset(static_cast<unsigned char>(st.wDay), static_cast<unsigned char>(st.wMonth), st.wYear, 0, 0,
                  0);
        out.SetHour(st.wHour);
        out.SetMinute(st.wMinute);
        out.SetSecond(st.wSecond);
    } catch (...) {
        return AVCM_E_BAD_PARAM;
    }
    return 0;
}

uint32_t CQNAvestCrypto::ClientIdOf(AVCM_HANDLE cert, std::string& out) {
    // Cleared first because TextAttr leaves out alone on failure; otherwise the identifier of a
    // previous certificate could remain.
    out.clear();
    switch (Kind()) {
    case ProviderKind::Avest:
        return TextAttr(cert, AVCM_EXTENSION, AVCM_OID_CLIENT_ID, out);
    case ProviderKind::Avest2:
    case ProviderKind::MS:
        return TextAttr(cert, AVCM_SUBJECT_ATTR, AVCM_OID_COMMON_NAME, out);
    default:
        // An unknown kind reports success with an empty identifier, so a zero code alone does not
        // prove that one was found.
        return 0;
    }
}

void CQNAvestCrypto::ClientTerms(const char* clientId, AvCmTerm terms[3]) const {
    // Static because the terms keep its address after this method returns. For the same reason
    // clientId must stay valid until the caller has finished its search.
    static const uint32_t kKind = AVCM_KIND_PUBLIC;
    terms[0] = {AVCM_KIND, nullptr, &kKind};
    terms[1] = {AVCM_USAGE, nullptr, AVCM_OID_USAGE_SIGN};
    if (Kind() == ProviderKind::Avest)
        terms[2] = {AVCM_EXTENSION, AVCM_OID_CLIENT_ID, clientId};
    else
        terms[2] = {AVCM_SUBJECT_ATTR, AVCM_OID_COMMON_NAME, clientId};
}

// ------------------------------------------------------------------ encryption

int CQNAvestCrypto::Coding(const char* recipients, const void* data, int length, void* out, int outCapacity,
                           int* outLength, const char* sender) {
    const char* place = "CQNAvestCrypto::Coding";
    m_lastError.Empty();
    if (int rc = Open(0)) return rc;
    if (!data || length < 0 || !out || !outLength) return Fail(AVCM_E_BAD_PARAM, place, "Coding");
    // A list that is not empty holds identifiers one after another, each ended by a zero, with one
    // more zero after the last. Null counts as empty.
    const char* list = recipients ? recipients : "";
    // Identifiers that do not fit the header are refused rather than cut or run into its lengths.
    if (sender && std::strlen(sender) > 9)
        return Fail(AVCM_E_BAD_PARAM, place, "Coding", "Идентификатор отправителя длиннее 9 символов");
    // Only the first identifier is measured, since it alone goes into the header. It starts at 15,
    // so twelve characters end at 26, and byte 27 stays zero before the length at 28. The sender
    // likewise runs from 5 to 13 at most, leaving 14 zero.
    if (std::strlen(list) > 12)
        return Fail(AVCM_E_BAD_PARAM, place, "Coding", "Идентификатор получателя длиннее 12 символов");

    // The zero fill matters: DeCoding compares two zero bytes after each of the marks at 0 and 80.
    unsigned char header[kHeader] = {};
    std::memcpy(header, "qn[", 3);
    std::memcpy(header + 80, "]qn", 3);
    header[24] = '!';
    if (sender) std::memcpy(header + 5, sender, std::strlen(sender));
    PutInt(header + 28, static_cast<uint32_t>(length));

    // The header keeps the length without the trailer. A text of 100 bytes is encrypted as 110,
    // with 100 written at 28; an empty text is encrypted as the trailer alone.
    std::vector<unsigned char> content(static_cast<size_t>(length) + 10);
    if (length) std::memcpy(content.data(), data, static_cast<size_t>(length));
    std::memcpy(content.data() + length, m_trailer, 10);
    AVCM_HANDLE message = 0, enumeration = 0;
    std::vector<AVCM_HANDLE> certs;
    // Exits after the search has begun go through this. Close skips zero handles, so it works
    // however far the operation got.
    auto closeAll = [&] {
        for (auto& c : certs)
            Close(c);
        Close(enumeration);
        Close(message);
    };
    uint32_t code = m_session.f.OpenMsg(m_session.m_session, content.data(),
                                        static_cast<uint32_t>(content.size()), &message, AVCMF_NEW_MSG);
    // Wiped before the code is looked at, so the plain copy does not linger when opening the
    // message fails.
    std::memset(content.data(), 0, content.size());
    if (code) return Fail(code, place, "AvCmOpenMsg");

    // With no recipients named, the search covers public certificates marked for encryption, and
    // the loop below keeps the first ten usable ones.
    if (!*list) {
        static const uint32_t kKind = AVCM_KIND_PUBLIC;
        AvCmTerm terms[2] = {{AVCM_KIND, nullptr, &kKind}, {AVCM_USAGE, nullptr, AVCM_OID_USAGE_ENCRYPT}};
        code = m_session.f.OpenCertEnum(m_session.m_session, 2, terms, &enumeration, 0);
    } else {
        AvCmTerm terms[3];
        ClientTerms(list, terms);
        code = m_session.f.OpenCertEnum(m_session.m_session, 3, terms, &enumeration, 0);
        // For "A1\0B2\0\0" the enumeration opens on A1, next starts at offset 3 with B2, and the
        // zero at offset 6 ends the loop. An identifier that cannot be added is logged and the
        // loop goes on.
        for (const char* next = list + std::strlen(list) + 1; code == 0 && *next;
             next += std::strlen(next) + 1) {
            ClientTerms(next, terms);
            uint32_t added = m_session.f.EnumAddCerts(enumeration, 3, terms, 0);
            if (added) Fail(added, place, "AvCmEnumAddCerts");
        }
    }
    if (code) {
        // The first identifier, said in the log, tells which recipient has no certificate.
        CString extra;
        extra.Format("Идентификатор сертификата %s", list);
        Fail(code, place, "AvCmOpenCertEnum", code == AVCM_E_NOT_FOUND ? extra.GetString() : nullptr);
        closeAll();
        return -2;
    }
    // A certificate the authority no longer vouches for (revoked, expired) is
    // passed over; a recipient left without any is refused with its reason.
    uint32_t refused = 0;
    // The limit of ten counts kept certificates, not examined ones. The index i advances over
    // refused ones too, so AVCMF_FIRST is asked for once.
    for (int i = 0; certs.size() < 10; ++i) {
        AVCM_HANDLE cert = 0;
        {
            ProviderLock lock;
            code = m_session.f.EnumGet(enumeration, &cert, i == 0 ? AVCMF_FIRST : AVCMF_NEXT);
            // Not found means the end of the list only after the first step; on the first step it
            // is an error. Leaving the loop here also releases the lock.
            if (code == AVCM_E_NOT_FOUND && i > 0) break;
            if (code) {
                CString extra;
                extra.Format("Идентификатор сертификата %s", list);
                Fail(code, place, "AvCmEnumGet", code == AVCM_E_NOT_FOUND ? extra.GetString() : nullptr);
            }
        }
        if (code) {
            closeAll();
            return -2;
        }
        uint32_t status = 0, size = sizeof status;
        uint32_t rc = m_session.f.GetCertAttr(cert, AVCM_STATUS, nullptr, &status, &size, 0);
        if (rc || status) {
            // Holds the latest reason. The loop can end with no certificates only after at least
            // one was refused, so the report below has a nonzero code.
            refused = rc ? rc : status;
            Close(cert);
            continue;
        }
        certs.push_back(cert);
    }
    // The test is on the whole set: one usable certificate is enough to go on.
    if (certs.empty()) {
        CString extra;
        extra.Format("Идентификатор сертификата %s", list);
        Fail(refused, place, "AvCmGetCertAttr", extra);
        closeAll();
        return -2;
    }
    std::memcpy(header + 15, list, std::strlen(list));

    code = m_session.f.MsgEncrypt(message, static_cast<uint32_t>(certs.size()), certs.data(), 0);
    if (code) {
        Fail(code, place, "AvCmMsgEncrypt");
        closeAll();
        return -2;
    }
    uint32_t messageLength = 0;
    // The first call, with a null buffer, asks for the length; the second fetches the message. The
    // capacity test between them adds in 64 bits so that header plus message cannot wrap.
    code = m_session.f.GetMsg(message, nullptr, &messageLength, 0x2000);
    if (!code && static_cast<uint64_t>(kHeader) + messageLength > static_cast<uint64_t>(outCapacity))
        code = AVCM_E_BUFFER_TOO_SMALL;
    if (!code)
        code =
            m_session.f.GetMsg(message, static_cast<unsigned char*>(out) + kHeader, &messageLength, 0x2000);
    if (code) {
        Fail(code, place, "AvCmGetMsg");
        closeAll();
        return -2;
    }
    PutInt(header + 32, messageLength);
    // Written last, when the message length is known and the body is in place, so a failed call
    // puts no header into out.
    std::memcpy(out, header, kHeader);
    *outLength = static_cast<int>(messageLength + kHeader);
    closeAll();
    return 0;
}

// Encrypts to the certificate of the logged-on key. There is no header, and *outLength works both
// ways: the capacity on entry, the length written on success.
int CQNAvestCrypto::CodingOfCurrKey(const void* data, int length, void* out, int* outLength) {
    const char* place = "CQNAvestCrypto::CodingCurrKey";
    if (int rc = Open(0)) return rc;
    if (!data || length < 0 || !out || !outLength || *outLength < 0)
        return Fail(AVCM_E_BAD_PARAM, place, "AvCmEncrypt");
    AVCM_HANDLE own = 0;
    uint32_t size = 4;
    uint32_t code = m_session.f.GetObjectInfo(m_session.m_session, AVCM_OBJ_OWN_CERT, &own, &size, 0);
    if (code) return Fail(code, place, "AvCmGetObjectInfo");
    std::vector<unsigned char> content(static_cast<size_t>(length) + 10);
    if (length) std::memcpy(content.data(), data, static_cast<size_t>(length));
    std::memcpy(content.data() + length, m_trailer, 10);
    uint32_t outSize = static_cast<uint32_t>(*outLength);
    code = m_session.f.Encrypt(m_session.m_session, content.data(), static_cast<uint32_t>(content.size()), 1,
                               &own, out, &outSize, 0x100);
    // Wiping and closing come before the code is tested, so both happen on failure as well.
    std::memset(content.data(), 0, content.size());
    Close(own);
    if (code) return Fail(code, place, "AvCmEncrypt");
    *outLength = static_cast<int>(outSize);
    return 0;
}

namespace {

// The guard of the decryption operations: an exception becomes a log line, a box and -16.
template <class Body> int Guarded(const char* place, Body body) {
    try {
        return body();
    } catch (CException* e) {
        char text[1024] = {};
        e->GetErrorMessage(text, sizeof text - 1);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        e->ReportError();
        // An exception caught by pointer belongs to the handler, which must delete it once its
        // text has been used.
        e->Delete();
    } catch (...) {
        CString text;
        text.Format("Неизвестное исключение в %s", place);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
    }
    return -16;
}

} // namespace

// Answers -10 when the input does not have the envelope's shape, -2 when the provider fails or the
// output is too small, and -16 when the decrypted text does not match its trailer or its stated
// length.
int CQNAvestCrypto::DeCoding(const void* input, int inputLength, void* out, int outCapacity, int* outLength,
                             char* sender, int senderSize, char* recipient, int recipientSize) {
    const char* place = "CQNAvestCrypto::DeCoding";
    return Guarded(place, [&]() -> int {
        m_lastError.Empty();
        if (int rc = Open(0)) return rc;
        const unsigned char* in = static_cast<const unsigned char*>(input);
        // The header is read only where the input holds it, and its lengths
        // are believed only as far as the input and the output go.
        if (!in || inputLength < kHeader) return -10;
        if (std::memcmp(in, "qn[\0\0", 5) != 0 || std::memcmp(in + 80, "]qn\0\0", 5) != 0) return -10;
        uint32_t plainLength = GetInt(in + 28), messageLength = GetInt(in + 32);
        // The subtraction cannot go negative after the size check above. Bytes beyond the stated
        // message are tolerated and ignored.
        if (messageLength > static_cast<uint32_t>(inputLength - kHeader)) {
            m_session.WriteLog(
                "CQNAvestCrypto::DeCoding: длина сообщения в заголовке больше принятых данных");
            return -10;
        }
        char text[14] = {};
        // The fields are 10 and 13 bytes long, so the 14-byte buffer keeps a closing zero. Both
        // identifiers are handed out before decryption and are filled even if that fails.
        std::memcpy(text, in + 5, 10);
        CopyOut(sender, senderSize, text);
        std::memset(text, 0, sizeof text);
        std::memcpy(text, in + 15, 13);
        CopyOut(recipient, recipientSize, text);

        ProviderBuffer plain;
        uint32_t code = m_session.f.Decrypt(m_session.m_session, in + kHeader, messageLength, &plain.data,
                                            &plain.length, AVCMF_ALLOC | 0x200);
        if (code) return Fail(code, place, "AvCmDecrypt");
        // The length test must come first: with fewer than ten bytes the pointer would land before
        // the buffer.
        if (plain.length < 10 ||
            std::memcmp(static_cast<unsigned char*>(plain.data) + plain.length - 10, m_trailer, 10) != 0)
            return -16;
        // Cannot wrap, as at least ten bytes are certain here. In the 100-byte example, 110 - 10
        // matches the header.
        if (plainLength != plain.length - 10) {
            m_session.WriteLog(
                "CQNAvestCrypto::DeCoding: длина текста в заголовке не совпадает с расшифрованной");
            return -16;
        }
        if (!out || !outLength || plainLength > static_cast<uint32_t>(outCapacity))
            return Fail(AVCM_E_BUFFER_TOO_SMALL, place, "AvCmDecrypt");
        std::memcpy(out, plain.data, plainLength);
        *outLength = static_cast<int>(plainLength);
        return 0;
    });
}

// The reverse of CodingOfCurrKey. With no header to compare against, the text length comes only
// from the decrypted length less the ten trailer bytes.
int CQNAvestCrypto::DeCodingOfCurrKey(const void* input, int length, void* out, int outCapacity,
                                      int* outLength) {
    const char* place = "CQNAvestCrypto::DeCodingOfCurrKey";
    return Guarded(place, [&]() -> int {
        m_lastError.Empty();
        if (int rc = Open(0)) return rc;
        if (!input || length < 0) return Fail(AVCM_E_BAD_PARAM, place, "AvCmDecrypt");
        ProviderBuffer plain;
        uint32_t code = m_session.f.Decrypt(m_session.m_session, input, static_cast<uint32_t>(length),
                                            &plain.data, &plain.length, AVCMF_ALLOC | 0x200);
        if (code) return Fail(code, place, "AvCmDecrypt");
        if (plain.length < 10 ||
            std::memcmp(static_cast<unsigned char*>(plain.data) + plain.length - 10, m_trailer, 10) != 0)
            return -16;
        uint32_t n = plain.length - 10;
        if (!out || !outLength || n > static_cast<uint32_t>(outCapacity))
            return Fail(AVCM_E_BUFFER_TOO_SMALL, place, "AvCmDecrypt");
        std::memcpy(out, plain.data, n);
        *outLength = static_cast<int>(n);
        return 0;
    });
}
