// The consent form (dialog 129): the register of claims shown read-only, and
// the client's decision, consent or refusal, stored as a query of type 210
// together with the register's new state (12) and its decision answer, in one
// transaction.
#pragma once
#include <vector>

#include "core/carbonel/account.h"
#include "grids.h"
#include "platform/win/afx.h"
#include "pluginlib/cparam.h"

namespace rastowe {

enum {
    IDD_APPROVE = 129,
    IDC_AP_NUM = 1002,
    IDC_AP_DATE = 1003,
    IDC_AP_FACTDATE = 1004,
    IDC_AP_FACTNUM = 1005,
    IDC_AP_KREDNAME = 1006,
    IDC_AP_KREDUNN = 1007,
    IDC_AP_GRID = 1009,
    IDC_AP_SELECT = 1010,
    IDC_AP_TOTAL = 1011,
    IDC_AP_AGREE = 1012,
    IDC_AP_REFUSE = 1013,
    IDC_AP_TOTAL_LABEL = 1014,
    IDC_AP_AGREEP = 1015,
    IDC_AP_AGREEP_TAIL = 1016,
};

constexpr long kConsentType = 210;

class CApproveDialog : public CDialog {
public:
    CApproveDialog(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                   CWnd* parent, const sFactoringRegister& received);

    CReestrGrid& Grid() { return m_grid; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Move(int id, int dx, int dy);
    void PlaceButtons();
    void ReadParams();
    void ShowFields();
    void Save();
    // Writes the form's values into the parameter list: false after the writer's text was shown.
    bool WriteParams(std::vector<CParam>& params);
    // The consent, the register's state and its decision answer in one
    // transaction: 1, or the first failed result.
    long Store(const std::vector<CParam>& params);

    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long m_id;
    long m_status;
    int m_decision = 0;
    CString m_agreeText;
    sFactoringRegister m_register;
    CReestrGrid m_grid;
    CSize m_minSize{0, 0};
    CSize m_lastClient{0, 0};
    CSize m_lastWindow{0, 0};
};

int RunApproveForm(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                   CWnd* parent);

// Deletion of a consent: the question before, the register's state after.
int AskBeforeDelete(const CString& registerId, CWnd* parent);
void ReturnRegister(const CString& registerId);

} // namespace rastowe
