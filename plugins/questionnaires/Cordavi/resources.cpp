/*
 * Builds the module's dialog templates, icon and strings in code and hands them over as one
 * resource table. Each page function fills a PageLayout from top to bottom: controls are put on
 * the current line, Line moves down by a given height, and Page closes the layout under the page's
 * IDD number. HelpButton, SwitchedTable, PlainTable and InfoLineGroups add the recurring parts to
 * whichever page passes its layout. g_resources runs the page functions once and adds the row
 * dialogs shared with other questionnaires. Control numbers have a meaning only within their own
 * dialog, since many are used again elsewhere for something different.
 */
#include "platform/win/resources/resources.h"

#include "plugins/questionnaires/common/addressdlg.h"
#include "plugins/questionnaires/common/assets.h"
#include "plugins/questionnaires/common/bankdetails.h"
#include "plugins/questionnaires/common/borrowedfunds.h"
#include "plugins/questionnaires/common/finactivities.h"
#include "plugins/questionnaires/common/fundwnd.h"
#include "plugins/questionnaires/common/household.h"
#include "plugins/questionnaires/common/infolineswnd.h"
#include "plugins/questionnaires/common/mainactivities.h"
#include "plugins/questionnaires/common/obligations.h"
#include "plugins/questionnaires/common/partners.h"
#include "plugins/questionnaires/common/realty.h"
#include "plugins/questionnaires/common/salestructure.h"
#include "plugins/questionnaires/common/trade.h"
#include "plugins/questionnaires/common/participations.h"
#include "plugins/questionnaires/common/pagelayout.h"
#include "personids.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"
#include "plugins/questionnaires/common/maindialog.h"

