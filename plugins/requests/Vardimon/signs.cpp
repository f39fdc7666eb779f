#include "signs.h"

#include <cstddef>
#include <cstdio>
#include <memory>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosqlex.h"
#include "vardimonres.h"

// The descriptions name the members' places in the records.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace {

#define SIGN_FIELD(...) DATAVIEW_FIELD(CBudgetPaymentSignStruct, __VA_ARGS__)
#define TYPE_FIELD(...) DATAVIEW_FIELD(CTreasuryClientTypeStruct, __VA_ARGS__)

const sDataField kSignFields[] = {
    SIGN_FIELD(DATAFIELD_TEXT, DATAFIELD_MEMBER, m_szIndication, nullptr, nullptr),
    SIGN_FIELD(DATAFIELD_TEXT, DATAFIELD_MEMBER, m_szName, nullptr, nullptr),
    {},
    SIGN_FIELD(DATAFIELD_TEXT, DATAFIELD_COLUMN, m_szIndication, "Признак уплаты платежей в бюджет",
               DataDirCodeCell),
    SIGN_FIELD(DATAFIELD_TEXT, DATAFIELD_COLUMN, m_szName, "Наименование", nullptr),
    {},
};
const sDataRecordDesc kSignDesc{
    sizeof(CBudgetPaymentSignStruct), {}, "CBudgetPaymentSignStruct", kSignFields};

const sDataField kTypeFields[] = {
    TYPE_FIELD(DATAFIELD_TEXT, DATAFIELD_MEMBER, m_szCodeLetter, nullptr, nullptr),
    TYPE_FIELD(DATAFIELD_LONG, DATAFIELD_MEMBER, m_lCodeNumeral, nullptr, nullptr),
    TYPE_FIELD(DATAFIELD_TEXT, DATAFIELD_MEMBER, m_szIsBudget, nullptr, nullptr),
    TYPE_FIELD(DATAFIELD_TEXT, DATAFIELD_MEMBER, m_szName, nullptr, nullptr),
    {},
    TYPE_FIELD(DATAFIELD_TEXT, DATAFIELD_COLUMN, m_szCodeLetter, "Код типа клиента казначейства (буквенный)",
               DataDirCodeCell),
    TYPE_FIELD(DATAFIELD_LONG, DATAFIELD_COLUMN, m_lCodeNumeral, "Код типа клиента казначейства (цифровой)",
               DataDirCodeCell),
    TYPE_FIELD(DATAFIELD_TEXT, DATAFIELD_COLUMN, m_szIsBudget, "Признак уплаты платежей в бюджет",
               DataDirCodeCell),
    TYPE_FIELD(DATAFIELD_TEXT, DATAFIELD_COLUMN, m_szName, "Наименование клиента казначейства", nullptr),
    {},
};
const sDataRecordDesc kTypeDesc{
    sizeof(CTreasuryClientTypeStruct), {}, "CTreasuryClientTypeStruct", kTypeFields};

// The prototype records: made at the first request, gone when the library unloads.
std::unique_ptr<CBudgetPaymentSignStruct> g_signProto;
std::unique_ptr<CTreasuryClientTypeStruct> g_typeProto;

// Edit and delete need a current record; every other command is allowed.
template <UINT Edit, UINT Delete> BOOL NeedsRecord(UINT command, CWnd* view) {
    if (DataDirHasCurrent(view)) return TRUE;
    return command != Edit && command != Delete;
}

// One procedure call on a connection of its own; a failure is shown through it.
template <class Params> long RunProc(const char* name, Params params) {
    MarvoSqlSwitch sql;
    if (!sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        ShowError(-1);
        return -1;
    }
    sql.SetProcCmd(name);
    params(sql);
    const long rc = sql.ExecProc();
    if (rc != 1) ShowError(sql, rc);
    sql.ShutConnection();
    return rc;
}

void SignParams(MarvoSql& sql, CBudgetPaymentSignStruct& r, bool keyOnly) {
    sql.SetParam("@Indication", r.m_szIndication);
    if (!keyOnly) sql.SetParam("@Name", r.m_szName);
}

