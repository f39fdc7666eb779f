#include "database/walfile.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

// Every method goes to the system's own file layer. A connection's log is the
// one exception: the pages a transaction appends (each as two writes, the
// frame's header and the page) are kept in memory and written as one when
// the frame that ends the transaction has its page, before the engine syncs
// the log or makes the transaction seen by others; an error of that write is
// the append's. Anything else done with the log (a read, its size, a sync, a
// write elsewhere than its end, closing it) first writes what is kept, and so
// does every lock or barrier of the database's shared index, so that nothing
// kept outlives the write lock of the transaction that wrote it.
namespace orn::db {
namespace gathering {
namespace {

constexpr size_t kFrameHeader = 24;
constexpr size_t kMaxGathered = 1 << 20;
constexpr size_t kWriteAtMost = 1 << 16;

sqlite3_vfs* g_system = nullptr;

struct File {
    sqlite3_file base; // what the engine holds; its methods are ours
    sqlite3_file* real = nullptr;
    bool mainDb = false;
    const char* name = nullptr; // the engine's name of a main database
    File* log = nullptr;        // a main database's log, while it is open
    File* db = nullptr;         // a log's database
    bool gather = false;
    std::vector<char> kept;                        // a log's bytes not yet written...
    sqlite3_int64 keptAt = 0;                      // ...from this offset
    sqlite3_int64 end = 0;                         // where this log's appends have reached
    bool commitFrame = false;                      // the next append is the transaction's last page
    const volatile unsigned char* index = nullptr; // a main database's shared index, once mapped
    // A main database's last write lock of this connection: what was
    // committed as it was taken and as it was given up (nobody else commits
    // in between).
    LogState writeFrom, writeTo;

