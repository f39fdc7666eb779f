// Castrelle's own resources: the filter form, the menus and accelerators of
// the statement windows, the legends and the small dialogs of printing.
#include "castrelle.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"
#include "resource.h"

namespace {

// BS_CHECKBOX does not switch its own mark on a click, so the code behind these ids has to set it.
// The radio style below is automatic and clears the other buttons of its group.
constexpr DWORD kCheck = WS_TABSTOP | BS_CHECKBOX;
constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kRadio = WS_TABSTOP | BS_AUTORADIOBUTTON;
constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// The height of a drop-down list includes its opened part. That is why the combo boxes of the
// filter form are 100 units high although the next control starts only 16 units lower.
constexpr DWORD kList = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;

// A child template without caption or frame, to be placed inside another window. The labels of the
// document dates have ids of their own, so code can reach them; the labels of the operation dates
// share 0xFFFF and cannot be told apart by id.
orn::res::DialogTemplate FormDialog() {
    orn::res::DialogTemplate d{IDD_VPSK_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 170, 330};
    d.items = {
        {0xFFFF, "Static", "Дата операции :", 0, 5, 5, 80, 8},
        {0xFFFF, "Static", "с :", 0, 5, 18, 12, 8},
        {IDC_VPSK_OPER_FROM, "Edit", "", kEdit, 20, 16, 60, 12},
        {0xFFFF, "Static", "по :", 0, 85, 18, 15, 8},
        {IDC_VPSK_OPER_TO, "Edit", "", kEdit, 100, 16, 60, 12},
        {IDC_VPSK_DOC_LABEL, "Static", "Дата документа :", 0, 5, 32, 80, 8},
        {IDC_VPSK_DOC_FROM_LABEL, "Static", "с :", 0, 5, 45, 12, 8},
        {IDC_VPSK_DOC_FROM, "Edit", "", kEdit, 20, 43, 60, 12},
        {IDC_VPSK_DOC_TO_LABEL, "Static", "по :", 0, 85, 45, 15, 8},
        {IDC_VPSK_DOC_TO, "Edit", "", kEdit, 100, 43, 60, 12},
        {IDC_VPSK_APPLY, "Button", "Применить", kButton, 5, 60, 155, 14},
        {0xFFFF, "Static", "Cчет:", 0, 5, 80, 30, 8},
        {IDC_VPSK_ACCOUNT, "ComboBox", "", kList, 5, 90, 155, 100},
        {IDC_VPSK_GROUP1, "Button", " Типы документов ", BS_GROUPBOX, 2, 106, 163, 100},
        {IDC_VPSK_T1, "Button", "Документы ОРТ", kCheck, 8, 117, 150, 10},
        {IDC_VPSK_T2, "Button", "С типом Мемориальный ордер", kCheck, 8, 129, 150, 10},
        {IDC_VPSK_T4, "Button", "Входящие платежи BISS", kCheck, 8, 141, 150, 10},
        {IDC_VPSK_T8, "Button", "Входящие платежи SWIFT", kCheck, 8, 153, 150, 10},
        {IDC_VPSK_T0, "Button", "Пришедшие без приложения", kCheck, 8, 165, 150, 10},
        {IDC_VPSK_T16, "Button", "Внутренние платежи", kCheck, 8, 177, 150, 10},
        {IDC_VPSK_T32, "Button", "Платежные требования", kCheck, 8, 189, 150, 10},
        {IDC_VPSK_DEFAULT, "Button", "Установить фильтр по умолчанию", kButton, 5, 210, 155, 14},
        {IDC_VPSK_SORT_LABEL, "Static", "Сортировать по :", 0, 5, 228, 80, 8},
        {IDC_VPSK_SORT, "ComboBox", "", kList, 5, 238, 155, 100},
        {IDC_VPSK_GROUP2, "Button", "", BS_GROUPBOX, 2, 254, 163, 70},
        {IDC_VPSK_PRINT, "Button", "Печать", kButton, 8, 262, 70, 14},
        {IDC_VPSK_PRINT_LIST, "Button", "Печать списка F6", kButton, 85, 262, 75, 14},
        {IDC_VPSK_MT103, "Button", "Печать документов в формате МТ103", kCheck, 8, 280, 150, 10},
        {IDC_VPSK_SWIFT_ONLY, "Button", "Печатать только SWIFT - сообщения", kCheck, 8, 292, 150, 10},
        {IDC_VPSK_HELP, "Button", "Помощь F1", kButton, 8, 306, 70, 14},
    };
    return d;
}

// Each text gets a strip of 22 units, the first at 8, and the button follows the last strip. Five
// texts give a window 30 + 110 = 140 high with the button at 8 + 110 = 118, ending at 132. Another
// text makes the window grow by itself.
orn::res::DialogTemplate Legend(UINT id, std::vector<const char*> texts) {
    orn::res::DialogTemplate d{
        id, "Легенда", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "MS Sans Serif", 8, 0,
        0,  220,       static_cast<short>(30 + 22 * texts.size())};
    short y = 8;
    for (const char* t : texts) {
        // The text starts at 40, so the left part of the strip holds no control; the 5 units put
        // the 10-unit line near the middle of the strip.
        d.items.push_back({0xFFFF, "Static", t, 0, 40, static_cast<short>(y + 5), 175, 10});
        y += 22;
    }
    d.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 85, y, 50, 14});
    return d;
}

