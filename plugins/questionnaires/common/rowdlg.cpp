/*
 * Runs a modal row dialog whose fields and rules are supplied by the caller. Fields and handlers
 * are set before DoModal; the first data exchange binds the controls and calls onInit, then the
 * values are shown and onShown runs. OnOK settles the focused field, reads the controls into the
 * values, runs the checks and calls onAccept before closing. After DoModal the caller can still
 * read the results through Value, because the fields outlive the window.
 */
#include "rowdlg.h"

#include "platform/win/mfc/ddx.h"
#include "pluginlib/smallcontrols.h"
#include "rowcells.h"
#include "leavedate.h"
#include "tabletexts.h"

namespace quest {

CRowDlg::CRowDlg(UINT templateId, int mode, CWnd* parent)
    : CDialog(templateId, parent), m_templateId(templateId), m_mode(mode) {}

CRowDlg::~CRowDlg() = default;

void CRowDlg::AddField(int id, FieldKind kind, std::unique_ptr<CWnd> control) {
    Field f{id, kind, std::move(control), {}};
    // These two kinds start at -1, so that an unset group is distinct from one set to 0.
    if (kind == FieldKind::Radio || kind == FieldKind::YesNo) f.value.number = -1;
    m_fields.push_back(std::move(f));
}

void CRowDlg::AddControl(int id, std::unique_ptr<CWnd> control) {
    m_controls.emplace_back(id, std::move(control));
}

FieldValue& CRowDlg::Value(int id) {
    for (Field& f : m_fields)
        if (f.id == id) return f.value;
    // An unknown id gets a shared scratch value, cleared on each such call: whatever is written
    // there is lost at the next unknown id.
    static FieldValue none;
    none = FieldValue();
    return none;
}

CWnd* CRowDlg::Control(int id) {
    for (Field& f : m_fields)
        if (f.id == id && f.control) return f.control.get();
    for (auto& [cid, control] : m_controls)
        if (cid == id) return control.get();
    return GetDlgItem(id);
}

void CRowDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // UpdateData comes through here again on each call, while a control may be subclassed just
    // once, so binding and onInit run on the first pass.
    if (!m_bound) {
        for (Field& f : m_fields)
            if (f.control) DDX_Control(pDX, f.id, *f.control);
        for (auto& [id, control] : m_controls)
            DDX_Control(pDX, id, *control);
        m_bound = true;
        if (onInit) onInit(*this);
    }
    for (Field& f : m_fields)
        ExchangeField(pDX, f.id, f.kind, f.value, f.control.get());
}

BOOL CRowDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ShowHelpPictures(this, static_cast<int>(m_templateId));
    SetWindowText(m_mode == 0 || m_mode == 1 ? captions[m_mode] : "");
    if (onShown) onShown(*this);
    return TRUE;
}

BOOL CRowDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // Controls may send notifications while the dialog is still being created; until binding is
    // done the handler is not called.
    if (onCommand && m_bound) onCommand(*this, id, HIWORD(wParam));
    if (HIWORD(wParam) == BN_CLICKED && GetHelpTopic(static_cast<int>(m_templateId), id) > 0) {
        ShowFieldHelp(this, m_templateId, id);
        return TRUE;
    }
    if (onClick && HIWORD(wParam) == BN_CLICKED && id != IDOK && id != IDCANCEL) {
        onClick(*this, id);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CRowDlg::OnOK() {
    // Enter walks the fields; only the OK button (or Ctrl, Alt) confirms.
    CWnd* focus = GetFocus();
    const bool modifier = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    if (!modifier && !(focus && focus->GetDlgCtrlID() == IDOK)) {
        NextDlgCtrl();
        return;
    }
    // Ctrl or Alt confirm from a field: the field is left first, as a click
    // on OK leaves it; a leave that refused its value stops here.
    if (CWnd* ok = GetDlgItem(IDOK); modifier && ok && focus != ok && ok->IsWindowEnabled()) ok->SetFocus();
    if (HWND field = TakeRefusedLeave(::GetFocus())) {
        ::SetFocus(field);
        return;
    }
    if (!UpdateData(TRUE)) return;
    // The table's text cannot hold its cell separator: refused where typed.
    for (const Field& f : m_fields)
        if ((f.kind == FieldKind::Text || f.kind == FieldKind::Tel) && f.value.text.Find('~') >= 0) {
            MessageBox(SeparatorMessage(), "Предупреждение", MB_OK | icon);
            if (CWnd* c = GetDlgItem(f.id)) c->SetFocus();
            return;
        }
    if (check) {
        const Refusal r = check(*this);
        // An empty text with stay set refuses silently; an empty text without it accepts the row.
        if (!r.text.IsEmpty() || r.stay) {
            if (!r.text.IsEmpty()) MessageBox(r.text, refusalCaption, MB_OK | icon);
            if (CWnd* c = GetDlgItem(r.control)) c->SetFocus();
            return;
        }
    }
    if (onAccept) onAccept(*this);
    EndDialog(IDOK);
}

} // namespace quest
