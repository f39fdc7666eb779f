#include "dlgservices.h"

namespace {

class PopupItemCmdUI : public CCmdUI {
public:
    HMENU menu = nullptr;
    void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        ::EnableMenuItem(menu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
};

} // namespace

void SetMinTrackSize(LPARAM minMaxInfo, int width, int height) {
    auto* info = reinterpret_cast<MINMAXINFO*>(minMaxInfo);
    if (!info) return;
    info->ptMinTrackSize.x = width;
    info->ptMinTrackSize.y = height;
}

void UpdatePopupMenu(CCmdTarget* target, HMENU popup) {
    if (!target || !popup) return;
    PopupItemCmdUI state;
    state.menu = popup;
    const int count = ::GetMenuItemCount(popup);
    state.m_nIndexMax = static_cast<UINT>(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        UINT id = ::GetMenuItemID(popup, i);
        if (id == static_cast<UINT>(-1)) {
            // A sub-menu goes by its first item.
            HMENU sub = ::GetSubMenu(popup, i);
            id = sub ? ::GetMenuItemID(sub, 0) : 0;
        }
        if (id == 0 || id == static_cast<UINT>(-1)) continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = id;
        state.DoUpdate(target, FALSE);
    }
}

void TrackContextMenu(CWnd* window, UINT menuId, CPoint point, CWnd* owner) {
    if (!window) return;
    if (point.x == -1 && point.y == -1) {
        CRect rect;
        window->GetWindowRect(&rect);
        point = rect.TopLeft();
    }
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(menuId), RT_MENU);
    HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(menuId));
    if (!menu) return;
    CWnd* target = owner ? owner : window;
    if (HMENU popup = ::GetSubMenu(menu, 0)) {
        UpdatePopupMenu(target, popup);
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, target->GetSafeHwnd(), nullptr);
    }
    ::DestroyMenu(menu);
}
