// The form of an application to buy foreign currency on the exchange.
#pragma once
#include <vector>

#include "basisdocs.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "buyoutcheck.h"
#include "plugins/currency/common/dealform.h"
#include "targetgrid.h"

namespace cassivel {
// The check with the goods code and its name asked through the form's dialogs.
int CheckBuyOutWithDialogs(CLIENT_SQUERY::sQuery& query, CWnd* parent, int& control);

// A namespace-scope const has internal linkage by default, so extern is needed: the form class
// takes this object as its template argument and has to refer to the one definition in
// entrypoints.cpp.
extern const currency::DealPlugin kBuyOutForm;
} // namespace cassivel

class CBuyOutDlg : public currency::DealForm<cassivel::kBuyOutForm> {
public:
    CBuyOutDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);
    ~CBuyOutDlg() override;

    int SaveToParams() override;
    // Returns the member, not the combo's live text, so what the user has typed counts here once
    // it has been transferred into m_dopInfo.
    CString CacheText() override { return m_dopInfo; }
    // A cell being edited has its editor as a child window of the grid, so comparing the focus
    // with the grid's own handle alone would miss it. With no focus, or before the grid window
    // exists, the answer is false.
    bool KeepsEnter(HWND focus) const override {
        return focus && m_grid.m_hWnd && (focus == m_grid.m_hWnd || ::IsChild(m_grid.m_hWnd, focus));
    }

    void LoadFromParams();
    void ApplyParamWidths();
    // The parameters fix the order of the calculations: the equivalent first, the commission from
    // it, then the total from both. The check gets 48000.00, 240.00 and 48240.00 for 15000.00 at
    // 3.2 and 0.5 %.
    void CalcEquivalent(double amount, double rate);
    void CalcAmount(double equivalent, double rate);
    void CalcCommission(double equivalent, double percent);
    void CalcTotal(double equivalent, double commission);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnAmountChange();
    void OnRateChange();
    void OnEquivalentChange();
    void OnPercentChange();
    void OnCurrencyKillFocus();
    void OnStockRateClicked();
    void OnOchPlatClicked();
    void ApplyEntryMode();
    void UpdateButtons();
    void SetCurrencyAccount(bool takeCurrency);
    void ChooseFirm(int button);
    void AddFirmFor(int button);
    void ChooseGoodsCode();
    CString TargetText() const;

    // Controls.
    DateEdit m_dateEdit;
    XEdit m_numEdit, m_appFace1Edit, m_face1Edit, m_face2Edit, m_faceBuyerEdit, m_telEdit, m_kodEdit,
        m_kodNameEdit, m_ochPlatEdit;
    IbanEdit m_accBuyerEdit, m_accSpecEdit, m_accBackSaleEdit;
    BankComboBox m_bankBuyer, m_bankSpec, m_bankBackSale;
    CurrComboBox m_currency;
    FloatEdit m_rateEdit, m_percEdit;
    MoneyEdit m_amountEdit, m_amount2Edit, m_comEdit, m_totalEdit;
    AnalyticComboBox m_targetCombo{566};
    CComboBox m_dopInfoCombo, m_sessionCombo;
    CTargetGrid m_grid;

    // Values.
    Date m_date;
    Date m_opened;
    CString m_num, m_appFace1, m_face1, m_face2, m_faceBuyer, m_tel, m_kodTnved, m_kodTnvedName, m_dopInfo,
        m_ochPlat;
    IBAN m_accBuyer, m_accSpec, m_accBackSale;
    // The starting values differ: m_mfob and m_session begin at 0, the other codes at -1.
    long m_mfob = 0, m_mfosp = -1, m_mfobk = -1, m_val = -1, m_target = -1, m_session = 0;
    int m_isStockRate = 0;
    int m_entryMode = 0;
    BOOL m_ochPlatOn = FALSE;
    double m_rate = 0, m_perc = 0, m_pbk = 0;
    Money m_amount, m_amount2, m_amountCom, m_amountTotal;
    std::vector<sChoiceAnalytic> m_targets;
    // CTargetGrid edits such a vector in place through a pointer, so code that changes the rows
    // elsewhere has to redraw the grid.
    std::vector<sBasisDocRow> m_rows;
    bool m_loading = false;
};
