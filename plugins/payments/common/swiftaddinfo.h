// The additional information of a transfer for the bank that asks for it in
// place of a linked message (bank number 9): its text, with the payment's
// date and number shown for reference.
#pragma once
#include "core/carbonel/date.h"
#include "platform/win/afx.h"
#include "platform/win/resources/resources.h"

namespace swift {

enum : UINT { IDD_ADD_INFO = 129 };

orn::res::DialogTemplate AddInfoTemplate();

class CAddInfoDlg : public CDialog {
public:
    explicit CAddInfoDlg(CWnd* parent);

    CString Text;
    Date PayDate{0L};
    CString PayNumber;
    CString ID;
    long TextLimit = 0; // 0: the edit's own maximum

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

} // namespace swift
