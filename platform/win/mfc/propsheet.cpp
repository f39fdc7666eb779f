// Property sheets and their pages.
#include "platform/win/mfc/propsheet.h"

#include <algorithm>

#include "platform/win/mfc/app.h"
#include "platform/win/resources/resources.h"

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

#ifndef ID_HELP
#define ID_HELP 0xE146
#endif

namespace {
// The size of a property page when its template cannot be found (dialog units).
constexpr short kDefaultPageCx = 212;
constexpr short kDefaultPageCy = 114;
// With the 4 unit gap each button takes 54 units of the row that BuildWindow lays out.
constexpr short kButtonCx = 50;
constexpr short kButtonCy = 14;

// The page's first control that takes the focus by Tab (by its own styles: the sheet may not be
// on the screen yet).
HWND FirstTabStop(HWND page) {
    for (HWND c = ::GetWindow(page, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        // WS_VISIBLE is read from the control itself because IsWindowVisible also asks for visible
        // parents and would fail while the sheet is hidden.
        const DWORD style = static_cast<DWORD>(::GetWindowLong(c, GWL_STYLE));
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return c;
    }
    return nullptr;
}
} // namespace

// ---- CPropertyPage ----

CPropertyPage::CPropertyPage() = default;
CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) {
    Construct(templateId, captionId);
}
CPropertyPage::CPropertyPage(LPCTSTR templateName, UINT captionId) {
    Construct(templateName, captionId);
}

void CPropertyPage::Construct(UINT templateId, UINT captionId) {
    // The template id doubles as the help id; a page built from a template name does not get one
    // here.
    m_nIDHelp = templateId;
    Construct(MAKEINTRESOURCE(templateId), captionId);
}

void CPropertyPage::Construct(LPCTSTR templateName, UINT captionId) {
    // A name made by MAKEINTRESOURCE is a number in a pointer and must not be read as text, so it
    // is kept as it is. A real string is copied, so the caller's buffer may go away.
    if (IS_INTRESOURCE(templateName)) {
        m_lpszTemplateName = templateName;
    } else {
        m_strTemplateName = templateName;
        m_lpszTemplateName = m_strTemplateName;
    }
    m_psp.pszTemplate = m_lpszTemplateName;
    // The title is overridden only if the string resource loads; otherwise GetTitle falls back to
    // the template's caption. pszTitle points into m_strCaption, so that member has to keep its
    // text.
    if (captionId && m_strCaption.LoadString(captionId)) {
        m_psp.dwFlags |= PSP_USETITLE;
        m_psp.pszTitle = m_strCaption;
    }
}

CString CPropertyPage::GetTitle() const {
    if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) return m_psp.pszTitle;
    if (const orn::res::DialogTemplate* tpl = orn::res::FindDialog(m_lpszTemplateName)) return tpl->caption;
    return CString();
}

BOOL CPropertyPage::OnSetActive() {
    // CreatePageWindow sets the flag for every new window. The first activation skips the load,
    // since MFC dialogs fill their controls when they are initialised; later ones refresh the
    // controls from the members.
    if (m_bFirstSetActive)
        m_bFirstSetActive = FALSE;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    // Moves the controls into the members. FALSE, when validation fails, keeps the user on this
    // page: SetActivePage, OnTabChanging and ApplyAll all stop on it.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply() {
    // The data is normally in the members by now: ApplyAll runs OnKillActive on the shown page
    // first, and the others went through it when the user left them.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset() {
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel() {
    return TRUE;
}

void CPropertyPage::SetModified(BOOL changed) {
    // The flag is kept even without a sheet; UpdateApplyButton looks at it when the sheet's window
    // comes up.
    m_bModified = changed;
    if (m_pSheet) m_pSheet->UpdateApplyButton();
}

void CPropertyPage::CancelToClose() {
    if (!m_pSheet || !m_pSheet->m_hWnd) return;
    // The changes are made for good: Cancel becomes Close and Apply has nothing left to do.
    if (CWnd* cancel = m_pSheet->GetDlgItem(IDCANCEL)) cancel->SetWindowText("Закрыть");
    if (CWnd* apply = m_pSheet->GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(FALSE);
}

BOOL CPropertyPage::PreTranslateMessage(MSG*) {
    // Leaves the message to the sheet, whose own PreTranslateMessage handles the dialog keys.
    return FALSE;
}

// ---- CPropertySheet ----

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
ON_COMMAND(IDHELP, OnHelpButton)
ON_COMMAND(ID_WIZBACK, OnWizBack)
ON_COMMAND(ID_WIZNEXT, OnWizNext)
ON_COMMAND(ID_WIZFINISH, OnWizFinish)
ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, OnTabChanging)
ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, OnTabChange)
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() = default;
CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) {
    Construct(captionId, parent, selectPage);
}
CPropertySheet::CPropertySheet(LPCTSTR caption, CWnd* parent, UINT selectPage) {
    Construct(caption, parent, selectPage);
}

