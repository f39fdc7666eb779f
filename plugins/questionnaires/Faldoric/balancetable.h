// "Балансовая стоимость активов": one row typed where it stands, cell by
// cell: the date of the value, the amount and its currency. The page keeps
// the row in parameters of its own, not as a table text.
#pragma once
#include "core/carbonel/date.h"
#include "core/carbonel/money.h"
#include "pluginlib/stdgridwnd_plugin.h"

namespace faldoric {

struct sBalanceRow {
    Money amount{0.0};
    Date date{0L};
    int currency = 0;
};

class CBalanceWnd : public orn::plug::CStdGridWnd {
public:
    CBalanceWnd();
    ~CBalanceWnd() override;

    // Takes over the page's control 1592 (the id given is not used); with
    // currencyChoosable zero the currency is shown grey and not changed.
    BOOL Create(CWnd* page, UINT id, int currencyChoosable);
    // The one row, replaced.
    void SetRow(const Money& amount, const Date& date, int currency);
    // The row's values; with no row the empty date, 0 and 0.
    Date RowDate() const { return m_row ? m_row->date : Date(0L); }
    Money RowAmount() const { return m_row ? m_row->amount : Money(0.0); }
    int RowCurrency() const { return m_row ? m_row->currency : 0; }

    CString GetClassNameA() override { return "CBalanceWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    ROWCOL GetRowCount() override;
    BOOL SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW) override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL CanEditCell(ROWCOL row, ROWCOL col) override;
    void StoreCell(ROWCOL row, ROWCOL col, const CString& text) override;
    BOOL OnClickedButtonRowCol(ROWCOL, ROWCOL) override { return TRUE; }
    BOOL PreTranslateMessage(MSG* msg) override;
    // No row dialog, no buttons, no menu.
    void OnAdd() override {}
    void OnEdit() override {}
    void OnDel() override {}
    void OnContextMenu(CWnd*, CPoint) override {}

private:
    // The text and style of a data cell of the row; 1 when made.
    int CellText(ROWCOL col, char* buffer, CGXStyle& style);
    bool CurrencyLocked(ROWCOL col) const { return col == 3 && !m_currencyChoosable; }

    std::unique_ptr<sBalanceRow> m_row;
    CString m_choices;
    int m_currencyChoosable = 0;
    CWnd* m_page = nullptr;
};

// The date typed as DDMMYYYY: a valid day from 1900 on, else 01.01.1900
// (day 0, the empty date).
Date BalanceDate(const CString& digits);

} // namespace faldoric
