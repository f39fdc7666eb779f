#include "periodwnd.h"

#include <cstdio>
#include <cstring>

#include "analyticchoice.h"
#include "controls/mirandel/gridbtn.h"
#include "controls/mirandel/gridcells.h"
#include "core/tevrand/moduleresource.h"
#include "platform/grid/gxdefs.h"
#include "platform/marvosql/marvosql.h"

namespace ranvold {

namespace {

constexpr WORD kYearCell = 5;
constexpr WORD kMonthCell = 6;
constexpr WORD kButtonCell = 7;
constexpr ROWCOL kMonthCol = 1, kYearCol = 2, kDeleteCol = 3;

} // namespace

BEGIN_MESSAGE_MAP(CPeriodWnd, orn::appframe::CAppGrid)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void CPeriodWnd::Init(CWnd* dialog, UINT id) {
    AttachTo(dialog, id, m_editable ? 3 : 2);
    SetIdMenu(kPeriodMenu);
    // The years around the UTC clock's: ten back, nine ahead.
    m_yearList.Empty();
    const int year = UtcYear();
    for (int y = year - 10; y <= year + 9; ++y) {
        char line[16];
        std::snprintf(line, sizeof line, "%d\n", y);
        m_yearList += line;
    }
    m_months.clear();
    m_monthList.Empty();
    LoadAnalyticNames(m_months, 920, MainConnection, 1);
    for (const sAnalytic& m : m_months)
        m_monthList += CString(m.Name) + "\n";
    if (!GetRegisteredControl(kYearCell))
        RegisterControl(kYearCell, new GXComboBoxWnd(this, kYearCell, CBS_DROPDOWNLIST | WS_VSCROLL));
    if (!GetRegisteredControl(kMonthCell))
        RegisterControl(kMonthCell, new GXComboBoxWnd(this, kMonthCell, CBS_DROPDOWNLIST | WS_VSCROLL));
    if (!GetRegisteredControl(kButtonCell))
        RegisterControl(kButtonCell, new CGXBitmapButtonT(this, m_resources));
    SetWidthColumn(kMonthCol, 15);
    SetWidthColumn(kYearCol, 13);
    if (m_editable) SetWidthColumn(kDeleteCol, 3);
    Redraw();
}

char* CPeriodWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Период");
    return buffer;
}

sPeriodRow* CPeriodWnd::RowAt(ROWCOL row) {
    const ROWCOL first = FirstRow();
    if (row < first || row - first >= m_rows.size()) return nullptr;
    return &m_rows[row - first];
}

ROWCOL CPeriodWnd::GetRowCount() {
    return FirstDataRow() - 1 + static_cast<ROWCOL>(m_rows.size()) + (m_editable ? 1 : 0);
}

char* CPeriodWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CAppGrid::GetTitle(row, col, buffer, style);
    if (row == 0 && col == kMonthCol) std::strcpy(buffer, "Месяц");
    if (row == 0 && col == kYearCol) std::strcpy(buffer, "Год");
    return buffer;
}

char* CPeriodWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle&) {
    buffer[0] = 0;
    if (const sPeriodRow* r = RowAt(row)) {
        if (col == kMonthCol) std::snprintf(buffer, 1024, "%s", r->Month.GetString());
        if (col == kYearCol) std::snprintf(buffer, 1024, "%s", r->Year.GetString());
    }
    return buffer;
}

BOOL CPeriodWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL rc = CAppGrid::GetStyleRowCol(row, col, style, mt, type);
    if (type == -1) return rc;
    if (row == 0 && col == kDeleteCol && m_editable) {
        style.SetControl(kButtonCell).SetValue("#BMP(136)");
    } else if (IsAddRow(row)) {
        if (col == 0)
            style.SetControl(kButtonCell).SetValue("#BMP(135)");
        else
            style.SetControl(GX_IDS_CTRL_STATIC).SetValue("").SetInterior(::GetSysColor(COLOR_BTNFACE));
    } else if (RowAt(row)) {
        if (col == kMonthCol) style.SetControl(kMonthCell).SetChoiceList(m_monthList);
        if (col == kYearCol) style.SetControl(kYearCell).SetChoiceList(m_yearList);
        if (col == kDeleteCol)
            style.SetControl(kButtonCell).SetInterior(RGB(255, 255, 255)).SetValue("#BMP(136)");
    }
    return TRUE;
}

