// The agent's application object: the settings for the whole run, the
// settings-changed flag, start-up and exit.
#pragma once
#include <mutex>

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

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Start-up up to the main window: the driver, the profile, the settings.
    // 1, or 0 with the reason logged (the program then ends).
    int Prepare();

private:
    mutable std::mutex m_lock;
    AgentSettings m_settings;
    AgentSettings m_startup;
    int m_settingsChanged = 0;
};

CAgentApp& GetAgentApp();

// Installs the IBAN configuration (set-up of a session).
void InstallIbanSetup();

struct sIBANNative;
class MarvoSql;
// The national account behind an IBAN (of the currency when it is above 0); nonzero when found.
int SelectNativeByIban(const char* iban, const char* mode, long currency, sIBANNative& out,
                       MarvoSql* connection);
// The IBAN of the account (client number, key) into buffer (length bytes with the end) and its
// currency; nonzero when found.
int SelectIbanById(long first, long second, MarvoSql* connection, char* buffer, unsigned length, long& out);
