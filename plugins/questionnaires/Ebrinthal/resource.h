// Ebrinthal's resources: the main dialog, its title and attachment pages.
// The tables (tables/), the company and entrepreneur pages (pages/) keep
// their identifiers in headers of their own folders.
#pragma once
#include "platform/win/types.h"

namespace ebrinthal {
HINSTANCE ResourceModule();
} // namespace ebrinthal
