/*
 * Builds the five dialog pages of the questionnaire as in-memory templates, with control positions
 * and IDs written out in code, and appends them to a resource table. A page function creates a
 * PageLayout, places controls at explicit x positions on the current row, moves down with Line and
 * ends by calling Page with its IDD constant. Small helpers cover fragments that recur: a yes/no
 * pair, a question with its memo, the two money grids and an experience entry. The order of calls
 * matters, because it sets both the vertical position and the sequence of controls, on which radio
 * grouping depends. Control IDs are shared between pages, so an ID identifies a field only
 * together with its page.
 */
#include <algorithm>

#include "plugins/questionnaires/Ebrinthal/parts.h"
#include "plugins/questionnaires/common/pagelayout.h"

#include "pageids.h"
#include "personids.h"

namespace ebrinthal {

namespace {

using orn::res::DialogTemplate;
using quest::PageLayout;

// Two buttons of a question, "Да" first.
void YesNoPair(PageLayout& l, WORD yes, WORD no, short x) {
    // The trailing true goes to the first radio of a set throughout these pages and marks where
    // the set starts, so "Нет" must follow directly without it. With x = 375 the buttons take
    // 375-405 and 410-445. Neither call moves down a row, so the caller can put more on the same
    // line and must call Line itself.
    l.Radio(yes, "Да", x, 30, true), l.Radio(no, "Нет", static_cast<short>(x + 35), 35);
}

// A question with its answer and the text that explains a "Да".
void Question(PageLayout& l, const char* question, WORD yes, WORD no, WORD detail) {
    // The text ends at 370 and the pair starts at 375, so both fit on one row. Line(18) clears the
    // 16-unit text, which may wrap to two lines, before the memo is placed.
    l.Text(question, 10, 360, 16), YesNoPair(l, yes, no, 375), l.Line(18);
    // No Line follows the memo, here or after the other memos and grids on these pages; the next
    // control is placed straight after it.
    l.Memo(detail, 10, 460, 24);
}

// The balance and income lines with their units (the income's follow the
// balance's and are locked).
void InfoLineGroups(PageLayout& l, const char* assetsTitle, const char* incomeTitle, WORD help) {
    // One row per group, so both groups go through the same layout code. The IDs are fixed here,
    // which means the helper can be used once per page; OrgActivity and Marker both use it and
    // therefore share these IDs.
    const struct {
        const char* title;
        WORD millions, thousands, grid;
        bool locked;
    } lines[] = {{assetsTitle, 1493, 1495, 1191, false}, {incomeTitle, 1494, 1115, 1198, true}};
    for (const auto& b : lines) {
        l.Group(b.title);
        // The disabled style reaches the label and both radios but not the grid, so the grid of
        // the income group isn't disabled by this flag.
        const DWORD locked = b.locked ? WS_DISABLED : 0;
        // Add takes a complete rectangle instead of using the current row, so y is read after
        // Group has been opened and before Line moves on. The extra 1 shifts the 10-unit-high
        // radios down slightly against the label.
        const short y = static_cast<short>(l.y() + 1);
        l.Text("Единицы денежных полей:", 10, 100, 8, PageLayout::kNoId, locked);
        // WS_GROUP starts a new set here, and Windows extends it over the following controls until
        // the next one with that style. This keeps the choice of the first group independent of
        // the second, although both are created in the same dialog.
        l.Add({b.millions, "Button", "млн. /",
               static_cast<DWORD>(WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON | locked), 115, y, 40, 10});
        // Without WS_GROUP this radio joins the one before it, and BS_AUTORADIOBUTTON makes
        // selecting one clear the other. A control with WS_GROUP inserted between them would break
        // that.
        l.Add({b.thousands, "Button", "тыс. руб.", static_cast<DWORD>(BS_AUTORADIOBUTTON | locked), 160, y,
               50, 10});
        // A help ID of 0 means no button, as OrgActivity passes. Otherwise the button appears
        // once, beside the balance units, at 215 just past the radio that ends at 210.
        if (help && !b.locked) l.HelpButton(help, 215);
        l.Line();
        l.Grid(b.grid, 120);
        l.EndGroup();
    }
}

// "лет" and "мес." of an experience.
void Experience(PageLayout& l, const char* label, WORD years, WORD months, short x, short labelWidth) {
    // Positions are derived from the end of the label. With x = 10 and labelWidth = 110, at is
    // 122: the years edit takes 122-142, "лет" 145-160, the month list 162-197 and "мес." 200-220.
    // The entry is thus 100 + labelWidth wide from x, and it doesn't call Line, so two can share a
    // row as in MainFaces.
    l.Text(label, x, labelWidth);
    const short at = static_cast<short>(x + labelWidth + 2);
    l.Edit(years, at, 20), l.Text("лет", static_cast<short>(at + 23), 15),
        l.List(months, static_cast<short>(at + 40), 35), l.Text("мес.", static_cast<short>(at + 78), 20);
}

// Lays out the company page from top to bottom. Every Group is closed by its own EndGroup before
// the page is finished, and a row is complete only once Line is called, so controls added before
// that call stay side by side.
DialogTemplate Organization() {
    PageLayout l;
    l.Title(1033, "Общие сведения о предприятии");
    l.Group("Полное наименование предприятия (полностью, точно из Устава):");
    // The list 1486 and the edit 1442 occupy the same rectangle, 135 to 375, so only one of them
    // can usefully be visible at a time. If one is moved or resized, the other has to follow. The
    // check box 1575 sits beside them.
    l.Text("Организационно-правовая форма", 10, 120), l.List(1486, 135, 240), l.Edit(1442, 135, 240),
        l.Check(1575, "иная", 385, 40), l.Line();
    // The example text is given its own ID, 1431, so that code can address the label at run time;
    // 1518 below does the same for the name example.
    l.Text("(пример, Совместное белорусско-австрийское общество с ограниченной ответственностью):", 10, 460,
           8, 1431),
        l.Line(12);
    l.Text("Наименование", 10, 120), l.Edit(1032, 135, 335), l.Line();
    l.Text("(пример (можно без кавычек): ЗИМА-ЛЕТО):", 10, 460, 8, 1518), l.Line(12);
    l.EndGroup();
    l.Text("Резидентство:", 10, 60), l.Radio(1272, "резидент", 75, 60, true),
        l.Radio(1113, "нерезидент", 140, 60), l.Line(16);
    l.Group("Юридические данные");
    // The address edit is read-only, so the user can't type into it and the text has to be set by
    // code; the button beside it is the control offered for filling it in. The actual address row
    // below follows the same pattern with 1552 and 1553.
    l.Text("Адрес:", 10, 50), l.Edit(1550, 60, 345, ES_READONLY), l.Button(1551, "Заполнить...", 410, 55),
        l.Line(16);
    l.Text("Телефон №1:", 10, 50), l.Edit(1037, 60, 90), l.Text("Телефон №2:", 160, 50),
        l.Edit(1038, 210, 90), l.Text("Телефон №3:", 310, 50), l.Edit(1039, 360, 90), l.Line();
    l.Text("Факс:", 10, 50), l.Edit(1040, 60, 90), l.Text("E-mail:", 160, 50), l.Edit(1041, 210, 240),
        l.Line();
    l.Text("Адрес сайта:", 10, 50), l.Edit(1029, 60, 390), l.Line();
    l.EndGroup();
    l.Group("Фактические данные");
    l.Check(1042, "Совпадают с юридическими", 10, 200), l.Line();
    l.Text("Адрес:", 10, 50), l.Edit(1552, 60, 345, ES_READONLY), l.Button(1553, "Заполнить...", 410, 55),
        l.Line(16);
    l.Text("Телефон №1:", 10, 50), l.Edit(1044, 60, 90), l.Text("Телефон №2:", 160, 50),
        l.Edit(1045, 210, 90), l.Text("Телефон №3:", 310, 50), l.Edit(1046, 360, 90), l.Line();
    l.Text("Факс:", 10, 50), l.Edit(1047, 60, 90), l.Text("E-mail:", 160, 50), l.Edit(1043, 210, 240),
        l.Line();
    l.EndGroup();
    l.Group("Номер и дата регистрации");
    l.Text("Регистрирующий орган:", 10, 90), l.List(1450, 105, 345), l.HelpButton(1510, 455), l.Line();
    l.Text("УНП:", 10, 90), l.Edit(1034, 105, 80), l.Text("Регистрационный номер:", 200, 90),
        l.Edit(1049, 295, 100), l.Line();
    l.Text("Дата регистрации:", 10, 90), l.Edit(1050, 105, 60),
        l.Text("Дата начала хоз. деятельности:", 200, 114), l.Edit(1051, 315, 60), l.Line();
    l.EndGroup();
    l.Text("Уставный фонд, руб.:", 10, 140), l.Edit(1052, 155, 90, ES_RIGHT), l.List(1466, 255, 215),
        l.Line();
    l.Text("Сформированный уставный фонд, руб.:", 10, 140), l.Edit(1053, 155, 90, ES_RIGHT),
        l.List(1467, 255, 215), l.Line(18);
    l.Group("Распределение уставного фонда");
    l.Grid(1054, 80);
    l.EndGroup();
    l.Group("Участвует ли предприятие в деятельности других предприятий");
    // "Нет" comes first here, the reverse of YesNoPair, and 1430 is the negative answer. Replacing
    // this row with the helper would swap the order on screen.
    l.Radio(1430, "Нет", 10, 40, true), l.Radio(1114, "Да", 60, 40), l.Line();
    l.Grid(1055, 60);
    l.EndGroup();
    l.Group("Банковские реквизиты");
    l.Grid(1060, 80);
    l.EndGroup();
    l.Group("Имеются ли филиалы");
    // The pair at x = 10 ends at 80, which leaves room for the address label at 85 on the same
    // row.
    YesNoPair(l, 1064, 1065, 10), l.Text("Адрес:", 85, 30), l.Edit(1066, 120, 350), l.Line();
    l.EndGroup();
    l.Group("Являетесь ли инсайдером по отношению к банку");
    YesNoPair(l, 1273, 1162, 10), l.HelpButton(1507, 85), l.Line();
    l.Memo(1067, 10, 460, 24);
    l.EndGroup();
    l.Group("Является ли предприятие клиентом группы VHGB Group");
    // The help button is placed before the check boxes but shares their row, since Line is called
    // only after both of them. It is at 455, clear of the second box, which ends at 440.
    l.HelpButton(1508, 455);
    l.Check(1068, "клиент \"Марвобанк ОАО\"", 10, 220), l.Check(1069, "клиент УП \"Марволизинг\"", 240, 200),
        l.Line();
    l.Check(1070, "клиент СООО \"Вестерхолм-Лизинг\"", 10, 220),
        l.Check(1071, "клиент других членов группы VHGB", 240, 200), l.Line();
    l.Memo(1072, 10, 460, 24);
    l.EndGroup();
    l.Group("Входит ли предприятие в группу взаимосвязанных компаний");
    YesNoPair(l, 1073, 1074, 10), l.HelpButton(1509, 85), l.Line();
    l.Text("Если да, то укажите членов группы, виды их деятельности, обслуживающий банк", 10, 460),
        l.Line(12);
    l.Memo(1075, 10, 460, 24);
    l.EndGroup();
    return l.Page(IDD_ORGANIZATION);
}

// Lays out the same block twice, first for the head and then for the accountant, taking control
// IDs from kHead and kAccountant. Fields belonging to one person only are added by testing i, and
// the documents group follows once after the loop.
DialogTemplate MainFaces() {
    PageLayout l;
    l.Title(1076, "Ключевые лица предприятия");
    // blocks, helps and hidden are indexed by the same i, so their entries must stay in the same
    // order: 0 for the head, 1 for the accountant.
    const quest::KeyPersonIds* blocks[] = {&kHead, &kAccountant};
    // Each help array is read at indexes 0 to 4. Entry 0 may be 0, meaning no button beside
    // citizenship; the other four are used without a test and need real IDs.
    const WORD* helps[] = {kHeadHelp, kAccountantHelp};
    const WORD hidden[2][2] = {{1087, 1088}, {1159, 1160}};
    for (int i = 0; i < 2; ++i) {
        const quest::KeyPersonIds& b = *blocks[i];
        const WORD* help = helps[i];
        l.Group(b.caption);
        // This yes/no question is asked only in the accountant's block, so its IDs are written
        // here and not taken from KeyPersonIds.
        if (i == 1) YesNoPair(l, 1505, 1075, 10), l.Line();
        l.Text("Фамилия:", 10, 40), l.Edit(b.second, 55, 100), l.Text("Имя:", 165, 25),
            l.Edit(b.first, 195, 100), l.Text("Отчество:", 305, 40), l.Edit(b.patronymic, 350, 110), l.Line();
        l.Text("Дата рождения:", 10, 60), l.Edit(b.birthday, 75, 60), l.Text("Гражданство:", 150, 50),
            l.List(b.country, 205, 160);
        if (help[0]) l.HelpButton(help[0], 370);
        l.Line();
        l.Text("Место рождения:", 10, 60), l.List(b.place, 75, 160),
            l.Text("(регион, населенный пункт)", 245, 95), l.Edit(b.placeText, 345, 115), l.Line(16);
        l.Group("Паспортные данные");
        l.Text("Тип документа:", 10, 60), l.List(b.docType, 75, 120), l.Text("Номер:", 205, 30),
            l.Edit(b.series, 240, 80), l.HelpButton(help[1], 323), l.Text("Дата выдачи:", 340, 50),
            l.Edit(b.given, 395, 60), l.Line();
        l.Text("Личный номер/ Идентификационный №:", 10, 140), l.Edit(b.personal, 155, 100),
            l.HelpButton(help[2], 258), l.Line();
        l.Text("Кем выдан:", 10, 45), l.Edit(b.issued, 60, 380), l.HelpButton(help[3], 445), l.Line();
        l.EndGroup();
        l.Group("Адрес по месту регистрации(прописки)");
        // The button has no field of its own in KeyPersonIds: its ID is registration + 1. The
        // residence button below is residence + 1 in the same way. The number after each of these
        // two edits must therefore stay free for the button, and code handling the click has to
        // use the same rule. The sum is an int, hence the cast to WORD.
        l.Edit(b.registration, 10, 395, ES_READONLY),
            l.Button(static_cast<WORD>(b.registration + 1), "Заполнить...", 410, 55), l.Line(16);
        l.EndGroup();
        l.Group("Адрес по месту жительства");
        l.Check(b.same, "Совпадает с адресом по месту регистрации (прописки)", 10, 250), l.Line();
        l.Edit(b.residence, 10, 395, ES_READONLY),
            l.Button(static_cast<WORD>(b.residence + 1), "Заполнить...", 410, 55), l.Line(16);
        l.EndGroup();
        l.Group("Контактные данные (№ тел. с кодом)");
        l.Text("Домашний:", 10, 40), l.Edit(b.tels[0], 55, 75), l.Text("Мобильный:", 140, 42),
            l.Edit(b.tels[1], 185, 75), l.Text("Рабочий:", 270, 35), l.Edit(b.tels[2], 310, 75), l.Line();
        l.Text("Иные:", 10, 40), l.Edit(b.tels[3], 55, 75), l.Text("E-mail:", 140, 42),
            l.Edit(b.email, 185, 200), l.Line();
        l.EndGroup();
        l.Group("Образование");
        l.Radio(b.education[0], "Среднее", 10, 50, true),
            l.Radio(b.education[1], "Среднее специальное", 65, 90),
            l.Radio(b.education[2], "Высшее", 160, 45), l.Text("Год окончания:", 215, 55),
            l.Edit(b.year, 275, 40), l.Line();
        l.EndGroup();
        l.Text("Участие в других предприятиях", 10, 120), YesNoPair(l, b.organiz[0], b.organiz[1], 135),
            l.Line();
        l.Grid(b.table, 60);
        // Position and date of appointment exist only for the head, with fixed IDs, so they must
        // not be created in the second pass, where they would duplicate 1089 and 1120.
        if (i == 0) {
            l.Text("Текущая должность:", 10, 80), l.Edit(1089, 95, 200),
                l.Text("Дата назначения на должность:", 305, 105), l.Edit(1120, 412, 55), l.Line();
        }
        l.Group("Опыт работы");
        // Both entries share one row. The first ends at 165 and the second runs from 180 to 370,
        // leaving room for the help button at 390.
        Experience(l, "Общий стаж:", b.exp[0], b.exp[1], 10, 55);
        Experience(l, "Опыт в данной отрасли:", b.exp[2], b.exp[3], 180, 90);
        l.HelpButton(help[4], 390);
        // Two disabled, empty edits per person, 1087 and 1088 for the head and 1159 and 1160 for
        // the accountant. They go through Add with the current y, so they must be added before
        // Line. The user can't type into them, so their content can only come from code.
        l.Add({hidden[i][0], "Edit", "", WS_DISABLED, 410, l.y(), 20, 12, 0, true});
        l.Add({hidden[i][1], "Edit", "", WS_DISABLED, 435, l.y(), 20, 12, 0, true});
        l.Line();
        l.Text("Стаж работы в данной организации:", 10, 130),
            l.Radio(b.expOrg[0], "до 1 года", 145, 55, true), l.Radio(b.expOrg[1], "1-3 года", 205, 50),
            l.Radio(b.expOrg[2], "свыше 3х лет", 260, 65), l.Line();
        l.EndGroup();
        // Closes the person's outer group, opened with b.caption. The smaller groups are nested in
        // it and must be closed first, innermost before outermost.
        l.EndGroup();
    }
    l.Group("Копии документов");
    // The adjacent literals are joined into one string, so the space at the end of each piece is
    // needed to keep words apart. The text is 24 units high, and Line(26) leaves a gap of 2 below
    // it.
    l.Text(
        "Решение об образовании исполнительных органов кредитополучателя (копия протокол/решение/приказ или "
        "выписка из протокола/решения/приказа) уполномоченного уставом органа управления кредитополучателя, "
        "его учредителя, об избрании",
        10, 460, 24),
        l.Line(26);
    l.Text("(назначении, продлении полномочий) руководителя:", 10, 200), l.Edit(1157, 215, 255), l.Line();
    l.Text("Копия приказа о вступлении в должность руководителя:", 10, 200), l.Edit(1158, 215, 255), l.Line();
    l.Text(
        "Трудовой договор (контракт) с руководителем кредитополучателя (исключение в предоставлении такого "
        "документа имеет учредитель унитарного предприятия, принявший решение о вступлении в должность "
        "руководителя):",
        10, 460, 24),
        l.Line(26);
    l.Edit(1164, 10, 460), l.Line();
    l.EndGroup();
    return l.Page(IDD_MAINFACES);
}

// Places two contact persons side by side. PageLayout works downwards, so each column is built in
// a layout of its own starting at the same height, and its finished items are then copied into the
// page.
DialogTemplate ContactFaces() {
    PageLayout l;
    l.Title(1116, "Контактные лица");
    // Read after Title, so both columns start below the heading.
    const short top = l.y();
    short bottom = top;
    for (int i = 0; i < 2; ++i) {
        const quest::ContactIds& p = kContacts[i];
        // Column contents run from x + 5 to at most x + 230: 10-235 on the left and 247-472 on the
        // right. The divider at 239 lies in the gap, so widening a control on the left soon runs
        // into it.
        const short x = i == 0 ? 5 : 242;
        PageLayout c(top);
        c.Text(p.caption, static_cast<short>(x + 5), 200), c.Line(12);
        c.Radio(p.kinds[0], "Директор", static_cast<short>(x + 5), 50, true),
            c.Radio(p.kinds[1], "Главный бухгалтер", static_cast<short>(x + 60), 80),
            c.Radio(p.kinds[2], "Иное лицо", static_cast<short>(x + 145), 60), c.Line();
        const struct {
            const char* label;
            WORD id;
        } fields[] = {
            {"Фамилия:", p.sur}, {"Имя:", p.name}, {"Отчество:", p.sec}, {"Должность:", p.position}};
        // The loop has no braces, and its body is the single statement joined by commas. Turning
        // the commas into semicolons would leave only Text in the loop and take Edit and Line out
        // of it. The two loops further down depend on this as well.
        for (const auto& f : fields)
            c.Text(f.label, static_cast<short>(x + 5), 45), c.Edit(f.id, static_cast<short>(x + 55), 170),
                c.Line();
        c.Text("Контактные данные", static_cast<short>(x + 5), 100), c.Line(11);
        const struct {
            const char* label;
            WORD id;
        } tels[] = {{"Тел. 1:", p.tel1},      {"Тел.: 2:", p.tel2}, {"Моб. тел. 1:", p.mob1},
                    {"Моб. тел. 2:", p.mob2}, {"Факс:", p.fax},     {"E-Mail:", p.email}};
        for (const auto& t : tels)
            c.Text(t.label, static_cast<short>(x + 5), 45), c.Edit(t.id, static_cast<short>(x + 55), 170),
                c.Line();
        c.Text("Круг решаемых вопросов", static_cast<short>(x + 5), 100), c.Line(11);
        const char* quests[] = {"согласование условий предоставления поручительства",
                                "подготовка документов для предоставления поручительства",
                                "текущая работа по сопровождению договора поручительства"};
        for (int q = 0; q < 3; ++q)
            c.Check(p.quests[q], quests[q], static_cast<short>(x + 5), 225), c.Line();
        // Page is called here only to obtain the column's items. The ID 0 is never used for a
        // dialog, because the template is discarded once the items have been copied. Their
        // coordinates already refer to the whole page, so they need no shifting.
        DialogTemplate column = c.Page(0);
        for (orn::res::DialogItem& item : column.items)
            l.Add(item);
        // Keeps the lower end of the two columns, so the divider and the space reserved below
        // still fit if one column gets more rows than the other.
        bottom = std::max(bottom, c.y());
    }
    l.Add({PageLayout::kNoId, "Static", "", SS_ETCHEDVERT, 239, top, 1, static_cast<short>(bottom - top)});
    // The columns were laid out by other PageLayout objects, so the page's own position is moved
    // past them here by their full height.
    l.Line(static_cast<short>(bottom - top));
    return l.Page(IDD_CONTACTFACES);
}

// Lays out the business activity page, mostly tables. PlainTable is used where a table is always
// asked for and SwitchedTable where a pair of choice IDs accompanies it.
DialogTemplate OrgActivity() {
    PageLayout l;
    l.Title(1134, "Информация о деятельности предприятия");
    l.Group("Среднесписочное количество сотрудников");
    l.Text("За предыдущий год:", 10, 80), l.Edit(1135, 95, 50), l.Text("За текущий год:", 160, 70),
        l.Edit(1136, 235, 50), l.Line();
    l.EndGroup();
    l.PlainTable("Основные виды деятельности", 1137, 80);
    l.PlainTable("Структура товарооборота/Виды производимой продукции (работ, услуг)", 1143, 80);
    l.PlainTable("Структура продаж", 1152, 80);
    l.Text("Доля валютной выручки в общем объеме выручки за отчетный период по предоставленному балансу,%:",
           10, 400, 16),
        l.Edit(1153, 415, 50, ES_RIGHT), l.Line(18);
    // The heading is written by hand, and the table gets nullptr as its title, because the second
    // part needs its own ID, 1561. There is no Line in between, so the table call continues from
    // the row of the heading. The next table repeats this with 1562.
    l.Text("Недвижимое имущество предприятия", 10, 200), l.Text("(в т.ч. арендованное):", 215, 100, 8, 1561);
    l.SwitchedTable(nullptr, 1363, 1364, 1365);
    l.Text("Наличие имущества предприятия", 10, 200), l.Text("(в т.ч. арендованное):", 215, 100, 8, 1562);
    l.SwitchedTable(nullptr, 1176, 1074, 1177);
    l.PlainTable("Поставщики (свыше 10% с указанием доли),  но не менее 3 крупнейших в общем объеме затрат",
                 1182);
    l.Text("Удельный вес импортного сырья / товаров", 10, 200), l.Edit(1186, 215, 50, ES_RIGHT), l.Line();
    // Written out instead of using YesNoPair because the captions are lower case; the positions,
    // 375 and 410, match those the helper gives for x = 375.
    l.Text("Испытывает ли предприятие трудности с приобретением основного сырья / товаров:", 10, 360),
        l.Radio(1187, "да", 375, 30, true), l.Radio(1038, "нет", 410, 35), l.Line();
    l.Memo(1188, 10, 460, 24);
    l.PlainTable("Покупатели (свыше 10% с указанием доли),  но не менее 3 крупнейших в общем объеме выручки",
                 1189);
    InfoLineGroups(
        l,
        "Сведения об имуществе (для организаций, применяющих упрощенную систему налогообложения без "
        "ведения бухгалтерского учета и отчетности в установленном порядке)",
        "Сведения о доходах (для организаций, применяющих упрощенную систему налогообложения без "
        "ведения бухгалтерского учета и отчетности в установленном порядке)",
        0);
    l.Text("Доля валютной выручки в общем объеме выручки за отчетный период по предоставленному балансу,%:",
           10, 400, 16),
        l.Edit(1175, 415, 50, ES_RIGHT), l.Line(18);
    l.Group("Сумма начисленной амортизации по основным фондам и нематериальным активам");
    // The month count 1200 is disabled, so the user can read but not change it and its value has
    // to be set by code. The two amounts on either side are editable.
    l.Text("Предыдущий год, тыс. руб.:", 10, 100), l.Edit(1199, 115, 70, ES_RIGHT),
        l.Text("За кол-во мес.", 200, 55), l.Edit(1200, 260, 25, WS_DISABLED),
        l.Text("тек. года, тыс. руб.:", 295, 75), l.Edit(1201, 375, 70, ES_RIGHT), l.Line();
    l.EndGroup();
    l.SwitchedTable("Сведения о поступлениях на счета в других банках за последние 6 месяцев", 1178, 1075,
                    1051, 70, 1510);
    l.SwitchedTable("Наличие поручительств за другое лицо", 1179, 1076, 1203);
    l.SwitchedTable("Предоставление залога за другое лицо", 1180, 1077, 1209);
    l.SwitchedTable(
        "Сведения о привлеченных заемных средствах: кредитах , гарантиях, факторинге в других банках; "
        "займах, лизинге",
        1181, 1078, 1216, 80);
    l.SwitchedTable("Информация о просроченной задолженности за последние 180 дней", 1183, 1079, 1248);
    l.Text("Другие сведения о кредитополучателе (если выбрано Да, то требуется пояснить)", 10, 460),
        l.Line(12);
    Question(l, "Имеются ли решения суда, которые Ваше предприятие не исполнило?", 1249, 1113, 1512);
    Question(l, "Предъявлены ли к Вашему предприятию иски в порядке гражданского производства?", 1250, 1039,
             1513);
    Question(l,
             "Предпринимаете ли Вы действия по получению кредитов в других банках (кредитных учреждениях)?",
             1251, 1252, 1514);
    // A last memo that belongs to no question, so it has no yes/no pair and is taller than the
    // others, 36 instead of 24.
    l.Memo(1253, 10, 460, 36);
    return l.Page(IDD_ORGACTIVITY);
}

// Lays out the page for an individual who trades in their own name, combining personal details
// with business tables. Fields it has in common with Organization and OrgActivity, such as 1034,
// 1049, 1060 and 1137, keep the same IDs, so a change to one of them should be checked on those
// pages too. Unlike the other four pages, it starts without a Title.
DialogTemplate Marker() {
    PageLayout l;
    l.Edit(1442, 10, 200, WS_DISABLED), l.Text("Пол:", 230, 20), l.Radio(1301, "М", 255, 25, true),
        l.Radio(1065, "Ж", 285, 25), l.Line(16);
    l.Group("Наименование (Полностью)");
    l.Text("Фамилия:", 10, 40), l.Edit(1300, 55, 100), l.Text("Имя:", 165, 25), l.Edit(1462, 195, 100),
        l.Text("Отчество:", 305, 40), l.Edit(1286, 350, 110), l.Line();
    l.EndGroup();
    l.Text("Резидентство:", 10, 60), l.Radio(1304, "резидент", 75, 60, true),
        l.Radio(1113, "нерезидент", 140, 60), l.Text("Дата рождения:", 250, 60), l.Edit(1302, 315, 60),
        l.Line();
    l.Text("Место рождения:", 10, 60), l.List(1303, 75, 145), l.HelpButton(1528, 223),
        l.Text("(регион, населенный пункт)", 245, 95), l.Edit(1527, 345, 115), l.Line(16);
    l.Group("Паспортные данные");
    l.Text("Тип документа:", 10, 60), l.List(1454, 75, 120), l.Text("Номер:", 205, 30), l.Edit(1305, 240, 80),
        l.HelpButton(1519, 323), l.Text("Дата выдачи:", 340, 50), l.Edit(1308, 395, 60), l.Line();
    l.Text("Личный номер/ Идентификационный №:", 10, 140), l.Edit(1307, 155, 100), l.HelpButton(1520, 258),
        l.Line();
    l.Text("Кем выдан:", 10, 45), l.Edit(1309, 60, 380), l.HelpButton(1521, 445), l.Line();
    l.EndGroup();
    l.Group("Адрес по месту регистрации(прописки)");
    l.Edit(1463, 10, 395, ES_READONLY), l.Button(1464, "Заполнить...", 410, 55), l.Line(16);
    l.EndGroup();
    l.Group("Адрес по месту жительства");
    l.Check(1318, "Совпадает с адресом по месту регистрации (прописки)", 10, 250), l.Line();
    l.Edit(1465, 10, 395, ES_READONLY), l.Button(1466, "Заполнить...", 410, 55), l.Line(16);
    l.EndGroup();
    l.Group("Контактные данные (№ тел. с кодом)");
    l.Text("Домашний:", 10, 40), l.Edit(1329, 55, 75), l.Text("Мобильный:", 140, 42), l.Edit(1330, 185, 75),
        l.Text("Рабочий:", 270, 35), l.Edit(1331, 310, 75), l.Line();
    l.Text("Иные:", 10, 40), l.Edit(1332, 55, 75), l.Text("E-mail:", 140, 42), l.Edit(1333, 185, 200),
        l.Line();
    l.EndGroup();
    l.Group("Семейное положение");
    // The IDs of these five radios aren't consecutive, so the set can't be handled as a numeric
    // range, as CheckRadioButton would need; each ID has to be named. The education radios below
    // are in the same position.
    l.Radio(1334, "женат/замужем", 10, 75, true), l.Radio(1163, "холост/незамужем", 90, 85),
        l.Radio(1075, "в разводе", 180, 55), l.Radio(1067, "повторный брак", 240, 75),
        l.Radio(1252, "вдовец/вдова", 320, 70), l.Line();
    l.Text("Число лиц на иждевении:", 10, 100), l.Edit(1335, 115, 30), l.Line();
    l.EndGroup();
    l.Group("Образование");
    l.Radio(1338, "Среднее", 10, 50, true), l.Radio(1068, "Среднее специальное", 65, 90),
        l.Radio(1040, "Высшее", 160, 45), l.Line();
    l.EndGroup();
    l.Group("Отношение к воиской службе");
    // One set of seven choices spread over two rows. Only the first radio gets true; passing it
    // again for 1344 on the second row would split the set and allow two answers.
    l.Radio(1340, "Военнообязанный", 10, 80, true), l.Radio(1341, "Невоеннообязанный", 95, 85),
        l.Radio(1342, "Освобожден", 185, 60), l.Radio(1343, "Отслужил/запас", 250, 75), l.Line();
    l.Radio(1344, "Отсрочка более 1 года", 10, 100), l.Radio(1345, "Военнослужащий", 115, 80),
        l.Radio(1346, "Не отслужил", 200, 65), l.Line();
    l.EndGroup();
    l.SwitchedTable("Наличие автомобилей в собственности клиента и его супруги", 1361, 1362, 1360);
    l.Text("Наличие недвижимости в собственности клиента и его супруги", 10, 230),
        l.Text("(в т.ч. арендованное):", 245, 100, 8, 1561);
    l.SwitchedTable(nullptr, 1363, 1364, 1365);
    l.Group("Наличие банковских карт");
    // These are check boxes, so several cards can be ticked together. The layout itself doesn't
    // make "нет" exclude the others.
    l.Check(1368, "нет", 10, 40),
        l.Check(1369, "Visa Electron, Visa Internet, Maestro Марвобанк ОАО", 55, 210),
        l.Check(1370, "Visa Electron, Visa Internet, Maestro иного банка", 270, 200), l.Line();
    l.Check(1371, "Visa Classic, Gold, Mastercard Марвобанк ОАО", 10, 200),
        l.Check(1372, "Visa Classic, Gold, Matercard, иная эмбоссированная карта иного банка", 215, 255),
        l.Line();
    l.Check(1373, "Банковская карта иной платежной системы", 10, 200), l.Line();
    l.EndGroup();
    l.SwitchedTable("Наличие поручительств за кого-либо, в .т.ч. как физического лица", 1386, 1387, 1374, 80);
    l.Group("Номер и дата регистрации (кем, когда произведена регистрация)");
    l.Text("Регистрирующий орган:", 10, 90), l.List(1455, 105, 345), l.HelpButton(1529, 455), l.Line();
    l.Text("УНП:", 10, 90), l.Edit(1034, 105, 80), l.Text("Дата регистрации:", 195, 65),
        l.Edit(1050, 262, 60), l.Text("Регистрационный номер:", 330, 85), l.Edit(1049, 415, 55), l.Line();
    l.EndGroup();
    l.Group("Банковские реквизиты");
    l.Grid(1060, 80);
    l.EndGroup();
    l.Group("Опыт работы");
    // The label width of 110 is the same for all three entries, so their edits and lists line up
    // in columns, and each gets a row of its own.
    Experience(l, "Общий стаж:", 1532, 1533, 10, 110), l.Line();
    Experience(l, "В качестве ИП:", 1534, 1535, 10, 110), l.Line();
    Experience(l, "Данным видом деятельности:", 1536, 1537, 10, 110), l.Line();
    l.EndGroup();
    l.PlainTable("Основные виды деятельности", 1137, 80);
    l.Group("Среднесписочное количество сотрудников");
    l.Text("За предыдущий год:", 10, 80), l.Edit(1135, 95, 50), l.Text("За текущий год:", 160, 70),
        l.Edit(1136, 235, 50), l.Line();
    l.EndGroup();
    l.SwitchedTable("Месторасположение пунктов продаж, производства, офиса, склада", 1367, 1375, 1366);
    l.PlainTable("Основные поставщики (с долей свыше 5% в общем объеме затрат), но не менее 3-х крупнейших",
                 1182);
    l.PlainTable("Основные покупатели (с долей свыше 5% в общем объеме выручки), но не менее 3-х крупнейших",
                 1189);
    l.SwitchedTable(
        "Сведения о привлеченных заемных средствах: кредитах , гарантиях, факторинге в других банках; "
        "займах, лизинге",
        1388, 1389, 1216, 80);
    l.SwitchedTable("Информация о просроченной задолженности за последние 180 дней", 1183, 1391, 1248);
    // Passes a real help ID, so here the balance group gets the button that OrgActivity leaves
    // out.
    InfoLineGroups(l, "Сведения об имуществе", "Сведения о доходах", 1511);
    l.Text("Другие сведения о кредитополучателе (если выбрано Да, то требуется пояснить)", 10, 460),
        l.Line(12);
    Question(l, "Имеются ли решения суда, которые Вы не исполнили?", 1415, 1416, 1523);
    Question(l, "Находитесь ли Вы под судом или следствием?", 1417, 1418, 1524);
    Question(l, "Предъявлены ли к Вам иски в порядке гражданского судопроизводства?", 1419, 1420, 1525);
    return l.Page(IDD_MARKER);
}

} // namespace

// Appends the five pages after whatever table.dialogs already holds, without looking for existing
// entries. Calling it twice on one table would therefore add each page twice.
void AddPageResources(orn::res::Table& table) {
    // The functions share one signature, so the braced list becomes a list of function pointers
    // that are called in this order. A new page needs a function returning a DialogTemplate and an
    // entry here; without the entry it is never built.
    for (DialogTemplate (*make)() : {Organization, MainFaces, ContactFaces, OrgActivity, Marker})
        table.dialogs.push_back(make());
}

} // namespace ebrinthal
