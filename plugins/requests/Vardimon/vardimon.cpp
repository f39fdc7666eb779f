// The budget code library's module: its resources, its class table for the
// class broker and the directory windows the host opens.
#include <exception>

#include "inspect.h"
#include "paycodes.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "selectval.h"
#include "signs.h"
#include "vardimonres.h"

namespace {

using orn::res::DialogItem;
using orn::res::MenuItem;

// WS_POPUP and WS_SYSMENU make each dialog a separate window with a close box. The choice dialog
// alone adds WS_THICKFRAME, which lets the user resize it.
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The menu bar gets a single popup, and the commands hang below it as its children. The popup's
// own id is 0 because only its children send commands.
orn::res::MenuTemplate Menu(UINT id, const char* title, std::vector<MenuItem> items) {
    orn::res::MenuTemplate m;
    m.id = id;
    m.items = {{0, title, MF_POPUP, std::move(items)}};
    return m;
}

// The id -1 marks text that no code looks up, so many labels can share it within one dialog.
// Labels sit 2 units below the top of their 12-unit edit box, for example y 7 beside y 5, so that
// the two texts line up.
DialogItem Label(const char* text, short x, short y, short cx) {
    return {static_cast<UINT>(-1), "Static", text, 0, x, y, cx, 10};
}
// ES_AUTOHSCROLL lets the text run past the visible width; without it typing stops at the right
// edge. The template sets no length limit.
DialogItem Edit(UINT id, short x, short y, short cx) {
    return {id, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, x, y, cx, 12};
}
// BS_AUTOCHECKBOX flips the tick by itself, so a click needs no handler. The right edge is 12 +
// 230 = 242, which stays inside the group box of the pay code dialog, ending at 5 + 245 = 250.
DialogItem Check(UINT id, const char* text, short y) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX, 12, y, 230, 10};
}

// A directory's menu "Операции" of its three commands and their keys.
void AddRowCommands(orn::res::Table& t, UINT menu, UINT accelerators, UINT add, UINT edit, UINT remove) {
    // The key names after the tab are only text. The keys themselves work through the accelerator
    // table below, so a changed key has to be changed in both places.
    t.menus.push_back(Menu(menu, "Операции",
                           {{add, "Добавить \t Ins", MF_STRING, {}},
                            {edit, "Редактировать \t Enter", MF_STRING, {}},
                            {remove, "Удалить \t Del", MF_STRING, {}}}));
    // An accelerator holds its command as a WORD, so command ids must fit in 16 bits. The casts
    // are needed because braces refuse to narrow a UINT that is not a constant.
    t.accelerators.push_back({accelerators,
                              {{FVIRTKEY, VK_INSERT, static_cast<WORD>(add)},
                               {FVIRTKEY, VK_RETURN, static_cast<WORD>(edit)},
                               {FVIRTKEY, VK_DELETE, static_cast<WORD>(remove)}}});
}

