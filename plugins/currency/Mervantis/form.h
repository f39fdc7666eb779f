// The payment by a resident's form: five sums with their currencies, the
// payment, the contract, the purpose, the act and permission that allow the
// settlement, the counterparty and other documents.
#pragma once
#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "plugins/currency/common/ftframe.h"
#include "plugins/currency/common/sumgrid.h"

namespace mervantis {

enum : UINT {
    IDD_FORM = 129,
    IDC_GRID = 1013,
    IDC_PLAT_DATE = 1018,
    IDC_DOG_NUM = 1008,
    IDC_DOG_DATE = 1009,
    IDC_PURPOSE = 1021,
    IDC_ACT = 1047,
    IDC_PERMISS_NUM = 1010,
    IDC_PERMISS_DATE = 1011,
    IDC_COUNTERPARTY = 1026,
    IDC_OTHER_DOCS = 1046,
    IDC_PRESENTED = 1031,
    IDC_PAPERS = 1032,
};

class CMervantisDlg : public ftrade::CForeignTradeView {
public:
    CMervantisDlg();
    void InitForm() override;
    int SaveInputParam() override;

    CSummsGrid m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void InitInputParam();

    XComboBox m_accountCombo;
    DateEdit m_platDateEdit, m_dogDateEdit, m_permissDateEdit, m_presentedEdit;
    StrEdit m_dogNumEdit, m_purposeEdit, m_actEdit, m_permissNumEdit, m_counterpartyEdit, m_otherEdit;
    NumEdit m_papersEdit;

    Date m_platDate{0L}, m_dogDate{0L}, m_permissDate{0L}, m_presented{0L};
    CString m_dogNum, m_purpose, m_act, m_permissNum, m_counterparty, m_other;
    long m_papers = 1;
};

} // namespace mervantis
