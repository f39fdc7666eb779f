// The deal forms' button pictures: the regular-client add buttons and the
// sum grids' clear buttons.
#pragma once

#include "platform/win/resources/resources.h"

namespace currency {

// A client card with a green plus, on the small add buttons.
orn::res::Image AddFirmPicture(UINT id);
// A red cross, on the buttons that empty a grid row.
orn::res::Image ClearRowPicture(UINT id);

} // namespace currency
