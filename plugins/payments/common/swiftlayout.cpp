/*
 * Builds in code, in dialog units, the templates and other resources of the transfer editor for
 * one edition. MakeResources collects them, and FormLayoutOf tells which form layout a bank gets.
 * FormTemplate assembles a form from blocks that append to one shared item list, header first, and
 * then moves the blocks below the header down. The order of that list matters beyond drawing: it
 * is the Tab order and decides which radio buttons exclude each other. Controls are known by id,
 * and one id can stand for different controls in the two editions.
 */
#include "swiftlayout.h"

#include <string>

#include "platform/win/controls/controls.h"
#include "swiftaddinfo.h"
#include "swiftdopoper.h"
#include "swiftdopparams.h"
#include "swiftpassports.h"

namespace swift {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// The 16-bit form of IDC_STATIC (-1). Many items share it, so an item that has it cannot be found
// by id; FormTemplate has to look for one such caption by its text.
constexpr WORD kNoId = 0xFFFF;

// A caption gets an id of its own only where one is passed. The height of 8 units is one line of
// text, so a caption too long for cx is cut off.
DialogItem Label(const char* text, short x, short y, short cx, UINT id = kNoId) {
    return {id, "Static", text, 0, x, y, cx, 8};
}
// The value passed as extra replaces the default ES_UPPERCASE and is not added to it. ES_NUMBER
// alone gives a digits-only field, 0 leaves the typed case as it is, and a read-only field passes
// ES_READONLY.
DialogItem Edit(UINT id, short x, short y, short cx, DWORD extra = ES_UPPERCASE, bool hidden = false) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, 12, 0, hidden};
}
// There is no ES_AUTOHSCROLL here, so long text wraps at the control's edge. As in Edit, extra
// replaces ES_UPPERCASE: a caller that wants both styles has to pass both, as field 5904 does for
// bank 13.
DialogItem Multi(UINT id, short x, short y, short cx, short cy, DWORD extra = ES_UPPERCASE) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, cy};
}
DialogItem Push(UINT id, const char* text, short x, short y, short cx, bool hidden = false) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, 12, 0, hidden};
}
DialogItem Check(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, cx, 10};
}
// Pass group = true for the first button of each set. Windows lets an auto radio button clear the
// others from one WS_GROUP item up to the next in list order, so a set without its own start would
// join the set before it.
DialogItem Radio(UINT id, const char* text, short x, short y, short cx, bool group = false) {
    const DWORD style = WS_TABSTOP | BS_AUTORADIOBUTTON | (group ? WS_GROUP : 0);
    return {id, "Button", text, style, x, y, cx, 10};
}
// The height of 100 is that of the opened list, not of the closed field, which takes its height
// from the font. Here extra is added to the fixed styles; the callers use it for WS_DISABLED.
DialogItem Combo(UINT id, short x, short y, short cx, DWORD extra = 0) {
    const DWORD style = WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL | extra;
    return {id, "ComboBox", "", style, x, y, cx, 100};
}
// Only a drawn frame: it has no WS_GROUP and does not separate sets of radio buttons. That is left
// to the group argument of Radio.
DialogItem Group(const char* text, short x, short y, short cx, short cy, UINT id = kNoId) {
    return {id, "Button", text, BS_GROUPBOX, x, y, cx, cy};
}

