// The list windows' document and grid: the loader, the sort chain, and the
// add, change, delete and filter commands.
#include "listwindow.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "core/ostrevan/showerror.h"
#include "core/tevrand/moduleresource.h"
#include "platform/marvosql/marvosql.h"
#include "platform/quintarel/basegridwnd.h"
#include "vantreelres.h"

namespace {

constexpr UINT WM_ADMIN_LIST_LOADED = WM_USER + 311;
constexpr DWORD kListWindowStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW;

} // namespace

CBaseChildFrame* OpenListWindow(std::unique_ptr<CAdminList> list, UINT menu, const char* title, WORD icon,
                                const char* placement, UINT accelerators) {
    CModuleResourceManage resources(VantreelInstance());
    auto* frame = new CBaseChildFrame(1, menu, title, VantreelInstance(), icon, placement);
    auto* doc = new CAdminListDocument(frame, std::move(list));
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CAdminListView);
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, title, kListWindowStyle, CFrameWnd::rectDefault, nullptr, &context)) {
        delete doc;
        return nullptr;
    }
    frame->InitialUpdateFrame(doc, TRUE);
    if (accelerators) {
        frame->LoadAccelTable(MAKEINTRESOURCE(accelerators));
        if (auto* view = dynamic_cast<CAdminListView*>(frame->GetActiveView())) view->m_ownKeys = false;
    }
    return frame;
}

// ---------------------------------------------------------------- the document

IMPLEMENT_DYNCREATE(CAdminListDocument, CDocument)

CAdminListDocument::CAdminListDocument(CBaseChildFrame* frame, std::unique_ptr<CAdminList> list)
    : m_list(std::move(list)), m_frame(frame) {}

CAdminListDocument::~CAdminListDocument() {
    if (m_loader.joinable()) m_loader.join();
}

void CAdminListDocument::SetStatus(const char* text) {
    if (m_frame) m_frame->SetStatusText(text);
}

bool CAdminListDocument::StartLoad(HWND view) {
    long expected = 0;
    if (!m_list || !m_busy.compare_exchange_strong(expected, 1)) return false;
    SetStatus("Ждите...");
    // The last loader has posted its rows: its thread is only ending.
    if (m_loader.joinable()) m_loader.join();
    m_loader = std::thread([this, view] { Load(view); });
    return true;
}

// On the loader's thread, on a connection of its own: the rows are read aside
// and taken by the window on its own thread, so the grid never paints a list
// that is being refilled.
void CAdminListDocument::Load(HWND view) {
    long rc = -1;
    try {
        MarvoSql sql;
        if (sql.CreateConnect(nullptr, nullptr, nullptr, nullptr)) {
            sql.SetProcCmd(m_list->Procedure());
            if (sql.Send())
                while (sql.Exec()) {
                    if (sql.ResType != CS_ROW_RESULT) continue;
                    m_list->ReadRows(sql, [this](int shown) {
                        CString status;
                        status.Format("Найдено %d записей...", shown);
                        SetStatus(status);
                    });
                }
            rc = sql.GetReturnValue();
            sql.ShutConnection();
        }
    } catch (const std::exception&) {
        // The rows read so far are shown.
    }
    ::PostMessage(view, WM_ADMIN_LIST_LOADED, static_cast<WPARAM>(rc), 0);
}

BOOL CAdminListDocument::CanCloseFrame(CFrameWnd* frame) {
    if (IsBusy()) {
        ::MessageBox(frame ? frame->GetSafeHwnd() : nullptr,
                     "Нельзя закрыть окно, пока выполняется запрос к базе данных!", "Предупреждение",
                     MB_OK | MB_ICONERROR);
        return FALSE;
    }
    return CDocument::CanCloseFrame(frame);
}

// ---------------------------------------------------------------- the grid

IMPLEMENT_DYNCREATE(CAdminListView, CBaseGridView)

BEGIN_MESSAGE_MAP(CAdminListView, CBaseGridView)
ON_COMMAND(ID_LIST_ADD, OnAdd)
ON_COMMAND(ID_LIST_EDIT, OnEdit)
ON_COMMAND(ID_LIST_DELETE, OnDelete)
ON_COMMAND(ID_LIST_FILTER, OnFilter)
ON_WM_KEYDOWN()
ON_MESSAGE(WM_ADMIN_LIST_LOADED, OnLoaded)
END_MESSAGE_MAP()

CString CAdminListView::GetClassNameA() {
    return Doc() && Doc()->m_frame ? Doc()->m_frame->GetKind() : CString("CAdminListView");
}

void CAdminListView::OnInitialUpdate() {
    CAdminList* list = List();
    m_nColCount = list ? list->Columns() : 0;
    CGXGridView::OnInitialUpdate();
    if (list)
        for (int col = 1; col <= list->Columns(); ++col)
            SetWidthColumn(col, list->Width(col));
    // Until the user leaves widths of his own, no title is cut ("Ждут его").
    if (!(IsLayoutRestoreAllowed() && quintarel::HasSavedWidths(quintarel::LayoutSection(GetClassNameA()))))
        quintarel::FitColumnsToTitles(*this);
    Refresh();
}

void CAdminListView::Refresh() {
    BeginWait1();
    if (!Doc()->StartLoad(GetSafeHwnd())) {
        EndWait1();
        return;
    }
    SetCurrentCell(0, 0);
    Invalidate();
}

