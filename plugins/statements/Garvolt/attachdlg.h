// The statement attachment request form: the period and the options of the
// request, checked and stored as a query of type 400 (rouble) or 600
// (currency, told by the parameter "Flag" in the journal's list).
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "core/carbonel/account.h"
#include "core/carbonel/date.h"
#include "pluginlib/cparam.h"
#include "platform/win/mfc/dialog.h"

namespace garvolt {

// The template of a form bank.
UINT TemplateFor(int formBank);

// The period rules of OK: an empty text when the period may be asked for,
// else the refusal and whether the focus goes to the start (else the end).
// The denomination date is the empty date when it has not come.
struct PeriodVerdict {
    CString message;
    bool focusStart = false;
};
PeriodVerdict CheckPeriod(const Date& start, const Date& end, int periodBank, long mfo,
                          const Date& denomination);

class CVpskAttachDlg : public CDialog {
public:
    CVpskAttachDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                   CWnd* parent);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    long Kind() const { return m_kind; }

private:
    void FillFields();
    bool WriteFields();
    bool CurrencyBound() const;
    bool SortWritten() const;
    void HideCurrency();

    int m_mode;
    std::vector<CParam>* m_params;
    Account* m_account;
    long m_id, m_status;
    long m_kind = 400;
    int m_formBank = 0, m_periodBank = 0;

    Date m_start{0L}, m_end{0L};
    int m_unpKorr = 0, m_nazn = 0, m_rtf = 1, m_flag = 0, m_ort = 1, m_order = 1, m_biss = 1, m_swift = 1;
    long m_sortBy = 0, m_currCode = 0;

    DateEdit m_date1, m_date2;
    AnalyticComboBox m_sort{0};
    CurrComboBox m_curr;
};

} // namespace garvolt
