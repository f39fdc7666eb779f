// The administration library's resources: menus, accelerators and dialogs.
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "vantreelres.h"

namespace {

using orn::res::MenuItem;

MenuItem Item(UINT id, const char* text) {
    return {id, text, MF_STRING, {}};
}

orn::res::MenuTemplate ListMenu(UINT id, const char* title) {
    orn::res::MenuTemplate m;
    m.id = id;
    m.items = {{0,
                title,
                MF_POPUP,
                {Item(ID_LIST_ADD, "Добавить\tIns"),
                 Item(ID_LIST_EDIT, "Изменить\tEnter"),
                 Item(ID_LIST_DELETE, "Удалить\tDel"),
                 {0, "", MF_SEPARATOR, {}},
                 Item(ID_LIST_FILTER, "Фильтр\tF7")}}};
    return m;
}

orn::res::DialogTemplate Dialog(UINT id, const char* caption, short cx, short cy) {
    return {id, caption, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, "MS Sans Serif", 8, 0, 0,
            cx, cy};
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.menus.push_back(ListMenu(IDR_ERRORS_MENU, "Ошибки"));
    t.menus.push_back(ListMenu(IDR_TASKS_MENU, "Список задач"));
    t.menus.push_back(ListMenu(IDR_MENU_EDITOR, "Редактирование меню"));
    // The sessions list takes nothing new: its Insert reads the list again.
    orn::res::MenuTemplate sessions;
    sessions.id = IDR_SESSIONS_MENU;
    sessions.items = {{0,
                       "Сеансы пользователей",
                       MF_POPUP,
                       {Item(ID_LIST_ADD, "Обновить\tIns"), Item(ID_LIST_DELETE, "Завершить сеанс\tDel")}}};
    t.menus.push_back(sessions);
    t.accelerators.push_back({IDR_ERRORS_ACCEL,
                              {{FVIRTKEY, VK_INSERT, static_cast<WORD>(ID_LIST_ADD)},
                               {FVIRTKEY, VK_RETURN, static_cast<WORD>(ID_LIST_EDIT)},
                               {FVIRTKEY, VK_DELETE, static_cast<WORD>(ID_LIST_DELETE)},
                               {FVIRTKEY, VK_F7, static_cast<WORD>(ID_LIST_FILTER)}}});

    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    const DWORD button = WS_TABSTOP | BS_PUSHBUTTON;
    auto error = Dialog(IDD_ERROR_EDIT, "Ошибка", 300, 130);
    error.items = {
        {0xFFFF, "Static", "Код", 0, 5, 7, 60, 8},
        {IDC_ERROR_CODE, "Edit", "", edit, 70, 5, 60, 12},
        {0xFFFF, "Static", "Описание", 0, 5, 24, 60, 8},
        {IDC_ERROR_NAME, "Edit", "", edit, 70, 22, 225, 12},
        {0xFFFF, "Static", "Комментарий", 0, 5, 41, 60, 8},
        {IDC_ERROR_COMMENT, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL,
         70, 39, 225, 60},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 108, 60, 14},
        {IDCANCEL, "Button", "Отмена", button, 235, 108, 60, 14},
    };
    t.dialogs.push_back(error);

    auto task = Dialog(IDD_TASK_EDIT, "Задача", 260, 65);
    task.items = {
        {0xFFFF, "Static", "№ задачи", 0, 5, 7, 50, 8},
        {IDC_TASK_NUMBER, "Edit", "", edit, 60, 5, 60, 12},
        {0xFFFF, "Static", "Задача", 0, 5, 24, 50, 8},
        {IDC_TASK_NAME, "Edit", "", edit, 60, 22, 195, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 130, 45, 60, 14},
        {IDCANCEL, "Button", "Отмена", button, 195, 45, 60, 14},
    };
    t.dialogs.push_back(task);

