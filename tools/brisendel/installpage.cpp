// Step 5 of the IBAN migration: the archive tested and unpacked, then its SQL
// files run on a worker thread with a connection of its own, all in one
// transaction, with the progress and the elapsed time shown.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "brisendelres.h"
#include "core/carbonel/date.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/exceptions.h"
#include "platform/win/path.h"
#include "platform/win/process.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/passport.h"
#include "wizard.h"

namespace {

constexpr UINT kWorkerDone = WM_APP + 1;
constexpr UINT kWorkerText = WM_APP + 2;
constexpr UINT kWorkerStatus = WM_APP + 3;
constexpr UINT kWorkerException = WM_APP + 4;
constexpr const char* kWorkerPlace = "CUpgradePage5_Go::ThreadGo";
constexpr UINT_PTR kCountdownTimer = 1;
constexpr UINT_PTR kElapsedTimer = 2;
// What the worker shows, sent to the page's thread.
constexpr int kProgressRange = -1, kProgressPos = -2;

// The archiver of the program folder, waited for; false when it cannot start.
bool RunArchiver(const char* command, const CString& archive, DWORD& exitCode) {
    return orn::process::Start(orn::path::ProgramFolder() + "\\rar",
                               {command, "-y", archive, CString(GetUpgradeDir())}, true, &exitCode);
}

} // namespace

BEGIN_MESSAGE_MAP(CUpgradePage5_Go, CUpgradePageBase)
ON_WM_TIMER()
ON_MESSAGE(kWorkerDone, OnWorkerDone)
ON_MESSAGE(kWorkerText, OnWorkerText)
ON_MESSAGE(kWorkerException, OnWorkerException)
END_MESSAGE_MAP()

CUpgradePage5_Go::CUpgradePage5_Go()
    : CUpgradePageBase(IDD_IBAN_INSTALL, "Шаг 5 из 5: Установка обновления") {}

CUpgradePage5_Go::~CUpgradePage5_Go() {
    if (m_worker.joinable()) m_worker.join();
}

BOOL CUpgradePage5_Go::OnInitDialog() {
    CUpgradePageBase::OnInitDialog();
    PutBitmap(IDC_IBAN_DONE, 147);
    return TRUE;
}

BOOL CUpgradePage5_Go::OnSetActive() {
    const BOOL shown = CUpgradePageBase::OnSetActive();
    GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
    if (CWnd* done = GetDlgItem(IDC_IBAN_DONE)) done->ShowWindow(SW_HIDE);
    SetStatus(13);
    m_archive = Sheet()->m_page2.ArchivePath();
    Sheet()->m_archivePath = m_archive;
    m_pending = 1;
    m_done = 0;
    if (CWnd* cancel = GetSheet()->GetDlgItem(IDCANCEL))
        cancel->EnableWindow(FALSE), cancel->ShowWindow(SW_HIDE);
    Sheet()->EnableClose(false);
    UpdateFinishButton();
    return shown;
}

void CUpgradePage5_Go::UpdateFinishButton() {
    GetSheet()->SetDlgItemText(ID_WIZFINISH, "Установить");
    if (CWnd* finish = GetSheet()->GetDlgItem(ID_WIZFINISH)) finish->EnableWindow(m_pending ? TRUE : FALSE);
    if (CWnd* back = GetSheet()->GetDlgItem(ID_WIZBACK)) back->EnableWindow(m_pending ? TRUE : FALSE);
}

BOOL CUpgradePage5_Go::OnWizardFinish() {
    if (m_pending) {
        // Reached by the start mode past step 3: its gate holds here too.
        std::vector<orn::tools::sConnectedUser> users;
        if (!orn::tools::IsDbaUser()) {
            SetStatus(6);
            return FALSE;
        }
        if (orn::tools::LoadConnectedUsers(users) >= 2) {
            SetStatus(7);
            return FALSE;
        }
        m_pending = 0;
        UpdateFinishButton();
        if (m_worker.joinable()) m_worker.join();
        m_running = true;
        m_elapsed = 0;
        m_elapsedActive = true;
        SetTimer(kElapsedTimer, 1000, nullptr);
        m_worker = std::thread([this] {
            int result = -1;
            try {
                result = InstallDatabaseUpdate();
            } catch (CException* e) {
                SendMessage(kWorkerException, 0, reinterpret_cast<LPARAM>(e));
                result = -1;
            } catch (...) {
                SendMessage(kWorkerException, 0, 0);
                result = -1;
            }
            SendMessage(kWorkerDone, static_cast<WPARAM>(result + 1), 0);
        });
        return FALSE;
    }
    return m_done ? TRUE : FALSE;
}

BOOL CUpgradePage5_Go::OnQueryCancel() {
    return m_running ? FALSE : TRUE;
}

