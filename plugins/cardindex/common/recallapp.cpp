/*
 * Runs the application dialog for unpaid documents in two layouts, Selvaric and Tamborel, which
 * differ in their fields, account filter and rules. RunRecallApp opens the dialog; OnInitDialog
 * creates the grid, loads accounts and parameters through InitInputParam and shows them. The
 * document commands change m_rows, which the grid displays. On OK the fields go into the members,
 * SetInputParam writes them to the caller's parameters, and a query built from those is checked
 * and then inserted or updated. Each step stops the sequence if it fails, and the dialog stays
 * open.
 */
#include "recallapp.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/ibanfunc.h"
#include "demandpicker.h"
#include "docentrydlg.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/menu.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "pluginlib/textfuncs.h"

namespace cardindex {

// Keeps one record for each query type for the life of the program. The returned reference stays
// valid when further types are added, because std::map does not move its elements. A record
// without parameters is loaded again at the next call, even if no reload was asked for.
sQueryType& AppQueryType(long type, bool reload) {
    static std::map<long, sQueryType> records;
    sQueryType& record = records[type];
    if (reload || record.Params.empty()) {
        record.QueryType = type;
        record.Load(MainConnection);
        // Set again so that the record carries the requested type into LoadParams, whatever Load
        // has left in the field.
        record.QueryType = type;
        record.LoadParams(0, MainConnection, 1);
    }
    return record;
}

namespace {

// The name of bank-wide setting 810 of a code, when it is there and open.
bool BankSetting(long code, CString& name) {
    sChoiceAnalytic setting;
    setting.AnalyticType = 810;
    setting.AnalyticCode = code;
    bool found = false;
    // On false the caller's name is left untouched, so the caller's earlier value remains in
    // force.
    if (setting.Select(0, MainConnection, &found) != 1 || !found || !setting.IsOpen) return false;
    name = setting.AnalyticName;
    return true;
}

// The bank code of a demand's payer's bank: by its BIC, else its leading
// digits' last three.
long BankCodeOf(const char* text) {
    const long code = CBankDict::GetCodebyBIC(text ? text : "");
    if (code >= 1) return code;
    // A text of "153001749" without a match by BIC gives 749. Null or text that does not begin
    // with a number gives 0.
    return std::atol(text ? text : "") % 1000;
}

} // namespace

BEGIN_MESSAGE_MAP(CNotPaidAppDlg, CDialog)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CNotPaidAppDlg::CNotPaidAppDlg(const sAppKind& kind, int mode, std::vector<CParam>* params, Account* account,
                               long* id, long* status, CWnd* parent)
    : CDialog(IDD_RECALL_APP, parent), m_kind(kind), m_mode(mode), m_params(params), m_account(account),
      m_id(id), m_status(status), m_bankCombo(1, 0) {
    m_date = Date();
    // Opening a dialog forces a fresh load; OnInitDialog then takes the title from the record
    // already in memory.
    AppQueryType(kind.queryType, true);
    if (!Selvaric()) m_denominated = IsDenomination(MainConnection);
}

CNotPaidAppDlg::~CNotPaidAppDlg() = default;

void CNotPaidAppDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RA_DATE, m_dateEdit);
    DDX_Control(pDX, IDC_RA_ACCOUNT, m_accountCombo);
    DDX_Date(pDX, IDC_RA_DATE, m_date);
    DDX_Text(pDX, IDC_RA_CLIENT, m_client);
    // The two layouts have different controls, so each branch touches just its own; binding a
    // control that the template lacks would fail.
    if (Selvaric()) {
        DDX_Control(pDX, IDC_RA_BENACC, m_benAccEdit);
        DDX_Text(pDX, IDC_RA_CBU, m_cbu);
        DDX_Text(pDX, IDC_RA_BENNAME, m_benName);
        DDX_Iban(pDX, IDC_RA_BENACC, m_benAcc);
    } else {
        DDX_Control(pDX, IDC_RA_BANK, m_bankCombo);
        DDX_Control(pDX, IDC_RA_PAYERACC, m_payerAccEdit);
        DDX_Control(pDX, IDC_RA_PAYERNAME, m_payerNameEdit);
        DDX_BankCode(pDX, IDC_RA_BANK, m_bank);
        DDX_Iban(pDX, IDC_RA_PAYERACC, m_payerAcc);
        DDX_Text(pDX, IDC_RA_PAYERNAME, m_payerName);
    }
    // The account travels as its text: the first line that begins with it is chosen.
    if (pDX->m_bSaveAndValidate) {
        CString text;
        m_accountCombo.GetWindowText(text);
        m_chosen = IBAN(text.GetString());
    } else {
        char printable[IBAN::PrintSize] = {};
        m_chosen.Get(printable, sizeof printable, IBAN_PRINTABLE);
        int found = -1;
        // The test of *printable keeps an empty account from matching, since an empty string is
        // found at position 0 of any line. If nothing matches, found stays -1 and SetCurSel clears
        // the selection.
        for (int i = 0; i < m_accountCombo.GetCount() && found < 0 && *printable; ++i) {
            CString line;
            m_accountCombo.GetLBText(i, line);
            if (line.Find(printable) == 0) found = i;
        }
        m_accountCombo.SetCurSel(found);
    }
}

