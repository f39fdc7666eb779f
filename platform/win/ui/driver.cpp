/*
 * Routes message boxes, dialogs, beeps, help calls, tray icons and clipboard text to one
 * replaceable driver, with a built-in one that answers when none is installed. Free functions such
 * as MessageBox look up the current driver and call it through OnUiThread, which moves the call to
 * the user-interface thread when a user is present. Before a box is shown, the calling thread
 * first lets go of what it registered with HeldUntilUserWaits. Clipboard text and title are
 * process-wide, each under its own mutex.
 */
#include "platform/win/ui/driver.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

#include "platform/win/window/window.h"

namespace orn::ui {
namespace {

class UnattendedDriver : public Driver {
public:
    int MessageBox(HWND, const CString& text, const CString& caption, UINT type) override {
        int answer = DefaultButton(type);
        std::fprintf(stderr, "[message box] %s: %s -> %d\n", Cp1251ToUtf8(caption).c_str(),
                     Cp1251ToUtf8(text).c_str(), answer);
        return answer;
    }
    // Nobody is there: the dialog ends with its default button, or is cancelled.
    void RunModal(ModalLoop& loop) override {
        HWND dlg = loop.Window();
        char caption[256] = "";
        GetWindowText(dlg, caption, sizeof caption);
        std::fprintf(stderr, "[dialog] %s (%u) ends unattended\n",
                     Cp1251ToUtf8(std::string_view(caption)).c_str(), loop.TemplateId());
        // Handles what is already pending without waiting; this alone may end the dialog.
        loop.Pump(false);
        if (!loop.Ended()) {
            LRESULT def = SendMessage(dlg, WM_USER + 0 /*DM_GETDEFID*/, 0, 0);
            // A high word of 0x534B marks a reply that carries a button id in its low word:
            // 0x534B0006 presses button 6. Any other reply falls back to IDOK.
            int id = HIWORD(def) == 0x534B ? LOWORD(def) : IDOK;
            SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, 0), 0);
            loop.Pump(false);
        }
        // The dialog may refuse its default button, for instance when a field fails its check.
        // Ending it here keeps an unattended run from hanging.
        if (!loop.Ended()) loop.End(IDCANCEL);
    }
};

UnattendedDriver g_unattended;
// Null stands for the unattended driver. The pointer is not owned: an installed driver must
// outlive its use here.
std::atomic<Driver*> g_driver{nullptr};
std::mutex g_clipMx;
// Kept outside the Driver object, so the text survives a change of driver unless the driver
// overrides the clipboard methods.
CString g_clipboard;
std::mutex g_titleMx;
CString g_title = "OrnClient";

} // namespace

void Driver::RunModal(ModalLoop& loop) {
    while (!loop.Ended())
        if (!loop.Pump(true)) break;
}

CString Driver::GetClipboardText() {
    std::lock_guard lock(g_clipMx);
    return g_clipboard;
}

void Driver::SetClipboardText(const CString& text) {
    std::lock_guard lock(g_clipMx);
    g_clipboard = text;
}

bool Driver::ShowTrayIcon(const TrayIcon& icon) {
    for (auto& kept : m_trayIcons)
        if (kept.notify == icon.notify && kept.id == icon.id) {
            kept = icon;
            return true;
        }
    m_trayIcons.push_back(icon);
    return true;
}

void Driver::RemoveTrayIcon(HWND notify, UINT id) {
    std::erase_if(m_trayIcons, [&](const TrayIcon& i) { return i.notify == notify && i.id == id; });
}

void ClickTrayIcon(const TrayIcon& icon, UINT mouseMessage) {
    if (IsWindow(icon.notify)) PostMessage(icon.notify, icon.callbackMessage, icon.id, mouseMessage);
}

void AnnouncePanelRestart() {
    static const UINT taskbarCreated = RegisterWindowMessage("TaskbarCreated");
    std::vector<HWND> told;
    for (const auto& icon : CurrentDriver().TrayIcons()) {
        // A window with several icons is told once, and windows that are gone are skipped.
        if (std::find(told.begin(), told.end(), icon.notify) != told.end() || !IsWindow(icon.notify))
            continue;
        told.push_back(icon.notify);
        // Posted rather than sent, so that the handler does not run inside this loop, where adding
        // an icon could change the list being walked.
        PostMessage(icon.notify, taskbarCreated, 0, 0);
    }
}

