/*
 * Runs the selection of a bank turnover: a filter dialog takes the account and period, and the
 * choice dialog loads the turnovers and keeps what the user picks. The filter travels as
 * sTurnoverFilter, filled by a filter dialog's StoreFilter before the choice dialog opens. On
 * opening, CAutoFillDlg attaches its CNotPaidDocTableWnd, which loads on a worker thread and gets
 * rows and captions back as posted messages, so the windows are updated on their own thread. While
 * a load runs, the choice dialog refuses to close. Bank numbers 9 and 15 change the columns, the
 * visible controls and the selection rules.
 */
#include "dialogs.h"

#include <cstdio>

#include "core/ostrevan/globaldata.h"
#include "pluginlib/passport.h"
#include "pluginlib/waitcursor.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/app.h"
#include "platform/win/profile.h"
#include "platform/win/resources/resources.h"

namespace ellanor {

namespace {

// ~CAutoFillDlg writes XSize and YSize here and OnInitDialog reads them back, so both must use the
// same section.
constexpr char kSizeSection[] = "DialogParameters\\Ellanor\\AutoFillDlg";
// The worker's rows and captions reach the table on its own thread.
constexpr UINT WM_TABLE_LOADED = WM_USER + 2;
// Both numbers stay clear of WM_USER + 1, which OnLoaded sends to this same window. The LPARAM of
// either message is a heap object that its handler takes over and frees.
constexpr UINT WM_TABLE_CAPTION = WM_USER + 3;

// The control ids must agree with those the classes below subclass and exchange. 0xFFFF marks
// captions and frames that the code has no need to find.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    const DWORD modal = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD edit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    orn::res::DialogTemplate filter{IDD_PERIOD_FILTER, "Фильтр", modal, "MS Sans Serif", 8, 0, 0, 230, 130};
    filter.items = {
        {0xFFFF, "Static", "Счет", 0, 7, 9, 40, 8},
        {IDC_ACC, "Edit", "", edit, 50, 7, 173, 12},
        {0xFFFF, "Static", "Валюта", 0, 7, 27, 40, 8},
        {IDC_FILTER_CURR, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, 50, 25, 173,
         100},
        {0xFFFF, "Button", "Период поступления выписок из банка", BS_GROUPBOX, 7, 44, 216, 30},
        {IDC_BEGIN, "Edit", "", edit, 20, 56, 70, 12},
        {0xFFFF, "Static", "-", 0, 100, 58, 8, 8},
        {IDC_END, "Edit", "", edit, 115, 56, 70, 12},
        {0xFFFF, "Static", "Максимальный период отбора выписок - ", 0, 7, 80, 150, 8},
        {IDC_LIMIT, "Static", "", 0, 160, 80, 60, 8},
        {1016, "Static", "* Поступления отбираются по 400 и 600 запросам", 0, 7, 92, 216, 8},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 108, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 168, 108, 55, 14},
    };
    t.dialogs.push_back(filter);
    orn::res::DialogTemplate acc{IDD_ACC_PERIOD_FILTER, "Фильтр", modal, "MS Sans Serif", 8, 0, 0, 230, 100};
    acc.items = {
        {0xFFFF, "Static", "Счет:", 0, 7, 9, 30, 8},
        {IDC_ACC_COMBO, "ComboBox", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, 40, 7, 183, 100},
        {0xFFFF, "Button", "Период", BS_GROUPBOX, 7, 24, 216, 30},
        {0xFFFF, "Static", "С", 0, 14, 38, 8, 8},
        {IDC_BEGIN, "Edit", "", edit, 25, 36, 70, 12},
        {0xFFFF, "Static", "ПО", 0, 105, 38, 12, 8},
        {IDC_END, "Edit", "", edit, 120, 36, 70, 12},
        {0xFFFF, "Static", "Максимальный период выборки - ", 0, 7, 60, 120, 8},
        {IDC_LIMIT, "Static", "", 0, 130, 60, 60, 8},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 110, 78, 55, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 168, 78, 55, 14},
    };
    t.dialogs.push_back(acc);
    // WS_THICKFRAME makes this dialog resizable, which is why it alone has OnSize, OnGetMinMaxInfo
    // and a stored size.
    orn::res::DialogTemplate choice{IDD_AUTOFILL, "", modal | WS_THICKFRAME, "MS Sans Serif", 8, 0, 0,
                                    440,          200};
    choice.items = {
        {IDC_GROUP, "Button", "Выписки", BS_GROUPBOX, 7, 4, 370, 140},
        {IDC_TABLE, "GXWND", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER, 12, 14, 360, 126},
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 382, 7, 52, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 382, 24, 52, 14},
        {IDC_FILTER, "Button", "Фильтр", WS_TABSTOP | BS_PUSHBUTTON, 382, 41, 52, 14},
        {IDC_LABEL_ACC, "Static", "Счет документа", 0, 7, 150, 120, 8},
        {IDC_LABEL_SUM, "Static", "Сумма", 0, 132, 150, 70, 8},
        {IDC_LABEL_DATE, "Static", "Дата поступления", 0, 207, 150, 70, 8},
        {IDC_LABEL_CURR, "Static", "Валюта", 0, 282, 150, 90, 8},
        {IDC_ACC, "Edit", "", WS_BORDER | WS_DISABLED, 7, 160, 120, 12},
        {IDC_SUM, "Edit", "", WS_BORDER | WS_DISABLED, 132, 160, 70, 12},
        {IDC_DETAIL_DATE, "Edit", "", WS_BORDER | WS_DISABLED, 207, 160, 70, 12},
        {IDC_DETAIL_CURR, "ComboBox", "", WS_VSCROLL | CBS_DROPDOWNLIST | WS_DISABLED, 282, 160, 90, 100},
        {IDC_SHOW_ALL, "Button", "Показывать все обороты", WS_TABSTOP | BS_AUTOCHECKBOX, 7, 178, 150, 10, 0,
         true},
    };
    t.dialogs.push_back(choice);
    return t;
}();

