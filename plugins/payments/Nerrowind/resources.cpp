// The module's resources: the host dialog, the order's form (the controls of
// both editions; the form hides those of the other one) and the charges
// dialog.
#include "platform/win/resources/resources.h"
#include "standing.h"
#include "pluginlib/hosttemplate.h"
#include "pluginlib/moduleresources.h"

namespace standing {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// Builds the module's table of three dialog templates and five strings. The helpers turn a control
// into a DialogItem in the order id, class, text, style, x, y, cx, cy; the template functions
// collect the items, and a lambda puts the results into g_resources. The macro near the end takes
// that table together with Instance(), the handle LoadModuleString searches. Positions are dialog
// units. The form's ids are bare numbers which the tests repeat, so a changed id has to change
// there too.
constexpr WORD kNoId = 0xFFFF;

// Labels without an id of their own share kNoId and cannot be looked up singly; a label that code
// must hide or retitle needs its own id, as 21033 has beside the bank code.
DialogItem Label(const char* text, short x, short y, short cx, UINT id = kNoId) {
    return {id, "Static", text, 0, x, y, cx, 8};
}
// ES_AUTOHSCROLL lets text run past the visible width; without it a single-line edit takes no more
// than fits, and 1030 is just 20 units wide. extra can add styles but not remove the common ones.
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12};
}
DialogItem Push(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, 12};
}
// For a drop-down list the height of 100 is that of the opened list, not of the closed box, so it
// may exceed the 80 units of the whole charges dialog.
DialogItem List(UINT id, short x, short y, short cx) {
    return {id, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, x, y, cx, 100};
}
DialogItem Group(const char* text, short x, short y, short cx, short cy, UINT id = kNoId) {
    return {id, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}

DialogTemplate HostTemplate() {
    // The form's 410 by 349 units fit into 420 by 380, and the two rectangles at y 362 end at 376.
    // A taller form needs the height and both rectangles moved together.
    return orn::formhost::HostTemplate(IDD_HOST, 420, 380, {300, 362, 50, 14}, {360, 362, 50, 14});
}

DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_FORM, "", DS_CONTROL | WS_CHILD, "MS Sans Serif", 8, 0, 0, 410, 349};
    // The order of the items is the tab order. In the row at y 184 the list 21028 spans x 100 to
    // 400, the same place as 1012, 21033 and 21032, so the two sets cannot be shown together.
    // WS_GROUP on 21010 with 21011 right after it makes the two radio buttons switch each other
    // off.
    t.items = {
        Label("№ поручения", 5, 7, 45),
        Edit(1008, 55, 5, 50),
        Label("Дата", 115, 7, 20),
        Edit(1011, 140, 5, 55),
        {21019, "Button", "Срочно", WS_TABSTOP | BS_AUTOCHECKBOX, 210, 5, 50, 12},
        Label("Банк-отправитель", 5, 23, 65),
        Edit(1004, 75, 21, 220, WS_DISABLED),
        Label("Код банка", 300, 23, 40),
        Edit(1005, 345, 21, 60, WS_DISABLED),
        Label("Срок действия постоянно действующего платежного поручения:", 5, 39, 230),
        Edit(1015, 240, 37, 55),
        Group("Плательщик", 5, 52, 400, 44),
        Edit(1002, 10, 62, 390, WS_DISABLED),
        Label("Дебет", 10, 80, 25),
        List(21026, 40, 78, 230),
        Label("УНП", 280, 80, 20),
        Edit(1003, 305, 78, 95, WS_DISABLED),
        Group("Сумма и валюта", 5, 98, 400, 44),
        {21010, "Button", "Сумма", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 108, 40, 10},
        {21011, "Button", "Сумма и валюта", BS_AUTORADIOBUTTON, 10, 124, 70, 10},
        Edit(1006, 85, 106, 90),
        List(21002, 180, 106, 60),
        {21001, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_DISABLED, 245, 106,
         155, 32},
        Group("Бенефициар", 5, 144, 400, 120, 1050),
        Label("Код банка-корреспондента:", 10, 156, 100, 21127),
        Edit(21027, 115, 154, 80, ES_UPPERCASE),
        Label("Банк-корреспондент банка-получателя:", 200, 156, 130, 21118),
        Edit(21018, 10, 168, 220, ES_UPPERCASE),
        Label("Счет банка-корреспондента:", 235, 170, 95, 21107),
        Edit(21007, 330, 168, 70, ES_UPPERCASE),
        Label("Банк бенефициара", 10, 186, 65, 1052),
        Push(21014, "...", 80, 184, 16),
        Edit(1012, 100, 184, 180, ES_UPPERCASE),
        Label("Код банка:", 285, 186, 40, 21033),
        Edit(21032, 330, 184, 70, ES_UPPERCASE),
        List(21028, 100, 184, 300),
        Label("ЦБУ:", 10, 202, 20),
        Edit(21037, 35, 200, 40, ES_NUMBER),
        Push(21013, "Бенефициар", 80, 200, 50),
        Edit(1104, 135, 200, 220, ES_UPPERCASE),
        Push(1105, "Добавить...", 360, 200, 40),
        Label("Номер счета", 10, 218, 50),
        Edit(1016, 65, 216, 200, ES_UPPERCASE),
        Label("УНП", 275, 218, 20),
        Edit(1018, 300, 216, 100, ES_UPPERCASE),
        Group("Параметры  платежа", 5, 266, 400, 30),
        Label("Очередность платежа:", 10, 278, 80),
        Edit(1030, 90, 276, 20, ES_NUMBER),
        Push(21031, "...", 112, 276, 14),
        Label("Код плат. в бюджет:", 130, 278, 70, 1029),
        Edit(1031, 200, 276, 40, ES_NUMBER),
        Push(1063, "...", 242, 276, 14),
        Label("УНП третьего лица:", 262, 278, 70, 1028),
        Edit(1021, 332, 276, 68, ES_UPPERCASE),
        Label("Назначение платежа:", 5, 300, 80),
        {1023, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_UPPERCASE | ES_AUTOVSCROLL | WS_VSCROLL,
         5, 310, 340, 34},
        Push(3, "Дополнительно", 350, 310, 55),
    };
    return t;
}

