// Step 4 of the IBAN migration: the table of the old accounts' IBANs, the
// request for it (query type 193) and the mail exchanges that send the
// request and bring the answer.
#include <cstdio>
#include <vector>

#include "brisendelres.h"
#include "core/carbonel/account.h"
#include "core/ostrevan/globaldata.h"
#include "platform/marvosql/marvosql.h"
#include "pluginlib/analyticchoice.h"
#include "pluginlib/cparam.h"
#include "core/ostrevan/showerror.h"
#include "pluginlib/querytype.h"
#include "pluginlib/squery.h"
#include "wizard.h"

namespace {

struct sIBANMapping {
    char IBAN[51] = {};
    long bal = 0, cli = 0, key = -1;
    long oldBal = 0, oldCli = 0, oldKey = -1;
    long currency = 0;
    long flag = -1;
};

// "OrnCheckMigrationToIBAN" on a connection of its own.
long CheckMigration(long checkType) {
    MarvoSql own;
    if (!own.CreateConnect(nullptr, nullptr, nullptr, nullptr)) return 0;
    own.SetProcCmd("OrnCheckMigrationToIBAN");
    own.SetParam("@CheckType", &checkType);
    const long rc = own.ExecProc();
    own.ShutConnection();
    return rc;
}

} // namespace

BEGIN_MESSAGE_MAP(CUpgradePage4_CheckIBAN, CUpgradePageBase)
ON_BN_CLICKED(IDC_IBAN_REFRESH, OnRefresh)
ON_BN_CLICKED(IDC_IBAN_REQUEST, OnCreateRequest)
ON_BN_CLICKED(IDC_IBAN_CONTACT, OnContactBank)
ON_MESSAGE(0x4595, OnExchangeEnd)
END_MESSAGE_MAP()

CUpgradePage4_CheckIBAN::CUpgradePage4_CheckIBAN()
    : CUpgradePageBase(IDD_IBAN_MAPPING,
                       "Шаг 4 из 5: Проверка наличия данных в таблице соответствия счетов") {}

BOOL CUpgradePage4_CheckIBAN::OnInitDialog() {
    CUpgradePageBase::OnInitDialog();
    auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_IBAN_MAP));
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    list->InsertColumn(0, "Старый счет", LVCFMT_LEFT, 100);
    list->InsertColumn(1, "Новый счет", LVCFMT_LEFT, 210);
    list->InsertColumn(2, "Валюта", LVCFMT_CENTER, 60);
    return TRUE;
}

BOOL CUpgradePage4_CheckIBAN::OnSetActive() {
    const BOOL shown = CUpgradePageBase::OnSetActive();
    if (CWnd* cancel = GetSheet()->GetDlgItem(IDCANCEL))
        cancel->EnableWindow(TRUE), cancel->ShowWindow(SW_SHOW);
    Sheet()->EnableClose(true);
    RefreshTable();
    return shown;
}

void CUpgradePage4_CheckIBAN::OnRefresh() {
    RefreshTable();
}

void CUpgradePage4_CheckIBAN::RefreshTable() {
    std::vector<sIBANMapping> rows;
    if (MarvoSql* sql = MainConnection) {
        sIBANMapping r;
        sql->SetProcCmd("OrnAccIBANSelect");
        if (sql->Send())
            while (sql->Exec()) {
                if (sql->ResType != CS_ROW_RESULT) continue;
                sql->Flush();
                sql->Bind(r.IBAN, 50), sql->Bind(&r.bal), sql->Bind(&r.cli), sql->Bind(&r.key);
                sql->Bind(&r.oldBal), sql->Bind(&r.oldCli), sql->Bind(&r.oldKey), sql->Bind(&r.currency);
                sql->Bind(&r.flag);
                while (sql->Fetch())
                    rows.push_back(r);
            }
        if (const long rc = sql->GetReturnValue(); rc != 1) ShowError(rc);
    }
    auto* list = static_cast<CListCtrl*>(GetDlgItem(IDC_IBAN_MAP));
    list->DeleteAllItems();
    for (size_t i = 0; i < rows.size(); ++i) {
        const sIBANMapping& r = rows[i];
        char old[32] = {};
        if (r.oldBal != 0 || r.oldCli != 0 || r.oldKey >= 1)
            std::snprintf(old, sizeof old, "%04ld%08ld%ld", r.oldBal, r.oldCli, r.oldKey);
        const int row = list->InsertItem(static_cast<int>(i), old);
        list->SetItemText(row, 1, r.IBAN);
        const sChoiceAnalytic currency = GetChoiceAnalytic(4, r.currency, 0, MainConnection);
        list->SetItemText(row, 2,
                          currency.AnalyticCode == r.currency && currency.AnalyticType == 4 ? currency.Measure
                                                                                            : "");
    }
    int code;
    if (!rows.empty())
        code = CheckMigration(3) >= 1 ? 10 : 12;
    else
        code = CheckMigration(2) >= 1 ? 9 : 11;
    SetStatus(code);
    GetSheet()->SetWizardButtons(code == 9 ? PSWIZB_BACK : PSWIZB_BACK | PSWIZB_NEXT);
}