// Must stay below g_resources: objects of one source file are constructed in the order of their
// definitions, and the registrar takes the finished table.
const orn::res::Registrar g_registrar(g_resources);

// Rebuilds the date from day, month and year alone, so a period that begins on 3 March at 14:30
// also covers the morning of that day.
Date DayStart(const Date& d) {
    return Date(d.GetDay(), d.GetMonth(), d.GetYear());
}

// Moves a date to the last second of its day: 10 March 14:30 becomes 10 March 23:59:59, so the
// closing day counts in full.
Date DayEnd(const Date& d) {
    Date end(0L);
    end.Reset(d.GetDay(), d.GetMonth(), d.GetYear(), 23, 59, 59);
    return end;
}

} // namespace

// The module is looked up by the address of g_resources, so the registered object itself must be
// passed, not a copy.
HINSTANCE Instance() {
    return orn::res::ModuleOfTable(&g_resources);
}

// Equal dates pass. The limit is on the difference, not on the days touched: 1 to 10 March differ
// by 9 and pass, 1 to 11 March differ by 10 and are refused. Both filter dialogs call this before
// StoreFilter moves the end to 23:59:59, so those added hours do not count against the limit.
CString CheckPeriod(const Date& begin, const Date& end) {
    if (end < begin) return "Дата начала периода не может быть больше даты окончания периода.";
    if (end - begin >= kMaxDays) {
        CString text;
        text.Format("Превышен максимальный период выборки (%d дней).", kMaxDays);
        return text;
    }
    return CString();
}

// ---------------------------------------------------------------- CPeriodFilterDlg

CPeriodFilterDlg::CPeriodFilterDlg(const IBAN& acc, long readOnlyAcc, long currency, long readOnlyCurr,
                                   const Date& begin, const Date& end, CWnd* parent)
    : CDialog(IDD_PERIOD_FILTER, parent), m_acc(acc), m_readOnlyAcc(readOnlyAcc), m_currency(currency),
      m_readOnlyCurr(readOnlyCurr) {
    // The default period runs from seven days ago until now, which is within kMaxDays. Date(0L)
    // stands for an empty date. Each bound is replaced on its own, so a caller who gives just the
    // begin still gets today as the end.
    Date now;
    m_begin = now - 7;
    m_end = now;
    if (begin - Date(0L) != 0) m_begin = begin;
    if (end - Date(0L) != 0) m_end = end;
}

