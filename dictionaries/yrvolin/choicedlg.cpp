/*
 * Lets the user pick one or several codes of an analytic type from a sortable grid. The two entry
 * methods run the modal dialog on a local list and copy it to the caller after OK. The dialog owns
 * the rows and columns; the grid reads and reorders both through m_owner, and each change of cell
 * or check mark leads back to UpdateControls, which enables OK. Columns must exist before the grid
 * is set up, and rows must be sorted before a start row is sought. Column order and dialog size
 * are kept in the profile.
 */
#include "choicedlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "analyticchoice.h"
#include "core/ostrevan/bankdict.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "dlgservices.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/profile.h"
#include "platform/win/resources/resources.h"
#include "yrvolinres.h"

namespace {

// Grid rows 0 and 1 are both titles, so row 2 shows item 0 of m_rows and row 5 item 3.
constexpr ROWCOL kFirstDataRow = 2;
const char kDialogSection[] = "DialogParameters\\CAnalyticSelectVal";
// Indexed by the m_nType of a column description: 0 is the string class and 6 the check class. The
// order must match the kinds passed to add in OnInitDialog.
const char* const kColumnClasses[] = {"CStdColStringType", "CStdColDateType",  "CStdColAnalyticType",
                                      "CStdColBitmapType", "CStdColMoneyType", "CStdColSpecType",
                                      "CStdColCheckType"};

void LogFailure(const char* place, const char* what) {
    CStdLog::WriteToLog(0, MarvoSql::GetMainUserName(), place, what);
}

CString LoadTitle(long type, MarvoSql* connection) {
    char name[kAnalyticTypeNameSize] = {};
    GetAnalyticTypeName(type, name, connection);
    const char* format = orn::res::FindStringIn(YrvolinInstance(), IDS_SELECT_TITLE);
    CString title;
    // The resource text is a printf format with the type name as its one argument, so it must not
    // ask for more than one string. Without the resource the title is the bare name.
    title.Format(format ? format : "%s", name);
    return title;
}

} // namespace

// ---------------------------------------------------------------- the class

IMPLEMENT_DYNCREATE(CAnalyticSelectVal, CIAnalyticSelectVal)

BOOL CAnalyticSelectVal::SelectValue(long type, sAnalytic* value, CWnd* parent, MarvoSql* connection, long) {
    try {
        // Declared before the dialog, so it outlives the dialog, which is destroyed first.
        CModuleResourceManage resources(YrvolinInstance());
        std::vector<sAnalytic> chosen;
        // The code in value, or 0 without a value, picks the start row.
        CAnalyticSelectDlg dlg(&chosen, type, LoadTitle(type, connection), connection,
                               value ? value->AnalyticCode : 0, false, parent);
        if (dlg.DoModal() != IDOK) return FALSE;
        // With OK but nothing chosen, value stays as it was and the result is still TRUE.
        if (value && !chosen.empty()) *value = chosen.front();
        return TRUE;
    } catch (const std::exception& e) {
        // Exceptions end here: the caller gets FALSE, the same as for a cancel, and the log holds
        // the reason.
        LogFailure("CAnalyticSelectVal::SelectValue", e.what());
        return FALSE;
    }
}

BOOL CAnalyticSelectVal::SelectValues(long type, std::vector<sAnalytic>* values, CWnd* parent,
                                      MarvoSql* connection, long) {
    try {
        CModuleResourceManage resources(YrvolinInstance());
        // The caller's list changes only when the user chooses.
        std::vector<sAnalytic> chosen;
        CAnalyticSelectDlg dlg(&chosen, type, LoadTitle(type, connection), connection, 0, true, parent);
        if (dlg.DoModal() != IDOK) return FALSE;
        if (values) *values = chosen;
        return TRUE;
    } catch (const std::exception& e) {
        LogFailure("CAnalyticSelectVal::SelectValues", e.what());
        return FALSE;
    }
}

// ---------------------------------------------------------------- the rows

