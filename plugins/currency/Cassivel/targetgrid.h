// The documents grid of the form: the form's rows of basis documents, edited
// in place; its menu adds, deletes and clears rows.
#pragma once
#include <vector>

#include "basisdocs.h"
#include "stdgridwnd_plugin.h"

class CTargetGrid : public orn::plug::CStdGridWnd {
public:
    CTargetGrid();
    ~CTargetGrid() override;

    // Takes over the form's placeholder control and shows the rows.
    void Attach(CWnd* form, UINT id, std::vector<sBasisDocRow>* rows);

    CString GetClassNameA() override { return "Cassivel\\CTargetGrid"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    BOOL CanEditCell(ROWCOL row, ROWCOL col) override;
    void StoreCell(ROWCOL row, ROWCOL col, const CString& text) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnEndEdit(ROWCOL row, ROWCOL col) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnContextMenu(CWnd* wnd, CPoint point) override;

    // The menu's commands.
    void AddRow();
    void DeleteRow();
    void ClearRow();

private:
    // The row index of the current cell, -1 on a title or past the rows.
    int CurrentIndex();
    std::vector<sBasisDocRow>* m_rows = nullptr;
    CWnd* m_form = nullptr;
};
