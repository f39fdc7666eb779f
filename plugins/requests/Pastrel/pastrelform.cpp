/*
 * Lets the user fill in the list of accounts on a form with a table and a "no accounts" box, each
 * row being entered in a modal dialog. InitForm attaches the table and loads the host's parameters
 * into the date, the box and the rows; SaveToParams writes them back. The account dialog works on
 * its own members and changes the caller's row only after CheckRow has passed, so a cancelled
 * dialog changes nothing. The table's rows also pass to and from text in the format of the
 * "_Table" parameter.
 */
#include "pastrelform.h"

#include <algorithm>
#include <cstdio>

#include "analyticchoice.h"
#include "checkmsg.h"
#include "core/ostrevan/globaldata.h"
#include "paramio.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"

namespace {

bool Held(int vk) {
    // The high bit of GetKeyState tells that the key is down; the low bit is only the toggle
    // state.
    return (::GetKeyState(vk) & 0x8000) != 0;
}

bool CurrentBalance(long balance) {
    // The same balances as in pastrelcheck.cpp, where the stored row is checked again; the two
    // lists must stay equal.
    for (long b : {3011L, 3012L, 3013L, 3015L, 3021L, 3024L})
        if (balance == b) return true;
    return false;
}

CString AccountText(const Account& account, int compact) {
    char text[32] = {};
    // A zero account gives an empty text, so a row without a national account shows a blank cell.
    if (account != 0L) account.ToStr(text, compact);
    return text;
}

} // namespace

// ---- the account dialog ----

CPastrelAccountDlg::CPastrelAccountDlg(pastrel::sOtherBankRow& row, CWnd* parent)
    : CDialog(IDD_PASTREL_ACCOUNT, parent), m_row(row) {
    // The members are working copies. The row itself is written only at the end of OnOK, through
    // the m_row reference, so it must outlive the dialog.
    m_bankCode = row.BankCode;
    m_account = row.Acc;
    m_iban.Set(row.IBAN);
    m_currCode = row.CurrCode;
    m_typeCode = row.AccTypeCode;
    m_bic = row.BIC;
    m_iso = row.ISO;
}

void CPastrelAccountDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // The controls are attached before the values are exchanged, because the exchanges below work
    // on the windows of the same ids.
    DDX_Control(pDX, 1102, m_bank);
    DDX_Control(pDX, 1104, m_accountEdit);
    DDX_Control(pDX, 1105, m_ibanEdit);
    DDX_Control(pDX, 1106, m_currency);
    DDX_Control(pDX, 1107, m_type);
    DDX_AnalyticCode(pDX, 1102, m_bankCode);
    DDX_Account(pDX, 1104, m_account);
    DDX_Iban(pDX, 1105, m_iban);
    DDX_CurrCode(pDX, 1106, m_currCode);
    DDX_AnalyticCode(pDX, 1107, m_typeCode);
}

BOOL CPastrelAccountDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_ibanMode = GetGlobalData()->IbanMode == 1;
    m_ibanEdit.Flags(16);
    // The client's own bank is not another bank.
    const long own = GetPassport()->MFO % 1000;
    LoadChoiceAnalytics(m_banks, 3, MainConnection, 1);
    for (const sChoiceAnalytic& b : m_banks) {
        // own is the last three digits of the passport's MFO, the scale of the bank codes here:
        // 153001600 % 1000 gives 600.
        if (b.AnalyticCode == own) continue;
        CString text;
        text.Format("%ld - %s", static_cast<long>(b.AnalyticCode), b.AnalyticName);
        // The code is tied to the index that AddString returns, so it stays with its text even if
        // the list sorts its items.
        m_bank.SetItemData(m_bank.AddString(text), static_cast<DWORD_PTR>(b.AnalyticCode));
    }
    LoadChoiceAnalytics(m_types, 60, MainConnection, 1);
    for (const sChoiceAnalytic& t : m_types) {
        CString text;
        text.Format("%s - %s", t.Measure, t.AnalyticName);
        m_type.SetItemData(m_type.AddString(text), static_cast<DWORD_PTR>(t.AnalyticCode));
    }
    // The base OnInitDialog has already exchanged the data once, while the bank and type lists
    // were still empty. This second pass shows the row's codes now that the items exist.
    UpdateData(FALSE);
    m_bank.SetFocus();
    // FALSE tells the framework that the focus has been set here; TRUE would move it to the first
    // control.
    return FALSE;
}

