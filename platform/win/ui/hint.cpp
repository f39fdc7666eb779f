#include "platform/win/ui/hint.h"

#include <algorithm>
#include <climits>

#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/recording.h"
#include "platform/win/gdi/screentext.h"
#include "platform/win/window/window.h"

namespace orn::ui {

namespace {

bool HintIsClass(HWND w, const char* name) {
    char cls[64] = {};
    ::GetClassName(w, cls, sizeof cls);
    return CString(cls).CompareNoCase(name) == 0;
}

// What a hint should not lie over, and how much: the fields of the field's
// window above all (what the user types in or presses) and the letters of
// the field's own label (the one before it: the hint must not hide whose it
// is), then other labels' letters (a form's rows may leave no other room;
// the room a label's window leaves beside its text the hint may take); not
// the field, what holds it (pages,
// tab strips, group boxes round it), group boxes, bare frames and empty
// labels, which show nothing of their own.
struct HintObstacle {
    CRect rect;
    long weight;
};

// The part of a label's window its text takes, in the font it is drawn with.
CRect LabelLetters(HWND label, const CRect& window) {
    const int length = ::GetWindowTextLength(label);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowText(label, text.data(), length + 1);
    LOGFONT lf{};
    HFONT font = reinterpret_cast<HFONT>(::SendMessage(label, WM_GETFONT, 0, 0));
    if (!font || !::GetObject(font, sizeof lf, &lf))
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    const int wide = static_cast<int>(orn::gdi::ScreenTextWidth(lf, text.c_str(), length)) + 2;
    CRect r = window;
    const LONG kind = ::GetWindowLong(label, GWL_STYLE) & SS_TYPEMASK;
    if (kind == SS_RIGHT)
        r.left = std::max(r.left, r.right - wide);
    else if (kind != SS_CENTER)
        r.right = std::min(r.right, r.left + wide);
    return r;
}

void HintObstacles(HWND parent, HWND field, HWND ownLabel, const CRect& fieldRect,
                   std::vector<HintObstacle>& out) {
    for (HWND w = ::GetWindow(parent, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (w == field || !::IsWindowVisible(w)) continue;
        CRect r;
        ::GetWindowRect(w, &r);
        const LONG style = ::GetWindowLong(w, GWL_STYLE);
        const bool holds = r.left <= fieldRect.left && r.top <= fieldRect.top && r.right >= fieldRect.right &&
                           r.bottom >= fieldRect.bottom;
        const bool group = HintIsClass(w, WC_BUTTON) && (style & BS_TYPEMASK) == BS_GROUPBOX;
        const LONG kind = style & SS_TYPEMASK;
        const bool frame = HintIsClass(w, WC_STATIC) && ((kind >= SS_BLACKRECT && kind <= SS_WHITEFRAME) ||
                                                         (kind >= SS_ETCHEDHORZ && kind <= SS_ETCHEDFRAME));
        const bool label = HintIsClass(w, WC_STATIC);
        if (!holds && !group && !frame && !HintIsClass(w, WC_DIALOG) && !r.IsRectEmpty() &&
            (!label || ::GetWindowTextLength(w) > 0))
            out.push_back(label ? HintObstacle{LabelLetters(w, r), w == ownLabel ? 1000 : 100}
                                : HintObstacle{r, 1000});
        HintObstacles(w, field, ownLabel, fieldRect, out);
    }
}

long long HintCovered(const CRect& hint, const std::vector<HintObstacle>& obstacles) {
    long long covered = 0;
    for (const HintObstacle& o : obstacles) {
        CRect both;
        if (both.IntersectRect(&hint, &o.rect))
            covered += static_cast<long long>(both.Width()) * both.Height() * o.weight;
    }
    return covered;
}

} // namespace

std::vector<CString> HintLines(const CString& text, int width,
                               const std::function<int(const CString&)>& measure) {
    std::vector<CString> lines;
    if (measure(text) <= width) {
        lines.push_back(text);
        return lines;
    }
    CString line;
    const auto flush = [&] {
        if (!line.IsEmpty()) lines.push_back(line);
        line.Empty();
    };
    int i = 0;
    const int n = text.GetLength();
    while (i < n) {
        int j = i;
        while (j < n && text[j] == ' ')
            ++j;
        int k = j;
        while (k < n && text[k] != ' ')
            ++k;
        if (j == n) break;
        CString word = text.Mid(j, k - j);
        const CString joined = line.IsEmpty() ? word : line + " " + word;
        if (measure(joined) <= width) {
            line = joined;
        } else {
            flush();
            // A word longer than the line goes in pieces as wide as the line.
            while (word.GetLength() > 1 && measure(word) > width) {
                int fit = 1;
                while (fit < word.GetLength() && measure(word.Left(fit + 1)) <= width)
                    ++fit;
                lines.push_back(word.Left(fit));
                word = word.Mid(fit);
            }
            line = word;
        }
        i = k;
    }
    flush();
    if (lines.empty()) lines.push_back(text);
    return lines;
}

HintLayout PlaceHint(HWND field, const CString& text, HFONT font, SIZE chrome, int gap, HintSide first) {
    HintLayout best;
    LOGFONT lf{};
    if (!font || !::GetObject(font, sizeof lf, &lf))
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    const int lineHeight = orn::gdi::FontMetrics(lf).tmHeight;
    const auto measure = [&](const CString& s) {
        return static_cast<int>(orn::gdi::ScreenTextWidth(lf, s.GetString(), s.GetLength()));
    };
    // A blank before and after each line keeps the text off the window's edge.
    const auto measureLine = [&](const CString& s) { return measure(" " + s + " "); };

    CRect fieldRect;
    ::GetWindowRect(field, &fieldRect);
    HWND top = ::GetAncestor(field, GA_ROOT);
    CRect room;
    if (top && top != field) {
        ::GetClientRect(top, &room);
        ::MapWindowPoints(top, nullptr, reinterpret_cast<POINT*>(&room), 2);
    } else {
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &room, 0);
    }
    CRect work;
    if (::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0) && !work.IsRectEmpty()) {
        CRect both;
        if (both.IntersectRect(&room, &work)) room = both;
    }
    std::vector<HintObstacle> obstacles;
    HWND ownLabel = ::GetWindow(field, GW_HWNDPREV);
    if (ownLabel && !HintIsClass(ownLabel, WC_STATIC)) ownLabel = nullptr;
    if (top && top != field) HintObstacles(top, field, ownLabel, fieldRect, obstacles);

