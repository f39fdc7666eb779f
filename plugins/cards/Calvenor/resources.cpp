/*
 * Describes the application form as a list of controls built in code and puts it, with one bitmap,
 * into a single table that is registered while the program's static objects are constructed. Small
 * helpers turn a caption, a position and a few styles into one item each; FormTemplate strings the
 * items together, and their order there decides tab order and radio grouping. The control numbers
 * are the contract with the dialog's code and its check, which reach controls by number alone.
 * ResourceModule derives the module handle from the table's address, so the handle and the
 * registered resources refer to the same object.
 */
#include "platform/win/resources/resources.h"

#include "platform/win/controls/controls.h"
#include "resource.h"

namespace calvenor {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// Labels and frames share this number, so a lookup by number can't tell them apart. A text that
// must change at run time needs a number of its own.
constexpr WORD kNoId = 0xFFFF;

DialogItem Label(const char* text, short x, short y, short cx, short cy = 8) {
    return {kNoId, "Static", text, 0, x, y, cx, cy};
}
// extra is OR-ed into the base styles, so ES_READONLY or ES_UPPERCASE adds to the tab stop, border
// and scrolling and doesn't replace them.
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = 0) {
    return {id, "Edit", "", static_cast<DWORD>(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra), x, y, cx, 12};
}
// first sets WS_GROUP, which opens a new set of mutually exclusive buttons that runs until the
// next control with that style. 1047 to 1050 form one set and 1051 opens another; without the flag
// on 1051, picking a term would clear the reason.
DialogItem Radio(UINT id, const char* text, short x, short y, short cx, short cy = 10, bool first = false) {
    return {id, "Button", text,
            static_cast<DWORD>(WS_TABSTOP | BS_AUTORADIOBUTTON | BS_MULTILINE | (first ? WS_GROUP : 0)), x, y, cx,
            cy};
}
// A caption wraps only if cy leaves room for more lines: the SMS box passes 24 where the default
// of 10 fits one.
DialogItem Check(UINT id, const char* text, short x, short y, short cx, short cy = 10) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX | BS_MULTILINE, x, y, cx, cy};
}
// Draws a frame and nothing more. It doesn't make the radio buttons inside it exclusive; WS_GROUP
// on the first of them does.
DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}
// BS_BITMAP makes the button show an image in place of text. The item names no image, so one has
// to be given to the button at run time.
DialogItem Bitmap(UINT id, short x, short y) {
    return {id, "Button", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, x, y, 14, 12};
}

