/*
 * Shows and edits the tables of an ActivityTables object in grid windows, each of the same grid
 * class. That class knows no table: the Make functions fill its callbacks (count, cell, add, edit,
 * remove and so on) with lambdas that read and change the tables directly, so the grid holds no
 * copy of the data and a redraw is enough to show a change. The lambdas keep references into the
 * tables, so these must outlive the windows. Adding and editing go through the Edit functions,
 * which run a modal dialog and write the row back only on OK. The dialog and menu templates are
 * built at the end, and their control ids must agree with those used by the Edit functions.
 */
#include "activitygrids.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/plovent/numedit.h"
#include "controls/plovent/xcontrols.h"
#include "pluginlib/checkmsg.h"
#include "plugins/questionnaires/common/pagelayout.h"
#include "plugins/questionnaires/common/rowdlg.h"

namespace tressal {

namespace {

using quest::CRowDlg;
using quest::FieldKind;

// Copies at most size - 1 bytes and then ends the text, so a longer text is cut to fit. For a
// field of 71 bytes and a text of 80, bytes 0 to 69 are copied and target[70] becomes 0. The size
// must be at least 1, or size - 1 wraps round.
void Put(char* target, size_t size, const CString& text) {
    const size_t n = std::min(size - 1, static_cast<size_t>(text.GetLength()));
    std::memcpy(target, text.GetString(), n);
    target[n] = 0;
}

CString Number(long n) {
    CString t;
    t.Format("%ld", n);
    return t;
}

// The format must hold exactly one %d, which takes the year named by label i. With fewer labels
// than i + 1 the year is 0 instead of a read past the end.
CString YearLabel(const char* format, const std::vector<CString>& labels, size_t i) {
    CString text;
    text.Format(format, i < labels.size() ? LabelYear(labels[i]) : 0);
    return text;
}

// Removes the rows of the indexes from a list (ascending indexes).
template <class Row> void RemoveAt(quest::Rows<Row>& rows, const std::vector<size_t>& indexes) {
    // Goes from the highest index down, because an erase moves the rows behind it. For indexes 1
    // and 3, row 3 goes first and row 1 is still in its place; the other way round the old row 4
    // would be erased.
    for (auto i = indexes.rbegin(); i != indexes.rend(); ++i)
        if (*i < rows.size()) rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(*i));
}

// Removes the rows a view shows at the indexes from the lists that own them.
void RemoveShown(const std::vector<sActivityRow*>& view,
                 std::initializer_list<quest::Rows<sActivityRow>*> lists,
                 const std::vector<size_t>& indexes) {
    // Rows are matched by address, not by position, because a view mixes rows of several lists
    // with fixed rows. A fixed row is in none of the lists, so nothing happens for it. The view
    // itself is left alone, which keeps the indexes valid during the loop, but it then holds
    // pointers to destroyed rows: the caller must rebuild it before anything reads a row through
    // it.
    for (size_t i : indexes) {
        if (i >= view.size()) continue;
        for (quest::Rows<sActivityRow>* list : lists)
            list->erase(
                std::remove_if(list->begin(), list->end(), [&](const auto& r) { return r.get() == view[i]; }),
                list->end());
    }
}

} // namespace

// The popup menu is opened with this window as its owner, so its three commands arrive here and
// not at the page.
BEGIN_MESSAGE_MAP(CActivityGridWnd, CBaseGridWnd)
ON_COMMAND(kGridAdd, OnAddCommand)
ON_COMMAND(kGridEdit, OnEditCommand)
ON_COMMAND(kGridDelete, OnDelCommand)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CActivityGridWnd::CActivityGridWnd(const char* className, const char* title, std::vector<Column> columns)
    : m_className(className), m_title(title), m_columns(std::move(columns)) {
    SetIdMenu(kGridMenu);
    // Column 0 is the row number, so the table's columns run from 1 to the size of m_columns. This
    // is why column col is looked up as m_columns[col - 1].
    m_nColCount = static_cast<ROWCOL>(m_columns.size());
}

// Joins, own titles and the number width are applied here once, so a Make function has to set them
// before the page calls this. A later change of these fields has no effect on the window by
// itself.
BOOL CActivityGridWnd::Create(CWnd* page, UINT id) {
    // A window that is already attached is not subclassed a second time, but its layout is set
    // again. The call fails only when the control cannot be subclassed.
    if (!m_hWnd && !SubclassDlgItem(id, page)) return FALSE;
    Initialize();
    OnInitialUpdate();
    // A numberWidth of 0 or less leaves the base class's width for the row number column.
    if (numberWidth > 0) SetWidthColumn(0, numberWidth);
    for (size_t c = 0; c < m_columns.size(); ++c)
        SetWidthColumn(static_cast<ROWCOL>(c + 1), m_columns[c].width);
    for (const Join& j : joins)
        SetDoubleTitleCol(j.first, j.last, j.coverAll);
    // The covered range is a single cell of row 0, so the column's heading stays apart from the
    // label or title that row 1 shows beneath it.
    for (ROWCOL c : ownTitles)
        SetCoveredCellsRowCol(0, c, 0, c);
    SetRowHeight(0, 0, 30);
    return TRUE;
}

char* CActivityGridWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, m_title.GetString());
    return buffer;
}

// Label cells lie in the second title row, one for each entry of labels, starting at labelCol.
// With labelCol 3 and three labels they are columns 3, 4 and 5. A grid without labels leaves the
// pointer null and has no such cells.
bool CActivityGridWnd::IsLabelCell(ROWCOL row, ROWCOL col) const {
    return row == 1 && labels && col >= labelCol && col < labelCol + labels->size();
}

// The base class writes its text first and the cases below replace it, so a cell that none of them
// covers keeps the base text.
char* CActivityGridWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row == 0 && col == 0) std::strcpy(buffer, "№");
    if (row == 0 && col >= 1 && col <= m_columns.size())
        std::snprintf(buffer, 1024, "%s", m_columns[col - 1].title);
    // In the second title row a period label wins over a fixed second title. secondTitles is
    // indexed by the grid column itself, so its entry 0 stands for the number column, and a null
    // entry leaves the base text in place.
    if (row == 1 && col >= 1) {
        if (IsLabelCell(row, col))
            std::snprintf(buffer, 1024, "%s", (*labels)[col - labelCol].GetString());
        else if (col < secondTitles.size() && secondTitles[col])
            std::snprintf(buffer, 1024, "%s", secondTitles[col]);
    }
    return buffer;
}

// Turns a grid row into an index of the table, or -1 for a title row, a row past the end or a grid
// without a count callback. With a double title the data starts at row 2, so row 5 is index 3;
// with a single title it is index 4. The test against first must come before the subtraction, as
// ROWCOL is unsigned and would wrap.
int CActivityGridWnd::RowIndex(ROWCOL row) {
    const ROWCOL first = m_bDoubleTitle ? 2 : 1;
    if (row < first || !count) return -1;
    const size_t i = row - first;
    return i < count() ? static_cast<int>(i) : -1;
}

// Fetches the text from the table each time a cell is asked for, so the grid never has to be told
// which cells changed.
char* CActivityGridWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetString(row, col, buffer, style);
    if (IsTitle(row, col) || col < 1 || col > m_columns.size()) return buffer;
    orn::checkmsg::Guard(m_className + "::GetString", 0, [&] {
        const int i = RowIndex(row);
        if (i >= 0 && cell) {
            std::snprintf(buffer, 1024, "%s", cell(static_cast<size_t>(i), col).GetString());
            // Sets the alignment along with the text: columns marked left are for names and long
            // texts, the others are centred.
            style.SetHorizontalAlignment(m_columns[col - 1].left ? DT_LEFT : DT_CENTER);
        }
        return 0;
    });
    return buffer;
}

// The table's current size is added at each call, so rows added to or removed from the lists need
// no separate notice to the grid.
ROWCOL CActivityGridWnd::GetRowCount() {
    return CBaseGridWnd::GetRowCount() + static_cast<ROWCOL>(count ? count() : 0);
}

