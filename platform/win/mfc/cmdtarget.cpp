#include "platform/win/mfc/cmdtarget.h"

#include "platform/win/mfc/wnd.h"
#include "platform/win/ui/driver.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

namespace {
bool IsCommandEntry(UINT message) {
    return message == WM_COMMAND || message == WM_NOTIFY || message == WM_COMMAND + WM_REFLECT_BASE ||
           message == WM_NOTIFY + WM_REFLECT_BASE;
}
} // namespace

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code,
                                                     UINT id) {
    for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
            if (e->nMessage == ORN_REGISTERED_MARKER) {
                if (e->pRegistered && *e->pRegistered == message && message != 0) return e;
                continue;
            }
            if (e->nMessage != message) continue;
            if (message == WM_NOTIFY || message == WM_NOTIFY + WM_REFLECT_BASE) {
                if (LOWORD(e->nCode) != LOWORD(code)) continue;
            } else if (IsCommandEntry(message)) {
                if (e->nCode != code) continue;
            }
            if (message == WM_COMMAND || message == WM_NOTIFY)
                if (id < e->nID || id > e->nLastID) continue;
            return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT message = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    if (HIWORD(static_cast<UINT>(nCode)) == WM_NOTIFY && nCode != static_cast<int>(CN_UPDATE_COMMAND_UI)) {
        message = WM_NOTIFY;
        code = LOWORD(static_cast<UINT>(nCode));
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(GetMessageMap(), message, code, nID);
    if (!e) return FALSE;
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    AFX_MSGCALL c;
    c.nMsg = message;
    c.nID = nID;
    c.nCode = nCode;
    c.pExtra = pExtra;
    BOOL handled = e->pfn(this, c);
    if (static_cast<UINT>(nCode) == CN_UPDATE_COMMAND_UI && pExtra)
        return !static_cast<CCmdUI*>(pExtra)->m_bContinueRouting;
    return handled;
}

namespace {
int g_waitCount = 0;
}

void CCmdTarget::BeginWaitCursor() {
    ++g_waitCount;
    orn::ui::CurrentDriver().SetCursor(IDC_WAIT);
}

void CCmdTarget::EndWaitCursor() {
    if (g_waitCount > 0) --g_waitCount;
    if (g_waitCount == 0) orn::ui::CurrentDriver().SetCursor(IDC_ARROW);
}

void CCmdTarget::RestoreWaitCursor() {
    if (g_waitCount > 0) orn::ui::CurrentDriver().SetCursor(IDC_WAIT);
}

// ---- CCmdUI ----

void CCmdUI::Enable(BOOL bOn) {
    if (m_pOther) {
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            if (HWND parent = ::GetParent(m_pOther->m_hWnd)) ::SendMessage(parent, WM_NEXTDLGCTL, 0, FALSE);
        }
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pOther && (m_pOther->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON))
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

void CCmdUI::SetRadio(BOOL bOn) {
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR text) {
    if (m_pOther) m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    if (!target) return FALSE;
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    BOOL handled = target->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        if (!target->OnCmdMsg(m_nID, CN_COMMAND, this, &info)) Enable(FALSE);
    }
    return handled;
}
