#include "systemtray.h"

#include "resource.h"

CSystemTray::CSystemTray() = default;

CSystemTray::~CSystemTray() {
    RemoveIcon();
}

UINT CSystemTray::CallbackMessage() {
    static UINT message = RegisterWindowMessage("Hello, dolly!");
    return message;
}

int CSystemTray::AddIcon(CWnd* parent, UINT callbackMessage, const char* tooltip, UINT icon, UINT id,
                         BOOL hidden) {
    if (!orn::ui::CurrentDriver().HasUser()) {
        m_available = 0;
        return 0;
    }
    m_notify = parent && parent->GetSafeHwnd() ? parent->GetSafeHwnd() : nullptr;
    m_id = id;
    m_icon = icon;
    m_callback = callbackMessage;
    m_tooltip = CString(tooltip ? tooltip : "").Left(63);
    m_hidden = hidden;
    if (hidden) return 1;
    m_shown = 1;
    m_removed = 0;
    return 1;
}

int CSystemTray::RemoveIcon() {
    if (!m_available || m_removed || !m_shown) return 1;
    m_shown = 0;
    m_hidden = 1;
    m_removed = 1;
    return 1;
}

int CSystemTray::SetDefaultMenuItem(UINT item, BOOL byPosition) {
    m_defaultItem = item;
    m_defaultByPosition = byPosition;
    return 1;
}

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
    if (wParam != m_id) return 0;
    CWnd* target = AfxGetMainWnd();
    if (!target) return 0;
    if (lParam == WM_RBUTTONUP) {
        HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(IDR_TRAYMENU));
        if (!menu) return 0;
        if (HMENU sub = GetSubMenu(menu, 0)) {
            SetMenuDefaultItem(sub, m_defaultItem, m_defaultByPosition);
            target->SetForegroundWindow();
            TrackPopupMenu(sub, TPM_LEFTBUTTON, 0, 0, 0, target->GetSafeHwnd(), nullptr);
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
    // The panel forgot every icon: one that was shown is added again.
    if (!m_available || !m_shown) return 0;
    m_removed = 0;
    return 1;
}
