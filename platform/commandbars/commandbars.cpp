/*
 * Builds the ribbon of a frame out of real child windows and keeps its controls' states in step
 * with the frame's command handlers. A click or change in a control's window reaches the tab's
 * page, which finds the control by window handle; the control then sends a command or notification
 * to the frame and asks for a state update. Updates run on the selected tab: at once when a tab is
 * selected, by a posted message after a control acted, and by a timer. Ownership runs from command
 * bars to bar, tabs, groups and controls, and each destructor clears its children while their
 * parent window still exists.
 */
#include "commandbars.h"

#include <algorithm>

#include "platform/win/gdi/screentext.h"

namespace {

// The kit's measures, in pixels.
constexpr int kStripHeight = 24; // the tab strip
constexpr int kRowHeight = 24;   // one control row of a group
constexpr int kRows = 3;         // rows of a group's column
constexpr int kCaptionHeight = 18;
constexpr int kPadding = 6;
// Comes to 3 * 24 + 18 + 2 * 6 = 102 pixels; the bar's height and the place of the option button
// follow from it.
constexpr int kGroupHeight = kRows * kRowHeight + kCaptionHeight + 2 * kPadding;
constexpr UINT kPageId = 0xE811;
constexpr UINT kStripId = 0xE810;
constexpr UINT kBarId = 0xE81F;
// The bar's own message: ask for the controls' states now.
constexpr UINT kUpdateRequest = WM_USER + 0x0701;
// While the program idles the states are asked for this often (milliseconds).
constexpr UINT kIdleTimer = 1, kIdleInterval = 500;

// A caption's room: as wide as the screen draws it in the controls' font,
// where that is wider than the kit's own measure, and a margin either side.
int TextWidth(const CString& text) {
    // Seven pixels a character is the floor: a caption of 10 characters gets at least 70 + 16 = 86
    // pixels, and more when the measured text plus 8 exceeds 70.
    LONG width = 7 * text.GetLength();
    LOGFONT lf{};
    if (HGDIOBJ font = ::GetStockObject(DEFAULT_GUI_FONT); font && ::GetObject(font, sizeof lf, &lf))
        width = std::max(width, orn::gdi::ScreenTextWidth(lf, text, text.GetLength()) + 8);
    return static_cast<int>(width) + 16;
}

// A ribbon button never keeps the keyboard focus: the window that had it
// keeps it, as a click on a bar leaves the user where he was.
class RibbonButton : public CButton {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // For this message wParam is the window that is losing the focus. It is null when the
        // focus comes from nowhere in this thread, and then the button takes the focus as usual.
        if (message == WM_SETFOCUS) {
            HWND before = reinterpret_cast<HWND>(wParam);
            if (before && ::IsWindow(before) && before != m_hWnd) {
                ::SetFocus(before);
                return 0;
            }
        }
        return CButton::WindowProc(message, wParam, lParam);
    }
};

// The update of one control's state through the site's routing.
class ControlCmdUI : public CCmdUI {
public:
    // Carries one control through the frame's routing as if it were a menu item. It lives on the
    // stack for one query, so a handler must not keep it; FromUI gets the control back from it by
    // its type.
    explicit ControlCmdUI(CXTPControl& control) : m_control(control) {
        m_nID = static_cast<UINT>(control.GetID());
        m_pOther = control.GetWindow();
    }
    void Enable(BOOL on) override {
        // Tells UpdateCommandBars that a handler has decided the state, so that it does not apply
        // its own default afterwards.
        m_bEnableChanged = TRUE;
        m_control.SetEnabled(on);
    }
    // The check is only recorded in the control, and a third state (2) counts as checked.
    void SetCheck(int check) override { m_control.SetChecked(check != 0); }
    void SetRadio(BOOL on) override { m_control.SetChecked(on); }
    void SetText(LPCTSTR text) override { m_control.SetCaption(text); }
    CXTPControl& m_control;
};

} // namespace

// ------------------------------------------------------------------ controls

IMPLEMENT_DYNCREATE(CXTPControl, CCmdTarget)
IMPLEMENT_DYNCREATE(CXTPControlButton, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlLabel, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlEdit, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlComboBox, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlCustom, CXTPControl)
IMPLEMENT_DYNAMIC(CXTDateTimeCtrl, CDateTimeCtrl)

CXTPControl::CXTPControl() = default;

CXTPControl::~CXTPControl() {
    // Only a window the control made itself is destroyed; a custom control leaves m_own empty,
    // since its window belongs to the caller.
    if (m_own && m_own->m_hWnd) m_own->DestroyWindow();
}

void CXTPControl::SetID(int id) {
    m_id = id;
    // A window that already exists, such as a caller's date picker, takes the new id too, so that
    // its notifications carry it.
    if (m_window && m_window->m_hWnd) ::SetWindowLongPtr(m_window->m_hWnd, GWLP_ID, id);
}

