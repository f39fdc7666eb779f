// The treasury clients UNP directory: the accounts of treasury clients with
// their bank code, currency, UNP and names.
#pragma once
#include "controls/plovent/accedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/stredit.h"
#include "dataviewdir.h"
#include "platform/win/afx.h"

constexpr unsigned IDR_XERIVANE_MENU = 133, IDR_XERIVANE_ACCEL = 10137;
constexpr unsigned ID_XERIVANE_ADD = 32771, ID_XERIVANE_EDIT = 32772, ID_XERIVANE_DELETE = 32774;
constexpr unsigned IDD_XERIVANE_EDIT = 129, IDC_XER_CODE = 1000, IDC_XER_ACCOUNT = 1001,
                   IDC_XER_CURRENCY = 1002, IDC_XER_UNP = 1003, IDC_XER_NAME = 1004, IDC_XER_BENEF = 1005;

HINSTANCE XerivaneInstance();

struct CXerivaneStruct : QN::RecordOf<CXerivaneStruct> {
    LONG m_lId = 0;         // 0 for a new entry
    char m_szCode[31] = {}; // the bank code
    char m_szAcc[101] = {}; // 13 digits
    LONG m_lCurrCode = 0;   // numeric currency code
    char m_szISO[5] = {};   // the currency's letters, for the list
    char m_szUNP[10] = {};
    char m_szName[251] = {};
    char m_szNameBenef[251] = {};
    const sDataRecordDesc& GetDescription() const override;
};

// "Вы уверены, что хотите удалить %d запис%s?" for a count of records.
CString DeleteQuestion(int count);

CBaseChildFrame* OpenXerivaneWindow();

class CXerivaneView : public CDataDirView {
    DECLARE_DYNCREATE(CXerivaneView)
public:
    CXerivaneView() : CDataDirView(1366) {}
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "CXerivaneView"; }
    CDataRecord* NewRecord() override;
    void SetLoadProc(MarvoSql& sql) override;

protected:
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()
};

class CXerivaneEditDlg : public CDialog {
public:
    // Stores the record (a new one when it has no ID) on OK.
    CXerivaneEditDlg(CXerivaneStruct& record, CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    CXerivaneStruct& m_record;
    AccEdit m_accountEdit;
    CurrComboBox m_currencyCombo;
    UNNEdit m_unpEdit;
    Account m_account;
    long m_currency = 0;
};
