/*
 * Shows the pre-acceptance form and moves its values between the caller's parameter list and the
 * controls. RunPreAcceptForm sets up the resources and opens CVerizazDialog, whose LoadValues
 * reads the parameters by mode; the recipient text is then parsed into the grid's rows before the
 * grid is attached. Adding and editing open CVerizazDocDialog on a single row, while deleting
 * works on the rows directly. SaveForm turns the rows back into text and stores it with the date,
 * number, term and, for the currency variant, the currency.
 */
#include "preacceptform.h"

#include <cstdio>
#include <cstring>

#include "controls/mirandel/stdres.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "dictionaries/pardoval/clientdict.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/classloader.h"
#include "pluginlib/docnumber.h"
#include "pluginlib/invalidchars.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "preacceptclients.h"

namespace cardindex {

namespace {

// The high bit of GetKeyState marks a key that is held down. Both OnOK handlers here use it to
// tell a plain Enter, which moves on or edits a row, from Enter with Ctrl or Alt, which submits.
bool PreAcceptCtrlOrAlt() {
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

// Walks up the MFC runtime classes comparing names rather than CRuntimeClass addresses, because
// the object is loaded from another module. A null object or a chain without that name gives
// nullptr, and OnChooseClient then falls back to the plug-in's own list.
CIClientBYRDict* PreAcceptClientDict(CObject* object) {
    if (!object) return nullptr;
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c; c = c->m_pBaseClass)
        if (c->m_lpszClassName && std::strcmp(c->m_lpszClassName, "CIClientBYRDict") == 0)
            return static_cast<CIClientBYRDict*>(object);
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- the grid

const orn::rowcommands::Handlers<CVerizazWnd> CVerizazWnd::kRowCommands{{ID_PA_ADD, ID_PA_EDIT, ID_PA_DELETE},
                                                                        &CVerizazWnd::AddRow,
                                                                        &CVerizazWnd::EditRow,
                                                                        &CVerizazWnd::DeleteRow};

// The rows have to be filled before this call, since its last steps place the current cell on the
// first data row if there is one. A grid that already has a window is not subclassed a second
// time.
void CVerizazWnd::Attach(CWnd* parent) {
    m_parent = parent;
    m_nColCount = 5;
    SetIdMenu(IDR_PREACCEPT_MENU);
    if (!GetSafeHwnd()) SubclassDlgItem(IDC_PA_GRID, parent);
    Initialize();
    OnInitialUpdate();
    SetDoubleTitleCol(2, 3, TRUE);
    SetWidthColumn(1, 30);
    SetWidthColumn(2, 10);
    SetWidthColumn(3, 15);
    SetWidthColumn(4, m_kind.otherInfoWidth);
    SetWidthColumn(5, 15);
    SetRowHeight(0, 0, 50);
    // The columns share the grid's window where it is narrower than their
    // widths (unless the user left widths of his own), and the titles take
    // the lines they need at those widths.
    if (!quintarel::HasSavedWidths(quintarel::LayoutSection(GetClassNameA()))) {
        // The widths are summed before one of them changes, so that all five are scaled by the
        // same ratio. With a total of 900 and room for 600, a column of 300 becomes 200; integer
        // division rounds down, so the scaled sum stays within the room. A room of zero or less
        // leaves the widths alone.
        int total = 0;
        for (ROWCOL c = 1; c <= 5; ++c)
            total += GetColWidth(c);
        const int room = quintarel::ColumnsRoom(*this);
        if (room > 0 && total > room)
            for (ROWCOL c = 1; c <= 5; ++c)
                SetColWidth(c, c, GetColWidth(c) * room / total, nullptr, GX_NOREDRAW);
    }
    quintarel::FitTitleRowToTitles(*this, 0);
    if (!rows.empty()) SetCurrentCell(FirstDataRow(), 1);
    Redraw();
}

char* CVerizazWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список бенефициаров");
    return buffer;
}

// Columns 2 and 3 share one long heading: its text stands at index 2, index 3 is empty, and the
// second title row tells the two apart as number and date. The bound of 1024 takes the caller's
// buffer to be at least that long.
char* CVerizazWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    static const char* const kTop[] = {
        "№",
        "Наименование(я) бенефициара(ов)",
        "Заключенный(ые) договор(а), по которому(ым) предполагается оплата платежных требований с акцептом с "
        "возможностью отказа",
        "",
        "Другая необходимая информация",
        "Расходы по переводу"};
    // kTop has six entries, so col <= 5 is also the bounds check of the array; a column added to
    // the grid needs an entry here and a higher limit.
    if (row == 0 && col <= 5) {
        std::snprintf(buffer, 1024, "%s", kTop[col]);
        // The long titles take the lines of the title row.
        if (col > 0) style.SetWrapText(TRUE);
        return buffer;
    }
    if (row == 1 && m_bDoubleTitle && (col == 2 || col == 3)) {
        std::strcpy(buffer, col == 2 ? "номер" : "дата");
        return buffer;
    }
    return CBaseGridWnd::GetTitle(row, col, buffer, style);
}

char* CVerizazWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = '\0';
    const ROWCOL first = FirstDataRow();
    // The test row < first has to come before the subtraction, because ROWCOL is unsigned and row
    // - first would wrap to a huge index for a title row. With two title rows first is 2, so grid
    // row 4 shows rows[2].
    if (row < first || row - first >= rows.size()) return CBaseGridWnd::GetString(row, col, buffer, style);
    const sVerizazRow& r = rows[row - first];
    char date[Date::StrSize] = {};
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%s", r.Name.GetString());
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", r.Number.GetString());
        break;
    case 3:
        r.ContractDate.ToStr(date, sizeof date, Date::GetFormat());
        std::snprintf(buffer, 1024, "%s", date);
        break;
    case 4:
        std::snprintf(buffer, 1024, "%s", r.Expense.GetString());
        break;
    case 5:
        // Zero charges leave the cell blank, as the buffer was emptied at the top.
        if (r.Charges != 0) std::snprintf(buffer, 1024, "%ld", r.Charges);
        break;
    }
    return buffer;
}

