// Recordings: the pixel model used to answer questions about them, and the
// questions themselves.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/win/gdi/internal.h"

namespace orn::gdi {

// Replays recorded drawing operations into a grid of colours and answers questions from that grid
// or from the operation list itself. Render makes a Canvas and hands it to Rasterize once per
// operation, in recorded order, so later drawing covers earlier drawing and each operation is cut
// to its own clip. CLR_INVALID marks a pixel nobody has drawn, and the mixing code treats it
// specially. HasFrame, HasFill and Shows inspect a fresh rendering, while the text and kind
// queries walk the list and Describe prints it.
const char* OpKindName(OpKind kind) {
    switch (kind) {
    case OpKind::Line:
        return "Line";
    case OpKind::Polygon:
        return "Polygon";
    case OpKind::Rectangle:
        return "Rectangle";
    case OpKind::Ellipse:
        return "Ellipse";
    case OpKind::RoundRect:
        return "RoundRect";
    case OpKind::Fill:
        return "Fill";
    case OpKind::Frame:
        return "Frame";
    case OpKind::Frame3d:
        return "Frame3d";
    case OpKind::Edge:
        return "Edge";
    case OpKind::FocusRect:
        return "FocusRect";
    case OpKind::Invert:
        return "Invert";
    case OpKind::FrameControl:
        return "FrameControl";
    case OpKind::Bitmap:
        return "Bitmap";
    case OpKind::Icon:
        return "Icon";
    case OpKind::Pixel:
        return "Pixel";
    case OpKind::Text:
        return "Text";
    }
    return "?";
}

// ---- Canvas ----

Canvas::Canvas(const RECT& bounds) : m_bounds(bounds) {
    CRect b(bounds);
    // An empty rectangle is normalised to all zeros with no pixels, so At then finds every point
    // outside and Set ignores it.
    if (b.IsRectEmpty()) {
        m_bounds = RECT{};
        return;
    }
    // The cast comes before the multiplication so that the product is formed in size_t rather than
    // int.
    m_px.assign(static_cast<size_t>(b.Width()) * b.Height(), CLR_INVALID);
}

Canvas::Canvas(const RECT& bounds, std::vector<COLORREF> pixels) : m_bounds(bounds), m_px(std::move(pixels)) {
    CRect b(bounds);
    // At, Set and Fill index the vector without a further check, so its size must equal width
    // times height. On a mismatch both bounds and pixels are dropped.
    if (b.IsRectEmpty() || m_px.size() != static_cast<size_t>(b.Width()) * b.Height()) {
        m_bounds = RECT{};
        m_px.clear();
    }
}

// Pixels lie row by row from the top left of the bounds. With bounds (10,20)-(14,23), the point
// (12,21) has index (21-20)*4 + (12-10) = 6. The right and bottom edges are outside.
COLORREF Canvas::At(int x, int y) const {
    if (!CRect(m_bounds).PtInRect(CPoint(x, y))) return CLR_INVALID;
    const int w = m_bounds.right - m_bounds.left;
    return m_px[static_cast<size_t>(y - m_bounds.top) * w + (x - m_bounds.left)];
}

void Canvas::Set(int x, int y, COLORREF c, const RECT& clip) {
    if (!CRect(m_bounds).PtInRect(CPoint(x, y)) || !CRect(clip).PtInRect(CPoint(x, y))) return;
    const int w = m_bounds.right - m_bounds.left;
    m_px[static_cast<size_t>(y - m_bounds.top) * w + (x - m_bounds.left)] = c;
}

void Canvas::Fill(const RECT& r, COLORREF c, const RECT& clip) {
    CRect area;
    // Both intersections must succeed before the loop: fill_n writes whole row spans unchecked, so
    // the area has to lie inside the bounds.
    if (!area.IntersectRect(&r, &m_bounds) || !area.IntersectRect(&area, &clip)) return;
    const int w = m_bounds.right - m_bounds.left;
    for (int y = area.top; y < area.bottom; ++y)
        std::fill_n(m_px.begin() + static_cast<ptrdiff_t>(y - m_bounds.top) * w + (area.left - m_bounds.left),
                    area.Width(), c);
}

void Canvas::Invert(const RECT& r, const RECT& clip) {
    CRect area;
    if (!area.IntersectRect(&r, &m_bounds) || !area.IntersectRect(&area, &clip)) return;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF c = At(x, y);
            // An undrawn pixel has no colour to invert and stays undrawn. The mask keeps the top
            // byte zero, so RGB(255,0,0) becomes RGB(0,255,255) and the result can't be mistaken
            // for CLR_INVALID.
            if (c != CLR_INVALID) Set(x, y, (~c) & 0xFFFFFF, clip);
        }
}

