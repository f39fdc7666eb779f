// The module's own resources: its string table, the host dialog, the form of
// the currency payment order and the additional-parameters dialog.
#include "check.h"
#include "ids.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/hosttemplate.h"
#include "pluginlib/moduleresources.h"

namespace mordavine {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// Given to captions and frames that no code has to find. Many items share this value, so
// GetDlgItem cannot single one of them out; a caption that must be hidden, shown or reworded at
// run time needs an id of its own through LabelId.
constexpr WORD kNoId = 0xFFFF;

// Captions are 8 units high against 12 for an edit, so a caption sits 2 units lower than the edit
// beside it to share its middle line: an edit at y 5 has its centre at 11, and so does a caption
// at y 7.
DialogItem Label(const char* text, short x, short y, short cx) {
    return {kNoId, "Static", text, 0, x, y, cx, 8};
}
// A caption with its own id, for text the dialog's code changes or shows together with a field.
// When the field beside it starts hidden, pass hidden here as well, or the caption is left
// standing alone.
DialogItem LabelId(UINT id, const char* text, short x, short y, short cx, bool hidden = false) {
    return {id, "Static", text, 0, x, y, cx, 8, 0, hidden};
}
// ES_AUTOHSCROLL lets the text run past the visible width; without it typing would stop at the
// right edge, and the narrow fields could not take long values. The extra styles are a run-time
// value, and a braced list refuses an implicit narrowing of such a value, hence the cast.
DialogItem Edit(UINT id, short x, short y, short cx, UINT extra = 0, bool hidden = false) {
    return {id, "Edit", "",    static_cast<DWORD>(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra), x, y, cx,
            12, 0,      hidden};
}
// With no ES_AUTOHSCROLL the lines wrap at the edge of the box and the text scrolls downwards.
// ES_WANTRETURN is not set either, so under standard dialog handling Enter goes to the default
// button and Ctrl+Enter starts a new line.
DialogItem Multi(UINT id, short x, short y, short cx, short cy, UINT extra = 0) {
    return {
        id, "Edit",
        "", static_cast<DWORD>(WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | extra),
        x,  y,
        cx, cy};
}
// The hidden flag serves buttons that matter only for some orders; they keep their place in the
// layout and in the tab order while out of sight.
DialogItem Push(UINT id, const char* text, short x, short y, short cx, bool hidden = false) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, 12, 0, hidden};
}
// A choice button showing the magnifying glass of the control library.
DialogItem Chooser(UINT id, short x, short y, short cx) {
    // BS_BITMAP makes the button draw an image handed to it at run time, not a caption. The
    // template holds only the style, so the button stays blank until the dialog's code sets the
    // picture.
    return {id, "Button", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, x, y, cx, 12};
}
// The box flips its own state on a click, so a handler reads the new state and must not toggle it
// again. At a height of 10 it goes 1 unit below an edit's y to line up with it.
DialogItem Check(UINT id, const char* text, short x, short y, short cx, bool hidden = false) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, cx, 10, 0, hidden};
}
// An auto radio button clears the others of its group when it is chosen. Groups are split by
// WS_GROUP, which no item here sets, so the radio buttons of one dialog exclude each other even
// with other controls listed between them.
DialogItem Radio(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTORADIOBUTTON, x, y, cx, 10};
}
// The height of 100 covers the dropped list as well; the closed box takes its height from the
// font. Cutting it to the 12 units of an edit would leave no room for the list to open.
DialogItem Combo(UINT id, short x, short y, short cx, UINT extra = 0) {
    return {id, "ComboBox", "", static_cast<DWORD>(WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL | extra),
            x,  y,          cx, 100};
}
// A frame is only a picture: it does not own the controls drawn inside it, so moving or resizing
// it leaves them where they are, and their coordinates are counted from the dialog's corner.
DialogItem Group(const char* text, short x, short y, short cx, short cy) {
    return {kNoId, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}

// The frame is 500 by 300 units while the form is 490 by 470, so at this size the form cannot be
// seen whole and the host has to grow or the form to scroll. The two buttons end at 282 + 14 =
// 296, just inside the frame.
DialogTemplate HostTemplate() {
    return orn::formhost::HostTemplate(IDD_HOST, 500, 300, {190, 282, 50, 14}, {250, 282, 50, 14});
}

// Blocks run down the page with a gap of 2 units or more between frames: the amount frame starts
// at 20, is 62 high and ends at 82, and the next starts at 84. A row added to one block means
// shifting every later y and, past the last row's end at 448, watching the height of 470.
DialogTemplate FormTemplate() {
    // CFormView accepts only a borderless child template without a caption, hence WS_CHILD.
    // DS_CONTROL makes the form act as a part of its host, so that the Tab key can pass between
    // the two.
    DialogTemplate t{IDD_FORM, "", DS_CONTROL | WS_CHILD, "MS Sans Serif", 8, 0, 0, 490, 470};
    // The order of the items is the tab order, so a new control belongs at its place in the
    // reading order, not at the end. The items written out by hand need what the helpers do not
    // give: the amount in words, for one, has no WS_TABSTOP, so Tab skips it.
    t.items = {
        Label("N", 5, 7, 10),
        Edit(IDC_NUMBER, 18, 5, 50),
        Label("Дата", 75, 7, 20),
        Edit(IDC_DATE, 98, 5, 55),
        Label("УНП", 160, 7, 20),
        Edit(IDC_PAYER_UNP, 183, 5, 55),
        Check(IDC_URGENT, "Несрочный", 250, 6, 70),
        Group(":32 Сумма в валюте", 5, 20, 480, 62),
        Label("Сумма", 10, 33, 25),
        Edit(IDC_AMOUNT, 40, 31, 56),
        Combo(IDC_CURRENCY, 99, 31, 99, WS_DISABLED),
        Check(IDC_CONV, "С конверсией в", 201, 32, 74),
        Edit(IDC_CONV_AMOUNT, 277, 31, 47),
        Combo(IDC_CONV_CURRENCY, 327, 31, 55),
        Label("по курсу", 385, 33, 36),
        Edit(IDC_RATE, 422, 31, 40),
        Check(IDC_REVERSE, "обратный", 422, 45, 50),
        {IDC_AMOUNT_TEXT, "Edit", "", WS_BORDER | ES_MULTILINE | ES_READONLY, 10, 56, 470, 22},
        Group("", 5, 84, 480, 60),
        LabelId(IDC_SENDER_LABEL, ":50 Отправитель", 10, 90, 150),
        {IDC_SENDER, "Edit", "", WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_READONLY, 10, 100, 330, 20},
        Push(IDC_IP_PASSPORT, "Паспортные данные ИП", 345, 100, 100, true),
        LabelId(IDC_PAYER_ADDRESS_LABEL, "Адрес плательщика:", 10, 125, 70, true),
        Edit(IDC_PAYER_ADDRESS, 85, 123, 218, 0, true),
        Label("счет №", 308, 125, 25),
        Edit(IDC_ACCOUNT, 335, 123, 145, ES_READONLY),
        Group(":57 Банк получателя", 5, 146, 480, 96),
        Label("Тип банка-корр-та:", 10, 158, 70),
        Combo(IDC_CORR_TYPE, 85, 156, 95),
        Chooser(IDC_CORR_CHOOSE, 183, 156, 14),
        Label("Код банка-корр-та:", 205, 158, 70),
        Edit(IDC_CORR_CODE, 280, 156, 80, ES_UPPERCASE),
        Label("Банк-корреспондент банка-получателя:", 10, 172, 146),
        Edit(IDC_CORR_BANK, 158, 170, 322),
        Label("Счет банка-корреспондента:", 10, 186, 106),
        Edit(IDC_CORR_ACC, 158, 184, 150, ES_UPPERCASE),
        Label("Тип банка:", 10, 200, 70),
        Combo(IDC_BANK_TYPE, 85, 198, 95),
        Chooser(IDC_BANK_CHOOSE, 183, 198, 14),
        Label("Код банка:", 205, 200, 70),
        Edit(IDC_BANK_CODE, 280, 198, 80, ES_UPPERCASE),
        Label("Банк получателя:", 10, 214, 70),
        Edit(IDC_BANK_NAME, 85, 212, 395),
        LabelId(IDC_CBU_LABEL, "ЦБУ:", 10, 228, 20),
        Edit(IDC_CBU, 35, 226, 50),
        Group(":59 Получатель (N счета, название, имя, адрес, УНП)", 5, 244, 480, 46),
        Label("Счет", 10, 256, 20),
        Edit(IDC_REC_ACC, 35, 254, 150, ES_UPPERCASE),
        LabelId(IDC_INN_LABEL, "ИНН:", 190, 256, 20, true),
        Edit(IDC_INN, 212, 254, 60, 0, true),
        LabelId(IDC_UNP_LABEL, "УНП:", 280, 256, 20),
        Edit(IDC_REC_UNP, 302, 254, 80),
        Label("Наим.", 10, 272, 25),
        Edit(IDC_REC_NAME, 35, 270, 390),
        Chooser(IDC_CLIENT_CHOOSE, 430, 270, 20),
        {IDC_CLIENT_ADD, "Button", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, 455, 270, 20, 12},
        Group(":70 Назначение платежа", 5, 292, 480, 58),
        Multi(IDC_PURPOSE, 10, 302, 470, 30, ES_UPPERCASE),
        Push(IDC_CBU_BUTTON, "ЦБУ", 10, 335, 40, true),
        Push(IDC_CODE_BUTTON, "Код платежа", 55, 335, 55, true),
        Push(IDC_CONTRACTS, "По договорам, заключенным за пределами РБ", 115, 335, 170, true),
        Label("Очередность платежа:", 5, 356, 84),
        Edit(IDC_QUEUE, 90, 354, 25),
        Chooser(IDC_QUEUE_CHOOSE, 118, 354, 14),
        Label("Код платежа в бюджет:", 136, 356, 90),
        Edit(IDC_BUDGET_CODE, 228, 354, 44, ES_NUMBER),
        LabelId(IDC_THIRD_UNP_LABEL, "УНП третьего лица:", 280, 356, 70),
        Edit(IDC_THIRD_UNP, 355, 354, 60),
        Group(":71 Расходы по переводу", 5, 370, 480, 60),
        Combo(IDC_CHARGES, 10, 382, 260),
        Check(IDC_GARANT, "Гарантированный платеж", 280, 383, 120),
        Check(IDC_OPORO, "Готовность к доплате за перевод после окончания расчетного окна", 10, 398, 300),
        Check(IDC_OUROUR, "Доплата за гарантированное получение бенефициаром полной суммы перевода", 10, 412,
              300),
        LabelId(IDC_EXEC_LABEL, "Дата исполнения:", 5, 438, 65),
        Edit(IDC_EXEC_DATE, 72, 436, 55),
        Push(IDC_DOP, "Дополнительно", 400, 436, 80),
    };
    return t;
}

// Unlike the form, this is a window of its own with a caption and its own OK and Cancel, so it
// carries WS_POPUP and DS_MODALFRAME in place of the child styles.
DialogTemplate DopParamsTemplate() {
    DialogTemplate t{IDD_DOP_PARAMS,
                     "Дополнительные параметры",
                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                     "MS Sans Serif",
                     8,
                     0,
                     0,
                     400,
                     330};
    // The three radio buttons choose between a date with a two-part number, a number in the new
    // format, and no registration. The first two have empty texts because their captions and
    // fields stand beside them as separate items. OK is the default button, so Enter in a plain
    // edit presses it.
    t.items = {
        Label("Комиссию списать со счета №:", 5, 7, 110),
        Edit(IDC_DP_COMM_ACC, 120, 5, 160, ES_UPPERCASE),
        LabelId(IDC_DP_COMM_CURR_LABEL, "Валюта:", 285, 7, 30),
        Combo(IDC_DP_COMM_CURR, 318, 5, 75),
        Group("Регистрационный номер сделки", 5, 20, 390, 62),
        Radio(IDC_DP_KIND0, "", 10, 32, 10),
        LabelId(IDC_DP_DATE_LABEL, "дата:", 22, 32, 20),
        Edit(IDC_DP_DATE, 45, 30, 55),
        LabelId(IDC_DP_PN1_LABEL, "номер:", 105, 32, 25),
        Edit(IDC_DP_PN1, 132, 30, 70),
        LabelId(IDC_DP_PN2_LABEL, "/", 205, 32, 5),
        Edit(IDC_DP_PN2, 212, 30, 50),
        Radio(IDC_DP_KIND1, "", 10, 48, 10),
        Label("номер (новый формат):", 22, 48, 85),
        Edit(IDC_DP_NUM3, 110, 46, 120),
        Radio(IDC_DP_KIND2, "Регистрация сделки не требуется", 10, 64, 150),
        LabelId(IDC_DP_SUM_LABEL, "сумма:", 240, 48, 25, true),
        Edit(IDC_DP_SUM, 268, 46, 60, 0, true),
        LabelId(IDC_DP_CURR_LABEL, "валюта:", 240, 64, 30, true),
        Combo(IDC_DP_CURR, 272, 62, 60),
        Group("Детали платежа", 5, 84, 390, 150),
        Label("код операции:", 10, 96, 60),
        Edit(IDC_DP_CO, 75, 94, 35, ES_READONLY),
        Push(IDC_DP_CO_CHOOSE, "...", 113, 94, 14),
        Label("код валюты оценки договора:", 140, 96, 110),
        Combo(IDC_DP_PCURR, 255, 94, 70),
        Label("код страны регистрации плательщика:", 10, 112, 160),
        Combo(IDC_DP_PDC, 175, 110, 150),
        Label("код страны регистрации поставщика товаров, работ, услуг по договору:", 10, 128, 160),
        Combo(IDC_DP_PTC, 175, 126, 150),
        Label("код страны регистрации бенефициара:", 10, 144, 160),
        Combo(IDC_DP_PCC, 175, 142, 150),
        LabelId(IDC_DP_INFO_LABEL, "Иная информация, для осуществления валютного контроля:", 10, 160, 250),
        Multi(IDC_DP_INFO, 10, 170, 380, 20, ES_UPPERCASE),
        Check(IDC_DP_SEVERAL,
              "Платеж содержит более одного регистрационного номера сделки либо деталей платежа", 10, 194,
              380),
        LabelId(IDC_DP_FIELD2_LABEL,
                "Дата и номер паспорта сделки (указывается второй и последующий через ';'):", 10, 206, 300),
        Edit(IDC_DP_FIELD2, 10, 215, 380),
        LabelId(IDC_DP_DETAIL2_LABEL, "Детали платежа (указываются вторые и последующие через ';'):", 10, 236,
                300),
        Edit(IDC_DP_DETAIL2, 10, 245, 380),
        Group("Сумма к перечислению / списанию (необязательны для заполнения)", 5, 262, 390, 42),
        Label("сумма:", 10, 274, 25),
        Edit(IDC_DP_SPIS, 38, 272, 80),
        Label("валюта:", 125, 274, 30),
        {IDC_DP_SPIS_CURR, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED, 158, 272,
         70, 100},
        Label("В случае неверного заполнения полей - платеж может быть не принят к исполнению.", 10, 290,
              380),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 285, 310, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 340, 310, 50, 14},
    };
    return t;
}

