/*
 * Shows and edits two directories, the signs of budget payments and the treasury client types,
 * through one templated grid view. What differs between them sits in constant tables: a field
 * table describes the record, and an sKind table gives the view its menu, access codes, column
 * widths, procedure names and the function that sets the parameters. A dialog checks the input and
 * writes it into a record apart from the grid's own row, RunProc stores that record, and the grid
 * changes only when the procedure returned 1. The dialogs themselves never touch the database.
 */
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

// Both macros fix the record type and pass the rest through, so a field row names only its type,
// role, member, title and cell function.
#define SIGN_FIELD(...) DATAVIEW_FIELD(CBudgetPaymentSignStruct, __VA_ARGS__)
#define TYPE_FIELD(...) DATAVIEW_FIELD(CTreasuryClientTypeStruct, __VA_ARGS__)

// The table has two runs, the members and then the grid columns, each closed by an empty entry. A
// new field goes before the closing entry of its run, and a new column also needs a width in
// kSigns.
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

// The same two runs as in kSignFields. The numeral is the one DATAFIELD_LONG field; the entry's
// type has to agree with the member's type in the record.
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

// Edit and delete need a current record; every other command is allowed.
template <UINT Edit, UINT Delete> BOOL NeedsRecord(UINT command, CWnd* view) {
    // The ids are template arguments, so each directory gets a function of the same signature to
    // put in its table. Without a current row ID_SIGN_ADD is still allowed, while ID_SIGN_EDIT and
    // ID_SIGN_DELETE are refused.
    if (DataDirHasCurrent(view)) return TRUE;
    return command != Edit && command != Delete;
}

// One procedure call on a connection of its own; a failure is shown through it.
template <class Params> long RunProc(const char* name, Params params) {
    // Returns 1 for success, -1 when no connection could be made, and otherwise the code of the
    // procedure. The user has already seen the error by then, so the callers only compare the
    // result with 1.
    MarvoSqlSwitch sql;
    if (!sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
        ShowError(-1);
        return -1;
    }
    sql.SetProcCmd(name);
    // The callback sets the parameters between naming the procedure and running it, which lets one
    // function serve insert, update and delete.
    params(sql);
    const long rc = sql.ExecProc();
    // Comes before ShutConnection because the message is built from this connection.
    if (rc != 1) ShowError(sql, rc);
    sql.ShutConnection();
    return rc;
}

// The indication is the key. A delete passes keyOnly as true and sends nothing else; insert and
// update send the name too.
void SignParams(MarvoSql& sql, CBudgetPaymentSignStruct& r, bool keyOnly) {
    sql.SetParam("@Indication", r.m_szIndication);
    if (!keyOnly) sql.SetParam("@Name", r.m_szName);
}

void TypeParams(MarvoSql& sql, CTreasuryClientTypeStruct& r, bool keyOnly) {
    sql.SetParam("@CodeLetter", r.m_szCodeLetter);
    // The letter code alone identifies a client type, so a delete stops here with one parameter,
    // while insert and update go on to send four.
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
    // A field holding only blanks becomes empty, so the dialogs treat it as not filled in.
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
    // The view is handed over as a runtime class and created from it, which is why each view needs
    // its IMPLEMENT_DYNCREATE.
    return OpenDataViewDir(VardimonInstance(), IDR_SIGNS_MENU, "Операции",
                           "Кодификатор признаков уплаты платежей в бюджет",
                           RUNTIME_CLASS(CBudgetPaymentSignView), IDR_SIGNS_ACCEL);
}

CBaseChildFrame* OpenTreasuryTypesWindow() {
    return OpenDataViewDir(VardimonInstance(), IDR_TYPES_MENU, "Операции",
                           "Справочник типов клиентов казначейства", RUNTIME_CLASS(CTreasuryClientTypeView),
                           IDR_TYPES_ACCEL);
}

// ---------------------------------------------------------------- the directories

template <class Record, class Dialog> void CCodesDirView<Record, Dialog>::OnInitialUpdate() {
    // The menu id is set before the base class does its initial update.
    SetIdMenu(m_kind.menu);
    CDataDirView::OnInitialUpdate();
    SetUpAccess(VardimonInstance(), m_kind.menu, m_kind.filter,
                {m_kind.codes[0], m_kind.codes[1], m_kind.codes[2], -1, -1, 0});
    // Column 0 is not a data column, so width c goes to column c + 1: for the client types 20, 20,
    // 20 and 120 go to columns 1 to 4.
    for (std::size_t c = 0; c < m_kind.widths.size(); ++c)
        SetWidthColumn(static_cast<ROWCOL>(c + 1), m_kind.widths[c]);
    // The first load comes last, when the access and the widths are in place.
    Reload();
}

