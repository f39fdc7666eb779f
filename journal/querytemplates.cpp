/*
 * Lets the user keep a query as a named template, pick a stored template from a sortable grid,
 * rename or delete it, and start a new query from it. OnAddTemplate and OnSelectTemplate are the
 * journal's entry points; the second opens CSelectTemplateDlg, which creates one of two grids by
 * query type and has it load its rows from the database. The grid owns the rows, and the dialog
 * works on them through the pointer CurrentRow returns. Changes go to the database first, and the
 * grid follows only when the procedure answers 1. Every database call here opens a connection of
 * its own and shuts it when done.
 */
#include "querytemplates.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "dlgservices.h"
#include "platform/marvosql/marvosql.h"
#include "passport.h"
#include "querydoc.h"
#include "querymngimpl.h"
#include "queryview.h"
#include "squery.h"
#include "pluginlib/typelists.h"
#include "resource.h"
#include "toolresource.h"
#include "platform/win/profile.h"

namespace {

constexpr int kTemplateMinWidth = 550, kTemplateMinHeight = 300;

// Compares instead of subtracting, so distant values cannot overflow: (3, 7) gives -1, (7, 3)
// gives 1 and equal values give 0.
int TemplateSign(long a, long b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// Reduces the result of CompareAlpha to -1, 0 or 1, the same scale TemplateSign uses, so the sort
// keys can be mixed freely.
int TemplateCompareIban(const IBAN& a, const IBAN& b) {
    const int c = a.CompareAlpha(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The printable form of an IBAN, empty for none.
CString TemplatePrintable(const IBAN& iban) {
    if (iban.IsEmpty()) return CString();
    char text[IBAN::PrintSize + 1] = {};
    iban.Get(text, sizeof text, 1);
    return text;
}

CString TemplateAmountText(const Money& amount) {
    char text[64] = {};
    amount.ToStr(text);
    return text;
}

// Runs a procedure with the template's ID on a connection of its own.
long TemplateExec(const char* procedure, long id, const CString* description) {
    MarvoSql own;
    own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    own.SetProcCmd(procedure);
    own.SetParam("@ID", &id);
    CString text = description ? *description : CString();
    // Declared outside the block below, so the buffer still exists when ExecProc runs.
    char buffer[256] = {};
    // A null description means the procedure takes no such parameter, as when a template is
    // deleted. An empty but non-null description is still sent. Text beyond 255 bytes is cut.
    if (description) {
        std::snprintf(buffer, sizeof buffer, "%s", text.GetString());
        own.SetParam("@Description", buffer);
    }
    // The procedure's own return value goes back to the caller, and the callers take 1 as success
    // and hand anything else to ShowError.
    const long rc = own.ExecProc();
    own.ShutConnection();
    return rc;
}

} // namespace

// ---------------------------------------------------------------- description

CAddTemplateDlg::CAddTemplateDlg(CWnd* parent) : CDialog(IDD_ADD_TEMPLATE, parent) {}

// Opens the dialog for a rename: mode 1 selects the other window title, and the old description
// appears in the edit field through DoDataExchange.
CAddTemplateDlg::CAddTemplateDlg(const CString& description, CWnd* parent)
    : CDialog(IDD_ADD_TEMPLATE, parent), m_Description(description), m_Mode(1) {}

BOOL CAddTemplateDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_Mode == 0 ? "Добавление шаблона" : "Изменение шаблона");
    // The limit of 250 stays below the 256-byte buffers into which TemplateExec and OnAddTemplate
    // copy the text, so what the user typed is not cut there unnoticed.
    if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_TEMPLATE_NAME))) edit->LimitText(250);
    return TRUE;
}

void CAddTemplateDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEMPLATE_NAME, m_Description);
}

// ---------------------------------------------------------------- the general grid

CSelectTemplateWnd::CSelectTemplateWnd(long queryType) : m_QueryType(queryType) {
    // The column count also acts as the layout switch: GetTitle, GetString and OnInitialUpdate
    // choose between their six-column and three-column forms by comparing it with 6.
    m_nColCount = queryType == 18 ? 6 : 3;
}