// GetString and Current rely on the recipients following directly after the rows that the base
// class counts.
ROWCOL CVerizazWnd::GetRowCount() {
    return CBaseGridWnd::GetRowCount() + static_cast<ROWCOL>(rows.size());
}

// Turns the grid's current row into an index of the vector, the reverse of what GetString does:
// with two title rows, grid row 2 gives 0. The answer is -1 without a window or current cell, on a
// title row and past the end, and EditRow and DeleteRow do nothing then.
int CVerizazWnd::Current() {
    ROWCOL row = 0, col = 0;
    if (!GetSafeHwnd() || !GetCurrentCell(row, col) || row < FirstDataRow()) return -1;
    const size_t i = row - FirstDataRow();
    return i < rows.size() ? static_cast<int>(i) : -1;
}

void CVerizazWnd::AddRow() {
    // The dialog writes into the row it is given, so a new recipient is filled in a local and
    // joins the list after OK; Cancel leaves the list as it was.
    sVerizazRow row;
    CVerizazDocDialog dlg(m_kind, row, 0, m_parent);
    if (dlg.DoModal() != IDOK) return;
    rows.push_back(row);
    Redraw();
    SetCurrentCell(FirstDataRow() + static_cast<ROWCOL>(rows.size()) - 1, 1);
}

void CVerizazWnd::EditRow() {
    const int i = Current();
    if (i < 0) return;
    // Here the dialog works on the list's own element by reference, so the vector must not grow or
    // shrink while the dialog is open: a reallocation would leave it with a dangling reference.
    CVerizazDocDialog dlg(m_kind, rows[static_cast<size_t>(i)], 1, m_parent);
    dlg.DoModal();
    Redraw();
}

void CVerizazWnd::DeleteRow() {
    const int i = Current();
    if (i < 0) return;
    CString question;
    question.Format("Вы действительно хотите удалить получателя %s?",
                    rows[static_cast<size_t>(i)].Name.GetString());
    if (::MessageBox(GetSafeHwnd(), question, "Подтвердите!", MB_YESNO | MB_ICONWARNING) != IDYES) return;
    rows.erase(rows.begin() + i);
    Redraw();
    // The selection stays at the same index, or moves to the new last row if the last one was
    // deleted. Out of four rows, deleting index 1 selects index 1 again, and deleting index 3
    // selects min(3, 2) = 2. An empty list gets no current cell.
    if (!rows.empty())
        SetCurrentCell(FirstDataRow() +
                           static_cast<ROWCOL>(std::min<size_t>(static_cast<size_t>(i), rows.size() - 1)),
                       1);
}

