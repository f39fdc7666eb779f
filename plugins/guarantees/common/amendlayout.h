// The pieces of the amendment forms' template 130: every control but a
// radio button that continues its group starts a group of its own, so that
// a group's buttons are counted up to the next control.
#pragma once
#include "platform/win/resources/resources.h"

namespace guarantees::layout {

using orn::res::DialogItem;

constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kTab = WS_TABSTOP | WS_GROUP;

inline DialogItem Label(const char* text, short x, short y, short cx, short cy = 8, WORD id = kNoId) {
    return {id, "Static", text, static_cast<DWORD>(WS_GROUP), x, y, cx, cy};
}
inline DialogItem Frame(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, static_cast<DWORD>(BS_GROUPBOX | WS_GROUP), x, y, cx, cy};
}
inline DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0) {
    return {id, "Edit", "", static_cast<DWORD>(kTab | WS_BORDER | ES_AUTOHSCROLL | extra), x, y, cx, 12};
}
inline DialogItem Memo(UINT id, short x, short y, short cx, short cy, bool readOnly = false) {
    return {id, "Edit", "",
            static_cast<DWORD>(kTab | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL |
                               (readOnly ? ES_READONLY : 0u)),
            x, y, cx, cy};
}
inline DialogItem Check(UINT id, const char* text, short x, short y, short cx, short cy = 10) {
    return {id, "Button", text, static_cast<DWORD>(kTab | BS_AUTOCHECKBOX | (cy > 10 ? BS_MULTILINE : 0u)), x, y, cx, cy};
}
inline DialogItem Radio(UINT id, const char* text, short x, short y, short cx, bool first, short cy = 10) {
    return {id, "Button", text,
            static_cast<DWORD>(BS_AUTORADIOBUTTON | (first ? kTab : 0u) | (cy > 10 ? BS_MULTILINE : 0u)), x, y, cx,
            cy};
}
inline DialogItem List(UINT id, short x, short y, short cx) {
    return {id, "ComboBox", "", static_cast<DWORD>(kTab | WS_VSCROLL | CBS_DROPDOWNLIST), x, y, cx, 120};
}
inline DialogItem Combo(UINT id, short x, short y, short cx) {
    return {id, "ComboBox", "", static_cast<DWORD>(kTab | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL), x, y, cx, 80};
}
inline DialogItem Hint(UINT id, short x, short y) {
    return {id, "Button", "?", static_cast<DWORD>(kTab | BS_PUSHBUTTON), x, y, 14, 13};
}
inline DialogItem Disabled(DialogItem item) {
    item.style |= WS_DISABLED;
    return item;
}

} // namespace guarantees::layout
