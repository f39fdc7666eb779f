/*
 * Runs the request form from filling to storing. On opening, the type record is reloaded and the
 * fields are filled from defaults or from the caller's parameters. On OK the controls are read
 * back into those same parameters, and a query built from them is checked and stored. The check is
 * static and works on the query alone, so it needs no open dialog. The type record is one object
 * shared by the dialogs and the check.
 */
#include "kembrindlg.h"

#include <cstdlib>
#include <cstring>

#include "controls/plovent/dateedit.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/formstore.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/mfc/app.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

namespace kembrin {

namespace {

constexpr long kType = 900;

bool KeyDown(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// The record of type 900 with its input parameter definitions.
void LoadTypeRecord() {
    sQueryType& t = TypeRecord();
    t.QueryType = kType;
    t.Load(MainConnection);
    t.LoadParams(0, MainConnection, 1);
}

// The resource text takes the caption first and the parameter's own name second. The caption is
// looked up in the type record, so LoadTypeRecord has to run before this.
CString NotSet(const char* name) {
    CString text;
    text.Format(LoadModuleString(IDS_PARAM_NOT_SET), GetQueryParamCaption(name, TypeRecord()).GetString(),
                name);
    return text;
}

// A date of the query as the check reads it: empty text, the empty date.
Date ReadDate(const CString& text) {
    Date d(0L);
    CString t = text;
    // Text made only of blanks therefore counts as an empty date too.
    t.Trim();
    if (!t.IsEmpty()) d = t.GetString();
    return d;
}

} // namespace

// Every caller gets a reference to the same static object, so a reload changes what earlier
// holders of the reference see.
sQueryType& TypeRecord() {
    static sQueryType record;
    return record;
}

BEGIN_MESSAGE_MAP(CKembrinDlg, CDialog)
ON_BN_CLICKED(IDC_SORTDATE_DOC, OnDateSortDoc)
ON_BN_CLICKED(IDC_SORTDATE_PLACED, OnDateSortPlaced)
ON_BN_CLICKED(IDC_SORT_PAYORDER, OnSortPayOrder)
ON_BN_CLICKED(IDC_SORT_CURRENCY, OnSortCurrency)
END_MESSAGE_MAP()

CKembrinDlg::CKembrinDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                         CWnd* parent)
    : CDialog(IDD_KEMBRIN, parent), m_mode(mode), m_params(params), m_id(id), m_status(status) {
    // Without an account m_account stays default-constructed.
    if (account) m_account = *account;
}

BOOL CKembrinDlg::OnInitDialog() {
    // Subclassing comes before the base call because CDialog::OnInitDialog already transfers data
    // to the controls. That first transfer shows the member defaults; the UpdateData below shows
    // the real values.
    m_beginEdit.SubclassDlgItem(IDC_DATE_FROM, this);
    m_endEdit.SubclassDlgItem(IDC_DATE_TO, this);
    m_accEdit.SubclassDlgItem(IDC_NBACC, this);
    CDialog::OnInitDialog();
    LoadTypeRecord();
    static const char* const kTitles[] = {" - добавление", " - редактирование", " - копия"};
    CString title = TypeRecord().Name;
    // The range test guards the array index; with another mode the title is the bare type name.
    if (m_mode >= 0 && m_mode <= 2) title += kTitles[m_mode];
    SetWindowText(title);
    for (const CParam& p : *m_params) {
        if (p.Name != "NBAcc" || p.Format == "N13" || p.Format == "D") continue;
        if (p.Format.Left(1) != "C" && p.Format.Left(1) != "N") continue;
        // The limit comes from a bracketed width: in "C(20)" the brackets are at 1 and 4, and atoi
        // reads "20)" as 20. A format without brackets sets no limit.
        const int open = p.Format.Find('('), close = p.Format.Find(')');
        if (open >= 0 && close > open) m_accEdit.SetLimitText(std::atoi(p.Format.Mid(open + 1)));
    }
    _InitInputParam();
    UpdateData(FALSE);
    return TRUE;
}

void CKembrinDlg::_InitInputParam() {
    // A new request leaves m_begin at the empty date, which the check accepts as a period without
    // a start.
    if (m_mode == 0) {
        m_end = Date();
        m_end.ResetZeroTime();
        m_nbAcc = "99814";
        return;
    }
    if (m_mode != 1 && m_mode != 2) return;
    CString failed, error;
    // Reading goes on after a failure, and the names are collected so that one message lists them
    // all.
    auto note = [&](int rc, const char* name) {
        if (rc != 0) failed += CString(name) + " ";
    };
    note(GetParamDate(*m_params, "Date1", m_begin, error), "Date1");
    // Read into a local first, so that a failed read leaves m_end at its default instead of the
    // empty date.
    Date end(0L);
    int rc = GetParamDate(*m_params, "Date", end, error);
    if (rc == 0) m_end = end;
    note(rc, "Date");
    note(GetParamValue(*m_params, "NBAcc", m_nbAcc, error), "NBAcc");
    long sort = 0, sortDate = 0, onlyNew = 0;
    note(GetParamLong(*m_params, "Sort", sort, error), "Sort");
    note(GetParamLong(*m_params, "SortDate", sortDate, error), "SortDate");
    note(GetParamLong(*m_params, "OnlyNew", onlyNew, error), "OnlyNew");
    // One number feeds two boxes: 1 ticks the first, 2 the second, and any other value leaves both
    // clear. _SetInputParam does the reverse.
    m_sortPayOrder = sort == 1, m_sortCurrency = sort == 2;
    m_sortDateDoc = sortDate == 1, m_sortDatePlaced = sortDate == 2;
    m_onlyNew = onlyNew != 0;
    if (!failed.IsEmpty())
        MessageBox("Ошибка при инициализации параметра(ов): " + failed, "Предупреждение",
                   MB_OK | MB_ICONWARNING);
}

void CKembrinDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    if (dx->m_bSaveAndValidate) {
        // A cleared field is the empty date, not the value it held before.
        m_begin = m_beginEdit.GetValue();
        m_end = m_endEdit.GetValue();
    } else {
        DDX_Date(dx, IDC_DATE_FROM, m_begin);
        DDX_Date(dx, IDC_DATE_TO, m_end);
    }
    DDX_Text(dx, IDC_NBACC, m_nbAcc);
    DDX_Check(dx, IDC_ONLY_NEW, m_onlyNew);
    DDX_Check(dx, IDC_SORTDATE_DOC, m_sortDateDoc);
    DDX_Check(dx, IDC_SORTDATE_PLACED, m_sortDatePlaced);
    DDX_Check(dx, IDC_SORT_PAYORDER, m_sortPayOrder);
    DDX_Check(dx, IDC_SORT_CURRENCY, m_sortCurrency);
}

