// The card reissue application's dialog: the card account and the card
// picked from the card register (its contract, RBS number and holder), the
// reissue's reason, term and PIN, the holder's passport, phones, SMS notices
// and the account agreement.
#pragma once
#include <vector>

#include "cardregister.h"
#include "cardrules.h"
#include "controls/mirandel/teledit.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "formdlg.h"

class CReissueDlg : public CStdFormDlg {
public:
    CReissueDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);
    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;

protected:
    long GetQueryType() const override;
    CString GetLayoutKey() const override { return ""; }
    int SaveForm() override;
    // An edited application keeps the journal's status.
    long EditedStatus(long status) const override { return status; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    // The holder's particulars through the reader's or the writer's
    // text(name, value), number(...) and date(...).
    template <class Text, class Number, class DateOf>
    void HolderFields(Text&& text, Number&& number, DateOf&& date);
    void InitInputParam();
    void FillRbsNumbers();
    void OnSelectCard();
    void OnSendSms();
    void EnableSmsControls(bool on);
    const sAccountItem* Chosen() const;

    long m_id, m_status;
    orn::cards::FirmPicker m_picker;
    orn::cards::CardAccounts m_accounts;
    std::vector<CString> m_rbsList;
    CString m_client, m_unp, m_contract[3], m_rbs, m_surname, m_name, m_secName, m_nationality, m_latin,
        m_passport, m_whom, m_ownNum, m_phoneWorkCode, m_work, m_mobile, m_smsTel, m_dogNum;
    long m_reason = -1, m_term = -1, m_pin = -1, m_rezident = 0, m_smsInOut = -1;
    Date m_passportDate{0L}, m_birth{0L}, m_dogDate{0L};
    XComboBox m_accountCombo;
    CRestrStrEdit m_surnameEdit, m_nameEdit, m_secNameEdit, m_passportEdit, m_ownNumEdit, m_latinEdit;
    DateEdit m_passportDateEdit, m_birthEdit, m_dogDateEdit;
    TelEdit m_workEdit, m_mobileEdit, m_smsEdit;
};
