/*
 * Builds a statement window: the query type picks the rouble or currency document and grid, both
 * panes are created, and form, grid and document are then given pointers to one another. That
 * wiring belongs in OnCreateClient because the form's first update already reads it. Afterwards
 * the frame steers commands to the grid and, in edition 9, moves the focus between the panes.
 */
#include "vpskframe.h"

#include "core/ostrevan/globaldata.h"
#include "pluginlib/passport.h"
#include "vpskdoc.h"
#include "vpskform.h"
#include "vpskview.h"

IMPLEMENT_DYNCREATE(CVpskChildFrame, CStatementSplitFrame)

BEGIN_MESSAGE_MAP(CVpskChildFrame, CStatementSplitFrame)
END_MESSAGE_MAP()

CVpskChildFrame::CVpskChildFrame() = default;

CVpskChildFrame::CVpskChildFrame(long style, unsigned long menuId, const CString& title, HINSTANCE module,
                                 unsigned short flags, const char* kind, const CLIENT_SQUERY::sQuery& query,
                                 HWND opener)
    : CStatementSplitFrame(style, menuId, title, module, flags, kind), m_query(query), m_hOpener(opener) {}

CVpskChildFrame::~CVpskChildFrame() = default;

BOOL CVpskChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext*) {
    const long type = m_query.QueryType;
    // Any type other than these three, not just 3, 4 and 400, takes the rouble classes.
    const bool currency = type == 5 || type == 6 || type == 600;
    CVpskDoc* doc = currency ? static_cast<CVpskDoc*>(new CVpskCURDoc) : new CVpskBYRDoc;
    doc->Init(this, m_query);
    if (!CreatePanes(RUNTIME_CLASS(CVpskFormView),
                     currency ? RUNTIME_CLASS(CVpskCURView) : RUNTIME_CLASS(CVpskBYRView), doc)) {
        // A document that no view joined is not deleted by its views.
        if (!GridPane()) delete doc;
        return FALSE;
    }
    m_pForm = dynamic_cast<CVpskFormView*>(FormPane());
    auto* view = dynamic_cast<CVpskView*>(GridPane());
    if (!m_pForm || !view) return FALSE;
    (currency ? m_pCURView : m_pBYRView) = view;
    // The null pointer of the pair is how the form tells which kind of window it serves.
    m_pForm->m_pBYRView = currency ? nullptr : view;
    m_pForm->m_pCURView = currency ? view : nullptr;
    doc->m_pForm = m_pForm;
    m_nBankNo = GetBankNoByName(GetPassport()->BankName);
    return TRUE;
}

BOOL CVpskChildFrame::PreTranslateMessage(MSG* msg) {
    // Edition 9: Alt+P moves between the grid and the form.
    if (m_nBankNo == 9 && msg && msg->message == WM_SYSKEYDOWN && msg->wParam == 'P') {
        CWnd* grid = GridPane();
        // Column 0 is the form and column 1 the grid, so a focus anywhere but on the grid itself
        // leads to the grid.
        const bool inGrid = grid && ::GetFocus() == grid->m_hWnd;
        Splitter().SetActivePane(0, inGrid ? 0 : 1);
        return TRUE;
    }
    return CStatementSplitFrame::PreTranslateMessage(msg);
}

BOOL CVpskChildFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    CWnd* grid = GridPane();
    // When the grid is already the active view, the base routing is left to reach it, so it is not
    // asked twice.
    if (grid && grid != GetActiveView() && grid->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CStatementSplitFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