// Enter is not handled here: it reaches the form as IDOK, and CVerizazDialog::OnOK turns it into
// EditRow. Tab is passed on as WM_NEXTDLGCTL with two zeros, which moves the focus to the form's
// next control instead of the next cell.
void CVerizazWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    case VK_INSERT:
        AddRow();
        return;
    case VK_DELETE:
        DeleteRow();
        return;
    case VK_TAB:
        if (m_parent) m_parent->SendMessage(WM_NEXTDLGCTL, 0, 0);
        return;
    default:
        CBaseGridWnd::OnKeyDown(key, repeat, flags);
    }
}

// The clicked position is ignored; EditRow works on the grid's current cell, so a double click on
// a title edits whichever recipient is current, if there is one.
BOOL CVerizazWnd::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    EditRow();
    return TRUE;
}

void CVerizazWnd::ShowMenu(CPoint screen) {
    // The currency variant leaves both commands enabled; they do nothing without a row.
    orn::rowcommands::Track(nullptr, IDR_PREACCEPT_MENU, kRowCommands.ids, m_kind.currency || Current() >= 0,
                            screen, GetSafeHwnd(), TPM_LEFTALIGN | TPM_RIGHTBUTTON);
}

// ---------------------------------------------------------------- the recipient

BEGIN_MESSAGE_MAP(CVerizazDocDialog, CDialog)
ON_EN_CHANGE(IDC_PD_NAME, OnNameChange)
ON_BN_CLICKED(IDC_PD_CLIENT, OnChooseClient)
END_MESSAGE_MAP()

CVerizazDocDialog::CVerizazDocDialog(const sPreAcceptKind& kind, sVerizazRow& row, int mode, CWnd* parent)
    : CDialog(IDD_PREACCEPT_DOC, parent), m_kind(kind), m_row(row), m_mode(mode),
      m_bankNo(GetBankNoByName(GetPassport()->NameFirma)) {}

CVerizazDocDialog::~CVerizazDocDialog() {
    // A button does not take ownership of an image set with BM_SETIMAGE, so the bitmap from
    // OnInitDialog is freed here.
    if (m_bitmap) ::DeleteObject(m_bitmap);
}

void CVerizazDocDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PD_NAME, m_nameEdit);
    DDX_Control(pDX, IDC_PD_NUMBER, m_numberEdit);
    DDX_Control(pDX, IDC_PD_DATE, m_dateEdit);
    DDX_Control(pDX, IDC_PD_EXPENSE, m_expenseEdit);
    DDX_Text(pDX, IDC_PD_NAME, m_name);
    DDX_Text(pDX, IDC_PD_NUMBER, m_number);
    DDX_Date(pDX, IDC_PD_DATE, m_date);
    DDX_Text(pDX, IDC_PD_EXPENSE, m_expense);
    // DDX_Radio numbers the buttons from the one with WS_GROUP onwards, so m_charges is 0 to 3 in
    // the order of the template: none, payer, beneficiary, shared. It is -1 if none is checked.
    // Reordering the radio buttons in the template would change the stored value.
    DDX_Radio(pDX, IDC_PD_NONE, m_charges);
}

BOOL CVerizazDocDialog::OnInitDialog() {
    // The base call runs the first data exchange, which binds the edit controls; the limits below
    // need those bindings. The row's values are copied into the members afterwards and shown by
    // the second UpdateData.
    CDialog::OnInitDialog();
    m_bitmap = ::LoadBitmap(g_StdResInstance, MAKEINTRESOURCE(IDB_STD_ARROW));
    if (m_bitmap)
        SendDlgItemMessage(IDC_PD_CLIENT, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_bitmap));
    m_nameEdit.SetLimitText(250);
    m_numberEdit.SetLimitText(250);
    m_expenseEdit.SetLimitText(static_cast<UINT>(m_kind.otherInfoLimit));
    // For these two bank numbers the choice "none" is closed, so a row with zero charges is moved
    // to 1. This has to precede the line that derives m_charges, or the disabled button would be
    // the checked one.
    if (m_bankNo == 7 || m_bankNo == 13) {
        if (CWnd* none = GetDlgItem(IDC_PD_NONE)) none->EnableWindow(FALSE);
        if (m_row.Charges == 0) m_row.Charges = 1;
    }
    SetWindowText(m_mode == 1 ? "Изменение документа" : "Добавление нового документа");
    m_name = m_row.Name;
    m_number = m_row.Number;
    m_date = m_row.ContractDate;
    m_expense = m_row.Expense;
    // A stored value outside 0 to 3, say 7 or -2, is shown as the fourth button.
    m_charges = m_row.Charges >= 0 && m_row.Charges <= 3 ? static_cast<int>(m_row.Charges) : 3;
    if (m_bankNo == 13) m_nameEdit.ModifyStyle(0, ES_UPPERCASE);
    UpdateData(FALSE);
    return TRUE;
}