void CUpgradePage4_CheckIBAN::OnCreateRequest() {
    MarvoSql own;
    if (!own.CreateConnect(nullptr, nullptr, nullptr, nullptr)) return;
    long check = 1;
    own.SetProcCmd("OrnCheckMigrationToIBAN");
    own.SetParam("@CheckType", &check);
    const long allowed = own.ExecProc();
    sQueryType type;
    type.QueryType = 193;
    type.Load(&own);
    type.LoadParams(0, &own, 1);
    CWnd* main = AfxGetMainWnd();
    HWND owner = main ? main->GetSafeHwnd() : nullptr;
    CString text;
    if (allowed <= 0) {
        text.Format(
            "У Вас уже есть сформированный и готовый к отправке запрос \"%d - %s\".\r\n\r\nДля отправки "
            "запроса в банк нажмите кнопку \"Связаться с банком\".",
            193, type.Name);
        ::MessageBox(owner, text, "Информация", MB_OK | MB_ICONINFORMATION);
        own.ShutConnection();
        return;
    }
    text.Format("Сформировать и подготовить к отправке запрос \"%d - %s\"?", 193, type.Name);
    if (::MessageBox(owner, text, "Подтвердить", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        own.ShutConnection();
        return;
    }
    std::vector<CParam> params;
    for (const sQueryTypeParam& p : type.Params)
        params.emplace_back(p.NameParam, p.IdParam, p.Type, "");
    CLIENT_SQUERY::sQuery query;
    query.QueryType = 193;
    query.Officer = GetGlobalData()->CurrOfficer;
    query.Err.Status = 17; // ready to be sent
    query.SetParams(params);
    const long rc = query.Insert(&own, 1);
    own.ShutConnection();
    if (rc == 1)
        ::MessageBox(owner,
                     "Запрос успешно сформирован!\r\n\r\nДля отправки запроса в банк нажмите кнопку "
                     "\"Связаться с банком\".",
                     "Информация", MB_OK | MB_ICONINFORMATION);
    else
        ::MessageBox(owner, "При формировании запроса произошла ошибка. Повторите попытку.", "Ошибка",
                     MB_OK | MB_ICONERROR);
}

void CUpgradePage4_CheckIBAN::EnableControls(bool enable) {
    for (int id : {ID_WIZNEXT, ID_WIZBACK, IDCANCEL})
        if (CWnd* w = GetSheet()->GetDlgItem(id)) w->EnableWindow(enable);
    Sheet()->EnableClose(enable);
    for (int id : {IDC_IBAN_MAP, IDC_IBAN_REQUEST, IDC_IBAN_CONTACT, IDC_IBAN_REFRESH})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable);
}

void CUpgradePage4_CheckIBAN::OnContactBank() {
    if (m_mail.IsRunning()) return;
    EnableControls(false);
    const int started = m_mail.Start(GetSheet(), m_firstExchange);
    m_firstExchange = 0;
    if (started) {
        SetStatus(21);
    } else {
        EnableControls(true);
        RefreshTable();
    }
}

LRESULT CUpgradePage4_CheckIBAN::OnExchangeEnd(WPARAM, LPARAM) {
    m_mail.Finish();
    EnableControls(true);
    SetStatus(22);
    RefreshTable();
    return 0;
}