void CXTPControl::SetCaption(LPCTSTR caption) {
    m_caption = caption ? caption : "";
    // The text of an edit, a combo box or a custom window is its content, not a caption, so for
    // those the caption is only stored.
    if (m_window && m_window->m_hWnd && GetType() != xtpControlEdit && GetType() != xtpControlComboBox &&
        GetType() != xtpControlCustom)
        m_window->SetWindowText(m_caption.IsEmpty() ? m_tooltip : m_caption);
}

void CXTPControl::SetTooltip(LPCTSTR text) {
    m_tooltip = text ? text : "";
    // Running SetCaption again with the empty caption puts the new tooltip on the window as its
    // text.
    if (m_caption.IsEmpty()) SetCaption("");
}

void CXTPControl::SetEnabled(BOOL enabled) {
    // The state is kept even without a window, because CreateWindowOn applies it later. The window
    // is touched only on a real change: updates come twice a second, and needless calls would
    // repaint it.
    m_enabled = enabled;
    if (m_window && m_window->m_hWnd && (m_window->IsWindowEnabled() != 0) != (enabled != 0))
        m_window->EnableWindow(enabled);
}

BOOL CXTPControl::HasFocus() const {
    if (!m_window || !m_window->m_hWnd) return FALSE;
    HWND focus = ::GetFocus();
    // The child test covers windows made of several parts, where an inner window holds the focus.
    return focus && (focus == m_window->m_hWnd || ::IsChild(m_window->m_hWnd, focus));
}

CXTPControl* CXTPControl::Clone(BOOL recursive) {
    // The run-time class makes a copy of the derived kind, and the virtual Copy then fills it. The
    // caller owns the result until a group takes it.
    auto* copy = static_cast<CXTPControl*>(GetRuntimeClass()->CreateObject());
    if (copy) copy->Copy(this, recursive);
    return copy;
}

// The parent group and the window are left out on purpose: the copy has neither until it is added
// to a group, which makes its window.
void CXTPControl::Copy(CXTPControl* from, BOOL) {
    if (!from) return;
    m_type = from->m_type;
    m_id = from->m_id;
    m_caption = from->m_caption;
    m_tooltip = from->m_tooltip;
    m_description = from->m_description;
    m_prompt = from->m_prompt;
    m_width = from->m_width;
    m_beginGroup = from->m_beginGroup;
    m_enabled = from->m_enabled;
    m_checked = from->m_checked;
}

CXTPControl* CXTPControl::FromUI(CCmdUI* ui) {
    // The cast fails for a menu's or toolbar's query, which is how a handler can tell where the
    // question came from.
    auto* own = dynamic_cast<ControlCmdUI*>(ui);
    return own ? &own->m_control : nullptr;
}

// The plain control has no window of its own; the derived kinds make one.
BOOL CXTPControl::CreateWindowOn(CWnd*, const CRect&) {
    return FALSE;
}

void CXTPControl::OnWindowNotify(UINT) {}

CXTPCommandBars* CXTPControl::GetCommandBars() const {
    // Climbs from group to tab to bar. A control outside a group gets null, which makes Execute
    // and NotifySite do nothing.
    if (!m_parent || !m_parent->GetParentTab()) return nullptr;
    return m_parent->GetParentTab()->GetRibbonBar()->GetCommandBars();
}

void CXTPControl::Execute() {
    CXTPCommandBars* bars = GetCommandBars();
    // An id of 0 means no command, as with a group's option button until it is given one.
    if (!bars || !bars->GetSite() || !m_enabled || m_id == 0) return;
    // As a menu item: the site routes it to its active child first, and a
    // command its update handler disables does not run.
    // The command may close the window whose tab holds this control: only the
    // command bars, which the site owns, are used after it.
    bars->GetSite()->SendMessage(WM_COMMAND, MAKEWPARAM(m_id, 0), 0);
    // The update is posted, not run here, so it happens after the command and the messages already
    // waiting.
    if (bars->GetRibbonBar()) bars->GetRibbonBar()->RequestUpdate();
}

void CXTPControl::NotifySite(UINT code) {
    CXTPCommandBars* bars = GetCommandBars();
    if (!bars || !bars->GetSite()) return;
    // The structure lives on this stack frame, and the message is sent synchronously, so the
    // handler may use it only during the call. Afterwards only the command bars are used, as the
    // handler may have removed this control.
    NMXTPCONTROL nm;
    nm.hdr.hwndFrom = nullptr;
    nm.hdr.idFrom = static_cast<UINT_PTR>(m_id);
    nm.hdr.code = code;
    nm.pControl = this;
    bars->GetSite()->SendMessage(WM_NOTIFY, static_cast<WPARAM>(m_id), reinterpret_cast<LPARAM>(&nm));
    if (bars->GetRibbonBar()) bars->GetRibbonBar()->RequestUpdate();
}

CXTPControlButton::CXTPControlButton() {
    m_type = xtpControlButton;
}

