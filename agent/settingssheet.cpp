#include "settingssheet.h"

#include "settings.h"

int RunAgentSettingsSheet(CWnd*, const AgentSettings&, AgentSettings&) {
    return 0;
}
