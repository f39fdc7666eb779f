// The window of one analytic type's codes: its document and its grid.
#include <cstdio>
#include <cstring>
#include <exception>

#include "analyticwindows.h"
#include "categories.h"
#include "codedlg.h"
#include "ratings.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/marvosql/marvosqlex.h"
#include "yrvolinres.h"

namespace {

// Posted by the loading thread when its rows are ready; the procedure's return code travels in
// WPARAM.
constexpr UINT WM_CODES_LOADED = WM_USER + 302;

// Maps a column's field name to the text in the row: "Measure", or "Field01" to "Field10" by
// number, so "Field07" gives 7 and fields[6]. Null means another kind of field, which the callers
// then try. The pointer leads into the row and is good only as long as the row is.
const char* FieldText(const sChoiceAnalytic& a, const char* field) {
    if (std::strcmp(field, "Measure") == 0) return a.Measure;
    const char* const fields[] = {a.Field01, a.Field02, a.Field03, a.Field04, a.Field05,
                                  a.Field06, a.Field07, a.Field08, a.Field09, a.Field10};
    if (std::strncmp(field, "Field", 5) == 0) {
        const int n = std::atoi(field + 5);
        if (n >= 1 && n <= 10) return fields[n - 1];
    }
    return nullptr;
}

// The code of "RelationAnCode#n", or nullptr for another field.
const LONG* RelationCode(const sChoiceAnalytic& a, const char* field) {
    // The prefix is 15 characters long, so the number starts at field + 15: "RelationAnCode#3"
    // gives codes[2]. Without a number atoi gives 0, which yields null like any number outside 1
    // to 5.
    if (std::strncmp(field, "RelationAnCode#", 15) != 0) return nullptr;
    const LONG* const codes[] = {&a.RelationAnCode1, &a.RelationAnCode2, &a.RelationAnCode3,
                                 &a.RelationAnCode4, &a.RelationAnCode5};
    const int n = std::atoi(field + 15);
    return n >= 1 && n <= 5 ? codes[n - 1] : nullptr;
}

} // namespace

// ---------------------------------------------------------------- the document

IMPLEMENT_DYNCREATE(CAnalyticCodeDocument, CDocument)

CAnalyticCodeDocument::CAnalyticCodeDocument(CAnalyticTypeView* typesView, CBaseChildFrame* frame,
                                             std::vector<sAnalyticType>* types, const sAnalyticType& type)
    : m_type(type), m_types(types), m_frame(frame), m_typesView(typesView),
      m_task(3000.0 + type.AnalyticType) {
    SetTitle(type.Name);
    // The handle is kept beside the view pointer so that OnDestroy can ask IsWindow whether that
    // window still exists.
    if (typesView) m_typesWnd = typesView->GetSafeHwnd();
    // Read in the constructor, because the view takes its column count from the result in
    // OnInitialUpdate.
    LoadColumns();
}

CAnalyticCodeDocument::~CAnalyticCodeDocument() {
    // The loading thread works on this document's members, so it must end before they go.
    m_worker.Wait();
}

void CAnalyticCodeDocument::LoadColumns() {
    m_columns.clear();
    MarvoSqlSwitch sql;
    // Without a connection the list stays empty and the grid has just its two fixed columns, code
    // and name.
    if (!sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) return;
    LONG type = m_type.AnalyticType;
    sql.SetProcCmd("AnalyticSetup");
    sql.SetParam("@AnalyticType", &type);
    sAnalyticSetup s;
    if (sql.Send())
        while (sql.Exec()) {
            if (sql.ResType != CS_ROW_RESULT) continue;
            sql.Flush();
            // The binding follows the order of the result's columns. The same s receives each
            // fetched row, so a copy is stored.
            sql.Bind(&s.Number);
            sql.Bind(s.Caption, 250);
            sql.Bind(s.DataType, 250);
            sql.Bind(s.FieldName, 250);
            sql.Bind(&s.Position);
            while (sql.Fetch())
                m_columns.push_back(std::make_unique<sAnalyticSetup>(s));
        }
    const long rc = sql.GetReturnValue();
    sql.ShutConnection();
    // Position decides the column order, and the stable sort keeps the server's order for equal
    // ones. With another return code the error is shown and the columns read so far stay unsorted.
    if (rc == 1)
        std::stable_sort(m_columns.begin(), m_columns.end(),
                         [](const auto& a, const auto& b) { return a->Position < b->Position; });
    else
        ShowError(rc);
}

