/*
 * Shows a modal list of employees, lets the user add, edit, close, find, import, export and sort
 * them, and hands the chosen ones back to the caller. ShowStaffDict builds the dialog, whose
 * OnInitDialog starts LoadList on a worker; the worker reads the analytics codes into a separate
 * array and posts it to OnLoaded, which copies it into the grid. The grid's m_items is the shared
 * state: row r shows item r - 1, and an item's account type carries the analytics code that edits
 * and deletions need. An event marks the load as running, and while it is set the dialog refuses
 * its commands and does not close.
 */
#include "staffdict.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "analyticchoice.h"
#include "contentsfield.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/progress.h"
#include "core/tevrand/textexchange.h"
#include "dictio.h"
#include "dlgservices.h"
#include "platform/marvosql/marvosql.h"
#include "pardovalres.h"
#include "platform/win/profile.h"
#include "platform/win/resources/resources.h"

// The abstract base can be recognised at run time but not created, so it gets DYNAMIC; CStaffDict
// gets DYNCREATE, which lets a caller create it from its class name.
IMPLEMENT_DYNAMIC(CIStaffDict, CObject)
IMPLEMENT_DYNCREATE(CStaffDict, CIStaffDict)

namespace {

// These numbers tie the templates in AppendStaffResources to the handlers above them, so change
// both together. IDC_STAFF_EXPORT and IDC_STAFF_NAME are both 1041; they belong to different
// dialogs, and an id has to be unique just within its own.
enum : UINT {
    IDC_STAFF_GRID = 1004,
    IDC_STAFF_ADD = 1033,
    IDC_STAFF_EDIT = 1037,
    IDC_STAFF_DELETE = 1036,
    IDC_STAFF_ADDLIST = 1038,
    IDC_STAFF_FIND = 1039,
    IDC_STAFF_IMPORT = 1040,
    IDC_STAFF_EXPORT = 1041,
    IDC_STAFF_NAME = 1041,
    IDC_STAFF_ACCOUNT = 1042,
};

// The system assigns this number at run time, so it is no compile-time constant and the message
// map needs ON_REGISTERED_MESSAGE for it. It must be initialised before the first dialog opens,
// which a namespace-scope constant in this module ensures.
const UINT g_staffLoaded = ::RegisterWindowMessage("MESSAGE_STOPEXEC(CStaffListDlg)");

UINT LoadedMessage() {
    return g_staffLoaded;
}

// The dialog that edits one employee or the search criteria.
class CStaffEditDlg : public CDialog {
public:
    // name and account are held by reference and must outlive the dialog. They supply the initial
    // texts and receive the entered ones.
    CStaffEditDlg(const char* caption, CString& name, CString& account, CWnd* parent)
        : CDialog(IDD_STAFF_EDIT, parent), m_caption(caption), m_name(name), m_account(account) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetWindowText(m_caption);
        // The entry limit is 34 characters, tighter than the 63 that CleanAccount lets through.
        static_cast<CEdit*>(GetDlgItem(IDC_STAFF_ACCOUNT))->LimitText(34);
        SetDlgItemText(IDC_STAFF_NAME, m_name);
        SetDlgItemText(IDC_STAFF_ACCOUNT, m_account);
        return TRUE;
    }

protected:
    void OnOK() override {
        // The caller's strings are written here and nowhere else, so after a cancel they still
        // hold what was passed in.
        GetDlgItemText(IDC_STAFF_NAME, m_name);
        GetDlgItemText(IDC_STAFF_ACCOUNT, m_account);
        EndDialog(IDOK);
    }

private:
    CString m_caption;
    CString& m_name;
    CString& m_account;
};