BOOL CActivityGridWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL result = CBaseGridWnd::GetStyleRowCol(row, col, style, mt, type);
    // For type -1 the base result goes back unchanged, without the fonts and controls set below.
    if (type == -1) return result;
    if (IsTitle(row, col)) {
        style.SetFont(CGXFont().SetWeight(FW_NORMAL), gxOverride);
        // Labels are the only title cells that can be typed into, so they get an edit control and
        // a white background to set them apart.
        if (IsLabelCell(row, col)) style.SetControl(GX_IDS_CTRL_EDIT).SetInterior(RGB(255, 255, 255));
    } else if (const int i = RowIndex(row); i >= 0) {
        // The weight callback has a second meaning for negative numbers: they ask for italics at
        // the usual weight. The trade headings return -1 for this. Without the callback the rows
        // are drawn in normal weight.
        const int w = weight ? weight(static_cast<size_t>(i)) : FW_NORMAL;
        if (w < 0)
            style.SetFont(CGXFont().SetItalic(TRUE), gxOverride);
        else
            style.SetFont(CGXFont().SetWeight(w), gxOverride);
        // A positive limit both makes the cell editable and caps the length of what is typed. The
        // same callback is asked in OnStartEditing and StoreStyleRowCol, so the three agree on
        // which cells are open.
        if (cellLimit && cellLimit(static_cast<size_t>(i), col) > 0)
            style.SetControl(GX_IDS_CTRL_EDIT).SetMaxLength(cellLimit(static_cast<size_t>(i), col));
    }
    // A disabled grid keeps its usual look unless this flag is set. The test for m_hWnd is needed
    // because styles may be asked for while no window is attached.
    if (greyWhenDisabled && m_hWnd && !IsWindowEnabled()) style.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    // TRUE is returned even where the base class had no style of its own, as this method has
    // filled one in.
    return TRUE;
}

// The base class is called, but its answer is not used: only labels and cells with a positive
// limit may be edited. The other cells are changed through the row dialog, if at all.
BOOL CActivityGridWnd::OnStartEditing(ROWCOL row, ROWCOL col) {
    CBaseGridWnd::OnStartEditing(row, col);
    if (IsLabelCell(row, col)) return TRUE;
    const int i = RowIndex(row);
    return i >= 0 && cellLimit && cellLimit(static_cast<size_t>(i), col) > 0;
}

BOOL CActivityGridWnd::StoreStyleRowCol(ROWCOL row, ROWCOL col, const CGXStyle* style, GXModifyType mt,
                                        int type) {
    // A typed label or value goes to the table, never into the kit's own store.
    if (type == 0 && style && style->GetIncludeValue()) {
        // The label is written straight into the vector of the tables through the pointer, so
        // saving the labels later finds the typed text without any further transfer.
        if (IsLabelCell(row, col)) {
            (*labels)[col - labelCol] = style->GetValue();
            Redraw();
            return TRUE;
        }
        // storeCell runs only where cellLimit is positive, so it may rely on a valid row and on a
        // column that takes a value. The whole grid is redrawn afterwards because one value can
        // change others, such as totals and shares.
        const int i = RowIndex(row);
        if (i >= 0 && cellLimit && cellLimit(static_cast<size_t>(i), col) > 0 && storeCell) {
            storeCell(static_cast<size_t>(i), col, style->GetValue());
            Redraw();
            return TRUE;
        }
    }
    return CBaseGridWnd::StoreStyleRowCol(row, col, style, mt, type);
}

// Insert and Delete are taken over only if the grid has the matching callback; otherwise they go
// on to the base class. Enter always means edit here, whatever the base class would do with it.
void CActivityGridWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_RETURN) return OnEdit();
    if (key == VK_INSERT && add) return OnAdd();
    if (key == VK_DELETE && remove) return OnDel();
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CActivityGridWnd::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    CPoint screen = point;
    // The click arrives in client coordinates, while ShowMenu expects screen coordinates as
    // TrackPopupMenu does.
    ClientToScreen(&screen);
    ShowMenu(screen);
    return TRUE;
}

BOOL CActivityGridWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    // A double click on a title opens no dialog, but still counts as handled.
    if (!IsTitle(row, col)) OnEdit();
    return TRUE;
}

void CActivityGridWnd::OnContextMenu(CWnd*, CPoint point) {
    // A menu opened from the keyboard comes with the point (-1, -1), so the window's upper left
    // corner is used in its place.
    if (point.x == -1 && point.y == -1) {
        CRect r;
        GetWindowRect(&r);
        point = r.TopLeft();
    }
    ShowMenu(point);
}

void CActivityGridWnd::ShowMenu(CPoint screen) {
    // The menu may live in another module than the running program, so the module that holds the
    // resource is looked up first.
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(kGridMenu), RT_MENU);
    HMENU menu = ::LoadMenu(module, MAKEINTRESOURCE(kGridMenu));
    if (!menu) return;
    // Both start at 0, so without a current cell RowIndex gives -1 and the edit and delete items
    // are greyed.
    ROWCOL row = 0, col = 0;
    GetCurrentCell(row, col);
    const int i = RowIndex(row);
    // The order of the three flags must match that of ids below. Edit and delete need both a
    // current table row and its permission; adding needs only the callback.
    const bool items[3] = {static_cast<bool>(add), i >= 0 && canEdit && canEdit(static_cast<size_t>(i)),
                           i >= 0 && remove && canDelete && canDelete(static_cast<size_t>(i))};
    // The popup belongs to the loaded menu and is destroyed together with it, so only the outer
    // handle is released at the end.
    if (HMENU popup = ::GetSubMenu(menu, 0)) {
        const UINT ids[3] = {kGridAdd, kGridEdit, kGridDelete};
        for (int k = 0; k < 3; ++k)
            if (!items[k]) ::EnableMenuItem(popup, ids[k], MF_BYCOMMAND | MF_GRAYED | MF_DISABLED);
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
    }
    ::DestroyMenu(menu);
}

// Moves on to the next input cell when Enter is pressed while typing. False means that no cell was
// active, so the caller can treat the key in its own way.
bool CActivityGridWnd::EnterInCell() {
    ROWCOL row = 0, col = 0;
    if (!IsActiveCurrentCell() || !GetCurrentCell(row, col)) return false;
    // The typed text has to be stored before the current cell moves, because the storing uses the
    // cell's row and column.
    TransferCurrentCell();
    if (IsLabelCell(row, col)) {
        // Enter walks through the labels one by one. After the last it goes to the first table
        // row, which is row 2 under the double title, or to the title row if the table is empty.
        if (IsLabelCell(row, col + 1))
            SetCurrentCell(row, col + 1);
        else
            SetCurrentCell(count && count() > 0 ? 2 : 0, 1);
    } else if (cellLimit) {
        // The values typed in place: along the row, then the next row's first value.
        if (col < m_columns.size())
            SetCurrentCell(row, col + 1);
        else if (row < GetRowCount())
            SetCurrentCell(row + 1, 2);
    }
    return true;
}

void CActivityGridWnd::OnAdd() {
    if (add) add();
    Redraw();
}

void CActivityGridWnd::OnEdit() {
    ROWCOL row = 0, col = 0;
    if (GetCurrentCell(row, col) && edit) {
        const int i = RowIndex(row);
        // A missing canEdit means that any row may be edited here, unlike in the menu, where the
        // item is then greyed.
        if (i >= 0 && (!canEdit || canEdit(static_cast<size_t>(i)))) edit(static_cast<size_t>(i));
    }
    Redraw();
}

