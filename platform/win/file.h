// Files and folders: the class library's CFile, CStdioFile and CFileFind, and
// the Windows file functions, over POSIX calls. Paths follow win/path.h: "\" or
// "/", any case; paths handed back are CP1251 with "/".
//
// Sharing: the share flags of Open are kept across threads and processes with
// open-file-description locks, so a second open that Windows would refuse is
// refused here too (sharingViolation). As on Windows, an open without a share
// flag is exclusive.
//
// A read-only file (no owner write permission) is refused for writing,
// overwriting and deleting whoever the user is, as Windows does.
#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/exceptions.h"
#include "platform/win/object.h"
#include "platform/win/path.h"
#include "platform/win/types.h"

struct SECURITY_ATTRIBUTES;
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u
#define INVALID_FILE_ATTRIBUTES 0xFFFFFFFFu

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_DELAY_UNTIL_REBOOT 0x00000004u
#define MOVEFILE_WRITE_THROUGH 0x00000008u

struct CFileStatus {
    time_t m_ctime = 0;
    time_t m_mtime = 0;
    time_t m_atime = 0;
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0;
    char m_szFullName[MAX_PATH] = {};
};

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
    static const HANDLE hFileNull;

    CFile() = default;
    // Opens at once; a failure throws CFileException*.
    CFile(LPCTSTR fileName, UINT openFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE on failure, with the cause filled into error when one is given.
    virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    // The rest throw CFileException* on failure.
    virtual UINT Read(void* buf, UINT count);
    virtual void Write(const void* buf, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();

    // The name as opened (last component), its title (without the extension),
    // and its full path.
    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetFilePath() const { return m_strFilePath; }
    void SetFilePath(LPCTSTR path) { m_strFilePath = path; }
    BOOL GetStatus(CFileStatus& status) const;
    bool IsOpen() const { return m_fd >= 0; }

    static void Rename(LPCTSTR oldName, LPCTSTR newName);
    static void Remove(LPCTSTR fileName);
    static BOOL GetStatus(LPCTSTR fileName, CFileStatus& status);

    // The descriptor as a handle value; hFileNull when closed.
    HANDLE m_hFile = hFileNull;
    BOOL m_bCloseOnDelete = TRUE;

protected:
    // Throws for the current errno.
    [[noreturn]] void ThrowErrno(int err) const;
    void CheckOpen() const;
    int m_fd = -1;
    UINT m_flags = 0;
    CString m_strFilePath;

private:
    int m_lockFd = -1; // holds the sharing locks when the file itself is write-only
    void CloseHandles();
};

// A text file read and written a line at a time. In text mode (the default,
// as on Windows) "\r\n" reads as "\n" and "\n" writes as "\r\n", so the files
// keep the Windows line ends the bank's programs expect; with typeBinary the
// bytes pass unchanged.
class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(LPCTSTR fileName, UINT openFlags);

    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    // The next line without its end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& line);
    // At most max - 1 bytes of the next line, its "\n" kept; null at the end.
    virtual LPTSTR ReadString(LPTSTR buf, UINT max);
    virtual void WriteString(LPCTSTR text);

    UINT Read(void* buf, UINT count) override;
    void Write(const void* buf, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    void SetLength(ULONGLONG length) override;
    void Close() override;
    void Abort() override;

private:
    bool TextMode() const { return !(m_flags & typeBinary); }
    // Next byte, or -1 at the end.
    int GetByte();
    void DropReadBuffer();
    std::vector<char> m_buf;
    size_t m_pos = 0;
};

// Files of a folder matching a pattern ("*.txt", "*.*"), in name order
// without regard to case. Usage as in the class library:
//   BOOL more = ff.FindFile(pattern); while (more) { more = ff.FindNextFile(); ... }
class CFileFind : public CObject {
    DECLARE_DYNAMIC(CFileFind)
public:
    CFileFind() = default;
    ~CFileFind() override = default;
    // Null or empty pattern: "*.*" in the current folder.
    virtual BOOL FindFile(LPCTSTR pattern = nullptr, DWORD flags = 0);
    // Moves to the next match; answers whether another one follows it.
    virtual BOOL FindNextFile();
    void Close();

    CString GetFileName() const;
    CString GetFilePath() const;
    CString GetFileTitle() const;
    CString GetRoot() const;
    ULONGLONG GetLength() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }
    BOOL IsDots() const;
    BOOL MatchesMask(DWORD mask) const;
    time_t GetLastWriteTime() const;

private:
    struct Entry {
        CString name;
        DWORD attributes = 0;
        ULONGLONG size = 0;
        time_t mtime = 0;
    };
    const Entry* Current() const;
    CString m_root; // with a trailing "/"
    std::vector<Entry> m_entries;
    size_t m_next = 0;    // entries handed out so far
    bool m_found = false; // a FindNextFile has made one current
};

// Wildcard match as Windows does it: "*" and "?", any case; "*.*" matches all.
bool MatchesWildcard(const CString& name, const CString& pattern);

BOOL CreateDirectory(LPCTSTR pathName, LPSECURITY_ATTRIBUTES attributes);
BOOL RemoveDirectory(LPCTSTR pathName);
BOOL DeleteFile(LPCTSTR fileName);
BOOL CopyFile(LPCTSTR existingFileName, LPCTSTR newFileName, BOOL failIfExists);
BOOL MoveFile(LPCTSTR existingFileName, LPCTSTR newFileName);
BOOL MoveFileEx(LPCTSTR existingFileName, LPCTSTR newFileName, DWORD flags);
DWORD GetFileAttributes(LPCTSTR fileName);
BOOL SetFileAttributes(LPCTSTR fileName, DWORD attributes);
// The temporary folder ($TMPDIR, else /tmp) with a trailing "/". Answers its
// length, or the size needed with the terminator when buf is too small.
DWORD GetTempPath(DWORD bufferLength, LPTSTR buffer);
// A name "<path>/<prefix 3><hex>.tmp" into tempFileName (MAX_PATH bytes). With
// unique 0 the file is created, empty, under a new number; otherwise the name
// is only formed. Answers the number, 0 on failure.
UINT GetTempFileName(LPCTSTR pathName, LPCTSTR prefixString, UINT unique, LPTSTR tempFileName);

namespace orn::file {

// The whole file (native path); nullopt when it cannot be read.
std::optional<std::string> ReadAll(const std::string& nativePath);

// Read-modify-write of a small settings file that several processes share.
// Under an exclusive lock, update gets the current content (empty for a new
// file) and answers the new content, or nullopt to leave the file as it is.
// The new content replaces the file at once (temporary file and rename), so a
// reader or a crash never sees half a file. With create false a missing file
// is left missing (ERROR_FILE_NOT_FOUND). Answers ERROR_SUCCESS or the error.
DWORD UpdateLocked(const std::string& nativePath, bool create,
                   const std::function<std::optional<std::string>(const std::string&)>& update);

} // namespace orn::file