BOOL CXTPControlButton::CreateWindowOn(CWnd* page, const CRect& rect) {
    auto button = std::make_unique<RibbonButton>();
    // A button without a caption shows its tooltip, the same choice SetCaption makes later and the
    // group's layout makes when measuring.
    const CString text = m_caption.IsEmpty() ? m_tooltip : m_caption;
    if (!button->Create(text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rect, page, static_cast<UINT>(m_id)))
        return FALSE;
    if (!m_enabled) button->EnableWindow(FALSE);
    // The plain pointer is taken before the move, which empties the local one. From here m_own
    // keeps the object alive and m_window is what the rest of the kit uses.
    m_window = button.get();
    m_own = std::move(button);
    return TRUE;
}

void CXTPControlButton::OnWindowNotify(UINT code) {
    if (code == BN_CLICKED) Execute();
}

CXTPControlLabel::CXTPControlLabel() {
    m_type = xtpControlLabel;
}

BOOL CXTPControlLabel::CreateWindowOn(CWnd* page, const CRect& rect) {
    auto label = std::make_unique<CStatic>();
    // SS_CENTERIMAGE centres the single line of text vertically in the row. A label without an id
    // gets 0xffff, the usual id of a static text that nobody addresses.
    if (!label->Create(m_caption, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_CENTERIMAGE, rect, page,
                       static_cast<UINT>(m_id ? m_id : 0xffff)))
        return FALSE;
    m_window = label.get();
    m_own = std::move(label);
    return TRUE;
}

CXTPControlEdit::CXTPControlEdit() {
    m_type = xtpControlEdit;
    // A set width keeps the group's layout from measuring the caption, which an edit does not
    // show.
    m_width = 60;
}

CString CXTPControlEdit::GetEditText() const {
    // The window holds the truth once it exists; m_text answers only before that or after it is
    // gone.
    if (!m_window || !m_window->m_hWnd) return m_text;
    CString text;
    m_window->GetWindowText(text);
    return text;
}

void CXTPControlEdit::SetEditText(const CString& text) {
    m_text = text;
    if (!m_window || !m_window->m_hWnd) return;
    CString now;
    m_window->GetWindowText(now);
    // Setting equal text again would throw the caret back to the start while the user types, so an
    // update handler may call this on every round.
    if (now != text) m_window->SetWindowText(text);
}

BOOL CXTPControlEdit::CreateWindowOn(CWnd* page, const CRect& rect) {
    auto edit = std::make_unique<CEdit>();
    if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, rect, page,
                      static_cast<UINT>(m_id)))
        return FALSE;
    // Text given before the window existed moves into it here.
    edit->SetWindowText(m_text);
    if (!m_enabled) edit->EnableWindow(FALSE);
    m_window = edit.get();
    m_own = std::move(edit);
    return TRUE;
}

void CXTPControlEdit::OnWindowNotify(UINT code) {
    // EN_KILLFOCUS has the same value as XTP_FN_KILLFOCUS, 0x0200. The step through the virtual
    // OnKillFocus lets a derived edit act first or instead.
    if (code == EN_KILLFOCUS) OnKillFocus();
}

void CXTPControlEdit::OnKillFocus() {
    NotifySite(XTP_FN_KILLFOCUS);
}

void CXTPControlEdit::Copy(CXTPControl* from, BOOL recursive) {
    CXTPControl::Copy(from, recursive);
    // Reads through GetEditText, so the copy gets what the user typed and not the older stored
    // text.
    if (auto* edit = dynamic_cast<CXTPControlEdit*>(from)) m_text = edit->GetEditText();
}

CXTPControlComboBox::CXTPControlComboBox() {
    m_type = xtpControlComboBox;
    // As with the edit, a set width replaces the measuring of a caption that is not shown.
    m_width = 100;
}

CComboBox* CXTPControlComboBox::GetComboBox() const {
    // The cast holds because m_window is set only by this class's CreateWindowOn, to a CComboBox.
    // Null sends the other methods to the stored list.
    return m_window && m_window->m_hWnd ? static_cast<CComboBox*>(m_window) : nullptr;
}

int CXTPControlComboBox::AddString(LPCTSTR text) {
    if (CComboBox* box = GetComboBox()) return box->AddString(text);
    // Before the window exists the items gather here with data 0, and the answer is the new index:
    // 2 for the third item.
    m_items.push_back({text ? text : "", 0});
    return static_cast<int>(m_items.size()) - 1;
}

int CXTPControlComboBox::GetCount() const {
    if (CComboBox* box = GetComboBox()) return box->GetCount();
    return static_cast<int>(m_items.size());
}

void CXTPControlComboBox::ResetContent() {
    m_items.clear();
    if (CComboBox* box = GetComboBox()) box->ResetContent();
}

int CXTPControlComboBox::GetCurSel() const {
    CComboBox* box = GetComboBox();
    return box ? box->GetCurSel() : -1;
}

