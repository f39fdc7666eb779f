// One payment of the attached list, added or changed in its dialog: for a
// register the cash-payment fields with the person's identity document, for a
// list only the amount, the name and the personal account.
#pragma once
#include "controls/plovent/accedit.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "paylist.h"
#include "platform/win/afx.h"

namespace abernyx {

class CPlatReestr;

enum {
    IDD_PAY_ITEM = 143,
    IDC_PI_AMOUNT = 1155,
    IDC_PI_CLIENT = 1154,
    IDC_PI_FACEACC = 1092,
    IDC_PI_FACEACC_LABEL = 1182,
    IDC_PI_ADDRESS = 1168,
    IDC_PI_ADDINFO = 1170,
    IDC_PI_OPERATOR = 1169,
    IDC_PI_PAYDATE = 1171,
    IDC_PI_PAYTIME = 1172,
    IDC_PI_PAYNUM = 1173,
    IDC_PI_DOCTYPE = 1090,
    IDC_PI_DOCDATE = 1141,
    IDC_PI_DOCORG = 1165,
    IDC_PI_DOCSERIES = 1166,
    IDC_PI_DOCNUMBER = 1167,
    IDC_PI_ACCOUNT = 1175,
    IDC_PI_UNN = 1137,
    // The labels of the register's own fields: 1186 (the address) to 1198.
    IDC_PI_FIRST_LABEL = 1186,
    IDC_PI_LAST_LABEL = 1198,
};

class CPaymentItemDlg : public CDialog {
public:
    // Without a row every value is empty; with one they are the row's.
    CPaymentItemDlg(CPlatReestr& page, const sPayItem* row);
    INT_PTR DoModal() override;
    // The values after IDOK.
    const sPayItem& Values() const { return m_v; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The document boxes are open only with a document type chosen.
    void ApplyDocType();
    bool Refuse(const char* text, int focusId, const char* caption = "Сообщение", UINT icon = MB_ICONWARNING);

    CPlatReestr& m_page;
    bool m_edit;
    int m_type;
    sPayItem m_v;
    MoneyEdit m_amountEdit;
    StrEdit m_clientEdit, m_faceAccEdit, m_addressEdit, m_addInfoEdit, m_operatorEdit, m_payNumEdit;
    StrEdit m_docOrgEdit, m_docSeriesEdit, m_docNumberEdit;
    DateEdit m_payDateEdit, m_docDateEdit;
    TimeEdit m_payTimeEdit;
    AnalyticComboBox m_docTypeCombo{480};
    AccEdit m_accountEdit;
    UNNEdit m_unnEdit;
};

} // namespace abernyx
