/*
 * Shows the cash withdrawal application as a host dialog with a form view in it, a grid of
 * spending goals in the view and a separate dialog for one goal. The view owns the rows, and the
 * grid works on them through a pointer and asks the view to show the total again after a change.
 * On opening, the view reads the parameters into its members and rows; on saving, SetInputParam
 * writes them back as parameters and table text. Enter is used to walk through the fields, so the
 * key handling here decides when it moves on and when it saves.
 */
#include "mondrakdlg.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "analyticchoice.h"
#include "checkmsg.h"
#include "controls/mirandel/gridbtn.h"
#include "core/carbonel/account.h"
#include "core/carbonel/iban.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "plugins/shared/dealframe/dealframe.h"
#include "plugins/shared/dealframe/dealhelpers.h"
#include "querytype.h"
#include "resource.h"
#include "tabletext.h"
#include "waitcursor.h"

namespace {

// The cell control of the grid's picture buttons.
constexpr WORD kPictureButton = 0x7F10;

// The high bit of GetKeyState tells that the key is down. Ctrl or Alt held turns Enter from "next
// field" into "save".
bool Held() {
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

} // namespace

// ---------------------------------------------------------------- the goals grid

BEGIN_MESSAGE_MAP(CGoalTableWnd, orn::plug::CStdGridWnd)
ON_COMMAND(ID_GOALS_ADD, OnAdd)
ON_COMMAND(ID_GOALS_EDIT, OnEdit)
ON_COMMAND(ID_GOALS_DELETE, OnDel)
END_MESSAGE_MAP()

CGoalTableWnd::CGoalTableWnd() {
    // Three data columns: reporting code, goal and amount. Column 0 holds the row number, and the
    // delete buttons stand in a further column at the right.
    m_nColCount = 3;
    SetRowInTheEndForButton(eRowActAdd);
    SetColButtonFromRight(eRowActDel, eRowActDel);
}

// Ties the grid to the view and its rows, neither of which it owns, so both must outlive it. The
// window and the picture control are created only if they do not exist yet.
void CGoalTableWnd::Attach(CMondrakView* view, mondrak::GoalRows* rows) {
    m_view = view;
    m_rows = rows;
    if (!m_hWnd) Create(view, 1005);
    SetIdMenu(IDR_GOALS_MENU);
    if (!GetRegisteredControl(kPictureButton))
        RegisterControl(kPictureButton, new CGXBitmapButtonT(this, mondrak::ResourceModule()));
    SetWidthColumn(0, 4);
    SetWidthColumn(1, 13);
    SetWidthColumn(2, 40);
    SetWidthColumn(3, 17);
    SetWidthColumn(4, 4);
    SetCurrentCell(0, 0);
    Invalidate(FALSE);
}

char* CGoalTableWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Цели расходования");
    return buffer;
}

char* CGoalTableWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CStdGridWnd::GetTitle(row, col, buffer, style);
    // The base class fills in the text first, and just the header row is replaced here, for
    // columns 0 to 3.
    if (row != 0) return buffer;
    const char* titles[] = {"№ п/п", "Код отчетного данного",
                            "Цели расходования получаемых наличных белорусских рублей", "Сумма"};
    if (col <= 3) std::strcpy(buffer, titles[col]);
    return buffer;
}

ROWCOL CGoalTableWnd::GetRowCount() {
    // The rows pointer may still be null before Attach, and then the base count stands alone.
    return CStdGridWnd::GetRowCount() + (m_rows ? static_cast<ROWCOL>(m_rows->size()) : 0);
}

// Gives the index into the rows, or -1 when there are no rows attached, no current cell, or the
// cell lies in the header or the add row.
int CGoalTableWnd::CurrentIndex() {
    ROWCOL r = 0, c = 0;
    if (!m_rows || !GetCurrentCell(r, c) || !IsDataRecordExist(r)) return -1;
    const int i = GetValidDataIndexForRow(r);
    return i >= 0 && i < static_cast<int>(m_rows->size()) ? i : -1;
}

char* CGoalTableWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    // The buffer is emptied first, so a row without data or a column without text shows as blank.
    // It must have room for the 1024 bytes used as the bound below.
    buffer[0] = 0;
    const int i = GetValidDataIndexForRow(row);
    if (!m_rows || i < 0 || i >= static_cast<int>(m_rows->size())) return buffer;
    const mondrak::sGoalRow& r = (*m_rows)[i];
    if (col == 1) {
        std::snprintf(buffer, 1024, "%d", static_cast<int>(r.Code));
    } else if (col == 2) {
        std::snprintf(buffer, 1024, "%s", r.Goal.GetString());
    } else if (col == 3) {
        std::snprintf(buffer, 1024, "%s",
                      mondrak::AmountText(r.Amount, m_view && m_view->Denominated()).GetString());
        style.SetHorizontalAlignment(DT_RIGHT);
    }
    return buffer;
}

void CGoalTableWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_TAB) {
        // A wParam of 1 moves to the previous control and 0 to the next. Without this, Tab would
        // stay inside the grid.
        if (m_view) m_view->SendMessage(WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) ? 1 : 0, 0);
        return;
    }
    CStdGridWnd::OnKeyDown(key, repeat, flags);
}

void CGoalTableWnd::OnAdd() {
    if (!m_rows || !m_view) return;
    // Switches resource lookup to this module until the method returns, so that the dialog
    // template is found here.
    CModuleResourceManage resources(mondrak::ResourceModule());
    mondrak::sGoalRow row;
    CGoalDlg dlg(0, row, m_view->Denominated(), m_view);
    if (dlg.DoModal() != IDOK) return;
    // The amount is brought to the precision of the table before it is kept, so the total agrees
    // with the rows shown.
    row.Amount = mondrak::TableAmount(row.Amount, m_view->Denominated());
    m_rows->push_back(row);
    m_view->ShowTotal();
    Invalidate(FALSE);
}

void CGoalTableWnd::OnEdit() {
    const int i = CurrentIndex();
    if (i < 0 || !m_view) return;
    CModuleResourceManage resources(mondrak::ResourceModule());
    // The dialog edits a copy. Cancel therefore leaves the list as it was.
    mondrak::sGoalRow row = (*m_rows)[i];
    CGoalDlg dlg(1, row, m_view->Denominated(), m_view);
    if (dlg.DoModal() != IDOK) return;
    row.Amount = mondrak::TableAmount(row.Amount, m_view->Denominated());
    (*m_rows)[i] = row;
    m_view->ShowTotal();
    Invalidate(FALSE);
}

BOOL CGoalTableWnd::GetStyleRowCol(ROWCOL row, ROWCOL col, CGXStyle& style, GXModifyType mt, int type) {
    const BOOL rc = CStdGridWnd::GetStyleRowCol(row, col, style, mt, type);
    // The buttons are set up only for calls with a type other than -1; for -1 the base style is
    // returned untouched.
    if (type == -1) return rc;
    const auto picture = [&style](const char* bitmap, const char* tip) {
        style.SetControl(kPictureButton)
            .SetValue(bitmap)
            .SetInterior(RGB(255, 255, 255))
            .SetUserAttribute(GX_IDS_UA_TOOLTIPTEXT, tip);
    };
    const ROWCOL buttons = GetColCount();
    if (row == 0) {
        // The last column counts as a button column only beyond column 3, so the amounts can't be
        // covered by a picture.
        if (col == buttons && col > 3) picture("#BMP(235)", "Удалить все записи");
    } else if (HasAddRow() && row == GetAddRow()) {
        style.SetInterior(RGB(224, 223, 227));
        if (col == 0)
            picture("#BMP(234)", "Добавить запись");
        else if (col == buttons)
            style.SetControl(GX_IDS_CTRL_STATIC).SetValue("");
    } else if (col == buttons && col > 3) {
        picture("#BMP(235)", "Удалить запись");
    }
    return rc;
}

BOOL CGoalTableWnd::OnClickedButtonRowCol(ROWCOL row, ROWCOL col) {
    const ROWCOL buttons = GetColCount();
    if (row == 0 && col == buttons) {
        std::vector<int> all;
        // With no rows attached or an empty list, DeleteRows receives no indexes and returns
        // without asking.
        for (int i = 0; m_rows && i < static_cast<int>(m_rows->size()); ++i)
            all.push_back(i);
        DeleteRows(all, true);
    } else if (HasAddRow() && row == GetAddRow()) {
        if (col == 0) OnAdd();
    } else if (col == buttons && IsDataRecordExist(row)) {
        // The row's own button deletes that row.
        ClearSelection();
        // OnDel prefers the selected rows to the current one. The selection is cleared and the
        // cell moved first, otherwise a click here would delete the rows selected elsewhere.
        SetCurrentCell(row, 1);
        OnDel();
    }
    return TRUE;
}