void TypeParams(MarvoSql& sql, CTreasuryClientTypeStruct& r, bool keyOnly) {
    sql.SetParam("@CodeLetter", r.m_szCodeLetter);
    if (keyOnly) return;
    sql.SetParam("@CodeNumeral", &r.m_lCodeNumeral);
    sql.SetParam("@IsBudget", r.m_szIsBudget);
    sql.SetParam("@Name", r.m_szName);
}

bool AskDelete(CWnd* view) {
    return ::MessageBox(view->GetSafeHwnd(), "Вы действительно хотите удалить запись?", "Подтверждение",
                        MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// The trimmed text of a control.
CString Trimmed(CWnd* dlg, UINT id) {
    CString text;
    dlg->GetDlgItemText(id, text);
    return text.Trim();
}

// A refusal of the dialogs, with the focus on the field.
void Refuse(CDialog* dlg, UINT id, const char* text) {
    ::MessageBox(dlg->GetSafeHwnd(), text, "Сообщение", MB_OK | MB_ICONINFORMATION);
    if (CWnd* field = dlg->GetDlgItem(id)) field->SetFocus();
}

void LimitText(CDialog* dlg, UINT id, int limit) {
    if (auto* edit = static_cast<CEdit*>(dlg->GetDlgItem(id))) edit->LimitText(limit);
}

} // namespace

const sDataRecordDesc& CBudgetPaymentSignStruct::GetDescription() const {
    return kSignDesc;
}

const sDataRecordDesc& CTreasuryClientTypeStruct::GetDescription() const {
    return kTypeDesc;
}

CBaseChildFrame* OpenBudgetSignsWindow() {
    return OpenDataViewDir(VardimonInstance(), IDR_SIGNS_MENU, "Операции",
                           "Кодификатор признаков уплаты платежей в бюджет",
                           RUNTIME_CLASS(CBudgetPaymentSignView), IDR_SIGNS_ACCEL);
}

CBaseChildFrame* OpenTreasuryTypesWindow() {
    return OpenDataViewDir(VardimonInstance(), IDR_TYPES_MENU, "Операции",
                           "Справочник типов клиентов казначейства", RUNTIME_CLASS(CTreasuryClientTypeView),
                           IDR_TYPES_ACCEL);
}

// ---------------------------------------------------------------- the signs

IMPLEMENT_DYNCREATE(CBudgetPaymentSignView, CDataDirView)

BEGIN_MESSAGE_MAP(CBudgetPaymentSignView, CDataDirView)
ON_COMMAND(ID_SIGN_ADD, OnAdd)
ON_COMMAND(ID_SIGN_EDIT, OnEdit)
ON_COMMAND(ID_SIGN_DELETE, OnDelete)
END_MESSAGE_MAP()

void CBudgetPaymentSignView::OnInitialUpdate() {
    SetIdMenu(IDR_SIGNS_MENU);
    CDataDirView::OnInitialUpdate();
    SetUpAccess(VardimonInstance(), IDR_SIGNS_MENU, NeedsRecord<ID_SIGN_EDIT, ID_SIGN_DELETE>,
                {1152.1, 1152.2, 1152.3, -1, -1, 0});
    SetWidthColumn(1, 30);
    SetWidthColumn(2, 120);
    Reload();
}

CDataRecord* CBudgetPaymentSignView::NewRecord() {
    if (!g_signProto) g_signProto = std::make_unique<CBudgetPaymentSignStruct>();
    return g_signProto->Clone();
}

void CBudgetPaymentSignView::SetLoadProc(MarvoSql& sql) {
    sql.SetProcCmd("CodifierBudgetSelect");
}

void CBudgetPaymentSignView::OnAdd() {
    CModuleResourceManage resources(VardimonInstance());
    std::unique_ptr<CDataRecord> record(NewRecord());
    auto& sign = static_cast<CBudgetPaymentSignStruct&>(*record);
    CBudgetSignEditDlg dlg(false, sign, this);
    if (dlg.DoModal() != IDOK) return;
    if (RunProc("CodifierBudgetPaymentsIns ", [&](MarvoSql& sql) { SignParams(sql, sign, false); }) == 1)
        Reload();
}

void CBudgetPaymentSignView::OnEdit() {
    auto* row = static_cast<CBudgetPaymentSignStruct*>(GetCurrentRecord());
    if (!row) return;
    CModuleResourceManage resources(VardimonInstance());
    CBudgetPaymentSignStruct copy = *row;
    CBudgetSignEditDlg dlg(true, copy, this);
    if (dlg.DoModal() != IDOK) return;
    if (RunProc("CodifierBudgetPaymentsUpd ", [&](MarvoSql& sql) { SignParams(sql, copy, false); }) != 1)
        return;
    *row = copy;
    Redraw();
}

void CBudgetPaymentSignView::OnDelete() {
    auto* row = static_cast<CBudgetPaymentSignStruct*>(GetCurrentRecord());
    if (!row || !AskDelete(this)) return;
    CBudgetPaymentSignStruct key = *row;
    if (RunProc("CodifierBudgetPaymentsDel ", [&](MarvoSql& sql) { SignParams(sql, key, true); }) == 1)
        Reload();
}

// ---------------------------------------------------------------- the client types

IMPLEMENT_DYNCREATE(CTreasuryClientTypeView, CDataDirView)

BEGIN_MESSAGE_MAP(CTreasuryClientTypeView, CDataDirView)
ON_COMMAND(ID_TYPE_ADD, OnAdd)
ON_COMMAND(ID_TYPE_EDIT, OnEdit)
ON_COMMAND(ID_TYPE_DELETE, OnDelete)
END_MESSAGE_MAP()

void CTreasuryClientTypeView::OnInitialUpdate() {
    SetIdMenu(IDR_TYPES_MENU);
    CDataDirView::OnInitialUpdate();
    SetUpAccess(VardimonInstance(), IDR_TYPES_MENU, NeedsRecord<ID_TYPE_EDIT, ID_TYPE_DELETE>,
                {1153.1, 1153.2, 1153.3, -1, -1, 0});
    SetWidthColumn(1, 20);
    SetWidthColumn(2, 20);
    SetWidthColumn(3, 20);
    SetWidthColumn(4, 120);
    Reload();
}

CDataRecord* CTreasuryClientTypeView::NewRecord() {
    if (!g_typeProto) g_typeProto = std::make_unique<CTreasuryClientTypeStruct>();
    return g_typeProto->Clone();
}

void CTreasuryClientTypeView::SetLoadProc(MarvoSql& sql) {
    sql.SetProcCmd("TreasuryClientTypeSelect");
}

void CTreasuryClientTypeView::OnAdd() {
    CModuleResourceManage resources(VardimonInstance());
    std::unique_ptr<CDataRecord> record(NewRecord());
    auto& type = static_cast<CTreasuryClientTypeStruct&>(*record);
    CTreasuryTypeEditDlg dlg(false, type, this);
    if (dlg.DoModal() != IDOK) return;
    if (RunProc("TreasuryClientTypeIns ", [&](MarvoSql& sql) { TypeParams(sql, type, false); }) == 1)
        Reload();
}

void CTreasuryClientTypeView::OnEdit() {
    auto* row = static_cast<CTreasuryClientTypeStruct*>(GetCurrentRecord());
    if (!row) return;
    CModuleResourceManage resources(VardimonInstance());
    CTreasuryClientTypeStruct copy = *row;
    CTreasuryTypeEditDlg dlg(true, copy, this);
    if (dlg.DoModal() != IDOK) return;
    if (RunProc("TreasuryClientTypeUpd ", [&](MarvoSql& sql) { TypeParams(sql, copy, false); }) != 1) return;
    *row = copy;
    Redraw();
}

void CTreasuryClientTypeView::OnDelete() {
    auto* row = static_cast<CTreasuryClientTypeStruct*>(GetCurrentRecord());
    if (!row || !AskDelete(this)) return;
    CTreasuryClientTypeStruct key = *row;
    if (RunProc("TreasuryClientTypeDel ", [&](MarvoSql& sql) { TypeParams(sql, key, true); }) == 1) Reload();
}

// ---------------------------------------------------------------- the dialogs

CBudgetSignEditDlg::CBudgetSignEditDlg(bool edit, CBudgetPaymentSignStruct& record, CWnd* parent)
    : CDialog(IDD_SIGN_EDIT, parent), m_edit(edit), m_record(record) {}

BOOL CBudgetSignEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LimitText(this, IDC_SIGN, 3);
    LimitText(this, IDC_SIGN_NAME, 250);
    SetDlgItemText(IDC_SIGN, m_record.m_szIndication);
    SetDlgItemText(IDC_SIGN_NAME, m_record.m_szName);
    if (m_edit) GetDlgItem(IDC_SIGN)->EnableWindow(FALSE);
    return TRUE;
}

