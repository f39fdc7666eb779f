/*
 * Runs the request form from opening to storing, and checks a request for missing values. Opening
 * fills the rows from the database, then lays the stored marks over them; the grid draws and
 * toggles those same rows, as it holds a reference to the form's list. OK writes the fields and
 * marks into the parameters, builds a query from them, checks it and stores it only if the check
 * returns 1. The check works on the query alone and needs no open form.
 */
#include "oldrichtdlg.h"

#include <cstdlib>
#include <cstring>

#include "controls/plovent/dateedit.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/formstore.h"
#include "pluginlib/paramio.h"
#include "pluginlib/passport.h"
#include "pluginlib/querytype.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/ddx.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

namespace oldricht {

namespace {

// Data row r of the grid shows m_rows[r - 2].
constexpr ROWCOL kTitleRows = 2;

// Read once and then kept; while Params is still empty, each call tries the load again.
// MainConnection has to be set before the first call.
sQueryType& TypeRecord() {
    static sQueryType type;
    if (type.Params.empty()) {
        type.QueryType = 197;
        type.Load(MainConnection);
        type.LoadParams(0, MainConnection);
    }
    return type;
}

bool EmptyDate(const Date& d) {
    return d - Date(0L) == 0;
}

// A date of a stored parameter: empty, blanks or separators only is the empty date.
Date StoredDate(const CString& text) {
    // The trimmed copy only decides whether anything is left: " . . " trims to nothing and gives
    // the empty date, while other text is parsed untrimmed.
    CString t = text;
    t.Trim(" ./-");
    if (t.IsEmpty()) return Date(0L);
    Date d(0L);
    d = text.GetString();
    return d;
}

} // namespace

// ---------------------------------------------------------------- the grid

void COldrichtWnd::Attach(CWnd* form, UINT id) {
    SubclassDlgItem(id, form);
    OnInitialUpdate();
    SetWidthColumn(1, GetGlobalData()->IbanMode == 1 ? 30 : 15);
    SetWidthColumn(2, 9);
    SetWidthColumn(3, 9);
    for (ROWCOL c = 4; c <= 6; ++c)
        SetWidthColumn(c, 14);
}

char* COldrichtWnd::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Список счетов клиента");
    return buffer;
}

// Gives the number of the last row, counted from 0: three accounts give 3 + 2 - 1 = 4, with data
// in rows 2 to 4.
ROWCOL COldrichtWnd::GetRowCount() {
    return static_cast<ROWCOL>(m_rows.size()) + kTitleRows - 1;
}

char* COldrichtWnd::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridWnd::GetTitle(row, col, buffer, style);
    if (row == 0) {
        if (col == 0) std::strcpy(buffer, "№");
        if (col == 1) std::strcpy(buffer, "Номер счета");
        if (col == 2 || col == 3) std::strcpy(buffer, "Тип счета");
        if (col >= 4 && col <= 6)
            std::strcpy(buffer, "Активные операции (дебет счета) / Пассивные операции (запросы) / Блокировка "
                                "доступа к счету");
    } else if (row == 1) {
        static const char* const kSecond[] = {"Руб.", "Вал.", "Активные", "Пассивные", "Блокировка"};
        if (col >= 2 && col <= 6) std::strcpy(buffer, kSecond[col - 2]);
    }
    return buffer;
}

char* COldrichtWnd::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    try {
        // Testing against the title rows first keeps the subtraction from going below zero.
        if (row < kTitleRows || row - kTitleRows >= m_rows.size()) return buffer;
        const sAccessRow& r = *m_rows[row - kTitleRows];
        if (col == 1) {
            r.account.Get(buffer, 1024, IBAN_PRINTABLE);
        } else if (col >= 2 && col <= 6) {
            // Entries stand in the order of columns 2 to 6, so column 5 takes on[3], the passive
            // mark.
            const long on[] = {r.rouble == 1, r.rouble == 0, r.active, r.passive, r.block};
            std::strcpy(buffer, on[col - 2] ? "1" : "");
            style.SetControl(GX_IDS_CTRL_CHECKBOX);
        }
        if (!IsWindowEnabled()) style.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    } catch (CException* e) {
        orn::checkmsg::ReportException(e, "COldrichtWnd::GetString");
    } catch (...) {
        orn::checkmsg::ReportUnknown("COldrichtWnd::GetString");
    }
    return buffer;
}