DialogTemplate DopParamsTemplate() {
    DialogTemplate t{IDD_DOPPARAMS,
                     "Дополнительные параметры",
                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     300,
                     80};
    // Both fields end at x 293 (90 + 203 and 120 + 173), 7 units from the edge. BS_DEFPUSHBUTTON
    // makes Enter press OK.
    t.items = {
        Label("Расходы по переводу:", 7, 9, 80),
        List(IDC_CHARGES, 90, 7, 203),
        Label("Комиссию списать со счета №:", 7, 29, 110),
        Edit(IDC_COMM_ACCOUNT, 120, 27, 173),
        {IDOK, "Button", "&OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 180, 58, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 240, 58, 50, 14},
    };
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {HostTemplate(), FormTemplate(), DopParamsTemplate()};
    // Three texts are printf formats, so the kind and order of their placeholders must match the
    // arguments: IDS_BAD_SYMBOL takes two strings, a character, an integer and a string. Both
    // account texts take four strings, so one argument list serves either. The check's tests
    // search for fragments of these texts, down to the two spaces before "рубли" in the rouble
    // one.
    t.strings = {
        {3,
         "В выбранном значении банка получателя задан \"Код банка (БИК)\" и \"SWIFT код\".\r\nКакое значение "
         "следует установить в поле \"Код банка\"?\r\n\r\nВыберите:\t\r\nYes (да) - для установки значения "
         "\"БИК\"\t\r\nNo (нет) - для установки значения \"SWIFT\""},
        {IDS_BAD_SYMBOL,
         "Параметр \"%s\" (%s) содержит недопустимый символ '%c' (позиция %d) .\r\nДокумент № %s."},
        {IDS_ACCOUNTS_UNREAD,
         "Ошибка загрузки списка счетов для проверки входных параметров клиента.\r\nПопробуйте "
         "перезапустить программу заново и попробовать ещё раз."},
        {IDS_NO_SUCH_ACCOUNT,
         "Несоответствие значения параметра \"%s\" (%s) %s: у клиента не заведен данный счет в указанной "
         "валюте либо неверный признак рубли/валюта.\r\nДокумент № %s."},
        {IDS_NO_SUCH_ACCOUNT_ROUBLE,
         "Несоответствие значения параметра \"%s\" (%s) %s: у клиента не заведен данный счет либо неверный "
         "признак  рубли/валюта.\r\nДокумент № %s."},
    };
    return t;
}();

} // namespace

// Stands after g_resources because objects of one source file are initialized in the order of
// their definitions.
ORN_MODULE_RESOURCES_AS(g_resources, Instance)

CString LoadModuleString(UINT id) {
    const char* text = orn::res::FindStringIn(Instance(), id);
    // A missing id and an empty text look the same to the caller.
    return text ? CString(text) : CString();
}

} // namespace standing
