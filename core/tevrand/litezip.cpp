// The ZIP functions over minizip and zlib.
#include "litezip.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/path.h"

namespace {

constexpr unsigned long kUtf8NameFlag = 0x800; // general purpose bit 11
// Bit 0 of the same flags. It decides whether an item needs a password, and also whether a failed
// read or checksum is answered as ZR_PASSWORD or as ZR_CORRUPT.
constexpr unsigned long kEncryptedFlag = 0x1;
constexpr DWORD kAttrFolder = 0x10;

} // namespace

// The handles' parts have a name of their own: the handles are declared
// outside this file.
namespace litezip {

// An archive held in memory, read through minizip's file callbacks.
struct MemStream {
    std::vector<char> data;
    size_t pos = 0;
};

// One entry of the archive's directory, gathered when the archive is opened. `pos` lets Unpack
// jump straight to the entry later, without walking the directory again.
struct Item {
    unz64_file_pos pos{};
    std::string name; // CP1251, "\" between folders
    unz_file_info64 info{};
};

} // namespace litezip

namespace {

using litezip::Item;
using litezip::MemStream;

// The stream is the MemStream that UnzipOpenBuffer put into `opaque`; the file name is not looked
// at, and nothing is allocated here.
voidpf ZCALLBACK MemOpen(voidpf opaque, const void*, int) {
    return opaque;
}

uLong ZCALLBACK MemRead(voidpf, voidpf stream, void* buf, uLong size) {
    auto* m = static_cast<MemStream*>(stream);
    // Takes the smaller of the size asked for and the bytes left, so a read at the end answers 0.
    // With 10 bytes of data and pos 8, a request for 4 copies 2 and leaves pos at 10.
    const size_t n = std::min<size_t>(size, m->data.size() - std::min(m->pos, m->data.size()));
    if (n) std::memcpy(buf, m->data.data() + m->pos, n);
    m->pos += n;
    return static_cast<uLong>(n);
}

// The memory archive is read only: answering 0 bytes written tells minizip that the write failed.
uLong ZCALLBACK MemWrite(voidpf, voidpf, const void*, uLong) {
    return 0;
}

ZPOS64_T ZCALLBACK MemTell(voidpf, voidpf stream) {
    return static_cast<MemStream*>(stream)->pos;
}

long ZCALLBACK MemSeek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* m = static_cast<MemStream*>(stream);
    ZPOS64_T base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
        base = 0;
        break;
    case ZLIB_FILEFUNC_SEEK_CUR:
        base = m->pos;
        break;
    case ZLIB_FILEFUNC_SEEK_END:
        base = m->data.size();
        break;
    default:
        return -1;
    }
    // The offset is compared with the room after base instead of being added first, so a huge
    // value cannot wrap round. For 100 bytes and base 60, offset 40 is accepted and leaves pos at
    // the end, while 41 is refused and pos stays where it was.
    if (base > m->data.size() || offset > m->data.size() - base) return -1;
    m->pos = static_cast<size_t>(base + offset);
    return 0;
}

// Nothing to release: the MemStream belongs to HUNZIP__::memory, which outlives the unzFile.
int ZCALLBACK MemClose(voidpf, voidpf) {
    return 0;
}
int ZCALLBACK MemError(voidpf, voidpf) {
    return 0;
}

} // namespace

// An open archive. `uf` stays null for an archive without items, so code that reads data has to
// check it first. `items` is filled once by ReadDirectory and not changed afterwards, which is why
// pointers from ItemOf and the caller's indexes stay valid until UnzipClose.
struct HUNZIP__ {
    unzFile uf = nullptr;
    std::unique_ptr<MemStream> memory;
    std::vector<Item> items;
    bool hasPassword = false;
    std::string password;
    std::string baseDir; // native; empty: the current folder
    unsigned long long archiveSize = 0; // what an item's packed data can be at most
    unsigned long long mostExpanded = kZipMostExpanded;
    DWORD mostRatio = kZipMostRatio;

