/*
 * Carries out the steps around an upgrade: reading the database kind and a package's scenario
 * list, emptying folders, checking the administrator's role, listing connected users and starting
 * the backup and copying programs. Both database queries go through the shared MainConnection;
 * without one the role is refused and the user list is empty. Each program start first writes the
 * main window and this process's number to the named block "SharedMainHWND", and launches only
 * then. The hand-over to Vostrelin also closes the main window itself, whereas Sarvolt asks for
 * that after it has started.
 */
#include "upgradeutil.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "closehost.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/path.h"
#include "platform/win/process.h"
#include "platform/win/sync.h"

namespace fs = std::filesystem;

namespace orn::tools {

namespace {

CString Trimmed(CString text) {
    text.Trim();
    return text;
}

bool IsDottedAddress(const char* text) {
    in_addr a{};
    return inet_pton(AF_INET, text, &a) == 1;
}

// The first IPv4 address of a name, or empty.
CString AddressOfName(const char* name) {
    // AF_INET limits the answers to IPv4, which is what makes the cast to sockaddr_in valid. An
    // empty name gets an empty answer without a lookup.
    addrinfo hints{}, *found = nullptr;
    hints.ai_family = AF_INET;
    if (!name[0] || getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    // The address is stored in network order, so its bytes print from left to right on any
    // machine.
    const auto* b = reinterpret_cast<const unsigned char*>(&in->sin_addr);
    CString text;
    text.Format("%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
    freeaddrinfo(found);
    return text;
}

// NI_NAMEREQD makes a lookup without a name fail; otherwise the numeric address would come back as
// if it were a name.
CString NameOfAddress(const char* address) {
    sockaddr_in in{};
    in.sin_family = AF_INET;
    if (inet_pton(AF_INET, address, &in.sin_addr) != 1) return {};
    char host[NI_MAXHOST] = {};
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&in), sizeof in, host, sizeof host, nullptr, 0,
                    NI_NAMEREQD) != 0)
        return {};
    return host;
}

// Addresses are compared exactly as the database gives them, before LoadConnectedUsers resolves
// any; "anna" and "ANNA" at one address are the same user.
bool SameUser(const sConnectedUser& a, const sConnectedUser& b) {
    return std::strcmp(a.Address, b.Address) == 0 &&
           CString(a.UserName).MakeUpper() == CString(b.UserName).MakeUpper();
}

} // namespace

CString ReadDatabaseKind() {
    char kind[251] = {};
    GetPrivateProfileString("Database", "Kind", "SQLite", kind, sizeof kind,
                            orn::path::InProgramFolder("Setup.ini"));
    return CString(kind).MakeUpper();
}

// Any kind other than "POSTGRESQL" is shown as "SQLite".
CString DatabaseEngineName() {
    return ReadDatabaseKind() == "POSTGRESQL" ? "PostgreSQL" : "SQLite";
}

CString BackupNotice() {
    return "Сейчас будет запущена программа резервного копирования: она закроет приложение и сохранит "
           "базу данных " +
           DatabaseEngineName() + " в архив.";
}

// The comparison is case-sensitive, so it needs the upper-case kind from ReadDatabaseKind:
// "sybase" would give the empty answer.
CString ScenarioFolder(const CString& kind) {
    if (kind == "SYBASE") return "\\SQL\\";
    if (kind == "FIREBIRD") return "\\SQLF\\";
    return "";
}

