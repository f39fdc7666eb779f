/*
 * Shows the regular clients in a grid and lets the user pick, filter, add, change and close them
 * in the database. Reload fills the vector clients from the stored procedure, and grid row n shows
 * clients[n - 1], so rows count from 1. An accepted edit or deletion ends in another Reload rather
 * than a change of the vector. CClientEditDlg serves both a client record and the filter through a
 * reference, packing account and UNP into one contents text. The chosen code goes back through the
 * reference given to CClientListDlg.
 */
#include "preacceptclients.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/carbonel/account.h"
#include "core/ostrevan/showerror.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/invalidchars.h"

namespace cardindex {

namespace {

constexpr double kClientsTask = 3800;

// The high bit 0x8000 of GetKeyState means the key is held down; the low bit is only its toggle
// state.
bool ClientsCtrlOrAlt() {
    return (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
}

} // namespace

// The slashes stay even around empty parts, which keeps the positions fixed: no account and UNP
// "100" give "//100/".
CString ClientContents(const CString& account, const CString& unp) {
    CString text;
    text.Format("/%s/%s/", account.GetString(), unp.GetString());
    return text;
}

// Both results are cleared first, so null or a text without "/" leaves them empty. Text before the
// first slash is ignored and a missing end is tolerated: "/3012" gives account "3012" and no UNP.
void SplitClientContents(const char* contents, CString& account, CString& unp) {
    account.Empty();
    unp.Empty();
    const std::string text = contents ? contents : "";
    const size_t first = text.find('/');
    if (first == std::string::npos) return;
    const size_t second = text.find('/', first + 1);
    account =
        text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1).c_str();
    if (second == std::string::npos) return;
    const size_t third = text.find('/', second + 1);
    unp =
        text.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1).c_str();
}

// ---------------------------------------------------------------- the grid

const orn::rowcommands::Handlers<CClientsWnd> CClientsWnd::kRowCommands{
    {32772, 32775, 32774}, &CClientsWnd::AddClient, &CClientsWnd::ChangeClient, &CClientsWnd::DeleteClients};

// The order matters: the control needs a window before it is set up, and the rows are loaded last,
// so SelectCode finds a client only after this call.
void CClientsWnd::Attach(CClientListDlg* dlg) {
    m_dlg = dlg;
    m_nColCount = 4;
    SetIdMenu(IDR_PA_CLIENTS_MENU);
    if (!GetSafeHwnd()) SubclassDlgItem(IDC_PC_GRID, dlg);
    Initialize();
    OnInitialUpdate();
    SetWidthColumn(1, 40);
    SetWidthColumn(2, 15);
    SetWidthColumn(3, 5);
    SetWidthColumn(4, 10);
    Reload(false);
}

char* CClientsWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Постоянные клиенты");
    return buffer;
}

char* CClientsWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    static const char* const kTitles[] = {"", "Наименование", "Счет", "МФО", "УНП"};
    if (row == 0 && col >= 1 && col <= 4) {
        std::strcpy(buffer, kTitles[col]);
        return buffer;
    }
    return CBaseGridWnd::GetTitle(row, col, buffer, style);
}

char* CClientsWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = '\0';
    if (row < 1 || row > clients.size()) return buffer;
    const sChoiceAnalytic& c = clients[row - 1];
    CString account, unp;
    SplitClientContents(c.Contents1, account, unp);
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%s", c.AnalyticName);
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", account.GetString());
        break;
    case 3:
        std::snprintf(buffer, 1024, "%ld", static_cast<long>(c.RelationAnCode1));
        break;
    case 4:
        std::snprintf(buffer, 1024, "%s", unp.GetString());
        break;
    }
    return buffer;
}

ROWCOL CClientsWnd::GetRowCount() {
    return static_cast<ROWCOL>(clients.size());
}