CPropertyPage::~CPropertyPage() {
    // A page may die before its sheet, so it takes itself out of the list; otherwise the sheet
    // would keep a dangling pointer.
    if (!m_pSheet) return;
    auto& pages = m_pSheet->m_pages;
    auto it = std::find(pages.begin(), pages.end(), this);
    if (it == pages.end()) return;
    int index = static_cast<int>(it - pages.begin());
    pages.erase(it);
    // The current index must go on naming the same page: with page 2 shown, the death of page 0
    // makes it 1. If the shown page itself dies there is no current page.
    if (m_pSheet->m_nCurPage == index)
        m_pSheet->m_nCurPage = -1;
    else if (m_pSheet->m_nCurPage > index)
        --m_pSheet->m_nCurPage;
}

CPropertySheet::~CPropertySheet() {
    // The window goes while the sheet is still whole, because OnDestroy uses its members. The
    // pages are then cut loose so that a page destroyed later does not reach into a dead sheet.
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    for (CPropertyPage* p : m_pages)
        p->m_pSheet = nullptr;
}

void CPropertySheet::Construct(UINT captionId, CWnd* parent, UINT selectPage) {
    CString caption;
    caption.LoadString(captionId);
    Construct(caption.GetString(), parent, selectPage);
}

void CPropertySheet::Construct(LPCTSTR caption, CWnd* parent, UINT selectPage) {
    m_strCaption = caption ? caption : "";
    m_psh.pszCaption = m_strCaption;
    m_pParentWnd = parent;
    m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
    // A page can be in the list once; a second add is ignored, since removal and the index lookup
    // both work by the first match.
    if (!page || std::find(m_pages.begin(), m_pages.end(), page) != m_pages.end()) return;
    m_pages.push_back(page);
    page->m_pSheet = this;
    // No page window is made here; ShowPage creates it when the page is first shown.
    if (m_hWnd) {
        // A page added to a sheet on the screen gets its tab at once.
        m_tabCtrl.InsertItem(static_cast<int>(m_pages.size()) - 1, page->GetTitle());
    }
}

void CPropertySheet::RemovePage(int index) {
    if (index < 0 || index >= GetPageCount()) return;
    CPropertyPage* page = m_pages[index];
    if (m_hWnd && index == m_nCurPage) {
        // The shown page goes: a neighbour takes its place first.
        const int other = index + 1 < GetPageCount() ? index + 1 : index - 1;
        if (other >= 0) ShowPage(other);
    }
    if (page->m_hWnd) page->DestroyWindow();
    page->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + index);
    // Tabs and pages must keep the same indices, so the tab goes with the list entry. Removing
    // shown page 0 of 3 first shows page 1, and once the entry is gone the current index drops to
    // 0. If the neighbour refused to come up, the index still equals the removed one and becomes
    // -1.
    if (m_hWnd) {
        m_tabCtrl.DeleteItem(index);
        if (m_nCurPage > index)
            --m_nCurPage;
        else if (m_nCurPage == index)
            m_nCurPage = -1;
        if (m_nCurPage >= 0) m_tabCtrl.SetCurSel(m_nCurPage);
    }
}

