/*
 * Provides Windows-style file handling on POSIX descriptors: open files with share modes, line
 * reading and writing, wildcard searches, the Win32 path functions and locked rewriting of
 * settings files. Windows-style names pass through NativeString before a system call, and the
 * Win32-style functions report failure through the last-error code, which Rename and Remove turn
 * into a CFileException. CStdioFile reads ahead on the descriptor it shares with CFile, so it
 * gives unread bytes back before it writes, seeks or resizes. CFileFind gathers its matches in
 * FindFile and steps through them with FindNextFile. UpdateLocked holds one lock across reading,
 * changing and replacing a file.
 */
#include "platform/win/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/win/codepage.h"
#include "platform/win/privacy.h"

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)
IMPLEMENT_DYNAMIC(CFileFind, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

using orn::path::ErrorFromErrno;
using orn::path::NativeString;

bool IsReadOnly(const struct stat& st) {
    // Only the owner's write bit counts: 0444 and 0464 are read-only, 0644 is not. Whether this
    // process may write is a different question.
    return !(st.st_mode & S_IWUSR);
}

// name must be the bare last component, since the hidden attribute comes from its leading dot. A
// file ".cfg" with mode 0444 gives READONLY and HIDDEN together.
DWORD AttributesOf(const std::string& name, const struct stat& st) {
    DWORD a = 0;
    if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
    if (IsReadOnly(st)) a |= FILE_ATTRIBUTE_READONLY;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
    // NORMAL is valid only on its own, so it is set when no other attribute applies.
    if (a == 0) a = S_ISDIR(st.st_mode) ? a : FILE_ATTRIBUTE_NORMAL;
    return a;
}

CString LastComponent(const CString& path) {
    // ReverseFind gives -1 for a missing separator, so a bare name comes back whole from Mid(0).
    // In "dir/a\b.txt" the separators stand at 3 and 5; the larger wins and leaves "b.txt".
    int cut = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return path.Mid(cut + 1);
}

CString TitleOf(const CString& name) {
    int dot = name.ReverseFind('.');
    // Only the last extension goes: "a.tar.gz" gives "a.tar". A dot in first place is part of the
    // name, so ".profile" stays whole.
    return dot > 0 ? name.Left(dot) : name;
}

CString FullPath(LPCTSTR path) {
    char buf[4096];
    DWORD n = GetFullPathName(path, sizeof buf, buf, nullptr);
    // A result as large as the buffer or larger is the size needed, not a written path; the merely
    // normalized path is used then, and also on failure.
    return n > 0 && n < sizeof buf ? CString(buf) : orn::path::Normalize(path);
}

// A cleanup call such as close can overwrite errno, so a caller that cleans up first must save the
// value and pass the saved one.
BOOL Fail(int err) {
    SetLastError(ErrorFromErrno(err));
    return FALSE;
}

BOOL FailWith(DWORD code) {
    SetLastError(code);
    return FALSE;
}

// Windows sharing kept with open-file-description locks on bytes far beyond
// any data: each open holds a shared lock on the bytes of the access it has and
// the access it denies; a new open looks for holders that conflict with it.
// A whole-file flock serialises the look and the taking.
constexpr off_t kShareBase = off_t(1) << 62;
// The values are offsets from kShareBase, so kDenyWrite is the byte at 2^62 + 3. Processes running
// side by side must agree on them; reordering the names changes what the locks mean.
enum ShareByte { kAccessRead, kAccessWrite, kDenyRead, kDenyWrite };

// A lock of the given type on one share byte.
struct flock ShareByteLock(short type, ShareByte b) {
    // The zero fill matters: the open-file-description lock commands require l_pid to be 0.
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = kShareBase + b;
    fl.l_len = 1;
    return fl;
}

bool Held(int fd, ShareByte b) {
    // Asking for a write lock makes any other open's shared lock show up as a conflict. Locks held
    // through fd's own open file description are not reported.
    struct flock fl = ShareByteLock(F_WRLCK, b);
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

bool Hold(int fd, ShareByte b) {
    // Shared locks coexist, so two readers can both hold kAccessRead.
    struct flock fl = ShareByteLock(F_RDLCK, b);
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// True when the open may go ahead; the locks then stay with fd until it closes.
bool TakeShare(int fd, bool read, bool write, bool denyRead, bool denyWrite) {
    while (flock(fd, LOCK_EX) != 0)
        if (errno != EINTR) return true; // no locking on this file system: no sharing either
    // Each access is checked against the others' denials, and each denial against the others'
    // accesses. If an earlier open reads and denies writing, it holds kAccessRead and kDenyWrite;
    // a new open for writing finds kDenyWrite held and is refused.
    bool ok = !(read && Held(fd, kDenyRead)) && !(write && Held(fd, kDenyWrite)) &&
              !(denyRead && Held(fd, kAccessRead)) && !(denyWrite && Held(fd, kAccessWrite));
    // Locks are taken only after all four checks pass, so a refused open leaves no trace for
    // others to run into.
    if (ok) {
        if (read) Hold(fd, kAccessRead);
        if (write) Hold(fd, kAccessWrite);
        if (denyRead) Hold(fd, kDenyRead);
        if (denyWrite) Hold(fd, kDenyWrite);
    }
    // Released on success and refusal alike, because other opens of this file wait for it. It is
    // separate from the byte locks, which are not touched.
    flock(fd, LOCK_UN);
    return ok;
}

// write may take only part of the data: if it takes 6 of 10 bytes, the next round starts 6 further
// on with 4 left. err is set only when the answer is false.
bool WriteAll(int fd, const char* data, size_t size, int& err) {
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno and would loop for ever, so it is reported as a
            // full disk.
            err = n < 0 ? errno : ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Copies the bytes and the permissions of one file to a new or emptied one.
BOOL CopyNative(const std::string& from, const std::string& to, bool failIfExists) {
    int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Fail(errno);
    struct stat st;
    // A directory opens for reading without an error, so it has to be turned away here.
    if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(in);
        return FailWith(ERROR_ACCESS_DENIED);
    }
    struct stat target;
    // These checks come before the open below, which would already have emptied the target.
    if (stat(to.c_str(), &target) == 0) {
        if (failIfExists) {
            close(in);
            return FailWith(ERROR_FILE_EXISTS);
        }
        if (IsReadOnly(target) || S_ISDIR(target.st_mode)) {
            close(in);
            return FailWith(ERROR_ACCESS_DENIED);
        }
        // Device and inode together identify the file, so a hard link or a symbolic link to the
        // source is recognised as well as the same path.
        if (target.st_dev == st.st_dev && target.st_ino == st.st_ino) {
            close(in);
            return FailWith(ERROR_SHARING_VIOLATION); // emptying the target would lose the source
        }
    }
    // O_EXCL covers the moment between the stat above and this open: a target that appears
    // meanwhile is refused, not emptied. The mode given here is provisional; fchmod sets the final
    // one after the copy.
    int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (failIfExists ? O_EXCL : 0),
                   (st.st_mode & 0777) | S_IWUSR);
    if (out < 0) {
        int err = errno;
        close(in);
        return err == EEXIST ? FailWith(ERROR_FILE_EXISTS) : Fail(err);
    }
    char buf[65536];
    int err = 0;
    bool ok = true;
    for (;;) {
        ssize_t n = read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = errno;
            ok = false;
        }
        if (n <= 0) break;
        if (!WriteAll(out, buf, static_cast<size_t>(n), err)) {
            ok = false;
            break;
        }
    }
    close(in);
    fchmod(out, st.st_mode & 07777); // a read-only source gives a read-only copy, as on Windows
    // Some file systems report a failed write only at close. An earlier error is kept, as it is
    // nearer the cause.
    if (close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        // A partial copy must not pass for a complete one. Whatever the target held before was
        // already gone when the open emptied it.
        unlink(to.c_str());
        return Fail(err);
    }
    return TRUE;
}

} // namespace

