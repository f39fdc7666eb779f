/*
 * Runs the dialog that edits an IBAN account request: a host window with the buttons, and inside
 * it a view with the list date and a grid of employees. The view owns the vector of rows, while
 * the grid and the saved-lists dialog work on it through pointers, so a change to the rows has to
 * be followed by a repaint. Opening reads the parameters Date and _Table into the view, and saving
 * writes them back. Saved staff lists live in two places joined by a code: the analytic
 * dictionary, type 585, holds name and description, and a text file holds the rows.
 */
#include "salarydlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "analyticchoice.h"
#include "dictionaries/pardoval/staffdict.h"
#include "classloader.h"
#include "contentsfield.h"
#include "core/tevrand/checkmsgbox.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "platform/grid/gxdefs.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/commdlg.h"
#include "platform/win/path.h"
#include "platform/win/profile.h"
#include "querytype.h"
#include "resource.h"
#include "core/ostrevan/showerror.h"

namespace {

// Binary mode hands the import parsers the file's bytes unchanged, line ends included. False means
// the file could not be opened, and text is then left as it was; an empty file gives true with an
// empty text.
bool ReadWholeFile(const CString& path, std::string& text) {
    std::ifstream in(orn::path::NativeString(path), std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

} // namespace

// ------------------------------------------------------------------ grid

void CSalaryTableWnd::Attach(CWnd* form, UINT id, std::vector<amberlin::CStaff>* rows) {
    // The grid keeps the pointer and copies nothing, so the vector has to outlive the grid. Its
    // contents may be replaced or reordered freely without attaching again.
    m_form = form;
    m_rows = rows;
    // A repeated call keeps the window already made and sets only the pointers and columns anew.
    if (!m_hWnd) Create(form, id);
    m_nColCount = 2;
    OnInitialUpdate();
    SetWidthColumn(0, 7); // its title "№ п/п" whole
    SetWidthColumn(1, 40);
    SetWidthColumn(2, 34); // an account in its printed IBAN form, whole
    Invalidate(FALSE);
}

char* CSalaryTableWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список сотрудников");
    return buffer;
}

// The base fills every cell first; only the three titles of the top row are then replaced, so the
// row headers below stay as the base wrote them.
char* CSalaryTableWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CStdGridWnd::GetTitle(row, col, buffer, style);
    const char* titles[] = {"№ п/п", "ФИО (полностью)", "Номер счета"};
    if (row == 0 && col <= 2) std::strcpy(buffer, titles[col]);
    return buffer;
}

// With no vector attached the base's count stands alone, so the grid can be asked for its size at
// any time.
ROWCOL CSalaryTableWnd::GetRowCount() {
    return CStdGridWnd::GetRowCount() + (m_rows ? static_cast<ROWCOL>(m_rows->size()) : 0);
}

// GetValidDataIndexForRow is the one way from a grid row to a vector index, here and in the
// editing methods. A row without an employee gives an empty string; any column other than 1 shows
// the account.
char* CSalaryTableWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const int i = GetValidDataIndexForRow(row);
    if (!m_rows || i < 0 || i >= static_cast<int>(m_rows->size())) return buffer;
    const amberlin::CStaff& r = (*m_rows)[i];
    // The caller's buffer must hold 1024 bytes. A longer text is cut to 1023 on screen only; the
    // row keeps it whole.
    std::snprintf(buffer, 1024, "%s", (col == 1 ? r.Name : r.Account).GetString());
    style.SetControl(GX_IDS_CTRL_EDIT);
    return buffer;
}

// Editing is limited to the name and account of existing rows. The amount and the account type are
// not shown in this grid and keep the values they came with.
BOOL CSalaryTableWnd::CanEditCell(ROWCOL row, ROWCOL col) {
    const int i = GetValidDataIndexForRow(row);
    return m_rows && (col == 1 || col == 2) && i >= 0 && i < static_cast<int>(m_rows->size());
}

// Asks CanEditCell again, which also proves the index used below is in range. The text is stored
// as typed; a "~" in it is caught only when the form is saved, in _SetInputParam.
void CSalaryTableWnd::StoreCell(ROWCOL row, ROWCOL col, const CString& text) {
    if (!CanEditCell(row, col)) return;
    amberlin::CStaff& r = (*m_rows)[GetValidDataIndexForRow(row)];
    (col == 1 ? r.Name : r.Account) = text;
    RedrawRowCol(row, col, row, col);
}

void CSalaryTableWnd::AddRow() {
    if (!m_rows) return;
    m_rows->emplace_back(CString(), CString());
    // GetRowCount reads the vector, so this has to come after emplace_back: the cursor then lands
    // on the new row's name, ready for typing.
    SetCurrentCell(GetRowCount(), 1);
    Invalidate(FALSE);
}

