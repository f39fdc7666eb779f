/*
 * Builds the dialogs, the hint picture and the message text of the application as data, with no
 * resource script. FormTemplate lays the form out from top to bottom with a FormLayout, and
 * g_resources collects the result with the outer dialog while the module is loaded. The closing
 * macro hands that table out through ResourceModule, which the plugin's record in entrypoints.cpp
 * names. The control numbers are the link to the rest: the form's code, the check's refusals and
 * the tests find a field by them, so a number changed here has to change there too.
 */
#include "platform/win/resources/resources.h"

#include "plugins/guarantees/common/formlayout.h"
#include "plugins/guarantees/common/guarantydlg.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace helvaron {

namespace {

using orn::res::DialogTemplate;
constexpr WORD kNoId = guarantees::FormLayout::kNoId;

// Controls go on the row at l.y until Next moves it down. The calls of a row are joined by commas,
// which run left to right, so Next has to stand last or the controls after it land on the
// following row.
DialogTemplate FormTemplate() {
    guarantees::FormLayout l;
    l.Top(1000);

    l.Group("Инструктирующая сторона (Принципал)", 2);
    l.Hint(1003, 485);
    l.Label("Наименование:", 10, 60), l.Edit(1001, 75, 405), l.Next();
    l.Label("Адрес:", 10, 60), l.Edit(1002, 75, 405), l.Next();
    l.EndGroup();

    l.Group("Бенефециар", 3);
    l.Hint(1004, 485);
    l.Label("Наименование:", 10, 60), l.Edit(1005, 75, 405), l.Next();
    l.Label("Адрес:", 10, 60), l.Edit(1006, 75, 405), l.Next();
    // Country and УНП share a row because they are checked together: country 112 with УНП 0 is
    // refused at 1086, while country 428 needs no УНП.
    l.Label("Страна:", 10, 60), l.List(1085, 75, 200), l.Label("УНП:", 290, 25), l.Edit(1086, 320, 90),
        l.Next();
    l.EndGroup();

    l.Group("Банк Бенефециара", 2);
    l.Hint(1007, 485);
    l.Label("Наименование, страна и город местонахождения:", 10, 180), l.Edit(1008, 195, 285), l.Next();
    l.Label("SWIFT код:", 10, 60), l.Edit(1009, 75, 90, ES_UPPERCASE), l.Next();
    l.EndGroup();

    l.Group("Сумма и валюта", 5);
    // The last argument is true on the first button of a choice. This frame holds two separate
    // choices, 1078 with 1079 for the way the amount is given, and 1083 with 1084 for the day of
    // the rate; without the mark on 1083 the four would act as one choice.
    l.Radio(1078, "Цифрами:", 10, 50, true), l.List(1030, 65, 120), l.Edit(1031, 190, 90, ES_RIGHT),
        l.Hint(1124, 485), l.Next();
    l.Label("Прописью:", 10, 50);
    // Pushed by hand because it needs its own styles and height: the words are derived from the
    // amount, so the box is read-only, and it scrolls because they may run past its 20 units.
    l.items.push_back({1032, "Edit", "",
                       WS_TABSTOP | WS_BORDER | ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_AUTOVSCROLL, 65,
                       l.y, 415, 20});
    // The box above is 20 units high, so this row takes 24 to keep the next one clear of it.
    l.Next(24);
    l.Radio(1079, "сумма в", 10, 45), l.List(1075, 60, 90), l.Label(", эквивалентная", 155, 58),
        l.List(1080, 215, 90), l.Edit(1081, 310, 90, ES_RIGHT), l.Next();
    l.Label("рассчитанная по курсу", 10, 82), l.List(1082, 95, 220, CBS_DROPDOWN), l.Next();
    l.Label("на день", 10, 30), l.Radio(1083, "выдачи гарантии", 45, 80, true),
        l.Radio(1084, "платежа по гарантии", 130, 100), l.Next();
    l.EndGroup();

    l.Group("Срок действия", 2);
    l.Hint(1125, 485);
    // The button has no caption since its text is split around the date field. The field is pushed
    // directly at l.y, which is still this row's position because Next comes last.
    l.Radio(1011, "", 10, 10, true),
        l.items.push_back({1013, "Edit", "", WS_TABSTOP | WS_BORDER, 25, l.y, 60, 12}),
        l.Label("включительно", 90, 60), l.Next();
    l.Radio(1012, "", 10, 10), l.Edit(1014, 25, 40, ES_NUMBER),
        l.Label("календарных дней, следующих за днем выдачи гарантии, включительно", 70, 300), l.Next();
    l.EndGroup();

    l.Group("Документ, предусматривающий необходимость выдачи гарантии ", 3);
    l.Hint(1126, 485);
    l.Multi(1015, 10, 470, 40), l.Next();
    l.EndGroup();

    l.Label("Обязательства Инструктирующей стороны (Принципала), обеспечиваемые банковской гарантией", 5,
            470);
    l.Hint(1127, 485), l.Next();
    l.Multi(1016, 5, 495, 40), l.Next();

    l.Group("Вид гарантии (по виду обеспечиваемых обязательств)", 7);
    const char* kinds[] = {"платежная",
                           "исполнения договора (контракта)",
                           "тендерная",
                           "возврата авансового платежа",
                           "на гарантийный период",
                           "возврата кредита (займа)",
                           "другой"};
    // The position in the list is also the stored value: button 1017 + i stands for TypeByObl i,
    // so 1023 gives 6. Reordering the texts would change the meaning of applications already
    // stored. Hints run from 1129 to 1134 for the first six; the seventh moves right, past the
    // text field for another kind.
    for (int i = 0; i < 7; ++i) {
        l.Radio(static_cast<WORD>(1017 + i), kinds[i], 10, 150, i == 0);
        if (i < 6) l.Hint(static_cast<WORD>(1129 + i), 165);
        if (i == 6) l.Edit(1024, 165, 300), l.Hint(1135, 470);
        l.Next();
    }
    l.EndGroup();

    l.Group("Отраслевой классификатор принадлежности гарантии", 7);
    // The numbers do not follow the order shown (1095, 1088, 1094, 1089 and so on), so each text
    // carries its own instead of being counted up from a base.
    const struct {
        WORD id;
        const char* text;
    } classes[] = {
        {1095, "гарантия надлежащего исполнения обязательств перед таможенными органами"},
        {1088,
         "гарантия надлежащего исполнения обязательств перед Министерством финансов Республики Беларусь и "
         "его территориальными органами, главными финансовыми управлениями (отделов) местных "
         "исполнительных и распорядительных органов"},
        {1094, "гарантия надлежащего исполнения обязательств перед налоговыми органами"},
        {1089, "гарантии надлежащего исполнения обязательств перед международными организациями"},
        {1090, "гарантия надлежащего исполнения обязательств по облигациям и другим ценным бумагам"},
        {1091, "гарантия надлежащего исполнения обязательств хозяйствующих субъектов в процедурах "
               "государственных закупок товаров (работ, услуг)"},
        {1092, "прочие гарантии"},
    };
    for (int i = 0; i < 7; ++i) {
        // The start of the choice goes by position, not by number: the first row is 1095 although
        // 1088 is lower. A row put in front takes the mark over by itself.
        l.Radio(classes[i].id, classes[i].text, 10, 470, i == 0);
        if (i == 6) l.items.push_back({1093, "Edit", "", WS_BORDER | ES_AUTOHSCROLL, 100, l.y, 300, 12});
        l.Next();
    }
    l.EndGroup();

    l.Group("Вид гарантии (по составу сторон)", 3);
    l.Hint(1136, 485);
    l.Radio(1025, "банковская гарантия \"Марвобанк\" ОАО", 10, 200, true), l.Next();
    l.Radio(1026, "банковская гарантия", 10, 85), l.Edit(1027, 95, 300), l.Label(",", 400, 5), l.Next();
    l.Label("выдаваемая под контр-гарантию \"Марвобанк\" ОАО", 95, 300), l.Next();
    l.EndGroup();

    l.Group("Гарантия является переводной (трансферабельной)", 2);
    l.Hint(1137, 485);
    l.Radio(1033, "нет", 10, 40, true), l.Next();
    l.Radio(1034, "да, цель перевода гарантии -", 10, 120), l.Edit(1035, 135, 345), l.Next();
    l.EndGroup();

    l.Group("Язык гарантии", 1);
    l.Hint(1139, 485);
    l.Radio(1036, "русский", 10, 60, true), l.Radio(1037, "английский", 80, 60), l.Next();
    l.EndGroup();

    l.Group("Текст гарантии", 2);
    l.Hint(1140, 485);
    l.Radio(1038, "разработанный \"Марвобанк\" ОАО", 10, 200, true), l.Next();
    // The field ends at 131 + 324 = 455, which leaves a gap of 5 before the button at 460. The
    // check refuses this choice at 1077 when no file is attached.
    l.Radio(1039, "предложенный Бенефициаром", 10, 120), l.Edit(1077, 131, 324),
        l.items.push_back({1076, "Button", "...", WS_TABSTOP | BS_PUSHBUTTON, 460, l.y, 20, 12}), l.Next();
    l.EndGroup();

    l.Group("Способ передачи гарантии Бенефициару", 8);
    l.Hint(1141, 485);
    l.Radio(1040, "по системе SWIFT через банк Бенефициара", 10, 300, true), l.Next();
    l.Radio(1041, "по системе SWIFT через", 10, 100), l.Edit(1046, 115, 365), l.Next();
    l.Radio(1042, "по почте по адресу Бенефициара, указанному в настоящем заявлении", 10, 400), l.Next();
    l.Radio(1043, "на руки Инструктирующей стороне (Принципалу) для последующей передачи Бенефициару", 10,
            400),
        l.Next();
    l.Radio(1044, "на руки представителю Бенефициара", 10, 150), l.Label("ФИО", 165, 20),
        l.Edit(1047, 190, 290), l.Next();
    // The caption breaks into two lines and is 16 units high, hence the taller row of 18.
    l.Label("Документ,\r\nудост. личность", 165, 60, 16), l.Edit(1048, 230, 250), l.Next(18);
    l.Radio(1045, "другой способ", 10, 80), l.Edit(1049, 95, 385), l.Next();
    l.EndGroup();

    l.Group("Комиссии (платы) по гарантии", 8);
    l.Hint(1142, 485);
    l.Label("за счет Инструктирующей стороны (Принципала)", 10, 230),
        l.Label("за счет Бенефициара", 255, 200);
    // The two headings get their numbers after they are placed, counted from the end of the list:
    // the last item is the right heading, the one before it the left. Nothing may be pushed
    // between the labels and these two lines, or the numbers go to other controls.
    l.items.back().id = 1051;
    l.items[l.items.size() - 2].id = 1050;
    l.Next();
    const char* commissions[] = {
        "на территории Республики Беларусь",
        "вне территории Республики Беларусь",
        "на территории страны Бенефициара",
        "вне территории страны Бенефициара",
        "комиссии банка-гаранта при выдаче гарантии под контр-гарантию \"Марвобанк\" ОАО",
        "все",
        "другие"};
    // Two parallel columns: 1052 to 1058 on the left and 1060 to 1066 on the right, with the same
    // texts. The numbers left over after each run, 1059 and 1067, are the text fields of the last
    // row. There the boxes shrink to 40 units, ending at 50 and 295, so that the fields fit at 55
    // and 300.
    for (int i = 0; i < 7; ++i) {
        l.Check(static_cast<WORD>(1052 + i), commissions[i], 10, i == 6 ? 40 : 230);
        l.Check(static_cast<WORD>(1060 + i), commissions[i], 255, i == 6 ? 40 : 230);
        if (i == 6) l.Edit(1059, 55, 185), l.Edit(1067, 300, 185);
        l.Next();
    }
    l.EndGroup();

    l.Group("Дополнительные инструкции", 3);
    l.Hint(1143, 485);
    l.Multi(1068, 10, 470, 40), l.Next();
    l.EndGroup();

    l.Group("Гарантия подчиняется", 2);
    l.Hint(1144, 485);
    l.Check(1069,
            "Унифицированным правилам для гарантий по требованию (Публикация Международной Торговой Палаты, "
            "Париж, "
            "Франция, №758, редакция 2010г.)",
            10, 470);
    l.Next(20);
    l.EndGroup();

    l.Group("Право, применимое к гарантии", 3);
    l.Hint(1145, 485);
    l.Radio(1070, "Республики Беларусь", 10, 120, true), l.Next();
    l.Radio(1071, "страны Бенефициара", 10, 120), l.Next();
    // The third button is value 2 of Law, and the check then wants 1073 filled.
    l.Radio(1072, "другое", 10, 50), l.Edit(1073, 65, 415), l.Next();
    l.EndGroup();

    l.Group("Комментарии клиента/банка для проекта", 3);
    l.Multi(1074, 10, 480, 40), l.Next();
    l.EndGroup();

    return l.Template(IDD_HELVARON_FORM, 1191);
}

// Built once by a lambda called on the spot, so the table can be const. The unqualified
// DialogTemplate above is the type, while guarantees::DialogTemplate is the function that makes
// the outer dialog. Its 1156 and 1141 are repeated in kPlugin and have to stay equal to those.
// String 1 is a format whose second %s is the parameter's name in brackets, which the tests search
// for.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {guarantees::DialogTemplate(1156, 1141), FormTemplate()};
    t.bitmaps = {{IDB_HELVARON_HINT, 14, 14, {}}};
    t.strings = {{1, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."}};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace helvaron
