/*
 * Runs the dialog in which a guarantee application is added, edited, copied or reworked by the
 * bank, whichever plug-in supplies the form. RunDialog makes a CGuarantyDlg, which holds one
 * CGuarantyView; values go from the current parameter vector into the view with LoadFromQuery and
 * UpdateData(FALSE), and return with UpdateData(TRUE) and SaveToQuery. OnOK then has the plug-in
 * check a query made from them and passes it to Store. For a returned query the current vector is
 * either the client's or m_bankCopy, so the pointer may move only after the shown values are
 * saved.
 */
#include "guarantydlg.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "banktext.h"
#include "controls/plovent/dateedit.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "formlimits.h"
#include "formstate.h"
#include "termsvalues.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/view.h"
#include "platform/win/profile.h"
#include "platform/win/resources/resources.h"
#include "platform/win/ui/driver.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/smallcontrols.h"

namespace guarantees {

namespace {

constexpr int kFormId = 130;
// Height kept free under the view for the row of buttons.
constexpr int kButtonBand = 44;
constexpr int kMinWidth = 700, kMinHeight = 400;

} // namespace

sQueryType& TypeRecord(long type) {
    // One record serves every caller. A call changes its QueryType alone; the name and parameters
    // loaded earlier remain until they are loaded again.
    static sQueryType record;
    record.QueryType = type;
    return record;
}

// ---- the form view ----

BEGIN_MESSAGE_MAP(CGuarantyView, CFormView)
ON_WM_PAINT()
END_MESSAGE_MAP()

CGuarantyView::CGuarantyView(UINT templateId, CGuarantyDlg* dlg) : CFormView(templateId), m_pDlg(dlg) {}

BOOL CGuarantyView::CreateIn(CWnd* parent) {
    // The form's template is looked up during Create, so the plug-in's resources must be current
    // by then. The empty rectangle is harmless, since the dialog's Layout gives the view its size.
    CModuleResourceManage resources(m_pDlg->Plugin().resources());
    if (!CFormView::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), parent,
                           kFormId))
        return FALSE;
    SetFocusScrollMargin(7);
    InitForm();
    return TRUE;
}

std::vector<CParam>& CGuarantyView::Params() {
    return m_pDlg->Current();
}
int CGuarantyView::Mode() const {
    return m_pDlg->Mode();
}
int CGuarantyView::Kind() const {
    return m_pDlg->Kind();
}
long CGuarantyView::QueryId() const {
    return m_pDlg->QueryId();
}