// Works on the members that UpdateData has just filled and stops at the first fault, putting the
// focus on its control. On the way it also sets m_bic and m_iso, which OnOK then stores.
bool CPastrelAccountDlg::CheckRow() {
    const auto refuse = [&](const char* text, const char* caption, const char* name, int id) {
        CString message;
        message.Format(text, caption, name);
        ::MessageBox(nullptr, message, "Сообщение", MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(id)) GotoDlgCtrl(control);
        return false;
    };
    const char* const empty = "Не заполнен параметр \"%s\" (%s)";
    if (m_bankCode <= 0) return refuse(empty, "Банк", "tBank", 1102);
    if (m_account == 0L && !m_ibanMode) return refuse(empty, "Текущий (расчетный) счет", "tACC13", 1104);
    if (m_iban.IsEmpty()) return refuse(empty, "Текущий (расчетный) счет в формате IBAN", "tIBAN", 1105);
    if (m_currCode <= 0) return refuse(empty, "Валюта счета", "tCURR", 1106);
    if (m_typeCode <= 0) return refuse(empty, "Тип счета по ГНК", "tGNK", 1107);
    // The BIC is derived from the chosen bank before the IBAN is checked, since the check in IBAN
    // mode needs it. There it is part 7 of the bank's contents: "/Минск//////OTHRBY2X/" gives
    // OTHRBY2X. Otherwise it is the related code written as a decimal number.
    for (sChoiceAnalytic& b : m_banks)
        if (b.AnalyticCode == m_bankCode) {
            if (m_ibanMode) {
                char part[sChoiceAnalytic::kContentsPartSize] = {};
                b.GetContentsPart(7, part, sizeof part);
                m_bic = part;
            } else {
                m_bic.Format("%ld", static_cast<long>(b.RelationAnCode2));
            }
        }
    // A zero account reaches this line only in IBAN mode and has no balance to check.
    if (m_account != 0L && !CurrentBalance(m_account.GetBalance()))
        return refuse("Данный запрос предназначен для предоставления информации ТОЛЬКО о текущих (расчетных) "
                      "счетах.\nПри необходимости уточнений свяжитесь с банком.\nСчет \"%s\"",
                      "Текущий (расчетный) счет", "tACC13", 1104);
    IBAN iban(m_iban);
    iban.SetNativeBank(m_bankCode);
    if (!(m_ibanMode ? iban.IsValid(1, m_bic) : iban.IsValid(1)))
        return refuse("Значение параметра \"%s\" (%s) не соответствует выбранному банку либо указан неверный "
                      "контрольный разряд",
                      "Текущий (расчетный) счет в формате IBAN", "tIBAN", 1105);
    if (!CurrentBalance(iban.GetBalance()))
        return refuse("Проверьте правильность введенного счета.\n При необходимости уточнений свяжитесь с "
                      "банком.\nСчет \"%s\" (%s)",
                      "Текущий (расчетный) счет в формате IBAN", "tIBAN", 1105);
    // The letters are derived from the chosen currency and never typed, because the later check of
    // the stored row looks up the same code and compares.
    pastrel::SelectCurrISOCode(m_currCode, m_iso);
    return true;
}

void CPastrelAccountDlg::OnOK() {
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // Enter arrives here from any field. Without Ctrl or Alt it only moves to the next control,
    // unless the focus is on the OK button itself; with either key held the dialog is accepted
    // from where the user stands.
    if (!Held(VK_CONTROL) && !Held(VK_MENU) && focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd()) {
        NextDlgCtrl();
        return;
    }
    // When the exchange or a check fails, the dialog stays open and the row is still untouched.
    if (!UpdateData(TRUE) || !CheckRow()) return;
    m_row.BankCode = m_bankCode;
    CString item;
    if (m_bank.GetCurSel() >= 0) m_bank.GetLBText(m_bank.GetCurSel(), item);
    const int dash = item.Find('-');
    // The name is what follows the first dash and one space: in "600 - ОАО Другой банк" the dash
    // is at 4 and the name starts at 6. Later dashes belong to the name and are kept.
    m_row.BankName = dash >= 0 ? item.Mid(dash + 1 + (item.Mid(dash + 1, 1) == " " ? 1 : 0)) : item;
    m_row.BIC = m_bic.Left(11);
    m_row.Acc = m_account;
    char stored[IBAN::TextSize] = {};
    m_iban.Get(stored, sizeof stored, 0);
    m_row.IBAN = CString(stored).Left(28);
    m_row.ISO = m_iso;
    m_row.CurrCode = m_currCode;
    m_row.AccTypeCode = m_typeCode;
    // The type is stored twice: its code, and the Measure text that the table shows, cut to 7
    // characters.
    for (const sChoiceAnalytic& t : m_types)
        if (t.AnalyticCode == m_typeCode) m_row.AccType = CString(t.Measure).Left(7);
    EndDialog(IDOK);
}

