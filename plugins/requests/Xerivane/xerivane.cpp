// The treasury clients UNP directory: its module, resources and export, the
// record, the view and the dialog of one entry.
#include "xerivane.h"

#include <cstddef>
#include <cstdio>
#include <exception>
#include <memory>

#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/grid/style.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/resources/resources.h"

// The description names the members' places in the record.
#pragma GCC diagnostic ignored "-Winvalid-offsetof"

namespace {

using orn::res::DialogItem;

// Shows a directory of accounts as a grid and lets the user add, edit and delete its entries
// through stored procedures. The exported function opens the window, and the view loads the
// records and draws them by the field table. Adding and editing pass a record to the dialog, which
// stores it on the server and only then hands the result back for the view to put in its lists.
// Deleting goes from the view straight to the server, one record at a time. Throughout, a
// procedure's return value of 1 means success.
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The text starts 2 units below the given y, so it lines up with the text inside a bordered field
// placed at the same y.
DialogItem Label(const char* text, short y) {
    return {static_cast<UINT>(-1), "Static", text, 0, 5, static_cast<short>(y + 2), 130, 10};
}
// Fields start at x 140, just past the labels, which run from 5 to 135.
DialogItem Field(UINT id, const char* kind, short y, short cx, DWORD style = 0) {
    return {id,  kind, "", static_cast<DWORD>(WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | style),
            140, y,    cx, 12};
}

const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate edit{IDD_XERIVANE_EDIT, "", kDialogStyle, "MS Sans Serif", 8, 0, 0, 340, 130};
    // The order of the items is also the tab order, which NextDlgCtrl follows when Enter moves on
    // from a field.
    edit.items = {
        Label("Код банка", 5),
        Field(IDC_XER_CODE, "Edit", 5, 60),
        Label("Счет", 22),
        Field(IDC_XER_ACCOUNT, "Edit", 22, 120),
        Label("Валюта", 39),
        {IDC_XER_CURRENCY, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 140, 39, 120, 100},
        Label("УНП", 56),
        Field(IDC_XER_UNP, "Edit", 56, 60),
        Label("Наименование клиента казначейства", 73),
        Field(IDC_XER_NAME, "Edit", 73, 190),
        Label("Наименование бенефициара", 90),
        Field(IDC_XER_BENEF, "Edit", 90, 190),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 205, 110, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 270, 110, 60, 14},
    };
    t.dialogs.push_back(edit);
    orn::res::MenuTemplate menu;
    menu.id = IDR_XERIVANE_MENU;
    menu.items = {{0,
                   "Справочник УНП таможенных органов",
                   MF_POPUP,
                   {{ID_XERIVANE_ADD, "Добавить\tIns", MF_STRING, {}},
                    {ID_XERIVANE_EDIT, "Редактировать\tEnter", MF_STRING, {}},
                    {ID_XERIVANE_DELETE, "Удалить\tDel", MF_STRING, {}}}}};
    t.menus.push_back(menu);
    // The keys send the same command IDs as the menu items, so both ways end in the same handlers
    // of the view.
    t.accelerators.push_back({IDR_XERIVANE_ACCEL,
                              {{FVIRTKEY, VK_INSERT, static_cast<WORD>(ID_XERIVANE_ADD)},
                               {FVIRTKEY, VK_RETURN, static_cast<WORD>(ID_XERIVANE_EDIT)},
                               {FVIRTKEY, VK_DELETE, static_cast<WORD>(ID_XERIVANE_DELETE)}}});
    return t;
}();

// Stands after g_resources because objects in one source file are initialised in order of
// definition, and the registrar needs the finished table.
const orn::res::Registrar g_registrar(g_resources);

// The currency's letters, shown and kept in the record.
CGXStyle& CurrencyCell(CGXStyle& style, CDataRecord& record, char* text) {
    auto& r = static_cast<CXerivaneStruct&>(record);
    CCurrencyDictionary::GetISO(r.m_lCurrCode, r.m_szISO, sizeof r.m_szISO);
    std::snprintf(text, 1024, "%s", r.m_szISO);
    return DataDirCodeCell(style, record, text);
}

#define XER_FIELD(...) DATAVIEW_FIELD(CXerivaneStruct, __VA_ARGS__)

