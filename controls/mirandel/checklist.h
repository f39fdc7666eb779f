// A list box with check boxes that shows, next to the item under the mouse,
// a tip with the whole item when the item is wider than the list; and the
// owner-drawn version with its own fixed font that the forms use.
#pragma once
#include <memory>

#include "platform/win/afx.h"

class CTipCheckListBox;

// The tip window: paints the item it shows as the list would.
class CItemTipWnd : public CWnd {
public:
    CItemTipWnd() = default;
    ~CItemTipWnd() override;
    // Shows the item over the rectangle (screen coordinates) on top, without
    // taking the focus; a new item is repainted.
    void ShowItem(CTipCheckListBox* owner, int item, const CRect& screenRect);
    void HideTip();
    int Item() const { return m_nItem; }
    bool IsShown() const { return GetSafeHwnd() && IsWindowVisible(); }

    static const char* ClassName() { return "OrnItemTipWnd"; }

protected:
    afx_msg void OnPaint();

    CTipCheckListBox* m_pOwner = nullptr;
    int m_nItem = -1;
    DECLARE_MESSAGE_MAP()
};

class CTipCheckListBox : public CCheckListBox {
public:
    CTipCheckListBox();
    ~CTipCheckListBox() override;
    // The item's rectangle, widened to hold its whole text for a list that is
    // not owner-drawn; -1 when the list has no such item.
    virtual int GetIdealItemRect(int index, LPRECT rect);
    BOOL PreTranslateMessage(MSG* msg) override;
    CItemTipWnd& GetTip() { return m_tip; }
    // Paints item index of the list on the tip's device context.
    virtual void PaintTip(CDC& dc, const CRect& client, int index);

protected:
    // Shows the tip for an item, or hides it when the item fits (or is -1).
    void ShowTipFor(int index);
    void HideTip();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnDestroy();
    afx_msg BOOL OnSelChange();

    int m_nTipItem = -1;
    int m_nLastX = -1;
    int m_nLastY = -1;
    int m_bCaptured = 0;
    CItemTipWnd m_tip;
    DECLARE_MESSAGE_MAP()
};

class CODCheckListBox : public CTipCheckListBox {
public:
    CODCheckListBox();
    ~CODCheckListBox() override;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;
    // Every item is the text height plus twice the margin high.
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
    int GetIdealItemRect(int index, LPRECT rect) override;

protected:
    void PreSubclassWindow() override;
    int m_nMargin = 4;
    int m_nTextHeight = 12;
    CFont m_font;
};