// Deletes the selected rows after one question, on which No is the default button. Without a
// current cell nothing happens, even if the list has rows.
void CSalaryTableWnd::DeleteRows() {
    ROWCOL row = 0, col = 0;
    if (!m_rows || m_rows->empty() || !GetCurrentCell(row, col)) return;
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, TRUE);
    std::vector<int> indexes;
    for (INT_PTR k = 0; k < selected.GetSize(); ++k) {
        // Titles and rows outside the list give an index that fails the test below, so they are
        // neither counted in the question nor deleted.
        const int i = GetValidDataIndexForRow(selected[k]);
        if (i >= 0 && i < static_cast<int>(m_rows->size())) indexes.push_back(i);
    }
    if (indexes.empty()) return;
    CString question;
    if (indexes.size() == 1)
        question.Format("Вы действительно хотите удалить строку из списка с номером %s?",
                        (*m_rows)[indexes[0]].Account.GetString());
    else
        question.Format("Вы действительно хотите удалить %d строк(и) из списка?",
                        static_cast<int>(indexes.size()));
    if (MessageBox(question, "Подтверждение", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES) return;
    // Indexes are put in order, stripped of repeats and erased from the highest down. For {3, 1,
    // 3} this leaves {1, 3}: row 3 goes first and 1 still names the same employee. Erasing 1 first
    // would shift the rest, and a repeated 3 would take a neighbour.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
        m_rows->erase(m_rows->begin() + *it);
    ClearSelection();
    // The cursor keeps its row number unless the list became too short: with five rows, the cursor
    // on 5 and rows 4 and 5 deleted, it goes to row 3. An empty list has no row to put it on.
    if (!m_rows->empty()) SetCurrentCell(std::min<ROWCOL>(row, static_cast<ROWCOL>(m_rows->size())), col);
    Invalidate(FALSE);
}

// Sorts the vector itself, so the request is saved in the new order as well. The column comes from
// the current cell: 1 becomes key 0 (name) and 2 becomes key 1 (account) of CStaff::Compare. The
// sort is stable, so sorting by account and then by name leaves equal names ordered by account.
void CSalaryTableWnd::Sort(bool ascending) {
    ROWCOL row = 0, col = 0;
    if (!m_rows || m_rows->empty() || !GetCurrentCell(row, col) || (col != 1 && col != 2)) return;
    const int key = col == 1 ? 0 : 1;
    std::stable_sort(
        m_rows->begin(), m_rows->end(), [&](const amberlin::CStaff& a, const amberlin::CStaff& b) {
            // Compare is not a const method, hence the casts. Both directions test strictly, so
            // equal rows give false either way, as std::stable_sort requires.
            const int c = const_cast<amberlin::CStaff&>(a).Compare(key, const_cast<amberlin::CStaff*>(&b));
            return ascending ? c < 0 : c > 0;
        });
    Invalidate(FALSE);
}

void CSalaryTableWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_TAB: {
        // The next cell, along the row and on to the next one; past the last
        // (or before the first, with Shift) the form's next field.
        const bool back = ::GetKeyState(VK_SHIFT) < 0;
        ROWCOL row = 0, col = 0;
        const ROWCOL rows = GetRowCount(), first = LastHeaderRow() + 1;
        // With an empty list, or a current cell outside the data rows, none of the moves below
        // applies and Tab leaves the grid at once.
        if (GetCurrentCell(row, col) && row >= first && row <= rows) {
            if (!back && col < 2) {
                SetCurrentCell(row, col + 1);
                return;
            }
            // In a list of three rows, Tab in row 2, column 2 goes to row 3, column 1, and
            // Shift+Tab there comes back. Tab in row 3, column 2 finds no further cell and falls
            // through to the form.
            if (!back && row < rows) {
                SetCurrentCell(row + 1, 1);
                return;
            }
            if (back && col > 1) {
                SetCurrentCell(row, col - 1);
                return;
            }
            if (back && row > first) {
                SetCurrentCell(row - 1, 2);
                return;
            }
        }
        // Sent to the form's parent, the host dialog. With a zero last argument, 1 asks for the
        // previous control and 0 for the next.
        if (m_form) m_form->GetParent()->SendMessage(WM_NEXTDLGCTL, back ? 1 : 0, 0);
        return;
    }
    case VK_INSERT:
        AddRow();
        return;
    case VK_DELETE:
        DeleteRows();
        return;
    default:
        CStdGridWnd::OnKeyDown(key, repeat, flags);
    }
}

// TPM_RETURNCMD makes the menu return the chosen command instead of sending it, so the switch
// below acts on it directly. A menu closed without a choice returns 0, which matches no case.
BOOL CSalaryTableWnd::OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint point) {
    CModuleResourceManage resources(amberlin::ResourceModule());
    HMENU menu = ::LoadMenu(amberlin::ResourceModule(), MAKEINTRESOURCE(IDR_STAFF_GRID_MENU));
    if (!menu) return TRUE;
    HMENU popup = ::GetSubMenu(menu, 0);
    // Sorting follows a click on a column's title.
    if (row != 0) {
        ::EnableMenuItem(popup, ID_STAFF_SORT_UP, MF_BYCOMMAND | MF_GRAYED);
        ::EnableMenuItem(popup, ID_STAFF_SORT_DOWN, MF_BYCOMMAND | MF_GRAYED);
    } else if (col >= 1) {
        // Sort takes its column from the current cell, so the column whose title was clicked is
        // made current before the menu opens.
        SetCurrentCell(std::max<ROWCOL>(1, GetRowCount() ? 1 : 0), col);
    }
    ClientToScreen(&point);
    const UINT cmd =
        ::TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    switch (cmd) {
    case ID_STAFF_ADD:
        AddRow();
        break;
    case ID_STAFF_DELETE:
        DeleteRows();
        break;
    case ID_STAFF_SORT_UP:
    case ID_STAFF_SORT_DOWN:
        Sort(cmd == ID_STAFF_SORT_UP);
        break;
    }
    return TRUE;
}