// The mode dialog: each button ends it with its id.
class CStaffModeDlg : public CDialog {
public:
    explicit CStaffModeDlg(CWnd* parent) : CDialog(IDD_STAFF_IMPORT_MODE, parent) {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        const UINT id = LOWORD(wParam);
        // The button ids are the mode values themselves, so the result of DoModal can be passed to
        // Store without a translation. A new mode needs its value here, in the checks of OnImport
        // and OnAddFromList, and in the template.
        if (id == kStaffAddMissing || id == kStaffAddAll || id == kStaffReplace || id == IDCANCEL) {
            EndDialog(static_cast<int>(id));
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

// The first 63 letters and digits of an entered account.
CString CleanAccount(const CString& text) {
    // Spaces, dashes and non-ASCII letters are dropped, so "40817-810 A" becomes "40817810A". The
    // length test counts kept characters, not the ones read. A text with no letter or digit gives
    // an empty account.
    std::string out;
    for (char c : text.str())
        if (((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && out.size() < 63)
            out += c;
    return out.c_str();
}

int Box(CWnd* owner, const char* text, const char* caption, UINT type) {
    return ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text, caption, type);
}

} // namespace

int CStaffDict::ShowStaffDict(CCompareArray* selected, const char* title, CCompareArray* source, CWnd* parent,
                              const char* options) {
    try {
        // Declared before the dialog so that the module's resources are in place while the
        // template is looked up and until the dialog is destroyed.
        CModuleResourceManage resources(PardovalInstance());
        CStaffListDlg dlg(selected, title, source, parent, options);
        // OnOK ends the dialog with 1. Any other result, including a dialog that could not be
        // created, is reported as 2, the same as a close.
        return dlg.DoModal() == 1 ? 1 : 2;
    } catch (...) {
        // No exception leaves this call: a failure looks to the caller like a closed dialog.
        return 2;
    }
}

// ---------------------------------------------------------------- the grid

CStaffListWnd::CStaffListWnd(CStaffListDlg* owner) : m_owner(owner) {
    SetIdMenu(IDR_STAFF_MENU);
}

char* CStaffListWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список сотрудников");
    return buffer;
}

ROWCOL CStaffListWnd::GetRowCount() {
    // The count is taken from m_items at each call, so adding or removing items changes the number
    // of rows without a separate update. Row 0, the titles, is not counted.
    return static_cast<ROWCOL>(m_items.GetSize());
}

char* CStaffListWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    // The base fills the buffer first and the title row then overwrites it; the other rows keep
    // the base's text.
    if (row == 0) std::strcpy(buffer, col == 0 ? "№ п/п" : col == 1 ? "ФИО" : "Номер счета");
    return buffer;
}

char* CStaffListWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle&) {
    buffer[0] = 0;
    // The range test guards the index below: row 0 is the title row, and a row past the end may be
    // asked for after items were removed.
    if (row < 1 || row > static_cast<ROWCOL>(m_items.GetSize())) return buffer;
    const CStaff& s = m_items[row - 1];
    // The text is cut to 1023 characters and a terminator, so buffer must have room for 1024
    // bytes. Columns other than 1 and 2 come out empty.
    std::snprintf(buffer, 1024, "%s", col == 1 ? s.Name() : col == 2 ? s.Account() : "");
    return buffer;
}

int CStaffListWnd::CurrentItem() {
    ROWCOL row = 0, col = 0;
    // A current cell in the title row or past the last item counts as no current item, so callers
    // need to test just for a negative result.
    if (!GetCurrentCell(row, col) || row < 1 || row > static_cast<ROWCOL>(m_items.GetSize())) return -1;
    return static_cast<int>(row) - 1;
}

std::vector<int> CStaffListWnd::ChosenItems() {
    CRowColArray rows;
    // The last argument lets the current row stand in when nothing is selected, so a plain click
    // is enough to choose an employee.
    GetSelectedRows(rows, FALSE, TRUE);
    std::vector<int> items;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        if (rows[i] >= 1 && rows[i] <= static_cast<DWORD>(m_items.GetSize()))
            items.push_back(static_cast<int>(rows[i]) - 1);
    // Ascending order without duplicates is relied on by OnDelete, which removes from the back: a
    // repeated index would remove a second, wrong item.
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

void CStaffListWnd::SelectRows(ROWCOL from, ROWCOL to) {
    ClearSelection();
    // A zero row means there is no range, and the call then just clears the selection. The two
    // ends may come in either order, so ranges can grow upwards.
    if (from == 0 || to == 0) return;
    SelectRange(CGXRange().SetRows(std::min(from, to), std::max(from, to)));
}

void CStaffListWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // The keys go straight to the dialog's methods and do not pass through its OnCommand.
    if (key == VK_INSERT) return m_owner->OnAdd();
    if (key == VK_DELETE) return m_owner->OnDelete();
    // Tab is swallowed here, so the base does not get to move the current cell with it.
    if (key == VK_TAB) return;
    const ROWCOL rows = GetRowCount();
    if (key == 'A' && GetKeyState(VK_CONTROL) < 0) {
        if (rows > 0) SelectRows(1, rows);
        return;
    }
    const bool moves = key == VK_UP || key == VK_DOWN || key == VK_PRIOR || key == VK_NEXT ||
                       (key == VK_HOME || key == VK_END);
    ROWCOL before = 0, col = 0;
    // The position before the move is read first because the base changes it; keys that do not
    // move, or a grid without a current cell, need no selection handling.
    if (!moves || !GetCurrentCell(before, col)) return CBaseGridWnd::OnKeyDown(key, repeat, flags);
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
    ROWCOL after = 0;
    if (!GetCurrentCell(after, col)) return;
    if (GetKeyState(VK_SHIFT) < 0) {
        // The anchor stays put while Shift is held. With no anchor yet and row 3 current,
        // Shift+Down selects rows 3 to 4 and the next one 3 to 5. An anchor beyond the last row,
        // left over from a longer list, is replaced.
        if (m_anchor == 0 || m_anchor > rows) m_anchor = before;
        SelectRows(m_anchor, after);
    } else {
        // A move without Shift starts afresh: the row reached becomes the anchor of the next range
        // and the old selection goes.
        m_anchor = after;
        ClearSelection();
    }
}

