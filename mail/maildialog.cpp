#include "maildialog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "core/ostrevan/globaldata.h"
#include "pluginlib/passport.h"
#include "mailmodule.h"
#include "paramsheet.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/textexchange.h"
#include "platform/win/resources/resources.h"
#include "resource.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/file.h"
#include "platform/win/mfc/app.h"
#include "platform/win/ini.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/thread.h"
#include "platform/win/profile.h"

namespace fs = std::filesystem;

BEGIN_MESSAGE_MAP(CMailDialog, CDialog)
ON_MESSAGE(WM_MAIL_CRYPTO_CONNECT, OnCryptoConnect)
ON_MESSAGE(WM_MAIL_EXCHANGE_DONE, OnExchangeDone)
ON_BN_CLICKED(IDC_MAIL_DIAL, OnCall)
ON_BN_CLICKED(IDC_MAIL_PARAMS, OnMailParams)
ON_BN_CLICKED(IDC_MAIL_AUTODZINK, OnExchangeWithBank)
ON_BN_CLICKED(IDC_MAIL_USERAS, OnUseDialUp)
ON_BN_CLICKED(IDC_MAIL_REPORT, OnReport)
ON_BN_CLICKED(IDC_MAIL_DETAILS, OnDetails)
ON_BN_CLICKED(IDC_MAIL_CRYPTO, OnCryptoSettings)
ON_WM_HELPINFO()
ON_WM_GETMINMAXINFO()
ON_WM_SIZE()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CMailDialog::CMailDialog(CWnd* parent) : CDialog(IDD_MAILDIALOG, parent) {
    SetBankSuffix(0, 1);
    CString section = Section();
    AutoDzink = static_cast<long>(orn::profile::GetInt(section, "AutoDzink", 1));
    ShowReport = static_cast<long>(orn::profile::GetInt(section, "ShowReport", 1));
    IsUseRAS = static_cast<long>(orn::profile::GetInt(section, "IsUseRAS", 1));
    IsLocalMailFolder = static_cast<long>(orn::profile::GetInt(section, "IsLocalMailFolder", 1));
    ReadLogSettings();
    // The session works on the program's connection where the dialog is made
    // on its thread: a session holds no more of the server's connections
    // than it must. Not where a window of the program holds a transaction open
    // on a server there: the session's claims and marks would be that
    // window's to commit or roll back, and would not pass over the rows it
    // holds; the session goes on the program's further connection.
    MarvoSql* program = MarvoSql::ThreadConnection();
    if (!program || !program->OnInstallationDatabase() ||
        (program->OnDatabaseServer() && program->InOpenTransaction()) || !m_Sql.ShareConnection(*program))
        m_Sql.CreateConnect();
    brennox::Transport().InitCriticalCreateFile();
}

CMailDialog::~CMailDialog() {
    if (m_hCallWorker) {
        WaitForSingleObject(m_hCallWorker, INFINITE);
        CloseHandle(m_hCallWorker);
    }
    if (m_hWorker) {
        // The exchange's thread may be writing to this window as it ends
        // (its status, the history's caption): what it sends is answered
        // while its end is waited for, or neither would go on.
        while (WaitForSingleObject(m_hWorker, 10) == WAIT_TIMEOUT) {
            MSG pending;
            ::PeekMessage(&pending, nullptr, 0, 0, PM_NOREMOVE);
        }
        CloseHandle(m_hWorker);
    }
    m_Sql.ShutConnection();
    brennox::Transport().DelCriticalCreateFile();
    if (m_bPlacementLoaded) SavePlacement(kPlacementSection);
    if (m_bAutoRun) brennox::EndAutoRun();
}

namespace {

// The daily logs of the name base (name + "_" + yyyymmdd + extension) dated
// days ("LogTime") ago or earlier: their midnight lies before now less those days.
void RemoveOldDailyLogs(const fs::path& base, const std::tm& today, long days) {
    if (days <= 0) return; // no age given: nothing is removed
    namespace chr = std::chrono;
    const chr::sys_days now = chr::year_month_day{chr::year{today.tm_year + 1900},
                                                  chr::month{static_cast<unsigned>(today.tm_mon + 1)},
                                                  chr::day{static_cast<unsigned>(today.tm_mday)}};
    const std::string prefix = base.stem().string() + "_", extension = base.extension().string();
    std::error_code ec;
    for (auto it = fs::directory_iterator(base.parent_path(), ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + 8 + extension.size() ||
            name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(prefix.size() + 8, std::string::npos, extension) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), 8);
        if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const chr::year_month_day date{chr::year{std::stoi(digits.substr(0, 4))},
                                       chr::month{static_cast<unsigned>(std::stoi(digits.substr(4, 2)))},
                                       chr::day{static_cast<unsigned>(std::stoi(digits.substr(6, 2)))}};
        if (!date.ok() || chr::sys_days(date) > now - chr::days(days)) continue;
        std::error_code gone;
        if (it->is_regular_file(gone)) fs::remove(it->path(), gone);
    }
}

} // namespace