// ------------------------------------------------------------------ view

BEGIN_MESSAGE_MAP(CSalaryView, CFormView)
ON_WM_SIZE()
END_MESSAGE_MAP()

CSalaryView::CSalaryView(CSalaryDlg* host) : CFormView(IDD_SALARY_VIEW), m_pHost(host), m_date() {}

// The four numbers after each id are its shares of the growth in x, y, width and height, counted
// in halves: 2 is all of it, 0 none. If the view becomes 30 pixels wider and 20 higher, grid 1004
// grows by 30 and 20, while button 1033 only moves down by 20.
void CSalaryView::OnSize(UINT type, int cx, int cy) {
    CFormView::OnSize(type, cx, cy);
    // The list's frame and grid grow with the view; its two buttons go down.
    m_follower.Follow(this, type, cx, cy,
                      {{1035, 0, 0, 2, 2}, {1004, 0, 0, 2, 2}, {1033, 0, 2, 0, 0}, {1034, 0, 2, 0, 0}});
}

BOOL CSalaryView::Create(CWnd* parent, const CRect& rect) {
    if (!CFormView::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parent,
                           AFX_IDW_PANE_FIRST))
        return FALSE;
    // This first exchange binds the date field to m_dateEdit. The second one, after
    // _InitInputParam, puts the date that was read on screen.
    UpdateData(FALSE);
    // The grid is attached while the vector is still empty; it reads the rows when it draws, so
    // those added by _InitInputParam show without another call.
    m_grid.Attach(this, 1004, &m_rows);
    _InitInputParam();
    UpdateData(FALSE);
    m_follower.Start(this);
    return TRUE;
}

// Only the date passes through here. Grid cells are written to the rows by StoreCell as they are
// edited, so UpdateData does not move them.
void CSalaryView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, 1000, m_dateEdit);
    DDX_Date(pDX, 1000, m_date);
}

// Fills the view for editing (mode 1) and copying (mode 2); in any other mode the list starts
// empty. A parameter that cannot be read does not stop the form: its name is collected, and one
// message lists them all.
void CSalaryView::_InitInputParam() {
    const int mode = m_pHost->m_nMode;
    if (mode != 1 && mode != 2) return;
    std::vector<CParam>& params = *m_pHost->m_pParams;
    CString missing, errors;
    // A copy takes the rows but not the date, so m_date keeps its initial value and no missing
    // date is reported.
    if (mode == 1) {
        Date date(0L);
        if (GetParamDate(params, "Date", date, errors) == 0)
            m_date = date;
        else
            missing += "Date ";
    }
    CString table;
    if (GetParamValue(params, "_Table", table, errors) == 0) {
        for (const amberlin::CStaff& r : amberlin::ReadTable(table))
            m_rows.push_back(r);
    } else {
        missing += "_Table ";
    }
    if (!missing.IsEmpty())
        MessageBox("Ошибка при инициализации параметра(ов):" + missing, "Предупреждение",
                   MB_OK | MB_ICONEXCLAMATION);
}

