// The form of a non-resident's application to buy currency on the
// over-the-counter market.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "buyinnrcheck.h"
#include "plugins/currency/common/dealform.h"

namespace jestravel {
extern const currency::DealPlugin kBuyInNRForm;
} // namespace jestravel

class CBuyInNRDlg : public currency::DealForm<jestravel::kBuyInNRForm> {
public:
    using DealForm::DealForm;

    int SaveToParams() override;
    int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page) override {
        return Check(query, parent, control, page, 0);
    }
    // fill: 1 from CheckQuery (a missing settlement date is computed), 0 from OK.
    static int Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int fill);
    // No recent texts on this form.
    const char* CacheSection() const override { return ""; }

    void LoadFromParams();
    // The parameters the form reads and writes, in the order they are written
    // (the texts the form makes itself come in as they are written).
    currency::DealFields Fields(CString& type);
    void ApplyParamWidths();
    void CalcRoubles();
    void CalcSettlementDate();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ChooseFirmFor(int button);
    void AddFirmFor(int button);

    DateEdit m_dateEdit, m_calcDateEdit;
    XEdit m_numEdit, m_appFace1Edit, m_face1Edit, m_face2Edit, m_faceBuyerEdit, m_telEdit;
    IbanEdit m_accBuyerEdit, m_accSellerEdit, m_accSpecEdit;
    BankComboBox m_bankBuyer, m_bankSeller, m_bankSpec;
    CurrComboBox m_currency;
    MoneyEdit m_amountEdit, m_amount2Edit;
    FloatEdit m_rateEdit;
    AnalyticComboBox m_typeCombo{955};

    Date m_date, m_calcDate{0L};
    CString m_num, m_appFace1, m_face1, m_face2, m_faceBuyer, m_tel;
    IBAN m_accBuyer, m_accSeller, m_accSpec;
    long m_mfob = -1, m_mfos = -1, m_mfosp = -1, m_val = 0, m_type = 1;
    Money m_amount, m_amount2;
    double m_rate = 0;
};
