/*
 * Runs a plug-in's form as a modal dialog, driven by the functions and numbers in its CertPlugin.
 * The entry points select the plug-in's resources and build a CCertHost, whose CreateForm puts the
 * form view above the band of buttons and widens the dialog to fit. Keyboard OK and Cancel
 * commands in the form are posted on to the host. On saving, SaveForm moves the control values
 * into the form and then into the parameter list. CheckQueryInternal keeps the refused row in
 * m_refusedRow, where FocusControl picks it up to show it.
 */
#include "accountcert.h"

#include <algorithm>

#include "checkmsg.h"
#include "controls/plovent/dateedit.h"
#include "core/tevrand/moduleresource.h"
#include "platform/win/ui/driver.h"

namespace orn::accountcert {

// Only the pointer is stored; CreateIn and OnCommand use it unchecked, so the host must be
// non-null and outlive the form.
CCertForm::CCertForm(UINT templateId, CCertHost* host) : CFormView(templateId), m_pHost(host) {}

BOOL CCertForm::CreateIn(CWnd* parent, const RECT& rect) {
    // Stays in scope until the return, so both the template and whatever InitForm loads are
    // covered by the plug-in's resources.
    CModuleResourceManage resources(m_pHost->Plugin().resources());
    const UINT id = m_pHost->Plugin().formTemplate;
    if (!CFormView::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parent, id))
        return FALSE;
    // A control taking the focus outside the visible part is scrolled into view.
    SetFocusScrollMargin(7);
    // Runs only once the window exists, since InitForm may need its controls; a failed Create
    // returns before it.
    InitForm();
    return TRUE;
}

// The order matters: the form's own keys are taken before the base class sees the message. TRUE
// means the key is used up, FALSE lets it travel on.
BOOL CCertForm::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        CWnd* focus = GetFocus();
        const int id = focus ? focus->GetDlgCtrlID() : 0;
        // Only a direct child of the form counts; when the focus is in a window nested deeper,
        // Enter takes the normal path.
        if (focus && focus->GetParent() == this && ClicksOnEnter(id)) {
            SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus->GetSafeHwnd()));
            // Swallowing the key keeps the same Enter from also producing the dialog's OK command.
            return TRUE;
        }
    }
    // The high bit of GetKeyState tells that Ctrl is held down.
    if (m_bCtrlRClearsRadio && msg->message == WM_KEYDOWN && msg->wParam == 'R' &&
        (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        HWND focus = ::GetFocus();
        // The low four bits of a button's style hold its type, so they are masked out before
        // comparing.
        if (focus && (::GetWindowLong(focus, GWL_STYLE) & 0x0F) == BS_AUTORADIOBUTTON) {
            ::SendMessage(focus, BM_SETCHECK, BST_UNCHECKED, 0);
            // BM_SETCHECK sends no click notification, so one is posted by hand; by the time it is
            // handled the button is already cleared.
            PostMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focus), BN_CLICKED), reinterpret_cast<LPARAM>(focus));
            return TRUE;
        }
    }
    // Escape is the host's; "+" and "-" go to the control as typed.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return FALSE;
    if (msg->message == WM_CHAR && (msg->wParam == '+' || msg->wParam == '-')) return FALSE;
    return CFormView::PreTranslateMessage(msg);
}

