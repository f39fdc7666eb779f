#include "binding.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "core/ostrevan/globaldata.h"
#include "entrypoints.h"
#include "pluginlib/profilelook.h"
#include "platform/marvosql/marvosql.h"
#include "squery.h"
#include "platform/win/filewatch.h"
#include "platform/win/ini.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/ui/driver.h"

namespace jorrinth {

namespace {

// Frees the crypto module when the library goes.
struct Holder {
    Binding binding;
    ~Holder() {
        if (binding.Module) FreeLibrary(binding.Module);
    }
} g_holder;

std::recursive_mutex g_lock;
std::shared_mutex g_cryptoLock;
thread_local int t_holds = 0;                    // exports of this thread holding g_lock
thread_local bool t_letGo = false;               // see CryptoLetGo
thread_local const Binding* t_section = nullptr; // the binding of this thread's CryptoSection
thread_local OutputRoom* t_scratch = nullptr;    // and its output buffer

// What the unsized functions of a crypto module may write at most (their
// size contract) beside the sizes the callers compute.
constexpr size_t kSignContract = 16384;
size_t CodingContract(size_t length) {
    return 88 + length + 10 + 16 + 8192;
}

CString FileNamePart(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    return CString(name);
}

template <class F> F Find(HMODULE module, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(module, name));
}

} // namespace

Binding& Crypto() {
    return g_holder.binding;
}

std::recursive_mutex& Lock() {
    return g_lock;
}

std::shared_mutex& CryptoLock() {
    return g_cryptoLock;
}

ExportHold::ExportHold() {
    ++t_holds;
}

ExportHold::~ExportHold() {
    --t_holds;
}

CryptoLetGo::CryptoLetGo() : m_was(t_letGo) {
    t_letGo = true;
}

CryptoLetGo::~CryptoLetGo() {
    t_letGo = m_was;
}

namespace {

// The output rooms of the runs that ended, for the next ones: a room made for
// every run would be taken from the allocator and given back at every order.
// A room grown past a send file's usual size is not kept.
class SpareRooms {
public:
    std::unique_ptr<OutputRoom> Take() {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_spare.empty()) return std::make_unique<OutputRoom>();
        std::unique_ptr<OutputRoom> room = std::move(m_spare.back());
        m_spare.pop_back();
        return room;
    }
    void Give(std::unique_ptr<OutputRoom> room) {
        if (!room || room->Size() > kKeptSize) return;
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_spare.size() < kKept) m_spare.push_back(std::move(room));
    }

private:
    static constexpr size_t kKeptSize = 256 * 1024, kKept = 4;
    std::mutex m_lock;
    std::vector<std::unique_ptr<OutputRoom>> m_spare;
};

SpareRooms& Spare() {
    static SpareRooms rooms;
    return rooms;
}

} // namespace

CryptoSection::CryptoSection() : m_binding(t_section ? *t_section : Crypto()), m_outer(t_section) {
    if (!m_outer) {
        CryptoLock().lock_shared();
        m_letGo = t_letGo && t_holds == 1;
        if (m_letGo) {
            --t_holds;
            g_lock.unlock(); // the export's own hold
        }
    }
    t_section = &m_binding;
    if (!m_outer) {
        m_scratch = Spare().Take();
        t_scratch = m_scratch.get();
    }
}

CryptoSection::~CryptoSection() {
    t_section = m_outer;
    if (m_outer) return;
    t_scratch = nullptr;
    Spare().Give(std::move(m_scratch));
    // The module's hold goes before Lock() is taken back: Lock() is never waited for under it.
    CryptoLock().unlock_shared();
    if (m_letGo) {
        g_lock.lock();
        ++t_holds;
    }
}

BYTE* OutputRoom::Get(size_t capacity) {
    if (m_size < capacity) {
        m_bytes.reset(new BYTE[capacity]);
        m_size = capacity;
    }
    return m_bytes.get();
}

bool InCryptoSection() {
    return t_section != nullptr;
}

void PutMessage(char* message, const CString& text) {
    if (!message) return;
    std::snprintf(message, 1024, "%s", text.GetString());
}

