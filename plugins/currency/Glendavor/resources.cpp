/*
 * Builds the register form, the two row dialogs and the tables' context menu in code and hands
 * them over as one resource table. The register is a fixed list of items with coordinates, while
 * the row dialogs are laid out from top to bottom by one shared function. The control ids tie the
 * templates to the dialog classes and to the focus ids in CheckRegister, so they must change
 * together.
 */
#include "platform/win/resources/resources.h"

#include "plugins/currency/common/dealtemplate.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace glendavor {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;
using namespace currency::tpl;

// The window class "GXWND" has to be registered before the form is created, or Windows fails to
// create the dialog.
DialogItem GridPlace(UINT id, short x, short y, short cx, short cy) {
    return {id, "GXWND", "", WS_TABSTOP | WS_BORDER, x, y, cx, cy};
}

DialogTemplate RegisterTemplate() {
    DialogTemplate t{
        IDD_REGISTER, "Реестр распределения иностранной валюты", kModal, "MS Sans Serif", 8, 0, 0, 470, 372};
    // The order of the items is also the tab order. The up-down 1038 lacks UDS_AUTOBUDDY, so the
    // form's code has to bind it to the percent field 1036.
    t.items = {
        Label(kNoId, "Дата реестра", 10, 9, 50),
        Edit(1023, 62, 7, 55),
        Label(kNoId, "Номер реестра", 130, 9, 55),
        Edit(1017, 188, 7, 60),
        Label(kNoId, "Должность руководителя", 10, 25, 90),
        Edit(1076, 102, 23, 150),
        Label(kNoId, "ФИО Руководителя", 260, 25, 65),
        Edit(1077, 328, 23, 135),
        Label(kNoId, "Гл.Бухгалтер", 10, 41, 50),
        Edit(1026, 62, 39, 150),
        Label(kNoId, "Счет №", 10, 57, 30),
        Edit(1018, 42, 55, 140, ES_READONLY),
        Label(kNoId, "Банк", 190, 57, 20),
        Combo(1020, 212, 55, 251),
        Label(kNoId, "Счет в инобанке:", 10, 73, 60),
        Edit(1035, 72, 71, 140),
        Label(kNoId, "Валюта договора:", 220, 73, 60),
        Combo(1009, 282, 71, 181),
        Label(kNoId, "Процент обязательной продажи:", 10, 89, 110),
        Edit(1036, 122, 87, 25, ES_NUMBER),
        {1038, "msctls_updown32", "", UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_ALIGNRIGHT, 147, 87, 10, 12},
        Label(kNoId, "%", 160, 89, 10),
        Label(kNoId, "I. Расчет суммы, подлежащей продаже, по фактическим поступлениям", 10, 105, 450),
        GridPlace(1004, 10, 115, 453, 95),
        Label(kNoId,
              "II. Расчет суммы, подлежащей продаже, по поступлениям, ранее освобожденным от осуществления "
              "обязательной продажи, либо при неосуществленной обязательной продаже",
              10, 214, 450),
        GridPlace(1016, 10, 232, 453, 95),
        Label(kNoId, "ИТОГО:", 300, 333, 30),
        Edit(1008, 332, 331, 131, ES_READONLY),
    };
    // Item 13, counted from 0 with the labels, is the bank list 1020. An item inserted before it
    // shifts the index, and another control would be disabled.
    t.items[13].style |= WS_DISABLED;
    // Meant for the read-only total 1008, so it has to run while that is still the last item,
    // before the buttons are added.
    t.items[t.items.size() - 1].style &= ~WS_TABSTOP;
    AddOkCancel(t, 170, 352);
    return t;
}

DialogTemplate RowTemplate(UINT id, const char* caption, bool first) {
    const short height = first ? 190 : 172;
    DialogTemplate t{id, caption, kModal, "MS Sans Serif", 8, 0, 0, 330, height};
    short y = 6;
    // Each call places a label at y, its field 10 below, and moves y on by 14 plus the field's
    // height. The first line starts at 6 with its field at 16, and the next starts at 32.
    auto line = [&](UINT control, const char* text, short height = 12, DWORD extra = 0) {
        t.items.push_back(Label(kNoId, text, 8, y, 314));
        t.items.push_back(Edit(control, 8, static_cast<short>(y + 10), 150, extra));
        t.items.back().cy = height;
        y = static_cast<short>(y + 14 + height);
    };
    line(1000, first ? "Дата поступления иностр. валюты:" : "Дата распределения или поступления:");
    // Table II keeps the received amount at 0, so its dialog has no field for it. The other ids
    // are shared by both dialogs.
    if (first) line(1032, "Сумма поступившей иностранной валюты:");
    line(1028, first ? "Сумма поступившей иностранной валюты, подлежащей распределению:"
                     : "Сумма освобожденной или нераспределенной иностранной валюты:");
    // ES_WANTRETURN lets Enter start a new line in the grounds instead of pressing the default
    // button.
    line(1030,
         first
             ? "Наличие льготы, дата и номер документа, обосновывающего неосуществление обязательной продажи "
               "(одна или более, вводятся через точку с запятой):"
             : "Наличие оснований для неосуществления обязательной продажи (указывается пункт либо подпункты "
               "Инструкции), дата и номер документа:",
         30, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | ES_WANTRETURN);
    // Widens the grounds field just added, so it must directly follow that call.
    t.items.back().cx = 314;
    line(1029, first ? "Сумма иностранной валюты, не подлежащая распределению:"
                     : "Сумма ин. валюты, использованная на основании случая, неосуществление обязательной "
                       "продажи:");
    // Read-only because the row dialog computes this amount from the percent and the two sums.
    line(1031, "Размер суммы продажи в счет обязательной продажи:", 12, ES_READONLY);
    AddOkCancel(t, 110, y);
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {RegisterTemplate(), RowTemplate(IDD_ROW_FIRST, "Расчет суммы, подлежащей продаже", true),
                 RowTemplate(IDD_ROW_SECOND,
                             "Расчет суммы, подлежащей продаже по поступлениям ранее прольготированным",
                             false)};
    // The entries sit in a popup below the top level, so a context menu has to be shown from
    // submenu 0. The key names after the tab are only displayed; the keys themselves need handling
    // in code.
    t.menus = {{IDR_TABLE_MENU,
                {{0,
                  "Меню",
                  MF_POPUP,
                  {{ID_TABLE_ADD, "Добавить\tIns"},
                   {ID_TABLE_EDIT, "Редактировать\tEnter"},
                   {ID_TABLE_DEL, "Удалить\tDel"}}}}}};
    return t;
}();

} // namespace

// Stands outside the unnamed namespace, so that the ResourceModule declared in resource.h can be
// reached from other source files.
ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace glendavor