CSelectTemplateWnd::~CSelectTemplateWnd() = default;

void CSelectTemplateWnd::OnInitialUpdate() {
    CBaseGridWnd::OnInitialUpdate();
    SetReadOnly(TRUE);
    // Column 0 is the grid's header column, so the tables start at column 1 and are read at c - 1.
    // Each table must have as many entries as its layout has columns.
    const int wide[] = {4, 13, 40, 4, 13, 14}, narrow[] = {6, 40, 40};
    for (ROWCOL c = 1; c <= m_nColCount; ++c)
        SetWidthColumn(c, m_nColCount == 6 ? wide[c - 1] : narrow[c - 1]);
}

CString CSelectTemplateWnd::GetClassNameA() {
    return "CSelectTemplateWnd";
}

char* CSelectTemplateWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список шаблонов");
    return buffer;
}

ROWCOL CSelectTemplateWnd::GetRowCount() {
    return static_cast<ROWCOL>(m_Rows.size()) + (m_bDoubleTitle ? 1 : 0);
}

// Turns a grid row into an index in m_Rows. With a single title row, grid row 1 is index 0; with a
// double title, row 2 is index 0 and row 1 gives -1. Title rows therefore come out negative, and
// callers must check both ends of the range before using the result.
long CSelectTemplateWnd::DataIndex(ROWCOL row) const {
    return static_cast<long>(row) - 1 - (m_bDoubleTitle ? 1 : 0);
}

// The base class fills the buffer first, and only the top title row of the data columns is
// overwritten. The caller's buffer must hold at least 1024 bytes, the size passed to snprintf.
char* CSelectTemplateWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row != 0 || col == 0 || col > m_nColCount) return buffer;
    static const char* const six[] = {"ID", "Наименование", "Счет отпр.", "Банк", "Счет получ.", "Сумма"};
    static const char* const three[] = {"ID", "Наименование", "Счет"};
    std::snprintf(buffer, 1024, "%s", m_nColCount == 6 ? six[col - 1] : three[col - 1]);
    return buffer;
}

// Supplies the text and alignment of one cell on demand. Rows outside the data, title rows
// included, give an empty string. Columns 4 to 6 have text only in the six-column layout.
char* CSelectTemplateWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const long i = DataIndex(row);
    if (i < 0 || i >= static_cast<long>(m_Rows.size())) return buffer;
    const sTemplateRow& r = *m_Rows[i];
    const bool six = m_nColCount == 6;
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%ld", r.ID);
        style.SetHorizontalAlignment(DT_RIGHT);
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", r.Description);
        style.SetHorizontalAlignment(DT_LEFT);
        break;
    case 3:
        std::snprintf(buffer, 1024, "%s", TemplatePrintable(r.SenderIBAN).GetString());
        style.SetHorizontalAlignment(six ? DT_CENTER : DT_LEFT);
        break;
    case 4:
        if (six) std::snprintf(buffer, 1024, "%s", r.Bank.GetString());
        style.SetHorizontalAlignment(DT_LEFT);
        break;
    case 5:
        if (six) std::snprintf(buffer, 1024, "%s", r.Receiver.GetString());
        style.SetHorizontalAlignment(DT_CENTER);
        break;
    case 6:
        if (six) std::snprintf(buffer, 1024, "%s", TemplateAmountText(r.Amount).GetString());
        style.SetHorizontalAlignment(DT_RIGHT);
        break;
    default:
        break;
    }
    return buffer;
}