// What both editions show above the parties: number, dates, amount,
// currency, conversion, urgency, extra charges and the charges of 71A.
void AddHeader(std::vector<DialogItem>& items, Edition edition, UINT layout) {
    // Rows run from y 5 to the bottom of the 71A box at 74 + 34 = 108. Button 7100 opens the radio
    // set that 7101 and 7102 belong to. The transfer currency 20303 starts disabled, while the
    // conversion currency 3201 does not.
    items.insert(items.end(), {
        Label(layout == IDD_CIN_FORM_13 ? "ПЛАТЕЖНОЕ ПОРУЧЕНИЕ №" : "Номер документа:", 5, 7, 80),
        Edit(22000, 90, 5, 60),
        Label("Дата документа:", 160, 7, 60),
        Edit(22001, 225, 5, 50, 0),
        Check(20301, "Срочный", 290, 6, 50),
        Label("Дата валютирования:", 345, 7, 83),
        Edit(3200, 430, 5, 50, 0),
        Group("Платеж", 5, 20, 235, 30),
        Label("Валюта:", 10, 33, 30),
        Combo(20303, 42, 31, 80, WS_DISABLED),
        Label("Сумма:", 128, 33, 25),
        Edit(20300, 155, 31, 80, 0),
        // Beside the group's title, not over it.
        Check(4567, "с конверсией по курсу", 295, 22, 100),
        Edit(20312, 400, 21, 50, 0),
        Group("Конверсия", 245, 20, 240, 30),
        Label("Валюта:", 250, 37, 30),
        Combo(3201, 282, 35, 80),
        Label("Сумма:", 367, 37, 25),
        Edit(20311, 395, 35, 85, 0),
        // Each long caption on a line of its own: side by side they would be cut.
        Check(1028, "Готовность к доплате за перевод после окончания расчетного окна", 5, 53, 480),
        Check(1029, "Доплата за гарантированное получение бенефициаром полной суммы перевода", 5, 63, 480),
        Group("71A: Расходы по переводу", 5, 74, 480, 34),
        Radio(7100, "BEN - относятся на получателя", 10, 85, 150, true),
        Radio(7101, "OUR - относятся на отправителя", 170, 85, 160),
        Radio(7102, "SHA - затраты БАНКА относятся на отправителя, затраты ИНОБАНКА - на получателя", 10, 96, 470),
    });
    // Among the Cindravel layouts only the general one and bank 7's show the two extra charges;
    // for banks 1 and 13 they are hidden. They stay in the template, so the item list and the
    // positions are the same in every layout.
    if (edition == Edition::Cindravel && layout != IDD_CIN_FORM && layout != IDD_CIN_FORM_7)
        for (DialogItem& i : items)
            if (i.id == 1028 || i.id == 1029) i.hidden = true;
}

// The payer block: account, name, UNP, the entrepreneur's address and
// document.
void AddPayer(std::vector<DialogItem>& items, Edition edition, UINT layout) {
    const bool cin = edition == Edition::Cindravel;
    // The caption of the account depends on the layout: bank 13 has its own, the other Cindravel
    // layouts share one, and Dunstaval has a third. The account, UNP and name are read-only; the
    // address 1132 can be typed.
    items.insert(items.end(), {
        Label("50K: Плательщик", 5, 92, 80, cin ? 1050 : 1026),
        Label(cin && layout != IDD_CIN_FORM_13 ? "Счет по дебету:" : cin ? "Счет №" : "Счет:", 5, 104, 60),
        Edit(21100, 70, 102, 150, ES_READONLY),
        Label("УНП плательщика:", 228, 104, 70),
        Edit(20200, 300, 102, 60, ES_READONLY),
        Multi(5006, 5, 116, 355, 20, ES_READONLY),
        Multi(5007, 5, 138, 355, 12, ES_READONLY),
        Label("Адрес плательщика:", 5, 140, 70, 1145),
        Edit(1132, 80, 138, 280),
    });
    // Field 5007 lies on the same row, y 138, as the address caption 1145 and edit 1132, so it
    // starts hidden in every layout. It is set here because Multi has no hidden argument.
    for (DialogItem& i : items)
        if (i.id == 5007) i.hidden = true;
    if (!cin) {
        items.insert(items.end(), {Label("ИНН:", 370, 104, 20), Edit(5003, 395, 102, 60, ES_NUMBER),
                                   Label("КПП:", 370, 118, 20), Edit(5005, 395, 116, 60, ES_NUMBER)});
    }
    // Bank 13 has no button for the entrepreneur's document, because its layout shows the document
    // row itself.
    if (!(cin && layout == IDD_CIN_FORM_13)) items.push_back(Push(1178, "Паспортные данные ИП", 370, 138, 110));
    // Bank 1 gets the button but not the document row: controls 1134 to 1142 do not exist in its
    // layout, not even hidden.
    if (cin && layout == IDD_CIN_FORM_1) return;
    // The document row is visible for bank 13 only. The general layout, bank 7's and Dunstaval's
    // hold it hidden. Its combo box and edits start disabled in either case.
    const bool hidden = !(cin && layout == IDD_CIN_FORM_13);
    items.insert(items.end(), {
        {1146, "Static", "Документ:", 0, 5, 154, 40, 8, 0, hidden},
        {1134, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL | WS_DISABLED, 50, 152, 90, 100, 0, hidden},
        {1136, "Edit", "", WS_TABSTOP | WS_BORDER | ES_UPPERCASE | WS_DISABLED, 145, 152, 60, 12, 0, hidden},
        {1138, "Edit", "", WS_TABSTOP | WS_BORDER | WS_DISABLED, 210, 152, 50, 12, 0, hidden},
        {1140, "Edit", "", WS_TABSTOP | WS_BORDER | ES_UPPERCASE | WS_DISABLED, 265, 152, 120, 12, 0, hidden},
        {1142, "Edit", "", WS_TABSTOP | WS_BORDER | ES_UPPERCASE | WS_DISABLED, 390, 152, 90, 12, 0, hidden},
    });
}

