// The process-wide UI driver: every message box, beep and modal loop passes
// through it. Tests install a scripted driver; the unattended driver (the
// default) answers every box with its default button and logs it.
#pragma once
#include "platform/win/cstring.h"
#include "platform/win/types.h"

#include <functional>
#include <vector>

// Message box types and answers.
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONMASK 0x000000F0u
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFMASK 0x00000F00u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_TOPMOST 0x00040000u

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define MB_HELP 0x00004000u
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000u
#define MB_RIGHT 0x00080000u
#define MB_NOFOCUS 0x00008000u
#define MB_TASKMODAL_ MB_TASKMODAL
#define IDCLOSE 8
#define IDHELP 9

// Cursors the code asks for (recorded by the driver).
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_SIZENWSE MAKEINTRESOURCE(32642)
#define IDC_SIZENESW MAKEINTRESOURCE(32643)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_NO MAKEINTRESOURCE(32648)
#define IDC_HAND MAKEINTRESOURCE(32649)
#define IDC_APPSTARTING MAKEINTRESOURCE(32650)
#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCE(i) ((LPTSTR)((ULONG_PTR)((WORD)(i))))
#endif

namespace orn::ui {

// A modal dialog running: the driver pumps it until it ends.
class ModalLoop {
public:
    virtual ~ModalLoop() = default;
    virtual HWND Window() const = 0;
    // The template the dialog was made from (0 when none).
    virtual UINT TemplateId() const = 0;
    virtual bool Ended() const = 0;
    // Processes what is pending through the dialog's keyboard handling; with wait,
    // first waits for something to arrive. False once WM_QUIT was met.
    virtual bool Pump(bool wait) = 0;
    virtual void End(int result) = 0;
};

// An icon in the desktop's notification area. Its clicks come back as the shell
// sends them: the callback message posted to the notify window, the id as
// wParam and the mouse message (WM_LBUTTONDBLCLK, WM_RBUTTONUP...) as lParam.
struct TrayIcon {
    HWND notify = nullptr;
    UINT id = 0;
    UINT callbackMessage = 0;
    UINT icon = 0; // the icon's resource id
    CString tooltip;
    // The menu a right click opens (null: the right click is posted instead);
    // the chosen command goes to menuOwner as WM_COMMAND.
    HMENU menu = nullptr;
    HWND menuOwner = nullptr;
};

// A file or folder chooser's request and answer.
struct FileDialogRequest {
    bool open = true;    // open or save
    bool folder = false; // choose a folder
    CString title;
    CString initialFolder;
    CString fileName; // proposed name
    CString filter;   // "Text (*.txt)|*.txt|..."
    CString defaultExtension;
    bool multiple = false;
    int filterIndex = 1; // the filter shown first, counted from 1
    CString prompt;      // the text above a folder tree
};

class Driver {
public:
    virtual ~Driver() = default;
    // A message box: answers the button pressed (IDOK...).
    virtual int MessageBox(HWND owner, const CString& text, const CString& caption, UINT type) = 0;
    virtual void Beep(UINT type) {}
    // False for the unattended driver: code that must not wait for a person can tell.
    virtual bool HasUser() const { return false; }
    // Runs a modal dialog until it ends. The standard loop waits for input.
    virtual void RunModal(ModalLoop& loop);
    // The clipboard's text (CP1251).
    virtual CString GetClipboardText();
    virtual void SetClipboardText(const CString& text);
    // The cursor the code shows (an IDC_ value); tests can read it back.
    virtual void SetCursor(LPCTSTR cursorId) { m_cursor = cursorId; }
    LPCTSTR Cursor() const { return m_cursor; }
    // File and folder choice: false when the user cancels; paths receives the choice.
    virtual bool ChooseFile(const FileDialogRequest& request, std::vector<CString>& paths) { return false; }
    // The same, also answering the filter the user left chosen (counted from 1).
    virtual bool ChooseFileAndFilter(const FileDialogRequest& request, std::vector<CString>& paths,
                                     int& filterIndex) {
        filterIndex = request.filterIndex;
        return ChooseFile(request, paths);
    }
    // Colour and font choice: false when cancelled.
    virtual bool ChooseColor(COLORREF& colour) { return false; }
    virtual bool ChooseFont(CString& faceName, int& pointSize, bool& bold, bool& italic) { return false; }
    // A help call (WinHelp or HtmlHelp): the file, the command and its data.
    virtual void Help(const CString& file, UINT command, DWORD_PTR data) {}
    // Adds the icon to the notification area, or shows it again with what it
    // holds now (same notify window and id); false when it cannot be shown.
    // Every driver keeps the icons it was given; a screen also shows them.
    virtual bool ShowTrayIcon(const TrayIcon& icon);
    virtual void RemoveTrayIcon(HWND notify, UINT id);
    const std::vector<TrayIcon>& TrayIcons() const { return m_trayIcons; }

private:
    LPCTSTR m_cursor = IDC_ARROW;
    std::vector<TrayIcon> m_trayIcons;
};

// What a thread may hold only while nobody is waited for (a database
// connection's shared read): registered for the life of this object, it is
// let go on that thread before a message box, a modal dialog or a chooser
// waits for the user. letGo may run several times and must be cheap when
// there is nothing to let go.
class HeldUntilUserWaits {
public:
    explicit HeldUntilUserWaits(std::function<void()> letGo);
    ~HeldUntilUserWaits();
    HeldUntilUserWaits(const HeldUntilUserWaits&) = delete;
    HeldUntilUserWaits& operator=(const HeldUntilUserWaits&) = delete;

private:
    friend void BeforeUserWait();
    std::function<void()> m_letGo;
    HeldUntilUserWaits* m_outer;
};
// Lets go what the calling thread holds (see above): every box, dialog and
// chooser calls it before it waits.
void BeforeUserWait();

// A click on a tray icon as the shell reports it (mouseMessage: WM_LBUTTONDBLCLK...).
void ClickTrayIcon(const TrayIcon& icon, UINT mouseMessage);
// The panel holding the notification area came back ("TaskbarCreated"): every
// window with an icon there is told, so that its icon is added again.
void AnnouncePanelRestart();

// The default button of a box of the given type, as Windows chooses it.
int DefaultButton(UINT type);

Driver& CurrentDriver();
// Installs a driver (null restores the unattended one); answers the previous.
Driver* SetDriver(Driver* driver);

// Runs fn on the user-interface thread when called from another thread (a worker
// that reaches the driver), waiting for it; at once otherwise.
void OnUiThread(const std::function<void()>& fn);
// The caption of AfxMessageBox (the application's title).
CString AppTitle();
void SetAppTitle(const CString& title);

} // namespace orn::ui

// Help calls go to the driver (no help viewer runs here).
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_CONTENTS 0x0003
#define HELP_FINDER 0x000B
#define HH_DISPLAY_TOPIC 0x0000
#define HH_DISPLAY_TEXT_POPUP 0x000E
#define HH_HELP_CONTEXT 0x000F
#define HH_CLOSE_ALL 0x0012
BOOL WinHelp(HWND hwnd, LPCTSTR helpFile, UINT command, ULONG_PTR data);
HWND HtmlHelp(HWND caller, LPCTSTR file, UINT command, DWORD_PTR data);

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK, UINT helpId = (UINT)-1);
BOOL MessageBeep(UINT type);
