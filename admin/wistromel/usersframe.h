// The users window and the roles window: two trees side by side, loaded by a
// worker on a connection of its own and rebuilt on the window's thread.
#pragma once
#include <memory>
#include <thread>

#include "platform/quintarel/basechildframe.h"
#include "usersdoc.h"

constexpr UINT WM_USERS_LOADED = 7542;

class CUsersChildFrame : public CBaseChildFrame {
public:
    CUsersChildFrame(long mode, unsigned long menuId, const CString& title, unsigned short icon,
                     const char* kind);
    ~CUsersChildFrame() override;

    CUsersDocument& Document() { return *m_doc; }
    CTreeCtrl& LeftTree() { return m_left; }
    CTreeCtrl& RightTree() { return m_right; }
    // Starts a full load unless one runs.
    void RefreshAll();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg void OnClose();
    afx_msg LRESULT OnLoaded(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void Rebuild(CTreeCtrl& tree, std::vector<sUserTreeNode>& roots);

    long m_mode;
    std::unique_ptr<CUsersDocument> m_doc;
    std::unique_ptr<CUsersDocument> m_loaded; // built aside by the worker
    std::thread m_worker;
    CTreeCtrl m_left, m_right;
};

// Item texts of the trees.
std::string NodeLabel(const sUserTreeNode& node, bool rolesTree);