void CPropertySheet::RemovePage(CPropertyPage* page) {
    // A page that is not in the sheet gives -1, which the other overload ignores.
    RemovePage(GetPageIndex(page));
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
    return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

int CPropertySheet::GetPageIndex(CPropertyPage* page) const {
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    // Before the window exists the start page stands in for the current one. GetPage checks the
    // range, so a start index past the end answers null.
    if (m_hWnd) return GetPage(m_nCurPage);
    return GetPage(static_cast<int>(m_psh.nStartPage));
}

int CPropertySheet::GetActiveIndex() const {
    return m_hWnd ? m_nCurPage : static_cast<int>(m_psh.nStartPage);
}

void CPropertySheet::SetTitle(LPCTSTR title, UINT) {
    m_strCaption = title ? title : "";
    // Set again after each change because the string's buffer may have moved.
    m_psh.pszCaption = m_strCaption;
    if (m_hWnd) SetWindowText(m_strCaption);
}

CTabCtrl* CPropertySheet::GetTabControl() const {
    // Null without a window: OnInitDialog attaches the control and OnDestroy lets it go.
    return m_tabCtrl.m_hWnd ? const_cast<CTabCtrl*>(&m_tabCtrl) : nullptr;
}

// Builds a dialog template in memory and creates the sheet from it; DoModal and Create share it.
// All sizes are in dialog units. For a 212 by 114 page a tabbed sheet comes out 228 wide (212 +
// 16), with the buttons at 142 (22 + 114 + 6) and a height of 162. A wizard has no margin: 212
// wide, buttons at 120, height 140.
BOOL CPropertySheet::BuildWindow(HWND owner, bool modal) {
    // The sheet is as large as its largest page, with the tabs above and the buttons below.
    short pageCx = 0, pageCy = 0;
    for (CPropertyPage* p : m_pages) {
        const orn::res::DialogTemplate* t = orn::res::FindDialog(p->m_lpszTemplateName);
        pageCx = std::max(pageCx, t ? t->cx : kDefaultPageCx);
        pageCy = std::max(pageCy, t ? t->cy : kDefaultPageCy);
    }
    if (pageCx == 0) pageCx = kDefaultPageCx;
    if (pageCy == 0) pageCy = kDefaultPageCy;
    orn::res::DialogTemplate tpl;
    tpl.caption = m_strCaption;
    // Centred as a dialog is: over its owner where the user sees it, else mid-screen.
    tpl.style =
        WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER | (modal ? 0 : WS_VISIBLE);
    tpl.exStyle = WS_EX_CONTROLPARENT;
    const bool wizard = IsWizard();
    // A wizard shows its pages without tabs; a sheet puts them inside the tab control.
    const short pageX = wizard ? 0 : 8, pageY = wizard ? 0 : 22;
    tpl.cx = static_cast<short>(pageCx + 2 * pageX);
    const short buttonsY = static_cast<short>(pageY + pageCy + 6);
    tpl.cy = static_cast<short>(buttonsY + kButtonCy + 6);
    // A wizard gets the tab control too, but hidden, so the code that keeps tabs and pages in step
    // works the same for both.
    tpl.items.push_back({AFX_IDC_TAB_CONTROL, WC_TABCONTROL, "", (wizard ? 0 : WS_VISIBLE) | WS_CLIPSIBLINGS,
                         4, 4, static_cast<short>(pageCx + 8), static_cast<short>(pageCy + 20)});
    struct Button {
        UINT id;
        const char* text;
        DWORD style;
    };
    // The row is laid out from this list, so its length sets where the row starts. Finish is added
    // as a control below and not listed, as it shares the place of Next.
    std::vector<Button> buttons;
    if (wizard) {
        // Finish sits where Next is and is shown in its place when a page asks for it.
        buttons = {{ID_WIZBACK, "< Назад", BS_PUSHBUTTON | WS_TABSTOP | WS_GROUP},
                   {ID_WIZNEXT, "Далее >", BS_DEFPUSHBUTTON | WS_TABSTOP},
                   {IDCANCEL, "Отмена", BS_PUSHBUTTON | WS_TABSTOP}};
    } else {
        buttons = {{IDOK, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP},
                   {IDCANCEL, "Отмена", BS_PUSHBUTTON | WS_TABSTOP}};
        if (!(m_psh.dwFlags & PSH_NOAPPLYNOW))
            buttons.push_back({ID_APPLY_NOW, "Применить", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED});
    }
    if (m_psh.dwFlags & PSH_HASHELP) buttons.push_back({IDHELP, "Справка", BS_PUSHBUTTON | WS_TABSTOP});
    // Aligns the row to the right with a margin of 4. For a sheet 228 wide and 3 buttons it starts
    // at 66, the buttons stand at 66, 120 and 174, and the last one ends at 224.
    short x = static_cast<short>(tpl.cx - 4 - static_cast<short>(buttons.size()) * (kButtonCx + 4) + 4);
    for (const Button& b : buttons) {
        tpl.items.push_back(
            {b.id, WC_BUTTON, b.text, WS_VISIBLE | b.style, x, buttonsY, kButtonCx, kButtonCy});
        if (b.id == ID_WIZNEXT)
            tpl.items.push_back({ID_WIZFINISH, WC_BUTTON, "Готово", BS_PUSHBUTTON | WS_TABSTOP, x, buttonsY,
                                 kButtonCx, kButtonCy});
        x = static_cast<short>(x + kButtonCx + 4);
    }
    // This and the state below must be set before the window is created, because WM_INITDIALOG
    // arrives during creation and OnInitDialog already uses the rectangle and the current index. A
    // page may even end the sheet then, so resetting m_ending later would lose that.
    m_pageRect = CRect(pageX, pageY, pageX + pageCx, pageY + pageCy); // mapped to pixels in OnInitDialog
    m_modal = modal;
    m_ending = false;
    m_nResult = IDCANCEL;
    m_nCurPage = -1;
    // Names this object as the owner of the window about to be created, so that the messages sent
    // during creation reach it. It is cleared right after, or a later unrelated window could be
    // tied to this sheet.
    orn::mfc::SetWindowBeingCreated(this);
    HWND h = orn::dlg::CreateFromTemplate(tpl, AfxGetResourceHandle(), owner, nullptr, 0);
    orn::mfc::SetWindowBeingCreated(nullptr);
    if (!h) {
        // Creation can fail after the handle was attached; the object must not keep a handle to a
        // window that is gone.
        if (m_hWnd) Detach();
        return FALSE;
    }
    return TRUE;
}

LRESULT CPropertySheet::HandleInitDialog(WPARAM, LPARAM) {
    // The default handling runs first; the answer comes from OnInitDialog, where FALSE tells the
    // dialog code that the focus is already set.
    Default();
    return OnInitDialog();
}

BOOL CPropertySheet::OnInitDialog() {
    ::MapDialogRect(m_hWnd, &m_pageRect);
    if (HWND tab = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL)) {
        // Tabs are inserted in page order, so a tab's index is the page's index; OnTabChange and
        // RemovePage depend on it.
        m_tabCtrl.SubclassWindow(tab);
        for (int i = 0; i < GetPageCount(); ++i)
            m_tabCtrl.InsertItem(i, m_pages[i]->GetTitle());
    }
    int start = static_cast<int>(m_psh.nStartPage);
    // A start index out of range falls back to the first page. With 3 pages and start 2 the loop
    // below tries 2, 0, 1.
    if (start < 0 || start >= GetPageCount()) start = 0;
    // A start page that will not come up gives way to the next one that does.
    for (int k = 0; k < GetPageCount(); ++k)
        if (ShowPage((start + k) % GetPageCount())) break;
    UpdateApplyButton();
    // Buttons set with SetWizardButtons before the window existed take effect here.
    if (IsWizard()) ApplyWizardButtons();
    // The focus goes to the page's first control, not to the buttons.
    if (CPropertyPage* page = GetActivePage())
        if (HWND first = FirstTabStop(page->m_hWnd)) {
            ::SetFocus(first);
            return FALSE;
        }
    return TRUE;
}

