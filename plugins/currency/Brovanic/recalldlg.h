// The form of a recall of an application to buy or to sell currency.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "plugins/currency/common/dealform.h"
#include "recallcheck.h"

namespace brovanic {
extern const currency::DealPlugin kRecallForm;
} // namespace brovanic

class CBrovanicDlg : public currency::DealForm<brovanic::kRecallForm> {
public:
    // The recall is stored without an account: the journal's is not kept.
    CBrovanicDlg(int mode, std::vector<CParam>* params, long id, long status, CWnd* parent);

    int SaveToParams() override;
    // A recall sent back for correction (20) goes out again as new (16).
    long EditStatus(long status) const override { return status == 20 ? 16 : status; }
    const char* CacheSection() const override { return ""; }

    void LoadFromParams();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ApplyParamWidths();
    void ApplyKindLabels();
    void OnStockRate();
    void OnKind();

    XEdit m_numEdit;
    DateEdit m_dateEdit;
    MoneyEdit m_amountEdit;
    FloatEdit m_rateEdit;
    CurrComboBox m_currency;
    IbanEdit m_accRetEdit;
    BankComboBox m_bank;

    CString m_num;
    Date m_date;
    Money m_amount;
    long m_currencyCode = -1;
    IBAN m_accRet;
    CString m_bic;
    double m_rate = 0;
    int m_isStockRate = 0;
    int m_kind = 0;
    CString m_rateCaption = "Макс. курс покупки";
};
