/*
 * Runs the form of the tax certificate and the small dialog for one payment order. The form reads
 * the caller's parameter vector into its fields, rows and kind names, lets the user change them,
 * and on OK writes them back, has the query checked and inserts or updates it. Mode 0 adds, 1
 * edits and 2 makes a copy; the mode decides what is read, what is defaulted and how the query is
 * saved. Rows and names are shared with the grid and the order dialog, so a confirmed order
 * changes the form at once but reaches the parameters only on the form's OK.
 */
#include "reftaxdlg.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "controls/plovent/dateedit.h"
#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "core/tevrand/stdlog.h"
#include "paramio.h"
#include "passport.h"
#include "platform/marvosql/marvosql.h"
#include "resource.h"
#include "tabletext.h"

using namespace urvellin;

namespace {

// GetKeyState reports a held key in the high bit; the low bit is the toggle state and is masked
// out.
bool KeyHeld(int key) {
    return (::GetKeyState(key) & 0x8000) != 0;
}

// Enter walks the controls: OK acts only from its button or with Ctrl or Alt held.
bool SubmitPressed() {
    CWnd* focus = CWnd::GetFocus();
    return KeyHeld(VK_CONTROL) || KeyHeld(VK_MENU) || (focus && focus->GetDlgCtrlID() == IDOK);
}

// The n of a "C(n)" or "N(n)" format; 0 for "N13", a format with "," or another shape.
int FormatLimit(const CString& format) {
    if (format.IsEmpty() || (format[0] != 'C' && format[0] != 'N') || format == "N13" ||
        format.Find(',') >= 0)
        return 0;
    const int open = format.Find('('), close = format.Find(')');
    if (open < 0 || close <= open + 1) return 0;
    return std::atoi(format.Mid(open + 1, close - open - 1));
}

const char* const kStatusNames[] = {"исполнены", "отсутствуют", "срок исполнения не наступил"};

} // namespace

// ---- the payment order dialog ----

CPayTaxesEditDlg::CPayTaxesEditDlg(sPayTaxRow& row, CString& name, int nameLimit, int numberLimit,
                                   CWnd* parent)
    : CDialog(IDD_PAYTAX_EDIT, parent), m_row(row), m_kindName(name), m_nameLimit(nameLimit),
      m_numberLimit(numberLimit) {}

// The controls are bound before the values are moved, so the edits can be used as objects once the
// first exchange has run.
void CPayTaxesEditDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PP_NAME, m_nameEdit);
    DDX_Control(pDX, IDC_PP_NUMBER, m_numberEdit);
    DDX_Control(pDX, IDC_PP_DATE, m_dateEdit);
    DDX_Control(pDX, IDC_PP_SUM, m_sumEdit);
    DDX_Text(pDX, IDC_PP_NAME, m_name);
    DDX_Text(pDX, IDC_PP_NUMBER, m_number);
    DDX_Date(pDX, IDC_PP_DATE, m_date);
    DDX_Money(pDX, IDC_PP_SUM, m_sum);
}

// The fields are filled before the base call, because that call runs the exchange which shows them
// and binds the controls. The limits and the enabling need the bound controls and so follow it.
BOOL CPayTaxesEditDlg::OnInitDialog() {
    m_name = m_kindName;
    m_number = m_row.NumDoc;
    try {
        m_date = Date(m_row.DateDoc, Date::GetFormat());
    } catch (...) {
        CStdLog::WriteToLog(1, "", "CPayTaxesEditDlg::OnInitDialog",
                            "Ошибка при преобразовании параметра в тип Date");
        // A text that is no date becomes the zero date, which OnOK refuses as not filled in, so
        // the user has to enter one. The amount below is treated the same way.
        m_date = Date(0L);
    }
    try {
        m_sum = Money(m_row.SumDoc);
    } catch (...) {
        CStdLog::WriteToLog(1, "", "CPayTaxesEditDlg::OnInitDialog",
                            "Ошибка при преобразовании параметра в тип Money");
        m_sum = Money(0);
    }
    CDialog::OnInitDialog();
    // What the row keeps is all that may be typed: nothing is cut on OK.
    const int nameLimit = m_nameLimit > 0 && m_nameLimit < kNameLength ? m_nameLimit : kNameLength;
    // NumDoc has 17 bytes, so at most 16 characters are typed: a parameter limit of 10 gives 10,
    // while 0 or 20 gives 16.
    const int numberLimit = m_numberLimit > 0 && m_numberLimit < int(sizeof m_row.NumDoc) - 1
                                ? m_numberLimit
                                : int(sizeof m_row.NumDoc) - 1;
    m_nameEdit.LimitText(nameLimit);
    m_numberEdit.LimitText(numberLimit);
    // The name belongs to the kind and is shared by its orders, so it is typed at the included
    // kind row; a further order shows it disabled.
    m_nameEdit.EnableWindow(m_row.State == kKindRowOn);
    return TRUE;
}

