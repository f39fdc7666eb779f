#include "inspect.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "controls/plovent/xcontrols.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/marvosql/marvosqlex.h"
#include "vardimonres.h"

namespace {

constexpr UINT WM_INSPECTS_LOADED = WM_USER + 312;

long ReadInspects(std::vector<sTaxInspectCode>& rows, CBaseChildFrame* frame) {
    MarvoSqlSwitch sql;
    if (!sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) return -1;
    sql.SetProcCmd("SelectTaxInspectsCodes");
    sTaxInspectCode r;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&r.BankCode), sql.Bind(&r.AccBalance), sql.Bind(&r.AccClient), sql.Bind(&r.AccKey);
            sql.Bind(&r.Currency), sql.Bind(r.Name, sizeof r.Name);
            while (sql.Fetch()) {
                rows.push_back(r);
                DirStatusFound(frame, rows.size());
            }
        }
    const long rc = sql.GetReturnValue();
    sql.ShutConnection();
    return rc;
}

int Compare(long a, long b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

int CompareInspects(const sTaxInspectCode& a, const sTaxInspectCode& b, int column) {
    switch (column) {
    case 1:
        return Compare(a.BankCode, b.BankCode);
    case 2:
        if (int rc = Compare(a.AccBalance, b.AccBalance)) return rc;
        if (int rc = Compare(a.AccClient, b.AccClient)) return rc;
        return Compare(a.AccKey, b.AccKey);
    case 3:
        return Compare(a.Currency, b.Currency);
    case 4:
        return CompareBytes(a.Name, b.Name);
    }
    return 0;
}

} // namespace

void SortInspects(std::vector<sTaxInspectCode>& rows, const std::vector<int>& columns) {
    SortByKeys(rows, columns, CompareInspects);
}

CBaseChildFrame* OpenInspectWindow() {
    return OpenDirFrame(
        VardimonInstance(), IDR_INSPECT_MENU, "Операции", "Коды налоговой инспекции",
        [](CBaseChildFrame* frame) -> CDocument* { return new CInspectDoc(frame); },
        RUNTIME_CLASS(CInspectView), IDR_INSPECT_ACCEL);
}

IMPLEMENT_DYNCREATE(CInspectDoc, CDocument)

IMPLEMENT_DYNCREATE(CInspectView, CBaseGridView)

BEGIN_MESSAGE_MAP(CInspectView, CBaseGridView)
ON_COMMAND(ID_INSPECT_ADD, OnAdd)
ON_COMMAND(ID_INSPECT_EDIT, OnEdit)
ON_COMMAND(ID_INSPECT_DELETE, OnDelete)
ON_MESSAGE(WM_INSPECTS_LOADED, OnLoaded)
END_MESSAGE_MAP()

const CCodesGridView<CInspectDoc>::sLoad kInspectLoad{
    WM_INSPECTS_LOADED, "Загрузка кодов налоговой инспекции, ждите...",
    "Загрузка кодов налоговой инспекции завершена...", ReadInspects, SortInspects};

CInspectView::CInspectView()
    : CCodesGridView("CInspectView", "Коды налоговой инспекции", 4, 1, kInspectLoad) {}

void CInspectView::OnInitialUpdate() {
    m_nColCount = 4;
    SetIdMenu(IDR_INSPECT_MENU);
    CBaseGridView::OnInitialUpdate();
    SetWidthColumn(1, 10);
    SetWidthColumn(2, 15);
    SetWidthColumn(3, 10);
    SetWidthColumn(4, 50);
    StartLoad(false);
    SetStatus("Подготовка кодов налоговой инспекции завершена...");
    Redraw();
}

char* CInspectView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    const char* titles[] = {"", "Код банка", "Счет", "Валюта", "Наименование"};
    if (row == 0 && col >= 1 && col <= 4) std::strcpy(buffer, titles[col]);
    return buffer;
}

char* CInspectView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const int at = RowIndex(row);
    if (at < 0) return buffer;
    const sTaxInspectCode& r = Doc()->m_rows[at];
    if (col == 1) std::snprintf(buffer, 1024, "%ld", static_cast<long>(r.BankCode));
    if (col == 2) Account(r.AccBalance, r.AccClient, r.AccKey).ToStr(buffer, 0);
    if (col == 3) std::snprintf(buffer, 1024, "%ld", static_cast<long>(r.Currency));
    if (col == 4) std::snprintf(buffer, 1024, "%s", r.Name);
    return buffer;
}

void CInspectView::OnAdd() {
    CInspectDoc* doc = Doc();
    if (doc->m_loader.IsLoading()) return;
    SetStatus("Добавление нового кода налоговой инспекции в базу, ждите...");
    CModuleResourceManage resources(VardimonInstance());
    CTaxInspectEditDlg dlg(0, nullptr, doc->m_frame);
    if (dlg.DoModal() != IDOK) return;
    doc->m_rows.push_back(dlg.Record());
    Refresh();
    Redraw();
    SetStatus("Добавление нового кода налоговой инспекции в базу завершено...");
}

