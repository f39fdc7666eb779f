// The plug-in library's own build of the form grid base. Every plug-in that
// links this library binds its own copy, with the plug-in's context menu 134
// (commands 32771-32773, the same three texts as Mirandel's) and the button
// column marked by the layout bit 0x10, so a grid tests the layouts 1, 16 and
// 17. When the grid gets the focus it asks its page to scroll it into view.
//
// The behaviour is Mirandel's CStdGridWndBase; only the values above and the
// focus handler are this build's. The class lives in orn::plug because a
// plug-in also links Mirandel, whose exported grid has the same name.
#pragma once
#include "controls/mirandel/stdgrid.h"

// The context menu and its commands.
#define IDR_PLUGGRID_MENU 134
#define ID_PLUGGRID_ADD 32771
#define ID_PLUGGRID_EDIT 32772
#define ID_PLUGGRID_DEL 32773

namespace orn::plug {

// The layout bit of the button column in this build.
constexpr WORD kGridButtonColumnBit = 0x10;

class CStdGridWnd : public CStdGridWndBase {
    DECLARE_DYNAMIC(CStdGridWnd)
public:
    CStdGridWnd();
    ~CStdGridWnd() override;

    // Editing in place. A data cell is typed into when its style names a
    // registered edit control and CanEditCell allows it; other cells stay
    // read-only. Typing, F2 or a click on the current cell starts the edit;
    // Enter, Tab and leaving the cell keep it, handing the text to StoreCell;
    // Esc drops it, and StoreCell is not called.
    virtual BOOL CanEditCell(ROWCOL row, ROWCOL col) { return FALSE; }
    // The kept text of an edited cell: the grid writes it into its record.
    virtual void StoreCell(ROWCOL row, ROWCOL col, const CString& text) {}

    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType mt = gxOverride,
                          int type = 0) override;

protected:
    // The base's focus handling, then the page scrolls the grid into view.
    afx_msg void OnSetFocus(CWnd* oldWnd);
    DECLARE_MESSAGE_MAP()
};

} // namespace orn::plug
