#include "recallresources.h"

#include "platform/win/controls/controls.h"

namespace recall {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr UINT kNoId = 0xFFFF;

DialogItem Label(const char* text, short x, short y, short cx) {
    return {kNoId, "Static", text, 0, x, y, cx, 8};
}
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12};
}
DialogItem Combo(UINT id, short x, short y, short cx, short cy) {
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, cx, cy};
}
DialogItem Button(UINT id, const char* text, short x, short y, short cx, short cy) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, cy};
}
DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}

DialogTemplate FormTemplate(const sRecallKind& kind) {
    const bool beneficiary = kind.Beneficiary();
    DialogTemplate t{IDD_RECALL_FORM,
                     "",
                     kModal,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     341,
                     static_cast<short>(beneficiary ? 209 : 144)};
    t.items = {
        Group("Общие", 7, 7, 327, 42),
        Label("Клиент:", 12, 18, 28),
        Edit(IDC_RC_CLIENT, 41, 16, 292, ES_READONLY),
        Label("УНП:", 12, 34, 28),
        Edit(IDC_RC_UNP, 41, 32, 45, WS_DISABLED),
        Label("Дата заявления:", 228, 34, 58),
        Edit(IDC_RC_APPDATE, 288, 32, 45),
        Group("Отзываемое платежное поручение", 7, 52, 327, 63),
        Label("Счет:", 12, 65, 22),
        Combo(IDC_RC_ACCOUNT, 35, 63, 188, 90),
        Button(IDC_RC_CHOOSE, "Выбрать...", 226, 63, 108, 14),
        Label("№:", 12, 82, 22),
        Edit(IDC_RC_NUMBER, 35, 80, 62),
        Label("ID документа:", 225, 82, 50),
        Edit(IDC_RC_DOCID, 277, 80, 55, ES_READONLY),
        Label("Дата:", 12, 98, 22),
        Edit(IDC_RC_DATE, 35, 96, 44),
    };
    // The read-only ID is no stop of the Tab key.
    t.items[14].style &= ~WS_TABSTOP;
    switch (kind.form) {
    case Form::Order:
    case Form::Standing:
        t.items.push_back(Label("Сумма:", 85, 98, 26));
        t.items.push_back(Edit(IDC_RC_AMOUNT_OR_CURRENCY, 113, 96, 110));
        t.items.push_back(Group("Бенефициар", 7, 119, 327, 65));
        t.items.push_back(Label("Наименование:", 12, 132, 52));
        t.items.push_back(Edit(IDC_RC_RECNAME, 66, 130, 268));
        t.items.push_back(Label("Номер счета:", 12, 150, 52));
        t.items.push_back(Edit(IDC_RC_RECACC, 66, 148, 157));
        t.items.push_back(Label("Банк:", 12, 168, 52));
        t.items.push_back(Combo(IDC_RC_BANK_OR_AMOUNT, 66, 166, 157, 83));
        t.items.push_back(Button(IDC_RC_TAKECLIENT, "...", 226, 166, 13, 12));
        t.items.push_back(Button(IDC_RC_ADDCLIENT, "+", 243, 166, 13, 12));
        t.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 117, 188, 50, 14});
        t.items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 175, 188, 50, 14});
        break;
    case Form::StandingCurrency:
    case Form::CurrencyOrder:
        t.items.push_back(Label("Валюта:", 85, 98, 26));
        t.items.push_back(Combo(IDC_RC_AMOUNT_OR_CURRENCY, 113, 96, 110, 120));
        if (kind.form == Form::CurrencyOrder) {
            t.items.push_back(Label("Сумма:", 228, 98, 26));
            t.items.push_back(Edit(IDC_RC_BANK_OR_AMOUNT, 256, 96, 76));
        }
        t.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 117, 123, 50, 14});
        t.items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 175, 123, 50, 14});
        break;
    }
    return t;
}

DialogTemplate Picker(const sRecallKind& kind) {
    DialogTemplate t{
        IDD_RECALL_PICKER, kind.pickerCaption, kModal | WS_THICKFRAME, "MS Sans Serif", 8, 0, 0, 451, 250};
    t.items = {
        Group("Период", 13, 8, 183, 40),
        Label("с", 20, 20, 8),
        Edit(IDC_PK_FROM, 29, 18, 44),
        Label("по", 80, 20, 12),
        Edit(IDC_PK_TO, 93, 18, 44),
        Button(IDC_PK_RELOAD, "Обновить", 141, 17, 50, 14),
        {IDC_PK_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 7, 52, 437, 170},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 172, 229, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 226, 229, 50, 14},
    };
    return t;
}

DialogTemplate Progress() {
    DialogTemplate t{IDD_RECALL_PROGRESS,
                     "Чтение данных. Подождите...",
                     WS_POPUP | WS_CAPTION,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     269,
                     25};
    t.items = {{IDC_PK_PROGRESS, PROGRESS_CLASS, "", WS_BORDER, 7, 7, 255, 11}};
    return t;
}

} // namespace

orn::res::Table RecallResources(const sRecallKind& kind) {
    orn::res::Table t;
    t.dialogs = {FormTemplate(kind), Picker(kind), Progress()};
    t.strings = {{1, kind.text1}, {2, kind.text2}, {5, kind.text5}, {6, kind.text6}, {7, kind.text7}};
    if (kind.form == Form::Order)
        t.menus = {{IDR_RECALL_PICKER_MENU,
                    {{0,
                      "Список платежей",
                      MF_POPUP,
                      {{0,
                        "Сортировать",
                        MF_POPUP,
                        {{32773, "По возрастанию", 0, {}}, {32774, "По убыванию", 0, {}}}}}}}}};
    return t;
}

} // namespace recall
