/*
 * Searches folders on a worker thread for upgrade packages newer than the installed version, and
 * copies the chosen ones into the upgrade folder. Start stores the settings and launches Run,
 * which hands the given folder or the removable mount points to the recursive Search. The caller
 * polls GetState and takes the results once the worker is no longer running; the lock covers the
 * name of the current folder. Stop raises a flag that Search tests and then waits for the thread.
 * Copying is separate from all this and runs on the caller's thread.
 */
#include "upgradesearch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/ostrevan/globaldata.h"
#include "platform/win/path.h"
#include "pluginlib/passport.h"
#include "trimbeckres.h"

namespace fs = std::filesystem;

namespace {

// The separator the path already uses ("/" on this system's own paths).
CString Join(const CString& folder, const CString& name) {
    if (folder.IsEmpty()) return name;
    const char last = folder[folder.GetLength() - 1];
    if (last == '\\' || last == '/') return folder + name;
    // Only a path with backslashes and no slash gets a backslash: "C:\a" and "b" give "C:\a\b",
    // while "/srv/a" and "b" give "/srv/a/b". A path with both or neither gets "/".
    return folder + (folder.Find('\\') >= 0 && folder.Find('/') < 0 ? "\\" : "/") + name;
}

// Trailing separators are dropped first, so "/x/OrnUP100204/" gives "OrnUP100204" and not an empty
// name.
CString LastPart(CString path) {
    while (path.GetLength() > 1 && (path.Right(1) == "\\" || path.Right(1) == "/"))
        path = path.Left(path.GetLength() - 1);
    const int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    return cut >= 0 ? path.Mid(cut + 1) : path;
}

// "\040" and the like of the mount table.
std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash and three octal digits stand for one byte: "USB\040STICK" becomes "USB
        // STICK", 040 being 32, the blank. With fewer than three characters after it, the
        // backslash is copied as it is.
        if (s[i] == '\\' && i + 3 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
            out += static_cast<char>(std::strtol(s.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool Removable(const std::string& device, const std::string& blocks) {
    // Entries such as "proc" name no device file and end here.
    if (device.rfind("/dev/", 0) != 0) return false;
    std::string name = device.substr(5);
    if (name.rfind("sr", 0) == 0) return true; // a CD drive
    // The disk of a partition: "sdb1" of "sdb", "mmcblk0p1" of "mmcblk0".
    auto flag = [&](const std::string& disk) {
        // A missing or unreadable flag file counts as not removable.
        std::ifstream in(blocks + "/" + disk + "/removable");
        int v = 0;
        return (in >> v) && v == 1;
    };
    // The full name is tried first, because a disk may be mounted without partitions and "mmcblk0"
    // would lose its own digit below.
    if (flag(name)) return true;
    std::string disk = name;
    while (!disk.empty() && std::isdigit(static_cast<unsigned char>(disk.back())))
        disk.pop_back();
    // "mmcblk0p1" has become "mmcblk0p" and now loses the "p" as well. The digit required before
    // it protects a disk such as "sdp", whose "p" belongs to the name.
    if (disk.size() > 1 && disk.back() == 'p' &&
        std::isdigit(static_cast<unsigned char>(disk[disk.size() - 2])))
        disk.pop_back();
    return disk != name && !disk.empty() && flag(disk);
}

} // namespace

// Needs both the prefix, in this exact case, and at least one of the five subfolders. Search goes
// on into a folder that fails either test.
bool IsUpgradeFolder(const CString& path) {
    if (LastPart(path).Left(5) != "OrnUP") return false;
    for (const char* sub : {"SQL", "FORMS", "BIN", "RES", "TXT"})
        if (PathFileExists(Join(path, sub))) return true;
    return false;
}

// Reads the number after the five characters of "OrnUP". With 100203 installed, OrnUP100204 is
// newer and OrnUP100203 is not; OrnUPS01 has no digit there and always counts as newer. The
// minimum keeps the pointer inside a shorter name.
bool IsNewerUpgrade(const CString& name, long installed) {
    const char* digits = name.GetString() + std::min(name.GetLength(), 5);
    if (!std::isdigit(static_cast<unsigned char>(*digits))) return true;
    return installed < std::strtol(digits, nullptr, 10);
}

std::vector<CString> RemovableMountPoints(const std::string& mounts, const std::string& blocks) {
    std::vector<CString> points;
    std::ifstream in(mounts);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string device, point;
        if (!(fields >> device >> point)) continue;
        // Unescaped only after the line is split, since a blank inside a mount point would
        // otherwise cut it in two.
        point = Unescape(point);
        if (Removable(device, blocks)) points.push_back(orn::path::FromNative(point));
    }
    return points;
}

CString GetCopyTargetFolder() {
    CString dir = GetUpgradeDir();
    if (!dir.IsEmpty() && (dir.Right(1) == "\\" || dir.Right(1) == "/")) dir = dir.Left(dir.GetLength() - 1);
    // An absolute path of this system begins with "/": only "." and "\" go.
    int start = 0;
    // ".\Upgrades" becomes "Upgrades" and then goes under the program folder, while
    // "/srv/orn/Upgrades" passes unchanged.
    while (start < dir.GetLength() && (dir[start] == '.' || dir[start] == '\\'))
        ++start;
    dir = dir.Mid(start);
    if (dir.Find(":\\") < 0 && dir.Left(1) != "/") dir = Join(orn::path::ProgramFolder(), dir);
    return dir;
}

void ShowLastSystemError() {
    const std::string text = std::system_category().message(static_cast<int>(GetLastError()));
    ::MessageBox(nullptr, orn::path::FromNative(text), "Ошибка", MB_OK | MB_ICONERROR);
}

// Copies the folder itself, not just its contents: ".../OrnUP100206/OrnUPV11" arrives as
// "OrnUPV11" under targetRoot. Files already there are overwritten, others stay, and a file that
// fails is reported while the rest go on.
void CopyFolder(const CString& source, const CString& targetRoot) {
    const CString target = Join(targetRoot, LastPart(source));
    std::error_code ec;
    fs::create_directory(orn::path::NativeString(target), ec); // one that exists is no error
    for (const auto& entry : fs::directory_iterator(orn::path::NativeString(source), ec)) {
        const CString name = orn::path::FromNative(entry.path().filename().string());
        std::error_code kind;
        if (entry.symlink_status(kind).type() == fs::file_type::directory) {
            CopyFolder(Join(source, name), target);
            continue;
        }
        std::error_code copied;
        fs::copy_file(entry.path(), fs::path(orn::path::NativeString(target)) / entry.path().filename(),
                      fs::copy_options::overwrite_existing, copied);
        if (copied) {
            SetLastError(orn::path::ErrorFromErrno(copied.value()));
            ShowLastSystemError();
        }
    }
}

CUpgradeSearch::~CUpgradeSearch() {
    Stop();
    // Stop returns at once if the worker ended by itself, but its thread is still joinable, and
    // destroying a joinable std::thread terminates the program.
    if (m_thread.joinable()) m_thread.join();
}

int CUpgradeSearch::Start(const CString& root, int choice) {
    if (m_running) return 0;
    // A finished earlier run must be joined before m_thread is assigned again.
    if (m_thread.joinable()) m_thread.join();
    m_stop = false;
    // Set before the thread exists, so that a poll right after Start does not take the search for
    // ended.
    m_running = true;
    m_root = root;
    m_choice = choice;
    m_installed = GetPassport()->UpgradeVersion; // read on the caller's thread
    m_thread = std::thread([this] { Run(); });
    return 1;
}

void CUpgradeSearch::Stop() {
    if (!m_running) return;
    // Search looks at this flag on entry and before each directory entry, so the join waits for
    // little more than the current step.
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

void CUpgradeSearch::GetState(CString& folder, int& position, bool& running) {
    std::lock_guard<std::mutex> hold(m_lock);
    folder = m_current;
    position = 33;
    running = m_running;
}

void CUpgradeSearch::Run() {
    m_results.clear();
    if (m_choice == 1)
        Search(m_root);
    else
        for (const CString& point : RemovableMountPoints(m_mounts, m_blocks))
            Search(point);
    m_running = false; // after the last write of the results
}

void CUpgradeSearch::Search(const CString& folder) {
    {
        // The inner block frees the lock before the descent: Search calls itself, and a std::mutex
        // must not be locked twice by one thread.
        std::lock_guard<std::mutex> hold(m_lock);
        m_current = folder;
    }
    if (m_stop) return;
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty loop instead of an exception.
    for (const auto& entry : fs::directory_iterator(orn::path::NativeString(folder), ec)) {
        if (m_stop) return;
        std::error_code kind;
        // Links are not followed: a link back up would never end.
        if (entry.symlink_status(kind).type() != fs::file_type::directory) continue;
        const CString path = Join(folder, orn::path::FromNative(entry.path().filename().string()));
        // A package is not searched into, even when it is too old to be offered.
        if (IsUpgradeFolder(path)) {
            if (IsNewerUpgrade(LastPart(path), m_installed)) m_results.push_back(path);
        } else {
            Search(path);
        }
    }
}

int CopySelectedUpgrades(const std::vector<CString>& folders) {
    // Also keeps n above zero for the division below.
    if (folders.empty()) return 0;
    CDialog progress;
    progress.Create(IDD_FIND_COPY, AfxGetMainWnd());
    progress.CenterWindow(CWnd::FromHandle(::GetDesktopWindow()));
    progress.ShowWindow(SW_SHOW);
    const CString target = GetCopyTargetFolder();
    // An upgrade folder not made yet is made: the packages go nowhere else.
    std::error_code ec;
    fs::create_directories(orn::path::NativeString(target), ec);
    const size_t n = folders.size();
    for (size_t i = 0; i < n; ++i) {
        CopyFolder(folders[i], target);
        // With four folders the bar is set to 0, 25, 50 and 75, each after a folder is copied;
        // then the window closes.
        progress.SendDlgItemMessage(IDC_FIND_COPY_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(i * 100 / n), 0);
    }
    progress.DestroyWindow();
    return 1;
}
