#include "mailsession.h"

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "core/carbonel/date.h"
#include "core/tevrand/importchanger.h"
#include "platform/win/ini.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"

namespace fs = std::filesystem;

namespace {

using PFN_KALDRIN2 = CWnd* (*)(long, long, CDWordArray*, CWnd*, long*);

std::mutex g_logLock;

int SilentMessageBox(HWND, LPCTSTR, LPCTSTR, UINT) {
    return 0;
}

long ReadNumber(const char* section, const char* key, long fallback, const CString& file) {
    return static_cast<long>(GetPrivateProfileInt(section, key, static_cast<int>(fallback), file));
}
CString ReadText(const char* section, const char* key, const char* fallback, const CString& file) {
    char text[261] = {};
    GetPrivateProfileString(section, key, fallback, text, sizeof text, file);
    return text;
}

// The agent's line layout: "[date time]: text", line breaks made blanks.
int AppendLogLine(CString text, const CString& path) {
    text.Replace('\r', ' ');
    text.Replace('\n', ' ');
    char when[64] = {};
    Date().ToStr(when, sizeof when, static_cast<sDateFormat>(46));
    CString line;
    line.Format("[%s]: %s\r\n", when, text.GetString());
    std::lock_guard<std::mutex> hold(g_logLock);
    std::FILE* out = orn::privacy::OpenLogForAppend(orn::path::NativeString(orn::path::InProgramFolder(path)));
    if (!out) return -1;
    const bool written = std::fwrite(line.GetString(), 1, line.GetLength(), out) == static_cast<size_t>(line.GetLength());
    return std::fclose(out) == 0 && written ? 0 : -1;
}

} // namespace

CMailSession::CMailSession() {
    ReadSettings();
}

CMailSession::~CMailSession() {
    Finish();
    UnloadMailModule();
}

void CMailSession::ReadSettings() {
    const CString file = orn::path::InProgramFolder("Kaldrin.ini");
    m_settings.send = ReadNumber("Common", "Send", 1, file);
    m_settings.accept = ReadNumber("Common", "Accept", 1, file);
    m_settings.path = ReadText("Log", "Path", "", file);
    m_settings.pathDiv = ReadNumber("Log", "LogPathDiv", 1, file);
    m_settings.errorFile = ReadText("Log", "ErrorFile", "kaldrin_err.log", file);
    m_settings.reportFile = ReadText("Log", "ReportFile", "kaldrin_rep.log", file);
    m_settings.errorsOnly = ReadNumber("Log", "ErrorsOnly", 1, file);
}

void CMailSession::WriteLog(int kind, const CString& text) {
    if (m_settings.path.IsEmpty()) return;
    if (kind == 0 && m_settings.errorsOnly) return;
    CString folder = m_settings.path;
    if (folder.Right(1) != "\\" && folder.Right(1) != "/") folder += "\\";
    if (m_settings.pathDiv) {
        char day[32] = {};
        Date().ToStr(day, sizeof day, Date::GetFormat());
        CString name(day);
        name.Replace('/', '.');
        folder += name + "\\";
        std::error_code ec;
        fs::create_directories(orn::path::NativeString(orn::path::InProgramFolder(folder)), ec);
    }
    // A file name with a folder part is refused, as the agent refuses it.
    const CString file = kind == 1 ? m_settings.errorFile : m_settings.reportFile;
    if (file.FindOneOf("\\/:") >= 0) return;
    AppendLogLine(text, folder + file);
}

bool CMailSession::LoadMailModule(CString& error) {
    m_module = LoadLibrary("Brennox.dll");
    if (!m_module) {
        error = "Невозможно загрузить Brennox.dll";
        return false;
    }
    // The mail module's boxes show nothing and answer 0.
    delete m_silencer;
    m_silencer = new CImportFuncEntriesChanger;
    using Entry = CImportFuncEntriesChanger::FuncAddr;
    using BoxFn = int (*)(HWND, LPCTSTR, LPCTSTR, UINT);
    BoxFn original = &::MessageBox;
    m_silencer->ReplaceEntry(m_module, "win.dll",
                             reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(original)),
                             reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(&SilentMessageBox)));
    m_func = GetProcAddress(m_module, "KaldrinFunc");
    m_func2 = GetProcAddress(m_module, "KaldrinFunc2");
    if (!m_func || !m_func2) {
        error = "Не обнаружена функция KaldrinFunc";
        UnloadMailModule();
        return false;
    }
    m_loaded = 1;
    return true;
}

void CMailSession::UnloadMailModule() {
    if (m_silencer) {
        m_silencer->RestoreEntry();
        delete m_silencer;
        m_silencer = nullptr;
    }
    if (m_module) FreeLibrary(m_module);
    m_module = nullptr;
    m_func = m_func2 = nullptr;
    m_loaded = 0;
}

int CMailSession::Start(CWnd* parent, int reload) {
    m_parent = parent;
    m_running = 1;
    if (reload) ReadSettings();
    if (reload && m_loaded) UnloadMailModule();
    CString error;
    if (!m_loaded && !LoadMailModule(error)) {
        WriteLog(1, error);
        m_running = 0;
        return 0;
    }
    m_ids.RemoveAll();
    m_result = 0;
    m_dialog = reinterpret_cast<PFN_KALDRIN2>(m_func2)(m_settings.send, m_settings.accept, &m_ids, parent,
                                                       &m_result);
    if (!m_dialog) {
        WriteLog(1, "Не удалось запустить функцию KaldrinFunc2");
        m_running = 0;
        return 0;
    }
    return m_running;
}

int CMailSession::Finish() {
    if (m_running) {
        if (m_dialog) {
            m_dialog->DestroyWindow();
            delete m_dialog;
            m_dialog = nullptr;
        }
        m_running = 0;
    }
    return 1;
}
