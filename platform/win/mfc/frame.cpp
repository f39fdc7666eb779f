// Frame windows: the single frame, the multiple-document frame with its client
// window, and its child frames.
#include "platform/win/mfc/frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/mfc/app.h"
#include "platform/win/mfc/createas.h"
#include "platform/win/mfc/view.h"
#include "platform/win/resources/resources.h"
#include "platform/win/ui/driver.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

#ifndef WM_SETMESSAGESTRING
#define WM_SETMESSAGESTRING 0x0362
#endif

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

bool IsDefaultRect(const RECT& r) {
    return r.left == CW_USEDEFAULT && r.top == CW_USEDEFAULT;
}

// Text of a string resource up to its first line break (a template's window title).
CString TitleOf(UINT id) {
    CString s;
    if (!s.LoadString(id)) return s;
    const int nl = s.Find('\n');
    return nl >= 0 ? s.Left(nl) : s;
}

// Updates one menu item from the command handlers (the class library's update handlers).
class MenuItemCmdUI : public CCmdUI {
public:
    HMENU menu = nullptr;
    void Enable(BOOL on) override {
        ::EnableMenuItem(menu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int check) override {
        ::CheckMenuItem(menu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetRadio(BOOL on) override { SetCheck(on ? 1 : 0); }
    void SetText(LPCTSTR text) override {
        const UINT state =
            ::GetMenuState(menu, m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        ::ModifyMenu(menu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
    }
};

// ---- the client window of the multiple-document frame ----

const char kActiveProp[] = "OrnMdiActive";
const char kMaximizedProp[] = "OrnMdiMaximized";

std::vector<HWND> Children(HWND client) {
    std::vector<HWND> out;
    for (HWND c = ::GetWindow(client, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        out.push_back(c);
    return out;
}

HWND ActiveChild(HWND client) {
    HWND a = static_cast<HWND>(::GetProp(client, kActiveProp));
    return a && ::IsWindow(a) && ::GetParent(a) == client ? a : nullptr;
}

const char kOrderProp[] = "OrnMdiOrder"; // on a child: when it was first shown
const char kCountProp[] = "OrnMdiCount"; // on the client: children shown so far

// The children in the order they were first shown, as the window menu lists them.
std::vector<HWND> InOpeningOrder(HWND client) {
    std::vector<HWND> kids = Children(client);
    std::stable_sort(kids.begin(), kids.end(), [](HWND a, HWND b) {
        return reinterpret_cast<uintptr_t>(::GetProp(a, kOrderProp)) <
               reinterpret_cast<uintptr_t>(::GetProp(b, kOrderProp));
    });
    return kids;
}

void Activate(HWND client, HWND child) {
    HWND old = ActiveChild(client);
    if (child && !::GetProp(child, kOrderProp)) {
        const uintptr_t n = reinterpret_cast<uintptr_t>(::GetProp(client, kCountProp)) + 1;
        ::SetProp(client, kCountProp, reinterpret_cast<HANDLE>(n));
        ::SetProp(child, kOrderProp, reinterpret_cast<HANDLE>(n));
    }
    if (old == child) return;
    ::SetProp(client, kActiveProp, child);
    // Each side hears of the change: wParam the child losing, lParam the child gaining.
    if (old)
        ::SendMessage(old, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
    if (child) {
        ::BringWindowToTop(child);
        ::SendMessage(child, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(old), reinterpret_cast<LPARAM>(child));
        ::SetFocus(child);
    }
}

// The next child to take over from one that goes: the first other child that is shown
// (its own style: the main window itself may be hidden).
HWND Successor(HWND client, HWND going) {
    for (HWND c : Children(client))
        if (c != going && (::GetWindowLong(c, GWL_STYLE) & WS_VISIBLE)) return c;
    return nullptr;
}

// "Каскадом": the shown children overlap, each a caption's height below and
// right of the one before, at two thirds of the client; "Мозаикой": they share
// the client's height one above another, the whole width each. The active one
// stays active.
void Arrange(HWND client, bool cascade) {
    std::vector<HWND> shown;
    for (HWND c : InOpeningOrder(client))
        if (::GetWindowLong(c, GWL_STYLE) & WS_VISIBLE) shown.push_back(c);
    if (shown.empty()) return;
    ::RemoveProp(client, kMaximizedProp);
    RECT area{};
    ::GetClientRect(client, &area);
    const int width = area.right - area.left, height = area.bottom - area.top;
    const int n = static_cast<int>(shown.size());
    for (int i = 0; i < n; ++i) {
        // A maximised window gives up filling the client to take its place.
        if (::IsZoomed(shown[i])) ::ShowWindow(shown[i], SW_RESTORE);
        if (cascade) {
            const int step = 24 * (i % 8);
            ::MoveWindow(shown[i], step, step, width * 2 / 3, height * 2 / 3, TRUE);
        } else {
            const int top = height * i / n, bottom = height * (i + 1) / n;
            ::MoveWindow(shown[i], 0, top, width, bottom - top, TRUE);
        }
    }
}

LRESULT CALLBACK MdiClientProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_MDIACTIVATE:
        Activate(h, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDIGETACTIVE: {
        HWND a = ActiveChild(h);
        if (lParam) *reinterpret_cast<BOOL*>(lParam) = a && ::GetProp(h, kMaximizedProp) == a;
        return reinterpret_cast<LRESULT>(a);
    }
    case WM_MDIDESTROY: {
        HWND child = reinterpret_cast<HWND>(wParam);
        if (!::IsWindow(child) || ::GetParent(child) != h) return 0;
        if (ActiveChild(h) == child) Activate(h, Successor(h, child));
        ::DestroyWindow(child);
        return 0;
    }
    case WM_MDINEXT: {
        std::vector<HWND> kids = Children(h);
        if (kids.size() < 2) return 0;
        HWND a = ActiveChild(h);
        auto it = std::find(kids.begin(), kids.end(), a);
        size_t i = it == kids.end() ? 0 : static_cast<size_t>(it - kids.begin());
        const size_t n = kids.size();
        Activate(h, kids[lParam ? (i + n - 1) % n : (i + 1) % n]);
        // Going on, the window left goes under the others, so that the next
        // press reaches the one after.
        if (!lParam && a && a != ActiveChild(h))
            ::SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return 0;
    }
    case WM_MDIMAXIMIZE:
        ::SetProp(h, kMaximizedProp, reinterpret_cast<HANDLE>(wParam));
        return 0;
    case WM_MDIRESTORE:
        if (::GetProp(h, kMaximizedProp) == reinterpret_cast<HANDLE>(wParam)) ::RemoveProp(h, kMaximizedProp);
        return 0;
    case WM_MDICASCADE:
    case WM_MDITILE:
        Arrange(h, msg == WM_MDICASCADE);
        return TRUE;
    case WM_MDIICONARRANGE:
        return TRUE; // no window is ever shown as an icon
    case WM_SETFOCUS:
        if (HWND a = ActiveChild(h)) ::SetFocus(a);
        return 0;
    case WM_DESTROY:
        ::RemoveProp(h, kActiveProp);
        ::RemoveProp(h, kMaximizedProp);
        ::RemoveProp(h, kCountProp);
        break;
    default:
        break;
    }
    return ::DefWindowProc(h, msg, wParam, lParam);
}

LPCTSTR MdiClientClass() {
    static const bool registered = [] {
        WNDCLASS wc;
        wc.lpfnWndProc = MdiClientProc;
        wc.lpszClassName = "MDIClient";
        return RegisterClass(&wc) != 0;
    }();
    return registered ? "MDIClient" : nullptr;
}

} // namespace

CFrameWnd* AfxGetParentFrame(const CWnd* wnd) {
    if (!wnd) return nullptr;
    for (HWND h = ::GetParent(wnd->GetSafeHwnd()); h; h = ::GetParent(h)) {
        CWnd* w = CWnd::FromHandlePermanent(h);
        if (w && w->IsFrameWnd()) return static_cast<CFrameWnd*>(w);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const {
    return AfxGetParentFrame(this);
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    CFrameWnd* frame =
        IsFrameWnd() ? const_cast<CFrameWnd*>(static_cast<const CFrameWnd*>(this)) : GetParentFrame();
    while (frame)
        if (CFrameWnd* up = frame->GetParentFrame())
            frame = up;
        else
            break;
    return frame;
}

// ---- CFrameWnd ----

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMsg)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() {
    if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    if (cs.style & FWS_ADDTOTITLE) cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent,
                       LPCTSTR menuName, DWORD exStyle, CCreateContext* context) {
    HMENU menu = nullptr;
    if (menuName && !(style & WS_CHILD)) {
        menu = ::LoadMenu(nullptr, menuName);
        if (!menu && !IS_INTRESOURCE(menuName)) return FALSE; // a named menu must exist
    }
    m_strTitle = title ? title : "";
    // The default rectangle holds CW_USEDEFAULT: its size is never computed from it.
    int x = rect.left, y = rect.top, cx = 0, cy = 0;
    if (!IsDefaultRect(rect)) {
        cx = rect.right - rect.left;
        cy = rect.bottom - rect.top;
    }
    HWND parentWnd = parent ? parent->GetSafeHwnd() : nullptr;
    if (IsDefaultRect(rect)) {
        if (style & WS_CHILD) {
            // A child frame fills its parent's client area when no place is given.
            CRect pr(0, 0, 400, 300);
            if (parentWnd) ::GetClientRect(parentWnd, &pr);
            x = 0;
            y = 0;
            cx = pr.Width();
            cy = pr.Height();
        } else {
            x = y = cx = cy = CW_USEDEFAULT;
        }
    }
    if (!CreateEx(exStyle, className, m_strTitle, style, x, y, cx, cy, parentWnd,
                  (style & WS_CHILD) ? nullptr : menu, context)) {
        if (menu && ::IsMenu(menu)) ::DestroyMenu(menu);
        return FALSE;
    }
    m_hMenuDefault = menu;
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    m_nIDHelp = resourceId;
    const CString title = TitleOf(resourceId);
    // A frame without a menu of that id simply has none.
    LPCTSTR menu = orn::res::FindMenu(MAKEINTRESOURCE(resourceId)) ? MAKEINTRESOURCE(resourceId) : nullptr;
    if (!Create(nullptr, title, style, rectDefault, parent, menu, 0, context)) return FALSE;
    LoadAccelTable(MAKEINTRESOURCE(resourceId));
    if (!context) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    return TRUE;
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR name) {
    if (m_hAccelTable) return FALSE; // one table per frame
    m_hAccelTable = ::LoadAccelerators(nullptr, name);
    return m_hAccelTable != nullptr;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
    return OnCreateHelper(cs, static_cast<CCreateContext*>(cs->lpCreateParams));
}

int CFrameWnd::OnCreateHelper(LPCREATESTRUCT cs, CCreateContext* context) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    if (!OnCreateClient(cs, context)) return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
    if (context && context->m_pNewViewClass) return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
    if (!context || !context->m_pNewViewClass) return nullptr;
    auto* view = orn::mfc::detail::CreateAs<CWnd>(context->m_pNewViewClass);
    if (!view) return nullptr;
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), this, id, context)) {
        // A view whose window never came to be is not deleted by its window.
        if (!view->m_hWnd) delete view;
        return nullptr;
    }
    return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
    CView* old = m_pViewActive;
    if (view == old) return;
    m_pViewActive = view;
    if (notify && old) old->OnActivateView(FALSE, view, old);
    if (notify && view && m_pViewActive == view) view->OnActivateView(TRUE, view, old);
}

CDocument* CFrameWnd::GetActiveDocument() {
    CView* v = GetActiveView();
    return v ? v->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible) {
    CView* view = nullptr;
    if (!GetActiveView()) {
        CWnd* pane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
        if (pane && pane->IsKindOf(RUNTIME_CLASS(CView))) {
            view = static_cast<CView*>(pane);
            SetActiveView(view, FALSE);
        }
    }
    // Bars made after the view (a child frame's status line) take their
    // place before the frame is shown, as idle layout would have done.
    RecalcLayout();
    if (makeVisible) {
        SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
        ActivateFrame();
        if (view) view->OnActivateView(TRUE, view, view);
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int cmdShow) {
    if (cmdShow == -1) cmdShow = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(cmdShow);
    if (cmdShow != SW_HIDE) BringWindowToTop();
}

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    // A status bar keeps the bottom; the pane takes the rest.
    // The bar's own state counts: the frame itself may not be shown yet.
    if (CWnd* bar = GetDlgItem(AFX_IDW_STATUS_BAR); bar && (bar->GetStyle() & WS_VISIBLE)) {
        CRect br;
        bar->GetWindowRect(&br);
        const int h = br.Height();
        bar->MoveWindow(0, client.bottom - h, client.Width(), h);
        client.bottom -= h;
    }
    if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST))
        pane->MoveWindow(client.left, client.top, client.Width(), client.Height());
}

void CFrameWnd::UpdateFrameTitleForDocument(LPCTSTR docName) {
    CString title;
    if (!docName || !*docName)
        title = m_strTitle;
    else if (m_strTitle.IsEmpty())
        title = docName;
    else if (GetStyle() & FWS_PREFIXTITLE)
        title = CString(docName) + " - " + m_strTitle;
    else
        title = m_strTitle + " - " + docName;
    CString current;
    GetWindowText(current);
    if (current != title) SetWindowText(title);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    if (!(GetStyle() & FWS_ADDTOTITLE)) return; // the title was given and stays
    CDocument* doc = GetActiveDocument();
    UpdateFrameTitleForDocument(addToTitle && doc ? doc->GetTitle().GetString() : nullptr);
}

void CFrameWnd::SetMessageText(LPCTSTR text) {
    m_strMessage = text ? text : "";
    // A child frame's status line is its top frame's.
    if (GetStyle() & WS_CHILD) {
        if (CFrameWnd* top = GetParentFrame()) {
            top->SetMessageText(text);
            return;
        }
    }
    if (CWnd* bar = GetDescendantWindow(AFX_IDW_STATUS_BAR, FALSE)) bar->SetWindowText(m_strMessage);
}

void CFrameWnd::SetMessageText(UINT id) {
    CString s;
    s.LoadString(id);
    const int nl = s.Find('\n');
    SetMessageText(nl >= 0 ? s.Left(nl) : s);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    if (lParam)
        SetMessageText(reinterpret_cast<LPCTSTR>(lParam));
    else if (wParam)
        SetMessageText(static_cast<UINT>(wParam));
    return 0;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
    if (!msg) return FALSE;
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable)
        return ::TranslateAccelerator(m_hWnd, m_hAccelTable, msg);
    return FALSE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active view first (it passes the command on to its document), then the frame, then the
    // application.
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT CFrameWnd::OnInitMenuPopupMsg(WPARAM wParam, LPARAM lParam) {
    Default();
    if (HIWORD(lParam)) return 0; // the system menu is not ours
    OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)), LOWORD(lParam), FALSE);
    return 0;
}

