/*
 * Shows two grid windows, the client's accounts and the old-to-new account correspondence. In
 * each, the document holds the rows and a loader; the view starts the loader with a read function
 * and gets a message when it is done, then takes the rows and redraws. While a load runs the grid
 * reports no rows and the window refuses to close. Changes to accounts go through CAccPropDlg and
 * the storage and end in a fresh load, so the grid shows what the database holds. The accounts
 * window also opens journals from a library and keeps track of them until they close.
 */
#include "accwindow.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "accpropdlg.h"
#include "core/ostrevan/currencydict.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basegridwnd.h"
#include "resources.h"

namespace irvantle {

namespace {

// The loaders send these to the views when a read has ended; each must match its ON_MESSAGE entry
// below.
constexpr UINT WM_ACCS_LOADED = WM_USER + 421;
constexpr UINT WM_IBANS_LOADED = WM_USER + 422;

// Compares instead of subtracting, since a - b can overflow a long.
int CompareLong(long a, long b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// Orders by the stored text, then by currency, so one number held in two currencies gives
// neighbouring rows in a fixed order.
int CompareAccounts(const sAccRecord& a, const sAccRecord& b) {
    if (int rc = CompareBytes(a.StoredText(), b.StoredText())) return rc;
    return CompareLong(a.currency, b.currency);
}

// What one load is to read. StartLoad allocates it and ReadAccounts deletes it, as the loader
// carries it only as a void pointer.
struct AccountsRead {
    long officer, clientCode, isOpen;
    CBaseChildFrame* frame;
};

// The loader's read function for accounts. Its result travels to OnLoaded as the message's WPARAM,
// where anything but 1 is shown as an error.
long ReadAccounts(std::vector<sAccRecord>& rows, void* context) {
    auto* what = static_cast<AccountsRead*>(context);
    CAccStorage storage;
    storage.SetConnection(what->frame, nullptr);
    // The ISO texts are filled in right after the list, because the currency column and sort key 3
    // both use currencyISO.
    long rc = storage.List(rows, CAccStorage::Filter(what->officer, what->clientCode, what->isOpen));
    for (sAccRecord& r : rows)
        CCurrencyDictionary::GetISO(r.currency, r.currencyISO, sizeof r.currencyISO);
    delete what;
    return rc;
}

// The loader's read function for the correspondence list. It opens and shuts a connection of its
// own and returns -1 if that fails. The context is the frame, which it does not own and which may
// be null.
long ReadIbans(std::vector<sAccIBAN>& rows, void* context) {
    auto* frame = static_cast<CBaseChildFrame*>(context);
    MarvoSql sql;
    if (!sql.CreateConnect()) return -1;
    sql.SetProcCmd("OrnAccIBANSelect");
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sAccIBAN r;
            sql.Flush();
            // The order of the bindings is the order of the procedure's columns; the two must
            // change together.
            sql.Bind(r.newAccount, 50), sql.Bind(&r.number1), sql.Bind(&r.id), sql.Bind(&r.number2);
            sql.Bind(&r.oldBalance), sql.Bind(&r.oldClient), sql.Bind(&r.oldKey), sql.Bind(&r.currency);
            sql.Bind(&r.isBYB);
            while (sql.Fetch()) {
                // Each Fetch overwrites the same bound record, so a copy is stored before the next
                // one.
                rows.push_back(r);
                if (frame) {
                    char text[64];
                    std::snprintf(text, sizeof text, "Найдено %d счетов...", static_cast<int>(rows.size()));
                    frame->SetStatusText(text);
                }
            }
        }
    long rc = sql.GetReturnValue();
    sql.ShutConnection();
    return rc;
}

// Builds frame, document and view for either window. Returns null when the frame cannot be
// created, after deleting the document.
template <class Doc>
CBaseChildFrame* OpenFrame(UINT menu, const char* title, Doc* (*make)(CBaseChildFrame*), CRuntimeClass* view,
                           bool accelerators) {
    CModuleResourceManage resources(Instance());
    auto* frame = new CBaseChildFrame(1, menu, title, Instance(), 0, nullptr);
    CDocument* doc = make(frame);
    CCreateContext context;
    context.m_pNewViewClass = view;
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                       nullptr, &context)) {
        delete doc;
        return nullptr;
    }
    frame->InitialUpdateFrame(doc, TRUE);
    if (accelerators) frame->LoadAccelTable(MAKEINTRESOURCE(IDR_ACCS_ACCEL));
    return frame;
}

