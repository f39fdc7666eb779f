// The pre-acceptance form CVerizazDialog (template 129), its recipients grid
// CVerizazWnd and the recipient dialog CVerizazDocDialog (template 131).
#pragma once
#include <vector>

#include "controls/plovent/dateedit.h"
#include "controls/plovent/dictcombo.h"
#include "controls/plovent/stredit.h"
#include "controls/plovent/xcontrols.h"
#include "platform/quintarel/basegridwnd.h"
#include "pluginlib/formdlg.h"
#include "pluginlib/rowcommands.h"
#include "preaccept.h"

namespace cardindex {

// The recipients grid. It owns the list, turns grid rows into indexes of it and serves the menu,
// the keyboard and the form's buttons through the same three row commands.
class CVerizazWnd : public orn::rowcommands::CRowMenuGrid<CVerizazWnd, CBaseGridWnd> {
public:
    // Pairs the three menu ids with their methods by position, so both lists must keep the same
    // order.
    static const orn::rowcommands::Handlers<CVerizazWnd> kRowCommands;

    explicit CVerizazWnd(const sPreAcceptKind& kind) : m_kind(kind) {}

    // Takes over control 1021 of the form.
    void Attach(CWnd* parent);
    void AddRow();
    void EditRow();
    void DeleteRow();

    // Attach looks for the user's saved column widths under this name; another name would not find
    // them.
    CString GetClassNameA() override { return "CVerizazWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    // Filled by the form before Attach and read back by its SaveForm.
    std::vector<sVerizazRow> rows;

private:
    // Row 0 is the title; a double title takes row 1 as well, so data starts at 1 or 2.
    ROWCOL FirstDataRow() const { return 1 + (m_bDoubleTitle ? 1 : 0); }
    // The index of the current row, -1 without one.
    int Current();
    void ShowMenu(CPoint screen) override;

    // Held by reference in all three classes here, so the kind must outlive the windows.
    const sPreAcceptKind& m_kind;
    CWnd* m_parent = nullptr;
};

// Edits one recipient on behalf of the grid; the name is checked as it is typed.
class CVerizazDocDialog : public CDialog {
public:
    CVerizazDocDialog(const sPreAcceptKind& kind, sVerizazRow& row, int mode, CWnd* parent);
    ~CVerizazDocDialog() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnNameChange();
    afx_msg void OnChooseClient();
    // The name's characters checked; a changed text is put back with the caret kept.
    void CheckName();
    // A regular client's name into the name field.
    void TakeName(const CString& name);

    const sPreAcceptKind& m_kind;
    // The caller's row, not a copy.
    sVerizazRow& m_row;
    // 1 captions the dialog as a change; other values caption it as a new document.
    int m_mode;
    int m_bankNo;
    CString m_name, m_number, m_expense;
    Date m_date{0L};
    // Index of the checked radio button, not always the stored value: see OnOK.
    int m_charges = 1;
    StrEdit m_nameEdit, m_numberEdit, m_expenseEdit;
    DateEdit m_dateEdit;
    HBITMAP m_bitmap = nullptr;
    // Set while CheckName rewrites the field, to stop its own EN_CHANGE.
    bool m_checking = false;

    DECLARE_MESSAGE_MAP()
};

// The form itself, which connects the parameters, the grid and the term controls.
class CVerizazDialog : public CStdFormDlg {
public:
    CVerizazDialog(const sPreAcceptKind& kind, int mode, std::vector<CParam>* params, Account* account,
                   long id, long status, CWnd* parent);

    long CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) override;

protected:
    long GetQueryType() const override { return m_kind.queryType; }
    CString GetLayoutKey() const override { return "DialogParameters\\CVerizazDialog"; }
    // Left empty on purpose of the override: the base class's version does not run for this form.
    void LoadWindowSize() override {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    int SaveForm() override;
    afx_msg void OnTermDay0();
    afx_msg void OnTermByDay();
    afx_msg void OnDayChange();
    // The buttons call the grid's own methods, so they behave exactly like its menu commands.
    afx_msg void OnAdd() { m_grid.AddRow(); }
    afx_msg void OnDelete() { m_grid.DeleteRow(); }
    afx_msg void OnEdit() { m_grid.EditRow(); }

private:
    void LoadValues();
    void ShowTerm();
    int SelectedDay();
    CString NextNumber();

    const sPreAcceptKind& m_kind;
    // The base constructor receives the addresses of m_id and m_status before they have values, so
    // it may keep the pointers but not read through them.
    long m_id;
    long m_status;
    CString m_number;
    Date m_date;
    // 0 means the day of receipt, otherwise the day from the combo, 2 to 4.
    long m_term = 0;
    CString m_paragraf, m_table;
    long m_currency = 0;
    StrEdit m_numberEdit;
    DateEdit m_dateEdit;
    XComboBox m_dayCombo;
    CurrComboBox m_currencyCombo;
    CVerizazWnd m_grid;

    DECLARE_MESSAGE_MAP()
};

} // namespace cardindex