// Sizes are in dialog units. The left column spans x 7 to 277 and the right one 283 to 553, which
// leaves a margin of 7 in the width of 560.
DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_CALVENOR_FORM, "Заявление на перевыпуск корпоративной карточки",
                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0, 0, 560, 362};
    // The order of items is the tab order, so a new control goes where the user should reach it,
    // not at the end. A radio button added here joins the set opened by the nearest WS_GROUP
    // before it. The height of 120 on the combo boxes covers the dropped list too. 1002 allows
    // only a choice from its list, while 1006 also takes typed text.
    t.items = {
        Label("Клиент:", 7, 9, 40),
        Edit(1000, 50, 7, 220, ES_READONLY),
        Label("УНП:", 7, 25, 40),
        Edit(1001, 50, 23, 80, ES_READONLY),
        Label("Счет:", 7, 41, 40),
        {1002, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 50, 39, 200, 120},
        Bitmap(1021, 255, 39),
        Label("Контракт №", 7, 57, 40),
        Edit(1003, 50, 55, 25),
        Edit(1004, 78, 55, 25, ES_UPPERCASE),
        Edit(1005, 106, 55, 60),
        Label("Номер RBS:", 7, 73, 40),
        {1006, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_UPPERCASE, 50, 71, 200, 120},
        Check(1031, "Срочно (за дополнительную плату)", 7, 88, 200),
        Label("Фaмилия:", 7, 103, 40),
        Edit(1007, 50, 101, 200),
        Label("Имя:", 7, 119, 40),
        Edit(1027, 50, 117, 200),
        Label("Отчество:", 7, 135, 40),
        Edit(1028, 50, 133, 200),
        Bitmap(1041, 255, 133),
        Group("Параметры карточки", 7, 150, 270, 168),
        Label("Причина перевыпуска карточки:", 14, 160, 200),
        Radio(1047, "Окончанием срока действия карточки ", 14, 170, 256, 10, true),
        Radio(1048, "Техническим причинам  (дефект магнитной полосы, физическое повреждение карточки и т.д.)", 14,
              181, 256, 16),
        Radio(1049, "Утерей ПИНа", 14, 198, 256),
        Radio(1050,
              "Утеря/кража карточки/мошенничество  (будет присвоен новый номер RBS и новый номер карточки. Лимиты, "
              "действовавшие на старой карточке не сохранятся. При необходимости изменения лимитов - оформите "
              "запрос 244)",
              14, 209, 256, 32),
        Label("Срок выпуска:", 14, 243, 200),
        Radio(1051, "со старым сроком (в пределах срока действия, указанного на карточке) ", 14, 253, 256, 10,
              true),
        Radio(1052, "на новый срок                    ", 14, 264, 256),
        Label("ПИН-код:", 14, 277, 200),
        Radio(1053, "с сохранением старого ПИН-кода (кроме перевыпуска по утере/краже/ мошенничестве)", 14, 287,
              256, 16, true),
        Radio(1054, "с новым ПИН-кодом  ", 14, 304, 256),
        Group("Паспорт", 283, 4, 270, 186),
        Radio(1029, "резидент", 290, 15, 60, 10, true),
        Radio(1030, "нерезидент", 360, 15, 60),
        Label("Гражданство", 290, 31, 60),
        Edit(1024, 380, 29, 166, ES_UPPERCASE),
        Label("Имя и Фамилия латинскими буквами (как в паспорте):", 290, 45, 256),
        Edit(1016, 290, 55, 256, ES_UPPERCASE),
        Label("Серия, номер:", 290, 73, 80),
        Edit(1017, 380, 71, 166, ES_UPPERCASE),
        Label("Дата выдачи:", 290, 89, 80),
        Edit(1018, 380, 87, 60),
        Label("Кем выдан:", 290, 105, 80),
        Edit(1019, 380, 103, 166),
        Label("Идентификационный номер:", 290, 121, 90),
        Edit(1020, 380, 119, 166, ES_UPPERCASE),
        Label("Дата рождения:", 290, 137, 80),
        Edit(1032, 380, 135, 60),
        Label("Телефон рабочий:", 290, 153, 80),
        Edit(1022, 380, 151, 100),
        Label("Телефон мобильный:", 290, 169, 80),
        Edit(1023, 380, 167, 100),
        Group("Информация о совершенных операциях ", 283, 194, 270, 100),
        Check(1033,
              "Осуществлять (за дополнительные платы) рассылку SMS-сообщений об операциях, совершенных по данной "
              "карточке, на номер моб.тел.:",
              290, 204, 256, 24),
        Edit(1034, 290, 230, 100),
        Radio(1039, "об операциях за пределами Республики Беларусь", 290, 246, 256, 10, true),
        Radio(1040, "об операциях в пределах Республики Беларусь", 290, 258, 256),
        Radio(1042, " обо всех операциях", 290, 270, 256),
        Label("Доверяем держателю получить и использовать корпоративную карточку без права передоверия, "
              "распоряжаться денежными средствами на счете, открытом в соответствии с договором счета",
              7, 322, 546, 16),
        Label("№", 7, 342, 10),
        Edit(1025, 20, 340, 100),
        Label("от", 126, 342, 12),
        Edit(1026, 140, 340, 60),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 430, 340, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 495, 340, 55, 14},
    };
    return t;
}

// Filled by a lambda during static initialisation, so code that runs in another source file's
// static initialiser may find it still empty.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {FormTemplate()};
    t.bitmaps = {{IDB_CALVENOR_HINT, 14, 14, {}}};
    return t;
}();

// Must stay below g_resources: objects in one source file are constructed in the order of their
// definition, and this one is handed the finished table.
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

} // namespace

// The handle comes from the table's address, so the table has to keep static storage; a temporary
// or a copy would have a different address.
HINSTANCE ResourceModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace calvenor