void CClientsWnd::Reload(bool keep) {
    ROWCOL row = 1, col = 1;
    // The position is taken before the vector is cleared and set again after loading; without keep
    // it goes to row 1.
    if (keep) {
        ROWCOL r = 0, c = 0;
        if (GetCurrentCell(r, c) && r > 0) row = r, col = c;
    }
    CWaitCursor wait;
    clients.clear();
    MarvoSql* sql = MainConnection;
    if (!sql) return;
    LONG type = 800;
    sql->SetProcCmd("GetClients");
    sql->SetParam("@AnalyticType", &type);
    if (sql->Send()) {
        while (sql->Exec()) {
            if (sql->ResType != CS_ROW_RESULT) continue;
            sChoiceAnalytic c;
            c.AnalyticType = 800;
            c.RelationAnType1 = 3;
            sql->Flush();
            // The fields are bound once, and each Fetch refills the same c; push_back keeps a copy
            // of it.
            sql->Bind(&c.AnalyticCode);
            sql->Bind(c.AnalyticName, sizeof c.AnalyticName);
            sql->Bind(&c.RelationAnCode1);
            sql->Bind(c.Contents1, sizeof c.Contents1);
            while (sql->Fetch()) {
                // The name filter is an exact, case-sensitive part of the name.
                if (filter.AnalyticName[0] && !std::strstr(c.AnalyticName, filter.AnalyticName)) continue;
                if (filter.RelationAnCode1 > 0 && filter.RelationAnCode1 != c.RelationAnCode1) continue;
                clients.push_back(c);
            }
        }
    }
    const long rc = sql->GetReturnValue();
    if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
    if (!m_sortColumns.empty()) Sort();
    // Deleting the last of 5 rows moves the cursor from 5 to 4; an empty list gives row 0 and sets
    // no cell.
    if (row > clients.size()) row = static_cast<ROWCOL>(clients.size());
    if (row > 0) SetCurrentCell(row, col == 0 ? 1 : col);
    Redraw();
}

bool CClientsWnd::CurrentCode(long& code) {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < 1 || row > clients.size()) return false;
    code = clients[row - 1].AnalyticCode;
    return true;
}

void CClientsWnd::SelectCode(long code) {
    for (size_t i = 0; i < clients.size(); ++i)
        if (clients[i].AnalyticCode == code) SetCurrentCell(static_cast<ROWCOL>(i + 1), 1);
}

void CClientsWnd::AddClient() {
    // A new record must carry a code of 0 or less: that is how the dialog tells adding from
    // changing.
    sChoiceAnalytic fresh;
    CClientEditDlg dlg(fresh, false, m_dlg);
    if (dlg.DoModal() == IDOK) Reload(true);
}

void CClientsWnd::ChangeClient() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < 1 || row > clients.size()) return;
    sChoiceAnalytic record = clients[row - 1];
    CClientEditDlg dlg(record, false, m_dlg);
    if (dlg.DoModal() == IDOK) Reload(true);
}

void CClientsWnd::DeleteClients() {
    if (clients.empty()) return;
    CRowColArray selected;
    GetSelectedRows(selected);
    std::vector<size_t> rows;
    // Drops the header and out-of-range rows and turns grid numbers into indexes: row 5 becomes 4.
    // The indexes hold until Reload, because the loop below does not change clients.
    for (INT_PTR i = 0; i < selected.GetSize(); ++i)
        if (selected[i] >= 1 && selected[i] <= clients.size()) rows.push_back(selected[i] - 1);
    if (rows.empty()) return;
    CString question;
    if (rows.size() == 1)
        question.Format("Вы действительно хотите удалить постоянного клиента %s?",
                        clients[rows[0]].AnalyticName);
    else
        question.Format("Вы действительно хотите удалить %ld постоянных клиентов?",
                        static_cast<long>(rows.size()));
    if (::MessageBox(GetSafeHwnd(), question, "Подтвердите!", MB_OKCANCEL) != IDOK) return;
    CWaitCursor wait;
    for (size_t i : rows) {
        // A client is only closed, never removed.
        sChoiceAnalytic record;
        record.AnalyticType = 800;
        record.AnalyticCode = clients[i].AnalyticCode;
        // Reads the stored record first, so that Change gets its other fields as they were and
        // only IsOpen differs.
        long rc = record.Select(kClientsTask, MainConnection);
        if (rc == 1) {
            record.IsOpen = 0;
            rc = record.Change(kClientsTask, MainConnection);
        }
        if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
    }
    Reload(true);
}

