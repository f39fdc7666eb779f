// The tables of the pledged-goods statement: the pledge-contracts grid (the
// bank's contracts, kind 0, of which only the value on the report date is
// edited; the other creditors' contracts, kind 1, typed in whole) and the
// correction dialog with its grid, which lowers the values of the bank's
// contracts until their rouble sum fits into what is left for them.
#pragma once
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "pledges.h"
#include "plugins/shared/appframe/appgrid.h"

namespace gorvantle {

// What the statement's tables read of it.
struct StatementView {
    const Date* reportDate = nullptr;
    const std::vector<sCurrencyRate>* rates = nullptr;
    int denominated = 0;
};

// "%s" of the report date in the default layout.
CString ReportDateText(const Date& date);

class CTMCGrid : public orn::appframe::CAppGrid {
public:
    CTMCGrid();
    // Takes the dialog's control, registers the cell controls, loads the
    // bank and currency lists and lays the table out.
    void Init(CWnd* dialog, UINT controlId, int kind, const StatementView& view);

    std::vector<sContractRow> m_rows;

    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    ROWCOL GetRowCount() override;
    BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Kind 1: a new empty row once every row is complete.
    void AddRow();
    // Kind 1: the selected rows after the question.
    void DeleteRows();
    const Date& ReportDate() const { return *m_view.reportDate; }

protected:
    bool IsEditable(ROWCOL row, ROWCOL col) override;

private:
    int m_kind = 0;
    StatementView m_view;
    std::vector<sChoiceAnalytic> m_banks, m_currencies;
    CString m_bankChoice, m_currencyChoice;
    bool m_deleting = false;
};

class CCorrectSumDlg;

class CCorrectSumGrid : public orn::appframe::CAppGrid {
public:
    explicit CCorrectSumGrid(CCorrectSumDlg& dialog) : m_dialog(dialog) {}
    void Init(CWnd* dialog, UINT controlId);

    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    ROWCOL GetRowCount() override;
    BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;

protected:
    bool IsEditable(ROWCOL row, ROWCOL col) override;

private:
    CCorrectSumDlg& m_dialog;
};

// Dialog 139 "Корректировка сумм".
class CCorrectSumDlg : public CDialog {
public:
    CCorrectSumDlg(const std::vector<sContractRow>& rows, const Date& reportDate, const Money& available,
                   const StatementView& view, CWnd* parent);

    std::vector<sContractRow> m_rows;
    Date m_reportDate;
    Money m_available;
    StatementView m_view;
    std::vector<CString> m_currencies;
    Money m_totalBase{0.0}, m_totalReport{0.0};

    CString RoubleText() const;
    // Both totals in roubles (rows without a rate left out).
    void ComputeTotals();
    // The available amount less the total on the report date.
    Money Remainder() const;
    // A rouble amount in the currency of a text; false without a rate.
    bool InCurrency(const Money& roubles, const CString& currencyText, Money& out) const;
    // Button 1 enabled while nothing is left to correct.
    void UpdateState();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CCorrectSumGrid m_grid;
};

} // namespace gorvantle