void CVerizazDocDialog::OnOK() {
    // Enter arrives here as IDOK from whichever field has the focus. Unless the OK button itself
    // has the focus, or Ctrl or Alt is held, it steps to the next field, so the data can be filled
    // in with Enter alone.
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    if (focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd() && !PreAcceptCtrlOrAlt()) {
        NextDlgCtrl();
        return;
    }
    // A field that fails its conversion keeps the dialog open with the row's fields not yet
    // written.
    if (!UpdateData(TRUE)) return;
    m_row.Name = m_name;
    m_row.Number = m_number;
    m_row.ContractDate = m_date;
    m_row.Expense = m_expense;
    // Values 0 to 2 pass unchanged; both the fourth button and the -1 of an unchecked group are
    // stored as 3.
    m_row.Charges = m_charges >= 0 && m_charges <= 2 ? m_charges : 3;
    EndDialog(IDOK);
}

void CVerizazDocDialog::OnNameChange() {
    CheckName();
}

void CVerizazDocDialog::CheckName() {
    // SetWindowText below raises EN_CHANGE, which leads back here through OnNameChange; m_checking
    // cuts that recursion off.
    if (m_checking || !m_nameEdit.GetSafeHwnd()) return;
    CString text;
    m_nameEdit.GetWindowText(text);
    // ReplaceInvalidChars works in place, so it gets a writable copy; the + 1 takes the
    // terminating zero along. Only a result of 0 has the copy put back into the field.
    std::vector<char> buffer(text.GetString(), text.GetString() + text.GetLength() + 1);
    if (ReplaceInvalidChars(buffer.data(), this) != 0) return;
    int start = 0, end = 0;
    // The selection is read before the text is replaced, because SetWindowText resets it.
    m_nameEdit.GetSel(start, end);
    m_checking = true;
    m_nameEdit.SetWindowText(buffer.data());
    m_nameEdit.SetSel(start, end);
    m_checking = false;
}

void CVerizazDocDialog::TakeName(const CString& name) {
    // UpdateData(FALSE) rewrites all the fields from the members, so callers must have run
    // UpdateData(TRUE) first or what the user has typed is lost. MFC ignores control notifications
    // during the exchange, hence the direct call of CheckName.
    m_name = name;
    UpdateData(FALSE);
    CheckName();
}

void CVerizazDocDialog::OnChooseClient() {
    if (!UpdateData(TRUE)) return;
    CClassLoader loader;
    CIClientBYRDict* dict = loader.LoadClass("CClientDict", "Pardoval.dll") == 1
                                ? PreAcceptClientDict(loader.GetObject())
                                : nullptr;
    if (dict) {
        sClientBYR client{};
        client.size = kClientBYRSize;
        if (dict->SelectClientBYR(&client, this, MainConnection, nullptr) == 1) TakeName(client.name);
        // Once the dictionary was there, leaving it without a choice ends the command; the
        // plug-in's list is not offered as a second chance.
        return;
    }
    // Without the firm dictionary the plug-in's own list serves.
    long code = -1;
    CClientListDlg list(code, this);
    // OK with the code still at -1 counts as no choice, and no look-up is made.
    if (list.DoModal() != IDOK || code == -1) return;
    sChoiceAnalytic client;
    client.AnalyticType = 800;
    client.AnalyticCode = code;
    const long rc = client.Select(0, MainConnection);
    if (rc != 1) {
        ShowError(rc, nullptr, GetSafeHwnd());
        return;
    }
    TakeName(client.AnalyticName);
}

// ---------------------------------------------------------------- the form