// ---- CFile ---------------------------------------------------------------

CFile::CFile(LPCTSTR fileName, UINT openFlags) {
    // A virtual call in a constructor reaches this class's own version, so this always runs
    // CFile::Open. On failure Open has released its descriptors before the exception leaves.
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile() {
    // CloseHandles does not throw, which a destructor needs, but it also hides a close error. Call
    // Close first where that error matters.
    if (m_bCloseOnDelete) CloseHandles();
}

void CFile::CloseHandles() {
    // The share locks end with the descriptor that carries them: m_lockFd if there is one,
    // otherwise m_fd. Setting both to -1 makes a repeated call harmless.
    if (m_lockFd >= 0) close(m_lockFd);
    if (m_fd >= 0) close(m_fd);
    m_fd = m_lockFd = -1;
    m_hFile = hFileNull;
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
    // All refusals go through here, so the last-error code and the optional error object agree.
    // error may be null.
    auto fail = [&](int cause, LONG osError) {
        SetLastError(static_cast<DWORD>(osError));
        if (error) {
            error->m_cause = cause;
            error->m_lOsError = osError;
            error->m_strFileName = fileName;
        }
        return FALSE;
    };
    // An object that is already open gives up its old file first, even if the new open then fails.
    if (IsOpen()) Abort();
    if (!fileName || !*fileName) return fail(CFileException::badPath, ERROR_INVALID_NAME);
    m_flags = openFlags;
    // Stored before the file is opened, and as a full path where possible, so later errors and
    // GetStatus do not depend on the current directory.
    m_strFilePath = FullPath(fileName);

    // The access mode is a value in the low two bits, not a set of flags, so it is compared whole.
    const UINT access = openFlags & 3;
    const bool read = access == modeRead || access == modeReadWrite;
    const bool write = access == modeWrite || access == modeReadWrite;
    const UINT share = openFlags & 0x70;
    // Compatibility mode denies both reading and writing, just like exclusive mode. A share value
    // not named in these two lines denies nothing.
    const bool denyRead = share == shareCompat || share == shareExclusive || share == shareDenyRead;
    const bool denyWrite = share == shareCompat || share == shareExclusive || share == shareDenyWrite;

    std::string path = NativeString(fileName);
    struct stat st;
    bool exists = stat(path.c_str(), &st) == 0;
    // A read-only open of a directory would succeed on POSIX, so it is refused by hand.
    if (exists && S_ISDIR(st.st_mode)) return fail(CFileException::accessDenied, ERROR_ACCESS_DENIED);
    // Tested explicitly because a privileged user could open the file for writing despite its
    // missing write bits.
    if (exists && write && IsReadOnly(st)) return fail(CFileException::accessDenied, ERROR_ACCESS_DENIED);

    // O_TRUNC is left out on purpose; emptying waits for the share check further down.
    int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
    if (openFlags & modeCreate) flags |= O_CREAT;
    int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) {
        int err = errno;
        return fail(CFileException::ErrnoToException(err), static_cast<LONG>(ErrorFromErrno(err)));
    }
    // The sharing locks need a descriptor open for reading.
    int lockFd = read ? fd : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // If the file cannot be opened for reading, lockFd is -1 and the open goes on without share
    // locks.
    if (lockFd >= 0 && !TakeShare(lockFd, read, write, denyRead, denyWrite)) {
        // For a readable open both names stand for one descriptor, which must be closed only once.
        if (lockFd != fd) close(lockFd);
        close(fd);
        return fail(CFileException::sharingViolation, ERROR_SHARING_VIOLATION);
    }
    // Emptied only once the sharing allows it, so a refused open changes nothing.
    if ((openFlags & modeCreate) && !(openFlags & modeNoTruncate) && ftruncate(fd, 0) != 0) {
        int err = errno;
        if (lockFd >= 0 && lockFd != fd) close(lockFd);
        close(fd);
        return fail(CFileException::ErrnoToException(err), static_cast<LONG>(ErrorFromErrno(err)));
    }
    m_fd = fd;
    // -1 here means that m_fd carries the share locks itself, so closing it frees them.
    m_lockFd = lockFd != fd ? lockFd : -1;
    // The handle is the descriptor number in pointer form: descriptor 5 becomes the handle value
    // 5.
    m_hFile = reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd));
    return TRUE;
}

