#include "msgboxpatch.h"

#include "agentlog.h"
#include "core/tevrand/importchanger.h"
#include "platform/win/afx.h"

namespace {

int AgentMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    return ReplacementMessageBox(owner, text, caption, type);
}

// Boxes are logged and answered 0, which is none of the buttons, so every
// caller takes its negative branch. On a desktop the rest (the windows, the
// tray, the choosers) goes to the screen's driver.
class AgentUiDriver : public orn::ui::Driver {
public:
    orn::ui::Driver* screen = nullptr;

    int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) override {
        return ReplacementMessageBox(owner, text, caption, type);
    }
    void Beep(UINT type) override {
        if (screen) screen->Beep(type);
    }
    bool HasUser() const override { return screen && screen->HasUser(); }
    void RunModal(orn::ui::ModalLoop& loop) override {
        if (screen)
            screen->RunModal(loop);
        else
            Driver::RunModal(loop);
    }
    CString GetClipboardText() override {
        return screen ? screen->GetClipboardText() : Driver::GetClipboardText();
    }
    void SetClipboardText(const CString& text) override {
        if (screen)
            screen->SetClipboardText(text);
        else
            Driver::SetClipboardText(text);
    }
    void SetCursor(LPCTSTR cursorId) override {
        Driver::SetCursor(cursorId);
        if (screen) screen->SetCursor(cursorId);
    }
    bool ChooseFile(const orn::ui::FileDialogRequest& request, std::vector<CString>& paths) override {
        return screen && screen->ChooseFile(request, paths);
    }
    bool ShowTrayIcon(const orn::ui::TrayIcon& icon) override {
        Driver::ShowTrayIcon(icon);
        return screen ? screen->ShowTrayIcon(icon) : true;
    }
    void RemoveTrayIcon(HWND notify, UINT id) override {
        Driver::RemoveTrayIcon(notify, id);
        if (screen) screen->RemoveTrayIcon(notify, id);
    }
};

AgentUiDriver& AgentDriver() {
    static AgentUiDriver driver;
    return driver;
}

} // namespace

int PatchImportedFunction(HMODULE module) {
    typedef int (*BoxFn)(HWND, LPCTSTR, LPCTSTR, UINT);
    BoxFn original = &::MessageBox;
    CImportFuncEntriesChanger changer;
    // Through the generic function type: the entries are compared and written, never called as such.
    using Entry = CImportFuncEntriesChanger::FuncAddr;
    changer.ReplaceEntry(module, "win.dll", reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(original)),
                         reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(&AgentMessageBox)));
    return 1;
}

void InstallAgentUiDriver() {
    orn::ui::SetDriver(&AgentDriver());
}

void SetAgentScreen(orn::ui::Driver* screen) {
    AgentDriver().screen = screen;
}

orn::ui::Driver& AgentAskingDriver() {
    orn::ui::Driver& current = orn::ui::CurrentDriver();
    if (&current == &AgentDriver() && AgentDriver().screen) return *AgentDriver().screen;
    return current;
}
