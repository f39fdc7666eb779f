// The module's own resources: its strings, the host dialog, the three form
// layouts, the additional parameters and one further deal passport.
#include "form_ids.h"
#include "platform/win/resources/resources.h"
#include "plugins/payments/common/dialogparts.h"
#include "pluginlib/hosttemplate.h"
#include "pluginlib/moduleresources.h"

namespace lindoval {

namespace {

using orn::res::DialogItem;
using orn::res::DialogTemplate;

// Shared by the static texts that need no handling in code. 0xFFFF is -1 cut to a WORD, the usual
// id of a Win32 static. Many items of one template carry it, so a control that code has to find,
// hide or relabel needs an id of its own, as IDC_UNIT_LABEL or IDC_BANK_CODE_LABEL have.
constexpr WORD kNoId = 0xFFFF;

using paydlg::Edit;
using paydlg::Label;

// The extra styles are OR-ed onto a fixed base, so a caller can add ES_UPPERCASE but cannot take
// the scroll bar or the border away.
DialogItem Multi(UINT id, short x, short y, short cx, short cy, DWORD extra = 0) {
    const DWORD style = WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | extra;
    return {id, "Edit", "", style, x, y, cx, cy};
}
// The height is fixed at 12 units. The 0 before the hidden flag fills the member in between,
// because the braces initialise DialogItem by position. A member added to that struct before the
// flag would shift these values.
DialogItem Push(UINT id, const char* text, short x, short y, short cx, bool hidden = false) {
    return {id, "Button", text, WS_TABSTOP | BS_PUSHBUTTON, x, y, cx, 12, 0, hidden};
}
// BS_AUTOCHECKBOX makes the box flip its own state on a click, so a handler has to react to the
// change but not draw the tick.
DialogItem Check(UINT id, const char* text, short x, short y, short cx) {
    return {id, "Button", text, WS_TABSTOP | BS_AUTOCHECKBOX, x, y, cx, 10};
}
DialogItem Combo(UINT id, short x, short y, short cx, bool hidden = false) {
    return paydlg::DropList(id, x, y, cx, hidden);
}

// The host is 470 by 420 units and the form layouts are 460 by 395. The two rectangles passed here
// begin at y 402, so a form placed at the top of the host ends 7 units above them. Making the form
// taller means moving these two as well.
DialogTemplate HostTemplate() {
    return orn::formhost::HostTemplate(IDD_HOST, 470, 420, {350, 402, 50, 14}, {410, 402, 50, 14});
}

// One template per layout: 3711 for most banks, 21137 for edition 1 (the
// English purpose and the own account), 21139 for edition 13 (the purpose in
// three parts and the branch).
DialogTemplate FormTemplate(UINT id) {
    // The layouts share one run of code and differ only where these flags are tested. An id that
    // matches none of the three would still produce a template: it would take the "not 21137" and
    // "not 21139" branches and get the hidden bank combo instead of the check box.
    const bool l3711 = id == IDD_FORM, l21137 = id == IDD_FORM_EDITION1, l21139 = id == IDD_FORM_EDITION13;
    // WS_CHILD makes the form a pane inside the host rather than a window of its own, and
    // DS_CONTROL lets the Tab key pass from the host's controls into the form's and back.
    DialogTemplate t{id, "", DS_CONTROL | WS_CHILD, "MS Sans Serif", 8, 0, 0, 460, 395};
    // The order of the push_back calls is the order of the controls in the dialog, which in Win32
    // is also the Tab order. A new control therefore belongs next to its neighbours on the screen,
    // not at the end.
    auto& i = t.items;
    i.push_back(Label(kNoId, "Платежное поручение №", 5, 7, 85));
    i.push_back(Edit(IDC_NUMBER, 92, 5, 55));
    i.push_back(Label(kNoId, "от", 152, 7, 12));
    i.push_back(Edit(IDC_DATE, 166, 5, 55));
    i.push_back(Check(IDC_URGENT, "Срочно", 230, 6, 50));
    // The 14 units of difference are the address row, which edition 13 lacks. The same 14 units
    // separate the two values of y0 below, so the two choices must change together.
    const short payerHeight = l21139 ? 52 : 66;
    i.push_back({IDC_PAYER_GROUP, "Button", "Плательщик", BS_GROUPBOX, 5, 20, 450, payerHeight});
    i.push_back(Edit(IDC_PAYER_NAME, 10, 31, 300, ES_READONLY));
    i.push_back(Label(kNoId, "УНП:", 315, 33, 20));
    i.push_back(Edit(IDC_PAYER_UNN, 340, 31, 60, ES_READONLY));
    // This row stands at y 45, where edition 13 puts the account row instead. The passport button
    // is created hidden and stays so until code shows it.
    if (!l21139) {
        i.push_back(Push(IDC_IP_PASSPORT, "Паспортные данные ИП", 10, 45, 90, true));
        i.push_back(Label(IDC_PAYER_ADDRESS_LABEL, "Адрес плательщика:", 105, 47, 70));
        i.push_back(Edit(IDC_PAYER_ADDRESS, 180, 45, 270, ES_UPPERCASE));
    }
    // From here each row is placed from the one above through y0 to y6, so a change of height
    // moves whatever follows. With y0 = 59 the amounts stand at 79, the rate at 95, the
    // beneficiary at 137 and the priority at 255; edition 13 starts at 45 and has each of these 14
    // units higher.
    const short y0 = l21139 ? 45 : 59;
    i.push_back(Label(kNoId, "Счет:", 10, y0 + 2, 25));
    i.push_back(Combo(IDC_PAYER_ACCOUNT, 40, y0, 200));
    i.push_back(Label(kNoId, "Банк:", 245, y0 + 2, 20));
    i.push_back(Edit(IDC_SENDER_BANK, 270, y0, 120, ES_READONLY));
    i.push_back(Edit(IDC_SENDER_CODE, 395, y0, 55, ES_READONLY));
    const short y1 = y0 + 20;
    i.push_back(Label(kNoId, "Сумма:", 5, y1 + 2, 40));
    i.push_back(Edit(IDC_AMOUNT, 50, y1, 80));
    i.push_back(Combo(IDC_CURRENCY, 135, y1, 90));
    i.push_back(Label(kNoId, "Сумма конверсии:", 230, y1 + 2, 65));
    i.push_back(Edit(IDC_CONV_AMOUNT, 300, y1, 70));
    i.push_back(Combo(IDC_CONV_CURRENCY, 375, y1, 80));
    const short y2 = y1 + 16;
    i.push_back(Label(kNoId, "Курс:", 5, y2 + 2, 40));
    i.push_back(Edit(IDC_RATE, 50, y2, 60));
    // Hidden at first, with an id of its own so that code can show it and change the number of
    // units in its text.
    i.push_back(Label(IDC_UNIT_LABEL, "за 1 ед.", 112, y2 + 2, 28, true));
    i.push_back(Check(IDC_NB_RATE, "По курсу НБРБ", 145, y2 + 1, 65));
    i.push_back(Check(IDC_STOCK_RATE, "По курсу биржи", 215, y2 + 1, 70));
    i.push_back(Label(IDC_RATE_DATE_LABEL, "на дату:", 290, y2 + 2, 30));
    i.push_back(Edit(IDC_RATE_DATE, 325, y2, 55));
    // The sum y2 + 15 is an int, and list initialisation forbids narrowing it to the short member,
    // hence the cast. The helper functions take their coordinates as ordinary arguments, where the
    // conversion is implicit.
    i.push_back({IDC_CONV_TEXT, "Edit", "", WS_BORDER | ES_MULTILINE | ES_READONLY, 5, static_cast<short>(y2 + 15),
                 450, 22});
    // The read-only conversion text begins at y2 + 15 and is 22 units high, so it ends at y2 + 37
    // and leaves a gap of 5 before the beneficiary group.
    const short y3 = y2 + 42;
    i.push_back({kNoId, "Button", "Бенефициар", BS_GROUPBOX, 5, y3, 450, 112});
    i.push_back(Label(kNoId, "Банк:", 10, y3 + 12, 25));
    i.push_back(Edit(IDC_BANK_NAME, 40, y3 + 10, 200));
    i.push_back(Label(IDC_BANK_CODE_LABEL, "Код банка:", 245, y3 + 12, 40));
    i.push_back(Edit(IDC_BANK_CODE, 290, y3 + 10, 70, ES_UPPERCASE));
    i.push_back(Push(IDC_CHOOSE_BANK, "...", 363, y3 + 10, 16));
    // The check box of layout 3711 and the hidden combo of the other two occupy the same place at
    // x 382. Just one of them exists in a given layout, so code that handles several layouts must
    // expect the other id to be absent.
    if (l3711) i.push_back(Check(IDC_BANK_IN_RB, "банк-получатель в РБ", 382, y3 + 11, 70));
    if (!l3711) i.push_back(Combo(IDC_BANK_COMBO, 382, y3 + 10, 70, true));
    i.push_back(Label(kNoId, "Наименование:", 10, y3 + 28, 55));
    i.push_back(Edit(IDC_BENEF_NAME, 70, y3 + 26, 270));
    i.push_back(Push(IDC_CHOOSE_BENEF, "...", 343, y3 + 26, 16));
    i.push_back(Push(IDC_ADD_BENEF, "Добавить...", 362, y3 + 26, 50));
    i.push_back(Label(kNoId, "Счет:", 10, y3 + 44, 25));
    i.push_back(Edit(IDC_BENEF_ACCOUNT, 40, y3 + 42, 150, ES_UPPERCASE));
    // Placed on the very rectangle of the beneficiary account field and hidden at first. The two
    // controls take turns, so showing one goes with hiding the other; otherwise they would lie on
    // top of each other.
    if (l21137) i.push_back(Combo(IDC_OWN_ACCOUNTS, 40, y3 + 42, 150, true));
    i.push_back(Label(IDC_BENEF_UNN_LABEL, "УНП", 195, y3 + 44, 20));
    i.push_back(Edit(IDC_BENEF_UNN, 220, y3 + 42, 70, ES_UPPERCASE));
    // The INN label and field start hidden as a pair, so both have to be shown or hidden together.
    i.push_back(Label(IDC_BENEF_INN_LABEL, "ИНН", 295, y3 + 44, 20, true));
    i.push_back(Edit(IDC_BENEF_INN, 320, y3 + 42, 70, 0, true));
    // The next two blocks share the row at y3 + 58 but belong to different layouts, and layout
    // 21137 leaves the row empty. The correspondent bank rows below have fixed offsets, so they do
    // not move up to fill it.
    if (l3711) {
        i.push_back(Label(kNoId, "УНП третьего лица:", 10, y3 + 60, 70));
        i.push_back(Edit(IDC_THIRD_UNN, 85, y3 + 58, 70));
    }
    if (l21139) {
        i.push_back(Label(kNoId, "ЦБУ:", 160, y3 + 60, 20));
        i.push_back(Edit(IDC_CBU, 185, y3 + 58, 40));
    }
    i.push_back(Label(kNoId, "Банк-корреспондент:", 10, y3 + 76, 75));
    i.push_back(Edit(IDC_CORR_CODE, 90, y3 + 74, 70, ES_UPPERCASE));
    i.push_back(Edit(IDC_CORR_NAME, 165, y3 + 74, 285));
    i.push_back(Label(kNoId, "Счет в банке-корреспонденте:", 10, y3 + 92, 105));
    i.push_back(Edit(IDC_CORR_ACCOUNT, 120, y3 + 90, 150, ES_UPPERCASE));
    // The group is 112 units high, so this leaves 6 units under its frame.
    const short y4 = y3 + 118;
    i.push_back(Label(kNoId, "Очередность:", 5, y4 + 2, 50));
    i.push_back(Edit(IDC_PRIORITY, 60, y4, 25));
    i.push_back(Push(IDC_CHOOSE_PRIORITY, "...", 88, y4, 16));
    i.push_back(Label(kNoId, "Код платежа в бюджет:", 110, y4 + 2, 80));
    i.push_back(Edit(IDC_BUDGET_CODE, 195, y4, 45, ES_NUMBER));
    i.push_back(Push(IDC_CHOOSE_BUDGET, "...", 243, y4, 16));
    // The label, the field and the button of this code start hidden and form one unit. The space
    // at the right end of the row stays blank until code shows them.
    i.push_back(Label(IDC_VO_LABEL, "Код VO:", 265, y4 + 2, 30, true));
    i.push_back(Edit(IDC_VO, 300, y4, 45, ES_NUMBER, true));
    i.push_back(Push(IDC_CHOOSE_VO, "...", 348, y4, 16, true));
    const short y5 = y4 + 16;
    i.push_back(Label(IDC_PURPOSE_LABEL, "Назначение платежа:", 5, y5, 150));
    i.push_back(Multi(IDC_PURPOSE, 5, y5 + 10, 450, 30, ES_UPPERCASE));
    // Unlike the anchors above, y6 is not constant: it is a cursor that each optional block moves
    // on by 34 units, made of 10 for the label line, 20 for the edit and 4 of gap. A block that
    // did not advance it would be covered by the next one.
    short y6 = y5 + 44;
    if (l21139) {
        i.push_back(
            Label(IDC_PURPOSE_CONT_LABEL, "Назначение платежа на русском (продолжение):", 5, y6, 180));
        i.push_back(Multi(IDC_PURPOSE_CONT, 5, y6 + 10, 450, 20, ES_UPPERCASE));
        y6 += 34;
    }
    // Both branches move the cursor by the same 34 units, so layouts 3711 and 21137 end with their
    // last rows at the same height: y6 goes from 315 to 349. Edition 13 has already moved it once
    // for the continuation and so moves it twice.
    if (!l21137) {
        i.push_back(Label(kNoId, l21139 ? "Дополнительная информация" : "Доп. информация для получателя", 5,
                          y6, 150));
        i.push_back(Multi(IDC_ADD_INFO, 5, y6 + 10, 450, 20, ES_UPPERCASE));
        y6 += 34;
    } else {
        i.push_back(Label(kNoId, "Назначение платежа (на английском языке):", 5, y6, 160));
        // Left without ES_UPPERCASE, unlike the other purpose fields, so the English text keeps
        // the case in which it is typed.
        i.push_back(Multi(IDC_PURPOSE_LAT, 5, y6 + 10, 450, 20));
        i.push_back(Push(IDC_PURPOSE_TEMPLATE, "Выбрать/Создать назначение", 170, y6 - 2, 110));
        i.push_back(Check(IDC_OWN_ACCOUNT, "На свой счет", 290, y6 - 1, 60));
        y6 += 34;
    }
    i.push_back(Label(kNoId, "Код назначения платежа:", 5, y6 + 2, 90));
    i.push_back(Combo(IDC_BIS_CODE, 100, y6, 180));
    i.push_back(Label(kNoId, "Дата исполнения:", 285, y6 + 2, 60));
    i.push_back(Edit(IDC_EXEC_DATE, 350, y6, 55));
    i.push_back(Push(IDC_ADDITIONAL, "Дополнительно", 375, y6 + 16, 80));
    return t;
}

DialogTemplate DopParamsTemplate() {
    DialogTemplate t = paydlg::ModalTemplate(IDD_DOP_PARAMS, "Дополнительные параметры", 400, 330);
    // Of the three radio buttons only the first has WS_GROUP, which opens the group in which
    // choosing one clears the others. A control with that style put between them would split the
    // choice. GXWND is not a standard Windows class, so it must be registered before this dialog
    // is created. The commission currency label and combo start hidden together.
    t.items = {
        Label(kNoId, "Расходы по переводу:", 5, 7, 80),
        Combo(IDC_DP_CHARGES, 90, 5, 300),
        Label(kNoId, "Комиссию списать со счета №:", 5, 23, 110),
        Edit(IDC_DP_COMM_ACCOUNT, 120, 21, 150, ES_UPPERCASE),
        Label(IDC_DP_COMM_CURRENCY_LABEL, "Валюта:", 275, 23, 30, true),
        Combo(IDC_DP_COMM_CURRENCY, 310, 21, 80, true),
        Check(IDC_DP_OPORO, "Готовность к доплате за перевод после окончания расчетного окна", 5, 38, 380),
        Check(IDC_DP_OUROUR, "Доплата за гарантированное получение бенефициаром полной суммы перевода", 5, 50,
              380),
        {IDC_DP_REG_DATE, "Button", "", WS_TABSTOP | BS_AUTORADIOBUTTON | WS_GROUP, 5, 66, 10, 10},
        Label(kNoId, "дата:", 18, 67, 20),
        Edit(IDC_DP_DATE, 40, 65, 55),
        Label(kNoId, "номер:", 100, 67, 25),
        Edit(IDC_DP_NUM1, 128, 65, 60, ES_UPPERCASE),
        Label(kNoId, "/", 190, 67, 5),
        Edit(IDC_DP_NUM2, 198, 65, 60, ES_UPPERCASE),
        {IDC_DP_REG_NEW, "Button", "", WS_TABSTOP | BS_AUTORADIOBUTTON, 5, 82, 10, 10},
        Label(kNoId, "номер (новый формат):", 18, 83, 85),
        Edit(IDC_DP_NUM3, 105, 81, 120, ES_UPPERCASE),
        {IDC_DP_REG_NONE, "Button", "Регистрация сделки не требуется", WS_TABSTOP | BS_AUTORADIOBUTTON, 5, 97,
         200, 10},
        Label(kNoId, "сумма по паспорту сделки", 5, 113, 95),
        Edit(IDC_DP_SUM, 105, 111, 80),
        Label(kNoId, "код операции:", 5, 129, 60),
        Edit(IDC_DP_CO, 70, 127, 40, ES_NUMBER),
        Push(IDC_DP_CHOOSE_CO, "...", 113, 127, 16),
        Label(kNoId, "код валюты оценки договора:", 5, 145, 120),
        Combo(IDC_DP_PCURR, 130, 143, 120),
        Label(kNoId, "код страны регистрации плательщика:", 5, 161, 140),
        Combo(IDC_DP_PDC, 150, 159, 120),
        Label(kNoId, "код страны регистрации поставщика товаров, работ, услуг по договору:", 5, 177, 240),
        Combo(IDC_DP_PTC, 250, 175, 120),
        Label(kNoId, "код страны регистрации бенефициара:", 5, 193, 140),
        Combo(IDC_DP_PCC, 150, 191, 120),
        Label(kNoId, "Код(ы) ТНВЭД (указываются через ','):", 5, 209, 140),
        Edit(IDC_DP_TNVED, 150, 207, 240),
        Check(IDC_DP_SEVERAL, "Платеж содержит более одного паспорта сделки либо деталей платежа", 5, 224,
              380),
        Label(IDC_DP_PSP_LABEL,
              "Дата и номер паспорта сделки (указывается второй и последующий через ';'):", 5, 238, 380),
        Edit(IDC_DP_PSP_LIST, 5, 248, 390, ES_READONLY),
        Label(IDC_DP_DETAILS_LABEL, "Детали платежа (указываются вторые и последующие через ';'):", 5, 264,
              380),
        Edit(IDC_DP_DETAILS, 5, 274, 390),
        Label(IDC_DP_GRID_LABEL, "Список дополнительных паспортов сделок", 5, 290, 160),
        Push(IDC_DP_ADD, "Добавить в список", 170, 288, 80),
        {IDC_DP_GRID, "GXWND", "", WS_BORDER, 255, 288, 140, 20},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 280, 312, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 340, 312, 55, 14},
    };
    return t;
}

DialogTemplate AddDopParamTemplate() {
    DialogTemplate t =
        paydlg::ModalTemplate(IDD_ADD_DOP_PARAM, "Добавление дополнительных параметров", 260, 100);
    // The five edits have the shape of one row of the order's _Table: a date, a number in two
    // halves, a number in the new format and a sum. Both forms of the number can be typed here, as
    // there are no radio buttons to choose between them.
    t.items = {
        Label(kNoId, "Дата:", 5, 7, 60),
        Edit(IDC_ADP_DATE, 70, 5, 60),
        Label(kNoId, "Номер:", 5, 23, 60),
        Edit(IDC_ADP_NUM1, 70, 21, 70, ES_UPPERCASE),
        Label(kNoId, "/", 143, 23, 5),
        Edit(IDC_ADP_NUM2, 150, 21, 70, ES_UPPERCASE),
        Label(kNoId, "номер (новый формат):", 5, 39, 85),
        Edit(IDC_ADP_NUM3, 95, 37, 120, ES_UPPERCASE),
        Label(kNoId, "Сумма по паспорту сделки", 5, 55, 95),
        Edit(IDC_ADP_SUM, 105, 53, 80),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 140, 80, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 200, 80, 55, 14},
    };
    return t;
}

