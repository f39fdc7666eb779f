#include "stdgridwnd_plugin.h"

#include "formview.h"
#include "win/resources/resources.h"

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

void CStdGridWnd::OnSetFocus(CWnd* oldWnd) {
    CStdGridWndBase::OnSetFocus(oldWnd);
    if (auto* page = DYNAMIC_DOWNCAST(CStdFormView, m_pParentView)) page->ScrollToControl(m_hWnd);
}

} // namespace orn::plug
