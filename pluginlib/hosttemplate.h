// The template of the modal dialog a plug-in's form lies in: no caption of its
// own (the form's host sets it), a frame the user can resize, the system's
// font, and OK and Cancel where the plug-in places them under the form.
#pragma once
#include "platform/win/resources/resources.h"

namespace orn::formhost {

struct sButtonPlace {
    short x, y, cx, cy;
};

orn::res::DialogTemplate HostTemplate(UINT id, short cx, short cy, sButtonPlace ok, sButtonPlace cancel);

} // namespace orn::formhost
