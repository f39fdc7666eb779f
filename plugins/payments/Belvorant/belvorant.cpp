// The register library: its resources, the entry points the host's task menu
// calls with their task code, and the column classes it offers by name.
#include <exception>

#include "core/tevrand/moduleresource.h"
#include "platform/win/resources/resources.h"
#include "reestr.h"
#include "reestrres.h"

namespace {

using orn::res::DialogItem;

// Builds a table of dialogs, strings, menus and keys when the library loads, registers it, and
// then opens register windows that draw on it. An exported call hands its task code and a fixed
// kind to Open, which turns an exception into a null result; OpenReestr does the work in the order
// period dialog, frame, document, view. The kind picks the dialog and the title here and goes on
// to the document, which filters by it. BelvorantInstance identifies the library by the address of
// that same table. ClassInfo stands apart from this path and gives out column classes by name.
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The ID -1 marks a control that no code looks up, so many labels can share it. An "&" in the text
// is a mnemonic: Alt and that letter move the focus to the next control that can take it, so a
// label must stay directly before its field in the item list.
DialogItem Label(const char* text, short x, short y, short cx) {
    return {static_cast<UINT>(-1), "Static", text, 0, x, y, cx, 10};
}
// The height of 120 covers the dropped-down list, not just the closed box. A style passed in
// replaces the default rather than adding to it, so a caller that wants sorting has to repeat
// CBS_DROPDOWNLIST, as the receipts filter does.
DialogItem Combo(UINT id, short x, short y, short cx, DWORD style = CBS_DROPDOWNLIST) {
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | style, x, y, cx, 120};
}

