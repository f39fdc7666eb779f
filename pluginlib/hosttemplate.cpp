/*
 * Fills a new template value from the caller's id, size and button places on each call. The
 * standard ids IDOK and IDCANCEL are what let Enter and Esc answer the dialog.
 */
#include "hosttemplate.h"

#include "platform/win/controls/controls.h"
#include "platform/win/ui/driver.h"

namespace orn::formhost {

orn::res::DialogTemplate HostTemplate(UINT id, short cx, short cy, sButtonPlace ok, sButtonPlace cancel) {
    orn::res::DialogTemplate t{
        id, "", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, "MS Sans Serif", 8, 0, 0,
        cx, cy};
    t.items = {
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, ok.x, ok.y, ok.cx, ok.cy},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, cancel.x, cancel.y, cancel.cx, cancel.cy},
    };
    return t;
}

} // namespace orn::formhost