void CActivityGridWnd::OnDel() {
    if (!remove) return;
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, FALSE);
    std::vector<size_t> indexes;
    for (INT_PTR k = 0; k < selected.GetSize(); ++k) {
        const int i = RowIndex(static_cast<ROWCOL>(selected[k]));
        // Fixed rows within a selection are passed over quietly, so selecting a whole table
        // deletes only what canDelete allows.
        if (i >= 0 && canDelete && canDelete(static_cast<size_t>(i)))
            indexes.push_back(static_cast<size_t>(i));
    }
    // RemoveAt counts on ascending indexes without repeats. A repeated index would erase the row
    // that has moved into the gap.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    CString question;
    // Only a selection of two or more deletable rows is deleted as a group, with their number in
    // the question. Otherwise the row of the current cell is taken and named in the question, so
    // that the user sees which one is meant.
    if (indexes.size() > 1) {
        question.Format("Вы действительно хотите удалить %d записи(ей)?", static_cast<int>(indexes.size()));
    } else {
        indexes.clear();
        ROWCOL row = 0, col = 0;
        const int i = GetCurrentCell(row, col) ? RowIndex(row) : -1;
        // With no current table row, or one that must stay, the method ends without a question.
        if (i < 0 || !canDelete || !canDelete(static_cast<size_t>(i))) return;
        indexes.push_back(static_cast<size_t>(i));
        question.Format("Вы действительно хотите удалить запись \"%s\"?",
                        name ? name(static_cast<size_t>(i)).GetString() : "");
    }
    // Nothing has been changed up to this point, so any answer but Yes leaves the table as it was.
    if (MessageBox(question, "Подтверждение", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    remove(indexes);
    // The selection goes by row numbers, which now belong to other rows, so it is dropped before
    // the redraw.
    ClearSelection();
    Redraw();
}

// ------------------------------------------------------------------ grids

namespace {

// A grid with period labels in its second title row over the columns from
// labelCol: the joined heading over join.first..join.last, the column own
// titled above its label.
void Dated(CActivityGridWnd& g, std::vector<CString>& labels, ROWCOL labelCol, CActivityGridWnd::Join join,
           ROWCOL own, bool grey) {
    g.joins = {join};
    g.ownTitles = {own};
    // The grid keeps a pointer to the vector, not a copy. Typed labels therefore reach the tables
    // at once, and labels loaded later show at the next redraw.
    g.labels = &labels;
    g.labelCol = labelCol;
    g.greyWhenDisabled = grey;
}

// Serves tables with and without a unit column, told apart by firstValue. With firstValue 3,
// column 2 is the unit and columns 3 to 5 are the volumes; with firstValue 2 there is no unit and
// columns 2 to 4 are the volumes. Column 4 is thus Volume2 in the first case and Volume3 in the
// second.
CString VolumeCell(const sActivityRow& r, ROWCOL col, ROWCOL firstValue) {
    if (col == 1) return r.Name;
    if (col == firstValue - 1 && firstValue == 3) return r.Unit;
    if (col >= firstValue && col < firstValue + 3) {
        const int v[3] = {r.Volume1, r.Volume2, r.Volume3};
        return Number(v[col - firstValue]);
    }
    return CString();
}

} // namespace

std::unique_ptr<CActivityGridWnd> MakeProductionWnd(ActivityTables& t) {
    auto g = std::make_unique<CActivityGridWnd>(
        "CProductionWnd", "Производство продукции",
        std::vector<CActivityGridWnd::Column>{
            {"Объем производства (работ, услуг) в отпускных ценах без налогов и в натуральном выражении", 38,
             true},
            {"Ед. изм.", 8},
            {"За 2 последних года", 15},
            {"", 15},
            {"На отчетную дату", 15}});
    // The lambdas need the window as parent of their dialogs. A plain pointer is enough, because
    // they are stored in that window, and moving the unique_ptr to the caller does not move the
    // window.
    CActivityGridWnd* w = g.get();
    // The labels stand over columns 3 and following. Columns 3 and 4 share one joined heading, so
    // the title of column 4 is empty in the list above.
    Dated(*g, t.Labels(kProductionGrid), 3, {3, 4, TRUE}, 5, false);
    g->count = [&t] { return t.productionView.size(); };
    g->cell = [&t](size_t i, ROWCOL col) -> CString {
        const sActivityRow& r = *t.productionView[i];
        if (col == 1) return r.Name;
        if (col == 2) return r.Unit;
        const Money* sums[3] = {&r.Sum1, &r.Sum2, &r.Sum3};
        // For a column outside 3 to 5 the text stays empty; the test also guards the index into
        // sums.
        CString s;
        if (col >= 3 && col <= 5) s.Format("%.2f", sums[col - 3]->ToDouble());
        return s;
    };
    // Row 0 is the total, drawn bold and closed to editing and deletion below. This relies on
    // RebuildProductionList putting it first in the view.
    g->weight = [](size_t i) { return i == 0 ? FW_BOLD : FW_NORMAL; };
    g->name = [&t](size_t i) { return CString(t.productionView[i]->Name); };
    // The new row belongs to the lambda until OK, so a cancelled dialog simply drops it. The unit
    // is not asked for in this dialog and is therefore set here.
    g->add = [&t, w] {
        auto row = std::make_unique<sActivityRow>();
        row->Kind = kProductionRow;
        if (!EditProduction(*row, 0, w, t.Labels(kProductionGrid))) return;
        std::strcpy(row->Unit, "Руб.");
        t.production.push_back(std::move(row));
        // The grid shows the view, not the list, so a row added to the list alone would stay
        // invisible.
        t.RebuildProductionList();
    };
    g->canEdit = g->canDelete = [](size_t i) { return i >= 1; };
    g->edit = [&t, w](size_t i) {
        // The result of the dialog is not needed: after a cancel the amounts are unchanged and the
        // total is worked out from the same values.
        EditProduction(*t.productionView[i], 1, w, t.Labels(kProductionGrid));
        t.RecalcProductionTotal();
    };
    g->remove = [&t](const std::vector<size_t>& indexes) {
        RemoveShown(t.productionView, {&t.production}, indexes);
        t.RebuildProductionList();
    };
    return g;
}

std::unique_ptr<CActivityGridWnd> MakeCapacityWnd(ActivityTables& t) {
    auto g = std::make_unique<CActivityGridWnd>(
        "CCapacityWnd", "Производственные мощности",
        std::vector<CActivityGridWnd::Column>{{"Проектная мощность по основным видам продукции", 30, true},
                                              {"За предыдущий год", 20},
                                              {"На отчетную дату текущего года", 25}});
    CActivityGridWnd* w = g.get();
    // Only column 3 carries a label. The join from 1 to 1 spans a single column, so no headings
    // are merged here.
    Dated(*g, t.Labels(kCapacityGrid), 3, {1, 1, TRUE}, 3, true);
    // This table has no fixed rows and so no view: a grid index is directly an index into the
    // list, and nothing needs rebuilding after a change.
    g->count = [&t] { return t.capacity.size(); };
    g->cell = [&t](size_t i, ROWCOL col) -> CString {
        const sCapacityRow& r = *t.capacity[i];
        return col == 1 ? r.Capacity : col == 2 ? r.CapaYear1 : col == 3 ? r.CapaYear2 : "";
    };
    g->name = [&t](size_t i) { return CString(t.capacity[i]->Capacity); };
    g->add = [&t, w] {
        auto row = std::make_unique<sCapacityRow>();
        if (EditCapacity(*row, 0, w)) t.capacity.push_back(std::move(row));
    };
    g->canEdit = g->canDelete = [](size_t) { return true; };
    g->edit = [&t, w](size_t i) { EditCapacity(*t.capacity[i], 1, w); };
    g->remove = [&t](const std::vector<size_t>& indexes) { RemoveAt(t.capacity, indexes); };
    return g;
}

std::unique_ptr<CActivityGridWnd> MakeTradeWnd(ActivityTables& t) {
    auto g = std::make_unique<CActivityGridWnd>(
        "CTradeWnd", "Торговая деятельность",
        std::vector<CActivityGridWnd::Column>{{"Объем товарооборота", 35, true},
                                              {"Ед. изм.", 8},
                                              {"За 2 последних года", 15},
                                              {"", 15},
                                              {"На отчетную дату", 15}});
    CActivityGridWnd* w = g.get();
    Dated(*g, t.Labels(kTradeGrid), 3, {3, 4, TRUE}, 5, true);
    g->count = [&t] { return t.tradeView.size(); };
    g->cell = [&t](size_t i, ROWCOL col) { return VolumeCell(*t.tradeView[i], col, 3); };
    // The total is bold and the three headings, whose kinds run from 431 to 433 without a gap, are
    // in italics. The range test depends on these enum values staying next to each other.
    g->weight = [&t](size_t i) {
        const int kind = t.tradeView[i]->Kind;
        return kind == kTradeTotal                                       ? FW_BOLD
               : kind >= kWholesaleHeading && kind <= kCommissionHeading ? -1
                                                                         : FW_NORMAL;
    };
    g->name = [&t](size_t i) { return CString(t.tradeView[i]->Name); };
    // Puts a row at the end of the list for its type: 0 wholesale, 1 retail, 2 commission. Any
    // other number counts as wholesale. The kind has to be set before TradeList is called, since
    // the list is chosen by it.
    auto place = [&t](std::unique_ptr<sActivityRow> row, int type) {
        const int kinds[3] = {kWholesaleRow, kRetailRow, kCommissionRow};
        row->Kind = kinds[type < 0 || type > 2 ? 0 : type];
        std::strcpy(row->Unit, "Млн. руб.");
        t.TradeList(row->Kind)->push_back(std::move(row));
    };
    g->add = [&t, w, place] {
        auto row = std::make_unique<sActivityRow>();
        int type = 0;
        if (!EditTrade(*row, 0, type, w, t.Labels(kTradeGrid))) return;
        place(std::move(row), type);
        t.RebuildTradeList();
    };
    // TradeList gives null for the total and the headings, so just the rows that belong to one of
    // the three lists can be edited or deleted.
    g->canEdit = g->canDelete = [&t](size_t i) { return t.TradeList(t.tradeView[i]->Kind) != nullptr; };
    g->edit = [&t, w, place](size_t i) {
        sActivityRow* row = t.tradeView[i];
        // The row stores a kind and the dialog works with a type, so the kind is turned back here:
        // 4321 becomes 1, 4331 becomes 2 and the rest 0.
        const int was = row->Kind == kRetailRow ? 1 : row->Kind == kCommissionRow ? 2 : 0;
        int type = was;
        if (!EditTrade(*row, 1, type, w, t.Labels(kTradeGrid))) return;
        if (type != was) {
            // The row moves to the end of its new kind's rows.
            auto copy = std::make_unique<sActivityRow>(*row);
            // This destroys the object that row points to, which is why the copy is taken
            // beforehand. From here on row must not be used.
            RemoveShown(t.tradeView, {&t.trade[0], &t.trade[1], &t.trade[2]}, {i});
            place(std::move(copy), type);
        }
        t.RebuildTradeList();
    };
    g->remove = [&t](const std::vector<size_t>& indexes) {
        RemoveShown(t.tradeView, {&t.trade[0], &t.trade[1], &t.trade[2]}, indexes);
        t.RebuildTradeList();
    };
    return g;
}

std::unique_ptr<CActivityGridWnd> MakeTransferWnd(ActivityTables& t) {
    auto g = std::make_unique<CActivityGridWnd>(
        "CTransferWnd", "Производство продукции",
        std::vector<CActivityGridWnd::Column>{{"Наименование показателя", 38, true},
                                              {"Ед. изм.", 8},
                                              {"За 2 последних года", 15},
                                              {"", 15},
                                              {"На отчетную дату текущего года", 15}});
    CActivityGridWnd* w = g.get();
    Dated(*g, t.Labels(kTransferGrid), 3, {3, 4, TRUE}, 5, true);
    // The table always has eight rows. With no add and no remove callback, the menu items for
    // these stay grey and the Insert and Delete keys pass to the base class.
    g->count = [] { return size_t(8); };
    g->cell = [&t](size_t i, ROWCOL col) { return VolumeCell(t.transfer[i], col, 3); };
    // Row 0 is bold and rows 2 and 5 are in italics. The positions are fixed, so a change in the
    // order of the transfer rows must be followed here.
    g->weight = [](size_t i) { return i == 0 ? FW_BOLD : i == 2 || i == 5 ? -1 : FW_NORMAL; };
    g->canEdit = [](size_t) { return true; };
    g->edit = [&t, w](size_t i) { EditVolume(t.transfer[i], 1, w, t.Labels(kTransferGrid)); };
    return g;
}

std::unique_ptr<CActivityGridWnd> MakeBuildingWnd(ActivityTables& t) {
    auto g = std::make_unique<CActivityGridWnd>(
        "CBuildingWnd", "Строительство",
        std::vector<CActivityGridWnd::Column>{
            {"Объем строительно-монтажных работ (в действующих ценах (млн.руб.))", 45, true},
            {"За 2 последних года", 15},
            {"", 15},
            {"На отчетную дату текущего года", 15}});
    CActivityGridWnd* w = g.get();
    // There is no unit column in this grid, so labels and values start at column 2, and VolumeCell
    // is called with firstValue 2 to match.
    Dated(*g, t.Labels(kBuildingGrid), 2, {2, 3, TRUE}, 4, true);
    g->count = [&t] { return t.buildingView.size(); };
    g->cell = [&t](size_t i, ROWCOL col) { return VolumeCell(*t.buildingView[i], col, 2); };
    g->weight = [](size_t i) { return i == 0 ? FW_BOLD : FW_NORMAL; };
    g->name = [&t](size_t i) { return CString(t.buildingView[i]->Name); };
    g->add = [&t, w] {
        auto row = std::make_unique<sActivityRow>();
        // Kind and unit are set before the dialog opens, because EditVolume reads both: the kind
        // decides the caption and whether the name can be typed, and the unit is shown in its own
        // field.
        row->Kind = kBuildingObject;
        std::strcpy(row->Unit, "Млн.руб.");
        if (!EditVolume(*row, 0, w, t.Labels(kBuildingGrid))) return;
        t.buildingObjects.push_back(std::move(row));
        t.RebuildBuildingList();
    };
    // The total and the row that heads the objects cannot be edited. The two parts can be edited
    // but not deleted, and the objects can be both.
    g->canEdit = [&t](size_t i) { return i >= 1 && t.buildingView[i]->Kind != kBuildingObjects; };
    g->canDelete = [&t](size_t i) { return t.buildingView[i]->Kind == kBuildingObject; };
    g->edit = [&t, w](size_t i) {
        EditVolume(*t.buildingView[i], 1, w, t.Labels(kBuildingGrid));
        // A part or an object may have changed, and the totals depend on them. No rebuild is
        // needed, as the view still points to the same rows.
        t.RecalcBuildingTotals();
    };
    g->remove = [&t](const std::vector<size_t>& indexes) {
        RemoveShown(t.buildingView, {&t.buildingObjects}, indexes);
        t.RebuildBuildingList();
    };
    return g;
}

std::unique_ptr<CActivityGridWnd> MakeStructureSaleWnd(ActivityTables& t) {
    auto g = std::make_unique<CActivityGridWnd>(
        "CStructureSaleWnd", "Структура продаж",
        std::vector<CActivityGridWnd::Column>{
            {"Рынок", 25, true}, {"Предыдущий год", 10}, {"", 10}, {"За отчетный год", 10}, {"", 10}});
    CActivityGridWnd* w = g.get();
    g->joins = {{2, 3, FALSE}, {4, 5, TRUE}};
    // The entries go by grid column, so the two nulls at the front stand for the number column and
    // the market name.
    g->secondTitles = {nullptr, nullptr, "Млн. руб.", "Уд. Вес", "Млн. руб.", "Уд. Вес"};
    g->count = [] { return size_t(6); };
    g->cell = [&t](size_t i, ROWCOL col) -> CString {
        const sStructureSaleRow& r = t.sales[i];
        const int v[4] = {r.Sum1, r.Weight1, r.Sum2, r.Weight2};
        return col == 1 ? CString(r.Name) : col >= 2 && col <= 5 ? Number(v[col - 2]) : CString();
    };
    g->weight = [](size_t i) {
        return i == 0 ? FW_BOLD : i == 1 || i == 2 || i == 4 ? FW_SEMIBOLD : FW_NORMAL;
    };
    g->canEdit = [](size_t i) { return i >= 1; };
    // Shared by the row dialog and by typing in the cells, so both ways lead to the same sums and
    // shares. Shares are worked out before the sums in either case.
    auto recalc = [&t] {
        t.RecalcSalesShares();
        t.RecalcSalesSums();
    };
    g->edit = [&t, w, recalc](size_t i) {
        EditStructureSale(t.sales[i], w);
        recalc();
    };
    // Row 0 is the total and takes no input. Of the value columns 2 to 5, the even ones are
    // amounts of up to 8 characters and the odd ones are shares of up to 3. A 0 closes the cell.
    g->cellLimit = [](size_t i, ROWCOL col) {
        return i < 1 || col < 2 || col > 5 ? 0 : col % 2 == 0 ? 8 : 3;
    };
    // The index col - 2 stays within the four pointers because cellLimit gives 0 for any column
    // outside 2 to 5, and the grid stores nothing there. A text that does not begin with a number
    // is stored as 0.
    g->storeCell = [&t, recalc](size_t i, ROWCOL col, const CString& text) {
        sStructureSaleRow& r = t.sales[i];
        int* v[4] = {&r.Sum1, &r.Weight1, &r.Sum2, &r.Weight2};
        *v[col - 2] = std::atoi(text);
        recalc();
    };
    return g;
}

std::unique_ptr<CActivityGridWnd> MakeInvestmentWnd(ActivityTables& t) {
    auto g = std::make_unique<CActivityGridWnd>(
        "CInvestmentWnd", "Инвестиционные вложения",
        std::vector<CActivityGridWnd::Column>{{"Объект инвестиций", 30, true},
                                              {"Фактическая сумма инвестиций", 15, true},
                                              {"Планируемая сумма инвестиций", 14, true},
                                              {"", 14, true},
                                              {"Источники финансирования", 20, true}});
    CActivityGridWnd* w = g.get();
    // The label over column 2 belongs to the actual sum and the next two to the planned sums under
    // their joined heading. The dialog relies on the same order when it names the years.
    Dated(*g, t.Labels(kInvestmentGrid), 2, {3, 4, TRUE}, 2, false);
    g->numberWidth = 3;
    g->count = [&t] { return t.investments.size(); };
    g->cell = [&t](size_t i, ROWCOL col) -> CString {
        const sInvestmentRow& r = *t.investments[i];
        // An amount of zero is shown as a bare "0", as no currency is kept for it. Otherwise the
        // unit follows the trimmed number: 1250.50 with code 974 gives "1250.5 млн. BYR".
        auto amount = [](const Money& m, int cur) {
            return m == 0.0 ? CString("0") : InvestmentAmountText(m) + " " + InvestmentUnit(cur);
        };
        switch (col) {
        case 1:
            return r.Object;
        case 2:
            return amount(r.SumFact, r.CurFact);
        case 3:
            return amount(r.SumPlan1, r.CurPlan1);
        case 4:
            return amount(r.SumPlan2, r.CurPlan2);
        case 5:
            return r.Source;
        default:
            return CString();
        }
    };
    g->name = [&t](size_t i) { return CString(t.investments[i]->Object); };
    g->add = [&t, w] {
        auto row = std::make_unique<sInvestmentRow>();
        if (EditInvestment(*row, 0, w, t.Labels(kInvestmentGrid))) t.investments.push_back(std::move(row));
    };
    g->canEdit = g->canDelete = [](size_t) { return true; };
    g->edit = [&t, w](size_t i) { EditInvestment(*t.investments[i], 1, w, t.Labels(kInvestmentGrid)); };
    g->remove = [&t](const std::vector<size_t>& indexes) { RemoveAt(t.investments, indexes); };
    return g;
}

std::unique_ptr<CActivityGridWnd> MakeSupplierBuyerWnd(ActivityTables& t, int selector) {
    auto g = std::make_unique<CActivityGridWnd>(
        "CSupplierBuyerWnd", "Основные поставщики/покупатели",
        std::vector<CActivityGridWnd::Column>{{"Наименование предприятия", 40, true},
                                              {"Вид продукции", 20, true},
                                              {"Доля в общем объеме затрат, %", 15, true},
                                              {"", 15, true}});
    CActivityGridWnd* w = g.get();
    // Selector 1 means the buyers and any other number the suppliers. The reference goes to the
    // list inside the tables, so the lambdas can capture it safely beyond this function.
    quest::Rows<sSupplierBuyerRow>& rows = t.partners[selector == 1 ? 1 : 0];
    g->joins = {{3, 4, TRUE}};
    g->secondTitles = {nullptr, nullptr, nullptr, "за предыдущий год", "за отчетный период текущего года"};
    g->count = [&rows] { return rows.size(); };
    g->cell = [&rows](size_t i, ROWCOL col) -> CString {
        const sSupplierBuyerRow& r = *rows[i];
        return col == 1   ? CString(r.Name)
               : col == 2 ? CString(r.Type)
               : col == 3 ? Number(r.PrevYear)
               : col == 4 ? Number(r.CurYear)
                          : CString();
    };
    g->name = [&rows](size_t i) { return CString(rows[i]->Name); };
    g->add = [&rows, w] {
        auto row = std::make_unique<sSupplierBuyerRow>();
        if (EditSupplierBuyer(*row, 0, w)) rows.push_back(std::move(row));
    };
    g->canEdit = g->canDelete = [](size_t) { return true; };
    g->edit = [&rows, w](size_t i) { EditSupplierBuyer(*rows[i], 1, w); };
    g->remove = [&rows](const std::vector<size_t>& indexes) { RemoveAt(rows, indexes); };
    return g;
}

// ---------------------------------------------------------------- dialogs

namespace {

// Several dialogs share these ids: the three sums occur in the production, trade and volume
// dialogs, and kTradeName in the last two. A changed number therefore affects each of them, and
// the templates below use the same names.
enum {
    kYear1Label = 1223,
    kYear2Label = 1224,
    kSum1 = 1135,
    kSum2 = 1136,
    kSum3 = 1137,
    kProductName = 1134,
    kTradeName = 1226,
    kVolumeLabel = 1144,
    kUnit = 1245,
    kWholesale = 1240,
};

// The limit holds for what the user types; it does not shorten a text that the program puts into
// the field. Put does the final cutting when the row is written.
void Limit(CRowDlg& d, int id, int limit) {
    d.SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
}

// In spite of the name the fields are plain texts, so nothing is checked or converted. The
// capacities are entered this way and may contain words or units.
void AddNumbers(CRowDlg& d, std::initializer_list<int> ids) {
    for (int id : ids)
        d.AddField(id, FieldKind::Text);
}

// Whole numbers exchanged as such: an empty or non-numeric text is refused
// with the class library's own message before any check.
void AddWholes(CRowDlg& d, std::initializer_list<int> ids) {
    for (int id : ids)
        d.AddField(id, FieldKind::Int);
}

} // namespace

// In mode 0 the fields start empty and in mode 1 they show the row. The row is written only after
// OK, so a cancelled dialog leaves it untouched, and the result tells the caller whether to keep a
// new row.
bool EditProduction(sActivityRow& row, int mode, CWnd* parent, const std::vector<CString>& labels) {
    CRowDlg dlg(kProductionDialog, mode, parent);
    dlg.AddField(kProductName, FieldKind::Text);
    for (int id : {kSum1, kSum2, kSum3})
        dlg.AddField(id, FieldKind::Money, std::make_unique<MoneyEdit>());
    if (mode == 1) {
        dlg.Value(kProductName).text = row.Name;
        dlg.Value(kSum1).money = row.Sum1;
        dlg.Value(kSum2).money = row.Sum2;
        dlg.Value(kSum3).money = row.Sum3;
    }
    // The template has general captions for the two past years. They are replaced here by the
    // years of the grid's first two labels, so the dialog follows what the user typed in the title
    // row.
    dlg.onInit = [&labels](CRowDlg& d) {
        Limit(d, kProductName, 70);
        d.SetDlgItemText(kYear1Label, YearLabel("Сумма за %d год (руб.):", labels, 0));
        d.SetDlgItemText(kYear2Label, YearLabel("Сумма за %d год (руб.):", labels, 1));
    };
    // An empty Refusal lets the dialog close. Otherwise it holds the message and the control that
    // is at fault.
    dlg.check = [](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kProductName).text.IsEmpty())
            return {"Введите объем производства/товарооборота.", kProductName};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    Put(row.Name, sizeof row.Name, dlg.Value(kProductName).text);
    row.Sum1 = dlg.Value(kSum1).money;
    row.Sum2 = dlg.Value(kSum2).money;
    row.Sum3 = dlg.Value(kSum3).money;
    return true;
}

