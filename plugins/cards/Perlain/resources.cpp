/*
 * Builds in code the dialogs, icon and bitmap of this plug-in and publishes them as its module's
 * resources. The form is put together from shared row helpers and a list of controls, then joins
 * the host dialog in one constant table, filled once when the module's statics are initialised.
 * The control numbers are the link to the rest of the plug-in: the refusals of the application
 * check and the tests name the same ones, so a number cannot change here alone.
 */
#include "platform/win/resources/resources.h"

#include "cardpictures.h"
#include "cardtemplates.h"
#include "resource.h"
#include "pluginlib/moduleresources.h"

namespace perlain {

namespace {

using orn::res::DialogTemplate;
using namespace orn::cards::tmpl;

DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_PERLAIN_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 400, 492};
    t.items = ClientRows(240, 300, 68);
    t.items.push_back(Pick(1021, 285, 25));
    // The contract boxes start disabled: the number comes from the dictionary behind button 1021,
    // and the boxes stay closed to typing after a pick.
    ContractRow(t.items, WS_DISABLED);
    // Rows are placed by hand in dialog units. The one-line groups stand 28 apart (60, 88, 116,
    // 144), and the holder's group ends at 144 + 186 = 330, just above the SMS box at 336. A new
    // row means moving everything below it.
    t.items.insert(t.items.end(), {
        Check(1027, "Срочно (за дополнительную плату)", 200, 44, 190),
        Group("Валюта счета", 7, 60, 386, 24),
        Radio(1033, "EUR", 15, 71, 50, true),
        Radio(1035, "BYN", 75, 71, 50),
        Radio(1034, "USD", 135, 71, 50),
        Radio(1042, "RUB", 195, 71, 50),
        Group("Вид карты", 7, 88, 386, 24),
        Radio(1036, "Visa Electron", 15, 99, 70, true),
        Radio(1024, "Visa Business", 90, 99, 70),
        Radio(1048, "Visa Business Gold", 165, 99, 85),
        Radio(1039, "MasterCard Standard PayPass", 255, 99, 115),
        Pick(1050, 375, 98),
        Group("Срок действия карты", 7, 116, 386, 24),
        Radio(1015, "1 год", 15, 127, 50, true),
        Radio(1016, "2 года", 75, 127, 50),
        Radio(1030, "3 года", 135, 127, 50),
        Group("Персональные данные держателя", 7, 144, 386, 186),
        Label("Фамилия:", 14, 157, 60),
        Edit(1006, 80, 155, 150),
        Label("Имя:", 14, 173, 60),
        Edit(1007, 80, 171, 150),
        Label("Отчество:", 14, 189, 60),
        Edit(1008, 80, 187, 150),
        Pick(1047, 235, 187),
        Label("Имя и Фамилия латинскими буквами (как в паспорте):", 14, 205, 212),
        Edit(1010, 228, 203, 158, ES_UPPERCASE),
        Label("Дата рождения:", 14, 221, 60),
        Edit(1009, 80, 219, 60),
        Radio(1017, "резидент", 160, 221, 50, true),
        Radio(1020, "нерезидент", 215, 221, 60),
        Label("Серия, номер:", 14, 237, 60),
        Edit(1013, 80, 235, 80, ES_UPPERCASE),
        Label("Дата выдачи:", 170, 237, 50),
        Edit(1018, 225, 235, 60),
        Label("Кем выдан:", 14, 253, 60),
        Edit(1019, 80, 251, 306),
        Label("Идентификационный номер:", 14, 269, 108),
        Edit(1012, 124, 267, 90, ES_UPPERCASE),
        Label("Телефон рабочий:", 14, 285, 70),
        Edit(1022, 90, 283, 90),
        Label("Телефон мобильный:", 190, 285, 75),
        Edit(1023, 270, 283, 90),
        Label("Девичья фамилия матери (будет использоваться как пароль):", 14, 301, 224),
        Edit(1014, 242, 299, 144),
        // The limits of the card, kept out of sight: a linked limits application is made from them.
        {1058, "Button", "Лимиты", BS_GROUPBOX, 300, 396, 93, 44},
        {1055, "Button", "Стандартные", static_cast<DWORD>(BS_AUTORADIOBUTTON | WS_GROUP), 305, 406, 80, 10},
        {1056, "Button", "Индивидуальные", static_cast<DWORD>(BS_AUTORADIOBUTTON), 305, 416, 80, 10},
        {1057, "Button", "Оформить лимиты", static_cast<DWORD>(BS_PUSHBUTTON), 305, 426, 80, 12},
        Check(1028, "Осуществлять (за дополнительные платы) рассылку SMS-сообщений на номер:", 7, 336, 295, 16),
        Edit(1029, 303, 338, 87),
        Check(1045, "об операциях за пределами Республики Беларусь", 20, 356, 250),
        Check(1044, "об операциях в пределах Республики Беларусь", 20, 370, 250),
        Check(1053, "обо всех операциях", 20, 384, 250),
        Label("№ договора:", 7, 404, 50),
        Edit(1025, 60, 402, 100),
        Label("от", 168, 404, 12),
        Edit(1026, 182, 402, 60),
        {1051, "Static", "Дата заявления:", 0, 7, 422, 60, 8},
        Edit(1049, 70, 420, 60),
    });
    return t;
}

// The lambda lets the table be filled step by step and still be const.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    // The form is a WS_CHILD dialog that lives inside the host, so both templates must be in the
    // table.
    t.dialogs = {HostDialog(IDD_PERLAIN_HOST, 420, 330), FormTemplate()};
    t.icons = {{IDI_PERLAIN, 32, 32, {}}};
    t.bitmaps = {orn::cards::HintPicture(IDB_PERLAIN_HINT, 16)};
    return t;
}();

} // namespace

// Stands inside the namespace so that the name matches perlain::ResourceModule of the header; the
// table itself is not reachable from other sources.
ORN_MODULE_RESOURCES_AS(g_resources, ResourceModule)

} // namespace perlain
