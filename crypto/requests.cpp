// Certificate requests, the authority's answer and certificate import.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/tevrand/stdlog.h"
#include "fileroutines.h"
#include "platform/marvosql/marvosql.h"
#include "qnavest.h"
#include "vespiran.h"
#include "platform/win/afx.h"
#include "platform/win/file.h"
#include "platform/win/module.h"
#include "platform/win/path.h"

namespace {

// Creates and stores certificate requests, reads a request's dates, exports a certificate by its
// key identifier and imports certificate files. Three of the operations run inside RequestGuard,
// where the body throws an int as its result, zero included, and a cleanup step then closes
// handles. SaveCertRequest and ImportPKC7Cert return their codes directly. Export and import share
// a file convention: a refusal is stored as a text beginning with #DENIED#, which the interactive
// import shows instead of importing.
FILE* OpenFile(const char* path, const char* mode) {
    return std::fopen(orn::path::NativeString(path).c_str(), mode);
}

// The result is ignored on purpose of use: callers remove a file that may not exist before writing
// it anew.
void RemoveFile(const char* path) {
    std::remove(orn::path::NativeString(path).c_str());
}

// The guard of the request operations: the result travels as a thrown int; other exceptions are logged.
template <class Body, class Cleanup> int RequestGuard(const char* place, Body body, Cleanup cleanup) {
    // The answer if the body ends without throwing. Bodies must throw exactly an int: an unsigned
    // provider code would miss that handler and be reported as an unknown exception.
    int result = -1;
    try {
        body();
    } catch (int rc) {
        result = rc;
    } catch (CException* e) {
        char text[1024] = {};
        e->GetErrorMessage(text, sizeof text - 1);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        e->ReportError();
        e->Delete();
        result = -1;
    } catch (...) {
        CString text;
        text.Format("Неизвестное исключение в %s", place);
        CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, text);
        ::MessageBox(nullptr, text, "Ошибка", MB_OK | MB_ICONERROR);
        result = -1;
    }
    // Runs after any of the handlers above and outside the try block, so an exception thrown by
    // the cleanup itself is not caught here.
    cleanup();
    return result;
}

// Thirty characters of content for a message that is wanted only for its certificates. The length
// is given as a literal 30 in GetCertByPubKeyID, so the two must agree.
const char kPlaceholder[] = "123452345634567456785678967890";

} // namespace

int CQNAvestCrypto::CreateCertRequest(const char* name, const char* path, bool attributes) {
    const char* place =
        attributes ? "CQNAvestCrypto::CreateAttrCertRequest" : "CQNAvestCrypto::CreateCertRequest";
    AVCM_HANDLE request = 0;
    // Declared outside the guard, so the bytes outlive the body and are wiped and freed when the
    // method returns.
    ProviderBuffer data;
    return RequestGuard(
        place,
        [&] {
            // Tries the path before the provider is asked to generate anything. Mode "wb" empties
            // an existing file, which is then removed, so an earlier file at this path is gone
            // even if a later step fails.
            FILE* probe = OpenFile(path ? path : "", "wb");
            if (!probe) {
                m_lastError.Format("%s     Сохранение запроса: неверный путь для сохранения файла %s", place,
                                   path ? path : "");
                m_session.WriteLog(m_lastError);
                throw 12;
            }
            std::fclose(probe);
            RemoveFile(path);
            m_lastError.Empty();
            if (int rc = Open(1)) throw rc;
            AvCmParam attr = {AVCM_REQUEST_NAME, name ? name : ""};
            // Without a name the parameter count is 0 and attr is not used.
            uint32_t code =
                m_session.f.GenerateRequest(m_session.m_session, name && *name ? 1 : 0, &attr, &request, 0);
            // A cancelled request has its own answer, -4, and is not logged as a failure.
            if (code == AVCM_E_CANCELLED) throw -4;
            if (code) throw Fail(code, place, "AvCmGenerateRequest");
            code =
                m_session.f.GetRequestAttr(request, AVCM_REQUEST_DATA, &data.data, &data.length, AVCMF_ALLOC);
            if (code) throw Fail(code, place, "AvCmGetRequestAttr");
            // Close zeroes the handle, so the cleanup's own Close does nothing after this.
            Close(request);
            RemoveFile(path);
            FILE* file = OpenFile(path, "wb");
            if (!file) {
                m_lastError.Format(
                    "CQNAvestCrypto::CreateCertRequest     Сохранение запроса: не могу создать файл %s",
                    path);
                m_session.WriteLog(m_lastError);
                throw 12;
            }
            bool whole = std::fwrite(data.data, 1, data.length, file) == data.length;
            // The fclose stands on the left so that it runs even after a short write. Its result
            // counts because buffered bytes may reach the disk only at this point.
            whole = std::fclose(file) == 0 && whole;
            if (!whole) {
                // Used for the log; its -2 is dropped and the caller gets 14.
                Fail(14, place, "AvCmGetRequestAttr");
                throw 14;
            }
            throw 0;
        },
        [&] { Close(request); });
}

