// The account table of the account certificate plug-ins: a grid over the
// form's placeholder control whose rows a row dialog adds and edits, with
// deletion after a question, copy and paste of rows as table text, the
// context menu, and the keys Insert, Delete, Tab and the menu key. A
// plug-in's grid gives its rows, its dialog and its table text.
#pragma once
#include <vector>

#include "platform/quintarel/basegridwnd.h"
#include "platform/win/resources/resources.h"

namespace orn::accountcert {

// Commands of the table's context menu.
enum : UINT {
    kCmdAdd = 32771,
    kCmdDelete = 32772,
    kCmdEdit = 32773,
    kCmdCopy = 57634,
    kCmdPaste = 57637,
};

// The table's context menu as a plug-in registers it under its id.
orn::res::MenuTemplate TableMenu(UINT id);

class CCertTableGrid : public CBaseGridWnd {
public:
    CCertTableGrid() = default;
    // Takes the form's control over, with the widths of columns 1 on in characters.
    void Attach(CWnd* form, UINT controlId, const std::vector<int>& widths, UINT menuId);

    ROWCOL GetRowCount() override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnCopy();
    void OnPaste();
    // The current data row's index, or -1.
    int CurrentIndex();

protected:
    // ---- what a plug-in's table gives ----
    virtual size_t RowCount() const = 0;
    // The text of a data cell of row index, column col (from 1).
    virtual CString CellText(size_t index, ROWCOL col) = 0;
    // The row dialog for a new row (appended on OK) or for row index; true on OK.
    virtual bool AddRow() = 0;
    virtual bool EditRow(size_t index) = 0;
    // The question before one row is deleted.
    virtual CString DeleteQuestion(size_t index) = 0;
    virtual void EraseRow(size_t index) = 0;
    // The table text of the rows (in order); false when it cannot be written.
    virtual bool RowsToText(const std::vector<size_t>& indexes, CString& text) = 0;
    // Appends the rows of a whole text; nothing and false for a malformed one.
    virtual bool AppendText(const CString& text) = 0;
    virtual HINSTANCE Resources() = 0;
    // Whether the edit, delete and copy items are offered without a current row.
    virtual bool MenuAlwaysEnabled() const { return false; }
    // Whether the current cell goes to the row where the deletion was.
    virtual bool KeepsPlaceOnDelete() const { return false; }

    void ShowMenu(CPoint screen);
    CWnd* m_pForm = nullptr;
};

} // namespace orn::accountcert
