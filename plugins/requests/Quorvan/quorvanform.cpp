/*
 * Runs the certificate's form, its two account tables and the dialog that edits one account row.
 * On opening, the parameters are copied, read into the form's members according to the mode, and
 * then shown in the controls. On saving, the members go back into the parameter list, starting
 * from that first copy. The grids hold the rows in memory and share one class, in which the table
 * number decides whether current accounts are required (1) or refused (2). The dialog works on a
 * row lent by the grid, which keeps it only after OK.
 */
#include "quorvanform.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "checkmsg.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/ini.h"
#include "platform/win/path.h"
#include "platform/win/ui/driver.h"
#include "resource.h"
#include "smallcontrols.h"

namespace {

// Both month lists must stay in calendar order with twelve entries, because the selected index
// plus one is taken as the month. The end of February reads 28/29 since the year is chosen in
// another box; LastDay settles the day.
const char* const kMonthsFrom[12] = {"1 января",   "1 февраля", "1 марта",  "1 апреля",
                                     "1 мая",      "1 июня",    "1 июля",   "1 августа",
                                     "1 сентября", "1 октября", "1 ноября", "1 декабря"};
const char* const kMonthsTo[12] = {"31 января",   "28/29 февраля", "31 марта",  "30 апреля",
                                   "31 мая",      "30 июня",       "31 июля",   "31 августа",
                                   "30 сентября", "31 октября",    "30 ноября", "31 декабря"};

// These texts and the rule behind them also stand in certcheck.cpp, which tests the stored
// certificate again. A change in one place has to be made in the other, or the dialog will take
// rows that the check refuses.
const char* const kOnlyCurrent = "Требуется указывать только ТЕКУЩИЕ счета в иных банках (301х; 302х).";
const char* const kToItem4 = "Поступления на счета 301х; 302х указываются в предыдущем пункте 4.";

// The bank for which the system is built: its accounts are checked also
// outside IBAN mode. Setup.ini, [Quorvan] ServiceBank.
long ServiceBankCode() {
    const CString ini = orn::path::ProgramFolder() + "\\Setup.ini";
    return static_cast<long>(GetPrivateProfileInt("Quorvan", "ServiceBank", 795, ini));
}

// The last day of a month; February has 29 days in a year divisible by 4.
Date LastDay(int month, long year) {
    return Date(
        static_cast<unsigned char>(Date::DaysInMonth(static_cast<unsigned char>(month), year % 4 == 0)),
        static_cast<unsigned char>(month), year);
}

CString Printable(const IBAN& account) {
    char text[IBAN::PrintSize] = {};
    account.Get(text, sizeof text, 1);
    return text;
}

bool Held(int vk) {
    // The high bit of GetKeyState is set while the key is down; the low bit just tells the toggle
    // state and must be masked off.
    return (::GetKeyState(vk) & 0x8000) != 0;
}

} // namespace

// ---- the account dialog ----

CQuorvanAccountDlg::CQuorvanAccountDlg(quorvan::sUseAccountRow& row, int table, CWnd* parent)
    : CDialog(IDD_QUORVAN_ACCOUNT, parent), m_row(row), m_table(table) {}

// Control 1035 is exchanged twice, as a bank code and as a BIC. OnInitDialog therefore sets the
// code to -1 and hands the bank over in m_bic alone, while OnOK works from the code.
void CQuorvanAccountDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1034, m_accountEdit);
    DDX_Control(pDX, 21002, m_currency);
    DDX_Control(pDX, 1035, m_bank);
    DDX_Iban(pDX, 1034, m_account);
    DDX_CurrCode(pDX, 21002, m_currCode);
    DDX_BankCode(pDX, 1035, m_bankCode);
    DDX_BankBic(pDX, 1035, m_bic);
}

