/*
 * Builds the host dialog and the application form as templates in code and registers them, with
 * the icon, as this module's resources. The two functions run once, when g_resources is
 * initialised, and ResourceModule then stands for the finished table. The control ids are the link
 * to the rest of the plug-in: DoDataExchange binds by them, and CheckQueryInternal names them in
 * its refusals. An id changed here must change there too.
 */
#include "platform/win/resources/resources.h"

#include "platform/win/controls/controls.h"
#include "plugins/requests/common/acqlayout.h"
#include "plugins/requests/common/acquiring.h"
#include "resource.h"
#include "pluginlib/hosttemplate.h"
#include "pluginlib/moduleresources.h"

namespace quellin {

namespace {

using namespace acquiring::layout;
using orn::res::DialogTemplate;

DialogTemplate HostTemplate() {
    return orn::formhost::HostTemplate(IDD_QUELLIN_HOST, 521, 342, {176, 320, 78, 15}, {265, 320, 79, 15});
}

// Left column fields run from 7 to 212, right column fields from 218 to 418, and the full-width
// groups from 7 to 418 (7 + 411). The read-only edits hold what the form takes from the client's
// passport data: name, UNP, address, bank and bank code. The order of the items is also the order
// in which Tab visits them, so a new control belongs beside its neighbours on the screen and not
// at the end of the list.
DialogTemplate FormTemplate() {
    // WS_CHILD, since the form lives inside the host dialog. It is 409 units high against the
    // host's 342, so its lower part is reached by scrolling.
    DialogTemplate t{IDD_QUELLIN_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 425, 409};
    t.items = {
        Label("Дата:", 7, 9, 20),
        Edit(1003, 30, 7, 50),
        Label("УНП:", 90, 9, 20),
        Edit(1004, 112, 7, 50, ES_READONLY),
        Label("Расчетный счет:", 175, 9, 60),
        Edit(1012, 238, 7, 180),
        // The legal entity on the left.
        Label("Полное наименование юр. лица:", 7, 24, 200),
        Edit(1002, 7, 33, 205, ES_READONLY),
        Label("Юридический адрес:", 7, 48, 200),
        Edit(1005, 7, 57, 205, WS_TABSTOP | ES_READONLY),
        Label("Телефон:", 7, 72, 60),
        Edit(1008, 7, 81, 100),
        Label("Факс:", 112, 72, 60),
        Edit(1010, 112, 81, 100),
        Label("Адрес электронной почты для получения данных доступа на портал эквайринга и пин-кода "
              "для управления данными сотрудников:",
              7, 96, 205, 24),
        Edit(1011, 7, 121, 205),
        Label("Адрес электронной почты для получения кода активации приложения MarvoKelvaro:", 7, 136, 205,
              16),
        Edit(1031, 7, 153, 205),
        // The bank, the trade point and the contact person on the right.
        Label("Наименование банка:", 218, 24, 130),
        Edit(1014, 218, 33, 140, ES_READONLY),
        Label("Код банка:", 363, 24, 50),
        {1015, "Edit", "", WS_BORDER | ES_AUTOHSCROLL | ES_READONLY | WS_DISABLED, 363, 33, 55, 12},
        Group(kNoId, "Фирма (ОТС)", 218, 48, 200, 62),
        Label("Название торговой точки:", 223, 58, 120),
        Edit(1006, 223, 67, 120),
        Label("Телефон:", 348, 58, 60),
        Edit(1009, 348, 67, 65),
        Label("Адрес:", 223, 84, 60),
        Edit(1007, 223, 93, 190),
        Label("Лицо в ОТС для связи:", 218, 116, 120),
        Edit(1017, 218, 125, 120),
        Label("Телефон:", 343, 116, 60),
        Edit(1018, 343, 125, 75),
        Group(kNoId, "Вид деятельности", 7, 172, 411, 46),
        Check(1103, "Розничная торговля", 12, 183, 100),
        Check(1104, "Предприятие общественного питания", 115, 183, 150),
        Check(1105, "Универсальный магазин", 270, 183, 140),
        Check(1108, "Универсальный магазин при АЗС", 12, 195, 130),
        Check(1109, "Оптовая торговля", 145, 195, 80),
        Check(1110, "Гостиничные услуги", 230, 195, 90),
        Check(1111, "АЗС", 325, 195, 40),
        Check(1112, "Прочее", 12, 206, 60),
        Label("Предлагаемые товары и услуги:", 7, 224, 200),
        {1023, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, 7, 233, 411,
         22},
        Label("Предполагаемый оборот по 1 терминалу в месяц, рублей:", 7, 262, 220),
        Edit(1115, 230, 260, 100),
        Group(1116, "Информация о ключевых лицах юридического лица", 7, 278, 411, 124),
        {acquiring::IDC_FACES_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 12, 290, 401, 86},
        {acquiring::IDC_COPY_FOUNDER, "Button", "Основной учредитель и директор одно лицо",
         WS_TABSTOP | BS_PUSHBUTTON, 12, 382, 180, 14},
        {acquiring::IDC_FOUNDERS_INFO, "Button", "Информация об учредителях ОТС", WS_TABSTOP | BS_PUSHBUTTON,
         273, 382, 140, 14},
    };
    return t;
}

// Defined ahead of the registration below, which refers to it by name. The icon is passed by id,
// while both templates are passed as built objects.
const orn::res::Table g_resources = ModuleTable(HostTemplate(), FormTemplate(), IDI_QUELLIN);

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace quellin
