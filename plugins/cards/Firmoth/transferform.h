// The form of the card transfer request: the card account, the contract
// picked from the card register, the register of transfers in a grid, and
// the dialog of one transfer.
#pragma once
#include "cardform.h"
#include "cardregister.h"
#include "pluginlib/rowsgrid.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "transfers.h"

class CTransferForm;

// One transfer: both cards picked from the register by their RBS numbers, the amount typed.
class CTransferRowDlg : public CDialog {
public:
    CTransferRowDlg(firmoth::sTransferRow& row, const CString& contract, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Pick(bool paying);
    void Refuse(const CString& text, int control = 0);

    firmoth::sTransferRow& m_row;
    CString m_contract;
    orn::cards::FirmPicker m_picker;
    CString m_fio1, m_rbs1, m_fio2, m_rbs2, m_iso;
    Money m_sum;
    MoneyEdit m_sumEdit;
};

class CReestrGrid : public orn::accountcert::CRowsGrid<firmoth::TransferRows> {
public:
    explicit CReestrGrid(CTransferForm* form);
    void SetUp();
    CString GetClassNameA() override { return "Firmoth\\CReestrGrid"; }

protected:
    CString CellText(size_t index, ROWCOL col) override;
    bool AddRow() override;
    bool EditRow(size_t index) override;
    CString DeleteQuestion(size_t index) override;
    bool RowsToText(const std::vector<size_t>& indexes, CString& text) override;
    bool AppendText(const CString& text) override;

private:
    CTransferForm* m_pOwnerForm;
};

class CTransferForm : public orn::cards::CCardForm {
public:
    explicit CTransferForm(orn::accountcert::CCertHost* host);
    int SaveToParams() override;
    CString Contract() { return m_contract[0] + m_contract[1] + m_contract[2]; }
    CReestrGrid& Grid() { return m_grid; }

protected:
    void InitForm() override;
    bool ClicksOnEnter(int id) const override { return id >= 1093 && id <= 1095; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void InitInputParam();
    void OnPickContract();

    orn::cards::FirmPicker m_picker;
    CReestrGrid m_grid{this};
    Date m_date{0L};
    DateEdit m_dateEdit;
    // The stored register did not read whole: it is not stored again cut.
    CString m_tableFault;
};