// Two lists in one array, each closed by an empty entry: first the record's members, then the
// grid's columns. m_szISO appears only among the columns because it is worked out from
// m_lCurrCode. A new column also needs a width in OnInitialUpdate, where the count is 6.
const sDataField kFields[] = {
    XER_FIELD(DATAFIELD_LONG, DATAFIELD_MEMBER, m_lId, nullptr, nullptr),
    XER_FIELD(DATAFIELD_TEXT, DATAFIELD_MEMBER, m_szCode, nullptr, nullptr),
    XER_FIELD(DATAFIELD_TEXT, DATAFIELD_MEMBER, m_szAcc, nullptr, nullptr),
    XER_FIELD(DATAFIELD_LONG, DATAFIELD_MEMBER, m_lCurrCode, nullptr, nullptr),
    XER_FIELD(DATAFIELD_TEXT, DATAFIELD_MEMBER, m_szUNP, nullptr, nullptr),
    XER_FIELD(DATAFIELD_TEXT, DATAFIELD_MEMBER, m_szName, nullptr, nullptr),
    XER_FIELD(DATAFIELD_TEXT, DATAFIELD_MEMBER, m_szNameBenef, nullptr, nullptr),
    {},
    XER_FIELD(DATAFIELD_TEXT, DATAFIELD_COLUMN, m_szCode, "Код банка", nullptr),
    XER_FIELD(DATAFIELD_TEXT, DATAFIELD_COLUMN, m_szAcc, "Счет", nullptr),
    XER_FIELD(DATAFIELD_TEXT, DATAFIELD_COLUMN, m_szISO, "Валюта", CurrencyCell),
    XER_FIELD(DATAFIELD_TEXT, DATAFIELD_COLUMN, m_szUNP, "УНП", nullptr),
    XER_FIELD(DATAFIELD_TEXT, DATAFIELD_COLUMN, m_szName, "Наименование клиента казначейства", nullptr),
    XER_FIELD(DATAFIELD_TEXT, DATAFIELD_COLUMN, m_szNameBenef, "Наименование бенефициара", nullptr),
    {},
};
const sDataRecordDesc kDesc{sizeof(CXerivaneStruct), {}, "CXerivaneStruct", kFields};

std::unique_ptr<CXerivaneStruct> g_proto;

// Without a view nothing runs; add always; the rest on a current record.
BOOL XerivaneFilter(UINT command, CWnd* view) {
    if (!view) return FALSE;
    if (command == ID_XERIVANE_ADD) return TRUE;
    return DataDirHasCurrent(view);
}

// The focus moves after the box is closed, so the user lands in the field to correct. It returns
// void, which lets OnOK warn and leave in one statement.
void Warn(CDialog* dlg, UINT id, const char* text, const char* caption) {
    ::MessageBox(dlg->GetSafeHwnd(), text, caption, MB_OK | MB_ICONINFORMATION);
    if (CWnd* field = dlg->GetDlgItem(id)) field->SetFocus();
}

} // namespace

HINSTANCE XerivaneInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}

const sDataRecordDesc& CXerivaneStruct::GetDescription() const {
    return kDesc;
}

CString DeleteQuestion(int count) {
    const int last = count % 10;
    const char* ending = last == 1 ? "ь" : last >= 2 && last <= 4 ? "и" : "ей";
    CString text;
    text.Format("Вы уверены, что хотите удалить %d запис%s?", count, ending);
    return text;
}

CBaseChildFrame* OpenXerivaneWindow() {
    return OpenDataViewDir(XerivaneInstance(), IDR_XERIVANE_MENU, "Справочник УНП клиентов казначейства",
                           "Справочник УНП клиентов казначейства", RUNTIME_CLASS(CXerivaneView),
                           IDR_XERIVANE_ACCEL);
}

