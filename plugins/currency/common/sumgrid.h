// The grid of sums with their currencies on the currency forms: a few rows,
// each an amount and its currency chosen from the currency dictionary, and
// in some forms a column of buttons that clear a row. The form sets the rows
// before the grid is initialised and reads them back when it saves.
#pragma once
#include <vector>

#include "core/carbonel/money.h"
#include "core/ostrevan/choiceanalytic.h"
#include "platform/quintarel/basegridwnd.h"

struct SumGridSettings {
    int rows = 1;
    // A first column of buttons that empty their row.
    bool clearColumn = false;
    // Where the grid base keeps the layout.
    const char* layoutKey = "Kilmorant\\CSummsGrid";
    // The ids the currency combo and the button cells are registered under.
    WORD comboId = 4;
    WORD buttonId = 5;
    // The value of a button cell.
    const char* buttonBitmap = "#BMP(135)";
};

class CSummsGrid : public CBaseGridWnd {
public:
    explicit CSummsGrid(const SumGridSettings& settings);
    ~CSummsGrid() override;

    // The columns' numbers: the clear button (when there is one), the amount, the currency.
    ROWCOL ClearCol() const { return m_settings.clearColumn ? 1 : 0; }
    ROWCOL AmountCol() const { return m_settings.clearColumn ? 2 : 1; }
    ROWCOL CurrencyCol() const { return AmountCol() + 1; }

    // Loads the currency list, shows a row read as a bare letter code as its
    // list line, and registers the cell controls.
    void OnInitialUpdate() override;
    CString GetClassNameA() override { return m_settings.layoutKey; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy, int type = 0) override;
    ROWCOL GetRowCount() override;
    // Tab leaves the grid for the form's next control.
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;

    // Amount 0 and no currency in the row (from 1).
    void ClearRow(ROWCOL row);
    // The letter code of a row: its currency text between the first "(" and
    // the first ")", empty without a "(".
    CString RowIso(int index) const;
    const CString& ChoiceText() const { return m_choice; }

    // Per row (index from 0).
    std::vector<Money> m_amounts;
    std::vector<CString> m_currencies;

private:
    bool IsDataRow(ROWCOL row) const { return row >= 1 && row <= static_cast<ROWCOL>(m_settings.rows); }

    SumGridSettings m_settings;
    std::vector<sChoiceAnalytic> m_list;
    CString m_choice;
};
