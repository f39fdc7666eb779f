#include "testing/layout.h"

#include <algorithm>
#include <utility>

#include "platform/win/codepage.h"
#include "platform/win/gdi/recording.h"
#include "platform/win/gdi/screentext.h"

namespace test {
namespace {

struct Shown {
    HWND hwnd;
    RECT rect; // on the screen
    bool frame; // a window with a caption, placed by the user
};

// Where a group box's title stands (on the screen): from its left edge as wide
// as the screen draws the title with a character's room either side, and as
// high as a line; empty for a box without a title.
RECT GroupTitle(HWND box, const RECT& r) {
    char text[256] = {};
    ::GetWindowText(box, text, sizeof text);
    if (!*text) return RECT{};
    LOGFONT lf{};
    HFONT font = reinterpret_cast<HFONT>(::SendMessage(box, WM_GETFONT, 0, 0));
    if (!font || !::GetObject(font, sizeof lf, &lf)) return RECT{};
    CString plain = text;
    plain.Remove('&');
    const TEXTMETRIC tm = orn::gdi::FontMetrics(lf);
    const LONG width = orn::gdi::ScreenTextWidth(lf, plain, plain.GetLength()) + 2 * tm.tmAveCharWidth;
    return RECT{r.left, r.top, std::min(r.right, r.left + width), r.top + tm.tmHeight};
}

CString WindowClass(HWND w) {
    char cls[64] = {};
    ::GetClassName(w, cls, sizeof cls);
    return cls;
}

std::string Name(HWND w) {
    char text[256] = {};
    ::GetWindowText(w, text, sizeof text);
    return std::to_string(::GetDlgCtrlID(w)) + " \"" + Cp1251ToUtf8(text) + "\"";
}

std::string Place(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Whether the window scrolls its contents in that direction: what lies past
// its edge there is reached by scrolling.
bool Scrolls(HWND w, int bar) {
    SCROLLINFO si;
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    if (!::GetScrollInfo(w, bar, &si)) return false;
    return si.nMax > si.nMin && static_cast<int>(si.nPage) <= si.nMax - si.nMin;
}

void Check(HWND parent, std::vector<std::string>& out) {
    RECT client{};
    ::GetClientRect(parent, &client);
    ::MapWindowPoints(parent, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const bool scrollsDown = Scrolls(parent, SB_VERT), scrollsAcross = Scrolls(parent, SB_HORZ);
    std::vector<Shown> shown;
    std::vector<std::pair<HWND, RECT>> titles; // the group boxes' titles
    for (HWND w = ::GetWindow(parent, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(w)) continue;
        const CString kind = WindowClass(w);
        if (kind != "ComboBox") Check(w, out);
        RECT r{};
        ::GetWindowRect(w, &r);
        if (kind == "ComboBox") {
            RECT closed{0, 0, 0, 12};
            if (!::MapDialogRect(parent, &closed)) closed.bottom = 20;
            r.bottom = std::min(r.bottom, r.top + closed.bottom);
        }
        if (r.right <= r.left || r.bottom <= r.top) continue;
        if ((!scrollsAcross && (r.left < client.left || r.right > client.right)) ||
            (!scrollsDown && (r.top < client.top || r.bottom > client.bottom)))
            out.push_back(Name(w) + " " + Place(r) + " outside " + Name(parent) + " " + Place(client));
        const DWORD style = static_cast<DWORD>(::GetWindowLong(w, GWL_STYLE));
        if (kind == "Button" && (style & 0x0F) == BS_GROUPBOX) {
            titles.emplace_back(w, GroupTitle(w, r));
            continue;
        }
        if (kind == WC_TABCONTROL) continue;
        shown.push_back({w, r, (style & WS_CAPTION) == WS_CAPTION});
    }
    // Nothing stands over a group box's title.
    for (const auto& [box, title] : titles)
        for (const Shown& s : shown) {
            RECT both{};
            if (::IntersectRect(&both, &title, &s.rect))
                out.push_back(Name(s.hwnd) + " " + Place(s.rect) + " over the title of " + Name(box) + " " +
                              Place(title));
        }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            RECT both{};
            if (shown[i].frame && shown[j].frame) continue;
            if (::IntersectRect(&both, &shown[i].rect, &shown[j].rect))
                out.push_back(Name(shown[i].hwnd) + " " + Place(shown[i].rect) + " and " + Name(shown[j].hwnd) + " " +
                              Place(shown[j].rect));
        }
}

} // namespace

std::vector<std::string> LayoutFaults(HWND window) {
    std::vector<std::string> out;
    if (::IsWindow(window)) Check(window, out);
    return out;
}

} // namespace test
