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
void AddDateAndNumber(orn::res::DialogTemplate& t, short cx, UINT date, UINT number, DWORD numberStyle) {
    AddItems(t, {Group("Общие", 5, 3, cx, 60), Label(kNoId, "Дата заявки:", 10, 14, 60), Edit(date, 75, 12, 55),
                 Label(kNoId, "Номер заявки:", 140, 14, 60), Edit(number, 205, 12, 60, numberStyle)});
}
void AddHeads(orn::res::DialogTemplate& t, short headCx, short nameCx, short accountantX, short editX,
              short accountantCx) {
    AddItems(t, {Label(kNoId, "Должность руководителя:", 10, 30, 95), Edit(1076, 110, 28, headCx),
                 Label(kNoId, "ФИО руководителя:", 10, 46, 70), Edit(1077, 80, 44, nameCx),
                 Label(kNoId, "Гл. бухгалтер:", accountantX, 46, 55), Edit(1078, editX, 44, accountantCx)});
}
void AddAccountRow(orn::res::DialogTemplate& t, const char* label, short labelCx, short y, UINT account, UINT choose,
                   UINT add, UINT bank, short bankCx) {
    const short text = static_cast<short>(y + 2);
    AddItems(t, {Label(kNoId, label, 10, text, labelCx), Edit(account, 55, y, 150),
                 Button(choose, "Выбрать...", 210, y, 45), Button(add, "", 258, y, 14, BS_BITMAP),
                 Label(kNoId, "Банк:", 278, text, 22), Combo(bank, 300, y, bankCx)});
}
void AddEmployeeRow(orn::res::DialogTemplate& t, short y, UINT name, UINT choose, UINT add, const char* telLabel,
                    UINT tel, short telX, short telCx) {
    const short text = static_cast<short>(y + 2);
    AddItems(t, {Label(kNoId, "Ф.И.О. сотрудника:", 10, text, 70), Edit(name, 85, y, 150),
                 Button(choose, "Выбрать...", 240, y, 45), Button(add, "", 288, y, 14, BS_BITMAP),
                 Label(kNoId, telLabel, 310, text, 20), Edit(tel, telX, y, telCx)});
}
void AddItems(orn::res::DialogTemplate& t, std::initializer_list<DialogItem> items) {
    t.items.insert(t.items.end(), items);
}
void AddOkCancel(orn::res::DialogTemplate& t, short x, short y) {
    t.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, x, y, 55, 14});
    t.items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, static_cast<short>(x + 65), y, 55, 14});
}

} // namespace currency::tpl
