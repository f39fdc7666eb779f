// The form of a text message attached to a payment order (template 129):
// the order's date, number and ID, chosen in the picker, and the text. OK
// writes the parameters and stores the message (16 when new or copied; an
// edit keeps the state); a refused value or a failed store keeps it open.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/stredit.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "platform/win/afx.h"
#include "pluginlib/cparam.h"

namespace jolvane {

enum {
    IDD_ADDINFO = 129,
    IDC_AI_TEXT = 1000,
    IDC_AI_DATE = 1001,
    IDC_AI_NUMBER = 1002,
    IDC_AI_PICK = 1003,
    IDC_AI_ID = 1004,
};

constexpr long kMessageType = 190;

class CAddInfoDlg : public CDialog {
public:
    CAddInfoDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowValues();
    void OnPick();

    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long* m_id;
    long* m_status;

    CString m_text;
    Date m_date{0L};
    CString m_number;
    CString m_paymentId;

    DateEdit m_dateEdit;
    StrEdit m_numberEdit;
};

// What the form exports do: the form run modally, its result answered (1
// saved, 2 cancelled); no exception leaves it.
int RunAddInfoForm(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                   CWnd* parent);

// Empties the reference of the payment order named by the deleted message's
// "PPID", while that order is a payment order still prepared (16).
void ForgetMessageInOrder(long messageId, const std::vector<struct sInputParam>& params);

} // namespace jolvane
