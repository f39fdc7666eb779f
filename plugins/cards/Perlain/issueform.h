// The form of the card issue application: the card account with the
// currency that follows it, the contract picked from the firm dictionaries,
// the card kind and term, the holder's data, phones, SMS notices and the
// account contract.
#pragma once
#include "cardform.h"
#include "cardregister.h"
#include "controls/mirandel/teledit.h"
#include "controls/plovent/dateedit.h"
#include "core/carbonel/date.h"
#include "pluginlib/hintwnd.h"

class CIssueForm : public orn::cards::CCardForm {
public:
    explicit CIssueForm(orn::accountcert::CCertHost* host);
    int SaveToParams() override;

protected:
    void InitForm() override;
    bool ClicksOnEnter(int id) const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The holder's and the contract's parameters, read and written alike.
    template <class Text, class Date>
    void HolderFields(Text text, Date date);
    void InitInputParam();
    // The currency follows the chosen account.
    void OnAccountChanged();
    // The contract and currency from the dictionary "ContractNum_Cur".
    void OnPickContract();
    void SetVal(long val);
    // The card kinds the currency offers.
    void ApplyKinds();
    // Visa Business Gold is issued for three years only.
    void ApplyTerm();
    void ApplySms(bool clear);
    void CheckOne(std::initializer_list<int> ids, int checked);
    int CheckedOf(std::initializer_list<int> ids) const;
    void MoveFocusOn();

    orn::cards::FirmPicker m_picker;
    long m_val = 0;
    int m_kind = 0, m_srok = 0, m_rezident = 0;
    CString m_surname, m_name, m_secName, m_nameLat, m_passportSerNum, m_passportWhome, m_ownNum;
    CString m_phoneWorkCode, m_phoneWork, m_phoneMobile, m_mother, m_dogNum, m_smsTel;
    Date m_birth{0L}, m_passportDate{0L}, m_dogDate{0L}, m_date{0L};
    // The holder's names take Russian letters: a Latin one typed there says so.
    // The hint stands beside the field over no other one, and goes with the
    // next letter the field takes or as the focus leaves it.
    class RussianNameEdit : public CRestrStrEdit {
    public:
        void OnRefusedSymbol(unsigned int ch) override;
        int IsValidSymbol(unsigned int ch) override;

    protected:
        afx_msg void OnKillFocus(CWnd* newWnd);
        DECLARE_MESSAGE_MAP()

    private:
        CHintWnd m_hint;
    };
    RussianNameEdit m_surnameEdit, m_nameEdit, m_secNameEdit;
    CRestrStrEdit m_latEdit, m_passportEdit, m_ownNumEdit;
    TelEdit m_workEdit, m_mobileEdit, m_smsEdit;
    DateEdit m_birthEdit, m_passportDateEdit, m_dogDateEdit, m_dateEdit;
    StrEdit m_contractEdits[3], m_whomEdit, m_motherEdit, m_dogNumEdit;
};