// Callers reach this by its plain C name, so a standard exception is turned into a null result
// here and does not cross that boundary.
extern "C" __attribute__((visibility("default"))) void* Xerivane() {
    try {
        return OpenXerivaneWindow();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// ---------------------------------------------------------------- the view

IMPLEMENT_DYNCREATE(CXerivaneView, CDataDirView)

BEGIN_MESSAGE_MAP(CXerivaneView, CDataDirView)
ON_COMMAND(ID_XERIVANE_ADD, OnAdd)
ON_COMMAND(ID_XERIVANE_EDIT, OnEdit)
ON_COMMAND(ID_XERIVANE_DELETE, OnDelete)
END_MESSAGE_MAP()

void CXerivaneView::OnInitialUpdate() {
    SetIdMenu(IDR_XERIVANE_MENU);
    SetUpAccess(XerivaneInstance(), IDR_XERIVANE_MENU, XerivaneFilter, {1366.01, 1366.02, 1366.03, 0});
    CDataDirView::OnInitialUpdate();
    const GlobalData* global = GetGlobalData();
    // The account column is 26 wide when IbanMode is 1 and 13 otherwise, also when there is no
    // global data. Grid columns count from 1 and the array from 0, hence c - 1.
    const int widths[] = {6, global && global->IbanMode == 1 ? 26 : 13, 6, 10, 30, 30};
    for (ROWCOL c = 1; c <= 6; ++c)
        SetWidthColumn(c, widths[c - 1]);
    Reload();
}

// The prototype is built on the first call and kept; each new record is a clone of it.
CDataRecord* CXerivaneView::NewRecord() {
    if (!g_proto) g_proto = std::make_unique<CXerivaneStruct>();
    return g_proto->Clone();
}

void CXerivaneView::SetLoadProc(MarvoSql& sql) {
    // Static, so the address given to SetParam stays valid after this method has returned.
    static long all = 0; // the procedure's @Id 0: every entry
    sql.SetProcCmd("XerivaneSelect");
    sql.SetParam("@Id", &all);
}

// The dialog fills the local record, including the ID from the server, so the clone put in the
// list can be edited or deleted at once. Cancel leaves the lists untouched.
void CXerivaneView::OnAdd() {
    CModuleResourceManage resources(XerivaneInstance());
    CXerivaneStruct record;
    CXerivaneEditDlg dlg(record, this);
    if (dlg.DoModal() != IDOK) return;
    GetRecords().Add(record.Clone());
    Refilter();
    GoToLastRow();
}

void CXerivaneView::OnEdit() {
    auto* row = static_cast<CXerivaneStruct*>(GetCurrentRecord());
    if (!row) return;
    CModuleResourceManage resources(XerivaneInstance());
    // The dialog works on a copy, and the row in the list changes only after the dialog has ended
    // with OK, that is, after the server accepted the change.
    CXerivaneStruct copy = *row;
    CXerivaneEditDlg dlg(copy, this);
    if (dlg.DoModal() != IDOK) return;
    *row = copy;
    Refilter();
}

void CXerivaneView::OnDelete() {
    const std::vector<CDataRecord*> records = GetSelectedRecords();
    if (records.empty()) return;
    {
        CWaitCursor wait;
        if (::MessageBox(GetSafeHwnd(), DeleteQuestion(static_cast<int>(records.size())), "Внимание",
                         MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // Each record is a separate call, so a failure at the third of five leaves the first two
    // deleted. The loop then stops and Reload brings the list back in line with the server.
    for (CDataRecord* record : records) {
        long id = static_cast<CXerivaneStruct*>(record)->m_lId;
        MainConnection->SetProcCmd("XerivaneDel");
        MainConnection->SetParam("@Id", &id);
        const long rc = MainConnection->ExecProc();
        if (rc != 1) {
            ShowError(rc);
            // What was deleted before it is gone; the rest shows again.
            Reload();
            return;
        }
        // The record leaves the shown list before the full list deletes it, so the shown list does
        // not keep a pointer to a deleted record.
        GetShownRecords().Remove(record);
        GetRecords().Delete(record);
    }
    Refilter();
}

// ---------------------------------------------------------------- the dialog of one entry

CXerivaneEditDlg::CXerivaneEditDlg(CXerivaneStruct& record, CWnd* parent)
    : CDialog(IDD_XERIVANE_EDIT, parent), m_record(record) {}

BOOL CXerivaneEditDlg::OnInitDialog() {
    // These members are set before CDialog::OnInitDialog, since that call runs DoDataExchange and
    // shows them in the controls. Set later, they would leave the account and currency blank.
    m_account = Account(m_record.m_szAcc);
    m_currency = m_record.m_lCurrCode;
    m_unpEdit.SubclassDlgItem(IDC_XER_UNP, this);
    CDialog::OnInitDialog();
    SetWindowText(m_record.m_lId ? "Редактирование" : "Добавление");
    // The limits fit the record's buffers with their closing zero: 30 characters in 31 bytes, 249
    // in 251.
    static_cast<CEdit*>(GetDlgItem(IDC_XER_CODE))->LimitText(30);
    static_cast<CEdit*>(GetDlgItem(IDC_XER_NAME))->LimitText(249);
    static_cast<CEdit*>(GetDlgItem(IDC_XER_BENEF))->LimitText(249);
    SetDlgItemText(IDC_XER_CODE, m_record.m_szCode);
    SetDlgItemText(IDC_XER_UNP, m_record.m_szUNP);
    SetDlgItemText(IDC_XER_NAME, m_record.m_szName);
    SetDlgItemText(IDC_XER_BENEF, m_record.m_szNameBenef);
    // A stored entry has a nonzero ID; only its two names can then be changed.
    if (m_record.m_lId)
        for (UINT id : {IDC_XER_CODE, IDC_XER_ACCOUNT, IDC_XER_CURRENCY, IDC_XER_UNP})
            GetDlgItem(id)->EnableWindow(FALSE);
    return TRUE;
}

void CXerivaneEditDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_XER_ACCOUNT, m_accountEdit);
    DDX_Control(dx, IDC_XER_CURRENCY, m_currencyCombo);
    DDX_Account(dx, IDC_XER_ACCOUNT, m_account);
    DDX_CurrCode(dx, IDC_XER_CURRENCY, m_currency);
}

void CXerivaneEditDlg::OnOK() {
    // Enter stores only from the OK button; elsewhere it moves on.
    CWnd* ok = GetDlgItem(IDOK);
    // Enter in an edit field arrives here as IDOK too. With the focus in the code field, for
    // example, it only moves on to the account.
    if (!ok || CWnd::GetFocus() != ok) {
        NextDlgCtrl();
        return;
    }
    if (!UpdateData(TRUE)) return;
    CString code, unp, name, benef;
    GetDlgItemText(IDC_XER_CODE, code);
    GetDlgItemText(IDC_XER_UNP, unp);
    GetDlgItemText(IDC_XER_NAME, name);
    GetDlgItemText(IDC_XER_BENEF, benef);
    // Trailing blanks go before the length test, so nine characters and a space pass. Exactly nine
    // also fill m_szUNP, which has 10 bytes with the closing zero.
    unp.TrimRight();
    if (code.IsEmpty()) return Warn(this, IDC_XER_CODE, "Введите Код банка", "Внимание");
    if (m_account == 0L) return Warn(this, IDC_XER_ACCOUNT, "Введите счет", "Внимание");
    if (m_currency <= 0) return Warn(this, IDC_XER_CURRENCY, "Выберите валюту", "Внимание");
    if (unp.GetLength() != 9) return Warn(this, IDC_XER_UNP, "Введите УНП", "Предупреждение");
    if (name.IsEmpty()) return Warn(this, IDC_XER_NAME, "Введите наименование!", "Внимание");
    if (benef.IsEmpty()) return Warn(this, IDC_XER_BENEF, "Введите наименование бенефициара!", "Внимание");

    // Changes are gathered in a copy, so a refused store leaves the caller's record as it was and
    // the dialog open for another try.
    CXerivaneStruct work = m_record;
    work.m_lCurrCode = static_cast<LONG>(m_currency);
    m_account.ToStr(work.m_szAcc, 1);
    std::snprintf(work.m_szCode, sizeof work.m_szCode, "%.30s", code.GetString());
    std::snprintf(work.m_szName, sizeof work.m_szName, "%s", name.GetString());
    std::snprintf(work.m_szNameBenef, sizeof work.m_szNameBenef, "%s", benef.GetString());
    std::snprintf(work.m_szUNP, sizeof work.m_szUNP, "%s", unp.GetString());

    MarvoSql* sql = MainConnection;
    // Stays -1 without a connection, so that case ends in ShowError like a failed procedure.
    long rc = -1;
    if (sql) {
        long id = work.m_lId, currency = work.m_lCurrCode;
        sql->SetProcCmd(work.m_lId ? "XerivaneUpd" : "XerivaneInsert");
        // For a new entry the ID is a return parameter that the server fills; for a stored one it
        // is the key that goes in.
        sql->SetParam("@Id", &id, work.m_lId ? CS_INPUTVALUE : CS_RETURN);
        sql->SetParam("@Code", work.m_szCode);
        sql->SetParam("@Account", work.m_szAcc);
        sql->SetParam("@Currency", &currency);
        sql->SetParam("@UNP", work.m_szUNP);
        sql->SetParam("@Name", work.m_szName);
        sql->SetParam("@NameBenef", work.m_szNameBenef);
        if (sql->Send())
            while (sql->Exec()) {
                // Only the result set with output parameters matters here. Fetch writes into the
                // bound id, which is why the inner loop has no body.
                if (sql->ResType != CS_PARAM_RESULT) continue;
                sql->Flush();
                sql->Bind(&id);
                while (sql->Fetch()) {
                }
            }
        rc = sql->GetReturnValue();
        // The new ID is taken over only on success; after a failed insert the entry still counts
        // as new.
        if (rc == 1) work.m_lId = static_cast<LONG>(id);
    }
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    // The caller's record is updated before the dialog closes, so it is complete when DoModal
    // returns IDOK.
    m_record = work;
    CDialog::OnOK();
}
