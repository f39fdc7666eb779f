// Resources of the journal view's later commands: the signatures list and its icons.
#include "querymngimpl.h"
#include "viewtools.h"
#include "platform/win/afx.h"

namespace {

const orn::res::Table kViewTable{
    {
        {IDD_SHOW_LIST_SIGN,
         "Подписи ЭЦП",
         WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
         "MS Sans Serif",
         8,
         0,
         0,
         300,
         180,
         {
             {IDC_SIGN_LIST, WC_LISTVIEW, "",
              WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS, 7, 7, 286, 145},
             {IDOK, "Button", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 243, 159, 50, 14},
         }},
    },
    {},
    {},
    {},
    {{IDI_SIGN_PERSON, 16, 16, {}}, {IDI_SIGN_GROUP, 16, 16, {}}, {IDI_SIGN_NONE, 16, 16, {}}},
    {},
};

const orn::res::Registrar g_viewRegistrar(kViewTable, orn::res::Kind::Extension);

} // namespace
