// The form of the card contract application: the card account with the
// currency that follows it, the client's names, residency, crediting scheme,
// currency, (type 241) the card kind and a linked limits query, the legal
// address, the contact person and phones.
#pragma once
#include "cardform.h"
#include "controls/mirandel/teledit.h"
#include "controls/plovent/dateedit.h"

class CContractForm : public orn::cards::CCardForm {
public:
    CContractForm(orn::accountcert::CCertHost* host, long queryType);
    int SaveToParams() override;
    long LinkedLimits() const { return m_linked; }

protected:
    void InitForm() override;
    bool ClicksOnEnter(int id) const override { return id == 1050; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The client's and the contact's parameters, read and written alike.
    template <class Text, class Number>
    void ClientFields(Text text, Number number);
    bool Old() const { return m_type == 241; }
    void InitInputParam();
    void OnAccountChanged();
    void ApplyCardKinds();
    void OnCurrency(long val);
    void OnMakeLimits();

    long m_type;
    long m_rezident = 0, m_scheme = 0, m_val = 0, m_kind = -1, m_limits = 0;
    CString m_shortName, m_latinName, m_address, m_surname, m_name, m_secName, m_fax, m_work, m_mobile, m_email,
        m_dogNum;
    Date m_dogDate{0L}, m_date{0L};
    long m_linked = 0;
    CRestrStrEdit m_shortEdit, m_latinEdit;
    TelEdit m_workEdit, m_faxEdit, m_mobileEdit;
    DateEdit m_dogDateEdit, m_dateEdit;
};
