// A small borderless window that shows one line of text next to an edit, as
// a tooltip does, without taking the focus: the hint of a phone number
// typed in a form that a kind of number does not fit (TelKindEdit).
#pragma once
#include "platform/win/afx.h"

class CHintWnd : public CWnd {
public:
    // Where the hint goes beside its edit.
    enum Placement { kBelow = 1, kLeft = 2, kRight = 8, kAbove = 0 };

    CHintWnd() = default;
    ~CHintWnd() override;

    // Shows " text " measured in the edit's font beside the edit, on top and
    // without activating it: on the side the flags name where that covers no
    // other field, else on the first side that covers none (orn::ui::PlaceHint). While the hint is visible,
    // or when no window has the focus, only the text is kept (it is drawn at
    // the next painting).
    void ShowHint(CWnd* edit, const char* text);
    void HideHint();
    bool IsShown() const { return GetSafeHwnd() && IsWindowVisible(); }

    int m_nFlags = kBelow;
    int m_nDistanceX = 0, m_nDistanceY = 2;
    const CString& Text() const { return m_text; }
    // The text's rectangle in screen coordinates, as computed when it was shown.
    const CRect& TextRect() const { return m_rect; }

    static const char* ClassName() { return "OrnHintWnd"; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_edit = nullptr;
    CString m_text;
    CString m_shown; // the text in the lines it is drawn in
    CRect m_rect;
};