bool EditCapacity(sCapacityRow& row, int mode, CWnd* parent) {
    enum { kName = 1139, kPrevious = 1140, kCurrent = 1141 };
    CRowDlg dlg(kCapacityDialog, mode, parent);
    AddNumbers(dlg, {kName, kPrevious, kCurrent});
    if (mode == 1) {
        dlg.Value(kName).text = row.Capacity;
        dlg.Value(kPrevious).text = row.CapaYear1;
        dlg.Value(kCurrent).text = row.CapaYear2;
    }
    dlg.onInit = [](CRowDlg& d) {
        // The limits stay below the sizes of the row's fields, leaving room for the closing zero:
        // 70 characters go into 71 bytes and 20 into 21.
        Limit(d, kName, 70);
        Limit(d, kPrevious, 20);
        Limit(d, kCurrent, 20);
    };
    if (dlg.DoModal() != IDOK) return false;
    Put(row.Capacity, sizeof row.Capacity, dlg.Value(kName).text);
    Put(row.CapaYear1, sizeof row.CapaYear1, dlg.Value(kPrevious).text);
    Put(row.CapaYear2, sizeof row.CapaYear2, dlg.Value(kCurrent).text);
    return true;
}

bool EditTrade(sActivityRow& row, int mode, int& type, CWnd* parent, const std::vector<CString>& labels) {
    CRowDlg dlg(kTradeDialog, mode, parent);
    dlg.AddField(kWholesale, FieldKind::Radio);
    dlg.AddField(kTradeName, FieldKind::Text);
    AddWholes(dlg, {kSum1, kSum2, kSum3});
    // Set in both modes, so a new row opens with the type its caller passed in. The number is the
    // position within the radio group: 0 wholesale, 1 retail, 2 commission.
    dlg.Value(kWholesale).number = type;
    if (mode == 1) {
        dlg.Value(kTradeName).text = row.Name;
        dlg.Value(kSum1).number = row.Volume1;
        dlg.Value(kSum2).number = row.Volume2;
        dlg.Value(kSum3).number = row.Volume3;
    }
    dlg.onInit = [&labels](CRowDlg& d) {
        Limit(d, kTradeName, 70);
        // Eight digits give at most 99999999, which fits the int fields of the row.
        for (int id : {kSum1, kSum2, kSum3})
            Limit(d, id, 8);
        d.SetDlgItemText(kYear1Label, YearLabel("Сумма за %d год (млн. руб.):", labels, 0));
        d.SetDlgItemText(kYear2Label, YearLabel("Сумма за %d год (млн. руб.):", labels, 1));
    };
    dlg.check = [](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kTradeName).text.IsEmpty()) return {"Введите объем товарооборота.", kTradeName};
        // A row needs an amount in at least one period. A single number other than zero is enough,
        // whichever period it is for.
        if (d.Value(kSum1).number == 0 && d.Value(kSum2).number == 0 && d.Value(kSum3).number == 0)
            return {"Введите объем хотя бы одну сумму.", kSum1};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    // The type is handed back only after OK, so the caller's comparison with the old type sees a
    // change only when it was confirmed.
    type = dlg.Value(kWholesale).number;
    Put(row.Name, sizeof row.Name, dlg.Value(kTradeName).text);
    row.Volume1 = dlg.Value(kSum1).number;
    row.Volume2 = dlg.Value(kSum2).number;
    row.Volume3 = dlg.Value(kSum3).number;
    return true;
}

