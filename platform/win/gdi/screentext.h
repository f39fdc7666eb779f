// How wide a text is where it is shown. The window model lays texts out with
// its fixed font model; a screen draws them in its own fonts, which may be
// wider. A presenter gives its measure here, so that what sizes itself to
// its texts (a grid's columns) fits them on that screen too.
#pragma once
#include <functional>

#include "platform/win/gdi/gdi.h"

namespace orn::gdi {

// The screen's width of a text (count bytes, CP1251) in the font.
using ScreenTextMeasure = std::function<LONG(const LOGFONT& font, const char* text, int count)>;
// Installed by a presenter while it shows the model; empty removes it.
void SetScreenTextMeasure(ScreenTextMeasure measure);
// The wider of the font model's width and the screen's, when one is shown.
LONG ScreenTextWidth(const LOGFONT& font, const char* text, int count);

} // namespace orn::gdi