BOOL CNotPaidAppDlg::OnInitDialog() {
    // The base call has already run one exchange with members that are still empty. The UpdateData
    // near the end shows the values that InitInputParam reads.
    CDialog::OnInitDialog();
    if (Selvaric()) {
        CString cbu;
        if (BankSetting(3, cbu)) m_cbu = cbu;
    }
    CString title = AppQueryType(m_kind.queryType).Name;
    if (m_mode == 0) title += " : Добавление";
    if (m_mode == 1) title += " : Редактирование";
    if (m_mode == 2) title += " : Создание копии";
    SetWindowText(title);
    m_grid = std::make_unique<CNotPaidDocGrid>(m_kind.layout, *this);
    m_grid->Attach(this, IDC_RA_GRID);
    if (CWnd* account = GetDlgItem(IDC_RA_ACCOUNT)) account->EnableWindow(FALSE);
    // Lengths from the parameters' formats.
    for (const CParam& p : *m_params) {
        const CString format = p.Format;
        // Formats that start with neither C nor N, contain a comma or equal "N13" give no limit
        // here, and neither does a parsed limit of zero or less.
        if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13" ||
            format.Find(',') >= 0)
            continue;
        const int limit = GetParamFormatLimit(format);
        if (limit <= 0) continue;
        CString name = p.Name;
        // Drops what precedes the first dot, so "Doc.NamePlat" is compared as "NamePlat".
        if (const int dot = name.Find('.'); dot >= 0) name = name.Mid(dot + 1);
        UINT id = 0;
        if (Selvaric() && name == "BenName") id = IDC_RA_BENNAME;
        if (Selvaric() && name == "ClientName") id = IDC_RA_CLIENT;
        if (!Selvaric() && name == "NamePlat") id = IDC_RA_PAYERNAME;
        if (id) SendDlgItemMessage(id, EM_LIMITTEXT, static_cast<WPARAM>(limit));
    }
    // Must run before UpdateData: it fills the account combo, and the exchange selects a line from
    // that.
    InitInputParam();
    UpdateData(FALSE);
    m_grid->Redraw();
    return TRUE;
}

void CNotPaidAppDlg::LoadAccountsList() {
    std::vector<sAccountItem*> all;
    // The leading :: calls the global function; without it the name would mean this method.
    const long rc = ::LoadAccountsList(all, 0, false);
    // Selvaric lists the accounts in foreign currencies, Tamborel2 the national ones.
    for (sAccountItem* item : all) {
        // The list hands over raw pointers, and taking each into a unique_ptr at once frees those
        // the filter rejects. With Selvaric an item passes if IsRub is 0, otherwise if it is not
        // 0.
        std::unique_ptr<sAccountItem> owned(item);
        if ((item->IsRub != 0) != Selvaric()) m_accounts.push_back(std::move(owned));
    }
    if (rc != 1) ShowError(rc, nullptr, GetSafeHwnd());
    CString setting;
    // Merely a default: InitInputParam may replace it with the journal's account and, when
    // editing, with the stored one.
    if (BankSetting(2, setting)) m_chosen = IBAN(setting.GetString());
    m_accountCombo.ResetContent();
    for (size_t i = 0; i < m_accounts.size(); ++i) {
        char printable[IBAN::PrintSize] = {};
        m_accounts[i]->Iban.Get(printable, sizeof printable, IBAN_PRINTABLE);
        const int at = m_accountCombo.AddString(printable);
        // The combo's item data is the index into m_accounts, so that vector must keep its order
        // while the dialog is open.
        if (at >= 0) m_accountCombo.SetItemData(at, static_cast<DWORD_PTR>(i));
    }
}