void CFile::ThrowErrno(int err) const {
    CFileException::ThrowErrno(err, m_strFilePath);
}

// Throws invalidFile on a closed object, so the code after this call can use m_fd without a test.
void CFile::CheckOpen() const {
    if (!IsOpen()) AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFilePath);
}

UINT CFile::Read(void* buf, UINT count) {
    CheckOpen();
    // Tested before the pointer, so a null buffer with a count of 0 is accepted.
    if (count == 0) return 0;
    if (!buf) AfxThrowInvalidArgException();
    size_t done = 0;
    while (done < count) {
        // Loops until count is met, so a result smaller than count means the end of the file. If
        // an error throws midway, the bytes already read have moved the position.
        ssize_t n = read(m_fd, static_cast<char*>(buf) + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ThrowErrno(errno);
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<UINT>(done);
}

void CFile::Write(const void* buf, UINT count) {
    CheckOpen();
    if (count == 0) return;
    if (!buf) AfxThrowInvalidArgException();
    int err = 0;
    // On an error part of the data may already be in the file; the exception does not say how
    // much.
    if (!WriteAll(m_fd, static_cast<const char*>(buf), count, err)) ThrowErrno(err);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    CheckOpen();
    // A from value other than the three known ones gives -1, which is rejected before lseek sees
    // it.
    int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : from == end ? SEEK_END : -1;
    if (whence < 0) AfxThrowInvalidArgException();
    off_t pos = lseek(m_fd, static_cast<off_t>(offset), whence);
    if (pos < 0) {
        // EINVAL here means a position before the start, such as Seek(-10, begin), and is reported
        // as a bad seek with the matching Windows code.
        if (errno == EINVAL)
            AfxThrowFileException(CFileException::badSeek, ERROR_NEGATIVE_SEEK, m_strFilePath);
        ThrowErrno(errno);
    }
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
    CheckOpen();
    struct stat st;
    if (fstat(m_fd, &st) != 0) ThrowErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG length) {
    CheckOpen();
    // The position does not move, so after shrinking it may lie beyond the new end. Growing the
    // file fills the added part with zeros.
    if (ftruncate(m_fd, static_cast<off_t>(length)) != 0) ThrowErrno(errno);
}

ULONGLONG CFile::GetPosition() const {
    CheckOpen();
    off_t pos = lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0) ThrowErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

void CFile::Flush() {
    // EINVAL and EROFS mean that the descriptor cannot be synced at all, as with a pipe, and are
    // no failure. A closed file is passed over without an exception, unlike in Read and Write.
    if (IsOpen() && fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) ThrowErrno(errno);
}

void CFile::Close() {
    if (!IsOpen()) return;
    int fd = m_fd;
    if (m_lockFd >= 0) close(m_lockFd);
    // The members are reset before the close that may throw, so the object already counts as
    // closed and the destructor cannot close the same number again.
    m_fd = m_lockFd = -1;
    m_hFile = hFileNull;
    // On Linux the descriptor is gone even after EINTR, so that is neither retried nor reported.
    if (close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
}

void CFile::Abort() {
    CloseHandles();
}

CString CFile::GetFileName() const {
    return LastComponent(m_strFilePath);
}
CString CFile::GetFileTitle() const {
    return TitleOf(GetFileName());
}

BOOL CFile::GetStatus(CFileStatus& status) const {
    if (!IsOpen()) return FALSE;
    // Looks the file up by its stored path, not by the descriptor, so after a rename or
    // replacement it describes whatever now has that name.
    return GetStatus(m_strFilePath, status);
}

BOOL CFile::GetStatus(LPCTSTR fileName, CFileStatus& status) {
    struct stat st;
    std::string path = NativeString(fileName);
    if (path.empty() || stat(path.c_str(), &st) != 0) return FALSE;
    status.m_ctime = st.st_ctime;
    status.m_mtime = st.st_mtime;
    status.m_atime = st.st_atime;
    status.m_size = static_cast<ULONGLONG>(st.st_size);
    DWORD attributes = AttributesOf(LastComponent(fileName).str(), st);
    // Here a plain file is 0, not FILE_ATTRIBUTE_NORMAL.
    status.m_attribute = static_cast<BYTE>(attributes == FILE_ATTRIBUTE_NORMAL ? 0 : attributes);
    // A path of MAX_PATH or more characters is cut to fit with its terminator.
    lstrcpyn(status.m_szFullName, FullPath(fileName), MAX_PATH);
    return TRUE;
}

void CFile::Rename(LPCTSTR oldName, LPCTSTR newName) {
    // The exception carries the old name, also when the new one caused the failure.
    if (!MoveFile(oldName, newName)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), oldName);
}

void CFile::Remove(LPCTSTR fileName) {
    if (!DeleteFile(fileName)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), fileName);
}

// ---- CStdioFile ------------------------------------------------------------

CStdioFile::CStdioFile(LPCTSTR fileName, UINT openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CStdioFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error) {
    // Must come before CFile::Open closes the old file; otherwise bytes read ahead from that file
    // would be served as the start of the new one.
    DropReadBuffer();
    return CFile::Open(fileName, openFlags, error);
}

// With 100 bytes buffered and m_pos at 30, the descriptor moves back by 70. Call this before
// anything that uses the descriptor's own position.
void CStdioFile::DropReadBuffer() {
    // Unread bytes are given back so the descriptor stands at the logical position.
    if (IsOpen() && m_pos < m_buf.size()) lseek(m_fd, -static_cast<off_t>(m_buf.size() - m_pos), SEEK_CUR);
    m_buf.clear();
    m_pos = 0;
}

int CStdioFile::GetByte() {
    // An empty buffer also satisfies this, so the first read and later refills take the same path.
    // At the end of the file the buffer stays empty, and the next call asks the system again.
    if (m_pos == m_buf.size()) {
        m_buf.resize(65536);
        m_pos = 0;
        ssize_t n;
        do {
            n = read(m_fd, m_buf.data(), m_buf.size());
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            int err = errno;
            // resize filled the buffer with zero bytes; left there, they would be handed out as
            // file data after the exception.
            m_buf.clear();
            ThrowErrno(err);
        }
        m_buf.resize(static_cast<size_t>(n));
        if (n == 0) return -1;
    }
    // The cast keeps byte 0xFF at 255, distinct from the -1 for the end of the file.
    return static_cast<unsigned char>(m_buf[m_pos++]);
}

BOOL CStdioFile::ReadString(CString& line) {
    CheckOpen();
    std::string s;
    int c;
    bool any = false;
    // The newline is consumed but not stored. A blank line therefore gives an empty string with
    // TRUE; FALSE means that the file ended before any byte was read.
    while ((c = GetByte()) >= 0) {
        any = true;
        if (c == '\n') break;
        s += static_cast<char>(c);
    }
    // "ab\r\n" gives "ab" in text mode. A "\r" at the very end of the file, with no "\n" after it,
    // stays in the line.
    if (TextMode() && !s.empty() && s.back() == '\r' && c == '\n') s.pop_back();
    line = CString(std::move(s));
    return any ? TRUE : FALSE;
}

LPTSTR CStdioFile::ReadString(LPTSTR buf, UINT max) {
    CheckOpen();
    if (!buf || max == 0) AfxThrowInvalidArgException();
    UINT n = 0;
    bool any = false;
    // One place is kept for the terminator, and a long line continues in the next call. With max
    // 4, "abcdef\n" comes as "abc", "def" and "\n"; this form keeps the newline.
    while (n + 1 < max) {
        int c = GetByte();
        if (c < 0) break;
        any = true;
        if (TextMode() && c == '\r') {
            // The byte after "\r" may need a refill, but GetByte then leaves m_pos at 1, so
            // stepping back by one still lands on that byte.
            int next = GetByte();
            if (next == '\n')
                c = '\n';
            else if (next >= 0)
                --m_pos; // a lone "\r" stays
        }
        buf[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buf[n] = '\0';
    return any ? buf : nullptr;
}

void CStdioFile::WriteString(LPCTSTR text) {
    CheckOpen();
    if (!text) AfxThrowInvalidArgException();
    if (!TextMode()) {
        Write(text, static_cast<UINT>(std::strlen(text)));
        return;
    }
    // Each "\n" gets a "\r" before it, so "a\nb" is written as 4 bytes. Text that already holds
    // "\r\n" comes out as "\r\r\n", so callers pass bare newlines.
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') out += '\r';
        out += *p;
    }
    Write(out.data(), static_cast<UINT>(out.size()));
}

UINT CStdioFile::Read(void* buf, UINT count) {
    CheckOpen();
    UINT done = 0;
    char* dst = static_cast<char*>(buf);
    if (count > 0 && !dst) AfxThrowInvalidArgException();
    // The descriptor stands just behind the buffered bytes, so the rest can be read from it
    // directly. With 10 bytes unread and a count of 25, 10 are copied here and 15 come from
    // CFile::Read. Line ends are not translated.
    size_t fromBuffer = std::min<size_t>(count, m_buf.size() - m_pos);
    std::memcpy(dst, m_buf.data() + m_pos, fromBuffer);
    m_pos += fromBuffer;
    done += static_cast<UINT>(fromBuffer);
    if (done < count) done += CFile::Read(dst + done, count - done);
    return done;
}

void CStdioFile::Write(const void* buf, UINT count) {
    // Without this the data would land behind the read-ahead block instead of where the caller
    // stopped reading.
    DropReadBuffer();
    CFile::Write(buf, count);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from) {
    CheckOpen();
    // Needed above all for seeks from the current position, which must count from the last byte
    // handed out, not from the end of the buffer.
    DropReadBuffer();
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const {
    // With 65536 bytes read ahead and 100 handed out, 65436 are unread and the position is 100.
    return CFile::GetPosition() - static_cast<ULONGLONG>(m_buf.size() - m_pos);
}

void CStdioFile::SetLength(ULONGLONG length) {
    // Buffered bytes may lie beyond the new length, so they must be read again from the resized
    // file.
    DropReadBuffer();
    CFile::SetLength(length);
}

void CStdioFile::Close() {
    // The buffer is only forgotten, not given back, since the descriptor is about to close.
    // Clearing it first leaves it empty even when the close throws.
    m_buf.clear();
    m_pos = 0;
    CFile::Close();
}

void CStdioFile::Abort() {
    m_buf.clear();
    m_pos = 0;
    CFile::Abort();
}

// ---- CFileFind -------------------------------------------------------------

bool MatchesWildcard(const CString& name, const CString& pattern) {
    const std::string& p = pattern.str();
    // As on Windows, "*.*" also matches names without a dot.
    if (p == "*.*" || p == "*") return true;
    // "*." asks for names without an extension.
    if (p.size() >= 2 && p.back() == '.' && p[p.size() - 2] == '*' && name.Find('.') < 0)
        return MatchesWildcard(name, CString(p.substr(0, p.size() - 1)));
    const std::string& n = name.str();
    // starP is the last star seen and starN the place in the name up to which it has matched.
    // Going back to the last star alone is enough, since an earlier one need not take more.
    size_t ni = 0, pi = 0, starP = std::string::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == '?' || Cp1251ToLower(p[pi]) == Cp1251ToLower(n[ni]))) {
            ++ni;
            ++pi;
        } else if (pi < p.size() && p[pi] == '*') {
            starP = pi++;
            starN = ni;
        } else if (starP != std::string::npos) {
            // The star takes one more character and the rest of the pattern is tried again. For
            // "*ab" on "aab" the first try fails at the second "a"; the retry from there matches
            // "ab".
            pi = starP + 1;
            ni = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match an empty rest; anything else left over means no
    // match.
    while (pi < p.size() && p[pi] == '*')
        ++pi;
    return pi == p.size();
}

BOOL CFileFind::FindFile(LPCTSTR pattern, DWORD flags) {
    // Drops the earlier search, so an object can be reused. After FindFile no entry is current
    // until FindNextFile is called.
    Close();
    CString full = orn::path::Normalize(pattern && *pattern ? pattern : "*.*");
    int slash = full.ReverseFind('/');
    CString folder = slash >= 0 ? full.Left(slash + 1) : CString();
    CString mask = full.Mid(slash + 1);
    // A pattern ending in a slash names no file and finds nothing.
    if (mask.IsEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    m_root = folder;
    std::string nativeFolder = folder.IsEmpty() ? std::string(".") : NativeString(folder);

    auto add = [&](const std::string& nativeName) {
        struct stat st;
        std::string native = nativeFolder + "/" + nativeName;
        // stat follows links, so a link whose target is missing is left out, as is a file that
        // vanished after it was listed.
        if (stat(native.c_str(), &st) != 0) return;
        Entry e;
        e.name = orn::path::FromNative(nativeName);
        e.attributes = AttributesOf(nativeName, st);
        e.size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
        e.mtime = st.st_mtime;
        m_entries.push_back(std::move(e));
    };
    if (mask.FindOneOf("*?") < 0) {
        // One name: found in any case, as every path is.
        std::string native = NativeString(folder + mask);
        // The entry takes its name from the resolved path, so it shows the spelling on disk and
        // not the one in the pattern.
        if (access(native.c_str(), F_OK) == 0) add(native.substr(native.rfind('/') + 1));
    } else if (DIR* dir = opendir(nativeFolder.c_str())) {
        while (dirent* d = readdir(dir)) {
            std::string nativeName = d->d_name;
            bool dots = nativeName == "." || nativeName == "..";
            // The root folder shows no "." and "..", as on Windows; in other folders they are
            // ordinary matches.
            if ((dots && folder == "/") || !MatchesWildcard(orn::path::FromNative(nativeName), mask))
                continue;
            add(nativeName);
        }
        closedir(dir);
    }
    // readdir promises no order, so sorting without regard to case makes the result predictable.
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.name.CompareNoCase(b.name) < 0; });
    if (m_entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}

BOOL CFileFind::FindNextFile() {
    if (m_next >= m_entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    // The answer tells whether more entries follow, not whether this one is valid. With two
    // matches the first call gives TRUE and the second FALSE, yet the second entry is then current
    // and must still be handled.
    ++m_next;
    m_found = true;
    return m_next < m_entries.size() ? TRUE : FALSE;
}

void CFileFind::Close() {
    m_entries.clear();
    m_root.Empty();
    m_next = 0;
    m_found = false;
}

const CFileFind::Entry* CFileFind::Current() const {
    // m_next is one past the current entry. The pointer holds only until Close or FindFile empties
    // the list; with no current entry the accessors answer with empty or zero values.
    return m_found && m_next > 0 && m_next <= m_entries.size() ? &m_entries[m_next - 1] : nullptr;
}

CString CFileFind::GetFileName() const {
    const Entry* e = Current();
    return e ? e->name : CString();
}

CString CFileFind::GetFilePath() const {
    const Entry* e = Current();
    // GetRoot ends in a slash in each of its cases, so the name can follow directly.
    return e ? GetRoot() + e->name : CString();
}

CString CFileFind::GetFileTitle() const {
    return TitleOf(GetFileName());
}

CString CFileFind::GetRoot() const {
    if (!m_root.IsEmpty()) return m_root;
    char cwd[4096];
    DWORD n = GetCurrentDirectory(sizeof cwd, cwd);
    return n > 0 && n < sizeof cwd ? CString(cwd) + "/" : CString("./");
}

ULONGLONG CFileFind::GetLength() const {
    const Entry* e = Current();
    return e ? e->size : 0;
}

BOOL CFileFind::IsDots() const {
    const Entry* e = Current();
    return e && (e->name == "." || e->name == "..");
}

BOOL CFileFind::MatchesMask(DWORD mask) const {
    const Entry* e = Current();
    // One shared bit is enough; a mask of several attributes does not ask for all of them.
    return e && (e->attributes & mask) ? TRUE : FALSE;
}

time_t CFileFind::GetLastWriteTime() const {
    const Entry* e = Current();
    return e ? e->mtime : 0;
}

// ---- Windows file functions ------------------------------------------------

BOOL CreateDirectory(LPCTSTR pathName, LPSECURITY_ATTRIBUTES) {
    std::string path = NativeString(pathName);
    if (path.empty()) return FailWith(ERROR_PATH_NOT_FOUND);
    // ENOENT from mkdir means that a parent folder is missing, hence the path error. Only the last
    // level is created.
    if (mkdir(path.c_str(), 0777) != 0) return errno == ENOENT ? FailWith(ERROR_PATH_NOT_FOUND) : Fail(errno);
    return TRUE;
}

BOOL RemoveDirectory(LPCTSTR pathName) {
    std::string path = NativeString(pathName);
    if (path.empty()) return FailWith(ERROR_PATH_NOT_FOUND);
    if (rmdir(path.c_str()) != 0) return errno == ENOTDIR ? FailWith(ERROR_DIRECTORY) : Fail(errno);
    return TRUE;
}

BOOL DeleteFile(LPCTSTR fileName) {
    std::string path = NativeString(fileName);
    struct stat st;
    // lstat looks at a link itself, so a link can be deleted even when its target is missing, and
    // the target stays.
    if (path.empty() || lstat(path.c_str(), &st) != 0)
        return path.empty() ? FailWith(ERROR_FILE_NOT_FOUND) : Fail(errno);
    // unlink needs write permission on the folder, not on the file, so the Windows refusal to
    // delete a read-only file has to be made here.
    if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && IsReadOnly(st))) return FailWith(ERROR_ACCESS_DENIED);
    if (unlink(path.c_str()) != 0) return Fail(errno);
    return TRUE;
}

BOOL CopyFile(LPCTSTR existingFileName, LPCTSTR newFileName, BOOL failIfExists) {
    std::string from = NativeString(existingFileName), to = NativeString(newFileName);
    if (from.empty() || to.empty()) return FailWith(ERROR_INVALID_PARAMETER);
    return CopyNative(from, to, failIfExists != FALSE);
}

BOOL MoveFileEx(LPCTSTR existingFileName, LPCTSTR newFileName, DWORD flags) {
    std::string from = NativeString(existingFileName);
    if (from.empty()) return FailWith(ERROR_INVALID_PARAMETER);
    if (!newFileName || (flags & MOVEFILE_DELAY_UNTIL_REBOOT)) return FailWith(ERROR_INVALID_PARAMETER);
    std::string to = NativeString(newFileName);
    struct stat src, dst;
    if (lstat(from.c_str(), &src) != 0) return Fail(errno);
    bool replace = flags & MOVEFILE_REPLACE_EXISTING;
    if (lstat(to.c_str(), &dst) == 0) {
        bool same = src.st_dev == dst.st_dev && src.st_ino == dst.st_ino;
        // Two names of the same file are let through, and the rename call decides. Otherwise an
        // existing target needs the replace flag and must be neither a folder nor read-only.
        if (!same && (!replace || S_ISDIR(dst.st_mode) || IsReadOnly(dst)))
            return FailWith(replace ? ERROR_ACCESS_DENIED : ERROR_ALREADY_EXISTS);
    }
    // Without the replace flag the kernel itself refuses an existing target, so one that appears
    // after the check above is not overwritten.
    int rc = replace ? rename(from.c_str(), to.c_str())
                     : renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (rc == 0) return TRUE;
    if (errno == EEXIST) return FailWith(ERROR_ALREADY_EXISTS);
    // Only a move to another file system can go on to the copy, and only for something other than
    // a folder and with the caller's consent.
    if (errno != EXDEV || S_ISDIR(src.st_mode) || !(flags & MOVEFILE_COPY_ALLOWED)) return Fail(errno);
    // Another file system: copy, then remove the original.
    if (!CopyNative(from, to, !replace)) return FALSE;
    // If the original cannot be removed, both files remain and the move counts as failed.
    if (unlink(from.c_str()) != 0) return Fail(errno);
    return TRUE;
}

BOOL MoveFile(LPCTSTR existingFileName, LPCTSTR newFileName) {
    // Without the replace flag an existing target makes the move fail; the copy flag lets it cross
    // file systems.
    return MoveFileEx(existingFileName, newFileName, MOVEFILE_COPY_ALLOWED);
}

DWORD GetFileAttributes(LPCTSTR fileName) {
    std::string path = NativeString(fileName);
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0) {
        SetLastError(path.empty() ? ERROR_FILE_NOT_FOUND : ErrorFromErrno(errno));
        return INVALID_FILE_ATTRIBUTES;
    }
    // Trailing slashes would leave an empty last component and lose the hidden attribute of a path
    // like "dir/.cfg/". A lone "/" is kept.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // With no slash rfind gives npos, and npos + 1 wraps to 0, so the whole string is the name.
    return AttributesOf(path.substr(path.rfind('/') + 1), st);
}

