// Castrelle, the statement viewers and print forms: the module's own handle.
#pragma once
#include "platform/win/types.h"

// The module of Castrelle's resources (the resource module of its entry points).
HINSTANCE CastrelleInstance();
