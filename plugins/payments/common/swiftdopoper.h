// The currency operation details of a transfer for bank number 7
// ("Дополнительно"): the operation type and its code from the dictionary of
// currency operation codes, and by the code the payment details (contract
// currency, countries, commodity codes), the capital movement (status, loan
// dates, interest rate, term) and the deal's registration number; the
// account of the bank's commission. The values are the form's; they come
// back only after OK.
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/date.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "swiftcheck.h"

class AnalyticComboBox;
class CurrComboBox;

namespace swift {

enum : UINT { IDD_DOP_PARAMS_OPER = 4028 };

orn::res::DialogTemplate DopParamsOperTemplate(Edition edition);

// Which groups of details an operation code asks for.
enum class Need { No, Yes, Open }; // Open: may be given, not required
struct sOperNeeds {
    Need details = Need::Open, capital = Need::Open, registration = Need::Open;
    bool dates = true, status = true, refund = true;
};
sOperNeeds OperNeedsOf(long code, long type);

class CDopParamsOperDlg : public CDialog {
public:
    CDopParamsOperDlg(Edition edition, CWnd* parent);
    ~CDopParamsOperDlg() override;

    CString AccComm;
    long TypeOper = -1, CO = -1;
    long Refund = 0;
    long PCurr = -1, PDC = -1, PTC = -1, PCC = -1;
    CString KodTNVED;
    long StatusOper = -1;
    Date ZaimBeg{0L}, ZaimEnd{0L};
    long PercCh = 0;
    double Perc = 0;
    long OperTimeCode = -1;
    CString PSPNum3;
    long PSPNoReg = 0;
    CString PltDetail2;
    // Inputs: the limits from the definitions (0: the edit's own), and what
    // the form holds of field 57, the beneficiary's country and the payment
    // attribute of the purpose template (-1: none chosen).
    int LimitKodTNVED = 0, LimitPltDetail2 = 0;
    long BankBY57 = -1, KredCountryReg = 0, PaymentAttribute = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool Read();
    void Write();
    void FillOperationCodes(long type);
    void UpdateByOperationCode();
    void UpdateDetailsCheck();
    void UpdateMultiDetails();
    void OnNoRegClicked();
    void EnableRate(bool on);
    void OnLoanDatesChanged();
    void Enable(int id, bool on);
    bool Refuse(const char* text, int focus);

    Edition m_ed;
    bool m_multi = false;
    std::vector<sChoiceAnalytic> m_codes; // analytic type 212
    std::unique_ptr<CurrComboBox> m_currency;
    std::unique_ptr<AnalyticComboBox> m_countries[3];
    std::unique_ptr<AnalyticComboBox> m_term;
};

} // namespace swift