BOOL CPropertySheet::CreatePageWindow(CPropertyPage* page) {
    const orn::res::DialogTemplate* tpl = orn::res::FindDialog(page->m_lpszTemplateName);
    if (!tpl) return FALSE;
    // Worked on as a copy, since the template found belongs to the resources. The frame and pop-up
    // styles are taken off to make the page a child of the sheet, and WS_VISIBLE too, so that the
    // page stays hidden until ShowPage has its consent.
    orn::res::DialogTemplate child = *tpl;
    child.style =
        (child.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | WS_VISIBLE)) |
        WS_CHILD | DS_CONTROL;
    child.x = child.y = 0;
    // Both are set before the window is created, so the page's own initialisation can already
    // reach its sheet.
    page->m_pSheet = this;
    page->m_bFirstSetActive = TRUE;
    if (!page->CreateIndirect(&child, this)) return FALSE;
    // The rectangle is in pixels by now, mapped in OnInitDialog. The page is stretched to it, so
    // smaller pages fill the same area as the largest one.
    const CRect r(m_pageRect);
    page->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// Brings a page up, creating its window on first use. It does not ask the page being left: callers
// run its OnKillActive first where that is needed. On failure the shown page, the tab and
// m_nCurPage stay as they were.
BOOL CPropertySheet::ShowPage(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page) return FALSE;
    if (!page->m_hWnd && !CreatePageWindow(page)) return FALSE;
    if (!page->OnSetActive()) return FALSE;
    CPropertyPage* old = index == m_nCurPage ? nullptr : GetPage(m_nCurPage);
    // Read before anything is hidden, because hiding the old page may move the focus and the test
    // would come too late.
    const HWND focus = ::GetFocus();
    const bool focusInOld = old && old->m_hWnd && focus && ::IsChild(old->m_hWnd, focus);
    page->ShowWindow(SW_SHOW);
    if (old && old->m_hWnd) old->ShowWindow(SW_HIDE);
    m_nCurPage = index;
    // SetCurSel sends no selection notifications, so this does not come back through OnTabChange.
    if (m_tabCtrl.m_hWnd) m_tabCtrl.SetCurSel(index);
    // The focus must not stay on a hidden page.
    if (focusInOld)
        if (HWND first = FirstTabStop(page->m_hWnd)) ::SetFocus(first);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(int index) {
    if (index < 0 || index >= GetPageCount()) return FALSE;
    if (!m_hWnd) {
        m_psh.nStartPage = static_cast<UINT>(index); // before the window: the page to start on
        return TRUE;
    }
    if (index == m_nCurPage) return TRUE;
    CPropertyPage* old = GetPage(m_nCurPage);
    // The order is the contract: the old page stores its data and may refuse, and after that the
    // new page may refuse in OnSetActive.
    if (old && !old->OnKillActive()) return FALSE;
    if (!ShowPage(index)) {
        if (old) old->OnSetActive(); // the new page would not come: the old one stays
        return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* page) {
    return SetActivePage(GetPageIndex(page));
}

void CPropertySheet::OnTabChanging(NMHDR*, LRESULT* result) {
    CPropertyPage* old = GetPage(m_nCurPage);
    *result = old && !old->OnKillActive() ? TRUE : FALSE; // TRUE keeps the tab where it is
}

void CPropertySheet::OnTabChange(NMHDR*, LRESULT* result) {
    const int index = m_tabCtrl.GetCurSel();
    CPropertyPage* old = GetPage(m_nCurPage);
    // The tab control has already moved its selection, and the old page agreed in OnTabChanging.
    // If the new page refuses, the tab is put back and the old page is activated again.
    if (index != m_nCurPage && !ShowPage(index)) {
        if (m_nCurPage >= 0) m_tabCtrl.SetCurSel(m_nCurPage);
        if (old) old->OnSetActive();
    }
    *result = 0;
}

// Pages apply in order and the first refusal stops the run. The pages before it have applied by
// then, but all modified marks stay set, so Apply remains available for another try.
BOOL CPropertySheet::ApplyAll() {
    CPropertyPage* active = GetPage(m_nCurPage);
    if (active && !active->OnKillActive()) return FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* p = m_pages[i];
        if (!p->m_hWnd) continue; // a page never shown has nothing to apply
        if (!p->OnApply()) {
            // The page that refused is shown, so the user sees why.
            if (i != m_nCurPage) ShowPage(i);
            return FALSE;
        }
    }
    for (CPropertyPage* p : m_pages)
        p->m_bModified = FALSE;
    UpdateApplyButton();
    return TRUE;
}