// Returns 1 when the parameters were written and 0 after a message; SaveForm passes this on to the
// host. Typed values are read first, then duplicates are settled, then the rows are checked and
// written.
int CSalaryView::_SetInputParam() {
    UpdateData(TRUE);
    // Comes before the check for "~", so that the row number in that message fits the list as the
    // user sees it afterwards.
    RemoveDuplicateRows();
    m_grid.Invalidate(FALSE);
    // A "~" ends a cell of the table text: a name or account holding one would
    // lose its cell and take another row's value.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Name.Find('~') >= 0 || m_rows[i].Account.Find('~') >= 0) {
            CString text;
            text.Format("Строка %d списка содержит недопустимый символ '~'.", static_cast<int>(i + 1));
            MessageBox(text, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
            return 0;
        }
    std::vector<CParam>& params = *m_pHost->m_pParams;
    CString errors;
    // The chain stops at the first write that fails, and the message below shows the text left in
    // errors. The empty string given to WriteTable becomes the Sum1 of every row.
    bool ok = SetParamDate(params, "Date", m_date, errors) == 0 &&
              SetParamValue(params, "_Table", amberlin::WriteTable(m_rows, ""), errors) == 0;
    // These lines exist only after an import in the FSZN layout; for lists from other sources the
    // parameter is not written.
    if (ok && !m_pHost->m_fszn.IsEmpty())
        ok = SetParamValue(params, "TableFSZN", m_pHost->m_fszn, errors) == 0;
    if (!ok) {
        MessageBox(errors, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

// Two rows are duplicates when name and account are both equal; amount and type are not compared.
// The earlier row stays and the later one is offered for deletion. For A, B, A, A with Yes each
// time: row 3 goes, the last A moves into its place and goes too, leaving A, B.
void CSalaryView::RemoveDuplicateRows() {
    // The check box in the message sets applyToAll; from then on lastAnswer decides each further
    // pair silently. Its starting IDNO is never used as a decision, because applyToAll begins at 0
    // and the first pair is always asked about.
    int applyToAll = 0, lastAnswer = IDNO;
    for (size_t i = 0; i < m_rows.size(); ++i)
        for (size_t j = i + 1; j < m_rows.size();) {
            if (m_rows[i].Account != m_rows[j].Account || m_rows[i].Name != m_rows[j].Name) {
                ++j;
                continue;
            }
            int answer = lastAnswer;
            if (!applyToAll) {
                CString text;
                text.Format("Найдена повторяющаяся запись.\r\nФИО: %s\nНомер счета: %s\r\n\r\nУдалить одну "
                            "из записей?",
                            m_rows[j].Name.GetString(), m_rows[j].Account.GetString());
                answer = StdCheckMessageBox(this, text, "Внимание!", MB_YESNO | MB_ICONEXCLAMATION,
                                            "Применить выбор для всех записей", &applyToAll, -1);
                lastAnswer = answer;
            }
            // After an erase j stays, since the next row has just moved into that position;
            // stepping on would leave that row uncompared.
            if (answer == IDYES)
                m_rows.erase(m_rows.begin() + static_cast<long>(j));
            else
                ++j;
        }
}

void CSalaryView::Refresh() {
    UpdateData(FALSE);
    m_grid.Invalidate(FALSE);
}

void CSalaryView::Import(UINT command) {
    // Takes a date typed but not yet read into m_date, because the Refresh at the end writes
    // m_date back into the field.
    UpdateData(TRUE);
    // The file dialog can change the process's current directory, so it is noted here and restored
    // on every way out: cancel, an unreadable file and the normal end.
    char folder[1024] = {};
    ::GetCurrentDirectory(sizeof folder, folder);
    if (command == ID_IMPORT_FSZN) m_pHost->m_fszn.Empty();
    const char* filter = command == ID_IMPORT_OWN ? "Файл в формате импорта ОРТ (*.*)|*.*||"
                         : command == ID_IMPORT_FSZN ? "Файл в формате импорта ФСЗН (*.txt)|*.txt||"
                                                     : "Файл в формате импорта Модис-М (*.*)|*.*||";
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter, this);
    if (dlg.DoModal() != IDOK) {
        ::SetCurrentDirectory(folder);
        return;
    }
    const CString path = dlg.GetPathName();
    std::string text;
    if (!ReadWholeFile(path, text)) {
        ::SetCurrentDirectory(folder);
        return;
    }
    amberlin::ImportResult r = command == ID_IMPORT_OWN    ? amberlin::ImportOwnLayout(text, path)
                               : command == ID_IMPORT_FSZN ? amberlin::ImportFszn(text, path)
                                                           : amberlin::ImportModis(text, path);
    // Decides whether the file replaces the list on screen. Own and FSZN files with an error do so
    // only if the parser set keepRows; a Modis file does so in any case, with whatever rows it
    // returned, and the error is shown afterwards.
    const bool takeRows = r.error.IsEmpty() || r.keepRows || command == ID_IMPORT_MODIS;
    if (takeRows) {
        // An import replaces the whole list, unlike the staff dictionary, whose choice is added to
        // it.
        m_rows = r.rows;
        // A zero date means that the file named none, and the date already in the form then stays.
        if (Date(0L) < r.date) m_date = r.date;
    }
    if (command == ID_IMPORT_FSZN) m_pHost->m_fszn = r.fsznLines;
    if (!r.error.IsEmpty()) MessageBox(r.error, "Предупреждение", MB_OK | MB_ICONWARNING);
    ::SetCurrentDirectory(folder);
    Refresh();
}

// The dictionary is a class loaded at run time from a separate module. If that fails, a message
// names the module and the form can still be used with typed or imported rows.
void CSalaryView::OnStaffDict() {
    CClassLoader loader;
    auto* dict = loader.LoadClass("CStaffDict", "Pardoval.dll") == 1 ? loader.Get<CIStaffDict>() : nullptr;
    if (!dict) {
        CString text;
        text.Format("%s\r\nПроверьте наличие модуля Pardoval.dll", loader.GetErrorText().GetString());
        MessageBox(text, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    CCompareArray chosen;
    if (dict->ShowStaffDict(&chosen, "Сотрудники", nullptr, this, nullptr) == 1) {
        // Chosen employees go to the end of the list, with the default amount and account type of
        // CStaff.
        for (INT_PTR i = 0; i < chosen.GetSize(); ++i)
            m_rows.emplace_back(CString(chosen[i].Name()), CString(chosen[i].Account()));
        // The first repaint shows the added rows while the questions about duplicates are asked;
        // the second shows what is left.
        Refresh();
        RemoveDuplicateRows();
        Refresh();
    }
}

// The lists dialog writes into m_rows itself through the pointer, so after IDOK there is nothing
// to copy, only to repaint and check for duplicates.
void CSalaryView::OnStaffLists() {
    CStaffListsDlg dlg(this, &m_rows);
    if (dlg.DoModal() == IDOK) {
        Refresh();
        RemoveDuplicateRows();
        Refresh();
    }
}

BOOL CSalaryView::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == 1033) {
            OnStaffDict();
            return TRUE;
        }
        if (LOWORD(wParam) == 1034) {
            OnStaffLists();
            return TRUE;
        }
    }
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CSalaryView::PreTranslateMessage(MSG* msg) {
    // Enter outside the grid is the host's OK: it moves on, or saves with Ctrl or Alt held;
    // Ctrl+Enter in the grid keeps the cell being typed and saves as well.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        // While a cell is being edited the focus can be on a child window of the grid, so both the
        // grid and its children count as being in it.
        const HWND focus = ::GetFocus();
        const HWND grid = m_grid.GetSafeHwnd();
        const bool inGrid = grid && (focus == grid || ::IsChild(grid, focus));
        if (inGrid && ::GetKeyState(VK_CONTROL) < 0) {
            // The cell being typed has to reach the rows before the host saves them. If the grid
            // refuses the text, the key is swallowed and nothing is saved, leaving the user in the
            // cell.
            if (m_grid.IsActiveCurrentCell() && !m_grid.TransferCurrentCell(TRUE)) return TRUE;
            m_pHost->SendMessage(WM_COMMAND, IDOK, 0);
            return TRUE;
        }
        // Plain Enter inside the grid passes this test and goes on to the base class and the grid.
        if (!inGrid) {
            m_pHost->SendMessage(WM_COMMAND, IDOK, 0);
            return TRUE;
        }
    }
    // Escape is the host's, which cancels; "+" and "-" go to the control as typed.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) return FALSE;
    // FALSE skips the base class's own handling of the key and lets the message go on to the
    // focused control.
    if (msg->message == WM_CHAR && (msg->wParam == '+' || msg->wParam == '-')) return FALSE;
    return CFormView::PreTranslateMessage(msg);
}

// ------------------------------------------------------------------ host dialog

BEGIN_MESSAGE_MAP(CSalaryDlg, CStdFormDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CSalaryDlg::CSalaryDlg(int mode, std::vector<CParam>* params, long id, long status, CWnd* parent)
    : CStdFormDlg(IDD_SALARY_DLG, mode, params, nullptr, &m_id, &m_status, parent), m_id(id),
      m_status(status) {}

BOOL CSalaryDlg::OnInitDialog() {
    CStdFormDlg::OnInitDialog();
    sQueryType type;
    type.QueryType = amberlin::kQueryType;
    type.Load();
    const char* suffix = m_nMode == 0   ? " : Добавление"
                         : m_nMode == 1 ? " : Редактирование"
                         : m_nMode == 2 ? " : Копия"
                                        : "";
    // The title is the request type's stored name followed by the mode, for example " : Копия" for
    // mode 2; a mode outside 0 to 2 adds nothing.
    SetWindowText(CString(type.Name) + suffix);
    // The program's icon, found along the resource chain.
    const HICON icon = reinterpret_cast<HICON>(static_cast<UINT_PTR>(17129));
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    return TRUE;
}

// The view's template belongs to this module, so the module's resources are selected before the
// view is created. The strip cut from the bottom of the rectangle is left for the host's buttons.
void CSalaryDlg::CreateForm() {
    CModuleResourceManage resources(amberlin::ResourceModule());
    CRect rect;
    GetClientRect(&rect);
    rect.bottom -= 44;
    m_pView = new CSalaryView(this);
    // After a failure the pointer is null, and SaveForm, FocusControl, OnCommand and OnSize all
    // test it: the host stays open, but SaveForm returns 0 and nothing is saved.
    if (!m_pView->Create(this, rect)) m_pView = nullptr;
    m_follower.Start(this);
}

// Restores the size kept in the profile. Both values must be positive; a missing one reads as 0,
// so a half-saved size counts as none and the size is computed instead.
void CSalaryDlg::LoadWindowSize() {
    // Set before SetWindowPos below, so that the minimum is already in place when the window is
    // resized.
    m_sizeMin = CSize(745, 525);
    const int cx = static_cast<int>(orn::profile::GetInt(GetLayoutKey(), "XSize", 0));
    const int cy = static_cast<int>(orn::profile::GetInt(GetLayoutKey(), "YSize", 0));
    // The first time as large as the whole list's form, as far as the screen allows.
    const CSize size = cx > 0 && cy > 0 ? CSize(cx, cy) : SizeShowingWholeViews(*this);
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CSalaryDlg::SaveForm() {
    return m_pView ? m_pView->_SetInputParam() : 0;
}

// The row and column of a fault go into members, not to the caller, because FocusControl is given
// only a control number and needs them later. There are no pages to turn to, so page is always -1.
long CSalaryDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) {
    if (page) *page = -1;
    return amberlin::CheckQueryInternal(query, parent, controlId, &m_faultRow, &m_faultColumn);
}

// Takes the control number reported by the check: 1000 for the date, 1004 for the rows. A hidden
// or disabled control is left alone, as it cannot take the focus.
void CSalaryDlg::FocusControl(int controlId, int) {
    if (!m_pView || controlId <= 0) return;
    CWnd* control = m_pView->GetDlgItem(controlId);
    if (!control || !control->IsWindowEnabled() || !control->IsWindowVisible()) return;
    control->SetFocus();
    // Fault rows count from 1, as do the grid's data rows under the title. A fault in the third
    // employee's account, row 3 and column 2, selects row 3 and puts the cursor on that cell;
    // without a column the name is taken.
    if (controlId == 1004 && m_faultRow > 0) {
        m_pView->m_grid.SelectRange(CGXRange().SetRows(m_faultRow));
        m_pView->m_grid.SetCurrentCell(m_faultRow, m_faultColumn > 0 ? m_faultColumn : 1);
    }
}

BOOL CSalaryDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == 1011 && HIWORD(wParam) == BN_CLICKED) {
        CModuleResourceManage resources(amberlin::ResourceModule());
        HMENU menu = ::LoadMenu(amberlin::ResourceModule(), MAKEINTRESOURCE(IDR_IMPORT_MENU));
        if (!menu) return TRUE;
        CRect r;
        GetDlgItem(1011)->GetWindowRect(&r);
        // Opens just under the button, whose rectangle is already in screen coordinates. The
        // result is 0 when the menu is closed without a choice, hence the test of cmd before
        // Import.
        const UINT cmd = ::TrackPopupMenu(::GetSubMenu(menu, 0), TPM_RIGHTBUTTON | TPM_RETURNCMD, r.left,
                                          r.bottom, 0, m_hWnd, nullptr);
        ::DestroyMenu(menu);
        if (cmd && m_pView) m_pView->Import(cmd);
        return TRUE;
    }
    if (id == 1020 && HIWORD(wParam) == BN_CLICKED) {
        if (m_pView) m_pView->UpdateData(TRUE);
        return TRUE;
    }
    return CStdFormDlg::OnCommand(wParam, lParam);
}

