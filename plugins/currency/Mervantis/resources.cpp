// Mervantis's resources: the host dialog and the form.
#include "check.h"
#include "form.h"
#include "platform/win/resources/resources.h"

namespace mervantis {

namespace {

using orn::res::DialogItem;

// Keeps the order of DialogItem's fields, so each row of the template reads as id, class, text,
// style, left, top, width and height, the last four in dialog units.
DialogItem Item(UINT id, const char* cls, const char* text, DWORD style, short x, short y, short cx, short cy) {
    return DialogItem{id, cls, text, style, x, y, cx, cy};
}

// The ids here must match those InitForm attaches its members to. Labels and group boxes share
// 0xFFFF because nothing looks them up. The order of the items is also the Tab order, so a new
// field belongs at its place in the list and not at the end.
orn::res::DialogTemplate FormTemplate() {
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    const DWORD multi = WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
    // A child dialog with DS_CONTROL lets the host's Tab handling step into its fields. The height
    // of 335 leaves 5 units below the last row, which starts at 318 and is 12 high.
    orn::res::DialogTemplate t{IDD_FORM, "", WS_CHILD | DS_CONTROL, "MS Sans Serif", 8, 0, 0, 412, 335};
    t.items = {
        Item(0xFFFF, "Static", "Счет документа:", 0, 7, 7, 60, 8),
        Item(ftrade::IDC_ACCOUNT, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 70, 5, 200, 100),
        Item(0xFFFF, "Button", "1. Суммы поступлений", BS_GROUPBOX, 5, 22, 400, 95),
        Item(IDC_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, 32, 390, 80),
        Item(0xFFFF, "Button", "2. Информация о платеже", BS_GROUPBOX, 5, 120, 200, 26),
        Item(0xFFFF, "Static", "Дата поступления", 0, 10, 132, 70, 8),
        Item(IDC_PLAT_DATE, "Edit", "", edit, 85, 130, 60, 12),
        Item(0xFFFF, "Button", "3. Внешнеторговый договор", BS_GROUPBOX, 210, 120, 195, 26),
        Item(0xFFFF, "Static", "Номер", 0, 215, 132, 25, 8),
        Item(IDC_DOG_NUM, "Edit", "", edit, 240, 130, 80, 12),
        Item(0xFFFF, "Static", "Дата", 0, 325, 132, 20, 8),
        Item(IDC_DOG_DATE, "Edit", "", edit, 345, 130, 55, 12),
        Item(0xFFFF, "Static", "4. Назначение платежа - наименование товара, работ, услуг", 0, 7, 152, 300, 8),
        Item(IDC_PURPOSE, "Edit", "", multi, 7, 162, 398, 24),
        Item(0xFFFF, "Static",
             "5. Акт валютного законодательства, разрешающий проведение расчетов в иностранной валюте", 0, 7, 190,
             398, 8),
        Item(IDC_ACT, "Edit", "", multi, 7, 200, 398, 24),
        Item(0xFFFF, "Button", "6. Разрешение Национального банка", BS_GROUPBOX, 5, 228, 400, 26),
        Item(0xFFFF, "Static", "Номер", 0, 10, 240, 25, 8),
        Item(IDC_PERMISS_NUM, "Edit", "", edit, 40, 238, 120, 12),
        Item(0xFFFF, "Static", "Дата", 0, 170, 240, 20, 8),
        Item(IDC_PERMISS_DATE, "Edit", "", edit, 195, 238, 60, 12),
        Item(0xFFFF, "Static", "7. Информация о резиденте - контрагенте", 0, 7, 258, 200, 8),
        Item(0xFFFF, "Static", "Наименование ", 0, 7, 270, 55, 8),
        Item(IDC_COUNTERPARTY, "Edit", "", edit, 65, 268, 340, 12),
        Item(0xFFFF, "Static", "8. Иные документы", 0, 7, 284, 100, 8),
        Item(IDC_OTHER_DOCS, "Edit", "", multi, 7, 294, 398, 20),
        Item(0xFFFF, "Static", "Дата представления в банк:", 0, 7, 320, 100, 8),
        Item(IDC_PRESENTED, "Edit", "", edit, 110, 318, 60, 12),
        Item(0xFFFF, "Static", "Кол-во листов приложения:", 0, 200, 320, 100, 8),
        Item(IDC_PAPERS, "Edit", "", edit, 305, 318, 30, 12),
    };
    return t;
}

// Filled by a lambda called on the spot, so the table can stay const. It must be defined before
// g_registrar: objects in one source file are initialised in order of definition, and the
// registrar takes the table in its constructor.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs.push_back(ftrade::HostTemplate());
    t.dialogs.push_back(FormTemplate());
    t.strings = {{4, "Curr ComboBox fro Grid"}};
    return t;
}();
const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE Instance() {
    // The module is looked up by the table's address, so the table has to be this one static
    // object and not a copy.
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace mervantis