void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu) {
    if (sysMenu || !popup) return;
    MenuItemCmdUI state;
    state.menu = popup->m_hMenu;
    state.m_pMenu = popup;
    const int count = ::GetMenuItemCount(state.menu);
    state.m_nIndexMax = static_cast<UINT>(std::max(count, 0));
    for (int i = 0; i < count; ++i) {
        const UINT id = ::GetMenuItemID(state.menu, i);
        if (id == 0 || id == static_cast<UINT>(-1)) continue; // separators and pop-ups
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = id;
        // System commands (0xF000 and up) are left as they are.
        state.DoUpdate(this, m_bAutoMenuEnable && id < 0xF000);
    }
}

void CFrameWnd::OnDestroy() {
    // Views are going; none stays active to be told later.
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose() {
    // The document may refuse (unsaved changes the user wants to keep, a busy loader).
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this)) return;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // The main window closes every document's frame first; any may refuse.
        if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(this)) {
            for (HWND c : Children(mdi->m_hWndMDIClient)) {
                auto* child = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(c));
                CDocument* d = child ? child->GetActiveDocument() : nullptr;
                if (d && !d->CanCloseFrame(child)) return;
            }
        }
    }
    if (doc) doc->PreCloseFrame(this);
    DestroyWindow();
}

// "Выход" ends the program, whichever frame the command reached first (an
// MDI child's routing comes to its own frame before the main one): the
// top-level frame gets the close, and with it the program's exit check.
void CFrameWnd::OnAppExit() {
    CFrameWnd* top = GetTopLevelFrame();
    (top ? top : this)->SendMessage(WM_CLOSE);
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* oldWnd) {
    if (m_pViewActive && ::IsWindow(m_pViewActive->m_hWnd))
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(oldWnd);
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* dc) {
    if (m_pViewActive) return TRUE; // the view paints all of it
    return CWnd::OnEraseBkgnd(dc);
}

