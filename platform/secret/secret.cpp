/*
 * Turns a password into text that can be stored and back again, with AES-256-GCM under a key kept
 * in a file beside the profile. Both directions fetch the key through GetKey on each call, but
 * only protecting may create it; reading back needs the key that was used before. A refused key or
 * an unreadable stored text leaves its reason in a text kept per thread, so SecretError has to be
 * asked on the thread that failed, before its next call here.
 */
#include "secret.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/privacy.h"
#include "platform/win/profile.h"

#include <cstdio>

namespace orn::secret {

namespace {

constexpr char kPrefix[] = "enc1:";
// The stored bytes are IV, ciphertext, tag: an 8-character password gives 12 + 8 + 16 = 36 bytes,
// 48 characters of base64 and 53 with the prefix.
constexpr size_t kKeySize = 32, kIvSize = 12, kTagSize = 16;

// The folder of the profile file, which holds the key file.
std::string KeyFolder() {
    std::string profile(orn::profile::FilePath().GetString());
    size_t slash = profile.rfind('/');
    // A bare file name means the current folder. A profile directly under the root gives an empty
    // folder, which KeyPath still turns into /secret.key.
    return slash == std::string::npos ? std::string(".") : profile.substr(0, slash);
}

std::string KeyPath() {
    return KeyFolder() + "/secret.key";
}

thread_local std::string t_error;

// A path as the system's texts show it.
std::string Shown(const std::string& native) {
    return Utf8ToCp1251(native);
}

// Always answers false, so a caller can record the reason and leave in one statement.
bool Fail(std::string why) {
    t_error = std::move(why);
    return false;
}

// A read may bring fewer bytes than asked, hence the loop; the file ending early counts as
// failure.
bool ReadAllFd(int fd, unsigned char* buf, size_t n) {
    size_t got = 0;
    while (got < n) {
        ssize_t r = ::read(fd, buf + got, n - got);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

// Reads the key; makes it (mode 0600) when there is none yet and create is set.
bool GetKey(unsigned char key[kKeySize], bool create) {
    std::string path = KeyPath();
    // O_NOFOLLOW makes a symbolic link at this path fail with an error other than ENOENT, so it is
    // neither read nor replaced by a new key.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    // Without create a missing key is final: a freshly made one could not decrypt what is already
    // stored.
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR) && !create)
        return Fail("Файл ключа " + Shown(path) +
                    " не найден: сохраненный пароль прочитать нельзя, задайте его заново.");
    int notMade = 0; // why it could not be made here, when it was to be
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        unsigned char fresh[kKeySize];
        if (RAND_bytes(fresh, sizeof fresh) != 1) return Fail("Не удалось создать ключ защиты паролей.");
        // O_EXCL lets one process win when two start together: the other gets EEXIST, drops its
        // fresh bytes and reads the winner's key below, so both end with the same one.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == ENOENT) {
            // The missing folders of the profile's folder, for the user alone.
            orn::privacy::MakePrivateFolder(KeyFolder());
            fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        }
        if (fd < 0) notMade = errno;
        if (fd >= 0) {
            // A short write counts as failure too, and the file is then removed so that no partial
            // key stays behind for later calls.
            bool ok =
                ::write(fd, fresh, sizeof fresh) == static_cast<ssize_t>(sizeof fresh) && ::fsync(fd) == 0;
            ::close(fd);
            if (!ok) {
                OPENSSL_cleanse(fresh, sizeof fresh);
                ::unlink(path.c_str());
                return Fail("Не удалось записать файл ключа " + Shown(path) + ".");
            }
        }
        OPENSSL_cleanse(fresh, sizeof fresh);
        // Made here or by another process meanwhile: read what is there.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        // Clears an EEXIST from the lost race: the key is there, whoever made it.
        if (fd >= 0) notMade = 0;
    }
    if (fd < 0 && notMade)
        // The profile's folder missing and not to be made, read-only, or not a folder.
        return Fail("Файл ключа " + Shown(path) + " не создан: " + std::strerror(notMade) +
                    ". Папка профиля " + Shown(KeyFolder()) +
                    " должна существовать и быть доступной владельцу для записи (или задайте профиль в "
                    "другой папке через ORN_PROFILE).");
    if (fd < 0) return Fail("Файл ключа " + Shown(path) + " недоступен: " + std::strerror(errno) + ".");
    struct stat st {};
    // The checks use the open descriptor, not the path, so they hold for the very file the key is
    // read from.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A key that others can read or change protects nothing: refuse it.
    if (ok && st.st_uid != ::geteuid()) {
        ::close(fd);
        return Fail("Файл ключа " + Shown(path) +
                    " принадлежит другому пользователю: программы, читающие пароль, должны работать от имени "
                    "того же пользователя, что и сохранившая его.");
    }
    // Any group or other bit refuses the key: 0640 leaves 040, while 0600 leaves 0.
    if (ok && (st.st_mode & 077) != 0) {
        ::close(fd);
        char mode[8];
        std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(st.st_mode & 0777));
        return Fail("Файл ключа " + Shown(path) + " доступен другим пользователям (права " + mode +
                    "): ключ не используется. Оставьте доступ только владельцу (chmod 600).");
    }
    ok = ok && st.st_size == static_cast<off_t>(kKeySize) && ReadAllFd(fd, key, kKeySize);
    ::close(fd);
    if (!ok) return Fail("Файл ключа " + Shown(path) + " поврежден.");
    t_error.clear();
    return true;
}

struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

} // namespace

void CleanseSecret(std::string& text) {
    // Clearing alone would leave the characters in memory; OPENSSL_cleanse is a wipe the compiler
    // does not drop.
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

std::string SecretError() {
    return t_error;
}

std::string SecretKeyPath() {
    return KeyPath();
}

bool IsProtectedSecret(const std::string& stored) {
    // The array's size counts its terminator, so 5 characters are compared; a shorter text simply
    // does not match.
    return stored.compare(0, sizeof kPrefix - 1, kPrefix) == 0;
}

bool ProtectSecret(const std::string& plain, std::string& out) {
    unsigned char key[kKeySize];
    if (!GetKey(key, true)) return false;
    std::vector<unsigned char> blob(kIvSize + plain.size() + kTagSize);
    // GCM must not repeat an IV under one key, so each call draws a new one, and the same password
    // gives a different text every time.
    bool ok = RAND_bytes(blob.data(), kIvSize) == 1;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // GCM ciphertext is as long as its input and the final step adds no bytes, so the tag's place
    // can be computed from plain.size(). The tag exists only after that final step.
    ok = ok && ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, blob.data()) == 1 &&
         EVP_EncryptUpdate(ctx.get(), blob.data() + kIvSize, &len,
                           reinterpret_cast<const unsigned char*>(plain.data()),
                           static_cast<int>(plain.size())) == 1 &&
         EVP_EncryptFinal_ex(ctx.get(), blob.data() + kIvSize + len, &len) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                             blob.data() + kIvSize + plain.size()) == 1;
    OPENSSL_cleanse(key, sizeof key);
    if (!ok) return false;
    // The extra byte is for the terminator EVP_EncodeBlock writes; the resize to the returned
    // length drops it again.
    std::string b64(4 * ((blob.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), blob.data(),
                            static_cast<int>(blob.size()));
    b64.resize(static_cast<size_t>(n));
    out = kPrefix + b64;
    return true;
}

bool UnprotectSecret(const std::string& stored, std::string& out) {
    t_error.clear();
    if (!IsProtectedSecret(stored)) {
        // Text without the prefix is handed back as it stands, with no key needed.
        out = stored;
        return true;
    }
    std::string b64 = stored.substr(sizeof kPrefix - 1);
    if (b64.empty() || b64.size() % 4 != 0) return Fail("Сохраненный пароль поврежден: задайте его заново.");
    std::vector<unsigned char> blob(b64.size() / 4 * 3);
    int n = EVP_DecodeBlock(blob.data(), reinterpret_cast<const unsigned char*>(b64.data()),
                            static_cast<int>(b64.size()));
    if (n < 0) return Fail("Сохраненный пароль поврежден: задайте его заново.");
    size_t size = static_cast<size_t>(n);
    // EVP_DecodeBlock counts padding as data: 37 bytes are stored as 52 characters ending in two
    // '=', decode to 39, and lose 2 here. Otherwise the tag would be sought in the wrong place.
    for (size_t i = b64.size(); i > 0 && b64[i - 1] == '='; --i)
        --size; // padding decodes as zeros
    // Even an empty password has its IV and tag, 28 bytes; this also keeps ctSize below from
    // wrapping under zero.
    if (size < kIvSize + kTagSize) return Fail("Сохраненный пароль поврежден: задайте его заново.");
    unsigned char key[kKeySize];
    if (!GetKey(key, false)) return false;
    size_t ctSize = size - kIvSize - kTagSize;
    std::string plain(ctSize, '\0');
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    int len = 0;
    // The tag has to be set before the final step, which verifies it. Until that succeeds the
    // decrypted bytes are unproven, so they stay in plain, are wiped on failure, and reach out
    // only at the end.
    bool ok =
        ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key, blob.data()) == 1 &&
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &len,
                          blob.data() + kIvSize, static_cast<int>(ctSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, blob.data() + kIvSize + ctSize) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + len, &len) == 1;
    OPENSSL_cleanse(key, sizeof key);
    if (!ok) {
        OPENSSL_cleanse(plain.data(), plain.size());
        return Fail("Сохраненный пароль не расшифровывается ключом " + Shown(KeyPath()) +
                    ": задайте пароль заново.");
    }
    out = std::move(plain);
    return true;
}

} // namespace orn::secret
