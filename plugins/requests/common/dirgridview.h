// The grid of a directory window whose list a worker reads: the window's
// title and layout key, the data rows under the title rows, the title click
// that sorts by the clicked columns (kept for the reloads) and the double
// click that edits the current row. Each directory gives its rows' count, its
// sort and its edit.
#pragma once
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/quintarel/basegridview.h"
#include "platform/win/afx.h"

template <class DocT> class CDirGridView : public CBaseGridView {
public:
    DocT* Doc() const { return static_cast<DocT*>(m_pDocument); }
    CString GetClassNameA() override { return m_className; }
    char* GetTitleWnd(char* buffer) override {
        std::strcpy(buffer, m_title);
        return buffer;
    }
    ROWCOL GetRowCount() override { return static_cast<ROWCOL>(Doc() ? ShownCount() : 0) + m_titleRows - 1; }
    BOOL OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override {
        DocT* doc = Doc();
        if (row < m_titleRows && col >= 1 && col <= m_columns) {
            if (!doc->m_loader.IsLoading() && doc->m_sort.TitleClick(static_cast<int>(col))) {
                CWaitCursor wait;
                SortShown(doc->m_sort.Pending());
                Redraw();
            }
        } else {
            doc->m_sort.OtherClick();
        }
        return CBaseGridView::OnLButtonClickedRowCol(row, col, flags, point);
    }
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override {
        CBaseGridView::OnLButtonDblClkRowCol(row, col, flags, point);
        OnEdit();
        return TRUE;
    }
    // The index among the shown rows of the current cell's row, or -1.
    int CurrentRow() {
        ROWCOL row = 0, col = 0;
        if (!GetCurrentCell(row, col)) return -1;
        return RowIndex(row);
    }

protected:
    // columns: the ones whose titles sort; titleRows: the rows above the data.
    CDirGridView(const char* className, const char* title, ROWCOL columns, ROWCOL titleRows = 1)
        : m_className(className), m_title(title), m_columns(columns), m_titleRows(titleRows) {}

    // The index among the shown rows of a grid row, or -1 for a title row or
    // one past the list.
    int RowIndex(ROWCOL row) {
        if (row < m_titleRows || row - m_titleRows >= ShownCount()) return -1;
        return static_cast<int>(row - m_titleRows);
    }
    virtual std::size_t ShownCount() = 0;
    virtual void SortShown(const std::vector<int>& columns) = 0;
    virtual void OnEdit() = 0;

private:
    const char* m_className;
    const char* m_title;
    ROWCOL m_columns, m_titleRows;
};