// The text of a grid's column col (from 1) among a row's texts, in their order,
// written into the grid's buffer; nothing for a column past the last.
char* PutColumn(char* buffer, ROWCOL col, std::initializer_list<CString> texts) {
    // Columns count from 1, so column 3 takes the text at offset 2. For any other column the
    // buffer stays untouched, which is why the callers empty it first. The buffer must hold 1024
    // bytes.
    if (col >= 1 && col <= texts.size())
        std::snprintf(buffer, 1024, "%s", (texts.begin() + (col - 1))->GetString());
    return buffer;
}

CString Whole(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

} // namespace

void SortAccounts(std::vector<sAccRecord>& rows, const std::vector<int>& keys) {
    // Without keys the default order applies: rouble accounts (isBYB 1) first, then the rest, each
    // group by account and currency.
    if (keys.empty()) {
        std::sort(rows.begin(), rows.end(), [](const sAccRecord& a, const sAccRecord& b) {
            if (a.isBYB != b.isBYB) return a.isBYB > b.isBYB;
            return CompareAccounts(a, b) < 0;
        });
        return;
    }
    // The keys are the grid's column numbers. Those without a case, 7 to 9, compare as equal and
    // so add nothing to the order.
    SortByKeys(rows, keys, [](const sAccRecord& a, const sAccRecord& b, int key) {
        switch (key) {
        case 1:
            return CompareAccounts(a, b);
        case 2:
            return CompareLong(a.isBYB, b.isBYB);
        case 3:
            return CompareBytes(a.currencyISO, b.currencyISO);
        case 4:
            return CompareLong(a.officer, b.officer);
        case 5:
            return CompareBytes(a.description, b.description);
        case 6:
            return CompareBytes(a.typeAcc, b.typeAcc);
        default:
            return 0;
        }
    });
}

// Joins the parts to four, eight and then the key's own digits: 3012, 1234 and 5 give
// "3012000012345". The zero padding keeps text order equal to number order. A row with no old
// account gives an empty text.
CString sAccIBAN::OldAccount() const {
    if (oldBalance == 0 && oldClient == 0 && oldKey <= 0) return CString();
    CString t;
    t.Format("%04ld%08ld%ld", oldBalance, oldClient, oldKey);
    return t;
}

// The keys are column numbers here too; column 1 has no case and compares as equal.
void SortIbans(std::vector<sAccIBAN>& rows, const std::vector<int>& keys) {
    SortByKeys(rows, keys, [](const sAccIBAN& a, const sAccIBAN& b, int key) {
        switch (key) {
        case 2:
            return CompareBytes(a.OldAccount(), b.OldAccount());
        case 3:
            return CompareBytes(a.newAccount, b.newAccount);
        case 4:
            return CompareLong(a.isBYB, b.isBYB);
        case 5:
            return CompareLong(a.currency, b.currency);
        default:
            return 0;
        }
    });
}

CBaseChildFrame* OpenAccountsWindow(CWnd* owner, long clientCode, long listMode) {
    // OpenFrame takes a plain function pointer, and a lambda with captures does not convert to
    // one, so the arguments travel through statics. They are used while OpenFrame builds the
    // document, which keeps its own copies, so the next window does not disturb an earlier one.
    static CWnd* s_owner;
    static long s_client, s_mode;
    // Any mode other than 1 becomes 2, the closed accounts.
    s_owner = owner, s_client = clientCode, s_mode = listMode == 1 ? 1 : 2;
    return OpenFrame<CAccDocument>(
        IDR_ACCS_MENU, s_mode == 1 ? "Счета" : "Закрытые счета",
        [](CBaseChildFrame* f) { return new CAccDocument(f, s_owner, s_client, s_mode); },
        RUNTIME_CLASS(CAccView), true);
}