void CInspectView::OnEdit() {
    CInspectDoc* doc = Doc();
    const int at = CurrentRow();
    if (at < 0 || doc->m_loader.IsLoading()) return;
    sTaxInspectCode copy = doc->m_rows[at];
    SetStatus("Редактирование выбранного кода налоговой инспекции в базе ждите...");
    CModuleResourceManage resources(VardimonInstance());
    CTaxInspectEditDlg dlg(1, &copy, doc->m_frame);
    if (dlg.DoModal() != IDOK) return;
    doc->m_rows[at] = copy;
    Refresh();
    Redraw();
    SetStatus("Редактирование выбранного кода налоговой инспекции завершено...");
}

void CInspectView::OnDelete() {
    CInspectDoc* doc = Doc();
    const int at = CurrentRow();
    if (at < 0 || doc->m_loader.IsLoading()) return;
    if (::MessageBox(GetSafeHwnd(), "\n\nУдалить выбранную запись?\n\n", "Коды налоговой инспекции",
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    SetStatus("Удаление выбранного кода налоговой инспекции в базе ждите...");
    sTaxInspectCode r = doc->m_rows[at];
    MarvoSql sql;
    long rc = -1;
    if (sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        sql.SetProcCmd("DeleteTaxInspectsCodes");
        sql.SetParam("@BankCode", &r.BankCode);
        sql.SetParam("@AccBalance", &r.AccBalance);
        sql.SetParam("@AccClient", &r.AccClient);
        sql.SetParam("@AccKey", &r.AccKey);
        sql.SetParam("@Currency", &r.Currency);
        rc = sql.ExecProc();
        sql.ShutConnection();
    }
    if (rc != 1) ShowError(rc);
    doc->m_rows.erase(doc->m_rows.begin() + at);
    Refresh();
    Redraw();
    SetStatus("Удаление выбранного кода налоговой инспекции завершено...");
}

// ---------------------------------------------------------------- the dialog of one inspection

CTaxInspectEditDlg::CTaxInspectEditDlg(int mode, sTaxInspectCode* record, CWnd* parent)
    : CCodeEditDlg(IDD_INSPECT_EDIT, mode, record, parent) {}

BOOL CTaxInspectEditDlg::OnInitDialog() {
    if (m_mode == 1) {
        m_bankCode = m_record->BankCode;
        m_account = Account(m_record->AccBalance, m_record->AccClient, m_record->AccKey);
        m_currency = m_record->Currency;
        m_name = m_record->Name;
    }
    CDialog::OnInitDialog();
    static_cast<CEdit*>(GetDlgItem(IDC_BANK_CODE))->LimitText(9);
    static_cast<CEdit*>(GetDlgItem(IDC_NAME))->LimitText(250);
    if (m_mode == 1)
        for (UINT id : {IDC_BANK_CODE, IDC_INSPECT_CURRENCY, IDC_INSPECT_ACCOUNT})
            GetDlgItem(id)->EnableWindow(FALSE);
    return TRUE;
}

void CTaxInspectEditDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_INSPECT_ACCOUNT, m_accountEdit);
    DDX_Control(dx, IDC_INSPECT_CURRENCY, m_currencyCombo);
    DDX_Text(dx, IDC_BANK_CODE, m_bankCode);
    DDV_MinMaxLong(dx, m_bankCode, 1, 999999999);
    DDX_Account(dx, IDC_INSPECT_ACCOUNT, m_account);
    DDX_CurrCode(dx, IDC_INSPECT_CURRENCY, m_currency);
    DDX_Text(dx, IDC_NAME, m_name);
}

void CTaxInspectEditDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    CString bank;
    GetDlgItemText(IDC_BANK_CODE, bank);
    if (bank.Trim().IsEmpty() || m_account == 0L || m_currency <= 0) {
        ::MessageBox(GetSafeHwnd(), " Не вся информация ввдена!\n Проверьте корректность данных.", "ОШИБКА!",
                     MB_OK | MB_ICONERROR);
        return;
    }
    sTaxInspectCode work;
    work.BankCode = m_bankCode;
    work.AccBalance = m_account.GetBalance();
    work.AccClient = m_account.GetClient();
    work.AccKey = m_account.GetKey();
    work.Currency = m_currency;
    std::snprintf(work.Name, sizeof work.Name, "%s", m_name.GetString());
    long rc = -1;
    {
        CWaitCursor wait;
        MarvoSql sql;
        if (sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
            sql.SetProcCmd(m_mode == 1 ? "UpdateTaxInspectsCodes" : "InsertTaxInspectsCodes");
            sql.SetParam("@BankCode", &work.BankCode);
            sql.SetParam("@AccBalance", &work.AccBalance);
            sql.SetParam("@AccClient", &work.AccClient);
            sql.SetParam("@AccKey", &work.AccKey);
            sql.SetParam("@Currency", &work.Currency);
            sql.SetParam("@Name", work.Name);
            rc = sql.ExecProc();
            sql.ShutConnection();
        }
    }
    // Complete data closes the dialog whatever the database said; the
    // window's reload shows what it holds.
    if (rc == 1)
        *m_record = work;
    else
        ShowError(rc);
    CDialog::OnOK();
}