// The lambda fills the table once, while the module's static objects are constructed, and the
// table stays constant afterwards.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    // All strings but the first share the id of a menu command, so renumbering a command moves its
    // text along with it.
    t.strings = {{IDS_SELECT_TITLE, "Выбор кода платежа"},
                 {ID_PAYCODE_ADD, "Добавить код платежа"},
                 {ID_PAYCODE_EDIT, "Редактировать параметры кода платежа"},
                 {ID_PAYCODE_DELETE, "Удалить код платежа"},
                 {ID_INSPECT_ADD, "Добавить код"},
                 {ID_INSPECT_EDIT, "Редактировать параметры кода"},
                 {ID_INSPECT_DELETE, "Удалить код"}};

    orn::res::DialogTemplate select{IDD_PAYCODE_SELECT,
                                    "Выбор кода платежа",
                                    kDialogStyle | WS_THICKFRAME,
                                    "MS Sans Serif",
                                    8,
                                    0,
                                    0,
                                    400,
                                    240};
    // The order of the items is also the tab order. The combo's height of 100 includes its dropped
    // list, not just the closed box. The grid is made by its window class name, GXWND, so that
    // class must be registered before the dialog is created.
    select.items = {
        {static_cast<UINT>(-1), "Static", "Вид платежа в бюджет:", 0, 5, 7, 90, 10},
        {IDC_SELECT_KIND, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 95, 5, 230, 100},
        {IDC_SELECT_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 22, 320, 212},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 333, 22, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 333, 39, 60, 14},
        {IDC_SELECT_FILTER, "Button", "Фильтр", WS_TABSTOP | BS_PUSHBUTTON, 333, 56, 60, 14},
    };
    t.dialogs.push_back(select);

    orn::res::DialogTemplate filter{
        IDD_PAYCODE_FILTER, "Фильтр выбора кодов", kDialogStyle, "MS Sans Serif", 8, 0, 0, 300, 190};
    // The three captions "счет:", "код:" and "валюта:" have ids of their own, unlike those made by
    // Label, so code can reach them. The choice test ticks boxes here by number: 1022 must leave
    // only the "ФСЗН" code offered, and 1014 only "Таможня". Control ids need to be unique only
    // within one dialog.
    filter.items = {
        Check(IDC_FILTER_GIVEN, "Задан счет и код банка для оплаты", 5),
        {1026, "Static", "счет:", 0, 12, 20, 30, 10},
        {IDC_FILTER_ACCOUNT, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 45, 18, 150, 12},
        {1027, "Static", "код:", 0, 12, 36, 30, 10},
        {IDC_FILTER_BANK, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 45, 34, 40, 12},
        {1032, "Static", "валюта:", 0, 12, 52, 30, 10},
        {IDC_FILTER_CURRENCY, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 45, 50, 150, 100},
        Check(46126, "Оплата в республиканский бюджет", 70),
        Check(1020, "Оплата в местный бюджет", 82),
        Check(1014, "Оплата таможенных платежей", 94),
        Check(1022, "Оплата в ФСЗН", 106),
        Check(1015, "Перечисление на счета иных клиентов казначейства", 118),
        Check(IDC_FILTER_PRVF, "Признак платежей во внебюджетный фонд", 130),
        Check(1017, "Признак платежей внебюджетных средств", 142),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 165, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 235, 165, 60, 14},
    };
    t.dialogs.push_back(filter);

    orn::res::DialogTemplate edit{IDD_PAYCODE_EDIT,
                                  "Параметры кода платежей в бюджет",
                                  kDialogStyle,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  320,
                                  190};
    // The seven boxes repeat the payment kinds of the filter dialog in the same order and wording,
    // so a new kind needs a box in both. They step by 12 units from 52 to 124, and the last ends
    // at 134, inside the group box that ends at 140.
    edit.items = {
        Label("Раздел", 5, 7, 50),
        Edit(IDC_CHAPTER, 60, 5, 30),
        Label("Параграф", 100, 7, 50),
        Edit(IDC_ARTICLE, 155, 5, 30),
        Label("Наименование", 5, 24, 60),
        Edit(IDC_NAME, 70, 22, 240),
        {static_cast<UINT>(-1), "Button", "Признаки", BS_GROUPBOX, 5, 40, 245, 100},
        Check(IDC_INSPECT_PAY, "Оплата в республиканский бюджет", 52),
        Check(IDC_FINANCIAL_PAY, "Оплата в местный бюджет", 64),
        Check(IDC_CUSTOM_PAY, "Оплата таможенных платежей", 76),
        Check(IDC_FSZN, "Оплата в ФСЗН", 88),
        Check(IDC_EKS_PAY, "Перечисление на счета иных клиентов казначейства", 100),
        Check(IDC_PRVF, "Признак платежей во внебюджетный фонд", 112),
        Check(IDC_PRVS, "Признак платежей внебюджетных средств", 124),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 255, 45, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 255, 62, 60, 14},
    };
    t.dialogs.push_back(edit);

    // This menu is written out with the same captions as AddRowCommands gives, so a change to the
    // captions there has to be repeated here.
    t.menus.push_back(Menu(IDR_PAYCODES_MENU, "Операции",
                           {{ID_PAYCODE_ADD, "Добавить \t Ins", MF_STRING, {}},
                            {ID_PAYCODE_EDIT, "Редактировать \t Enter", MF_STRING, {}},
                            {ID_PAYCODE_DELETE, "Удалить \t Del", MF_STRING, {}}}));
    orn::res::DialogTemplate inspect{IDD_INSPECT_EDIT,
                                     "Параметры кода налоговой инспекции",
                                     kDialogStyle,
                                     "MS Sans Serif",
                                     8,
                                     0,
                                     0,
                                     300,
                                     100};
    // IDC_NAME also serves the pay code dialog, which is fine as the two are separate windows. The
    // currency box is a CBS_DROPDOWNLIST: the user can only pick an entry, and the template
    // supplies none, so they have to be added at run time.
    inspect.items = {
        Label("Код банка: ", 5, 7, 60),
        Edit(IDC_BANK_CODE, 70, 5, 60),
        Label("Счет", 5, 24, 60),
        {IDC_INSPECT_ACCOUNT, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 70, 22, 100, 12},
        Label("Валюта", 5, 41, 60),
        {IDC_INSPECT_CURRENCY, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 70, 39, 100, 100},
        Label("Наименование: ", 5, 58, 60),
        Edit(IDC_NAME, 70, 56, 220),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 80, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 235, 80, 60, 14},
    };
    t.dialogs.push_back(inspect);
    // All the ids are plain UINTs, so the compiler does not notice swapped arguments. The order is
    // menu, accelerators, add, edit, delete.
    AddRowCommands(t, IDR_INSPECT_MENU, IDR_INSPECT_ACCEL, ID_INSPECT_ADD, ID_INSPECT_EDIT,
                   ID_INSPECT_DELETE);
    // These are the keys for the menu written out above, matching the Ins, Enter and Del shown in
    // its captions.
    t.accelerators.push_back({IDR_PAYCODES_ACCEL,
                              {{FVIRTKEY, VK_INSERT, static_cast<WORD>(ID_PAYCODE_ADD)},
                               {FVIRTKEY, VK_RETURN, static_cast<WORD>(ID_PAYCODE_EDIT)},
                               {FVIRTKEY, VK_DELETE, static_cast<WORD>(ID_PAYCODE_DELETE)}}});
    orn::res::DialogTemplate sign{
        IDD_SIGN_EDIT, "Признак уплаты платежей в бюджет", kDialogStyle, "MS Sans Serif", 8, 0, 0, 300, 70};
    // The sign is kept in a char[4], which leaves 3 characters and the terminator; nothing in the
    // template holds the input to that length.
    sign.items = {
        Label("Признак уплаты платежей в бюджет", 5, 7, 130),
        Edit(IDC_SIGN, 140, 5, 30),
        Label("Наименование", 5, 24, 130),
        Edit(IDC_SIGN_NAME, 140, 22, 150),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 165, 48, 60, 14},
        {IDCANCEL, "Button", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, 230, 48, 60, 14},
    };
    t.dialogs.push_back(sign);
    orn::res::DialogTemplate type{
        IDD_TYPE_EDIT, "Признак уплаты платежей в бюджет", kDialogStyle, "MS Sans Serif", 8, 0, 0, 320, 100};
    // The fields follow the order of CTreasuryClientTypeStruct. The numeral is an ordinary edit
    // box without ES_NUMBER, so the template itself does not restrict it to digits.
    type.items = {
        Label("Код типа клиента казначейства (буквенный)", 5, 7, 160),
        Edit(IDC_TYPE_LETTER, 170, 5, 30),
        Label("Код типа клиента казначейства (цифровой) ", 5, 24, 160),
        Edit(IDC_TYPE_NUMERAL, 170, 22, 50),
        Label("Признак уплаты платежей в бюджет", 5, 41, 160),
        Edit(IDC_TYPE_BUDGET, 170, 39, 30),
        Label("Наименование клиента казначейства", 5, 58, 160),
        Edit(IDC_TYPE_NAME, 170, 56, 140),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 185, 80, 60, 14},
        {IDCANCEL, "Button", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, 250, 80, 60, 14},
    };
    t.dialogs.push_back(type);
    // The two directories have separate command ids, though both views come from the same
    // CCodesDirView template.
    AddRowCommands(t, IDR_SIGNS_MENU, IDR_SIGNS_ACCEL, ID_SIGN_ADD, ID_SIGN_EDIT, ID_SIGN_DELETE);
    AddRowCommands(t, IDR_TYPES_MENU, IDR_TYPES_ACCEL, ID_TYPE_ADD, ID_TYPE_EDIT, ID_TYPE_DELETE);
    return t;
}();