void CGuarantyView::Enable(std::initializer_list<int> ids, bool enable) {
    for (int id : ids)
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

// Notes which control to frame for a parameter the bank returned. It works on ids only and so can
// run before the view has a window; the controls are looked up when the frames are drawn.
void CGuarantyView::MarkBankEdit(const char* name, const char* bankValue, const char* clientValue) {
    for (const FrameEntry& e : FrameTable()) {
        if (std::strcmp(e.name, name) != 0) continue;
        int control = 0;
        if (!e.group) {
            control = e.controls.empty() ? 0 : e.controls.front();
        } else {
            const int count = static_cast<int>(e.controls.size());
            // The option a stored value names: its text exactly the index.
            auto option = [&](const char* text) -> int {
                for (int k = 0; k < count; ++k) {
                    CString index;
                    // In a one-based group "1" names the first button, otherwise "0" does. The
                    // comparison is by text, so "01" names none.
                    index.Format("%d", e.oneBased ? k + 1 : k);
                    if (index == text) return k;
                }
                return -1;
            };
            int k = option(bankValue);
            if (k < 0) {
                // The bank cleared the choice, so no button of its own can be framed; the one the
                // client had chosen is framed instead. Another value that matches no button leaves
                // the group unmarked.
                const bool none = e.oneBased ? std::atoi(bankValue) < 1 : std::strcmp(bankValue, "-1") == 0;
                if (none) k = option(clientValue);
            }
            if (k >= 0) control = e.controls[static_cast<size_t>(k)];
        }
        if (control) m_marks.push_back({name, control, 0});
        return;
    }
}

void CGuarantyView::DrawBankEditFrames(CDC* dc) {
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen* old = dc->SelectObject(&red);
    for (const BankEditMark& m : m_marks) {
        CWnd* control = GetDlgItem(m.control);
        if (!control) continue;
        CRect r;
        // GetWindowRect gives screen coordinates, and the conversion yields the place where the
        // control stands now, scrolling included.
        control->GetWindowRect(&r);
        ScreenToClient(&r);
        // The frame runs one pixel outside the control, so the control does not paint over it.
        dc->MoveTo(r.left - 1, r.top - 1);
        dc->LineTo(r.right + 1, r.top - 1);
        dc->LineTo(r.right + 1, r.bottom + 1);
        dc->LineTo(r.left - 1, r.bottom + 1);
        dc->LineTo(r.left - 1, r.top - 1);
    }
    // The pen must be out of the device context before it is destroyed at the end of the function.
    dc->SelectObject(old);
}

void CGuarantyView::OnPaint() {
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    // OnPrepareDC moves the origin by the scroll position. The frame rectangles already contain
    // that shift, so the origin is put back to avoid applying it twice.
    dc.SetViewportOrg(0, 0);
    DrawBankEditFrames(&dc);
}

BOOL CGuarantyView::PreTranslateMessage(MSG* msg) {
    // FALSE skips the form view's own keyboard handling, and the two characters go on as ordinary
    // input.
    if (msg->message == WM_CHAR && (msg->wParam == '+' || msg->wParam == '-')) return FALSE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        CWnd* focus = GetFocus();
        if (focus && focus->GetParent() == this && IsMultiLine(focus->GetDlgCtrlID())) {
            // Ctrl+Enter stores the form from any field, a multi-line one too.
            if (::GetKeyState(VK_CONTROL) & 0x8000) {
                CWnd* dialog = GetParent();
                CWnd* ok = dialog ? dialog->GetDlgItem(IDOK) : nullptr;
                // The handle in lParam makes this look like a real click, so the dialog's
                // OnCommand does not take it for Enter and walk to the next field. With OK
                // disabled the key is still consumed and no line break is typed.
                if (ok && ok->IsWindowEnabled())
                    dialog->PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                                        reinterpret_cast<LPARAM>(ok->GetSafeHwnd()));
                return TRUE;
            }
            InsertLineBreak(focus);
            return TRUE;
        }
    }
    if (msg->message == WM_KEYDOWN && msg->wParam == 'R' && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        HWND focus = ::GetFocus();
        // The low four bits of a button's style hold its type.
        if (focus && (::GetWindowLong(focus, GWL_STYLE) & 0x0F) == BS_AUTORADIOBUTTON) {
            ::SendMessage(focus, BM_SETCHECK, BST_UNCHECKED, 0);
            // BM_SETCHECK notifies nobody, so a click is posted for OnField to see the group
            // without a choice.
            PostMessage(WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focus), BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus));
            return TRUE;
        }
    }
    // Escape is left to the windows above instead of the form view's own handling.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return FALSE;
    return CFormView::PreTranslateMessage(msg);
}

BOOL CGuarantyView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // OnField may change other controls, whose notifications arrive here again. While it is at
    // work they go straight to FrameCommand, which prevents nested field rules.
    if (m_busy) return FrameCommand(wParam, lParam);
    BusyScope busy(m_busy);
    if (OnField(LOWORD(wParam), HIWORD(wParam))) return TRUE;
    return FrameCommand(wParam, lParam);
}

// Runs once the controls exist. The argument 1 marks the first load; OnSwitch loads with 0.
void CGuarantyView::FirstFill(std::initializer_list<int> fontIds) {
    LoadFromQuery(1);
    UpdateData(FALSE);
    for (int id : fontIds)
        if (CWnd* w = GetDlgItem(id)) w->SetFont(GetFont());
}

// The ids are offsets from the first delivery button: with first 1050, mode 1 opens 1056, mode 4
// opens 1057 and 1058, and mode 5 opens 1059. Texts of the other modes are emptied in the
// structure, so a value typed before the mode changed is not kept there.
void CGuarantyView::DeliveryRule(DeliveryValues& delivery, int first) {
    const int mode = delivery.mode;
    Enable({first + 6}, mode == 1);
    Enable({first + 7, first + 8}, mode == 4);
    Enable({first + 9}, mode == 5);
    if (mode != 1) delivery.swift.Empty();
    if (mode != 4) delivery.handFio.Empty(), delivery.handDoc.Empty();
    if (mode != 5) delivery.other.Empty();
}

