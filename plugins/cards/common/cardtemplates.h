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

// The client and his UNP, read only, and the account at the top of a form:
// the client's edit clientCx wide, the UNP's label at unpX with its edit
// unpCx wide after it.
inline std::vector<DialogItem> ClientRows(short clientCx, short unpX, short unpCx) {
    return {Label("Клиент:", 7, 9, 40),
            Edit(1000, 50, 7, clientCx, ES_READONLY),
            Label("УНП:", unpX, 9, 20),
            Edit(1001, static_cast<short>(unpX + 25), 7, unpCx, ES_READONLY),
            Label("Счет:", 7, 27, 40),
            List(1002, 50, 25, 230)};
}

// The card contract's number in its three edits under the account.
inline void ContractRow(std::vector<DialogItem>& items, DWORD extra = 0) {
    items.insert(items.end(), {Label("Контракт №", 7, 45, 43), Edit(1003, 50, 43, 25, extra),
                               Edit(1004, 78, 43, 25, ES_UPPERCASE | extra), Edit(1005, 106, 43, 60, extra)});
}

// The card of a request: the holder with his picker and the RBS number, in a
// box cy high under the contract.
inline void CardRows(std::vector<DialogItem>& items, short cy) {
    items.insert(items.end(), {{kNoId, "Button", "Карта", BS_GROUPBOX, 7, 60, 386, cy}, Label("ФИО:", 14, 73, 50),
                               Edit(1017, 70, 71, 280), Pick(1019, 355, 71), Label("Номер RBS:", 14, 89, 50),
                               Edit(1018, 70, 87, 180, ES_UPPERCASE)});
}

// The host dialog of a form: resizable, OK and "Отмена" centred at the bottom.
inline orn::res::DialogTemplate HostDialog(UINT id, short cx, short cy) {
    orn::res::DialogTemplate t{id, "", kModal | WS_THICKFRAME, "MS Sans Serif", 8, 0, 0, cx, cy};
    OkCancel(t.items, static_cast<short>(cx / 2 - 55), static_cast<short>(cy - 18));
    return t;
}

} // namespace orn::cards::tmpl
