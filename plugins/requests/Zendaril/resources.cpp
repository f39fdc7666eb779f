/*
 * Builds the plug-in's three dialog templates in code and publishes them as the resource table of
 * this module. Small helpers turn an id, a text and a rectangle into a control of one kind, so
 * that style and usual height are set in one place. Three functions list the controls of the host
 * dialog, the form and the weekday dialog, and the table collects their results once, when the
 * module is loaded. The control ids are a contract with the form's code, with the check that names
 * a control on refusal, and with the tests.
 */
#include "platform/win/resources/resources.h"

#include "platform/win/controls/controls.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace zendaril {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// Shared by captions and frames, which therefore cannot be looked up by id. A control that code
// must reach needs an id of its own.
constexpr WORD kNoId = 0xFFFF;
// WS_THICKFRAME lets the user resize the host dialog. The weekday dialog spells out the same
// styles without it and keeps its size.
constexpr DWORD kModal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;

// The default height of 8 fits one line of text, so a caption with a line break has to pass more,
// as the organisation's does with 16.
DialogItem Label(const char* text, short x, short y, short cx, short cy = 8) {
    return {kNoId, "Static", text, 0, x, y, cx, cy};
}
// The height comes after the extra styles, so a taller field must pass both: the field 1045 gives
// its multi-line styles and then 30.
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0, short cy = 12) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, cy};
}
DialogItem Button(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, 13};
}
// The automatic style makes the box flip its own tick on a click. The boxes are independent as far
// as Windows is concerned, so options that exclude each other have to be handled by the form.
DialogItem Check(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, cx, 10};
}
// A window of the grid class that CSummsGrid::Attach later takes over by its id. Windows creates a
// dialog only if the classes of its controls are registered, so the grid class must be registered
// before the form is created.
DialogItem Grid(UINT id, short x, short y, short cx, short cy) {
    return {id, "GXWND", "", WS_TABSTOP | WS_BORDER, x, y, cx, cy};
}
// Only a drawn frame: the controls inside it are its siblings, not its children, and have to be
// moved separately when the frame is moved.
DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}

// Its hint text has the id 1014, which in the form belongs to the list of balance accounts. Ids
// are unique only within one dialog, so a lookup must start from the right window.
DialogTemplate FrameTemplate() {
    DialogTemplate t{IDD_FRAME_DIALOG, "Заявка на установление лимита кассы (валюта)", kModal, "MS Sans Serif", 8, 0,
                     0, 450, 318};
    t.items = {
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 171, 297, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 229, 297, 50, 14},
        {1014, "Static", "Ctrl+R - снятие выделения опций", 0, 7, 297, 156, 14},
    };
    return t;
}

