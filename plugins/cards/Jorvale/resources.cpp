#include "platform/win/resources/resources.h"

#include "cardtemplates.h"
#include "resource.h"

namespace jorvale {

namespace {

using orn::res::DialogTemplate;
using namespace orn::cards::tmpl;

DialogTemplate HostTemplate() {
    return HostDialog(IDD_JORVALE_HOST, 420, 290);
}

DialogTemplate FormTemplate() {
    DialogTemplate t{IDD_JORVALE_FORM, "", WS_CHILD, "MS Sans Serif", 8, 0, 0, 400, 250};
    t.items = {
        Label("Клиент:", 7, 9, 40),
        Edit(1000, 50, 7, 240, ES_READONLY),
        Label("УНП:", 300, 9, 20),
        Edit(1001, 325, 7, 68, ES_READONLY),
        Label("Счет:", 7, 27, 40),
        {1002, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 50, 25, 230, 120},
        Label("Контракт №", 7, 45, 40),
        Edit(1003, 50, 43, 25),
        Edit(1004, 78, 43, 25, ES_UPPERCASE),
        Edit(1005, 106, 43, 60),
        {kNoId, "Button", "Карта", BS_GROUPBOX, 7, 60, 386, 44},
        Label("ФИО:", 14, 73, 50),
        Edit(1017, 70, 71, 280),
        {1019, "Button", "", WS_TABSTOP | BS_PUSHBUTTON | BS_BITMAP, 355, 71, 14, 12},
        Label("Номер RBS:", 14, 89, 50),
        Edit(1018, 70, 87, 180, ES_UPPERCASE),
        {kNoId, "Button", "Операция", BS_GROUPBOX, 7, 108, 386, 24},
        Radio(1006, "Заблокировать карточку", 15, 119, 120, true),
        Radio(1007, "Разблокировать карточку", 150, 119, 120),
        {kNoId, "Button", "Причина блокировки/разблокировки", BS_GROUPBOX, 7, 136, 386, 80},
        Radio(1008, "Утеря/кража карточки", 15, 147, 120, true),
        Radio(1009, "Обнаружение карточки", 15, 159, 120),
        Radio(1010, "Возврат карточки", 15, 171, 120),
        Radio(1011, "Иное (указать)", 15, 183, 120),
        Label("Иное:", 140, 183, 25),
        Edit(1012, 170, 181, 216, ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL, 30),
        {1026, "Static", "Дата заявления:", 0, 7, 224, 60, 8},
        Edit(1049, 70, 222, 60),
    };
    return t;
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    t.dialogs = {HostTemplate(), FormTemplate()};
    t.icons = {{IDI_JORVALE, 32, 32, {}}};
    return t;
}();

const orn::res::Registrar g_registrar(g_resources, orn::res::Kind::Regular);

} // namespace

HINSTANCE ResourceModule() {
    return orn::res::ModuleOfTable(&g_resources);
}

} // namespace jorvale