void CGuarantyView::DraftRule(int draft, int commentsId, CString& comments) {
    Enable({commentsId}, draft != 0);
    if (!draft) comments.Empty();
}

// A returned query records its own id as the source of the new one. A new or copied application
// gets an empty text, and in the remaining cases the stored value is left alone.
void CGuarantyView::SaveCopyDraft(ParamSave& s) {
    if (Kind() == kReturned)
        s.Long("IDCopyDraft", QueryId());
    else if (Kind() == kOrdinary && (Mode() == 0 || Mode() == 2))
        s.String("IDCopyDraft", "");
}

BOOL CGuarantyView::FrameCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED)
        for (size_t i = 0; i < m_hintCount; ++i)
            if (m_hints[i].id == LOWORD(wParam)) {
                ShowTextPopup(GetDlgItem(m_hints[i].id), m_hints[i].text);
                return TRUE;
            }
    // lParam is 0 when the command comes from the keyboard and not from a button.
    if (LOWORD(wParam) == IDOK && lParam == 0) {
        // Enter in a single-line field: the field completes its exchange
        // before the dialog saves.
        if (LeaveForSave(m_pDlg->GetDlgItem(IDOK))) m_pDlg->PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
        m_pDlg->PostMessage(WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

// ---- fill and save ----

void ParamFill::Text(const char* name, CString& value, const char* listed) {
    // A nonzero result counts as missing. The name goes on the list and the fill continues, so
    // Finish can report all of them in one box; "listed" replaces the name in that report.
    if (GetParamValue(m_params, name, value, m_scratch) != 0) Missing(listed ? listed : name);
}
void ParamFill::Int(const char* name, int& value) {
    if (GetParamInt(m_params, name, value, m_scratch) != 0) Missing(name);
}
void ParamFill::Long(const char* name, long& value) {
    if (GetParamLong(m_params, name, value, m_scratch) != 0) Missing(name);
}
void ParamFill::Amount(const char* name, Money& value) {
    // A stored amount that does not read counts as missing.
    try {
        if (GetParamMoney(m_params, name, value, m_scratch) == 0) return;
    } catch (...) {
        value = Money(0.0);
    }
    Missing(name);
}
void ParamFill::DateOf(const char* name, Date& value) {
    try {
        if (GetParamDate(m_params, name, value, m_scratch) == 0) return;
    } catch (...) {
        value = Date(0L);
    }
    Missing(name);
}
void ParamFill::Mark(const char* name, int& box) {
    CString value;
    if (GetParamValue(m_params, name, value, m_scratch) != 0) {
        // The box keeps the value it had when the parameter is missing.
        Missing(name);
        return;
    }
    box = value == "X" ? 1 : 0;
}
void ParamFill::Finish() {
    if (m_missing.IsEmpty()) return;
    ::MessageBox(::GetActiveWindow(), "Ошибка при инициализации параметра(ов):" + m_missing, "Предупреждение",
                 MB_OK | MB_ICONEXCLAMATION);
}

void ParamSave::Done(int rc) {
    // The first failure stops the save: later setters do nothing, so m_error still holds the text
    // of that failure when Finish shows it.
    if (rc != 0) m_stopped = true;
}
void ParamSave::Value(const char* name, const char* value) {
    if (!m_stopped) Done(SetParamValue(m_params, name, value, m_error));
}
void ParamSave::String(const char* name, const char* value) {
    if (!m_stopped) Done(SetParamString(m_params, name, value, m_error));
}
void ParamSave::Int(const char* name, int value) {
    if (!m_stopped) Done(SetParamInt(m_params, name, value, m_error));
}
void ParamSave::Long(const char* name, long value) {
    if (!m_stopped) Done(SetParamLong(m_params, name, value, m_error));
}
void ParamSave::DateOf(const char* name, const Date& value) {
    if (!m_stopped) Done(SetParamDate(m_params, name, value, m_error));
}
void ParamSave::Amount(const char* name, const Money& value) {
    if (!m_stopped) Done(SetParamMoney(m_params, name, value, m_error));
}
void ParamSave::GroupMarks(std::initializer_list<const char*> marks, int chosen) {
    // The marks are blanked first, so an earlier choice cannot survive. Of three marks with chosen
    // 1, the second becomes "X"; with -1 they stay blank.
    for (const char* m : marks)
        String(m, "   ");
    int k = 0;
    for (const char* m : marks)
        if (k++ == chosen) String(m, "X");
}
// Returns 1 when the setters called succeeded and 0 after a failure, with or without a text to
// show.
int ParamSave::Finish() {
    if (!m_stopped) return 1;
    if (!m_error.IsEmpty())
        ::MessageBox(::GetActiveWindow(), m_error, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

// ---- the dialog ----

BEGIN_MESSAGE_MAP(CGuarantyDlg, CDialog)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CGuarantyDlg::CGuarantyDlg(const GuarantyPlugin& plugin, int mode, std::vector<CParam>* params, long* id,
                           long* status, CWnd* parent)
    : CDialog(129, parent), m_plugin(plugin), m_mode(mode), m_client(params), m_current(params) {
    TypeRecord(plugin.queryType);
    m_id = id ? *id : 0;
    m_status = status ? *status : 0;
    m_pView = plugin.makeView(this);
    // A query in status 71 opened for editing is one the bank returned. This follows makeView, so
    // a view's constructor cannot rely on Kind() yet.
    if (m_status == 71 && m_mode == 1) m_editKind = kReturned;
}

CGuarantyDlg::~CGuarantyDlg() {
    // A view whose window was made frees itself with it; one never made is
    // the dialog's to free.
    if (!m_viewCreated) delete m_pView;
}

// Prepares the bank's version of a returned query and returns 1 on success. It must run before the
// view is created, because the first load already reads through m_current.
long CGuarantyDlg::CompareBankEdits() {
    CWnd* switchButton = GetDlgItem(m_plugin.switchId);
    if (m_editKind != kReturned) {
        if (switchButton) switchButton->ShowWindow(SW_HIDE);
        return 1;
    }
    SetDlgItemText(IDOK, "Создать");
    // A copy, so the client's own values remain for the switch button. Parameters the bank did not
    // send keep the client's value in it.
    m_bankCopy = *m_current;
    std::vector<CParam> answers;
    MarvoSql sql;
    // Stays 0 when no connection can be made, which then takes the same path as a refused
    // procedure.
    long rc = 0;
    if (sql.CreateConnect()) {
        sql.SetProcCmd("OrnQueryAnswerList");
        long id = m_id;
        sql.SetParam("ID", &id);
        if (sql.Send()) {
            while (sql.Exec()) {
                if (sql.ResType != CS_ROW_RESULT) continue;
                char line[255] = {};
                sql.Flush();
                sql.Bind(line, 254);
                while (sql.Fetch()) {
                    const CString text(line);
                    // Rows read "Name=Value" and are split at the first '=', so a value may
                    // contain further ones. A row without '=' is a name with an empty value.
                    const int eq = text.Find('=');
                    CParam p;
                    p.Name = eq < 0 ? text : text.Left(eq);
                    p.Value = eq < 0 ? CString() : text.Mid(eq + 1);
                    answers.push_back(p);
                    // Emptied so that a row which writes nothing to the buffer does not repeat the
                    // previous one.
                    line[0] = 0;
                }
            }
        }
        rc = sql.GetReturnValue();
        sql.ShutConnection();
    }
    if (rc != 1) {
        // Without the bank's version there is nothing to create from: the
        // client's values are not stored as if they were the bank's.
        ShowError(rc);
        m_bankUnread = true;
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
        return rc;
    }
    auto find = [&](const CString& key) -> const CParam* {
        for (const CParam& a : answers)
            if (a.Name == key) return &a;
        return nullptr;
    };
    for (CParam& e : m_bankCopy) {
        // A long value comes in pieces named "Comments", "Comments#1", "Comments#2" and is joined
        // in that order. The first number not found ends it, so pieces behind a gap are not read.
        for (int n = 0;; ++n) {
            CString key = e.Name;
            if (n > 0) key.Format("%s#%d", e.Name.GetString(), n);
            const CParam* line = find(key);
            if (!line) break;
            if (n == 0) {
                // The mark needs the client's value for comparison and must come before that value
                // is emptied.
                m_pView->MarkBankEdit(line->Name, line->Value, e.Value);
                e.Value.Empty();
            }
            e.Value += line->Value;
        }
    }
    // Moved only after a full read; on failure the dialog still shows the client's values, with OK
    // disabled.
    m_current = &m_bankCopy;
    return 1;
}

BOOL CGuarantyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CModuleResourceManage resources(m_plugin.resources());
    CompareBankEdits();
    sQueryType& type = TypeRecord(m_plugin.queryType);
    type.Load(MainConnection);
    CString title = type.Name;
    if (m_mode == 0)
        title += " : Добавление";
    else if (m_mode == 1)
        title += " : Редактирование";
    else if (m_mode == 2)
        title += " : Копия";
    SetWindowText(title);
    if (!m_pView->CreateIn(this)) {
        // m_viewCreated is still false here, so the destructor frees the view.
        EndDialog(-1);
        return FALSE;
    }
    m_viewCreated = true;
    m_pView->UpdateData(FALSE);
    if (m_editKind == kBankEdit) {
        if (CWnd* draft = m_pView->GetDlgItem(m_plugin.draftId)) draft->EnableWindow(FALSE);
        SetDlgItemText(IDOK, "Сохранить");
    }
    // The form's full width, and the height the user left; the first time
    // as high as the whole form, as far as the screen allows.
    const int width = m_pView->GetTotalSize().cx + ::GetSystemMetrics(SM_CXVSCROLL) +
                      2 * ::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CYVTHUMB);
    CRect window;
    GetWindowRect(&window);
    // The width is settled first and the form laid out in it, before the default height is
    // measured from the window.
    SetWindowPos(nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
    const int height = static_cast<int>(orn::profile::GetInt(
        CString("DialogParameters\\") + m_plugin.layoutKey, "YSize", SizeShowingWholeViews(*this).cy));
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Layout();
    // The z-order is also the Tab order: the form's fields, then OK, then Cancel.
    if (CWnd* ok = GetDlgItem(IDOK)) ok->SetWindowPos(m_pView, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetWindowPos(GetDlgItem(IDOK), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_pView->SetFocus();
    // Taken last, when the fill and the enabling are done, so the set-up does not count as a
    // change by the user.
    m_opened = FormState(m_pView);
    // FALSE tells the dialog manager to leave the focus where it was just set.
    return FALSE;
}

void CGuarantyDlg::OnCancel() {
    // After an earlier change m_opened no longer tells the whole story. The empty text differs
    // from the state of a form with controls, so the question is asked.
    if (m_pView && !MayCloseUnsaved(this, m_pView, m_edited ? CString() : m_opened)) return;
    CDialog::OnCancel();
}

void CGuarantyDlg::Layout() {
    CRect client;
    GetClientRect(&client);
    if (m_pView && m_pView->GetSafeHwnd())
        m_pView->MoveWindow(0, 0, client.Width(), std::max(0, client.Height() - kButtonBand));
}

void CGuarantyDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // The first size message has no earlier size to compare with and is only recorded.
    if (m_clientSize.cx > 0 && m_pView && m_pView->GetSafeHwnd()) {
        // A window 40 wider and 30 taller moves the buttons right by 20 and down by 30, which
        // keeps them centred; the hint only moves down.
        const int dx = cx - m_clientSize.cx, dy = cy - m_clientSize.cy;
        auto move = [&](int id, int x) {
            CWnd* w = GetDlgItem(id);
            if (!w) return;
            CRect r;
            w->GetWindowRect(&r);
            ScreenToClient(&r);
            w->SetWindowPos(nullptr, r.left + x, r.top + dy, 0, 0,
                            SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        };
        move(IDOK, dx / 2);
        move(IDCANCEL, dx / 2);
        move(m_plugin.switchId, dx / 2);
        move(m_plugin.hintId, 0);
        Layout();
        Invalidate();
    }
    m_clientSize = CSize(cx, cy);
    CRect window;
    GetWindowRect(&window);
    // Remembered here for OnDestroy, which writes it to the profile.
    m_windowSize = CSize(window.Width(), window.Height());
}

void CGuarantyDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = kMinWidth;
    info->ptMinTrackSize.y = kMinHeight;
}

void CGuarantyDlg::OnDestroy() {
    m_pView = nullptr; // goes with the window
    if (m_windowSize.cx > 0) {
        const CString section = CString("DialogParameters\\") + m_plugin.layoutKey;
        orn::profile::WriteInt(section, "XSize", m_windowSize.cx);
        orn::profile::WriteInt(section, "YSize", m_windowSize.cy);
    }
    CDialog::OnDestroy();
}

BOOL CGuarantyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // A plug-in with switchId 0 has no switch button, and the test keeps a command with id 0 from
    // being taken for it.
    if (m_plugin.switchId && LOWORD(wParam) == m_plugin.switchId && HIWORD(wParam) == BN_CLICKED) {
        OnSwitch();
        return TRUE;
    }
    if (LOWORD(wParam) == IDOK && lParam == 0) {
        // The dialog keyboard's Enter outside the OK button walks the fields.
        CWnd* focus = GetFocus();
        // With Ctrl or Alt held the command counts as a wish to save and goes on to OnOK. So does
        // one posted by the view, which has already moved the focus to the OK button.
        const bool modifier = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
        if (!modifier && !(focus && focus->GetDlgCtrlID() == IDOK && focus->GetParent() == this)) {
            NextDlgCtrl();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CGuarantyDlg::OnSwitch() {
    if (m_editKind != kReturned || !m_pView) return;
    // Kept across switches, because m_opened is taken anew below and would forget changes made
    // before this one.
    m_edited = m_edited || FormState(m_pView) != m_opened;
    if (ShowsBankVersion()) {
        m_pView->UpdateData(TRUE);
        // SaveToQuery writes to the vector m_current points at, so it must finish before the
        // pointer moves, or the bank's version would land in the client's. If it fails, the
        // version stays as it is.
        if (!m_pView->SaveToQuery()) return;
        m_current = m_client;
        SetDlgItemText(m_plugin.switchId, "После редактирования банком");
        // OK is off while the client's version shows, since OnOK stores whatever is current.
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
    } else {
        // Going this way nothing is saved first: the client's version is there for comparison.
        m_current = &m_bankCopy;
        SetDlgItemText(m_plugin.switchId, "До редактирования банком");
        if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(!m_bankUnread);
    }
    m_pView->LoadFromQuery(0);
    m_pView->UpdateData(FALSE);
    m_pView->AfterSwitch();
    m_opened = FormState(m_pView);
}

// The order is fixed: leave the field, read the controls, write the parameters, check, then store.
// A step that fails leaves the dialog open.
void CGuarantyDlg::OnOK() {
    if (!m_pView || m_bankUnread) return;
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(GetDlgItem(IDOK))) return;
    if (!m_pView->UpdateData(TRUE)) return;
    if (!m_pView->SaveToQuery()) return;
    CLIENT_SQUERY::sQuery q;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.QueryType = m_plugin.queryType;
    q.SetParams(Current());
    int control = 0;
    // The check works on q and may correct its parameters, so q and not the form's vector is what
    // gets stored.
    const long rc = m_plugin.check(&q, this, &control, 0, m_editKind);
    if (rc != 1) {
        // The control named by the refusal gets the focus only if it can take it.
        CWnd* c = m_pView->GetDlgItem(control);
        if (c && c->IsWindowEnabled() && c->IsWindowVisible()) c->SetFocus();
        return;
    }
    if (m_editKind == kBankEdit) {
        // A bank edit is not stored here. The check's corrections are copied back to the vector,
        // because AddEditQueryBank makes its answer text from it.
        for (const sInputParam& p : q.InputParams)
            for (CParam& e : Current())
                if (e.Name == p.Name) e.Value = p.Value;
        // Answering No keeps the dialog open for further editing.
        if (::MessageBox(GetSafeHwnd(),
                         "Запрос отредактирован и будет переведен в нередактируемое состояние.\r\n\r\n"
                         "Сохранить изменения и отправить ответ клиенту?",
                         "Редактирование", MB_YESNO | MB_ICONQUESTION) == IDYES)
            EndDialog(IDOK);
        return;
    }
    // Modes other than adding, editing and copying close with IDOK and store nothing.
    if (m_editKind == kOrdinary && m_mode != 0 && m_mode != 1 && m_mode != 2) {
        EndDialog(IDOK);
        return;
    }
    const long stored = Store(q);
    if (stored == 1)
        EndDialog(IDOK);
    else
        ShowError(stored);
}

long CGuarantyDlg::Store(CLIENT_SQUERY::sQuery& q) {
    if (m_editKind == kReturned) {
        // The bank's version becomes a new query and the returned one goes
        // to 12, both or neither.
        MarvoSql sql;
        if (!sql.CreateConnect()) return 0;
        // Shuts the connection on each of the returns below.
        struct Closer {
            MarvoSql& s;
            ~Closer() { s.ShutConnection(); }
        } closer{sql};
        sql.SetLangCmd("begin transaction QUERY_TRNS_71");
        long rc = sql.ExecProc();
        if (rc != 1) return rc;
        CLIENT_SQUERY::sQuery old;
        old.ID = m_id;
        old.QueryType = m_plugin.queryType;
        old.Officer = q.Officer;
        old.Err.Status = 12;
        // Both statements get this connection; through another one they would be outside the
        // transaction.
        rc = old.Update(0, &sql, 0);
        if (rc == 1) {
            q.Err.Status = 16;
            rc = q.Insert(&sql, 0);
        }
        if (rc == 1) {
            sql.SetLangCmd("commit transaction QUERY_TRNS_71");
            rc = sql.ExecProc();
            // A failed commit falls through to the rollback, and rc still holds the error that
            // caused it, not the rollback's result.
            if (rc == 1) return 1;
        }
        sql.SetLangCmd("rollback transaction QUERY_TRNS_71");
        sql.ExecProc();
        return rc;
    }
    if (m_mode == 1) {
        q.ID = m_id;
        // Status 20 goes back to 16 when the query is edited; other statuses are kept.
        q.Err.Status = m_status == 20 ? 16 : m_status;
        return q.Update(1, MainConnection, 1);
    }
    // A copy must not carry over the source reference of the query it was made from.
    if (m_mode == 2)
        for (sInputParam& p : q.InputParams)
            if (std::strcmp(p.Name, "IDCopyDraft") == 0) p.Value.Empty();
    q.Err.Status = 16;
    return q.Insert(MainConnection, 1);
}

// ---- entry points ----

int RunDialog(const GuarantyPlugin& plugin, int mode, std::vector<CParam>* params, long* id, long* status,
              CWnd* parent, int editKind) {
    if (!params) return IDCANCEL;
    CModuleResourceManage resources(plugin.resources());
    try {
        CGuarantyDlg dlg(plugin, mode, params, id, status, parent);
        // Must precede DoModal, since OnInitDialog acts on the kind. It also overrides what the
        // constructor derived from the status.
        if (editKind != kOrdinary) dlg.SetEditKind(editKind);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        // An exception is reported and ends as IDCANCEL, so the caller does not take the query for
        // changed.
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    return IDCANCEL;
}

long CheckStored(const GuarantyPlugin& plugin, CLIENT_SQUERY::sQuery* query, CWnd* parent) {
    if (!query) return -11;
    CModuleResourceManage resources(plugin.resources());
    int control = -1;
    // Runs the plug-in's check without a dialog, with 1 where OnOK passes 0. The control id is
    // received but not used, as there is no form to focus.
    return orn::checkmsg::Guard(
        "CheckQuery", -11, [&] { return static_cast<int>(plugin.check(query, parent, &control, 1, 0)); });
}

int AddEditQueryBank(const GuarantyPlugin& plugin, int mode, CTextExchange* text, long id, long status,
                     CWnd* parent) {
    if (!text) return IDCANCEL;
    std::vector<CParam> params = ParamsFromBankText(*text);
    const int rc = RunDialog(plugin, mode, &params, &id, &status, parent, kBankEdit);
    // The exchange text is rewritten only after OK; a cancelled edit leaves it as it came.
    if (rc == IDOK) ParamsToBankText(params, *text);
    return rc;
}

orn::res::DialogTemplate DialogTemplate(int switchId, int hintId) {
    // The id 129 must match the one CGuarantyDlg passes to CDialog. The switch and hint ids must
    // equal the plug-in's switchId and hintId, by which the dialog finds, moves and hides these
    // items.
    orn::res::DialogTemplate t{
        129, "", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, "MS Sans Serif", 8, 0, 0,
        420, 330};
    t.items = {
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 130, 312, 50, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 190, 312, 50, 14},
        {static_cast<WORD>(switchId), "Button", "До редактирования банком", WS_TABSTOP | BS_PUSHBUTTON, 250,
         312, 110, 14},
        {static_cast<WORD>(hintId), "Static", "Ctrl+R - Снятие выделения опций", 0, 7, 315, 120, 8},
    };
    return t;
}

} // namespace guarantees
