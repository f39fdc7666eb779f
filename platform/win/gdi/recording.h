// What a device context drew: a list of operations, each with the pen, brush,
// font, colours and clip that were in force. A window keeps the picture of its
// last paint; tests ask it questions, and a screen presenter can replay it.
//
// Coordinates: a DC bound to a window records in the window's client
// coordinates (a window DC's negative values lie on the border); a memory DC
// records in its bitmap's coordinates. Logical-to-device mapping is applied.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/cstring.h"
#include "platform/win/gdi/gdi.h"

namespace orn::gdi {

enum class OpKind {
    Line,         // points: a pen path (MoveTo/LineTo, Polyline); the last point is not drawn
    Polygon,      // points: closed outline with the pen, inside with the brush
    Rectangle,    // rect: outline with the pen, inside with the brush
    Ellipse,      // rect: bounding box
    RoundRect,    // rect, with corner size in points[0]
    Fill,         // rect filled with color (FillRect, FillSolidRect, PatBlt, opaque text box)
    Frame,        // rect framed one pixel wide with color (FrameRect)
    Frame3d,      // rect: top and left in color, right and bottom in color2 (Draw3dRect)
    Edge,         // rect, flags = edge, flags2 = border flags (DrawEdge)
    FocusRect,    // rect (DrawFocusRect: dotted, inverting)
    Invert,       // rect (InvertRect, DSTINVERT)
    FrameControl, // rect, flags = type, flags2 = state (DrawFrameControl)
    Bitmap,       // rect: destination; bitmap, source rectangle in points[0..1], flags = raster operation
    Icon,         // rect: destination; icon
    Pixel,        // points[0] in color
    Text, // text at origin; rect: its box (DrawText, opaque or clipping rectangle); flags: format/options
};

const char* OpKindName(OpKind kind);

// A bitmap as it was when drawn: its identity and, when known, its pixels.
struct BitmapShot {
    HBITMAP handle = nullptr;
    HINSTANCE module = nullptr; // resource bitmaps: the module and id they came from
    UINT resourceId = 0;
    LONG width = 0;
    LONG height = 0;
    std::shared_ptr<const std::vector<COLORREF>> pixels; // width*height, row by row; may be null
};

struct Operation {
    OpKind kind = OpKind::Line;
    std::vector<POINT> points;
    RECT rect{};
    COLORREF color = 0;
    COLORREF color2 = 0;
    UINT flags = 0;
    UINT flags2 = 0;
    CString text;               // Text: the characters drawn (DrawText: after tab expansion and ellipsis)
    POINT origin{};             // Text: top-left of the first line, after alignment
    std::vector<CString> lines; // Text: DrawText's lines as laid out
    // What was in force.
    LOGPEN pen;
    LOGBRUSH brush;
    LOGFONT font;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    int bkMode = 0;
    UINT textAlign = 0;
    int rop2 = 0;
    RECT clip{};
    BitmapShot bitmap;
    HICON icon = nullptr;
    COLORREF transparent = CLR_INVALID; // TransparentBlt's colour
    int image = -1;                     // an image list's image: its index
};

// The final colours of a recording, pixel by pixel (text is not rasterised).
class Canvas {
public:
    Canvas() = default;
    explicit Canvas(const RECT& bounds);
    // Over existing pixels (a bitmap's), which must hold the bounds' width times height.
    Canvas(const RECT& bounds, std::vector<COLORREF> pixels);
    std::vector<COLORREF> Release() { return std::move(m_px); }
    const RECT& Bounds() const { return m_bounds; }
    // CLR_INVALID where nothing was drawn or outside the bounds.
    COLORREF At(int x, int y) const;
    void Set(int x, int y, COLORREF c, const RECT& clip);
    void Fill(const RECT& r, COLORREF c, const RECT& clip);
    void Invert(const RECT& r, const RECT& clip);

private:
    RECT m_bounds{};
    std::vector<COLORREF> m_px;
};

class Recording {
public:
    const std::vector<Operation>& Operations() const { return m_ops; }
    bool Empty() const { return m_ops.empty(); }
    size_t Size() const { return m_ops.size(); }
    void Add(Operation op) { m_ops.push_back(std::move(op)); }
    void Append(const Recording& other);
    void Clear() { m_ops.clear(); }

    // The final picture within the given bounds (by default the union of the clips in force).
    Canvas Render() const;
    Canvas Render(const RECT& bounds) const;

