// CPoint, CSize and CRect: the class library's helpers over POINT, SIZE and RECT.
// Header-only: every room of the layer and every module uses them.
#pragma once
#include <algorithm>

#include "platform/win/types.h"

// Thin value classes over the Windows POINT, SIZE and RECT structures, adding arithmetic and
// rectangle logic without data members of their own, so they pass straight to functions that take
// the plain structures. Adding or subtracting a point or size moves a rectangle, while adding or
// subtracting a rectangle pointer changes each side by its own amount. Set operations answer false
// and store the null rectangle when nothing is left. The classes mention each other in their
// signatures, so some operators are only declared inside a class and defined once the type they
// return is complete. Nothing checks for integer overflow.
class CSize;
class CRect;

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int x_, int y_) {
        x = x_;
        y = y_;
    }
    // Not explicit, like the SIZE conversion below, so plain structures can be given wherever a
    // CPoint is expected.
    CPoint(POINT p) : POINT(p) {}
    CPoint(SIZE s) {
        x = s.cx;
        y = s.cy;
    }
    // The point packed in a message parameter: x in the low word, y in the high word, both signed.
    explicit CPoint(LPARAM packed) {
        // The cast to SHORT restores the sign that LOWORD drops. For packed 0xFFFE0005 the low
        // word gives x = 5, and the high word 0xFFFE gives y = -2 rather than 65534. Negative
        // coordinates occur, for example, on a monitor left of the primary one.
        x = static_cast<SHORT>(LOWORD(packed));
        y = static_cast<SHORT>(HIWORD(packed));
    }

    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    void Offset(POINT p) { Offset(p.x, p.y); }
    void Offset(SIZE s) { Offset(s.cx, s.cy); }
    void SetPoint(int x_, int y_) {
        x = x_;
        y = y_;
    }
    // Points at this object itself, so a function that fills in a POINT writes directly into the
    // CPoint.
    operator LPPOINT() { return this; }

    bool operator==(POINT p) const { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const { return !(*this == p); }
    void operator+=(SIZE s) { Offset(s); }
    void operator-=(SIZE s) { Offset(-s.cx, -s.cy); }
    void operator+=(POINT p) { Offset(p); }
    void operator-=(POINT p) { Offset(-p.x, -p.y); }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two points is a size, not a point. CSize is still incomplete here, so the
    // body has to come after that class.
    inline CSize operator-(POINT p) const;
    CPoint operator-() const { return CPoint(-x, -y); }
    inline CRect operator+(const RECT& r) const;
    inline CRect operator-(const RECT& r) const;
};

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int cx_, int cy_) {
        cx = cx_;
        cy = cy_;
    }
    CSize(SIZE s) : SIZE(s) {}
    // Reads a point as its distance from the origin: x becomes the width and y the height.
    CSize(POINT p) {
        cx = p.x;
        cy = p.y;
    }
    void SetSize(int cx_, int cy_) {
        cx = cx_;
        cy = cy_;
    }
    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
    void operator+=(SIZE s) {
        cx += s.cx;
        cy += s.cy;
    }
    void operator-=(SIZE s) {
        cx -= s.cx;
        cy -= s.cy;
    }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    CPoint operator+(POINT p) const { return CPoint(cx + p.x, cy + p.y); }
    CPoint operator-(POINT p) const { return CPoint(cx - p.x, cy - p.y); }
    inline CRect operator+(const RECT& r) const;
    inline CRect operator-(const RECT& r) const;
};

inline CSize CPoint::operator-(POINT p) const {
    return CSize(x - p.x, y - p.y);
}

