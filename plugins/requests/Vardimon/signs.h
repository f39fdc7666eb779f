// The codificator of budget payment signs and the directory of treasury
// client types: record-list directories whose windows the host opens.
#pragma once
#include "controls/plovent/numedit.h"
#include "dataviewdir.h"
#include "platform/win/afx.h"

struct CBudgetPaymentSignStruct : QN::RecordOf<CBudgetPaymentSignStruct> {
    char m_szIndication[4] = {}; // the sign, up to 3 characters
    char m_szName[256] = {};     // up to 250 characters
    const sDataRecordDesc& GetDescription() const override;
};

struct CTreasuryClientTypeStruct : QN::RecordOf<CTreasuryClientTypeStruct> {
    char m_szCodeLetter[4] = {};
    LONG m_lCodeNumeral = 0;
    char m_szIsBudget[4] = {};
    char m_szName[251] = {};
    const sDataRecordDesc& GetDescription() const override;
};

// The windows as the host's tasks; null when they cannot be made.
CBaseChildFrame* OpenBudgetSignsWindow();
CBaseChildFrame* OpenTreasuryTypesWindow();

class CBudgetPaymentSignView : public CDataDirView {
    DECLARE_DYNCREATE(CBudgetPaymentSignView)
public:
    CBudgetPaymentSignView() : CDataDirView(1152) {}
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "CBudgetPaymentSignView"; }
    CDataRecord* NewRecord() override;
    void SetLoadProc(MarvoSql& sql) override;

protected:
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()
};

class CTreasuryClientTypeView : public CDataDirView {
    DECLARE_DYNCREATE(CTreasuryClientTypeView)
public:
    CTreasuryClientTypeView() : CDataDirView(1153) {}
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return "CTreasuryClientTypeView"; }
    CDataRecord* NewRecord() override;
    void SetLoadProc(MarvoSql& sql) override;

protected:
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    DECLARE_MESSAGE_MAP()
};

class CBudgetSignEditDlg : public CDialog {
public:
    // edit: the sign stays as it is.
    CBudgetSignEditDlg(bool edit, CBudgetPaymentSignStruct& record, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    bool m_edit;
    CBudgetPaymentSignStruct& m_record;
};

class CTreasuryTypeEditDlg : public CDialog {
public:
    CTreasuryTypeEditDlg(bool edit, CTreasuryClientTypeStruct& record, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    bool m_edit;
    CTreasuryClientTypeStruct& m_record;
    NumEdit m_numeral;
};