    auto item = Dialog(IDD_MENU_ITEM, "Редакитрование пункта меню", 280, 150);
    item.items = {
        {0xFFFF, "Static", "Номер задачи", 0, 5, 7, 70, 8},
        {IDC_ITEM_TASK, "Edit", "", edit | ES_READONLY, 80, 5, 60, 12},
        {0xFFFF, "Static", "Имя DLL", 0, 5, 24, 70, 8},
        {IDC_ITEM_MODULE, "Edit", "", edit, 80, 22, 195, 12},
        {0xFFFF, "Static", "Имя функции в DLL", 0, 5, 41, 70, 8},
        {IDC_ITEM_FUNCTION, "Edit", "", edit, 80, 39, 195, 12},
        {0xFFFF, "Static", "Меню", 0, 5, 58, 70, 8},
        {IDC_ITEM_MENU, "Edit", "", edit, 80, 56, 195, 12},
        {0xFFFF, "Static", "Номер группы", 0, 5, 75, 70, 8},
        {IDC_ITEM_GROUP, "Edit", "", edit, 80, 73, 60, 12},
        {0xFFFF, "Static", "Номер в группе", 0, 5, 92, 70, 8},
        {IDC_ITEM_ORDER, "Edit", "", edit, 80, 90, 60, 12},
        {IDC_ITEM_MULTI, "Button", "Многооконность", WS_TABSTOP | BS_AUTOCHECKBOX, 80, 107, 100, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 150, 130, 60, 14},
        {IDCANCEL, "Button", "Отмена", button, 215, 130, 60, 14},
    };
    t.dialogs.push_back(item);

    auto queryId = Dialog(IDD_CHANGE_QUERY_ID, "Изменение ID запроса", 170, 70);
    queryId.items = {
        {0xFFFF, "Static", "Прежний ID", 0, 5, 7, 60, 8},
        {IDC_QID_PREVIOUS, "Edit", "", edit | WS_DISABLED, 70, 5, 60, 12},
        {0xFFFF, "Static", "Новый ID", 0, 5, 24, 60, 8},
        {IDC_QID_NEW, "Edit", "", edit, 70, 22, 60, 12},
        {IDC_QID_OK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 40, 50, 60, 14},
        {IDC_QID_CANCEL, "Button", "Отмена", button, 105, 50, 60, 14},
    };
    t.dialogs.push_back(queryId);

    auto clear = Dialog(IDD_CLEAR_ARCHIVE, "Очистка архива запросов", 300, 150);
    clear.items = {
        {0xFFFF, "Static",
         "Данная операция удаляет записи, помещенные в архив командой \"Удалить\" в окне просмотра "
         "запросов.\nЭта операция нужна для предотвращения дальнейшего роста размера базы.",
         0, 5, 5, 290, 24},
        {0xFFFF, "Button", "Дата помещения запросов", BS_GROUPBOX, 5, 32, 290, 32},
        {0xFFFF, "Static", "С", 0, 12, 46, 10, 8},
        {IDC_CA_BEGIN, "Edit", "", edit, 25, 44, 60, 12},
        {0xFFFF, "Static", "по", 0, 95, 46, 15, 8},
        {IDC_CA_END, "Edit", "", edit, 112, 44, 60, 12},
        {0xFFFF, "Static",
         "После очистки архива рекомендуется выполнить РЕЗЕРВНОЕ КОПИРОВАНИЕ базы данных и удалить файл "
         "Ornbase.log",
         0, 5, 70, 290, 16},
        {IDC_CA_STATUS, "Static", "Ждите...", 0, 5, 92, 290, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 130, 60, 14},
        {IDCANCEL, "Button", "Отмена", button, 235, 130, 60, 14},
    };
    t.dialogs.push_back(clear);

