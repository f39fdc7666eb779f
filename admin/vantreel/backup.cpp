// The database backup: the backup program packs the database while nobody
// uses it, so it closes the host first. The host hands it its main window by
// the named block "SharedMainHWND" and starts it with the organisation's
// system name as its one argument.
#include "backup.h"

#include <exception>

#include "core/tevrand/moduleresource.h"
#include "platform/win/afx.h"
#include "platform/win/path.h"
#include "platform/win/process.h"
#include "platform/win/sync.h"
#include "pluginlib/passport.h"
#include "vantreelres.h"

void RunDatabaseBackup() {
    CWnd* main = AfxGetMainWnd();
    HWND owner = main ? main->GetSafeHwnd() : nullptr;
    if (::MessageBox(
            owner,
            "Для выполнения резервного копирования базы данных необходимо, чтобы пользователи системы "
            "(если их несколько) завершили работу.\n\nСейчас приложение будет закрыто и SQL Server "
            "выгружен из памяти.\nПродолжить ?",
            "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;

    const CString program = orn::path::ProgramFolder() + "\\Sarvolt.exe";
    // The system name goes as one argument: no text of it can reach a shell.
    CString argument = "/";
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
        return;
    }
    ::CloseHandle(process);
}

extern "C" __attribute__((visibility("default"))) int ExecDBBackup() {
    try {
        CModuleResourceManage resources(VantreelInstance());
        RunDatabaseBackup();
    } catch (const std::exception&) {
    }
    return 0;
}
