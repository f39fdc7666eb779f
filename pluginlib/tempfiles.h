// Documents the bank sends packed in a ZIP archive: unpacked into a private
// temporary folder of their own, listed, and removed again after use.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/win/cstring.h"

class CWnd;

class CTempFileList {
public:
    // Told before each item is written: its index and the number of items.
    using Progress = std::function<void(int index, int count)>;

    CTempFileList() = default;
    CTempFileList(const CTempFileList&) = delete;
    CTempFileList& operator=(const CTempFileList&) = delete;
    virtual ~CTempFileList();

    // Every item of the archive into the folder (ending with a separator),
    // under the last part of its name after "\" or "/" ("name(2).ext" and on
    // when an item before it took that name); an item whose last part is no
    // file name of its own ("", ".", "..") fails the unpacking. 1 when every
    // item was written, 0 otherwise (what was written stays listed and is
    // removed with the list).
    int Unpack(const CString& archive, const CString& folder, const Progress& progress = {});
    int ExtractZip(const CString& archive, const CString& folder) { return Unpack(archive, folder); }
    // The same for a caller that names its window (not used).
    int UnpackZip(const CString& archive, const CString& folder, CWnd* /*window*/) {
        return Unpack(archive, folder);
    }
    // Deletes the listed files and removes their folder when it is empty.
    void DeleteAll();

    std::vector<CString> m_Files;
    // How many of the listed files, from the first, were written whole (all
    // of them after a whole unpacking; the last listed may be cut short).
    size_t m_Whole = 0;
    CString m_Folder;
};

// A new folder of this user's alone (0700) under base (the program's temporary
// folder when null), ending with a separator; empty when none could be made.
CString MakePrivateTempFolder(const char* prefix, const char* base = nullptr);

// The whole content of a file; false when it cannot be read.
bool ReadWholeFile(const CString& path, std::string& bytes);

// One unpacked document as the joined file takes it: a text document with
// its signature line and five line ends, its first "*" after a line end made
// a blank; an RTF document with its signature paragraph and, after the first,
// a page and section break before it.
std::string JoinAttachedText(std::string text, const std::string& endLine);
std::string JoinAttachedRtf(std::string text, size_t index, const std::string& endLine);
// The page and section break that an RTF document after the first gets:
// "\page" after its first "\pard", "\sect" before its first "\sectd", its
// first "\sbknone" removed; each only where the word is there.
std::string BreakBeforeRtf(std::string text);