    auto del = Dialog(IDD_DELETE_QUERIES, "Удаление запросов", 400, 260);
    const DWORD list = WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | LBS_OWNERDRAWVARIABLE |
                       LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
    del.items = {
        {0xFFFF, "Static", "Начиная с даты:", 0, 5, 7, 60, 8},
        {IDC_DQ_BEGIN, "Edit", "", edit, 70, 5, 60, 12},
        {0xFFFF, "Static", "по дату:", 0, 140, 7, 40, 8},
        {IDC_DQ_END, "Edit", "", edit, 180, 5, 60, 12},
        {0xFFFF, "Static", "Тип запроса:", 0, 5, 22, 100, 8},
        {IDC_DQ_TYPES, "ListBox", "", list, 5, 32, 190, 120},
        {IDC_DQ_TYPES_ALL, "Button", "Выбрать всё", button, 5, 155, 60, 14},
        {IDC_DQ_TYPES_NONE, "Button", "Снять", button, 70, 155, 60, 14},
        {0xFFFF, "Static", "Состояние запроса:", 0, 205, 22, 100, 8},
        {IDC_DQ_STATES, "ListBox", "", list, 205, 32, 190, 120},
        {IDC_DQ_STATES_ALL, "Button", "Выбрать всё", button, 205, 155, 60, 14},
        {IDC_DQ_STATES_NONE, "Button", "Снять", button, 270, 155, 60, 14},
        {IDC_DQ_UPPER_BAR, "msctls_progress32", "", 0, 5, 178, 330, 10},
        {0xFFFF, "Static", "Выполнено:", 0, 340, 178, 40, 8},
        {IDC_DQ_PERCENT, "Static", "", 0, 380, 178, 20, 8},
        {IDC_DQ_LOWER_BAR, "msctls_progress32", "", 0, 5, 192, 330, 10},
        {IDC_DQ_TEXT, "Static", "", 0, 5, 206, 390, 10},
        {IDC_DQ_RUN, "Button", "Выполнить", button, 5, 240, 60, 14},
        {IDC_DQ_STOP, "Button", "Остановить", button, 70, 240, 60, 14},
        {IDC_DQ_SETTINGS, "Button", "Спец. настройки", button, 135, 240, 70, 14},
        {IDOK, "Button", "Закрыть", WS_TABSTOP | BS_DEFPUSHBUTTON, 335, 240, 60, 14},
    };
    t.dialogs.push_back(del);

    auto settings = Dialog(IDD_DELETE_SETTINGS, "Специальные настройки удаления", 300, 120);
    const DWORD check = WS_TABSTOP | BS_AUTOCHECKBOX;
    settings.items = {
        {IDC_DS_ARCHIVE, "Button", "Удалять запросы в архив", check, 5, 5, 280, 10},
        {IDC_DS_HEADERS, "Button", "Удалить заголовки запросов", check, 5, 18, 280, 10},
        {IDC_DS_ANSWERS, "Button", "Удалить ответы на запросы", check, 5, 31, 280, 10},
        {IDC_DS_INPUTS, "Button", "Удалить входные параметры запросов", check, 5, 44, 280, 10},
        {IDC_DS_ORPHAN_ANSWERS, "Button", "Удалить все ответы, у которых  отсутствуют заголовки", check, 5,
         57, 280, 10},
        {IDC_DS_ORPHAN_INPUTS, "Button", "Удалить все входные параметры, у которых отсутствуют заголовки",
         check, 5, 70, 280, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 170, 100, 60, 14},
        {IDCANCEL, "Button", "Отмена", button, 235, 100, 60, 14},
    };
    t.dialogs.push_back(settings);

    auto restore = Dialog(IDD_RESTORE_QUERIES, "Восстановление случайно удаленных запросов", 300, 230);
    restore.items = {
        {0xFFFF, "Static", "Восстановлены могут быть только те запросы, которые были удалены в архив.", 0, 5,
         5, 290, 10},
        {0xFFFF, "Button", "Параметры восстановления", BS_GROUPBOX, 5, 18, 290, 185},
        {0xFFFF, "Static", "Дата с:", 0, 12, 32, 30, 8},
        {IDC_RQ_BEGIN, "Edit", "", edit, 45, 30, 60, 12},
        {0xFFFF, "Static", "по:", 0, 115, 32, 15, 8},
        {IDC_RQ_END, "Edit", "", edit, 132, 30, 60, 12},
        {0xFFFF, "Static", "Типы запросов:", 0, 12, 48, 100, 8},
        {1023, "ListBox", "", list, 12, 58, 275, 120},
        {1025, "Button", "Выбрать всё", button, 12, 182, 60, 14},
        {1026, "Button", "Снять", button, 77, 182, 60, 14},
        {IDC_RQ_RUN, "Button", "Восстановить", button, 165, 210, 65, 14},
        {IDOK, "Button", "Закрыть", WS_TABSTOP | BS_DEFPUSHBUTTON, 235, 210, 60, 14},
    };
    t.dialogs.push_back(restore);