// The layouts of all Cindravel banks share this block; the layout changes only field 5904, which
// for bank 13 also gets ES_WANTRETURN, the style under which a multiline edit takes Enter as a
// line break.
void AddCindravelParties(std::vector<DialogItem>& items, UINT layout) {
    // Buttons 5601, 5701 and 5901 each open a radio set, so the options of fields 56, 57 and 59
    // are chosen independently. Keep each pair together and in this order when adding items.
    items.insert(items.end(), {
        Group("56: Корреспондент банка-бенефициара (организация-посредник)", 5, 168, 480, 44),
        Label("Счет:", 10, 180, 25, 1001),
        Edit(5600, 40, 178, 140),
        Radio(5601, "A: BIC - код банка", 190, 179, 80, true),
        Radio(5602, "D: Наименование, адрес", 275, 179, 100),
        Edit(5603, 380, 178, 80),
        Push(1133, "S", 465, 178, 15),
        Multi(5604, 10, 193, 400, 16),
        Push(1007, "+", 415, 195, 15),
        Push(1008, "Выбрать...", 435, 195, 45),
        Group("57: Банк бенефициара", 5, 214, 480, 58),
        Label("Счет банка-корреспондента:", 10, 226, 106),
        Edit(5700, 118, 224, 127),
        Label("ЦБУ", 248, 226, 15),
        Edit(1030, 265, 224, 40, ES_NUMBER),
        Label("Код банка для получателей в РБ:", 307, 226, 121),
        Combo(21708, 430, 224, 50),
        Radio(5701, "A: BIC-код", 10, 240, 60, true),
        Radio(5703, "D: Наименование, адрес", 75, 240, 100),
        Edit(5704, 180, 239, 80),
        Push(1032, "S", 265, 239, 15),
        Push(1005, "+", 285, 239, 15),
        Push(1006, "Выбрать...", 305, 239, 45),
        Multi(5706, 10, 253, 470, 16),
        Group("59: Бенефициар", 5, 274, 480, 96),
        Label("Счет:", 10, 286, 25),
        Edit(5900, 40, 284, 150),
        Radio(5901, "A: BIC - код банка", 195, 285, 80, true),
        // The option of field 59 that has no letter.
        Radio(5902, "Наименование, адрес", 280, 285, 130),
        Edit(5903, 415, 284, 65),
        Multi(5904, 10, 298, 235, 40, layout == IDD_CIN_FORM_13 ? ES_UPPERCASE | ES_WANTRETURN : ES_UPPERCASE),
        Push(1003, "+", 10, 341, 15),
        Push(1004, "Выбрать...", 30, 341, 45),
        Label("текст сообщения SWIFT 4x35:", 250, 299, 120),
        Multi(1039, 250, 309, 230, 29, ES_READONLY),
        {1025, "Static", "", 0, 80, 343, 230, 8},
        Label("Страна регистрации:", 10, 356, 78),
        Combo(1031, 90, 354, 45),
        Label("УНП получателя (для получателей в РБ):", 138, 356, 148),
        Edit(1009, 288, 354, 80),
    });
}

