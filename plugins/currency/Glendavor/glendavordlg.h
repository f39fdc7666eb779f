// The register of currency receipts: its form, the grids of its two receipt
// tables and the row dialogs that add and edit their rows.
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/ibanedit.h"
#include "controls/plovent/numedit.h"
#include "controls/plovent/stredit.h"
#include "platform/quintarel/basegridwnd.h"
#include "plugins/shared/dealframe/dealframe.h"
#include "receipts.h"

// The row dialogs and grids hold only a pointer to the form, while the form holds both grids by
// value. The form therefore has to be declared last, and its name is made known here.
class CGlendavorDialog;

// The grid of table I; CGlendavorTableWnd2 shows table II.
class CGlendavorTableWnd : public CBaseGridWnd {
public:
    CGlendavorTableWnd();

    void Attach(CGlendavorDialog* form);
    CString GetClassNameA() override { return "CGlendavorTableWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    ROWCOL GetRowCount() override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnAdd();
    int OnEdit();
    void OnDel();

protected:
    // Besides the class name, these two answers are all that the grid of table II overrides. The
    // ids 1004 and 1016 are those of the two grid places in the register template, so a change
    // there has to be repeated here.
    virtual bool Second() const { return false; }
    virtual UINT ControlId() const { return 1004; }
    glendavor::ReceiptRows& Rows();

    // Null at construction, because the grid is built as a member of the form. The pointer does
    // not own: the form holds the grid.
    CGlendavorDialog* m_form = nullptr;
};

class CGlendavorTableWnd2 : public CGlendavorTableWnd {
public:
    CString GetClassNameA() override { return "CGlendavorTableWnd2"; }

protected:
    bool Second() const override { return true; }
    UINT ControlId() const override { return 1016; }
};

// The row dialog of table I; CTableAdd2Dlg serves table II.
class CTableAddDlg : public CDialog {
public:
    // The numbers 133 here and 134 in the derived dialog equal IDD_ROW_FIRST and IDD_ROW_SECOND.
    // Renumbering the templates means changing both constructors too.
    CTableAddDlg(CGlendavorDialog* form, UINT templateId = 133);
    // A copy of its own, so edits made here do not reach the form's rows until the row is written
    // back to them.
    glendavor::sReceiptRow m_row;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnAmountChanged();
    // While the constructor runs, a virtual call still gives table I's answer, even for
    // CTableAdd2Dlg. Ask for the table only once the object is fully built, as in OnInitDialog.
    virtual bool Second() const { return false; }
    virtual const char* Place() const { return "CTableAddDlg::OnOK"; }

private:
    CGlendavorDialog* m_form;
    DateEdit m_dateEdit;
    MoneyEdit m_inEdit, m_sum1Edit, m_sum2Edit, m_totalEdit;
    StrEdit m_groundsEdit;
    Date m_date{0L};
    Money m_in, m_sum1, m_sum2, m_total;
    CString m_grounds;
    bool m_showing = false;
};

// Template 134 has no control 1032 for the received amount, so code inherited from the base must
// not count on that control being there.
class CTableAdd2Dlg : public CTableAddDlg {
public:
    explicit CTableAdd2Dlg(CGlendavorDialog* form) : CTableAddDlg(form, 134) {}

protected:
    bool Second() const override { return true; }
    const char* Place() const override { return "CTableAdd2Dlg::OnOK"; }
};

class CGlendavorDialog : public currency::CDealDialog {
public:
    CGlendavorDialog(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                     CWnd* parent);

    long QueryType() const override { return glendavor::kQueryType; }
    long EditStatus(long) const override { return 16; }
    const char* CacheSection() const override { return ""; }
    bool KeepsEnter(HWND focus) const override;
    int SaveToParams() override;
    // The work sits in a static method, so a query can be checked without building a form.
    int CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page) override {
        return Check(query, parent, control, page);
    }
    static int Check(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* control, int* page);

    void LoadFromParams();
    void ApplyParamWidths();
    void RecalcRows();
    void RecalcTotal();
    // The percent as the form shows it now.
    CString PercentText();
    // Gives the form's own vector, not a copy. A reference to a single row in it may dangle once a
    // row is added or erased.
    glendavor::ReceiptRows& Rows(bool second) { return second ? m_rows2 : m_rows1; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void OnCurrencyChanged();
    CString ProfileSection() const;

    // Members are destroyed in reverse order, so both row vectors are gone before the grids are. A
    // grid must not ask the form for rows while it is being destroyed.
    CGlendavorTableWnd m_grid1;
    CGlendavorTableWnd2 m_grid2;
    int m_bankNo = 0;
    glendavor::ReceiptRows m_rows1, m_rows2;
    CString m_table1, m_table2, m_shortVal;
    CSpinButtonCtrl m_spin;
    NumEdit m_percentEdit;
    StrEdit m_accInoEdit, m_face2Edit, m_face1Edit, m_appFace1Edit, m_numEdit;
    MoneyEdit m_totalEdit;
    CurrComboBox m_currency;
    BankComboBox m_bank;
    IbanEdit m_accEdit;
    DateEdit m_dateEdit;
    Date m_date;
    CString m_num, m_appFace1, m_face1, m_face2;
    IBAN m_acc;
    long m_mfo = -1, m_val = -1;
    Money m_total;
    CString m_accIno, m_percent;
    // A stored table text that did not read whole: the form refuses to save it back shorter.
    bool m_tableUnread = false;
};