bool CAnalyticCodeDocument::StartLoad(CWnd* view, bool refresh) {
    long expected = 0;
    // The flag is taken here and given back in OnLoaded, so a second load cannot start until the
    // first one's rows have been taken over on the window's thread.
    if (!m_busy.compare_exchange_strong(expected, 1)) return false;
    m_refresh = refresh;
    if (m_frame) m_frame->SetStatusText("Ждите...");
    HWND target = view->GetSafeHwnd();
    // The last load has posted its rows: its thread is only ending.
    m_worker.Wait();
    if (!m_worker.Start([this, target] { Load(target); })) {
        // No thread means no message to OnLoaded, so the flag is cleared here.
        m_busy = 0;
        return false;
    }
    return true;
}

// Runs in the worker thread. Rows gather in a local list and are handed over through m_loaded;
// m_rows, from which the grid paints, is not touched here. The message is posted even after a
// failed connection or a caught exception, because OnLoaded ends the wait and clears m_busy.
void CAnalyticCodeDocument::Load(HWND view) {
    std::vector<sChoiceAnalytic> rows;
    // Stays -1 if the connection fails or an exception cuts the reading short, so OnLoaded then
    // reports an error and shows whatever rows there are.
    long rc = -1;
    try {
        MarvoSqlSwitch sql;
        if (sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
            LONG type = m_type.AnalyticType, open = m_open, check = 0;
            double task = m_task;
            sql.SetProcCmd("S_GetListAnalytic1");
            sql.SetParam("@AnalyticType", &type);
            sql.SetParam("@IsOpen", &open);
            sql.SetParam("@Task", &task);
            sql.SetParam("@IsCheck", &check);
            sChoiceAnalytic r;
            if (sql.Send())
                while (sql.Exec()) {
                    if (sql.ResType != CS_ROW_RESULT) continue;
                    sql.Flush();
                    sql.Bind(&r.AnalyticType);
                    sql.Bind(&r.AnalyticCode);
                    sql.Bind(r.Measure, 11);
                    sql.Bind(&r.Price);
                    sql.Bind(&r.Quantity);
                    sql.Bind(&r.IsOpen);
                    // The five links come as type and code in turn. All are LONG, so a swapped
                    // pair would go unnoticed.
                    for (LONG* v :
                         {&r.RelationAnType1, &r.RelationAnCode1, &r.RelationAnType2, &r.RelationAnCode2,
                          &r.RelationAnType3, &r.RelationAnCode3, &r.RelationAnType4, &r.RelationAnCode4,
                          &r.RelationAnType5, &r.RelationAnCode5})
                        sql.Bind(v);
                    sql.Bind(r.Contents1, 251);
                    sql.Bind(r.Contents2, 251);
                    sql.Bind(r.Contents3, 251);
                    sql.Bind(r.AnalyticName, 250);
                    while (sql.Fetch()) {
                        rows.push_back(r);
                        if (m_frame) {
                            CString status;
                            status.Format("Найдено %d записей...", static_cast<int>(rows.size()));
                            m_frame->SetStatusText(status);
                        }
                    }
                }
            rc = sql.GetReturnValue();
            sql.ShutConnection();
        }
    } catch (const std::exception&) {
        // The rows read so far are shown.
    }
    // For this one type the list starts out ordered by quantity; the others keep the order in
    // which the server sent the rows.
    if (m_type.AnalyticType == 2301)
        std::sort(rows.begin(), rows.end(),
                  [](const auto& a, const auto& b) { return a.Quantity < b.Quantity; });
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loaded = std::move(rows);
    }
    ::PostMessage(view, WM_CODES_LOADED, static_cast<WPARAM>(rc), 0);
}

// Called from OnLoaded on the window's thread. The lock is there for m_loaded, which the worker
// fills; clear() leaves it in a known state after the move.
void CAnalyticCodeDocument::TakeLoaded() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rows = std::move(m_loaded);
    m_loaded.clear();
}