// Replaces all rows with the result of OrnTemplateList. The old rows are destroyed at once, so a
// pointer obtained earlier from CurrentRow must not be used after this call. If the procedure
// reports a failure, the error is shown and the rows fetched so far stay in the grid.
void CSelectTemplateWnd::Load(long queryType) {
    m_Rows.clear();
    MarvoSql own;
    own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    long type = queryType;
    long id = 0, queryId = 0, balance = 0, client = 0, key = 0, archive = 0;
    char description[261] = {}, bank[251] = {}, receiver[251] = {}, amount[251] = {}, sender[51] = {};
    own.SetProcCmd("OrnTemplateList");
    own.SetParam("QueryType", &type);
    if (own.Send())
        while (own.Exec()) {
            if (own.ResType != CS_ROW_RESULT) continue;
            own.Flush();
            // The Bind calls carry no column number, so their order must follow the order of the
            // columns in the result. Each text buffer is one byte longer than the length bound to
            // it, for instance 261 against 260, which leaves room for the terminating zero.
            own.Bind(&id);
            own.Bind(&queryId);
            own.Bind(description, 260);
            own.Bind(&balance);
            own.Bind(&client);
            own.Bind(&key);
            own.Bind(&archive);
            own.Bind(bank, 250);
            own.Bind(receiver, 250);
            own.Bind(amount, 250);
            own.Bind(sender, 50);
            while (own.Fetch()) {
                // Every Fetch writes into the same bound variables, so each row must take its own
                // copy of the values before the next Fetch.
                auto row = std::make_unique<sTemplateRow>();
                row->ID = id;
                row->QueryID = queryId;
                std::snprintf(row->Description, sizeof row->Description, "%s", description);
                row->Acc = Account(balance, client, key);
                row->Archive = archive;
                Convert(*row, bank, receiver, amount, sender);
                m_Rows.push_back(std::move(row));
            }
        }
    // The return value is read after the result loop has run to its end and before the connection
    // is shut.
    const long rc = own.GetReturnValue();
    own.ShutConnection();
    if (rc != 1) ShowError(rc);
    // Without a window there is nothing to repaint, and the rows are simply kept.
    if (GetSafeHwnd()) Redraw();
}

// Turns the fetched texts into the row's fields. Here the receiver stays plain text, while the
// grid for type 9 reads it as an IBAN.
void CSelectTemplateWnd::Convert(sTemplateRow& row, const char* bank, const char* receiver,
                                 const char* amount, const char* sender) {
    row.SenderIBAN.Set(sender);
    row.Bank = bank;
    row.Receiver = receiver;
    // An amount that does not read leaves the row's amount at zero.
    try {
        row.Amount = amount;
    } catch (...) {
        row.Amount = 0;
    }
}

// Returns the ID of the query behind the template, not the template's own ID, which rename and
// delete use. Zero means no data row is current, and *archive is then left untouched. The archive
// pointer may be null.
long CSelectTemplateWnd::GetSelected(long* archive) {
    const sTemplateRow* r = CurrentRow();
    if (!r) return 0;
    if (archive) *archive = r->Archive;
    return r->QueryID;
}

// The row stays owned by m_Rows. Sorting moves only the owning pointers, so the returned address
// survives it; Load and RemoveRow end its life.
sTemplateRow* CSelectTemplateWnd::CurrentRow() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col)) return nullptr;
    const long i = DataIndex(row);
    if (i < 0 || i >= static_cast<long>(m_Rows.size())) return nullptr;
    return m_Rows[i].get();
}

// Finds the row by address, not by ID, and destroys it, so the caller's pointer is dangling on
// return.
void CSelectTemplateWnd::RemoveRow(const sTemplateRow* row) {
    m_Rows.erase(std::remove_if(m_Rows.begin(), m_Rows.end(), [&](const auto& r) { return r.get() == row; }),
                 m_Rows.end());
    Redraw();
}

// Applies the keys in the order they were clicked, and the first that differs decides. With keys 3
// and 1, rows are ordered by sender IBAN, and the ID matters only where the IBANs are equal.
int CSelectTemplateWnd::Compare(const sTemplateRow& a, const sTemplateRow& b) const {
    for (long key : m_Keys)
        if (const int c = CompareKey(a, b, key); c != 0) return c;
    return 0;
}

