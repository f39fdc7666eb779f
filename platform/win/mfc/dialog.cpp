/*
 * Creates dialog windows from templates and runs them modeless (Create, CreateIndirect) or modal
 * (DoModal). Both routes name this object through SetWindowBeingCreated around CreateFromTemplate
 * and clear it straight after. WM_INITDIALOG then reaches HandleInitDialog, whose OnInitDialog
 * fills the controls through UpdateData. OnOK reads them back before EndDialog records the result
 * that DoModal returns.
 */
#include "platform/win/mfc/dialog.h"

#include "platform/win/exceptions.h"
#include "platform/win/mfc/app.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent)
    : m_nIDHelp(templateId), m_lpszTemplateName(MAKEINTRESOURCE(templateId)), m_pParentWnd(parent) {}

// A name may be an integer id packed into a pointer, which must not be read as text. Real text is
// copied, so m_lpszTemplateName stays valid after the caller's string is gone.
CDialog::CDialog(LPCTSTR templateName, CWnd* parent) : m_pParentWnd(parent) {
    if (IS_INTRESOURCE(templateName)) {
        m_lpszTemplateName = templateName;
    } else {
        m_strTemplateName = templateName;
        m_lpszTemplateName = m_strTemplateName;
    }
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
    m_nIDHelp = templateId;
    return Create(MAKEINTRESOURCE(templateId), parent);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent) {
    if (!IS_INTRESOURCE(templateName)) {
        m_strTemplateName = templateName;
        templateName = m_strTemplateName;
    }
    m_lpszTemplateName = templateName;
    const orn::res::DialogTemplate* tpl = orn::res::FindDialog(templateName);
    if (!tpl) return FALSE;
    return CreateIndirect(tpl, parent);
}

BOOL CDialog::CreateIndirect(const orn::res::DialogTemplate* tpl, CWnd* parent) {
    if (!tpl) return FALSE;
    if (parent) m_pParentWnd = parent;
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // A child template without a parent gets no fallback: the main window becomes the owner of
    // non-child dialogs only.
    if (!owner && !(tpl->style & WS_CHILD))
        if (CWnd* main = AfxGetMainWnd()) owner = main->GetSafeHwnd();
    orn::mfc::SetWindowBeingCreated(this);
    HWND h = orn::dlg::CreateFromTemplate(*tpl, AfxGetResourceHandle(), owner, nullptr, 0);
    orn::mfc::SetWindowBeingCreated(nullptr);
    if (!h) {
        // The handle can already be attached when creation fails, so it is dropped here.
        if (m_hWnd) Detach();
        return FALSE;
    }
    return TRUE;
}

HWND CDialog::PreModal() {
    HWND parent = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (!parent)
        if (CWnd* main = AfxGetMainWnd()) parent = main->GetSafeHwnd();
    // Disabling a mere child window would leave the rest of its top-level window usable, so the
    // root is taken.
    if (parent) parent = GetAncestor(parent, GA_ROOT);
    m_hWndTop = parent;
    return parent;
}

INT_PTR CDialog::DoModal() {
    HINSTANCE found = nullptr;
    const orn::res::DialogTemplate* tpl = orn::res::FindDialog(m_lpszTemplateName, &found);
    if (!tpl) return -1;
    // The found template is const, so visibility is cleared on a copy.
    orn::res::DialogTemplate modal = *tpl;
    modal.style &= ~WS_VISIBLE;
    HWND parent = PreModal();
    bool enableParent = false;
    // A parent that was already disabled, say by an outer dialog, is not enabled again on the way
    // out.
    if (parent && ::IsWindowEnabled(parent)) {
        ::EnableWindow(parent, FALSE);
        enableParent = true;
    }
    m_nModalResult = -1;
    orn::mfc::SetWindowBeingCreated(this);
    HWND h = orn::dlg::CreateFromTemplate(modal, found, parent, nullptr, 0);
    orn::mfc::SetWindowBeingCreated(nullptr);
    // OnInitDialog may end the dialog during creation. The loop is then skipped and the stored
    // result read instead.
    if (h && ::IsWindow(h) && !orn::dlg::IsEnded(h)) {
        m_nModalResult = static_cast<int>(orn::dlg::RunModal(h, tpl->name ? 0 : tpl->id));
    } else if (h && ::IsWindow(h)) {
        m_nModalResult = static_cast<int>(orn::dlg::Result(h));
    }
    // The parent is enabled before the dialog is destroyed; otherwise Windows could activate some
    // other window.
    if (enableParent) ::EnableWindow(parent, TRUE);
    if (parent && ::IsWindow(parent)) ::SetActiveWindow(parent);
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    PostModal();
    return m_nModalResult;
}

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    if (m_hWnd) ::EndDialog(m_hWnd, result);
}

void CDialog::NextDlgCtrl() const {
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}
void CDialog::PrevDlgCtrl() const {
    ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}
void CDialog::GotoDlgCtrl(CWnd* control) {
    // A nonzero lParam makes wParam a control handle; with zero, as in the two methods above,
    // wParam is a direction.
    if (control) ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->GetSafeHwnd()), 1);
}
void CDialog::SetDefID(UINT id) {
    ::SendMessage(m_hWnd, DM_SETDEFID, id, 0);
}
DWORD CDialog::GetDefID() const {
    // The id sits in the low word and DC_HASDEFID in the high word, so callers need LOWORD.
    return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0));
}
void CDialog::MapDialogRect(LPRECT rect) const {
    ::MapDialogRect(m_hWnd, rect);
}

BOOL CDialog::OnInitDialog() {
    if (!UpdateData(FALSE)) {
        EndDialog(-1);
        return FALSE;
    }
    return TRUE;
}

void CDialog::OnOK() {
    // When the transfer fails, the dialog stays open for correction.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
    if (!m_hWnd || !msg) return FALSE;
    // Keys go through the dialog manager: Tab, Enter, Escape, arrows, mnemonics.
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST) return ::IsDialogMessage(m_hWnd, msg);
    return FALSE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    PreInitDialog();
    Default();
    // The message returns this value, not that of Default: TRUE lets the dialog manager set the
    // initial focus.
    return OnInitDialog();
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM) {
    OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
    return Default();
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()
