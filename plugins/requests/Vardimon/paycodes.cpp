#include "paycodes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/marvosql/marvosqlex.h"
#include "vardimonres.h"

namespace {

constexpr UINT WM_PAYCODES_LOADED = WM_USER + 311;
constexpr ROWCOL kTitleRows = 2;

// The seven kinds the window shows, in the order of its columns 3 to 9 and of
// the dialog's check boxes.
LONG sBudgetPayCode::*const kShownKinds[7] = {&sBudgetPayCode::IsInspectPay, &sBudgetPayCode::IsFinancialPay,
                                              &sBudgetPayCode::IsCustomPay,  &sBudgetPayCode::IsFSZN,
                                              &sBudgetPayCode::IsEKSPay,     &sBudgetPayCode::IsPRVF,
                                              &sBudgetPayCode::IsPRVS};
const UINT kKindChecks[7] = {IDC_INSPECT_PAY, IDC_FINANCIAL_PAY, IDC_CUSTOM_PAY, IDC_FSZN,
                             IDC_EKS_PAY,     IDC_PRVF,          IDC_PRVS};
const char* const kKindTitles[7] = {"Оплата в республиканский бюджет",
                                    "Оплата в местный бюджет",
                                    "Оплата таможенных платежей",
                                    "Оплата в ФСЗН",
                                    "Перечисление на счета иных клиентов казначейства",
                                    "Признак платежей во внебюджетный фонд",
                                    "Признак платежей внебюджетных средств"};

// The named parameters of a code, for the insert and the update.
void SetCodeParams(MarvoSql& sql, sBudgetPayCode& r, long& check) {
    sql.SetParam("@Chapter", &r.Chapter);
    sql.SetParam("@Article", &r.Article);
    sql.SetParam("@IsInspectPay", &r.IsInspectPay);
    sql.SetParam("@IsCustomPay", &r.IsCustomPay);
    sql.SetParam("@IsEKSPay", &r.IsEKSPay);
    sql.SetParam("@Name", r.Name);
    sql.SetParam("@IsDepartmentPay", &r.IsDepartmentPay);
    sql.SetParam("@IsFinancialPay", &r.IsFinancialPay);
    sql.SetParam("@IsExceptIncomePay", &r.IsExceptIncomePay);
    sql.SetParam("@IsFSZN", &r.IsFSZN);
    sql.SetParam("@IsPRVF", &r.IsPRVF);
    sql.SetParam("@IsPRVS", &r.IsPRVS);
    sql.SetParam("@IsCheck", &check);
}

// Reads every code on the worker's own connection.
long ReadPayCodes(std::vector<sBudgetPayCode>& rows, CBaseChildFrame* frame) {
    MarvoSqlSwitch sql;
    if (!sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) return -1;
    long check = 1;
    sql.SetProcCmd("SelectBudgetPayCodes");
    sql.SetParam("@IsCheck", &check);
    sBudgetPayCode r;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            sql.Bind(&r.Chapter), sql.Bind(&r.Article), sql.Bind(&r.IsInspectPay), sql.Bind(&r.IsCustomPay);
            sql.Bind(&r.IsEKSPay), sql.Bind(r.Name, sizeof r.Name), sql.Bind(&r.IsDepartmentPay);
            sql.Bind(&r.IsFinancialPay), sql.Bind(&r.IsExceptIncomePay), sql.Bind(&r.IsFSZN);
            sql.Bind(&r.IsPRVF), sql.Bind(&r.IsPRVS);
            while (sql.Fetch()) {
                rows.push_back(r);
                DirStatusFound(frame, rows.size());
            }
        }
    const long rc = sql.GetReturnValue();
    sql.ShutConnection();
    return rc;
}

// The length of a control's text.
int TextLength(CWnd* dlg, UINT id) {
    CString text;
    dlg->GetDlgItemText(id, text);
    return text.GetLength();
}

} // namespace

void SortPayCodes(std::vector<sBudgetPayCode>& rows, const std::vector<int>& columns) {
    int column = 1;
    for (int c : columns)
        if (c >= 1 && c <= 10) {
            column = c;
            break;
        }
    std::stable_sort(rows.begin(), rows.end(), [column](const sBudgetPayCode& a, const sBudgetPayCode& b) {
        if (column == 1) return a.Chapter < b.Chapter;
        if (column == 2) return a.Article < b.Article;
        if (column == 10) return CompareBytes(a.Name, b.Name) < 0;
        return a.*kShownKinds[column - 3] < b.*kShownKinds[column - 3];
    });
}

