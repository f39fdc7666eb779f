/*
 * Builds the plug-in's dialogs, menu, string and icons as tables in memory and registers them
 * while static objects are being initialized. One table, g_resources, is filled by a lambda,
 * handed to the registrar and later used by ResourceModule to find the module handle. The control
 * numbers in the templates must match those the dialog classes use.
 */
#include "platform/win/resources/resources.h"

#include "platform/win/controls/controls.h"
#include "pluginlib/signlist.h"
#include "resource.h"
#include "resources.h"

namespace lastova {

namespace {

using orn::res::DialogTemplate;
using orn::res::MenuItem;
using orn::res::MenuTemplate;

DialogTemplate ReestrDialog() {
    // Sizes are in dialog units. The controls keep a margin of 7: the grid spans 7 to 463 of the
    // width of 470 and ends at 222, above the button at 229. The window class "GXWND" must be
    // registered before the dialog is created, or its creation fails.
    DialogTemplate t{IDD_LASTOVA,
                     "Реестр документов",
                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     470,
                     250};
    t.items = {
        {IDC_LASTOVA_NOTICE, "Static", "", 0, 7, 7, 456, 40},
        {IDC_LASTOVA_LABEL, "Static", "Список запрашиваемых документов:", 0, 7, 50, 200, 8},
        {IDC_LASTOVA_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 7, 60, 456, 162},
        {IDCANCEL, "Button", "Закрыть", WS_TABSTOP | BS_PUSHBUTTON, 413, 229, 50, 14},
    };
    return t;
}

DialogTemplate SelectDialog() {
    DialogTemplate t{IDD_LASTOVA_SELECT,
                     "Список доступных реестров и документов",
                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     400,
                     200};
    // The number 0xFFFF is for a static text that is not looked up by number. The other controls
    // have numbers of their own because the dialog moves, resizes or reads them.
    t.items = {
        {0xFFFF, "Static",
         "Выберите доступный документ реестра, к которому необходимо привязать создаваемый документ:", 0, 7,
         7, 386, 8},
        {IDC_SELECT_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 7, 18, 386, 140},
        {IDC_SELECT_NO_REESTR, "Button", "Создать документ без реестра", WS_TABSTOP | BS_AUTOCHECKBOX, 7, 163,
         200, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 283, 179, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 343, 179, 50, 14},
    };
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    // The template and the icons are built from the same set of numbers, so the list finds its own
    // icons.
    const sSignListIds signs = SignListIds();
    t.dialogs = {ReestrDialog(), SelectDialog(), SignListTemplate(signs)};
    t.icons = SignListIcons(signs);
    t.strings = {{IDS_NOT_BY_CLIENT, "Данный запрос не может быть создан клиентом."}};
    // The text after the tab character is only shown at the right of the item. It binds no key, so
    // the shortcuts have to be handled by the window that shows the menu.
    t.menus = {MenuTemplate{
        IDR_LASTOVA_MENU,
        {MenuItem{0,
                  "Реестр документов",
                  MF_POPUP,
                  {MenuItem{ID_REESTR_CREATE_EDIT, "Создать/Редактировать\tEnter"},
                   MenuItem{0, "", MF_SEPARATOR}, MenuItem{ID_REESTR_ALLOW_SEND, "Разрешить отправку\t+"},
                   MenuItem{ID_REESTR_FORBID_SEND, "Запретить отправку\t-"},
                   MenuItem{ID_REESTR_SIGNS, "Подписи ЭЦП"}, MenuItem{0, "", MF_SEPARATOR},
                   MenuItem{ID_REESTR_SHOW, "Просмотр\\Печать\tF4"}}}}}};
    return t;
}();

// Has to stay below g_resources: static objects of one source file are initialized in the order of
// their definition, and the registrar needs a filled table.
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

} // namespace

sSignListIds SignListIds() {
    // The values are matched by position, so their order must follow the members of sSignListIds.
    return {IDD_LASTOVA_SIGNS, IDC_LASTOVA_SIGN_LIST, IDI_LASTOVA_SIGN_PERSON, IDI_LASTOVA_SIGN_GROUP,
            IDI_LASTOVA_SIGN_NONE};
}

HINSTANCE ResourceModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace lastova
