// The form of an application to sell foreign currency on the exchange, credit
// variant: the currency account is one of the client's, the rate the
// exchange's.
#pragma once
#include <vector>

#include "controls/mirandel/teledit.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "plugins/currency/common/dealform.h"
#include "plugrows.h"
#include "saleoutcheck.h"

namespace gavrindel {
extern const currency::DealPlugin kSaleOutForm;
} // namespace gavrindel

class CSaleOutDialog : public currency::DealForm<gavrindel::kSaleOutForm> {
public:
    using DealForm::DealForm;
    ~CSaleOutDialog() override;

    int SaveToParams() override;
    CString CacheText() override { return m_dopInfo; }

    void LoadFromParams();
    // The parameters the form reads and writes, in the order they are written.
    currency::DealFields Fields();
    void ApplyParamWidths();
    void FillAccountCombo();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnStockRate();
    void OnAccountChanged();
    // The seller's account and employee from the regular clients and into them.
    void ChooseFirmAccount();
    void OfferFirmAccount();
    void ChooseStaff();
    void AddStaff();
    void ShowValues();
    // The chosen account of 1042 (none when nothing is chosen).
    const sAccountItem* ChosenAccount();
    void ChooseAccount(const IBAN& account);

    DateEdit m_dateEdit;
    XEdit m_numEdit, m_appFace1Edit, m_face1Edit, m_face2Edit, m_faceSellerEdit, m_ochPlatEdit;
    TelEdit m_telEdit;
    IbanEdit m_accSellerEdit;
    BankComboBox m_bankSpec, m_bankSeller;
    CurrComboBox m_currency;
    MoneyEdit m_amountEdit;
    FloatEdit m_rateEdit;
    CComboBox m_dopInfoCombo, m_accountCombo;

    std::vector<sAccountItem*> m_accounts;
    Date m_date;
    CString m_num, m_appFace1, m_face1, m_face2, m_faceSeller, m_tel, m_dopInfo, m_ochPlat;
    IBAN m_accSpec, m_accSeller;
    bool m_accSpecChosen = false;
    long m_mfosp = -1, m_mfos = 0, m_val = -1;
    int m_isStockRate = 1;
    BOOL m_ochPlatOn = FALSE;
    double m_rate = 0;
    Money m_amount;
};