// The prototype record: made at the first request, gone when the library unloads.
template <class Record, class Dialog> CDataRecord* CCodesDirView<Record, Dialog>::NewRecord() {
    static std::unique_ptr<Record> proto;
    if (!proto) proto = std::make_unique<Record>();
    // Each call gives a new record that the caller owns, as OnAdd does with its unique_ptr. The
    // prototype itself is never handed out, so it stays blank.
    return proto->Clone();
}

template <class Record, class Dialog> void CCodesDirView<Record, Dialog>::SetLoadProc(MarvoSql& sql) {
    sql.SetProcCmd(m_kind.select);
}

template <class Record, class Dialog> void CCodesDirView<Record, Dialog>::OnAdd() {
    CModuleResourceManage resources(VardimonInstance());
    std::unique_ptr<CDataRecord> record(NewRecord());
    // The cast holds because NewRecord clones a Record of this same view.
    auto& added = static_cast<Record&>(*record);
    Dialog dlg(false, added, this);
    if (dlg.DoModal() != IDOK) return;
    // A new row is not put into the grid by hand: the whole list is read again. If the insert
    // fails, the entered record is dropped and the list stays as it was.
    if (RunProc(m_kind.insert, [&](MarvoSql& sql) { m_kind.params(sql, added, false); }) == 1) Reload();
}

template <class Record, class Dialog> void CCodesDirView<Record, Dialog>::OnEdit() {
    auto* row = static_cast<Record*>(GetCurrentRecord());
    if (!row) return;
    CModuleResourceManage resources(VardimonInstance());
    // The dialog works on a copy, so a cancel or a failed update leaves the grid's row untouched.
    Record copy = *row;
    Dialog dlg(true, copy, this);
    if (dlg.DoModal() != IDOK) return;
    if (RunProc(m_kind.update, [&](MarvoSql& sql) { m_kind.params(sql, copy, false); }) != 1) return;
    *row = copy;
    // A redraw is enough, without reading the list again: the row was overwritten in place, and
    // its key cannot have changed because the dialog disables that field.
    Redraw();
}

template <class Record, class Dialog> void CCodesDirView<Record, Dialog>::OnDelete() {
    auto* row = static_cast<Record*>(GetCurrentRecord());
    // Without a current record the question is not even asked.
    if (!row || !AskDelete(this)) return;
    Record key = *row;
    // The final true asks for the key parameter alone.
    if (RunProc(m_kind.remove, [&](MarvoSql& sql) { m_kind.params(sql, key, true); }) == 1) Reload();
}

// ---------------------------------------------------------------- the signs

namespace {
// The handlers of CCodesDirView read this table as m_kind. The ids given to NeedsRecord are those
// that the message map below routes to OnEdit and OnDelete, so they have to change together. The
// widths follow the column rows of kSignFields: 30 for the sign, 120 for the name.
const CBudgetPaymentSignView::sKind kSigns{"CBudgetPaymentSignView",
                                           1152,
                                           {1152.1, 1152.2, 1152.3},
                                           IDR_SIGNS_MENU,
                                           NeedsRecord<ID_SIGN_EDIT, ID_SIGN_DELETE>,
                                           {30, 120},
                                           "CodifierBudgetSelect",
                                           "CodifierBudgetPaymentsIns ",
                                           "CodifierBudgetPaymentsUpd ",
                                           "CodifierBudgetPaymentsDel ",
                                           SignParams};
} // namespace

// The runtime class and the message map both name CDataDirView as the base and pass over the
// template between them. The template has no map of its own in the chain, so each view must list
// the three commands itself.
IMPLEMENT_DYNCREATE(CBudgetPaymentSignView, CDataDirView)

BEGIN_MESSAGE_MAP(CBudgetPaymentSignView, CDataDirView)
ON_COMMAND(ID_SIGN_ADD, OnAdd)
ON_COMMAND(ID_SIGN_EDIT, OnEdit)
ON_COMMAND(ID_SIGN_DELETE, OnDelete)
END_MESSAGE_MAP()

CBudgetPaymentSignView::CBudgetPaymentSignView() : CCodesDirView(kSigns) {}

// ---------------------------------------------------------------- the client types

namespace {
// Has the same layout as kSigns, with four widths for the four column rows of kTypeFields.
const CTreasuryClientTypeView::sKind kTypes{"CTreasuryClientTypeView",
                                            1153,
                                            {1153.1, 1153.2, 1153.3},
                                            IDR_TYPES_MENU,
                                            NeedsRecord<ID_TYPE_EDIT, ID_TYPE_DELETE>,
                                            {20, 20, 20, 120},
                                            "TreasuryClientTypeSelect",
                                            "TreasuryClientTypeIns ",
                                            "TreasuryClientTypeUpd ",
                                            "TreasuryClientTypeDel ",
                                            TypeParams};
} // namespace

// Passes over the template in the same way as the view of the signs.
IMPLEMENT_DYNCREATE(CTreasuryClientTypeView, CDataDirView)

