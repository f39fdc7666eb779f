// CDC over the layer's DC functions, and the paint, client and window DCs.
#include <unordered_map>

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/internal.h"
#include "platform/win/handlemap.h"

using namespace orn::gdi::detail;

// Wraps device context handles in CDC objects and forwards most drawing, text, mapping and
// clipping calls to the global function of the same name on m_hDC. One map, guarded by the layer's
// recursive lock, ties handles to their objects: Attach enters an object, Detach takes it out, and
// FromHandle looks a handle up or makes a temporary wrapper for it. A few methods read or change
// the DcState behind the handle directly, under the same lock. The m_owned flag decides whether
// the destructor deletes the DC or just lets go of it. The paint, client and window DCs take their
// handle in the constructor and give it back in the destructor.
IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {
using DcMaps = orn::detail::HandleMap<HDC, CDC>;
// The map is allocated once and never destroyed, so a static CDC that is destroyed while the
// process ends can still detach itself from it.
DcMaps& TheDcMaps() {
    static auto* m = new DcMaps;
    return *m;
}
} // namespace

namespace orn::gdi::detail {
// Removes the temporary wrapper of a DC, if there is one. The wrapper is declared outside the
// locked block, so it is destroyed after the lock is released.
void DropTemporaryDc(HDC dc) {
    std::unique_ptr<CDC> temp;
    {
        std::lock_guard<std::recursive_mutex> g(Lock());
        temp = TheDcMaps().TakeTemporary(dc);
    }
    // Clears the wrapper's handle, so its destructor finds nothing left to release; the DC itself
    // is not deleted here.
    if (temp) temp->Detach();
}
} // namespace orn::gdi::detail

// A DC made by CreateCompatibleDC is deleted, while one that was merely attached stays alive for
// whoever holds it. The window DC classes have already detached in their own destructors, so
// nothing is left to do here for them.
CDC::~CDC() {
    if (m_owned)
        DeleteDC();
    else
        Detach();
}

CDC* CDC::FromHandle(HDC dc) {
    if (!dc) return nullptr;
    std::lock_guard<std::recursive_mutex> g(Lock());
    return TheDcMaps().Lookup(dc, [](HDC h) -> std::unique_ptr<CDC> {
        // A handle the layer does not know gets no wrapper, so the lookup has no new object to
        // offer for it.
        if (!FindDc(h)) return nullptr;
        auto w = std::make_unique<CDC>();
        // The handle is set directly and not through Attach, which would enter the wrapper in the
        // map as an attached object.
        w->m_hDC = w->m_hAttribDC = h;
        return w;
    });
}

// Refuses a null handle, and refuses a second handle while one is held, since the first would be
// lost. Ownership is not taken: m_owned stays as it was, and CreateCompatibleDC sets it
// afterwards.
BOOL CDC::Attach(HDC dc) {
    if (!dc || m_hDC) return FALSE;
    std::lock_guard<std::recursive_mutex> g(Lock());
    m_hDC = m_hAttribDC = dc;
    TheDcMaps().Attach(dc, this);
    return TRUE;
}

// Hands the handle to the caller together with the duty to free it, because m_owned is cleared
// too. On an object without a handle it answers null.
HDC CDC::Detach() {
    HDC dc = m_hDC;
    if (dc) {
        std::lock_guard<std::recursive_mutex> g(Lock());
        TheDcMaps().Detach(dc, this);
    }
    m_hDC = m_hAttribDC = nullptr;
    m_owned = false;
    return dc;
}

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    // Checked before the new DC is made; otherwise Attach would refuse it and the new handle would
    // leak.
    if (m_hDC) return FALSE;
    if (!Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr))) return FALSE;
    m_owned = true;
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    // Detach runs first, so the map entry is gone before the handle is freed, and the destructor
    // that follows does not delete it a second time.
    return ::DeleteDC(Detach());
}

int CDC::SaveDC() {
    return ::SaveDC(m_hDC);
}
BOOL CDC::RestoreDC(int saved) {
    return ::RestoreDC(m_hDC, saved);
}
int CDC::GetDeviceCaps(int index) const {
    return ::GetDeviceCaps(m_hDC, index);
}

