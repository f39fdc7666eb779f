// Pardoval's module: its resources, its class table for the class broker and
// its plain entry points.
#include <exception>

#include "clientdict.h"
#include "firm.h"
#include "firmobjects.h"
#include "forms.h"
#include "opercodes.h"
#include "pardovalres.h"
#include "staffdict.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

constexpr DWORD kPush = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kDefPush = WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// The common frame without a sizing border; the client list adds WS_THICKFRAME to it.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Labels share the number 0xFFFF, so code can't address one of them by its number. A label placed
// 2 units below the top of its edit is centred on it: at y 7 with height 8 its middle is 11, as is
// that of an edit at y 5 with height 12.
DialogItem Label(const char* text, short x, short y, short cx) {
    return {0xFFFF, "Static", text, 0, x, y, cx, 8};
}
// Edits start empty and the template sets no length limit.
DialogItem Edit(UINT id, short x, short y, short cx) {
    return {id, "Edit", "", kEdit, x, y, cx, 12};
}
// A dialog passes kDefPush for just one button, the one Enter triggers, and leaves the others at
// kPush.
DialogItem Push(UINT id, const char* text, short x, short y, short cx = 60, DWORD style = kPush) {
    return {id, "Button", text, style, x, y, cx, 14};
}

// The lambda runs once, during static initialisation, and the table is constant from then on. The
// Append functions called at its end run at that time too, when globals of their own source files
// may not be initialised yet.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    // Many of these texts are printf formats, so the number, order and type of their placeholders
    // are a contract with the code that formats them. IDS_IMPORT_ERRORS, for example, takes two
    // integers and then a string; swapping the words of a text must not swap its arguments.
    t.strings = {
        {IDS_TITLE_NEW, "Создание: %s"},
        {IDS_DELETE_CAPTION, "Подтверждение удаления"},
        {IDS_TITLE_EDIT, "Свойства: %s"},
        {IDS_TITLE_SELECT, "Выбор: %s"},
        {IDS_QUESTION, "Вопрос"},
        {IDS_DELETE_RECORD, "Вы действительно хотите удалить запись \"%s\"?"},
        {IDS_VALUE_TOO_LONG, "Сохраняемое значение для поля \"%s\"\r\nпревышает установленное ограничение на "
                             "длину.\r\nПревышающая часть значения будет удалена."},
        {IDS_CLIENT_NOT_FOUND,
         "Не найдена запись справочника %d c кодом %d либо произошла ошибка при её чтении"},
        {IDS_CHOOSE_FILE, "Выбор файла для справочника..."},
        {IDS_EXPORT_DONE, "Файл экспорта '%s' успешно создан.\r\nСохранено %d строк справочника."},
        {IDS_EXPORT_FAILED, "Произошла ошибка при создании файла.\r\nПроверьте возможность создания файла на "
                            "выбранном устройстве либо связь с базой данных."},
        {IDS_CLEAR_BEFORE_IMPORT,
         "Очистить содержимое справочника \"Постоянные клиенты\" перед импортом данных?"},
        {IDS_IMPORT_CAPTION, "Импорт справочника"},
        {IDS_IMPORT_DONE,
         "Данные из файла '%s' успешно проимпортированы в справочник.\r\nУспешно сохранено %d "
         "записей."},
        {IDS_IMPORT_FAILED,
         "Произошла ошибка при импорте из файла.\r\nПроверьте состояние справочника до импорта, "
         "наличие прав либо связь с базой данных."},
        {IDS_SELECT_BYR, "Выбор постоянных клиентов (рубли)"},
        {IDS_SELECT_VAL, "Выбор постоянных клиентов (валюта)"},
        {IDS_IMPORT_BANK_CODE, "Произошла ошибка при импорте из файла.\r\nПроверьте значение поля \"МФО\" в "
                               "файле импорта.\r\nДанное поле "
                               "должно содержать 3-х значный код банка и данный код должен присутствовать в "
                               "справочнике банков.\r\n\r\n"
                               "Строка файла: %d, код банка: %d."},
        {IDS_DELETE_RECORDS, "Вы действительно хотите удалить %d записи(ей)?"},
        {IDS_OTHER_DICTIONARIES,
         "В импортируемом файле присутствуют записи других пользовательских справочников.\r\nВыполнить "
         "импорт всех "
         "записей \"Да\" (Yes) или только записей выбранного пользовательского справочника \"Нет\" (No)?"},
        {IDS_IMPORT_NOTHING, "Ни одной записи не было проимпортировано в справочник из файла '%s'."},
        {IDS_IMPORT_ERRORS,
         "Во время импорта данных были ошибки.\nЗакачано %d из %d строк.\nСформирован файл "
         "ошибок:%s!"},
    };

    // The caption is empty in the template, so a title has to be set at run time. The buttons
    // stand in a column at x 333, clear of the grid, which ends at 5 + 320 = 325.
    DialogTemplate clients{
        IDD_CLIENTS_SELECT, "", kDialog | WS_THICKFRAME, "MS Sans Serif", 8, 0, 0, 400, 220};
    clients.items = {
        {IDC_CLIENTS_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 5, 5, 320, 178},
        // Which dictionary this is and where a client is added to it.
        {IDC_CLIENTS_NOTE, "Static", "", 0, 5, 187, 320, 28},
        Push(IDOK, "Выбрать", 333, 5, 60, kDefPush),
        Push(IDCANCEL, "Закрыть", 333, 22),
        Push(IDC_CLIENTS_ADD, "Добавить", 333, 50),
        Push(IDC_CLIENTS_EDIT, "Изменить", 333, 67),
        Push(IDC_CLIENTS_DELETE, "Удалить", 333, 84),
        Push(IDC_CLIENTS_FILTER, "Фильтр", 333, 110),
        Push(IDC_CLIENTS_EXPORT, "Экспорт...", 333, 140),
        Push(IDC_CLIENTS_IMPORT, "Импорт...", 333, 157),
    };
    t.dialogs.push_back(clients);

    // The field numbers are plain literals because pardovalres.h has no names for them. Name 1038,
    // bank 1039, account 1040 and УНП 1003 return in the filter dialog, so renumbering a field
    // means changing both templates and the code that reads them.
    DialogTemplate byr{IDD_CLIENT_BYR, "Постоянный клиент", kDialog, "MS Sans Serif", 8, 0, 0, 300, 150};
    // The combo box height of 100 includes its opened list; closed, it takes up a single line,
    // which is why the next row can start at y 39.
    byr.items = {
        Label("Наименование", 5, 7, 80),
        Edit(1038, 88, 5, 207),
        Label("Банк", 5, 24, 80),
        {1039, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 88, 22, 207, 100},
        Label("Счет", 5, 41, 80),
        Edit(1040, 88, 39, 150),
        Label("УНП", 5, 58, 80),
        Edit(1003, 88, 56, 60),
        Label("ЦБУ", 158, 58, 25),
        Edit(1088, 185, 56, 30),
        Label("Назначение платежа", 5, 75, 80),
        Edit(1061, 88, 73, 207),
        Push(IDOK, "OK", 170, 130, 60, kDefPush),
        Push(IDCANCEL, "Отмена", 235, 130),
    };
    t.dialogs.push_back(byr);

    // Offers the first four fields of the client dialog under the same numbers, leaving out ЦБУ
    // and the payment purpose.
    DialogTemplate filter{IDD_CLIENT_FILTER, "Фильтр", kDialog, "MS Sans Serif", 8, 0, 0, 300, 100};
    filter.items = {
        Label("Наименование", 5, 7, 60),
        Edit(1038, 70, 5, 225),
        Label("Банк", 5, 24, 60),
        {1039, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 70, 22, 225, 100},
        Label("Счет", 5, 41, 60),
        Edit(1040, 70, 39, 150),
        Label("УНП", 5, 58, 60),
        Edit(1003, 70, 56, 60),
        Push(IDOK, "OK", 170, 80, 60, kDefPush),
        Push(IDCANCEL, "Отмена", 235, 80),
    };
    t.dialogs.push_back(filter);

    // Name, account and УНП keep the numbers of the other client dialog, but the payment purpose
    // is 1013 here and 1061 there, so code for one dialog can't simply be used for the other.
    DialogTemplate val{IDD_CLIENT_VAL, "Постоянный клиент", kDialog, "MS Sans Serif", 8, 0, 0, 330, 200};
    // Rows follow every 15 units, from y 5 to y 125. The numbers of the bank fields don't follow
    // the rows: the bank's code is 21025 and the correspondent below it 21024.
    val.items = {
        Label("Счет", 5, 7, 100),
        Edit(1040, 110, 5, 215),
        Label("Наименование", 5, 22, 100),
        Edit(1038, 110, 20, 215),
        Label("УНП", 5, 37, 100),
        Edit(1003, 110, 35, 80),
        Label("ИНН", 200, 37, 20),
        Edit(21007, 225, 35, 100),
        Label("Банк получателя", 5, 52, 100),
        Edit(21023, 110, 50, 215),
        Label("Код банка получателя", 5, 67, 100),
        Edit(21025, 110, 65, 100),
        Label("Корреспондент банка-получателя", 5, 82, 100),
        Edit(21024, 110, 80, 215),
        Label("Код банка корреспондента", 5, 97, 100),
        Edit(21026, 110, 95, 100),
        Label("Счет банка корреспондента", 5, 112, 100),
        Edit(21027, 110, 110, 215),
        Label("Назначение платежа", 5, 127, 100),
        Edit(1013, 110, 125, 215),
        Push(IDOK, "OK", 200, 180, 60, kDefPush),
        Push(IDCANCEL, "Отмена", 265, 180),
    };
    t.dialogs.push_back(val);

    // The list box has no entries in the template and must be filled at run time. LBS_NOTIFY makes
    // it report selection changes and double clicks to the dialog.
    DialogTemplate kind{
        IDD_EXPORT_KIND, "Выбор типа экспорта...", kDialog, "MS Sans Serif", 8, 0, 0, 250, 100};
    kind.items = {
        Label("Выполнить экспорт вида:", 5, 5, 200),
        {IDC_EXPORT_KINDS, "ListBox", "", WS_TABSTOP | WS_BORDER | LBS_NOTIFY | WS_VSCROLL, 5, 16, 240, 60},
        Push(IDOK, "OK", 120, 80, 60, kDefPush),
        Push(IDCANCEL, "Отмена", 185, 80),
    };
    t.dialogs.push_back(kind);

    // The group box is only a drawn frame, a Button by window class; the combo box lies within its
    // bounds but is a child of the dialog, like the rest.
    DialogTemplate choice{IDD_USERDICT_CHOICE,
                          "Выбор пользовательского справочника ОРТ",
                          kDialog,
                          "MS Sans Serif",
                          8,
                          0,
                          0,
                          250,
                          70};
    choice.items = {
        {0xFFFF, "Button", "Пользовательский справочник ОРТ", BS_GROUPBOX, 5, 3, 240, 35},
        {IDC_USERDICT_COMBO, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 12, 16, 226, 100},
        Push(IDOK, "OK", 120, 48, 60, kDefPush),
        Push(IDCANCEL, "Отмена", 185, 48),
    };
    t.dialogs.push_back(choice);

    // These add to the same table by reference, so they must run before it is returned. Numbers
    // have to stay unique within each kind of resource across all the sources that contribute.
    AppendStaffResources(t);
    AppendFormResources(t);
    AppendOperCodeResources(t);
    AppendFirmObjectResources(t);
    return t;
}();

