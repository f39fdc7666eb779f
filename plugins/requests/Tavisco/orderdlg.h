// The cash order's form: one dialog that holds every field, made from the
// shared host dialog, which stores the order on OK.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "formdlg.h"
#include "ordercheck.h"

class CTaviscoDlg : public CStdFormDlg {
public:
    CTaviscoDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status, CWnd* parent);
    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;

protected:
    long GetQueryType() const override { return tavisco::kQueryType; }
    CString GetLayoutKey() const override { return "DialogParameters\\Tavisco\\CStdFormDlg"; }
    void DoDataExchange(CDataExchange* pDX) override;
    void CreateForm() override;
    int SaveForm() override;
    // An edited order keeps its status, 20 too.
    long EditedStatus(long status) const override { return status; }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillCashDesks();
    void ShowWords();

    long m_id, m_status;
    std::vector<tavisco::sCashDesk> m_desks;
    DateEdit m_dateEdit;
    MoneyEdit m_amountEdit;
    XComboBox m_currencyCombo, m_goalCombo, m_deskCombo;
    CString m_client, m_account, m_bankName, m_bankCode, m_centre, m_number, m_words;
    Date m_date;
    Money m_amount;
    long m_currency = -1, m_goal = -1, m_desk = -1;
    int m_ownCentre = 1;
};