int DefaultButton(UINT type) {
    // Rows follow the box type, columns the default button. MB_YESNO | MB_DEFBUTTON2 is 0x104: row
    // 4, column 1, IDNO. Shorter boxes repeat their last button, so a third default on MB_OKCANCEL
    // gives IDCANCEL.
    static const int buttons[][3] = {{IDOK, IDOK, IDOK},           {IDOK, IDCANCEL, IDCANCEL},
                                     {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
                                     {IDYES, IDNO, IDNO},          {IDRETRY, IDCANCEL, IDCANCEL}};
    UINT kind = type & MB_TYPEMASK;
    if (kind > 5) kind = 0;
    UINT def = (type & MB_DEFMASK) >> 8;
    if (def > 2) def = 0;
    return buttons[kind][def];
}

Driver& CurrentDriver() {
    Driver* d = g_driver.load();
    return d ? *d : g_unattended;
}

Driver* SetDriver(Driver* driver) {
    // Answers null when the unattended driver was in use; passing the answer back to SetDriver
    // restores the earlier state either way.
    return g_driver.exchange(driver);
}

void OnUiThread(const std::function<void()>& fn) {
    DWORD ui = orn::wnd::UiThreadId();
    // Without a user the driver answers on the calling thread: a worker never
    // waits for a user-interface thread that may itself be waiting for it.
    if (ui == 0 || ui == orn::wnd::CurrentThreadId() || !CurrentDriver().HasUser())
        fn();
    else
        orn::wnd::RunOnThread(ui, fn);
}

namespace {
// Head of the calling thread's chain of live objects, innermost first, linked through m_outer.
thread_local HeldUntilUserWaits* t_held = nullptr;
} // namespace

HeldUntilUserWaits::HeldUntilUserWaits(std::function<void()> letGo)
    : m_letGo(std::move(letGo)), m_outer(t_held) {
    t_held = this;
}

HeldUntilUserWaits::~HeldUntilUserWaits() {
    // Scopes end in the reverse order of their start on their thread.
    t_held = m_outer;
}

void BeforeUserWait() {
    // Runs from the innermost scope outwards. Nothing is unregistered, so the next box calls the
    // same functions again.
    for (HeldUntilUserWaits* h = t_held; h; h = h->m_outer)
        if (h->m_letGo) h->m_letGo();
}

CString AppTitle() {
    std::lock_guard lock(g_titleMx);
    return g_title;
}

void SetAppTitle(const CString& title) {
    std::lock_guard lock(g_titleMx);
    g_title = title;
}

} // namespace orn::ui

namespace {
// A box asked for by a worker thread is shown by the user-interface thread.
int ShowBox(HWND owner, const CString& text, const CString& caption, UINT type) {
    int answer = 0;
    // Must run here and not inside the lambda: the chain is thread-local, and on the
    // user-interface thread it would be a different one.
    orn::ui::BeforeUserWait();
    // Capturing by reference is sound only because OnUiThread returns after the function has run.
    orn::ui::OnUiThread([&] { answer = orn::ui::CurrentDriver().MessageBox(owner, text, caption, type); });
    return answer;
}
} // namespace

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
    return ShowBox(GetActiveWindow(), CString(text), orn::ui::AppTitle(), type);
}

int AfxMessageBox(UINT idPrompt, UINT type, UINT) {
    CString text;
    // A missing string resource still gives a readable box: id 123 shows "#123".
    if (!text.LoadString(idPrompt)) text.Format("#%u", idPrompt);
    return AfxMessageBox(text, type, idPrompt);
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type) {
    return ShowBox(owner, CString(text), CString(caption ? caption : "Error"), type);
}

BOOL MessageBeep(UINT type) {
    orn::ui::OnUiThread([&] { orn::ui::CurrentDriver().Beep(type); });
    return TRUE;
}

BOOL WinHelp(HWND, LPCTSTR helpFile, UINT command, ULONG_PTR data) {
    orn::ui::OnUiThread([&] { orn::ui::CurrentDriver().Help(CString(helpFile), command, data); });
    return TRUE;
}

HWND HtmlHelp(HWND, LPCTSTR file, UINT command, DWORD_PTR data) {
    orn::ui::OnUiThread([&] { orn::ui::CurrentDriver().Help(CString(file), command, data); });
    // Null because no help window is created.
    return nullptr;
}