LRESULT CUpgradePage5_Go::OnWorkerDone(WPARAM result, LPARAM) {
    if (m_elapsedActive) {
        KillTimer(kElapsedTimer);
        SetDlgItemText(IDC_IBAN_ELAPSED, "");
        m_elapsedActive = false;
        m_elapsed = 0;
    }
    m_done = 1;
    CWnd* finish = GetSheet()->GetDlgItem(ID_WIZFINISH);
    if (CWnd* back = GetSheet()->GetDlgItem(ID_WIZBACK)) back->EnableWindow(FALSE);
    if (static_cast<int>(result) - 1 == 1) {
        GetSheet()->SetDlgItemText(ID_WIZFINISH, "Готово");
        if (finish) finish->EnableWindow(TRUE);
        if (CWnd* done = GetDlgItem(IDC_IBAN_DONE)) done->ShowWindow(SW_SHOW);
        if (m_countdownActive) {
            KillTimer(kCountdownTimer);
            m_countdownActive = false;
            m_countdown = 0;
        } else {
            SetTimer(kCountdownTimer, 1000, nullptr);
            m_countdownActive = true;
        }
        Sheet()->m_coreUpdateReady = 1;
        Sheet()->m_unpackFolder = m_unpackFolder;
    } else {
        GetSheet()->SetDlgItemText(ID_WIZFINISH, "Закрыть");
        if (finish) finish->EnableWindow(TRUE);
    }
    m_running = false;
    return 0;
}

// A text or the progress from the worker: id a control, or kProgressRange /
// kProgressPos with the number in the text.
LRESULT CUpgradePage5_Go::OnWorkerText(WPARAM id, LPARAM text) {
    const auto* value = reinterpret_cast<const CString*>(text);
    const int control = static_cast<int>(static_cast<INT_PTR>(id));
    if (control == kProgressRange)
        SendDlgItemMessage(IDC_IBAN_PROGRESS, PBM_SETRANGE32, 0, std::atol(value->GetString()));
    else if (control == kProgressPos)
        SendDlgItemMessage(IDC_IBAN_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(std::atol(value->GetString())),
                           0);
    else if (control == IDC_IBAN_STATUS)
        m_composed.IsEmpty() ? SetStatus(std::atoi(value->GetString())) : SetFailure(m_composed);
    else
        SetDlgItemText(control, *value);
    return 0;
}

// An exception that ended the worker, logged and shown on the page's thread.
LRESULT CUpgradePage5_Go::OnWorkerException(WPARAM, LPARAM e) {
    if (e)
        orn::checkmsg::ReportException(reinterpret_cast<CException*>(e), kWorkerPlace);
    else
        orn::checkmsg::ReportUnknown(kWorkerPlace);
    return 0;
}

void CUpgradePage5_Go::WorkerText(int id, const CString& text) {
    SendMessage(kWorkerText, static_cast<WPARAM>(static_cast<INT_PTR>(id)), reinterpret_cast<LPARAM>(&text));
}

void CUpgradePage5_Go::WorkerStatus(int code, const CString& composed) {
    m_composed = composed; // read on the page's thread while this thread waits
    CString number;
    number.Format("%d", code);
    WorkerText(IDC_IBAN_STATUS, number);
}