BOOL CStaffListWnd::OnStartSelection(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    // Plain clicks, and clicks outside the data rows, keep the grid's own behaviour; the code
    // below deals with Ctrl and Shift on an existing row.
    if (row < 1 || row > GetRowCount() || !(flags & (MK_CONTROL | MK_SHIFT)))
        return CBaseGridWnd::OnStartSelection(row, col, flags, point);
    ROWCOL current = 0, currentCol = 0;
    const bool hasCurrent = GetCurrentCell(current, currentCol);
    if (flags & MK_SHIFT) {
        // Without a usable anchor the range starts at the current row, or at the clicked row if
        // there is none, which then selects that single row.
        if (m_anchor == 0 || m_anchor > GetRowCount()) m_anchor = hasCurrent ? current : row;
        SelectRows(m_anchor, row);
    } else {
        // The row chosen so far by being current joins the selection the
        // first time Ctrl adds another.
        CRowColArray chosen;
        // With row 2 current and nothing selected, Ctrl+click on row 5 first selects 2 and then 5.
        // Without this step row 2 would drop out, since ChosenItems falls back on the current row
        // just when no row is selected.
        if (GetSelectedRows(chosen, FALSE, FALSE) == 0 && hasCurrent && current != row)
            SelectRange(CGXRange().SetRows(current));
        const bool selected = GetSelectedRows(chosen, FALSE, FALSE) > 0 &&
                              std::find(chosen.GetData(), chosen.GetData() + chosen.GetSize(), row) !=
                                  chosen.GetData() + chosen.GetSize();
        // Ctrl toggles: a row found in the selection is taken out, any other is added. The
        // selection is read again above because the previous step may have changed it.
        SelectRange(CGXRange().SetRows(row), selected ? FALSE : TRUE);
        m_anchor = row;
    }
    // A click on the row header has column 0, which is moved to column 1 so that the current cell
    // lies in the data. Returning FALSE keeps the grid from starting its own selection over this
    // one.
    SetCurrentCell(row, col >= 1 ? col : 1);
    return FALSE;
}

void CStaffListWnd::FitColumns() {
    const ROWCOL cols = GetColCount();
    if (cols < 2) return;
    // Measured as the screen draws the texts: each column from nothing up to
    // its title and its rows.
    for (ROWCOL c = 1; c <= cols; ++c)
        SetColWidth(c, c, 1, nullptr, GX_NOREDRAW);
    quintarel::FitColumns(*this, 0, GetRowCount());
    int used = 0;
    for (ROWCOL c = 1; c <= cols; ++c)
        used += GetColWidth(c);
    const int room = quintarel::ColumnsRoom(*this) - used;
    // With 500 pixels of room and 420 used, column 1 grows by 80. When the texts need more than
    // the room, the columns keep their measured widths.
    if (room > 0) SetColWidth(1, 1, GetColWidth(1) + room, nullptr, GX_NOREDRAW);
    Redraw();
}

BOOL CStaffListWnd::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    // The click arrives in the grid's client coordinates, while a popup menu is placed in screen
    // coordinates. The dialog is passed along because the menu's ids are handled in its OnCommand.
    CPoint screen = point;
    ClientToScreen(&screen);
    TrackContextMenu(this, IDR_STAFF_MENU, screen, m_owner);
    return TRUE;
}

BOOL CStaffListWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    // A title chooses its whole column (the current cell goes with it); the
    // list may then be sorted on that one column.
    if (row == 0 && col >= 1 && col <= GetColCount()) {
        SelectRange(CGXRange().SetCols(col));
        ROWCOL current = 0, currentCol = 0;
        // The current cell moves into the clicked column and keeps its row, or takes row 1 if
        // there was none. SortBy reads the column from that cell, so without this it would sort by
        // the column chosen earlier.
        if (m_items.GetSize() > 0) SetCurrentCell(GetCurrentCell(current, currentCol) ? current : 1, col);
    }
    CGXRangeList selected;
    CopyRangeList(selected, FALSE);
    // Worked out anew at each left click that gets here, so a click on a data row turns sorting
    // off again, and so does a selection of two columns.
    m_sortAllowed = row == 0 && selected.GetCount() == 1 && selected.GetAt(0).IsCols() &&
                    selected.GetAt(0).GetWidth() == 1;
    return CBaseGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

void CStaffListWnd::OnMovedCurrentCell(ROWCOL row, ROWCOL col) {
    CBaseGridWnd::OnMovedCurrentCell(row, col);
    // The base goes first, so the band learns of a move that has already happened.
    m_band.Moved(*this, row);
}

void CStaffListWnd::OnActivateGrid(BOOL active) {
    CBaseGridWnd::OnActivateGrid(active);
    m_band.Activated(*this, active);
}

