// The form of the acquiring application for points of sale: the legal
// entity, the trade point, the business, the key persons, the receipt texts,
// the premises with their working hours and the financial state.
#pragma once
#include <vector>

#include "plugins/requests/common/acquiring.h"
#include "controls/mirandel/restredit.h"
#include "controls/mirandel/teledit.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "timegrid.h"

// One account of the currency-account list.
struct sAcqAccountItem {
    IBAN iban;
    long kind = 0;
    char name[256] = {};
    long currency = 0;
};

class CBrellisDlg : public acquiring::CAcqForm {
public:
    explicit CBrellisDlg(acquiring::CAcqHostDlg* host);
    ~CBrellisDlg() override;
    int SaveToParams() override;

protected:
    void InitForm() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadCurrencyAccounts();
    void LoadFromParams();
    void UpdateOtherPoints(bool clear);
    long ActivityBits();

    std::vector<brellis::sWorkDay> m_days;
    CBrellisTimeGrid m_timeGrid;
    std::vector<sAcqAccountItem> m_accounts;

    DateEdit m_dateEdit;
    MoneyEdit m_moneyEdits[6];
    NumEdit m_foundersEdit;
    TelEdit m_phones[5];
    StrSymbEdit m_digits[7];
    XComboBox m_valAccCombo;

    Date m_date{0L};
    CString m_unn, m_clientName, m_clientAddress, m_clientPhone, m_clientFax, m_email, m_regCertificate;
    CString m_clientAcc, m_firmName, m_firmPhone, m_firmAddress, m_bankName, m_mfo, m_bankAddress;
    CString m_connFace, m_connPhone, m_firmAge, m_workingYears, m_trPointsCount, m_product, m_prevBank;
    CString m_orgOnCheck, m_addrOnCheck, m_phoneOnCheck, m_workersCount, m_interviewed, m_sumSquare;
    CString m_otherPlaces, m_otherActivity, m_otherTrPoints, m_avgBuyers;
    Money m_expected, m_marvoPercent, m_belPercent, m_foreignPercent, m_balance, m_yearValue;
    long m_numFounders = 1;
    long m_valAcc = -1;
    long m_equipment = 0;
    int m_activity[8] = {};
    int m_place = -1, m_otherPoints = -1;
    int m_gallery = 0, m_store = 0, m_office = 0, m_cart = 0, m_debt = 0, m_security = 0;
};
