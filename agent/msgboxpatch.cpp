#include "msgboxpatch.h"

#include "agentlog.h"
#include "core/tevrand/importchanger.h"
#include "win/afx.h"

namespace {

int AgentMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    return ReplacementMessageBox(owner, text, caption, type);
}

// The unattended run has no user: boxes are logged and answered 0, which is
// none of the buttons, so every caller takes its negative branch.
class AgentUiDriver : public orn::ui::Driver {
public:
    int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) override {
        return ReplacementMessageBox(owner, text, caption, type);
    }
};

} // namespace

int PatchImportedFunction(HMODULE module) {
    typedef int (*BoxFn)(HWND, LPCTSTR, LPCTSTR, UINT);
    BoxFn original = &::MessageBox;
    CImportFuncEntriesChanger changer;
    changer.ReplaceEntry(module, "win.dll", reinterpret_cast<CImportFuncEntriesChanger::FuncAddr>(original),
                         reinterpret_cast<CImportFuncEntriesChanger::FuncAddr>(&AgentMessageBox));
    return 1;
}

void InstallAgentUiDriver() {
    static AgentUiDriver driver;
    orn::ui::SetDriver(&driver);
}
