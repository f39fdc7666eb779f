#include "waitcursor.h"

#include "platform/win/ui/driver.h"
#include "platform/win/window/window.h"

namespace {
// The cursor belongs to the user-interface thread; a worker that stores or
// loads a query (the mail engine's) leaves it alone.
bool OnUiThread() {
    DWORD ui = orn::wnd::UiThreadId();
    return ui == 0 || ui == orn::wnd::CurrentThreadId();
}
} // namespace

namespace orn::plug {

WaitCursor::WaitCursor() {
    if (OnUiThread()) orn::ui::CurrentDriver().SetCursor(IDC_WAIT);
}

WaitCursor::~WaitCursor() {
    EndWait();
}

} // namespace orn::plug

void EndWait() {
    if (OnUiThread()) orn::ui::CurrentDriver().SetCursor(IDC_ARROW);
}
