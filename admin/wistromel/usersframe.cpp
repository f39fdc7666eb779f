#include "usersframe.h"

#include <cstdio>

#include "platform/marvosql/marvosql.h"

BEGIN_MESSAGE_MAP(CUsersChildFrame, CBaseChildFrame)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_MESSAGE(WM_USERS_LOADED, OnLoaded)
END_MESSAGE_MAP()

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

CUsersChildFrame::CUsersChildFrame(long mode, unsigned long menuId, const CString& title, unsigned short icon,
                                   const char* kind)
    : CBaseChildFrame(1, menuId, title, nullptr, icon, kind), m_mode(mode),
      m_doc(std::make_unique<CUsersDocument>(mode, MainConnection ? ReadGroupsSwitch(*MainConnection) : 1)) {}

CUsersChildFrame::~CUsersChildFrame() {
    if (m_worker.joinable()) m_worker.join();
}

int CUsersChildFrame::OnCreate(LPCREATESTRUCT cs) {
    if (CBaseChildFrame::OnCreate(cs) == -1) return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT |
                        TVS_SHOWSELALWAYS;
    m_left.Create(style, CRect(0, 0, 300, 400), this, 1);
    m_right.Create(style, CRect(300, 0, 600, 400), this, 2);
    RefreshAll();
    return 0;
}

void CUsersChildFrame::RefreshAll() {
    if (m_doc->busy) return;
    m_doc->busy = 1;
    m_bBusy = 1;
    SetStatusText("Ждите...");
    // Which items were open stays across the reload.
    m_doc->SaveState(m_mode == 1 ? kUsersTree : kRolesLeft);
    m_doc->SaveState(kRolesRight);
    auto next = std::make_unique<CUsersDocument>(m_mode, m_doc->groups);
    next->savedA = m_doc->savedA;
    next->savedB = m_doc->savedB;
    next->firstLoad = m_doc->firstLoad;
    if (m_worker.joinable()) m_worker.join();
    HWND self = GetSafeHwnd();
    m_worker = std::thread([self, doc = next.get()] {
        MarvoSql own;
        if (own.CreateConnect()) {
            doc->LoadAll(own);
            own.ShutConnection();
        }
        ::PostMessage(self, WM_USERS_LOADED, 0, 0);
    });
    m_loaded = std::move(next);
}

LRESULT CUsersChildFrame::OnLoaded(WPARAM, LPARAM) {
    if (m_worker.joinable()) m_worker.join();
    if (m_loaded) {
        m_doc->left = std::move(m_loaded->left);
        m_doc->right = std::move(m_loaded->right);
        m_doc->firstLoad = 0;
        m_loaded.reset();
    }
    Rebuild(m_left, m_doc->left);
    Rebuild(m_right, m_doc->right);
    m_doc->busy = 0;
    m_bBusy = 0;
    SetStatusText("Готово!");
    return 0;
}

void CUsersChildFrame::Rebuild(CTreeCtrl& tree, std::vector<sUserTreeNode>& roots) {
    if (!tree.GetSafeHwnd()) return;
    const bool rolesTree = &tree == &m_right || m_mode == 2;
    tree.DeleteAllItems();
    struct Inserter {
        CTreeCtrl& tree;
        bool roles;
        void operator()(sUserTreeNode& n, HTREEITEM parent) {
            n.item = tree.InsertItem(NodeLabel(n, roles).c_str(), static_cast<int>(n.image),
                                     static_cast<int>(n.image), parent);
            for (auto& c : n.children)
                (*this)(*c, n.item);
            if (n.expanded) tree.Expand(n.item, TVE_EXPAND);
        }
    } insert{tree, rolesTree};
    for (auto& r : roots)
        insert(r, TVI_ROOT);
}

void CUsersChildFrame::OnClose() {
    if (m_doc->busy) {
        ::MessageBox(GetSafeHwnd(), "Не могу закрыть окно, пока выполняется запрос к базе данных !",
                     "Внимание !", MB_OK | MB_ICONWARNING);
        return;
    }
    CBaseChildFrame::OnClose();
}