CString sAnalyticGridRec::GetDataValue(CIStdGridCollumn* column) {
    try {
        // A null column gives an empty key, which matches no branch below and so yields an empty
        // text. The same goes for an unknown key.
        const CString key = column ? column->GetColDesc().m_strField : CString();
        CString text;
        if (key == "@@Code")
            text.Format(analyticType == 567 ? "%02ld" : "%ld", static_cast<long>(record.AnalyticCode));
        else if (key == "@@BIC") {
            // A code without a BIC gives a null pointer, shown as an empty cell.
            const char* bic = CBankDict::GetBICbyCode(record.AnalyticCode);
            text = bic ? bic : "";
        } else if (key == "@@Name")
            text = record.Name;
        else if (key == "@@CHECK")
            text.Format("%d", static_cast<int>(check));
        return text;
    } catch (const std::exception& e) {
        LogFailure("sAnalyticGridRec::GetDataValue", e.what());
        return "";
    }
}

// ---------------------------------------------------------------- the grid

BEGIN_MESSAGE_MAP(CClientsWnd, CBaseGridWnd)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CString CClientsWnd::GetClassNameA() {
    CString name = "CAnalyticSelectVal";
    // This name selects the profile section of the layout, so each type keeps its own column
    // order: type 3 uses "CAnalyticSelectVal_3".
    if (m_owner->m_type != 0) name.Format("%s_%d", "CAnalyticSelectVal", static_cast<int>(m_owner->m_type));
    return name;
}

char* CClientsWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Справочник ОРТ");
    return buffer;
}

// Needs the dialog's columns in place, because their number becomes the grid's column count.
void CClientsWnd::Setup() {
    SubclassDlgItem(IDC_CHOICE_GRID, m_owner);
    CBaseGridWnd::Initialize();
    m_bDoubleTitle = 1;
    m_nColCount = static_cast<ROWCOL>(m_owner->m_columns.size());
    CBaseGridWnd::OnInitialUpdate();
    for (ROWCOL c = 1; c <= m_nColCount; ++c)
        SetWidthColumn(c, 10);
    if (m_owner->m_type == 3 && m_nColCount >= 3) SetWidthColumn(3, 50);
    // The saved column order; a value that does not name every column once is ignored.
    CString order =
        orn::profile::GetString(quintarel::LayoutSection(GetClassNameA()), "Position Column", "NOVALUE");
    if (order != "NOVALUE") {
        // Each column found is taken out of rest, so a repeated number is not found again and a
        // missing one stays behind. With three columns "3, 1, 2" is accepted, "3, 3, 1" stops at
        // the second 3 and "3, 1" leaves one over.
        std::vector<sChoiceColumn> rest = m_owner->m_columns, ordered;
        std::string text = order.str();
        size_t pos = 0;
        bool sound = true;
        while (pos <= text.size() && sound) {
            // OnDestroy writes ", " between the numbers; atoi skips the blank after the comma.
            size_t comma = text.find(',', pos);
            const int number =
                std::atoi(text.substr(pos, comma == std::string::npos ? comma : comma - pos).c_str());
            // The number is the one given when the column was created, not its place on the
            // screen.
            auto it = std::find_if(rest.begin(), rest.end(),
                                   [&](const sChoiceColumn& c) { return c.desc.m_nCol == number; });
            if (it == rest.end())
                sound = false;
            else {
                ordered.push_back(*it);
                rest.erase(it);
            }
            if (comma == std::string::npos) break;
            pos = comma + 1;
        }
        // The new order is taken over as a whole or not at all, so no column can be lost or
        // doubled.
        if (sound && rest.empty()) m_owner->m_columns = ordered;
    }
}

// Writes the creation numbers of the columns in screen order, such as "2, 1, 3", which is the form
// Setup reads back.
void CClientsWnd::OnDestroy() {
    CString order;
    for (size_t i = 0; i < m_owner->m_columns.size(); ++i) {
        CString n;
        n.Format(i ? ", %d" : "%d", m_owner->m_columns[i].desc.m_nCol);
        order += n;
    }
    orn::profile::WriteString(quintarel::LayoutSection(GetClassNameA()), "Position Column", order);
    CBaseGridWnd::OnDestroy();
}

ROWCOL CClientsWnd::GetRowCount() {
    // The second title row counts as a row and row 0 does not: five items give 6, and row 6 shows
    // the last of them.
    return static_cast<ROWCOL>(m_owner->m_rows.size()) + 1;
}

BOOL CClientsWnd::IsTitle(ROWCOL row, ROWCOL col) {
    return row < kFirstDataRow || col == 0;
}

char* CClientsWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    try {
        CBaseGridWnd::GetTitle(row, col, buffer, style);
        if (col == 0 || col > m_owner->m_columns.size()) return buffer;
        CIStdGridCollumn* column = m_owner->m_columns[col - 1].Column();
        if (!column) return buffer;
        // Both title rows get the same caption.
        if (row <= 1)
            std::snprintf(buffer, 256, "%s", static_cast<const char*>(column->GetColDesc().m_strCaption));
    } catch (const std::exception& e) {
        LogFailure("CClientsWnd::GetTitle", e.what());
    }
    return buffer;
}

char* CClientsWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    try {
        if (col < 1 || col > m_owner->m_columns.size() || row < kFirstDataRow) return buffer;
        CIStdGridCollumn* column = m_owner->m_columns[col - 1].Column();
        const size_t index = row - kFirstDataRow;
        if (!column || index >= m_owner->m_rows.size()) return buffer;
        std::snprintf(buffer, 1024, "%s",
                      static_cast<const char*>(column->GetValue(m_owner->m_rows[index].get())));
        // The column's own style comes first, so that the marking of the current row below can
        // override its borders and fill.
        column->SetStyle(style);
        if (row == m_markedRow) {
            // The current row: a light blue frame round the whole row, filled
            // blue while the grid is active and grey when it is not.
            const CGXPen pen(PS_SOLID, 1, RGB(155, 188, 255));
            const ROWCOL last = static_cast<ROWCOL>(m_owner->m_columns.size());
            style.SetBorders(gxBorderTop, pen).SetBorders(gxBorderBottom, pen);
            if (col == 1) style.SetBorders(gxBorderLeft, pen);
            if (col == last) style.SetBorders(gxBorderRight, pen);
            style.SetInterior(m_active ? RGB(215, 230, 255) : RGB(235, 235, 235));
        }
    } catch (const std::exception& e) {
        LogFailure("CClientsWnd::GetString", e.what());
    }
    return buffer;
}

// The position counts from 0 and is meaningful only when the result is true; it is also written
// for a row past the last item.
bool CClientsWnd::GetCurrentPosition(int& position) {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < kFirstDataRow) return false;
    position = static_cast<int>(row - kFirstDataRow);
    return position < static_cast<int>(m_owner->m_rows.size());
}

// Title rows are dropped, so selected rows 1, 2 and 5 give 0 and 3. With no data row selected, the
// current row stands in for the selection.
bool CClientsWnd::GetSelectedPositions(std::vector<int>& positions) {
    CRowColArray rows;
    CGXGridWnd::GetSelectedRows(rows, FALSE, TRUE);
    positions.clear();
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (rows[i] >= kFirstDataRow && rows[i] - kFirstDataRow < m_owner->m_rows.size())
            positions.push_back(static_cast<int>(rows[i] - kFirstDataRow));
    int current = 0;
    if (positions.empty() && GetCurrentPosition(current)) positions.push_back(current);
    return !positions.empty();
}

// Compares by the clicked columns in the order of the clicks; without clicks the code decides.
// Keys are creation numbers, so they still find their columns after a drag.
void CClientsWnd::SortRows() {
    auto& rows = m_owner->m_rows;
    auto& columns = m_owner->m_columns;
    std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        if (m_sortOrder.empty()) return a->record.AnalyticCode < b->record.AnalyticCode;
        for (int key : m_sortOrder) {
            auto it = std::find_if(columns.begin(), columns.end(),
                                   [&](const sChoiceColumn& c) { return c.desc.m_nCol == key; });
            if (it == columns.end()) continue;
            // Codes are compared as numbers, because as text 10 would come before 9. This ends the
            // comparison, so columns clicked after the code have no effect.
            if (it->desc.m_strField == "@@Code") return a->record.AnalyticCode < b->record.AnalyticCode;
            CIStdGridCollumn* column = it->Column();
            if (!column) continue;
            if (int rc = column->Compare(a.get(), b.get()); rc != 0) return rc < 0;
        }
        // Equal rows must give false, as std::sort requires a strict order. It may leave them in
        // any sequence.
        return false;
    });
}