void CBudgetSignEditDlg::OnOK() {
    const CString sign = Trimmed(this, IDC_SIGN), name = Trimmed(this, IDC_SIGN_NAME);
    if (sign.IsEmpty()) return Refuse(this, IDC_SIGN, "Не заполнен признак уплаты платежей в бюджет");
    if (name.IsEmpty()) return Refuse(this, IDC_SIGN_NAME, "Не заполнено наименование");
    std::snprintf(m_record.m_szIndication, sizeof m_record.m_szIndication, "%s", sign.GetString());
    std::snprintf(m_record.m_szName, sizeof m_record.m_szName, "%s", name.GetString());
    CDialog::OnOK();
}

CTreasuryTypeEditDlg::CTreasuryTypeEditDlg(bool edit, CTreasuryClientTypeStruct& record, CWnd* parent)
    : CDialog(IDD_TYPE_EDIT, parent), m_edit(edit), m_record(record) {}

BOOL CTreasuryTypeEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_numeral.SubclassDlgItem(IDC_TYPE_NUMERAL, this);
    LimitText(this, IDC_TYPE_LETTER, 3);
    LimitText(this, IDC_TYPE_BUDGET, 3);
    LimitText(this, IDC_TYPE_NAME, 250);
    SetDlgItemText(IDC_TYPE_LETTER, m_record.m_szCodeLetter);
    m_numeral.SetValue(m_record.m_lCodeNumeral);
    SetDlgItemText(IDC_TYPE_BUDGET, m_record.m_szIsBudget);
    SetDlgItemText(IDC_TYPE_NAME, m_record.m_szName);
    if (m_edit) GetDlgItem(IDC_TYPE_LETTER)->EnableWindow(FALSE);
    return TRUE;
}

