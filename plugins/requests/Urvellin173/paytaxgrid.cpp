/*
 * Draws the form's payment order rows as grid lines and turns clicks, keys and the popup menu into
 * changes of those rows. The grid keeps no rows of its own: Lines derives the display from the
 * form's vector at each call, and LineOf maps a grid row back to a form row or to an add button.
 * Adding, removing and editing go through the form, which runs the order dialog, and the grid then
 * redraws. Attach must come first, since without a form there are no lines.
 */
#include "paytaxgrid.h"

#include <cstdio>
#include <cstring>

#include "checkmsg.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "platform/grid/gxdefs.h"
#include "reftaxdlg.h"
#include "resource.h"

using urvellin::kFurtherRow;
using urvellin::kKindRowOff;
using urvellin::kKindRowOn;

void CPayTaxesWnd::Attach(CRefPayTaxDlg* form) {
    m_form = form;
    // m_form is set before the control is subclassed, so a call that reaches the overrides during
    // the steps below already finds the form. The form loads its rows after this call and redraws
    // the grid then.
    SubclassDlgItem(IDC_GRID, form);
    SetIdMenu(IDR_PAYTAX_MENU);
    m_nColCount = 2;
    OnInitialUpdate();
    SetWidthColumn(1, 7);
    SetWidthColumn(2, 50);
    Redraw();
}

// Rows 0 on, 0 further, 1 off, 3 off give five lines: form rows 0 and 1, an add line of kind 0
// with index 2, then form rows 2 and 3. Grid rows and form indexes thus differ by more than the
// header once an add line stands above.
std::vector<CPayTaxesWnd::Line> CPayTaxesWnd::Lines() const {
    std::vector<Line> lines;
    if (!m_form) return lines;
    const urvellin::PayTaxRows& rows = m_form->Rows();
    // The kind row that the rows below belong to.
    const urvellin::sPayTaxRow* kindRow = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].State != kFurtherRow) kindRow = &rows[i];
        lines.push_back({false, rows[i].Kind, i});
        const bool lastOfKind = i + 1 == rows.size() || rows[i + 1].State != kFurtherRow;
        // A second order of a kind is added under its last one, while the kind is included.
        if (lastOfKind && kindRow && kindRow->State == kKindRowOn && m_form->OrdersGiven())
            lines.push_back({true, kindRow->Kind, i + 1});
    }
    return lines;
}

bool CPayTaxesWnd::LineOf(ROWCOL row, Line& line) const {
    const std::vector<Line> lines = Lines();
    // Grid rows count from 1 and row 0 is the header, so grid row 1 is lines[0].
    if (row < 1 || row > lines.size()) return false;
    line = lines[row - 1];
    return true;
}

ROWCOL CPayTaxesWnd::GetRowCount() {
    return CBaseGridWnd::GetRowCount() + static_cast<ROWCOL>(Lines().size());
}

char* CPayTaxesWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список платежных поручений");
    return buffer;
}

char* CPayTaxesWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    static const char* const titles[] = {"№", "Вкл.", "Наименование платежного поручения"};
    // The bound on col keeps the index inside the three titles.
    if (row == 0 && col <= 2) std::strcpy(buffer, titles[col]);
    return buffer;
}

char* CPayTaxesWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // Emptied first, so an early return, an exception or another column leaves a valid empty text.
    buffer[0] = 0;
    try {
        Line line;
        if (!m_form || !LineOf(row, line)) return buffer;
        if (line.add) {
            if (col == 1) {
                style.SetControl(GX_IDS_CTRL_PUSHBTN).SetChoiceList("+");
            } else if (col == 2) {
                std::strcpy(buffer, "- добавить");
            }
        } else {
            const urvellin::sPayTaxRow& r = m_form->Rows()[line.index];
            if (col == 1) {
                if (r.State == kFurtherRow) {
                    style.SetControl(GX_IDS_CTRL_PUSHBTN).SetChoiceList("-");
                } else {
                    std::strcpy(buffer, r.State == kKindRowOn ? "1" : "0");
                    style.SetControl(GX_IDS_CTRL_CHECKBOX);
                }
            } else if (col == 2) {
                // The limit of 1024 fits a name of kNameLength, 1023 characters, and its closing
                // zero.
                std::snprintf(buffer, 1024, "%s",
                              r.State == kFurtherRow ? "- удалить" : m_form->KindName(r.Kind).GetString());
            }
        }
        if (!IsWindowEnabled()) style.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CPayTaxesWnd::GetString");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CPayTaxesWnd::GetString");
    }
    return buffer;
}