// Answers the pen that was selected before, as an object found through FromHandle. A null argument
// leaves the selection alone and answers null; the brush, font, bitmap and CGdiObject overloads do
// the same.
CPen* CDC::SelectObject(CPen* pen) {
    return pen ? CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen->m_hObject))) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* brush) {
    return brush ? CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush->m_hObject))) : nullptr;
}
CFont* CDC::SelectObject(CFont* font) {
    return font ? CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font->m_hObject))) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    return bitmap ? CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap->m_hObject)))
                  : nullptr;
}
// Unlike the other overloads, this one sets the clip region and answers its kind, not the previous
// object. A null region is passed on and removes the clipping.
int CDC::SelectObject(CRgn* rgn) {
    return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(rgn->m_hObject) : nullptr);
}
CGdiObject* CDC::SelectObject(CGdiObject* obj) {
    return obj ? CGdiObject::FromHandle(::SelectObject(m_hDC, obj->m_hObject)) : nullptr;
}
HGDIOBJ CDC::SelectObject(HGDIOBJ obj) {
    return ::SelectObject(m_hDC, obj);
}
CGdiObject* CDC::SelectStockObject(int index) {
    HGDIOBJ stock = ::GetStockObject(index);
    return stock ? CGdiObject::FromHandle(::SelectObject(m_hDC, stock)) : nullptr;
}
CPen* CDC::GetCurrentPen() const {
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}
CBrush* CDC::GetCurrentBrush() const {
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const {
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}
CBitmap* CDC::GetCurrentBitmap() const {
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

COLORREF CDC::SetTextColor(COLORREF c) {
    return ::SetTextColor(m_hDC, c);
}
COLORREF CDC::GetTextColor() const {
    return ::GetTextColor(m_hDC);
}
COLORREF CDC::SetBkColor(COLORREF c) {
    return ::SetBkColor(m_hDC, c);
}
COLORREF CDC::GetBkColor() const {
    return ::GetBkColor(m_hDC);
}
int CDC::SetBkMode(int mode) {
    return ::SetBkMode(m_hDC, mode);
}
int CDC::GetBkMode() const {
    return ::GetBkMode(m_hDC);
}
UINT CDC::SetTextAlign(UINT align) {
    return ::SetTextAlign(m_hDC, align);
}
UINT CDC::GetTextAlign() const {
    return ::GetTextAlign(m_hDC);
}
int CDC::SetROP2(int mode) {
    return ::SetROP2(m_hDC, mode);
}
// Reads the mode from the DC's state under the lock; 0, which is no valid drawing mode, means the
// handle is unknown.
int CDC::GetROP2() const {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(m_hDC);
    return s ? s->attrs.rop2 : 0;
}
int CDC::SetMapMode(int mode) {
    return ::SetMapMode(m_hDC, mode);
}
int CDC::GetMapMode() const {
    return ::GetMapMode(m_hDC);
}
CPoint CDC::SetViewportOrg(int x, int y) {
    CPoint old;
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    CPoint old;
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return old;
}
CPoint CDC::GetViewportOrg() const {
    CPoint p;
    ::GetViewportOrgEx(m_hDC, &p);
    return p;
}
CPoint CDC::SetWindowOrg(int x, int y) {
    CPoint old;
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}
CPoint CDC::GetWindowOrg() const {
    CPoint p;
    ::GetWindowOrgEx(m_hDC, &p);
    return p;
}
void CDC::LPtoDP(LPPOINT points, int count) const {
    ::LPtoDP(m_hDC, points, count);
}
// Treats the rectangle as two points, left/top and right/bottom, which works because RECT lays its
// four fields out in that order.
void CDC::LPtoDP(LPRECT rect) const {
    ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2);
}
void CDC::LPtoDP(SIZE*) const {} // one logical unit is one pixel: sizes do not change
void CDC::DPtoLP(LPPOINT points, int count) const {
    ::DPtoLP(m_hDC, points, count);
}
void CDC::DPtoLP(LPRECT rect) const {
    ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2);
}
void CDC::DPtoLP(SIZE*) const {}

int CDC::IntersectClipRect(int l, int t, int r, int b) {
    return ::IntersectClipRect(m_hDC, l, t, r, b);
}
int CDC::IntersectClipRect(LPCRECT r) {
    return r ? IntersectClipRect(r->left, r->top, r->right, r->bottom) : ERROR;
}
int CDC::ExcludeClipRect(int l, int t, int r, int b) {
    return ::ExcludeClipRect(m_hDC, l, t, r, b);
}
int CDC::ExcludeClipRect(LPCRECT r) {
    return r ? ExcludeClipRect(r->left, r->top, r->right, r->bottom) : ERROR;
}
int CDC::SelectClipRgn(CRgn* rgn) {
    return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(rgn->m_hObject) : nullptr);
}
int CDC::GetClipBox(LPRECT rect) const {
    return ::GetClipBox(m_hDC, rect);
}
// Goes by the rectangle around the clip region, not its exact shape. PtInRect leaves out the right
// and bottom edges: in a box from 0 to 10, 9 is inside and 10 is not.
BOOL CDC::PtVisible(int x, int y) const {
    CRect clip;
    return GetClipBox(&clip) != ERROR && clip.PtInRect(CPoint(x, y));
}
BOOL CDC::RectVisible(LPCRECT rect) const {
    CRect clip, inter;
    // IntersectRect answers FALSE for an empty overlap, so a rectangle that merely touches the
    // clip box does not count as visible.
    return rect && GetClipBox(&clip) != ERROR && inter.IntersectRect(&clip, rect);
}

