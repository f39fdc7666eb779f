/*
 * Builds Gastrel's dialogs as tables in code. FormTemplate lays out the application form and
 * RowTemplate the small dialog for one document. Both go with the host dialog, the menu and the
 * icon into one table, which the closing macro takes together with the name ResourceModule,
 * declared in resource.h. The control ids are the contract with the form's code and its tests, so
 * an id changed here must change there too.
 */
#include "platform/win/resources/resources.h"

#include "pluginlib/certtable.h"
#include "cardtemplates.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace gastrel {

namespace {

using orn::res::DialogTemplate;
using namespace orn::cards::tmpl;

DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_GASTREL_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 400, 396};
    t.items = ClientRows(240, 300, 68);
    ContractRow(t.items);
    CardRows(t.items, 58);
    // The shared client, contract and card rows are already in the list, so these go after them.
    // Item order is the tab order of a Windows dialog. 1009 is read-only and 1027 disabled because
    // the reimbursement is not typed here.
    t.items.insert(t.items.end(), {
        Label("Валюта:", 14, 104, 50),
        List(1025, 70, 102, 50),
        Label("Сумма:", 140, 104, 30),
        Edit(1092, 175, 102, 90, ES_RIGHT),
        {kNoId, "Button", "Операция, по которой выполняется отмена авторизации", BS_GROUPBOX, 7, 122, 386, 88},
        Label("Дата:", 14, 135, 50),
        Edit(1006, 70, 133, 60),
        Label("Место:", 14, 151, 50),
        Edit(1007, 70, 149, 316, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 20),
        Label("Описание ситуации, повлекшей необходимость отмены авторизации:", 14, 173, 300),
        Edit(1008, 14, 183, 372, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 24),
        {kNoId, "Button", "Возмещение банку денежных средств в сумме отмененной авторизации в случае списания их с банка",
         BS_GROUPBOX, 7, 214, 386, 28},
        Label("Сумма:", 14, 227, 30),
        Edit(1009, 50, 225, 90, ES_RIGHT | ES_READONLY),
        Label("Валюта:", 150, 227, 30),
        List(1027, 185, 225, 50, WS_DISABLED),
        Label("Приложения (документы, обосновывающие отмену авторизации):", 7, 248, 300),
        {1054, "GXWND", "Реестр", WS_TABSTOP | WS_BORDER, 7, 258, 386, 90},
        Button(1093, "Добавить Ins", 7, 352),
        Button(1094, "Изменить", 62, 352),
        Button(1095, "Удалить Del", 117, 352),
        Label("Дата заявления:", 7, 374, 60),
        Edit(1049, 70, 372, 60),
    });
    return t;
}

DialogTemplate RowTemplate() {
    DialogTemplate t{IDD_GASTREL_ROW, "Добавить/Редактировать документ", kModal, "MS Sans Serif", 8, 0, 0, 300, 96};
    // Without ES_WANTRETURN, Enter in the multi-line edit presses the default button, OK, instead
    // of starting a new line.
    t.items = {
        Label("Документ, обосновывающий отмену авторизации:", 7, 7, 286),
        Edit(1000, 7, 18, 286, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 50),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 76, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 160, 76, 50, 14},
    };
    return t;
}

// Dialog and icon share the number 130, dialog and menu share 131. They do not clash, since
// resources are looked up by type as well as by id.
const orn::res::Table g_resources = orn::accountcert::TableModuleResources(
    {HostDialog(IDD_GASTREL_HOST, 420, 330), FormTemplate(), RowTemplate()}, IDR_GASTREL_MENU, IDI_GASTREL);

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace gastrel
