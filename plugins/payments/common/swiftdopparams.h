// The currency-control details of a transfer ("Дополнительно"): the deal
// passport (date and two-part number, or the number of the new format, or no
// registration needed), its sum, the operation code, the contract's currency
// and the three countries, the commodity codes, further payment details and
// the account the commission is taken from. The values are the form's; they
// come back only after OK.
#pragma once
#include <memory>
#include <vector>

#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "dopparamrow.h"
#include "swiftcheck.h"

class AnalyticComboBox;
class CurrComboBox;

namespace swift {

class CDopParamsGridWnd;

enum : UINT { IDD_DOP_PARAMS = 3714 };

orn::res::DialogTemplate DopParamsTemplate(Edition edition);

// The deal passport date as the parameter keeps it ("ddmmyy", the year 2000 +
// yy), and back; the empty date is an empty text. A text that is no date
// gives the empty date.
CString PassportDateText(const Date& date);
Date PassportDateOf(const CString& text);

class CDopParamsDlg : public CDialog {
public:
    CDopParamsDlg(Edition edition, int bank, CWnd* parent);
    ~CDopParamsDlg() override;

    CString CO, PN1, PN2, PSPNum3, KodTNVED, PltDetail2;
    Date PSPDate{0L};
    Money PS_Sum;
    CString AccComm;
    long AccCommCurr = -1;
    long PCurr = 0, PDC = 0, PTC = 0, PCC = 0;
    long PSPNoReg = 0;
    // The further deal passports: the table text and its readable form.
    CString Table, PSPField2;
    // Limits from the definitions (0: the edit's own); PN1 and PN2 must have
    // their whole length.
    bool IsShort = false; // the operation code only as loaded
    int LimitCO = 0, LimitPN1 = 0, LimitPN2 = 0, LimitKodTNVED = 0, LimitPltDetail2 = 0, LimitPSPField2 = 0;
    // The rows of the list, deleted ones marked.
    std::vector<sDopParamRow> Rows;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int ModeOf() const;
    void SetPassportMode(int mode);
    bool HasPassport();
    bool HasDetails();
    void UpdateMultiState();
    void UpdateMultiCheck();
    void OnChooseOperationCode();
    void Enable(int id, bool on);
    bool Refuse(const char* text, const char* caption, UINT icon, int focus);

    Edition m_ed;
    int m_bank;
    std::unique_ptr<CDopParamsGridWnd> m_grid;
    std::unique_ptr<CurrComboBox> m_currencies[2]; // 1078, 1056
    std::unique_ptr<AnalyticComboBox> m_countries[3];
};

} // namespace swift
