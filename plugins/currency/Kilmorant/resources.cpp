// Kilmorant's resources: the host dialog and the form.
#include "check.h"
#include "form.h"
#include "platform/win/resources/resources.h"

namespace kilmorant {

namespace {

using orn::res::DialogItem;

// Describes one control, with its place and size in dialog units. Captions and frames that no code
// needs to reach share the id 0xFFFF; a text the form changes or hides, such as IDC_PURPOSE_LABEL,
// needs an id of its own. The hidden flag defaults to false because only the transport hint starts
// out hidden.
DialogItem Item(UINT id, const char* cls, const char* text, DWORD style, short x, short y, short cx, short cy,
                bool hidden = false) {
    // The values are matched by position, so their order has to follow the fields of DialogItem.
    DialogItem item{id, cls, text, style, x, y, cx, cy};
    item.hidden = hidden;
    return item;
}

// Builds the layout of the form, a child window without a caption that sits inside the host
// dialog. DS_CONTROL lets the Tab key move between the host's controls and those of the form.
orn::res::DialogTemplate FormTemplate() {
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    const DWORD multi = WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
    // CBS_DROPDOWNLIST lets the user pick an item but not type one. For these combos the height
    // given below covers the opened list as well, which is why it is 60 or 100 while the edits
    // beside them have 12.
    const DWORD list = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;
    // The style has no WS_GROUP, so it must be added to the first button of a group. IDC_GOODS
    // carries it, and IDC_OPER_CODE carries it again to close the group after the third button.
    // Moving or dropping either one changes which buttons exclude each other and how m_operType is
    // numbered.
    const DWORD radio = WS_TABSTOP | BS_AUTORADIOBUTTON;
    orn::res::DialogTemplate t{IDD_FORM, "", WS_CHILD | DS_CONTROL, "MS Sans Serif", 8, 0, 0, 412, 575};
    // The order of the items is also the Tab order, so a new field belongs next to its neighbours
    // on the screen. Each id that InitForm attaches a control to must appear here. The grid's
    // window class, GXWND, has to be registered before the dialog is created, or that window
    // cannot be made.
    t.items = {
        Item(0xFFFF, "Static", "Счет документа:", 0, 7, 7, 60, 8),
        Item(ftrade::IDC_ACCOUNT, "ComboBox", "", list, 70, 5, 200, 100),
        Item(0xFFFF, "Button", "1. Сумма поступления", BS_GROUPBOX, 5, 22, 400, 45),
        Item(IDC_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, 32, 390, 30),
        Item(0xFFFF, "Button", "2. Информация о платеже", BS_GROUPBOX, 5, 70, 200, 26),
        Item(0xFFFF, "Static", "Дата поступления", 0, 10, 82, 70, 8),
        Item(IDC_PLAT_DATE, "Edit", "", edit, 85, 80, 60, 12),
        Item(0xFFFF, "Button", "3. Внешнеторговый договор", BS_GROUPBOX, 210, 70, 195, 26),
        Item(0xFFFF, "Static", "Номер", 0, 215, 82, 25, 8),
        Item(IDC_DOG_NUM, "Edit", "", edit, 240, 80, 80, 12),
        Item(0xFFFF, "Static", "Дата", 0, 325, 82, 20, 8),
        Item(IDC_DOG_DATE, "Edit", "", edit, 345, 80, 55, 12),
        Item(0xFFFF, "Button", "4. Регистрационный номер сделки", BS_GROUPBOX, 5, 100, 400, 40),
        Item(0xFFFF, "Static", "Номер", 0, 10, 112, 25, 8),
        Item(IDC_REG_NUM, "Edit", "", edit, 40, 110, 120, 12),
        Item(0xFFFF, "Static", "Преды- дущий", 0, 170, 112, 50, 8),
        Item(IDC_REG_NUM_PREV, "Edit", "", edit, 225, 110, 120, 12),
        Item(IDC_REG_OFF, "Button", "Регистрация сделки не требуется", WS_TABSTOP | BS_AUTOCHECKBOX, 10, 126, 200,
             10),
        Item(0xFFFF, "Static", "5. Сумма поступления в разрезе договора и рег. номера сделки", 0, 7, 146, 250, 8),
        Item(IDC_AMOUNT_POST, "Edit", "", edit, 260, 144, 70, 12),
        Item(0xFFFF, "Static", "валюта", 0, 335, 146, 25, 8),
        Item(IDC_VAL_POST, "ComboBox", "", list, 360, 144, 45, 100),
        Item(0xFFFF, "Static", "6. Сумма поступления является: - поступлением по договору факторинга:", 0, 7, 162,
             330, 8),
        Item(IDC_FACTORING, "ComboBox", "", list | CBS_SORT, 345, 160, 60, 60),
        Item(0xFFFF, "Static", "- поступлением страхового возмещения по договору страхования:", 0, 7, 178, 330, 8),
        Item(IDC_INSURANCE, "ComboBox", "", list | CBS_SORT, 345, 176, 60, 60),
        Item(0xFFFF, "Static",
             "- возвратом нерезидентом полной суммы предоплаты, ранее произведенной резидентом:", 0, 7, 194, 330,
             8),
        Item(IDC_RETURN, "ComboBox", "", list | CBS_SORT, 345, 192, 60, 60),
        Item(0xFFFF, "Button", "7. Назначение платежа", BS_GROUPBOX, 5, 210, 400, 120),
        Item(0xFFFF, "Static",
             "По транспортным услугам - указать вид транспорта, характер груза - экспортный, импортный, транзитные "
             "перевозки по территории РБ, перевозки пассажиров",
             0, 10, 220, 390, 16),
        Item(IDC_GOODS, "Button", "Товары", radio | WS_GROUP, 10, 240, 60, 10),
        Item(IDC_SERVICES, "Button", "Работы, услуги", radio, 75, 240, 80, 10),
        Item(IDC_OTHER, "Button", "Прочие (штрафы, страховые взносы, безвозмездная помощь)", radio, 160, 240, 240,
             10),
        Item(0xFFFF, "Static", "Код операции:", 0, 10, 256, 55, 8),
        Item(IDC_OPER_CODE, "ComboBox", "", list | WS_GROUP, 70, 254, 330, 100),
        Item(IDC_PURPOSE_LABEL, "Static", "Назначение:", 0, 10, 272, 390, 8),
        Item(IDC_TRANSPORT_HINT, "Static",
             "По транспортным услугам указать вид транспорта; если перевозка пассажиров- указать", 0, 10, 282, 390,
             8, true),
        Item(IDC_PURPOSE, "Edit", "", multi, 10, 292, 390, 34),
        Item(0xFFFF, "Static", "Признак оплаты:", 0, 7, 336, 60, 8),
        Item(IDC_PAY_KIND, "ComboBox", "", list, 70, 334, 200, 60),
        Item(0xFFFF, "Static", "8. Сумма платежа за товары, в том числе:", 0, 7, 352, 200, 8),
        Item(0xFFFF, "Static", "предоплата за товары:", 0, 10, 366, 120, 8),
        Item(IDC_PREPAY, "Edit", "", edit, 135, 364, 80, 12),
        Item(0xFFFF, "Static", "оплата по факту поступления товаров:", 0, 10, 382, 120, 8),
        Item(IDC_POSTPAY, "Edit", "", edit, 135, 380, 80, 12),
        Item(0xFFFF, "Static", "ИТОГОВАЯ СУММА", 0, 230, 374, 70, 8),
        Item(IDC_TOTAL, "Edit", "", edit | ES_READONLY, 305, 372, 80, 12),
        Item(0xFFFF, "Static", "9. Наименование контрагента", 0, 7, 400, 120, 8),
        Item(IDC_COUNTERPARTY, "Edit", "", edit, 130, 398, 275, 12),
        Item(0xFFFF, "Static", "10. Код страны фактического плательщика", 0, 7, 416, 160, 8),
        Item(IDC_COUNTRY, "ComboBox", "", list, 170, 414, 235, 100),
        Item(0xFFFF, "Static",
             "11. Наименование фактического плательщика (если денежные средства поступили не от контрагента по "
             "сделке):",
             0, 7, 432, 398, 8),
        Item(IDC_FACT_PAYER, "Edit", "", edit, 7, 442, 398, 12),
        Item(0xFFFF, "Static", "Дата представления в банк:", 0, 7, 462, 100, 8),
        Item(IDC_PRESENTED, "Edit", "", edit, 110, 460, 60, 12),
        Item(0xFFFF, "Static", "Кол-во листов приложения:", 0, 200, 462, 100, 8),
        Item(IDC_PAPERS, "Edit", "", edit, 305, 460, 30, 12),
    };
    return t;
}

// Built once while the module loads and constant from then on. It holds two dialogs, the shared
// host frame and this form, because both are created from this module's resources. Its address
// matters as much as its contents: Instance uses it to tell which module is meant, so the table
// must stay one single object and not be copied.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs.push_back(ftrade::HostTemplate());
    t.dialogs.push_back(FormTemplate());
    t.strings = {{4, "Curr ComboBox fro Grid"}};
    return t;
}();
// Has to stay below g_resources: objects in one source file are constructed in the order they are
// defined, and the registrar needs a finished table. Its construction is its whole use here, so
// nothing refers to it by name.
const orn::res::Registrar g_registrar(g_resources);

} // namespace

// Finds the module handle from the address of the table above. The check, the form and the entry
// points all take the handle from here, so they agree on where the dialogs and strings come from.
HINSTANCE Instance() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace kilmorant
