#include "ulvestradlg.h"

#include <cstdlib>
#include <cstring>

#include "core/ostrevan/bankdict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "pluginlib/checkmsg.h"
#include "pluginlib/paramio.h"
#include "pluginlib/querytype.h"
#include "platform/marvosql/marvosql.h"
#include "resources.h"

using CLIENT_SQUERY::sQuery;

namespace ulvestra {

namespace {

constexpr long kType = 91;

bool KeyDown(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// A bank's code from its BIC; a BIC the dictionary does not know is taken as
// a three-digit bank code written as a number.
long CodeOfBic(const CString& bic) {
    long code = CBankDict::GetCodebyBIC(bic);
    return code < 1 ? std::atol(bic) % 1000 : code;
}

CString BicOf(long code) {
    const char* bic = code > 0 ? CBankDict::GetBICbyCode(code) : nullptr;
    return bic ? CString(bic) : CString();
}

} // namespace

CUlvestraDlg::CUlvestraDlg(int mode, std::vector<CParam>* params, Account* account, long* id, long* status,
                           CWnd* parent)
    : CDialog(IDD_ULVESTRA, parent), m_mode(mode), m_params(params), m_id(id), m_status(status) {
    if (account) m_account = *account;
    m_clientName = GetPassport()->NameFirma;
    m_bankOld = m_bankNew = GetPassport()->MFO;
}

BOOL CUlvestraDlg::OnInitDialog() {
    m_dateEdit.SubclassDlgItem(IDC_DATE, this);
    m_bankSendBox.SubclassDlgItem(IDC_BANK_SEND, this);
    m_bankOldBox.SubclassDlgItem(IDC_BANK_OLD, this);
    m_bankNewBox.SubclassDlgItem(IDC_BANK_NEW, this);
    m_clientEdit.SubclassDlgItem(IDC_CLIENT, this);
    m_accOldEdit.SubclassDlgItem(IDC_ACC_OLD, this);
    m_accNewEdit.SubclassDlgItem(IDC_ACC_NEW, this);
    sQueryType type;
    type.QueryType = kType;
    type.Load(MainConnection);
    static const char* const kTitles[] = {" - добавление", " - редактирование", " - копия"};
    CString title = type.Name;
    if (m_mode >= 0 && m_mode <= 2) title += kTitles[m_mode];
    SetWindowText(title);
    for (const CParam& p : *m_params) {
        if (p.Format == "N13" || (p.Format.Left(1) != "C" && p.Format.Left(1) != "N")) continue;
        const int open = p.Format.Find('('), close = p.Format.Find(')');
        if (open < 0 || close < open) continue;
        if (p.Name == "ClientName") m_clientEdit.SetLimitText(std::atoi(p.Format.Mid(open + 1)));
    }
    InitInputParam();
    m_grid.Attach(this, IDC_DOCS, &m_rows);
    CDialog::OnInitDialog();
    return TRUE;
}

void CUlvestraDlg::InitInputParam() {
    m_date = Date();
    if (m_mode != 1 && m_mode != 2) return;
    CString error, bic, bicOld, bicNew, table;
    try {
        if (m_mode == 1) GetParamDate(*m_params, "DateRequest", m_date, error);
        GetParamIBAN(*m_params, "AccOld", m_accOld, error);
        GetParamIBAN(*m_params, "AccNew", m_accNew, error);
        if (GetParamValue(*m_params, "BIC", bic, error) == 0) m_bankSend = CodeOfBic(bic);
        if (GetParamValue(*m_params, "BICCurr", bicOld, error) == 0) m_bankOld = CodeOfBic(bicOld);
        if (GetParamValue(*m_params, "BICNew", bicNew, error) == 0) m_bankNew = CodeOfBic(bicNew);
        GetParamValue(*m_params, "_Table", table, error);
        if (!error.IsEmpty()) {
            MessageBox("Ошибка при инициализации параметра(ов):" + error, "Предупреждение",
                       MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The rows read before a bad date or amount stay; the user is told.
        if (!ParseTable(table, m_rows))
            MessageBox("Ошибка при построении списка расчетных докумеетов", "Предупреждение",
                       MB_OK | MB_ICONEXCLAMATION);
    } catch (...) {
        // The form opens with what was read.
    }
}

void CUlvestraDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    if (dx->m_bSaveAndValidate)
        m_date = m_dateEdit.GetValue(); // a cleared field is the empty date
    else
        DDX_Date(dx, IDC_DATE, m_date);
    DDX_BankCode(dx, IDC_BANK_SEND, m_bankSend);
    DDX_Text(dx, IDC_CLIENT, m_clientName);
    DDX_Iban(dx, IDC_ACC_OLD, m_accOld);
    DDX_BankCode(dx, IDC_BANK_OLD, m_bankOld);
    DDX_Iban(dx, IDC_ACC_NEW, m_accNew);
    DDX_BankCode(dx, IDC_BANK_NEW, m_bankNew);
}

bool CUlvestraDlg::SaveToParams() {
    if (!UpdateData(TRUE)) return false;
    std::vector<CParam>& p = *m_params;
    CString error;
    const CString table = BuildTable(m_rows);
    const bool ok =
        SetParamDate(p, "DateRequest", m_date, error) == 0 &&
        SetParamString(p, "ClientName", m_clientName, error) == 0 &&
        SetParamIBAN(p, "AccOld", m_accOld, error) == 0 && SetParamIBAN(p, "AccNew", m_accNew, error) == 0 &&
        SetParamString(p, "BankName", CBankDict::GetNameByCode(m_bankSend, 0).c_str(), error) == 0 &&
        SetParamString(p, "BIC", BicOf(m_bankSend), error) == 0 &&
        SetParamString(p, "BankNameCurr", CBankDict::GetNameByCode(m_bankOld, 0).c_str(), error) == 0 &&
        SetParamString(p, "BICCurr", BicOf(m_bankOld), error) == 0 &&
        SetParamString(p, "BankNameNew", CBankDict::GetNameByCode(m_bankNew, 0).c_str(), error) == 0 &&
        SetParamString(p, "BICNew", BicOf(m_bankNew), error) == 0 &&
        SetParamString(p, "_Table", table, error) == 0;
    if (!ok) MessageBox(error, "Предупреждение", MB_OK | MB_ICONEXCLAMATION);
    return ok;
}

void CUlvestraDlg::OnOK() {
    CWnd* focus = CWnd::GetFocus();
    if (!KeyDown(VK_CONTROL) && !KeyDown(VK_MENU) && (!focus || focus->GetDlgCtrlID() != IDOK)) {
        NextDlgCtrl();
        return;
    }
    if (!SaveToParams()) return;
    sQuery q;
    q.Officer = GetGlobalData()->CurrOfficer;
    q.QueryType = kType;
    q.Account = m_account;
    q.SetParams(*m_params);
    long control = 0;
    if (CheckQueryInternal(q, this, control) != 1) {
        CWnd* w = control > 0 ? GetDlgItem(control) : nullptr;
        if (w && w->IsWindowEnabled() && w->IsWindowVisible()) w->SetFocus();
        return;
    }
    long rc;
    if (m_mode == 0 || m_mode == 2) {
        q.Err.Status = 16;
        rc = q.Insert(MainConnection, 1);
        if (rc == 1) {
            if (m_id) *m_id = q.ID;
            if (m_status) *m_status = q.Err.Status;
        }
    } else {
        q.ID = m_id ? *m_id : 0;
        const long status = m_status ? *m_status : 16;
        q.Err.Status = status == 20 ? 16 : status;
        rc = q.Update(1, MainConnection, 1);
    }
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    EndDialog(IDOK);
}

long CUlvestraDlg::CheckQueryInternal(sQuery& query, CWnd* parent, long& control) {
    control = 0;
    return orn::checkmsg::Guard("CUlvestraDlg::CheckQueryInternal", -11, [&]() -> int {
        sQueryType type;
        type.QueryType = kType;
        type.LoadParams(0, MainConnection, 1);
        auto value = [&](const char* name) {
            CString v;
            query.GetParam(name, v);
            return v;
        };
        auto fail = [&](const CString& text, long id) {
            ::MessageBox(parent ? parent->GetSafeHwnd() : nullptr, text, "Ошибка",
                         MB_OK | MB_ICONEXCLAMATION);
            control = id;
            return -11;
        };
        auto notSet = [&](const char* name, long id) {
            CString text;
            text.Format(LoadModuleString(IDS_PARAM_NOT_SET), GetQueryParamCaption(name, type).GetString(),
                        name);
            return fail(text, id);
        };
        const CString dateText = value("DateRequest");
        Date date(0L);
        try {
            CString t = dateText;
            t.Trim();
            if (!t.IsEmpty()) date = t.GetString();
        } catch (const DateError&) {
            return fail("Неверный формат даты заявки (DateRequest): " + dateText, IDC_DATE);
        }
        if (!(Date(0L) < date)) return notSet("DateRequest", IDC_DATE);
        const CString bic = value("BIC"), bicOld = value("BICCurr"), bicNew = value("BICNew");
        if (!CBankDict::GetAnalytic(bic.GetString())) return notSet("BIC", IDC_BANK_SEND);
        if (!CBankDict::GetAnalytic(bicOld.GetString())) return notSet("BICCurr", IDC_BANK_OLD);
        if (!CBankDict::GetAnalytic(bicNew.GetString())) return notSet("BICNew", IDC_BANK_NEW);
        struct AccountCheck {
            const char* name;
            const CString& bic;
            long control;
        } accounts[] = {{"AccOld", bicOld, IDC_ACC_OLD}, {"AccNew", bicNew, IDC_ACC_NEW}};
        for (const AccountCheck& a : accounts) {
            const CString text = value(a.name);
            IBAN account(text);
            account.SetNativeBank(CBankDict::GetCodebyBIC(a.bic));
            if (!account.IsValid(1)) return notSet(a.name, a.control);
            if (!account.IsValid(1, a.bic)) {
                CString message;
                message.Format("Счет (%s): %s не соответствует выбранному банку", a.name, text.GetString());
                return fail(message, a.control);
            }
        }
        // The banks as the dictionary tells them today.
        const char* const pairs[][2] = {
            {"BIC", "BankName"}, {"BICCurr", "BankNameCurr"}, {"BICNew", "BankNameNew"}};
        for (const auto& pair : pairs) {
            sInputParam* bicParam = nullptr;
            sInputParam* nameParam = nullptr;
            for (sInputParam& p : query.InputParams) {
                if (std::strcmp(p.Name, pair[0]) == 0) bicParam = &p;
                if (std::strcmp(p.Name, pair[1]) == 0) nameParam = &p;
            }
            if (!bicParam || !nameParam) continue;
            const long code = CBankDict::GetCodebyBIC(bicParam->Value);
            bicParam->Value = CBankDict::GetRealBICByDate(code).c_str();
            nameParam->Value = CBankDict::GetNameByCode(code, 0).c_str();
        }
        CString table = value("_Table");
        table.TrimLeft();
        if (table.IsEmpty()) return notSet("_Table", IDC_DOCS);
        for (const TableRowCheck& row : CheckTable(table)) {
            if (row.complete) continue;
            CString message;
            message.Format("Неверный формат параметра в списке документов (_Table). Строка:\n %s",
                           row.items.GetString());
            return fail(message, IDC_DOCS);
        }
        for (sInputParam& p : query.InputParams)
            if (std::strcmp(p.Name, "ClientName") == 0) p.Value = GetPassport()->NameFirma;
        return 1;
    });
}

} // namespace ulvestra
