#include "stdgridwnd_plugin.h"

#include "formview.h"
#include "platform/win/resources/resources.h"

namespace {

// The grid's context menu, in this module's own resources.
const orn::res::Table& PlugGridResources() {
    static const orn::res::Table table = [] {
        orn::res::Table t;
        orn::res::MenuTemplate menu;
        menu.id = IDR_PLUGGRID_MENU;
        menu.items = {{0,
                       "Меню",
                       MF_POPUP,
                       {{ID_PLUGGRID_ADD, "Добавить\tInsert", 0, {}},
                        {ID_PLUGGRID_EDIT, "Редактировать\tEnter", 0, {}},
                        {ID_PLUGGRID_DEL, "Удалить\tDelete", 0, {}}}}};
        t.menus.push_back(menu);
        return t;
    }();
    return table;
}
const orn::res::Registrar g_plugGridResources(PlugGridResources());

} // namespace

namespace orn::plug {

IMPLEMENT_DYNAMIC(CStdGridWnd, CStdGridWndBase)

BEGIN_MESSAGE_MAP(CStdGridWnd, CStdGridWndBase)
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CStdGridWnd::CStdGridWnd()
    : CStdGridWndBase(
          {IDR_PLUGGRID_MENU, ID_PLUGGRID_ADD, ID_PLUGGRID_EDIT, ID_PLUGGRID_DEL, kGridButtonColumnBit}) {}

CStdGridWnd::~CStdGridWnd() = default;

BOOL CStdGridWnd::OnStartEditing(ROWCOL row, ROWCOL col) {
    const BOOL any = CStdGridWndBase::OnStartEditing(row, col);
    return any || (!IsTitle(row, col) && CanEditCell(row, col));
}

BOOL CStdGridWnd::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType mt, int type) {
    // The cells show the grid's records: a kept edit goes to the record, not
    // into the kit's own store, where it would hide the record's later changes.
    if (type == 0 && style && style->GetIncludeValue() && !IsTitle(row, col) && CanEditCell(row, col)) {
        StoreCell(row, col, style->GetValue());
        return TRUE;
    }
    return CStdGridWndBase::StoreStyleRowCol(row, col, style, mt, type);
}

void CStdGridWnd::OnSetFocus(CWnd* oldWnd) {
    CStdGridWndBase::OnSetFocus(oldWnd);
    if (auto* page = DYNAMIC_DOWNCAST(CStdFormView, m_pParentView)) page->ScrollToControl(m_hWnd);
}

} // namespace orn::plug
