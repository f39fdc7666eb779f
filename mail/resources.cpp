// The mail module's resources: the send and receive dialog.
#include "delayras.h"
#include "filemanager.h"
#include "calllist.h"
#include "mailreport.h"
#include "tuneras.h"
#include "paramsheet.h"
#include "reservedlg.h"
#include "resource.h"
#include "platform/win/afx.h"

namespace {

// BS_PUSHBUTTON is zero, so adding BS_DEFPUSHBUTTON is enough to make a default button, the one
// Enter presses while no other push button has the focus. Adding WS_GROUP, as IDC_TR_SYNC does,
// starts a new group and so ends the run of radio buttons that IDC_TR_CLIENTID opens: the arrow
// keys stay among those three, and checking one clears only the other two.
const DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// BS_AUTOCHECKBOX lets Windows flip the mark on a click by itself. With BS_CHECKBOX a click would
// only send a notification, and the box would stay as it was until code set it. IDC_PP_STAT adds
// WS_DISABLED: it shows its state but cannot be clicked until it is enabled.
const DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
// Without ES_AUTOHSCROLL typing stops once the text fills the box, so a long path could not be
// entered in IDC_PP_LOCALPATH, 240 units wide. Entries add what the field needs: ES_NUMBER refuses
// typed characters other than digits, but the box can still be empty or get other text by pasting,
// so code that reads the field must expect both. ES_PASSWORD shows a mask in place of the text.
const DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// SS_LEFT wraps text wider than the control and cuts off what exceeds its height. A line of the
// dialog's font takes 8 units, so a label of height 8 holds one line, IDC_MP_BOUNDNOTE with 16
// holds two and the warning of IDD_DELAYRAS with 40 holds five. A longer caption therefore needs a
// larger box as well. There is no tab stop, since a static takes no keyboard input.
const DWORD kLabel = WS_VISIBLE | SS_LEFT;
// For the pages of a property sheet, which must be child windows; the caption gives the text of
// the page's tab. IDD_MAILPARAM_MAIN and IDD_MAILPARAM_PATH use it, have the same size of 300 by
// 210 and carry no OK or Cancel of their own.
const DWORD kPage = WS_CHILD | WS_CAPTION;

// The group buttons of the report: a framed square with a plus or a minus, 14 by 14.
orn::res::Image GroupButtonImage(UINT id, bool plus) {
    // Each pixel is worked out from its own x and y alone: the tests in the loop name the part it
    // belongs to, and the last expression turns that into black or white.
    orn::res::Image image;
    image.id = id;
    // The loops below and the edge positions 12 and 13 repeat this size as plain numbers. Another
    // size has to be changed in all of them, or pixels no longer holds width times height entries.
    image.width = image.height = 14;
    // Rows are the outer loop, so pixel x, y lands at index y * 14 + x: x 6, y 4 is entry 62. With
    // the loops swapped the picture would be transposed and the minus would stand upright.
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            // This also matches the ends of the four lines in the outer margin, such as x 1, y 0.
            // They stay white only because outside is tested before frame when the colour is
            // chosen.
            const bool frame = x == 1 || x == 12 || y == 1 || y == 12;
            // Columns and rows 2 to 11, the 10 by 10 field within the frame. The bar and the stem
            // already lie inside it; the test keeps them off the frame if their ranges are
            // widened.
            const bool inside = x > 1 && x < 12 && y > 1 && y < 12;
            // Six pixels, x 4 to 9, which leaves two white ones to the frame on each side (2 and
            // 3, 10 and 11). Both images have it; alone it is the minus.
            const bool bar = inside && y == 6 && x >= 4 && x <= 9;
            // Crosses the bar at x 6, y 6, so the plus has 6 + 6 - 1 = 11 black pixels inside the
            // frame. An even width has no middle column: 6 leaves four columns of the field to its
            // left and five to its right.
            const bool stem = plus && inside && x == 6 && y >= 4 && y <= 9;
            const bool outside = x == 0 || x == 13 || y == 0 || y == 13;
            // The order of the choices matters: the margin first, then the black parts, then the
            // white field. At x 0, y 1 both outside and frame are true, and the pixel is white.
            image.pixels.push_back(outside                ? RGB(255, 255, 255)
                                   : frame || bar || stem ? RGB(0, 0, 0)
                                                          : RGB(255, 255, 255));
        }
    // pixels now has 14 * 14 = 196 entries. The frame takes 44 black ones, so the minus has 50 in
    // all and the plus 55.
    return image;
}