void CSalaryDlg::OnSize(UINT type, int cx, int cy) {
    CStdFormDlg::OnSize(type, cx, cy);
    // The view fills all but the bottom 40 pixels; OK and Cancel go down and
    // right by half the widening, "Печать" down, "Импорт..." down and right.
    if (m_pView && m_pView->GetSafeHwnd()) m_pView->MoveWindow(0, 0, cx, cy > 40 ? cy - 40 : 0);
    // Same notation as in CSalaryView::OnSize: {IDOK, 1, 2, 0, 0} moves OK right by half of the
    // added width and down by all of the added height, so widening by 40 shifts it 20.
    m_follower.Follow(this, type, cx, cy,
                      {{IDOK, 1, 2, 0, 0}, {IDCANCEL, 1, 2, 0, 0}, {1020, 0, 2, 0, 0}, {1011, 2, 2, 0, 0}});
}

// ------------------------------------------------------------------ saved staff lists

namespace {

// Asks for a list's name and description. The constructor's values fill the fields, and after IDOK
// the caller reads the new ones from m_name and m_description; nothing is stored by the dialog
// itself.
class CStaffListParamDlg : public CDialog {
public:
    CStaffListParamDlg(CWnd* parent, bool add, const CString& name, const CString& description)
        : CDialog(IDD_STAFF_LIST_PARAM, parent), m_add(add), m_name(name), m_description(description) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetWindowText(m_add ? "Добавление записи" : "Редактирование записи");
        return TRUE;
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 1046, m_name);
        DDX_Text(pDX, 1047, m_description);
    }
    bool m_add;
    CString m_name, m_description;
};

} // namespace

