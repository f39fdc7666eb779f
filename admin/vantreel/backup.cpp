// The database backup: the backup program packs the database while nobody
// uses it, so it closes the host first. The host hands it its main window by
// the named block "SharedMainHWND" and starts it with the organisation's
// system name as its one argument.
#include "backup.h"

#include <exception>

#include "core/tevrand/moduleresource.h"
#include "platform/win/afx.h"
#include "tools/common/dbarchive.h"
#include "tools/common/upgradeutil.h"
#include "vantreelres.h"

void RunDatabaseBackup() {
    CWnd* main = AfxGetMainWnd();
    HWND owner = main ? main->GetSafeHwnd() : nullptr;
    // What the archive needs is looked for before anybody is asked to stop work.
    if (const CString missing = orn::tools::ArchiveRefusal(); !missing.IsEmpty()) {
        ::MessageBox(owner, "Резервное копирование базы данных невозможно.\n\n" + missing, "Ошибка",
                     MB_OK | MB_ICONERROR);
        return;
    }
    const CString question = "Для выполнения резервного копирования базы данных необходимо, чтобы "
                             "пользователи системы (если их несколько) завершили работу.\n\n" +
                             orn::tools::BackupNotice() + "\nПродолжить ?";
    if (::MessageBox(owner, question, "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;

    orn::tools::StartBackupProgram(owner);
}

extern "C" __attribute__((visibility("default"))) int ExecDBBackup() {
    try {
        CModuleResourceManage resources(VantreelInstance());
        RunDatabaseBackup();
    } catch (const std::exception&) {
    }
    return 0;
}
