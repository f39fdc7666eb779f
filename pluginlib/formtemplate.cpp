/*
 * Builds the templates of modal forms, which differ only in their frame, and looks up strings in
 * one module's table.
 */
#include "formtemplate.h"

namespace orn::plugin {

orn::res::DialogTemplate ModalTemplate(UINT id, const char* caption, short cx, short cy) {
    return orn::res::DialogTemplate{id, caption, kModalFormStyle, "MS Sans Serif", 8, 0, 0, cx, cy};
}

orn::res::DialogTemplate SizableModalTemplate(UINT id, const char* caption, short cx, short cy) {
    return orn::res::DialogTemplate{id, caption, kModalFormStyle | WS_THICKFRAME, "MS Sans Serif", 8, 0, 0,
                                    cx, cy};
}

CString ModuleString(HINSTANCE module, UINT id) {
    const char* text = orn::res::FindStringIn(module, id);
    // A missing id becomes an empty string, so the caller cannot tell it from an empty entry.
    return text ? CString(text) : CString();
}

} // namespace orn::plugin