// Compares by one key: 1 is the code, 2 the name, and from 3 on the column whose Position + 2
// equals the key, so Position 1 answers to key 3. A key that no column has compares equal.
int CAnalyticCodeDocument::CompareCodes(const sChoiceAnalytic& a, const sChoiceAnalytic& b, int key) const {
    if (key == 1) return a.AnalyticCode < b.AnalyticCode ? -1 : a.AnalyticCode > b.AnalyticCode ? 1 : 0;
    if (key == 2) return CompareBytes(a.AnalyticName, b.AnalyticName);
    for (const auto& c : m_columns) {
        if (c->Position + 2 != key) continue;
        // A price or quantity column always decides.
        if (std::strcmp(c->FieldName, "Price") == 0) return a.Price < b.Price ? -1 : 1;
        if (std::strcmp(c->FieldName, "Quantity") == 0) return a.Quantity < b.Quantity ? -1 : 1;
        if (const char* x = FieldText(a, c->FieldName)) {
            // Both rows are asked for the same field name, so the second call cannot return null
            // when the first gave a text. The same holds for RelationCode below.
            if (int rc = CompareBytes(x, FieldText(b, c->FieldName)); rc != 0) return rc;
            return 0;
        }
        if (const LONG* x = RelationCode(a, c->FieldName)) {
            const LONG y = *RelationCode(b, c->FieldName);
            return *x < y ? -1 : *x > y ? 1 : 0;
        }
    }
    return 0;
}

void CAnalyticCodeDocument::SortCodes(const std::vector<int>& keys) {
    SortByKeys(m_rows, keys, [this](const sChoiceAnalytic& a, const sChoiceAnalytic& b, int key) {
        return CompareCodes(a, b, key);
    });
}

