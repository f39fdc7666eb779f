// The dialog that adds a user bound to a database login, or edits one; a
// missing login is created through the login dialog on the way.
#pragma once
#include "platform/win/afx.h"
#include "usersdoc.h"

constexpr UINT IDD_USER = 189;
constexpr int IDC_USER_NAME = 1018, IDC_USER_CODE = 1019, IDC_USER_DAYS = 1025, IDC_USER_LOGIN = 1020,
              IDC_USER_KEY = 1021;

// Whether a login may be a database login: letters and digits, not first a digit.
bool IsValidLogin(const char* login);

class CUserDialog : public CDialog {
public:
    CUserDialog(long mode, sUserTreeNode* node, CWnd* parent);
    BOOL OnInitDialog() override;

protected:
    void OnOK() override;

private:
    long Store(const CString& name, long code, const CString& login, const CString& key);
    long StoreDays(const CString& login, long days);

    long m_mode;
    sUserTreeNode* m_node;
};