std::vector<CString> ReadScenarioList(const CString& listFile, const CString& folder) {
    std::vector<CString> names;
    std::ifstream in(orn::path::NativeString(listFile));
    // A list file that opens decides alone, even when it is empty: its order and repeated lines
    // are kept, and the folder is not searched.
    if (in) {
        // The last line counts whether or not it ends in CR LF.
        for (std::string line; std::getline(in, line);)
            names.push_back(Trimmed(CString(line.c_str())));
        return names;
    }
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(orn::path::NativeString(folder), ec)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file(ec) || name.size() < 4) continue;
        // The ending is compared in lower case, so "A.SQL" is taken too.
        CString lower = CString(name.c_str()).Right(4);
        if (lower.MakeLower() != ".sql") continue;
        const CString trimmed = Trimmed(orn::path::FromNative(name));
        if (!trimmed.IsEmpty()) names.push_back(trimmed);
    }
    // The order does not depend on the file system: names in byte order.
    std::sort(names.begin(), names.end(),
              [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    // Byte order is not number order: "10.sql" comes before "2.sql".
    return names;
}

int DeleteFolderContents(const CString& folder, bool removeFolder) {
    const std::string native = orn::path::NativeString(folder);
    std::error_code ec;
    int result = 1;
    // The entries are collected before anything is deleted, because it is unspecified whether an
    // open directory iterator sees changes to its folder.
    std::vector<fs::directory_entry> entries;
    for (const auto& e : fs::directory_iterator(native, ec))
        entries.push_back(e);
    for (const auto& e : entries) {
        std::error_code kind;
        // The link itself is examined, not its target: a symbolic link to a folder is removed as a
        // file, and the folder it points to keeps its contents.
        if (e.symlink_status(kind).type() == fs::file_type::directory) {
            result = DeleteFolderContents(orn::path::FromNative(e.path().string()), true);
        } else {
            std::error_code gone;
            if (!fs::remove(e.path(), gone)) result = 0;
        }
    }
    if (result == 1 && removeFolder) fs::remove(native, ec);
    return result;
}

bool IsDbaUser() {
    if (!MainConnection) return false;
    MainConnection->SetProcCmd("IsDBA");
    return MainConnection->ExecProc() == 1;
}

// Without a database connection IsDbaUser is false, so that case is refused with the same message.
bool AdministratorRuns(HWND owner, const char* title) {
    if (IsDbaUser()) return true;
    ::MessageBox(owner,
                 "Действие доступно только администратору (роль \"Системный администратор\").\nОбратитесь к "
                 "системному администратору.",
                 title, MB_OK | MB_ICONERROR);
    return false;
}

// Works in two passes: it first gathers the distinct users from the procedure's rows, then
// completes each one's address and computer name by lookups, which can block.
int LoadConnectedUsers(std::vector<sConnectedUser>& users) {
    users.clear();
    MarvoSql* sql = MainConnection;
    if (!sql) return 0;
    sql->SetProcCmd("OrnWardemonFromBase");
    long l1 = 0, l4 = 0, l7 = 0, l11 = 0, l12 = 0, l13 = 0, l14 = 0;
    char t2[256], t5[256], t6[256], t8[256];
    sConnectedUser row;
    if (sql->Send())
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sql->Flush();
            // Bind takes no column number, so the calls must follow the order of the 14 columns.
            // Only the 3rd (user name), 9th (connection) and 10th (address) are used; the others
            // go to locals that hold their places. The limit of 255 leaves one byte of each
            // 256-byte buffer for the final zero.
            sql->Bind(&l1), sql->Bind(t2, 255), sql->Bind(row.UserName, 255), sql->Bind(&l4);
            sql->Bind(t5, 255), sql->Bind(t6, 255), sql->Bind(&l7), sql->Bind(t8, 255);
            sql->Bind(row.Connection, 255), sql->Bind(row.Address, 255);
            sql->Bind(&l11), sql->Bind(&l12), sql->Bind(&l13), sql->Bind(&l14);
            while (sql->Fetch()) {
                // The row is the target of the bindings and is overwritten by the next Fetch, so
                // the list gets a copy. Of several rows for one user and address, the first stays.
                sConnectedUser user = row;
                user.HostName[0] = 0;
                // A local connection would take the server's address from the
                // database client's settings: neither engine here has such a
                // file, so the address stays as the database gave it.
                if (!std::any_of(users.begin(), users.end(),
                                 [&](const sConnectedUser& u) { return SameUser(u, user); }))
                    users.push_back(user);
                // Clears the row for the next Fetch. Assigning in place keeps the addresses of its
                // arrays, so the bindings stay valid.
                row = sConnectedUser();
            }
        }
    // The procedure's own answer is tested after its results are read; anything but 1 discards the
    // rows already gathered.
    if (sql->GetReturnValue() != 1) users.clear();
    for (sConnectedUser& u : users) {
        if (IsDottedAddress(u.Address)) {
            std::snprintf(u.HostName, sizeof u.HostName, "%s", NameOfAddress(u.Address).GetString());
        } else {
            std::snprintf(u.HostName, sizeof u.HostName, "%s", u.Address);
            const CString address = AddressOfName(u.Address);
            if (address.IsEmpty())
                u.HostName[0] = 0;
            else
                std::snprintf(u.Address, sizeof u.Address, "%s", address.GetString());
        }
    }
    return static_cast<int>(users.size());
}