BOOL CAnalyticCodeDocument::CanCloseFrame(CFrameWnd* frame) {
    // Closing now would leave the destructor waiting for the query to end.
    if (IsBusy()) {
        ::MessageBox(nullptr, "Нельзя закрыть окно пока выполняется запрос к базе данных!", "Предупреждение",
                     MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return CDocument::CanCloseFrame(frame);
}

// ---------------------------------------------------------------- the grid

IMPLEMENT_DYNCREATE(CAnalyticCodeView, CBaseGridView)

BEGIN_MESSAGE_MAP(CAnalyticCodeView, CBaseGridView)
ON_COMMAND(ID_OPEN, OnChangeCode)
ON_COMMAND(ID_CODE_ADD, OnAddCode)
ON_COMMAND(ID_CODE_CLOSE, OnCloseCode)
ON_COMMAND(ID_CODE_REOPEN, OnReopenCode)
ON_COMMAND(ID_SHOW_CLOSED, OnSwitchOpen)
ON_COMMAND(ID_SHOW_OPEN, OnSwitchOpen)
ON_COMMAND(ID_RATINGS, OnRatings)
ON_COMMAND(ID_CATEGORIES, OnCategories)
ON_MESSAGE(WM_CODES_LOADED, OnLoaded)
ON_WM_DESTROY()
END_MESSAGE_MAP()

UINT CAnalyticCodeView::MenuFor(bool open) const {
    // Each menu has a version for open codes and one for closed ones. Types 291, 292, 698 and 699
    // get the full menu with the right and a view menu without it; type 910 is decided after the
    // switch. The rights must therefore be read before this is called.
    switch (m_type) {
    case 18:
        return open ? IDR_CODES_COUNTRIES : IDR_CODES_COUNTRIES_CLOSED;
    case 400:
        return open ? IDR_CODES_SUBSEGMENTS : IDR_CODES_SUBSEGMENTS_CLOSED;
    case 291:
    case 292: {
        const int right = m_type == 291 ? m_right291 : m_right292;
        if (right == 1) return open ? IDR_CODES : IDR_CODES_CLOSED;
        return open ? IDR_CODES_VIEW_29X : IDR_CODES_VIEW_29X_CLOSED;
    }
    case 698:
    case 699:
        if (m_right69x) return open ? IDR_CODES : IDR_CODES_CLOSED;
        return open ? IDR_CODES_VIEW_69X : IDR_CODES_VIEW_69X_CLOSED;
    }
    if (IsRestricted910()) return open ? IDR_CODES_VIEW_910 : IDR_CODES_VIEW_910_CLOSED;
    return open ? IDR_CODES : IDR_CODES_CLOSED;
}

void CAnalyticCodeView::OnInitialUpdate() {
    CAnalyticCodeDocument* doc = Doc();
    // The order counts: m_type picks the rights to ask for, and MenuFor reads both.
    m_type = doc->m_type.AnalyticType;
    if (m_type == 910) {
        m_right910a = IsTaskAllowed(3910.1) ? 1 : 0;
        m_right910b = IsTaskAllowed(3910.2) ? 1 : 0;
    }
    // The number is the document's own task plus a tenth: for type 698 that is 3698 and 3698.1.
    if (m_type == 698 || m_type == 699) m_right69x = IsTaskAllowed(3000.1 + m_type) ? 1 : 0;
    if (m_type == 291) m_right291 = IsTaskAllowed(3291.1) ? 1 : 0;
    if (m_type == 292) m_right292 = IsTaskAllowed(3292.1) ? 1 : 0;
    SetIdMenu(MenuFor(true));
    // Code and name come first, then one column for each set-up row: five of them give seven
    // columns.
    m_nColCount = static_cast<ROWCOL>(doc->m_columns.size() + 2);
    CGXGridView::OnInitialUpdate();
    SetWidthColumn(1, 4);
    SetWidthColumn(2, 60);
    // Widths go by the place in the list (k + 3), titles and texts by Position + 2; both mean the
    // same column when the positions run 1, 2, 3 without gaps.
    for (size_t k = 0; k < doc->m_columns.size(); ++k)
        SetWidthColumn(static_cast<ROWCOL>(k + 3), static_cast<int>(std::strlen(doc->m_columns[k]->Caption)));
    BeginWait1();
    // A refused start sends no message from this call, so the wait it began is ended here.
    if (!doc->StartLoad(this, false)) EndWait1();
}

void CAnalyticCodeView::Refresh() {
    BeginWait1();
    if (!Doc()->StartLoad(this, true)) EndWait1();
}

LRESULT CAnalyticCodeView::OnLoaded(WPARAM rc, LPARAM) {
    CAnalyticCodeDocument* doc = Doc();
    doc->TakeLoaded();
    if (static_cast<long>(rc) != 1) ShowError(static_cast<long>(rc));
    // The first load keeps the order of the loaded rows. A refresh replaces rows that may have
    // been sorted, so the saved keys are applied again.
    if (doc->m_refresh && !doc->m_sort.Saved().empty()) doc->SortCodes(doc->m_sort.Saved());
    // Cleared only after the rows are taken and sorted, so no title click can sort and no new load
    // can start in between.
    doc->m_busy = 0;
    if (doc->m_frame) doc->m_frame->SetStatusText("Готово!");
    EndWait1();
    Redraw();
    return 0;
}

char* CAnalyticCodeView::GetTitleWnd(char* buffer) {
    std::snprintf(buffer, 1024, "%s", Doc()->m_type.Name);
    return buffer;
}

ROWCOL CAnalyticCodeView::GetRowCount() {
    return static_cast<ROWCOL>(Doc() ? Doc()->m_rows.size() : 0);
}

char* CAnalyticCodeView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    if (row != 0 || col == 0) return buffer;
    if (col == 1) std::strcpy(buffer, "Код");
    if (col == 2) std::strcpy(buffer, "Наименование");
    for (const auto& c : Doc()->m_columns)
        if (col >= 3 && static_cast<ROWCOL>(c->Position + 2) == col)
            std::snprintf(buffer, 1024, "%s", c->Caption);
    return buffer;
}

char* CAnalyticCodeView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    CAnalyticCodeDocument* doc = Doc();
    // Row 0 is the title, so grid row 1 reads m_rows[0]; a row beyond the list gives an empty
    // text.
    if (row < 1 || row > doc->m_rows.size()) return buffer;
    const sChoiceAnalytic& a = doc->m_rows[row - 1];
    if (col == 1) {
        std::snprintf(buffer, 1024, "%ld", static_cast<long>(a.AnalyticCode));
        style.SetHorizontalAlignment(DT_RIGHT);
        return buffer;
    }
    if (col == 2) {
        std::snprintf(buffer, 1024, "%s", a.AnalyticName);
        style.SetHorizontalAlignment(DT_LEFT);
        return buffer;
    }
    for (const auto& c : doc->m_columns) {
        if (static_cast<ROWCOL>(c->Position + 2) != col) continue;
        // Price has four decimals and Quantity two, so 12.5 shows as 12.5000 or 12.50. FieldText
        // and RelationCode come last and return null for a name they do not know, which leaves the
        // cell empty.
        const char* field = c->FieldName;
        if (std::strcmp(field, "Price") == 0)
            std::snprintf(buffer, 1024, "%.4lf", a.Price);
        else if (std::strcmp(field, "Quantity") == 0)
            std::snprintf(buffer, 1024, "%.2lf", a.Quantity);
        else if (std::strcmp(field, "Contents#1") == 0)
            std::snprintf(buffer, 1024, "%s", a.Contents1);
        else if (const char* text = FieldText(a, field))
            std::snprintf(buffer, 1024, "%s", text);
        else if (const LONG* code = RelationCode(a, field))
            std::snprintf(buffer, 1024, "%d", static_cast<int>(*code));
        // Alignment goes by a part of the type's name, so "int" also matches smallint and
        // "varchar" also matches nvarchar.
        const CString type = c->DataType;
        if (type.Find("varchar") >= 0) style.SetHorizontalAlignment(DT_LEFT);
        if (type.Find("int") >= 0 || type.Find("numeric") >= 0) style.SetHorizontalAlignment(DT_CENTER);
        if (type.Find("money") >= 0) style.SetHorizontalAlignment(DT_RIGHT);
        break;
    }
    return buffer;
}

