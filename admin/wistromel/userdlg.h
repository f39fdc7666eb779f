// The dialog that adds a user bound to a database login, or edits one; a
// missing login is created through the login dialog on the way. Banks of the
// second edition get the extended layout (post and full name, from which the
// display name is composed); the others the short one, with the GosSUOK
// subscriber and his personal number. Either layout registers the user's key
// trusted, with the signature right the administrator chooses, as the key
// the server lets him sign with.
#pragma once
#include <vector>

#include "platform/win/afx.h"
#include "usersdoc.h"

constexpr UINT IDD_USER = 189, IDD_USER_EXT = 2573;
constexpr int IDC_USER_NAME = 1018, IDC_USER_CODE = 1019, IDC_USER_DAYS = 1025, IDC_USER_LOGIN = 1020,
              IDC_USER_KEY = 1021, IDC_USER_POST = 1041, IDC_USER_FIRST = 1042, IDC_USER_SURNAME = 1043,
              IDC_USER_PATRONYMIC = 1044, IDC_USER_EXTCERT = 1045, IDC_USER_GOSSUOK = 1054,
              IDC_USER_PERSONAL_LABEL = 1055, IDC_USER_PERSONAL = 1059, IDC_USER_REGISTER = 1057,
              IDC_USER_SIGNRIGHT = 1060, IDC_USER_SIGNRIGHT_LABEL = 1061;
constexpr UINT IDS_USER_NO_KEY = 1;

// Whether a login may be a database login: letters and digits, not first a digit.
bool IsValidLogin(const char* login);
// Whether a part of a name holds only Latin and Russian letters, hyphens and spaces.
bool IsValidNamePart(const char* text);
// The display name: post, surname and initials.
CString ComposeUserName(CString post, CString surname, CString first, CString patronymic);
// The proposed key name: the system name and the code, at most 10 characters.
CString ProposedKeyName(const char* systemName, long code);

class CUserDialog : public CDialog {
public:
    CUserDialog(long mode, sUserTreeNode* node, CWnd* parent);
    BOOL OnInitDialog() override;
    // The layout of this process: the extended one for the second edition.
    static UINT ChooseTemplate();
    bool Extended() const { return m_template == IDD_USER_EXT; }

protected:
    void OnOK() override;
    afx_msg void OnNamePartLeft();
    afx_msg void OnCodeLeft();
    afx_msg void OnExternalClicked();
    afx_msg void OnGosSuokClicked();
    afx_msg void OnRegister();
    DECLARE_MESSAGE_MAP()

private:
    void ToControls();
    void FromControls();
    void ComposeName();
    void ProposeKeyName();
    void ApplyExternalCertificate();
    void ApplyGosSuok();
    void LoadCertificates();
    void Warn(int id, const char* text);
    long Store();
    long StoreDays();
    bool RegisterKey();

    UINT m_template;
    long m_mode;
    sUserTreeNode* m_node;
    long m_gosSwitch = 0;
    CString m_name, m_post, m_surname, m_first, m_patronymic, m_login, m_key, m_personal;
    long m_code = 0, m_days = 0;
    int m_external = 0, m_gosSuok = 0;
    long m_signRight = 0;       // the key's registration: 0 none, else 1, 2 or 12
    long m_registeredRight = 0; // the registration the edited user's key had
    std::vector<CString> m_serials;
};
