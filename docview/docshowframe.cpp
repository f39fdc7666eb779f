/*
 * Hosts a document in a child frame that remembers its place, with a form view that runs the
 * shared viewer panel. The frame reads its stored rectangle and state in Create and writes them
 * back in OnClose. The view gives its document to the panel in OnInitialUpdate, collects the
 * controls in OnDestroy and stores the values in its destructor, so that order matters.
 * PostNcDestroy tells the window that opened the document.
 */
#include "docview/docshowframe.h"

#include <cstdio>

#include "core/ostrevan/globaldata.h"
#include "docview/showdocument.h"
#include "platform/win/profile.h"

namespace {
const char* const kDocShowFramePlace = "DialogParameters\\CDocShow\\Position";
// The same string yields the same message number in every program of the Windows session, so
// senders need only register the same name.
const UINT g_docShowFramePrinted = RegisterWindowMessage("WASPRINTED");
} // namespace

// ---- the frame ----

IMPLEMENT_DYNCREATE(CDocShowFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CDocShowFrame, CMDIChildWnd)
ON_WM_CLOSE()
ON_REGISTERED_MESSAGE(g_docShowFramePrinted, OnWasPrinted)
END_MESSAGE_MAP()

CDocShowFrame::CDocShowFrame() = default;

BOOL CDocShowFrame::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect,
                           CMDIFrameWnd* parent, CCreateContext* context) {
    RECT place = rect;
    if (!GetGlobalData()->DefaultWindow) {
        // "aaa" is the default returned for a missing entry, so it marks a first run with nothing
        // stored.
        CString state = orn::profile::GetString(kDocShowFramePlace, "State Window", "aaa");
        CString coords = orn::profile::GetString(kDocShowFramePlace, "Coordinates", "aaa");
        int show = 1, l = 0, t = 0, r = 0, b = 0;
        if (state != "aaa") {
            show = std::atoi(state);
            if (show == 0) show = 1;
        }
        // All four numbers must parse, otherwise the caller's rectangle and style stay, whatever
        // the state says. With "10, 20, 510, 420" and the maximized state, the frame is created at
        // that rectangle with WS_MAXIMIZE added.
        if (coords != "aaa" && std::sscanf(coords, "%d, %d, %d, %d", &l, &t, &r, &b) == 4) {
            place = CRect(l, t, r, b);
            if (show == SW_SHOWMAXIMIZED) style |= WS_MAXIMIZE;
        }
    }
    return CMDIChildWnd::Create(className, title, style, place, parent, context);
}

void CDocShowFrame::OnClose() {
    CRect r;
    GetWindowRect(&r);
    // A child window is placed in its parent's client coordinates, so the screen rectangle is
    // converted to what Create expects to read back.
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
    CString state, coords;
    state.Format("%d", IsZoomed() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    coords.Format("%d, %d, %d, %d", static_cast<int>(r.left), static_cast<int>(r.top),
                  static_cast<int>(r.right), static_cast<int>(r.bottom));
    orn::profile::WriteString(kDocShowFramePlace, "State Window", state);
    orn::profile::WriteString(kDocShowFramePlace, "Coordinates", coords);
    CMDIChildWnd::OnClose();
}

LRESULT CDocShowFrame::OnWasPrinted(WPARAM, LPARAM) {
    if (m_pDoc) m_pDoc->NotifyPrinted();
    return 0;
}

// ---- the text view ----

IMPLEMENT_DYNCREATE(CDocShowView, CFormView)

BEGIN_MESSAGE_MAP(CDocShowView, CFormView)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_DS_PRINT, OnPrint)
ON_BN_CLICKED(IDC_DS_FONT, OnFont)
ON_BN_CLICKED(IDC_DS_APPLY1, OnApply1)
ON_BN_CLICKED(IDC_DS_APPLY2, OnApply2)
ON_BN_CLICKED(IDC_DS_ENABLE, OnEnable)
ON_BN_CLICKED(IDC_DS_EXPORT, OnExport)
ON_BN_CLICKED(IDC_DS_PARAMS, OnParams)
ON_CBN_SELCHANGE(IDC_DS_WAY, OnWay)
ON_COMMAND(12777, OnCopy)
ON_COMMAND(12773, OnCut)
ON_COMMAND(12778, OnPaste)
END_MESSAGE_MAP()

CDocShowView::CDocShowView()
    : CFormView(IDD_DOCSHOW_VIEW), m_panel(*this, nullptr, "DialogParameters\\CDocShow") {}

CDocShowView::~CDocShowView() {
    orn::profile::WriteInt(m_panel.m_section, "QuickPrint", m_panel.m_nPrintWay);
    orn::profile::WriteInt(m_panel.FormSection(), "Part1", m_panel.m_bPart1);
    orn::profile::WriteInt(m_panel.FormSection(), "Part2", m_panel.m_bPart2);
    orn::profile::WriteInt(m_panel.FormSection(), "PrintCopy", m_panel.m_nCopies);
}

CShowDocument* CDocShowView::GetShowDocument() const {
    return dynamic_cast<CShowDocument*>(GetDocument());
}

void CDocShowView::DoDataExchange(CDataExchange* pDX) {
    m_panel.Exchange(pDX);
}

void CDocShowView::OnInitialUpdate() {
    // Must come before the base call, which already runs UpdateData(FALSE) and so reaches the
    // panel's Exchange.
    m_panel.m_pDoc = GetShowDocument();
    CFormView::OnInitialUpdate();
    CShowDocument* doc = m_panel.m_pDoc;
    if (doc && doc->pFrameWnd) m_hFrame = doc->pFrameWnd->GetSafeHwnd();
    m_panel.m_nCopies = doc ? doc->nCopies : 1;
    m_panel.InitControls();
    m_panel.LoadFonts();
    // The copies come from the form's saved count, not from the caller.
    m_panel.m_nCopies = static_cast<int>(orn::profile::GetInt(m_panel.FormSection(), "PrintCopy", 1));
    UpdateData(FALSE);
    m_panel.ApplyPrintWay();
    m_panel.ApplyFont();
    m_panel.m_text.SetReadOnly(TRUE);
    if (CFrameWnd* frame = GetParentFrame()) frame->SetWindowText(DocShowCaption(doc));
}

void CDocShowView::OnSize(UINT type, int cx, int cy) {
    CFormView::OnSize(type, cx, cy);
    m_panel.Layout();
}

void CDocShowView::OnDestroy() {
    // The last moment the controls can be read; the destructor stores what this collects.
    UpdateData(TRUE);
    CFormView::OnDestroy();
}

void CDocShowView::PostNcDestroy() {
    // The window is gone: the program that opened it learns which frame closed.
    CShowDocument* doc = GetShowDocument();
    if (doc && doc->pNotifyWnd && ::IsWindow(doc->pNotifyWnd->GetSafeHwnd()))
        doc->pNotifyWnd->SendMessage(WM_DOCSHOW_VIEWCLOSED, reinterpret_cast<WPARAM>(m_hFrame), 0);
    // The base call deletes the view, so the document and m_hFrame are used before it and nothing
    // may follow it.
    CFormView::PostNcDestroy();
}

// Passes a clipboard command on to whichever window of this thread has the focus, so one handler
// serves the text and the edit fields; without a focus nothing is sent.
void CDocShowView::ToFocus(UINT clipboardMessage) {
    if (HWND focus = ::GetFocus()) ::SendMessage(focus, clipboardMessage, 0, 0);
}
