// The parameter dialog: a new definition (mode 0), a changed definition
// (mode 1) or one object's value (mode 2), opened through CExtParamForm
// ("CExtParamForm" by name from Wolvane).
#pragma once
#include <memory>
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "core/tevrand/extparam.h"
#include "platform/win/afx.h"

class CIStdExtParamForm : public CObject {
    DECLARE_DYNAMIC(CIStdExtParamForm)
public:
    virtual int NewParamSetup(sExtParam* record, CWnd* parent) = 0;
    virtual int EditParamSetup(sExtParam* record, CWnd* parent) = 0;
    virtual int EditParamValue(sExtParam* record, CWnd* parent) = 0;
};

class CExtParamForm : public CIStdExtParamForm {
    DECLARE_DYNCREATE(CExtParamForm)
public:
    int NewParamSetup(sExtParam* record, CWnd* parent) override;
    int EditParamSetup(sExtParam* record, CWnd* parent) override;
    int EditParamValue(sExtParam* record, CWnd* parent) override;
};

class CExtParamDlg : public CDialog {
public:
    CExtParamDlg(int mode, sExtParam* record, CWnd* parent);
    ~CExtParamDlg() override;
    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnKindChange();
    DECLARE_MESSAGE_MAP()

private:
    void SetSizeField(long kind);
    void CreateValueControl();
    // Puts the control's content into Value; false when refused.
    bool StoreValue();

    int m_mode;
    sExtParam* m_record;
    sExtParam m_copy;
    std::vector<sAnalytic> m_types;
    std::vector<sAnalytic> m_kinds;
    std::unique_ptr<CWnd> m_value;
};

// Wolvane's resources.
#define IDD_EXTPARAM 30202
#define IDC_EXTPARAM_TYPEOBJECT 1000
#define IDC_EXTPARAM_ID 30245
#define IDC_EXTPARAM_NAME 30246
#define IDC_EXTPARAM_KIND 30247
#define IDC_EXTPARAM_SIZE 30248
#define IDC_EXTPARAM_SIZE_LABEL 1002
#define IDC_EXTPARAM_VALUE_LABEL 1001
#define IDC_EXTPARAM_VALUE_EDIT 30250
#define IDC_EXTPARAM_VALUE_LIST 30252
#define IDR_EXTPARAM_GRID_MENU 30203
#define ID_EXTPARAM_EDIT 30219
#define ID_EXTPARAM_DELETE 30221

HINSTANCE WolvaneInstance();
