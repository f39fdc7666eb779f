// The deal registration form: a modal dialog in one of seven layouts, chosen
// by the client's bank, that fills its fields from the journal's parameter
// list, writes them back, and has the application checked and stored.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "dealcheck.h"
#include "platform/win/afx.h"
#include "pluginlib/cparam.h"

class CYaldruneDlg : public CDialog {
public:
    CYaldruneDlg(int mode, std::vector<CParam>* params, long* id, long* status, CWnd* parent);

    static int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page) {
        return yaldrune::CheckDeal(query, parent, control, page);
    }
    // The layout a bank number gets.
    static UINT LayoutFor(int bank);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadFromParams();
    int SaveToParams();
    void SetTextLimits();
    void FillTermCodes(int direction);
    void OnDirectionChange();
    void OnMore3000Click();
    void OnCurrencyChange();
    void OnContractKillFocus();
    void OnBrowseFile();
    // The attached file into "TXT" under its bare name; false (told) when it cannot go there.
    bool CopyAttachedFile();
    int Store();
    bool Has(int id) { return GetDlgItem(id) != nullptr; }
    void Enable(int id, bool on);
    void Show(int id, bool on);

    int m_nMode;
    std::vector<CParam>* m_pParams;
    long* m_pId;
    long* m_pStatus;
    int m_nBank;
    UINT m_nLayout;
    bool m_bInit = false;
    std::vector<sChoiceAnalytic> m_terms, m_currencies;
    CString m_subDeal2;

    // The form's values.
    int m_reg = 0, m_docKind = 0, m_direction = 0, m_valueKind = 0;
    BOOL m_more3000 = FALSE;
    Date m_date, m_dateDoc{0L}, m_dateExt{0L}, m_dateApp{0L};
    CString m_numDoc, m_subDeal, m_name, m_unp, m_nerezident, m_numExt, m_ident, m_numApp, m_changePerson,
        m_fullPath;
    Money m_amount, m_equEuro, m_keptAmount;
    long m_currency = 0, m_country = -1, m_term = -1;

    DateEdit m_dateEdit, m_dateDocEdit, m_dateExtEdit, m_dateAppEdit;
    StrEdit m_numDocEdit, m_subDealEdit, m_nerezidentEdit, m_numExtEdit, m_identEdit, m_numAppEdit,
        m_changeEdit, m_pathEdit;
    MoneyEdit m_amountEdit, m_euroEdit;
    CurrComboBox m_currencyCombo;
    AnalyticComboBox m_countryCombo{18};
    XComboBox m_termCombo;
};
