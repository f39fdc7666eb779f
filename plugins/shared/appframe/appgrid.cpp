/*
 * Gives the forms' tables one behaviour on top of the base grid: attachment to a dialog control,
 * text colour by state, and the rule for which cells may be edited. A move onto a cell goes
 * through SetCurrentCell, which starts the edit, while OnStartEditing turns down the cells the
 * form does not allow. When an edit ends, OnValidateCell leaves a mark that a table collects with
 * TakeRefused.
 */
#include "appgrid.h"

namespace orn::appframe {

void CAppGrid::MoneyCell(CGXStyle& style) {
    style.SetControl(kGridMoneyControl)
        .SetUserAttribute(51023, "11 1")
        .SetUserAttribute(51045, ",.")
        .SetUserAttribute(51049, "12")
        .SetUserAttribute(51050, "2")
        .SetHorizontalAlignment(DT_RIGHT);
}

void CAppGrid::AttachTo(CWnd* dialog, UINT controlId, ROWCOL columns) {
    m_dialog = dialog;
    m_controlId = controlId;
    // A grid that already has its window is not subclassed again, so a repeated call only changes
    // the id and columns and runs the set-up anew.
    if (!GetSafeHwnd()) SubclassDlgItem(controlId, dialog);
    m_nColCount = columns;
    m_bCanEdit = 1;
    Initialize();
    OnInitialUpdate();
}

void CAppGrid::SetReadOnly(BOOL readOnly) {
    // The open edit is handed over while the grid still takes changes, before the base becomes
    // read-only.
    if (readOnly && IsActiveCurrentCell()) TransferCurrentCell();
    CBaseGridWnd::SetReadOnly(readOnly);
    Redraw();
}

BOOL CAppGrid::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL rc = CBaseGridWnd::GetStyleRowCol(row, col, style, mt, type);
    if (type == -1) return rc;
    const bool disabled = m_hWnd && !IsWindowEnabled();
    // Set after the base's style, so it replaces any text colour from there; disabled wins over
    // read-only.
    style.SetTextColor(disabled       ? ::GetSysColor(COLOR_GRAYTEXT)
                       : IsReadOnly() ? RGB(100, 100, 100)
                                      : RGB(0, 0, 0));
    if (!IsTitle(row, col) && !IsEditable(row, col)) style.SetReadOnly(TRUE);
    return TRUE;
}

BOOL CAppGrid::SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags) {
    // Only a move opens the cell: a cell made current again keeps its control as it is.
    const bool again = IsCurrentCell(row, col) != FALSE;
    const BOOL rc = CBaseGridWnd::SetCurrentCell(row, col, flags);
    if (rc && !again && row >= FirstDataRow() && !IsReadOnly() && IsEditable(row, col) &&
        !IsActiveCurrentCell())
        StartEditing();
    return rc;
}

BOOL CAppGrid::OnStartEditing(ROWCOL row, ROWCOL col) {
    // A title cell (a button there) takes its press at once.
    if (IsTitle(row, col)) return TRUE;
    if (IsReadOnly() || !IsEditable(row, col)) return FALSE;
    return CBaseGridWnd::OnStartEditing(row, col);
}

BOOL CAppGrid::OnValidateCell(ROWCOL row, ROWCOL col) {
    // The mark stays until TakeRefused clears it or the next validation overwrites it.
    m_refused = !CBaseGridWnd::OnValidateCell(row, col);
    return m_refused ? FALSE : TRUE;
}

void CAppGrid::DisplayWarningText() {
    if (!GetWarningText().IsEmpty()) CBaseGridWnd::DisplayWarningText();
}

bool CAppGrid::TakeRefused() {
    const bool refused = m_refused;
    m_refused = false;
    return refused;
}

CString CAppGrid::ActiveText(ROWCOL row, ROWCOL col) {
    CString text;
    if (CGXControl* control = m_pActiveControl ? m_pActiveControl : GetControl(row, col))
        control->GetCurrentText(text);
    return text;
}

void CAppGrid::LeaveToDialog(bool backwards) {
    // Posted, not sent, so the focus moves only after the grid has finished the current message;
    // the zero lParam makes wParam a direction, 1 being back.
    if (m_dialog && m_dialog->GetSafeHwnd()) m_dialog->PostMessage(WM_NEXTDLGCTL, backwards ? 1 : 0, 0);
}

} // namespace orn::appframe