LRESULT CAdminListView::OnLoaded(WPARAM rc, LPARAM) {
    CAdminListDocument* doc = Doc();
    doc->m_list->TakeLoaded();
    doc->m_loadResult = static_cast<long>(rc);
    if (static_cast<long>(rc) < 0) ShowError(static_cast<long>(rc));
    doc->m_list->Sort(doc->SortKeys());
    EndWait1();
    const CString why =
        static_cast<long>(rc) >= 0 && doc->m_list->Shown() == 0 ? doc->m_list->WhyEmpty() : CString();
    doc->SetStatus(why.IsEmpty() ? CString("Готово!") : why);
    doc->m_busy = 0;
    Redraw();
    return 0;
}

char* CAdminListView::GetTitleWnd(char* buffer) {
    CString title;
    if (Doc() && Doc()->m_frame) Doc()->m_frame->GetWindowText(title);
    std::snprintf(buffer, 256, "%s", static_cast<const char*>(title));
    return buffer;
}

ROWCOL CAdminListView::GetRowCount() {
    return static_cast<ROWCOL>(List() ? List()->Shown() : 0);
}

long CAdminListView::ShownRow(ROWCOL row) const {
    CAdminList* list = List();
    if (!list || row < 1 || row > list->Shown()) return -1;
    return static_cast<long>(row - 1);
}

char* CAdminListView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    if (row == 0 && List() && col >= 1 && static_cast<int>(col) <= List()->Columns())
        std::snprintf(buffer, 256, "%s", List()->ColumnTitle(static_cast<int>(col)));
    return buffer;
}

char* CAdminListView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    buffer[0] = 0;
    const long i = ShownRow(row);
    if (i < 0 || col < 1) return buffer;
    bool centred = false;
    CString text = List()->Cell(static_cast<size_t>(i), static_cast<int>(col), centred);
    std::snprintf(buffer, 1024, "%s", static_cast<const char*>(text));
    style.SetHorizontalAlignment(centred ? DT_CENTER : DT_LEFT);
    return buffer;
}

BOOL CAdminListView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT flags, CPoint point) {
    CAdminListDocument* doc = Doc();
    if (row == 0 && col >= 1 && List() && static_cast<int>(col) <= List()->Columns()) {
        if (!doc->IsBusy() && doc->m_sort.TitleClick(static_cast<int>(col))) {
            CWaitCursor wait;
            List()->Sort(doc->m_sort.Pending());
            Redraw();
        }
    } else {
        doc->m_sort.OtherClick();
    }
    return CBaseGridView::OnLButtonClickedRowCol(row, col, flags, point);
}

BOOL CAdminListView::OnLButtonDblClkRowCol(ROWCOL row, ROWCOL, UINT, CPoint) {
    if (row >= 1) OnEdit();
    return TRUE;
}

void CAdminListView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (m_ownKeys && (key == VK_RETURN || key == VK_INSERT || key == VK_DELETE || key == VK_F7)) {
        ROWCOL row = 0, col = 0;
        // Without a current cell the window's keys do nothing.
        if (!GetCurrentCell(row, col)) return;
        switch (key) {
        case VK_RETURN:
            OnEdit();
            return;
        case VK_INSERT:
            OnAdd();
            return;
        case VK_DELETE:
            OnDelete();
            return;
        default:
            OnFilter();
            return;
        }
    }
    CGXGridView::OnKeyDown(key, repeat, flags);
}

void CAdminListView::OnAdd() {
    CModuleResourceManage resources(VantreelInstance());
    if (!Doc()->IsBusy() && List()->Add(this)) Refresh();
}

void CAdminListView::OnEdit() {
    ROWCOL row = 0, col = 0;
    const long i = GetCurrentCell(row, col) ? ShownRow(row) : -1;
    if (i < 0) {
        ::MessageBox(GetSafeHwnd(), "Не выделена ни одна строка в таблице - нечего редактировать !", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return;
    }
    CModuleResourceManage resources(VantreelInstance());
    if (!Doc()->IsBusy() && List()->Edit(this, static_cast<size_t>(i))) Refresh();
}

void CAdminListView::OnFilter() {
    CModuleResourceManage resources(VantreelInstance());
    if (Doc()->IsBusy()) return;
    switch (List()->Filter(this)) {
    case AfterFilter::Rebuild:
        List()->Rebuild();
        Redraw();
        break;
    case AfterFilter::Reload:
        Refresh();
        break;
    case AfterFilter::Nothing:
        break;
    }
}

void CAdminListView::OnDelete() {
    CAdminList* list = List();
    if (Doc()->IsBusy()) return;
    CRowColArray rows;
    GetSelectedRows(rows, FALSE, TRUE);
    std::vector<size_t> chosen;
    int selected = 0;
    for (INT_PTR k = 0; k < rows.GetSize(); ++k) {
        if (rows[k] == 0) continue;
        ++selected;
        if (const long i = ShownRow(rows[k]); i >= 0) chosen.push_back(static_cast<size_t>(i));
    }
    if (selected == 0) {
        ::MessageBox(GetSafeHwnd(), "Не выделена ни одна строка в таблице - нечего удалять !", "Ошибка",
                     MB_OK | MB_ICONERROR);
        return;
    }
    CString question;
    if (selected == 1) {
        if (chosen.empty()) return;
        question = list->DeleteOne(chosen.front());
    } else {
        question = list->DeleteMany(selected);
    }
    if (::MessageBox(GetSafeHwnd(), question, "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    CWaitCursor wait;
    bool done = false;
    for (size_t i : chosen) {
        const long rc = list->Delete(i);
        if (list->IsDeleteFailure(rc)) {
            ShowError(rc);
            if (rc < 0 && selected > 1 &&
                ::MessageBox(GetSafeHwnd(), "Продолжить?", "Подтверждение", MB_OKCANCEL | MB_ICONQUESTION) !=
                    IDOK)
                return;
        }
        if (rc >= 0) done = true;
    }
    if (done) Refresh();
    ClearSelection();
}