void CGoalTableWnd::OnContextMenu(CWnd* wnd, CPoint point) {
    CModuleResourceManage resources(mondrak::ResourceModule());
    HMENU menu = ::LoadMenu(mondrak::ResourceModule(), MAKEINTRESOURCE(IDR_GOALS_MENU));
    if (!menu) return;
    // Coordinates of -1, -1 mean that the menu was called from the keyboard, so it opens at the
    // window's top left corner.
    if (point.x == -1 && point.y == -1) {
        CRect r;
        (wnd ? wnd : this)->GetWindowRect(&r);
        point = r.TopLeft();
    }
    HMENU popup = ::GetSubMenu(menu, 0);
    // Editing and deleting need a current data row, while adding stays available on an empty list.
    if (popup && CurrentIndex() < 0) {
        ::EnableMenuItem(popup, ID_GOALS_EDIT, MF_BYCOMMAND | MF_GRAYED);
        ::EnableMenuItem(popup, ID_GOALS_DELETE, MF_BYCOMMAND | MF_GRAYED);
    }
    // The chosen command is sent to this window and reaches OnAdd, OnEdit or OnDel through the
    // message map. The popup belongs to the menu and goes with it when that is destroyed.
    if (popup) ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
}

// Deletes the selected rows, or the current row when nothing usable is selected.
void CGoalTableWnd::OnDel() {
    ROWCOL row = 0, col = 0;
    if (!m_rows || m_rows->empty() || !GetCurrentCell(row, col)) return;
    std::vector<int> doomed;
    CRowColArray selected;
    GetSelectedRows(selected, FALSE, TRUE);
    for (ROWCOL r : selected) {
        const int i = GetValidDataIndexForRow(r);
        // The header and the add row can be part of a selection; they are left out here.
        if (IsDataRecordExist(r) && i >= 0 && i < static_cast<int>(m_rows->size())) doomed.push_back(i);
    }
    if (doomed.empty()) {
        const int i = CurrentIndex();
        if (i < 0) return;
        doomed.push_back(i);
    }
    DeleteRows(doomed, false);
}

// Takes the list by value because it is sorted below. The indexes must be valid and must not
// repeat, since each one is erased without a further test.
void CGoalTableWnd::DeleteRows(std::vector<int> doomed, bool all) {
    ROWCOL row = 0, col = 0;
    if (!m_rows || m_rows->empty() || doomed.empty()) return;
    GetCurrentCell(row, col);
    CString question;
    if (all)
        question = "Вы действительно хотите удалить все строки?";
    else if (doomed.size() == 1)
        question.Format("Вы действительно хотите удалить из списка строку № %d?", doomed[0] + 1);
    else
        question.Format("Вы действительно хотите удалить %d строк(и) из списка?",
                        static_cast<int>(doomed.size()));
    // "No" is the default button, so a stray Enter does not delete.
    if (MessageBox(question, "Подтверждение", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDNO) return;
    {
        orn::plug::WaitCursor wait;
        // Erasing runs from the highest index down. With 1 and 3, removing 3 first leaves 1 in
        // place; the other way round, 3 would by then mean the old row 4.
        std::sort(doomed.rbegin(), doomed.rend());
        for (int i : doomed)
            m_rows->erase(m_rows->begin() + i);
    }
    ClearSelection();
    // The current cell is kept within the remaining rows. After deleting the last of five rows it
    // moves from row 5 to row 4, and on an empty list to the header, row 0.
    const ROWCOL last = static_cast<ROWCOL>(m_rows->size());
    if (row > last) row = last;
    if (col == 0 || col > 3) col = 1;
    SetCurrentCell(row, col);
    if (m_view) m_view->ShowTotal();
    Invalidate(FALSE);
}

// ---------------------------------------------------------------- the goal row dialog

CGoalDlg::CGoalDlg(int mode, mondrak::sGoalRow& row, bool denominated, CWnd* parent)
    : CDialog(IDD_GOAL_DIALOG, parent), m_mode(mode), m_row(row), m_denominated(denominated) {
    // The dictionary of each list is set before the window exists, ahead of the first data
    // exchange.
    m_goalCombo.SetAnalyticType(1149);
    m_monthCombo.SetAnalyticType(920);
}

// Controls are attached first and values follow. The kind of pay, 1043, is attached but has no
// value member; WageKind reads it from the list.
void CGoalDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1040, m_goalCombo);
    DDX_Control(pDX, 1041, m_codeCombo);
    DDX_Control(pDX, 1006, m_amountEdit);
    DDX_Control(pDX, 1043, m_wageCombo);
    DDX_Control(pDX, 1044, m_monthCombo);
    DDX_Control(pDX, 1046, m_yearCombo);
    DDX_Control(pDX, 1047, m_otherEdit);
    DDX_AnalyticCode(pDX, 1040, m_goal);
    DDX_XCode(pDX, 1041, m_code);
    DDX_Money(pDX, 1006, m_amount);
    DDX_AnalyticCode(pDX, 1044, m_month);
    DDX_XCode(pDX, 1046, m_year);
    DDX_Text(pDX, 1047, m_other);
}

