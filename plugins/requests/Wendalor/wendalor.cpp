// The module: its resources, the export the host opens, the document and the grid.
#include "wendalor.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "filterrows.h"
#include "platform/marvosql/marvosql.h"
#include "platform/win/resources/resources.h"
#include "wendalorres.h"

namespace {

using orn::res::DialogItem;

// Refresh hands this number to the loader, and the message map leads it to OnLoaded with the
// result code in wParam.
constexpr UINT WM_ACCOUNTS_LOADED = WM_USER + 313;
constexpr DWORD kDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The id of -1 marks a control that no code addresses.
DialogItem Label(const char* text, short x, short y, short cx) {
    return {static_cast<UINT>(-1), "Static", text, 0, x, y, cx, 10};
}
// ES_AUTOHSCROLL lets the user type text longer than the box is wide.
DialogItem Edit(UINT id, short x, short y, short cx) {
    return {id, "Edit", "", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, x, y, cx, 12};
}

// Built once by the lambda when the module is loaded. The address of this table is also what
// WendalorInstance looks the module up by, so it must stay one object and not be copied.
const orn::res::Table g_resources = [] {
    orn::res::Table t;
    orn::res::DialogTemplate edit{
        IDD_ACCOUNT_EDIT, "Добавление", kDialogStyle, "MS Sans Serif", 8, 0, 0, 330, 130};
    edit.items = {
        Label("Код банка", 5, 7, 100),
        Edit(1000, 110, 5, 80),
        Label("Счет", 5, 24, 100),
        Edit(1001, 110, 22, 150),
        Label("Валюта", 5, 41, 100),
        {1002, "ComboBox", "", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 110, 39, 150, 100},
        Label("УНП", 5, 58, 100),
        Edit(1003, 110, 56, 60),
        Label("Наименование бюджета", 5, 75, 100),
        Edit(1004, 110, 73, 215),
        Label("Наименование бенефициара", 5, 92, 100),
        Edit(1005, 110, 90, 215),
        {IDOK, "Button", "OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 200, 110, 60, 14},
        {IDCANCEL, "Button", "Отмена", WS_TABSTOP | BS_PUSHBUTTON, 265, 110, 60, 14},
    };
    t.dialogs.push_back(edit);
    // The same numbers may occur here and in the account dialog, since each dialog looks up only
    // its own controls: 1005 is the path here and the beneficiary's name there.
    orn::res::DialogTemplate import{IDD_ACCOUNT_IMPORT,
                                    "Импорт справочника счетов по учету средств местных бюджетов",
                                    kDialogStyle,
                                    "MS Sans Serif",
                                    8,
                                    0,
                                    0,
                                    330,
                                    140};
    import.items = {
        Label("Путь к файлу, содержащему справочник:", 5, 5, 200),
        Edit(IDC_IMPORT_PATH, 5, 17, 255),
        {IDC_IMPORT_BROWSE, "Button", "Обзор", WS_TABSTOP | BS_PUSHBUTTON, 265, 16, 60, 14},
        {static_cast<UINT>(-1), "Button", "Состояние", BS_GROUPBOX, 5, 35, 320, 80},
        {IDC_IMPORT_READ, "Static", "Записей прочитано из файла: (0)", 0, 10, 47, 150, 10},
        {IDC_IMPORT_READ_BAR, "msctls_progress32", "", 0, 165, 47, 155, 10},
        {IDC_IMPORT_STORED, "Static", "Записей сохранено в справочник: (0)", 0, 10, 62, 150, 10},
        {IDC_IMPORT_STORE_BAR, "msctls_progress32", "", 0, 165, 62, 155, 10},
        {IDC_IMPORT_STATE, "Static", "", 0, 10, 77, 310, 30},
        {IDOK, "Button", "Импортировать", WS_TABSTOP | BS_DEFPUSHBUTTON, 200, 120, 60, 14},
        {IDCANCEL, "Button", "Закрыть", WS_TABSTOP | BS_PUSHBUTTON, 265, 120, 60, 14},
    };
    t.dialogs.push_back(import);
    orn::res::MenuTemplate menu;
    menu.id = IDR_WENDALOR_MENU;
    // The popup has id 0 because it sends no command itself. The key names after the tab are only
    // text; the accelerators below make the keys work, so a key must be changed in both places.
    menu.items = {{0,
                   "Справочник счетов по учету средств местных бюджетов",
                   MF_POPUP,
                   {{ID_ACCOUNT_ADD, "Добавить\tInsert", MF_STRING, {}},
                    {ID_ACCOUNT_EDIT, "Редактировать\tEnter", MF_STRING, {}},
                    {ID_ACCOUNT_DELETE, "Удалить\tDelete", MF_STRING, {}},
                    {ID_ACCOUNT_IMPORT, "Импорт", MF_STRING, {}}}}};
    t.menus.push_back(menu);
    // The keys send the same command ids as the menu entries, so one handler in the view's message
    // map serves both.
    t.accelerators.push_back({IDR_WENDALOR_ACCEL,
                              {{FVIRTKEY, VK_INSERT, static_cast<WORD>(ID_ACCOUNT_ADD)},
                               {FVIRTKEY, VK_RETURN, static_cast<WORD>(ID_ACCOUNT_EDIT)},
                               {FVIRTKEY, VK_DELETE, static_cast<WORD>(ID_ACCOUNT_DELETE)}}});
    return t;
}();

// Must stay below g_resources: objects of one source file are constructed in the order of their
// definitions, and this one takes the finished table.
const orn::res::Registrar g_registrar(g_resources);

// Without global data the answer is false, and accounts are treated as plain text.
bool IbanMode() {
    GlobalData* g = GetGlobalData();
    return g && g->IbanMode == 1;
}

// The loader's reading function, started by Refresh. It works on a connection of its own and not
// on MainConnection, which OnDelete uses. A failed connection gives -1; otherwise the result is
// the procedure's return value, where 1 means success. Rows fetched before a failure stay in rows.
long ReadAccounts(std::vector<sLocalBudgetAccount>& rows, CBaseChildFrame* frame) {
    MarvoSql sql;
    if (!sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) return -1;
    long id = 0;
    sql.SetProcCmd("Wendalor_Sel");
    sql.SetParam("p_ID", &id);
    sLocalBudgetAccount r;
    if (sql.Send())
        while (sql.Exec()) {
            // Results that are not rows are passed over; the columns are bound anew for each row
            // result.
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            // The binding goes by position, so the order of these calls must match the columns
            // that Wendalor_Sel returns: ID, code, account, currency, UNP and the two names.
            sql.Bind(&r.ID), sql.Bind(r.Code, sizeof r.Code), sql.Bind(r.Account, sizeof r.Account);
            sql.Bind(&r.Currency), sql.Bind(r.UNP, sizeof r.UNP), sql.Bind(r.NameBud, sizeof r.NameBud);
            sql.Bind(r.NameBenef, sizeof r.NameBenef);
            while (sql.Fetch()) {
                // Each fetch overwrites the same r, so the row is copied into the list before the
                // next one.
                rows.push_back(r);
                DirStatusFound(frame, rows.size());
            }
        }
    // Read while the connection is still open.
    const long rc = sql.GetReturnValue();
    sql.ShutConnection();
    return rc;
}

// Compares by one grid column, numbered as in GetTitle and GetString. A column outside 1 to 6
// makes the accounts equal, so it leaves their order to the other sort columns.
int CompareAccounts(const sLocalBudgetAccount& a, const sLocalBudgetAccount& b, int column) {
    switch (column) {
    case 1:
        return CompareBytes(a.Code, b.Code);
    case 2:
        return IbanMode() ? IBAN(a.Account).CompareAlpha(IBAN(b.Account))
                          : CompareBytes(a.Account, b.Account);
    case 3:
        // Compared and not subtracted, since a difference of two LONG values could overflow.
        return a.Currency < b.Currency ? -1 : a.Currency > b.Currency ? 1 : 0;
    case 4:
        return CompareBytes(a.UNP, b.UNP);
    case 5:
        return CompareBytes(a.NameBud, b.NameBud);
    case 6:
        return CompareBytes(a.NameBenef, b.NameBenef);
    }
    return 0;
}

} // namespace

HINSTANCE WendalorInstance() {
    return orn::res::ModuleOfTable(&g_resources);
}

// The frame carries the directory's menu, so that the import, which has no
// key, is reached from it.
CBaseChildFrame* OpenWendalorWindow() {
    return OpenDirFrame(
        WendalorInstance(), IDR_WENDALOR_MENU, "", "Справочник счетов по учету средств местных бюджетов",
        [](CBaseChildFrame* frame) -> CDocument* { return new CWendalorDoc(frame); },
        RUNTIME_CLASS(CWendalorView), IDR_WENDALOR_ACCEL);
}

// Exported under its plain C name, so that the host can find it by that name. A standard exception
// is turned into a null result here and does not pass into the caller.
extern "C" __attribute__((visibility("default"))) void* Wendalor() {
    try {
        return OpenWendalorWindow();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// ---------------------------------------------------------------- the document

IMPLEMENT_DYNCREATE(CWendalorDoc, CDocument)

BOOL CWendalorDoc::CanCloseFrame(CFrameWnd* frame) {
    // The loader is a member of this document and reports to the view's window, so both have to
    // stay until a running load has ended.
    if (!DirCloseAllowed(m_loader.IsLoading(), "Нельзя закрыть окно пока выполняется запрос к базе данных!"))
        return FALSE;
    return CDocument::CanCloseFrame(frame);
}

// m_shown holds pointers into m_all, so it has to be rebuilt whenever m_all is replaced: the old
// pointers lead to records that are gone.
void CWendalorDoc::Refilter() {
    FilterRows(m_all, m_shown, [](const sLocalBudgetAccount&) { return true; });
}

// Only the pointers are reordered; m_all stays in the order in which the database returned it.
void CWendalorDoc::SortShown(const std::vector<int>& columns) {
    SortByKeys(m_shown, columns, [](const sLocalBudgetAccount* a, const sLocalBudgetAccount* b, int column) {
        return CompareAccounts(*a, *b, column);
    });
}

// ---------------------------------------------------------------- the grid

IMPLEMENT_DYNCREATE(CWendalorView, CBaseGridView)

BEGIN_MESSAGE_MAP(CWendalorView, CBaseGridView)
ON_COMMAND(ID_ACCOUNT_ADD, OnAdd)
ON_COMMAND(ID_ACCOUNT_EDIT, OnEdit)
ON_COMMAND(ID_ACCOUNT_DELETE, OnDelete)
ON_COMMAND(ID_ACCOUNT_IMPORT, OnImport)
ON_MESSAGE(WM_ACCOUNTS_LOADED, OnLoaded)
END_MESSAGE_MAP()

CWendalorView::CWendalorView()
    : CDirGridView("CWendalorView", "Справочник счетов по учету средств местных бюджетов", 6) {}

void CWendalorView::OnInitialUpdate() {
    m_nColCount = 6;
    SetIdMenu(IDR_WENDALOR_MENU);
    CBaseGridView::OnInitialUpdate();
    SetWidthColumn(0, 5);
    SetWidthColumn(1, 15);
    // An IBAN is longer than an account number of the old kind, so its column is wider.
    SetWidthColumn(2, IbanMode() ? 26 : 15);
    SetWidthColumn(3, 15);
    SetWidthColumn(4, 15);
    SetWidthColumn(5, 30);
    SetWidthColumn(6, 30);
    // The first load; the grid has no accounts before OnLoaded has taken them.
    Refresh();
}

// Starts a load and returns without waiting for it. The current cell is remembered here and set
// again in OnLoaded, which also ends the wait begun here.
void CWendalorView::Refresh() {
    CWendalorDoc* doc = Doc();
    BeginWait1();
    // Row 0 is the title row, so a kept row of 0 says that there is no cell to go back to.
    if (!GetCurrentCell(m_keptRow, m_keptCol)) m_keptRow = m_keptCol = 0;
    if (!doc->m_loader.Start(GetSafeHwnd(), WM_ACCOUNTS_LOADED, doc->m_frame, {"Ждите...", "Ждите..."},
                             ReadAccounts))
        EndWait1();
}

LRESULT CWendalorView::OnLoaded(WPARAM rc, LPARAM) {
    CWendalorDoc* doc = Doc();
    doc->m_all = doc->m_loader.Take();
    // An error is shown, but the rows that were read are still taken into the grid.
    if (static_cast<long>(rc) != 1) ShowError(static_cast<long>(rc));
    doc->Refilter();
    if (doc->m_frame) doc->m_frame->SetStatusText("Готово!");
    const ROWCOL count = GetRowCount();
    // The directory may have become shorter: with row 10 kept and 8 rows left, the cursor goes to
    // row 8. With no rows left it ends at 0 and no cell is set.
    while (m_keptRow > count)
        --m_keptRow;
    EndWait1();
    if (m_keptRow > 0) SetCurrentCell(m_keptRow, m_keptCol ? m_keptCol : 1);
    Redraw();
    return 0;
}

// The base class fills the buffer first, and only the titles of columns 1 to 6 replace its text.
// The empty first entry makes the index equal the column number.
char* CWendalorView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    const char* titles[] = {
        "", "Код банка", "Счет", "Валюта", "УНП", "Наименование бюджета", "Наименование бенефициара"};
    if (row == 0 && col >= 1 && col <= 6) std::strcpy(buffer, titles[col]);
    return buffer;
}

// Gives the text of one cell from the shown list. A row that stands for no record, and a column
// outside 1 to 6, give an empty string. The limit of 1024 counts on a caller's buffer of at least
// that size; the longest field here has 250 characters.
char* CWendalorView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const int at = RowIndex(row);
    if (at < 0) return buffer;
    const sLocalBudgetAccount& r = *Doc()->m_shown[at];
    switch (col) {
    case 1:
        std::snprintf(buffer, 1024, "%s", r.Code);
        break;
    case 2:
        std::snprintf(buffer, 1024, "%s", r.Account);
        break;
    case 3:
        std::snprintf(buffer, 1024, "%d", static_cast<int>(r.Currency));
        break;
    case 4:
        std::snprintf(buffer, 1024, "%s", r.UNP);
        break;
    case 5:
        std::snprintf(buffer, 1024, "%s", r.NameBud);
        break;
    case 6:
        std::snprintf(buffer, 1024, "%s", r.NameBenef);
        break;
    }
    return buffer;
}

// The pointer leads into the document's records and holds only until the next load replaces them.
// It is null when the cursor is on no record.
const sLocalBudgetAccount* CWendalorView::CurrentRecord() {
    const int at = CurrentRow();
    return at < 0 ? nullptr : Doc()->m_shown[at];
}

void CWendalorView::OnAdd() {
    if (Doc()->m_loader.IsLoading()) return;
    // The dialog template lies in this module's table, so the module's resources are made current
    // before the dialog is built and for as long as it runs.
    CModuleResourceManage resources(WendalorInstance());
    CWendalorEditDlg dlg(sLocalBudgetAccount(), this);
    if (dlg.DoModal() == IDOK) Refresh();
}

void CWendalorView::OnEdit() {
    const sLocalBudgetAccount* current = CurrentRecord();
    // While a load runs the records are about to be replaced, so no command is started on one of
    // them.
    if (!current || Doc()->m_loader.IsLoading()) return;
    CModuleResourceManage resources(WendalorInstance());
    CWendalorEditDlg dlg(*current, this);
    if (dlg.DoModal() == IDOK) Refresh();
}

void CWendalorView::OnDelete() {
    const sLocalBudgetAccount* current = CurrentRecord();
    if (!current || Doc()->m_loader.IsLoading()) return;
    if (::MessageBox(GetSafeHwnd(), "Вы уверены, что хотите удалить запись?", "Внимание",
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    long id = current->ID;
    MainConnection->SetProcCmd("Wendalor_Del");
    MainConnection->SetParam("@Id", &id);
    const long rc = MainConnection->ExecProc();
    if (rc != 1) ShowError(rc);
    // Loaded again after a failure too, so that the grid shows what the database holds and not
    // what was expected.
    Refresh();
    Redraw();
}

void CWendalorView::OnImport() {
    if (Doc()->m_loader.IsLoading()) return;
    CModuleResourceManage resources(WendalorInstance());
    CWendalorImportDlg dlg(this);
    dlg.DoModal();
    // Done whatever the dialog returns: a user may import and then leave with the close button,
    // which is IDCANCEL.
    Refresh();
}