// A key is the number of a grid column, counted from 1. A column without a case compares as equal
// and leaves the decision to the next key.
int CSelectTemplateWnd::CompareKey(const sTemplateRow& a, const sTemplateRow& b, long key) const {
    switch (key) {
    case 1:
        return TemplateSign(a.ID, b.ID);
    case 2: {
        const int c = std::strcmp(a.Description, b.Description);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    case 3:
        return TemplateCompareIban(a.SenderIBAN, b.SenderIBAN);
    default:
        return 0;
    }
}

void CSelectTemplateWnd::Sort() {
    // The comparison must be strictly less than zero, since std::sort requires that equal rows
    // never precede each other. The sort is not stable, so rows equal under all keys may change
    // places.
    std::sort(m_Rows.begin(), m_Rows.end(),
              [this](const auto& a, const auto& b) { return Compare(*a, *b) < 0; });
}

// Builds the sort order from successive clicks on column titles. Clicking titles 3 and then 1
// sorts by column 3 and, within equal values, by column 1. A click on a data row or on the header
// column ends the series.
BOOL CSelectTemplateWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    if (row != 0 || col == 0) {
        m_TitleClick = 0;
        return TRUE;
    }
    // The first title click after a click elsewhere starts a new order; later ones add keys of
    // lower rank.
    if (!m_TitleClick) m_Keys.clear();
    m_TitleClick = 1;
    // A column already among the keys keeps its rank, so clicking it again neither sorts anew nor
    // reverses the order.
    if (std::find(m_Keys.begin(), m_Keys.end(), static_cast<long>(col)) != m_Keys.end()) return TRUE;
    m_Keys.push_back(static_cast<long>(col));
    BeginWait1();
    Sort();
    EndWait1();
    Redraw();
    return TRUE;
}

// The command is posted, not sent, so this handler returns before OnOK closes the dialog the grid
// lives in. The cell that was hit is not examined; OnOK refuses if no template is current.
BOOL CSelectTemplateWnd::OnLButtonDblClkRowCol(ROWCOL, ROWCOL, UINT, CPoint) {
    // A double click chooses the current template.
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, IDOK, 0);
    return TRUE;
}

// ---------------------------------------------------------------- payment orders

CSelectTemplateWnd_9::CSelectTemplateWnd_9() : CSelectTemplateWnd(9) {
    // The base constructor gives three columns for type 9, so the count is set again here.
    m_nColCount = 6;
}

void CSelectTemplateWnd_9::OnInitialUpdate() {
    CBaseGridWnd::OnInitialUpdate();
    SetReadOnly(TRUE);
    const int widths[] = {4, 13, 40, 4, 13, 14};
    for (ROWCOL c = 1; c <= 6; ++c)
        SetWidthColumn(c, widths[c - 1]);
}

CString CSelectTemplateWnd_9::GetClassNameA() {
    return "CSelectTemplateWnd_9";
}

char* CSelectTemplateWnd_9::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    static const char* const titles[] = {"ID", "Наименование", "Счет отпр.", "Банк", "Счет получ.", "Сумма"};
    if (row == 0 && col >= 1 && col <= 6) std::snprintf(buffer, 1024, "%s", titles[col - 1]);
    return buffer;
}

// Differs from the general grid mainly in column 5, which prints ReceiverIBAN: this class's
// Convert fills that field and leaves the plain Receiver text unset.
char* CSelectTemplateWnd_9::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const long i = DataIndex(row);
    if (i < 0 || i >= static_cast<long>(m_Rows.size())) return buffer;
    const sTemplateRow& r = *m_Rows[i];
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%ld", r.ID);
        style.SetHorizontalAlignment(DT_RIGHT);
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", r.Description);
        style.SetHorizontalAlignment(DT_LEFT);
        break;
    case 3:
        std::snprintf(buffer, 1024, "%s", TemplatePrintable(r.SenderIBAN).GetString());
        style.SetHorizontalAlignment(DT_CENTER);
        break;
    case 4:
        std::snprintf(buffer, 1024, "%s", r.Bank.GetString());
        style.SetHorizontalAlignment(DT_RIGHT);
        break;
    case 5:
        std::snprintf(buffer, 1024, "%s", TemplatePrintable(r.ReceiverIBAN).GetString());
        style.SetHorizontalAlignment(DT_CENTER);
        break;
    case 6:
        // A row whose texts did not read shows no amount.
        if (r.AmountRead) std::snprintf(buffer, 1024, "%s", TemplateAmountText(r.Amount).GetString());
        style.SetHorizontalAlignment(DT_RIGHT);
        break;
    default:
        break;
    }
    return buffer;
}