BOOL CPeriodFilterDlg::OnInitDialog() {
    // Subclassing comes before the base call because CDialog::OnInitDialog runs UpdateData(FALSE),
    // and with it DoDataExchange, which should already meet the custom controls.
    m_accEdit.SubclassDlgItem(IDC_ACC, this);
    m_currList.SubclassDlgItem(IDC_FILTER_CURR, this);
    m_currList.m_nFirstItem = 2;
    m_beginEdit.SubclassDlgItem(IDC_BEGIN, this);
    m_endEdit.SubclassDlgItem(IDC_END, this);
    CDialog::OnInitDialog();
    if (m_readOnlyAcc) m_accEdit.EnableWindow(FALSE);
    CString limit;
    limit.Format("%d дней.", kMaxDays);
    SetDlgItemText(IDC_LIMIT, limit);
    // Copies the control's font with weight 700, which is bold. m_bold is a member because
    // WM_SETFONT passes just a handle: a local CFont would delete the font while the label still
    // draws with it.
    if (CFont* font = GetDlgItem(IDC_LIMIT)->GetFont()) {
        LOGFONT lf{};
        font->GetLogFont(&lf);
        lf.lfWeight = 700;
        m_bold.CreateFontIndirect(&lf);
        GetDlgItem(IDC_LIMIT)->SetFont(&m_bold);
    }
    if (m_readOnlyCurr) m_currList.EnableWindow(FALSE);
    return TRUE;
}

void CPeriodFilterDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Iban(dx, IDC_ACC, m_acc);
    DDX_CurrCode(dx, IDC_FILTER_CURR, m_currency);
    DDX_Date(dx, IDC_BEGIN, m_begin);
    DDX_Date(dx, IDC_END, m_end);
}

// The exchange comes first, as CheckPeriod works on the members and not on the fields. A failed
// exchange or a refused period leaves the dialog open for correction.
void CPeriodFilterDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    const CString refusal = CheckPeriod(m_begin, m_end);
    if (!refusal.IsEmpty()) {
        MessageBox(refusal, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}

// Call it after DoModal has returned IDOK, when the members hold accepted input. ShowAll is not
// written, so its value survives when CAutoFillDlg::OnFilter stores into the filter already in
// use.
void CPeriodFilterDlg::StoreFilter(sTurnoverFilter& filter) const {
    filter.Acc = m_acc;
    filter.Begin = DayStart(m_begin);
    filter.End = DayEnd(m_end);
    filter.ReadOnlyAcc = m_readOnlyAcc;
    filter.Currency = m_currency;
    filter.ReadOnlyCurr = m_readOnlyCurr;
}

// ---------------------------------------------------------------- CAccPeriodFilterDlg

CAccPeriodFilterDlg::CAccPeriodFilterDlg(const IBAN& acc, CWnd* parent)
    : CDialog(IDD_ACC_PERIOD_FILTER, parent) {
    // m_chosen points to a record owned by m_accounts, so the list must not be reloaded or changed
    // while the dialog is in use.
    LoadAccountsList(m_accounts, true, MainConnection);
    if (!acc.IsEmpty()) m_chosen = FindAccountByIban(m_accounts, acc);
    Date now;
    m_begin = now - 7;
    m_end = now;
}

BOOL CAccPeriodFilterDlg::OnInitDialog() {
    m_beginEdit.SubclassDlgItem(IDC_BEGIN, this);
    m_endEdit.SubclassDlgItem(IDC_END, this);
    CDialog::OnInitDialog();
    CString limit;
    limit.Format("%d дней.", kMaxDays);
    SetDlgItemText(IDC_LIMIT, limit);
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ACC_COMBO));
    combo->ResetContent();
    for (const auto& e : m_accounts) {
        const int at = combo->AddString(e->GetText());
        // The item carries the address of its record, so DoDataExchange gets the account from the
        // selection without parsing the text.
        combo->SetItemDataPtr(at, e.get());
        if (e.get() == m_chosen) combo->SetCurSel(at);
    }
    // The combo is sorted, so an item added later can land before the chosen one: chosen at index
    // 0, it moves to 1. The selection is therefore found again by pointer once the list is
    // complete.
    for (int i = 0; m_chosen && i < combo->GetCount(); ++i)
        if (combo->GetItemDataPtr(i) == m_chosen) combo->SetCurSel(i);
    return TRUE;
}

void CAccPeriodFilterDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Date(dx, IDC_BEGIN, m_begin);
    DDX_Date(dx, IDC_END, m_end);
    // Only saving is handled, since OnInitDialog fills the combo after the first exchange. The
    // combo also accepts typed text; when that leaves no item selected, GetCurSel gives -1 and
    // m_chosen becomes null.
    if (dx->m_bSaveAndValidate) {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ACC_COMBO));
        const int sel = combo ? combo->GetCurSel() : -1;
        m_chosen = sel >= 0 ? static_cast<const sAccListRec*>(combo->GetItemDataPtr(sel)) : nullptr;
    }
}