BOOL CQuorvanAccountDlg::OnInitDialog() {
    // The base call runs the first exchange, which attaches the control members. The row's values
    // are set after it, so a second UpdateData is needed to show them.
    CDialog::OnInitDialog();
    if (m_table == 2) {
        // The accounts of item 5 are in our own bank.
        const char* own = CBankDict::GetBICbyCode(GetPassport()->MFO % 1000);
        m_row.BIC = own ? own : "";
    }
    m_account = m_row.Account;
    m_currCode = m_row.CurrCode;
    m_bic = m_row.BIC;
    // A BIC of one to three characters is taken for a bank code and looked up, so "795" becomes
    // the BIC of bank 795. If the dictionary has none, the bank is left empty for the user to
    // choose.
    if (m_bic.GetLength() < 4 && !m_bic.IsEmpty()) {
        const char* bic = CBankDict::GetBICbyCode(std::atol(m_bic.GetString()));
        m_bic = bic ? bic : "";
    }
    m_bankCode = -1;
    UpdateData(FALSE);
    if (m_table == 2) m_bank.EnableWindow(FALSE);
    return TRUE;
}

void CQuorvanAccountDlg::OnOK() {
    CWnd* focus = GetFocus();
    CWnd* ok = GetDlgItem(IDOK);
    // Enter arrives here as OK from whatever control has the focus. Unless the focus is on the OK
    // button, or Ctrl or Alt is held, it moves to the next control instead of closing the dialog.
    if (!Held(VK_CONTROL) && !Held(VK_MENU) && focus && ok && focus->GetSafeHwnd() != ok->GetSafeHwnd()) {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE)) return;
    // Leaves the dialog open: the callers return right after it, so EndDialog is not reached and
    // the focus stands on the control at fault.
    const auto refuse = [&](const CString& text, int id) {
        MessageBox(text, "Внимание", MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(id)) GotoDlgCtrl(control);
    };
    if (m_account.IsEmpty()) return refuse("Не заполнен счет.", 1034);
    if (m_currCode <= 0) return refuse("Не указана валюта счета.", 21002);
    if (m_bankCode <= 0) return refuse("Не указан код банка.", 1035);
    if (m_bankCode == ServiceBankCode() || GetGlobalData()->IbanMode == 1) {
        // The bank is set on a copy, because validation needs it while m_account must stay as it
        // was entered. Outside IBAN mode the accounts of banks other than the service bank skip
        // this test.
        IBAN account(m_account);
        account.SetNativeBank(m_bankCode);
        const char* bic = CBankDict::GetBICbyCode(m_bankCode);
        if (!account.IsValid(1, bic ? bic : "")) {
            CString text;
            text.Format("Счет %s в банке %s задан неверно", Printable(m_account).GetString(),
                        CBankDict::GetBICByDate(m_bankCode).c_str());
            return refuse(text, 1034);
        }
    }
    char balance[16] = {};
    std::snprintf(balance, sizeof balance, "%ld", m_account.GetBalance());
    // The first three digits tell the group: balance account 3012 gives "301", a current account.
    // Table 1 demands such an account and table 2 refuses it.
    const std::string head = std::string(balance).substr(0, 3);
    const bool current = head == "301" || head == "302";
    if (m_table == 1 && !current) return refuse(kOnlyCurrent, 1034);
    if (m_table == 2 && current) return refuse(kToItem4, 1034);

    // The row takes the entered values from here on, when no refusal can follow. A bank or
    // currency that the dictionaries lack brings a warning but does not stop OK; the row then
    // keeps the name, BIC or ISO code it had.
    m_row.Account = m_account;
    m_row.CurrCode = m_currCode;
    if (const sBankAnalytic* bank = CBankDict::GetAnalytic(m_bankCode)) {
        m_row.BankName = CString(bank->AnalyticName).Left(255);
        m_row.BIC = CBankDict::GetBICByDate(m_bankCode).c_str();
    } else {
        CString text;
        text.Format("Не найден банк с кодом %s", m_bic.GetString());
        MessageBox(text, "Внимание", MB_OK | MB_ICONWARNING);
    }
    const char* iso = CCurrencyDictionary::GetISO(m_currCode);
    if (iso && *iso) {
        m_row.CurrISO = CString(iso).Left(10);
    } else {
        CString text;
        text.Format("Не найдена валюта с кодом %ld", m_currCode);
        MessageBox(text, "Внимание", MB_OK | MB_ICONWARNING);
    }
    EndDialog(IDOK);
}

