// The agent's application object: the settings for the whole run, the
// settings-changed flag, start-up and exit.
#pragma once
#include <mutex>
#include <string>

#include "settings.h"
#include "platform/win/afx.h"

class CAgentApp : public CWinApp {
public:
    CAgentApp();
    ~CAgentApp() override;

    void GetSettings(AgentSettings& out) const;
    void SetSettings(const AgentSettings& settings);
    int IsSettingsChanged() const { return m_settingsChanged; }
    void SetSettingsChanged(int changed) { m_settingsChanged = changed; }
    // The settings as read at start-up: the exit writes the file when they changed.
    AgentSettings& StartupSettings() { return m_startup; }
    // The settings chosen in the window, into "Kaldrin.ini" at once (the
    // password protected), so that neither a crash nor a hand edit loses them.
    void StoreSettings(const AgentSettings& settings);
    // "Kaldrin.ini" edited since it was read or written here: read again, and
    // marked changed so that the next session takes it. 1 when read or
    // unchanged, 0 with the reason when the file's settings cannot be used.
    int ReloadChangedSettings(CString& error);

    BOOL InitInstance() override;
    int ExitInstance() override;

    // What the agent lacks while "Kaldrin.ini" cannot be read (naming the
    // file and, on a desktop, the window that makes it); empty once it can.
    CString MissingSettings() const;

    // Start-up up to the main window: the driver, the profile, the settings.
    // 1, or 0 with the reason logged (the program then ends).
    int Prepare();

    // Headless nobody sees the window: a missing "Kaldrin.ini" or a database
    // login that does not work ends the start-up with the reason told.
    void SetUnattended(bool on) { m_unattended = on; }
    bool IsUnattended() const { return m_unattended; }
    // Nonzero when the start-up failed: the program's exit code.
    int StartFailed() const { return m_startFailed; }

private:
    mutable std::mutex m_lock;
    AgentSettings m_settings;
    AgentSettings m_startup;
    std::string m_fileStamp; // of "Kaldrin.ini" as last read or written here
    int m_settingsChanged = 0;
    bool m_unattended = false;
    int m_startFailed = 0;
};

CAgentApp& GetAgentApp();

// Headless, the agent tells what it does on its standard error too: one line
// per session (TellAgentConsole), every error line of its log and every
// warning of the modules' boxes (answers kept at the bank, orders to check).
void SetAgentConsole(bool on);
void TellAgentConsole(const char* text);
