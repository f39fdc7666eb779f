// What the application forms' tables share on the grid base: a table is a
// virtual grid on a dialog's custom control whose rows start below the
// base's title rows; it shows grey text while read-only or disabled, edits
// only the cells its form allows (its buttons and titles stay its own), and
// opens the control of such a cell as soon as the cell is moved onto, so
// that typing goes straight into it. A table that keeps two layouts on one
// form names them by the control id.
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
    CWnd* Dialog() const { return m_dialog; }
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
    // The first row below the base's title rows.
    ROWCOL FirstDataRow() { return CBaseGridWnd::GetRowCount() + 1; }
    // Whether a data cell can be edited in place; the others are read-only.
    virtual bool IsEditable(ROWCOL row, ROWCOL col) { return false; }
    // The text of the control that just finished editing.
    CString ActiveText(ROWCOL row, ROWCOL col);
    // Whether the edit that ends was refused by its control's check (and is
    // dropped, not taken); the mark is cleared.
    bool TakeRefused();
    // Asks the dialog to move the focus on to its next control (or back).
    void LeaveToDialog(bool backwards = false);

    CWnd* m_dialog = nullptr;
    UINT m_controlId = 0;
    bool m_refused = false;
};

} // namespace orn::appframe
