/*
 * Builds dialog items as plain values, filling in the window class, styles and fixed heights so
 * that a form's layout gives little more than places and texts. ModuleTable then gathers the
 * finished templates into one table.
 */
#include "acqlayout.h"

#include <utility>

#include "acquiring.h"
#include "platform/win/controls/controls.h"

namespace acquiring::layout {

DialogItem Label(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Static", text, 0, x, y, cx, cy};
}

DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra) {
    const DWORD style = WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12};
}

DialogItem Check(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, cx, 10};
}

DialogItem Radio(UINT id, const char* text, short x, short y, short cx, bool first) {
    // WS_GROUP marks where the arrow keys' range begins, so only the first button of a set may
    // carry it.
    const DWORD style = BS_AUTORADIOBUTTON | (first ? WS_GROUP | WS_TABSTOP : 0);
    return {id, "Button", text, style, x, y, cx, 10};
}

DialogItem Group(UINT id, const char* text, short x, short y, short cx, short cy) {
    return {id, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}

orn::res::Table ModuleTable(orn::res::DialogTemplate host, orn::res::DialogTemplate form, UINT icon) {
    orn::res::Table t;
    // The two templates are moved in, as they were taken by value.
    t.dialogs = {std::move(host), std::move(form), FoundersInfoTemplate()};
    if (icon != 0) {
        // Only the number is filled in; the rest of the image keeps its defaults.
        orn::res::Image image;
        image.id = icon;
        t.icons.push_back(image);
    }
    return t;
}

} // namespace acquiring::layout