CGXRange* CPeriodWnd::GetCoveredCellsRowCol(ROWCOL row, ROWCOL col, CGXRange& range) {
    // The add row's cells right of its button are one.
    if (IsAddRow(row) && col >= kMonthCol && col <= GetColCount()) {
        range = CGXRange(row, kMonthCol, row, GetColCount());
        return &range;
    }
    return CAppGrid::GetCoveredCellsRowCol(row, col, range);
}

bool CPeriodWnd::IsEditable(ROWCOL row, ROWCOL col) {
    return RowAt(row) && (col == kMonthCol || col == kYearCol);
}

BOOL CPeriodWnd::OnStartEditing(ROWCOL row, ROWCOL col) {
    // One list at a time: a cell's control is not prepared while another is active.
    if (!IsTitle(row, col) && m_pActiveControl) return FALSE;
    return CAppGrid::OnStartEditing(row, col);
}

BOOL CPeriodWnd::OnStartSelection(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    // No selection starts on the buttons outside the rows; the press stays the button's.
    if (IsOuterButton(row, col)) {
        ClearSelection();
        return TRUE;
    }
    return CAppGrid::OnStartSelection(row, col, flags, point);
}

void CPeriodWnd::OnMouseMove(UINT flags, CPoint point) {
    ROWCOL row = GX_INVALID, col = GX_INVALID;
    // Over the buttons outside the rows the default cursor shows.
    if (HitTest(point, &row, &col) != GX_NOHIT && IsOuterButton(row, col)) SetGridCursor(0);
    CAppGrid::OnMouseMove(flags, point);
}

BOOL CPeriodWnd::OnEndEditing(ROWCOL row, ROWCOL col) {
    sPeriodRow* r = RowAt(row);
    if (r && m_pActiveControl && (col == kMonthCol || col == kYearCol)) {
        CString text;
        m_pActiveControl->GetCurrentText(text);
        if (col == kMonthCol) {
            r->Month = text;
            for (const sAnalytic& m : m_months)
                if (text == m.Name) {
                    r->MonthN = static_cast<int>(m.AnalyticCode);
                    break;
                }
        } else {
            r->Year = text;
        }
        RedrawRowCol(CGXRange(row, col));
    }
    return CAppGrid::OnEndEditing(row, col);
}

BOOL CPeriodWnd::CanSelectCurrentCell(BOOL select, ROWCOL row, ROWCOL col, ROWCOL oldRow, ROWCOL oldCol) {
    if (select && IsAddRow(row) && col >= kMonthCol) return FALSE;
    return CAppGrid::CanSelectCurrentCell(select, row, col, oldRow, oldCol);
}

void CPeriodWnd::AddRow() {
    if (!m_editable) return;
    bool append = !m_added;
    // A second row waits until the one just added has a month or a year.
    if (m_added) append = !m_rows.empty() && !m_rows.back().IsBlank();
    if (append) {
        sPeriodRow row;
        row.nPP = m_rows.empty() ? 1 : m_rows.back().nPP + 1;
        m_rows.push_back(row);
        m_added = true;
        const ROWCOL at = FirstRow() + static_cast<ROWCOL>(m_rows.size()) - 1;
        SetCurrentCell(at, kMonthCol);
        ScrollCellInView(at + 1, 0);
    }
    Redraw();
}

void CPeriodWnd::DeleteRows() {
    ROWCOL row = 0, col = 0;
    if (m_rows.empty() || !GetCurrentCell(row, col)) return;
    DeleteChosen(row == 0);
}