BOOL CStaffListWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    BOOL stored = CBaseGridWnd::GetStyleRowCol(row, col, style, mt, type);
    // Type -1 asks for what is stored for the cell itself. The band's colouring is for display and
    // must not be mixed into that answer.
    if (type == -1) return stored;
    m_band.Style(*this, row, col, style);
    return TRUE;
}

void CStaffListWnd::SortBy(int direction) {
    ROWCOL row = 0, col = 0;
    if (!m_sortAllowed || m_items.GetSize() == 0 || !GetCurrentCell(row, col)) return;
    // Grid columns map to the columns of CStaff::Compare: 1 is the name, column 0 there, and 2 is
    // the account, column 2 there, because column 1 there is the account type, which the grid does
    // not show.
    const int column = col == 1 ? 0 : col == 2 ? 2 : -1;
    // The last index is inclusive, hence the - 1; an empty list has returned above. The items
    // themselves are reordered, so row numbers held from before the sort now point to other
    // employees, and an export follows the new order.
    m_items.Sort(column, direction, 0, static_cast<int>(m_items.GetSize()) - 1);
    Redraw();
}

// ---------------------------------------------------------------- the dialog

BEGIN_MESSAGE_MAP(CStaffListDlg, CDialog)
ON_WM_DESTROY()
ON_REGISTERED_MESSAGE(g_staffLoaded, OnLoaded)
ON_UPDATE_COMMAND_UI(ID_STAFF_SORT_UP, OnUpdateSort)
ON_UPDATE_COMMAND_UI(ID_STAFF_SORT_DOWN, OnUpdateSort)
END_MESSAGE_MAP()

void CStaffListDlg::OnUpdateSort(CCmdUI* ui) {
    // The same flag is tested again in SortBy, so a sort command that arrives by another way is
    // ignored too.
    ui->Enable(m_grid.SortAllowed());
}

CStaffListDlg::CStaffListDlg(CCompareArray* selected, const char* title, CCompareArray* source, CWnd* parent,
                             const char* options)
    : CDialog(IDD_STAFF_LIST, parent), m_selected(selected), m_title(title ? title : ""), m_source(source),
      m_options(options ? options : ""), m_grid(this) {
    // Manual reset, initially not set. Loading() polls the event with a wait of zero, and on an
    // auto-reset event the first such poll would clear it and end the busy state early.
    m_loading = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // Without options, without an OPTIONS block or with a type other than 582 and 584, m_type
    // keeps its default of 584. This must be settled before OnInitDialog, since the loader reads
    // m_type.
    if (m_options.IsEmpty()) return;
    CTextExchange text(m_options);
    CString block;
    if (text.GetOptField("OPTIONS", block) != 0) return;
    CTextExchange opts(block);
    long type = 0;
    if (opts.GetNeedField("Type", type) == 0 && (type == 582 || type == 584)) m_type = type;
}

CStaffListDlg::~CStaffListDlg() {
    ::CloseHandle(m_loading);
}

CString CStaffListDlg::PlacementSection() const {
    CString section;
    // The passport ID is part of the section, so sizes are kept separately for each ID.
    // OnInitDialog and OnDestroy must use the same section and keys.
    section.Format("%s\\%s\\%s", "DialogParameters", GetPassport()->ID, "Pardoval\\CStaffListDlg");
    return section;
}

BOOL CStaffListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The template's GXWND control must be attached before the other grid calls, which work on its
    // window. The column count is set before OnInitialUpdate and the widths after it.
    m_grid.SubclassDlgItem(IDC_STAFF_GRID, this);
    m_grid.Initialize();
    m_grid.m_nColCount = 2;
    m_grid.OnInitialUpdate();
    m_grid.SetWidthColumn(1, 25);
    m_grid.SetWidthColumn(2, 18);
    if (!m_title.IsEmpty()) SetWindowText(m_title);
    CRect rect;
    GetWindowRect(&rect);
    // The current size of the window, as the template made it, is the default when nothing is
    // stored yet. The position is left alone by SWP_NOMOVE.
    const int width = static_cast<int>(orn::profile::GetInt(PlacementSection(), "XSize", rect.Width()));
    const int height = static_cast<int>(orn::profile::GetInt(PlacementSection(), "YSize", rect.Height()));
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    // Buttons the caller hides.
    if (!m_options.IsEmpty()) {
        CTextExchange text(m_options);
        CString block, buttons;
        if (text.GetOptField("OPTIONS", block) == 0) {
            CTextExchange opts(block);
            if (opts.GetOptField("BUTTONS", buttons) == 0) {
                CTextExchange list(buttons);
                CTextExchange button;
                static const std::pair<const char*, UINT> names[] = {
                    {"BUTTON_ADD", IDC_STAFF_ADD},      {"BUTTON_EDIT", IDC_STAFF_EDIT},
                    {"BUTTON_DEL", IDC_STAFF_DELETE},   {"BUTTON_ADDLIST", IDC_STAFF_ADDLIST},
                    {"BUTTON_FIND", IDC_STAFF_FIND},    {"BUTTON_IMPORT", IDC_STAFF_IMPORT},
                    {"BUTTON_EXPORT", IDC_STAFF_EXPORT}};
                for (int f = list.FindFirstBlock("[BUTTON]", button); f; f = list.FindNextBlock(button)) {
                    CString name, visible;
                    button.GetNeedField("Name", name);
                    button.GetNeedField("Visible", visible);
                    // The value "Disable" hides a button; any other text, an empty one included,
                    // shows it. Names that are not in the table are passed over.
                    for (const auto& n : names)
                        if (name == n.first)
                            if (CWnd* w = GetDlgItem(n.second))
                                w->ShowWindow(visible == "Disable" ? SW_HIDE : SW_SHOW);
                }
            }
        }
    }
    // Started last, when the grid and buttons are ready to receive the result. The loader gets
    // this dialog through the pair's pParam.
    StdThreadProgress(this, &CStaffListDlg::LoadList, this, LoadedMessage());
    return TRUE;
}