// Several ids differ in kind from Cindravel's: 5701 is the BIC edit here but a radio button there,
// 1007 a radio button instead of "+", and 1009 the account instead of the UNP. Code shared by both
// editions must check the edition before using them. The "RU" before 5701 is a separate caption,
// since that edit takes digits only.
void AddDunstavalParties(std::vector<DialogItem>& items) {
    items.insert(items.end(), {
        Group("БАНК-ПОЛУЧАТЕЛЬ:", 5, 168, 480, 24),
        Radio(1002, "Банк бенефициара (резидент Российской Федерации)", 10, 178, 218, true),
        Radio(1007, "Банк бенефициара (НЕРЕЗИДЕНТ Российской Федерации)", 232, 178, 235),
        Group("Бенефициар", 5, 194, 480, 30, 1010),
        Label("Наименование:", 10, 206, 55, 1011),
        Edit(1008, 70, 204, 220),
        Label("Счет:", 300, 206, 20, 1013),
        Edit(1009, 325, 204, 150, 0),
        Group("57D: Банк бенефициара", 5, 226, 480, 46, 1014),
        Label("Корсчет в ЦБ РФ:", 10, 238, 63, 1015),
        Edit(5700, 75, 236, 130),
        Label("БИК:", 215, 238, 22, 1016),
        Label("RU", 238, 238, 10),
        Edit(5701, 250, 236, 60, ES_NUMBER),
        Push(1023, "S", 315, 236, 15),
        Push(1005, "+", 335, 236, 15),
        Push(1006, "Выбрать...", 355, 236, 45),
        Label("Наименование и адрес:", 10, 254, 88, 1017),
        Multi(5706, 100, 252, 380, 16),
        Group("59: Бенефициар", 5, 274, 480, 96, 1018),
        Label("Счет:", 10, 286, 25, 1019),
        Edit(5900, 40, 284, 150),
        Label("ИНН:", 195, 286, 20),
        Edit(5903, 220, 284, 70, ES_NUMBER),
        Label("КПП:", 300, 286, 20),
        Edit(5905, 325, 284, 60, ES_NUMBER),
        Label("Наименование:", 10, 300, 55, 1020),
        Multi(5904, 70, 298, 175, 20),
        Label("Адрес и страна регистрации:", 10, 322, 108, 1021),
        Multi(5906, 10, 332, 235, 16),
        Push(1003, "+", 10, 352, 15),
        Push(1004, "Выбрать...", 30, 352, 45),
        Push(1040, "Выбрать/создать назначение (для платежей за товары)", 250, 352, 230),
        Label("текст сообщения SWIFT 3x35:", 250, 299, 120),
        Multi(1039, 250, 309, 230, 29, ES_READONLY),
        {1025, "Static", "", 0, 80, 354, 230, 8},
    });
}