// The lambda runs once, during initialisation of the globals. g_registrar takes this object, so it
// must stay defined after it: within one source file globals are initialised in the order of their
// definitions.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate period{
        IDD_REESTR_PERIOD, "Период", kDialogStyle, "MS Sans Serif", 8, 0, 0, 300, 290};
    // WS_GROUP splits the radio buttons into two independent sets. The first starts at
    // IDC_PERIOD_MONTHMODE and ends before IDC_PERIOD_FROM, the second runs from
    // IDC_PERIOD_ONESTATE up to IDOK. Moving a button across such a border, or dropping a
    // WS_GROUP, makes choosing a period clear the choice of states. The state list is owner-drawn,
    // sorted and without LBS_HASSTRINGS, so by the Win32 rules its owner has to measure, draw and
    // compare the items.
    period.items = {
        {static_cast<UINT>(-1), "Button", "Период (Дата создания запроса)", BS_GROUPBOX, 5, 5, 290, 70},
        {IDC_PERIOD_MONTHMODE, "Button", "Период за месяц (текущий) текущего года",
         WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 17, 170, 10},
        Combo(IDC_PERIOD_MONTH, 185, 16, 105),
        {IDC_PERIOD_OTHER, "Button", "Иной период", BS_AUTORADIOBUTTON, 10, 34, 170, 10},
        Label("С:", 20, 52, 15),
        {IDC_PERIOD_FROM, "Edit", "", WS_TABSTOP | WS_BORDER | WS_GROUP, 35, 50, 60, 12},
        Label("ПО:", 105, 52, 15),
        {IDC_PERIOD_TO, "Edit", "", WS_TABSTOP | WS_BORDER, 120, 50, 60, 12},
        {static_cast<UINT>(-1), "Button", "Реестр для документов", BS_GROUPBOX, 5, 80, 290, 75},
        Combo(IDC_PERIOD_TYPE, 10, 92, 280, CBS_DROPDOWNLIST),
        Label("Счет (счет плательщика):", 10, 110, 120),
        Combo(IDC_PERIOD_ACC, 130, 108, 160),
        Label("Валюта:", 10, 128, 120),
        Combo(IDC_PERIOD_CURR, 130, 126, 160),
        {static_cast<UINT>(-1), "Button", "Состояния документов", BS_GROUPBOX, 5, 160, 290, 105},
        {IDC_PERIOD_ONESTATE, "Button",
         "Выбрать отдельно либо все:", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 172, 130, 10},
        Combo(IDC_PERIOD_STATE, 145, 171, 145),
        {IDC_PERIOD_STATELIST_MODE, "Button", "Для реестра документов:", BS_AUTORADIOBUTTON, 10, 188, 130,
         10},
        {IDC_PERIOD_STATELIST, "ListBox", "",
         WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_OWNERDRAWVARIABLE | LBS_SORT | LBS_NOTIFY |
             LBS_NOINTEGRALHEIGHT | LBS_WANTKEYBOARDINPUT,
         145, 188, 145, 72},
        {IDOK, "Button", "OK", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 170, 270, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 235, 270, 60, 14},
    };
    t.dialogs.push_back(period);
    orn::res::DialogTemplate ps{IDD_PS_PERIOD, "Период", kDialogStyle, "MS Sans Serif", 8, 0, 0, 300, 100};
    // The period controls keep the IDs they have in IDD_REESTR_PERIOD, so code written against
    // those IDs can serve both dialogs. The group box has a real ID here instead of -1, which lets
    // code reach it, for instance to change its caption.
    ps.items = {
        {IDC_PS_GROUP, "Button", "Период (Дата регистрации ПС или приложений к ПС/ВО)", BS_GROUPBOX, 5, 5,
         290, 70},
        {IDC_PERIOD_MONTHMODE, "Button", "Период за месяц (текущий) текущего года",
         WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 17, 170, 10},
        Combo(IDC_PERIOD_MONTH, 185, 16, 105),
        {IDC_PERIOD_OTHER, "Button", "Иной период", BS_AUTORADIOBUTTON, 10, 34, 170, 10},
        Label("С:", 20, 52, 15),
        {IDC_PERIOD_FROM, "Edit", "", WS_TABSTOP | WS_BORDER | WS_GROUP, 35, 50, 60, 12},
        Label("ПО:", 105, 52, 15),
        {IDC_PERIOD_TO, "Edit", "", WS_TABSTOP | WS_BORDER, 120, 50, 60, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 170, 80, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 235, 80, 60, 14},
    };
    t.dialogs.push_back(ps);
    // ES_AUTOHSCROLL lets the text grow past the visible width. The date fields made by the lambda
    // further down lack it, so typing there stops when the 60 units are full.
    auto edit = [](UINT id, short x, short y, short cx) {
        return DialogItem{id, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, x, y, cx, 12};
    };
    orn::res::DialogTemplate filter{
        IDD_REESTR_FILTER, "Фильтр", kDialogStyle, "MS Sans Serif", 8, 0, 0, 300, 200};
    // Item order is also the Tab order and the target order of the mnemonics: Alt with the marked
    // letter of "Сч&ет" lands in IDC_FILTER_ACC only because that field comes next. Insert a new
    // field together with its label.
    filter.items = {
        Label("На&значение (сод. строку)", 5, 7, 100),
        edit(IDC_FILTER_PURPOSE, 110, 5, 185),
        Label("&Отметка об исполнении", 5, 24, 100),
        Combo(IDC_FILTER_MARK, 110, 22, 185),
        Label("&Дата  &с", 5, 41, 100),
        edit(IDC_FILTER_DATE_FROM, 110, 39, 60),
        Label("&по", 175, 41, 15),
        edit(IDC_FILTER_DATE_TO, 190, 39, 60),
        Label("Номер пор&уч.", 5, 58, 100),
        edit(IDC_FILTER_NUMBER, 110, 56, 60),
        Label("Сумма:  &с", 5, 75, 100),
        edit(IDC_FILTER_AMOUNT_FROM, 110, 73, 80),
        Label("&по", 195, 75, 15),
        edit(IDC_FILTER_AMOUNT_TO, 210, 73, 85),
        {static_cast<UINT>(-1), "Button", "Бенефициар", BS_GROUPBOX, 5, 92, 290, 70},
        Label("&Банк", 10, 106, 95),
        Combo(IDC_FILTER_BANK, 110, 104, 180),
        Label("Сч&ет", 10, 123, 95),
        edit(IDC_FILTER_ACC, 110, 121, 180),
        Label("Наим. к&лиента (сод. строку)", 10, 140, 95),
        edit(IDC_FILTER_CLIENT, 110, 138, 180),
        {IDC_FILTER_CLEAR, "Button", "Оч&истить", WS_TABSTOP | BS_PUSHBUTTON, 5, 175, 60, 14},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 175, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 235, 175, 60, 14},
    };
    t.dialogs.push_back(filter);
    auto date = [](UINT id, short x, short y) {
        return DialogItem{id, "Edit", "", WS_TABSTOP | WS_BORDER, x, y, 60, 12};
    };
    auto button = [](UINT id, const char* text, short x, short y) {
        return DialogItem{id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, 60, 14};
    };
    orn::res::DialogTemplate receipt{
        IDD_RECEIPT_FILTER, "Фильтр", kDialogStyle, "MS Sans Serif", 8, 0, 0, 300, 110};
    // Both lists are sorted by the control itself, so the position of an entry says nothing about
    // the order in which it was added. Code that fills them has to tie the code of a country or
    // currency to the entry, not to its index.
    receipt.items = {
        Label("Дата поступления", 5, 7, 100),
        date(IDC_RECEIPT_DATE_FROM, 110, 5),
        Label("-", 175, 7, 10),
        date(IDC_RECEIPT_DATE_TO, 190, 5),
        Label("Сумма поступления", 5, 24, 100),
        edit(IDC_RECEIPT_AMOUNT_FROM, 110, 22, 60),
        Label("-", 175, 24, 10),
        edit(IDC_RECEIPT_AMOUNT_TO, 190, 22, 60),
        Label("Страна регистрации", 5, 41, 100),
        Combo(IDC_RECEIPT_COUNTRY, 110, 39, 185, CBS_DROPDOWNLIST | CBS_SORT),
        Label("Валюта платежа", 5, 58, 100),
        Combo(IDC_RECEIPT_CURR, 110, 56, 185, CBS_DROPDOWNLIST | CBS_SORT),
        button(IDC_RECEIPT_CLEAR, "Очистить", 5, 85),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 85, 60, 14},
        button(IDCANCEL, "Отмена", 235, 85),
    };
    t.dialogs.push_back(receipt);
    orn::res::DialogTemplate psf{
        IDD_PS_FILTER, "Фильтр паспортов сделки", kDialogStyle, "MS Sans Serif", 8, 0, 0, 300, 200};
    psf.items = {
        Label("&Дата регистрации:", 5, 7, 80),
        Label("&с", 90, 7, 10),
        date(IDC_PSF_TIME_FROM, 100, 5),
        Label("&по", 170, 7, 15),
        date(IDC_PSF_TIME_TO, 185, 5),
        Label("Номер ПС:", 5, 24, 80),
        edit(IDC_PSF_PSNUM, 100, 22, 120),
        Label("Наименование ин. контрагента:", 5, 41, 95),
        edit(IDC_PSF_CONTRNAME, 100, 39, 195),
        {static_cast<UINT>(-1), "Button", "Внешнеторговый договор", BS_GROUPBOX, 5, 56, 290, 110},
        Label("Код статуса:", 10, 70, 85),
        Combo(IDC_PSF_STATUS, 100, 68, 190),
        Label("Номер:", 10, 87, 85),
        edit(IDC_PSF_CONTRNUM, 100, 85, 190),
        Label("Код валюты:", 10, 104, 85),
        Combo(IDC_PSF_CURR, 100, 102, 190),
        Label("Дата заключения:", 10, 121, 75),
        Label("&с", 88, 121, 10),
        date(IDC_PSF_CONTR_FROM, 100, 119),
        Label("&по", 170, 121, 15),
        date(IDC_PSF_CONTR_TO, 185, 119),
        Label("Общая стоимость товаров:", 10, 138, 75),
        Label("&с", 88, 138, 10),
        edit(IDC_PSF_AMOUNT_FROM, 100, 136, 60),
        Label("&по", 170, 138, 15),
        edit(IDC_PSF_AMOUNT_TO, 185, 136, 60),
        button(IDC_FILTER_CLEAR, "Оч&истить", 5, 175),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 175, 60, 14},
        button(IDCANCEL, "Отмена", 235, 175),
    };
    t.dialogs.push_back(psf);
    orn::res::DialogTemplate psvo{
        IDD_PSVO_FILTER, "Фильтр приложений к ПС/ВО", kDialogStyle, "MS Sans Serif", 8, 0, 0, 300, 200};
    // Control IDs need to be unique only within one dialog, and this one shares many with
    // IDD_PS_FILTER in other roles: IDC_PSF_STATUS is a combo box there and the start date of the
    // payment here, IDC_PSF_CONTRNUM a contract number there and the end date here. Code common to
    // both filters must know which dialog it is in before it reads these two.
    psvo.items = {
        Label("&Дата регистрации:", 5, 7, 80),
        Label("&с", 90, 7, 10),
        date(IDC_PSF_TIME_FROM, 100, 5),
        Label("&по", 170, 7, 15),
        date(IDC_PSF_TIME_TO, 185, 5),
        Label("Номер приложения:", 5, 24, 90),
        edit(IDC_PSF_ADDNUM, 100, 22, 120),
        Label("Номер ПС:", 5, 41, 90),
        edit(IDC_PSF_PSNUM, 100, 39, 120),
        Label("Дата представления приложения к ПС/ВО:", 5, 58, 150),
        date(IDC_PSF_PRESENTED, 160, 56),
        Label("Дата поступления платежа:", 5, 75, 80),
        Label("&с", 90, 75, 10),
        date(IDC_PSF_STATUS, 100, 73),
        Label("&по", 170, 75, 15),
        date(IDC_PSF_CONTRNUM, 185, 73),
        Label("Сумма поступившего платежа:", 5, 92, 80),
        Label("&с", 90, 92, 10),
        edit(IDC_PSF_PAID_FROM, 100, 90, 60),
        Label("&по", 170, 92, 15),
        edit(IDC_PSF_PAID_TO, 185, 90, 60),
        {static_cast<UINT>(-1), "Button", "Внешнеторговый договор", BS_GROUPBOX, 5, 108, 290, 55},
        Label("Код валюты стоим-ти товаров:", 10, 122, 85),
        Combo(IDC_PSF_CURR, 100, 120, 190),
        Label("Дата заключения:", 10, 141, 75),
        Label("&с", 88, 141, 10),
        date(IDC_PSF_CONTR_FROM, 100, 139),
        Label("&по", 170, 141, 15),
        date(IDC_PSF_CONTR_TO, 185, 139),
        button(IDC_FILTER_CLEAR, "Оч&истить", 5, 175),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 175, 60, 14},
        button(IDCANCEL, "Отмена", 235, 175),
    };
    t.dialogs.push_back(psvo);
    // WS_CHILD instead of the popup style means that this template needs a parent window to live
    // in and cannot stand alone like the others.
    orn::res::DialogTemplate setup{IDD_REESTR_SETUP, "Общие", WS_CHILD | WS_CAPTION, "MS Sans Serif", 8, 0, 0,
                                   300, 190};
    // By the Win32 rules a dialog is not created when the class of one of its controls is unknown,
    // so "GXWND" must be registered before this page is opened.
    setup.items = {
        {IDC_SETUP_STORELAST, "Button", "Сохранять последние установки диалога \"Период...\"",
         WS_TABSTOP | BS_AUTOCHECKBOX, 5, 5, 290, 10},
        Label("Идентификатор шаблона печатной формы в forms.ini:", 5, 22, 290),
        {IDC_SETUP_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 34, 290, 150},
    };
    t.dialogs.push_back(setup);
    orn::res::DialogTemplate form{IDD_REESTR_FORM, "", kDialogStyle, "MS Sans Serif", 8, 0, 0, 250, 70};
    // The type box starts disabled and stays so until code enables it. CBS_DROPDOWN, unlike the
    // lists elsewhere, also accepts typed text.
    form.items = {
        Label("Тип запроса:", 5, 7, 70),
        {IDC_FORM_TYPE, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | WS_DISABLED | CBS_DROPDOWN | CBS_SORT, 80, 5,
         165, 120},
        Label("Печатная форма:", 5, 24, 70),
        edit(IDC_FORM_ID, 80, 22, 165),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 50, 60, 14},
        button(IDCANCEL, "Отмена", 185, 50),
    };
    t.dialogs.push_back(form);
    // The first three are printf formats: the text with both ends of the period takes two strings,
    // the open-ended ones take one. A changed number of %s must go along with the call that fills
    // it.
    t.strings = {{1, "ЗА ПЕРИОД C %s ПО %s"},
                 {2, "ЗА ПЕРИОД С %s"},
                 {3, "ЗА ПЕРИОД ПО %s"},
                 {4, "Настройка реестра документов"},
                 {5, "Сохранение параметров"},
                 {6, "Настройки реестра документов были изменены. При выборе OK они будут потеряны.\r\n\r\n"
                     "Продолжить?"},
                 {7, "Необходимо выбрать тип документов для создания реестра."}};
    orn::res::MenuTemplate menu;
    menu.id = IDR_REESTR;
    // These IDs are the commands routed through the message maps; the document handles the period,
    // filter and setup ones. "\tF7" is only text drawn at the right edge of the item, the key
    // itself comes from the accelerator table below.
    menu.items = {{0,
                   "Belvorant",
                   MF_POPUP,
                   {{ID_REESTR_PRINT, "Просмотр", MF_STRING, {}},
                    {ID_REESTR_PERIOD, "Период...\tF7", MF_STRING, {}},
                    {ID_REESTR_FILTER, "Фильтр", MF_STRING, {}},
                    {0, "", MF_SEPARATOR, {}},
                    {ID_REESTR_SETUP, "Настройка", MF_STRING, {}}}}};
    t.menus.push_back(menu);
    orn::res::MenuTemplate setupMenu;
    setupMenu.id = IDR_SETUP_MENU;
    // The command sits one level down, under a popup at position 0. Code that shows it as a
    // context menu has to take that submenu, not the menu itself.
    setupMenu.items = {{0, "Насиройка", MF_POPUP, {{ID_SETUP_EDIT, "Изменить", MF_STRING, {}}}}};
    t.menus.push_back(setupMenu);
    // FVIRTKEY makes the number a key code. VK_F7 is 0x76, which without the flag would be read as
    // the character "v". The table shares the number IDR_REESTR with the menu, and OpenReestr
    // loads it by that number.
    t.accelerators.push_back({IDR_REESTR, {{FVIRTKEY, VK_F7, static_cast<WORD>(ID_REESTR_PERIOD)}}});
    return t;
}();

