// Resources of the journal view's later commands: the signatures list and its icons.
#include "pluginlib/signlist.h"
#include "querymngimpl.h"
#include "viewtools.h"
#include "platform/win/afx.h"

const sSignListIds kJournalSignList{IDD_SHOW_LIST_SIGN, IDC_SIGN_LIST, IDI_SIGN_PERSON, IDI_SIGN_GROUP,
                                    IDI_SIGN_NONE};

namespace {

const orn::res::Table kViewTable{
    {SignListTemplate(kJournalSignList)}, {}, {}, {}, SignListIcons(kJournalSignList), {},
};

const orn::res::Registrar g_viewRegistrar(kViewTable, orn::res::Kind::Extension);

} // namespace
