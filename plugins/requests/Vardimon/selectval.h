// The choice of a budget payment code: the class the payment plug-ins create
// by name, the class that reads the codes, the choice dialog and its grid.
#pragma once
#include <memory>
#include <vector>

#include "classloader.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "core/carbonel/iban.h"
#include "customselect.h"
#include "platform/quintarel/basegridwnd.h"
#include "platform/win/afx.h"

class CCustomSelectVal : public CICustomSelectVal2 {
    DECLARE_DYNCREATE(CCustomSelectVal)
public:
    int SelectVal(CString* code, CString* name, CWnd* parent, Account* account, long bankCode,
                  const char* params) override;
    int SelectValEx(CString* code, CString* name, CWnd* parent, IBAN* account, long bankCode,
                    const char* params) override;
};

class CDtPayCodes : public CIDtPayCodes {
    DECLARE_DYNCREATE(CDtPayCodes)
public:
    ~CDtPayCodes() override;
    void SetConnection(long value, MarvoSql* connection) override;
    long SelectTaxInspectsCodes(std::vector<sTaxInspectCode>* rows, long reserved) override;
    long SelectBudgetPayCodes(std::vector<sBudgetPayCode>* rows, const char* params) override;

private:
    MarvoSql* Connection();
    MarvoSql* m_sql = nullptr;
    int m_callers = 0; // the connection is the caller's
    long m_value = 0;
};

// The kinds of payment a payee's budget account takes (3600 and 3602, by the
// two digits after the balance account); always 1.
int GetPayKindsByAccount(IBAN account, long bankCode, long currency, sBudgetPayCode* flags);

// The nine kind flags of a code, in the order of the parameter text's fields.
LONG* KindFlag(sBudgetPayCode& code, int index);
extern const char* const kKindFields[9];

class CPayCodeSelectDlg;

class CCustomWnd : public CBaseGridWnd {
public:
    explicit CCustomWnd(CPayCodeSelectDlg* owner) : m_owner(owner) {}
    void Setup();
    CString GetClassNameA() override { return "VardimonCCustomWnd"; }
    char* GetTitleWnd(char* buffer) override;
    ROWCOL GetRowCount() override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

private:
    CPayCodeSelectDlg* m_owner;
};

class CPayCodeSelectDlg : public CDialog {
public:
    CPayCodeSelectDlg(const CString& title, int mode, std::vector<CString>* codes,
                      std::vector<CString>* names, CWnd* parent);
    // The caller's payee account, its bank and the parameter text.
    void SetUp(const IBAN* account, long bankCode, const char* params);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void LoadList();
    void UpdateOkButton();

    CString m_title;
    int m_mode = 0;
    std::vector<CString>* m_codes;
    std::vector<CString>* m_names;
    IBAN m_account;
    long m_bankCode = 0;
    long m_currency = 0;
    sBudgetPayCode m_filter;
    CString m_params;
    std::vector<sBudgetPayCode> m_rows;
    long m_kind = -1;
    CClassLoader m_reader;
    CCustomWnd m_grid;

protected:
    afx_msg void OnKindChange();
    afx_msg void OnFilter();
    DECLARE_MESSAGE_MAP()
};

// The filter of the choice: the payee's account, bank and currency, or the
// kinds ticked by hand.
class CPayCodeFilterDlg : public CDialog {
public:
    explicit CPayCodeFilterDlg(CPayCodeSelectDlg* choice);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

protected:
    afx_msg void OnGivenClick();
    afx_msg void OnFieldLeft();
    DECLARE_MESSAGE_MAP()

private:
    void EnableAccount();
    CPayCodeSelectDlg* m_choice;
    int m_given = 0;
    IBAN m_account;
    long m_bankCode = 0;
    long m_currency = 0;
    int m_kinds[7] = {};
    IbanEdit m_accountEdit;
    NumEdit m_bankEdit;
    CurrComboBox m_currencyCombo;
};