    // The body of a destructor runs before the members are destroyed, so minizip closes its stream
    // while `memory` still exists.
    ~HUNZIP__() {
        if (uf) unzClose(uf);
    }
};

struct HZIP__ {
    zipFile zf = nullptr;
    // Covers a handle that is dropped without ZipClose. ZipClose sets zf to null first, so that
    // the archive is not closed twice.
    ~HZIP__() {
        if (zf) zipClose(zf, nullptr);
    }
};

namespace {

// Gives a stored name the form the callers use. Names with bit 11 set are UTF-8 and are converted;
// the others are taken as CP1251 as they stand. "a/b.txt" becomes "a\b.txt", and a folder entry
// "a/" becomes "a\", the ending that IsFolderItem tests for.
std::string ItemName(const std::string& raw, unsigned long flag) {
    std::string name = (flag & kUtf8NameFlag) ? Utf8ToCp1251(raw) : raw;
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

// Walks the whole directory once and stores every entry in the archive's order, so an item's index
// is its place in that walk. One unreadable entry fails the whole opening with ZR_CORRUPT.
ZRESULT ReadDirectory(HUNZIP__& h) {
    int r = unzGoToFirstFile(h.uf);
    if (r == UNZ_END_OF_LIST_OF_FILE) return ZR_OK;
    while (r == UNZ_OK) {
        Item item;
        // A ZIP name's length is a 16-bit field, so 65535 characters and a terminator hold the
        // longest one.
        std::vector<char> name(65536);
        if (unzGetCurrentFileInfo64(h.uf, &item.info, name.data(), name.size() - 1, nullptr, 0, nullptr, 0) !=
            UNZ_OK)
            return ZR_CORRUPT;
        if (unzGetFilePos64(h.uf, &item.pos) != UNZ_OK) return ZR_CORRUPT;
        item.name =
            ItemName(std::string(name.data(), std::min<size_t>(item.info.size_filename, name.size() - 1)),
                     item.info.flag);
        h.items.push_back(std::move(item));
        r = unzGoToNextFile(h.uf);
    }
    // The walk may end in one good way, by reaching the end of the list; another code means that
    // the directory broke off.
    return r == UNZ_END_OF_LIST_OF_FILE ? ZR_OK : ZR_CORRUPT;
}

// minizip refuses an archive that is only its end record; such an archive is
// valid and simply has no items. tail: the last bytes of the archive.
bool IsEmptyArchive(const std::string& tail) {
    // The end record is 22 bytes long and may be followed by a comment, so the search starts 22
    // bytes before the end and goes backwards. A tail shorter than 22 bytes cannot hold the record
    // and skips the loop.
    for (size_t pos = tail.size() >= 22 ? tail.size() - 22 : std::string::npos; pos != std::string::npos;
         --pos) {
        if (tail.compare(pos, 4, "PK\x05\x06") == 0) {
            // Reads a little-endian 16-bit number: the bytes 34 12 give 0x1234. The casts to
            // unsigned char keep bytes from 0x80 up from turning negative.
            auto u16 = [&](size_t at) {
                return static_cast<unsigned>(static_cast<unsigned char>(tail[at])) |
                       static_cast<unsigned>(static_cast<unsigned char>(tail[at + 1])) << 8;
            };
            // Offset 10 holds the total number of entries and offset 20 the comment's length. The
            // record must end exactly where the tail ends: a bare 22-byte archive gives pos 0, and
            // 0 + 22 + 0 equals the size. The first signature met from the end decides.
            return u16(pos + 10) == 0 && pos + 22 + u16(pos + 20) == tail.size();
        }
        // pos is unsigned, so the loop has to stop here before the decrement wraps.
        if (pos == 0) break;
    }
    return false;
}

std::string FileTail(const std::string& native) {
    std::ifstream f(native, std::ios::binary | std::ios::ate);
    if (!f) return {};
    const std::streamoff size = f.tellg();
    // The end record plus the longest comment its 16-bit length allows; a smaller file is read
    // whole.
    const std::streamoff take = std::min<std::streamoff>(size, 22 + 65535);
    std::string tail(static_cast<size_t>(take), '\0');
    f.seekg(size - take);
    f.read(tail.data(), take);
    return f ? tail : std::string();
}

// The last step of both ways of opening. It takes over h: on success the caller owns it through
// *handle, and on failure it is destroyed on return and *handle keeps the null its caller set.
// `tail` matters just when minizip refused the archive, to tell an empty one from one that cannot
// be read.
ZRESULT Open(HUNZIP* handle, std::unique_ptr<HUNZIP__> h, const char* password, const std::string& tail) {
    if (!h->uf) {
        if (!IsEmptyArchive(tail)) return ZR_NOFILE;
        *handle = h.release();
        return ZR_OK;
    }
    if (password) {
        h->hasPassword = true;
        h->password = password;
    }
    if (ZRESULT r = ReadDirectory(*h); r != ZR_OK) return r;
    *handle = h.release();
    return ZR_OK;
}

bool IsFolderItem(const Item& item) {
    return !item.name.empty() && item.name.back() == '\\';
}

// Copies the stored directory data into the caller's entry, without touching the archive itself.
// What the entry cannot hold is cut: sizes stop at 0xFFFFFFFF and the name at 259 characters.
void FillEntry(const Item& item, int index, ZIPENTRY& e) {
    e.Index = index;
    // The high byte of this field names the system that made the entry. Just for 0, the DOS file
    // system, is the low byte of the external attributes taken as Windows attributes; other
    // systems give 0 here.
    const unsigned long madeBy = item.info.version >> 8;
    e.Attributes = madeBy == 0 ? static_cast<DWORD>(item.info.external_fa & 0xFF) : 0;
    if (IsFolderItem(item)) e.Attributes |= kAttrFolder;
    e.CompressedSize = static_cast<DWORD>(std::min<ZPOS64_T>(item.info.compressed_size, 0xFFFFFFFFu));
    e.UncompressedSize = static_cast<DWORD>(std::min<ZPOS64_T>(item.info.uncompressed_size, 0xFFFFFFFFu));
    e.ModifyTime = SYSTEMTIME{};
    e.ModifyTime.wYear = static_cast<WORD>(item.info.tmu_date.tm_year);
    // tm_mon counts from 0 and wMonth from 1. The year needs no such step, as minizip's reader
    // already gives the full year.
    e.ModifyTime.wMonth = static_cast<WORD>(item.info.tmu_date.tm_mon + 1);
    e.ModifyTime.wDay = static_cast<WORD>(item.info.tmu_date.tm_mday);
    e.ModifyTime.wHour = static_cast<WORD>(item.info.tmu_date.tm_hour);
    e.ModifyTime.wMinute = static_cast<WORD>(item.info.tmu_date.tm_min);
    e.ModifyTime.wSecond = static_cast<WORD>(item.info.tmu_date.tm_sec);
    // Clearing the whole array first leaves a terminator behind every name, a cut one included.
    std::memset(e.Name, 0, sizeof e.Name);
    std::memcpy(e.Name, item.name.data(), std::min(item.name.size(), sizeof e.Name - 1));
}

// Unpacks the item, handing each piece to sink; sink answers false to stop.
// Whether the item's claim keeps to the archive's limits. The claim is what
// is unpacked at most: the data never runs past it (see Unpack).
bool WithinLimits(const HUNZIP__& h, const Item& item) {
    constexpr ZPOS64_T kRatioFrom = 1024 * 1024;
    // A packed size claimed beyond the archive's own is not believed.
    const ZPOS64_T expanded = item.info.uncompressed_size,
                   packed = std::min<ZPOS64_T>(item.info.compressed_size, h.archiveSize);
    // A limit of 0 skips its test, here and in the next line.
    if (h.mostExpanded && expanded > h.mostExpanded) return false;
    // Dividing instead of multiplying avoids overflow. With the ratio at 500, an item claiming
    // 2097152 bytes gives 4194, so it passes with 4194 packed bytes and is refused with 4193.
    // Claims up to one mebibyte skip this test, since small, very regular files may well pack
    // better than that.
    if (h.mostRatio && expanded > kRatioFrom && expanded / h.mostRatio > packed) return false;
    return true;
}

// Reads one item in pieces of up to 64 KB and hands them to sink in order. The limits and the
// password are checked before the archive is touched. A sink stops the work by answering something
// other than ZR_OK, and that answer is what the caller gets.
template <class Sink> ZRESULT Unpack(HUNZIP__& h, const Item& item, Sink sink) {
    if (!WithinLimits(h, item)) return ZR_TOOLARGE;
    if ((item.info.flag & kEncryptedFlag) && !h.hasPassword) return ZR_PASSWORD;
    // A copy, because minizip takes a pointer to a position that is not const, while the item is
    // const.
    unz64_file_pos pos = item.pos;
    if (!h.uf || unzGoToFilePos64(h.uf, &pos) != UNZ_OK) return ZR_CORRUPT;
    if (unzOpenCurrentFilePassword(h.uf, h.hasPassword ? h.password.c_str() : nullptr) != UNZ_OK)
        return ZR_CORRUPT;
    std::vector<char> buf(64 * 1024);
    ZRESULT result = ZR_OK;
    uint64_t total = 0;
    for (;;) {
        const int n = unzReadCurrentFile(h.uf, buf.data(), static_cast<unsigned>(buf.size()));
        if (n < 0) {
            result = (item.info.flag & kEncryptedFlag) ? ZR_PASSWORD : ZR_CORRUPT;
            break;
        }
        if (n == 0) break;
        total += static_cast<uint64_t>(n);
        // Checked before the piece reaches sink, so sink never gets more than the claimed size
        // that WithinLimits judged.
        if (total > item.info.uncompressed_size) {
            result = ZR_CORRUPT;
            break;
        }
        if (ZRESULT r = sink(buf.data(), static_cast<size_t>(n)); r != ZR_OK) {
            result = r;
            break;
        }
    }
    // Closed on every way out of the loop, so that the next item can be opened. minizip compares
    // the checksum here, after the data was read to its end, so the result of closing counts as
    // much as the reads.
    const int closed = unzCloseCurrentFile(h.uf);
    if (result == ZR_OK && closed == UNZ_CRCERROR)
        result = (item.info.flag & kEncryptedFlag) ? ZR_PASSWORD : ZR_CORRUPT;
    // The data checks only once every claimed byte was read: an item that
    // ends short of its claim is damaged, not padded.
    if (result == ZR_OK && total != item.info.uncompressed_size) result = ZR_CORRUPT;
    return result;
}

// Turns the index in a caller's entry into an item, or null for a null argument or an index
// outside the list. Only Index is read from the entry; its name and sizes play no part.
const Item* ItemOf(HUNZIP h, const ZIPENTRY* entry) {
    if (!h || !entry || entry->Index < 0 || static_cast<size_t>(entry->Index) >= h->items.size())
        return nullptr;
    return &h->items[static_cast<size_t>(entry->Index)];
}

bool IsSep(char c) {
    return c == '\\' || c == '/';
}

// True for a leading separator, which covers "\\server" names too, and for a drive letter with a
// colon. "C:x" counts as well, as it also leaves the base folder.
bool IsAbsolute(const std::string& p) {
    return (!p.empty() && IsSep(p[0])) || (p.size() >= 2 && p[1] == ':' && Cp1251IsAlpha(p[0]));
}

// Looks at each piece between separators and answers true for one that is exactly "..". In
// "a\..\b" the second piece matches; in "a..b" there is one piece and no match. A ".." is refused
// even where the whole path would stay inside the folder.
bool ClimbsOut(const std::string& p) {
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = start;
        while (end < p.size() && !IsSep(p[end]))
            ++end;
        if (p.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

ZRESULT Create(HZIP* handle, const char* path, const char* password) {
    if (!handle || !path || !*path) return ZR_ARGS;
    *handle = nullptr;
    // An empty password counts as none; only a real one is refused.
    if (password && *password) return ZR_NOTSUPPORTED;
    auto h = std::make_unique<HZIP__>();
    const std::string native = orn::path::NativeString(path);
    h->zf = zipOpen64(native.c_str(), APPEND_STATUS_CREATE);
    if (!h->zf) return ZR_NOFILE;
    *handle = h.release();
    return ZR_OK;
}

} // namespace

ZRESULT UnzipOpenFileA(HUNZIP* handle, const char* path, const char* password) {
    if (!handle || !path) return ZR_ARGS;
    *handle = nullptr;
    try {
        auto h = std::make_unique<HUNZIP__>();
        const std::string native = orn::path::NativeString(path);
        h->uf = unzOpen64(native.c_str());
        std::error_code ec;
        const auto size = std::filesystem::file_size(native, ec);
        // When the size cannot be had, 0 makes WithinLimits take every packed size as 0, so items
        // over one mebibyte are refused until the ratio limit is lifted.
        h->archiveSize = ec ? 0 : size;
        // The file is read a second time just when minizip refused it.
        const std::string tail = h->uf ? std::string() : FileTail(native);
        return Open(handle, std::move(h), password, tail);
    } catch (const std::bad_alloc&) {
        return ZR_NOALLOC;
    }
}

ZRESULT UnzipOpenBuffer(HUNZIP* handle, const void* buffer, DWORD length, const char* password) {
    if (!handle || (!buffer && length)) return ZR_ARGS;
    *handle = nullptr;
    try {
        auto h = std::make_unique<HUNZIP__>();
        h->memory = std::make_unique<MemStream>();
        const char* p = static_cast<const char*>(buffer);
        h->memory->data.assign(p, p + length);
        h->archiveSize = length;
        zlib_filefunc64_def io{};
        io.zopen64_file = MemOpen;
        io.zread_file = MemRead;
        io.zwrite_file = MemWrite;
        io.ztell64_file = MemTell;
        io.zseek64_file = MemSeek;
        io.zclose_file = MemClose;
        io.zerror_file = MemError;
        // Points to the MemStream on the heap, not into h, so it stays right when h is moved into
        // Open and then released to the caller.
        io.opaque = h->memory.get();
        h->uf = unzOpen2_64("", &io);
        const auto& data = h->memory->data;
        const size_t take = std::min<size_t>(data.size(), 22 + 65535);
        std::string tail =
            h->uf ? std::string() : std::string(data.end() - static_cast<std::ptrdiff_t>(take), data.end());
        return Open(handle, std::move(h), password, tail);
    } catch (const std::bad_alloc&) {
        return ZR_NOALLOC;
    }
}

ZRESULT UnzipGetItemA(HUNZIP handle, ZIPENTRY* entry) {
    if (!handle || !entry) return ZR_ARGS;
    if (entry->Index == -1) {
        entry->Index = static_cast<int>(handle->items.size());
        return ZR_OK;
    }
    const Item* item = ItemOf(handle, entry);
    if (!item) return ZR_ARGS;
    FillEntry(*item, entry->Index, *entry);
    // The entry is filled in either case, so a caller can still show the name and size of an item
    // that is too large.
    return WithinLimits(*handle, *item) ? ZR_OK : ZR_TOOLARGE;
}

ZRESULT UnzipSetLimits(HUNZIP handle, unsigned long long mostExpanded, DWORD mostRatio) {
    if (!handle) return ZR_ARGS;
    handle->mostExpanded = mostExpanded;
    handle->mostRatio = mostRatio;
    return ZR_OK;
}

// Compares whole paths, not just the last part, and takes the first match in the archive's order.
// The entry serves as input and output: its Name is read first and then overwritten, and it stays
// untouched when nothing is found.
ZRESULT UnzipFindItemA(HUNZIP handle, ZIPENTRY* entry, BOOL ignoreCase) {
    if (!handle || !entry) return ZR_ARGS;
    std::string wanted(entry->Name, strnlen(entry->Name, sizeof entry->Name));
    std::replace(wanted.begin(), wanted.end(), '/', '\\');
    for (size_t i = 0; i < handle->items.size(); ++i) {
        const std::string& name = handle->items[i].name;
        const bool equal = ignoreCase ? lstrcmpi(name.c_str(), wanted.c_str()) == 0 : name == wanted;
        if (equal) {
            FillEntry(handle->items[i], static_cast<int>(i), *entry);
            return WithinLimits(*handle, handle->items[i]) ? ZR_OK : ZR_TOOLARGE;
        }
    }
    return ZR_NOTFOUND;
}

ZRESULT UnzipSetBaseDirA(HUNZIP handle, const char* folder) {
    if (!handle) return ZR_ARGS;
    handle->baseDir = folder && *folder ? orn::path::NativeString(folder) : std::string();
    return ZR_OK;
}

ZRESULT UnzipItemToFileA(HUNZIP handle, const char* path, ZIPENTRY* entry) {
    const Item* item = ItemOf(handle, entry);
    if (!item) return ZR_ARGS;
    const bool ownName = !path || !*path;
    const std::string target = ownName ? item->name : std::string(path);
    // ".." is refused in both kinds of target, but an absolute path only when it comes from the
    // archive: a caller may name a full path itself.
    if (ClimbsOut(target) || (ownName && IsAbsolute(target))) return ZR_UNSAFEPATH;
    try {
        namespace fs = std::filesystem;
        std::string native = orn::path::NativeString(target.c_str());
        // The base folder applies to relative targets only; without one, the path is left to the
        // current folder.
        if (!IsAbsolute(target) && !handle->baseDir.empty()) native = handle->baseDir + "/" + native;
        fs::path out(native);
        std::error_code ec;
        // A folder entry has no data to write, so under its own name it becomes a folder. With a
        // path given by the caller it goes on as a file.
        if (IsFolderItem(*item) && ownName) {
            fs::create_directories(out, ec);
            return ec ? ZR_WRITE : ZR_OK;
        }
        if (out.has_parent_path()) {
            fs::create_directories(out.parent_path(), ec);
            if (ec) return ZR_NOFILE;
        }
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        if (!file) return ZR_NOFILE;
        const ZRESULT r = Unpack(*handle, *item, [&](const char* data, size_t n) -> ZRESULT {
            return file.write(data, static_cast<std::streamsize>(n)) ? ZR_OK : ZR_WRITE;
        });
        // Closing flushes what is still buffered, so a full disk may show up only here; the stream
        // is therefore tested again afterwards.
        file.close();
        if (r == ZR_OK && !file) return ZR_WRITE;
        if (r != ZR_OK) fs::remove(out, ec); // no half-written file stays behind
        return r;
    } catch (const std::bad_alloc&) {
        return ZR_NOALLOC;
    } catch (const std::exception&) {
        return ZR_WRITE;
    }
}

// Copies what fits and stops unpacking at the first piece that does not. For an item of 10 bytes
// and a size of 4, the buffer gets 4 bytes and the answer is ZR_MORE; a buffer of exactly 10 gives
// ZR_OK, as no byte is left over.
ZRESULT UnzipItemToBuffer(HUNZIP handle, void* buffer, DWORD size, ZIPENTRY* entry) {
    const Item* item = ItemOf(handle, entry);
    if (!item || (!buffer && size)) return ZR_ARGS;
    char* out = static_cast<char*>(buffer);
    size_t written = 0;
    try {
        return Unpack(*handle, *item, [&](const char* data, size_t n) -> ZRESULT {
            const size_t room = size - written;
            const size_t take = std::min(room, n);
            if (take) std::memcpy(out + written, data, take);
            written += take;
            return take < n ? ZR_MORE : ZR_OK;
        });
    } catch (const std::bad_alloc&) {
        return ZR_NOALLOC;
    }
}

ZRESULT UnzipClose(HUNZIP handle) {
    if (!handle) return ZR_ARGS;
    delete handle;
    return ZR_OK;
}

ZRESULT ZipCreateFileA(HZIP* handle, const char* path, const char* password) {
    try {
        return Create(handle, path, password);
    } catch (const std::bad_alloc&) {
        return ZR_NOALLOC;
    }
}

namespace {

// Writes one entry: opens it under the name and time, lets writer supply the data, and closes it.
// Separators are stored as "/", as the ZIP format wants. The name's bytes go in without the UTF-8
// flag, so ItemName reads them back as CP1251.
ZRESULT AddItem(HZIP h, const char* name, std::time_t when, const std::function<ZRESULT(zipFile)>& writer) {
    if (!h || !h->zf || !name || !*name) return ZR_ARGS;
    std::string stored = name;
    std::replace(stored.begin(), stored.end(), '\\', '/');
    zip_fileinfo info{};
    std::tm tm{};
    localtime_r(&when, &tm);
    info.tmz_date.tm_sec = static_cast<uInt>(tm.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(tm.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(tm.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(tm.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(tm.tm_mon);
    // struct tm counts years from 1900, while minizip is given the full year here: 124 becomes
    // 2024.
    info.tmz_date.tm_year = static_cast<uInt>(tm.tm_year + 1900);
    if (zipOpenNewFileInZip64(h->zf, stored.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 1) != ZIP_OK)
        return ZR_WRITE;
    const ZRESULT r = writer(h->zf);
    // The entry is closed even after writer failed, because the archive has to leave it before
    // another can begin. The writer's own error is kept over one from closing.
    if (zipCloseFileInZip(h->zf) != ZIP_OK && r == ZR_OK) return ZR_WRITE;
    return r;
}

} // namespace

ZRESULT ZipAddFileA(HZIP handle, const char* name, const char* path) {
    if (!path) return ZR_ARGS;
    try {
        const std::string native = orn::path::NativeString(path);
        std::ifstream file(native, std::ios::binary);
        if (!file) return ZR_NOFILE;
        std::error_code ec;
        // The present time stands in when the file's own time cannot be read, so that alone does
        // not fail the call.
        std::time_t when = std::time(nullptr);
        const auto mtime = std::filesystem::last_write_time(native, ec);
        if (!ec) when = std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(mtime));
        return AddItem(handle, name, when, [&](zipFile zf) -> ZRESULT {
            std::vector<char> buf(64 * 1024);
            while (file) {
                file.read(buf.data(), static_cast<std::streamsize>(buf.size()));
                // The last read usually comes up short and sets the stream's fail state, yet its
                // bytes still count; gcount tells how many to write before the loop ends.
                const auto n = file.gcount();
                if (n > 0 && zipWriteInFileInZip(zf, buf.data(), static_cast<unsigned>(n)) != ZIP_OK)
                    return ZR_WRITE;
            }
            // Reaching the end is the normal way out; only bad() means that reading itself failed.
            return file.bad() ? ZR_READ : ZR_OK;
        });
    } catch (const std::bad_alloc&) {
        return ZR_NOALLOC;
    }
}

ZRESULT ZipAddBufferA(HZIP handle, const char* name, const void* buffer, DWORD length) {
    if (!buffer && length) return ZR_ARGS;
    try {
        return AddItem(handle, name, std::time(nullptr), [&](zipFile zf) -> ZRESULT {
            if (length && zipWriteInFileInZip(zf, buffer, length) != ZIP_OK) return ZR_WRITE;
            return ZR_OK;
        });
    } catch (const std::bad_alloc&) {
        return ZR_NOALLOC;
    }
}

// The handle is gone afterwards whatever the answer. The archive's directory is written only here,
// so the answer must be checked: ZR_WRITE means that the archive was not finished.
ZRESULT ZipClose(HZIP handle) {
    if (!handle) return ZR_ARGS;
    const int r = handle->zf ? zipClose(handle->zf, nullptr) : ZIP_OK;
    handle->zf = nullptr;
    delete handle;
    return r == ZIP_OK ? ZR_OK : ZR_WRITE;
}