// Empty when nothing is selected, which OnOK treats as missing for a wage goal.
CString CGoalDlg::WageKind() {
    CString kind;
    const int sel = m_wageCombo.GetCurSel();
    if (sel >= 0) m_wageCombo.GetLBText(sel, kind);
    return kind;
}

// The members are loaded before the base call, which does the first exchange, and the code and
// year lists are filled after it. The exchange is therefore repeated once the lists have their
// items.
BOOL CGoalDlg::OnInitDialog() {
    m_baseValue = Money(GetChoiceAnalytic(1518, 1, 0, MainConnection).Price);
    LoadAnalyticNames(m_names, 1149, MainConnection, 1);
    m_roles.payrollFund = mondrak::PayrollFundLayout();
    if (m_mode == 1) {
        m_goal = m_row.AnCode;
        m_amount = m_row.Amount;
        // The stored period is taken over only for goals that have one.
        if (m_roles.HasPeriod(m_row.AnCode)) {
            m_month = m_row.Month;
            m_year = m_row.Year;
        }
        // For the goal "other" the row's goal text is the user's own wording, so it returns to the
        // edit field.
        if (m_row.AnCode == m_roles.Other()) m_other = m_row.Goal;
    }
    CDialog::OnInitDialog();
    CString note;
    note.Format("Не более 100БВ (%.02fBYN)", (m_baseValue * 100.0).ToDouble());
    SetDlgItemText(1052, note);
    for (long code : {2040L, 2044L, 2053L}) {
        CString text;
        text.Format("%ld", code);
        m_codeCombo.SetItemData(m_codeCombo.AddString(text), static_cast<DWORD_PTR>(code));
    }
    m_wageCombo.AddString("Зарплата");
    m_wageCombo.AddString("Аванс");
    const long thisYear = Date().GetYear();
    // Offers five years: for 2024, the years 2022 to 2026.
    for (long y = thisYear - 2; y <= thisYear + 2; ++y) {
        CString text;
        text.Format("%ld", y);
        m_yearCombo.SetItemData(m_yearCombo.AddString(text), static_cast<DWORD_PTR>(y));
    }
    m_otherEdit.LimitText(150);
    SetWindowText(m_mode == 0 ? "Добавление записи" : "Редактирование записи");
    if (m_mode == 1 && m_roles.IsWage(m_row.AnCode)) {
        // The kind of pay is not stored by itself, so it is found again in the composed goal text.
        if (m_row.Goal.Find("Зарплата") >= 0)
            m_wageCombo.SetCurSel(0);
        else if (m_row.Goal.Find("Аванс") >= 0)
            m_wageCombo.SetCurSel(1);
    }
    // Must come before OnGoalChanged, which starts by reading the controls back. Without it the
    // stored code and year would be lost, because their lists were empty at the first exchange.
    UpdateData(FALSE);
    OnGoalChanged();
    // OnGoalChanged has just set the usual code of the goal. The row's own code is put back here,
    // as it may differ for the goal "other".
    if (m_mode == 1) {
        m_code = m_row.Code;
        m_amount = m_row.Amount;
        m_codeCombo.SetSelData(m_code);
        UpdateData(FALSE);
    }
    return TRUE;
}

// Brings the fields into line with the chosen goal. Fields that do not apply are disabled and also
// emptied, so no leftover period or text can reach the row.
void CGoalDlg::OnGoalChanged() {
    UpdateData(TRUE);
    const long goal = m_goal;
    m_codeCombo.EnableWindow(FALSE);
    // The code follows from the goal and is locked, except for "other", where it is just a
    // proposal. For a goal outside the table the result is 0 and the former code stays.
    const long code = m_roles.ReportingCode(goal);
    if (code) m_code = code;
    const bool other = goal == m_roles.Other();
    if (other) m_codeCombo.EnableWindow(TRUE);
    const bool wage = m_roles.IsWage(goal), period = m_roles.HasPeriod(goal);
    for (int id : {1049, 1043})
        GetDlgItem(id)->EnableWindow(wage);
    if (!wage) m_wageCombo.SetCurSel(-1);
    for (int id : {1050, 1044, 1046})
        GetDlgItem(id)->EnableWindow(period);
    if (!period) m_month = m_year = -1;
    GetDlgItem(1052)->ShowWindow(goal == m_roles.Limited() ? SW_SHOW : SW_HIDE);
    for (int id : {1051, 1047})
        GetDlgItem(id)->EnableWindow(other);
    if (!other) m_other.Empty();
    // With no goal chosen, or one missing from the dictionary, the name becomes empty.
    const std::optional<sAnalytic> name = FindAnalytic(m_names, goal);
    m_goalName = name ? name->Name : "";
    UpdateData(FALSE);
}