void CPayTaxesEditDlg::OnOK() {
    if (!SubmitPressed()) {
        NextDlgCtrl();
        return;
    }
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(GetDlgItem(IDOK))) return;
    if (!UpdateData(TRUE)) return;
    // Shows one message and puts the focus on the field at fault. The dialog stays open, and
    // neither the row nor the name has been touched yet.
    auto refuse = [&](const char* text, int id) {
        ::MessageBox(GetSafeHwnd(), text, "Сообщение", MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* w = GetDlgItem(id)) GotoDlgCtrl(w);
    };
    if (m_name.IsEmpty())
        return refuse("Не заполнено поле \"Наименование платежного поручения\"", IDC_PP_NAME);
    if (m_number.IsEmpty()) return refuse("Не заполнено поле \"Номер ПП\"", IDC_PP_NUMBER);
    if (m_date.ToLong() == 0) return refuse("Не заполнено поле \"Дата ПП\"", IDC_PP_DATE);
    if (m_sum.ToDouble() == 0) return refuse("Не заполнено поле \"Сумма\"", IDC_PP_SUM);
    if (m_sum.ToDouble() < 0) return refuse("Сумма не может быть отрицательной", IDC_PP_SUM);
    // The name and the number are kept in table texts whose cells end with "~".
    if (!orn::tabletext::CanHold(m_name))
        return refuse("Наименование платежного поручения не может содержать символ '~'.", IDC_PP_NAME);
    if (!orn::tabletext::CanHold(m_number))
        return refuse("Номер ПП не может содержать символ '~'.", IDC_PP_NUMBER);
    // Row and name are references into the caller's data and are written only after every check
    // has passed, so Cancel or a refusal leaves both as they were.
    m_kindName = m_name.Left(kNameLength);
    std::snprintf(m_row.NumDoc, sizeof m_row.NumDoc, "%s", m_number.GetString());
    m_row.DateDoc[0] = 0;
    m_date.ToStr(m_row.DateDoc, sizeof m_row.DateDoc, Date::GetFormat());
    // The amount is stored as text with two decimals, 1234.5 as "1234.50", and OnInitDialog turns
    // it back into Money.
    std::snprintf(m_row.SumDoc, sizeof m_row.SumDoc, "%.02f", m_sum.ToDouble());
    // The dialog is closed directly, as CDialog::OnOK would run the exchange a second time.
    EndDialog(IDOK);
}

// ---- the form ----

CRefPayTaxDlg::CRefPayTaxDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                             CWnd* parent)
    : CDialog(IDD_REFPAYTAX, parent), m_mode(mode), m_params(params), m_account(account), m_pId(id),
      m_pStatus(status), m_parent(parent) {
    // The record of the query type is loaded here because OnInitDialog takes the window title from
    // it. The parameter vector stays the caller's and must outlive the form; the id and status
    // pointers may be null.
    LoadTaxCertQueryType();
    m_client = GetPassport()->NameFirma;
}

// A kind outside 0 to 3 gives a shared empty text, so the reference returned is valid for every
// argument.
const CString& CRefPayTaxDlg::KindName(long kind) const {
    static const CString none;
    return kind >= 0 && kind < kKinds ? m_names[kind] : none;
}

