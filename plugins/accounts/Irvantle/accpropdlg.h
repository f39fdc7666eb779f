// The account dialog: adds an account to the registry or edits one.
#pragma once
#include "accounts.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "platform/win/mfc/dialog.h"

class MarvoSql;

namespace irvantle {

class CAccPropDlg : public CDialog {
public:
    CAccPropDlg(CWnd* parent, sAccRecord* record, MarvoSql* sql, long clientCode);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    bool AddMode() const { return m_add; }

protected:
    afx_msg void OnCentralOffice();
    afx_msg void OnKind();
    DECLARE_MESSAGE_MAP()

private:
    void FillOfficers();

    // Owned by the caller and must outlive the dialog; in add mode some fields are set before OK.
    sAccRecord* m_record;
    // Borrowed, may be null; then no officers are listed.
    MarvoSql* m_sql;
    // Read in add mode only; an edited record keeps its own client code.
    long m_clientCode;
    bool m_add;
    // False until the first OnKind has run, which protects the loaded currency.
    bool m_initialised = false;
    bool m_wasOpen = false;

    IBAN m_iban;
    int m_kind = 0; // 0 "Рубли", 1 "Валюта"
    // -1 stands for no currency chosen.
    long m_currency = -1;
    int m_open = 1;
    int m_co = 0;
    // In add mode replaced by the current officer.
    long m_officer = -1;
    CString m_description, m_type, m_cbuCode, m_cbuName;

    IbanEdit m_account;
    CurrComboBox m_curr;
    XComboBox m_officers;
    StrEdit m_descriptionEdit, m_typeEdit, m_cbuNameEdit;
    NumEdit m_cbuCodeEdit;
};

} // namespace irvantle
