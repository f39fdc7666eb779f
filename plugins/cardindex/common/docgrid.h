// The read-only grids of the recall applications' documents: Selvaric's
// CNotPaidDocValWnd and Tamborel2's CNotPaidDocWnd. A grid shows its form's
// list (grid row n is list entry n - 1) and turns Insert, Enter, Delete, a
// double click and a right click into the form's commands.
#pragma once
#include "docrow.h"
#include "platform/quintarel/basegridwnd.h"

namespace cardindex {

// What a grid asks of its form.
class IDocListOwner {
public:
    virtual ~IDocListOwner() = default;
    virtual const DocRows& DocList() const = 0;
    virtual void OnAddDoc() = 0;
    virtual void OnEditDoc() = 0;
    virtual void OnDeleteDoc() = 0;
    virtual CWnd* OwnerWnd() = 0;
};

class CNotPaidDocGrid : public CBaseGridWnd {
public:
    CNotPaidDocGrid(Layout layout, IDocListOwner& owner);

    // Attaches to control 1013 of the form, sets the widths and redraws.
    void Attach(CWnd* form, UINT controlId);
    // The list index of the current cell's row; false without a current data row.
    bool CurrentRow(int& index);
    // The list indexes of the selected rows (the current one when none is).
    bool SelectedRows(std::vector<int>& indexes);

    CString GetClassNameA() override;
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

private:
    Layout m_layout;
    IDocListOwner& m_owner;
};

} // namespace cardindex