BOOL CGoalDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Handled here instead of in a message map: a new selection in the goal list updates the
    // dependent fields.
    if (LOWORD(wParam) == 1040 && HIWORD(wParam) == CBN_SELCHANGE) {
        OnGoalChanged();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

bool CGoalDlg::Warn(const char* text, int control) {
    MessageBox(text, "Предупреждение", MB_OK | MB_ICONWARNING);
    // The focus goes to the field at fault, so the user can correct it at once.
    if (CWnd* c = GetDlgItem(control)) GotoDlgCtrl(c);
    return false;
}

// Checks the fields from top to bottom and fills the caller's row only when they have all passed,
// so a refused entry leaves that row alone.
void CGoalDlg::OnOK() {
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // Enter arrives here as OK from whichever field has the focus. Unless the OK button has it, or
    // Ctrl or Alt is held, it just moves to the next field.
    if (focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd() && !Held()) {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE)) return;
    const long goal = m_goal;
    const CString kind = WageKind();
    if (goal < 0) return void(Warn("Не задана цель расходования", 1040));
    if (m_code < 0) return void(Warn("Не задан код отчетного данного", 1041));
    if (m_amount <= 0.0) return void(Warn("Не задана сумма", 1006));
    // Tests this row alone; several rows of the goal are added up later by the check of the
    // application.
    if (goal == m_roles.Limited() && m_amount > m_baseValue * 100.0)
        return void(Warn("Для заданной цели расходования сумма должна быть не более 100БВ", 1006));
    if (m_roles.IsWage(goal) && kind.IsEmpty()) return void(Warn("Не задан вид оплаты труда", 1043));
    // The period is tested in two steps so that the focus lands on the month or on the year,
    // whichever is missing.
    if (m_roles.HasPeriod(goal) && m_month < 0) return void(Warn("Не задан период оплаты труда", 1044));
    if (m_roles.HasPeriod(goal) && m_year < 0) return void(Warn("Не задан период оплаты труда", 1046));
    if (goal == m_roles.Other() && m_other.IsEmpty()) return void(Warn("Не задана цель расходования", 1047));
    const CString text = mondrak::ComposeGoal(m_roles, goal, m_goalName, kind, m_month, m_year, m_other);
    // The goal is kept in a cell of the table text, which a "~" would end.
    if (!orn::tabletext::CanHold(text))
        return void(
            Warn("Цель расходования не может содержать символ \"~\"", goal == m_roles.Other() ? 1047 : 1040));
    m_row.Goal = text;
    // Goals without a period store -1 for both, which ComposeGoal does not print.
    m_row.Month = m_roles.HasPeriod(goal) ? m_month : -1;
    m_row.Year = m_roles.HasPeriod(goal) ? m_year : -1;
    m_row.Amount = m_amount;
    m_row.Code = m_code;
    m_row.AnCode = goal;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- the form view

BEGIN_MESSAGE_MAP(CMondrakView, CFormView)
ON_WM_SIZE()
END_MESSAGE_MAP()

CMondrakView::CMondrakView(CMondrakDlg* host) : CFormView(IDD_MONDRAK_FORM), m_pHost(host) {
    // Read once, so the grid, the total and the table text use the same form of amount while the
    // form is open.
    m_denominated = IsDenomination(MainConnection) == 1;
}

BOOL CMondrakView::Create(CWnd* parent) {
    CRect rect;
    parent->GetClientRect(&rect);
    // Leaves the strip of 44 pixels for the host's buttons, the same height as in the host's
    // OnSize.
    rect.bottom -= 44;
    if (!CFormView::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parent,
                           IDC_MONDRAK_VIEW))
        return FALSE;
    // A new number is taken whenever the form is made; an edited query then shows its own.
    m_num = currency::GetNextNumber(mondrak::kQueryType);
    // The date is today without its time of day. A copy keeps this date and the new number,
    // because InitInputParam reads those two only in mode 1.
    m_date = Date();
    m_date.ResetZeroTime();
    m_sequence = "22";
    // This first exchange also attaches the controls. The grid has to follow before
    // InitInputParam, which fills the rows and redraws it.
    UpdateData(FALSE);
    m_grid.Attach(this, &m_rows);
    InitInputParam();
    SetTextLimits();
    // Shows what InitInputParam has just loaded over the defaults.
    UpdateData(FALSE);
    ShowTotal();
    m_seriesEdit.SetValidSymbols(mondrak::kSeriesChars);
    return TRUE;
}

