// CGdiObject and its family, with the handle maps behind FromHandle.
#include <cstring>
#include <unordered_map>

#include "platform/win/gdi/dc.h"
#include "platform/win/gdi/internal.h"
#include "platform/win/handlemap.h"

using namespace orn::gdi::detail;

// Wraps drawing handles in C++ objects that own them. The creation methods make a handle with the
// global function and pass it to Attach, which stores it and registers the wrapper in a shared
// handle map; a null handle makes them answer FALSE. FromHandle goes the other way, looking a
// handle up in the map and supplying a temporary wrapper where one has to be made. Destroying a
// wrapper deletes the handle it still holds, so a handle that must live longer has to be taken out
// with Detach first. The map is reached only under the drawing layer's lock.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {

using Maps = orn::detail::HandleMap<HGDIOBJ, CGdiObject>;
// Created on first use and never destroyed, so wrappers with static lifetime can still detach
// themselves while the program exits.
Maps& TheMaps() {
    static auto* m = new Maps;
    return *m;
}

// Picks the class by the handle's real type. The FromHandle functions of the derived classes cast
// the result with static_cast and no check, so a new case here must produce the class that its
// FromHandle casts to. Other types get the plain base class.
std::unique_ptr<CGdiObject> WrapperFor(DWORD type) {
    switch (type) {
    case OBJ_PEN:
        return std::make_unique<CPen>();
    case OBJ_BRUSH:
        return std::make_unique<CBrush>();
    case OBJ_FONT:
        return std::make_unique<CFont>();
    case OBJ_BITMAP:
        return std::make_unique<CBitmap>();
    case OBJ_REGION:
        return std::make_unique<CRgn>();
    default:
        return std::make_unique<CGdiObject>();
    }
}

} // namespace

namespace orn::gdi::detail {
void DropTemporaryObject(HGDIOBJ handle) {
    // Declared outside the locked block so that the wrapper is destroyed only after the lock is
    // released. It stays null when the handle had no temporary wrapper.
    std::unique_ptr<CGdiObject> temp;
    {
        std::lock_guard<std::recursive_mutex> g(Lock());
        temp = TheMaps().TakeTemporary(handle);
    }
    if (temp) temp->m_hObject = nullptr; // the handle is already gone; the wrapper must not delete again
}
} // namespace orn::gdi::detail

CGdiObject::~CGdiObject() {
    DeleteObject();
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) {
    if (!handle) return nullptr;
    std::lock_guard<std::recursive_mutex> g(Lock());
    // The lambda builds a wrapper for a handle that needs one; a handle missing from the object
    // table yields null. It sets m_hObject directly instead of calling Attach, because Attach
    // would register the wrapper as a lasting owner. Callers must not delete the pointer they get:
    // a temporary wrapper belongs to the map and goes when DropTemporaryObject is called for its
    // handle.
    return TheMaps().Lookup(handle, [](HGDIOBJ h) -> std::unique_ptr<CGdiObject> {
        Object* o = FindObject(h);
        if (!o) return nullptr;
        auto w = WrapperFor(o->type);
        w->m_hObject = h;
        return w;
    });
}

BOOL CGdiObject::Attach(HGDIOBJ handle) {
    // A wrapper holds one handle at a time, so it must be emptied with Detach or DeleteObject
    // before it can take another. Refusing null here is what lets the creation methods pass on
    // their result unchecked.
    if (!handle || m_hObject) return FALSE;
    std::lock_guard<std::recursive_mutex> g(Lock());
    m_hObject = handle;
    TheMaps().Attach(handle, this);
    return TRUE;
}

// Gives up the handle without deleting it; the caller becomes responsible for it. An empty wrapper
// returns null and leaves the map alone.
HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    if (h) {
        std::lock_guard<std::recursive_mutex> g(Lock());
        TheMaps().Detach(h, this);
    }
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    // Detach runs first, so the map entry and m_hObject are cleared before the handle is deleted,
    // and a second call finds nothing and answers FALSE.
    return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int count, LPVOID buffer) const {
    return ::GetObject(m_hObject, count, buffer);
}
UINT CGdiObject::GetObjectType() const {
    return ::GetObjectType(m_hObject);
}
BOOL CGdiObject::CreateStockObject(int index) {
    return Attach(::GetStockObject(index));
}

// ---- CPen ----

CPen::CPen(int style, int width, COLORREF color) {
    // A constructor cannot return the BOOL, so a failure shows only in the wrapper holding no
    // handle.
    CreatePen(style, width, color);
}
CPen* CPen::FromHandle(HPEN h) {
    return static_cast<CPen*>(CGdiObject::FromHandle(h));
}
BOOL CPen::CreatePen(int style, int width, COLORREF color) {
    return Attach(::CreatePen(style, width, color));
}
BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* brush, int, const DWORD*) {
    if (!brush) return FALSE;
    // Only the colour is taken from the brush; its style and hatch have no effect on the pen.
    return Attach(::CreatePen(style, width, brush->lbColor));
}
BOOL CPen::CreatePenIndirect(LPLOGPEN pen) {
    return Attach(::CreatePenIndirect(pen));
}
int CPen::GetLogPen(LOGPEN* pen) const {
    return ::GetObject(m_hObject, sizeof(LOGPEN), pen);
}

// ---- CBrush ----