namespace detail {

namespace {

// Combines a pen colour with the pixel beneath it. Over an undrawn pixel the XOR modes act as if
// it were black, while R2_NOT leaves it undrawn. Modes not listed simply give the source colour.
COLORREF Mix(COLORREF dst, COLORREF src, int rop2) {
    switch (rop2) {
    case R2_BLACK:
        return RGB(0, 0, 0);
    case R2_WHITE:
        return RGB(255, 255, 255);
    case R2_NOT:
        return dst == CLR_INVALID ? CLR_INVALID : (~dst) & 0xFFFFFF;
    case R2_XORPEN:
        return dst == CLR_INVALID ? src : (dst ^ src) & 0xFFFFFF;
    case R2_NOTXORPEN:
        return dst == CLR_INVALID ? (~src) & 0xFFFFFF : (~(dst ^ src)) & 0xFFFFFF;
    default:
        return src;
    }
}

struct Pen {
    bool visible;
    COLORREF color;
    int width;
    int rop2;
};

// A width of 0 counts as one pixel. PS_NULL is the one style singled out, so dashed and dotted
// pens come out as solid lines.
Pen PenFor(const Operation& op) {
    const UINT style = op.pen.lopnStyle & PS_STYLE_MASK;
    return Pen{style != PS_NULL, op.pen.lopnColor, std::max<LONG>(1, op.pen.lopnWidth.x), op.rop2};
}

void Plot(Canvas& c, int x, int y, const Pen& pen, const RECT& clip) {
    if (pen.width <= 1) {
        c.Set(x, y, Mix(c.At(x, y), pen.color, pen.rop2), clip);
        return;
    }
    // Stamps a square around the point. Width 3 covers offsets -1 to 1; width 4 covers -2 to 1,
    // the extra pixel falling to the left and top.
    const int lo = -(pen.width / 2), hi = lo + pen.width;
    for (int dy = lo; dy < hi; ++dy)
        for (int dx = lo; dx < hi; ++dx)
            c.Set(x + dx, y + dy, Mix(c.At(x + dx, y + dy), pen.color, pen.rop2), clip);
}

// A line without its last point, as Windows draws it.
void Segment(Canvas& c, POINT a, POINT b, const Pen& pen, const RECT& clip) {
    int x = a.x, y = a.y;
    // Bresenham's method with dy held negative, so one error term serves all directions. From
    // (0,0) to (3,1), err starts at 2 and the points plotted are (0,0), (1,0) and (2,1).
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    // The test comes before the plot, which leaves out the end point; a segment whose ends
    // coincide draws nothing.
    while (x != b.x || y != b.y) {
        Plot(c, x, y, pen, clip);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Draws bottom and right after top and left, so with all sides on, the top-right and bottom-left
// corners take the bottomRight colour.
void Border(Canvas& c, const CRect& r, COLORREF topLeft, COLORREF bottomRight, const RECT& clip,
            UINT sides = BF_RECT) {
    if (r.IsRectEmpty()) return;
    if (sides & BF_TOP) c.Fill(CRect(r.left, r.top, r.right, r.top + 1), topLeft, clip);
    if (sides & BF_LEFT) c.Fill(CRect(r.left, r.top, r.left + 1, r.bottom), topLeft, clip);
    if (sides & BF_BOTTOM) c.Fill(CRect(r.left, r.bottom - 1, r.right, r.bottom), bottomRight, clip);
    if (sides & BF_RIGHT) c.Fill(CRect(r.right - 1, r.top, r.right, r.bottom), bottomRight, clip);
}

// Tells whether the brush paints at all; out is left untouched on false. A hatched brush counts as
// solid in its lbColor.
bool BrushColour(const Operation& op, COLORREF& out) {
    if (op.brush.lbStyle == BS_NULL) return false;
    if (op.brush.lbStyle == BS_PATTERN) return false; // pattern pixels are not modelled
    out = op.brush.lbColor;
    return true;
}

// Works from the outside in on its own copy of the rectangle, shrinking it after each ring. For
// (0,0)-(10,10) with both rings, the inner one follows (1,1)-(9,9) and BF_MIDDLE fills
// (2,2)-(8,8). The shrinking happens even for sides that are not drawn. BF_MONO takes precedence
// over BF_FLAT.
void Edge(Canvas& c, CRect r, UINT edge, UINT flags, const RECT& clip) {
    const UINT sides = flags & BF_RECT;
    if (flags & BF_MONO) {
        if (edge & BDR_OUTER) {
            Border(c, r, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME), clip, sides);
            r.DeflateRect(1, 1);
        }
        if (edge & BDR_INNER) {
            Border(c, r, GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW), clip, sides);
            r.DeflateRect(1, 1);
        }
    } else if (flags & BF_FLAT) {
        if (edge & BDR_OUTER) {
            Border(c, r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DSHADOW), clip, sides);
            r.DeflateRect(1, 1);
        }
        if (edge & BDR_INNER) {
            Border(c, r, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DFACE), clip, sides);
            r.DeflateRect(1, 1);
        }
    } else {
        if (edge & BDR_OUTER) {
            if (edge & BDR_RAISEDOUTER)
                Border(c, r, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW), clip, sides);
            else
                Border(c, r, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT), clip, sides);
            r.DeflateRect(1, 1);
        }
        if (edge & BDR_INNER) {
            if (edge & BDR_RAISEDINNER)
                Border(c, r, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW), clip, sides);
            else
                Border(c, r, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT), clip, sides);
            r.DeflateRect(1, 1);
        }
    }
    if (flags & BF_MIDDLE) c.Fill(r, GetSysColor((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE), clip);
}

