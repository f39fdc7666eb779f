// Brovanic's resources: the recall form.
#pragma once
#include "platform/win/types.h"

#define IDD_RECALL 129

namespace brovanic {
HINSTANCE ResourceModule();
} // namespace brovanic
