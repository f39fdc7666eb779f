// Lanvessor's resources: the form.
#include "check.h"
#include "form.h"
#include "plugins/shared/dealframe/pictures.h"
#include "platform/win/resources/resources.h"

namespace lanvessor {

namespace {

using orn::res::DialogItem;

// Builds the module's dialog template, string table and bitmap list in memory and registers them
// during static initialisation. FormTemplate describes the controls through Item, the lambda
// behind g_resources gathers the three kinds into one table, and g_registrar is constructed from
// that table. Instance then uses the table's address as the key to the module handle, so the table
// is both the content and the identity of the module's resources. The definitions therefore have
// to stay in this order, with the table before its registrar.
DialogItem Item(UINT id, const char* cls, const char* text, DWORD style, short x, short y, short cx, short cy) {
    return DialogItem{id, cls, text, style, x, y, cx, cy};
}

// Positions and sizes are in dialog units. The labels and group boxes carry 0xFFFF because no code
// looks them up, while the input controls take the ids from form.h.
orn::res::DialogTemplate FormTemplate() {
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    // CBS_DROPDOWNLIST permits a pick from the list but no typed text. For these boxes the height
    // given to Item includes the opened list, hence 100 where an edit has 12.
    const DWORD list = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
    // Auto radio buttons clear their neighbours themselves, but only within one group, so the
    // WS_GROUP flags among the items decide which buttons exclude each other.
    const DWORD radio = WS_TABSTOP | BS_AUTORADIOBUTTON;
    orn::res::DialogTemplate t{IDD_FORM,
                               "Сведения о проводимой валютной операции",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               420,
                               440};
    // The item order is also the tab order. WS_GROUP on the first purpose opens the radio group
    // and WS_GROUP on the free text closes it, so the seven buttons between them exclude each
    // other. Their ids run on from IDC_PURPOSE_FIRST, 1044 to 1050. The free text and the rate
    // start disabled, until a purpose or the check box enables them.
    t.items = {
        Item(0xFFFF, "Static", "Счет документа:", 0, 7, 7, 60, 8),
        Item(ftrade::IDC_ACCOUNT, "ComboBox", "", list, 70, 5, 200, 100),
        Item(0xFFFF, "Button", "1. Суммы поступлений", BS_GROUPBOX, 5, 22, 410, 95),
        Item(IDC_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, 32, 400, 80),
        Item(0xFFFF, "Static", "Дата поступления:", 0, 7, 124, 70, 8),
        Item(IDC_PLAT_DATE, "Edit", "", edit, 80, 122, 60, 12),
        Item(0xFFFF, "Static", "Номер", 0, 160, 124, 25, 8),
        Item(IDC_DOG_NUM, "Edit", "", edit, 190, 122, 100, 12),
        Item(0xFFFF, "Static", "Дата", 0, 300, 124, 20, 8),
        Item(IDC_DOG_DATE, "Edit", "", edit, 325, 122, 60, 12),
        Item(0xFFFF, "Button", "4. Назначение платежа", BS_GROUPBOX, 5, 140, 410, 60),
        Item(IDC_PURPOSE_FIRST, "Button", "Операции с недвижимостью", radio | WS_GROUP, 10, 150, 130, 10),
        Item(IDC_PURPOSE_FIRST + 1, "Button", "Вклады в уставный фонд", radio, 145, 150, 130, 10),
        Item(IDC_PURPOSE_FIRST + 2, "Button", "Операции с ценными бумагами", radio, 280, 150, 130, 10),
        Item(IDC_PURPOSE_FIRST + 3, "Button", "Займы, кредиты", radio, 10, 164, 130, 10),
        Item(IDC_PURPOSE_FIRST + 4, "Button", "Аренда", radio, 145, 164, 130, 10),
        Item(IDC_PURPOSE_FIRST + 5, "Button", "Доходы", radio, 280, 164, 130, 10),
        Item(IDC_PURPOSE_FIRST + 6, "Button", "Другие", radio, 10, 180, 50, 10),
        Item(IDC_FREE_TEXT, "Edit", "", edit | WS_DISABLED | WS_GROUP, 65, 178, 345, 12),
        Item(0xFFFF, "Static", "Код операции:", 0, 7, 206, 55, 8),
        Item(IDC_OPER_CODE, "ComboBox", "", list, 65, 204, 345, 100),
        Item(0xFFFF, "Button", "5, 6. ", BS_GROUPBOX, 5, 220, 410, 80),
        Item(0xFFFF, "Static", "Cтатус проведения валютной операции:", 0, 10, 232, 150, 8),
        Item(IDC_STATUS, "ComboBox", "", list, 165, 230, 150, 60),
        Item(0xFFFF, "Static", "Дата получения cуммы займа, кредита:", 0, 10, 248, 150, 8),
        Item(IDC_LOAN_BEGIN, "Edit", "", edit, 165, 246, 60, 12),
        Item(0xFFFF, "Static", "Дата окончания договора займа, кредита:", 0, 10, 264, 150, 8),
        Item(IDC_LOAN_END, "Edit", "", edit, 165, 262, 60, 12),
        Item(IDC_RATE_ON, "Button", "Размер процентной ставки, %:", WS_TABSTOP | BS_AUTOCHECKBOX, 235, 248, 120, 10),
        Item(IDC_RATE, "Edit", "", edit | WS_DISABLED, 360, 246, 50, 12),
        Item(0xFFFF, "Static", "Срок привлечения займа, кредита:", 0, 10, 282, 150, 8),
        Item(IDC_TERM, "ComboBox", "", list, 165, 280, 245, 100),
        Item(0xFFFF, "Button", "7. Информация о нерезиденте", BS_GROUPBOX, 5, 304, 410, 42),
        Item(0xFFFF, "Static", "Наименование ", 0, 10, 316, 55, 8),
        Item(IDC_COUNTERPARTY, "Edit", "", edit, 70, 314, 340, 12),
        Item(0xFFFF, "Static", "Страна регистрации", 0, 10, 332, 75, 8),
        Item(IDC_COUNTRY, "ComboBox", "", list, 90, 330, 320, 100),
        Item(0xFFFF, "Button", "Разное", BS_GROUPBOX, 5, 350, 410, 60),
        Item(0xFFFF, "Static", "8. Страна регистрации банка фактического плательщика:", 0, 10, 362, 200, 8),
        Item(IDC_BANK_COUNTRY, "ComboBox", "", list, 215, 360, 195, 100),
        Item(0xFFFF, "Static", "Дата представления в банк:", 0, 10, 380, 100, 8),
        Item(IDC_PRESENTED, "Edit", "", edit, 115, 378, 60, 12),
        Item(0xFFFF, "Static", "Кол-во листов приложения:", 0, 200, 380, 100, 8),
        Item(IDC_PAPERS, "Edit", "", edit, 305, 378, 30, 12),
        Item(IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 290, 418, 55, 14),
        Item(IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 355, 418, 55, 14),
    };
    return t;
}

// The lambda runs once, while static objects are initialised. The table has to remain this one
// object, since Instance looks the module up by its address and a copy would have another.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs.push_back(FormTemplate());
    t.strings = {{4, "Curr ComboBox fro Grid"}, {5, "BitmapButton for Grid"}};
    t.bitmaps = {currency::ClearRowPicture(135)};
    return t;
}();
// Within one source file, static objects are constructed in the order of their definitions; placed
// above g_resources, this would register a table not yet filled.
const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE Instance() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace lanvessor
