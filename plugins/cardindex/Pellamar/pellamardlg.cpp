#include "pellamardlg.h"

#include <cstring>

#include "core/ostrevan/choiceanalytic.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "pluginlib/formstore.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "platform/marvosql/marvosql.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

namespace pellamar {

namespace {

constexpr long kType = 401;

bool KeyDown(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

CString NotSet(const char* name) {
    CString text;
    text.Format(LoadModuleString(IDS_PARAM_NOT_SET), GetQueryParamCaption(name, TypeRecord()).GetString(),
                name);
    return text;
}

// A date of the request in the process's layout; empty text, the empty date.
Date ReadDate(const CString& text) {
    Date d(0L);
    CString t = text;
    t.Trim();
    if (!t.IsEmpty()) d = t.GetString();
    return d;
}

bool IsEmptyDate(const Date& d) {
    return d - Date(0L) == 0;
}

} // namespace

sQueryType& TypeRecord() {
    static sQueryType record;
    return record;
}

std::vector<CString> AccountLines(const std::vector<std::unique_ptr<sAccountItem>>& items) {
    std::vector<CString> lines;
    const bool iban = GetGlobalData()->IbanMode == 1;
    for (const auto& item : items) {
        char printable[IBAN::PrintSize] = {};
        item->Iban.Get(printable, sizeof printable, IBAN_PRINTABLE);
        CString line = printable;
        line.TrimRight();
        if (iban) {
            const char* iso = CCurrencyDictionary::GetISO(item->Curr);
            line.AppendFormat(" (%s)", iso ? iso : "");
        }
        lines.push_back(line);
    }
    return lines;
}

CPellamarDlg::CPellamarDlg(int mode, std::vector<CParam>* params, Account* account, long id, long status,
                           CWnd* parent)
    : CDialog(IDD_PELLAMAR, parent), m_mode(mode), m_params(params), m_account(account), m_id(id),
      m_status(status) {
    sQueryType& t = TypeRecord();
    t.QueryType = kType;
    t.Load(MainConnection);
    t.LoadParams(0, MainConnection, 1);
}

long CPellamarDlg::LoadAccountsList(long queryType) {
    m_accounts.ResetContent();
    sQueryType type;
    type.QueryType = queryType;
    if (type.Load(MainConnection) != 1) return 1;
    std::vector<sAccountItem*> raw;
    const long rc = ::LoadAccountsList(raw, 0, false);
    std::vector<std::unique_ptr<sAccountItem>> items;
    for (sAccountItem* item : raw)
        items.emplace_back(item);
    for (const CString& line : AccountLines(items))
        m_accounts.AddString(line);
    if (rc != 1) ShowError(rc);
    return rc;
}

void CPellamarDlg::SelectByPrefix(const CString& text) {
    // The box's own prefix search: from the second line round to the first.
    IBAN iban(text);
    char printable[IBAN::PrintSize] = {};
    iban.Get(printable, sizeof printable, IBAN_PRINTABLE);
    CString prefix = printable;
    prefix.TrimRight();
    m_accounts.SelectString(0, prefix);
}

BOOL CPellamarDlg::OnInitDialog() {
    m_accounts.SubclassDlgItem(IDC_ACCOUNT, this);
    m_dateIn.SubclassDlgItem(IDC_DATE_IN, this);
    m_dateOut.SubclassDlgItem(IDC_DATE_OUT, this);
    static const char* const kTitles[] = {" : Добавление", " : Редактирование", " : Копия"};
    CString title = TypeRecord().Name;
    if (m_mode >= 0 && m_mode <= 2) title += kTitles[m_mode];
    SetWindowText(title);
    LoadAccountsList(kType);
    if (m_mode == 0) {
        Date today;
        today.ResetZeroTime();
        m_dateIn.SetValue(today);
        m_dateOut.SetValue(today);
        sChoiceAnalytic setting;
        setting.AnalyticType = 810;
        setting.AnalyticCode = 2;
        setting.Select(0, MainConnection);
        SelectByPrefix(setting.AnalyticName);
    } else if (m_mode == 1 || m_mode == 2) {
        CString error, text;
        // A stored date that does not read leaves its field empty: the check
        // lets nothing be stored without both dates.
        auto readDate = [&](const char* name, DateEdit& edit) {
            if (GetParamValue(*m_params, name, text, error) != 0) return;
            try {
                Date d = ReadDate(text);
                if (!IsEmptyDate(d)) edit.SetValue(d);
            } catch (const DateError&) {
            }
        };
        readDate("DateIn", m_dateIn);
        readDate("DateOut", m_dateOut);
        if (GetParamValue(*m_params, "CurAcc", text, error) == 0) SelectByPrefix(text);
    }
    return TRUE;
}

BOOL CPellamarDlg::PreTranslateMessage(MSG* msg) {
    // Enter walks through the form; with Ctrl or Alt held it saves.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
        CWnd* focus = CWnd::GetFocus();
        if (KeyDown(VK_CONTROL) || KeyDown(VK_MENU)) {
            Save();
            return TRUE;
        }
        if (!focus || focus->GetDlgCtrlID() != IDOK) {
            NextDlgCtrl();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CPellamarDlg::OnOK() {
    CWnd* focus = CWnd::GetFocus();
    if (!KeyDown(VK_CONTROL) && !KeyDown(VK_MENU) && (!focus || focus->GetDlgCtrlID() != IDOK)) {
        NextDlgCtrl();
        return;
    }
    Save();
}

void CPellamarDlg::Save() {
    std::vector<CParam>& p = *m_params;
    CString error, line;
    if (m_accounts.GetCurSel() >= 0) m_accounts.GetLBText(m_accounts.GetCurSel(), line);
    const int cut = line.Find(" (");
    if (cut >= 0) line = line.Left(cut);
    if (SetParamDate(p, "DateIn", m_dateIn.GetValue(), error) != 0 ||
        SetParamDate(p, "DateOut", m_dateOut.GetValue(), error) != 0 ||
        SetParamIBAN(p, "CurAcc", IBAN(line), error) != 0) {
        if (!error.IsEmpty()) MessageBox(error, "Предупреждение", MB_OK | MB_ICONWARNING);
        return;
    }
    sQuery q;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.QueryType = kType;
    if (m_account) q.Account = *m_account;
    q.SetParams(p);
    long control = -1, page = -1;
    if (CheckQueryInternal(q, this, &control, &page) != 1) {
        FocusRefusedControl(*this, control);
        return;
    }
    StoreFormAndEnd(*this, q, m_mode, m_id, m_status, 17);
}

long CPellamarDlg::CheckQueryInternal(sQuery& query, CWnd* parent, long* control, long* page) {
    long dummyControl = -1, dummyPage = -1;
    long& ctl = control ? *control : dummyControl;
    (void)(page ? *page : dummyPage);
    return orn::checkmsg::Guard("CPellamarDlg::CheckQueryInternal", -11, [&]() -> int {
        query.Err.Status = 17;
        Date begin, end; // a date the request lacks counts as now
        CString account;
        for (const sInputParam& p : query.InputParams) {
            if (std::strcmp(p.Name, "DateIn") == 0)
                begin = ReadDate(p.Value);
            else if (std::strcmp(p.Name, "DateOut") == 0)
                end = ReadDate(p.Value);
            else if (std::strcmp(p.Name, "CurAcc") == 0)
                account = p.Value;
        }
        CString failure;
        if (account.IsEmpty())
            failure = NotSet("CurAcc"), ctl = IDC_ACCOUNT;
        else if (IsEmptyDate(begin))
            failure = NotSet("DateIn"), ctl = IDC_DATE_IN;
        else if (IsEmptyDate(end))
            failure = NotSet("DateOut"), ctl = IDC_DATE_OUT;
        else if (end < begin)
            failure = "Дата конца периода (параметр DateOut) не должна быть меньше, чем значение Дата начала "
                      "периода (параметр DateIn)",
            ctl = IDC_DATE_OUT;
        if (failure.IsEmpty()) return 1;
        orn::checkmsg::Show(parent, failure);
        return -11;
    });
}

} // namespace pellamar
