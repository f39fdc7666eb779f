/*
 * Lays out the register form and the dialog for one transfer in code, and hands them to the module
 * with its host dialog, menu and icon. The handlers address controls by bare numbers such as 1054
 * or 1092, so an id changed here must change in the form, the dialog and the check as well.
 */
#include "platform/win/resources/resources.h"

#include "pluginlib/certtable.h"
#include "cardtemplates.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace firmoth {

namespace {

using orn::res::DialogTemplate;
using namespace orn::cards::tmpl;

// A child window without a caption. Buttons 1093 to 1095 drive the grid 1054, and 1028 opens the
// contract picker.
DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_FIRMOTH_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 400, 210};
    t.items = ClientRows(240, 300, 68);
    ContractRow(t.items, WS_DISABLED);
    t.items.insert(t.items.end(), {
        Pick(1028, 170, 43),
        {1054, "GXWND", "Реестр", WS_TABSTOP | WS_BORDER, 7, 62, 386, 100},
        Button(1093, "Добавить Ins", 7, 166),
        Button(1094, "Изменить", 62, 166),
        Button(1095, "Удалить Del", 117, 166),
        Label("Дата заявления:", 7, 188, 60, 8, 1026),
        Edit(1049, 70, 186, 60),
    });
    return t;
}

// Names, RBS numbers and currency are read-only: they come from the cards picked with 1019
// (paying) and 1023 (receiving). The amount 1092 is the one field typed by hand.
DialogTemplate RowTemplate() {
    DialogTemplate t{IDD_FIRMOTH_ROW, "Добавить/Редактировать перевод", kModal, "MS Sans Serif", 8, 0, 0, 300, 150};
    t.items = {
        {kNoId, "Button", "Карта, с которой ПЕРЕВОДЯТ средства", BS_GROUPBOX, 7, 4, 286, 56},
        Label("ФИО:", 14, 17, 50),
        Edit(1017, 70, 15, 196, ES_READONLY),
        Pick(1019, 270, 15),
        Label("Номер RBS:", 14, 31, 50),
        Edit(1018, 70, 29, 196, ES_READONLY),
        Label("Валюта:", 14, 45, 50),
        Edit(1029, 70, 43, 40, ES_READONLY),
        {kNoId, "Button", "Карта, на которую ЗАЧИСЛЯЮТ средства", BS_GROUPBOX, 7, 64, 286, 42},
        Label("ФИО:", 14, 77, 50),
        Edit(1020, 70, 75, 196, ES_READONLY),
        Pick(1023, 270, 75),
        Label("Номер RBS:", 14, 91, 50),
        Edit(1022, 70, 89, 196, ES_READONLY),
        Label("Сумма:", 14, 113, 50),
        Edit(1092, 70, 111, 90, ES_RIGHT),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 130, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 160, 130, 50, 14},
    };
    return t;
}

const orn::res::Table g_resources = orn::accountcert::TableModuleResources(
    {HostDialog(IDD_FIRMOTH_HOST, 420, 250), FormTemplate(), RowTemplate()}, IDR_FIRMOTH_MENU, IDI_FIRMOTH);

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace firmoth