// Found only while the library is the current resource module, so that its
// numbers never shadow another module's.
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

// Indexed directly by kind with no range check, so the order must follow the values of the kReestr
// constants, and a new kind needs its title here.
const char* const kTitles[] = {"Реестр документов", "Реестр паспортов сделки", "Реестр приложений к ПС/ВО",
                               "Реестр заявок",
                               "Реестр документов \"Сведения о поступлении средств на счет\""};

// Asks for the period first; then the window, its document and its grid.
CBaseChildFrame* OpenReestr(double task, int kind) {
    // Has to live until the end of the function: the dialogs and the accelerator table are found
    // only while this library is the current resource module.
    CModuleResourceManage resources(BelvorantInstance());
    sPeriodSel sel;
    // Orders and requests are chosen by type, account and state as well as by date, so they get
    // the large dialog; the other kinds need only the dates. Cancelling either one returns null
    // before a frame or document exists, so there is nothing to undo.
    if (kind == kReestrDocs || kind == kReestrRequests) {
        CReestrPeriodDlg dlg(sel, 1, nullptr, kind == kReestrRequests ? 1 : 0);
        if (dlg.DoModal() != IDOK) return nullptr;
    } else {
        CPSPeriodDlg dlg(sel, 1, kind, nullptr);
        if (dlg.DoModal() != IDOK) return nullptr;
    }
    const char* title = kTitles[kind];
    auto* frame = new CBaseChildFrame(1, IDR_REESTR, title, BelvorantInstance(), 0, nullptr);
    auto* doc = new CReestrDoc(frame, nullptr, task, sel, kind);
    // MFC creates the view inside Create, from the class and document named here, so both must be
    // set before that call. RUNTIME_CLASS is enough because the view is made dynamically.
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CReestrView);
    context.m_pCurrentDoc = doc;
    frame->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                  nullptr, &context);
    // Must follow Create, since it sends the initial update to views that do not exist earlier.
    frame->InitialUpdateFrame(doc, TRUE);
    frame->LoadAccelTable(MAKEINTRESOURCE(IDR_REESTR));
    return frame;
}

