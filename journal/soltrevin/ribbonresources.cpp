// The ribbon journal's own resources: the journal's menu and keys with the
// ribbon's command numbers, the label and texts of the ribbon and the
// pictures its commands' icons are cut from. The journal's other resources
// come with its sources.
#include "platform/win/afx.h"
#include "ribbonframe.h"
#include "ribbonresource.h"

namespace {

using orn::res::MenuItem;

MenuItem Item(UINT id, const char* text) {
    return {id, text, 0, {}};
}
MenuItem Separator() {
    return {0, "", MF_SEPARATOR, {}};
}

const orn::res::Table kRibbonTable{
    {},
    {
        {IDS_RIBBON_ID_LABEL, "ID"},
        {ID_RIBBON_EDIT, "Редактировать запрос"},
        {ID_RIBBON_COPY_QUERY, "Новый запрос из копии"},
        {ID_RIBBON_PASTE, "Insert Clipboard contents\nPaste"},
    },
    {{IDR_RIBBON_MENU,
      {{0,
        "Запрос",
        MF_POPUP,
        {Item(ID_Q_PRINT, "Просмотр/печать\tF4"),
         Item(ID_Q_PRINT_LIST, "Печать списком\tF9"),
         Separator(),
         Item(ID_Q_ADD, "Новый запрос\tIns"),
         Item(ID_RIBBON_COPY_QUERY, "Копия\tCtrl + Enter"),
         Item(ID_Q_COPY_ACC, "Копия в иной счёт\tCtrl+Shift+Enter"),
         Item(ID_Q_DEL, "Удалить\tDel"),
         Item(ID_RIBBON_EDIT, "Редактировать\tEnter"),
         Separator(),
         Item(ID_Q_FILTER, "Фильтр\tF7"),
         Item(ID_Q_QUICK_FILTER, "Быстрый поиск по полю\tAlt+F7"),
         Separator(),
         Item(ID_Q_EXPORT, "Экспорт запросов\tF2"),
         Item(ID_Q_IMPORT, "Импорт запросов\tF3"),
         Item(ID_Q_EXPIMP_SETTINGS, "Настройка экспорта/импорта\tCtrl + F2"),
         Separator(),
         Item(ID_RIBBON_INOUT_PARAMS, "Входные/выходные параметры"),
         Separator(),
         Item(ID_Q_ENABLE_SEND, "Разрешить отправку в банк\t+"),
         Item(ID_Q_DISABLE_SEND, "Запретить отправку в банк\t-"),
         Item(ID_Q_SIGNS, "Подписи ЭЦП"),
         Separator(),
         Item(ID_Q_ADD_TEMPLATE, "Добавить в шаблон\tCtrl + F6"),
         Item(ID_Q_FROM_TEMPLATE, "Копия из шаблона\tF6"),
         Separator(),
         Item(ID_Q_TEXT_COLOURS, "Настройка цвета текста")}}}}},
    {{IDR_RIBBON_ACCEL,
      {
          {FVIRTKEY, VK_INSERT, ID_Q_ADD},
          {FVIRTKEY, VK_DELETE, ID_Q_DEL},
          {FVIRTKEY, VK_F4, ID_Q_PRINT},
          {FVIRTKEY, VK_RETURN, ID_RIBBON_EDIT},
          {FVIRTKEY | FCONTROL, VK_RETURN, ID_RIBBON_COPY_QUERY},
          {FVIRTKEY | FCONTROL | FSHIFT, VK_RETURN, ID_Q_COPY_ACC},
          {0, '+', ID_Q_ENABLE_SEND},
          {0, '-', ID_Q_DISABLE_SEND},
          {FVIRTKEY, VK_F7, ID_Q_FILTER},
          {FVIRTKEY | FALT, VK_F7, ID_Q_QUICK_FILTER},
          {FVIRTKEY, VK_F2, ID_Q_EXPORT},
          {FVIRTKEY, VK_F3, ID_Q_IMPORT},
          {FVIRTKEY | FCONTROL, VK_F2, ID_Q_EXPIMP_SETTINGS},
          {FVIRTKEY, VK_F9, ID_Q_PRINT_LIST},
          {FVIRTKEY | FCONTROL, VK_F6, ID_Q_ADD_TEMPLATE},
          {FVIRTKEY, VK_F6, ID_Q_FROM_TEMPLATE},
          {FVIRTKEY | FCONTROL, 'S', ID_Q_SUM_SELECTED},
      }}},
    {},
    {{IDB_RIBBON_COLOURS, 16 * 14, 16, {}},
     {IDB_RIBBON_CLIPBOARD, 16 * 4, 16, {}},
     {IDB_RIBBON_LARGE, 32 * 19, 32, {}},
     {IDB_RIBBON_FORMAT, 16 * 5, 16, {}}},
};

const orn::res::Registrar g_registrar(kRibbonTable, orn::res::Kind::Extension);

} // namespace