// Dialogs come first, then strings, menus, two empty lists and the images. Positions and sizes are
// dialog units, which follow the font, not pixels. The order of a dialog's controls is also its
// Tab order, so a control moved in the list moves for the keyboard too. Id 0 marks labels that no
// code can address singly. Esc sends IDCANCEL, so in IDD_DELAYRAS it gives the same command as the
// button that ends the connection, not as IDC_DELAYRAS_STOP.
const orn::res::Table kTable{
    {
        {IDD_MAILDIALOG,
         "Отправить/получить почту",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         360,
         200,
         {
             {IDOK, "Button", "OK", kButton | BS_DEFPUSHBUTTON, 300, 7, 53, 14},
             {IDC_MAIL_DETAILS, "Button", "Сведения >>", kButton, 300, 25, 53, 14},
             {IDC_MAIL_STATUS, "Static", "", WS_VISIBLE | SS_LEFT, 7, 7, 285, 10},
             {IDC_MAIL_PROGRESS, "msctls_progress32", "", WS_VISIBLE | WS_BORDER, 7, 20, 285, 8},
             {IDC_MAIL_DIAL, "Button", "Позвонить...", kButton, 7, 32, 60, 14},
             {IDC_MAIL_CRYPTO, "Button", "Криптозащита", kButton, 70, 32, 60, 14},
             {IDC_MAIL_PARAMS, "Button", "Параметры почты", kButton, 133, 32, 70, 14},
             {IDC_MAIL_AUTODZINK, "Button", "Обмен сообщениями с банком", kCheck, 7, 50, 140, 10},
             {IDC_MAIL_REPORT, "Button", "Отчет", kCheck, 150, 50, 40, 10},
             {IDC_MAIL_EXTREPORT_LABEL, "Static", "  (", WS_VISIBLE | SS_LEFT, 190, 50, 8, 10},
             {IDC_MAIL_EXTREPORT, "Button", "в расширенном виде )", kCheck, 198, 50, 90, 10},
             {IDC_MAIL_USERAS, "Button", "Удаленное соединение", kCheck, 7, 64, 100, 10},
             {IDC_MAIL_RASLIST, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 110, 62, 120, 60},
             {IDC_MAIL_GRID, "GXWND", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 7, 80, 346, 113},
         }},
        {IDD_DELAYRAS,
         "Внимание",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         260,
         80,
         {
             {0, "Static", "", WS_VISIBLE | SS_ICON, 7, 7, 20, 20},
             {0, "Static",
              "Если Вы используете АНТИВИРУСНУЮ ПРОГРАММУ, проверяющую почтовые сообщения, для "
              "предотвращения их "
              "потери убедитесь, что ПРОВЕРКА ЗАВЕРШЕНА!",
              kLabel, 35, 7, 218, 40},
             {IDCANCEL, "Button", "Завершить соединение", kButton | BS_DEFPUSHBUTTON, 35, 55, 140, 14},
             {IDC_DELAYRAS_STOP, "Button", "Стоп", kButton, 185, 55, 60, 14},
         }},
        {IDD_RESERVESERVERS,
         "Резервные сервера",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         300,
         130,
         {
             {IDC_RESERVE_GRID, "GXWND", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 7, 7, 286, 95},
             {IDOK, "Button", "OK", kButton | BS_DEFPUSHBUTTON, 170, 109, 60, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 233, 109, 60, 14},
         }},
        {IDD_FILEMANAGER,
         "Файлы из Банка",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         250,
         70,
         {
             {IDC_FM_TEXT, "Static", "Файл уже существует", kLabel, 7, 7, 236, 30},
             {IDOK, "Button", "Заменить", kButton | BS_DEFPUSHBUTTON, 7, 48, 70, 14},
             {IDC_FM_RENAME, "Button", "Переименовать", kButton, 87, 48, 70, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 167, 48, 70, 14},
         }},
        {IDD_FILEMANNEWNAME,
         "Переименовать",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         200,
         50,
         {
             {0, "Static", "Новое имя:", kLabel, 7, 9, 40, 8},
             {IDC_FM_NEWNAME, "Edit", "", kEdit, 50, 7, 143, 12},
             {IDOK, "Button", "OK", kButton | BS_DEFPUSHBUTTON, 60, 28, 60, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 130, 28, 60, 14},
         }},
        {IDD_MAILPARAM_MAIN,
         "Общие",
         kPage,
         "MS Sans Serif",
         8,
         0,
         0,
         300,
         210,
         {
             {0, "Static", "Сервер SMTP (исх.):", kLabel, 7, 9, 90, 8},
             {IDC_MP_SMTP, "Edit", "", kEdit, 100, 7, 100, 12},
             {IDC_MP_SSLSMTP, "Button", "Исп. SSL для SMTP", kCheck, 205, 8, 92, 10},
             {0, "Static", "Сервер POP3 (вх.):", kLabel, 7, 24, 90, 8},
             {IDC_MP_POP3, "Edit", "", kEdit, 100, 22, 100, 12},
             {IDC_MP_SSLPOP3, "Button", "Исп. SSL для POP3", kCheck, 205, 23, 92, 10},
             {IDC_MP_USECERT, "Button", "Использовать сертификаты (только для SSL)", kCheck, 7, 38, 180, 10},
             {0, "Static", "Кол-во попыток установки соединения:", kLabel, 7, 52, 156, 8},
             {IDC_MP_ATTEMPTS, "Edit", "", kEdit | ES_NUMBER, 166, 50, 22, 12},
             {IDC_MP_RESERVE, "Button", "Резервные сервера", kButton, 200, 50, 90, 14},
             {0, "Static", "Идентификатор КЛИЕНТА ОРТ:", kLabel, 7, 69, 110, 8},
             {IDC_MP_CLIENTID, "Edit", "", kEdit | WS_DISABLED, 120, 67, 60, 12},
             {0, "Static", "Почтовый идентификатор:", kLabel, 7, 84, 110, 8},
             {IDC_MP_MAILID, "Edit", "", kEdit, 120, 82, 100, 12},
             {0, "Static", "Пароль:", kLabel, 7, 99, 110, 8},
             {IDC_MP_PASSWORD, "Edit", "", kEdit | ES_PASSWORD, 120, 97, 100, 12},
             {0, "Static", "e-Mail адрес КЛИЕНТА:", kLabel, 7, 114, 110, 8},
             {IDC_MP_EMAILCLIENT, "Edit", "", kEdit, 120, 112, 170, 12},
             {0, "Static", "e-Mail адрес БАНКА:", kLabel, 7, 129, 110, 8},
             {IDC_MP_EMAILBANK, "Edit", "", kEdit, 120, 127, 170, 12},
             {0, "Static", "Удаленное соед.:", kLabel, 7, 144, 110, 8},
             {IDC_MP_RAS, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN | CBS_SORT, 120, 142, 150,
              60},
             {IDC_MP_RASBUTTON, "Button", "...", kButton, 275, 142, 15, 12},
             {0, "Static", "Хранить историю сообщений:", kLabel, 7, 161, 110, 8},
             {IDC_MP_LOGTIME, "Edit", "", kEdit | ES_NUMBER, 120, 159, 30, 12},
             {0, "Static", "дней.", kLabel, 155, 161, 30, 8},
             {IDC_MP_KEYLABEL, "Static", "Имя ключа клиента для криптозащиты:", kLabel, 7, 178, 165, 8},
             {IDC_MP_KEYNAME, "Edit", "", kEdit, 175, 176, 60, 12},
             {IDC_MP_BOUNDNOTE, "Static", "", kLabel, 7, 192, 286, 16},
         }},
        {IDD_MAILPARAM_PATH,
         "Пути и доп. настройки",
         kPage,
         "MS Sans Serif",
         8,
         0,
         0,
         300,
         210,
         {
             {IDC_PP_LOCAL, "Button", "Локальный каталог почты", kCheck, 7, 7, 120, 10},
             {IDC_PP_LOCALPATH, "Edit", "", kEdit, 7, 20, 240, 12},
             {IDC_PP_LOCALBROWSE, "Button", "...", kButton, 250, 20, 15, 12},
             {IDC_PP_EXPLORER, "Button", ">", kButton, 268, 20, 15, 12},
             {0, "Static", "Путь к файлам из банка:", kLabel, 7, 38, 120, 8},
             {IDC_PP_BANKFILES, "Edit", "", kEdit, 7, 48, 240, 12},
             {IDC_PP_BANKBROWSE, "Button", "...", kButton, 250, 48, 15, 12},
             {0, "Static", "Лог-файл почты:", kLabel, 7, 66, 120, 8},
             {IDC_PP_LOGFILE, "Edit", "", kEdit, 7, 76, 240, 12},
             {IDC_PP_LOGBROWSE, "Button", "...", kButton, 250, 76, 15, 12},
             {IDC_PP_BYDAYS, "Button", "Разделять лог-файл на части по дням",
              WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 7, 94, 200, 10},
             {IDC_PP_ONEFILE, "Button", "Сохранять лог-файл в одном файле", WS_VISIBLE | BS_AUTORADIOBUTTON,
              7, 106, 200, 10},
             {IDC_PP_MAXSIZE_L1, "Static", "переписывать при достижении", kLabel, 20, 120, 110, 8},
             {IDC_PP_MAXSIZE, "Edit", "", kEdit | ES_NUMBER, 135, 118, 20, 12},
             {IDC_PP_MAXSIZE_L2, "Static", "Мб.", kLabel, 160, 120, 20, 8},
             {IDC_PP_PERCENT_L1, "Static", "Оставлять", kLabel, 20, 135, 110, 8},
             {IDC_PP_PERCENT, "Edit", "", kEdit | ES_NUMBER, 135, 133, 20, 12},
             {IDC_PP_PERCENT_L2, "Static", "%", kLabel, 160, 135, 20, 8},
             {IDC_PP_STAT, "Button", "Выполнять отсылку статистики дозвона клиента в банк",
              kCheck | WS_DISABLED, 7, 152, 250, 10},
             {IDC_PP_ADVMAIL, "Button", "Учитывать код банка при сохранении параметров почты", kCheck, 7, 166,
              250, 10},
         }},
        {IDD_TUNERAS,
         "Настройка удаленного соединения",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         300,
         200,
         {
             {0, "Static", "Удаленное соединение", kLabel, 7, 9, 80, 8},
             {IDC_TR_CONNECTION, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 90, 7, 140, 60},
             {IDC_TR_PARAMS, "Button", "Параметры подключения", kButton, 7, 24, 100, 14},
             {IDC_TR_CREATE, "Button", "Создать", kButton, 7, 42, 50, 14},
             {IDC_TR_PROPERTIES, "Button", "Свойства", kButton, 60, 42, 50, 14},
             {IDC_TR_RENAME, "Button", "Переимен.", kButton, 113, 42, 50, 14},
             {IDC_TR_DELETE, "Button", "Удалить", kButton, 166, 42, 50, 14},
             {IDC_TR_SYNCNEW, "Button", "Для НОВОГО соединения", kCheck, 7, 62, 120, 10},
             {0, "Static", "Использовать в качестве имени пользователя:", kLabel, 7, 76, 200, 8},
             {IDC_TR_CLIENTID, "Button", "идентификатор клиента ОРТ",
              WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 15, 88, 150, 10},
             {IDC_TR_EMAIL, "Button", "Email адрес клиента ОРТ", WS_VISIBLE | BS_AUTORADIOBUTTON, 15, 100,
              150, 10},
             {IDC_TR_MAILID, "Button", "почтовый идентификатор", WS_VISIBLE | BS_AUTORADIOBUTTON, 15, 112,
              150, 10},
             {IDC_TR_SYNC, "Button", "Выполнить синхронизацию", kButton | WS_GROUP, 170, 98, 110, 14},
             {IDC_TR_CALLLIST, "Button", "Порядок и приоритеты звонков...", kButton, 7, 128, 140, 14},
             {IDC_TR_DELAYLABEL, "Static", "Пауза перед закрытием (при использовании антивируса)", kLabel, 7,
              148, 200, 8},
             {IDC_TR_DELAY, "Edit", "", kEdit | ES_NUMBER, 210, 146, 30, 12},
             {0, "Static", "сек", kLabel, 245, 148, 20, 8},
             {IDC_TR_CONNECT, "Button", "Соединиться...", kButton, 7, 164, 80, 14},
             {IDC_TR_DISCONNECT, "Button", "Разорвать соединение", kButton, 90, 164, 95, 14},
             {IDC_TR_DISCONNECTALL, "Button", "Разорвать ВСЕ соединения", kButton, 188, 164, 105, 14},
             {IDOK, "Button", "OK", kButton | BS_DEFPUSHBUTTON, 170, 182, 60, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 233, 182, 60, 14},
         }},
        {IDD_ADDEDITPHONE,
         "Удаленное соединение",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         250,
         110,
         {
             {0, "Static", "Удаленное соединение", kLabel, 7, 9, 80, 8},
             {IDC_AP_CONNECTION, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 90, 7, 150, 60},
             {0, "Static", "Описание", kLabel, 7, 26, 80, 8},
             {IDC_AP_DESCRIPTION, "Edit", "", kEdit, 90, 24, 150, 12},
             {0, "Static", "Число звонков", kLabel, 7, 43, 80, 8},
             {IDC_AP_CALLS, "Edit", "", kEdit, 90, 41, 30, 12},
             {0, "Static", "Приоритет ", kLabel, 7, 60, 80, 8},
             {IDC_AP_RANK, "Edit", "", kEdit, 90, 58, 30, 12},
             {IDC_AP_NOCALL, "Button", "Не звонить", kCheck, 130, 43, 80, 10},
             {IDOK, "Button", "OK", kButton | BS_DEFPUSHBUTTON, 120, 88, 55, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 185, 88, 55, 14},
         }},
        {IDD_MAILREPORT,
         "Расширенный отчет",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         360,
         190,
         {
             {IDC_REPORT_GRID, "GXWND", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 7, 7, 346, 150},
             {IDC_REPORT_QUESTION, "Static", "ВЫЙТИ ИЗ ПОЧТЫ?", kLabel, 140, 167, 80, 10},
             {IDOK, "Button", "ДА", kButton | BS_DEFPUSHBUTTON, 230, 165, 55, 14},
             {IDCANCEL, "Button", "НЕТ", kButton, 293, 165, 55, 14},
         }},
    },
    {{IDS_MAIL_PARAMS_TITLE, "Настройка параметров почты"},
     {IDC_REPORT_CLOSED, "Контрол +"},
     {IDC_REPORT_OPENED, "Контрол -"}},
    {{IDR_MAIL_MENU,
      {{0,
        "Почта",
        MF_POPUP,
        {{32780, "Разрешить отправку в банк\t+", 0, {}},
         {32781, "Запретить отправку в банк\t-", 0, {}},
         {0, "", MF_SEPARATOR, {}},
         {17077, "Экспорт в файл", 0, {}},
         {17079, "Быстрая печать", 0, {}},
         {17075, "Формат ячеек", 0, {}},
         {17074, "Оптимизация колонок", 0, {}}}}}},
     {IDR_RESERVE_MENU, {{0, "Строка", MF_POPUP, {{ID_RESERVE_DELETEROW, "Удалить строку", 0, {}}}}}}},
    {},
    {},
    {GroupButtonImage(IDB_REPORT_PLUS, true), GroupButtonImage(IDB_REPORT_MINUS, false)},
};

