/*
 * Runs the backup dialog, from finding the client key to reporting the finished archive. On
 * opening, it checks that an archive can be made, asks the client program to close and proposes a
 * file name in the folder remembered for this client key. OK reads the name back, remembers its
 * folder, checks again that the client program has ended, creates the folder and packs the
 * database. A failure leaves the dialog open, so the user can correct the cause and press OK
 * again.
 */
#include "backupdlg.h"

#include <filesystem>

#include "core/carbonel/date.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/privacy.h"
#include "platform/win/profile.h"
#include "sarvoltres.h"
#include "tools/common/closehost.h"
#include "tools/common/dbarchive.h"

namespace {

constexpr const char* kTitle = "Система Ортана";
constexpr const char* kHostRuns = "Программа \"Клиент-банк\" не завершила работу, архив не создан.\n"
                                  "Завершите её и нажмите OK ещё раз.";

// The folder part of a path: cut at its last "\", "/" or ":"; empty without one.
CString FolderOf(const CString& path) {
    // The rightmost separator of any kind counts: "C:\Arc/a.zip" gives "C:\Arc".
    const int cut = std::max({path.ReverseFind('\\'), path.ReverseFind('/'), path.ReverseFind(':')});
    return cut < 0 ? CString() : path.Left(cut);
}

} // namespace

int CBackupDlg::s_closeWaitMs = 60000;

// Tokenize skips leading slashes: "/123/x" gives "123". A line that is null, empty or only "/"
// yields no piece, and the key then comes from "Setup.ini".
CString ClientKeyFromCommandLine(const char* commandLine) {
    CString line = commandLine ? commandLine : "";
    int start = 0;
    CString piece = line.Tokenize("/", start);
    if (start >= 0 && !piece.IsEmpty()) return piece.Left(255);
    char mfo[32] = {};
    GetPrivateProfileString("Passport", "MFO", "", mfo, sizeof mfo, orn::path::InProgramFolder("Setup.ini"));
    return mfo;
}

CString BackupProfileKey(const CString& clientKey) {
    CString key;
    key.Format("Software\\Veltrani\\OrnClient\\Clients\\%s\\Sarvolt", clientKey.GetString());
    return key;
}

BOOL CreateFolderPath(const CString& filePath) {
    const CString folder = FolderOf(filePath);
    // A bare file name lies in the current folder.
    if (folder.IsEmpty()) return TRUE;
    // The archives hold the whole database: folders made for them are the
    // user's alone, whatever the umask.
    return orn::privacy::MakePrivateFolder(orn::path::NativeString(folder)) ? TRUE : FALSE;
}

namespace {

// The fallback is returned when the key or value is missing, is not a string, is empty or does not
// fit the buffer.
CString ReadBackupPath(const CString& clientKey, const CString& fallback) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, BackupProfileKey(clientKey), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return fallback;
    char value[MAX_PATH] = {};
    // One byte less than the buffer is offered, so the text ends in a zero even if it was stored
    // without one.
    DWORD size = sizeof value - 1, type = 0;
    const bool ok = RegQueryValueEx(key, "BackupPath", nullptr, &type, reinterpret_cast<LPBYTE>(value),
                                    &size) == ERROR_SUCCESS &&
                    type == REG_SZ && *value;
    RegCloseKey(key);
    return ok ? CString(value) : fallback;
}

// A failure is silent: it costs only the remembered folder, not the archive.
void WriteBackupPath(const CString& clientKey, const CString& folder) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, BackupProfileKey(clientKey), 0, nullptr, 0, KEY_WRITE, nullptr,
                       &key, nullptr) != ERROR_SUCCESS)
        return;
    // The size of a REG_SZ value includes its final zero, hence the added 1.
    RegSetValueEx(key, "BackupPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.GetString()),
                  static_cast<DWORD>(folder.GetLength() + 1));
    RegCloseKey(key);
}

} // namespace

// OK needs no entry, as CDialog passes it to the virtual OnOK.
BEGIN_MESSAGE_MAP(CBackupDlg, CDialog)
ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CBackupDlg::CBackupDlg(const CString& clientKey, CWnd* parent)
    : CDialog(IDD_BACKUP, parent), m_clientKey(clientKey) {}

