// Draws what a window's device context recorded with a QPainter: frames,
// fills, lines, shapes, text with its font and colour, and bitmaps.
#pragma once
#include "platform/win/gdi/recording.h"

class QPainter;
class QFont;
class QColor;
class QImage;

namespace orn::qt {

QColor ToColor(COLORREF c);
// The Qt font for a model font: the same height in pixels, weight and style.
QFont ToFont(const LOGFONT& lf);
void Replay(QPainter& painter, const orn::gdi::Recording& recording);
// A model bitmap's pixels (the transparent colour left out); null without pixels.
QImage ImageOf(const orn::gdi::BitmapShot& shot, COLORREF transparent);

} // namespace orn::qt
