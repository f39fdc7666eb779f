// The parts the deal application forms' dialog templates are written with.
#pragma once
#include <initializer_list>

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
// The box "Общие" cx wide with the application's date and number.
void AddDateAndNumber(orn::res::DialogTemplate& t, short cx, UINT date, UINT number, DWORD numberStyle = ES_NUMBER);
// The head's position (headCx wide) and name (nameCx wide) and the chief
// accountant's name at accountantX, its edit at editX accountantCx wide, in
// the box "Общие".
void AddHeads(orn::res::DialogTemplate& t, short headCx, short nameCx, short accountantX, short editX,
              short accountantCx);
// An account row at y: its label labelCx wide, the account, "Выбрать...",
// the picture button that adds one, and the bank's list bankCx wide.
void AddAccountRow(orn::res::DialogTemplate& t, const char* label, short labelCx, short y, UINT account, UINT choose,
                   UINT add, UINT bank, short bankCx = 110);
// The employee's row at y: his name, "Выбрать...", the picture button that
// adds one, and his telephone after telLabel at telX, telCx wide.
void AddEmployeeRow(orn::res::DialogTemplate& t, short y, UINT name, UINT choose, UINT add, const char* telLabel,
                    UINT tel, short telX = 330, short telCx = 80);
// The items in order after the ones the template has.
void AddItems(orn::res::DialogTemplate& t, std::initializer_list<orn::res::DialogItem> items);
// OK and Cancel side by side at the given height.
void AddOkCancel(orn::res::DialogTemplate& t, short x, short y);

} // namespace currency::tpl
