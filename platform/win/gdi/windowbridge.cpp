// The drawing layer's default bond with the window core: rectangles, the
// update region and the painted notice come from the window functions.
#include "platform/win/gdi/internal.h"
#include "platform/win/window/window.h"

namespace orn::gdi::detail {

WindowBridge DefaultBridge() {
    WindowBridge b;
    b.geometry = [](HWND h, WindowGeometry& g) {
        if (!::IsWindow(h)) return false;
        RECT client{}, window{};
        ::GetClientRect(h, &client);
        ::GetWindowRect(h, &window);
        POINT origin{0, 0};
        ::ClientToScreen(h, &origin);
        g.client = client;
        g.window = CRect(window.left - origin.x, window.top - origin.y, window.right - origin.x,
                         window.bottom - origin.y);
        return true;
    };
    b.beginPaint = [](HWND h, HDC dc, PAINTSTRUCT& ps) {
        // A paint asked for without an invalid part (a WM_PAINT sent directly) paints it all.
        RECT update{};
        if (::GetUpdateRect(h, &update, FALSE) && !CRect(update).IsRectEmpty()) ps.rcPaint = update;
        ::ValidateRect(h, nullptr);
        ps.fErase = ::SendMessage(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    };
    b.painted = [](HWND h) { orn::wnd::Notify(h, orn::wnd::Event::Painted); };
    return b;
}

} // namespace orn::gdi::detail