BOOL SetFileAttributes(LPCTSTR fileName, DWORD attributes) {
    std::string path = NativeString(fileName);
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0)
        return path.empty() ? FailWith(ERROR_FILE_NOT_FOUND) : Fail(errno);
    // Removing read-only gives back the owner's write bit alone: 0664 becomes 0444 and then 0644.
    mode_t mode = st.st_mode & 07777;
    // Read-only is the absence of write permission; the other attributes have no
    // counterpart here and are accepted without effect.
    mode =
        (attributes & FILE_ATTRIBUTE_READONLY) ? mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    if (chmod(path.c_str(), mode) != 0) return Fail(errno);
    return TRUE;
}

DWORD GetTempPath(DWORD bufferLength, LPTSTR buffer) {
    const char* env = std::getenv("TMPDIR");
    std::string dir = env && *env ? Utf8ToCp1251(env) : std::string("/tmp");
    if (dir.back() != '/') dir += '/';
    // The two results differ by the terminator. For "/tmp/" a buffer that is too small gives 6,
    // the size needed, and is left unwritten; success gives 5.
    if (!buffer || dir.size() + 1 > bufferLength) return static_cast<DWORD>(dir.size() + 1);
    std::memcpy(buffer, dir.c_str(), dir.size() + 1);
    return static_cast<DWORD>(dir.size());
}