// Null stands both for a cancelled period dialog and for a failure, so the caller cannot tell them
// apart from the result.
void* Open(double task, int kind) {
    try {
        return OpenReestr(task, kind);
    } catch (...) {
        return nullptr; // nothing leaves an entry point
    }
}

} // namespace

// The handle is derived from the table's address, so g_resources must remain one object for as
// long as the library is loaded.
HINSTANCE BelvorantInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}

// C linkage keeps the names unmangled, so that they can be looked up as plain text, and the
// attribute exports them even when the build hides symbols by default.
#define BELVORANT_EXPORT extern "C" __attribute__((visibility("default")))

// The result is a CBaseChildFrame pointer passed as void*, so it must be cast back to exactly that
// type. The same holds for the other openers.
BELVORANT_EXPORT void* Belvorant(double task) {
    return Open(task, kReestrDocs);
}

BELVORANT_EXPORT void* OrnHarnoval(double task) {
    return Open(task, kReestrRequests);
}

BELVORANT_EXPORT void* OrnReestrPS(double task) {
    return Open(task, kReestrPS);
}

BELVORANT_EXPORT void* OrnReestrPSVO(double task) {
    return Open(task, kReestrPSVO);
}

BELVORANT_EXPORT void* OrnReestrQ52(double task) {
    return Open(task, kReestrQ52);
}

// An unknown name leaves both outputs untouched, so the caller should set runtimeClass to null
// first and test it afterwards. The description may be null. The spelling "CCollumn" is part of
// the interface, since the names are compared exactly.
BELVORANT_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CCollumnStringType") {
        runtimeClass = RUNTIME_CLASS(CCollumnStringType);
        if (description) *description = "Класс описания строкового столбца";
    } else if (className == "CCollumnDateType") {
        runtimeClass = RUNTIME_CLASS(CCollumnDateType);
        if (description) *description = "Класс описания столбца с датой";
    }
}
