// Menus and accelerator tables: the API over handles of our own, CMenu over it.
// A pop-up menu has no screen to open on: TrackPopupMenu asks the popup
// chooser (installed by the UI driver; tests script it) which item the user picks.
#pragma once
#include <functional>

#include "platform/win/cstring.h"
#include "platform/win/object.h"
#include "platform/win/window/messages.h"

// Menu item flags.
#define MF_INSERT 0x00000000u
#define MF_CHANGE 0x00000080u
#define MF_APPEND 0x00000100u
#define MF_DELETE 0x00000200u
#define MF_REMOVE 0x00001000u
#define MF_BYCOMMAND 0x00000000u
#define MF_BYPOSITION 0x00000400u
#define MF_SEPARATOR 0x00000800u
#define MF_ENABLED 0x00000000u
#define MF_GRAYED 0x00000001u
#define MF_DISABLED 0x00000002u
#define MF_UNCHECKED 0x00000000u
#define MF_CHECKED 0x00000008u
#define MF_USECHECKBITMAPS 0x00000200u
#define MF_STRING 0x00000000u
#define MF_BITMAP 0x00000004u
#define MF_OWNERDRAW 0x00000100u
#define MF_POPUP 0x00000010u
#define MF_MENUBARBREAK 0x00000020u
#define MF_MENUBREAK 0x00000040u
#define MF_UNHILITE 0x00000000u
#define MF_HILITE 0x00000080u
#define MF_DEFAULT 0x00001000u
#define MF_SYSMENU 0x00002000u
#define MF_HELP 0x00004000u
#define MF_RIGHTJUSTIFY 0x00004000u
#define MF_MOUSESELECT 0x00008000u

// TrackPopupMenu flags.
#define TPM_LEFTBUTTON 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_LEFTALIGN 0x0000u
#define TPM_CENTERALIGN 0x0004u
#define TPM_RIGHTALIGN 0x0008u
#define TPM_TOPALIGN 0x0000u
#define TPM_VCENTERALIGN 0x0010u
#define TPM_BOTTOMALIGN 0x0020u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u

// Accelerators.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
struct ACCEL {
    BYTE fVirt = 0;
    WORD key = 0;
    WORD cmd = 0;
};
typedef ACCEL* LPACCEL;

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// A menu template through the resource chain (null module) or of the module.
HMENU LoadMenu(HINSTANCE module, LPCTSTR name);
BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCTSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text);
// RemoveMenu keeps a removed pop-up alive (the caller owns it); DeleteMenu destroys it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Answer the item's previous state (MF_GRAYED/MF_DISABLED, MF_CHECKED), or -1 when there is none.
UINT EnableMenuItem(HMENU menu, UINT idOrPos, UINT enable);
DWORD CheckMenuItem(HMENU menu, UINT idOrPos, UINT check);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
int GetMenuItemCount(HMENU menu);
// The command id at a position; -1 (as UINT) for a pop-up or no item.
UINT GetMenuItemID(HMENU menu, int position);
// Flags of the item; for a pop-up the item count is in the high byte. -1 when there is none.
UINT GetMenuState(HMENU menu, UINT idOrPos, UINT flags);
// Copies at most maxCount-1 characters; with a null buffer answers the length.
int GetMenuString(HMENU menu, UINT idOrPos, LPTSTR buffer, int maxCount, UINT flags);
HMENU GetSubMenu(HMENU menu, int position);
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition);
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT flags);
// A window's menu bar changed in place (items added, removed or renamed): the
// screen draws it again.
BOOL DrawMenuBar(HWND hwnd);
// Sends WM_INITMENUPOPUP to the owner, lets the popup chooser pick, and then either answers
// the command (TPM_RETURNCMD) or posts it to the owner as WM_COMMAND. A disabled item, a
// separator or a pop-up is never chosen.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count);
HACCEL LoadAccelerators(HINSTANCE module, LPCTSTR name);
// On a key-down (or a character for non-virtual entries) that matches an entry with the
// modifiers held now, sends WM_COMMAND (code 1) to the window and answers TRUE. (The class
// library's command handling checks the command's update handler before it runs it.)
int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg);

namespace orn::menu {
// Answers the command chosen in a pop-up menu (0 when the user dismisses it).
using PopupChooser = std::function<UINT(HMENU menu, HWND owner, POINT screen, UINT flags)>;
// Installs the chooser; answers the previous one. Without one every pop-up is dismissed.
PopupChooser SetPopupChooser(PopupChooser chooser);
// The command of the enabled item whose text (without '&' and the accelerator after a tab)
// is the given one, searched through the pop-ups; 0 when there is none.
UINT CommandByText(HMENU menu, const CString& text);
// The item's text as shown (without '&' and the accelerator part).
CString DisplayText(const CString& text);
} // namespace orn::menu

class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    // Destroys the menu it holds, as the class library does.
    ~CMenu() override;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    bool operator==(const CMenu& o) const { return m_hMenu == o.m_hMenu; }
    bool operator!=(const CMenu& o) const { return m_hMenu != o.m_hMenu; }

    // The object attached to the handle, or a temporary one kept until the menu is destroyed.
    static CMenu* FromHandle(HMENU menu);
    BOOL Attach(HMENU menu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT id);
    BOOL LoadMenu(LPCTSTR name);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr);
    BOOL RemoveMenu(UINT position, UINT flags);
    BOOL DeleteMenu(UINT position, UINT flags);
    UINT EnableMenuItem(UINT idOrPos, UINT enable);
    UINT CheckMenuItem(UINT idOrPos, UINT check);
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT check, UINT flags);
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    UINT GetMenuState(UINT idOrPos, UINT flags) const;
    int GetMenuString(UINT idOrPos, LPTSTR buffer, int maxCount, UINT flags) const;
    int GetMenuString(UINT idOrPos, CString& text, UINT flags) const;
    CMenu* GetSubMenu(int position) const;
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
    UINT GetDefaultItem(UINT flags, BOOL byPosition = FALSE);

    BOOL TrackPopupMenu(UINT flags, int x, int y, HWND owner, LPCRECT rect = nullptr);
    template <class W> BOOL TrackPopupMenu(UINT flags, int x, int y, W* owner, LPCRECT rect = nullptr) {
        return TrackPopupMenu(flags, x, y, owner ? owner->GetSafeHwnd() : static_cast<HWND>(nullptr), rect);
    }
};