// Keeps at most one box of a pair ticked without forcing a choice: ticking the currency sort
// clears the payment order sort, while unticking it changes nothing, so both may be off.
void CKembrinDlg::Pair(int clicked, int other) {
    if (IsDlgButtonChecked(clicked)) CheckDlgButton(other, BST_UNCHECKED);
}
void CKembrinDlg::OnDateSortDoc() {
    Pair(IDC_SORTDATE_DOC, IDC_SORTDATE_PLACED);
}
void CKembrinDlg::OnDateSortPlaced() {
    Pair(IDC_SORTDATE_PLACED, IDC_SORTDATE_DOC);
}
void CKembrinDlg::OnSortPayOrder() {
    Pair(IDC_SORT_PAYORDER, IDC_SORT_CURRENCY);
}
void CKembrinDlg::OnSortCurrency() {
    Pair(IDC_SORT_CURRENCY, IDC_SORT_PAYORDER);
}

BOOL CKembrinDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        if (KeyDown(VK_CONTROL)) {
            // Posted rather than called, so OnOK runs after this key message is finished.
            // Returning TRUE keeps the same Enter from also reaching the dialog's default
            // handling.
            PostMessage(WM_COMMAND, IDOK, 0);
            return TRUE;
        }
        CWnd* focus = CWnd::GetFocus();
        const int id = focus ? focus->GetDlgCtrlID() : 0;
        if (id == IDC_DATE_TO || id == IDC_NBACC) {
            NextDlgCtrl();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

bool CKembrinDlg::_SetInputParam() {
    if (!UpdateData(TRUE)) return false;
    std::vector<CParam>& p = *m_params;
    CString error;
    // Neither box ticked is written as empty text, not as 0. If both were set, the first one
    // tested would win.
    const char* sort = m_sortPayOrder ? "1" : m_sortCurrency ? "2" : "";
    const char* sortDate = m_sortDateDoc ? "1" : m_sortDatePlaced ? "2" : "";
    // The chain stops at the first failure, so error describes that parameter; those before it are
    // already written to the caller's vector.
    const bool ok =
        SetParamDate(p, "Date1", m_begin, error) == 0 && SetParamDate(p, "Date", m_end, error) == 0 &&
        SetParamValue(p, "NBAcc", m_nbAcc, error) == 0 && SetParamValue(p, "Sort", sort, error) == 0 &&
        SetParamValue(p, "SortDate", sortDate, error) == 0 &&
        SetParamLong(p, "OnlyNew", m_onlyNew ? 1 : 0, error) == 0;
    if (!ok && !error.IsEmpty()) MessageBox(error, "Предупреждение", MB_OK | MB_ICONWARNING);
    return ok;
}

void CKembrinDlg::OnOK() {
    // The field is left for OK first, as a click on OK leaves it: a leave that
    // refused the field's value stops the save on that field.
    if (!LeaveForSave(GetDlgItem(IDOK))) return;
    // This has to come before SetParams, since the query takes its values from the parameters and
    // not from the controls.
    if (!_SetInputParam()) return;
    sQuery q;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.QueryType = kType;
    q.Account = m_account;
    q.SetParams(*m_params);
    long control = -1, page = -1;
    if (CheckQueryInternal(q, this, &control, &page) != 1) {
        FocusRefusedControl(*this, control);
        return;
    }
    // The check may have changed q by setting "IsRTF", so the checked object itself is what gets
    // stored.
    StoreFormAndEnd(*this, q, m_mode, m_id, m_status, 17);
}

long CKembrinDlg::CheckQueryInternal(sQuery& query, CWnd* parent, long* control, long* page) {
    static const char* const kPlace = "CKembrinDlg::CheckQueryInternal";
    CModuleResourceManage resources(Instance());
    CWaitCursor wait;
    long dummyControl = -1, dummyPage = -1;
    long& ctl = control ? *control : dummyControl;
    (page ? *page : dummyPage) = -1;
    ctl = -1;
    return orn::checkmsg::Guard(kPlace, -11, [&]() -> int {
        LoadTypeRecord();
        Date begin(0L), end;
        CString account;
        // Points into query.InputParams, so the vector must not grow or shrink before the write at
        // the end.
        sInputParam* rtf = nullptr;
        for (sInputParam& p : query.InputParams) {
            if (std::strcmp(p.Name, "Date1") == 0) {
                begin = ReadDate(p.Value);
            } else if (std::strcmp(p.Name, "Date") == 0) {
                end = ReadDate(p.Value);
            } else if (std::strcmp(p.Name, "NBAcc") == 0) {
                account = p.Value;
            } else if (std::strcmp(p.Name, "IsRTF") == 0) {
                rtf = &p;
            }
        }
        CString failure;
        // The empty end date is tested first; otherwise, with a start date filled in, it would be
        // reported as a wrong order and focus the start field. Equal dates pass, so a period of
        // one day is accepted.
        if (end - Date(0L) == 0) {
            failure = NotSet("Date"), ctl = IDC_DATE_TO;
        } else if (end < begin) {
            failure = "Дата периода С должна быть меньше даты периода ПО.", ctl = IDC_DATE_FROM;
        } else if (account.IsEmpty()) {
            failure = NotSet("NBAcc"), ctl = IDC_NBACC;
        }
        if (!failure.IsEmpty()) {
            orn::checkmsg::Show(parent, failure);
            return -11;
        }
        // Written only after all the tests, so a refused query keeps its old value.
        if (rtf) rtf->Value = "1";
        return 1;
    });
}

} // namespace kembrin