void CMondrakView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, 1001, m_dateEdit);
    DDX_Control(pDX, 1039, m_docDateEdit);
    DDX_Control(pDX, 1033, m_seriesEdit);
    DDX_Text(pDX, 1000, m_num);
    DDX_Date(pDX, 1001, m_date);
    // The account is for display: SetInputParam does not write it back. The total, 1006, isn't
    // exchanged at all but set by ShowTotal.
    DDX_Text(pDX, 1028, m_account);
    DDX_Text(pDX, 1003, m_sequence);
    DDX_Text(pDX, 1010, m_add);
    DDX_Text(pDX, 1007, m_sheet);
    DDX_Text(pDX, 1009, m_fio);
    DDX_Text(pDX, 1027, m_docType);
    DDX_Text(pDX, 1033, m_docSeries);
    DDX_Text(pDX, 1012, m_docNum);
    DDX_Text(pDX, 1014, m_docIssue);
    DDX_Date(pDX, 1039, m_docDate);
}

// Shows the client's account in every mode, and loads the stored values for editing (1) and
// copying (2).
void CMondrakView::InitInputParam() {
    try {
        IBAN iban;
        if (Account* account = m_pHost->m_pAccount) {
            const GlobalData* global = GetGlobalData();
            long found = 0;
            // In IBAN mode the account's IBAN is looked up by client and key. Otherwise it is made
            // from the account's own text. Without an account the IBAN stays as constructed.
            if (global && global->IbanMode == 1) {
                IBAN::SelectIBAN(account->GetClient(), iban, found, MainConnection, account->GetKey());
            } else {
                char text[32] = {};
                account->ToStr(text, 1);
                iban.Set(text);
            }
        }
        char printable[64] = {};
        iban.Get(printable, 1);
        m_account = printable;

        std::vector<sAnalytic> goals;
        LoadAnalyticNames(goals, 1149, MainConnection, 1);
        const int mode = m_pHost->m_nMode;
        // A new application stops here and keeps the defaults set in Create.
        if (mode != 1 && mode != 2) return;
        std::vector<CParam>& params = *m_pHost->m_pParams;
        // The names that fail to read are gathered and reported in one box at the end. The blank
        // after each name lets the search for "_Table " below match the whole name.
        CString errors, unread;
        const auto text = [&](const char* name, CString& value) {
            if (GetParamValue(params, name, value, errors) != 0) unread += CString(name) + " ";
        };
        const auto date = [&](const char* name, Date& value) {
            if (GetParamDate(params, name, value, errors) != 0) unread += CString(name) + " ";
        };
        if (mode == 1) {
            text("Num", m_num);
            date("003", m_date);
        }
        CString table, version;
        text("OchPlat", m_sequence);
        text("Add", m_add);
        text("Sheet", m_sheet);
        text("FIO", m_fio);
        text("DocType", m_docType);
        text("DocSeries", m_docSeries);
        text("DocNum", m_docNum);
        text("DocIssue", m_docIssue);
        date("DocDate", m_docDate);
        text("_Table", table);
        text("Version", version);
        // The names must stay in dictionary order, since TextToRows turns a position into a goal
        // code for older tables.
        std::vector<CString> names;
        for (const sAnalytic& g : goals)
            names.push_back(g.Name);
        // A table that does not read whole is named: its rest is not shown and would not be saved.
        if (!mondrak::TextToRows(table, m_denominated, std::atol(version), names, m_rows) &&
            unread.Find("_Table ") < 0)
            unread += "_Table ";
        m_grid.Invalidate(FALSE);
        if (!unread.IsEmpty())
            MessageBox("Ошибка при инициализации параметра(ов):" + unread, "Предупреждение",
                       MB_OK | MB_ICONWARNING);
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CMondrakView::_InitInputParam");
    }
}

// Takes the input lengths from the parameter formats, so a field can't hold more than its
// parameter allows. A format without a limit leaves the field as it is.
void CMondrakView::SetTextLimits() {
    const struct {
        const char* name;
        int id;
    } fields[] = {{"Num", 1000},     {"OchPlat", 1003},   {"Add", 1010},    {"Sheet", 1007},   {"FIO", 1009},
                  {"DocType", 1027}, {"DocSeries", 1033}, {"DocNum", 1012}, {"DocIssue", 1014}};
    for (const CParam& p : *m_pHost->m_pParams) {
        const int limit = GetParamFormatLimit(p.Format);
        if (limit <= 0) continue;
        for (const auto& f : fields)
            if (p.ShortName() == f.name)
                if (CEdit* edit = static_cast<CEdit*>(GetDlgItem(f.id))) edit->SetLimitText(limit);
    }
}