// The chosen account is settled in steps, each overriding the one before: bank setting 2, then the
// account passed by the caller, then the stored parameter, which Selvaric reads in mode 1.
// LoadAccountsList has to come first, as it sets the default and supplies the list that candidates
// are compared with.
void CNotPaidAppDlg::InitInputParam() {
    if (const Passport* passport = GetPassport()) m_client = passport->NameFirma;
    LoadAccountsList();
    if (m_account) {
        if (GetGlobalData()->IbanMode == 1 && m_account->GetBalance() != 0) {
            // A 13-digit account: the first of its IBANs that the form lists.
            std::vector<CIBANFunc::sIBANAcc> ibans;
            CIBANFunc::GetIbanAccBy13Acc(*m_account, ibans, MainConnection);
            for (const CIBANFunc::sIBANAcc& a : ibans) {
                const IBAN candidate(a.IBAN);
                if (std::any_of(m_accounts.begin(), m_accounts.end(),
                                [&](const auto& item) { return item->Iban == candidate; })) {
                    m_chosen = candidate;
                    break;
                }
            }
        } else if (GetGlobalData()->IbanMode == 1) {
            IBAN found;
            // The look-up goes by client and key. Unless it returns 1 with an IBAN that isn't
            // empty, the default from the settings stays.
            long out = 0;
            if (IBAN::SelectIBAN(m_account->GetClient(), found, out, MainConnection, m_account->GetKey()) ==
                    1 &&
                !found.IsEmpty())
                m_chosen = found;
        } else {
            char text[32] = {};
            m_account->ToStr(text, 1);
            m_chosen = IBAN(text);
        }
    }
    if (m_mode == 0 || m_mode == 2) m_date = Date();
    // A new application ends here. A copy reads on, but the checks for mode 1 below leave it
    // today's date and, for Selvaric, the account settled above.
    if (m_mode != 1 && m_mode != 2) return;
    std::vector<CParam>& params = *m_params;
    CString error, table;
    if (Selvaric()) {
        // The first value that does not read ends the reading with its warning.
        auto read = [&]() -> const char* {
            if (m_mode == 1 && GetParamDate(params, "003", m_date, error))
                return "Ошибка при инициализации параметра: Дата заявления.";
            if (m_mode == 1 && GetParamIBAN(params, "Acc", m_chosen, error))
                return "Ошибка при инициализации параметра: Текущий счет.";
            if (GetParamValue(params, "ClientName", m_client, error))
                return "Ошибка при инициализации параметра: Клиент.";
            if (GetParamValue(params, "BenName", m_benName, error))
                return "Ошибка при инициализации параметра: Бенефициар.";
            if (GetParamIBAN(params, "BenAcc", m_benAcc, error))
                return "Ошибка при инициализации параметра: Счет бенефициара.";
            if (GetParamValue(params, "_Table", table, error) ||
                !ReadDocTable(Layout::Selvaric, table, m_rows))
                return "Ошибка при инициализации параметра: Список документов.";
            return nullptr;
        };
        if (const char* failure = read()) Warn(failure);
        return;
    }
    // Tamborel2 reads on past a failure and names every parameter that failed once.
    CString failed;
    // The reads don't depend on each other, so one message can list them all: a bad MFO and a bad
    // table give "MFO _Table ".
    if (m_mode == 1 && GetParamDate(params, "003", m_date, error)) failed += "003 ";
    if (GetParamLong(params, "MFO", m_bank, error)) failed += "MFO ";
    if (GetParamIBAN(params, "AccPlat", m_payerAcc, error)) failed += "AccPlat ";
    if (GetParamValue(params, "NamePlat", m_payerName, error)) failed += "NamePlat ";
    if (GetParamValue(params, "_Table", table, error) || !ReadDocTable(Layout::Tamborel, table, m_rows))
        failed += "_Table ";
    if (!failed.IsEmpty()) Warn("Ошибка при инициализации параметра(ов):" + failed);
}

