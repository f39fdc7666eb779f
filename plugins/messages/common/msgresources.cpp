// The family's resources, registered by each plug-in for itself: the choice
// between a message and its attached file, and the refusal text.
#include "msgtype.h"
#include "platform/win/resources/resources.h"
#include "pluginlib/formtemplate.h"

namespace orn::msgs {

namespace {

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate d =
        orn::plugin::ModalTemplate(IDD_CHOOSEDOC, "Выберите документ для просмотра", 204, 57);
    const char* message = ThisMessageType().messageChoice;
    d.items = {
        {IDC_CHOOSE_MESSAGE, "Button", message ? message : "", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 7,
         7, 139, 10},
        {IDC_CHOOSE_FILE, "Button", "Вложенный файл", BS_AUTORADIOBUTTON, 7, 20, 75, 10},
        {IDOK, "Button", "OK", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 50, 36, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 103, 36, 50, 14},
    };
    t.dialogs.push_back(d);
    t.strings[IDS_NOT_BY_CLIENT] = "Данный запрос не может быть создан клиентом.";
    return t;
}();

} // namespace

ORN_EXTENSION_RESOURCES_AS(g_resources, Instance)

} // namespace orn::msgs
