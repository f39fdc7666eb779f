// Opening the program folder or the local mailbox folder in the file manager,
// for the host shell's task menu.
#pragma once
#include "platform/win/cstring.h"

// Function codes: 160 the program folder, 160.01 the local mailbox folder.
// Always answers 0.
extern "C" int OrnPathes(double code);

namespace orn::mirandel {
// The folder OrnPathes opens for a code; empty when it opens none (another
// mail module than the standard one, or an unknown code).
CString PathForCode(double code);
} // namespace orn::mirandel