long LoadCryptoModule(char* message) {
    Binding& b = Crypto();
    const char* name = GetPassport()->CryptDLL;
    // The passport now names another module: that one is bound from now on.
    if (b.Module && b.ModuleName.CompareNoCase(name) != 0) UnloadCryptoModule();
    // Bound already: a loaded module's functions stay where they were found.
    if (b.Module && b.Sign) return 1;
    if (!b.Module) {
        if (CString refused; !CheckModuleSetting(name, "Passport.CryptDLL", refused)) {
            PutMessage(message, refused);
            return -1;
        }
        b.Module = LoadLibrary(name);
        if (!b.Module) {
            CString text;
            text.Format("Не могу загрузить динамическую библиотеку %s", name);
            PutMessage(message, text);
            return -1;
        }
        b.ModuleName = name;
    }
    b.Sign = Find<PFN_Sign>(b.Module, "Sign");
    if (!b.Sign) {
        UnloadCryptoModule();
        CString text;
        text.Format("Не найдена функция Sign в библиотеке %s", name);
        PutMessage(message, text);
        return -1;
    }
    b.SignSized = Find<PFN_SignSized>(b.Module, "SignSized");
    b.Coding = Find<PFN_Coding>(b.Module, "Coding");
    b.CodingSized = Find<PFN_CodingSized>(b.Module, "CodingSized");
    b.CheckSign = Find<PFN_CheckSign>(b.Module, "CheckSign");
    b.GetCurrentPubKeyID = Find<PFN_GetCurrentPubKeyID>(b.Module, "GetCurrentPubKeyID");
    b.GetCurrPubKeyID = Find<PFN_GetCurrPubKeyID>(b.Module, "GetCurrPubKeyID");
    b.GetStringInfo = Find<PFN_GetStringInfo>(b.Module, "GetStringInfo");
    b.GetStringInfoSized = Find<PFN_GetStringInfoSized>(b.Module, "GetStringInfoSized");
    b.GetStringInfoByStruct = Find<PFN_GetStringInfoByStruct>(b.Module, "GetStringInfoByStruct");
    b.StatePKI = FileNamePart(b.ModuleName).CompareNoCase("Mirvoskan.dll") == 0;
    return 1;
}

void UnloadCryptoModule() {
    Binding& b = Crypto();
    if (b.Module) {
        std::lock_guard<std::shared_mutex> alone(CryptoLock()); // no call of the module runs
        FreeLibrary(b.Module);
    }
    b = Binding();
}

namespace {

// Where the check module's file may change: its entry in its folder and,
// when the entry is a link, the file it names in that one's folder (the
// other files of the program folder, its logs and its database written all
// the time, leave the marks be). Marked before the file is looked at; empty
// when they cannot be watched (a path through a link, a link to a link or by
// a relative name...), then the file is looked up as before.
struct ModuleWatch {
    orn::watch::Mark entry, target;
    bool linked = false;

    static ModuleWatch Take(const std::string& native) {
        ModuleWatch w;
        const std::string folder = FolderOf(native);
        struct stat st {};
        if (folder.empty() || !Canonical(folder) || ::lstat(native.c_str(), &st) != 0) return w;
        if (S_ISLNK(st.st_mode)) {
            char named[PATH_MAX];
            const ssize_t n = ::readlink(native.c_str(), named, sizeof named - 1);
            if (n <= 0) return w;
            const std::string file(named, static_cast<size_t>(n));
            const std::string targetFolder = FolderOf(file);
            struct stat to {};
            if (targetFolder.empty() || !Canonical(targetFolder) || ::lstat(file.c_str(), &to) != 0 ||
                !S_ISREG(to.st_mode))
                return w;
            w.linked = true;
            w.target = orn::watch::Entry(targetFolder, NameOf(file));
            if (!w.target) return ModuleWatch();
        } else if (!S_ISREG(st.st_mode)) {
            return w;
        }
        w.entry = orn::watch::Entry(folder, NameOf(native));
        if (!w.entry) return ModuleWatch();
        return w;
    }
    explicit operator bool() const { return static_cast<bool>(entry); }
    // True when nothing happened in the folders since they were marked.
    bool Unchanged() const {
        return linked ? orn::watch::Unchanged({&entry, &target}) : orn::watch::Unchanged(entry);
    }

private:
    // The folder of an absolute path, empty for any other.
    static std::string FolderOf(const std::string& path) {
        const size_t slash = path.rfind('/');
        if (path.empty() || path[0] != '/' || slash == std::string::npos || slash + 1 == path.size())
            return {};
        return slash == 0 ? std::string("/") : path.substr(0, slash);
    }
    // The last part of an absolute path.
    static std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
    // A folder reached through no link: a link above it could be turned
    // elsewhere where no watch of the folder sees it.
    static bool Canonical(const std::string& folder) {
        char real[PATH_MAX];
        return ::realpath(folder.c_str(), real) && folder == real;
    }
};

// The check module stays loaded between calls while its file and the
// templates file it reads are the same: loading it again for every query
// walks its path and maps it anew. It keeps what it read of its templates
// file while loaded, so it is loaded anew when that file changes (another
// snapshot of it, as the profile functions read it). Its file is looked at
// again only when something happened in its folders since their marks.
struct CheckModule {
    CString path;       // as asked for
    std::string native; // the file it was loaded from
    FileIdentity identity;
    ModuleWatch watch;
    CString ini;
    std::shared_ptr<const void> iniSnapshot; // null without the file
    CPluginModule module;
    PFN_KESTLEWIN check = nullptr; // its entry, found once a load
} g_check;

// Whether the loaded module's file is the one it was loaded from; the marks
// are taken again when its folders had a change and the file stayed.
bool SameModuleFile(CheckModule& m) {
    if (m.watch.Unchanged()) return true;
    ModuleWatch watch = m.watch ? ModuleWatch::Take(m.native) : ModuleWatch();
    FileIdentity now;
    if (!now.Read(m.native) || !(now == m.identity)) return false;
    m.watch = watch;
    return true;
}

} // namespace