void CPropertySheet::OnOK() {
    if (m_ending) return;
    // If a page refuses, the sheet stays open with that page shown.
    if (ApplyAll()) EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow() {
    // The command can arrive without a click, through PressButton, so the button's state is
    // checked here. A sheet without an Apply button still applies.
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW); apply && !apply->IsWindowEnabled()) return;
    ApplyAll();
}

void CPropertySheet::OnCancel() {
    if (m_ending) return;
    CPropertyPage* active = GetPage(m_nCurPage);
    // Just the shown page is asked whether cancelling is allowed; the reset then goes to all pages
    // that have a window.
    if (active && !active->OnQueryCancel()) return;
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd) p->OnReset();
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnClose() {
    OnCancel();
}

void CPropertySheet::OnHelpButton() {
    if (CPropertyPage* active = GetPage(m_nCurPage)) active->SendMessage(WM_COMMAND, ID_HELP, 0);
}

// Presses a button from code. TRUE means that the button is known and was passed on, not that the
// page agreed. Next and Back on a tabbed sheet are different: they answer what SetActivePage does,
// so FALSE past either end.
BOOL CPropertySheet::PressButton(int button) {
    switch (button) {
    case PSBTN_OK:
        OnOK();
        return TRUE;
    case PSBTN_FINISH:
        if (IsWizard())
            OnWizFinish();
        else
            OnOK();
        return TRUE;
    case PSBTN_CANCEL:
        OnCancel();
        return TRUE;
    case PSBTN_APPLYNOW:
        OnApplyNow();
        return TRUE;
    case PSBTN_HELP:
        OnHelpButton();
        return TRUE;
    case PSBTN_NEXT:
        if (IsWizard()) {
            OnWizNext();
            return TRUE;
        }
        return SetActivePage(m_nCurPage + 1);
    case PSBTN_BACK:
        if (IsWizard()) {
            OnWizBack();
            return TRUE;
        }
        return SetActivePage(m_nCurPage - 1);
    default:
        return FALSE;
    }
}

