// The window of analytic types: its entry points, its document and its grid.
#include <cstdio>
#include <cstring>
#include <exception>

#include "analyticwindows.h"
#include "codedlg.h"
#include "core/ostrevan/globaldata.h"
#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/marvosql/marvosqlex.h"
#include "yrvolinres.h"

namespace {

// Load posts this to the view after putting its rows in m_loaded, and OnLoaded takes it on the
// window's thread. wParam carries the return value of the procedure, or -1 when the connection
// failed or an exception came before that value was read.
constexpr UINT WM_TYPES_LOADED = WM_USER + 301;
constexpr DWORD kWindowStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;

// The task asked before a type's codes are shown, 0 for none.
double ViewTask(long type) {
    // These types ask for task 3000 + type, so 698 asks for 3698.0. For other types the 0 makes
    // OnOpenCodes skip the rights check, and no connection is opened for it.
    switch (type) {
    case 698:
    case 699:
    case 291:
    case 292:
        return 3000.0 + type;
    }
    return 0;
}

} // namespace

// Only a return value of 1 grants the task. A failed connection gives false too, so the caller
// shows the same refusal as for a missing right.
bool IsTaskAllowed(double task) {
    MarvoSql sql;
    if (!sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) return false;
    sql.SetProcCmd("IsCheckRightsTask");
    sql.SetParam("@Task", &task);
    const long rc = sql.ExecProc();
    sql.ShutConnection();
    return rc == 1;
}

// ---------------------------------------------------------------- entry points

CBaseChildFrame* OpenTypesWindow(const CString& procedure) {
    CModuleResourceManage resources(YrvolinInstance());
    auto* frame = new CBaseChildFrame(1, IDR_TYPES_MENU, "Типы справочников", YrvolinInstance(), 0, nullptr);
    auto* doc = new CAnalyticTypeDocument(frame, procedure);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CAnalyticTypeView);
    // The window is built without a document template: the context names the view class and hands
    // over a ready document, from which MFC creates the view inside the frame.
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, "Типы справочников", kWindowStyle, CFrameWnd::rectDefault, nullptr,
                       &context)) {
        delete doc;
        return nullptr;
    }
    // This leads to the view's OnInitialUpdate, which starts the first load, so the rows may still
    // be on their way when the caller gets the frame.
    frame->InitialUpdateFrame(doc, TRUE);
    frame->LoadAccelTable(MAKEINTRESOURCE(IDR_TYPES_ACCEL));
    return frame;
}