void CFrameWnd::PostNcDestroy() {
    // A main window that is gone is no longer the thread's or the application's.
    if (CWinThread* thread = AfxGetThread(); thread && thread->m_pMainWnd == this)
        thread->m_pMainWnd = nullptr;
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
    delete this;
}

// ---- CMDIFrameWnd ----

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
ON_WM_DESTROY()
ON_WM_SETFOCUS()
ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTile)
ON_COMMAND(ID_WINDOW_TILE_VERT, OnWindowTile)
ON_UPDATE_COMMAND_UI(ID_WINDOW_CASCADE, OnUpdateWindowArrange)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_HORZ, OnUpdateWindowArrange)
ON_UPDATE_COMMAND_UI(ID_WINDOW_TILE_VERT, OnUpdateWindowArrange)
ON_COMMAND_RANGE(AFX_IDM_FIRST_MDICHILD, AFX_IDM_FIRST_MDICHILD + kMaxListedWindows - 1, OnWindowChosen)
END_MESSAGE_MAP()

void CMDIFrameWnd::OnWindowCascade() {
    MDICascade();
}
void CMDIFrameWnd::OnWindowTile() {
    MDITile();
}
void CMDIFrameWnd::OnUpdateWindowArrange(CCmdUI* ui) {
    ui->Enable(MDIGetActive() != nullptr);
}

