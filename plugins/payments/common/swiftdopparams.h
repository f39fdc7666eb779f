// The currency-control details of a transfer ("Дополнительно"): the deal
// passport (date and two-part number, or the number of the new format, or no
// registration needed), its sum, the operation code, the contract's currency
// and the three countries, the commodity codes, further payment details and
// the account the commission is taken from. The values are the form's; they
// come back only after OK.
#pragma once
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"
#include "swiftcheck.h"

namespace swift {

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

    CString CO, PN1, PN2, PSPNum3, KodTNVED, PltDetail2;
    Date PSPDate{0L};
    Money PS_Sum;
    CString AccComm;
    long AccCommCurr = -1;
    long PCurr = 0, PDC = 0, PTC = 0, PCC = 0;
    long PSPNoReg = 0;
    // Limits from the definitions (0: the edit's own); PN1 and PN2 must have
    // their whole length.
    bool IsShort = false; // the operation code only as loaded
    int LimitCO = 0, LimitPN1 = 0, LimitPN2 = 0, LimitKodTNVED = 0, LimitPltDetail2 = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int ModeOf() const;
    void SetPassportMode(int mode);
    bool Refuse(const char* text, const char* caption, UINT icon, int focus);

    Edition m_ed;
    int m_bank;
};

} // namespace swift
