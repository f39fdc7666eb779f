// Xandelor's exports: the task "OrnMsg", the mail engine's "Xandelor" for a
// message just received, the journal's "MessAkrredLetters" for the letters on
// an application. Each opens the list and answers 0.
#include "core/tevrand/moduleresource.h"
#include "platform/win/ui/driver.h"
#include "pluginlib/entrypoints.h"
#include "xandelor.h"

namespace {

// The list is a window: it lives on the user-interface thread, also when the
// mail worker asks for it.
void RunList(int mode, const char* received, long queryId, CWnd* parent) {
    orn::ui::OnUiThread([&] {
        CModuleResourceManage resources(xandelor::Instance());
        xandelor::CListMessDlg dlg(mode, received, queryId, parent);
        dlg.DoModal();
    });
}

} // namespace

ORN_PLUGIN_EXPORT int OrnMsg() {
    RunList(0, nullptr, 0, nullptr);
    return 0;
}

ORN_PLUGIN_EXPORT int Xandelor(HWND parent, const char* text) {
    RunList(0, text ? text : "", 0, parent ? CWnd::FromHandle(parent) : nullptr);
    return 0;
}

ORN_PLUGIN_EXPORT int MessAkrredLetters(long queryId, CWnd* parent) {
    RunList(1, nullptr, queryId, parent);
    return 0;
}
