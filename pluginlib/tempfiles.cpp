/*
 * Unpacks an archive into a folder, remembers what it wrote there and deletes it again, and
 * prepares the unpacked documents for joining into one text or RTF. Unpack first drops the results
 * of an earlier run, then lists files as it goes, so that DeleteAll, also run by the destructor,
 * can clear up after a failure halfway.
 */
#include "tempfiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/litezip.h"
#include "freename.h"
#include "platform/win/path.h"

namespace {

// The last part of an item's name ("docs\letter.rtf" and "docs/letter.rtf"
// give "letter.rtf").
std::string AttachLastPart(const char* name) {
    // A name ending in a separator, such as "docs/", gives "", which Unpack refuses.
    std::string s = name;
    const size_t cut = s.find_last_of("\\/");
    return cut == std::string::npos ? s : s.substr(cut + 1);
}

// Nothing is replaced, whatever the name says: `with` is inserted beside the first `what`, and a
// text without it stays as it is.
void AttachReplaceFirst(std::string& text, const std::string& what, const std::string& with, bool after) {
    const size_t at = text.find(what);
    if (at == std::string::npos) return;
    if (after)
        text.insert(at + what.size(), with);
    else
        text.insert(at, with);
}

} // namespace

// bytes is assigned only at the end, so a failed read leaves the caller's content alone; an empty
// file succeeds with "".
bool ReadWholeFile(const CString& path, std::string& bytes) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    if (!in) return false;
    std::stringstream s;
    s << in.rdbuf();
    if (in.bad()) return false;
    bytes = s.str();
    return true;
}

CString MakePrivateTempFolder(const char* prefix, const char* base) {
    std::string pattern = orn::path::NativeString(base ? base : GetTmpDir());
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    pattern += std::string(prefix) + "XXXXXX";
    // mkdtemp writes the chosen name over the six X, so it needs a writable buffer with its own
    // ending zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkdtemp makes the folder new, with rights for its owner only.
    if (!mkdtemp(name.data())) return CString();
    return orn::path::FromNative(std::string(name.data()) + "/");
}

CTempFileList::~CTempFileList() {
    DeleteAll();
}

int CTempFileList::Unpack(const CString& archive, const CString& folder, const Progress& progress) {
    // Must come before the clearing below, for it deletes by the old m_Files and m_Folder.
    DeleteAll();
    m_Files.clear();
    m_Whole = 0;
    std::error_code error;
    if (!std::filesystem::is_regular_file(orn::path::NativeString(archive), error)) return 0;
    m_Folder = folder;
    HUNZIP zip = nullptr;
    if (UnzipOpenFileA(&zip, archive, nullptr) != ZR_OK) return 0;
    ZIPENTRY entry;
    // Index -1 asks for the archive as a whole; the number of its items comes back in the same
    // field.
    entry.Index = -1;
    if (UnzipGetItemA(zip, &entry) != ZR_OK) {
        UnzipClose(zip);
        return 0;
    }
    const int count = entry.Index;
    for (int i = 0; i < count; ++i) {
        ZIPENTRY item;
        item.Index = i;
        if (UnzipGetItemA(zip, &item) != ZR_OK) {
            UnzipClose(zip);
            return 0;
        }
        if (item.Attributes & 0x10) continue; // a folder of the archive
        const std::string name = AttachLastPart(item.Name);
        // A name that is no file name of its own never leaves the folder.
        if (name.empty() || name == "." || name == "..") {
            UnzipClose(zip);
            return 0;
        }
        // Items of one last name in different folders of the archive are all kept.
        const CString target = FreeFileName((folder + name.c_str()).Left(259));
        if (target.IsEmpty()) {
            UnzipClose(zip);
            return 0;
        }
        if (progress) progress(i, count);
        // Listed before it is written, so that a file cut short is deleted too. If the third file
        // fails, m_Files holds 3 and m_Whole stays 2.
        m_Files.push_back(target);
        if (UnzipItemToFileA(zip, target, &item) != ZR_OK) {
            UnzipClose(zip);
            return 0;
        }
        m_Whole = m_Files.size();
    }
    UnzipClose(zip);
    return 1;
}

void CTempFileList::DeleteAll() {
    // The error code keeps remove from throwing, which matters as the destructor comes through
    // here; a file already gone is passed over.
    std::error_code error;
    for (const auto& file : m_Files)
        std::filesystem::remove(orn::path::NativeString(file), error);
    if (!m_Files.empty())
        std::filesystem::remove(std::filesystem::path(orn::path::NativeString(m_Files.back())).parent_path(),
                                error);
    if (!m_Folder.IsEmpty()) {
        std::string folder = orn::path::NativeString(m_Folder);
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        std::filesystem::remove(folder, error); // only when empty
    }
}

std::string JoinAttachedText(std::string text, const std::string& endLine) {
    text += endLine;
    for (int i = 0; i < 5; ++i)
        text += "\r\n";
    // Searched after endLine is added, so a "*" opening a line there counts too; one at the very
    // start of the text does not. star + 2 steps over "\r\n" to the "*".
    const size_t star = text.find("\r\n*");
    if (star != std::string::npos) text[star + 2] = ' ';
    return text;
}

// For example, "\pard\sectd\sbknone" becomes "\pard\page\sect\sectd"; the 8 is the length of
// "\sbknone".
std::string BreakBeforeRtf(std::string text) {
    AttachReplaceFirst(text, "\\pard", "\\page", true);
    AttachReplaceFirst(text, "\\sectd", "\\sect", false);
    const size_t at = text.find("\\sbknone");
    if (at != std::string::npos) text.erase(at, 8);
    return text;
}

// Index 0 is the first document, which needs no break before it.
std::string JoinAttachedRtf(std::string text, size_t index, const std::string& endLine) {
    text += endLine;
    return index > 0 ? BreakBeforeRtf(std::move(text)) : text;
}
