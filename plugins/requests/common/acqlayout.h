// The dialog items the two acquiring applications' forms are laid out with,
// and the resource table of such a module: its host dialog, its form, the
// founders dialog and, where it has one, the host's icon.
#pragma once
#include "platform/win/resources/resources.h"
#include "platform/win/types.h"

namespace acquiring::layout {

using orn::res::DialogItem;

constexpr WORD kNoId = 0xFFFF;

DialogItem Label(const char* text, short x, short y, short cx, short cy = 8);
// A bordered edit; a tab stop unless extra says otherwise.
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = WS_TABSTOP);
DialogItem Check(UINT id, const char* text, short x, short y, short cx);
// The first button of a group starts it and takes the tab stop.
DialogItem Radio(UINT id, const char* text, short x, short y, short cx, bool first);
DialogItem Group(UINT id, const char* text, short x, short y, short cx, short cy);
inline DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return Group(kNoId, text, x, y, cx, cy);
}

// The module's table: host, form and founders dialog; the icon when icon is not 0.
orn::res::Table ModuleTable(orn::res::DialogTemplate host, orn::res::DialogTemplate form, UINT icon = 0);

} // namespace acquiring::layout
