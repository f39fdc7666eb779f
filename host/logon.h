// The logon: the user's name and password checked against the
// installation's logins; a user without a password yet chooses one first.
#pragma once
#include <string>

#include "platform/win/afx.h"

class MarvoSql;

class LogonDialog : public CDialog {
public:
    explicit LogonDialog(CWnd* parent = nullptr);
    CString m_user;
    CString m_password; // cleared as soon as it was checked

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class NewPasswordDialog : public CDialog {
public:
    explicit NewPasswordDialog(CWnd* parent = nullptr);
    CString m_password;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

// Runs the logon (three tries at most); on success gives the user's officer.
// Every refusal is told to the user; nothing of a password is kept.
bool LogOn(MarvoSql& sql, long& officer, CString& user);
// The same without a screen: the password (and, on a first logon, the new
// one twice) as lines of the input stream.
bool LogOnFromStream(MarvoSql& sql, const std::string& user, std::istream& in, long& officer);
