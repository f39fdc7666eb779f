#include "showerror.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "database/errors.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/file.h"
#include "platform/win/ini.h"
#include "platform/win/mfc/app.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/ui/driver.h"
#include "platform/win/window/window.h"

namespace {

const char kConnectionLost[] = "Соединение было прервано, повторите запрос";
const char kCommitUnknown[] = "Соединение с базой данных прервано при подтверждении записи, и неизвестно, "
                              "сохранены ли данные. Посмотрите в журнале, прежде чем повторять";
const char kUnknownCode[] = "Неизвестный код ошибки!";
const std::string kNoConnection = "нет соединения с базой данных: ";
const char kCaptionFormat[] = "Код ошибки = %d";

// Copies a text into a fixed buffer, cut to fit and always terminated.
void CopyBounded(char* dest, size_t size, const char* text) {
    if (!dest || size == 0) return;
    const size_t n = strnlen(text, size - 1);
    memcpy(dest, text, n);
    dest[n] = 0;
}

void AppendBounded(char* dest, size_t size, const char* text) {
    const size_t used = strnlen(dest, size);
    if (used + 1 >= size) return;
    CopyBounded(dest + used, size - used, text);
}

// Runs ErrorsSelect for a code into text (size bytes, zeroed first); every row
// of every row result is fetched and the last one stands. Answers the return
// value, 0 when the command could not be sent.
long LookUp(MarvoSql* sql, long code, char* text, size_t size) {
    memset(text, 0, size);
    if (!sql) return 0;
    LONG errNo = static_cast<LONG>(code);
    sql->SetProcCmd("ErrorsSelect");
    sql->SetParam("@ErrNo", &errNo);
    if (!sql->Send()) return 0;
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        sql->Flush();
        sql->Bind(text, static_cast<int>(size) - 1);
        while (sql->Fetch()) {
        }
    }
    return sql->GetReturnValue();
}

// The text of a server message "E#<code>#<text>": its text.
std::string MessageText(const std::string& message) {
    if (message.rfind("E#", 0) != 0) return message;
    const size_t end = message.find('#', 2);
    return end == std::string::npos ? std::string() : message.substr(end + 1);
}

// The text of a code whose look-up failed: a statement refused or a command
// without a connection, where the look-up fails too, is the database out of
// reach, with its reason (the failed command's message, the look-up's, the
// connection's refusal).
void AppendReason(long code, const std::string& message, char* text, size_t size);

void FallbackText(MarvoSql* sql, long code, const std::string& before, char* text, size_t size) {
    if (code == -90) return CopyBounded(text, size, kConnectionLost);
    if (code == orn::db::kCommitUnknown) {
        // Read on a connection that is gone as well: what to do, and the query to look for.
        CopyBounded(text, size, kCommitUnknown);
        return AppendReason(code, before, text, size);
    }
    if (code != orn::db::kDatabaseError && code != orn::db::kNotConnected)
        return CopyBounded(text, size, kUnknownCode);
    std::string reason = MessageText(before);
    if (reason.empty() && sql) reason = MessageText(sql->GetReturnMess());
    if (reason.empty()) reason = MarvoSql::ConnectRefusal();
    if (reason.empty()) reason = "соединение не открыто";
    CopyBounded(text, size, (kNoConnection + reason).c_str());
}

// A database error's text with the database's own reason beneath it (a full
// disk, a refused statement, a commit's lost answer with the query it
// stored, whose session holds the lock waited for, the signatures a query
// lacks), where the failed command left one.
void AppendReason(long code, const std::string& message, char* text, size_t size) {
    if (code != orn::db::kDatabaseError && code != orn::db::kCommitUnknown && code != orn::db::kBusy &&
        code != orn::db::kSignaturesMissing)
        return;
    const std::string reason = MessageText(message);
    if (reason.empty() || std::strstr(text, reason.c_str())) return;
    AppendBounded(text, size, "\r\n");
    AppendBounded(text, size, reason.c_str());
}

// The look-up with the fallback texts of a failed one. Answers the return value.
long TextOf(MarvoSql* sql, long code, char* text, size_t size) {
    const std::string before = sql ? sql->GetReturnMess() : "";
    const long rc = LookUp(sql, code, text, size);
    if (rc != 1)
        FallbackText(sql, code, before, text, size);
    else
        AppendReason(code, before, text, size);
    return rc;
}

void Caption(char* caption, size_t size, long code) {
    snprintf(caption, size, kCaptionFormat, static_cast<int>(code));
}

} // namespace

void ErrorMsg(LPCTSTR text) {
    MessageBox(nullptr, text ? text : "", "Ошибка!", MB_ICONERROR | MB_TASKMODAL);
}

void InfoMsg(LPCTSTR text) {
    MessageBox(nullptr, text ? text : "", "Информация", MB_ICONINFORMATION | MB_TASKMODAL);
}

