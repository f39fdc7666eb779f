// The grid of the attached list page: the page's rows one a line, columns by
// the list's layout (register, list, none). It shows and sorts the rows; adding,
// changing and deleting them are the page's commands, which its keys and mouse
// call. In the list layout the amount is typed into its cell directly.
#pragma once
#include <vector>

#include "stdgridwnd_plugin.h"

namespace abernyx {

class CPlatReestr;

class CPaymentGrid : public orn::plug::CStdGridWnd {
public:
    CPaymentGrid();
    ~CPaymentGrid() override;

    // Takes over the page's control of that id (the first time) and lays the
    // columns out for the layout (1 register, 2 list, any other value none).
    void Init(CPlatReestr* page, int layout, UINT id);
    int Layout() const { return m_layout; }
    // The page's row index of the current cell, or -1 on a title or past the rows.
    int CurrentIndex();
    // The selected rows' indexes (the current cell's when nothing is selected), ascending.
    std::vector<int> SelectedIndexes();
    // The amount cell of the page's row i becomes current, the grid focused.
    void GoToAmount(int i);

    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL CanEditCell(ROWCOL row, ROWCOL col) override;
    void StoreCell(ROWCOL row, ROWCOL col, const CString& text) override;
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    void OnAdd() override;
    void OnEdit() override;
    void OnDel() override;

private:
    CPlatReestr* m_page = nullptr;
    int m_layout = 0;
    std::vector<int> m_sortKeys;
    bool m_lastClickOnTitle = false;
};

} // namespace abernyx