UINT CStaffListDlg::LoadList(LPVOID param) {
    auto* pair = static_cast<sThreadProgressPair*>(param);
    auto* dlg = static_cast<CStaffListDlg*>(pair->pParam);
    CThreadProgress* progress = pair->pProgress;
    // A second load while one is running ends here without touching the event or the list.
    if (dlg->Loading()) return 0;
    ::SetEvent(dlg->m_loading);
    // The worker opens a connection of its own and does not share MainConnection, which the
    // dialog's handlers use on their thread.
    MarvoSql sql;
    sql.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    // Only open employees: a deleted one is a closed code.
    std::vector<sChoiceAnalytic> codes;
    LoadChoiceAnalytics(codes, dlg->m_type, &sql, 1);
    progress->SetRange(0, static_cast<long>(codes.size()));
    progress->SetInfoText("загрузка списка справочника. Ждите...");
    progress->SetPos(0);
    // The list is filled apart and handed over whole on the dialog's thread.
    auto* items = new CCompareArray;
    for (size_t i = 0; i < codes.size(); ++i) {
        CStaff s;
        s.SetName(codes[i].AnalyticName);
        // The account type field serves as the carrier of the analytics code: code 17 is stored as
        // "17", and OnEdit and OnDelete turn it back with atol. Overwriting it in a grid item
        // would cut the row off from its record.
        s.SetAccountType(std::to_string(codes[i].AnalyticCode).c_str());
        char account[32] = {};
        // Part 1 of the contents holds the account; OnEdit writes the same part back.
        codes[i].GetContentsPart(1, account, sizeof(account));
        s.SetAccount(account);
        items->Add(s);
        progress->SetPos(static_cast<long>(i + 1));
    }
    // After this the array belongs to the message: OnLoaded frees it, and the worker must not
    // touch it once it is posted.
    sql.ShutConnection();
    ::PostMessage(dlg->GetSafeHwnd(), LoadedMessage(), 1, reinterpret_cast<LPARAM>(items));
    ::SetEvent(progress->GetStopEvent());
    ::SendMessage(progress->GetDialog()->GetSafeHwnd(), WM_CLOSE, 0, 0);
    return 0;
}

LRESULT CStaffListDlg::OnLoaded(WPARAM wParam, LPARAM lParam) {
    // One message serves two events: wParam 1 brings the filled array in lParam, and any other
    // value says that the progress window is gone.
    if (wParam == 1) {
        std::unique_ptr<CCompareArray> items(reinterpret_cast<CCompareArray*>(lParam));
        // The items are copied and the posted array is freed on return. The event is reset just
        // after that, so commands are accepted again when the list is complete.
        m_grid.m_items = *items;
        ::ResetEvent(m_loading);
        m_grid.Redraw();
        return 0;
    }
    // The progress window has gone.
    if (m_grid.GetRowCount() > 0) m_grid.SetCurrentCell(1, 1);
    m_grid.FitColumns();
    return 0;
}