BEGIN_MESSAGE_MAP(CVerizazDialog, CStdFormDlg)
ON_BN_CLICKED(IDC_PA_TERM_DAY0, OnTermDay0)
ON_BN_CLICKED(IDC_PA_TERM_BY_DAY, OnTermByDay)
ON_CBN_SELCHANGE(IDC_PA_DAY, OnDayChange)
ON_BN_CLICKED(IDC_PA_ADD, OnAdd)
ON_BN_CLICKED(IDC_PA_DELETE, OnDelete)
ON_BN_CLICKED(IDC_PA_EDIT, OnEdit)
END_MESSAGE_MAP()

CVerizazDialog::CVerizazDialog(const sPreAcceptKind& kind, int mode, std::vector<CParam>* params,
                               Account* account, long id, long status, CWnd* parent)
    : CStdFormDlg(IDD_PREACCEPT, mode, params, account, &m_id, &m_status, parent), m_kind(kind), m_id(id),
      m_status(status), m_grid(kind) {
    m_date.ResetZeroTime();
    PreAcceptType(kind.queryType);
}

long CVerizazDialog::CheckQueryInternal(CLIENT_SQUERY::sQuery* query, CWnd* parent, int* controlId,
                                        int* page) {
    // The currency variant passes 0 in place of its query type; all other kinds pass their own.
    return CheckPreAccept(m_kind, query, parent, controlId, page, m_kind.currency ? 0 : m_kind.queryType);
}

void CVerizazDialog::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PA_NUMBER, m_numberEdit);
    DDX_Control(pDX, IDC_PA_DATE, m_dateEdit);
    DDX_Control(pDX, IDC_PA_DAY, m_dayCombo);
    DDX_Text(pDX, IDC_PA_NUMBER, m_number);
    DDX_Date(pDX, IDC_PA_DATE, m_date);
    // PaForm adds the currency combo under this same flag, and the two have to agree: an exchange
    // with a control that the template lacks would fail.
    if (m_kind.currency) {
        DDX_Control(pDX, IDC_PA_CURRENCY, m_currencyCombo);
        DDX_CurrCode(pDX, IDC_PA_CURRENCY, m_currency);
    }
}

BOOL CVerizazDialog::OnInitDialog() {
    CStdFormDlg::OnInitDialog();
    UpdateData(FALSE);
    m_numberEdit.SetLimitText(255);
    static const char* const kDays[] = {"2-ой", "3-ий", "4-ый"};
    // The item data holds the day itself, so index 0 stands for 2 and index 2 for 4. SelectedDay
    // and ShowTerm go by this number, not by the position.
    for (int day = 2; day <= 4; ++day) {
        const int at = m_dayCombo.AddString(kDays[day - 2]);
        if (at >= 0) m_dayCombo.SetItemData(at, static_cast<DWORD_PTR>(day));
    }
    // The order matters from here on: LoadValues fills m_table, the rows are parsed from it, and
    // Attach needs the rows. The second UpdateData then shows the loaded values, and ShowTerm
    // selects a day from the combo filled above.
    LoadValues();
    m_grid.rows = ReadRecipientTable(m_table);
    m_grid.Attach(this);
    UpdateData(FALSE);
    ShowTerm();
    return TRUE;
}

CString CVerizazDialog::NextNumber() {
    return NextDocNumber(MainConnection, m_kind.queryType).c_str();
}

// Mode 1 reads the stored date and number, while modes 0 and 2 start with today's date and the
// next number. Modes 1 and 2 both read the recipients, paragraph, term and currency, so mode 2
// gives a copy under a new number. A failed read doesn't stop the rest: the messages are gathered
// and shown in one box.
void CVerizazDialog::LoadValues() {
    std::vector<CParam>& params = *m_pParams;
    CString error, all;
    auto keep = [&](int rc) {
        if (rc && !error.IsEmpty()) all += error + "\r\n";
        error.Empty();
    };
    if (m_nMode == 0 || m_nMode == 2) {
        m_date.SetCurrent();
        m_date.ResetZeroTime();
        m_number = NextNumber();
    } else if (m_nMode == 1) {
        keep(GetParamDate(params, "003", m_date, error));
        keep(GetParamValue(params, "Num", m_number, error));
    }
    if (m_nMode == 1 || m_nMode == 2) {
        keep(GetParamValue(params, "_Table", m_table, error));
        keep(GetParamValue(params, "Paragraf", m_paragraf, error));
        keep(GetParamLong(params, "Srok", m_term, error));
        if (m_kind.currency) keep(GetParamLong(params, "Val", m_currency, error));
    }
    if (!all.IsEmpty()) ::MessageBox(nullptr, all, "Предупреждение", MB_OK | MB_ICONWARNING);
}