    // The main page of the passport sheet, a child of the sheet.
    orn::res::DialogTemplate main{
        IDD_PASSPORT_MAIN, "Главная страница", WS_CHILD | WS_CAPTION, "MS Sans Serif", 8, 0, 0, 400, 290};
    const DWORD radio = WS_TABSTOP | BS_AUTORADIOBUTTON;
    main.items = {
        {0xFFFF, "Static", "Наименование", 0, 5, 7, 90, 8},
        {IDC_PP_NAME, "Edit", "", edit, 100, 5, 290, 12},
        {0xFFFF, "Static", "Юридический адрес", 0, 5, 22, 90, 8},
        {IDC_PP_ADDRESS, "Edit", "", edit, 100, 20, 290, 12},
        {1108, "Static", "250 симв.", 0, 340, 22, 50, 8, 0, true},
        {0xFFFF, "Static", "УНП", 0, 5, 37, 90, 8},
        {IDC_PP_UNN, "Edit", "", edit, 100, 35, 60, 12},
        {IDC_PP_TRUST_LABEL, "Static", "УНП по доверительному управлению", 0, 170, 37, 130, 8},
        {IDC_PP_TRUST_UNN, "Edit", "", edit, 300, 35, 60, 12},
        {0xFFFF, "Static", "Наименование и адрес латиницей", 0, 5, 52, 90, 8},
        {IDC_PP_LATIN, "Edit", "", edit, 100, 50, 290, 12},
        {0xFFFF, "Static", "Населенный пункт", 0, 5, 67, 90, 8},
        {IDC_PP_LOCALITY, "Edit", "", edit, 100, 65, 150, 12},
        {IDC_PP_RESIDENT, "Button", "резидент/", radio | WS_GROUP, 260, 65, 50, 10},
        {IDC_PP_NONRESIDENT, "Button", "нерезидент", radio, 315, 65, 60, 10},
        {0xFFFF, "Static", "Исполком регистрации", 0, 5, 82, 90, 8},
        {IDC_PP_COMMITTEE, "Edit", "", edit | WS_GROUP, 100, 80, 290, 12},
        {0xFFFF, "Static", "ФИО", 0, 5, 97, 90, 8},
        {IDC_PP_FACE1, "Edit", "", edit, 100, 95, 150, 12},
        {0xFFFF, "Static", "Должность", 0, 255, 97, 40, 8},
        {IDC_PP_POSITION1, "Edit", "", edit, 300, 95, 90, 12},
        {0xFFFF, "Static", "ФИО", 0, 5, 112, 90, 8},
        {IDC_PP_FACE2, "Edit", "", edit, 100, 110, 150, 12},
        {0xFFFF, "Static", "Должность", 0, 255, 112, 40, 8},
        {IDC_PP_POSITION2, "Edit", "", edit, 300, 110, 90, 12},
        {0xFFFF, "Static", "Текущая дата", 0, 5, 127, 90, 8},
        {IDC_PP_DATE, "Edit", "", edit, 100, 125, 60, 12},
        {0xFFFF, "Static", "Имя в системе", 0, 5, 142, 90, 8},
        {IDC_PP_SYSTEM_NAME, "Edit", "", edit | ES_UPPERCASE, 100, 140, 60, 12},
        {0xFFFF, "Static", "Модуль криптозащиты", 0, 5, 157, 90, 8},
        {IDC_PP_CRYPTO, "Edit", "", edit, 100, 155, 150, 12},
        {1105, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 100, 155, 150, 60, 0, true},
        {0xFFFF, "Static", "Версия обновления", 0, 5, 172, 90, 8},
        {IDC_PP_VERSION, "Edit", "", edit | ES_READONLY, 100, 170, 60, 12},
        {0xFFFF, "Static", "Режим ЭЦП", 0, 5, 187, 90, 8},
        {IDC_PP_SIGN_MODE, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 100, 185, 150, 80},
        {0xFFFF, "Static", "Сумма крупного платежа", 0, 5, 202, 90, 8},
        {IDC_PP_LIMIT, "Edit", "", edit, 100, 200, 80, 12},
        {IDC_PP_RIGHTS, "Button", "Использовать разделение прав пользователей на ЗАПРОСЫ",
         WS_TABSTOP | BS_AUTOCHECKBOX, 5, 217, 250, 10},
        {IDC_PP_CHANGE_ID, "Button", "Изменить ID запроса", button, 5, 232, 90, 14},
    };
    t.dialogs.push_back(main);
    return t;
}();

const orn::res::Registrar g_registrar(g_resources);

} // namespace

HINSTANCE VantreelInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}
