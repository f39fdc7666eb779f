// The documents of the application on the form: a grid over the form's
// placeholder control that adds, changes and deletes rows through the
// document dialog (Insert, Enter or a double click, Delete; the context menu).
#pragma once
#include <vector>

#include "doclist.h"
#include "platform/quintarel/basegridwnd.h"
#include "pluginlib/rowcommands.h"

namespace ulvestra {

class CDocWnd : public orn::rowcommands::CRowMenuGrid<CDocWnd, CBaseGridWnd> {
public:
    static const orn::rowcommands::Handlers<CDocWnd> kRowCommands;

    // Takes the form's control over and shows the form's rows.
    void Attach(CWnd* form, UINT controlId, std::vector<sDocRow>* rows);

    CString GetClassNameA() override { return "Ulvestra\\CDocWnd"; }
    char* GetTitleWnd(char* buffer) override;
    char* GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    char* GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) override;
    ROWCOL GetRowCount() override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) override;

    void OnAdd();
    void OnChange();
    void OnDelete();
    // The row index of the current cell, or -1.
    int CurrentIndex();

private:
    void ShowMenu(CPoint screen) override;

    CWnd* m_form = nullptr;
    std::vector<sDocRow>* m_rows = nullptr;
};

} // namespace ulvestra
