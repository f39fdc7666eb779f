/*
 * Builds the plugin's dialogs, the grid's context menu and a bitmap in code and registers them as
 * one table. The table is filled once during static initialisation; the dialogs and the grid later
 * reach it through the handle from ResourceModule. Parts of the form are laid out by shared
 * helpers that get their control numbers from here, so these numbers must agree with the ones the
 * form and the check use.
 */
#include "plugins/shared/dealframe/pictures.h"
#include "platform/win/resources/resources.h"

#include "plugins/currency/common/dealtemplate.h"
#include "plugins/currency/common/goodsname.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace cassivel {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;
using namespace currency::tpl;

// Items are created in the order they are added, which in a Windows dialog is also the tab order,
// so moving a block changes how the keyboard walks through the form.
DialogTemplate BuyOutTemplate() {
    DialogTemplate t{IDD_BUYOUT, "Заявка на покупку иностранной валюты на БВФБ", kModal, "MS Sans Serif", 8, 0, 0,
                     420, 470};
    AddDateAndNumber(t, 410, 3, 1010, 0);
    AddHeads(t, 300, 130, 215, 275, 135);
    AddItems(t, {
        Group("Покупатель", 5, 66, 410, 92),
    });
    // The check reports a bad buyer's account on control 1011 and a bad buyer's bank on 1003;
    // after renumbering here a refusal would point to the wrong control.
    AddAccountRow(t, "№ счета:", 40, 76, 1011, 1004, 1012, 1003);
    // Buttons 1008 and 1013 are created hidden: code can still find them by number, but the user
    // does not see them.
    AddItems(t, {
        Label(kNoId, "№ счета:", 10, 94, 40),
        Edit(1006, 55, 92, 150),
        Hidden(Button(1008, "Выбрать...", 210, 92, 45)),
        Hidden(Button(1013, "", 258, 92, 14, BS_BITMAP)),
        Label(kNoId, "Банк:", 278, 94, 22),
        Combo(1007, 300, 92, 110),
    });
    AddEmployeeRow(t, 110, 1014, 1063, 1062, "Тел.", 1056);
    // Radio buttons 1035 and 1036 stand beside the amount (1017) and the equivalent (1019).
    // WS_GROUP on the first puts both in one group, so checking one clears the other. The
    // commission (1022) and the total (1024) are read-only because they are calculated.
    AddItems(t, {
        Group("Условия покупки валюты", 5, 160, 410, 110),
        Label(kNoId, "Валюта:", 10, 172, 40),
        Combo(1016, 55, 170, 120),
        Check(1039, "Курс биржи", 185, 171, 60),
        Label(kNoId, "Макс. курс покупки:", 250, 172, 75),
        Edit(1018, 330, 170, 80),
        {1035, "Button", "", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 188, 10, 10},
        Label(kNoId, "Сумма покупки ин. валюты:", 22, 188, 110),
        Edit(1017, 140, 186, 90),
        {1036, "Button", "", BS_AUTORADIOBUTTON, 10, 204, 10, 10},
        Label(1040, "Эквивалент для покупки, BYN", 22, 204, 115),
        Edit(1019, 140, 202, 90),
        Label(kNoId, "Размер комиссионного вознаграждения банка, %:", 10, 220, 175),
        Edit(1009, 190, 218, 50),
        Label(kNoId, "Сумма комиссионного вознаграждения:", 10, 236, 175),
        Edit(1022, 190, 234, 90, ES_READONLY),
        Label(kNoId, "Общая сумма бел. рублей:", 10, 252, 175),
        Edit(1024, 190, 250, 90, ES_READONLY),

        Group("Обратная продажа", 5, 272, 410, 24),
    });
    AddAccountRow(t, "№ счета:", 40, 280, 1025, 1027, 1023, 1026);
    // Item 1038 holds the place that CTargetGrid takes over. Its window class GXWND must be
    // registered before the dialog is created, as Windows by default fails the whole dialog over
    // an unknown class. Combo 1031 is CBS_DROPDOWN, so it takes typed text as well as a choice.
    AddItems(t, {
        Group("Целевое направление", 5, 298, 410, 150),
        Label(kNoId, "пп. пункта 20 Инструкции:", 10, 310, 100),
        Combo(1029, 115, 308, 295),
        Label(kNoId, "Код ТНВЭД:", 10, 326, 45),
        Edit(1080, 60, 324, 50),
        Button(1065, "...", 112, 324, 14),
        Label(kNoId, "Название товара", 135, 326, 60),
        Edit(1030, 200, 324, 210),
        Label(kNoId,
              "Документы (номер, дата, название), подтверждающие основание для покупки иностранной валюты:",
              10, 342, 400),
        {1038, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, 352, 400, 50},
        Label(kNoId, "Дополнительная информация:", 10, 408, 110),
        Combo(1031, 125, 406, 285, CBS_DROPDOWN | CBS_AUTOHSCROLL),
        Check(1032, "Очередность платежа", 10, 425, 85),
        Edit(1033, 100, 423, 25, ES_READONLY | ES_NUMBER),
        Button(1034, "", 128, 423, 14, BS_BITMAP),
        Label(kNoId, "Тип сессии:", 250, 425, 45),
        Combo(1037, 300, 423, 110),
    });
    AddOkCancel(t, 150, 452);
    return t;
}

DialogTemplate TnvedTemplate() {
    DialogTemplate t{IDD_TNVED, "Код ТНВЭД", kModal, "MS Sans Serif", 8, 0, 0, 300, 200};
    t.items = {
        {IDC_TNVED_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 5, 290, 170},
        {IDOK, "Button", "Вставить", WS_TABSTOP | BS_DEFPUSHBUTTON, 90, 180, 55, 14},
        {IDCANCEL, "Button", "Отменить", WS_TABSTOP | BS_PUSHBUTTON, 155, 180, 55, 14},
    };
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {BuyOutTemplate(), TnvedTemplate(), currency::GoodsNameTemplate()};
    // The commands sit in a popup below the menu bar because TrackPopupMenu needs a popup; the
    // grid fetches it with GetSubMenu(menu, 0), so it has to stay first.
    t.menus = {{IDR_TARGETGRID_MENU,
                {{0,
                  "Меню",
                  MF_POPUP,
                  {{ID_TARGET_ADD, "Добавить строку"},
                   {ID_TARGET_DELETE, "Удалить строку"},
                   {ID_TARGET_CLEAR, "Очистить строку"}}}}}};
    t.bitmaps = {currency::AddFirmPicture(IDB_ADD_FIRM)};
    return t;
}();

} // namespace

// Must stay inside namespace cassivel, where resource.h declares ResourceModule.
ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace cassivel