void CMailDialog::ReadLogSettings() {
    CString section = Section();
    LogFile = orn::profile::GetString(section, "LogFile", "");
    LogType = static_cast<long>(orn::profile::GetInt(section, "LogType", 0));
    LogMaxSize = static_cast<long>(orn::profile::GetInt(section, "LogMaxSize", 20));
    LogPercent = static_cast<long>(orn::profile::GetInt(section, "LogPercent", 10));
    LogTime = static_cast<long>(orn::profile::GetInt(section, "LogTime", 30));
}

CString CMailDialog::Section() const {
    return CString("SMTP_POP3\\") + GetPassport()->ID + m_sBankSuffix;
}

CString CMailDialog::LocalSection() const {
    return CString("SMTP_POP3\\Local\\") + GetPassport()->ID + m_sBankSuffix;
}

sMailServers CMailDialog::ReadServers() const {
    const CString section = Section();
    sMailServers s;
    s.Pop3 = orn::profile::GetString(section, "POP3", "");
    s.Smtp = orn::profile::GetString(section, "SMTP", "");
    s.SslPop3 = static_cast<int>(orn::profile::GetInt(section, "IsSSLPOP3", 0));
    s.SslSmtp = static_cast<int>(orn::profile::GetInt(section, "IsSSLSMTP", 0));
    s.UseCert = static_cast<int>(orn::profile::GetInt(section, "UseCert", 0));
    if (!IsUseRAS) {
        const CString local = LocalSection();
        s.Pop3 = orn::profile::GetString(local, "POP3", s.Pop3);
        s.Smtp = orn::profile::GetString(local, "SMTP", s.Smtp);
        s.SslPop3 = static_cast<int>(orn::profile::GetInt(local, "IsSSLPOP3", 0));
        s.SslSmtp = static_cast<int>(orn::profile::GetInt(local, "IsSSLSMTP", 0));
        s.UseCert = static_cast<int>(orn::profile::GetInt(local, "UseCert", 0));
    }
    s.SmtpPort = static_cast<int>(orn::profile::GetInt(section, "SMTPPort", s.SslSmtp ? 465 : 25));
    s.Pop3Port = static_cast<int>(orn::profile::GetInt(section, "POP3Port", s.SslPop3 ? 995 : 110));
    s.CAFile = orn::profile::GetString(section, "CAFile", "");
    s.PlainLogon = orn::profile::GetInt(section, "PlainLogon", 0) == 1 ? 1 : 0;
    s.MaxMessageSize = static_cast<long>(orn::profile::GetInt(section, "MaxMessageSize", 0));
    s.MessageSeconds = static_cast<long>(orn::profile::GetInt(section, "MessageSeconds", 0));
    return s;
}

void sMailServers::AddMessageBounds(CTextExchange& params) const {
    if (MaxMessageSize > 0) params.AddField("MaxMessageSize", static_cast<unsigned>(MaxMessageSize));
    if (MessageSeconds > 0) params.AddField("MessageSeconds", static_cast<unsigned>(MessageSeconds));
}

void CMailDialog::SetBankSuffix(int force, int consult) {
    CString code;
    code.Format("%d", static_cast<int>(GetPassport()->MFO));
    if (consult) {
        int marker = static_cast<int>(
            orn::profile::GetInt(CString("SMTP_POP3\\") + GetPassport()->ID, "IsAdvMailSet_" + code, -1));
        m_sBankSuffix = marker == -1 ? CString() : "\\" + code;
    } else {
        m_sBankSuffix = force ? "\\" + code : CString();
    }
}