bool EditVolume(sActivityRow& row, int mode, CWnd* parent, const std::vector<CString>& labels) {
    CRowDlg dlg(kVolumeDialog, mode, parent);
    dlg.AddField(kTradeName, FieldKind::Text);
    dlg.AddField(kUnit, FieldKind::Text);
    AddWholes(dlg, {kSum1, kSum2, kSum3});
    // The unit is shown in mode 0 too, because the caller has set it in the new row already. It is
    // for display only and is not written back.
    dlg.Value(kUnit).text = row.Unit;
    if (mode == 1) {
        dlg.Value(kTradeName).text = row.Name;
        dlg.Value(kSum1).number = row.Volume1;
        dlg.Value(kSum2).number = row.Volume2;
        dlg.Value(kSum3).number = row.Volume3;
    }
    const int kind = row.Kind;
    // The comparison is exact, and this spelling has no space after the first dot. The trade rows
    // write the same unit with a space, so the two texts are not interchangeable.
    const bool revenue = std::strcmp(row.Unit, "Млн.руб.") == 0;
    dlg.onInit = [&labels, kind, revenue](CRowDlg& d) {
        d.SetDlgItemText(kYear1Label, YearLabel("За %d год:", labels, 0));
        d.SetDlgItemText(kYear2Label, YearLabel("За %d год:", labels, 1));
        const bool object = kind == kBuildingObject;
        if (kind == kTransferRow) d.SetDlgItemText(kVolumeLabel, "Наименование показателя:");
        if (kind == kBuildingTotal || kind == kBuildingPart)
            d.SetDlgItemText(kVolumeLabel, "Объем строительно - монтажных работ:");
        if (object) d.SetDlgItemText(kVolumeLabel, "Объект");
        // Only construction objects have names chosen by the user. The names of the fixed rows are
        // shown but locked, so writing the field back after OK returns the name that was there.
        if (CWnd* name = d.GetDlgItem(kTradeName)) name->EnableWindow(object);
        if (CWnd* unit = d.GetDlgItem(kUnit)) unit->EnableWindow(FALSE);
        Limit(d, kTradeName, 70);
        // Transport rows in any unit other than "Млн.руб." take 4 digits, at most 9999. Transport
        // rows in that unit and the construction rows take 8.
        for (int id : {kSum1, kSum2, kSum3})
            Limit(d, id, kind == kTransferRow && !revenue ? 4 : 8);
    };
    dlg.check = [](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kTradeName).text.IsEmpty())
            return {"Введите объем производства/товарооборота.", kTradeName};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    Put(row.Name, sizeof row.Name, dlg.Value(kTradeName).text);
    row.Volume1 = dlg.Value(kSum1).number;
    row.Volume2 = dlg.Value(kSum2).number;
    row.Volume3 = dlg.Value(kSum3).number;
    return true;
}