int CQNAvestCrypto::SaveCertRequest(const char* path, char* keyId) {
    const char* place = "CQNAvestCrypto::SaveCertRequest";
    m_lastError.Empty();
    if (int rc = Open(1)) return rc;
    // Mode "r+b" needs an existing file that may also be written, and creates none. Failure is
    // answered with 13 and no log line.
    FILE* file = OpenFile(path ? path : "", "r+b");
    if (!file) return 13;
    std::vector<unsigned char> data(65536);
    size_t n = std::fread(data.data(), 1, data.size(), file);
    std::fclose(file);
    AVCM_HANDLE request = 0;
    // The import hands the new request back through this parameter, which carries the address of
    // the local handle.
    AvCmParam out = {AVCM_OUT_REQUEST, &request};
    uint32_t code = m_session.f.Import(m_session.m_session, AVCM_IMPORT_REQUEST, data.data(),
                                       static_cast<uint32_t>(n), 1, &out, 1);
    if (code) return Fail(code, place, "AvCmImport");
    // The size is assumed, not passed in: keyId must point to at least VESPIRAN_KEYID_SIZE bytes.
    uint32_t size = VESPIRAN_KEYID_SIZE;
    code = m_session.f.GetRequestAttr(request, AVCM_PUB_KEY_ID, keyId, &size, 0);
    Close(request);
    if (code) return Fail(code, place, "AvCmGetRequestAttr");
    return 0;
}

int CQNAvestCrypto::GetCertRequestAttr(const char* keyId, int value1, int value2, sCryptoSystemTime* date) {
    const char* place = "CQNAvestCrypto::GetCertRequestAttr";
    AVCM_HANDLE request = 0;
    std::vector<unsigned char> buffer;
    HMODULE library = nullptr;
    return RequestGuard(
        place,
        [&] {
            m_lastError.Empty();
            // Calls Init directly rather than Open, so a held key and password are not used. The
            // cleanup logs off whatever the outcome, and a later operation has to open the session
            // again.
            if (m_session.Init(1, m_lastError, nullptr, nullptr)) throw -3;
            AvCmParam term = {AVCM_PUB_KEY_ID, keyId ? keyId : ""};
            uint32_t code = m_session.f.FindRequest(m_session.m_session, 1, &term, &request, 0);
            // A missing request gives -1 and other failures before the reader runs give -3; after
            // that the reader's own result is passed on.
            if (code == AVCM_E_NOT_FOUND) throw -1;
            if (code) throw -3;
            uint32_t length = 0;
            do {
                // Each round adds 1024 to the current length and tries again while the provider
                // finds the room too small. The bound of 16,777,216 bytes ends the growth. The
                // buffer has one byte more than stated, so a zero follows the data.
                length += 1024;
                buffer.assign(length + 1, 0);
                code = m_session.f.GetRequestAttr(request, AVCM_REQUEST_DATA, buffer.data(), &length, 0);
            } while (code == AVCM_E_BUFFER_TOO_SMALL && length < (1u << 24));
            if (code) throw -3;
            library = LoadLibrary("Grendavil.dll");
            if (!library) throw -3;
            // The cast below is unchecked, so this type must match the library's function exactly
            // in the order and width of its arguments.
            typedef int (*Reader)(const void*, int, int, int, uint16_t*, uint16_t*, uint16_t*, uint16_t*,
                                  uint16_t*, uint16_t*);
            auto read = reinterpret_cast<Reader>(GetProcAddress(library, "GetCertRequestAttr"));
            if (!read) throw -3;
            uint16_t y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
            int rc = read(buffer.data(), static_cast<int>(length), value1, value2, &y, &mo, &d, &h, &mi, &s);
            // Filled whatever rc says; parts the reader did not set are zero.
            if (date) {
                date->wYear = y, date->wMonth = mo, date->wDayOfWeek = 0, date->wDay = d;
                date->wHour = h, date->wMinute = mi, date->wSecond = s;
            }
            throw rc;
        },
        [&] {
            if (library) FreeLibrary(library);
            Close(request);
            // The log-off writes its text here so that m_lastError keeps the message of the
            // operation itself.
            CString ignored;
            m_session.LogOff(ignored, true);
        });
}

