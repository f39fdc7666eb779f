// The dialog of a user's rights on the organisation's accounts: one checked
// line per account; OK stores every line in one transaction and stays open,
// with the checks as edited, when that fails.
#pragma once
#include "platform/win/afx.h"
#include "rights.h"

constexpr UINT IDD_ACCS_RIGHTS = 2572;
constexpr int IDC_ACCS_LIST = 1023;

class CAccsRightsDlg : public CDialog {
public:
    CAccsRightsDlg(CWnd* parent, long officer);
    BOOL OnInitDialog() override;
    CCheckListBox& List() { return m_list; }

protected:
    void OnOK() override;

private:
    CAccsRights m_rights;
    CCheckListBox m_list;
};