void CBackupDlg::SetStatus(const char* text) {
    SetDlgItemText(IDC_STATUS, text);
}

BOOL CBackupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_programFolder = orn::path::ProgramFolder();
    // The installation's own folder of archives: the program's file "Sarvolt"
    // lies in the program folder, so no folder of that name can be made there.
    const CString defaultFolder = m_programFolder + "/Backup/" + m_clientKey;
    // Nothing is closed for an archive that cannot be made.
    if (const CString missing = orn::tools::ArchiveRefusal(); !missing.IsEmpty()) {
        SetStatus("Ошибка создания архива !");
        MessageBox("Резервное копирование базы данных невозможно.\n\n" + missing, kTitle,
                   MB_OK | MB_ICONERROR);
    } else {
        // The database is packed only once nobody uses it.
        CloseMainProgram();
    }
    const Date today;
    // A name is proposed even after a refusal or when the client program still runs, because the
    // dialog stays open and OnOK makes its own check. The remembered folder takes precedence over
    // "Backup" and the client key.
    m_archiveName =
        ReadBackupPath(m_clientKey, defaultFolder) + "/" +
        orn::tools::ArchiveFileName(today.GetDay(), today.GetMonth(), static_cast<int>(today.GetYear()));
    SetDlgItemText(IDC_ARCHIVE_NAME, m_archiveName);
    return TRUE;
}

// Every outcome of CloseHost except StillRunning counts as closed. The wait is limited by
// s_closeWaitMs, 60000 ms or one minute unless changed.
bool CBackupDlg::CloseMainProgram() {
    if (orn::tools::CloseHost(s_closeWaitMs) != orn::tools::HostClose::StillRunning) return true;
    SetStatus("Программа \"Клиент-банк\" не завершила работу");
    MessageBox(kHostRuns, kTitle, MB_OK | MB_ICONWARNING);
    return false;
}

void CBackupDlg::OnBrowse() {
    // Takes over what the user typed, so the file dialog starts from that name; cancelling it
    // leaves the field as it was.
    GetDlgItemText(IDC_ARCHIVE_NAME, m_archiveName);
    CFileDialog dialog(FALSE, "zip", m_archiveName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Архивы (*.zip)|*.zip|Все файлы (*.*)|*.*|", this);
    dialog.m_ofn.lpstrTitle = "Создание архива";
    if (dialog.DoModal() != IDOK) return;
    m_archiveName = dialog.GetPathName();
    SetDlgItemText(IDC_ARCHIVE_NAME, m_archiveName);
}

// The client program is tested again here because it may have outlasted the wait at opening or
// been started since.
void CBackupDlg::OnOK() {
    GetDlgItemText(IDC_ARCHIVE_NAME, m_archiveName);
    const CString folder = FolderOf(m_archiveName);
    // Saved before the checks, so the choice survives a failed attempt. A bare file name saves an
    // empty folder, which ReadBackupPath later treats as none.
    WriteBackupPath(m_clientKey, folder);
    // A client program that still runs may still write: no archive is made.
    if (orn::tools::HostRunning()) {
        SetStatus("Ошибка создания архива !");
        MessageBox(kHostRuns, kTitle, MB_OK | MB_ICONWARNING);
        return;
    }
    if (!CreateFolderPath(m_archiveName)) {
        MessageBox("Не могу создать каталог:\n" + folder, "Ошибка", MB_OK);
        return;
    }
    SetStatus("Создание архива...");
    // Only a finished archive closes the dialog with IDOK, which main turns into exit code 0; any
    // other ending gives 1.
    if (RunArchiver() == 1) EndDialog(IDOK);
}

int CBackupDlg::RunArchiver() {
    CString error;
    if (!orn::tools::ArchiveDatabase(m_archiveName, error)) {
        SetStatus("Ошибка создания архива !");
        MessageBox("Ошибка создания архива :\n" + error, kTitle, MB_OK | MB_ICONERROR);
        return 0;
    }
    SetStatus("Архив создан !");
    MessageBox("Архив базы данных создан успешно !", kTitle, MB_OK | MB_ICONINFORMATION);
    return 1;
}