void CSelectTemplateWnd_9::Convert(sTemplateRow& row, const char* bank, const char* receiver,
                                   const char* amount, const char* sender) {
    row.Bank = CString(bank).Left(14);
    // Receiver, amount, sender in turn: the first text that does not read
    // leaves it and those after it empty.
    bool readable = row.ReceiverIBAN.Set(receiver) == 1;
    if (!readable) row.ReceiverIBAN.Clear();
    // AmountRead lets GetString tell an amount of zero from one that was not read: the first is
    // printed, the second leaves the cell blank.
    row.AmountRead = readable;
    if (readable) {
        try {
            row.Amount = amount;
        } catch (...) {
            row.Amount = 0;
            // Clearing readable as well makes the line below skip the sender, so after a bad
            // amount the row keeps only its receiver.
            row.AmountRead = readable = false;
        }
    }
    if (readable && row.SenderIBAN.Set(sender) != 1) row.SenderIBAN.Clear();
}

int CSelectTemplateWnd_9::CompareKey(const sTemplateRow& a, const sTemplateRow& b, long key) const {
    switch (key) {
    case 4:
        // Outside this mode the codes are compared as numbers, which puts 9 before 10, while a
        // text comparison would put "10" first.
        if (GetGlobalData()->IbanMode == 1) {
            const int c = std::strcmp(a.Bank.GetString(), b.Bank.GetString());
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        } else {
            // Codes of banks as numbers; equal codes are told apart by the receiver.
            const int c = TemplateSign(std::atol(a.Bank.GetString()), std::atol(b.Bank.GetString()));
            return c != 0 ? c : TemplateCompareIban(a.ReceiverIBAN, b.ReceiverIBAN);
        }
    case 5:
        return TemplateCompareIban(a.ReceiverIBAN, b.ReceiverIBAN);
    case 6:
        return a.Amount < b.Amount ? -1 : b.Amount < a.Amount ? 1 : 0;
    default:
        // Columns 1 to 3 mean the same in both grids, so their comparison is left to the base
        // class.
        return CSelectTemplateWnd::CompareKey(a, b, key);
    }
}

// ---------------------------------------------------------------- the choice

BEGIN_MESSAGE_MAP(CSelectTemplateDlg, CDialog)
ON_BN_CLICKED(IDC_TEMPLATE_RENAME, OnRename)
ON_BN_CLICKED(IDC_TEMPLATE_DELETE, OnDelete)
ON_WM_SIZE()
ON_WM_GETMINMAXINFO()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSelectTemplateDlg::CSelectTemplateDlg(long queryType, CWnd* parent)
    : CDialog(IDD_SELECT_TEMPLATE, parent), m_QueryType(queryType) {
    // Type 9 needs the grid that reads receivers as IBANs. Other types share the general grid,
    // which chooses its own layout from the type.
    if (queryType == 9)
        m_grid = std::make_unique<CSelectTemplateWnd_9>();
    else
        m_grid = std::make_unique<CSelectTemplateWnd>(queryType);
    if (CWinApp* app = AfxGetApp()) m_icon = app->LoadIcon(IDI_HOST);
}

CSelectTemplateDlg::~CSelectTemplateDlg() = default;