void CPeriodWnd::DeleteChosen(bool all) {
    if (m_rows.empty()) return;
    std::vector<size_t> doomed;
    if (all) {
        for (size_t i = 0; i < m_rows.size(); ++i)
            doomed.push_back(i);
    } else {
        CRowColArray selected;
        GetSelectedRows(selected, FALSE, TRUE);
        for (INT_PTR i = 0; i < selected.GetSize(); ++i)
            if (RowAt(selected[i])) doomed.push_back(selected[i] - FirstRow());
        if (doomed.empty()) return;
    }
    const bool justAddedBlank =
        m_added && doomed.size() == 1 && doomed[0] + 1 == m_rows.size() && m_rows.back().IsBlank();
    if (justAddedBlank) {
        m_added = false;
    } else {
        CString question;
        ROWCOL current = 0, col = 0;
        GetCurrentCell(current, col);
        if (doomed.size() > 1)
            question.Format("Вы действительно хотите удалить %d записей из списка?",
                            static_cast<int>(doomed.size()));
        else if (doomed.size() == m_rows.size())
            question = "Вы действительно хотите удалить все записи?";
        else
            question.Format("Вы действительно хотите удалить запись %d?", static_cast<int>(current));
        if (::MessageBox(m_hWnd, question, "Подтверждение", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
            IDNO)
            return;
    }
    TransferCurrentCell(FALSE);
    if (doomed.size() == m_rows.size()) {
        m_rows.clear();
        m_added = false;
    } else {
        for (auto i = doomed.rbegin(); i != doomed.rend(); ++i)
            m_rows.erase(m_rows.begin() + static_cast<long>(*i));
    }
    long n = 0;
    for (sPeriodRow& r : m_rows)
        r.nPP = ++n;
    if (m_rows.empty()) m_added = false;
    ClearSelection();
    ROWCOL current = 0, col = 0;
    // A current cell left below the rows (on the add row) is no cell of the table.
    if (GetCurrentCell(current, col) && !RowAt(current)) ResetCurrentCell(FALSE);
    Redraw();
}

BOOL CPeriodWnd::OnClickedButtonRowCol(ROWCOL row, ROWCOL col) {
    if (IsAddRow(row) && col == 0)
        AddRow();
    else if (m_editable && col == kDeleteCol && row == 0)
        DeleteChosen(true);
    else if (m_editable && col == kDeleteCol && RowAt(row)) {
        if (!IsCurrentCell(row)) {
            ClearSelection();
            SetCurrentCell(row, kDeleteCol);
        }
        DeleteRows();
    }
    return CAppGrid::OnClickedButtonRowCol(row, col);
}

bool CPeriodWnd::NextCell() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || IsTitle(row, col)) {
        if (GetCurrentCell(row, col) && IsAddRow(row)) {
            AddRow();
            return true;
        }
        if (m_rows.empty()) return false;
        row = FirstRow(), col = kMonthCol;
        SetCurrentCell(row, col);
    }
    if (m_editable && col == kDeleteCol && RowAt(row)) {
        DeleteRows();
        return true;
    }
    if (!RowAt(row)) return false;
    const bool last = row - FirstRow() + 1 == m_rows.size();
    bool end = false;
    if (col == kYearCol) {
        if (last) {
            row = FirstRow();
            end = true;
        } else {
            ++row;
        }
        col = kMonthCol;
    } else {
        ++col;
    }
    SetCurrentCell(row, col);
    ScrollCellInView(row, col);
    return !end;
}

void CPeriodWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    ROWCOL row = 0, col = 0;
    const bool current = GetCurrentCell(row, col) != FALSE;
    switch (key) {
    case VK_RETURN:
    case VK_TAB:
        if (!NextCell()) {
            // The list of the cell left current is closed: the focus goes on.
            TransferCurrentCell();
            LeaveToDialog();
            Redraw();
        }
        return;
    case VK_DELETE:
        if (!current || col != kYearCol) {
            DeleteRows();
            return;
        }
        break;
    case VK_INSERT:
        AddRow();
        break;
    case VK_ESCAPE:
        if (m_dialog) m_dialog->PostMessage(WM_CLOSE, 0, 0);
        return;
    default:
        break;
    }
    CAppGrid::OnKeyDown(key, repeat, flags);
}

BOOL CPeriodWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == 0 && LOWORD(wParam) == kAddCommand) {
        AddRow();
        return TRUE;
    }
    if (HIWORD(wParam) == 0 && LOWORD(wParam) == kDeleteCommand) {
        DeleteRows();
        return TRUE;
    }
    return CAppGrid::OnCommand(wParam, lParam);
}

void CPeriodWnd::Notify(UINT code) {
    if (m_dialog && m_dialog->GetSafeHwnd())
        m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(0, code), reinterpret_cast<LPARAM>(m_hWnd));
}

void CPeriodWnd::OnSetFocus(CWnd* oldWnd) {
    CGXGridWnd::OnSetFocus(oldWnd);
    Notify(kGridFocused);
}

void CPeriodWnd::OnKillFocus(CWnd* newWnd) {
    CGXGridWnd::OnKillFocus(newWnd);
    Notify(kGridLeft);
}

} // namespace ranvold