namespace {

// The import library's folder import, loaded by name and kept loaded; a
// missing library or export is passed over without a word, its result unused.
void RunAutoImport(CWnd* parent) {
    static HMODULE module = LoadLibrary(orn::path::ProgramFolder() + "\\Tandrival.dll");
    if (!module) return;
    using PFN_EXECAUTOIMPORT = int (*)(CWnd*);
    if (auto run = reinterpret_cast<PFN_EXECAUTOIMPORT>(GetProcAddress(module, "ExecAutoImport")))
        run(parent);
}

} // namespace

BOOL CMailDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_bInitialised = true;
    CString section = Section();
    if (IsAutoMode()) {
        brennox::ModuleState& state = brennox::State();
        if (!state.savedMode) {
            state.savedMode = true;
            state.savedModeReport = GetGlobalData()->ModeReport;
        }
        GetGlobalData()->ModeReport = -1;
    }
    ReadLogSettings();
    ApplyUpdateIni();
    IsLocalMailFolder = static_cast<long>(orn::profile::GetInt(section, "IsLocalMailFolder", 1));
    CheckDlgButton(IDC_MAIL_AUTODZINK, AutoDzink ? 1 : 0);
    CheckDlgButton(IDC_MAIL_REPORT, ShowReport ? 1 : 0);
    CheckDlgButton(IDC_MAIL_USERAS, IsUseRAS ? 1 : 0);
    ApplyExtendedReportSetting();
    ReadPhoneBookEntries(m_RasEntries);
    LoadCallList();
    FillConnectionCombo();
    // The accounting program's payment files of bank 9 come in before the
    // queries to send are listed; never in an unattended session.
    if (!IsAutoMode() && GetBankNo() == 9) RunAutoImport(this);
    m_wndQuery.InitExchange(this);
    ApplyLocalMailFolderSetting();
    OnExchangeWithBank();
    OnReport();
    SendDlgItemMessage(IDC_MAIL_PROGRESS, 0x401 /* PBM_SETRANGE */, 0,
                       MAKELPARAM(0, static_cast<WORD>(m_wndQuery.m_Queries.size())));
    m_wndQuery.CallResetPIN(0);
    // The dialog opens as it was left: its size and whether the grid was shown.
    {
        CRect outer;
        GetWindowRect(&outer);
        m_PlaceSize = CSize(outer.Width(), outer.Height());
        LoadPlacement(kPlacementSection);
        m_bPlacementLoaded = true;
        // Without the grid the dialog ends where the grid starts: every button
        // and choice above it stays whole.
        if (m_wndQuery.m_hWnd) {
            CRect client, grid;
            GetClientRect(&client);
            m_wndQuery.GetWindowRect(&grid);
            ScreenToClient(&grid);
            m_MinSize.cy = grid.top + (outer.Height() - client.Height());
        }
        // With the grid hidden the dialog is only as high as its buttons need.
        if (!m_bDetails) m_PlaceSize.cy = std::min<LONG>(m_PlaceSize.cy, m_MinSize.cy);
        if (!IsAutoMode()) {
            SetWindowPos(nullptr, 0, 0, m_PlaceSize.cx, m_PlaceSize.cy, SWP_NOMOVE | SWP_NOZORDER);
            StretchGrid();
            WidenForGrid();
        }
        SetDlgItemText(IDC_MAIL_DETAILS, m_bDetails ? "Сведения <<" : "Сведения >>");
    }
    // The crypto connection comes first; OK pressed meanwhile starts the session after it.
    m_bStartup = true;
    PostMessage(WM_MAIL_CRYPTO_CONNECT, 0, 0);
    return TRUE;
}

LRESULT CMailDialog::OnCryptoConnect(WPARAM, LPARAM) {
    m_bStartup = false;
    if (!m_wndQuery.m_pCoding) {
        // The engine could not bind its crypto module: an unattended caller still hears that the run is over.
        if (IsAutoMode()) EndNotice();
        return 0;
    }
    CWaitCursor wait;
    SetStatusText("Подключение к системе криптозащиты....");
    long rc = m_wndQuery.CheckKeyLogon();
    if (rc != 1) {
        if (rc == 1001)
            if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_SYSCOMMAND, 9997814, 0);
        EndNotice();
        if (m_hWnd) EndDialog(IDCANCEL);
        return 0;
    }
    GlobalData* g = GetGlobalData();
    SetStatusText(g->ModeReport || g->CurrOfficer == -1
                      ? "ВНИМАНИЕ: произойдет отправка всех подготовленных запросов в системе."
                      : "");
    if (IsAutoMode() || m_bDeferredOK) PostMessage(WM_COMMAND, IDOK, 0);
    return 0;
}