// Edits one of the fixed rows, so there is no mode for a new one. The market name is shown
// disabled and is not written back; only the four numbers are.
bool EditStructureSale(sStructureSaleRow& row, CWnd* parent) {
    enum { kMarket = 1246, kSum1Id = 1054, kWeight1 = 1248, kSum2Id = 1055, kWeight2 = 1250 };
    CRowDlg dlg(kStructureSaleDialog, 1, parent);
    dlg.AddField(kMarket, FieldKind::Text);
    AddWholes(dlg, {kSum1Id, kWeight1, kSum2Id, kWeight2});
    dlg.Value(kMarket).text = row.Name;
    // Values, ids and targets are listed in the same order, amount and share by turns. The loops
    // pair them by position, and the limits of 8 and 3 depend on even and odd k.
    const int values[4] = {row.Sum1, row.Weight1, row.Sum2, row.Weight2};
    const int ids[4] = {kSum1Id, kWeight1, kSum2Id, kWeight2};
    for (int k = 0; k < 4; ++k)
        dlg.Value(ids[k]).number = values[k];
    dlg.onInit = [&ids](CRowDlg& d) {
        if (CWnd* name = d.GetDlgItem(kMarket)) name->EnableWindow(FALSE);
        for (int k = 0; k < 4; ++k)
            Limit(d, ids[k], k % 2 == 0 ? 8 : 3);
    };
    if (dlg.DoModal() != IDOK) return false;
    int* targets[4] = {&row.Sum1, &row.Weight1, &row.Sum2, &row.Weight2};
    for (int k = 0; k < 4; ++k)
        *targets[k] = dlg.Value(ids[k]).number;
    return true;
}