CBaseChildFrame* OpenIbanWindow() {
    return OpenFrame<CAccIBANDoc>(
        0, "Счета соответствия IBAN", [](CBaseChildFrame* f) { return new CAccIBANDoc(f); },
        RUNTIME_CLASS(CAccIBANView), false);
}

// ---------------------------------------------------------------- accounts

IMPLEMENT_DYNCREATE(CAccDocument, CDocument)

CAccDocument::CAccDocument(CBaseChildFrame* frame, CWnd* owner, long clientCode, long listMode)
    : m_frame(frame), m_owner(owner), m_clientCode(clientCode), m_listMode(listMode) {
    // This connection serves the property dialog, the account lookup and the storage for as long
    // as the document lives.
    m_sql = new MarvoSql;
    m_sql->CreateConnect();
    m_storage.SetConnection(frame, m_sql);
}

CAccDocument::~CAccDocument() {
    // Journals run code from this library, so it may be released only after they are gone;
    // CanCloseFrame refuses to close while one remains.
    if (m_journal) FreeLibrary(m_journal);
    if (m_sql) {
        m_sql->ShutConnection();
        delete m_sql;
    }
}

// Asks the journals to close first, then refuses if a load is running or a journal has stayed
// open.
BOOL CAccDocument::CanCloseFrame(CFrameWnd* frame) {
    for (CWnd*& child : m_children) {
        // SendMessage returns only after the journal has handled the close. Meanwhile
        // OnChildClosed may have set this same entry to null, so child is tested again afterwards.
        if (child && child->GetSafeHwnd()) child->SendMessage(WM_CLOSE);
        // A journal that went without telling is gone all the same.
        if (child && !::IsWindow(child->GetSafeHwnd())) child = nullptr;
    }
    // The read function uses the frame and its end is announced to the view's window, so both must
    // exist until then.
    if (m_loader.Loading()) {
        ::MessageBox(nullptr, "Нельзя закрыть окно, пока выполняется запрос к базе данных!", "Предупреждение",
                     MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    for (CWnd* child : m_children)
        if (child) return FALSE;
    return CDocument::CanCloseFrame(frame);
}

IMPLEMENT_DYNCREATE(CAccView, CBaseGridView)

BEGIN_MESSAGE_MAP(CAccView, CBaseGridView)
ON_COMMAND(ID_ACC_ADD, OnAdd)
ON_COMMAND(ID_ACC_PROPERTIES, OnProperties)
ON_MESSAGE(WM_ACCS_LOADED, OnLoaded)
ON_MESSAGE(ChildClosedMsg, OnChildClosed)
ON_COMMAND_RANGE(9000, 9999, OnJournal)
ON_WM_DESTROY()
END_MESSAGE_MAP()

void CAccView::OnInitialUpdate() {
    m_nColCount = 9;
    SetIdMenu(IDR_ACCS_MENU);
    {
        CWaitCursor wait;
        // Only query types tied to an account kind are kept. The position in m_types is what the
        // menu commands carry, so the list must not be reordered later.
        std::vector<sQueryType> all;
        LoadQueryTypesList(all, MainConnection);
        for (const sQueryType& t : all)
            if (t.AccountKind > 0) m_types.push_back(t);
    }
    // Loaded once for the document. If the library or its function is not found, m_runByAccount
    // stays null and the window works without the journal menu.
    if (!Doc()->m_journal) {
        Doc()->m_journal = LoadLibrary("Raventhal.dll");
        if (Doc()->m_journal)
            Doc()->m_runByAccount =
                reinterpret_cast<void*>(GetProcAddress(Doc()->m_journal, "RunQueryByAccount"));
    }
    CBaseGridView::OnInitialUpdate();
    // One width for each of the nine columns; m_nColCount, the titles and the texts in GetString
    // must keep the same count and order.
    const int widths[] = {30, 15, 8, 4, 30, 30, 10, 10, 30};
    for (ROWCOL c = 1; c <= 9; ++c)
        SetWidthColumn(c, widths[c - 1]);
    StartLoad();
}

// BeginWait1 is matched by EndWait1 in OnLoaded, or here when the load does not start.
void CAccView::StartLoad() {
    CAccDocument* doc = Doc();
    BeginWait1();
    const GlobalData* g = GetGlobalData();
    // In report mode the officer is -1 instead of the current one; list mode 1 asks for open
    // accounts, mode 2 for closed ones.
    auto* what = new AccountsRead{g->ModeReport ? -1L : static_cast<long>(g->CurrOfficer), doc->m_clientCode,
                                  doc->m_listMode == 1 ? 1L : 0L, doc->m_frame};
    if (!doc->m_loader.Start(GetSafeHwnd(), WM_ACCS_LOADED, ReadAccounts, what)) {
        // ReadAccounts frees the request only if it runs, so a failed start has to free it here.
        delete what;
        EndWait1();
        return;
    }
    if (doc->m_frame) {
        doc->m_frame->m_bBusy = 1;
        doc->m_frame->SetStatusText("Ждите...");
    }
}

void CAccView::Refresh() {
    StartLoad();
}

// Takes over the loaded rows and ends the wait begun in StartLoad. An error is reported, yet the
// rows that did arrive are still shown.
LRESULT CAccView::OnLoaded(WPARAM rc, LPARAM) {
    CAccDocument* doc = Doc();
    doc->m_records = doc->m_loader.Take();
    if (static_cast<long>(rc) != 1) ShowError(static_cast<long>(rc));
    // The flag asks for the default order and is then cleared, so a later reload applies the saved
    // sort keys, or leaves the rows as they came if there are none.
    if (doc->m_sortOnLoad)
        SortAccounts(doc->m_records, {});
    else if (!doc->m_sort.Saved().empty())
        SortAccounts(doc->m_records, doc->m_sort.Saved());
    doc->m_sortOnLoad = false;
    EndWait1();
    // The accounts and the titles whole, within the window.
    quintarel::FitColumnsToWindow(*this, 0, 200);
    if (doc->m_frame) {
        doc->m_frame->m_bBusy = 0;
        doc->m_frame->SetStatusText("Готово!");
    }
    Redraw();
    return 0;
}

char* CAccView::GetTitleWnd(char* buffer) {
    CString title;
    if (Doc() && Doc()->m_frame) Doc()->m_frame->GetWindowText(title);
    std::snprintf(buffer, 1024, "%s", title.GetString());
    return buffer;
}

ROWCOL CAccView::GetRowCount() {
    // No rows are reported during a load, so the grid does not ask for records about to be
    // replaced.
    return static_cast<ROWCOL>(Doc() && !Doc()->m_loader.Loading() ? Doc()->m_records.size() : 0);
}

// Turns the grid's current row, counted from 1 below the header, into an index: row 1 gives 0.
// Gives -1 when there is no current cell, on the header and past the last record.
int CAccView::CurrentRow() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < 1 || row > Doc()->m_records.size()) return -1;
    return static_cast<int>(row - 1);
}