// ------------------------------------------------------------------ lists grid

void CListDlgTableWnd::Attach(CStaffListsDlg* dlg, UINT id) {
    // Set before OnInitialUpdate, since GetRowCount and GetString reach the entries through this
    // pointer and treat a null one as an empty list.
    m_dlg = dlg;
    SetIdMenu(IDR_LISTS_GRID_MENU);
    // Takes over the control that the dialog template already made, so the grid's place, size and
    // tab stop come from the template.
    SubclassDlgItem(id, dlg);
    m_nColCount = 2;
    OnInitialUpdate();
    SetWidthColumn(0, 5);
    SetWidthColumn(1, 25);
    SetWidthColumn(2, 45);
    Invalidate(FALSE);
}

char* CListDlgTableWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Списки сотрудников");
    return buffer;
}

char* CListDlgTableWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    const char* titles[] = {"№ п/п", "Список", "Описание"};
    if (row == 0 && col <= 2) std::strcpy(buffer, titles[col]);
    return buffer;
}

ROWCOL CListDlgTableWnd::GetRowCount() {
    return CBaseGridWnd::GetRowCount() + (m_dlg ? static_cast<ROWCOL>(m_dlg->m_entries.size()) : 0);
}

// Row n shows entry n - 1, as row 0 is the title. The first test keeps row 0 out, because row - 1
// would wrap round in an unsigned type.
char* CListDlgTableWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    if (!m_dlg || row < 1 || row > m_dlg->m_entries.size()) return buffer;
    const CStaffListsDlg::Entry& e = m_dlg->m_entries[row - 1];
    std::snprintf(buffer, 1024, "%s", (col == 1 ? e.name : e.description).GetString());
    style.SetHorizontalAlignment(DT_LEFT);
    return buffer;
}