CBrush::CBrush(COLORREF color) {
    CreateSolidBrush(color);
}
CBrush::CBrush(int hatch, COLORREF color) {
    CreateHatchBrush(hatch, color);
}
CBrush::CBrush(CBitmap* bitmap) {
    CreatePatternBrush(bitmap);
}
CBrush* CBrush::FromHandle(HBRUSH h) {
    return static_cast<CBrush*>(CGdiObject::FromHandle(h));
}
BOOL CBrush::CreateSolidBrush(COLORREF color) {
    return Attach(::CreateSolidBrush(color));
}
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) {
    return Attach(::CreateHatchBrush(hatch, color));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush) {
    return Attach(::CreateBrushIndirect(brush));
}
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
    // The null check comes first because the bitmap's handle is read to make the call.
    return bitmap ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject))) : FALSE;
}
BOOL CBrush::CreateSysColorBrush(int index) {
    return Attach(::GetSysColorBrush(index));
}
int CBrush::GetLogBrush(LOGBRUSH* brush) const {
    return ::GetObject(m_hObject, sizeof(LOGBRUSH), brush);
}

// ---- CFont ----

CFont* CFont::FromHandle(HFONT h) {
    return static_cast<CFont*>(CGdiObject::FromHandle(h));
}
BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
    return Attach(::CreateFontIndirect(font));
}
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCTSTR face) {
    return Attach(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                               charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face));
}
BOOL CFont::CreatePointFont(int pointSize, LPCTSTR face, CDC* dc) {
    LOGFONT lf;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The height field carries tenths of a point for now, so 100 means 10 points;
    // CreatePointFontIndirect turns it into pixels.
    lf.lfHeight = pointSize;
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}
BOOL CFont::CreatePointFontIndirect(const LOGFONT* font, CDC* dc) {
    if (!font) return FALSE;
    // Changes a copy, so the caller's structure keeps its height in tenths of a point.
    LOGFONT lf = *font;
    // Tenths of a point to pixels, rounded, as a character height.
    const int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : ORN_LOGPIXELS;
    const long tenths = lf.lfHeight;
    // An inch has 72 points, hence 720 tenths, and adding 360 rounds to the nearest pixel. At 96
    // dpi, 100 tenths give (9600 + 360) / 720 = 13, stored as -13. A negative lfHeight asks for
    // the character height rather than the cell height, and labs makes the sign of the input
    // irrelevant.
    lf.lfHeight = -static_cast<LONG>((std::labs(tenths) * dpi + 360) / 720);
    return CreateFontIndirect(&lf);
}
int CFont::GetLogFont(LOGFONT* font) const {
    return ::GetObject(m_hObject, sizeof(LOGFONT), font);
}

// ---- CBitmap ----

CBitmap* CBitmap::FromHandle(HBITMAP h) {
    return static_cast<CBitmap*>(CGdiObject::FromHandle(h));
}
BOOL CBitmap::LoadBitmap(UINT id) {
    // MAKEINTRESOURCE carries the number in the name argument, so numbered and named bitmaps go
    // through the same global function.
    return Attach(::LoadBitmap(nullptr, MAKEINTRESOURCE(id)));
}
BOOL CBitmap::LoadBitmap(LPCTSTR name) {
    return Attach(::LoadBitmap(nullptr, name));
}
BOOL CBitmap::LoadOEMBitmap(UINT id) {
    // The system's own small pictures: a 16 by 16 bitmap standing for each.
    HBITMAP b = ::CreateBitmap(16, 16, 1, 24, nullptr);
    if (!b) return FALSE;
    // Held while the table entry is changed, since FindObject returns a bare pointer into shared
    // data. Attach takes the same lock again below, which works only because the mutex is
    // recursive.
    std::lock_guard<std::recursive_mutex> g(Lock());
    if (Object* o = FindObject(b)) o->bitmap.resourceId = id;
    return Attach(b);
}
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
    // A null dc is allowed and passed on as a null handle.
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}
int CBitmap::GetBitmap(BITMAP* bitmap) const {
    return ::GetObject(m_hObject, sizeof(BITMAP), bitmap);
}
CSize CBitmap::GetBitmapDimension() const {
    return CSize(0, 0);
}

// ---- CRgn ----

CRgn* CRgn::FromHandle(HRGN h) {
    return static_cast<CRgn*>(CGdiObject::FromHandle(h));
}
BOOL CRgn::CreateRectRgn(int l, int t, int r, int b) {
    return Attach(::CreateRectRgn(l, t, r, b));
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) {
    return Attach(::CreateRectRgnIndirect(rect));
}
void CRgn::SetRectRgn(int l, int t, int r, int b) {
    ::SetRectRgn(static_cast<HRGN>(m_hObject), l, t, r, b);
}
// A null rectangle leaves the region as it was.
void CRgn::SetRectRgn(LPCRECT rect) {
    if (rect) SetRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}
// This region receives the result, so it must already hold a handle. A null operand is passed on
// as a null handle, which CopyRgn uses, as RGN_COPY needs only the first source.
int CRgn::CombineRgn(CRgn* a, CRgn* b, int mode) {
    return ::CombineRgn(static_cast<HRGN>(m_hObject), a ? static_cast<HRGN>(a->m_hObject) : nullptr,
                        b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
}
int CRgn::CopyRgn(CRgn* src) {
    return CombineRgn(src, nullptr, RGN_COPY);
}
BOOL CRgn::PtInRegion(int x, int y) const {
    return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}
int CRgn::GetRgnBox(LPRECT rect) const {
    return ::GetRgnBox(static_cast<HRGN>(m_hObject), rect);
}

// The DC is not consulted: the bitmap has one plane of 32 bits per pixel whatever the device, and
// starts without supplied pixels. Negative sizes are refused here, while zero is passed on to
// CreateBitmap.
HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    if (width < 0 || height < 0) return nullptr;
    return ::CreateBitmap(width, height, 1, 32, nullptr);
}