// Even-odd test: counts the edges crossed to the right of the point, so an area enclosed twice is
// outside. Comparing both ends with the same strict test counts a shared vertex once and skips
// horizontal edges, which also keeps the divisor from being zero.
bool InPolygon(const std::vector<POINT>& p, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (double)(p[j].x - p[i].x) * (y - p[i].y) / (double)(p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

} // namespace

// Must be called in drawing order on the same canvas, because XOR pens, Invert and the bitmap
// raster operations read the pixels left by earlier calls.
void Rasterize(Canvas& c, const Operation& op) {
    const RECT& clip = op.clip;
    const CRect r(op.rect);
    COLORREF brush = 0;
    switch (op.kind) {
    case OpKind::Line: {
        const Pen pen = PenFor(op);
        if (!pen.visible) break;
        // Written as i + 1 < size because size() - 1 would wrap around on an empty list. Each
        // segment leaves its end to the next, so joints are drawn and the path's last point is
        // not.
        for (size_t i = 0; i + 1 < op.points.size(); ++i)
            Segment(c, op.points[i], op.points[i + 1], pen, clip);
        break;
    }
    case OpKind::Polygon: {
        if (op.points.size() < 2) break;
        CRect box(op.points[0], op.points[0]);
        // Each vertex joins as a one-pixel rectangle: UnionRect ignores empty ones, and the
        // exclusive right and bottom edges must lie past the outermost vertex.
        for (const POINT& p : op.points)
            box.UnionRect(&box, CRect(p.x, p.y, p.x + 1, p.y + 1));
        // Tests pixel centres, hence the 0.5. The inside is filled before the outline so that the
        // pen ends up on top, and rop2 affects the pen alone.
        if (BrushColour(op, brush))
            for (int y = box.top; y < box.bottom; ++y)
                for (int x = box.left; x < box.right; ++x)
                    if (InPolygon(op.points, x + 0.5, y + 0.5)) c.Set(x, y, brush, clip);
        const Pen pen = PenFor(op);
        if (pen.visible)
            for (size_t i = 0; i < op.points.size(); ++i)
                Segment(c, op.points[i], op.points[(i + 1) % op.points.size()], pen, clip);
        break;
    }
    // RoundRect shares the rectangle's path: its corner size is not read, so the corners come out
    // square.
    case OpKind::Rectangle:
    case OpKind::RoundRect:
    case OpKind::Ellipse: {
        const Pen pen = PenFor(op);
        if (op.kind == OpKind::Ellipse) {
            const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
            const double rx = r.Width() / 2.0, ry = r.Height() / 2.0;
            // Also guards the divisions by the radii below.
            if (rx <= 0 || ry <= 0) break;
            const bool fill = BrushColour(op, brush);
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) {
                    const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
                    const double d = nx * nx + ny * ny;
                    if (d > 1.0) continue;
                    // Makes the outline about one pixel thick along the smaller radius. In a 10 by
                    // 10 box the radius is 5 and inner is 0.8: pixel (4,0) has d = 0.82, at least
                    // 0.64, and gets the pen; (4,2) has d = 0.26 and gets the brush. With a radius
                    // of 1 or less, everything is outline.
                    const double inner = std::min(rx, ry) > 1 ? (1.0 - 1.0 / std::min(rx, ry)) : 0.0;
                    if (pen.visible && d >= inner * inner)
                        Plot(c, x, y, pen, clip);
                    else if (fill)
                        c.Set(x, y, brush, clip);
                }
            break;
        }
        // Without a pen the fill still stops one pixel short at the right and bottom:
        // (0,0)-(10,10) covers 0 to 8 both ways.
        if (!pen.visible) {
            if (BrushColour(op, brush)) c.Fill(CRect(r.left, r.top, r.right - 1, r.bottom - 1), brush, clip);
            break;
        }
        if (BrushColour(op, brush))
            c.Fill(CRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1), brush, clip);
        // The edges are exclusive, so the last drawn row and column are at minus one. Repeating
        // the first corner closes the outline, each side drawing the corner the previous one left
        // out.
        const POINT corners[5] = {{r.left, r.top},
                                  {r.right - 1, r.top},
                                  {r.right - 1, r.bottom - 1},
                                  {r.left, r.bottom - 1},
                                  {r.left, r.top}};
        for (int i = 0; i < 4; ++i)
            Segment(c, corners[i], corners[i + 1], pen, clip);
        break;
    }
    case OpKind::Fill:
        // The brush decides only whether to paint; the colour comes from op.color. The Frame case
        // works the same way.
        if (BrushColour(op, brush)) c.Fill(r, op.color, clip);
        break;
    case OpKind::Frame:
        if (BrushColour(op, brush)) Border(c, r, op.color, op.color, clip);
        break;
    case OpKind::Frame3d:
        Border(c, r, op.color, op.color2, clip);
        break;
    case OpKind::Edge:
        Edge(c, r, op.flags, op.flags2, clip);
        break;
    case OpKind::FrameControl:
        // Masking to the low byte leaves out state flags such as DFCS_PUSHED, so a pressed push
        // button is still recognised. Other controls are reduced to a filled sunken box.
        if (op.flags == DFC_BUTTON && (op.flags2 & 0xFF) == DFCS_BUTTONPUSH) {
            Edge(c, r, (op.flags2 & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE, clip);
        } else {
            c.Fill(r, GetSysColor((op.flags2 & DFCS_INACTIVE) ? COLOR_3DFACE : COLOR_WINDOW), clip);
            Edge(c, r, EDGE_SUNKEN, BF_RECT, clip);
        }
        break;
    case OpKind::FocusRect:
        break; // a dotted inverting line: no colour of its own
    case OpKind::Invert:
        c.Invert(r, clip);
        break;
    case OpKind::Icon: // an icon with pixels draws like a bitmap; a bare handle draws nothing
    case OpKind::Bitmap: {
        const BitmapShot& b = op.bitmap;
        // The empty check matters for the scaling below, which divides by the width and height of
        // the destination.
        if (!b.pixels || op.points.size() < 2 || r.IsRectEmpty()) break;
        // The second point is the source's size, not its opposite corner.
        const POINT src = op.points[0], srcSize = op.points[1];
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                // Nearest-pixel scaling, widened to avoid overflow in the product. Stretching 2
                // source pixels over 4 reads columns 0, 0, 1, 1.
                const int sx = src.x + static_cast<int>((long long)(x - r.left) * srcSize.x / r.Width());
                const int sy = src.y + static_cast<int>((long long)(y - r.top) * srcSize.y / r.Height());
                if (sx < 0 || sy < 0 || sx >= b.width || sy >= b.height) continue;
                const COLORREF s = (*b.pixels)[static_cast<size_t>(sy) * b.width + sx];
                // Compared with the source colour before any raster operation, so a transparent
                // pixel leaves the canvas as it was.
                if (op.transparent != CLR_INVALID && s == op.transparent) continue;
                const COLORREF d = c.At(x, y);
                COLORREF v = s;
                // CLR_INVALID has all bits set, so combining with it by OR or XOR would give no
                // real colour; an undrawn pixel takes the source instead. Raster codes not listed
                // copy the source.
                switch (op.flags) {
                case SRCAND:
                    v = d == CLR_INVALID ? s : (d & s);
                    break;
                case SRCPAINT:
                    v = d == CLR_INVALID ? s : (d | s);
                    break;
                case SRCINVERT:
                    v = d == CLR_INVALID ? s : (d ^ s);
                    break;
                case NOTSRCCOPY:
                    v = (~s) & 0xFFFFFF;
                    break;
                default:
                    break;
                }
                c.Set(x, y, v, clip);
            }
        break;
    }
    case OpKind::Pixel:
        if (!op.points.empty()) c.Set(op.points[0].x, op.points[0].y, op.color, clip);
        break;
    // Text on a transparent background changes no pixels, so it can be found through the text
    // queries but not through HasFill or Shows.
    case OpKind::Text:
        // An opaque background behind the characters; the characters are not modelled.
        if (op.bkMode == OPAQUE) c.Fill(r, op.bkColor, clip);
        break;
    }
}

} // namespace detail