// OK and Cancel are posted rather than sent, so this handler has returned before the host acts on
// them. When LeaveForSave answers false nothing is posted, yet the command still counts as
// handled.
BOOL CCertForm::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDOK) {
        // The OK of the dialog keyboard is the host's OK.
        if (LeaveForSave(m_pHost->GetDlgItem(IDOK))) m_pHost->PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        m_pHost->PostMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

BEGIN_MESSAGE_MAP(CCertHost, CStdFormDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CCertHost::CCertHost(const CertPlugin& plugin, int mode, std::vector<CParam>* params, Account* account,
                     long id, long status, CWnd* parent)
    : CStdFormDlg(plugin.hostTemplate, mode, params, account, &m_id, &m_status, parent), m_plugin(plugin),
      m_id(id), m_status(status) {}

// A null id or status falls back to the host's own member. Those members get their 0 only after
// the base constructor has returned, so the base may keep the pointers but must not rely on the
// values while it is being constructed. The plug-in description is held by reference and must
// outlive the dialog.
CCertHost::CCertHost(const CertPlugin& plugin, int mode, std::vector<CParam>* params, Account* account,
                     long* id, long* status, CWnd* parent)
    : CStdFormDlg(plugin.hostTemplate, mode, params, account, id ? id : &m_id, status ? status : &m_status,
                  parent),
      m_plugin(plugin), m_id(0), m_status(0) {}

CCertHost::~CCertHost() = default;

BOOL CCertHost::OnInitDialog() {
    CStdFormDlg::OnInitDialog();
    if (m_pForm) {
        // Without a firstControl, or when the form has no such control, the form itself takes the
        // focus.
        CWnd* first = m_plugin.firstControl ? m_pForm->GetDlgItem(m_plugin.firstControl) : nullptr;
        if (first)
            first->SetFocus();
        else
            m_pForm->SetFocus();
    }
    return FALSE; // the focus is set
}

void CCertHost::CreateForm() {
    SetIcon(reinterpret_cast<HICON>(static_cast<UINT_PTR>(m_plugin.icon)), TRUE);
    CRect client;
    GetClientRect(&client);
    // Recorded before the resize at the end, because OnSize measures how far to move the buttons
    // from this size.
    m_client = CSize(client.Width(), client.Height());
    // A client area 400 high with a band of 40 leaves 360 for the form; the max keeps the
    // rectangle from turning over when the band is the taller.
    client.bottom = std::max(client.top, client.bottom - m_plugin.buttonBand);
    m_pForm = m_plugin.makeForm(this);
    if (!m_pForm || !m_pForm->CreateIn(this, client)) {
        // A null m_pForm is what the other methods test: SaveForm then answers 0 and FocusControl
        // does nothing.
        m_pForm = nullptr;
        return;
    }
    m_pForm->UpdateData(FALSE);
    m_pForm->SetFocus();
    // As wide as the whole form with its scroll bar and frame; this is the
    // smallest size the dialog takes.
    CRect window;
    GetWindowRect(&window);
    const int width = m_pForm->GetTotalSize().cx + ::GetSystemMetrics(SM_CXVSCROLL) +
                      ::GetSystemMetrics(SM_CYVTHUMB) + 2 * ::GetSystemMetrics(SM_CXFRAME);
    // Only the width changes. The resulting WM_SIZE runs OnSize, which fits the form and shifts
    // the buttons.
    SetWindowPos(nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Can run before the form exists, hence the tests of m_pForm and its window handle.
void CCertHost::OnSize(UINT type, int cx, int cy) {
    CStdFormDlg::OnSize(type, cx, cy);
    if (m_pForm && m_pForm->GetSafeHwnd())
        m_pForm->MoveWindow(0, 0, cx, std::max(0, cy - m_plugin.buttonBand));
    // The width is 0 until a first size is recorded, and there is nothing to measure a shift
    // against. Afterwards, growing from 600x400 to 700x450 moves each button 50 right and 50 down.
    if (m_client.cx > 0) {
        // The buttons keep their place against the middle and the bottom.
        const int dx = (cx - m_client.cx) / 2, dy = cy - m_client.cy;
        for (int id : {IDOK, IDCANCEL}) {
            CWnd* button = GetDlgItem(id);
            if (!button || (dx == 0 && dy == 0)) continue;
            CRect rect;
            button->GetWindowRect(&rect);
            // GetWindowRect answers in screen coordinates, while SetWindowPos places a child in
            // its parent's client area.
            ScreenToClient(&rect);
            button->SetWindowPos(nullptr, rect.left + dx, rect.top + dy, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // The shifts are relative to the last layout, so the new size must replace the old one after
    // each pass.
    m_client = CSize(cx, cy);
}

int CCertHost::SaveForm() {
    if (!m_pForm) return 0;
    // Must come before SaveToParams, which would otherwise store values from before the user's
    // last edits.
    m_pForm->UpdateData(TRUE);
    return m_pForm->SaveToParams();
}

long CCertHost::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) {
    // Cleared first, so a check that sets no row can't leave the one from an earlier refusal for
    // FocusControl.
    m_refusedRow = 0;
    int spare = -1;
    const long rc = m_plugin.check(query, parent, controlId, &spare, m_plugin.queryType, &m_refusedRow);
    if (page) *page = -1;
    return rc;
}

// A missing, disabled or hidden control leaves the focus where it is, and the refused row isn't
// shown either.
void CCertHost::FocusControl(int controlId, int) {
    if (!m_pForm || controlId <= 0) return;
    CWnd* control = m_pForm->GetDlgItem(controlId);
    if (!control || !control->IsWindowEnabled() || !control->IsWindowVisible()) return;
    control->SetFocus();
    m_pForm->ShowRefusedRow(controlId, m_refusedRow);
}

namespace {

// The argument types choose the constructor: long values or long pointers for ID and status. The
// resource selection lies outside the try, so it still holds while an exception is reported; after
// either report the result is IDCANCEL.
template <class... Args> int RunHost(const CertPlugin& plugin, const char* place, Args... args) {
    CModuleResourceManage resources(plugin.resources());
    try {
        CCertHost dlg(plugin, args...);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, place);
    } catch (...) {
        orn::checkmsg::ReportUnknown(place);
    }
    return IDCANCEL;
}

} // namespace

int AddEditQuery(const CertPlugin& plugin, int mode, std::vector<CParam>* params, Account* account, long id,
                 long status, CWnd* parent) {
    // Without a parameter list no dialog is opened, and the caller gets the same answer as for a
    // cancelled one.
    if (!params) return IDCANCEL;
    return RunHost(plugin, "AddEditQuery", mode, params, account, id, status, parent);
}

int NewEditQuery(const CertPlugin& plugin, int mode, std::vector<CParam>* params, Account* account, long* id,
                 long* status, CWnd* parent) {
    if (!params) return IDCANCEL;
    return RunHost(plugin, "NewEditQuery", mode, params, account, id, status, parent);
}

long CheckQuery(const CertPlugin& plugin, CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    if (!query) return -11;
    CModuleResourceManage resources(plugin.resources());
    int control = -1, spare = -1;
    return orn::checkmsg::Guard("CheckQuery", -11, [&] {
        // No form is open here, so the control to focus is dropped and row is null; a plug-in's
        // check must test row before writing to it.
        return static_cast<int>(plugin.check(query, parent, &control, &spare, 0, nullptr));
    });
}

} // namespace orn::accountcert
