/*
 * Shows, prints and exports RTF through the engine, either in a dialog or as a view inside a frame
 * window. The dialogs take the text out of the document's lines once and parse it twice, so that
 * the page count can itself be a field. Render fills the engine without going through OnInitDialog
 * and parses only once. The view instead lets BuildCompositeRtf fill its engine, starts read-only,
 * and tells the document's notify window when it closes.
 */
#include "docview/rtfshow.h"

#include <cstdlib>

#include "core/carbonel/money.h"
#include "core/ostrevan/globaldata.h"
#include "core/tevrand/textexchange.h"
#include "docview/docshowdlg.h"
#include "docview/feldrin.h"
#include "docview/rtfforms.h"
#include "docview/showdocument.h"
#include "docview/textprint.h"
#include "platform/win/profile.h"

namespace orn::docview {
// Defined in rtfforms.cpp and declared here by hand, so the two signatures must stay alike.
orn::rtf::Fields EngineFields(CDocShowArray* list);
}

namespace {
// The message map keeps this variable's address, so the number has to live in a variable and not
// come straight from a call.
UINT g_wmWasPrinted = DocShowWasPrintedMessage();
} // namespace

BEGIN_MESSAGE_MAP(CDocShowRTFDlg, CDialog)
ON_WM_CLOSE()
ON_WM_SIZE()
ON_REGISTERED_MESSAGE(g_wmWasPrinted, OnWasPrinted)
ON_BN_CLICKED(CRTFWnd::kPrintCommand, OnPrint)
ON_BN_CLICKED(CRTFWnd::kExportCommand, OnExport)
END_MESSAGE_MAP()

CDocShowRTFDlg::CDocShowRTFDlg(CWnd* parent, CShowDocument* doc)
    : CDialog(IDD_DOCSHOW_RTF, parent), m_pDoc(doc), m_pParent(parent) {}

CDocShowRTFDlg::~CDocShowRTFDlg() = default;

BOOL CDocShowRTFDlg::Create(int visible, CWnd* parent) {
    // Set before the window is created, because OnInitDialog runs inside Create and reads it.
    m_bVisible = visible;
    return CDialog::Create(IDD_DOCSHOW_RTF, parent);
}

CString CDocShowRTFDlg::TakeText() {
    CString text;
    if (!m_pDoc) return text;
    for (INT_PTR i = 0; i < m_pDoc->arrLines.GetSize(); ++i)
        text += m_pDoc->arrLines[i] + "\r\n";
    // The text can be taken only once; a second call answers an empty text.
    m_pDoc->arrLines.RemoveAll();
    return text;
}

void CDocShowRTFDlg::ParseWithPageCount(CRTFCore& core, const CString& text) {
    orn::rtf::Fields fields = orn::docview::EngineFields(m_pDoc ? m_pDoc->pList : nullptr);
    // This first pass only serves to learn the number of pages.
    core.ParseRtfStr(text, &fields, m_pParent);
    char words[Money::SpellSize];
    Money(core.GetPageCount(1, nullptr)).Spell(words, nullptr);
    CString spelled = words;
    // Spell words the count as an amount of money, so the text is cut where the currency name
    // begins, which leaves the number in words.
    int at = spelled.Find("белор");
    if (at >= 0) spelled = spelled.Left(at);
    spelled.TrimRight();
    if (m_pDoc && m_pDoc->pList) m_pDoc->pList->Add(CString("CountPageSpell"), spelled);
    // The fields were copied before the count joined the list, so they are collected anew for the
    // pass that fills CountPageSpell.
    fields = orn::docview::EngineFields(m_pDoc ? m_pDoc->pList : nullptr);
    core.ParseRtfStr(text, &fields, m_pParent);
}

BOOL CDocShowRTFDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Placed before the RTF window is created, so that the layout below starts from the final
    // dialog size.
    if (!GetGlobalData()->DefaultWindow && m_bVisible) LoadPlacement();
    RtfWnd().Create(CRect(0, 0, 650, 350), this, 1000);
    if (!IsEditAllowed()) RtfWnd().GetCore()->EnableEditMode(0);
    CRect client;
    GetClientRect(&client);
    // Size messages that came before the RTF window existed did not reach it, so the layout is
    // done once by hand.
    OnSize(0, client.Width(), client.Height());
    CString text = TakeText();
    SetWindowText(DocShowCaption(m_pDoc));
    ParseWithPageCount(*RtfWnd().GetCore(), text);
    RtfWnd().GetCore()->SetCopies(m_pDoc ? m_pDoc->nCopies : 1);
    FocusText();
    // FALSE tells Windows that the focus has already been set; TRUE would move it to the first
    // control.
    return FALSE;
}

