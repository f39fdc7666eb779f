/*
 * Plays the recorded drawing operations back through a QPainter, in the order they were recorded,
 * so that later ones cover earlier ones. Replay does the dispatch: it isolates the painter's state
 * around each operation and hands the compound shapes to helpers. Those build on one another:
 * control faces are made of edges, and edges of one-pixel frames. The conversions of colour, font
 * and bitmap lie outside the unnamed namespace, since other code may call them too.
 */
#include "replay.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "presenter.h"

namespace orn::qt {

namespace {

// RECT excludes its right and bottom edges while QRect takes a size, so left 10 and right 30
// become a width of 20.
QRect ToRect(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

QPen ToPen(const LOGPEN& p) {
    if (p.lopnStyle == PS_NULL) return QPen(Qt::NoPen);
    QPen pen(ToColor(p.lopnColor));
    pen.setWidth(std::max<LONG>(1, p.lopnWidth.x));
    // A cosmetic pen keeps its width in device pixels even when the painter is scaled. A recorded
    // width of 0 has already become 1.
    pen.setCosmetic(true);
    if (p.lopnStyle == PS_DASH) pen.setStyle(Qt::DashLine);
    if (p.lopnStyle == PS_DOT) pen.setStyle(Qt::DotLine);
    return pen;
}

QBrush ToBrush(const LOGBRUSH& b) {
    if (b.lbStyle == BS_NULL) return QBrush(Qt::NoBrush);
    return QBrush(ToColor(b.lbColor));
}

// Windows strokes a rectangle inside its right and bottom edges.
QRect Outline(const RECT& r) {
    // Qt's one-pixel outline covers one pixel more than the QRect's size. A RECT from 0 to 10
    // therefore becomes a size of 9, and its stroke lands on pixels 0 to 9.
    return QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1);
}

void Frame3d(QPainter& p, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    p.fillRect(QRect(r.left, r.top, r.right - r.left, 1), ToColor(topLeft));
    p.fillRect(QRect(r.left, r.top, 1, r.bottom - r.top), ToColor(topLeft));
    // The bottom and right strips go last, so the top right and bottom left corner pixels take the
    // bottomRight colour.
    p.fillRect(QRect(r.left, r.bottom - 1, r.right - r.left, 1), ToColor(bottomRight));
    p.fillRect(QRect(r.right - 1, r.top, 1, r.bottom - r.top), ToColor(bottomRight));
}

// Draws up to two nested rings. r is a copy, so shrinking it after a ring moves the next ring, and
// the middle fill, one pixel inwards without touching the caller's rectangle.
void Edge(QPainter& p, RECT r, UINT edge, UINT flags) {
    const COLORREF light = RGB(255, 255, 255), face = RGB(227, 227, 227), shadow = RGB(160, 160, 160),
                   dark = RGB(105, 105, 105);
    const bool raisedOuter = edge & BDR_RAISEDOUTER, sunkenOuter = edge & BDR_SUNKENOUTER;
    const bool raisedInner = edge & BDR_RAISEDINNER, sunkenInner = edge & BDR_SUNKENINNER;
    if (raisedOuter || sunkenOuter) {
        Frame3d(p, r, raisedOuter ? face : shadow, raisedOuter ? dark : light);
        InflateRect(&r, -1, -1);
    }
    if (raisedInner || sunkenInner) {
        Frame3d(p, r, raisedInner ? light : dark, raisedInner ? shadow : face);
        InflateRect(&r, -1, -1);
    }
    if (flags & BF_MIDDLE) p.fillRect(ToRect(r), ToColor(face));
}

void FrameControl(QPainter& p, const RECT& r, UINT type, UINT state) {
    QRect box = ToRect(r);
    // The low five bits name the kind of button; the checked and pushed states are separate,
    // higher bits.
    const UINT kind = state & 0x001F;
    if (type == DFC_BUTTON && kind != DFCS_BUTTONPUSH) {
        // Check boxes and radio buttons: a white box with a mark when checked.
        p.setPen(QPen(ToColor(RGB(105, 105, 105))));
        p.setBrush(Qt::white);
        if (kind == DFCS_BUTTONRADIO)
            p.drawEllipse(box.adjusted(0, 0, -1, -1));
        else
            p.drawRect(box.adjusted(0, 0, -1, -1));
        if (state & DFCS_CHECKED) {
            p.setPen(QPen(Qt::black, 2));
            if (kind == DFCS_BUTTONRADIO) {
                p.setBrush(Qt::black);
                p.drawEllipse(box.center(), box.width() / 5, box.height() / 5);
            } else {
                QPainterPath tick;
                // The tick is placed by fractions of the box: in a 20 pixel box at the origin it
                // runs from (4, 10) through (8, 15) to (16, 5).
                tick.moveTo(box.left() + box.width() * 0.2, box.top() + box.height() * 0.5);
                tick.lineTo(box.left() + box.width() * 0.4, box.top() + box.height() * 0.75);
                tick.lineTo(box.left() + box.width() * 0.8, box.top() + box.height() * 0.25);
                // The white brush of the box is still set, and drawPath would fill the open tick
                // with it.
                p.setBrush(Qt::NoBrush);
                p.drawPath(tick);
            }
        }
        return;
    }
    Edge(p, r, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE);
}

void Text(QPainter& p, const orn::gdi::Operation& op) {
    QFont font = ToFont(op.font);
    p.setFont(font);
    const QFontMetrics fm(font);
    std::vector<CString> lines = op.lines;
    // A recording without split lines is drawn as one line from its whole text.
    if (lines.empty()) lines.push_back(op.text);
    if (op.bkMode == OPAQUE) {
        int width = 0;
        for (const auto& l : lines)
            width = std::max(width, fm.horizontalAdvance(ToQt(l)));
        // The background is one block as wide as the widest line; its height uses the same line
        // step as the drawing loop below, so the two stay aligned.
        p.fillRect(QRect(op.origin.x, op.origin.y, width, fm.height() * static_cast<int>(lines.size())),
                   ToColor(op.bkColor));
    }
    p.setPen(ToColor(op.textColor));
    int y = op.origin.y;
    for (const auto& l : lines) {
        // drawText takes the baseline, whereas y is the top of the line, so the ascent is added.
        p.drawText(QPoint(op.origin.x, y + fm.ascent()), ToQt(l));
        y += fm.height();
    }
}

} // namespace

// COLORREF keeps red in its lowest byte, the reverse of Qt's packed colours, so the components are
// passed one by one.
QColor ToColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

QFont ToFont(const LOGFONT& lf) {
    QFont font;
    // The model measures its fonts by cell height; the screen font takes the same
    // height, so that a text fits the box laid out for it.
    LONG h = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight > 0 ? lf.lfHeight * 4 / 5 : 11);
    // A negative height is used as it is, a positive one loses a fifth and zero means 11: -13
    // gives 13, 20 gives 16. The floor of 6 also keeps the size positive, which setPixelSize
    // requires.
    font.setPixelSize(std::max<LONG>(6, h));
    if (lf.lfWeight >= FW_BOLD) font.setBold(true);
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);
    // The face name only decides whether a monospaced family is used; otherwise the application's
    // default family stays. A pitch of 1 in the low two bits means fixed pitch.
    QString face = QString::fromLatin1(lf.lfFaceName);
    if (face.contains(QLatin1String("Courier"), Qt::CaseInsensitive) || (lf.lfPitchAndFamily & 0x03) == 1)
        font.setStyleHint(QFont::Monospace), font.setFamily(QStringLiteral("monospace"));
    return font;
}

