// Small pictures drawn in code for the bitmaps of the resource tables.
#pragma once

#include <initializer_list>
#include <utility>

#include "platform/win/resources/resources.h"

namespace orn::res {

// A small picture drawn in code, on the button face colour that the buttons
// carrying these bitmaps show around them.
class Canvas {
public:
    Canvas(UINT id, int width, int height, COLORREF back = RGB(192, 192, 192)) {
        m_image.id = id;
        m_image.width = width;
        m_image.height = height;
        m_image.pixels.assign(static_cast<size_t>(width) * height, back);
    }
    void Dot(int x, int y, COLORREF c) {
        if (x >= 0 && y >= 0 && x < m_image.width && y < m_image.height)
            m_image.pixels[static_cast<size_t>(y) * m_image.width + x] = c;
    }
    void Fill(int left, int top, int right, int bottom, COLORREF c) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Dot(x, y, c);
    }
    void Frame(int left, int top, int right, int bottom, COLORREF c) {
        for (int x = left; x < right; ++x)
            Dot(x, top, c), Dot(x, bottom - 1, c);
        for (int y = top; y < bottom; ++y)
            Dot(left, y, c), Dot(right - 1, y, c);
    }
    // Rows of a pattern: each character other than a blank is one dot of the colour.
    void Pattern(int left, int top, std::initializer_list<const char*> rows, COLORREF c) {
        int y = top;
        for (const char* row : rows) {
            for (int x = 0; row[x]; ++x)
                if (row[x] != ' ') Dot(left + x, y, c);
            ++y;
        }
    }
    orn::res::Image Done() { return std::move(m_image); }

private:
    orn::res::Image m_image;
};

} // namespace orn::res