BEGIN_MESSAGE_MAP(CTreasuryClientTypeView, CDataDirView)
ON_COMMAND(ID_TYPE_ADD, OnAdd)
ON_COMMAND(ID_TYPE_EDIT, OnEdit)
ON_COMMAND(ID_TYPE_DELETE, OnDelete)
END_MESSAGE_MAP()

CTreasuryClientTypeView::CTreasuryClientTypeView() : CCodesDirView(kTypes) {}

// ---------------------------------------------------------------- the dialogs

CBudgetSignEditDlg::CBudgetSignEditDlg(bool edit, CBudgetPaymentSignStruct& record, CWnd* parent)
    : CDialog(IDD_SIGN_EDIT, parent), m_edit(edit), m_record(record) {}

BOOL CBudgetSignEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    LimitText(this, IDC_SIGN, 3);
    LimitText(this, IDC_SIGN_NAME, 250);
    SetDlgItemText(IDC_SIGN, m_record.m_szIndication);
    SetDlgItemText(IDC_SIGN_NAME, m_record.m_szName);
    // The sign is the key the update is sent with. If it could be edited, the procedure would be
    // called for another key than that of the chosen row.
    if (m_edit) GetDlgItem(IDC_SIGN)->EnableWindow(FALSE);
    return TRUE;
}

void CBudgetSignEditDlg::OnOK() {
    const CString sign = Trimmed(this, IDC_SIGN), name = Trimmed(this, IDC_SIGN_NAME);
    // Refuse returns nothing, so it can stand in the return statement. Leaving before
    // CDialog::OnOK keeps the dialog open for a correction.
    if (sign.IsEmpty()) return Refuse(this, IDC_SIGN, "Не заполнен признак уплаты платежей в бюджет");
    if (name.IsEmpty()) return Refuse(this, IDC_SIGN_NAME, "Не заполнено наименование");
    // The record is written only after every check has passed, so a refused entry leaves it
    // unchanged. snprintf cuts the text to the member's size and always ends it with a zero.
    std::snprintf(m_record.m_szIndication, sizeof m_record.m_szIndication, "%s", sign.GetString());
    std::snprintf(m_record.m_szName, sizeof m_record.m_szName, "%s", name.GetString());
    CDialog::OnOK();
}

CTreasuryTypeEditDlg::CTreasuryTypeEditDlg(bool edit, CTreasuryClientTypeStruct& record, CWnd* parent)
    : CDialog(IDD_TYPE_EDIT, parent), m_edit(edit), m_record(record) {}

BOOL CTreasuryTypeEditDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The control has to be attached before SetValue below, since m_numeral has no window until
    // then.
    m_numeral.SubclassDlgItem(IDC_TYPE_NUMERAL, this);
    LimitText(this, IDC_TYPE_LETTER, 3);
    LimitText(this, IDC_TYPE_BUDGET, 3);
    LimitText(this, IDC_TYPE_NAME, 250);
    SetDlgItemText(IDC_TYPE_LETTER, m_record.m_szCodeLetter);
    m_numeral.SetValue(m_record.m_lCodeNumeral);
    SetDlgItemText(IDC_TYPE_BUDGET, m_record.m_szIsBudget);
    SetDlgItemText(IDC_TYPE_NAME, m_record.m_szName);
    // The letter code is the key here, so it is fixed once the record exists.
    if (m_edit) GetDlgItem(IDC_TYPE_LETTER)->EnableWindow(FALSE);
    return TRUE;
}

void CTreasuryTypeEditDlg::OnOK() {
    const CString letter = Trimmed(this, IDC_TYPE_LETTER), sign = Trimmed(this, IDC_TYPE_BUDGET),
                  name = Trimmed(this, IDC_TYPE_NAME);
    const LONG numeral = m_numeral.GetValue();
    if (letter.IsEmpty())
        return Refuse(this, IDC_TYPE_LETTER, "Не заполнен код типа клиента казначейства (буквенный)");
    // Zero counts as not filled in, so a client type with the numeral 0 cannot be entered.
    if (numeral == 0)
        return Refuse(this, IDC_TYPE_NUMERAL, "Не заполнен код типа клиента казначейства (цифровой)");
    if (sign.IsEmpty()) return Refuse(this, IDC_TYPE_BUDGET, "Не заполнен признак уплаты платежей в бюджет");
    if (name.IsEmpty()) return Refuse(this, IDC_TYPE_NAME, "Не заполнено наименование клиента казначейства");
    // As with the signs, nothing reaches the record until all four fields have passed.
    std::snprintf(m_record.m_szCodeLetter, sizeof m_record.m_szCodeLetter, "%s", letter.GetString());
    m_record.m_lCodeNumeral = numeral;
    std::snprintf(m_record.m_szIsBudget, sizeof m_record.m_szIsBudget, "%s", sign.GetString());
    std::snprintf(m_record.m_szName, sizeof m_record.m_szName, "%s", name.GetString());
    CDialog::OnOK();
}
