/*
 * Builds the module's resources in code: two dialog templates, one bitmap and two strings,
 * gathered in one table that the macro at the end registers under ResourceModule. The form is laid
 * out from the top down through one layout object, so the order of the calls is the order on the
 * screen. Control ids tie the form to the rest of the module: the check names the faulty control
 * by the same id, such as 1031 for the amount.
 */
#include "platform/win/resources/resources.h"

#include "plugins/guarantees/common/formlayout.h"
#include "plugins/guarantees/common/guarantydlg.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace lendravo {

namespace {

orn::res::DialogTemplate FormTemplate() {
    guarantees::FormLayout l;
    l.Top(1002);

    // The number after a title goes with the height of the rows below: four here for four Next()
    // calls. It is not a plain count of them: the amount's group passes 2 for a single Next(28),
    // the documents' group 6 for five calls. A row added or removed needs this number looked at
    // too.
    l.Group("Инструктирующая сторона (Принципал)", 4);
    l.Hint(1003, 485);
    l.Label("Наименование:", 10, 60), l.Edit(1001, 75, 405), l.Next();
    l.Label("УНП:", 10, 60), l.Edit(1006, 75, 90, ES_NUMBER), l.Next();
    l.Label("Адрес:", 10, 60), l.Edit(1004, 75, 405), l.Next();
    l.Label("Телефон:", 10, 60), l.Edit(1005, 75, 150), l.Next();
    l.EndGroup();

    l.Group("Бенефециар", 3);
    l.Hint(1007, 485);
    l.Label("Наименование:", 10, 60), l.Edit(1008, 75, 405), l.Next();
    l.Label("Адрес:", 10, 60), l.Edit(1009, 75, 405), l.Next();
    // The country can't be chosen: the list starts disabled and the view's value is 112.
    l.Label("Страна:", 10, 60), l.List(1085, 75, 200, CBS_DROPDOWNLIST | WS_DISABLED),
        l.Label("УНП:", 290, 25), l.Edit(1086, 320, 90), l.Next();
    l.EndGroup();

    l.Group("Банк Бенефециара", 2);
    l.Hint(1010, 485);
    l.Label("Наименование, страна и город местонахождения:", 10, 180), l.Edit(1011, 195, 285), l.Next();
    l.Label("SWIFT код:", 10, 60), l.Edit(1012, 75, 90, ES_UPPERCASE), l.Next();
    l.EndGroup();

    l.Group("Сумма и валюта", 2);
    l.Hint(1124, 485);
    // The phrase around the amount, the amount in its place.
    l.Label("Эквивалент", 10, 42);
    l.Edit(1031, 55, 90, ES_RIGHT);
    // The text wraps over a height of 24, which is why the row ends with Next(28). String 1 below
    // repeats this wording for the stored phrase, so the two change together.
    l.Label("EUR по официальному курсу  белорусского рубля по отношению к евро, установленному Национальным "
            "банком Республики Беларусь на день выдачи банковской гарантии",
            150, 330, 24, 1013);
    l.Next(28);
    l.EndGroup();

    // Controls made with this style are filled by the form, not the user: the validity follows the
    // obligations' period, and the first two documents follow the obligations ticked.
    const DWORD off = WS_DISABLED;
    l.Group("Срок действия", 2);
    l.Hint(1125, 485);
    l.Radio(1014, "", 10, 10, true, off), l.Edit(1016, 25, 60, off), l.Label("включительно", 90, 60),
        l.Next();
    l.Radio(1015, "", 10, 10, false, off), l.Edit(1017, 25, 40, off),
        l.Label("календарных дней, следующих за днем выдачи гарантии, включительно", 70, 300), l.Next();
    l.EndGroup();

    l.Group("Документ, предусматривающий необходимость выдачи гарантии ", 6);
    l.Hint(1126, 485);
    l.Label("Таможенный кодекс Таможенного союза, а также", 10, 300), l.Next();
    l.Check(1018,
            "Положение об осуществлении деятельности в сфере таможенного дела, утв. Указом Президента РБ "
            "18.07.2011г., № 319",
            10, 470, off);
    l.Next();
    l.Check(1019,
            "Положение о порядке выдачи свидетельства о включении в реестр уполномоченных экономических "
            "операторов "
            "и его отзыве, утв. Указом Президента РБ 18.07.2011г., № 319",
            10, 470, off);
    l.Next();
    l.Check(1020, "другой документ ", 10, 80), l.Next();
    l.Multi(1021, 10, 470, 30), l.Next();
    l.EndGroup();

    l.Group("Обязательства Инструктирующей стороны (Принципала), обеспечиваемые банковской гарантией", 5);
    l.Hint(1127, 485);
    l.Label(
        "обязанности по уплате таможенных пошлин, налогов при осуществлении деятельности в сфере таможенного "
        "дела",
        10, 470),
        l.Next();
    l.Check(1022, "в качестве таможенного перевозчика", 10, 300), l.Next();
    l.Check(1023, "в качестве таможенного представителя", 10, 300), l.Next();
    l.Label("и (или)", 10, 40), l.Next();
    l.Check(1024, "при наличии статуса уполномоченного экономического оператора", 10, 300), l.Next();
    l.EndGroup();

    l.Group("Период возникновения обязанностей Инструктирующей стороны (Принципала)", 2);
    l.Hint(1128, 485);
    l.Radio(1025, "с момента выдачи гарантии", 10, 110, true), l.Label("по", 125, 12), l.Edit(1027, 140, 60),
        l.Label("включительно", 205, 60), l.Next();
    l.Radio(1026, "c", 10, 20), l.Edit(1028, 35, 60), l.Label("по", 100, 12), l.Edit(1029, 115, 60),
        l.Label("включительно", 180, 60), l.Next();
    l.EndGroup();

    l.Terms(1030, true);
    return l.Template(IDD_LENDRAVO_FORM, 1111);
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {guarantees::DialogTemplate(1000, 1001), FormTemplate()};
    t.bitmaps = {{IDB_LENDRAVO_HINT, 14, 14, {}}};
    // The check fills these in. String 1 takes the formatted amount right after "EUR" and must
    // keep its last space, which the test looks for. In string 2 the parameter's name goes second,
    // in the brackets.
    t.strings = {
        {1, "Эквивалент EUR%s по официальному курсу белорусского рубля по отношению к евро, установленному "
            "Национальным банком Республики Беларусь на день выдачи банковской гарантии "},
        {2, "Параметр \"%s\" (%s) не задан либо выбрано некорректное значение."}};
    return t;
}();

} // namespace

ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace lendravo
