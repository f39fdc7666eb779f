// The agent's icon in the notification area while the main window is
// minimised. The icon lives where the UI driver shows it: a presenter puts it
// on the desktop's panel; headless, as a service, nothing is added (there is
// no user) and the window is only hidden.
#pragma once
#include "platform/win/afx.h"

class CSystemTray : public CWnd {
public:
    CSystemTray();
    ~CSystemTray() override;
    CSystemTray(const CSystemTray&) = delete;
    CSystemTray& operator=(const CSystemTray&) = delete;

    // The tray's callback message, registered as "Hello, dolly!".
    static UINT CallbackMessage();

    int AddIcon(CWnd* parent, UINT callbackMessage, const char* tooltip, UINT icon, UINT id, BOOL hidden);
    int RemoveIcon();
    int SetDefaultMenuItem(UINT item, BOOL byPosition);
    virtual LRESULT HandleTrayMessage(WPARAM wParam, LPARAM lParam);
    // After the panel was restarted ("TaskbarCreated") or the work area changed:
    // an icon that is meant to be shown is added again.
    int ReAddIcon();

    int IsAvailable() const { return m_available; }
    int IsHidden() const { return m_hidden; }
    const CString& Tooltip() const { return m_icon.tooltip; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    UINT DefaultCommand() const;
    bool Show();

    int m_available = 1;
    int m_hidden = 0;
    int m_removed = 0;
    // The icon is meant to be on the panel: added and not removed since.
    int m_showPending = 0;
    orn::ui::TrayIcon m_icon;
    HMENU m_menu = nullptr; // menu resource m_icon.id, whose first sub-menu the icon shows
    UINT m_defaultItem = 0;
    BOOL m_defaultByPosition = TRUE;
};
