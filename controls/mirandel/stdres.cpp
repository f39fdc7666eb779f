/*
 * Builds the shared bitmaps, icons, row menu and message texts in memory while static objects are
 * initialized, with no resource script involved. The drawing functions each return a finished
 * image, g_stdResources gathers them with the menu and strings, and g_stdRegistrar puts the table
 * into the resource chain. The definitions at the end depend on their order: table, registrar,
 * then the module handle looked up from the table.
 */
#include "stdres.h"

#include <initializer_list>
#include <utility>

#include "platform/win/mfc/menu.h"
#include "platform/win/resources/canvas.h"
#include "platform/win/resources/resources.h"

// Null until g_instanceSet at the end of this file is initialized; static initializers in other
// source files may run earlier and must not rely on it.
HINSTANCE g_StdResInstance = nullptr;

namespace {

using orn::res::Canvas;

const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGreen = RGB(0, 128, 0);
const COLORREF kNavy = RGB(0, 0, 128);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGray = RGB(128, 128, 128);

orn::res::Image Arrow() {
    Canvas c(IDB_STD_ARROW, 14, 19);
    c.Fill(1, 7, 7, 12, kGreen); // the shaft
    // Right and bottom bounds are exclusive. At x = 7 the head covers y 2 to 16, at x = 13 it is
    // down to the single pixel y = 9, the middle row of the shaft.
    for (int x = 7; x < 14; ++x) // the head narrows to the right
        c.Fill(x, 2 + (x - 7) * 7 / 6, x + 1, 17 - (x - 7) * 7 / 6, kGreen);
    return c.Done();
}

orn::res::Image Diskette() {
    Canvas c(IDB_STD_SAVE, 17, 17);
    // Later fills paint over earlier ones, so the body has to come first and the label before its
    // grey lines.
    c.Fill(1, 1, 16, 16, kNavy);
    c.Fill(4, 1, 13, 8, kWhite); // the label
    c.Fill(5, 3, 12, 4, kGray);
    c.Fill(5, 5, 12, 6, kGray);
    c.Fill(5, 11, 12, 16, kGray); // the shutter
    c.Fill(9, 12, 11, 15, kNavy);
    return c.Done();
}

orn::res::Image MagnifyingGlass() {
    Canvas c(IDB_STD_SEARCH, 12, 12);
    c.Pattern(0, 0, {" xxxx ", "x    x", "x    x", "x    x", "x    x", " xxxx "}, kBlack);
    // Fills just the inside of the 6 by 6 rim, x and y from 1 to 4, and leaves the black outline
    // intact.
    c.Fill(1, 1, 5, 5, RGB(224, 255, 255)); // the lens
    c.Pattern(5, 5, {"xx    ", "xxx   ", " xxx  ", "  xxx ", "   xxx", "    xx"}, RGB(128, 64, 0));
    return c.Done();
}

// The question mark of the help buttons; the row dialogs' own has a ground.
orn::res::Image QuestionMark(UINT id, COLORREF ground) {
    // The pattern is 8 wide and 11 high; placed at (3, 1) it takes columns 3 to 10 and rows 1 to
    // 11 of the 14 by 14 image.
    Canvas c(id, 14, 14, ground);
    c.Pattern(3, 1,
              {" xxxxxx ", "xxx  xxx", "xx    xx", "     xxx", "    xxx ", "   xxx  ", "   xx   ", "   xx   ",
               "        ", "   xx   ", "   xx   "},
              id == IDB_STD_HELP ? kBlue : kNavy);
    return c.Done();
}

orn::res::Image Eraser() {
    Canvas c(IDB_STD_CLEAR, 24, 24);
    // A slanted block: the rubber (red) and its sleeve (white), outlined.
    for (int row = 0; row < 10; ++row) {
        const int y = 7 + row;
        // Each row starts one pixel further left than the one above, which gives the slant: the
        // block begins at x = 12 on y = 7 and at x = 3 on y = 16. The two black lines drawn after
        // the loop are placed to match these ends.
        const int left = 12 - row;
        c.Fill(left, y, left + 6, y + 1, RGB(224, 0, 0));
        c.Fill(left + 6, y, left + 12, y + 1, kWhite);
        c.Dot(left - 1, y, kBlack);
        c.Dot(left + 12, y, kBlack);
    }
    c.Fill(3, 17, 15, 18, kBlack);
    c.Fill(11, 6, 23, 7, kBlack);
    return c.Done();
}

// The library's icons: a form page, a folder, a diskette and the group's page.
orn::res::Image Page(UINT id) {
    Canvas c(id, 32, 32, kWhite);
    c.Fill(0, 0, 32, 32, RGB(0, 128, 128)); // the icon's ground
    c.Fill(6, 2, 26, 30, kWhite);
    c.Frame(6, 2, 26, 30, kBlack);
    // Draws five text lines, at y = 7, 11, 15, 19 and 23, all inside the frame.
    for (int y = 7; y < 27; y += 4)
        c.Fill(9, y, 23, y + 1, kNavy);
    return c.Done();
}

orn::res::Image Folder(UINT id) {
    Canvas c(id, 32, 32, RGB(0, 128, 128));
    c.Fill(2, 6, 14, 10, RGB(255, 224, 96));
    // The body overlaps the tab by one row, y = 9, so no ground shows between them; the frame
    // comes last because the body would cover it.
    c.Fill(2, 9, 30, 27, RGB(255, 200, 0));
    c.Frame(2, 9, 30, 27, RGB(128, 96, 0));
    return c.Done();
}

orn::res::Image DisketteIcon(UINT id) {
    Canvas c(id, 32, 32, RGB(0, 128, 128));
    c.Fill(3, 3, 29, 29, kNavy);
    c.Fill(8, 3, 24, 15, kWhite);
    c.Fill(9, 20, 23, 29, kGray);
    return c.Done();
}

const orn::res::Table g_stdResources = [] {
    orn::res::Table t;
    // Each image carries the id given to its canvas, so an image is told apart by that id and not
    // by its place in the list.
    t.bitmaps = {Arrow(),           Diskette(),
                 MagnifyingGlass(), QuestionMark(IDB_STD_HELP, RGB(192, 192, 192)),
                 Eraser(),          QuestionMark(IDB_STD_LINE_HELP, RGB(255, 255, 192))};
    t.icons = {Page(1), Folder(2), DisketteIcon(3), Page(IDI_STD_GROUP)};
    orn::res::MenuTemplate menu;
    menu.id = IDR_STD_ROWMENU;
    // The commands sit in a popup under one top item because the grid opens the first submenu, not
    // the menu itself. The key names after the tab are only text; the grid's OnKeyDown handles the
    // keys.
    menu.items = {{0,
                   "Меню",
                   MF_POPUP,
                   {{ID_STD_ROW_ADD, "Добавить\tInsert", MF_STRING, {}},
                    {ID_STD_ROW_EDIT, "Редактировать\tEnter", MF_STRING, {}},
                    {ID_STD_ROW_DELETE, "Удалить\tDelete", MF_STRING, {}}}}};
    t.menus.push_back(menu);
    // These are printf-style formats: a caller must pass arguments of the same number, order and
    // type. IDS_STD_CODE_NOT_IN_ANALYTIC, for example, takes two strings, an integer and another
    // string, so changing a placeholder means changing its callers.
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
// The flag exists only so that its initializer runs at load time. It stands after the registrar so
// that the table has already joined the chain when its module is asked for.
const bool g_instanceSet = [] {
    g_StdResInstance = orn::res::ModuleOfTable(&g_stdResources);
    return true;
}();

} // namespace