CPoint CDC::GetCurrentPosition() const {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(m_hDC);
    return s ? CPoint(s->attrs.position) : CPoint();
}
CPoint CDC::MoveTo(int x, int y) {
    CPoint old;
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}
BOOL CDC::LineTo(int x, int y) {
    return ::LineTo(m_hDC, x, y);
}
BOOL CDC::Polyline(const POINT* p, int n) {
    return ::Polyline(m_hDC, p, n);
}
BOOL CDC::Polygon(const POINT* p, int n) {
    return ::Polygon(m_hDC, p, n);
}
BOOL CDC::Rectangle(int l, int t, int r, int b) {
    return ::Rectangle(m_hDC, l, t, r, b);
}
BOOL CDC::Rectangle(LPCRECT r) {
    return r ? Rectangle(r->left, r->top, r->right, r->bottom) : FALSE;
}
BOOL CDC::Ellipse(int l, int t, int r, int b) {
    return ::Ellipse(m_hDC, l, t, r, b);
}
BOOL CDC::Ellipse(LPCRECT r) {
    return r ? Ellipse(r->left, r->top, r->right, r->bottom) : FALSE;
}
BOOL CDC::RoundRect(int l, int t, int r, int b, int w, int h) {
    return ::RoundRect(m_hDC, l, t, r, b, w, h);
}
BOOL CDC::RoundRect(LPCRECT r, POINT c) {
    return r ? RoundRect(r->left, r->top, r->right, r->bottom, c.x, c.y) : FALSE;
}
COLORREF CDC::SetPixel(int x, int y, COLORREF c) {
    return ::SetPixel(m_hDC, x, y, c);
}
COLORREF CDC::GetPixel(int x, int y) const {
    return ::GetPixel(m_hDC, x, y);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
    if (brush) ::FillRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject));
}
// Fills by drawing no text with ETO_OPAQUE, which paints the rectangle in the background colour.
// The DC keeps that colour afterwards.
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
    ::SetBkColor(m_hDC, color);
    ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, color);
}
void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
    if (brush) ::FrameRect(m_hDC, rect, static_cast<HBRUSH>(brush->m_hObject));
}
void CDC::InvertRect(LPCRECT rect) {
    ::InvertRect(m_hDC, rect);
}
void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
    if (rect)
        Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft,
                   bottomRight);
}
// Records the frame as a single operation instead of separate fills; an unknown handle draws
// nothing.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
    std::lock_guard<std::recursive_mutex> g(Lock());
    DcState* s = FindDc(m_hDC);
    if (!s) return;
    orn::gdi::Operation op;
    op.kind = orn::gdi::OpKind::Frame3d;
    // Stamped before bkColor is changed below, so the operation starts from the attributes in
    // force at the call.
    StampAttributes(*s, op);
    POINT a{x, y}, b{x + cx, y + cy};
    ::LPtoDP(m_hDC, &a, 1);
    ::LPtoDP(m_hDC, &b, 1);
    // The corners are in device units by now, and recordOffset moves them to where the operation
    // is recorded. With a mapping that changes nothing, x 10, y 5, cx 20, cy 8 and an offset of
    // (3, 4) give (13, 9, 33, 17).
    op.rect = CRect(a.x + s->recordOffset.x, a.y + s->recordOffset.y, b.x + s->recordOffset.x,
                    b.y + s->recordOffset.y);
    op.color = topLeft;
    op.color2 = bottomRight;
    // The class library draws it with solid fills, which leave the background colour set.
    s->attrs.bkColor = bottomRight;
    Record(*s, std::move(op));
}
BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) {
    return ::DrawEdge(m_hDC, rect, edge, flags);
}
void CDC::DrawFocusRect(LPCRECT rect) {
    ::DrawFocusRect(m_hDC, rect);
}
BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state) {
    return ::DrawFrameControl(m_hDC, rect, type, state);
}
BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) {
    return ::PatBlt(m_hDC, x, y, w, h, rop);
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, DWORD rop) {
    // A null source is passed on as a null handle, which suits raster operations that use no
    // source.
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, rop);
}
BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, rop);
}
BOOL CDC::TransparentBlt(int x, int y, int w, int h, CDC* src, int xs, int ys, int ws, int hs,
                         UINT transparent) {
    return ::TransparentBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, xs, ys, ws, hs, transparent);
}
BOOL CDC::DrawIcon(int x, int y, HICON icon) {
    return ::DrawIcon(m_hDC, x, y, icon);
}