// Returns -1 when there is no record: no current cell, the title row, or a row beyond the list,
// such as row 10 after a reload left 7.
int CAnalyticCodeView::CurrentRow() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < 1 || row > Doc()->m_rows.size()) return -1;
    return static_cast<int>(row) - 1;
}

BOOL CAnalyticCodeView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CAnalyticCodeDocument* doc = Doc();
    if (row == 0 && col != 0) {
        // IsBusy is asked first, so a title click during a load does not reach the sort keys at
        // all.
        if (!doc->IsBusy() && doc->m_sort.TitleClick(static_cast<int>(col))) {
            CWaitCursor wait;
            doc->SortCodes(doc->m_sort.Pending());
            Redraw();
        }
    } else {
        doc->m_sort.OtherClick();
    }
    return CBaseGridView::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CAnalyticCodeView::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    if (row >= 1) OnChangeCode();
    return TRUE;
}

void CAnalyticCodeView::OnChangeCode() {
    // A double click calls this directly, past the menu that MenuFor chose, so the rights are
    // tested here too.
    if ((m_type == 291 && m_right291 != 1) || (m_type == 292 && m_right292 != 1) ||
        ((m_type == 698 || m_type == 699) && m_right69x == 0))
        return;
    const int r = CurrentRow();
    if (r < 0) return;
    CAnalyticCodeDocument* doc = Doc();
    // A copy, because messages are still handled while the dialog is open, and a load finishing
    // then would replace m_rows under a reference.
    const sChoiceAnalytic row = doc->m_rows[r];
    CAnalyticCodeDlg dlg(doc->m_types, doc->m_type, &row, doc->m_task, nullptr);
    if (m_type == 910) dlg.SetRights910(m_right910a, m_right910b);
    dlg.DoModal();
    // The list is read again whatever the dialog returned, whereas OnAddCode does so only after
    // OK.
    Refresh();
}

// Adding a code needs the right to change the dictionary, as changing one does.
void CAnalyticCodeView::OnAddCode() {
    // Type 910 without its right stops here, while OnChangeCode still opens the dialog for it and
    // passes both rights on.
    if (IsRestricted910() || ((m_type == 698 || m_type == 699) && m_right69x == 0) ||
        (m_type == 291 && m_right291 != 1) || (m_type == 292 && m_right292 != 1))
        return;
    CAnalyticCodeDocument* doc = Doc();
    CAnalyticCodeDlg dlg(doc->m_types, doc->m_type, nullptr, doc->m_task, nullptr);
    if (dlg.DoModal() == IDOK) Refresh();
}