void CTreasuryTypeEditDlg::OnOK() {
    const CString letter = Trimmed(this, IDC_TYPE_LETTER), sign = Trimmed(this, IDC_TYPE_BUDGET),
                  name = Trimmed(this, IDC_TYPE_NAME);
    const LONG numeral = m_numeral.GetValue();
    if (letter.IsEmpty())
        return Refuse(this, IDC_TYPE_LETTER, "Не заполнен код типа клиента казначейства (буквенный)");
    if (numeral == 0)
        return Refuse(this, IDC_TYPE_NUMERAL, "Не заполнен код типа клиента казначейства (цифровой)");
    if (sign.IsEmpty()) return Refuse(this, IDC_TYPE_BUDGET, "Не заполнен признак уплаты платежей в бюджет");
    if (name.IsEmpty()) return Refuse(this, IDC_TYPE_NAME, "Не заполнено наименование клиента казначейства");
    std::snprintf(m_record.m_szCodeLetter, sizeof m_record.m_szCodeLetter, "%s", letter.GetString());
    m_record.m_lCodeNumeral = numeral;
    std::snprintf(m_record.m_szIsBudget, sizeof m_record.m_szIsBudget, "%s", sign.GetString());
    std::snprintf(m_record.m_szName, sizeof m_record.m_szName, "%s", name.GetString());
    CDialog::OnOK();
}
