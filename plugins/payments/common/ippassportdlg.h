// The identity document of an individual entrepreneur who pays: type, series
// and number, date of issue, issuing authority and personal number. The
// payment forms open it from their "Паспортные данные ИП" button.
#pragma once
#include "core/carbonel/date.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/stredit.h"
#include "platform/win/afx.h"

enum {
    IDD_IP_PASSPORT = 145,
    IDC_IPP_TYPE = 1134,
    IDC_IPP_NUMBER = 1136,
    IDC_IPP_DATE = 1138,
    IDC_IPP_DEPARTMENT = 1140,
    IDC_IPP_IDENT = 1142,
    IDC_IPP_CLEAR = 1180,
};

class CIPPassportDlg : public CDialog {
public:
    CIPPassportDlg(long type, const CString& number, const Date& issued, const CString& department,
                   const CString& ident, CWnd* parent);

    // The values after IDOK: the type is an analytic code of type 480, -1 none.
    long m_nType;
    CString m_strNumber;
    Date m_dIssued;
    CString m_strDepartment;
    CString m_strIdent;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnDepartmentChange();
    afx_msg void OnClear();

private:
    int Refuse(const char* text, int focusId);

    AnalyticComboBox m_typeCombo{480};
    CRestrStrEdit m_numberEdit;
    DateEdit m_dateEdit;
    CEdit m_departmentEdit;
    CRestrStrEdit m_identEdit;
    bool m_correcting = false;
    DECLARE_MESSAGE_MAP()
};

// The name the later payment plug-ins know it by.
using CPassportIPDlg = CIPPassportDlg;
