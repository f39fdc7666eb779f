// ZIP archives for the other modules: open an archive from a file or from
// memory, count, find and read its items, extract an item to a file or a
// buffer; create an archive and add files or buffers to it.
//
// Every function answers ZR_OK (0) on success. Item names are CP1251 texts
// with "\" between folders, as the callers split them; paths are the system's
// paths ("\" or "/").
#pragma once
#include "platform/win/clock.h"
#include "platform/win/types.h"

struct HUNZIP__;
typedef HUNZIP__* HUNZIP;
struct HZIP__;
typedef HZIP__* HZIP;

typedef DWORD ZRESULT;

#define ZR_OK 0x00000000u
#define ZR_NOFILE 0x00000200u     // the archive or a file cannot be opened or created
#define ZR_NOALLOC 0x00000300u    // out of memory
#define ZR_WRITE 0x00000400u      // a write failed
#define ZR_NOTFOUND 0x00000500u   // no such item
#define ZR_MORE 0x00000600u       // the buffer holds only the start of the item
#define ZR_CORRUPT 0x00000700u    // the archive or the item's data is damaged
#define ZR_READ 0x00000800u       // a read failed
#define ZR_ARGS 0x00010000u       // a null handle, entry or path; an index out of range
#define ZR_PASSWORD 0x00040000u   // the item is encrypted and the password is wrong or missing
#define ZR_UNSAFEPATH 0x00080000u // an item name would leave the target folder
#define ZR_NOTSUPPORTED 0x00100000u
#define ZR_TOOLARGE 0x00200000u // the item would expand beyond the archive's limits

struct ZIPENTRY {
    // In: the item to read (-1 asks for the count). Out: the item's index, or
    // the number of items after a call with -1.
    int Index = 0;
    DWORD Attributes = 0;  // the item's Windows attributes (0x10 marks a folder)
    SYSTEMTIME ModifyTime; // local time the archive stores
    DWORD CompressedSize = 0;
    DWORD UncompressedSize = 0;
    char Name[MAX_PATH] = {}; // at most 259 characters and the terminator
};
typedef ZIPENTRY* LPZIPENTRY;

// Reading. The password may be null (no password).
ZRESULT UnzipOpenFileA(HUNZIP* handle, const char* path, const char* password);
// The archive is copied, so the caller's buffer may go at once.
ZRESULT UnzipOpenBuffer(HUNZIP* handle, const void* buffer, DWORD length, const char* password);
// What one item may expand to. An archive refuses (ZR_TOOLARGE) to give out
// or unpack an item that claims more than mostExpanded bytes, or more than
// mostRatio times its packed size once it claims more than a mebibyte: an
// archive from outside never fills the disk or the memory from a few bytes.
// Every archive opens with the limits below; 0 lifts a limit, for an
// archive the program made itself.
constexpr unsigned long long kZipMostExpanded = 512ull * 1024 * 1024;
constexpr DWORD kZipMostRatio = 500;
ZRESULT UnzipSetLimits(HUNZIP handle, unsigned long long mostExpanded, DWORD mostRatio);
// Index -1: the number of items in entry->Index. Else fills the entry of that
// item; an item beyond the limits answers ZR_TOOLARGE.
ZRESULT UnzipGetItemA(HUNZIP handle, ZIPENTRY* entry);
// Finds the item named entry->Name ("\" or "/" between folders) and fills the
// entry; ZR_TOOLARGE as UnzipGetItemA.
ZRESULT UnzipFindItemA(HUNZIP handle, ZIPENTRY* entry, BOOL ignoreCase);
// The folder that relative targets are taken in (default: the current folder).
ZRESULT UnzipSetBaseDirA(HUNZIP handle, const char* folder);
// Writes the item entry->Index to the file, creating the missing folders of
// the path. A null or empty path takes the item's own name under the base
// folder. A relative path (the item's name included) that is absolute in
// disguise or climbs out with ".." is refused with ZR_UNSAFEPATH.
ZRESULT UnzipItemToFileA(HUNZIP handle, const char* path, ZIPENTRY* entry);
// Unpacks the item into buffer (size bytes at most). A buffer shorter than the
// item gets its first size bytes and ZR_MORE.
ZRESULT UnzipItemToBuffer(HUNZIP handle, void* buffer, DWORD size, ZIPENTRY* entry);
ZRESULT UnzipClose(HUNZIP handle);

// Writing. The archive file is replaced. Passwords are not supported (ZR_NOTSUPPORTED).
ZRESULT ZipCreateFileA(HZIP* handle, const char* path, const char* password);
// Adds the file at path under the item name (CP1251, "\" or "/" between folders).
ZRESULT ZipAddFileA(HZIP handle, const char* name, const char* path);
ZRESULT ZipAddBufferA(HZIP handle, const char* name, const void* buffer, DWORD length);
ZRESULT ZipClose(HZIP handle);