void CClientsWnd::Sort() {
    auto text = [](const sChoiceAnalytic& c, ROWCOL col) {
        CString account, unp;
        SplitClientContents(c.Contents1, account, unp);
        return col == 1 ? CString(c.AnalyticName) : col == 2 ? account : unp;
    };
    // The columns are compared in the order they were clicked, and a later one decides only
    // between equals. The stable sort keeps full ties in their previous order.
    std::stable_sort(clients.begin(), clients.end(), [&](const sChoiceAnalytic& a, const sChoiceAnalytic& b) {
        for (ROWCOL col : m_sortColumns) {
            int cmp = 0;
            // The bank code is compared as a number, so 40 comes before 153; as text "153" would
            // come first.
            if (col == 3)
                cmp = a.RelationAnCode1 < b.RelationAnCode1   ? -1
                      : a.RelationAnCode1 > b.RelationAnCode1 ? 1
                                                              : 0;
            else
                cmp = std::strcmp(text(a, col).GetString(), text(b, col).GetString());
            if (cmp != 0) return cmp < 0;
        }
        return false;
    });
}

void CClientsWnd::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    ROWCOL row = 0, col = 0;
    // Without a current cell only Insert does anything; other keys do not reach the base class.
    if (!GetCurrentCell(row, col)) {
        if (key == VK_INSERT) AddClient();
        return;
    }
    switch (key) {
    case VK_INSERT:
        AddClient();
        return;
    case VK_DELETE:
        DeleteClients();
        return;
    case VK_F4:
        ChangeClient();
        return;
    default:
        CBaseGridWnd::OnKeyDown(key, repeat, flags);
    }
}

BOOL CClientsWnd::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    if (row >= 1 && m_dlg) m_dlg->SendMessage(WM_COMMAND, IDOK, 0);
    return TRUE;
}

BOOL CClientsWnd::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    if (row == 0 && col >= 1 && col <= 4) {
        // A header click adds its column as a sort key once: name, then UNP sorts by name and by
        // UNP within equal names. A click elsewhere forgets the keys but leaves the rows as they
        // stand.
        if (std::find(m_sortColumns.begin(), m_sortColumns.end(), col) == m_sortColumns.end())
            m_sortColumns.push_back(col);
        Sort();
        Redraw();
        return FALSE;
    }
    m_sortColumns.clear();
    return TRUE;
}

// ---------------------------------------------------------------- the list

BEGIN_MESSAGE_MAP(CClientListDlg, CDialog)
ON_BN_CLICKED(IDC_PC_ADD, OnAdd)
ON_BN_CLICKED(IDC_PC_CHANGE, OnChange)
ON_BN_CLICKED(IDC_PC_DELETE, OnDelete)
ON_BN_CLICKED(IDC_PC_FILTER, OnFilter)
END_MESSAGE_MAP()

CClientListDlg::CClientListDlg(long& code, CWnd* parent) : CDialog(IDD_PA_CLIENTS, parent), m_code(code) {}

BOOL CClientListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_grid.Attach(this);
    m_grid.SelectCode(m_code);
    m_grid.SetFocus();
    return FALSE;
}

void CClientListDlg::OnOK() {
    long code = 0;
    // Without a current row the dialog stays open. m_code is written only in this method, so
    // Cancel leaves the caller's value.
    if (!m_grid.CurrentCode(code)) return;
    m_code = code;
    EndDialog(IDOK);
}

void CClientListDlg::OnFilter() {
    // The dialog works on the grid's own filter but writes it only on OK, so Cancel keeps the old
    // one.
    CClientEditDlg dlg(m_grid.filter, true, this);
    if (dlg.DoModal() != IDOK) return;
    m_grid.SetCurrentCell(1, 1);
    m_grid.Reload(false);
}

// ---------------------------------------------------------------- one client