void CAccPeriodFilterDlg::OnOK() {
    // Enter calls OnOK from other controls too. Unless Ctrl or Alt is held, it then moves the
    // focus on, so Enter walks through the fields and the dialog closes once the OK button has the
    // focus.
    CWnd* focus = CWnd::GetFocus();
    const bool modifier = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    if (!modifier && (!focus || focus->GetDlgCtrlID() != IDOK)) {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE)) return;
    const CString refusal = CheckPeriod(m_begin, m_end);
    if (!refusal.IsEmpty()) {
        MessageBox(refusal, "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}

// With no account selected the filter gets an empty IBAN. Currency and ShowAll are left alone, so
// the caller has to set them.
void CAccPeriodFilterDlg::StoreFilter(sTurnoverFilter& filter) const {
    filter.Acc = m_chosen ? IBAN(m_chosen->Iban) : IBAN();
    filter.Begin = m_begin;
    filter.End = DayEnd(m_end);
}

// ---------------------------------------------------------------- CNotPaidDocTableWnd

BEGIN_MESSAGE_MAP(CNotPaidDocTableWnd, CBaseGridWnd)
ON_MESSAGE(WM_TABLE_LOADED, OnLoaded)
ON_MESSAGE(WM_TABLE_CAPTION, OnCaption)
END_MESSAGE_MAP()

CNotPaidDocTableWnd::CNotPaidDocTableWnd(CAutoFillDlg* dlg, int edition)
    : m_table(&dlg->m_filter, edition == 9 || edition == 15 ? edition : 0), m_dlg(dlg) {
    // Any edition other than 9 and 15 has become 0, the plain layout with 7 columns. The table was
    // given the address of the dialog's m_filter, not a copy, so the dialog must outlive it.
    m_nColCount = m_table.Edition() == 15 ? 9 : m_table.Edition() == 9 ? 8 : 7;
    m_table.LoadCurrencies(MainConnection);
}

CString CNotPaidDocTableWnd::GetClassNameA() {
    return m_table.Edition() == 15  ? "CZelvarNotPaidDocTableWnd"
           : m_table.Edition() == 9 ? "CDorvanNotPaidDocTableWnd"
                                    : "CNotPaidDocTableWnd";
}

void CNotPaidDocTableWnd::Attach() {
    if (!m_hWnd) SubclassDlgItem(IDC_TABLE, m_dlg);
    Initialize();
    OnInitialUpdate();
    // Index 0 is the row header, so each list is one longer than m_nColCount: 8, 10 and 9 entries
    // for 7, 9 and 8 columns. A width of 0 leaves the column at its default.
    std::vector<int> widths = {5, 10, 15, 0, 15, 15, 30, 30};
    if (m_table.Edition() == 15) widths = {5, 10, 15, 0, 15, 15, 30, 30, 15, 15};
    if (m_table.Edition() == 9) widths = {5, 10, 15, 15, 10, 15, 30, 30, 15};
    for (ROWCOL c = 0; c < widths.size(); ++c)
        if (widths[c]) SetWidthColumn(c, widths[c]);
}

char* CNotPaidDocTableWnd::GetTitleWnd(char* buffer) {
    std::snprintf(buffer, 256, "%s", "Список расчетных документов");
    return buffer;
}

char* CNotPaidDocTableWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    // Indexed by column number. The null at index 0 is never printed, because columns below 1
    // return before the lookup.
    static const char* const kTitles[] = {nullptr,  "Дата документа",     "Счет",          "Валюта",
                                          "Дебет",  "Кредит",             "Назначение платежа",
                                          "Корреспондент", "Номер поручения", "Дата поручения"};
    // The edition-9 table has its own columns: the number second, the rest one later.
    static const char* const kTitles9[] = {nullptr, "Дата документа", "Номер документа",    "Счет",
                                           "Валюта", "Дебет",          "Кредит", "Назначение платежа",
                                           "Корреспондент"};
    if (row != 0 || col < 1) return buffer;
    if (m_table.Edition() == 9) {
        if (col <= 8) std::snprintf(buffer, 1024, "%s", kTitles9[col]);
    } else if (col <= (m_table.Edition() == 15 ? 9u : 7u)) {
        std::snprintf(buffer, 1024, "%s", kTitles[col]);
    }
    return buffer;
}

ROWCOL CNotPaidDocTableWnd::GetRowCount() {
    return static_cast<ROWCOL>(m_table.m_shown.size()) + (m_bDoubleTitle ? 1 : 0);
}

// Writes the cell's text into the caller's buffer, which must hold 1024 characters, and sets its
// alignment and shading. Grid row 1 is m_shown[0]; a row outside the list gives an empty text.
char* CNotPaidDocTableWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    if (row < 1 || row > m_table.m_shown.size()) return buffer;
    const CTurnoverRow& r = *m_table.m_shown[row - 1];
    UINT align = DT_LEFT;
    // The edition-9 table puts the number second: its other columns follow one later.
    if (m_table.Edition() == 9) {
        if (col == 2) {
            std::snprintf(buffer, 1024, "%s", r.Number.GetString());
            style.SetHorizontalAlignment(DT_LEFT);
            if (row % 2 == 1) style.SetInterior(RGB(220, 220, 220));
            return buffer;
        }
        // Brings the columns after the number back to the common numbering: column 5 of edition 9
        // becomes case 4, the debit, in agreement with kTitles9[5].
        if (col > 2) --col;
    }
    switch (col) {
    case 1:
        // An empty date leaves the cell blank.
        if (r.DocDate - Date(0L) != 0)
            std::snprintf(buffer, 1024, "%02d.%02d.%04ld", r.DocDate.GetDay(), r.DocDate.GetMonth(),
                          r.DocDate.GetYear());
        align = DT_CENTER;
        break;
    case 2:
        r.Acc.Get(buffer, 1024, IBAN_PRINTABLE);
        align = DT_CENTER;
        break;
    case 3:
        if (r.Currency > 0) std::snprintf(buffer, 1024, "%ld (%s)", r.Currency, r.Letters.GetString());
        align = DT_CENTER;
        break;
    case 4:
        std::snprintf(buffer, 1024, "%.2f", r.Debit), align = DT_RIGHT;
        break;
    case 5:
        std::snprintf(buffer, 1024, "%.2f", r.Credit), align = DT_RIGHT;
        break;
    case 6:
        std::snprintf(buffer, 1024, "%s", r.Purpose.GetString());
        break;
    case 7:
        std::snprintf(buffer, 1024, "%s", r.Correspondent.GetString());
        break;
    // The edition-15 table tells two equal payments apart by their orders.
    case 8:
        if (m_table.Edition() == 15) std::snprintf(buffer, 1024, "%s", r.Number.GetString());
        break;
    case 9:
        if (m_table.Edition() == 15 && r.OrderDate - Date(0L) != 0)
            r.OrderDate.ToStr(buffer, 1024, Date::GetFormat());
        break;
    default:
        break;
    }
    style.SetHorizontalAlignment(align);
    if (row % 2 == 1) style.SetInterior(RGB(220, 220, 220));
    return buffer;
}

void CNotPaidDocTableWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Tab leaves the grid for the next control of the dialog instead of being handled by the grid.
    if (key == VK_TAB) {
        m_dlg->PostMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    }
    CBaseGridWnd::OnKeyDown(key, repeat, flags);
}

BOOL CNotPaidDocTableWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    // Returns without the base call, so the base class's own click handling cannot disturb the row
    // selection. A click on row 3 selects it; Ctrl and a click on a cell of the selected row 3
    // take it back.
    if (m_table.Edition() == 9 && row >= 1 && col != 0 && !IsTitle(row, col)) {
        // A click chooses the whole row; Ctrl on a chosen cell takes the row back.
        const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
        const bool selected = GetParam()->GetRangeList()->IsCellInList(row, col);
        SelectRange(CGXRange().SetRows(row, row), !(ctrl && selected));
        return TRUE;
    }
    if (row == 0 && col != 0) {
        // Each newly clicked column is appended as a further sort key: clicking column 1 and then
        // column 2 leaves {1, 2}. A column already in the list is neither added nor sorted again.
        if (std::find(m_table.m_sortKeys.begin(), m_table.m_sortKeys.end(), static_cast<long>(col)) ==
            m_table.m_sortKeys.end()) {
            m_table.m_sortKeys.push_back(static_cast<long>(col));
            orn::plug::WaitCursor wait;
            m_table.Sort();
            Redraw();
            SelectRange(CGXRange().SetCols(col, col));
        }
    } else {
        m_table.m_sortKeys.clear();
    }
    return CBaseGridWnd::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CNotPaidDocTableWnd::SetCurrentCell(ROWCOL row, ROWCOL col, UINT flags) {
    // Moving to a row already makes it the chosen one, with the keyboard as well as the mouse.
    // Edition 9 gathers its rows in CollectSelection when OK is pressed.
    if (m_table.Edition() != 9 && row >= 1 && row <= m_table.m_shown.size())
        m_dlg->ShowRowDetails(*m_table.m_shown[row - 1]);
    return CBaseGridWnd::SetCurrentCell(row, col, flags);
}