void CDocShowRTFDlg::FocusText() {
    CWnd& text = RtfWnd().TextWnd();
    if (!m_bVisible || !text.GetSafeHwnd()) return;
    GotoDlgCtrl(&text);
    // The caret at the document's start, nothing selected: the dialog's focus
    // selects an edit's whole text.
    text.SendMessage(EM_SETSEL, 0, 0);
}

void CDocShowRTFDlg::OnPrint() {
    HDC dc = PrinterSetupDialog(this);
    if (!dc) return;
    // The name has to be read while the DC still exists; the print itself needs only the name.
    const CString printer = PrinterOfDC(dc);
    ::DeleteDC(dc);
    // A job the printer did not take is said and never counts as printed.
    if (Core()->OnFilePrint(0, printer)) {
        if (m_pDoc) m_pDoc->NotifyPrinted();
    } else {
        PrintJobFailedMessage();
    }
    FocusText();
}

void CDocShowRTFDlg::OnExport() {
    CFileDialog dlg(FALSE, "rtf", "document.rtf", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY,
                    "Документ RTF (*.rtf)|*.rtf|", this);
    dlg.m_ofn.lpstrTitle = "Укажите файл для экспорта";
    // Cancelling stops before the save, so only a save that failed brings the message.
    if (dlg.DoModal() == IDOK && !Core()->SaveToFile(dlg.GetPathName(), 0, nullptr))
        ::MessageBox(GetSafeHwnd(), "Не могу записать файл " + dlg.GetPathName(), "Ошибка",
                     MB_OK | MB_ICONERROR);
    FocusText();
}

void CDocShowRTFDlg::Render() {
    // Takes over the steps of OnInitDialog that matter without a visible dialog: window, text,
    // fields and copies.
    RtfWnd().Create(CRect(0, 0, 650, 350), m_pParent, 1000, FALSE);
    CString text = TakeText();
    orn::rtf::Fields fields = orn::docview::EngineFields(m_pDoc ? m_pDoc->pList : nullptr);
    RtfWnd().GetCore()->ParseRtfStr(text, &fields, m_pParent);
    RtfWnd().GetCore()->SetCopies(m_pDoc ? m_pDoc->nCopies : 1);
}

void CDocShowRTFDlg::PrintTo(const CString& printer) {
    if (!Core()->OnFilePrint(0, printer)) PrintJobFailedMessage();
}

void CDocShowRTFDlg::SaveTo(const CString& path) {
    Core()->SaveToFile(path, 0, nullptr);
}

int CDocShowRTFDlg::LoadPlacement() {
    const char* section = "DialogParameters\\CDocShow_RTF\\PositionDialog";
    // "aaa" is the default that marks a missing entry; the dialog then keeps its own place.
    CString state = orn::profile::GetString(section, "State Window", "aaa");
    if (state == "aaa") return 0;
    CString coords = orn::profile::GetString(section, "Coordinates", "aaa");
    int l, t, r, b;
    if (coords == "aaa" || std::sscanf(coords, "%d, %d, %d, %d", &l, &t, &r, &b) != 4) return 0;
    // Edges are stored, not sizes: "10, 20, 660, 370" gives a window of 650 by 350 at 10, 20.
    MoveWindow(l, t, r - l, b - t);
    return 1;
}

void CDocShowRTFDlg::OnOK() {
    // The RTF window can keep the dialog open by answering 0.
    if (RtfWnd().OnOk()) CDialog::OnOK();
}

void CDocShowRTFDlg::OnClose() {
    CRect r;
    GetWindowRect(&r);
    CString coords;
    // The layout must match what LoadPlacement scans. The place is saved on this way out, not in
    // OnOK.
    coords.Format("%d, %d, %d, %d", static_cast<int>(r.left), static_cast<int>(r.top),
                  static_cast<int>(r.right), static_cast<int>(r.bottom));
    orn::profile::WriteString("DialogParameters\\CDocShow_RTF\\PositionDialog", "State Window", "1");
    orn::profile::WriteString("DialogParameters\\CDocShow_RTF\\PositionDialog", "Coordinates", coords);
    EndDialog(IDCANCEL);
}

void CDocShowRTFDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (RtfWnd().GetSafeHwnd()) {
        CRect r;
        RtfWnd().GetWindowRect(&r);
        ScreenToClient(&r);
        // Keeps the window's top edge and fills the rest; with cy 100 and a top of 120 the height
        // becomes 0, not negative.
        RtfWnd().MoveWindow(0, r.top, cx, std::max(0, cy - static_cast<int>(r.top)));
    }
}