// The purpose, the further texts, the codes and the buttons.
void AddPurpose(std::vector<DialogItem>& items, Edition edition, UINT layout) {
    const bool cin = edition == Edition::Cindravel;
    // Bank 13 chooses the purpose's language in 1053 and has a second text, 1035, for the
    // continuation in field 72. Field 7000 has the same id in every layout, though its place and
    // height differ.
    if (cin && layout == IDD_CIN_FORM_13) {
        items.insert(items.end(), {
            Label("70: Назначение платежа на", 5, 374, 95, 1036),
            Combo(1053, 105, 372, 80),
            Multi(7000, 5, 386, 480, 24),
            Label("72: Назначение платежа на русском (продолжение):", 5, 412, 200, 1037),
            Multi(1035, 5, 422, 480, 24),
        });
    } else {
        items.insert(items.end(), {
            Group("70: Назначение платежа", 5, 372, 480, 40),
            Multi(7000, 10, 382, 470, 26),
        });
        // Only banks 1 and 7 have the English purpose 1034 and the template button 1040. In the
        // general layout the space between y 412 and 450 stays empty.
        if (cin && (layout == IDD_CIN_FORM_1 || layout == IDD_CIN_FORM_7))
            items.insert(items.end(), {Label("Назначение платежа (на английском):", 5, 414, 140),
                                       Multi(1034, 5, 424, 480, 22, ES_UPPERCASE),
                                       Push(1040, "Выбрать/Создать назначение", 150, 412, 110)});
    }
    if (!cin) {
        // Field 7700 is read-only and shows the combined text, whose parts are entered in the 77B
        // box at y 500. There the period combo boxes 7709 to 7711 share one row with the date edit
        // 7712 and the customs code 1030 and overlap them, so the two sets cannot be shown side by
        // side.
        items.insert(items.end(), {Label("Код VO:", 5, 414, 30), Edit(7001, 40, 412, 50, ES_NUMBER),
                                   Label("26T: Код типа операции (только для платежей в бюджет РФ):", 95, 414, 226),
                                   Combo(2600, 323, 412, 162),
                                   Label("Обязательная отчетность (объединенное поле):", 5, 428, 176),
                                   Multi(7700, 183, 426, 302, 20, ES_READONLY)});
        // The parts of field 77B, below the purpose.
        items.insert(items.end(), {
            Group("77B: Обязательная отчетность", 5, 500, 480, 66),
            Label("Тип налогового платежа (N10):", 10, 512, 114),
            Combo(7701, 126, 510, 118),
            Label("Код бюджетной классифик. (N4):", 248, 512, 121),
            Edit(7703, 371, 510, 109, ES_NUMBER),
            Label("Код ОКАТО (N5):", 10, 526, 105),
            Edit(7705, 120, 524, 60, ES_NUMBER),
            Label("Основание налогового платежа (N6):", 185, 526, 137),
            Combo(7707, 324, 524, 156),
            Label("Налоговый период (N7):", 10, 540, 105),
            Combo(7709, 120, 538, 90),
            Combo(7710, 215, 538, 80),
            Combo(7711, 300, 538, 60),
            Edit(7712, 120, 538, 60, 0),
            Label("Код таможенного органа (N7)", 190, 540, 100, 1031),
            Edit(1030, 295, 538, 50, ES_NUMBER),
            Label("Номер налогового документа (N8):", 10, 554, 128),
            Edit(7715, 140, 552, 80),
            Label("Дата налогового документа (N9):", 224, 554, 122),
            Edit(7717, 348, 552, 60, 0),
        });
    }
    // The execution date is 1013 for Cindravel but 1022 for Dunstaval, where 1013 is already the
    // caption of the beneficiary's account. Button 1125 starts hidden in both editions.
    items.insert(items.end(), {
        Label(cin ? "201: Дополнительная информация (Информация для банка как для агента валютного контроля):"
                  : "201: Дополнительная информация:",
              5, 450, 380),
        Multi(20100, 5, 460, 480, 20),
        Label("Дата исполнения:", 5, 486, 65, cin ? 1055 : 1027),
        Edit(cin ? 1013 : 1022, 75, 484, 50, 0),
        Push(1012, "Дополнительно", 350, 484, 60),
        Push(1125, "Дополнительная информация", 415, 484, 70, true),
    });
    if (cin)
        items.insert(items.end(), {Label("Код платежа:", 130, 486, 53), Edit(1010, 185, 484, 40, ES_NUMBER),
                                   Push(1011, "...", 230, 484, 15)});
}

// The header's two rows of extra charges and of 71A take this much more
// height than the parties' blocks below were laid out for.
constexpr short kHeaderGrowth = 20;
// In the blocks' own coordinates, before the shift: items placed after the header in the list move
// down only if their y is at least this. The payer's first row, at 92, is the highest that has to
// move.
constexpr short kBelowHeader = 88;