// ---- the tables ----

void CAccountGrid::SetUp(UINT controlId) {
    Attach(m_pForm, controlId, {20, 10, 35, 10}, IDR_QUORVAN_TABLE_MENU);
}

// The table number in the name keeps the two grids apart, as in Quorvan\CAccountGrid1 and
// Quorvan\CAccountGrid2.
CString CAccountGrid::GetClassNameA() {
    CString name;
    name.Format("Quorvan\\CAccountGrid%d", m_table);
    return name;
}

CAccountGrid::CAccountGrid(int table, CQuorvanDlg* form)
    : CRowsGrid(quorvan::ResourceModule, "Счета в иных бнках",
                {"№ п/п", "Счет", "Валюта", "Наименование банка", "БИК"}),
      m_table(table), m_pForm(form) {}

// Column numbers follow the headings given to the constructor, counted from 0. Column 0, the row
// number, gets an empty text here. A new column has to be added in both places.
CString CAccountGrid::CellText(size_t index, ROWCOL col) {
    const quorvan::sUseAccountRow& r = m_rows[index];
    switch (col) {
    case 1:
        return Printable(r.Account);
    case 2:
        return r.CurrISO;
    case 3:
        return r.BankName;
    case 4:
        return r.BIC;
    default:
        return CString();
    }
}

// The dialog writes into a local row that joins the list after OK, so cancelling leaves the table
// untouched.
bool CAccountGrid::AddRow() {
    quorvan::sUseAccountRow row;
    CQuorvanAccountDlg dlg(row, m_table, m_pForm);
    if (dlg.DoModal() != IDOK) return false;
    m_rows.push_back(row);
    return true;
}

bool CAccountGrid::EditRow(size_t index) {
    // A copy is edited, not the row in the list: the dialog holds a reference and may change the
    // BIC while it opens, which a cancel could not undo.
    quorvan::sUseAccountRow row = m_rows[index];
    CQuorvanAccountDlg dlg(row, m_table, m_pForm);
    if (dlg.DoModal() != IDOK) return false;
    m_rows[index] = row;
    return true;
}

CString CAccountGrid::DeleteQuestion(size_t index) {
    CString text;
    text.Format("Вы действительно хотите удалить строку из списка со счетом %s?",
                Printable(m_rows[index].Account).GetString());
    return text;
}

// Uses the same text form as the stored parameter, and AppendText reads that form back. A result
// other than 1 means the rows could not be written.
bool CAccountGrid::RowsToText(const std::vector<size_t>& indexes, CString& text) {
    return quorvan::UseAccountsToText(Picked(indexes), m_table, text) == 1;
}

bool CAccountGrid::AppendText(const CString& text) {
    // Read into a separate list first, so that a text which fails halfway adds no rows. The final
    // false leaves out the conversion for the denomination that InitInputParam may ask for.
    quorvan::UseAccountRows rows;
    CString error;
    if (!quorvan::TextToUseAccounts(text, m_table, rows, error, false)) return false;
    m_rows.insert(m_rows.end(), rows.begin(), rows.end());
    return true;
}

// ---- the form ----

BEGIN_MESSAGE_MAP(CQuorvanDlg, orn::accountcert::CCertForm)
ON_WM_SIZE()
END_MESSAGE_MAP()

CQuorvanDlg::CQuorvanDlg(orn::accountcert::CCertHost* host) : CCertForm(IDD_QUORVAN_FORM, host) {}

