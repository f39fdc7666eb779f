// The message boxes of the modules the agent loads become lines of its logs:
// the entries through which a module (and the application libraries below it)
// calls the layer's MessageBox are pointed at the agent's replacement. What the
// entries cannot reach (modules loaded later, calls inside the layer) the
// agent's UI driver catches, with the same result.
#pragma once
#include "platform/win/types.h"

// A null module means the program. Answers 1.
int PatchImportedFunction(HMODULE module);
namespace orn::ui {
class Driver;
}
// Installs the agent's UI driver for the process (every box a log line, answer 0).
void InstallAgentUiDriver();
// On a desktop: the screen's driver, which then shows the agent's windows and
// tray while the boxes stay log lines. Null: headless.
void SetAgentScreen(orn::ui::Driver* screen);
// Where a question the user asked for is answered: the screen when the agent
// runs on one, else the driver installed now.
orn::ui::Driver& AgentAskingDriver();
