// The form of the account use certificate, its two account tables and the
// dialog in which an account of a table is added or changed.
#pragma once
#include <vector>

#include "accountcert.h"
#include "pluginlib/rowsgrid.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "useaccounts.h"

// The row dialog of a table: an account, its currency and its bank.
class CQuorvanAccountDlg : public CDialog {
public:
    CQuorvanAccountDlg(quorvan::sUseAccountRow& row, int table, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    quorvan::sUseAccountRow& m_row;
    int m_table;
    IbanEdit m_accountEdit;
    CurrComboBox m_currency;
    BankComboBox m_bank;
    IBAN m_account;
    long m_currCode = 0, m_bankCode = 0;
    CString m_bic;
};

class CQuorvanDlg;

// A table of accounts: 1 the current accounts in other banks, 2 the other
// accounts in our bank that received transfers from them.
class CAccountGrid : public orn::accountcert::CRowsGrid<quorvan::UseAccountRows> {
public:
    CAccountGrid(int table, CQuorvanDlg* form);
    void SetUp(UINT controlId);
    CString GetClassNameA() override;

protected:
    CString CellText(size_t index, ROWCOL col) override;
    bool AddRow() override;
    bool EditRow(size_t index) override;
    CString DeleteQuestion(size_t index) override;
    bool RowsToText(const std::vector<size_t>& indexes, CString& text) override;
    bool AppendText(const CString& text) override;

private:
    int m_table;
    CQuorvanDlg* m_pForm;
};

class CQuorvanDlg : public orn::accountcert::CCertForm {
public:
    explicit CQuorvanDlg(orn::accountcert::CCertHost* host);
    int SaveToParams() override;
    CAccountGrid& Table(int table) { return table == 1 ? m_table1 : m_table2; }

protected:
    void InitForm() override;
    bool ClicksOnEnter(int id) const override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT type, int cx, int cy);

private:
    void InitInputParam();
    void InitPeriodCombos();
    // The period from the four lists: false after telling which is not chosen.
    bool ReadPeriod();
    void OnHelpItem5();
    void AfterTableCommand(int button);

    std::vector<CParam> m_allParams; // the list as the form was given it
    CString m_client, m_unp;
    Date m_date{0L}, m_date1{0L}, m_date2{0L};
    Money m_sums[5];
    CAccountGrid m_table1{1, this}, m_table2{2, this};
    XComboBox m_month1, m_year1, m_month2, m_year2;
    MoneyEdit m_sumEdits[5];
    DateEdit m_dateEdit;
    StrEdit m_clientEdit, m_unpEdit;
    CButton m_help;
    CSize m_size{0, 0};
    DECLARE_MESSAGE_MAP()
};