bool EditInvestment(sInvestmentRow& row, int mode, CWnd* parent, const std::vector<CString>& labels) {
    enum { kObject = 1294, kSource = 1297 };
    // Position k links the sum, currency and caption of one amount: 0 is the actual one, 1 and 2
    // the planned ones. The ids are not in numeric order, since the first planned sum is 1299 and
    // the second 1298, so they cannot be replaced by counting up.
    const int sums[3] = {1295, 1299, 1298}, currencies[3] = {1296, 1300, 1301},
              captions[3] = {1302, 1303, 1304};
    Money* amounts[3] = {&row.SumFact, &row.SumPlan1, &row.SumPlan2};
    int* codes[3] = {&row.CurFact, &row.CurPlan1, &row.CurPlan2};
    CRowDlg dlg(kInvestmentDialog, mode, parent);
    dlg.AddField(kObject, FieldKind::Text);
    for (int k = 0; k < 3; ++k) {
        dlg.AddField(sums[k], FieldKind::Money, std::make_unique<MoneyEdit>());
        dlg.AddField(currencies[k], FieldKind::Code, std::make_unique<XComboBox>());
    }
    dlg.AddField(kSource, FieldKind::Text);
    // The row is read in mode 0 as well; a new row simply has empty texts and zero amounts.
    dlg.Value(kObject).text = row.Object;
    dlg.Value(kSource).text = row.Source;
    for (int k = 0; k < 3; ++k) {
        dlg.Value(sums[k]).money = *amounts[k];
        // Any code other than 974 opens as 933. This includes -1, which a row without an amount
        // carries, so the list starts with a currency selected.
        dlg.Value(currencies[k]).code = *codes[k] == 974 ? 974 : 933;
    }
    // Names the year of label k and the unit that fits the chosen currency: millions for 974,
    // thousands for the rest. It reads the dialog's stored values, not the controls, so these must
    // be up to date when it is called.
    auto caption = [&](CRowDlg& d, int k) {
        const char* format = k == 0 ? "Фактическая сумма инвестиций за %d год, %s.:"
                                    : "Планируемая сумма инвестиций за %d год, %s.:";
        CString text;
        text.Format(format,
                    static_cast<size_t>(k) < labels.size() ? LabelYear(labels[static_cast<size_t>(k)]) : 0,
                    d.Value(currencies[k]).code == 974 ? "млн" : "тыс");
        d.SetDlgItemText(captions[k], text);
    };
    dlg.onInit = [&](CRowDlg& d) {
        for (int k = 0; k < 3; ++k) {
            CWnd* list = d.GetDlgItem(currencies[k]);
            const int a = static_cast<int>(
                list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("BYR (974) - до деноминации")));
            // The currency code is attached to the entry itself, at the index the list returned.
            // The code is thus tied to its text and does not depend on the entry's position.
            list->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(a), 974);
            const int b = static_cast<int>(list->SendMessage(
                CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("BYN (933) - после деноминации")));
            list->SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(b), 933);
        }
        Limit(d, kObject, 500);
        Limit(d, kSource, 500);
    };
    dlg.onShown = [&](CRowDlg& d) {
        for (int k = 0; k < 3; ++k)
            caption(d, k);
    };
    dlg.onCommand = [&](CRowDlg& d, int id, int code) {
        for (int k = 0; k < 3; ++k)
            if (id == currencies[k] && code == CBN_SELCHANGE) {
                // The new choice is still only in the control at this moment. Without this
                // transfer the caption would be built from the previous currency.
                d.UpdateData(TRUE);
                caption(d, k);
            }
    };
    dlg.icon = MB_ICONWARNING;
    dlg.check = [&](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kObject).text.IsEmpty()) return {"Введите объект инвестиций.", kObject};
        // A missing currency matters only for an amount other than zero, since a zero amount is
        // stored without one. The refusal points to the list concerned.
        for (int k = 0; k < 3; ++k)
            if (!(d.Value(sums[k]).money == 0.0) && d.Value(currencies[k]).code < 0)
                return {"Выберите валюту.", currencies[k]};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    Put(row.Object, sizeof row.Object, dlg.Value(kObject).text);
    Put(row.Source, sizeof row.Source, dlg.Value(kSource).text);
    // A zero amount always gets the code -1, whatever the list shows. Entering 0 with 974 selected
    // therefore stores -1, and the next opening of the row shows 933.
    for (int k = 0; k < 3; ++k) {
        *amounts[k] = dlg.Value(sums[k]).money;
        *codes[k] = *amounts[k] == 0.0 ? -1 : static_cast<int>(dlg.Value(currencies[k]).code);
    }
    return true;
}

bool EditSupplierBuyer(sSupplierBuyerRow& row, int mode, CWnd* parent) {
    enum { kName = 1002, kType = 1160, kPrevious = 1161, kCurrent = 1162 };
    CRowDlg dlg(kPartnerDialog, mode, parent);
    AddNumbers(dlg, {kName, kType});
    // The shares take a minus sign too (the reader keeps a negative share);
    // a share of 0 shows as an empty field.
    dlg.AddField(kPrevious, FieldKind::Long, std::make_unique<NumEdit>());
    dlg.AddField(kCurrent, FieldKind::Long, std::make_unique<NumEdit>());
    // The two shares are set in either mode, with 0 for a new row, while the texts are filled only
    // for an existing one.
    dlg.Value(kPrevious).code = mode == 1 ? row.PrevYear : 0;
    dlg.Value(kCurrent).code = mode == 1 ? row.CurYear : 0;
    if (mode == 1) {
        dlg.Value(kName).text = row.Name;
        dlg.Value(kType).text = row.Type;
    }
    dlg.onInit = [](CRowDlg& d) {
        Limit(d, kName, 100);
        Limit(d, kType, 20);
        // Three characters are enough for 100 and also for a negative share of two digits such as
        // -50.
        Limit(d, kPrevious, 3);
        Limit(d, kCurrent, 3);
    };
    dlg.check = [](CRowDlg& d) -> CRowDlg::Refusal {
        if (d.Value(kName).text.IsEmpty()) return {"Введите наименование предприятия.", kName};
        if (d.Value(kType).text.IsEmpty()) return {"Введите вид продукции.", kType};
        // Only the upper bound is tested, so 100 passes, 101 is refused and negative shares go
        // through. The ids are turned into int because the fields are looked up by number.
        for (int id : {int(kPrevious), int(kCurrent)})
            if (d.Value(id).code > 100) return {"Доля в общем объеме не должна превышать 100%.", id};
        return {};
    };
    if (dlg.DoModal() != IDOK) return false;
    Put(row.Name, sizeof row.Name, dlg.Value(kName).text);
    Put(row.Type, sizeof row.Type, dlg.Value(kType).text);
    row.PrevYear = static_cast<int>(dlg.Value(kPrevious).code);
    row.CurYear = static_cast<int>(dlg.Value(kCurrent).code);
    return true;
}