    CString inner = text;
    inner.Trim();
    long long leastCovered = LLONG_MAX;
    HintSide order[] = {first, HintSide::Below, HintSide::Right, HintSide::Left, HintSide::Above};
    for (size_t n = 0; n < std::size(order); ++n) {
        const HintSide side = order[n];
        if (n > 0 && side == first) continue;
        int textRoom = room.Width() - chrome.cx;
        if (side == HintSide::Right) textRoom = room.right - (fieldRect.right + gap) - chrome.cx;
        if (side == HintSide::Left) textRoom = fieldRect.left - gap - room.left - chrome.cx;
        if (textRoom <= 0) continue;
        // The lines as wide as the side's room, and as narrow as the longest
        // word: a narrow hint may fit between a form's columns.
        int narrowest = 0;
        for (int at = 0; at < inner.GetLength();) {
            int end = inner.Find(' ', at);
            if (end < 0) end = inner.GetLength();
            if (end > at) narrowest = std::max(narrowest, measureLine(inner.Mid(at, end - at)));
            at = end + 1;
        }
        for (const int wrap : {textRoom, std::min(textRoom, narrowest)}) {
            if (wrap != textRoom && leastCovered == 0) break;
            const std::vector<CString> lines = HintLines(inner, wrap, measureLine);
            int widest = 0;
            CString joined;
            for (const CString& l : lines) {
                widest = std::max(widest, measureLine(l));
                joined += (joined.IsEmpty() ? "" : "\n") + (" " + l + " ");
            }
            const int w = widest + chrome.cx, h = static_cast<int>(lines.size()) * lineHeight + chrome.cy;
            if (w > room.Width() || h > room.Height()) continue;
            CPoint at;
            switch (side) {
            case HintSide::Below:
                at = CPoint(fieldRect.left, fieldRect.bottom + gap);
                break;
            case HintSide::Above:
                at = CPoint(fieldRect.left, fieldRect.top - gap - h);
                break;
            case HintSide::Right:
                at = CPoint(fieldRect.right + gap, fieldRect.top);
                break;
            case HintSide::Left:
                at = CPoint(fieldRect.left - gap - w, fieldRect.top);
                break;
            }
            // Along the field's edge it may move to stay in the room (a hint of
            // several lines at a side: level with the field's top, its middle or
            // its bottom); away from the field it may not.
            std::vector<CPoint> places;
            if (side == HintSide::Below || side == HintSide::Above) {
                at.x = std::clamp(static_cast<int>(at.x), static_cast<int>(room.left),
                                  static_cast<int>(room.right) - w);
                if (at.y < room.top || at.y + h > room.bottom) continue;
                places.push_back(at);
            } else {
                if (at.x < room.left || at.x + w > room.right) continue;
                for (const int y :
                     {static_cast<int>(fieldRect.top), static_cast<int>(fieldRect.CenterPoint().y) - h / 2,
                      static_cast<int>(fieldRect.bottom) - h})
                    places.emplace_back(
                        at.x, std::clamp(y, static_cast<int>(room.top), static_cast<int>(room.bottom) - h));
            }
            for (const CPoint& p : places) {
                const CRect placed(p, CSize(w, h));
                const long long covered = HintCovered(placed, obstacles);
                if (covered < leastCovered) {
                    leastCovered = covered;
                    best.window = placed;
                    best.text = joined;
                    best.side = side;
                }
            }
        }
        if (leastCovered == 0) break;
    }
    if (leastCovered == LLONG_MAX) {
        // No side has room (a window smaller than its hint): below the field, on the screen.
        const int w = measure(text) + chrome.cx, h = lineHeight + chrome.cy;
        CRect work2;
        ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work2, 0);
        CPoint at(fieldRect.left, fieldRect.bottom + gap);
        if (!work2.IsRectEmpty()) {
            at.x = std::max(static_cast<int>(work2.left),
                            std::min(static_cast<int>(at.x), static_cast<int>(work2.right) - w));
            at.y = std::max(static_cast<int>(work2.top),
                            std::min(static_cast<int>(at.y), static_cast<int>(work2.bottom) - h));
        }
        best.window = CRect(at, CSize(w, h));
        best.text = text;
        best.side = HintSide::Below;
    }
    return best;
}

} // namespace orn::ui