// Used in both directions: UpdateData(TRUE) brings the controls into the fields, UpdateData(FALSE)
// shows the fields. Code that changes fields while the form is open has to read first, or typed
// text would be overwritten.
void CRefPayTaxDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DATE, m_dateEdit);
    DDX_Control(pDX, IDC_ACC, m_accEdit);
    DDX_Control(pDX, IDC_CBU, m_cbuEdit);
    DDX_Control(pDX, IDC_CBU_ADDRESS, m_cbuAddressEdit);
    DDX_Control(pDX, IDC_CLIENT, m_clientEdit);
    DDX_Control(pDX, IDC_MONTH, m_monthCombo);
    DDX_Control(pDX, IDC_YEAR, m_yearCombo);
    DDX_Control(pDX, IDC_PERIOD, m_periodEdit);
    DDX_Control(pDX, IDC_STATUS, m_statusCombo);
    DDX_Control(pDX, IDC_DOPINFO, m_dopInfoEdit);
    DDX_Date(pDX, IDC_DATE, m_date);
    DDX_Iban(pDX, IDC_ACC, m_acc);
    DDX_Text(pDX, IDC_CBU, m_cbu);
    DDX_Text(pDX, IDC_CBU_ADDRESS, m_cbuAddress);
    DDX_Text(pDX, IDC_CLIENT, m_client);
    DDX_Radio(pDX, IDC_PERIOD_MONTH, m_periodType);
    DDX_AnalyticCode(pDX, IDC_MONTH, m_month);
    DDX_XCode(pDX, IDC_YEAR, m_year);
    DDX_Text(pDX, IDC_PERIOD, m_period);
    DDX_XCode(pDX, IDC_STATUS, m_status);
    DDX_Check(pDX, IDC_ORDERS, m_orders);
    DDX_Text(pDX, IDC_DOPINFO, m_dopInfo);
}

// The order matters. The base call binds the controls, the lists are filled before values are
// shown in them, and the grid is attached before EnableOrders uses it. LockForSalaryList comes
// last, since EnablePeriod and EnableOrders would enable again what it disables.
BOOL CRefPayTaxDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CString title = TaxCertQueryType().Name;
    if (m_mode == 0) title += " : Добавление";
    if (m_mode == 1) title += " : Редактирование";
    if (m_mode == 2) title += " : Создание копии";
    SetWindowText(title);
    const long thisYear = Date().GetYear();
    // Twenty years are offered, ten back and nine ahead: in 2024 the list runs from 2014 to 2033.
    // The item data holds the year itself, as m_year does.
    for (long y = thisYear - 10; y <= thisYear + 9; ++y) {
        CString text;
        text.Format("%d", static_cast<int>(y));
        const int item = m_yearCombo.AddString(text);
        m_yearCombo.SetItemData(item, static_cast<DWORD_PTR>(y));
    }
    for (int s = 0; s < 3; ++s) {
        // The item data is the index 0 to 2, the number that is stored as "StatusDebt"; -1 in
        // m_status means none chosen.
        const int item = m_statusCombo.AddString(kStatusNames[s]);
        m_statusCombo.SetItemData(item, static_cast<DWORD_PTR>(s));
    }
    m_grid.Attach(this);
    SetTextLimits();
    InitInputParam();
    EnablePeriod();
    EnableOrders();
    UpdateData(FALSE);
    LockForSalaryList();
    return TRUE;
}

// Limits come from the formats in the parameters; a format without a usable number leaves the edit
// as it is. The limits of "NamePlt1" and "NumPlt1" have no control here and are kept for the order
// dialog.
void CRefPayTaxDlg::SetTextLimits() {
    const struct {
        const char* name;
        int control;
    } edits[] = {
        {"CBU", IDC_CBU}, {"CBUAddress", IDC_CBU_ADDRESS}, {"DopInfo", IDC_DOPINFO}, {"Period", IDC_PERIOD}};
    for (const CParam& p : *m_params) {
        const int limit = FormatLimit(p.Format);
        if (limit <= 0) continue;
        for (const auto& e : edits)
            if (p.Name == e.name)
                if (auto* edit = static_cast<CEdit*>(GetDlgItem(e.control))) edit->LimitText(limit);
        if (p.Name == "NamePlt1") m_nameLimit = limit;
        if (p.Name == "NumPlt1") m_numberLimit = limit;
    }
}