// The picture of "add to the regular clients": a green plus on white.
orn::res::Image AddClientBitmap() {
    // The pixel list starts empty and must end with exactly 12 * 12 = 144 entries, one for each
    // point of the stated size.
    orn::res::Image image{IDB_ADD_CLIENT, 12, 12, {}};
    // Rows are the outer loop, so the pixels go in row by row. Columns 5 and 6 and rows 5 and 6
    // form the bars, and the outermost ring stays white: (5, 3) is green, (3, 3) and (5, 0) are
    // white. That gives 20 + 20 - 4 = 36 green points. The picture is symmetrical, so it looks the
    // same whichever row is taken as the top.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            image.pixels.push_back(((x >= 5 && x <= 6) || (y >= 5 && y <= 6)) && x > 0 && x < 11 && y > 0 &&
                                           y < 11
                                       ? RGB(0, 128, 0)
                                       : RGB(255, 255, 255));
    return image;
}

// Built once, during static initialisation, and constant afterwards. Initialisers in other source
// files run in no fixed order against this one, so they must not ask for these strings or dialogs.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.bitmaps = {AddClientBitmap()};
    t.dialogs = {HostTemplate(), FormTemplate(), DopParamsTemplate()};
    // The numbers are the keys callers look up, so they must stay unique and unchanged. The
    // placeholders are a contract too: text 2 takes five strings, while text 4 takes two strings,
    // a character, an integer and a string. A rewording must keep their count, kinds and order,
    // since a printf-style call cannot check them.
    t.strings = {
        {2, "Дата в параметре \"%s\" (%s) не должна быть меньше, чем в параметре \"%s\" (%s).\r\nНомер "
            "документа № %s."},
        {3, "Дата в параметре \"%s\" (%s) не должна превосходить 10 дней от даты документа.\r\nНомер "
            "документа № %s."},
        {4, "Параметр \"%s\" (%s) содержит недопустимый символ '%c' (позиция %d) .\r\nНомер документа N %s."},
        {10, "Значение параметра \"%s\" (%s) содержит недопустимый символ '%c'\r\nНомер документа № "
             "%s.\r\n\r\nЗаменить "
             "все недопустимые символы в значении на символ пробел ' '?"},
        {11, "Заменять автоматически без предупреждения во всех последующих реквизитах."},
        {12, "Значение параметра \"%s\" (%s) содержит недопустимый символ '%c'\r\nНомер документа № "
             "%s.\r\n\r\nУдалить "
             "все недопустимые символы в значении?"},
        {2012, "Удаление данного документа не возможно, т.к. список на зачисления, ссылающийся на данный "
               "платеж, уже "
               "подготовлен к отправке либо отправлен.\r\n\r\nПереведите список в состояние \"Подготовлен\" "
               "и повторите "
               "попытку."},
        {2013, "Документ не может быть переведен в статус \"Подготовлен\",\r\n т.к. прикрепленный список "
               "зачисления "
               "должен быть в статусе \"Подготовлен\"."},
        {2015, "Регистрация сделки не требуется"},
    };
    return t;
}();

// Found only while this module is the current resource module: its small
// string and dialog numbers stay out of other modules' way.
} // namespace

// Ties the table to Instance, the same module handle LoadModuleString searches by.
ORN_MODULE_RESOURCES_AS(g_resources, Instance)

CString LoadModuleString(unsigned id) {
    // The search names this module outright, so a small number such as 2 is not mistaken for
    // another module's string.
    const char* text = orn::res::FindStringIn(Instance(), id);
    // An unknown number gives an empty string, not an error. A caller that uses the result as a
    // format then shows an empty message, so a mistyped number goes unnoticed until someone sees
    // the blank text.
    return text ? CString(text) : CString();
}

} // namespace mordavine
