// The pieces every plug-in's resource table repeats: the template of a modal
// form and the strings of the plug-in's own table (and, through
// moduleresources.h, the registration of that table).
#pragma once
#include "platform/win/cstring.h"
#include "pluginlib/moduleresources.h"
#include "platform/win/resources/resources.h"
#include "platform/win/types.h"

namespace orn::plugin {

constexpr DWORD kModalFormStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// A modal form: a captioned pop-up with a close box, in "MS Sans Serif" 8, at
// the origin of its owner; cx and cy in dialog units.
orn::res::DialogTemplate ModalTemplate(UINT id, const char* caption, short cx, short cy);
// The same with a sizing border.
orn::res::DialogTemplate SizableModalTemplate(UINT id, const char* caption, short cx, short cy);

// The string of the module's own table; "" when the table has none of that id.
CString ModuleString(HINSTANCE module, UINT id);

} // namespace orn::plugin