// Turns a wizard page's answer into a page index, with -1 for staying put. 0 means the neighbour:
// from page 1, Next gives 2, and on the last page the result is -1.
int CPropertySheet::StepTarget(LRESULT answer, int direction) const {
    if (answer == -1) return -1;
    if (answer == 0) {
        const int next = m_nCurPage + direction;
        return next >= 0 && next < GetPageCount() ? next : -1;
    }
    // Any other answer names the page by its template.
    for (int i = 0; i < GetPageCount(); ++i)
        if (reinterpret_cast<LRESULT>(m_pages[i]->m_lpszTemplateName) == answer) return i;
    return -1;
}

void CPropertySheet::OnWizNext() {
    CPropertyPage* page = GetPage(m_nCurPage);
    if (!page) return;
    if (CWnd* next = GetDlgItem(ID_WIZNEXT); next && !next->IsWindowEnabled()) return;
    // OnWizardNext runs before OnKillActive, which SetActivePage calls. A page that needs its
    // members current in OnWizardNext has to call UpdateData there itself.
    const int target = StepTarget(page->OnWizardNext(), +1);
    if (target >= 0) SetActivePage(target);
}

void CPropertySheet::OnWizBack() {
    CPropertyPage* page = GetPage(m_nCurPage);
    if (!page) return;
    if (CWnd* back = GetDlgItem(ID_WIZBACK); back && !back->IsWindowEnabled()) return;
    const int target = StepTarget(page->OnWizardBack(), -1);
    if (target >= 0) SetActivePage(target);
}

void CPropertySheet::OnWizFinish() {
    if (m_ending) return;
    CPropertyPage* page = GetPage(m_nCurPage);
    // The shown page may refuse to finish. ApplyAll is not run on this path, and the result is
    // ID_WIZFINISH and not IDOK.
    if (page && !page->OnWizardFinish()) return;
    EndDialog(ID_WIZFINISH);
}

void CPropertySheet::SetWizardButtons(DWORD flags) {
    m_wizButtons = flags;
    // Drops the text given by SetFinishText, which otherwise keeps Back and Next hidden whatever
    // the flags say.
    m_finishText.Empty();
    if (m_hWnd) ApplyWizardButtons();
}

void CPropertySheet::SetFinishText(LPCTSTR text) {
    m_finishText = text ? text : "";
    if (m_hWnd) ApplyWizardButtons();
}

void CPropertySheet::ApplyWizardButtons() {
    CWnd* back = GetDlgItem(ID_WIZBACK);
    CWnd* next = GetDlgItem(ID_WIZNEXT);
    CWnd* finish = GetDlgItem(ID_WIZFINISH);
    // A tabbed sheet lacks these buttons, so a call on one has no effect.
    if (!back || !next || !finish) return;
    const bool finishText = !m_finishText.IsEmpty();
    // Finish takes the place of Next for a finish text or either finish flag. With
    // PSWIZB_DISABLEDFINISH alone it is shown but cannot be pressed.
    const bool showFinish = finishText || (m_wizButtons & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH));
    if (finishText) finish->SetWindowText(m_finishText);
    back->ShowWindow(finishText ? SW_HIDE : SW_SHOW);
    back->EnableWindow((m_wizButtons & PSWIZB_BACK) ? TRUE : FALSE);
    next->ShowWindow(showFinish ? SW_HIDE : SW_SHOW);
    next->EnableWindow((m_wizButtons & PSWIZB_NEXT) ? TRUE : FALSE);
    finish->ShowWindow(showFinish ? SW_SHOW : SW_HIDE);
    finish->EnableWindow(finishText || (m_wizButtons & PSWIZB_FINISH) ? TRUE : FALSE);
    // Enter presses whichever of Next and Finish is shown.
    SendMessage(DM_SETDEFID, showFinish ? ID_WIZFINISH : ID_WIZNEXT, 0);
}