void CAnalyticCodeView::SetOpenState(long open, const char* question) {
    const int r = CurrentRow();
    if (r < 0) return;
    CAnalyticCodeDocument* doc = Doc();
    CString text;
    // The question must hold exactly one %s, which takes the code's name.
    text.Format(question, doc->m_rows[r].AnalyticName);
    if (::MessageBox(GetSafeHwnd(), text, "Подтвердите!", MB_YESNO) != IDYES) return;
    // A new record with just type and code goes through Select before IsOpen is set and Change is
    // called. The list's own row is not used for this, as Load binds only part of its fields.
    sChoiceAnalytic code;
    code.AnalyticType = doc->m_type.AnalyticType;
    code.AnalyticCode = doc->m_rows[r].AnalyticCode;
    long rc = code.Select(doc->m_task, nullptr);
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    code.IsOpen = static_cast<BYTE>(open);
    rc = code.Change(doc->m_task, nullptr);
    if (rc != 1) {
        ShowError(rc);
        return;
    }
    // Load asks the server for codes of one state, so a code whose state has changed no longer
    // belongs in this list. Removing the row spares a reload.
    doc->m_rows.erase(doc->m_rows.begin() + r);
    Redraw();
}

void CAnalyticCodeView::OnCloseCode() {
    SetOpenState(0, "Вы действительно хотите закрыть %s ?");
}

void CAnalyticCodeView::OnReopenCode() {
    SetOpenState(1, "Вы действительно хотите переоткрыть %s ?");
}

void CAnalyticCodeView::OnSwitchOpen() {
    CAnalyticCodeDocument* doc = Doc();
    // Load sends m_open to the server, so the Refresh at the end brings the other list. The menu
    // and the window title must follow the same flag.
    doc->m_open = doc->m_open ? 0 : 1;
    const UINT menuId = MenuFor(doc->m_open != 0);
    SetIdMenu(menuId);
    CModuleResourceManage resources(YrvolinInstance());
    doc->m_menu.DestroyMenu();
    doc->m_menu.LoadMenu(menuId);
    if (doc->m_frame && doc->m_menu.GetSafeHmenu()) doc->m_frame->m_hMenuDefault = doc->m_menu.GetSafeHmenu();
    // The main window shows the frame's menu under the frame's menu caption
    // (the dictionary's name): that item now holds the new menu.
    const CString caption = doc->m_frame ? doc->m_frame->GetMenuCaption() : CString();
    CWnd* mainWnd = AfxGetMainWnd();
    HMENU bar = mainWnd ? mainWnd->GetMenuHandle() : nullptr;
    // The bar takes the first popup inside the loaded menu, not the menu itself.
    HMENU popup = doc->m_menu.GetSafeHmenu() ? ::GetSubMenu(doc->m_menu.GetSafeHmenu(), 0) : nullptr;
    if (bar && popup && !caption.IsEmpty())
        for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
            char text[256] = {};
            ::GetMenuString(bar, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            // The item is known by its caption alone. The loop ends after the first match, once
            // the bar has been changed.
            if (caption != text) continue;
            // The menu there is the window's own: taken out, not destroyed.
            ::RemoveMenu(bar, static_cast<UINT>(i), MF_BYPOSITION);
            ::InsertMenu(bar, static_cast<UINT>(i), MF_BYPOSITION | MF_POPUP | MF_STRING,
                         reinterpret_cast<UINT_PTR>(popup), caption);
            break;
        }
    CString title = doc->m_type.Name;
    if (!doc->m_open) title += "(закрытые)";
    if (doc->m_frame) doc->m_frame->SetWindowText(title);
    Refresh();
}

void CAnalyticCodeView::OnDestroy() {
    CAnalyticCodeDocument* doc = Doc();
    // Both handles are read before the base class's OnDestroy, while the frame and the document
    // can still be asked.
    HWND frame = doc && doc->m_frame ? doc->m_frame->GetSafeHwnd() : nullptr;
    HWND types = doc ? doc->m_typesWnd : nullptr;
    CBaseGridView::OnDestroy();
    // Tells the types window which frame has gone. IsWindow covers the case that the types window
    // was closed first.
    if (types && ::IsWindow(types))
        ::SendMessage(types, WM_CODE_WINDOW_GONE, reinterpret_cast<WPARAM>(frame), 0);
}

void CAnalyticCodeView::OnCategories() {
    const int r = CurrentRow();
    // Without a current record there is nothing to open a dialog for, so the command does nothing.
    if (r < 0) return;
    CCategoryCliensDlg dlg(Doc()->m_rows[r], Doc()->m_task);
    dlg.DoModal();
}

// Works like OnCategories, with the same row and task number; neither reads the list again
// afterwards.
void CAnalyticCodeView::OnRatings() {
    const int r = CurrentRow();
    if (r < 0) return;
    CRatingDlg dlg(Doc()->m_rows[r], Doc()->m_task);
    dlg.DoModal();
}