void Replay(QPainter& p, const orn::gdi::Recording& recording) {
    using orn::gdi::OpKind;
    for (const auto& op : recording.Operations()) {
        // Clip, pen, brush and composition mode last until the matching restore; without it one
        // operation's clip or XOR mode would affect the next.
        p.save();
        // An empty clip rectangle means no clipping of its own, not that the operation is hidden.
        if (op.clip.right > op.clip.left && op.clip.bottom > op.clip.top) p.setClipRect(ToRect(op.clip));
        switch (op.kind) {
        case OpKind::Line:
            if (op.points.size() >= 2) {
                p.setPen(ToPen(op.pen));
                for (size_t i = 1; i < op.points.size(); ++i)
                    p.drawLine(QPoint(op.points[i - 1].x, op.points[i - 1].y),
                               QPoint(op.points[i].x, op.points[i].y));
            }
            break;
        case OpKind::Polygon: {
            QPolygon poly;
            for (const auto& pt : op.points)
                poly << QPoint(pt.x, pt.y);
            p.setPen(ToPen(op.pen));
            p.setBrush(ToBrush(op.brush));
            // drawPolygon joins the last point to the first, so the outline closes without a
            // repeated point.
            p.drawPolygon(poly);
            break;
        }
        case OpKind::Rectangle:
            p.setPen(ToPen(op.pen));
            p.setBrush(ToBrush(op.brush));
            p.drawRect(Outline(op.rect));
            break;
        case OpKind::Ellipse:
            p.setPen(ToPen(op.pen));
            p.setBrush(ToBrush(op.brush));
            p.drawEllipse(Outline(op.rect));
            break;
        case OpKind::RoundRect: {
            p.setPen(ToPen(op.pen));
            p.setBrush(ToBrush(op.brush));
            // The first point holds the full width and height of the corner ellipse, and Qt wants
            // radii: 10 by 10 gives 5 and 5.
            const int rx = op.points.empty() ? 4 : op.points[0].x / 2,
                      ry = op.points.empty() ? 4 : op.points[0].y / 2;
            p.drawRoundedRect(Outline(op.rect), rx, ry);
            break;
        }
        case OpKind::Fill:
            p.fillRect(ToRect(op.rect), ToColor(op.color));
            break;
        case OpKind::Frame:
            Frame3d(p, op.rect, op.color, op.color);
            break;
        case OpKind::Frame3d:
            Frame3d(p, op.rect, op.color, op.color2);
            break;
        case OpKind::Edge:
            Edge(p, op.rect, op.flags, op.flags2);
            break;
        case OpKind::FocusRect: {
            QPen pen(Qt::black);
            pen.setStyle(Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawRect(Outline(op.rect));
            break;
        }
        case OpKind::Invert:
            // XOR with white flips the colour bits, so 200 becomes 55, and inverting the same area
            // again brings the old picture back.
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.fillRect(ToRect(op.rect), Qt::white);
            break;
        case OpKind::FrameControl:
            FrameControl(p, op.rect, op.flags, op.flags2);
            break;
        case OpKind::Icon: // an image list's icon carries its pixels; a bare icon handle has none to show
        case OpKind::Bitmap: {
            QImage img = ImageOf(op.bitmap, op.transparent);
            if (!img.isNull()) {
                // With two points, the first is the source's origin and the second its size, cut
                // to the image. A part that comes out empty falls back to the whole image, and
                // drawImage scales the result to the target rectangle.
                QRect src = img.rect();
                if (op.points.size() >= 2)
                    src = QRect(op.points[0].x, op.points[0].y, op.points[1].x, op.points[1].y)
                              .intersected(img.rect());
                p.drawImage(ToRect(op.rect), img, src.isEmpty() ? img.rect() : src);
            }
            break;
        }
        case OpKind::Pixel:
            if (!op.points.empty())
                p.fillRect(QRect(op.points[0].x, op.points[0].y, 1, 1), ToColor(op.color));
            break;
        case OpKind::Text:
            Text(p, op);
            break;
        }
        p.restore();
    }
}

QImage ImageOf(const orn::gdi::BitmapShot& shot, COLORREF transparent) {
    // The size check keeps the loops below inside the pixel array; widening before the
    // multiplication avoids an int overflow.
    if (!shot.pixels || shot.width <= 0 || shot.height <= 0 ||
        shot.pixels->size() < static_cast<size_t>(shot.width) * static_cast<size_t>(shot.height))
        return {};
    QImage img(shot.width, shot.height, QImage::Format_ARGB32);
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            // Pixels lie row by row from the top without padding: at width 10, x 2 and y 1 are
            // index 12.
            COLORREF c = (*shot.pixels)[static_cast<size_t>(y) * shot.width + x];
            // The whole COLORREF is compared, so a transparent value with a non-zero high byte
            // matches no plain RGB pixel and the image stays opaque.
            img.setPixel(x, y, c == transparent ? qRgba(0, 0, 0, 0) : ToColor(c).rgb());
        }
    return img;
}

} // namespace orn::qt