// ---- Recording ----

void Recording::Append(const Recording& other) {
    // Adds copies after the existing operations, so they render on top. Bitmap pixels are shared
    // through their pointer, not duplicated.
    m_ops.insert(m_ops.end(), other.m_ops.begin(), other.m_ops.end());
}

Canvas Recording::Render() const {
    CRect bounds;
    // The clips bound everything that can be painted, so their union is enough. Without operations
    // the rectangle stays empty, and so does the canvas.
    for (const Operation& op : m_ops)
        bounds.UnionRect(&bounds, &op.clip);
    return Render(bounds);
}

Canvas Recording::Render(const RECT& bounds) const {
    Canvas c(bounds);
    // Replays the whole list on every call and caches nothing, so the cost grows with the number
    // of operations, but answers always reflect the latest ones.
    for (const Operation& op : m_ops)
        detail::Rasterize(c, op);
    return c;
}

bool Recording::HasFrame(const RECT& rect, COLORREF color) const {
    const CRect r(rect);
    if (r.IsRectEmpty()) return false;
    // Renders just the rectangle asked about. An undrawn or clipped pixel reads as CLR_INVALID and
    // so fails the comparison with a real colour.
    Canvas c = Render(r);
    for (int x = r.left; x < r.right; ++x)
        if (c.At(x, r.top) != color || c.At(x, r.bottom - 1) != color) return false;
    for (int y = r.top; y < r.bottom; ++y)
        if (c.At(r.left, y) != color || c.At(r.right - 1, y) != color) return false;
    return true;
}