BOOL CNotPaidDocTableWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    if (m_table.Edition() != 9 && !m_dlg->IsAnyTableLoading()) m_dlg->OnOK();
    return CBaseGridWnd::OnLButtonDblClkRowCol(row, col, flags, point);
}

// Returns 0 when the selected rows differ in account, document date or currency, and then stores
// nothing. Without a selection it returns 1 and leaves the dialog's choice as it was, so
// CAutoFillDlg::OnOK goes on to its m_chosen test.
int CNotPaidDocTableWnd::CollectSelection() {
    CRowColArray rows;
    if (GetSelectedRows(rows) == 0) return 1;
    std::vector<CTurnoverRow*> chosen;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        const ROWCOL r = rows[i];
        if (r < 1 || r > m_table.m_shown.size()) continue;
        CTurnoverRow* row = m_table.m_shown[r - 1];
        // Comparing with the first row is enough: rows that all equal it also equal each other.
        if (!chosen.empty()) {
            const CTurnoverRow& first = *chosen.front();
            if (row->Acc != first.Acc || !(row->DocDate == first.DocDate) || row->Currency != first.Currency)
                return 0;
        }
        chosen.push_back(row);
    }
    m_dlg->SetChosenRows(chosen);
    return 1;
}

namespace {
// Carries copies of the filter and currencies to the worker and the result back. One owner at a
// time: StartLoad creates it, LoadThreadProc takes it over and releases it into WM_TABLE_LOADED,
// and OnLoaded frees it.
struct LoadJob {
    HWND table;
    int edition;
    sTurnoverFilter filter;
    std::vector<sChoiceAnalytic> currencies;
    std::unique_ptr<CTurnoverTable> result;
};

UINT LoadThreadProc(LPVOID param) {
    std::unique_ptr<LoadJob> job(static_cast<LoadJob*>(param));
    // The new table works on the job's filter rather than the dialog's, so the job has to stay
    // alive until Load is done.
    job->result = std::make_unique<CTurnoverTable>(&job->filter, job->edition);
    job->result->m_currencies = job->currencies;
    const HWND table = job->table;
    const long rc = job->result->Load([table](const CString& text) {
        ::PostMessage(table, WM_TABLE_CAPTION, 0, reinterpret_cast<LPARAM>(new CString(text)));
    });
    // A null result tells OnLoaded that the load failed. The message is posted all the same,
    // because its handler ends the wait and the loading state.
    if (rc != 1) job->result.reset();
    ::PostMessage(table, WM_TABLE_LOADED, 0, reinterpret_cast<LPARAM>(job.release()));
    return 0;
}
} // namespace

void CNotPaidDocTableWnd::StartLoad() {
    // When BeginLoad refuses, nothing is cleared or started. After it succeeds, EndWait1 and
    // EndLoad must follow on either path: in OnLoaded, or below when the thread cannot be started.
    if (!m_table.BeginLoad()) return;
    BeginWait1();
    // m_shown holds pointers to rows, so it is emptied before the rows themselves.
    m_table.m_shown.clear();
    m_table.m_rows.clear();
    m_table.m_statements.clear();
    Redraw();
    auto* job = new LoadJob{GetSafeHwnd(), m_table.Edition(), m_dlg->m_filter, m_table.m_currencies, nullptr};
    if (!AfxBeginThread(LoadThreadProc, job)) {
        delete job;
        EndWait1();
        m_table.EndLoad();
    }
}

// Frees the text the worker allocated. Messages posted by one thread to a window keep their order,
// so the last progress caption arrives before WM_TABLE_LOADED and cannot replace the final title.
LRESULT CNotPaidDocTableWnd::OnCaption(WPARAM, LPARAM l) {
    std::unique_ptr<CString> text(reinterpret_cast<CString*>(l));
    if (m_dlg && m_dlg->GetSafeHwnd()) m_dlg->SetWindowText(*text);
    return 0;
}

LRESULT CNotPaidDocTableWnd::OnLoaded(WPARAM, LPARAM l) {
    std::unique_ptr<LoadJob> job(reinterpret_cast<LoadJob*>(l));
    // StartLoad has already emptied the table, so it stays empty after a failed load. The three
    // containers belong together and are taken over as a set, by move.
    if (job && job->result) {
        m_table.m_statements = std::move(job->result->m_statements);
        m_table.m_rows = std::move(job->result->m_rows);
        m_table.m_shown = std::move(job->result->m_shown);
    }
    EndWait1();
    Redraw();
    SendMessage(WM_USER + 1, 0, 0);
    if (m_dlg && m_dlg->GetSafeHwnd()) m_dlg->SetWindowText("Выбор документа");
    // Comes last: until the loading state ends, OK and Cancel are refused, so the dialog stays
    // open while this handler works on it.
    m_table.EndLoad();
    return 0;
}

