// Wolvane's module: its resources and its class table for the class broker.
#include "extparamdb.h"
#include "extparamform.h"
#include "extparamsetup.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace {

// Built once while the module loads. The table's address serves as the module's identity in
// WolvaneInstance, and g_registrar below is initialised from it, so the table must stay declared
// first.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    constexpr DWORD kList = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
    orn::res::DialogTemplate dlg{IDD_EXTPARAM,
                                 "Создание/Редактирование параметра",
                                 DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                 "MS Sans Serif",
                                 8,
                                 0,
                                 0,
                                 280,
                                 150};
    // The value edit and the value list start at the same spot, 105,100, so only one of them can
    // be of use at a time. The height of 100 given to the combo boxes covers the dropped list, not
    // the closed field.
    dlg.items = {
        {0xFFFF, "Button", "Данные параметра", BS_GROUPBOX, 5, 3, 270, 120},
        {0xFFFF, "Static", "Тип субъекта:", 0, 12, 17, 90, 8},
        {IDC_EXTPARAM_TYPEOBJECT, "ComboBox", "", kList, 105, 15, 165, 100},
        {0xFFFF, "Static", "Идентификатор параметра:", 0, 12, 34, 90, 8},
        {IDC_EXTPARAM_ID, "Edit", "", kEdit, 105, 32, 165, 12},
        {0xFFFF, "Static", "Наименование параметра:", 0, 12, 51, 90, 8},
        {IDC_EXTPARAM_NAME, "Edit", "", kEdit, 105, 49, 165, 12},
        {0xFFFF, "Static", "Тип параметра:", 0, 12, 68, 90, 8},
        {IDC_EXTPARAM_KIND, "ComboBox", "", kList, 105, 66, 165, 100},
        {IDC_EXTPARAM_SIZE_LABEL, "Static", "Размер данных:", 0, 12, 85, 90, 8},
        {IDC_EXTPARAM_SIZE, "Edit", "", kEdit, 105, 83, 60, 12},
        {IDC_EXTPARAM_VALUE_LABEL, "Static", "Значение:", 0, 12, 102, 90, 8, 0, true},
        {IDC_EXTPARAM_VALUE_EDIT, "Edit", "", kEdit, 105, 100, 165, 12, 0, true},
        {IDC_EXTPARAM_VALUE_LIST, "ComboBox", "", kList, 105, 100, 165, 100, 0, true},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 150, 130, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 215, 130, 60, 14},
    };
    t.dialogs.push_back(dlg);
    orn::res::MenuTemplate menu;
    menu.id = IDR_EXTPARAM_GRID_MENU;
    menu.items = {{0,
                   "Меню доп. параметров",
                   MF_POPUP,
                   {{ID_EXTPARAM_EDIT, "Изменить\tEnter", MF_STRING, {}},
                    {ID_EXTPARAM_DELETE, "Удалить\tDel", MF_STRING, {}}}}};
    t.menus.push_back(menu);
    t.strings = {{52546, "Счет"},
                 {52547, "Элемент управления редактирования строковых данных"},
                 {52548, "Деньги"},
                 {52549, "Элемент управления редактирования числовых данных"},
                 {52550, "Элемент управления редактирования даты"},
                 {52551, "Элемент управления: комбо-бокс"}};
    // Adds the set-up window's menu and key table with push_back, so the entries made above stay
    // as they are.
    AppendSetupResources(t);
    return t;
}();

const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE WolvaneInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}

extern "C" __attribute__((visibility("default"))) void
ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    // These names must match the ones given to LoadClass, as in the set-up document's constructor.
    // An unknown name leaves both output arguments untouched, so the caller has to preset
    // runtimeClass to notice it.
    if (className == "CExtParamForm") {
        runtimeClass = RUNTIME_CLASS(CExtParamForm);
        // The description is optional: with a null pointer the caller gets the class alone.
        if (description) *description = "Класс для работы с доп. параметрами";
    } else if (className == "CDtExtParam") {
        runtimeClass = RUNTIME_CLASS(CDtExtParam);
        if (description) *description = "Класс для работы с базой данных доп. параметрами";
    }
}
