// The window of one query's parameters: its input parameters with the
// captions and formats of its type, then the fields of the bank's answers.
// The list is read by a worker of its own; titles sort it.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "childframe.h"
#include "core/tevrand/moduleresource.h"
#include "inoutparams.h"
#include "marvosql/marvosql.h"
#include "queryexport.h"
#include "querymngimpl.h"
#include "resource.h"
#include "squery.h"
#include "win/sync.h"

using CLIENT_SQUERY::sQuery;

IMPLEMENT_DYNCREATE(CInOutParamsDoc, CDocument)
IMPLEMENT_DYNCREATE(CInOutParamsView, CBaseGridView)

BEGIN_MESSAGE_MAP(CInOutParamsView, CBaseGridView)
END_MESSAGE_MAP()

CInOutParamsDoc::CInOutParamsDoc(CQueryChildFrame* frame, CWnd* owner, long queryId)
    : m_pFrame(frame), m_pOwner(owner), m_QueryID(queryId) {}

CInOutParamsDoc::~CInOutParamsDoc() = default;

BOOL CInOutParamsDoc::CanCloseFrame(CFrameWnd* frame) {
    // The worker fills the rows: the window stays until it has ended.
    if (m_Busy) return FALSE;
    return CDocument::CanCloseFrame(frame);
}

bool CInOutParamsDoc::StartLoad() {
    long expected = 0;
    if (!m_Busy.compare_exchange_strong(expected, 1)) return false;
    if (!AfxBeginThread(LoadProc, this)) {
        m_Busy = 0;
        return false;
    }
    return true;
}

UINT CInOutParamsDoc::LoadProc(LPVOID param) {
    auto* doc = static_cast<CInOutParamsDoc*>(param);
    const HWND frame = doc->m_pFrame ? doc->m_pFrame->GetSafeHwnd() : nullptr;
    std::vector<sInOutParamRow> rows;
    try {
        MarvoSql own;
        own.CreateConnect(nullptr, nullptr, nullptr, nullptr);
        sQuery q;
        q.ID = doc->m_QueryID;
        if (q.Load(&own, 1, 1, 1, nullptr) == 1) {
            sQueryType type;
            type.QueryType = q.QueryType;
            type.Load(&own);
            type.LoadParams(0, &own, 1);
            for (const auto& p : q.InputParams) {
                sInOutParamRow row;
                row.Direction = 0;
                row.Name = p.Name;
                row.Value = p.Value;
                for (const auto& d : type.Params) {
                    const CString id = d.IdParam;
                    if (id == p.Name || id.Mid(id.Find('.') + 1) == p.Name) {
                        row.Caption = d.NameParam;
                        row.Format = d.Type;
                        break;
                    }
                }
                rows.push_back(row);
            }
            for (auto& [name, value] : ReadAnswers(q.ID, &own)) {
                if (name == "-01" || name == "-02" || name == "101" || name == "ER_SEND") continue;
                sInOutParamRow row;
                row.Direction = 1;
                row.Name = name;
                row.Value = value;
                rows.push_back(row);
            }
        }
        own.ShutConnection();
    } catch (...) {
        // What was read is shown.
    }
    {
        std::lock_guard lock(doc->m_Mutex);
        doc->m_Rows = std::move(rows);
    }
    doc->m_Busy = 0;
    if (frame && ::IsWindow(frame)) ::PostMessage(frame, WM_SETFOCUS, 0, 0);
    return 0;
}

void CInOutParamsDoc::Sort(long key) {
    std::lock_guard lock(m_Mutex);
    std::stable_sort(m_Rows.begin(), m_Rows.end(), [key](const sInOutParamRow& a, const sInOutParamRow& b) {
        switch (key) {
        case 1:
            return a.Direction < b.Direction;
        case 2:
            return std::strcmp(a.Name, b.Name) < 0;
        case 3:
            return std::strcmp(a.Caption, b.Caption) < 0;
        case 4:
            return std::strcmp(a.Format, b.Format) < 0;
        default:
            return std::strcmp(a.Value, b.Value) < 0;
        }
    });
}