// -------------------------------------------------------------- resources

namespace {} // namespace

// Lays out a dialog line by line. A line of kind 's' is a caption alone and 'r' a radio button;
// the others are a label with a control to its right: 'l' a list, 'n' an edit field for digits and
// the rest a plain edit field.
orn::res::DialogTemplate LinedDialog(UINT id, const std::vector<DialogLine>& lines, short width,
                                     short labelWidth) {
    // The height is 16 units per line and 30 for the margins and buttons. Four lines give 94: the
    // lines start at 7 and end at 71, and the buttons reach from 75 to 89.
    orn::res::DialogTemplate t{
        id, "",    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, "MS Sans Serif", 8, 0,
        0,  width, static_cast<short>(lines.size() * 16 + 30)};
    // Controls start 10 units after the label width, which leaves a gap of 3 as labels begin at 7.
    // With a label width of 170 and a dialog of 320 they start at 180 and are 133 wide.
    const short x = static_cast<short>(labelWidth + 10);
    short y = 7;
    // True while the next radio button would begin a new group. That button gets the tab stop and
    // the group style, and the following ones join its group.
    bool firstOption = true;
    for (const DialogLine& l : lines) {
        const WORD control = static_cast<WORD>(l.id);
        if (l.kind == 's') {
            t.items.push_back({static_cast<WORD>(l.labelId), "Static", l.label, 0, 7,
                               static_cast<short>(y + 2), static_cast<short>(width - 14), 8});
        } else if (l.kind == 'r') {
            t.items.push_back(
                {control, "Button", l.label,
                 static_cast<DWORD>(BS_AUTORADIOBUTTON | (firstOption ? WS_TABSTOP | WS_GROUP : 0)), 7, y,
                 150, 12});
            firstOption = false;
        } else {
            t.items.push_back({static_cast<WORD>(l.labelId), "Static", l.label, 0, 7,
                               static_cast<short>(y + 2), labelWidth, 8});
            // The height given for a drop-down list includes its opened part, hence 120 against 12
            // for an edit field. The line itself still takes up 16 units.
            const bool list = l.kind == 'l';
            DWORD style = list ? static_cast<DWORD>(WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST)
                               : static_cast<DWORD>(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL);
            // This style accepts digits only, so a field that has to take a minus sign must not be
            // of kind 'n'.
            if (l.kind == 'n') style |= ES_NUMBER;
            // The first control after radio buttons starts a new group and so closes theirs.
            // Without it the arrow keys and the automatic clearing would treat the group as going
            // on.
            if (!firstOption) style |= WS_GROUP;
            firstOption = true;
            t.items.push_back({control, list ? "ComboBox" : "Edit", "", style, x, y,
                               static_cast<short>(width - x - 7), static_cast<short>(list ? 120 : 12)});
        }
        y = static_cast<short>(y + 16);
    }
    // The two buttons are placed around the middle, 5 units to either side. With a width of 320,
    // OK covers 100 to 155 and the cancel button 165 to 220.
    const short mid = static_cast<short>(width / 2);
    t.items.push_back({IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, static_cast<short>(mid - 60),
                       static_cast<short>(y + 4), 55, 14});
    t.items.push_back({IDCANCEL, "Button", "Отмена", WS_TABSTOP, static_cast<short>(mid + 5),
                       static_cast<short>(y + 4), 55, 14});
    return t;
}

namespace {

orn::res::DialogTemplate Dialog(UINT id, std::vector<DialogLine> lines, short width = 320) {
    return LinedDialog(id, lines, width, 170);
}

} // namespace

std::vector<orn::res::DialogTemplate> ActivityDialogTemplates() {
    // Marks captions that are never changed. A caption with an id of its own is one that an Edit
    // function rewrites when the dialog opens, so the id must be kept.
    const int no = quest::PageLayout::kNoId;
    // The order of the lines is both the layout and the tab order. In the trade dialog the three
    // radio buttons must stay together and in this order, as their position is the type that
    // EditTrade returns. The partner shares are of kind 'e' and not 'n', so that a minus sign can
    // be typed.
    return {
        Dialog(kProductionDialog,
               {{no, "Вид производимой продукции, выполненных работ, услуг:", kProductName, 'e'},
                {kYear1Label, "Сумма за 1-ый отчетный год (руб.):", kSum1, 'e'},
                {kYear2Label, "Сумма за 2-ой отчетный год (руб.):", kSum2, 'e'},
                {no, "Сумма на отчетную дату текущего года (руб.):", kSum3, 'e'}}),
        Dialog(kCapacityDialog, {{no, "Вид продукции:", 1139, 'e'},
                                 {no, "За предыдущий год:", 1140, 'e'},
                                 {no, "На отчетную дату текущего года:", 1141, 'e'}}),
        Dialog(kTradeDialog, {{no, "Тип торговли:", 0, 's'},
                              {no, "Оптовая", kWholesale, 'r'},
                              {no, "Розничная", 1028, 'r'},
                              {no, "Комиссионная", 1038, 'r'},
                              {no, "Вид товара:", kTradeName, 'e'},
                              {kYear1Label, "Сумма за 1-ый отчетный год (млн. руб.):", kSum1, 'n'},
                              {kYear2Label, "Сумма за 2-ой отчетный год (млн. руб.):", kSum2, 'n'},
                              {no, "Сумма на отчетную дату текущего года (млн. руб.):", kSum3, 'n'}}),
        Dialog(kVolumeDialog, {{kVolumeLabel, "Наименование:", kTradeName, 'e'},
                               {no, "Единица измерения:", kUnit, 'e'},
                               {kYear1Label, "За 1-ый отчетный год:", kSum1, 'n'},
                               {kYear2Label, "За 2-ой отчетный год:", kSum2, 'n'},
                               {no, "На отчетную дату текущего года:", kSum3, 'n'}}),
        Dialog(kStructureSaleDialog, {{no, "Рынок сбыта:", 1246, 'e'},
                                      {no, "Предыдущий год, млн. руб.:", 1054, 'n'},
                                      {no, "Предыдущий год, уд. вес:", 1248, 'n'},
                                      {no, "За отчетный год, млн. руб.:", 1055, 'n'},
                                      {no, "За отчетный год, уд. вес:", 1250, 'n'}}),
        Dialog(kInvestmentDialog,
               {{no, "Объект инвестиций:", 1294, 'e'},
                {1302, "Фактическая сумма инвестиций:", 1295, 'e'},
                {no, "Валюта:", 1296, 'l'},
                {1303, "Планируемая сумма инвестиций:", 1299, 'e'},
                {no, "Валюта:", 1300, 'l'},
                {1304, "Планируемая сумма инвестиций:", 1298, 'e'},
                {no, "Валюта:", 1301, 'l'},
                {no, "Источники финансирования:", 1297, 'e'}},
               400),
        Dialog(kPartnerDialog, {{no, "Наименование предприятия:", 1002, 'e'},
                                {no, "Вид продукции:", 1160, 'e'},
                                {no, "Доля в общем объеме за прошлый год:", 1161, 'e'},
                                {no, "Доля в общем объеме за текущий год:", 1162, 'e'}}),
    };
}

orn::res::MenuTemplate GridMenuTemplate() {
    orn::res::MenuTemplate menu;
    menu.id = kGridMenu;
    // The grid opens the submenu directly, so the text of the outer item is not shown. The key
    // names after the tabs are only text: the keys themselves are handled in OnKeyDown and must be
    // changed there as well.
    menu.items = {{0,
                   "Уставный фонд",
                   MF_POPUP,
                   {{kGridAdd, "Добавить\tInsert", 0, {}},
                    {kGridEdit, "Редактировать\tEnter", 0, {}},
                    {kGridDelete, "Удалить\tDelete", 0, {}}}}};
    return menu;
}

} // namespace tressal
