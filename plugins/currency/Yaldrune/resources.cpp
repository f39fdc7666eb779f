/*
 * Builds the module's dialogs and strings in code and registers them when the module loads.
 * DealLayout makes each bank layout from one shared sequence of controls, adding, disabling or
 * hiding items by layout id. The finished table also holds a dialog for choosing which document to
 * view and two message texts. Instance() returns the module handle tied to that table, which
 * callers use to reach these resources. The form's data exchange relies on which controls each
 * layout contains, so the two must change together.
 */
#include "resources.h"

#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace yaldrune {

namespace {

using orn::res::DialogItem;

// A hidden item is still part of the dialog, so GetDlgItem and the data exchange find it as they
// would a visible one.
DialogItem Item(UINT id, const char* cls, const char* text, DWORD style, short x, short y, short cx, short cy,
                bool hidden = false) {
    DialogItem item{id, cls, text, style, x, y, cx, cy};
    item.hidden = hidden;
    return item;
}

const DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// Without ES_WANTRETURN, Enter in a multi-line field goes to the default button and so to the
// form's OnOK, which moves on to the next control.
const DWORD kMulti = WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
// Automatic radio buttons clear the others of their group. The first button of each set adds
// WS_GROUP, and the next control with WS_GROUP ends the set.
const DWORD kRadio = WS_TABSTOP | BS_AUTORADIOBUTTON;
// A list without typing and without CBS_SORT, so entries stay in the order they are added.
const DWORD kCombo = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL;

// One layout of the form: the fields every layout has, and those of its bank.
orn::res::DialogTemplate DealLayout(UINT id) {
    const bool doc = id == 130 || id == 133; // a document choice and the appendix lines
    orn::res::DialogTemplate t{id,
                               "",
                               DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                               "MS Sans Serif",
                               8,
                               0,
                               0,
                               400,
                               420};
    auto& v = t.items;
    const char* heading = doc ? "Заявление на регистрацию (перерегистрацию) сделки"
                              : "Заявление на регистрацию (перерегистрацию) сделки.\r\nC 16 ноября 2011 года будут "
                                "регистрироваться только договоры на товары";
    v.push_back(Item(0xFFFF, "Static", heading, 0, 10, 5, 380, 18));
    // The order inside the group gives the stored index: 0 for registering, 1 for re-registering.
    // Inserting a button between them would shift the meaning of m_reg.
    v.push_back(Item(IDC_REG, "Button", id == 132 ? "зарегистрировать /" : "зарегистрировать", kRadio | WS_GROUP,
                     10, 26, 90, 10));
    v.push_back(Item(IDC_REREG, "Button", "перерегистрировать", kRadio, 105, 26, 90, 10));
    v.push_back(Item(0xFFFF, "Static", "Дата:", 0, 220, 26, 30, 8));
    v.push_back(Item(IDC_DATE, "Edit", "", kEdit | WS_GROUP, 255, 24, 60, 12));
    if (doc) {
        v.push_back(Item(IDC_DOC_CONTRACT, "Button", "внешнеторговый договор", kRadio | WS_GROUP, 10, 40, 120, 10));
        // Permanently disabled, so the contract is the only kind of document that can be picked.
        v.push_back(Item(IDC_DOC_APP, "Button", "приложение к договору", kRadio | WS_DISABLED, 135, 40, 120, 10));
    }
    v.push_back(Item(0xFFFF, "Static", doc ? "дата документа:" : "Дата договора:", 0, 10, 56, 60, 8));
    v.push_back(Item(IDC_DATE_DOC, "Edit", "", kEdit | WS_GROUP, 75, 54, 60, 12));
    v.push_back(Item(0xFFFF, "Static", doc ? "№ документа:" : "№ договора:", 0, 145, 56, 50, 8));
    v.push_back(Item(IDC_NUM_DOC, "Edit", "", kEdit, 200, 54, 190, 12));
    if (doc) {
        v.push_back(Item(0xFFFF, "Static", "Предмет сделки:", 0, 10, 72, 60, 8));
        // Layout 133 shows the subject but locks it, and the form does not exchange it there.
        v.push_back(Item(IDC_SUBDEAL, "Edit", "", kEdit | (id == 133 ? WS_DISABLED : 0), 75, 70, 315, 12));
    }
    v.push_back(Item(0xFFFF, "Static", "Сумма:", 0, 10, 88, 30, 8));
    v.push_back(Item(IDC_AMOUNT, "Edit", "", kEdit, 45, 86, 80, 12));
    v.push_back(Item(0xFFFF, "Static", "Валюта:", 0, 135, 88, 30, 8));
    v.push_back(Item(IDC_CURRENCY, "ComboBox", "", kCombo, 170, 86, 100, 100));
    // Where it starts disabled, OnInitDialog opens it for the banks that offer it; layout 131
    // hides it altogether. The form reads the checkbox in every layout, so it has to be present in
    // all of them.
    v.push_back(Item(IDC_MORE3000, "Button", "\"более 3000 евро\"", WS_TABSTOP | BS_AUTOCHECKBOX |
                     ((id == 129 || id == 131 || id == 133) ? WS_DISABLED : 0), 280, 86, 110, 10, id == 131));
    if (id == 136) {
        v.push_back(Item(0xFFFF, "Static", "Эквивалент в евро:", 0, 10, 104, 70, 8));
        v.push_back(Item(IDC_EQU_EURO, "Edit", "", kEdit, 85, 102, 80, 12));
        v.push_back(Item(IDC_BY_RATE, "Button", "по курсу", WS_TABSTOP | BS_AUTOCHECKBOX, 175, 102, 60, 10, true));
        v.push_back(Item(IDC_UNUSED_EDIT, "Edit", "", kEdit, 240, 102, 40, 12, true));
    }
    // The same three layouts are named in SaveToParams, which stores the choice only for them.
    if (id == 129 || id == 132 || id == 136) {
        v.push_back(Item(IDC_VALUE, "Button", "Стоимость", kRadio | WS_GROUP, 10, 120, 80, 10));
        v.push_back(Item(IDC_VALUE_ESTIMATED, "Button", "Ориентировочная стоимость", kRadio, 95, 120, 120, 10));
    }
    v.push_back(Item(IDC_EXPORT, "Button", "экспорт", kRadio | WS_GROUP, 10, 136, 60, 10));
    v.push_back(Item(IDC_IMPORT, "Button", "импорт", kRadio, 75, 136, 60, 10));
    // The third direction, index 2, is visible in layout 129 only. In 132 and 136 it exists but is
    // hidden, and the form turns a loaded 2 into 0 for their banks.
    if (id == 129 || id == 132 || id == 136)
        v.push_back(Item(IDC_EXPORT_IMPORT, "Button", "экспорт и импорт", kRadio, 140, 136, 90, 10, id != 129));
    v.push_back(Item(IDC_CLIENT_LABEL, "Static", "Экспортер:", 0, 10, 152, 80, 8));
    // Name and payer number are locked because the form takes them from the client's passport
    // data.
    v.push_back(Item(IDC_CLIENT_NAME, "Edit", "", kEdit | WS_DISABLED, 95, 150, 200, 12));
    v.push_back(Item(IDC_CLIENT_UNP, "Edit", "", kEdit | WS_DISABLED, 300, 150, 90, 12));
    v.push_back(Item(0xFFFF, "Static", "Нерезидент:", 0, 10, 168, 80, 8));
    v.push_back(Item(IDC_NEREZIDENT, "Edit", "", kEdit | WS_GROUP, 95, 166, 295, 12));
    v.push_back(Item(0xFFFF, "Static", "Код страны нерезидента:", 0, 10, 184, 100, 8));
    // In layout 129 the form opens this list for certain banks; in 133 it stays locked.
    v.push_back(Item(IDC_COUNTRY, "ComboBox", "", kCombo | ((id == 129 || id == 133) ? WS_DISABLED : 0), 115, 182,
                     200, 100));
    // Layouts 130 and 133 have no term list, which is why the form tests for IDC_TERM before
    // filling it.
    if (id != 130 && id != 133) {
        v.push_back(Item(0xFFFF, "Static", "Код срока внешнеторговой операции:", 0, 10, 200, 140, 8));
        v.push_back(Item(IDC_TERM, "ComboBox", "", kCombo | (id == 129 ? WS_DISABLED : 0), 155, 198, 235, 100));
    }
    v.push_back(Item(0xFFFF, "Static", "1. Внешнеторговый документ от", 0, 10, 218, 120, 8));
    v.push_back(Item(IDC_DATE_EXT, "Edit", "", kEdit | WS_GROUP, 135, 216, 60, 12));
    v.push_back(Item(0xFFFF, "Static", "№ договора:", 0, 205, 218, 50, 8));
    v.push_back(Item(IDC_NUM_EXT, "Edit", "", kEdit, 260, 216, 130, 12));
    if (doc) {
        const DWORD off = id == 133 ? WS_DISABLED : 0;
        v.push_back(Item(0xFFFF, "Static", "2. Приложение к договору от", 0, 10, 234, 120, 8));
        // Here IDC_IDENT is the appendix date, while the branch below uses the same id for the
        // non-resident's number. The form picks the matching edit class by layout.
        v.push_back(Item(IDC_IDENT, "Edit", "", kEdit | WS_DISABLED | off, 135, 232, 60, 12));
        v.push_back(Item(0xFFFF, "Static", "№ приложения:", 0, 205, 234, 50, 8));
        v.push_back(Item(IDC_NUM_APP, "Edit", "", kEdit | WS_DISABLED | off, 260, 232, 130, 12));
    } else {
        v.push_back(Item(0xFFFF, "Static", "Идентификационный номер нерезидента:", 0, 10, 234, 150, 8, id == 134));
        // Hidden in layout 134 but still created, because the form attaches and exchanges it there
        // as well.
        v.push_back(Item(IDC_IDENT, "Edit", "", kMulti, 165, 232, 225, 24, id == 134));
    }
    v.push_back(Item(0xFFFF, "Static", doc ? "3. Документы по перемене лиц:" : "Документы по перемене лиц:", 0,
                     10, 262, 120, 8));
    v.push_back(Item(IDC_CHANGE_PERSON, "Edit", "", kMulti, 135, 260, 255, 30));
    if (id == 132 || id == 136) {
        v.push_back(Item(0xFFFF, "Static", "Вложенный файл (PDF):", 0, 10, 298, 90, 8));
        // Read-only, so the path can come only from the browse button or from the stored
        // parameters.
        v.push_back(Item(IDC_FILE, "Edit", "", kEdit | ES_READONLY, 105, 296, 260, 12));
        v.push_back(Item(IDC_BROWSE, "Button", "...", WS_TABSTOP | BS_PUSHBUTTON, 370, 296, 20, 12));
        // The markers in braces are filled in by OnInitDialog with the current size limit.
        if (id == 136)
            v.push_back(Item(IDC_SIZE_LABEL, "Static", "Размер файла не более {NB} байт ({NMB} Мб)", 0, 105, 312,
                             285, 8));
    }
    // As the default button it receives Enter from the other fields, a case OnOK tells apart by
    // looking at the focus.
    v.push_back(Item(IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 270, 395, 55, 14));
    v.push_back(Item(IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 335, 395, 55, 14));
    return t;
}

// Filled once by a lambda during static initialisation and constant from then on.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    // These ids are the values LayoutFor can return. A new layout needs an entry here, a case
    // there and its own exchange in DoDataExchange.
    for (UINT id : {129u, 130u, 131u, 132u, 133u, 134u, 136u})
        t.dialogs.push_back(DealLayout(id));
    orn::res::DialogTemplate choice{IDD_VIEW_CHOICE,
                                    "Выберите документ для просмотра",
                                    DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                    "MS Sans Serif",
                                    8,
                                    0,
                                    0,
                                    260,
                                    90};
    const DWORD radio = WS_TABSTOP | BS_AUTORADIOBUTTON;
    // WS_GROUP on the first button ties the three choices together, so only one can be selected at
    // a time.
    choice.items = {
        {IDC_VIEW_APPLICATION, "Button", "Заявление на регистрацию (перерегистрацию) сделки (исходное)",
         radio | WS_GROUP, 10, 10, 240, 10},
        {IDC_VIEW_ATTACHED, "Button", "Вложенный файл", radio, 10, 25, 240, 10},
        {IDC_VIEW_REPLY, "Button", "Регистрационный номер сделки (получен из банка)", radio, 10, 40, 240, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 70, 68, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 140, 68, 50, 14},
    };
    t.dialogs.push_back(choice);
    // The first text takes two string arguments in this order, the second in brackets; whoever
    // formats it must pass both.
    t.strings = {
        {IDS_PARAM_NOT_SET, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."},
        {IDS_BELOW_3000, "\"Эквивалент общей стоимости в евро\" менее 3000,00 евро - регистрация сделки не "
                         "требуется"},
    };
    return t;
}();

// Must stay below g_resources: objects in one source file are initialised in order of definition,
// and the registrar needs the finished table.
const orn::res::Registrar g_registrar(g_resources);

} // namespace

// The module is found by the table's address, so the table needs one fixed place for as long as
// the module is loaded.
HINSTANCE Instance() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace yaldrune