// ---- the table ----

void CAccGrid::SetUp() {
    // Runs from InitForm and not from the constructor, because the control 1054 exists only once
    // the form's window has been created.
    Attach(m_pForm, 1054, {25, 10, 15, 30, 10, 10}, IDR_PASTREL_TABLE_MENU);
}

// The form is still under construction when its m_grid member is built, so the pointer is only
// stored here. The first of the seven headings stands over the row numbers; the other six match
// columns 1 to 6 of CellText.
CAccGrid::CAccGrid(CPastrelDlg* form)
    : CRowsGrid(pastrel::ResourceModule, "Список счетов",
                {"№ п/п", "Наименование банка", "BIC банка", "Текущий (расчетный) счет",
                 "Текущий (расчетный) счет в формате IBAN", "Валюта счета", "Тип счета по ГНК"}),
      m_pForm(form) {}

CString CAccGrid::CellText(size_t index, ROWCOL col) {
    const pastrel::sOtherBankRow& r = m_rows[index];
    switch (col) {
    case 1:
        return r.BankName;
    case 2:
        return r.BIC;
    case 3:
        return AccountText(r.Acc, 0);
    case 4:
        return r.IBAN;
    case 5:
        return r.ISO;
    case 6:
        return r.AccType;
    default:
        return CString();
    }
}

bool CAccGrid::AddRow() {
    pastrel::sOtherBankRow row;
    CPastrelAccountDlg dlg(row, m_pForm);
    if (dlg.DoModal() != IDOK) return false;
    m_rows.push_back(row);
    return true;
}

bool CAccGrid::EditRow(size_t index) {
    // The dialog gets a copy, so m_rows changes only after OK; fields that the dialog does not
    // write, such as PP, keep their values.
    pastrel::sOtherBankRow row = m_rows[index];
    CPastrelAccountDlg dlg(row, m_pForm);
    if (dlg.DoModal() != IDOK) return false;
    m_rows[index] = row;
    return true;
}

CString CAccGrid::DeleteQuestion(size_t index) {
    CString text;
    text.Format("Вы действительно хотите удалить строку из списка со счетом %s ?",
                m_rows[index].IBAN.GetString());
    return text;
}

bool CAccGrid::RowsToText(const std::vector<size_t>& indexes, CString& text) {
    return pastrel::OtherBankRowsToText(Picked(indexes), text) == 1;
}

bool CAccGrid::AppendText(const CString& text) {
    // The parser leaves the rows before a fault in its output. Reading into a separate list keeps
    // a malformed text from adding some of its rows to the table.
    pastrel::OtherBankRows rows;
    CString error;
    if (!pastrel::TextToOtherBankRows(text, rows, error)) return false;
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    return true;
}

// ---- the form ----

BEGIN_MESSAGE_MAP(CPastrelDlg, orn::accountcert::CCertForm)
ON_WM_SIZE()
END_MESSAGE_MAP()

CPastrelDlg::CPastrelDlg(orn::accountcert::CCertHost* host) : CCertForm(IDD_PASTREL_FORM, host) {}

void CPastrelDlg::DoDataExchange(CDataExchange* pDX) {
    CCertForm::DoDataExchange(pDX);
    DDX_Check(pDX, 1109, m_noAccs);
}

void CPastrelDlg::InitForm() {
    UpdateData(FALSE);
    m_grid.SetUp();
    if (InitInputParam()) {
        // OnNoAccounts begins by reading the controls, so the loaded value must be shown first, or
        // the old state of the box would overwrite m_noAccs.
        UpdateData(FALSE);
        OnNoAccounts();
    }
    if (!m_grid.m_rows.empty()) m_grid.SetCurrentCell(1, 1);
    SetScrollSizes(MM_TEXT, GetTotalSize());
}

