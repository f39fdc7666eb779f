// The send file of a query: its instruction text encrypted for the bank,
// followed by the signatures stored for it or by one made now. The file is
// written into a folder of the process's own inside the library's folder of
// the user under the temporary folder, which only the user can enter, and is
// always made new.
#include "sendfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <array>
#include <optional>
#include <set>
#include <string>

#include "binding.h"
#include "core/ostrevan/showerror.h"
#include "instruction.h"
#include "database/errors.h"
#include "platform/marvosql/marvosql.h"
#include "signing.h"
#include "squery.h"
#include "waitcursor.h"
#include "pluginlib/loadedmark.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "pluginlib/stagepoint.h"
#include "pluginlib/storedsigns.h"
#include "platform/win/resources/resources.h"

using CLIENT_SQUERY::sQuery;

namespace jorrinth {

namespace {

void PutLE32(std::vector<BYTE>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(v >> (8 * i)));
}

// The private folder last found to be ours alone (callers hold the library's
// lock): once checked, it stays so, as nobody else can change it. A write that
// finds it gone checks it again.
CString g_checkedFolder;
std::string g_checkedNative; // the same in the system's form, with its "/"
// What its name was worked out of: the settings file as the temporary folder
// was read from it, the process and the user.
std::shared_ptr<const void> g_checkedSettings;
pid_t g_checkedPid = 0;
uid_t g_checkedUid = 0;

// The temporary folder. GetTmpDir reads the settings file at every call: its
// answer is kept while that file stays as the profile functions read it (the
// same snapshot of it), so that a session of many orders reads it once;
// `fresh` asks it again.
// basis: the state of the file the answer was worked out of (null when it is
// not kept).
CString TmpDir(bool fresh, std::shared_ptr<const void>* basis = nullptr) {
    static CString cached;
    static std::shared_ptr<const void> seen;
    std::shared_ptr<const void> now = GetPrivateProfileSnapshot("kvmain.ini");
    if (!fresh && now && now == seen && !cached.IsEmpty()) {
        if (basis) *basis = seen;
        return cached;
    }
    CString dir = GetTmpDir();
    // GetTmpDir may have written the file: what it is now is what is kept.
    seen = GetPrivateProfileSnapshot("kvmain.ini");
    if (seen)
        cached = dir;
    else
        cached.Empty();
    if (basis) *basis = seen;
    return dir;
}

// This computer's name as the process folders carry it (found once).
const std::string& ComputerName() {
    static const std::string name = [] {
        char text[256] = {};
        if (gethostname(text, sizeof text - 1) != 0 || !text[0]) return std::string("computer");
        for (char* p = text; *p; ++p)
            if (*p == '/') *p = '_';
        return std::string(text);
    }();
    return name;
}

// The folder of this process inside the user's: "<process>@<computer>". Send
// files are named by the query's ID, so that each process (two installations
// of the user, two sessions at once) writes only its own, and what a killed
// process left is known as such. The number is asked every time: a process
// forked from one that wrote here is a process of its own.
std::string ProcessFolderName() {
    return std::to_string(static_cast<long>(getpid())) + "@" + ComputerName();
}

// The library's folder of the user under the temporary folder.
CString UserFolder(bool fresh, std::shared_ptr<const void>* basis = nullptr) {
    return TmpDir(fresh, basis) + "jorrinth-" + CString(std::to_string(geteuid()).c_str());
}

// Made when missing; true when it is a folder the user alone can enter.
bool OwnFolder(const std::string& native) {
    if (mkdir(native.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat st {};
    if (lstat(native.c_str(), &st) != 0) return false;
    return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// Removes the files of a folder (the send files; nothing else is made there).
void RemoveFiles(const std::string& native) {
    const int fd = open(native.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return;
    }
    while (const dirent* entry = readdir(dir)) {
        if (!std::strcmp(entry->d_name, ".") || !std::strcmp(entry->d_name, "..")) continue;
        unlinkat(dirfd(dir), entry->d_name, 0); // a folder inside is not ours and stays
    }
    closedir(dir);
}

// The user's folder and this process's in it, made when missing; false when
// either is not the user's alone. `folder`: this process's, with its "/".
// Whether the folder checked last is the one its name would be worked out to
// now: the same process and user, and the settings file unchanged since (its
// state is the same object while nothing changed it). Each send file asks.
bool CheckedStill() {
    if (g_checkedNative.empty() || !g_checkedSettings || g_checkedPid != getpid() ||
        g_checkedUid != geteuid())
        return false;
    return GetPrivateProfileSnapshot("kvmain.ini") == g_checkedSettings;
}

// The user's folder and this process's in it, made when missing; false when
// either is not the user's alone. Then g_checkedNative names it.
bool CheckPrivateFolder(bool recheck = false) {
    if (!recheck && CheckedStill()) return true;
    std::shared_ptr<const void> basis;
    const CString user = UserFolder(recheck, &basis);
    const CString folder = user + "/" + CString(ProcessFolderName().c_str());
    if (!recheck && !g_checkedFolder.IsEmpty() && g_checkedFolder == folder) {
        g_checkedSettings = std::move(basis);
        g_checkedPid = getpid(), g_checkedUid = geteuid();
        return true;
    }
    g_checkedFolder.Empty();
    g_checkedNative.clear();
    g_checkedSettings.reset();
    const std::string native = orn::path::NativeString(folder);
    if (!OwnFolder(orn::path::NativeString(user)) || !OwnFolder(native)) return false;
    // Found with files in it, the folder is an ended process's of the same
    // number: none of them is ours to send.
    static std::set<std::string> cleared;
    if (cleared.insert(native).second) RemoveFiles(native);
    g_checkedFolder = folder;
    g_checkedNative = native + "/";
    g_checkedSettings = std::move(basis);
    g_checkedPid = getpid(), g_checkedUid = geteuid();
    return true;
}

// The same, with `folder` this process's, with its "/".
bool PrivateFolder(CString& folder, bool recheck = false) {
    if (!CheckPrivateFolder(recheck)) return false;
    folder = g_checkedFolder + "/";
    return true;
}

// The bytes of a send file in their order, each piece where it already lies.
using Pieces = std::array<iovec, 4>;

// Writes the file anew (an old one of the name is removed, a link is never
// followed); 0 or the system error code.
long WriteNew(const std::string& native, const Pieces& bytes) {
    constexpr int kNew = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    // Made at once where the name is free (the usual case: one look-up of it);
    // whatever holds the name otherwise goes first.
    int fd = open(native.c_str(), kNew, 0600);
    if (fd < 0 && errno == EEXIST) {
        if (unlink(native.c_str()) != 0 && errno != ENOENT)
            return static_cast<long>(orn::path::ErrorFromErrno(errno));
        fd = open(native.c_str(), kNew, 0600);
    }
    if (fd < 0) return static_cast<long>(orn::path::ErrorFromErrno(errno));
    Pieces left = bytes;
    size_t first = 0;
    while (first < left.size()) {
        if (left[first].iov_len == 0) {
            ++first;
            continue;
        }
        ssize_t n = writev(fd, left.data() + first, static_cast<int>(left.size() - first));
        if (n < 0) {
            if (errno == EINTR) continue;
            const long code = static_cast<long>(orn::path::ErrorFromErrno(errno));
            close(fd);
            unlink(native.c_str());
            return code;
        }
        // A short write goes on from the first byte not written.
        for (; first < left.size() && n > 0; ++first) {
            const size_t done = std::min(static_cast<size_t>(n), left[first].iov_len);
            left[first].iov_base = static_cast<char*>(left[first].iov_base) + done;
            left[first].iov_len -= done;
            n -= static_cast<ssize_t>(done);
            if (left[first].iov_len != 0) break;
        }
    }
    if (close(fd) != 0) {
        const long code = static_cast<long>(orn::path::ErrorFromErrno(errno));
        unlink(native.c_str());
        return code;
    }
    return 0;
}

// A signature's head in the send file's block: its whole length, then the
// key's name in a field of ten bytes, padded with zeros, unterminated when full.
void PutSignatureHead(std::vector<BYTE>& block, size_t length, const char* key) {
    PutLE32(block, static_cast<uint32_t>(length));
    char ten[10] = {};
    std::memcpy(ten, key, strnlen(key, sizeof ten));
    block.insert(block.end(), ten, ten + sizeof ten);
}

// signatures: each stored signature whole (a row whose A is 0 begins one);
// keys: its key as the row names it, whole.
long CollectStoredSigns(long queryId, std::vector<BYTE>& block, std::vector<std::vector<BYTE>>& signatures,
                        std::vector<std::string>& keys, MarvoSql* sql) {
    block.clear();
    signatures.clear();
    keys.clear();
    if (!sql) sql = MainConnection;
    if (!sql) return -1;
    orn::plug::WaitCursor wait;
    sql->SetProcCmd("OrnGetCountSign");
    sql->SetParam("@QueryID", &queryId);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            char key[251] = {};
            long a = 0, b = 0, n = 0;
            BYTE bytes[250];
            sql->Flush();
            sql->Bind(key, 250);
            sql->Bind(&a);
            sql->Bind(&b);
            sql->BindBytes(bytes, sizeof bytes, &n);
            while (sql->Fetch()) {
                if (a == 0) {
                    PutSignatureHead(block, static_cast<size_t>(b), key);
                    signatures.emplace_back();
                    keys.emplace_back(key);
                }
                block.insert(block.end(), bytes, bytes + n);
                if (signatures.empty()) signatures.emplace_back(), keys.emplace_back(); // never valid
                signatures.back().insert(signatures.back().end(), bytes, bytes + n);
            }
        }
    return sql->GetReturnValue();
}

// fileName: the send file in the system's form.
// data: where the bytes go in place of the file, when given.
long WriteFile(const char* keyName, const std::string& text, const std::string& fileName, COrnError* error,
               const CryptoOps& ops, const std::vector<BYTE>* stored, std::vector<BYTE>* data) {
    CString recipients;
    if (Crypto().StatePKI) GetBankKeyList(recipients);
    std::vector<BYTE> encrypted, signature;
    int rc, signRc = 0;
    {
        // Both calls in one run of the crypto module; the library's lock goes
        // meanwhile where the export allows it.
        CryptoSection section;
        rc = ops.encrypt(recipients, text.data(), text.size(), keyName, encrypted);
        if (rc == 0 && !encrypted.empty() && !stored)
            signRc = ops.sign(keyName, text.data(), text.size(), signature);
    }
    if (rc == 0 && encrypted.empty()) rc = -1; // "done" without a ciphertext is no encryption
    if (rc != 0) {
        if (error) error->ErrorType = 3, error->Error = rc;
        return rc;
    }
    // The lengths of the ciphertext and of the text, the ciphertext, then the
    // signatures: the stored block without its first key's field, or the
    // length of the one made now and its bytes.
    BYTE head[12];
    auto put = [&head](size_t at, size_t v) {
        for (size_t i = 0; i < 4; ++i)
            head[at + i] = static_cast<BYTE>(static_cast<uint32_t>(v) >> (8 * i));
    };
    put(0, encrypted.size());
    put(4, text.size());
    auto piece = [](const BYTE* at, size_t length) { return iovec{const_cast<BYTE*>(at), length}; };
    Pieces file;
    if (stored) {
        file = {piece(head, 8), piece(encrypted.data(), encrypted.size()), piece(stored->data(), 4),
                piece(stored->data() + 14, stored->size() - 14)};
    } else {
        if (signRc == 0 && signature.empty()) signRc = -1; // nor one without a signature
        if (signRc != 0) {
            if (error) error->ErrorType = 6, error->Error = signRc;
            return signRc;
        }
        put(8, signature.size());
        file = {piece(head, 8), piece(encrypted.data(), encrypted.size()), piece(head + 8, 4),
                piece(signature.data(), signature.size())};
    }
    orn::StagePoint("writing");
    if (data) {
        data->clear();
        size_t total = 0;
        for (const iovec& p : file)
            total += p.iov_len;
        data->reserve(total);
        for (const iovec& p : file)
            data->insert(data->end(), static_cast<const BYTE*>(p.iov_base),
                         static_cast<const BYTE*>(p.iov_base) + p.iov_len);
        return 0;
    }
    long code = WriteNew(fileName, file);
    if (code == static_cast<long>(ERROR_PATH_NOT_FOUND) || code == static_cast<long>(ERROR_FILE_NOT_FOUND)) {
        // The folder went since it was checked: made and checked again, and
        // the file written where its name now says.
        if (CheckPrivateFolder(true))
            code = WriteNew(g_checkedNative + fileName.substr(fileName.find_last_of('/') + 1), file);
    }
    if (code != 0 && error) error->ErrorType = 2, error->Error = code;
    return code;
}

// The stored signatures go beside the text built now: each must cover that
// text byte for byte (the parameters may have changed since the signing) and
// be the signature of the key its row names (keys). Signing again needs the
// key holders, so a text they did not sign is refused.
// 0, or the check's code with the message.
int CheckStoredSigns(long queryId, const std::string& text, const std::vector<std::vector<BYTE>>& signatures,
                     const std::vector<std::string>& keys, char* message) {
    const Binding& b = Crypto();
    CString line;
    if (!b.CheckSign) {
        line.Format("В библиотеке %s не найдена функция CheckSign: подписи под документом не могут быть "
                    "проверены, документ не отправлен!",
                    b.ModuleName.GetString());
        PutMessage(message, line);
        return -1;
    }
    if (signatures.empty()) {
        PutMessage(message, "Ошибка -1 получения подписей под документом!");
        return -1;
    }
    for (size_t n = 0; n < signatures.size(); ++n) {
        const auto& signature = signatures[n];
        const std::string key = n < keys.size() ? keys[n] : std::string();
        std::string signer;
        int rc = signature.empty()
                     ? -1
                     : orn::plug::CheckStoredSigner(
                           key,
                           [&](char* client) {
                               return InCryptoTurn([&] {
                                   return b.CheckSign(client, text.data(), static_cast<int>(text.size()),
                                                      signature.data(), static_cast<int>(signature.size()),
                                                      nullptr);
                               });
                           },
                           signer);
        if (rc == orn::plug::kOtherSigner) {
            line.Format("Запрос ID %ld: %s.\r\nДокумент не отправлен, подпишите его заново.", queryId,
                        orn::plug::OtherSignerRefusal(key, signer).GetString());
            PutMessage(message, line);
            return rc;
        }
        if (rc != 0) {
            line.Format("Запрос ID %ld: подпись под документом не соответствует тексту платежной инструкции "
                        "(код %d): документ изменен после подписания либо подпись повреждена.\r\nДокумент не "
                        "отправлен, подпишите его заново.",
                        queryId, rc);
            PutMessage(message, line);
            return rc;
        }
    }
    return 0;
}

} // namespace

bool RemoveEndedSessionsFiles() {
    // Nothing is made here: a folder that is not there holds nothing left.
    const std::string user = orn::path::NativeString(UserFolder(false));
    struct stat st {};
    if (lstat(user.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) return false;
    DIR* dir = opendir(user.c_str());
    if (!dir) return false;
    const std::string here = "@" + ComputerName();
    std::vector<std::string> ended;
    while (const dirent* entry = readdir(dir)) {
        // Only this computer's processes can be known to be gone.
        const std::string name = entry->d_name;
        const size_t at = name.find('@');
        if (at == std::string::npos || at == 0 || name.compare(at, std::string::npos, here) != 0) continue;
        if (name.find_first_not_of("0123456789") != at) continue;
        const long pid = std::atol(name.c_str());
        if (pid <= 0 || pid == static_cast<long>(getpid())) continue;
        if (kill(static_cast<pid_t>(pid), 0) == -1 && errno == ESRCH) ended.push_back(user + "/" + name);
    }
    closedir(dir);
    for (const std::string& gone : ended) {
        RemoveFiles(gone);
        rmdir(gone.c_str());
    }
    return true;
}

bool SendFileName(long queryId, CString& path) {
    CString folder;
    if (!PrivateFolder(folder)) return false;
    path.Format("%s%ld.cod", folder.GetString(), queryId);
    return true;
}

namespace {

// Room for as many parameters as the order before had: a list grown one
// parameter at a time copies each.
std::atomic<size_t> g_paramsHint{0};

long LoadOrder(long queryId, MarvoSql* sql, sQuery& query) {
    query.ID = queryId;
    query.InputParams.reserve(g_paramsHint.load(std::memory_order_relaxed));
    const long rc = query.Load(sql, 1, 1, 1, nullptr);
    g_paramsHint.store(query.InputParams.size(), std::memory_order_relaxed);
    return rc;
}

} // namespace

namespace {
// The order of the last signing, for its send data (SignedOrder).
SignedOrder g_signedOrder;
} // namespace

SignedOrder SignedOrder::Before(const sQuery& query) {
    SignedOrder order;
    MarvoSql* sql = MainConnection;
    if (!sql) return order;
    MarvoSql::DataMark mark = CLIENT_SQUERY::LoadedMark(query, sql);
    if (!mark || !sql->Unchanged(mark)) return order;
    order.m_query = std::make_unique<sQuery>(query);
    order.m_mark = std::move(mark);
    order.m_sql = sql;
    order.m_user = MarvoSql::GetMainUserName();
    return order;
}

void SignedOrder::Keep(SignedOrder&& order, long rc, SignatureAlone&& signature) {
    // Nothing was committed since the load but the signature's rows, which
    // hold nothing of the order: the signing's own last write, begun where
    // the load found the database. The signature that write found alone is
    // then all the text has at the mark moved past it.
    const bool unchanged = order.m_query && order.m_sql->Unchanged(order.m_mark);
    const bool still = order.m_query && rc == 1 && MainConnection == order.m_sql &&
                       (unchanged || order.m_sql->PassOwnCommit(order.m_mark));
    if (still && !unchanged && signature.queryId == order.m_query->ID)
        order.m_signature = std::move(signature);
    g_signedOrder = still ? std::move(order) : SignedOrder();
}

// The kept order taken for its send data, once.
class SignedOrderTake {
public:
    // The order of queryId the signing was handed, moved into query with the
    // mark it stands for, when nothing was committed since but the signature
    // and the connection's own noted writes (its state stored after the
    // signing); false otherwise, and it is read as stored.
    static bool Take(long queryId, sQuery& query, MarvoSql::DataMark& mark, SignatureAlone& signature) {
        if (!g_signedOrder.m_query || g_signedOrder.m_query->ID != queryId) return false;
        SignedOrder order = std::move(g_signedOrder);
        g_signedOrder = SignedOrder();
        MarvoSql* sql = MainConnection;
        if (!sql || sql != order.m_sql || order.m_user != MarvoSql::GetMainUserName()) return false;
        if (!sql->Unchanged(order.m_mark) &&
            !(sql->PassNotedCommit(order.m_mark) && sql->Unchanged(order.m_mark)))
            return false;
        // The record copied without its parameters, which move along.
        std::vector<sInputParam> params;
        params.swap(order.m_query->InputParams);
        query = *order.m_query;
        query.InputParams.swap(params);
        mark = std::move(order.m_mark);
        signature = std::move(order.m_signature);
        return true;
    }
};

void ReadOrder(long queryId, MarvoSql& sql, OrderReads& reads) {
    reads.loaded = LoadOrder(queryId, &sql, reads.query);
    if (reads.query.QueryType == 0) return; // nothing more is asked of a query not found
    reads.signs = CollectStoredSigns(queryId, reads.block, reads.signatures, reads.keys, &sql);
    if (reads.signs == -181) {
        char keyMessage[1024] = {};
        reads.keyRc = GetSignKeyName(queryId, reads.keyName, 1, keyMessage, &sql);
    }
    reads.lacking = orn::plug::SignaturesLacking(sql, queryId, reads.lackingRc);
}

long WriteSendFile(long queryId, bool ex, const CryptoOps& ops, char* message, COrnError* error,
                   std::vector<BYTE>* data, OrderReads* read) {
    CString text;
    const long skipEmpty = ReadSkipEmpty();
    long rc = LoadCryptoModule(message);
    if (rc != 1) return rc;
    if (!ex) ops.install();

    sQuery own;
    sQuery& query = read ? read->query : own;
    // The order the signing was handed just before stands for the one stored
    // while the database holds it so: looked at again once the signatures
    // are read.
    MarvoSql::DataMark signedMark;
    SignatureAlone signedAlone;
    const bool signedOrder = !read && SignedOrderTake::Take(queryId, own, signedMark, signedAlone);
    // The order and its signatures are read in one look at the database, and
    // so as they stood together; the look ends before the crypto module runs.
    std::optional<MarvoSql::SharedReads> reading;
    if (!read) reading.emplace(MainConnection);
    rc = read ? read->loaded : signedOrder ? 1 : LoadOrder(queryId, nullptr, query);
    // Only the database's answer that there is no such order tells it was
    // deleted; a read that failed says nothing of it.
    const bool absent = rc == orn::db::kQueryNotFound || (rc == 1 && query.QueryType == 0);
    if ((rc != 1 && !absent) || (ex && absent)) {
        text.Format("Не могу прочитать входные параметры запроса ID=%ld, код ошибки: %ld", queryId, rc);
        PutMessage(message, text);
        return rc == 1 ? 0 : rc;
    }
    if (absent) {
        const char* format = orn::res::FindString(20007);
        text.Format(
            format ? format
                   : "Невозможно получить данные о запросе с идентификатором ID = %d.\r\nВозможно, данный "
                     "запрос был удален либо не существует.",
            static_cast<int>(queryId));
        PutMessage(message, text);
        return 0;
    }
    rc = CheckQueryParams(query, message);
    if (rc != 1) return rc;

    std::string instruction;
    CString refusal;
    if (!BuildInstruction(query.QueryType, query.InputParams, skipEmpty, instruction, refusal)) {
        PutMessage(message, refusal);
        return -1;
    }

    char keyName[256] = {};
    Binding& b = Crypto();
    const bool currentKey = ex && b.StatePKI && b.GetCurrPubKeyID;
    if (currentKey) {
        const int r = InCryptoTurn([&] { return b.GetCurrPubKeyID(keyName, sizeof keyName); });
        keyName[sizeof keyName - 1] = 0;
        if (r != 0) {
            text.Format("Ошибка формирования подписи ключом: %d! Невозможно определить идентификатор ключа",
                        r);
            PutMessage(message, text);
            return r;
        }
    }

    if (!data && !CheckPrivateFolder()) {
        if (error) error->ErrorType = 2, error->Error = ERROR_ACCESS_DENIED;
        text.Format("Ошибка %s %ld", "подписи", static_cast<long>(ERROR_ACCESS_DENIED));
        PutMessage(message, text);
        return ERROR_ACCESS_DENIED;
    }

    // The checked folder's own form: the file is new, so looking it up by its name finds nothing.
    const std::string fileName = data ? std::string() : g_checkedNative + std::to_string(queryId) + ".cod";
    std::vector<BYTE> own_block;
    std::vector<std::vector<BYTE>> own_signatures;
    std::vector<BYTE>& block = read ? read->block : own_block;
    std::vector<std::vector<BYTE>>& signatures = read ? read->signatures : own_signatures;
    std::vector<std::string> own_keys;
    std::vector<std::string>& keys = read ? read->keys : own_keys;
    bool ruleMet = false; // found so by the signing, as the mark below holds the database
    if (read) {
        rc = read->signs;
    } else if (signedOrder && signedAlone.queryId == queryId) {
        // The signing's own signature, which its store found the only one:
        // the block as the rows give it, while the mark below still holds.
        PutSignatureHead(block, signedAlone.bytes.size(), signedAlone.key.c_str());
        block.insert(block.end(), signedAlone.bytes.begin(), signedAlone.bytes.end());
        signatures.assign(1, std::move(signedAlone.bytes));
        keys.assign(1, std::move(signedAlone.key));
        ruleMet = signedAlone.ruleMet;
        rc = 1;
    } else {
        rc = CollectStoredSigns(queryId, block, signatures, keys, nullptr);
    }
    // A commit meanwhile, or a signature state asked of it (none stored),
    // and the order is read as it is stored now, from the start.
    if (signedOrder && (rc == -181 || !MainConnection || !MainConnection->Unchanged(signedMark))) {
        reading.reset();
        return WriteSendFile(queryId, ex, ops, message, error, data, nullptr);
    }
    reading.reset();
    long written;
    if (rc == 1) {
        // The block begins with its first signature's length and key text.
        if (block.size() < 14) {
            text.Format("Ошибка %ld получения подписей под документом!", -1L);
            PutMessage(message, text);
            return -1;
        }
        if (const int checked = CheckStoredSigns(queryId, instruction, signatures, keys, message)) {
            if (error) error->ErrorType = 6, error->Error = checked;
            return checked == 1 ? -1 : checked;
        }
        // It goes only with every signature its rules ask, however it came
        // to be ready: as the steps into the sending states ask them, the
        // database says which it lacks.
        // Read ahead with the order where it was (on the reading thread's own
        // connection), else here; or told by the signing just before on this
        // connection (the list of what the order lacks it read past its
        // signature's store, or the type's rules it keeps), while nothing
        // else has been committed since.
        if ((read || MainConnection) && !ruleMet) {
            long listed = read ? read->lackingRc : 1;
            const CString lacking =
                read ? read->lacking : orn::plug::SignaturesLacking(*MainConnection, queryId, listed);
            if (!lacking.IsEmpty()) {
                if (error) error->ErrorType = 6, error->Error = listed == 1 ? -1 : listed;
                PutMessage(message, orn::plug::LackingRefusal(query, lacking));
                return -1;
            }
        }
        if (!currentKey) {
            std::memcpy(keyName, block.data() + 4, 10);
            keyName[10] = 0;
        }
        written = WriteFile(keyName, instruction, fileName, error, ops, &block, data);
    } else if (rc == -181) {
        // The session's own key never signs in place of the officers whose
        // signatures the order's rule asks for: it waits for them.
        if (!orn::plug::SessionSignsUnsigned(query, false)) {
            if (error) error->ErrorType = 6, error->Error = -1;
            PutMessage(message, orn::plug::UnsignedRefusal(query));
            return -1;
        }
        if (!currentKey) {
            if (read) {
                std::snprintf(keyName, sizeof keyName, "%s", read->keyName);
                rc = read->keyRc;
            } else {
                char keyMessage[1024] = {};
                rc = GetSignKeyName(queryId, keyName, 1, keyMessage);
            }
            if (rc != 1) {
                text.Format("Ошибка %ld получения имени ключа криптозащиты!", rc);
                PutMessage(message, text);
                return rc;
            }
        }
        written = WriteFile(keyName, instruction, fileName, error, ops, nullptr, data);
    } else {
        text.Format("Ошибка %ld получения подписей под документом!", rc);
        PutMessage(message, text);
        return rc;
    }
    if (written == 0) return 1;
    text.Format("Ошибка %s %ld", error && error->ErrorType == 3 ? "шифрования" : "подписи", written);
    PutMessage(message, text);
    return written;
}

} // namespace jorrinth