bool Recording::HasFill(const RECT& rect, COLORREF color) const {
    const CRect r(rect);
    // Without this an empty rectangle would succeed, as the loops would find no pixel to object
    // to.
    if (r.IsRectEmpty()) return false;
    Canvas c = Render(r);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (c.At(x, y) != color) return false;
    return true;
}

// Judges the finished picture: red that was later covered completely by white is not shown.
bool Recording::Shows(COLORREF color) const {
    Canvas c = Render();
    const CRect b(c.Bounds());
    for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x)
            if (c.At(x, y) == color) return true;
    return false;
}

// The pointers refer into m_ops. Add, Append or Clear can invalidate them, and so does destroying
// the recording, so keep the result of Picture or RecordingOf in a variable while using them.
std::vector<const Operation*> Recording::Find(const std::function<bool(const Operation&)>& pred) const {
    std::vector<const Operation*> out;
    for (const Operation& op : m_ops)
        if (pred(op)) out.push_back(&op);
    return out;
}

std::vector<const Operation*> Recording::OfKind(OpKind kind) const {
    return Find([kind](const Operation& op) { return op.kind == kind; });
}

std::vector<const Operation*> Recording::Texts() const {
    return OfKind(OpKind::Text);
}

// Checks an operation's whole text and its laid-out lines before moving on, so an earlier
// operation with a matching line wins over a later one whose full text matches.
const Operation* Recording::FindText(const CString& text) const {
    for (const Operation& op : m_ops) {
        if (op.kind != OpKind::Text) continue;
        if (op.text == text) return &op;
        for (const CString& line : op.lines)
            if (line == text) return &op;
    }
    return nullptr;
}

