#include "usersframe.h"

#include <cstdio>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "groupdlg.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/childwindows.h"
#include "signwindows.h"
#include "userdlg.h"
#include "wistromel.h"

std::string NodeLabel(const sUserTreeNode& n, bool rolesTree) {
    char buffer[600];
    switch (n.kind) {
    case 'g':
        std::snprintf(buffer, sizeof buffer, "%ld  -  %s", n.id, n.name.c_str());
        break;
    case 't':
        if (n.useCount)
            std::snprintf(buffer, sizeof buffer, "(Исп. %ld) %g  -  %s", n.useCount, n.task, n.name.c_str());
        else
            std::snprintf(buffer, sizeof buffer, "%g  -  %s", n.task, n.name.c_str());
        break;
    case 'u':
        if (!n.login.empty())
            std::snprintf(buffer, sizeof buffer, "%ld - %s ( %s )", n.id, n.name.c_str(), n.login.c_str());
        else
            std::snprintf(buffer, sizeof buffer, "%ld - %s", n.id, n.name.c_str());
        break;
    default:
        if (n.useCount && !rolesTree)
            std::snprintf(buffer, sizeof buffer, "(Исп. %ld) %s ", n.useCount, n.name.c_str());
        else
            std::snprintf(buffer, sizeof buffer, "%s", n.name.c_str());
    }
    return buffer;
}

// ---------------------------------------------------------------- splitter and button bar

BEGIN_MESSAGE_MAP(CUsersSplitter, CWnd)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CUsersSplitter::Layout() {
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    int x = split < 0 ? w / 2 : split;
    x = std::max(0, std::min(x, w - kBar));
    if (pane[0] && pane[0]->GetSafeHwnd()) pane[0]->MoveWindow(0, 0, x, client.Height());
    if (pane[1] && pane[1]->GetSafeHwnd()) pane[1]->MoveWindow(x + kBar, 0, w - x - kBar, client.Height());
}

void CUsersSplitter::OnSize(UINT, int, int) {
    Layout();
}

void CUsersSplitter::OnLButtonDown(UINT, CPoint point) {
    // The bar is the gap between the panes.
    CRect left;
    if (pane[0]) pane[0]->GetWindowRect(&left), ScreenToClient(&left);
    if (point.x >= left.right && point.x <= left.right + kBar) {
        m_tracking = true;
        SetCapture();
    }
}

void CUsersSplitter::OnMouseMove(UINT, CPoint point) {
    if (!m_tracking) return;
    split = point.x;
    Layout();
}

void CUsersSplitter::OnLButtonUp(UINT, CPoint) {
    if (!m_tracking) return;
    m_tracking = false;
    ReleaseCapture();
}

BOOL CUsersButtonBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Its buttons are the frame's commands.
    if (CWnd* frame = GetParent())
        return static_cast<BOOL>(frame->SendMessage(WM_COMMAND, LOWORD(wParam), 0));
    return CDialog::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- the frame

BEGIN_MESSAGE_MAP(CUsersChildFrame, CBaseChildFrame)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_USERS_LOADED, OnLoaded)
ON_COMMAND(ID_REFRESH_ALL, OnRefresh)
ON_COMMAND(IDCANCEL, OnCloseCommand)
ON_COMMAND(ID_ITEM_ADD, OnAdd)
ON_COMMAND(ID_ITEM_EDIT, OnEdit)
END_MESSAGE_MAP()

CUsersChildFrame::CUsersChildFrame(long mode, unsigned long menuId, const CString& title, unsigned short icon,
                                   const char* kind)
    : CBaseChildFrame(1, menuId, title, WistromelInstance(), icon, kind), m_mode(mode),
      m_doc(std::make_unique<CUsersDocument>(mode, MainConnection ? ReadGroupsSwitch(*MainConnection) : 1)) {
    if (mode == 1) {
        m_left = std::make_unique<CUsersTreeView>();
        m_right = std::make_unique<CRolesTreeView>();
    } else {
        // The roles window: the roles on the left, the tasks to give them on the right.
        m_left = std::make_unique<CRolesTreeViewLeft>();
        m_tasks = std::make_unique<CRoleTasksPane>();
    }
}

CUsersChildFrame::~CUsersChildFrame() {
    if (m_worker.joinable()) m_worker.join();
}

int CUsersChildFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CBaseChildFrame::OnCreate(cs) == -1) return -1;
    CModuleResourceManage resources(WistromelInstance());
    m_assign =
        std::make_unique<CUsersAssign>(*m_doc, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(m_hWnd)));
    m_splitter.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), this, AFX_IDW_PANE_FIRST);
    m_left->CreateIn(&m_splitter, 1, this, &m_doc->left);
    m_splitter.pane[0] = m_left.get();
    if (m_right) {
        m_right->CreateIn(&m_splitter, 2, this, &m_doc->right);
        m_splitter.pane[1] = m_right.get();
        m_assign->trees = {&m_left->Side(), &m_right->Side()};
    } else {
        m_tasks->CreateIn(&m_splitter, 2, this);
        m_splitter.pane[1] = m_tasks.get();
        m_assign->trees = {&m_left->Side(), &m_tasks->Side()};
    }
    m_bar.Create(IDD_USERS_BAR, this);
    m_bar.SetDlgCtrlID(IDD_USERS_BAR);
    m_active = m_left.get();
    UpdateAddButton();
    RecalcLayout();
    Reload();
    return 0;
}

void CUsersChildFrame::RecalcLayout(BOOL notify) {
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    // The status bar by its own style: the frame may not be shown yet.
    if (CWnd* status = GetDlgItem(AFX_IDW_STATUS_BAR); status && (status->GetStyle() & WS_VISIBLE)) {
        CRect r;
        status->GetWindowRect(&r);
        status->MoveWindow(0, client.bottom - r.Height(), client.Width(), r.Height());
        client.bottom -= r.Height();
    }
    if (m_bar.GetSafeHwnd()) {
        CRect r;
        m_bar.GetWindowRect(&r);
        m_bar.MoveWindow(0, client.bottom - r.Height(), client.Width(), r.Height());
        client.bottom -= r.Height();
    }
    if (m_splitter.GetSafeHwnd()) {
        m_splitter.MoveWindow(client.left, client.top, client.Width(), client.Height());
        m_splitter.Layout();
    }
    (void)notify;
}

void CUsersChildFrame::ActivatePane(int column) {
    if (column != 0 && m_tasks) {
        m_tasks->List().SetFocus();
        m_active = nullptr;
        return;
    }
    CBaseTreeView* tree = column == 0 ? m_left.get() : m_right.get();
    tree->SetFocus();
    m_active = tree;
}

void CUsersChildFrame::UpdateSides() {
    m_left->Side();
    if (m_right) m_right->Side();
    if (m_tasks) m_tasks->Side();
}

void CUsersChildFrame::ShowCaretRole() {
    if (!m_tasks || !m_tasks->GetSafeHwnd()) return;
    sUserTreeNode* caret = m_left->GetSafeHwnd() ? m_left->GetCaretNode() : nullptr;
    m_tasks->ShowRole(caret ? m_left->FindAncestor(caret, "r") : nullptr);
}

void CUsersChildFrame::RoleTasksChanged(long role) {
    if (m_doc->busy || m_doc->left.empty()) return;
    for (auto& r : m_doc->left[0].children)
        if (r->kind == 'r' && r->id == role && r->item) {
            m_left->SaveState();
            m_left->ReloadNode(*r, true);
            ReloadOthers();
            break;
        }
}

