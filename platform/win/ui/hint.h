// Where a hint window goes beside the field it names, and how its text
// wraps: the one rule of every hint the program shows next to a field (a
// phone number's, an edit's). A hint lies whole within its field's window and
// the screen's work area, beside the field and over no other control where
// such a place exists, its text broken into lines when the room is narrow.
#pragma once
#include <functional>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/gdi/geometry.h"
#include "platform/win/types.h"

namespace orn::ui {

// The sides of a field a hint may take, in the order they are tried.
enum class HintSide { Below, Right, Left, Above };

// The lines of text no wider than width by measure: broken at blanks, a word
// wider than a line broken inside it. A text that fits stays one line.
std::vector<CString> HintLines(const CString& text, int width,
                               const std::function<int(const CString&)>& measure);

struct HintLayout {
    CRect window; // the hint window, screen coordinates
    CString text; // its lines joined by "\n"
    HintSide side = HintSide::Below;
};

// Where the hint of text, drawn in font, goes beside field. chrome is what the
// window adds round the text (borders, margins), gap its distance from the
// field. The sides are tried from first on (then below, right, left, above);
// the first where the hint covers no other control of the field's window is
// taken, else the one covering least: another field counts far more than a
// label, the field's own label (the static before it) not at all. At a side a
// hint of several lines may stand level with the field's top, middle or
// bottom. The text is measured as the screen draws it and broken into lines
// to the room of the side.
HintLayout PlaceHint(HWND field, const CString& text, HFONT font, SIZE chrome, int gap,
                     HintSide first = HintSide::Below);

} // namespace orn::ui
