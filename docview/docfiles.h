// File helpers of the viewer library: whole-file reads and writes through the
// path layer, text lines, the composite RTF form loader and the folders.
#pragma once
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/cstring.h"

class CShowDocument;

namespace orn::docview {

// A file as the kept things (the documents' connection, forms) compare it:
// which file it is, its size and its time of change (nanoseconds).
struct FileState {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0;

    // The state of the regular file or folder at a native path; exists is false when there is none.
    static FileState Of(const std::string& native);
    bool SameFile(const FileState& o) const { return exists && o.exists && device == o.device && inode == o.inode; }
    bool operator==(const FileState& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified == o.modified;
    }
    // Changed at least two seconds ago: a write within one tick of the file
    // system's clock (or a coarse clock of a shared folder) could not pass unseen.
    bool Settled() const;
};

bool ReadWholeFile(const char* path, std::string& bytes);
bool WriteWholeFile(const char* path, const std::string& bytes, bool append = false);
// Makes the file anew with the bytes, for a folder others may write into:
// O_CREAT|O_EXCL|O_NOFOLLOW, so never a file there before and never through a
// link planted under the name; a write that fails removes what it made. False
// with errno (EEXIST: the name is taken).
bool WriteNewFile(const char* path, const std::string& bytes);
bool CanReadFile(const char* path);
// One open for both questions: -1 when the file cannot be opened (as
// CanReadFile), 1 when it was read whole, 0 when the read failed.
int ReadWholeFileIfOpens(const char* path, std::string& bytes);
// Print forms and their list read once per thread and kept while the file is
// unchanged (the same file, size and time of change, written at least two
// seconds before; a file found only in another case is read every time). A
// file that is not there is not looked for again while its folder stays so.
// While the kernel's notifications say nothing happened in the folder since
// (platform/win/filewatch.h), neither is looked at again.
// ReadKeptFile answers as ReadWholeFileIfOpens; KeptProfileString is the
// value of GetPrivateProfileString (at most 255 characters, "" by default).
int ReadKeptFile(const char* path, std::string& bytes);
// The same without a copy: the text kept, shared while the caller holds it.
int ReadKeptFile(const char* path, std::shared_ptr<const std::string>& text);
CString KeptProfileString(const char* section, const char* key, const char* ini);
// Lines as a text-mode reader gives them: "\n" ends a line, a "\r" before it
// goes, a last line without a line end counts.
std::vector<std::string> SplitTextLines(const std::string& bytes);
// A private file in the temporary folder (made at once, so the name is ours);
// empty when none could be made.
CString MakePrivateTempFile(const char* prefix, const char* extension);
// The composite RTF form of the document's "__AddForms".
void LoadCompositeForm(CShowDocument& doc);

} // namespace orn::docview