// The index of the chosen list in m_entries, or -1 when there is no current cell or it is not on
// an entry. EditList, DeleteList and OnOK all ask here, so a negative answer is their "nothing
// chosen".
int CListDlgTableWnd::CurrentIndex() {
    ROWCOL row = 0, col = 0;
    if (!m_dlg || !GetCurrentCell(row, col) || row < 1 || row > m_dlg->m_entries.size()) return -1;
    return static_cast<int>(row - 1);
}

void CListDlgTableWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_TAB:
        return;
    case VK_INSERT:
        if (m_dlg) m_dlg->AddCurrent();
        return;
    case VK_DELETE:
        if (m_dlg) m_dlg->DeleteList();
        return;
    default:
        CBaseGridWnd::OnKeyDown(key, repeat, flags);
    }
}

BOOL CListDlgTableWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CBaseGridWnd::OnLButtonDblClkRowCol(row, col, flags, point);
    if (!m_dlg) return TRUE;
    if (row == 0) {
        // The title row sorts by name: ascending first, then each way in turn.
        m_descending = !m_descending;
        const bool descending = m_descending;
        // Whole entries are moved, code included, so a row still leads to its own list after
        // sorting. The comparison is by bytes: capital and small letters are not treated as equal.
        std::stable_sort(m_dlg->m_entries.begin(), m_dlg->m_entries.end(),
                         [descending](const CStaffListsDlg::Entry& a, const CStaffListsDlg::Entry& b) {
                             const int c = std::strcmp(a.name.GetString(), b.name.GetString());
                             return descending ? c > 0 : c < 0;
                         });
        Invalidate(FALSE);
    } else if (row <= m_dlg->m_entries.size()) {
        // The dialog finds the chosen list through CurrentIndex, so the clicked row has to be
        // current before LoadList. A double click on the row number, column 0, goes to the name
        // column.
        SetCurrentCell(row, col > 0 ? col : 1);
        m_dlg->LoadList();
    }
    return TRUE;
}

BOOL CListDlgTableWnd::OnRButtonClickedRowCol(ROWCOL, ROWCOL, UINT, CPoint point) {
    CModuleResourceManage resources(amberlin::ResourceModule());
    CPoint screen = point;
    ClientToScreen(&screen);
    ShowContextMenu(GetIdMenu(), screen);
    return TRUE;
}

// Carries out the context menu's choices. They are handled as commands here, whereas
// CSalaryTableWnd gets its choice as the return value of the menu call.
BOOL CListDlgTableWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_dlg) switch (LOWORD(wParam)) {
        case ID_LISTS_ADD:
            m_dlg->AddCurrent();
            return TRUE;
        case ID_LISTS_EDIT:
            m_dlg->EditList();
            return TRUE;
        case ID_LISTS_DELETE:
            m_dlg->DeleteList();
            return TRUE;
        default:
            break;
        }
    return CBaseGridWnd::OnCommand(wParam, lParam);
}

// ------------------------------------------------------------------ lists dialog

CStaffListsDlg::CStaffListsDlg(CWnd* parent, std::vector<amberlin::CStaff>* target)
    : CDialog(IDD_STAFF_LISTS, parent), m_target(target) {}

CString CStaffListsDlg::RowsFile() {
    // The program's own folder, never the current one.
    return orn::path::ProgramFolder() + "\\res\\A585.txt";
}

// Gets the codes and names of analytic type 585 first, then selects each record by its code,
// because the description is kept in part 1 of the record's contents.
BOOL CStaffListsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    std::vector<sAnalytic> names;
    LoadAnalyticNames(names, 585, MainConnection, 1);
    for (const sAnalytic& a : names) {
        sChoiceAnalytic code;
        code.AnalyticType = 585;
        code.AnalyticCode = a.AnalyticCode;
        if (code.Select(0, MainConnection) != 1) break;
        char description[sChoiceAnalytic::kContentsPartSize] = {};
        code.GetContentsPart(1, description);
        m_entries.push_back({code.AnalyticName, description, code.AnalyticCode});
    }
    // The entries are complete by now, so the grid is set up with its final number of rows.
    m_grid.Attach(this, 1004);
    return TRUE;
}

