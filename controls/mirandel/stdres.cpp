#include "stdres.h"

#include "win/mfc/menu.h"
#include "win/resources/resources.h"

HINSTANCE g_StdResInstance = nullptr;

namespace {

orn::res::Image Picture(UINT id, int width, int height) {
    orn::res::Image image;
    image.id = id;
    image.width = width;
    image.height = height;
    return image;
}

const orn::res::Table g_stdResources = [] {
    orn::res::Table t;
    t.bitmaps = {Picture(IDB_STD_ARROW, 14, 19), Picture(IDB_STD_SAVE, 17, 17),
                 Picture(IDB_STD_SEARCH, 12, 12), Picture(IDB_STD_HELP, 14, 14),
                 Picture(IDB_STD_CLEAR, 24, 24)};
    t.icons = {Picture(1, 32, 32), Picture(2, 32, 32), Picture(3, 32, 32), Picture(IDI_STD_GROUP, 32, 32)};
    orn::res::MenuTemplate menu;
    menu.id = IDR_STD_ROWMENU;
    menu.items = {{0,
                   "Меню",
                   MF_POPUP,
                   {{ID_STD_ROW_ADD, "Добавить\tInsert", MF_STRING, {}},
                    {ID_STD_ROW_EDIT, "Редактировать\tEnter", MF_STRING, {}},
                    {ID_STD_ROW_DELETE, "Удалить\tDelete", MF_STRING, {}}}}};
    t.menus.push_back(menu);
    t.strings = {
        {IDS_STD_PARAM_NOT_SET, "Параметр \"%s\" не задан либо выбрано некорректное значение."},
        {IDS_STD_ACCOUNT_WRONG, "Счет %s в %s задан неверно."},
        {IDS_STD_PARAM_ZERO, "Значение параметра \"%s\" не должно быть нулевым."},
        {IDS_STD_PARAM_CONVERT, "Ошибка преобразования значения параметра \"%s\" (%s) к объявленному типу "
                                "параметра.\r\nДокумент № %s."},
        {IDS_STD_CODE_NOT_IN_ANALYTIC,
         "Для параметра \"%s\" (%s) задан код, которого нет в аналитике %d.\r\nДокумент № %s."},
        {IDS_STD_BANK_ACCOUNT_WRONG,
         "Счет для параметра \"%s\" (%s) в банке \"%s\" (%s) задан неверно.\r\nДокумент № %s."},
        {IDS_STD_DOC_PARAM_NOT_SET,
         "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.\r\nДокумент № %s."},
        {IDS_STD_QUERY_NOT_FOUND,
         "Невозможно получить данные о запросе с идентификатором ID = %d.\r\nВозможно, "
         "данный запрос был удален либо не существует."},
        {IDS_STD_QUERY_TYPE_NOT_FOUND,
         "Невозможно получить описание типа запроса № %d.\r\nПроверьте описание "
         "типов запросов. Возможно, данный тип был удален из описания."},
        {IDS_STD_AMOUNT_FRACTION,
         "Сумма в параметре \"%s\" (%s) должна быть без дробной части.\r\nДокумент № %s."},
        {IDS_STD_MODULE_NOT_LOADED,
         "Невозможно загрузить модуль %s.\r\nПроверьте его наличие в рабочем каталоге "
         "Ортана либо по указанному пути."},
        {IDS_STD_EXPORT_NOT_FOUND,
         "Не найдена экспортируемая функция %s в модуле %s.\r\nОбновите версию запускаемого приложения."},
        {IDS_STD_FILE_NAME_TOO_LONG, "Длина имени файла больше допустимого значения в %d символов"},
    };
    return t;
}();

// Joins the resource chain as an extension module for the life of the library.
const orn::res::Registrar g_stdRegistrar(g_stdResources);
const bool g_instanceSet = [] {
    g_StdResInstance = orn::res::ModuleOfTable(&g_stdResources);
    return true;
}();

} // namespace