// The shown children in the order the window menu lists them.
std::vector<HWND> CMDIFrameWnd::ListedWindows() const {
    std::vector<HWND> listed;
    if (!m_hWndMDIClient) return listed;
    for (HWND c : InOpeningOrder(m_hWndMDIClient))
        if ((::GetWindowLong(c, GWL_STYLE) & WS_VISIBLE) && listed.size() < kMaxListedWindows) listed.push_back(c);
    return listed;
}

void CMDIFrameWnd::OnWindowChosen(UINT id) {
    const std::vector<HWND> listed = ListedWindows();
    const size_t index = id - AFX_IDM_FIRST_MDICHILD;
    if (index < listed.size()) MDIActivate(CWnd::FromHandle(listed[index]));
}

// The window menu (the pop-up holding "Каскадом") lists the open windows
// below its own items, the active one checked, each chosen by its number.
void CMDIFrameWnd::OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu) {
    if (!sysMenu && popup && ::GetMenuState(popup->m_hMenu, ID_WINDOW_CASCADE, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
        HMENU menu = popup->m_hMenu;
        for (int i = ::GetMenuItemCount(menu) - 1; i >= 0; --i) {
            const UINT id = ::GetMenuItemID(menu, i);
            if (id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + kMaxListedWindows)
                ::RemoveMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
        }
        // The separator the list stood under, when it is the last item.
        const int last = ::GetMenuItemCount(menu) - 1;
        if (last > 0 && ::GetMenuItemID(menu, last) == 0) ::RemoveMenu(menu, static_cast<UINT>(last), MF_BYPOSITION);
        const std::vector<HWND> listed = ListedWindows();
        CMDIChildWnd* active = MDIGetActive();
        if (!listed.empty()) ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
        for (size_t i = 0; i < listed.size(); ++i) {
            char title[256] = {};
            ::GetWindowText(listed[i], title, sizeof title);
            CString text;
            text.Format("&%d %s", static_cast<int>(i + 1), title);
            const bool isActive = active && active->GetSafeHwnd() == listed[i];
            ::AppendMenu(menu, MF_STRING | (isActive ? MF_CHECKED : MF_UNCHECKED),
                         AFX_IDM_FIRST_MDICHILD + static_cast<UINT>(i), text);
        }
    }
    CFrameWnd::OnInitMenuPopup(popup, index, sysMenu);
}

CMDIFrameWnd::CMDIFrameWnd() = default;

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT cs, CCreateContext*) {
    CMenu* windowMenu = nullptr;
    return CreateClient(cs, windowMenu);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu*) {
    LPCTSTR cls = MdiClientClass();
    if (!cls) return FALSE;
    CRect r;
    GetClientRect(&r);
    m_hWndMDIClient = ::CreateWindowEx(
        WS_EX_CLIENTEDGE, cls, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL, 0,
        0, r.Width(), r.Height(), m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)),
        nullptr, nullptr);
    return m_hWndMDIClient != nullptr;
}