// ---------------------------------------------------------------- CAutoFillDlg

BEGIN_MESSAGE_MAP(CAutoFillDlg, CDialog)
ON_WM_GETMINMAXINFO()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_BN_CLICKED(IDC_SHOW_ALL, OnShowAll)
ON_BN_CLICKED(IDC_FILTER, OnFilter)
END_MESSAGE_MAP()

CAutoFillDlg::CAutoFillDlg(CWnd* parent) : CDialog(IDD_AUTOFILL, parent) {}

CAutoFillDlg::~CAutoFillDlg() {
    // The width is 0 until the first OnSize, so a dialog that was never shown does not overwrite
    // the stored size.
    if (m_width > 0) {
        orn::profile::WriteInt(kSizeSection, "XSize", m_width);
        orn::profile::WriteInt(kSizeSection, "YSize", m_height);
    }
}

void CAutoFillDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Iban(dx, IDC_ACC, m_acc);
    DDX_Money(dx, IDC_SUM, m_sum);
    DDX_Date(dx, IDC_DETAIL_DATE, m_date);
    DDX_AnalyticCode(dx, IDC_DETAIL_CURR, m_currency);
    DDX_Check(dx, IDC_SHOW_ALL, m_showAll);
}

BOOL CAutoFillDlg::OnInitDialog() {
    m_accEdit.SubclassDlgItem(IDC_ACC, this);
    m_sumEdit.SubclassDlgItem(IDC_SUM, this);
    m_dateEdit.SubclassDlgItem(IDC_DETAIL_DATE, this);
    m_currList.SubclassDlgItem(IDC_DETAIL_CURR, this);
    CDialog::OnInitDialog();
    // The bank's number decides the rest: 15 gets the filter button, 9 swaps the detail fields for
    // the show-all box, and the table takes the number as its edition.
    m_bankNo = GetBankNoByName(GetPassport()->BankName);
    GetDlgItem(IDC_FILTER)->ShowWindow(m_bankNo == 15 ? SW_SHOW : SW_HIDE);
    bool enlarge = false;
    if (m_bankNo == 9) {
        for (UINT id : {IDC_ACC, IDC_SUM, IDC_DETAIL_DATE, IDC_DETAIL_CURR, IDC_LABEL_ACC, IDC_LABEL_SUM,
                        IDC_LABEL_DATE, IDC_LABEL_CURR})
            GetDlgItem(id)->ShowWindow(SW_HIDE);
        GetDlgItem(IDC_SHOW_ALL)->ShowWindow(SW_SHOW);
        enlarge = true;
    }
    m_table = std::make_unique<CNotPaidDocTableWnd>(this, m_bankNo);
    m_table->Attach();
    m_table->StartLoad();
    CRect me;
    GetWindowRect(&me);
    // Without a stored value the present width or height is used, which leaves that dimension
    // unchanged.
    const int x = static_cast<int>(orn::profile::GetInt(kSizeSection, "XSize", me.Width()));
    const int y = static_cast<int>(orn::profile::GetInt(kSizeSection, "YSize", me.Height()));
    SetWindowPos(nullptr, 0, 0, x, y, SWP_NOMOVE | SWP_NOZORDER);
    // Takes up the room of the hidden detail fields. It follows the resize above because OnSize
    // changes the table's height, and the 45 pixels must be added to the height that results.
    if (enlarge) {
        CRect r;
        GetDlgItem(IDC_TABLE)->GetWindowRect(&r);
        GetDlgItem(IDC_TABLE)->SetWindowPos(nullptr, 0, 0, r.Width(), r.Height() + 45,
                                            SWP_NOMOVE | SWP_NOZORDER);
    }
    return TRUE;
}

// The pointers refer to rows held by m_table, so they last only until those rows are cleared or
// the dialog object is destroyed. The first row also fills the fields for a single turnover.
void CAutoFillDlg::SetChosenRows(const std::vector<CTurnoverRow*>& rows) {
    m_chosenRows = rows;
    if (!rows.empty()) ShowRowDetails(*rows.front());
    m_chosen = 1;
    UpdateData(FALSE);
}

