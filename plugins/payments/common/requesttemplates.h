// The pieces the payment requests' templates are written with: the form's
// controls, the editor frame, the accompanying document's dialog and the
// messages every request module holds.
#pragma once
#include <map>

#include "platform/win/resources/resources.h"

namespace payments::reqtpl {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

constexpr WORD kNoId = 0xFFFF;

inline DialogItem Label(const char* text, short x, short y, short cx) {
    return {kNoId, "Static", text, 0, x, y, cx, 8};
}
inline DialogItem LabelId(UINT id, const char* text, short x, short y, short cx, bool hidden = false) {
    return {id, "Static", text, 0, x, y, cx, 8, 0, hidden};
}
inline DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0, bool hidden = false) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12, 0, hidden};
}
inline DialogItem Multi(UINT id, short x, short y, short cx, short cy, DWORD extra = 0) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, cy};
}
inline DialogItem Push(UINT id, const char* text, short x, short y, short cx, bool hidden = false) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, 12, 0, hidden};
}
inline DialogItem CheckBox(UINT id, const char* text, short x, short y, short cx, bool hidden = false) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, cx, 10, 0, hidden};
}
inline DialogItem Combo(UINT id, short x, short y, short cx, DWORD extra = 0, bool hidden = false) {
    const DWORD style = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL | extra;
    return {id, "ComboBox", "", style, x, y, cx, 100, 0, hidden};
}

// The resizable editor frame cx by cy with OK and "Отмена" from okX at okY.
inline DialogTemplate FrameTemplate(UINT id, short cx, short cy, short okX, short okY) {
    DialogTemplate t{id, "", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, "MS Sans Serif", 8,
                     0, 0, cx, cy};
    t.items = {
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, okX, okY, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, static_cast<short>(okX + 60), okY, 50, 14},
    };
    return t;
}

// "Сопроводительный документ": the text textId over OK and "Отмена".
inline DialogTemplate AccompDocTemplate(UINT id, UINT textId) {
    DialogTemplate t{id, "Сопроводительный документ", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                     "MS Sans Serif", 8, 0, 0, 338, 279};
    t.items = {
        {textId, "Edit", "",
         WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL |
             WS_HSCROLL,
         7, 7, 324, 244},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 224, 258, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 281, 258, 50, 14},
    };
    return t;
}

// The messages of a request module that both requests word alike: the load,
// the conversion, the register's state, the payee's account and bank.
inline std::map<UINT, const char*> RequestStrings() {
    return {
        {2, "Ошибка загрузки запроса с ID - %d."},
        {3, "Ошибка при конвертации значения параметра запроса в тип: %s."},
        {5, "Выбранный реестр платежных требований должен находиться в состоянии \"Подготовлен\".\r\nПереведите "
            "данный реестр в состояние \"Подготовлен\" либо выберите другой реестр."},
        {6, "Данное платежное требование не помещено ни в один реестр, отправка его невозможна.\r\nПоместите его в "
            "один из существующих реестров либо создайте новый."},
        {7, "Смена состояния данного платежного требования на \"Подготовлен\" не возможна, т.к. реестр, в который "
            "оно помещено, уже подготовлен к отправке либо отправлен.\r\nПереведите данный реестр в состояние "
            "\"Подготовлен\" и повторите попытку."},
        {8, "Удаление данного платежного требования не возможно, т.к. реестр, в который оно помещено, уже "
            "подготовлен к отправке либо отправлен.\r\nПереведите данный реестр в состояние \"Подготовлен\" и "
            "повторите попытку."},
        {10, "Поле счет получателя \"Кредит\" должно быть заполнено."},
        {11, "Поле \"Банк получателя\" должно быть заполнено."},
    };
}

} // namespace payments::reqtpl