void CXTPControlComboBox::SetCurSel(int index) {
    // Works only on an existing window. Selecting from code raises no CBN_SELCHANGE, so the frame
    // is not notified of its own change.
    if (CComboBox* box = GetComboBox(); box && box->GetCurSel() != index) box->SetCurSel(index);
}

DWORD_PTR CXTPControlComboBox::GetItemData(int index) const {
    if (CComboBox* box = GetComboBox()) return box->GetItemData(index);
    // The stored list answers 0 for an index outside it; with a window the answer is the combo
    // box's own.
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[static_cast<size_t>(index)].data
                                                                  : 0;
}

void CXTPControlComboBox::SetItemData(int index, DWORD_PTR data) {
    if (CComboBox* box = GetComboBox()) {
        box->SetItemData(index, data);
    } else if (index >= 0 && index < static_cast<int>(m_items.size())) {
        m_items[static_cast<size_t>(index)].data = data;
    }
}

CString CXTPControlComboBox::GetLBText(int index) const {
    CString text;
    if (CComboBox* box = GetComboBox()) {
        // The index is checked first, so a choice of -1 (nothing selected) gives an empty text.
        if (index >= 0 && index < box->GetCount()) box->GetLBText(index, text);
    } else if (index >= 0 && index < static_cast<int>(m_items.size())) {
        text = m_items[static_cast<size_t>(index)].text;
    }
    return text;
}

BOOL CXTPControlComboBox::CreateWindowOn(CWnd* page, const CRect& rect) {
    auto box = std::make_unique<CComboBox>();
    CRect drop(rect);
    // A combo box's height at creation includes its dropped list: a rectangle starting at 0 ends
    // at 200, while the closed field keeps its own height.
    drop.bottom = drop.top + 200;
    if (!box->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, drop, page,
                     static_cast<UINT>(m_id)))
        return FALSE;
    for (const Item& item : m_items) {
        // The data goes to the index the box reports, which ties it to the right item whatever
        // order the box keeps.
        const int at = box->AddString(item.text);
        box->SetItemData(at, item.data);
    }
    // The box is now the only holder of the items; keeping both lists would leave two that drift
    // apart.
    m_items.clear();
    if (m_dropWidth > 0) box->SetDroppedWidth(static_cast<UINT>(m_dropWidth));
    if (!m_enabled) box->EnableWindow(FALSE);
    m_window = box.get();
    m_own = std::move(box);
    return TRUE;
}

void CXTPControlComboBox::OnWindowNotify(UINT code) {
    // Only a changed choice is passed on; opening, closing and focus codes of the box stop here.
    if (code == CBN_SELCHANGE) NotifySite(CBN_XTP_EXECUTE);
}

void CXTPControlComboBox::Copy(CXTPControl* from, BOOL recursive) {
    CXTPControl::Copy(from, recursive);
    if (auto* combo = dynamic_cast<CXTPControlComboBox*>(from)) {
        m_dropWidth = combo->m_dropWidth;
        // The accessors read from the box or from the stored list, whichever is in use, so a copy
        // can be taken before or after the window exists. The selection is not copied.
        for (int i = 0; i < combo->GetCount(); ++i)
            m_items.push_back({combo->GetLBText(i), combo->GetItemData(i)});
    }
}

CXTPControlCustom::CXTPControlCustom() {
    m_type = xtpControlCustom;
}

CXTPControlCustom* CXTPControlCustom::CreateControlCustom(CWnd* window) {
    auto* control = new CXTPControlCustom;
    control->SetControl(window);
    return control;
}

void CXTPControlCustom::SetControl(CWnd* window) {
    // m_own stays empty, so the window remains the caller's and must outlive its use here.
    m_window = window;
    if (window && window->m_hWnd) {
        CRect r;
        window->GetWindowRect(&r);
        // A width set earlier wins; otherwise the window's present width is taken.
        if (m_width == 0) m_width = r.Width();
    }
}

BOOL CXTPControlCustom::CreateWindowOn(CWnd* page, const CRect& rect) {
    if (!m_window || !m_window->m_hWnd) return FALSE;
    // The caller's window moves onto the page: its notifications come here.
    m_window->SetParent(page);
    // SetParent keeps the old coordinates, so the window is placed again relative to the page.
    m_window->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
    return TRUE;
}

int CXTPControlCustom::GetHeight() const {
    if (!m_window || !m_window->m_hWnd) return 22;
    CRect r;
    m_window->GetWindowRect(&r);
    // At least 16 pixels, even for a window created with no height.
    return std::max(r.Height(), 16);
}

// ------------------------------------------------------------------ groups

CXTPRibbonGroup::CXTPRibbonGroup(CXTPRibbonTab* tab, const CString& caption)
    : m_tab(tab), m_caption(caption) {
    // The frame is a child of the tab's page, so the page must exist before a group is made; the
    // tab's constructor sees to that.
    m_frame.Create(caption, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(0, 0, 10, kGroupHeight),
                   tab->GetPage(), 0xffff);
    // Without the parent the option button could not find the command bars, and its click would do
    // nothing. Its window is made only when it is first shown.
    m_option.SetParentGroup(this);
    m_option.SetTooltip("...");
}