BEGIN_MESSAGE_MAP(CClientEditDlg, CDialog)
ON_EN_CHANGE(IDC_PC_NAME, OnNameChange)
END_MESSAGE_MAP()

CClientEditDlg::CClientEditDlg(sChoiceAnalytic& record, bool filter, CWnd* parent)
    : CDialog(filter ? IDD_PA_CLIENTS_FILTER : IDD_PA_CLIENT, parent), m_record(record), m_filter(filter) {}

void CClientEditDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PC_NAME, m_nameEdit);
    DDX_Control(pDX, IDC_PC_BANK, m_bankCombo);
    DDX_Control(pDX, IDC_PC_ACCOUNT, m_accountEdit);
    DDX_Control(pDX, IDC_PC_UNP, m_unpEdit);
    DDX_Text(pDX, IDC_PC_NAME, m_name);
    DDX_AnalyticCode(pDX, IDC_PC_BANK, m_bank);
    DDX_Account(pDX, IDC_PC_ACCOUNT, m_account);
    DDX_Text(pDX, IDC_PC_UNP, m_unp);
}

BOOL CClientEditDlg::OnInitDialog() {
    // Filled before the base call, because that call copies the members into the controls. A
    // filter need not have a code, so m_filter is tested too; a new client starts blank.
    if (m_filter || m_record.AnalyticCode > 0) {
        m_name = m_record.AnalyticName;
        m_bank = m_record.RelationAnCode1;
        CString account;
        SplitClientContents(m_record.Contents1, account, m_unp);
        m_account = Account(account.GetString());
    }
    CDialog::OnInitDialog();
    m_nameEdit.SetLimitText(200);
    m_unpEdit.SetLimitText(9);
    return TRUE;
}

void CClientEditDlg::OnNameChange() {
    // SetWindowText below raises the change event again; m_checking stops that inner call.
    if (m_filter || m_checking || !m_nameEdit.GetSafeHwnd()) return;
    CString text;
    m_nameEdit.GetWindowText(text);
    std::vector<char> buffer(text.GetString(), text.GetString() + text.GetLength() + 1);
    if (ReplaceInvalidChars(buffer.data(), this) != 0) return;
    int start = 0, end = 0;
    // Setting the text loses the caret, so the selection is read before and put back after.
    m_nameEdit.GetSel(start, end);
    m_checking = true;
    m_nameEdit.SetWindowText(buffer.data());
    m_nameEdit.SetSel(start, end);
    m_checking = false;
}

void CClientEditDlg::OnOK() {
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // Enter in a field moves on to the next one; it saves only from the OK button or with Ctrl or
    // Alt held.
    if (focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd() && !ClientsCtrlOrAlt()) {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE)) return;
    char account[Account::StrSize] = {};
    if (m_account != 0) m_account.ToStr(account, 0);
    std::snprintf(m_record.AnalyticName, sizeof m_record.AnalyticName, "%s", m_name.GetString());
    m_record.RelationAnCode1 = m_bank;
    std::snprintf(m_record.Contents1, sizeof m_record.Contents1, "%s",
                  ClientContents(account, m_unp).GetString());
    // A filter is finished once the record is filled; nothing goes to the database.
    if (m_filter) {
        EndDialog(IDOK);
        return;
    }
    CWaitCursor wait;
    // Decided before the new code is assigned, since the test would no longer tell a new client
    // afterwards.
    const bool fresh = m_record.AnalyticCode <= 0;
    m_record.AnalyticType = 800;
    if (fresh) m_record.AnalyticCode = m_record.GetAnCodeRet(MainConnection);
    m_record.RelationAnType1 = 3;
    const long rc =
        fresh ? m_record.Add(kClientsTask, MainConnection) : m_record.Change(kClientsTask, MainConnection);
    if (rc != 1) {
        // Clears the code, so that pressing OK again counts as adding and not as changing a client
        // that was not stored.
        if (fresh) m_record.AnalyticCode = 0;
        ShowError(rc, nullptr, GetSafeHwnd());
        return;
    }
    EndDialog(IDOK);
}

} // namespace cardindex