void ShowError(long code) {
    sSqlErrorBlock block{};
    const long rc = TextOf(MainConnection, code, block.Text, kErrorTextSize);
    Caption(block.Caption, sizeof(block.Caption), code);
    if (rc != 1) {
        AppendBounded(block.Text, sizeof(block.Text), "\r\n");
        AppendBounded(block.Text, sizeof(block.Text), block.Caption);
    }
    if (MarvoSql::ParentSqlWnd) {
        SendMessage(MarvoSql::ParentSqlWnd, WM_SQL_ERROR_TEXT, 1, reinterpret_cast<LPARAM>(&block));
        return;
    }
    MessageBox(nullptr, block.Text, block.Caption, MB_ICONERROR | MB_SYSTEMMODAL);
}

void ShowError(MarvoSql& connection, long code) {
    sSqlErrorBlockConn block{};
    TextOf(&connection, code, block.Text, sizeof(block.Text));
    Caption(block.Caption, sizeof(block.Caption), code);
    if (MarvoSql::ParentSqlWnd) {
        SendMessage(MarvoSql::ParentSqlWnd, WM_SQL_ERROR_TEXT, 1, reinterpret_cast<LPARAM>(&block));
        return;
    }
    MessageBox(nullptr, block.Text, block.Caption, MB_ICONERROR | MB_TASKMODAL);
}

namespace {

// The three-argument form's look-up: the package procedure on the ADO
// provider of kind 4, else ErrorsSelect; the text comes from every result with
// rows or output parameters.
long LookUpEx(MarvoSql* sql, long code, char* text, size_t size) {
    memset(text, 0, size);
    if (!sql) return 0;
    LONG errNo = static_cast<LONG>(code);
    char output[1024] = {};
    if (sql->IsADO() && sql->GetADO() == 4) {
        sql->SetProcCmd("OrnP_ERRORS.ErrorsSelect");
        sql->SetParam("p_Error", &errNo);
        sql->SetParam("p_NameError", output, CS_RETURN, sizeof(output));
    } else {
        sql->SetProcCmd("ErrorsSelect");
        sql->SetParam("@ErrNo", &errNo);
    }
    if (!sql->Send()) return 0;
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT && sql->ResType != CS_PARAM_RESULT) continue;
        sql->Flush();
        sql->Bind(text, static_cast<int>(size) - 1);
        while (sql->Fetch()) {
        }
    }
    return sql->GetReturnValue();
}

// The code named in a server message "...E#<code>#...", read up to the next
// "E" or "#"; false when the message names none.
bool CodeInMessage(const std::string& message, long& code) {
    const size_t at = message.find("E#");
    if (at == std::string::npos) return false;
    const size_t from = at + 2;
    size_t to = message.find_first_of("E#", from);
    if (to == std::string::npos) to = message.size();
    code = strtol(message.substr(from, to - from).c_str(), nullptr, 10);
    return true;
}

} // namespace

void ShowError(long code, MarvoSql* connection, HWND owner) {
    MarvoSql* sql = connection ? connection : MainConnection;
    sSqlErrorBlockEx block{};
    if (sql) CopyBounded(block.ServerMessage, sizeof(block.ServerMessage), sql->GetReturnMess());
    const std::string message = block.ServerMessage;
    long shown = code;
    long rc = 1;
    if (!message.empty()) {
        CopyBounded(block.Text, sizeof(block.Text), message.c_str());
        if (CodeInMessage(message, shown)) rc = LookUpEx(sql, shown, block.Text, sizeof(block.Text));
    } else {
        rc = LookUpEx(sql, shown, block.Text, sizeof(block.Text));
    }
    if (rc != 1)
        FallbackText(sql, shown, message, block.Text, sizeof(block.Text));
    else
        AppendReason(shown, message, block.Text, sizeof(block.Text));
    Caption(block.Caption, sizeof(block.Caption), shown);
    if (MarvoSql::ParentSqlWnd) {
        SendMessage(MarvoSql::ParentSqlWnd, WM_SQL_ERROR_TEXT, 1, reinterpret_cast<LPARAM>(&block));
        return;
    }
    MessageBox(owner, block.Text, block.Caption, MB_ICONERROR | MB_APPLMODAL);
}

void ShowErrorMessage(long code, MarvoSql& connection) {
    char text[kErrorTextSize];
    char caption[256];
    TextOf(&connection, code, text, sizeof(text));
    Caption(caption, sizeof(caption), code);
    MessageBox(nullptr, text, caption, MB_ICONERROR | MB_TASKMODAL);
}

void GetErrorMessage(long code, LPTSTR text, MarvoSql& connection) {
    if (!text) return;
    TextOf(&connection, code, text, kErrorTextSize);
}