namespace cordavi {

namespace {

using orn::res::DialogTemplate;
using quest::PageLayout;

// Declared ahead because Organization and MainFaces call it before its body appears.
void HelpButton(PageLayout& l, WORD id, short x);

// The coordinates are worked out by hand, without a PageLayout. The tab control covers 22 to 292
// vertically (22 + 270), so the foot placed with 296 leaves four units under it. The type list
// ends at 495 (78 + 417), level with the tab's right edge (5 + 490).
DialogTemplate MainDialog() {
    DialogTemplate t = quest::MainDialogTemplate(IDD_CORDAVI_DIALOG, "", 500, 330);
    // This assignment replaces the whole item list, so AddFrameFoot has to come after it; items
    // added earlier would be lost. The 100 given as the combo box's height covers its dropped list
    // too, not just the closed field.
    t.items = {
        {IDC_FORMTYPE_LABEL, "Static", "Тип анкеты-заявки:", 0, 5, 7, 70, 8},
        {IDC_FORMTYPE, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 78, 5, 417, 100},
        {IDC_PAGES, "SysTabControl32", "", WS_TABSTOP, 5, 22, 490, 270},
    };
    quest::AddFrameFoot(t.items, 296, 160, 310);
    return t;
}

// A check box with a text edit beside it (the "other" of a block).
void CheckWithText(PageLayout& l, WORD check, WORD text) {
    // The box is only 12 wide, as the edit beside it takes the place of a caption. The edit ends
    // at 470 (30 + 440), the right edge that the full-width controls share (10 + 460). No Line
    // follows: callers go straight on to the next row after a Memo, whereas after Text, Edit,
    // List, Check or Radio they move down themselves.
    l.Check(check, "", 15, 12);
    l.Memo(text, 30, 440, 24);
}

// Rows are chained with commas, which run strictly left to right, so Line at the end of a chain
// moves down only after the whole row is placed. Put Line earlier in a chain and the controls
// after it land on the next row.
DialogTemplate Statement() {
    PageLayout l;
    l.Title(1005, "", 20);
    l.Text("Запрашиваемая сумма финансирования:", 10, 145), l.Edit(1006, 155, 90, ES_RIGHT);
    l.Text("Валюта:", 255, 30), l.List(1007, 290, 180), l.Line();
    // The term is one number with its unit chosen beside it: 1515 for years, 1516 for months. The
    // number alone says nothing, so whoever reads 1008 must read this pair as well. The final true
    // goes to the first button of a set, here and on the other pages.
    l.Text("Срок финансирования:", 10, 140), l.Edit(1008, 155, 40), l.Radio(1515, "лет/", 205, 35, true),
        l.Radio(1516, "мес.", 245, 35), l.Line(18);
    l.Group("Цель финансирования:");
    l.Check(1009, "Финансирование оборотных активов", 15, 300), l.Line();
    CheckWithText(l, 1010, 1011);
    l.Text("Финансирование внеоборотных активов:", 15, 300), l.Line(12);
    l.Check(1012, "Приобретение оборудования", 15, 200), l.Line();
    l.Check(1013, "Приобретение автотранспорта", 15, 200), l.Line();
    l.Check(1014, "Приобретение недвижимости", 15, 200), l.Line();
    CheckWithText(l, 1015, 1016);
    l.EndGroup();
    l.Group("Предлагаемое обеспечение:");
    const char* security[] = {"Поручительство третьих лиц",
                              "Залог товаров в обороте",
                              "Залог имущества (основных средств)",
                              "Залог недвижимости (ипотека)",
                              "Залог автотранспорта",
                              "Гарантийный депозит денег",
                              "Страхование риска невозврата кредита",
                              "Страхование финансовых рисков",
                              "Залог прав получения имущества"};
    // Nine boxes in two columns: even indexes go to x 15, odd ones to 245. The row closes after
    // each odd index, and after index 8, which stands alone on the left; without that second test
    // the next control would land on its row. The numbers run from 1017 to 1025, directly below
    // 1026 of the box after the loop, so a tenth text here would collide with it. The bound 9 is
    // written by hand and has to follow the array.
    for (int i = 0; i < 9; ++i) {
        l.Check(static_cast<WORD>(1017 + i), security[i], i % 2 ? 245 : 15, 220);
        if (i % 2 || i == 8) l.Line();
    }
    CheckWithText(l, 1026, 1027);
    l.EndGroup();
    // Text takes its number last, after the height, so the 8 has to be written out in order to
    // give the label the number 1028. Edit, List, Check and Radio take theirs first.
    l.Text("Адрес сайта:", 10, 60, 8, 1028), l.Edit(1029, 75, 395), l.Line();
    return l.Page(IDD_STATEMENT);
}

// Numbers on this page recur elsewhere with another role. For example, 1038 is the second
// telephone here, the "нет" button of the supply question in OrgActivity and a kind of dwelling in
// Marker; 1075 is a memo here and a "Нет" button in MainFaces. Code that handles a control by
// number must know which page it is on.
DialogTemplate Organization() {
    PageLayout l;
    l.Title(1033, "");
    l.Group("Полное наименование предприятия (полностью, точно из Устава):");
    // The legal form can be picked from the list 1486 or marked as other with 1575. The edit 1442
    // below, under its example text, starts at the same x 135 as the list. The name itself is a
    // separate field, 1032, with an example of its own.
    l.Text("Организационно-правовая форма", 10, 120), l.List(1486, 135, 240), l.Check(1575, "иная", 385, 40),
        l.Line();
    l.Text("(пример, Совместное белорусско-австрийское общество с ограниченной ответственностью):", 135, 335,
           8, 1431),
        l.Line(11);
    l.Edit(1442, 135, 335), l.Line();
    l.Text("Наименование", 10, 120), l.Text("(пример (можно без кавычек): ЗИМА-ЛЕТО):", 135, 335, 8, 1518),
        l.Line(11);
    l.Edit(1032, 135, 335), l.Line();
    l.EndGroup();
    l.Text("Резидентство:", 10, 60), l.Radio(1272, "резидент", 75, 60, true),
        l.Radio(1113, "нерезидент", 140, 60), l.Line(16);
    l.Group("Юридические данные");
    // The address edit is read-only, so the user cannot type into it and has to go through the
    // button beside it. The same pair of edit and button is used for the addresses on the other
    // pages.
    l.Text("Адрес:", 10, 50), l.Edit(1550, 60, 345, ES_READONLY), l.Button(1551, "Заполнить...", 410, 55),
        l.Line(16);
    l.Text("Телефон №1:", 10, 50), l.Edit(1037, 60, 90), l.Text("Телефон №2:", 160, 50),
        l.Edit(1038, 210, 90), l.Text("Телефон №3:", 310, 50), l.Edit(1039, 360, 90), l.Line();
    l.Text("Факс:", 10, 50), l.Edit(1040, 60, 90), l.Text("E-mail:", 160, 50), l.Edit(1041, 210, 240),
        l.Line();
    l.EndGroup();
    l.Group("Фактические данные");
    l.Check(1042, "Совпадают с юридическими", 10, 200), l.Line();
    l.Text("Адрес:", 10, 50), l.Edit(1552, 60, 345, ES_READONLY), l.Button(1553, "Заполнить...", 410, 55),
        l.Line(16);
    l.Text("Телефон №1:", 10, 50), l.Edit(1044, 60, 90), l.Text("Телефон №2:", 160, 50),
        l.Edit(1045, 210, 90), l.Text("Телефон №3:", 310, 50), l.Edit(1046, 360, 90), l.Line();
    // The actual contacts do not mirror the legal ones by a constant step. Telephones 1037 to 1039
    // and fax 1040 correspond to 1044 to 1046 and 1047, which is plus 7, but the e-mail 1041
    // corresponds to 1043, which is plus 2. Copying one block to the other has to name the pairs
    // one by one.
    l.Text("Факс:", 10, 50), l.Edit(1047, 60, 90), l.Text("E-mail:", 160, 50), l.Edit(1043, 210, 240),
        l.Line();
    l.EndGroup();
    l.Group("Номер и дата регистрации");
    l.Text("Регистрирующий орган:", 10, 90), l.List(1475, 105, 345), HelpButton(l, 1510, 456), l.Line();
    l.Text("УНП:", 10, 90), l.Edit(1034, 105, 80), l.Text("Регистрационный номер:", 200, 90),
        l.Edit(1049, 295, 100), l.Line();
    l.Text("Дата регистрации:", 10, 90), l.Edit(1050, 105, 60),
        l.Text("Дата начала хоз. деятельности:", 200, 114), l.Edit(1051, 315, 60), l.Line();
    l.EndGroup();
    l.Text("Уставный фонд, руб.:", 10, 140), l.Edit(1052, 155, 90, ES_RIGHT), l.List(1587, 255, 215),
        l.Line();
    l.Text("Сформированный уставный фонд, руб.:", 10, 140), l.Edit(1053, 155, 90, ES_RIGHT),
        l.List(1588, 255, 215), l.Line(18);
    l.Group("Распределение уставного фонда");
    // A control passed to Add takes its position from l.y() and does not move the layout, so the
    // line after it must advance by the table's height plus a gap of 4: 80 gives 84. Change the
    // height and the Line together, or the next control overlaps the table. Win32 also fails to
    // create a dialog holding a control of an unregistered class, so GXWND must be registered
    // before the page opens.
    l.Add({1054, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 80});
    l.Line(84);
    l.EndGroup();
    l.Group("Банковские реквизиты");
    l.Add({1060, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 80});
    l.Line(84);
    l.EndGroup();
    l.Group("Участвует ли предприятие в деятельности других предприятий");
    // Here "Нет" is the first button of the pair, while the other pairs on this page begin with
    // "Да". Code that takes the first button for a yes reads this answer the wrong way round.
    l.Radio(1430, "Нет", 10, 40, true), l.Radio(1114, "Да", 60, 40), l.Line();
    l.Add({1055, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 60});
    l.Line(64);
    l.EndGroup();
    l.Group("Имеются ли филиалы");
    l.Radio(1064, "Да", 10, 40, true), l.Radio(1065, "Нет", 60, 40), l.Text("Адрес:", 110, 30),
        l.Edit(1066, 145, 325), l.Line();
    l.EndGroup();
    l.Group("Являетесь ли инсайдером по отношению к банку");
    l.Radio(1273, "Да", 10, 40, true), l.Radio(1162, "Нет", 60, 40), HelpButton(l, 1507, 110), l.Line();
    l.Memo(1067, 10, 460, 24);
    l.EndGroup();
    l.Group("Является ли предприятие клиентом группы Trelmog Group");
    l.Check(1068, "клиент \"Марвобанк ОАО\"", 10, 220), l.Check(1069, "клиент УП \"Марволизинг\"", 240, 210),
        HelpButton(l, 1508, 456), l.Line();
    l.Check(1070, "клиент СООО \"Долвенар-Лизинг\"", 10, 220),
        l.Check(1071, "клиент других членов группы Trelmog", 240, 220), l.Line();
    l.Memo(1072, 10, 460, 24);
    l.EndGroup();
    l.Group("Входит ли предприятие в группу взаимосвязанных компаний");
    l.Radio(1073, "Да", 10, 40, true), l.Radio(1074, "Нет", 60, 40),
        l.Text("Если да, то укажите членов группы, виды их деятельности, обслуживающий банк", 110, 340),
        HelpButton(l, 1509, 456), l.Line();
    l.Memo(1075, 10, 460, 24);
    l.EndGroup();
    return l.Page(IDD_ORGANIZATION);
}

// The director's and the accountant's blocks come from one loop, so a change to a row affects
// both. Most numbers are taken from the person's KeyPersonIds; the few that are not in it are
// chosen by the index, 0 for the director and 1 for the accountant. The document copies after the
// loop appear once for the page.
DialogTemplate MainFaces() {
    PageLayout l;
    l.Title(1076, "");
    const KeyPersonIds* blocks[] = {&kDirector, &kAccountant};
    for (int i = 0; i < 2; ++i) {
        const KeyPersonIds& b = *blocks[i];
        l.Group(b.caption);
        // Only the accountant's block opens with a yes/no pair, which makes it one row taller. The
        // commas keep all three calls under the if; with semicolons the second button and the Line
        // would run for the director too.
        if (i == 1) l.Radio(1505, "Да", 10, 40, true), l.Radio(1075, "Нет", 60, 40), l.Line();
        l.Text("Фамилия:", 10, 40), l.Edit(b.second, 55, 100), l.Text("Имя:", 165, 25),
            l.Edit(b.first, 195, 100), l.Text("Отчество:", 305, 40), l.Edit(b.patronymic, 350, 110), l.Line();
        l.Text("Гражданство:", 10, 60), l.List(b.country, 75, 150);
        // The button has one fixed number, so it is placed in the first block only; a second one
        // would repeat 1516 on the same page. No Line has been called yet, so it shares the row
        // with the citizenship list, which ends at 225 (75 + 150).
        if (i == 0) HelpButton(l, 1516, 229);
        l.Text("Дата рождения:", 250, 60), l.Edit(b.birthday, 315, 60), l.Line();
        l.Text("Место рождения:", 10, 63), l.List(b.place, 75, 160),
            l.Text("(регион, населенный пункт)", 250, 100), l.Edit(b.placeText, 350, 110), l.Line();
        // The order within helps is fixed by its use in this block: 0 is the document number, 1
        // the personal number, 2 the issuing authority and 3, further down, the length of service.
        l.Text("Тип документа:", 10, 60), l.List(b.docType, 75, 120), l.Text("Номер:", 205, 30),
            l.Edit(b.series, 240, 70), HelpButton(l, b.helps[0], 313), l.Text("Дата выдачи:", 330, 50),
            l.Edit(b.given, 385, 60), l.Line();
        l.Text("Личный номер/ Идентификационный №:", 10, 143), l.Edit(b.personal, 155, 92),
            HelpButton(l, b.helps[1], 250), l.Text("Кем выдан:", 265, 45), l.Edit(b.issued, 315, 130),
            HelpButton(l, b.helps[2], 448), l.Line();
        // Each address takes two numbers in a row, the edit and then its button. The director has
        // 1559 and 1560 for registration and 1561 and 1562 for residence; the accountant has 1563
        // to 1566 in the same order. Moving one base by a single step would make an edit share a
        // number with a neighbouring button.
        const WORD registration = i == 0 ? 1559 : 1563, residence = i == 0 ? 1561 : 1565;
        l.Text("Адрес по месту регистрации(прописки)", 10, 150), l.Line(11);
        l.Edit(registration, 10, 395, ES_READONLY),
            l.Button(static_cast<WORD>(registration + 1), "Заполнить...", 410, 55), l.Line(16);
        l.Check(i == 0 ? 1110 : 1140, "Совпадает с адресом по месту регистрации (прописки)", 10, 250),
            l.Line();
        l.Text("Адрес по месту жительства", 10, 140), l.Line(11);
        l.Edit(residence, 10, 395, ES_READONLY),
            l.Button(static_cast<WORD>(residence + 1), "Заполнить...", 410, 55), l.Line(16);
        // The telephones are told apart by their place in tels alone: 0 home, 1 mobile, 2 work
        // and, on the next row, 3 other.
        l.Text("Домашний:", 10, 40), l.Edit(b.tels[0], 55, 75), l.Text("Мобильный:", 140, 42),
            l.Edit(b.tels[1], 185, 75), l.Text("Рабочий:", 270, 35), l.Edit(b.tels[2], 310, 75), l.Line();
        l.Text("Иные:", 10, 40), l.Edit(b.tels[3], 55, 75), l.Text("E-mail:", 140, 42),
            l.Edit(b.email, 185, 200), l.Line();
        l.Text("Образование:", 10, 55), l.Radio(b.education[0], "Среднее", 70, 50, true),
            l.Radio(b.education[1], "Среднее специальное", 125, 93),
            l.Radio(b.education[2], "Высшее", 220, 45), l.Text("Год окончания:", 275, 55),
            l.Edit(b.year, 335, 40), l.Line();
        l.Text("Участие в других предприятиях", 10, 120), l.Radio(b.organiz[0], "Да", 135, 30, true),
            l.Radio(b.organiz[1], "Нет", 170, 35), l.Line();
        // The item is built in braces, where C++ rejects a narrowing conversion. The choice
        // between 1090 and 1156 is an int not known at compile time, so it needs the cast to WORD.
        l.Add({static_cast<WORD>(i == 0 ? 1090 : 1156), "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460,
               60});
        l.Line(64);
        if (i == 0) {
            l.Text("Текущая должность:", 10, 80), l.Edit(1089, 95, 195),
                l.Text("Дата назначения на должность:", 295, 117), l.Edit(1120, 414, 55), l.Line();
        }
        // exp holds two pairs of years and months: 0 and 1 for the total service, 2 and 3 for the
        // experience in this line of business. Years are typed into an edit and months are picked
        // from a list, so the two halves of a pair are read in different ways.
        l.Text("Общий стаж:", 10, 55), l.Edit(b.exp[0], 70, 20), l.Text("лет", 93, 15),
            l.List(b.exp[1], 110, 35), l.Text("мес.", 148, 20), l.Text("Опыт в данной отрасли:", 180, 90),
            l.Edit(b.exp[2], 272, 20), l.Text("лет", 295, 15), l.List(b.exp[3], 312, 35),
            l.Text("мес.", 350, 20), HelpButton(l, b.helps[3], 375), l.Line();
        l.Text("Стаж работы в данной организации:", 10, 133),
            l.Radio(b.expOrg[0], "до 1 года", 145, 55, true), l.Radio(b.expOrg[1], "1-3 года", 205, 50),
            l.Radio(b.expOrg[2], "свыше 3х лет", 260, 65), l.Line();
        l.EndGroup();
    }
    l.Group("Копии документов");
    l.Text("Решение о создании:", 10, 107), l.Edit(1157, 119, 351), l.Line();
    l.Text("Приказ о назначении:", 10, 107), l.Edit(1158, 119, 351), l.Line();
    l.Text("Трудовой договор (контракт):", 10, 107), l.Edit(1164, 119, 351), l.Line();
    l.EndGroup();
    return l.Page(IDD_MAINFACES);
}

// One block is laid out per entry of kContacts, and the controls inside take their numbers from
// that entry, so entries must not share any. The positions in the arrays carry the meaning: kinds
// is director, chief accountant, other person; quests is agreeing the terms, preparing the
// documents, servicing the loan.
DialogTemplate ContactFaces() {
    PageLayout l;
    l.Title(1116, "");
    for (const ContactIds& p : kContacts) {
        l.Group(p.caption);
        l.Radio(p.kinds[0], "Директор", 10, 60, true), l.Radio(p.kinds[1], "Главный бухгалтер", 75, 83),
            l.Radio(p.kinds[2], "Иное лицо", 160, 60), l.Line();
        l.Text("Фамилия:", 10, 40), l.Edit(p.sur, 55, 100), l.Text("Имя:", 165, 25), l.Edit(p.name, 195, 100),
            l.Text("Отчество:", 305, 40), l.Edit(p.sec, 350, 110), l.Line();
        l.Text("Должность:", 10, 44), l.Edit(p.position, 55, 405), l.Line();
        l.Text("Тел. 1:", 10, 40), l.Edit(p.tel1, 55, 75), l.Text("Тел.: 2:", 140, 30),
            l.Edit(p.tel2, 175, 75), l.Text("Факс:", 260, 25), l.Edit(p.fax, 290, 75), l.Line();
        l.Text("Моб. тел. 1:", 10, 45), l.Edit(p.mob1, 55, 75), l.Text("Моб. тел. 2:", 140, 43),
            l.Edit(p.mob2, 185, 75), l.Text("E-Mail:", 270, 30), l.Edit(p.email, 305, 155), l.Line();
        l.Text("Круг решаемых вопросов:", 10, 100), l.Line(12);
        l.Check(p.quests[0], "согласование условий финансирования", 10, 200),
            l.Check(p.quests[1], "подготовка документов для организации финансирования", 215, 245), l.Line();
        l.Check(p.quests[2], "текущая работа по сопровождению кредитной сделки", 10, 250), l.Line();
        l.EndGroup();
    }
    return l.Page(IDD_CONTACTFACES);
}

// A help button: the question mark of a field's pop-up.
void HelpButton(PageLayout& l, WORD id, short x) {
    // Its top is the current line, so it has to be called before the Line that ends the row. It is
    // 12 wide and does not move the layout: at x 458 it ends at 470, level with the right edge of
    // the tables.
    l.Add({id, "Button", "?", WS_TABSTOP | BS_PUSHBUTTON, x, l.y(), 12, 12});
}

// A "Да"/"Нет" question with the table it switches below it (and its help button).
void SwitchedTable(PageLayout& l, const char* question, WORD yes, WORD no, WORD frame, short cy = 60,
                   WORD help = 0, WORD note = 0) {
    // A note under the question, in a colour of its own.
    if (note)
        l.Text(question, 10, 275, 16), l.Text("(в т.ч. арендованное):", 288, 85, 8, note);
    else
        l.Text(question, 10, 360, 16);
    // The buttons stay at 375 whether or not there is a note. A question alone ends at 370 (10 +
    // 360); with a note it is narrowed to end at 285, and the note runs from 288 to 373. A wider
    // note would run under the first button.
    l.Radio(yes, "Да", 375, 30, true), l.Radio(no, "Нет", 410, 35);
    // Zero means no button, and likewise no note above. The note comes last in the parameters, so
    // a caller who wants one must also write out the table height and the help number.
    if (help) HelpButton(l, help, 452);
    l.Line(18);
    // The table starts 18 below the question, whose text is 16 high and so has room for two lines.
    // With the default height of 60 the whole piece takes 18 + 64 = 82 units; with 80 it takes
    // 102. The template leaves the table enabled whatever the answer.
    l.Add({frame, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, cy});
    l.Line(static_cast<short>(cy + 4));
}

// A table without a question.
void PlainTable(PageLayout& l, const char* title, WORD frame, short cy = 60) {
    // The heights match those of SwitchedTable, so tables with and without a question keep the
    // same spacing when they follow one another. The title takes the full 460, as there are no
    // buttons to leave room for.
    l.Text(title, 10, 460, 16), l.Line(18);
    l.Add({frame, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, cy});
    l.Line(static_cast<short>(cy + 4));
}

// The balance and income lines with their units (the income's follow the
// balance's and are locked), under the note of who fills them in.
void InfoLineGroups(PageLayout& l, const char* note, WORD help = 0) {
    // Each row gives a title, its two unit buttons, its table and whether the units are locked.
    // The numbers do not run in parallel: 1493 goes with 1495, but 1494 goes with 1115. One cannot
    // be worked out from the other.
    const struct {
        const char* title;
        WORD millions, thousands, grid;
        bool locked;
    } lines[] = {{"Сведения об имуществе", 1493, 1495, 1191, false},
                 {"Сведения о доходах", 1494, 1115, 1198, true}};
    for (const auto& b : lines) {
        l.Group(b.title);
        // A null note drops both the text and its 18 units, so the group closes up without a gap.
        // Marker passes null, while OrgActivity passes a text.
        if (note) l.Text(note, 10, 460, 16), l.Line(18);
        // The lock covers the label and both buttons, not the table, so the income lines can still
        // be edited while their unit cannot be changed by hand.
        const DWORD locked = b.locked ? WS_DISABLED : 0;
        const short y = static_cast<short>(l.y() + 1);
        // kNoId fills the place of the number so that the style after it can be given.
        l.Text("Единицы денежных полей:", 10, 100, 8, PageLayout::kNoId, locked);
        // WS_GROUP on the first button of each block opens a separate set: a choice among the
        // balance units does not clear the income's. The second button must go without it, or the
        // two would no longer exclude each other. Both sit one unit below the line and are 10
        // high.
        l.Add({b.millions, "Button", "млн. /",
               static_cast<DWORD>(WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON | locked), 115, y, 40, 10});
        l.Add({b.thousands, "Button", "тыс. руб.", static_cast<DWORD>(BS_AUTORADIOBUTTON | locked), 160, y,
               50, 10});
        // Only the unlocked block gets the help button. The number is the same for both passes of
        // the loop, so placing it twice would repeat it on one page.
        if (help && !b.locked) HelpButton(l, help, 215);
        l.Line();
        l.Add({b.grid, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 120});
        l.Line(124);
        l.EndGroup();
    }
}

// Tables within a group of their own are placed by hand with Add and Line, while those under a
// bare question or title go through SwitchedTable and PlainTable. Both ways leave 4 units under
// the table.
DialogTemplate OrgActivity() {
    PageLayout l;
    l.Title(1134, "");
    l.Group("Среднесписочное количество сотрудников");
    l.Text("За предыдущий год:", 10, 80), l.Edit(1135, 95, 50), l.Text("За текущий год:", 160, 70),
        l.Edit(1136, 235, 50), l.Line();
    l.EndGroup();
    l.Group("Основные виды деятельности");
    l.Add({1137, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 80});
    l.Line(84);
    l.EndGroup();
    l.Group("Структура товарооборота/Виды производимой продукции (работ, услуг)");
    l.Add({1143, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 80});
    l.Line(84);
    l.EndGroup();
    l.Group("Структура продаж");
    l.Add({1152, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 80});
    l.Line(84);
    l.EndGroup();
    l.Text("Доля валютной выручки в общем объеме выручки за отчетный период по предоставленному балансу,%:",
           10, 380),
        l.Edit(1153, 395, 50, ES_RIGHT), l.Line(16);
    l.Group("Наличие имущества предприятия");
    l.Text("(в т.ч. арендованное):", 10, 90, 8, 1562), l.Radio(1176, "Да", 105, 30, true),
        l.Radio(1074, "Нет", 140, 35), l.Line();
    l.Add({1177, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 60});
    l.Line(64);
    l.EndGroup();
    // The 60 and the 0 repeat the defaults, only to reach the last argument, the note's number
    // 1561. The hand-made group above has the same note text under 1562, so the two labels can be
    // addressed separately.
    SwitchedTable(l, "Недвижимое имущество предприятия", 1363, 1364, 1365, 60, 0, 1561);
    PlainTable(l, "Поставщики (свыше 10% с указанием доли),  но не менее 3 крупнейших в общем объеме затрат",
               1182);
    l.Text("Удельный вес импортного сырья / товаров", 10, 160), l.Edit(1186, 175, 40, ES_RIGHT),
        l.Text("% в общем объеме потребляемого сырья / закупаемой продукции.", 220, 250), l.Line(16);
    l.Text("Испытывает ли предприятие трудности с приобретением основного сырья / товаров:", 10, 360),
        l.Radio(1187, "да", 375, 30, true), l.Radio(1038, "нет", 410, 35), l.Line(16);
    l.Memo(1188, 10, 460, 24);
    PlainTable(l, "Покупатели (свыше 10% с указанием доли),  но не менее 3 крупнейших в общем объеме выручки",
               1189);
    l.Text("Перспективы (стратегия) развития предприятия, информация о существующих (планируемых) "
           "инвестиционных проектах",
           10, 460),
        l.Line(12);
    l.Memo(1190, 10, 460, 24);
    InfoLineGroups(l, "(для организаций, применяющих упрощенную систему налогообложения без ведения "
                      "бухгалтерского учета и отчетности в установленном порядке)");
    l.Group("Сумма начисленной амортизации по основным фондам и нематериальным активам");
    l.Text("Предыдущий год, тыс. руб.:", 10, 100), l.Edit(1199, 110, 70, ES_RIGHT),
        l.Text("За кол-во мес.", 195, 55), l.Edit(1200, 250, 25), l.Text("тек. года, тыс. руб.:", 285, 75),
        l.Edit(1201, 360, 70, ES_RIGHT), l.Line();
    l.EndGroup();
    // The table is 70 high here, so with the question it takes 18 + 74 = 92 units. The "Нет"
    // numbers of these questions, 1075 to 1079, run in step down the page, but the "Да" numbers go
    // from 1181 to 1183.
    SwitchedTable(l, "Сведения о поступлениях на счета в других банках за последние 6 месяцев", 1178, 1075,
                  1051, 70, 1510);
    SwitchedTable(l, "Наличие поручительств за другое лицо", 1179, 1076, 1203);
    SwitchedTable(l, "Предоставление залога за другое лицо", 1180, 1077, 1209);
    SwitchedTable(
        l,
        "Сведения о привлеченных заемных средствах: кредитах , гарантиях, факторинге в других банках; "
        "займах, лизинге",
        1181, 1078, 1216, 80);
    SwitchedTable(l, "Информация о просроченной задолженности за последние 180 дней", 1183, 1079, 1248);
    // The numbers are listed one by one because they follow no rule: the "Нет" buttons are 1113,
    // 1039 and 1252. The explanation goes into a one-line edit, so the loop moves down 16 after
    // it, unlike the memos in Marker.
    const struct {
        const char* question;
        WORD yes, no, detail;
    } questions[] = {
        {"Имеются ли решения суда, которые Ваше предприятие не исполнило?", 1249, 1113, 1512},
        {"Предъявлены ли к Вашему предприятию иски в порядке гражданского производства?", 1250, 1039, 1513},
        {"Предпринимаете ли Вы действия по получению кредитов в других банках (кредитных учреждениях)?", 1251,
         1252, 1514}};
    l.Group("Другие сведения о кредитополучателе (если выбрано Да, то требуется пояснить)");
    for (const auto& q : questions) {
        l.Text(q.question, 10, 364), l.Radio(q.yes, "Да", 375, 30, true), l.Radio(q.no, "Нет", 410, 35),
            l.Line();
        l.Edit(q.detail, 10, 460), l.Line(16);
    }
    l.EndGroup();
    l.Text("Комментарии:", 10, 100), l.Line(12);
    l.Memo(1253, 10, 460, 36);
    return l.Page(IDD_ORGACTIVITY);
}

// Texts are given numbers here where they have to be reached one by one. Several of these numbers
// mean something else on the sibling pages: 1257 is the first period here, the heading in
// AttachedIP and the title in Application.
DialogTemplate Attached() {
    PageLayout l;
    l.Text("", 10, 300, 8, 1256), l.Line(12);
    l.Text("", 10, 300, 8, 1432), l.Line(12);
    // Each pair is a period's heading and the list of documents under it. The heading takes 11
    // units and the list 36, so a period takes 47 and the five take 235. The numbers skip values
    // (1259 is followed by 1263, 1436 by 1438), so they cannot be computed from an index.
    const WORD periods[][2] = {{1257, 1433}, {1258, 1434}, {1259, 1435}, {1263, 1436}, {1579, 1438}};
    for (const auto& p : periods) {
        l.Text("", 15, 440, 8, p[0]), l.Line(11);
        l.Text("", 25, 440, 32, p[1]), l.Line(36);
    }
    l.Text("", 25, 440, 24, 1439), l.Line(28);
    l.Text("", 10, 460, 24, 1440), l.Line(28);
    // Neighbouring literals are joined with nothing between them, so each piece keeps its own
    // trailing space; lose one and two words run together on the page.
    l.Text(
        "2. Документы по обеспечению. 3. Документы об исполнительных органах. 4. Решение учредителей о "
        "крупной "
        "сделке. 5. Дополнительные документы. 6. Учредительные документы. 7. Карточка образцов подписей (для "
        "клиентов, не имеющих счетов в банке).",
        10, 460, 24),
        l.Line(28);
    l.Text("", 10, 460, 8, 1260), l.Line(12);
    l.Text("", 10, 460, 8, 1261), l.Line(12);
    l.Text("", 10, 460, 24, 1262), l.Line(28);
    l.Text("Укажите лиц, которых банк не должен информировать о заявке в силу Вашего нежелания (например, "
           "нынешний "
           "работодатель или конкурент):",
           10, 460, 16),
        l.Line(20);
    l.Memo(1254, 10, 460, 30);
    l.Text("Дата заполнения заявки:", 10, 100), l.Edit(1115, 115, 60), l.Line();
    return l.Page(IDD_ATTACHED);
}

// The text starts at x 10 throughout, and the indentation comes from the tabs inside the strings.
// The date edit has the same number 1115 as in Attached, so both pages can share the handling of
// that field.
DialogTemplate AttachedIP() {
    PageLayout l;
    l.Text("К заявке прилагаются:", 10, 300, 8, 1257), l.Line(12);
    l.Text("1.\tКопия гражданского паспорта кредитополучателя, его/ее супруги/супруга (при наличии);", 10,
           460),
        l.Line(12);
    l.Text("2.\tКопия свидетельства о государственной регистрации/перерегистрации;", 10, 460), l.Line(12);
    l.Text("3.\tДокументы по обеспечению кредита;", 10, 460), l.Line(12);
    l.Text("4.\tФинансовые документы:", 10, 460), l.Line(12);
    l.Text("\t(в случае применения упрощенной системы налогообложения или уплаты подоходного налога):", 10,
           460, 8, 1259),
        l.Line(12);
    // Numbers and texts are matched by index, so the two arrays must keep the same order and the
    // loop's 5 must follow their length. The periods cover the year without a gap: an application
    // made on 15 March falls into the second, number 1261.
    const WORD first[] = {1260, 1261, 1262, 1263, 1579};
    const char* firstTexts[] = {
        "\t\t- При обращении с 1 января по 31 января:", "\t\t- При обращении с 1 февраля по 30 июня:",
        "\t\t- При обращении с 1 июля по 31 июля:", "\t\t- При обращении с 1 августа по 31 октября:",
        "\t\t- При обращении с 1 ноября по 31 декабря:"};
    for (int i = 0; i < 5; ++i)
        l.Text(firstTexts[i], 10, 460, 8, first[i]), l.Line(11);
    l.Text("\t(в случае уплаты единого налога):", 10, 460, 8, 1580), l.Line(12);
    // The single tax has its own division of the year, in four periods. The same 15 March is the
    // second one here as well, but under 1582 and with the bounds 1 March to 31 July.
    const WORD second[] = {1581, 1582, 1583, 1584};
    const char* secondTexts[] = {
        "\t\t- При обращении с 1 января по 28 февраля:", "\t\t- При обращении с 1 марта  по 31 июля:",
        "\t\t- При обращении с 1 августа по 31 октября:", "\t\t- При обращении с 1 ноября по 31 декабря:"};
    for (int i = 0; i < 4; ++i)
        l.Text(secondTexts[i], 10, 460, 8, second[i]), l.Line(11);
    l.Text("5.\tДополнительные документы по запросу банка.", 10, 460), l.Line(14);
    l.Text("Заявляю, что я полностью отдаю себе отчет в том, что:", 10, 460), l.Line(14);
    l.Text("Нижеподписавшийся (-аяся) особо признает и согласен с тем, что:", 10, 460), l.Line(14);
    l.Text("К   СВЕДЕНИЮ   КРЕДИТОПОЛУЧАТЕЛЯ", 10, 460, 8, 1258), l.Line(12);
    l.Text("Банк сообщает сведения о кредитных договорах в Национальный банк Республики Беларусь.", 10, 460),
        l.Line(14);
    l.Text("Дата заполнения заявки:", 10, 100), l.Edit(1115, 115, 60), l.Line();
    return l.Page(IDD_ATTACHED_IP);
}

// The read-only edit comes before the title, so the title starts 16 units lower than on the pages
// that open with it. Its number 1263 is a period's text in Attached and AttachedIP.
DialogTemplate Application() {
    PageLayout l;
    l.Edit(1263, 10, 460, ES_READONLY), l.Line(16);
    // The title and the two notes take a larger bold font (their page sets it).
    l.Title(1257, "", 26);
    l.Text("при финансировании оборотных активов - прогноз по кварталам, при финансировании внеоборотных "
           "активов - "
           "прогноз по годам",
           10, 460, 16),
        l.Line(20);
    l.Text("Приложение заполняется предприятиями, опыт хозяйственной деятельности которых менее 12 месяцев, "
           "а также "
           "при запросе клиентом финансирования инвестиционных проектов на нестандартных условиях",
           10, 460, 36, 1558),
        l.Line(40);
    l.Text("Единицы денежных полей:", 10, 100), l.Radio(1502, "млн. /", 115, 45, true),
        l.Radio(1503, "тыс. руб.", 165, 55), l.Line(18);
    // The text is 36 high and the help button shares its row, so the layout moves down by 40 only
    // after both are placed. The text ends at 450, which leaves the button at 458 clear of it.
    l.Text("Чтобы ввести прогнозные показатели, установите фактический отчетный период - Выберите одно из "
           "предлагаемых значений под заголовком столбца \"Факт\":",
           10, 440, 36, 1517);
    HelpButton(l, 1513, 458);
    l.Line(40);
    l.Add({1264, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 300});
    l.Line(304);
    l.Text("При финансировании  внеоборотных активов дополнительно предоставляется краткое описание "
           "реализуемого проекта: цель проекта (модернизация , расширение, оказание новых видов услуг), "
           "основные виды продукции, работ, услуг, которые планируется производить",
           10, 460, 24),
        l.Line(26);
    // This goes on with the sentence of the text above, whose last word it completes with a slash.
    // The two must stay in this order, and the gap between them is only 2 units (26 after a height
    // of 24) so that they read as one paragraph.
    l.Text("/оказывать, прогнозируемые  объемы продаж/производства в натуральном выражении, сумма и "
           "источники собственного участия, иная информация по проекту.",
           10, 460, 16),
        l.Line(18);
    return l.Page(IDD_APPLICATION);
}

// Fields that have a counterpart in the organisation's pages keep its number: 1034, 1049, 1050 and
// 1060 from Organization, and 1135 to 1137, 1182 and 1189 from OrgActivity. Renumbering one of
// them here means renumbering it there too, wherever the same code serves both pages.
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
    // Placed ahead of its row, which is fine because the buttons take their x directly: 237 is
    // just past the birthplace list, which ends at 235 (75 + 160). The same is done for the other
    // help buttons of this page that stand on a line of their own.
    HelpButton(l, 1528, 237);
    l.Text("Место рождения:", 10, 60), l.List(1303, 75, 160), l.Text("(регион, населенный пункт)", 250, 95),
        l.Edit(1527, 350, 110), l.Line(16);
    l.Group("Паспортные данные");
    l.Text("Тип документа:", 10, 60), l.List(1467, 75, 120), l.Text("Номер:", 205, 30), l.Edit(1305, 240, 70);
    HelpButton(l, 1519, 312);
    l.Text("Дата выдачи:", 330, 50), l.Edit(1308, 385, 60), l.Line();
    l.Text("Личный номер/ Идентификационный №:", 10, 140), l.Edit(1307, 155, 90);
    HelpButton(l, 1520, 247);
    l.Text("Кем выдан:", 265, 45), l.Edit(1309, 315, 130);
    HelpButton(l, 1521, 447);
    l.Line();
    l.EndGroup();
    l.Group("Адрес по месту регистрации(прописки)");
    l.Edit(1463, 10, 395, ES_READONLY), l.Button(1464, "Заполнить...", 410, 55), l.Line(16);
    l.EndGroup();
    l.Group("Адрес по месту жительства");
    l.Check(1318, "Совпадает с адресом по месту регистрации (прописки)", 10, 250), l.Line();
    l.Edit(1465, 10, 395, ES_READONLY), l.Button(1466, "Заполнить...", 410, 55), l.Line(16);
    l.EndGroup();
    l.Group("Проживание");
    // Seven buttons on three rows form one set, as only the first is marked as a beginning. Their
    // numbers are scattered from 1038 to 1327, with unrelated controls in between, so the set
    // cannot be handled as a range from first to last, as CheckRadioButton does; each number has
    // to be named.
    l.Radio(1327, "В собственной квартире", 10, 110, true), l.Radio(1074, "В собственном доме", 125, 90),
        l.Radio(1038, "В квартире/доме родителей, в том числе супруги/супруга", 220, 250), l.Line();
    l.Radio(1114, "В квартире/доме, принадлежащей иным родственникам", 10, 210),
        l.Radio(1066, "Служебное жилье", 225, 80), l.Radio(1039, "Арендуемое жилье", 310, 80), l.Line();
    l.Radio(1162, "Иное", 10, 40), l.Edit(1328, 55, 415), l.Line();
    l.EndGroup();
    l.Group("Контактные данные (№ тел. с кодом)");
    l.Text("Домашний:", 10, 40), l.Edit(1329, 55, 75), l.Text("Мобильный:", 140, 42), l.Edit(1330, 185, 75),
        l.Text("Рабочий:", 270, 35), l.Edit(1331, 310, 75), l.Line();
    l.Text("Иные:", 10, 40), l.Edit(1332, 55, 75), l.Text("E-mail:", 140, 42), l.Edit(1333, 185, 200),
        l.Line();
    l.EndGroup();
    l.Group("Семейное положение");
    l.Radio(1334, "женат/замужем", 10, 75, true), l.Radio(1163, "холост/не замужем", 90, 85),
        l.Radio(1075, "в разводе", 180, 55), l.Radio(1067, "повторный брак", 240, 75),
        l.Radio(1252, "вдовец/вдова", 320, 70), l.Line();
    l.EndGroup();
    l.Group("Образование");
    l.Radio(1338, "Среднее", 10, 50, true), l.Radio(1068, "Среднее специальное", 65, 90),
        l.Radio(1040, "Высшее", 160, 45), l.Text("Год окончания:", 215, 55), l.Edit(1339, 275, 40), l.Line();
    l.EndGroup();
    l.Group("Отношение к воинской службе");
    // This set also spans two rows, but its numbers run without a gap from 1340 to 1346, so it can
    // be treated as a range.
    l.Radio(1340, "Военнообязанный", 10, 80, true), l.Radio(1341, "Невоеннообязанный", 95, 85),
        l.Radio(1342, "Освобожден", 185, 60), l.Radio(1343, "Отслужил/запас", 250, 75), l.Line();
    l.Radio(1344, "Отсрочка более 1 года", 10, 100), l.Radio(1345, "Военнослужащий", 115, 80),
        l.Radio(1346, "Не отслужил", 200, 65), l.Line();
    l.EndGroup();
    l.Group("Опыт работы до занятия предпринимательской деятельностью");
    l.Radio(1347, "По найму", 10, 50, true), l.Radio(1348, "Отсутствует", 65, 60),
        l.Radio(1349, "Иное", 130, 35), l.Edit(1357, 170, 300), l.Line();
    l.Text("Наименование организации:", 10, 100), l.Edit(1350, 115, 355), l.Line();
    l.Text("Сфера деятельности:", 10, 100), l.Edit(1351, 115, 355), l.Line();
    l.Text("Должность:", 10, 100), l.Edit(1352, 115, 150), l.Text("Телефон:", 275, 35), l.Edit(1353, 315, 75),
        l.Line();
    l.Text("Стаж работы в данной организации:", 10, 130), l.Radio(1354, "до 1 года", 145, 50, true),
        l.Radio(1355, "1-3 года", 200, 45), l.Radio(1356, "свыше 3х лет", 250, 60), l.Line();
    l.EndGroup();
    l.Group("Номер и дата регистрации (кем, когда произведена регистрация)");
    l.Text("Регистрирующий орган:", 10, 90), l.List(1476, 105, 350);
    HelpButton(l, 1529, 458);
    l.Line();
    l.Text("УНП:", 10, 90), l.Edit(1034, 105, 80), l.Text("Дата регистрации:", 195, 65),
        l.Edit(1050, 262, 60), l.Text("Регистрационный номер:", 330, 85), l.Edit(1049, 415, 55), l.Line();
    l.EndGroup();
    l.Group("Банковские реквизиты");
    l.Add({1060, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 80});
    l.Line(84);
    l.EndGroup();
    l.Group("Опыт работы");
    // Each row pairs an edit for years with a list for months, as in the service fields of
    // MainFaces, but with the numbers consecutive: 1532 and 1533, 1534 and 1535, 1536 and 1537.
    const struct {
        const char* label;
        WORD years, months;
    } experience[] = {{"Общий стаж:", 1532, 1533},
                      {"В качестве ИП:", 1534, 1535},
                      {"Данным видом деятельности:", 1536, 1537}};
    for (const auto& e : experience) {
        l.Text(e.label, 10, 110), l.Edit(e.years, 125, 30), l.Text("лет", 160, 15), l.List(e.months, 180, 35),
            l.Text("мес.", 220, 20), l.Line();
    }
    l.EndGroup();
    l.Group("Основные виды деятельности");
    l.Add({1137, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, l.y(), 460, 80});
    l.Line(84);
    l.EndGroup();
    HelpButton(l, 1522, 258);
    l.Text("Количество месяцев в качестве клиента \"Марвобанк\" ОАО:", 10, 200), l.Edit(1383, 215, 40),
        l.Line();
    l.Group("Среднесписочное количество сотрудников");
    l.Text("За предыдущий год:", 10, 80), l.Edit(1135, 95, 50), l.Text("За текущий год:", 160, 70),
        l.Edit(1136, 235, 50), l.Line();
    l.EndGroup();
    SwitchedTable(l, "Дети, не достигшие 18 лет", 1376, 1377, 1335);
    SwitchedTable(l, "Другие иждивенцы", 1384, 1385, 1337);
    SwitchedTable(l, "Наличие автомобилей в собственности клиента и его супруги\\супруга", 1361, 1362, 1360);
    SwitchedTable(l, "Наличие недвижимости в собственности клиента и его супруги\\супруга", 1363, 1364, 1365,
                  60, 0, 1561);
    l.Group("Наличие банковских карт");
    // These are check boxes, "нет" included, so the template itself lets any combination be
    // ticked.
    l.Check(1368, "нет", 10, 40),
        l.Check(1369, "Visa Electron, Visa Internet, Maestro Марвобанк ОАО", 55, 210),
        l.Check(1370, "Visa Electron, Visa Internet, Maestro иного банка", 270, 200), l.Line();
    l.Check(1371, "Visa Classic, Gold, Mastercard Марвобанк ОАО", 10, 200),
        l.Check(1372, "Visa Classic, Gold, Mastercard, иная эмбоссированная карта иного банка", 215, 255),
        l.Line();
    l.Check(1373, "Банковская карта иной платежной системы", 10, 200), l.Line();
    l.EndGroup();
    SwitchedTable(l, "Наличие поручительств за кого-либо, в т.ч. как физического лица", 1386, 1387, 1374, 80);
    SwitchedTable(l, "Месторасположение пунктов продаж, производства, офиса, склада", 1367, 1375, 1366);
    PlainTable(l, "Основные поставщики (с долей свыше 5% в общем объеме затрат), но не менее 3-х крупнейших",
               1182);
    PlainTable(l, "Основные покупатели (с долей свыше 5% в общем объеме выручки), но не менее 3-х крупнейших",
               1189);
    // The table keeps the number 1216 it has in OrgActivity, but the buttons differ: 1388 and 1389
    // here, 1181 and 1078 there. For overdue debts and receipts in other banks only the "Нет"
    // button differs (1391 against 1079, 1392 against 1075). Code shared by the two pages must be
    // given the button numbers and cannot derive them from the table.
    SwitchedTable(
        l,
        "Сведения о привлеченных/заемных средствах, в т.ч. как физ. лица (кредитах , займах, гарантиях, "
        "лизинге)",
        1388, 1389, 1216, 80);
    SwitchedTable(l, "Информация о просроченной задолженности за последние 180 дней", 1183, 1391, 1248);
    SwitchedTable(l, "Сведения о поступлениях на счета в других банках за последние 6 месяцев", 1178, 1392,
                  1051, 70, 1510);
    // Without a note the groups start directly with their units. The number 1511 yields one help
    // button, in the balance group, because the income group is locked.
    InfoLineGroups(l, nullptr, 1511);
    l.Text("Другие сведения о кредитополучателе (если выбрано Да, то требуется пояснить)", 10, 460),
        l.Line(12);
    // The answers are explained in memos 24 high, which need no Line after them. The last
    // question's memo is 1253, the number of the general comments in OrgActivity.
    const struct {
        const char* question;
        WORD yes, no, detail;
    } questions[] = {
        {"Имеются ли решения суда, которые Вы не исполнили?", 1415, 1416, 1523},
        {"Находитесь ли Вы под судом или следствием?", 1417, 1418, 1524},
        {"Предъявлены ли к Вам иски в порядке гражданского судопроизводства?", 1419, 1420, 1525},
        {"Предпринимаете ли Вы действия по получению кредитов в других банках (кредитных учреждениях)?", 1421,
         1422, 1526},
        {"Занимаются ли близкие родственники (муж/жена, родители, дети, родные братья, сестры) "
         "предпринимательской деятельностью? Если да, указать Ф.И.О., имеют ли они кредиты в \"Марвобанк\" "
         "ОАО",
         1423, 1424, 1253}};
    for (const auto& q : questions) {
        l.Text(q.question, 10, 360, 16), l.Radio(q.yes, "Да", 375, 30, true), l.Radio(q.no, "Нет", 410, 35),
            l.Line(18);
        l.Memo(q.detail, 10, 460, 24);
    }
    return l.Page(IDD_MARKER);
}

// The lambda is called on the spot, so the table is filled once during static initialisation and
// is constant from then on. A new page has to be added to this list as well as written above, or
// it never gets into the module's resources.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {MainDialog(),
                 Statement(),
                 Organization(),
                 MainFaces(),
                 ContactFaces(),
                 OrgActivity(),
                 Attached(),
                 AttachedIP(),
                 Application(),
                 Marker(),
                 quest::WithHelpButton(quest::BankDetailsDialogTemplate(), 1506, 95, 43)};
    // The row dialogs' help buttons: the activity's, the post's and the share's.
    t.dialogs.push_back(quest::WithHelpButton(quest::MainActivityDialogTemplate(), 1522, 311, 4));
    t.dialogs.push_back(quest::WithHelpButton(quest::OrganizationDialogTemplate(), 1509, 265, 61));
    // These help buttons reuse numbers from the pages: 1505 is the accountant's "Да" in MainFaces,
    // 1509 a help button in Organization and 1522 one in Marker. Help texts therefore have to be
    // looked up by dialog and number together.
    t.dialogs.push_back(quest::WithHelpButton(quest::OtherOrganizDialogTemplate(), 1505, 155, 97));
    t.dialogs.push_back(quest::AssetsDialogTemplate());
    // These three each return several templates, so they are called in turn and their results
    // copied one by one. The loop deduces a single type from the braces, so a function with a
    // different signature cannot join the list.
    for (auto make :
         {quest::ObligationDialogTemplates, quest::HouseholdDialogTemplates, quest::PartnerDialogTemplates})
        for (const orn::res::DialogTemplate& d : make())
            t.dialogs.push_back(d);
    t.dialogs.push_back(quest::RealtyDialogTemplate());
    t.dialogs.push_back(quest::BorrowedFundsDialogTemplate());
    t.dialogs.push_back(quest::FundDialogTemplate());
    t.dialogs.push_back(quest::InfoAssetsDialogTemplate());
    t.dialogs.push_back(quest::InfoIncomeDialogTemplate());
    t.dialogs.push_back(quest::TradeDialogTemplate());
    t.dialogs.push_back(quest::ReportPeriodDialogTemplate());
    t.dialogs.push_back(quest::StructureSaleDialogTemplate());
    t.dialogs.push_back(quest::FinActivitiesDialogTemplate());
    for (const orn::res::DialogTemplate& d : quest::AddressDialogTemplates())
        t.dialogs.push_back(d);
    t.icons = {{IDI_CORDAVI, 32, 32, {}}};
    // The first string is a format with exactly one %s, the parameter's name. Whoever formats it
    // must pass one string, and an edit of the text must keep that one placeholder.
    t.strings = {{IDS_PARAM_NOT_SET, "Параметр \"%s\" не задан либо выбрано некорректное значение."},
                 {IDS_BYR, "BYR - до деноминации"},
                 {IDS_BYN, "BYN - после деноминации"}};
    return t;
}();

} // namespace

// resource.h declares ResourceModule in cordavi, so the macro stands inside that namespace but
// outside the unnamed one. It also has to follow g_resources, which is visible in this source
// alone.
ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace cordavi