// Must stay below g_resources: objects of one source file are constructed in the order they are
// declared, so placed above it this would receive a table not yet built.
const orn::res::Registrar g_registrar(g_resources);

} // namespace

// The address of the table identifies the module, so other sources can get its handle without
// seeing the table, which is local to this file.
HINSTANCE VardimonInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}

// C linkage and default visibility keep the symbol findable by its plain name. An unknown name
// leaves runtimeClass untouched, so the caller should set it to null beforehand to tell the two
// outcomes apart.
extern "C" __attribute__((visibility("default"))) void
ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    // The comparison is case-sensitive: the tests expect "ccustomselectval" to be refused.
    if (className == "CCustomSelectVal") {
        runtimeClass = RUNTIME_CLASS(CCustomSelectVal);
        // The description is optional, and a null pointer skips it.
        if (description) *description = "Класс выбора кода платежа в бюджет";
    } else if (className == "CDtPayCodes") {
        runtimeClass = RUNTIME_CLASS(CDtPayCodes);
        if (description) *description = "Класс работы с базой данных выбора кода платежа в бюджет";
    }
}

// The function's name is the exported symbol, so renaming it breaks whoever looks it up by that
// name.
extern "C" __attribute__((visibility("default"))) void* CodesPaiment() {
    try {
        return OpenPayCodesWindow();
    } catch (const std::exception&) {
        // A std::exception becomes null here and does not cross the C interface.
        return nullptr;
    }
}

extern "C" __attribute__((visibility("default"))) void* CodesInspection() {
    try {
        return OpenInspectWindow();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The CBaseChildFrame pointer leaves as void*, so a caller has to cast it back to exactly that
// type. Null means the window could not be made, whether the opener returned it or threw a
// std::exception.
extern "C" __attribute__((visibility("default"))) void* BudgetPaymentsSignsCodificator() {
    try {
        return OpenBudgetSignsWindow();
    } catch (const std::exception&) {
        return nullptr;
    }
}

extern "C" __attribute__((visibility("default"))) void* TreasuryClientTypesList() {
    try {
        return OpenTreasuryTypesWindow();
    } catch (const std::exception&) {
        return nullptr;
    }
}