    int Flush() {
        int rc = SQLITE_OK;
        // The system's layer takes writes of less than 128 KiB.
        for (size_t at = 0; at < kept.size() && rc == SQLITE_OK; at += kWriteAtMost)
            rc = real->pMethods->xWrite(real, kept.data() + at,
                                        static_cast<int>(std::min(kWriteAtMost, kept.size() - at)),
                                        keptAt + static_cast<sqlite3_int64>(at));
        kept.clear();
        return rc;
    }
};

std::mutex g_namesMutex;
std::unordered_map<const char*, File*>& Names() {
    static std::unordered_map<const char*, File*> names;
    return names;
}

File* Of(sqlite3_file* f) {
    return reinterpret_cast<File*>(f);
}
sqlite3_file* Real(sqlite3_file* f) {
    return Of(f)->real;
}

int Close(sqlite3_file* f) {
    File* file = Of(f);
    int rc = file->Flush();
    {
        std::lock_guard<std::mutex> lock(g_namesMutex);
        if (file->mainDb) {
            Names().erase(file->name);
            if (file->log) file->log->db = nullptr;
        }
        if (file->db) file->db->log = nullptr;
    }
    int closed = file->real->pMethods ? file->real->pMethods->xClose(file->real) : SQLITE_OK;
    file->~File();
    return rc != SQLITE_OK ? rc : closed;
}

int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    if (int rc = Of(f)->Flush(); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}

int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    File* file = Of(f);
    if (!file->gather) return file->real->pMethods->xWrite(file->real, data, amount, offset);
    const auto size = static_cast<sqlite3_int64>(amount);
    if (offset == 0) {
        // The log begun again from its header.
        if (int rc = file->Flush(); rc != SQLITE_OK) return rc;
        file->end = 0;
    }
    const bool appends = file->kept.empty()
                             ? offset >= file->end
                             : offset == file->keptAt + static_cast<sqlite3_int64>(file->kept.size());
    if (!appends) {
        // A frame this transaction wrote, written again (its checksum made
        // anew): in place, now.
        file->commitFrame = false;
        if (int rc = file->Flush(); rc != SQLITE_OK) return rc;
        int rc = file->real->pMethods->xWrite(file->real, data, amount, offset);
        if (offset + size > file->end) file->end = offset + size;
        return rc;
    }
    if (file->kept.empty()) file->keptAt = offset;
    const char* bytes = static_cast<const char*>(data);
    file->kept.insert(file->kept.end(), bytes, bytes + amount);
    file->end = offset + size;
    const bool last = file->commitFrame;
    // A frame's header: its second word, the database's size, is set only in
    // the frame that ends a transaction.
    file->commitFrame =
        static_cast<size_t>(amount) == kFrameHeader && (bytes[4] | bytes[5] | bytes[6] | bytes[7]) != 0;
    if (last || file->kept.size() >= kMaxGathered) return file->Flush();
    return SQLITE_OK;
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    File* file = Of(f);
    if (int rc = file->Flush(); rc != SQLITE_OK) return rc;
    if (file->end > size) file->end = size;
    return file->real->pMethods->xTruncate(file->real, size);
}

int Sync(sqlite3_file* f, int flags) {
    if (int rc = Of(f)->Flush(); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xSync(Real(f), flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    if (int rc = Of(f)->Flush(); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xFileSize(Real(f), size);
}

int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}

int FileControl(sqlite3_file* f, int op, void* arg) {
    if (int rc = Of(f)->Flush(); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}

int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

// The shared index's locks and barriers are the database file's: its log's
// kept bytes are written first.
int FlushLog(sqlite3_file* f) {
    File* log = Of(f)->log;
    return log ? log->Flush() : SQLITE_OK;
}

int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    const int rc = Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
    if (rc == SQLITE_OK && region == 0 && *out)
        Of(f)->index = static_cast<const volatile unsigned char*>(*out);
    return rc;
}

// What the shared index's header says was committed; invalid while a
// commit is writing it.
LogState Header(const volatile unsigned char* index) {
    LogState state;
    if (!index) return state;
    // A commit writes the second copy, then the first: the two alike are a
    // header written whole. The index is mapped at a page's start: its
    // copies are read a word at a time (a mark is asked for several times a
    // statement), bytes only where it is not so aligned.
    constexpr size_t kWords = sizeof state.header / sizeof(uint64_t);
    static_assert(sizeof state.header % sizeof(uint64_t) == 0);
    unsigned char second[sizeof state.header];
    if (reinterpret_cast<uintptr_t>(index) % alignof(uint64_t) == 0) {
        const auto* words = reinterpret_cast<const volatile uint64_t*>(index);
        uint64_t first[kWords], again[kWords];
        for (size_t i = 0; i < kWords; ++i)
            first[i] = words[i];
        std::atomic_thread_fence(std::memory_order_acquire);
        for (size_t i = 0; i < kWords; ++i)
            again[i] = words[kWords + i];
        std::memcpy(state.header, first, sizeof first);
        std::memcpy(second, again, sizeof again);
    } else {
        for (size_t i = 0; i < sizeof state.header; ++i)
            state.header[i] = index[i];
        std::atomic_thread_fence(std::memory_order_acquire);
        for (size_t i = 0; i < sizeof second; ++i)
            second[i] = index[sizeof state.header + i];
    }
    constexpr size_t kIsInit = 12;
    state.valid = state.header[kIsInit] == 1 && std::memcmp(state.header, second, sizeof second) == 0;
    return state;
}

int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    // The write lock is the index's first; its span is noted while it is held.
    constexpr int kWriteLock = 0;
    const bool writeLock = offset == kWriteLock && n == 1 && (flags & SQLITE_SHM_EXCLUSIVE);
    if (writeLock && (flags & SQLITE_SHM_UNLOCK) && Of(f)->index) {
        Of(f)->writeTo = Header(Of(f)->index);
        if (!Of(f)->writeTo.valid) Of(f)->writeFrom = LogState();
    }
    if (File* log = Of(f)->log) {
        // What is kept as a lock is given up is what a transaction rolled
        // back had spilled: were its write to fail, nothing is lost.
        if (int rc = log->Flush(); rc != SQLITE_OK && !(flags & SQLITE_SHM_UNLOCK)) return rc;
        // A lock given up ends what its holder wrote: the next transaction's
        // appends may start where another connection's ended.
        if (flags & SQLITE_SHM_UNLOCK) log->end = 0;
    }
    const int rc = Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    if (writeLock && (flags & SQLITE_SHM_LOCK)) {
        Of(f)->writeTo = LogState();
        Of(f)->writeFrom = rc == SQLITE_OK && Of(f)->index ? Header(Of(f)->index) : LogState();
    }
    return rc;
}

void ShmBarrier(sqlite3_file* f) {
    FlushLog(f);
    Real(f)->pMethods->xShmBarrier(Real(f));
}

int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    FlushLog(f);
    Of(f)->index = nullptr;
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}

int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    if (int rc = Of(f)->Flush(); rc != SQLITE_OK) return rc;
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}

int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
}