void CRefPayTaxDlg::Warn(const CString& text) {
    ::MessageBox(GetSafeHwnd(), text, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
}

// Defaults are set first for a new certificate or a copy, then stored values are read for an edit
// or a copy. False follows a warning and ends the reading at that point; the form still opens with
// what has been set so far.
bool CRefPayTaxDlg::InitInputParam() {
    CString error, names;
    // Failed parameters are gathered by name, so that one box can list them together, such as
    // "Month Year ", instead of one box for each.
    auto failed = [&](int rc, const char* name) {
        if (rc == 0) return;
        names += name;
        names += " ";
    };
    auto end = [&](const CString& text) {
        Warn(text);
        return false;
    };
    if (m_mode == 0 || m_mode == 2) {
        const Date now;
        m_month = now.GetMonth();
        m_year = now.GetYear();
        // A copy gets the built-in kind names here, as "_Table2" is read only when editing; its
        // rows are replaced below from "_Table".
        SetDefaultRows(m_rows, m_names);
        sChoiceAnalytic account;
        account.AnalyticType = 810;
        account.AnalyticCode = 2;
        bool found = false;
        if (account.Select(3810, MainConnection, &found) == 1 && found && account.IsOpen) {
            // An empty IBAN from a setting that has text means the text could not be converted.
            // This is only logged, and the account field stays empty for the user to fill.
            m_acc = IBAN(account.AnalyticName);
            if (m_acc.IsEmpty() && account.AnalyticName[0])
                CStdLog::WriteToLog(1, "", "CRefPayTaxDlg::_InitInputParam",
                                    "Ошибка при преобразовании параметра в тип Account");
        }
    }
    if (m_mode == 1) {
        failed(GetParamDate(*m_params, "003", m_date, error), "003");
        failed(GetParamLong(*m_params, "Month", m_month, error), "Month");
        failed(GetParamLong(*m_params, "Year", m_year, error), "Year");
        CString table2, message;
        failed(GetParamValue(*m_params, "_Table2", table2, error), "_Table2");
        // The names are read only when editing. A false result without a message is let through;
        // one with a message stops the reading.
        if (!MakeNamesFromStr(StripLineBreaks(table2), "отсутствует", m_names, message) && !message.IsEmpty())
            return end(error + message);
    }
    // A copy takes over these values but not the date "003", the month or the year, so it keeps
    // the current month and year set above.
    if (m_mode == 1 || m_mode == 2) {
        long periodType = 0;
        CString statusText;
        failed(GetParamIBAN(*m_params, "Acc", m_acc, error), "Acc");
        failed(GetParamValue(*m_params, "CBU", m_cbu, error), "CBU");
        failed(GetParamValue(*m_params, "CBUAddress", m_cbuAddress, error), "CBUAddress");
        failed(GetParamValue(*m_params, "DopInfo", m_dopInfo, error), "DopInfo");
        failed(GetParamValue(*m_params, "Period", m_period, error), "Period");
        failed(GetParamLong(*m_params, "PeriodType", periodType, error), "PeriodType");
        failed(GetParamValue(*m_params, "StatusDebt", statusText, error), "StatusDebt");
        m_periodType = static_cast<int>(periodType);
        // An empty text is told apart from "0", which is the first status; atol alone would give 0
        // for both.
        m_status = statusText.IsEmpty() ? -1 : std::atol(statusText);
        // The period is either a month and year or a free text. The form not in use is cleared, so
        // a leftover value is neither shown nor saved.
        if (m_periodType != 0) {
            m_month = m_year = -1;
        } else {
            m_period.Empty();
        }
        CString table, message;
        failed(GetParamValue(*m_params, "_Table", table, error), "_Table");
        table = StripLineBreaks(table);
        if (!MakeVectorFromStr(table, "отсутствует", m_rows, message) && !message.IsEmpty())
            return end(error + message);
        // Whether orders are given is not stored on its own: it follows from the table text, which
        // SetInputParam leaves empty when the box is off. The line breaks are already gone, so a
        // text of nothing else counts as empty.
        m_orders = table.IsEmpty() ? 0 : 1;
    }
    if (!names.IsEmpty()) return end("Ошибка при инициализации параметра(ов):" + names);
    if (m_mode == 0 || m_mode == 2) {
        // One empty text is enough to look up both settings, code 3 for the first and code 4 for
        // the second. A setting that is found and open replaces its text even if that was filled.
        if (m_cbu.IsEmpty() || m_cbuAddress.IsEmpty()) {
            for (const auto& [code, text] : {std::pair<long, CString*>{3, &m_cbu}, {4, &m_cbuAddress}}) {
                sChoiceAnalytic setting;
                setting.AnalyticType = 810;
                setting.AnalyticCode = code;
                bool found = false;
                if (setting.Select(3810, MainConnection, &found) == 1 && found && setting.IsOpen)
                    *text = setting.AnalyticName;
            }
        }
    }
    return true;
}

// Enables either the month and year or the free period text, by m_periodType. It does not touch
// the values; OnCommand clears the side not in use.
void CRefPayTaxDlg::EnablePeriod() {
    const bool month = m_periodType == 0;
    for (int id : {IDC_MONTH, IDC_YEAR, IDC_YEAR_LABEL})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(month);
    if (CWnd* w = GetDlgItem(IDC_PERIOD)) w->EnableWindow(!month);
}

void CRefPayTaxDlg::EnableOrders() {
    m_grid.EnableWindow(m_orders != 0);
    // Switching the orders off also takes the kinds out, so ticking the box again does not bring
    // the earlier choice back.
    if (!m_orders)
        for (sPayTaxRow& r : m_rows)
            r.State = kKindRowOff;
    m_grid.Redraw();
}

// A certificate tied to a salary list has its account, period choice and orders fixed by that
// list. An empty or zero "RefSalaryID" means no tie, and nothing is locked.
void CRefPayTaxDlg::LockForSalaryList() {
    CString value, error;
    GetParamValue(*m_params, "RefSalaryID", value, error);
    m_salaryListId = std::atol(value);
    if (m_salaryListId == 0) return;
    auto lock = [&] {
        for (int id : {IDC_ACC, IDC_MONTH, IDC_YEAR, IDC_PERIOD_MONTH, IDC_PERIOD_OTHER, IDC_ORDERS})
            if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
        m_grid.EnableWindow(FALSE);
        // The focus may be on a control that has just been disabled, where the keyboard would no
        // longer work, so it is moved on.
        NextDlgCtrl();
    };
    // A new certificate for a list takes account, month and year from the parameters in place of
    // the defaults of InitInputParam, and includes every default kind. The fields are shown here
    // because OnInitDialog has already done its exchange.
    if (m_mode == 0) {
        GetParamIBAN(*m_params, "Acc", m_acc, error);
        GetParamLong(*m_params, "Month", m_month, error);
        GetParamLong(*m_params, "Year", m_year, error);
        m_orders = 1;
        for (sPayTaxRow& r : m_rows)
            r.State = kKindRowOn;
        UpdateData(FALSE);
        lock();
    } else if (m_mode == 1) {
        lock();
        if (m_parent)
            Warn("Внимание! Изменение некоторых параметров справки недоступно,\r\nт.к. справка прикреплена к "
                 "списку "
                 "зачисления.");
    } else if (m_mode == 2) {
        // The copy must not claim the original's salary list, so the link is emptied in the
        // parameters and the fields stay editable.
        SetParamValue(*m_params, "RefSalaryID", "", error);
    }
}

BOOL CRefPayTaxDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_PERIOD_MONTH || id == IDC_PERIOD_OTHER) {
            // The base call runs first so that the click is handled, then the typed values are
            // read. Without that read the UpdateData(FALSE) below would put back the old field
            // values.
            const BOOL rc = CDialog::OnCommand(wParam, lParam);
            UpdateData(TRUE);
            m_periodType = id == IDC_PERIOD_MONTH ? 0 : 1;
            EnablePeriod();
            if (m_periodType == 0)
                m_period.Empty();
            else
                m_month = m_year = -1;
            UpdateData(FALSE);
            return rc;
        }
        if (id == IDC_ORDERS) {
            const BOOL rc = CDialog::OnCommand(wParam, lParam);
            // EnableOrders works from m_orders, so the new state of the box has to be read into it
            // first.
            UpdateData(TRUE);
            EnableOrders();
            return rc;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

// The dialog holds a reference to the row, which stays valid because the vector is not resized
// while the dialog is modal. Cancel leaves row and name unchanged.
int CRefPayTaxDlg::EditRow(size_t index) {
    if (index >= m_rows.size()) return IDCANCEL;
    CModuleResourceManage resources(ResourceModule());
    sPayTaxRow& row = m_rows[index];
    CPayTaxesEditDlg dlg(row, m_names[row.Kind], m_nameLimit, m_numberLimit, this);
    return static_cast<int>(dlg.DoModal());
}

// State names the action: kFurtherRow removes the row at index, kAddRow inserts one before it. The
// result is 1 when the rows changed and 0 when the call was refused or the dialog cancelled.
int CRefPayTaxDlg::AddRemoveRow(long state, long kind, size_t index) {
    if (state == kFurtherRow) {
        if (index >= m_rows.size()) return 0;
        m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(index));
        return 1;
    }
    // An index equal to the size is allowed here, unlike for removal: it appends the order after
    // the last row, as the add line of the last kind asks for.
    if (state != kAddRow || index > m_rows.size() || kind < 0 || kind >= kKinds) return 0;
    // The new order is typed first: a row kept without its number, date and amount would be stored empty.
    sPayTaxRow row;
    row.State = kFurtherRow;
    row.Kind = kind;
    CModuleResourceManage resources(ResourceModule());
    CPayTaxesEditDlg dlg(row, m_names[kind], m_nameLimit, m_numberLimit, this);
    if (dlg.DoModal() != IDOK) return 0;
    // The typed row is a local copy, so a cancelled dialog leaves no trace in the vector. The
    // insert may move the rows, so references to them must not be kept across this call.
    m_rows.insert(m_rows.begin() + static_cast<std::ptrdiff_t>(index), row);
    return 1;
}