BOOL CClientsWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (row == 0 && col >= 1 && col <= m_owner->m_columns.size()) {
        // Title clicks in a row add up: name, then code sorts equal names by code. A click
        // elsewhere ends the run, and the next title click starts a new order.
        if (!m_titleClick) m_sortOrder.clear();
        m_titleClick = true;
        const int number = m_owner->m_columns[col - 1].desc.m_nCol;
        // A second click on the same title in one run changes nothing, not even the direction.
        if (std::find(m_sortOrder.begin(), m_sortOrder.end(), number) == m_sortOrder.end()) {
            m_sortOrder.push_back(number);
            SortRows();
            Redraw();
        }
    } else {
        m_titleClick = false;
    }
    m_owner->UpdateControls();
    return CBaseGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CClientsWnd::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    // Posted rather than called, so the dialog closes only after this mouse handler has returned.
    m_owner->PostMessage(WM_COMMAND, IDOK, 0);
    return TRUE;
}

BOOL CClientsWnd::OnClickedButtonRowCol(ROWCOL row, ROWCOL col) {
    // The check column is known by its empty caption. The caption moves with the column, so this
    // holds after a drag too; any other column without a caption would act as a check box.
    if (m_owner->m_multiple && row >= kFirstDataRow && col >= 1 && col <= m_owner->m_columns.size() &&
        m_owner->m_columns[col - 1].desc.m_strCaption.IsEmpty()) {
        const size_t index = row - kFirstDataRow;
        if (index < m_owner->m_rows.size()) {
            auto& check = m_owner->m_rows[index]->check;
            check = check ? 0 : 1;
            Redraw();
            m_owner->UpdateControls();
        }
    }
    return TRUE;
}

BOOL CClientsWnd::OnStartEditing(ROWCOL row, ROWCOL col) {
    // The choice stores no edits: only a check mark can be set.
    if (row < kFirstDataRow || col < 1 || col > m_owner->m_columns.size()) return row < kFirstDataRow;
    // Edits need a column whose class was loaded and whose caption is empty, the same mark as in
    // OnClickedButtonRowCol.
    return m_owner->m_columns[col - 1].Column() && m_owner->m_columns[col - 1].desc.m_strCaption.IsEmpty();
}

BOOL CClientsWnd::SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags) {
    const BOOL moved = CBaseGridWnd::SetCurrentCell(row, col, flags);
    const ROWCOL old = m_markedRow;
    m_markedRow = row;
    m_active = TRUE;
    if (GetSafeHwnd()) {
        // The row left behind is redrawn to remove its frame and fill, the new one to get them.
        // Zero means that no row was marked yet.
        if (old) RedrawRowCol(old, 0, old, m_nColCount);
        RedrawRowCol(row, 0, row, m_nColCount);
    }
    if (m_owner->GetSafeHwnd()) m_owner->UpdateControls();
    return moved;
}

BOOL CClientsWnd::OnSelDragColsDrop(ROWCOL first, ROWCOL last, ROWCOL dest) {
    // Several columns at once are the base grid's affair.
    if (first != last) return CBaseGridWnd::OnSelDragColsDrop(first, last, dest);
    auto& columns = m_owner->m_columns;
    // dest is the column to insert before, so one more than the column count means the end.
    if (first < 1 || first > columns.size() || dest < 1 || dest > columns.size() + 1) return FALSE;
    // Before itself or before its right neighbour is where the column already stands.
    if (dest == first || dest == first + 1) return FALSE;
    // The column type moves with its column, so its title and cells follow;
    // the width goes along.
    std::vector<int> widths;
    // Widths are read before the move, while they still match the old order.
    for (ROWCOL c = 1; c <= columns.size(); ++c)
        widths.push_back(GetColWidth(c));
    // Erasing shifts the columns to the right of the gap by one, hence dest - 2 when moving right.
    // With three columns, moving 1 to dest 4 gives from 0 and to 2; moving 3 to dest 1 gives from
    // 2 and to 0.
    const size_t from = first - 1, to = dest > first ? dest - 2 : dest - 1;
    auto moveOne = [&](auto& v) {
        auto item = std::move(v[from]);
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(from));
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(to), std::move(item));
    };
    moveOne(columns);
    moveOne(widths);
    for (ROWCOL c = 1; c <= columns.size(); ++c)
        SetColWidth(c, c, widths[c - 1]);
    Redraw();
    return TRUE;
}

