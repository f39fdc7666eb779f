// The grid of the certificate's payment orders: a kind row a kind (its check
// box includes the kind), a row with "-" for each further order of an
// included kind, and after an included kind's orders a row with "+" that
// adds one more.
#pragma once
#include <vector>

#include "platform/quintarel/basegridwnd.h"

class CRefPayTaxDlg;

class CPayTaxesWnd : public CBaseGridWnd {
public:
    // Takes over the form's grid control and shows the form's rows.
    void Attach(CRefPayTaxDlg* form);

    CString GetClassNameA() override { return "CPayTaxesWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    ROWCOL GetRowCount() override;
    BOOL CanSelectCurrentCell(BOOL select, ROWCOL row, ROWCOL col, ROWCOL oldRow, ROWCOL oldCol) override;
    BOOL OnClickedButtonRowCol(ROWCOL row, ROWCOL col) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // What a grid row shows: a form row, or the add row of a kind, which
    // inserts its new order at the form row index.
    struct Line {
        bool add = false;
        long kind = -1;
        size_t index = 0;
    };
    std::vector<Line> Lines() const;
    // Whether the edit command works on the current row.
    bool CanEditCurrent();
    void OnEdit();

private:
    bool LineOf(ROWCOL row, Line& line) const;
    CRefPayTaxDlg* m_form = nullptr;
};