void CMDIFrameWnd::OnDestroy() {
    m_hWndMDIClient = nullptr;
    CFrameWnd::OnDestroy();
}

// The frame passes the keyboard on to its client window, which gives it to
// the active child: when a dialog or another window closes and the frame is
// active again, the keys go to the document the user was working in.
void CMDIFrameWnd::OnSetFocus(CWnd* oldWnd) {
    if (m_hWndMDIClient && ::IsWindow(m_hWndMDIClient))
        ::SetFocus(m_hWndMDIClient);
    else
        CFrameWnd::OnSetFocus(oldWnd);
}

namespace {

// The control with the focus takes Escape itself: a field, a list or a cell
// being edited (a control that wants every key).
bool TakesEscape(HWND focus, MSG* msg) {
    for (HWND h : {focus, ::GetParent(focus)}) {
        char cls[32] = {};
        ::GetClassName(h, cls, sizeof cls);
        if (std::strcmp(cls, "Edit") == 0 || std::strcmp(cls, "ComboBox") == 0) return true;
    }
    const LRESULT code = ::SendMessage(focus, WM_GETDLGCODE, VK_ESCAPE, reinterpret_cast<LPARAM>(msg));
    return (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0;
}

// Escape closes the active task window as Ctrl+F4 does, unless the control
// with the focus takes the key (a window of its own keeps its accelerator).
BOOL CloseByEscape(CMDIFrameWnd& frame, MSG* msg) {
    if ((::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000) ||
        (::GetKeyState(VK_SHIFT) & 0x8000))
        return FALSE;
    CMDIChildWnd* child = frame.MDIGetActive();
    const HWND focus = ::GetFocus();
    if (!child || !focus || (focus != child->m_hWnd && !::IsChild(child->m_hWnd, focus))) return FALSE;
    if (TakesEscape(focus, msg)) return FALSE;
    child->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    return TRUE;
}

} // namespace

// The keys of the child windows themselves: Ctrl+F4 closes the active one,
// Ctrl+F6 or Ctrl+Tab goes to the next and with Shift to the previous.
BOOL CMDIFrameWnd::TranslateMDISysAccel(MSG* msg) {
    if (!msg || !m_hWndMDIClient || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN))
        return FALSE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return CloseByEscape(*this, msg);
    if (!(::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000)) return FALSE;
    CMDIChildWnd* child = MDIGetActive();
    if (!child) return FALSE;
    if (msg->wParam == VK_F4) {
        child->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        return TRUE;
    }
    if (msg->wParam == VK_F6 || msg->wParam == VK_TAB) {
        if (::GetKeyState(VK_SHIFT) & 0x8000)
            MDIPrev();
        else
            MDINext();
        return TRUE;
    }
    return FALSE;
}


CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const {
    if (!m_hWndMDIClient) return nullptr;
    HWND a = reinterpret_cast<HWND>(
        ::SendMessage(m_hWndMDIClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(maximized)));
    return dynamic_cast<CMDIChildWnd*>(CWnd::FromHandlePermanent(a));
}

void CMDIFrameWnd::MDIActivate(CWnd* child) {
    if (m_hWndMDIClient && child)
        ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child->GetSafeHwnd()), 0);
}
void CMDIFrameWnd::MDINext() {
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 0);
}
void CMDIFrameWnd::MDIPrev() {
    ::SendMessage(m_hWndMDIClient, WM_MDINEXT, 0, 1);
}
void CMDIFrameWnd::MDIMaximize(CWnd* child) {
    if (child)
        ::SendMessage(m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->GetSafeHwnd()), 0);
}
void CMDIFrameWnd::MDIRestore(CWnd* child) {
    if (child)
        ::SendMessage(m_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child->GetSafeHwnd()), 0);
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument() {
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The active child (with its view and document) before the frame itself.
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg) {
    if (TranslateMDISysAccel(msg)) return TRUE;
    return CFrameWnd::PreTranslateMessage(msg);
}

void CMDIFrameWnd::RecalcLayout(BOOL notify) {
    CFrameWnd::RecalcLayout(notify);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    if (!(GetStyle() & FWS_ADDTOTITLE)) return;
    BOOL maximized = FALSE;
    CMDIChildWnd* child = MDIGetActive(&maximized);
    CDocument* doc = child ? child->GetActiveDocument() : nullptr;
    if (addToTitle && child && !maximized && doc)
        UpdateFrameTitleForDocument(doc->GetTitle());
    else if (child && !maximized && !child->GetTitle().IsEmpty())
        UpdateFrameTitleForDocument(child->GetTitle());
    else
        UpdateFrameTitleForDocument(nullptr);
}