// The argument is not used. The empty procedure name makes Load fall back to its default one, and
// a std::exception becomes null instead of crossing the C entry point.
extern "C" __attribute__((visibility("default"))) void* _YRVOLIN(double) {
    try {
        return OpenTypesWindow("");
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Finds by task code the procedure that will list the types, then opens the window with it. If the
// lookup returns 1 but gives no row, the name stays empty and the window uses the default
// procedure.
extern "C" __attribute__((visibility("default"))) void* _YRVOLIN_SUBSYSTEM(double task) {
    try {
        char procedure[256] = {};
        MainConnection->SetProcCmd("GetSPFromDLLName32");
        MainConnection->SetParam("@TaskCode", &task);
        if (MainConnection->Send())
            while (MainConnection->Exec()) {
                if (MainConnection->ResType != CS_ROW_RESULT) continue;
                MainConnection->Flush();
                MainConnection->Bind(procedure, 250);
                // The body is empty because each fetch writes into the bound buffer; with several
                // rows the last one would stay.
                while (MainConnection->Fetch()) {
                }
            }
        // Read after the result loop has taken in all the results; a value other than 1 is shown
        // and no window opens.
        const long rc = MainConnection->GetReturnValue();
        if (rc != 1) {
            ShowError(rc);
            return nullptr;
        }
        return OpenTypesWindow(procedure);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// ---------------------------------------------------------------- the document

IMPLEMENT_DYNCREATE(CAnalyticTypeDocument, CDocument)

CAnalyticTypeDocument::CAnalyticTypeDocument(CBaseChildFrame* frame, const CString& procedure)
    : m_frame(frame), m_procedure(procedure) {}

// The worker's lambda holds this and writes to m_loaded under m_mutex, so the thread must end
// before the members are destroyed.
CAnalyticTypeDocument::~CAnalyticTypeDocument() {
    m_worker.Wait();
}

bool CAnalyticTypeDocument::StartLoad(CWnd* view, bool refresh) {
    long expected = 0;
    // Moves the flag from 0 to 1 in one step, so a second request is dropped. The flag stays up
    // until OnLoaded has taken the rows, not just until the query ends, so a new load cannot
    // overwrite rows still waiting in m_loaded.
    if (!m_busy.compare_exchange_strong(expected, 1)) return false;
    m_refresh = refresh;
    if (m_frame) m_frame->SetStatusText("Ждите...");
    // The worker gets the bare handle, taken here on the window's thread, and never touches the
    // CWnd object.
    HWND target = view->GetSafeHwnd();
    // The last load has posted its rows: its thread is only ending.
    m_worker.Wait();
    if (!m_worker.Start([this, target] { Load(target); })) {
        // No message will come from a thread that did not start. Without this reset the document
        // would stay busy, refusing both new loads and closing.
        m_busy = 0;
        return false;
    }
    return true;
}

// On the worker, on a connection of its own: the rows go aside until the
// window takes them on its own thread.
void CAnalyticTypeDocument::Load(HWND view) {
    std::vector<sAnalyticType> types;
    long rc = -1;
    try {
        MarvoSqlSwitch sql;
        if (sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
            LONG officer = GetGlobalData()->ModeReport ? -1 : GetGlobalData()->CurrOfficer;
            sql.SetProcCmd(m_procedure.IsEmpty() ? "AnTypeSelect3000"
                                                 : static_cast<const char*>(m_procedure));
            sql.SetParam("@Officer", &officer);
            // One buffer serves for all rows: the binds point into it, each fetch overwrites it
            // and push_back stores a copy.
            sAnalyticType t;
            if (sql.Send())
                while (sql.Exec()) {
                    if (sql.ResType != CS_ROW_RESULT) continue;
                    sql.Flush();
                    // The binds carry no column number, so their order must follow the columns of
                    // the result set: type, quantity flag, relations, name, applications,
                    // structures.
                    sql.Bind(&t.AnalyticType);
                    sql.Bind(&t.IsQuantityCompute);
                    for (LONG& r : t.RelationAnType)
                        sql.Bind(&r);
                    sql.Bind(t.Name, 250);
                    for (auto& a : t.Applications)
                        sql.Bind(a, 255);
                    for (auto& a : t.ApplicStructure)
                        sql.Bind(a, 255);
                    while (sql.Fetch()) {
                        types.push_back(t);
                        if (m_frame) {
                            CString status;
                            status.Format("Найдено %d записей...", static_cast<int>(types.size()));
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
    {
        // The rows are handed over before the message is posted, so OnLoaded finds them in place.
        // They are handed over after an exception as well, with whatever was read by then.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loaded = std::move(types);
    }
    ::PostMessage(view, WM_TYPES_LOADED, static_cast<WPARAM>(rc), 0);
}

// Replaces the window's rows, so pointers into the old m_types no longer hold. The clear is there
// because a moved-from vector has no guaranteed content.
void CAnalyticTypeDocument::TakeLoaded() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_types = std::move(m_loaded);
    m_loaded.clear();
}

// Keys are grid column numbers: 1 compares type numbers, 2 compares names. For key 1, types 18 and
// 291 give -273, so 18 counts as the lesser; an unknown key counts as equal.
void CAnalyticTypeDocument::SortTypes(const std::vector<int>& keys) {
    SortByKeys(m_types, keys, [](const sAnalyticType& a, const sAnalyticType& b, int key) {
        if (key == 1) return static_cast<int>(a.AnalyticType - b.AnalyticType);
        if (key == 2) return CompareBytes(a.Name, b.Name);
        return 0;
    });
}

BOOL CAnalyticTypeDocument::CanCloseFrame(CFrameWnd* frame) {
    // Walks a copy, since SendMessage returns only after the close is handled and m_codeWindows
    // may change meanwhile through OnCodeWindowGone.
    for (CFrameWnd* w : std::vector<CFrameWnd*>(m_codeWindows))
        if (w && ::IsWindow(w->GetSafeHwnd())) w->SendMessage(WM_CLOSE);
    if (IsBusy()) {
        ::MessageBox(nullptr, "Нельзя закрыть окно пока выполняется запрос к базе данных!", "Предупреждение",
                     MB_OK | MB_ICONERROR);
        return FALSE;
    }
    // An entry still set means that a codes window has not reported itself gone. Its document
    // points into this one's m_types, so this window has to stay open.
    for (CFrameWnd* w : m_codeWindows)
        if (w) return FALSE;
    return CDocument::CanCloseFrame(frame);
}

// ---------------------------------------------------------------- the grid

IMPLEMENT_DYNCREATE(CAnalyticTypeView, CBaseGridView)

BEGIN_MESSAGE_MAP(CAnalyticTypeView, CBaseGridView)
ON_COMMAND(ID_OPEN, OnOpenCodes)
ON_COMMAND(ID_TYPE_ADD, OnAddType)
ON_COMMAND(ID_TYPE_CHANGE, OnChangeType)
ON_COMMAND(ID_TYPE_DELETE, OnDeleteType)
ON_MESSAGE(WM_TYPES_LOADED, OnLoaded)
ON_MESSAGE(WM_CODE_WINDOW_GONE, OnCodeWindowGone)
END_MESSAGE_MAP()

void CAnalyticTypeView::OnInitialUpdate() {
    m_nColCount = 2;
    SetIdMenu(IDR_TYPES_MENU);
    CGXGridView::OnInitialUpdate();
    SetWidthColumn(1, 4);
    SetWidthColumn(2, 60);
    BeginWait1();
    // The wait state normally lasts until OnLoaded ends it; when no load starts, no message will
    // come, so it is ended here.
    if (!Doc()->StartLoad(this, false)) EndWait1();
}

// The true flag makes OnLoaded apply the saved sort again to the new rows. While a load is running
// the request is dropped.
void CAnalyticTypeView::Refresh() {
    BeginWait1();
    if (!Doc()->StartLoad(this, true)) EndWait1();
}

LRESULT CAnalyticTypeView::OnLoaded(WPARAM rc, LPARAM) {
    CAnalyticTypeDocument* doc = Doc();
    doc->TakeLoaded();
    // The error is shown, but the rows that did arrive are still displayed below.
    if (static_cast<long>(rc) != 1) ShowError(static_cast<long>(rc));
    if (doc->m_refresh && !doc->m_sort.Saved().empty()) doc->SortTypes(doc->m_sort.Saved());
    doc->m_busy = 0;
    if (doc->m_frame) doc->m_frame->SetStatusText("Готово!");
    EndWait1();
    Redraw();
    return 0;
}

char* CAnalyticTypeView::GetTitleWnd(char* buffer) {
    std::strcpy(buffer, "Типы справочников");
    return buffer;
}

ROWCOL CAnalyticTypeView::GetRowCount() {
    return static_cast<ROWCOL>(Doc() ? Doc()->m_types.size() : 0);
}

char* CAnalyticTypeView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    if (row == 0 && col == 1) std::strcpy(buffer, "Тип");
    if (row == 0 && col == 2) std::strcpy(buffer, "Справочник");
    return buffer;
}

char* CAnalyticTypeView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    // Grid row 0 is the title, so row 1 shows m_types[0]. Rows out of range give an empty string.
    if (row < 1 || row > Doc()->m_types.size()) return buffer;
    const sAnalyticType& t = Doc()->m_types[row - 1];
    if (col == 1) {
        // The caller's buffer must hold at least 1024 characters.
        std::snprintf(buffer, 1024, "%ld", static_cast<long>(t.AnalyticType));
        style.SetHorizontalAlignment(DT_RIGHT);
    } else if (col == 2) {
        std::snprintf(buffer, 1024, "%s", t.Name);
        style.SetHorizontalAlignment(DT_LEFT);
    }
    return buffer;
}

// The pointer leads into m_types and holds only until the next sort or load, so callers copy the
// type before going on.
const sAnalyticType* CAnalyticTypeView::CurrentType() {
    ROWCOL row = 0, col = 0;
    if (!GetCurrentCell(row, col) || row < 1 || row > Doc()->m_types.size()) return nullptr;
    return &Doc()->m_types[row - 1];
}

BOOL CAnalyticTypeView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CAnalyticTypeDocument* doc = Doc();
    if (row == 0 && (col == 1 || col == 2)) {
        // Titles do not sort during a load. Otherwise the chain decides whether this click sorts
        // now, and by which keys.
        if (!doc->IsBusy() && doc->m_sort.TitleClick(static_cast<int>(col))) {
            CWaitCursor wait;
            doc->SortTypes(doc->m_sort.Pending());
            Redraw();
        }
    } else {
        doc->m_sort.OtherClick();
    }
    return CBaseGridView::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CAnalyticTypeView::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    // A double click on the title row, row 0, opens nothing.
    if (row >= 1) OnOpenCodes();
    return TRUE;
}

void CAnalyticTypeView::OnOpenCodes() {
    const sAnalyticType* current = CurrentType();
    if (!current) return;
    const sAnalyticType type = *current;
    if (const double task = ViewTask(type.AnalyticType); task != 0 && !IsTaskAllowed(task)) {
        ::MessageBox(GetSafeHwnd(), "Нет прав на просмотр справочника", "Сообщение",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    CModuleResourceManage resources(YrvolinInstance());
    auto* frame = new CBaseChildFrame(1, type.AnalyticType == 18 ? IDR_CODES_COUNTRIES : IDR_CODES, type.Name,
                                      YrvolinInstance(), 0, nullptr);
    // The new document receives the address of the live m_types, not a copy, so this document must
    // outlive it; CanCloseFrame sees to that.
    auto* doc = new CAnalyticCodeDocument(this, frame, &Doc()->m_types, type);
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CAnalyticCodeView);
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, type.Name, kWindowStyle, CFrameWnd::rectDefault, nullptr, &context)) {
        delete doc;
        return;
    }
    frame->InitialUpdateFrame(doc, TRUE);
    frame->LoadAccelTable(MAKEINTRESOURCE(IDR_CODES_ACCEL));
    // Listed only once fully created, so that CanCloseFrame can close it.
    Doc()->m_codeWindows.push_back(frame);
}

void CAnalyticTypeView::OnAddType() {
    CAnalyticTypeDlg dlg(this, nullptr);
    if (dlg.DoModal() == IDOK) Refresh();
}

void CAnalyticTypeView::OnChangeType() {
    const sAnalyticType* current = CurrentType();
    if (!current) return;
    // The modal dialog keeps handling messages, so a finished load may replace m_types while it is
    // open; the copy keeps the dialog's pointer valid.
    const sAnalyticType type = *current;
    // Changing has its own task, apart from viewing: type 698 asks for 3698.1 here and 3698.0 in
    // ViewTask.
    if ((type.AnalyticType == 698 || type.AnalyticType == 699) &&
        !IsTaskAllowed(3000.1 + type.AnalyticType)) {
        ::MessageBox(GetSafeHwnd(), "Нет прав на изменение справочника", "Сообщение",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    CAnalyticTypeDlg dlg(this, &type);
    if (dlg.DoModal() == IDOK) Refresh();
}

// The wParam is the window handle of the closing frame. It must arrive while the frame object
// still exists, because the search calls GetSafeHwnd on the stored pointers.
LRESULT CAnalyticTypeView::OnCodeWindowGone(WPARAM frame, LPARAM) {
    for (CFrameWnd*& w : Doc()->m_codeWindows)
        if (w && reinterpret_cast<WPARAM>(w->GetSafeHwnd()) == frame) {
            // The entry is set to null, not erased, and the loops over m_codeWindows skip nulls.
            w = nullptr;
            break;
        }
    return 0;
}