void CClientsWnd::OnActivateGrid(BOOL active) {
    if (active != m_active && m_markedRow && GetSafeHwnd()) {
        // Set before the redraw, because GetString picks the blue or grey fill by m_active.
        m_active = active;
        RedrawRowCol(m_markedRow, 0, m_markedRow, m_nColCount);
    }
    m_active = active;
    CBaseGridWnd::OnActivateGrid(active);
}

void CClientsWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_TAB) {
        // Zero in both parameters means the next control, so Tab leaves the grid instead of moving
        // between cells.
        m_owner->PostMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    }
    // Insert, Delete and F4 add, delete and change nothing in the choice.
    if (key == VK_INSERT || key == VK_DELETE || key == VK_F4) return;
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
    // Comes after the base call, so that OK reflects the cell the key moved to.
    m_owner->UpdateControls();
}

// ---------------------------------------------------------------- the dialog

BEGIN_MESSAGE_MAP(CAnalyticSelectDlg, CDialog)
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_UPDATE_COMMAND_UI(IDOK, OnUpdateChoose)
ON_UPDATE_COMMAND_UI(1035, OnUpdateChoose)
ON_UPDATE_COMMAND_UI(1036, OnUpdateChoose)
ON_UPDATE_COMMAND_UI(12771, OnUpdateChoose)
ON_UPDATE_COMMAND_UI(12783, OnUpdateChoose)
END_MESSAGE_MAP()

CAnalyticSelectDlg::CAnalyticSelectDlg(std::vector<sAnalytic>* result, long type, const CString& title,
                                       MarvoSql* connection, long initialCode, bool multiple, CWnd* parent)
    : CDialog(IDD_ANALYTIC_SELECT, parent), m_type(type), m_multiple(multiple), m_result(result),
      m_title(title), m_connection(connection), m_initialCode(initialCode), m_grid(this) {}

BOOL CAnalyticSelectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    {
        CWaitCursor wait;
        std::vector<sAnalytic> codes;
        LoadAnalyticNames(codes, m_type, m_connection, 1);
        for (const auto& a : codes)
            m_rows.push_back(std::make_unique<sAnalyticGridRec>(a, m_type));
    }
    int number = 1;
    // Numbers columns from 1 in the order of the calls. The code column is 1 in a single choice
    // and 2 in a multiple one, where the check column comes first. Sorting and the saved order
    // depend on these numbers.
    auto add = [&](int kind, const char* key, const char* caption, int align) {
        m_columns.push_back({sGridColDesc(kind, number++, key, caption, align, 0, 0, nullptr, 0), nullptr});
    };
    if (m_multiple) add(6, "@@CHECK", "", 1);
    if (m_type == 3) {
        add(0, "@@Code", "УНУР", 1);
        add(0, "@@BIC", "БИК", 0);
        add(0, "@@Name", "Наименование банка", 0);
    } else {
        add(0, "@@Code", "Код", 1);
        add(0, "@@Name", "Наименование записи", 0);
    }
    for (auto& c : m_columns) {
        // The loader is shared, so the copies of a column that Setup makes while reordering refer
        // to the same column object.
        c.type = std::make_shared<CClassLoader>();
        // A kind outside 0 to 6 falls back to the string class, which keeps the index inside the
        // table.
        const int index = c.desc.m_nType >= 0 && c.desc.m_nType < 7 ? c.desc.m_nType : 0;
        // A column whose class does not load stays in the list without an object; the grid tests
        // Column() and leaves its cells empty.
        if (c.type->LoadClass(kColumnClasses[index], "Tevrand.dll") == 1 && c.Column())
            c.Column()->Init(c.desc, MainConnection);
    }
    m_grid.Setup();
    // Must precede the search below, since sorting changes the position of the code.
    m_grid.SortRows();
    if (!m_rows.empty()) {
        // A multiple choice starts on the first row; a single one on the caller's code.
        size_t at = 0;
        // A code that is not in the list leaves the start at the first row.
        if (!m_multiple && m_initialCode != 0)
            for (size_t i = 0; i < m_rows.size(); ++i)
                if (m_rows[i]->record.AnalyticCode == m_initialCode) {
                    at = i;
                    break;
                }
        // Skips the two title rows: item 0 is grid row 2.
        m_grid.SetCurrentCell(static_cast<ROWCOL>(at + 2), 1);
    }
    CRect rect;
    GetWindowRect(&rect);
    const int width = static_cast<int>(orn::profile::GetInt(kDialogSection, "XSize", rect.Width()));
    const int height = static_cast<int>(orn::profile::GetInt(kDialogSection, "YSize", rect.Height()));
    // A saved size below 400 by 300 is raised to that, the same minimum as in OnGetMinMaxInfo. The
    // zeros are ignored because of SWP_NOMOVE.
    SetWindowPos(nullptr, 0, 0, std::max(width, 400), std::max(height, 300), SWP_NOMOVE | SWP_NOZORDER);
    m_grid.SetFocus();
    UpdateControls();
    // FALSE keeps the focus on the grid; with TRUE the system would move it to the first control.
    return FALSE;
}

