// CColorStatic: a static control that paints its text in a colour of its own
// (red by default) on a transparent background, the button-face brush behind
// it; the questionnaires' tables and the transfer forms' warnings use it.
#pragma once
#include "platform/win/afx.h"
#include "platform/win/mfc/ctrls.h"

class CColorStatic : public CStatic {
public:
    CColorStatic() = default;
    ~CColorStatic() override = default;

    void SetTextColor(COLORREF color) { m_color = color; }
    COLORREF GetTextColor() const { return m_color; }

protected:
    afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
    DECLARE_MESSAGE_MAP()

private:
    COLORREF m_color = RGB(255, 0, 0);
};
