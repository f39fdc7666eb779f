// The table of months of the salary reservation order: a month and a year a
// row, each chosen from its list, a delete button a row and, below the rows,
// the row whose button adds one.
#pragma once
#include <vector>

#include "core/ostrevan/choiceanalytic.h"
#include "periodtable.h"
#include "plugins/shared/appframe/appgrid.h"

namespace ranvold {

// The plug-in's resources the grid uses.
constexpr UINT kPeriodMenu = 134;
constexpr UINT kAddBitmap = 135;
constexpr UINT kDeleteBitmap = 136;
constexpr UINT kAddCommand = 32772;
constexpr UINT kDeleteCommand = 32773;
// What the grid tells its dialog, with control id 0.
constexpr UINT kGridFocused = 777;
constexpr UINT kGridLeft = 888;

class CPeriodWnd : public orn::appframe::CAppGrid {
public:
    explicit CPeriodWnd(HINSTANCE resources) : m_resources(resources) {}

    void SetEditable(bool on) { m_editable = on; }
    // Turns the dialog's grid control into this grid.
    void Init(CWnd* dialog, UINT id);
    PeriodRows& Rows() { return m_rows; }

    void AddRow();
    void DeleteRows();

    CString GetClassNameA() override { return "Ranvold\\PeriodWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    ROWCOL GetRowCount() override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnEndEditing(ROWCOL row, ROWCOL col) override;
    BOOL CanSelectCurrentCell(BOOL select, ROWCOL row, ROWCOL col, ROWCOL oldRow, ROWCOL oldCol) override;
    BOOL OnStartSelection(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;
    CGXRange* GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGXRange& range) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

    bool IsEditable(ROWCOL row, ROWCOL col) override;

private:
    ROWCOL FirstRow() { return FirstDataRow(); }
    // The add button and the delete column's title: cells of buttons outside the rows.
    bool IsOuterButton(ROWCOL row, ROWCOL col) {
        return (IsAddRow(row) && col == 0) || (m_editable && row == 0 && col == 3);
    }
    // The table row a grid row shows, or null (titles and the add row).
    sPeriodRow* RowAt(ROWCOL row);
    bool IsAddRow(ROWCOL row) { return m_editable && row == FirstRow() + m_rows.size(); }
    // Moves to the next cell as Enter and Tab do; false at the end of the table.
    bool NextCell();
    void Notify(UINT code);
    // Deletes the rows chosen: all of them, or the selected ones (the current row's).
    void DeleteChosen(bool all);

    HINSTANCE m_resources;
    PeriodRows m_rows;
    bool m_editable = false;
    bool m_added = false;
    std::vector<sAnalytic> m_months;
    CString m_monthList, m_yearList;
};

} // namespace ranvold
