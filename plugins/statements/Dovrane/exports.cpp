// Dovrane's tasks of the host's menu: the statement journal window, the
// second one with its menu and keys for showing and printing.
#include "core/tevrand/moduleresource.h"
#include "window.h"

namespace {

CBaseChildFrame* OpenSheet(UINT menuId, bool keys) {
    try {
        CModuleResourceManage resources(dovrane::Instance());
        auto* frame = new dovrane::CVpskChildFrame(menuId);
        if (!frame->Create(nullptr, "Выписки из банка", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                           CFrameWnd::rectDefault, nullptr, nullptr))
            return nullptr; // the frame deletes itself when its window fails
        frame->InitialUpdateFrame(nullptr, TRUE);
        if (keys) frame->LoadAccelTable(dovrane::IDR_SHEET_ACCEL);
        return frame;
    } catch (...) {
        return nullptr;
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) CBaseChildFrame* Dovrane() {
    return OpenSheet(0, false);
}

extern "C" __attribute__((visibility("default"))) CBaseChildFrame* DovranePelvor() {
    return OpenSheet(dovrane::IDR_SHEET_MENU, true);
}
