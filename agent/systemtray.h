// The agent's icon in the notification area while the main window is
// minimised. A notification area exists only where a presenter shows the
// windows (the UI driver has a user); headless, as a service, nothing is added
// and the window is only hidden.
#pragma once
#include "win/afx.h"

class CSystemTray {
public:
    CSystemTray();
    virtual ~CSystemTray();
    CSystemTray(const CSystemTray&) = delete;
    CSystemTray& operator=(const CSystemTray&) = delete;

    // The tray's callback message, registered as "Hello, dolly!".
    static UINT CallbackMessage();

    int AddIcon(CWnd* parent, UINT callbackMessage, const char* tooltip, UINT icon, UINT id, BOOL hidden);
    int RemoveIcon();
    int SetDefaultMenuItem(UINT item, BOOL byPosition);
    virtual LRESULT HandleTrayMessage(WPARAM wParam, LPARAM lParam);
    // After the panel was restarted ("TaskbarCreated"): the icon comes back.
    int ReAddIcon();

    int IsAvailable() const { return m_available; }
    int IsShown() const { return m_shown; }
    const CString& Tooltip() const { return m_tooltip; }

private:
    UINT DefaultCommand() const;

    int m_available = 1;
    int m_hidden = 0;
    int m_removed = 0;
    int m_shown = 0;
    UINT m_id = 0;
    UINT m_icon = 0;
    UINT m_callback = 0;
    HWND m_notify = nullptr;
    CString m_tooltip;
    UINT m_defaultItem = 0;
    BOOL m_defaultByPosition = TRUE;
};