char* CAccView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    static const char* const kTitles[] = {"Счет",      "Признак",  "Валюта",
                                          "Исп.",      "Описание", "Тип счета",
                                          "Счет в ЦО", "Код ЦБУ",  "Местонахождение ЦБУ"};
    if (row == 0 && col >= 1 && col <= 9) std::strcpy(buffer, kTitles[col - 1]);
    return buffer;
}

char* CAccView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    CAccDocument* doc = Doc();
    if (row < 1 || doc->m_loader.Loading() || row > doc->m_records.size()) return buffer;
    const sAccRecord& r = doc->m_records[row - 1];
    if (COLORREF colour = 0; CurrencyRowColour(r.isBYB, colour)) style.SetTextColor(colour);
    const bool centred = col <= 3 || col == 7 || col == 8;
    style.SetHorizontalAlignment(col == 4 ? DT_RIGHT : centred ? DT_CENTER : DT_LEFT);
    // For a central office account column 7 is highlighted and the two columns of the branch code
    // and name are greyed, as the dialog leaves those empty for such an account.
    if (r.isCO && col == 7) style.SetInterior(RGB(236, 157, 165));
    if (r.isCO && (col == 8 || col == 9)) style.SetInterior(RGB(192, 192, 192));
    return PutColumn(buffer, col,
                     {r.PrintText(), r.isBYB == 1 ? "Рубли" : "Валюта", r.currencyISO, Whole(r.officer),
                      r.description, r.typeAcc, r.isCO ? "Да" : "", r.codeCBU, r.nameCBU});
}