bool FileIdentity::Read(const std::string& native) {
    struct stat st {};
    if (native.empty() || ::stat(native.c_str(), &st) != 0) return false;
    dev = st.st_dev;
    ino = st.st_ino;
    size = st.st_size;
    mtimeSec = st.st_mtim.tv_sec;
    mtimeNsec = st.st_mtim.tv_nsec;
    return true;
}

bool FileIdentity::operator==(const FileIdentity& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtimeSec == o.mtimeSec &&
           mtimeNsec == o.mtimeNsec;
}

long CheckQueryParams(CLIENT_SQUERY::sQuery& query, char* message) {
    const CString path = orn::path::ProgramFolder() + "\\Kestlewin.dll";
    CheckModule& m = g_check;
    const CString ini = orn::path::ProgramFolder() + "\\Kestlewin.ini";
    std::shared_ptr<const void> iniNow = orn::plug::ProfileSnapshot(ini);
    const bool same =
        m.module && m.path == path && m.ini == ini && iniNow && iniNow == m.iniSnapshot && SameModuleFile(m);
    CString text;
    if (!same) {
        m.module.Free();
        m.check = nullptr;
        m.path = path;
        const CString file = orn::module::Resolve(path);
        m.native = file.IsEmpty() ? std::string() : orn::path::NativeString(file);
        // Without its templates file the module is loaded for this call alone.
        m.ini = ini;
        m.iniSnapshot = std::move(iniNow);
        m.watch = ModuleWatch::Take(m.native);
        if (!m.identity.Read(m.native) || !m.module.Load(path)) {
            m.module.Free();
            text.Format("Не могу загрузить модуль проверки параметров %s!\r\nЗапрос не может быть подписан и "
                        "отправлен!",
                        path.GetString());
            PutMessage(message, text);
            return -1;
        }
    }
    if (!m.check) m.check = m.module.Entry<PFN_KESTLEWIN>("Kestlewin");
    const PFN_KESTLEWIN check = m.check;
    if (!check) {
        text.Format("В модуле %s не найдена функция Kestlewin.\r\nЗапрос не может быть подписан и отправлен!",
                    path.GetString());
        PutMessage(message, text);
        return -1;
    }
    // Caught here, while the module that may throw is still loaded.
    try {
        return check(static_cast<DWORD>(query.QueryType), &query.InputParams, 1, message);
    } catch (const std::exception& e) {
        text.Format("Исключительная ситуация в модуле проверки параметров %s: %s", path.GetString(),
                    e.what());
    } catch (...) {
        text.Format("Исключительная ситуация в модуле проверки параметров %s.", path.GetString());
    }
    PutMessage(message, text);
    return -1;
}

long GetKeyOwnerData(const char* keyName, CString& name, CString& surname, CString& ident, CString& error) {
    Binding& b = Crypto();
    if (!b.GetStringInfoByStruct) return 1;
    sSignInfoItem items[3];
    std::memset(items, 0, sizeof items);
    const char* names[3] = {"2.5.4.4", "2.5.4.41", "IdentNumer"};
    for (int i = 0; i < 3; ++i) {
        items[i].Size = sizeof(sSignInfoItem);
        std::snprintf(items[i].Name, sizeof items[i].Name, "%s", names[i]);
    }
    std::shared_lock<std::shared_mutex> turn(CryptoLock());
    const int rc = b.GetStringInfoByStruct(keyName, items, 3);
    turn.unlock();
    if (rc != 1) {
        error = "Ошибка при получении информации о владельце ключа GetStringInfoByStruct";
        return rc;
    }
    for (auto& item : items) {
        item.Value[sizeof item.Value - 1] = 0;
        if (!std::strcmp(item.Name, "2.5.4.4"))
            surname = item.Value;
        else if (!std::strcmp(item.Name, "2.5.4.41"))
            name = item.Value;
        else if (!std::strcmp(item.Name, "IdentNumer"))
            ident = item.Value;
    }
    return 1;
}

namespace {
void ShowProcedureError(const char* procedure, long rc) {
    CString text;
    text.Format("Ошибка выполнения процедуры \"%s\". Код ошибки: %ld.", procedure, rc);
    MessageBox(nullptr, text, "SQL Ошибка", MB_OK | MB_ICONERROR);
}
} // namespace