CBaseChildFrame* OpenPayCodesWindow() {
    return OpenDirFrame(
        VardimonInstance(), IDR_PAYCODES_MENU, "Операции", "Коды платежей в бюджет",
        [](CBaseChildFrame* frame) -> CDocument* { return new CCustomDoc(frame); },
        RUNTIME_CLASS(CCustomView), IDR_PAYCODES_ACCEL);
}

// ---------------------------------------------------------------- the document

IMPLEMENT_DYNCREATE(CCustomDoc, CDocument)

// ---------------------------------------------------------------- the view

IMPLEMENT_DYNCREATE(CCustomView, CBaseGridView)

BEGIN_MESSAGE_MAP(CCustomView, CBaseGridView)
ON_COMMAND(ID_PAYCODE_ADD, OnAdd)
ON_COMMAND(ID_PAYCODE_DELETE, OnDelete)
ON_COMMAND(ID_PAYCODE_EDIT, OnEdit)
ON_MESSAGE(WM_PAYCODES_LOADED, OnLoaded)
END_MESSAGE_MAP()

const CCodesGridView<CCustomDoc>::sLoad kPayCodesLoad{
    WM_PAYCODES_LOADED, "Загрузка кодов платежей в бюджет, ждите...",
    "Загрузка кодов платежей в бюджет завершена...", ReadPayCodes, SortPayCodes};

CCustomView::CCustomView()
    : CCodesGridView("CCustomView", "Коды платежей в бюджет", 10, kTitleRows, kPayCodesLoad) {}

void CCustomView::OnInitialUpdate() {
    m_nColCount = 10;
    m_bDoubleTitle = 1;
    SetIdMenu(IDR_PAYCODES_MENU);
    CBaseGridView::OnInitialUpdate();
    SetWidthColumn(1, 7);
    SetWidthColumn(2, 9);
    for (ROWCOL c = 3; c <= 9; ++c)
        SetWidthColumn(c, 20);
    SetWidthColumn(10, 30);
    SetDoubleTitleCol(3, 9, TRUE);
    StartLoad(false);
    SetStatus("Подготовка кодов платежей в бюджет завершена...");
    Redraw();
}

char* CCustomView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    if (row == 0) {
        if (col == 1) std::strcpy(buffer, "Раздел");
        if (col == 2) std::strcpy(buffer, "Параграф");
        if (col >= 3 && col <= 9) std::strcpy(buffer, "Признаки");
        if (col == 10) std::strcpy(buffer, "Наименование");
    } else if (row == 1 && col >= 3 && col <= 9) {
        std::strcpy(buffer, kKindTitles[col - 3]);
    }
    return buffer;
}

char* CCustomView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const int at = RowIndex(row);
    if (at < 0) return buffer;
    const sBudgetPayCode& r = Doc()->m_rows[at];
    if (col == 1) std::snprintf(buffer, 1024, "%ld", static_cast<long>(r.Chapter));
    if (col == 2) std::snprintf(buffer, 1024, "%ld", static_cast<long>(r.Article));
    if (col >= 3 && col <= 9) std::snprintf(buffer, 1024, "%ld", static_cast<long>(r.*kShownKinds[col - 3]));
    if (col == 10) std::snprintf(buffer, 1024, "%s", r.Name);
    return buffer;
}

void CCustomView::OnAdd() {
    CCustomDoc* doc = Doc();
    if (doc->m_loader.IsLoading()) return;
    SetStatus("Добавление нового кода платежей в бюджет в базу, ждите...");
    CModuleResourceManage resources(VardimonInstance());
    CPayCodeEditDlg dlg(0, nullptr, doc->m_frame);
    if (dlg.DoModal() == IDOK) {
        doc->m_rows.push_back(dlg.Record());
        Redraw();
    }
    SetStatus("Готово");
}

void CCustomView::OnEdit() {
    CCustomDoc* doc = Doc();
    const int at = CurrentRow();
    if (at < 0 || doc->m_loader.IsLoading()) return;
    SetStatus("Редактирование выбранного кода платежей в бюджет в базе ждите...");
    CModuleResourceManage resources(VardimonInstance());
    CPayCodeEditDlg dlg(1, &doc->m_rows[at], doc->m_frame);
    if (dlg.DoModal() == IDOK) Redraw();
    SetStatus("Готово");
}