void CUpgradePage5_Go::OnTimer(UINT_PTR id) {
    if (id == kCountdownTimer) {
        if (m_countdown != 60) {
            CString text = "Готово";
            if (60 - m_countdown >= 1) text.Format("Готово (%d)", 60 - m_countdown);
            GetSheet()->SetDlgItemText(ID_WIZFINISH, text);
        } else {
            GetSheet()->SetDlgItemText(ID_WIZFINISH, "Готово");
            GetSheet()->PressButton(PSBTN_FINISH);
        }
        ++m_countdown;
    } else if (id == kElapsedTimer) {
        const long seconds = m_elapsed;
        CString text;
        if (seconds > 0) text.Format("%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
        SetDlgItemText(IDC_IBAN_ELAPSED, text);
        ++m_elapsed;
    }
}

int CUpgradePage5_Go::UnpackArchive() {
    CString zero = "0";
    WorkerText(kProgressPos, zero);
    WorkerText(IDC_IBAN_PERCENT, "0%");
    m_unpackFolder = GetUnpackFolder();
    orn::tools::DeleteFolderContents(m_unpackFolder, true);
    WorkerText(IDC_IBAN_STAGE, "Проверка архива ...");
    DWORD exitCode = 0;
    if (!RunArchiver("t", m_archive, exitCode)) {
        WorkerText(IDC_IBAN_STAGE, "");
        WorkerStatus(14);
        m_pending = 0;
        return 0;
    }
    if (exitCode != 0) {
        WorkerText(IDC_IBAN_STAGE, "");
        WorkerStatus(15);
        return -1;
    }
    WorkerText(IDC_IBAN_STAGE, "Разархивация ...");
    if (!RunArchiver("x", m_archive, exitCode) || exitCode != 0) {
        WorkerText(IDC_IBAN_STAGE, "");
        WorkerStatus(16);
        m_pending = 0;
        return 0;
    }
    const CString folder = m_unpackFolder + orn::tools::ScenarioFolder(m_kind);
    const CString scenario = folder.IsEmpty() || folder.Right(1) == "\\" ? folder : folder + "\\";
    m_files =
        orn::tools::ReadScenarioList(scenario + "scenario", scenario.IsEmpty() ? m_unpackFolder : scenario);
    return 1;
}

int CUpgradePage5_Go::InstallDatabaseUpdate() {
    WorkerStatus(0);
    if (const int unpacked = UnpackArchive(); unpacked < 1) return unpacked;
    if (m_files.empty()) {
        WorkerText(IDC_IBAN_STAGE, "");
        WorkerStatus(17);
        return 1;
    }
    MarvoSql own;
    if (!own.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        WorkerStatus(
            1, "Невозможно подключиться к базе данных. Для повторной попытки установки обновления нажмите "
               "кнопку \"Установить\"");
        return 0;
    }
    // The migration counts as applied with its files, in their transaction:
    // found applied, its files are not run again on the migrated database
    // (a program part that failed to start is offered again).
    CString applied = m_archive.Mid(std::max(m_archive.ReverseFind('\\'), m_archive.ReverseFind('/')) + 1);
    applied.MakeUpper();
    long done = 0;
    own.SetLangCmd("SELECT count(*) FROM OrnUpgradeApplied WHERE Name = ?");
    own.SetParam("@Name", applied.GetString());
    if (own.Send())
        while (own.Exec()) {
            if (own.ResType != CS_ROW_RESULT) continue;
            own.Flush();
            own.Bind(&done);
            while (own.Fetch()) {
            }
        }
    if (done > 0) {
        own.ShutConnection();
        WorkerText(IDC_IBAN_STAGE, "");
        WorkerStatus(18);
        return 1;
    }
    const int n = static_cast<int>(m_files.size());
    CString number;
    number.Format("%d", n);
    WorkerText(kProgressRange, number);
    WorkerText(IDC_IBAN_STAGE, "Начало обновления базы данных...");
    WorkerStatus(0);
    // Every file in one transaction: a failing file leaves the database as it was.
    own.SetLangCmd("begin transaction IBAN_UPGRADE");
    if (own.ExecProc() < 0) {
        WorkerText(IDC_IBAN_STAGE, "");
        WorkerStatus(1,
                     "Невозможно начать транзакцию обновления базы данных. Для повторной попытки установки "
                     "обновления нажмите кнопку \"Установить\"");
        return 0;
    }
    auto rollback = [&] {
        own.SetLangCmd("rollback transaction IBAN_UPGRADE");
        own.ExecProc();
        own.ShutConnection();
    };
    auto cannotEnd = [&] {
        WorkerStatus(
            1, "Невозможно завершить транзакцию обновления базы данных. Дальнейшая установка обновления "
               "невозможна. Для получения нового обновления обратитесь в банк!");
        WorkerText(IDC_IBAN_STAGE, "");
        rollback();
        return -1;
    };
    const CString folder = m_unpackFolder + orn::tools::ScenarioFolder(m_kind);
    for (int i = 1; i <= n; ++i) {
        CString percent, stage, position;
        percent.Format("%d%%", 100 * i / n);
        stage.Format("Выполнение обновления базы данных: SQL - запрос %d из %d", i, n);
        position.Format("%d", i);
        WorkerText(IDC_IBAN_STAGE, stage);
        WorkerText(kProgressPos, position);
        WorkerText(IDC_IBAN_PERCENT, percent);
        const CString& name = m_files[static_cast<size_t>(i - 1)];
        const CString path =
            folder.IsEmpty() || folder.Right(1) == "\\" ? folder + name : folder + "\\" + name;
        std::ifstream in(orn::path::NativeString(path), std::ios::binary);
        if (name.IsEmpty() || !in) {
            WorkerStatus(1, "Не могу открыть файл " + path +
                                ". Для повторной попытки установки обновления нажмите кнопку \"Установить\"");
            WorkerText(IDC_IBAN_STAGE, "");
            m_pending = 0;
            rollback();
            return 0;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        own.SetLangCmd(text.c_str());
        if (own.ExecProc() < 0) {
            WorkerStatus(1,
                         "Невозможно выполнить SQL-запрос из файла " + path +
                             ". Дальнейшая установка обновления невозможна. Для получения нового обновления "
                             "обратитесь в банк!");
            WorkerText(IDC_IBAN_STAGE, "");
            rollback();
            return -1;
        }
    }
    char when[32] = {};
    Date().ToStr(when, sizeof when, static_cast<sDateFormat>(3));
    own.SetLangCmd("INSERT INTO OrnUpgradeApplied(Name, Applied) VALUES (?, ?)");
    own.SetParam("@Name", applied.GetString());
    own.SetParam("@Applied", when);
    if (own.ExecProc() < 0) return cannotEnd();
    WorkerText(IDC_IBAN_STAGE, "Завершение обновления базы данных...");
    own.SetLangCmd("commit transaction IBAN_UPGRADE");
    if (own.ExecProc() < 0) return cannotEnd();
    own.ShutConnection();
    WorkerStatus(18);
    WorkerText(IDC_IBAN_STAGE, "");
    return 1;
}
