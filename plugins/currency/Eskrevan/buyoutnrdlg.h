// The form of a non-resident's application to buy currency on the exchange.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "buyoutnrcheck.h"
#include "plugins/currency/common/dealform.h"

namespace eskrevan {
extern const currency::DealPlugin kBuyOutNRForm;
} // namespace eskrevan

class CBuyOutNRDlg : public currency::DealForm<eskrevan::kBuyOutNRForm> {
public:
    using DealForm::DealForm;

    int SaveToParams() override;
    CString CacheText() override { return m_dopInfo; }

    void LoadFromParams();
    // The parameters the form reads and writes, in the order they are written
    // (the texts the form makes itself come in as they are written).
    currency::DealFields Fields(CString& session);
    void ApplyParamWidths();
    void CalcEquivalent();
    void CalcAmount();
    void CalcCommission();
    void CalcTotal();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnStockRateClicked();
    void OnOchPlatClicked();
    void ApplyEntryMode();
    void UpdateButtons();
    void ChooseFirmFor(int button);
    void AddFirmFor(int button);

    DateEdit m_dateEdit;
    XEdit m_numEdit, m_appFace1Edit, m_face1Edit, m_face2Edit, m_faceBuyerEdit, m_telEdit, m_ochPlatEdit;
    IbanEdit m_accBuyerEdit, m_accSpecEdit;
    BankComboBox m_bankBuyer, m_bankSpec;
    CurrComboBox m_currency;
    FloatEdit m_rateEdit, m_percEdit;
    MoneyEdit m_amountEdit, m_amount2Edit, m_comEdit, m_totalEdit;
    CComboBox m_dopInfoCombo, m_sessionCombo;

    Date m_date;
    CString m_num, m_appFace1, m_face1, m_face2, m_faceBuyer, m_tel, m_typeAcc, m_dopInfo, m_ochPlat, m_equivCaption;
    IBAN m_accBuyer, m_accSpec;
    long m_mfob = -1, m_mfosp = -1, m_val = 0, m_session = -1;
    int m_isStockRate = 0, m_entryMode = 0;
    BOOL m_ochPlatOn = FALSE;
    double m_rate = 0, m_perc = 0;
    Money m_amount, m_amount2, m_amountCom, m_amountTotal;
};