// Searches the whole text alone, not the laid-out lines.
const Operation* Recording::FindTextContaining(const CString& part) const {
    for (const Operation& op : m_ops)
        if (op.kind == OpKind::Text && op.text.Find(part) >= 0) return &op;
    return nullptr;
}

CString Recording::AllText() const {
    CString all;
    bool first = true;
    for (const Operation& op : m_ops) {
        if (op.kind != OpKind::Text) continue;
        // A flag rather than a test for an empty result, because a first text may itself be empty:
        // "" and "A" give "\nA".
        if (!first) all += '\n';
        all += op.text;
        first = false;
    }
    return all;
}

namespace {
std::string Colour(COLORREF c) {
    if (c == CLR_INVALID) return "none";
    char buf[32];
    std::snprintf(buf, sizeof buf, "RGB(%u,%u,%u)", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}
std::string Rect(const RECT& r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%d,%d)-(%d,%d)", r.left, r.top, r.right, r.bottom);
    return buf;
}
} // namespace

// Writes one line per operation: kind, geometry, the attributes that matter for the kind, then the
// clip. A red fill reads "Fill (0,0)-(10,10) RGB(255,0,0) clip (0,0)-(10,10)".
std::string Recording::Describe() const {
    std::string out;
    for (const Operation& op : m_ops) {
        out += OpKindName(op.kind);
        switch (op.kind) {
        case OpKind::Line:
        case OpKind::Polygon:
            for (const POINT& p : op.points)
                out += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
            break;
        case OpKind::Pixel:
            if (!op.points.empty())
                out += " (" + std::to_string(op.points[0].x) + "," + std::to_string(op.points[0].y) + ")";
            break;
        default:
            out += " " + Rect(op.rect);
            break;
        }
        switch (op.kind) {
        case OpKind::Line:
        case OpKind::Polygon:
        case OpKind::Rectangle:
        case OpKind::Ellipse:
        case OpKind::RoundRect:
            out += " pen " + std::to_string(op.pen.lopnStyle) + "/" + std::to_string(op.pen.lopnWidth.x) +
                   " " + Colour(op.pen.lopnColor);
            if (op.kind != OpKind::Line)
                out += " brush " +
                       (op.brush.lbStyle == BS_NULL ? std::string("null") : Colour(op.brush.lbColor));
            break;
        case OpKind::Fill:
        case OpKind::Frame:
        case OpKind::Pixel:
            out += " " + Colour(op.color);
            break;
        case OpKind::Frame3d:
            out += " " + Colour(op.color) + " " + Colour(op.color2);
            break;
        case OpKind::Edge:
        case OpKind::FrameControl:
            out += " flags " + std::to_string(op.flags) + "/" + std::to_string(op.flags2);
            break;
        case OpKind::Bitmap:
            out += " bitmap " + std::to_string(op.bitmap.resourceId) + " " + std::to_string(op.bitmap.width) +
                   "x" + std::to_string(op.bitmap.height);
            // Index 0 is a valid image; -1 means the picture did not come from an image list.
            if (op.image >= 0) out += " image " + std::to_string(op.image);
            break;
        case OpKind::Icon:
            if (op.image >= 0) out += " image " + std::to_string(op.image);
            break;
        case OpKind::Text:
            // The text and the face name are converted from code page 1251 because the description
            // is UTF-8.
            out += " \"" + Cp1251ToUtf8(op.text) + "\" at (" + std::to_string(op.origin.x) + "," +
                   std::to_string(op.origin.y) + ") font " +
                   Cp1251ToUtf8(std::string_view(op.font.lfFaceName)) + " " +
                   std::to_string(op.font.lfHeight) + " w" + std::to_string(op.font.lfWeight) + " text " +
                   Colour(op.textColor) + " bk " +
                   (op.bkMode == TRANSPARENT ? "transparent" : Colour(op.bkColor));
            break;
        default:
            break;
        }
        out += " clip " + Rect(op.clip) + "\n";
    }
    return out;
}

} // namespace orn::gdi