// Returns 1 once all values are written and 0 after a warning. The table text is prepared first,
// then the common parameters are written, those of the layout and the table last; the first
// failure ends the writing.
int CNotPaidAppDlg::SetInputParam() {
    std::vector<CParam>& params = *m_params;
    CString error;
    const CString table = WriteDocTable(m_kind.layout, m_rows, m_denominated != 0);
    auto write = [&]() -> bool {
        if (SetParamDate(params, "003", m_date, error) || SetParamIBAN(params, "Acc", m_chosen, error) ||
            SetParamString(params, "ClientName", m_client, error))
            return false;
        if (Selvaric()) {
            if (SetParamString(params, "BenName", m_benName, error) ||
                SetParamIBAN(params, "BenAcc", m_benAcc, error))
                return false;
        } else if (SetParamLong(params, "MFO", m_bank, error) ||
                   SetParamIBAN(params, "AccPlat", m_payerAcc, error) ||
                   SetParamString(params, "NamePlat", m_payerName, error)) {
            return false;
        }
        if (SetParamString(params, "_Table", table, error)) {
            // Replaces the setter's message with one that names the document list, which the user
            // knows from the form.
            error = "Ошибка при установке параметра: Список расчетных документов";
            return false;
        }
        return true;
    };
    if (write()) return 1;
    Warn(error);
    return 0;
}

// Without IbanMode 1 the stored form of the number is itself the account's text. In that mode the
// client and key are looked up by the IBAN, and the account is built from these two.
Account CNotPaidAppDlg::NativeAccount() const {
    char stored[IBAN::PrintSize] = {};
    m_chosen.Get(stored, sizeof stored, IBAN_STORED);
    if (GetGlobalData()->IbanMode != 1) return Account(stored);
    long currency = 0, client = 0, key = 0;
    IBAN::SelectIBAN(stored, currency, client, key, MainConnection);
    return Account(0, client, key);
}

void CNotPaidAppDlg::OnOK() {
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    const bool held = (GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000);
    // Plain Enter doesn't submit unless OK has the focus: in the grid it opens the current
    // document, elsewhere it steps to the next control. Ctrl or Alt held down submits from
    // anywhere.
    if (!held && focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd()) {
        if (m_grid && focus->GetSafeHwnd() == m_grid->GetSafeHwnd())
            OnEditDoc();
        else
            NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE)) return;
    // A parameter the form could not write stops here: nothing half written is checked or stored.
    if (SetInputParam() != 1) return;
    if (!Selvaric()) {
        CString date;
        GetDlgItemText(IDC_RA_DATE, date);
        // The control's own text is tested, because an empty mask still contains separators.
        // "__.__.____" consists of listed characters alone and is refused, as is an empty text;
        // "01.02.2024" begins with a digit, so the span is empty and differs from it.
        if (date.SpanIncluding(" ._/-:") == date) {
            ::MessageBox(GetSafeHwnd(),
                         "Параметр \"Дата\" (003) не задан либо выбрано некорректное значение.", "Сообщение",
                         MB_OK | MB_ICONEXCLAMATION);
            GotoDlgCtrl(GetDlgItem(IDC_RA_DATE));
            return;
        }
    }
    CLIENT_SQUERY::sQuery query;
    query.Officer = GetGlobalData()->CurrOfficer;
    query.QueryType = m_kind.queryType;
    // The recall is kept under the account its journal was opened for (the
    // form shows that account and cannot change it), so that the journal lists
    // it; only without one does the chosen account's native look-up name it.
    if (m_account && !(*m_account == Account()))
        query.Account = *m_account;
    else if (Selvaric() && m_mode != 2)
        query.Account = NativeAccount();
    // Takes the parameters as SetInputParam has just written them, so the check and the database
    // see the same values as the form.
    query.SetParams(*m_params);
    long control = -1, page = -1;
    if (m_kind.check(&query, this, &control, &page) != 1) {
        // The check reports the control at fault by its id, with -1 for none. The focus moves
        // there only if the control exists in this layout, is enabled and is visible; the account
        // combo, for one, is disabled.
        if (CWnd* c = control > 0 ? GetDlgItem(static_cast<int>(control)) : nullptr)
            if (c->IsWindowEnabled() && c->IsWindowVisible()) GotoDlgCtrl(c);
        return;
    }
    long rc = 1;
    if (m_mode == 0 || m_mode == 2) {
        query.Err.Status = 16;
        rc = query.Insert(MainConnection, 1);
        // The new id and status go back to the caller for the Tamborel layout, and after a
        // successful insert only.
        if (rc == 1 && !Selvaric()) {
            if (m_id) *m_id = query.ID;
            if (m_status) *m_status = query.Err.Status;
        }
    } else if (m_mode == 1) {
        query.ID = m_id ? *m_id : 0;
        long status = m_status ? *m_status : 16;
        // An edited record with status 20 goes back to 16, the status of a new one; other statuses
        // are kept. A caller that passes no status gets 16 as well.
        query.Err.Status = status == 20 ? 16 : status;
        rc = query.Update(1, MainConnection, 1);
    }
    // After a failed write the dialog stays open with its data, so the user can try again.
    if (rc != 1) {
        ShowError(rc, nullptr, GetSafeHwnd());
        return;
    }
    EndDialog(IDOK);
}

