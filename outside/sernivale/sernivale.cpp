#include "sernivale.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/win/file.h"
#include "platform/win/path.h"
#include "platform/win/process.h"
#include "platform/win/sync.h"

namespace {

// The folders of the copies handed out, each with the opener that got it.
struct SernivaleShown {
    std::string folder;
    HANDLE opener;
};

struct SernivaleCopies {
    std::mutex lock;
    std::vector<SernivaleShown> shown;
    // At unload, a folder goes once its opener has ended; while the opener
    // still runs, its program may still be reading the copy, which stays.
    ~SernivaleCopies() {
        for (auto& s : shown) {
            DWORD code = 0;
            const bool running = s.opener && GetExitCodeProcess(s.opener, &code) && code == STILL_ACTIVE;
            if (s.opener) CloseHandle(s.opener);
            std::error_code ec;
            if (!running) std::filesystem::remove_all(s.folder, ec);
        }
    }
} g_sernivaleCopies;

void SernivaleError(char* error, const std::string& text) {
    if (error) std::snprintf(error, kSernivaleErrorSize, "%s", text.c_str());
}

// A new folder with rights for its owner only, in the temporary folder.
std::string SernivaleFolder() {
    char temp[MAX_PATH + 1] = {};
    GetTempPath(sizeof temp, temp);
    std::string pattern = orn::path::NativeString(temp);
    if (pattern.empty()) pattern = "/tmp";
    if (pattern.back() != '/') pattern += '/';
    pattern += "sernivaleXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    return mkdtemp(name.data()) ? std::string(name.data()) : std::string();
}

} // namespace

int ShowFileInExcel(const char* path, const char* keyText, int number, char* error) {
    (void)keyText;
    (void)number;
    try {
        SernivaleError(error, "");
        const CString shown = path ? path : "";
        const std::filesystem::path source(orn::path::NativeString(shown));
        std::error_code ec;
        if (shown.IsEmpty() || !std::filesystem::is_regular_file(source, ec)) {
            SernivaleError(error, std::string("Файл не найден: ") + shown.GetString());
            return 0;
        }
        const std::string folder = SernivaleFolder();
        if (folder.empty()) {
            SernivaleError(error, "Не удалось создать временный каталог для файла");
            return 0;
        }
        const std::filesystem::path copy = std::filesystem::path(folder) / source.filename();
        if (!std::filesystem::copy_file(source, copy, ec)) {
            std::filesystem::remove_all(folder, ec);
            SernivaleError(error, std::string("Не удалось скопировать файл ") + shown.GetString());
            return 0;
        }
        // The document is only to be read: no one may run it or change it.
        std::filesystem::permissions(copy, std::filesystem::perms::owner_read, ec);
        HANDLE opener = orn::process::OpenDocument(orn::path::FromNative(copy.string()));
        if (!opener) {
            std::filesystem::remove_all(folder, ec);
            SernivaleError(error, "Не найдена программа для просмотра таблиц (xdg-open)");
            return 0;
        }
        std::lock_guard<std::mutex> guard(g_sernivaleCopies.lock);
        g_sernivaleCopies.shown.push_back({folder, opener});
        return 1;
    } catch (...) {
        SernivaleError(error, "Не удалось показать файл");
        return 0;
    }
}