void CCustomView::OnDelete() {
    CCustomDoc* doc = Doc();
    const int at = CurrentRow();
    if (at < 0 || doc->m_loader.IsLoading()) return;
    if (::MessageBox(GetSafeHwnd(), "Удалить выбранную запись?", "Коды платежей в бюджет",
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    SetStatus("Удаление выбранного кода платежей в бюджет в базе ждите...");
    sBudgetPayCode r = doc->m_rows[at];
    MarvoSql sql;
    long rc = -1;
    if (sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        sql.SetProcCmd("DeleteBudgetPayCodes");
        sql.SetParam("@Chapter", &r.Chapter);
        sql.SetParam("@Article", &r.Article);
        rc = sql.ExecProc();
        sql.ShutConnection();
    }
    if (rc != 1) ShowError(rc);
    // The row leaves the list whatever the database said; a reload shows its state.
    doc->m_rows.erase(doc->m_rows.begin() + at);
    Redraw();
    SetStatus("Готово");
}

// ---------------------------------------------------------------- the dialog of one code

CPayCodeEditDlg::CPayCodeEditDlg(int mode, sBudgetPayCode* record, CWnd* parent)
    : CCodeEditDlg(IDD_PAYCODE_EDIT, mode, record, parent) {}

BOOL CPayCodeEditDlg::OnInitDialog() {
    if (m_mode == 1) {
        m_chapter = m_record->Chapter;
        m_article = m_record->Article;
        m_name = m_record->Name;
        for (int i = 0; i < 7; ++i)
            m_flags[i] = m_record->*kShownKinds[i] == 1;
    } else {
        m_chapter = m_article = 0;
        m_name.Empty();
        for (int& f : m_flags)
            f = 1;
    }
    CDialog::OnInitDialog();
    static_cast<CEdit*>(GetDlgItem(IDC_NAME))->LimitText(249);
    if (m_mode == 0) {
        // A new code starts with empty fields.
        SetDlgItemText(IDC_CHAPTER, "");
        SetDlgItemText(IDC_ARTICLE, "");
    }
    return TRUE;
}

void CPayCodeEditDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    if (!dx->m_bSaveAndValidate || TextLength(this, IDC_CHAPTER) > 0) {
        DDX_Text(dx, IDC_CHAPTER, m_chapter);
        DDV_MinMaxLong(dx, m_chapter, 0, 99);
    }
    if (!dx->m_bSaveAndValidate || TextLength(this, IDC_ARTICLE) > 0) {
        DDX_Text(dx, IDC_ARTICLE, m_article);
        DDV_MinMaxLong(dx, m_article, 0, 99);
    }
    DDX_Text(dx, IDC_NAME, m_name);
    for (int i = 0; i < 7; ++i)
        DDX_Check(dx, kKindChecks[i], m_flags[i]);
}

void CPayCodeEditDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    if (TextLength(this, IDC_ARTICLE) == 0 || m_name.IsEmpty() || TextLength(this, IDC_CHAPTER) == 0) {
        ::MessageBox(GetSafeHwnd(), " Не вся информация ввдена!\n Проверьте корректность данных.", "ОШИБКА!",
                     MB_OK | MB_ICONERROR);
        return;
    }
    sBudgetPayCode work;
    work.Chapter = m_chapter;
    work.Article = m_article;
    std::snprintf(work.Name, sizeof work.Name, "%s", m_name.GetString());
    for (int i = 0; i < 7; ++i)
        work.*kShownKinds[i] = m_flags[i] ? 1 : 0;
    work.IsDepartmentPay = m_record->IsDepartmentPay;
    work.IsExceptIncomePay = m_record->IsExceptIncomePay;
    long rc = -1;
    {
        CWaitCursor wait;
        MarvoSql sql;
        if (sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
            long check = 1;
            sql.SetProcCmd(m_mode == 1 ? "UpdateBudgetPayCodes" : "InsertBudgetPayCodes");
            SetCodeParams(sql, work, check);
            rc = sql.ExecProc();
            sql.ShutConnection();
        }
    }
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    *m_record = work;
    CDialog::OnOK();
}
