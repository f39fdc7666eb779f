// The form of the acquiring application for mobile terminals: the legal
// entity, its account and bank, the trade point, the two e-mail addresses,
// the kinds of activity, the turnover and the key persons.
#pragma once
#include "controls/mirandel/teledit.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/iban.h"
#include "core/carbonel/money.h"
#include "plugins/requests/common/acquiring.h"

class CQuellinDlg : public acquiring::CAcqForm {
public:
    explicit CQuellinDlg(acquiring::CAcqHostDlg* host);
    ~CQuellinDlg() override;
    int SaveToParams() override;

protected:
    void InitForm() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void LoadFromParams();

    DateEdit m_dateEdit;
    IbanEdit m_accountEdit;
    MoneyEdit m_turnoverEdit;
    TelEdit m_phones[4];

    Date m_date{0L};
    IBAN m_clientAcc;
    CString m_unn, m_clientName, m_clientAddress, m_clientPhone, m_fax, m_email, m_emailKelvaro;
    CString m_firmName, m_firmPhone, m_firmAddress, m_bankName, m_mfo, m_connFace, m_connPhone, m_product;
    Money m_expected;
    int m_activity[8] = {};
};