BOOL CUsersChildFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The tree that had the focus last takes the commands first.
    if (m_active && m_active->GetSafeHwnd() && m_active->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    // A user's commands are the users tree's, though the roles pane had the
    // focus last (a role dragged from it onto the user leaves it there).
    if ((nID == ID_ACCOUNTS || nID == ID_SIGNING || nID == ID_VISIBILITY) && m_mode == 1 && m_left &&
        m_left.get() != m_active && m_left->GetSafeHwnd() && m_left->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CBaseChildFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CUsersChildFrame::SetActiveTree(CBaseTreeView* tree) {
    m_active = tree;
    UpdateAddButton();
}

CString CUsersChildFrame::AddCaption() const {
    if (m_mode == 2 || !m_active || m_active->Kind() != kUsersTree) return "Добавить роль";
    sUserTreeNode* caret = m_active->GetSafeHwnd() ? m_active->GetCaretNode() : nullptr;
    return caret && m_active->FindAncestor(caret, "G") ? "Добавить группу" : "Добавить пользователя";
}

void CUsersChildFrame::UpdateAddButton() {
    if (!m_bar.GetSafeHwnd()) return;
    CWnd* add = m_bar.GetDlgItem(ID_ITEM_ADD);
    if (!add) return;
    const CString caption = AddCaption();
    CString now;
    add->GetWindowText(now);
    if (now != caption) add->SetWindowText(caption);
}

void CUsersChildFrame::RefreshAll() {
    Reload();
    ReloadOthers();
}

void CUsersChildFrame::ReloadOthers() {
    // A role or a user changed here shows in the other windows of users and
    // roles too, without their "Обновить".
    const HWND workspace = ::GetParent(m_hWnd);
    for (HWND w = workspace ? ::GetWindow(workspace, GW_CHILD) : nullptr; w; w = ::GetWindow(w, GW_HWNDNEXT))
        if (auto* other = dynamic_cast<CUsersChildFrame*>(CWnd::FromHandlePermanent(w));
            other && other != this)
            other->Reload();
}

void CUsersChildFrame::Reload() {
    if (m_doc->busy) {
        m_reloadAfter = true;
        return;
    }
    m_reloadAfter = false;
    m_doc->busy = 1;
    m_bBusy = 1;
    SetStatusText("Ждите...");
    // Which items were open stays across the reload.
    if (m_left->GetSafeHwnd()) m_left->SaveState();
    if (m_right && m_right->GetSafeHwnd()) m_right->SaveState();
    auto next = std::make_unique<CUsersDocument>(m_mode, m_doc->groups);
    next->savedA = m_doc->savedA;
    next->savedB = m_doc->savedB;
    next->firstLoad = m_doc->firstLoad;
    if (m_worker.joinable()) m_worker.join();
    HWND self = GetSafeHwnd();
    m_worker = std::thread([self, doc = next.get()] {
        MarvoSql own;
        doc->onWorker = true;
        if (own.CreateConnect()) {
            doc->LoadAll(own);
            own.ShutConnection();
        }
        doc->onWorker = false;
        ::PostMessage(self, WM_USERS_LOADED, 0, 0);
    });
    m_loaded = std::move(next);
}

LRESULT CUsersChildFrame::OnLoaded(WPARAM, LPARAM) {
    if (m_worker.joinable()) m_worker.join();
    // The trees forget the old nodes before they go.
    m_left->DeleteAllItems();
    if (m_right) m_right->DeleteAllItems();
    long failure = 0;
    if (m_loaded) {
        failure = m_loaded->firstError;
        m_doc->left = std::move(m_loaded->left);
        m_doc->right = std::move(m_loaded->right);
        m_doc->tasks = std::move(m_loaded->tasks);
        m_doc->savedA = m_loaded->savedA;
        m_doc->savedB = m_loaded->savedB;
        m_doc->firstLoad = 0;
        m_loaded.reset();
    }
    if (m_tasks) m_tasks->Rebuild();
    m_left->Rebuild();
    if (m_right) m_right->Rebuild();
    m_doc->busy = 0;
    ShowCaretRole();
    m_bBusy = 0;
    SetStatusText("Готово!");
    UpdateAddButton();
    Invalidate(TRUE);
    if (failure != 0) ShowError(failure, MainConnection, nullptr);
    if (m_reloadAfter) Reload();
    return 0;
}

bool CUsersChildFrame::CanClose() {
    if (m_doc->busy) {
        ::MessageBox(GetSafeHwnd(), "Не могу закрыть окно, пока выполняется запрос к базе данных !",
                     "Внимание !", MB_OK | MB_ICONWARNING);
        return false;
    }
    // The windows opened from this one close first; one that stays keeps this open.
    SendToChildWindows(m_children, WM_CLOSE);
    return AllChildWindowsClosed(m_children) == 1;
}

LRESULT CUsersChildFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHILD_CLOSING) {
        ForgetChildWindow(m_children, reinterpret_cast<HWND>(wParam));
        return 0;
    }
    if (message == WM_CLOSE && !CanClose()) return 0;
    return CBaseChildFrame::WindowProc(message, wParam, lParam);
}

void CUsersChildFrame::OnDestroy() {
    SendToChildWindows(m_children, WM_CLOSE);
    FreeChildWindowList(m_children);
    CBaseChildFrame::OnDestroy();
}

void CUsersChildFrame::OnCloseCommand() {
    SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
}

long CUsersChildFrame::UsersCount() const {
    return m_doc->left.empty() ? 0 : static_cast<long>(m_doc->left[0].children.size());
}

void CUsersChildFrame::RoleDialog(long mode, sUserTreeNode* node) {
    CModuleResourceManage resources(WistromelInstance());
    CRoleDlg dlg(mode, node, this);
    if (dlg.DoModal() == IDOK) RefreshAll();
}

void CUsersChildFrame::OnAdd() {
    if (m_mode == 2)
        RoleDialog(1, nullptr);
    else
        AddItem(*m_left);
}

void CUsersChildFrame::OnEdit() {
    if (m_mode == 2) {
        if (sUserTreeNode* n = m_left->GetCaretNode(); n && n->kind == 'r') RoleDialog(2, n);
    } else {
        EditItem(*m_left);
    }
}

