// Pictures the card forms draw for their own bitmaps.
#pragma once
#include "platform/win/resources/resources.h"

namespace orn::cards {

// The hint buttons' picture: a white "i" on a blue disc, centred in a square
// of the given side (the forms lay their buttons out for 14 or 16).
orn::res::Image HintPicture(UINT id, int side);

} // namespace orn::cards