const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = new (f) File();
    file->real =
        reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + vfs->szOsFile - g_system->szOsFile);
    file->real->pMethods = nullptr;
    int rc = g_system->xOpen(g_system, name, file->real, flags, outFlags);
    // The shared index's methods are the third version's.
    if (rc != SQLITE_OK || !file->real->pMethods || file->real->pMethods->iVersion < 3) {
        if (file->real->pMethods) file->real->pMethods->xClose(file->real);
        file->~File();
        f->pMethods = nullptr;
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    std::lock_guard<std::mutex> lock(g_namesMutex);
    if ((flags & SQLITE_OPEN_MAIN_DB) && name) {
        file->mainDb = true;
        file->name = name;
        Names()[name] = file;
    } else if ((flags & SQLITE_OPEN_WAL) && name) {
        // Gathered only with its database known: its locks write what is kept.
        auto it = Names().find(sqlite3_filename_database(name));
        if (it != Names().end() && !it->second->log) {
            file->db = it->second;
            it->second->log = file;
            file->gather = true;
        }
    }
    f->pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_system->xDelete(g_system, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return g_system->xAccess(g_system, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return g_system->xFullPathname(g_system, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return g_system->xDlOpen(g_system, name);
}
void DlError(sqlite3_vfs*, int n, char* out) {
    g_system->xDlError(g_system, n, out);
}
void (*DlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return g_system->xDlSym(g_system, h, sym);
}
void DlClose(sqlite3_vfs*, void* h) {
    g_system->xDlClose(g_system, h);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
    return g_system->xRandomness(g_system, n, out);
}
int Sleep(sqlite3_vfs*, int us) {
    return g_system->xSleep(g_system, us);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return g_system->xCurrentTime(g_system, out);
}
int GetLastError(sqlite3_vfs*, int n, char* out) {
    return g_system->xGetLastError ? g_system->xGetLastError(g_system, n, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    if (g_system->iVersion >= 2 && g_system->xCurrentTimeInt64)
        return g_system->xCurrentTimeInt64(g_system, out);
    double days = 0;
    int rc = g_system->xCurrentTime(g_system, &days);
    *out = static_cast<sqlite3_int64>(days * 86400000.0);
    return rc;
}

sqlite3_vfs g_vfs;

} // namespace

const char* Register() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_system = sqlite3_vfs_find(nullptr);
        g_vfs = {};
        g_vfs.iVersion = 2;
        const int own = (static_cast<int>(sizeof(File)) + 7) & ~7;
        g_vfs.szOsFile = own + g_system->szOsFile;
        g_vfs.mxPathname = g_system->mxPathname;
        g_vfs.zName = "orn-gathered-log";
        g_vfs.xOpen = Open;
        g_vfs.xDelete = Delete;
        g_vfs.xAccess = Access;
        g_vfs.xFullPathname = FullPathname;
        g_vfs.xDlOpen = DlOpen;
        g_vfs.xDlError = DlError;
        g_vfs.xDlSym = DlSym;
        g_vfs.xDlClose = DlClose;
        g_vfs.xRandomness = Randomness;
        g_vfs.xSleep = Sleep;
        g_vfs.xCurrentTime = CurrentTime;
        g_vfs.xGetLastError = GetLastError;
        g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        sqlite3_vfs_register(&g_vfs, 0);
    });
    return g_vfs.zName;
}

File* MainFile(sqlite3* db) {
    sqlite3_file* f = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK || !f ||
        f->pMethods != &kMethods)
        return nullptr;
    return Of(f);
}

LogState State(sqlite3* db) {
    File* f = MainFile(db);
    return f && f->index ? Header(f->index) : LogState();
}

} // namespace gathering

const char* GatheringVfsName() {
    return gathering::Register();
}

LogState CommittedState(sqlite3* db) {
    return gathering::State(db);
}

OwnWrite LastOwnWrite(sqlite3* db) {
    OwnWrite w;
    if (gathering::File* f = gathering::MainFile(db)) w.from = f->writeFrom, w.to = f->writeTo;
    return w;
}

} // namespace orn::db
