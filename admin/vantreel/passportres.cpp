// The passport sheet's bank, individual-entrepreneur and additional-information
// pages, children of the sheet, and the sheet's icon.
#include "passportres.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace {

// The common frame of the three pages. WS_CHILD lets the sheet host the page, and the caption
// becomes the text of its tab. Position and size are in dialog units, so they scale with the font.
orn::res::DialogTemplate Page(UINT id, const char* caption) {
    return {id, caption, WS_CHILD | WS_CAPTION, "MS Sans Serif", 8, 0, 0, 400, 290};
}

// Built once by the lambda, when the module's static objects are initialised, and constant from
// then on.
const orn::res::Table g_passportResources = [] {
    orn::res::Table t;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    // CBS_DROPDOWNLIST lets the user pick an entry but not type one, so a selection has a list
    // item behind it.
    const DWORD list = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;

    auto bank = Page(IDD_PASSPORT_BANK, "Банк");
    // The three CBU labels carry ids of their own because LookUpCode hides them together with
    // their fields; labels with 0xFFFF are not looked up. BIC and name are read-only since they
    // follow from the code.
    bank.items = {
        {0xFFFF, "Static", "Код банка", 0, 5, 7, 90, 8},
        {IDC_PB_CODE, "Edit", "", edit, 100, 5, 40, 12},
        {0xFFFF, "Static", "BIC код банка", 0, 150, 7, 60, 8},
        {IDC_PB_BIC, "Edit", "", edit | ES_READONLY, 215, 5, 80, 12},
        {0xFFFF, "Static", "Наименование", 0, 5, 22, 90, 8},
        {IDC_PB_NAME, "Edit", "", edit | ES_READONLY, 100, 20, 290, 12},
        {0xFFFF, "Static", "Расчетный счет", 0, 5, 37, 90, 8},
        {IDC_PB_ACCOUNT, "Edit", "", edit, 100, 35, 200, 12},
        {IDC_PB_CBU_CODE_LABEL, "Static", "Код ЦБУ", 0, 5, 52, 90, 8},
        {IDC_PB_CBU_CODE, "Edit", "", edit, 100, 50, 40, 12},
        {IDC_PB_CBU_PLACE_LABEL, "Static", "Местонахождение ЦБУ", 0, 5, 67, 90, 8},
        {IDC_PB_CBU_PLACE, "Edit", "", edit, 100, 65, 290, 12},
        {IDC_PB_CBU_ADDRESS_LABEL, "Static", "Адрес ЦБУ", 0, 5, 82, 90, 8},
        {IDC_PB_CBU_ADDRESS, "Edit", "", edit, 100, 80, 290, 12},
    };
    t.dialogs.push_back(bank);

    auto ip = Page(IDD_PASSPORT_IP, "ИП");
    // The number and the personal number have ES_UPPERCASE, which matches the capitals-only symbol
    // set the page gives them. The other edits keep the case as typed.
    ip.items = {
        {IDC_PI_ENTREPRENEUR, "Button", "Индивидуальный предприниматель", WS_TABSTOP | BS_AUTOCHECKBOX, 5, 5,
         200, 10},
        {IDC_PI_GROUP, "Button", "Реквизиты документа, удостоверяющего личность", BS_GROUPBOX, 5, 20, 390,
         120},
        {0xFFFF, "Static", "Тип:", 0, 12, 35, 120, 8},
        {IDC_PI_TYPE, "ComboBox", "", list, 140, 33, 240, 80},
        {0xFFFF, "Static", "Серия и номер:", 0, 12, 50, 120, 8},
        {IDC_PI_NUMBER, "Edit", "", edit | ES_UPPERCASE, 140, 48, 80, 12},
        {0xFFFF, "Static", "Дата выдачи:", 0, 12, 65, 120, 8},
        {IDC_PI_DATE, "Edit", "", edit, 140, 63, 60, 12},
        {0xFFFF, "Static", "Орган, выдавший документ:", 0, 12, 80, 120, 8},
        {IDC_PI_ISSUER, "Edit", "", edit, 140, 78, 240, 12},
        {0xFFFF, "Static", "Идентификационный (личный) номер:", 0, 12, 95, 120, 8},
        {IDC_PI_PERSONAL, "Edit", "", edit | ES_UPPERCASE, 140, 93, 100, 12},
        {0xFFFF, "Static", "Вид/серия/№/дата выдачи документа:", 0, 12, 110, 120, 8},
        {IDC_PI_COMPOSITE, "Edit", "", edit, 140, 108, 240, 12},
    };
    t.dialogs.push_back(ip);

    auto org = Page(IDD_PASSPORT_ORG, "Дополнительная информация");
    // Both numbered fields inside the group box describe the head organisation; the subsidiaries
    // share one line, separated by commas.
    org.items = {
        {0xFFFF, "Button", "Головная организация", BS_GROUPBOX, 5, 5, 390, 45},
        {0xFFFF, "Static", "Наименование", 0, 12, 19, 80, 8},
        {IDC_PO_HEAD_NAME, "Edit", "", edit, 100, 17, 285, 12},
        {0xFFFF, "Static", "УНП", 0, 12, 34, 80, 8},
        {IDC_PO_HEAD_UNN, "Edit", "", edit, 100, 32, 60, 12},
        {0xFFFF, "Static", "УНП дочерних организаций (указываются через ',')", 0, 5, 57, 200, 8},
        {IDC_PO_SUBSIDIARIES, "Edit", "", edit, 5, 67, 390, 12},
        {0xFFFF, "Static", "Организационно-правовая форма", 0, 5, 87, 120, 8},
        {IDC_PO_LEGAL_FORM, "ComboBox", "", list, 130, 85, 260, 80},
    };
    t.dialogs.push_back(org);

    t.icons.push_back({IDI_PASSPORT, 32, 32, {}});
    return t;
}();

// Must stay below the table: objects in one source file are initialised in the order of their
// definitions, so the table is complete when the registrar receives it.
const orn::res::Registrar g_passportRegistrar(g_passportResources);

} // namespace