// A child window without a caption, since it lives inside the host. At 732 units against the
// host's 318 it is much taller, so the user reaches its lower part by scrolling.
DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_LIMIT_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 500, 732};
    // The order of this list is also the tab order, so a new control belongs beside its neighbours
    // on the screen and not at the end.
    t.items = {
        Label("Период заявки:", 7, 9, 90),
        Edit(1005, 100, 7, 40, ES_NUMBER),
        Label("Наименование организации:\n     (полное наименование)", 7, 24, 90, 16),
        Edit(1006, 100, 24, 390),
        Label("Расчетный счет:", 7, 44, 90),
        Edit(1007, 100, 42, 150, ES_READONLY),
        Label("Наименование банка:", 7, 60, 90),
        Edit(1008, 100, 58, 390, ES_READONLY),
        Label("Руководитель:", 7, 76, 90),
        Edit(1009, 100, 74, 150, ES_READONLY),
        Label("Гл. бухгалтер:", 260, 76, 60),
        Edit(1010, 325, 74, 165, ES_READONLY),
        Group(" Подразделение/торговая точка ", 7, 92, 486, 44),
        Label("Наименование:", 12, 104, 80),
        Edit(1011, 100, 102, 385),
        Label("Адрес:", 12, 120, 80),
        Edit(1012, 100, 118, 385),
        Group(" Номер балансового счета ", 7, 140, 150, 60),
        {1014, "ListBox", "", WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 12, 152,
         140, 44},
        Label("Код банка, осуществляющего инкассацию:", 165, 146, 150),
        {1050, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 320, 144, 170, 100},
        Label("Часы работы:     с", 165, 164, 70),
        Edit(1016, 240, 162, 30),
        Label("до", 275, 164, 10),
        Edit(1017, 290, 162, 30),
        Label("Выходные дни:", 165, 182, 60),
        Edit(1039, 230, 180, 240, ES_READONLY),
        Button(1040, "...", 474, 180, 16),
        Label("Кол-во рабочих дней в месяце (среднее):", 7, 206, 150),
        Edit(1013, 160, 204, 30, ES_NUMBER),
        Label("Контактный телефон:", 200, 206, 75),
        Label("+ 375", 280, 206, 20),
        Edit(1015, 302, 204, 100, ES_NUMBER),
        Group(" Порядок и время сдачи выручки ", 7, 224, 486, 40),
        Check(1041, "В кассу банка", 12, 236, 100),
        Check(1042, "Работникам службы инкассации", 120, 236, 130),
        Label("Время сдачи выручки:", 260, 237, 80),
        Edit(1018, 345, 235, 30),
        Label("Сроки и порядок сдачи выручки для уполномоченных лиц:", 7, 270, 250),
        Edit(1045, 7, 280, 486, ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 30),
        Group(" Сроки сдачи выручки ", 7, 316, 486, 62),
        Check(1021, "Ежедневно", 12, 328, 60),
        Check(1022, "Один раз в", 80, 328, 50),
        Edit(1023, 132, 327, 25, ES_NUMBER),
        Label("дней", 160, 329, 20),
        Check(1024, "Указать конкретный день недели", 12, 344, 130),
        Button(1025, "...", 145, 343, 16),
        Edit(1026, 165, 343, 320, ES_READONLY),
        Check(1027, "Другие сроки", 12, 360, 60),
        Edit(1028, 80, 359, 405),
        Group("Разрешение Нац. банка на осуществление валютных операций", 7, 384, 486, 28),
        Label("Номер:", 12, 396, 30),
        Edit(1019, 45, 394, 120),
        Label("Дата выдачи:", 175, 396, 50),
        Edit(1020, 230, 394, 60),
        Label("Дата документа:", 7, 420, 60),
        Edit(1030, 70, 418, 60),
        Label("Сопроводительный документ:", 7, 436, 120),
        Edit(1051, 7, 446, 486, ES_MULTILINE | WS_VSCROLL, 30),
        Group("Наличная выручка за последние три месяца", 7, 482, 486, 80),
        Label("Фактическая:", 12, 492, 100),
        Grid(1000, 12, 502, 155, 55),
        Label("Среднедневная:", 172, 492, 100),
        Grid(1001, 172, 502, 155, 55),
        Label("Среднечасовая:", 332, 492, 100),
        Grid(1002, 332, 502, 155, 55),
        Group("Выдано наличной иностранной валюты за последние три месяца", 7, 566, 486, 80),
        Label("Фактически:", 12, 576, 100),
        Grid(1003, 12, 586, 230, 55),
        Label("Среднедневной расход:", 252, 576, 100),
        Grid(1004, 252, 586, 235, 55),
        Group("Испрашиваемая сумма лимита остатка кассы", 7, 650, 240, 75),
        Grid(1029, 12, 662, 230, 58),
        Group("Размер разменной наличной иностранной валюты", 253, 650, 240, 75),
        Grid(1033, 258, 662, 230, 58),
    };
    return t;
}

// The list is owner-drawn and keeps its strings because CCheckListBox, which draws the ticks
// itself, requires both styles. Its id 1028 is that of a text field in the form.
DialogTemplate WeekDaysTemplate() {
    DialogTemplate t{IDD_WEEK_DAYS, "Дни недели", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                     "MS Sans Serif", 8, 0, 0, 144, 113};
    t.items = {
        {1028, "ListBox", "", WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 7, 7, 130,
         78},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 18, 92, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 74, 92, 50, 14},
    };
    return t;
}

// The lambda runs during static initialisation, so the template functions must not rely on objects
// of other source files, which may not be constructed yet.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {FrameTemplate(), FormTemplate(), WeekDaysTemplate()};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace zendaril