// Without a selection the result is 0, the same value that m_term uses for the day of receipt.
int CVerizazDialog::SelectedDay() {
    const int sel = m_dayCombo.GetCurSel();
    return sel < 0 ? 0 : static_cast<int>(m_dayCombo.GetItemData(sel));
}

void CVerizazDialog::ShowTerm() {
    if (m_term != 0) {
        // CheckRadioButton clears the whole id range before it checks one button, and it expects
        // the lower id first; the two ids must keep their order.
        CheckRadioButton(IDC_PA_TERM_BY_DAY, IDC_PA_TERM_DAY0, IDC_PA_TERM_BY_DAY);
        m_dayCombo.EnableWindow(TRUE);
        m_dayCombo.SetSelData(m_term);
    } else {
        CheckRadioButton(IDC_PA_TERM_BY_DAY, IDC_PA_TERM_DAY0, IDC_PA_TERM_DAY0);
        m_dayCombo.EnableWindow(FALSE);
    }
}

void CVerizazDialog::OnTermDay0() {
    m_term = 0;
    CString text;
    // String 1 of the resource table is the same kind.text1, so the fallback gives the same
    // wording if the string can't be loaded.
    m_paragraf = text.LoadString(1) ? text : CString(m_kind.text1);
    m_dayCombo.EnableWindow(FALSE);
}

void CVerizazDialog::OnTermByDay() {
    m_dayCombo.EnableWindow(TRUE);
    // SetCurSel does not raise CBN_SELCHANGE, so OnDayChange is called by hand to bring the term
    // and the paragraph into line with the selection.
    if (m_dayCombo.GetCurSel() < 0) m_dayCombo.SetCurSel(0);
    OnDayChange();
}

void CVerizazDialog::OnDayChange() {
    m_term = SelectedDay();
    CString format;
    if (!format.LoadString(2)) format = m_kind.text2;
    // The text needs exactly one integer conversion, which is why the long term is cast to int.
    // With the second entry selected, m_term is 3 and 3 goes into the text.
    m_paragraf.Format(format, static_cast<int>(m_term));
}

void CVerizazDialog::OnOK() {
    CWnd* focus = GetFocus();
    if (focus && !PreAcceptCtrlOrAlt() &&
        (focus->GetSafeHwnd() == m_grid.GetSafeHwnd() ||
         ::IsChild(m_grid.GetSafeHwnd(), focus->GetSafeHwnd()))) {
        m_grid.EditRow();
        return;
    }
    CStdFormDlg::OnOK();
}

int CVerizazDialog::SaveForm() {
    if (!UpdateData(TRUE)) return 0;
    std::vector<CParam>& params = *m_pParams;
    // The grid's rows are the current state; m_table is stale after the first edit until it is
    // rebuilt here.
    m_table = BuildRecipientTable(m_grid.rows);
    CString error;
    // The setters return nonzero on failure and the chain stops at the first one, so error holds
    // the message of the parameter that failed. The result 0 reports that the form was not saved.
    if (SetParamDate(params, "003", m_date, error) || SetParamValue(params, "Num", m_number, error) ||
        SetParamLong(params, "Srok", m_term, error) || SetParamValue(params, "_Table", m_table, error) ||
        (m_kind.currency && SetParamLong(params, "Val", m_currency, error))) {
        ::MessageBox(GetSafeHwnd(), error, "Предупреждение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    return 1;
}

// ---------------------------------------------------------------- entry

int RunPreAcceptForm(const sPreAcceptKind& kind, int mode, std::vector<CParam>* params, Account* account,
                     long id, long status, CWnd* parent) {
    if (!params) return IDCANCEL;
    // Has to live as long as the dialog: the templates, the grid's menu and the strings loaded by
    // the term handlers come from these resources. Being declared first, it is destroyed after the
    // dialog.
    CModuleResourceManage resources(kind.resources());
    try {
        CVerizazDialog dlg(kind, mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        // Exceptions end here, so the caller sees a failed form as IDCANCEL, the same as a
        // cancelled one.
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    return IDCANCEL;
}

} // namespace cardindex
