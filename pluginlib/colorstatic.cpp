#include "colorstatic.h"

#include "platform/win/gdi/dc.h"

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CColorStatic::CtlColor(CDC* dc, UINT) {
    if (dc) {
        dc->SetTextColor(m_color);
        dc->SetBkMode(TRANSPARENT);
    }
    return GetSysColorBrush(COLOR_BTNFACE);
}
