// Who besides the user may read or change the installation's files: the
// checks that keep a user's data, secrets and modules his own on a machine
// shared with other users.
//
// Paths are native (UTF-8, "/" separators); the texts answered are CP1251,
// naming the file or folder at fault.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

namespace orn::privacy {

// Empty when no user but this one and root may replace or change what the
// path names: the file itself, every folder above it, and what each link on
// the way leads to. Otherwise why not, naming the first entry at fault: it
// belongs to another user, or another user may write it (a folder others may
// write into lets them rename what it holds, unless it is sticky). A group
// that holds no other user (the user's own) counts as the user himself.
// Each link is followed one step at a time: the link, the folder holding it
// and what it names are each checked. An ACL entry that lets another user
// write counts as his write, and is named.
std::string OthersMayChange(const std::string& nativePath);

// As OthersMayChange, and gives the real path the walk reached (no link in
// it). Where the walk finds no fault, every entry the path goes through is
// one only the user (or root) may change: opening the path opens what was
// checked.
std::string OthersMayChange(const std::string& nativePath, std::string& realPath);

// As OthersMayChange, and the folder itself (sticky or not) is one no other
// user may write into: a shared folder such as /tmp lets him plant entries
// under the names the program will write.
std::string SharedFolder(const std::string& nativeFolder);

// As SharedFolder, and where a folder above it is one another user may
// write into (sticky or not, such as /tmp), the folder or one between is
// closed to others: else the names of what it holds show to all. For a
// folder named to keep what the bank sent.
std::string InSharedFolder(const std::string& nativeFolder);

// Empty when neither group nor others have any access to the file or folder
// (or it is not there); otherwise the text naming it with its mode and the fix.
std::string OpenToOthers(const std::string& nativePath);

// Makes the folder and each missing one above it for the user alone (0700,
// whatever the umask); a folder already there keeps its mode. False when the
// folder is not there afterwards.
bool MakePrivateFolder(const std::string& nativePath);

// Makes the folder for the user alone (0700, whatever the umask), or takes
// the one there only where it is the user's own folder, not a link, and
// closed to others. Empty when so; otherwise why not, naming it.
std::string MakeOwnFolder(const std::string& nativePath);

// Makes a new file for writing, with the mode whatever the umask (the user's
// alone unless told), with O_EXCL and O_NOFOLLOW: never one there before,
// never through a link planted there. Its descriptor, or -1 (errno says why).
int CreateNewFile(const std::string& nativePath, unsigned mode = 0600);

// Writes all the bytes to the descriptor; false when they cannot all go.
bool WriteAll(int fd, const void* data, size_t length);

// Writes the file anew with the bytes, with the mode (the user's alone unless
// told): an old file of the name is removed first, and the new one is made
// with O_EXCL and O_NOFOLLOW, so that a link planted there is never followed.
// False (nothing left of the new file) when it cannot be written whole.
bool WriteNewFile(const std::string& nativePath, const void* data, size_t length, unsigned mode = 0600);

// A file made anew under a name, for a folder the user chose (shared with
// others perhaps): written as a part file ".<name>.XXXXXX" beside it, made
// with O_CREAT|O_EXCL (never one there before, never through a link planted
// there), and renamed over the name only when written whole. What is not
// committed is removed: a failed write leaves the name as it was and no part.
class NewFile {
public:
    // The mode that a file the user makes gets by his umask (a file for
    // another program to read).
    static constexpr int kAsUmask = -1;
    explicit NewFile(const std::string& nativePath, int mode = 0600);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    // The part file's descriptor, for writers that seek and read back
    // (Write writes at its offset).
    int Fd() const { return m_fd; }
    // The part file as a stream, for writers that print into one; writes
    // through it are checked at Commit.
    std::FILE* Stream();
    bool Write(const void* data, size_t length);
    // Flushes, syncs and renames the part over the name. False (errno says
    // why, the part removed) when any write failed or the rename did.
    bool Commit();
    void Discard();
    // The errno of the first failure, 0 while none.
    int Error() const { return m_error; }

private:
    void Fail(int error);
    std::string m_path;
    std::string m_part;
    int m_fd = -1;
    std::FILE* m_stream = nullptr;
    int m_error = 0;
};

// NewFile with the bytes: true when they are all under the name.
bool WriteFileAnew(const std::string& nativePath, const void* data, size_t length, int mode = 0600);

// Opens the log file for appending, made for the user alone when it is new
// (a log tells what was exchanged; one there before keeps its mode), never
// through a link under its name, and only a regular file of the user's own
// (never another user's file, a FIFO or a device). Null when it cannot be
// opened (errno says why; a name holding anything but the user's own file
// is also said on standard error, once).
std::FILE* OpenLogForAppend(const std::string& nativePath);
// The same as a descriptor, -1 when it cannot be opened.
int OpenForAppend(const std::string& nativePath);

// Says the warning on standard error, once a process for each text.
void Warn(const std::string& text);

} // namespace orn::privacy