void CQuorvanDlg::DoDataExchange(CDataExchange* pDX) {
    CCertForm::DoDataExchange(pDX);
    DDX_Control(pDX, 1000, m_clientEdit);
    DDX_Control(pDX, 1001, m_unpEdit);
    DDX_Control(pDX, 1038, m_month1);
    DDX_Control(pDX, 1039, m_year1);
    DDX_Control(pDX, 1040, m_month2);
    DDX_Control(pDX, 1041, m_year2);
    DDX_Control(pDX, 1049, m_dateEdit);
    DDX_Control(pDX, 1037, m_help);
    // The edits 1032 to 1036 stand for Summ1 to Summ5. The check names a faulty amount by the same
    // ids, so the numbering has to stay consecutive.
    for (int i = 0; i < 5; ++i)
        DDX_Control(pDX, 1032 + i, m_sumEdits[i]);
    DDX_Text(pDX, 1000, m_client);
    DDX_Text(pDX, 1001, m_unp);
    DDX_Date(pDX, 1049, m_date);
    for (int i = 0; i < 5; ++i)
        DDX_Money(pDX, 1032 + i, m_sums[i]);
}

void CQuorvanDlg::InitForm() {
    // Taken before anything is changed, since SaveToParams rebuilds the list from this copy each
    // time.
    m_allParams = *m_pHost->m_pParams;
    // This first exchange attaches the controls, which the grids and combo boxes need before they
    // can be filled. The steps below also have an order: InitInputParam sets the dates that
    // InitPeriodCombos selects, and the second UpdateData shows what was read.
    UpdateData(FALSE);
    m_table1.SetUp(1054);
    m_table2.SetUp(1055);
    m_help.SetBitmap(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(IDB_QUORVAN_HELP)));
    InitInputParam();
    InitPeriodCombos();
    for (CAccountGrid* grid : {&m_table1, &m_table2})
        if (!grid->m_rows.empty()) grid->SetCurrentCell(1, 1);
    UpdateData(FALSE);
    SetScrollSizes(MM_TEXT, GetTotalSize());
}

// Mode 0 proposes the previous month and today's date with empty tables. Modes 1 and 2 read the
// parameters, but 2, the copy, takes today as the certificate's date. In any other mode just the
// client's name and number are filled.
void CQuorvanDlg::InitInputParam() {
    const Passport* passport = GetPassport();
    m_client = passport->NameFirma;
    m_unp = passport->UNN;
    const int mode = m_pHost->m_nMode;
    const Date today;
    if (mode == 0) {
        // January has to step back a year: on 15 January 2024 the period becomes 1 to 31 December
        // 2023.
        const int month = today.GetMonth() == 1 ? 12 : today.GetMonth() - 1;
        const long year = today.GetMonth() == 1 ? today.GetYear() - 1 : today.GetYear();
        m_date1 = Date(1, static_cast<unsigned char>(month), year);
        m_date2 = LastDay(month, year);
        m_date = Date(today.GetDay(), today.GetMonth(), today.GetYear());
        return;
    }
    if (mode != 1 && mode != 2) return;
    std::vector<CParam>& params = *m_pHost->m_pParams;
    CString missing, errors;
    try {
        const auto date = [&](const char* name, Date& value) {
            // A true result from these readers means that the value was not obtained; the name is
            // then collected for the single warning at the end, and the form opens all the same.
            if (GetParamDate(params, name, value, errors)) missing += CString(name) + " ";
        };
        const auto table = [&](const char* name, CAccountGrid& grid) {
            CString text, error;
            if (GetParamValue(params, name, text, errors)) missing += CString(name) + " ";
            // On a copy after the denomination the old roubles become new ones.
            quorvan::TextToUseAccounts(text, &grid == &m_table1 ? 1 : 2, grid.m_rows, error,
                                       mode == 2 && IsDenomination(MainConnection) == 1);
        };
        if (mode == 1)
            date("003", m_date);
        else
            m_date = Date(today.GetDay(), today.GetMonth(), today.GetYear());
        date("Date1", m_date1);
        date("Date2", m_date2);
        table("_Table", m_table1);
        for (int i = 0; i < 5; ++i) {
            CString name;
            name.Format("Summ%d", i + 1);
            // Caught for each amount by itself: a bad one becomes zero and is reported, while the
            // remaining amounts and the second table are still read. The outer handlers would end
            // the reading at that point.
            try {
                if (GetParamMoney(params, name, m_sums[i], errors)) missing += name + " ";
            } catch (const MoneyStrError&) {
                m_sums[i] = Money(0.0);
                missing += name + " ";
            }
        }
        table("_Table2", m_table2);
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "CQuorvanDlg::_InitInputParam");
    } catch (...) {
        orn::checkmsg::ReportUnknown("CQuorvanDlg::_InitInputParam");
    }
    if (!missing.IsEmpty())
        MessageBox("Ошибка при инициализации параметра(ов):" + missing, "Предупреждение",
                   MB_OK | MB_ICONWARNING);
}