int CRefPayTaxDlg::SetInputParam() {
    CString error;
    // Turns the -1 of an empty choice into an empty text: month 5 is written as "5", and with a
    // free period both "Month" and "Year" become empty.
    auto numberOrEmpty = [](long v) {
        CString s;
        if (v != -1) s.Format("%ld", v);
        return s;
    };
    // The chain stops at the first parameter that fails, whose message is then shown. Those before
    // it have already been written, which the next OK simply overwrites.
    const bool ok =
        SetParamDate(*m_params, "003", m_date, error) == 0 &&
        SetParamValue(*m_params, "Month", numberOrEmpty(m_month), error) == 0 &&
        SetParamValue(*m_params, "Year", numberOrEmpty(m_year), error) == 0 &&
        SetParamString(*m_params, "CBU", m_cbu, error) == 0 &&
        SetParamString(*m_params, "CBUAddress", m_cbuAddress, error) == 0 &&
        SetParamString(*m_params, "DopInfo", m_dopInfo, error) == 0 &&
        SetParamString(*m_params, "_Table", m_orders ? MakeStrFromVector(m_rows) : CString(), error) == 0 &&
        SetParamString(*m_params, "_Table2", MakeStrFromNames(m_names), error) == 0 &&
        CheckParamIBAN(*m_params, "Acc", m_acc, error) == 0 &&
        SetParamString(*m_params, "Period", m_period, error) == 0 &&
        SetParamInt(*m_params, "PeriodType", m_periodType, error) == 0 &&
        SetParamValue(*m_params, "StatusDebt", numberOrEmpty(m_status), error) == 0;
    if (!ok) {
        Warn(error);
        return 0;
    }
    return 1;
}