// Adds up the rows as kept, already rounded by TableAmount, so the sum matches the amounts in the
// grid.
void CMondrakView::ShowTotal() {
    Money total;
    for (const mondrak::sGoalRow& r : m_rows)
        total += r.Amount;
    SetDlgItemText(1006, mondrak::AmountText(total, m_denominated));
}

int CMondrakView::SetInputParam() {
    try {
        UpdateData(TRUE);
        std::vector<CParam>& params = *m_pHost->m_pParams;
        CString errors, table;
        mondrak::RowsToText(m_rows, m_denominated, table);
        // The chain stops at the first value that can't be set. The parameters before it have been
        // written by then, and the 0 returned below tells the host that saving failed.
        const bool failed =
            SetParamValue(params, "Num", m_num, errors) || SetParamDate(params, "003", m_date, errors) ||
            SetParamValue(params, "OchPlat", m_sequence, errors) ||
            SetParamValue(params, "Add", m_add, errors) || SetParamValue(params, "Sheet", m_sheet, errors) ||
            SetParamValue(params, "FIO", m_fio, errors) ||
            SetParamValue(params, "DocType", m_docType, errors) ||
            SetParamValue(params, "DocSeries", m_docSeries, errors) ||
            SetParamValue(params, "DocNum", m_docNum, errors) ||
            SetParamValue(params, "DocIssue", m_docIssue, errors) ||
            SetParamDate(params, "DocDate", m_docDate, errors) ||
            SetParamValue(params, "_Table", table, errors);
        if (failed) {
            MessageBox(errors, "Предупреждение", MB_OK | MB_ICONWARNING);
            return 0;
        }
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CMondrakView::_SetInputParam");
    }
    return 1;
}

void CMondrakView::ChooseSequence() {
    // Reads the other fields first; the exchange back to the controls below would otherwise
    // overwrite what the user had typed.
    UpdateData(TRUE);
    long code = std::atol(m_sequence);
    if (currency::ChooseAnalyticCode(this, 900, code) == 1) {
        // The chosen code is written with two digits, 5 as "05", the same form the check gives it.
        m_sequence.Format("%02d", static_cast<int>(code));
        UpdateData(FALSE);
    }
    // Moves on whether or not a code was chosen.
    m_pHost->NextDlgCtrl();
}

