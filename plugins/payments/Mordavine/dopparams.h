// "Дополнительные параметры" of a currency payment order: the commission
// account, the deal registration, the payment details for currency control
// and the amount to transfer or debit. The form keeps the values between
// openings and stores them with the order.
#pragma once
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/date.h"
#include "core/carbonel/iban.h"
#include "platform/win/afx.h"

namespace mordavine {

struct sDopValues {
    IBAN commAccount;
    long commCurrency = -1;
    bool noRegistration = false; // kind 2
    Date pspDate{0L};
    CString pn1, pn2, num3;
    double pspSum = 0;
    long pspCurrency = -1;
    CString co;
    long pCurr = -1, pdc = -1, ptc = -1, pcc = -1;
    CString info;    // PltDetail1
    CString field2;  // PSPField2
    CString detail2; // PltDetail2
    double spisAmount = 0;
    long spisCurrency = -1;
};

// The lengths the parameter formats give the dialog's edits.
struct sDopLimits {
    int co = 0, pn1 = 0, pn2 = 0, field2 = 0, info = 0, detail2 = 0;
};

class CDopParamsDlg : public CDialog {
public:
    CDopParamsDlg(CWnd* parent, const sDopValues& values, int bankNo, const sDopLimits& limits);
    sDopValues m_values;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ToControls();
    bool FromControls(int* badControl);
    void SetRegistrationKind(int kind);
    void OnSeveral();
    void OnPaymentDetail(bool exchange);
    void ChooseOperationCode();
    int SelectedKind() const;
    bool Refuse(const char* text, int focus);
    void Show(int id, bool show);
    void Enable(int id, bool enable);
    CString Text(int id) const;
    void SetText(int id, const CString& text);

    int m_bankNo;
    sDopLimits m_limits;
    int m_kind = 0;
    DateEdit m_dateEdit;
    MoneyEdit m_sumEdit, m_spisEdit;
    CurrComboBox m_commCurrency, m_pspCurrency, m_valuationCurrency, m_spisCurrency;
};

} // namespace mordavine