CXTPRibbonGroup::~CXTPRibbonGroup() {
    // The controls go first, while the page that holds their windows still exists.
    m_controls.clear();
    if (m_frame.m_hWnd) m_frame.DestroyWindow();
}

CXTPControl* CXTPRibbonGroup::Add(XTPControlType type, int id) {
    CXTPControl* control = nullptr;
    switch (type) {
    case xtpControlComboBox:
        control = new CXTPControlComboBox;
        break;
    case xtpControlEdit:
        control = new CXTPControlEdit;
        break;
    case xtpControlLabel:
        control = new CXTPControlLabel;
        break;
    case xtpControlCustom:
        control = new CXTPControlCustom;
        break;
    // Kinds without a class of their own, such as the popups, become plain buttons.
    default:
        control = new CXTPControlButton;
        break;
    }
    return Add(control, id);
}

CXTPControl* CXTPRibbonGroup::Add(CXTPControl* control, int id) {
    if (!control) return nullptr;
    // The group owns the control from this line, so the caller must not delete it or add it to a
    // second group. Id and parent are set before the window is made, because the window is created
    // with the id. A custom control already has a window, yet it still goes through CreateWindowOn
    // to be moved onto the page.
    m_controls.emplace_back(control);
    control->SetID(id);
    control->SetParentGroup(this);
    // The window comes at once, so that a caller may fill it; its place comes with the layout.
    if (!control->GetWindow() || control->GetType() == xtpControlCustom)
        control->CreateWindowOn(m_tab->GetPage(),
                                CRect(0, 0, std::max(control->GetWidth(), 20), control->GetHeight()));
    // The whole tab is placed again, since a wider group pushes those after it to the right.
    m_tab->Layout();
    return control;
}

CXTPControl* CXTPRibbonGroup::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_controls[static_cast<size_t>(index)].get() : nullptr;
}

CXTPControl* CXTPRibbonGroup::FindControl(int id) const {
    for (const auto& c : m_controls)
        if (c->GetID() == id) return c.get();
    return nullptr;
}

void CXTPRibbonGroup::ShowOptionButton(BOOL show) {
    m_showOption = show;
    if (show && !m_option.GetWindow()) m_option.CreateWindowOn(m_tab->GetPage(), CRect(0, 0, 16, 16));
    if (CWnd* w = m_option.GetWindow()) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
    m_tab->Layout();
}

int CXTPRibbonGroup::Layout(int x) {
    // Controls in columns of up to three rows; a control that begins a group
    // begins a column.
    int column = x + kPadding, row = 0, widest = 0;
    // The first row starts at 6 + 18 - 6 = 18, the next ones at 42 and 66. With x = 2 the first
    // column starts at 8; three controls 60 wide put a fourth at 8 + 60 + 6 = 74, row 0.
    const int top = kPadding + kCaptionHeight - 6;
    for (const auto& c : m_controls) {
        CWnd* w = c->GetWindow();
        int width = c->GetWidth();
        // Without a set width the shown text decides, and a button gets at least 40 pixels.
        if (width <= 0)
            width =
                c->GetType() == xtpControlButton
                    ? std::max(TextWidth(c->GetCaption().IsEmpty() ? c->GetTooltip() : c->GetCaption()), 40)
                    : TextWidth(c->GetCaption());
        // The test for row > 0 keeps a control that begins a group from leaving an empty column
        // when it already stands at the top of one.
        if (row > 0 && (row >= kRows || c->GetBeginGroup())) {
            column += widest + kPadding;
            row = 0;
            widest = 0;
        }
        if (w && w->m_hWnd)
            w->MoveWindow(column, top + row * kRowHeight, width, std::min(c->GetHeight(), 22));
        widest = std::max(widest, width);
        ++row;
    }
    int right = column + widest + kPadding;
    const int captionRight = x + TextWidth(m_caption) + 2 * kPadding;
    // The frame must also hold its caption. In the example with three controls, right is 74, but a
    // caption 86 wide needs 2 + 86 + 12 = 100, so the group answers 98.
    right = std::max(right, captionRight);
    if (m_showOption)
        if (CWnd* w = m_option.GetWindow()) {
            // The frame grows by 8 for the corner button, which then stands 20 pixels in from the
            // right and bottom edges.
            right += 8;
            w->MoveWindow(right - 20, kGroupHeight - 20, 16, 16);
        }
    if (m_frame.m_hWnd) m_frame.MoveWindow(x, 0, right - x, kGroupHeight);
    return right - x;
}

// ------------------------------------------------------------------ tabs and pages