// Rectangles follow Windows: right and bottom lie outside the rectangle.
class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) { SetRect(l, t, r, b); }
    CRect(const RECT& r) : RECT(r) {}
    // Null is accepted and copies nothing, leaving the members as the default constructor would.
    CRect(LPCRECT r) {
        if (r) *static_cast<RECT*>(this) = *r;
    }
    // Right and bottom are the corner plus the size, so Width() and Height() give the size back:
    // point (10, 20) with size (30, 5) becomes (10, 20, 40, 25).
    CRect(POINT p, SIZE s) { SetRect(p.x, p.y, p.x + s.cx, p.y + s.cy); }
    CRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }

    // Negative when the sides are swapped; NormalizeRect puts them in order first where that can
    // happen.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // A view into the rectangle, not a copy: writing through it changes left and top. It relies on
    // left and top lying next to each other in RECT, in the order of x and y in POINT, and on
    // CPoint having no members of its own. A data member or virtual function added to CPoint would
    // break this and BottomRight.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the fraction towards zero: sides 0 and 5 give 2, and sides -5 and 0
    // give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Swapped sides count as empty as well as zero width or height. Empty is wider than null: (5,
    // 5, 5, 9) is empty, but IsRectNull answers false for it.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The left and top edges belong to the rectangle, the right and bottom ones do not, so two
    // rectangles sharing an edge never both claim a point. An empty rectangle contains no point.
    bool PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool EqualRect(LPCRECT r) const {
        return r && left == r->left && top == r->top && right == r->right && bottom == r->bottom;
    }

    void SetRect(int l, int t, int r, int b) {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRect(POINT topLeft, POINT bottomRight) {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // Null leaves the rectangle unchanged.
    void CopyRect(LPCRECT r) {
        if (r) *static_cast<RECT*>(this) = *r;
    }

    // Each side moves by the full amount, so the width grows by 2 * x and the height by 2 * y.
    void InflateRect(int x, int y) {
        left -= x;
        top -= y;
        right += x;
        bottom += y;
    }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    // The members of r are amounts for the four sides, not coordinates: (10, 10, 20, 20) inflated
    // by (1, 2, 3, 4) becomes (9, 8, 23, 24). The pointer must not be null.
    void InflateRect(LPCRECT r) {
        left -= r->left;
        top -= r->top;
        right += r->right;
        bottom += r->bottom;
    }
    void InflateRect(int l, int t, int r, int b) {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    // Nothing stops the sides from crossing: a width of 4 deflated by 3 becomes -2, which
    // IsRectEmpty then reports as empty.
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(LPCRECT r) {
        left += r->left;
        top += r->top;
        right -= r->right;
        bottom -= r->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }

    void OffsetRect(int dx, int dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    void MoveToX(int x) {
        // Right must be moved first, because the shift is measured from the old left. With left 10
        // and right 30, MoveToX(15) adds 5 to right, giving 15 and 35; the width stays 20.
        right += x - left;
        left = x;
    }
    void MoveToY(int y) {
        bottom += y - top;
        top = y;
    }
    void MoveToXY(int x, int y) {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }

    // Puts swapped sides in order, as when a rectangle is dragged out from right to left: (30, 0,
    // 10, 20) becomes (10, 0, 30, 20).
    void NormalizeRect() {
        if (left > right) std::swap(left, right);
        if (top > bottom) std::swap(top, bottom);
    }

    // As IntersectRect of Windows: an empty result is the null rectangle and answers false.
    bool IntersectRect(LPCRECT a, LPCRECT b) {
        // Built in a local first, so a or b may be this very rectangle, as operator&= relies on.
        // (0, 0, 10, 10) and (5, 5, 20, 20) give (5, 5, 10, 10). Rectangles that merely touch,
        // such as 0 to 10 and 10 to 20 across, give left 10 and right 10, which is empty.
        CRect r(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                std::min(a->bottom, b->bottom));
        if (r.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        *this = r;
        return true;
    }
    // Empty rectangles take no part in a union.
    bool UnionRect(LPCRECT a, LPCRECT b) {
        const bool ea = CRect(a).IsRectEmpty(), eb = CRect(b).IsRectEmpty();
        if (ea && eb) {
            SetRectEmpty();
            return false;
        }
        // Without this case an empty (50, 50, 50, 60) would still stretch the result out to its
        // coordinates.
        if (ea) {
            *this = *b;
            return true;
        }
        if (eb) {
            *this = *a;
            return true;
        }
        // The result is the bounding box and includes gaps: (0, 0, 10, 10) and (20, 5, 30, 15)
        // give (0, 0, 30, 15). The four values are computed before SetRect stores them, so a may
        // be this rectangle.
        SetRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom));
        return true;
    }
    // The smallest rectangle holding what is left of a after b is taken away (a itself unless b
    // covers a whole side of it).
    bool SubtractRect(LPCRECT a, LPCRECT b) {
        // Works on a copy of a and writes the result at the end, so this rectangle may also be a
        // or b.
        CRect r(a), inter;
        if (inter.IntersectRect(a, b)) {
            // The overlap spans the full height, so a left or right strip can be cut off: (0, 0,
            // 10, 10) less (0, 0, 4, 10) leaves (4, 0, 10, 10). A strip from 3 to 6 touches
            // neither side and changes nothing, since the remainder would be two pieces. Full
            // cover moves left to 10, which makes the result empty.
            if (inter.top <= r.top && inter.bottom >= r.bottom) {
                if (inter.left <= r.left)
                    r.left = std::min(inter.right, r.right);
                else if (inter.right >= r.right)
                    r.right = std::max(inter.left, r.left);
            } else if (inter.left <= r.left && inter.right >= r.right) {
                if (inter.top <= r.top)
                    r.top = std::min(inter.bottom, r.bottom);
                else if (inter.bottom >= r.bottom)
                    r.bottom = std::max(inter.top, r.top);
            }
        }
        *this = r;
        if (IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        return true;
    }

    // Assigns through the RECT base; a plain assignment of r to *this would call this operator
    // again without end.
    CRect& operator=(const RECT& r) {
        *static_cast<RECT*>(this) = r;
        return *this;
    }
    bool operator==(const RECT& r) const { return EqualRect(&r); }
    bool operator!=(const RECT& r) const { return !EqualRect(&r); }
    void operator+=(POINT p) { OffsetRect(p); }
    void operator+=(SIZE s) { OffsetRect(s); }
    void operator+=(LPCRECT r) { InflateRect(r); }
    void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
    void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
    void operator-=(LPCRECT r) { DeflateRect(r); }
    void operator&=(const RECT& r) { IntersectRect(this, &r); }
    void operator|=(const RECT& r) { UnionRect(this, &r); }
    CRect operator+(POINT p) const {
        CRect r(*this);
        r.OffsetRect(p);
        return r;
    }
    CRect operator-(POINT p) const {
        CRect r(*this);
        r.OffsetRect(-p.x, -p.y);
        return r;
    }
    CRect operator+(SIZE s) const {
        CRect r(*this);
        r.OffsetRect(s);
        return r;
    }
    CRect operator-(SIZE s) const {
        CRect r(*this);
        r.OffsetRect(-s.cx, -s.cy);
        return r;
    }
    CRect operator+(LPCRECT d) const {
        CRect r(*this);
        r.InflateRect(d);
        return r;
    }
    CRect operator-(LPCRECT d) const {
        CRect r(*this);
        r.DeflateRect(d);
        return r;
    }
    CRect operator&(const RECT& o) const {
        CRect r;
        r.IntersectRect(this, &o);
        return r;
    }
    CRect operator|(const RECT& o) const {
        CRect r;
        r.UnionRect(this, &o);
        return r;
    }
};

inline CRect CPoint::operator+(const RECT& r) const {
    return CRect(r) + *this;
}
// The rectangle moved back by the point, despite the order of the operands: CPoint(3, 4) - (10,
// 10, 20, 20) gives (7, 6, 17, 16).
inline CRect CPoint::operator-(const RECT& r) const {
    return CRect(r) - *this;
}
inline CRect CSize::operator+(const RECT& r) const {
    return CRect(r) + *this;
}
inline CRect CSize::operator-(const RECT& r) const {
    return CRect(r) - *this;
}

// The plain rectangle functions (SetRect, IntersectRect...) belong to the window core.
