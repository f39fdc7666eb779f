// The builders of the card plug-ins' dialog templates: labels, edits, radio
// buttons, check boxes, group boxes, lists, buttons and bitmap buttons.
#pragma once
#include "platform/win/controls/controls.h"
#include <vector>

#include "platform/win/resources/resources.h"

namespace orn::cards::tmpl {

using orn::res::DialogItem;

constexpr WORD kNoId = 0xFFFF;
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

inline DialogItem Label(const char* text, short x, short y, short cx, short cy = 8, WORD id = kNoId) {
    return {id, "Static", text, 0, x, y, cx, cy};
}
inline DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0, short cy = 12) {
    return {id, "Edit", "", static_cast<DWORD>(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra), x, y, cx, cy};
}
inline DialogItem Radio(UINT id, const char* text, short x, short y, short cx, bool first = false, short cy = 10) {
    return {id, "Button", text,
            static_cast<DWORD>(WS_TABSTOP | BS_AUTORADIOBUTTON | BS_MULTILINE | (first ? WS_GROUP : 0)), x, y, cx,
            cy};
}
inline DialogItem Check(UINT id, const char* text, short x, short y, short cx, short cy = 10) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, x, y, cx, cy};
}
inline DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}
inline DialogItem List(UINT id, short x, short y, short cx, DWORD extra = 0) {
    return {id, "ComboBox", "", static_cast<DWORD>(WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | extra), x, y, cx,
            120};
}
inline DialogItem Button(UINT id, const char* text, short x, short y, short cx = 50) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, 13};
}
// A button that shows a bitmap (the pickers and the hints).
inline DialogItem Pick(UINT id, short x, short y) {
    return {id, "Button", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, x, y, 14, 12};
}
// OK and "Отмена" side by side, the first at x.
inline void OkCancel(std::vector<DialogItem>& items, short x, short y) {
    items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, x, y, 50, 14});
    items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, static_cast<short>(x + 60), y, 50, 14});
}

// The limits grid of the limits forms: cashless payment and cash, each over 1
// and 7 days, with the count and the sum of operations; its first edits at y.
inline void LimitRows(std::vector<DialogItem>& items, short y) {
    const auto at = [y](int dy) { return static_cast<short>(y + dy); };
    items.insert(items.end(), {
        Label("Безналичная оплата товаров и услуг", 7, at(2), 110, 16),
        Label("В течение 1 дня", 120, at(2), 100),
        Edit(1050, 222, y, 75, ES_RIGHT),
        Edit(1052, 305, y, 82, ES_RIGHT),
        Label("В течение 7 дней", 120, at(18), 100),
        Edit(1051, 222, at(16), 75, ES_RIGHT),
        Edit(1053, 305, at(16), 82, ES_RIGHT),
        Label("Получение наличных денежных средств", 7, at(34), 110, 16),
        Label("В течение 1 дня", 120, at(34), 100),
        Edit(1054, 222, at(32), 75, ES_RIGHT),
        Edit(1056, 305, at(32), 82, ES_RIGHT),
        Label("В течение 7 дней", 120, at(50), 100),
        Edit(1055, 222, at(48), 75, ES_RIGHT),
        Edit(1057, 305, at(48), 82, ES_RIGHT),
    });
}

// The host dialog of a form: resizable, OK and "Отмена" centred at the bottom.
inline orn::res::DialogTemplate HostDialog(UINT id, short cx, short cy) {
    orn::res::DialogTemplate t{id, "", kModal | WS_THICKFRAME, "MS Sans Serif", 8, 0, 0, cx, cy};
    OkCancel(t.items, static_cast<short>(cx / 2 - 55), static_cast<short>(cy - 18));
    return t;
}

} // namespace orn::cards::tmpl
