// The exports of Jorrinth. Each holds the library's lock (the crypto binding
// and the templates are shared by the user-interface thread and the mail
// worker), switches to the library's resources and lets no exception out.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>

#include "binding.h"
#include "core/tevrand/moduleresource.h"
#include "crypto/service.h"
#include "instruction.h"
#include "jorrinth.h"
#include "pluginlib/profilelook.h"
#include "sendfile.h"
#include "signing.h"
#include "squery.h"
#include "platform/win/filewatch.h"
#include "platform/win/module.h"

#define JORRINTH_EXPORT extern "C" __attribute__((visibility("default")))

using namespace jorrinth;

namespace {

// The library's own handle, found once: looking it up walks the loader's
// tables and the file's path.
HINSTANCE Self() {
    static std::atomic<HINSTANCE> self{nullptr};
    HINSTANCE h = self.load();
    if (!h) {
        h = orn::module::FromAddress(reinterpret_cast<const void*>(&Self));
        self.store(h);
    }
    return h;
}

void Unexpected(char* message, const char* place, const char* what) {
    CString text;
    text.Format("Исключительная ситуация в %s%s%s.\r\nОбратитесь к разработчикам.", place, what ? ": " : "",
                what ? what : "");
    PutMessage(message, text);
}

// Runs an export's body; an exception becomes -1 with its text.
template <class F> long Caught(char* message, const char* place, F body) {
    try {
        return body();
    } catch (const std::exception& e) {
        Unexpected(message, place, e.what());
    } catch (...) {
        Unexpected(message, place, nullptr);
    }
    return -1;
}

// The same under the lock.
template <class F> long Guarded(char* message, const char* place, F body) {
    return Caught(message, place, [&] {
        std::lock_guard<std::recursive_mutex> lock(Lock());
        // The call goes by one state of its settings and certificates.
        orn::watch::Moment moment;
        ExportHold held;
        orn::plug::ProfileLook look; // Kestlewin.ini looked at once a call
        CModuleResourceManage resources(Self());
        return body();
    });
}

} // namespace

JORRINTH_EXPORT long CreateSignQuery(CLIENT_SQUERY::sQuery* query, BYTE** signature, LONG* signatureLength,
                                     char* message, char* right, LONG rightSize) {
    if (message) message[0] = 0;
    if (!query || !message) return -1;
    return Guarded(message, "CreateSignQuery", [&] {
        // The order as its caller loaded it, before the signing works on it: its send data's.
        SignedOrder order = SignedOrder::Before(*query);
        const long rc = CreateSignQueryLocked(*query, signature, signatureLength, message, right, rightSize);
        SignedOrder::Keep(std::move(order), rc, TakeSignatureAlone());
        return rc;
    });
}

JORRINTH_EXPORT void CreateBuffer(LONG queryType, std::vector<sInputParam>* params, LONG skipEmpty,
                                  char* buffer, LONG size) {
    if (!buffer || size <= 0) return;
    buffer[0] = 0;
    if (!params) return;
    char message[1024] = {};
    Guarded(message, "CreateBuffer", [&] {
        std::string text;
        CString refusal;
        // A text is sent whole or not at all: a cut one would be signed as the payment.
        if (BuildInstruction(queryType, *params, skipEmpty, text, refusal) &&
            text.size() < static_cast<size_t>(size))
            std::memcpy(buffer, text.c_str(), text.size() + 1);
        return 1L;
    });
}

namespace {

// The caller's crypto functions made the library's for the call (Jorrinth).
CryptoOps CallerOps(PFN_JORRINTH_ENCRYPT encrypt, PFN_JORRINTH_SIGN sign) {
    CryptoOps ops;
    ops.install = [encrypt, sign] {
        Binding& b = Crypto();
        if (sign) b.Sign = sign, b.SignSized = nullptr;
        if (encrypt) b.Coding = encrypt, b.CodingSized = nullptr;
    };
    ops.encrypt = [](const char* recipients, const void* data, size_t length, const char* key,
                     std::vector<BYTE>& out) { return EncryptData(recipients, data, length, key, out); };
    ops.sign = [](const char* key, const void* data, size_t length, std::vector<BYTE>& out) {
        return SignData(key, data, length, out);
    };
    return ops;
}

} // namespace

JORRINTH_EXPORT long Jorrinth(LONG queryID, PFN_JORRINTH_ENCRYPT encrypt, PFN_JORRINTH_SIGN sign,
                              char* message, COrnError* error) {
    if (message) message[0] = 0;
    if (!message) return -1;
    return Guarded(message, "Jorrinth",
                   [&] { return WriteSendFile(queryID, false, CallerOps(encrypt, sign), message, error); });
}