BOOL CXTPRibbonPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    HWND from = reinterpret_cast<HWND>(lParam);
    const UINT code = HIWORD(wParam);
    CXTPControl* hit = nullptr;
    // The window handle decides, not the id, because several controls may carry the same command.
    m_tab->ForEachControl([&](CXTPControl& c) {
        if (!hit && c.GetWindow() && c.GetWindow()->m_hWnd == from) hit = &c;
    });
    // Option buttons are not among a group's controls, so ForEachControl does not reach them.
    for (int g = 0; !hit && g < m_tab->GetGroupCount(); ++g) {
        CXTPControl* option = m_tab->GetGroup(g)->GetControlGroupOption();
        if (option->GetWindow() && option->GetWindow()->m_hWnd == from) hit = option;
    }
    if (!hit) return CWnd::OnCommand(wParam, lParam);
    // The command may destroy the control and this page's tab, so nothing of either is touched
    // afterwards.
    hit->OnWindowNotify(code);
    return TRUE;
}

BOOL CXTPRibbonPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // A custom control's window (a date picker) tells the site as it would its parent.
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    // Fetched before the message is sent, because the handler may remove the tab through which it
    // is found.
    CXTPCommandBars* bars = m_tab->GetRibbonBar()->GetCommandBars();
    if (nm && bars && bars->GetSite()) {
        *result = bars->GetSite()->SendMessage(WM_NOTIFY, wParam, lParam);
        if (bars->GetRibbonBar()) bars->GetRibbonBar()->RequestUpdate();
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

CXTPRibbonTab::CXTPRibbonTab(CXTPRibbonBar* bar, const CString& caption, DWORD_PTR id)
    : m_bar(bar), m_caption(caption), m_id(id), m_page(this) {
    // The page is created hidden below the strip; SetSelectedTab shows it and LayoutPages keeps
    // its size.
    CRect r;
    bar->GetClientRect(&r);
    r.top = kStripHeight;
    m_page.Create(nullptr, caption, WS_CHILD | WS_CLIPSIBLINGS, r, bar, kPageId);
}

CXTPRibbonTab::~CXTPRibbonTab() {
    // The groups destroy their windows before the page goes, as those windows are its children.
    m_groups.clear();
    if (m_page.m_hWnd) m_page.DestroyWindow();
}

CXTPRibbonGroup* CXTPRibbonTab::AddGroup(LPCTSTR caption) {
    m_groups.push_back(std::make_unique<CXTPRibbonGroup>(this, caption ? caption : ""));
    Layout();
    // The group is held by pointer, so the answer stays valid when later groups make the vector
    // grow.
    return m_groups.back().get();
}

CXTPRibbonGroup* CXTPRibbonTab::GetGroup(int index) const {
    return index >= 0 && index < GetGroupCount() ? m_groups[static_cast<size_t>(index)].get() : nullptr;
}

CXTPControl* CXTPRibbonTab::FindControl(int id) const {
    for (const auto& g : m_groups)
        if (CXTPControl* c = g->FindControl(id)) return c;
    return nullptr;
}

int CXTPRibbonTab::GetIndex() const {
    for (int i = 0; i < m_bar->GetTabCount(); ++i)
        if (m_bar->GetTab(i) == this) return i;
    return -1;
}

void CXTPRibbonTab::SetVisible(BOOL visible) {
    if (m_visible == visible) return;
    m_visible = visible;
    // A hidden tab may not stay selected: the first other visible tab takes over, or none. With
    // tabs A, B and C and B hidden, hiding A selects C.
    if (!visible && m_bar->GetSelectedTab() == this) {
        CXTPRibbonTab* next = nullptr;
        for (int i = 0; i < m_bar->GetTabCount() && !next; ++i)
            if (m_bar->GetTab(i) != this && m_bar->GetTab(i)->IsVisible()) next = m_bar->GetTab(i);
        m_bar->SetSelectedTab(next);
    }
    m_bar->SyncStrip();
}

BOOL CXTPRibbonTab::IsSelected() const {
    return m_bar->GetSelectedTab() == this;
}

void CXTPRibbonTab::Select() {
    m_bar->SetSelectedTab(this);
}

void CXTPRibbonTab::Layout() {
    // Groups stand two pixels apart: after one 98 wide at 2, the next begins at 102.
    int x = 2;
    for (const auto& g : m_groups)
        x += g->Layout(x) + 2;
}

// The callback must not add or remove groups or controls, since the walk runs over the live lists;
// UpdateCommandBars therefore only collects pointers in it.
void CXTPRibbonTab::ForEachControl(const std::function<void(CXTPControl&)>& fn) const {
    for (const auto& g : m_groups)
        for (int i = 0; i < g->GetCount(); ++i)
            fn(*g->GetAt(i));
}

// ------------------------------------------------------------------ the bar

BEGIN_MESSAGE_MAP(CXTPRibbonBar, CWnd)
ON_WM_SIZE()
ON_WM_TIMER()
ON_MESSAGE(kUpdateRequest, OnUpdateRequest)
END_MESSAGE_MAP()

CXTPRibbonBar::CXTPRibbonBar(CXTPCommandBars* bars) : m_bars(bars) {}

CXTPRibbonBar::~CXTPRibbonBar() {
    // Cleared first, so that no selection points at a tab being destroyed. The tabs then go while
    // the bar's window, the parent of their pages, still exists.
    m_selected = nullptr;
    m_tabs.clear();
    if (m_hWnd) DestroyWindow();
}

BOOL CXTPRibbonBar::CreateBar(CWnd* site) {
    CRect r;
    site->GetClientRect(&r);
    r.bottom = r.top + GetHeight();
    if (!Create(nullptr, "Ribbon", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r, site, kBarId)) return FALSE;
    if (!m_strip.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, r.Width(), kStripHeight), this,
                        kStripId))
        return FALSE;
    // Catches changes of state that no control of the ribbon caused. The timer ends with the
    // window.
    SetTimer(kIdleTimer, kIdleInterval, nullptr);
    return TRUE;
}

