// Module-wide state and the entry points of the mail module.
#include "mailmodule.h"

#include "core/ostrevan/globaldata.h"
#include "maildialog.h"
#include "querywnd.h"
#include "resource.h"
#include "outside/tollivane/tollivane.h"
#include "platform/win/collections.h"
#include "platform/win/module.h"

namespace brennox {

ModuleState& State() {
    static ModuleState state;
    return state;
}

TollivaneV2& Transport() {
    static TollivaneV2 transport;
    return transport;
}

void EndAutoRun() {
    ModuleState& s = State();
    if (s.savedMode) GetGlobalData()->ModeReport = s.savedModeReport;
    s = ModuleState();
}

} // namespace brennox

long IsAutoMode() {
    return brennox::State().autoMode;
}

void ShowAutoModeMessage(const char* text, const char* caption) {
    if (IsAutoMode()) ::MessageBox(nullptr, text, caption, MB_OK | MB_ICONINFORMATION);
}

namespace {

void StartAuto(long send, long receive, CDWordArray* ids, long* arrived) {
    brennox::ModuleState& s = brennox::State();
    s.autoMode = 1;
    s.sendFlag = send;
    s.receiveFlag = receive;
    s.answered = ids;
    s.arrived = arrived;
}

CMailDialog* MakeModeless(CWnd* parent) {
    try {
        auto dialog = std::make_unique<CMailDialog>(parent);
        dialog->m_bReportToParent = true;
        dialog->m_bAutoRun = true;
        dialog->m_hReportTo = parent ? parent->m_hWnd : nullptr;
        if (!dialog->Create(IDD_MAILDIALOG, parent)) throw std::runtime_error("no window");
        return dialog.release();
    } catch (...) {
        ::MessageBox(nullptr, "Ошибка при создании окна CMailDialog", "Ошибка", MB_OK | MB_ICONERROR);
        brennox::EndAutoRun();
        return nullptr;
    }
}

} // namespace

extern "C" {

int Brennox() {
    try {
        bool update = false;
        {
            CMailDialog dialog(nullptr);
            dialog.DoModal();
            update = dialog.m_wndQuery.m_bUpdateReceived != 0;
        }
        if (update) {
            HMODULE upgrade = LoadLibrary("Aldervane.dll");
            if (!upgrade) {
                ::MessageBox(nullptr, "Не могу загрузить динамическую библиотеку Aldervane.dll", "Ошибка",
                             MB_OK | MB_ICONERROR);
                return 0;
            }
            typedef int (*PFN_UPGRADE)(int, int);
            auto install = reinterpret_cast<PFN_UPGRADE>(GetProcAddress(upgrade, "OrnCheckAndInstUpgrade"));
            if (install)
                install(0, 0);
            else
                ::MessageBox(nullptr, "Не найдена функция OrnCheckAndInstUpgrade", "Ошибка",
                             MB_OK | MB_ICONERROR);
            FreeLibrary(upgrade);
        }
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в Brennox", "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 0;
}

int BrennoxParams() {
    try {
        CMailDialog dialog(nullptr);
        dialog.OnMailParams();
    } catch (...) {
        ::MessageBox(nullptr, "Неизвестное исключение в BrennoxParams", "Ошибка", MB_OK | MB_ICONERROR);
    }
    return 0;
}

void OrnMailAdv(long send, long receive, CDWordArray* ids, long, long) {
    try {
        StartAuto(send, receive, ids, nullptr);
        CMailDialog dialog(nullptr);
        dialog.m_bAutoRun = true;
        dialog.DoModal();
    } catch (...) {
        brennox::EndAutoRun();
    }
}

CMailDialog* KaldrinFunc(long send, long receive, CDWordArray* ids, CWnd* parent) {
    StartAuto(send, receive, ids, nullptr);
    return MakeModeless(parent);
}

CMailDialog* KaldrinFunc2(long send, long receive, CDWordArray* ids, CWnd* parent, long* arrived) {
    StartAuto(send, receive, ids, arrived);
    return MakeModeless(parent);
}

} // extern "C"