bool StartBackupProgram(HWND owner) {
    const CString program = orn::path::ProgramFolder() + "\\Sarvolt.exe";
    // The system name goes as one argument: no text of it can reach a shell.
    CString argument = "/";
    // Without a passport the argument stays "/", and Sarvolt then takes its key from "Setup.ini".
    if (const Passport* p = GetPassport()) argument += p->ID;
    // Without the block the backup program cannot close the host; the user
    // then closes it by hand, so a failure here does not stop the start.
    SharedMainWindow block;
    block.window = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(owner));
    block.processId = static_cast<uint32_t>(GetCurrentProcessId());
    orn::sync::WriteNamedBlock("SharedMainHWND", &block, sizeof block);
    HANDLE process = orn::process::Launch(program, {argument});
    if (!process) {
        ::MessageBox(owner, "Не могу выполнить:\n" + program, "Ошибка", MB_OK | MB_ICONERROR);
        return false;
    }
    ::CloseHandle(process);
    return true;
}

int HandOverToVostrelin(const CString& packageFolder) {
    CWnd* mainWnd = AfxGetMainWnd();
    HWND main = mainWnd ? mainWnd->GetSafeHwnd() : nullptr;
    // Programs of this system have no ".exe": the program file is "Vostrelin".
    const CString target = orn::path::ProgramFolder() + "\\Vostrelin";
    // The package's program may be named with or without ".exe"; the plain name is preferred. When
    // neither exists, the copy already installed is used.
    CString source = packageFolder + "\\Vostrelin\\Vostrelin";
    if (!PathFileExists(source)) source += ".exe";
    if (PathFileExists(source)) {
        for (;;) {
            std::error_code ec;
            {
                // The inner block ends the wait cursor before the retry question appears.
                CWaitCursor wait;
                // Beside the target first, then renamed: a running copy is never written into.
                const std::string next = orn::path::NativeString(target) + ".new";
                // Overwriting lets a retry replace a ".new" file left by an attempt that failed
                // halfway.
                fs::copy_file(orn::path::NativeString(source), next, fs::copy_options::overwrite_existing,
                              ec);
                if (!ec)
                    fs::permissions(next,
                                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                                    fs::perm_options::add, ec);
                // Both names lie in one folder, so the rename swaps the finished file in as a
                // whole. Until then the old program stays in place.
                if (!ec) fs::rename(next, orn::path::NativeString(target), ec);
            }
            if (!ec) break;
            if (::MessageBox(main,
                             "Не могу скопировать файл\n" + source + "\nв файл " + target + "\n\nПовторить ?",
                             "Ошибка", MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2) != IDOK)
                return 0;
        }
    }
    // Set before either SC_CLOSE below, so the code is already there while the main window closes.
    // A cancelled copy returned earlier and leaves it untouched.
    GetGlobalData()->CloseCode = 42;
    if (!PathFileExists(target)) {
        ::MessageBox(
            main,
            "Не найден файл Vostrelin.exe в рабочем каталоге программы. Обновление не может быть корректно "
            "установлено.\r\nПрограмма завершает свою работу.",
            "Ошибка", MB_OK | MB_ICONERROR);
        if (main) ::SendMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 1;
    }
    // Vostrelin waits for the end of the process named in the block.
    SharedMainWindow block;
    block.window = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(main));
    block.processId = static_cast<uint32_t>(GetCurrentProcessId());
    // Written while the window still exists and before Vostrelin starts, so the block is ready
    // when it looks for the process to wait for.
    orn::sync::WriteNamedBlock("SharedMainHWND", &block, sizeof block);
    if (main) ::SendMessage(main, WM_SYSCOMMAND, SC_CLOSE, 0);
    // The folder goes as one argument, whatever blanks it holds.
    HANDLE process = orn::process::Launch(target, {packageFolder});
    // The main window has already been sent its close, so this message has no owner.
    if (!process) {
        ::MessageBox(nullptr, "Ошибка запуска :\n" + target + " " + packageFolder, "Система Ортана",
                     MB_OK | MB_ICONERROR);
        return 1;
    }
    ::CloseHandle(process);
    return 2;
}

} // namespace orn::tools