void GetExErrorMessage(long code, LPTSTR text, MarvoSql& connection) {
    if (!text) return;
    char found[kErrorTextSize];
    TextOf(&connection, code, found, sizeof(found));
    snprintf(text, kExErrorTextSize, "Код ошибки %d (%s)", static_cast<int>(code), found);
}

namespace {

bool IsFolder(const char* path) {
    const DWORD attributes = GetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool EndsWithSeparator(const char* path) {
    const size_t n = strlen(path);
    return n > 0 && (path[n - 1] == '\\' || path[n - 1] == '/');
}

char g_tmpDir[1024];

// A folder the program may keep its temporary files in: no other user may
// write into it (a shared folder such as /tmp would let him plant links
// where the program writes) or replace it. Empty when it may; otherwise why not.
std::string SharedFolderFault(const char* folder) {
    return orn::privacy::SharedFolder(orn::path::NativeString(folder));
}

} // namespace

LPCTSTR GetTmpDir() {
    const char* ini = "kvmain.ini";
    GetPrivateProfileString("options", "tmp_dir", "aaa", g_tmpDir, sizeof(g_tmpDir), ini);
    bool changed = false;
    bool usable = strcmp(g_tmpDir, "aaa") != 0 && IsFolder(g_tmpDir);
    if (usable) {
        if (const std::string fault = SharedFolderFault(g_tmpDir); !fault.empty()) {
            orn::privacy::Warn("Папка временных файлов не используется: " + fault);
            usable = false;
        }
    }
    if (!usable) {
        // The installation's own folder, the user's alone.
        const CString own = orn::path::ProgramFolder() + "/tmp/";
        CopyBounded(g_tmpDir, sizeof(g_tmpDir), own);
        if (!orn::privacy::MakePrivateFolder(orn::path::NativeString(own)) ||
            !SharedFolderFault(g_tmpDir).empty()) {
            // A program folder the user may not write into: a folder of his
            // own in the system's temporary folder, checked as the lock folder is.
            char base[1024] = {};
            if (GetTempPath(sizeof(base), base) == 0 || base[0] == 0)
                CopyBounded(base, sizeof(base), "/tmp/");
            std::snprintf(g_tmpDir, sizeof(g_tmpDir), "%sorn-tmp-%u/", base,
                          static_cast<unsigned>(geteuid()));
            orn::privacy::MakePrivateFolder(orn::path::NativeString(g_tmpDir));
            if (const std::string fault = SharedFolderFault(g_tmpDir); !fault.empty()) {
                // Another user's folder of that name: none serves, and writing there fails.
                orn::privacy::Warn("Папка временных файлов не используется: " + fault);
                CopyBounded(g_tmpDir, sizeof(g_tmpDir), own);
            }
        }
        changed = true;
    }
    if (!EndsWithSeparator(g_tmpDir)) {
        const size_t n = strlen(g_tmpDir);
        // A folder name that fills the buffer loses its last character for the separator.
        const size_t at = n + 1 < sizeof(g_tmpDir) ? n : sizeof(g_tmpDir) - 2;
        g_tmpDir[at] = '/';
        g_tmpDir[at + 1] = 0;
        changed = true;
    }
    if (changed && IsFolder(g_tmpDir)) WritePrivateProfileString("options", "tmp_dir", g_tmpDir, ini);
    return g_tmpDir;
}

namespace {

// Registered when the library is loaded; the host shell answers it.
const UINT g_taskModeMessage = RegisterWindowMessage("KvGetTaskModeMsg");

} // namespace

long GetTaskMode(HWND window) {
    CWnd* main = AfxGetMainWnd();
    if (!main || !main->GetSafeHwnd()) return -1;
    if (g_taskModeMessage == 0) {
        MessageBox(main->GetSafeHwnd(), "Не смог зарегистрировать сообщение KvGetTaskModeMsg", "Внимание",
                   MB_OK);
        return -1;
    }
    LONG mode = 0;
    SendMessage(main->GetSafeHwnd(), g_taskModeMessage, reinterpret_cast<WPARAM>(window),
                reinterpret_cast<LPARAM>(&mode));
    return mode;
}

long GetABSCode(long identifier, MarvoSql* connection) {
    MarvoSql* sql = connection ? connection : MainConnection;
    if (!sql) return -1;
    LONG id = static_cast<LONG>(identifier);
    char text[260] = {};
    sql->SetProcCmd("ABSSetupCheck");
    sql->SetParam("@Identifier", &id);
    if (!sql->Send()) return -1;
    while (sql->Exec()) {
        if (sql->ResType != CS_ROW_RESULT) continue;
        sql->Flush();
        sql->Bind(text, sizeof(text) - 1);
        while (sql->Fetch()) {
        }
    }
    const long rc = sql->GetReturnValue();
    if (rc != 1) {
        ShowError(rc);
        return -1;
    }
    return strtol(text, nullptr, 10);
}
