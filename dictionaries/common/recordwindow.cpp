/*
 * Opens record windows inside the shell's MDI frame and serves them with status texts, the current
 * row and the sort keys.
 */
#include "recordwindow.h"

#include <algorithm>

#include "core/tevrand/moduleresource.h"
#include "platform/grid/gridwnd.h"

CBaseChildFrame* OpenRecordFrame(HINSTANCE module, const char* title, CRuntimeClass* viewClass,
                                 const std::function<CDocument*(CBaseChildFrame*)>& makeDocument, UINT menuId,
                                 const char* kind, UINT accelerators) {
    // A child frame lives in the shell's main window; without one there is nothing to open.
    auto* shell = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!shell || !shell->m_hWndMDIClient) return nullptr;
    // Set before the frame and the document are made, so that both are built with the module's
    // resources current.
    CModuleResourceManage resources(module);
    auto* frame = new CBaseChildFrame(1, menuId, title, module, 0, kind);
    CDocument* doc = makeDocument(frame);
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = doc;
    if (!frame->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                       shell, &context)) {
        delete doc;
        return nullptr; // the frame deletes itself when its window fails
    }
    frame->InitialUpdateFrame(doc, TRUE);
    if (accelerators) frame->LoadAccelTable(MAKEINTRESOURCE(accelerators));
    return frame;
}

void RecordStatus(CBaseChildFrame* frame, const char* text) {
    if (frame && frame->GetSafeHwnd()) frame->SetStatusText(text);
}

int CurrentRecordRow(CGXGridView& view) {
    ROWCOL row = 0, col = 0;
    if (!view.GetCurrentCell(row, col) || row < 1 || row > view.GetRowCount()) return -1;
    // Grid rows count from 1 and data rows from 0, so grid row 5 answers 4.
    return static_cast<int>(row) - 1;
}

bool CTitleSortKeys::TitleClick(int column, int columns) {
    // The old keys go before the column is checked, so a first click outside 1 to columns still
    // empties the list. Clicks on 3, 1 and 3 leave {3, 1}, and the third answers false.
    if (!m_collecting) m_keys.clear();
    m_collecting = true;
    if (column < 1 || column > columns) return false;
    if (std::find(m_keys.begin(), m_keys.end(), column) != m_keys.end()) return false;
    m_keys.push_back(column);
    return true;
}