void CAutoFillDlg::OnShowAll() {
    UpdateData(TRUE);
    if (!m_table || m_table->m_table.Edition() != 9) return;
    // m_table works with this same m_filter, so changing the flag and rebuilding the shown rows is
    // enough, without a new load.
    m_filter.ShowAll = m_showAll;
    m_table->m_table.BuildShownRows();
    m_table->Redraw();
}

void CAutoFillDlg::OnFilter() {
    // Refused during a load. The dialog starts from the current filter, and cancelling it leaves
    // both filter and table as they are.
    if (!m_table || m_table->m_table.Edition() != 15 || m_table->m_table.Loading()) return;
    CPeriodFilterDlg filter(m_filter.Acc, m_filter.ReadOnlyAcc, m_filter.Currency, m_filter.ReadOnlyCurr,
                            m_filter.Begin, m_filter.End, this);
    if (filter.DoModal() != IDOK) return;
    filter.StoreFilter(m_filter);
    m_table->StartLoad();
}

void CAutoFillDlg::ShowRowDetails(const CTurnoverRow& row) {
    m_acc = row.Acc;
    m_date = row.DocDate;
    m_currency = row.Currency;
    m_purpose = row.Purpose;
    m_correspondent = row.Correspondent;
    m_sum = Money(row.Credit);
    m_number = row.Number;
    m_orderDate = row.OrderDate;
    m_chosen = 1;
    // The fields must show the new values, because CDialog::OnOK reads the controls back into the
    // members and old contents would replace the chosen row's data.
    UpdateData(FALSE);
}

bool CAutoFillDlg::IsAnyTableLoading() {
    if (m_table && m_table->m_table.Loading()) {
        MessageBox("Нельзя закрыть окно. Выполняется загрузка данных.", "Предупреждение",
                   MB_OK | MB_ICONWARNING);
        return true;
    }
    return false;
}

void CAutoFillDlg::OnOK() {
    if (IsAnyTableLoading()) return;
    // Runs before the m_chosen test, since in edition 9 it is CollectSelection that records the
    // choice, through SetChosenRows.
    if (m_bankNo == 9 && m_table && m_table->CollectSelection() != 1) {
        MessageBox("Выбраны поступления с различными счетами,валютами или датами!",
                   "Неверный выбор поступлений", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_chosen) {
        MessageBox("Не выбрано ни одно поступление из списка.", "Выбор поступления", MB_OK | MB_ICONERROR);
        return;
    }
    CDialog::OnOK();
}

void CAutoFillDlg::OnCancel() {
    if (IsAnyTableLoading()) return;
    CDialog::OnCancel();
}

// Sends the title bar's close button through the same loading check as Cancel.
void CAutoFillDlg::OnClose() {
    OnCancel();
}

void CAutoFillDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = 650;
    info->ptMinTrackSize.y = 250;
}

void CAutoFillDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // The first call only records the size, as there is nothing to compare with. Later ones apply
    // the difference: from 700 x 300 to 750 x 320 the buttons move right by 50, the detail fields
    // move down by 20, and the frame and table grow by both.
    if (m_lastCx > 0) {
        const int dx = cx - m_lastCx, dy = cy - m_lastCy;
        auto move = [&](UINT id, int mx, int my) {
            if (CWnd* w = GetDlgItem(id)) {
                CRect r;
                w->GetWindowRect(&r);
                ScreenToClient(&r);
                w->SetWindowPos(nullptr, r.left + mx, r.top + my, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            }
        };
        for (UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDC_FILTER)})
            move(id, dx, 0);
        for (UINT id : {IDC_ACC, IDC_SUM, IDC_DETAIL_DATE, IDC_DETAIL_CURR, IDC_LABEL_ACC, IDC_LABEL_SUM,
                        IDC_LABEL_DATE, IDC_LABEL_CURR, IDC_SHOW_ALL})
            move(id, 0, dy);
        for (UINT id : {IDC_GROUP, IDC_TABLE})
            if (CWnd* w = GetDlgItem(id)) {
                CRect r;
                w->GetWindowRect(&r);
                w->SetWindowPos(nullptr, 0, 0, r.Width() + dx, r.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
            }
        Invalidate();
    }
    // The client size serves the next comparison. The outer size is what gets stored, because
    // OnInitDialog passes it to SetWindowPos, which expects outer dimensions.
    m_lastCx = cx, m_lastCy = cy;
    CRect outer;
    GetWindowRect(&outer);
    m_width = outer.Width(), m_height = outer.Height();
}

} // namespace ellanor