JORRINTH_EXPORT LONG JorrinthSendFileName(LONG queryID, char* buffer, LONG size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = 0;
    char message[1024];
    return Guarded(message, "JorrinthSendFileName", [&] {
        CString path;
        if (!SendFileName(queryID, path)) return 0L;
        std::snprintf(buffer, static_cast<size_t>(size), "%s", path.GetString());
        return 1L;
    });
}

JORRINTH_EXPORT LONG JorrinthRemoveLeftSendFiles() {
    char message[1024];
    return Guarded(message, "JorrinthRemoveLeftSendFiles",
                   [] { return RemoveEndedSessionsFiles() ? 1L : 0L; });
}

namespace {

// The crypto service object's encrypting (its fourth operation) and signing
// (its fifth) with the arguments of Coding and Sign; outputs sized as the
// crypto modules' contracts say, and a length past them is refused.
int ServiceCall(CICryptoService* service, bool encrypt, const char* first, const void* data, size_t length,
                const char* keyName, std::vector<BYTE>& out) {
    out.clear();
    if (length > 0x7fffffff / 16) return -1;
    const size_t capacity = encrypt ? std::max(length * 10 + 1024, length + 8400)
                                    : std::max((length + 10) * 10 + 1024, size_t{16384});
    std::vector<BYTE> buffer(capacity);
    int written = 0;
    std::shared_lock<std::shared_mutex> turn(CryptoLock(), std::defer_lock);
    if (!InCryptoSection()) turn.lock();
    const long args[6] = {reinterpret_cast<long>(first),    reinterpret_cast<long>(data),
                          static_cast<long>(length),        reinterpret_cast<long>(buffer.data()),
                          reinterpret_cast<long>(&written), reinterpret_cast<long>(keyName)};
    const int rc = encrypt ? service->Op4(args[0], args[1], args[2], args[3], args[4], args[5])
                           : service->Op5(args[0], args[1], args[2], args[3], args[4], args[5]);
    if (rc != 0) return rc;
    if (written < 0 || static_cast<size_t>(written) > capacity) return -1;
    buffer.resize(static_cast<size_t>(written));
    out = std::move(buffer);
    return 0;
}

} // namespace

namespace {

CryptoOps ServiceOps(CICryptoService* service) {
    CryptoOps ops;
    ops.encrypt = [service](const char* recipients, const void* data, size_t length, const char* key,
                            std::vector<BYTE>& out) {
        return ServiceCall(service, true, recipients, data, length, key, out);
    };
    ops.sign = [service](const char* key, const void* data, size_t length, std::vector<BYTE>& out) {
        return ServiceCall(service, false, key, data, length, key, out);
    };
    return ops;
}

} // namespace

JORRINTH_EXPORT long JorrinthEx(LONG queryID, CICryptoService* service, char* message, COrnError* error) {
    if (message) message[0] = 0;
    if (!message) return -1;
    if (!service) {
        PutMessage(message, "Не задан объект криптозащиты");
        return -1;
    }
    return Guarded(message, "JorrinthEx",
                   [&] { return WriteSendFile(queryID, true, ServiceOps(service), message, error); });
}

JORRINTH_EXPORT long JorrinthSendData(LONG queryID, CICryptoService* service, PFN_JORRINTH_ENCRYPT encrypt,
                                      PFN_JORRINTH_SIGN sign, char* message, COrnError* error,
                                      std::vector<BYTE>* data, MarvoSql* sql) {
    if (message) message[0] = 0;
    if (!message) return -1;
    if (!data) {
        PutMessage(message, "Не задан буфер файла отправки");
        return -1;
    }
    data->clear();
    // The order is read through the caller's connection of its thread (the
    // mail session's, or a connection of the thread's own) before the lock,
    // while other threads' orders are checked and built.
    OrderReads reads;
    if (sql) {
        const long rc = Caught(message, "JorrinthSendData", [&] {
            ReadOrder(queryID, *sql, reads);
            return 1L;
        });
        if (rc != 1) return rc;
    }
    if (service) {
        return Guarded(message, "JorrinthSendData", [&] {
            // The service's calls run while another order is read and built.
            CryptoLetGo letGo;
            return WriteSendFile(queryID, true, ServiceOps(service), message, error, data,
                                 sql ? &reads : nullptr);
        });
    }
    return Guarded(message, "JorrinthSendData", [&] {
        // The caller's crypto functions run while another order is read and built.
        CryptoLetGo letGo;
        return WriteSendFile(queryID, false, CallerOps(encrypt, sign), message, error, data,
                             sql ? &reads : nullptr);
    });
}