    // Every pixel of the rectangle's one-pixel border ended up in the colour, whatever drew it
    // (lines, rectangles, frames, fills). Honours the clip: a frame drawn outside the area the
    // DC may paint does not count.
    bool HasFrame(const RECT& rect, COLORREF color) const;
    // Every pixel inside the rectangle ended up in the colour.
    bool HasFill(const RECT& rect, COLORREF color) const;
    // Some pixel ended up in the colour.
    bool Shows(COLORREF color) const;

    // The text operations, in drawing order; the first that drew exactly this text, or null.
    std::vector<const Operation*> Texts() const;
    const Operation* FindText(const CString& text) const;
    // The first text operation whose text contains the part, or null.
    const Operation* FindTextContaining(const CString& part) const;
    // Every text drawn, joined by "\n" in drawing order.
    CString AllText() const;
    std::vector<const Operation*> Find(const std::function<bool(const Operation&)>& pred) const;
    std::vector<const Operation*> OfKind(OpKind kind) const;

    // A readable list of the operations (UTF-8), for failure messages.
    std::string Describe() const;

private:
    std::vector<Operation> m_ops;
};

// ---- The bond between device contexts and the window core ----
//
// The drawing layer learns about windows through this bridge and keeps each
// window's picture. The bridge in force from the start uses the window core's
// functions (GetClientRect, GetUpdateRect, ValidateRect, WM_ERASEBKGND and the
// observer's Painted event); tests may put their own in place. A member left
// empty does nothing (a DC then has an empty area).
struct WindowGeometry {
    RECT client{}; // client rectangle in client coordinates: (0, 0, width, height)
    RECT window{}; // window rectangle in client coordinates: the border lies at negative values
};
struct WindowBridge {
    // Fills the geometry; false when hwnd is no window.
    std::function<bool(HWND, WindowGeometry&)> geometry;
    // Called by BeginPaint once the paint DC exists: answers the update rectangle (client
    // coordinates), validates the window and, when the background is to be erased, sends
    // WM_ERASEBKGND with the DC and sets ps.fErase from its answer, as Windows does.
    std::function<void(HWND, HDC, PAINTSTRUCT& ps)> beginPaint;
    // The window's picture changed (EndPaint, or ReleaseDC of a DC that drew something).
    std::function<void(HWND)> painted;
};
// Answers the bridge that was in force.
WindowBridge SetWindowBridge(WindowBridge bridge);

// The window's picture: everything drawn on it since its last BeginPaint (the paint itself and
// any drawing through GetDC/GetWindowDC that followed, in order). Empty for an unknown window.
Recording Picture(HWND hwnd);
// Drops a destroyed window's picture.
void ForgetWindow(HWND hwnd);
// Starts an empty picture (the window core may call it when a window is invalidated whole).
void ClearPicture(HWND hwnd);

// Everything a DC has recorded so far (any DC: window, memory or screen); empty for a bad handle.
Recording RecordingOf(HDC dc);

// A DC of the layer's own, not bound to a window, that tests and owner-draw code can draw on:
// an area of the given size, clip = that area.
HDC CreateRecordingDC(const RECT& area);

// A bitmap's identity and pixels as they are now; false for a handle that is no bitmap.
bool ShotOf(HBITMAP bitmap, BitmapShot& out);

// Draws an image of an image list: a Bitmap operation (or an Icon one when icon is given) at
// (x, y) of the given size, the image's index and its pixels in shot, transparent pixels left out.
BOOL DrawImage(HDC dc, int x, int y, int width, int height, const BitmapShot& shot, int image, HICON icon,
               COLORREF transparent, UINT style);

// ---- Resource bitmaps ----
// What a module's bitmap resource holds; the resource tables fill it.
struct BitmapResource {
    LONG width = 0;
    LONG height = 0;
    WORD bitsPixel = 24;
    std::vector<COLORREF> pixels; // width*height, row by row, or empty when only the size is known
};
// Finds a bitmap resource: module null means the current resource chain. Without one
// installed, LoadBitmap reads the modules' resource tables (win/resources).
using BitmapFinder = std::function<bool(HINSTANCE module, UINT id, BitmapResource& out, HINSTANCE& found)>;
void SetBitmapFinder(BitmapFinder finder);

// ---- The fixed font model ----
// Metrics of a font described by a LOGFONT: height from lfHeight (negative: character height,
// positive: cell height, 0: 8 points), every character the average width (wider when bold).
TEXTMETRIC FontMetrics(const LOGFONT& font);
// Width of a text in the font (tabs count as eight characters when expandTabs).
LONG TextWidth(const LOGFONT& font, const char* text, int count, bool expandTabs = false);
// The description of the stock font the layer uses for dialogs ("MS Sans Serif", 8 points).
LOGFONT DefaultGuiFont();

} // namespace orn::gdi
