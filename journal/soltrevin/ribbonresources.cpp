// The ribbon journal's own resources: the journal's menu and keys under the
// ribbon's command numbers, the label and texts of the ribbon and the
// pictures its commands' icons are cut from. The journal's other resources
// come with its sources.
#include "platform/win/afx.h"
#include "ribbonframe.h"
#include "journalresources.h"
#include "ribbonresource.h"

namespace {

const orn::res::Table kRibbonTable{
    {},
    {
        {IDS_RIBBON_ID_LABEL, "ID"},
        {ID_RIBBON_EDIT, "Редактировать запрос"},
        {ID_RIBBON_COPY_QUERY, "Новый запрос из копии"},
        {ID_RIBBON_PASTE, "Insert Clipboard contents\nPaste"},
    },
    {JournalMenu(IDR_RIBBON_MENU, RibbonEdition())},
    {JournalKeys(IDR_RIBBON_ACCEL, RibbonEdition())},
    {},
    {{IDB_RIBBON_COLOURS, 16 * 14, 16, {}},
     {IDB_RIBBON_CLIPBOARD, 16 * 4, 16, {}},
     {IDB_RIBBON_LARGE, 32 * 19, 32, {}},
     {IDB_RIBBON_FORMAT, 16 * 5, 16, {}}},
};

const orn::res::Registrar g_registrar(kRibbonTable, orn::res::Kind::Extension);

} // namespace
