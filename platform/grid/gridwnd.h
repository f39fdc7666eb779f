// The grid as a window of the window system (CGXGridWnd) and as a view
// (CGXGridView): each feeds the grid core its paint, keys, mouse, focus and
// scrolling. A dialog's custom control of class "GXWND" becomes a grid through
// SubclassDlgItem.
#pragma once
#include "platform/grid/control.h"
#include "platform/grid/core.h"
#include "platform/win/afx.h"

// Dialog templates name the class by this text and gridwnd.cpp registers it, so a change must be
// made in both.
#define GX_GRID_CLASSNAME "GXWND"

// CWnd stays the first base, as MFC requires of a class with several bases. The window is attached
// through Create or by subclassing, and Initialize must follow before the handlers pass anything
// to the core.
class CGXGridWnd : public CWnd, public CGXGridCore {
    DECLARE_DYNCREATE(CGXGridWnd)
public:
    CGXGridWnd();
    ~CGXGridWnd() override;

    // Adds WS_CHILD to the style, so the grid is a child window in any case. The using declaration
    // below keeps the base overloads visible, which this one would otherwise hide.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;
    void Initialize() override;
    // Gives the core its way back to the CWnd side of the same object; ownership does not change.
    CWnd* GridWnd() override { return this; }
    void PreSubclassWindow() override;

    // The kit's window handlers; grids call them last from their own.
    afx_msg void OnPaint();
    // TRUE tells Windows that the background is done, which avoids flicker; whatever must be
    // covered has to be drawn in OnPaint.
    afx_msg BOOL OnEraseBkgnd(CDC* dc) { return TRUE; }
    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    DECLARE_MESSAGE_MAP()
};

// Differs from CGXGridWnd in its life cycle: OnInitialUpdate initializes it, and painting arrives
// through OnDraw instead of a WM_PAINT handler.
class CGXGridView : public CView, public CGXGridCore {
    DECLARE_DYNCREATE(CGXGridView)
public:
    CGXGridView();
    ~CGXGridView() override;
    void OnInitialUpdate() override;
    void Initialize() override;
    CWnd* GridWnd() override { return this; }
    // Has no GetParam() test as OnPaint has; OnInitialUpdate is what initializes the grid for
    // drawing.
    void OnDraw(CDC* dc) override { OnGridDraw(dc); }

    afx_msg void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT ch, UINT repeat, UINT flags);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    DECLARE_MESSAGE_MAP()
};