// The passport's ID is part of the section name, so each ID keeps its own dialog size.
CString CSelectTemplateDlg::SizeSection() const {
    return CString("DialogParameters\\") + GetPassport()->ID + "\\Raventhal\\CSelectTemplateDlg";
}

BOOL CSelectTemplateDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);
    // The grid object must be attached to the dialog's control before it is set up and loaded, as
    // the calls below work on its window.
    m_grid->SubclassDlgItem(IDC_TEMPLATE_GRID, this);
    m_grid->Initialize();
    m_grid->OnInitialUpdate();
    m_grid->Load(m_QueryType);
    CRect outer;
    GetWindowRect(&outer);
    const CString section = SizeSection();
    // When no size is stored, the current size of the window serves as the default, so the first
    // opening keeps the size from the resource.
    const int cx = static_cast<int>(orn::profile::GetInt(section, "XSize", outer.Width()));
    const int cy = static_cast<int>(orn::profile::GetInt(section, "YSize", outer.Height()));
    SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
    // The size is read back because the window may end up with a size other than the one
    // requested, for example through the minimum set in OnGetMinMaxInfo.
    GetWindowRect(&outer);
    m_width = outer.Width();
    m_height = outer.Height();
    UpdateData(FALSE);
    return TRUE;
}

void CSelectTemplateDlg::OnOK() {
    UpdateData(TRUE);
    long archive = 0;
    const long id = m_grid->GetSelected(&archive);
    // Without a chosen template the dialog stays open, so a caller that gets IDOK can count on a
    // nonzero m_ChosenID.
    if (id == 0) {
        MessageBox("Не выбран шаблон!", "Ошибка", MB_OK | MB_ICONERROR);
        return;
    }
    m_ChosenID = id;
    m_Archive = archive;
    EndDialog(IDOK);
}

void CSelectTemplateDlg::OnRename() {
    sTemplateRow* row = m_grid->CurrentRow();
    if (!row) return;
    CAddTemplateDlg dialog(CString(row->Description), this);
    if (dialog.DoModal() != IDOK) return;
    const long rc = TemplateExec("OrnTemplateUpdate", row->ID, &dialog.m_Description);
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    // The row takes the new text only after the database has accepted it, so the grid never shows
    // a name that was not stored. The rows are not sorted again.
    std::snprintf(row->Description, sizeof row->Description, "%s", dialog.m_Description.GetString());
    m_grid->Redraw();
}

void CSelectTemplateDlg::OnDelete() {
    sTemplateRow* row = m_grid->CurrentRow();
    if (!row) return;
    if (MessageBox("Вы уверены?", "Удаление", MB_YESNO | MB_ICONQUESTION) == IDNO) return;
    const long rc = TemplateExec("OrnTemplateDel", row->ID, nullptr);
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    // This destroys the row, so its ID had to be used before this point.
    m_grid->RemoveRow(row);
}

// Shifts and stretches the controls by the change in client size since the last call. If the width
// goes from 600 to 640, the four buttons move 40 to the right and the grid grows 40 wider. Only
// the Cancel button also follows the bottom edge.
void CSelectTemplateDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // A zero m_lastCx is taken as having no earlier size to measure from, so the controls stay put
    // and the size is only recorded.
    if (m_lastCx != 0 && m_grid->GetSafeHwnd()) {
        const int dx = cx - m_lastCx, dy = cy - m_lastCy;
        for (UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDC_TEMPLATE_RENAME),
                        static_cast<UINT>(IDC_TEMPLATE_DELETE), static_cast<UINT>(IDCANCEL)})
            if (CWnd* w = GetDlgItem(id)) {
                CRect r;
                w->GetWindowRect(&r);
                // GetWindowRect answers in screen coordinates, while SetWindowPos places a child
                // relative to its parent's client area.
                ScreenToClient(&r);
                w->SetWindowPos(nullptr, r.left + dx, r.top + (id == IDCANCEL ? dy : 0), 0, 0,
                                SWP_NOSIZE | SWP_NOZORDER);
            }
        CRect g;
        m_grid->GetWindowRect(&g);
        m_grid->SetWindowPos(nullptr, 0, 0, g.Width() + dx, g.Height() + dy, SWP_NOMOVE | SWP_NOZORDER);
        m_grid->Redraw();
    }
    m_lastCx = cx;
    m_lastCy = cy;
    CRect outer;
    // The outer size is recorded, not cx and cy, because OnInitDialog passes the stored values to
    // SetWindowPos, which expects the size with the frame.
    GetWindowRect(&outer);
    m_width = outer.Width();
    m_height = outer.Height();
}

void CSelectTemplateDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
    SetMinTrackSize(reinterpret_cast<LPARAM>(info), kTemplateMinWidth, kTemplateMinHeight);
}

void CSelectTemplateDlg::OnDestroy() {
    // The size the dialog was closed at is the size it opens with next time.
    if (m_width > 0 && m_height > 0) {
        const CString section = SizeSection();
        orn::profile::WriteInt(section, "XSize", m_width);
        orn::profile::WriteInt(section, "YSize", m_height);
    }
    CDialog::OnDestroy();
}

// ---------------------------------------------------------------- the journal's commands

// "Добавить в шаблон": the current query kept under a description.
void CQueryView::OnAddTemplate() {
    CQueryDocument* doc = GetDoc();
    const ROWCOL row = CurrentDataRow();
    CLIENT_SQUERY::sQuery q;
    // Leaves silently when there is no document, no current data row, no readable query or no
    // permission for the command. GetQuery also fills q, whose ID is used below.
    if (!doc || !row || !doc->GetQuery(RowToIndex(row), &q) || !CommandAllowed(ID_Q_ADD_TEMPLATE)) return;
    // Must precede the dialog, whose template is in the journal module's resources.
    CModuleResourceManage resources(JournalModule());
    CAddTemplateDlg dialog(this);
    if (dialog.DoModal() != IDOK) return;
    MarvoSql own;
    own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    long id = q.ID;
    char description[256] = {};
    std::snprintf(description, sizeof description, "%s", dialog.m_Description.GetString());
    own.SetProcCmd("OrnTemplateInsert");
    own.SetParam("ID", &id);
    own.SetParam("Description", description);
    const long rc = own.ExecProc();
    own.ShutConnection();
    if (rc == 1)
        MessageBox("Документ добавлен в шаблон", "Сообщение", MB_OK | MB_ICONINFORMATION);
    else
        ShowError(rc);
}

// "Копия из шаблона": a new query copied from a chosen template.
void CQueryView::OnSelectTemplate() {
    CQueryDocument* doc = GetDoc();
    if (!doc) return;
    CModuleResourceManage resources(JournalModule());
    // A journal showing all types passes 0 as the type, which selects the general three-column
    // grid.
    CSelectTemplateDlg choice(doc->m_AllTypes ? 0 : doc->m_QueryType.QueryType, this);
    if (choice.DoModal() != IDOK) return;
    MarvoSql own;
    own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
    CLIENT_SQUERY::sQuery q;
    q.ID = choice.m_ChosenID;
    const long rc = q.Load(&own, choice.m_Archive == 2 ? 0 : 1, 1, 1, nullptr);
    if (rc != 1) ShowError(rc);
    // The order matters: the document is first prepared for the template's type, then its
    // parameters are filled from q, and only then are the client's parameters added for the type
    // the document now has. If either check fails, no form is opened.
    if (doc->PrepareForQueryType(q.QueryType, q.Account) && FillVectorParameters(q)) {
        FillClientParams(doc->m_Lists.Params, doc->m_QueryType.QueryType, &q.Account);
        AddOrEdit(2, q.ID, TRUE, FALSE);
    }
    own.ShutConnection();
    // Runs whether or not a form was opened, so in this mode the document's query account is the
    // journal's own account again afterwards.
    if (GetGlobalData()->IbanMode == 1) doc->m_QueryAccount = doc->m_JournalAccount;
}