int CQNAvestCrypto::GetCertByPubKeyID(const char* keyId, const char* path, bool automatic) {
    const char* place =
        automatic ? "CQNAvestCrypto::GetCertByPubKeyID" : "CQNAvestCrypto::GetCertByPubKeyIDNoAuto";
    AVCM_HANDLE enumeration = 0, cert = 0, message = 0;
    ProviderBuffer data;
    // Reports failure by throwing 12 or 14, so it may be called only inside the guarded body.
    // Returning normally means that the file was written and closed in full.
    auto writeFile = [&](const void* bytes, size_t n) {
        RemoveFile(path);
        FILE* file = OpenFile(path, "wb");
        if (!file) {
            Fail(12, place, "AvCmGetRequestAttr");
            throw 12;
        }
        bool whole = std::fwrite(bytes, 1, n, file) == n;
        whole = std::fclose(file) == 0 && whole;
        if (!whole) {
            Fail(14, place, "AvCmGetRequestAttr");
            throw 14;
        }
    };
    return RequestGuard(
        place,
        [&] {
            m_lastError.Empty();
            if (int rc = Open(automatic ? 0 : 1)) throw rc;
            AvCmTerm term = {AVCM_PUB_KEY_ID, nullptr, keyId ? keyId : ""};
            uint32_t code =
                m_session.f.OpenCertEnum(m_session.m_session, 1, &term, &enumeration, automatic ? 1 : 0x8000);
            if (code == AVCM_E_NOT_FOUND) throw -1;
            // Only the automatic mode turns a refusal into a file. The record has a fixed 4096
            // bytes, zero-filled after the text, and the call still answers -3 although the file
            // exists.
            if (code == AVCM_E_DENIED && automatic) {
                std::vector<char> record(4096, '\0');
                std::snprintf(record.data(), record.size(),
                              "#DENIED#В выдаче сертификата с идентификатором открытого ключа %s отказано\n"
                              "Невозможно определить причину отказа в выдаче сертификата",
                              keyId ? keyId : "");
                writeFile(record.data(), record.size());
                throw -3;
            }
            if (code) throw Fail(code, place, "AvCmOpenCertEnum");
            {
                // The lock covers the enumeration step and its error report, and ends with this
                // block before the message is built.
                ProviderLock lock;
                code = m_session.f.EnumGet(enumeration, &cert, AVCMF_FIRST);
                if (code) Fail(code, place, "AvCmEnumGet");
            }
            if (code) throw -2;
            code = m_session.f.OpenMsg(m_session.m_session, kPlaceholder, 30, &message, AVCMF_NEW_MSG);
            if (code) throw Fail(code, place, "AvCmOpenMsg");
            // The certificates-only flag goes to this call in the interactive mode and to MsgSign
            // in the automatic one, so the two conditions must be changed together.
            code = m_session.f.MsgAddCert(message, 1, &cert, automatic ? 0 : AVCMF_CERTS_ONLY);
            if (code) throw Fail(code, place, "AvCmMsgAddCert");
            code = m_session.f.MsgSign(message, automatic ? AVCMF_CERTS_ONLY : 0);
            if (code) throw Fail(code, place, "AvCmMsgSign");
            code = m_session.f.GetMsg(message, &data.data, &data.length, AVCMF_ALLOC);
            if (code) throw Fail(code, place, "AvCmGetMsg");
            writeFile(data.data, data.length);
            throw 0;
        },
        [&] {
            // Closed in the reverse of the order of opening; handles not reached are zero and are
            // skipped.
            Close(message);
            Close(cert);
            Close(enumeration);
        });
}

