// The form of an application to buy currency on the over-the-counter market.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "buyincheck.h"
#include "plugins/currency/common/dealform.h"

namespace dravilon {
// The form's base takes this object as its template argument. The extern is needed because a const
// at namespace level is otherwise local to each source file; the definition is in entrypoints.cpp.
extern const currency::DealPlugin kBuyInForm;
} // namespace dravilon

// Control objects and plain values are kept in separate members, joined only by DoDataExchange and
// the change handlers.
class CBuyInDlg : public currency::DealForm<dravilon::kBuyInForm> {
public:
    CBuyInDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);

    int SaveToParams() override;
    // Passes the query type, 312, as form: any non-zero value makes the check refuse a missing
    // type or settlement date instead of asking or computing.
    int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page) override {
        return Check(query, parent, control, page, static_cast<int>(QueryType()));
    }
    static int Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page, int form);
    // No recent texts on this form.
    const char* CacheSection() const override { return ""; }

    void LoadFromParams();
    // The parameters the form reads and writes, in the order they are written
    // (the texts the form makes itself come in as they are written).
    currency::DealFields Fields(CString& type, CString& target);
    void ApplyParamWidths();
    void CalcRoubles();
    // Needs current m_date and m_type, and leaves the display to the caller.
    void CalcSettlementDate();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ChooseFirmFor(int button);
    void AddFirmFor(int button);
    void ChooseGoodsCode();
    CString TargetText() const;

    DateEdit m_dateEdit, m_calcDateEdit;
    XEdit m_numEdit, m_appFace1Edit, m_face1Edit, m_face2Edit, m_faceBuyerEdit, m_telEdit, m_basisEdit, m_kodEdit,
        m_kodNameEdit, m_ochPlatEdit;
    IbanEdit m_accBuyerEdit, m_accSellerEdit, m_accSpecEdit, m_accBackSaleEdit;
    BankComboBox m_bankBuyer, m_bankSeller, m_bankSpec, m_bankBackSale;
    CurrComboBox m_currency;
    MoneyEdit m_amountEdit, m_amount2Edit;
    FloatEdit m_rateEdit, m_pbkEdit;
    // 566 must stay the analytic type that the constructor loads into m_targets, or the selected
    // codes would not be found there.
    AnalyticComboBox m_targetCombo{566}, m_typeCombo{955};

    Date m_date{0L}, m_calcDate{0L};
    CString m_num, m_appFace1, m_face1, m_face2, m_faceBuyer, m_tel, m_basis, m_kodTnved, m_kodTnvedName, m_ochPlat;
    IBAN m_accBuyer, m_accSeller, m_accSpec, m_accBackSale;
    // -1 means nothing selected. m_type starts at 1, so a new application has a type from which
    // its first settlement date can be computed.
    long m_mfob = -1, m_mfos = -1, m_mfosp = -1, m_mfobk = -1, m_val = 0, m_target = -1, m_type = 1;
    Money m_amount, m_amount2;
    double m_rate = 0, m_pbk = 0;
    std::vector<sChoiceAnalytic> m_targets;
};
