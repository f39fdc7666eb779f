#include "gridbtn.h"

#include <cstdio>

#include "platform/win/resources/resources.h"

IMPLEMENT_DYNAMIC(CGXButtonCellBase, CGXControl)
IMPLEMENT_DYNAMIC(CGXBitmapBtn, CGXButtonCellBase)
IMPLEMENT_DYNAMIC(CGXBitmapButtonT, CGXButtonCellBase)
IMPLEMENT_DYNAMIC(CGXBitmapButtonChild, CGXButton)

void GXDrawTransparentBitmap(CDC* dc, HBITMAP bitmap, int x, int y, int width, int height,
                             COLORREF transparent) {
    if (!bitmap || width <= 0 || height <= 0) return;
    BITMAP info{};
    ::GetObject(bitmap, sizeof info, &info);
    CDC mem;
    mem.CreateCompatibleDC(dc);
    HGDIOBJ old = mem.SelectObject(static_cast<HGDIOBJ>(bitmap));
    dc->TransparentBlt(x, y, width, height, &mem, 0, 0, std::min<int>(width, info.bmWidth),
                       std::min<int>(height, info.bmHeight), transparent);
    mem.SelectObject(old);
}

namespace {

// Selects the style's font into the DC for the life of the object.
class CellFont {
public:
    CellFont(CDC* dc, const CGXStyle& style, int zoom) : m_dc(dc) {
        LOGFONT lf = style.GetFont().GetLogFont(zoom);
        m_font.CreateFontIndirect(&lf);
        m_old = dc->SelectObject(&m_font);
    }
    ~CellFont() { m_dc->SelectObject(m_old); }

private:
    CDC* m_dc;
    CFont m_font;
    CFont* m_old;
};

void DrawFace(CDC* dc, const CRect& rect, BOOL pressed) {
    CRect r = rect;
    dc->DrawEdge(&r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

} // namespace

// ---------------------------------------------------------------- CGXButtonCellBase

BOOL CGXButtonCellBase::DrawPressed(ROWCOL row, ROWCOL col) {
    return IsInit(row, col) && !Grid()->IsPrinting() && Grid()->IsGridActive() && m_bPressed;
}

void CGXButtonCellBase::RedrawCell() {
    if (IsInit()) Grid()->RedrawRowCol(m_nRow, m_nCol, m_nRow, m_nCol);
}

BOOL CGXButtonCellBase::KeyPressed(UINT message, UINT key, UINT, UINT) {
    if (key == VK_SPACE && message == WM_KEYDOWN) {
        m_bPressed = 1;
        RedrawCell();
    } else if (key == VK_SPACE && message == WM_KEYUP && m_bPressed) {
        OnClickedButton(nullptr);
        m_bPressed = 0;
        RedrawCell();
    }
    return TRUE;
}

BOOL CGXButtonCellBase::LButtonDown(UINT, CPoint, UINT) {
    m_bPressed = m_bTracking = 1;
    RedrawCell();
    return TRUE;
}

BOOL CGXButtonCellBase::MouseMove(UINT, CPoint point, UINT) {
    if (!m_bTracking) return TRUE;
    int inside = Grid()->CalcRectFromRowCol(m_nRow, m_nCol).PtInRect(point) ? 1 : 0;
    if (inside != m_bPressed) {
        m_bPressed = inside;
        RedrawCell();
    }
    return TRUE;
}

BOOL CGXButtonCellBase::LButtonUp(UINT, CPoint point, UINT) {
    if (m_bPressed && Grid()->CalcRectFromRowCol(m_nRow, m_nCol).PtInRect(point)) OnClickedButton(nullptr);
    m_bPressed = m_bTracking = 0;
    RedrawCell();
    return TRUE;
}

// ---------------------------------------------------------------- CGXBitmapBtn

CGXBitmapBtn::CGXBitmapBtn(CGXGridCore* grid) : CGXButtonCellBase(grid) {}

void CGXBitmapBtn::Draw(CDC* dc, CRect rect, ROWCOL row, ROWCOL col, const CGXStyle& style, const CGXStyle*) {
    CellFont font(dc, style, Grid()->GetZoom());
    DrawBackground(dc, rect, style);
    DrawFrame(dc, rect, style);
    DrawFace(dc, rect, DrawPressed(row, col));
}

// ---------------------------------------------------------------- CGXBitmapButtonT

CGXBitmapButtonT::CGXBitmapButtonT(CGXGridCore* grid, HINSTANCE module, COLORREF transparent)
    : CGXButtonCellBase(grid), m_crTransparent(transparent ? transparent : RGB(255, 255, 255)),
      m_hModule(module) {}

CGXBitmapButtonT::~CGXBitmapButtonT() {
    for (auto& [id, bitmap] : m_cache)
        ::DeleteObject(bitmap);
}

HBITMAP CGXBitmapButtonT::Bitmap(long id) {
    auto it = m_cache.find(id);
    if (it != m_cache.end()) return it->second;
    if (id <= 0 || id > 0xFFFF) return nullptr;
    LPCTSTR name = MAKEINTRESOURCE(id);
    HBITMAP bitmap = nullptr;
    if (m_hModule)
        bitmap = ::LoadBitmap(m_hModule, name);
    else if (HINSTANCE holder = AfxFindResourceHandle(name, RT_BITMAP))
        bitmap = ::LoadBitmap(holder, name);
    if (!bitmap && !m_hModule) bitmap = ::LoadBitmap(AfxGetResourceHandle(), name);
    // A failed load leaves no entry, so that the next paint tries again.
    if (bitmap) m_cache[id] = bitmap;
    return bitmap;
}

void CGXBitmapButtonT::CalcAlignment(CPoint& out, const SIZE& size, const CGXStyle& style, const CRect& r) {
    switch (style.GetHorizontalAlignment()) {
    case DT_RIGHT:
        out.x = r.right - size.cx - 2;
        break;
    case DT_CENTER:
        out.x = r.left + (r.right - size.cx - r.left) / 2;
        break;
    default:
        out.x = r.left + 2;
        break;
    }
    switch (style.GetVerticalAlignment()) {
    case DT_VCENTER:
        out.y = r.top + (r.bottom - size.cy - r.top) / 2;
        break;
    case DT_BOTTOM:
        out.y = r.bottom - size.cy - 2;
        break;
    default:
        out.y = r.top + 2;
        break;
    }
}

void CGXBitmapButtonT::Draw(CDC* dc, CRect rect, ROWCOL row, ROWCOL col, const CGXStyle& style,
                            const CGXStyle* standard) {
    CellFont font(dc, style, Grid()->GetZoom());
    BOOL pressed = DrawPressed(row, col);
    DrawBackground(dc, rect, style);
    CString text;
    GetControlText(text, row, col, style.GetValueRef(), style);
    if (text.IsEmpty()) {
        CGXControl::Draw(dc, rect, row, col, style, standard);
        return;
    }
    if (rect.Width() <= 1 || rect.Height() <= 1) return;
    long id = static_cast<long>(CGXBitmapButton::ParseBitmapRef(text));
    if (HBITMAP bitmap = id ? Bitmap(id) : nullptr) {
        BITMAP info{};
        ::GetObject(bitmap, sizeof info, &info);
        CPoint at;
        CalcAlignment(at, CSize(info.bmWidth, info.bmHeight), style, rect);
        GXDrawTransparentBitmap(dc, bitmap, at.x, at.y, info.bmWidth, info.bmHeight, m_crTransparent);
    } else {
        COLORREF fg = style.GetTextColor(), bg = style.GetInterior().GetColor();
        if (Grid()->GetParam()->GetProperties()->GetBlackWhite()) {
            fg = RGB(0, 0, 0);
            bg = RGB(255, 255, 255);
        }
        dc->SetTextColor(fg);
        dc->SetBkColor(bg);
        dc->SetBkMode(TRANSPARENT);
        CRect inner = GetCellRect(row, col, &rect, &style);
        inner.DeflateRect(2, 1);
        UINT format = style.GetHorizontalAlignment() | DT_NOPREFIX;
        format |= style.GetWrapText() ? DT_WORDBREAK : (DT_SINGLELINE | style.GetVerticalAlignment());
        dc->DrawText(text, &inner, format);
    }
    DrawFrame(dc, rect, style);
    DrawFace(dc, rect, pressed);
}

// ---------------------------------------------------------------- the child button

CGXBitmapButtonChild::CGXBitmapButtonChild(CGXControl* composite, COLORREF transparent)
    : CGXButton(composite), m_crTransparent(transparent ? transparent : RGB(255, 255, 255)) {}

CGXBitmapButtonChild::~CGXBitmapButtonChild() {
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
}

void CGXBitmapButtonChild::SetBitmap(HBITMAP bitmap) {
    if (m_hBitmap && m_hBitmap != bitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = bitmap;
}

void CGXBitmapButtonChild::Draw(CDC* dc, BOOL) {
    if (m_rect.IsRectEmpty() || !m_hBitmap) return;
    GXDrawTransparentBitmap(dc, m_hBitmap, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(),
                            m_crTransparent);
}
