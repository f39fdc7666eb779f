// The form of an application to convert one foreign currency into another.
// Fallowin's own class; the over-the-counter sale has a form of the same name.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "conversion.h"
#include "plugins/currency/common/dealform.h"

namespace fallowin {
extern const currency::DealPlugin kConversionForm;
} // namespace fallowin

class CSaleInDialog : public currency::DealForm<fallowin::kConversionForm> {
public:
    using DealForm::DealForm;

    int SaveToParams() override;
    const char* CacheSection() const override { return ""; }

    void LoadFromParams();
    // The parameters the form reads and writes, in the order they are written
    // (the texts the form makes itself come in as they are written).
    currency::DealFields Fields(CString& type);
    void ApplyParamWidths();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Show();
    void CalcSettlementDate();
    void Recalculate(int field);
    void UpdateAmountsEnabled();

    DateEdit m_dateEdit, m_calcDateEdit;
    NumEdit m_numEdit;
    XEdit m_appFace1Edit, m_face1Edit, m_face2Edit, m_faceSellerEdit, m_telEdit, m_korrAccEdit, m_korrBankEdit;
    IbanEdit m_accSellerEdit, m_acc2Edit, m_acc1Edit;
    BankComboBox m_bankSeller, m_bank2, m_bank1;
    CurrComboBox m_currency, m_currency2;
    MoneyEdit m_amountEdit, m_receivedEdit;
    FloatEdit m_rateEdit;
    AnalyticComboBox m_typeCombo{955};

    Date m_date, m_calcDate;
    CString m_num, m_appFace1, m_face1, m_face2, m_faceSeller, m_tel, m_korrAcc, m_korrBank;
    IBAN m_accSeller, m_acc2, m_acc1;
    long m_mfos = -1, m_mfo2 = -1, m_mfo1 = -1, m_val = 0, m_val2 = 0, m_type = 1;
    Money m_amount, m_received;
    double m_rate = 0;
};