// Saves the view's current rows as a new list, in two steps: the dictionary entry, then the rows
// in the file under the entry's code. The new entry appears in the grid only after both have
// succeeded. An empty list is refused before any name is asked for.
void CStaffListsDlg::AddCurrent() {
    if (!m_target || m_target->empty()) {
        MessageBox("Текущий список пуст", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    CStaffListParamDlg param(this, true, "", "");
    if (param.DoModal() != IDOK) return;
    sChoiceAnalytic code;
    code.AnalyticType = 585;
    code.AnalyticCode = 0;
    // The type and a zero code are set before this call. The code it returns ties the two halves
    // together: it keys the dictionary record and is written with the rows in the file.
    code.AnalyticCode = code.GetAnCodeRet(MainConnection);
    std::snprintf(code.AnalyticName, sizeof code.AnalyticName, "%s", param.m_name.GetString());
    // Part 1 of the contents stands between slashes: the description "Март" is stored as "/Март/"
    // and read back as "Март" by GetContentsPart. A text longer than the field is cut.
    std::snprintf(code.Contents1, sizeof code.Contents1, "/%s/", param.m_description.GetString());
    code.IsOpen = 1;
    // The code first: rows written under a code the dictionary refused would
    // join the next list that gets it.
    const long rc = code.Add(0, MainConnection);
    if (rc != 1) {
        ShowError(rc, nullptr, GetSafeHwnd());
        return;
    }
    if (!amberlin::AppendStaffList(orn::path::NativeString(RowsFile()), code.AnalyticCode, *m_target)) {
        // A list without its rows is no list: its code is closed again.
        code.IsOpen = 0;
        code.Change(0, MainConnection);
        MessageBox("Ошибка записи списка в файл", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    // The description is read back from the record, so the grid shows it as stored, even where the
    // field's size cut it.
    char description[sChoiceAnalytic::kContentsPartSize] = {};
    code.GetContentsPart(1, description);
    m_entries.push_back({param.m_name, description, code.AnalyticCode});
    m_grid.Invalidate(FALSE);
}

// Changes only the name and description. The rows in the file are found by code, which stays the
// same, so the file is not touched.
void CStaffListsDlg::EditList() {
    const int i = m_grid.CurrentIndex();
    if (i < 0) {
        MessageBox("Выберите запись!", "Внимание", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CStaffListParamDlg param(this, false, m_entries[i].name, m_entries[i].description);
    if (param.DoModal() != IDOK) return;
    m_entries[i].name = param.m_name;
    m_entries[i].description = param.m_description;
    m_grid.Invalidate(FALSE);
    sChoiceAnalytic code;
    code.AnalyticType = 585;
    code.AnalyticCode = m_entries[i].code;
    bool found = false;
    // The stored record is read first, so that Change sends back the fields not edited here with
    // their present values.
    code.Select(0, MainConnection, &found);
    if (!found) return;
    SetContentsField(code, 1, param.m_description);
    std::snprintf(code.AnalyticName, sizeof code.AnalyticName, "%s", param.m_name.GetString());
    code.Change(0, MainConnection);
}

// The dictionary record is not removed but closed by setting IsOpen to 0. The entry leaves the
// grid only when that change was accepted; otherwise a message follows and the entry stays.
void CStaffListsDlg::DeleteList() {
    const int i = m_grid.CurrentIndex();
    if (i < 0) {
        MessageBox("Выберите запись!", "Внимание", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (MessageBox("Удалить выбранную запись?", "Внимание", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    sChoiceAnalytic code;
    code.AnalyticType = 585;
    code.AnalyticCode = m_entries[i].code;
    bool found = false;
    code.Select(0, MainConnection, &found);
    if (!found) {
        MessageBox("Не могу найти соответствующую запись в аналитике", "Ошибка", MB_OK);
    } else {
        code.IsOpen = 0;
        if (code.Change(0, MainConnection) != 1)
            MessageBox("Не могу удалить соответствующую запись в аналитике", "Ошибка", MB_OK);
        else
            m_entries.erase(m_entries.begin() + i);
    }
    m_grid.ClearSelection();
    // Places the cursor after the removal. Deleting the last of four entries (i = 3, size now 3)
    // moves it to row 3; deleting from the middle leaves the row number, which now shows the next
    // entry. An empty grid has no current cell, so it is reset.
    if (m_entries.empty())
        m_grid.ResetCurrentCell(FALSE);
    else if (static_cast<size_t>(i) >= m_entries.size())
        m_grid.SetCurrentCell(static_cast<ROWCOL>(m_entries.size()), 1);
    m_grid.Invalidate(FALSE);
    // Collected after the erase, so the rows of a deleted list drop out of the file, while an
    // entry that could not be closed keeps its rows.
    std::vector<long> codes;
    for (const Entry& e : m_entries)
        codes.push_back(e.code);
    amberlin::KeepStaffLists(orn::path::NativeString(RowsFile()), codes);
}

// Loads the chosen list and closes the dialog. With no entry chosen it stays open, so that the
// user can pick one.
void CStaffListsDlg::OnOK() {
    const std::string path = orn::path::NativeString(RowsFile());
    if (!std::ifstream(path)) {
        MessageBox("Не могу найти файл A585.txt", "Ошибка", MB_OK | MB_ICONERROR);
        EndDialog(IDOK);
        return;
    }
    const int i = m_grid.CurrentIndex();
    if (i < 0) {
        MessageBox("Выберите запись!", "Внимание", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The rows go straight into the view's vector through m_target. The dialog ends with IDOK for
    // an empty list too, and the view then repaints and looks for duplicates.
    if (amberlin::LoadStaffList(path, m_entries[i].code, *m_target) == amberlin::LoadResult::Empty)
        MessageBox("Указанный список пуст!", "Внимание", MB_OK | MB_ICONEXCLAMATION);
    EndDialog(IDOK);
}

BOOL CStaffListsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // 1035 is the "Добавить текущий список" button; the Insert key and the context menu lead to
    // the same AddCurrent.
    if (LOWORD(wParam) == 1035 && HIWORD(wParam) == BN_CLICKED) {
        AddCurrent();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
