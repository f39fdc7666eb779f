#include "vpskarchive.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>

#include "core/ostrevan/globaldata.h"
#include "core/tevrand/litezip.h"
#include "platform/quintarel/basechildframe.h"
#include "platform/win/file.h"
#include "platform/win/path.h"
#include "pluginlib/answerstore.h"

CVpskArchive::~CVpskArchive() {
    for (const CString& file : m_Files)
        ::DeleteFile(file);
    if (!m_Folder.IsEmpty()) ::RemoveDirectory(m_Folder);
}

int CVpskArchive::Extract(const CString& archive, const CString& folder, CBaseChildFrame* frame) {
    m_Files.clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(orn::path::NativeString(archive), error)) return 0;
    m_Folder = folder;
    HUNZIP zip = nullptr;
    if (UnzipOpenFileA(&zip, archive, nullptr) != ZR_OK) return 0;
    ZIPENTRY entry;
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
        // A folder the archive lists holds no document of its own.
        if (item.Attributes & 0x10) continue;
        // The bank names the item; only its last part names our file.
        const CString name = SafeFileName(item.Name);
        if (name.IsEmpty()) {
            UnzipClose(zip);
            return 0;
        }
        CString path;
        path.Format("%s%s", folder.GetString(), name.GetString());
        if (frame) {
            CString status;
            status.Format("Извлечение приложений из архива: %.2f%%", (i + 1) * 100.0 / count);
            frame->SetStatusText(status);
        }
        m_Files.push_back(path);
        if (UnzipItemToFileA(zip, path, &item) != ZR_OK) {
            UnzipClose(zip);
            return 0;
        }
    }
    UnzipClose(zip);
    return 1;
}

CString MakeVpskTempFolder(const char* prefix) {
    std::string pattern = orn::path::NativeString(VpskTmpDir());
    if (!pattern.empty() && pattern.back() != '/') pattern += '/';
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d_", now.wHour, now.wMinute, now.wSecond);
    pattern += std::string(prefix ? prefix : "") + stamp + "XXXXXX";
    std::string name = pattern;
    // mkdtemp makes the folder new, with rights for its owner only.
    if (!mkdtemp(name.data())) return CString();
    return orn::path::FromNative(name + "/");
}

void RemoveVpskTempFolder(const CString& folder) {
    if (folder.IsEmpty()) return;
    std::error_code error;
    std::filesystem::remove_all(orn::path::NativeString(folder), error);
}

CString SafeFileName(const CString& name) {
    CString bare;
    orn::plug::BankFileName(name.GetString(), bare);
    return bare;
}

char* CutLastPathPart(char* path) {
    if (!path) return path;
    for (size_t i = std::strlen(path); i > 0; --i)
        if (path[i - 1] == '\\' || path[i - 1] == '/' || path[i - 1] == ':') {
            path[i - 1] = 0;
            break;
        }
    return path;
}

CString CutLastPathPart(const CString& path) {
    std::string text = path.GetString();
    CutLastPathPart(text.data());
    return CString(text.c_str());
}

const char* VpskTmpDir() {
    static char buffer[260];
    static std::mutex guard;
    std::lock_guard<std::mutex> lock(guard);
    ::GetTempPath(sizeof buffer, buffer);
    return buffer;
}

CString VpskProfileSection() {
    const Passport* p = GetPassport();
    CString section = "Param";
    if (p->ID[0] && p->MFO > 0) section.Format("Param\\%s:%d", p->ID, static_cast<int>(p->MFO));
    return section;
}
