// The form of an application to sell foreign currency on the exchange.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "plugins/currency/common/dealform.h"
#include "saleoutcheck.h"

namespace hastelmir {
extern const currency::DealPlugin kSaleOutForm;
} // namespace hastelmir

class CSaleOutDialog : public currency::DealForm<hastelmir::kSaleOutForm> {
public:
    using DealForm::DealForm;

    int SaveToParams() override;
    CString CacheText() override { return m_dopInfo; }

    void LoadFromParams();
    // The parameters the form reads and writes, in the order they are written
    // (the texts the form makes itself come in as they are written).
    currency::DealFields Fields(CString& session);
    void ApplyParamWidths();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnStockRate();
    void OnPaymentSequence();
    void OnChooseSequence();
    // The seller's (1031, 1036) or the special account (1035, 1037) from the
    // regular clients and into them.
    void ChooseFirmAccount(int button);
    void OfferFirmAccount(int button);
    void ChooseStaff();
    void AddStaff();
    void ShowValues();

    DateEdit m_dateEdit;
    XEdit m_numEdit, m_appFace1Edit, m_face1Edit, m_face2Edit, m_faceSellerEdit, m_telEdit, m_ochPlatEdit;
    IbanEdit m_accSpecEdit, m_accSellerEdit;
    BankComboBox m_bankSpec, m_bankSeller;
    CurrComboBox m_currency;
    MoneyEdit m_amountEdit;
    FloatEdit m_rateEdit, m_percEdit;
    CComboBox m_dopInfoCombo, m_sessionCombo;

    Date m_date;
    CString m_num, m_appFace1, m_face1, m_face2, m_faceSeller, m_tel, m_dopInfo, m_ochPlat;
    IBAN m_accSpec, m_accSeller;
    long m_mfosp = -1, m_mfos = 0, m_val = -1;
    int m_isStockRate = 0;
    BOOL m_ochPlatOn = FALSE;
    double m_rate = 0, m_perc = 0;
    Money m_amount;
};
