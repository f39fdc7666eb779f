// The form of an application to sell currency on the over-the-counter market.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "plugins/currency/common/dealform.h"
#include "saleincheck.h"

namespace iscavorn {
extern const currency::DealPlugin kSaleInForm;
} // namespace iscavorn

class CSaleInDialog : public currency::DealForm<iscavorn::kSaleInForm> {
public:
    using DealForm::DealForm;

    int SaveToParams() override;
    int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page) override {
        return Check(query, parent, control, page, static_cast<int>(QueryType()));
    }
    static int Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int form);
    const char* CacheSection() const override { return ""; }

    void LoadFromParams();
    // The parameters the form reads and writes, in the order they are written
    // (the texts the form makes itself come in as they are written).
    currency::DealFields Fields(CString& type);
    void ApplyParamWidths();
    void CalcEquivalent(double amount, double rate);
    void UpdateCalcDate();

protected:
    // Enter reaches OnOK, which moves the focus on: no pre-translation here.
    // Ctrl+Enter (or Alt+Enter) stores from any control, a button too, as
    // every form does: not the focused button's press.
    BOOL PreTranslateMessage(MSG* msg) override {
        const bool held = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && held)
            return CDealDialog::PreTranslateMessage(msg);
        return CDialog::PreTranslateMessage(msg);
    }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CalcSettlementDate();
    IBAN& AccountOf(int id);
    long& BankOf(int id);

    DateEdit m_dateEdit, m_calcDateEdit;
    NumEdit m_numEdit;
    XEdit m_appFace1Edit, m_face1Edit, m_face2Edit, m_faceSellerEdit, m_telEdit;
    IbanEdit m_accSpecEdit, m_accValEdit, m_accCorrEdit, m_accSellerEdit;
    BankComboBox m_bankSpec, m_bankVal, m_bankCorr, m_bankSeller;
    CurrComboBox m_currency;
    MoneyEdit m_amountEdit, m_amount2Edit;
    FloatEdit m_rateEdit;
    AnalyticComboBox m_typeCombo{955};

    Date m_date{0L}, m_calcDate{0L};
    CString m_num, m_appFace1, m_face1, m_face2, m_faceSeller, m_tel;
    IBAN m_accSpec, m_accVal, m_accCorr, m_accSeller;
    long m_mfosp = -1, m_mfov = -1, m_mfocorr = -1, m_mfos = 0, m_val = 0, m_type = 1;
    Money m_amount, m_amount2;
    double m_rate = 0;
};
