// The upgrade finder's search for package folders and their copy into the
// upgrade folder.
#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/win/afx.h"

// A package folder: named "OrnUP..." (letter case as written) and holding
// one of "SQL", "FORMS", "BIN", "RES" or "TXT".
bool IsUpgradeFolder(const CString& path);
// Newer than the installed version (the passport's UpgradeVersion): the
// number after the prefix is above it; a name without a number always is.
bool IsNewerUpgrade(const CString& name, long installed);

// The mount points of removable media and CDs in the mount table (the
// system's, or the given file, with the block devices' folder beside it).
std::vector<CString> RemovableMountPoints(const std::string& mounts = "/proc/self/mounts",
                                          const std::string& blocks = "/sys/class/block");

// The folder packages are copied into: the upgrade folder without its last
// separator; a relative one ("." and "\" at its start dropped) lies in the
// program folder.
CString GetCopyTargetFolder();
// Copies the folder, under its own name, into the target root; a file that
// cannot be copied is reported and the rest goes on.
void CopyFolder(const CString& source, const CString& targetRoot);
// Copies the folders with the copy's progress window; 0 for an empty list.
int CopySelectedUpgrades(const std::vector<CString>& folders);
// The system's text for the last error, in a box.
void ShowLastSystemError();

// The search worker.
class CUpgradeSearch {
public:
    ~CUpgradeSearch();
    // choice 0: the removable media; 1: the root folder. 0 when a search runs.
    int Start(const CString& root, int choice);
    void Stop();
    // The folder being searched, the position (always 33) and whether it runs.
    void GetState(CString& folder, int& position, bool& running);
    bool IsRunning() const { return m_running; }
    // The package folders found; read once the search has ended.
    const std::vector<CString>& Results() const { return m_results; }
    // The mount table the removable media are read from (tests name their own).
    std::string m_mounts = "/proc/self/mounts";
    std::string m_blocks = "/sys/class/block";

private:
    void Run();
    void Search(const CString& folder);
    std::thread m_thread;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    CString m_root;
    int m_choice = 0;
    long m_installed = 0;
    std::vector<CString> m_results;
    std::mutex m_lock; // guards m_current
    CString m_current;
};
