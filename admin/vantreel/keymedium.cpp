// The key medium and crypto module commands: the module's own settings, the
// certificate manager of the state key system, key copying, the password
// change and the initialisation of the key medium. Every module comes from the
// program folder and is released after its call, except the certificate
// manager's while its window may be open.
#include "admintree.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "keys.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/afx.h"
#include "platform/win/file.h"
#include "platform/win/ini.h"
#include "platform/win/module.h"
#include "platform/win/path.h"
#include "platform/win/process.h"
#include "pluginlib/passport.h"
#include "vantreelres.h"

namespace {

using PFN_SetParam = void (*)(const char*);
using PFN_InitHardware = int (*)(const char*);
using PFN_ExecCopyKey = int (*)(long);
using PFN_Nolvastre = void* (*)(long, long);

void MediumError(const CString& text, const char* caption = "Ошибка") {
    ::MessageBox(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

// The format must contain exactly one %s and no other placeholder, since one argument is passed.
CString Formatted(const char* format, const char* value) {
    CString text;
    text.Format(format, value);
    return text;
}

// The password program of the crypto module "Calvadrin.dll": its Windows name,
// or the name a program of this system has.
CString PasswordProgram() {
    // The names are tried in this order and the first file found wins. An empty result means there
    // is no such program; RunPasswordChange and PasswordChangeOffered both depend on that.
    for (const char* name : {"Pantrevel.exe", "Pantrevel"}) {
        CString path = orn::path::ProgramFolder() + "\\" + name;
        if (::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES) return path;
    }
    return CString();
}

CString SystemName() {
    return CString(GetPassport()->ID).Trim();
}

} // namespace

// Hands the system name to the module's SetParam. The call comes before the release, as the
// function's code lies in the module, and the release is reached whether or not the function was
// found.
void RunCryptoSettings() {
    const CString file = CryptoModuleFile();
    HMODULE module = LoadProgramModule(file);
    if (!module) {
        MediumError(Formatted("Не могу загрузить '%s'", file));
        return;
    }
    if (auto setParam = reinterpret_cast<PFN_SetParam>(::GetProcAddress(module, "SetParam")))
        setParam(SystemName());
    else
        MediumError("Не могу найти функцию 'SetParam'");
    ::FreeLibrary(module);
}

CBaseChildFrame* OpenCertificateManager() {
    // File names are compared without regard to letter case. Any other module ends the command
    // here, before the manager's library is loaded.
    if (CryptoModuleFile().CompareNoCase("Mirvoskan.dll") != 0) {
        MediumError("Данная задача доступна только при работе с сертификатами ГосСУОК");
        return nullptr;
    }
    HMODULE library = LoadProgramModule("Nolvastre.dll");
    if (!library) {
        MediumError(Formatted("Не могу загрузить '%s'", "Nolvastre"));
        return nullptr;
    }
    auto open = reinterpret_cast<PFN_Nolvastre>(::GetProcAddress(library, "Nolvastre"));
    if (!open) {
        MediumError("Не могу найти функцию 'Nolvastre'");
        ::FreeLibrary(library);
        return nullptr;
    }
    // The library stays loaded while the window it opened may exist.
    auto* frame = static_cast<CBaseChildFrame*>(open(0, 0));
    // Without a frame nothing from the library is in use, so the load is undone at once.
    if (!frame) ::FreeLibrary(library);
    return frame;
}

// Tells a library that cannot be loaded from one without the needed function, so that the message
// names the actual cause; once loaded, the library is released in either case.
void RunCopyKeys() {
    HMODULE library = LoadProgramModule("Orrindal.dll");
    if (!library) {
        MediumError(Formatted("Не могу загрузить динамическую библиотеку %s", "Orrindal.dll"));
        return;
    }
    if (auto copy = reinterpret_cast<PFN_ExecCopyKey>(::GetProcAddress(library, "ExecCopyKey")))
        copy(1);
    else
        MediumError(Formatted("Не найдена функция ExecCopyKey в %s", "Orrindal.dll"), "Ошибка!");
    ::FreeLibrary(library);
}

// Takes one of two ways: with "Calvadrin.dll" the password is changed by a separate program, with
// any other module by the dialog for the main database user.
void RunPasswordChange() {
    CWaitCursor wait;
    CModuleResourceManage resources(VantreelInstance());
    if (CryptoModuleFile().CompareNoCase("Calvadrin.dll") != 0) {
        RunChangePasswordDialog(MarvoSql::GetMainUserName());
        return;
    }
    const CString ini = orn::path::InProgramFolder("Calvadrin.ini");
    // Missing keys or a missing ini file leave both texts empty, which then match nothing below.
    char open[256] = {}, secret[256] = {};
    GetPrivateProfileString("Calvadrin", "SaveOpenDll", "", open, sizeof open, ini);
    GetPrivateProfileString("Calvadrin", "SaveSecDll", "", secret, sizeof secret, ini);
    // One of the two settings naming this library is enough; if neither does, the command ends
    // without a message.
    if (CString(open) != "Ebrevond.dll" && CString(secret) != "Ebrevond.dll") return;
    const CString program = PasswordProgram();
    // The program is only started, not waited for, so the command returns while it may still be
    // running.
    if (!program.IsEmpty()) ::ShellExecute(nullptr, "open", program, nullptr, nullptr, SW_SHOWNORMAL);
}

void RunInitDevices() {
    // The second button is the default, so pressing Enter without reading answers No and the
    // device keeps its data.
    if (::MessageBox(nullptr,
                     "При инициализации устройства все данные с него будут удалены!\nИнициализировать?",
                     "Предупреждение", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    const CString file = CryptoModuleFile();
    HMODULE module = LoadProgramModule(file);
    if (!module) {
        MediumError(Formatted("Не могу загрузить динамическую библиотеку %s", file));
        return;
    }
    auto init = reinterpret_cast<PFN_InitHardware>(::GetProcAddress(module, "InitHardware"));
    if (!init) {
        MediumError(Formatted("Не могу найти функцию 'InitHardware' в %s!", file));
    } else {
        const CString key = KeyFileName(SystemName(), true);
        // Only 1 counts as success here; any other result is reported as a failed initialisation
        // of this key.
        if (init(key) == 1)
            ::MessageBox(nullptr, "Устройство проинициализировано!", "Операция завершена",
                         MB_OK | MB_ICONINFORMATION);
        else
            MediumError(Formatted("Ошибка инициализации ключа %s!", key));
    }
    ::FreeLibrary(module);
}

// Finds out whether the module supports device initialisation. A module that cannot be loaded or
// lacks the function simply means no, without the messages RunInitDevices would show.
bool CryptoOffersDeviceInit() {
    HMODULE module = LoadProgramModule(CryptoModuleFile());
    if (!module) return false;
    auto init = reinterpret_cast<PFN_InitHardware>(::GetProcAddress(module, "InitHardware"));
    // The pointer is tested first, so a missing function is not called. Null is passed in place of
    // a key name, and any nonzero answer means yes, unlike the exact 1 that RunInitDevices
    // expects. The answer is kept in a variable because the module is released before returning.
    const bool offered = init && init(nullptr) != 0;
    ::FreeLibrary(module);
    return offered;
}

// Looks only for the program file; which crypto module is set and what its ini file says is
// examined when RunPasswordChange runs.
bool PasswordChangeOffered() {
    return !PasswordProgram().IsEmpty();
}
