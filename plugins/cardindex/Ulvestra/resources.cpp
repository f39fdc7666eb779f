#include "resources.h"

#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"

namespace ulvestra {

namespace {

constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

orn::res::DialogTemplate Form() {
    orn::res::DialogTemplate d{
        IDD_ULVESTRA,
        "Заявление взыскателя на изменение номера счета взыскателя, реквизитов банка-получателя в платежных "
        "требованиях, находящихся в картотеке к внебалансовому счету \"Расчетные документы, не оплаченные в "
        "срок\" в банке-отправителе",
        DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
        "MS Sans Serif",
        8,
        0,
        0,
        400,
        260};
    d.items = {
        {0xFFFF, "Button", "Общие", BS_GROUPBOX, 7, 4, 386, 58},
        {0xFFFF, "Static", "Дата:", 0, 15, 18, 60, 8},
        {IDC_DATE, "Edit", "", kEdit, 80, 16, 70, 12},
        {0xFFFF, "Static", "Банк-отправитель:", 0, 15, 32, 60, 8},
        {IDC_BANK_SEND, "ComboBox", "", kList, 80, 30, 305, 100},
        {0xFFFF, "Static", "Клиент:", 0, 15, 46, 60, 8},
        {IDC_CLIENT, "Edit", "", kEdit | WS_DISABLED, 80, 44, 305, 12},
        {0xFFFF, "Button", "Реквизиты взыскания", BS_GROUPBOX, 7, 66, 386, 48},
        {0xFFFF, "Static", "ПРЕЖНИЕ", 0, 15, 80, 40, 8},
        {0xFFFF, "Static", "Счет:", 0, 58, 80, 20, 8},
        {IDC_ACC_OLD, "Edit", "", kEdit, 80, 78, 120, 12},
        {0xFFFF, "Static", "Банк:", 0, 205, 80, 20, 8},
        {IDC_BANK_OLD, "ComboBox", "", kList, 228, 78, 157, 100},
        {0xFFFF, "Static", "НОВЫЕ", 0, 15, 96, 40, 8},
        {0xFFFF, "Static", "Счет:", 0, 58, 96, 20, 8},
        {IDC_ACC_NEW, "Edit", "", kEdit, 80, 94, 120, 12},
        {0xFFFF, "Static", "Банк:", 0, 205, 96, 20, 8},
        {IDC_BANK_NEW, "ComboBox", "", kList, 228, 94, 157, 100},
        {0xFFFF, "Button", "Документы, требующие изменений", BS_GROUPBOX, 7, 118, 386, 114},
        {IDC_DOCS, "GXWND", "Custom1", WS_TABSTOP | WS_BORDER, 15, 130, 370, 96},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 280, 238, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 338, 238, 55, 14},
    };
    return d;
}

orn::res::DialogTemplate DocDialog() {
    orn::res::DialogTemplate d =
        orn::plugin::ModalTemplate(IDD_DOC, "Добавление/Редактирование документа", 230, 104);
    d.items = {
        {0xFFFF, "Button", "Документ", BS_GROUPBOX, 7, 4, 216, 74},
        {0xFFFF, "Static", "Наименование:", 0, 15, 18, 55, 8},
        {IDC_DOC_NAME, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 72, 16, 145,
         100},
        {0xFFFF, "Static", "Номер:", 0, 15, 34, 55, 8},
        {IDC_DOC_NUMBER, "Edit", "", kEdit, 72, 32, 80, 12},
        {0xFFFF, "Static", "Дата:", 0, 15, 48, 55, 8},
        {IDC_DOC_DATE, "Edit", "", kEdit, 72, 46, 70, 12},
        {0xFFFF, "Static", "Сумма:", 0, 15, 62, 55, 8},
        {IDC_DOC_SUM, "Edit", "", kEdit | ES_RIGHT, 72, 60, 80, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 84, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 168, 84, 55, 14},
    };
    return d;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs.push_back(Form());
    t.dialogs.push_back(DocDialog());
    t.menus.push_back({IDR_DOCMENU,
                       {{0,
                         "Рсчетные документы",
                         MF_POPUP,
                         {{ID_DOC_ADD, "Добавить\tIns"},
                          {ID_DOC_EDIT, "Изменить\tEnter"},
                          {ID_DOC_DELETE, "Удалить\tDel"}}}}});
    t.strings = {{IDS_PARAM_NOT_SET, "Параметр  \"%s\" (%s) не задан либо выбрано некорректное значение"}};
    return t;
}();

} // namespace

ORN_EXTENSION_RESOURCES_AS(g_resources, Instance)

CString LoadModuleString(UINT id) {
    return orn::plugin::ModuleString(Instance(), id);
}

} // namespace ulvestra