// Built once, by a lambda called on the spot, while the module's globals are initialised. The
// order of that initialisation across source files is not defined, so the template functions must
// not depend on globals set up elsewhere.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    // A layout can be found only if it is listed here. A further form layout needs both an entry
    // in this list and a flag of its own in FormTemplate.
    t.dialogs = {HostTemplate(),
                 FormTemplate(IDD_FORM),
                 FormTemplate(IDD_FORM_EDITION1),
                 FormTemplate(IDD_FORM_EDITION13),
                 DopParamsTemplate(),
                 AddDopParamTemplate()};
    // The single top entry is an untitled popup that holds the three commands, because a context
    // menu is shown from a submenu and not from the menu bar itself. The text after the tab merely
    // displays the key; handling Ins and Del has to be done in code.
    orn::res::MenuTemplate menu{IDR_DOP_PARAMS_MENU};
    menu.items = {
        {0,
         "",
         MF_POPUP,
         {{ID_DP_ADD, "Добавить\tIns"}, {ID_DP_EDIT, "Редактировать"}, {ID_DP_DELETE, "Удалить\tDel"}}}};
    t.menus.push_back(menu);
    // The first text explains what Yes and No mean, so it fits only a box with those two buttons:
    // Yes takes the BIC, No the SWIFT code. The last one repeats the caption of the radio button
    // in the additional parameters dialog, and a change of wording has to be made in both places.
    t.strings = {
        {IDS_BIC_OR_SWIFT,
         "В выбранном значении банка получателя задан \"Код банка (БИК)\" и \"SWIFT код\".\r\nКакое "
         "значение следует установить в поле \"Код банка\"?\r\n\r\nВыберите:\t\r\nYes (да) - для "
         "установки значения \"БИК\"\t\r\nNo (нет) - для установки значения \"SWIFT\""},
        {IDS_IP_ACCOUNT,
         "Создание платежа невозможно, так как в паспорте организации во вкладке ИП "
         "(Задачи/Администратор/Организация/Паспорт/ИП) не установлен признак \"Индивидуальный "
         "предприниматель\".\n"
         "При наличии в открытых счетах счета с балансовой частью 3013 должен быть установлен признак "
         "\"Индивидуальный предприниматель\" и заполнены реквизиты документа, удостоверяющего личность."},
        {IDS_NO_REGISTRATION, "Регистрация сделки не требуется"},
    };
    return t;
}();

// Found only while this module is the current resource module: its small
// string and dialog numbers stay out of other modules' way.
} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, Instance)

CString LoadModuleString(UINT id) {
    // The search names this module explicitly instead of relying on which one is current, so it
    // works from any caller. An unknown id gives a null pointer, which becomes an empty string; a
    // caller cannot tell that from a text that is really empty.
    const char* text = orn::res::FindStringIn(Instance(), id);
    return text ? CString(text) : CString();
}

} // namespace lindoval
