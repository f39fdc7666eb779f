// Push-button cells of the grids, on one pressing base: CGXBitmapBtn, a plain button face that
// document plug-ins derive from to paint their own content, and
// CGXBitmapButtonT, a button showing the bitmap its cell's value names as
// "#BMP(n)" (or the cell's text when there is no such bitmap). Also the small
// bitmap button that the edit and combo cells carry inside their cells.
#pragma once
#include <map>

#include "platform/grid/control.h"

// What both button cells share: pressed by Space or by the mouse (the press
// follows the mouse while it is held), clicked when released on the cell.
class CGXButtonCellBase : public CGXControl {
    DECLARE_DYNAMIC(CGXButtonCellBase)
public:
    using CGXControl::CGXControl;
    void InvertBorders(CDC* dc, const CRect& rect) override {}
    BOOL IsButtonControl() override { return TRUE; }
    BOOL KeyPressed(UINT message, UINT key, UINT repeat = 1, UINT flags = 0) override;
    BOOL LButtonDown(UINT flags, CPoint point, UINT hitState) override;
    BOOL LButtonUp(UINT flags, CPoint point, UINT hitState) override;
    BOOL MouseMove(UINT flags, CPoint point, UINT hitState) override;

    int m_bPressed = 0;
    int m_bTracking = 0;

protected:
    // The pressed look: the control's own cell, not printing, in an active grid.
    BOOL DrawPressed(ROWCOL row, ROWCOL col);
    void RedrawCell();
};

class CGXBitmapBtn : public CGXButtonCellBase {
    DECLARE_DYNAMIC(CGXBitmapBtn)
public:
    explicit CGXBitmapBtn(CGXGridCore* grid);
    void Draw(CDC* dc, CRect rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
              const CGXStyle* standardStyle) override;

    CString m_strText;
};

class CGXBitmapButtonT : public CGXButtonCellBase {
    DECLARE_DYNAMIC(CGXBitmapButtonT)
public:
    CGXBitmapButtonT(CGXGridCore* grid, HINSTANCE module = nullptr, COLORREF transparent = 0);
    ~CGXBitmapButtonT() override;
    void Draw(CDC* dc, CRect rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
              const CGXStyle* standardStyle) override;
    // The bitmaps loaded so far, by resource number.
    size_t CachedBitmaps() const { return m_cache.size(); }

    COLORREF m_crTransparent;
    HINSTANCE m_hModule;

private:
    // Where a bitmap of the size goes in the rectangle by the style's alignment.
    void CalcAlignment(CPoint& out, const SIZE& bitmap, const CGXStyle& style, const CRect& rect);
    HBITMAP Bitmap(long id);
    std::map<long, HBITMAP> m_cache;
};

// The small button a cell carries: its bitmap drawn with a transparent colour.
class CGXBitmapButtonChild : public CGXButton {
    DECLARE_DYNAMIC(CGXBitmapButtonChild)
public:
    CGXBitmapButtonChild(CGXControl* composite, COLORREF transparent = 0);
    ~CGXBitmapButtonChild() override;
    // The child takes the bitmap over.
    void SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const { return m_hBitmap; }
    void Draw(CDC* dc, BOOL active) override;
    COLORREF m_crTransparent;

private:
    HBITMAP m_hBitmap = nullptr;
};

// Draws a bitmap with one colour left out.
void GXDrawTransparentBitmap(CDC* dc, HBITMAP bitmap, int x, int y, int width, int height,
                             COLORREF transparent);