BOOL CDC::DrawState(CPoint p, CSize size, HBITMAP bitmap, UINT flags, HBRUSH) {
    if (!bitmap) return FALSE;
    HDC mem = ::CreateCompatibleDC(m_hDC);
    // The former bitmap is kept so that the caller's one can be selected out again before the
    // memory DC is deleted.
    HGDIOBJ old = ::SelectObject(mem, bitmap);
    BITMAP bm;
    ::GetObject(bitmap, sizeof bm, &bm);
    // Each side that is not positive falls back to the bitmap's own: size (0, 20) with a 16 by 16
    // bitmap gives 16 by 20. The copy does not scale.
    const int w = size.cx > 0 ? size.cx : bm.bmWidth, h = size.cy > 0 ? size.cy : bm.bmHeight;
    const BOOL ok = ::BitBlt(m_hDC, p.x, p.y, w, h, mem, 0, 0, SRCCOPY);
    ::SelectObject(mem, old);
    ::DeleteDC(mem);
    return ok;
}
BOOL CDC::DrawState(CPoint p, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush) {
    return bitmap ? DrawState(p, size, static_cast<HBITMAP>(bitmap->m_hObject), flags,
                              brush ? static_cast<HBRUSH>(brush->m_hObject) : nullptr)
                  : FALSE;
}
BOOL CDC::DrawState(CPoint p, CSize size, HICON icon, UINT, HBRUSH) {
    return ::DrawIconEx(m_hDC, p.x, p.y, icon, size.cx, size.cy, 0, nullptr, 0);
}
BOOL CDC::DrawState(CPoint p, CSize size, LPCTSTR text, UINT flags, BOOL prefixText, int textLen, HBRUSH) {
    if (!text) return FALSE;
    CRect r(p, size);
    // If either side is missing, both are replaced by a very large box, so the text is not
    // confined by the size.
    if (size.cx <= 0 || size.cy <= 0) r = CRect(p, CSize(0x7FFF, 0x7FFF));
    // A disabled text is drawn in the grey text colour.
    COLORREF old = 0;
    if (flags & DSS_DISABLED) old = SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    // A length of 0 or less becomes -1, which tells DrawText to read up to the terminator.
    const int n = textLen > 0 ? textLen : -1;
    // Without prefixText, DT_NOPREFIX makes an "&" appear as itself instead of underlining the
    // next character.
    DrawText(text, n, &r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP | (prefixText ? 0 : DT_NOPREFIX));
    if (flags & DSS_DISABLED) SetTextColor(old);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR text, int count) {
    return ::TextOut(m_hDC, x, y, text, count);
}
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCTSTR text, UINT count, LPINT dx) {
    return ::ExtTextOut(m_hDC, x, y, options, rect, text, count, dx);
}
int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
    return ::DrawText(m_hDC, text, count, rect, format);
}
CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
    CSize s;
    ::GetTextExtentPoint32(m_hDC, text, count, &s);
    return s;
}
BOOL CDC::GetTextMetrics(LPTEXTMETRIC tm) const {
    return ::GetTextMetrics(m_hDC, tm);
}
int CDC::GetTextFace(CString& face) const {
    // Zeroed first, so face becomes an empty string if the call writes nothing.
    char buf[LF_FACESIZE] = {};
    const int n = ::GetTextFace(m_hDC, LF_FACESIZE, buf);
    face = buf;
    return n;
}

// ---- Window DCs ----

CPaintDC::CPaintDC(HWND hwnd) : m_hWnd(hwnd) {
    // If BeginPaint gives no DC, Attach refuses the null and m_hDC stays null, which the
    // destructor takes as a sign to skip EndPaint.
    Attach(::BeginPaint(hwnd, &m_ps));
}
CPaintDC::~CPaintDC() {
    if (m_hDC) {
        // Detached before EndPaint, so the map does not hold on to a handle that is no longer
        // valid.
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
}

CClientDC::CClientDC(HWND hwnd) : m_hWnd(hwnd) {
    Attach(::GetDC(hwnd));
}
CClientDC::~CClientDC() {
    // Detach supplies the handle and empties the object in one step, so the base destructor has
    // nothing to release. Code that detaches the handle earlier takes over the duty to release it.
    if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(HWND hwnd) : m_hWnd(hwnd) {
    Attach(::GetWindowDC(hwnd));
}
CWindowDC::~CWindowDC() {
    if (m_hDC) ::ReleaseDC(m_hWnd, Detach());
}