// A multiple choice needs at least one check mark and ignores the current cell. A single one needs
// the current cell on a data row.
bool CAnalyticSelectDlg::CanChoose() {
    if (m_multiple)
        return std::any_of(m_rows.begin(), m_rows.end(), [](const auto& r) { return r->check != 0; });
    ROWCOL row = 0, col = 0;
    return m_grid.GetSafeHwnd() && m_grid.GetCurrentCell(row, col) && row >= 2 && col >= 1 &&
           row - 2 < m_rows.size();
}

void CAnalyticSelectDlg::UpdateControls() {
    if (CWnd* choose = GetDlgItem(IDOK)) choose->EnableWindow(CanChoose());
}

void CAnalyticSelectDlg::OnUpdateChoose(CCmdUI* ui) {
    ui->Enable(CanChoose());
}

BOOL CAnalyticSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case 1034:
    case 1035:
    case 1036:
    case 12771:
    case 12773:
    case 12783:
        // TRUE marks these commands as handled, so they end here without effect.
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CAnalyticSelectDlg::OnOK() {
    if (m_multiple) {
        // Takes the checked rows in the order shown. The selection of rows plays no part here.
        m_result->clear();
        for (const auto& r : m_rows)
            if (r->check) m_result->push_back(r->record);
    } else {
        std::vector<int> positions;
        // Only the first selected row is taken, or the current one if none is selected. With
        // neither, m_result stays as it was.
        if (m_grid.GetSelectedPositions(positions)) {
            m_result->clear();
            m_result->push_back(m_rows[positions.front()]->record);
        }
    }
    EndDialog(IDOK);
}

void CAnalyticSelectDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // The first call has no earlier size to compare with and only records it. A size message may
    // also come before the grid has its window.
    if (m_lastWidth != 0 && m_grid.GetSafeHwnd()) {
        const int dx = cx - m_lastWidth, dy = cy - m_lastHeight;
        // The buttons shift sideways by the growth in width while the grid takes up both
        // differences: from 400 to 450 wide, the buttons move 50 right and the grid becomes 50
        // wider.
        for (UINT id : {UINT(IDOK), UINT(IDCANCEL), 1034u, 1035u, 1036u})
            if (CWnd* w = GetDlgItem(id)) {
                CRect r;
                w->GetWindowRect(&r);
                // SetWindowPos places a child in its parent's client coordinates, while
                // GetWindowRect gives screen ones.
                ScreenToClient(&r);
                w->SetWindowPos(nullptr, r.left + dx, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
        CRect g;
        m_grid.GetWindowRect(&g);
        m_grid.SetWindowPos(nullptr, 0, 0, g.Width() + dx, g.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
        m_grid.Redraw();
    }
    m_lastWidth = cx;
    m_lastHeight = cy;
    // The outer size is kept, not cx and cy, because OnInitDialog restores it with SetWindowPos,
    // which counts the frame too.
    CRect outer;
    GetWindowRect(&outer);
    m_width = outer.Width();
    m_height = outer.Height();
}

void CAnalyticSelectDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    SetMinTrackSize(reinterpret_cast<LPARAM>(info), 400, 300);
}

void CAnalyticSelectDlg::OnDestroy() {
    // Without a recorded size nothing is written, so the saved one survives.
    if (m_width > 0) {
        orn::profile::WriteInt(kDialogSection, "XSize", m_width);
        orn::profile::WriteInt(kDialogSection, "YSize", m_height);
    }
    CDialog::OnDestroy();
}