// The lambda runs once, during static initialisation, so it must not depend on objects of other
// sources being ready. After that the table is const.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs.push_back(FormDialog());
    t.dialogs.push_back(
        Legend(IDD_LEGEND, {"Документы ОРТ", "С типом Мемориальный ордер, внутренние платежные поручения",
                            "Входящие платежи BISS", "Входящие платежи SWIFT", "Пришедшие без приложения"}));
    t.dialogs.push_back(
        Legend(IDD_LEGEND9, {"Платежное поручение", "Платежное требование", "Платежное требование-поручение",
                             "Мемориальный/Платежный ордер", "Пришедшие без приложения",
                             "Объявление на взнос наличных средств"}));
    orn::res::DialogTemplate range =
        orn::plugin::ModalTemplate(IDD_PRINT_RANGE, "Печать приложений", 180, 95);
    // WS_GROUP on the first radio button opens the group and on the first edit box ends it, so the
    // three buttons exclude one another. The order of the items is also the tab order. ES_NUMBER
    // keeps letters and signs from being typed, but 0 or a number past the last row can still be
    // entered, which is why CAttachPrintRangeDlg::OnOK tests the range.
    range.items = {
        {0xFFFF, "Button", "Параметры печати", BS_GROUPBOX, 5, 5, 170, 60},
        {IDC_RANGE_ALL, "Button", "все", kRadio | WS_GROUP, 12, 17, 100, 10},
        {IDC_RANGE_SELECTED, "Button", "выделенные строки", kRadio, 12, 30, 100, 10},
        {IDC_RANGE_FROM_TO, "Button", "строки с", kRadio, 12, 45, 45, 10},
        {IDC_RANGE_FROM, "Edit", "", kEdit | ES_NUMBER | WS_GROUP, 60, 44, 40, 12},
        {0xFFFF, "Static", "по", 0, 105, 46, 12, 8},
        {IDC_RANGE_TO, "Edit", "", kEdit | ES_NUMBER, 120, 44, 40, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 40, 72, 50, 14},
        {IDCANCEL, "Button", "Отмена", kButton, 95, 72, 50, 14},
    };
    t.dialogs.push_back(range);
    orn::res::DialogTemplate choice =
        orn::plugin::ModalTemplate(IDD_FORM_CHOICE, "Просмотр документов", 220, 100);
    // Both radio buttons belong to one group. The template marks neither;
    // CFormChoiceDlg::OnInitDialog ticks the one that matches its starting value.
    choice.items = {
        {0xFFFF, "Static",
         "В результате выполнения запроса были получены документы в графической и текстовой форме. "
         "\n\nВыберите тип "
         "документов для просмотра.",
         0, 8, 6, 204, 34},
        {IDC_FORM_TEXT, "Button", "Документы полученные в текстовой форме", kRadio | WS_GROUP, 12, 44, 200,
         10},
        {IDC_FORM_GRAPHIC, "Button", "Документы полученные в графической форме", kRadio, 12, 58, 200, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 55, 78, 50, 14},
        {IDCANCEL, "Button", "Отмена", kButton, 115, 78, 50, 14},
    };
    t.dialogs.push_back(choice);
    orn::res::DialogTemplate save{IDD_ATTACH_SAVE,
                                  "Сохранение документов",
                                  WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  200,
                                  70};
    // The button has its own id instead of IDCANCEL, so a click goes to the handler mapped in
    // CAttachSaveDlg and does not end the dialog in the standard way while the worker runs. The
    // texts are starting values that OnProgress replaces.
    save.items = {
        {IDC_SAVE_COUNT, "Static", "Документов сохранено", 0, 10, 8, 180, 8},
        {IDC_SAVE_PROGRESS, "msctls_progress32", "", WS_BORDER, 10, 22, 150, 10},
        {IDC_SAVE_PERCENT, "Static", "0%", 0, 165, 23, 30, 8},
        {IDC_SAVE_CANCEL, "Button", "Отмена", kButton, 75, 45, 50, 14},
    };
    t.dialogs.push_back(save);
    // The outer entry with id 0 is only the popup that holds the commands. The key names after the
    // tab are display text; the keys themselves work through the IDR_VPSK_ACCEL table below.
    t.menus.push_back({IDR_VPSK_MENU,
                       {{0,
                         "Приложения к выписке",
                         MF_POPUP,
                         {{ID_VPSK_VIEW_PRINT, "Просмотр / Печать документа\tF4", MF_STRING, {}},
                          {ID_VPSK_PRINT_SHOWN, "Печать отображенных документов\tF6", MF_STRING, {}},
                          {ID_VPSK_LEGEND, "Легенда", MF_STRING, {}}}}}});
    t.menus.push_back({IDR_VPSK_MENU9,
                       {{0,
                         "Приложения к выписке",
                         MF_POPUP,
                         {{ID_VPSK_PRINT_PREVIEW, "Печать с просмотром", MF_STRING, {}},
                          {ID_VPSK_PRINT, "Печать", MF_STRING, {}},
                          {ID_VPSK_SAVE_AS, "Сохранить как...", MF_STRING, {}},
                          {ID_VPSK_LEGEND, "Легенда", MF_STRING, {}}}}}});
    // The first two commands share their ids with IDR_VPSK_MENU, so a change to the meaning of
    // either id affects both menus.
    t.menus.push_back({IDR_KART_MENU,
                       {{0,
                         "Приложения к выписке",
                         MF_POPUP,
                         {{ID_VPSK_VIEW_PRINT, "Просмотр / Печать документа\tF4", MF_STRING, {}},
                          {ID_VPSK_PRINT_SHOWN, "Печать отображенных документов\tF6", MF_STRING, {}},
                          {ID_KART_RECALL, "Сформировать заявление на отзыв", MF_STRING, {}}}}}});
    orn::res::DialogTemplate select =
        orn::plugin::SizableModalTemplate(IDD_KART_SELECT, "Выберите документ", 330, 200);
    // GXWND is not a class of Windows itself: it has to be registered before this dialog is
    // created, or the creation fails. The positions fit the starting size of 330 by 200.
    select.items = {
        {0xFFFF, "Static", "Выберите платежный документ для создания заявления на отзыв", 0, 7, 5, 316, 10},
        {IDC_KART_GRID, "GXWND", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 7, 18, 316, 155},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 105, 180, 50, 14},
        {IDCANCEL, "Button", "Отмена", kButton, 175, 180, 50, 14},
    };
    t.dialogs.push_back(select);
    // Enter sends the same command as F4. Without a modifier flag an entry matches the plain key
    // only, so Ctrl+F4 is not taken by it.
    t.accelerators.push_back({IDR_VPSK_ACCEL,
                              {{FVIRTKEY, VK_F4, ID_VPSK_VIEW_PRINT},
                               {FVIRTKEY, VK_RETURN, ID_VPSK_VIEW_PRINT},
                               {FVIRTKEY, VK_F6, ID_VPSK_PRINT_SHOWN}}});
    // The numbers are part of the contract: CAttachPrintRangeDlg::OnOK loads string 3 by its
    // number and has the same words as a fallback. Strings 1 and 2 each hold one %s, so whoever
    // formats them must pass exactly one string.
    t.strings = {{1, "\r\nИдентификатор открытого ключа проверки подписи:\r\n%s"},
                 {2, "Идентификатор открытого ключа проверки подписи: %s"},
                 {3, "Выбран неверный диапазон строк для печати"}};
    return t;
}();

} // namespace

ORN_EXTENSION_RESOURCES_AS(g_resources, CastrelleInstance)