BOOL CMondrakView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // 1004 is the button beside the payment sequence.
    if (LOWORD(wParam) == 1004 && HIWORD(wParam) == BN_CLICKED) {
        ChooseSequence();
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

BOOL CMondrakView::PreTranslateMessage(MSG* msg) {
    // Plus and minus go straight to the focused window, past the key handling of the base class.
    if (msg->message == WM_CHAR && (msg->wParam == '+' || msg->wParam == '-')) {
        ::TranslateMessage(msg);
        ::DispatchMessage(msg);
        return TRUE;
    }
    if (msg->message == WM_KEYDOWN) {
        const HWND focus = ::GetFocus();
        // The goals grid takes its own keys: Enter edits, Insert adds, Delete deletes, Tab moves on.
        if (m_grid.m_hWnd && focus == m_grid.m_hWnd &&
            (msg->wParam == VK_RETURN || msg->wParam == VK_TAB || msg->wParam == VK_INSERT ||
             msg->wParam == VK_DELETE)) {
            // The low word of lParam is the repeat count and the high word holds the key flags, as
            // OnKeyDown expects them.
            m_grid.OnKeyDown(static_cast<UINT>(msg->wParam), LOWORD(msg->lParam), HIWORD(msg->lParam));
            return TRUE;
        }
        // With Ctrl or Alt held the button is skipped, and Enter falls through to the host's OK
        // below.
        if (msg->wParam == VK_RETURN && focus == ::GetDlgItem(m_hWnd, 1004) && !Held()) {
            ChooseSequence();
            return TRUE;
        }
        // Enter elsewhere is the host's OK: it moves on, or saves with Ctrl or Alt held.
        if (msg->wParam == VK_RETURN && m_pHost) {
            m_pHost->SendMessage(WM_COMMAND, IDOK, 0);
            return TRUE;
        }
        // Escape is the host's, which cancels.
        if (msg->wParam == VK_ESCAPE) return FALSE;
    }
    return CFormView::PreTranslateMessage(msg);
}

void CMondrakView::OnSize(UINT type, int cx, int cy) {
    CFormView::OnSize(type, cx, cy);
    if (!m_grid.m_hWnd) return;
    // The first size after the grid exists is only remembered, as the layout to measure later
    // changes from.
    if (m_lastSize.cx == 0 && m_lastSize.cy == 0) {
        m_lastSize = CSize(cx, cy);
        return;
    }
    // The controls are moved by the difference from the last size. Going from 800 by 500 to 820 by
    // 530 gives 20 and 30: the grid grows by both, and what stands below it moves down by 30.
    const int dx = cx - m_lastSize.cx, dy = cy - m_lastSize.cy;
    m_lastSize = CSize(cx, cy);
    const auto change = [&](int id, int move_x, int move_y, int grow_x, int grow_y) {
        CWnd* c = GetDlgItem(id);
        if (!c) return;
        CRect r;
        c->GetWindowRect(&r);
        // MoveWindow wants coordinates of the parent's client area, while GetWindowRect gives
        // those of the screen.
        ScreenToClient(&r);
        c->MoveWindow(r.left + move_x, r.top + move_y, r.Width() + grow_x, r.Height() + grow_y);
    };
    for (int id : {1015, 1005})
        change(id, 0, 0, dx, dy);
    // These move down and take up the extra width.
    for (int id : {1019, 1010, 1009, 1027, 1014})
        change(id, 0, dy, dx, 0);
    for (int id : {1018, 1030, 1021, 1024})
        change(id, 0, dy, 0, 0);
    // These stand at the right edge, so they move sideways as well and keep their size.
    for (int id : {1016, 1006, 1022, 1007, 1023, 1033, 1034, 1012, 1038, 1039})
        change(id, dx, dy, 0, 0);
}

// ---------------------------------------------------------------- the host dialog

BEGIN_MESSAGE_MAP(CMondrakDlg, CStdFormDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CMondrakDlg::CMondrakDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                         CWnd* parent)
    : CStdFormDlg(IDD_MONDRAK_DIALOG, mode, params, account, &m_id, &m_status, parent), m_id(id),
      m_status(status) {}

BOOL CMondrakDlg::OnInitDialog() {
    CStdFormDlg::OnInitDialog();
    sQueryType type;
    type.QueryType = mondrak::kQueryType;
    type.Load();
    const char* suffixes[] = {" : Добавление", " : Редактирование", " : Копия"};
    CString caption(type.Name);
    // The suffix is picked by mode: 0 adds, 1 edits, 2 copies. Another mode leaves the bare name
    // of the query type.
    if (m_nMode >= 0 && m_nMode <= 2) caption += suffixes[m_nMode];
    SetWindowText(caption);
    if (m_pView) m_pView->SetFocus();
    // FALSE tells the dialog manager that the focus has been set already; TRUE would move it to
    // the first control.
    return FALSE;
}

// On failure the view pointer is set back to null, which SaveForm, OnInitDialog and OnSize test
// before using it.
void CMondrakDlg::CreateForm() {
    CModuleResourceManage resources(mondrak::ResourceModule());
    m_pView = new CMondrakView(this);
    if (!m_pView->Create(this)) m_pView = nullptr;
}

// Without a view nothing can be stored, so the result is 0, the same as for a failed save.
int CMondrakDlg::SaveForm() {
    return m_pView ? m_pView->SetInputParam() : 0;
}

// Runs the check that stored applications go through as well. The page is reported as -1, since
// the form has no pages.
long CMondrakDlg::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId, int* page) {
    if (page) *page = -1;
    CModuleResourceManage resources(mondrak::ResourceModule());
    return mondrak::CheckQueryInternal(query, parent, controlId);
}

void CMondrakDlg::OnSize(UINT type, int cx, int cy) {
    CStdFormDlg::OnSize(type, cx, cy);
    // The form fills the dialog above a strip of 44 pixels; the buttons stand centred in it.
    if (m_pView && m_pView->GetSafeHwnd()) m_pView->MoveWindow(0, 0, cx, cy > 44 ? cy - 44 : 0);
    CWnd* ok = GetDlgItem(IDOK);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    // A size message can arrive before the buttons exist.
    if (!ok || !cancel) return;
    CRect r;
    ok->GetWindowRect(&r);
    // The buttons end 12 pixels above the lower edge, so a height of 20 centres them in the strip
    // of 44. With a width of 600 and buttons of 80, OK spans 217 to 297 and Cancel starts at 303,
    // a gap of 6.
    const int w = r.Width(), h = r.Height(), top = cy - 12 - h;
    ok->MoveWindow(cx / 2 - 3 - w, top, w, h);
    cancel->MoveWindow(cx / 2 + 3, top, w, h);
}