bool CPastrelDlg::InitInputParam() {
    const int mode = m_pHost->m_nMode;
    const Date today;
    // Modes 0 and 2 start from today's date, and only mode 1 takes it from "003". The box and the
    // table are read in modes 1 and 2.
    if (mode == 0 || mode == 2) m_date = Date(today.GetDay(), today.GetMonth(), today.GetYear());
    if (mode != 1 && mode != 2) return true;
    std::vector<CParam>& params = *m_pHost->m_pParams;
    CString missing, errors;
    try {
        if (mode == 1 && GetParamDate(params, "003", m_date, errors)) missing += "003 ";
        long noAccs = 0;
        if (GetParamLong(params, "NoAccs", noAccs, errors)) missing += "NoAccs ";
        m_noAccs = noAccs != 0 ? 1 : 0;
        CString text, error;
        if (GetParamValue(params, "_Table", text, errors)) missing += "_Table ";
        pastrel::TextToOtherBankRows(text, m_grid.m_rows, error);
    } catch (...) {
        return false;
    }
    if (!missing.IsEmpty()) {
        MessageBox("Ошибка при инициализации параметра(ов):" + missing, "Предупреждение",
                   MB_OK | MB_ICONWARNING);
        // On false InitForm skips OnNoAccounts, so the box does not yet act on the buttons and the
        // table.
        return false;
    }
    return true;
}

// Runs on each click of the box and once after loading. Ticking the box discards the rows for
// good: clearing it again enables the table but does not bring them back.
void CPastrelDlg::OnNoAccounts() {
    UpdateData(TRUE);
    const bool none = m_noAccs != 0;
    for (int id : {1093, 1095, 1094})
        if (CWnd* button = GetDlgItem(id)) button->EnableWindow(!none);
    if (none) {
        // No accounts in other banks: the table is emptied.
        m_grid.m_rows.clear();
        m_grid.Redraw();
    }
    m_grid.EnableWindow(!none);
    UpdateData(FALSE);
}

int CPastrelDlg::SaveToParams() {
    UpdateData(TRUE);
    std::vector<CParam>& params = *m_pHost->m_pParams;
    CString errors, table;
    if (!pastrel::OtherBankRowsToText(m_grid.m_rows, table))
        errors += "Значение таблицы счетов содержит недопустимый символ '~'.\r\n";
    SetParamDate(params, "003", m_date, errors);
    SetParamInt(params, "NoAccs", m_noAccs, errors);
    SetParamValue(params, "_Table", table, errors);
    // The errors of all steps are collected first and shown in one message.
    if (!errors.IsEmpty()) {
        MessageBox(errors, "Предупреждение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    return 1;
}

// row counts from 1, as CheckQueryInternal reports it; 0 means that the refusal concerns no single
// row. The upper bound keeps the cell inside the present table.
void CPastrelDlg::ShowRefusedRow(int control, int row) {
    if (control == 1054 && row > 0 && static_cast<size_t>(row) <= m_grid.m_rows.size())
        m_grid.SetCurrentCell(static_cast<ROWCOL>(row), 1);
}

BOOL CPastrelDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case 1093:
            m_grid.OnAdd();
            break;
        case 1094:
            m_grid.OnEdit();
            break;
        case 1095:
            m_grid.OnDelete();
            break;
        case 1109:
            OnNoAccounts();
            return TRUE;
        default:
            return CCertForm::OnCommand(wParam, lParam);
        }
        // WM_NEXTDLGCTL moves on from the control that has the focus, so the button must get it
        // back first. The box returns earlier and keeps the focus.
        if (CWnd* button = GetDlgItem(id)) button->SetFocus();
        SendMessage(WM_NEXTDLGCTL, 0, 0);
        return TRUE;
    }
    return CCertForm::OnCommand(wParam, lParam);
}

void CPastrelDlg::OnSize(UINT type, int cx, int cy) {
    CCertForm::OnSize(type, cx, cy);
    // m_size is zero until the first WM_SIZE, which therefore only records the size the template
    // was laid out for. Later calls apply the difference: from 400 to 450 wide, the frame and the
    // table grow by 50.
    if (m_size.cx > 0 && (cx != m_size.cx || cy != m_size.cy)) {
        const int dx = cx - m_size.cx, dy = cy - m_size.cy;
        for (int id : {1081, 1054}) {
            CWnd* control = GetDlgItem(id);
            if (!control) continue;
            CRect rect;
            control->GetWindowRect(&rect);
            // GetWindowRect gives screen coordinates, while a child window is placed in its
            // parent's client coordinates.
            ScreenToClient(&rect);
            control->SetWindowPos(nullptr, 0, 0, std::max(0, rect.Width() + dx),
                                  std::max(0, rect.Height() + dy),
                                  SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        for (int id : {1093, 1094, 1095, 1109}) {
            CWnd* control = GetDlgItem(id);
            if (!control) continue;
            CRect rect;
            control->GetWindowRect(&rect);
            ScreenToClient(&rect);
            // The buttons and the box keep their size and left edge and only follow the lower edge
            // of the form.
            control->SetWindowPos(nullptr, rect.left, rect.top + dy, 0, 0,
                                  SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    m_size = CSize(cx, cy);
}
