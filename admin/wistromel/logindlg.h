// The database login dialog: a password typed twice, then a new login
// (add mode) or a login's new password (password mode), optionally also
// saved on the user's key medium.
#pragma once
#include "platform/win/afx.h"

class CLoginPasswordDlg : public CDialog {
public:
    enum Mode : long { kAdd = 1, kPassword = 2 };
    CLoginPasswordDlg(long mode, const CString& login, long officer, CWnd* parent);
    CLoginPasswordDlg(long mode, const CString& login, const CString& keyMedium, long saveOnKey, long officer,
                      CWnd* parent);
    ~CLoginPasswordDlg() override;

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    afx_msg void OnChangePassword();
    DECLARE_MESSAGE_MAP()

private:
    // 1 saved, 0 not.
    long SaveOnKeyMedium(const CString& password);
    void Forget();

    long m_mode;
    long m_saveOnKey = 0;
    CString m_keyMedium;
    long m_officer = 0;
    CString m_login, m_confirm, m_password;
};