void CMailDialog::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
}

void CMailDialog::OnOK() {
    if (m_bStartup) {
        m_bDeferredOK = true;
        return;
    }
    if (m_wndQuery.m_bSession || !m_wndQuery.m_pCoding) return;
    if (m_hWnd) {
        AutoDzink = IsDlgButtonChecked(IDC_MAIL_AUTODZINK);
        ShowReport = IsDlgButtonChecked(IDC_MAIL_REPORT);
        IsUseRAS = IsDlgButtonChecked(IDC_MAIL_USERAS);
        if (CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_MAIL_RASLIST));
            combo && combo->GetCurSel() >= 0)
            combo->GetLBText(combo->GetCurSel(), DefaultRAS);
    }
    CString section = Section();
    orn::profile::WriteInt(section, "AutoDzink", static_cast<int>(AutoDzink));
    orn::profile::WriteInt(section, "ShowReport", static_cast<int>(ShowReport));
    orn::profile::WriteInt(section, "IsUseRAS", static_cast<int>(IsUseRAS));
    if (m_hWnd) IsExtendedReport = IsDlgButtonChecked(IDC_MAIL_EXTREPORT);
    orn::profile::WriteInt(section, "IsExtendedReport", static_cast<int>(IsExtendedReport));
    orn::profile::WriteString(section, "DefaultRAS", DefaultRAS);
    if (IsUseRAS && (DefaultRAS.IsEmpty() || DefaultRAS == brennox::kNoConnection) && !IsLocalMailFolder) {
        MessageBox(
            "При выбранном режиме связи \"Удаленное соединение\" - необходимо выбрать из списка наименование "
            "установленного соединения Dial-Up в системе.",
            "Сообщение", MB_OK | MB_ICONWARNING);
        if (IsAutoMode()) EndNotice();
        return;
    }
    if (m_hWorker) CloseHandle(m_hWorker);
    m_hWorker = orn::thread::Start([this] {
        const DWORD rc = CQueryWnd::RunExchange(&m_wndQuery);
        // The window waits for this thread before it goes, so it is still there.
        if (!IsAutoMode() && m_hWnd) PostMessage(WM_MAIL_EXCHANGE_DONE, 0, 0);
        return rc;
    });
}

LRESULT CMailDialog::OnExchangeDone(WPARAM, LPARAM) {
    SetDlgItemText(IDOK, "Новый сеанс");
    return 0;
}

void CMailDialog::OnCancel() {
    OnClose();
}

void CMailDialog::OnClose() {
    if (m_wndQuery.m_bSession) {
        if (MessageBox("Не могу закрыть окно - обрабатываются почтовые сообщения. Прервать обработку?",
                       "Внимание", MB_OKCANCEL | MB_ICONWARNING) == IDOK)
            m_wndQuery.m_bAbort = 1;
        return;
    }
    if (m_hWorker) {
        // The exchange's thread may be writing to this window as it ends
        // (its status, the history's caption): what it sends is answered
        // while its end is waited for, or neither would go on.
        while (WaitForSingleObject(m_hWorker, 10) == WAIT_TIMEOUT) {
            MSG pending;
            ::PeekMessage(&pending, nullptr, 0, 0, PM_NOREMOVE);
        }
        CloseHandle(m_hWorker);
        m_hWorker = nullptr;
    }
    if (m_bReportToParent)
        DestroyWindow();
    else
        EndDialog(IDCANCEL);
}

void CMailDialog::EndNotice() {
    if (m_bReportToParent) {
        if (m_hReportTo) ::PostMessage(m_hReportTo, WM_MAIL_SESSION_END, 0, 0);
    } else if (m_hWnd) {
        PostMessage(WM_CLOSE, 0, 0);
    }
}

void CMailDialog::SetStatusText(const CString& text) {
    if (IsAutoMode()) return;
    m_sStatus = text;
    if (m_hWnd) SetDlgItemText(IDC_MAIL_STATUS, text);
}

// A failure of the log is told at once with the file's name: the exchange's
// record would otherwise be lost unseen.
int CMailDialog::LogFailure(const char* what, const std::string& file) {
    ::MessageBox(m_hWnd, CString(what) + orn::path::FromNative(file), "Ошибка", MB_OK | MB_ICONERROR);
    return -1;
}