void CPropertySheet::UpdateApplyButton() {
    if (!m_hWnd) return;
    CWnd* apply = GetDlgItem(ID_APPLY_NOW);
    if (!apply) return;
    const bool any =
        std::any_of(m_pages.begin(), m_pages.end(), [](CPropertyPage* p) { return p->m_bModified; });
    apply->EnableWindow(any ? TRUE : FALSE);
}

void CPropertySheet::EndDialog(int result) {
    m_nResult = result;
    // Set even without a window: it blocks a second OK, Cancel or Finish and tells DoModal that
    // m_nResult was chosen on purpose.
    m_ending = true;
    if (!m_hWnd) return;
    // A modal sheet is only marked as ended and DoModal destroys its window after the loop; a
    // modeless one has no such loop, so its window goes at once.
    if (m_modal)
        ::EndDialog(m_hWnd, result);
    else
        DestroyWindow();
}

BOOL CPropertySheet::PreTranslateMessage(MSG* msg) {
    if (!msg || !m_hWnd) return FALSE;
    // Just keyboard messages are looked at; mouse and other messages go their normal way.
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
    // Ctrl+Tab and Ctrl+PageDown go to the next page, with Shift or PageUp to the previous one.
    if (!IsWizard() && msg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) < 0) &&
        (msg->wParam == VK_TAB || msg->wParam == VK_PRIOR || msg->wParam == VK_NEXT)) {
        const bool back = msg->wParam == VK_PRIOR || (msg->wParam == VK_TAB && ::GetKeyState(VK_SHIFT) < 0);
        const int n = GetPageCount();
        // Adding n - 1 steps back without a negative remainder: of 3 pages, back from 0 gives (0 +
        // 2) % 3 = 2 and forward from 2 gives 0. With a single page the key is still swallowed.
        if (n > 1) SetActivePage((m_nCurPage + (back ? n - 1 : 1)) % n);
        return TRUE;
    }
    return ::IsDialogMessage(m_hWnd, msg);
}

INT_PTR CPropertySheet::DoModal() {
    // -1 reports that no sheet was shown, also when the window cannot be built, apart from any
    // button id.
    if (m_pages.empty()) return -1;
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : m_psh.hwndParent;
    if (!owner)
        if (CWnd* main = AfxGetMainWnd()) owner = main->GetSafeHwnd();
    // The top-level window is disabled, not the child that may have been passed as parent, so the
    // whole owner is blocked.
    if (owner) owner = ::GetAncestor(owner, GA_ROOT);
    // Remembers whether this call did the disabling. An owner that something else had already
    // disabled stays disabled afterwards.
    const bool enableOwner = owner && ::IsWindowEnabled(owner);
    if (enableOwner) ::EnableWindow(owner, FALSE);
    INT_PTR result = -1;
    if (BuildWindow(owner, true)) {
        // A page may end the sheet while it is being initialised; the loop is then skipped.
        if (!orn::dlg::IsEnded(m_hWnd)) orn::dlg::RunModal(m_hWnd, 0);
        // A loop that stopped without EndDialog of this class counts as cancelled.
        result = m_ending ? m_nResult : IDCANCEL;
    }
    // The owner is enabled before the sheet's window is destroyed; otherwise Windows would pass
    // over the disabled owner and activate some other window.
    if (enableOwner) ::EnableWindow(owner, TRUE);
    if (owner && ::IsWindow(owner)) ::SetActiveWindow(owner);
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
    return result;
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
    if (parent) m_pParentWnd = parent;
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (!owner)
        if (CWnd* main = AfxGetMainWnd()) owner = main->GetSafeHwnd();
    // Returns with the sheet on the screen and the owner still enabled; the sheet object must
    // outlive its window.
    if (!BuildWindow(owner, false)) return FALSE;
    if (exStyle) ModifyStyleEx(0, exStyle);
    return TRUE;
}

void CPropertySheet::OnDestroy() {
    // The pages' windows go with the sheet's; the pages stay to be shown again.
    m_nCurPage = -1;
    // Frees m_tabCtrl for the next window, where OnInitDialog subclasses a new control.
    if (m_tabCtrl.m_hWnd) m_tabCtrl.UnsubclassWindow();
    CWnd::OnDestroy();
}
