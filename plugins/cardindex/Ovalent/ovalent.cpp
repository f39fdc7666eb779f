// Ovalent: the subscription to the periodic sending of another query type's
// results (query type 10). The journal calls AddEditQuery for the form; the
// module offers nothing else.
#include "core/tevrand/moduleresource.h"
#include "entrypoints.h"
#include "platform/win/controls/controls.h"
#include "pluginlib/checkmsg.h"
#include "subscription.h"
#include "pluginlib/formtemplate.h"

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// For labels and the group box, which no code looks up; controls that are renamed, hidden or
// disabled need an id of their own.
constexpr UINT kNoId = 0xFFFF;

DialogItem Label(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Static", text, 0, x, y, cx, 8};
}
// The height of 120 includes the dropped-down list, not just the closed box.
DialogItem Combo(UINT id, short x, short y, short cx) {
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, cx, 120};
}
DialogItem Edit(UINT id, short x, short y, short cx) {
    return {id, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, x, y, cx, 12};
}

orn::res::Table Resources() {
    using namespace ovalent;
    orn::res::DialogTemplate t = orn::plugin::SizableModalTemplate(IDD_SUBSCRIPTION, "Подписка", 330, 200);
    // The order matters. The two radio buttons stand next to each other and the group starts at
    // the first, so DDX_Radio reads 0 for subscribing and 1 for removing. It is also the tab
    // order.
    t.items = {
        Label(kNoId, "Запрос", 7, 9, 60),
        Combo(IDC_SB_TYPE, 70, 7, 253),
        Label(kNoId, "Период рассылки", 7, 26, 60),
        Combo(IDC_SB_PERIOD, 70, 24, 120),
        Label(IDC_SB_ACCOUNT_LABEL, "Счет", 7, 43, 60),
        Combo(IDC_SB_ACCOUNT, 70, 41, 253),
        Label(IDC_SB_START_LABEL, "Время", 7, 60, 90),
        Edit(IDC_SB_START, 100, 58, 40),
        Label(IDC_SB_END_LABEL, "Время окончания рассылки", 150, 60, 100),
        Edit(IDC_SB_END, 255, 58, 40),
        Label(IDC_SB_INTERVAL_LABEL, "Периодичность (мин.)", 7, 77, 90),
        Edit(IDC_SB_INTERVAL, 100, 75, 30),
        {kNoId, "Button", "Операция", BS_GROUPBOX, 7, 92, 316, 30},
        {IDC_SB_SUBSCRIBE, "Button", "Подписаться", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 14, 104, 100,
         10},
        {IDC_SB_REMOVE, "Button", "Удалить из подписки", WS_TABSTOP | BS_AUTORADIOBUTTON, 140, 104, 120, 10},
        {IDC_SB_GRID, "GXWND", "ParamsGrid", WS_TABSTOP | WS_BORDER, 7, 126, 316, 40},
        {IDC_SB_PANEL, "Button", "Вход.параметры >>", WS_TABSTOP | BS_PUSHBUTTON, 7, 176, 80, 14},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 213, 176, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 273, 176, 50, 14},
    };
    orn::res::Table table;
    table.dialogs = {t};
    return table;
}

// Must be defined before the registrar: objects in one source file are built in order of
// definition, and the registrar is given this table. Its address also identifies the module in
// AddEditQuery.
const orn::res::Table g_resources = Resources();
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

} // namespace

// Runs the form modally and returns its result. Exceptions are reported here and do not reach the
// journal; after one the caller gets IDCANCEL, the same as when the user gives up.
ORN_PLUGIN_EXPORT int AddEditQuery(int mode, std::vector<CParam>* params, Account* account, long id,
                                   long status, CWnd* parent) {
    if (!params) return IDCANCEL;
    // Stands outside the try block so that it is set before the dialog is created and still holds
    // after the dialog is destroyed.
    CModuleResourceManage resources(orn::res::ModuleOfTable(&g_resources));
    try {
        ovalent::CSetOvalentDialog dlg(mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    return IDCANCEL;
}