void COldrichtWnd::Toggle(ROWCOL row, ROWCOL col) {
    // Title rows, rows past the list and the account and kind columns are ignored, so a click
    // changes nothing but marks.
    if (row < kTitleRows || row - kTitleRows >= m_rows.size() || col < 4 || col > 6) return;
    sAccessRow& r = *m_rows[row - kTitleRows];
    long& mark = col == 4 ? r.active : col == 5 ? r.passive : r.block;
    mark = mark ? 0 : 1;
    Redraw();
}

BOOL COldrichtWnd::OnClickedButtonRowCol(ROWCOL row, ROWCOL col) {
    Toggle(row, col);
    return TRUE;
}

// ---------------------------------------------------------------- the form

COldrichtDlg::COldrichtDlg(int mode, std::vector<CParam>* params, long id, long status, CWnd* parent)
    : CDialog(IDD_OLDRICHT, parent), m_mode(mode), m_params(params), m_id(id), m_status(status) {
    m_date.SetCurrent();
    TypeRecord();
}

// The order matters: the edits are subclassed before the base call, which already exchanges data
// with the controls; the rows are loaded before LoadParams, which can only mark rows that exist;
// UpdateData then shows what LoadParams put into the members.
BOOL COldrichtDlg::OnInitDialog() {
    m_dateEdit.SubclassDlgItem(IDC_DATE, this);
    m_contractDateEdit.SubclassDlgItem(IDC_CONTRACT_DATE, this);
    m_contractEdit.SubclassDlgItem(IDC_CONTRACT, this);
    CDialog::OnInitDialog();
    static const char* const kModes[] = {" : Добавление", " : Редактирование", " : Создание копии"};
    CString title = TypeRecord().Name;
    if (m_mode >= 0 && m_mode <= 2) title += kModes[m_mode];
    SetWindowText(title);
    LoadAccessRows(m_rows);
    m_grid.Attach(this, IDC_GRID);
    // The contract number's limit from its format "C(n)".
    if (m_params)
        if (const CParam* p = FindParamByShortName(*m_params, "DogN")) {
            const int limit = GetParamFormatLimit(p->Format);
            if (limit > 0) m_contractEdit.SetLimitText(limit);
        }
    LoadParams();
    UpdateData(FALSE);
    m_grid.Redraw();
    return TRUE;
}

void COldrichtDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Date(dx, IDC_DATE, m_date);
    DDX_Text(dx, IDC_CLIENT, m_client);
    DDX_Text(dx, IDC_UNP, m_unp);
    DDX_Text(dx, IDC_CONTRACT, m_contract);
    DDX_Date(dx, IDC_CONTRACT_DATE, m_contractDate);
}