// Built during static initialization. Objects of one source file are built in the order of their
// definitions, so the registrar must stay below kTable, or it would be handed a table not yet
// filled.
const orn::res::Registrar g_registrar(kTable, orn::res::Kind::Extension);

// The call list keeps the number other modules give their own dialogs: it is found only while this module's
// resources are current.
const orn::res::Table kCallListTable{
    {
        {IDD_SELECTPHONE,
         "Список удаленных соединений",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         320,
         150,
         {
             {IDC_SP_LIST, "SysListView32", "",
              WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 7, 306,
              110},
             {IDC_SP_ADD, "Button", "Добавить", kButton, 7, 126, 50, 14},
             {IDC_SP_EDIT, "Button", "Редакт.", kButton, 60, 126, 50, 14},
             {IDC_SP_DELETE, "Button", "Удалить", kButton, 113, 126, 50, 14},
             {IDOK, "Button", "OK", kButton | BS_DEFPUSHBUTTON | WS_DISABLED, 196, 126, 55, 14},
             {IDCANCEL, "Button", "Отмена", kButton, 258, 126, 55, 14},
         }},
    },
};
// The kind is given for a whole table, so the call list needs a table and a registrar of its own,
// and moving a dialog between the tables changes how it is registered. In IDD_SELECTPHONE, OK is
// the default button but starts disabled, so Enter cannot confirm until code enables it.
// LVS_SHOWSELALWAYS keeps the chosen row marked while the focus is on the edit or delete button.
const orn::res::Registrar g_callListRegistrar(kCallListTable, orn::res::Kind::Regular);

} // namespace