void CUsersChildFrame::AddItem(CBaseTreeView& tree) {
    if (m_doc->busy) return;
    if (tree.Kind() != kUsersTree) return RoleDialog(1, nullptr);
    sUserTreeNode* node = tree.GetCaretNode();
    if (node && !(node->kind == 'G' || node->kind == 'g' || node->kind == 'u'))
        node = tree.FindAncestor(node, "ug");
    CModuleResourceManage resources(WistromelInstance());
    int rc;
    if (node && node->parent && node->parent->kind != 'U') {
        CGroupDialog dlg(1, nullptr, this);
        rc = static_cast<int>(dlg.DoModal());
    } else if (node && node->kind == 'G') {
        CGroupDialog dlg(1, nullptr, this);
        rc = static_cast<int>(dlg.DoModal());
    } else {
        CUserDialog dlg(1, nullptr, this);
        rc = static_cast<int>(dlg.DoModal());
    }
    if (rc == IDOK) RefreshAll();
}

void CUsersChildFrame::EditItem(CBaseTreeView& tree) {
    if (m_doc->busy) return;
    sUserTreeNode* node = tree.GetCaretNode();
    if (!node) return;
    if (tree.Kind() != kUsersTree) {
        if (node->kind == 'r') RoleDialog(2, node);
        return;
    }
    CModuleResourceManage resources(WistromelInstance());
    int rc = IDCANCEL;
    if (node->kind == 'g') {
        CGroupDialog dlg(2, node, this);
        rc = static_cast<int>(dlg.DoModal());
    } else if (node->kind == 'u' && node->parent && node->parent->kind == 'U') {
        CUserDialog dlg(2, node, this);
        rc = static_cast<int>(dlg.DoModal());
    }
    if (rc == IDOK) RefreshAll();
}

long CUsersChildFrame::DeleteSelected(CBaseTreeView& tree, int what) {
    std::vector<sUserTreeNode>* roots = tree.Side().roots;
    if (!roots || roots->empty()) return 0;
    const auto chosen = tree.SelectedNodes(what == 1 ? "u" : "r", what == 1 ? "U" : "R");
    if (chosen.empty()) return -1;
    SetStatusText("Ждите...");
    long rc = 0;
    int done = 0;
    for (size_t i = 0; i < chosen.size(); ++i) {
        long id = chosen[i]->id;
        MainConnection->SetProcCmd(what == 1 ? "OfficersDelete" : "RolesDelete");
        MainConnection->SetParam(what == 1 ? "@Officer" : "@Role", &id);
        rc = MainConnection->ExecProc();
        if (rc != 1) ShowError(rc, MainConnection, nullptr);
        char status[64];
        std::snprintf(status, sizeof status, "Удалено записей : %d", ++done);
        SetStatusText(status);
        if (rc != 1 && i + 1 < chosen.size() &&
            ::MessageBox(nullptr, "Продолжить ?", "Вопрос", MB_OKCANCEL | MB_ICONQUESTION) == IDCANCEL)
            break;
    }
    return rc;
}

void CUsersChildFrame::DeleteRoles(CBaseTreeView& tree) {
    if (m_doc->busy) return;
    const auto roles = tree.SelectedNodes("r", "R");
    if (roles.empty()) {
        if (tree.Kind() != kUsersTree && !tree.SelectedNodes("t", "rR").empty()) {
            static_cast<CRolesTreeView&>(tree).RemoveTasksFromRoles();
            return;
        }
        ::MessageBox(nullptr, "Не выделено ни одной роли или подразделения - нечего удалять !", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return;
    }
    char q[512];
    if (roles.size() == 1)
        std::snprintf(q, sizeof q, "Вы действительно хотите удалить роль \"%s\"?", roles[0]->name.c_str());
    else
        std::snprintf(q, sizeof q, "Вы действительно хотите удалить %d ролей?",
                      static_cast<int>(roles.size()));
    if (::MessageBox(nullptr, q, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    DeleteSelected(tree, 2);
    RefreshAll();
}

CFrameWnd* CUsersChildFrame::OpenSigningQueries() {
    if (m_mode != 1 || m_doc->busy) return nullptr;
    const sUserTreeNode* node = m_left->GetCaretNode();
    if (!node || (node->kind != 'u' && node->kind != 'g')) return nullptr;
    CFrameWnd* frame = OpenSignOrderWindow(this, node->id, node->kind, node->name, UsersCount());
    if (frame) m_children.push_back(frame);
    return frame;
}

CFrameWnd* CUsersChildFrame::OpenDocumentVisibility() {
    if (m_mode != 1 || m_doc->busy) return nullptr;
    const sUserTreeNode* node = m_left->GetCaretNode();
    if (!node) return nullptr;
    CFrameWnd* frame = OpenRightsWindow(this, node->id, node->name);
    if (frame) m_children.push_back(frame);
    return frame;
}
