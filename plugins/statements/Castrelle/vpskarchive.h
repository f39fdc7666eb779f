// The attachment archive of a statement or card-index answer, extracted into
// a folder of the window's own and removed with it; the path helpers of the
// statement viewers.
#pragma once
#include <vector>

#include "platform/win/cstring.h"

class CBaseChildFrame;

class CVpskArchive {
public:
    CVpskArchive() = default;
    virtual ~CVpskArchive();
    CVpskArchive(const CVpskArchive&) = delete;
    CVpskArchive& operator=(const CVpskArchive&) = delete;

    // Extracts every item of the archive into folder (ending in a separator),
    // each under the last part of its name; the frame's status line shows the
    // progress. 1 when every item was written, else 0 (the files written stay
    // listed and go with the object). An item whose name has no usable last
    // part ("", ".", "..") fails the extraction and writes nothing.
    int Extract(const CString& archive, const CString& folder, CBaseChildFrame* frame);

    std::vector<CString> m_Files; // full paths written by the last extraction
    CString m_Folder;             // folder of the last extraction
};

// A new folder of this user's alone under the system's temporary folder,
// named prefix + HHMMSS + a unique tail, ending with "/"; empty when none
// could be made. Each statement window extracts and prints into its own.
CString MakeVpskTempFolder(const char* prefix);
// Removes the folder and everything in it (a folder of MakeVpskTempFolder).
void RemoveVpskTempFolder(const CString& folder);

// The last part of a bank-given name: the text after the last "\" or "/".
// Empty when that part is empty, "." or "..": such a name names no file.
CString SafeFileName(const CString& name);

// Cuts the text at its last "\", "/" or ":" (in place) and answers it.
char* CutLastPathPart(char* path);
CString CutLastPathPart(const CString& path);

// The system temporary folder, ending with a separator (Castrelle's export).
const char* VpskTmpDir();

// The per-firm profile section: "Param\<client text>:<firm ID>", or "Param"
// when the text is empty or the ID not above 0.
CString VpskProfileSection();