void CQuorvanDlg::InitPeriodCombos() {
    const auto fill = [](XComboBox& list, const char* const* items) {
        // The month lists are filled once, so a repeated call does not double them. The year lists
        // are cleared and built anew below.
        if (list.GetCount() > 0) return;
        for (int i = 0; i < 12; ++i)
            list.AddString(items[i]);
    };
    fill(m_month1, kMonthsFrom);
    fill(m_month2, kMonthsTo);
    const long year = Date().GetYear();
    for (XComboBox* list : {&m_year1, &m_year2}) {
        list->ResetContent();
        for (long y : {year, year - 1}) {
            CString text;
            text.Format("%ld", y);
            // The year is kept as item data, from which ReadPeriod takes it as a number without
            // parsing the text. This year and the one before are the choices offered.
            list->SetItemData(list->AddString(text), static_cast<DWORD_PTR>(y));
        }
    }
    // A date of 0 is unset and leaves its boxes without a selection. Otherwise the day is moved to
    // the edge of the month, so 15 March becomes 1 March with index 2, and an end date goes to the
    // last day of its month.
    if (m_date1.ToLong() > 0) {
        m_date1 = Date(1, m_date1.GetMonth(), m_date1.GetYear());
        m_month1.SetCurSel(m_date1.GetMonth() - 1);
        m_year1.SetSelData(m_date1.GetYear());
    }
    if (m_date2.ToLong() > 0) {
        m_date2 = LastDay(m_date2.GetMonth(), m_date2.GetYear());
        m_month2.SetCurSel(m_date2.GetMonth() - 1);
        m_year2.SetSelData(m_date2.GetYear());
    }
}

bool CQuorvanDlg::ReadPeriod() {
    const struct {
        XComboBox* month;
        XComboBox* year;
        const char* name;
        Date* date;
        bool last;
    } periods[] = {{&m_month1, &m_year1, "Date1", &m_date1, false},
                   {&m_month2, &m_year2, "Date2", &m_date2, true}};
    for (const auto& p : periods) {
        // With nothing selected GetCurSel gives -1, so the month becomes 0 and counts as unset.
        // Index 1 with the year 2024 gives 1 February as the start, or 29 February as the end.
        const int month = p.month->GetCurSel() + 1;
        const long year = p.year->GetSelectionData();
        // The month is looked at before the year, and the box found here receives the focus after
        // the message. Date1 may already be updated when Date2 is refused.
        XComboBox* unset = month < 1 ? p.month : (year <= 0 ? p.year : nullptr);
        if (unset) {
            CString text;
            text.Format("Параметр \"%s\" (%s) не задан либо выбрано некорректное значение.",
                        quorvan::ParamCaption(p.name).GetString(), p.name);
            MessageBox(text, "Предупреждение", MB_OK | MB_ICONWARNING);
            unset->SetFocus();
            return false;
        }
        *p.date = p.last ? LastDay(month, year) : Date(1, static_cast<unsigned char>(month), year);
    }
    return true;
}