// ---- CMDIChildWnd ----

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMsg)
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

BOOL CMDIChildWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect,
                          CMDIFrameWnd* parent, CCreateContext* context) {
    if (!parent) parent = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!parent || !parent->m_hWndMDIClient) return FALSE;
    m_strTitle = title ? title : "";
    CRect r(rect);
    if (IsDefaultRect(rect)) {
        CRect client;
        ::GetClientRect(parent->m_hWndMDIClient, &client);
        r = client;
    }
    const BOOL visible = (style & WS_VISIBLE) != 0;
    if (!CreateEx(0, className, m_strTitle, (style | WS_CHILD) & ~WS_VISIBLE, r.left, r.top, r.Width(),
                  r.Height(), parent->m_hWndMDIClient, nullptr, context))
        return FALSE;
    // A new child is shown and becomes the active one, as the client window does it.
    if (visible) {
        ShowWindow(SW_SHOW);
        parent->MDIActivate(this);
    }
    return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    m_nIDHelp = resourceId;
    auto* mdi = dynamic_cast<CMDIFrameWnd*>(parent);
    if (!Create(nullptr, TitleOf(resourceId), style, rectDefault, mdi, context)) return FALSE;
    LoadAccelTable(MAKEINTRESOURCE(resourceId));
    return TRUE;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
    HWND client = ::GetParent(m_hWnd);
    HWND frame = client ? ::GetParent(client) : nullptr;
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandlePermanent(frame));
}

void CMDIChildWnd::MDIActivate() {
    if (CMDIFrameWnd* f = GetMDIFrame()) f->MDIActivate(this);
}
void CMDIChildWnd::MDIMaximize() {
    if (CMDIFrameWnd* f = GetMDIFrame()) f->MDIMaximize(this);
}
void CMDIChildWnd::MDIRestore() {
    if (CMDIFrameWnd* f = GetMDIFrame()) f->MDIRestore(this);
}

void CMDIChildWnd::MDIDestroy() {
    HWND client = ::GetParent(m_hWnd);
    if (client)
        ::SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd), 0);
    else
        CFrameWnd::DestroyWindow();
}

BOOL CMDIChildWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    // Through the client window, so that another child becomes the active one.
    MDIDestroy();
    return TRUE;
}

void CMDIChildWnd::ActivateFrame(int cmdShow) {
    CFrameWnd::ActivateFrame(cmdShow);
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle) {
    if (GetStyle() & FWS_ADDTOTITLE) {
        CDocument* doc = GetActiveDocument();
        CString title = addToTitle && doc ? doc->GetTitle() : m_strTitle;
        CString current;
        GetWindowText(current);
        if (current != title) SetWindowText(title);
    }
    if (CMDIFrameWnd* f = GetMDIFrame()) f->OnUpdateFrameTitle(addToTitle);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* msg) {
    if (!msg) return FALSE;
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable) {
        CMDIFrameWnd* f = GetMDIFrame();
        return ::TranslateAccelerator(f ? f->m_hWnd : m_hWnd, m_hAccelTable, msg);
    }
    return FALSE;
}

LRESULT CMDIChildWnd::OnMDIActivateMsg(WPARAM wParam, LPARAM lParam) {
    HWND activating = reinterpret_cast<HWND>(lParam);
    HWND deactivating = reinterpret_cast<HWND>(wParam);
    OnMDIActivate(activating == m_hWnd, CWnd::FromHandle(activating), CWnd::FromHandle(deactivating));
    return 0;
}

void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd*, CWnd*) {
    // The active view hears that its frame became (or stopped being) the active one.
    if (CView* view = GetActiveView()) view->OnActivateView(activate, view, view);
    if (activate)
        if (CMDIFrameWnd* f = GetMDIFrame()) f->OnUpdateFrameTitle(TRUE);
}

int CMDIChildWnd::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message) {
    MDIActivate();
    return CFrameWnd::OnMouseActivate(desktop, hitTest, message);
}

void CMDIChildWnd::OnChildActivate() {
    MDIActivate();
}