// Must stay below g_resources: globals of one source file are initialised in the order of their
// definitions, so the table is complete when it is registered.
const orn::res::Registrar g_registrar(g_resources);

} // namespace

// The table's address is the key to the module, so the pointer must be to g_resources itself; a
// copy with equal content would not do.
HINSTANCE PardovalInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}

// Names this module in the search instead of relying on whichever resources are current. A number
// without a text and a text that is empty look the same to the caller.
CString LoadPardovalString(UINT id) {
    const char* text = orn::res::FindStringIn(PardovalInstance(), id);
    return text ? CString(text) : CString();
}

// The class broker's way in: it gives a class name and receives the CRuntimeClass. For an unknown
// name both outputs stay untouched, so the caller should set runtimeClass to null beforehand and
// test it afterwards. C linkage and default visibility keep the plain name findable in the built
// module.
extern "C" __attribute__((visibility("default"))) void
ClassInfo(CString className, CRuntimeClass*& runtimeClass, CString* description) {
    struct Row {
        const char* name;
        CRuntimeClass* cls;
        const char* text;
    };
    // A class that is to be created by name needs a row here and DECLARE_DYNCREATE in its
    // declaration. Abstract interfaces aren't listed; some are only mentioned in the description
    // of the class that implements them.
    const Row rows[] = {
        {"CStdFirmForms", RUNTIME_CLASS(CStdFirmForms), "Класс для работы с постоянными клиентами"},
        {"CDtConstFirm", RUNTIME_CLASS(CDtConstFirm), "Класс для работы с базой данных постоянных клиентов"},
        {"CFirmForms2", RUNTIME_CLASS(CFirmForms2),
         "Класс для работы с постоянными клиентами интерфейс CIFirmForms2"},
        {"CClientDict", RUNTIME_CLASS(CClientDict),
         "Класс для работы с постоянными клиентами интерфейс CIClientBYRDict"},
        {"CStdFirmFormsEx", RUNTIME_CLASS(CStdFirmFormsEx),
         "Класс для работы с пользовательскими справочниками через интерфейс CIStdFirmFormsEx"},
        {"CStaffDict", RUNTIME_CLASS(CStaffDict),
         "Класс для работы с справочником сотрудников через интерфейс CIStaffDict"},
    };
    // The comparison is exact and case-sensitive: "CFirmForms2" matches the third row,
    // "cfirmforms2" none.
    for (const auto& row : rows)
        if (className == row.name) {
            runtimeClass = row.cls;
            // The description is optional; a caller that needs only the class passes null.
            if (description) *description = row.text;
            return;
        }
}