// The document commands are caught here by id, whichever menu or button sends them. The pick
// button counts for the Tamborel layout and for a click alone; other notifications go on to the
// base class.
BOOL CNotPaidAppDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case ID_DOC_ADD:
        OnAddDoc();
        return TRUE;
    case ID_DOC_EDIT:
        OnEditDoc();
        return TRUE;
    case ID_DOC_DELETE:
        OnDeleteDoc();
        return TRUE;
    case IDC_RA_PICK:
        if (!Selvaric() && code == BN_CLICKED) {
            OnSelectDemand();
            return TRUE;
        }
        break;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CNotPaidAppDlg::Warn(const CString& text, const char* caption) {
    ::MessageBox(GetSafeHwnd(), text, caption, MB_OK | MB_ICONEXCLAMATION);
}

void CNotPaidAppDlg::SpellRow(sDocRow& row) {
    char words[kSumInWordsSize] = {};
    SumInWords(row.Sum, words, 0, nullptr, 0, MainConnection, 1, 1, "");
    row.SumText = words;
    // Cleared so that RestText can't repeat the words of the sum if the second call writes
    // nothing.
    words[0] = '\0';
    SumInWords(row.Rest, words, 0, nullptr, 0, MainConnection, 1, 1, "");
    row.RestText = words;
}

void CNotPaidAppDlg::OnAddDoc() {
    // A recall of a payment demand names one demand.
    if (!Selvaric() && !m_rows.empty()) return;
    // Reads the typed fields into the members first, because the UpdateData(FALSE) at the end
    // writes the members back and would otherwise undo what was typed.
    if (!UpdateData(TRUE)) return;
    sDocRow row;
    CNotPaidDocEntryDlg dlg(m_kind.layout, row, 0, Selvaric() ? nullptr : m_account, this);
    if (dlg.DoModal() != IDOK) return;
    SpellRow(row);
    m_rows.push_back(row);
    m_grid->Redraw();
    UpdateData(FALSE);
}

void CNotPaidAppDlg::OnEditDoc() {
    if (!UpdateData(TRUE)) return;
    int index = -1;
    if (!m_grid->CurrentRow(index)) return;
    // The dialog edits a copy, which replaces the row after OK and once its amounts are spelled
    // out anew; Cancel leaves the list unchanged.
    sDocRow row = m_rows[static_cast<size_t>(index)];
    CNotPaidDocEntryDlg dlg(m_kind.layout, row, 1, Selvaric() ? nullptr : m_account, this);
    if (dlg.DoModal() == IDOK) {
        SpellRow(row);
        m_rows[static_cast<size_t>(index)] = row;
    }
    m_grid->Redraw();
    UpdateData(FALSE);
}