// Control passes through the exchange, the parameters, the check and the database in that order,
// and any step that fails returns with the form still open. The parameters are the caller's
// vector, so they hold the new values even if a later step fails and the user then cancels.
void CRefPayTaxDlg::OnOK() {
    if (!SubmitPressed()) {
        NextDlgCtrl();
        return;
    }
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(GetDlgItem(IDOK))) return;
    if (!UpdateData(TRUE)) return;
    if (!SetInputParam()) return;
    CLIENT_SQUERY::sQuery query;
    query.Officer = GetGlobalData()->CurrOfficer;
    query.QueryType = kQueryType;
    query.SetParams(*m_params);
    // The -1 matters on entry: 0 would mark a check from outside the form and empty "RefSalaryID",
    // losing the tie to the salary list.
    int control = -1, second = -1;
    if (CheckQueryInternal(&query, this, &control, &second) != 1) {
        CWnd* w = control > 0 ? GetDlgItem(control) : nullptr;
        // The check may name a control that the period choice or the salary list lock has
        // disabled; the focus goes only to one that can take it.
        if (w && w->IsWindowEnabled() && w->IsWindowVisible()) GotoDlgCtrl(w);
        return;
    }
    if (m_mode == 0 || m_mode == 2) {
        query.Err.Status = 16;
        const long rc = query.Insert(MainConnection, 1);
        if (rc != 1) {
            ShowError(rc);
            return;
        }
        // The new id and status are handed back only after the insert succeeded, so on failure the
        // caller's values are unchanged.
        if (m_pId) *m_pId = query.ID;
        if (m_pStatus) *m_pStatus = 16;
    } else if (m_mode == 1) {
        query.ID = m_pId ? *m_pId : 0;
        query.Err.Status = m_pStatus ? *m_pStatus : 16;
        // A query edited in status 20 is saved with 16 again, and other statuses are kept. Without
        // a status pointer 16 is used.
        if (query.Err.Status == 20) query.Err.Status = 16;
        const long rc = query.Update(1, MainConnection, 1);
        if (rc != 1) {
            ShowError(rc);
            return;
        }
    }
    EndDialog(IDOK);
}