UINT GetTempFileName(LPCTSTR pathName, LPCTSTR prefixString, UINT unique, LPTSTR tempFileName) {
    if (!pathName || !tempFileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    CString folder = orn::path::Normalize(pathName);
    if (!folder.IsEmpty() && folder.Right(1) != "/") folder += "/";
    CString prefix = CString(prefixString ? prefixString : "").Left(3);
    auto nameFor = [&](UINT number) {
        CString name;
        // Folder "/tmp/", prefix "abc" and number 0x1A2B give "/tmp/abc1A2B.tmp". Only the low 16
        // bits of the number are used.
        name.Format("%s%s%X.tmp", folder.GetString(), prefix.GetString(), number & 0xFFFF);
        return name;
    };
    auto put = [&](const CString& name) {
        // The terminator needs a place too, so the name must be shorter than MAX_PATH.
        if (name.GetLength() >= MAX_PATH) {
            SetLastError(ERROR_FILENAME_EXCED_RANGE);
            return false;
        }
        std::memcpy(tempFileName, name.GetString(), name.GetLength() + 1);
        return true;
    };
    // With a number from the caller only the name is built; no file is created and none is looked
    // for.
    if (unique != 0) return put(nameFor(unique)) ? unique & 0xFFFF : 0;

    // Starting at the process id makes it less likely that two processes try the same names; the
    // atomic keeps threads from drawing the same count.
    static std::atomic<UINT> counter{static_cast<UINT>(getpid())};
    for (int attempt = 0; attempt < 0x10000; ++attempt) {
        UINT number = (counter++ & 0xFFFF);
        // 0 is the failure result, so it cannot serve as a number.
        if (number == 0) continue;
        CString name = nameFor(number);
        if (name.GetLength() >= MAX_PATH) {
            put(name); // sets the error
            return 0;
        }
        // O_EXCL makes creating the file the test for a free name, so no two callers can get the
        // same one. The empty file stays behind to reserve it.
        int fd = open(NativeString(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            put(name);
            return number;
        }
        // Only a taken name is worth another try; an error such as a missing folder would repeat
        // for each number.
        if (errno != EEXIST) {
            SetLastError(ErrorFromErrno(errno));
            return 0;
        }
    }
    SetLastError(ERROR_FILE_EXISTS);
    return 0;
}

// ---- settings files ----------------------------------------------------------

namespace {

// Holds an exclusive lock on a settings file for a read-modify-write. The lock is
// on the file's inode, which a writer replaces: after locking, an inode that is
// no longer the one at the path is dropped and the new one locked.
class FileLock {
public:
    // create: make the file when missing; otherwise a missing file is not locked.
    FileLock(const std::string& path, bool create) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (m_fd < 0 && errno == ENOENT && create)
                // A settings file may hold a secret: a new one is the user's alone.
                // Never through a link left under the name: it would make the
                // file the link names.
                m_fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (m_fd < 0) {
                m_error = errno;
                return;
            }
            while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
            }
            // While this call waited, the earlier holder may have renamed a new file over the
            // path. The lock then sits on the replaced inode and would exclude nobody who opens
            // the path now.
            struct stat locked, current;
            if (fstat(m_fd, &locked) == 0 && stat(path.c_str(), &current) == 0 &&
                locked.st_ino == current.st_ino && locked.st_dev == current.st_dev)
                return;
            close(m_fd);
            m_fd = -1;
        }
        // Reached when the file was replaced during each of the attempts; the caller sees it as an
        // ordinary error code.
        m_error = EAGAIN;
    }
    ~FileLock() {
        if (m_fd >= 0) close(m_fd); // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Locked() const { return m_fd >= 0; }
    int Error() const { return m_error; }
    int Fd() const { return m_fd; }

private:
    int m_fd = -1;
    int m_error = 0;
};

// The copies ".<name>.XXXXXX" a writer killed before its rename left beside
// the file. Called under the file's lock, so no writer of it has one in hand;
// only the user's own regular files of the exact pattern go.
void RemoveStaleCopies(const std::string& dir, const std::string& name) {
    DIR* folder = opendir(dir.empty() ? "." : dir.c_str());
    if (!folder) return;
    const std::string prefix = "." + name + ".";
    while (const dirent* e = readdir(folder)) {
        const std::string entry = e->d_name;
        // For "a.ini" the prefix ".a.ini." has 7 characters, so only entries of exactly 13 can
        // match.
        if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) continue;
        bool pattern = true;
        for (size_t i = prefix.size(); i < entry.size(); ++i)
            pattern = pattern && std::isalnum(static_cast<unsigned char>(entry[i]));
        struct stat st;
        // The entry is checked and removed relative to the open folder, and a symbolic link is not
        // followed, so a link fails the regular-file test.
        if (pattern && fstatat(dirfd(folder), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == geteuid())
            unlinkat(dirfd(folder), entry.c_str(), 0);
    }
    closedir(folder);
}

// Writes the text to a part file beside the target and renames it over.
bool ReplaceFile(const std::string& path, const std::string& text, int modeFrom) {
    size_t slash = path.rfind('/');
    // The folder keeps its trailing slash: "/x/a.ini" splits into "/x/" and "a.ini". A bare name
    // gives an empty folder, which means the current one.
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    RemoveStaleCopies(dir, name);
    struct stat st;
    // The permissions come from the locked old file, so a replacement does not change them; if
    // they cannot be read, only the user gets access.
    const int mode = fstat(modeFrom, &st) == 0 ? static_cast<int>(st.st_mode & 07777) : 0600;
    if (orn::privacy::WriteFileAnew(path, text.data(), text.size(), mode)) return true;
    // An errno of 0 would be passed on as success, so EIO stands in for it.
    SetLastError(orn::path::ErrorFromErrno(errno ? errno : EIO));
    return false;
}

} // namespace

namespace orn::file {

std::optional<std::string> ReadAll(const std::string& nativePath) {
    std::ifstream in(nativePath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets a failure flag on ss, not on in, so it comes back as an empty string;
    // nullopt is left for files that cannot be read.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

DWORD UpdateLocked(const std::string& nativePath, bool create,
                   const std::function<std::optional<std::string>(const std::string&)>& update) {
    // Taken before the read and held until return, so the content given to update cannot be
    // outdated by another writer that uses this lock.
    FileLock lock(nativePath, create);
    if (!lock.Locked()) return ErrorFromErrno(lock.Error());
    auto data = ReadAll(nativePath);
    if (!data) return ERROR_ACCESS_DENIED;
    // update runs under the lock and must not call UpdateLocked for the same file: the second lock
    // belongs to another open and would wait for the first for ever.
    auto changed = update(*data);
    // No value from update means nothing to change; the file is left as it is and the call
    // succeeds.
    if (!changed) return ERROR_SUCCESS;
    return ReplaceFile(nativePath, *changed, lock.Fd()) ? ERROR_SUCCESS : GetLastError();
}

} // namespace orn::file