BOOL CPayTaxesWnd::CanSelectCurrentCell(BOOL select, ROWCOL row, ROWCOL col, ROWCOL oldRow, ROWCOL oldCol) {
    // Only the check boxes and buttons take the current cell; the names are read-only.
    if (col > 1) return FALSE;
    return CBaseGridWnd::CanSelectCurrentCell(select, row, col, oldRow, oldCol);
}

// The line is a copy taken before the change, as its index is only right for the rows as they
// were. Switching a kind off keeps its further orders in the vector; they reappear under "+" when
// it is included again.
BOOL CPayTaxesWnd::OnClickedButtonRowCol(ROWCOL row, ROWCOL col) {
    Line line;
    if (!m_form || col != 1 || !LineOf(row, line)) return CBaseGridWnd::OnClickedButtonRowCol(row, col);
    urvellin::PayTaxRows& rows = m_form->Rows();
    if (line.add) {
        m_form->AddRemoveRow(urvellin::kAddRow, line.kind, line.index);
    } else if (rows[line.index].State == kFurtherRow) {
        // Only an included kind's further order is removed.
        for (size_t i = line.index; i-- > 0;) {
            if (rows[i].State == kFurtherRow) continue;
            if (rows[i].State == kKindRowOn)
                m_form->AddRemoveRow(kFurtherRow, rows[line.index].Kind, line.index);
            break;
        }
    } else {
        rows[line.index].State = rows[line.index].State == kKindRowOn ? kKindRowOff : kKindRowOn;
    }
    Redraw();
    return CBaseGridWnd::OnClickedButtonRowCol(row, col);
}

// Add lines and kind rows that are not included cannot be edited.
bool CPayTaxesWnd::CanEditCurrent() {
    ROWCOL row = 0, col = 0;
    Line line;
    if (!m_form || !GetCurrentCell(row, col) || !LineOf(row, line) || line.add) return false;
    const long state = m_form->Rows()[line.index].State;
    return state == kKindRowOn || state == kFurtherRow;
}

void CPayTaxesWnd::OnEdit() {
    // Checked again because the command can arrive through OnCommand without the menu's grayed
    // state. Success here also means that LineOf below finds the line.
    if (!CanEditCurrent()) return;
    ROWCOL row = 0, col = 0;
    GetCurrentCell(row, col);
    Line line;
    LineOf(row, line);
    m_form->EditRow(line.index);
    Redraw();
}

BOOL CPayTaxesWnd::OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint point) {
    // The clicked row becomes current first, since CanEditCurrent judges the current row. Column 1
    // is used because CanSelectCurrentCell refuses those after it.
    if (row >= 1 && row <= Lines().size()) SetCurrentCell(row, 1);
    CModuleResourceManage resources(urvellin::ResourceModule());
    CMenu menu;
    if (!menu.LoadMenu(IDR_PAYTAX_MENU)) return TRUE;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return TRUE;
    popup->EnableMenuItem(ID_PAYTAX_EDIT, MF_BYCOMMAND | (CanEditCurrent() ? MF_ENABLED : MF_GRAYED));
    CPoint screen = point;
    ClientToScreen(&screen);
    const UINT command = popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                               screen.x, screen.y, this);
    // TPM_RETURNCMD makes the menu return the choice instead of posting it, so it is sent on to
    // OnCommand here; 0 means the menu was dismissed.
    if (command) SendMessage(WM_COMMAND, command, 0);
    return TRUE;
}

BOOL CPayTaxesWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == ID_PAYTAX_EDIT) {
        OnEdit();
        return TRUE;
    }
    return CBaseGridWnd::OnCommand(wParam, lParam);
}

void CPayTaxesWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_TAB:
        // Tab would otherwise stay within the grid's own key handling; the form moves the focus to
        // its next control.
        if (m_form) m_form->SendMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    case VK_RETURN:
        Redraw();
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}
