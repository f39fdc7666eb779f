// The dialogs that add or rename a group of users and a role.
#pragma once
#include "platform/win/afx.h"
#include "usersdoc.h"

constexpr UINT IDD_GROUP = 202, IDD_ROLE = 190;
constexpr int IDC_GROUP_CODE = 1030, IDC_GROUP_NAME = 1028, IDC_ROLE_NAME = 1019;

class CGroupDialog : public CDialog {
public:
    // mode 1 add, 2 edit (the node's code stays).
    CGroupDialog(long mode, sUserTreeNode* node, CWnd* parent);
    BOOL OnInitDialog() override;

protected:
    void OnOK() override;

private:
    long m_mode;
    sUserTreeNode* m_node;
};

class CRoleDlg : public CDialog {
public:
    CRoleDlg(long mode, sUserTreeNode* node, CWnd* parent);
    BOOL OnInitDialog() override;

protected:
    void OnOK() override;

private:
    long m_mode;
    sUserTreeNode* m_node;
};