size_t CInOutParamsDoc::Count() {
    std::lock_guard lock(m_Mutex);
    return m_Rows.size();
}

bool CInOutParamsDoc::Row(size_t index, sInOutParamRow& out) {
    std::lock_guard lock(m_Mutex);
    if (index >= m_Rows.size()) return false;
    out = m_Rows[index];
    return true;
}

CInOutParamsView::CInOutParamsView() {
    m_nColCount = 5;
}

CInOutParamsDoc* CInOutParamsView::Doc() const {
    return dynamic_cast<CInOutParamsDoc*>(GetDocument());
}

void CInOutParamsView::OnInitialUpdate() {
    CBaseGridView::OnInitialUpdate();
    SetReadOnly(TRUE);
    SetWidthColumn(1, 10);
    SetWidthColumn(2, 20);
    SetWidthColumn(3, 30);
    SetWidthColumn(4, 10);
    SetWidthColumn(5, 50);
    if (CInOutParamsDoc* doc = Doc()) doc->StartLoad();
}

CString CInOutParamsView::GetClassNameA() {
    return "CInOutParamsView";
}

char* CInOutParamsView::GetTitleWnd(char* buffer) {
    std::snprintf(buffer, 1024, "Входные/выходные параметры запроса ID=%ld", Doc() ? Doc()->m_QueryID : 0L);
    return buffer;
}

ROWCOL CInOutParamsView::GetRowCount() {
    return Doc() ? static_cast<ROWCOL>(Doc()->Count()) : 0;
}

char* CInOutParamsView::GetTitle(ROWCOL row, ROWCOL col, char* buffer, CGXStyle& style) {
    CBaseGridView::GetTitle(row, col, buffer, style);
    static const char* const kTitles[] = {"Вид", "Параметр", "Наименование", "Формат", "Значение"};
    if (row == 0 && col >= 1 && col <= 5) std::snprintf(buffer, 1024, "%s", kTitles[col - 1]);
    return buffer;
}

char* CInOutParamsView::GetString(ROWCOL row, ROWCOL col, char* buffer, CGXStyle&) {
    buffer[0] = 0;
    sInOutParamRow r;
    if (!Doc() || row == 0 || !Doc()->Row(row - 1, r)) return buffer;
    const CString* texts[] = {nullptr, &r.Name, &r.Caption, &r.Format, &r.Value};
    if (col == 1)
        std::snprintf(buffer, 1024, "%s", r.Direction == 0 ? "Входной" : "Выходной");
    else if (col <= 5)
        std::snprintf(buffer, 1024, "%s", texts[col - 1]->GetString());
    return buffer;
}

BOOL CInOutParamsView::OnLButtonClickedRowCol(ROWCOL row, ROWCOL col, UINT, CPoint) {
    if (row == 0 && col > 0 && Doc()) {
        Doc()->Sort(static_cast<long>(col));
        Redraw();
    }
    return TRUE;
}

extern "C" __attribute__((visibility("default"))) CFrameWnd* ShowQueryInOutParams(CWnd* parent,
                                                                                  long queryId) {
    try {
        if (queryId <= 0) {
            if (parent)
                ::MessageBox(parent->GetSafeHwnd(),
                             "Не задан параметр lQueryID при вызове метода ShowQueryInOutParams в модуле "
                             "Raventhal.dll.",
                             "Внимание", MB_OK | MB_ICONWARNING);
            return nullptr;
        }
        CModuleResourceManage resources(JournalModule());
        CString title;
        title.Format("Входные/выходные параметры запроса ID=%ld", queryId);
        auto* frame = new CQueryChildFrame(1, 0, title, JournalModule(), 0, "");
        auto* doc = new CInOutParamsDoc(frame, parent, queryId);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CInOutParamsView);
        context.m_pCurrentDoc = doc;
        if (!frame->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                           CFrameWnd::rectDefault, nullptr, &context)) {
            delete doc;
            return nullptr;
        }
        frame->InitialUpdateFrame(doc, TRUE);
        return frame;
    } catch (...) {
        return nullptr;
    }
}
