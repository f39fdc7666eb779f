// The register library: its resources, the entry points the host's task menu
// calls with their task code, and the column classes it offers by name.
#include <exception>

#include "core/tevrand/moduleresource.h"
#include "platform/win/resources/resources.h"
#include "reestr.h"
#include "reestrres.h"

namespace {

using orn::res::DialogItem;

constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

DialogItem Label(const char* text, short x, short y, short cx) {
    return {static_cast<UINT>(-1), "Static", text, 0, x, y, cx, 10};
}
DialogItem Combo(UINT id, short x, short y, short cx, DWORD style = CBS_DROPDOWNLIST) {
    return {id, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | style, x, y, cx, 120};
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate period{
        IDD_REESTR_PERIOD, "Период", kDialogStyle, "MS Sans Serif", 8, 0, 0, 300, 290};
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
         WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT | LBS_NOTIFY,
         145, 188, 145, 72},
        {IDOK, "Button", "OK", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 170, 270, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 235, 270, 60, 14},
    };
    t.dialogs.push_back(period);
    orn::res::DialogTemplate ps{IDD_PS_PERIOD, "Период", kDialogStyle, "MS Sans Serif", 8, 0, 0, 300, 100};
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
    auto edit = [](UINT id, short x, short y, short cx) {
        return DialogItem{id, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, x, y, cx, 12};
    };
    orn::res::DialogTemplate filter{
        IDD_REESTR_FILTER, "Фильтр", kDialogStyle, "MS Sans Serif", 8, 0, 0, 300, 200};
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
    t.strings = {{1, "ЗА ПЕРИОД C %s ПО %s"},
                 {2, "ЗА ПЕРИОД С %s"},
                 {3, "ЗА ПЕРИОД ПО %s"},
                 {4, "Настройка реестра документов"},
                 {7, "Необходимо выбрать тип документов для создания реестра."}};
    orn::res::MenuTemplate menu;
    menu.id = IDR_REESTR;
    menu.items = {{0,
                   "Belvorant",
                   MF_POPUP,
                   {{ID_REESTR_PRINT, "Просмотр", MF_STRING, {}},
                    {ID_REESTR_PERIOD, "Период...\tF7", MF_STRING, {}},
                    {ID_REESTR_FILTER, "Фильтр", MF_STRING, {}},
                    {0, "", MF_SEPARATOR, {}},
                    {ID_REESTR_SETUP, "Настройка", MF_STRING, {}}}}};
    t.menus.push_back(menu);
    t.accelerators.push_back({IDR_REESTR, {{FVIRTKEY, VK_F7, static_cast<WORD>(ID_REESTR_PERIOD)}}});
    return t;
}();

// Found only while the library is the current resource module, so that its
// numbers never shadow another module's.
const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

const char* const kTitles[] = {"Реестр документов", "Реестр паспортов сделки", "Реестр приложений к ПС/ВО",
                               "Реестр заявок",
                               "Реестр документов \"Сведения о поступлении средств на счет\""};

// Asks for the period first; then the window, its document and its grid.
CBaseChildFrame* OpenReestr(double task, int kind) {
    CModuleResourceManage resources(BelvorantInstance());
    sPeriodSel sel;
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
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CReestrView);
    context.m_pCurrentDoc = doc;
    frame->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                  nullptr, &context);
    frame->InitialUpdateFrame(doc, TRUE);
    frame->LoadAccelTable(MAKEINTRESOURCE(IDR_REESTR));
    return frame;
}

void* Open(double task, int kind) {
    try {
        return OpenReestr(task, kind);
    } catch (...) {
        return nullptr; // nothing leaves an entry point
    }
}

} // namespace

HINSTANCE BelvorantInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}

#define BELVORANT_EXPORT extern "C" __attribute__((visibility("default")))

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

BELVORANT_EXPORT void ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    if (className == "CCollumnStringType") {
        runtimeClass = RUNTIME_CLASS(CCollumnStringType);
        if (description) *description = "Класс описания строкового столбца";
    } else if (className == "CCollumnDateType") {
        runtimeClass = RUNTIME_CLASS(CCollumnDateType);
        if (description) *description = "Класс описания столбца с датой";
    }
}
