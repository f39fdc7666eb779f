// The parts the deal application forms' dialog templates are written with.
#pragma once
#include "platform/win/controls/controls.h"
#include "platform/win/resources/resources.h"

namespace currency::tpl {

constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr WORD kNoId = 0xFFFF;

orn::res::DialogItem Label(UINT id, const char* text, short x, short y, short cx);
orn::res::DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0);
orn::res::DialogItem Combo(UINT id, short x, short y, short cx, DWORD kind = CBS_DROPDOWNLIST);
orn::res::DialogItem Button(UINT id, const char* text, short x, short y, short cx, DWORD extra = 0);
orn::res::DialogItem Check(UINT id, const char* text, short x, short y, short cx);
orn::res::DialogItem Group(const char* text, short x, short y, short cx, short cy);
orn::res::DialogItem Hidden(orn::res::DialogItem item);
// OK and Cancel side by side at the given height.
void AddOkCancel(orn::res::DialogTemplate& t, short x, short y);

} // namespace currency::tpl