long GetSignRightByCert(const char* keyId, char* right, long rightSize) {
    if (right && rightSize > 0) right[0] = 0;
    MarvoSql* sql = MainConnection;
    if (!sql) return 1;
    char id[256];
    std::snprintf(id, sizeof id, "%s", keyId ? keyId : "");
    long value = -1;
    sql->SetProcCmd("OrnSUOK_CERTS_SELECTBYKEY");
    sql->SetParam("@OPENKEYID", id);
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            long number = 0, rowRight = -1;
            char texts[4][251];
            sql->Flush();
            sql->Bind(&number);
            for (auto& t : texts)
                sql->Bind(t, 250);
            sql->Bind(&rowRight);
            while (sql->Fetch())
                value = rowRight;
        }
    const long rc = sql->GetReturnValue();
    if (rc != 1) ShowProcedureError("OrnSUOK_CERTS_SELECTBYKEY", rc);
    if ((value == 1 || value == 2 || value == 12) && right && rightSize > 0)
        std::snprintf(right, static_cast<size_t>(rightSize), "%ld", value);
    return 1;
}

long GetBankKeyList(CString& text) {
    text.Empty();
    LookupConnection lookup;
    if (!lookup.get()) {
        ShowProcedureError("OrnSUOK_CERTS_LIST_BANK_KEY", -1);
        return 1;
    }
    MarvoSql& sql = *lookup.get();
    sql.SetProcCmd("OrnSUOK_CERTS_LIST_BANK_KEY");
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            long number = 0;
            char key[251] = {};
            sql.Flush();
            sql.Bind(&number);
            sql.Bind(key, 250);
            while (sql.Fetch())
                if (key[0]) text += CString(key) + "^";
        }
    const long rc = sql.GetReturnValue();
    if (rc != 1) ShowProcedureError("OrnSUOK_CERTS_LIST_BANK_KEY", rc);
    return 1;
}

namespace {

// The output buffer of a crypto call: the section's own within one, kept for
// the library's next call elsewhere (callers hold Lock()): made anew, the pages
// of a buffer of this size go back to the system and come again, zeroed, at
// every order of a session. Only the bytes a call wrote are taken from it.
BYTE* Scratch(size_t capacity) {
    static OutputRoom shared;
    return (t_scratch ? *t_scratch : shared).Get(capacity);
}

} // namespace

int SignData(const char* keyName, const void* data, size_t length, std::vector<BYTE>& out) {
    out.clear();
    if (length > 0x7fffffff / 16) return -1;
    const size_t capacity = std::max((length + 10) * 10 + 1024, kSignContract);
    std::unique_lock<std::recursive_mutex> hold(Lock(), std::defer_lock);
    std::shared_lock<std::shared_mutex> turn(CryptoLock(), std::defer_lock);
    if (!t_section) hold.lock(), turn.lock();
    const Binding& b = t_section ? *t_section : Crypto();
    if (!b.SignSized && !b.Sign) return -1;
    BYTE* buffer = Scratch(capacity);
    int written = 0, rc;
    if (b.SignSized)
        rc = b.SignSized(keyName, data, static_cast<int>(length), buffer, static_cast<int>(capacity),
                         &written);
    else
        rc = b.Sign(keyName, data, static_cast<int>(length), buffer, &written, keyName);
    if (rc != 0) return rc;
    if (written < 0 || static_cast<size_t>(written) > capacity)
        return -1; // never trust a length past the buffer
    out.assign(buffer, buffer + written);
    return 0;
}

int EncryptData(const char* recipients, const void* data, size_t length, const char* keyName,
                std::vector<BYTE>& out) {
    out.clear();
    if (length > 0x7fffffff / 16) return -1;
    const size_t capacity = std::max(length * 10 + 1024, CodingContract(length));
    std::unique_lock<std::recursive_mutex> hold(Lock(), std::defer_lock);
    std::shared_lock<std::shared_mutex> turn(CryptoLock(), std::defer_lock);
    if (!t_section) hold.lock(), turn.lock();
    const Binding& b = t_section ? *t_section : Crypto();
    if (!b.Coding && !b.CodingSized) return -1;
    BYTE* buffer = Scratch(capacity);
    int written = 0, rc;
    if (b.CodingSized)
        rc = b.CodingSized(recipients, data, static_cast<int>(length), buffer, static_cast<int>(capacity),
                           &written, keyName);
    else
        rc = b.Coding(recipients, data, static_cast<int>(length), buffer, &written, keyName);
    if (rc != 0) return rc;
    if (written < 0 || static_cast<size_t>(written) > capacity) return -1;
    out.assign(buffer, buffer + written);
    return 0;
}

} // namespace jorrinth
