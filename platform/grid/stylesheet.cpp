/*
 * Hands the font chooser the style's font, defaults filled in and size rounded to whole points,
 * and changes the style only if the chooser accepts.
 */
#include "platform/grid/stylesheet.h"

#include <cmath>

#include "platform/win/ui/driver.h"

BOOL GXStyleSheet(LPCTSTR, CGXStyle& style) {
    CGXFont font = style.GetFont();
    CString face = font.GetFaceName();
    int size = static_cast<int>(std::lround(font.GetSize()));
    bool bold = font.GetBold(), italic = font.GetItalic();
    orn::ui::BeforeUserWait();
    if (!orn::ui::CurrentDriver().ChooseFont(face, size, bold, italic)) return FALSE;
    style.SetFont(CGXFont().SetFaceName(face).SetSize(size).SetBold(bold).SetItalic(italic));
    return TRUE;
}