int CQNAvestCrypto::ImportPKC7Cert(const char* path, int deleteSource, bool automatic) {
    const char* place = automatic ? "CQNAvestCrypto::ImportPKC7CertAuto" : "CQNAvestCrypto::ImportPKC7Cert";
    m_lastError.Empty();
    // Ends the current session first, so that the import runs in a newly opened one.
    m_session.LogOff(m_lastError, true);
    if (int rc = Open(automatic ? 0 : 1)) return rc;
    CString source = path ? path : "";
    // ReverseFind gives -1 for a missing character, so the maximum is the last separator of any
    // kind, or -1 for a bare name. In "C:\in\a.p7b" it is 5, and the name is "a.p7b".
    int cut = std::max(source.ReverseFind('\\'), std::max(source.ReverseFind(':'), source.ReverseFind('/')));
    CString fileName = cut >= 0 ? source.Mid(cut + 1) : source;
    // Nothing is put between the two parts, so m_certFolder must already end with a separator.
    CString target = CString(m_session.m_certFolder) + fileName;
    auto folderOf = [](CString p) {
        p = orn::path::Normalize(p);
        int at = p.ReverseFind('/');
        CString f = at >= 0 ? p.Left(at) : CString();
        f.MakeUpper();
        return f.Trim();
    };
    // Folders are compared normalised and in upper case. A file already in the certificate folder
    // is thus neither copied onto itself nor, with deleteSource, removed as the only copy.
    if (folderOf(source) != folderOf(target)) {
        if (!CopyFileSafe(source, target, 0)) {
            CString line;
            line.Format("Не удалось скопировать %s в %s", source.GetString(), target.GetString());
            m_session.WriteLog(line);
            return 17;
        }
        // Reached only after a successful copy, so a failed one leaves the source in place.
        if (deleteSource) RemoveFile(source);
    }
    FILE* file = OpenFile(target, "rb");
    if (!file) return 12;
    std::vector<unsigned char> data;
    char mark[8] = {};
    size_t n = std::fread(mark, 1, sizeof mark, file);
    // The first eight bytes tell a refusal record from a message. The interactive mode shows the
    // text after the mark and answers 0 with nothing imported; the automatic mode does not look at
    // the mark.
    if (!automatic && n == 8 && std::memcmp(mark, "#DENIED#", 8) == 0) {
        // One byte longer than the read below, so the text shown always ends in a zero.
        std::vector<char> rest(4097, '\0');
        std::fread(rest.data(), 1, 4096, file);
        std::fclose(file);
        ::MessageBox(m_session.Owner(), rest.data(), "Информация", MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // The mark took the first eight bytes, which belong to the message, so reading starts over.
    if (std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return 17;
    }
    unsigned char chunk[4096];
    // Reads until nothing more comes: 10,000 bytes arrive as 4096, 4096 and 1808.
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        data.insert(data.end(), chunk, chunk + n);
    std::fclose(file);
    AVCM_HANDLE message = 0;
    uint32_t code = m_session.f.OpenMsg(m_session.m_session, data.data(), static_cast<uint32_t>(data.size()),
                                        &message, AVCMF_DECODE_MSG);
    if (code) return Fail(code, place, "AvCmOpenMsg");
    code = m_session.f.MsgImportCerts(message, 0);
    // Closed before the code is examined, so the cancelled and failed cases need no cleanup of
    // their own.
    Close(message);
    if (code == AVCM_E_CANCELLED) return -4;
    if (code) return Fail(code, place, "AvCmMsgImportCerts");
    return 0;
}
