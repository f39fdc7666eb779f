// The form of the list of current accounts in other banks, its table and
// the dialog in which an account is added or changed.
#pragma once
#include <vector>

#include "accountcert.h"
#include "pluginlib/rowsgrid.h"
#include "controls/plovent/accedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/xcontrols.h"
#include "core/carbonel/date.h"
#include "core/ostrevan/choiceanalytic.h"
#include "otherbankrows.h"

class CPastrelAccountDlg : public CDialog {
public:
    CPastrelAccountDlg(pastrel::sOtherBankRow& row, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The dialog's checks in their order: false after the refusal was shown.
    bool CheckRow();

    pastrel::sOtherBankRow& m_row;
    XComboBox m_bank, m_type;
    AccEdit m_accountEdit;
    IbanEdit m_ibanEdit;
    CurrComboBox m_currency;
    long m_bankCode = 0, m_currCode = 0, m_typeCode = 0;
    Account m_account;
    IBAN m_iban;
    CString m_bic, m_iso;
    bool m_ibanMode = false;
    std::vector<sChoiceAnalytic> m_banks, m_types;
};

class CPastrelDlg;

class CAccGrid : public orn::accountcert::CRowsGrid<pastrel::OtherBankRows> {
public:
    explicit CAccGrid(CPastrelDlg* form);
    void SetUp();
    CString GetClassNameA() override { return "Pastrel\\CAccGrid"; }

protected:
    CString CellText(size_t index, ROWCOL col) override;
    bool AddRow() override;
    bool EditRow(size_t index) override;
    CString DeleteQuestion(size_t index) override;
    bool RowsToText(const std::vector<size_t>& indexes, CString& text) override;
    bool AppendText(const CString& text) override;
    bool MenuAlwaysEnabled() const override { return true; }
    bool KeepsPlaceOnDelete() const override { return true; }

private:
    CPastrelDlg* m_pForm;
};

class CPastrelDlg : public orn::accountcert::CCertForm {
public:
    explicit CPastrelDlg(orn::accountcert::CCertHost* host);
    int SaveToParams() override;
    void ShowRefusedRow(int control, int row) override;

protected:
    void InitForm() override;
    bool ClicksOnEnter(int id) const override { return id >= 1093 && id <= 1095; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSize(UINT type, int cx, int cy);

private:
    // Reads the parameters; false when the reading ended on an error.
    bool InitInputParam();
    void OnNoAccounts();

    Date m_date{0L};
    int m_noAccs = 0;
    CAccGrid m_grid{this};
    CSize m_size{0, 0};
    DECLARE_MESSAGE_MAP()
};
