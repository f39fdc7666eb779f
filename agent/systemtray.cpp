/*
 * Puts an icon in the notification area through the UI driver and turns mouse messages on it into
 * commands for the main window. AddIcon fills one icon record and Show hands it to the driver;
 * WindowProc leads back to Show through ReAddIcon, so the object has a window of its own even when
 * a parent gets the mouse messages. Such a parent has to pass them on to HandleTrayMessage itself.
 * The default menu item lives in two fields, so it can be chosen before or after AddIcon.
 */
#include "systemtray.h"

#include "resource.h"

namespace {
// WM_SETTINGCHANGE's setting for a changed work area (the panel moved or came back).
constexpr WPARAM kSystrayWorkAreaSetting = 0x002F;
} // namespace

CSystemTray::CSystemTray() = default;

CSystemTray::~CSystemTray() {
    // Goes before DestroyWindow: RemoveIcon skips the driver call once the window handle is gone.
    RemoveIcon();
    if (m_menu) DestroyMenu(m_menu);
    if (GetSafeHwnd()) DestroyWindow();
}

UINT CSystemTray::CallbackMessage() {
    static UINT message = RegisterWindowMessage("Hello, dolly!");
    return message;
}

int CSystemTray::AddIcon(CWnd* parent, UINT callbackMessage, const char* tooltip, UINT icon, UINT id,
                         BOOL hidden) {
    // Nobody to see the icon (the unattended run): nothing is added.
    if (!orn::ui::CurrentDriver().HasUser()) {
        // Stays 0 from here on, which turns RemoveIcon and ReAddIcon into no-ops.
        m_available = 0;
        return 0;
    }
    if (!GetSafeHwnd() && !CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
        return 0;
    m_icon.notify = parent && parent->GetSafeHwnd() ? parent->GetSafeHwnd() : GetSafeHwnd();
    m_icon.id = id;
    m_icon.icon = icon;
    m_icon.callbackMessage = callbackMessage;
    m_icon.tooltip = CString(tooltip ? tooltip : "").Left(63);
    // The icon's id is also its menu's resource id.
    if (!m_menu) m_menu = LoadMenu(nullptr, MAKEINTRESOURCE(id));
    // The sub-menu belongs to m_menu and goes with it, so it is not destroyed separately.
    m_icon.menu = m_menu ? GetSubMenu(m_menu, 0) : nullptr;
    if (m_icon.menu) SetMenuDefaultItem(m_icon.menu, m_defaultItem, m_defaultByPosition);
    m_hidden = hidden;
    if (hidden) return 1;
    return Show() ? 1 : 0;
}

bool CSystemTray::Show() {
    CWnd* owner = AfxGetMainWnd();
    m_icon.menuOwner = owner ? owner->GetSafeHwnd() : nullptr;
    // Meant to be shown even when the panel is missing now: it is added again when the panel comes.
    m_showPending = 1;
    const bool shown = orn::ui::CurrentDriver().ShowTrayIcon(m_icon);
    // A failed show counts as removed, so RemoveIcon has nothing to take from the driver.
    m_hidden = m_removed = shown ? 0 : 1;
    return shown;
}

int CSystemTray::RemoveIcon() {
    // Cleared before the early returns, so that a returning panel cannot bring the icon back.
    m_showPending = 0;
    if (!m_available) return 1;
    if (!m_removed && GetSafeHwnd()) {
        orn::ui::CurrentDriver().RemoveTrayIcon(m_icon.notify, m_icon.id);
        m_hidden = 1;
        m_removed = 1;
    }
    return 1;
}

int CSystemTray::SetDefaultMenuItem(UINT item, BOOL byPosition) {
    if (item == m_defaultItem && byPosition == m_defaultByPosition) return 1;
    m_defaultItem = item;
    m_defaultByPosition = byPosition;
    // Without an icon menu the choice simply stays in the fields; the menu loaded below is freed
    // again and 1 means only that its first sub-menu exists.
    if (m_icon.menu) return SetMenuDefaultItem(m_icon.menu, item, byPosition) ? 1 : 0;
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_TRAYMENU));
    if (!menu) return 0;
    HMENU sub = GetSubMenu(menu, 0);
    if (sub) SetMenuDefaultItem(sub, item, byPosition);
    DestroyMenu(menu);
    return sub ? 1 : 0;
}

// Turns the default item into a command id: position 0 gives the id of the first entry, while an
// item set by command is returned as it is.
UINT CSystemTray::DefaultCommand() const {
    if (!m_defaultByPosition) return m_defaultItem;
    HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_TRAYMENU));
    if (!menu) return 0;
    UINT command = 0;
    if (HMENU sub = GetSubMenu(menu, 0)) command = GetMenuItemID(sub, static_cast<int>(m_defaultItem));
    DestroyMenu(menu);
    return command;
}

LRESULT CSystemTray::HandleTrayMessage(WPARAM wParam, LPARAM lParam) {
    if (wParam != m_icon.id) return 0;
    CWnd* target = AfxGetMainWnd();
    if (!target) return 0;
    if (lParam == WM_RBUTTONUP) {
        HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_TRAYMENU));
        if (!menu) return 0;
        if (HMENU sub = GetSubMenu(menu, 0)) {
            SetMenuDefaultItem(sub, m_defaultItem, m_defaultByPosition);
            // Without the foreground window the menu would stay open when the user clicks
            // elsewhere; the WM_NULL posted afterwards lets the next menu open properly.
            target->SetForegroundWindow();
            POINT at{};
            GetCursorPos(&at);
            TrackPopupMenu(sub, TPM_LEFTBUTTON, at.x, at.y, 0, target->GetSafeHwnd(), nullptr);
            target->PostMessage(WM_NULL);
        }
        DestroyMenu(menu);
    } else if (lParam == WM_LBUTTONDBLCLK) {
        target->SetForegroundWindow();
        target->SendMessage(WM_COMMAND, DefaultCommand(), 0);
    }
    return 1;
}

int CSystemTray::ReAddIcon() {
    // The panel forgot every icon: one meant to be shown is added again.
    if (!m_available || !m_showPending) return 0;
    return Show() ? 1 : 0;
}

LRESULT CSystemTray::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    static const UINT taskbarCreated = RegisterWindowMessage("TaskbarCreated");
    // The second test keeps an unset callback number, 0, from matching WM_NULL.
    if (message == m_icon.callbackMessage && m_icon.callbackMessage) return HandleTrayMessage(wParam, lParam);
    if (message == taskbarCreated) {
        ReAddIcon();
        return 0;
    }
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SETTINGCHANGE && wParam == kSystrayWorkAreaSetting) ReAddIcon();
    return result;
}