LRESULT CDocShowRTFDlg::OnWasPrinted(WPARAM, LPARAM) {
    if (m_pDoc) m_pDoc->NotifyPrinted();
    return 0;
}

CDocShowRTFDlgEx::CDocShowRTFDlgEx(CWnd* parent, CShowDocument* doc, const char* options)
    : CDocShowRTFDlg(parent, doc), m_options(options ? options : "") {}

BOOL CDocShowRTFDlgEx::OnInitDialog() {
    // Skips the parent dialog's version on purpose of order: it would take the document's text
    // before m_rtf2 could be filled.
    CDialog::OnInitDialog();
    if (!GetGlobalData()->DefaultWindow && m_bVisible) LoadPlacement();
    m_rtf2.Create(CRect(0, 0, 650, 350), this, 1000, m_bVisible);
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
    CString text = TakeText();
    SetWindowText(DocShowCaption(m_pDoc));
    CRTFCore& core = *m_rtf2.GetCore();
    ParseWithPageCount(core, text);
    CTextExchange options(m_options);
    CString value;
    // 0 means the option was found. Any text after it switches the option on, even "0".
    if (options.GetNeedField("TOOLBAR_EDITCHECK_READ_ONLY", value) == 0 && !value.IsEmpty())
        core.EnableEdit(0);
    // Cleared so that one option's value cannot pass for the next one's.
    value.Empty();
    if (options.GetNeedField("TOOLBAR_EDITCHECK_NO_ACTIVE", value) == 0 && !value.IsEmpty())
        core.SetEditCheckActive(0);
    value.Empty();
    if (options.GetNeedField("FOOTER_SIZE", value) == 0 && !value.IsEmpty()) {
        long footer = std::strtol(value, nullptr, 10);
        // A text that is not a number reads as 0 and leaves the footer alone.
        if (footer > 0) core.SetFooter(static_cast<int>(footer));
    }
    core.SetCopies(m_pDoc ? m_pDoc->nCopies : 1);
    FocusText();
    return FALSE;
}

// ---- the RTF view of the document window ----

namespace {
// The view's engine: editing is switched on only for a user with the edit right.
class CRTFViewShowCore : public CRTFCore {
public:
    int EnableEdit(int enable) override {
        // Switching off always goes through; switching on without the right is passed on as 0.
        return CRTFCore::EnableEdit(enable && IsEditAllowed() ? enable : 0);
    }
};
} // namespace

IMPLEMENT_DYNCREATE(CRTFViewShow, CRTFView)

BEGIN_MESSAGE_MAP(CRTFViewShow, CRTFView)
ON_COMMAND(12777, OnCopy)
ON_COMMAND(12773, OnCut)
ON_COMMAND(12778, OnPaste)
END_MESSAGE_MAP()

CRTFViewShow::CRTFViewShow() {
    // Put in m_core so that EnableEdit calls made through it reach the check above.
    m_core = std::make_unique<CRTFViewShowCore>();
}

void CRTFViewShow::OnInitialUpdate() {
    CRTFView::OnInitialUpdate();
    auto* doc = dynamic_cast<CShowDocument*>(GetDocument());
    if (!doc) return;
    // Kept as a handle because the closing message names the frame by it.
    if (doc->pFrameWnd) m_hFrame = doc->pFrameWnd->GetSafeHwnd();
    BuildCompositeRtf(*m_core, *doc);
    m_core->SetCopies(doc->nCopies);
    m_core->EnableEdit(0);
    if (CFrameWnd* frame = GetParentFrame()) frame->SetWindowText(DocShowCaption(doc));
}

void CRTFViewShow::PostNcDestroy() {
    auto* doc = dynamic_cast<CShowDocument*>(GetDocument());
    // The notify window may have been destroyed before this view.
    if (doc && doc->pNotifyWnd && ::IsWindow(doc->pNotifyWnd->GetSafeHwnd()))
        doc->pNotifyWnd->SendMessage(WM_DOCSHOW_VIEWCLOSED, reinterpret_cast<WPARAM>(m_hFrame), 0);
    // Comes last: MFC views delete themselves in PostNcDestroy, so no member may be used after it.
    CRTFView::PostNcDestroy();
}

void CRTFViewShow::OnCopy() {
    m_text.SendMessage(WM_COPY);
}
void CRTFViewShow::OnCut() {
    // Cut and paste change the text and need editing switched on; copy does not.
    if (m_core->IsEditEnabled()) m_text.SendMessage(WM_CUT);
}
void CRTFViewShow::OnPaste() {
    if (m_core->IsEditEnabled()) m_text.SendMessage(WM_PASTE);
}
