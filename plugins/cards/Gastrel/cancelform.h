// The form of the authorisation cancellation request: the card account, the
// contract, the card (its holder picked from the card register), the
// operation, the reimbursement that follows the card's amount, and the
// documents that ground the request in a grid with their dialog.
#pragma once
#include "cardform.h"
#include "cardregister.h"
#include "pluginlib/rowsgrid.h"
#include "controls/plovent/dateedit.h"
#include "controls/plovent/numedit.h"
#include "documents.h"

class CCancelForm;

// One grounding document, typed.
class CDocumentDlg : public CDialog {
public:
    CDocumentDlg(CString& text, int limit, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString& m_text;
    int m_limit;
};

class CDocumentsGrid : public orn::accountcert::CRowsGrid<gastrel::Documents> {
public:
    explicit CDocumentsGrid(CCancelForm* form);
    void SetUp();
    CString GetClassNameA() override { return "Gastrel\\CReestrGrid"; }

    int m_limit = 0; // of a document's text, 0 none

protected:
    CString CellText(size_t index, ROWCOL col) override { return col == 1 ? m_rows[index] : CString(); }
    bool AddRow() override;
    bool EditRow(size_t index) override;
    CString DeleteQuestion(size_t index) override;
    bool RowsToText(const std::vector<size_t>& indexes, CString& text) override;
    bool AppendText(const CString& text) override;

private:
    CCancelForm* m_pOwnerForm;
};

class CCancelForm : public orn::cards::CCardForm {
public:
    explicit CCancelForm(orn::accountcert::CCertHost* host);
    int SaveToParams() override;
    CDocumentsGrid& Grid() { return m_grid; }

protected:
    void InitForm() override;
    bool ClicksOnEnter(int id) const override { return id >= 1093 && id <= 1095; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void InitInputParam();
    void OnPickHolder();

    orn::cards::FirmPicker m_picker;
    bool m_denomination = false;
    CString m_holder, m_rbs, m_iso, m_backIso, m_place, m_situation;
    Money m_amount, m_back;
    Date m_operDate{0L}, m_date{0L};
    CDocumentsGrid m_grid{this};
    MoneyEdit m_amountEdit, m_backEdit;
    DateEdit m_operEdit, m_dateEdit;
    // The stored documents did not read whole: they are not stored again cut.
    CString m_tableFault;
};