BOOL CStaffListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // OK and cancel pass through because OnOK and OnCancel test Loading() themselves. Everything
    // else is swallowed during a load, which would overwrite changes made to the list in the
    // meantime.
    if (id != IDOK && id != IDCANCEL && Loading()) {
        m_grid.SetFocus();
        return TRUE;
    }
    switch (id) {
    // Buttons and menu items have different ids but share a handler, so both ways behave alike.
    case IDC_STAFF_ADD:
    case ID_LIST_ADD:
        OnAdd();
        return TRUE;
    case IDC_STAFF_EDIT:
    case ID_LIST_EDIT:
        OnEdit();
        return TRUE;
    case IDC_STAFF_DELETE:
    case ID_LIST_DELETE:
        OnDelete();
        return TRUE;
    case IDC_STAFF_FIND:
        OnFind();
        return TRUE;
    case IDC_STAFF_IMPORT:
        OnImport();
        return TRUE;
    case IDC_STAFF_EXPORT:
        OnExport();
        return TRUE;
    case IDC_STAFF_ADDLIST:
        OnAddFromList();
        return TRUE;
    case ID_STAFF_SORT_UP:
        m_grid.SortBy(0);
        return TRUE;
    case ID_STAFF_SORT_DOWN:
        m_grid.SortBy(1);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CStaffListDlg::OnOK() {
    if (Loading()) return;
    // With nothing chosen the loop adds nothing, yet the dialog still ends with 1; callers should
    // look at the array and not just at the result.
    for (int i : m_grid.ChosenItems()) {
        CStaff s;
        s.SetName(m_grid.m_items[i].Name());
        s.SetAccount(m_grid.m_items[i].Account());
        // The internal analytics code stays behind: the caller gets a fixed text in the account
        // type and cannot take the code for an account type.
        s.SetAccountType("Значение по умолчанию");
        if (m_selected) m_selected->Add(s);
    }
    EndDialog(1);
}

void CStaffListDlg::OnCancel() {
    if (Loading()) return;
    EndDialog(2);
}

void CStaffListDlg::OnDestroy() {
    // The size has to be read while the window still exists, so this comes before the base call.
    // It is saved whichever way the dialog was closed.
    CRect rect;
    GetWindowRect(&rect);
    orn::profile::WriteInt(PlacementSection(), "XSize", rect.Width());
    orn::profile::WriteInt(PlacementSection(), "YSize", rect.Height());
    CDialog::OnDestroy();
}

void CStaffListDlg::OnAdd() {
    CString name, account;
    CStaffEditDlg dlg("Добавление записи", name, account, this);
    if (dlg.DoModal() != IDOK) return;
    // One employee goes through the same routine as an import, as a list of one line in the mode
    // that adds all. The account is cleaned first; the name is passed as typed.
    long stored = StoreStaff(*MainConnection, m_type, kStaffAddAll, {{name, CleanAccount(account)}},
                             m_grid.m_items, [](long rc) { ShowError(rc); });
    if (stored > 0) m_grid.FitColumns();
}

void CStaffListDlg::OnEdit() {
    const int item = m_grid.CurrentItem();
    if (item < 0) {
        Box(this, "Выберите запись!", "Внимание", MB_OK | MB_ICONWARNING);
        return;
    }
    // A reference into the grid's array, so the setters below change the shown row directly. The
    // account type is left as it is because it holds the code used to find the record.
    CStaff& s = m_grid.m_items[item];
    CString name = s.Name(), account = s.Account();
    CStaffEditDlg dlg("Редактирование записи", name, account, this);
    if (dlg.DoModal() != IDOK) return;
    account = CleanAccount(account);
    s.SetName(name);
    s.SetAccount(account);
    m_grid.FitColumns();
    sChoiceAnalytic code;
    code.AnalyticType = m_type;
    code.AnalyticCode = std::atol(s.AccountType());
    // The record is read first, so that the change below replaces the account and the name and
    // carries the other fields over as stored.
    if (code.Select(0, MainConnection) != 1) {
        Box(this, "Не могу найти соответствующую аналитику", "Ошбка", MB_OK | MB_ICONERROR);
        return;
    }
    SetContentsField(code, 1, account);
    // Clearing the field and copying at most its size less one leaves the last byte zero, so a
    // long name is cut and still terminated.
    std::memset(code.AnalyticName, 0, sizeof(code.AnalyticName));
    std::strncpy(code.AnalyticName, name, sizeof(code.AnalyticName) - 1);
    if (code.Change(0, MainConnection) != 1)
        Box(this, "Не могу обновить соответствующую аналитику", "Ошбка", MB_OK | MB_ICONERROR);
}

void CStaffListDlg::OnDelete() {
    if (Box(this, "Удалить выбранные записи?", "Внимание", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    std::vector<int> removed;
    for (int i : m_grid.ChosenItems()) {
        sChoiceAnalytic code;
        code.AnalyticType = m_type;
        code.AnalyticCode = std::atol(m_grid.m_items[i].AccountType());
        // The record is closed and not erased. A failure is reported for that employee and the
        // loop goes on; its row stays in the list because its index is not collected.
        if (code.Close(0, MainConnection) == 1) {
            removed.push_back(i);
        } else {
            CString text;
            text.Format("Не могу удалить (закрыть) запись в аналитике %d с кодом %d",
                        static_cast<int>(m_type), static_cast<int>(code.AnalyticCode));
            Box(this, text, "Ошибка", MB_OK | MB_ICONERROR);
        }
    }
    // Removal runs from the highest index down, since each one shifts the items behind it. For
    // items 1 and 3, taking 1 first would move 3 to index 2, and the second step would hit the
    // wrong employee.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        m_grid.m_items.RemoveAt(*it);
    // The rows moved up under the current cell: no row stays chosen, so an
    // edit cannot fall on an employee the user did not pick.
    m_grid.ClearSelection();
    m_grid.ResetCurrentCell(FALSE);
    m_grid.FitColumns();
}

void CStaffListDlg::OnFind() {
    CString name = m_criteria.Name(), account = m_criteria.Account();
    CStaffEditDlg dlg("Поиск сотрудника", name, account, this);
    if (dlg.DoModal() != IDOK) return;
    // The criteria are kept in the dialog, so the next search opens with them and can go on from
    // the row found last.
    m_criteria.SetName(name);
    m_criteria.SetAccount(account);
    auto matches = [&](const CStaff& s) {
        // Empty criteria do not take part, and if both are empty nothing matches. Filled ones must
        // both be contained in the item's texts, compared with regard to case.
        const bool byName = !name.IsEmpty(), byAccount = !account.IsEmpty();
        if (!byName && !byAccount) return false;
        if (byName && !std::strstr(s.Name(), name)) return false;
        if (byAccount && !std::strstr(s.Account(), account)) return false;
        return true;
    };
    const int count = static_cast<int>(m_grid.m_items.GetSize());
    // The search begins after the current row; with none, CurrentItem gives -1 and it begins at 0.
    // With item 4 of 10 current, this pass covers items 5 to 9 and the second one 0 to 4.
    const int start = m_grid.CurrentItem() + 1;
    for (int i = start; i < count; ++i)
        if (matches(m_grid.m_items[i])) {
            m_grid.SetCurrentCell(i + 1, 1);
            return;
        }
    // From 0 the first pass has already covered the whole list, so there is nothing to start over
    // for.
    if (start == 0) return;
    if (Box(this, "Достигнут конец списка. \nПродолжить поиск сначала?", "Внимание",
            MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    for (int i = 0; i < start && i < count; ++i)
        if (matches(m_grid.m_items[i])) {
            m_grid.SetCurrentCell(i + 1, 1);
            return;
        }
    Box(this, "Поиск окончен", "Внимание", MB_OK | MB_ICONINFORMATION);
}

void CStaffListDlg::OnExport() {
    CString path;
    if (!ChooseFile(false, this, nullptr, "TXT Files (*.txt)|*.txt|All Files (*.*)|*.*||", "txt", "*.txt",
                    path))
        return;
    // The export takes all items in their present order, whatever rows are selected.
    if (!WriteWholeFile(path, StaffExportText(m_grid.m_items)))
        Box(this, "Не могу открыть файл для записи.", "Ошибка", MB_OK | MB_ICONERROR);
    m_grid.SetFocus();
}

void CStaffListDlg::Store(int mode, const std::vector<sStaffLine>& lines) {
    StoreStaff(*MainConnection, m_type, mode, lines, m_grid.m_items, [](long rc) { ShowError(rc); });
}

void CStaffListDlg::OnImport() {
    CString path;
    if (!ChooseFile(true, this, nullptr,
                    "TXT Files (*.txt)|*.txt|CSV Files (*.csv)|*.csv|All Files (*.*)|*.*||", "txt", "", path))
        return;
    std::string text;
    // The file is read before the mode is asked for, so an unreadable one ends the import without
    // a further question.
    if (!ReadWholeFile(path, text)) {
        Box(this, "Не могу открыть файл для чтения.", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    // The last four characters are compared in lower case, so "Staff.CSV" is read as CSV. Any
    // other ending, or none, is read as text.
    CString extension = path.Right(4);
    extension.MakeLower();
    const StaffFileKind kind = extension == ".csv" ? StaffFileKind::Csv : StaffFileKind::Text;
    CStaffModeDlg modeDlg(this);
    const int mode = static_cast<int>(modeDlg.DoModal());
    if (mode != kStaffAddMissing && mode != kStaffAddAll && mode != kStaffReplace) {
        m_grid.FitColumns();
        return;
    }
    std::vector<sStaffLine> lines;
    CString error;
    // On a parse error lines may still hold employees; the two adding modes store those, and the
    // error is shown afterwards.
    const bool whole = ParseStaffFile(text, kind, lines, error);
    // A broken file never replaces the dictionary: nothing of it is stored then.
    if (whole || mode != kStaffReplace) Store(mode, lines);
    if (!whole) Box(this, error, "Ошибка", MB_OK | MB_ICONERROR);
    m_grid.FitColumns();
    m_grid.SetFocus();
}

void CStaffListDlg::OnAddFromList() {
    CStaffModeDlg modeDlg(this);
    const int mode = static_cast<int>(modeDlg.DoModal());
    if (mode != kStaffAddMissing && mode != kStaffAddAll && mode != kStaffReplace) {
        m_grid.FitColumns();
        return;
    }
    std::vector<sStaffLine> lines;
    // source may be null, in which case lines stays empty. The texts are copied, so the caller's
    // array is not changed.
    if (m_source)
        for (INT_PTR i = 0; i < m_source->GetSize(); ++i)
            lines.push_back({(*m_source)[i].Name(), (*m_source)[i].Account()});
    Store(mode, lines);
    m_grid.FitColumns();
    m_grid.SetFocus();
}

void AppendStaffResources(orn::res::Table& t) {
    using orn::res::DialogItem;
    constexpr DWORD kPush = WS_TABSTOP | BS_PUSHBUTTON;
    // WS_THICKFRAME makes the list dialog resizable, which is why its size is saved and restored;
    // the two other dialogs have fixed frames.
    orn::res::DialogTemplate list{IDD_STAFF_LIST,
                                  "Справочник сотрудников",
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  380,
                                  230};
    list.items = {
        {1014, "Button", "Сотрудники", BS_GROUPBOX, 5, 3, 290, 200},
        {IDC_STAFF_GRID, "GXWND", "", WS_TABSTOP | WS_BORDER, 10, 14, 280, 185},
        {1015, "Static", "Для выбора нескольких записей удерживайте клавишу CTRL", 0, 10, 206, 280, 8},
        {IDOK, "Button", "Загрузить", WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 214, 60, 14},
        {IDCANCEL, "Button", "Закрыть", kPush, 315, 214, 60, 14},
        {IDC_STAFF_ADD, "Button", "Добавить", kPush, 305, 10, 70, 14},
        {IDC_STAFF_EDIT, "Button", "Редактировать", kPush, 305, 27, 70, 14},
        {IDC_STAFF_DELETE, "Button", "Удалить", kPush, 305, 44, 70, 14},
        {IDC_STAFF_ADDLIST, "Button", "Добавить \nиз списка", kPush | BS_MULTILINE, 305, 61, 70, 20},
        {IDC_STAFF_FIND, "Button", "Поиск", kPush, 305, 84, 70, 14},
        {IDC_STAFF_IMPORT, "Button", "Импорт справочника", kPush, 70, 214, 80, 14},
        {IDC_STAFF_EXPORT, "Button", "Экспорт справочника", kPush, 155, 214, 80, 14},
    };
    t.dialogs.push_back(list);
    // The title is empty because CStaffEditDlg sets it from its caption: the same template serves
    // adding, editing and searching.
    orn::res::DialogTemplate edit{IDD_STAFF_EDIT,
                                  "",
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  250,
                                  60};
    edit.items = {
        {0xFFFF, "Static", "Сотрудник", 0, 5, 7, 50, 8},
        {IDC_STAFF_NAME, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 5, 185, 12},
        {0xFFFF, "Static", "Номер счета", 0, 5, 24, 50, 8},
        {IDC_STAFF_ACCOUNT, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 22, 185, 12},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 120, 42, 60, 14},
        {IDCANCEL, "Button", "Отмена", kPush, 185, 42, 60, 14},
    };
    t.dialogs.push_back(edit);
    orn::res::DialogTemplate mode{IDD_STAFF_IMPORT_MODE,
                                  "Экспорт данных",
                                  DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                  "MS Sans Serif",
                                  8,
                                  0,
                                  0,
                                  200,
                                  90};
    // The mode values stand in as control ids, which CStaffModeDlg relies on when it ends with the
    // id of the pressed button.
    mode.items = {
        {static_cast<UINT>(kStaffAddMissing), "Button", "Добавить несуществующие записи",
         WS_TABSTOP | BS_DEFPUSHBUTTON, 5, 5, 190, 14},
        {static_cast<UINT>(kStaffAddAll), "Button", "Добавить все записи", kPush, 5, 22, 190, 14},
        {static_cast<UINT>(kStaffReplace), "Button", "Заменить список", kPush, 5, 39, 190, 14},
        {IDCANCEL, "Button", "Отменить", kPush, 5, 65, 190, 14},
    };
    t.dialogs.push_back(mode);
    orn::res::MenuTemplate menu;
    menu.id = IDR_STAFF_MENU;
    // The outer entry is a popup that wraps the real commands, as a context menu is shown from a
    // submenu. The sort entries are enabled through OnUpdateSort.
    menu.items = {{0,
                   "Список сотрудников",
                   MF_POPUP,
                   {{ID_LIST_ADD, "Добавить", MF_STRING, {}},
                    {ID_LIST_EDIT, "Редактировать", MF_STRING, {}},
                    {ID_LIST_DELETE, "Удалить", MF_STRING, {}},
                    {0, "", MF_SEPARATOR, {}},
                    {0,
                     "Сортировать",
                     MF_POPUP,
                     {{ID_STAFF_SORT_UP, "По возрастанию", MF_STRING, {}},
                      {ID_STAFF_SORT_DOWN, "По убыванию", MF_STRING, {}}}}}}};
    t.menus.push_back(menu);
}
