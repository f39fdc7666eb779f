#include "recordwindow.h"

#include <algorithm>

#include "core/tevrand/moduleresource.h"
#include "dlgservices.h"
#include "platform/grid/gridwnd.h"

CFrameWnd* OpenRecordFrame(HINSTANCE module, const char* title, CRuntimeClass* viewClass,
                           const std::function<CDocument*(CFrameWnd*)>& makeDocument, UINT accelerators) {
    CModuleResourceManage resources(module);
    auto* frame = new CFrameWnd;
    CDocument* doc = makeDocument(frame);
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = doc;
    CWnd* shell = AfxGetMainWnd();
    if (!frame->Create(nullptr, title, (shell ? WS_CHILD : 0) | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                       CFrameWnd::rectDefault, shell, nullptr, 0, &context)) {
        delete doc;
        return nullptr;
    }
    frame->InitialUpdateFrame(doc, TRUE);
    if (accelerators) frame->LoadAccelTable(accelerators);
    return frame;
}

int CurrentRecordRow(CGXGridView& view) {
    ROWCOL row = 0, col = 0;
    if (!view.GetCurrentCell(row, col) || row < 1 || row > view.GetRowCount()) return -1;
    return static_cast<int>(row) - 1;
}

void TrackRecordMenu(CGXGridView& view, UINT menuId, CPoint point, CWnd* owner) {
    CPoint screen = point;
    view.ClientToScreen(&screen);
    TrackContextMenu(&view, menuId, screen, owner);
}

bool CTitleSortKeys::TitleClick(int column, int columns) {
    if (!m_collecting) m_keys.clear();
    m_collecting = true;
    if (column < 1 || column > columns) return false;
    if (std::find(m_keys.begin(), m_keys.end(), column) != m_keys.end()) return false;
    m_keys.push_back(column);
    return true;
}
