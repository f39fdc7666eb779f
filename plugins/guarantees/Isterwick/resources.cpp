/*
 * Describes the module's dialogs, hint bitmap, vehicle menu and message texts as data built in
 * code. The application form is laid out from top to bottom: each row puts its controls at the
 * current height and then moves that height on, so the order of the calls is the order on the
 * screen. The control numbers given here are the ones the form, the vehicle dialog, the check and
 * the tests use to reach a field, so a number has to change in those places together. One table
 * gathers the parts when the module is loaded, and the macro at the end ties it to ResourceModule,
 * through which the rest of the plugin finds it.
 */
#include "platform/win/resources/resources.h"

#include "plugins/guarantees/common/formlayout.h"
#include "plugins/guarantees/common/guarantydlg.h"
#include "resource.h"
#include "transport.h"
#include "pluginlib/moduleresources.h"

namespace isterwick {

namespace {

orn::res::DialogTemplate FormTemplate() {
    guarantees::FormLayout l;
    // Marks controls the user may not operate: the validity and the carnet radios are set by the
    // form, from the carnet dates and the kind of guarantee.
    const DWORD off = WS_DISABLED;
    l.Top(1000);

    l.Group("Инструктирующая сторона (Принципал) - МДП Держатель", 4);
    l.Hint(1003, 485);
    l.Label("Наименование:", 10, 60), l.Edit(1001, 75, 405), l.Next();
    l.Label("Идентификационный номер МДП Держателя:", 10, 160), l.Edit(1005, 175, 120), l.Next();
    l.Label("УНП:", 10, 60), l.Edit(1006, 75, 90, ES_NUMBER), l.Next();
    l.Label("Адрес:", 10, 60), l.Edit(1002, 75, 405), l.Next();
    l.EndGroup();

    l.Group("Бенефециар", 3);
    l.Hint(1004, 485);
    // Read-only instead of disabled, since the form fills these fields itself and their text can
    // still be selected and copied.
    l.Label("Наименование:", 10, 60), l.Edit(1007, 75, 405, ES_READONLY), l.Next();
    l.Label("Адрес:", 10, 60), l.Edit(1008, 75, 405, ES_READONLY), l.Next();
    l.Label("УНП:", 10, 60), l.Edit(1085, 75, 90, ES_READONLY | ES_NUMBER), l.Next();
    l.EndGroup();

    l.Group("Банк Бенефециара", 2);
    l.Hint(1009, 485);
    l.Label("Наименование:", 10, 60), l.Edit(1010, 75, 405, ES_READONLY), l.Next();
    l.Label("SWIFT код:", 10, 60), l.Edit(1011, 75, 90, ES_READONLY | ES_UPPERCASE), l.Next();
    l.EndGroup();

    l.Group("Сумма и валюта", 3);
    l.Label("Цифрами:", 10, 50), l.List(1030, 65, 120, CBS_DROPDOWNLIST | WS_DISABLED),
        l.Edit(1031, 190, 90, ES_RIGHT), l.Hint(1124, 485), l.Next();
    l.Label("Прописью:", 10, 50);
    // Pushed by hand because the box is several lines high. It is 20 units tall, so the following
    // Next(24) leaves a gap of 4; the two numbers have to be changed together.
    l.items.push_back({1032, "Edit", "",
                       WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_AUTOVSCROLL, 65,
                       l.y, 415, 20});
    l.Next(24);
    l.EndGroup();

    l.Group("Срок действия", 2);
    l.Hint(1125, 485);
    l.Radio(1012, "", 10, 10, true, off), l.Edit(1014, 25, 60, off), l.Label("включительно", 90, 60),
        l.Next();
    l.Radio(1013, "", 10, 10, false, off), l.Edit(1015, 25, 40, off | ES_NUMBER),
        l.Label("календарных дней, следующих за днем выдачи гарантии, включительно", 70, 300), l.Next();
    l.EndGroup();

    l.Group("Документ, предусматривающий необходимость выдачи гарантии ", 3);
    l.Hint(1126, 485);
    // The sentence needs two lines, hence the height of 16 and the longer step of 18 after it.
    l.Label("Декларация-обязательство транспортной компании по допуску к таможенной системе МДП и разрешению "
            "использовать обычные книжки МДП",
            10, 470, 16, 1090);
    l.Next(18);
    l.Label("от", 10, 12), l.Edit(1017, 25, 60), l.Label("(Декларация-обязательство)", 90, 120), l.Next();
    l.EndGroup();

    l.Label("Обязательства Инструктирующей стороны (Принципала), обеспечиваемые банковской гарантией", 5,
            470);
    l.Next();
    // Another tall box placed by hand: 20 units high, with a step of 26 that leaves 6 before the
    // next group.
    l.items.push_back({1016, "Edit", "",
                       WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_AUTOVSCROLL, 5,
                       l.y, 495, 20});
    l.Next(26);

    l.Group("Вид гарантии согласно требованиям Бенефициара", 4);
    l.Hint(1127, 485);
    // The order of these four radios carries meaning, because the stored TypeByBenef counts from 0
    // at 1018: choosing 1019 is stored as 1. A new kind put between them would renumber the ones
    // after it.
    l.Radio(1018, "для допуска к системе МДП (начальная гарантия)", 10, 300, true), l.Next();
    l.Radio(1019, "для перевозки грузов на арендованном(-ых) транспортном(-ых) средстве(-ах)", 10, 300),
        l.Next();
    l.Radio(1020, "для перевозки грузов повышенного риска", 10, 300), l.Next();
    l.Radio(1021, "для утраченной книжки МДП", 10, 300), l.Next();
    l.EndGroup();

    l.Group("Книжки МДП", 2);
    // Books is numbered the same way: 0 is the issue period with its two dates, 1 the lost carnet
    // with its number and date.
    l.Radio(1022, "период выдачи", 10, 80, true, off), l.Label("c", 95, 8), l.Edit(1024, 105, 60),
        l.Label("по", 170, 12), l.Edit(1025, 185, 60), l.Next();
    l.Radio(1023, "утраченная книжка МДП", 10, 100, false, off), l.Label("№", 115, 8), l.Edit(1026, 125, 80),
        l.Label("от", 210, 12), l.Edit(1027, 225, 60), l.Next();
    l.EndGroup();

    l.Group("Арендованные транспортные стредства", 5);
    l.Hint(1128, 485);
    // The window is created here as a plain grid control, and CTransportGrid::Create later
    // attaches itself to it by the number 1028.
    l.items.push_back({1028, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y, 470, 66});
    l.Next(70);
    l.EndGroup();

    l.Terms(1029, false);
    return l.Template(IDD_ISTERWICK_FORM, 1073);
}

// Written as plain rectangles without the layout helper. Rows are 16 units apart, with each
// caption 2 units below the top of its field. The buttons end at 73 + 14 = 87 in a dialog 91 high,
// so another field needs both the buttons and the height moved.
orn::res::DialogTemplate VehicleTemplate() {
    orn::res::DialogTemplate t{IDD_ISTERWICK_VEHICLE,
                               "Добавление/редактирование транспортного средства",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               267,
                               91};
    const WORD none = guarantees::FormLayout::kNoId;
    t.items = {
        {none, "Static", "Марка:", 0, 7, 9, 60, 8},
        {1086, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 70, 7, 190, 12},
        {none, "Static", "Год выпуска:", 0, 7, 25, 60, 8},
        {1087, "Edit", "", WS_TABSTOP | WS_BORDER | ES_NUMBER, 70, 23, 40, 12},
        {none, "Static", "Гос. номер:", 0, 7, 41, 60, 8},
        {1088, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 70, 39, 190, 12},
        {none, "Static", "Шасси №:", 0, 7, 57, 60, 8},
        {1089, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 70, 55, 190, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 80, 73, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 140, 73, 50, 14},
    };
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    // The pair 1156 and 1141 also stands in kPlugin in entrypoints.cpp and has to agree with it.
    t.dialogs = {guarantees::DialogTemplate(1156, 1141), FormTemplate(), VehicleTemplate()};
    t.bitmaps = {{IDB_ISTERWICK_HINT, 14, 14, {}}};
    // The commands sit one level down, inside a popup entry, because a context menu is shown from
    // a submenu. The key names after the tab are mere text; the keys themselves are handled in
    // CTransportGrid::OnKeyDown.
    t.menus = {{IDR_ISTERWICK_VEHICLES,
                {{0,
                  "Арендованные транспортные стредства",
                  MF_POPUP,
                  {{kCmdAddVehicle, "Добавить\tInsert"},
                   {kCmdEditVehicle, "Редактировать\tEnter"},
                   {kCmdDeleteVehicle, "Удалить\tDelete"}}}}}};
    // The order of the placeholders matters: in text 1 the second one, in brackets, receives the
    // parameter's name, such as PrincipalUNP. Text 2 takes the declaration's date.
    t.strings = {
        {1, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."},
        {2, "Декларация-обязательсто транспортной компании по допуску к таможенной системе МДП и разрешению "
            "использовать обычные книжки МДП от %s (Декларация-обязательство)"}};
    return t;
}();

} // namespace

// Stands outside the unnamed namespace, so that it defines the isterwick::ResourceModule declared
// in resource.h.
ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace isterwick