int CMailDialog::WriteLog(const CString& text, int withDate) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    CString name = LogFile.IsEmpty() ? CString("Orn_SMTP.log") : LogFile;
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char day[16] = "";
    if (LogType == 0) std::strftime(day, sizeof day, "_%Y%m%d", &tm);
    // The target is found once for a name, kind, day and program folder: a
    // session writes many pieces, and finding it looks through folders.
    const std::string key =
        name.str() + '\n' + std::to_string(LogType) + day + '\n' + orn::path::ProgramFolder().str();
    std::error_code ec;
    if (key != m_sLogKey) {
        fs::path file = orn::path::NativeString(name);
        if (file.is_relative()) file = fs::path(orn::path::NativeString(orn::path::ProgramFolder())) / file;
        if (LogType == 0) {
            const fs::path base = file;
            file = file.parent_path() / (file.stem().string() + day + file.extension().string());
            if (!m_bLogCleaned) {
                m_bLogCleaned = true;
                RemoveOldDailyLogs(base, tm, LogTime);
            }
        }
        fs::create_directories(file.parent_path(), ec);
        m_sLogKey = key;
        m_sLogTarget = file.native();
    }
    const fs::path file = m_sLogTarget;
    // One open, one append and one close a piece, as the log has always cost;
    // a new log is the user's alone (it tells what was exchanged).
    // Never through a link planted under the log's name.
    int fd = orn::privacy::OpenForAppend(file.native());
    if (fd < 0 && errno == ENOENT) {
        // The folder went while the dialog stood: made again.
        fs::create_directories(file.parent_path(), ec);
        fd = orn::privacy::OpenForAppend(file.native());
    }
    if (fd < 0) return LogFailure("Не могу открыть для записи файл :\r\n", file.native());
    struct stat st {};
    const uintmax_t size = ::fstat(fd, &st) == 0 ? static_cast<uintmax_t>(st.st_size) : 0;
    if (LogType == 1 && LogMaxSize > 0 && size > static_cast<uintmax_t>(LogMaxSize) * 1048576u) {
        // Keep the newest part of an overgrown log, never more than it holds,
        // read from the log opened and written anew under its name.
        const double wanted = std::max(0L, LogPercent) * 0.01 * LogMaxSize * 1048576.0;
        size_t keep =
            wanted >= static_cast<double>(size) ? static_cast<size_t>(size) : static_cast<size_t>(wanted);
        std::string tail = ".................................................\n";
        const size_t head = tail.size();
        tail.resize(head + keep);
        ::close(fd);
        const int in = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        size_t got = 0;
        while (in >= 0 && got < keep) {
            const ssize_t n =
                ::pread(in, tail.data() + head + got, keep - got, static_cast<off_t>(size - keep + got));
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        if (in >= 0) ::close(in);
        tail.resize(head + got);
        if (!orn::privacy::WriteFileAnew(file.native(), tail.data(), tail.size()))
            return LogFailure("Не могу создать файл :\n", file.native());
        fd = orn::privacy::OpenForAppend(file.native());
        if (fd < 0) return LogFailure("Не могу открыть для записи файл :\r\n", file.native());
    }
    std::string line = text.str();
    if (withDate) {
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%d.%m.%Y %H:%M:%S", &tm);
        // Only the first "%s" takes the date: the rest of the text may carry the bank's words, never a
        // format.
        size_t at = line.find("%s");
        if (at != std::string::npos) line.replace(at, 2, stamp);
    }
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return done == line.size() ? 1 : -1;
}

void CMailDialog::OnMailParams() {
    CModuleResourceManage resources(orn::module::FromAddress(reinterpret_cast<const void*>(&ChooseFolder)));
    if (m_RasEntries.empty()) ReadPhoneBookEntries(m_RasEntries);
    DefaultRAS = orn::profile::GetString(Section(), "DefaultRAS", "");
    const char* title = orn::res::FindString(IDS_MAIL_PARAMS_TITLE);
    CMailParamSheet sheet(title ? title : "Настройка параметров почты", this, 0);
    if (sheet.DoModal() != IDOK || !m_hWnd) return;
    ReadLogSettings();
    FillConnectionCombo();
    ApplyLocalMailFolderSetting();
}