// Editing (mode 1) restores the stored date, table and contract. A copy (mode 2) takes the table
// and contract but today's date, and a new request (mode 0) gets only today's date and the
// client's passport data.
void COldrichtDlg::LoadParams() {
    m_client = GetPassport()->NameFirma;
    m_unp = GetPassport()->UNN;
    if (m_mode == 0 || m_mode == 2) m_date.SetCurrent();
    if (!m_params) return;
    std::vector<CParam>& p = *m_params;
    CString failed, errors, message;
    if (m_mode == 1 && GetParamDate(p, "003", m_date, errors) != 0) failed += "003 ";
    if (m_mode == 1 || m_mode == 2) {
        CString table;
        if (GetParamValue(p, "_Table", table, errors) != 0) failed += "_Table ";
        // A line break in front of a key would keep ReadAccessTable from recognising it.
        StripLineBreaks(table);
        CString tableError;
        if (ReadAccessTable(table, m_rows, tableError, GetQueryParamCaption("_Table", TypeRecord())) == 0 &&
            !tableError.IsEmpty()) {
            MessageBox(tableError, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        if (GetParamValue(p, "DogN", m_contract, errors) != 0) failed += errors;
        if (GetParamDate(p, "DogDate", m_contractDate, errors) != 0) failed += errors;
    }
    if (!failed.IsEmpty())
        MessageBox("Ошибка при инициализации параметра(ов):" + failed, "Предупреждение",
                   MB_OK | MB_ICONEXCLAMATION);
}

// Needs m_params, which OnOK tests first. The writes stop at the first failure, so error holds the
// message of that parameter; those written before it stay changed.
bool COldrichtDlg::SaveParams() {
    std::vector<CParam>& p = *m_params;
    CString error, table;
    WriteAccessTable(m_rows, table);
    const bool ok = SetParamDate(p, "003", m_date, error) == 0 &&
                    SetParamValue(p, "DogN", m_contract, error) == 0 &&
                    SetParamDate(p, "DogDate", m_contractDate, error) == 0 &&
                    SetParamValue(p, "_Table", table, error) == 0;
    if (!ok && !error.IsEmpty()) MessageBox(error, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
    return ok;
}

void COldrichtDlg::OnOK() {
    CWnd* focus = CWnd::GetFocus();
    const bool modifier = (::GetKeyState(VK_CONTROL) & 0x8000) || (::GetKeyState(VK_MENU) & 0x8000);
    // Enter also arrives here as OK. Unless Ctrl or Alt is down or OK has the focus, it moves to
    // the next control, or does nothing inside the grid.
    if (!modifier && (!focus || focus->GetDlgCtrlID() != IDOK)) {
        if (focus && (focus == &m_grid || m_grid.IsChild(focus))) return;
        NextDlgCtrl();
        return;
    }
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(GetDlgItem(IDOK))) return;
    UpdateData(TRUE);
    if (!m_params || !SaveParams()) return;
    sQuery q;
    q.QueryType = 197;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.SetParams(*m_params);
    int focusId = -1;
    // The query is checked just as it will be stored; a refusal leaves the form open with the
    // focus on the missing value.
    if (CheckQueryInternal(&q, this, focusId) != 1) {
        FocusRefusedControl(*this, focusId);
        return;
    }
    StoreFormAndEnd(*this, q, m_mode, m_id, m_status == 20 ? 16 : m_status, 16);
}

// Looks for the first missing value in the order date, contract number, contract date, table, and
// shows one message for it; focus is set for that same value. A null query gives -11 without a
// message.
int COldrichtDlg::CheckQueryInternal(sQuery* query, CWnd* parent, int& focus) {
    focus = -1;
    return orn::checkmsg::Guard("COldrichtDlg::CheckQueryInternal", -11, [&]() -> int {
        if (!query) return -11;
        CWaitCursor wait;
        // The date starts as today and the contract date as empty, so a query without 003 passes
        // while one without DogDate is refused. A 003 that is present but blank is refused too.
        Date date;
        date.SetCurrent();
        Date contractDate(0L);
        CString table, contract;
        for (const sInputParam& p : query->InputParams) {
            if (std::strcmp(p.Name, "003") == 0) date = StoredDate(p.Value);
            if (std::strcmp(p.Name, "_Table") == 0) table = p.Value;
            if (std::strcmp(p.Name, "DogN") == 0) contract = p.Value;
            if (std::strcmp(p.Name, "DogDate") == 0) contractDate = StoredDate(p.Value);
        }
        const char* name = nullptr;
        if (EmptyDate(date))
            name = "003", focus = IDC_DATE;
        else if (contract.IsEmpty())
            name = "DogN", focus = IDC_CONTRACT;
        else if (EmptyDate(contractDate))
            name = "DogDate", focus = IDC_CONTRACT_DATE;
        else if (table.IsEmpty())
            name = "_Table", focus = IDC_GRID;
        if (!name) return 1;
        orn::checkmsg::Show(parent, orn::checkmsg::ParamNotSet(GetQueryParamCaption(name, TypeRecord()), name,
                                                               "отсутствует"));
        return -11;
    });
}

} // namespace oldricht
