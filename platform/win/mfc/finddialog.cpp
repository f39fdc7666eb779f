/*
 * Shows a modeless find dialog and reports each request to its owner through a registered message.
 * Create puts the starting text and flags in m_fr, and OnInitDialog copies them to the controls.
 * OnOK and OnCancel go through Notify, which reads the controls back into m_fr and sends its
 * address; GetNotifier turns that address into the dialog again. PostNcDestroy deletes the object,
 * so it must be allocated with new.
 */
#include "platform/win/mfc/finddialog.h"

#include <cstdio>

#include "platform/win/controls/controls.h"
#include "platform/win/window/window.h"

IMPLEMENT_DYNAMIC(CFindReplaceDialog, CDialog)

BEGIN_MESSAGE_MAP(CFindReplaceDialog, CDialog)
ON_EN_CHANGE(IDC_FIND_WHAT, OnFindWhatChange)
END_MESSAGE_MAP()

namespace {

// Built on the first call and shared by later ones. WS_GROUP on the Up button starts the radio
// group that Down joins, so choosing one clears the other.
const orn::res::DialogTemplate& FindDialogTemplate() {
    static const orn::res::DialogTemplate tpl = [] {
        const DWORD tab = WS_TABSTOP | WS_VISIBLE;
        orn::res::DialogTemplate t;
        t.caption = "Найти";
        t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        t.cx = 236;
        t.cy = 62;
        t.items = {
            {0xFFFF, WC_STATIC, "&Что:", SS_LEFT | WS_VISIBLE, 4, 8, 42, 8},
            {IDC_FIND_WHAT, WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER | tab, 47, 7, 128, 12},
            {IDC_FIND_WHOLEWORD, WC_BUTTON, "Только слово &целиком", BS_AUTOCHECKBOX | tab, 4, 26, 100, 12},
            {IDC_FIND_MATCHCASE, WC_BUTTON, "С учетом &регистра", BS_AUTOCHECKBOX | tab, 4, 42, 100, 12},
            {0xFFFF, WC_BUTTON, "Направление", BS_GROUPBOX | WS_VISIBLE, 107, 26, 68, 28},
            {IDC_FIND_UP, WC_BUTTON, "&Вверх", BS_AUTORADIOBUTTON | WS_GROUP | tab, 111, 38, 25, 12},
            {IDC_FIND_DOWN, WC_BUTTON, "В&низ", BS_AUTORADIOBUTTON | tab, 138, 38, 35, 12},
            {IDOK, WC_BUTTON, "&Найти далее", BS_DEFPUSHBUTTON | tab, 182, 5, 50, 14},
            {IDCANCEL, WC_BUTTON, "Отмена", BS_PUSHBUTTON | tab, 182, 23, 50, 14},
        };
        return t;
    }();
    return tpl;
}

} // namespace

CFindReplaceDialog::CFindReplaceDialog() {
    // m_fr points into this very object, so a member-wise copy would still refer to the original's
    // buffer.
    m_fr.lpstrFindWhat = m_buffer;
    m_fr.wFindWhatLen = sizeof m_buffer;
    m_fr.lCustData = reinterpret_cast<LPARAM>(this);
}

BOOL CFindReplaceDialog::Create(BOOL, LPCTSTR findWhat, LPCTSTR, DWORD flags, CWnd* parent) {
    m_findWhat = findWhat ? findWhat : "";
    // Event flags are stripped so that FindNext and IsTerminating stay false until a notification.
    // All of m_fr must be ready before CreateIndirect, since OnInitDialog reads it.
    m_fr.Flags = flags & ~(FR_FINDNEXT | FR_DIALOGTERM);
    m_fr.hwndOwner = parent ? parent->GetSafeHwnd() : nullptr;
    // Longer text is cut to 127 bytes plus the terminator, while m_findWhat keeps it whole.
    std::snprintf(m_buffer, sizeof m_buffer, "%s", m_findWhat.GetString());
    return CreateIndirect(&FindDialogTemplate(), parent);
}

CFindReplaceDialog* CFindReplaceDialog::GetNotifier(LPARAM lParam) {
    auto* fr = reinterpret_cast<FINDREPLACE*>(lParam);
    if (!fr) return nullptr;
    return reinterpret_cast<CFindReplaceDialog*>(fr->lCustData);
}

BOOL CFindReplaceDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_FIND_WHAT, m_findWhat);
    CheckDlgButton(IDC_FIND_WHOLEWORD, (m_fr.Flags & FR_WHOLEWORD) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FIND_MATCHCASE, (m_fr.Flags & FR_MATCHCASE) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FIND_DOWN, (m_fr.Flags & FR_DOWN) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_FIND_UP, (m_fr.Flags & FR_DOWN) ? BST_UNCHECKED : BST_CHECKED);
    auto hide = [this](int id, bool off) {
        if (off)
            if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    };
    // Hidden buttons keep their check state, so Notify still reports the choice Create was given.
    hide(IDC_FIND_UP, m_fr.Flags & FR_HIDEUPDOWN);
    hide(IDC_FIND_DOWN, m_fr.Flags & FR_HIDEUPDOWN);
    hide(IDC_FIND_MATCHCASE, m_fr.Flags & FR_HIDEMATCHCASE);
    hide(IDC_FIND_WHOLEWORD, m_fr.Flags & FR_HIDEWHOLEWORD);
    OnFindWhatChange();
    return TRUE;
}

void CFindReplaceDialog::OnFindWhatChange() {
    // Nothing to look for: the find button waits for a text.
    GetDlgItemText(IDC_FIND_WHAT, m_findWhat);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!m_findWhat.IsEmpty());
}

void CFindReplaceDialog::Notify(DWORD what) {
    // Rebuilds the choices from the controls and keeps the other bits. From 0x4001 (down,
    // direction hidden) with match case ticked: 0x4000, then 0x4004, then 0x4005, and FR_FINDNEXT
    // makes 0x400D.
    DWORD flags = m_fr.Flags & ~(FR_FINDNEXT | FR_DIALOGTERM | FR_DOWN | FR_MATCHCASE | FR_WHOLEWORD);
    if (IsDlgButtonChecked(IDC_FIND_WHOLEWORD)) flags |= FR_WHOLEWORD;
    if (IsDlgButtonChecked(IDC_FIND_MATCHCASE)) flags |= FR_MATCHCASE;
    if (!IsDlgButtonChecked(IDC_FIND_UP)) flags |= FR_DOWN;
    m_fr.Flags = flags | what;
    GetDlgItemText(IDC_FIND_WHAT, m_findWhat);
    std::snprintf(m_buffer, sizeof m_buffer, "%s", m_findWhat.GetString());
    static const UINT message = ::RegisterWindowMessage(FINDMSGSTRING);
    // The owner may be gone by now. SendMessage waits for the handler, so m_fr stays valid while
    // it is read.
    if (m_fr.hwndOwner && ::IsWindow(m_fr.hwndOwner))
        ::SendMessage(m_fr.hwndOwner, message, 0, reinterpret_cast<LPARAM>(&m_fr));
}

// The base OnOK is not called, because the dialog stays open for further searches.
void CFindReplaceDialog::OnOK() {
    if (m_findWhat.IsEmpty()) return;
    Notify(FR_FINDNEXT);
}

void CFindReplaceDialog::OnCancel() {
    // Must precede DestroyWindow: Notify reads the controls, and destruction also deletes this
    // object.
    Notify(FR_DIALOGTERM);
    DestroyWindow();
}

void CFindReplaceDialog::PostNcDestroy() {
    CDialog::PostNcDestroy();
    delete this;
}
