#include "dealtemplate.h"

#include "platform/win/controls/controls.h"
#include "platform/win/ui/driver.h"

namespace currency::tpl {

using orn::res::DialogItem;

DialogItem Label(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Static", text, 0, x, y, cx, 8};
}
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12};
}
DialogItem Combo(UINT id, short x, short y, short cx, DWORD kind) {
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | kind, x, y, cx, 100};
}
DialogItem Button(UINT id, const char* text, short x, short y, short cx, DWORD extra) {
    const DWORD style = WS_TABSTOP | BS_PUSHBUTTON | extra;
    return {id, "Button", text, style, x, y, cx, 13};
}
DialogItem Check(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, cx, 10};
}
DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}
DialogItem Hidden(DialogItem item) {
    item.hidden = true;
    return item;
}
void AddOkCancel(orn::res::DialogTemplate& t, short x, short y) {
    t.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, x, y, 55, 14});
    t.items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, static_cast<short>(x + 65), y, 55, 14});
}

} // namespace currency::tpl
