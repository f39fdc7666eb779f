// The secret store moved to the platform layer (platform/secret), where the
// crypto service, the agent and the plug-ins all link it; this name stays for
// the code that includes it from here.
#pragma once
#include "platform/secret/secret.h"

namespace orn::plug {
using orn::secret::CleanseSecret;
using orn::secret::IsProtectedSecret;
using orn::secret::ProtectSecret;
using orn::secret::UnprotectSecret;
} // namespace orn::plug