void CNotPaidAppDlg::OnDeleteDoc() {
    std::vector<int> rows;
    if (!m_grid->SelectedRows(rows) || rows.empty()) return;
    CString question;
    if (rows.size() == 1)
        question = "Вы действительно хотите удалить\r\nрасчетный документ из списка?";
    else
        question.Format("Вы действительно хотите удалить\r\n%d расчетных документа(ов) из списка?",
                        static_cast<int>(rows.size()));
    if (::MessageBox(GetSafeHwnd(), question, "Вопрос", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
    // Rows are erased from the highest index down, so the remaining indexes stay valid. A
    // selection of 3, 1, 3 becomes 1, 3 and erases 3, then 1; starting with 1 would shift the old
    // row 3 to index 2. Without unique the repeated 3 would remove a second document.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        m_rows.erase(m_rows.begin() + *it);
    m_grid->Redraw();
    if (Selvaric()) UpdateData(FALSE);
}

void CNotPaidAppDlg::OnContextMenu(CWnd* wnd, CPoint point) {
    if (!m_grid || !wnd || wnd->GetSafeHwnd() != m_grid->GetSafeHwnd()) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_DOC_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    // Mirrors the rule in OnAddDoc, which refuses a second document for this layout anyway.
    if (!Selvaric() && !m_rows.empty()) popup->EnableMenuItem(ID_DOC_ADD, MF_BYCOMMAND | MF_GRAYED);
    // Windows sends -1, -1 if the menu was opened from the keyboard; it then appears at the grid's
    // top left corner.
    if (point.x == -1 && point.y == -1) {
        CRect r;
        m_grid->GetWindowRect(&r);
        point = r.TopLeft();
    }
    // The dialog is the owner, so the chosen command arrives in OnCommand.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// Takes a stored demand into the form. The question about replacing and the rule check both come
// before the first member is changed, so a refusal or a No leaves the form as it was.
void CNotPaidAppDlg::OnSelectDemand() {
    if (!UpdateData(TRUE)) return;
    CDemandPickerDlg picker(m_account, this);
    if (picker.DoModal() != IDOK) return;
    sDemandRow demand;
    if (!picker.GetPickedRow(&demand)) return;
    if (!m_rows.empty() &&
        ::MessageBox(GetSafeHwnd(), "Вы уже указали расчетный документ.\r\nЗаменить на новые данные?",
                     "Вопрос", MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    sDocRow row;
    row.Name = "Платежное требование";
    row.Number = demand.Number;
    row.DocDate = demand.DemandDate;
    row.Sum = demand.Amount;
    // A stored demand passes the document dialog's rules too: a "~" in its
    // number would end its field inside the list.
    char date[32] = {};
    // A zero date stays an empty text, which is how CheckDocEntry gets to see a missing date.
    if (row.DocDate.ToLong() != 0) row.DocDate.ToStr(date, sizeof date, Date::GetFormat());
    int control = 0;
    const CString refusal = CheckDocEntry(Layout::Tamborel, date, row, -1, &control);
    if (!refusal.IsEmpty()) return Warn(refusal, "Сообщение");
    m_bank = BankCodeOf(demand.PayerBank);
    m_payerAcc = demand.PayerAccount;
    m_payerName = demand.PayerName;
    SpellRow(row);
    // Has to follow SpellRow, which writes words for the rest too: the amount is reset and its
    // text emptied, so a picked demand shows no rest in words.
    row.Rest = Money();
    row.RestText.Empty();
    // This layout holds one document at most, so a new demand takes the place of the first row.
    if (m_rows.empty())
        m_rows.push_back(row);
    else
        m_rows[0] = row;
    UpdateData(FALSE);
    m_grid->Redraw();
}

// The pointers id and status have to stay valid until the dialog closes, as it reads them for an
// update and may write them after an insert. Missing parameters and exceptions both come back as
// IDCANCEL.
int RunRecallApp(const sAppKind& kind, int mode, std::vector<CParam>* params, Account* account, long* id,
                 long* status, CWnd* parent) {
    if (!params) return IDCANCEL;
    try {
        CNotPaidAppDlg dlg(kind, mode, params, account, id, status, parent);
        return static_cast<int>(dlg.DoModal());
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "AddEditQuery");
    } catch (...) {
        orn::checkmsg::ReportUnknown("AddEditQuery");
    }
    return IDCANCEL;
}

} // namespace cardindex