void CXTPRibbonBar::RequestUpdate() {
    if (m_updatePending || !m_hWnd) return;
    // Many requests before the message is handled become one. The flag follows the result of the
    // post, so a failed post does not block later requests.
    m_updatePending = ::PostMessage(m_hWnd, kUpdateRequest, 0, 0) != 0;
}

LRESULT CXTPRibbonBar::OnUpdateRequest(WPARAM, LPARAM) {
    // Cleared before the update, so that a request made by one of the handlers posts a new
    // message.
    m_updatePending = false;
    if (m_bars) m_bars->UpdateCommandBars();
    return 0;
}

void CXTPRibbonBar::OnTimer(UINT_PTR id) {
    if (id == kIdleTimer && m_bars) m_bars->UpdateCommandBars();
}

int CXTPRibbonBar::GetHeight() const {
    // Comes to 24 + 102 + 4 = 130 pixels.
    return kStripHeight + kGroupHeight + 4;
}

CXTPRibbonTab* CXTPRibbonBar::InsertTab(int index, LPCTSTR caption, DWORD_PTR id) {
    // An index out of range is drawn to the nearest end: with 3 tabs, 9 becomes 3 and -1 becomes
    // 0.
    index = std::clamp(index, 0, GetTabCount());
    auto tab = std::make_unique<CXTPRibbonTab>(this, caption ? caption : "", id);
    CXTPRibbonTab* made = tab.get();
    m_tabs.insert(m_tabs.begin() + index, std::move(tab));
    // The first tab becomes the selected one. It is already in the list, because selecting walks
    // the list to size the pages and fill the strip.
    if (!m_selected) SetSelectedTab(made);
    SyncStrip();
    return made;
}

CXTPRibbonTab* CXTPRibbonBar::GetTab(int index) const {
    return index >= 0 && index < GetTabCount() ? m_tabs[static_cast<size_t>(index)].get() : nullptr;
}

CXTPRibbonTab* CXTPRibbonBar::FindTab(DWORD_PTR id) const {
    for (const auto& t : m_tabs)
        if (t->GetID() == id) return t.get();
    return nullptr;
}

void CXTPRibbonBar::RemoveTab(int index) {
    CXTPRibbonTab* tab = GetTab(index);
    if (!tab) return;
    // Another visible tab is selected before the erase, so m_selected does not point at a
    // destroyed tab. The strip is filled again after it, as its items hold tab pointers.
    if (m_selected == tab) {
        CXTPRibbonTab* next = nullptr;
        for (const auto& t : m_tabs)
            if (t.get() != tab && t->IsVisible() && !next) next = t.get();
        SetSelectedTab(next);
    }
    m_tabs.erase(m_tabs.begin() + index);
    SyncStrip();
}

void CXTPRibbonBar::SetSelectedTab(CXTPRibbonTab* tab) {
    // Selecting a hidden tab shows it. This does not loop, because SetVisible selects a tab only
    // when it hides one.
    if (tab && !tab->IsVisible()) tab->SetVisible(TRUE);
    if (m_selected != tab) {
        if (m_selected && m_selected->GetPage()->m_hWnd) m_selected->GetPage()->ShowWindow(SW_HIDE);
        m_selected = tab;
        // The new page gets its size before it is shown; null leaves no page showing.
        LayoutPages();
        if (tab && tab->GetPage()->m_hWnd) tab->GetPage()->ShowWindow(SW_SHOW);
    }
    SyncStrip();
    // A tab that shows asks for its controls' states.
    if (tab && m_bars) {
        // The states are set at once for what is seen now, and asked again after the waiting
        // messages, when a window being activated has become the active one.
        m_bars->UpdateCommandBars();
        RequestUpdate();
    }
}