BOOL CAccView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CAccDocument* doc = Doc();
    // The sort reorders the document's rows in place, so an index from CurrentRow taken before it
    // no longer names the same account.
    ClickSorts(doc->m_sort, row, col, doc->m_loader.Loading(), [&](const std::vector<int>& keys) {
        CWaitCursor wait;
        SortAccounts(doc->m_records, keys);
        Redraw();
    });
    return CBaseGridView::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CAccView::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CBaseGridView::OnLButtonDblClkRowCol(row, col, flags, point);
    // OnProperties works on the current cell, not on the row passed here; a double click on the
    // header opens nothing.
    if (row >= 1) OnProperties();
    return TRUE;
}

void CAccView::OnAdd() {
    CAccDocument* doc = Doc();
    // The document's connection is the loader's while it reads.
    if (doc->m_loader.Loading()) return;
    CModuleResourceManage resources(Instance());
    sAccRecord r;
    CAccPropDlg dlg(this, &r, doc->m_sql, doc->m_clientCode);
    if (dlg.DoModal() != IDOK) return;
    // The lookup fills the record it is given with the stored account, so it gets a copy and r
    // keeps what the user entered.
    sAccRecord found = r;
    // Outside IBAN mode the currency field carries the kind into the lookup instead of a currency
    // code: 1 for roubles, 0 for the rest.
    if (GetGlobalData()->IbanMode != 1) found.currency = r.isBYB;
    long rc = 1;
    const int exists = FindAccountByIBAN(found, doc->m_sql);
    CString text;
    if (exists == 1 && found.isOpen) {
        text.Format(LoadModuleString(IDS_ACC_OPEN_EXISTS), r.PrintText().GetString());
        MessageBox(text, "Сообщение", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (exists == 1) {
        text.Format(LoadModuleString(IDS_ACC_CLOSED_EXISTS), r.PrintText().GetString());
        // r has isOpen 1 from the add form, so the update opens the closed account again. If the
        // user says no, rc stays 1 and no error is shown.
        if (MessageBox(text, "Вопрос", MB_YESNO | MB_ICONQUESTION) == IDYES) rc = doc->m_storage.Update(r);
    } else {
        rc = doc->m_storage.Insert(r);
    }
    if (rc != 1) ShowError(rc);
    Refresh();
}

void CAccView::OnProperties() {
    CAccDocument* doc = Doc();
    const int at = CurrentRow();
    if (at < 0 || doc->m_loader.Loading()) return;
    CModuleResourceManage resources(Instance());
    // Copied by value: the dialog changes only copy, and the stored state is compared with it
    // afterwards.
    const sAccRecord stored = doc->m_records[at];
    sAccRecord copy = stored;
    CAccPropDlg dlg(this, &copy, doc->m_sql, 0);
    if (dlg.DoModal() != IDOK) return;
    long rc = 1;
    // Only a change from open to closed goes through Close, after a question. Stored 1 and edited
    // 0 closes; 1 to 1, 0 to 1 and 0 to 0 are plain updates.
    if (copy.isOpen || !stored.isOpen) {
        rc = doc->m_storage.Update(copy);
    } else {
        CString text;
        text.Format("Вы действительно хотите удалить (закрыть) счет %s ?", stored.PrintText().GetString());
        if (MessageBox(text, "Подтвердите", MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
        rc = doc->m_storage.Close(copy);
    }
    if (rc != 1) ShowError(rc);
    Refresh();
}

// Builds the context menu afresh for each click, as the queries offered depend on the current
// account's kind.
BOOL CAccView::OnRButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CModuleResourceManage resources(Instance());
    HMENU menu = ::LoadMenu(Instance(), MAKEINTRESOURCE(IDR_ACCS_MENU));
    if (!menu) return TRUE;
    HMENU popup = ::GetSubMenu(menu, 0);
    const int at = CurrentRow();
    if (popup && at >= 0) {
        HMENU queries = ::CreatePopupMenu();
        const sAccRecord& r = Doc()->m_records[at];
        // The commands are 9000 plus the index in m_types, and the limit of 1000 keeps them inside
        // the 9000 to 9999 range of the message map. Kind 1 types go with rouble accounts, kind 2
        // with the others.
        if (Doc()->m_runByAccount)
            for (size_t i = 0; i < m_types.size() && i < 1000; ++i)
                if (m_types[i].AccountKind == (r.isBYB ? 1 : 2))
                    ::AppendMenu(queries, MF_STRING, 9000 + i, m_types[i].Name);
        ::ModifyMenu(popup, ID_ACC_QUERIES, MF_BYCOMMAND | MF_POPUP, reinterpret_cast<UINT_PTR>(queries),
                     "Запросы...");
    }
    ::EnableMenuItem(popup, ID_ACC_PROPERTIES, MF_BYCOMMAND | (at >= 0 ? MF_ENABLED : MF_GRAYED));
    CPoint screen = point;
    ClientToScreen(&screen);
    if (popup) ::TrackPopupMenu(popup, TPM_RIGHTBUTTON, screen.x, screen.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    return TRUE;
}

// Reverses the numbering of the context menu: command 9004 opens the type at index 4.
void CAccView::OnJournal(UINT id) {
    OpenJournal(id - 9000);
}

void CAccView::OpenJournal(UINT index) {
    CAccDocument* doc = Doc();
    CWaitCursor wait;
    const int at = CurrentRow();
    // The command range is wider than the list of types, so the index is checked along with the
    // current row and the library function.
    if (at < 0 || index >= m_types.size() || !doc->m_runByAccount) return;
    // A copy, so the read-only mode set below does not stay in m_types.
    sQueryType type = m_types[index];
    // The journal of a closed account is for reading only.
    if (doc->m_listMode == 2) std::snprintf(type.Mode, sizeof type.Mode, "ReadOnly");
    using RunByAccount = CFrameWnd* (*)(sQueryType, CWnd*, Account, BOOL, BOOL, BOOL, BOOL);
    // GetProcAddress carries no type information: the signature declared here must match the
    // library's function exactly, including the arguments passed by value.
    auto run = reinterpret_cast<RunByAccount>(doc->m_runByAccount);
    // The two middle flags tell the account kind: TRUE, FALSE for kind 1 and FALSE, TRUE for kind
    // 2. A journal that opened is remembered so that CanCloseFrame can close it.
    if (CFrameWnd* journal = run(type, this, doc->m_records[at].account, TRUE, type.AccountKind == 1,
                                 type.AccountKind == 2, FALSE))
        doc->m_children.push_back(journal);
}

LRESULT CAccView::OnChildClosed(WPARAM frame, LPARAM) {
    // The message carries a window handle, so entries are matched by handle. The entry is set to
    // null, not erased, because the message can arrive while CanCloseFrame is looping over this
    // same vector.
    for (CWnd*& child : Doc()->m_children)
        if (child && child->GetSafeHwnd() == reinterpret_cast<HWND>(frame)) child = nullptr;
    return 0;
}

// Tells the owner window, by the frame's handle, that this window is going, while the frame
// pointer and handle can still be read.
void CAccView::OnDestroy() {
    CAccDocument* doc = Doc();
    if (doc && doc->m_owner && doc->m_owner->GetSafeHwnd() && doc->m_frame)
        doc->m_owner->SendMessage(ChildClosedMsg, reinterpret_cast<WPARAM>(doc->m_frame->GetSafeHwnd()));
    CBaseGridView::OnDestroy();
}

// ---------------------------------------------------------------- IBAN correspondence

IMPLEMENT_DYNCREATE(CAccIBANDoc, CDocument)

BOOL CAccIBANDoc::CanCloseFrame(CFrameWnd* frame) {
    // ReadIbans writes its progress into this window's frame, so the frame must stay until the
    // read has ended.
    if (m_loader.Loading()) {
        ::MessageBox(nullptr, "Нельзя закрыть окно пока выполняется запрос к базе данных!", "Предупреждение",
                     MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    return CDocument::CanCloseFrame(frame);
}

IMPLEMENT_DYNCREATE(CAccIBANView, CBaseGridView)

BEGIN_MESSAGE_MAP(CAccIBANView, CBaseGridView)
ON_MESSAGE(WM_IBANS_LOADED, OnLoaded)
END_MESSAGE_MAP()

void CAccIBANView::OnInitialUpdate() {
    m_nColCount = 5;
    CBaseGridView::OnInitialUpdate();
    const int widths[] = {10, 15, 30, 10, 10};
    for (ROWCOL c = 1; c <= 5; ++c)
        SetWidthColumn(c, widths[c - 1]);
    Refresh();
}

void CAccIBANView::Refresh() {
    CAccIBANDoc* doc = Doc();
    BeginWait1();
    // The context is only the frame, not an allocated request, so a failed start leaves nothing to
    // free.
    if (!doc->m_loader.Start(GetSafeHwnd(), WM_IBANS_LOADED, ReadIbans, doc->m_frame)) {
        EndWait1();
        return;
    }
    if (doc->m_frame) doc->m_frame->SetStatusText("Ждите...");
}

LRESULT CAccIBANView::OnLoaded(WPARAM rc, LPARAM) {
    CAccIBANDoc* doc = Doc();
    // Rows stay in the order the procedure gave them until a header click sorts them; this load
    // applies no saved keys.
    doc->m_items = doc->m_loader.Take();
    if (static_cast<long>(rc) != 1) ShowError(static_cast<long>(rc));
    if (doc->m_frame) doc->m_frame->SetStatusText("Готово!");
    EndWait1();
    quintarel::FitColumnsToWindow(*this, 0, 200);
    Redraw();
    return 0;
}

char* CAccIBANView::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Счета соответствия IBAN");
    return buffer;
}

ROWCOL CAccIBANView::GetRowCount() {
    return static_cast<ROWCOL>(Doc() && !Doc()->m_loader.Loading() ? Doc()->m_items.size() : 0);
}

char* CAccIBANView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    static const char* const kTitles[] = {"ID", "Старый счет", "Новый счет", "Признак", "Валюта"};
    if (row == 0 && col >= 1 && col <= 5) std::strcpy(buffer, kTitles[col - 1]);
    return buffer;
}

char* CAccIBANView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    CAccIBANDoc* doc = Doc();
    // Rows are not read during a load, and a row past the end gives an empty text.
    if (row < 1 || doc->m_loader.Loading() || row > doc->m_items.size()) return buffer;
    const sAccIBAN& r = doc->m_items[row - 1];
    style.SetHorizontalAlignment(DT_CENTER);
    if (COLORREF colour = 0; CurrencyRowColour(r.isBYB, colour)) style.SetTextColor(colour);
    return PutColumn(
        buffer, col,
        {Whole(r.id), r.OldAccount(), r.newAccount, r.isBYB == 1 ? "Рубли" : "Валюта", Whole(r.currency)});
}

BOOL CAccIBANView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CAccIBANDoc* doc = Doc();
    // Sorts in place through the same click handling as the accounts grid, with the document's own
    // sort state.
    ClickSorts(doc->m_sort, row, col, doc->m_loader.Loading(), [&](const std::vector<int>& keys) {
        CWaitCursor wait;
        SortIbans(doc->m_items, keys);
        Redraw();
    });
    return CBaseGridView::OnLButtonClickedRowCol(row, col, flags, point);
}

} // namespace irvantle
