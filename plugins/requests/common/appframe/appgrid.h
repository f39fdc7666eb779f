// What the application forms' tables share on the grid base: a table is a
// virtual grid on a dialog's custom control, keeps its layout under its
// class name followed by one character of its control id (so that two
// tables of one class on one form keep their own), shows grey text while
// read-only, edits only the cells its form allows, and opens the control
// of such a cell as soon as it becomes current, so that typing goes
// straight into it.
#pragma once
#include "platform/quintarel/basegridwnd.h"

namespace orn::appframe {

// The cell control ids the tables register.
enum : WORD {
    kGridTextControl = 13,
    kGridDateControl = 14,
    kGridMoneyControl = 16,
    kGridListControl = 18,
    kGridTypedListControl = 19
};

class CAppGrid : public CBaseGridWnd {
public:
    // The character a control id adds to the layout name.
    static char LayoutSuffix(UINT controlId) { return static_cast<char>(controlId % 256); }
    // The money cell: control 16 with its number format, right-aligned.
    static void MoneyCell(CGXStyle& style);

    // Takes the dialog's control as the grid's window and runs the base's set-up.
    void AttachTo(CWnd* dialog, UINT controlId, ROWCOL columns);
    UINT ControlId() const { return m_controlId; }
    // Read-only: grey text, no keys, no editing; the grid is repainted.
    void SetReadOnly(BOOL readOnly);
    BOOL IsReadOnly() { return CBaseGridWnd::IsReadOnly(); }

    BOOL GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt = gxCopy,
                        int type = 0) override;
    BOOL SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags = GX_SCROLLINVIEW | GX_UPDATENOW) override;
    BOOL OnStartEditing(ROWCOL row, ROWCOL col) override;
    BOOL OnValidateCell(ROWCOL row, ROWCOL col) override;
    // A cell control that refuses tells the user itself; only a text it left is shown.
    void DisplayWarningText() override;

protected:
    // Whether a cell can be edited; the first data row is 2.
    virtual bool IsEditable(ROWCOL row, ROWCOL col) = 0;
    // The text of the control that just finished editing.
    CString ActiveText(ROWCOL row, ROWCOL col);
    // Whether the edit that ends was refused by its control's check (and is
    // dropped, not taken); the mark is cleared.
    bool TakeRefused();

    UINT m_controlId = 0;
    bool m_refused = false;
};

} // namespace orn::appframe