DialogTemplate FormTemplate(Edition edition, UINT layout) {
    DialogTemplate t{layout, "", DS_CONTROL | WS_CHILD, "MS Sans Serif", 8, 0, 0, 490,
                     static_cast<short>(edition == Edition::Cindravel ? 500 : 570)};
    AddHeader(t.items, edition, layout);
    // Taken right after the header so that the shift can skip its items by index. Height alone
    // would not do: 7102 belongs to the header but stands at y 96, past kBelowHeader.
    const size_t headerItems = t.items.size();
    AddPayer(t.items, edition, layout);
    if (edition == Edition::Cindravel)
        AddCindravelParties(t.items, layout);
    else
        AddDunstavalParties(t.items);
    AddPurpose(t.items, edition, layout);
    // Buttons 1042 and 1047 need WS_GROUP. Without it they would join the set of 5901 and 5902
    // before them, and choosing the urgency would clear the option of field 59. Being appended,
    // these controls also come last in the Tab order.
    if (edition == Edition::Cindravel && layout == IDD_CIN_FORM_13) {
        // Bank 13's own: urgency as two buttons, field 57 by a bank code of
        // Belarus or by a BIC, the recipient's UNP as sent, and the sending
        // bank.
        t.items.insert(t.items.end(), {
            Radio(1042, "Срочный", 280, 6, 36, true),
            Radio(1043, "Несрочный", 316, 6, 34),
            Radio(1047, "Код банка для получателей в РБ", 307, 225, 121, true),
            Radio(1048, "A: BIC-код банка", 10, 240, 65),
            Label("УНП получателя", 370, 346, 60),
            Edit(1049, 370, 354, 110, ES_READONLY),
            Label("Банк отправителя:", 5, 502, 70),
            Edit(5008, 80, 500, 300, ES_READONLY),
            Label("Код банка", 385, 502, 40),
            Edit(1045, 430, 500, 50, ES_READONLY),
        });
        // Radio button 1047 takes the place of this caption, which has no id and is therefore
        // found by its text. The colon matters: the button's own text lacks it and so does not
        // match. If the caption is reworded in AddCindravelParties, change it here too.
        for (DialogItem& i : t.items)
            if (i.text && std::string(i.text) == "Код банка для получателей в РБ:") i.hidden = true;
        // The sending bank's row ends at 500 + 12 = 512, below the height of 500 that the other
        // Cindravel layouts start from.
        t.cy = 516;
    }
    // The payer's caption goes from y 92 to 112, just clear of the 71A box that ends at 108. Bank
    // 13's 1042 and 1043 also come after the header in the list, but at y 6 they fail the test and
    // stay in the top row. Items added after this loop would not be shifted.
    for (size_t i = headerItems; i < t.items.size(); ++i)
        if (t.items[i].y >= kBelowHeader) t.items[i].y += kHeaderGrowth;
    // Has to follow bank 13's own height: 516 becomes 536, while the other Cindravel forms grow
    // from 500 to 520 and Dunstaval's from 570 to 590.
    t.cy += kHeaderGrowth;
    return t;
}

// The frame is 380 units high and the forms at least 520, so a form is seen only in part and has
// to be scrolled, which CFormView provides. OK and Cancel belong to the frame and stay in view.
DialogTemplate FrameTemplate(Edition edition) {
    const bool cin = edition == Edition::Cindravel;
    DialogTemplate t{cin ? IDD_CIN_FRAME : IDD_DUN_FRAME,
                     cin ? "Клиентский перевод Cindravel" : "Клиентский перевод Cindravel в Россию",
                     DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                     "MS Sans Serif", 8, 0, 0, 500, 380};
    t.items = {{IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 380, 362, 50, 14},
               {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 440, 362, 50, 14}};
    if (cin) t.items.push_back({IDC_KEY_HINT, "Static", "Ctrl+R - снятие выделения опций", 0, 5, 365, 150, 8});
    return t;
}

} // namespace

// The bank counts for Cindravel only. A bank without a case gets the general layout, so an unknown
// number still yields a form.
UINT FormLayoutOf(Edition edition, int bank) {
    if (edition == Edition::Dunstaval) return IDD_DUN_FORM;
    switch (bank) {
    case 1:
        return IDD_CIN_FORM_1;
    case 13:
        return IDD_CIN_FORM_13;
    case 7:
        return IDD_CIN_FORM_7;
    default:
        return IDD_CIN_FORM;
    }
}

orn::res::Table MakeResources(Edition edition) {
    orn::res::Table t;
    t.dialogs.push_back(FrameTemplate(edition));
    // Has to list every layout that FormLayoutOf can return for the edition. A new case there also
    // needs its template here, or the form would ask for a dialog that the table does not hold.
    if (edition == Edition::Cindravel)
        for (UINT layout : {IDD_CIN_FORM, IDD_CIN_FORM_1, IDD_CIN_FORM_13, IDD_CIN_FORM_7})
            t.dialogs.push_back(FormTemplate(edition, layout));
    else
        t.dialogs.push_back(FormTemplate(edition, IDD_DUN_FORM));
    t.dialogs.push_back(AddInfoTemplate());
    t.dialogs.push_back(DopParamsTemplate(edition));
    t.dialogs.push_back(DopParamsOperTemplate(edition));
    t.dialogs.push_back(AddPassportTemplate(edition));
    t.menus.push_back(PassportsMenu(edition));
    t.strings = {{23, "Часть текста поля не будет отправлено через SWIFT!"}};
    t.icons.push_back({IDI_TRANSFER, 16, 16, {}});
    return t;
}

} // namespace swift