void CXTPRibbonBar::SyncStrip() {
    if (!m_strip.m_hWnd) return;
    m_strip.DeleteAllItems();
    // Positions in the strip skip hidden tabs: with A, hidden B and C, C is tab 2 but strip item
    // 1. Each item therefore carries its tab's pointer.
    int at = 0, selected = -1;
    for (const auto& t : m_tabs) {
        if (!t->IsVisible()) continue;
        // The caption is a copy: kept while the strip takes its text.
        const CString caption = t->GetCaption();
        TCITEM item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<LPTSTR>(caption.GetString());
        item.lParam = reinterpret_cast<LPARAM>(t.get());
        m_strip.InsertItem(at, &item);
        if (t.get() == m_selected) selected = at;
        ++at;
    }
    // Setting the selection from code sends no TCN_SELCHANGE, so this does not lead back into
    // SetSelectedTab.
    if (selected >= 0) m_strip.SetCurSel(selected);
}

BOOL CXTPRibbonBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* nm = reinterpret_cast<NMHDR*>(lParam);
    if (nm && nm->hwndFrom == m_strip.m_hWnd && nm->code == TCN_SELCHANGE) {
        TCITEM item{};
        item.mask = TCIF_PARAM;
        if (m_strip.GetItem(m_strip.GetCurSel(), &item))
            SetSelectedTab(reinterpret_cast<CXTPRibbonTab*>(item.lParam));
        *result = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, result);
}

void CXTPRibbonBar::OnSize(UINT, int cx, int) {
    // A size message can come while the bar is being created, before the strip has a window.
    if (m_strip.m_hWnd) m_strip.MoveWindow(0, 0, cx, kStripHeight);
    LayoutPages();
}

void CXTPRibbonBar::LayoutPages() {
    if (!m_hWnd) return;
    CRect r;
    GetClientRect(&r);
    // Hidden pages are sized as well, so a tab is ready when it is selected.
    for (const auto& t : m_tabs)
        if (t->GetPage()->m_hWnd)
            t->GetPage()->MoveWindow(0, kStripHeight, r.Width(), r.Height() - kStripHeight);
}

// ------------------------------------------------------------------ the bars

BOOL CXTPImageManager::SetIcons(UINT imageId, const UINT* commands, int count, CSize size) {
    if (!commands || count <= 0) return FALSE;
    // The position in the list is the position in the image: for the commands 10 and 20 the icons
    // are 0 and 1.
    for (int i = 0; i < count; ++i)
        m_icons[commands[i]] = Icon{imageId, i, size};
    return TRUE;
}

CXTPImageManager::Icon CXTPImageManager::GetIcon(UINT command) const {
    auto it = m_icons.find(command);
    // An unknown command gets an empty icon and is not entered in the map, so HasIcon still
    // answers no.
    return it == m_icons.end() ? Icon{} : it->second;
}

CXTPCommandBars::CXTPCommandBars(CFrameWnd* site) : m_site(site) {}

CXTPCommandBars::~CXTPCommandBars() = default;

CXTPRibbonBar* CXTPCommandBars::AddRibbonBar(LPCTSTR) {
    // A second call answers the existing ribbon. A bar whose windows could not be made is dropped,
    // and a later call may try again.
    if (m_ribbon) return m_ribbon.get();
    if (!m_site || !m_site->m_hWnd) return nullptr;
    auto bar = std::make_unique<CXTPRibbonBar>(this);
    if (!bar->CreateBar(m_site)) return nullptr;
    m_ribbon = std::move(bar);
    // Comes after m_ribbon is set, so that GetRibbonBar already answers while the frame arranges
    // itself.
    m_site->RecalcLayout();
    return m_ribbon.get();
}

void CXTPCommandBars::UpdateCommandBars() {
    if (!m_ribbon || !m_site || !m_site->m_hWnd) return;
    CXTPRibbonTab* tab = m_ribbon->GetSelectedTab();
    if (!tab) return;
    // The pointers are collected first and the handlers run afterwards, so no handler runs inside
    // the walk over the groups.
    std::vector<CXTPControl*> controls;
    tab->ForEachControl([&](CXTPControl& c) { controls.push_back(&c); });
    for (int g = 0; g < tab->GetGroupCount(); ++g) {
        CXTPControl* option = tab->GetGroup(g)->GetControlGroupOption();
        // An option button joins only once it has been shown and so has a window.
        if (option->GetWindow()) controls.push_back(option);
    }
    for (CXTPControl* c : controls) {
        // Labels and controls without a command have no handler to ask and keep their state.
        if (c->GetID() == 0 || c->GetType() == xtpControlLabel) continue;
        ControlCmdUI ui(*c);
        // Without an update handler a command is enabled exactly while
        // someone on the route handles it, as a menu item is.
        const BOOL handled = m_site->OnCmdMsg(ui.m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &ui, nullptr);
        if (!handled && !ui.m_bEnableChanged) {
            // With this structure passed in, the routing only looks for a handler of the command
            // and does not run it.
            AFX_CMDHANDLERINFO info;
            ui.Enable(m_site->OnCmdMsg(ui.m_nID, CN_COMMAND, &ui, &info));
        }
        // The handler may have closed the tab's window: the tab is gone then.
        if (m_ribbon->GetSelectedTab() != tab) return;
    }
}
