#include "waitcursor.h"

#include "win/ui/driver.h"

namespace orn::plug {

WaitCursor::WaitCursor() { orn::ui::CurrentDriver().SetCursor(IDC_WAIT); }

WaitCursor::~WaitCursor() { EndWait(); }

} // namespace orn::plug

void EndWait() { orn::ui::CurrentDriver().SetCursor(IDC_ARROW); }