// Returns 1 when the list is ready and 0 after a message. Errors from the tables, dates and
// amounts are gathered and shown together, before empty values are taken out.
int CQuorvanDlg::SaveToParams() {
    UpdateData(TRUE);
    if (!ReadPeriod()) return 0;
    // Written over the list as the form was given it: what an earlier save
    // left out for being empty can be filled now.
    std::vector<CParam>& params = *m_pHost->m_pParams;
    params = m_allParams;
    CString errors, table1, table2;
    if (!quorvan::UseAccountsToText(m_table1.m_rows, 1, table1) ||
        !quorvan::UseAccountsToText(m_table2.m_rows, 2, table2))
        errors += "Значение таблицы счетов содержит недопустимый символ '~'.\r\n";
    SetParamDate(params, "003", m_date, errors);
    SetParamDate(params, "Date1", m_date1, errors);
    SetParamDate(params, "Date2", m_date2, errors);
    SetParamValue(params, "_Table", table1, errors);
    for (int i = 0; i < 5; ++i) {
        CString name;
        name.Format("Summ%d", i + 1);
        SetParamMoney(params, name, m_sums[i], errors);
    }
    SetParamValue(params, "_Table2", table2, errors);
    if (!errors.IsEmpty()) {
        MessageBox(errors, "Предупреждение", MB_OK | MB_ICONWARNING);
        return 0;
    }
    // An empty value is not stored; the amounts in words stay for the check to fill.
    params.erase(std::remove_if(params.begin(), params.end(),
                                [](const CParam& p) {
                                    const CString name = p.ShortName();
                                    // Matches names such as Summ1Pr. These must survive although
                                    // empty, because the check writes the words only into
                                    // parameters it finds in the list.
                                    const bool words = name.GetLength() == 7 && name.Left(4) == "Summ" &&
                                                       name.Right(2) == "Pr";
                                    return p.Value.IsEmpty() && !words;
                                }),
                 params.end());
    return 1;
}

bool CQuorvanDlg::ClicksOnEnter(int id) const {
    return (id >= 1093 && id <= 1098) || id == 1037;
}

void CQuorvanDlg::AfterTableCommand(int button) {
    // The focus goes back to the button first, because WM_NEXTDLGCTL moves on from the control
    // that has it, and the table command may have left it elsewhere.
    if (CWnd* control = GetDlgItem(button)) control->SetFocus();
    SendMessage(WM_NEXTDLGCTL, 0, 0);
}

BOOL CQuorvanDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id >= 1093 && id <= 1098) {
        // Ids 1093 to 1095 serve the first table and 1096 to 1098 the second, each in the order
        // add, edit, delete. For 1097 the grid is the second and (1097 - 1093) % 3 = 1, which is
        // edit.
        CAccountGrid& grid = id <= 1095 ? m_table1 : m_table2;
        switch ((id - 1093) % 3) {
        case 0:
            grid.OnAdd();
            break;
        case 1:
            grid.OnEdit();
            break;
        default:
            grid.OnDelete();
            break;
        }
        AfterTableCommand(id);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == 1037) {
        OnHelpItem5();
        return TRUE;
    }
    return CCertForm::OnCommand(wParam, lParam);
}

void CQuorvanDlg::OnHelpItem5() {
    ShowTextPopup(&m_help, "В данном пункте надлежит указывать все НЕ текущие счета в \"Марвобанк\" ОАО, на которые в "
                           "отчётном периоде производились перечисления с Ваших счетов в иных банках.");
}

void CQuorvanDlg::OnSize(UINT type, int cx, int cy) {
    CCertForm::OnSize(type, cx, cy);
    // m_size holds the size from the previous call. While its width is still 0 there is nothing to
    // compare with, so the first size is merely recorded; a change of height alone leaves the
    // tables as they are.
    if (m_size.cx > 0 && cx != m_size.cx) {
        // The tables take the change of width.
        for (CAccountGrid* grid : {&m_table1, &m_table2}) {
            // WM_SIZE can come before the grids have windows.
            if (!grid->GetSafeHwnd()) continue;
            CRect rect;
            grid->GetWindowRect(&rect);
            ScreenToClient(&rect);
            // When the form grows from 600 to 650, a grid 580 wide becomes 630; the lower bound of
            // 0 keeps a strong shrink from giving a negative width. SWP_NOMOVE makes the two zeros
            // for the position irrelevant.
            grid->SetWindowPos(nullptr, 0, 0, std::max(0, rect.Width() + cx - m_size.cx), rect.Height(),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // Must come last, since the difference above needs the old width.
    m_size = CSize(cx, cy);
}
